// The one-call drawing and measuring functions named after the engine's
// plain text built-ins: each fetches the cached element for its string,
// takes what it needs of the current draw state into it, and draws it or
// asks it for a size.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace dozadovi_text_wrappers {

// The current draw font's name, or the library's default font. The drawing
// functions also insist that the library knows the font.
Value DrawFont(const Value& s, bool drawing)
{
    Value font = draw_get_font();
    if (font_exists(font).Truth()) {
        font = font_get_name(font);
        if (drawing && !dozadovi_font_exists(font).Truth()) {
            __dozadovi_error("Font \""_s, font, "\" does not exist in Dozadovi\n(Fonts added with font_add() are not supported)"_s);
        }
        return font;
    }
    return Value(s[_dozadovi_state])[__default_font];
}

void KeepState(const Value& s)
{
    s[_dozadovi_state] = __dozadovi_system()[__state];
}

const ConstString& DrawUniqueId()
{
    return "__draw_text_dozadovi__"_s;
}

// The drawing functions' shared steps; a width of undefined skips the wrap.
void Draw(const Value& s, const Value& px, const Value& py, const Value& text, const Value* wrap_width,
          const Value& count)
{
    const Value font = DrawFont(s, true);
    Value element = dozadovi(text, DrawUniqueId());
    element[align](draw_get_halign(), draw_get_valign());
    element[starting_format](font, 16777215);
    const Value colour = draw_get_colour();
    element[blend](colour, draw_get_alpha());
    if (wrap_width != nullptr) element[wrap](*wrap_width);
    if (!is_undefined(count)) element[reveal](count);
    element[draw](px, py);
}

} // namespace dozadovi_text_wrappers

// draw_text_dozadovi(x, y, text, count)
Value Script_draw_text_dozadovi(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    dozadovi_text_wrappers::Draw(s, args[0], args[1], args[2], nullptr, args[3]);
    return undefined;
}

// draw_text_dozadovi_ext(x, y, text, width, count)
Value Script_draw_text_dozadovi_ext(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    const Value wrap_width = args[3];
    dozadovi_text_wrappers::Draw(s, args[0], args[1], args[2], &wrap_width, args[4]);
    return undefined;
}

// string_width_dozadovi(text)
Value Script_string_width_dozadovi(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    const Value font = dozadovi_text_wrappers::DrawFont(s, false);
    return dozadovi(args[0])[starting_format](font, 16777215)[get_width]();
}

// string_width_dozadovi_ext(text, width)
Value Script_string_width_dozadovi_ext(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    const Value font = dozadovi_text_wrappers::DrawFont(s, false);
    return dozadovi(args[0])[starting_format](font, 16777215)[wrap](args[1])[get_width]();
}

// string_height_dozadovi(text)
Value Script_string_height_dozadovi(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    const Value font = dozadovi_text_wrappers::DrawFont(s, false);
    return dozadovi(args[0])[starting_format](font, 16777215)[get_height]();
}

// string_height_dozadovi_ext(text, width)
Value Script_string_height_dozadovi_ext(Args args)
{
    Value s = statics(dozadovi_text_wrappers::KeepState);
    line(1);
    const Value font = dozadovi_text_wrappers::DrawFont(s, false);
    return dozadovi(args[0])[starting_format](font, 16777215)[wrap](args[1])[get_height]();
}

// string_length_dozadovi(text)
Value Script_string_length_dozadovi(Args args)
{
    line(1);
    return dozadovi(args[0])[get_glyph_count]();
}

} // namespace game
