// Markdown-like text made the library's markup in one pass over its bytes:
// the text is edited in place in the library's working buffer while it is
// scanned, markers taken out and style tags written where the kind of text
// changes.

#include <algorithm>

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::markdown_format {

inline const Var _buffer{"_buffer"};
inline const Var _buffer_b{"_buffer_b"};
inline const Var _empty_struct{"_empty_struct"};
inline const Var bullet_sprite{"bullet_sprite"};
inline const Var font{"font"};
inline const Var color{"color"};
inline const Var bold{"bold"};
inline const Var italic{"italic"};
inline const Var prefix{"prefix"};
inline const Var suffix{"suffix"};
inline const Var body{"body"};
inline const Var header1{"header1"};
inline const Var header2{"header2"};
inline const Var header3{"header3"};
inline const Var quote{"quote"};
inline const Var bold_italic{"bold_italic"};
inline const Var link{"link"};

// The default style table, built fresh for every conversion.
inline Value DefaultStyles()
{
    return Struct({
        {body, Struct({})},
        {header1, Struct({{bold, true}, {italic, true}, {scale, 1.6}})},
        {header2, Struct({{bold, true}, {scale, 1.4}})},
        {header3, Struct({{italic, true}, {scale, 1.2}})},
        {quote, Struct({{color, 15198183}, {italic, true}, {scale, 0.9}, {prefix, "  "_s}})},
        {bold, Struct({{bold, true}})},
        {italic, Struct({{italic, true}})},
        {bold_italic, Struct({{bold, true}, {italic, true}})},
        {link, Struct({{bold, true}, {color, 16752607}})},
    });
}

// A member that is absent reads as undefined, as the script reads it.
inline Value Member(const Value& style, const Var& member)
{
    return variable_struct_get(style, Value::String(member.name()));
}

// The runtime's equality for member values, where undefined equals only
// undefined and a text equals only a text.
inline bool Same(const Value& a, const Value& b)
{
    if (is_undefined(a) || is_undefined(b)) return is_undefined(a) && is_undefined(b);
    if (is_string(a) != is_string(b)) return false;
    return a == b;
}

// The scratch buffer is written with buffer_poke, which never grows a
// buffer, so it is grown to fit before each edit.
inline void EnsureSize(const Value& buffer, int64_t size)
{
    const int64_t have = buffer_get_size(buffer).Int64();
    if (have < size) buffer_resize(buffer, std::max(size, 2 * have));
}

// The byte at an offset of the working buffer.
inline int64_t ByteAt(const Value& buffer, int64_t at)
{
    return buffer_peek(buffer, at, buffer_u8).Int64();
}

// The three edits. Each takes the working buffer and the used length, works
// at the given position (the scan's current byte when none), moves the
// whole rest of the text through the scratch buffer, and returns the change
// of the used length. A removal is a replacement by nothing, an insertion a
// replacement of nothing, except that inserting nothing changes nothing.
struct Edits {
    Value scratch;

    int64_t DefaultPosition(const Value& buffer) const { return buffer_tell(buffer).Int64() - 2; }

    int64_t DeleteAndInsert(const Value& buffer, int64_t used, int64_t count, const Value& text,
                            int64_t position) const
    {
        const int64_t n = is_undefined(text) ? 0 : string_byte_length(text).Int64();
        const int64_t rest = used - position - count;
        EnsureSize(scratch, n + rest + 1);
        EnsureSize(buffer, used + n + 1);
        if (n > 0) buffer_poke(scratch, 0, buffer_text, text);
        buffer_copy(buffer, position + count, rest, scratch, n);
        buffer_copy(scratch, 0, n + rest, buffer, position);
        buffer_seek(buffer, buffer_seek_relative, n - 1);
        return n - count;
    }

    int64_t Delete(const Value& buffer, int64_t used, int64_t count, int64_t position) const
    {
        return DeleteAndInsert(buffer, used, count, ""_s, position);
    }

    int64_t Insert(const Value& buffer, int64_t used, const Value& text, int64_t position) const
    {
        if (string_byte_length(text).Int64() <= 0) return 0;
        return DeleteAndInsert(buffer, used, 0, text, position);
    }
};

// One conversion's state.
struct Conversion {
    Value buffer;
    Edits edits;
    Value empty_struct;
    Value default_table;
    Value active_table;
    int64_t used = 0;
    int64_t current = 0;
    int64_t next = 0;
    int64_t previous = 0;
    Value applied; // undefined: no style written yet
    Value wanted = "body"_s;
    bool switch_pending = true;
    bool line_start = true;
    bool indent_open = false;
    bool in_link = false;

    int64_t Cursor() const { return buffer_tell(buffer).Int64(); }
    void Seek(int64_t by) { buffer_seek(buffer, buffer_seek_relative, by); }
    void RefreshNext() { next = ByteAt(buffer, Cursor() - 1); }

    Value Lookup(const Value& style_name) const
    {
        Value style = variable_struct_get(active_table, style_name);
        return is_undefined(style) ? variable_struct_get(default_table, style_name) : style;
    }

    void Want(const char* style)
    {
        wanted = Value::String(style);
        if (!Same(applied, wanted)) switch_pending = true;
    }

    // The bold and italic markers; other wanted styles stay as they are.
    void Toggle(bool bold_marker)
    {
        static const char* const kStates[] = {"body", "italic", "bold", "bold_italic"};
        int level = -1;
        for (int i = 0; i < 4; ++i) {
            if (wanted == Value::String(kStates[i])) level = i;
        }
        if (level >= 0) wanted = Value::String(kStates[level ^ (bold_marker ? 2 : 1)]);
        if (!Same(applied, wanted)) switch_pending = true;
    }

    static int Level(const Value& style)
    {
        Value b = Member(style, bold);
        Value i = Member(style, italic);
        return 2 * (!is_undefined(b) && b.Truth() ? 1 : 0) + (!is_undefined(i) && i.Truth() ? 1 : 0);
    }

    // Writes the tags that lead from the applied style to the wanted one
    // before the current byte; the number of bytes inserted.
    int64_t StyleSwitch()
    {
        switch_pending = false;
        Value old_style = is_undefined(applied) ? empty_struct : Lookup(applied);
        Value new_style = Lookup(wanted);
        Value text = ""_s;
        Value old_suffix = Member(old_style, suffix);
        if (!is_undefined(old_suffix)) text += old_suffix;
        Value old_font = Member(old_style, font), new_font = Member(new_style, font);
        if (!Same(old_font, new_font)) text += is_undefined(new_font) ? Value("[/font]"_s) : "["_s + new_font + "]"_s;
        Value old_scale = Member(old_style, scale), new_scale = Member(new_style, scale);
        if (is_undefined(old_scale)) old_scale = 1;
        if (is_undefined(new_scale)) new_scale = 1;
        if (!Same(old_scale, new_scale)) {
            text += new_scale == 1 ? Value("[/scale]"_s) : "[scale,"_s + string(new_scale) + "]"_s;
        }
        Value old_colour = Member(old_style, color), new_colour = Member(new_style, color);
        if (!Same(old_colour, new_colour)) {
            text += is_undefined(new_colour) ? Value("[/color]"_s) : "[d#"_s + string(new_colour) + "]"_s;
        }
        static const char* const kClose[] = {"", "[/i]", "[/b]", "[/bi]"};
        static const char* const kOpen[] = {"", "[i]", "[b]", "[bi]"};
        const int old_level = Level(old_style), new_level = Level(new_style);
        if (old_level != new_level) text += Value::String(new_level == 0 ? kClose[old_level] : kOpen[new_level]);
        Value new_prefix = Member(new_style, prefix);
        if (!is_undefined(new_prefix)) text += new_prefix;
        const int64_t inserted = edits.Insert(buffer, used, text, edits.DefaultPosition(buffer));
        used += inserted;
        applied = wanted;
        return inserted;
    }

    // A switch before a line-start marker leaves the cursor one byte short
    // of where it stood after the marker's two bytes.
    void SwitchBeforeMarker()
    {
        if (!Same(applied, wanted)) {
            switch_pending = true;
            if (StyleSwitch() > 0) Seek(1);
        }
    }

    // The length of a run of marker bytes from the next byte on: the current
    // byte counts 1, each byte `more` accepts adds 1, a byte `stop` accepts
    // ends the run, anything else (the terminator included) makes it 0.
    template <class More, class Stop>
    int64_t Run(const More& more, const Stop& stop) const
    {
        int64_t count = 1;
        for (int64_t at = Cursor() - 1;; ++at) {
            const int64_t b = ByteAt(buffer, at);
            if (b == 0) return 0;
            if (stop(b)) return count;
            if (!more(b)) return 0;
            ++count;
        }
    }

    // The line-start markers; true when one took the current byte.
    bool LineStartMarker()
    {
        if (current == '>' && next == ' ') {
            Want("quote");
            SwitchBeforeMarker();
            indent_open = true;
            used += edits.DeleteAndInsert(buffer, used, 2, "[indent]"_s, edits.DefaultPosition(buffer));
            RefreshNext();
            line_start = false;
            return true;
        }
        if (current == '#') {
            const int64_t count = Run([](int64_t b) { return b == '#'; }, [](int64_t b) { return b == ' '; });
            if (count > 0) {
                Want(count == 1 ? "header1" : count == 2 ? "header2" : "header3");
                used += edits.Delete(buffer, used, count + 1, edits.DefaultPosition(buffer));
                RefreshNext();
                line_start = false;
                return true;
            }
            return false;
        }
        if ((current == '-' || current == '*') && next == ' ') {
            Want("body");
            SwitchBeforeMarker();
            indent_open = true;
            Value bullet = variable_struct_get(active_table, "bullet_sprite"_s);
            Value marker = "- [indent]"_s;
            if (!is_undefined(bullet)) {
                marker = "["_s + (is_string(bullet) ? bullet : sprite_get_name(bullet)) + "] [indent]"_s;
            }
            used += edits.DeleteAndInsert(buffer, used, 2, marker, edits.DefaultPosition(buffer));
            RefreshNext();
            line_start = false;
            return true;
        }
        if (current >= '0' && current <= '9') {
            const int64_t count = Run([](int64_t b) { return b >= '0' && b <= '9'; },
                                      [](int64_t b) { return b == '.' || b == ')'; });
            if (count > 0) {
                Want("body");
                SwitchBeforeMarker();
                // After the digits, the delimiter and the byte after it; a
                // delimiter that ends the text takes the tag before the
                // terminator, which must stay the text's last byte.
                const int64_t at = std::min(Cursor() + count, used - 1);
                indent_open = true;
                const int64_t n = edits.Insert(buffer, used, "[indent]"_s, at);
                used += n;
                buffer_seek(buffer, buffer_seek_start, at + n + 1);
                RefreshNext();
                previous = 32;
            }
            line_start = false;
            return true;
        }
        return false;
    }

    // A link's "[": true when a "](" follows, which makes it a region tag.
    bool LinkStart()
    {
        int64_t at = Cursor() - 1;
        int64_t paren = -1;
        while (paren < 0) {
            const int64_t b = ByteAt(buffer, at);
            if (b == 0) return false;
            ++at;
            if (b == ']' && ByteAt(buffer, at) == '(') paren = at;
        }
        const int64_t target_start = paren + 1;
        int64_t target_end = target_start;
        while (true) {
            const int64_t b = ByteAt(buffer, target_end);
            if (b == ')' || b == 0) break;
            ++target_end;
        }
        // A target left open runs to the end of the text: it is taken out,
        // but the terminator stays.
        const bool closed = target_end < used - 1;
        if (closed) buffer_poke(buffer, target_end, buffer_u8, 0);
        Value target = buffer_peek(buffer, target_start, buffer_string);
        const int64_t bracket = Cursor() - 2;
        used += edits.Delete(buffer, used, target_end + (closed ? 1 : 0) - target_start, target_start);
        used += edits.Insert(buffer, used, "region,"_s + target + "]"_s, bracket + 1);
        Seek(2);
        RefreshNext();
        in_link = true;
        Want("link");
        return true;
    }

    // The in-line markers; true when one took the current byte. Sets
    // *undone when the text ends in an unescaped backslash.
    bool InlineMarker(bool* undone)
    {
        if (current == '*') {
            const bool pair = next == '*';
            Toggle(pair);
            used += edits.Delete(buffer, used, pair ? 2 : 1, edits.DefaultPosition(buffer));
            RefreshNext();
            return true;
        }
        if (current == '_' && (previous <= 32 || next <= 32)) {
            Toggle(false);
            used += edits.Delete(buffer, used, 1, edits.DefaultPosition(buffer));
            RefreshNext();
            return true;
        }
        if (current == '!' && next == '[') {
            used += edits.Delete(buffer, used, 1, edits.DefaultPosition(buffer));
            RefreshNext();
            return true;
        }
        if (current == '\\') {
            if (next == 0) {
                *undone = true;
                return true;
            }
            used += edits.Delete(buffer, used, 1, edits.DefaultPosition(buffer));
            // The escaped character is passed over whole: a tag written
            // before one of its continuation bytes would split it.
            int64_t skip = 1;
            while ((ByteAt(buffer, Cursor() - 1 + skip) & 0xC0) == 0x80) ++skip;
            Seek(skip);
            RefreshNext();
            return true;
        }
        if (in_link && current == ']' && next == '(') {
            used += edits.DeleteAndInsert(buffer, used, 2, "[/region]"_s, edits.DefaultPosition(buffer));
            RefreshNext();
            Want("body");
            in_link = false;
            return true;
        }
        if (!in_link && current == '[') return LinkStart();
        return false;
    }

    // False when the text ends in an unescaped backslash.
    bool Scan()
    {
        while (next != 0) {
            current = next;
            next = read_buffer(buffer, buffer_u8).Int64();
            if (current == 10 || current == 13) {
                line_start = true;
                if (indent_open) {
                    indent_open = false;
                    used += edits.Insert(buffer, used, "[/indent]"_s, edits.DefaultPosition(buffer));
                    RefreshNext();
                }
                if (!switch_pending && (applied == "quote"_s || applied == "header1"_s || applied == "header2"_s ||
                                        applied == "header3"_s)) {
                    wanted = "body"_s;
                    switch_pending = true;
                }
                continue;
            }
            if (line_start) {
                if (LineStartMarker()) continue;
                if (current <= 32) continue;
                line_start = false;
            }
            bool undone = false;
            if (InlineMarker(&undone)) {
                if (undone) return false;
                continue;
            }
            previous = current;
            if (current <= 32) continue;
            if (switch_pending) {
                StyleSwitch();
                RefreshNext();
            }
        }
        return true;
    }
};

} // namespace dz::markdown_format

// dozadovi_markdown_format(text): the text in the library's markup, or
// undefined when it ends in a backslash that nothing escapes.
Value Script_dozadovi_markdown_format(Args args)
{
    namespace here = dz::markdown_format;
    Value s = statics([](const Value& s) {
        s[here::_empty_struct] = Struct({});
        s[here::_buffer] = __dozadovi_system()[__buffer_a];
        s[here::_buffer_b] = __dozadovi_system()[__buffer_b];
    });
    Value text = args[0];
    line(1);
    here::Conversion c;
    c.buffer = s[here::_buffer];
    c.edits.scratch = s[here::_buffer_b];
    c.empty_struct = s[here::_empty_struct];
    line(2);
    c.default_table = here::DefaultStyles();
    c.active_table = __dozadovi_system()[__state][__markdown_styles_struct];
    line(3);
    buffer_seek(c.buffer, buffer_seek_start, 0);
    buffer_write(c.buffer, buffer_string, text);
    c.used = buffer_tell(c.buffer).Int64();
    buffer_seek(c.buffer, buffer_seek_start, 0);
    line(4);
    c.next = read_buffer(c.buffer, buffer_u8).Int64();
    line(5);
    if (!c.Scan()) return undefined;
    line(6);
    buffer_seek(c.buffer, buffer_seek_start, 0);
    return buffer_read(c.buffer, buffer_string);
}

} // namespace game
