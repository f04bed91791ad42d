// __InputSystemCallbackArray(): the registry of plug-in callbacks, one array
// of callback records per callback kind, made on the first call.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace system_callback_array {
constexpr const Script& NewKindArray = anon_40_1_40_qvl_Script___InputSystemCallbackArray;
} // namespace system_callback_array

Value Script___InputSystemCallbackArray(Args)
{
    const Value st = statics([](const Value& s) {
        s[_callbackArray] =
            array_create_ext(INPUT_PLUG_IN_CALLBACK::COUNT, method(undefined, system_callback_array::NewKindArray));
    });
    return st[_callbackArray];
}

Value Script_anon_40_1_40_qvl_Script___InputSystemCallbackArray(Args)
{
    return Array();
}

} // namespace game
