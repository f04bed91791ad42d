/*
 * Turns native arrays of numbers, references, objects and texts into script array values, and
 * appends to or measures existing ones. Each creating function supplies a lambda that fills one
 * element, and a shared template builds the array around it. The new array is placed in result
 * first, because Array_SetElement reaches it through that value, and its holder stays on the
 * collector's root stack while elements are stored.
 */
#include "engine/Files/Function/ArrayResults.h"

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"

namespace {

template <class Fill>
void CreateArray(RValue* result, int32_t n, Fill fill)
{
    // Released before fill runs, so the source data must not belong to the old value of result.
    result->FreeCounted();
    result->flags = 0;
    RValueArray* array = Array_Create();
    if (array == nullptr) {
        result->kind = KIND_UNDEFINED;
        result->v64 = 0;
        return;
    }
    result->kind = KIND_ARRAY;
    result->pArray = array;
    GCRootsGuard holdArray(array->holder);
    // From the last element down, so the array grows once.
    for (int32_t i = n; i-- > 0;) {
        RValue element{};
        fill(&element, i);
        Array_SetElement(result, &element, nullptr, i);
    }
}

// Numbers hold nothing the collector or a count needs to know of: once the
// last element has grown the new array, the others are written in place.
template <class Fill>
void CreateArrayOfPlain(RValue* result, int32_t n, Fill fill)
{
    // A count of 0 reuses the release, creation and out-of-memory handling without calling fill.
    CreateArray(result, 0, fill);
    if (result->kind != KIND_ARRAY || n <= 0) return;
    GCRootsGuard holdArray(result->pArray->holder);
    RValue last{};
    fill(&last, n - 1);
    // For n = 4, element 3 goes through the writer and elements 0 to 2 are then assigned in place.
    Array_SetElement(result, &last, nullptr, n - 1);
    RValueArray* array = result->pArray;
    // If the store did not grow the array, the direct writes below would land outside its
    // elements.
    if (array->length < n) return;
    for (int32_t i = 0; i < n - 1; ++i) {
        RValue element{};
        fill(&element, i);
        *array->At(i) = element;
    }
}

} // namespace

void CreateArrayOfReals(RValue* result, int32_t n, const double* reals)
{
    CreateArrayOfPlain(result, n, [&](RValue* element, int32_t i) { element->InitReal(reals[i]); });
}

void CreateArrayOfInt32s(RValue* result, int32_t n, const int32_t* values)
{
    CreateArrayOfPlain(result, n, [&](RValue* element, int32_t i) { element->InitInt32(values[i]); });
}

void CreateArrayOfRefs(RValue* result, int32_t n, int32_t type, const int32_t* indices)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) {
        element->kind = KIND_REF;
        element->flags = 0;
        // Type in the upper half, index in the lower. The casts to uint32_t stop a negative index
        // from spilling into the type: type 2 with index -1 gives 0x00000002FFFFFFFF.
        element->v64 = static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(indices[i]);
    });
}

void CreateArrayOfObjects(RValue* result, int32_t n, ZQObjectBase* const* objects)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) {
        if (objects[i] != nullptr) element->InitObject(objects[i]);
        else element->kind = KIND_UNDEFINED;
    });
}

void CreateArrayOfRealsAndStrings(RValue* result, int32_t n, const RealOrText* items)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) {
        if (items[i].text != nullptr) {
            element->kind = KIND_UNDEFINED;
            RValue_MakeString(element, items[i].text);
        } else {
            element->InitReal(items[i].real);
        }
    });
}

void RValueArray_Push(RValueArray* array, const RValue* value)
{
    if (array == nullptr || value == nullptr) return;
    GCRootsGuard holdArray(array->holder);
    const int32_t at = array->length;
    // Makes slot at exist as undefined first, so the store below replaces an element inside the
    // array.
    if (!ArrayBody_Resize(array, int64_t{at} + 1)) return;
    // Through the element writer, which keeps the collector's barrier.
    RValue holder{};
    holder.kind = KIND_ARRAY;
    holder.pArray = array;
    Array_SetElement(&holder, value, nullptr, at);
}

void ArrayValue_Push(RValue* arrayValue, const RValue* value)
{
    if (arrayValue == nullptr || value == nullptr || arrayValue->Kind() != KIND_ARRAY) return;
    RValueArray_Push(arrayValue->pArray, value);
}

int32_t ArrayValue_Length(const RValue* value)
{
    // An array value without a body also gives -1; 0 is kept for an array that exists and is
    // empty.
    if (value == nullptr || value->Kind() != KIND_ARRAY || value->pArray == nullptr) return -1;
    return value->pArray->length;
}
