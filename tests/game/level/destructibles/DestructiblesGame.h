#pragma once
// The breakable blocks' fixture: the sample game booted to its emptied
// title room once per suite, and a stage far from the room's own instances
// where a test places blocks, players, buttons and geysers. Hits are handed
// to a block as its hurtbox hands them (the attacker, team and flags set,
// then on_hit called); the blocks' lives run through the game's own frames.
//
// Each test's placed instances, and the boxes, debris and onions they left,
// are cleared at its end, so the next test starts alone on the same game.

#include <string>
#include <utility>
#include <vector>

#include "game/level/destructibles/DestructibleNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace destructibles_test {

// The stage's middle, far from the title room's own instances.
inline constexpr double Sx = 5000, Sy = 3000;

// Built-ins the tests call.
inline kit::Builtin is_struct_b{"is_struct"}, is_bool_b{"is_bool"}, place_meeting_b{"place_meeting"};

using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

class DestructiblesGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // An instance of object at (px, py) on the stage, with variables set
    // before its Create runs, as room creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});
    // A block as a room start leaves it: placed, then its ini run.
    CInstance* MakeBlock(const kit::Value& object, double px = Sx, double py = Sy, const Before& before = {});
    // The player at (px, py) in the given state, its mask the 16 x 16 square.
    CInstance* MakePlayer(double px, double py, const kit::Value& state);

    // Runs body on the instance as game code; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    // The instance value of a placed instance.
    static kit::Value Id(CInstance* instance);
    bool Active(const kit::Value& instance);
    int Count(const kit::Value& object);

    // A hit as the block's hurtbox delivers it: attacker (or nobody), team,
    // flags, then on_hit(dir); its result.
    kit::Value Hit(CInstance* block, const kit::Value& attacker, double flags, double dir, double team = 1);
    // The targets of the squash spring a block's last hit queued.
    std::pair<double, double> SquashTargets(CInstance* block);
    // The manager's tally of broken blocks.
    double Tally();
    // The signals refreshed, as the game manager's Step does once a frame.
    void RefreshSignals();

    // Runs n of the shared game's frames; whether it still runs.
    bool Frames(int n);
    // The manager's camera over the given point, so effects there are in view.
    void LookAt(double px, double py);

    // Removes what the test placed and what it left behind.
    void Clear();

private:
    bool Boot();
    class Stage;

    std::vector<int32_t> placed_;
};

} // namespace destructibles_test
