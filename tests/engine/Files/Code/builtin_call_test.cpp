// What every call of a built-in guarantees, whichever way it is reached:
// missing arguments are unset values whose reading reports the wrong count,
// the count given stays what the built-in sees, and a built-in called while
// errors are suppressed ends at its own first error.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Script/Script_Main.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

// ---- test built-ins -------------------------------------------------------------------

// What the last call saw.
struct CallSeen {
    int argc = -1;
    uint32_t secondKind = 0;
    bool finished = false;
    bool innerFinished = false;
} Saw;

// Registered with 2; reads both without looking at its count.
void F_CallReadsTwo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(Arg_GetReal(args, 0) + Arg_GetReal(args, 1));
}

// Registered with 1; takes the text form of its argument as it finds it.
void F_CallTextOfFirst(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue_MakeString(&result, RValue_TextOf(&args[0]).c_str());
}

// Registered with 2, the second optional: looks at its count, and at what
// lies in the second place.
void F_CallSecondOptional(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    Saw.argc = argc;
    Saw.secondKind = args[1].Kind();
    result.InitReal(argc > 1 ? Arg_GetReal(args, 1) : -1.0);
}

// Registered with 1; acts without reading its argument.
void F_CallIgnoresItsArgument(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Saw.finished = true;
    result.InitReal(1.0);
}

// Variadic.
void F_CallAny(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    Saw.argc = argc;
    result.InitReal(argc);
}

// Sets its result, reports, then would go on.
void F_CallReportsThenGoesOn(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(-1.0);
    ReportRuntimeError("first error");
    result.InitReal(1.0);
    Saw.finished = true;
}

// A compiled script that reports an error and goes on, as compiled code does
// while errors are suppressed.
bool ReportingScriptFinished = false;
RValue* qvl_Script_Reports(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_Script_Reports", 1);
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    ReportRuntimeError("the script's error");
    ReportingScriptFinished = true;
    return result;
}

// Runs what a built-in may run in turn: a stretch it suppresses itself, a
// script that reports, and another built-in that reports; then finishes.
void F_CallRunsOthers(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    {
        ErrorSuppressionGuard quiet;
        ReportRuntimeError("an error the built-in expects");
    }
    RValue method;
    method.flags = 0;
    MakeMethod(&method, qvl_Script_Reports, nullptr);
    RValue scratch = Undefined();
    CallMethod(self, other, &scratch, 0, &method, nullptr);
    int32_t inner = -1;
    Function_Find("test_reports", &inner);
    CallBuiltin(self, other, &scratch, 0, inner, nullptr);
    Saw.innerFinished = Saw.finished;
    scratch.Free();
    delete static_cast<CScriptRef*>(method.pObj);
    result.InitReal(2.0);
    Saw.finished = true;
}

int32_t CallIdOf(const char* name)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    return id;
}

// ---- the ways a built-in is reached ------------------------------------------------------

// Calls built-in id with the values; the result is the caller's to release.
using CallPath = std::function<void(int32_t id, std::vector<RValue>& values, RValue* result)>;

struct CallPathCase {
    const char* name;
    CallPath call;
};

std::vector<RValue*> ValuePointers(std::vector<RValue>& values)
{
    std::vector<RValue*> pointers;
    for (RValue& v : values) pointers.push_back(&v);
    return pointers;
}

const std::vector<CallPathCase>& CallPaths()
{
    static const std::vector<CallPathCase> paths = {
        {"compiled code",
         [](int32_t id, std::vector<RValue>& values, RValue* result) {
             std::vector<RValue*> args = ValuePointers(values);
             CallBuiltin(nullptr, nullptr, result, static_cast<int>(values.size()), id, args.data());
         }},
        {"method value",
         [](int32_t id, std::vector<RValue>& values, RValue* result) {
             RValue method;
             method.flags = 0;
             ASSERT_TRUE(Method_NewForFunctionId(&method, id));
             struct Release {
                 RValue& method;
                 ~Release() { delete static_cast<CScriptRef*>(method.pObj); }
             } release{method};
             Method_InvokeWithArgs(nullptr, nullptr, result, &method, static_cast<int>(values.size()),
                                   values.empty() ? nullptr : values.data());
         }},
        {"script_execute",
         [](int32_t id, std::vector<RValue>& values, RValue* result) {
             std::vector<RValue> withFunction = {Real(id)};
             withFunction.insert(withFunction.end(), values.begin(), values.end());
             std::vector<RValue*> args = ValuePointers(withFunction);
             CallBuiltin(nullptr, nullptr, result, static_cast<int>(withFunction.size()), CallIdOf("script_execute"),
                         args.data());
         }},
        {"function id",
         [](int32_t id, std::vector<RValue>& values, RValue* result) {
             CallFunctionIndex(id, nullptr, nullptr, static_cast<int>(values.size()), result,
                               values.empty() ? nullptr : values.data());
         }},
    };
    return paths;
}

class BuiltinCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartOnMainThread();
        Function_FreeAll();
        CallFunctions_Register();
        Function_Add("test_reads_two", F_CallReadsTwo, 2, false);
        Function_Add("test_text_of_first", F_CallTextOfFirst, 1, false);
        Function_Add("test_second_optional", F_CallSecondOptional, 2, false);
        Function_Add("test_ignores_one", F_CallIgnoresItsArgument, 1, false);
        Function_Add("test_any", F_CallAny, -1, false);
        Function_Add("test_reports", F_CallReportsThenGoesOn, 0, false);
        Function_Add("test_runs_others", F_CallRunsOthers, 0, false);
        Saw = CallSeen();
        ReportingScriptFinished = false;
        BeginLogCapture();
    }
    void TearDown() override
    {
        EndLogCapture();
        Function_FreeAll();
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }

    // The error the call raises ("<not thrown>" when none); its result in *out.
    static std::string ErrorOfCall(const CallPathCase& path, const char* name, std::vector<RValue> values,
                                   RValue* out = nullptr)
    {
        RValue result = Undefined();
        const std::string message = RuntimeTest::ErrorOf([&] { path.call(CallIdOf(name), values, &result); });
        if (out != nullptr) {
            *out = result;
        } else {
            result.Free();
        }
        return message;
    }
};

TEST_F(BuiltinCallTest, ReadingAMissingArgumentReportsTheWrongCountOnEveryPath)
{
    const struct {
        const char* name;
        std::vector<RValue> given;
    } cases[] = {
        {"test_reads_two", {Real(1)}},
        {"test_reads_two", {}},
        {"test_text_of_first", {}},
    };
    for (const CallPathCase& path : CallPaths()) {
        for (const auto& c : cases) {
            EXPECT_EQ(ErrorOfCall(path, c.name, c.given), std::string(c.name) + "() - wrong number of arguments")
                << path.name << ", " << c.given.size() << " given";
        }
        // Given whole, nothing is reported.
        RValue result = Undefined();
        EXPECT_EQ(ErrorOfCall(path, "test_reads_two", {Real(1), Real(2)}, &result), "<not thrown>") << path.name;
        EXPECT_EQ(result.val, 3.0) << path.name;
    }
}

TEST_F(BuiltinCallTest, ABuiltinSeesTheCountItWasGivenAndUnsetValuesPastIt)
{
    for (const CallPathCase& path : CallPaths()) {
        Saw = CallSeen();
        RValue result = Undefined();
        EXPECT_EQ(ErrorOfCall(path, "test_second_optional", {Real(5)}, &result), "<not thrown>") << path.name;
        EXPECT_EQ(Saw.argc, 1) << path.name;
        EXPECT_EQ(Saw.secondKind, static_cast<uint32_t>(KIND_UNSET)) << path.name;
        EXPECT_EQ(result.val, -1.0) << path.name;

        // A variadic built-in is called as it is given.
        EXPECT_EQ(ErrorOfCall(path, "test_any", {}), "<not thrown>") << path.name;
        EXPECT_EQ(Saw.argc, 0) << path.name;
    }
}

TEST_F(BuiltinCallTest, ThroughAValueABuiltinThatDeclaresArgumentsIsNotRunWithNone)
{
    for (const CallPathCase& path : CallPaths()) {
        const std::string name = path.name;
        if (name != "method value" && name != "script_execute") continue;
        for (const bool suppressed : {false, true}) {
            Saw = CallSeen();
            std::optional<ErrorSuppressionGuard> suppress;
            if (suppressed) suppress.emplace();
            RValue result = Undefined();
            EXPECT_EQ(ErrorOfCall(path, "test_ignores_one", {}, &result),
                      suppressed ? "<not thrown>" : "test_ignores_one() - wrong number of arguments")
                << name;
            EXPECT_FALSE(Saw.finished) << name;
            EXPECT_EQ(result.Kind(), static_cast<uint32_t>(KIND_UNDEFINED)) << name;
            if (suppressed) {
                EXPECT_TRUE(suppress->ErrorSeen()) << name;
            }
        }
        // Given its argument, or a variadic one given none, it runs.
        Saw = CallSeen();
        EXPECT_EQ(ErrorOfCall(path, "test_ignores_one", {Real(0)}), "<not thrown>") << name;
        EXPECT_TRUE(Saw.finished) << name;
        EXPECT_EQ(ErrorOfCall(path, "test_any", {}), "<not thrown>") << name;
        EXPECT_EQ(Saw.argc, 0) << name;
    }
}

TEST_F(BuiltinCallTest, WhileErrorsAreSuppressedABuiltinEndsAtItsFirstError)
{
    for (const CallPathCase& path : CallPaths()) {
        Saw = CallSeen();
        ErrorSuppressionGuard suppress;
        RValue result = Undefined();
        EXPECT_EQ(ErrorOfCall(path, "test_reports", {}, &result), "<not thrown>") << path.name;
        EXPECT_TRUE(suppress.ErrorSeen()) << path.name;
        EXPECT_FALSE(Saw.finished) << path.name;
        EXPECT_EQ(result.val, -1.0) << path.name;
        EXPECT_EQ(CurrentBuiltin, nullptr) << path.name;

        // A missing argument read is such an error too.
        EXPECT_EQ(ErrorOfCall(path, "test_reads_two", {Real(1)}), "<not thrown>") << path.name;
    }
}

TEST_F(BuiltinCallTest, ErrorsOfWhatTheBuiltinRunsDoNotEndIt)
{
    ErrorSuppressionGuard suppress;
    RValue result = Undefined();
    EXPECT_EQ(ErrorOfCall(CallPaths()[0], "test_runs_others", {}, &result), "<not thrown>");
    // The script went on past its error, the built-in it called ended at its
    // own, and the caller went on past all of them.
    EXPECT_TRUE(ReportingScriptFinished);
    EXPECT_FALSE(Saw.innerFinished);
    EXPECT_TRUE(Saw.finished);
    EXPECT_EQ(result.val, 2.0);
    EXPECT_TRUE(suppress.ErrorSeen());
}

} // namespace
