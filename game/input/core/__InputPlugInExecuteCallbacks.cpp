// __InputPlugInExecuteCallbacks(callbackType, ...): runs every callback of
// the kind, in the registry's order, each with the six further arguments
// (undefined where not given) and its record as self. While they run the
// system's __plugInCurrentCallback names the kind; it takes its former value
// back on every exit, a callback's error included, so that a caught error
// leaves no kind in force that is not running.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputPlugInExecuteCallbacks(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_callbackArray] = __InputSystemCallbackArray();
    });
    const Value system = st[_system];
    line(1);
    const Value previous = system[__plugInCurrentCallback];
    system[__plugInCurrentCallback] = args[0];
    try_finally(
        [&] {
            line(2);
            const Value callbacks = st[_callbackArray][args[0]];
            const int count = array_length(callbacks).Int();
            for (int i = 0; i < count; ++i) {
                line(3);
                const Value record = callbacks[i];
                record[__method](args[1], args[2], args[3], args[4], args[5], args[6]);
            }
        },
        [&] { system[__plugInCurrentCallback] = previous; });
    return undefined;
}

} // namespace game
