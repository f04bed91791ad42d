#include "engine/Files/Sprite/Sprite_FromUrl.h"

#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The records were first made among the support helpers; the tag stays, so
// memory reports name them as before.
constexpr const char* kSpriteFromUrlTag = "Files/Support/Support_Various";

} // namespace

SpriteFromUrlRecord* SpriteFromUrlCreate(int* outSprite, int xOrigin, int yOrigin, int imageCount, int flags)
{
    const int sprite = Sprite_AddEmpty(nullptr);
    if (outSprite != nullptr)
        *outSprite = sprite;
    if (sprite < 0)
        return nullptr;
    auto* record = static_cast<SpriteFromUrlRecord*>(
        MemoryManager_Alloc(sizeof(SpriteFromUrlRecord), kSpriteFromUrlTag, __LINE__, true));
    if (record == nullptr)
        return nullptr;
    record->spriteIndex = sprite;
    record->imageCount = imageCount;
    record->xOrigin = xOrigin;
    record->yOrigin = yOrigin;
    record->flags = flags;
    return record;
}
