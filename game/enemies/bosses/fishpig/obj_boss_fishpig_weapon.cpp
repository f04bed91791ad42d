// The fishpig boss's missile weapon: volleys of lobbed missiles from the
// section waits and their reload, the one shot a force-missile trigger
// makes it fire, and the jam of the last section, where the boss sinks to
// the floor and tinkers until a crate crusher is sent down on it.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

namespace enemies::bosses::fishpig {

// A volley ends early while this many lock-on markers stand.
constexpr double kMarkerLimit = 3;
// The wind-up's cue sound frame, and the frames before the animation runs.
constexpr double kCueFrame = 45, kWindUp = 60, kForcedWindUp = 5;
// The shot leaves on the firing animation's frame 2.
constexpr double kShotFrame = 2;
constexpr double kMuzzle = 30, kJamSink = 0.2, kLevelling = 0.1;

// Whether this step's animation reaches the shot frame.
bool ShotFrame()
{
    return iindex < kShotFrame && Value(iindex) + ispeed >= kShotFrame;
}

void BackToWait()
{
    state = Value(waiting_states)[Value(path_state) - 1];
}

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

// try_fire_missile_state(): the last section's shot, which jams.
kit::Value Script_anon_40_12_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_fire;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    if (Value(iindex) + ispeed >= kShotFrame) {
        iindex = 0;
        const Value qv = QV;
        qv[PushLookat](x, y);
        PlatterPlay(snd_sfx_057);
        state = borked_weapon_state;
    }
    return kit::Value();
}

// borked_weapon_state(): jammed, levelling out and sinking until it rests
// on something solid.
kit::Value Script_anon_40_13_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_jammed;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    iangle += angle_difference(0, iangle) * kLevelling;
    line(3);
    if (!place_meeting(x, y, get_solid_types()).Truth()) {
        y += kJamSink;
    } else {
        iangle = 0;
        timr = 0;
        state = try_fixing_weapon_state;
    }
    return kit::Value();
}

// try_fixing_weapon_state(): the repair; once the player has been seen swole
// and is back to normal, the final crusher is sent, once.
kit::Value Script_anon_40_14_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    timr += 1;
    line(2);
    sprite_index = spr_fishpig_repair;
    ispeed = sprite_get_speed(sprite_index);
    line(3);
    const Value player = obj_tumbo;
    if (Value(player[is_swole]).Truth()) saw_swole = true;
    line(4);
    if (Value(saw_swole).Truth() && !Value(player[is_swole]).Truth() && !Value(crate_sent).Truth()) {
        crate_sent = true;
        with(instance_ref(kFinalCrusher), [] { state = crush_fishpig_state; });
    }
    return kit::Value();
}

// firing_missiles_state(): a volley of current_max_shots missiles, each
// after a wind-up with its cue; then the reload.
kit::Value Script_anon_40_15_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    if (instance_number(obj_squabber_lockon) >= kMarkerLimit) {
        fire_started = false;
        BackToWait();
        return kit::Value();
    }
    line(2);
    if (!Value(fire_started).Truth()) {
        fire_started = true;
        PlatterPlay(snd_sfx_061);
    }
    line(3);
    sprite_index = spr_fishpig_fire;
    line(4);
    if (timr2 == kCueFrame) PlatterPlay(snd_sfx_061);
    line(5);
    const Value wound = timr2;
    timr2 += 1;
    if (wound > kWindUp) ispeed = sprite_get_speed(sprite_index);
    line(6);
    if (ShotFrame()) {
        fire_lobbed_missile();
        shots_fired += 1;
    }
    line(7);
    if (Value(cycled_anim).Truth()) {
        ispeed = 0;
        timr2 = 0;
    }
    line(8);
    if (shots_fired >= current_max_shots) {
        shots_fired = 0;
        fire_started = false;
        reload_step = 0;
        set_reload_spr();
        PlatterPlay(snd_sfx_057);
        state = reload_state;
    }
    return kit::Value();
}

// set_reload_spr(): the sprite of the reload stage, from frame 0, at the
// stage's share of its own speed.
kit::Value Script_anon_40_16_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    const int32_t stage = Value(reload_step).Int();
    sprite_index = Value(reload_sprs)[stage];
    iindex = 0;
    line(2);
    ispeed = sprite_get_speed(sprite_index);
    if (sprite_get_speed_type(sprite_index) == 0) ispeed = Value(ispeed) / game_get_speed(0);
    line(3);
    ispeed *= Value(reload_spd) * Value(reload_mults)[stage];
    return kit::Value();
}

// reload_state(): the three stages in turn, the last with its sound; then
// back to the riding pose and the section's wait.
kit::Value Script_anon_40_17_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sway();
    line(2);
    const Value dx = Value(Value(obj_tumbo)[x]) - x;
    if (dx != 0) xscale = sign(dx);
    line(3);
    if (Value(sprite_index) != Value(reload_sprs)[Value(reload_step).Int()]) set_reload_spr();
    line(4);
    if (Value(iindex) + ispeed >= image_number) {
        reload_step += 1;
        if (reload_step >= array_length(reload_sprs)) {
            sprite_index = spr_fishpig_ride;
            ispeed = sprite_get_speed(spr_fishpig_ride);
            iindex = 0;
            spawn_timer = 0;
            BackToWait();
        } else {
            set_reload_spr();
            if (reload_step == 2) PlatterPlay(snd_sfx_060);
        }
    }
    return kit::Value();
}

// forced_fire_state(): one missile a trigger forced, then on along the path.
kit::Value Script_anon_40_18_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sprite_index = spr_fishpig_fire;
    line(2);
    const Value wound = timr2;
    timr2 += 1;
    if (wound > kForcedWindUp) ispeed = sprite_get_speed(sprite_index);
    line(3);
    if (ShotFrame()) fire_lobbed_missile();
    line(4);
    if (Value(cycled_anim).Truth()) state = follow_path_state;
    return kit::Value();
}

// fire_lobbed_missile(): a lock-on marker where the player stands and a
// missile from the muzzle on the side the boss faces.
kit::Value Script_anon_40_19_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    PlatterPlay(snd_cannon, false, 1, 2);
    line(2);
    const Value angle = Value(90) - Value(xscale) * 90;
    const Value muzzle = lengthdir_x(kMuzzle, angle);
    line(3);
    AddGummy(1.5, 0.6666666666666666, 8);
    line(4);
    const Value player = obj_tumbo;
    const Value px = player[x], py = player[y];
    line(5);
    const Value marker = instance_create_layer(px, py, "front_layer"_s, obj_squabber_lockon,
                                               Struct({{direction, point_direction(x, y, player[x], player[y])}}));
    line(6);
    const Value missile = create_actor_instance(Value(x) + muzzle, y, layer, obj_squabber_missile,
                                                Struct({{missile_target, marker},
                                                        {direction, angle},
                                                        {spawn_fired, true},
                                                        {ignore_cull_test, true}}));
    line(7);
    marker[squab] = missile;
    return kit::Value();
}

} // namespace game
