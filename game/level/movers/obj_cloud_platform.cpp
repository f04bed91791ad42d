// The cloud platform obj_cloud_platform: a soft one-way platform that
// breathes while idle, wobbles hard and collapses when the player stands on
// it, collapses at once when punched (the first punch of its life frees one
// onion), and pops back in its place after a delay unless the player is in
// the way. Here: its set-up, the per-frame update, the collapse, the hit
// handler and the drawing.

#include "game/level/movers/SpringNames.h"

namespace game {

namespace level::cloud_platform {

using namespace level::springs;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_cloud_platform_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_cloud_platform_Create_0;
const kit::Script& TriggerDeathFn = anon_40_3_40_qvl_Object_obj_cloud_platform_Create_0;

// The idle breathing, and the hard wobble of a cloud being stood on.
constexpr double kIdleFrequency = 0.1, kIdleAmplitude = 0.1;
constexpr double kWobbleFrequency = 1, kWobbleAmplitude = 0.5;
// Updates of hard wobble before the collapse.
constexpr double kWobbleUpdates = 40;
// The burst animation's speed and the frame it holds.
constexpr double kBurstSpeed = 0.15, kBurstHeld = 4;
// The pop-in scale of a cloud that comes back.
constexpr double kPopIn = 1.25;
// How fast the present cloud's scale settles, and how far it follows the
// breathing per update.
constexpr double kSettle = 0.1, kFollow = 0.3;
// The team of the cloud's hurtbox; the onion appears this far above it.
constexpr double kTeam = 2, kOnionRise = 24;
constexpr double kGoneAlpha = 0.75;

} // namespace level::cloud_platform

void Object_obj_cloud_platform_Create_0()
{
    using namespace level::cloud_platform;
    line(1);
    event_inherited();
    line(2);
    block_yscale *= 0.5;
    solid_type = obj_owp;
    line(3);
    AddToUpdateEvents(method(UpdateFn));
    line(4);
    wobble = false;
    punched = false;
    revive_state = integer(1);
    bonked = false;
    loaded = true;
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    my_hurtbox = noone;
    respawn_timer = -1;
    respawn_timer_max = 90;
    alpha = 1;
    timr = 0;
    i_xscale = 1;
    i_yscale = 1;
    timr2 = 0;
    frequency = kIdleFrequency;
    amplitude = kIdleAmplitude;
    line(5);
    on_hit = method(OnHitFn);
    trigger_death = method(TriggerDeathFn);
}

// Draw: a black shadow two pixels down and right, then the cloud at its alpha.
void Object_obj_cloud_platform_Draw_0()
{
    using namespace level::cloud_platform;
    line(1);
    const Value xs = Value(xscale) * xgum, ys = Value(yscale) * ygum;
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xs, ys, 0, kBlack, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xs, ys, 0, kWhite, alpha);
}

// The update: the respawn clock, the burst, the stand test, the wobble
// clock, the breathing and the animation.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cloud_platform_Create_0(kit::Args)
{
    using namespace level::cloud_platform;
    line(1);
    if (respawn_timer > 0) {
        respawn_timer -= 1;
    } else if (respawn_timer == 0) {
        if (instance_place(x, y, obj_tumbo) != noone) {
            // Held while the player stands in the cloud's place; tried again
            // two updates on.
            respawn_timer = 1;
            xscale = 1;
            yscale = 1;
        } else {
            instance_activate_object(my_solid);
            respawn_timer = -1;
            xscale = kPopIn;
            yscale = kPopIn;
            bonked = false;
            sprite_index = spr_cloud_platform;
            iindex = 0;
            ispeed = 0;
            create_hurtbox(x, y, sprite_index, kTeam);
            timr = 0;
            punched = false;
            wobble = false;
            frequency = kIdleFrequency;
            amplitude = kIdleAmplitude;
        }
    } else {
        alpha = 1;
        xscale = approach(xscale, 1, kSettle);
        yscale = approach(yscale, 1, kSettle);
    }
    line(2);
    if (bonked) {
        ispeed = kBurstSpeed;
        if (iindex >= kBurstHeld) iindex = kBurstHeld;
    }
    line(3);
    const bool on = place_meeting(x, Value(y) - 1, obj_tumbo).Truth();
    if (instance_exists(obj_tumbo).Truth() && on && !punched.get().Truth() &&
        Value(obj_tumbo)[grounded].get().Truth()) {
        frequency = kWobbleFrequency;
        amplitude = kWobbleAmplitude;
        wobble = true;
    }
    line(4);
    if (wobble) {
        timr += 1;
        if (timr > kWobbleUpdates) {
            wobble = false;
            bonked = true;
            trigger_death();
        }
    }
    line(5);
    timr2 += 1;
    i_xscale = 1 + cos(Value(timr2) * frequency) * amplitude;
    i_yscale = 1 + sin(Value(timr2) * frequency) * amplitude;
    line(6);
    xscale = lerp(xscale, i_xscale, kFollow);
    yscale = lerp(yscale, i_yscale, kFollow);
    line(7);
    animate_actor();
    return Value();
}

// on_hit(): the first punch frees the onion; every hit collapses the cloud.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cloud_platform_Create_0(kit::Args)
{
    using namespace level::cloud_platform;
    line(1);
    if (loaded) {
        loaded = false;
        const Value onion = instance_create_layer(x, Value(y) - kOnionRise, layer, obj_onion, Struct({{spawned, true}}));
        onion[attracting] = true;
    }
    line(2);
    if (!bonked.get().Truth()) bonked = true;
    if (!punched.get().Truth()) punched = true;
    line(3);
    const Value results = Value(HURTBOX)[get_on_hit_results_struct]();
    results[skip_hit] = !instance_exists(my_solid).Truth();
    line(4);
    trigger_death();
    line(5);
    return results;
}

// trigger_death(): the breathing stops, the clock starts, and the cloud
// loses its hurtbox and solid. A cloud that is already gone (the stand test
// re-runs this every update while a grounded player keeps to the spot above
// it) only has its clock started again: another pulse each update would pile
// up in the squash queue without end.
kit::Value Script_anon_40_3_40_qvl_Object_obj_cloud_platform_Create_0(kit::Args)
{
    using namespace level::cloud_platform;
    line(1);
    const bool was_present = respawn_timer < 0;
    amplitude = 0;
    line(2);
    respawn_timer = respawn_timer_max;
    line(3);
    destroy_hurtbox();
    line(4);
    instance_deactivate_object(my_solid);
    line(5);
    alpha = kGoneAlpha;
    line(6);
    if (was_present) AddGummy(2, 2, 6, 4);
    return Value();
}

} // namespace game
