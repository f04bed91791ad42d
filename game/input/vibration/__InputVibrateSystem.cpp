// __InputVibrateSystem(): the vibration plug-in's state, made once while the
// game boots (the file's body calls it) so that the plug-in is defined
// before plug-ins initialise: a device record per gamepad whose connection
// it has seen, by index and in connection order, and a player record (the
// event queue, pause and strength) per player. Every frame, after the
// library's own update, the players mix their queues and then the devices
// send what was mixed.

#include "game/input/FeedbackNames.h"
#include "game/input/FeedbackRecords.h"
#include "game/input/Input.h"
#include "game/kit/Cells.h"
#include "game/kit/MemberCall.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputVibrateSystem;
constexpr const Script& GamepadConnected = anon_40_2_40_qvl_Script___InputVibrateSystem;
constexpr const Script& GamepadDisconnected = anon_40_3_40_qvl_Script___InputVibrateSystem;
constexpr const Script& Update = anon_40_4_40_qvl_Script___InputVibrateSystem;
constexpr const Script& Restart = anon_40_5_40_qvl_Script___InputVibrateSystem;
constexpr const Script& MakePlayer = anon_40_6_40_qvl_Script___InputVibrateSystem;
} // namespace vibrate_system

Value Script___InputVibrateSystem(Args)
{
    using namespace vibrate_system;
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __deviceMap = ds_map_create();
        __deviceArray = Array();
        line(2);
        __playerArray = array_create_ext(INPUT_PLAYER_COUNT, method(system, MakePlayer));
        line(3);
        InputPlugInDefine("VodivIror.GamepadVibration"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s,
                          method(system, Initialize));
    });
    return system;
}

Value GlobalScript___InputVibrateSystem(Args)
{
    line(1);
    __InputVibrateSystem();
    return undefined;
}

// The initialisation: four callbacks at the plug-ins' default priority.
Value Script_anon_40_1_40_qvl_Script___InputVibrateSystem(Args)
{
    using namespace vibrate_system;
    line(1);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_CONNECTED, undefined, method(self, GamepadConnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, undefined,
                                method(self, GamepadDisconnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::UPDATE, undefined, method(self, Update));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::RESTART, undefined, method(self, Restart));
    return undefined;
}

// A gamepad connected: its device record, which stops its motors.
Value Script_anon_40_2_40_qvl_Script___InputVibrateSystem(Args args)
{
    const Value gamepadIndex = args[0];
    line(1);
    const Value record = New(__InputVibrateClassGamepad, gamepadIndex);
    ds_map_set(__deviceMap, gamepadIndex, record);
    array_push(__deviceArray, record);
    return undefined;
}

// A gamepad gone (disconnected or blocked alike): a last stop, and its
// record leaves the map and the list.
Value Script_anon_40_3_40_qvl_Script___InputVibrateSystem(Args args)
{
    const Value gamepadIndex = args[0];
    line(1);
    InputVibrateDirect(gamepadIndex, 0, 0);
    ds_map_delete(__deviceMap, gamepadIndex);
    line(2);
    RemoveRecordsOf(__deviceArray, gamepadIndex);
    return undefined;
}

// records[i].__Update(). A plain struct's update (its class's method) is
// called as the member call finds and calls it, without the member handle
// of the general form; anything else takes that form, with its errors.
namespace vibrate_system {
LH_KIT_INLINE inline void CallUpdate(const Value& records, int i)
{
    const Cell* held = ArrayElements(records).at(i);
    if (holds_plain_struct(held)) [[likely]] {
        call_member(struct_in(*held), __Update);
        return;
    }
    records[i][__Update]();
}
} // namespace vibrate_system

// The frame: every player mixes, then every device sends.
Value Script_anon_40_4_40_qvl_Script___InputVibrateSystem(Args)
{
    using vibrate_system::CallUpdate;
    line(1);
    const Value players = __playerArray;
    const int playerCount = array_length(players).Int();
    for (int p = 0; p < playerCount; ++p) CallUpdate(players, p);
    line(2);
    const Value devices = __deviceArray;
    const int deviceCount = array_length(devices).Int();
    for (int d = 0; d < deviceCount; ++d) CallUpdate(devices, d);
    return undefined;
}

// A restart keeps the queues, the pause and the strength.
Value Script_anon_40_5_40_qvl_Script___InputVibrateSystem(Args)
{
    return undefined;
}

// The player array's element i.
Value Script_anon_40_6_40_qvl_Script___InputVibrateSystem(Args args)
{
    line(1);
    return New(__InputVibrateClassPlayer, args[0]);
}

} // namespace game
