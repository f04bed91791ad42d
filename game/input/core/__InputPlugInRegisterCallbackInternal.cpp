// __InputPlugInRegisterCallbackInternal(callbackType, priority, method): adds
// a callback record to its kind's array and sorts the array by descending
// priority. The registry only grows.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_callback_internal {
constexpr const Script& ByDescendingPriority = anon_40_1_40_qvl_Script___InputPlugInRegisterCallbackInternal;
} // namespace register_callback_internal

Value Script___InputPlugInRegisterCallbackInternal(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_callbackArray] = __InputSystemCallbackArray();
        s[_funcSort] = method(undefined, register_callback_internal::ByDescendingPriority);
    });
    line(1);
    const Value callbacks = st[_callbackArray][args[0]];
    line(2);
    array_push(callbacks, Struct({{__priority, args[1]}, {__method, args[2]}}));
    line(3);
    array_sort(callbacks, st[_funcSort]);
    return undefined;
}

// Larger priorities first.
Value Script_anon_40_1_40_qvl_Script___InputPlugInRegisterCallbackInternal(Args args)
{
    return sign(args[1][__priority] - args[0][__priority]);
}

} // namespace game
