#pragma once
// The gates' stage (the sample game booted through its title room, emptied,
// a layer far above the room, one shared game per suite) set for the
// one-way block and the falling wall: blocks as a room start leaves them,
// hitters whose centres lie where a case puts them, a digging player, walls
// and the debris they throw.

#include <string>
#include <vector>

#include "game/level/destructibles/OnewayNames.h"
#include "tests/game/level/gates/GatesGame.h"

namespace oneway_test {

using gates_test::Vars;

class OnewayWallGame : public gates_test::GatesGame {
protected:
    void TearDown() override;

    // A one-way block at (px, py) with its variable definitions set, after
    // its room start (its solid and hurtbox made).
    CInstance* MakeBlock(double px, double py, const Vars& before = {});
    // An instance that is not the player (a bare solid with the 16 x 16
    // square mask) placed so that its box's centre is at (cx, cy).
    CInstance* MakeHitter(double cx, double cy);
    // The player with its box's centre at (cx, cy), in the state given.
    CInstance* MakePlayerAt(double cx, double cy, const kit::Value& state_fn);
    // The centre of an instance's box.
    std::pair<double, double> Centre(CInstance* instance);
    // Moves an instance so that its box's centre is at (cx, cy).
    void CentreAt(CInstance* instance, double cx, double cy);

    // on_hit(dir) on the block with hit_owner set (null: noone); the result
    // as "ok" (undefined), "true", "refused" (hit_fail and no combo) or
    // "other".
    std::string Hit(CInstance* block, CInstance* owner, double dir);

    // A falling wall at (px, py) with its variable definitions set, after
    // its room start.
    CInstance* MakeWall(double px, double py, const Vars& before = {});

    // Instances of an object whose creation point is (px, py).
    int CountAt(const kit::Value& object, double px, double py);
};

} // namespace oneway_test
