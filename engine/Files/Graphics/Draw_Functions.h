#pragma once
// The draw built-ins (shapes, clears, primitives, sprites, surfaces, text,
// draw settings, colour makers, screenshots), found by script name for the
// graphics group's registration list. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"

// The function of a draw built-in, null for a name that is none. Colour and
// color spellings give the same function.
TRoutine Draw_FindBuiltin(const char* name);

// make_colour_hsv: each of hue, saturation and value (0..255) clamped, then
// converted; red in bits 0-7.
uint32_t Colour_MakeHSV(float hue, float saturation, float value);
