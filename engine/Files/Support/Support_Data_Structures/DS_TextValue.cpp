// Value records of the container text forms: the writer and the two-pass reader.

#include "engine/Files/Support/Support_Data_Structures/DS_TextValue.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Text.h"
#include "engine/Files/Support/Support_Stream.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTextValueTag = "Files/Support/DS_TextValue";
// A length word of 2^31 or more does not fit a signed 32-bit length, so Text refuses it before the
// stream's own string reader sees it.
constexpr uint32_t kLongestString = 0x7FFFFFFFu;

// The arrays on the path from the value being written to the one being
// written now: a value that meets itself again would never end.
struct WritePath {
    // Only the first depth entries are set; the rest are uninitialised and must not be read.
    // WriteValueAt tests depth before each push, so the array cannot overflow.
    const RValueArray* arrays[DS_TEXT_MAX_ARRAY_DEPTH];
    int32_t depth = 0;

    // Looks at ancestors only, not at every array written so far. An array held twice by one
    // parent, as in [a, a], is therefore no cycle and is written out in full both times.
    bool Holds(const RValueArray* array) const
    {
        return std::find(arrays, arrays + depth, array) != arrays + depth;
    }
};

void WriteValueAt(SupportStream& stream, const RValue& value, WritePath& path)
{
    const uint32_t kind = value.kind & RVALUE_KIND_MASK;
    // Tested before the kind code goes out, so the undefined record stands in for the whole array
    // and the parent's count still matches its records. The outermost array is at depth 0, so 128
    // nested levels are written and the 129th becomes undefined; Elements refuses at the same
    // depth, so it can read the deepest text written here.
    if (kind == KIND_ARRAY && value.pArray != nullptr &&
        (path.depth >= DS_TEXT_MAX_ARRAY_DEPTH || path.Holds(value.pArray))) {
        DebugConsole.Output("Attempting to WriteValue for an array that contains itself or is nested deeper than %d\n",
                            DS_TEXT_MAX_ARRAY_DEPTH);
        stream.WriteInt32(KIND_UNDEFINED);
        return;
    }
    stream.WriteInt32(kind);
    switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        stream.WriteDouble(value.val);
        return;
    case KIND_STRING:
        stream.WriteString(RValueString::Text(value.pStr));
        return;
    case KIND_ARRAY: {
        const RValueArray* array = value.pArray;
        if (array == nullptr) {
            stream.WriteInt32(0);
            return;
        }
        stream.WriteInt32(static_cast<uint32_t>(array->length));
        path.arrays[path.depth++] = array;
        for (int32_t i = 0; i < array->length; ++i) WriteValueAt(stream, array->elements[i], path);
        // Popped once the elements are done, so that a later sibling may hold the same array
        // again.
        --path.depth;
        return;
    }
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        stream.WriteInt64(value.v64);
        return;
    case KIND_INT32:
        stream.WriteInt32(static_cast<uint32_t>(value.v32));
        return;
    case KIND_UNDEFINED:
        return;
    // The kind code is already written and no payload follows. ValueAt likewise reads nothing
    // after an unknown kind, which keeps the next record aligned.
    default:
        DebugConsole.Output("Attempting to WriteValue for unsupported type %d\n", static_cast<int>(value.kind));
        return;
    }
}

void MakeUndefined(RValue* out)
{
    // Overwrites without releasing, so out must hold nothing that needs freeing.
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
}

// A new array of count elements (each the number 0) in out.
RValue* MakeArray(RValue* out, uint32_t count)
{
    RValueArray* array = Array_Create();
    out->flags = 0;
    out->kind = KIND_ARRAY;
    out->pArray = array;
    // By now out is already an array, of no elements. Null thus means either a count of zero or a
    // failed allocation, and callers must go on reading the records to keep the stream position
    // right.
    if (array == nullptr || count == 0) return nullptr;
    auto* elements = static_cast<RValue*>(
        MemoryManager_Alloc(static_cast<uint64_t>(count) * sizeof(RValue), kTextValueTag, __LINE__, true));
    if (elements == nullptr) return nullptr;
    array->elements = elements;
    array->length = static_cast<int32_t>(count);
    array->capacity = static_cast<int32_t>(count);
    return elements;
}

// An element that is itself an array was made after its parent: the
// collector learns of the store as for any other.
void NoteNestedArray(const RValue& parent, const RValue& element)
{
    if (element.Kind() == KIND_ARRAY && element.pArray != nullptr && parent.pArray != nullptr)
        GC_WriteBarrier(parent.pArray->holder, element.pArray->holder);
}

// Kinds that the oldest layout may give without a payload: those whose zero
// payload is a plain value that can also serve as a map key. A struct, vec,
// accessor or iterator without its object would point at nothing, and null
// has no number to hash by, so those read as undefined.
bool ZeroPayloadIsValue(uint32_t kind)
{
    switch (kind) {
    case KIND_PTR:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF:
        return true;
    // Number, string and array don't come here: ValueAt reads their payloads in every layout
    // before it asks.
    default:
        return false;
    }
}

} // namespace

int64_t DsTextReader::Remaining() const
{
    // A position outside the buffer counts as nothing left, so callers never get a negative length
    // to copy or skip.
    if (stream_.buffer == nullptr || stream_.position < 0 || stream_.position >= stream_.size) return 0;
    return stream_.size - stream_.position;
}

uint32_t DsTextReader::U32()
{
    return stream_.ReadInt32();
}

int64_t DsTextReader::I64()
{
    return stream_.ReadInt64();
}

double DsTextReader::F64()
{
    return stream_.ReadDouble();
}

bool DsTextReader::Text(RValue* out)
{
    // The length word as the stream reads it: a word cut short by the end
    // keeps the bytes that are there.
    uint8_t word[4] = {0, 0, 0, 0};
    // The word is copied without moving the position, because ReadString below reads the length
    // itself when building.
    const int64_t wordBytes = std::min<int64_t>(4, Remaining());
    if (wordBytes > 0) std::memcpy(word, stream_.buffer + stream_.position, static_cast<size_t>(wordBytes));
    const uint32_t length = static_cast<uint32_t>(word[0]) | (static_cast<uint32_t>(word[1]) << 8) |
                            (static_cast<uint32_t>(word[2]) << 16) | (static_cast<uint32_t>(word[3]) << 24);
    if (length > kLongestString) return false;
    // Steps over the text without making a string. This serves the checking pass and also the
    // building pass when the caller wants no text, as for a legacy number.
    if (!build_ || out == nullptr) {
        stream_.position += wordBytes;
        // Remaining is asked again after the length word has been passed. A length of 10 with 6
        // bytes left moves on by 6, to the end.
        stream_.position += std::min<int64_t>(length, Remaining());
        return true;
    }
    char* text = nullptr;
    stream_.ReadString(&text);
    out->flags = 0;
    RValue_MakeString(out, text);
    MemoryManager_Free(text);
    return true;
}

bool DsTextReader::Elements(RValue* out, uint32_t count, int32_t layout, int32_t depth)
{
    // The count is tested against the bytes left before MakeArray allocates for it.
    if (depth >= DS_TEXT_MAX_ARRAY_DEPTH || !RecordsFit(count)) return false;
    RValue* elements = build_ ? MakeArray(out, count) : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        RValue element{};
        if (!ValueAt(build_ ? &element : nullptr, layout, depth + 1)) return false;
        if (elements != nullptr) {
            // A plain copy hands the element's reference to the slot, so element must not be freed
            // afterwards.
            elements[i] = element;
            NoteNestedArray(*out, element);
        } else if (build_) {
            // There are no slots to fill, but the record had to be read to reach the next one; its
            // value is released here.
            element.Free();
        }
    }
    return true;
}

// Reads an array of arrays in which each row has a bare u32 length and no kind code. Count 2, then
// 3 a b c, then 1 d gives [[a, b, c], [d]]. Rows sit one level deeper than out, and their elements
// one deeper again.
bool DsTextReader::Rows(RValue* out, uint32_t count, int32_t layout, int32_t depth)
{
    if (depth >= DS_TEXT_MAX_ARRAY_DEPTH || !RecordsFit(count)) return false;
    RValue* rows = build_ ? MakeArray(out, count) : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        RValue row{};
        const uint32_t length = U32();
        if (!Elements(build_ ? &row : nullptr, length, layout, depth + 1)) return false;
        if (rows != nullptr) {
            rows[i] = row;
            NoteNestedArray(*out, row);
        }
    }
    return true;
}

bool DsTextReader::Value(RValue* out, int32_t layout)
{
    return ValueAt(out, layout, 0);
}

// The checking pass and the building pass must consume the same bytes on every branch, so reads
// stay outside the build_ tests. When building, out must not be null.
bool DsTextReader::ValueAt(RValue* out, int32_t layout, int32_t depth)
{
    // A refused record leaves out undefined, so a caller never meets garbage.
    if (build_) MakeUndefined(out);
    const uint32_t kind = U32();

    if (layout == DS_LAYOUT_LEGACY) {
        const double number = F64();
        // A number keeps the f64 and steps over the string; any other kind code takes the string
        // and drops the f64.
        if (kind == KIND_NUMBER) {
            if (!Text(nullptr)) return false;
            if (build_) out->InitReal(number);
            return true;
        }
        return Text(out);
    }

    switch (kind) {
    case KIND_NUMBER: {
        const double number = F64();
        if (build_) out->InitReal(number);
        return true;
    }
    case KIND_STRING:
        return Text(out);
    case KIND_ARRAY: {
        const uint32_t count = U32();
        if (layout == DS_LAYOUT_CURRENT) return Elements(out, count, layout, depth);
        // A single row is unwrapped: count 1, then 3 a b c gives [a, b, c]. The oldest layout
        // keeps the row nested, as [[a, b, c]].
        if (layout == DS_LAYOUT_OLDER && count == 1) return Elements(out, U32(), layout, depth);
        return Rows(out, count, layout, depth);
    }
    default:
        break;
    }

    // Here the remaining kinds are a kind code alone. Reading a payload would swallow the start of
    // the next record.
    if (layout == DS_LAYOUT_OLDEST) {
        if (build_ && ZeroPayloadIsValue(kind)) {
            out->kind = kind;
            out->v64 = 0;
        }
        return true;
    }

    switch (kind) {
    case KIND_BOOL: {
        const double number = F64();
        if (build_) {
            out->kind = KIND_BOOL;
            out->val = number;
        }
        return true;
    }
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF: {
        const int64_t payload = I64();
        if (build_) {
            out->kind = kind;
            out->v64 = payload;
        }
        return true;
    }
    case KIND_INT32: {
        const uint32_t payload = U32();
        if (build_) out->InitInt32(static_cast<int32_t>(payload));
        return true;
    }
    case KIND_UNDEFINED:
        return true;
    default:
        // Reported only when building, so the two passes don't print the line twice. The record is
        // accepted and the value stays undefined.
        if (build_) DebugConsole.Output("Attempting to ReadValue for unsupported type %d\n", static_cast<int>(kind));
        return true;
    }
}

void WriteValue(SupportStream* stream, const RValue& value)
{
    WritePath path;
    WriteValueAt(*stream, value, path);
}

bool ReadValue(RValue* value, SupportStream* stream, int32_t layout)
{
    const int64_t start = stream->position;
    DsTextReader check(*stream, false);
    const bool valid = check.Value(nullptr, layout);
    // Rewinds for the building pass; a refused record also leaves the stream at its start.
    stream->position = start;
    if (!valid) {
        MakeUndefined(value);
        return false;
    }
    DsTextReader build(*stream, true);
    return build.Value(value, layout);
}
