#pragma once
// What the runner keeps of the game data's general header for the rest of
// the engine, and the folders derived from it: the save-file prefix and the
// executable's path. The header reader fills it once; until then the game
// has no name and the display name is "Made with Corvane". Main thread only.

#include <cstdint>

// Bit 0 of the header's first word: the game was built without debugging.
constexpr uint32_t GameHeader_BuiltWithoutDebugging = 0x1;
// Information flag: the save folder lies in the roaming application data.
constexpr uint32_t GameHeader_InfoRoamingSaves = 0x2000;

// Copies the texts (null reads as ""). Header reading calls it once; later
// calls replace the values.
void GameHeader_Set(uint32_t firstWord, uint32_t infoFlags, int32_t gameId, const char* displayName,
                    const char* projectName, const char* gameName);

// The header's first word; GameHeader_BuiltWithoutDebugging until a header
// is read, since nothing that runs without one is being debugged.
uint32_t GameHeader_GetFirstWord();
uint32_t GameHeader_GetInfoFlags();
int32_t GameHeader_GetGameId();
// Never null.
const char* GameHeader_GetDisplayName();
const char* GameHeader_GetProjectName();
const char* GameHeader_GetGameName();

// The save-file prefix: the local application data folder (the roaming one
// when the header's information flags ask for it) joined with the game name,
// ending with '/'; "" while the game has no name. The text stays valid until
// the header changes.
const char* GetSavePrePend();

// The executable's full path (UTF-8), worked out once; "" when unknown.
const char* Runner_GetExecutablePath();
