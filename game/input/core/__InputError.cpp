// __InputError(...): the library error, the arguments' texts joined inside
// the library's frame; a script error that ends the calling code.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputError(Args args)
{
    line(1);
    show_error(" \nInput 10.2.2:\n"_s + JoinTexts(args) + "\n "_s, false);
    return undefined;
}

} // namespace game
