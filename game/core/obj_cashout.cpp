// The combo cash-out counter obj_cashout as far as the player needs it: it
// holds no onions, and its payout neither starts nor breaks.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::obj_cashout {

using namespace kit;

Var onions{"onions"}, start_payout{"start_payout"}, break_payout{"break_payout"};

} // namespace core::obj_cashout

void Object_obj_cashout_Create_0()
{
    using namespace core::obj_cashout;
    line(1);
    onions = 0;
    start_payout = method(anon_40_1_40_qvl_Object_obj_cashout_Create_0);
    break_payout = method(anon_40_2_40_qvl_Object_obj_cashout_Create_0);
}

// start_payout(): pays the combo's onions out.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cashout_Create_0(kit::Args)
{
    return kit::Value();
}

// break_payout(): loses the combo's onions.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cashout_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
