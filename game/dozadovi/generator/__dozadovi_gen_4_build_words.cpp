// Step 4: the glyph rows are cut into words, the units lines are made of.
// Each glyph is placed within its word (from the left edge, or from the right
// edge in a right-to-left word) and given its reveal index; a Devanagari or
// Arabic word reveals as a whole.

#include <cmath>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::build_words {

// The glyph grid's fields the walk reads and writes for every glyph (class,
// x, separation, reveal index), found where the grid holds the rows of all
// the text's glyphs (empty otherwise), and found again whenever the grid's
// cells have moved since.
struct GlyphFields {
    GridCells::FieldCells bidi, x, separation, reveal;

    LH_KIT_INLINE void Follow(const GridCells& glyphs, int64_t glyph_count)
    {
        if (!reveal.current()) [[unlikely]] Find(glyphs, glyph_count);
    }
    [[gnu::noinline]] void Find(const GridCells& glyphs, int64_t glyph_count)
    {
        const int64_t last = glyph_count - 1;
        bidi = glyphs.field(GLYPH_BIDI, 0, last);
        x = glyphs.field(GLYPH_X, 0, last);
        separation = glyphs.field(GLYPH_SEPARATION, 0, last);
        reveal = glyphs.field(GLYPH_ANIMATION_INDEX, 0, last);
    }
    bool Placing() const { return x && separation && reveal; }
};

struct Words {
    GridCells glyphs, words;
    int64_t word_count = 0, word_class = 0, word_start = 0;
    double word_run = 0;

    void Begin(int64_t g, int64_t c)
    {
        const GridRow word(words, word_count, WORD_HEIGHT);
        set_cell(word, WORD_GLYPH_START, g);
        set_cell(word, WORD_BIDI_RAW, c);
        set_cell(word, WORD_BIDI, (c == BIDI_BREAK || c == BIDI_CJK) ? BIDI_LTR : c);
    }

    void Finish(int64_t e)
    {
        const double width = std::fabs(word_run);
        if (word_class == BIDI_RTL_ARABIC) {
            grid_add_region(glyphs, word_start, GLYPH_X, e, GLYPH_X, width);
            grid_set_region(glyphs, word_start, GLYPH_ANIMATION_INDEX, e, GLYPH_ANIMATION_INDEX, word_start);
        } else if (word_class == BIDI_LTR_DEVANAGARI) {
            grid_set_region(glyphs, word_start, GLYPH_ANIMATION_INDEX, e, GLYPH_ANIMATION_INDEX, word_start);
        } else if (word_class == BIDI_RTL) {
            grid_add_region(glyphs, word_start, GLYPH_X, e, GLYPH_X, width);
        }
        // The word's row is found after the glyph stores, any of which may
        // have gone to the built-in.
        const GridRow word(words, word_count, WORD_HEIGHT);
        if (word_class == BIDI_RTL_ARABIC) set_cell(word, WORD_BIDI, BIDI_RTL);
        set_cell(word, WORD_GLYPH_END, e);
        set_cell(word, WORD_WIDTH, width);
        set_cell(word, WORD_HEIGHT, grid_get_max(glyphs, word_start, GLYPH_FONT_HEIGHT, e, GLYPH_FONT_HEIGHT));
    }

    void Split(int64_t i, int64_t c)
    {
        Finish(i - 1);
        ++word_count;
        word_run = 0;
        word_start = i;
        word_class = c;
        Begin(i, c);
    }

    // Place(i) in the fields, for a glyph whose x and reveal cells hold no
    // reference (false, having done nothing, otherwise).
    LH_KIT_INLINE bool PlaceInFields(const GlyphFields& at, int64_t i)
    {
        if (at.x.holds_reference(i) || at.reveal.holds_reference(i)) return false;
        const double separation = at.separation.real(i);
        if (word_class < BIDI_RTL) {
            at.x.set_plain(i, at.x.real(i) + word_run);
            word_run += separation;
            at.reveal.set_plain(i, static_cast<double>(i));
        } else {
            word_run -= separation;
            at.x.set_plain(i, at.x.real(i) + word_run);
            if (word_class == BIDI_RTL) at.reveal.set_plain(i, static_cast<double>(i));
        }
        return true;
    }

    void Place(int64_t i)
    {
        const GridRow g(glyphs, i, GLYPH_ANIMATION_INDEX);
        const double separation = real_cell(g, GLYPH_SEPARATION);
        if (word_class < BIDI_RTL) {
            set_cell(g, GLYPH_X, real_cell(g, GLYPH_X) + word_run);
            word_run += separation;
            set_cell(g, GLYPH_ANIMATION_INDEX, i);
        } else {
            word_run -= separation;
            set_cell(g, GLYPH_X, real_cell(g, GLYPH_X) + word_run);
            if (word_class == BIDI_RTL) set_cell(g, GLYPH_ANIMATION_INDEX, i);
        }
    }

    // A neutral word that a right-to-left glyph joins is laid out again
    // from its right edge.
    void Relayout(int64_t i)
    {
        word_run = 0;
        for (int64_t j = word_start; j < i; ++j) {
            set_cell(glyphs, j, GLYPH_X, real_cell(glyphs, j, GLYPH_X) + word_run);
            word_run -= real_cell(glyphs, j, GLYPH_SEPARATION);
            set_cell(glyphs, j, GLYPH_X, real_cell(glyphs, j, GLYPH_X) + word_run);
        }
    }
};

void Run()
{
    line(1);
    const Value state = GeneratorState();
    Words w;
    w.glyphs = state[__glyph_grid];
    w.words = state[__word_grid];
    const int64_t glyph_count = Value(state[__glyph_count]).Int64();
    const bool per_char = Value(Value(state[__element])[__wrap_per_char]).Truth();

    line(2);
    w.word_class = int_cell(w.glyphs, 0, GLYPH_BIDI);
    w.Begin(0, w.word_class);
    w.Place(0);

    line(3);
    GlyphFields at;
    for (int64_t i = 1; i < glyph_count; ++i) {
        at.Follow(w.glyphs, glyph_count);
        const double c = at.bidi ? at.bidi.real(i) : real_cell(w.glyphs, i, GLYPH_BIDI);
        const int64_t ci = static_cast<int64_t>(c);
        const bool known = c == static_cast<double>(ci) && ci >= 0 && ci <= 7;
        if (known) {
            if (ci == BIDI_SPACE || ci == BIDI_BREAK) {
                w.Split(i, ci);
            } else if (ci == BIDI_NEUTRAL) {
                if (w.word_class == BIDI_SPACE || w.word_class == BIDI_BREAK) w.Split(i, ci);
            } else if (ci == BIDI_CJK) {
                if (w.word_class == BIDI_NEUTRAL) {
                    w.word_class = BIDI_CJK;
                    set_cell(w.words, w.word_count, WORD_BIDI_RAW, BIDI_CJK);
                    set_cell(w.words, w.word_count, WORD_BIDI, BIDI_LTR);
                } else {
                    w.Split(i, ci);
                }
            } else if (w.word_class == BIDI_NEUTRAL) {
                w.word_class = ci;
                set_cell(w.words, w.word_count, WORD_BIDI_RAW, ci);
                set_cell(w.words, w.word_count, WORD_BIDI, ci);
                if (ci >= BIDI_RTL) w.Relayout(i);
            } else if (w.word_class != ci || per_char) {
                w.Split(i, ci);
            }
            at.Follow(w.glyphs, glyph_count);
        }
        if (!at.Placing() || !w.PlaceInFields(at, i)) w.Place(i);
    }

    line(4);
    w.Finish(glyph_count - 1);
    ++w.word_count;

    line(5);
    set_cell(w.words, w.word_count, WORD_GLYPH_START, glyph_count);
    set_cell(w.words, w.word_count, WORD_GLYPH_END, glyph_count);
    set_cell(w.words, w.word_count, WORD_WIDTH, 0);
    set_cell(w.words, w.word_count, WORD_HEIGHT, 0);
    set_cell(w.words, w.word_count, WORD_BIDI_RAW, BIDI_NEUTRAL);
    set_cell(w.words, w.word_count, WORD_BIDI, BIDI_NEUTRAL);

    line(6);
    state[__word_count] = w.word_count;
}

} // namespace game::dz::gen::build_words

namespace game {

// __dozadovi_gen_4_build_words()
kit::Value Script___dozadovi_gen_4_build_words(kit::Args)
{
    dz::gen::build_words::Run();
    return kit::undefined;
}

} // namespace game
