// The device-state layer: how render-state values map to device values and
// which groups a change or a draw leaves dirty.

#include <gtest/gtest.h>

#include "engine/Files/Graphics_API/DeviceStates.h"
#include "graphics_test_support.h"

namespace {

using namespace gfx_test;

// Checks the value tables with plain function calls that need no device, then follows the dirty
// groups on a running one. Render and sampler setters mark groups, and DeviceStates_Apply and
// DeviceStates_BuildSamplers clear them. Tests that look for a new mark therefore open a frame and
// apply first, so that whatever is dirty afterwards comes from the call under test.
TEST(DeviceStateMapping, ValuesOutsideEachTableFallToItsLastEntry)
{
    for (uint32_t v = 0; v < 20; ++v) {
        const uint8_t colour = DeviceStates_ColourFactor(v);
        // 12 and 13 are holes inside the range, so they give 1 just as 0 and 16 do.
        EXPECT_EQ(colour, (v >= 2 && v <= 11) || v == 14 || v == 15 ? v : 1u) << v;
        EXPECT_EQ(DeviceStates_Comparison(v), v >= 1 && v <= 7 ? v : 8u) << v;
        EXPECT_EQ(DeviceStates_StencilOperation(v), v >= 2 && v <= 8 ? v : 1u) << v;
    }
    // Differs from the colour table at 3, 4, 9 and 10 only, which give 5, 6, 7 and 8.
    const uint8_t alpha[16] = {1, 1, 2, 5, 6, 5, 6, 7, 8, 7, 8, 11, 1, 1, 14, 15};
    for (uint32_t v = 0; v < 16; ++v) EXPECT_EQ(DeviceStates_AlphaFactor(v), alpha[v]) << v;
    const uint8_t operation[6] = {1, 3, 2, 4, 5, 1};
    for (uint32_t v = 0; v < 6; ++v) EXPECT_EQ(DeviceStates_BlendOperation(v), operation[v]) << v;
    EXPECT_EQ(DeviceStates_Fill(1), 2);
    EXPECT_EQ(DeviceStates_Fill(2), 2);
    EXPECT_EQ(DeviceStates_Fill(3), 3);
    EXPECT_EQ(DeviceStates_Cull(1), 2);
    EXPECT_EQ(DeviceStates_Cull(2), 3);
    EXPECT_EQ(DeviceStates_Cull(3), 1);
}

class DeviceStates : public GraphicsTest {};

TEST_F(DeviceStates, StatesWithoutADeviceValueChangeNothing)
{
    BeginFrame();
    // States still waiting in the batch layer have to be sent before the apply; sent later, they
    // would mark groups again.
    GR_Batch_Flush();
    DeviceStates_Apply(true);
    ASSERT_EQ(DeviceStates_DirtyGroups(), 0u);
    for (int32_t index : {0, 3, 11, 14, 16, 19, 20, 22, 23, 33}) GR_SetRenderStateNow(index, 7);
    EXPECT_EQ(DeviceStates_DirtyGroups(), 0u);
    GR_SetRenderStateNow(RS_FogEnable, 1);
    EXPECT_EQ(DeviceStates_DirtyGroups(), DeviceGroup_PixelMaterial | DeviceGroup_VertexMaterial);
}

TEST_F(DeviceStates, SamplerValuesWaitForATextureOnTheirStage)
{
    BeginFrame();
    DeviceStates_Apply(true);
    GR_SetTextureStage(3, nullptr);
    GR_SetSamplerStateNow(3, SS_AddressU, 0);
    // The shift by 3 picks the bit of stage 3. The value is stored at once, but without a texture
    // the bit stays clear.
    EXPECT_EQ(DeviceStates_DirtyGroups() & (DeviceGroup_Sampler0 << 3), 0u);
    EXPECT_EQ(DeviceStates_Values().addressU[3], 0u);
    // Binding a texture marks the stage; the next draw builds it.
    GR_SetTextureStage(3, GR_WhiteTexture());
    EXPECT_NE(DeviceStates_DirtyGroups() & (DeviceGroup_Sampler0 << 3), 0u);
    EXPECT_EQ(DeviceStates_BuildSamplers(), 4);
    EXPECT_EQ(DeviceStates_DirtyGroups() & (DeviceGroup_Sampler0 << 3), 0u);
    GR_SetSamplerStateNow(3, SS_AddressU, 1);
    EXPECT_NE(DeviceStates_DirtyGroups() & (DeviceGroup_Sampler0 << 3), 0u);
    GR_SetSamplerStateNow(3, SS_MipEnable, 1); // not a device value
    GR_SetTextureStage(3, nullptr);
}

TEST_F(DeviceStates, ADrawWithoutBuiltinBuffersLeavesThemDirty)
{
    BeginFrame();
    DeviceStates_Apply(true);
    DeviceStates_MarkDirty(DeviceGroup_All);
    DeviceStates_Apply(false);
    EXPECT_EQ(DeviceStates_DirtyGroups(), DeviceGroup_BuiltinBuffers);
    DeviceStates_Apply(true);
    EXPECT_EQ(DeviceStates_DirtyGroups(), 0u);
}

TEST_F(DeviceStates, SaveAndRestoreBringBackEveryValue)
{
    BeginFrame();
    GR_SetRenderStateNow(RS_CullMode, 2);
    DeviceStates_Save();
    GR_SetRenderStateNow(RS_CullMode, 0);
    GR_SetRenderStateNow(RS_ZEnable, 0);
    // Clears the groups, so the marks seen at the end come from the restore. It has to mark every
    // state group, because the device now holds the values set in between.
    DeviceStates_Apply(true);
    DeviceStates_Restore();
    EXPECT_EQ(DeviceStates_Values().cullMode, 2u);
    EXPECT_EQ(DeviceStates_DirtyGroups() & DeviceGroup_States, DeviceGroup_States);
}

} // namespace
