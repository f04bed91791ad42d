/*
 * Resolves a script's texture value, either a table id or a page-entry value, to the id of a
 * texture in use, then requests its load and picks up the native texture from the acquired slot.
 */
#include "engine/Files/Graphics/Graphics_TextureValue.h"

#include "engine/Files/Graphics/Graphics_Texture.h"

int32_t GR_Texture_IdFromValue(int64_t value)
{
    if (value == -1) return -1;
    // With a capacity of 4096, 12 is looked up as an id and 4096 as a page entry.
    if (value >= 0 && value < GR_Texture_Capacity()) {
        return GR_Texture_Get(static_cast<int32_t>(value)) != nullptr ? static_cast<int32_t>(value) : -1;
    }
    const TexturePageEntry* entry = TexturePageEntry_FromValue(value);
    if (entry == nullptr || GR_Texture_Get(entry->textureId) == nullptr) return -1;
    return entry->textureId;
}

TextureValueKind GR_Texture_FromValue(int64_t value, NativeTexture** native)
{
    *native = nullptr;
    if (value == -1) return TextureValueKind::None;
    const int32_t id = GR_Texture_IdFromValue(value);
    if (id < 0) return TextureValueKind::Invalid;
    GR_Texture_EnsureLoaded(id, true, false, false, true);
    const TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot != nullptr) *native = slot->native;
    return TextureValueKind::Texture;
}
