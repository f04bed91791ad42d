// The player's per-frame update as far as the player object needs it before
// the main update exists: it runs the current state.

#include "game/core/PlayerNames.h"

namespace game {

// main_func(): one step of the state machine.
kit::Value Script_anon_40_10_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player;
    line(1);
    const Value current = state;
    current();
    return Value();
}

} // namespace game
