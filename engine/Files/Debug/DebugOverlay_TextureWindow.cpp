// The overlay's "Texture" window.

#include "engine/Files/Debug/DebugOverlay_TextureWindow.h"

#include <imgui.h>

#include <algorithm>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

// Shows one texture chosen by index, with its size, group and mip count, its picture over a
// checkerboard and an enlarged square under the mouse. Draw fetches the slot and lays out the
// widgets, and DrawImage queues the picture for both the window and the tooltip. The queued
// callbacks run later, when the draw lists are rendered, and pass the render state they replace
// through the two shared save arrays. Each picture must therefore queue its saves before its
// shapes and its restores after them.
constexpr float ImageCell = 32.0f;
constexpr float TooltipCell = 16.0f;
// AlphaAsGrey and SavedBlend are indexed in this same order, so the three must change together.
constexpr int32_t BlendStates[4] = {RS_SrcBlend, RS_DestBlend, RS_SrcBlendAlpha, RS_DestBlendAlpha};
// Blend factor numbers: 1 zero, 2 one, 5 source alpha.
constexpr uint32_t AlphaAsGrey[4] = {1, 5, 1, 2};

// What the draw-list callbacks save while the draw data is drawn.
uint32_t SavedFilters[2];
uint32_t SavedBlend[4];

// The flush comes before the change so that geometry already batched is still drawn with the old
// filters.
void PointSampling(const ImDrawList*, const ImDrawCmd*)
{
    GR_Batch_Flush();
    SavedFilters[0] = RenderStateManager::GetSamplerState(0, SS_MagFilter);
    SavedFilters[1] = RenderStateManager::GetSamplerState(0, SS_MinFilter);
    RenderStateManager::SetSamplerState(0, SS_MagFilter, 0);
    RenderStateManager::SetSamplerState(0, SS_MinFilter, 0);
}
// Here the flush draws the picture itself while point sampling is still set.
void RestoreSampling(const ImDrawList*, const ImDrawCmd*)
{
    GR_Batch_Flush();
    RenderStateManager::SetSamplerState(0, SS_MagFilter, SavedFilters[0]);
    RenderStateManager::SetSamplerState(0, SS_MinFilter, SavedFilters[1]);
}
// Only reads the state, so it needs no flush.
void SaveBlend(const ImDrawList*, const ImDrawCmd*)
{
    for (int32_t i = 0; i < 4; ++i) SavedBlend[i] = RenderStateManager::GetState(BlendStates[i]);
}
// The source colour is multiplied by zero and the colour below by the source alpha: over white, an
// alpha of 0.25 leaves a grey of 0.25. The alpha factors, zero and one, keep the target's own
// alpha.
void BlendAlphaAsGrey(const ImDrawList*, const ImDrawCmd*)
{
    GR_Batch_Flush();
    for (int32_t i = 0; i < 4; ++i) RenderStateManager::SetState(BlendStates[i], AlphaAsGrey[i]);
}
// Queued even when the alpha view is off; it then sets the values that SaveBlend has just read.
void RestoreBlend(const ImDrawList*, const ImDrawCmd*)
{
    GR_Batch_Flush();
    for (int32_t i = 0; i < 4; ++i) RenderStateManager::SetState(BlendStates[i], SavedBlend[i]);
}

uint32_t Opaque(const float rgb[3]) { return ImGui::ColorConvertFloat4ToU32(ImVec4(rgb[0], rgb[1], rgb[2], 1.0f)); }

class QVTextureView final : public QVDebugWindowBase {
public:
    QVTextureView() : QVDebugWindowBase("Texture", DebugOverlay_TextureBit) {}
    void Draw() override;

private:
    void DrawImage(ImDrawList* draw, ImVec2 at, ImVec2 size, float cell, NativeTexture* texture, ImVec2 uv0,
                   ImVec2 uv1) const;

    int32_t textureIndex_ = 0;
    bool grid_ = true;
    bool drawAlpha_ = false;
    bool tooltipZoom_ = true;
    float dark_[3] = {0.125f, 0.125f, 0.125f};
    float light_[3] = {0.5f, 0.5f, 0.5f};
    int32_t zoom_ = 1;
};

// The two calls in a frame share one set of saved values, so each must queue its restores before
// the other queues its saves. They are undone in reverse order.
void QVTextureView::DrawImage(ImDrawList* draw, ImVec2 at, ImVec2 size, float cell, NativeTexture* texture,
                              ImVec2 uv0, ImVec2 uv1) const
{
    draw->AddCallback(PointSampling, nullptr);
    draw->AddCallback(SaveBlend, nullptr);
    if (grid_) {
        int32_t row = 0;
        for (float y = 0.0f; y < size.y; y += cell, ++row) {
            int32_t column = 0;
            for (float x = 0.0f; x < size.x; x += cell, ++column) {
                // Cells alternate by the parity of row plus column. The last ones are cut at the
                // edge: with a size of 100 and cells of 32, the fourth runs from 96 to 100.
                const bool light = (row + column) % 2 == 0;
                draw->AddRectFilled(ImVec2(at.x + x, at.y + y),
                                    ImVec2(at.x + std::min(x + cell, size.x), at.y + std::min(y + cell, size.y)),
                                    Opaque(light ? light_ : dark_));
            }
        }
    }
    if (drawAlpha_) {
        // The white base covers the grid and must come before the blend change, since it is what
        // the picture's alpha darkens.
        draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32_WHITE);
        draw->AddCallback(BlendAlphaAsGrey, nullptr);
    }
    draw->AddImage(texture, at, ImVec2(at.x + size.x, at.y + size.y), uv0, uv1);
    draw->AddCallback(RestoreBlend, nullptr);
    draw->AddCallback(RestoreSampling, nullptr);
}

void QVTextureView::Draw()
{
    TextureLoadOptions& options = TextureLoadManager_Options();
    const bool autoLoad = options.autoLoad;
    // The options are shared, so autoloading is off only while this method runs. No path returns
    // before the old value is put back at the end; a new early return would leave it off.
    options.autoLoad = false;
    ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Textures", &open);
    if (!ImGui::IsWindowCollapsed()) {
        ImGui::Columns(2);
        ImGui::TextUnformatted("Texture Index");
        ImGui::NextColumn();
        // With no textures the range is 0 to 0 rather than ending at -1.
        ImGui::SliderInt("##1", &textureIndex_, 0, std::max(GR_Texture_Count() - 1, 0));
        ImGui::NextColumn();
        TextureSlot* slot = GR_Texture_Acquire(textureIndex_, true, false, true, false);
        if (slot == nullptr || slot->native == nullptr) {
            ImGui::TextUnformatted("texture is NULL");
            ImGui::Columns(1);
        } else {
            const TextureGroup* group = slot->group >= 0 ? TextureGroup_Get(slot->group) : nullptr;
            const char* groupName = group != nullptr && group->inUse != 0 && group->name != nullptr ? group->name
                                                                                                      : "<unknown>";
            const struct {
                const char* label;
                int32_t value;
            } rows[] = {{"width", slot->width}, {"height", slot->height}};
            for (const auto& r : rows) {
                ImGui::TextUnformatted(r.label);
                ImGui::NextColumn();
                ImGui::Text("%d", r.value);
                ImGui::NextColumn();
            }
            ImGui::TextUnformatted("group");
            ImGui::NextColumn();
            ImGui::Text("%s", groupName);
            ImGui::NextColumn();
            ImGui::TextUnformatted("index in group");
            ImGui::NextColumn();
            ImGui::Text("%d", static_cast<int>(slot->groupPosition));
            ImGui::NextColumn();
            ImGui::TextUnformatted("num mips");
            ImGui::NextColumn();
            ImGui::Text("%d", static_cast<int>(slot->mipLevels));
            ImGui::NextColumn();
            ImGui::Columns(1);

            ImGui::Checkbox("Grid Enable", &grid_);
            ImGui::SameLine();
            ImGui::ColorEdit3("dark", dark_, ImGuiColorEditFlags_NoInputs);
            ImGui::SameLine();
            ImGui::ColorEdit3("light", light_, ImGuiColorEditFlags_NoInputs);
            ImGui::Checkbox("Draw Alpha Enable", &drawAlpha_);
            ImGui::Checkbox("Tooltip Zoom Enable", &tooltipZoom_);
            ImGui::TextUnformatted("zoom");
            ImGui::SameLine();
            ImGui::SliderInt("##2", &zoom_, 1, 5);

            const auto d = static_cast<float>(TextureView_DisplayWidth(ImGui::GetContentRegionAvail().x));
            // Guards the division by the width. A 512 x 128 texture with 300 available is shown
            // 256 wide and 128 * 256 / 512 = 64 high.
            if (d > 0.0f && slot->width > 0) {
                const float e = static_cast<float>(slot->height) * d / static_cast<float>(slot->width);
                const ImVec2 at = ImGui::GetCursorScreenPos();
                ImDrawList* draw = ImGui::GetWindowDrawList();
                DrawImage(draw, at, ImVec2(d, e), ImageCell, slot->native, ImVec2(0, 0), ImVec2(1, 1));
                // Shapes added to the draw list take no room in the layout, so an empty item of
                // the same size reserves it.
                ImGui::Dummy(ImVec2(d, e));
                const ImVec2 mouse = ImGui::GetIO().MousePos;
                if (tooltipZoom_ && mouse.x >= at.x && mouse.y >= at.y && mouse.x < at.x + d && mouse.y < at.y + e) {
                    const TextureZoomRegion r = TextureView_ZoomRegion(mouse.x - at.x, mouse.y - at.y, d, e, zoom_);
                    ImGui::BeginTooltip();
                    const ImVec2 tip = ImGui::GetCursorScreenPos();
                    // The region is in display pixels, so dividing by d and e gives texture
                    // coordinates. On a 256 x 256 picture at zoom 1 with the mouse at (100, 100),
                    // they run from 68/256 to 132/256.
                    DrawImage(ImGui::GetWindowDrawList(), tip, ImVec2(r.shownSide, r.shownSide), TooltipCell,
                              slot->native, ImVec2(r.left / d, r.top / e),
                              ImVec2((r.left + r.side) / d, (r.top + r.side) / e));
                    ImGui::Dummy(ImVec2(r.shownSide, r.shownSide));
                    ImGui::EndTooltip();
                }
            }
        }
    }
    SaveCollapsedState();
    ImGui::End();
    options.autoLoad = autoLoad;
}

} // namespace

int32_t TextureView_DisplayWidth(float available)
{
    // Written as a negated test so that NaN gives 0 too.
    if (!(available >= 2.0f)) return 0;
    // The comparison is strict: 300 gives 256, but exactly 256 gives 128. The second bound stops
    // the doubling before it overflows.
    int32_t d = 1;
    while (static_cast<float>(d) * 2.0f < available && d < (1 << 30)) d *= 2;
    return d;
}

TextureZoomRegion TextureView_ZoomRegion(float x, float y, float d, float e, int32_t zoom)
{
    zoom = std::clamp(zoom, 1, 5);
    const auto z = static_cast<float>(1 << zoom);
    TextureZoomRegion r{};
    r.side = 128.0f / z;
    // Zoom 1 shows 64 pixels on 128; zoom 2 shows 32 on 256; from there the tooltip stays at 256
    // and only the side shrinks, to 4 at zoom 5.
    r.shownSide = std::min(64.0f * z, 256.0f);
    // An image smaller than the square keeps it at its top left.
    r.left = std::clamp(x - r.side * 0.5f, 0.0f, std::max(d - r.side, 0.0f));
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    r.top = std::clamp(y - r.side * 0.5f, 0.0f, std::max(e - r.side, 0.0f));
    return r;
}

QVDebugWindowBase* DebugOverlay_CreateTextureWindow() { return new QVTextureView(); }
