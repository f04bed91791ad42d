/*
 * Checks the table of built-in functions: names are added in order, the position becomes the
 * index, and lookups go from name to index and from index to record. The table is shared by the
 * whole process and its records keep pointers to the names, so the fixture empties it before and
 * after each test. Console text reaches Logged through the hook while standard output is captured.
 * The last test checks the name hash by itself, without the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

std::string Logged;
void LogText(const char* text) { Logged += text; }

// The two routines differ so that a test can tell by address which one a record holds; no test
// here calls them.
void BuiltinA(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(1); }
void BuiltinB(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(2); }

// The registry is process-wide: every test starts and ends with an empty
// table, on the main thread with the variable names loaded so that the
// duplicate report is thrown.
class FunctionRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // A flag left set would turn the duplicate report into a silent note instead of an
        // exception.
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        Function_FreeAll();
        Logged.clear();
        ConsoleOutputHook = LogText;
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        ::testing::internal::GetCapturedStdout();
        ConsoleOutputHook = nullptr;
        Function_FreeAll();
    }

    static int32_t IdOf(const char* name)
    {
        // Starts at -2, a value a miss does not give, since Function_Find writes -1 then.
        int32_t id = -2;
        Function_Find(name, &id);
        return id;
    }
};

TEST_F(FunctionRegistryTest, RegistrationOrderGivesTheIndexAndTheRecord)
{
    Function_Add("test_first", BuiltinA, 2, false);
    Function_Add("test_second", BuiltinB, -1, true);

    EXPECT_EQ(Function_Count(), 2);
    EXPECT_EQ(IdOf("test_first"), 0);
    EXPECT_EQ(IdOf("test_second"), 1);

    const char* name = nullptr;
    TRoutine function = nullptr;
    int32_t argCount = 0;
    Function_GetInfo(1, &name, &function, &argCount);
    EXPECT_STREQ(name, "test_second");
    EXPECT_EQ(function, BuiltinB);
    EXPECT_EQ(argCount, -1);

    // An index equal to the count, or negative, leaves the outputs alone.
    for (int32_t bad : {2, -1}) {
        const char* untouchedName = "kept";
        TRoutine untouchedFunction = BuiltinA;
        int32_t untouchedCount = 99;
        Function_GetInfo(bad, &untouchedName, &untouchedFunction, &untouchedCount);
        EXPECT_STREQ(untouchedName, "kept");
        EXPECT_EQ(untouchedFunction, BuiltinA);
        EXPECT_EQ(untouchedCount, 99);
    }
}

TEST_F(FunctionRegistryTest, UnknownNullAndEmptyNamesAreNotFound)
{
    Function_Add("", BuiltinA, 0, false); // even a registered empty name
    for (const char* name : {static_cast<const char*>(nullptr), "", "not_registered"}) {
        int32_t id = 7;
        EXPECT_FALSE(Function_Find(name, &id)) << (name ? name : "(null)");
        EXPECT_EQ(id, -1);
    }
}

TEST_F(FunctionRegistryTest, DuplicateNameIsReportedKeepsBothRecordsAndResolvesToTheSecond)
{
    Function_Add("test_dup", BuiltinA, 1, false);
    std::string message = "<not thrown>";
    try {
        Function_Add("test_dup", BuiltinB, 3, false);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    // The exception comes after the record is stored: the count is 2 and the name now leads to
    // index 1, while record 0 stays reachable by its index.
    EXPECT_EQ(message, "Function_Add being called twice for the same function name test_dup");
    EXPECT_EQ(Function_Count(), 2);
    EXPECT_EQ(IdOf("test_dup"), 1);
    EXPECT_EQ(Function_Get(0)->function, BuiltinA);
    EXPECT_EQ(Function_Get(1)->function, BuiltinB);

    // While errors are suppressed the report only sets the pending flag.
    {
        // The guard ends with this block. Inside it the third Function_Add returns normally, and
        // its record still gets index 2.
        ErrorSuppressionGuard quiet;
        Function_Add("test_dup", BuiltinA, 0, false);
        EXPECT_TRUE(quiet.ErrorSeen());
    }
    EXPECT_EQ(IdOf("test_dup"), 2);
}

TEST_F(FunctionRegistryTest, ReplaceSwapsOnlyARegisteredName)
{
    Function_Add("test_swap", BuiltinA, 0, false);
    // Swaps the routine inside the existing record, so count and index stay; an unknown or null
    // name adds nothing.
    Function_Replace("test_swap", BuiltinB);
    Function_Replace("never_registered", BuiltinA);
    Function_Replace(nullptr, BuiltinA);
    EXPECT_EQ(Function_Count(), 1);
    EXPECT_EQ(Function_Get(0)->function, BuiltinB);
    EXPECT_EQ(IdOf("never_registered"), -1);
}

TEST_F(FunctionRegistryTest, TableGrowsPastSeveralStepsWithoutLosingRecords)
{
    // Static, because TearDown still finds records pointing at these names if an ASSERT leaves the
    // test early.
    static std::vector<std::string> names; // records keep the name pointers
    names.clear();
    // All names are built before the first is registered: growth of the vector can move the
    // strings and leave stored pointers dangling.
    for (int i = 0; i < 1201; ++i) names.push_back("grow_" + std::to_string(i));
    for (int i = 0; i < 1201; ++i) Function_Add(names[i].c_str(), (i % 2) ? BuiltinB : BuiltinA, i, false);

    ASSERT_EQ(Function_Count(), 1201);
    // Indices around 500 and 1,000, and the first and last ones. The argument count equals the
    // index and the routine follows its parity, so a shifted record shows up.
    for (int i : {0, 499, 500, 999, 1000, 1200}) {
        EXPECT_EQ(IdOf(names[i].c_str()), i);
        EXPECT_EQ(Function_Get(i)->argCount, i);
        EXPECT_EQ(Function_Get(i)->function, (i % 2) ? BuiltinB : BuiltinA);
    }
    Function_FreeAll();
    EXPECT_EQ(Function_Count(), 0);
    // After the table is freed, index 0 is past its end and gives null, not an old record.
    EXPECT_EQ(Function_Get(0), nullptr);
    EXPECT_EQ(IdOf(names[0].c_str()), -1);
}

TEST_F(FunctionRegistryTest, FreeAllLetsTheGroupsRegisterAgain)
{
    Function_Add("test_restart", BuiltinA, 0, false);
    Function_FreeAll();
    Function_Add("test_restart", BuiltinB, 0, false); // no duplicate report
    EXPECT_EQ(IdOf("test_restart"), 0);
    EXPECT_EQ(Function_Get(0)->function, BuiltinB);
}

TEST_F(FunctionRegistryTest, NameOrUnknown)
{
    Function_Add("test_named", BuiltinA, 0, false);
    EXPECT_STREQ(Function_NameOrUnknown(Function_Get(0)), "test_named");
    EXPECT_STREQ(Function_NameOrUnknown(nullptr), "Unknown Function");
}

TEST_F(FunctionRegistryTest, RegisterAllWritesEveryGroupLabelInOrder)
{
    Function_RegisterAll();
    EXPECT_EQ(Logged,
              "Game..Math..Graphic..File..Resource..Interaction..3D..Particle..Misc..Time..DS..Sound..Physics.."
              "Gamepad..Buffers..Networking..Shaders..Zoquin..Multiplayer..Fini\n");
}

TEST(FunctionHashName, IsSixtyFourBitFnv1a)
{
    EXPECT_EQ(Function_HashName(""), 0xcbf29ce484222325ull);
    // Null hashes like the empty string: no byte is mixed in, so both give the start value. For
    // "a", 0x61 is xored into that value and the result is multiplied by the prime, which gives
    // 0xaf63dc4c8601ec8c.
    EXPECT_EQ(Function_HashName(nullptr), 0xcbf29ce484222325ull);
    EXPECT_EQ(Function_HashName("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Function_HashName("foobar"), 0x85944171f73967e8ull);
}

} // namespace
