// Reading the chunks in this process: the global object, the collector's
// generation for load-time objects, and the compiled game's variable slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Script/CompiledGame.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "runner_test_support.h"

using namespace runner_test;

namespace {

RValue* EmptyBody(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

class ProcessChunksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Runner_SetHeadless(true);
        functions_[0] = {"qvl_GlobalScript_scr_main", &EmptyBody, nullptr};
        info_.globalVariableCount = 1;
        info_.variableCount = 1;
        info_.compiledFunctionCount = 1;
        info_.variableRefs = variableRefs_;
        info_.functionRefs = functionRefs_;
        info_.compiledFunctions = functions_;
        CompiledGame_Set(&info_);
    }
    void TearDown() override
    {
        GC_Stop();
        GC_ReleaseGlobalRoots();
        Prototypes_ReleaseRoot();
        Script_Free();
        Form_Close();
        GameData_SetImage(nullptr, 0);
        CompiledGame_Set(nullptr);
        GC_SetNewObjectGeneration(0);
        Runner_SetHeadless(false);
    }

    void Open(const MinimalGame& game)
    {
        image_ = BuildGameData(game);
        GameData_SetImage(image_.data(), image_.size());
        StartUp_RegisterChunkReaders();
        std::string error;
        ASSERT_TRUE(Form_Open(&error)) << error;
    }

    std::vector<uint8_t> image_;
    VariableSlotRef score_{"score", -1};
    VariableSlotRef* variableRefs_[2] = {&score_, nullptr};
    VariableSlotRef* functionRefs_[1] = {nullptr};
    CompiledFunction functions_[1] = {};
    CompiledGameInfo info_{};
};

TEST_F(ProcessChunksTest, GlobalObjectHoldsTheContainerApartFromCompiledGlobals)
{
    Open(MinimalGame());
    std::string error;
    ASSERT_TRUE(ProcessChunks(&error)) << error;

    EXPECT_EQ(GC_GetNewObjectGeneration(), 0);
    EXPECT_TRUE(GC_ThreadRunning());
    ASSERT_NE(GlobalObject, nullptr);
    EXPECT_EQ(GlobalObject->m_Generation, 4);
    ASSERT_NE(GlobalObject->m_Prototype, nullptr);
    EXPECT_EQ(GlobalObject->m_Prototype, Prototypes_InitRoot());

    // The compiled global keeps the slot the lookup pass gave it, and the
    // container's member is reached through its own name's slot, not that one.
    ASSERT_GE(score_.id, VariableSlot_FirstScript);
    EXPECT_EQ(Code_Variable_Find("score"), score_.id);
    const int32_t containerSlot = Code_Variable_Find("@@ObjectContainer@@");
    ASSERT_GE(containerSlot, VariableSlot_FirstScript);
    EXPECT_NE(containerSlot, score_.id);
    EXPECT_NE(Prototypes_ToStringSlot(), score_.id);
    const RValue* container = GlobalObject->FindSlot(containerSlot);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->pObj, ObjectContainer_GetRoot());
    const RValue* score = GlobalObject->FindSlot(score_.id);
    EXPECT_TRUE(score == nullptr || score->pObj != ObjectContainer_GetRoot());

    EXPECT_EQ(Script_Count(), 1);
    EXPECT_EQ(Script_GlobalInitCount(), 1);
}

TEST_F(ProcessChunksTest, AFailingChunkLeavesNewObjectsInGenerationZero)
{
    MinimalGame game;
    game.globalInit = {0, 7}; // past the compiled code
    Open(game);
    std::string error;
    bool loaded = true;
    try {
        loaded = ProcessChunks(&error);
    } catch (const ZQQVLException& exception) {
        loaded = false;
        error = exception.Message();
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find("GLOB"), std::string::npos) << error;
    EXPECT_EQ(GC_GetNewObjectGeneration(), 0);
}

} // namespace
