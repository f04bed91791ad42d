#pragma once
// The sample game booted through its title room, emptied, as a stage for
// the gates: a layer of their own far above the room, a player whose mask
// is the 16 x 16 solid square (so boxes are easy to reason about), and the
// pieces made with the variables a room's creation code would give them.
// The pieces' ticks are called directly, one call a frame, as the game
// manager's queues would; a test that needs the engine's frames runs them.
//
// The tests of a suite share one booted game: what a test made (pieces,
// their solids, the player, buttons, effects) is removed at its end.

#include <string>
#include <utility>
#include <vector>

#include "game/level/gates/GatesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace gates_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class GatesGame : public manager_test::ManagerGame {
protected:
    // Where the stage lies: far above the room's own things.
    static constexpr double kX = 2000, kY = -3000;

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // An instance of object at (px, py) on the stage's layer, with the
    // variables set before its Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // The player at (px, py) in its normal state, its mask the solid square.
    CInstance* MakePlayer(double px, double py);
    // A button whose "pressed" the test switches with Press.
    CInstance* MakeButton();
    void Press(CInstance* button, bool on);
    // The signals refreshed, as the game manager's Step does once a frame.
    void RefreshSignals();
    // The piece's tick, n times, as n frames of the game manager's queue.
    void Tick(CInstance* piece, int n = 1);

    bool Active(const kit::Value& instance);
    // The instance a variable of instance names.
    kit::Value Ref(CInstance* instance, const kit::Var& var);
    // The name of the player's state: "normal", "bumped" or "other".
    std::string StateName(CInstance* player);
    // The camera rectangle as the manager keeps it, and its shake reset.
    void SetCamera(double cx, double cy, double cw, double ch);
    void ClearShake();
    // The manager's shake time and magnitude.
    std::pair<double, double> Shake();
    // Instances of an object alive now.
    int Count(const kit::Value& object);

    // Runs n whole frames of the shared game; false once it has asked to end.
    bool Step(int n);
    // Runs a piece's own Begin Step or Draw event.
    void RunEvent(CInstance* piece, void (*event)());
    // Removes what the test made so far (a table's next case starts alone).
    void Clear();

private:
    bool Boot();
    class Stage;

    std::vector<int32_t> placed_;
};

// Variables the suites read that the pieces do not name.
inline kit::Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, bump_timr_v{"bump_timr"};

// n copies of c: a signal or a presence held for n ticks.
inline std::string Repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

// The lines of the gates model for one case.
std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);
// A number as the model prints it.
std::string Fixed(double v);

} // namespace gates_test
