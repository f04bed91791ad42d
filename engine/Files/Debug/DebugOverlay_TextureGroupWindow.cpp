// The overlay's "Texture Groups" window.

#include "engine/Files/Debug/DebugOverlay_TextureGroupWindow.h"

#include <imgui.h>
#include <strings.h>

#include <deque>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"

namespace {

// Lists the texture groups that are in use and not hidden, one table row each, with a load status,
// a prefetch choice and a button that loads or unloads the group. The status is read again on each
// Draw, so the rows follow the loader without keeping a copy. The check boxes above the table edit
// the shared load options in place, and Load passes the async option on together with the row's
// prefetch flag.
const char* const StatusNames[] = {"Unloaded", "Loading", "Loaded", "Fetched"};

class QVTextureGroupView final : public QVDebugWindowBase {
public:
    QVTextureGroupView() : QVDebugWindowBase("Texture Groups", DebugOverlay_TextureGroupBit) {}
    void Draw() override;

private:
    // One per group; a deque so the check boxes' flags never move.
    std::deque<bool> prefetch_;
};

void QVTextureGroupView::Draw()
{
    ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("TextureGroup", &open);
    // A collapsed window skips the table but still saves its state and calls End, which must match
    // every Begin.
    if (ImGui::IsWindowCollapsed()) {
        SaveCollapsedState();
        ImGui::End();
        return;
    }
    TextureLoadOptions& options = TextureLoadManager_Options();
    ImGui::Checkbox("Autoload textures", &options.autoLoad);
    ImGui::Checkbox("Async textures", &options.asyncLoad);
    ImGui::Text("Default Sprite : %d", options.defaultSprite);
    const ImGuiTableFlags flags = ImGuiTableFlags_Resizable | ImGuiTableFlags_Reorderable | ImGuiTableFlags_Hideable |
                                  ImGuiTableFlags_BordersV | ImGuiTableFlags_BordersOuterH |
                                  ImGuiTableFlags_SizingFixedFit;
    if (ImGui::BeginTable("Texture Groups", 4, flags)) {
        ImGui::TableSetupColumn("Name  ");
        ImGui::TableSetupColumn("Status");
        ImGui::TableHeadersRow();
        const int32_t count = TextureGroup_Count();
        // New groups start with prefetch ticked; resizing at the end keeps the choices already
        // made.
        if (static_cast<int32_t>(prefetch_.size()) != count) prefetch_.resize(static_cast<size_t>(count), true);
        for (int32_t i = 0; i < count; ++i) {
            const TextureGroup* group = TextureGroup_Get(i);
            if (group == nullptr || group->inUse == 0 || TextureGroupView_IsHidden(group->name)) continue;
            // The rows repeat the same widget labels, so the group index keeps their ids apart.
            ImGui::PushID(i);
            const int32_t status = TextureGroup_GetStatus(i);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(group->name != nullptr ? group->name : "");
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(status >= 0 && status <= 3 ? StatusNames[status] : "Unknown");
            ImGui::TableNextColumn();
            ImGui::Checkbox("prefetch", &prefetch_[static_cast<size_t>(i)]);
            ImGui::TableNextColumn();
            // Status 0 offers Load, 2 and 3 offer Unload, and 1 gets no button while the load is
            // under way.
            if (status == 0 && ImGui::Button("Load")) {
                TextureLoadManager_LoadGroup(i, prefetch_[static_cast<size_t>(i)], options.asyncLoad);
            } else if ((status == 2 || status == 3) && ImGui::Button("Unload")) {
                TextureLoadManager_UnloadGroup(i);
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    SaveCollapsedState();
    ImGui::End();
}

} // namespace

bool TextureGroupView_IsHidden(const char* name)
{
    // Only the first six characters count, so "__zq__font" is hidden; a null name is not.
    return name != nullptr && strncasecmp(name, "__ZQ__", 6) == 0;
}

QVDebugWindowBase* DebugOverlay_CreateTextureGroupWindow() { return new QVTextureGroupView(); }
