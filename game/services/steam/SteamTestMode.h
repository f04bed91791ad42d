#pragma once
// The Steam stand-in's test mode: the answers a test chooses, read once from
// the environment when the library is loaded.
//
// Without the variable (or with it empty) the stand-in answers as a machine
// without Steam: not initialised, Steam Input off, no language, app id 0, no
// Steam Deck, and it logs nothing. With it, the stand-in logs every call with
// its arguments on the debug console and answers with the chosen values; a
// value not given keeps its neutral answer. The text is a comma-separated
// list of settings:
//
//   LANTERNHOP_STEAM_TEST="initialised=1,language=german,app_id=378090,deck=1"
//
//   initialised  0 or 1   what steam_initialised and steam_stats_ready answer
//   language     text     what steam_current_game_language answers (no comma)
//   app_id       0 - 4294967295, decimal   what steam_get_app_id answers
//   deck         0 or 1   what steam_utils_is_steam_running_on_steam_deck answers
//   steam_input  0 or 1   what steam_input_init answers
//   raise        a function's name   that function raises a script error
//                (through the runner's ReportError) instead of answering,
//                as a Steam library failing inside a call would
//   trigger_result  0 or 1   what steam_input_set_dualsense_trigger_effect
//                answers (whether the command was taken)
//
// A setting that cannot be read is reported on the output console, naming
// it, and keeps its neutral answer; the others still apply.
//
// Steam Input's controllers come, in test mode, from a second variable that
// the stand-in reads again at every call that asks about them, so a test
// changes the controllers between frames. Each space-separated entry is one
// controller handle, the engine gamepad index Steam Input gives it (-1 for
// none) and its Steam Input controller type, in the order
// steam_input_get_connected_controllers lists the handles:
//
//   LANTERNHOP_STEAM_TEST_CONTROLLERS="101:0:13 102:4:5"
//
// Unset or empty: no controller. An entry that cannot be read is reported on
// the output console (once for each new text) and left out.
//
// Motion data comes, in test mode, from a third variable, read again at every
// steam_input_get_motion_data call. Each space-separated entry is one handle
// and its raw acceleration x, y, z and orientation quaternion x, y, z, w, or
// "none" for a handle that delivers no data; a handle not listed delivers
// none either:
//
//   LANTERNHOP_STEAM_TEST_MOTION="101:8192,16384,-16384,0,0,0,1 102:none"
//
// In the call log a struct or array argument is written as JSON as it is at
// the call (struct members sorted by name, undefined as null).

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* SteamTestModeVariable = "LANTERNHOP_STEAM_TEST";
constexpr const char* SteamTestControllersVariable = "LANTERNHOP_STEAM_TEST_CONTROLLERS";
constexpr const char* SteamTestMotionVariable = "LANTERNHOP_STEAM_TEST_MOTION";

struct SteamTestSettings {
    bool testMode = false;
    bool initialised = false;
    std::string language;
    uint32_t appId = 0;
    bool deck = false;
    bool steamInput = false;
    std::string raise;
    bool triggerResult = false;
};

// Reads the variable's text (null or "" gives the neutral settings). Each
// problem is appended to errors as one sentence.
SteamTestSettings SteamTestSettings_Parse(const char* text, std::vector<std::string>* errors);

// One Steam Input controller of the test mode.
struct SteamTestController {
    int64_t handle = 0;
    int64_t gamepadIndex = -1;
    int64_t inputType = 0;
};

// Reads the controllers variable's text (null or "" gives none). Each entry
// that cannot be read is appended to errors as one sentence.
std::vector<SteamTestController> SteamTestControllers_Parse(const char* text, std::vector<std::string>* errors);

// One handle's motion data in the test mode; hasData false for "none".
struct SteamTestMotion {
    int64_t handle = 0;
    bool hasData = false;
    double accel[3] = {0, 0, 0};
    double quat[4] = {0, 0, 0, 1};
};

// Reads the motion variable's text (null or "" gives none). Each entry that
// cannot be read is appended to errors as one sentence.
std::vector<SteamTestMotion> SteamTestMotion_Parse(const char* text, std::vector<std::string>* errors);
