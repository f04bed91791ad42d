#pragma once
// Shared set-up of the container tests: errors thrown on the main thread,
// empty handle tables, the default precision and warnings switch, captured
// debug output, and small value helpers.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"

class DsTest : public ValueOpsTest {
protected:
    void SetUp() override
    {
        ValueOpsTest::SetUp();
        DsTables_Reset();
        DS_SetPrecision(DS_DEFAULT_PRECISION);
        g_DsDebugWarnings = true;
    }
    void TearDown() override
    {
        if (capturing_) EndCapture();
        DsTables_Reset();
        DS_SetPrecision(DS_DEFAULT_PRECISION);
        ValueOpsTest::TearDown();
    }

    // Debug output lines of the test from here on.
    void BeginCapture()
    {
        RuntimeTest::BeginLogCapture();
        capturing_ = true;
    }
    std::string EndCapture()
    {
        RuntimeTest::EndLogCapture();
        capturing_ = false;
        return RuntimeTest::Logged;
    }

public:
    // The text of a string value, "<kind>" for any other value.
    static std::string TextOf(const RValue& v)
    {
        if (v.Kind() != KIND_STRING) return std::string("<") + RValueKind_GetName(v.kind) + ">";
        const char* text = RValueString::Text(v.pStr);
        return text != nullptr ? text : "";
    }
    // A memory-manager text taken over into a std::string.
    static std::string Take(char* text)
    {
        std::string copy = text != nullptr ? text : "<null>";
        MemoryManager_Free(text);
        return copy;
    }

private:
    bool capturing_ = false;
};
