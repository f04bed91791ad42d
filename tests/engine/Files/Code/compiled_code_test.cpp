/*
 * Exercises the runtime calls that compiled script functions lean on: built-in calls, argument
 * lists, `with` loops, code objects, method values, constructors and static structs. Small
 * hand-written functions in the shape of compiled scripts go through CallBuiltin, Code_Execute or
 * CallMethod, and test built-ins record or raise what the tests then compare. Much of the checked
 * state is process-wide: the frame chain, the current built-in, the function registry, the error
 * flags. The fixture therefore rebuilds the registry before a test and clears frames and error
 * flags after it. CompiledMethodTest adds the game options and the built-ins that method calls
 * need.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/JS_Conversion.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

// ---- test built-ins ----------------------------------------------------------

// What the last call of test_probe saw.
struct ProbeSeen {
    // These pointers are recorded for comparison and not followed, which is what allows the tests
    // to pass made-up instance addresses.
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    // Stays -1 until test_probe runs, so a test can prove that no call took place; 0 would look
    // like a call without arguments.
    int argc = -1;
    std::string builtin;
    // Borrowed from the caller's argument without taking a reference, so it is good for an
    // identity check while the caller still holds the string.
    const RValueString* firstString = nullptr;
    int32_t firstStringRefs = 0;
    const StackTraceFrame* head = nullptr;
} Probe;

// Adds the raw val fields without converting, so both arguments must be real numbers. The count is
// checked first because args[1] does not exist in a call with one argument.
void F_TestAdd(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 2) {
        ReportRuntimeError("%s argument count %d", Function_NameOrUnknown(CurrentBuiltin), argc);
        return;
    }
    result.InitReal(args[0].val + args[1].val);
}

void F_TestProbe(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Probe.self = self;
    Probe.other = other;
    Probe.argc = argc;
    // The name is copied as text during the call, because CurrentBuiltin is put back once the call
    // is over.
    Probe.builtin = Function_NameOrUnknown(CurrentBuiltin);
    Probe.head = StackTraceHead;
    // The count is tested before args[0] is touched, since calls without arguments pass a null
    // array.
    if (argc > 0 && args[0].Kind() == KIND_STRING) {
        Probe.firstString = args[0].pStr;
        // Taken inside the call: a count read after it could not show a reference that was held
        // for the call and then dropped.
        Probe.firstStringRefs = args[0].pStr->refCount;
    }
    result.InitReal(argc);
}

// Leaves the result alone. With errors throwing, control leaves through the exception and
// CallBuiltin does not return normally.
void F_TestFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("test_fail says %s", "no");
}

// Built-in indices shift as groups land: look them up by name.
int32_t IndexOf(const char* name)
{
    int32_t id = -1;
    // EXPECT_TRUE does not stop the test, so a missing name is logged with its text and the
    // function still returns id.
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    return id;
}

// ---- hand-written compiled functions -----------------------------------------

// (a + b) + b, through two built-in calls on lines 2 and 3.
RValue* qvl_Script_AddTwice(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    StackTraceFrameGuard frame("qvl_Script_AddTwice", 1);
    *result = Undefined();
    frame.SetLine(2);
    RValue partial = Undefined();
    // With a single argument the first one serves as both operands: a = 3 gives (3 + 3) + 3 = 9.
    // Whatever argc is, args[0] must exist.
    RValue* first[2] = {args[0], argc > 1 ? args[1] : args[0]};
    CallBuiltin(self, other, &partial, 2, IndexOf("test_add"), first);
    frame.SetLine(3);
    // The first sum becomes an operand by address, so partial has to outlive the second call. With
    // 1.5 and 2 it holds 3.5, and the final result is 5.5.
    RValue* second[2] = {&partial, first[1]};
    CallBuiltin(self, other, result, 2, IndexOf("test_add"), second);
    partial.Free();
    return result;
}

// Calls test_fail on line 7, from inside a caller frame on line 4.
RValue* qvl_Script_Fails(CInstance* self, CInstance* other, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_Script_Fails", 7);
    *result = Undefined();
    CallBuiltin(self, other, result, 0, IndexOf("test_fail"), nullptr);
    return result;
}

// Its guard is still alive while the inner function runs, so two frames are linked at the moment
// test_fail throws and both have to be unwound.
RValue* qvl_Script_Outer(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    StackTraceFrameGuard frame("qvl_Script_Outer", 4);
    *result = Undefined();
    return qvl_Script_Fails(self, other, result, argc, args);
}

// Reads its arguments by index through an ArgumentList of 3 declared
// parameters and reports what it saw as argc * 100 + the defined ones.
RValue* qvl_Script_ByIndex(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    StackTraceFrameGuard frame("qvl_Script_ByIndex", 1);
    *result = Undefined();
    ArgumentList list;
    // Init takes the given count, the declared count and the arguments; slots beyond the given
    // ones read as undefined.
    list.Init(argc, 3, args);
    int defined = 0;
    for (int i = 0; i < list.count; ++i) defined += list.pointers[i]->Kind() != KIND_UNDEFINED ? 1 : 0;
    // The hundreds come from list.count, which is the padded count: one argument given to three
    // parameters yields 3 * 100 + 1 = 301.
    result->InitReal(list.count * 100 + defined);
    list.Free();
    return result;
}

// The fixture does not reset this counter, so a test that checks it sets it to 0 first.
int EventRuns = 0;
CInstance* EventSelf = nullptr;
// Event style: no result and no arguments, unlike the script functions above. It leaves its trace
// in globals because it has nothing to return.
void qvl_Object_Test_Create_0(CInstance* self, CInstance*)
{
    ++EventRuns;
    EventSelf = self;
}

// The runtime's process-wide state of calls and errors: every test starts on
// the main thread with the names loaded (so errors throw), an empty registry
// holding the test built-ins, and no frames.
class CompiledCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        // One test turns the switch off and leaves it so; setting it here keeps that from reaching
        // the next test.
        Code_RunSwitch = 1;
        // The registry is emptied before the test built-ins are added, so entries from an earlier
        // test cannot shift or shadow them.
        Function_FreeAll();
        // The number is the declared argument count, with -1 for test_probe, which takes varying
        // counts. CallBuiltin does not enforce it: a test below reaches the body of test_add with
        // one argument.
        Function_Add("test_add", F_TestAdd, 2, false);
        Function_Add("test_probe", F_TestProbe, -1, false);
        Function_Add("test_fail", F_TestFail, 0, false);
        Probe = ProbeSeen();
        BeginLogCapture();
    }
    void TearDown() override
    {
        EndLogCapture();
        Function_FreeAll();
        // Drops the chain by hand in case a failed test left a frame linked; a stale head would
        // point into a stack frame that is gone.
        StackTraceHead = nullptr;
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ErrorAbortPending = false;
    }

    // Made-up addresses that differ from each other, enough to tell self from other. Nothing may
    // read through them, so they suit calls that just pass instances along.
    CInstance* const self_ = reinterpret_cast<CInstance*>(0x1000);
    CInstance* const other_ = reinterpret_cast<CInstance*>(0x2000);
};

// Covers the plain success path: after two nested built-in calls both the frame chain and the
// current built-in are back to null, as before the call.
TEST_F(CompiledCodeTest, CompiledFunctionCallsBuiltinsByIndexAndUnlinksItsFrame)
{
    RValue a = Real(1.5), b = Real(2);
    RValue* args[2] = {&a, &b};
    RValue result = Undefined();
    qvl_Script_AddTwice(self_, other_, &result, 2, args);
    EXPECT_EQ(result.Kind(), KIND_NUMBER);
    EXPECT_DOUBLE_EQ(result.val, 5.5);
    EXPECT_EQ(StackTraceHead, nullptr);
    EXPECT_EQ(CurrentBuiltin, nullptr);
}

TEST_F(CompiledCodeTest, BuiltinSeesPlainCopiesTheCallersFrameAndItsOwnRecord)
{
    RValue text = Undefined();
    RValue_MakeString(&text, "shared");
    RValue* args[1] = {&text};
    RValue result = Undefined();
    // The result starts out owning a string, so the call has something to release before the new
    // value is written.
    RValue_MakeString(&result, "old result");

    StackTraceFrameGuard frame("qvl_Script_Caller", 9);
    CallBuiltin(self_, other_, &result, 1, IndexOf("test_probe"), args);

    EXPECT_EQ(Probe.self, self_);
    EXPECT_EQ(Probe.other, other_);
    EXPECT_EQ(Probe.argc, 1);
    EXPECT_EQ(Probe.builtin, "test_probe");
    // The head is the caller's own frame, which shows that CallBuiltin links no frame for the
    // built-in itself.
    EXPECT_EQ(Probe.head, &frame.frame);
    // The built-in got the caller's body without a reference of its own.
    EXPECT_EQ(Probe.firstString, text.pStr);
    // One reference inside the call and one after it: the argument was passed as a plain copy that
    // neither adds nor drops a count.
    EXPECT_EQ(Probe.firstStringRefs, 1);
    EXPECT_EQ(text.pStr->refCount, 1);
    // The old result was released and replaced.
    EXPECT_EQ(result.Kind(), KIND_NUMBER);
    EXPECT_EQ(result.val, 1.0);
    EXPECT_EQ(CurrentBuiltin, nullptr);
    text.Free();
}

// Forty arguments check that the count is not capped at some small size on the way to the
// built-in.
TEST_F(CompiledCodeTest, ManyArgumentsReachTheBuiltin)
{
    RValue values[40];
    RValue* args[40];
    for (int i = 0; i < 40; ++i) {
        values[i] = Real(i);
        args[i] = &values[i];
    }
    RValue result = Undefined();
    CallBuiltin(self_, other_, &result, 40, IndexOf("test_probe"), args);
    EXPECT_EQ(Probe.argc, 40);
    EXPECT_EQ(result.val, 40.0);
}

TEST_F(CompiledCodeTest, ErrorInABuiltinUnwindsEveryFrameAndRestoresTheCurrentBuiltin)
{
    Function_Add("test_outer_probe", F_TestProbe, 0, false);
    RFunction* outer = Function_Get(IndexOf("test_outer_probe"));
    // A non-null starting value matters here: it tells restoring the previous built-in apart from
    // merely clearing the pointer to null.
    CurrentBuiltin = outer; // as if a built-in had called back into script code

    RValue result = Undefined();
    std::string message;
    try {
        // The exception passes through test_fail, CallBuiltin and two script functions. The frame
        // guards unlink in their destructors, so the chain is empty again in the checks below.
        qvl_Script_Outer(self_, other_, &result, 0, nullptr);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find("test_fail says no"), std::string::npos) << message;
    EXPECT_EQ(StackTraceHead, nullptr);
    EXPECT_EQ(CurrentBuiltin, outer);
    // TearDown does not touch CurrentBuiltin, and the registry that owns this record is about to
    // be freed.
    CurrentBuiltin = nullptr;
}

TEST_F(CompiledCodeTest, BuiltinArgumentErrorsNameTheRunningBuiltin)
{
    RValue a = Real(1);
    RValue* args[1] = {&a};
    RValue result = Undefined();
    // ErrorOf runs the callable and hands back the text of the error it raised.
    const std::string message =
        ErrorOf([&] { CallBuiltin(self_, other_, &result, 1, IndexOf("test_add"), args); });
    EXPECT_NE(message.find("test_add argument count 1"), std::string::npos) << message;
}

TEST_F(CompiledCodeTest, AnIndexNamingNoBuiltinIsReportedNotCalled)
{
    RValue result = Undefined();
    // One index below the range, the first one past the end, and one far beyond it.
    // Function_Count() itself is invalid because indices start at 0.
    for (int32_t bad : {-1, Function_Count(), 100000}) {
        const std::string message = ErrorOf([&] { CallBuiltin(self_, other_, &result, 0, bad, nullptr); });
        EXPECT_NE(message.find("attempting to call invalid function with script index " + std::to_string(bad)),
                  std::string::npos)
            << message;
    }
    // The probe is untouched after three bad calls, so none of them ended up in test_probe.
    EXPECT_EQ(Probe.argc, -1);
}

TEST_F(CompiledCodeTest, WarningsNameTheInnermostFrameAndTheNextLine)
{
    {
        // The frame stores 7 and the warning prints 8: the reported line is the stored one plus
        // one.
        StackTraceFrameGuard frame("qvl_Script_Warns", 7);
        // The percent sign travels in an argument, so it must come out as it went in; formatting
        // the finished text a second time would garble it.
        ReportWarning("%s", "100% sure");
    }
    ReportWarning("outside");
    EXPECT_EQ(Logged, "Warning! - qvl_Script_Warns(8) : 100% sure\nWarning! - <unknown>(0) : outside\n");
}

TEST_F(CompiledCodeTest, ArgumentListPadsToTheDeclaredCountAndReleasesItsCopies)
{
    RValue text = Undefined();
    RValue_MakeString(&text, "kept");
    RValue number = Real(3);
    RValue* args[2] = {&text, &number};
    RValue result = Undefined();

    // Two pointers are in args but argc says 1, so the second must be ignored and its slot padded,
    // giving 301 rather than 302.
    qvl_Script_ByIndex(self_, other_, &result, 1, args);
    EXPECT_EQ(result.val, 301.0); // 3 slots, 1 given
    qvl_Script_ByIndex(self_, other_, &result, 2, args);
    EXPECT_EQ(result.val, 302.0);

    {
        ArgumentList list;
        // Two given and none declared: the list keeps both, so the count is the larger of the two
        // numbers, not the declared one.
        list.Init(2, 0, args);
        ASSERT_EQ(list.count, 2);
        EXPECT_EQ(list.pointers[0]->pStr, text.pStr);
        EXPECT_EQ(text.pStr->refCount, 2); // counted copy
        // Left by an exception: the destructor frees the copies.
    }
    EXPECT_EQ(text.pStr->refCount, 1);
    text.Free();

    ArgumentList none;
    // With nothing given and nothing declared there are no slots, and pointers stays null. Code
    // that uses a list must go by count.
    none.Init(0, 0, nullptr);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.pointers, nullptr);
}

// The call returns without an error, the result keeps its earlier 7, and the string's count is
// back to 1, so temporary argument copies were given up on this path too.
TEST_F(CompiledCodeTest, ExtensionCallOfAnUnknownIdCallsNothingAndReleasesItsCopies)
{
    RValue text = Undefined();
    RValue_MakeString(&text, "arg");
    RValue* args[1] = {&text};
    RValue result = Real(7);
    CallExtensionFunction(self_, other_, &result, 1, 500003, args);
    EXPECT_EQ(text.pStr->refCount, 1);
    EXPECT_EQ(result.val, 7.0);
    text.Free();
}

// ---- with ----------------------------------------------------------------------

struct WithCase {
    const char* what;
    RValue target;
    // Positive means the first target is already in self and the body may run. Both 0 and -1 mean
    // no run; the table pins down which of the two a target gives.
    int begin;          // WithBegin's result
    int runs;           // body runs
    // Null in rows where the body does not run, matching the initial value of bodySelf.
    CInstance* selfIn;  // self in the body (first run)
    CInstance* otherIn; // other in the body
};

// Runs the same begin, next, end sequence over many targets. Inside the body other is the self
// from before the loop, so targeting other swaps the pair: self becomes o and other becomes s.
TEST_F(CompiledCodeTest, WithTargetsTable)
{
    CInstance* const s = self_;
    CInstance* const o = other_;
    RValue str = Undefined();
    // A text target is converted to a number first, so "-2" selects other just as the real -2
    // does.
    RValue_InitConstString(&str, "-2");
    RValue i64 = Undefined();
    i64.InitInt64(-1);
    RValue i32 = Undefined();
    i32.InitInt32(-6);
    const WithCase cases[] = {
        {"self", Real(-1), 1, 1, s, s},
        {"self as -6", i32, 1, 1, s, s},
        {"self as int64", i64, 1, 1, s, s},
        {"other", Real(-2), 1, 1, o, s},
        {"other as text", str, 1, 1, o, s},
        {"all without a room", Real(-3), -1, 0, nullptr, nullptr},
        {"noone", Real(-4), -1, 0, nullptr, nullptr},
        {"noone as -9", Real(-9), -1, 0, nullptr, nullptr},
        {"global", Real(-5), -1, 0, nullptr, nullptr},
        {"-7", Real(-7), -1, 0, nullptr, nullptr},
        {"-8", Real(-8), 0, 0, nullptr, nullptr},
        {"-10", Real(-10), 0, 0, nullptr, nullptr},
        {"object index without objects", Real(3), 0, 0, nullptr, nullptr},
        {"dead instance id", Real(100007), 0, 0, nullptr, nullptr},
        {"undefined", Undefined(), -1, 0, nullptr, nullptr},
    };
    for (const WithCase& c : cases) {
        // Fresh locals for each row, because WithBegin receives their addresses and overwrites
        // them.
        CInstance* self = s;
        CInstance* other = o;
        WithIterator it;
        int runs = 0;
        CInstance* bodySelf = nullptr;
        CInstance* bodyOther = nullptr;
        const int begin = WithBegin(&it, &self, &other, &c.target);
        if (begin > 0) {
            // The test comes after the body because WithBegin has already selected the first
            // target; calling WithNext first would skip it.
            do {
                if (runs == 0) {
                    bodySelf = self;
                    bodyOther = other;
                }
                ++runs;
            } while (WithNext(&it, &self));
        }
        // Called even when the body did not run. It puts self and other back and clears the list,
        // which the checks below require for every row.
        WithEnd(&it, &self, &other);
        EXPECT_EQ(begin, c.begin) << c.what;
        EXPECT_EQ(runs, c.runs) << c.what;
        EXPECT_EQ(bodySelf, c.selfIn) << c.what;
        EXPECT_EQ(bodyOther, c.otherIn) << c.what;
        EXPECT_EQ(self, s) << c.what;
        EXPECT_EQ(other, o) << c.what;
        EXPECT_EQ(it.list, nullptr) << c.what;
        // A finished iterator keeps answering false, so an extra WithNext cannot restart the loop.
        EXPECT_FALSE(WithNext(&it, &self)) << c.what;
    }
    str.Free();
}

TEST_F(CompiledCodeTest, WithOnAStructRunsOnceWithTheStructAsSelf)
{
    // The struct lives on the stack and target merely points to it, so target is not freed here.
    ZQObjectBase object(ZQOBJECT_KIND_STRUCT);
    RValue target = Undefined();
    target.InitObject(&object);
    CInstance* self = self_;
    CInstance* other = other_;
    WithIterator it;
    ASSERT_EQ(WithBegin(&it, &self, &other, &target), 1);
    EXPECT_EQ(Instance_AsObject(self), &object);
    EXPECT_EQ(other, self_);
    EXPECT_FALSE(WithNext(&it, &self));
    WithEnd(&it, &self, &other);
    EXPECT_EQ(self, self_);
    EXPECT_EQ(other, other_);

    RValue nullStruct = Undefined();
    nullStruct.InitObject(nullptr);
    // The iterator is used again after WithEnd. A null struct is turned away with -1 instead of
    // becoming a null self.
    EXPECT_EQ(WithBegin(&it, &self, &other, &nullStruct), -1);
    WithEnd(&it, &self, &other);
}

TEST_F(CompiledCodeTest, WithOnAnArrayOrPointerIsAnInvalidReference)
{
    RValue pointer = Undefined();
    pointer.kind = KIND_PTR;
    pointer.ptr = nullptr;
    CInstance* self = self_;
    CInstance* other = other_;
    WithIterator it;
    EXPECT_NE(ErrorOf([&] { WithBegin(&it, &self, &other, &pointer); }).find("invalid with reference"),
              std::string::npos);
    // The error is raised before a list is attached, so there is nothing left to release.
    EXPECT_EQ(it.list, nullptr);
}

TEST_F(CompiledCodeTest, WithListIsFreedWhenTheBodyThrows)
{
    // Under the sanitizer a list left behind shows as a leak.
    CInstance* self = self_;
    CInstance* other = other_;
    RValue target = Real(-1);
    EXPECT_EQ(ErrorOf([&] {
                  // The iterator is declared inside the callable so that its destructor runs while
                  // the exception unwinds. WithEnd below is skipped on that path, which leaves the
                  // destructor to free the list.
                  WithIterator it;
                  if (WithBegin(&it, &self, &other, &target) > 0) {
                      RValue result = Undefined();
                      CallBuiltin(self, other, &result, 0, IndexOf("test_fail"), nullptr);
                  }
                  WithEnd(&it, &self, &other);
              }).find("test_fail says no"),
              0u);
}

// ---- code objects --------------------------------------------------------------

TEST_F(CompiledCodeTest, CodeExecuteRunsBothCallingStylesAndConstants)
{
    // The entry has one pointer type for both styles, so the event function is cast to fit, with
    // void (*)() as a neutral step. It has to be cast back to its real type before it is called.
    // The last member is null here, while the script entry carries a FunctionRefInfo.
    CompiledFunction eventEntry{"qvl_Object_Test_Create_0",
                                reinterpret_cast<CompiledScriptFunction>(
                                    reinterpret_cast<void (*)()>(qvl_Object_Test_Create_0)),
                                nullptr};

    // Script style is called with no arguments: ByIndex sees 3 undefined.
    FunctionRefInfo ref{"qvl_Script_ByIndex", 100000};
    CompiledFunction scriptEntry{"qvl_Script_ByIndex", qvl_Script_ByIndex, &ref};
    CCode script(5, 0);
    script.compiledEntry = &scriptEntry;
    script.startOffset = 1;
    RValue result = Undefined();
    RValue_MakeString(&result, "released first");
    EXPECT_TRUE(Code_Execute(self_, other_, &script, &result, 0));
    EXPECT_EQ(result.val, 300.0);

    CCode event(6, 0);
    event.compiledEntry = &eventEntry;
    EventRuns = 0;
    // Event code produces no value, so a null result is accepted.
    EXPECT_TRUE(Code_Execute(self_, other_, &event, nullptr, 0));
    EXPECT_EQ(EventRuns, 1);
    EXPECT_EQ(EventSelf, self_);

    CCode constant(7, 2);
    ASSERT_EQ(constant.kind, CodeKind_Constant);
    RValue_MakeString(&constant.value, "constant");
    EXPECT_TRUE(Code_Execute(self_, other_, &constant, &result, 0));
    ASSERT_EQ(result.Kind(), KIND_STRING);
    EXPECT_STREQ(result.pStr->text, "constant");
    // Both values point at one string body: executing a constant does not build a new text.
    EXPECT_EQ(result.pStr, constant.value.pStr);
    result.Free();
}

TEST_F(CompiledCodeTest, CodeExecuteClearsThePendingErrorAndObeysTheRunSwitch)
{
    CompiledFunction eventEntry{"qvl_Object_Test_Create_0",
                                reinterpret_cast<CompiledScriptFunction>(
                                    reinterpret_cast<void (*)()>(qvl_Object_Test_Create_0)),
                                nullptr};
    CCode event(6, 0);
    event.compiledEntry = &eventEntry;
    EventRuns = 0;

    {
        ErrorSuppressionGuard quiet;
        // While the guard is active the report returns and sets a flag instead of throwing, so the
        // lines after it still run.
        ReportRuntimeError("while suppressed");
        EXPECT_TRUE(ErrorSeenWhileSuppressed);
        // Running code starts with a clean flag: the error noted before the call is forgotten even
        // though suppression is still on.
        Code_Execute(self_, other_, &event, nullptr, 0);
        EXPECT_FALSE(ErrorSeenWhileSuppressed);
    }
    EXPECT_EQ(EventRuns, 1);

    Code_RunSwitch = 0;
    ErrorSeenWhileSuppressed = true;
    // With the switch off the call still reports success, but it neither runs the event nor clears
    // the flag. The unchanged count of 1 and the flag still being true show both.
    EXPECT_TRUE(Code_Execute(self_, other_, &event, nullptr, 0));
    EXPECT_EQ(EventRuns, 1);
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    ErrorSeenWhileSuppressed = false;
}

TEST_F(CompiledCodeTest, CodeObjectsJoinAndLeaveTheGlobalList)
{
    const int32_t before = Code_ListCount;
    {
        // The top bit is split off into flags and the rest is the index: 0x80000010 gives flags
        // 0x80000000 and index 0x10. Lookup uses the index without the flag.
        CCode a(0x80000010, 0);
        EXPECT_EQ(a.index, 0x10);
        EXPECT_EQ(a.flags, 0x80000000u);
        EXPECT_EQ(a.value.Kind(), KIND_UNSET);
        CCode b(0x11, 0);
        // New objects go in at the head. At the end of the block b is destroyed before a, and the
        // count has to return to its earlier value.
        EXPECT_EQ(Code_ListHead, &b);
        EXPECT_EQ(Code_FindInList(0x10), &a);
        EXPECT_EQ(Code_ListCount, before + 2);
    }
    EXPECT_EQ(Code_ListCount, before);
    EXPECT_EQ(Code_FindInList(0x10), nullptr);
}

// ---- variable reads ------------------------------------------------------------

TEST_F(CompiledCodeTest, CheckedVariableReadNamesTheReason)
{
    RValue out = Undefined();
    // Index 12 against a length of 4 is left pending, and the failed read then uses it as the
    // reason instead of a general message.
    ArrayIndexError_Set(12, 4);
    EXPECT_EQ(ErrorOf([&] { GetVariableOnIdChecked(100003, 100005, 12, &out); }),
              "Variable Index [12] out of range [4] - 100003.100005(100005,12)");
    // The pending reason is dropped so that the next read has to find its own, here an object
    // index without instances.
    ArrayIndexError_Clear();

    EXPECT_EQ(ErrorOf([&] { GetVariableOnIdChecked(2, 100005, 0, &out); }),
              "Unable to find any instance for object index '2' name '<undefined>'");
}

// ---- method calls ----------------------------------------------------------------

CInstance* CompiledSelf = nullptr;
CInstance* CompiledOther = nullptr;
int CompiledArgc = -1;
RValue* qvl_Script_Method(CInstance* self, CInstance* other, RValue* result, int argc, RValue**)
{
    StackTraceFrameGuard frame("qvl_Script_Method", 1);
    CompiledSelf = self;
    CompiledOther = other;
    CompiledArgc = argc;
    result->InitReal(42);
    return result;
}

class CompiledMethodTest : public CompiledCodeTest {
protected:
    void SetUp() override
    {
        // The base goes first because it empties the registry; built-ins registered before that
        // would be lost.
        CompiledCodeTest::SetUp();
        GameOptions_Set(0); // a bound method's other is its caller's self
        // Function numbers become method values through the general built-in.
        CallFunctions_Register();
    }
    void TearDown() override
    {
        GameOptions_Set(0);
        // A constructor test that stops halfway could leave the count above 0, and a later direct
        // call would then pass as one made by new.
        NewDepthCounter = 0;
        CompiledCodeTest::TearDown();
    }
};

TEST_F(CompiledMethodTest, ANumberNamingABuiltinRunsItWithTheCallersSelfAndOther)
{
    RValue a = Real(2), b = Real(3);
    RValue* args[2] = {&a, &b};
    RValue result = Undefined();
    RValue callee = Real(IndexOf("test_add"));
    CallMethod(self_, other_, &result, 2, &callee, args);
    EXPECT_EQ(result.val, 5.0);

    RValue probe = Undefined();
    // The same kind of callee as an int32, to show that the index need not be a real. The null
    // argument array goes with a count of 0.
    probe.InitInt32(IndexOf("test_probe"));
    CallMethod(self_, other_, &result, 0, &probe, nullptr);
    EXPECT_EQ(Probe.self, self_);
    EXPECT_EQ(Probe.other, other_);
}

TEST_F(CompiledMethodTest, BadCalleesAreReported)
{
    RValue result = Undefined();
    RValue badIndex = Real(Function_Count());
    RValue noScript = Real(100003);
    RValue text = Undefined();
    RValue_InitConstString(&text, "f");
    RValue spriteRef = Undefined();
    spriteRef.kind = KIND_REF;
    // The low half is a small number that would be a possible index as a plain number. The value
    // must be refused by its kind, not read as function 2.
    spriteRef.v64 = (int64_t{0x1000001} << 32) | 2;
    ZQObjectBase* plain = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue structValue = Undefined();
    structValue.InitObject(plain);

    struct Case {
        const RValue* callee;
        std::string message;
    } const cases[] = {
        {&badIndex, "attempting to call invalid function with script index " + std::to_string(Function_Count())},
        {&noScript, "attempting to call invalid function with script index 100003"},
        {&text, "argument is not a method, unable to call"},
        {&spriteRef, "argument is not a method, unable to call"},
        {&structValue, "argument is not a method, unable to call"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, which separates the two kinds of refusal: a number that
        // names nothing, and a value that is no method at all.
        EXPECT_EQ(ErrorOf([&] { CallMethod(self_, other_, &result, 0, c.callee, nullptr); }), c.message);
    }
    delete plain;
    text.Free();
}

TEST_F(CompiledMethodTest, BoundMethodRunsWithItsSelfAndTheCallerAsOther)
{
    ZQObjectBase* bound = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue method = Undefined();
    MakeMethod(&method, qvl_Script_Method, Object_AsInstance(bound));
    // A method value has the struct kind; m_Kind on the object is what marks it as a method, and
    // the cast to CScriptRef relies on that.
    ASSERT_EQ(method.Kind(), KIND_STRUCT);
    CScriptRef* ref = static_cast<CScriptRef*>(method.pObj);
    EXPECT_EQ(ref->m_Kind, ZQOBJECT_KIND_METHOD);
    EXPECT_EQ(ref->m_Compiled, qvl_Script_Method);
    EXPECT_EQ(ref->m_BoundSelf.pObj, bound);

    RValue result = Undefined();
    RValue a = Real(1);
    RValue* args[1] = {&a};
    CallMethod(self_, other_, &result, 1, &method, args);
    EXPECT_EQ(result.val, 42.0);
    EXPECT_EQ(Instance_AsObject(CompiledSelf), bound);
    // With the option bit clear, self comes from the binding and the caller's self moves into
    // other, so the caller's own other is not visible to the method.
    EXPECT_EQ(CompiledOther, self_);
    EXPECT_EQ(CompiledArgc, 1);

    // With option bit 32 set, other stays the caller's other.
    GameOptions_Set(uint64_t{1} << 32);
    CallMethod(self_, other_, &result, 0, &method, nullptr);
    EXPECT_EQ(CompiledOther, other_);

    // Unbound: self and other as the caller has them.
    RValue unbound = Undefined();
    MakeMethod(&unbound, qvl_Script_Method, nullptr);
    // The option bit from the previous step is still set during this call; TearDown resets it.
    CallMethod(self_, other_, &result, 0, &unbound, nullptr);
    EXPECT_EQ(CompiledSelf, self_);
    EXPECT_EQ(CompiledOther, other_);

    delete ref;
    delete static_cast<CScriptRef*>(unbound.pObj);
    delete bound;
}

TEST_F(CompiledMethodTest, ConstructorsMustBeCalledThroughNew)
{
    ZQObjectBase* statics = Method_CreateObject();
    EXPECT_STREQ(statics->m_ClassName, "[[Method]]");
    EXPECT_TRUE(statics->IsExtensible());
    ZQObjectBase* made = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);

    // CheckConstructor uses up one count: 1 lets this construction through and becomes 0, so a
    // second call without a new one counts as direct.
    NewDepthCounter = 1; // as `new` sets it
    CheckConstructor(made, statics);
    EXPECT_EQ(NewDepthCounter, 0);
    EXPECT_EQ(made->m_Prototype, statics);
    // The statics chain to the root prototype, so what the constructor made
    // prints as a struct.
    EXPECT_EQ(statics->m_Prototype, Prototypes_InitRoot());
    RValue madeValue = Undefined();
    madeValue.InitObject(made);
    RValue text = Undefined();
    EXPECT_EQ(JS_ToString(&text, &madeValue), 0);
    ASSERT_EQ(text.Kind(), KIND_STRING);
    EXPECT_STREQ(text.pStr->text, "{  }");
    text.Free();

    // Cleared so that the last check can tell that the suppressed call links the prototype again,
    // not that the first one did.
    made->m_Prototype = nullptr;
    EXPECT_EQ(ErrorOf([&] { CheckConstructor(made, statics); }),
              "calling a constructor directly - constructors should only be called using new\n");
    // The refused call leaves the counter at 0 instead of taking it to -1, which would upset the
    // next real construction.
    EXPECT_EQ(NewDepthCounter, 0);

    // While errors are suppressed the construction goes on.
    {
        ErrorSuppressionGuard quiet;
        CheckConstructor(made, statics);
        EXPECT_TRUE(quiet.ErrorSeen());
    }
    EXPECT_EQ(made->m_Prototype, statics);
    EXPECT_EQ(NewDepthCounter, 0);
    delete made;
}

TEST_F(CompiledMethodTest, ClassNameIsSetOnce)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    SetClassName(object, "Vector2");
    // The second name is ignored without an error, because the first call sets the flag that fixes
    // the name.
    SetClassName(object, "Other");
    EXPECT_STREQ(object->m_ClassName, "Vector2");
    EXPECT_NE(object->m_Flags & ObjectFlag_ClassNameFixed, 0);
    delete object;
}

TEST_F(CompiledMethodTest, StaticStructOfACodeUnitIsMadeOnceAndCached)
{
    // 5 is below 100000, where script ids begin in these tests, so it names no code unit and
    // yields null rather than an error.
    EXPECT_EQ(GetStaticStruct(5), nullptr);
    EXPECT_EQ(GetStaticStruct(100000 + 7777), nullptr); // no script, no code object

    // The constructor puts the object in the global code list, which is how id 100000 + 7778 finds
    // it by index 7778.
    CCode code(7778, 0);
    ZQObjectBase* first = GetStaticStruct(100000 + 7778);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(code.staticStruct, first);
    EXPECT_STREQ(first->m_ClassName, "[[Method]]");
    // Without this the object's own pointer could give the answer. Getting the same struct again
    // shows that it is also kept apart from the code object.
    code.staticStruct = nullptr; // the cache answers from now on
    EXPECT_EQ(GetStaticStruct(100000 + 7778), first);
}

} // namespace
