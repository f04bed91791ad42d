#pragma once
// The controller mapping database: text lines "GUID,name,key:value,..." that
// say which raw button, axis or hat bit of a joystick plays which role on a
// standard pad. Lines come from the built-in table, "gamecontrollerdb.txt",
// the environment variable "SDL_GAMECONTROLLERCONFIG" and scripts; the
// newest is looked up first, so the environment beats the file and the file
// beats the table. Values: "b3" button 3, "a2" axis 2 ("a2~" inverted,
// "+a2"/"-a2" one half), "h0.4" bit 4 of hat 0.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t GamepadInput_Count = 40;
// Inputs by key (the order of the key list).
enum GamepadInput : int32_t {
    GamepadInput_A = 0,
    GamepadInput_LeftX = 16,
    GamepadInput_LeftY = 19,
    GamepadInput_RightX = 22,
    GamepadInput_RightY = 25,
};
// Mapped pad layout: 28 buttons and 4 axes come first.
constexpr int32_t GamepadMapped_Buttons = 28;
constexpr int32_t GamepadMapped_Axes = 4;

enum GamepadEntryType : int32_t { GamepadEntry_None = 0, GamepadEntry_Axis = 1, GamepadEntry_Button = 2, GamepadEntry_Hat = 3 };
constexpr int32_t GamepadEntry_PositiveHalf = 1;
constexpr int32_t GamepadEntry_NegativeHalf = 2;
constexpr int32_t GamepadEntry_Inverted = 4;

struct GamepadMappingEntry {
    int32_t type = GamepadEntry_None;
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t flags = 0;
};

struct GamepadMapping {
    GamepadMapping(const char* guid, const char* name);

    GamepadMapping* next = nullptr;
    std::string guid;
    std::string name;
    int32_t platform;
    bool inDatabase = false;
    GamepadMappingEntry entries[GamepadInput_Count];
};

// Platform numbers of the "platform" field.
constexpr int32_t GamepadPlatform_Windows = 0;
constexpr int32_t GamepadPlatform_MacOS = 1;
constexpr int32_t GamepadPlatform_Android = 4;
constexpr int32_t GamepadPlatform_Linux = 6;

// The key text of an input, null outside the list.
const char* GamepadMapping_KeyName(int32_t input);

// One line parsed into a new record the caller owns (not linked); null
// when the line is no mapping.
GamepadMapping* GamepadMapping_AddString(const char* text);
// Every mapping line of a text (lines end at CR and LF; empty lines and
// lines starting with '#' are skipped), each linked at the database head.
// Lines that are no mapping log "Unable to parse mapping string - %s".
int32_t GamepadMapping_AddText(const char* buffer, size_t length);
int32_t GamepadMapping_AddTable(const char* const* lines);
// The file from the save area, else the game's folder; 0 when missing.
int32_t GamepadMapping_AddFile(const char* name);
// Links a record at the head; the database owns it from then on.
void GamepadMapping_Link(GamepadMapping* mapping);

// The newest mapping of the running system's platform whose GUID text
// matches the 16 bytes as 32 lower-case hex digits (any case in the text).
GamepadMapping* GamepadMapping_Find(const uint8_t guid[16]);
std::string GamepadMapping_GuidText(const uint8_t guid[16]);
GamepadMapping* GamepadMapping_Head();

// "GUID,name,platform:<name>," then "key:value," per entry in key order.
std::string GamepadMapping_ToString(const GamepadMapping& mapping);

// The value of one input (0 .. 1 for buttons, -1 .. 1 for the stick axes)
// computed from raw device values.
float getMappedPadValueForMappingInput(const GamepadMapping* mapping, int32_t input, const float* axes,
                                       int32_t axisCount, const float* buttons, int32_t buttonCount,
                                       const int32_t* hats, int32_t hatCount);
// Clear flags, then set flags[i] for every raw axis (button) i < length
// that an entry uses.
void GamepadMapping_MarkAxes(const GamepadMapping* mapping, uint8_t* flags, int32_t length);
void GamepadMapping_MarkButtons(const GamepadMapping* mapping, uint8_t* flags, int32_t length);

// The built-in rows, null-terminated.
const char* const* GamepadMapping_BuiltInTable();
// Start-up: the built-in table, then the file, then the environment. Runs
// once per process: the database is never emptied, so a restart keeps what
// scripts added on top.
void GamepadMapping_LoadDatabase();
// Frees every record and allows a new load (tests, process end).
void GamepadMapping_FreeAll();
