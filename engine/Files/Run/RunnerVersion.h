#pragma once
// The version of this engine runtime, as the game's libraries name the
// runtime they run on (the sound library's banner prints it, the text
// library reads its numbers, the crash record names it).

inline constexpr char Runner_VersionText[] = "2026.0.0.23";
