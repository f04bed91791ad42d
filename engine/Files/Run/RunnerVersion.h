#pragma once
// The version of this engine runtime, as the game's libraries name the
// runtime they run on (the sound library's banner prints it).

inline constexpr char Runner_VersionText[] = "1.0.0";
