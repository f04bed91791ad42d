// Lists grown and cut in place.

#include "game/kit/ArrayEdits.h"

#include <algorithm>

#include "engine/Files/Function/Array_Edit.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin ArrayPush{"array_push"};
const Builtin ArrayDelete{"array_delete"};

// The body of a list that may be written in place: an array that is not
// immutable. The built-ins change the body every holder sees, copy-on-write
// or not, and so does this.
RValueArray* WritableBody(const Value& list)
{
    if (list.v.Kind() != KIND_ARRAY) return nullptr;
    RValueArray* array = list.v.pArray;
    if (array == nullptr || (array->flags & ARRAY_FLAG_IMMUTABLE) != 0) return nullptr;
    return array;
}

} // namespace

void array_push(const Value& list, const Value& value)
{
    RValueArray* array = WritableBody(list);
    if (array == nullptr || array->length >= ARRAY_MAX_LENGTH) {
        ArrayPush(list, value);
        return;
    }
    // As the built-in: a list grown by pushes grows by half each time, and
    // the store is made as the array's own scope.
    array->flags |= ARRAY_FLAG_GROW_BY_HALF;
    ArrayOwnerScope owner(array->ownerId);
    RValue target = list.v;
    // Made in its own scope, the array is neither copied on write nor given
    // an owner by the store (the checks the general store makes first), and
    // it is no accessor's: the element store does the rest as that does.
    Array_SetElement(&target, &value.v, nullptr, array->length);
}

void array_delete(const Value& list, int32_t index, int32_t count)
{
    RValueArray* array = WritableBody(list);
    if (array == nullptr || index < 0 || index >= array->length || count < 0) {
        ArrayDelete(list, index, count);
        return;
    }
    ArrayBody_Remove(array, index, std::min(count, array->length - index));
}

} // namespace kit
