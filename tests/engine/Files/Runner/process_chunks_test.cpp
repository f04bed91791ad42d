// Reading the chunks in this process: the global object, the collector's
// generation for load-time objects, the compiled game's variable slots, and
// the members of objects read before the variable table.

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
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "runner_test_support.h"
#include "tools/datafile/CodeChunkWriter.h"
#include "tools/datafile/SequenceChunkWriter.h"

using namespace runner_test;

namespace {

// Builds small game-data images in memory, runs ProcessChunks on them and inspects the
// process-wide state that the load leaves behind. The fixture supplies the compiled game's tables,
// with this body as their one function, and Open installs the image and registers the chunk
// readers before it opens the form. Each test then calls ProcessChunks itself, since one of them
// expects it to fail. TearDown takes the global state apart again, because the next test runs in
// the same process.
RValue* EmptyBody(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// Owns the tables and the image that the engine is given by address, so they last as long as the
// test. Googletest makes a new fixture object for each test, so score_ starts at -1 every time.
class ProcessChunksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Runner_SetHeadless(true);
        // Record 0, the index that scr_main and the global-init entry 0 of the game data refer to.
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
        // The collector is stopped before the calls below release its roots and the loaded data.
        GC_Stop();
        GC_ReleaseGlobalRoots();
        Prototypes_ReleaseRoot();
        Script_Free();
        Form_Close();
        // The image and the compiled tables are members that die with the fixture after this
        // method, so the engine's pointers to them are cleared here.
        GameData_SetImage(nullptr, 0);
        CompiledGame_Set(nullptr);
        GC_SetNewObjectGeneration(0);
        Runner_SetHeadless(false);
    }

    void Open(const MinimalGame& game) { Open(BuildGameData(game)); }
    void Open(std::vector<uint8_t> image)
    {
        // Moved into the member first, because GameData_SetImage gets a bare pointer and the
        // parameter is gone when Open returns.
        image_ = std::move(image);
        GameData_SetImage(image_.data(), image_.size());
        StartUp_RegisterChunkReaders();
        std::string error;
        ASSERT_TRUE(Form_Open(&error)) << error;
    }

    std::vector<uint8_t> image_;
    VariableSlotRef score_{"score", -1};
    // variableCount is 1: it counts score_ and not the null entry after it.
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

    // New objects are back in generation 0 after the load, while the global object made during it
    // stays in generation 4.
    EXPECT_EQ(GC_GetNewObjectGeneration(), 0);
    EXPECT_TRUE(GC_ThreadRunning());
    ASSERT_NE(GlobalObject, nullptr);
    EXPECT_EQ(GlobalObject->m_Generation, 4);
    // Without this check the comparison below would also pass if both pointers were null.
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
    // An empty slot is accepted, as the script body assigns nothing; what must not be found there
    // is the container.
    EXPECT_TRUE(score == nullptr || score->pObj != ObjectContainer_GetRoot());

    EXPECT_EQ(Script_Count(), 1);
    EXPECT_EQ(Script_GlobalInitCount(), 1);
}

TEST_F(ProcessChunksTest, AFailingChunkLeavesNewObjectsInGenerationZero)
{
    MinimalGame game;
    // The fixture has one compiled function, so entry 0 is valid and the load has to fail on the
    // second entry.
    game.globalInit = {0, 7}; // past the compiled code
    Open(game);
    std::string error;
    // A failed load may show as a false result or as an exception; both end up in loaded and
    // error.
    bool loaded = true;
    try {
        loaded = ProcessChunks(&error);
    } catch (const ZQQVLException& exception) {
        loaded = false;
        error = exception.Message();
    }
    EXPECT_FALSE(loaded);
    // The text has to name the chunk, so that a failure in another chunk does not pass for this
    // one.
    EXPECT_NE(error.find("GLOB"), std::string::npos) << error;
    EXPECT_EQ(GC_GetNewObjectGeneration(), 0);
}

// The minimal game with two curves and a variable table whose names take the
// first slots of the fresh numbering, the slots the curve members were given
// while the curves were read.
std::vector<uint8_t> GameWithCurves()
{
    FormWriter form;
    StringTable strings;
    GeneralChunkInfo header;
    header.gameName = "lh_runner_test";
    GeneralChunk_Write(form.Begin("GEN8"), header, strings);
    OptionsChunk_Write(form.Begin("OPTN"), OptionsChunkInfo{}, strings);
    ScriptChunk_Write(form.Begin("SCPT"), {ScriptChunk_Script("scr_main", 0)}, strings);
    GlobalInitChunk_Write(form.Begin("GLOB"), {0});
    const auto channel = [](const char* name, float value) {
        return CurveChunkChannel{name, 0, 16, {CurveChunkPoint{0, value}, CurveChunkPoint{1, value}}};
    };
    CurveChunk_Write(form.Begin("ACRV"),
                     {CurveChunkCurve{"ac_one", {channel("only", 1)}},
                      CurveChunkCurve{"ac_three", {channel("a", 0), channel("b", 0.5f), channel("c", 1)}}},
                     strings);
    VariableChunkInfo variables;
    for (const char* name : {"hp", "speed", "lives", "coins", "timer", "state", "flag", "depth", "mood", "level"})
        variables.entries.push_back({name, -1, 0, {}});
    VariableChunk_Write(form.Begin("VARI"), variables, 17, nullptr, strings);
    StringChunk_Write(form.Begin("STRG"), strings);
    return form.Finish();
}

// object.name as compiled code reads it; the error text when it fails.
std::string ReadMember(ZQObjectBase* object, const char* name, RValue* out)
{
    RValue target{};
    target.InitObject(object);
    out->kind = KIND_UNDEFINED;
    try {
        GetVariable(&target, Code_Variable_FindOrAdd(name), ARRAY_INDEX_WHOLE_VALUE, out, false, false);
    } catch (const ZQQVLException& exception) {
        return exception.Message();
    }
    return "";
}

TEST_F(ProcessChunksTest, CurvesReadBeforeTheVariableTableAnswerByNameAfterTheLoad)
{
    Open(GameWithCurves());
    std::string error;
    ASSERT_TRUE(ProcessChunks(&error)) << error;

    CAnimCurve* curve = CAnimCurveManager::Get(CAnimCurveManager::FindByName("ac_three"));
    ASSERT_NE(curve, nullptr);
    RValue name{};
    ASSERT_EQ(ReadMember(curve, "name", &name), "");
    EXPECT_EQ(RValue_TextOf(&name), "ac_three");
    // The value read holds a counted reference, which the test gives back once the text is
    // compared.
    name.FreeCounted();

    RValue channels{};
    ASSERT_EQ(ReadMember(curve, "channels", &channels), "");
    // The kind is checked before pArray is used, and the length before the loop indexes three
    // elements.
    ASSERT_EQ(channels.Kind(), KIND_ARRAY);
    ASSERT_EQ(channels.pArray->length, 3);
    const char* expected[] = {"a", "b", "c"};
    for (int32_t i = 0; i < 3; ++i) {
        // Refers into the array itself, so channels is freed only after the loop, while each
        // channelName is freed in its own pass.
        const RValue& element = channels.pArray->elements[i];
        ASSERT_EQ(element.Kind(), KIND_STRUCT);
        RValue channelName{};
        EXPECT_EQ(ReadMember(element.pObj, "name", &channelName), "");
        EXPECT_EQ(RValue_TextOf(&channelName), expected[i]);
        channelName.FreeCounted();
    }
    channels.FreeCounted();

    // No variable of the table reaches a member through the slot it had.
    for (const char* variable : {"hp", "speed", "lives", "coins", "timer"}) {
        // A member still filed under its old slot number would turn up here under one of these
        // names.
        EXPECT_EQ(curve->m_Prototype->FindSlot(Code_Variable_Find(variable)), nullptr) << variable;
    }
    // TearDown does not empty the curve manager, so the curves are dropped here, after the last
    // use of curve.
    CAnimCurveManager::Clear();
}

} // namespace
