// obj_seal_ball rolling free: after a throw, a hit or its seal's death the
// ball counts its recent hits down, carries and is shoved by the player,
// floats in water, falls, bounces off solids with a squash, rolls to a stop
// or off a ledge, and shows its attack sprite while its hitbox lasts.

#include "game/enemies/seal/RollingBall.h"

namespace game {

// hit_state(): the ball's free physics.
kit::Value Script_anon_40_7_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::balls;
    RollFrame(Roller::SealBall);
    return kit::Value();
}

} // namespace game
