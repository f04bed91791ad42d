// The player's kill, combo and phase callbacks as far as the player object
// needs them before its update registration: the kill starts the dying
// state, the combo counter holds nothing, the input callback samples the
// input every frame and the wake callback does nothing.

#include "game/core/PlayerNames.h"

namespace game {

// KillActor(): the player starts dying.
kit::Value Script_anon_40_5_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player;
    line(1);
    death_state = integer(DYING);
    return Value();
}

// clear_combo_onions(): breaks the cash-out counter's payout.
kit::Value Script_anon_40_6_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

// combo_has_onions(): whether the cash-out counter holds onions.
kit::Value Script_anon_40_7_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return false;
}

// The input callback of the always phase.
kit::Value Script_anon_40_8_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    kit::line(1);
    update_input();
    return kit::Value();
}

// The wake callback of the wake-up phase.
kit::Value Script_anon_40_9_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
