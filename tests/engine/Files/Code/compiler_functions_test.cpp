/*
 * Tests the "@@...@@" built-ins that script code calls for object creation, literals, scope
 * lookups, statics, printing and errors, along with the array-literal entry that compiled code
 * uses. A test builds RValue arguments, runs a built-in by its registered name through Call, and
 * then inspects the returned value together with what the fake constructors and hooks recorded.
 * The fixture resets the process-wide state before each test and takes it down afterwards, because
 * the recorders, function table, global object and error flags are shared. Tests that construct
 * from script ids must first call LoadScripts, which installs a small game of three C++ functions
 * posing as compiled scripts. Many tests also compare the root-stack depth or reference counts, so
 * a leak shows up even when the returned value is right.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"
#include "tests/engine/Files/Script/script_test_image.h"

namespace {

// Text received from ConsoleOutputHook. LogText appends, so a test that wants the output of one
// call clears this first.
std::string Logged;
void LogText(const char* text)
{
    Logged += text;
}

// ---- the test game: three compiled script functions ---------------------------------

constexpr int32_t kPointSlot = 0; // "Point": a constructor listed without the "qvl_Script_" prefix
constexpr int32_t kVecSlot = 1;   // "qvl_Script_Vec": a constructor listed with it
constexpr int32_t kPlainSlot = 2; // "qvl_Script_Plain": not a constructor

// Shared record of the latest script function call. The calls field counts up over a test while
// the others are overwritten; SetUp replaces the whole record. The -1 defaults tell "never ran"
// apart from a real 0.
struct ConstructorSeen {
    int calls = 0;
    int32_t depthOnEntry = -1;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    int argc = -1;
    int32_t cellsOnEntry = -1; // the new struct's member table size when the constructor began
} Seen;

// Point(x, y, n): passes CheckConstructor, stores x and y and n more
// members m0 .. m<n-1> holding 0 .. n-1, returns 99 (which `new` must
// ignore). Fails when x is the text "fail".
RValue* qvl_Script_Point(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    // The frame has to come off again when the constructor throws: the throwing test expects
    // StackTraceHead to be null afterwards.
    StackTraceFrameGuard frame("qvl_Script_Point", 1);
    ++Seen.calls;
    // Everything is recorded before the first AddValue, since adding members can grow the table
    // and would hide the size that `new` gave it.
    Seen.depthOnEntry = NewDepthCounter;
    Seen.self = self;
    Seen.other = other;
    Seen.argc = argc;
    ZQObjectBase* object = Instance_AsObject(self);
    // A struct without a member table counts as having 0 cells.
    Seen.cellsOnEntry = object->varMap != nullptr ? object->varMap->Capacity() : 0;
    // The static struct is looked up by Point's script id even when the call arrives through
    // qvl_Script_Vec, which forwards here.
    CheckConstructor(object, GetStaticStruct(FunctionId_FirstScript + kPointSlot));
    if (argc > 0) object->AddValue("px", args[0], 7);
    if (argc > 1) object->AddValue("py", args[1], 7);
    // The third argument is a count, not a member: passing 1, 2, 40 stores px, py and m0 to m39,
    // 42 members in all.
    const int extra = argc > 2 ? static_cast<int>(args[2]->val) : 0;
    for (int i = 0; i < extra; ++i) object->AddInt(("m" + std::to_string(i)).c_str(), i, 7);
    result->InitReal(99);
    // The kind alone decides, so any string as first argument fails. The error comes last, when
    // the members are stored and the result is set, so a throw leaves from a half-finished `new`.
    if (argc > 0 && args[0]->Kind() == KIND_STRING) ReportRuntimeError("%s", "constructor failed");
    return result;
}

RValue* qvl_Script_Vec(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    // Records into Seen through the forwarded call, so a test cannot tell from Seen which of the
    // two constructors ran.
    return qvl_Script_Point(self, other, result, argc, args);
}

// Makes no CheckConstructor call and is listed without the constructor flag. It still counts into
// Seen, so a count of 0 proves that `new` turned it down before calling it.
RValue* qvl_Script_Plain(CInstance* self, CInstance* other, RValue* result, int, RValue**)
{
    ++Seen.calls;
    Seen.self = self;
    Seen.other = other;
    Instance_AsObject(self)->AddInt("plain", 1, 7);
    return result;
}

// These live at file scope because they point at each other: Game refers to Table and Table to
// RefInfos. They must outlast LoadScripts, as the game stays set until TearDown clears it.
FunctionRefInfo RefInfos[3];
CompiledFunction Table[3];
CompiledGameInfo Game;

// The "method" built-in as far as these tests need it: (no object, script id)
// gives an unbound method of the script's compiled function.
int MethodCalls = 0;
// Ignores args[0] and leaves the result untouched when there are too few arguments or the script
// has no compiled entry. The counter goes up first, so failed attempts count too.
void F_TestMethod(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ++MethodCalls;
    if (argc < 2) return;
    // Script ids are offset from table indices: FunctionId_FirstScript + 1 becomes index 1, the
    // Vec script.
    CScript* script = Script_Get(static_cast<int32_t>(args[1].val) - FunctionId_FirstScript);
    if (script == nullptr || script->compiledEntry == nullptr) return;
    MakeMethod(&result, script->compiledEntry->function, nullptr);
}

// ---- the fake running code of "@@CopyStatic@@" / "@@SetStatic@@" ------------------------

CCode* RunningCode = nullptr;
// Put into Compiler_RunningCodeHook by the statics test in place of VM_RunningCode, so a built-in
// finds a chosen CCode without the VM executing anything.
CCode* TheRunningCode()
{
    return RunningCode;
}

// ---- native function objects -------------------------------------------------------------

struct ConstructSeen {
    int calls = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    int argc = -1;
    double firstArg = 0;
} Construct;

// Unlike a script constructor, which fills the struct it gets as self, a native hook receives the
// function object as self and writes the new struct into result.
void F_TestConstruct(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    ++Construct.calls;
    Construct.self = self;
    Construct.other = other;
    Construct.argc = argc;
    Construct.firstArg = argc > 0 ? args[0].val : 0;
    JS_NewObject(&result);
}

// What the hook answers next: 0 is not an instance, 1 is an instance, and 2 makes the built-in
// report that the left-hand side is not an object.
int32_t HasInstanceAnswer = 0;
int32_t TestHasInstance(ZQObjectBase*, const RValue*)
{
    return HasInstanceAnswer;
}

// Works on process-wide state, so whatever a test changes must be put back in SetUp or TearDown,
// or it leaks into the next test.
class CompilerFunctionsTest : public ValueOpsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so everything below exists only
        // while the base state does.
        ValueOpsTest::SetUp();
        ErrorAbortPending = false;
        StackTraceHead = nullptr;
        NewDepthCounter = 0;
        Function_FreeAll();
        Function_Compiler_Register();
        Function_Add("method", F_TestMethod, 2, false);
        Seen = ConstructorSeen();
        Construct = ConstructSeen();
        MethodCalls = 0;
        HasInstanceAnswer = 0;
        RunningCode = nullptr;
        Compiler_RunningCodeHook = &VM_RunningCode;
        g_ArrayCopyOnWrite = 1;
        g_CurrentArrayOwner = 0;
        // A new global object for each test matters because `new` stores the constructors it makes
        // as global members; a kept one would already hold "Point" and change the MethodCalls
        // counts.
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        // Self and other are two distinct structs, so a test can tell which of them a built-in
        // passed on or returned.
        self_ = NewStruct();
        other_ = NewStruct();
        Logged.clear();
        ConsoleOutputHook = LogText;
    }

    void TearDown() override
    {
        ConsoleOutputHook = nullptr;
        // The statics test swaps this hook; putting it back keeps later code from asking
        // TheRunningCode.
        Compiler_RunningCodeHook = &VM_RunningCode;
        RunningCode = nullptr;
        // Scripts and code go before the compiled game and the image they were loaded from are
        // detached.
        Script_Free();
        Code_FreeTable();
        Code_ClearEntries();
        CompiledGame_Set(nullptr);
        GameData_SetImage(nullptr, 0);
        GlobalObject = nullptr;
        Function_FreeAll();
        StackTraceHead = nullptr;
        NewDepthCounter = 0;
        g_CurrentArrayOwner = 0;
        // Some tests end with suppression still on and rely on this reset; otherwise errors in the
        // next test would not throw.
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ValueOpsTest::TearDown();
    }

    // Loads the compiled test game and its script table.
    void LoadScripts()
    {
        // All compiled names carry the prefix, while the image below lists the first script simply
        // as "Point". That script must still find its function, which the Compile assertion at the
        // end confirms.
        const char* names[3] = {"qvl_Script_Point", "qvl_Script_Vec", "qvl_Script_Plain"};
        CompiledScriptFunction functions[3] = {qvl_Script_Point, qvl_Script_Vec, qvl_Script_Plain};
        for (int i = 0; i < 3; ++i) {
            // The id given here has to be FunctionId_FirstScript plus the slot, because the tests
            // and F_TestMethod convert between the two by that offset.
            RefInfos[i] = {names[i], FunctionId_FirstScript + i};
            Table[i] = {names[i], functions[i], &RefInfos[i]};
        }
        // The game gets the same StackTraceHead that the tests check and TearDown clears.
        Game = {nullptr, 0, 0, 0, 3, nullptr, nullptr, Table, &StackTraceHead};
        CompiledGame_Set(&Game);
        // The third argument marks a script as a constructor; Plain leaves it out, which is what
        // makes it invalid for `new`.
        image_ = ScriptTestImage::Make({ScriptChunk_Script("Point", kPointSlot, true),
                                        ScriptChunk_Script("qvl_Script_Vec", kVecSlot, true),
                                        ScriptChunk_Script("qvl_Script_Plain", kPlainSlot)},
                                       {});
        image_.Install();
        Script_Init();
        // A failed ASSERT returns only from this helper. The calling test carries on, so later
        // failures in it may merely follow from this one.
        ASSERT_TRUE(Script_Load(image_.Scpt(), image_.scptSize));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Script_Get(i)->Compile());
    }

    // The local value only carries the pointer out; the caller gets a bare object pointer with no
    // held value behind it.
    static ZQObjectBase* NewStruct()
    {
        RValue v{};
        JS_NewObject(&v);
        return v.pObj;
    }
    static CInstance* AsInstance(ZQObjectBase* object) { return Object_AsInstance(object); }
    // Passing null is allowed and gives an object value whose pointer is null, the "null object"
    // case in many tables below.
    static RValue ObjectValue(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }
    // An unknown name records a failure and yields -1; it does not stop the test.
    static int32_t IndexOf(const char* name)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        return id;
    }

    // Calls a built-in the way compiled code does (plain copies of the
    // arguments); the result is released when the test ends.
    RValue& Call(const char* name, std::vector<RValue> args, ZQObjectBase* self = nullptr,
                 ZQObjectBase* other = nullptr)
    {
        // The pointers refer to elements of args, which this function owns and does not resize
        // again, so they stay valid throughout the call.
        std::vector<RValue*> pointers;
        for (RValue& a : args) pointers.push_back(&a);
        RValue& result = Hold(Undef());
        // A null self or other here means the fixture's default, so a built-in cannot be tested
        // with a null scope through this helper.
        CallBuiltin(AsInstance(self != nullptr ? self : self_), AsInstance(other != nullptr ? other : other_), &result,
                    static_cast<int>(args.size()), IndexOf(name), pointers.data());
        return result;
    }

    // Catches only the engine's script exception; any other exception passes through and fails the
    // test. The marker text returned without a throw contains none of the expected messages, so a
    // search for a message fails as it should.
    template <typename F>
    static std::string ErrorOf(F&& run)
    {
        try {
            run();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<not thrown>";
    }

    // Gives null for a member that does not exist, so tests unsure of a member assert on the
    // pointer before reading it.
    static const RValue* Member(ZQObjectBase* object, const char* name)
    {
        return ZQObjectBase_FindSlotByName(object, name);
    }

    // A native function object with the given hooks.
    static CScriptRef* NativeFunction(TRoutine construct, HasInstanceHook hasInstance)
    {
        // Either hook may be null, which is how the error cases get a function that cannot
        // construct or cannot be asked about instances. No test deletes the object.
        auto* function = new CScriptRef();
        function->m_Construct = construct;
        function->m_HasInstance = hasInstance;
        return function;
    }

    // Kept as a member because the installed image must stay alive until TearDown detaches it.
    ScriptTestImage image_;
    ZQObjectBase* self_ = nullptr;
    ZQObjectBase* other_ = nullptr;
};

// ---- registration ------------------------------------------------------------------------

TEST_F(CompilerFunctionsTest, RegistersEveryNameInOrderWithItsArgumentCount)
{
    struct Entry {
        const char* name;
        int32_t argCount;
    };
    // The order of this list is part of the expectation: "@@NewQVLObject@@" must have index 0 and
    // "$PRINT" index 9. A new built-in belongs at the place where it is registered.
    const Entry entries[] = {
        {"@@NewQVLObject@@", 0}, {"@@NewQVLArray@@", 0},   {"@@This@@", 0},
        {"@@Global@@", 0},       {"@@try_hook@@", 2},      {"@@try_unhook@@", 0},
        {"@@throw@@", 1},        {"@@finish_catch@@", 0},  {"@@finish_finally@@", 0},
        {"$PRINT", 1},           {"$FAIL", 1},             {"$ERROR", 1},
        {"ERROR", 1},            {"testFailed", 1},        {"@@typeof@@", 1},
        {"@@new@@", 1},          {"@@delete@@", 1},        {"exception_unhandled_handler", 1},
        {"@@instanceof@@", 2},   {"@@Null@@", 0},          {"@@NullObject@@", 0},
        {"@@Other@@", 0},        {"@@GetInstance@@", 1},   {"@@GlobalScope@@", 0},
        {"@@NewObject@@", 0},    {"@@NewProperty@@", 0},   {"@@CopyStatic@@", 1},
        {"@@SetStatic@@", 1},
    };
    int32_t previous = -1;
    for (const Entry& e : entries) {
        const int32_t index = IndexOf(e.name);
        // The next index is measured from the one actually found, so a single inserted built-in
        // fails one entry and not all that follow.
        EXPECT_EQ(index, previous + 1) << e.name;
        // Starts at a value no entry expects, so an output that was never filled in shows as a
        // mismatch.
        int32_t argCount = -2;
        Function_GetInfo(index, nullptr, nullptr, &argCount);
        EXPECT_EQ(argCount, e.argCount) << e.name;
        previous = index;
    }
}

// ---- "@@NewQVLObject@@" ----------------------------------------------------------------------

TEST_F(CompilerFunctionsTest, NewWithAScriptIdCreatesTheGlobalConstructorOnceAndReusesIt)
{
    LoadScripts();
    NewDepthCounter = 5; // an outer `new` in progress
    const int depth = GCRoots_Depth();

    RValue& made = Call("@@NewQVLObject@@", {Num(FunctionId_FirstScript + kPointSlot), Num(3), Num(4)});
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    ZQObjectBase* point = made.pObj;
    // The script id itself is not passed on: three arguments to the built-in become two for the
    // constructor.
    EXPECT_EQ(Seen.calls, 1);
    EXPECT_EQ(Seen.depthOnEntry, 1); // the constructor's CheckConstructor accepts the call
    EXPECT_EQ(Seen.self, AsInstance(point));
    EXPECT_EQ(Seen.other, AsInstance(self_)); // unbound: the caller's self
    EXPECT_EQ(Seen.argc, 2);
    EXPECT_EQ(Member(point, "px")->val, 3.0);
    EXPECT_EQ(Member(point, "py")->val, 4.0);
    EXPECT_STREQ(point->m_ClassName, "Point");
    EXPECT_EQ(point->m_Prototype, GetStaticStruct(FunctionId_FirstScript + kPointSlot));
    // The outer depth of 5 is set aside for the call and restored: the constructor saw 1, not 6.
    EXPECT_EQ(NewDepthCounter, 5);
    EXPECT_EQ(GCRoots_Depth(), depth);

    // The short name (no "qvl_Script_" prefix to cut) names the global member.
    const RValue* global = Member(GlobalObject, "Point");
    ASSERT_NE(global, nullptr);
    ASSERT_EQ(global->Kind(), KIND_STRUCT);
    ZQObjectBase* constructor = global->pObj;
    EXPECT_EQ(constructor->m_Kind, ZQOBJECT_KIND_METHOD);
    // The first `new` made the constructor object through the "method" built-in. The count must
    // still be 1 after the second, which has to find the stored global member.
    EXPECT_EQ(MethodCalls, 1);

    RValue& again = Call("@@NewQVLObject@@", {Num(FunctionId_FirstScript + kPointSlot), Num(5)});
    EXPECT_NE(again.pObj, point);
    EXPECT_EQ(Member(again.pObj, "px")->val, 5.0);
    EXPECT_EQ(MethodCalls, 1);
    EXPECT_EQ(Member(GlobalObject, "Point")->pObj, constructor);

    // A prefixed listing is stored under the name without the prefix.
    Call("@@NewQVLObject@@", {Num(FunctionId_FirstScript + kVecSlot)});
    EXPECT_NE(Member(GlobalObject, "Vec"), nullptr);
    EXPECT_EQ(Member(GlobalObject, "qvl_Script_Vec"), nullptr);
}

// A constructor's next struct starts with the member table its last one
// ended with, sized down again when the last one was small; members list in
// the order a grown table gives and every one reads back.
TEST_F(CompilerFunctionsTest, NewSizesTheMemberTableForWhatTheConstructorsLastStructHad)
{
    LoadScripts();
    const RValue point = Num(FunctionId_FirstScript + kPointSlot);
    // Collects slots in the table's own order, so comparing two lists checks the order of the
    // members as well as which exist.
    const auto names = [](ZQObjectBase* object) {
        std::vector<int32_t> slots;
        Struct_ForEachMember(object, [&](int32_t slot, const RValue&) { slots.push_back(slot); });
        return slots;
    };

    // The size follows the previous struct, one call late: structs with 42, 42, 2 and 2 members
    // begin with at most 8, then 128, 128 and at most 8 cells.
    RValue& first = Call("@@NewQVLObject@@", {point, Num(1), Num(2), Num(40)});
    EXPECT_LE(Seen.cellsOnEntry, 8);
    ASSERT_EQ(first.pObj->varMap->Count(), 42);
    const int32_t grownTo = first.pObj->varMap->Capacity();
    // The exact number depends on how the member table grows; if that rule changes, this
    // expectation changes with it.
    EXPECT_EQ(grownTo, 128);

    RValue& second = Call("@@NewQVLObject@@", {point, Num(3), Num(4), Num(40)});
    EXPECT_EQ(Seen.cellsOnEntry, grownTo);
    // Starting at the final size means that the same 42 members fit without the table growing
    // again.
    EXPECT_EQ(second.pObj->varMap->Capacity(), grownTo);
    EXPECT_EQ(names(second.pObj), names(first.pObj));
    EXPECT_EQ(Member(second.pObj, "px")->val, 3.0);
    EXPECT_EQ(Member(second.pObj, "py")->val, 4.0);
    for (int i = 0; i < 40; ++i) {
        const RValue* cell = Member(second.pObj, ("m" + std::to_string(i)).c_str());
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->val, i);
    }

    // A small struct after it still starts big, but the one after that is
    // sized for the small one.
    Call("@@NewQVLObject@@", {point, Num(5), Num(6)});
    EXPECT_EQ(Seen.cellsOnEntry, grownTo);
    Call("@@NewQVLObject@@", {point, Num(7), Num(8)});
    EXPECT_LE(Seen.cellsOnEntry, 8);
}

TEST_F(CompilerFunctionsTest, NewWithAScriptIdMakesTheCompiledMethodWhenNoMethodBuiltinExists)
{
    LoadScripts();
    Function_FreeAll();
    Function_Compiler_Register();
    RValue& made = Call("@@NewQVLObject@@", {Num(FunctionId_FirstScript + kPointSlot), Num(6)});
    EXPECT_EQ(Seen.calls, 1);
    EXPECT_EQ(Member(made.pObj, "px")->val, 6.0);
    const RValue* global = Member(GlobalObject, "Point");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->Kind(), KIND_STRUCT);
    // Without "method" the stored constructor must wrap the compiled function directly.
    EXPECT_EQ(static_cast<CScriptRef*>(global->pObj)->m_Compiled, qvl_Script_Point);
}

TEST_F(CompilerFunctionsTest, NewOnAMethodValueRunsItWithTheBoundSelfAsOther)
{
    LoadScripts();
    // Both methods wrap the same function, so a difference in the recorded other can only come
    // from the bound self.
    ZQObjectBase* bound = NewStruct();
    RValue& unboundMethod = Hold(Undef());
    MakeMethod(&unboundMethod, qvl_Script_Point, nullptr);
    RValue& boundMethod = Hold(Undef());
    MakeMethod(&boundMethod, qvl_Script_Point, AsInstance(bound));

    Call("@@NewQVLObject@@", {unboundMethod});
    EXPECT_EQ(Seen.other, AsInstance(self_));
    Call("@@NewQVLObject@@", {boundMethod});
    EXPECT_EQ(Seen.other, AsInstance(bound));
    // A method value is already callable, so no script lookup and no "method" call take place.
    EXPECT_EQ(MethodCalls, 0);
}

TEST_F(CompilerFunctionsTest, NewOnANonConstructorReportsAndConstructsNothingWhileErrorsAreSuppressed)
{
    LoadScripts();
    const RValue plain = Num(FunctionId_FirstScript + kPlainSlot);
    const int depth = GCRoots_Depth();
    EXPECT_NE(ErrorOf([&] { Call("@@NewQVLObject@@", {plain}); }).find("target function for 'new' must be a constructor"),
              std::string::npos);
    EXPECT_EQ(Seen.calls, 0);
    EXPECT_EQ(GCRoots_Depth(), depth);

    // A built-in ends at a suppressed error as it does at a shown one.
    ErrorSuppressed = true;
    // Called without ErrorOf on purpose: under suppression no exception may escape, and one that
    // did would fail the test here.
    Call("@@NewQVLObject@@", {plain});
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    EXPECT_EQ(Seen.calls, 0);
    EXPECT_EQ(GCRoots_Depth(), depth);
    EXPECT_EQ(NewDepthCounter, 0);
}

TEST_F(CompilerFunctionsTest, AConstructorThatThrowsLeavesTheRootStackAndNewDepthBalanced)
{
    LoadScripts();
    RValue& text = Str("fail");
    const int depth = GCRoots_Depth();
    // Starts at 2 because with 0 a counter that was merely reset would look the same as one that
    // was restored.
    NewDepthCounter = 2;
    const std::string message =
        ErrorOf([&] { Call("@@NewQVLObject@@", {Num(FunctionId_FirstScript + kPointSlot), text}); });
    EXPECT_NE(message.find("constructor failed"), std::string::npos) << message;
    EXPECT_EQ(Seen.calls, 1);
    EXPECT_EQ(NewDepthCounter, 2);
    EXPECT_EQ(GCRoots_Depth(), depth);
    EXPECT_EQ(StackTraceHead, nullptr);
}

TEST_F(CompilerFunctionsTest, NewOnWhatNamesNoConstructorReportsAndYieldsAnEmptyStruct)
{
    LoadScripts();
    ZQObjectBase* plainStruct = NewStruct();
    // In order: a number that is no script id, an id beyond the three loaded scripts, a struct
    // that is not a function, a null object and a boolean.
    const std::vector<RValue> notFunctions = {Num(7), Num(FunctionId_FirstScript + 50), ObjectValue(plainStruct),
                                              ObjectValue(nullptr), Bool(true)};
    for (const RValue& c : notFunctions) {
        EXPECT_NE(ErrorOf([&] { Call("@@NewQVLObject@@", {c}); }).find("Trying to construct something that isn't a function"),
                  std::string::npos)
            << RValue_KindName(&c);
    }
    // Unset throws a ReferenceError; with errors suppressed the result is
    // still the new empty struct.
    EXPECT_NE(ErrorOf([&] { Call("@@NewQVLObject@@", {Unset()}); }), "<not thrown>");
    ErrorSuppressed = true;
    RValue& made = Call("@@NewQVLObject@@", {Unset()});
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    EXPECT_EQ(made.pObj->m_Prototype, Prototypes_InitRoot());
    ErrorSuppressed = false;

    // No argument at all is not an error: the result is a plain struct with the default class
    // name.
    RValue& none = Call("@@NewQVLObject@@", {});
    ASSERT_EQ(none.Kind(), KIND_STRUCT);
    EXPECT_STREQ(none.pObj->m_ClassName, "struct");
    EXPECT_EQ(Seen.calls, 0);
}

// ---- "@@new@@" and "@@instanceof@@" ----------------------------------------------------------

TEST_F(CompilerFunctionsTest, NewOnANativeFunctionCallsItsConstructHook)
{
    CScriptRef* native = NativeFunction(F_TestConstruct, nullptr);
    const int depth = GCRoots_Depth();
    RValue& made = Call("@@new@@", {ObjectValue(native), Num(8), Num(9)});
    EXPECT_EQ(Construct.calls, 1);
    // Scope differs from "@@NewQVLObject@@": self is the function object and other is the caller's
    // other, where an unbound script constructor gets the caller's self as other.
    EXPECT_EQ(Construct.self, AsInstance(native));
    EXPECT_EQ(Construct.other, AsInstance(other_));
    EXPECT_EQ(Construct.argc, 2);
    EXPECT_EQ(Construct.firstArg, 8.0);
    EXPECT_EQ(made.Kind(), KIND_STRUCT);
    EXPECT_EQ(GCRoots_Depth(), depth);

    struct Case {
        std::vector<RValue> args;
        const char* message;
    };
    // The first case is a function without a construct hook, which has its own message. Calling
    // with no arguments reports the same message as passing a number.
    const std::vector<Case> cases = {
        {{ObjectValue(NativeFunction(nullptr, nullptr))}, "Trying to construct something that does not have a constructor"},
        {{ObjectValue(NewStruct())}, "Trying to construct something that isn't a function"},
        {{ObjectValue(nullptr)}, "Trying to construct something that isn't a function"},
        {{Num(3)}, "Trying to construct something which isn't an object"},
        {{}, "Trying to construct something which isn't an object"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { Call("@@new@@", c.args); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    EXPECT_NE(ErrorOf([&] { Call("@@new@@", {Unset()}); }), "<not thrown>");
    // Still the single call from the start, so no error case reached the hook.
    EXPECT_EQ(Construct.calls, 1);
}

TEST_F(CompilerFunctionsTest, InstanceOfAsksTheHasInstanceHookAndReportsWhatCannotBeAsked)
{
    // The function comes first and the value to test second in the built-in's arguments.
    CScriptRef* function = NativeFunction(nullptr, TestHasInstance);
    const RValue instance = ObjectValue(NewStruct());
    for (int32_t answer : {0, 1}) {
        HasInstanceAnswer = answer;
        RValue& result = Call("@@instanceof@@", {ObjectValue(function), instance});
        EXPECT_EQ(result.Kind(), KIND_BOOL);
        EXPECT_EQ(result.val, answer == 1 ? 1.0 : 0.0);
    }
    // A null function object answers false without an error, unlike a number or a plain struct in
    // the cases below.
    RValue& nullFunction = Call("@@instanceof@@", {ObjectValue(nullptr), instance});
    EXPECT_EQ(nullFunction.Kind(), KIND_BOOL);
    EXPECT_EQ(nullFunction.val, 0.0);

    // Must be set before the loop, because the first case uses a valid function and fails only
    // through this answer.
    HasInstanceAnswer = 2;
    struct Case {
        RValue function;
        const char* message;
    };
    // The trailing numbers in the messages tell two situations apart: (2) is an object that is no
    // function, (1) a function without a hasInstance hook.
    const std::vector<Case> cases = {
        {ObjectValue(function), "Left-hand side of instanceof is not an object"},
        {Num(1), "Trying to look for instances of something which isn't an object"},
        {ObjectValue(NewStruct()), "Trying to find instances of something which isn't a function (2)"},
        {ObjectValue(NativeFunction(nullptr, nullptr)), "Trying to find instances of something which isn't a function (1)"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { Call("@@instanceof@@", {c.function, instance}); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    EXPECT_NE(ErrorOf([&] { Call("@@instanceof@@", {ObjectValue(function), Unset()}); }), "<not thrown>");
    EXPECT_NE(ErrorOf([&] { Call("@@instanceof@@", {Unset(), instance}); }), "<not thrown>");
}

// ---- "@@typeof@@" -------------------------------------------------------------------------------

TEST_F(CompilerFunctionsTest, TypeOfNamesEveryKind)
{
    RValue method = ObjectValue(NativeFunction(nullptr, nullptr));
    RValue& array = Hold(Undef());
    Array_GetWritableElement(&array, 0);
    RValue vector = OfKind(KIND_VEC3);
    struct Case {
        RValue value;
        const char* name;
    };
    // Some kinds share a name: references count as numbers, unset reads as undefined, and both
    // forms of null are objects. Arrays have no name of their own and fall under "[[unknown]]".
    const std::vector<Case> cases = {
        {Num(1.5), "number"},         {I32(2), "number"},           {I64(3), "number"},
        {Ref(0x1000005, 1), "number"}, {Str("s"), "string"},        {Undef(), "undefined"},
        {Unset(), "undefined"},       {method, "function"},         {ObjectValue(NewStruct()), "object"},
        {ObjectValue(nullptr), "object"}, {OfKind(KIND_NULL), "object"}, {Bool(false), "boolean"},
        {array, "[[unknown]]"},       {Ptr(nullptr), "[[unknown]]"}, {vector, "[[unknown]]"},
        {OfKind(KIND_ACCESSOR), "[[unknown]]"}, {OfKind(KIND_ITERATOR), "[[unknown]]"},
    };
    for (const Case& c : cases) {
        RValue& result = Call("@@typeof@@", {c.value});
        // Stops here if the result is not a string, since the next line reads through the string
        // pointer.
        ASSERT_EQ(result.Kind(), KIND_STRING) << c.name;
        EXPECT_STREQ(result.pStr->text, c.name) << RValue_KindName(&c.value);
    }
}

// ---- literals -------------------------------------------------------------------------------------

TEST_F(CompilerFunctionsTest, StructLiteralTakesCountedCopiesAndTheLastOfRepeatedNames)
{
    RValue& text = Str("shared");
    // Arguments alternate between name and value. "a" appears twice, so it is stored as 1 and then
    // replaced by 2.
    RValue& made = Call("@@NewObject@@", {Str("a"), Num(1), Str("b"), text, Str("a"), Num(2)});
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    ZQObjectBase* object = made.pObj;
    EXPECT_EQ(object->m_Prototype, Prototypes_InitRoot());
    EXPECT_EQ(Member(object, "a")->val, 2.0);
    EXPECT_EQ(Member(object, "a")->flags, 7u);
    EXPECT_EQ(Member(object, "b")->pStr, text.pStr);
    // One count for the test's own value and one for the member; the plain argument copies made
    // for the call add none.
    EXPECT_EQ(text.pStr->refCount, 2);

    // An unpaired last name gets undefined; nothing past the arguments is read.
    RValue& odd = Call("@@NewObject@@", {Str("a"), Num(1), Str("c")});
    ASSERT_NE(Member(odd.pObj, "c"), nullptr);
    EXPECT_EQ(Member(odd.pObj, "c")->Kind(), KIND_UNDEFINED);
}

TEST_F(CompilerFunctionsTest, ArrayLiteralsHoldCopiesInOrderAndDifferInTheirReferenceCount)
{
    RValue& text = Str("t");
    // A non-zero owner makes two things visible: the new arrays must still have owner 0, and the
    // current owner must be 77 again at the end.
    g_CurrentArrayOwner = 77;
    const int depth = GCRoots_Depth();

    RValue& interpreted = Call("@@NewQVLArray@@", {Num(1), text, Num(3)});
    ASSERT_EQ(interpreted.Kind(), KIND_ARRAY);
    RValueArray* a = interpreted.pArray;
    ASSERT_EQ(a->length, 3);
    EXPECT_EQ(a->elements[0].val, 1.0);
    EXPECT_EQ(a->elements[1].pStr, text.pStr);
    EXPECT_EQ(a->elements[2].val, 3.0);
    // The interpreted literal comes back with a count of 2 and the compiled one below with 1, so
    // code that takes over either array has to know which route made it.
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(a->ownerId, 0u);

    RValue& compiled = Hold(Undef());
    // The elements are variadic, so the count must match the number of values written after it.
    Array_CreateFromArgs(&compiled, other_, 3, Num(1), text, Num(3));
    ASSERT_EQ(compiled.Kind(), KIND_ARRAY);
    RValueArray* b = compiled.pArray;
    ASSERT_EQ(b->length, 3);
    EXPECT_EQ(b->elements[1].pStr, text.pStr);
    EXPECT_EQ(b->elements[2].val, 3.0);
    EXPECT_EQ(b->refCount, 1);
    EXPECT_EQ(b->ownerId, 0u);
    // One for the test's value and one for each of the two arrays.
    EXPECT_EQ(text.pStr->refCount, 3);

    RValue& empty = Hold(Undef());
    // With a count of zero a null self is accepted, and the result is still an array, not
    // undefined.
    Array_CreateFromArgs(&empty, nullptr, 0);
    ASSERT_EQ(empty.Kind(), KIND_ARRAY);
    EXPECT_EQ(empty.pArray->length, 0);

    EXPECT_EQ(g_CurrentArrayOwner, 77u);
    EXPECT_EQ(GCRoots_Depth(), depth);
}

// A compiled literal stores its elements straight into its new storage; the
// interpreted one goes through the element store: element for element they
// must hold the same values, of every kind, and count strings alike.
TEST_F(CompilerFunctionsTest, CompiledArrayLiteralsHoldWhatInterpretedOnesHold)
{
    RValue& text = Str("shared");
    RValue& inner = Call("@@NewQVLArray@@", {Num(5)});
    // The samples go past the easy cases: a negative 32-bit integer, a 64-bit integer too large
    // for 32 bits, and a nested array and struct held by pointer.
    const RValue values[] = {Num(1.5), text, I32(-7), I64(int64_t{1} << 40), Bool(true), Undef(),
                             Ref(REFTYPE_INSTANCE, 100004), inner, ObjectValue(NewStruct())};
    constexpr int n = static_cast<int>(std::size(values));
    // Read once the plain copies in the table exist, so only what the two literals add is
    // measured.
    const int32_t counted = text.pStr->refCount;
    RValue& interpreted = Call("@@NewQVLArray@@", std::vector<RValue>(std::begin(values), std::end(values)), other_);
    RValue& compiled = Hold(Undef());
    // The elements are spelled out because they are variadic; a value added to the table needs an
    // argument here too, or n no longer matches.
    Array_CreateFromArgs(&compiled, other_, n, values[0], values[1], values[2], values[3], values[4], values[5],
                         values[6], values[7], values[8]);
    ASSERT_EQ(interpreted.Kind(), KIND_ARRAY);
    ASSERT_EQ(compiled.Kind(), KIND_ARRAY);
    ASSERT_EQ(compiled.pArray->length, n);
    ASSERT_EQ(interpreted.pArray->length, n);
    for (int i = 0; i < n; ++i) {
        const RValue& a = compiled.pArray->elements[i];
        const RValue& b = interpreted.pArray->elements[i];
        EXPECT_EQ(a.Kind(), b.Kind()) << "element " << i;
        EXPECT_EQ(a.flags, b.flags) << "element " << i;
        // Compares the raw 64-bit payload, so strings, arrays and structs must be the same objects
        // in both literals and not equal copies.
        EXPECT_EQ(a.v64, b.v64) << "element " << i;
    }
    EXPECT_EQ(text.pStr->refCount, counted + 2) << "each literal holds the string once";
}

TEST_F(CompilerFunctionsTest, PropertyLiteralHoldsGetterInSlotZeroAndSetterInSlotOne)
{
    ZQObjectBase* setter = NativeFunction(nullptr, nullptr);
    ZQObjectBase* getter = NativeFunction(nullptr, nullptr);
    // The argument order is the reverse of the slot order: the setter is passed first but lands in
    // slot 1, the getter second and lands in slot 0.
    RValue& both = Call("@@NewProperty@@", {ObjectValue(setter), ObjectValue(getter)});
    ASSERT_EQ(both.Kind(), KIND_STRUCT);
    ZQObjectBase* pair = both.pObj;
    EXPECT_EQ(pair->m_Kind, ZQOBJECT_KIND_PROPERTY_PAIR);
    ASSERT_NE(pair->FindSlot(0), nullptr);
    EXPECT_EQ(pair->FindSlot(0)->Kind(), KIND_ACCESSOR);
    EXPECT_EQ(pair->FindSlot(0)->pObj, getter);
    ASSERT_NE(pair->FindSlot(1), nullptr);
    EXPECT_EQ(pair->FindSlot(1)->Kind(), KIND_ACCESSOR);
    EXPECT_EQ(pair->FindSlot(1)->pObj, setter);

    // A getter-only property: no setter slot (assignments are ignored).
    RValue& getterOnly = Call("@@NewProperty@@", {Undef(), ObjectValue(getter)});
    EXPECT_EQ(getterOnly.pObj->FindSlot(0)->pObj, getter);
    const RValue* noSetter = getterOnly.pObj->FindSlot(1);
    // A missing slot and an unset one both count as having no setter.
    EXPECT_TRUE(noSetter == nullptr || noSetter->Kind() == KIND_UNSET);
}

// ---- self, other, global, null -----------------------------------------------------------------

TEST_F(CompilerFunctionsTest, ScopeAndNullBuiltinsGiveTheirObjects)
{
    struct Case {
        const char* name;
        uint32_t kind;
        ZQObjectBase* object;
    };
    const std::vector<Case> cases = {
        {"@@This@@", KIND_STRUCT, self_},          {"@@Other@@", KIND_STRUCT, other_},
        {"@@Global@@", KIND_STRUCT, GlobalObject}, {"@@GlobalScope@@", KIND_STRUCT, GlobalObject},
        {"@@NullObject@@", KIND_STRUCT, nullptr},  {"@@Null@@", KIND_NULL, nullptr},
    };
    for (const Case& c : cases) {
        RValue& result = Call(c.name, {});
        EXPECT_EQ(result.Kind(), c.kind) << c.name;
        // "@@Null@@" gives a value of null kind with no object to compare, whereas
        // "@@NullObject@@" gives an object value whose pointer must be null.
        if (c.kind == KIND_STRUCT) {
            EXPECT_EQ(result.pObj, c.object) << c.name;
        }
    }
}

TEST_F(CompilerFunctionsTest, InstanceTargetsNameTheirFirstInstance)
{
    // The test owns the instances and the map is only given their raw pointers, so they have to
    // leave the map before the end of the scope.
    auto live = std::make_unique<CInstance>(100123, 0);
    InstanceMap_Add(live.get());
    auto deactivated = std::make_unique<CInstance>(100124, 0);
    deactivated->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    InstanceMap_Add(deactivated.get());

    struct Case {
        int32_t target;
        ZQObjectBase* expected;
    };
    // Negative targets -1, -2 and -5 name self, other and global; the other negative ones give
    // nothing. A deactivated instance counts as not found, just like an id that is not in the map.
    const std::vector<Case> cases = {
        {-1, self_}, {-2, other_}, {-5, GlobalObject}, {-3, nullptr}, {-4, nullptr}, {-7, nullptr},
        {100123, live.get()}, {100124, nullptr}, {100999, nullptr}, {3, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Instance_AsObject(Instance_FindFirstForTarget(AsInstance(self_), AsInstance(other_), c.target)),
                  c.expected)
            << c.target;
        RValue& result = Call("@@GetInstance@@", {Num(c.target)});
        // No match is still an object value, with a null pointer inside, and not undefined.
        EXPECT_EQ(result.Kind(), KIND_STRUCT) << c.target;
        EXPECT_EQ(result.pObj, c.expected) << c.target;
    }
    // Reached even after a mismatch, since the loop uses only EXPECT checks.
    InstanceMap_Remove(100123);
    InstanceMap_Remove(100124);
}

// ---- delete, print and fail ---------------------------------------------------------------------

TEST_F(CompilerFunctionsTest, DeleteGivesUndefinedWithoutReleasingTheCallersValue)
{
    RValue& text = Str("still in use");
    RValue& result = Call("@@delete@@", {text});
    EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
    ASSERT_EQ(text.Kind(), KIND_STRING);
    // A count of 1 shows that the built-in neither released the caller's string nor kept a
    // reference to it.
    EXPECT_EQ(text.pStr->refCount, 1);
    EXPECT_STREQ(text.pStr->text, "still in use");
}

TEST_F(CompilerFunctionsTest, PrintWritesTheTextAsItIsAndFailReportsIt)
{
    std::string longText; // longer than one console write: nothing may be cut
    // 2000 repeats of 5 characters make 10000, with percent signs and line breaks throughout to
    // catch formatting or newline conversion.
    for (int i = 0; i < 2000; ++i) longText += "ab%\r\n";
    // Outputs are gathered first and checked once stdout is no longer captured, so that failure
    // messages reach the test log.
    std::vector<std::string> printed;
    ::testing::internal::CaptureStdout();
    for (const RValue& value : {Str("100% %s %d %n"), Num(2.5), Str(longText.c_str())}) {
        Logged.clear();
        Call("$PRINT", {value});
        printed.push_back(Logged);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.at(0), "100% %s %d %n");
    // A number is printed in its string form with two decimals, not as 2.5.
    EXPECT_EQ(printed.at(1), "2.50");
    EXPECT_EQ(printed.at(2), longText);

    // The text has a percent sequence in it, so it must be reported as data and not used as a
    // format string.
    for (const char* name : {"$FAIL", "$ERROR", "ERROR", "testFailed"}) {
        const std::string message = ErrorOf([&] { Call(name, {Str("50% done %s")}); });
        EXPECT_NE(message.find("50% done %s"), std::string::npos) << name << ": " << message;
    }
}

// ---- statics of bytecode functions -----------------------------------------------------------------

TEST_F(CompilerFunctionsTest, StaticBuiltinsNeedARunningBytecodeFunction)
{
    // The fixture leaves the regular VM hook in place and no bytecode is executing, so both
    // built-ins must stop with this error even though no scripts are loaded.
    for (const char* name : {"@@CopyStatic@@", "@@SetStatic@@"}) {
        const std::string message = ErrorOf([&] { Call(name, {Num(FunctionId_FirstScript)}); });
        EXPECT_NE(message.find("no bytecode function is running"), std::string::npos) << message;
    }
}

TEST_F(CompilerFunctionsTest, CopyStaticLinksTheSameParentByIdOrIndexAndSetStaticGivesSelfThePrototype)
{
    LoadScripts();
    // The running code belongs to the Vec script, so "@@CopyStatic@@" acts on Vec's statics and
    // its argument names the parent.
    auto code = std::make_unique<CCode>(kVecSlot, 0);
    RunningCode = code.get();
    Compiler_RunningCodeHook = TheRunningCode;
    ZQObjectBase* parent = Method_CreateObject();
    // Giving Point a known static struct lets the links below be checked by pointer.
    Script_Get(kPointSlot)->staticStruct = parent;

    Call("@@CopyStatic@@", {Num(FunctionId_FirstScript + kPointSlot)});
    ZQObjectBase* own = code->staticStruct;
    ASSERT_NE(own, nullptr);
    // The static struct keeps the full listed name, unlike the global member that `new` makes,
    // which drops the prefix.
    EXPECT_STREQ(own->m_ClassName, "qvl_Script_Vec");
    EXPECT_EQ(own->m_Prototype, parent);

    // Cleared so that the next call has to set the link again; otherwise the earlier result would
    // pass the check.
    own->m_Prototype = nullptr;
    Call("@@CopyStatic@@", {Num(kPointSlot)});
    EXPECT_EQ(code->staticStruct, own);
    EXPECT_EQ(own->m_Prototype, parent);

    // An index without a script changes nothing.
    Call("@@CopyStatic@@", {Num(40)});
    EXPECT_EQ(own->m_Prototype, parent);

    ZQObjectBase* target = NewStruct();
    // Takes no arguments: the object to change is self, handed over as Call's third parameter.
    Call("@@SetStatic@@", {}, target);
    EXPECT_EQ(target->m_Prototype, own);

    // A link that would loop the chain is refused.
    ZQObjectBase* parentPrototype = parent->m_Prototype;
    // The prototype of own is already parent, so giving parent the prototype own would make the
    // chain parent, own, parent without end. Suppression lets the test go on to check that nothing
    // changed.
    ErrorSuppressed = true;
    Call("@@SetStatic@@", {}, parent);
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    EXPECT_EQ(parent->m_Prototype, parentPrototype);
    // The CCode is destroyed at the end of this scope, before TearDown runs, so the global pointer
    // is cleared here.
    RunningCode = nullptr;
}

} // namespace
