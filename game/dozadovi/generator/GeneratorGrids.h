#pragma once
// The generator's working grids: what each of their columns holds, the
// special codes and classes several steps share, and the control records'
// kinds. Every grid is indexed item first: cell (row, column) is the grid's
// (x, y), so a grid's width counts its items (glyphs, words, lines ...) and
// its height its columns. The names live in their own namespace: the font
// glyph data's properties (game::dz) use some of the same names for another
// layout, and the generator's code, inside this namespace, sees these.

namespace game::dz::gen {

// ---- __glyph_grid: one row per glyph of the text, in reading order -----------------------

inline constexpr int GLYPH_UNICODE = 0;
inline constexpr int GLYPH_BIDI = 1;
inline constexpr int GLYPH_X = 2;
inline constexpr int GLYPH_Y = 3;
inline constexpr int GLYPH_WIDTH = 4;
inline constexpr int GLYPH_HEIGHT = 5;
inline constexpr int GLYPH_FONT_HEIGHT = 6;
inline constexpr int GLYPH_SEPARATION = 7;
inline constexpr int GLYPH_LEFT_OFFSET = 8;
inline constexpr int GLYPH_SCALE = 9;
inline constexpr int GLYPH_TEXTURE = 10;
inline constexpr int GLYPH_U0 = 11;
inline constexpr int GLYPH_U1 = 12;
inline constexpr int GLYPH_V0 = 13;
inline constexpr int GLYPH_V1 = 14;
inline constexpr int GLYPH_CONTROL_COUNT = 15;
inline constexpr int GLYPH_ANIMATION_INDEX = 16;
inline constexpr int GLYPH_SPRITE_INDEX = 17;
inline constexpr int GLYPH_IMAGE_INDEX = 18;
inline constexpr int GLYPH_IMAGE_SPEED = 19;
inline constexpr int GLYPH_GRID_COLUMNS = 20;

inline constexpr int GLYPH_CODE_SPRITE = -1;
inline constexpr int GLYPH_CODE_SURFACE = -2;
inline constexpr int GLYPH_CODE_TEXTURE = -3;
inline constexpr int GLYPH_CODE_PAGE_BREAK = 0;

// ---- __word_grid: one row per word, then the terminator row -------------------------------

inline constexpr int WORD_BIDI_RAW = 0;
inline constexpr int WORD_BIDI = 1;
inline constexpr int WORD_GLYPH_START = 2;
inline constexpr int WORD_GLYPH_END = 3;
inline constexpr int WORD_WIDTH = 4;
inline constexpr int WORD_HEIGHT = 5;
inline constexpr int WORD_GRID_COLUMNS = 6;

// ---- __line_grid: one row per line --------------------------------------------------------

inline constexpr int LINE_X = 0;
inline constexpr int LINE_Y = 1;
inline constexpr int LINE_WORD_START = 2;
inline constexpr int LINE_WORD_END = 3;
inline constexpr int LINE_WIDTH = 4;
inline constexpr int LINE_HEIGHT = 5;
inline constexpr int LINE_HALIGN = 6;
inline constexpr int LINE_FORCED_BREAK = 7;
inline constexpr int LINE_PAGE_BREAK_BEFORE = 8;
inline constexpr int LINE_PARAGRAPH_START = 9;
inline constexpr int LINE_GRID_COLUMNS = 10;

// ---- __control_grid: formatting changes and events between glyphs -------------------------

inline constexpr int CONTROL_TYPE = 0;
inline constexpr int CONTROL_DATA = 1;

inline constexpr int CONTROL_EVENT = 0;
inline constexpr int CONTROL_HALIGN = 1;
inline constexpr int CONTROL_COLOUR = 2;
inline constexpr int CONTROL_EFFECT_FLAGS = 3;
inline constexpr int CONTROL_CYCLE = 4;
inline constexpr int CONTROL_REGION = 5;
inline constexpr int CONTROL_FONT = 6;
inline constexpr int CONTROL_INDENT_START = 7;
inline constexpr int CONTROL_INDENT_STOP = 8;

// ---- __vbuff_pos_grid: the quad corners of the glyph row of the same index ----------------

inline constexpr int VBUFF_POS_LEFT = 0;
inline constexpr int VBUFF_POS_TOP = 1;
inline constexpr int VBUFF_POS_RIGHT = 2;
inline constexpr int VBUFF_POS_BOTTOM = 3;

// ---- __stretch_grid: the same-direction runs of the line being placed ---------------------

inline constexpr int RUN_WORD_START = 0;
inline constexpr int RUN_WORD_END = 1;
inline constexpr int RUN_BIDI = 2;

// ---- bidi classes -------------------------------------------------------------------------

inline constexpr int BIDI_SPACE = 0;
inline constexpr int BIDI_NEUTRAL = 1;
inline constexpr int BIDI_BREAK = 2;
inline constexpr int BIDI_CJK = 3;
inline constexpr int BIDI_LTR = 4;
inline constexpr int BIDI_LTR_DEVANAGARI = 5;
inline constexpr int BIDI_RTL = 6;
inline constexpr int BIDI_RTL_ARABIC = 7;

// ---- horizontal alignments ----------------------------------------------------------------

inline constexpr int HALIGN_LEFT = 0;
inline constexpr int HALIGN_CENTRE = 1;
inline constexpr int HALIGN_RIGHT = 2;
inline constexpr int HALIGN_PIN_LEFT = 3;
inline constexpr int HALIGN_PIN_CENTRE = 4;
inline constexpr int HALIGN_PIN_RIGHT = 5;
inline constexpr int HALIGN_JUSTIFY = 6;

} // namespace game::dz::gen
