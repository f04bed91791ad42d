#pragma once
// Built-ins called by name, as compiled code and bytecode find them: a
// fixture that registers the groups under test on a clean registry, on a
// quiet main thread with the console captured (RuntimeTest::Logged), and
// frees each call's arguments and result.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

class BuiltinCallTest : public ::testing::Test {
protected:
    // Registers the built-ins the test calls.
    virtual void Register() = 0;

    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Register();
        result_ = RuntimeTest::Undefined();
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override
    {
        RuntimeTest::EndLogCapture();
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        result_.Free();
        Function_FreeAll();
    }

    // The result stays valid until the next call.
    RValue& Call(const char* name, std::initializer_list<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        RValue args[8];
        RValue* pointers[8];
        int n = 0;
        for (const RValue& v : values) {
            if (n == 8) break;
            args[n] = v;
            pointers[n] = &args[n];
            ++n;
        }
        struct FreeArgs {
            RValue* args;
            int n;
            ~FreeArgs()
            {
                for (int i = 0; i < n; ++i) args[i].Free();
            }
        } freeArgs{args, n};
        CallBuiltin(nullptr, nullptr, &result_, n, id, pointers);
        return result_;
    }

    // The message of the runtime error the call throws, or "<not thrown>".
    std::string Error(const char* name, std::initializer_list<RValue> values = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, values); });
    }

    static std::string Text(const RValue& v)
    {
        if (v.Kind() != KIND_STRING) return "<not a string>";
        const char* text = RValueString::Text(v.pStr);
        return text != nullptr ? text : "";
    }

    RValue result_;
};
