// __InputStringMatches(text, ...): whether any candidate, as text, equals the text.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputStringMatches(Args args)
{
    const Value text = args[0];
    for (int i = 1; i < args.count(); ++i) {
        line(2);
        if (string(args[i]) == text) return true;
    }
    return false;
}

} // namespace game
