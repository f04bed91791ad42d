// The door obj_door: a panel that closes a passage with a solid of its own
// and offers a hurtbox. A hit knocks it loose: it gives up solid and
// hurtbox, flies straight at 5 pixels per update in the hit's direction
// (away from a blast), bounces without gravity and strikes with a hitbox;
// after 81 updates, or at once when it strikes a destructible block, it is
// spent, hidden and open, until the framework's initialisation makes it
// whole again. The player's ground pound only jolts it.

#include "game/level/destructibles/DoorNames.h"

namespace game {

namespace level::door_object {

using namespace level::door;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_door_Create_0;
const kit::Script& MakeSolidFn = anon_40_2_40_qvl_Object_obj_door_Create_0;
const kit::Script& UpdateFn = anon_40_3_40_qvl_Object_obj_door_Create_0;
const kit::Script& OnHitFn = anon_40_4_40_qvl_Object_obj_door_Create_0;
const kit::Script& OnHitOtherFn = anon_40_5_40_qvl_Object_obj_door_Create_0;
const kit::Script& DyingStateFn = anon_40_6_40_qvl_Object_obj_door_Create_0;
const kit::Script& RespawnFn = anon_40_7_40_qvl_Object_obj_door_Create_0;

// The whole door's speed limit and slowing, the flight's slowing and its
// bounce factors.
constexpr double kMaxFall = 6, kSlow = 0.5, kFlightSlow = 0.05, kBounceX = 0.5, kBounceY = 0.4;
// The solid object's own size.
constexpr double kSolidCell = 16;

// The spent door: hidden, no hitbox, an empty mask.
void Spend()
{
    iindex = 0;
    visible = false;
    destroy_hitbox();
    mask_index = kEmptyMask;
    death_state = integer(DEACTIVATED);
}

} // namespace level::door_object

void Object_obj_door_PreCreate_0()
{
    using namespace level::door_object;
    line(1);
    event_inherited();
}

void Object_obj_door_Create_0()
{
    using namespace level::door_object;
    line(1);
    event_inherited();
    line(2);
    mask_index = idle_sprite;
    line(3);
    grounded = false;
    riders = Array();
    vspd = 0;
    hspd = 0;
    line(4);
    idle_sprite = sprite_index;
    line(5);
    TakeOwnBoxes();
    my_solid = noone;
    line(6);
    xorig = x;
    yorig = y;
    line(7);
    rez_timer = 0;
    rez_max = 80;
    line(8);
    parent_ini = ini;
    line(9);
    ini = method(IniFn);
    make_solid = method(MakeSolidFn);
    update = method(UpdateFn);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    dying_state = method(DyingStateFn);
    respawn = method(RespawnFn);
    line(10);
    RegisterPhases();
}

// Begin Step: the framework's phase runner.
void Object_obj_door_Step_1()
{
    using namespace level::door_object;
    line(1);
    event_inherited();
}

// ini(): the actor whole again at its place, with a fresh hurtbox and,
// unless the player is in the way, its solid.
kit::Value Script_anon_40_1_40_qvl_Object_obj_door_Create_0(kit::Args)
{
    using namespace level::door_object;
    line(1);
    parent_ini();
    line(2);
    rez_timer = 0;
    ialpha = 1;
    line(3);
    create_hurtbox(x, y, kDoorLoose, ini_team);
    line(4);
    make_solid();
    return Value();
}

// make_solid(): a solid the size of the resting door, scaled as the room
// scaled it, made only on a rectangle the player has left.
kit::Value Script_anon_40_2_40_qvl_Object_obj_door_Create_0(kit::Args)
{
    using namespace level::door_object;
    line(1);
    if (instance_exists(my_solid).Truth()) return Value();
    line(2);
    const Value hw = sprite_get_width(kDoorAtRest) * image_xscale / 2;
    const Value hh = sprite_get_height(kDoorAtRest) * image_yscale / 2;
    line(3);
    if (collision_rectangle(x - hw, y - hh, x + hw - 1, y + hh - 1, obj_tumbo, false, true) != noone) return Value();
    line(4);
    my_solid = instance_create_depth(x, y, depth, obj_solid);
    const Value solid = my_solid;
    solid[image_xscale] = hw * 2 / kSolidCell;
    solid[image_yscale] = hh * 2 / kSolidCell;
    return Value();
}

// update(): the whole door keeps a fresh hurtbox and its solid, and eases
// out of whatever speed a jolt gave it.
kit::Value Script_anon_40_3_40_qvl_Object_obj_door_Create_0(kit::Args)
{
    using namespace level::door_object;
    if (death_state != integer(ALIVE)) return Value();
    line(1);
    create_hurtbox(x, y, sprite_index, ini_team);
    line(2);
    make_solid();
    line(3);
    ClearFlightBoxes();
    line(5);
    vspd = clamp(vspd, -kMaxFall, kMaxFall);
    line(6);
    hspd = approach(hspd, 0, kSlow);
    line(7);
    sprite_index = kDoorAtRest;
    mask_index = kDoorAtRest;
    line(8);
    update_bboxes();
    line(9);
    collide(undefined, undefined);
    line(10);
    ShowMotion(kDoorLoose, kDoorAtRest);
    return Value();
}

// on_hit(dir): knocked loose along the hit cut to a right angle; the
// player's ground pound from above only jolts the door and counts.
kit::Value Script_anon_40_4_40_qvl_Object_obj_door_Create_0(kit::Args args)
{
    using namespace level::door_object;
    line(1);
    if (death_state != integer(ALIVE)) return Value();
    line(2);
    const Value dir = LaunchDirection(args[0]);
    line(4);
    Value sx, sy;
    LaunchAlong(dir, sx, sy);
    line(6);
    ThrowImpactDebris();
    line(7);
    FeelHit(sx, sy);
    line(9);
    if (dir == 90 && OwnerIs(obj_tumbo) && PlayerPounding(false)) {
        const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
        result[skip_hit] = false;
        return result;
    }
    line(10);
    destroy_hurtbox();
    instance_destroy(my_solid);
    line(11);
    StartFlight(kDoorLoose);
    line(14);
    return Value();
}

// on_hit_other(hurtbox, flags, dir): a destructible block struck ends the
// flight; anything else only takes the hitbox away.
kit::Value Script_anon_40_5_40_qvl_Object_obj_door_Create_0(kit::Args args)
{
    using namespace level::door_object;
    line(1);
    if (StrikesBlock(args[0])) {
        Spend();
    } else {
        line(2);
        destroy_hitbox();
    }
    return Value();
}

// dying_state(): the flight, straight and without gravity, blinking in its
// second half; the update that finds its end spends the door and still
// moves it.
kit::Value Script_anon_40_6_40_qvl_Object_obj_door_Create_0(kit::Args)
{
    using namespace level::door_object;
    line(1);
    if (FlightTick()) Spend();
    line(2);
    hspd = approach(hspd, 0, kFlightSlow);
    line(3);
    update_bboxes();
    line(4);
    collide_bounce(kBounceX, kBounceY);
    line(5);
    animate_actor();
    return Value();
}

// respawn(): the reappear animation at the door's place; once it has
// played, the door is whole and makes its solid.
kit::Value Script_anon_40_7_40_qvl_Object_obj_door_Create_0(kit::Args)
{
    using namespace level::door_object;
    if (death_state != integer(REZ)) return Value();
    line(1);
    BackToRest();
    line(2);
    if (animate_actor().Truth()) {
        death_state = integer(ALIVE);
        make_solid();
    }
    return Value();
}

} // namespace game
