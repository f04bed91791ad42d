// InputBindingsReset(forGamepad, [playerIndex]): every list of the player's
// chosen set becomes a fresh copy of its verb's default list (an empty list
// where no verb is defined); the other set and the cluster thresholds stay.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

namespace bindings_reset {
constexpr const Script& GamepadDefault = anon_40_1_40_qvl_Script_InputBindingsReset;
constexpr const Script& KbmDefault = anon_40_2_40_qvl_Script_InputBindingsReset;
} // namespace bindings_reset

Value Script_InputBindingsReset(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_funcGamepad] = method(undefined, bindings_reset::GamepadDefault);
        s[_funcKbm] = method(undefined, bindings_reset::KbmDefault);
    });
    const Value forGamepad = args[0];
    line(1);
    const Value player = st[_playerArray][args.opt(1, 0)];
    line(2);
    array_map_ext(ChosenBindingSet(player, forGamepad), forGamepad.Truth() ? st[_funcGamepad] : st[_funcKbm]);
    return undefined;
}

// (entry, verb index): the gamepad default list of the verb, as a copy.
Value Script_anon_40_1_40_qvl_Script_InputBindingsReset(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    const Value definition = st[_verbDefinitionArray][args[1]];
    if (is_struct(definition)) return variable_clone(definition[__gamepadBinding]);
    return Array();
}

// (entry, verb index): the keyboard-and-mouse default list of the verb, as a copy.
Value Script_anon_40_2_40_qvl_Script_InputBindingsReset(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    const Value definition = st[_verbDefinitionArray][args[1]];
    if (is_struct(definition)) return variable_clone(definition[__kbmBinding]);
    return Array();
}

} // namespace game
