// Step 3: Devanagari reordering and Krutidev conversion. The parser left
// each Devanagari character as a bare row; Krutidev fonts store the text in
// visual order, each letter shape, half form, matra and conjunct on a Latin
// code. Five passes turn the rows of the whole text into Krutidev rows:
// quotes and nukta letters, the vowel sign I moved before its consonant,
// the reph moved behind its cluster, the substitution of one to four codes
// by their Krutidev codes (longest first), and the glyph look-up.
//
// The passes that change the number of rows (1, 3 and 4) read the glyph
// grid and write their rows in order into a second grid, which is then
// copied back in one block: moving every later row at each insertion or
// removal would make a long text cost the square of its length.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/dozadovi/DozadoviScriptNames.h"
#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen {

namespace devanagari {

using scripts::KRUTIDEV_CODE_OFFSET;

constexpr int64_t NA = 0x0928;
constexpr int64_t NNNA = 0x0929;
constexpr int64_t RA = 0x0930;
constexpr int64_t RRA = 0x0931;
constexpr int64_t NUKTA = 0x093C;
constexpr int64_t SIGN_I = 0x093F;
constexpr int64_t VIRAMA = 0x094D;

// What marks the rows past the text: no key that reaches them matches.
constexpr int64_t LOOK_AHEAD = 65535;
constexpr int kLookAheadRows = 4; // the end row and three more

// Krutidev's sign I, reph and quotes, as final codes.
constexpr int64_t KD_SIGN_I = 102 + KRUTIDEV_CODE_OFFSET;
constexpr int64_t KD_REPH = 90 + KRUTIDEV_CODE_OFFSET;

// The consonant a nukta letter splits into (0: none).
int64_t NuktaBase(int64_t code)
{
    switch (code) {
    case NNNA: return NA;
    case RRA: return RA;
    case 0x0958: return 0x0915;
    case 0x0959: return 0x0916;
    case 0x095A: return 0x0917;
    case 0x095B: return 0x091C;
    case 0x095C: return 0x0921;
    case 0x095D: return 0x0922;
    case 0x095E: return 0x092B;
    case 0x095F: return 0x092F;
    default: return 0;
    }
}

struct Step {
    Value glyphs, words, positions, controls, second, lookup, matras;
    int64_t rows = 0;            // _dev_row_count: the rows before the end row
    int64_t glyph_capacity = 0;  // rows the glyph grid holds
    int64_t second_capacity = 0; // rows the second grid holds

    int64_t Code(const Value& grid, int64_t r) const { return int_cell(grid, r, GLYPH_UNICODE); }
    int64_t Code(int64_t r) const { return Code(glyphs, r); }
    int64_t ControlCount(int64_t r) const { return int_cell(glyphs, r, GLYPH_CONTROL_COUNT); }

    void ReserveSecond(int64_t needed)
    {
        if (needed <= second_capacity) return;
        second_capacity = std::max(needed, 2 * second_capacity);
        EnsureRows(second, second_capacity);
    }

    // The glyph grid and the grids that grow with it have room for the
    // text's rows, the end row and the look-ahead rows.
    void ReserveGlyphs(int64_t needed)
    {
        if (needed <= glyph_capacity) return;
        glyph_capacity = std::max(needed, 2 * glyph_capacity);
        EnsureRows(glyphs, glyph_capacity);
        EnsureRows(words, glyph_capacity);
        EnsureRows(positions, glyph_capacity);
    }
};

// A pass's rows, written in order into the second grid: runs of rows taken
// as they are go across as one block.
class PassWriter {
public:
    explicit PassWriter(Step& step) : step_(step) {}

    // Source row r as it is.
    void Take(int64_t r)
    {
        if (run_length_ > 0 && run_from_ + run_length_ == r) {
            ++run_length_;
            return;
        }
        Flush();
        run_from_ = r;
        run_length_ = 1;
    }
    // A copy of source row r with another code, and the control count of
    // source row control_from (-1: its own).
    void TakeAs(int64_t r, int64_t code, int64_t control_from = -1)
    {
        Take(r);
        Flush();
        const int64_t at = out_ - 1;
        set_cell(step_.second, at, GLYPH_UNICODE, code);
        if (control_from >= 0) set_cell(step_.second, at, GLYPH_CONTROL_COUNT, step_.ControlCount(control_from));
    }
    // The rows past the text, then everything back into the glyph grid.
    // Returns the number of rows written.
    int64_t Finish(int64_t text_rows_in)
    {
        for (int k = 0; k < kLookAheadRows; ++k) Take(text_rows_in + k);
        Flush();
        step_.ReserveGlyphs(out_);
        grid_set_grid_region(step_.glyphs, step_.second, 0, 0, out_ - 1, GLYPH_GRID_COLUMNS - 1, 0, 0);
        return out_;
    }

private:
    void Flush()
    {
        if (run_length_ == 0) return;
        step_.ReserveSecond(out_ + run_length_);
        grid_set_grid_region(step_.second, step_.glyphs, run_from_, 0, run_from_ + run_length_ - 1,
                             GLYPH_GRID_COLUMNS - 1, out_, 0);
        out_ += run_length_;
        run_length_ = 0;
    }

    Step& step_;
    int64_t out_ = 0;
    int64_t run_from_ = 0, run_length_ = 0;
};

// Pass 1: straight quotes become Krutidev's curly quotes (opening and
// closing in turn), and nukta letters split into consonant and nukta.
void QuotesAndNuktas(Step& st)
{
    bool single_quote_open = false, double_quote_open = false;
    int64_t added = 0;
    PassWriter w(st);
    for (int64_t r = 0; r < st.rows; ++r) {
        const int64_t code = st.Code(r);
        if (code == '\'') {
            single_quote_open = !single_quote_open;
            w.TakeAs(r, (single_quote_open ? 94 : 42) + KRUTIDEV_CODE_OFFSET);
        } else if (code == '"') {
            double_quote_open = !double_quote_open;
            w.TakeAs(r, (double_quote_open ? 223 : 222) + KRUTIDEV_CODE_OFFSET);
        } else if (const int64_t base = NuktaBase(code)) {
            w.TakeAs(r, base);
            // The inserted row holds what followed, with the nukta's code
            // and the control position of its consonant.
            w.TakeAs(r + 1, NUKTA, r);
            ++added;
        } else {
            w.Take(r);
        }
    }
    w.Finish(st.rows);
    st.rows += added;
}

// Pass 2: the vowel sign I, written after its consonant (and the half forms
// before it) but drawn before them, moves in front. A move spans one
// cluster, so it is done in place.
void SignI(Step& st)
{
    for (int64_t i = 1; i < st.rows; ++i) {
        if (st.Code(i) != SIGN_I) continue;
        int64_t j = i - 1;
        while (j >= 0) {
            const int64_t code = st.Code(j);
            if (code == VIRAMA) {
                j -= 2;
            } else if (code == NUKTA) {
                j -= 1;
            } else {
                break;
            }
        }
        // A virama at the very start has no consonant before it: the sign
        // goes to the first row.
        j = std::max<int64_t>(j, 0);
        grid_set_grid_region(st.glyphs, st.glyphs, j, 0, i - 1, GLYPH_GRID_COLUMNS - 1, j + 1, 0);
        set_cell(st.glyphs, j, GLYPH_UNICODE, KD_SIGN_I);
        set_cell(st.glyphs, j, GLYPH_CONTROL_COUNT, st.ControlCount(j + 1));
    }
}

// Pass 3: a reph (RA and virama before a cluster) moves behind the
// cluster's consonant and the matras that follow it.
void Reph(Step& st)
{
    int64_t removed = 0;
    PassWriter w(st);
    int64_t r = 0;
    while (r < st.rows) {
        // RA and virama at the end of the text have no cluster to go behind
        // (the row after them is the end row): they stay as they are.
        if (st.Code(r) == RA && st.Code(r + 1) == VIRAMA && r + 2 < st.rows) {
            int64_t e = r + 2;
            while (map_find(st.matras, static_cast<double>(st.Code(e + 1))).Truth()) ++e;
            for (int64_t k = r + 2; k <= e; ++k) w.Take(k);
            // The reph row holds what stood there before the move.
            w.TakeAs(e - 1, KD_REPH, e);
            ++removed;
            r = e + 1;
        } else {
            w.Take(r);
            ++r;
        }
    }
    w.Finish(st.rows);
    st.rows -= removed;
}

// A row's code as it enters a key: its low 16 bits. A page break (code 0)
// enters as the look-ahead mark: as a 0 it would add nothing to the key,
// which would then match the shorter sequence before it and swallow the
// break.
uint64_t KeyCode(int64_t code)
{
    return code == 0 ? LOOK_AHEAD : static_cast<uint64_t>(code) & 0xFFFF;
}

// Pass 4: substrings of one to four codes become their Krutidev codes,
// longest first; a replacement may be shorter or up to two codes longer.
void Substitute(Step& st)
{
    int64_t grown = 0;
    PassWriter w(st);
    int64_t s = 0;
    while (s < st.rows) {
        uint64_t keys[4];
        uint64_t key = 0;
        for (int k = 0; k < 4; ++k) {
            key |= KeyCode(st.Code(s + k)) << (16 * k);
            keys[k] = key;
        }
        int m = 0;
        Value replacement;
        for (int k = 3; k >= 0; --k) {
            replacement = map_find(st.lookup, integer(static_cast<int64_t>(keys[k])));
            if (!is_undefined(replacement)) {
                m = k + 1;
                break;
            }
        }
        if (m == 0) {
            w.Take(s);
            ++s;
            continue;
        }
        const int32_t L = replacement.ArrayLength();
        if (L - m > 2) {
            __dozadovi_error("Devanagari substring insertion length > 2. Please report this error"_s);
            return;
        }
        for (int32_t k = 0; k < std::min<int32_t>(m, L); ++k) {
            w.TakeAs(s + k, Value(replacement[k]).Int64() + KRUTIDEV_CODE_OFFSET);
        }
        for (int32_t k = m; k < L; ++k) {
            w.TakeAs(s + k, Value(replacement[k]).Int64() + KRUTIDEV_CODE_OFFSET, s + m - 1);
        }
        grown += L - m;
        s += m;
    }
    w.Finish(st.rows);
    st.rows += grown;
}

// Pass 5: every visible row is filled again from its font's glyph data,
// with the fonts the control rows switch to on the way. A row whose font
// has neither its glyph nor "?" is removed, as the parser writes no row for
// such a character: it holds no glyph data of its own (a bare Devanagari
// row holds only its code), and drawing it would draw whatever the grid
// held there before. A Krutidev font keeps its "?" at a shifted code, so
// any code it does not convert lands here.
void LookUpGlyphs(Step& st)
{
    int64_t cursor = 0;
    Value font_name, glyph_data_grid, glyphs_map;
    std::vector<int64_t> removed;
    for (int64_t i = 0; i < st.rows; ++i) {
        const int64_t applies = st.ControlCount(i);
        for (; cursor < applies; ++cursor) {
            if (int_cell(st.controls, cursor, CONTROL_TYPE) != CONTROL_FONT) continue;
            font_name = cell(st.controls, cursor, CONTROL_DATA);
            const Value font_data = __dozadovi_get_font_data(font_name);
            glyph_data_grid = font_data[__glyph_data_grid];
            glyphs_map = font_data[__glyphs_map];
        }
        const int64_t code = st.Code(i);
        if (code == LOOK_AHEAD) {
            __dozadovi_trace("Warning! Devanagari parser extended beyond the end of the available characters"_s);
            continue;
        }
        if (code < 32 || is_undefined(glyphs_map)) continue;
        Value index = map_find(glyphs_map, static_cast<double>(code));
        if (is_undefined(index)) {
            const auto missing = [&](int64_t c) {
                __dozadovi_trace("Couldn't find glyph data for character code "_s + string(c) + " ("_s + chr(c) +
                                 ") in font \""_s + string(font_name) + "\""_s);
            };
            missing(code);
            index = map_find(glyphs_map, 63);
            if (is_undefined(index)) {
                missing(63);
                removed.push_back(i);
                continue;
            }
        }
        const int64_t g = index.Int64();
        if (int_cell(glyph_data_grid, g, 2) != 0) grid_set_grid_region(st.glyphs, glyph_data_grid, g, 1, g, 15, i, 0);
    }
    if (removed.empty()) return;
    // The rows between the removed ones close up, a block at a time.
    removed.push_back(st.rows);
    int64_t to = removed[0];
    for (size_t k = 0; k + 1 < removed.size(); ++k) {
        const int64_t from = removed[k] + 1, until = removed[k + 1];
        if (from < until) {
            grid_set_grid_region(st.glyphs, st.glyphs, from, 0, until - 1, GLYPH_GRID_COLUMNS - 1, to, 0);
            to += until - from;
        }
    }
    st.rows = to;
}

void Run()
{
    const Value s = statics([](const Value& s) {
        const Value system = __dozadovi_system();
        s[scripts::_krutidev_lookup_map] = system[__krutidev_lookup_map];
        s[scripts::_krutidev_matra_lookup_map] = system[__krutidev_matra_lookup_map];
        s[_generator_state] = system[__generator_state];
    });
    line(1);
    if (!Value(self[__has_devanagari]).Truth()) return;

    line(2);
    const Value state = s[_generator_state];
    Step st;
    st.glyphs = state[__glyph_grid];
    st.words = state[__word_grid];
    st.positions = state[__vbuff_pos_grid];
    st.controls = state[__control_grid];
    st.second = state[__temp2_grid];
    st.lookup = s[scripts::_krutidev_lookup_map];
    st.matras = s[scripts::_krutidev_matra_lookup_map];
    st.glyph_capacity = ds_grid_width(st.glyphs).Int64();
    st.second_capacity = ds_grid_width(st.second).Int64();
    st.rows = Value(state[__glyph_count]).Int64() - 1;
    st.ReserveGlyphs(st.rows + kLookAheadRows);
    for (int k = 0; k < kLookAheadRows; ++k) set_cell(st.glyphs, st.rows + k, GLYPH_UNICODE, LOOK_AHEAD);

    line(3);
    QuotesAndNuktas(st);
    line(4);
    SignI(st);
    line(5);
    Reph(st);
    line(6);
    Substitute(st);
    line(7);
    LookUpGlyphs(st);

    line(8);
    const int64_t end = st.rows;
    set_cell(st.glyphs, end, GLYPH_UNICODE, 0);
    set_cell(st.glyphs, end, GLYPH_BIDI, BIDI_BREAK);
    for (int c = GLYPH_X; c <= GLYPH_SEPARATION; ++c) set_cell(st.glyphs, end, c, 0);
    set_cell(st.glyphs, end, GLYPH_CONTROL_COUNT, end > 0 ? st.ControlCount(end - 1) : 0);
    state[__glyph_count] = end + 1;
}

} // namespace devanagari

} // namespace game::dz::gen

namespace game {

// __dozadovi_gen_3_devanagari()
kit::Value Script___dozadovi_gen_3_devanagari(kit::Args)
{
    dz::gen::devanagari::Run();
    return kit::undefined;
}

// __dozadovi_debug_krutidev(grid): the text of a glyph grid in Krutidev
// codes, up to its first row of code 0 or less.
kit::Value Script___dozadovi_debug_krutidev(kit::Args args)
{
    using namespace dz::gen;
    const kit::Value grid = args[0];
    kit::line(1);
    kit::Value text = ""_s;
    const int64_t rows = dz::ds_grid_width(grid).Int64();
    for (int64_t r = 0; r < rows; ++r) {
        int64_t code = int_cell(grid, r, GLYPH_UNICODE);
        if (code >= dz::scripts::KRUTIDEV_CODE_OFFSET) code -= dz::scripts::KRUTIDEV_CODE_OFFSET;
        if (code <= 0) break;
        text = text + dz::chr(code);
    }
    return text;
}

} // namespace game
