// The twinkle of a starry background layer and the wave of up to three
// cloud layers: begin scripts that draw a layer's background through a
// shader with its uniforms, end scripts that reset the shader.

#include "game/fx/TwinkleNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace twinkle::layers {

const Var lyr{"lyr"}, slot{"slot"}, spd{"spd"}, ph{"ph"}, amp{"amp"}, erode{"erode"};
const Builtin layer_get_id{"layer_get_id"}, layer_background_get_id{"layer_background_get_id"},
    layer_background_get_sprite{"layer_background_get_sprite"}, sprite_get_texture{"sprite_get_texture"},
    sprite_get_uvs{"sprite_get_uvs"}, texture_get_texel_width{"texture_get_texel_width"},
    texture_get_texel_height{"texture_get_texel_height"}, instance_exists{"instance_exists"};

// The background sprite's frame 0 of a layer named by text: its texture
// page and its rectangle on that page (left, top, right, bottom).
struct BackgroundSample {
    Value texture;
    Value uvs;
};

BackgroundSample background_sample(const Value& layer_name)
{
    const Value layer = layer_get_id(layer_name);
    const Value background = layer_background_get_id(layer);
    const Value sprite = layer_background_get_sprite(background);
    return {sprite_get_texture(sprite, 0), sprite_get_uvs(sprite, 0)};
}

void set_texel(const Value& shader, const Value& texture)
{
    set_uniform(shader, "u_texel"_s, texture_get_texel_width(texture), texture_get_texel_height(texture));
}

} // namespace twinkle::layers

// qvl_Script_twinkle_begin(): the star layer through the twinkle shader.
kit::Value Script_twinkle_begin(kit::Args)
{
    using namespace twinkle;
    using namespace twinkle::layers;
    line(1);
    if (!in_ordinary_draw()) return Value();
    // A star instance put to sleep with its layer (the surface's instances
    // while the player digs) leaves none to read: the layer then draws
    // plain rather than stopping the game on a missing instance.
    if (!instance_exists(obj_star_twinkle).Truth()) return Value();
    line(2);
    const BackgroundSample sample = background_sample(Value(obj_star_twinkle)[lyr]);
    line(3);
    shader_set(shd_twinkle);
    line(4);
    set_uniform(shd_twinkle, "u_uv0"_s, sample.uvs[Value(0)], sample.uvs[Value(1)]);
    // Not wrapped: the twinkle's phases keep growing with the game's time.
    set_uniform(shd_twinkle, "u_time"_s, Value(current_time) / Value(1000));
    set_texel(shd_twinkle, sample.texture);
    return Value();
}

// qvl_Script_twinkle_end()
kit::Value Script_twinkle_end(kit::Args)
{
    using namespace twinkle;
    line(1);
    if (in_ordinary_draw()) shader_reset();
    return Value();
}

// qvl_Script_cloud_set(n): every cloud instance of slot n sets the shader
// and its wave; the last one in instance order is in force when the layer draws.
kit::Value Script_cloud_set(kit::Args args)
{
    using namespace twinkle;
    using namespace twinkle::layers;
    line(1);
    if (!in_ordinary_draw()) return Value();
    const Value n = args[0];
    line(2);
    with(obj_cloud_wave, [&] {
        if (Value(slot) != n) return;
        const BackgroundSample sample = background_sample(lyr);
        shader_set(shd_cloud);
        set_uniform(shd_cloud, "u_uv0"_s, sample.uvs[Value(0)], sample.uvs[Value(1)]);
        set_uniform(shd_cloud, "u_uv1"_s, sample.uvs[Value(2)], sample.uvs[Value(3)]);
        set_uniform(shd_cloud, "u_time"_s, seconds_this_hour());
        set_texel(shd_cloud, sample.texture);
        set_uniform(shd_cloud, "u_spd"_s, Value(spd) * Value(1.25));
        set_uniform(shd_cloud, "u_ph"_s, ph);
        set_uniform(shd_cloud, "u_amp"_s, Value(amp) * Value(1.75));
        set_uniform(shd_cloud, "u_erode"_s, Value(erode) * Value(1.4));
    });
    return Value();
}

// qvl_Script_cloud_begin_0(), _1(), _2(): one begin script per slot, so
// that each of three cloud layers carries its own instance's wave.
kit::Value Script_cloud_begin_0(kit::Args)
{
    kit::line(1);
    cloud_set(0);
    return kit::Value();
}

kit::Value Script_cloud_begin_1(kit::Args)
{
    kit::line(1);
    cloud_set(1);
    return kit::Value();
}

kit::Value Script_cloud_begin_2(kit::Args)
{
    kit::line(1);
    cloud_set(2);
    return kit::Value();
}

// qvl_Script_cloud_end()
kit::Value Script_cloud_end(kit::Args)
{
    using namespace twinkle;
    line(1);
    if (in_ordinary_draw()) shader_reset();
    return kit::Value();
}

} // namespace game
