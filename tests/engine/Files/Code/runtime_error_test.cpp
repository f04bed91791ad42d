#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Code/Error/ErrorDialog.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Error/ShaderErrorContext.h"
#include "host/os/MessageBox.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

// The error state is process-wide; every test starts from a quiet main thread
// with the variable names loaded, the state in which errors are thrown.
class RuntimeErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        ErrorOnWarning = false;
        NewRoomCode = 0;
        GameOptions_Set(0);
        StackTraceHead = nullptr;
        EventContext_Reset();
        ShaderErrorContext = ShaderErrorContextState{};
        // No bytecode runs here: the interpreter's position is none.
        RuntimeError_CodePositionHook = nullptr;
        VM_StopContextHook = nullptr;
        // Dialogs are exercised on their own; elsewhere they would only add
        // the text to standard error.
        Runner_SetErrorDialogsEnabled(false);
        Runner_SetHeadless(false);
        HostErrorBox = nullptr;
        BeginLogCapture();
    }
    void TearDown() override
    {
        EndLogCapture();
        // Left set, every later warning of this program would raise an error.
        ErrorOnWarning = false;
        ErrorAbortPending = false;
        NewRoomCode = 0;
        GameOptions_Set(0);
        StackTraceHead = nullptr;
        EventContext_Reset();
        ShaderErrorContext = ShaderErrorContextState{};
        RuntimeError_CodePositionHook = &VM_CodePosition;
        VM_StopContextHook = &VM_StopContext;
        Runner_SetErrorDialogsEnabled(true);
        HostErrorBox = nullptr;
    }
};

std::string LastErrorText()
{
    RValue last;
    ErrorLast_Get(&last);
    const char* text = last.Kind() == KIND_STRING ? RValueString::Text(last.pStr) : nullptr;
    std::string copy = text != nullptr ? text : "";
    last.Free();
    return copy;
}

// The full text shown for an error that is not thrown (error_last keeps it
// whole; the log line is cut at the console's 4,096 bytes).
std::string ShownText(const char* message)
{
    Logged.clear();
    ErrorAbortPending = false;
    RaiseRuntimeError(message, true, true);
    if (Logged.compare(0, 12, "ERROR!!! :: ") != 0) return "<not shown>";
    return LastErrorText();
}

TEST_F(RuntimeErrorTest, ThrowsTheFormattedMessageOnTheMainThread)
{
    EXPECT_EQ(ErrorOf([] { ReportRuntimeError("Variable Index [%d] out of range [%d]", 7, 3); }),
              "Variable Index [7] out of range [3]");
    EXPECT_EQ(ErrorOf([] { ReportRuntimeErrorText("100% %s %n"); }), "100% %s %n");
    EXPECT_EQ(ErrorOf([] { ReportRuntimeError(nullptr); }), "");
    // Nothing is shown or logged on the throwing path.
    EXPECT_EQ(Logged, "");
    EXPECT_FALSE(ErrorAbortPending);
}

TEST_F(RuntimeErrorTest, MessageIsCutAt1024Bytes)
{
    const std::string message = ErrorOf([] {
        const std::string text(3000, 'm');
        ReportRuntimeError("%s", text.c_str());
    });
    EXPECT_EQ(message, std::string(RuntimeErrorMessageBytes - 1, 'm'));
}

TEST_F(RuntimeErrorTest, SuppressedErrorsOnlyMarkThatOneHappened)
{
    {
        ErrorSuppressionGuard guard;
        EXPECT_FALSE(guard.ErrorSeen());
        ReportRuntimeError("quiet %d", 1);
        EXPECT_TRUE(guard.ErrorSeen());
        EXPECT_TRUE(ErrorSuppressed);
    }
    EXPECT_FALSE(ErrorSuppressed);
    EXPECT_FALSE(ErrorSeenWhileSuppressed);
    EXPECT_EQ(Logged, "");

    // Nested guards restore what the outer one had, also when the inner
    // stretch is left by an exception.
    {
        ErrorSuppressionGuard outer;
        ReportRuntimeError("seen by outer");
        try {
            ErrorSuppressionGuard inner;
            EXPECT_FALSE(inner.ErrorSeen());
            throw 1;
        } catch (int) {
        }
        EXPECT_TRUE(ErrorSuppressed);
        EXPECT_TRUE(outer.ErrorSeen());
    }
    EXPECT_FALSE(ErrorSuppressed);
}

TEST_F(RuntimeErrorTest, OffTheMainThreadTheErrorIsShownAndEndsTheGame)
{
    std::thread([] { ReportRuntimeError("worker failed %d", 9); }).join();
    // Before any event has run an error reads as a Create event of no object.
    EXPECT_EQ(Logged, "ERROR!!! :: ERROR in action number 1\nof Create Event for object <undefined>:\nworker failed 9\n\n");
    EXPECT_TRUE(ErrorAbortPending);
    EXPECT_EQ(NewRoomCode, NewRoomCode_Abort);
    EXPECT_TRUE(Runner_QuitRequested());

    // Once the end is pending, later errors are neither shown nor logged.
    Logged.clear();
    std::thread([] { ReportRuntimeError("second"); }).join();
    EXPECT_EQ(Logged, "");
}

TEST_F(RuntimeErrorTest, OffTheMainThreadSuppressionStillHolds)
{
    ErrorSuppressed = true;
    std::thread([] { ReportRuntimeError("worker"); }).join();
    ErrorSuppressed = false;
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    EXPECT_EQ(Logged, "");
    EXPECT_FALSE(ErrorAbortPending);
}

TEST_F(RuntimeErrorTest, ShownNonFatalErrorIsFatalWhenTheGameOptionsSaySo)
{
    ShowErrorText("soft", false);
    EXPECT_EQ(Logged, "ERROR!!! :: soft\n");
    EXPECT_FALSE(ErrorAbortPending);

    GameOptions_Set(1ull << 21);
    ShowErrorText("hard", false);
    EXPECT_TRUE(ErrorAbortPending);
    EXPECT_EQ(NewRoomCode, NewRoomCode_Abort);
}

TEST_F(RuntimeErrorTest, WarningNamesTheInnermostCompiledFrame)
{
    ReportWarning("plain %d", 1);
    EXPECT_EQ(Logged, "Warning! - <unknown>(0) : plain 1\n");

    Logged.clear();
    StackTraceFrame outer;
    StackTraceFrame inner;
    StackTrace_PushFrame(&outer, "qvl_Script_outer", 3);
    StackTrace_PushFrame(&inner, "qvl_Script_inner", 41);
    ReportWarning("%s", "100%");
    EXPECT_EQ(Logged, "Warning! - qvl_Script_inner(42) : 100%\n");
    EXPECT_EQ(StackTrace_PopFrame(&inner), &outer);
    EXPECT_EQ(StackTrace_PopFrame(&outer), nullptr);
}

TEST_F(RuntimeErrorTest, WarningBecomesAnErrorWhenAsked)
{
    ErrorOnWarning = true;
    EXPECT_EQ(ErrorOf([] { ReportWarning("deprecated %s", "%d"); }), "deprecated %d");
    EXPECT_EQ(Logged, "");
}

TEST_F(RuntimeErrorTest, LocationPrefixNamesTheRunningEvent)
{
    struct Case {
        const char* label;
        int32_t type, number, object, action;
        bool fragment;
        const char* expected;
    };
    const Case cases[] = {
        {"before any event", 0, 0, -1, 0, false,
         "ERROR in action number 1\nof Create Event for object <undefined>:\nboom\n"},
        {"alarm, third action", 2, 4, 7, 2, false,
         "ERROR in action number 3\nof Alarm Event for alarm 4 for object <undefined>:\nboom\n"},
        {"timeline moment 3", EventType_TimelineMoment, 3, 0, 0, false,
         "ERROR in action number 1\nat time step3 of time line <undefined>:\nboom\n"},
        {"room creation code", EventType_RoomCreationCode, 0, -1, 0, false,
         "FATAL ERROR in Room Creation Code for room <undefined>\n\n\nboom\n\n"},
        {"fragment shader", EventType_ShaderCompile, 0, -1, 0, true,
         "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n\n"},
        {"vertex shader", EventType_ShaderCompile, 0, -1, 0, false,
         "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n\n"},
        // The action number wraps instead of overflowing.
        {"largest action", 0, 0, -1, INT32_MAX, false,
         "ERROR in action number -2147483648\nof Create Event for object <undefined>:\nboom\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EventContext.event_type = c.type;
        EventContext.event_number = c.number;
        EventContext.event_object = c.object;
        EventContext.event_action = c.action;
        ShaderErrorContext.shaderName = "sh_glow";
        ShaderErrorContext.fragment = c.fragment;
        EXPECT_EQ(ShownText("boom"), c.expected);
    }
}

TEST_F(RuntimeErrorTest, HugeShaderNameIsCutNotOverrun)
{
    const std::string name(40000, 'n');
    EventContext.event_type = EventType_ShaderCompile;
    ShaderErrorContext.shaderName = name.c_str();
    const std::string shown = ShownText("%s");
    // The prefix stops at 32,767 bytes and one collected piece at 16,383.
    EXPECT_EQ(shown.size(), TErrStreamConsole::PieceBytes - 1);
    EXPECT_EQ(shown.compare(0, 24, "FATAL ERROR in Vertex Sh"), 0);
}

// A stand-in for the interpreter's report of where bytecode stands.
RuntimeErrorCodePosition FakePosition;
bool FakeCodePosition(RuntimeErrorCodePosition* out)
{
    *out = FakePosition;
    return true;
}

TEST_F(RuntimeErrorTest, BytecodePositionJoinsTheLongMessage)
{
    RuntimeError_CodePositionHook = FakeCodePosition;
    EventContext.event_action = 4;

    // With debug information: the line and its text; an object event's
    // "#line" name gives the action number by its trailing digits.
    FakePosition = {"qvl_code_7", true, 17, "qvl_Object_obj_door_Step_0042", "x = y / 0;"};
    EXPECT_EQ(ShownText("boom"), "ERROR in action number 42\nof Create Event for object <undefined>:\nboom\n"
                                 " at qvl_code_7 (line 17) - x = y / 0;\n");

    // Another file name keeps the event's action number; a compiled frame
    // names the script in place of the code object.
    StackTraceFrame frame;
    StackTrace_PushFrame(&frame, "qvl_Script_open", 3);
    FakePosition = {"qvl_code_7", true, -1, "qvl_Script_open", nullptr};
    EXPECT_EQ(ShownText("boom"), "ERROR in action number 5\nof Create Event for object <undefined>:\nboom\n"
                                 " at qvl_Script_open (line -1) - \n");
    StackTrace_PopFrame(&frame);

    // No trailing digits read as action 0.
    FakePosition = {"qvl_code_7", true, 2, "qvl_Object_obj_door_Create", "a"};
    EXPECT_EQ(ShownText("boom"), "ERROR in action number 0\nof Create Event for object <undefined>:\nboom\n"
                                 " at qvl_code_7 (line 2) - a\n");

    // Without debug information only the code object is named.
    FakePosition = {"qvl_code_9", false, 0, nullptr, nullptr};
    EXPECT_EQ(ShownText("boom"), "ERROR in action number 5\nof Create Event for object <undefined>:\nboom\nat qvl_code_9\n");
}

TEST_F(RuntimeErrorTest, ShownErrorSetsErrorLastAndErrorOccurred)
{
    ErrorOccurred = false;
    ShowErrorText("first 100%s", false);
    EXPECT_TRUE(ErrorOccurred);
    EXPECT_EQ(LastErrorText(), "first 100%s");

    // Suppression keeps the log quiet but the state is still kept.
    Logged.clear();
    ErrorSuppressed = true;
    ShowErrorText("second", false);
    ErrorSuppressed = false;
    EXPECT_EQ(Logged, "");
    EXPECT_EQ(LastErrorText(), "second");

    // Scripts may replace the text; it is then what they read back.
    RValue own;
    own.flags = 0;
    RValue_MakeString(&own, "set by script");
    ErrorLast_Set(&own);
    own.Free();
    EXPECT_EQ(LastErrorText(), "set by script");
}

std::string BoxText;
int BoxCalls = 0;
bool BoxAllowedIgnore = false;
int BoxChoice = HostErrorBox_Ignore;
int FakeErrorBox(const char* caption, const char* text, bool allowIgnore)
{
    ++BoxCalls;
    BoxText = text;
    BoxAllowedIgnore = allowIgnore;
    EXPECT_STREQ(caption, "Code Error");
    return BoxChoice;
}

TEST_F(RuntimeErrorTest, DialogShowsUnlessHeadlessOrTurnedOff)
{
    HostErrorBox = FakeErrorBox;
    BoxCalls = 0;
    Runner_SetErrorDialogsEnabled(true);
    ::testing::internal::CaptureStderr();

    // A non-fatal error offers Ignore; Abort makes it fatal.
    BoxChoice = HostErrorBox_Ignore;
    ShowErrorText("soft", false);
    EXPECT_EQ(BoxCalls, 1);
    EXPECT_TRUE(BoxAllowedIgnore);
    EXPECT_FALSE(ErrorAbortPending);
    BoxChoice = HostErrorBox_Abort;
    ShowErrorText("soft again", false);
    EXPECT_TRUE(ErrorAbortPending);
    EXPECT_EQ(NewRoomCode, NewRoomCode_Abort);

    // A fatal one offers no Ignore.
    ErrorAbortPending = false;
    ShowErrorText("hard", true);
    EXPECT_EQ(BoxCalls, 3);
    EXPECT_FALSE(BoxAllowedIgnore);
    EXPECT_EQ(BoxText, ErrorDialog_LayoutText("hard"));
    // The dialog's text also goes to standard error.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("hard"), std::string::npos);

    // Headless or "-noerrors": no dialog, but the line, the state and the end
    // of the game all stay.
    for (const bool headless : {true, false}) {
        ErrorAbortPending = false;
        Runner_SetHeadless(headless);
        Runner_SetErrorDialogsEnabled(headless);
        Logged.clear();
        ShowErrorText("quiet", true);
        EXPECT_EQ(BoxCalls, 3);
        EXPECT_EQ(Logged, "ERROR!!! :: quiet\n");
        EXPECT_EQ(LastErrorText(), "quiet");
        EXPECT_TRUE(ErrorAbortPending);
    }
    Runner_SetHeadless(false);
}

TEST(ErrorDialogLayout, LineBreaksAndTabs)
{
    const std::string head = "\r\n" + std::string(43, '_') + "\r\n";
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        {"one\r\ntwo", "one\r\ntwo"},
        {"one\n\rtwo", "one\r\ntwo"},
        // A second line feed in a row is swallowed.
        {"one\n\ntwo", "one\r\ntwo"},
        {"one\n\n\ntwo", "one\r\n\r\ntwo"},
        {"a\tb", "a       b"},
        {"end\n", "end\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorDialog_LayoutText(c.text), head + c.body) << c.text;
    }
    // Many tabs need far more than twice the text's length.
    const std::string tabs(1000, '\t');
    EXPECT_EQ(ErrorDialog_LayoutText(tabs.c_str()), head + std::string(7000, ' '));
}

VMContext* StoppedContext = nullptr;
void FakeStopContext(VMContext* context) { StoppedContext = context; }

TEST_F(RuntimeErrorTest, InterpreterErrorUnderSuppressionStopsTheBytecode)
{
    VM_StopContextHook = FakeStopContext;
    auto* context = reinterpret_cast<VMContext*>(0x1000);
    {
        ErrorSuppressionGuard guard;
        VM_Error(context, "DoAdd :1: illegal array use");
        EXPECT_TRUE(guard.ErrorSeen());
    }
    EXPECT_EQ(StoppedContext, context);
    EXPECT_EQ(Logged, "");

    // Not suppressed, on the main thread: thrown like any runtime error.
    EXPECT_EQ(ErrorOf([] { VM_Error(nullptr, "DoDiv :1: %s", "divide by zero"); }), "DoDiv :1: divide by zero");
}

TEST_F(RuntimeErrorTest, ShownInterpreterErrorEndsTheProcessWithMinusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Off the main thread the error is shown, not thrown, and the
    // interpreter cannot go on.
    // The child, run afresh, began its own capture of standard output, whose
    // file its ending would leave in the temporary folder: it ends the
    // capture and stays quiet on the null device instead.
    EXPECT_EXIT(
        {
            ::testing::internal::GetCapturedStdout();
            if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(2);
            std::thread([] { VM_Error(nullptr, "DoConv :1: %d", 3); }).join();
        },
        ::testing::ExitedWithCode(255), "");
}

TEST_F(RuntimeErrorTest, AnotherThreadsErrorDoesNotReadTheMainThreadsState)
{
    // The main thread is inside an alarm event of a script; a worker's error
    // must not walk frames that the main thread may be unwinding meanwhile.
    EventContext.event_type = 2;
    EventContext.event_number = 1;
    EventContext.event_action = 6;
    StackTraceFrame frame;
    StackTrace_PushFrame(&frame, "qvl_Script_busy", 8);
    std::thread([] {
        ReportRuntimeError("worker");
        ReportWarning("careful");
    }).join();
    StackTrace_PopFrame(&frame);
    EXPECT_EQ(Logged, "ERROR!!! :: ERROR in action number 1\nof Create Event for object <undefined>:\nworker\n\n"
                      "Warning! - <unknown>(0) : careful\n");
}

} // namespace
