// InputIconGet(verb, [alternate], [playerIndex]): the icon of a verb as the
// player sees it now: the binding on the device kind the player is using,
// shown in the table of the gamepad the player last connected.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconGet(Args args)
{
    const Value verb = args[0];
    const Value alternate = args.opt(1, 0);
    const Value playerIndex = args.opt(2, 0);
    line(1);
    const Value gamepad = InputPlayerUsingGamepad(playerIndex);
    line(2);
    const Value binding = InputBindingGet(gamepad, verb, alternate, playerIndex);
    line(3);
    const Value type = InputPlayerGetLastConnectedGamepadType(playerIndex);
    line(4);
    return InputIconGetDirect(binding, gamepad, type);
}

} // namespace game
