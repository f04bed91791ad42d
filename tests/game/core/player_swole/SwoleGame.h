#pragma once
// The movement fixture (a floor in the sample's title room, a player on it,
// its states run one call a frame) with what the swole tests add: a player
// made swole in place, instances placed with a solid's mask, the names of
// the states it may be in, and the manager's shake and pause.

#include <string>
#include <vector>

#include "game/core/player_states/SwoleNames.h"
#include "tests/game/core/player_moves/MovesGame.h"

namespace swole_test {

using moves_test::Input;

class SwoleGame : public moves_test::MovesGame {
protected:
    // The title room has no "decals" layer, which a level room has for the
    // impacts; the tests add it once their game has booted.
    void AddToRoom() override;
    // A player on the floor, already swole (no transformation), in
    // swumbo_state_normal.
    CInstance* MakeSwole(double x = kStartX);
    // An instance of object centred at (px, py) with spr_solid's 16 x 16
    // mask scaled by (sx, sy).
    CInstance* Place(const kit::Value& object, double px, double py, double sx = 1, double sy = 1);
    // The name of the state function the instance holds.
    std::string StateName(CInstance* p);
    // The game manager's shake time and magnitude and its pause, zeroed by
    // ResetShake.
    double ShakeTime() { return Get(Manager(), game::fx::presentation::ss_t); }
    double ShakeMagnitude() { return Get(Manager(), game::fx::presentation::ss_mag); }
    double PauseFrames() { return Get(Manager(), game::fx::presentation::pause_frames); }
    void ResetShake();
    // Puts the manager's camera rectangle around the instance, so effects
    // made there are in view.
    void LookAt(CInstance* p);
};

} // namespace swole_test
