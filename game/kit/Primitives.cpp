#include "game/kit/Primitives.h"

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Graphics/Draw_Functions.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "game/kit/AssetRef.h"
#include "game/kit/Calls.h"
#include "game/kit/Maths.h"

namespace kit {

namespace {

const Builtin draw_vertex_colour_b{"draw_vertex_colour"}, draw_sprite_ext_b{"draw_sprite_ext"},
    draw_sprite_pos_b{"draw_sprite_pos"};

LH_KIT_INLINE inline bool AllReal(std::initializer_list<const Value*> values)
{
    for (const Value* v : values) {
        if (v->Kind() != KIND_NUMBER) return false;
    }
    return true;
}

// A colour argument as the built-ins read one, a real or an integer constant
// (a tint of 0xFFFFFFFF, written as one): its low 32 bits; false for any
// other kind, which the built-in converts or refuses itself.
LH_KIT_INLINE inline bool ColourOf(const Value& colour, uint32_t* out)
{
    switch (colour.Kind()) {
    case KIND_NUMBER: *out = static_cast<uint32_t>(detail::Int32OfReal(colour.v.val)); return true;
    case KIND_INT32: *out = static_cast<uint32_t>(colour.v.v32); return true;
    case KIND_INT64: *out = static_cast<uint32_t>(colour.v.v64); return true;
    default: return false;
    }
}

// A sprite reference, or a number that is a sprite's index, read as the
// built-ins read their sprite argument; false for any other value.
LH_KIT_INLINE inline bool SpriteIndexOf(const Value& sprite, int32_t* index)
{
    switch (sprite.Kind()) {
    case KIND_REF:
        *index = sprite.v.v32;
        return static_cast<int32_t>(static_cast<uint64_t>(sprite.v.v64) >> 32) == SpriteAsset::typeTag;
    case KIND_INT32: *index = sprite.v.v32; return true;
    case KIND_INT64: *index = static_cast<int32_t>(static_cast<uint32_t>(sprite.v.v64)); return true;
    case KIND_NUMBER: *index = detail::Int32OfReal(sprite.v.val); return true;
    default: return false;
    }
}

} // namespace

void draw_vertex_colour(const Value& x, const Value& y, const Value& colour, const Value& alpha)
{
    static const TRoutine engines = Draw_FindBuiltin("draw_vertex_colour");
    if (AllReal({&x, &y, &colour, &alpha}) && detail::RunsEnginesRoutine(draw_vertex_colour_b, engines)) [[likely]] {
        // The built-in's own conversions, which take every real and raise
        // nothing for one.
        Draw_VertexColour(Real_ToFloat(x.v.val), Real_ToFloat(y.v.val),
                          static_cast<uint32_t>(detail::Int32OfReal(colour.v.val)), Real_ToFloat(alpha.v.val));
        return;
    }
    (void)draw_vertex_colour_b(x, y, colour, alpha);
}

void draw_sprite_ext(const Value& sprite, const Value& subimg, const Value& x, const Value& y, const Value& xscale,
                     const Value& yscale, const Value& rot, const Value& colour, const Value& alpha)
{
    static const TRoutine engines = Draw_FindBuiltin("draw_sprite_ext");
    // A sprite there is and not one a skeleton animates (whose drawing
    // poses it), at a subimage of its own: a negative one would take the
    // drawing instance's.
    int32_t index = -1;
    const bool named = SpriteIndexOf(sprite, &index);
    uint32_t rgb = 0;
    if (named && AllReal({&subimg, &x, &y, &xscale, &yscale, &rot, &alpha}) && ColourOf(colour, &rgb) &&
        detail::RunsEnginesRoutine(draw_sprite_ext_b, engines)) [[likely]] {
        const float image = Real_ToFloat(subimg.v.val);
        CSprite* drawn = Sprite_Get(index);
        if (!(image < 0.0f) && drawn != nullptr && drawn->GetKind() != SPRITE_KIND_SKELETON) [[likely]] {
            drawn->Draw(image, Real_ToFloat(x.v.val), Real_ToFloat(y.v.val),
                        Real_ToFloat(xscale.v.val), Real_ToFloat(yscale.v.val),
                        Real_ToFloat(rot.v.val),
                        rgb & 0xFFFFFFu,
                        Real_ToFloat(alpha.v.val));
            return;
        }
    }
    (void)draw_sprite_ext_b(sprite, subimg, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_sprite_pos(const Value& sprite, const Value& subimg, const Value& x1, const Value& y1, const Value& x2,
                     const Value& y2, const Value& x3, const Value& y3, const Value& x4, const Value& y4,
                     const Value& alpha)
{
    static const TRoutine engines = Draw_FindBuiltin("draw_sprite_pos");
    // A bitmap sprite there is (the built-in refuses the others), at a
    // subimage of its own.
    int32_t index = -1;
    if (SpriteIndexOf(sprite, &index) && AllReal({&subimg, &x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4, &alpha}) &&
        detail::RunsEnginesRoutine(draw_sprite_pos_b, engines)) [[likely]] {
        const float image = Real_ToFloat(subimg.v.val);
        CSprite* drawn = Sprite_Get(index);
        if (!(image < 0.0f) && drawn != nullptr && drawn->GetKind() == SPRITE_KIND_BITMAP) [[likely]] {
            const float corners[8] = {Real_ToFloat(x1.v.val), Real_ToFloat(y1.v.val), Real_ToFloat(x2.v.val),
                                      Real_ToFloat(y2.v.val), Real_ToFloat(x3.v.val), Real_ToFloat(y3.v.val),
                                      Real_ToFloat(x4.v.val), Real_ToFloat(y4.v.val)};
            drawn->DrawPos(image, corners, 0xFFFFFF, Real_ToFloat(alpha.v.val));
            return;
        }
    }
    (void)draw_sprite_pos_b(sprite, subimg, x1, y1, x2, y2, x3, y3, x4, y4, alpha);
}

} // namespace kit
