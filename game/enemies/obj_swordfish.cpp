// obj_swordfish: a water patroller without gravity that looks only ahead
// for the player, dashes at four times its walking speed on whole pixels,
// and is pushed out of any solid it ends up in.

#include "game/enemies/DashPatroller.h"

namespace game {

namespace enemies::swordfish {

using namespace ground;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_swordfish_Create_0;
const kit::Script& MainFn = anon_40_2_40_qvl_Object_obj_swordfish_Create_0;
const kit::Script& DashFn = anon_40_3_40_qvl_Object_obj_swordfish_Create_0;
const kit::Script& ChargeFn = anon_40_4_40_qvl_Object_obj_swordfish_Create_0;
const kit::Script& AlwaysFn = anon_40_5_40_qvl_Object_obj_swordfish_Create_0;

constexpr double kWalkSpeed = 1, kDashFactor = 4, kDashTiles = 8;

} // namespace enemies::swordfish

void Object_obj_swordfish_PreCreate_0()
{
    using namespace enemies::swordfish;
    line(1);
    event_inherited();
    line(2);
    bounds_left = -64;
    bounds_right = 64;
}

void Object_obj_swordfish_Create_0()
{
    using namespace enemies::swordfish;
    line(1);
    event_inherited();
    line(2);
    SetUpDasher(Dasher::Swordfish, spr_swordfish_idle, spr_swordfish_move, spr_swordfish_hurt, kWalkSpeed,
                kDashFactor, kDashTiles, method(IniFn), method(MainFn), method(DashFn), method(ChargeFn),
                method(AlwaysFn));
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_swordfish_Create_0(kit::Args)
{
    using namespace enemies::swordfish;
    DasherIni(Dasher::Swordfish);
    return kit::Value();
}

kit::Value Script_anon_40_2_40_qvl_Object_obj_swordfish_Create_0(kit::Args)
{
    using namespace enemies::swordfish;
    DasherMain(Dasher::Swordfish);
    return kit::Value();
}

kit::Value Script_anon_40_3_40_qvl_Object_obj_swordfish_Create_0(kit::Args)
{
    using namespace enemies::swordfish;
    DasherDash(Dasher::Swordfish);
    return kit::Value();
}

// The swordfish winds up with a sprite of its own, not held in a variable.
kit::Value Script_anon_40_4_40_qvl_Object_obj_swordfish_Create_0(kit::Args)
{
    using namespace enemies::swordfish;
    DasherChargeUp(spr_swordfish_windup);
    return kit::Value();
}

// Every frame, also while culled or dying: out of a solid it overlaps, a
// pixel at a time toward a free side (left when both are). A row of
// touching solids could hold it for good, so the push stops after the
// room's width in pixels.
kit::Value Script_anon_40_5_40_qvl_Object_obj_swordfish_Create_0(kit::Args)
{
    using namespace enemies::swordfish;
    line(1);
    if (!place_meeting(x, y, obj_solid).Truth()) return kit::Value();
    line(2);
    double d = 0;
    const Value half = Value(sprite_width) / 2;
    if (!place_meeting(Value(x) + half, y, obj_solid).Truth()) d = 1;
    if (!place_meeting(Value(x) - half, y, obj_solid).Truth()) d = -1;
    line(3);
    if (d != 0) {
        const double limit = Value(room_width).Real();
        for (double moved = 0; moved < limit && place_meeting(x, y, obj_solid).Truth(); ++moved) x += d;
    }
    return kit::Value();
}

} // namespace game
