// The consent question's texts (functions of scr_stats): the text parts of
// one form at one scale in one language, the text elements made in their
// style, and the page's language selector. The privacy policy's address is
// a run setting (LANTERNHOP_STATS_PRIVACY), empty by default.

#include "game/services/stats/ConsentNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace stats_consent::parts {

// The host and path of the publisher's privacy page, without a scheme.
Value PrivacyAddress()
{
    return environment_get_variable("LANTERNHOP_STATS_PRIVACY"_s);
}

} // namespace stats_consent::parts

// stats_txt(p, s, wave, w): a text element in the parts' font, centred, at
// their line height and scale; waving and wrapped on request.
kit::Value Script_stats_txt(kit::Args args)
{
    using namespace stats_consent;
    const Value parts = args[0], s = args[1];
    line(1);
    const Value wave = args.opt(2, false), w = args.opt(3, -1);
    line(2);
    const Value e = dozadovi(parts[f] + (wave.Truth() ? Value("[wave]"_s) : Value(""_s)) + s, undefined);
    line(3);
    e[line_height](parts[lh], parts[lh]);
    e[scale](parts[sc]);
    line(4);
    if (w > Value(0)) e[wrap](w);
    line(5);
    return e;
}

// stats_parts(menu, sc, code, ww): the texts of one form and the sizes its
// layout needs.
kit::Value Script_stats_parts(kit::Args args)
{
    using namespace stats_consent;
    const Value for_menu = args[0], s = args[1], code = args[2], width = args[3];
    line(1);
    const Value font = get_localized_small_font(code);
    line(2);
    Value tab = variable_struct_get(lang, code);
    // A code without a table reads English, as the language switch takes it.
    if (!is_struct(tab).Truth()) tab = Value(lang)[en];
    const Value texts = tab[ui];
    line(3);
    const Value height = crash_lh(font) * s;
    line(4);
    // The privacy line is smaller than the rest from scale 2 on.
    const Value s2 = max_of(1, round_of(s * Value(0.6)));
    line(5);
    const Value lh2 = crash_lh(font) * s2;
    line(6);
    const Value parts =
        Struct({{fn, font}, {sc, s}, {lh, height}, {ww, width}, {f, string_of("[{0}][fa_center]"_s, font)}});
    line(7);
    const Value privacy = dozadovi(parts[f] + texts[stats_privacy] + ": "_s + parts::PrivacyAddress(), undefined);
    privacy[line_height](lh2, lh2);
    privacy[scale](s2);
    privacy[wrap](width);
    parts[u] = privacy;
    line(8);
    parts[yes] = texts[stats_yes];
    parts[no] = texts[stats_no];
    line(9);
    parts[rh] = stats_txt(parts, parts[yes])[get_height]();
    line(10);
    if (for_menu.Truth()) {
        parts[bind] = tab[settings][keybinds][enter_menu];
        parts[tw] = width - Value(24) * s;
        parts[t] = string_replace_all(texts[stats_prompt], "|"_s, " "_s);
        parts[acc] = tab[settings][keybinds][accept];
        parts[back] = tab[settings][back_text];
        const Value te = stats_txt(parts, parts[t], false, parts[tw]);
        const Value be = stats_txt(parts, parts[bind]);
        parts[cw] = max_of(be[get_width]() + Value(24) * s, te[get_width]() + Value(24) * s, privacy[get_width](),
                           Value(200) * s);
        // The key-binding row, a gap, the share row (at least as high as
        // its check box), a gap, the privacy line and the prompts' room.
        parts[ch] = Value(parts[rh]) + Value(16) * s + max_of(te[get_height](), Value(16) * s) + Value(6) * s +
                    privacy[get_height]() + Value(12) * s + Value(16) * s;
        line(12);
        return parts;
    }
    line(11);
    parts[t] = string_replace_all(texts[stats_prompt] + "\n"_s + texts[stats_prompt2], "|"_s, "\n"_s);
    parts[lab] = tab[language_label];
    parts[ln] = tab[language_name];
    const Value te = stats_txt(parts, parts[t], false, width);
    parts[aw] = max_of(stats_txt(parts, parts[ln])[get_width]() / Value(2),
                       stats_txt(parts, parts[lab])[get_width]() / Value(2), Value(30) * s) +
                Value(16) * s;
    // The main text, the privacy line, the selector with its arrows and the
    // two answers side by side.
    const Value answer_w = max_of(stats_txt(parts, parts[yes])[get_width](), stats_txt(parts, parts[no])[get_width]());
    parts[cw] = max_of(te[get_width](), privacy[get_width](), Value(2) * Value(parts[aw]) + Value(24) * s,
                       Value(2) * answer_w + Value(64) * s);
    // The language band's two rows, a gap, the main text, a gap, the answers.
    const Value te_height = te[get_height]();
    parts[ch] = Value(2) * Value(parts[rh]) + Value(12) * s + te_height + Value(10) * s + Value(parts[rh]);
    parts[th] = te_height;
    line(12);
    return parts;
}

// stats_lang(d): the previous (-1) or next (1) of the game's languages, for
// the whole game, with a short sound. Saving is left to the page's answer.
kit::Value Script_stats_lang(kit::Args args)
{
    using namespace stats_consent;
    const Value d = args[0];
    line(1);
    const Value codes = Value(lang)[isoname];
    const Value n = array_length(codes);
    line(2);
    const Value i = (array_get_index(codes, Value(save_data)[selected_lang]) + d + n) % n;
    line(3);
    change_language(codes[i]);
    line(4);
    PlatterPlay("punch"_s, false, 0.6);
    return Value();
}

} // namespace game
