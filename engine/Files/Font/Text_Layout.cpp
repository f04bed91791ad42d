#include "engine/Files/Font/Text_Layout.h"

namespace {

int32_t NoFont() { return -1; }
void KeepFont(int32_t) {}
TextLayout* NoLines(const char*, float, float, int32_t, bool, int32_t, float, float, float, float* width, float* height)
{
    *width = 0.0f;
    *height = 0.0f;
    return nullptr;
}
void DrawNothing(TextLayout*, float, float, float, float, const void*, int32_t) {}
void NoSize(const char*, int32_t, float, float, float, float* width, float* height)
{
    *width = 0.0f;
    *height = 0.0f;
}
void FreeNothing(TextLayout*) {}

constexpr TextLayoutService kNoFonts = {NoFont, KeepFont, NoLines, DrawNothing, NoSize, FreeNothing};
const TextLayoutService* Installed = &kNoFonts;

} // namespace

const TextLayoutService& Text_GetLayoutService() { return *Installed; }

void Text_SetLayoutService(const TextLayoutService* service) { Installed = service != nullptr ? service : &kNoFonts; }
