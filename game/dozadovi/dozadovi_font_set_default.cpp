// dozadovi_font_set_default(font): the name text uses when it names no font.
// The name is not looked up here: a name that is not registered stops the
// first text that uses it.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

Value Script_dozadovi_font_set_default(Args args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    Value font = args[0];
    if (!is_string(font)) {
        __dozadovi_error("The default font should be defined using its name as a string.\n(Input was an invalid "
                         "datatype)"_s);
        return undefined;
    }
    line(2);
    s[_dozadovi_state][__default_font] = font;
    return undefined;
}

} // namespace game
