#pragma once
// Sprites made in memory for collision tests: bitmap frames of their own
// (no textures, no game data), and a view of one frame's mask with its layout.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Platform/MemoryManager.h"

namespace sprite_masks {

// A bitmap sprite of w x h frames given as 32-bit pixels (alpha in the top
// byte), box the full image until a mask build sets it.
inline std::unique_ptr<CSprite> BitmapSprite(const std::vector<std::vector<uint32_t>>& frames, int32_t w, int32_t h)
{
    auto sprite = std::make_unique<CSprite>();
    sprite->width = w;
    sprite->height = h;
    sprite->frameCount = static_cast<int32_t>(frames.size());
    sprite->bitmapCount = sprite->frameCount;
    sprite->bitmaps = static_cast<CBitmap32**>(
        MemoryManager_Alloc(sizeof(CBitmap32*) * frames.size(), __FILE__, __LINE__, true));
    for (size_t i = 0; i < frames.size(); ++i) sprite->bitmaps[i] = new CBitmap32(frames[i].data(), w, h);
    sprite->bboxRight = float(w - 1);
    sprite->bboxBottom = float(h - 1);
    sprite->collisionKind = SPRITE_COLLISION_PRECISE;
    return sprite;
}

struct Mask {
    const uint8_t* bits;
    SpriteMaskLayout layout;

    static Mask Of(const CSprite& sprite, int32_t frame)
    {
        Mask m{sprite.GetCollisionMask(frame), {}};
        SpriteMask_Layout(sprite.maskBox, &m.layout);
        return m;
    }
};

} // namespace sprite_masks
