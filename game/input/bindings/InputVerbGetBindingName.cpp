// InputVerbGetBindingName(verb, [alternate], [playerIndex], [missingName]):
// the name of what a slot of the player's verb holds, on the side (gamepad or
// keyboard and mouse) the player is using.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGetBindingName(Args args)
{
    const Value verb = args[0];
    const Value alternate = args.opt(1, 0);
    const Value playerIndex = args.opt(2, 0);
    const Value missingName = args.opt(3, "???"_s);
    line(1);
    const Value gamepad = InputPlayerUsingGamepad(playerIndex);
    line(2);
    const Value binding = InputBindingGet(gamepad, verb, alternate, playerIndex);
    line(3);
    return InputGetBindingName(binding, gamepad, missingName);
}

} // namespace game
