/*
 * Turns plain C++ literals into engine values, finds a built-in by its name and gives back what it
 * produced. Call builds the arguments and hands them to CallValues, which writes the outcome into
 * the fixture's one result_. Number, Text and Error go through Call and reduce the outcome to a
 * double, a string or an error message. Because result_ is shared, a reference kept from one call
 * shows the next call's outcome once that has run. The names resolve only after SetUp has filled
 * the registry.
 */
#pragma once
// Calls general built-ins by name, as compiled code and bytecode find them,
// on a registry holding this subsystem's families, on a quiet main thread
// where runtime errors are thrown.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Date_Functions.h"
#include "engine/Files/Function/Math_Functions.h"
#include "engine/Files/Function/Random_Functions.h"
#include "engine/Files/Function/String_Functions.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace BuiltinTest {

// An argument or an expected result: a real, or a string of given bytes.
struct Value {
    Value(double d) : isText(false), number(d) {}
    Value(int i) : isText(false), number(i) {}
    Value(const char* s) : isText(true), text(s) {}
    Value(std::string s) : isText(true), text(std::move(s)) {}

    bool isText;
    double number = 0.0;
    std::string text;

    // A string made here has to be freed by whoever receives it; Call does so once the built-in is
    // done.
    RValue Make() const
    {
        RValue v = RuntimeTest::Undefined();
        if (isText) {
            RValue_MakeString(&v, text.c_str());
        } else {
            v.InitReal(number);
        }
        return v;
    }
};

// Prints what a result holds, for failure messages.
inline std::string Describe(const RValue& v)
{
    switch (v.Kind()) {
    case KIND_STRING:
        return "\"" + std::string(v.pStr != nullptr && v.pStr->text != nullptr ? v.pStr->text : "") + "\"";
    case KIND_NUMBER:
        return std::to_string(v.val);
    case KIND_BOOL:
        return v.val != 0.0 ? "true" : "false";
    case KIND_UNDEFINED:
        return "undefined";
    default:
        return "kind " + std::to_string(v.Kind());
    }
}

// Text is compared over its stored length, so a NUL inside the result doesn't end the comparison
// early. Numbers must be exactly equal, with no epsilon, and a bool result never matches the
// number 1.
inline bool Matches(const RValue& v, const Value& expected)
{
    if (expected.isText) {
        return v.Kind() == KIND_STRING && v.pStr != nullptr &&
               std::string(v.pStr->text, static_cast<size_t>(v.pStr->Length())) == expected.text;
    }
    return v.Kind() == KIND_NUMBER && v.val == expected.number;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        MathFunctions_Register();
        RandomFunctions_Register();
        StringFunctions_Register();
        DateFunctions_Register();
        result_ = RuntimeTest::Undefined();
        // Set both before and after each test, so a test that changes the epsilon can't affect
        // comparisons in another.
        g_CompareEpsilon = 0.00001;
    }
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        g_CompareEpsilon = 0.00001;
    }

    // Calls a built-in with values the test owns; the result stays valid
    // until the next call.
    RValue& CallValues(const char* name, std::vector<RValue>& values)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        std::vector<RValue*> pointers;
        // The pointers lead into the vector's own storage, so values must not grow or shrink while
        // the built-in runs.
        for (RValue& v : values) pointers.push_back(&v);
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        return result_;
    }

    RValue& Call(const char* name, std::initializer_list<Value> args = {})
    {
        std::vector<RValue> values;
        for (const Value& a : args) values.push_back(a.Make());
        // A destructor does the freeing, so the arguments are released even when the built-in
        // throws, which is the usual way out under Error.
        struct Release {
            std::vector<RValue>& values;
            ~Release()
            {
                for (RValue& v : values) v.Free();
            }
        } release{values};
        return CallValues(name, values);
    }

    double Number(const char* name, std::initializer_list<Value> args = {})
    {
        const RValue& r = Call(name, args);
        EXPECT_EQ(r.Kind(), KIND_NUMBER) << name << " gave " << Describe(r);
        // A result of the wrong kind has already failed the test; the odd number only lets the
        // caller's comparison go on.
        return r.Kind() == KIND_NUMBER ? r.val : -12345.0;
    }

    std::string Text(const char* name, std::initializer_list<Value> args = {})
    {
        const RValue& r = Call(name, args);
        EXPECT_EQ(r.Kind(), KIND_STRING) << name << " gave " << Describe(r);
        if (r.Kind() != KIND_STRING || r.pStr == nullptr || r.pStr->text == nullptr) return "<no text>";
        return std::string(r.pStr->text, static_cast<size_t>(r.pStr->Length()));
    }

    std::string Error(const char* name, std::initializer_list<Value> args = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, args); });
    }

    RValue result_;
};

} // namespace BuiltinTest
