#pragma once
// The fixture of the player's movement states: the sample game booted to its
// title room (with its audio on SDL's dummy output, so the sounds the states
// play can be asked about), a flat floor of solids far from the room's own
// instances, a player standing on it in its normal state, and the states
// run directly, one frame per call, on input fields the test sets as the
// input sampling would.

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace moves_test {

// The input of one frame: held keys and the presses of this frame.
struct Input {
    bool right = false, left = false, up = false, down = false;
    bool jump_pressed = false, jump_held = false, action_pressed = false, action_held = false;
};

class MovesGame : public manager_test::ManagerGame {
protected:
    // Where the floor's top edge lies, and the player's start above it.
    static constexpr double kFloorX = 4000, kFloorY = 3008, kStartX = 4000;

    // The tests of a suite share one booted game, floor included (the boot
    // is most of a test's time): the instances a test made go at its end,
    // the sounds stop and the manager's camera, shake, pause and combo are
    // put back.
    void SetUp() override;
    void TearDown() override;
    // What a fixture adds to the room once its game has booted.
    virtual void AddToRoom() {}

    // A floor of one solid scaled along x, its centre at (x, y).
    void MakeFloor(double x, double y, double xscale);
    // A player in its normal state with its feet on the floor (at rest, its
    // first grounding check not yet run).
    CInstance* MakePlayer(double x = kStartX);
    // The y at which the player's box rests on the floor's top edge.
    double RestY() const { return restY_; }
    // The player's box bottom less its y.
    double Feet() const { return feet_; }

    // Sets the input fields and runs the player's current state once.
    std::string Step(CInstance* player, const Input& input);
    // Runs body on the instance; fails the test on a script error.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        const std::string error = RunOn(instance, body);
        EXPECT_EQ(error, "");
    }
    // A number variable of the instance, read as game code reads it.
    double Get(CInstance* instance, const kit::Var& variable);
    // The name of the sprite the instance shows.
    std::string SpriteName(CInstance* instance);
    // Whether a sound of that asset plays now; stops every sound afterwards so
    // the next question starts from silence.
    bool Played(const kit::Value& sound);
    void Silence();

private:
    double feet_ = 0, restY_ = 0;
    std::vector<int32_t> ids_;
};

} // namespace moves_test
