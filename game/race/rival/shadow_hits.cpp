// on_hit(dir), the rival's answer to a punch through its hurtbox: refused
// while it is stunned, before the race, on an empty take, while it hops onto
// its podium, while it replays a grind or the player grinds; otherwise it is
// launched into its knock-back flight (or, once finished, into its tumble),
// stunned for a while and shown an impact burst.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

// A refusal: a fresh record each time, as the hit resolution may keep it.
Value Refusal()
{
    return Struct({{hit_fail_v, true}, {should_combo_v, false}, {force_hit_v, false}, {skip_hit_v, true}});
}

// What every landed hit does last: the wall test of the flight, the stun
// shared with the hurtbox, the burst in front of the rival.
void Struck()
{
    ghost = place_meeting(x, y, get_wall_types());
    hurt = stun;
    if (hurtbox_exists().Truth()) {
        const Value box_ = my_hurtbox;
        box_[pause_frames_v] = hurt;
    }
    static_get(DebrisTypes)[ImpactDebris_v][CreateAt_v](x, y, Value(depth) - 1);
}

bool Grinding(const Value& st)
{
    return st == Value(actor_state_grind) || st == Value(actor_state_grind_torv) || st == Value(swumbo_state_grind);
}

} // namespace

kit::Value DoOnHit(kit::Args args)
{
    const Value dir = args[0];
    line(1);
    if (Value(hurt) > Value(0) || !Value(started).Truth() || Value(rows).ArrayLength() < 1) return Refusal();
    if (Value(done).Truth() && Value(sp) == Value(0) && Value(hop) < Value(hop_t) && instance_exists(perch).Truth()) {
        return Refusal();
    }
    const bool player = instance_exists(obj_tumbo).Truth();
    line(2);
    if (Value(done).Truth()) {
        const Value s = lengthdir_x(1, dir);
        if (Value(abs(s)).Real() - 0.5 > 0.00001) {
            kd = sign(s);
        } else {
            kd = player && Value(Value(obj_tumbo)[x]) > Value(x) ? -1 : 1;
        }
        sp = 1;
        hspd = Value(knock_spd) * Value(kd);
        vspd = -Value(knock_up);
        mask_index = kBody;
        Struck();
        return Value(false);
    }
    line(3);
    const Value st = player ? Value(Value(obj_tumbo)[state_v]) : Value(-1);
    const Value list = rows;
    if (Value(fly) == Value(0) &&
        string_starts_with(Value(Value(list[floor(i_)])[3]), "actor_state_grind"_s).Truth()) {
        return Refusal();
    }
    if (Grinding(st)) return Refusal();
    line(4);
    if (Value(fly) == Value(0)) {
        const int32_t fi = Value(floor(i_)).Int();
        const double dx = Col(list[std::max(0, fi - 30)], 0) - Value(x).Real();
        kd = std::fabs(dx) < 2 ? -Value(Value(list[fi])[6]) : sign(dx);
        if (Value(kd) == Value(0)) kd = -1;
        owe = Value(due) - Value(i_);
    }
    line(5);
    dsh = 0;
    sw = -1;
    stand = false;
    hl = 0;
    lp = 0;
    line(6);
    if (Value(hst) != Value(0)) {
        const Value k = array_get_index_b(held, hold);
        if (k != Value(-1)) array_delete_b(held, k, 1);
        hst = 0;
        hold = noone;
    }
    line(7);
    ft = 0;
    fly = 1;
    hspd = Value(knock_spd) * Value(kd);
    vspd = -Value(knock_up);
    kt = 0;
    mask_index = kBody;
    line(8);
    Struck();
    return Value(false);
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_25620_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoOnHit(args);
}

} // namespace game
