// The player's per-frame update main_func: the state machine run once, and
// the bookkeeping around it (visibility, mask, hurtbox, invulnerability and
// its blink, the hit-pause recovery, the swole form's onion drain, the push
// of a swimmer by the side-scrolling view's edges, and the placement of the
// camera follower inside the view).

#include <cmath>

#include "game/core/PlayerCompanions.h"
#include "game/core/PlayerNames.h"

namespace game {

namespace core::obj_tumbo_main {

using namespace core::player;

Var mask_index{"mask_index"}, onions{"onions"};
Builtin irandom_range{"irandom_range"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    point_distance{"point_distance"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"}, sprite_get_bbox_left{"sprite_get_bbox_left"},
    sprite_get_bbox_right{"sprite_get_bbox_right"}, rectangle_in_rectangle{"rectangle_in_rectangle"},
    instance_place{"instance_place"};

// The layer the actors' collision boxes live on.
constexpr double kColliderDepth = 10000;

// The hit-pause recovery: updates after the last hit until wait is back.
constexpr double kRecoveryUpdates = 45;

// The swole form's drain: a drain every 21 updates takes 6 onions, leaving
// at least 1; the dropped onion flies off at these speeds.
constexpr double kDrainPeriod = 20, kOnionsPerDrain = 6, kDrainSquash = 1.3, kDropRise = 8, kDropHspd = 4,
                 kDropVspd = 2;
constexpr kit::SoundAsset swole_float_loop = snd_motor_loop, grind_loop = snd_grind_line, swole_end_sound = snd_sfx_148;

// The view's edge bands reach this far beyond the view, and a touch of the
// right one takes this much speed off the swimmer's motion.
constexpr double kBandReach = 10000, kEdgeDamping = 2.2;

bool Swimming(const Value& s)
{
    return s == Value(actor_state_swim) || s == Value(swumbo_state_swim);
}

// Step 13: every 21st update of the swole form drops onions, or, with one
// left, ends the form.
void SwoleDrain()
{
    stimr += 1;
    if (!(Value(stimr) > Value(kDrainPeriod))) return;
    stimr = 0;
    const Value level = Value(QV)[data];
    if (level[onions] > Value(1)) {
        PlatterPlay("onion_drop"_s);
        xgum = kDrainSquash;
        ygum = kDrainSquash;
        level[onions] = core::update::max(1, level[onions] - Value(kOnionsPerDrain));
        const Value d = irandom_range(-90, 90) + Value(90);
        const Value onion = core::obj_tumbo::CreateBeside(x, Value(y) - Value(kDropRise), obj_onion_dropped);
        onion[hspd] = lengthdir_x(kDropHspd, d);
        onion[vspd] = lengthdir_y(kDropVspd, d);
        return;
    }
    screenshake(4, 4);
    screenpause(4);
    PlatterStop(swole_float_loop);
    PlatterStop(grind_loop);
    PlatterPlay(swole_end_sound);
    pre_transform_state = state;
    state = Value(swumbo_state_transform);
    is_swole = false;
}

// The player's test rectangle against one of the view's edge bands.
struct Rect {
    double left, top, right, bottom;

    bool Touches(double band_left, double band_top, double band_right, double band_bottom) const
    {
        const Value overlap =
            rectangle_in_rectangle(left, top, right, bottom, band_left, band_top, band_right, band_bottom);
        return overlap.Real() > 0;
    }
    void Shift(double dx)
    {
        left += dx;
        right += dx;
    }
};

// Step 14: the side-scrolling view's left edge pushes the swimmer along, its
// right edge holds it back and damps its motion; a swimmer pushed into a
// wall is crushed.
void SideScrollPush()
{
    const Value spr = sprite_index;
    const double xo = sprite_get_xoffset(spr).Real(), yo = sprite_get_yoffset(spr).Real();
    const double bw = (sprite_get_bbox_right(spr) - sprite_get_bbox_left(spr)).Real();
    Rect r;
    r.left = Value(x).Real() - bw;
    r.top = Value(y).Real() - yo;
    r.right = r.left + (Value(sprite_width).Real() - xo);
    r.bottom = r.top + Value(sprite_height).Real();
    const Value qv = QV;
    const double cx = qv[cam_x].get().Real(), cy = qv[cam_y].get().Real(), cw = qv[cam_w].get().Real(),
                 ch = qv[cam_h].get().Real();
    // The whole rectangle moves with the player, so each step shrinks the
    // overlap; the count bounds a push whose one-pixel steps no longer move a
    // far-out position in single precision.
    const double steps = kBandReach + std::fabs(r.right - r.left) + 2;
    bool pushed = false;
    for (double n = 0; n < steps && r.Touches(cx - kBandReach, cy, cx, cy + ch); ++n) {
        r.Shift(1);
        x += 1;
        pushed = true;
    }
    if (r.Touches(cx + cw, cy, cx + kBandReach, cy + ch)) {
        for (double n = 0; n < steps && r.Touches(cx + cw, cy, cx + kBandReach, cy + ch); ++n) {
            r.Shift(-1);
            x -= 1;
        }
        // A swimmer at rest has no direction of motion to damp.
        const Value s = point_distance(0, 0, hspd, vspd);
        if (s.Real() > 0 && std::isfinite(s.Real())) hspd = Value(hspd) - Value(hspd) * (Value(kEdgeDamping) / s);
    }
    if (pushed && instance_place(x, y, obj_solid) != Value(noone)) KillActor();
}

} // namespace core::obj_tumbo_main

// main_func(): one update of the player.
kit::Value Script_anon_40_10_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_main;
    line(1);
    visible = true;
    line(2);
    // The player always collides with the shape of its idle sprite.
    mask_index = idle_sprite;
    line(3);
    image_xscale = xscale;
    line(4);
    const Value current = state;
    if (current != Value(tumbo_state_spawn) && current != Value(tumbo_state_hurt) && !invul) {
        create_hurtbox(x, y, idle_sprite, 0);
    }
    line(5);
    invul = approach(invul, 0, 1);
    line(6);
    if (Value(invul) != Value(0)) {
        if (Value(invul) % Value(3) == Value(0)) invul_blink = !invul_blink;
    } else {
        invul_blink = false;
    }
    line(7);
    if (!layer_exists("arena_colliders"_s)) layer_create(kColliderDepth, "arena_colliders"_s);
    line(8);
    update_bboxes();
    line(9);
    if (!Swimming(state)) yscale = 1;
    line(10);
    const Value run = state;
    run();
    line(11);
    anim_scale = 1;
    line(12);
    if (Value(timrw) < Value(kRecoveryUpdates)) {
        timrw += 1;
    } else {
        wait = defualt_wait;
    }
    line(13);
    if (is_swole) SwoleDrain();
    line(14);
    if (Swimming(state) && Value(QV)[GetCameraState]()[mode] == integer(SIDE_SCROLL)) SideScrollPush();
    line(15);
    const Value qv = QV;
    const Value px = x, py = y, cx = qv[cam_x], cy = qv[cam_y], cw = qv[cam_w], ch = qv[cam_h];
    with(obj_tumbo_cam, [&] {
        x = core::manager::clamp(px, cx, cx + cw);
        y = core::manager::clamp(py, cy, cy + ch);
    });
    return Value();
}

} // namespace game
