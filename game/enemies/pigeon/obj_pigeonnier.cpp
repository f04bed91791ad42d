// obj_pigeonnier: a pigeon coop holding four homing pigeons in four launch
// slots. Loaded, it launches one at a player within five tiles of its top
// at most once every 76 frames, and all it holds at an instance or a point
// another object hands it; a strike by the player empties it. Empty, it
// charges a reload, revives its pigeons and starts over once all four are
// back. Its frame shows how many pigeons it holds.

#include "game/enemies/pigeon/CoopNames.h"

namespace game {

namespace enemies::coop {

using namespace pigeon;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& FireShotFn = anon_40_2_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& FireAllFn = anon_40_3_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& IdleFn = anon_40_4_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& AwaitReloadFn = anon_40_5_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& ReloadFn = anon_40_6_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& FrameDisplayFn = anon_40_7_40_qvl_Object_obj_pigeonnier_Create_0;
const kit::Script& OnHitFn = anon_40_8_40_qvl_Object_obj_pigeonnier_Create_0;

constexpr double kReloadTime = 200;
constexpr double kMaxShots = 4, kShotCooldown = 75;
// The coop draws this far behind the instances of its layer.
constexpr double kDepthBehind = 10;
// The proximity circle's radius, in tiles.
constexpr double kProximityTiles = 5;
// A strike flings each pigeon its slot's way, turned by this many degrees
// one way or the other, with these horizontal and vertical lengths.
constexpr double kStrikeTurn = 5, kFlingX = 4, kFlingY = 6, kStrikeHits = 10;

// The launch slots, from the top-left corner of the coop's sprite, and the
// direction a strike flings each slot's pigeon.
struct Slot {
    double x, y, direction;
};
constexpr Slot kSlots[] = {{14, 22, 120}, {28, 22, 60}, {14, 37, 150}, {28, 37, 30}};

// The point of launch slot s of the coop (self).
inline Value SlotX(const Value& s)
{
    return Value(x) - sprite_xoffset + Value(offsets)[s][x];
}
inline Value SlotY(const Value& s)
{
    return Value(y) - sprite_yoffset + Value(offsets)[s][y];
}

} // namespace enemies::coop

void Object_obj_pigeonnier_PreCreate_0()
{
    using namespace enemies::coop;
    line(1);
    event_inherited();
    line(2);
    reload_time = kReloadTime;
}

void Object_obj_pigeonnier_Create_0()
{
    using namespace enemies::coop;
    line(1);
    event_inherited();
    line(2);
    depth = layer_get_depth(layer) + kDepthBehind;
    has_ini_hitbox = false;
    idle_sprite = spr_pigeonnier;
    line(3);
    max_shots = kMaxShots;
    current_shots = max_shots;
    ispeed = 0;
    target = noone;
    target_x = xstart;
    target_y = ystart;
    cooldown = 0;
    shot_cooldown_max = kShotCooldown;
    charge_percent = 0;
    needs_reload = false;
    combo_added = 0;
    pigeons = Array();
    line(4);
    parent_ini = ini;
    ini = method(IniFn);
    line(5);
    offsets = Array(Struct({{x, kSlots[0].x}, {y, kSlots[0].y}, {direction, kSlots[0].direction}}),
                    Struct({{x, kSlots[1].x}, {y, kSlots[1].y}, {direction, kSlots[1].direction}}),
                    Struct({{x, kSlots[2].x}, {y, kSlots[2].y}, {direction, kSlots[2].direction}}),
                    Struct({{x, kSlots[3].x}, {y, kSlots[3].y}, {direction, kSlots[3].direction}}));
    array_shuffle_ext(offsets);
    line(6);
    for (int32_t i = 0; i < 4; ++i) {
        const Value pigeon = create_actor_instance(SlotX(i), SlotY(i), "Instances"_s, obj_squabber_missile,
                                                   Struct({{type, (i % 2) + 1}}));
        array_push(pigeons, pigeon);
    }
    line(7);
    fire_shot = method(FireShotFn);
    fire_all = method(FireAllFn);
    idle_state = method(IdleFn);
    await_reload_state = method(AwaitReloadFn);
    reload_state = method(ReloadFn);
    AddToAlwaysUpdateEvents(method(FrameDisplayFn));
    ini_state = idle_state;
    on_hit = method(OnHitFn);
}

// ini(): the inherited reset, then four shots and no order, charge or cooldown.
kit::Value Script_anon_40_1_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    parent_ini();
    line(2);
    target = noone;
    target_x = xstart;
    target_y = ystart;
    current_shots = max_shots;
    cooldown = 0;
    charge_percent = 0;
    ispeed = 0;
    needs_reload = false;
    return kit::Value();
}

// fire_shot(): the pigeon of the highest slot still filled leaves with a
// puff at its slot, at the coop's target or point.
kit::Value Script_anon_40_2_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    // An empty coop has no slot to launch from.
    if (current_shots < 1) return kit::Value();
    current_shots -= 1;
    const Value s = current_shots;
    line(2);
    const Value px = SlotX(s), py = SlotY(s);
    line(3);
    // In front of the instances of the coop's layer. Its Create set its
    // depth, which took it off that layer for good (its layer reads -1 from
    // the next flush on), so the layer's depth comes from its own.
    instance_create_depth(px, py, Value(depth) - kDepthBehind - Value(1), obj_dust,
                          Struct({{sprite_index, Value(spr_pigeonnier_puff)}}));
    line(4);
    // A pigeon destroyed from outside is passed over: its slot is spent.
    const Value pigeon = Value(pigeons)[s];
    if (IsLive(pigeon)) pigeon[FireAtTarget](target, target_x, target_y);
    line(5);
    cooldown = shot_cooldown_max;
    return kit::Value();
}

// fire_all(): every pigeon still in the coop, from the highest slot down.
kit::Value Script_anon_40_3_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    const int32_t n = Value(current_shots).Int();
    for (int32_t i = 0; i < n; ++i) fire_shot();
    return kit::Value();
}

// idle_state(): an order launches all, a near player one; both are cleared.
kit::Value Script_anon_40_4_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    // A target destroyed since it was handed over is no order any more.
    const Value ordered = target;
    if (IsLive(ordered)) {
        target_x = ordered[x];
        target_y = ordered[y];
    } else {
        target = noone;
    }
    line(2);
    if (target_x != xstart || target_y != ystart) fire_all();
    line(3);
    const Value waited = cooldown;
    cooldown -= 1;
    if (waited <= 0) {
        const Value found = collision_circle(x, Value(y) - sprite_yoffset, TileToDist(kProximityTiles), obj_tumbo,
                                             false, true);
        if (found != noone) {
            target = found;
            fire_shot();
        }
    }
    line(4);
    target = noone;
    target_x = xstart;
    target_y = ystart;
    line(5);
    if (current_shots == 0) state = await_reload_state;
    return kit::Value();
}

// await_reload_state(): the charge grows by 1/reload_time a frame; full, the
// pigeons are revived.
kit::Value Script_anon_40_5_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    needs_reload = true;
    line(2);
    if (reload_time > 0) charge_percent = approach(charge_percent, 1, Value(1) / reload_time);
    line(3);
    if (charge_percent >= 1) {
        charge_percent = 0;
        needs_reload = false;
        state = reload_state;
    }
    return kit::Value();
}

// reload_state(): deactivated pigeons start reviving; once all four are
// alive the coop starts over.
kit::Value Script_anon_40_6_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    sprite_index = spr_pigeonnier;
    ispeed = sprite_get_speed(spr_pigeonnier);
    line(2);
    const Value list = pigeons;
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value pigeon = list[i];
        if (IsLive(pigeon) && pigeon[death_state] == integer(DEACTIVATED)) {
            pigeon[direction] = 0;
            pigeon[iangle] = 0;
            pigeon[iindex] = 0;
            pigeon[death_state] = integer(REZ);
        }
    }
    line(3);
    bool all_alive = true;
    for (int32_t i = 0; i < n && all_alive; ++i) {
        const Value pigeon = list[i];
        all_alive = IsLive(pigeon) && pigeon[death_state] == integer(ALIVE);
    }
    if (all_alive) ini();
    return kit::Value();
}

// The frame display: the frame shows the pigeons held, except while the
// reload animates.
kit::Value Script_anon_40_7_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    if (Value(state) != Value(reload_state)) iindex = current_shots;
    return kit::Value();
}

// on_hit(hit): only the player's strike on a loaded coop lands; it kills
// and flings every pigeon still held.
kit::Value Script_anon_40_8_40_qvl_Object_obj_pigeonnier_Create_0(kit::Args)
{
    using namespace enemies::coop;
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    res[should_combo] = false;
    line(2);
    // The striker may have been destroyed since its hitbox named it.
    const Value striker = hit_owner;
    const bool by_player = IsLive(striker) && striker[object_index] == Value(obj_tumbo);
    if (current_shots == 0 || !by_player) return res;
    line(3);
    while (current_shots > 0) {
        current_shots -= 1;
        const Value s = current_shots;
        const Value d = Value(offsets)[s][direction] + choose(-kStrikeTurn, kStrikeTurn);
        const Value pigeon = Value(pigeons)[s];
        if (!IsLive(pigeon)) continue;
        pigeon[hits] = kStrikeHits;
        pigeon[death_dir] = d;
        pigeon[hspd] = lengthdir_x(kFlingX, d);
        pigeon[vspd] = lengthdir_y(kFlingY, d);
        pigeon[KillActor]();
    }
    line(4);
    state = await_reload_state;
    destroy_hitbox();
    line(5);
    return kit::Value();
}

} // namespace game
