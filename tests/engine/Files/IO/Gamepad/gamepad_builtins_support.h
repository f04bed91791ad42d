#pragma once
// The "Gamepad.." group on a clean registry over pads the test feeds (the
// console goes to RuntimeTest::Logged); built-ins are called by name, as
// compiled code finds them.

#include "engine/Files/IO/Input_Functions.h"
#include "gamepad_test_support.h"
#include "tests/support/BuiltinCalls.h"

class GamepadBuiltinsTest : public BuiltinCallTest {
protected:
    void Register() override { Gamepad_RegisterFunctions(); }
    void SetUp() override
    {
        GamepadTest_Begin(&pads_);
        BuiltinCallTest::SetUp();
    }
    void TearDown() override
    {
        BuiltinCallTest::TearDown();
        GamepadTest_End();
    }

    double Number(const char* name, std::initializer_list<RValue> values = {})
    {
        const RValue& r = Call(name, values);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << name;
        return r.val;
    }
    std::string Text(const char* name, std::initializer_list<RValue> values = {})
    {
        return BuiltinCallTest::Text(Call(name, values));
    }
    static RValue N(double d) { return RuntimeTest::Real(d); }
    static RValue S(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_InitConstString(&v, text);
        return v;
    }
    static void Start() { Gamepad_Init(); }

    FakePads pads_;
};
