#pragma once
// The "Interaction.." group on a clean registry, on top of a clean input
// state; built-ins are called by name, as compiled code finds them.

#include <initializer_list>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Interaction.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "input_test_support.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

class InputBuiltinsTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Function_Interaction_Register();
        Function_DeviceInput_Register();
        Variable_BuiltIn_Init();
        result_.flags = 0;
        result_.InitReal(0.0);
    }
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        Variable_BuiltIn_Free();
        InputTest::TearDown();
    }

    RValue& Call(const char* name, std::initializer_list<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        // The arguments are released also when the built-in raises an error.
        struct Arguments {
            RValue values[8];
            RValue* pointers[8];
            int n = 0;
            ~Arguments()
            {
                for (int i = 0; i < n; ++i) values[i].Free();
            }
        } args;
        for (const RValue& v : values) {
            args.values[args.n] = v;
            args.pointers[args.n] = &args.values[args.n];
            ++args.n;
        }
        result_.Free();
        CallBuiltin(nullptr, nullptr, &result_, args.n, id, args.pointers);
        return result_;
    }

    // The real result of a call.
    double Number(const char* name, std::initializer_list<RValue> values = {})
    {
        const RValue& r = Call(name, values);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << name;
        return r.val;
    }

    std::string Text(const char* name, std::initializer_list<RValue> values = {})
    {
        const RValue& r = Call(name, values);
        EXPECT_EQ(r.Kind(), KIND_STRING) << name;
        if (r.Kind() != KIND_STRING || r.pStr == nullptr || r.pStr->text == nullptr) return {};
        return r.pStr->text;
    }

    static RValue N(double d) { return RuntimeTest::Real(d); }

    // A string value over a literal; Call releases its body.
    static RValue S(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_InitConstString(&v, text);
        return v;
    }

    static RValue Variable(const char* name)
    {
        RValue out = RuntimeTest::Undefined();
        out.SetUnset();
        EXPECT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find(name), ARRAY_INDEX_WHOLE_VALUE, &out)) << name;
        return out;
    }

    static void SetVariable(const char* name, RValue value)
    {
        EXPECT_TRUE(SetBuiltinVariable(nullptr, Variable_BuiltIn_Find(name), ARRAY_INDEX_WHOLE_VALUE, &value))
            << name;
        value.Free();
    }

    RValue result_;
};
