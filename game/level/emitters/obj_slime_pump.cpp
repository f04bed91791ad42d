// obj_slime_pump: the last target of a level. The first hit completes the
// level at once (HUD hidden, music stopped, the cone emitters switched on, a
// swole player turned back) and starts the pump's own timeline, counted in
// its updates: a faster animation, a burst of debris with a hit-stop and a
// strong shake at 250, 29 updates of screen splats, a splat every 61
// updates, and after 300, once the player's cash-out holds no onions, the
// dark slime transition in grey, after which the pump removes itself.

#include "game/level/emitters/EmitterNames.h"

namespace game {

namespace level::emitters::pump {

const kit::Script& UpdateFn = anon_40_33_40_qvl_Object_obj_slime_pump_Create_0;
const kit::Script& OnHitFn = anon_40_2557_40_qvl_Object_obj_slime_pump_Create_0;

// The timeline, in updates since the hit.
constexpr double kFastAfter = 200, kBurstAt = 250, kSplatsAfter = 250, kSplatsBefore = 280, kFinaleAfter = 300,
                 kPeriodicAfter = 60;
// The hit's pop, and how fast the pump eases back from it.
constexpr double kPopScale = 2, kEase = 0.2;
// The picture a cover scale makes cover the camera.
constexpr double kCoverWidth = 256, kCoverHeight = 144;
// The pump's hurtbox team.
constexpr double kHurtTeam = 3;

// One screen splat at a random point of the view, growing in over the
// front layer.
void SpawnSplat()
{
    const Value s = spawn_random(obj_screen_splat, "front_layer"_s);
    s[depth] = layer_get_depth("front_layer"_s) - 1;
    s[splat_in] = true;
    s[ialpha] = 1;
    s[xscale] = 0;
    s[yscale] = 0;
}

// Whether the player's pending cash-out still holds onions; without a
// player none do.
bool OnionsWaiting()
{
    if (!instance_exists(obj_tumbo).Truth()) return false;
    return Value(obj_tumbo)[combo_has_onions]().Truth();
}

// The hand-over to the dark slime transition, in grey, and the pump's end.
void Finale()
{
    enable_grayscale();
    line(2);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x] + Value(manager[cam_w]) * 0.5;
    const Value cy = manager[cam_y] + Value(manager[cam_h]) * 0.5;
    line(3);
    const Value t = instance_create_layer(cx, cy, "front_layer"_s, obj_slime_transition);
    t[death_state] = integer(0);
    t[depth] = layer_get_depth("front_layer"_s) - 2;
    t[dark] = true;
    line(4);
    const Value cover = max(Value(manager[cam_w]) / kCoverWidth, Value(manager[cam_h]) / kCoverHeight);
    t[xscale] = cover;
    t[yscale] = cover;
    t[i_xscale] = cover;
    t[i_yscale] = cover;
    line(5);
    with(obj_screen_splat, [] { death = true; });
    line(6);
    instance_create_depth(x, Value(y) - 5, 0, obj_slime_pump_finale);
    line(7);
    instance_destroy();
}

} // namespace level::emitters::pump

void Object_obj_slime_pump_Create_0()
{
    using namespace level::emitters;
    using namespace level::emitters::pump;
    line(1);
    event_inherited();
    line(2);
    Update = method(UpdateFn);
    line(3);
    timr2 = 0;
    hit = false;
    timr = 0;
    ispeed = 0.1;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    my_hurtbox = noone;
    alpha = 1;
    line(4);
    create_hurtbox(x, y, sprite_index, kHurtTeam);
    line(5);
    on_hit = method(OnHitFn);
}

// Step: the pop eases back to scale 1. The framework's Step is not run.
void Object_obj_slime_pump_Step_0()
{
    using namespace level::emitters;
    using namespace level::emitters::pump;
    line(1);
    xscale = lerp(xscale, 1, kEase);
    yscale = lerp(yscale, 1, kEase);
}

// Draw: a black shadow 2 pixels down and right, then the pump.
void Object_obj_slime_pump_Draw_0()
{
    using namespace level::emitters;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, 0, 0xFFFFFF, alpha);
}

// Update(): the timeline once hit, the periodic splat, the animation. On
// the finale's update the pump is already told to go; the rest of the
// update still runs on it.
kit::Value Script_anon_40_33_40_qvl_Object_obj_slime_pump_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::pump;
    line(1);
    if (Value(hit).Truth()) {
        timr += 1;
        timr2 += 1;
        if (Value(timr) > kFastAfter) ispeed = 1;
        if (Value(timr) == kBurstAt) {
            screenpause(5);
            screenshake(10, 10);
            PlatterStop(snd_tumbo_hurt);
            const Value debris = static_get(DebrisTypes);
            const Value at_y = Value(y) - 32, at_depth = Value(depth) - 1;
            debris[fx::debris::ImpactDebris][fx::debris::CreateAt](x, at_y, at_depth);
            debris[fx::debris::MetalDebris][fx::debris::CreateAt](x, at_y, at_depth);
            debris[fx::debris::SlimeDebris][fx::debris::CreateAt](x, at_y, at_depth);
        }
        if (Value(timr) > kSplatsAfter && Value(timr) < kSplatsBefore) {
            screenshake(1, 1);
            if (Value(timr) % 3 != 0) PlatterPlay("splash"_s);
            SpawnSplat();
            SpawnSplat();
        }
        if (Value(timr) > kFinaleAfter && !OnionsWaiting()) Finale();
    }
    line(8);
    if (Value(timr2) > kPeriodicAfter) {
        PlatterPlay("splat"_s);
        SpawnSplat();
        timr2 = 0;
    }
    line(9);
    animate_actor(undefined);
    return Value();
}

// on_hit(hit): the level is complete; the timeline starts.
kit::Value Script_anon_40_2557_40_qvl_Object_obj_slime_pump_Create_0(kit::Args)
{
    using namespace level::emitters;
    using namespace level::emitters::pump;
    line(1);
    with(QV, [] { show_hud = false; });
    line(2);
    static_get(SoundPlayer)[StopLevelTrack]();
    line(3);
    ispeed = 0.6;
    line(4);
    PlatterPlay("impact"_s);
    line(5);
    // Every cone emitter: the pump always lies in its own box, so each one
    // is switched on (it throws nothing until someone calls it).
    const Value left = bbox_left, box_top = bbox_top, right = bbox_right, box_bottom = bbox_bottom;
    with(obj_cone_emitter, [&] {
        if (collision_rectangle(left, box_top, right, box_bottom, obj_slime_pump, false, true) != Value(noone)) {
            signal_name = "on"_s;
            duration = 3;
        }
    });
    line(6);
    destroy_hurtbox();
    line(7);
    xscale = kPopScale;
    yscale = kPopScale;
    line(8);
    hit = true;
    line(9);
    with(QV, [] { level_complete = true; });
    line(10);
    with(obj_tumbo, [] {
        if (Value(is_swole).Truth()) {
            pre_transform_state = swumbo_state_normal;
            state = swumbo_state_transform;
            is_swole = false;
        }
    });
    return Value();
}

} // namespace game
