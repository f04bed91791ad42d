// The device-level render-target stack.

#include "engine/Files/Graphics_API/RenderTargets.h"

#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Keeps a fixed stack of render-target entries and puts the top one on the device. Setting a
// target or popping flushes the draw batch, changes the stack and ends in GR_ApplyRenderTargets,
// which turns the native textures into device views; a push only copies the top, so the device is
// left alone. Depth indexes the top entry, so entry 0 is there from the start. The entries are
// plain pointers that own nothing, so a texture must go through GR_RenderTargets_Forget before it
// is freed.
RenderTargetEntry Stack[RenderTarget_Entries] = {};
int32_t Depth = 0;

} // namespace

int32_t GR_RenderTargetDepth() { return Depth; }
const RenderTargetEntry& GR_RenderTargetTop() { return Stack[Depth]; }

bool GR_PushRenderTargets()
{
    // With 9 entries the last index is 8: a push at depth 7 succeeds, one at depth 8 is refused
    // and changes nothing.
    if (Depth > RenderTarget_Entries - 2) return false;
    Stack[Depth + 1] = Stack[Depth];
    ++Depth;
    return true;
}

bool GR_PopRenderTargets()
{
    // The batched draws belong to the entry being dropped, so they must go out first.
    GR_Batch_Flush();
    if (Depth > 0) --Depth;
    GR_ApplyRenderTargets();
    return true;
}

bool GR_SetRenderTarget(int32_t stage, NativeTexture* colour, NativeTexture* depth)
{
    GR_Batch_Flush();
    if (stage < 0 || stage >= RenderTarget_Colours) return false;
    RenderTargetEntry& top = Stack[Depth];
    top.colour[stage] = colour;
    if (stage == 0) top.depth = depth != nullptr ? depth : colour;
    GR_ApplyRenderTargets();
    return true;
}

void GR_ApplyRenderTargets()
{
    if (GR_D3D_Device == nullptr) return;
    const RenderTargetEntry& top = Stack[Depth];
    HostGfxTexture* views[RenderTarget_Colours] = {};
    bool any = false;
    for (int32_t i = 0; i < RenderTarget_Colours; ++i) {
        NativeTexture* texture = top.colour[i];
        if (texture == nullptr) continue;
        NativeTexture::EnsureCreated(texture, false, -1, nullptr, 0, 0);
        if (texture->device != nullptr && texture->device->renderTarget &&
            (texture->flags & NativeFlag_DepthBuffer) == 0) {
            views[i] = NativeTexture_TargetTexture(texture);
            any = any || views[i] != nullptr;
            // What is drawn now must be resolved before the texture is read.
            if ((texture->device->flags & DeviceFlag_Multisampled) != 0) {
                texture->device->flags |= DeviceFlag_Unresolved;
            }
        }
        // A texture can sit on several stages at once, so the search goes on after a match.
        for (int32_t stage = 0; stage < SamplerStage_Count; ++stage) {
            if (GR_GetStageTexture(stage) == texture) GR_D3D_BindTexture(stage, nullptr, true);
        }
    }
    HostGfxTexture* depthView = nullptr;
    // The depth slot can hold a colour texture; the flag keeps it from being set as a depth view.
    if (top.depth != nullptr && (top.depth->flags & NativeFlag_DepthBuffer) != 0) {
        NativeTexture::EnsureCreated(top.depth, false, -1, nullptr, 0, 0);
        depthView = NativeTexture_TargetTexture(top.depth);
        if (top.depth->device != nullptr && (top.depth->device->flags & DeviceFlag_Multisampled) != 0) {
            top.depth->device->flags |= DeviceFlag_Unresolved;
        }
    }
    if (!any && depthView == nullptr) {
        HostGfxTexture* none[RenderTarget_Colours] = {};
        GR_D3D_Device->SetRenderTargets(none, nullptr);
        return;
    }
    GR_D3D_Device->SetRenderTargets(views, depthView);
}

void GR_RenderTargets_Forget(NativeTexture* texture)
{
    if (texture == nullptr) return;
    // Entries above the top are cleared too, since a pop leaves their pointers behind.
    for (RenderTargetEntry& entry : Stack) {
        for (NativeTexture*& colour : entry.colour) {
            if (colour == texture) colour = nullptr;
        }
        if (entry.depth == texture) entry.depth = nullptr;
    }
}

bool GR_RenderTargets_IsColourTarget(const NativeTexture* texture)
{
    if (texture == nullptr) return false;
    // Entries above Depth are leftovers of earlier pushes and do not count.
    for (int32_t i = 0; i <= Depth; ++i) {
        for (const NativeTexture* colour : Stack[i].colour) {
            if (colour == texture) return true;
        }
    }
    return false;
}

void GR_RenderTargets_Reset()
{
    for (RenderTargetEntry& entry : Stack) entry = RenderTargetEntry{};
    Depth = 0;
}
