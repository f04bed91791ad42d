// Lists emptied in place.

#include "game/kit/Arrays.h"

#include "game/kit/Calls.h"
#include "game/kit/Variables.h"

namespace kit {

namespace arrays {

const Builtin ArrayResize{"array_resize"};

// Whether resizing the array the value holds to 0 would change nothing and
// raise nothing: a writable array with no elements.
bool AlreadyEmpty(const RValue& v)
{
    return v.Kind() == KIND_ARRAY && v.pArray != nullptr && v.pArray->length == 0 &&
           (v.pArray->flags & ARRAY_FLAG_IMMUTABLE) == 0;
}

} // namespace arrays

void array_empty(const Value& list)
{
    if (arrays::AlreadyEmpty(list.v)) return;
    arrays::ArrayResize(list, 0);
}

void array_empty(const Var& list)
{
    if (const RValue* cell = list.Peek(); cell != nullptr && arrays::AlreadyEmpty(*cell)) return;
    arrays::ArrayResize(list, 0);
}

} // namespace kit
