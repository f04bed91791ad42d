#pragma once
// The sample game booted through its title room, made into a room with
// holes: the surface and underground tile layers, the vignette, the
// underground instance layer and a layer of the player's own (so that the
// view switch leaves it running). Things are placed far above the room's
// own instances, so only what a test places meets the player; the player's
// states are called directly, one call a frame, as its main update would.
//
// The tests of a suite share one booted game (the boot is most of a test's
// time): each test's players, placed things and effects are removed at its
// end. A test that changes rooms or runs the game's frames, which the
// others' leftovers (a pending screen pause, sounds) would sway, takes a
// fixture whose SharesGame is false and boots a game of its own.

#include <functional>
#include <string>
#include <vector>

#include "game/core/player_states/DigNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace dig_test {

class DigGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    static constexpr double kSkyY = -3000;

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();
    // Whether this fixture's tests run on the suite's shared game.
    virtual bool SharesGame() const { return true; }

    // A player at (px, py) on its own layer.
    CInstance* MakePlayer(double px, double py = kSkyY);
    // An instance of object at (px, py) on a layer ("Instances",
    // "UndergroundInstances" or the player's), with the variables set
    // before its Create runs, as a room's creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {},
                     const char* layer = "Instances");
    // Removes every instance the test placed, the player's boxes and the
    // effects the digs left, so the next case starts alone; the surface
    // view is shown again.
    void Clear();

    // The name of the player's state among those digging leads to, or
    // "other".
    std::string StateName(CInstance* p);
    // Places the scene the model reads (dig_model.py's SCENE); the ids of
    // what it placed, in the scene's order.
    std::vector<int32_t> PlaceScene(const std::string& scene);
    // Sets the player's x y hspd vspd timr timr2 invul from the model's
    // START, its form and its state.
    void StartAt(CInstance* p, const std::string& start, bool swole, const kit::Script& dig_state);

    // Calls the player's state n times, as many frames, with before(i) run
    // ahead of frame i (from 1); a line a frame as the model prints it:
    // x y hspd vspd image_angle timr timr2, then "trail" for a dirt puff
    // and "rocks N" for rock chunks thrown.
    // Stops after the frame in which the state changed.
    // The player's mask as the model reads it: its box's edges from the
    // player's origin, "left top right bottom"; with own false, the
    // normal form's automatic dig mask in its place.
    std::string MaskOf(CInstance* p, bool own = true);
    std::vector<std::string> Trace(CInstance* p, int n, const std::function<void(int)>& before = {});
    // A model line as Trace writes it: the ways out and fans become the rock
    // chunks they throw, the marks the game does not show are dropped.
    static std::string Observable(const std::string& model_line);
    // The game's lines with the speeds left out where the model leaves them
    // to the state that comes next.
    static std::vector<std::string> Compared(std::vector<std::string> game_lines,
                                             const std::vector<std::string>& model);
    // The output lines of the dig model for one case, made observable.
    static std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);

private:
    // Boots the sample and makes the room's layers; whether it did.

    std::vector<int32_t> placed_;
    std::vector<int32_t> players_;
};

// A fixture with a game of its own (see DigGame).
template <class Fixture>
class Alone : public Fixture {
protected:
    bool SharesGame() const override { return false; }
};

// A number as the model prints it (%g, no negative zero).
std::string Short(double v);
// A point as the model's scene ("x,y") and start ("x y") write it.
std::string At(double x, double y);
std::string Pos(double x, double y);

} // namespace dig_test
