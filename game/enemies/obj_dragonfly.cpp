// obj_dragonfly: drifts left through everything in a sine wave between its
// placed height and 50 pixels below it, never turning and never stopping.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::dragonfly {

using namespace critters;

const kit::Script& FlyFn = anon_40_1_40_qvl_Object_obj_dragonfly_Create_0;

constexpr double kWavePeriod = 25;
constexpr double kDriftSpeed = 2.5;

} // namespace enemies::dragonfly

void Object_obj_dragonfly_Create_0()
{
    using namespace enemies::dragonfly;
    line(1);
    event_inherited();
    line(2);
    hurt_sprite = spr_dragonfly_hurt;
    ini_state = method(FlyFn);
}

// The flight, run as the state every frame: the step of this frame's sine,
// the drift, the wing beat.
kit::Value Script_anon_40_1_40_qvl_Object_obj_dragonfly_Create_0(kit::Args)
{
    using namespace enemies::dragonfly;
    line(1);
    const Value step = sin(timr / kWavePeriod);
    timr = timr + 1;
    line(2);
    y = y + step;
    line(3);
    x = x - kDriftSpeed;
    line(4);
    animate_actor();
    return kit::Value();
}

} // namespace game
