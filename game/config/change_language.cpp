// The script asset change_language: change_language makes a language the
// current one, get_localized_small_font names the small font a language is
// shown in, and get_default_lang chooses the language at first start (the
// Steam client's language, else the system's language and region, else
// English). The asset's top-level body only binds the three (generated).

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace config::language_switch {

namespace {

using namespace kit;

GlobalVar lang{"lang"};
GlobalVar save_data{"save_data"};
GlobalVar small_font{"small_font"};
GlobalVar combo_font{"combo_font"};
GlobalVar big_font{"big_font"};
Var selected_lang{"selected_lang"};

Builtin variable_struct_get{"variable_struct_get"};
Builtin is_struct{"is_struct"};
Builtin steam_initialised{"steam_initialised"};
Builtin steam_current_game_language{"steam_current_game_language"};
Builtin os_get_language{"os_get_language"};
Builtin os_get_region{"os_get_region"};

// The languages that share fonts: a code is compared with "jp", "ko",
// "tch", "sch", "ru", "tu", "pl" in this order, by exact string equality;
// any other code (or value) is shown in the Latin fonts.
enum class FontGroup { Japanese, Korean, Chinese, Cyrillic, Latin };

FontGroup FontGroupOf(const Value& code)
{
    if (code == "jp"_s) return FontGroup::Japanese;
    if (code == "ko"_s) return FontGroup::Korean;
    if (code == "tch"_s || code == "sch"_s) return FontGroup::Chinese;
    if (code == "ru"_s || code == "tu"_s || code == "pl"_s) return FontGroup::Cyrillic;
    return FontGroup::Latin;
}

Value SmallFontOf(FontGroup group)
{
    switch (group) {
    case FontGroup::Japanese:
    case FontGroup::Korean: return "fnt_small_shadow_jp"_s;
    case FontGroup::Chinese: return "fnt_small_shadow_ch"_s;
    case FontGroup::Cyrillic: return "fnt_small_shadow_ru"_s;
    case FontGroup::Latin: break;
    }
    return "fnt_small_shadow"_s;
}

// The code of the Steam client's language name; empty for a name without a
// row (matched whole and case for case).
Value SteamLanguageCode(const Value& name)
{
    if (name == "english"_s) return "en"_s;
    if (name == "german"_s) return "de"_s;
    if (name == "spanish"_s) return "es_sp"_s;
    if (name == "latam"_s) return "es_latin"_s;
    if (name == "brazilian"_s || name == "portuguese"_s) return "br_pt"_s;
    if (name == "russian"_s) return "ru"_s;
    if (name == "schinese"_s) return "sch"_s;
    if (name == "tchinese"_s) return "tch"_s;
    if (name == "koreana"_s) return "ko"_s;
    if (name == "japanese"_s) return "jp"_s;
    if (name == "turkish"_s) return "tu"_s;
    if (name == "italian"_s) return "it"_s;
    if (name == "dutch"_s) return "du"_s;
    if (name == "polish"_s) return "pl"_s;
    if (name == "french"_s) return "fr"_s;
    return ""_s;
}

// The code of the system's ISO 639-1 language, two of them by the ISO 3166-1
// region; empty for English and every language without a row.
Value SystemLanguageCode(const Value& language, const Value& region)
{
    if (language == "de"_s) return "de"_s;
    if (language == "es"_s) return region == "ES"_s ? "es_sp"_s : "es_latin"_s;
    if (language == "pt"_s) return "br_pt"_s;
    if (language == "ru"_s) return "ru"_s;
    if (language == "zh"_s) {
        return region == "TW"_s || region == "HK"_s || region == "MO"_s ? "tch"_s : "sch"_s;
    }
    if (language == "ko"_s) return "ko"_s;
    if (language == "ja"_s) return "jp"_s;
    if (language == "tr"_s) return "tu"_s;
    if (language == "it"_s) return "it"_s;
    if (language == "nl"_s) return "du"_s;
    if (language == "pl"_s) return "pl"_s;
    if (language == "fr"_s) return "fr"_s;
    return ""_s;
}

} // namespace

} // namespace config::language_switch

// qvl_Script_change_language(code): records the language in the save data,
// the game manager and the fonts, all together. A code lang has no table
// for becomes "en" (in this call's own copy of it); so does a code that
// names another member of lang, such as "isoname", the list of codes, which
// the text lookups could not read as a table.
kit::Value Script_change_language(kit::Args args)
{
    using namespace config::language_switch;
    Value code = args[0];
    line(1);
    // One game manager lives; without one nothing changes.
    with(QV, [&] {
        line(2);
        if (!is_struct(variable_struct_get(lang, code))) code = "en"_s;
        line(3);
        save_data[selected_lang] = code;
        line(4);
        selected_lang = variable_struct_get(lang, code);
        line(5);
        const FontGroup group = FontGroupOf(code);
        small_font = SmallFontOf(group);
        switch (group) {
        case FontGroup::Japanese:
        case FontGroup::Korean:
            combo_font = "fnt_combo_jp"_s;
            big_font = group == FontGroup::Japanese ? "fnt_shadow_jp"_s : "fnt_shadow_ko"_s;
            break;
        case FontGroup::Chinese:
            combo_font = "fnt_combo_jp"_s;
            big_font = "fnt_small_shadow_ch"_s;
            break;
        case FontGroup::Cyrillic:
            combo_font = "fnt_small_shadow_ru"_s;
            big_font = "fnt_small_shadow_ru"_s;
            break;
        case FontGroup::Latin:
            combo_font = "fnt_combo"_s;
            big_font = "fnt_shadow"_s;
            break;
        }
        line(6);
        dozadovi_font_set_default(big_font);
    });
    return Value();
}

// qvl_Script_get_localized_small_font(code): the small font change_language
// would choose for the code; no side effects.
kit::Value Script_get_localized_small_font(kit::Args args)
{
    using namespace config::language_switch;
    line(1);
    return SmallFontOf(FontGroupOf(args[0]));
}

// qvl_Script_get_default_lang(): the language to start in when none has
// been saved; always "en" or a code lang has a table for.
kit::Value Script_get_default_lang(kit::Args)
{
    using namespace config::language_switch;
    line(1);
    Value result = ""_s;
    // Steam's side may fail in any way; the system decides then.
    try_catch(
        [&] {
            line(2);
            if (!steam_initialised()) return;
            line(3);
            const Value code = SteamLanguageCode(steam_current_game_language());
            result = code;
        },
        [](const Value&) {});
    if (result == ""_s) {
        line(4);
        const Value region = os_get_region();
        line(5);
        result = SystemLanguageCode(os_get_language(), region);
    }
    line(6);
    if (result == ""_s || (result != "en"_s && variable_struct_get(lang, result).IsUndefined())) result = "en"_s;
    return result;
}

} // namespace game
