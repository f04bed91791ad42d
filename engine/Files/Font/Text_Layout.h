#pragma once
// What the draw pass asks of fonts and text layout, as one table: by default
// the text module (Graphics_Text.h); tests of the draw pass put fakes in its
// place. Main thread only.

#include <cstdint>

// Lines laid out by the table's owner; opaque here.
struct TextLayout;

struct TextLayoutService {
    int32_t (*getFont)();
    void (*setFont)(int32_t font);
    // Lays a UTF-8 text out in the current font within a frame (-1: no
    // limit), giving its laid-out size; null when there is nothing to draw.
    TextLayout* (*layoutLines)(const char* text, float frameWidth, float frameHeight, int32_t alignment, bool wrap,
                               int32_t mode, float charSpacing, float lineSpacing, float paragraphSpacing,
                               float* width, float* height);
    // Draws laid-out lines with the draw colour and alpha, the frame's top-left
    // at (x, y); glyphData: the text's effect settings (FontEffects), or null.
    void (*drawLayout)(TextLayout* layout, float x, float y, float charSpacing, float frameWidth,
                       const void* glyphData, int32_t flag);
    // The size a text takes in a font.
    void (*measure)(const char* text, int32_t font, float charSpacing, float lineSpacing, float paragraphSpacing,
                    float* width, float* height);
    void (*freeLayout)(TextLayout* layout);
};

const TextLayoutService& Text_GetLayoutService();
// Installs a table (kept by pointer); null goes back to the text module.
void Text_SetLayoutService(const TextLayoutService* service);
