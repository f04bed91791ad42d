#pragma once
// A value of a function's own: undefined at first, released when the scope
// ends (also when a script error unwinds it).

#include "engine/Files/Code/Value/RValue.h"

struct ScopedRValue {
    RValue v;
    ScopedRValue()
    {
        v.flags = 0;
        v.kind = KIND_UNDEFINED;
        v.v64 = 0;
    }
    ~ScopedRValue() { v.Free(); }
    ScopedRValue(const ScopedRValue&) = delete;
    ScopedRValue& operator=(const ScopedRValue&) = delete;
};
