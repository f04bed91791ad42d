#pragma once
// The sample game booted to its title room, emptied, as the stage of the
// cannon's tests: cannons placed as a room places them (their variables set
// before Create, their reset run as the room start runs it), a player on a
// floor of its own far from the room's instances, and the game's frames run
// so that the cannon's cycle meets the manager's phases and hit-stop.
//
// The suite shares one booted game (the boot is most of its time): each
// test's instances and effects go at its end, and the manager's pause and
// shake are put back to rest.

#include <string>
#include <utility>
#include <vector>

#include "game/level/cannon/CannonNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace cannon_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

// Right of the title room's own instances and its view; the floor's top
// edge, low enough for the room's bottom and high enough that a player on
// it is not lost below the room; where a travelling cannon is placed.
inline constexpr double kStageX = 4000, kFloorY = 160;
inline constexpr double kX = kStageX, kY = kFloorY - 200;

class CannonGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // A cannon at (px, py) with the variables set before its Create, then
    // reset as at room start.
    CInstance* PlaceCannon(double px, double py, const Vars& before = {});
    // Any other object, with the variables set before its Create.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // A player standing on a floor at px, in its normal state, at rest.
    CInstance* StandPlayer(double px);
    // Runs n frames of the suite's shared game; whether it still runs.
    bool RunFrames(int n);
    // Removes what the test made and puts the manager's pause and shake
    // back to rest.
    void Clear();

    // A variable of an instance, read as game code reads it.
    bool Flag(CInstance* instance, const kit::Var& variable);
    // The name of the travel state the cannon is in: "out", "in", "await".
    std::string TravelState(CInstance* cannon);
    // The cannon's per-step travel, called as the main phase calls it.
    void MoveStep(CInstance* cannon);
    // The signal system's evaluation, as the manager's Step runs it.
    void EvaluateSignals();
    // The status the test "pressed" (or another) of a bus owner reads.
    bool BusStatus(CInstance* owner, const char* test = "pressed");

private:
    std::vector<int32_t> made_;
};

// The output of the travel model for its arguments, one line a step.
std::vector<std::string> TravelModel(const std::vector<std::string>& arguments);

} // namespace cannon_test
