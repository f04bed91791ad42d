#pragma once
// The render-state manager: the renderer's one record of the GPU state that
// scripts and engine code ask for, as 38 render states and 10 sampler states
// for each of 8 texture stages, each a 32-bit value (floats by their bits).
// A change is only remembered and marked dirty; the draw batch flushes before
// a change takes effect and every batch flush with a value waiting ends with
// Flush, which hands the dirty values to the device-state layer (DeviceStates.h). A stack of
// saved states serves the push and pop of scripts, surfaces and the draw pass.
// Main thread only.

#include <cstdint>

struct NativeTexture;
class IBuffer;

constexpr int32_t RenderState_Count = 38;
constexpr int32_t SamplerStage_Count = 8;
constexpr int32_t SamplerState_Count = 10;
constexpr int32_t SamplerValue_Count = SamplerStage_Count * SamplerState_Count;
constexpr int32_t RenderStateStack_Size = 32;

// Render states that have a name (the keys of gpu_get_state and gpu_set_state).
enum RenderStateIndex : int32_t {
    RS_ZEnable = 1,
    RS_FillMode = 2,
    RS_ZWriteEnable = 4,
    RS_AlphaTestEnable = 5,
    RS_SrcBlend = 6,
    RS_DestBlend = 7,
    RS_CullMode = 8,
    RS_ZFunc = 9,
    RS_AlphaRef = 10,
    RS_AlphaFunc = 11,
    RS_AlphaBlendEnable = 12,
    RS_FogEnable = 13,
    RS_FogColour = 15,
    RS_FogStart = 17,
    RS_FogEnd = 18,
    RS_Lighting = 21,
    RS_ColourWriteEnable = 24,
    RS_StencilEnable = 25,
    RS_StencilFail = 26,
    RS_StencilZFail = 27,
    RS_StencilPass = 28,
    RS_StencilFunc = 29,
    RS_StencilRef = 30,
    RS_StencilReadMask = 31,
    RS_StencilWriteMask = 32,
    RS_SeparateAlphaEnable = 33,
    RS_SrcBlendAlpha = 34,
    RS_DestBlendAlpha = 35,
    RS_BlendOp = 36,
    RS_BlendOpAlpha = 37,
};

enum SamplerStateIndex : int32_t {
    SS_MagFilter = 0,
    SS_MinFilter = 1,
    SS_AddressU = 2,
    SS_AddressV = 3,
    SS_MipFilter = 4,
    SS_MinMip = 5,
    SS_MaxMip = 6,
    SS_MipBias = 7,
    SS_MaxAniso = 8,
    SS_MipEnable = 9,
};

// One saved state.
struct RenderStateBlock {
    uint32_t render[RenderState_Count];
    uint32_t sampler[SamplerValue_Count]; // stage x 10 + state
    NativeTexture* textures[SamplerStage_Count]; // not owned
};

class RenderStateManager {
public:
    // Every render state except 0, 36 and 37 and every sampler state to its
    // default, sent and pending alike; all dirty; bound textures cleared.
    // The stack is left alone.
    static void Reset();

    static void SetState(int32_t index, uint32_t value);
    // The pending value; 0 for an index above 37.
    static uint32_t GetState(int32_t index);
    static void SetSamplerState(int32_t stage, int32_t state, uint32_t value);
    static uint32_t GetSamplerState(int32_t stage, int32_t state);
    static uint32_t GetSentSamplerState(int32_t stage, int32_t state);
    static void SetBoundTexture(int32_t stage, NativeTexture* texture);

    // Hands the dirty values to the device-state layer, in ascending order.
    static void Flush();
    // Marks everything dirty and flushes.
    static void ResendAll();

    static void PushState();
    static void PopState(bool rebind);
    // A render state of the last pushed block; 0 when the stack is empty.
    static uint32_t PeekPrevState(int32_t index);
    // Forgets a native texture that is being destroyed, bound and saved alike.
    static void ForgetTexture(NativeTexture* texture);
    // The pending render states 1-37 as 37 u32 values.
    static void WriteRenderStates(IBuffer* buffer);

    // Inspection.
    static uint64_t RenderDirtyMask();
    static uint64_t SamplerDirtyMask(int32_t word);
    // Nonzero: the draw batch must flush before its next allocation.
    static uint64_t AnyDirty();
    static int32_t StackCount();
    static uint32_t GetSentState(int32_t index);
    static NativeTexture* GetBoundTexture(int32_t stage);
};

// Blend modes: 0 normal, 1 add, 2 (source alpha, inverse source colour),
// 3 subtract; any other value normal.
void GR_SetBlendMode(int32_t mode);
void GR_SetLightingEnable(bool on);
// Linear (on) or point sampling on all 8 stages.
void GR_SetTextureInterpolation(bool on);
bool GR_GetTextureInterpolation();

// Floats travel through the state table as their bits.
uint32_t RenderState_FloatBits(float value);
float RenderState_BitsFloat(uint32_t bits);
