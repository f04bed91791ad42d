// __InputTriggerEffectSystem(): the trigger-effect plug-in's state, made once
// while the game boots (the file's body calls it): a device handler per
// connected gamepad and a player handler per player, which remembers the
// effect of each trigger. The callbacks free the triggers when the focus is
// lost and when a player leaves a gamepad, and send the remembered effects
// again when the focus returns and to a player's new gamepad.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace trigger_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& GamepadConnected = anon_40_2_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& GamepadDisconnected = anon_40_3_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& FocusLost = anon_40_4_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& FocusRegained = anon_40_5_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& DeviceChanged = anon_40_6_40_qvl_Script___InputTriggerEffectSystem;
constexpr const Script& Restart = anon_40_7_40_qvl_Script___InputTriggerEffectSystem;
} // namespace trigger_system

Value Script___InputTriggerEffectSystem(Args)
{
    using namespace trigger_system;
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    // The struct is the singleton before it is filled: the player handler
    // made below reads its device map through this function.
    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __deviceMap = ds_map_create();
        line(2);
        __playerArray = Array(New(__InputTriggerEffectPlayer, 0));
        line(3);
        InputPlugInDefine("VodivIror.TriggerEffects"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s, method(system, Initialize));
    });
    return system;
}

Value GlobalScript___InputTriggerEffectSystem(Args)
{
    line(1);
    __InputTriggerEffectSystem();
    return undefined;
}

// The initialisation: six callbacks at the plug-ins' default priority.
Value Script_anon_40_1_40_qvl_Script___InputTriggerEffectSystem(Args)
{
    using namespace trigger_system;
    line(1);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_CONNECTED, undefined, method(self, GamepadConnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, undefined,
                                method(self, GamepadDisconnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::LOSE_FOCUS, undefined, method(self, FocusLost));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAIN_FOCUS, undefined, method(self, FocusRegained));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::PLAYER_DEVICE_CHANGED, undefined, method(self, DeviceChanged));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::RESTART, undefined, method(self, Restart));
    return undefined;
}

// A gamepad connected: its handler, replacing any of that index.
Value Script_anon_40_2_40_qvl_Script___InputTriggerEffectSystem(Args args)
{
    line(1);
    ds_map_set(__deviceMap, args[0], New(__InputTriggerEffectGamepad, args[0]));
    return undefined;
}

// A gamepad disconnected or blocked: its handler goes.
Value Script_anon_40_3_40_qvl_Script___InputTriggerEffectSystem(Args args)
{
    line(1);
    ds_map_delete(__deviceMap, args[0]);
    return undefined;
}

// Every frame without focus: every connected gamepad's triggers are freed.
Value Script_anon_40_4_40_qvl_Script___InputTriggerEffectSystem(Args)
{
    line(1);
    __InputTriggerEffectStop();
    return undefined;
}

// The focus is back: the remembered effects are sent again.
Value Script_anon_40_5_40_qvl_Script___InputTriggerEffectSystem(Args)
{
    line(1);
    __InputTriggerEffectReapply();
    return undefined;
}

// A player changed device (the core has moved it already): the old gamepad
// is freed and the remembered effects go to the new one.
Value Script_anon_40_6_40_qvl_Script___InputTriggerEffectSystem(Args args)
{
    line(1);
    __InputTriggerEffectStop(args[1]);
    __InputTriggerEffectReapply(args[0]);
    return undefined;
}

// A restart keeps the remembered effects.
Value Script_anon_40_7_40_qvl_Script___InputTriggerEffectSystem(Args)
{
    return undefined;
}

} // namespace game
