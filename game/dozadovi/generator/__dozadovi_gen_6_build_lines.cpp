// Step 6: the words are placed one after another into lines. A line wraps
// when the next word would pass the wrap width; a left-to-right word at
// least as wide as the wrap width is split into pieces; newlines and page
// breaks end lines; a line is as high as its tallest word, kept between the
// line-height bounds. Fitting a text into its box repeats the layout while it
// searches for the largest scale at which the text fits.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::build_lines {

// Lays the words out line by line. A pass walks the words once: BeginLine opens a grid row, word
// widths add up to a running right edge, and EndLine closes the row and moves down. The open line
// lives in the members and in the row at the current line count. When fitting, Run repeats the
// pass while it halves, doubles or bisects the scale, restoring the word widths before each pass.
// Otherwise one pass runs, which may split long words and so add rows to the word grid. Changes
// that must happen once, such as moving glyphs by their left offset, follow the last pass.
bool IsEven(double x)
{
    return x / 2 == static_cast<double>(static_cast<int64_t>(std::trunc(x)) / 2);
}

// Holds the step's grids and settings together with the state of one pass. Pass resets position,
// indent, alignment and control index itself; Run must set the wrap size and reset the line count,
// text height, overflow and paragraph flag before calling it.
struct Lines {
    Value model, state;
    GridCells glyphs, words, lines, controls, temp;
    double line_height_min = 0, line_height_max = 0, line_spacing_add = 0, line_spacing_multiply = 0;
    bool fitting = false;

    // one pass
    double _wrap_width = 0, _wrap_height = 0, _text_height = 0;
    // _line_count is the number of closed lines and therefore also the row of the open one.
    // _word_count grows by one for each extra piece a split makes.
    int64_t _line_count = 0, _word_count = 0;
    bool _overflow = false;
    int64_t _line_word_start = 0, _line_word_end = 0;
    double _line_x = 0, _line_y = 0, _indent = 0;
    Value _halign;
    int64_t _control_index = 0;
    // The width still to be added to _line_x when the visit to a word ends. Branches that have
    // already placed the word set it to 0.
    double _word_width = 0;
    bool _paragraph_start = true;
    // which alignment flags this step has stored on the state
    bool _stored_left = false, _stored_centre = false, _stored_right = false;

    // Reads the resolved class, not the raw one, so a direction that step 5 gave to whitespace or
    // a neutral word counts here.
    bool LeftToRight(int64_t word) const { return real_cell(words, word, WORD_BIDI) < BIDI_RTL; }

    void BeginLine(bool widen = true)
    {
        // The grid doubles when full, so that a text of many lines is not
        // copied again for every line it adds.
        const int64_t rows = RowCount(lines);
        if (_line_count + 1 > rows) EnsureRows(lines, std::max(2 * rows, _line_count + 1));
        const int64_t r = _line_count;
        set_cell(lines, r, LINE_X, _indent);
        set_cell(lines, r, LINE_WORD_START, _line_word_start);
        set_cell(lines, r, LINE_HALIGN, _halign);
        set_cell(lines, r, LINE_FORCED_BREAK, false);
        set_cell(lines, r, LINE_PAGE_BREAK_BEFORE, false);
        set_cell(lines, r, LINE_PARAGRAPH_START, _paragraph_start);
        _paragraph_start = false;
        // The first word of a left-to-right line grows by its first glyph's left offset. The grid
        // gets the new width for later reads, and _word_width gets it for the case where this word
        // is the one being visited. After the last word this reads the terminator row that step 4
        // wrote.
        if (widen && LeftToRight(_line_word_start)) {
            const double offset = real_cell(glyphs, int_cell(words, _line_word_start, WORD_GLYPH_START), GLYPH_LEFT_OFFSET);
            if (offset > 0) {
                set_cell(words, _line_word_start, WORD_WIDTH, real_cell(words, _line_word_start, WORD_WIDTH) + offset);
                _word_width += offset;
            }
        }
        _line_x = _indent;
    }

    void EndLine()
    {
        const double t = grid_get_max(words, _line_word_start, WORD_HEIGHT, _line_word_end, WORD_HEIGHT).Real();
        double h = t;
        // A clamped height keeps the parity of the measured one. With a minimum of 10, a height of
        // 8 becomes 10 but 7 becomes 11; with a maximum of 20, a height of 21 becomes 19. A
        // fractional height counts as not even.
        if (t < line_height_min) {
            h = IsEven(t) == IsEven(line_height_min) ? line_height_min : line_height_min + 1;
        } else if (t > line_height_max) {
            h = IsEven(t) == IsEven(line_height_max) ? line_height_max : line_height_max - 1;
        }
        set_cell(lines, _line_count, LINE_WORD_END, _line_word_end);
        set_cell(lines, _line_count, LINE_WIDTH, _line_x);
        set_cell(lines, _line_count, LINE_HEIGHT, h);
        ++_line_count;
        // A maximum is needed because a page break sets _line_y back to 0, so this ends up as the
        // height of the tallest page. The spacing after the line is added only below and does not
        // count.
        _text_height = std::max(_text_height, _line_y + h);
        _line_y += line_spacing_add + h * line_spacing_multiply;
    }

    void ApplyControls(int64_t count, bool layout)
    {
        for (int64_t k = 0; k < count; ++k, ++_control_index) {
            const int64_t type = int_cell(controls, _control_index, CONTROL_TYPE);
            if (type == CONTROL_HALIGN) {
                // BeginLine copies the alignment into the row, so a change made here reaches the
                // next line begun, not the open one.
                _halign = cell(controls, _control_index, CONTROL_DATA);
            } else if (layout && type == CONTROL_INDENT_START) {
                // Later lines start at the point the open line has reached; the open line itself
                // does not move.
                _indent = _line_x;
            } else if (layout && type == CONTROL_INDENT_STOP) {
                _indent = 0;
            }
        }
    }

    // Cuts word i into pieces that end just before the wrap width, one line for each, and leaves i
    // on the last piece, whose line stays open. Only Pass without fitting gets here, so fitting
    // passes never change the number of words.
    void SplitWord(int64_t& i)
    {
        const int64_t r = _word_count - (i + 1);
        EnsureRows(temp, r + 1);
        // The pieces overwrite the rows after i, so the following words are first saved in temp.
        // The copy runs through row _word_count, which takes the terminator row along.
        grid_set_grid_region(temp, words, i + 1, 0, _word_count, WORD_GRID_COLUMNS - 1, 0, 0);
        const Value bidi_raw = cell(words, i, WORD_BIDI_RAW), bidi = cell(words, i, WORD_BIDI);
        const Value height = cell(words, i, WORD_HEIGHT);
        const int64_t g0 = int_cell(words, i, WORD_GLYPH_START), g1 = int_cell(words, i, WORD_GLYPH_END);
        const double offset = real_cell(glyphs, g0, GLYPH_LEFT_OFFSET);
        if (offset > 0) _line_x += offset;
        double piece_x = _line_x;
        int64_t piece_start = g0, g = g0;
        double a = real_cell(glyphs, g, GLYPH_SEPARATION);
        // If not even the first glyph fits after the words before it, the line ends ahead of this
        // word. Without the second test, a word that already begins its line would close a line
        // with no words.
        if (_line_x + a >= _wrap_width && i > _line_word_start) {
            _line_word_end = i - 1;
            EndLine();
            _line_word_start = i;
            // No widening here: write_piece works out the width of each piece from the running
            // edge.
            BeginLine(false);
            piece_x = _line_x;
        }
        _line_x += a;
        ++g;
        auto write_piece = [&](int64_t end) {
            set_cell(words, i, WORD_BIDI_RAW, bidi_raw);
            set_cell(words, i, WORD_BIDI, bidi);
            set_cell(words, i, WORD_GLYPH_START, piece_start);
            set_cell(words, i, WORD_GLYPH_END, end);
            set_cell(words, i, WORD_WIDTH, _line_x - piece_x);
            set_cell(words, i, WORD_HEIGHT, height);
        };
        // Each piece's glyphs move left by the widths of the pieces before
        // it. The shift is applied to a piece once it ends, not to all the
        // word's remaining glyphs at every break, so that a long word in a
        // narrow box costs its length, not its length squared.
        double shift = 0;
        auto shift_piece = [&](int64_t end) {
            if (shift != 0) grid_add_region(glyphs, piece_start, GLYPH_X, end, GLYPH_X, shift);
        };
        while (g <= g1) {
            a = real_cell(glyphs, g, GLYPH_SEPARATION);
            // A glyph that would just reach the wrap width already breaks, while whole words may
            // fill it exactly. The glyph is added after the break without another test, so each
            // piece holds at least one glyph and the loop moves on even in a very narrow box.
            if (_line_x + a >= _wrap_width) {
                write_piece(g - 1);
                shift_piece(g - 1);
                // Updated after shift_piece, since a piece moves only by the widths before it.
                // With a wrap width of 100, no indent and seven glyphs of 30, the pieces hold 3, 3
                // and 1 glyphs and move by 0, -90 and -180.
                shift -= _line_x - piece_x;
                _line_word_end = i;
                EndLine();
                _line_word_start = i + 1;
                BeginLine(false);
                piece_x = _line_x;
                piece_start = g;
                ++i;
                ++_word_count;
            }
            _line_x += a;
            ++g;
        }
        write_piece(g1);
        shift_piece(g1);
        EnsureRows(words, i + 1 + r + 1);
        // The saved words go back behind the last piece. Both i and _word_count grew by the same
        // number, so the terminator lands on row _word_count again.
        grid_set_grid_region(words, temp, 0, 0, r, WORD_GRID_COLUMNS - 1, i + 1, 0);
        // The pieces are already in _line_x, so the caller must not add the word again.
        _word_width = 0;
    }

    void Pass()
    {
        _halign = HALIGN_LEFT;
        _control_index = 0;
        _line_x = 0;
        _line_y = 0;
        _indent = 0;
        // Controls ahead of the first glyph can set the alignment of the first line, but their
        // indents are passed over. They are counted as applied, so the first visit does not meet
        // them again.
        ApplyControls(int_cell(glyphs, 0, GLYPH_CONTROL_COUNT), false);
        _word_width = 0;
        _line_word_start = 0;
        BeginLine();

        // Taken before any split: each visit handles one word as it was at the start, while i also
        // steps over the pieces a split inserts.
        const int64_t visits = _word_count;
        int64_t i = 0;
        for (int64_t visit = 0; visit < visits; ++visit) {
            _word_width = real_cell(words, i, WORD_WIDTH);
            const int64_t s = int_cell(words, i, WORD_GLYPH_START);
            // A glyph's control count is a running total, so what is already applied is
            // subtracted. With 2 applied and a total of 5, three more follow.
            ApplyControls(int_cell(glyphs, s, GLYPH_CONTROL_COUNT) - _control_index, true);
            // Each flag is stored once: storing true again changes nothing.
            if (!_stored_left && _halign == HALIGN_LEFT) {
                state[__uses_halign_left] = true;
                _stored_left = true;
            }
            if (!_stored_centre && _halign == HALIGN_CENTRE) {
                state[__uses_halign_center] = true;
                _stored_centre = true;
            }
            if (!_stored_right && _halign == HALIGN_RIGHT) {
                state[__uses_halign_right] = true;
                _stored_right = true;
            }

            if (_line_x + _word_width > _wrap_width) {
                model[__wrapped] = true;
                if (_word_width >= _wrap_width) {
                    _overflow = true;
                    // A word too wide for the box settles that this scale fails, so the rest of
                    // the pass is skipped.
                    if (fitting) {
                        _line_word_end = i;
                        EndLine();
                        return;
                    }
                    // A right-to-left word is kept whole, even if too wide, and ends the line it
                    // is on.
                    if (!LeftToRight(i)) {
                        _line_word_end = i;
                        EndLine();
                        _line_word_start = i + 1;
                        BeginLine();
                        // Must follow BeginLine, which may have added the next word's left offset
                        // to _word_width; that word brings its widened width from the grid at its
                        // own visit.
                        _word_width = 0;
                    } else {
                        SplitWord(i);
                    }
                } else if (real_cell(words, i, WORD_BIDI_RAW) == BIDI_SPACE) {
                    // Whitespace stays at the end of the line it overflows instead of starting the
                    // next one. Run later trims the excess from the line's width.
                    _line_x += _word_width;
                    _line_word_end = i;
                    EndLine();
                    _line_word_start = i + 1;
                    BeginLine();
                    _word_width = 0;
                } else {
                    _line_word_end = i - 1;
                    EndLine();
                    _line_word_start = i;
                    BeginLine();
                }
            } else {
                const int64_t c = int_cell(glyphs, s, GLYPH_UNICODE);
                if (c == 10 || c == 0) {
                    _line_word_end = i;
                    EndLine();
                    if (c == 0) _line_y = 0;
                    _line_word_start = i + 1;
                    _paragraph_start = true;
                    BeginLine();
                    _word_width = 0;
                    // EndLine has moved the count on, so the closed line is one row back, while
                    // the page-break flag below goes to the newly opened row.
                    set_cell(lines, _line_count - 1, LINE_FORCED_BREAK, true);
                    if (c == 0 && i < _word_count - 1) set_cell(lines, _line_count, LINE_PAGE_BREAK_BEFORE, true);
                }
            }
            _line_x += _word_width;
            ++i;
        }
        _line_word_end = i - 1;
        // If the last word ended its line, the open row has no words: with 3 words the start is 3
        // and the end 2. It is then left uncounted.
        if (_line_word_end >= _line_word_start) EndLine();
    }
};

void Run()
{
    line(1);
    Lines L;
    L.model = self;
    L.state = GeneratorState();
    L.glyphs = L.state[__glyph_grid];
    L.words = L.state[__word_grid];
    L.lines = L.state[__line_grid];
    L.controls = L.state[__control_grid];
    L.temp = L.state[__temp_grid];
    const Value element = L.state[__element];
    L.line_height_min = Value(L.state[__line_height_min]).Real();
    L.line_height_max = Value(L.state[__line_height_max]).Real();
    L.line_spacing_add = Value(L.state[__line_spacing_add]).Real();
    L.line_spacing_multiply = Value(L.state[__line_spacing_multiply]).Real();
    const bool apply = Value(element[__wrap_apply]).Truth();
    L.fitting = Value(element[__wrap_no_pages]).Truth();
    const Value max_scale = element[__wrap_max_scale];
    const double _max_width = apply ? Value(L.state[__model_max_width]).Real() : infinity;
    const double _max_height = apply ? Value(L.state[__model_max_height]).Real() : infinity;
    L._word_count = Value(L.state[__word_count]).Int64();

    // Every fitting pass starts from the widths word building left: a pass
    // widens the words that begin its lines, and the next pass must not see
    // them widened again.
    std::vector<double> widths;
    if (L.fitting) {
        for (int64_t w = 0; w < L._word_count; ++w) widths.push_back(real_cell(L.words, w, WORD_WIDTH));
    }

    line(2);
    int64_t _pass_count = 0;
    Value _lower_scale, _upper_scale;
    for (int pass = 0; pass < 7; ++pass) {
        const double fit_scale = Value(L.model[__fit_scale]).Real();
        L._paragraph_start = true;
        L._text_height = 0;
        // Words are measured unscaled, so the box is divided by the scale instead: a width of 200
        // at scale 0.5 wraps at 400.
        L._wrap_width = _max_width / fit_scale;
        L._wrap_height = _max_height / fit_scale;
        L._line_count = 0;
        L._overflow = false;
        if (L.fitting) {
            for (int64_t w = 0; w < static_cast<int64_t>(widths.size()); ++w) set_cell(L.words, w, WORD_WIDTH, widths[w]);
        }
        if (L._word_count > 0) L.Pass();
        if (!L.fitting) break;

        ++_pass_count;
        const Value scale = L.model[__fit_scale];
        if (L._text_height < L._wrap_height && !L._overflow) {
            if (scale >= max_scale) break;
            _lower_scale = scale;
        } else {
            _upper_scale = scale;
        }
        // The sixth pass ends the search. If it failed, the seventh lays the text out again at the
        // best scale that fitted, because the grids still hold the failed layout.
        if (_pass_count >= 6) {
            if (scale == _lower_scale) break;
            L.model[__fit_scale] = is_undefined(_lower_scale) ? _upper_scale : _lower_scale;
        } else if (is_undefined(_lower_scale)) {
            L.model[__fit_scale] = scale * 0.5;
        } else if (is_undefined(_upper_scale)) {
            L.model[__fit_scale] = std::min(max_scale.Real(), 2 * scale.Real());
        } else {
            // With a start and maximum of 1 that fails, the scales may run 1, 0.5, 0.75, 0.625 and
            // so on, always halfway between the largest that fitted and the smallest that did not.
            L.model[__fit_scale] = _lower_scale + 0.5 * (_upper_scale - _lower_scale);
        }
    }

    line(3);
    const int64_t line_count = L._line_count;
    if (line_count > 0) set_cell(L.lines, line_count - 1, LINE_FORCED_BREAK, true);
    for (int64_t j = 0; j < line_count; ++j) {
        const int64_t w = int_cell(L.lines, j, LINE_WORD_START);
        if (!L.LeftToRight(w)) continue;
        const int64_t g0 = int_cell(L.words, w, WORD_GLYPH_START);
        const double offset = real_cell(L.glyphs, g0, GLYPH_LEFT_OFFSET);
        // Moves the glyphs by the offset that BeginLine added to the word's width. Inside a pass
        // this would add up with each fitting attempt.
        if (offset > 0) grid_add_region(L.glyphs, g0, GLYPH_X, int_cell(L.words, w, WORD_GLYPH_END), GLYPH_X, offset);
    }
    if (apply) {
        for (int64_t j = 0; j < line_count; ++j) {
            const int64_t e = int_cell(L.lines, j, LINE_WORD_END);
            const double width = real_cell(L.lines, j, LINE_WIDTH);
            if (real_cell(L.words, e, WORD_BIDI_RAW) != BIDI_SPACE || !(width > L._wrap_width)) continue;
            // Takes the overshoot off the trailing whitespace: a line of 104 in a wrap width of
            // 100 gives -4 for line, word and glyph. One glyph is enough, since step 4 gives each
            // whitespace glyph its own word.
            const double d = L._wrap_width - width;
            set_cell(L.lines, j, LINE_WIDTH, L._wrap_width);
            set_cell(L.words, e, WORD_WIDTH, real_cell(L.words, e, WORD_WIDTH) + d);
            const int64_t g = int_cell(L.words, e, WORD_GLYPH_START);
            set_cell(L.glyphs, g, GLYPH_WIDTH, real_cell(L.glyphs, g, GLYPH_WIDTH) + d);
            set_cell(L.glyphs, g, GLYPH_SEPARATION, real_cell(L.glyphs, g, GLYPH_SEPARATION) + d);
        }
    }
    if (line_count > 0) L.model[__width] = grid_get_max(L.lines, 0, LINE_WIDTH, line_count - 1, LINE_WIDTH);
    // Splits may have added words, so the count from step 4 is replaced.
    L.state[__word_count] = L._word_count;
    L.state[__line_count] = line_count;
}

} // namespace game::dz::gen::build_lines

namespace game {

// __dozadovi_gen_6_build_lines()
kit::Value Script___dozadovi_gen_6_build_lines(kit::Args)
{
    dz::gen::build_lines::Run();
    return kit::undefined;
}

} // namespace game
