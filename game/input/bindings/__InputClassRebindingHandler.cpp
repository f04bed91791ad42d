// __InputClassRebindingHandler(device, ignoreData, allowData): the capture
// running on one device. It waits until nothing that could be captured is
// held, so the press that opened the prompt is never taken, then keeps the
// next input that passes its lists, and waits for a release again before it
// takes another. It ends itself 5000 ms after it was made.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace class_rebinding_handler {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputClassRebindingHandler;
constexpr double kTimeLimit = 5000; // ms of current_time

// The set of bindings a list's data stands for, keyed by each binding's text:
// a struct is the set itself, an array gives a new one (a string element by
// the code of its first character), undefined gives `none`. `what` names the
// list in the error anything else raises.
Value BindingSet(const Value& data, const Value& none, const char* what)
{
    if (is_struct(data)) return data;
    if (is_undefined(data)) return none;
    if (!is_array(data)) {
        __InputError(Value::String(what), " data must be an array or `undefined` (was \""_s, typeof_(data), "\")"_s);
    }
    const Value set = Struct({});
    const int count = array_length(data).Int();
    for (int i = 0; i < count; ++i) {
        Value element = data[i];
        if (is_string(element)) element = ord(element);
        variable_struct_set(set, string(element), true);
    }
    return set;
}
} // namespace class_rebinding_handler

Value Script___InputClassRebindingHandler(Args args)
{
    using namespace class_rebinding_handler;
    statics([](const Value& s) { s[__Update] = method(undefined, Update); });
    line(1);
    __device = args[0];
    __createTime = current_time;
    line(2);
    const Value ignoreSet = BindingSet(args[1], Struct({}), "Rebinding ignore");
    line(3);
    const Value allowSet = BindingSet(args[2], undefined, "Rebinding allow");
    line(4);
    __rebindingWait = true;
    __rebindingResult = undefined;
    __rebindingIgnoreStruct = ignoreSet;
    __rebindingAllowStruct = allowSet;
    return undefined;
}

// __Update(): one frame of the capture, with the handler as self.
Value Script_anon_40_1_40_qvl_Script___InputClassRebindingHandler(Args)
{
    using namespace class_rebinding_handler;
    line(1);
    if (current_time - __createTime > kTimeLimit) {
        InputDeviceSetRebinding(__device, false, undefined, undefined, undefined);
        return undefined;
    }
    line(2);
    const Value result = __InputBindingScan(__device, __rebindingIgnoreStruct, __rebindingAllowStruct);
    line(3);
    if (__rebindingWait) {
        if (is_undefined(result)) __rebindingWait = false;
    } else if (!is_undefined(result)) {
        __rebindingResult = result;
        __rebindingWait = true;
    }
    return undefined;
}

} // namespace game
