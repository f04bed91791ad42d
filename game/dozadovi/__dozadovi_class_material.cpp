// The text material: how a run of glyph quads is textured and shaded
// (texture, render type, distance-field range and thickness offset, forced
// filtering). Materials are shared and never change after construction.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_class_material(key, debug_font_name, texture, render_type, sdf_pxrange, sdf_thickness_offset, bilinear)
Value Script___dozadovi_class_material(Args args)
{
    Value s = statics([](const Value& s) {
        s[__duplicate_material_with_new_bilinear] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_material);
    });
    line(1);
    __key = args[0];
    __debug_font_name = args[1];
    __texture = args[2];
    __texel_width = texture_get_texel_width(__texture);
    __texel_height = texture_get_texel_height(__texture);
    __render_type = args[3];
    __sdf_pxrange = args[4];
    __sdf_thickness_offset = args[5];
    __bilinear = args[6];
    return undefined;
}

// __duplicate_material_with_new_bilinear(bilinear): this material when its
// filtering already is that, else the cached sibling with that filtering.
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_material(Args args)
{
    line(1);
    Value bilinear = args[0];
    if (__bilinear == bilinear) return self;
    line(2);
    return __dozadovi_get_material(__debug_font_name, __texture, __render_type, __sdf_pxrange, __sdf_thickness_offset,
                                   bilinear);
}

} // namespace game
