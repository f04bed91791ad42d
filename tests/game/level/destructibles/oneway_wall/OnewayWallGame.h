#pragma once
// The breakable blocks' stage (the sample game booted to its emptied title
// room once per suite) set for the one-way block and the falling wall:
// one-way blocks as a room start leaves them, hitters whose boxes' centres
// lie where a case puts them, a player in a chosen state, walls, and the
// debris and shakes they leave.

#include <string>
#include <utility>

#include "game/level/destructibles/OnewayNames.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace oneway_test {

using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

class OnewayWallGame : public destructibles_test::DestructiblesGame {
protected:
    // A one-way block at (px, py) with its variable definitions set, after
    // its room start (its solid and hurtbox made).
    CInstance* MakeOneway(double px, double py, const Before& before = {});
    // An instance that is not the player (a bare solid with the 16 x 16
    // square mask) placed so that its box's centre is at (cx, cy).
    CInstance* MakeHitter(double cx, double cy);
    // The player with its box's centre at (cx, cy), in the state given,
    // holding no direction.
    CInstance* MakePlayerAt(double cx, double cy, const kit::Value& state_fn);
    // The centre of an instance's box.
    std::pair<double, double> Centre(CInstance* instance);
    // Moves an instance so that its box's centre is at (cx, cy).
    void CentreAt(CInstance* instance, double cx, double cy);
    void Set(CInstance* instance, const kit::Var& var, const kit::Value& v);

    // A punch-strength hit on the block with hit_owner set (null: noone);
    // its result as "ok" (undefined), "true", "refused" (hit_fail and no
    // combo) or "other".
    std::string HitFrom(CInstance* block, CInstance* owner, double dir);
    // The block's tick, n times, as n frames of the game manager's queue.
    void Tick(CInstance* block, int n = 1);

    // A falling wall at (px, py) with its variable definitions set, after
    // its room start.
    CInstance* MakeWall(double px, double py, const Before& before = {});

    // Instances of an object whose creation point is (px, py).
    int CountAt(const kit::Value& object, double px, double py);
    // The game manager's shake time and magnitude, and their reset.
    std::pair<double, double> Shake();
    void ClearShake();
};

} // namespace oneway_test
