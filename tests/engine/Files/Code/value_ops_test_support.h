#pragma once
// Shared pieces of the conversion, argument and operator tests.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

// Errors are thrown on the main thread once the variable names exist; every
// test starts there with strict number parsing on (options word 0). Values a
// test makes through the helpers are released when it ends.
class ValueOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        GameOptions_Set(0);
    }
    void TearDown() override
    {
        for (RValue& v : held_) v.Free();
        held_.clear();
        GameOptions_Set(0);
    }

public:
    static void SetStrictParsing(bool strict) { GameOptions_Set(strict ? 0 : (uint64_t{1} << 31)); }

protected:
    // A value that lives until the end of the test.
    RValue& Hold(const RValue& v)
    {
        held_.push_back(v);
        return held_.back();
    }

public:
    static RValue Num(double d)
    {
        RValue v{};
        v.InitReal(d);
        return v;
    }
    static RValue I32(int32_t n)
    {
        RValue v{};
        v.InitInt32(n);
        return v;
    }
    static RValue I64(int64_t n)
    {
        RValue v{};
        v.InitInt64(n);
        return v;
    }
    static RValue Bool(bool b)
    {
        RValue v{};
        v.InitBool(b);
        return v;
    }
    static RValue Undef()
    {
        RValue v{};
        v.kind = KIND_UNDEFINED;
        return v;
    }
    static RValue Unset()
    {
        RValue v{};
        v.SetUnset();
        return v;
    }
    static RValue Ptr(void* p)
    {
        RValue v{};
        v.kind = KIND_PTR;
        v.ptr = p;
        return v;
    }
    static RValue Ref(int32_t typeCode, int32_t index)
    {
        RValue v{};
        v.kind = KIND_REF;
        v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(typeCode)) << 32) |
                                     static_cast<uint32_t>(index));
        return v;
    }
    static RValue OfKind(uint32_t kind)
    {
        RValue v{};
        v.kind = kind;
        return v;
    }
protected:
    // A string value with its own body, held for the test.
    RValue& Str(const char* text)
    {
        RValue v{};
        RValue_MakeString(&v, text);
        return Hold(v);
    }
public:
    // A string value whose body is null (no text at all).
    static RValue NullStr()
    {
        RValue v{};
        v.kind = KIND_STRING;
        v.pStr = nullptr;
        return v;
    }

    static std::string TextOf(const RValue& v)
    {
        if (v.Kind() != KIND_STRING || v.pStr == nullptr || v.pStr->text == nullptr) return "<no text>";
        return v.pStr->text;
    }

    // The text form of a value.
    static std::string Text(const RValue& v)
    {
        char* start = nullptr;
        char* pos = nullptr;
        int32_t capacity = 0;
        struct Freer {
            char** p;
            ~Freer() { MemoryManager_Free(*p); }
        } freer{&start};
        RValue_ToText(&v, &pos, &start, &capacity);
        return start != nullptr ? std::string(start) : std::string();
    }

    // The message of the script error that f raises, or "<no error>".
    template <class F>
    static std::string ErrorOf(F f)
    {
        try {
            f();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<no error>";
    }

private:
    std::deque<RValue> held_;
};
