// Step 2, the parser: the element's text is copied into the library's string
// buffer and read byte by byte into glyph rows (fonts' glyphs, whitespace,
// breaks) and control rows (formatting changes between glyphs); the text's
// overall direction is found first; runs of rows share one scale, applied
// when the run closes. Command tags are cut here and applied by
// __dozadovi_gen_2_parser_tags.cpp.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/dozadovi/generator/Parser.h"
#include "game/kit/ArrayEdits.h"
#include "game/kit/BufferBytes.h"

namespace game::dz::gen {

Value Parser::StringBuffer() const
{
    return s[_string_buffer];
}

void Parser::ReserveGlyphRow()
{
    // One row for this glyph and one for the end row, which is written
    // without a check of its own.
    if (_glyph_count + 2 <= _glyph_capacity) return;
    _glyph_capacity = std::max<int64_t>(2 * _glyph_capacity, _glyph_count + 2);
    EnsureRows(_glyph_grid, _glyph_capacity);
    EnsureRows(_word_grid, _glyph_capacity);
    EnsureRows(_vbuff_pos_grid, _glyph_capacity);
}

void Parser::ControlRow(int type, const Value& data)
{
    const int64_t rows = RowCount(_control_grid);
    if (_control_count >= rows) EnsureRows(_control_grid, 2 * rows);
    set_cell(_control_grid, _control_count, CONTROL_TYPE, type);
    set_cell(_control_grid, _control_count, CONTROL_DATA, data);
    ++_control_count;
}

void Parser::Advance(int64_t code)
{
    ++_glyph_count;
    _second_last_glyph_code = _last_glyph_code;
    _last_glyph_code = code;
}

namespace parser_scan {

// A layout-only row: whitespace, a break or a special row of a tag. Its scale
// is the current font's glyph scale, as a glyph row of the font would hold,
// so that a kerning pair that starts at it is scaled like any other.
void LayoutRow(Parser& p, int64_t code, int bidi, const Value& width, const Value& height, const Value& separation)
{
    p.ReserveGlyphRow();
    const GridRow g(p._glyph_grid, p._glyph_count, GLYPH_CONTROL_COUNT);
    set_cell(g, GLYPH_UNICODE, code);
    set_cell(g, GLYPH_BIDI, bidi);
    set_cell(g, GLYPH_X, 0);
    set_cell(g, GLYPH_Y, 0);
    set_cell(g, GLYPH_WIDTH, width);
    set_cell(g, GLYPH_HEIGHT, height);
    set_cell(g, GLYPH_FONT_HEIGHT, p._font_height);
    set_cell(g, GLYPH_SEPARATION, separation);
    set_cell(g, GLYPH_LEFT_OFFSET, 0);
    set_cell(g, GLYPH_SCALE, p._space_scale);
    set_cell(g, GLYPH_CONTROL_COUNT, p._control_count);
    p._last_glyph_joins_next = false;
    p.Advance(code);
}

} // namespace parser_scan

void Parser::NewlineRow()
{
    parser_scan::LayoutRow(*this, 10, BIDI_BREAK, 0, _font_height, 0);
}

void Parser::SpecialRow(int64_t code, int bidi, const Value& width, const Value& separation)
{
    parser_scan::LayoutRow(*this, code, bidi, width, _font_height, separation);
}

void Parser::FontChange(const Value& font_name)
{
    line(20);
    ForgetFontAnswers();
    _font_data = __dozadovi_get_font_data(font_name);
    _font_data[__ensure_texel_data]();
    if (_font_data[__is_krutidev]) _model[__has_devanagari] = true;
    _font_glyph_data_grid = _font_data[__glyph_data_grid];
    _font_glyphs_map = _font_data[__glyphs_map];
    _font_kerning_map = _font_data[__kerning_map];
    _font_halign_offsets = _font_data[__halign_offset_array];
    _font_valign_offsets = _font_data[__valign_offset_array];
    _glyph_x_offset = _font_halign_offsets[Value(_state_halign)];
    const Value valign = _model[__valign];
    _glyph_y_offset = _font_valign_offsets[is_undefined(valign) ? Value(_element[__starting_valign]) : valign];
    _space_glyph_index = ds_map_find_value(_font_glyphs_map, 32);
    if (is_undefined(_space_glyph_index)) {
        __dozadovi_error("The space character is missing from font definition for \""_s + string(font_name) + "\""_s);
        return;
    }
    _space_width = cell(_font_glyph_data_grid, _space_glyph_index.Int64(), 8);
    _font_height = cell(_font_glyph_data_grid, _space_glyph_index.Int64(), 7);
    _space_scale = cell(_font_glyph_data_grid, _space_glyph_index.Int64(), 10);
    ControlRow(CONTROL_FONT, font_name);
}

void Parser::CloseScaleRun()
{
    if (_state_scale != 1) {
        grid_multiply_region(_glyph_grid, _scale_run_start, GLYPH_X, _glyph_count, GLYPH_SCALE, _state_scale);
    }
    _scale_run_start = _glyph_count;
}

void Parser::ForgetFontAnswers()
{
    std::fill(std::begin(_ascii_glyph_rows), std::end(_ascii_glyph_rows), 0);
    ++_font_generation;
    ++_tag_generation;
}

void Parser::FontGlyphRow()
{
    const bool ascii = _glyph_code >= 0 && _glyph_code < 128;
    int64_t i = ascii ? int64_t{_ascii_glyph_rows[_glyph_code]} - 1 : -1;
    if (i < 0) {
        Value index = map_find(_font_glyphs_map, static_cast<double>(_glyph_code));
        if (is_undefined(index)) {
            __dozadovi_trace("Couldn't find glyph data for character code "_s + string(_glyph_code) + " ("_s +
                             chr(_glyph_code) + ") in font \""_s + string(_state_font_name) + "\""_s);
            index = map_find(_font_glyphs_map, 63);
            if (is_undefined(index)) {
                __dozadovi_trace("Couldn't find \"missing character\" glyph data, character code 63 (?) in font \""_s +
                                 string(_state_font_name) + "\""_s);
                return;
            }
        } else if (ascii && index.Kind() == KIND_NUMBER) {
            // Only a row the map names itself is kept: a missing glyph is
            // traced again every time it is asked for.
            const double row = index.Real();
            if (row >= 0 && row < 2147483647.0 && row == std::trunc(row)) _ascii_glyph_rows[_glyph_code] = int32_t(row) + 1;
        }
        i = index.Int64();
    }
    ReserveGlyphRow();
    const int64_t r = _glyph_count;
    grid_set_grid_region(_glyph_grid, _font_glyph_data_grid, i, 1, i, 15, r, 0);
    const GridRow row(_glyph_grid, r, GLYPH_CONTROL_COUNT);
    set_cell(row, GLYPH_CONTROL_COUNT, _control_count);
    const int64_t key = ((_glyph_code & 0xFFFF) << 16) | (_last_glyph_code & 0xFFFF);
    KerningAnswer& answer = _kerning_answers[(key ^ (key >> 16) * 31) & (kKerningAnswers - 1)];
    if (answer.key != key || answer.generation != _font_generation) {
        answer.amount = map_find(_font_kerning_map, integer(key));
        answer.key = key;
        answer.generation = _font_generation;
    }
    const Value& kerning = answer.amount;
    if (!is_undefined(kerning) && r > 0) {
        set_cell(_glyph_grid, r - 1, GLYPH_SEPARATION,
                 cell(_glyph_grid, r - 1, GLYPH_SEPARATION) + kerning * cell(_glyph_grid, r - 1, GLYPH_SCALE));
    }
    row.add(GLYPH_X, _glyph_x_offset);
    row.add(GLYPH_Y, _glyph_y_offset);
    Advance(_glyph_code);
}

// The rest of the UTF-8 sequence that lead starts, its bytes from next()
// (the buffer's own reads on from its position, in order), and the code it
// spells; any other lead is its own code.
template <class Next>
int64_t CodeFrom(int64_t lead, Next&& next)
{
    if ((lead & 0xE0) == 0xC0) {
        const int64_t b2 = next();
        return ((lead & 0x1F) << 6) | (b2 & 0x3F);
    }
    if ((lead & 0xF0) == 0xE0) {
        const int64_t b2 = next(), b3 = next();
        return ((lead & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    }
    if ((lead & 0xF8) == 0xF0) {
        const int64_t b2 = next(), b3 = next(), b4 = next();
        return ((lead & 0x07) << 18) | ((b2 & 0x3F) << 12) | ((b3 & 0x3F) << 6) | (b4 & 0x3F);
    }
    return lead;
}

// The code at the buffer's position, which stays, as
// __dozadovi_buffer_peek_unicode(buffer, buffer_tell(buffer)) gives it: the
// bytes read and decoded as that script decodes them, and the position put
// back. The text's zero terminator lies past every byte a code after it
// could need, so no read leaves the buffer.
int64_t PeekCode(const Value& buffer)
{
    const Value at = tell_buffer(buffer);
    const int64_t code = CodeFrom(read_byte(buffer), [&] { return read_byte(buffer); });
    seek_buffer(buffer, buffer_seek_start, at);
    return code;
}

namespace parser_scan {

// The text's overall direction: the class of its first decisive character.
int64_t DetectDirection(Parser& p)
{
    const Value buffer = p.StringBuffer();
    const Value map = p.s[_global_glyph_bidi_map];
    int64_t overall = -1;
    bool in_tag = false, skip_next_open_bracket = false;
    // The map's class of each code met so far: no script code runs during
    // the scan, so the map cannot change under it, and a text without a
    // decisive character (Devanagari throughout) is read to its end.
    std::unordered_map<int64_t, int64_t> classes;
    const int64_t limit = string_byte_length(p._text).Int64();
    // The codes as __dozadovi_buffer_read_unicode decodes them, from the
    // same reads: a text in a script without a decisive character is read
    // to its end, a code at a time.
    BufferBytes bytes{buffer};
    for (int64_t n = 0; n < limit; ++n) {
        const int64_t code = CodeFrom(bytes.read_byte(), [&] { return bytes.read_byte(); });
        if (code == 0) break;
        if (in_tag) {
            if (code == ']') in_tag = false;
            continue;
        }
        if (code == '[' && !p._ignore_command_tags) {
            if (__dozadovi_buffer_peek_unicode(buffer, tell_buffer(buffer)) == '[') {
                skip_next_open_bracket = true;
            } else if (!skip_next_open_bracket) {
                in_tag = true;
                continue;
            } else {
                skip_next_open_bracket = false;
            }
        }
        auto known = classes.find(code);
        if (known == classes.end()) {
            const Value found = map_find(map, static_cast<double>(code));
            known = classes.emplace(code, is_undefined(found) ? BIDI_LTR : found.Int64()).first;
        }
        const int64_t bidi = known->second;
        if (bidi == BIDI_LTR) {
            overall = BIDI_LTR;
            break;
        }
        if (bidi >= BIDI_RTL) {
            overall = BIDI_RTL;
            break;
        }
    }
    seek_buffer(buffer, buffer_seek_start, 0);
    return overall < 0 ? BIDI_LTR : overall;
}

// The tag piece that starts at the buffer's position, read as
// read_buffer(buffer, buffer_string) reads it: a text met before in this
// parse is found from its bytes, without a new string.
Parser::TagPiece* ReadTagPiece(Parser& p, BufferBytes& bytes)
{
    std::string_view text;
    if (!bytes.peek_text(&text)) {
        p._read_tag_pieces.push_back({});
        p._read_tag_pieces.back().text = read_buffer(bytes.Handle(), buffer_string);
        return &p._read_tag_pieces.back();
    }
    if (const auto known = p._tag_piece_memo.find(text); known != p._tag_piece_memo.end()) {
        bytes.skip_text(text);
        return &known->second;
    }
    Parser::TagPiece& piece = p._tag_piece_memo[p._tag_piece_texts.emplace_back(text)];
    piece.text = read_buffer(bytes.Handle(), buffer_string);
    return &piece;
}

// A character of an open tag in buffer, the string buffer the scan reads
// (bytes its byte view): the depth and the pieces move, and the tag is
// applied when its closing bracket comes (true then: the tag may have run
// script code).
bool ScanTag(Parser& p, const Value& buffer, BufferBytes& bytes)
{
    if (p._char_code == ']') {
        if (--p._tag_depth > 0) return false;
        ++p._tag_parameter_count;
        poke_buffer(buffer, tell_buffer(buffer) - 1, buffer_u8, 0);
        seek_buffer(buffer, buffer_seek_start, p._tag_start);
        p._tag_pieces.clear();
        p._read_tag_pieces.clear();
        for (int64_t k = 0; k < p._tag_parameter_count; ++k) p._tag_pieces.push_back(ReadTagPiece(p, bytes));
        p._tag_start = -1;
        p.ApplyTag();
        return true;
    }
    if (p._char_code == ',' && p._tag_depth == 1) {
        ++p._tag_parameter_count;
        poke_buffer(buffer, tell_buffer(buffer) - 1, buffer_u8, 0);
    } else if (p._char_code == '[') {
        ++p._tag_depth;
    }
    return false;
}

void Run()
{
    Parser p;
    p.s = statics([](const Value& s) {
        const Value system = __dozadovi_system();
        s[_command_tag_lookup_accelerator_map] = undefined;
        s[_system] = system;
        s[_useHandleParse] = system[__useHandleParse];
        s[_effects_map] = system[__effects_map];
        s[_effects_slash_map] = system[__effects_slash_map];
        s[_typewriter_events_map] = system[__typewriter_events_map];
        s[_external_sprite_map] = system[__external_sprite_map];
        s[_external_sound_map] = system[__external_sound_map];
        s[_macros_map] = system[__macros_map];
        s[_font_data_map] = system[__font_data_map];
        s[_string_buffer] = system[__buffer_a];
        s[_other_string_buffer] = system[__buffer_b];
        s[_colors_struct] = __dozadovi_config_colours();
        s[_generator_state] = system[__generator_state];
        s[_global_glyph_bidi_map] = Value(system[__glyph_data])[__bidi_map];
        ScriptStatics(s, system[__glyph_data]);
    });
    if (is_undefined(p.s[_command_tag_lookup_accelerator_map])) {
        p.s[_command_tag_lookup_accelerator_map] = BuildCommandTagTable();
    }

    line(1);
    p.TakeScriptTables();
    p._generator_state = p.s[_generator_state];
    p._glyph_grid = p._generator_state[__glyph_grid];
    p._word_grid = p._generator_state[__word_grid];
    p._control_grid = p._generator_state[__control_grid];
    p._vbuff_pos_grid = p._generator_state[__vbuff_pos_grid];
    p._element = p._generator_state[__element];
    p._model = self;

    line(2);
    const Value& e = p._element;
    p._text = e[__text];
    p._ignore_command_tags = Value(e[__ignore_command_tags]).Truth();
    const Value starting_font = e[__starting_font];
    line(3);
    if (is_undefined(starting_font)) {
        __dozadovi_error("The default font has not been set\nCheck that you've added fonts to Dozadovi "
                         "(dozadovi_font_add() / dozadovi_font_add_from_sprite() etc.)"_s);
        return;
    }
    line(4);
    p._starting_font = dozadovi_font_get_remap(starting_font);
    p._state_font_name = p._starting_font;

    line(5);
    Value f = e[__preprocessorFunc];
    if (is_nullish(f)) f = Value(p.s[_system])[__defaultPreprocessorFunc];
    const Value r = f(p._text);
    if (!is_nullish(r)) p._text = r;

    line(6);
    Value buffer = p.StringBuffer();
    seek_buffer(buffer, buffer_seek_start, 0);
    buffer_write(buffer, buffer_string, p._text);
    buffer_write(buffer, buffer_u64, 0);
    p._buffer_end = tell_buffer(buffer).Int64();
    seek_buffer(buffer, buffer_seek_start, 0);

    line(7);
    const Value preset = p._generator_state[__overall_bidi];
    if (preset == BIDI_LTR || preset == BIDI_RTL) {
        p._overall_bidi = preset.Int64();
    } else {
        p._overall_bidi = DetectDirection(p);
        p._generator_state[__overall_bidi] = p._overall_bidi;
    }

    line(8);
    p._glyph_capacity = string_length(p._text).Int64() + 2;
    EnsureRows(p._glyph_grid, p._glyph_capacity);
    EnsureRows(p._word_grid, p._glyph_capacity);
    EnsureRows(p._vbuff_pos_grid, p._glyph_capacity);

    line(9);
    p._state_colour = (Value(e[__starting_colour]).Int64() & 0xFFFFFF) | (int64_t{0xFF} << 24);
    p._state_halign = Value(e[__starting_halign]).Int64();
    p._state_scale = e[__pre_scale];
    p._offset_stack = ConstArray();

    line(10);
    p.ControlRow(CONTROL_HALIGN, p._state_halign);
    p.ControlRow(CONTROL_COLOUR, integer(p._state_colour));
    line(11);
    p.FontChange(p._state_font_name);

    line(12);
    BufferBytes bytes{buffer};
    for (;;) {
        const int64_t b = bytes.read_byte();
        if (b == 0) break;
        // A plain ASCII byte is its own code, without the sequence decoder.
        const int64_t code = b > 0 && b < 0x80 ? b : CodeFrom(b, [&] { return bytes.read_byte(); });
        p._char_code = code;

        if (p._tag_start >= 0) {
            // A tag may swap the string buffers (a macro's text is read
            // from the other one): read on from whichever is current.
            if (ScanTag(p, buffer, bytes)) {
                buffer = p.StringBuffer();
                bytes = BufferBytes(buffer);
            }
            continue;
        }
        if (code == '[' && !p._ignore_command_tags) {
            if (p._skip_next_open_bracket) {
                p._skip_next_open_bracket = false;
                continue;
            }
            // A second bracket is one byte, and no other character's first
            // byte is that byte: the next byte tells without decoding.
            const int64_t next = bytes.peek_byte();
            if ((next >= 0 ? next : PeekCode(buffer)) != '[') {
                p._tag_start = tell_buffer(buffer).Int64();
                p._tag_depth = 1;
                p._tag_parameter_count = 0;
                continue;
            }
        }
        if (code == 10) {
            p.NewlineRow();
        } else if (code == 9) {
            p.SpecialRow(9, BIDI_SPACE, 4 * p._space_width, 4 * p._space_width);
        } else if (code == 32) {
            p.SpecialRow(32, BIDI_SPACE, p._space_width, p._space_width);
        } else if (code == 160) {
            p.SpecialRow(160, BIDI_NEUTRAL, p._space_width, p._space_width);
        } else if (code == 8203) {
            p.SpecialRow(8203, BIDI_SPACE, 0, 0);
        } else if (code > 32) {
            p.ScriptBranch();
            if (code == '[') p._skip_next_open_bracket = true;
        }
    }

    line(13);
    p.CloseScaleRun();
    if (p._glyph_count > 0) {
        while (p._offset_stack.ArrayLength() >= 3) {
            const Value oy = array_pop(p._offset_stack);
            const Value ox = array_pop(p._offset_stack);
            const Value start = array_pop(p._offset_stack);
            ds_grid_add_region(p._glyph_grid, start, GLYPH_X, p._glyph_count - 1, GLYPH_X, ox);
            ds_grid_add_region(p._glyph_grid, start, GLYPH_Y, p._glyph_count - 1, GLYPH_Y, oy);
        }
    }
    line(14);
    if (p._model[__has_arabic] || p._model[__has_hebrew]) p._model[__has_r2l] = true;
    if (is_undefined(p._model[__valign])) p._model[__valign] = e[__starting_valign];

    line(15);
    const GridCells& g = p._glyph_grid;
    const int64_t end = p._glyph_count;
    set_cell(g, end, GLYPH_UNICODE, 0);
    set_cell(g, end, GLYPH_BIDI, p._overall_bidi);
    for (int c = GLYPH_X; c <= GLYPH_LEFT_OFFSET; ++c) set_cell(g, end, c, 0);
    set_cell(g, end, GLYPH_CONTROL_COUNT, p._control_count);

    line(16);
    p._generator_state[__glyph_count] = p._glyph_count + 1;
    p._generator_state[__control_count] = p._control_count;
}

} // namespace parser_scan

} // namespace game::dz::gen

namespace game {

// __dozadovi_gen_2_parser()
kit::Value Script___dozadovi_gen_2_parser(kit::Args)
{
    dz::gen::parser_scan::Run();
    return kit::undefined;
}

} // namespace game
