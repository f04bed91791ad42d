#pragma once
// Calls a registered built-in by name with plain copies of values the test
// owns (as compiled code passes its arguments); the caller owns the result.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"

inline RValue CallByName(const char* name, std::vector<RValue> args)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    std::vector<RValue*> pointers;
    for (RValue& a : args) pointers.push_back(&a);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    CallBuiltin(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
    return result;
}
