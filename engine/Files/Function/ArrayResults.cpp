#include "engine/Files/Function/ArrayResults.h"

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"

void CreateArrayOfReals(RValue* result, int32_t n, const double* reals)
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
        element.InitReal(reals[i]);
        Array_SetElement(result, &element, nullptr, i);
    }
}
