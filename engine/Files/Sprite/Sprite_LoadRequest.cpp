// Turning a finished background load of sprite_add_ext into the sprite's
// frames: one texture of the whole image, shared by the frames' entries.

#include "engine/Files/Sprite/Sprite_LoadRequest.h"

#include <cstdint>

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The texture of the request's image: its decoded pixels when it kept them,
// else its stored bytes, which the texture then owns. -1 when neither gives one.
int32_t ImageTexture(SpriteLoadRequest* r)
{
    int32_t id = -1;
    if (r->pixels != nullptr) {
        const uint64_t bytes = uint64_t(uint32_t(r->pixelWidth)) * uint32_t(r->pixelHeight) * 4;
        if (bytes <= UINT32_MAX) {
            id = GR_Texture_CreateFromPixels(r->pixelWidth, r->pixelHeight, r->pixels, uint32_t(bytes),
                                             SurfaceFormat_RGBA8, 0);
        }
        MemoryManager_Free(r->pixels);
        r->pixels = nullptr;
        return id;
    }
    if (r->rawBytes == nullptr || r->rawLength == 0) return -1;
    id = GR_Texture_CreateFromImage(r->rawBytes, r->rawLength);
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot != nullptr && slot->native != nullptr) {
        r->rawBytes = nullptr; // the texture keeps them
        r->rawLength = 0;
        return id;
    }
    if (id >= 0) GR_Texture_FreeNative(id);
    return -1;
}

} // namespace

bool CSprite::FinishAsyncLoad(SpriteLoadRequest* r)
{
    // Skeleton requests need the skeletal runtime, which this system lacks:
    // their data is never valid here.
    if (r == nullptr || r->skeletonData != nullptr) return false;
    // A request split into no frames holds one; checked before anything of
    // the sprite is freed, so a request that cannot be built loses nothing.
    const int32_t count = r->frameCount < 1 ? 1 : r->frameCount;
    const int32_t frameWidth = r->pixelWidth / count;
    if (frameWidth < 1 || r->pixelHeight < 1 || r->frameEntries == nullptr) return false;
    for (int32_t i = 0; i < count; ++i)
        if (r->frameEntries[i] == nullptr) return false;
    const int32_t texture = ImageTexture(r);
    if (texture < 0) return false;

    Free();
    frameCount = count;
    width = frameWidth;
    height = r->pixelHeight;
    originX = static_cast<int32_t>(r->originX);
    originY = static_cast<int32_t>(r->originY);
    bboxMode = SPRITE_BBOX_AUTOMATIC;
    collisionKind = SPRITE_COLLISION_BOX;
    textureIds = static_cast<int32_t*>(MemoryManager_Alloc(sizeof(int32_t), __FILE__, __LINE__, false));
    textureIds[0] = texture;
    textureCount = 1;
    // The entries move from the request to the sprite.
    frames = r->frameEntries;
    r->frameEntries = nullptr;
    r->handedOver = 1;
    for (int32_t i = 0; i < count; ++i) {
        frames[i]->textureId = static_cast<int16_t>(texture);
        TexturePageEntry_AddOwned(frames[i]);
    }
    ownsEntries = true;
    ownEntryCount = count;
    ComputeCullRadius();
    bboxLeft = float(r->minOffsetX);
    bboxRight = float(r->maxX);
    bboxTop = float(r->minY);
    bboxBottom = float(r->maxY);
    Sprite_RefreshInstanceBBoxes(index);
    return true;
}

bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest* request)
{
    CSprite* sprite = request != nullptr ? Sprite_Get(request->spriteIndex) : nullptr;
    return sprite != nullptr && sprite->FinishAsyncLoad(request);
}
