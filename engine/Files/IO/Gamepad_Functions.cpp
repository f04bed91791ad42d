// The gamepad built-ins ("Gamepad.." group). A pad index outside the table
// gives the built-in's default and does nothing else; only the two range
// setters raise errors, after the index is known to be good.

#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/Gamepad_Mapping.h"
#include "engine/Files/IO/Input_Functions.h"

namespace {

using Routine = void (*)(RValue&, CInstance*, CInstance*, int, RValue*);

// Argument 0 as a table slot. Null for an index outside the table, so each caller tests the pad
// before using it.
CGamepadDevice* PadArg(const RValue* args) { return Gamepad_Get(Arg_GetInt32(args, 0)); }

// Yes-or-no results reach scripts as the reals 1 and 0; SetOption alone answers with a bool.
void Truth(RValue& result, bool value) { result.AssignReal(value ? 1.0 : 0.0); }

// A value in 0..1 (NaN is none).
bool InUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

// Asks the controller back-end alone; the pad table is not looked at.
void IsSupported(RValue& result, CInstance*, CInstance*, int, RValue*) { Truth(result, XInput_IsAvailable()); }

// The size of the table, not the number of connected pads: 12 when both back-ends have their slots
// (4 + 8), 4 without the joysticks.
void GetDeviceCount(RValue& result, CInstance*, CInstance*, int, RValue*) { result.AssignReal(Gamepad_GetCount()); }

// A pad that is present but disconnected and an index outside the table both read 0, so a script
// cannot tell them apart by this call.
void IsConnected(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    Truth(result, pad != nullptr && pad->IsConnected());
}

void GetDescription(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    RValue_AssignString(&result, pad != nullptr ? pad->GetDescription() : "");
}

// 0 outside the table. A pad starts at 0.5, but 0 is also a value the setter accepts, so it does
// not prove that the pad is missing.
void GetButtonThreshold(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    result.AssignReal(pad != nullptr ? pad->buttonThreshold : 0.0);
}

// The pad is tested before the value is read, so a bad index with a bad value raises no error.
// Both ends, 0 and 1, are accepted; NaN fails both comparisons in InUnitRange and is reported like
// 1.2.
void SetButtonThreshold(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CGamepadDevice* pad = PadArg(args);
    if (pad == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    if (!InUnitRange(value)) ReportRuntimeError("Button threshold is outside the accepted range");
    pad->buttonThreshold = value;
}

void GetAxisDeadZone(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    result.AssignReal(pad != nullptr ? pad->axisDeadZone : 0.0);
}

// Keeps the same order as SetButtonThreshold: pad first, then the value and its range.
void SetAxisDeadZone(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CGamepadDevice* pad = PadArg(args);
    if (pad == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    if (!InUnitRange(value)) ReportRuntimeError("Axis dead zone is outside the accepted range");
    pad->axisDeadZone = value;
}

// The getter is a template argument, not a captured value, so each use is a plain function that
// fits Routine and can be handed to Add. A disconnected pad gives 0 from its own getter, the same
// as a bad index.
template <int32_t (CGamepadDevice::*Count)() const>
void GetCount(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    result.AssignReal(pad != nullptr ? (pad->*Count)() : 0);
}

// One body for the down, pressed and released checks. The index is kept because it is needed
// twice: to find the pad and to map the script constant for that slot. A value below 0x8000 is
// already a raw reference: 3 is button 3, and 0x1002 tests the positive half of axis 2.
template <bool (CGamepadDevice::*Check)(int32_t) const>
void ButtonCheck(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Runs before the index is tested, so a call with a bad index gets here too.
    XInput_ReportMissing();
    const int32_t index = Arg_GetInt32(args, 0);
    const CGamepadDevice* pad = Gamepad_Get(index);
    Truth(result, pad != nullptr && (pad->*Check)(Gamepad_MapButton(index, Arg_GetInt32(args, 1))));
}

void ButtonValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    const int32_t index = Arg_GetInt32(args, 0);
    const CGamepadDevice* pad = Gamepad_Get(index);
    result.AssignReal(pad != nullptr ? pad->GetButtonValue(Gamepad_MapButton(index, Arg_GetInt32(args, 1))) : 0.0);
}

// Maps through Gamepad_MapAxis, not Gamepad_MapButton, since the same argument is read here as an
// axis. A raw 0x1005 gives the value of button 5.
void AxisValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    const int32_t index = Arg_GetInt32(args, 0);
    const CGamepadDevice* pad = Gamepad_Get(index);
    result.AssignReal(pad != nullptr ? pad->GetAxisValue(Gamepad_MapAxis(index, Arg_GetInt32(args, 1))) : 0.0);
}

// The hat number is passed on unmapped. The result is a sum of hat bits, so up and right together
// read 1 + 2 = 3.
void HatValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    const CGamepadDevice* pad = PadArg(args);
    result.AssignReal(pad != nullptr ? pad->GetHatValue(Arg_GetInt32(args, 1)) : 0);
}

void RemoveMapping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CGamepadDevice* pad = PadArg(args);
    if (pad != nullptr) pad->RemoveMapping();
}

void TestMapping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CGamepadDevice* pad = PadArg(args);
    if (pad != nullptr) pad->TestMapping(Arg_GetString(args, 1));
}

// The one string result carries three outcomes: a text for a bad index, a text for a pad without a
// mapping, or the mapping itself.
void GetMapping(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    if (pad == nullptr) {
        RValue_AssignString(&result, "device index out of range");
        return;
    }
    // This text is empty for a pad without a mapping, so Mapping() decides whether the placeholder
    // is returned instead.
    const std::string text = pad->GetMappingString();
    RValue_AssignString(&result, pad->Mapping() != nullptr ? text.c_str() : "no mapping");
}

void GetGuid(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CGamepadDevice* pad = PadArg(args);
    if (pad == nullptr) {
        RValue_AssignString(&result, "device index out of range");
        return;
    }
    // GetGUID gives null while the pad has no GUID; the placeholder keeps that null from reaching
    // the string assignment.
    RValue_AssignString(&result, pad->GetGUID() != nullptr ? pad->GetGUID() : "none");
}

void SetVibration(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    result.AssignReal(0.0);
    CGamepadDevice* pad = PadArg(args);
    if (pad != nullptr) pad->SetVibration(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

void EnumerateBuiltin(RValue&, CInstance*, CInstance*, int, RValue*) {}

// A text that cannot be parsed comes back as null and is only logged; the script goes on without
// an error.
void AddMappingFromString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = Arg_GetString(args, 0);
    GamepadMapping* mapping = GamepadMapping_AddString(text);
    if (mapping == nullptr) {
        DebugConsole.Output("Unable to parse mapping string - %s\n", text);
        return;
    }
    // Reached only with a parsed mapping, so the null test above must stay ahead of it.
    GamepadMapping_Link(mapping);
}

void AddMappingFromFile(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.AssignReal(GamepadMapping_AddFile(Arg_GetString(args, 0)));
}

// Walks the list from its head and ends each mapping with a newline, the last one included: two
// entries give two lines, an empty list an empty string.
void GetHardwareMappings(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    std::string text;
    for (const GamepadMapping* m = GamepadMapping_Head(); m != nullptr; m = m->next) {
        text += GamepadMapping_ToString(*m);
        text += '\n';
    }
    RValue_AssignString(&result, text.c_str());
}

// Pads have no light to colour: the arguments are read and nothing changes.
void SetColour(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    result.AssignReal(0.0);
    if (PadArg(args) != nullptr) (void)Arg_GetInt32(args, 1);
}

// The option name counts only as a string; anything else names no option.
const char* OptionName(const RValue* args) { return args[1].Kind() == KIND_STRING ? Arg_GetString(args, 1) : nullptr; }

void SetOption(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    // Set before anything can return, so a bad index and a refused option both read false. Only
    // the refused option is logged.
    result.InitBool(false);
    const int32_t index = Arg_GetInt32(args, 0);
    CGamepadDevice* pad = Gamepad_Get(index);
    if (pad == nullptr) return;
    const char* name = OptionName(args);
    if (pad->SetOption(name, args[2])) {
        result.InitBool(true);
        return;
    }
    // The name is null when the argument was no string, and a null must not be printed with %s.
    DebugConsole.Output("Failed to set option '%s' for gamepad %d.\n", name != nullptr ? name : "", index);
}

// The result is written only when the option is found; with a bad index or an unknown name it
// stays as the caller passed it.
void GetOption(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    XInput_ReportMissing();
    const int32_t index = Arg_GetInt32(args, 0);
    CGamepadDevice* pad = Gamepad_Get(index);
    if (pad == nullptr) return;
    const char* name = OptionName(args);
    const GamepadOption* option = pad->FindOption(name);
    if (option != nullptr) {
        result.AssignValue(option->value);
        return;
    }
    DebugConsole.Output("Could not get option '%s' for gamepad %d.\n", name != nullptr ? name : "", index);
}

// Count goes into both the wrapper and the registration, so the two cannot disagree. It must cover
// the highest argument the routine reads: SetOption uses args[2] and so needs 3.
template <Routine F, int Count>
void Add(const char* name)
{
    Function_Add(name, Arg_Exactly<F, Count>, Count, true);
}

} // namespace

// Knows a single name and gives null for the rest; the name itself must not be null, as strcmp
// reads it. The wrapper has to match the one registered below, with the same routine and count.
TRoutine Gamepad_FindBuiltin(const char* name)
{
    return std::strcmp(name, "gamepad_set_vibration") == 0 ? Arg_Exactly<SetVibration, 3> : nullptr;
}

void Gamepad_RegisterFunctions()
{
    Add<IsSupported, 0>("gamepad_is_supported");
    Add<GetDeviceCount, 0>("gamepad_get_device_count");
    Add<IsConnected, 1>("gamepad_is_connected");
    Add<GetDescription, 1>("gamepad_get_description");
    Add<GetButtonThreshold, 1>("gamepad_get_button_threshold");
    Add<SetButtonThreshold, 2>("gamepad_set_button_threshold");
    Add<GetAxisDeadZone, 1>("gamepad_get_axis_deadzone");
    Add<SetAxisDeadZone, 2>("gamepad_set_axis_deadzone");
    Add<GetCount<&CGamepadDevice::GetButtonCount>, 1>("gamepad_button_count");
    Add<ButtonCheck<&CGamepadDevice::IsButtonDown>, 2>("gamepad_button_check");
    Add<ButtonCheck<&CGamepadDevice::IsButtonPressed>, 2>("gamepad_button_check_pressed");
    Add<ButtonCheck<&CGamepadDevice::IsButtonReleased>, 2>("gamepad_button_check_released");
    Add<ButtonValue, 2>("gamepad_button_value");
    Add<GetCount<&CGamepadDevice::GetAxisCount>, 1>("gamepad_axis_count");
    Add<AxisValue, 2>("gamepad_axis_value");
    Add<HatValue, 2>("gamepad_hat_value");
    Add<GetCount<&CGamepadDevice::GetHatCount>, 1>("gamepad_hat_count");
    Add<RemoveMapping, 1>("gamepad_remove_mapping");
    Add<TestMapping, 2>("gamepad_test_mapping");
    Add<GetMapping, 1>("gamepad_get_mapping");
    Add<GetGuid, 1>("gamepad_get_guid");
    Add<SetVibration, 3>("gamepad_set_vibration");
    Add<EnumerateBuiltin, 0>("gamepad_enumerate");
    Add<AddMappingFromString, 1>("gamepad_add_hardware_mapping_from_string");
    Add<AddMappingFromFile, 1>("gamepad_add_hardware_mapping_from_file");
    Add<GetHardwareMappings, 0>("gamepad_get_hardware_mappings");
    // Both spellings share one routine, so they cannot drift apart.
    Add<SetColour, 2>("gamepad_set_color");
    Add<SetColour, 2>("gamepad_set_colour");
    Add<SetOption, 3>("gamepad_set_option");
    Add<GetOption, 2>("gamepad_get_option");
    // AssignPad looks up a device's mapping when it hands out the pad, and that lookup can find
    // only what is loaded by then.
    GamepadMapping_LoadDatabase();
}
