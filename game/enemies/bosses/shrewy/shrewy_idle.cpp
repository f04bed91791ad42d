// The shrewy boss at rest: the idle state with its settle onto the ground,
// its pause and its draw of the next attack, the side choice each idle
// period begins with, the jump out of the ground and the spin sound.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::idle {

using namespace shrewy;

// Idle frames before an attack is chosen.
constexpr double kMaxIdleTime = 60;
// The targets lie this many tiles inside the view's edges.
constexpr double kTargetInset = 2;
// The jump out of the ground.
constexpr double kJumpSpeed = 3;

// The next attack: tornado_select - tornado_count tornado entries, then
// rocks_select stomp entries (counts truncated), drawn evenly.
Value ChooseAttack()
{
    const Value options = Array();
    const int64_t tornadoes = (Value(tornado_select) - tornado_count).Int64();
    for (int64_t k = 0; k < tornadoes; ++k) array_push(options, shrewy_enter_tornado_state);
    const int64_t stomps = Value(rocks_select).Int64();
    for (int64_t k = 0; k < stomps; ++k) array_push(options, shrewy_stomp_state);
    const int32_t n = array_length(options).Int();
    if (n == 0) return state;
    return options[irandom(n - 1).Int()];
}

} // namespace enemies::bosses::shrewy::idle

// shrewy_idle_state(): on the ground, facing the side chosen on the
// period's first frame; after the pause, the next attack.
kit::Value Script_anon_40_5_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::idle;
    const Value s = statics([](const Value& st) { st[max_idle_time] = kMaxIdleTime; });
    line(1);
    can_hit = true;
    line(2);
    sprite_index = spr_shrewy_idle;
    ispeed = sprite_get_speed(sprite_index);
    line(3);
    // The settle ends at the room's bottom edge: a boss over no floor
    // stops there instead of falling for ever.
    const Value ground = get_ground_types();
    while (!place_meeting(x, Value(y) + 1, ground).Truth() && Value(y) < Value(room_height)) y += 1;
    line(4);
    windup_count = 0;
    jump_start_x = x;
    line(5);
    if (idle_time == 0) shrewy_get_target_state();
    line(6);
    const Value waited = idle_time;
    idle_time += 1;
    if (waited >= s[max_idle_time]) {
        idle_time = 0;
        state = ChooseAttack();
        if (InState(state, shrewy_enter_tornado_state)) {
            tornado_count += 1;
        } else {
            tornado_count = 0;
        }
    }
    line(7);
    animate_actor();
    return kit::Value();
}

// shrewy_get_target_state(): the far side of the view, two tiles in from
// its edge (the left one on a tie), and the facing towards it.
kit::Value Script_anon_40_2_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::idle;
    line(1);
    can_hit = false;
    line(2);
    const Value manager = QV;
    const Value left = manager[cam_x], width = manager[cam_w];
    const Value dl = abs_of(left - x), dr = abs_of(left + width - x);
    line(3);
    const Value tile = TileToDist(1);
    if (dr - dl > 0.5) {
        target_x = TileToDist(div(left + width, tile) - kTargetInset);
    } else {
        target_x = TileToDist(div(left, tile) + kTargetInset);
    }
    line(4);
    jump_start_x = x;
    line(5);
    if (target_x != jump_start_x) xscale = -sign(Value(target_x) - jump_start_x);
    return kit::Value();
}

// set_jump_params(): up and forward out of the ground.
kit::Value Script_anon_40_3_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::idle;
    line(1);
    vspd = kJumpSpeed;
    hspd = kJumpSpeed * -Value(xscale);
    jump_start_x = x;
    return kit::Value();
}

// spin_snd(): the spin loop started while a living player hears it.
kit::Value Script_anon_40_7_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::idle;
    line(1);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == 0 &&
        !PlatterIsPlaying(kSpinSound).Truth()) {
        PlatterPlay(kSpinSound);
    }
    return kit::Value();
}

} // namespace game
