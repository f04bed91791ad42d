#pragma once

// The master gator's state variables, as the recorded runs' traces name the
// state the boss holds (ReplayGame::StateOf), each under its state's name.

namespace replay_test::gator_states {

inline constexpr const char* kGatorStates[] = {
    "gator_state_idle",       "gator_state_imposing_walk", "gator_state_pushed",     "gator_state_cannon",
    "gator_state_cannon_daze", "gator_state_harm",         "gator_state_jump_enter", "gator_state_jump_exit",
    "gator_state_swim_cannon", "gator_state_swim_trash"};

} // namespace replay_test::gator_states
