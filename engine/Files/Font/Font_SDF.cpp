// Signed-distance-field text: picking the shader of a pass and feeding it.

#include "engine/Files/Font/Font_SDF.h"

#include <algorithm>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_FreeType.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Shader/Shader_Main.h"

namespace {

// Looks up the three shaders and their uniform handles once, then applies one of them for each
// text pass and takes it off again. Font_NeedsEffectPass is asked first, while no shader is
// pending; then each pass calls Font_SetSDFShaderState, draws, and calls Font_ResetSDFShaderState.
// ActiveKind links the two calls: while it is 0 or more, no second shader is applied and the saved
// sampler states await their return.
enum Uniform {
    DistUV,
    DrawGlow,
    GlowMinMax,
    GlowCol,
    DrawOutline,
    OutlineThresh,
    OutlineCol,
    CoreThresh,
    CoreCol,
    BlurMinMax,
    BlurCol,
    UniformCount
};

// Same order as Uniform, because Font_InitSDFShaders uses one index for both; a name out of place
// would send values to the wrong uniform.
const char* const UniformNames[UniformCount] = {
    "qv_SDF_Dist_UV",       "qv_SDF_DrawGlow",  "qv_SDF_Glow_MinMax", "qv_SDF_Glow_Col",
    "qv_SDF_DrawOutline",   "qv_SDF_Outline_Thresh", "qv_SDF_Outline_Col", "qv_SDF_Core_Thresh",
    "qv_SDF_Core_Col",      "qv_SDF_Blur_MinMax", "qv_SDF_Blur_Col",
};

// The position is the kind chosen in Font_SetSDFShaderState.
const char* const ShaderNames[3] = {"__zq_sdf_shader", "__zq_sdf_effect_shader", "__zq_sdf_blur_shader"};

struct SdfShader {
    ShaderRecord* record = nullptr;
    int32_t uniforms[UniformCount];
};

SdfShader Shaders[3];
int ActiveKind = -1;
// Meaningful only while ActiveKind is 0 or more.
uint32_t SavedFilters[2] = {0, 0};
int32_t SavedStage = 0;

const FontEffects& SettingsOf(CFontQV* font, const FontEffects* effects)
{
    return effects != nullptr ? *effects : font->Effects();
}

// A uniform the shader lacks has a negative handle and is skipped. The number of values sent
// depends on the uniform: two for sizes and ranges, four for colours, one for switches and
// thresholds.
void Set(const SdfShader& shader, Uniform u, double a, double b = 0, double c = 0, double d = 0)
{
    const int32_t handle = shader.uniforms[u];
    if (handle < 0) return;
    const double values[4] = {a, b, c, d};
    const int32_t n = u == DistUV || u == GlowMinMax || u == BlurMinMax ? 2
                      : u == GlowCol || u == OutlineCol || u == CoreCol || u == BlurCol ? 4
                                                                                          : 1;
    GR_Shader_SetUniformF(handle, n, values);
}

// The lowest byte goes first: 0x0080FF becomes 1.0, about 0.502 and 0. Alpha comes separately, so
// the top byte of the colour is ignored.
void SetColour(const SdfShader& shader, Uniform u, uint32_t colour, float alpha)
{
    Set(shader, u, static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
        static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha);
}

int32_t BaseStage(const ShaderRecord* record)
{
    const int32_t stage = record != nullptr ? record->builtins[ShaderBuiltin_BaseTexture] : -1;
    return stage >= 0 ? stage : 0;
}

} // namespace

void Font_InitSDFShaders()
{
    for (int k = 0; k < 3; ++k) {
        SdfShader& s = Shaders[k];
        const int32_t index = Shader_FindByName(ShaderNames[k]);
        s.record = Shader_Get(index);
        for (int u = 0; u < UniformCount; ++u)
            s.uniforms[u] = s.record != nullptr ? GR_Shader_FindUniform(s.record, UniformNames[u]) : -1;
    }
    ActiveKind = -1;
}

bool Font_NeedsEffectPass(CFontQV* font, const FontEffects* effects)
{
    if (font == nullptr || Shader_GetPending() != nullptr || !font->IsSDFEnabled()) return false;
    const FontEffects& e = SettingsOf(font, effects);
    return e.enabled && e.dropShadowEnable;
}

void Font_SetSDFShaderState(CFontQV* font, bool shadowPass, const FontEffects* effects)
{
    if (font == nullptr) return;
    const int32_t id = font->GetPageEntry() != nullptr ? font->GetPageEntry()->textureId : font->GetTextureId();
    if (id < 0) return;
    const TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot == nullptr || slot->width == 0 || slot->height == 0) return;
    // FreeType has one spread for all fonts, so it is switched when this font wants another. This
    // comes before the script-shader test, so it happens even when that test ends the call. The
    // mirror changes only on success, so a failed switch is tried again next time.
    if (font->IsFreeType() && font->GetSDFSpread() != Font_CurrentSpread()) {
        if (Font_SetFreeTypeSpread(font->GetSDFSpread())) {
            Font_SetCurrentSpread(font->GetSDFSpread());
        } else {
            DebugConsole.Output("Could not set spread value of %d for SDF rendering of font %s\n", font->GetSDFSpread(),
                                font->GetName()[0] != '\0' ? font->GetName() : "unknown");
        }
    }
    const FontEffects& e = SettingsOf(font, effects);
    if (Shader_GetPending() != nullptr) return;
    // Effects off gives plain, whatever the pass. A shadow pass gives blur only if the shadow is
    // enabled; otherwise it falls back to the effect shader.
    const int kind = !e.enabled ? 0 : shadowPass && e.dropShadowEnable ? 2 : 1;
    const SdfShader& shader = Shaders[kind];
    if (shader.record == nullptr || ActiveKind >= 0) return;
    // Uniforms are set by handle alone, with no shader named, so the shader has to be applied
    // before them.
    Shader_SetPending(shader.record);
    Shader_ApplyCurrent();

    // At least 1, as the next two lines divide by it.
    const float spread = static_cast<float>(std::max(font->GetSDFSpread(), 1));
    const float h = 0.4f / spread;
    const float t = 1.0f / (2.0f * spread);
    // Turns a distance from the glyph's edge into a threshold on the field, where 0.5 is the edge
    // and farther out is lower. With spread 8, t is 0.0625: distance 0 gives 0.5, 4 gives 0.25,
    // and 8 gives 0, raised to 0.001.
    auto T = [t](float d) { return std::clamp(1.0f - (d * t + 0.5f), 0.001f, 0.9999f); };
    if (kind == 0 || kind == 1)
        Set(shader, DistUV, static_cast<float>(slot->width) * h, static_cast<float>(slot->height) * h);
    if (kind == 1) {
        Set(shader, DrawGlow, e.glowEnable ? 1.0 : 0.0);
        // The end comes first because the larger distance gives the smaller threshold: thickness
        // 0, start 0, end 4 and spread 8 give 0.25 and 0.5.
        Set(shader, GlowMinMax, T(e.thickness + e.glowEnd), T(e.thickness + e.glowStart));
        SetColour(shader, GlowCol, e.glowColour, e.glowAlpha);
        Set(shader, DrawOutline, e.outlineEnable ? 1.0 : 0.0);
        Set(shader, OutlineThresh, T(e.thickness + e.outlineDistance));
        SetColour(shader, OutlineCol, e.outlineColour, e.outlineAlpha);
        Set(shader, CoreThresh, T(e.thickness));
        SetColour(shader, CoreCol, e.coreColour, e.coreAlpha);
    } else if (kind == 2) {
        // Half the softness lies on each side of the thickness.
        const float o = e.dropShadowSoftness * 0.5f;
        Set(shader, BlurMinMax, T(e.thickness + o), 1.0f - ((e.thickness - o) * t + 0.5f));
        SetColour(shader, BlurCol, e.dropShadowColour, e.dropShadowAlpha);
    }
    SavedStage = BaseStage(shader.record);
    SavedFilters[0] = RenderStateManager::GetSamplerState(SavedStage, 0);
    SavedFilters[1] = RenderStateManager::GetSamplerState(SavedStage, 1);
    RenderStateManager::SetSamplerState(SavedStage, 0, 1);
    RenderStateManager::SetSamplerState(SavedStage, 1, 1);
    // Set last, so a call that returned early leaves nothing for the reset to undo.
    ActiveKind = kind;
}

void Font_ResetSDFShaderState()
{
    // Makes the reset harmless after a pass that applied no shader, so callers need not check.
    if (ActiveKind < 0) return;
    RenderStateManager::SetSamplerState(SavedStage, 0, SavedFilters[0]);
    RenderStateManager::SetSamplerState(SavedStage, 1, SavedFilters[1]);
    Shader_SetPending(nullptr);
    Shader_ApplyCurrent();
    ActiveKind = -1;
}

int Font_ActiveSDFKind()
{
    return ActiveKind;
}
