#pragma once
// The three shaders that draw signed-distance-field fonts, found by name in
// the game data: "__zq_sdf_shader" (plain), "__zq_sdf_effect_shader" (core,
// glow and outline) and "__zq_sdf_blur_shader" (the drop shadow). Text
// drawing applies one for each pass and takes it off afterwards. A missing
// shader or uniform leaves text drawn without that treatment.
// Main thread only.

class CFontQV;
struct FontEffects;

// After the chunks are read: the shaders and their uniforms.
void Font_InitSDFShaders();
// Whether a drop-shadow pass must run before the main one: an SDF font, no
// script shader set, effects on with the drop shadow enabled (the given
// settings, else the font's own).
bool Font_NeedsEffectPass(CFontQV* font, const FontEffects* effects);
// Applies the SDF shader of one pass with its uniforms (shadowPass: the
// drop-shadow pass).
void Font_SetSDFShaderState(CFontQV* font, bool shadowPass, const FontEffects* effects);
void Font_ResetSDFShaderState();
// -1 none, 0 plain, 1 effect, 2 blur (tests).
int Font_ActiveSDFKind();
