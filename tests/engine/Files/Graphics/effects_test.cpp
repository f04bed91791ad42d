// Layer effects: "FEDS" descriptions through the builder and the reader,
// the descriptions made up from names, refused chunks, time-modulated
// parameters, effect layers stepping a shared instance once a frame, and
// the temporary-surface pool on a real device.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;

const char* const WaveDescription = R"({
    "name": "_filter_wave", "displayname": "Wave", "type": "filter",
    "parameters": [
        {"name": "g_Speed", "type": "float", "elements": 1, "default": 2.0, "convertValueToTimeModulated": 1},
        {"name": "g_Pairs", "type": "int", "elements": 2, "arraysize": 2, "defaults": [1, 2, 3]},
        {"name": "g_On", "type": "bool", "elements": 1, "default": true, "min": false, "max": true},
        {"name": "g_Texture", "type": "sampler", "elements": 1, "default": "spr_none", "options": "repeat|filter"},
        5,
        {"name": "g_Huge", "type": "float", "elements": 100000, "arraysize": 100000},
        {"name": "g_Untyped", "elements": 1}
    ]
})";

const char* const PassVertex = R"(#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
void main() { gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0); }
)";
const char* const PassPixel = R"(#version 330 core
out vec4 out_Colour;
void main() { out_Colour = vec4(1.0); }
)";

class Effects : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        EffectsManager_FreeInfos();
    }
    void TearDown() override
    {
        EffectsManager_Shutdown();
        EffectsManager_FreeInfos();
        Shader_FreeAll();
        GR_Shader_FreeAll();
        ChunkTable_Clear();
        GraphicsTest::TearDown();
        GameData_SetImage(nullptr, 0);
    }

    bool Load(const std::vector<EffectChunkEntry>& effects, std::string* error)
    {
        GameDataProject project;
        ShaderChunkShader s;
        s.name = "_filter_wave_shader";
        s.kind = 2;
        s.vertexSource = PassVertex;
        s.pixelSource = PassPixel;
        s.attributes = {"in_Position"};
        project.shaders = std::vector<std::optional<ShaderChunkShader>>{s};
        project.effects = effects;
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        Shader_RegisterReader();
        Effects_RegisterReader();
        return Form_Open(error) && ChunkTable_ReadRemaining(error);
    }

    std::vector<uint8_t> image_;
};

TEST_F(Effects, DescriptionsTravelThroughTheDataFile)
{
    CollectLog();
    std::string error;
    ASSERT_TRUE(Load({{"_filter_wave", WaveDescription}}, &error)) << error;
    const EffectInfo* info = EffectsManager_FindInfo("_filter_wave");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, EffectType_Filter);
    EXPECT_EQ(info->displayName, "Wave");
    EXPECT_EQ(info->shaderOrScript, "_filter_wave_shader");
    ASSERT_EQ(info->parameters.size(), 4u);
    const EffectParameter& speed = info->parameters[0];
    EXPECT_EQ(speed.type, EffectParam_Float);
    EXPECT_EQ(speed.defaults, std::vector<double>{2.0});
    EXPECT_EQ(speed.timePeriod, 1.0f);
    const EffectParameter& pairs = info->parameters[1];
    EXPECT_EQ(pairs.ValueCount(), 4);
    EXPECT_EQ(pairs.defaults, (std::vector<double>{1, 2, 3, 0})) << "missing defaults are 0";
    const EffectParameter& on = info->parameters[2];
    EXPECT_EQ(on.defaults, std::vector<double>{1});
    EXPECT_EQ(on.minimum, std::vector<double>{0});
    const EffectParameter& texture = info->parameters[3];
    EXPECT_EQ(texture.defaultTexts, std::vector<std::string>{"spr_none"});
    EXPECT_TRUE(texture.repeat && texture.filter);
    EXPECT_EQ(Logged(), "Malformed parameter in filter/effect _filter_wave\n"
                        "Malformed parameter in filter/effect _filter_wave\n"
                        "Malformed parameter in filter/effect _filter_wave\n");

    // The instance carries the defaults as members.
    EffectInstance* instance = EffectsManager_CreateInstance("_filter_wave");
    ASSERT_NE(instance, nullptr);
    ZQObjectBase* effect = instance->m_Effect.pObj;
    EXPECT_EQ(effect->m_Kind, ZQOBJECT_KIND_FILTER_HOST);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(effect, "g_Speed")->val, 2.0);
    const RValue* array = ZQObjectBase_FindSlotByName(effect, "g_Pairs");
    ASSERT_EQ(array->Kind(), KIND_ARRAY);
    EXPECT_EQ(array->pArray->length, 4);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(effect, "qvAffectsSingleLayerOnly")->v32, 0);
}

TEST_F(Effects, NamesMakeUpDescriptionsAndTypesAreCompared)
{
    std::string error;
    ASSERT_TRUE(Load({{"_capital", R"({"name": "_capital", "type": "Filter"})"}}, &error)) << error;
    EXPECT_EQ(EffectsManager_FindInfo("_capital")->type, EffectType_Unknown);
    EXPECT_EQ(EffectsManager_CreateInstance("_capital"), nullptr);
    const EffectInfo* rain = EffectsManager_FindInfo("_effect_rain");
    EXPECT_EQ(rain->type, EffectType_Script);
    EXPECT_EQ(rain->shaderOrScript, "_effect_rain");
    const EffectInfo* wave = EffectsManager_FindInfo("_filter_wave");
    EXPECT_EQ(wave->type, EffectType_Filter);
    EXPECT_EQ(wave->shaderOrScript, "_filter_wave_shader");
    EXPECT_NE(EffectsManager_CreateInstance("_filter_wave"), nullptr);
    EXPECT_EQ(EffectsManager_CreateInstance("_filter_none"), nullptr) << "no shader of that name";
    EXPECT_EQ(RuntimeTest::ErrorOf([] {
                  EffectInfo info;
                  EffectInfo_Parse(&info, "{ not json");
              }),
              "JSON parse error");
}

TEST_F(Effects, CorruptChunksAreRefused)
{
    std::string error;
    EXPECT_FALSE(Load({{"_bad", "{ not json"}}, &error));
    EXPECT_NE(error.find("FEDS"), std::string::npos) << error;
    EXPECT_NE(error.find("is not JSON"), std::string::npos) << error;
    // An entry count running past the chunk.
    ASSERT_TRUE(Load({{"_ok", "{}"}}, &error)) << error;
    const FormChunk* feds = Form_Current().Find("FEDS");
    ASSERT_NE(feds, nullptr);
    FormChunk broken = *feds;
    std::vector<uint8_t> bytes(broken.payload, broken.payload + broken.size);
    bytes[4] = 0xFF;
    broken.payload = bytes.data();
    EXPECT_FALSE(Effects_LoadChunk(broken, &error));
    EXPECT_NE(error.find("do not fit"), std::string::npos) << error;
}

TEST_F(Effects, TimeModulatedValuesCycle)
{
    // A value of 2 with a period of 1 goes round every half second.
    const struct {
        double value, seconds, phase;
    } cases[] = {{2, 0.0, 0.0}, {2, 0.125, 0.25}, {2, 0.25, 0.5}, {2, 0.5, 0.0}, {2, 0.625, 0.25},
                 {-2, 0.125, -0.25}, {0, 0.3, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(Effect_TimeModulated(c.value, 1.0, c.seconds), c.phase, 1e-12);
    EXPECT_EQ(Effect_TimeModulated(3.5, 0.0, 7.0), 3.5) << "no period: the value stands";
}

TEST_F(Effects, LayersSharingAnInstanceStepItOnceAFrame)
{
    std::string error;
    ASSERT_TRUE(Load({}, &error)) << error;
    CRoom room;
    CLayer* a = Layer_Create(&room, 0, "filter_wave", LayerKind_Room);
    CLayer* b = Layer_Create(&room, 10, "plain", LayerKind_Room);
    EffectsManager_InitLayer(&room, a);
    EffectsManager_InitLayer(&room, b);
    EffectInstance* instance = Effect_GetInstance(a->m_Effect);
    ASSERT_NE(instance, nullptr) << "filter_wave gets _filter_wave, drawn by _filter_wave_shader";
    EXPECT_EQ(b->m_Effect.Kind(), KIND_UNDEFINED);
    Layer_SetEffect(b, &a->m_Effect);
    room.AddEffectLayer(b->m_ID);
    const int64_t frame = EffectsManager_Frame();
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(instance->m_LastStep, frame);
    EXPECT_EQ(EffectsManager_Frame(), frame + 1);
    a->m_EffectActive = false;
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(instance->m_LastStep, frame + 1) << "the other layer still steps it";
    RValue undefined = RuntimeTest::Undefined();
    Layer_SetEffect(a, &undefined);
    Layer_SetEffect(b, &undefined);
}

TEST_F(Effects, PoolSurfacesAreReusedAndFreedAFrameAfterRelease)
{
    const int32_t first = EffectsManager_AcquireTempSurface(8, 8);
    const int32_t second = EffectsManager_AcquireTempSurface(8, 8);
    const int32_t other = EffectsManager_AcquireTempSurface(4, 4);
    EXPECT_NE(first, second);
    EffectsManager_ReleaseTempSurface(first);
    EXPECT_EQ(EffectsManager_AcquireTempSurface(8, 8), first);
    EffectsManager_ReleaseTempSurface(first);
    EffectsManager_ReleaseTempSurface(second);
    EXPECT_EQ(EffectsManager_PoolCount(), 3);
    CRoom room;
    EffectsManager_StepRoom(&room);
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(EffectsManager_PoolCount(), 3) << "released one frame ago";
    EffectsManager_StepRoom(&room);
    // Both released records go in one walk, the one moved into a freed
    // place included.
    EXPECT_EQ(EffectsManager_PoolCount(), 1);
    EXPECT_FALSE(GR_Surface_Exists(first));
    EXPECT_FALSE(GR_Surface_Exists(second));
    EXPECT_TRUE(GR_Surface_Exists(other));
    CollectLog();
    EffectsManager_ReleaseTempSurface(first);
    EXPECT_NE(Logged().find("not in use"), std::string::npos);
}

} // namespace
