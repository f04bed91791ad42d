#pragma once
// Script values for built-in calls in tests: a string (its own counted
// copy) and a number.

#include <string>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"

inline RValue Str(const std::string& text)
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    RValue_MakeString(&v, text.c_str());
    return v;
}

inline RValue Num(double d)
{
    RValue v;
    v.flags = 0;
    v.InitReal(d);
    return v;
}
