// The array built-ins: element access for compiled code, making, growing and
// cutting arrays in place, searching, set operations, and the walks that call
// a script function per element.
//
// Everything here changes the array that every holder sees. Positions and
// sizes from scripts are 64-bit and may be anything: they are resolved
// against the array before they address an element, and sizes are checked
// against the largest array before anything is allocated.
//
// Walks call script code, which may push, pop or resize the array being
// walked: each step re-reads the length and passes a counted copy of the
// element, so nothing is read past the end or freed under the callback. The
// array's holder stays on the collector root stack for the walk, and every
// guard is RAII, so a callback that throws leaves the root stack, the array
// owner id and the current built-in as they were.

#include "engine/Files/Function/Array_Functions.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Array_Sort.h"
#include "engine/Files/Function/Function_Callback.h"

namespace {

// array_shuffle_ext makes this many swaps per element.
constexpr int64_t kShuffleSwapsPerElement = 8;

// ---- arguments ------------------------------------------------------------------------

bool Present(int argc, const RValue* args, int i)
{
    return argc > i && args[i].Kind() != KIND_UNDEFINED;
}

int32_t LengthOf(const RValueArray* array)
{
    return array != nullptr ? array->length : 0;
}

void WarnOutOfBounds(const char* name)
{
    DebugConsole.Output("%s :: index is not within the array bounds.\n", name);
}

// The range of the optional (offset, length) pair at args[at], args[at + 1];
// false after the warning when the offset lies outside the array.
bool RangeOf(const RValueArray* array, int argc, RValue* args, int at, const char* warnAs, ArrayRange* range)
{
    const bool hasOffset = Present(argc, args, at);
    const bool hasLength = Present(argc, args, at + 1);
    const int64_t offset = hasOffset ? Arg_GetCount(args, at) : 0;
    const int64_t length = hasLength ? Arg_GetCount(args, at + 1) : 0;
    if (ArrayRange_Resolve(LengthOf(array), hasOffset, offset, hasLength, length, range)) return true;
    WarnOutOfBounds(warnAs);
    return false;
}

void SetUndefined(RValue& v)
{
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
}

// Takes element i out of the array into result (which holds nothing):
// ownership moves, no reference is taken or dropped.
void MoveOut(RValueArray* array, int32_t i, RValue& result)
{
    std::memcpy(static_cast<void*>(&result), &array->elements[i], sizeof(RValue));
    SetUndefined(array->elements[i]);
}

// Appends a counted copy of value to the array of a value being built.
bool Append(RValueArray* array, const RValue& value)
{
    const int32_t at = array->length;
    if (!ArrayBody_Resize(array, static_cast<int64_t>(at) + 1)) return false;
    GCRootsGuard root(array->holder);
    array->elements[at].AssignValue(value);
    return true;
}

// ---- walks ----------------------------------------------------------------------------

// Calls visit(element, index) for each position of the range that the array
// still has when its turn comes (the element a counted copy, the index a
// real); stops when visit returns false.
template <class Visit>
void Walk(RValueArray* array, const ArrayRange& range, Visit&& visit)
{
    GCRootsGuard root(array->holder);
    for (int32_t k = 0; k < range.count; ++k) {
        const int32_t i = range.At(k);
        if (i < 0 || i >= array->length) return;
        ScopedRValue element;
        element.v.CopyConstruct(array->elements[i]);
        if (!visit(element.v, i)) return;
    }
}

// callback(element, index) for a walk; false when an exception unwinds.
bool CallWith(BuiltinCallback& callback, RValue& element, int32_t index, RValue* result)
{
    RValue args[2];
    args[0] = element;
    args[1].flags = 0;
    args[1].InitReal(index);
    return callback.Call(result, 2, args);
}

bool TestWith(BuiltinCallback& callback, RValue& element, int32_t index, bool* truth)
{
    RValue args[2];
    args[0] = element;
    args[1].flags = 0;
    args[1].InitReal(index);
    return callback.Test(2, args, truth);
}

// ---- value keys -------------------------------------------------------------------------

// The same value in the sense of array_unique: equal hash keys (a string's
// CRC-32, a number's bits) and, since different texts share CRC-32s, equal
// texts.
bool SameValue(const RValue& a, const RValue& b)
{
    if (a.Kind() != b.Kind()) return false;
    if (a.Kind() == KIND_STRING) {
        const char* x = a.pStr != nullptr && a.pStr->text != nullptr ? a.pStr->text : "";
        const char* y = b.pStr != nullptr && b.pStr->text != nullptr ? b.pStr->text : "";
        return std::strcmp(x, y) == 0;
    }
    return RValue_ToHash(&a) == RValue_ToHash(&b);
}

// Distinct values seen so far, bucketed by hash key.
class SeenValues {
public:
    // True when an equal value was added before; else adds it (the caller
    // keeps the value alive while the set is in use).
    bool SeenOrAdd(const RValue& v)
    {
        std::vector<const RValue*>& bucket = buckets_[RValue_ToHash(&v)];
        for (const RValue* seen : bucket) {
            if (SameValue(*seen, v)) return true;
        }
        bucket.push_back(&v);
        return false;
    }
    bool Contains(const RValue& v) const
    {
        auto it = buckets_.find(RValue_ToHash(&v));
        if (it == buckets_.end()) return false;
        for (const RValue* seen : it->second) {
            if (SameValue(*seen, v)) return true;
        }
        return false;
    }

private:
    std::unordered_map<uint64_t, std::vector<const RValue*>> buckets_;
};

// ---- element access of compiled code ----------------------------------------------------

// @@array_get@@(array, index) and array_get: a copy of the element. The
// index is the whole 32-bit value: a negative one is out of range (clearing
// its sign bit would read some other element).
void F_ArrayGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const RValue& value = args[0];
    if (value.Kind() != KIND_ARRAY) {
        ReportRuntimeError("array_get :: argument 0 is not an array %d(%08x)", static_cast<int>(value.Kind()),
                           value.Kind());
        return;
    }
    const int32_t index = Arg_GetInt32(args, 1);
    const int32_t length = LengthOf(value.pArray);
    if (index < 0 || index >= length) {
        ReportRuntimeError("array_get :: Index [%d] out of range [%d]", index, length);
        return;
    }
    Array_LoadElement(&result, &value.pArray->elements[index], nullptr, index);
}

// ---- making arrays ----------------------------------------------------------------------

// array_create(size, [value]): size elements, each a copy of value (the real
// 0 when absent); one shared reference when the value is a struct.
void F_ArrayCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 2)) return;
    const int64_t size = Arg_GetCount(args, 0);
    RValue fill{};
    fill.InitReal(0.0);
    if (argc > 1) fill = args[1];
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, size);
    if (array == nullptr) return;
    GCRootsGuard root(array->holder);
    for (int32_t i = 0; i < array->length; ++i) array->elements[i].AssignValue(fill);
    std::swap(result, made.v);
}

// array_create_ext(size, function): element i is function(i), called for i
// from 0 upward.
void F_ArrayCreateExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const int64_t size = Arg_GetCount(args, 0);
    BuiltinCallback callback(args, 1, self, other);
    if (!callback.Valid()) return;
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, size);
    if (array == nullptr) return;
    GCRootsGuard root(array->holder);
    const int32_t n = array->length;
    for (int32_t i = 0; i < n; ++i) {
        ScopedRValue returned;
        RValue index{};
        index.InitReal(i);
        if (!callback.Call(&returned.v, 1, &index)) return;
        // The new array is reachable only from here, so its length is n.
        array->elements[i].AssignValue(returned.v);
    }
    std::swap(result, made.v);
}

void F_ArrayLength(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(args[0].Kind() == KIND_ARRAY ? LengthOf(args[0].pArray) : 0);
}

// ---- growing and cutting -------------------------------------------------------------------

// array_push(array, value, ...): the values stored at the end through the
// ordinary indexed store, the last first so the array grows once; the array
// grows by half its capacity as it fills.
void F_ArrayPush(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (args[0].Kind() != KIND_ARRAY || (array != nullptr && (array->flags & ARRAY_FLAG_IMMUTABLE) != 0)) return;
    if (argc == 1) return;
    const int64_t length = LengthOf(array);
    if (length + argc - 1 > ARRAY_MAX_LENGTH) {
        ReportRuntimeError("array_push :: an array holds at most %d elements", ARRAY_MAX_LENGTH);
        return;
    }
    if (array != nullptr) array->flags |= ARRAY_FLAG_GROW_BY_HALF;
    // Stores as the array's own scope, so no copy is made for this caller.
    ArrayOwnerScope owner(array != nullptr ? array->ownerId : g_CurrentArrayOwner);
    for (int i = argc - 1; i >= 1; --i) {
        RValue_SetIndexed(&args[0], &args[i], nullptr, static_cast<int32_t>(length + i - 1));
    }
}

void F_ArrayPop(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr || array->length == 0) return;
    MoveOut(array, array->length - 1, result);
    --array->length;
}

void F_ArrayShift(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr || array->length == 0) return;
    MoveOut(array, 0, result);
    ArrayBody_Remove(array, 0, 1); // the moved-out slot holds undefined
}

// array_insert(array, index, value, ...): the values before the element at
// index (a negative index counts from the end); an index past the end first
// grows the array with zeros, as a store there would.
void F_ArrayInsert(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, -1)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    int64_t index = Arg_GetCount(args, 1);
    if (index < 0) index += array->length;
    if (index < 0 || index > ARRAY_MAX_LENGTH) {
        WarnOutOfBounds("array_insert");
        return;
    }
    const int64_t count = argc - 2;
    if (index > array->length) {
        const int32_t old = array->length;
        if (!ArrayBody_Resize(array, index)) return;
        for (int32_t i = old; i < array->length; ++i) array->elements[i].InitReal(0.0);
    }
    // The values may be elements of this very array: counted copies first,
    // made with the array as the holder the write barrier sees, since they
    // are swapped into place without another store.
    GCRootsGuard root(array->holder);
    std::vector<ScopedRValue> values(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) values[k].v.CopyConstruct(args[2 + k]);
    if (!ArrayBody_OpenGap(array, static_cast<int32_t>(index), count)) return;
    for (int64_t k = 0; k < count; ++k) std::swap(array->elements[index + k], values[k].v);
}

// array_delete(array, index, count): a negative index counts from the end, a
// negative count removes the elements that end at index.
void F_ArrayDelete(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 3) {
        ReportRuntimeError("array_delete :: takes 3 arguments.");
        return;
    }
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    const int64_t length = array->length;
    int64_t index = Arg_GetCount(args, 1);
    int64_t count = Arg_GetCount(args, 2);
    if (index < 0) index += length;
    if (index < 0 || index >= length) {
        WarnOutOfBounds("array_delete");
        return;
    }
    int64_t first = index;
    if (count < 0) {
        // INT64_MIN has no negation: it means "everything up to index".
        const int64_t back = count == INT64_MIN ? index + 1 : std::min<int64_t>(-count, index + 1);
        first = index - back + 1;
        count = back;
    } else if (count > length - index) {
        count = length - index;
    }
    ArrayBody_Remove(array, static_cast<int32_t>(first), static_cast<int32_t>(count));
}

// array_resize(array, size): negative sizes count as 0; new elements are
// undefined.
void F_ArrayResize(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    ArrayBody_Resize(array, Arg_GetCount(args, 1));
}

// array_copy(dest, dest_index, src, src_index, length): length elements of
// the source (clipped to what it has; a negative length runs backwards from
// src_index, a negative src_index counts from the end) into the destination
// from dest_index on, growing it (gaps are 0). Source and destination may be
// the same array: the source range is copied out before the destination grows
// or changes, so overlapping ranges copy what was there.
void F_ArrayCopy(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 5, 5)) return;
    RValueArray* dest = Arg_GetArray(args, 0, true);
    if (dest == nullptr) return;
    RValueArray* source = Arg_GetArray(args, 2, false);
    if (args[2].Kind() != KIND_ARRAY) return;
    int64_t destIndex = Arg_GetCount(args, 1);
    if (destIndex < 0) destIndex = 0;
    ArrayRange range{};
    if (!RangeOf(source, 5, args, 3, "array_copy", &range)) return;
    const int64_t count = range.count;
    if (count == 0) return;
    if (destIndex + count > ARRAY_MAX_LENGTH) {
        ReportRuntimeError("array_copy :: an array holds at most %d elements", ARRAY_MAX_LENGTH);
        return;
    }
    std::vector<ScopedRValue> values(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) values[k].v.CopyConstruct(source->elements[range.At(static_cast<int32_t>(k))]);
    const int32_t old = dest->length;
    if (destIndex + count > old) {
        if (!ArrayBody_Resize(dest, destIndex + count)) return;
        for (int32_t i = old; i < dest->length; ++i) dest->elements[i].InitReal(0.0);
    }
    GCRootsGuard root(dest->holder);
    for (int64_t k = 0; k < count; ++k) dest->elements[destIndex + k].AssignValue(values[k].v);
}

void F_ArrayFirst(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    RValueArray* array = Arg_GetArray(args, 0, false);
    if (array == nullptr || array->length == 0) return;
    result.CopyConstruct(array->elements[0]);
}

void F_ArrayLast(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    RValueArray* array = Arg_GetArray(args, 0, false);
    if (array == nullptr || array->length == 0) return;
    result.CopyConstruct(array->elements[array->length - 1]);
}

// ---- searching -------------------------------------------------------------------------------

// The first position of the range whose element equals value by the script's
// comparison (numbers within the epsilon, structs and arrays by identity);
// -1 when none.
int32_t FindEqual(const RValueArray* array, const ArrayRange& range, const RValue& value)
{
    for (int32_t k = 0; k < range.count; ++k) {
        const int32_t i = range.At(k);
        if (RValue_CompareEq(array->elements[i], value) == RVALUE_COMPARE_EQUAL) return i;
    }
    return -1;
}

void F_ArrayContains(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitBool(false);
    RValueArray* array = Arg_GetArray(args, 0, false);
    if (args[0].Kind() != KIND_ARRAY) return;
    ArrayRange range{};
    if (!RangeOf(array, argc, args, 2, "array_contains", &range)) return;
    result.InitBool(range.count > 0 && FindEqual(array, range, args[1]) >= 0);
}

void F_ArrayGetIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitReal(-1);
    RValueArray* array = Arg_GetArray(args, 0, false);
    if (args[0].Kind() != KIND_ARRAY) return;
    ArrayRange range{};
    if (!RangeOf(array, argc, args, 2, "array_get_index", &range)) return;
    if (range.count > 0) result.InitReal(FindEqual(array, range, args[1]));
}

void F_ArrayEquals(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    RValueArray* a = Arg_GetArray(args, 0, false);
    if (args[0].Kind() != KIND_ARRAY) return;
    RValueArray* b = Arg_GetArray(args, 1, false);
    if (args[1].Kind() != KIND_ARRAY) return;
    bool equal = LengthOf(a) == LengthOf(b);
    for (int32_t i = 0; equal && i < LengthOf(a); ++i) {
        equal = RValue_CompareEq(a->elements[i], b->elements[i]) == RVALUE_COMPARE_EQUAL;
    }
    result.InitBool(equal);
}

// ---- new arrays from others ---------------------------------------------------------------

// The argument arrays of the set operations; false after the message.
bool AtLeastTwoArrays(const char* name, int argc, RValue* args)
{
    if (argc < 2) {
        ReportRuntimeError("%s :: needs at least 2 arguments to operate on", name);
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        Arg_GetArray(args, i, false);
        if (args[i].Kind() != KIND_ARRAY) return false;
    }
    return true;
}

void F_ArrayConcat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!AtLeastTwoArrays("array_concat", argc, args)) return;
    int64_t total = 0;
    for (int i = 0; i < argc; ++i) total += LengthOf(args[i].pArray);
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, total);
    if (array == nullptr) return;
    GCRootsGuard root(array->holder);
    int32_t at = 0;
    for (int i = 0; i < argc; ++i) {
        const RValueArray* from = args[i].pArray;
        for (int32_t k = 0; k < LengthOf(from); ++k) array->elements[at++].AssignValue(from->elements[k]);
    }
    std::swap(result, made.v);
}

void F_ArrayUnion(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!AtLeastTwoArrays("array_union", argc, args)) return;
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, 0);
    if (array == nullptr) return;
    SeenValues seen;
    for (int i = 0; i < argc; ++i) {
        const RValueArray* from = args[i].pArray;
        for (int32_t k = 0; k < LengthOf(from); ++k) {
            if (!seen.SeenOrAdd(from->elements[k]) && !Append(array, from->elements[k])) return;
        }
    }
    std::swap(result, made.v);
}

void F_ArrayIntersection(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!AtLeastTwoArrays("array_intersection", argc, args)) return;
    std::vector<SeenValues> others(static_cast<size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) {
        const RValueArray* from = args[i].pArray;
        for (int32_t k = 0; k < LengthOf(from); ++k) others[i - 1].SeenOrAdd(from->elements[k]);
    }
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, 0);
    if (array == nullptr) return;
    SeenValues taken;
    const RValueArray* first = args[0].pArray;
    for (int32_t k = 0; k < LengthOf(first); ++k) {
        const RValue& v = first->elements[k];
        bool everywhere = true;
        for (const SeenValues& other : others) everywhere = everywhere && other.Contains(v);
        if (everywhere && !taken.SeenOrAdd(v) && !Append(array, v)) return;
    }
    std::swap(result, made.v);
}

void F_ArrayUnique(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    RValueArray* source = Arg_GetArray(args, 0, false);
    if (args[0].Kind() != KIND_ARRAY) return;
    ArrayRange range{};
    if (!RangeOf(source, argc, args, 1, "array_unique", &range)) return;
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, 0);
    if (array == nullptr) return;
    SeenValues seen;
    for (int32_t k = 0; k < range.count; ++k) {
        const RValue& v = source->elements[range.At(k)];
        if (!seen.SeenOrAdd(v) && !Append(array, v)) return;
    }
    std::swap(result, made.v);
}

// array_unique_ext(array, [offset], [length]): the distinct values of the
// range moved to its start, in order of first occurrence; returns their
// count. Values whose hash keys collide (two texts with one CRC-32) are told
// apart by their texts.
void F_ArrayUniqueExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    result.InitReal(0);
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    ArrayRange range{};
    if (!RangeOf(array, argc, args, 1, "array_unique_ext", &range)) return;
    // The kept values are counted copies: moving elements releases the ones
    // that get overwritten.
    std::vector<ScopedRValue> kept(static_cast<size_t>(range.count));
    SeenValues seen;
    int32_t n = 0;
    for (int32_t k = 0; k < range.count; ++k) {
        const RValue& v = array->elements[range.At(k)];
        kept[n].v.CopyConstruct(v);
        if (seen.SeenOrAdd(kept[n].v)) {
            kept[n].v.Free();
            SetUndefined(kept[n].v);
        } else {
            ++n;
        }
    }
    GCRootsGuard root(array->holder);
    for (int32_t k = 0; k < n; ++k) array->elements[range.At(k)].AssignValue(kept[k].v);
    result.InitReal(n);
}

// ---- walks with a callback ----------------------------------------------------------------

// The (array, function, [offset], [length]) arguments of a walk; false after
// a message or warning.
struct WalkArgs {
    RValueArray* array = nullptr;
    ArrayRange range{};
};

bool ReadWalkArgs(const char* warnAs, int argc, RValue* args, int rangeAt, WalkArgs* out)
{
    out->array = Arg_GetArray(args, 0, false);
    if (args[0].Kind() != KIND_ARRAY) return false;
    if (out->array == nullptr) return false; // an empty array value without a body
    return RangeOf(out->array, argc, args, rangeAt, warnAs, &out->range);
}

void F_ArrayForeach(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid() || !ReadWalkArgs("array_for_each", argc, args, 2, &walk)) return;
    Walk(walk.array, walk.range, [&](RValue& element, int32_t i) {
        ScopedRValue returned;
        return CallWith(callback, element, i, &returned.v);
    });
}

void F_ArrayFilter(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid()) return;
    ScopedRValue made;
    RValueArray* kept = ArrayValue_New(&made.v, 0);
    if (kept == nullptr) return;
    if (ReadWalkArgs("array_filter", argc, args, 2, &walk)) {
        Walk(walk.array, walk.range, [&](RValue& element, int32_t i) {
            bool keep = false;
            if (!TestWith(callback, element, i, &keep)) return false;
            return !keep || Append(kept, element);
        });
    }
    std::swap(result, made.v);
}

// array_filter_ext: the kept elements are written over the range from its
// first position on, in walk order; returns their count. The elements past
// that count stay as they were.
void F_ArrayFilterExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitReal(0);
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid() || !ReadWalkArgs("array_filter_ext", argc, args, 2, &walk)) return;
    RValueArray* array = walk.array;
    int32_t n = 0;
    Walk(array, walk.range, [&](RValue& element, int32_t i) {
        bool keep = false;
        if (!TestWith(callback, element, i, &keep)) return false;
        if (!keep) return true;
        const int32_t at = walk.range.At(n);
        // The callback may have shortened the array.
        if (at < 0 || at >= array->length) return false;
        array->elements[at].AssignValue(element);
        ++n;
        return true;
    });
    result.InitReal(n);
}

void F_ArrayMap(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc < 2) {
        DebugConsole.Output("array_map : requires at least 2 arguments\n");
        ArrayValue_New(&result, 0);
        return;
    }
    if (!Arg_CheckCount(argc, 2, 4)) return;
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid()) return;
    ScopedRValue made;
    RValueArray* mapped = ArrayValue_New(&made.v, 0);
    if (mapped == nullptr) return;
    if (ReadWalkArgs("array_map", argc, args, 2, &walk)) {
        Walk(walk.array, walk.range, [&](RValue& element, int32_t i) {
            ScopedRValue returned;
            if (!CallWith(callback, element, i, &returned.v)) return false;
            return Append(mapped, returned.v);
        });
    }
    std::swap(result, made.v);
}

// array_map_ext: each element of the range replaced by the function's result
// for it; returns the number mapped.
void F_ArrayMapExt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitReal(0);
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid() || !ReadWalkArgs("array_map_ext", argc, args, 2, &walk)) return;
    RValueArray* array = walk.array;
    int32_t n = 0;
    Walk(array, walk.range, [&](RValue& element, int32_t i) {
        ScopedRValue returned;
        if (!CallWith(callback, element, i, &returned.v)) return false;
        if (i >= array->length) return false;
        array->elements[i].AssignValue(returned.v);
        ++n;
        return true;
    });
    result.InitReal(n);
}

// array_reduce(array, function, [initial], [offset], [length]):
// accumulator = function(accumulator, element, index) along the range;
// without an initial value the first element starts the fold.
void F_ArrayReduce(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 5)) return;
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid() || !ReadWalkArgs("array_reduce", argc, args, 3, &walk)) return;
    const bool hasInitial = argc > 2;
    ScopedRValue accumulator;
    ArrayRange range = walk.range;
    if (hasInitial) {
        accumulator.v.CopyConstruct(args[2]);
    } else {
        if (range.count == 0) {
            ReportRuntimeError("array_reduce :: called with both empty array and no initial value");
            return;
        }
        accumulator.v.CopyConstruct(walk.array->elements[range.first]);
        range.first += range.step;
        --range.count;
    }
    Walk(walk.array, range, [&](RValue& element, int32_t i) {
        RValue callArgs[3];
        callArgs[0] = accumulator.v;
        callArgs[1] = element;
        callArgs[2].flags = 0;
        callArgs[2].InitReal(i);
        ScopedRValue returned;
        if (!callback.Call(&returned.v, 3, callArgs)) return false;
        std::swap(accumulator.v, returned.v);
        return true;
    });
    std::swap(result, accumulator.v);
}

// array_any / array_all / array_find_index: the first position whose test
// gives want; -1 when none.
int32_t FindByTest(const char* name, bool want, RValue* args, int argc, CInstance* self, CInstance* other)
{
    BuiltinCallback callback(args, 1, self, other);
    WalkArgs walk;
    if (!callback.Valid() || !ReadWalkArgs(name, argc, args, 2, &walk)) return -1;
    int32_t found = -1;
    Walk(walk.array, walk.range, [&](RValue& element, int32_t i) {
        bool truth = false;
        if (!TestWith(callback, element, i, &truth)) return false;
        if (truth != want) return true;
        found = i;
        return false;
    });
    return found;
}

void F_ArrayAny(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitBool(FindByTest("array_any", true, args, argc, self, other) >= 0);
}

void F_ArrayAll(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitBool(FindByTest("array_all", false, args, argc, self, other) < 0);
}

void F_ArrayFindIndex(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 4)) return;
    result.InitReal(FindByTest("array_find_index", true, args, argc, self, other));
}

// ---- ordering -------------------------------------------------------------------------------

// array_sort(array, order): true ascending, false descending, or a
// comparator.
void F_ArraySort(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    if (Function_ValueIsCallable(args[1])) {
        BuiltinCallback comparator(args, 1, self, other);
        if (comparator.Valid()) ArraySort_ByCallback(array, comparator);
        return;
    }
    ArraySort_ByValue(array, !Arg_GetBool(args, 1));
}

// array_shuffle_ext(array, [offset], [length]): 8 x count swaps of two
// positions of the range chosen by the engine's generator.
void F_ArrayShuffleExt(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    RValueArray* array = Arg_GetArray(args, 0, true);
    if (array == nullptr) return;
    ArrayRange range{};
    if (!RangeOf(array, argc, args, 1, "array_shuffle_ext", &range) || range.count < 2) return;
    const int64_t swaps = kShuffleSwapsPerElement * range.count;
    GC_FinishElementScan(array->holder);
    for (int64_t s = 0; s < swaps; ++s) {
        const int32_t a = range.At(static_cast<int32_t>(Random_Int64(static_cast<uint64_t>(range.count))));
        const int32_t b = range.At(static_cast<int32_t>(Random_Int64(static_cast<uint64_t>(range.count))));
        std::swap(array->elements[a], array->elements[b]);
    }
}

} // namespace

void Array_SetValue(RValue* arrayValue, int32_t index, const RValue* value)
{
    if (arrayValue->Kind() != KIND_ARRAY) {
        ReportRuntimeError("array_set :: argument 0 is not an array");
        return;
    }
    if (arrayValue->pArray == nullptr) {
        ReportRuntimeError("array_set :: takes 3 arguments");
        return;
    }
    if (index < 0) {
        ReportRuntimeError("array_set :: variable Index [%d] out of range [%d]", index, arrayValue->pArray->length);
        return;
    }
    Array_SetElement(arrayValue, value, nullptr, index);
}

void ArrayFunctions_Register()
{
    Function_Add("@@array_get@@", F_ArrayGet, 2, true);
    Function_Add("array_get", F_ArrayGet, 2, true);
    Function_Add("array_create", F_ArrayCreate, -1, true);
    Function_Add("array_create_ext", F_ArrayCreateExt, 2, true);
    Function_Add("array_length", F_ArrayLength, 1, true);
    Function_Add("array_push", F_ArrayPush, -1, true);
    Function_Add("array_pop", F_ArrayPop, 1, true);
    Function_Add("array_shift", F_ArrayShift, 1, true);
    Function_Add("array_insert", F_ArrayInsert, -1, true);
    Function_Add("array_delete", F_ArrayDelete, 3, true);
    Function_Add("array_resize", F_ArrayResize, 2, true);
    Function_Add("array_copy", F_ArrayCopy, 5, true);
    Function_Add("array_first", F_ArrayFirst, 1, true);
    Function_Add("array_last", F_ArrayLast, 1, true);
    Function_Add("array_contains", F_ArrayContains, -1, true);
    Function_Add("array_get_index", F_ArrayGetIndex, -1, true);
    Function_Add("array_find_index", F_ArrayFindIndex, -1, true);
    Function_Add("array_equals", F_ArrayEquals, 2, true);
    Function_Add("array_concat", F_ArrayConcat, -1, true);
    Function_Add("array_union", F_ArrayUnion, -1, true);
    Function_Add("array_intersection", F_ArrayIntersection, -1, true);
    Function_Add("array_unique", F_ArrayUnique, -1, true);
    Function_Add("array_unique_ext", F_ArrayUniqueExt, -1, true);
    Function_Add("array_filter", F_ArrayFilter, -1, true);
    Function_Add("array_filter_ext", F_ArrayFilterExt, -1, true);
    Function_Add("array_map", F_ArrayMap, -1, true);
    Function_Add("array_map_ext", F_ArrayMapExt, -1, true);
    Function_Add("array_foreach", F_ArrayForeach, -1, true);
    Function_Add("array_reduce", F_ArrayReduce, -1, true);
    Function_Add("array_any", F_ArrayAny, -1, true);
    Function_Add("array_all", F_ArrayAll, -1, true);
    Function_Add("array_sort", F_ArraySort, 2, true);
    Function_Add("array_shuffle_ext", F_ArrayShuffleExt, -1, true);
}
