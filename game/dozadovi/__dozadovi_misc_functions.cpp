// The library's diagnostics (trace, loud, fatal error), the font data
// lookup, the UTF-8 buffer codec, and its small utilities: a congruential
// random generator, a linear array search, the Krutidev tag test and a
// sprite's speed in frames per game frame.

#include <cmath>
#include <cstdint>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// The text of trace and loud: reals with exactly four decimals, every other
// value as string() writes it.
Value DiagnosticText(const ConstString& prefix, const Args& args)
{
    Value text = prefix;
    for (int i = 0; i < args.count(); ++i) {
        Value part = args[i];
        text += is_real(part) ? string_format(part, 0, 4) : string(part);
    }
    return text;
}

// One byte at the buffer's position (or at an offset when peeking), as an
// integer; a byte that is not there is the buffer functions' error.
int64_t NextByte(const Value& buffer, const Value* offset)
{
    if (offset == nullptr) return read_byte(buffer);
    return buffer_peek(buffer, *offset, buffer_u8).Int64();
}

// Decodes one code point; the continuation bytes come from next(k) for the
// k-th byte after the lead. A one-byte sequence stays a real.
template <class Next>
Value DecodeUtf8(int64_t b0, const Next& next)
{
    if ((b0 & 0xE0) == 0xC0) return integer(((b0 & 0x1F) << 6) + (next(1) & 0x3F));
    if ((b0 & 0xF0) == 0xE0) return integer(((b0 & 0x0F) << 12) + ((next(1) & 0x3F) << 6) + (next(2) & 0x3F));
    if ((b0 & 0xF8) == 0xF0) {
        return integer(((b0 & 0x07) << 18) + ((next(1) & 0x3F) << 12) + ((next(2) & 0x3F) << 6) + (next(3) & 0x3F));
    }
    return Value(static_cast<double>(b0));
}

} // namespace

// ---- diagnostics --------------------------------------------------------------------------

// __dozadovi_trace(...): one line on the debug output.
Value Script___dozadovi_trace(Args args)
{
    line(1);
    show_debug_message(DiagnosticText("VovovivaRO: "_s, args));
    return undefined;
}

// __dozadovi_loud(...): the line, then the same text in a message box.
Value Script___dozadovi_loud(Args args)
{
    line(1);
    Value text = DiagnosticText("Rudazivo Divizu:\n"_s, args);
    show_debug_message(text);
    show_message(text);
    return undefined;
}

// __dozadovi_error(...): the message on the debug output, continuation
// lines indented, then a fatal error that does not return.
Value Script___dozadovi_error(Args args)
{
    line(1);
    Value message = ""_s;
    for (int i = 0; i < args.count(); ++i) message += string(args[i]);
    line(2);
    show_debug_message("Rudazivo Divizu 9.6.5 beta: "_s + string_replace_all(message, "\n"_s, "\n          "_s));
    line(3);
    show_error(" \nRudazivo Divizu 9.6.5 beta:\n"_s + message + "\n "_s, true);
    return undefined;
}

// __dozadovi_get_font_data(name): the font record the registry holds under
// the name; a name it lacks is fatal.
Value Script___dozadovi_get_font_data(Args args)
{
    Value s = statics([](const Value& s) { s[_font_data_map] = __dozadovi_system()[__font_data_map]; });
    line(1);
    Value name = args[0];
    Value data = ds_map_find_value(s[_font_data_map], name);
    if (is_undefined(data)) {
        line(2);
        Value message = "Font \""_s + string(name) + "\" not recognised"_s;
        if (__dozadovi_system()[__qvMightRemoveUnusedAssets]) {
            message += "\nThis may indicate that unused assets have been stripped from the project\nPlease untick "
                       "\"Automatically remove unused assets when compiling\" in Game Options"_s;
        }
        __dozadovi_error(message);
    }
    return data;
}

// ---- the UTF-8 codec ----------------------------------------------------------------------

// __dozadovi_buffer_read_unicode(buffer): the code point at the position,
// which moves past its bytes.
Value Script___dozadovi_buffer_read_unicode(Args args)
{
    line(1);
    Value buffer = args[0];
    const int64_t b0 = NextByte(buffer, nullptr);
    return DecodeUtf8(b0, [&](int) { return NextByte(buffer, nullptr); });
}

// __dozadovi_buffer_peek_unicode(buffer, offset): the code point at the
// offset; the position stays.
Value Script___dozadovi_buffer_peek_unicode(Args args)
{
    line(1);
    Value buffer = args[0];
    Value offset = args[1];
    const int64_t b0 = NextByte(buffer, &offset);
    return DecodeUtf8(b0, [&](int k) {
        Value at = offset + k;
        return NextByte(buffer, &at);
    });
}

// __dozadovi_buffer_write_unicode(buffer, value): the code point's UTF-8
// bytes at the position; a value past U+10FFFF writes nothing.
Value Script___dozadovi_buffer_write_unicode(Args args)
{
    line(1);
    Value buffer = args[0];
    Value value = args[1];
    const int64_t v = value.Int64();
    auto put = [&](int64_t byte) { buffer_write(buffer, buffer_u8, integer(byte)); };
    if (value <= 0x7F) {
        put(v);
    } else if (value <= 0x7FF) {
        put(0xC0 | (v >> 6));
        put(0x80 | (v & 0x3F));
    } else if (value <= 0xFFFF) {
        put(0xE0 | (v >> 12));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    } else if (value <= 0x10FFFF) {
        put(0xF0 | (v >> 18));
        put(0x80 | ((v >> 12) & 0x3F));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    }
    return undefined;
}

// ---- small utilities ----------------------------------------------------------------------

// __dozadovi_random(): a real in [0, 1) from a multiplicative congruential
// generator worked in doubles, seeded once from the clock.
Value Script___dozadovi_random(Args)
{
    Value s = statics([](const Value& s) { s[_lcg] = date_current_datetime() * 100; });
    line(1);
    const double lcg = std::fmod(48271.0 * s[_lcg].get().Real(), 2147483647.0);
    s[_lcg] = lcg;
    return lcg / 2147483648.0;
}

// __dozadovi_array_find_index(array, value): the first index whose element
// equals the value, or -1.
Value Script___dozadovi_array_find_index(Args args)
{
    line(1);
    Value array = args[0];
    Value value = args[1];
    const int32_t count = array.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        if (array[Value(i)].get() == value) return i;
    }
    return -1;
}

// __dozadovi_asset_is_krutidev(asset, asset_type): the asset carries one of
// the three spellings of the Krutidev tag.
Value Script___dozadovi_asset_is_krutidev(Args args)
{
    line(1);
    Value tags = asset_get_tags(args[0], args[1]);
    const int32_t count = tags.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value tag = tags[Value(i)];
        if (tag == "dozadovi krutidev"_s || tag == "Dozadovi krutidev"_s || tag == "Dozadovi Krutidev"_s) return true;
    }
    return false;
}

// __dozadovi_image_speed_get(sprite): the sprite's speed in frames per game frame.
Value Script___dozadovi_image_speed_get(Args args)
{
    line(1);
    Value sprite = args[0];
    if (sprite_get_speed_type(sprite) == 1) return sprite_get_speed(sprite);
    return sprite_get_speed(sprite) / game_get_speed(0);
}

} // namespace game
