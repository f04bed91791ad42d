// __InputTriggerEffectGamepad(device): one connected gamepad's way to its
// adaptive triggers: the Steam extension's DualSense trigger command, which
// names both triggers (the other one switched to mode 0 with empty data)
// and selects the one it is for by its mask. Without Steam Input, under
// WINE or for a pad without a Steam Input handle nothing is sent.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputTriggerEffectGamepad(Args args)
{
    statics([](const Value& s) {
        // Input's mode numbers to the extension's, fixed by whether Steam
        // Input is in use when the first handler is made.
        s[_triggerModeMap] = ds_map_create();
        if (InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS)) {
            for (int mode = 0; mode <= 3; ++mode) ds_map_set(s[_triggerModeMap], integer(mode), integer(mode));
        }
        s[__Apply] = method(undefined, anon_40_1_40_qvl_Script___InputTriggerEffectGamepad);
    });
    line(1);
    __device = args[0];
    return undefined;
}

// __Apply(trigger, effect, strength): the extension's result, or false when
// nothing was sent.
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectGamepad(Args args)
{
    using namespace trigger_param;
    const Value st = statics([](const Value& s) {
        s[_command_array] = Array(Struct({}), Struct({}));
        s[_command_array][0][command_data] = Struct({});
        s[_command_array][0][mode] = 0;
        s[_command_array][1][command_data] = Struct({});
        s[_command_array][1][mode] = 0;
        s[_steam_trigger_params] = Struct({});
        s[_steam_trigger_params][command] = s[_command_array];
        s[_steam_trigger_params][trigger_mask] = 0;
    });
    const Value trigger = args[0];
    const Value effect = args[1];
    const Value factor = args[2];

    line(1);
    int index = 0;
    if (trigger == gamepad_left_trigger) {
        index = 0;
    } else if (trigger == gamepad_right_trigger) {
        index = 1;
    } else {
        InputPlugInError("Value "_s, trigger, " not a gamepad trigger"_s);
        return false;
    }
    line(2);
    if (!InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS)) return false;
    const Value handle = InputDeviceGetSteamHandle(__device);
    line(3);
    if (InputGetSteamInfo(INPUT_STEAM_INFO::ON_WINE) || is_undefined(handle)) return false;
    if (!is_struct(effect) || !is_struct(effect[__params])) return false;

    // The parameters as the device takes them: a copy, with the strength
    // factor applied to its strength or amplitude.
    line(4);
    const Value params = effect[__params];
    const Value copy = Struct({});
    const Value names = variable_struct_get_names(params);
    const int count = array_length(names).Int();
    for (int i = 0; i < count; ++i) {
        const Value name = names[i];
        Value value = variable_struct_get(params, name);
        if (name == "amplitude"_s || name == "strength"_s) value = value * factor;
        variable_struct_set(copy, name, value);
    }

    line(5);
    const Value commands = st[_command_array];
    commands[0][command_data] = Struct({});
    commands[1][command_data] = Struct({});
    variable_struct_set(commands[index][command_data], Value(effect[__modeName]) + "_param"_s, copy);
    line(6);
    commands[0][mode] = 0;
    commands[1][mode] = 0;
    commands[index][mode] = ds_map_find_value(_triggerModeMap, effect[__mode]);
    line(7);
    const Value record = st[_steam_trigger_params];
    record[command] = commands;
    record[trigger_mask] = index == 0 ? 1 : 2;
    line(8);
    return steam_input_set_dualsense_trigger_effect(handle, record);
}

} // namespace game
