// The device-state layer: values, dirty groups, and their application.

#include "engine/Files/Graphics_API/DeviceStates.h"

#include <cfloat>
#include <cstring>

#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Constant-buffer sizes, as the built-in shaders declare them.
constexpr uint32_t MatricesBytes = 192;
// The 528 bytes are 16 for the ambient colour plus two sets of eight 32-byte light records: 16 + 2
// * 8 * 32.
constexpr uint32_t LightingBytes = 528;
// Only the first 24 bytes carry values. The last 8 are padding, but they are compared and uploaded
// with the rest, so they must hold the same content every time.
constexpr uint32_t PixelMaterialBytes = 32;
// Smaller than the slots in MaterialBuffers, which are sized for the pixel block; the vertex pair
// uses just the first 16 bytes of each slot.
constexpr uint32_t VertexMaterialBytes = 16;
// Feature levels at or below 9.3 take no maximum LOD from the sampler.
constexpr uint32_t FeatureLevel_9_3 = 0x9300;

// A material block's two device buffers and what each was last given. A
// state that goes back and forth from draw to draw (fog on for a sprite's
// shadow, off for the sprite) binds the buffer that holds it already in
// place of writing a buffer again.
struct MaterialBuffers {
    HostGfxBuffer* buffers[2] = {};
    uint8_t bytes[2][PixelMaterialBytes] = {};
    // The copy in bytes means something only while this flag is set. Without it, a block of all
    // zeros would match a slot that was never written.
    bool holds[2] = {};
    // Index of the slot last bound. The next new content goes to the other slot, so this must
    // follow every bind.
    int32_t bound = 0;
};

// All the state of the layer. Setters change values and set bits in dirty; the Upload and Apply
// functions read values and talk to the device. The one instance starts zeroed with no group
// dirty, so nothing reaches the device until a setter, a reset or an explicit mark sets a bit.
struct Layer {
    uint32_t dirty = 0;
    // A script shader's draw bound its own buffers where the built-in ones
    // sit; what they hold is still current.
    bool bindingsLost = false;
    DeviceStateValues values{};
    DeviceStateValues saved{};
    HostGfxSampler* samplers[DeviceStates_Stages] = {};
    HostGfxBuffer* matrices = nullptr;
    HostGfxBuffer* lighting = nullptr;
    // The material blocks' buffers bound now, of their pairs below.
    HostGfxBuffer* pixelMaterial = nullptr;
    // This pointer and the one above only refer to a buffer owned by the pairs below; they let a
    // lost binding be bound again without comparing contents.
    HostGfxBuffer* vertexMaterial = nullptr;
    // Kept here rather than on the stack so that its unused tail stays zero from one upload to the
    // next, as the comparison in UploadMaterial needs.
    uint8_t pixelMaterialBytes[PixelMaterialBytes] = {};
    MaterialBuffers vertexMaterials, pixelMaterials;
    float ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    DeviceLight lights[DeviceStates_Lights] = {};
};

Layer L;

float AsFloat(uint32_t bits) { return RenderState_BitsFloat(bits); }

// Creates the buffer on first use and stores it through the reference, so later calls return the
// same one. The result is null when there is no device yet or creation gave nothing; callers have
// to allow for that.
HostGfxBuffer* EnsureBuffer(HostGfxBuffer*& buffer, uint32_t size)
{
    if (buffer != nullptr || GR_D3D_Device == nullptr) return buffer;
    HostGfxBufferDesc desc;
    desc.kind = HostGfxBufferKind::Uniform;
    desc.size = size;
    buffer = GR_D3D_Device->CreateBuffer(desc);
    GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    return buffer;
}

void Upload(HostGfxBuffer* buffer, uint32_t size, const void* data, uint32_t binding)
{
    if (buffer == nullptr) return;
    GR_D3D_Device->UpdateBuffer(buffer, 0, size, data);
    GR_D3D_Device->BindUniformBuffer(binding, buffer);
}

// Binds the one of the block's buffers that holds data, else writes data to
// the other one (never the one bound, which draws still to be made may read)
// and binds it; *current names the buffer bound.
void UploadMaterial(MaterialBuffers& m, HostGfxBuffer*& current, uint32_t size, const void* data, uint32_t binding)
{
    // Looks for the content in both slots first. With fog toggling between blocks A and B, the
    // first A goes to slot 1 and the first B to slot 0; from then on each toggle only rebinds. A
    // third block C replaces whichever of the two is not bound.
    for (int32_t i = 0; i < 2; ++i) {
        if (m.holds[i] && m.buffers[i] != nullptr && std::memcmp(m.bytes[i], data, size) == 0) {
            m.bound = i;
            current = m.buffers[i];
            GR_D3D_Device->BindUniformBuffer(binding, current);
            return;
        }
    }
    const int32_t i = 1 - m.bound;
    HostGfxBuffer* buffer = EnsureBuffer(m.buffers[i], size);
    // Leaves before the bookkeeping below, so a slot without a buffer is never recorded as holding
    // data.
    if (buffer == nullptr) return;
    std::memcpy(m.bytes[i], data, size);
    m.holds[i] = true;
    m.bound = i;
    current = buffer;
    Upload(buffer, size, data, binding);
}

void ReleaseMaterial(MaterialBuffers& m)
{
    for (HostGfxBuffer*& buffer : m.buffers) {
        if (buffer != nullptr && GR_D3D_Device != nullptr) GR_D3D_Device->DestroyBuffer(buffer);
        buffer = nullptr;
    }
    // Clearing the flags matters as much as dropping the pointers: a buffer created later starts
    // without this content, and a stale match would skip its upload.
    m = MaterialBuffers{};
}

void UploadMatrices()
{
    // Three 16-float matrices in a row: world at 0, world-view at 16, world-view-projection at 32,
    // making the 192 bytes of the buffer.
    float data[48];
    std::memcpy(data, GR_Matrix_Ptr(MATRIX_WORLD), 64);
    std::memcpy(data + 16, GR_Matrix_Ptr(MATRIX_WORLD_VIEW), 64);
    Matrix_Multiply(data + 32, GR_Matrix_Ptr(MATRIX_WORLD_VIEW), GR_Matrix_Ptr(MATRIX_PROJECTION));
    Upload(EnsureBuffer(L.matrices, MatricesBytes), MatricesBytes, data, HostGfx_UniformBinding(0, 0));
}

void UploadVertexMaterial()
{
    const DeviceStateValues& v = L.values;
    uint8_t data[VertexMaterialBytes];
    // Switches are widened to 32 bits because each fills a whole 4-byte slot in the constant
    // buffer.
    const uint32_t lighting = v.lightingOn != 0 ? 1 : 0;
    const uint32_t fog = v.fogOn != 0 ? 1 : 0;
    const float range = v.fogEnd - v.fogStart;
    // Passed as a reciprocal, so the division is done once per upload. Start 100 and end 300 give
    // 0.005. An end equal to or below the start gives 1, which avoids dividing by zero or turning
    // the sign.
    const float reciprocal = range > 0.0f ? 1.0f / range : 1.0f;
    std::memcpy(data, &lighting, 4);
    std::memcpy(data + 4, &fog, 4);
    std::memcpy(data + 8, &v.fogStart, 4);
    std::memcpy(data + 12, &reciprocal, 4);
    UploadMaterial(L.vertexMaterials, L.vertexMaterial, VertexMaterialBytes, data, HostGfx_UniformBinding(0, 1));
}

void UploadLighting()
{
    float data[LightingBytes / 4];
    DeviceStates_BuildLightBlock(data);
    Upload(EnsureBuffer(L.lighting, LightingBytes), LightingBytes, data, HostGfx_UniformBinding(0, 2));
}

} // namespace

// Fills the whole block on each call, so the caller's array needs no clearing. It reads only the
// ambient colour and the lights, and touches no device.
void DeviceStates_BuildLightBlock(float data[DeviceStates_LightBlockFloats])
{
    static_assert(DeviceStates_LightBlockFloats * 4 == LightingBytes);
    std::memcpy(data, L.ambient, 16);
    float* directional = data + 4;
    // The point records begin at float 68, after 4 ambient floats and 64 directional ones.
    float* point = data + 4 + 8 * 8;
    for (int32_t i = 0; i < DeviceStates_Lights; ++i) {
        // Written to both sets first, so that a light that is off, or whose kind changed, leaves
        // no old record behind.
        const float unused[8] = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        std::memcpy(directional + 8 * i, unused, 32);
        std::memcpy(point + 8 * i, unused, 32);
        const DeviceLight& light = L.lights[i];
        // A light keeps its own index within its set. Point light 2 lands at floats 84 to 91,
        // while directional entry 2, floats 20 to 27, keeps the filler.
        if (!light.enabled || (light.type != 0 && light.type != 1)) continue;
        const float record[8] = {light.x, light.y, light.z, light.range, light.r, light.g, light.b, light.a};
        std::memcpy((light.type == 0 ? directional : point) + 8 * i, record, 32);
    }
}

namespace {

void UploadPixelMaterial()
{
    const DeviceStateValues& v = L.values;
    uint8_t* data = L.pixelMaterialBytes;
    const uint32_t fog = v.fogOn != 0 ? 1 : 0;
    // The lowest byte is the first component and the top byte is ignored. For 0x00FF8000 the
    // result is 0, about 0.502, and 1.
    const float colour[3] = {static_cast<float>(v.fogColour & 0xFF) * (1.0f / 255.0f),
                             static_cast<float>((v.fogColour >> 8) & 0xFF) * (1.0f / 255.0f),
                             static_cast<float>((v.fogColour >> 16) & 0xFF) * (1.0f / 255.0f)};
    const uint32_t alphaTest = v.alphaTestOn != 0 ? 1 : 0;
    // Brings the 0-255 reference into the 0-1 range of a shader's alpha; 128 becomes about 0.502.
    const float reference = static_cast<float>(v.alphaRef) / 255.0f;
    // The layout is the fog switch at byte 0, the colour at 4, the alpha test switch at 16 and the
    // reference at 20. The colour fills out the first 16-byte row, so the order cannot change
    // without the shaders.
    std::memcpy(data, &fog, 4);
    std::memcpy(data + 4, colour, 12);
    std::memcpy(data + 16, &alphaTest, 4);
    std::memcpy(data + 20, &reference, 4);
    UploadMaterial(L.pixelMaterials, L.pixelMaterial, PixelMaterialBytes, data, HostGfx_UniformBinding(1, 0));
}

void ApplyBlend()
{
    const DeviceStateValues& v = L.values;
    HostGfxBlendDesc desc;
    desc.enable = v.blendOn != 0;
    desc.source = DeviceStates_ColourFactor(v.srcBlend);
    desc.destination = DeviceStates_ColourFactor(v.destBlend);
    desc.operation = DeviceStates_BlendOperation(v.blendOp);
    // Alpha goes through its own table, since a colour factor has to be turned into its alpha
    // counterpart here.
    desc.sourceAlpha = DeviceStates_AlphaFactor(v.srcBlendAlpha);
    desc.destinationAlpha = DeviceStates_AlphaFactor(v.destBlendAlpha);
    desc.operationAlpha = DeviceStates_BlendOperation(v.blendOpAlpha);
    desc.writeMask = static_cast<uint8_t>(v.colourWriteMask & 15);
    GR_D3D_Device->SetBlend(desc);
}

void ApplyDepthStencil()
{
    const DeviceStateValues& v = L.values;
    HostGfxDepthStencilDesc desc;
    desc.depthEnable = v.depthTestOn != 0;
    desc.depthWrite = v.depthWriteOn != 0;
    desc.depthFunc = DeviceStates_Comparison(v.depthFunc);
    desc.stencilEnable = v.stencilOn != 0;
    // Only the low 8 bits count, so a mask of 0xFFFFFFFF arrives as 0xFF.
    desc.stencilReadMask = static_cast<uint8_t>(v.stencilReadMask & 0xFF);
    desc.stencilWriteMask = static_cast<uint8_t>(v.stencilWriteMask & 0xFF);
    desc.stencilFail = DeviceStates_StencilOperation(v.stencilFail);
    desc.stencilDepthFail = DeviceStates_StencilOperation(v.stencilDepthFail);
    desc.stencilPass = DeviceStates_StencilOperation(v.stencilPass);
    desc.stencilFunc = DeviceStates_Comparison(v.stencilFunc);
    GR_D3D_Device->SetDepthStencil(desc, v.stencilRef);
}

void ApplyRasterizer()
{
    HostGfxRasterizerDesc desc;
    desc.fill = DeviceStates_Fill(L.values.fillMode);
    desc.cull = DeviceStates_Cull(L.values.cullMode);
    // Scissoring is on in every state built here, so the device's current scissor rectangle limits
    // each draw that follows.
    desc.scissor = true;
    GR_D3D_Device->SetRasterizer(desc);
}

} // namespace

uint8_t DeviceStates_ColourFactor(uint32_t value)
{
    // The gap at 12 and 13 is deliberate in the test: those values, like 0 and anything above 15,
    // fall back to 1.
    if ((value >= 2 && value <= 11) || value == 14 || value == 15) return static_cast<uint8_t>(value);
    return 1;
}

// Colour factors 3, 4, 9 and 10 fold onto the alpha factors 5, 6, 7 and 8, and 7 and 8 themselves
// pass unchanged.
uint8_t DeviceStates_AlphaFactor(uint32_t value)
{
    switch (value) {
    case 2: return 2;
    case 3:
    case 5: return 5;
    case 4:
    case 6: return 6;
    case 7:
    case 9: return 7;
    case 8:
    case 10: return 8;
    case 11: return 11;
    case 14: return 14;
    case 15: return 15;
    default: return 1;
    }
}

uint8_t DeviceStates_BlendOperation(uint32_t value)
{
    // The two numberings do not run in parallel (1 becomes 3, 2 stays 2, 3 becomes 4), so no fixed
    // offset can replace this table.
    switch (value) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 4;
    case 4: return 5;
    default: return 1;
    }
}

uint8_t DeviceStates_Comparison(uint32_t value)
{
    // A value of 0, as in the zeroed initial state, becomes 8 just as anything above 7 does.
    return value >= 1 && value <= 7 ? static_cast<uint8_t>(value) : 8;
}

uint8_t DeviceStates_StencilOperation(uint32_t value)
{
    return value >= 2 && value <= 8 ? static_cast<uint8_t>(value) : 1;
}

uint8_t DeviceStates_Fill(uint32_t value) { return value == 1 || value == 2 ? 2 : 3; }

uint8_t DeviceStates_Cull(uint32_t value)
{
    if (value == 1) return 2;
    if (value == 2) return 3;
    return 1;
}

void GR_SetRenderStateNow(int32_t index, uint32_t value)
{
    DeviceStateValues& v = L.values;
    // Switch states are reduced to 0 or 1, so any nonzero value turns them on.
    const uint8_t on = value != 0 ? 1 : 0;
    uint32_t group = 0;
    switch (index) {
    case RS_SrcBlend: v.srcBlend = value; group = DeviceGroup_Blend; break;
    case RS_DestBlend: v.destBlend = value; group = DeviceGroup_Blend; break;
    case RS_SrcBlendAlpha: v.srcBlendAlpha = value; group = DeviceGroup_Blend; break;
    case RS_DestBlendAlpha: v.destBlendAlpha = value; group = DeviceGroup_Blend; break;
    case RS_BlendOp: v.blendOp = value; group = DeviceGroup_Blend; break;
    case RS_BlendOpAlpha: v.blendOpAlpha = value; group = DeviceGroup_Blend; break;
    case RS_ColourWriteEnable: v.colourWriteMask = value; group = DeviceGroup_Blend; break;
    case RS_AlphaBlendEnable: v.blendOn = on; group = DeviceGroup_Blend; break;
    case RS_ZEnable: v.depthTestOn = on; group = DeviceGroup_DepthStencil; break;
    case RS_ZFunc: v.depthFunc = value; group = DeviceGroup_DepthStencil; break;
    case RS_ZWriteEnable: v.depthWriteOn = on; group = DeviceGroup_DepthStencil; break;
    case RS_Lighting: v.lightingOn = on; group = DeviceGroup_VertexMaterial; break;
    case RS_CullMode: v.cullMode = value; group = DeviceGroup_Rasterizer; break;
    case RS_FillMode: v.fillMode = value; group = DeviceGroup_Rasterizer; break;
    case RS_AlphaTestEnable: v.alphaTestOn = on; group = DeviceGroup_PixelMaterial; break;
    case RS_AlphaRef: v.alphaRef = value; group = DeviceGroup_PixelMaterial; break;
    case RS_FogEnable:
        v.fogOn = on;
        // Both material blocks carry a fog switch; marking only one would leave the vertex and
        // pixel shaders disagreeing.
        group = DeviceGroup_PixelMaterial | DeviceGroup_VertexMaterial;
        break;
    case RS_FogColour: v.fogColour = value; group = DeviceGroup_PixelMaterial; break;
    case RS_FogStart: v.fogStart = AsFloat(value); group = DeviceGroup_VertexMaterial; break;
    case RS_FogEnd: v.fogEnd = AsFloat(value); group = DeviceGroup_VertexMaterial; break;
    case RS_StencilEnable: v.stencilOn = on; group = DeviceGroup_DepthStencil; break;
    case RS_StencilRef: v.stencilRef = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilReadMask: v.stencilReadMask = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilWriteMask: v.stencilWriteMask = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilFunc: v.stencilFunc = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilFail: v.stencilFail = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilZFail: v.stencilDepthFail = value; group = DeviceGroup_DepthStencil; break;
    case RS_StencilPass: v.stencilPass = value; group = DeviceGroup_DepthStencil; break;
    // Returns before any bit is set, so an index without a device value costs no work at the next
    // draw.
    default: return;
    }
    // The old value is not compared: storing the same value again still marks the group.
    L.dirty |= group;
}

void GR_SetSamplerStateNow(int32_t stage, int32_t state, uint32_t value)
{
    // Guards the arrays and also the shift below, which for a stage above 7 would reach bits of
    // other groups.
    if (stage < 0 || stage >= DeviceStates_Stages) return;
    DeviceStateValues& v = L.values;
    switch (state) {
    case SS_MagFilter: v.magFilter[stage] = value; break;
    case SS_MinFilter: v.minFilter[stage] = value; break;
    case SS_MipFilter: v.mipFilter[stage] = value; break;
    case SS_AddressU: v.addressU[stage] = value; break;
    case SS_AddressV: v.addressV[stage] = value; break;
    case SS_MinMip: v.minLod[stage] = AsFloat(value); break;
    case SS_MaxMip: v.maxLod[stage] = AsFloat(value); break;
    case SS_MipBias: v.lodBias[stage] = AsFloat(value); break;
    case SS_MaxAniso: v.maxAnisotropy[stage] = value; break;
    default: return;
    }
    // Without a texture the value is still stored, and is used whenever the stage's sampler is
    // next built.
    if (GR_GetStageTexture(stage) != nullptr) L.dirty |= DeviceGroup_Sampler0 << stage;
}

void DeviceStates_Reset()
{
    DeviceStateValues& v = L.values;
    v.srcBlend = v.srcBlendAlpha = 2;
    v.destBlend = v.destBlendAlpha = 1;
    v.cullMode = 0;
    v.lightingOn = 1;
    v.blendOn = 0;
    v.depthTestOn = 1;
    v.fillMode = 3;
    // The mask also covers the eight sampler groups, although no sampler value changes here.
    L.dirty |= DeviceGroup_States;
}

void DeviceStates_Save() { L.saved = L.values; }

void DeviceStates_Restore()
{
    // Which values were overridden is not tracked, so every group fed by the value set is marked.
    // Matrices and lights are not part of the saved copy and stay as they are.
    L.values = L.saved;
    L.dirty |= DeviceGroup_States;
}

int32_t DeviceStates_BuildSamplers()
{
    const DeviceStateValues& v = L.values;
    int32_t last = -1;
    for (int32_t stage = 0; stage < DeviceStates_Stages; ++stage) {
        const uint32_t group = DeviceGroup_Sampler0 << stage;
        if ((L.dirty & group) == 0) continue;
        if (GR_D3D_Device != nullptr) {
            GR_D3D_Device->DestroySampler(L.samplers[stage]);
            L.samplers[stage] = nullptr;
            HostGfxSamplerDesc desc;
            // A mip filter of 2 decides the whole filter; the magnifying and minifying choices are
            // then ignored.
            if (v.mipFilter[stage] == 2) {
                desc.filter = 0x55;
            } else {
                // Each filter set to 1 adds its own bit: all three give 0x15, magnification alone
                // gives 0x4.
                desc.filter = (v.magFilter[stage] == 1 ? 0x4u : 0u) + (v.minFilter[stage] == 1 ? 0x10u : 0u) +
                              (v.mipFilter[stage] == 1 ? 0x1u : 0u);
            }
            desc.addressU = v.addressU[stage] != 0 ? 3 : 1;
            desc.addressV = v.addressV[stage] != 0 ? 3 : 1;
            desc.addressW = 3;
            desc.lodBias = v.lodBias[stage];
            desc.maxAnisotropy = v.maxAnisotropy[stage];
            desc.minLod = v.minLod[stage];
            desc.maxLod = GR_D3D_Device->FeatureLevel() <= FeatureLevel_9_3 ? FLT_MAX : v.maxLod[stage];
            L.samplers[stage] = GR_D3D_Device->CreateSampler(desc);
            GR_D3D_CheckDeviceError("", "", 0);
        }
        // Cleared here rather than in DeviceStates_Apply, and also when there is no device.
        L.dirty &= ~group;
        last = stage;
    }
    // With stages 0 and 3 dirty the answer is 4, so the caller binds stages 0 to 3, and 1 and 2
    // simply get their existing samplers again.
    return last + 1;
}

void DeviceStates_Apply(bool builtinBuffers)
{
    if (GR_D3D_Device == nullptr) return;
    // Must come before the early return below, since lost bindings need restoring even when no
    // value changed. A script shader's draw leaves the flag set for the next built-in one.
    if (builtinBuffers && L.bindingsLost) {
        // Buffers whose values did not change are bound again, not uploaded.
        L.bindingsLost = false;
        const struct {
            uint32_t group;
            HostGfxBuffer* buffer;
            uint32_t binding;
        } builtins[] = {
            {DeviceGroup_Matrices, L.matrices, HostGfx_UniformBinding(0, 0)},
            {DeviceGroup_VertexMaterial, L.vertexMaterial, HostGfx_UniformBinding(0, 1)},
            {DeviceGroup_Lighting, L.lighting, HostGfx_UniformBinding(0, 2)},
            {DeviceGroup_PixelMaterial, L.pixelMaterial, HostGfx_UniformBinding(1, 0)},
        };
        for (const auto& b : builtins) {
            // Dirty groups are skipped because their upload further down binds the buffer anyway.
            if ((L.dirty & b.group) != 0) continue;
            // One never uploaded has nothing to bind yet: it is uploaded.
            if (b.buffer == nullptr) L.dirty |= b.group;
            else GR_D3D_Device->BindUniformBuffer(b.binding, b.buffer);
        }
    }
    if (L.dirty == 0) return;
    if (builtinBuffers) {
        if ((L.dirty & DeviceGroup_Matrices) != 0) UploadMatrices();
        if ((L.dirty & DeviceGroup_VertexMaterial) != 0) UploadVertexMaterial();
        if ((L.dirty & DeviceGroup_Lighting) != 0) UploadLighting();
        if ((L.dirty & DeviceGroup_PixelMaterial) != 0) UploadPixelMaterial();
    }
    if ((L.dirty & DeviceGroup_Blend) != 0) ApplyBlend();
    if ((L.dirty & DeviceGroup_DepthStencil) != 0) ApplyDepthStencil();
    if ((L.dirty & DeviceGroup_Rasterizer) != 0) ApplyRasterizer();
    const uint32_t samplerGroups = 0xFFu << 4;
    if ((L.dirty & samplerGroups) != 0) {
        const int32_t count = DeviceStates_BuildSamplers();
        for (int32_t stage = 0; stage < count; ++stage) GR_D3D_Device->BindSampler(stage, L.samplers[stage]);
    }
    // After a script shader's draw the built-in buffer groups stay pending: dirty 0x1003 becomes
    // 0x1001, with blending done and the matrices and pixel material left for the next built-in
    // draw.
    L.dirty = builtinBuffers ? (L.dirty & samplerGroups) : (L.dirty & DeviceGroup_BuiltinBuffers);
}

void DeviceStates_ReleaseAll()
{
    if (GR_D3D_Device != nullptr) {
        for (HostGfxSampler*& sampler : L.samplers) GR_D3D_Device->DestroySampler(sampler);
        GR_D3D_Device->DestroyBuffer(L.matrices);
        GR_D3D_Device->DestroyBuffer(L.lighting);
    }
    // The material buffers are destroyed through their pairs; the current pointers are aliases and
    // are only set to null below, as destroying them too would free a buffer twice.
    ReleaseMaterial(L.pixelMaterials);
    ReleaseMaterial(L.vertexMaterials);
    for (HostGfxSampler*& sampler : L.samplers) sampler = nullptr;
    L.matrices = L.lighting = L.pixelMaterial = L.vertexMaterial = nullptr;
}

// Matrices are read at upload time and no setter here marks them, so code that changes one has to
// pass DeviceGroup_Matrices.
void DeviceStates_MarkDirty(uint32_t groups) { L.dirty |= groups; }
void DeviceStates_BuiltinBindingsLost() { L.bindingsLost = true; }
uint32_t DeviceStates_DirtyGroups() { return L.dirty; }

bool DeviceStates_WritesDepth()
{
    return L.values.depthTestOn != 0 && L.values.depthWriteOn != 0;
}
// A reference to the live values, so later setter calls show through it; copy what must outlast
// them.
const DeviceStateValues& DeviceStates_Values() { return L.values; }
bool DeviceStates_LightingOn() { return L.values.lightingOn != 0; }

void DeviceStates_SetLights(const float ambient[4], const DeviceLight lights[DeviceStates_Lights])
{
    // The size comes from the member, because the array parameter is really a pointer and its
    // sizeof would be the pointer's.
    std::memcpy(L.ambient, ambient, sizeof L.ambient);
    for (int32_t i = 0; i < DeviceStates_Lights; ++i) L.lights[i] = lights[i];
    L.dirty |= DeviceGroup_Lighting;
}
