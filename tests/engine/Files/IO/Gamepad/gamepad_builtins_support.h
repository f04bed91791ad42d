#pragma once
// The "Gamepad.." group on a clean registry over the pads of a gamepad
// test; built-ins are called by name, as compiled code finds them.

#include <initializer_list>
#include <string>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/IO/Input_Functions.h"
#include "gamepad_test_support.h"

class GamepadBuiltinsTest : public GamepadTest {
protected:
    void SetUp() override
    {
        GamepadTest::SetUp();
        Function_FreeAll();
        Gamepad_RegisterFunctions();
        result_ = RuntimeTest::Undefined();
    }
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        GamepadTest::TearDown();
    }

    RValue& Call(const char* name, std::initializer_list<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        struct Arguments {
            RValue values[4];
            RValue* pointers[4];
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
        result_ = RuntimeTest::Undefined();
        CallBuiltin(nullptr, nullptr, &result_, args.n, id, args.pointers);
        return result_;
    }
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
        return r.Kind() == KIND_STRING && r.pStr != nullptr && r.pStr->text != nullptr ? r.pStr->text : "";
    }
    std::string ErrorOf(const char* name, std::initializer_list<RValue> values)
    {
        try {
            Call(name, values);
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<no error>";
    }
    static RValue N(double d) { return RuntimeTest::Real(d); }
    static RValue S(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_InitConstString(&v, text);
        return v;
    }

    RValue result_;
};
