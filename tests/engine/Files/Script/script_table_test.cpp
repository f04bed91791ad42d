/*
 * Exercises the script table from reading its SCPT and GLOB payloads, through binding scripts to
 * compiled functions or bytecode, to calling them by id. The tests build a small game image in
 * memory, install it and load it; the test's own functions and built-ins note what they were
 * called with in the shared Last, which the tests then read. The table, the compiled game, the
 * built-ins and the call state are process-wide, so the fixture rebuilds them before a test and
 * clears them after it. Loading comes first, then Script_Prepare, and only then can a script be
 * called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Load.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Script/script_test_image.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

// ---- the test game's compiled functions -------------------------------------------

struct Seen {
    // What the latest call was given and what the engine's call state looked like during it. The
    // count adds up over calls, while the other fields are overwritten; assigning Seen() starts
    // afresh, and an argc of -1 then means that nothing has recorded a call.
    int calls = 0;
    CInstance* self = nullptr;
    int argc = -1;
    RValue* vmArgs = nullptr;
    int32_t vmArgCount = -1;
    RFunction* builtin = nullptr;
    const char* frameName = nullptr;
    int32_t frameLine = 0;
} Last;

// When set, the global script asks for the end of the game while the initialisation list is still
// running.
bool StopGameInSetup = false;

// Adds up its arguments and records the call. A compiled script gets an array of pointers to
// values, where the built-in below gets the values themselves in one array.
RValue* qvl_Script_Add(CInstance* self, CInstance*, RValue* result, int argc, RValue** args)
{
    ++Last.calls;
    Last.self = self;
    Last.argc = argc;
    Last.vmArgs = VM_CurrentArgs;
    Last.vmArgCount = VM_CurrentArgCount;
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i]->val;
    // The caller's result may still hold an earlier value, so that is released before the sum is
    // written over it.
    result->Free();
    result->InitReal(sum);
    return result;
}

RValue* qvl_GlobalScript_Setup(CInstance* self, CInstance*, RValue* result, int, RValue**)
{
    ++Last.calls;
    Last.self = self;
    if (StopGameInSetup) NewRoomCode = NewRoomCode_EndGame;
    return result;
}

// Stands for both the object event and the room event in the table. An event takes only the two
// instances and returns nothing, so it needs AsScript to fit among the script functions.
void qvl_Object_obj_Create_0(CInstance*, CInstance*) {}

RValue* qvl_Script_Point(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    return result;
}

RValue* qvl_Script_SaveFile(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    return result;
}

RValue* qvl_Script_Unlisted(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    return result;
}

// Changes only the pointer's type so that an event can be stored in the table. Such an entry must
// be turned back into an event function before it is called; no test here runs entry 2 or 4.
CompiledScriptFunction AsScript(void (*event)(CInstance*, CInstance*))
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(event));
}

// Indices into Table, which are code indices and not script slots: SaveFile has code index 5 but
// is listed in script slots 2 and 3. Index 4, the room event, has no name here.
constexpr int32_t kAdd = 0, kSetup = 1, kCreate = 2, kPoint = 3, kSaveFile = 5, kUnlisted = 6;

FunctionRefInfo RefInfos[7];
CompiledFunction Table[7];
// The starting ids cover the cases of the lookup pass: a variable not yet bound (-1), one with a
// preset slot (100070), a function that is registered and one that is not.
VariableSlotRef VarA{"lookup_var", -1};
VariableSlotRef VarPreset{"lookup_preset", 100070};
VariableSlotRef FnSum{"test_sum", 0};
VariableSlotRef FnMissing{"no_such_builtin", 0};
// The lookup pass is given no length for these lists; the null at the end closes them.
VariableSlotRef* VariableRefs[] = {&VarA, &VarPreset, nullptr};
VariableSlotRef* FunctionRefs[] = {&FnSum, &FnMissing, nullptr};
CompiledGameInfo Game;

// The lookup pass writes ids into these records, so they are put back before each test; otherwise
// the results of one test would be the starting values of the next.
void ResetCompiledGame()
{
    const char* names[7] = {"qvl_Script_Add",      "qvl_GlobalScript_Setup", "qvl_Object_obj_Create_0",
                            "qvl_Script_Point",    "qvl_Room_r0_Create",     "qvl_Script_SaveFile",
                            "qvl_Script_Unlisted"};
    CompiledScriptFunction functions[7] = {qvl_Script_Add,      qvl_GlobalScript_Setup,
                                           AsScript(qvl_Object_obj_Create_0),
                                           qvl_Script_Point,    AsScript(qvl_Object_obj_Create_0),
                                           qvl_Script_SaveFile, qvl_Script_Unlisted};
    for (int i = 0; i < 7; ++i) {
        // Each unit starts with the id 100000 plus its code index. A unit listed as a script later
        // takes 100000 plus its script slot, so SaveFile goes from 100005 to 100003.
        RefInfos[i] = {names[i], 100000 + i};
        Table[i] = {names[i], functions[i], &RefInfos[i]};
    }
    VarA.id = -1;
    VarPreset.id = 100070;
    FnSum.id = 0;
    FnMissing.id = 0;
    // 7 is the length of Table and thus the bound for code indices: 0 to 6 are valid.
    Game = {nullptr, 0, 0, 0, 7, VariableRefs, FunctionRefs, Table, &StackTraceHead};
}

// ---- test built-ins ------------------------------------------------------------------

void F_TestSum(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    // The call state is copied during the call because it is gone afterwards: on return the engine
    // removes the stack frame and resets the current built-in and arguments.
    ++Last.calls;
    Last.self = self;
    Last.argc = argc;
    Last.vmArgs = VM_CurrentArgs;
    Last.vmArgCount = VM_CurrentArgCount;
    Last.builtin = CurrentBuiltin;
    Last.frameName = StackTraceHead != nullptr ? StackTraceHead->name : nullptr;
    Last.frameLine = StackTraceHead != nullptr ? StackTraceHead->line : 0;
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i].val;
    result.InitReal(sum);
}

void F_TestFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // Leaves by exception, so the call never returns normally and the caller's clean-up is what
    // gets tested.
    ReportRuntimeError("test_fail says %s", "no");
}

int32_t BuiltinIndex(const char* name)
{
    // If the name is not registered, the test is marked as failed and -1 is returned.
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    return id;
}

// The standard table: a listed script, an empty slot, the same function
// listed with and without its prefix (the higher slot wins), a constructor.
std::vector<ScriptChunkScript> StandardScripts()
{
    // Slots 0 to 4 get the ids 100000 to 100004, and 100001 belongs to the empty slot. The true
    // for Point marks a constructor, which sets bit 31 in its code index.
    return {ScriptChunk_Script("qvl_Script_Add", kAdd), ScriptChunk_Empty(),
            ScriptChunk_Script("SaveFile", kSaveFile), ScriptChunk_Script("qvl_Script_SaveFile", kSaveFile),
            ScriptChunk_Script("Point", kPoint, true)};
}

// Gives each test a built-in table with just the two test functions, fresh reference records and a
// captured log. The compiled game is not installed here but by LoadCompiled, so that the bytecode
// tests can share the fixture and run without one.
class ScriptTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        NewRoomCode = -1;
        StopGameInSetup = false;
        Function_FreeAll();
        // The -1 lets test_sum take any number of arguments; the tests call it with 3, 2 and 0.
        Function_Add("test_sum", F_TestSum, -1, false);
        Function_Add("test_fail", F_TestFail, 0, false);
        ResetCompiledGame();
        Last = Seen();
        BeginLogCapture();
    }

    void TearDown() override
    {
        // The scripts go first, while the code objects and the image they refer to are still
        // there: their names point into the image's bytes.
        Script_Free();
        Code_FreeTable();
        Code_ClearEntries();
        CompiledGame_Set(nullptr);
        GameData_SetHasCodeChunk(false);
        GameData_SetImage(nullptr, 0);
        EndLogCapture();
        Function_FreeAll();
        // A test that stops half way may leave these set, and an error still suppressed would no
        // longer arrive as an exception in the next test.
        StackTraceHead = nullptr;
        NewRoomCode = -1;
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }

    // Loads a compiled game with these scripts and global initialisation list.
    void LoadCompiled(const std::vector<ScriptChunkScript>& scripts, const std::vector<int32_t>& globals = {})
    {
        // The compiled game is installed before loading because the GLOB reader takes its bound
        // for code indices from it. The image is a member, not a local, because the loaded names
        // keep pointing into its bytes.
        CompiledGame_Set(&Game);
        image_ = ScriptTestImage::Make(scripts, globals);
        image_.Install();
        Script_Init();
        ASSERT_TRUE(Script_Load(image_.Scpt(), image_.scptSize));
        ASSERT_TRUE(Script_LoadGlobalInit(image_.Glob(), image_.globSize));
    }

    ScriptTestImage image_;
    // Made-up addresses that are only compared. Nothing called with them may read through them.
    CInstance* const self_ = reinterpret_cast<CInstance*>(0x1000);
    CInstance* const other_ = reinterpret_cast<CInstance*>(0x2000);
};

// ---- loading and lookups ----------------------------------------------------------------

TEST_F(ScriptTableTest, LoadListsEverySlotAndAnswersTheLookups)
{
    LoadCompiled(StandardScripts());
    // The empty slot counts too, so an index is valid from 0 to 4 even where Script_Get answers
    // null.
    ASSERT_EQ(Script_Count(), 5);
    EXPECT_EQ(Script_Get(1), nullptr);
    EXPECT_EQ(Script_Get(5), nullptr);
    EXPECT_EQ(Script_Get(-1), nullptr);
    ASSERT_NE(Script_Get(4), nullptr);
    EXPECT_STREQ(Script_Get(4)->name, "Point");
    EXPECT_TRUE(GameData_Contains(Script_Get(4)->name)); // names point into the game data
    // The table keeps the index as it was read, 0x80000003 for Point. Whoever uses it as an index
    // has to clear bit 31 first.
    EXPECT_EQ(static_cast<uint32_t>(Script_Get(4)->codeIndex), 0x80000000u | kPoint);

    struct ExistsCase {
        int32_t id;
        bool exists;
    };
    // A script may be named by its slot or by 100000 plus its slot: 4 and 100004 are both Point.
    // The empty slot 1 and everything outside the two ranges do not exist, 99999 included.
    for (const ExistsCase& c : std::vector<ExistsCase>{
             {0, true}, {100000, true}, {1, false}, {100001, false}, {4, true}, {100004, true},
             {5, false}, {100005, false}, {-5, false}, {99999, false}, {500000, false}}) {
        EXPECT_EQ(Script_Exists(c.id), c.exists) << c.id;
    }

    // This lookup compares with the stored name exactly and returns the slot, not the id. Slot 0
    // is stored with its prefix, so plain "Add" is not found.
    EXPECT_EQ(Script_FindIndexByName("qvl_Script_Add"), 0);
    EXPECT_EQ(Script_FindIndexByName("Add"), -1);
    EXPECT_EQ(Script_FindIndexByName("Missing Func"), -1);
    EXPECT_EQ(Script_FindIndexByName(nullptr), -1);

    struct NameCase {
        const char* name;
        int32_t id;
    };
    // This lookup takes the name with or without the prefix and returns the id. Both spellings of
    // SaveFile give 100003, since slot 3 wins over slot 2; the prefix alone names nothing.
    for (const NameCase& c : std::vector<NameCase>{{"Add", 100000},
                                                   {"qvl_Script_Add", 100000},
                                                   {"SaveFile", 100003},
                                                   {"qvl_Script_SaveFile", 100003},
                                                   {"Point", 100004},
                                                   {"Missing Func", -1},
                                                   {"qvl_Script_", -1},
                                                   {"", -1},
                                                   {nullptr, -1}}) {
        EXPECT_EQ(Script_FindByName(c.name), c.id) << (c.name != nullptr ? c.name : "(null)");
    }

    struct GetNameCase {
        int32_t id;
        const char* name;
    };
    // The prefix is left out of the answer, and a missing script gives the text "<undefined>" and
    // not null, so a caller can print it as it is.
    for (const GetNameCase& c : std::vector<GetNameCase>{{100000, "Add"},
                                                         {0, "Add"},
                                                         {2, "SaveFile"},
                                                         {100003, "SaveFile"},
                                                         {100001, "<undefined>"},
                                                         {100005, "<undefined>"},
                                                         {-1, "<undefined>"}}) {
        EXPECT_STREQ(Script_GetName(c.id), c.name) << c.id;
    }

    // The ids are added behind what the list already holds, and the empty slot's 100001 is among
    // them; a caller that wants real scripts has to check each id.
    std::vector<int32_t> ids = {7};
    Script_AppendAllIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 100000, 100001, 100002, 100003, 100004}));

    // A script hides a built-in of the same name.
    Function_Add("qvl_Script_Add", F_TestSum, -1, false);
    EXPECT_EQ(BuiltinIndex("qvl_Script_Add"), 100000);
}

TEST_F(ScriptTableTest, EmptyChunkGivesAnEmptyTableAndPrepareStillRunsGlobals)
{
    LoadCompiled({}, {kSetup});
    EXPECT_EQ(Script_Count(), 0);
    EXPECT_EQ(Script_FindByName("Add"), -1);
    // Having no scripts is no error: the method prototype is still made and the one global entry
    // still runs.
    ASSERT_TRUE(Script_Prepare());
    EXPECT_NE(Script_GetMethodPrototype(), nullptr);
    EXPECT_EQ(Last.calls, 1);

    Script_Free();
    // The message gives the counts from before the release: no scripts and one global entry.
    EXPECT_NE(Logged.find("Script_Free called with 0 and global 1\n"), std::string::npos);
    EXPECT_EQ(Script_GlobalInitCount(), 0);
    EXPECT_EQ(Script_GetMethodPrototype(), nullptr);
}

// ---- corrupt payloads ----------------------------------------------------------------------

TEST_F(ScriptTableTest, CorruptScriptPayloadsAreRefusedWithChunkAndOffset)
{
    // Each case edits a good image and gives the start of the error text. The payload is 44 bytes
    // at offset 16: the count, four record offsets from 20 to 35, and from 36 on three records of
    // 8 bytes, as the empty slot has none.
    struct Case {
        const char* what;
        void (*corrupt)(ScriptTestImage& image);
        uint32_t sizeCut; // bytes taken off the payload size
        const char* expected;
    };
    const Case cases[] = {
        {"count past the payload", [](ScriptTestImage& im) { im.PutU32(im.scptAt, 0x40000000u); }, 0,
         "SCPT chunk: count 1073741824 at offset 16 needs 4294967296 bytes of record offsets, only 40 remain"},
        {"payload too short", [](ScriptTestImage&) {}, 41, "SCPT chunk: payload at offset 16 has 3 bytes"},
        {"record outside the image", [](ScriptTestImage& im) { im.PutU32(im.scptAt + 4, 0xFFFFFFF0u); }, 0,
         "SCPT chunk: entry 0 at offset 20: record offset 4294967280 lies outside the game data"},
        {"record straddling the end",
         [](ScriptTestImage& im) { im.PutU32(im.scptAt + 4, static_cast<uint32_t>(im.bytes.size() - 4)); }, 0,
         "SCPT chunk: entry 0 at offset 20: record offset"},
        {"name outside the image", [](ScriptTestImage& im) { im.PutU32(im.scptAt + 20, 0x7FFFFFFFu); }, 0,
         "SCPT chunk: record at offset 36: name offset 2147483647 is not a text inside the game data"},
        {"name without terminator",
         [](ScriptTestImage& im) {
             // The name now begins at the last byte of the image, and that byte is no longer zero,
             // so the search for its end has to stop at the image's edge.
             im.bytes.back() = 'x';
             im.PutU32(im.scptAt + 20, static_cast<uint32_t>(im.bytes.size() - 1));
         },
         0, "SCPT chunk: record at offset 36: name offset"},
    };
    for (const Case& c : cases) {
        ScriptTestImage image = ScriptTestImage::Make(
            {ScriptChunk_Script("qvl_Script_Add", kAdd), ScriptChunk_Empty(), ScriptChunk_Script("x", 1),
             ScriptChunk_Script("y", 2)},
            {});
        // Damaged before it is installed, and on an image of its own, so no case sees the damage
        // of another.
        c.corrupt(image);
        image.Install();
        std::vector<ScriptChunkEntry> entries;
        std::string error;
        // Taking 41 off the 44 bytes leaves 3, less than the count itself needs. In the first case
        // the count 0x40000000 times 4 is 4294967296, which does not fit into 32 bits, so the size
        // has to be worked out in a wider type.
        EXPECT_FALSE(ScriptChunk_Read(image.Scpt(), image.scptSize - c.sizeCut, false, &entries, &error)) << c.what;
        // rfind with position 0 can only match at the start, so this checks how the message begins
        // and leaves its tail open.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        EXPECT_TRUE(entries.empty()) << c.what;
    }

    // A payload that is not part of the image has no records to address.
    std::vector<uint8_t> loose = {0, 0, 0, 0};
    // The offsets in the records count from the start of the installed image, so a payload from
    // another buffer is refused even though its count of 0 would be valid.
    std::vector<ScriptChunkEntry> entries;
    std::string error;
    EXPECT_FALSE(ScriptChunk_Read(loose.data(), 4, false, &entries, &error));
    EXPECT_EQ(error, "SCPT chunk: the payload (4 bytes) does not lie inside the game data");
}

TEST_F(ScriptTableTest, ScriptLoadReportsACorruptPayloadAndKeepsTheTableEmpty)
{
    CompiledGame_Set(&Game);
    image_ = ScriptTestImage::Make(StandardScripts(), {});
    // Entry 4's offset lies behind the count and four other offsets: 16 + 4 * 5 = 36, the offset
    // that the message names.
    image_.PutU32(image_.scptAt + 4 * 5, 0xFFFFFF00u); // entry 4's record
    image_.Install();
    EXPECT_EQ(ErrorOf([&] { Script_Load(image_.Scpt(), image_.scptSize); }),
              "SCPT chunk: entry 4 at offset 36: record offset 4294967040 lies outside the game data (" +
                  std::to_string(image_.bytes.size()) + " bytes)");
    // Entries 0 to 3 were sound, yet none is taken: a table is loaded whole or not at all.
    EXPECT_EQ(Script_Count(), 0);
    EXPECT_EQ(Script_FindIndexByName("qvl_Script_Add"), -1);

    // Under this guard the same error no longer throws. The load returns false and the guard
    // remembers that there was an error, so callers must look at the result.
    ErrorSuppressionGuard quiet;
    EXPECT_FALSE(Script_Load(image_.Scpt(), image_.scptSize));
    EXPECT_TRUE(quiet.ErrorSeen());
}

TEST_F(ScriptTableTest, CorruptGlobalInitPayloadsAreRefused)
{
    // A codeCount of -1 means that the number of code units is not known; then only negative
    // indices are refused. With 7, the indices 0 to 6 pass and 7 is the first one refused.
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t codeCount;
        const char* expected;
    };
    // The bytes are little-endian words. Count 3 needs 12 bytes where 4 remain, and count
    // 4294967295 needs 17179869180, again more than 32 bits hold.
    const Case cases[] = {
        {{1, 0}, -1, "GLOB chunk: payload of 2 bytes is too short for its count"},
        {{3, 0, 0, 0, 1, 0, 0, 0}, -1, "GLOB chunk: count 3 at payload offset 0 needs 12 bytes, only 4 remain"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, "GLOB chunk: count 4294967295 at payload offset 0 needs 17179869180 bytes"},
        {{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, -1,
         "GLOB chunk: entry 1 at payload offset 8: code index -1 is negative"},
        {{1, 0, 0, 0, 7, 0, 0, 0}, 7, "GLOB chunk: entry 0 at payload offset 4: code index 7 is past the 7 code units"},
    };
    for (const Case& c : cases) {
        // The list starts with a value in it, so the check below shows that a refused read empties
        // it.
        std::vector<int32_t> out = {99};
        std::string error;
        EXPECT_FALSE(GlobalInitChunk_Read(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), c.codeCount, &out,
                                          &error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_TRUE(out.empty());
    }

    // In a compiled build the loader knows the bound and reports past it.
    CompiledGame_Set(&Game);
    const std::vector<uint8_t> past = {1, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(ErrorOf([&] { Script_LoadGlobalInit(past.data(), 8); }),
              "GLOB chunk: entry 0 at payload offset 4: code index 9 is past the 7 code units");
    EXPECT_EQ(Script_GlobalInitCount(), 0);
}

// ---- preparation ---------------------------------------------------------------------------

TEST_F(ScriptTableTest, PrepareBindsScriptsByCodeIndexAndMakesTheMethodPrototype)
{
    LoadCompiled(StandardScripts());
    // Loading only lists the scripts; the link to the compiled function is made by Script_Prepare.
    EXPECT_EQ(Script_Get(0)->compiledEntry, nullptr);
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(Script_Get(0)->compiledEntry, &Table[kAdd]);
    // The record is chosen by code index, not by slot: slot 2 gets Table[5].
    EXPECT_EQ(Script_Get(2)->compiledEntry, &Table[kSaveFile]);
    // A constructor binds the record of its index with bit 31 cleared.
    EXPECT_EQ(Script_Get(4)->compiledEntry, &Table[kPoint]);
    EXPECT_EQ(Script_Get(0)->code, nullptr);

    ZQObjectBase* prototype = Script_GetMethodPrototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_STREQ(prototype->m_ClassName, "[[Method]]");
    EXPECT_EQ(prototype->m_Kind, ZQOBJECT_KIND_PROTOTYPE);
    EXPECT_EQ(prototype->m_Prototype, nullptr);
    EXPECT_TRUE(prototype->IsExtensible());
    RValue* member = prototype->FindSlot(Code_Variable_FindOrAdd("toString"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->flags, 6u);
    ASSERT_EQ(member->Kind(), KIND_STRUCT);
    ASSERT_EQ(member->pObj->m_Kind, ZQOBJECT_KIND_METHOD);
    // The cast is valid only because the kind was asserted just before.
    TRoutine toString = static_cast<CScriptRef*>(member->pObj)->m_Native;
    ASSERT_NE(toString, nullptr);

    // The method's own name, the script of its compiled function, or none.
    auto textOf = [&](CScriptRef* method) {
        // Calls the native function with the method itself as self, as a script's
        // method.toString() would. The text is copied out before the result is freed, since
        // freeing gives up the string it points to.
        RValue result = Undefined();
        toString(result, Object_AsInstance(method), nullptr, 0, nullptr);
        std::string text = result.Kind() == KIND_STRING ? result.pStr->text : "<not a string>";
        result.Free();
        return text;
    };
    // The order of the answers: a name of its own comes first, then the name of the script that
    // owns the compiled function, without its prefix, and with neither just "function".
    RValue named = Undefined(), compiled = Undefined(), anonymous = Undefined();
    NewScriptRefValue(&named);
    NewScriptRefValue(&compiled);
    NewScriptRefValue(&anonymous);
    static_cast<CScriptRef*>(named.pObj)->m_Name = "Spin";
    static_cast<CScriptRef*>(compiled.pObj)->m_Compiled = qvl_Script_Add;
    EXPECT_EQ(textOf(static_cast<CScriptRef*>(named.pObj)), "function Spin");
    EXPECT_EQ(textOf(static_cast<CScriptRef*>(compiled.pObj)), "function Add");
    EXPECT_EQ(textOf(static_cast<CScriptRef*>(anonymous.pObj)), "function");

    // Preparing again keeps the prototype.
    ASSERT_TRUE(Script_Prepare());
    // Methods made earlier may still refer to the prototype, so preparing twice must not replace
    // it.
    EXPECT_EQ(Script_GetMethodPrototype(), prototype);
}

TEST_F(ScriptTableTest, AScriptWithoutCodeStopsPreparationAndItsNameIsNeverAFormat)
{
    // Code index 40 is beyond the compiled table; the name holds conversions.
    LoadCompiled({ScriptChunk_Script("qvl_Script_Add", kAdd), ScriptChunk_Script("qvl_Script_100%s%n", 40)},
                 {kSetup});
    // The %s and %n of the name come out unchanged, which shows that the name is passed as an
    // argument and never as the format text.
    EXPECT_EQ(ErrorOf([] { Script_Prepare(); }), "COMPILATION ERROR in Script: qvl_Script_100%s%n\n");
    EXPECT_EQ(Last.calls, 0); // the global initialisation code never ran

    ErrorSuppressionGuard quiet;
    EXPECT_FALSE(Script_Prepare());
}

TEST_F(ScriptTableTest, GlobalInitCodeRunsInOrderWithTheGlobalObjectUntilTheGameEnds)
{
    LoadCompiled(StandardScripts(), {kSetup, kAdd, kSetup});
    ASSERT_EQ(Script_GlobalInitCount(), 3);
    // The list is kept as code indices in file order; a position past its end gives -1 and not an
    // error.
    EXPECT_EQ(Script_GlobalInitCodeIndex(1), kAdd);
    EXPECT_EQ(Script_GlobalInitCodeIndex(3), -1);
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(Last.calls, 3);
    // Global code runs with the global object as self, so the plain variables it sets become
    // global ones.
    EXPECT_EQ(Last.self, Object_AsInstance(GlobalObject));

    // An end-of-game request stops the list.
    Last = Seen();
    StopGameInSetup = true;
    // The first Setup asks for the end, so the Add and the second Setup behind it do not run.
    // Preparing still reports success, because ending the game is a request and not a failure.
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(Last.calls, 1);
}

// ---- caches -------------------------------------------------------------------------------------

TEST_F(ScriptTableTest, ReverseLookupsAnswerFromTheirCaches)
{
    LoadCompiled(StandardScripts());
    // Asked before the scripts are bound: null, and the null is remembered.
    EXPECT_EQ(Script_FindByFunction(qvl_Script_Add), nullptr);
    // Binding by hand does not clear the cache, so the next lookup still gives the remembered
    // null. Code that changes bindings has to go through Script_Prepare for the lookups to notice.
    Script_Get(0)->compiledEntry = &Table[kAdd];
    EXPECT_EQ(Script_FindByFunction(qvl_Script_Add), nullptr);

    // Preparing binds every script and starts the answers afresh.
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(Script_FindByFunction(qvl_Script_Add), Script_Get(0));
    EXPECT_EQ(Script_FindByFunction(qvl_Script_SaveFile), Script_Get(2)); // the first slot that has it
    // The function is in the compiled table but in no script slot, and only scripts are searched.
    EXPECT_EQ(Script_FindByFunction(qvl_Script_Unlisted), nullptr);
    // Compiled scripts have no code objects.
    EXPECT_EQ(Script_FindByCodeIndex(kAdd), nullptr);
}

TEST_F(ScriptTableTest, StaticStructsFollowTheScriptTableAcrossReloads)
{
    LoadCompiled(StandardScripts());
    // The struct is made on the first request, even before Script_Prepare, and kept in the script,
    // so that later requests return the same one.
    ZQObjectBase* first = GetStaticStruct(100004);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Script_Get(4)->staticStruct, first);
    EXPECT_EQ(GetStaticStruct(100004), first);

    // Once the scripts are freed no struct of theirs is handed out.
    Script_Free();
    // The id is the same, but its script is gone; an answer remembered by id alone would still
    // give out the old struct.
    EXPECT_EQ(GetStaticStruct(100004), nullptr);

    // A new table: the answer is the static struct of the script it holds.
    LoadCompiled(StandardScripts());
    ZQObjectBase* second = GetStaticStruct(100004);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Script_Get(4)->staticStruct, second);

    // A table loaded over this one without a script: an answer kept from
    // before is no longer the engine's, and the count kept with it says so.
    // (Loading over a table drops the slots, not the scripts: freed here.)
    std::vector<CScript*> dropped;
    // The pointers are collected before the reload, since the table is the only other way to reach
    // them. The empty slot adds a null, on which delete does nothing.
    for (int32_t i = 0; i < Script_Count(); ++i) dropped.push_back(Script_Get(i));
    const uint64_t kept = GetStaticStruct_Epoch();
    LoadCompiled({});
    EXPECT_EQ(GetStaticStruct(100004), nullptr);
    // Code that keeps a struct also keeps this number and compares it before using the struct; a
    // different number means asking again.
    EXPECT_NE(GetStaticStruct_Epoch(), kept);
    for (CScript* script : dropped) delete script;
}

// ---- calls by function id ----------------------------------------------------------------------

TEST_F(ScriptTableTest, CallFunctionIndexCallsBuiltinsAndScriptsWithTheirArguments)
{
    LoadCompiled(StandardScripts());
    ASSERT_TRUE(Script_Prepare());
    // Plays the arguments of a call already in progress. Each call below must replace them while
    // it runs and put them back when it returns.
    RValue outerArgs[1] = {Real(9)};
    VMArgumentsGuard outer(outerArgs, 1);

    RValue args[3] = {Real(1), Real(2), Real(4)};
    RValue result = Undefined();
    const int32_t sum = BuiltinIndex("test_sum");
    ASSERT_TRUE(CallFunctionIndex(sum, self_, other_, 3, &result, args));
    EXPECT_EQ(result.val, 7.0);
    EXPECT_EQ(Last.self, self_);
    // The same array, not a copy, so a change to an argument inside the call is visible to the
    // caller.
    EXPECT_EQ(Last.vmArgs, args);
    EXPECT_EQ(Last.vmArgCount, 3);
    EXPECT_EQ(Last.builtin, Function_Get(sum));
    EXPECT_STREQ(Last.frameName, "test_sum");
    // A built-in has no script lines, and its stack frame carries -1 as the line.
    EXPECT_EQ(Last.frameLine, -1);
    EXPECT_EQ(CurrentBuiltin, nullptr);
    EXPECT_EQ(StackTraceHead, nullptr);
    EXPECT_EQ(VM_CurrentArgs, outerArgs);
    EXPECT_EQ(VM_CurrentArgCount, 1);

    Last = Seen();
    // Only 2 of the 3 values are passed, so the sum is 1 + 2 = 3. The script gets pointers to the
    // values, while the current arguments still refer to the caller's array.
    ASSERT_TRUE(CallFunctionIndex(100000, self_, other_, 2, &result, args));
    EXPECT_EQ(result.val, 3.0);
    EXPECT_EQ(Last.argc, 2);
    EXPECT_EQ(Last.vmArgs, args);
    EXPECT_EQ(VM_CurrentArgs, outerArgs);

    // Through an argument list, at most its capacity is passed.
    ArgumentValueList list{2, args};
    // 3 arguments are asked for, but the list holds 2, so 2 are passed and the sum is 3. Without
    // the limit the call would read past the list.
    ASSERT_TRUE(CallFunctionIndexList(sum, self_, other_, 3, &result, &list));
    EXPECT_EQ(result.val, 3.0);
    EXPECT_EQ(Last.argc, 2);
    // A null list counts as empty: the function still runs, with no arguments, and gives 0.
    ASSERT_TRUE(CallFunctionIndexList(sum, self_, other_, 3, &result, nullptr));
    EXPECT_EQ(result.val, 0.0);
    EXPECT_EQ(Last.argc, 0);
    // A call without a result still runs.
    EXPECT_TRUE(CallFunctionIndex(100000, self_, other_, 1, nullptr, args));
}

TEST_F(ScriptTableTest, CallFunctionIndexWithABadIdChangesNothing)
{
    LoadCompiled(StandardScripts());
    RValue args[1] = {Real(1)};
    // 42 is a marker: it must still be there after each refused call.
    RValue result = Real(42);

    // Unprepared scripts have nothing to call yet.
    EXPECT_FALSE(CallFunctionIndex(100000, self_, other_, 1, &result, args));
    ASSERT_TRUE(Script_Prepare());

    RValue outerArgs[2] = {Real(5), Real(6)};
    VMArgumentsGuard outer(outerArgs, 2);
    // The ids just outside each valid range: below zero, the first past the built-ins, the last
    // before the scripts, the empty slot, the first past the table, and some far beyond it.
    for (int32_t id : {-5, -1, Function_Count(), 99999, 100001, 100005, 100000 + 4000, 500000, INT32_MAX}) {
        EXPECT_FALSE(CallFunctionIndex(id, self_, other_, 1, &result, args)) << id;
        EXPECT_EQ(result.val, 42.0) << id;
        EXPECT_EQ(VM_CurrentArgs, outerArgs) << id;
        EXPECT_EQ(VM_CurrentArgCount, 2) << id;
    }
    // Neither the early call nor the refused ids reached a function.
    EXPECT_EQ(Last.calls, 0);

    // A failing built-in leaves by exception; the call state is restored.
    EXPECT_EQ(ErrorOf([&] { CallFunctionIndex(BuiltinIndex("test_fail"), self_, other_, 1, &result, args); }),
              "test_fail says no");
    EXPECT_EQ(VM_CurrentArgs, outerArgs);
    EXPECT_EQ(VM_CurrentArgCount, 2);
    EXPECT_EQ(CurrentBuiltin, nullptr);
    EXPECT_EQ(StackTraceHead, nullptr);
}

// ---- the lookup pass -----------------------------------------------------------------------------

TEST_F(ScriptTableTest, LookupPassBindsReferencesAndScriptIds)
{
    LoadCompiled(StandardScripts());
    CompiledGame_LookupPass();

    EXPECT_GE(VarA.id, VariableSlot_FirstScript);
    EXPECT_STREQ(Code_Variable_GetName(VarA.id), "lookup_var");
    // The preset slot is kept and the name is entered for it, so that a lookup by slot works as
    // for the other variables.
    EXPECT_EQ(VarPreset.id, 100070);
    EXPECT_STREQ(Code_Variable_GetName(100070), "lookup_preset");
    EXPECT_EQ(FnSum.id, BuiltinIndex("test_sum"));
    // A name that is not registered gets -1 and does not keep its starting 0.
    EXPECT_EQ(FnMissing.id, -1);

    // Units listed as scripts take the script's id; the others keep theirs.
    EXPECT_EQ(RefInfos[kAdd].id, 100000);
    EXPECT_EQ(RefInfos[kSaveFile].id, 100003);
    EXPECT_EQ(RefInfos[kUnlisted].id, 100000 + kUnlisted);
    EXPECT_EQ(RefInfos[kCreate].id, 100000 + kCreate);
    EXPECT_NE(Logged.find("ZQC lookup took "), std::string::npos);
    // The counts cover the whole lists without their closing null, so the function that was not
    // found is counted as well.
    EXPECT_NE(Logged.find(" ms with 7 userfuncs 2 patched funcs 2 vars\n"), std::string::npos);
}

// ---- bytecode builds ---------------------------------------------------------------------------------

// A bytecode image: the scripts, then version-15 code entries for units 0
// (no words) and 1 (two words).
class BytecodeScriptTest : public ScriptTableTest {
protected:
    void LoadBytecode(const std::vector<ScriptChunkScript>& scripts, bool hasCode = true)
    {
        // Set before loading, because it decides how a script's text is taken: without a code
        // chunk it is kept as source.
        GameData_SetHasCodeChunk(hasCode);
        image_ = ScriptTestImage::Make(scripts, {});
        // Rounds the size up to a multiple of 4, for example 45 to 48, so that the code words and
        // entries behind the scripts are aligned.
        image_.bytes.resize((image_.bytes.size() + 3) & ~size_t{3});
        const auto at = static_cast<uint32_t>(image_.bytes.size());
        // words | the units' names | table of 2 entry offsets | 2 entries of 20 bytes
        ChunkWriter code(at);
        code.U32(0x9D000000u);
        code.U32(0x9D000000u);
        const uint32_t names = code.Size();
        // Both names with their closing zeros take 11 + 11 = 22 bytes. The length is given because
        // the text has a zero inside, and the second name starts at names + 11.
        code.Append("code_empty\0code_words\0", 22);
        code.Align(4);
        const uint32_t table = code.Size();
        // The table comes before the entries it points to, so its two places are reserved here and
        // filled in as each entry is written.
        const uint32_t first = code.Reserve32();
        const uint32_t second = code.Reserve32();
        for (uint32_t slot : {first, second}) {
            code.PatchOffset(slot, code.Size());
            // The fourth field of an entry is 12 bytes in, behind the name, the length and two
            // half words. It holds the distance from itself to the words, which start at 0, so the
            // value is the field's position negated: -52 for the entry at 40, -72 for the one at
            // 60.
            const uint32_t field = code.Size() + 12;
            code.Offset(slot == first ? names : names + 11);
            code.U32(slot == first ? 0 : 8);
            code.U16(0);
            code.U16(0);
            code.I32(-static_cast<int32_t>(field));
            code.U32(0);
        }
        image_.bytes.insert(image_.bytes.end(), code.Bytes().begin(), code.Bytes().end());
        // Installed only once the image is complete, because adding bytes may move the vector's
        // storage.
        image_.Install();
        if (hasCode) {
            // The table's position counts from the start of the added part, while the entries are
            // looked up from the start of the image, hence the sum.
            ASSERT_TRUE(Code_SetEntries(at + table, 2, true));
        }
        Script_Init();
        ASSERT_TRUE(Script_Load(image_.Scpt(), image_.scptSize));
    }
};

TEST_F(BytecodeScriptTest, ScriptsGetCodeObjectsAndFindByCodeIndex)
{
    LoadBytecode({ScriptChunk_Script("qvl_Script_Empty", 0), ScriptChunk_Script("qvl_Script_Words", 1)});
    ASSERT_TRUE(Script_Prepare());
    CScript* empty = Script_Get(0);
    CScript* words = Script_Get(1);
    ASSERT_NE(empty->code, nullptr);
    ASSERT_NE(words->code, nullptr);
    // A script gets either a code object or a compiled record; here no compiled game is installed.
    EXPECT_EQ(empty->compiledEntry, nullptr);
    EXPECT_EQ(words->GetCode()->index, 1);
    // The size is in bytes: two words of 4.
    EXPECT_EQ(words->code->vm->size, 8);

    EXPECT_EQ(Script_FindByCodeIndex(1), words);
    EXPECT_EQ(Script_FindByCodeIndex(0), empty);
    EXPECT_EQ(Script_FindByCodeIndex(7), nullptr);

    // No words: done at once, result untouched.
    RValue result = Real(5);
    EXPECT_TRUE(CallFunctionIndex(100000, self_, other_, 0, &result, nullptr));
    EXPECT_EQ(result.val, 5.0);
    // Words run through the interpreter: "exit" leaves no value.
    EXPECT_TRUE(CallFunctionIndex(100001, self_, other_, 0, &result, nullptr));
    EXPECT_EQ(result.kind, KIND_UNDEFINED);
}

TEST_F(BytecodeScriptTest, AScriptBeyondTheCodeEntriesDoesNotCompile)
{
    // Only code units 0 and 1 exist, so index 2 is the first that cannot be bound. The sound
    // script before it does not save the preparation.
    LoadBytecode({ScriptChunk_Script("qvl_Script_Empty", 0), ScriptChunk_Script("qvl_Script_Lost", 2)});
    EXPECT_EQ(ErrorOf([] { Script_Prepare(); }), "COMPILATION ERROR in Script: qvl_Script_Lost\n");
}

TEST_F(BytecodeScriptTest, WithoutACodeChunkScriptsCarrySourceAndCannotCompile)
{
    ScriptChunkScript source = ScriptChunk_Script("qvl_Script_Text", 0);
    source.source = "return 1;";
    LoadBytecode({source}, false);
    ASSERT_NE(Script_Get(0), nullptr);
    ASSERT_NE(Script_Get(0)->sourceText, nullptr);
    EXPECT_STREQ(Script_Get(0)->sourceText, "return 1;");
    EXPECT_FALSE(GameData_Contains(Script_Get(0)->sourceText)); // an owned copy
    // The source text is kept but not compiled, so a script that has nothing else stops the
    // preparation like one with a bad index.
    EXPECT_EQ(ErrorOf([] { Script_Prepare(); }), "COMPILATION ERROR in Script: qvl_Script_Text\n");
}

} // namespace
