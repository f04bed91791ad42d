// FontSafe(text, font), a method of obj_credits_roll: a plain text made
// safe to follow a markup prefix in a given font. A letter outside ASCII
// that the font lacks becomes plain Latin letters from the accent table, or
// "?" (reported in the debug output) when the table has none; every opening
// bracket is doubled so a name can never be read as a tag.

#include "game/ui/credits/CreditsNames.h"

namespace game {

namespace credits::font_safe {

using namespace kit;

// Pairs of letter and replacement, grouped by replacement.
struct Accent {
    const char* letter;
    const char* replacement;
};
constexpr Accent kAccents[] = {
    {"À", "A"},  {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"Å", "A"}, {"Ç", "C"}, {"È", "E"}, {"É", "E"},
    {"Ê", "E"},  {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ñ", "N"}, {"Ò", "O"}, {"Ó", "O"},
    {"Ô", "O"},  {"Õ", "O"}, {"Ö", "O"}, {"Ø", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"}, {"Ý", "Y"},
    {"à", "a"},  {"á", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"å", "a"}, {"ç", "c"}, {"ć", "c"}, {"č", "c"},
    {"è", "e"},  {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"}, {"í", "i"}, {"î", "i"}, {"ï", "i"}, {"ñ", "n"},
    {"ń", "n"},  {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"}, {"ø", "o"}, {"ù", "u"}, {"ú", "u"},
    {"û", "u"},  {"ü", "u"}, {"ý", "y"}, {"ÿ", "y"}, {"ß", "ss"}, {"ł", "l"}, {"Ł", "L"}, {"ś", "s"}, {"š", "s"},
    {"ş", "s"},  {"Ş", "S"}, {"ź", "z"}, {"ż", "z"}, {"ž", "z"},
};
static_assert(sizeof kAccents / sizeof kAccents[0] == 68, "the table holds 68 letters");

} // namespace credits::font_safe

kit::Value credits::MakeAccentMap()
{
    using namespace kit;
    const Value map = Struct({});
    for (const font_safe::Accent& a : font_safe::kAccents) {
        variable_struct_set(map, string_of(ord(Value::String(a.letter))), Value::String(a.replacement));
    }
    return map;
}

// FontSafe(text, font)
kit::Value Script_anon_40_1_40_qvl_Object_obj_credits_roll_Create_0(kit::Args args)
{
    using namespace kit;
    using namespace credits;
    const Value text = args[0], font_name = args[1];
    line(1);
    Value out = ""_s;
    line(2);
    const int32_t n = string_length(text).Int();
    for (int32_t i = 1; i <= n; ++i) {
        Value c = string_char_at(text, i);
        const Value code = ord(c);
        if (code > Value(127) && !dozadovi_font_has_character(font_name, c).Truth()) {
            const Value r = variable_struct_get(accent_map, string_of(code));
            if (r.IsUndefined()) {
                show_debug_message(
                    string_of("FontSafe: {0} has no \"{1}\" (code {2}) and no replacement, in \"{3}\""_s, font_name,
                              c, code, text));
            }
            c = r.IsUndefined() ? Value("?"_s) : r;
        }
        out += c;
    }
    line(3);
    return string_replace_all(out, "["_s, "[["_s);
}

} // namespace game
