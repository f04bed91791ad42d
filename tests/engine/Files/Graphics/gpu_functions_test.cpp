// The GPU-state built-ins as scripts call them: the group's 127 names in
// order, blend modes and equations read back, the whole state through a
// ds_map and back, the argument checks, the scissor and the texture flush
// on a real device.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Functions.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace gfx_test;
using RuntimeTest::Real;

// Registers the GPU group by itself in an emptied function table, so its names start at index 0.
// The helpers find a built-in by name and call it as a script would, with one result slot shared
// by all calls.
class GpuFunctions : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Function_GPU_Register();
        // Call frees the slot before using it, so it has to hold a proper value before the first
        // call.
        result_ = RuntimeTest::Undefined();
    }
    void TearDown() override
    {
        result_.Free();
        // Sprite culling is a global flag outside the render state, so Reset doesn't cover it;
        // SettersCheckTheirArguments leaves it set.
        Sprite_NoCull = false;
        RenderStateManager::Reset();
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // The returned reference is to result_ and lasts until the next Call, which frees the value
    // and writes a new one. Copy out what is needed before calling again.
    RValue& Call(const char* name, std::vector<RValue> values = {})
    {
        std::vector<RValue*> pointers;
        // The pointers lead into the by-value argument vector, which no longer grows and lives
        // until the call has returned.
        for (RValue& v : values) pointers.push_back(&v);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        result_.Free();
        result_ = RuntimeTest::Undefined();
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        return result_;
    }
    // Reads the result as a double, which suits built-ins answering with a real or a bool.
    double Number(const char* name, std::vector<RValue> values = {}) { return Call(name, std::move(values)).val; }
    // Runs the call and returns the text of the error it raises.
    std::string Error(const char* name, std::vector<RValue> values = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, std::move(values)); });
    }
    // Copies the elements out, so the list outlasts the next Call. An answer that isn't an array
    // gives an empty list, and the comparison then fails without reading elements that don't
    // exist.
    std::vector<double> Array(const char* name)
    {
        const RValue& v = Call(name);
        std::vector<double> out;
        if (v.Kind() != KIND_ARRAY) return out;
        for (int32_t i = 0; i < v.pArray->length; ++i) out.push_back(v.pArray->elements[i].val);
        return out;
    }
    // Several setters take their values either one by one or as a single array; this makes the
    // array form.
    static RValue ArrayOf(std::initializer_list<double> values)
    {
        RValue v = RuntimeTest::Undefined();
        std::vector<double> list(values);
        CreateArrayOfReals(&v, static_cast<int32_t>(list.size()), list.data());
        return v;
    }

    RValue result_;
};

TEST_F(GpuFunctions, TheGroupRegistersItsNamesInOrder)
{
    ASSERT_EQ(Function_Count(), 127);
    const char* name = nullptr;
    const struct {
        int32_t index;
        // Indexes at the places where one family of names gives way to another. Together with the
        // count of 127, the last being 126, a name added or dropped shows up as a shift in those
        // after it.
        const char* name;
    } anchors[] = {{0, "matrix_get"},
                   {10, "matrix_inverse"},
                   {11, "draw_texture_flush"},
                   {12, "draw_flush"},
                   {13, "matrix_stack_push"},
                   {18, "matrix_stack_is_empty"},
                   {19, "gpu_set_sprite_cull"},
                   {44, "gpu_set_texfilter"},
                   {48, "gpu_set_tex_filter"},
                   {64, "gpu_get_sprite_cull"},
                   {93, "gpu_get_texfilter"},
                   {113, "gpu_push_state"},
                   {118, "gpu_get_scissor"},
                   {119, "draw_light_define_ambient"},
                   {126, "draw_get_lighting"}};
    for (const auto& a : anchors) {
        Function_GetInfo(a.index, &name, nullptr, nullptr);
        EXPECT_STREQ(name, a.name) << a.index;
    }
    // The blend getters by factor follow the combined ones.
    int32_t ext = -1, src = -1;
    Function_Find("gpu_get_blendmode_ext_sepalpha", &ext);
    Function_Find("gpu_get_blendmode_src", &src);
    // The two must be neighbours: the getters for single factors begin directly after the last
    // combined one.
    EXPECT_EQ(src, ext + 1);
    int32_t argc = 0;
    Function_GetInfo(ext + 0, nullptr, nullptr, &argc);
    Function_Find("gpu_get_tex_max_aniso_ext", &ext);
    Function_GetInfo(ext, nullptr, nullptr, &argc);
    EXPECT_EQ(argc, 2);
    EXPECT_EQ(Draw_GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(Number("matrix_stack_is_empty"), 1.0);
}

TEST_F(GpuFunctions, BlendModesAndEquationsReadBackInScriptTerms)
{
    const struct {
        int mode;
        double readBack;
        // The mode is read back from the factors and not from the operation. Mode 5 sets 5 and 2
        // like mode 1 and differs only in its operation, so it reads back as 1. Mode 4 sets 2 and
        // 2, which belongs to no mode with a number of its own, and gives -1. Mode 7 isn't known
        // and acts as 0.
        uint32_t src, dest, op;
    } modes[] = {{0, 0, 5, 6, 0}, {1, 1, 5, 2, 0}, {2, 2, 5, 4, 0}, {3, 3, 1, 4, 0},
                 {4, -1, 2, 2, 3}, {5, 1, 5, 2, 2}, {7, 0, 5, 6, 0}};
    for (const auto& m : modes) {
        EXPECT_EQ(Number("gpu_set_blendmode", {Real(m.mode)}), -1.0);
        EXPECT_EQ(Number("gpu_get_blendmode"), m.readBack) << m.mode;
        // The alpha factors are checked because a plain blend mode has to set them along with the
        // colour ones.
        EXPECT_EQ(RenderStateManager::GetState(RS_SrcBlendAlpha), m.src);
        EXPECT_EQ(RenderStateManager::GetState(RS_DestBlendAlpha), m.dest);
        EXPECT_EQ(RenderStateManager::GetState(RS_BlendOpAlpha), m.op);
    }
    // An unknown equation falls back to operation 0, which scripts see as 1: their numbers aren't
    // the device's.
    Call("gpu_set_blendequation", {Real(9)});
    EXPECT_EQ(RenderStateManager::GetState(RS_BlendOp), 0u);
    EXPECT_EQ(Number("gpu_get_blendequation"), 1.0);
    Call("gpu_set_blendequation_sepalpha", {Real(3), Real(4)});
    EXPECT_EQ(Array("gpu_get_blendequation_sepalpha"), (std::vector<double>{3, 4}));
    // Giving alpha its own equation also has to switch separate alpha blending on, or the second
    // value would have no effect.
    EXPECT_EQ(RenderStateManager::GetState(RS_SeparateAlphaEnable), 1u);

    // More than two values are accepted and the 99 is ignored. The alpha factors take the same
    // pair, hence 5, 6, 5, 6.
    Call("gpu_set_blendmode_ext", {ArrayOf({5, 6, 99})});
    EXPECT_EQ(Array("gpu_get_blendmode_ext_sepalpha"), (std::vector<double>{5, 6, 5, 6}));
    Call("gpu_set_blendmode_ext_sepalpha", {Real(1), Real(2), Real(3), Real(4)});
    // Factors 1 and 2 match no blend mode, so the getter has no number to give.
    EXPECT_EQ(Number("gpu_get_blendmode"), -1.0);
    EXPECT_EQ(Number("gpu_get_blendmode_destalpha"), 4.0);
    EXPECT_EQ(Error("gpu_set_blendmode_ext_sepalpha", {ArrayOf({1, 2, 3})}),
              "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
    EXPECT_EQ(Error("gpu_set_blendmode_ext", {ArrayOf({1})}), "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    // The fog array must have exactly four values: five are refused, unlike the surplus value
    // gpu_set_blendmode_ext takes above.
    EXPECT_EQ(Error("gpu_set_fog", {ArrayOf({1, 2, 3, 4, 5})}), "gpu_set_fog() - invalid array (must be 4 values)");
}

TEST_F(GpuFunctions, SettersCheckTheirArguments)
{
    const struct {
        const char* name;
        std::vector<RValue> args;
        // Messages are compared whole, including the function name they give, which isn't always
        // the one called: gpu_get_tex_max_aniso reports itself as gpu_get_texmaxaniso().
        const char* message;
    } cases[] = {
        {"gpu_set_stencil_func", {Real(0)}, "Invalid argument cmp_func - should be one of the cmpfunc_* constants"},
        {"gpu_set_stencil_pass", {Real(9)}, "Invalid argument stencil_op - should be one of the stencilop_* constants"},
        {"gpu_set_zwriteenable", {}, "gpu_set_zwriteenable() - wrong number of parameters (takes a single true/false "
                                     "parameter)"},
        {"gpu_get_cullmode", {Real(1)}, "gpu_get_cullmode() - shouldn't take any arguments"},
        {"gpu_get_colorwriteenable", {Real(1)}, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
        {"gpu_get_texfilter_ext", {}, "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index"},
        {"gpu_get_tex_max_aniso", {Real(1)}, "gpu_get_texmaxaniso() - shouldn't take any parameters"},
        {"gpu_set_blendequation_sepalpha", {Real(1)}, "gpu_set_blendequation() - should be passed two parameters"},
        {"gpu_set_texrepeat_ext", {Real(1)}, "gpu_set_texrepeat_ext() - incorrect number of parameters, should be "
                                             "(stage,repeat)"},
        {"gpu_set_state", {}, "gpu_set_state() - wrong number of arguments - should take ds_map"},
        {"gpu_set_state", {Real(4321)}, "gpu_set_state() - ds_map index is invalid"},
    };
    // A refused setter must leave the state as it was, so the stencil function is compared before
    // and after the failing calls.
    const uint32_t before = RenderStateManager::GetState(RS_StencilFunc);
    for (const auto& c : cases) EXPECT_EQ(Error(c.name, c.args), c.message) << c.name;
    EXPECT_EQ(RenderStateManager::GetState(RS_StencilFunc), before);
    // The map lock is free again after the invalid-map error.
    EXPECT_EQ(Number("gpu_get_state") >= 0, true);

    CollectLog();
    // 0 and 17 lie just outside the accepted 1 to 16. They are logged and not raised, and the
    // sampler keeps its value.
    const uint32_t aniso = RenderStateManager::GetSamplerState(3, SS_MaxAniso);
    Call("gpu_set_tex_max_aniso", {Real(0)});
    Call("gpu_set_tex_max_aniso_ext", {Real(3), Real(17)});
    EXPECT_EQ(RenderStateManager::GetSamplerState(3, SS_MaxAniso), aniso);
    EXPECT_EQ(Logged(), "gpu_set_tex_max_aniso() - value must be between 1 and 16\n"
                        "gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    // Texture stages run from 0 to 7. Outside them the getters answer a fixed value, 0 for the
    // filter and -1 for the mip bias, and the setter does nothing.
    EXPECT_EQ(Number("gpu_get_texfilter_ext", {Real(8)}), 0.0);
    EXPECT_EQ(Number("gpu_get_tex_mip_bias_ext", {Real(-1)}), -1.0);
    Call("gpu_set_texfilter_ext", {Real(8), Real(1)});
    Call("gpu_set_texfilter_ext", {Real(2), Real(1)});
    EXPECT_EQ(Number("gpu_get_texfilter_ext", {Real(2)}), 1.0);
    // Only stage 2 was switched on, and the getter without a stage doesn't show it.
    EXPECT_EQ(Number("gpu_get_texfilter"), 0.0);
    Call("gpu_set_texrepeat", {Real(1)});
    // Without a stage number the setter covers all eight stages. Repeat is stored as address mode
    // 0, while the script's getter answers 1 for it.
    for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(RenderStateManager::GetSamplerState(s, SS_AddressV), 0u);
    EXPECT_EQ(Number("gpu_get_tex_repeat_ext", {Real(7)}), 1.0);

    Call("gpu_set_fog", {Real(1), Real(0x123456), Real(10), Real(200)});
    // With fog off, the other three arguments are ignored: colour, start and end stay as the call
    // before set them. The colour 0x123456 reads back with full alpha as 0xFF123456.
    Call("gpu_set_fog", {Real(0), Real(0xFFFFFF), Real(1), Real(2)});
    EXPECT_EQ(Array("gpu_get_fog"), (std::vector<double>{0, double(0xFF123456u), 10, 200}));
    Call("gpu_set_colourwriteenable", {Real(1), Real(0), Real(1), Real(0)});
    EXPECT_EQ(Array("gpu_get_colourwriteenable"), (std::vector<double>{1, 0, 1, 0}));
    Call("gpu_set_depth", {Real(123.5)});
    EXPECT_EQ(Number("gpu_get_depth"), 123.5);
    Call("gpu_set_sprite_cull", {Real(0)});
    // The flag is stored the other way round: culling off sets Sprite_NoCull.
    EXPECT_TRUE(Sprite_NoCull);
    EXPECT_EQ(Number("gpu_get_sprite_cull"), 0.0);
}

TEST_F(GpuFunctions, TheStateMapRestoresEveryState)
{
    // Values that a reset wouldn't leave behind, so that finding them again shows the map brought
    // them back.
    Call("gpu_set_fog", {Real(1), Real(0xFEDCBA), Real(0.25), Real(99.5)});
    Call("gpu_set_blendmode_ext_sepalpha", {Real(2), Real(3), Real(4), Real(5)});
    Call("gpu_set_tex_min_mip_ext", {Real(3), Real(1.5)});
    Call("gpu_set_tex_max_aniso_ext", {Real(6), Real(9)});
    Call("gpu_set_stencil_ref", {Real(77)});
    RenderStateManager::SetState(RS_AlphaFunc, 6);
    RenderStateBlock saved;
    for (int32_t i = 0; i < RenderState_Count; ++i) saved.render[i] = RenderStateManager::GetState(i);
    // Sampler values lie in one row, ten to a stage: index 37 is value 7 of stage 3.
    for (int32_t i = 0; i < SamplerValue_Count; ++i) saved.sampler[i] = RenderStateManager::GetSamplerState(i / 10, i % 10);

    const int32_t map = static_cast<int32_t>(Number("gpu_get_state"));
    {
        // The map pointer is good only under the lock. The scope ends before gpu_set_state is
        // called, which takes the lock itself.
        DsMutexGuard lock;
        CDS_Map* m = DsMap_Get(map);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Size(), 106);
        RValue key = RuntimeTest::Undefined();
        RValue_MakeString(&key, "fogcolor");
        // 4278190080 is 0xFF000000. The colour is stored as an unsigned number with full alpha;
        // read as a signed one it would be negative.
        EXPECT_GE(m->Find(key)->value.val, 4278190080.0);
        // Sampler keys end in the stage number, so this one belongs to stage 3.
        RValue_AssignString(&key, "mipmip3");
        EXPECT_EQ(m->Find(key)->value.val, 1.5);
        RValue_AssignString(&key, "fogstart");
        EXPECT_EQ(m->Find(key)->value.val, 0.25);
        key.Free();
    }

    RenderStateManager::Reset();
    // Moves the value further from the saved 1.5, so the comparison below can't pass on a
    // leftover.
    Call("gpu_set_tex_min_mip_ext", {Real(3), Real(-4)});
    EXPECT_EQ(Number("gpu_set_state", {Real(map)}), -1.0);
    for (int32_t i = 1; i < RenderState_Count; ++i) {
        // The states listed here have no key in the map. They stay as Reset left them and can't be
        // compared with the saved ones.
        const bool keyed = i != RS_FillMode && i != 3 && i != 14 && i != 16 && i != 19 && i != 20 && i != 21 &&
                           i != 22 && i != 23 && i != 36 && i != 37;
        if (keyed) {
            EXPECT_EQ(RenderStateManager::GetState(i), saved.render[i]) << "render state " << i;
        }
    }
    for (int32_t i = 0; i < SamplerValue_Count; ++i) {
        EXPECT_EQ(RenderStateManager::GetSamplerState(i / 10, i % 10), saved.sampler[i]) << "sampler value " << i;
    }

    // Hand-made maps: a bare sampler key is stage 0, stages past 7 and
    // unknown or numeric keys set nothing.
    const int32_t hand = CreateDsMap(4, "magfilter", 1.0, nullptr, "magfilter12", 1.0, nullptr, "minmip0", 3.0,
                                     nullptr, "zfunc", 4.0, nullptr);
    // Joins the four entries made above, so the map has a render state added after creation as
    // well.
    DsMap_TryAddReal(hand, "cullmode", 2);
    RenderStateManager::Reset();
    Call("gpu_set_state", {Real(hand)});
    EXPECT_EQ(RenderStateManager::GetSamplerState(0, SS_MagFilter), 1u);
    EXPECT_EQ(RenderStateManager::GetState(RS_ZFunc), 4u);
    EXPECT_EQ(RenderStateManager::GetState(RS_CullMode), 2u);
    const int32_t numeric = CreateDsMap(0);
    {
        DsMutexGuard lock;
        RValue k = RuntimeTest::Real(12), v = RuntimeTest::Real(5);
        DsMap_Get(numeric)->Add(k, v);
    }
    // A key that is a number is passed over without an error, and the call still returns its usual
    // -1.
    EXPECT_EQ(Number("gpu_set_state", {Real(numeric)}), -1.0);
    DsMap_Destroy(map);
    DsMap_Destroy(hand);
    DsMap_Destroy(numeric);
}

// Whether another thread can take "DsMutex" while an error is being raised:
// asked from the reporter's look at the running bytecode, which every raise
// on the main thread makes.
std::atomic<bool> MapLockTaken{false};
// Kept at file scope because the hook can't wait for the thread: if the raising code still held
// the lock, joining there would never end. The test joins it once the error has been caught.
std::thread MapLockTaker;
bool MapLockFreeWhileRaising = false;
// Installed as the hook that runs in the middle of a raise. It starts a thread that takes the map
// lock, notes whether that worked within the waiting time, and returns false so that no code
// position is reported.
bool AskWhetherTheMapLockIsFree(RuntimeErrorCodePosition*)
{
    MapLockTaken = false;
    MapLockTaker = std::thread([] {
        DsMutexGuard lock;
        MapLockTaken = true;
    });
    MapLockFreeWhileRaising = WaitFor([] { return MapLockTaken.load(); });
    return false;
}

TEST_F(GpuFunctions, SetStateRaisesItsErrorsWithTheMapLockLetGo)
{
    // The entry's value is a text that can't be turned into a number, so the failure comes while
    // gpu_set_state is applying the map. The undefined handle in the first case fails earlier, at
    // the argument.
    const int32_t map = CreateDsMap(1, "zfunc", 0.0, "not a number");
    const struct {
        RValue handle;
        const char* message;
    } cases[] = {
        {RuntimeTest::Undefined(), "gpu_set_state argument 1 incorrect type (undefined)"},
        {Real(map), "unable to convert string"},
    };
    const RuntimeErrorCodePositionFn saved = RuntimeError_CodePositionHook;
    RuntimeError_CodePositionHook = AskWhetherTheMapLockIsFree;
    for (const auto& c : cases) {
        MapLockFreeWhileRaising = false;
        const std::string message = Error("gpu_set_state", {c.handle});
        // By now the error has left the built-in, so the thread can finish either way. It must be
        // joined before the next round, since assigning to a std::thread that is still joinable
        // ends the program.
        if (MapLockTaker.joinable()) MapLockTaker.join();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(MapLockFreeWhileRaising) << message;
    }
    // The hook is global and would otherwise run at every error in later tests.
    RuntimeError_CodePositionHook = saved;
    DsMap_Destroy(map);
}

TEST_F(GpuFunctions, TheScissorNeedsAWholeRectangle)
{
    BeginFrame();
    Call("gpu_set_scissor", {Real(1), Real(2), Real(10), Real(11)});
    const RValue& s = Call("gpu_get_scissor");
    ASSERT_EQ(s.Kind(), KIND_STRUCT);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(s.pObj, "w")->val, 10.0);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(s.pObj, "h")->val, 11.0);
    RValue partial = RuntimeTest::Undefined();
    // A struct like the one gpu_get_scissor returns, at first without "h".
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    partial.InitObject(object);
    ZQObjectBase_InitAsStruct(&partial);
    object->AddReal("x", 0, 0);
    object->AddReal("y", 0, 0);
    object->AddReal("w", 5, 0);
    // Leaves a quad waiting in the batch, so that a flush shows as one more batch.
    Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
    const BatchStats before = GR_Batch_Stats();
    Call("gpu_set_scissor", {partial});
    // The waiting quad is drawn even though the incomplete struct then changes nothing.
    EXPECT_EQ(GR_Batch_Stats().batches, before.batches + 1) << "the batch is drawn first";
    Call("gpu_set_scissor", {Real(3)});
    int32_t r[4];
    GR_GetScissor(r);
    // Neither the struct without "h" nor the bare number touched the rectangle: it is still 10 by
    // 11.
    EXPECT_EQ(r[2], 10);
    EXPECT_EQ(r[3], 11);
    object->AddReal("h", 6, 0);
    Call("gpu_set_scissor", {partial});
    GR_GetScissor(r);
    EXPECT_EQ(r[3], 6);
    GR_D3D_EndFrame();
}

TEST_F(GpuFunctions, ATextureFlushReleasesTexturesThatComeBackWhenDrawn)
{
    std::vector<uint32_t> pixels(16, Rgba(0, 255, 0));
    const int32_t id = GR_Texture_CreateFromPixels(4, 4, pixels.data(), 64, SurfaceFormat_RGBA8, 0);
    NativeTexture* native = GR_Texture_GetNative(id);
    ASSERT_NE(native, nullptr);
    BeginFrame();
    Quad24(0, 0, 8, 8, Rgba(255, 255, 255), native);
    GR_Batch_Flush();
    // Drawing is what brings the device texture into being, so the quad has to be flushed before
    // there is one to release.
    ASSERT_NE(NativeTexture_DeviceTexture(native), nullptr);
    EXPECT_EQ(Number("draw_texture_flush"), 0.0);
    // The flush drops the device's copy but keeps the NativeTexture, so the pointer may still be
    // drawn with.
    EXPECT_EQ(NativeTexture_DeviceTexture(native), nullptr);
    // A white quad shows the texture's own colour. Reading green back proves the pixels were
    // uploaded again and not just that a texture exists.
    Quad24(0, 0, 8, 8, Rgba(255, 255, 255), native);
    const std::vector<uint32_t> frame = ReadFrame();
    EXPECT_EQ(At(frame, 3, 3), Rgba(0, 255, 0));
    EXPECT_NE(NativeTexture_DeviceTexture(native), nullptr);
    GR_D3D_EndFrame();
    GR_Texture_FreeNative(id);
}

} // namespace
