// The texture table, in the least form the device layer needs: slots made
// from raw pixels, looked up, freed and reset. Texture groups, stored images
// and drawing come with the table's own issue.

#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// A growable array of slot records with a used count and a capacity.
TextureSlot** Slots = nullptr;
int32_t Count = 0;
int32_t Capacity = 0;

int32_t AllocSlot()
{
    for (int32_t i = 0; i < Count; ++i) {
        if (Slots[i]->inUse == 0) {
            *Slots[i] = TextureSlot{};
            Slots[i]->pageIndex = -1;
            Slots[i]->group = -1;
            return i;
        }
    }
    if (Count == Capacity) {
        Capacity = Capacity == 0 ? 16 : Capacity * 2;
        MemoryManager_ReallocPtr(&Slots, sizeof(TextureSlot*) * static_cast<uint64_t>(Capacity), __FILE__, __LINE__);
    }
    auto* slot = static_cast<TextureSlot*>(MemoryManager_Alloc(sizeof(TextureSlot), __FILE__, __LINE__, true));
    slot->pageIndex = -1;
    slot->group = -1;
    Slots[Count] = slot;
    return Count++;
}

} // namespace

int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const void* pixels, uint32_t byteCount,
                                    uint32_t format, uint32_t creationFlags)
{
    const int32_t id = AllocSlot();
    TextureSlot* slot = Slots[id];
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
    if (id < 0 || id >= Count || Slots[id]->inUse == 0) return nullptr;
    return Slots[id];
}

TextureSlot* GR_Texture_Acquire(int32_t id, bool, bool, bool, bool)
{
    TextureSlot* slot = GR_Texture_Get(id);
    return slot != nullptr && slot->native != nullptr ? slot : nullptr;
}

void GR_Texture_FreeNative(int32_t id)
{
    if (id < 0 || id >= Count) return;
    TextureSlot* slot = Slots[id];
    if (slot->native != nullptr && slot->borrowed == 0) {
        GR_Texture_DestroyNative(slot->native);
        slot->native = nullptr;
    }
    if (slot->pageIndex == -1) slot->inUse = 0;
}

void GR_Texture_NativeChanged(int32_t) {}

void GR_Texture_ResetTable()
{
    for (int32_t i = 0; i < Count; ++i) MemoryManager_Free(Slots[i]);
    MemoryManager_Free(Slots);
    Slots = nullptr;
    Count = 0;
    Capacity = 0;
}
