// tick(), the rival's step: the race start, the playback position moved
// through the take at this step's rate and stopped at holds, blocked rows,
// shut pieces, segment borders, rekey areas and gates; the end of the take
// and the finish line; the watch for rows that no longer fit the level; and
// the rival placed on the path its rows describe.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

namespace {

// Callers keep k between 0 and fin. In a row, items 0 and 1 are the position, 2 is the speed a
// fall starts with and 3 is the state's name.
Value Row(int32_t k)
{
    return Value(rows)[k];
}

bool InBox(const Value& inst, const Value& px_, const Value& py_)
{
    return point_in_rectangle(px_, py_, Value(inst[bbox_left_v]), Value(inst[bbox_top_v]), Value(inst[bbox_right_v]),
                              Value(inst[bbox_bottom_v]))
        .Truth();
}

// Without an obj_race_start in the room the answer is true, so the race begins on the first
// unpaused tick that has rows.
bool GoSignal()
{
    if (!instance_exists(obj_race_start).Truth()) return true;
    bool any = false;
    with(obj_race_start, [&] {
        if (Value(go).Truth()) any = true;
        return !any;
    });
    return any;
}

// What ScanBorders stopped at. It returns at its first find, so at most one field is set, and -1
// or noone means nothing was reached.
struct Reached {
    int32_t segment = -1;
    int32_t area = -1;
    Value gate = noone;
};

// The cap at fin keeps the scans inside the take when a fast rate carries n past its end.
int32_t Last(const Value& n)
{
    return std::min(Value(floor(n)).Int(), Value(fin).Int());
}

// The holds scan: the first hold marker not yet passed on rows i0+1 ... n.
void ScanHolds(int32_t i0, Value& n)
{
    // Scanning starts after i0, the row already stood on. From 10.4 at rate 1, n is 11.4 and only
    // row 11 is tested; if floor(n) is still i0, nothing is.
    const int32_t last = Last(n);
    const int32_t end = Value(fin).Int();
    const Value passed = held;
    for (int32_t j = i0 + 1; j <= last; ++j) {
        const Value rj = Row(j);
        const Value rx = rj[0], ry = rj[1];
        Value found = noone;
        with(obj_shadow_hold, [&] {
            if (array_contains(passed, Value(id)).Truth()) return true;
            if (!point_in_rectangle(rx, ry, bbox_left_v, bbox_top_v, bbox_right_v, bbox_bottom_v).Truth()) return true;
            found = id;
            return false;
        });
        if (found == Value(noone)) continue;
        // The marker is noted before its outcome is chosen, so a leap, a wait and playing straight
        // through all use it up.
        array_push(passed, found);
        // k becomes the last row of the unbroken run inside the marker. With rows 20 to 35 inside,
        // j is 20 and h_end becomes 35.
        int32_t k = j;
        while (k < end) {
            const Value rk = Row(k + 1);
            if (!InBox(found, rk[0], rk[1])) break;
            ++k;
        }
        // No stop is made when off holds at the marker's margin: always_ff plays the run at
        // ff_rate, otherwise play goes on at the usual rate.
        if (off(x, y, Value(found[margin])).Truth()) {
            if (Value(found[always_ff]).Truth()) {
                hold = found;
                hst = 2;
                h_end = k;
            }
            return;
        }
        // The leap needs a player who is behind in the direction the rows travel. With d 1, the
        // player at x 100 and the rival at 300, the product is -200, so it leaps. A d of 0 means
        // waiting instead.
        const int32_t e = std::min(k + 1, end);
        const Value d = sign(Value(Row(e)[0]) - rx);
        if (Value(found[leap]).Truth() && instance_exists(obj_tumbo).Truth() && d != Value(0) &&
            (Value(Value(obj_tumbo)[x]) - Value(x)) * d < Value(0)) {
            lp = 40;
            lr0 = i0;
            lr1 = e;
            lx0 = x;
            ly0 = y;
            // The position stays frozen for the 40 ticks of the leap; Advance moves it to lr1 when
            // lp runs out.
            n = i_;
        } else {
            hold = found;
            hst = 1;
            h_end = k;
            // Stops on the row before the marker but never steps back: with j 20 and i_ at 19.6, n
            // stays 19.6 and not 19.
            n = max(i_, j - 1);
            timr = 0;
        }
        return;
    }
}

// Segment borders, rekey areas and gates the player claimed first.
void ScanBorders(int32_t i0, Value& n, Reached& reached)
{
    // The earliest row with a find wins, and on one row a segment border comes before a rekey
    // area, and that before a gate. Setting n to j drops the rest of the step, so later rows are
    // scanned on a later tick.
    const int32_t last = Last(n);
    const Value areas = rks;
    const int32_t na = areas.ArrayLength();
    const Value segment = Value(sgs)[Value(sg)];
    const Value used = rkd;
    const Value used_gates = gkd;
    for (int32_t j = i0 + 1; j <= last; ++j) {
        const Value rj = Row(j);
        const Value rx = rj[0], ry = rj[1];
        const Value s = segat(rx, ry);
        if (s >= Value(0)) {
            reached.segment = s.Int();
            n = j;
            return;
        }
        for (int32_t k = 0; k < na; ++k) {
            const Value a = areas[k];
            if (array_contains(used, k).Truth()) continue;
            if (Value(a[seg]) != Value(segment[seg]) || Value(a[br]) != Value(segment[br])) continue;
            const Value b = a[box];
            if (!point_in_rectangle(rx, ry, Value(b[0]), Value(b[1]), Value(b[2]), Value(b[3])).Truth()) continue;
            array_push(used, k);
            reached.area = k;
            n = j;
            return;
        }
        Value g = noone;
        with(obj_race_gate, [&] {
            if (Value(first) != Tumbo() || array_contains(used_gates, Value(id)).Truth()) return true;
            if (!point_in_rectangle(rx, ry, bbox_left_v, bbox_top_v, bbox_right_v, bbox_bottom_v).Truth()) return true;
            g = id;
            return false;
        });
        if (g != Value(noone)) {
            array_push(used_gates, g);
            reached.gate = g;
            n = j;
            return;
        }
    }
}

// The playing branch of the advance.
void Play(int32_t& i0, Reached& reached)
{
    const bool segment_mode = !Value(man).IsUndefined();
    // i0 is taken again from i_ so that the row loops in Advance start from wherever late() leaves
    // the position.
    if (segment_mode && late().Truth()) {
        i0 = Value(floor(i_)).Int();
        return;
    }
    Value r;
    if (Value(hst) == Value(2) && instance_exists(hold).Truth()) {
        r = Value(hold)[ff_rate];
    } else if (off(x, y).Truth()) {
        r = rt;
        // due grows by rt during holds and leaps too, so they build up a lag that is made up here
        // while off holds. At 15 rows behind the factor is 1.5, at 15 ahead 0.5, before the clamp.
        // Timed segments keep their own rate.
        if (Value(schedule).Truth() && !Value(tm).Truth()) {
            r = r * clamp(1 + (Value(due) - Value(i_)) / 30, sched_min, sched_max);
        }
    } else if (string_starts_with(Value(Row(i0)[3]), "actor_state_grind"_s).Truth()) {
        r = rail_rate;
    } else {
        r = rt;
    }
    Value n = Value(i_) + r;
    if (Value(hst) == Value(0)) ScanHolds(i0, n);
    // Blocked rows and walls cut n before ScanBorders sees it, so a border behind a shut piece
    // isn't reached early. A hold found above still lets the rows before it be checked, while a
    // leap skips all of this.
    if (segment_mode && Value(lp) == Value(0)) {
        const int32_t last = Last(n);
        for (int32_t j = i0 + 1; j <= last; ++j) {
            if (blocked(j).Truth()) {
                n = max(i_, j - 1);
                break;
            }
        }
        const Value w = wall(i0, floor(n));
        if (w >= Value(0)) n = max(i_, w - 1);
        ScanBorders(i0, n, reached);
    }
    i_ = n;
    if (Value(hst) == Value(2) && floor(i_) > Value(h_end)) {
        hst = 0;
        hold = noone;
    }
}

void Finish(const Value& r)
{
    // The hold and dash states are cleared because Advance, which counts them down, no longer runs
    // once done is set.
    i_ = fin;
    done = true;
    hst = 0;
    hold = noone;
    dsh = 0;
    timr = 0;
    tv = Value(Value(Value(QV)[data])[time_]) - Value(t0);
    with(obj_race_finish, [&] { cross(Shadow()); });
    // An undefined won counts as not won by the player, so the rival looks for a podium, and one
    // more than 256 pixels from the last row is dropped.
    if (Value(won) != Value(true)) {
        const Value p = instance_nearest(Value(r[0]), Value(r[1]), obj_race_podium);
        perch = p;
        if (p != Value(noone) && point_distance(Value(p[x]), Value(p[y]), Value(r[0]), Value(r[1])) > Value(256)) {
            perch = noone;
        }
    } else {
        StartTumble();
    }
}

void Advance()
{
    // One branch runs per tick, and their order is their priority. i0 is the first row the checks
    // after the branch go over, so a branch that jumps to another row must set it too.
    int32_t i0 = Value(floor(i_)).Int();
    Reached reached;
    if (Value(hl) > Value(0)) {
        FallStep();
    } else if (Value(lp) > Value(0)) {
        lp -= 1;
        if (Value(lp) == Value(0)) {
            // Going back to the leap's first row lets the jumped rows count for the finish,
            // presses and gates. A leap from row 40 to 62 hands over i0 40 with i_ at 62.
            i0 = Value(lr0).Int();
            i_ = lr1;
        }
    } else if (Value(sw) >= Value(0)) {
        if (!waits(Value(sgs)[Value(sw)]).Truth()) {
            const Value n = sw;
            sw = -1;
            enter(n);
            // enter may change the position, so the old i0 no longer fits the rows now playing.
            i0 = Value(floor(i_)).Int();
        }
    } else if (Value(stand).Truth()) {
    } else if (Value(dsh) > Value(0)) {
        dsh -= 1;
    } else if (Value(hst) == Value(1)) {
        timr += 1;
        if (!instance_exists(hold).Truth() || off(x, y, Value(Value(hold)[margin])).Truth()) {
            hst = 2;
            timr = 0;
        }
    } else {
        Play(i0, reached);
    }
    // After the branch.
    if (Value(sw) < Value(0) && !Value(stand).Truth()) due += rt;
    // A rate from the data below 0 must not take the position off the take.
    i_ = clamp(i_, 0, fin);
    // fin is cut to the last row passed this step that lies in the finish. If rows 50 to 53 are
    // passed and 51 and 52 are inside, fin and i_ both become 52, so the calls below don't act on
    // row 53.
    const int32_t upto = Value(floor(i_)).Int();
    for (int32_t j = std::max(0, i0); j <= upto; ++j) {
        const Value rj = Row(j);
        const Value rx = rj[0], ry = rj[1];
        bool inside = false;
        with(obj_race_finish, [&] {
            if (point_in_rectangle(rx, ry, bbox_left_v, bbox_top_v, bbox_right_v, bbox_bottom_v).Truth()) inside = true;
        });
        if (inside) fin = j;
    }
    i_ = min(i_, fin);
    smash();
    presses(i0);
    gates(i0);
    const Value now = Row(Value(floor(i_)).Int());
    if (Value(now[8]) == Value(0)) {
        const Value rival = id;
        // x and y are still last tick's here, since Place runs after Advance. A cloud starts to
        // wobble if it would touch the rival one pixel higher.
        with(obj_cloud_platform, [&] {
            if (Value(wobble).Truth() || !(Value(respawn_timer) < Value(0))) return;
            if (!place_meeting(x, Value(y) - 1, rival).Truth()) return;
            frequency = 1;
            amplitude = 0.5;
            wobble = true;
        });
    }
    if (reached.area >= 0) {
        rekey(floor(i_), Value(Value(Value(rks)[reached.area])[box]));
    } else if (reached.gate != Value(noone) && instance_exists(reached.gate).Truth()) {
        const Value g = reached.gate;
        rekey(floor(i_), Array(Value(g[bbox_left_v]), Value(g[bbox_top_v]), Value(g[bbox_right_v]),
                               Value(g[bbox_bottom_v])));
    }
    if (reached.segment >= 0) {
        next_(reached.segment);
    } else if (Value(i_) >= Value(fin) && Value(sw) < Value(0) && !Value(stand).Truth() && Value(hl) == Value(0) &&
               Value(lp) == Value(0)) {
        const Value r = Row(Value(fin).Int());
        const Value rx = r[0], ry = r[1];
        bool at_finish = false;
        with(obj_race_finish, [&] {
            // There is no right limit, so a take ending beyond the line still counts. With the
            // left edge at 1000, an end at x 970 passes and one at 960 doesn't.
            if (rx >= Value(bbox_left_v) - 32 && ry <= Value(bbox_bottom_v)) at_finish = true;
            return !at_finish;
        });
        const bool segment_mode = !Value(man).IsUndefined();
        // Away from the finish, a take's end leads into the segment found at its last row, or
        // leaves the rival standing if there is none. Without a manifest the end is always the
        // finish.
        const Value s = segment_mode && !at_finish ? segat(rx, ry) : Value(-1);
        if (s >= Value(0)) {
            next_(s);
        } else if (!segment_mode || at_finish) {
            Finish(r);
        } else {
            stand = true;
        }
    }
}

void BadRowWatch()
{
    if (Value(done).Truth() || Value(hl) != Value(0) || Value(lp) != Value(0) || Value(sw) >= Value(0) ||
        Value(stand).Truth() || Value(dsh) != Value(0) || Value(kt) != Value(0) || Value(hst) != Value(0)) {
        return;
    }
    const Value f = floor(i_);
    const Value b = bad(f);
    // hk keeps the last answer, so a reason acts only when it changes and not on each tick it
    // lasts.
    if (b == Value(hk)) return;
    hk = b;
    if (b != ""_s && b != "solid"_s && !off(x, y).Truth()) {
        // From the next tick Advance goes to FallStep, which owns the position until hl is 0
        // again.
        hl = 1;
        hspd = Value(Value(rows)[f])[2];
        vspd = 0;
    }
}

void Place()
{
    // Saved before the early return because water_fx takes this tick's movement as x and y minus
    // these.
    dpx = x;
    dpy = y;
    if (!Value(started).Truth() || Value(fly) != Value(0) || Value(hl) != Value(0) || Value(sp) != Value(0)) return;
    const int32_t f = Value(floor(i_)).Int();
    const Value r = Row(f);
    // On the last row q is the same row, so blending never reads past fin.
    const Value q = Row(std::min(f + 1, Value(fin).Int()));
    // The knock offset fades by a square: a kt of 12 gives 1, 6 gives 0.25 and 0 gives none.
    const Value c = sqr(Value(kt) / 12);
    if (Value(lp) > Value(0)) {
        const Value t = 1 - Value(lp) / 40;
        const Value e = Row(Value(lr1).Int());
        const Value ey = e[1], y0 = ly0;
        // h is the control point of a quadratic curve whose middle lies 32 pixels above the higher
        // end. From y 200 to 160, h is 76 and the height at t 0.5 is 50 + 38 + 40 = 128.
        const Value h = 2 * (min(y0, ey) - 32) - (y0 + ey) / 2;
        x = lerp(lx0, Value(e[0]), t);
        y = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * h + t * t * ey;
        return;
    }
    const Value fr = frac(i_);
    const Value px_ = lerp(Value(r[0]), Value(q[0]), fr) + Value(kx) * c;
    const Value py_ = lerp(Value(r[1]), Value(q[1]), fr) + Value(ky) * c;
    if (Value(dsh) > Value(0)) {
        // max keeps a dash_t that rounds to 0 from dividing by zero. The next line eases both
        // ends: u 0.25 gives about 0.16 and 0.5 gives 0.5.
        const Value u = 1 - Value(dsh) / max(1, round(dash_t));
        const Value e = u * u * (3 - 2 * u);
        x = lerp(dx0, px_, e);
        y = lerp(dy0, py_, e);
    } else {
        // A start point still set here marks a dash that has just ended; clearing it makes the
        // impact appear once.
        if (Value(dx0) != Value(0) || Value(dy0) != Value(0)) {
            instance_create_depth(px_, py_, Value(depth) - 1, obj_impact);
            dx0 = 0;
            dy0 = 0;
        }
        x = px_;
        y = py_;
    }
    if (!Value(done).Truth() && Value(r[7]).Truth() && !layer_get_visible("TilesUnderground"_s).Truth()) {
        const Value before = ug;
        ug += 1;
        // ug counts the ticks spent on such rows, so dirt appears at counts 0, 8, 16 and so on.
        if (before % Value(8) == Value(0)) instance_create_depth(x, y, Value(depth) - 1, obj_dirt);
    }
}

} // namespace


kit::Value DoTick(kit::Args)
{
    line(1);
    const Value manager = Value(QV);
    // An empty take must leave here, since the steps below read rows without checking.
    if (Value(manager[is_system_paused]).Truth() || Value(rows).ArrayLength() < 1) return Value();
    line(2);
    if (Value(go_t) > Value(0)) go_t -= 1;
    line(3);
    if (!Value(started).Truth() && GoSignal()) {
        started = true;
        t0 = Value(manager[data])[time_];
        i_ = 0;
        const bool lined = instance_exists(obj_race_start).Truth();
        if (!lined) {
            const Value r0 = Value(rows)[0];
            x = r0[0];
            y = r0[1];
        }
        if (!Value(man).IsUndefined()) {
            enter(0, Value(pre) == Value(2));
        } else {
            meet();
        }
        // Set after enter or meet, so the schedule starts level with whatever position they leave.
        due = i_;
        if (lined) go_t = 75;
    }
    line(4);
    if (Value(hurt) > Value(0)) hurt -= 1;
    if (Value(kt) > Value(0) && !(Value(done).Truth() && Value(won) == Value(true))) kt -= 1;
    if (Value(started).Truth()) rank();
    line(5);
    if (!Value(started).Truth()) {
        walk();
    } else if (Value(fly) > Value(0)) {
        KnockStep();
    } else if (!Value(done).Truth()) {
        Advance();
        BadRowWatch();
    }
    line(6);
    // Placing comes after the position is final for this tick, and before the water effects and
    // the hurtbox, which use the new x and y.
    Place();
    line(7);
    if (Value(started).Truth() && !Value(done).Truth() && Value(fly) == Value(0) && Value(sp) == Value(0)) water_fx();
    line(8);
    if (Value(done).Truth()) FinishPose();
    line(9);
    if (hurtbox_exists().Truth()) {
        const Value box_ = my_hurtbox;
        box_[x] = x;
        box_[y] = y;
    }
    line(10);
    // This is decided once and after Advance, so a rival that finishes on the very tick the level
    // completes makes won false.
    if (Value(manager[level_complete]).Truth() && Value(won).IsUndefined()) won = !Value(done).Truth();
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_30926_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoTick(args);
}

} // namespace game
