// The Steam stand-in: an extension library that exports every Steam function
// the game calls, each in the built-in signature form (it takes and returns
// script values), with the answers of a machine without Steam, or in test
// mode the answers a test chose (SteamTestMode.h).
//
// The library links nothing of the engine. It reaches the engine only through
// the runner interface it is handed when loaded: texts, arrays and the log go
// through that table, and plain values are written into the result directly.
// The engine calls it on the main thread only.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/kit/ExtensionInterface.h"
#include "game/services/steam/SteamTestMode.h"

#define STEAM_EXPORT extern "C" __attribute__((visibility("default")))

using kit::ExtensionInstance;
using kit::ExtensionValue;

namespace {

constexpr const char* kLogPrefix = "Steam stand-in: ";

struct StandIn {
    const ZQRunnerInterface* runner = nullptr;
    SteamTestSettings settings;
    // The controllers variable's text last read, and what it gave.
    std::string controllersText;
    std::vector<SteamTestController> controllers;
    // The same for the motion variable.
    std::string motionText;
    std::vector<SteamTestMotion> motions;
};

StandIn& State()
{
    static StandIn state;
    return state;
}

// ---- results -----------------------------------------------------------------------------
// The engine hands every call a result holding the real 0 and nothing to
// release.

void SetUndefined(ExtensionValue& result)
{
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

void SetBool(ExtensionValue& result, bool value)
{
    result.flags = 0;
    result.InitBool(value);
}

void SetReal(ExtensionValue& result, double value)
{
    result.flags = 0;
    result.InitReal(value);
}

void SetText(ExtensionValue& result, const std::string& text)
{
    const ZQRunnerInterface* runner = State().runner;
    if (runner == nullptr) return SetUndefined(result);
    runner->ValueSetString(&result, text.c_str());
}

void SetEmptyArray(ExtensionValue& result)
{
    const ZQRunnerInterface* runner = State().runner;
    if (runner == nullptr) return SetUndefined(result);
    runner->ValueMakeRealArray(&result, 0, nullptr);
}

// ---- arguments ---------------------------------------------------------------------------

// Argument i as a number; false for a missing argument or one of another kind.
bool NumberArgument(int argc, ExtensionValue* args, int i, double* out)
{
    const ZQRunnerInterface* runner = State().runner;
    if (runner == nullptr || args == nullptr || i >= argc) return false;
    switch (runner->ValueKind(&args[i])) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL: *out = runner->ValueAsReal(&args[i]); return true;
    default: return false;
    }
}

// ---- the call log ------------------------------------------------------------------------

std::string NumberText(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string QuotedText(const char* text)
{
    std::string out = "\"";
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        switch (*c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += *c; break;
        }
    }
    return out + "\"";
}

// A struct or an array as JSON, as it holds now: members sorted by name,
// undefined as null, what JSON cannot hold named in angle brackets. Deep
// nesting stops at a fixed depth, so a struct that holds itself ends.
std::string JsonText(const ZQRunnerInterface* runner, ExtensionValue* value, int depth)
{
    switch (runner->ValueKind(value)) {
    case KIND_NUMBER: return NumberText(runner->ValueAsReal(value));
    case KIND_INT32: return std::to_string(runner->ValueAsInt32(value));
    case KIND_INT64: return std::to_string(runner->ValueAsInt64(value));
    case KIND_BOOL: return runner->ValueAsBool(value) ? "true" : "false";
    case KIND_STRING: return QuotedText(runner->ArgAsString(value, 0));
    case KIND_UNDEFINED: return "null";
    default: break;
    }
    constexpr int kDeepest = 16;
    if (depth >= kDeepest) return "\"<deep>\"";
    if (runner->ValueKind(value) == KIND_ARRAY) {
        std::string out = "[";
        const int length = runner->ValueArrayLength(value);
        for (int i = 0; i < length; ++i) {
            ExtensionValue element{};
            element.kind = KIND_UNDEFINED;
            runner->ValueGetElement(&element, value, nullptr, i, false, false);
            if (i > 0) out += ",";
            out += JsonText(runner, &element, depth + 1);
            runner->ValueFree(&element);
        }
        return out + "]";
    }
    if (runner->ValueKind(value) == KIND_STRUCT) {
        int count = runner->StructGetKeys(value, nullptr, nullptr);
        std::vector<const char*> names(static_cast<size_t>(count));
        runner->StructGetKeys(value, names.data(), &count);
        names.resize(static_cast<size_t>(count));
        std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::string(a) < b; });
        std::string out = "{";
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) out += ",";
            out += QuotedText(names[i]) + ":";
            ExtensionValue* member = runner->StructGetMember(value, names[i]);
            out += member != nullptr ? JsonText(runner, member, depth + 1) : "null";
        }
        return out + "}";
    }
    const char* kind = runner->ValueKindName(value);
    return "\"<" + std::string(kind != nullptr ? kind : "?") + ">\"";
}

std::string ArgumentText(const ZQRunnerInterface* runner, ExtensionValue* args, int i)
{
    const ExtensionValue* value = &args[i];
    switch (runner->ValueKind(value)) {
    case KIND_NUMBER: return NumberText(runner->ValueAsReal(value));
    case KIND_INT32: return std::to_string(runner->ValueAsInt32(value));
    case KIND_INT64: return std::to_string(runner->ValueAsInt64(value));
    case KIND_BOOL: return runner->ValueAsBool(value) ? "true" : "false";
    case KIND_STRING: return QuotedText(runner->ArgAsString(args, i));
    case KIND_UNDEFINED: return "undefined";
    case KIND_ARRAY:
    case KIND_STRUCT: return JsonText(runner, &args[i], 0);
    default: {
        const char* kind = runner->ValueKindName(value);
        return std::string("<") + (kind != nullptr ? kind : "?") + ">";
    }
    }
}

// In test mode: one line per call, "name(argument, ...)".
void LogCall(const char* name, int argc, ExtensionValue* args)
{
    const StandIn& state = State();
    if (!state.settings.testMode || state.runner == nullptr) return;
    std::string line = std::string(kLogPrefix) + name + "(";
    for (int i = 0; i < argc && args != nullptr; ++i) {
        if (i > 0) line += ", ";
        line += ArgumentText(state.runner, args, i);
    }
    line += ")\n";
    state.runner->DebugConsoleOutput("%s", line.c_str());
}

const SteamTestSettings& Settings()
{
    return State().settings;
}

// In test mode, Steam Input's controllers as the controllers variable gives
// them now; a text not seen before is read again, its problems reported.
const std::vector<SteamTestController>& Controllers()
{
    StandIn& state = State();
    static const std::vector<SteamTestController> none;
    if (!state.settings.testMode) return none;
    const char* variable = std::getenv(SteamTestControllersVariable);
    const std::string text = variable != nullptr ? variable : "";
    if (text != state.controllersText) {
        std::vector<std::string> errors;
        state.controllers = SteamTestControllers_Parse(text.c_str(), &errors);
        state.controllersText = text;
        for (const std::string& error : errors) {
            if (state.runner != nullptr) {
                state.runner->OutputConsoleOutput("%s%s: %s\n", kLogPrefix, SteamTestControllersVariable,
                                                  error.c_str());
            }
        }
    }
    return state.controllers;
}

// In test mode, the motion data the motion variable gives a handle now, or
// null when it gives none.
const SteamTestMotion* FindMotion(int argc, ExtensionValue* args)
{
    StandIn& state = State();
    double wanted = 0;
    if (!state.settings.testMode || !NumberArgument(argc, args, 0, &wanted)) return nullptr;
    const char* variable = std::getenv(SteamTestMotionVariable);
    const std::string text = variable != nullptr ? variable : "";
    if (text != state.motionText) {
        std::vector<std::string> errors;
        state.motions = SteamTestMotion_Parse(text.c_str(), &errors);
        state.motionText = text;
        for (const std::string& error : errors) {
            if (state.runner != nullptr) {
                state.runner->OutputConsoleOutput("%s%s: %s\n", kLogPrefix, SteamTestMotionVariable, error.c_str());
            }
        }
    }
    for (const SteamTestMotion& motion : state.motions) {
        if (static_cast<double>(motion.handle) == wanted) return motion.hasData ? &motion : nullptr;
    }
    return nullptr;
}

// The controller a number names by the field chosen, or null.
const SteamTestController* FindController(int argc, ExtensionValue* args, int64_t SteamTestController::* field)
{
    double wanted = 0;
    if (!NumberArgument(argc, args, 0, &wanted)) return nullptr;
    for (const SteamTestController& controller : Controllers()) {
        if (static_cast<double>(controller.*field) == wanted) return &controller;
    }
    return nullptr;
}

// In test mode, the function the settings name raises a script error; the
// runner's ReportError does not return.
void RaiseIfChosen(const char* name)
{
    const StandIn& state = State();
    if (!state.settings.testMode || state.runner == nullptr || state.settings.raise != name) return;
    state.runner->ReportError("%s%s raised an error", kLogPrefix, name);
}

} // namespace

// ---- loading -------------------------------------------------------------------------------

STEAM_EXPORT void ZQExtensionInitialise(const ZQRunnerInterface* runner, uint64_t size)
{
    StandIn& state = State();
    // A shorter table would lack entries this library reads.
    state.runner = runner != nullptr && size >= sizeof(ZQRunnerInterface) ? runner : nullptr;
    std::vector<std::string> errors;
    state.settings = SteamTestSettings_Parse(std::getenv(SteamTestModeVariable), &errors);
    if (state.runner == nullptr) return;
    for (const std::string& error : errors)
        state.runner->OutputConsoleOutput("%s%s: %s\n", kLogPrefix, SteamTestModeVariable, error.c_str());
    if (state.settings.testMode) {
        state.runner->DebugConsoleOutput(
            "%stest mode: initialised=%d language=%s app_id=%u deck=%d steam_input=%d raise=%s\n", kLogPrefix,
            state.settings.initialised ? 1 : 0, QuotedText(state.settings.language.c_str()).c_str(),
            static_cast<unsigned>(state.settings.appId), state.settings.deck ? 1 : 0,
            state.settings.steamInput ? 1 : 0, QuotedText(state.settings.raise.c_str()).c_str());
    }
}

// ---- the Steam functions -------------------------------------------------------------------
// Each is exported as ZQBuiltin_<name>, logs the call, then answers.

#define STEAM_FUNCTION(name)                                                                                   \
    static void Answer_##name(ExtensionValue& result, int argc, ExtensionValue* args);                        \
    STEAM_EXPORT void ZQBuiltin_##name(ExtensionValue& result, ExtensionInstance*, ExtensionInstance*, int argc, \
                                       ExtensionValue* args)                                                   \
    {                                                                                                          \
        LogCall(#name, argc, args);                                                                            \
        RaiseIfChosen(#name);                                                                                  \
        Answer_##name(result, argc, args);                                                                     \
    }                                                                                                          \
    static void Answer_##name(ExtensionValue& result, [[maybe_unused]] int argc,                               \
                              [[maybe_unused]] ExtensionValue* args)

// The game manager and the achievements.
STEAM_FUNCTION(steam_init) { SetUndefined(result); }
STEAM_FUNCTION(steam_initialised) { SetBool(result, Settings().initialised); }
STEAM_FUNCTION(steam_update) { SetUndefined(result); }
// The statistics arrive together with the connection.
STEAM_FUNCTION(steam_stats_ready) { SetBool(result, Settings().initialised); }
// Whether the unlock was taken: only with a connection.
STEAM_FUNCTION(steam_set_achievement) { SetBool(result, Settings().initialised); }

// The language, the app id and the Steam Deck.
STEAM_FUNCTION(steam_current_game_language) { SetText(result, Settings().language); }
STEAM_FUNCTION(steam_get_app_id) { SetReal(result, Settings().appId); }
STEAM_FUNCTION(steam_utils_is_steam_running_on_steam_deck) { SetBool(result, Settings().deck); }

// Steam Input: off unless a test turns it on; its controllers are the test's
// (Controllers), none without the test mode.
STEAM_FUNCTION(steam_input_init) { SetBool(result, Settings().steamInput); }
STEAM_FUNCTION(steam_input_run_frame) { SetUndefined(result); }
STEAM_FUNCTION(steam_is_overlay_activated) { SetBool(result, false); }
STEAM_FUNCTION(steam_input_get_connected_controllers)
{
    const std::vector<SteamTestController>& controllers = Controllers();
    if (controllers.empty()) return SetEmptyArray(result);
    const ZQRunnerInterface* runner = State().runner;
    if (runner == nullptr) return SetUndefined(result);
    std::vector<double> handles;
    for (const SteamTestController& controller : controllers) handles.push_back(static_cast<double>(controller.handle));
    runner->ValueMakeRealArray(&result, static_cast<int>(handles.size()), handles.data());
}
// Usable handles are greater than 0: 0 is the answer for a pad Steam Input
// does not present.
STEAM_FUNCTION(steam_input_get_controller_for_gamepad_index)
{
    const SteamTestController* found = FindController(argc, args, &SteamTestController::gamepadIndex);
    SetReal(result, found != nullptr ? static_cast<double>(found->handle) : 0);
}
STEAM_FUNCTION(steam_input_get_gamepad_index_for_controller)
{
    const SteamTestController* found = FindController(argc, args, &SteamTestController::handle);
    SetReal(result, found != nullptr ? static_cast<double>(found->gamepadIndex) : -1);
}
// 0: the unknown controller type.
STEAM_FUNCTION(steam_input_get_input_type_for_handle)
{
    const SteamTestController* found = FindController(argc, args, &SteamTestController::handle);
    SetReal(result, found != nullptr ? static_cast<double>(found->inputType) : 0);
}

// Steam Input feedback and motion: a trigger command is taken as the test
// chooses (never without the test mode); motion data is the test's for the
// handle, none without it.
STEAM_FUNCTION(steam_input_trigger_vibration) { SetBool(result, false); }
STEAM_FUNCTION(steam_input_set_dualsense_trigger_effect) { SetBool(result, Settings().triggerResult); }
STEAM_FUNCTION(steam_input_set_led_color) { SetBool(result, false); }
STEAM_FUNCTION(steam_input_get_motion_data)
{
    const SteamTestMotion* motion = FindMotion(argc, args);
    const ZQRunnerInterface* runner = State().runner;
    if (motion == nullptr || runner == nullptr) return SetUndefined(result);
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    runner->StructCreate(&result);
    runner->StructAddReal(&result, "pos_accel_x", motion->accel[0]);
    runner->StructAddReal(&result, "pos_accel_y", motion->accel[1]);
    runner->StructAddReal(&result, "pos_accel_z", motion->accel[2]);
    runner->StructAddReal(&result, "rot_quat_x", motion->quat[0]);
    runner->StructAddReal(&result, "rot_quat_y", motion->quat[1]);
    runner->StructAddReal(&result, "rot_quat_z", motion->quat[2]);
    runner->StructAddReal(&result, "rot_quat_w", motion->quat[3]);
}
