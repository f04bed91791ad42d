// The player's kill, combo and phase callbacks: the kill starts the dying
// state, a hurt player loses a running combo and the cash-out's unpaid bank,
// the input callback samples the input every frame and the wake callback
// does nothing.

#include "game/core/PlayerNames.h"

namespace game {

namespace core::obj_tumbo_methods {

// The cash-out counter's bank and its method that loses it.
kit::Var onions{"onions"}, break_payout{"break_payout"};

} // namespace core::obj_tumbo_methods

// KillActor(): the player starts dying.
kit::Value Script_anon_40_5_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player;
    line(1);
    death_state = integer(DYING);
    return Value();
}

// clear_combo_onions(): a running combo ends with its sound, and the
// cash-out counter's unpaid bank is lost with it.
kit::Value Script_anon_40_6_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player;
    line(1);
    const Value manager = Value(QV);
    if (!manager[combo].get().Truth()) return Value();
    line(2);
    PlayOnce("combo_fail"_s, undefined, undefined, undefined);
    line(3);
    manager[combo] = 0;
    line(4);
    const Value counter = cashout_obj;
    counter[core::obj_tumbo_methods::break_payout]();
    return Value();
}

// combo_has_onions(): whether the cash-out counter holds onions.
kit::Value Script_anon_40_7_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player;
    line(1);
    const Value counter = cashout_obj;
    return counter[core::obj_tumbo_methods::onions] > Value(0);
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
