// The compiled game's lookup pass: variable references bound to slots that
// stay those of their own names, built-in references, and the ids of the
// units that scripts list.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

class CompiledGameLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeTest::StartOnMainThread();
        info_.variableRefs = variables_;
        info_.functionRefs = functions_;
        info_.globalVariableCount = 1;
        info_.variableCount = 2;
        CompiledGame_Set(&info_);
    }
    void TearDown() override
    {
        CompiledGame_Set(nullptr);
        Code_Variable_Init(0);
    }

    VariableSlotRef score_{"score", VariableSlot_None};
    VariableSlotRef lives_{"lives_left", VariableSlot_None};
    VariableSlotRef* variables_[3] = {&score_, &lives_, nullptr};
    VariableSlotRef* functions_[1] = {nullptr};
    CompiledGameInfo info_{};
};

// Start-up binds the first globalVariableCount records before the chunks;
// the variables chunk of bytecode then starts the names afresh and numbers
// its own from the first script slot. A record that kept its early slot
// named another variable from then on: two names, one slot.
TEST_F(CompiledGameLookupTest, APresetSlotThatTheGameDataGaveAnotherNameIsBoundAgainByName)
{
    Code_Variable_Init(info_.variableCount);
    score_.id = Code_Variable_FindOrAddAtLoad(score_.name);
    ASSERT_EQ(score_.id, VariableSlot_FirstScript);

    // The variables chunk: another name first.
    Code_Variable_Init(2);
    const int32_t along = Code_Variable_FindOrAddAtLoad("along");
    ASSERT_EQ(along, VariableSlot_FirstScript);

    CompiledGame_LookupPass();
    EXPECT_NE(score_.id, along) << "score and along share a slot";
    EXPECT_EQ(Code_Variable_Find("along"), along);
    EXPECT_EQ(Code_Variable_Find("score"), score_.id);
    EXPECT_STREQ(Code_Variable_GetName(along), "along");
    EXPECT_STREQ(Code_Variable_GetName(score_.id), "score");
    EXPECT_NE(lives_.id, along);
    EXPECT_NE(lives_.id, score_.id);
}

// A preset slot that the data gives the same name (the data's variables
// are the compiled game's, in the same order) stays as it is.
TEST_F(CompiledGameLookupTest, APresetSlotTheGameDataNamesAlikeIsKept)
{
    Code_Variable_Init(info_.variableCount);
    score_.id = Code_Variable_FindOrAddAtLoad(score_.name);
    Code_Variable_Init(2);
    ASSERT_EQ(Code_Variable_FindOrAddAtLoad("score"), score_.id);

    CompiledGame_LookupPass();
    EXPECT_EQ(score_.id, VariableSlot_FirstScript);
    EXPECT_EQ(Code_Variable_Find("score"), VariableSlot_FirstScript);
}

} // namespace
