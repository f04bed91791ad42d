// InputPlugInRegisterCallback(callbackType, [priority], method): a plug-in's
// callback, registered only from its initialisation callback; the priority
// is -1 when not given, and 0 is the library's own.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInRegisterCallback(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value priority = args.opt(1, -1);
    line(1);
    if (st[_system][__plugInsInitializeState] != 1) {
        __InputError("`InputPlugInRegisterCallback()` can only be called in a plug-in's initialization callback"_s);
    }
    line(2);
    if (priority == 0) __InputError("Cannot use priority 0 for plug-ins (reserved for internal code)"_s);
    line(3);
    __InputPlugInRegisterCallbackInternal(args[0], priority, args[2]);
    return undefined;
}

} // namespace game
