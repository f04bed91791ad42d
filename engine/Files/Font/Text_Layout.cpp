/*
 * Fills the layout table with the text module's functions and keeps the pointer that decides which
 * table callers get. A text goes through LayOut into a heap-allocated TextLayout, then to
 * DrawLaidOut, and ends in Free. A layout belongs to the table that made it, so it must be drawn
 * and freed through that same table.
 */
#include "engine/Files/Font/Text_Layout.h"

#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Platform/MemoryManager.h"

// The opaque layout is the text module's line list.
struct TextLayout {
    TextLineList lines;
};

namespace {

TextLayout* LayOut(const char* text, float frameWidth, float frameHeight, int32_t alignment, bool wrap, int32_t mode,
                   float charSpacing, float lineSpacing, float paragraphSpacing, float* width, float* height)
{
    *width = 0.0f;
    *height = 0.0f;
    if (text == nullptr) return nullptr;
    auto* layout = new TextLayout();
    // The frame size loses its fraction here: 99.9 becomes 99, while -1 stays -1 and still means
    // no limit.
    GR_Text_LayoutLines(text, &layout->lines, static_cast<int32_t>(frameWidth), static_cast<int32_t>(frameHeight),
                        alignment, wrap, mode, charSpacing, lineSpacing, paragraphSpacing, width, height);
    return layout;
}

void DrawLaidOut(TextLayout* layout, float x, float y, float charSpacing, float, const void* effects, int32_t flag)
{
    if (layout == nullptr) return;
    GR_Text_DrawLayout(x, y, &layout->lines, charSpacing, 0, 0, static_cast<const FontEffects*>(effects), flag != 0);
}

void Measure(const char* text, int32_t font, float charSpacing, float lineSpacing, float paragraphSpacing,
             float* width, float* height)
{
    GR_Text_Measure(text, font, charSpacing, lineSpacing, paragraphSpacing, width, height);
}

void Free(TextLayout* layout)
{
    if (layout == nullptr) return;
    // The lines go back to the text module before the wrapper that contains them is deleted.
    GR_Text_FreeLines(&layout->lines);
    delete layout;
}

constexpr TextLayoutService kTextModule = {GR_Text_GetFont, GR_Text_SetFont, LayOut, DrawLaidOut, Measure, Free};
// Never null, so Text_GetLayoutService can dereference it unchecked.
const TextLayoutService* Installed = &kTextModule;

} // namespace

const TextLayoutService& Text_GetLayoutService() { return *Installed; }

void Text_SetLayoutService(const TextLayoutService* service) { Installed = service != nullptr ? service : &kTextModule; }
