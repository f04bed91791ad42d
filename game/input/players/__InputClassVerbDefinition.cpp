// __InputClassVerbDefinition(verbIndex, exportName, kbmBinding, gamepadBinding, metadata):
// what the game configured for one verb. A one-character text in the
// keyboard default stands for the key of that character's code; a single
// default becomes a list of one.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputClassVerbDefinition(Args args)
{
    Value kbmBinding = args[2];
    const Value gamepadBinding = args[3];
    line(1);
    if (is_array(kbmBinding)) {
        const int count = array_length(kbmBinding).Int();
        for (int i = 0; i < count; ++i) {
            if (is_string(kbmBinding[i])) kbmBinding[i] = ord(kbmBinding[i]);
        }
    } else if (is_string(kbmBinding)) {
        kbmBinding = ord(kbmBinding);
    }
    line(2);
    __verbIndex = args[0];
    __exportName = args[1];
    line(3);
    __kbmBinding = is_array(kbmBinding) ? kbmBinding : Array(kbmBinding);
    __gamepadBinding = is_array(gamepadBinding) ? gamepadBinding : Array(gamepadBinding);
    line(4);
    __metadata = variable_clone(args[4]);
    return undefined;
}

} // namespace game
