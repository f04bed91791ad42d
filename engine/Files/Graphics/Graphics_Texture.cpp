// The texture table, in the least form the device layer needs: slots made
// from raw pixels, looked up, freed and reset. Texture groups, stored images
// and drawing come with the table's own issue.

#include <vector>

#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Platform/MemoryManager.h"

namespace {

std::vector<TextureSlot*> Slots;

int32_t AllocSlot()
{
    for (size_t i = 0; i < Slots.size(); ++i) {
        if (Slots[i]->inUse == 0) {
            *Slots[i] = TextureSlot{};
            Slots[i]->pageIndex = -1;
            Slots[i]->group = -1;
            return static_cast<int32_t>(i);
        }
    }
    auto* slot = static_cast<TextureSlot*>(MemoryManager_Alloc(sizeof(TextureSlot), __FILE__, __LINE__, true));
    slot->pageIndex = -1;
    slot->group = -1;
    Slots.push_back(slot);
    return static_cast<int32_t>(Slots.size() - 1);
}

} // namespace

int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const void* pixels, uint32_t byteCount,
                                    uint32_t format, uint32_t creationFlags)
{
    const int32_t id = AllocSlot();
    TextureSlot* slot = Slots[static_cast<size_t>(id)];
    NativeTexture* native = NativeTexture_CreateFromPixels(pixels, byteCount, width, height, nullptr, format,
                                                           creationFlags);
    native->textureId = id;
    slot->native = native;
    slot->width = static_cast<int16_t>(width);
    slot->height = static_cast<int16_t>(height);
    slot->nativeWidth = static_cast<int16_t>(native->width);
    slot->nativeHeight = static_cast<int16_t>(native->height);
    slot->invWidth = native->width > 0 ? 1.0f / static_cast<float>(native->width) : 1.0f;
    slot->invHeight = native->height > 0 ? 1.0f / static_cast<float>(native->height) : 1.0f;
    slot->inUse = 1;
    return id;
}

TextureSlot* GR_Texture_Get(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= Slots.size() || Slots[static_cast<size_t>(id)]->inUse == 0) return nullptr;
    return Slots[static_cast<size_t>(id)];
}

TextureSlot* GR_Texture_Acquire(int32_t id, bool, bool, bool, bool)
{
    TextureSlot* slot = GR_Texture_Get(id);
    return slot != nullptr && slot->native != nullptr ? slot : nullptr;
}

void GR_Texture_FreeNative(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= Slots.size()) return;
    TextureSlot* slot = Slots[static_cast<size_t>(id)];
    if (slot->native != nullptr && slot->borrowed == 0) {
        GR_Texture_DestroyNative(slot->native);
        slot->native = nullptr;
    }
    if (slot->pageIndex == -1) slot->inUse = 0;
}

void GR_Texture_NativeChanged(int32_t) {}

void GR_Texture_ResetTable()
{
    for (TextureSlot* slot : Slots) MemoryManager_Free(slot);
    Slots.clear();
}
