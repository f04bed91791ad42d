#pragma once

// The shrewy fight's state variables, as the recorded runs' traces name the
// state an instance holds (ReplayGame::StateOf): the boss's, and a
// boulder's.

namespace replay_test::shrewy_states {

inline constexpr const char* kBossStates[] = {
    "shrewy_idle_state",    "shrewy_stomp_state", "shrewy_kick_state",         "shrewy_harmed_state",
    "shrewy_avoid_state",   "shrewy_dig",         "shrewy_teleport",           "shrewy_exit_dig",
    "shrewy_tornado_state", "shrewy_tornado_land_state", "shrewy_enter_tornado_state"};
inline constexpr const char* kBoulderStates[] = {"start_state", "falling_state", "player_hit"};

} // namespace replay_test::shrewy_states
