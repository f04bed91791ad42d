// The saw blade obj_sawblade: a spinning hazard that runs back and forth
// along a straight track given as an offset from its start, spins the
// faster the faster it moves, may follow other instances on either axis,
// and, when a signal switches it, runs and hurts only while the signal
// holds. Here: its parameters, its set-up and re-initialisation, the switch
// and the per-frame update.

#include "game/level/movers/SpringNames.h"

namespace game {

namespace level::sawblade {

using namespace level::springs;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_sawblade_Create_0;
const kit::Script& IsOnFn = anon_40_2_40_qvl_Object_obj_sawblade_Create_0;
const kit::Script& UpdateFn = anon_40_3_40_qvl_Object_obj_sawblade_Create_0;

constexpr double kUpdatesPerSecond = 60;
constexpr double kPi = 3.14159265358979323846;
// The hitbox's attack kind.
constexpr double kSawFlags = 2;
// Hit directions: up (also standing still), right, left, down.
constexpr double kUp = 90, kRight = 0, kLeft = 180, kDown = 270;

// Follows the lock instance on one axis: the offset from it measured the
// first time it exists, then the track's base kept at that offset.
void FollowLock(const Var& lock_inst, const Var& offset, const Var& start, const Var& axis, const Var& base)
{
    const Value lock = lock_inst;
    if (lock == noone || !instance_exists(lock).Truth()) return;
    if (is_undefined(offset).Truth()) offset = Value(start) - lock[axis];
    base = lock[axis] + offset;
}

} // namespace level::sawblade

void Object_obj_sawblade_PreCreate_0()
{
    using namespace level::sawblade;
    line(1);
    event_inherited();
    line(2);
    dist_x = 0;
    dist_y = 0;
    move_time = 2;
    smooth = true;
    spin_spd = 8;
    button_inst = noone;
    trigger = "pressed"_s;
    lock_x_inst = noone;
    lock_y_inst = noone;
}

void Object_obj_sawblade_Create_0()
{
    using namespace level::sawblade;
    line(1);
    event_inherited();
    line(2);
    idle_sprite = sprite_index;
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    ini_team = integer(4);
    ini_ispeed = sprite_get_speed(sprite_index) / game_get_speed(0);
    spin_move = 3;
    lock_ox = undefined;
    lock_oy = undefined;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    ini();
    line(4);
    is_on = method(IsOnFn);
    saw_update = method(UpdateFn);
    AddToUpdateEvents(saw_update);
}

// ini(): the actor's reset, then back to the start of the track.
kit::Value Script_anon_40_1_40_qvl_Object_obj_sawblade_Create_0(kit::Args)
{
    using namespace level::sawblade;
    line(1);
    parent_ini();
    line(2);
    t = 0;
    seg = 0;
    base_x = xstart;
    base_y = ystart;
    iangle = 0;
    return Value();
}

// is_on(): always without a switch; off for good once the switch is gone;
// else the named signal of the switch's own bus.
kit::Value Script_anon_40_2_40_qvl_Object_obj_sawblade_Create_0(kit::Args)
{
    using namespace level::sawblade;
    line(1);
    if (Value(button_inst) == noone) return true;
    line(2);
    if (!instance_exists(button_inst).Truth()) return false;
    line(3);
    return static_get(Signals)[GetBus](button_inst)[GetSignalStatus](trigger).Truth();
}

// saw_update(): the locks, the track, the spin and the hitbox.
kit::Value Script_anon_40_3_40_qvl_Object_obj_sawblade_Create_0(kit::Args)
{
    using namespace level::sawblade;
    line(1);
    FollowLock(lock_x_inst, lock_ox, xstart, x, base_x);
    line(2);
    FollowLock(lock_y_inst, lock_oy, ystart, y, base_y);
    line(3);
    const bool on = is_on().Truth();
    line(4);
    if (on) {
        if (move_time > 0) t += 1 / (kUpdatesPerSecond * Value(move_time));
        const Value whole = floor(t);
        if (whole != seg) {
            seg = whole;
            if (dist_x != 0 || dist_y != 0) {
                AddGummy(1.25, 1.25, 3);
                AddGummy(1, 1, 8);
            }
        }
        animate_actor();
    }
    line(5);
    Value p = Value(t) % Value(2);
    if (p > 1) p = 2 - p;
    if (smooth) p = (1 - cos(p * kPi)) * 0.5;
    line(6);
    const Value ox = x, oy = y;
    line(7);
    x = Value(base_x) + Value(dist_x) * p;
    y = Value(base_y) + Value(dist_y) * p;
    line(8);
    if (on) {
        const Value dx = Value(x) - ox, dy = Value(y) - oy;
        const Value d = point_distance(0, 0, dx, dy);
        iangle -= (Value(spin_spd) + d * spin_move) * sign(image_xscale);
        Value hd = kUp;
        if (abs(dx) >= abs(dy) && dx != 0) {
            hd = dx > 0 ? kRight : kLeft;
        } else if (dy > 0) {
            hd = kDown;
        }
        if (!hitbox_exists().Truth()) create_hitbox(x, y, sprite_index, kSawFlags, hd, ini_team, false);
        Value{my_hitbox}[hit_dir] = hd;
        update_bboxes();
    } else if (hitbox_exists().Truth()) {
        line(9);
        destroy_hitbox();
    }
    return Value();
}

} // namespace game
