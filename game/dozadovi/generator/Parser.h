#pragma once
// The parser's working state for one run, shared by its two sources: the
// text scan and glyph rows (__dozadovi_gen_2_parser.cpp) and the command
// tags (__dozadovi_gen_2_parser_tags.cpp). The names are the parser's own.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen {

// A tag's fault that ends the tag, not the text: it has been traced.
struct TagIgnored {};

struct Parser {
    // statics of the parser (filled on the program's first parse)
    Value s;
    // the grids and the element
    Value _generator_state, _element, _model;
    GridCells _glyph_grid, _word_grid, _control_grid, _vbuff_pos_grid;

    Value _text;
    int64_t _buffer_end = 0;
    int64_t _glyph_capacity = 0;
    int64_t _char_code = 0;
    int64_t _glyph_code = 0;
    int64_t _last_glyph_code = 0;
    int64_t _second_last_glyph_code = 0;
    int64_t _glyph_count = 0;
    int64_t _control_count = 0;
    int64_t _tag_start = -1; // -1: no tag open
    int64_t _tag_depth = 0;
    int64_t _tag_parameter_count = 0;
    // A tag piece's text as it was first read, and what the parse has learnt
    // of it: a text repeats a few tags many times (a colour every sentence),
    // so each is read into a string, looked up in the tag tables and
    // converted to a number once rather than at every use.
    enum class TagKind { Unknown, Numbered, EffectOn, EffectOff, Colour, Other };
    struct TagPiece {
        Value text;
        // What the tables hold for a tag of this name (the table's number,
        // the effect's index, the colour), while its generation is the
        // parser's own.
        TagKind kind = TagKind::Unknown;
        uint32_t generation = 0;
        Value found;
        // real(text), once it has converted.
        bool converted = false;
        Value number;
    };
    // Keyed by the texts' bytes, kept in _tag_piece_texts (whose elements
    // stay where they are, and outlive the keys).
    std::deque<std::string> _tag_piece_texts;
    std::unordered_map<std::string_view, TagPiece> _tag_piece_memo;
    // Pieces read by the built-in (a buffer the byte view leaves to it),
    // which are not remembered past their tag.
    std::deque<TagPiece> _read_tag_pieces;
    // The open tag's pieces as read at its closing bracket, the command name
    // first. Most tags only look at them; a script array of them is made for
    // the few that hand them on (events, sounds), rather than for every tag.
    std::vector<TagPiece*> _tag_pieces;
    // The tables' answers are good while no script code has run: a tag
    // that may run some (a font, a macro, an event) moves this on.
    uint32_t _tag_generation = 1;
    const Value& TagCommandName() const { return _tag_pieces[0]->text; }
    bool _skip_next_open_bracket = false;
    bool _ignore_command_tags = false;
    int64_t _overall_bidi = BIDI_LTR;

    Value _starting_font;  // after remapping
    Value _state_font_name;
    int64_t _state_colour = 0;
    int64_t _state_halign = 0;
    Value _state_scale;
    int64_t _scale_run_start = 0;
    int64_t _state_effect_flags = 0;
    Value _offset_stack;
    bool _last_glyph_joins_next = false;
    Value _pending_halign, _pending_valign;

    Value _font_data, _font_glyphs_map, _font_kerning_map;
    GridCells _font_glyph_data_grid;
    Value _font_halign_offsets, _font_valign_offsets;
    Value _glyph_x_offset, _glyph_y_offset;
    Value _space_glyph_index, _space_width, _font_height, _space_scale;
    // The glyph map's answers for the codes below 128 in the current font,
    // each its glyph's row plus one (0 while not asked): a long text asks the
    // map once per character it uses rather than once per character it
    // holds. Forgotten when the font changes and after a macro, whose script
    // code may change a font.
    int32_t _ascii_glyph_rows[128] = {};
    // The kerning map's answers for the pairs met last, in the same way:
    // a slot holds the answer for its key while its font generation is the
    // parser's own.
    struct KerningAnswer {
        int64_t key = -1;
        uint32_t generation = 0;
        Value amount;
    };
    static constexpr int64_t kKerningAnswers = 1024;
    KerningAnswer _kerning_answers[kKerningAnswers];
    uint32_t _font_generation = 1;
    // Forgets what the two tables above hold, and the tag tables' answers
    // (a font change and a macro run script code).
    void ForgetFontAnswers();

    // how many macros this parse has expanded
    int64_t _macro_expansions = 0;

    // the glyph data's shaping tables (from the parser's statics)
    Value _arabic_isolated_map, _arabic_initial_map, _arabic_medial_map, _arabic_final_map;
    Value _arabic_join_prev_map, _arabic_join_next_map;
    Value _thai_base_map, _thai_base_ascender_map, _thai_base_descender_map;
    Value _thai_top_map, _thai_lower_map, _thai_upper_map;

    // ---- procedures the tags share with the scan (__dozadovi_gen_2_parser.cpp) ----
    Value StringBuffer() const;
    void FontChange(const Value& font_name);
    void CloseScaleRun();
    void NewlineRow();
    void FontGlyphRow();
    // Room for one more glyph row (the glyph, word and position grids grow
    // together) or one more control row.
    void ReserveGlyphRow();
    void ControlRow(int type, const Value& data);
    // A row of the special kinds tags write (zero-width, marks, breaks).
    void SpecialRow(int64_t code, int bidi, const Value& width, const Value& separation);
    void Advance(int64_t code);

    // ---- the script branch (__dozadovi_gen_2_parser_scripts.cpp) ----
    // Fills the shaping tables above from the parser's statics, once per run.
    void TakeScriptTables();
    // One visible character: Arabic shaping, Thai mark placement, bare
    // Devanagari rows, the script flags; writes the character's rows.
    void ScriptBranch();
    void ArabicCharacter();
    void ThaiCharacter();

    // ---- the tags (__dozadovi_gen_2_parser_tags.cpp) ----
    void ApplyTag();
    void VerticalAlignmentStep();
};

// The code at the buffer's position, which stays, as
// __dozadovi_buffer_peek_unicode(buffer, buffer_tell(buffer)) gives it, for
// a position inside the text the parser copied into the buffer.
int64_t PeekCode(const Value& buffer);

// The shaping tables of the glyph data, into the parser's statics.
void ScriptStatics(const Value& s, const Value& glyph_data);

// The tag table, built on the program's first parse.
Value BuildCommandTagTable();

} // namespace game::dz::gen
