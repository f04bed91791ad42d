// The shrewy boss's tornado: six half-turns of wind-up, each faster than
// the last, then a spin bouncing round the arena with a hitbox (longer,
// and knocking boulders off the ceiling, once the boss is panicked), then
// a drop straight through the floor and back by the dig's teleport.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::tornado {

using namespace shrewy;

constexpr double kMaxWindups = 6;
// The set-off speed of the spin, up and backwards.
constexpr double kSetOff = -1.5;
// The spin: its length in frames, the bounce factor, the speed limit on
// each axis and a trail every so many frames.
constexpr double kSpinFrames = 180, kSpinBounce = 1.05, kSpinLimit = 2, kTrailEvery = 4;
// The landing's sinking speed.
constexpr double kSinkSpeed = 3;

// The squash on a floor or ceiling strike (tall) and on a wall strike
// (wide), with the strike's sound, pause and shake.
void Strike(double xs, double ys)
{
    PlatterPlay("digdive"_s);
    AddGummy(xs, ys, 5);
    AddGummy(1, 1, 3);
    screenpause(1);
    screenshake(5, 2);
}

} // namespace enemies::bosses::shrewy::tornado

// shrewy_enter_tornado_state(): the turn's start angle from the facing, the
// set-off speed and the first half-turn's squash.
kit::Value Script_anon_40_14_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::tornado;
    line(1);
    direction = Value(xscale).Truth() ? 0 : 180;
    line(2);
    vspd = kSetOff;
    hspd = kSetOff * Value(xscale);
    line(3);
    const Value t = div(180, windup_speed_base) - 8;
    line(4);
    const Value k = floor_of(t * 0.7);
    line(5);
    AddGummy(0.3, 1.5, k);
    AddGummy(2, 0.5, t - k, 8);
    line(6);
    state = shrewy_tornado_state;
    return kit::Value();
}

// shrewy_tornado_state(): the wind-up, then the spin, then the landing.
kit::Value Script_anon_40_12_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::tornado;
    const Value s = statics([](const Value& st) { st[max_windups] = kMaxWindups; });
    line(1);
    can_hit = false;
    starts_combo = false;
    line(2);
    if (windup_count == s[max_windups] && spin_timer == 0) {
        while (array_length(gummies) > 1) array_shift(gummies);
        AddGummy(1, 1, 3);
        array_shift(gummies);
    }
    line(3);
    Value duration = kSpinFrames;
    if (Value(is_panicked).Truth()) duration = duration * panicked_multi;
    line(4);
    if (windup_count < s[max_windups]) {
        if (!PlatterIsPlaying(kWhooshSound).Truth() && windup_count > 0) PlatterPlay(kWhooshSound);
        sprite_index = spr_shrewy_windup;
        const Value base = windup_speed_base;
        const Value turn = base + Value(windup_count) * base;
        const Value a0 = Value(direction) % 180;
        direction += turn;
        const Value a1 = Value(direction) % 180;
        const Value n = div(180, turn + base);
        const Value k = floor_of(n * 0.7);
        if (a1 <= a0) {
            AddGummy(0.3, 1.5, k);
            AddGummy(2, 0.5, n - k);
            windup_count += 1;
        }
        xscale = dcos(direction);
    } else {
        const Value spun = spin_timer;
        spin_timer += 1;
        if (spun < duration) {
            line(5);
            if (!Value(in_tornado).Truth()) {
                in_tornado = true;
                sprite_index = spr_shrewy_spin;
                AddGummy(0.5, 2, 6, 6);
                AddGummy(1, 1, 6);
                spin_snd();
            }
            if (Value(spin_timer) % kTrailEvery == 0) {
                instance_create_depth(x, Value(y) - sprite_yoffset + sprite_height, Value(depth) + 1, kTrail);
            }
            create_hitbox(x, y, sprite_index, undefined, undefined, integer(kEnemyTeam), undefined);
            const Value contact = arena_collide_bounce(kSpinBounce, kSpinBounce, undefined, undefined);
            ispeed = sprite_get_speed(sprite_index) * point_distance(0, 0, hspd, vspd) / 3;
            xscale = 1;
            if (Value(contact[collide_y]).Truth()) {
                if (Value(vspd).Truth() && Value(is_panicked).Truth()) {
                    create_actor_instance(x, Value(QV)[cam_y], "Instances"_s, obj_boss_shrewy_boulder,
                                          Struct({{ignore_cull_test, ignore_cull_test}}));
                }
                Strike(0.5, 2);
            }
            if (Value(contact[collide_x]).Truth()) Strike(2, 0.5);
            animate_actor(undefined);
        } else if (Value(spin_timer) >= kSpinFrames) {
            line(6);
            windup_count = 0;
            spin_timer = 0;
            vspd = 0;
            pause_frames = 6;
            AddGummy(2, 0.5, 4, 2);
            AddGummy(0.5, 2, 3, 10);
            ispeed = 0.1;
            starts_combo = true;
            state = shrewy_tornado_land_state;
        }
    }
    line(7);
    vspd = clamp(vspd, -kSpinLimit, kSpinLimit);
    hspd = clamp(hspd, -kSpinLimit, kSpinLimit);
    return kit::Value();
}

// shrewy_tornado_land_state(): straight down through the floor; once out of
// the view, hidden for a while before the teleport.
kit::Value Script_anon_40_13_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::tornado;
    line(1);
    in_tornado = false;
    vspd = kSinkSpeed;
    hspd = 0;
    sprite_index = spr_shrewy_land;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    if (place_meeting(x, Value(y) + 1, get_ground_types()).Truth() && !PlatterIsPlaying(kDigSound).Truth()) {
        PlatterPlay(kDigSound);
    }
    line(3);
    y += vspd;
    line(4);
    if (OffScreen()) {
        vspd = 0;
        pause_frames = off_screen_teleport_delay;
        PlatterStop(kDigSound);
        state = shrewy_teleport;
    }
    line(5);
    animate_actor(undefined);
    return kit::Value();
}

} // namespace game
