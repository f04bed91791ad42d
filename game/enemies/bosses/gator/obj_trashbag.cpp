// obj_trashbag: the trash of the master gator's arena. A spawner makes it
// falling; in the slime it sinks and slows, then floats, bobbing and
// drifting between the edges of the view. The gator throws a floating bag
// at the player: thrown, it carries a hitbox of the enemies' team, spins,
// falls back and bounces off solids until its third contact breaks it. Any
// hit breaks a bag, and a broken bag sometimes leaves a drop.

#include "game/enemies/bosses/gator/GatorArenaNames.h"

namespace game {

namespace enemies::trashbag {

using namespace gator_arena;

const kit::Script& FallingFn = anon_40_1_40_qvl_Object_obj_trashbag_Create_0;
const kit::Script& InLiquidFn = anon_40_2_40_qvl_Object_obj_trashbag_Create_0;
const kit::Script& FloatFn = anon_40_3_40_qvl_Object_obj_trashbag_Create_0;
const kit::Script& ThrownFn = anon_40_4_40_qvl_Object_obj_trashbag_Create_0;
const kit::Script& SetThrownFn = anon_40_5_40_qvl_Object_obj_trashbag_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_trashbag_Create_0;

constexpr double kFallSpeed = 4;
constexpr double kDrift = 0.2;
// The sinking in the slime slows by this much a frame.
constexpr double kSinkSlowing = 0.2;
// The bob: its height, how quickly the speed follows it, and its phase
// step in degrees (a period of 120 frames).
constexpr double kBobHeight = 0.5, kBobFollow = 0.5, kBobStep = 3;
constexpr double kThrowSpeed = -10;
// A thrown bag's pull back down, and its spin.
constexpr double kThrownFall = 5, kThrownPull = 0.15, kThrownSpin = 3;
constexpr double kBounceX = 0.9, kBounceY = 0.5;
// The third frame with a contact breaks the bag.
constexpr double kContactsHeld = 2;
// The thrown bag's hitbox: from below, the enemies' team, gone on a hit.
constexpr double kHitDirection = 90;
constexpr int64_t kEnemyTeam = 1;

} // namespace enemies::trashbag

void Object_obj_trashbag_Create_0()
{
    using namespace enemies::trashbag;
    line(1);
    event_inherited();
    line(2);
    ignore_owp = true;
    turn_dir = choose(-1, 1);
    ignore_cull_test = true;
    has_ini_hitbox = false;
    hurt_sprite = noone;
    water_timer = 0;
    bounce_time = 0;
    line(3);
    falling_state = method(FallingFn);
    in_liquid_state = method(InLiquidFn);
    float_state = method(FloatFn);
    thrown_state = method(ThrownFn);
    SetThrown = method(SetThrownFn);
    line(4);
    ini_state = falling_state;
    line(5);
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
}

// Outside Room: a bag that leaves the room is gone, without a drop.
void Object_obj_trashbag_Other_0()
{
    using namespace enemies::trashbag;
    line(1);
    instance_destroy();
}

// falling_state(): straight down until the slime, which turns the bag
// towards the middle of the room.
kit::Value Script_anon_40_1_40_qvl_Object_obj_trashbag_Create_0(kit::Args)
{
    using namespace enemies::trashbag;
    line(1);
    vspd = kFallSpeed;
    y += vspd;
    line(2);
    iangle += turn_dir;
    line(3);
    if (place_meeting(x, y, obj_slime_pool).Truth()) {
        const Value d = sign(Value(room_width) / 2 - x);
        hspd = d * kDrift;
        turn_dir = d;
        state = in_liquid_state;
    }
    return kit::Value();
}

// in_liquid_state(): the sinking slows to a stop, 20 frames from the fall.
kit::Value Script_anon_40_2_40_qvl_Object_obj_trashbag_Create_0(kit::Args)
{
    using namespace enemies::trashbag;
    line(1);
    iangle += Value(turn_dir) / 2;
    line(2);
    vspd = approach(vspd, 0, kSinkSlowing);
    y += vspd;
    line(3);
    if (Value(vspd) == Value(0)) state = float_state;
    return kit::Value();
}

// float_state(): the bob and the drift, turned back at the view's edges.
kit::Value Script_anon_40_3_40_qvl_Object_obj_trashbag_Create_0(kit::Args)
{
    using namespace enemies::trashbag;
    line(1);
    const Value manager = Value(QV);
    if (Value(x) <= manager[cam_x]) hspd = kDrift;
    if (Value(x) >= manager[cam_x] + manager[cam_w]) hspd = -kDrift;
    line(2);
    turn_dir = sign(hspd);
    ignore_owp = false;
    line(3);
    iangle += Value(turn_dir) / 2;
    line(4);
    vspd = approach(vspd, -kBobHeight * dcos(water_timer), kBobFollow);
    water_timer += kBobStep;
    line(5);
    x += hspd;
    y += vspd;
    return kit::Value();
}

// thrown_state(): the flight under its pull, bouncing off solids; the
// third frame with a contact breaks the bag.
kit::Value Script_anon_40_4_40_qvl_Object_obj_trashbag_Create_0(kit::Args)
{
    using namespace enemies::trashbag;
    line(1);
    if (!hitbox_exists().Truth()) {
        create_hitbox(x, y, sprite_index, integer(0), kHitDirection, integer(kEnemyTeam), true);
    }
    line(2);
    iangle += Value(turn_dir) * kThrownSpin;
    animate_actor();
    line(3);
    vspd = approach(vspd, kThrownFall, kThrownPull);
    line(4);
    const Value contact = collide_bounce(kBounceX, kBounceY);
    line(5);
    if (Value(contact[collide_x]).Truth() || Value(contact[collide_y]).Truth()) bounce_time += 1;
    line(6);
    if (Value(bounce_time) > Value(kContactsHeld)) on_hit(0);
    return kit::Value();
}

// SetThrown(dir): up and towards dir at one of four speeds.
kit::Value Script_anon_40_5_40_qvl_Object_obj_trashbag_Create_0(kit::Args args)
{
    using namespace enemies::trashbag;
    const Value dir = args[0];
    line(1);
    vspd = kThrowSpeed;
    line(2);
    hspd = sign(dir) * choose(0.33, 0.66, 1, 2);
    line(3);
    state = thrown_state;
    return kit::Value();
}

// on_hit(dir): the enemy's reaction, a drop by chance (better odds for a
// thrown bag), and the bag is gone.
kit::Value Script_anon_40_6_40_qvl_Object_obj_trashbag_Create_0(kit::Args args)
{
    using namespace enemies::trashbag;
    const Value dir = args[0];
    line(1);
    const Value result = parent_on_hit(dir);
    line(2);
    Value drop = choose(1, 0, 0, 0, 0, 0);
    if (Value(state) == Value(thrown_state)) drop += choose(1, 0, 0);
    line(3);
    if (drop != Value(0)) {
        const Value made = instance_create_layer(x, y, layer, obj_onion_dropped);
        made[hspd] = hspd;
        line(4);
    }
    line(5);
    instance_destroy();
    return result;
}

} // namespace game
