#pragma once
// The sample game booted to its title room, emptied, as the stage of the
// emitters' and the slime pump's tests: emitters and pumps placed as a room
// places them (their variables set before Create), a player where a test
// puts it, the game's frames run so that the emitters meet the manager's
// phases, signals and hit-stop, and a recorder of the built-ins that make
// pieces and play sounds.
//
// The suite shares one booted game (the boot is most of its time): each
// test's instances, pieces and splats go at its end, and the manager's
// pause, shake, HUD and level flags are put back to rest.

#include <string>
#include <utility>
#include <vector>

#include "game/level/emitters/EmitterNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace emitters_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

// Right of the title room's own instances and inside its view.
inline constexpr double kX = 160, kY = 90;

// The effect object rooms give their emitters, and a plain kind the suite
// adds to the kinds blowers move (the game tags only the player).
inline constexpr kit::ObjectAsset kPiece{173};
inline const kit::ObjectAsset& kCrate = game::obj_slime_pump_finale;

// A piece as made: where, and its momentum's direction and speed.
struct Piece {
    double x, y, direction, speed;
};

class EmitterGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // An instance of object at (px, py) on "Instances", with the variables
    // set before its Create runs.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // The same for an instance that may mark itself for removal in its
    // Create: its id.
    int32_t PlaceId(const kit::Value& object, double px, double py, const Vars& before = {});
    // An airborne player at (px, py) in its normal state, not floating.
    CInstance* AirPlayer(double px, double py);
    // Runs n frames of the suite's shared game; whether it still runs.
    bool RunFrames(int n);
    // Removes what the test made and puts the manager back to rest.
    void Clear();

    // A variable of an instance, read as game code reads it; and set.
    bool Flag(CInstance* instance, const kit::Var& variable);
    // Calls a method member of the instance with no arguments.
    void Call(CInstance* instance, const kit::Var& method);
    // Whether the instance still exists (not destroyed).
    bool Alive(int32_t id);
    // The live instances of object.
    int Count(const kit::Value& object);
    // The pieces of kPiece now in the room, oldest first; removes them.
    std::vector<Piece> TakePieces();

private:
    std::vector<int32_t> made_;
};

// The output of a model of this folder for its arguments, one line a step.
std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments);

} // namespace emitters_test
