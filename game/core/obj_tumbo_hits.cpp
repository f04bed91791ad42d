// The player's hit handlers as far as the player object needs them before
// its hits exist: a hit on the player and a hit by it change nothing.

#include "game/core/PlayerNames.h"

namespace game {

// on_hit(hitbox): something hit the player's hurtbox.
kit::Value Script_anon_40_11_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

// on_hit_other(hurtbox): the player's hitbox hit something.
kit::Value Script_anon_40_12_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
