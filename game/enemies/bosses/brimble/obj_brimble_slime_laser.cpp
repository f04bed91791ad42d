// obj_brimble_slime_laser: the beam the Brimble boss fires through a gap
// of its shield. Glued to the boss's muzzle, it grows in length, swells in
// thickness, drains back to a thin line while it shortens, shortens to
// nothing and removes itself; its hitbox follows the beam and it shakes the
// screen while it lives. It is drawn in two passes: its geometry written as
// raw numbers into a float surface the size of the view (left as it is
// while it holds the same quad), then one rectangle over the view through
// the laser shader, which turns those numbers into the slime beam, kept to
// the pixels over the quad, the only ones the shader does not discard; the
// boss's nozzle and a slime puff go on top.

#include <algorithm>
#include <array>
#include <iterator>

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"
#include "game/kit/Matrices.h"
#include "game/kit/PixelBoxes.h"
#include "game/kit/SurfaceFacts.h"

namespace game {

namespace enemies::brimble_parts::laser {

const kit::Script& AlwaysFn = anon_40_1_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& MainStateFn = anon_40_2_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& ThickenStateFn = anon_40_3_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& DrainStateFn = anon_40_4_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& FadeOutStateFn = anon_40_5_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& DyingFn = anon_40_6_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& FormatGetterFn = anon_40_7_40_qvl_Object_obj_brimble_slime_laser_Create_0;
const kit::Script& FormatBuilderFn = anon_40_1_40_qvl_Script_anon_40_7_40_qvl_Object_obj_brimble_slime_laser_Create_0;

Var vb_format{"vb_format"};

// The float surface format: four 32-bit floats a pixel.
constexpr int kSurfaceRgba32Float = 15;
// Vertex format element: four floats, with the colour usage.
constexpr int kFloat4 = 4, kColourUsage = 2;
constexpr int kTriangleStrip = 5;
// The life limit, in always-update frames.
constexpr double kLifeLimit = 600;
// Each state's step is the base rate times its factor.
constexpr double kGrow = 36, kSwell = 12, kDrain = 24, kShorten = 45;
// The timer's rate: 0.8 for each 1/60 second of frame time.
constexpr double kFrameMicroseconds = 16667, kTimerRate = 0.8;
// How much the look thickens beyond the beam, at full thickness.
constexpr double kLookSwell = 24;
constexpr double kPuffColour = 0x12D68C;
// The boss's blaster nozzle and the slime puff at the beam's origin.
constexpr kit::SpriteAsset nozzle_sprite{82}, puff_sprite{133};

// The screen shake of the growing and draining states, by this frame's
// thickness.
void Shake()
{
    screenshake(2, Value(2) + Value(5) * Value(curr_height) / Value(max_height));
}

// 1 when the room's "DeathFilter" layer exists and shows.
int Grayscale()
{
    return layer_exists("DeathFilter"_s).Truth() && layer_get_visible("DeathFilter"_s).Truth() ? 1 : 0;
}

// The numbers of a beam quad (origin, look thickness, length, left, top,
// bottom, in view pixels) and the world matrix it is drawn under.
struct BeamNumbers {
    using Quad = std::array<double, 7>;
    Quad quad{};
    kit::WorldMatrix world{};
    bool Same(const BeamNumbers& o) const
    {
        return quad == o.quad && std::equal(std::begin(world.m), std::end(world.m), std::begin(o.world.m));
    }
};

// A beam surface holding one quad over cleared texels; the texels it may
// cover.
struct BeamFact {
    BeamNumbers beam;
    kit::PixelBox texels;
};

kit::SurfaceFacts<BeamFact, 4> beam_facts;

} // namespace enemies::brimble_parts::laser

void Object_obj_brimble_slime_laser_Create_0()
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    line(3);
    start_width = 0;
    start_height = 8;
    curr_width = start_width;
    curr_height = start_height;
    line(4);
    max_width = TileToDist(30);
    max_height = TileToDist(5);
    tile_per_second = 0.26666666666666666;
    line(5);
    timer = 0;
    life = 0;
    poof_i = 0;
    line(6);
    vert_buff = vertex_create_buffer();
    {
        const Value qv = QV;
        surf = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba32Float);
    }
    line(7);
    format = method(FormatGetterFn)();
    line(8);
    RemoveComponent(dying_component);
    RemoveComponent(death_component);
    line(9);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    line(10);
    main_state = method(MainStateFn);
    thicken_state = method(ThickenStateFn);
    drain_state = method(DrainStateFn);
    fade_out_state = method(FadeOutStateFn);
    ini_state = main_state;
    line(11);
    AddToSelfDyingEvents(method(DyingFn));
}

// Step: the beam's origin is the boss's muzzle, in the same frame.
void Object_obj_brimble_slime_laser_Step_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    const Value boss = obj_boss_brimble;
    x = boss[x] + boss[laser_x];
    y = boss[y] + boss[laser_y];
}

void Object_obj_brimble_slime_laser_CleanUp_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
    line(2);
    vertex_delete_buffer(vert_buff);
    if (surface_exists(surf).Truth()) surface_free(surf);
}

void Object_obj_brimble_slime_laser_Draw_0()
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    timer += Value(delta_time) / Value(kFrameMicroseconds) * Value(kTimerRate);
    line(2);
    const Value shader = shd_slime_laser;
    const Value u_v2Dimensions = shader_get_uniform(shader, "u_v2Dimensions"_s);
    const Value u_screenDim = shader_get_uniform(shader, "u_screenDim"_s);
    const Value u_camPos = shader_get_uniform(shader, "u_camPos"_s);
    const Value u_Timer = shader_get_uniform(shader, "u_Timer"_s);
    const Value u_blend_amt = shader_get_uniform(shader, "u_blend_amt"_s);
    const Value u_id_scale = shader_get_uniform(shader, "u_id_scale"_s);
    const Value u_orb_scale = shader_get_uniform(shader, "u_orb_scale"_s);
    const Value u_rep_amt = shader_get_uniform(shader, "u_rep_amt"_s);
    const Value is_grayscale = shader_get_uniform(shader, "is_grayscale"_s);
    const Value u_sdf_mode = shader_get_uniform(shader, "u_sdf_mode"_s);
    const Value s_laser = shader_get_sampler_index(shader, "s_laser"_s);
    line(3);
    const Value qv = QV;
    BeamNumbers beam;
    {
        const Value cx = qv[cam_x], cy = qv[cam_y], w = curr_width, h = curr_height;
        const Value hh = h + (h - Value(start_height)) / Value(max_height) * Value(kLookSwell);
        const Value ox = Value(x) - cx, oy = Value(y) - cy;
        const Value left = ox - Value(1.5) * w, top = oy - h, bottom = oy + h;
        const Value vb = vert_buff;
        vertex_begin(vb, format);
        const struct {
            const Value &px, &py;
            int u, v;
        } corners[] = {{left, top, 0, 0}, {ox, top, 1, 0}, {left, bottom, 0, 1}, {ox, bottom, 1, 1}};
        for (const auto& c : corners) {
            vertex_position(vb, c.px, c.py);
            vertex_float4(vb, ox, oy, hh, w);
            vertex_texcoord(vb, c.u, c.v);
        }
        vertex_end(vb);
        beam = {{ox.Real(), oy.Real(), hh.Real(), w.Real(), left.Real(), top.Real(), bottom.Real()},
                kit::world_matrix_get()};
    }
    line(4);
    gpu_set_blendenable(false);
    gpu_set_alphatestenable(false);
    line(5);
    if (!surface_exists(surf).Truth()) surf = surface_create(qv[cam_w], qv[cam_h], kSurfaceRgba32Float);
    line(6);
    // The surface may hold this very quad already: drawing it again would
    // leave every texel as it is.
    const BeamFact* known = beam_facts.Find(surf);
    kit::PixelBox texels;
    if (known != nullptr && known->beam.Same(beam)) {
        texels = known->texels;
    } else {
        surface_set_target(surf);
        draw_clear_alpha(0, 0);
        const BeamNumbers::Quad& q = beam.quad;
        texels = kit::room_box_pixels(q[4], q[5], q[0], q[6], 1);
        vertex_submit(vert_buff, kTriangleStrip, -1);
        surface_reset_target();
        beam_facts.Note(surf, {beam, texels});
    }
    line(7);
    gpu_set_alphatestenable(true);
    gpu_set_blendenable(true);
    line(8);
    shader_set(shader);
    {
        const Value tuning = brimble_laser;
        const Value sw = surface_get_width(application_surface), sh = surface_get_height(application_surface);
        shader_set_uniform_f_array(u_v2Dimensions, Array(qv[cam_w], qv[cam_h]));
        shader_set_uniform_f_array(u_screenDim, Array(sw, sh));
        shader_set_uniform_f_array(u_camPos, Array(qv[cam_x], qv[cam_y]));
        shader_set_uniform_f(u_Timer, timer);
        shader_set_uniform_f(u_blend_amt, tuning[sdf_blend]);
        shader_set_uniform_f(u_id_scale, Value(1) / tuning[id_repeat]);
        shader_set_uniform_f(u_orb_scale, tuning[orb_size]);
        shader_set_uniform_f(u_rep_amt, tuning[repeat_dist_factor]);
        shader_set_uniform_i(is_grayscale, Grayscale());
        shader_set_uniform_i(u_sdf_mode, 6);
        texture_set_stage(s_laser, surface_get_texture(surf));
        // The shader discards every pixel whose texel holds no beam, so
        // only the pixels over the quad's texels can change.
        const kit::PixelBox saved = kit::scissor_get();
        const double cx = Value(qv[cam_x]).Real(), cy = Value(qv[cam_y]).Real();
        kit::scissor_set(kit::pixel_box_intersect(
            saved, kit::room_box_pixels(cx + texels.x - 1, cy + texels.y - 1, cx + texels.x + texels.w + 1,
                                        cy + texels.y + texels.h + 1, 1)));
        draw_rectangle(qv[cam_x], qv[cam_y], Value(qv[cam_x]) + Value(qv[cam_w]), Value(qv[cam_y]) + Value(qv[cam_h]),
                       false);
        kit::scissor_set(saved);
    }
    shader_reset();
    line(9);
    poof_i = (Value(poof_i) + sprite_get_speed(puff_sprite) / game_get_speed(0)) %
             sprite_get_number(puff_sprite);
    line(10);
    gpu_set_ztestenable(false);
    line(11);
    const Value boss = obj_boss_brimble;
    const Value bs = max(1, boss[blaster_scale] * Value(curr_height) / Value(start_height));
    line(12);
    const Value back = Value(x) - boss[puff_off];
    draw_sprite_ext(nozzle_sprite, 0, Value(x) + Value(2), Value(y) + Value(2), 1, bs, 0, kShadowColour, 0.5);
    draw_sprite_ext(nozzle_sprite, 0, x, y, 1, bs, 0, kWhite, 1);
    draw_sprite_ext(puff_sprite, poof_i, back + Value(2), Value(y) + Value(2), -1, bs, 0, kShadowColour, 0.5);
    draw_sprite_ext(puff_sprite, poof_i, back, y, -1, bs, 0, kPuffColour, 1);
    line(13);
    gpu_set_ztestenable(true);
}

// The always phase: the life limit, and the laser's and its hitbox's
// scales following the beam.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    const Value lived = life;
    life += 1;
    // Killed only while alive: a second kill before the dying phase ran
    // would leave the laser dead but never destroyed.
    if (lived > Value(kLifeLimit) && death_state == Value(ALIVE)) KillActor();
    line(2);
    image_xscale = Value(curr_width) / Value(16);
    image_yscale = Value(curr_height) / Value(16);
    line(3);
    const Value sx = image_xscale, sy = image_yscale;
    with(my_hitbox, [&] {
        image_xscale = sx;
        image_yscale = sy;
    });
    return Value();
}

// main_state(): the beam grows to its full length.
kit::Value Script_anon_40_2_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    curr_width = approach(curr_width, max_width, Value(tile_per_second) * Value(kGrow));
    Shake();
    line(2);
    if (curr_width == max_width) state = thicken_state;
    return Value();
}

// thicken_state(): the beam swells to its full thickness.
kit::Value Script_anon_40_3_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    curr_height = approach(curr_height, max_height, Value(tile_per_second) * Value(kSwell));
    Shake();
    line(2);
    if (curr_height == max_height) state = drain_state;
    return Value();
}

// drain_state(): the beam thins back while it already shortens.
kit::Value Script_anon_40_4_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    curr_height = approach(curr_height, start_height, Value(tile_per_second) * Value(kDrain));
    curr_width = approach(curr_width, start_width, Value(tile_per_second) * Value(kShorten));
    Shake();
    line(2);
    if (curr_height == start_height) state = fade_out_state;
    return Value();
}

// fade_out_state(): the thin beam shortens to nothing, then ends.
kit::Value Script_anon_40_5_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    curr_width = approach(curr_width, start_width, Value(tile_per_second) * Value(kShorten));
    line(2);
    if (curr_width == start_width) KillActor();
    return Value();
}

// The dying phase: the laser removes itself.
kit::Value Script_anon_40_6_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    line(1);
    instance_destroy();
    return Value();
}

// The shared laser vertex format, built by the first laser of the run.
kit::Value Script_anon_40_7_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    const Value s = statics([](const Value& st) { st[vb_format] = method(FormatBuilderFn)(); });
    return s[vb_format];
}

// vb_format(): position, the beam's four numbers as the colour, texture
// coordinates.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_7_40_qvl_Object_obj_brimble_slime_laser_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::laser;
    line(1);
    vertex_format_begin();
    vertex_format_add_position();
    vertex_format_add_custom(kFloat4, kColourUsage);
    vertex_format_add_texcoord();
    return vertex_format_end();
}

} // namespace game
