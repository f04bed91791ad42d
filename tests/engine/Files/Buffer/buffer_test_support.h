/*
 * Builds script values for the tests, reads results back as plain C++ types and copies a buffer's
 * contents out for comparison.
 */
#pragma once
// Values and byte views shared by the buffer tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace BufferTest {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

// A string value; the caller frees it.
inline RValue Str(const char* text)
{
    RValue v = Undefined();
    RValue_MakeString(&v, text);
    return v;
}

// A value holder that frees what it holds.
struct Value {
    RValue v = Undefined();
    ~Value() { v.Free(); }
    double Number() const
    {
        switch (v.Kind()) {
        case KIND_NUMBER:
        case KIND_BOOL:
            return v.val;
        case KIND_INT32:
            return v.v32;
        case KIND_INT64:
            return static_cast<double>(v.v64);
        default:
            // Marks a value that holds no number, so a comparison fails visibly instead of reading
            // the wrong member.
            return -12345.0;
        }
    }
    std::string String() const
    {
        if (v.Kind() != KIND_STRING) return "<not a string>";
        const char* text = RValueString::Text(v.pStr);
        return text != nullptr ? text : "";
    }
};

// Copies the full size, not just the used part, so expected lists must include the unwritten tail
// as well.
inline std::vector<uint8_t> Bytes(const IBuffer& b)
{
    return std::vector<uint8_t>(b.m_pData, b.m_pData + b.m_Size);
}

// Returns the code from Write, so a test can check a refusal.
inline int WriteNumber(IBuffer& b, int type, double d)
{
    RValue v = Real(d);
    return b.Write(type, &v);
}

} // namespace BufferTest
