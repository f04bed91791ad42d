// InputPlugInDefine(alias, author, version, targetInputVersion, initCallback):
// defines a plug-in while the game boots: refused once the plug-ins are
// being initialised, for an alias already taken and for a target version
// this library does not satisfy.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInDefine(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_plugInArray] = s[_system][__plugInArray];
        s[_plugInDict] = s[_system][__plugInDict];
    });
    const Value alias = args[0];
    const Value target = args[3];
    line(1);
    if (st[_system][__plugInsInitializeState] != 0) __InputError("`InputPlugInDefine()` must only be called on boot"_s);
    line(2);
    if (variable_struct_exists(st[_plugInDict], alias)) {
        __InputError("Plug-in with alias \""_s, alias, "\" already exists"_s);
    }
    line(3);
    const Value version = Value::String(INPUT_VERSION);
    if (!__InputCompareVersions(target, version)) {
        __InputError("Plug-in \""_s, alias, "\" is incompatible with this version of Input ("_s, version,
                     ")\nTarget Input version is "_s, target);
    }
    line(4);
    const Value plugIn = New(__InputClassPlugIn, alias, args[1], args[2], target, args[4]);
    array_push(st[_plugInArray], plugIn);
    variable_struct_set(st[_plugInDict], alias, plugIn);
    return undefined;
}

} // namespace game
