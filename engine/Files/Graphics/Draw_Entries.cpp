/*
 * Draws sprites, reads their textures and passes on text settings and render targets for callers
 * that hold plain typed values instead of script arguments. The sprite entries go through Resolve,
 * which settles the image index and looks the sprite up, and they draw only if it returns one.
 * Draw_Self takes everything from the instance and uses up its pending frame advance. Errors are
 * reported where they are found, and the entry then returns without drawing.
 */
#include "engine/Files/Graphics/Draw_Entries.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Accepts null and answers false for it. The kind is read through the base class, so other script
// objects passed as self are told apart from instances.
bool IsInstance(CInstance* self)
{
    const ZQObjectBase* object = self;
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// The sprite and the image to draw; null after the error.
CSprite* Resolve(CInstance* self, int32_t sprite, float* image, const char* negativeError)
{
    // The image is settled before the sprite lookup, so a negative index outside an instance gives
    // its own error even if the sprite is missing too. An index of 0 or more is left alone.
    if (*image < 0.0f) {
        if (!IsInstance(self)) {
            ReportRuntimeError("%s", negativeError);
            return nullptr;
        }
        *image = self->GetImageIndex();
    }
    CSprite* s = Sprite_Get(sprite);
    if (s == nullptr) ReportRuntimeError("Unable to render sprite %d\n", sprite);
    return s;
}

} // namespace

int32_t Colour_GetRed(int32_t colour) { return colour & 0xFF; }
int32_t Colour_GetGreen(int32_t colour) { return (colour >> 8) & 0xFF; }
int32_t Colour_GetBlue(int32_t colour) { return (colour >> 16) & 0xFF; }

// Red sits in the low byte: 255, 128, 0 gives 255 + 128 * 256 = 33023.
int32_t Colour_MakeRGB(int32_t red, int32_t green, int32_t blue)
{
    // Wrapped, never overflowing: channels are not clamped.
    return static_cast<int32_t>(static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
                                static_cast<uint32_t>(blue) * 65536u);
}

void Draw_SetFont(int32_t font) { GR_Text_SetFont(font); }
void Draw_SetHalign(int32_t align) { GR_Text_SetHalign(align); }
void Draw_SetValign(int32_t align) { GR_Text_SetValign(align); }

void Draw_Self(CInstance* self)
{
    if (!IsInstance(self)) {
        ReportRuntimeError("draw_self() can only be called from an instance\n");
        return;
    }
    // An instance without a valid sprite draws nothing and reports nothing. Its frame advance
    // stays pending, since the return comes before it is cleared.
    CSprite* sprite = Sprite_Get(self->i_spriteindex);
    if (sprite == nullptr) return;
    const float image = self->GetImageIndex() + self->i_frameAdvance;
    // Cleared once used, so a second call does not add it again: with image 2 and advance 0.5, the
    // first call draws 2.5 and the next 2.
    self->i_frameAdvance = 0.0f;
    sprite->Draw(image, self->i_x, self->i_y, self->i_imagescalex, self->i_imagescaley, self->i_imageangle,
                 self->i_imageblend, self->i_imagealpha);
}

void Draw_Sprite(CInstance* self, int32_t sprite, float image, float x, float y)
{
    if (CSprite* s = Resolve(self, sprite, &image, "draw_sprite() can only be called with a negative index from an instance\n"))
        s->DrawSimple(image, x, y);
}

void Draw_SpriteExt(CInstance* self, int32_t sprite, float image, float x, float y, float xscale, float yscale,
                    float angle, uint32_t colour, float alpha)
{
    if (CSprite* s = Resolve(self, sprite, &image,
                             "draw_sprite_ext() can only be called with a negative index from an instance\n"))
        s->Draw(image, x, y, xscale, yscale, angle, colour & 0xFFFFFFu, alpha);
}

void Draw_SpritePart(CInstance* self, int32_t sprite, float image, float left, float top, float width, float height,
                     float x, float y)
{
    // Draws unscaled and in white, with the alpha of the current draw settings.
    if (CSprite* s = Resolve(self, sprite, &image,
                             "draw_sprite_part() can only be called with a negative index from an instance\n"))
        s->DrawPart(image, left, top, width, height, x, y, 1.0f, 1.0f, 0xFFFFFF, Draw_GetAlpha());
}

RValue Sprite_GetTexture(int32_t sprite, float image)
{
    RValue result;
    // The value returned on each error path: -1 instead of a pointer.
    result.InitReal(-1.0);
    const CSprite* s = Sprite_Get(sprite);
    if (s == nullptr) {
        ReportRuntimeError("Trying to get texture from non-existing sprite.");
        return result;
    }
    if (s->GetKind() == SPRITE_KIND_SWF || s->GetKind() == SPRITE_KIND_VECTOR) {
        ReportRuntimeError("sprite_get_texture: not supported for vector sprites");
        return result;
    }
    if (s->GetKind() == SPRITE_KIND_SKELETON) {
        ReportRuntimeError("sprite_get_texture: not supported for skeleton based sprites");
        return result;
    }
    result.kind = KIND_PTR;
    result.flags = 0;
    // The cast cuts the fraction off, so image 2.9 gives the entry of frame 2.
    result.ptr = s->GetPageEntry(static_cast<int32_t>(image));
    return result;
}

bool Surface_SetTarget(int32_t surface, int32_t depthSurface)
{
    return GR_Surface_PushTarget(0, surface, depthSurface == -1 ? surface : depthSurface);
}
