// InputIconGet(verb, [alternate], [playerIndex]): the icon of a verb as the
// player sees it now: the binding on the device kind the player is using,
// shown in the table of the gamepad the player last connected. Menus and
// prompts ask it for every control they show, every frame, so it reads the
// player's device and pad type itself (as InputPlayerUsingGamepad and
// InputPlayerGetLastConnectedGamepadType give them), the binding as
// InputBindingGet reads it and the lookup of InputIconGetDirect, all in
// place, without a call of another script.

#include "game/input/Input.h"
#include "game/input/bindings/BindingSet.h"
#include "game/input/icons/IconLookup.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconGet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_system] = __InputIconSystem();
        s[_keyboardIconMap] = s[_system][__keyboardIconMap];
        s[_gamepadTypeMap] = s[_system][__gamepadTypeMap];
    });
    const Value verb = args[0];
    const Value alternate = args.opt(1, 0);
    const Value playerIndex = args.opt(2, 0);
    line(1);
    const Value player = st[_playerArray][playerIndex];
    const bool gamepad = player[__device] >= 0;
    line(2);
    const Value binding = BindingInSlot(player, gamepad, verb, alternate);
    line(3);
    // The pad type matters only to a gamepad's binding.
    const Value type = gamepad ? Value(player[__lastConnectedGamepadType]) : Value();
    line(4);
    return IconLookup(st, binding, gamepad, type);
}

} // namespace game
