// The avatar placeholder of rollback players.

#include "engine/Files/Sprite/Sprite_AvatarPlaceholder.h"

#include <memory>

#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// The radius below must stay half this side: the circle is centred at (32, 32), so it spans 0 to
// 64 on both axes and just touches the frame's edges.
constexpr int32_t kAvatarSide = 64;
constexpr float kAvatarRadius = 32.0f;
constexpr uint32_t kAvatarSurfaceFormat = 6; // rgba8unorm

} // namespace

int32_t Sprite_MakeAvatarPlaceholder(int32_t spriteIndex)
{
    const int32_t surface = GR_Surface_Create(kAvatarSide, kAvatarSide, -1, kAvatarSurfaceFormat);
    if (surface < 0) return -1;
    // Nothing was pushed when this fails, so the surface is freed without a pop.
    if (!GR_Surface_PushTarget(0, surface, -1)) {
        GR_Surface_Free(surface, true);
        return -1;
    }
    Draw_Circle(kAvatarRadius, kAvatarRadius, kAvatarRadius, false);
    std::unique_ptr<TBitmap> picture(GR_Surface_Screenshot_Part(surface, 0, 0, kAvatarSide, kAvatarSide));
    // A failed readback or an index naming no sprite only skips the load; the index is still
    // returned.
    if (picture != nullptr && Sprite_Exists(spriteIndex)) {
        Sprite_Get(spriteIndex)->LoadFromPixels(picture->GetPixels(), kAvatarSide, kAvatarSide, 1,
                                                SPRITE_COLLISION_BOX, false, false, 0, 0, true);
    }
    // The pop comes first, so the surface is no longer the drawing target when it is freed.
    GR_Surface_PopTarget();
    GR_Surface_Free(surface, true);
    return spriteIndex;
}
