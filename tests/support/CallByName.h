#pragma once
// Calls a registered built-in by name with plain copies of values the test
// owns (as compiled code passes its arguments); the caller owns the result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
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

// Runs a registered built-in's routine as a script's call reaches it, with
// `self` as both instances, and returns the message of the runtime error it
// raised ("" for none). The arguments are freed; the result goes to *out, or
// is freed when out is null.
inline std::string CallCatchingError(const char* name, std::vector<RValue> args, RValue* out = nullptr,
                                     CInstance* self = nullptr)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    RFunction* record = Function_Get(id);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    std::string error;
    try {
        const CurrentBuiltinScope scope(record);
        record->function(result, self, self, static_cast<int>(args.size()), args.data());
    } catch (const ZQQVLException& e) {
        error = e.Message();
    }
    if (out != nullptr) *out = result;
    else result.Free();
    for (RValue& a : args) a.Free();
    return error;
}

// Runs a built-in that answers an asset index (a reference or a number) and
// returns that index; a runtime error fails the test. -2 stands for an answer
// of another kind.
inline int32_t CallForIndex(const char* name, std::vector<RValue> args)
{
    RValue result{};
    result.kind = KIND_UNDEFINED;
    const std::string error = CallCatchingError(name, std::move(args), &result);
    EXPECT_EQ(error, "") << name;
    int32_t index = -2;
    if (result.Kind() == KIND_REF) index = result.v32;
    else if (result.Kind() == KIND_NUMBER || result.Kind() == KIND_BOOL) index = static_cast<int32_t>(result.val);
    result.Free();
    return index;
}
