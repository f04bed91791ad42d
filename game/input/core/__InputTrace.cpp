// __InputTrace(...): one line of the library's debug output, "Input: " and
// the arguments' texts joined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputTrace(Args args)
{
    line(1);
    show_debug_message("Input: "_s + JoinTexts(args));
    return undefined;
}

} // namespace game
