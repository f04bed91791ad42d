// The two flights that take the rival off its rows: the knock-back after a
// punch (a hang, then gravity and bounces until it settles, then back onto
// the nearest row behind by a fading offset or a dash, or put ahead while
// nobody sees it) and the fall where its row no longer fits the level (it
// lands and rejoins the nearest row ahead that fits). The knock-back's
// flight step also carries the finished rival's tumble.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

Value Row(int32_t k)
{
    return Value(rows)[k];
}

// Row indices this step uses stay on the take, however wall answers.
Value OnTake(const Value& k)
{
    return clamp(k, 0, fin);
}

// Settled after a flight: back onto the nearest row behind.
void Settle()
{
    hspd = 0;
    vspd = 0;
    const int32_t f = Value(floor(i_)).Int();
    int32_t b = f;
    Value d = infinity;
    for (int32_t j = f; j >= std::max(0, f - 300); --j) {
        const Value r = Row(j);
        const Value dj = point_distance(x, y, Value(r[0]), Value(r[1]));
        if (dj < d) {
            d = dj;
            b = j;
        }
    }
    const Value rb = Row(b);
    if (Value(ft) > Value(fail_t) || d > Value(fail_d)) {
        fly = 2;
        if (!(off(x, y).Truth() && off(Value(rb[0]), Value(rb[1])).Truth())) {
            i_ = b;
            due = Value(i_) + Value(owe);
            fly = 0;
            mask_index = -1;
            catchup();
        }
    } else {
        kx = Value(x) - Value(rb[0]);
        ky = Value(y) - Value(rb[1]);
        kt = 12;
        i_ = b;
        due = Value(i_) + Value(owe);
        fly = 0;
        mask_index = -1;
    }
    if (Value(fly) == Value(0)) {
        rkd = Array();
        gkd = Array();
    }
}

// Off screen the rival is put back where it can resume unseen.
void ReturnUnseen()
{
    const int32_t i0 = Value(floor(i_)).Int();
    const bool far = Value(ft) > Value(fail_t) || Value(fly) == Value(2);
    const Value p = far ? min(fin, Value(i_) + max(0, Value(ft) - Value(fail_t)) * Value(rt)) : Value(i_);
    i_ = OnTake(spot(p, far));
    const Value w = wall(i0, floor(i_));
    if (w >= Value(0)) i_ = OnTake(w - 1);
    rkd = Array();
    gkd = Array();
    due = Value(i_) + Value(owe);
    fly = 0;
    kx = 0;
    ky = 0;
    kt = 0;
    mask_index = -1;
    const int32_t upto = Value(floor(i_)).Int();
    if (upto <= i0) return;
    for (int32_t j = i0; j <= upto; ++j) {
        const Value rj = Row(j);
        const Value rx = rj[0], ry = rj[1];
        bool inside = false;
        with(obj_race_finish, [&] {
            if (point_in_rectangle(rx, ry, bbox_left_v, bbox_top_v, bbox_right_v, bbox_bottom_v).Truth()) inside = true;
            return !inside;
        });
        if (inside) fin = min(fin, j);
    }
    i_ = min(i_, fin);
    presses(i0);
    gates(i0);
}

} // namespace

bool Landed(const Value& contact)
{
    return Value(contact[collide_y_v]).Truth() && Value(contact[old_vspd_v]) > Value(0);
}

bool FlightSettles()
{
    vspd += knock_grav;
    if (Value(ghost).Truth()) {
        x += hspd;
        y += vspd;
        ghost = place_meeting(x, y, get_wall_types());
        return false;
    }
    const Value c = collide_bounce(0, knock_bounce);
    if (!Landed(c)) return false;
    hspd = Value(hspd) * Value(knock_bounce);
    if (Value(abs(vspd)) >= Value(1.5)) {
        PlatterPlay("e_bounce"_s);
        return false;
    }
    return true;
}

void KnockStep()
{
    ft += 1;
    if (Value(fly) == Value(1) && Value(ft) > Value(knock_hold) && FlightSettles()) Settle();
    if (Value(fly) > Value(0) && off(x, y).Truth()) ReturnUnseen();
}

void FallStep()
{
    const int32_t i0 = Value(floor(i_)).Int();
    hl += 1;
    Value c;
    const Value saved = mask_index;
    try_finally(
        [&] {
            mask_index = kBody;
            vspd = min(Value(vspd) + 0.3, 7);
            c = collide_bounce(0, 0);
        },
        [&] { mask_index = saved; });
    if (!(Landed(c) || Value(hl) > Value(180) || Value(y) > Value(room_height_v))) return;
    hl = 0;
    hk = ""_s;
    Value b = fin;
    Value d = infinity;
    Value e = min(fin, i0 + 600);
    const Value w = wall(i0, e);
    if (w >= Value(0)) {
        e = OnTake(w - 1);
        b = e;
    }
    const int32_t last = e.Int();
    for (int32_t j = i0; j <= last; ++j) {
        if (bad(j) != ""_s) continue;
        const Value r = Row(j);
        const Value dj = point_distance(x, y, Value(r[0]), Value(r[1]));
        if (dj < d) {
            d = dj;
            b = j;
        }
    }
    i_ = b;
    if (d <= Value(fail_d)) {
        const Value r = Row(Value(b).Int());
        kx = Value(x) - Value(r[0]);
        ky = Value(y) - Value(r[1]);
        kt = 12;
    } else {
        catchup();
    }
}

} // namespace game::race::rival
