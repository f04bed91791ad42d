// __InputStringContains(text, ...): whether any candidate occurs in the text.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputStringContains(Args args)
{
    const Value text = args[0];
    for (int i = 1; i < args.count(); ++i) {
        line(2);
        if (string_pos(string(args[i]), text) > 0) return true;
    }
    return false;
}

} // namespace game
