// The sprite object's life: construction, freeing and its nine-slice settings.

#include "engine/Files/Sprite/Sprite_Class.h"

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sprite/Sprite_GCProxy.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"

CSprite::CSprite() { Free(); }

CSprite::~CSprite() { Free(); }

void CSprite::Free()
{
    FreeSWFData();
    FreeVectorData();
    fillEntryCount = 0;
    // Skeleton data is the sprite's own.
    delete skeleton;
    skeleton = nullptr;
    // The array is always the sprite's; the entries only when it made them
    // (game-data entries stay in the game data).
    if (ownsEntries && frames != nullptr) {
        for (int32_t i = 0; i < ownEntryCount; ++i) {
            TexturePageEntry_RemoveOwned(frames[i]);
            MemoryManager_Free(frames[i]);
        }
    }
    MemoryManager_Free(frames);
    frames = nullptr;
    ownsEntries = false;
    ownEntryCount = 0;
    // The textures go before the bitmaps whose pixels they draw.
    FreeFrameTextures();
    MemoryManager_Free(textureIds);
    textureIds = nullptr;
    textureCount = 0;
    for (int32_t i = 0; i < bitmapCount; ++i) delete bitmaps[i];
    MemoryManager_Free(bitmaps);
    bitmaps = nullptr;
    bitmapCount = 0;
    sequence = nullptr;
    // The collector frees the settings once nothing else holds them.
    Sprite_GCProxy_Detach(this);
    nineSlice = nullptr;

    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    width = height = 1;
    originX = originY = 0;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = SPRITE_BBOX_AUTOMATIC;
    collisionKind = SPRITE_COLLISION_PRECISE;
    frameCount = 0;
    fileMasks = nullptr;
    fileMaskCount = 0;
    maskPerFrame = true;
    maskBox = SpriteMaskBox{0, 0, 0, 0};
    maskShape = SPRITE_MASK_PRECISE;
    maskTolerance = 0;
    cullRadius = 0;
    fromGameFile = false;
    playbackSpeed = 30.0f;
    playbackSpeedType = 0;
    FreeMasks();
    kind = SPRITE_KIND_BITMAP;
}

void CSprite::SetNineSlice(CNineSliceData* data)
{
    // Deleting the old settings at once (as a program without the collector
    // could) would leave script values naming them dangling: the collector
    // always frees them once unreachable.
    nineSlice = data;
    if (data != nullptr) {
        Sprite_GCProxy* proxy = Sprite_GCProxy_Attach(this);
        GC_WriteBarrier(proxy, data);
    } else {
        Sprite_GCProxy_Detach(this);
    }
}

bool CSprite::NineSliceEnabled() const { return nineSlice != nullptr && nineSlice->enabled; }

int32_t CSprite::WrapFrame(int32_t frame) const
{
    if (frameCount <= 0) return 0;
    int32_t f = frame % frameCount;
    if (f < 0) f += frameCount;
    return f;
}
