// In-place edits of array bodies and the ranges of the array built-ins.

#include "engine/Files/Function/Array_Edit.h"

#include <cstring>

#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Takes 64 bits so that sums such as length + n are judged before they are narrowed to int32_t.
// Negative sizes pass, so callers clamp or reject them first.
bool CheckLength(int64_t n)
{
    if (n <= ARRAY_MAX_LENGTH) return true;
    ReportRuntimeError("Array size %lld is too large: an array holds at most %d elements", static_cast<long long>(n),
                       ARRAY_MAX_LENGTH);
    return false;
}

// Overwrites without releasing, so it may only be used on slots that own nothing: fresh memory, or
// slots whose contents have moved elsewhere.
void SetUndefinedRun(RValue* from, int64_t n)
{
    for (int64_t i = 0; i < n; ++i) {
        from[i].flags = 0;
        from[i].kind = KIND_UNDEFINED;
        from[i].v64 = 0;
    }
}

// Capacity for at least n elements; a grow-by-half array gets half again.
bool Reserve(RValueArray* array, int64_t n)
{
    if (n <= array->capacity) return true;
    int64_t capacity = n;
    if ((array->flags & ARRAY_FLAG_GROW_BY_HALF) != 0) {
        const int64_t byHalf = static_cast<int64_t>(array->capacity) * 3 / 2;
        // With capacity 100, a request for 101 gets 150, while a request for 200 gets exactly 200.
        // At capacity 1 the half rounds away and the request decides.
        if (byHalf > capacity) capacity = byHalf < ARRAY_MAX_LENGTH ? byHalf : ARRAY_MAX_LENGTH;
    }
    void* grown = MemoryManager_Realloc(array->elements, static_cast<uint64_t>(capacity) * sizeof(RValue), __FILE__,
                                        __LINE__, true);
    // elements and capacity are still unchanged here, so a failed growth leaves the array as it
    // was.
    if (grown == nullptr) return false; // reported by the allocator
    array->elements = static_cast<RValue*>(grown);
    array->capacity = static_cast<int32_t>(capacity);
    return true;
}

} // namespace

RValueArray* ArrayValue_New(RValue* result, int64_t n)
{
    if (n < 0) n = 0;
    if (!CheckLength(n)) return nullptr;
    RValueArray* array = Array_Create();
    if (array == nullptr) return nullptr;
    result->flags = 0;
    result->kind = KIND_ARRAY;
    result->pArray = array;
    // When this fails, null is returned although result already holds the new array, so the caller
    // still has to release result.
    if (!ArrayBody_Resize(array, n)) return nullptr;
    return array;
}

bool ArrayBody_Resize(RValueArray* array, int64_t n)
{
    if (n < 0) n = 0;
    if (!CheckLength(n)) return false;
    const int32_t length = array->length;
    // Cutting keeps the capacity, so growing back within it needs no allocation.
    if (n <= length) {
        // Shortened first, so a release that runs script code never sees the
        // elements being dropped.
        array->length = static_cast<int32_t>(n);
        for (int32_t i = static_cast<int32_t>(n); i < length; ++i) array->elements[i].Free();
        return true;
    }
    if (!Reserve(array, n)) return false;
    SetUndefinedRun(array->elements + length, n - length);
    // Raised only after the new slots are set, so the length never covers uninitialised memory.
    array->length = static_cast<int32_t>(n);
    return true;
}

// at is not checked here. Opening 2 slots at 1 in [a, b, c] moves b and c to 3 and 4, leaves 1 and
// 2 undefined and makes the length 5.
bool ArrayBody_OpenGap(RValueArray* array, int32_t at, int64_t n)
{
    if (n <= 0) return true;
    const int64_t length = array->length;
    if (!CheckLength(length + n) || !Reserve(array, length + n)) return false;
    // The memmove bypasses the element writer, so a collector scan of these elements must be
    // finished before they change position.
    GC_FinishElementScan(array->holder);
    std::memmove(static_cast<void*>(array->elements + at + n), array->elements + at,
                 static_cast<size_t>(length - at) * sizeof(RValue));
    // The gap still holds the old bits of elements that now live further up; releasing them here
    // would drop references the moved copies own.
    SetUndefinedRun(array->elements + at, n);
    array->length = static_cast<int32_t>(length + n);
    return true;
}

void ArrayBody_Remove(RValueArray* array, int32_t at, int32_t n)
{
    if (n <= 0) return;
    const int32_t length = array->length;
    // Taken out of the array before they are released, as in a resize. A
    // few (a list losing one entry, the common cut) wait on the stack.
    constexpr int32_t kOnStack = 4;
    RValue nearby[kOnStack];
    RValue* removed = n <= kOnStack ? nearby
                                    : static_cast<RValue*>(MemoryManager_Alloc(
                                          static_cast<uint64_t>(n) * sizeof(RValue), __FILE__, __LINE__, false));
    if (removed != nullptr) std::memcpy(static_cast<void*>(removed), array->elements + at, sizeof(RValue) * n);
    GC_FinishElementScan(array->holder);
    // With length 5, at 1 and n 2, the two elements from position 3 move to position 1. The
    // removed values were saved above, so overwriting their slots loses nothing.
    std::memmove(static_cast<void*>(array->elements + at), array->elements + at + n,
                 static_cast<size_t>(length - at - n) * sizeof(RValue));
    array->length = length - n;
    if (removed == nullptr) return; // the allocator reported it; the elements leak rather than dangle
    for (int32_t i = 0; i < n; ++i) removed[i].Free();
    if (removed != nearby) MemoryManager_Free(removed);
}

bool ArrayRange_Resolve(int32_t length, bool hasOffset, int64_t offset, bool hasLength, int64_t lengthArg,
                        ArrayRange* range)
{
    if (!hasOffset) offset = 0;
    // With length 5, an offset of -1 becomes 4, the last element; -6 becomes -1 and is rejected
    // below with range left untouched.
    if (offset < 0) offset += length;
    if (offset != 0 && (offset < 0 || offset >= length)) return false;
    range->first = static_cast<int32_t>(offset);
    range->step = 1;
    int64_t count = length - offset;
    if (hasLength) {
        if (lengthArg >= 0) {
            if (lengthArg < count) count = lengthArg;
        } else {
            range->step = -1;
            // Backwards, the element at offset itself counts. From offset 3, a length of -2 visits
            // 3 and 2, and -10 is cut to the four positions 3, 2, 1, 0.
            count = offset + 1;
            // -lengthArg without overflow: INT64_MIN counts as "all".
            if (lengthArg != INT64_MIN && -lengthArg < count) count = -lengthArg;
        }
    }
    // On an empty array a negative length would otherwise give offset + 1 = 1 and select an
    // element that does not exist.
    if (length == 0) count = 0;
    range->count = static_cast<int32_t>(count);
    return true;
}
