#pragma once
// The digging suites' shared game (a room with holes, see DigGame) with what
// the cannon states meet: a "decals" layer, cannons placed where the test
// says, and a room size of the test's own, so that a flight bounces inside
// it. The player's states run directly, one call a frame, on input fields
// the test sets as the input sampling would.
//
// A cannon without its own object code gets a least form here: `loaded` and
// `launching` false, and a fire_ze_cannons that marks its call by clearing
// the cannon's my_hurtbox. A cannon with its own code is asked to fire when
// its firing sequence started.

#include <set>
#include <string>
#include <vector>

#include "game/core/player_states/CannonNames.h"
#include "tests/game/core/player_dig/DigGame.h"

namespace player_cannon_test {

// The input of one frame: held directions and the action press.
struct Input {
    bool right = false, left = false, up = false, down = false, action = false;
};

class PlayerCannonGame : public dig_test::DigGame {
protected:
    // Open space far from the title room's own instances, inside the room
    // size the tests give.
    static constexpr double kOpenX = 4000, kOpenY = 3000, kRoomW = 8000, kRoomH = 6000;

    void SetUp() override;
    void TearDown() override;

    // A player in open space in the given form and state, hidden as a
    // cannon leaves it, its timers at 0.
    CInstance* MakeFlyer(bool swole, const kit::Value& in_state, double px = kOpenX, double py = kOpenY);
    // A cannon at (px, py), its mask a 16 × 16 box around its origin.
    CInstance* MakeCannon(double px, double py);
    // Whether the cannon was asked to fire since the last question.
    bool FireAsked(CInstance* cannon);
    // Sets the room's size (the edges a flight bounces off).
    void SetRoomSize(double w, double h);
    // Puts the game manager's camera around a point, so effects made there
    // stay.
    void LookAt(double px, double py);

    // Runs body with self the instance; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    // A variable of the instance as a number, as game code reads it.
    double Get(CInstance* instance, const kit::Var& v);
    // The name of the function in the player's state.
    std::string State(CInstance* p);
    // Sets the input fields and runs the player's state once.
    void Step(CInstance* p, const Input& in = {});
    // Runs the state for up to n frames without input, a line a frame:
    // x y hspd vspd timr timr2 visible state; stops after the frame in
    // which the state changed.
    std::vector<std::string> Fly(CInstance* p, int n);
    // The lines of the flight model for these arguments.
    static std::vector<std::string> ModelFlight(const std::vector<std::string>& arguments);

private:
    double roomW_ = 0, roomH_ = 0, camX_ = 0, camY_ = 0;
    std::set<int32_t> leastCannons_;
};

} // namespace player_cannon_test
