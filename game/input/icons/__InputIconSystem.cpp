// __InputIconSystem(): the icon system: a table of icons for keyboard and
// mouse bindings, one per gamepad type, and the icons for no binding and for
// a binding no table has. Made once, while the game boots (the file's body
// calls it), so that its plug-in is defined before plug-ins initialise.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace icon_system {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputIconSystem;
} // namespace icon_system

Value Script___InputIconSystem(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        __keyboardIconMap = ds_map_create();
        __gamepadTypeMap = ds_map_create();
        __empty = undefined;
        __unsupported = undefined;
        line(2);
        InputPlugInDefine("VodivIror.Icons"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s,
                          method(undefined, icon_system::Initialize));
    });
    return system;
}

Value GlobalScript___InputIconSystem(Args)
{
    line(1);
    __InputIconSystem();
    return undefined;
}

// The icon plug-in's initialisation: it takes part in no phase.
Value Script_anon_40_1_40_qvl_Script___InputIconSystem(Args)
{
    return undefined;
}

} // namespace game
