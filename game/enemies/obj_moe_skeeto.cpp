// obj_moe_skeeto: cruises left watching a strip ten tiles ahead; when the
// player is in it, it brakes, winds up with a squash and dashes left with a
// contact hitbox for good. Once well off the left of the screen it goes.

#include "game/enemies/SeaEnemyNames.h"

namespace game {

namespace enemies::skeeto {

using namespace sea;

const kit::Script& CruiseFn = anon_40_1_40_qvl_Object_obj_moe_skeeto_Create_0;
const kit::Script& DashFn = anon_40_2_40_qvl_Object_obj_moe_skeeto_Create_0;
const kit::Script& OffScreenFn = anon_40_3_40_qvl_Object_obj_moe_skeeto_Create_0;

constexpr double kCruiseSpeed = -3, kBrakeSpeed = -1, kDashSpeed = -7, kDashAccel = 0.3;
constexpr double kWatchTiles = 10;
constexpr double kWindUpFrames = 18;
constexpr double kDashHitDir = 180;
constexpr double kOffScreenMargin = 100;

// The off-screen check runs in the always phase, ahead of the main phase
// whose callbacks the frame has already queued: a skeeto it removed must
// not go on, or its dash would make a hitbox owned by a gone instance that
// nothing ever cleans up.
bool Gone()
{
    return !instance_exists(id).Truth();
}

} // namespace enemies::skeeto

void Object_obj_moe_skeeto_Create_0()
{
    using namespace enemies::skeeto;
    line(1);
    event_inherited();
    line(2);
    has_ini_hitbox = false;
    hurt_sprite = spr_moe_skeeto_hurt;
    standard_fly = method(CruiseFn);
    dash_state = method(DashFn);
    ini_state = standard_fly;
    line(3);
    AddToAlwaysUpdateEvents(method(OffScreenFn));
}

// standard_fly(): cruise left and watch the strip ahead.
kit::Value Script_anon_40_1_40_qvl_Object_obj_moe_skeeto_Create_0(kit::Args)
{
    using namespace enemies::skeeto;
    if (Gone()) return Value();
    line(1);
    hspd = kCruiseSpeed;
    line(2);
    if (collision_rectangle(bbox_left - TileToDist(kWatchTiles), bbox_top, bbox_left, bbox_bottom, obj_tumbo, false,
                            false) != Value(noone)) {
        hspd = kBrakeSpeed;
        AddGummy(0.6, 1.6666666666666667, kWindUpFrames);
        state = dash_state;
    }
    line(3);
    animate_actor();
    line(4);
    x = x + hspd;
    return Value();
}

// dash_state(): the wind-up drifts at the braked speed until the squash has
// run out; then the dash, its hitbox re-made where the skeeto is each frame.
kit::Value Script_anon_40_2_40_qvl_Object_obj_moe_skeeto_Create_0(kit::Args)
{
    using namespace enemies::skeeto;
    if (Gone()) return Value();
    line(1);
    sprite_index = spr_moe_skeeto_dash;
    line(2);
    ispeed = sprite_get_speed(sprite_index);
    line(3);
    if (array_length(gummies) == Value(0)) {
        create_hitbox(x, y, sprite_index, 0, kDashHitDir, ini_team, false);
        hspd = approach(hspd, kDashSpeed, kDashAccel);
    }
    line(4);
    animate_actor();
    line(5);
    x = x + hspd;
    return Value();
}

// The off-screen check: more than 100 pixels left of the camera's left edge.
kit::Value Script_anon_40_3_40_qvl_Object_obj_moe_skeeto_Create_0(kit::Args)
{
    using namespace enemies::skeeto;
    line(1);
    if (x < Value(QV)[cam_x] - Value(kOffScreenMargin)) instance_destroy();
    return Value();
}

} // namespace game
