#include "engine/Files/Function/ArrayResults.h"

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"

namespace {

template <class Fill>
void CreateArray(RValue* result, int32_t n, Fill fill)
{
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

} // namespace

void CreateArrayOfReals(RValue* result, int32_t n, const double* reals)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) { element->InitReal(reals[i]); });
}

void CreateArrayOfInt32s(RValue* result, int32_t n, const int32_t* values)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) { element->InitInt32(values[i]); });
}

void CreateArrayOfRefs(RValue* result, int32_t n, int32_t type, const int32_t* indices)
{
    CreateArray(result, n, [&](RValue* element, int32_t i) {
        element->kind = KIND_REF;
        element->flags = 0;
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
