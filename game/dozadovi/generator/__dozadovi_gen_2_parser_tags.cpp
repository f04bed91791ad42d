// The parser's command tags: the tag table, and what each tag does to the
// formatting state, the glyph rows and the control rows; in-line sprites,
// surfaces and textures, regions, events, sounds and macros among them.
// After every tag the requested alignments are applied.

#include <algorithm>
#include <cmath>

#include "game/dozadovi/generator/Parser.h"

namespace game::dz::gen {

// Run builds this map when the static slot for it is still undefined, and later parses reuse it.
// Spellings that share a number are one tag. The numbers are the cases of Numbered and
// RunsScripts, so a new tag needs a case in the first and, when its action may run script code, in
// the second too.
Value BuildCommandTagTable()
{
    struct Entry {
        const char* name;
        int number;
    };
    // The empty name is what the brackets [] alone give, so [] and [/] both reset the formatting.
    static const Entry kTags[] = {
        {"", 0},           {"/", 0},           {"/font", 1},         {"/f", 1},           {"/colour", 2},
        {"/color", 2},     {"/c", 2},          {"/alpha", 3},        {"/a", 3},           {"/scale", 4},
        {"/s", 4},         {"/page", 6},       {"scale", 7},         {"scaleStack", 8},   {"alpha", 10},
        {"fa_left", 11},   {"fa_center", 12},  {"fa_centre", 12},    {"fa_right", 13},    {"fa_top", 14},
        {"fa_middle", 15}, {"fa_bottom", 16},  {"pin_left", 17},     {"pin_center", 18},  {"pin_centre", 18},
        {"pin_right", 19}, {"fa_justify", 20}, {"nbsp", 21},         {"&nbsp", 21},       {"nbsp;", 21},
        {"&nbsp;", 21},    {"cycle", 22},      {"/cycle", 23},       {"r", 24},           {"/b", 24},
        {"/i", 24},        {"/bi", 24},        {"b", 25},            {"i", 26},           {"bi", 27},
        {"surface", 28},   {"region", 29},     {"/region", 30},      {"zwsp", 31},        {"typistSound", 32},
        {"typistSoundPerChar", 33},            {"r2l", 34},          {"l2r", 35},         {"indent", 36},
        {"/indent", 37},   {"offset", 38},     {"offsetPop", 39},    {"texture", 40},
    };
    Value map = ds_map_create();
    for (const Entry& tag : kTags) ds_map_set(map, Value::String(tag.name), tag.number);
    return map;
}

namespace parser_tags {

// Macros one parse may expand: a macro whose text holds its own tag would
// otherwise expand for ever.
constexpr int64_t kMacroExpansionLimit = 10000;

// k must be below the number of pieces; nothing checks it here. The reference is for use within
// the current tag, because ScanTag clears the list of pieces before it reads the next one.
const Value& Piece(const Parser& p, int64_t k)
{
    return p._tag_pieces[static_cast<size_t>(k)]->text;
}

// A new array of the pieces from first on, for a record that keeps them.
Value PieceArray(const Parser& p, size_t first)
{
    Value pieces = ConstArray();
    for (size_t k = first; k < p._tag_pieces.size(); ++k) array_push(pieces, p._tag_pieces[k]->text);
    return pieces;
}

// The pieces joined as the tag was written, for messages.
Value TagText(const Parser& p)
{
    // For [scale,abc] this gives "scale,abc", without the brackets.
    Value text = ""_s;
    for (int64_t k = 0; k < p._tag_parameter_count; ++k) text += (k == 0 ? ""_s : ","_s) + string(Piece(p, k));
    return text;
}

// real of piece k. A piece that is missing or is no number is traced and
// the tag is ignored (false), so that a typo in a text does not end the game.
bool Number(const Parser& p, int64_t k, Value* out)
{
    if (k >= p._tag_parameter_count) {
        __dozadovi_trace("Not enough parameters for ["_s + string(p.TagCommandName()) + "] tag!"_s);
        return false;
    }
    // A text converts to the same number every time; one that is no number
    // is tried again, so that it is traced every time.
    Parser::TagPiece& piece = *p._tag_pieces[static_cast<size_t>(k)];
    if (piece.converted) {
        *out = piece.number;
        return true;
    }
    bool converted = false;
    // The flag is set after the assignment, so a conversion that throws leaves it false and the
    // caller's value as it was.
    try_catch(
        [&] {
            *out = real(piece.text);
            converted = true;
        },
        [&](const Value& error) { __dozadovi_trace(error); });
    if (converted) {
        piece.converted = true;
        piece.number = *out;
    }
    if (!converted) {
        __dozadovi_trace("Warning! ["_s + TagText(p) + "] ignored: \""_s + string(Piece(p, k)) +
                         "\" is not a number"_s);
    }
    return converted;
}

// Replaces the low 24 bits and keeps the alpha in the byte above them: state 0x80112233 with
// colour 0x0000FF becomes 0x800000FF. The control row carries the whole value, so alpha and colour
// travel together.
void SetColourBits(Parser& p, int64_t colour)
{
    p._state_colour = (p._state_colour & ~int64_t{0xFFFFFF}) | (colour & 0xFFFFFF);
    p.ControlRow(CONTROL_COLOUR, integer(p._state_colour));
}

// The index is a bit position, so effects add up: index 3 sets the value 8 and leaves the other
// bits on. The row holds the full set of flags, not the change.
void EffectOn(Parser& p, const Value& index)
{
    p._state_effect_flags |= int64_t{1} << index.Int64();
    p.ControlRow(CONTROL_EFFECT_FLAGS, integer(p._state_effect_flags));
    p._model[__has_animation] = true;
}

// Clears the one bit and writes the remaining flags. The model keeps its animation mark, since
// glyphs before this tag may still have the effect.
void EffectOff(Parser& p, const Value& index)
{
    p._state_effect_flags &= ~(int64_t{1} << index.Int64());
    p.ControlRow(CONTROL_EFFECT_FLAGS, integer(p._state_effect_flags));
}

// Switches to the font that the current font's data names for this style. When no style is set, or
// the named font is not in the font map, the tag is traced and the current font stays, without a
// control row.
void Style(Parser& p, const Var& member, const char* label, const char* lower)
{
    const Value style = p._font_data[member];
    if (is_undefined(style)) {
        __dozadovi_trace(Value::String(label) + " style not set for font \""_s + string(p._state_font_name) + "\""_s);
        return;
    }
    if (ds_map_exists(p.s[_font_data_map], style)) {
        // The state's name is set before FontChange runs, as the glyph rows that follow name this
        // font in their traces.
        p._state_font_name = dozadovi_font_get_remap(style);
        p.FontChange(p._state_font_name);
        return;
    }
    __dozadovi_trace("Font \""_s + string(style) + "\" not found ("_s + Value::String(lower) + " style for \""_s +
                     string(p._state_font_name) + "\")"_s);
}

// The event's place in the text comes from its control row: glyph rows written after it hold a
// higher control count than those before it.
void Event(Parser& p, const Value& name, const Value& data)
{
    p.ControlRow(CONTROL_EVENT, New(__dozadovi_class_event, name, data));
}

// An in-line image's row: a sprite, a surface or a texture.
void ImageRow(Parser& p, int64_t code, const Value& w, const Value& h)
{
    // This fills the shared columns of the row at _glyph_count but does not advance. The caller
    // adds its own columns to the same row and then calls FinishImageRow.
    p.ReserveGlyphRow();
    const GridCells& g = p._glyph_grid;
    const int64_t r = p._glyph_count;
    set_cell(g, r, GLYPH_UNICODE, code);
    set_cell(g, r, GLYPH_BIDI, BIDI_NEUTRAL);
    set_cell(g, r, GLYPH_X, p._glyph_x_offset);
    set_cell(g, r, GLYPH_Y, p._glyph_y_offset);
    set_cell(g, r, GLYPH_WIDTH, w);
    set_cell(g, r, GLYPH_HEIGHT, h);
    set_cell(g, r, GLYPH_FONT_HEIGHT, h);
    set_cell(g, r, GLYPH_SEPARATION, w);
    set_cell(g, r, GLYPH_LEFT_OFFSET, 0);
    // The image starts at scale 1 whatever the font's glyph scale is; the state's scale reaches it
    // with the other rows when CloseScaleRun multiplies the run.
    set_cell(g, r, GLYPH_SCALE, 1);
    set_cell(g, r, GLYPH_CONTROL_COUNT, p._control_count);
}

// This has to be the last step for an image, because after Advance _glyph_count points at the next
// row. Clearing the join flag keeps an Arabic letter after the image from taking a form joined to
// the letter before it.
void FinishImageRow(Parser& p, int64_t code)
{
    p._last_glyph_joins_next = false;
    p.Advance(code);
}

// True means that the name is a sprite, even when a bad parameter makes the tag write no row.
// OtherTag then stops there and does not try the name as a sound or a colour code.
bool Sprite(Parser& p, const Value& name)
{
    Value sprite = ds_map_find_value(p.s[_external_sprite_map], name);
    if (is_undefined(sprite)) sprite = asset_get_index(name);
    // The handle is the last resort, after the external map and the asset name, and is tried when
    // the system's setting asks for it.
    if (!sprite_exists(sprite) && p.s[_useHandleParse]) sprite = handle_parse(name);
    if (!sprite_exists(sprite)) return false;
    const Value w = sprite_get_width(sprite), h = sprite_get_height(sprite);
    Value image = 0, speed = 1;
    // Naming an image stops the animation unless a speed is given too: [name,2] holds image 2,
    // while [name,2,1] starts at image 2 and plays at the sprite's own speed.
    if (p._tag_parameter_count >= 2) {
        if (!Number(p, 1, &image)) return true;
        speed = 0;
    }
    if (p._tag_parameter_count >= 3 && !Number(p, 2, &speed)) return true;
    // The tag's speed is a factor on the sprite's own speed, so 0.5 plays at half of it.
    speed = speed * __dozadovi_image_speed_get(sprite);
    // A sprite with a single image has nothing to animate, so it does not mark the model.
    if (speed != 0 && sprite_get_number(sprite) > 1) p._model[__has_animation] = true;
    ImageRow(p, GLYPH_CODE_SPRITE, w, h);
    set_cell(p._glyph_grid, p._glyph_count, GLYPH_SPRITE_INDEX, sprite);
    set_cell(p._glyph_grid, p._glyph_count, GLYPH_IMAGE_INDEX, image);
    set_cell(p._glyph_grid, p._glyph_count, GLYPH_IMAGE_SPEED, speed);
    FinishImageRow(p, GLYPH_CODE_SPRITE);
    return true;
}

void Surface(Parser& p)
{
    Value surface;
    if (p.s[_useHandleParse]) {
        if (p._tag_parameter_count < 2) {
            // Piece 1 does not exist here, so this call just traces that a parameter is missing;
            // its result is not needed.
            Number(p, 1, &surface);
            return;
        }
        surface = handle_parse(Piece(p, 1));
    } else if (!Number(p, 1, &surface)) {
        return;
    }
    const Value w = surface_get_width(surface), h = surface_get_height(surface);
    ImageRow(p, GLYPH_CODE_SURFACE, w, h);
    const GridCells& g = p._glyph_grid;
    const int64_t r = p._glyph_count;
    set_cell(g, r, GLYPH_TEXTURE, __dozadovi_surface_get_material(surface));
    // The coordinates from 0 to 1 on both axes show the whole surface.
    set_cell(g, r, GLYPH_U0, 0);
    set_cell(g, r, GLYPH_U1, 1);
    set_cell(g, r, GLYPH_V0, 0);
    set_cell(g, r, GLYPH_V1, 1);
    FinishImageRow(p, GLYPH_CODE_SURFACE);
}

void Texture(Parser& p)
{
    Value texture, x, y, w, h;
    // The tests stop at the first parameter that fails, so one message is traced and no row is
    // written.
    if (!Number(p, 1, &texture) || !Number(p, 2, &x) || !Number(p, 3, &y) || !Number(p, 4, &w) ||
        !Number(p, 5, &h)) {
        return;
    }
    // The rectangle is given in pixels, and the texel size turns it into texture coordinates. On a
    // texture 256 wide, x = 64 and w = 32 give U from 0.25 to 0.375.
    const Value tw = texture_get_texel_width(texture), th = texture_get_texel_height(texture);
    ImageRow(p, GLYPH_CODE_TEXTURE, w, h);
    const GridCells& g = p._glyph_grid;
    const int64_t r = p._glyph_count;
    set_cell(g, r, GLYPH_TEXTURE, __dozadovi_texture_get_material(texture));
    set_cell(g, r, GLYPH_U0, x * tw);
    set_cell(g, r, GLYPH_U1, (x + w) * tw);
    set_cell(g, r, GLYPH_V0, y * th);
    set_cell(g, r, GLYPH_V1, (y + h) * th);
    FinishImageRow(p, GLYPH_CODE_TEXTURE);
}

// Piece 0 is the macro's name, so the arguments start at piece 1 and number one less than the
// pieces. They are passed as texts, even when they hold digits.
Value CallMacro(const Parser& p, const Value& f)
{
    auto a = [&](int64_t k) { return Piece(p, k); };
    switch (p._tag_parameter_count - 1) {
    case 0: return f();
    case 1: return f(a(1));
    case 2: return f(a(1), a(2));
    case 3: return f(a(1), a(2), a(3));
    case 4: return f(a(1), a(2), a(3), a(4));
    case 5: return f(a(1), a(2), a(3), a(4), a(5));
    case 6: return f(a(1), a(2), a(3), a(4), a(5), a(6));
    case 7: return f(a(1), a(2), a(3), a(4), a(5), a(6), a(7));
    // This is the case of eight arguments, since Macro turns away longer tags before it calls.
    default: return f(a(1), a(2), a(3), a(4), a(5), a(6), a(7), a(8));
    }
}

// The macro's text takes the tag's place in the buffer the scan reads.
void Macro(Parser& p, const Value& f)
{
    // Nine pieces are the name and eight arguments, the most that CallMacro can pass on.
    if (p._tag_parameter_count > 9) {
        __dozadovi_error("Macro argument count "_s + string(p._tag_parameter_count) + " unsupported"_s);
        return;
    }
    // The count runs over the whole parse and all its macros, nested or not, and is raised before
    // the macro is called.
    if (++p._macro_expansions > kMacroExpansionLimit) {
        __dozadovi_error("Macro ["_s + string(p.TagCommandName()) + "] expanded more than "_s +
                         string(kMacroExpansionLimit) + " times in one text: does a macro's text hold its own tag?"_s);
        return;
    }
    const Value text = string(CallMacro(p, f));
    // The macro's script may have changed fonts or tables, so the kept glyph rows, kerning amounts
    // and tag lookups are dropped.
    p.ForgetFontAnswers();
    const Value buffer = p.s[_string_buffer];
    const Value other = p.s[_other_string_buffer];
    // The position lies just after the tag's closing bracket, as ScanTag has read the pieces up to
    // it. For "Hi [name]!" with an end of 19, the position is 9 and 10 bytes remain; a macro text
    // "Bob" makes the new end 3 + 10 = 13.
    const int64_t position = buffer_tell(buffer).Int64();
    const int64_t remaining = p._buffer_end - position;
    p._buffer_end = string_byte_length(text).Int64() + remaining;
    if (p._buffer_end > buffer_get_size(other).Int64()) buffer_resize(other, p._buffer_end);
    buffer_seek(other, buffer_seek_start, 0);
    // buffer_text writes no zero terminator. One here would end the scan before the rest of the
    // text.
    buffer_write(other, buffer_text, text);
    // The remaining bytes include the terminator and the zero bytes after it, which the look-ahead
    // reads rely on.
    buffer_copy(buffer, position, remaining, other, buffer_tell(other));
    // Reading starts at the macro's own text, so tags inside it are parsed like any others.
    buffer_seek(other, buffer_seek_start, 0);
    // The two buffers trade places, and the old one is ready to receive the next macro's text. Run
    // fetches the current buffer again after each applied tag, which is how the scan moves over to
    // this one.
    p.s[_string_buffer] = other;
    p.s[_other_string_buffer] = buffer;
}

bool Sound(Parser& p, const Value& name)
{
    if (asset_get_type(name) == asset_sound) {
        // The pieces are taken from the first one on, because the tag's name is itself the sound.
        Event(p, "__dozadovi_audio_playback__"_s, PieceArray(p, 0));
        return true;
    }
    if (ds_map_exists(p.s[_external_sound_map], name)) {
        Event(p, "__dozadovi_audio_playback__"_s, Array(ds_map_find_value(p.s[_external_sound_map], name)));
        return true;
    }
    return false;
}

// Takes $ or # before hex digits, and d$ or d# (or D) before a decimal number. False means that
// the name has none of these shapes; a code whose digits cannot be read still counts as handled.
bool ColourCode(Parser& p, const Value& name)
{
    const Value first = string_copy(name, 1, 1), second = string_copy(name, 2, 1);
    const int64_t length = string_length(name).Int64();
    // Seven characters are the prefix and six digits, as in #FF8000. A longer name with this
    // prefix is no colour code.
    const bool hex = length <= 7 && (first == "$"_s || first == "#"_s);
    const bool decimal = !hex && (first == "d"_s || first == "D"_s) && (second == "$"_s || second == "#"_s);
    if (!hex && !decimal) return false;
    // Script strings count from 1, so position 2 skips a one-character prefix and position 3 a
    // two-character one. The length asks for more than is left, and the copy ends with the string.
    const Value digits = string_copy(name, hex ? 2 : 3, length);
    Value colour;
    bool converted = false;
    try_catch(
        [&] {
            colour = hex ? dozadovi_rgb_to_bgr(real("0x"_s + digits)) : real(digits);
            converted = true;
        },
        [&](const Value& error) { __dozadovi_trace(error); });
    if (!converted) {
        __dozadovi_trace("Error! \""_s + digits + "\" could not be converted into a "_s +
                         (hex ? "hexcode"_s : "decimal"_s));
        // Unreadable digits fall back to the element's starting colour, not to the colour in use
        // before the tag.
        colour = p._element[__starting_colour];
    }
    SetColourBits(p, colour.Int64());
    return true;
}

// Applies the alignment that the tag asked for, if it differs from the current one. A line has one
// alignment, so a change in the middle of a line also breaks the line.
void HorizontalAlignmentStep(Parser& p)
{
    if (is_undefined(p._pending_halign) || p._pending_halign == p._state_halign) return;
    p._state_halign = p._pending_halign.Int64();
    p._pending_halign = undefined;
    p._glyph_x_offset = p._font_halign_offsets[Value(p._state_halign)];
    // This row comes before the line break below, so that the break's control count already
    // includes the new alignment.
    p.ControlRow(CONTROL_HALIGN, p._state_halign);
    if (p._glyph_count > 0) {
        if (p._last_glyph_code != 0 && p._last_glyph_code != 10) {
            p.NewlineRow();
        } else {
            const int64_t last = p._glyph_count - 1;
            // The text already stands at a break, so no second one is added. The last row's
            // control count is raised by one instead, to take in the alignment row just written.
            set_cell(p._glyph_grid, last, GLYPH_CONTROL_COUNT, cell(p._glyph_grid, last, GLYPH_CONTROL_COUNT) + 1);
        }
    }
}

// The tag's action by its number in the tag table.
void Numbered(Parser& p, int64_t number)
{
    const Value& e = p._element;
    Value v;
    switch (number) {
    case 0:
        // The run is closed while _state_scale still holds the old scale, which is the one its
        // rows are to be multiplied by.
        p.CloseScaleRun();
        // The font is changed only when it differs, which saves a control row and the loss of the
        // kept glyph answers.
        if (p._state_font_name != p._starting_font) {
            p._state_font_name = p._starting_font;
            p.FontChange(p._state_font_name);
        }
        // The reset covers font, effect flags, scale, colour and alpha. Alignment, regions,
        // indents and the offset stack stay as they are.
        p._state_effect_flags = 0;
        p._state_scale = e[__pre_scale];
        p._state_colour = (Value(e[__starting_colour]).Int64() & 0xFFFFFF) | (int64_t{0xFF} << 24);
        p.ControlRow(CONTROL_EFFECT_FLAGS, 0);
        p.ControlRow(CONTROL_COLOUR, integer(p._state_colour));
        break;
    case 1:
        if (p._state_font_name != p._starting_font) {
            p._state_font_name = p._starting_font;
            p.FontChange(p._state_font_name);
        }
        break;
    case 2: SetColourBits(p, Value(e[__starting_colour]).Int64()); break;
    case 3:
        // Full alpha goes into the top byte and the colour bits stay.
        p._state_colour = (p._state_colour & 0xFFFFFF) | (int64_t{0xFF} << 24);
        p.ControlRow(CONTROL_COLOUR, integer(p._state_colour));
        break;
    case 4:
        // Closing comes before the new scale: in [scale,2]AB[/scale]C with a starting scale of 1,
        // the rows of A and B are doubled here and C begins a run of its own.
        p.CloseScaleRun();
        p._state_scale = e[__pre_scale];
        break;
    case 6: p.SpecialRow(GLYPH_CODE_PAGE_BREAK, BIDI_BREAK, 0, 0); break;
    case 7:
    case 8:
        if (p._tag_parameter_count <= 1) {
            __dozadovi_trace(number == 7 ? "Not enough parameters for [scale] tag!"_s
                                         : "Not enough parameters for [scaleStack] tag!"_s);
            break;
        }
        if (!Number(p, 1, &v)) break;
        p.CloseScaleRun();
        // [scale] counts from the element's starting scale and [scaleStack] from the current one.
        // With a starting scale of 1.5, [scale,2] gives 3, a following [scaleStack,2] gives 6, and
        // another [scale,2] gives 3 again.
        p._state_scale = (number == 7 ? Value(e[__pre_scale]) : p._state_scale) * v;
        break;
    case 10: {
        if (!Number(p, 1, &v)) break;
        // The clamp keeps the result within one byte, so the shift cannot disturb other bits: 0.5
        // becomes 127, and 2 becomes 255.
        const double a = std::clamp(v.Real(), 0.0, 1.0);
        p._state_colour = (p._state_colour & 0xFFFFFF) | (static_cast<int64_t>(std::floor(a * 255)) << 24);
        p.ControlRow(CONTROL_COLOUR, integer(p._state_colour));
        break;
    }
    // The alignment tags only note their request. ApplyTag carries it out after the action,
    // through the horizontal or the vertical step.
    case 11: p._pending_halign = HALIGN_LEFT; break;
    case 12: p._pending_halign = HALIGN_CENTRE; break;
    case 13: p._pending_halign = HALIGN_RIGHT; break;
    case 14: p._pending_valign = 0; break;
    case 15: p._pending_valign = 1; break;
    case 16: p._pending_valign = 2; break;
    case 17: p._pending_halign = HALIGN_PIN_LEFT; break;
    case 18: p._pending_halign = HALIGN_PIN_CENTRE; break;
    case 19: p._pending_halign = HALIGN_PIN_RIGHT; break;
    case 20: p._pending_halign = HALIGN_JUSTIFY; break;
    case 21: {
        int64_t n = 1;
        if (p._tag_parameter_count == 2) {
            if (!Number(p, 1, &v)) break;
            // The count is cut to a whole number: 2.7 writes two spaces, and zero or less writes
            // none.
            n = static_cast<int64_t>(std::trunc(v.Real()));
        }
        for (int64_t k = 0; k < n; ++k) p.SpecialRow(160, BIDI_NEUTRAL, p._space_width, p._space_width);
        break;
    }
    case 22: {
        int64_t c[4] = {0, 0, 0, 0};
        for (int k = 1; k <= 4; ++k) {
            if (p._tag_parameter_count <= k) continue;
            // Returning leaves the whole tag before any row is written; a break would leave just
            // this loop and still switch the effect on.
            if (!Number(p, k, &v)) return;
            // Given values are raised to at least 1, so a 0 byte marks a value that the tag left
            // out.
            c[k - 1] = static_cast<int64_t>(std::trunc(std::max(1.0, v.Real())));
        }
        EffectOn(p, ds_map_find_value(p.s[_effects_map], "cycle"_s));
        // The four values are packed one to a byte, the first lowest: [cycle,10,20] gives 10 + 20
        // * 256 = 5130.
        p.ControlRow(CONTROL_CYCLE, integer(c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24)));
        p._model[__has_animation] = true;
        break;
    }
    case 23:
        EffectOff(p, ds_map_find_value(p.s[_effects_slash_map], "/cycle"_s));
        // Undefined data ends the cycle, as it ends a region in [/region].
        p.ControlRow(CONTROL_CYCLE, undefined);
        break;
    case 24: Style(p, __style_regular, "Regular", "regular"); break;
    case 25: Style(p, __style_bold, "Bold", "bold"); break;
    case 26: Style(p, __style_italic, "Italic", "italic"); break;
    case 27: Style(p, __style_bold_italic, "Bold-Italic", "bold-italic"); break;
    case 28: Surface(p); break;
    case 29:
        // The name must be a single piece, so a comma inside it is refused as well.
        if (p._tag_parameter_count != 2) {
            __dozadovi_error("[region] tags must contain a name e.g. [region,This is a region]"_s);
            break;
        }
        p.ControlRow(CONTROL_REGION, Piece(p, 1));
        break;
    case 30: p.ControlRow(CONTROL_REGION, undefined); break;
    case 31: p.SpecialRow(8203, BIDI_SPACE, 0, 0); break;
    case 32:
        // The count includes the tag's name, so five pieces mean four arguments.
        if (p._tag_parameter_count != 5) {
            __dozadovi_error("[typistSound] tags must use the same number of arguments as .sound()"_s);
            break;
        }
        Event(p, "__dozadovi_typist_sound__"_s, PieceArray(p, 0));
        break;
    case 33:
        if (p._tag_parameter_count != 4 && p._tag_parameter_count != 5) {
            __dozadovi_error("[typistSoundPerChar] tags must use the same number of arguments as .sound_per_char()"_s);
            break;
        }
        Event(p, "__dozadovi_typist_sound_per_char__"_s, PieceArray(p, 0));
        break;
    // The direction tags write the Unicode marks U+200F and U+200E as rows without width, which
    // take part in the text's direction but take up no room.
    case 34: p.SpecialRow(8207, BIDI_RTL, 0, 0); break;
    case 35: p.SpecialRow(8206, BIDI_LTR, 0, 0); break;
    case 36: p.ControlRow(CONTROL_INDENT_START, undefined); break;
    case 37: p.ControlRow(CONTROL_INDENT_STOP, undefined); break;
    case 38: {
        Value ox = 0, oy = 0;
        if (p._tag_parameter_count > 1 && !Number(p, 1, &ox)) break;
        if (p._tag_parameter_count > 2 && !Number(p, 2, &oy)) break;
        // An offset is three entries, the first row it covers and its two amounts, so readers must
        // pop them in reverse. [offset,5] after ten rows pushes 10, 5 and 0. Nothing moves until
        // [offsetPop] or the end of the parse, when the covered rows are known.
        array_push(p._offset_stack, p._glyph_count, ox, oy);
        break;
    }
    case 39:
        if (p._glyph_count > 0 && p._offset_stack.ArrayLength() >= 3) {
            const Value oy = array_pop(p._offset_stack);
            const Value ox = array_pop(p._offset_stack);
            const Value start = array_pop(p._offset_stack);
            // The amounts are added to all rows from the start to the latest one, so nested
            // offsets add up on the rows they share.
            ds_grid_add_region(p._glyph_grid, start, GLYPH_X, p._glyph_count - 1, GLYPH_X, ox);
            ds_grid_add_region(p._glyph_grid, start, GLYPH_Y, p._glyph_count - 1, GLYPH_Y, oy);
        }
        break;
    case 40: Texture(p); break;
    default: break;
    }
}

// Whether the action of a tag of the table, by its number, may run script
// code (a font change, an event's constructor, a material's script), which
// may change what the tables hold.
bool RunsScripts(int64_t number)
{
    switch (number) {
    case 0:
    case 1:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 32:
    case 33:
    case 40: return true;
    // For these tags ApplyTag keeps the lookups made so far. A tag whose action starts to call
    // scripts has to join the list above, or stale lookups could be used after it.
    default: return false;
    }
}

// Which of the tables holds a tag of this name (none of them: Other), and
// what it holds for it.
Parser::TagKind FindTag(const Parser& p, const Value& name, Value* found)
{
    const Value& s = p.s;
    *found = map_find(s[_command_tag_lookup_accelerator_map], name);
    // The order of the tables decides when a name is in several: a numbered tag comes before an
    // effect, and an effect before a colour.
    if (!is_undefined(*found)) return Parser::TagKind::Numbered;
    if (map_exists(s[_effects_map], name)) {
        *found = map_find(s[_effects_map], name);
        return Parser::TagKind::EffectOn;
    }
    if (map_exists(s[_effects_slash_map], name)) {
        *found = map_find(s[_effects_slash_map], name);
        return Parser::TagKind::EffectOff;
    }
    if (struct_exists(s[_colors_struct], name)) {
        *found = struct_get(s[_colors_struct], name);
        return Parser::TagKind::Colour;
    }
    return Parser::TagKind::Other;
}

// A tag that none of the tables names: an event, a macro, a font, a
// sprite, a sound or a colour code, in that order.
void OtherTag(Parser& p, const Value& name)
{
    const Value& s = p.s;
    if (map_exists(s[_typewriter_events_map], name)) {
        // The event's data leaves the command name out.
        Event(p, name, PieceArray(p, 1));
    } else if (ds_map_exists(s[_macros_map], name)) {
        Macro(p, ds_map_find_value(s[_macros_map], name));
    } else if (ds_map_exists(s[_font_data_map], name)) {
        // The remapped name is what the state keeps, so later comparisons with the starting font,
        // which is remapped too, compare like with like.
        p._state_font_name = dozadovi_font_get_remap(name);
        p.FontChange(p._state_font_name);
    } else if (!Sprite(p, name) && !Sound(p, name) && !ColourCode(p, name)) {
        // The tag has already been read from the buffer, so it is left out of the text and just
        // traced.
        __dozadovi_trace("Warning! Unrecognised command tag ["_s + TagText(p) + "]"_s);
    }
}

} // namespace parser_tags

// ScanTag calls this once the pieces are read; there is at least one, so piece 0 exists even for
// []. It finds what the name stands for, runs the action and then applies the requested
// alignments.
void Parser::ApplyTag()
{
    using namespace parser_tags;
    TagPiece& command = *_tag_pieces[0];
    const Value& name = command.text;
    // Requests are cleared first because the horizontal step leaves one standing when it equals
    // the current alignment.
    _pending_halign = undefined;
    _pending_valign = undefined;
    // A repeated tag gets the same remembered piece, so a second [c_red] skips the tables as long
    // as the generation has not moved on.
    if (command.generation != _tag_generation) {
        command.kind = FindTag(*this, name, &command.found);
        command.generation = _tag_generation;
    }
    bool ran_scripts = false;
    switch (command.kind) {
    case TagKind::Numbered:
        Numbered(*this, command.found.Int64());
        ran_scripts = RunsScripts(command.found.Int64());
        break;
    case TagKind::EffectOn: EffectOn(*this, command.found); break;
    case TagKind::EffectOff: EffectOff(*this, command.found); break;
    case TagKind::Colour: SetColourBits(*this, command.found.Int64()); break;
    default:
        OtherTag(*this, name);
        ran_scripts = true;
        break;
    }
    // The generation moves after the action, so lookups made before the scripts ran, this tag's
    // included, are made again at their next use.
    if (ran_scripts) ++_tag_generation;
    // The steps follow the action because FontChange sets the glyph offsets from the alignment in
    // force before the tag, and a new alignment must replace them.
    HorizontalAlignmentStep(*this);
    VerticalAlignmentStep();
}

// The model has one vertical alignment for the whole text. The first tag sets it, a repeat of the
// same value is accepted, and a different value is an error. If no tag sets it, Run fills in the
// starting one at the end.
void Parser::VerticalAlignmentStep()
{
    if (is_undefined(_pending_valign)) return;
    const Value valign = _model[__valign];
    if (is_undefined(valign)) {
        _model[__valign] = _pending_valign;
    } else if (valign != _pending_valign) {
        __dozadovi_error("In-line vertical alignment cannot be set more than once"_s);
        return;
    }
    _pending_valign = undefined;
    // The new offset applies to rows written from here on; rows already written keep theirs.
    _glyph_y_offset = _font_valign_offsets[Value(_model[__valign])];
}

} // namespace game::dz::gen
