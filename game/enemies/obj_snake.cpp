// obj_snake: a ground patroller with gravity that watches both sides of
// itself for the player and dashes at three times its walking speed.

#include "game/enemies/DashPatroller.h"

namespace game {

namespace enemies::snake {

using namespace ground;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_snake_Create_0;
const kit::Script& MainFn = anon_40_2_40_qvl_Object_obj_snake_Create_0;
const kit::Script& DashFn = anon_40_3_40_qvl_Object_obj_snake_Create_0;
const kit::Script& ChargeFn = anon_40_4_40_qvl_Object_obj_snake_Create_0;
const kit::Script& AlwaysFn = anon_40_5_40_qvl_Object_obj_snake_Create_0;

constexpr double kWalkSpeed = 0.4, kDashFactor = 3, kDashTiles = 14;
constexpr double kFallCap = 4, kGravity = 0.3;

} // namespace enemies::snake

void Object_obj_snake_PreCreate_0()
{
    using namespace enemies::snake;
    line(1);
    event_inherited();
    line(2);
    bounds_left = -64;
    bounds_right = 64;
}

void Object_obj_snake_Create_0()
{
    using namespace enemies::snake;
    line(1);
    event_inherited();
    line(2);
    SetUpDasher(Dasher::Snake, spr_snake_idle, spr_snake_walk, spr_snake_hurt, kWalkSpeed, kDashFactor, kDashTiles,
                method(IniFn), method(MainFn), method(DashFn), method(ChargeFn), method(AlwaysFn));
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_snake_Create_0(kit::Args)
{
    using namespace enemies::snake;
    DasherIni(Dasher::Snake);
    return kit::Value();
}

kit::Value Script_anon_40_2_40_qvl_Object_obj_snake_Create_0(kit::Args)
{
    using namespace enemies::snake;
    DasherMain(Dasher::Snake);
    return kit::Value();
}

kit::Value Script_anon_40_3_40_qvl_Object_obj_snake_Create_0(kit::Args)
{
    using namespace enemies::snake;
    DasherDash(Dasher::Snake);
    return kit::Value();
}

// The snake winds up showing its walk.
kit::Value Script_anon_40_4_40_qvl_Object_obj_snake_Create_0(kit::Args)
{
    using namespace enemies::snake;
    DasherChargeUp(walk_sprite);
    return kit::Value();
}

// Every frame, also while culled or dying: the mask follows the facing,
// and while alive the snake falls unless it stands on ground.
kit::Value Script_anon_40_5_40_qvl_Object_obj_snake_Create_0(kit::Args)
{
    using namespace enemies::snake;
    line(1);
    image_xscale = xscale;
    line(2);
    if (death_state == Value(core::update::ALIVE)) {
        if (check_grounded().Truth()) {
            vspd = 0;
        } else {
            vspd = approach(vspd, kFallCap, kGravity);
        }
    }
    return kit::Value();
}

} // namespace game
