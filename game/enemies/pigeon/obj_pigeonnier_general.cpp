// obj_pigeonnier_general: the flying commander of the pigeon coops. It
// adopts the coops within 12 tiles, waits for the player, climbs, and then
// either perches on a coop that needs reloading (each pulse adds an eighth
// of a charge) or lays an egg bomb and carries it until the player passes
// below. The egg's reports come back as orders the general passes on to
// every loaded coop. It flies by setting its position, through everything.

#include "game/enemies/pigeon/CoopNames.h"

namespace game {

namespace enemies::general {

using namespace pigeon;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& AwaitPlayerFn = anon_40_2_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& LiftoffFn = anon_40_3_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& PickActionFn = anon_40_4_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& RoostFn = anon_40_5_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& MakeEggFn = anon_40_6_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& DropEggFn = anon_40_7_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& FireAtTargetFn = anon_40_8_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& FireAtPointFn = anon_40_9_40_qvl_Object_obj_pigeonnier_general_Create_0;
const kit::Script& FacingFn = anon_40_10_40_qvl_Object_obj_pigeonnier_general_Create_0;

// Ranges in tiles: the coops adopted, the player awaited, the climb above
// the reference height and the drop's reach below the general.
constexpr double kAdoptTiles = 12, kAwaitTiles = 7, kClimbTiles = 4, kDropTiles = 10;
constexpr double kLiftoffAnimation = 0.7, kClimbStep = 0.5;
// The perch point lies this far below the top of the coop's sprite; the
// flight toward it covers this much of each axis a frame.
constexpr double kPerchDrop = 12, kPerchStep = 1.5;
// A perching pulse: wide, then tall, and an eighth of a charge.
constexpr double kPulseWide = 1.2, kPulseNarrow = 5.0 / 6.0, kPulseInFrames = 5, kPulseOutFrames = 15;
constexpr double kPulseCharge = 0.125;
// The jitter while laying, and the frames each offset pair is held for.
constexpr double kJitter = 2, kJitterHold = 6;
// The egg grows from this share of its size to full in these frames.
constexpr double kEggStartScale = 0.1, kEggGrowFrames = 45;
// The bob while carrying: amplitude in pixels, milliseconds per radian.
constexpr double kBobHeight = 4, kBobPeriod = 150;
constexpr double kFollowStep = 0.7;

// The coop still exists and waits for its reload. A coop destroyed from
// outside counts as loaded nowhere: it is neither served nor ordered.
inline bool NeedsReload(const Value& coop)
{
    return IsLive(coop) && coop[needs_reload].get().Truth();
}

// Runs order on every coop of roosts that exists and does not need its
// reload, in the current order of roosts.
template <class Order>
void OrderLoadedCoops(const Order& order)
{
    const Value list = roosts;
    const int32_t n = Value(roost_count).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value coop = list[i];
        if (IsLive(coop) && !NeedsReload(coop)) order(coop);
    }
}

} // namespace enemies::general

void Object_obj_pigeonnier_general_Create_0()
{
    using namespace enemies::general;
    line(1);
    event_inherited();
    line(2);
    roosts = Array();
    roost_count = 0;
    roost_at = noone;
    egg = noone;
    egg_lay_x = xstart;
    egg_lay_y = ystart;
    target_y_pos = ystart;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    line(4);
    await_player = method(AwaitPlayerFn);
    roost_liftoff_state = method(LiftoffFn);
    pick_action_state = method(PickActionFn);
    roost_at_pigeonnier_state = method(RoostFn);
    make_egg_state = method(MakeEggFn);
    drop_egg_state = method(DropEggFn);
    fire_at_target = method(FireAtTargetFn);
    fire_at_point = method(FireAtPointFn);
    line(5);
    AddToUpdateEvents(method(FacingFn));
    line(6);
    ini_state = await_player;
}

// ini(): the actor's reset, then no coop, no egg, and the coops within 12
// tiles (box to box, strictly) adopted anew in instance order.
kit::Value Script_anon_40_1_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    parent_ini();
    line(2);
    roosts = Array();
    roost_at = noone;
    egg = noone;
    egg_lay_x = xstart;
    egg_lay_y = ystart;
    target_y_pos = ystart;
    line(3);
    const Value general = id;
    const Value list = roosts;
    const Value reach = TileToDist(kAdoptTiles);
    with(obj_pigeonnier, [&] {
        if (distance_to_object(general) < reach) array_push(list, id);
    });
    line(4);
    roost_count = array_length(roosts);
    return kit::Value();
}

// await_player(): still, until the player comes within 7 tiles.
kit::Value Script_anon_40_2_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    if (collision_circle(x, y, TileToDist(kAwaitTiles), obj_tumbo, false, true) != noone) state = roost_liftoff_state;
    return kit::Value();
}

// roost_liftoff_state(): climbs half a pixel a frame to 4 tiles above the
// reference height.
kit::Value Script_anon_40_3_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    sprite_index = spr_pigeonnier_general_fly;
    ispeed = kLiftoffAnimation;
    animate_actor();
    line(2);
    y -= kClimbStep;
    line(3);
    if (y <= Value(target_y_pos) - TileToDist(kClimbTiles)) state = pick_action_state;
    return kit::Value();
}

// pick_action_state(): a coop needing its reload, with the chance of the
// share of such coops, else an egg laid where the general is.
kit::Value Script_anon_40_4_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    Value reloading = roost_count;
    const Value list = roosts;
    const int32_t n = Value(roost_count).Int();
    for (int32_t i = 0; i < n; ++i) {
        if (!NeedsReload(list[i])) reloading -= 1;
    }
    line(2);
    const Value r = random_of(roost_count);
    line(3);
    if (r < reloading) {
        array_shuffle_ext(roosts);
        const Value shuffled = roosts;
        for (int32_t i = 0; i < n; ++i) {
            const Value coop = shuffled[i];
            if (!NeedsReload(coop)) continue;
            roost_at = coop;
            state = roost_at_pigeonnier_state;
            return kit::Value();
        }
    }
    line(4);
    state = make_egg_state;
    egg_lay_x = x;
    egg_lay_y = y;
    return kit::Value();
}

// roost_at_pigeonnier_state(): flies to the perch on the coop, pulses there
// while the coop reloads, and lifts off once it no longer needs to.
kit::Value Script_anon_40_5_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    const Value coop = roost_at;
    if (!NeedsReload(coop)) {
        state = roost_liftoff_state;
        roost_at = noone;
        return kit::Value();
    }
    line(2);
    const Value px = coop[x];
    const Value py = coop[y] - coop[sprite_yoffset] + Value(kPerchDrop);
    target_y_pos = coop[y];
    line(3);
    sprite_index = spr_pigeonnier_general_fly;
    ispeed = sprite_get_speed(spr_pigeonnier_general_fly);
    line(4);
    x = approach(x, px, kPerchStep);
    y = approach(y, py, kPerchStep);
    line(5);
    if (x == px && y == py) {
        sprite_index = spr_pigeonnier_general_perch;
        if (array_length(gummies) == 0) {
            AddGummy(kPulseWide, kPulseNarrow, kPulseInFrames);
            AddGummy(kPulseNarrow, kPulseWide, kPulseOutFrames);
            coop[charge_percent] += kPulseCharge;
        }
    }
    line(6);
    animate_actor();
    return kit::Value();
}

// make_egg_state(): jitters at the lay point, lays the egg once and waits
// for it to grow. The offsets are the function's own, shared by all generals.
kit::Value Script_anon_40_6_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    const Value s = statics([](const Value& st) {
        st[x_off] = 0;
        st[y_off] = 0;
    });
    line(1);
    sprite_index = spr_pigeonnier_general_fly;
    iindex = 0;
    line(2);
    if (timr <= 0) {
        s[x_off] = choose(-kJitter, kJitter);
        s[y_off] = choose(-kJitter, kJitter);
        timr = kJitterHold;
        timr2 += 1;
    } else {
        timr -= 1;
    }
    line(3);
    x = Value(egg_lay_x) + s[x_off];
    y = Value(egg_lay_y) + s[y_off];
    line(4);
    if (egg == noone) {
        egg = create_actor_instance(x, y, layer, obj_squabber_bomba, Struct({{owner, id}}));
        const Value laid = egg;
        laid[xgum] = kEggStartScale;
        laid[ygum] = kEggStartScale;
        laid[AddGummy](1, 1, kEggGrowFrames);
    }
    line(5);
    const Value laid = egg;
    if (IsLive(laid) && array_length(laid[gummies]) == 0) state = drop_egg_state;
    return kit::Value();
}

// drop_egg_state(): carries the egg bobbing above the player and drops it
// once the player is within 10 tiles below.
kit::Value Script_anon_40_7_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    sprite_index = spr_pigeonnier_general_fly;
    ispeed = sprite_get_speed(spr_pigeonnier_general_fly);
    line(2);
    y = Value(egg_lay_y) + Value(kBobHeight) * cos_of(Value(current_time) / kBobPeriod);
    line(3);
    // With no player in the room there is nobody to follow.
    if (IsLive(obj_tumbo)) x = approach(x, Value(obj_tumbo)[x], kFollowStep);
    line(4);
    animate_actor();
    line(5);
    if (collision_rectangle(bbox_left, y, bbox_right, Value(y) + TileToDist(kDropTiles), obj_tumbo, false, true) !=
        noone) {
        // An egg gone since it was laid (its attack touched the player)
        // counts as dropped.
        const Value laid = egg;
        if (IsLive(laid)) laid[drop]();
        egg = noone;
        state = pick_action_state;
    }
    return kit::Value();
}

// fire_at_target(target): every loaded coop fires all it holds at target.
kit::Value Script_anon_40_8_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args args)
{
    using namespace enemies::general;
    const Value at = args[0];
    line(1);
    OrderLoadedCoops([&](const Value& coop) { coop[target] = at; });
    return kit::Value();
}

// fire_at_point(px, py): every loaded coop fires all it holds at the point.
kit::Value Script_anon_40_9_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args args)
{
    using namespace enemies::general;
    const Value px = args[0], py = args[1];
    line(1);
    OrderLoadedCoops([&](const Value& coop) {
        coop[target_x] = px;
        coop[target_y] = py;
    });
    return kit::Value();
}

// The facing update: turned toward the player (0 right above it).
kit::Value Script_anon_40_10_40_qvl_Object_obj_pigeonnier_general_Create_0(kit::Args)
{
    using namespace enemies::general;
    line(1);
    if (IsLive(obj_tumbo)) xscale = sign(Value(x) - Value(obj_tumbo)[x]);
    return kit::Value();
}

} // namespace game
