// The configuration literal writer: any value appended to a buffer as the
// text of a script literal (brace and bracket blocks of indented lines,
// quoted escaped strings, short decimals, assets by name), the form the
// literal reader reads back; and the text of a number that it uses.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_literal_writer {

namespace {

using namespace kit;
using namespace platter;

Builtin is_method{"is_method"}, variable_struct_get_names{"variable_struct_get_names"}, array_sort{"array_sort"};
Builtin string_replace_all{"string_replace_all"}, string_format{"string_format"}, string_length{"string_length"};
Builtin string_char_at{"string_char_at"}, string_copy{"string_copy"}, asset_get_type{"asset_get_type"};
Builtin object_get_name{"object_get_name"}, sprite_get_name{"sprite_get_name"}, room_get_name{"room_get_name"};
Builtin path_get_name{"path_get_name"}, script_get_name{"script_get_name"}, font_get_name{"font_get_name"};
Builtin timeline_get_name{"timeline_get_name"}, shader_get_name{"shader_get_name"};
Builtin tileset_get_name{"tileset_get_name"};

// The structs and arrays whose text is being written, outermost first: a
// value that is one of them contains itself and has no finite text.
std::vector<const void*> openContainers;

struct Opened {
    explicit Opened(const void* container) { openContainers.push_back(container); }
    ~Opened() { openContainers.pop_back(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
};

void Write(const Value& buffer, const Value& text)
{
    buffer_write(buffer, buffer_text, text);
}

Value Hex16(uint64_t bits)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
    return Value::String(text);
}

// The bare name of an asset, or the engine's text of another reference.
Value ReferenceText(const Value& value)
{
    switch (asset_get_type(value).Int()) {
    case 0: return object_get_name(value);
    case 1: return sprite_get_name(value);
    case 2: return audio_get_name(value);
    case 3: return room_get_name(value);
    case 4: return path_get_name(value);
    case 5: return script_get_name(value);
    case 6: return font_get_name(value);
    case 7: return timeline_get_name(value);
    case 8: return shader_get_name(value);
    case 13: return tileset_get_name(value);
    default: return string(value);
    }
}

void RefuseIfOpen(const void* container)
{
    for (const void* p : openContainers) {
        if (p == container) __PlatterError("Cannot write a struct or array that contains itself"_s);
    }
}

} // namespace

} // namespace platter_literal_writer

// The top-level body of __PlatterBufferWriteQVL: binds its two functions.

// __PlatterBufferWriteQVL(buffer, value, alphabetise, indent)
kit::Value Script___PlatterBufferWriteQVL(kit::Args args)
{
    using namespace platter_literal_writer;
    line(1);
    const Value alphabetise = args.opt(2, false), indent = args.opt(3, ""_s);
    line(2);
    ____PlatterBufferWriteQVLInner(args[0], args[1], alphabetise, indent);
    return undefined;
}

// ____PlatterBufferWriteQVLInner(buffer, value, alphabetise, indent)
kit::Value Script_____PlatterBufferWriteQVLInner(kit::Args args)
{
    using namespace platter_literal_writer;
    const Value buffer = args[0], value = args[1], alphabetise = args[2], indent = args[3];
    line(1);
    if (is_method(value)) {
        Write(buffer, "\""_s + string(value) + "\""_s);
        return undefined;
    }
    line(2);
    if (value.IsStructNotInstance()) {
        RefuseIfOpen(value.Container());
        const Opened opened(value.Container());
        const Value names = variable_struct_get_names(value);
        if (alphabetise) array_sort(names, true);
        const int32_t count = array_length(names).Int();
        if (count == 0) {
            Write(buffer, "{}"_s);
            return undefined;
        }
        Write(buffer, "{\n"_s);
        const Value inner = indent + "    "_s;
        for (int32_t i = 0; i < count; ++i) {
            Write(buffer, inner + names[i] + ": "_s);
            ____PlatterBufferWriteQVLInner(buffer, variable_struct_get(value, names[i]), alphabetise, inner);
            Write(buffer, ",\n"_s);
        }
        Write(buffer, indent + "}"_s);
        return undefined;
    }
    line(3);
    if (value.IsArray()) {
        const int32_t count = array_length(value).Int();
        if (count == 0) {
            Write(buffer, "[]"_s);
            return undefined;
        }
        RefuseIfOpen(value.Container());
        const Opened opened(value.Container());
        Write(buffer, "[\n"_s);
        const Value inner = indent + "    "_s;
        for (int32_t i = 0; i < count; ++i) {
            Write(buffer, inner);
            ____PlatterBufferWriteQVLInner(buffer, value[i], alphabetise, inner);
            Write(buffer, ",\n"_s);
        }
        Write(buffer, indent + "]"_s);
        return undefined;
    }
    line(4);
    switch (value.Kind()) {
    case KIND_STRING: {
        Value text = string_replace_all(value, "\\"_s, "\\\\"_s);
        text = string_replace_all(text, "\n"_s, "\\n"_s);
        text = string_replace_all(text, "\r"_s, "\\r"_s);
        text = string_replace_all(text, "\t"_s, "\\t"_s);
        text = string_replace_all(text, "\""_s, "\\\""_s);
        Write(buffer, "\""_s + text + "\""_s);
        break;
    }
    case KIND_UNDEFINED: Write(buffer, "undefined"_s); break;
    case KIND_BOOL: Write(buffer, value.Truth() ? "true"_s : "false"_s); break;
    case KIND_NUMBER: Write(buffer, __PlatterNumberToString(value, true)); break;
    case KIND_PTR: Write(buffer, "ptr(0x"_s + Hex16(reinterpret_cast<uintptr_t>(value.v.ptr)) + ")"_s); break;
    case KIND_INT32:
    case KIND_INT64: Write(buffer, "0x"_s + Hex16(static_cast<uint64_t>(value.Int64()))); break;
    case KIND_REF: Write(buffer, ReferenceText(value)); break;
    default: Write(buffer, string(value)); break;
    }
    return undefined;
}

// The top-level body of __PlatterNumberToString: binds the function.

// __PlatterNumberToString(value, accurate)
kit::Value Script___PlatterNumberToString(kit::Args args)
{
    using namespace platter_literal_writer;
    const Value value = args[0];
    line(1);
    // A difference that is no number (infinities, NaN) counts as differing.
    if (args[1] == true && value.IsReal() && !(std::fabs(value.Real() - std::floor(value.Real())) <= 0.00001)) {
        line(2);
        const Value text = string_format(value, 0, 10);
        int32_t length = string_length(text).Int();
        while (length > 0 && string_char_at(text, length) == "0"_s) --length;
        if (length > 0 && string_char_at(text, length) == "."_s) --length;
        return string_copy(text, 1, length);
    }
    line(3);
    return string(value);
}

} // namespace game
