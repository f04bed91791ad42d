/*
 * Turns script values into a flat run of bytes in an engine buffer and back, recursing into arrays
 * both ways. Writing sends a kind word and a payload through the buffer's typed Write and stops at
 * the first failure. Reading runs one recursive function twice over the same bytes: a first pass
 * that builds nothing and finds bad data, then, with position and wrap offset put back, a second
 * that makes the value. The target is replaced only after the second pass, so refused data leaves
 * it alone.
 */
#include "engine/Files/Buffer/Buffer_Values.h"

#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// ---- writing -----------------------------------------------------------------

// The arrays being written, innermost first, to refuse an array that holds itself.
struct ArrayPath {
    // Each node lives in the stack frame of the WriteValue call that made it, so the chain is good
    // only while the recursion below that call runs.
    const RValueArray* array;
    const ArrayPath* outer;
};

bool WriteNumber(IBuffer* buffer, int dataType, RValue item)
{
    return buffer->Write(dataType, &item) == BUFFER_OK;
}

// With an alignment of 1 an array of two numbers takes 4 bytes of kind, 4 of length and 2 * (4 +
// 8) for the elements, 32 in all. On failure the bytes already written stay and the position is
// not put back.
bool WriteValue(const RValue& v, IBuffer* buffer, const ArrayPath* path, int depth)
{
    // The kind word is compared whole: a value carrying the nested list/map
    // marks writes its word and nothing more.
    if (v.kind == KIND_ARRAY && v.pArray != nullptr) {
        // Only the arrays around this one are compared, so an array that appears twice side by
        // side is written twice and not refused. The test runs before the kind word goes out.
        for (const ArrayPath* p = path; p != nullptr; p = p->outer) {
            if (p->array == v.pArray) {
                ReportRuntimeError("Unable to write an array that contains itself to a buffer");
                return false;
            }
        }
        // The outermost array has depth 0, so 1000 nested levels pass and the next is refused;
        // ReadValue keeps the same bound.
        if (depth >= RVALUE_BUFFER_MAX_DEPTH) {
            ReportRuntimeError("Unable to write arrays nested more than %d deep to a buffer", RVALUE_BUFFER_MAX_DEPTH);
            return false;
        }
    }

    RValue item{};
    // Widened to 64 bits so that a kind word with its top bit set stays positive on its way into
    // the u32.
    item.InitInt64(static_cast<int64_t>(v.kind));
    if (!WriteNumber(buffer, eBuffer_U32, item)) return false;

    switch (v.kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        item.InitReal(v.val);
        return WriteNumber(buffer, eBuffer_F64, item);
    case KIND_STRING: {
        const char* text = RValueString::Text(v.pStr);
        // A null body or text is the empty string.
        return buffer->WriteString(text != nullptr ? text : "") == BUFFER_OK;
    }
    case KIND_ARRAY: {
        const RValueArray* array = v.pArray;
        if (array == nullptr) return true;
        item.InitInt32(array->length);
        if (!WriteNumber(buffer, eBuffer_S32, item)) return false;
        const ArrayPath here{array, path};
        for (int32_t i = 0; i < array->length; ++i) {
            if (!WriteValue(array->elements[i], buffer, &here, depth + 1)) return false;
        }
        return true;
    }
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        // Pointers and refs go out as their raw 64 bits; what they refer to is not followed.
        item.InitInt64(v.v64);
        return WriteNumber(buffer, eBuffer_U64, item);
    case KIND_INT32:
        item.InitInt32(v.v32);
        return WriteNumber(buffer, eBuffer_S32, item);
    default:
        return true;
    }
}

// ---- reading -----------------------------------------------------------------

struct Reader {
    IBuffer* buffer;
    const char* error = nullptr;
    uint32_t errorAt = 0;

    // Gives false so that a failed step can return it directly. The text is kept as a pointer, so
    // it has to be a literal.
    bool Fail(uint32_t at, const char* why)
    {
        error = why;
        errorAt = at;
        return false;
    }
};

// Reads one value. With out null it only checks the data; with out (holding
// nothing) it builds the value, trusting data that a check has passed.
bool ReadValue(Reader& r, RValue* out, int depth)
{
    IBuffer* buffer = r.buffer;
    RValue item{};
    const uint32_t at = buffer->m_Position;
    // Read as s32 and cast back to unsigned, which restores the bits written as u32.
    if (buffer->Read(eBuffer_S32, &item) != BUFFER_OK) return r.Fail(at, "the value's kind is missing");
    const uint32_t kind = static_cast<uint32_t>(item.v32);
    if (out != nullptr) {
        out->flags = 0;
        out->kind = kind;
        out->v64 = 0;
    }

    switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        if (buffer->Read(eBuffer_F64, &item) != BUFFER_OK) return r.Fail(at, "the number is cut short");
        if (out != nullptr) out->val = item.val;
        return true;

    case KIND_STRING:
        if (buffer->Read(eBuffer_String, &item) != BUFFER_OK) return r.Fail(at, "the text is missing");
        // Read steps one past the text for its terminator, also when it stopped at the buffer's
        // end. With size 10 and four bytes from offset 6 without a 0, the position becomes 11,
        // which gives the missing terminator away.
        if (buffer->m_Position > buffer->m_Size) {
            item.Free();
            return r.Fail(at, "the text has no terminator");
        }
        if (out != nullptr && item.Kind() == KIND_STRING) {
            out->pStr = item.pStr; // the new body moves into the value
        } else {
            item.Free();
        }
        return true;

    case KIND_ARRAY: {
        if (depth >= RVALUE_BUFFER_MAX_DEPTH) return r.Fail(at, "arrays are nested too deeply");
        if (buffer->Read(eBuffer_S32, &item) != BUFFER_OK) return r.Fail(at, "the array length is missing");
        const int32_t length = item.v32;
        if (length < 0) return r.Fail(at, "the array length is negative");
        // Every element takes at least the four bytes of its kind word.
        const uint32_t left = buffer->m_Size - buffer->m_Position;
        // Bounds the allocation and the loop below by the data really present: with 10 bytes left
        // a length of 3 is refused, since 10 / 4 is 2.
        if (static_cast<uint32_t>(length) > left / 4) return r.Fail(at, "the array length exceeds the data left");

        RValue* elements = nullptr;
        if (out != nullptr) {
            RValueArray* array = Array_Create();
            out->pArray = array;
            if (array != nullptr && length > 0) {
                elements = static_cast<RValue*>(MemoryManager_Alloc(
                    static_cast<uint64_t>(length) * sizeof(RValue), "Files/Code/Code_Main", __LINE__, true));
                // Without memory the array stays empty, and the loop still walks the elements with
                // a null out, so the position ends behind the value either way.
                if (elements != nullptr) {
                    array->elements = elements;
                    array->length = length;
                    array->capacity = length;
                }
            }
        }
        for (int32_t i = 0; i < length; ++i) {
            if (!ReadValue(r, elements != nullptr ? &elements[i] : nullptr, depth + 1)) return false;
        }
        return true;
    }

    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        if (buffer->Read(eBuffer_U64, &item) != BUFFER_OK) return r.Fail(at, "the 64-bit value is cut short");
        if (out != nullptr) out->v64 = item.v64;
        return true;

    case KIND_INT32:
        if (buffer->Read(eBuffer_S32, &item) != BUFFER_OK) return r.Fail(at, "the int32 value is cut short");
        if (out != nullptr) out->v32 = item.v32;
        return true;

    default:
        // Every other kind, and a word outside the kind codes, is kept as read
        // with a zero payload.
        return true;
    }
}

} // namespace

bool RValue::WriteBuffer(IBuffer* buffer) const
{
    return WriteValue(*this, buffer, nullptr, 0);
}

bool RValue_SkipBuffer(IBuffer* buffer)
{
    const uint32_t start = buffer->m_Position;
    // The wrap offset takes part in alignment, so putting back the position alone could make a
    // later read start at another byte.
    const uint32_t wrapOffset = buffer->m_WrapOffset;
    Reader check{buffer};
    if (ReadValue(check, nullptr, 0)) return true;
    buffer->m_Position = start;
    buffer->m_WrapOffset = wrapOffset;
    return false;
}

bool RValue_ReadBuffer(RValue* v, IBuffer* buffer)
{
    const uint32_t start = buffer->m_Position;
    const uint32_t wrapOffset = buffer->m_WrapOffset;

    Reader check{buffer};
    const bool valid = ReadValue(check, nullptr, 0);
    // Put back after success as well, since the build pass has to start where the check did.
    buffer->m_Position = start;
    buffer->m_WrapOffset = wrapOffset;
    if (!valid) {
        ReportRuntimeError("Unable to read a value from a buffer: %s (offset %u)", check.error, check.errorAt);
        return false;
    }

    // Built apart from v, so the old contents of v stay whole until the new value is complete.
    RValue result{};
    Reader build{buffer};
    ReadValue(build, &result, 0);
    v->FreeCounted();
    // The bytes move over and any counted body goes with them, so result must not be released
    // afterwards.
    std::memcpy(static_cast<void*>(v), &result, sizeof(RValue));
    return true;
}
