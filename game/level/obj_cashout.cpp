// The object obj_cashout: the counter pinned near the top-right corner of
// the view that banks the player's combo when the player lands and pays it
// out as onion pickups, one for each cycle of its animation. The number of
// pickups grows with the base-1.4 logarithm of the bank, so a large bank
// comes in few heavy pickups. It also grants the combo achievements and
// keeps the game manager's record of the biggest combo.

#include "game/level/CashoutNames.h"

namespace game {

namespace level::obj_cashout {

using namespace level::cashout;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_cashout_Create_0;
const kit::Script& StartPayoutFn = anon_40_2_40_qvl_Object_obj_cashout_Create_0;
const kit::Script& BreakPayoutFn = anon_40_3_40_qvl_Object_obj_cashout_Create_0;

// ln(1.4): the bank's logarithm divided by it is its base-1.4 logarithm.
constexpr double kLn1_4 = 0.3364722366212129;

} // namespace level::obj_cashout

void Object_obj_cashout_Create_0()
{
    using namespace level::obj_cashout;
    line(1);
    event_inherited();
    line(2);
    onions = 0;
    payout_amt = 1;
    timr2 = 0;
    frequency = 0.5;
    amplitude = 0.09;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    iindex = 0;
    ispeed = 0.3;
    timr = 0;
    hspd = 0;
    ialpha = 1;
    my_hurtbox = noone;
    line(3);
    Update = method(UpdateFn);
    start_payout = method(StartPayoutFn);
    break_payout = method(BreakPayoutFn);
}

// Update(): follows the view, wobbles, and while it holds onions releases
// one collected pickup each time its animation wraps.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cashout_Create_0(kit::Args)
{
    using namespace level::obj_cashout;
    line(1);
    const Value manager = Value(QV);
    x = manager[cam_x] + manager[cam_w] - Value(10);
    y = manager[cam_y] + Value(34);
    line(2);
    timr2 += 1;
    line(3);
    i_xscale = Value(1) + cos(Value(timr2) * Value(frequency)) * Value(amplitude);
    i_yscale = Value(1) + sin(Value(timr2) * Value(frequency)) * Value(amplitude);
    line(4);
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    line(5);
    visible = Value(onions).Truth();
    line(6);
    ispeed = sprite_get_speed(sprite_index);
    line(7);
    if (!Value(visible).Truth() || !animate_actor().Truth()) return Value();
    line(8);
    PlatterPlay("cashout"_s);
    line(9);
    const Value pickup =
        instance_create_layer(x, y, layer, obj_onion, Struct({{spawned, true}, {combo_payout, true}}));
    line(10);
    // payout_amt is infinite after a bank of 1; min keeps the real, so the
    // pickup carries what is left and nothing is ever made an integer.
    const Value amt = min(payout_amt, onions);
    line(11);
    pickup[CollectOnion]();
    line(12);
    pickup[onion_amount] = amt;
    line(13);
    onions -= amt;
    return Value();
}

// start_payout(): banks the combo, grants the combo achievements on the new
// combo alone, and shares the whole bank out by its base-1.4 logarithm.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cashout_Create_0(kit::Args)
{
    using namespace level::obj_cashout;
    line(1);
    const Value s = statics([](const Value& st) { st[log_denom] = kLn1_4; });
    const Value manager = Value(QV);
    line(2);
    if (manager[combo] >= Value(100)) set_achievement("ACH_COMBO_100"_s);
    line(3);
    if (manager[combo] >= Value(420)) set_achievement("ACH_COMBO_420"_s);
    line(4);
    onions += manager[combo];
    line(5);
    manager[biggest_combo] = max(manager[combo], manager[biggest_combo]);
    line(6);
    manager[combo] = 0;
    line(7);
    const Value d = ln(onions) / s[log_denom];
    line(8);
    // A bank of 1 gives d = 0 and an infinite share, which stays a real.
    payout_amt = round(Value(onions) / d);
    return Value();
}

// break_payout(): the unpaid bank is lost.
kit::Value Script_anon_40_3_40_qvl_Object_obj_cashout_Create_0(kit::Args)
{
    using namespace level::obj_cashout;
    line(1);
    onions = 0;
    return Value();
}

// Draw: a half-dark shadow and the body, rocking five degrees either way.
void Object_obj_cashout_Draw_0()
{
    using namespace level::obj_cashout;
    line(1);
    const Value wob = sin(Value(current_time) / Value(500)) * Value(5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, Value(x) + Value(4), Value(y) + Value(4), xscale, yscale,
                    Value(image_angle) + wob, 0, 0.5);
    line(3);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, Value(image_angle) + wob, image_blend, 1);
}

} // namespace game
