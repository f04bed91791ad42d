// The hop shared by the hopping critters: rest on the ground, count down,
// hop the other way from the last hop; in the air, the pose follows the
// vertical speed under a fixed gravity. The sprite's frames are poses, so
// the state picks the frame itself and never animates.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::bunny_hop {

using namespace critters;

constexpr double kFriction = 0.2;
constexpr double kGravity = 0.3;
constexpr double kRest = 0, kRise = 1, kFall = 2, kLand = 3;

} // namespace enemies::bunny_hop

kit::Value Script_bunny_state_hop(kit::Args)
{
    using namespace enemies::bunny_hop;
    line(1);
    if (grounded.get().Truth()) {
        line(2);
        iindex = iindex == kFall ? kLand : kRest;
        line(3);
        vspd = 0;
        hspd = approach(hspd, 0, kFriction);
        line(4);
        if (hop_timer > 0) {
            hop_timer = hop_timer - 1;
            // At or below zero rather than exactly zero: a countdown that
            // starts between whole frames would otherwise step over zero
            // and never hop again.
            if (hop_timer <= 0) {
                line(5);
                hop_timer = hop_timer_max;
                jump(-Value(xscale));
            }
        }
    } else {
        line(6);
        iindex = vspd < 0 ? kRise : kFall;
        line(7);
        vspd = vspd + kGravity;
    }
    line(8);
    collide(undefined, undefined);
    line(9);
    check_grounded();
    return kit::Value();
}

} // namespace game
