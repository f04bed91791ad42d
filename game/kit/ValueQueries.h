#pragma once
// Built-ins that only look at the one value they are given, answered at
// once where the caller declares them:
//
//   inline const kit::ArrayLengthBuiltin array_length;     array_length(list)
//   inline const kit::IsStructBuiltin is_struct;           is_struct(value)
//   inline const kit::IsUndefinedBuiltin is_undefined;     is_undefined(value)
//
// A library that tests its records each frame (a device's slot, a map's
// answer, a queue's length) would spend on the built-in table's call (its
// frame, the argument copies) many times what the test costs. The argument
// is read as the built-in call reads it, with its errors; the answer is the
// built-in's, bit for bit. Any other number of arguments takes the built-in,
// with its error. Main thread only.

#include "game/kit/Calls.h"

namespace kit {

namespace detail {
// The built-in of the given name, answering one argument with Answer.
template <Value (*Answer)(const RValue&)>
class ValueQuery : public Builtin {
public:
    explicit ValueQuery(const char* name) : Builtin(name) {}

    using Builtin::operator();
    template <class A>
    LH_KIT_INLINE Value operator()(const A& operand) const
    {
        // A value is read where it is: a holder for it would only point at
        // it, and the compiler, unable to tell that pointer from the holder's
        // own cell, warned that the holder's release read that unset cell.
        if constexpr (std::same_as<A, Value>) {
            return Answer(operand.v);
        } else {
            const BuiltinArg argument(operand);
            return Answer(*argument.get());
        }
    }
};

LH_KIT_INLINE inline Value ArrayLengthOf(const RValue& v)
{
    return Value(static_cast<double>(v.Kind() == KIND_ARRAY && v.pArray != nullptr ? v.pArray->length : 0));
}
LH_KIT_INLINE inline Value IsStructValue(const RValue& v)
{
    return Value(v.Kind() == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind != ZQOBJECT_KIND_INSTANCE);
}
LH_KIT_INLINE inline Value IsUndefinedValue(const RValue& v)
{
    return Value(v.Kind() == KIND_UNDEFINED);
}
} // namespace detail

class ArrayLengthBuiltin : public detail::ValueQuery<detail::ArrayLengthOf> {
public:
    ArrayLengthBuiltin() : ValueQuery("array_length") {}
};

class IsStructBuiltin : public detail::ValueQuery<detail::IsStructValue> {
public:
    IsStructBuiltin() : ValueQuery("is_struct") {}
};

class IsUndefinedBuiltin : public detail::ValueQuery<detail::IsUndefinedValue> {
public:
    IsUndefinedBuiltin() : ValueQuery("is_undefined") {}
};

} // namespace kit
