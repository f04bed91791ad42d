#pragma once
// The sample game booted to its title room (its audio on SDL's dummy
// output, so the engine notes can be asked about), with a layer of the
// player's own far above the room's instances: a player boarded into the
// plane as the plane object boards it, its states called directly, one call
// a frame, as its main update would. The suite's tests share the one booted
// game; each test's players and what they left are removed at its end.

#include <string>
#include <vector>

#include "game/core/player_states/PlaneNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace plane_test {

class PlaneGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    static constexpr double kSkyX = 4000, kSkyY = -3000;

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // A player at (px, py) on its own layer, in its normal state.
    CInstance* MakePlayer(double px = kSkyX, double py = kSkyY);
    // Boards the player into the plane as the plane object does: its attack
    // area removed, the flying sprite at frame speed 1, the flight state.
    void Board(CInstance* p);
    // An instance of object at (px, py) on the player's layer, with the
    // variables set before its Create runs, as a room's creation code sets
    // them; removed at the test's end.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {});
    // Removes what the test placed, the players' boxes and puffs.
    void Clear();
    // Body run as game code on the instance; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    // "plane", "punch" or "other": the player's state.
    std::string StateName(CInstance* p);
    // Whether a sound of that asset plays now; every sound is stopped after.
    bool Played(const kit::Value& sound);

    // The flight frame by frame as plane_model.py reads and prints it: the
    // start "x y hspd vspd iangle motor_p timr planespd" is set on the
    // player, then each comma-separated token of frames is one call of its
    // state (directions r l u d, "a" action pressed, "@px:py" an air current
    // under the plane). One line a frame as the model prints it.
    std::vector<std::string> Fly(CInstance* p, const std::string& start, const std::string& frames);
    // The model's lines for the same start and frames.
    std::vector<std::string> ModelLines(const std::string& start, const std::string& frames);
    // Whether two such traces agree: the words equal, the numbers within a
    // hair (positions are 32-bit floats); the first difference otherwise.
    static std::string Difference(const std::vector<std::string>& got, const std::vector<std::string>& want);

private:

    std::vector<int32_t> placed_;
    std::vector<int32_t> players_;
};

// A number as the model prints it.
std::string Short(double v);

} // namespace plane_test
