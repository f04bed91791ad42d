// The renderer's side of the debugger: pixels of a texture or a surface read
// back for the environment, and the list of textures and surfaces the paused
// view offers.

#include <vector>

#include "engine/Files/Debug/Debug_Lookup.h"
#include "engine/Files/Debug/Debug_Reply.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The slot's own texture when it is loaded as rgba8unorm: a stand-in lent
// by another slot, or a texture still waiting for its image, is not read.
NativeTexture* ReadableTexture(int32_t textureId)
{
    const TextureSlot* slot = GR_Texture_Get(textureId);
    if (slot == nullptr || slot->borrowed != 0 || slot->native == nullptr || slot->loadError != 0) return nullptr;
    NativeTexture* texture = slot->native;
    if (texture->format != SurfaceFormat_RGBA8 || texture->width <= 0 || texture->height <= 0) return nullptr;
    return texture;
}

void SurfaceEntry(const Surface& surface, void* context)
{
    static_cast<std::vector<Surface>*>(context)->push_back(surface);
}

} // namespace

void Debug_WritePixels(IBuffer* reply, int32_t id, bool isTexture)
{
    if (GR_D3D_Device == nullptr) {
        DebugReply_S32(reply, -1);
        return;
    }
    int32_t textureId = id;
    int32_t surfaceId = -1;
    int32_t width = 0, height = 0;
    NativeTexture* texture = nullptr;
    if (isTexture) {
        texture = ReadableTexture(id);
        if (texture != nullptr) {
            width = texture->width;
            height = texture->height;
        }
    } else {
        const Surface* surface = GR_Surface_Get(id);
        if (surface != nullptr) {
            textureId = surface->colourTexture;
            surfaceId = id;
            texture = ReadableTexture(surface->colourTexture);
            width = surface->width;
            height = surface->height;
        }
    }
    if (texture == nullptr || width <= 0 || height <= 0) {
        DebugReply_S32(reply, -1);
        return;
    }
    // What the batch still holds belongs in the picture.
    GR_Batch_Flush();
    uint8_t* pixels = NativeTexture::ReadRect(texture, 0, 0, width, height);
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    // A reply holds at most what one buffer can.
    if (pixels == nullptr || bytes > 0x7FFFFFFFu - 64) {
        if (pixels != nullptr) MemoryManager_Free(pixels);
        DebugReply_S32(reply, -1);
        return;
    }
    DebugReply_S32(reply, textureId);
    DebugReply_S32(reply, surfaceId);
    DebugReply_U32(reply, static_cast<uint32_t>(width));
    DebugReply_U32(reply, static_cast<uint32_t>(height));
    DebugReply_U32(reply, static_cast<uint32_t>(bytes));
    DebugReply_Bytes(reply, pixels, static_cast<int32_t>(bytes));
    MemoryManager_Free(pixels);
}

void Debug_WriteTexturesAndSurfaces(IBuffer* reply, bool wanted)
{
    if (!wanted) {
        DebugReply_U32(reply, 0);
        DebugReply_U32(reply, 0);
        return;
    }
    std::vector<int32_t> textures;
    const int32_t capacity = GR_Texture_Capacity();
    for (int32_t i = 0; i < capacity; ++i) {
        if (GR_Texture_Get(i) != nullptr) textures.push_back(i);
    }
    std::vector<Surface> surfaces;
    GR_Surface_ForEach(&SurfaceEntry, &surfaces);
    DebugReply_U32(reply, static_cast<uint32_t>(textures.size()));
    DebugReply_U32(reply, static_cast<uint32_t>(surfaces.size()));
    for (int32_t id : textures) DebugReply_S32(reply, id);
    for (const Surface& surface : surfaces) {
        DebugReply_S32(reply, surface.id);
        DebugReply_S32(reply, surface.colourTexture);
    }
}
