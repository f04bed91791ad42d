#pragma once
// The blocks' fixture: the sample game booted to its title room once per
// suite (its sounds on SDL's dummy output), and a stage far from the room's
// own instances where a test places bounce blocks, action blocks, players,
// crabs and boxes. The blocks' methods are called directly, one call a
// step, as the game manager's lists and the actor framework's phases would;
// a few tests run the game's own frames to show that wiring.
//
// Each test's placed instances, the boxes, effects and onions they left,
// the manager's pause and shake and the sounds are cleared at its end, so
// the next test starts alone on the same game.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/level/blocks/BlockNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace blocks_test {

// The stage's middle, far from the title room's own instances.
inline constexpr double Bx = 4000, By = 3000;

// Built-ins the tests call.
inline kit::Builtin event_perform{"event_perform"}, instance_number{"instance_number"},
    instance_find{"instance_find"}, instance_exists_b{"instance_exists"}, array_length_b{"array_length"},
    array_last{"array_last"};

// A variable set before an instance's Create runs, as room code sets it.
using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

class BlocksGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // An instance of object at (px, py) on the room's instance layer.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});
    // A player at (px, py) in its normal state, with the idle pose's mask.
    CInstance* MakePlayer(double px = Bx, double py = By - 200);
    // The player's box edges less its position: left, top, right, bottom.
    struct Box {
        double left, top, right, bottom;
    };
    Box PlayerBox(CInstance* player);

    // Runs body on the instance as game code; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    double Get(CInstance* instance, const kit::Var& variable);
    // The manager's pause frames and shake time and magnitude.
    double PauseFrames();
    double ShakeTime();
    double ShakeMagnitude();
    // Back to no pause, no shake, no sound.
    void Calm();

    // Runs n of the shared game's frames; whether it still runs.
    bool Frames(int n);
    // The sounds started while body runs, by asset index.
    std::vector<double> SoundsOf(const std::function<void()>& body);
    // The manager's camera over the stage, so effects made there are in view.
    void LookAtStage();

    // Removes what the test placed and what it left behind.
    void Clear();

private:
    bool Boot();
    class Stage;

    std::vector<int32_t> placed_;
};

} // namespace blocks_test
