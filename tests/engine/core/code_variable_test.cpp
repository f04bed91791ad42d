#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/VariableNameMap.h"
#include "engine/Files/Support/Hash_Murmur3.h"

namespace {

class CodeVariableTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        Code_Variable_SetNewFormat(GetParam());
        Code_Variable_Init(0);
    }
    void TearDown() override { Code_Variable_SetNewFormat(false); }
};

TEST_P(CodeVariableTest, ScriptSlotsAreGivenInOrderOnce)
{
    EXPECT_TRUE(Code_Variable_HasNameTable());
    EXPECT_EQ(Code_Variable_FindOrAdd("speed_max"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAdd("hp"), 100001);
    EXPECT_EQ(Code_Variable_FindOrAdd("speed_max"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAdd("mana"), 100002); // the repeat added nothing
    EXPECT_STREQ(Code_Variable_GetName(100001), "hp");
    EXPECT_STREQ(Code_Variable_GetName(100003), "<unknown variable>");

    EXPECT_EQ(Code_Variable_Find("hp"), 100001);
    EXPECT_EQ(Code_Variable_FindAny("hp"), 100001);
    EXPECT_EQ(Code_Variable_Find("absent"), -1);
    EXPECT_EQ(Code_Variable_FindAny("absent"), -1);
}

TEST_P(CodeVariableTest, NamesAreCopied)
{
    char name[] = "temporary";
    const int32_t slot = Code_Variable_FindOrAdd(name);
    std::strcpy(name, "overwritt");
    EXPECT_EQ(Code_Variable_Find("temporary"), slot);
    EXPECT_EQ(Code_Variable_Find(name), -1);
    EXPECT_STREQ(Code_Variable_GetName(slot), "temporary");
}

TEST_P(CodeVariableTest, UnknownSlotsAndNamesHaveFixedAnswers)
{
    EXPECT_STREQ(Code_Variable_GetName(99999), "<unknown built-in variable>");
    EXPECT_STREQ(Code_Variable_GetName(0), "<unknown built-in variable>");
    EXPECT_STREQ(Code_Variable_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(Code_Variable_GetName(100000), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_GetName(0x7FFFFFFF), "<unknown variable>");
    for (auto find : {Code_Variable_FindOrAdd, Code_Variable_FindOrAddAtLoad, Code_Variable_FindOrAppend,
                      Code_Variable_Find, Code_Variable_FindAny}) {
        EXPECT_EQ(find(nullptr), -1);
    }
    EXPECT_EQ(Code_Variable_FindByKind(nullptr, 0), -1);
}

TEST_P(CodeVariableTest, LoadTimeBindingOutgrowsItsSizeSafely)
{
    Code_Variable_Init(2);
    EXPECT_EQ(Code_Variable_FindOrAddAtLoad("a"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAddAtLoad("b"), 100001);
    EXPECT_EQ(Code_Variable_FindOrAddAtLoad("c"), 100002); // beyond the two it was sized for
    EXPECT_EQ(Code_Variable_FindOrAddAtLoad("a"), 100000);
    EXPECT_STREQ(Code_Variable_GetName(100002), "c");
    EXPECT_EQ(Code_Variable_FindOrAdd("d"), 100003);
}

TEST_P(CodeVariableTest, LoadTimeBindingReplacesANegativeMapValue)
{
    Code_Variable_AddName("pending", -5);
    EXPECT_EQ(Code_Variable_Find("pending"), -5);
    EXPECT_EQ(Code_Variable_FindAny("pending"), -1);     // negative values count as absent
    EXPECT_EQ(Code_Variable_FindOrAdd("pending"), -5);   // the run-time form returns any map value
    const int32_t slot = Code_Variable_FindOrAddAtLoad("pending");
    EXPECT_EQ(slot, 100000);
    EXPECT_EQ(Code_Variable_Find("pending"), slot);
}

TEST_P(CodeVariableTest, AddNameOverwritesAndNamesSlotsBeyondTheLists)
{
    Code_Variable_FindOrAdd("x0");
    Code_Variable_AddName("late", 100050);
    EXPECT_EQ(Code_Variable_Find("late"), 100050);
    EXPECT_STREQ(Code_Variable_GetName(100050), "late"); // found by walking the map
    Code_Variable_AddName("late", 100060);
    EXPECT_EQ(Code_Variable_Find("late"), 100060);
    EXPECT_STREQ(Code_Variable_GetName(100050), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_GetName(100060), "late");
}

TEST_P(CodeVariableTest, OldFormatListFindsOrAppends)
{
    EXPECT_EQ(Code_Variable_FindOrAppend("first"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAppend("second"), 100001);
    EXPECT_EQ(Code_Variable_FindOrAppend("first"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAppend("third"), 100002);
    EXPECT_STREQ(Code_Variable_GetName(100001), "second");
}

TEST_P(CodeVariableTest, BothListsShareOneNumbering)
{
    // Names bound through the code variable list and through the variable
    // name list never share a slot, and each form finds the other's names.
    const int32_t appended = Code_Variable_FindOrAppend("from_code_list");
    const int32_t added = Code_Variable_FindOrAdd("from_name_list");
    const int32_t appendedLater = Code_Variable_FindOrAppend("code_again");
    EXPECT_EQ(appended, 100000);
    EXPECT_EQ(added, 100001);
    EXPECT_EQ(appendedLater, 100002);
    EXPECT_EQ(Code_Variable_FindOrAdd("from_code_list"), appended);
    EXPECT_EQ(Code_Variable_FindOrAppend("from_name_list"), added);
    EXPECT_STREQ(Code_Variable_GetName(appended), "from_code_list");
    EXPECT_STREQ(Code_Variable_GetName(added), "from_name_list");
    EXPECT_STREQ(Code_Variable_GetName(appendedLater), "code_again");
}

TEST_P(CodeVariableTest, PresetSlotsAreKeptClearOfNewNames)
{
    Code_Variable_AddNameAtSlot("preset", 100003);
    Code_Variable_AddNameAtSlot("ignored", 42); // not a script slot
    EXPECT_EQ(Code_Variable_Find("ignored"), -1);
    EXPECT_STREQ(Code_Variable_GetName(100003), "preset");
    EXPECT_EQ(Code_Variable_FindOrAdd("preset"), 100003);
    EXPECT_EQ(Code_Variable_FindOrAppend("preset"), 100003);
    EXPECT_EQ(Code_Variable_FindOrAdd("next"), 100004);
    EXPECT_EQ(Code_Variable_FindOrAppend("next_old"), 100005);
}

TEST_P(CodeVariableTest, FindByKindUsesTheMapOnlyForVariableReferenceKinds)
{
    const int32_t slot = Code_Variable_FindOrAdd("member");
    for (int32_t kind : {0, 1, 2, 4}) EXPECT_EQ(Code_Variable_FindByKind("member", kind), slot) << kind;
    for (int32_t kind : {3, 5, -1}) EXPECT_EQ(Code_Variable_FindByKind("member", kind), -1) << kind;
    EXPECT_EQ(Code_Variable_FindByKind("absent", 0), -1);
}

TEST_P(CodeVariableTest, InitStartsAfresh)
{
    Code_Variable_FindOrAdd("old_name");
    Code_Variable_FindOrAppend("old_code_name");
    Code_Variable_Init(4);
    EXPECT_EQ(Code_Variable_Find("old_name"), -1);
    EXPECT_EQ(Code_Variable_FindOrAdd("new_name"), 100000);
    EXPECT_STREQ(Code_Variable_GetName(100000), "new_name");
    EXPECT_STREQ(Code_Variable_GetName(100001), "<unknown variable>");
}

TEST_P(CodeVariableTest, ManyNamesRoundTrip)
{
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(Code_Variable_FindOrAdd(("name_" + std::to_string(i)).c_str()), 100000 + i);
    }
    for (int i = 4999; i >= 0; --i) {
        const std::string name = "name_" + std::to_string(i);
        ASSERT_EQ(Code_Variable_Find(name.c_str()), 100000 + i);
        ASSERT_EQ(Code_Variable_GetName(100000 + i), name);
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CodeVariableTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Format15" : "OldFormat"; });

TEST(VariableNameMap, StoresMurmurHashesAndGrowsAtSixtyPercent)
{
    VariableNameMap map;
    const char* names[11] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    for (int i = 0; i < 5; ++i) map.Insert(names[i], i);
    EXPECT_EQ(map.Capacity(), 8);
    map.Insert(names[5], 5); // made while holding 5 names
    EXPECT_EQ(map.Capacity(), 16);
    for (int i = 6; i < 10; ++i) map.Insert(names[i], i);
    EXPECT_EQ(map.Capacity(), 16);
    map.Insert(names[10], 10); // made while holding 10 names
    EXPECT_EQ(map.Capacity(), 32);

    map.Insert("c", 99);
    EXPECT_EQ(map.Count(), 11);
    const auto* cell = map.Find("c");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->value, 99);
    EXPECT_EQ(static_cast<uint32_t>(cell->hash), Hash_Murmur3("c", 1, 0) & 0x7FFFFFFFu);
    EXPECT_EQ(map.Find("cc"), nullptr);
}

} // namespace
