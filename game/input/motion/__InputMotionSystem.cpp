// __InputMotionSystem(): the motion plug-in's state, made once while the game
// boots (the file's body calls it): a motion record per connected gamepad,
// by index and in connection order, each read once a frame after the
// library's own update. Its callbacks are registered only where motion is
// supported (with Steam Input, as the first frame finds it).

#include "game/input/FeedbackNames.h"
#include "game/input/FeedbackRecords.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace motion_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputMotionSystem;
constexpr const Script& GamepadConnected = anon_40_2_40_qvl_Script___InputMotionSystem;
constexpr const Script& GamepadDisconnected = anon_40_3_40_qvl_Script___InputMotionSystem;
constexpr const Script& Update = anon_40_4_40_qvl_Script___InputMotionSystem;
} // namespace motion_system

Value Script___InputMotionSystem(Args)
{
    using namespace motion_system;
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __deviceMap = ds_map_create();
        __deviceArray = Array();
        line(2);
        InputPlugInDefine("VodivIror.GyroMotion"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s, method(system, Initialize));
    });
    return system;
}

Value GlobalScript___InputMotionSystem(Args)
{
    line(1);
    __InputMotionSystem();
    return undefined;
}

// The initialisation: three callbacks at the plug-ins' default priority,
// where motion is supported.
Value Script_anon_40_1_40_qvl_Script___InputMotionSystem(Args)
{
    using namespace motion_system;
    line(1);
    if (!InputMotionSupportedByPlatform()) return undefined;
    line(2);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_CONNECTED, undefined, method(self, GamepadConnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::GAMEPAD_DISCONNECTED, undefined,
                                method(self, GamepadDisconnected));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::UPDATE, undefined, method(self, Update));
    return undefined;
}

// A gamepad connected (the core has filled its slot): its record.
Value Script_anon_40_2_40_qvl_Script___InputMotionSystem(Args args)
{
    const Value device = args[0];
    line(1);
    const Value record = New(__InputMotionClass, device);
    ds_map_set(__deviceMap, device, record);
    array_push(__deviceArray, record);
    return undefined;
}

// A gamepad disconnected or blocked alike: its record goes from the map and
// the list.
Value Script_anon_40_3_40_qvl_Script___InputMotionSystem(Args args)
{
    const Value device = args[0];
    line(1);
    ds_map_delete(__deviceMap, device);
    line(2);
    RemoveRecordsOf(__deviceArray, device);
    return undefined;
}

// The frame: every record reads its sensors, in connection order.
Value Script_anon_40_4_40_qvl_Script___InputMotionSystem(Args)
{
    line(1);
    const Value records = __deviceArray;
    const int count = array_length(records).Int();
    for (int i = 0; i < count; ++i) records[i][__Update]();
    return undefined;
}

} // namespace game
