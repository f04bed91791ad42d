#pragma once
// A font's effect settings, read by the signed-distance-field text shaders:
// core colour and thickness, glow, outline and a blurred drop shadow. Also
// given on their own to text drawn by layout (the text elements of layers).
// Colours are 0xAABBGGRR words as scripts pass them. Main thread only.

#include <cstdint>

struct RValue;

struct FontEffects {
    bool enabled = false;
    float thickness = 0.0f;
    uint32_t coreColour = 0xFFFFFFFFu;
    float coreAlpha = 1.0f;
    bool glowEnable = false;
    float glowStart = 0.0f;
    float glowEnd = 32.0f;
    uint32_t glowColour = 0xFFFFFFFFu;
    float glowAlpha = 1.0f;
    bool outlineEnable = false;
    float outlineDistance = 1.0f;
    uint32_t outlineColour = 0xFFFFFFFFu;
    float outlineAlpha = 1.0f;
    bool dropShadowEnable = false;
    float dropShadowSoftness = 0.0f;
    float dropShadowOffsetX = 0.0f;
    float dropShadowOffsetY = 0.0f;
    uint32_t dropShadowColour = 0xFF000000u;
    float dropShadowAlpha = 1.0f;
};

// result (holding nothing) becomes a new struct with the 18 keys: numbers as
// reals, the three enables as bools.
void FontEffects_Get(const FontEffects& effects, RValue* result);
// Applies the keys a struct holds, each converted and clamped; the "Color"
// spelling stands in for a missing "Colour" key. Nothing for a value that is
// not a struct.
void FontEffects_Set(FontEffects& effects, const RValue* settings);
