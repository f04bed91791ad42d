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

const Builtin draw_vertex_colour_b{"draw_vertex_colour"}, draw_sprite_ext_b{"draw_sprite_ext"};

LH_KIT_INLINE inline bool AllReal(std::initializer_list<const Value*> values)
{
    for (const Value* v : values) {
        if (v->Kind() != KIND_NUMBER) return false;
    }
    return true;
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
    // A sprite reference, or a number that is a sprite's index (read as the
    // built-in reads it), of a sprite there is and not one a skeleton
    // animates (whose drawing poses it), at a subimage of its own: a
    // negative one would take the drawing instance's.
    int32_t index = -1;
    bool named = true;
    switch (sprite.Kind()) {
    case KIND_REF:
        named = static_cast<int32_t>(static_cast<uint64_t>(sprite.v.v64) >> 32) == SpriteAsset::typeTag;
        index = sprite.v.v32;
        break;
    case KIND_INT32: index = sprite.v.v32; break;
    case KIND_INT64: index = static_cast<int32_t>(static_cast<uint32_t>(sprite.v.v64)); break;
    case KIND_NUMBER: index = detail::Int32OfReal(sprite.v.val); break;
    default: named = false; break;
    }
    if (named && AllReal({&subimg, &x, &y, &xscale, &yscale, &rot, &colour, &alpha}) &&
        detail::RunsEnginesRoutine(draw_sprite_ext_b, engines)) [[likely]] {
        const float image = Real_ToFloat(subimg.v.val);
        CSprite* drawn = Sprite_Get(index);
        if (!(image < 0.0f) && drawn != nullptr && drawn->GetKind() != SPRITE_KIND_SKELETON) [[likely]] {
            drawn->Draw(image, Real_ToFloat(x.v.val), Real_ToFloat(y.v.val),
                        Real_ToFloat(xscale.v.val), Real_ToFloat(yscale.v.val),
                        Real_ToFloat(rot.v.val),
                        static_cast<uint32_t>(detail::Int32OfReal(colour.v.val)) & 0xFFFFFFu,
                        Real_ToFloat(alpha.v.val));
            return;
        }
    }
    (void)draw_sprite_ext_b(sprite, subimg, x, y, xscale, yscale, rot, colour, alpha);
}

} // namespace kit
