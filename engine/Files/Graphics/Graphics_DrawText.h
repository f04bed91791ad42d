#pragma once
// Text elements and text blocks: a text laid out in a frame, clipped by the
// stencil buffer when it overflows a wrapping frame by more than 2 pixels.
// Main thread only.

#include <cstdint>

struct CLayer;
struct CLayerTextElement;
struct DrawRect;

void DrawPass_DrawTextElement(const DrawRect& rect, CLayer* layer, CLayerTextElement* element);
// Draws a text at (0, 0) of the world matrix in a font, colour (24-bit) and
// alpha; the frame is -1 x -1 for none. glyphData and flag go to the layout.
void DrawPass_DrawTextBlock(const char* text, int32_t font, uint32_t colour, float alpha, float frameWidth,
                            float frameHeight, int32_t alignment, bool wrap, int32_t mode, float charSpacing,
                            float lineSpacing, float paragraphSpacing, const void* glyphData, int32_t flag);

// The nine render states a stencil clip changes (reference, enable, function,
// pass operation, colour writes, depth writes, alpha test, its reference and
// function); StencilState_Unset marks a value left as it is.
constexpr uint32_t StencilState_Unset = 0xCAFEBABEu;
struct StencilState {
    uint32_t values[9];
};
void StencilState_Apply(const StencilState& state);
// Clips active now (0 outside text blocks).
int32_t DrawPass_ActiveTextClips();
