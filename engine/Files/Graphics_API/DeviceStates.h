#pragma once
// The device-state layer: turns the render-state values handed over by the
// render-state manager into the device's fixed-function state and into the
// constant buffers of the built-in shaders. A changed value only marks its
// group dirty; DeviceStates_Apply, run just before every draw, builds and
// binds the dirty groups. Code that must draw with overriding states (the
// frame copy, partial clears) saves the whole value set, changes values
// directly and restores it. Main thread only.

#include <cstdint>

// Dirty groups.
constexpr uint32_t DeviceGroup_Matrices = 0x1;
constexpr uint32_t DeviceGroup_Blend = 0x2;
constexpr uint32_t DeviceGroup_DepthStencil = 0x4;
constexpr uint32_t DeviceGroup_Rasterizer = 0x8;
constexpr uint32_t DeviceGroup_Sampler0 = 0x10; // << stage, stages 0-7
constexpr uint32_t DeviceGroup_PixelMaterial = 0x1000;
constexpr uint32_t DeviceGroup_VertexMaterial = 0x2000;
constexpr uint32_t DeviceGroup_Lighting = 0x4000;
constexpr uint32_t DeviceGroup_States = 0x3FFE; // everything but the matrices and the lights
constexpr uint32_t DeviceGroup_BuiltinBuffers =
    DeviceGroup_Matrices | DeviceGroup_PixelMaterial | DeviceGroup_VertexMaterial | DeviceGroup_Lighting;
constexpr uint32_t DeviceGroup_All = 0xFFFFFFFF;

constexpr int32_t DeviceStates_Stages = 8;

// The values that matter to the device, grouped by what they feed.
struct DeviceStateValues {
    uint32_t srcBlend, destBlend, srcBlendAlpha, destBlendAlpha;
    uint32_t blendOp, blendOpAlpha;
    uint32_t colourWriteMask;
    uint8_t blendOn;
    uint8_t depthTestOn;
    uint32_t depthFunc;
    uint8_t depthWriteOn;
    uint8_t lightingOn;
    uint32_t cullMode;
    uint32_t fillMode;
    uint32_t magFilter[DeviceStates_Stages];
    uint32_t minFilter[DeviceStates_Stages];
    uint32_t mipFilter[DeviceStates_Stages];
    uint32_t addressU[DeviceStates_Stages];
    uint32_t addressV[DeviceStates_Stages];
    float minLod[DeviceStates_Stages];
    float maxLod[DeviceStates_Stages];
    float lodBias[DeviceStates_Stages];
    uint32_t maxAnisotropy[DeviceStates_Stages];
    uint8_t alphaTestOn;
    uint32_t alphaRef;
    uint8_t fogOn;
    uint32_t fogColour;
    float fogStart, fogEnd;
    uint8_t stencilOn;
    uint32_t stencilRef, stencilReadMask, stencilWriteMask;
    uint32_t stencilFunc;
    uint32_t stencilFail, stencilDepthFail, stencilPass;
};

// One light of the lighting buffer: direction (directional) or position
// (point) in x, y, z, the range in w, the colour as floats.
struct DeviceLight {
    bool enabled;
    int32_t type; // 0 directional, 1 point
    float x, y, z, range;
    float r, g, b, a;
};
constexpr int32_t DeviceStates_Lights = 8;

// Stores a render state's value (see the render-state table) and marks its
// group(s) dirty; states without a device value are ignored.
void GR_SetRenderStateNow(int32_t index, uint32_t value);
// Stores a sampler value of a stage (states 0-8); the stage's sampler group
// is marked dirty only while a texture is bound there.
void GR_SetSamplerStateNow(int32_t stage, int32_t state, uint32_t value);

// Blending from one, destination zero, no culling, lighting on, blending
// off, depth test on, solid fill; the state groups dirty.
void DeviceStates_Reset();
// One saved copy of the values (no nesting); restoring marks the state groups dirty.
void DeviceStates_Save();
void DeviceStates_Restore();
// Builds and binds the dirty groups; the built-in constant buffers only when
// a built-in shader pair draws.
void DeviceStates_Apply(bool builtinBuffers);
// Whether a draw now would write depth: the depth test on with writes on.
bool DeviceStates_WritesDepth();
// Builds the sampler objects of the dirty stages; answers the last stage
// handled + 1 (0 when none).
int32_t DeviceStates_BuildSamplers();
// Releases every device object of the layer (device recovery, shutdown).
void DeviceStates_ReleaseAll();

void DeviceStates_MarkDirty(uint32_t groups);
// A draw with a script shader bound its constant buffers over the built-in
// ones' bindings: the next draw with built-in buffers binds them again.
void DeviceStates_BuiltinBindingsLost();
uint32_t DeviceStates_DirtyGroups();
const DeviceStateValues& DeviceStates_Values();
// The lighting value the draw batch picks the lit shader pair by.
bool DeviceStates_LightingOn();
// The ambient colour and the 8 lights, as the lights module keeps them.
void DeviceStates_SetLights(const float ambient[4], const DeviceLight lights[DeviceStates_Lights]);
// The lighting constants the built-in shaders read: the ambient colour, then
// 8 directional and 8 point entries of (x, y, z, range, r, g, b, a); a light
// fills its entry of its kind when enabled, every other entry is
// (0, 1, 0, 1, 0, 0, 0, 0).
constexpr int32_t DeviceStates_LightBlockFloats = 132;
void DeviceStates_BuildLightBlock(float out[DeviceStates_LightBlockFloats]);

// How render-state values become device values (values not listed fall to the last).
uint8_t DeviceStates_ColourFactor(uint32_t value);
uint8_t DeviceStates_AlphaFactor(uint32_t value);
uint8_t DeviceStates_BlendOperation(uint32_t value);
uint8_t DeviceStates_Comparison(uint32_t value);
uint8_t DeviceStates_StencilOperation(uint32_t value);
uint8_t DeviceStates_Fill(uint32_t value);
uint8_t DeviceStates_Cull(uint32_t value);
