// How the rival gets back onto its take without being seen to jump: the
// camera test, the row it resumes at after being knocked off screen, a
// fading offset or a dash to join its row, the walk to the start line before
// the race, and the reset to the pre-race state when the player respawns.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

namespace {

bool Seen(const Value& list, int32_t k)
{
    const Value r = list[k];
    return !off(Value(r[0]), Value(r[1])).Truth();
}

} // namespace


// reset(): back to the pre-race state for the player's new life: flight,
// race, schedule, holds, marks and falls cleared, the rival at its start
// line place (or where the room put it) on row 0 of its start take.
kit::Value DoReset(kit::Args)
{
    line(1);
    hurt = 0;
    line(2);
    if (!hurtbox_exists().Truth()) create_hurtbox(x, y, kBody, 1);
    const Value box_ = my_hurtbox;
    box_[pause_frames] = 0;
    line(3);
    fly = 0;
    ft = 0;
    hspd = 0;
    vspd = 0;
    kt = 0;
    kx = 0;
    ky = 0;
    mask_index = -1;
    sp = 0;
    hx = undefined;
    wet = noone;
    skm = noone;
    line(4);
    started = false;
    t0 = 0;
    tv = -1;
    go_t = 0;
    perch = noone;
    hop = 0;
    timr = 0;
    vi = 0;
    place = 0;
    line(5);
    due = 0;
    owe = 0;
    pressed = Array();
    held = Array();
    hold = noone;
    hst = 0;
    dsh = 0;
    line(6);
    sw = -1;
    rkd = Array();
    gkd = Array();
    stand = false;
    hl = 0;
    lp = 0;
    hk = ""_s;
    line(7);
    if (Value(pre) > Value(0) && instance_exists(line_).Truth()) {
        x = tx;
        y = Value(Value(line_)[bbox_bottom_v]) - 8;
        pre = 2;
    } else {
        x = xstart;
        y = ystart;
    }
    line(8);
    if (!Value(man).IsUndefined()) {
        sg = 0;
        key = "*"_s;
        use(src, 0);
        done = false;
    } else if (Value(cur) != Value(src)) {
        load(src);
    } else {
        i_ = 0;
        hi = 0;
        done = false;
    }
    line(9);
    won = undefined;
    return Value();
}

// catchup(): a dash from where the rival stands to its row, unless the gap
// is too small to show or nobody sees either end.
kit::Value DoCatchup(kit::Args)
{
    line(1);
    const Value r = Value(rows)[floor(i_)];
    const Value rx = r[0], ry = r[1];
    line(2);
    if (point_distance(x, y, rx, ry) <= Value(4)) return Value();
    line(3);
    if (off(x, y).Truth() && off(rx, ry).Truth()) return Value();
    line(4);
    dsh = max(1, round(dash_t));
    line(5);
    dx0 = x;
    dy0 = y;
    line(6);
    instance_create_depth(x, y, Value(depth) - 1, obj_impact);
    return Value();
}

// meet(): near its row (24 pixels) the rival's offset fades out over 12
// steps; farther away it dashes.
kit::Value DoMeet(kit::Args)
{
    line(1);
    const Value r = Value(rows)[floor(i_)];
    const Value rx = r[0], ry = r[1];
    line(2);
    if (point_distance(x, y, rx, ry) <= Value(24)) {
        kx = Value(x) - rx;
        ky = Value(y) - ry;
        kt = 12;
        return Value();
    }
    line(3);
    catchup();
    return Value();
}

// off(qx, qy, m): the point lies outside the camera view grown by m pixels
// (16 when not given); the border itself counts as seen.
kit::Value DoOff(kit::Args args)
{
    const Value qx = args[0], qy = args[1];
    Value m = args[2];
    line(1);
    if (m.IsUndefined()) m = 16;
    line(2);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w], ch = manager[cam_h];
    line(3);
    return !point_in_rectangle(qx, qy, cx - m, cy - m, cx + cw + m, cy + ch + m).Truth();
}

// spot(f, far): the row a rival knocked off screen resumes at, one nobody
// sees: behind the seen stretch nearest f, or, with far and nothing unseen
// behind, the first unseen row from f on.
kit::Value DoSpot(kit::Args args)
{
    const Value f = args[0];
    const bool far = args[1].Truth();
    line(1);
    const Value list = rows;
    const int32_t start = Value(floor(f)).Int();
    const int32_t now = Value(floor(i_)).Int();
    int32_t k = start;
    line(2);
    while (k > now && !Seen(list, k)) --k;
    line(3);
    if (!Seen(list, k)) k = start;
    line(4);
    while (k > 0 && Seen(list, k)) --k;
    line(5);
    if (far && Seen(list, k)) {
        k = start;
        const int32_t last = Value(fin).Int();
        while (k < last && Seen(list, k)) ++k;
    }
    line(6);
    return k;
}

// walk(): before the race, the rival finds its start line, waits until the
// player comes within a camera width, then walks (hopping at walls, falling
// under gravity) to 8 pixels behind the line.
kit::Value DoWalk(kit::Args)
{
    line(1);
    const Value m = mask_index;
    mask_index = kBody;
    line(2);
    if (!instance_exists(line_).Truth()) {
        const Value n = instance_nearest(xstart, ystart, obj_race_start);
        if (n == Value(noone)) {
            mask_index = m;
            return Value();
        }
        line_ = n;
        const Value nx = n[x];
        Value best = n;
        with(obj_race_start, [&] {
            if (abs(Value(x) - nx) <= Value(32) && Value(bbox_top_v) < Value(best[bbox_top_v])) best = id;
        });
        line_ = best;
        tx = Value(best[bbox_left_v]) - 8;
        for (int k = 0; k < 32 && place_meeting(x, y, get_ground_types()).Truth(); ++k) y -= 1;
    }
    line(3);
    if (Value(pre) == Value(0) && instance_exists(obj_tumbo).Truth() &&
        abs(Value(Value(obj_tumbo)[x]) - Value(x)) <= Value(Value(QV)[cam_w])) {
        pre = 1;
    }
    line(4);
    if (Value(pre) != Value(2)) {
        const bool g = place_meeting(x, Value(y) + 1, get_ground_types()).Truth();
        hspd = Value(pre) == Value(1) ? clamp(Value(tx) - Value(x), -2, 2) : Value(0);
        if (!g) {
            vspd = min(Value(vspd) + 0.3, 7);
        } else if (Value(hspd) != Value(0) && place_meeting(Value(x) + Value(hspd), y, get_wall_types()).Truth()) {
            vspd = -3;
        } else {
            vspd = 0;
        }
        collide_bounce(0, 0);
        if (Value(pre) == Value(1) && abs(Value(tx) - Value(x)) < Value(0.5) &&
            place_meeting(x, Value(y) + 1, get_ground_types()).Truth()) {
            x = tx;
            hspd = 0;
            vspd = 0;
            pre = 2;
        }
    }
    line(5);
    mask_index = m;
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_4711_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoReset(args);
}

kit::Value Script_anon_40_5678_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoCatchup(args);
}

kit::Value Script_anon_40_5933_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoMeet(args);
}

kit::Value Script_anon_40_27646_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoOff(args);
}

kit::Value Script_anon_40_27809_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSpot(args);
}

kit::Value Script_anon_40_21618_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoWalk(args);
}

} // namespace game
