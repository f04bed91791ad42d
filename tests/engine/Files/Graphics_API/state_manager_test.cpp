// The render-state manager's bookkeeping: what becomes dirty, what a flush
// hands on, and the state stack. No device is needed.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"

namespace {

// Exercises the state manager with no device: tests set states, samplers, textures and blend
// modes, then compare the dirty masks, the sent values and the stack with what they should be. The
// manager is static and outlives each test, so the fixture resets it and empties its stack before
// and after. Console text goes through a hook into one shared string, which lets tests check the
// exact messages for stack overflow and underflow.
std::string Lines;
void Collect(const char* text) { Lines += text; }

class StateManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset marks every value dirty and Flush then counts them all as sent, so a test starts
        // with empty masks. The tests that compare a mask with a single bit depend on this.
        RenderStateManager::Reset();
        RenderStateManager::Flush();
        while (RenderStateManager::StackCount() > 0) RenderStateManager::PopState(false);
        Lines.clear();
        ConsoleOutputHook = &Collect;
    }
    // Flushing here marks values as sent to a device that does not exist; a
    // later test that opens a real device must not inherit that belief.
    void TearDown() override
    {
        while (RenderStateManager::StackCount() > 0) RenderStateManager::PopState(false);
        RenderStateManager::Reset();
        // Unhooked so that output after this test no longer lands in the shared string.
        ConsoleOutputHook = nullptr;
    }
};

TEST_F(StateManager, ResetGivesTheDefaultsAndMarksEverythingDirty)
{
    // The 4 has to be flushed, not just set: Reset goes back to the sent operation, and the check
    // further down expects to find 4.
    RenderStateManager::SetState(RS_BlendOp, 4);
    RenderStateManager::Flush();
    RenderStateManager::Reset();
    EXPECT_EQ(RenderStateManager::RenderDirtyMask(), ~uint64_t{0});
    EXPECT_EQ(RenderStateManager::SamplerDirtyMask(0), ~uint64_t{0});
    EXPECT_EQ(RenderStateManager::SamplerDirtyMask(1), ~uint64_t{0});
    EXPECT_NE(RenderStateManager::AnyDirty(), 0u);
    // Float states are held as their bits, so the fog end of 1.0f is compared as 0x3F800000.
    const struct {
        int32_t index;
        uint32_t value;
    } defaults[] = {{RS_FillMode, 3}, {RS_ZWriteEnable, 1}, {RS_SrcBlend, 5}, {RS_DestBlend, 6}, {RS_ZFunc, 4},
                    {RS_AlphaFunc, 5}, {RS_AlphaBlendEnable, 1}, {RS_FogEnd, 0x3F800000}, {RS_ColourWriteEnable, 15},
                    {RS_StencilFunc, 8}, {RS_StencilReadMask, 0xFFFFFFFF}, {RS_DestBlendAlpha, 6}};
    for (const auto& d : defaults) EXPECT_EQ(RenderStateManager::GetState(d.index), d.value) << d.index;
    // Operations 36 and 37 keep what was sent.
    EXPECT_EQ(RenderStateManager::GetState(RS_BlendOp), 4u);
    EXPECT_EQ(RenderStateManager::GetSamplerState(3, SS_MaxMip), 0x41800000u);
    EXPECT_EQ(RenderStateManager::GetSamplerState(7, SS_MipEnable), 2u);
    // State 38 is one past the last state, 37, and reads as 0.
    EXPECT_EQ(RenderStateManager::GetState(38), 0u);
    // Reset keeps the sent operation, so only a flush takes the 4 back out of
    // the state a later test's device starts from.
    RenderStateManager::SetState(RS_BlendOp, 0);
    RenderStateManager::Flush();
}

TEST_F(StateManager, SettingBackToTheSentValueClearsExactlyItsBit)
{
    // The sent value is 1 after SetUp, so 0 differs and sets the bit; the 1 below matches again
    // and clears it without a flush.
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    EXPECT_EQ(RenderStateManager::RenderDirtyMask(), uint64_t{1} << RS_AlphaBlendEnable);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
    EXPECT_EQ(RenderStateManager::RenderDirtyMask(), 0u);
    EXPECT_EQ(RenderStateManager::AnyDirty(), 0u);

    // Stage 4, max anisotropy: sampler value 48, word 0 bit 48.
    RenderStateManager::SetState(RS_ZEnable, 1);
    // Each stage has ten sampler values, numbered stage * 10 + state: 4 * 10 + 8 = 48. The 16 set
    // next is the sent value, so the bit goes out again while the render bit for depth stays.
    RenderStateManager::SetSamplerState(4, SS_MaxAniso, 4);
    EXPECT_EQ(RenderStateManager::SamplerDirtyMask(0), uint64_t{1} << 48);
    RenderStateManager::SetSamplerState(4, SS_MaxAniso, 16);
    EXPECT_EQ(RenderStateManager::SamplerDirtyMask(0), 0u);
    EXPECT_EQ(RenderStateManager::RenderDirtyMask(), uint64_t{1} << RS_ZEnable);
    // Values 64-79 live in the second word.
    RenderStateManager::SetSamplerState(7, SS_MinFilter, 0);
    // Stage 7, state 1 is value 7 * 10 + 1 = 71, which is bit 7 of the second word.
    EXPECT_EQ(RenderStateManager::SamplerDirtyMask(1), uint64_t{1} << (71 - 64));
    // Out-of-range stages and states are ignored.
    RenderStateManager::SetSamplerState(8, 0, 5);
    // By the same numbering, state 10 of stage 0 would be value 10, the first value of stage 1, so
    // the state needs its own range check besides the stage.
    RenderStateManager::SetSamplerState(0, 10, 5);
    EXPECT_EQ(RenderStateManager::GetSamplerState(8, 0), 0u);
}

TEST_F(StateManager, FlushHandsOnOnlyDirtyValues)
{
    RenderStateManager::SetState(RS_CullMode, 2);
    RenderStateManager::SetSamplerState(0, SS_AddressU, 0);
    RenderStateManager::Flush();
    EXPECT_EQ(RenderStateManager::AnyDirty(), 0u);
    EXPECT_EQ(RenderStateManager::GetSentState(RS_CullMode), 2u);
    EXPECT_EQ(RenderStateManager::GetSentSamplerState(0, SS_AddressU), 0u);
    // The flush also has to reach the device-side block, not only the manager's record of what was
    // sent.
    EXPECT_EQ(DeviceStates_Values().cullMode, 2u);
    EXPECT_EQ(DeviceStates_Values().addressU[0], 0u);
    // No Flush is needed after ResendAll: the masks are already clear when it returns.
    RenderStateManager::ResendAll();
    EXPECT_EQ(RenderStateManager::AnyDirty(), 0u);
}

TEST_F(StateManager, BlendModesSetBothColourAndAlphaFactors)
{
    // Factor 1 is zero, 2 is one, 4 the inverse source colour, 5 the source alpha and 6 its
    // inverse. Mode 1 is thus s*a + d, and mode 7 gives the same pair as mode 0.
    const struct {
        int32_t mode;
        uint32_t source, destination;
    } modes[] = {{0, 5, 6}, {1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {7, 5, 6}};
    for (const auto& m : modes) {
        GR_SetBlendMode(m.mode);
        EXPECT_EQ(RenderStateManager::GetState(RS_SrcBlend), m.source) << m.mode;
        EXPECT_EQ(RenderStateManager::GetState(RS_SrcBlendAlpha), m.source) << m.mode;
        EXPECT_EQ(RenderStateManager::GetState(RS_DestBlend), m.destination) << m.mode;
        EXPECT_EQ(RenderStateManager::GetState(RS_DestBlendAlpha), m.destination) << m.mode;
    }
    GR_SetTextureInterpolation(false);
    EXPECT_FALSE(GR_GetTextureInterpolation());
    // Read from stage 7, the last one, to show that the switch is not limited to stage 0.
    EXPECT_EQ(RenderStateManager::GetSamplerState(7, SS_MinFilter), 0u);
    GR_SetTextureInterpolation(true);
    EXPECT_TRUE(GR_GetTextureInterpolation());
}

TEST_F(StateManager, ThirtyOnePushesFitAndTheThirtySecondOverwritesTheTop)
{
    // Push number i saves reference i, so the blocks hold 1 to 31 from bottom to top.
    for (uint32_t i = 1; i <= 31; ++i) {
        RenderStateManager::SetState(RS_AlphaRef, i);
        RenderStateManager::PushState();
    }
    EXPECT_EQ(RenderStateManager::StackCount(), 31);
    EXPECT_EQ(Lines, "");
    RenderStateManager::SetState(RS_AlphaRef, 32);
    RenderStateManager::PushState();
    EXPECT_EQ(Lines, "GPU state stack has run out of space\n");
    EXPECT_EQ(RenderStateManager::StackCount(), 31);
    // The push with 32 only printed the message: the block on top still holds 31, and the pop
    // below brings back 31, not 32.
    EXPECT_EQ(RenderStateManager::PeekPrevState(RS_AlphaRef), 31u);
    EXPECT_EQ(RenderStateManager::PeekPrevState(38), 0u);
    RenderStateManager::PopState(false);
    EXPECT_EQ(RenderStateManager::GetState(RS_AlphaRef), 31u);
    while (RenderStateManager::StackCount() > 0) RenderStateManager::PopState(false);
    // The last pop restores the first block pushed, which held 1.
    EXPECT_EQ(RenderStateManager::GetState(RS_AlphaRef), 1u);
}

TEST_F(StateManager, PopOnAnEmptyStackRestoresTheBottomBlockOnlyWhereItDiffers)
{
    // The push and pop leave the count at 0, but the bottom block still holds fog on. The flush
    // makes 1 the sent value as well.
    RenderStateManager::SetState(RS_FogEnable, 1);
    RenderStateManager::PushState();
    RenderStateManager::PopState(false);
    RenderStateManager::Flush();
    RenderStateManager::SetState(RS_FogEnable, 0);
    // This pop has nothing to take off, yet it copies the bottom block back: fog goes from 0 to 1.
    RenderStateManager::PopState(false);
    EXPECT_EQ(Lines, "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(RenderStateManager::StackCount(), 0);
    EXPECT_EQ(RenderStateManager::GetState(RS_FogEnable), 1u);
    // Back to the sent value: nothing to send.
    EXPECT_EQ(RenderStateManager::RenderDirtyMask(), 0u);
    Lines.clear();
    // Unlike the pop, a peek at the empty stack does not read the bottom block: it returns 0
    // although the block holds 1.
    EXPECT_EQ(RenderStateManager::PeekPrevState(RS_FogEnable), 0u);
    EXPECT_EQ(Lines, "RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
    RenderStateManager::SetState(RS_FogEnable, 0);
}

TEST_F(StateManager, ForgottenTexturesLeaveBoundAndSavedStages)
{
    NativeTexture a{};
    NativeTexture b{};
    RenderStateManager::SetBoundTexture(0, &a);
    RenderStateManager::SetBoundTexture(1, &b);
    RenderStateManager::PushState();
    // Bound after the push, so stage 2 holds this texture only in the current state, while stage 0
    // has it in the saved block too.
    RenderStateManager::SetBoundTexture(2, &a);
    RenderStateManager::ForgetTexture(&a);
    // Forgetting null must not disturb other stages; stage 1 still has its texture below.
    RenderStateManager::ForgetTexture(nullptr);
    EXPECT_EQ(RenderStateManager::GetBoundTexture(0), nullptr);
    EXPECT_EQ(RenderStateManager::GetBoundTexture(1), &b);
    EXPECT_EQ(RenderStateManager::GetBoundTexture(2), nullptr);
    RenderStateManager::PopState(false);
    // The pop brought the saved stage 1 back, and its texture is a local of this test, so it is
    // unbound before it goes out of scope.
    RenderStateManager::SetBoundTexture(1, nullptr);
}

TEST_F(StateManager, WriteRenderStatesWritesStates1To37)
{
    IBuffer buffer;
    // The first and the last state written get distinct values, so a shifted range would show at
    // either end.
    RenderStateManager::SetState(RS_ZEnable, 1);
    RenderStateManager::SetState(RS_BlendOpAlpha, 3);
    RenderStateManager::WriteRenderStates(&buffer);
    ASSERT_EQ(buffer.m_UsedSize, 37u * 4u);
    uint32_t first = 0;
    uint32_t last = 0;
    std::memcpy(&first, buffer.m_pData, 4);
    // State n lies at byte (n - 1) * 4, as state 0 is not written; state 37 is at 144, the last
    // four of 148 bytes.
    std::memcpy(&last, buffer.m_pData + 36 * 4, 4);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, 3u);
    RenderStateManager::SetState(RS_BlendOpAlpha, 0);
}

} // namespace
