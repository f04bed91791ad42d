// Layer effects: "FEDS" descriptions through the builder and the reader,
// the descriptions made up from names, refused chunks, time-modulated
// parameters, effect layers stepping a shared instance once a frame, and
// the temporary-surface pool on a real device.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_TextureValue.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Shader/Effect_Filter.h"
#include "engine/Files/Shader/Effect_Functions.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/CallByName.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;

// Eight entries, of which the reader keeps four: g_Speed, g_Pairs, g_On and g_Texture. The bare 5
// is no object, g_Huge asks for 100000 × 100000 = 10^10 values, and g_Untyped has no type.
// g_Wrapping asks for 4 × 2^62 = 2^64 values, a product that wraps to 0 in 64 bits, so a limit
// tested on the wrapped product would let it in. DescriptionsTravelThroughTheDataFile counts both
// the kept parameters and the log lines, so a new entry changes its expectations.
const char* const WaveDescription = R"({
    "name": "_filter_wave", "displayname": "Wave", "type": "filter",
    "parameters": [
        {"name": "g_Speed", "type": "float", "elements": 1, "default": 2.0, "convertValueToTimeModulated": 1},
        {"name": "g_Pairs", "type": "int", "elements": 2, "arraysize": 2, "defaults": [1, 2, 3]},
        {"name": "g_On", "type": "bool", "elements": 1, "default": true, "min": false, "max": true},
        {"name": "g_Texture", "type": "sampler", "elements": 1, "default": "spr_none", "options": "repeat|filter"},
        5,
        {"name": "g_Huge", "type": "float", "elements": 100000, "arraysize": 100000},
        {"name": "g_Wrapping", "type": "float", "elements": 4, "arraysize": 4611686018427387904},
        {"name": "g_Untyped", "elements": 1}
    ]
})";

// Reads a position and nothing else, which is why Load lists in_Position as this shader's one
// attribute.
const char* const PassVertex = R"(#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
void main() { gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0); }
)";
const char* const PassPixel = R"(#version 330 core
out vec4 out_Colour;
void main() { out_Colour = vec4(1.0); }
)";

// A filter that inverts colour; over premultiplied colour (a single-layer
// pass) it inverts within the coverage. g_Phase is a time-modulated float
// the test reads back from the uniform's bytes.
const char* const InvertVertex = R"(#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Uv = in_TextureCoord;
}
)";
// Inverts as full - c.rgb, where full is 1 or, over premultiplied colour, the pixel's alpha.
// Half-covered green, premultiplied (0, 0.5, 0, 0.5), becomes (0.5, 0, 0.5, 0.5): magenta at the
// same coverage. An uncovered pixel stays (0, 0, 0, 0). The 0.0 * g_Phase term uses the parameter
// without changing the picture.
const char* const InvertPixel = R"(#version 330 core
uniform sampler2D qv_BaseTexture;
layout(std140) uniform Filter { float qv_pPreMultiplyAlpha; float g_Phase; vec2 qv_pSurfaceDimensions; };
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    vec4 c = texture(qv_BaseTexture, v_Uv);
    float full = qv_pPreMultiplyAlpha > 0.5 ? c.a : 1.0;
    out_Colour = vec4(vec3(full) - c.rgb + vec3(0.0 * g_Phase), c.a);
}
)";
// g_Phase has a uniform of the same name in InvertPixel. g_Steps has none there; it gives the fx_
// built-ins an int parameter to convert values for.
const char* const InvertDescription = R"({"name": "_filter_invert", "type": "filter", "parameters": [
    {"name": "g_Phase", "type": "float", "elements": 1, "default": 2.0, "convertValueToTimeModulated": 1},
    {"name": "g_Steps", "type": "int", "elements": 1, "default": 3}]})";

// Base fixture for the tests that need effect descriptions. Load puts a data file together in
// memory and runs the chunk readers over it; descriptions, shaders and chunk readers live in
// global tables, so TearDown empties them for the next test.
class Effects : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        // Descriptions are kept by name in a global table, and one left from an earlier test would
        // answer for the same name here.
        EffectsManager_FreeInfos();
    }
    void TearDown() override
    {
        // The effects go first, then the descriptions and the shaders they refer to, and all of
        // that before the base fixture's own TearDown.
        EffectsManager_Shutdown();
        EffectsManager_FreeInfos();
        Shader_FreeAll();
        GR_Shader_FreeAll();
        ChunkTable_Clear();
        GraphicsTest::TearDown();
        // Load handed over image_.data(), and image_ is destroyed with the fixture, so the game
        // data is pointed away from it here.
        GameData_SetImage(nullptr, 0);
    }

    // Builds a data file from two fixed shaders plus the given effects and scripts, then reads it
    // back through the registered chunk readers. False means that opening the file or reading a
    // chunk failed, with the reason in *error; the refusal tests depend on that. An empty effects
    // list is useful too, since descriptions can be made up from names.
    bool Load(const std::vector<EffectChunkEntry>& effects, std::string* error,
              const std::vector<ScriptChunkScript>& scripts = {})
    {
        GameDataProject project;
        // Without scripts the project's member keeps its default and is not overwritten with an
        // empty list.
        if (!scripts.empty()) project.scripts = scripts;
        ShaderChunkShader s;
        // A filter finds its shader as its own name followed by "_shader", so _filter_wave is
        // drawn by this one. Renaming it would leave _filter_wave without an instance.
        s.name = "_filter_wave_shader";
        s.kind = 2;
        s.vertexSource = PassVertex;
        s.pixelSource = PassPixel;
        s.attributes = {"in_Position"};
        ShaderChunkShader invert;
        invert.name = "_filter_invert_shader";
        invert.kind = 2;
        invert.vertexSource = InvertVertex;
        invert.pixelSource = InvertPixel;
        invert.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
        project.shaders = std::vector<std::optional<ShaderChunkShader>>{s, invert};
        project.effects = effects;
        // The built file goes into a member and not a local because its address is handed to the
        // game data, which is used long after Load returns.
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        // CorruptChunksAreRefused calls Load twice in one test, so the table is emptied before the
        // readers are registered again.
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        Shader_RegisterReader();
        Effects_RegisterReader();
        // Chunks are read only if the file opened; otherwise *error keeps the reason for the
        // failed opening.
        return Form_Open(error) && ChunkTable_ReadRemaining(error);
    }

    // The bytes of the data file under test. They have to outlive the tests' use of the game data
    // and of the chunks found in it.
    std::vector<uint8_t> image_;
};

TEST_F(Effects, DescriptionsTravelThroughTheDataFile)
{
    // Collecting starts before Load because the malformed parameters are reported while the chunk
    // is being read.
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
    // The description sets convertValueToTimeModulated and gives no period, and the period comes
    // out as 1.
    EXPECT_EQ(speed.timePeriod, 1.0f);
    const EffectParameter& pairs = info->parameters[1];
    // Two elements times an array size of 2 make four values, while the description lists three
    // defaults.
    EXPECT_EQ(pairs.ValueCount(), 4);
    EXPECT_EQ(pairs.defaults, (std::vector<double>{1, 2, 3, 0})) << "missing defaults are 0";
    const EffectParameter& on = info->parameters[2];
    // Bool values are held as numbers like the others: true becomes 1, and a minimum of false
    // becomes 0.
    EXPECT_EQ(on.defaults, std::vector<double>{1});
    EXPECT_EQ(on.minimum, std::vector<double>{0});
    const EffectParameter& texture = info->parameters[3];
    // A sampler's default is the name of a sprite, so it lands in defaultTexts and not among the
    // numeric defaults.
    EXPECT_EQ(texture.defaultTexts, std::vector<std::string>{"spr_none"});
    // The options text "repeat|filter" is taken apart at the bar, and each word switches on its
    // own flag.
    EXPECT_TRUE(texture.repeat && texture.filter);
    // Not an object, too many values, values whose count passes 2^64, no type.
    EXPECT_EQ(Logged(), "Malformed parameter in filter/effect _filter_wave\n"
                        "Malformed parameter in filter/effect _filter_wave\n"
                        "Malformed parameter in filter/effect _filter_wave\n"
                        "Malformed parameter in filter/effect _filter_wave\n");

    // The instance carries the defaults as members.
    EffectInstance* instance = EffectsManager_CreateInstance("_filter_wave");
    ASSERT_NE(instance, nullptr);
    ZQObjectBase* effect = instance->m_Effect.pObj;
    EXPECT_EQ(effect->m_Kind, ZQOBJECT_KIND_FILTER_HOST);
    // A parameter with a single value becomes a plain number on the effect object; g_Pairs, with
    // four, becomes an array.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(effect, "g_Speed")->val, 2.0);
    const RValue* array = ZQObjectBase_FindSlotByName(effect, "g_Pairs");
    ASSERT_EQ(array->Kind(), KIND_ARRAY);
    EXPECT_EQ(array->pArray->length, 4);
    // The description doesn't mention this member. The instance is given it anyway, as 0, so a new
    // filter starts in full mode.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(effect, "qvAffectsSingleLayerOnly")->v32, 0);
}

TEST_F(Effects, NamesMakeUpDescriptionsAndTypesAreCompared)
{
    std::string error;
    ASSERT_TRUE(Load({{"_capital", R"({"name": "_capital", "type": "Filter"})"}}, &error)) << error;
    // Type names are compared with their case: "Filter" isn't "filter". The description is still
    // kept, with an unknown type, and asking for an instance of it gives null.
    EXPECT_EQ(EffectsManager_FindInfo("_capital")->type, EffectType_Unknown);
    EXPECT_EQ(EffectsManager_CreateInstance("_capital"), nullptr);
    // The data file describes neither _effect_rain nor _filter_wave here, so both descriptions are
    // made up from the name. An effect name gives a script of the same name, a filter name gives
    // the shader name with "_shader" added.
    const EffectInfo* rain = EffectsManager_FindInfo("_effect_rain");
    EXPECT_EQ(rain->type, EffectType_Script);
    EXPECT_EQ(rain->shaderOrScript, "_effect_rain");
    const EffectInfo* wave = EffectsManager_FindInfo("_filter_wave");
    EXPECT_EQ(wave->type, EffectType_Filter);
    EXPECT_EQ(wave->shaderOrScript, "_filter_wave_shader");
    // Load put a shader called _filter_wave_shader in the file, and that is enough for an instance
    // even without a description.
    EXPECT_NE(EffectsManager_CreateInstance("_filter_wave"), nullptr);
    EXPECT_EQ(EffectsManager_CreateInstance("_filter_none"), nullptr) << "no shader of that name";
    // Parsing a text directly raises a script error, whereas the chunk reader turns the same bad
    // text into a refused load, as CorruptChunksAreRefused shows.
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
    // The message has to name the chunk as well as the cause, so that a broken data file can be
    // traced.
    EXPECT_NE(error.find("FEDS"), std::string::npos) << error;
    EXPECT_NE(error.find("is not JSON"), std::string::npos) << error;
    // An entry count running past the chunk.
    ASSERT_TRUE(Load({{"_ok", "{}"}}, &error)) << error;
    const FormChunk* feds = Form_Current().Find("FEDS");
    ASSERT_NE(feds, nullptr);
    // A FormChunk points at its payload and doesn't hold it. The bytes are copied before one is
    // altered, which leaves image_ as it was built.
    FormChunk broken = *feds;
    std::vector<uint8_t> bytes(broken.payload, broken.payload + broken.size);
    // Byte 4 belongs to the entry count. With 0xFF in it the count no longer agrees with the
    // single entry in the chunk, and the reader has to answer "do not fit".
    bytes[4] = 0xFF;
    broken.payload = bytes.data();
    // The reader is called directly with the altered chunk, without going through the chunk table.
    // The local bytes must stay alive until it returns.
    EXPECT_FALSE(Effects_LoadChunk(broken, &error));
    EXPECT_NE(error.find("do not fit"), std::string::npos) << error;
}

TEST_F(Effects, TimeModulatedValuesCycle)
{
    // A value of 2 with a period of 1 goes round every half second.
    const struct {
        // With a period of 1 the phase is the fractional part of value × seconds: 2 × 0.625 = 1.25
        // gives 0.25, and 2 × 0.5 = 1 gives 0. The sign of the value is kept, so -2 × 0.125 gives
        // -0.25 and not 0.75. A value of 0 stands still.
        double value, seconds, phase;
    } cases[] = {{2, 0.0, 0.0}, {2, 0.125, 0.25}, {2, 0.25, 0.5}, {2, 0.5, 0.0}, {2, 0.625, 0.25},
                 {-2, 0.125, -0.25}, {0, 0.3, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(Effect_TimeModulated(c.value, 1.0, c.seconds), c.phase, 1e-12);
    EXPECT_EQ(Effect_TimeModulated(3.5, 0.0, 7.0), 3.5) << "no period: the value stands";
}

TEST_F(Effects, LayersSharingAnInstanceStepItOnceAFrame)
{
    std::string error;
    // No descriptions are loaded; the shader for _filter_wave is all that the layer's effect
    // needs.
    ASSERT_TRUE(Load({}, &error)) << error;
    CRoom room;
    CLayer* a = Layer_Create(&room, 0, "filter_wave", LayerKind_Room);
    CLayer* b = Layer_Create(&room, 10, "plain", LayerKind_Room);
    // The effect's name is the layer's name with an underscore in front. "plain" leads to no
    // effect, so b's value stays undefined.
    EffectsManager_InitLayer(&room, a);
    EffectsManager_InitLayer(&room, b);
    EffectInstance* instance = Effect_GetInstance(a->m_Effect);
    ASSERT_NE(instance, nullptr) << "filter_wave gets _filter_wave, drawn by _filter_wave_shader";
    EXPECT_EQ(b->m_Effect.Kind(), KIND_UNDEFINED);
    // b receives the same effect value as a, so both layers now lead to one EffectInstance.
    Layer_SetEffect(b, &a->m_Effect);
    // b had no effect when it was initialised, so it is added to the room's effect layers by hand.
    // Without this the second StepRoom, with a inactive, would have no layer through which to
    // reach the instance.
    room.AddEffectLayer(b->m_ID);
    // Read before the step, because StepRoom moves the counter on: with the counter at n, the
    // instance is stamped n and the counter then reads n + 1.
    const int64_t frame = EffectsManager_Frame();
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(instance->m_LastStep, frame);
    EXPECT_EQ(EffectsManager_Frame(), frame + 1);
    a->m_EffectActive = false;
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(instance->m_LastStep, frame + 1) << "the other layer still steps it";
    // Both layers let go of the shared instance while the room is still alive; the room is a local
    // and ends with the test.
    RValue undefined = RuntimeTest::Undefined();
    Layer_SetEffect(a, &undefined);
    Layer_SetEffect(b, &undefined);
}

TEST_F(Effects, PoolSurfacesAreReusedAndFreedAFrameAfterRelease)
{
    // Three surfaces in use at once, two of one size. first and second must differ, since a
    // surface in use can't be handed out again.
    const int32_t first = EffectsManager_AcquireTempSurface(8, 8);
    const int32_t second = EffectsManager_AcquireTempSurface(8, 8);
    const int32_t other = EffectsManager_AcquireTempSurface(4, 4);
    EXPECT_NE(first, second);
    EffectsManager_ReleaseTempSurface(first);
    // A released surface of the same size is handed out again. second has that size too but is
    // still in use.
    EXPECT_EQ(EffectsManager_AcquireTempSurface(8, 8), first);
    EffectsManager_ReleaseTempSurface(first);
    EffectsManager_ReleaseTempSurface(second);
    // The count covers every record in the pool, in use or released: two of 8 × 8 and one of 4 ×
    // 4.
    EXPECT_EQ(EffectsManager_PoolCount(), 3);
    CRoom room;
    // The room has no layers, so these steps do nothing but move the frame on and age the pool.
    // Released surfaces outlast two steps and go at the third.
    EffectsManager_StepRoom(&room);
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(EffectsManager_PoolCount(), 3) << "released one frame ago";
    EffectsManager_StepRoom(&room);
    // Both released records go in one walk, the one moved into a freed
    // place included.
    EXPECT_EQ(EffectsManager_PoolCount(), 1);
    EXPECT_FALSE(GR_Surface_Exists(first));
    EXPECT_FALSE(GR_Surface_Exists(second));
    // Age alone frees nothing: this surface was never released, so the same steps leave it alone.
    EXPECT_TRUE(GR_Surface_Exists(other));
    CollectLog();
    // The id has left the pool by now. Releasing it again is reported in the log and raises no
    // error.
    EffectsManager_ReleaseTempSurface(first);
    EXPECT_NE(Logged().find("not in use"), std::string::npos);
}

// ---- script effects ------------------------------------------------------------------------

// The compiled game of the script-effect test: the constructor _effect_rain
// gives its struct the methods "step" and "cleanup", which count their calls.
struct RainSeen {
    // Counters at file scope, because the compiled scripts are plain functions with a fixed
    // signature and have nowhere else to leave their counts.
    int constructed = 0, steps = 0, cleanups = 0;
} Rain;

// A script body in the form compiled code has. It hands back the result slot it was given without
// touching it, so the caller sees whatever value it put there.
RValue* qvl_Script_RainStep(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++Rain.steps;
    return result;
}

RValue* qvl_Script_RainCleanup(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    ++Rain.cleanups;
    return result;
}

// Runs with the new struct as self and equips it as the script's own code would. It adds just
// "step" and "cleanup"; whatever else the test finds on the struct was put there by the effects
// code.
RValue* qvl_Script__effect_rain(CInstance* self, CInstance*, RValue* result, int, RValue**)
{
    ++Rain.constructed;
    ZQObjectBase* object = Instance_AsObject(self);
    // This is the id RainRef carries, so the static struct asked for is the one belonging to this
    // script.
    CheckConstructor(object, GetStaticStruct(FunctionId_FirstScript));
    RValue method = RuntimeTest::Undefined();
    MakeMethod(&method, qvl_Script_RainStep, self);
    object->AddValue("step", &method, 0);
    // The struct's slot keeps the method alive by itself: the local is freed and reused for the
    // next one, and "step" still runs later in the test.
    method.Free();
    MakeMethod(&method, qvl_Script_RainCleanup, self);
    object->AddValue("cleanup", &method, 0);
    method.Free();
    return result;
}

// The compiled name is the prefix qvl_Script_ followed by the script's name, and since that begins
// with an underscore there are two in a row. The spelling has to agree here, in RainTable and with
// the script entry given to Load.
FunctionRefInfo RainRef = {"qvl_Script__effect_rain", FunctionId_FirstScript};
CompiledFunction RainTable[1] = {{"qvl_Script__effect_rain", qvl_Script__effect_rain, &RainRef}};
CompiledGameInfo RainGame = {nullptr, 0, 0, 0, 1, nullptr, nullptr, RainTable, &StackTraceHead};

TEST_F(Effects, ALayerNamedEffectGetsTheStructOfItsConstructorScript)
{
    // The counters are global, so a repeated run of the test has to start them from 0.
    Rain = RainSeen{};
    Function_FreeAll();
    Function_Compiler_Register();
    CompiledGame_Set(&RainGame);
    // The test works with a global object of its own. The earlier one is kept and put back at the
    // end, so that later tests don't see this one.
    ZQObjectBase* savedGlobal = GlobalObject;
    GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    std::string error;
    ASSERT_TRUE(Load({}, &error, {ScriptChunk_Script("_effect_rain", 0, true)})) << error;
    // The script table is set up by hand from the SCPT chunk and the script compiled before any
    // layer is initialised, because InitLayer runs the constructor straight away.
    Script_Init();
    const FormChunk* scpt = Form_Current().Find("SCPT");
    ASSERT_NE(scpt, nullptr);
    ASSERT_TRUE(Script_Load(scpt->payload, static_cast<uint32_t>(scpt->size)));
    ASSERT_TRUE(Script_Get(0)->Compile());

    CRoom room;
    CLayer* layer = Layer_Create(&room, 0, "effect_rain", LayerKind_Room);
    EffectsManager_InitLayer(&room, layer);
    EffectInstance* instance = Effect_GetInstance(layer->m_Effect);
    ASSERT_NE(instance, nullptr) << "effect_rain gets _effect_rain, made by the script _effect_rain";
    EXPECT_EQ(Rain.constructed, 1);
    ZQObjectBase* effect = instance->m_Effect.pObj;
    // The constructor never sets this member. A script's struct gets it as a filter's object does,
    // starting at 0.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(effect, "qvAffectsSingleLayerOnly")->v32, 0);

    // Its own methods run at the step, once a frame.
    EffectsManager_StepRoom(&room);
    EffectsManager_StepRoom(&room);
    EXPECT_EQ(Rain.steps, 2);
    // Disposing of the struct runs its cleanup.
    const RValue* dispose = ZQObjectBase_FindSlotByName(effect, "@@Dispose@@");
    // The constructor didn't add this method either. Making the instance did, and through it the
    // script's "cleanup" is reached.
    ASSERT_NE(dispose, nullptr);
    RValue result = RuntimeTest::Undefined();
    Method_Invoke(Object_AsInstance(effect), &result, dispose, 0, nullptr);
    EXPECT_EQ(Rain.cleanups, 1);

    RValue undefined = RuntimeTest::Undefined();
    // The layer gives up its struct while the scripts and the compiled game are still in place.
    // Only then are the scripts, their static structs, the function table and the global object
    // taken back.
    Layer_SetEffect(layer, &undefined);
    Layers_DropScriptInstance();
    Script_Free();
    GetStaticStruct_ForgetAll();
    CompiledGame_Set(nullptr);
    GlobalObject = savedGlobal;
    Function_FreeAll();
}

// ---- the filter pass on a real device ----------------------------------------------------

RValue Str(const char* text)
{
    // The caller owns the string and has to free it; returning the value releases nothing.
    RValue v = RuntimeTest::Undefined();
    RValue_MakeString(&v, text);
    return v;
}

// Runs the invert filter on a real layer and reads the outcome back as pixels. SetUp prepares the
// layer, its FilterHost and an off-screen target of W by H; the tests choose a mode on host_, call
// DrawLayer and look at Pixels.
class FilterPass : public Effects {
protected:
    void SetUp() override
    {
        Effects::SetUp();
        std::string error;
        ASSERT_TRUE(Load({{"_filter_invert", InvertDescription}}, &error)) << error;
        GR_Surface_ResetState();
        BeginFrame(Rgba(0, 0, 0));
        target_ = GR_Surface_Create(W, H, -1, SurfaceFormat_RGBA8);
        ASSERT_GE(target_, 0);
        // This name leads to _filter_invert, whose description was loaded above.
        layer_ = Layer_Create(&room_, 0, "filter_invert", LayerKind_Room);
        EffectsManager_InitLayer(&room_, layer_);
        instance_ = Effect_GetInstance(layer_->m_Effect);
        ASSERT_NE(instance_, nullptr);
        // A filter's effect object is a FilterHost, so the cast holds as long as this layer's
        // effect is a filter.
        host_ = static_cast<FilterHost*>(instance_->m_Effect.pObj);
    }
    void TearDown() override
    {
        RValue undefined = RuntimeTest::Undefined();
        // Lets go of the effect first. Targets that a failed test left pushed are then popped
        // before any surface is freed.
        Layer_SetEffect(layer_, &undefined);
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        // The pool gives up its surfaces before GR_Surface_FreeAll takes the rest.
        // Effects::TearDown calls Shutdown once more, so it has to bear a second call.
        EffectsManager_Shutdown();
        GR_Surface_FreeAll();
        Effects::TearDown();
    }

    // The layer as the draw pass draws it: its hooks in the Draw event
    // around a red rectangle at (4, 2)-(12, 10) and a half-transparent
    // green one at (16, 12)-(24, 20), into the target filled with blue.
    void DrawLayer()
    {
        ASSERT_TRUE(GR_Surface_PushTarget(0, target_, -1));
        // Blending is off for the fill so that the blue replaces whatever the new surface holds,
        // and on again for the two rectangles.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        Quad16(0, 0, W, H, Rgba(0, 0, 255));
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        // With these factors a source at alpha 128 covers about half: green over blue gives (0,
        // 128, 127), the value the full-mode test starts from.
        RenderStateManager::SetState(RS_SrcBlend, 5);
        RenderStateManager::SetState(RS_DestBlend, 6);
        // 8 and 0 are the type and number of the Draw event. The hooks look at them, and with
        // another number, such as 64, layer_begin sets nothing up.
        Layer_CallEffectMethod(layer_, "layer_begin", 8, 0);
        Quad16(4, 2, 12, 10, Rgba(255, 0, 0));
        Quad16(16, 12, 24, 20, Rgba(0, 255, 0, 128));
        Layer_CallEffectMethod(layer_, "layer_end", 8, 0);
        // Queued quads have to be drawn while target_ is still the target; after the pop they
        // would land somewhere else.
        GR_Batch_Flush();
        // The pop succeeds only if the hooks left target_ on the stack.
        ASSERT_TRUE(GR_Surface_PopTarget());
    }

    // One value per pixel, row after row, so (x, y) is at y * W + x. Call it after DrawLayer,
    // which has flushed its batch by then.
    std::vector<uint32_t> Pixels() { return Read(GR_Texture_GetNative(GR_Surface_GetTexture(target_))); }

    // Compares the four bytes of two colours one at a time, allowing a difference of 2 for
    // rounding in the blend and in the inversion.
    static bool Near(uint32_t a, uint32_t b)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            // The bytes become signed before they are subtracted. As unsigned values 3 - 5 would
            // wrap to a huge number.
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
                return false;
            }
        }
        return true;
    }

    CRoom room_;
    CLayer* layer_ = nullptr;
    EffectInstance* instance_ = nullptr;
    // The same object as instance_->m_Effect, seen as its own class. The layer's effect value
    // keeps it alive, so it isn't freed here.
    FilterHost* host_ = nullptr;
    int32_t target_ = -1;
};

TEST_F(FilterPass, FullModeInvertsEverythingTheTargetHolds)
{
    host_->m_Elapsed = 125000; // 0.125 s: a value of 2 with period 1 is a quarter round
    DrawLayer();
    const std::vector<uint32_t> pixels = Pixels();
    // Blended green over blue: (0, 128, 127), inverted (255, 127, 128);
    // alpha is the blend's, not inverted.
    const struct {
        // Blue turns into yellow and red into cyan. (11, 9) is the last pixel inside the red
        // rectangle and (12, 9) the first past its right edge, so a picture shifted by one pixel
        // would show.
        int32_t x, y;
        uint32_t colour;
    } cases[] = {{0, 0, Rgba(255, 255, 0)},  {5, 3, Rgba(0, 255, 255)},  {11, 9, Rgba(0, 255, 255)},
                 {12, 9, Rgba(255, 255, 0)}, {17, 13, Rgba(255, 127, 128)}, {31, 23, Rgba(255, 255, 0)}};
    for (const auto& c : cases) {
        // Alpha is forced to 255 before comparing, which leaves the check to the three colour
        // bytes.
        EXPECT_TRUE(Near(pixels[c.y * W + c.x] | 0xFF000000u, c.colour))
            << c.x << "," << c.y << ": " << std::hex << pixels[c.y * W + c.x];
    }
    // The uniforms the pass set stay in the shader's shadow.
    const ShaderRecord* shader = Shader_Get(host_->m_Shader);
    // The starting values of -1 match none of the expectations below.
    float phase = -1.0f, premultiplied = -1.0f, size[2] = {};
    // The uniform's data comes as raw bytes, so each is copied out by its size: 4 for a float, 8
    // for the two floats of qv_pSurfaceDimensions.
    std::memcpy(&phase, GR_Shader_UniformData(shader->deviceShader, GR_Shader_FindUniform(shader, "g_Phase")), 4);
    std::memcpy(&premultiplied,
                GR_Shader_UniformData(shader->deviceShader, GR_Shader_FindUniform(shader, "qv_pPreMultiplyAlpha")), 4);
    std::memcpy(size, GR_Shader_UniformData(shader->deviceShader, GR_Shader_FindUniform(shader, "qv_pSurfaceDimensions")),
                8);
    EXPECT_FLOAT_EQ(phase, 0.25f);
    // In full mode the target's colour isn't treated as premultiplied, so the shader inverts
    // against 1.
    EXPECT_EQ(premultiplied, 0.0f);
    EXPECT_EQ(size[0], W);
    EXPECT_EQ(size[1], H);
    EXPECT_EQ(Shader_GetPending(), nullptr) << "the shader before the pass is current again";
    EXPECT_EQ(RenderStateManager::GetState(RS_AlphaBlendEnable), 1u) << "the render state is restored";
    EXPECT_EQ(EffectsManager_PoolCount(), 1) << "the pass's surface went back to the pool";
}

TEST_F(FilterPass, SingleLayerModeInvertsOnlyTheLayerOverWhatWasThere)
{
    RValue one{};
    one.InitInt32(1);
    // The mode is a member of the effect object and has to be set before DrawLayer, since
    // layer_begin already acts on it.
    host_->AddValue(Effect_SingleLayerMember, &one, 0);
    DrawLayer();
    const std::vector<uint32_t> pixels = Pixels();
    // The green half covers: its inverse, magenta, at half coverage over
    // blue is (128, 0, 255).
    const struct {
        // Pixels the layer didn't touch keep their blue. At (17, 13) premultiplied green (0, 128,
        // 0) at alpha 128 inverts to (128, 0, 128), and the 127 parts of blue left from below
        // bring it to (128, 0, 255).
        int32_t x, y;
        uint32_t colour;
    } cases[] = {{0, 0, Rgba(0, 0, 255)},  {5, 3, Rgba(0, 255, 255)},  {11, 9, Rgba(0, 255, 255)},
                 {12, 9, Rgba(0, 0, 255)}, {17, 13, Rgba(128, 0, 255)}, {31, 23, Rgba(0, 0, 255)}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(pixels[c.y * W + c.x] | 0xFF000000u, c.colour))
            << c.x << "," << c.y << ": " << std::hex << pixels[c.y * W + c.x];
    }
    // The layer was drawn into a temporary surface. After layer_end the host holds none, the
    // target stack is empty and the surface is in the pool again.
    EXPECT_EQ(host_->m_TempSurface, -1);
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
    EXPECT_EQ(EffectsManager_PoolCount(), 1);
    // Outside the Draw event a filter does nothing.
    Layer_CallEffectMethod(layer_, "layer_begin", 8, 64);
    EXPECT_EQ(host_->m_TempSurface, -1);
}

// A script reaches the host's methods as members of its class: each one
// found through the prototype and run on the host it is called on, as a
// script's call runs it.
TEST_F(FilterPass, AFilterHostsMethodsAreMembersScriptsCall)
{
    EXPECT_STREQ(host_->m_ClassName, "FilterHost");
    ASSERT_NE(host_->m_Prototype, nullptr);
    EXPECT_STREQ(host_->m_Prototype->m_ClassName, "FilterHostPrototype");
    // Looks a method up by name and runs it with the host as both self and other. The status must
    // be 0 and the result undefined, since these methods return nothing to a script.
    const auto call = [this](const char* name, std::vector<RValue> args = {}) {
        RValue method = RuntimeTest::Undefined();
        JS_GetProperty(host_, &method, name);
        ASSERT_TRUE(RValue_IsMethodOrFunction(&method)) << name;
        RValue copy = RuntimeTest::Undefined();
        copy.Assign(method);
        RValue result = RuntimeTest::Undefined();
        CInstance* self = Object_AsInstance(host_);
        EXPECT_EQ(Method_InvokeWithArgs(self, self, &result, &copy, static_cast<int>(args.size()), args.data()), 0)
            << name;
        EXPECT_EQ(result.Kind(), KIND_UNDEFINED) << name;
        result.Free();
        copy.Free();
    };
    // These three run on a host that holds no surface and has not been stepped, so they have to
    // cope with having nothing to give back.
    for (const char* name : {"cleanup", "room_start", "@@Dispose@@"}) call(name);

    call("step");
    EXPECT_GE(host_->m_FirstStep, 0) << "the first step starts the clock";

    // A single-layer set-up from a script's own call in the Draw event, and
    // the room's end giving its surface back.
    RValue one{};
    one.InitInt32(1);
    host_->AddValue(Effect_SingleLayerMember, &one, 0);
    ASSERT_TRUE(GR_Surface_PushTarget(0, target_, -1));
    // The event is global state that the host reads when a script makes the call, so it is set to
    // Draw for this part and put back afterwards.
    const int32_t savedType = EventContext.event_type, savedNumber = EventContext.event_number;
    EventContext.event_type = 8;
    EventContext.event_number = 0;
    call("layer_begin", {RuntimeTest::Real(layer_->m_ID)});
    // In single-layer mode layer_begin takes a temporary surface and pushes it on top of target_,
    // which makes the depth 2.
    EXPECT_GE(host_->m_TempSurface, 0);
    EXPECT_EQ(GR_Surface_StackDepth(), 2) << "the temporary surface is the target";
    call("layer_end", {RuntimeTest::Real(layer_->m_ID)});
    EXPECT_EQ(host_->m_TempSurface, -1);
    EXPECT_EQ(GR_Surface_StackDepth(), 1);
    // A set-up whose layer_end never came (a script error in between).
    call("layer_begin", {RuntimeTest::Real(layer_->m_ID)});
    ASSERT_GE(host_->m_TempSurface, 0);
    EventContext.event_type = savedType;
    EventContext.event_number = savedNumber;
    // Without layer_end nobody undoes what layer_begin pushed, so the test does it: the render
    // state first, then the temporary surface, then target_.
    RenderStateManager::PopState(true);
    GR_Surface_PopTarget();
    GR_Surface_PopTarget();
    call("room_end");
    EXPECT_EQ(host_->m_TempSurface, -1);
    // The set-up's surface had this size. If room_end had kept it or lost it, this call would have
    // to add a second record and the count below would be 2.
    EXPECT_GE(EffectsManager_AcquireTempSurface(W, H), 0);
    EXPECT_EQ(EffectsManager_PoolCount(), 1) << "the same surface, back from the pool";
}

TEST_F(FilterPass, TheFxBuiltinsReadAndSetParameters)
{
    Function_FreeAll();
    Function_Effect_Register();
    // Texts the calls take, freed at the end.
    std::vector<RValue> texts;
    // Returns the value and not a reference, because a reference into texts would dangle as soon
    // as the vector grows. The string is freed once, through its entry in texts.
    auto text = [&](const char* t) {
        texts.push_back(Str(t));
        return texts.back();
    };
    RValue fx = CallByName("fx_create", {text("_filter_invert")});
    ASSERT_NE(Effect_GetInstance(fx), nullptr);
    // An unknown filter gives undefined and no script error.
    EXPECT_EQ(CallByName("fx_create", {text("_filter_none")}).Kind(), KIND_UNDEFINED);

    RValue names = CallByName("fx_get_parameter_names", {fx});
    ASSERT_EQ(names.Kind(), KIND_ARRAY);
    ASSERT_EQ(names.pArray->length, 2);
    // Names come in the order of the description, g_Phase and then g_Steps.
    EXPECT_STREQ(RValueString::Text(names.pArray->elements[1].pStr), "g_Steps");
    names.Free();

    // The value is converted to the declared type when it is set: 7.9 is cut to 7, not rounded to
    // 8.
    RValue set = CallByName("fx_set_parameter", {fx, text("g_Steps"), RuntimeTest::Real(7.9)});
    EXPECT_TRUE(set.Kind() == KIND_BOOL && set.val == 1.0);
    RValue steps = CallByName("fx_get_parameter", {fx, text("g_Steps")});
    EXPECT_EQ(steps.Kind(), KIND_INT32) << "an int parameter holds an int";
    EXPECT_EQ(steps.v32, 7);
    RValue undeclared = CallByName("fx_set_parameter", {fx, text("g_Other"), RuntimeTest::Real(1)});
    EXPECT_EQ(undeclared.val, 0.0) << "only declared names are set";
    // The member exists on the object but isn't a declared parameter, so this call doesn't show
    // it; fx_get_single_layer is the way to it.
    EXPECT_EQ(CallByName("fx_get_parameter", {fx, text("qvAffectsSingleLayerOnly")}).Kind(), KIND_UNDEFINED);
    RValue single = CallByName("fx_get_single_layer", {fx});
    EXPECT_EQ(single.Kind(), KIND_INT32);

    RValue all = CallByName("fx_get_parameters", {fx});
    ASSERT_EQ(all.Kind(), KIND_STRUCT);
    EXPECT_STREQ(all.pObj->m_ClassName, "EffectParameterObject");
    EXPECT_EQ(ZQObjectBase_FindSlotByName(all.pObj, "g_Phase")->val, 2.0);
    // The struct is changed and handed back. g_Phase is taken over, while g_Unknown is left out
    // because the description doesn't declare it.
    all.pObj->AddReal("g_Phase", 0.5, 0);
    all.pObj->AddReal("g_Unknown", 9, 0);
    CallByName("fx_set_parameters", {fx, all});
    RValue phase = CallByName("fx_get_parameter", {fx, text("g_Phase")});
    EXPECT_EQ(phase.val, 0.5);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(Effect_GetObject(fx), "g_Unknown"), nullptr);

    // An array value is copied, converted to the parameter's type.
    RValue array = RuntimeTest::Undefined();
    const double values[3] = {1.5, 2.5, 3.5};
    CreateArrayOfReals(&array, 3, values);
    CallByName("fx_set_parameter", {fx, text("g_Steps"), array});
    // Altering the source array after the call must not reach the effect: element 0 reads 1, cut
    // from 1.5, and not 99.
    array.pArray->elements[0].val = 99;
    RValue copied = CallByName("fx_get_parameter", {fx, text("g_Steps")});
    ASSERT_EQ(copied.Kind(), KIND_ARRAY);
    EXPECT_EQ(copied.pArray->elements[0].Kind(), KIND_INT32);
    EXPECT_EQ(copied.pArray->elements[0].v32, 1);
    EXPECT_EQ(copied.pArray->elements[2].v32, 3);
    copied.Free();
    array.Free();
    for (RValue& t : texts) t.Free();
}
} // namespace
