#pragma once
// Set-up shared by the tests of calls, errors and scripts: values, the
// console capture and the process-wide error state those tests start from.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/RunnerState.h"

namespace RuntimeTest {

inline RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

inline RValue Real(double d)
{
    RValue v = Undefined();
    v.InitReal(d);
    return v;
}

// The message of the runtime error the call throws, or "<not thrown>".
template <typename F>
std::string ErrorOf(F&& run)
{
    try {
        run();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "<not thrown>";
}

// Console lines of the running test.
inline std::string Logged;
inline void LogText(const char* text)
{
    Logged += text;
}

// Sends the console to Logged (and standard output to a capture) until
// EndLogCapture.
inline void BeginLogCapture()
{
    Logged.clear();
    ConsoleOutputHook = LogText;
    ::testing::internal::CaptureStdout();
}

// GoogleTest prints a failed assertion's message on standard output, into the
// capture: a test that failed shows what was captured, so its failures are
// not reported without their messages.
inline void EndLogCapture()
{
    const std::string captured = ::testing::internal::GetCapturedStdout();
    ConsoleOutputHook = nullptr;
    if (::testing::Test::HasFailure()) std::fputs(captured.c_str(), stdout);
}

// A quiet main thread with the variable names loaded: the state in which
// errors are thrown, with no frames on the stack trace.
inline void StartOnMainThread()
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
    ErrorAbortPending = false;
    StackTraceHead = nullptr;
}

} // namespace RuntimeTest
