// Step 3: Devanagari reordering and Krutidev conversion. The parser left
// each Devanagari character as a bare row; Krutidev fonts store the text in
// visual order, each letter shape, half form, matra and conjunct on a Latin
// code. Five passes turn the rows of the whole text into Krutidev rows:
// quotes and nukta letters, the vowel sign I moved before its consonant,
// the reph moved behind its cluster, the substitution of one to four codes
// by their Krutidev codes (longest first), and the glyph look-up.
//
// The passes work on a list of rows (each the parser's row it stands for,
// its code and its control position), each pass building the next list in
// order; the rows are then written once into a second grid and copied back
// in one block. Moving every later row of the glyph grid at each insertion
// or removal would make a long text cost the square of its length.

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

// Krutidev's sign I and reph, as final codes.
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

// One row of the text as the passes see it: the parser's row whose other
// cells it keeps, its code and its control position.
struct Row {
    int64_t from;
    int64_t code;
    int64_t control;
};
using Rows = std::vector<Row>;

struct Step {
    GridCells glyphs, words, positions, controls, second;
    // The two tables are walked by every cluster of the text, which repeats
    // few of them: each code or key is looked up once.
    MapLookups lookup, matras;
    int64_t rows = 0; // _dev_row_count: the rows before the end row
    Rows list;        // the rows, then the end row and the look-ahead rows
};

// Pass 1: straight quotes become Krutidev's curly quotes (opening and
// closing in turn), and nukta letters split into consonant and nukta.
void QuotesAndNuktas(Step& st)
{
    bool single_quote_open = false, double_quote_open = false;
    Rows out;
    out.reserve(st.list.size() + st.list.size() / 4);
    for (int64_t r = 0; r < st.rows; ++r) {
        Row row = st.list[r];
        if (row.code == '\'') {
            single_quote_open = !single_quote_open;
            row.code = (single_quote_open ? 94 : 42) + KRUTIDEV_CODE_OFFSET;
        } else if (row.code == '"') {
            double_quote_open = !double_quote_open;
            row.code = (double_quote_open ? 223 : 222) + KRUTIDEV_CODE_OFFSET;
        } else if (const int64_t base = NuktaBase(row.code)) {
            row.code = base;
            out.push_back(row);
            // The inserted row holds what followed, with the nukta's code
            // and the control position of its consonant.
            out.push_back({st.list[r + 1].from, NUKTA, row.control});
            continue;
        }
        out.push_back(row);
    }
    const int64_t rows = static_cast<int64_t>(out.size());
    out.insert(out.end(), st.list.begin() + st.rows, st.list.end());
    st.list = std::move(out);
    st.rows = rows;
}

// Pass 2: the vowel sign I, written after its consonant (and the half forms
// before it) but drawn before them, moves in front. A move spans one
// cluster, so it is done in place.
void SignI(Step& st)
{
    Rows& g = st.list;
    for (int64_t i = 1; i < st.rows; ++i) {
        if (g[i].code != SIGN_I) continue;
        int64_t j = i - 1;
        while (j >= 0) {
            if (g[j].code == VIRAMA) {
                j -= 2;
            } else if (g[j].code == NUKTA) {
                j -= 1;
            } else {
                break;
            }
        }
        // A virama at the very start has no consonant before it: the sign
        // goes to the first row.
        j = std::max<int64_t>(j, 0);
        const Row kept = g[j];
        for (int64_t k = i; k > j; --k) g[k] = g[k - 1];
        g[j] = {kept.from, KD_SIGN_I, g[j + 1].control};
    }
}

// Pass 3: a reph (RA and virama before a cluster) moves behind the
// cluster's consonant and the matras that follow it.
void Reph(Step& st)
{
    const Rows& g = st.list;
    Rows out;
    out.reserve(g.size());
    int64_t r = 0;
    while (r < st.rows) {
        // RA and virama at the end of the text have no cluster to go behind
        // (the row after them is the end row): they stay as they are.
        if (g[r].code == RA && g[r + 1].code == VIRAMA && r + 2 < st.rows) {
            int64_t e = r + 2;
            while (st.matras.find(static_cast<double>(g[e + 1].code)).Truth()) ++e;
            out.insert(out.end(), g.begin() + r + 2, g.begin() + e + 1);
            // The reph row holds what stood there before the move.
            out.push_back({g[e - 1].from, KD_REPH, g[e].control});
            r = e + 1;
        } else {
            out.push_back(g[r]);
            ++r;
        }
    }
    const int64_t rows = static_cast<int64_t>(out.size());
    out.insert(out.end(), g.begin() + st.rows, g.end());
    st.list = std::move(out);
    st.rows = rows;
}

// A row's code as it enters a key: its low 16 bits.
uint64_t KeyCode(int64_t code)
{
    return static_cast<uint64_t>(code) & 0xFFFF;
}

// Whether a code enters a key as a Devanagari code.
bool IsDevanagari(int64_t code)
{
    const uint64_t c = KeyCode(code);
    return c >= 0x0900 && c <= 0x097F;
}

// Pass 4: substrings of one to four codes become their Krutidev codes,
// longest first; a replacement may be shorter or up to two codes longer.
void Substitute(Step& st)
{
    const Rows& g = st.list;
    Rows out;
    out.reserve(g.size() + g.size() / 2);
    int64_t s = 0;
    while (s < st.rows) {
        // Every sequence of two or more codes in the table is Devanagari:
        // only as many codes as start the window in that block are tried.
        // This also keeps a page break (code 0) out of every key: a 0 adds
        // nothing to a packed key, which would then match the shorter
        // sequence before it and swallow the break.
        int longest = 1;
        while (longest < 4 && IsDevanagari(g[s].code) && IsDevanagari(g[s + longest].code)) ++longest;
        uint64_t key = 0;
        for (int k = 0; k < longest; ++k) key |= KeyCode(g[s + k].code) << (16 * k);
        int m = 0;
        const Value* found = nullptr;
        for (int k = longest; k >= 1; --k) {
            const uint64_t mask = k == 4 ? ~uint64_t{0} : (uint64_t{1} << (16 * k)) - 1;
            found = &st.lookup.find(integer(static_cast<int64_t>(key & mask)));
            if (!is_undefined(*found)) {
                m = k;
                break;
            }
        }
        if (m == 0) {
            out.push_back(g[s]);
            ++s;
            continue;
        }
        const Value& replacement = *found;
        const int32_t L = replacement.ArrayLength();
        if (L - m > 2) {
            __dozadovi_error("Devanagari substring insertion length > 2. Please report this error"_s);
            return;
        }
        for (int32_t k = 0; k < L; ++k) {
            const int64_t code = Value(replacement[k]).Int64() + KRUTIDEV_CODE_OFFSET;
            // Rows beyond the matched ones hold what followed them, with the
            // control position of the last matched row.
            out.push_back({g[s + k].from, code, k < m ? g[s + k].control : g[s + m - 1].control});
        }
        s += m;
    }
    const int64_t rows = static_cast<int64_t>(out.size());
    out.insert(out.end(), g.begin() + st.rows, g.end());
    st.list = std::move(out);
    st.rows = rows;
}

// Pass 5: every visible row is filled again from its font's glyph data,
// with the fonts the control rows switch to on the way; then the rows are
// written. A row whose font has neither its glyph nor "?" is removed, as
// the parser writes no row for such a character: it holds no glyph data of
// its own (a bare Devanagari row holds only its code), and drawing it would
// draw whatever the grid held there before. A Krutidev font keeps its "?"
// at a shifted code, so any code it does not convert lands here.
void LookUpAndWrite(Step& st)
{
    // The font's glyph data is viewed once per font change, not once per
    // row it fills: a view finds its grid from the handle when made.
    struct Fill {
        GridCells grid; // the font's glyph data
        int64_t glyph;  // -1: keep the row's own cells
    };
    std::vector<Fill> fills(st.list.size(), Fill{GridCells(), -1});
    std::vector<bool> removed(st.list.size(), false);
    int64_t cursor = 0;
    Value font_name, glyphs_map;
    GridCells glyph_data_grid;
    MapLookups glyphs; // glyphs_map's look-ups
    for (int64_t i = 0; i < st.rows; ++i) {
        const Row& row = st.list[i];
        for (; cursor < row.control; ++cursor) {
            if (int_cell(st.controls, cursor, CONTROL_TYPE) != CONTROL_FONT) continue;
            font_name = cell(st.controls, cursor, CONTROL_DATA);
            const Value font_data = __dozadovi_get_font_data(font_name);
            glyph_data_grid = font_data[__glyph_data_grid];
            glyphs_map = font_data[__glyphs_map];
            glyphs = MapLookups(glyphs_map);
        }
        if (row.code == LOOK_AHEAD) {
            __dozadovi_trace("Warning! Devanagari parser extended beyond the end of the available characters"_s);
            continue;
        }
        if (row.code < 32 || is_undefined(glyphs_map)) continue;
        Value index = glyphs.find(static_cast<double>(row.code));
        if (is_undefined(index)) {
            const auto missing = [&](int64_t c) {
                __dozadovi_trace("Couldn't find glyph data for character code "_s + string(c) + " ("_s + chr(c) +
                                 ") in font \""_s + string(font_name) + "\""_s);
            };
            missing(row.code);
            index = map_find(glyphs_map, 63);
            if (is_undefined(index)) {
                missing(63);
                removed[i] = true;
                continue;
            }
        }
        const int64_t g = index.Int64();
        if (int_cell(glyph_data_grid, g, 2) != 0) fills[i] = {glyph_data_grid, g};
    }

    // The rows into the second grid, runs of consecutive parser rows as one
    // block, then each row's own code, control position and glyph. A row
    // filled from its font takes the first fifteen columns from there, so
    // only the rest of its parser row is copied.
    const int64_t total = static_cast<int64_t>(st.list.size());
    EnsureRows(st.second, total);
    int64_t out = 0, kept_rows = 0;
    std::vector<int64_t> at(st.list.size(), -1);
    const auto filled = [&](int64_t i) { return fills[i].glyph >= 0; };
    for (int64_t i = 0; i < total;) {
        if (removed[i]) {
            ++i;
            continue;
        }
        int64_t j = i + 1;
        while (j < total && !removed[j] && st.list[j].from == st.list[j - 1].from + 1) ++j;
        grid_set_grid_region(st.second, st.glyphs, st.list[i].from, GLYPH_CONTROL_COUNT + 1, st.list[j - 1].from,
                             GLYPH_GRID_COLUMNS - 1, out, GLYPH_CONTROL_COUNT + 1);
        for (int64_t k = i; k < j; ++k) at[k] = out++;
        // The runs of rows the font does not fill within it.
        for (int64_t k = i; k < j;) {
            if (filled(k)) {
                ++k;
                continue;
            }
            int64_t e = k + 1;
            while (e < j && !filled(e)) ++e;
            grid_set_grid_region(st.second, st.glyphs, st.list[k].from, 0, st.list[e - 1].from,
                                 GLYPH_CONTROL_COUNT - 1, at[k], 0);
            k = e;
        }
        i = j;
    }
    for (int64_t i = 0; i < total; ++i) {
        if (at[i] < 0) continue;
        if (i < st.rows) ++kept_rows;
        const Row& row = st.list[i];
        set_cell(st.second, at[i], GLYPH_CONTROL_COUNT, row.control);
        if (filled(i)) {
            grid_set_grid_region(st.second, fills[i].grid, fills[i].glyph, 1, fills[i].glyph, 15, at[i], 0);
        } else {
            set_cell(st.second, at[i], GLYPH_UNICODE, row.code);
        }
    }
    EnsureRows(st.glyphs, out);
    EnsureRows(st.words, out);
    EnsureRows(st.positions, out);
    grid_set_grid_region(st.glyphs, st.second, 0, 0, out - 1, GLYPH_GRID_COLUMNS - 1, 0, 0);
    st.rows = kept_rows;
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
    st.lookup = MapLookups(s[scripts::_krutidev_lookup_map]);
    st.matras = MapLookups(s[scripts::_krutidev_matra_lookup_map]);
    st.rows = Value(state[__glyph_count]).Int64() - 1;
    // The parser's rows, then its end row and three more, all marked as
    // look-ahead rows.
    EnsureRows(st.glyphs, st.rows + kLookAheadRows);
    st.list.reserve(static_cast<size_t>(st.rows + kLookAheadRows));
    for (int64_t r = 0; r < st.rows + kLookAheadRows; ++r) {
        const bool text = r < st.rows;
        st.list.push_back({r, text ? int_cell(st.glyphs, r, GLYPH_UNICODE) : LOOK_AHEAD,
                           text || r == st.rows ? int_cell(st.glyphs, r, GLYPH_CONTROL_COUNT) : 0});
    }

    line(3);
    QuotesAndNuktas(st);
    line(4);
    SignI(st);
    line(5);
    Reph(st);
    line(6);
    Substitute(st);
    line(7);
    LookUpAndWrite(st);

    line(8);
    const int64_t end = st.rows;
    set_cell(st.glyphs, end, GLYPH_UNICODE, 0);
    set_cell(st.glyphs, end, GLYPH_BIDI, BIDI_BREAK);
    for (int c = GLYPH_X; c <= GLYPH_SEPARATION; ++c) set_cell(st.glyphs, end, c, 0);
    set_cell(st.glyphs, end, GLYPH_CONTROL_COUNT, end > 0 ? int_cell(st.glyphs, end - 1, GLYPH_CONTROL_COUNT) : 0);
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
