#pragma once
// Where the game data lies: its file and the bundle folder around it. Start-up
// decides the path once (the "-game" option, else "data.win" beside the
// executable); the rest of the run reads it. Paths use '/'. Main thread sets,
// any thread may read after start-up.

#include <string>

// The name of the game data file beside the executable.
constexpr const char* GameData_DefaultFileName = "data.win";

// The game data file to load: the "-game" option made absolute, else
// "data.win" in the executable's folder. "" when neither is known.
std::string Runner_LocateGameData();

// Records the path of the loaded game data file (made absolute); the bundle
// folder becomes its folder.
void Runner_SetGameDataPath(const char* path);

// The path of the loaded game data file; "" before start-up has located it.
// The text stays valid for the run (until the path is set again).
const char* GameDataPath();

// The game data's folder with a trailing '/'; "" before the path is known.
const char* Runner_GetBundlePath();
