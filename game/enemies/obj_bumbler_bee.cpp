// obj_bumbler_bee: a bee that carries a bucket rightwards across the level
// and lets it fall on the player once the player is in the column below
// it, then climbs away empty-handed for good.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::bumbler_bee {

using namespace air;

const kit::Script& CarryFlightFn = anon_40_1_40_qvl_Object_obj_bumbler_bee_Create_0;
const kit::Script& EmptyFlightFn = anon_40_2_40_qvl_Object_obj_bumbler_bee_Create_0;

// The drop column reaches this many tiles below the bee's bottom edge.
constexpr double kDropReachTiles = 10;
constexpr double kClimbSpeed = -2;
constexpr double kBucketDrop = 2;
// A player whose top is less than this below the bee makes it slow down
// and rise.
constexpr double kHeadroom = 16;
constexpr double kCruise = 1.5, kSlowCruise = 0.5, kRise = 1;

} // namespace enemies::bumbler_bee

void Object_obj_bumbler_bee_Create_0()
{
    using namespace enemies::bumbler_bee;
    line(1);
    event_inherited();
    line(2);
    hurt_sprite = spr_bumbler_bee_hurt;
    ini_state = method(CarryFlightFn);
    dropped_bucket_state = method(EmptyFlightFn);
}

// The carrying flight: the drop when the player is below, then the cruise,
// slowed and rising while the player is close under it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_bumbler_bee_Create_0(kit::Args)
{
    using namespace enemies::bumbler_bee;
    line(1);
    if (collision_rectangle(bbox_left, bbox_top, bbox_right, Value(bbox_bottom) + TileToDist(kDropReachTiles),
                            obj_tumbo, false, false) != noone) {
        vspd = kClimbSpeed;
        create_actor_instance(x, Value(y) + kBucketDrop, layer, obj_bee_bucket,
                              Struct({{ignore_cull_test, ignore_cull_test}}));
        state = dropped_bucket_state;
    }
    line(2);
    animate_actor();
    line(3);
    // With no player in the room the bee cruises on.
    if (instance_exists(obj_tumbo).Truth() && Value(bbox_bottom) + kHeadroom > Value(obj_tumbo)[bbox_top]) {
        x += kSlowCruise;
        y -= kRise;
    } else {
        x += kCruise;
    }
    return kit::Value();
}

// The empty-handed flight: up and to the right for ever.
kit::Value Script_anon_40_2_40_qvl_Object_obj_bumbler_bee_Create_0(kit::Args)
{
    using namespace enemies::bumbler_bee;
    line(1);
    sprite_index = spr_bumbler_bee_empty;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    x += kCruise;
    y += vspd;
    line(3);
    animate_actor();
    return kit::Value();
}

} // namespace game
