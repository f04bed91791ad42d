// Materials: one per combination of texture, render type, SDF range and
// thickness offset, and filtering, made on the first request and kept for
// the run; the materials of sprite frames, surfaces and raw textures; the
// texture page of a sprite frame; and whether a texture group is usable.

#include <cmath>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_make_material_key(texture, render_type, sdf_pxrange, sdf_thickness_offset, bilinear)
Value Script___dozadovi_make_material_key(Args args)
{
    line(1);
    return string_join(":"_s, args[0], args[1], args[2], args[3], args[4]);
}

// __dozadovi_get_material(debug_font_name, texture, render_type, sdf_pxrange, sdf_thickness_offset, bilinear)
Value Script___dozadovi_get_material(Args args)
{
    Value s = statics([](const Value& s) { s[_material_map] = __dozadovi_system()[__material_map]; });
    line(1);
    Value key = __dozadovi_make_material_key(args[1], args[2], args[3], args[4], args[5]);
    line(2);
    Value material = ds_map_find_value(s[_material_map], key);
    if (is_undefined(material)) {
        line(3);
        material = New(__dozadovi_class_material, key, args[0], args[1], args[2], args[3], args[4], args[5]);
        ds_map_set(s[_material_map], key, material);
    }
    return material;
}

// __dozadovi_sprite_get_texture_index(sprite, image): the texture page of the
// frame (the index wraps into the frame count), -1 for no sprite.
Value Script___dozadovi_sprite_get_texture_index(Args args)
{
    Value s = statics(
        [](const Value& s) { s[_sprite_texture_index_map] = __dozadovi_system()[__sprite_texture_index_map]; });
    line(1);
    Value sprite = args[0];
    Value image = args[1];
    if (!sprite_exists(sprite)) return -1;
    line(2);
    Value count = sprite_get_number(sprite);
    // A sprite without frames has no page to give.
    if (count <= 0) return -1;
    line(3);
    Value pages = ds_map_find_value(s[_sprite_texture_index_map], sprite);
    // A sprite that gained frames since its pages were cached is read again.
    if (!is_array(pages) || pages.ArrayLength() < count.Real()) {
        pages = array_create(count);
        Value frame_list = sprite_get_info(sprite)[frames];
        const int32_t n = count.Int();
        for (int32_t i = 0; i < n; ++i) pages[Value(i)] = frame_list[Value(i)][texture];
        ds_map_set(s[_sprite_texture_index_map], sprite, pages);
    }
    line(4);
    const double c = count.Real();
    const double wrapped = image.Real() - c * std::floor(image.Real() / c);
    return pages[Value(wrapped)];
}

// __dozadovi_sprite_get_material(sprite, image): one material per texture
// page, named after the sprite that asked first.
Value Script___dozadovi_sprite_get_material(Args args)
{
    Value s = statics(
        [](const Value& s) { s[_sprite_texture_material_map] = __dozadovi_system()[__sprite_texture_material_map]; });
    line(1);
    Value sprite = args[0];
    Value page = __dozadovi_sprite_get_texture_index(sprite, args[1]);
    line(2);
    Value material = ds_map_find_value(s[_sprite_texture_material_map], page);
    if (is_undefined(material)) {
        material = __dozadovi_get_material(sprite_get_name(sprite), page, 0, undefined, undefined, undefined);
        ds_map_set(s[_sprite_texture_material_map], page, material);
    }
    return material;
}

// __dozadovi_surface_get_material(surface): follows the surface's current texture.
Value Script___dozadovi_surface_get_material(Args args)
{
    line(1);
    return __dozadovi_get_material("surface"_s, surface_get_texture(args[0]), 0, undefined, undefined, undefined);
}

// __dozadovi_texture_get_material(texture)
Value Script___dozadovi_texture_get_material(Args args)
{
    line(1);
    return __dozadovi_get_material("texture"_s, args[0], 0, undefined, undefined, undefined);
}

// __dozadovi_texture_group_get_ready(texture_group): true for no group, and
// for a group that is loaded (2) or loaded and fetched (3).
Value Script___dozadovi_texture_group_get_ready(Args args)
{
    line(1);
    Value group = args[0];
    if (is_undefined(group)) return true;
    if (texturegroup_get_status(group) == 2) return true;
    return texturegroup_get_status(group) == 3;
}

} // namespace game
