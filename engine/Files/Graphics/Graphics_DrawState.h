#pragma once
// The current draw colour and alpha, the pixel offsets and circle precision
// of the shapes, and the per-corner colours that textured quads take from a
// colour and an alpha. Process-wide, main thread only.

#include <cstdint>

// The packed draw colour: the colour's low 24 bits under the alpha byte.
// Opaque white at start.
uint32_t Draw_SetColour(uint32_t colour);
uint32_t Draw_GetColour();
// Alpha clamped to 0..1 and kept as a byte (a NaN gives 0); the draw colour
// is repacked with it.
void Draw_SetAlpha(float alpha);
float Draw_GetAlpha();

// Corner ids put the corner number (0-3) into bit 0 of red and of blue of
// each corner colour, for shaders that ask which corner they are at.
void Draw_SetCornerIds(bool on);
bool Draw_GetCornerIds();

// With corner ids on, writes each corner's number into its colour (bit 0
// of red and of blue); otherwise leaves the colours alone.
void Draw_MarkCorners(uint32_t colours[4]);

// Four packed colours (top-left, top-right, bottom-right, bottom-left) for a
// colour and an alpha. The array is shared and overwritten by the next
// call: copy it before calling again.
const uint32_t* Draw_CornerColours(uint32_t colour, float alpha);

// blue << 16 | green << 8 | red, each masked to 8 bits.
uint32_t Colour_Pack(uint32_t red, uint32_t green, uint32_t blue);

// Added to shape coordinates (1.0 each at start; the game's options may set
// both to 0).
void Draw_SetPixelOffsets(float x, float y);
float Draw_GetPixelOffsetX();
float Draw_GetPixelOffsetY();

// Segments of a full circle: at least 4, at most 64, a multiple of 4. The
// cosine and sine tables hold entries 0..precision (the last equals the first).
void Draw_SetCirclePrecision(int32_t segments);
int32_t Draw_GetCirclePrecision();
const float* Draw_CircleCos();
const float* Draw_CircleSin();
// Start-up: precision 24.
void Draw_Init();
