#pragma once
// The pigeons' fixture: the breakable blocks' stage of the sample game (one
// booted game per suite), with helpers to place coops, generals, eggs, a
// still player and plain stand-ins for coops, and to run an enemy's state
// as its update does. What a test placed, and the pigeons, eggs, puffs and
// explosions it left, are cleared at its end.

#include <string>
#include <utility>
#include <vector>

#include "game/enemies/pigeon/CoopNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace pigeon_test {

using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

// A position as the engine stores it, in single precision.
inline double F32(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

class PigeonGame : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // An enemy as a room start leaves it: placed, then its ini run.
    CInstance* Enemy(const kit::Value& object, double px, double py, const Before& before = {});
    // A still player (its state a no-op), with a hurtbox of the player's
    // team when asked.
    CInstance* Player(double px, double py, bool hurtable = false);
    // A plain instance standing in for a coop: a solid square that a
    // general can serve and order; the orders it gets stay in its target,
    // target_x and target_y.
    CInstance* CoopStandIn(double px, double py, bool reloading);

    // A coop with its four pigeons, as a room start leaves it; the pigeon of
    // its slot s (null when gone); the point and the strike direction of
    // slot s; whether a pigeon has been launched.
    CInstance* Coop(double px, double py, const Before& before = {});
    CInstance* Pigeon(CInstance* coop, int s);
    std::pair<double, double> SlotPoint(CInstance* coop, int s);
    double SlotDirection(CInstance* coop, int s);
    bool Fired(CInstance* pigeon);
    // The puffs made since `before` puffs existed, oldest first, and the
    // slots of the coop whose points they mark, in that order.
    std::vector<CInstance*> PuffsSince(int before);
    std::vector<int> SlotsOf(CInstance* coop, const std::vector<CInstance*>& puffs);

    // A general serving the given coops (or stand-ins), in that order, in
    // its first state unless another is given.
    CInstance* General(double px, double py, const std::vector<CInstance*>& coops = {},
                       const kit::Var* start = nullptr);
    // An egg of the given owner (or of nobody), as a room start leaves it.
    CInstance* Egg(double px, double py, CInstance* by);
    // The name of the layer an instance is on.
    std::string LayerName(CInstance* inst);

    // The enemy's state run n times, as its update does while it is alive.
    void Call(CInstance* e, int n = 1);
    // Whether the enemy's state is the method its variable holds.
    bool StateIs(CInstance* e, const kit::Var& method);
    // Whether a value names this placed instance.
    bool Names(const kit::Value& v, CInstance* inst);
    // The n-th live instance of an object, newest last (null when none).
    CInstance* Nth(const kit::Value& object, int n);
    // The instance a variable of e names (null when none).
    CInstance* Ref(CInstance* e, const kit::Var& var);

    double tile_ = 16;
};

// Every pigeon test shares the suite's one booted game.
class PigeonTest : public PigeonGame {};

} // namespace pigeon_test
