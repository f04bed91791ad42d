// dozadovi_font_set_default(font): makes the font of that name the text
// library's default, for text that names no font. The name is stored
// without a look at the font registry. The library state it is stored in is
// kept in the function's statics, taken on the first call.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace dozadovi::font_set_default {

namespace {

using namespace kit;

Var _dozadovi_state{"_dozadovi_state"};
Var __default_font{"__default_font"};

Builtin is_string{"is_string"};
Builtin show_error{"show_error"};

} // namespace

} // namespace dozadovi::font_set_default

kit::Value Script_dozadovi_font_set_default(kit::Args args)
{
    using namespace dozadovi::font_set_default;
    const Value font = args[0];
    line(1);
    const Value statics_of_function = statics([](const Value& s) {
        s[_dozadovi_state] = Struct({{__default_font, "dozadovi_fallback_font"_s}});
    });
    line(2);
    if (!is_string(font)) {
        show_error("The default font should be defined using its name as a string.\n(Input was an invalid datatype)"_s,
                   true);
    }
    line(3);
    statics_of_function[_dozadovi_state][__default_font] = font;
    return Value();
}

} // namespace game
