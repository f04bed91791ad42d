#pragma once
// Small conversions shared by the built-in variable getters and setters.

#include <cmath>
#include <cstdint>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Object/Instance.h"

namespace BuiltinSupport {

// Reference type codes of the refs the getters hand out.
constexpr int32_t RefType_Object = 0x1000000;
constexpr int32_t RefType_Instance = 0x4000001;

// self as an instance record, or null when self is none or another object.
inline CInstance* AsInstance(CInstance* self)
{
    ZQObjectBase* object = Instance_AsObject(self);
    if (object == nullptr || object->m_Kind != ZQOBJECT_KIND_INSTANCE) return nullptr;
    return static_cast<CInstance*>(object);
}

// A setter's value as a double: a number directly, any other kind converted.
inline double Real(const RValue* value)
{
    return value->Kind() == KIND_NUMBER ? value->val : RValue_ToReal(value);
}

// Rounded to the nearest integer, ties to even, whatever the rounding mode.
inline double RoundHalfEven(double d)
{
    if (std::fabs(d - std::trunc(d)) == 0.5) return 2.0 * std::round(d / 2.0);
    return std::round(d);
}

// A double as a 32-bit integer, truncated toward zero; values outside the
// range wrap as their 64-bit truncation does (NaN gives 0).
inline int32_t TruncToInt32(double d)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Real_ToInt64(d))));
}

inline int32_t RoundToInt32(double d)
{
    return TruncToInt32(RoundHalfEven(d));
}

// Narrowed to a float and rounded: the form the flag setters test for 0.
inline double RoundFloat(double d)
{
    return RoundHalfEven(static_cast<double>(static_cast<float>(d)));
}

inline void SetNumber(RValue* out, double d)
{
    out->kind = KIND_NUMBER;
    out->val = d;
}

inline void SetRef(RValue* out, int32_t typeCode, int32_t index)
{
    out->kind = KIND_REF;
    out->v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(typeCode)) << 32) |
                                    static_cast<uint32_t>(index));
}

} // namespace BuiltinSupport
