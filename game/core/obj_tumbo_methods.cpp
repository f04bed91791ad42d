// The player's kill and combo methods and its phase callbacks: KillActor,
// which starts the dying state unless a boss outro or the end of a fight
// holds the player, the end of a running combo, the cash-out question, the
// input callback of the always phase and the wake callback, which gives back
// presses that fell into a game pause.

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/PlayerNames.h"

namespace game {

namespace core::obj_tumbo_methods {

using namespace core::player;

Var onions{"onions"}, break_payout{"break_payout"}, GetSignalStatus{"GetSignalStatus"};

// The object the Brimble boss leaves when its cage scene ends.
constexpr kit::ObjectAsset fight_end_object = obj_cage_scene_end;

// A pause shorter than this gives back a press from any of its frames.
constexpr double kShortPause = 14;

// 2 to the power e, the fraction dropped, as a 64-bit integer: 0 below 1,
// held at the largest integer from 2 to the 63 on.
int64_t PowerOfTwo(double e)
{
    if (std::isnan(e) || e < 0) return 0;
    if (e >= 63) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::exp2(e));
}

// A press flag given back from its history through the mask: true once a
// press lies under the mask, as it was otherwise.
void GiveBack(const Var& pressed, const Var& history, int64_t mask)
{
    if ((history.get().Int64() & mask) != 0) pressed = true;
}

} // namespace core::obj_tumbo_methods

// KillActor(): the player starts dying, once.
kit::Value Script_anon_40_5_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_methods;
    line(1);
    if (instance_exists(obj_boss_brimble) && Value(obj_boss_brimble)[death_state] != Value(0)) return Value();
    line(2);
    if (instance_exists(fight_end_object)) return Value();
    line(3);
    if (Value(death_state) != Value(0)) return Value();
    line(4);
    if (Value(state) == Value(tumbo_collect)) {
        tumbo_collect_end();
        state = last_state;
        const Value qv = QV;
        qv[pause_frames] = 0;
    }
    line(5);
    tumbo_die();
    line(6);
    death_state = integer(DYING);
    return Value();
}

// clear_combo_onions(): a running combo fails and its onions are lost.
kit::Value Script_anon_40_6_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_methods;
    line(1);
    const Value qv = QV;
    if (qv[combo] == Value(0)) return Value();
    line(2);
    PlayOnce("combo_fail"_s, undefined, undefined, undefined);
    line(3);
    qv[combo] = 0;
    line(4);
    const Value cashout = cashout_obj;
    cashout[break_payout]();
    return Value();
}

// combo_has_onions(): whether the cash-out counter holds onions.
kit::Value Script_anon_40_7_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_methods;
    line(1);
    return Value(cashout_obj)[onions] > Value(0);
}

// The input callback of the always phase: no input once the level is
// complete, the histories kept as they are.
kit::Value Script_anon_40_8_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_methods;
    line(1);
    if (static_get(Signals)[GetSignalStatus]("level_complete"_s)) {
        clear_input();
    } else {
        update_input();
    }
    return Value();
}

// The wake callback: after a short pause a press in any frame of it counts
// now; after a long one only the press made as many frames ago as the pause
// was long, less one.
kit::Value Script_anon_40_9_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_methods;
    line(1);
    const double s = Value(sleep_duration).Real();
    line(2);
    // The flags stay true or false rather than becoming the sum the long
    // pause's rule adds, which could run past the 64-bit range.
    const int64_t mask = s > 0 && s < kShortPause ? PowerOfTwo(s + 1) - 1 : PowerOfTwo(s - 1);
    GiveBack(j_jump_pressed, j_jump_buffer, mask);
    GiveBack(j_action_pressed, j_action_buffer, mask);
    line(3);
    sleep_duration = 0;
    return Value();
}

} // namespace game
