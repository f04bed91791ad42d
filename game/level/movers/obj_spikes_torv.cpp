// The spike strip obj_spikes_torv: a hazard the designer stretches and turns
// in the room to any length, angle and mirroring. Its hitbox, fitted to the
// strip when the actor initialises, hurts the player, and a successful hit
// throws the player off the spikes' face. It is drawn as a row of 16-pixel
// tiles with end pieces. Here: its parameters, the fit, the hit filter, the
// bounce and the drawing.

#include "game/level/movers/SpringNames.h"

namespace game {

namespace level::spikes_torv {

using namespace level::springs;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_spikes_torv_Create_0;
const kit::Script& FitBoxFn = anon_40_2_40_qvl_Object_obj_spikes_torv_Create_0;
const kit::Script& BounceFn = anon_40_3_40_qvl_Object_obj_spikes_torv_Create_0;
const kit::Script& HitOtherFn = anon_40_4_40_qvl_Object_obj_spikes_torv_Create_0;

// The tiles lie this far apart along the strip.
constexpr double kTileStep = 16;
// The tile frames: middle, first end, last end, a single piece.
constexpr double kMiddle = 0, kFirst = 1, kLast = 2, kSingle = 3;

} // namespace level::spikes_torv

void Object_obj_spikes_torv_PreCreate_0()
{
    using namespace level::spikes_torv;
    line(1);
    event_inherited();
    line(2);
    bounce_up = 4;
    bounce_down = 4;
    bounce_side = 2;
    box_top = 10;
    box_bot = 16;
    box_in = 0;
}

void Object_obj_spikes_torv_Create_0()
{
    using namespace level::spikes_torv;
    line(1);
    event_inherited();
    line(2);
    parent_ini = ini;
    ini = method(IniFn);
    fit_box = method(FitBoxFn);
    bounce = method(BounceFn);
    parent_hit_other = on_hit_other;
    on_hit_other = method(HitOtherFn);
}

// Draw: the row of tiles, unstretched, when the strip is near the camera.
void Object_obj_spikes_torv_Draw_0()
{
    using namespace level::spikes_torv;
    line(1);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y];
    if (bbox_right < cx || bbox_left > cx + manager[cam_w] || bbox_bottom < cy || bbox_top > cy + manager[cam_h]) {
        return;
    }
    line(2);
    const int64_t n = max(1, round(abs(image_xscale))).Int64();
    const Value sx = sign(image_xscale), sy = sign(image_yscale);
    line(3);
    for (int64_t i = 0; i < n; ++i) {
        const double frame = n == 1 ? kSingle : i == 0 ? kFirst : i == n - 1 ? kLast : kMiddle;
        const Value along = Value(kTileStep * static_cast<double>(i)) * sx;
        draw_sprite_ext(sprite_index, frame, Value(x) + lengthdir_x(along, image_angle),
                        Value(y) + lengthdir_y(along, image_angle), sx, sy, image_angle, kWhite, image_alpha);
    }
}

// ini(): the actor's reset (a fresh hitbox), then the fit.
kit::Value Script_anon_40_1_40_qvl_Object_obj_spikes_torv_Create_0(kit::Args)
{
    using namespace level::spikes_torv;
    line(1);
    parent_ini();
    line(2);
    fit_box();
    return Value();
}

// fit_box(): the hitbox spans the strip less the insets along it and from
// box_top to box_bot across it, in the strip's turned frame.
kit::Value Script_anon_40_2_40_qvl_Object_obj_spikes_torv_Create_0(kit::Args)
{
    using namespace level::spikes_torv;
    if (!hitbox_exists().Truth()) return Value();
    // The offsets are stored divided by the scales: a strip flattened to
    // nothing on either axis cannot be fitted, and is left harmless.
    if (xscale == 0 || yscale == 0) {
        show_debug_message(string_of("obj_spikes_torv {0}: image scale {1} x {2} leaves no strip; it has no hitbox"_s,
                                     id, xscale, yscale));
        destroy_hitbox();
        return Value();
    }
    line(1);
    const Value l = sprite_get_bbox_left(sprite_index), top = sprite_get_bbox_top(sprite_index);
    const Value w = sprite_get_bbox_right(sprite_index) + 1 - l, h = sprite_get_bbox_bottom(sprite_index) + 1 - top;
    line(2);
    const Value sx = (sprite_get_width(sprite_index) * abs(xscale) - Value(2) * box_in) / w;
    const Value sy = (Value(box_bot) - box_top) / h;
    line(3);
    if (sx <= 0 || sy <= 0) {
        destroy_hitbox();
        return Value();
    }
    line(4);
    const Value ox = (Value(box_in) - l * sx) * sign(xscale), oy = (Value(box_top) - top * sy) * sign(yscale);
    line(5);
    const Value a = image_angle;
    hit_x_offset = (lengthdir_x(ox, a) + lengthdir_x(oy, a - 90)) / xscale;
    hit_y_offset = (lengthdir_y(ox, a) + lengthdir_y(oy, a - 90)) / yscale;
    line(6);
    const Value box = my_hitbox;
    box[image_xscale] = sx * sign(xscale);
    box[image_yscale] = sy * sign(yscale);
    line(7);
    update_bboxes();
    return Value();
}

// bounce(hit_dir, team, target): a player just hurt by the strip is thrown
// off its face: up, down, or sideways.
kit::Value Script_anon_40_3_40_qvl_Object_obj_spikes_torv_Create_0(kit::Args args)
{
    using namespace level::spikes_torv;
    const Value target = args[2];
    line(1);
    const Value facing = Value(image_angle) + (yscale < 0 ? 270 : 90);
    line(2);
    const Value nx = round(lengthdir_x(1, facing)), ny = round(lengthdir_y(1, facing));
    line(3);
    if (!instance_exists(target).Truth() || target[object_index] != Value(obj_tumbo)) return Value();
    if (target[state] != Value(tumbo_state_hurt) || target[hurt_timer] != target[hurt_timer_max]) return Value();
    if (ny < 0) {
        target[vspd] = -Value(bounce_up);
    } else if (ny == 0) {
        target[hspd] = nx * bounce_side;
    } else {
        target[vspd] = bounce_down;
    }
    return Value();
}

// on_hit_other(hurtbox, ...): the hazard's filter; a hit that goes through
// gets the bounce.
kit::Value Script_anon_40_4_40_qvl_Object_obj_spikes_torv_Create_0(kit::Args args)
{
    using namespace level::spikes_torv;
    line(1);
    const Value result = parent_hit_other(args[0], args[1], args[2]);
    line(2);
    if (result[hit_success].get().Truth()) result[on_hit_success_callback] = bounce;
    line(3);
    return result;
}

} // namespace game
