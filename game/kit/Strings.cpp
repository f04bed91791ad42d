// Text forms of single values.

#include "game/kit/Strings.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin StringBuiltin{"string"};

} // namespace

Value string(const Value& value)
{
    if (value.Kind() != KIND_REF) return StringBuiltin(value);
    Value out;
    RValue_MakeRefText(&out.v, value.v.v64);
    return out;
}

} // namespace kit
