#pragma once
// Calls data-structure built-ins by name, as compiled code finds them, on a
// registry holding the "DS.." group (and qvl_release_mode), with empty
// handle tables and errors thrown on the main thread.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Run/ReleaseMode.h"
#include "tests/engine/Files/Support/Support_Data_Structures/ds_test_support.h"

class DsBuiltinTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        Function_FreeAll();
        Function_Data_Structures_Register();
        Function_ReleaseMode_Register();
        DsGrid_SetChecks(true);
        result_ = Undef();
    }
    void TearDown() override
    {
        result_.Free();
        DsGrid_SetChecks(true);
        Function_FreeAll();
        DsTest::TearDown();
    }

    // Calls name with the values (owned by the test: Hold them or use
    // Num/Ref); the result stays valid until the next call.
    RValue& Call(const char* name, std::initializer_list<RValue> args = {})
    {
        std::vector<RValue> values(args);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        std::vector<RValue*> pointers;
        for (RValue& v : values) pointers.push_back(&v);
        result_.Free();
        result_ = Undef();
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        return result_;
    }
    double Number(const char* name, std::initializer_list<RValue> args = {})
    {
        const RValue& r = Call(name, args);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << name << " gave " << RValueKind_GetName(r.kind);
        return r.Kind() == KIND_NUMBER ? r.val : -12345.0;
    }
    std::string Error(const char* name, std::initializer_list<RValue> args = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, args); });
    }
    // A string value held until the test ends.
    RValue Str(const char* text)
    {
        RValue v{};
        RValue_MakeString(&v, text);
        return Hold(v);
    }
    // A copy of a value (a result, say) held until the test ends.
    RValue Keep(const RValue& value)
    {
        RValue copy;
        copy.CopyConstruct(value);
        return Hold(copy);
    }
    // A new container's handle.
    RValue Make(const char* create, std::initializer_list<RValue> args = {})
    {
        const RValue handle = Call(create, args);
        EXPECT_EQ(handle.Kind(), KIND_REF) << create;
        return handle;
    }

    RValue result_{};
};
