/*
 * Checks how script errors and thrown values travel as ZQQVLException through native frames, the
 * interpreter's throw built-ins and the handler for uncaught exceptions. Small functions act as
 * compiled scripts: each puts a StackTraceFrameGuard on the trace, one pushes a collector root,
 * and a CompiledTry made before the try block takes over the value in the catch. The trace head,
 * pending flag, code position hook and unhandled handler belong to the whole process, so the
 * fixture resets them between tests. The last tests let an exception go uncaught in a child
 * process and match its exit code and standard error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

// Reads a string value for comparison. A missing member (null) or another kind gives a marker
// text, so an expectation fails with a readable difference instead of following a bad pointer.
std::string TextOf(const RValue* v)
{
    if (v == nullptr || v->Kind() != KIND_STRING) return "<not a string>";
    const char* text = RValueString::Text(v->pStr);
    return text != nullptr ? text : "";
}

std::string MemberText(const RValue& s, const char* name)
{
    return TextOf(ZQObjectBase_FindSlotByName(s.pObj, name));
}

// Reads the "stacktrace" member as texts. A member that is missing or no array gives one marker
// entry, which keeps it distinct from an empty trace, which gives an empty vector.
std::vector<std::string> StackTraceOf(const RValue& s)
{
    std::vector<std::string> texts;
    const RValue* trace = ZQObjectBase_FindSlotByName(s.pObj, "stacktrace");
    if (trace == nullptr || trace->Kind() != KIND_ARRAY || trace->pArray == nullptr) return {"<no array>"};
    for (int32_t i = 0; i < trace->pArray->length; ++i) texts.push_back(TextOf(&trace->pArray->elements[i]));
    return texts;
}

// Errors throw on a quiet main thread with the variable names loaded.
class ExceptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        EventContext_Reset();
        RuntimeError_CodePositionHook = nullptr;
        Runner_SetErrorDialogsEnabled(false);
        // Switched off here and not in TearDown, so the JSON test relies on the next SetUp to undo
        // its setting.
        Runner_SetJsonErrors(false);
        ExceptionPending = false;
    }
    void TearDown() override
    {
        // The head points at a guard's frame on the native stack, so a value left behind would
        // dangle in the next test.
        StackTraceHead = nullptr;
        RuntimeError_CodePositionHook = nullptr;
        Runner_SetErrorDialogsEnabled(true);
        ExceptionPending = false;
        RValue previous = Undefined();
        RValue none = Undefined();
        // Setting undefined removes whatever handler the test installed; the old one comes back in
        // previous, which is then freed.
        F_ExceptionUnhandledHandler(previous, nullptr, nullptr, 1, &none);
        previous.Free();
    }
};

// ---- compiled code, three native frames deep -----------------------------------

int RootDepthAtTry = -1;
// ScriptOuter writes both: the first once its CompiledTry exists, the second after Catch. Equal
// values mean that the root ScriptMiddle left behind was taken off.
int RootDepthAfterCatch = -1;

// A script function that indexes past the end of an array.
void ScriptInner()
{
    StackTraceFrameGuard frame("qvl_Script_inner", 30);
    ReportRuntimeError("Variable Index [%d] out of range [%d]", 5, 2);
}

// A built-in frame (line -1) between two script functions.
void BuiltinCall()
{
    StackTraceFrameGuard frame("array_get", -1);
    ScriptInner();
}

// Pushes a root the way compiled code does around a member write and is
// left by the exception before it pops it.
void ScriptMiddle()
{
    StackTraceFrameGuard frame("qvl_Script_middle", 20);
    GCRoots_Push(nullptr);
    BuiltinCall();
    // Not reached in these tests, since BuiltinCall throws; CompiledTry's Catch has to bring the
    // root depth back instead.
    GCRoots_Pop(1);
}

// The script with the try block; returns what the catch variable received.
RValue ScriptOuter()
{
    StackTraceFrameGuard frame("qvl_Script_outer", 10);
    RValue caught = Undefined();
    CompiledTry attempt;
    RootDepthAtTry = GCRoots_Depth();
    try {
        ScriptMiddle();
    } catch (const ZQQVLException& e) {
        attempt.Catch(e, &caught);
        RootDepthAfterCatch = GCRoots_Depth();
        // The guards of the three inner functions were destroyed while the stack unwound, so the
        // head is this function's own frame again.
        EXPECT_EQ(StackTraceHead, &frame.frame);
    }
    return caught;
}

TEST_F(ExceptionTest, RuntimeErrorThreeFramesDownIsCaughtAsAnExceptionStruct)
{
    const RValue caught = ScriptOuter();
    ASSERT_TRUE(Exception_IsExceptionStruct(caught));
    EXPECT_EQ(StackTraceHead, nullptr);
    EXPECT_EQ(RootDepthAfterCatch, RootDepthAtTry);

    EXPECT_EQ(MemberText(caught, "message"), "Variable Index [5] out of range [2]");
    EXPECT_EQ(MemberText(caught, "longMessage"),
              "ERROR in action number 1\nof Create Event for object <undefined>:\nVariable Index [5] out of range [2]\n");
    EXPECT_EQ(MemberText(caught, "script"), "qvl_Script_inner");
    const RValue* line = ZQObjectBase_FindSlotByName(caught.pObj, "line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Kind(), KIND_NUMBER);
    EXPECT_EQ(line->val, 0.0);
    const std::vector<std::string> expected = {"qvl_Script_inner (line 30)", "array_get",
                                               "qvl_Script_middle (line 20)", "qvl_Script_outer (line 10)"};
    EXPECT_EQ(StackTraceOf(caught), expected);

    // Its prototype was made for it alone.
    ZQObjectBase* prototype = caught.pObj->m_Prototype;
    ASSERT_NE(prototype, nullptr);
    EXPECT_STREQ(prototype->m_ClassName, "[[ZQQVLException]]");
    EXPECT_EQ(prototype->m_Kind, ZQOBJECT_KIND_PROTOTYPE);
    EXPECT_TRUE(prototype->IsExtensible());
    EXPECT_EQ(prototype->m_Prototype, nullptr);
    // Its "toString" (not enumerable) prints the exception as a struct.
    const RValue* toString = ZQObjectBase_FindSlotByName(prototype, "toString");
    ASSERT_NE(toString, nullptr);
    EXPECT_EQ(toString->flags, 6u);
    RValue text = Undefined();
    // The exception struct is passed as the instance the method runs on, so the text lists its
    // members, the message among them.
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caught.pObj), &text, toString, 0, nullptr), 0);
    ASSERT_EQ(text.Kind(), KIND_STRING);
    // Copied out before Free, which may release the string behind the pointer.
    const std::string printed = text.pStr->text;
    text.Free();
    EXPECT_EQ(printed.rfind("{ ", 0), 0u) << printed;
    EXPECT_NE(printed.find("message : Variable Index [5] out of range [2]"), std::string::npos) << printed;

    // A second run of the same error must share neither the struct nor the prototype, so a script
    // that changes one leaves the other alone.
    const RValue second = ScriptOuter();
    ASSERT_TRUE(Exception_IsExceptionStruct(second));
    EXPECT_NE(second.pObj, caught.pObj);
    EXPECT_NE(second.pObj->m_Prototype, prototype);
}

TEST_F(ExceptionTest, NearestTryCatchesAndARethrowCarriesTheSameStruct)
{
    ZQObjectBase* innerSaw = nullptr;
    ZQObjectBase* outerSaw = nullptr;
    {
        StackTraceFrameGuard outer("qvl_Script_outer", 1);
        CompiledTry outerTry;
        RValue outerCaught = Undefined();
        try {
            StackTraceFrameGuard middle("qvl_Script_middle", 2);
            CompiledTry innerTry;
            RValue innerCaught = Undefined();
            try {
                BuiltinCall();
            } catch (const ZQQVLException& e) {
                innerTry.Catch(e, &innerCaught);
                innerSaw = innerCaught.pObj;
                // Thrown from inside the inner catch, so the inner try no longer applies and the
                // exception goes to the outer one. It carries the struct itself, with no new one
                // wrapped around it.
                Exception_ThrowNative(innerCaught);
            }
            ADD_FAILURE() << "the rethrow did not leave the inner function";
        } catch (const ZQQVLException& e) {
            outerTry.Catch(e, &outerCaught);
            outerSaw = outerCaught.pObj;
        }
    }
    ASSERT_NE(innerSaw, nullptr);
    EXPECT_EQ(outerSaw, innerSaw);
}

TEST_F(ExceptionTest, ErrorOutsideAnyScriptNamesNoScript)
{
    try {
        ReportRuntimeError("plain");
        FAIL() << "not thrown";
    } catch (const ZQQVLException& e) {
        // No guard is active, so there is no frame to name: the script falls back to "unknown",
        // the line to 0 and the trace to an empty array.
        EXPECT_EQ(MemberText(e.value, "script"), "unknown");
        EXPECT_EQ(ZQObjectBase_FindSlotByName(e.value.pObj, "line")->val, 0.0);
        EXPECT_EQ(StackTraceOf(e.value), std::vector<std::string>{});
        EXPECT_STREQ(e.Message(), "plain");
    }
}

// Filled by the test and handed out by CodePosition, which as a plain function cannot see the
// test's locals.
RuntimeErrorCodePosition Position;
bool CodePosition(RuntimeErrorCodePosition* out)
{
    *out = Position;
    return true;
}

TEST_F(ExceptionTest, RunningBytecodeGivesTheLineAndNamesTheCode)
{
    RuntimeError_CodePositionHook = CodePosition;
    Position = {"qvl_Object_obj_door_Step_0", true, -1, "qvl_Object_obj_door_Step_0", nullptr};
    try {
        ReportRuntimeError("no debug entry here");
        FAIL() << "not thrown";
    } catch (const ZQQVLException& e) {
        // Without a compiled frame the code object names the script.
        EXPECT_EQ(MemberText(e.value, "script"), "qvl_Object_obj_door_Step_0");
        EXPECT_EQ(ZQObjectBase_FindSlotByName(e.value.pObj, "line")->val, -1.0);
        // With a position the long message gets one more line, which names the code and its line.
        EXPECT_EQ(MemberText(e.value, "longMessage"),
                  "ERROR in action number 0\nof Create Event for object <undefined>:\nno debug entry here\n"
                  " at qvl_Object_obj_door_Step_0 (line -1) - \n");
    }
}

// ---- values thrown natively -----------------------------------------------------

// Frees a value when the scope is left, also by exception.
struct FreeOnExit {
    // A reference, not a copy: the guarded variable itself is freed, so it must be declared before
    // the guard and outlive it.
    RValue& value;
    ~FreeOnExit() { value.Free(); }
};

TEST_F(ExceptionTest, AnyThrownValueReachesTheCatchAlive)
{
    RValue caught = Undefined();
    CompiledTry attempt;
    try {
        // The thrower's own reference is gone before the catch runs.
        RValue text = Undefined();
        RValue_MakeString(&text, "thrown 100%s");
        FreeOnExit release{text};
        Exception_ThrowNative(text);
    } catch (const ZQQVLException& e) {
        EXPECT_STREQ(e.Message(), "thrown 100%s");
        attempt.Catch(e, &caught);
    }
    EXPECT_EQ(TextOf(&caught), "thrown 100%s");

    // A second throw releases the first value; the catch variable's copy
    // keeps it.
    try {
        Exception_ThrowNative(Real(5));
    } catch (const ZQQVLException& e) {
        EXPECT_EQ(e.value.Kind(), KIND_NUMBER);
        EXPECT_EQ(e.value.val, 5.0);
        // A bare number has no message text, so Message is empty and not "5".
        EXPECT_STREQ(e.Message(), "");
    }
    EXPECT_EQ(TextOf(&caught), "thrown 100%s");
    caught.Free();
}

// ---- the interpreter's throw built-ins --------------------------------------------

TEST_F(ExceptionTest, ThrowWithNoTryRecordBecomesARuntimeError)
{
    // ErrorOf gives the message of the error the lambda raises, or "<not thrown>" when it returns
    // normally. The thrown 5 is turned into text for the message.
    EXPECT_EQ(ErrorOf([] {
                  RValue result = Undefined();
                  RValue five = Real(5);
                  F_Throw(result, nullptr, nullptr, 1, &five);
              }),
              "Unable to find a handler for exception 5\n");
    // The flag outlives the runtime error; finishing the catch is what clears it.
    EXPECT_TRUE(ExceptionPending);
    RValue result = Undefined();
    F_FinishCatch(result, nullptr, nullptr, 0, nullptr);
    EXPECT_FALSE(ExceptionPending);

    // A finally block reached by a pending exception passes it on.
    F_FinishFinally(result, nullptr, nullptr, 0, nullptr);
    // With nothing pending, the finally built-in returns without throwing and leaves the result
    // alone.
    EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(ErrorOf([] {
                  RValue text = Undefined();
                  RValue_MakeString(&text, "left over");
                  // Frees the string as the error leaves the lambda. The finally below still
                  // reports "left over", so the pending exception keeps a reference of its own.
                  FreeOnExit release{text};
                  Exception_ThrowValue(text);
              }),
              "Unable to find a handler for exception left over\n");
    EXPECT_EQ(ErrorOf([] {
                  RValue result = Undefined();
                  F_FinishFinally(result, nullptr, nullptr, 0, nullptr);
              }),
              "Unable to find a handler for exception left over\n");

    // A reference error struct names its empty call stack too.
    const std::string reference = ErrorOf([] { JS_ThrowReferenceError("x is not set"); });
    EXPECT_EQ(reference.rfind("Unable to find a handler for exception ", 0), 0u) << reference;
    EXPECT_EQ(reference.substr(reference.size() - 2), "\n\n");
}

TEST_F(ExceptionTest, ThrownExceptionStructGoesOnAsItIs)
{
    RValue original = Undefined();
    try {
        ReportRuntimeError("first");
    } catch (const ZQQVLException& e) {
        original = e.value;
    }
    ASSERT_TRUE(Exception_IsExceptionStruct(original));
    try {
        RValue result = Undefined();
        // A plain value here would end as "Unable to find a handler for exception ...", as in the
        // test above; an exception struct is passed on, so the message stays "first".
        F_Throw(result, nullptr, nullptr, 1, &original);
        FAIL() << "not thrown";
    } catch (const ZQQVLException& e) {
        EXPECT_EQ(e.value.pObj, original.pObj);
        EXPECT_STREQ(e.Message(), "first");
    }
}

TEST_F(ExceptionTest, TryBuiltinsOutsideBytecodeDoNothing)
{
    EXPECT_EQ(ErrorOf([] {
                  RValue result = Undefined();
                  RValue targets[2] = {Real(10), Real(-1)};
                  F_TryHook(result, nullptr, nullptr, 2, targets);
                  F_TryUnhook(result, nullptr, nullptr, 0, nullptr);
              }),
              "<not thrown>");
}

// ---- exception_unhandled_handler ------------------------------------------------------

int32_t HandlerResult = 3;
void NativeHandler(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    std::string seen = "<none>";
    if (argc > 0 && Exception_IsExceptionStruct(args[0])) seen = MemberText(args[0], "message");
    std::fprintf(stderr, "handler saw: %s\n", seen.c_str());
    if (HandlerResult >= 0) result.AssignReal(HandlerResult);
    if (HandlerResult == -2) ReportRuntimeError("the handler failed too");
}

// Wraps a native routine in a new method object. Nothing here roots the object; it enters the root
// container when SetHandler installs it.
RValue NativeMethod(TRoutine routine)
{
    auto* method = new CScriptRef();
    method->m_Native = routine;
    RValue v = Undefined();
    v.InitObject(method);
    return v;
}

RValue SetHandler(const RValue& handler)
{
    RValue previous = Undefined();
    RValue argument = handler;
    F_ExceptionUnhandledHandler(previous, nullptr, nullptr, 1, &argument);
    return previous;
}

// An object found in the root container's set is held for the collector, which is how the
// handler's method stays alive.
bool InRootContainer(ZQObjectBase* object)
{
    return ObjectContainer_GetRoot()->m_Set->Find(object) != nullptr;
}

TEST_F(ExceptionTest, HandlerIsSetReturnedAndKeptAlive)
{
    const RValue method = NativeMethod(NativeHandler);
    EXPECT_EQ(SetHandler(method).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(UnhandledExceptionHandler.pObj, method.pObj);
    EXPECT_TRUE(InRootContainer(method.pObj));

    // Undefined removes it and gives it back.
    const RValue previous = SetHandler(Undefined());
    EXPECT_EQ(previous.pObj, method.pObj);
    EXPECT_EQ(UnhandledExceptionHandler.Kind(), KIND_UNDEFINED);
    EXPECT_FALSE(InRootContainer(method.pObj));

    // Rejected arguments leave the handler as it was.
    SetHandler(method);
    // A number is taken as a function index, and 99999 names none; the string and the plain struct
    // below fail the general check for something callable.
    EXPECT_EQ(ErrorOf([] { SetHandler(Real(99999)); }),
              "attempting to call invalid function with script index 99999");
    EXPECT_EQ(ErrorOf([] {
                  RValue text = Undefined();
                  RValue_MakeString(&text, "not a function");
                  FreeOnExit release{text};
                  SetHandler(text);
              }),
              "argument needs to be callable");
    EXPECT_EQ(ErrorOf([] {
                  RValue plain = Undefined();
                  plain.InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
                  SetHandler(plain);
              }),
              "argument needs to be callable");
    EXPECT_EQ(UnhandledExceptionHandler.pObj, method.pObj);

    // A built-in's index names a function.
    int32_t index = -1;
    // The function table belongs to the process and a name added twice is reported as an error, so
    // the name is looked up before it is added.
    if (!Function_Find("exception_test_handler", &index)) {
        Function_Add("exception_test_handler", NativeHandler, 1, false);
        ASSERT_TRUE(Function_Find("exception_test_handler", &index));
    }
    SetHandler(Real(index));
    EXPECT_TRUE(RValue_IsMethodOrFunction(&UnhandledExceptionHandler));

    // Through the general built-in "method", the handler is the one method
    // value of that function.
    int32_t methodIndex = -1;
    if (!Function_Find("method", &methodIndex)) CallFunctions_Register();
    // Set once more now that "method" is sure to be registered. The equal pointers below show that
    // asking again for this index makes no second method object.
    SetHandler(Real(index));
    RValue made = Undefined();
    ASSERT_TRUE(Method_MakeForFunctionId(&made, index, nullptr, nullptr));
    EXPECT_EQ(UnhandledExceptionHandler.pObj, made.pObj);
    EXPECT_TRUE(InRootContainer(made.pObj));
}

// ---- uncaught exceptions end the process --------------------------------------------

// The game's end lets go of its objects, the handler's method with them
// (the collector's release of its roots forgets the handler): an error of a
// next game run in the same process, which may never set one, must not call
// into a freed method.
TEST_F(ExceptionTest, TheGamesEndForgetsItsHandler)
{
    const RValue method = NativeMethod(NativeHandler);
    SetHandler(method);
    ASSERT_EQ(UnhandledExceptionHandler.pObj, method.pObj);
    // Has the same two effects as setting undefined: the value is cleared and the method leaves
    // the root container.
    Exception_ForgetUnhandledHandler();
    EXPECT_EQ(UnhandledExceptionHandler.Kind(), KIND_UNDEFINED);
    EXPECT_FALSE(InRootContainer(method.pObj));
}

// Death tests match what the child writes to standard error, so the console text is sent there as
// well.
void ToStderr(const char* text) { std::fputs(text, stderr); }

// What event dispatch does with an exception no script caught.
void RunUncaught(void (*raise)())
{
    ConsoleOutputHook = ToStderr;
    try {
        raise();
    } catch (const ZQQVLException& e) {
        // Ends the process. If it returned, the child would not exit with the expected code and
        // the death test would fail.
        HandleUncaughtException(e);
    }
}

void RaiseInScripts()
{
    StackTraceFrameGuard outer("qvl_Script_outer", 10);
    BuiltinCall();
}

class UncaughtExceptionDeathTest : public ExceptionTest {
protected:
    void SetUp() override
    {
        ExceptionTest::SetUp();
        // In this style the child starts the test program afresh and runs the test from its
        // beginning up to the death statement, so settings made above that statement apply in the
        // child too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(UncaughtExceptionDeathTest, ShowsTheLongMessageAndStackTraceAndExitsWithOne)
{
    const std::string rule(92, '#');
    // The pattern is a regular expression, so the brackets and parentheses of the message are
    // escaped. The long message stands between two rules, and the trace follows, innermost frame
    // first.
    EXPECT_EXIT(RunUncaught(RaiseInScripts), ::testing::ExitedWithCode(1),
                "ERROR!!! :: " + rule + "\nERROR in action number 1\nof Create Event for object <undefined>:\n"
                "Variable Index \\[5\\] out of range \\[2\\]\n" + rule +
                "\nqvl_Script_inner \\(line 30\\)\narray_get\nqvl_Script_outer \\(line 10\\)\n");
    // Any other value is shown as its text.
    EXPECT_EXIT(RunUncaught([] { Exception_ThrowNative(Real(5)); }), ::testing::ExitedWithCode(1),
                "ERROR!!! :: 5\n");
}

TEST_F(UncaughtExceptionDeathTest, JsonErrorsWriteTheValueAsJsonToStandardError)
{
    Runner_SetJsonErrors(true);
    // The anchor requires the JSON form to open the output, so the ruled text form of the test
    // above would not match.
    EXPECT_EXIT(RunUncaught(RaiseInScripts), ::testing::ExitedWithCode(1),
                "^FATAL ERROR:\n\\{\n  .*\"message\":\"Variable Index \\[5\\] out of range \\[2\\]\"");
}

TEST_F(UncaughtExceptionDeathTest, GameHandlerGivesTheExitCode)
{
    // Installed once for the three cases: each child gets this handler with the HandlerResult set
    // just before its statement, while the parent goes on to the next case.
    SetHandler(NativeMethod(NativeHandler));
    HandlerResult = 3;
    EXPECT_EXIT(RunUncaught(RaiseInScripts), ::testing::ExitedWithCode(3),
                "handler saw: Variable Index \\[5\\] out of range \\[2\\]");
    // A result of undefined converts quietly to 0.
    HandlerResult = -1;
    EXPECT_EXIT(RunUncaught(RaiseInScripts), ::testing::ExitedWithCode(0), "handler saw");
    // A handler that throws in turn leaves the default code.
    HandlerResult = -2;
    EXPECT_EXIT(RunUncaught(RaiseInScripts), ::testing::ExitedWithCode(1), "handler saw");
    // Back to the initial value, since the variable outlives the test.
    HandlerResult = 3;
}

} // namespace
