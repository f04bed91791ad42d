#pragma once
// The results and argument-count tests that the room, layer and camera
// built-ins share: each presets its result, tests its count with a message
// of its own name or wording, and writes one kind of value.

#include <cstdint>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/RValue.h"

namespace builtin_results {

inline void SetReal(RValue& result, double value)
{
    result.kind = KIND_NUMBER;
    result.flags = 0;
    result.val = value;
}

inline void SetBool(RValue& result, bool value)
{
    result.kind = KIND_BOOL;
    result.flags = 0;
    result.val = value ? 1.0 : 0.0;
}

inline void SetInt32(RValue& result, int32_t value)
{
    result.kind = KIND_INT32;
    result.flags = 0;
    result.v64 = 0;
    result.v32 = value;
}

// "<name>() - wrong number of arguments" unless argc is expected.
inline bool CountIs(int argc, int expected, const char* name)
{
    if (argc == expected) return true;
    ReportRuntimeError("%s() - wrong number of arguments", name);
    return false;
}

// The same with a wording of the built-in's own.
inline bool CountIsWorded(int argc, int expected, const char* message)
{
    if (argc == expected) return true;
    ReportRuntimeErrorText(message);
    return false;
}

} // namespace builtin_results
