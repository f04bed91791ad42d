// __InputColorSystem(): the light-colour plug-in's state, made once while the
// game boots (the file's body calls it): a colour record per player. When a
// player changes device its colour (or the request for the light's default)
// goes to the new device.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace color_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputColorSystem;
constexpr const Script& DeviceChanged = anon_40_2_40_qvl_Script___InputColorSystem;
constexpr const Script& Restart = anon_40_3_40_qvl_Script___InputColorSystem;
constexpr const Script& MakePlayer = anon_40_4_40_qvl_Script___InputColorSystem;
} // namespace color_system

Value Script___InputColorSystem(Args)
{
    using namespace color_system;
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __playerArray = array_create_ext(INPUT_PLAYER_COUNT, method(system, MakePlayer));
        line(2);
        InputPlugInDefine("VodivIror.GamepadColor"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s, method(system, Initialize));
    });
    return system;
}

Value GlobalScript___InputColorSystem(Args)
{
    line(1);
    __InputColorSystem();
    return undefined;
}

// The initialisation: two callbacks at the plug-ins' default priority.
Value Script_anon_40_1_40_qvl_Script___InputColorSystem(Args)
{
    using namespace color_system;
    line(1);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::PLAYER_DEVICE_CHANGED, undefined, method(self, DeviceChanged));
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::RESTART, undefined, method(self, Restart));
    return undefined;
}

// A player changed device (the core has moved it already): its colour goes
// to the new one.
Value Script_anon_40_2_40_qvl_Script___InputColorSystem(Args args)
{
    line(1);
    const Value player = __playerArray[args[0]];
    player[__SetColor](player[__color]);
    return undefined;
}

// A restart keeps the colours and sends nothing.
Value Script_anon_40_3_40_qvl_Script___InputColorSystem(Args)
{
    return undefined;
}

// The player array's element i.
Value Script_anon_40_4_40_qvl_Script___InputColorSystem(Args args)
{
    line(1);
    return New(__InputColorClassPlayer, args[0]);
}

} // namespace game
