// The render-state manager: dirty tracking, flush, the state stack.

#include "engine/Files/Graphics_API/StateManager.h"

#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

// Float states share the 32-bit tables with the integer ones, so their defaults are written as bit
// patterns, the form RenderState_FloatBits gives.
constexpr uint32_t FloatOne = 0x3F800000;     // 1.0f
constexpr uint32_t FloatSixteen = 0x41800000; // 16.0f

// Defaults of render states 0-37; states 0, 36 and 37 keep what they hold.
constexpr uint32_t RenderDefaults[RenderState_Count] = {
    0, 0, 3, 2, 1, 0, 5, 6, 0, 4,                 // 0-9
    0, 5, 1, 0, 0, 0, 1, 0, FloatOne, 0,          // 10-19
    0, 0, 0, 3, 15, 0, 1, 1, 1, 8,                // 20-29
    0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 5, 6, 0, 0,     // 30-37
};
// The ten defaults of one stage, in SamplerStateIndex order. Reset repeats them for each stage
// through j % SamplerState_Count: value 27 (stage 2, state 7) takes entry 7.
constexpr uint32_t SamplerDefaults[SamplerState_Count] = {1, 1, 1, 1, 1, 0, FloatSixteen, 0, 16, 2};

// Each state is held twice: pending is what callers last asked for, sent is the record of what the
// device-state layer was given, and a dirty bit marks a value waiting to go. The setters change
// pending and the bits; Flush copies pending to sent. stackCount is the next free block and stays
// within 0 to 31.
struct Manager {
    uint64_t renderDirty = 0;
    uint64_t samplerDirty[2] = {0, 0};
    uint32_t sentRender[RenderState_Count] = {};
    uint32_t sentSampler[SamplerValue_Count] = {};
    NativeTexture* bound[SamplerStage_Count] = {};
    uint32_t pendingRender[RenderState_Count] = {};
    uint32_t pendingSampler[SamplerValue_Count] = {};
    uint64_t anyDirty = 0;
    RenderStateBlock stack[RenderStateStack_Size] = {};
    int32_t stackCount = 0;
};

Manager State;

Manager& M() { return State; }

// Folds both sampler words into bit 0, which render state 0 also uses. The result therefore tells
// whether something waits, not what.
void RecomputeAnyDirty(Manager& m)
{
    m.anyDirty = m.renderDirty | ((m.samplerDirty[0] | m.samplerDirty[1]) != 0 ? 1u : 0u);
}

void SetRender(Manager& m, int32_t index, uint32_t value)
{
    if (value == m.pendingRender[index]) return;
    const uint64_t bit = uint64_t{1} << index;
    // A value that returns to what was sent needs no sending. With 5 sent, setting 2 marks the bit
    // and setting 5 again clears it, so the pair costs the device nothing.
    if (value == m.sentRender[index]) m.renderDirty &= ~bit;
    else m.renderDirty |= bit;
    m.pendingRender[index] = value;
    RecomputeAnyDirty(m);
}

// j is stage * 10 + state. The 80 values need two mask words: stage 6, state 4 is value 64, which
// is bit 0 of the second word.
void SetSampler(Manager& m, int32_t j, uint32_t value)
{
    if (value == m.pendingSampler[j]) return;
    const uint64_t bit = uint64_t{1} << (j % 64);
    uint64_t& word = m.samplerDirty[j / 64];
    if (value == m.sentSampler[j]) word &= ~bit;
    else word |= bit;
    m.pendingSampler[j] = value;
    RecomputeAnyDirty(m);
}

// The program starts with the defaults, as if Reset ran first.
struct ResetAtStart {
    ResetAtStart() { RenderStateManager::Reset(); }
} AtStart;

} // namespace

uint32_t RenderState_FloatBits(float value)
{
    // Copies the bits without converting the number: 1.0f gives 0x3F800000, where a cast would
    // give 1.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float RenderState_BitsFloat(uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void RenderStateManager::Reset()
{
    Manager& m = M();
    for (int32_t i = 0; i < RenderState_Count; ++i) {
        // These three go back to the value last sent, so a change to one of them that was not yet
        // flushed is dropped.
        if (i == 0 || i == RS_BlendOp || i == RS_BlendOpAlpha) {
            m.pendingRender[i] = m.sentRender[i];
            continue;
        }
        m.sentRender[i] = m.pendingRender[i] = RenderDefaults[i];
    }
    for (int32_t j = 0; j < SamplerValue_Count; ++j) {
        m.sentSampler[j] = m.pendingSampler[j] = SamplerDefaults[j % SamplerState_Count];
    }
    for (NativeTexture*& texture : m.bound) texture = nullptr;
    // This sets bits beyond the last state as well. Flush tests only the bits of real states and
    // then zeroes the whole words, so the extra bits do not linger.
    m.renderDirty = ~uint64_t{0};
    m.samplerDirty[0] = m.samplerDirty[1] = ~uint64_t{0};
    m.anyDirty = m.renderDirty | 1u;
}

void RenderStateManager::SetState(int32_t index, uint32_t value)
{
    if (index < 0 || index >= RenderState_Count) return;
    SetRender(M(), index, value);
}

uint32_t RenderStateManager::GetState(int32_t index)
{
    if (index < 0 || index >= RenderState_Count) return 0;
    return M().pendingRender[index];
}

void RenderStateManager::SetSamplerState(int32_t stage, int32_t state, uint32_t value)
{
    // State must be checked by itself, not just the combined index: state 12 of stage 0 would
    // otherwise land on state 2 of stage 1.
    if (stage < 0 || stage >= SamplerStage_Count || state < 0 || state >= SamplerState_Count) return;
    SetSampler(M(), stage * SamplerState_Count + state, value);
}

uint32_t RenderStateManager::GetSamplerState(int32_t stage, int32_t state)
{
    if (stage < 0 || stage >= SamplerStage_Count || state < 0 || state >= SamplerState_Count) return 0;
    return M().pendingSampler[stage * SamplerState_Count + state];
}

uint32_t RenderStateManager::GetSentSamplerState(int32_t stage, int32_t state)
{
    if (stage < 0 || stage >= SamplerStage_Count || state < 0 || state >= SamplerState_Count) return 0;
    return M().sentSampler[stage * SamplerState_Count + state];
}

void RenderStateManager::SetBoundTexture(int32_t stage, NativeTexture* texture)
{
    if (stage < 0 || stage >= SamplerStage_Count) return;
    M().bound[stage] = texture;
}

void RenderStateManager::Flush()
{
    Manager& m = M();
    if (m.renderDirty != 0) {
        for (int32_t i = 0; i < RenderState_Count; ++i) {
            if ((m.renderDirty & (uint64_t{1} << i)) == 0) continue;
            GR_SetRenderStateNow(i, m.pendingRender[i]);
            // sent has to follow each value handed over, because the setters compare against it to
            // decide whether a bit can be cleared.
            m.sentRender[i] = m.pendingRender[i];
        }
        m.renderDirty = 0;
    }
    if (m.samplerDirty[0] == 0 && m.samplerDirty[1] == 0) {
        m.anyDirty = 0;
        return;
    }
    for (int32_t j = 0; j < SamplerValue_Count; ++j) {
        if ((m.samplerDirty[j / 64] & (uint64_t{1} << (j % 64))) == 0) continue;
        GR_SetSamplerStateNow(j / SamplerState_Count, j % SamplerState_Count, m.pendingSampler[j]);
        m.sentSampler[j] = m.pendingSampler[j];
    }
    m.samplerDirty[0] = m.samplerDirty[1] = 0;
    m.anyDirty = 0;
}

void RenderStateManager::ResendAll()
{
    Manager& m = M();
    // Flush goes by the dirty bits alone and does not compare values, so setting every bit sends
    // even the values that sent and pending agree on.
    m.renderDirty = ~uint64_t{0};
    m.samplerDirty[0] = m.samplerDirty[1] = ~uint64_t{0};
    Flush();
}

void RenderStateManager::PushState()
{
    Manager& m = M();
    RenderStateBlock& block = m.stack[m.stackCount];
    // The pending values are saved, not the sent ones, so changes still waiting for a flush belong
    // to the saved state.
    std::memcpy(block.render, m.pendingRender, sizeof block.render);
    std::memcpy(block.sampler, m.pendingSampler, sizeof block.sampler);
    std::memcpy(block.textures, m.bound, sizeof block.textures);
    // The count stops at 31, the last block, which keeps the write above inside the array however
    // many pushes follow.
    if (m.stackCount < RenderStateStack_Size - 1) {
        ++m.stackCount;
    } else {
        DebugConsole.Output("GPU state stack has run out of space\n");
    }
}

void RenderStateManager::PopState(bool rebind)
{
    Manager& m = M();
    if (m.stackCount < 1) {
        DebugConsole.Output("Attempting to drop below bottom of GPU state stack\n");
        m.stackCount = 0;
    } else {
        --m.stackCount;
    }
    const RenderStateBlock block = m.stack[m.stackCount];
    // Restoring through the setters marks only real differences from the sent values. A push, a
    // change and a pop with no flush between them leave nothing to send.
    for (int32_t i = 0; i < RenderState_Count; ++i) SetRender(m, i, block.render[i]);
    for (int32_t j = 0; j < SamplerValue_Count; ++j) SetSampler(m, j, block.sampler[j]);
    if (!rebind) return;
    // The open batch must be drawn before the stages change, or its vertices would be drawn with
    // the restored textures. The same call then sends the restored states.
    GR_Batch_Flush();
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) GR_SetTextureStage(stage, block.textures[stage]);
}

uint32_t RenderStateManager::PeekPrevState(int32_t index)
{
    Manager& m = M();
    if (m.stackCount < 1) {
        DebugConsole.Output("RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
        return 0;
    }
    if (index < 0 || index >= RenderState_Count) return 0;
    // stackCount names the next free block, so the last pushed one lies just below it.
    return m.stack[m.stackCount - 1].render[index];
}

void RenderStateManager::ForgetTexture(NativeTexture* texture)
{
    if (texture == nullptr) return;
    Manager& m = M();
    for (NativeTexture*& bound : m.bound) {
        if (bound == texture) bound = nullptr;
    }
    // Only the blocks below stackCount hold saved states; those above it are overwritten by a push
    // before they count again.
    for (int32_t b = 0; b < m.stackCount; ++b) {
        for (NativeTexture*& saved : m.stack[b].textures) {
            if (saved == texture) saved = nullptr;
        }
    }
}

void RenderStateManager::WriteRenderStates(IBuffer* buffer)
{
    if (buffer == nullptr) return;
    // Starts at 1, so state 0 is not part of the written data. A double holds each 32-bit value
    // exactly.
    for (int32_t i = 1; i < RenderState_Count; ++i) {
        RValue value{};
        value.val = static_cast<double>(M().pendingRender[i]);
        value.kind = KIND_NUMBER;
        buffer->Write(eBuffer_U32, &value);
    }
}

uint64_t RenderStateManager::RenderDirtyMask() { return M().renderDirty; }
uint64_t RenderStateManager::SamplerDirtyMask(int32_t word) { return word == 0 || word == 1 ? M().samplerDirty[word] : 0; }
uint64_t RenderStateManager::AnyDirty() { return M().anyDirty; }
int32_t RenderStateManager::StackCount() { return M().stackCount; }

uint32_t RenderStateManager::GetSentState(int32_t index)
{
    if (index < 0 || index >= RenderState_Count) return 0;
    return M().sentRender[index];
}

NativeTexture* RenderStateManager::GetBoundTexture(int32_t stage)
{
    if (stage < 0 || stage >= SamplerStage_Count) return nullptr;
    return M().bound[stage];
}

// Starts from the normal pair 5 and 6, the same values RenderDefaults gives these states, and each
// mode replaces what differs. Colour and alpha factors are set alike, so an earlier separate alpha
// blend does not survive this call.
void GR_SetBlendMode(int32_t mode)
{
    uint32_t source = 5;
    uint32_t destination = 6;
    switch (mode) {
    case 1: destination = 2; break;
    case 2: destination = 4; break;
    case 3:
        source = 1;
        destination = 4;
        break;
    default: break;
    }
    RenderStateManager::SetState(RS_SrcBlend, source);
    RenderStateManager::SetState(RS_SrcBlendAlpha, source);
    RenderStateManager::SetState(RS_DestBlend, destination);
    RenderStateManager::SetState(RS_DestBlendAlpha, destination);
}

void GR_SetLightingEnable(bool on) { RenderStateManager::SetState(RS_Lighting, on ? 1 : 0); }

void GR_SetTextureInterpolation(bool on)
{
    for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
        RenderStateManager::SetSamplerState(stage, SS_MagFilter, on ? 1 : 0);
        RenderStateManager::SetSamplerState(stage, SS_MinFilter, on ? 1 : 0);
    }
}

// Stage 0 answers for all stages, which holds after GR_SetTextureInterpolation. A filter set on
// another stage alone is not seen here.
bool GR_GetTextureInterpolation() { return RenderStateManager::GetSamplerState(0, SS_MagFilter) == 1; }
