/*
 * Exercises the registration of built-in functions in groups: the order in which callbacks run,
 * and the report made when a family registers a name that belongs to another owner. Small
 * callbacks log their names in Ran or add stub functions, and the fixture tests hand them to
 * Function_RegisterGroup, then look at the log, the registry or the error text. The last test only
 * reads the reserved-name list, so it runs without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Function/Function_Groups.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

// Only names and counts matter to these tests, so every added entry can share one empty body.
void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}

std::vector<std::string> Ran;
void FamilyA()
{
    Ran.push_back("family a");
    Function_Add("test_family_a", Nothing, 0, true);
}
void FamilyB() { Ran.push_back("family b"); }
void AdditionRegistersReserved()
{
    Ran.push_back("addition");
    Function_Add("event_inherited", Nothing, 0, true);
}
void FamilyRegistersReserved()
{
    // The ordinary name goes in before the reserved one, so both count towards the total of 2
    // checked after the report.
    Function_Add("test_before", Nothing, 0, true);
    Function_Add("sprite_get_width", Nothing, 1, true);
}

// The registry is process-wide: each test starts from an empty table on a
// quiet main thread, where a registration error is thrown.
class FunctionGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        // Names left by an earlier test would count as duplicates here and upset the expected
        // counts.
        Function_FreeAll();
        Ran.clear();
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override
    {
        RuntimeTest::EndLogCapture();
        Function_FreeAll();
    }
};

TEST_F(FunctionGroupsTest, RegisterAllOnAFreshRegistryHasNoDuplicate)
{
    // A duplicate name is reported by Function_Add, which throws here.
    EXPECT_EQ(RuntimeTest::ErrorOf([] { Function_RegisterAll(); }), "<not thrown>");
    EXPECT_GT(Function_Count(), 0);
}

TEST_F(FunctionGroupsTest, FamiliesRunBeforeAdditionsAndOwnersMayRegisterReservedNames)
{
    Function_RegisterGroup({{"a", FamilyA}, {"b", FamilyB}}, {{"objects", AdditionRegistersReserved}});
    EXPECT_EQ(Ran, (std::vector<std::string>{"family a", "family b", "addition"}));
    int32_t id = -1;
    EXPECT_TRUE(Function_Find("event_inherited", &id));
    EXPECT_TRUE(Function_Find("test_family_a", &id));
}

TEST_F(FunctionGroupsTest, AFamilyRegisteringAReservedNameIsReportedAfterItRan)
{
    const std::string message =
        RuntimeTest::ErrorOf([] { Function_RegisterGroup({{"strings", FamilyRegistersReserved}}, {}); });
    EXPECT_EQ(message, "sprite_get_width is registered by the strings family but belongs to sprites and fonts");
    // The family ran to its end before the report.
    EXPECT_EQ(Function_Count(), 2);
}

TEST(FunctionReservedNames, OwnersAreFoundByNameAndTheListHasNoRepeats)
{
    EXPECT_STREQ(Function_ReservedOwner("md5_string_utf8"), "window and operating system");
    EXPECT_STREQ(Function_ReservedOwner("display_set_timing_method"), "sprites and fonts");
    EXPECT_EQ(Function_ReservedOwner("string_length"), nullptr);
    // A null name has no owner, the same answer as for a name that is not reserved.
    EXPECT_EQ(Function_ReservedOwner(nullptr), nullptr);

    size_t count = 0;
    const ReservedFunctionName* names = Function_ReservedNames(&count);
    for (size_t i = 0; i < count; ++i) {
        // Starting at i + 1 compares each pair once and never a name with itself.
        for (size_t j = i + 1; j < count; ++j) EXPECT_STRNE(names[i].name, names[j].name);
    }
}

} // namespace
