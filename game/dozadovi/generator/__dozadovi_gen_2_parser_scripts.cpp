// The parser's script branch: every visible character passes here before
// its glyph row is written. Arabic letters take their contextual forms (with
// the lam-alef ligatures and the shadda raised over lam), Thai marks take
// the shifted forms of the Private Use Area that keep them clear of tall and
// deep consonants, Devanagari is left as bare rows for the Devanagari step,
// and the model learns which of these scripts, and Hebrew, the text holds.

#include "game/dozadovi/DozadoviScriptNames.h"
#include "game/dozadovi/generator/Parser.h"

namespace game::dz::gen {

namespace parser_scripts {

// A shaping table's entry for code: undefined (no entry) reads as false.
bool Has(const Value& map, int64_t code)
{
    const Value found = map_find(map, static_cast<double>(code));
    return !is_undefined(found) && found.Truth();
}

// The table's form of code, or code itself when the table has none.
int64_t FormOf(const Value& map, int64_t code)
{
    const Value found = map_find(map, static_cast<double>(code));
    return is_undefined(found) ? code : found.Int64();
}

bool IsHaraka(int64_t code)
{
    return code >= 0x064B && code <= 0x0652;
}

bool IsLam(int64_t code)
{
    return code == 0x0644 || (code >= 0xFEDD && code <= 0xFEE0);
}

// The ligature's isolated form that lam followed by this alef becomes (0:
// no alef).
int64_t LamAlef(int64_t alef)
{
    switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
    }
}

// An upper Thai mark's form moved left, clear of an ascender (0: none).
int64_t ThaiUpperLeft(int64_t code)
{
    switch (code) {
    case 0x0E31: return 0xF710;
    case 0x0E34: return 0xF701;
    case 0x0E35: return 0xF702;
    case 0x0E36: return 0xF703;
    case 0x0E37: return 0xF704;
    case 0x0E4D: return 0xF711;
    case 0x0E47: return 0xF712;
    default: return 0;
    }
}

// The UTF-8 lengths of the characters the branch steps over: an Arabic
// alef or haraka, and a Thai character.
constexpr int kArabicBytes = 2;
constexpr int kThaiBytes = 3;

} // namespace parser_scripts

void ScriptStatics(const Value& s, const Value& glyph_data)
{
    s[scripts::_arabic_isolated_map] = glyph_data[__arabic_isolated_map];
    s[scripts::_arabic_initial_map] = glyph_data[__arabic_initial_map];
    s[scripts::_arabic_medial_map] = glyph_data[__arabic_medial_map];
    s[scripts::_arabic_final_map] = glyph_data[__arabic_final_map];
    s[scripts::_arabic_join_prev_map] = glyph_data[__arabic_join_prev_map];
    s[scripts::_arabic_join_next_map] = glyph_data[__arabic_join_next_map];
    s[scripts::_thai_base_map] = glyph_data[__thai_base_map];
    s[scripts::_thai_base_ascender_map] = glyph_data[__thai_base_ascender_map];
    s[scripts::_thai_base_descender_map] = glyph_data[__thai_base_descender_map];
    s[scripts::_thai_top_map] = glyph_data[__thai_top_map];
    s[scripts::_thai_lower_map] = glyph_data[__thai_lower_map];
    s[scripts::_thai_upper_map] = glyph_data[__thai_upper_map];
}

void Parser::TakeScriptTables()
{
    _arabic_isolated_map = s[scripts::_arabic_isolated_map];
    _arabic_initial_map = s[scripts::_arabic_initial_map];
    _arabic_medial_map = s[scripts::_arabic_medial_map];
    _arabic_final_map = s[scripts::_arabic_final_map];
    _arabic_join_prev_map = s[scripts::_arabic_join_prev_map];
    _arabic_join_next_map = s[scripts::_arabic_join_next_map];
    _thai_base_map = s[scripts::_thai_base_map];
    _thai_base_ascender_map = s[scripts::_thai_base_ascender_map];
    _thai_base_descender_map = s[scripts::_thai_base_descender_map];
    _thai_top_map = s[scripts::_thai_top_map];
    _thai_lower_map = s[scripts::_thai_lower_map];
    _thai_upper_map = s[scripts::_thai_upper_map];
}

void Parser::ScriptBranch()
{
    _glyph_code = _char_code;
    const int64_t c = _glyph_code;
    if (c >= 0x0600 && c <= 0x06FF) {
        ArabicCharacter();
        return;
    }
    _last_glyph_joins_next = false;
    if (c >= 0x0900 && c <= 0x097F) {
        // Only the code and the control position: the Devanagari step
        // reorders and converts these rows and fills the rest from the font.
        _model[__has_devanagari] = true;
        ReserveGlyphRow();
        set_cell(_glyph_grid, _glyph_count, GLYPH_UNICODE, c);
        set_cell(_glyph_grid, _glyph_count, GLYPH_CONTROL_COUNT, _control_count);
        Advance(c);
        return;
    }
    if (c >= 0x0E00 && c <= 0x0E7F) {
        _model[__has_thai] = true;
        ThaiCharacter();
    } else if (c >= 0x0590 && c <= 0x05FF) {
        _model[__has_hebrew] = true;
    }
    FontGlyphRow();
}

void Parser::ArabicCharacter()
{
    using namespace parser_scripts;
    _model[__has_arabic] = true;
    const Value buffer = StringBuffer();
    int64_t join_code = _glyph_code;
    int64_t peek_position = tell_buffer(buffer).Int64();
    int64_t next_char_code = __dozadovi_buffer_peek_unicode(buffer, peek_position).Int64();

    // Lam directly followed by an alef is one ligature; the alef is read no
    // more. The look-ahead stays on the alef: a ligature's medial and final
    // forms are one, and so are its initial and isolated forms, so what
    // follows the alef does not change the ligature's form.
    if (_char_code == 0x0644) {
        if (const int64_t ligature = LamAlef(next_char_code)) {
            _glyph_code = ligature;
            join_code = ligature;
            seek_buffer(buffer, buffer_seek_relative, kArabicBytes);
        }
    }

    // The next letter is looked for through any vowel marks.
    while (IsHaraka(next_char_code)) {
        peek_position += kArabicBytes;
        next_char_code = __dozadovi_buffer_peek_unicode(buffer, peek_position).Int64();
    }

    const bool joins_previous = _last_glyph_joins_next;
    const bool next_joins = Has(_arabic_join_prev_map, next_char_code);
    const Value& forms = joins_previous ? (next_joins ? _arabic_medial_map : _arabic_final_map)
                                        : (next_joins ? _arabic_initial_map : _arabic_isolated_map);
    _glyph_code = FormOf(forms, _glyph_code);

    // A vowel mark leaves the joining as it was, so the letters around it
    // still join.
    if (!IsHaraka(_char_code)) _last_glyph_joins_next = Has(_arabic_join_next_map, join_code);

    FontGlyphRow();

    // A shadda over lam sits higher, clear of the lam's own mark space.
    if (_last_glyph_code == 0x0651 && IsLam(_second_last_glyph_code) && _glyph_count > 0) {
        const int64_t r = _glyph_count - 1;
        set_cell(_glyph_grid, r, GLYPH_Y,
                 real_cell(_glyph_grid, r, GLYPH_Y) - 0.17 * real_cell(_glyph_grid, r, GLYPH_FONT_HEIGHT));
    }
}

void Parser::ThaiCharacter()
{
    using namespace parser_scripts;
    const Value buffer = StringBuffer();
    if (Has(_thai_top_map, _glyph_code) && _glyph_count >= 1) {
        // A tone mark: placed by the consonant under it, which may stand
        // below a lower vowel.
        int64_t thai_base_code = _last_glyph_code;
        if (Has(_thai_lower_map, thai_base_code) && _glyph_count >= 2) thai_base_code = _second_last_glyph_code;
        if (!Has(_thai_base_map, thai_base_code)) return;
        const int64_t next_char_code = __dozadovi_buffer_peek_unicode(buffer, tell_buffer(buffer)).Int64();
        const bool thai_am_follows = next_char_code == 0x0E33 || next_char_code == 0x0E4D;
        if (Has(_thai_base_ascender_map, thai_base_code)) {
            if (!thai_am_follows) {
                _glyph_code += 59581;
                return;
            }
            // The tone mark, the NIKHAHIT of the following character and
            // (for SARA AM) its SARA AA as rows of their own, all moved left.
            _glyph_code += 59595;
            FontGlyphRow();
            _glyph_code = 0xF711;
            if (next_char_code == 0x0E33) {
                FontGlyphRow();
                _glyph_code = 0x0E32;
            }
            seek_buffer(buffer, buffer_seek_relative, kThaiBytes);
            return;
        }
        if (!thai_am_follows) _glyph_code += 59586;
        return;
    }
    if (_glyph_count > 0 && Has(_thai_upper_map, _glyph_code) && Has(_thai_base_ascender_map, _last_glyph_code)) {
        if (const int64_t left = ThaiUpperLeft(_glyph_code)) _glyph_code = left;
        return;
    }
    if (_glyph_count > 0 && Has(_thai_lower_map, _glyph_code) && Has(_thai_base_descender_map, _last_glyph_code)) {
        _glyph_code += 59616;
        return;
    }
    const int64_t next_char_code = __dozadovi_buffer_peek_unicode(buffer, tell_buffer(buffer)).Int64();
    if (Has(_thai_lower_map, next_char_code)) {
        // The consonant without its descender, which the vowel takes.
        if (_glyph_code == 0x0E0D) {
            _glyph_code = 0xF70F;
        } else if (_glyph_code == 0x0E10) {
            _glyph_code = 0xF700;
        }
    }
}

} // namespace game::dz::gen
