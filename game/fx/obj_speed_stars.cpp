// obj_speed_stars: twinkling stars that slip in from the edge of the view the
// camera moves towards and drift against its motion, and bursts of larger
// stars thrown from a point in the room. The records hold view coordinates,
// so a frame's update needs only the camera's step and the draw only the
// view's origin. Its random numbers come from its own generator, seeded
// from where it was placed, so a replay sees the same stars.

#include <cmath>
#include <cstdint>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::speed_stars {

using namespace kit;

Var spr{"spr"}, factor{"factor"}, rate{"rate"}, min_spd{"min_spd"}, max_n{"max_n"}, life{"life"}, out{"out"},
    streak{"streak"}, ug_hide{"ug_hide"}, big_spr{"big_spr"}, big_scale{"big_scale"}, st{"st"}, acc{"acc"},
    px{"px"}, py{"py"}, vx{"vx"}, hid{"hid"}, sd{"sd"}, rnd{"rnd"}, burst{"burst"}, x{"x"}, y{"y"};

// A record's fields.
Var sx{"x"}, sy{"y"}, hs{"hs"}, vs{"vs"}, t{"t"}, l{"l"}, ph{"ph"}, big{"big"}, f{"f"};

Var cam_x{"cam_x"}, cam_y{"cam_y"}, is_system_paused{"is_system_paused"}, pause_frames{"pause_frames"};
GlobalVar view_camera{"view_camera"};

Builtin event_inherited{"event_inherited"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, layer_exists{"layer_exists"}, layer_get_visible{"layer_get_visible"},
    draw_sprite_ext{"draw_sprite_ext"}, point_distance{"point_distance"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, array_length{"array_length"}, array_push{"array_push"},
    array_delete{"array_delete"}, round_b{"round"}, floor_b{"floor"}, max_b{"max"}, min_b{"min"}, abs_b{"abs"};

// The view the records are laid out in.
constexpr double kViewW = 256, kViewH = 144;
// A camera step longer than this on an axis is a cut.
constexpr double kCut = 64;

// The seed from the placed position; never 0.
int64_t Seed(const Value& px_, const Value& py_)
{
    const double v = std::fabs(round_b(Value(7) * px_ + Value(13) * py_).Real());
    const double w = std::fmod(v, 1000000.0);
    const int64_t product = static_cast<int64_t>((w + 1) * 2654435761.0);
    return product & 0xFFFFFFFFLL;
}

// One step of the 32-bit xorshift (13, 17, 5).
uint64_t Step(uint64_t s)
{
    s ^= (s << 13) & 0xFFFFFFFFULL;
    s ^= s >> 17;
    s ^= (s << 5) & 0xFFFFFFFFULL;
    return s;
}

Value StreakStar(const Value& x_, const Value& y_, const Value& l_, const Value& ph_, const Value& f_)
{
    return Struct({{sx, x_}, {sy, y_}, {hs, 0}, {vs, 0}, {t, 0}, {l, l_}, {ph, ph_}, {big, false}, {f, f_}});
}

Value BurstStar(const Value& x_, const Value& y_, const Value& hs_, const Value& vs_, const Value& l_,
                const Value& ph_, const Value& big_)
{
    return Struct({{sx, x_}, {sy, y_}, {hs, hs_}, {vs, vs_}, {t, 0}, {l, l_}, {ph, ph_}, {big, big_}, {f, 1}});
}

bool UndergroundShown()
{
    return ug_hide.get().Truth() && layer_exists("TilesUnderground"_s).Truth() &&
           layer_get_visible("TilesUnderground"_s).Truth();
}

} // namespace fx::speed_stars

void Object_obj_speed_stars_PreCreate_0()
{
    using namespace fx::speed_stars;
    line(1);
    event_inherited();
    line(2);
    spr = spr_speed_star;
    factor = 0.5;
    rate = 0.05;
    min_spd = 1.5;
    max_n = 40;
    life = 45;
    out = 8;
    streak = 0;
    ug_hide = true;
    big_spr = spr_speed_star_big;
    big_scale = 2;
}

void Object_obj_speed_stars_Create_0()
{
    using namespace fx::speed_stars;
    line(1);
    st = Array();
    acc = 0;
    px = undefined;
    py = 0;
    vx = 0;
    hid = false;
    line(2);
    sd = integer(Seed(x, y));
    line(3);
    rnd = method(anon_40_399_40_qvl_Object_obj_speed_stars_Create_0);
    burst = method(anon_40_602_40_qvl_Object_obj_speed_stars_Create_0);
}

// rnd: a real in [0, 1) in steps of 1/1024.
kit::Value Script_anon_40_399_40_qvl_Object_obj_speed_stars_Create_0(kit::Args)
{
    using namespace fx::speed_stars;
    const uint64_t s = Step(static_cast<uint64_t>(Value(sd).Int64()));
    sd = integer(static_cast<int64_t>(s));
    return Value(static_cast<double>(s & 1023) / 1024);
}

// burst(point x, point y, count, big flag = true).
kit::Value Script_anon_40_602_40_qvl_Object_obj_speed_stars_Create_0(kit::Args args)
{
    using namespace fx::speed_stars;
    line(1);
    Value is_big = args[3];
    if (is_big.IsUndefined()) is_big = true;
    line(2);
    const Value cx = camera_get_view_x(view_camera[0]);
    const Value cy = camera_get_view_y(view_camera[0]);
    line(3);
    const double count = std::trunc(Value(args[2]).Real());
    for (double i = 0; i < count; ++i) {
        const Value angle = rnd() * Value(360);
        const Value speed = Value(1.5) + rnd() * Value(2.5);
        const Value hs_ = lengthdir_x(speed, angle);
        const Value vs_ = lengthdir_y(speed, angle);
        const Value l_ = life + floor_b(rnd() * Value(20));
        const Value ph_ = floor_b(rnd() * Value(16));
        array_push(st, BurstStar(Value(args[0]) - cx, Value(args[1]) - cy, hs_, vs_, l_, ph_, is_big));
    }
    return Value();
}

// End Step: the camera's step, the streak stars it owes, every record aged
// and moved, the dead ones taken out.
void Object_obj_speed_stars_Step_2()
{
    using namespace fx::speed_stars;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth() || Value(QV)[pause_frames].get().Truth()) return;
    line(2);
    Value dx = 0, dy = 0;
    const Value cx = Value(QV)[cam_x], cy = Value(QV)[cam_y];
    if (!Value(px).IsUndefined()) {
        dx = cx - px;
        dy = cy - py;
    }
    line(3);
    px = cx;
    py = cy;
    line(4);
    hid = UndergroundShown();
    line(5);
    if (hid.get().Truth()) {
        st = Array();
        acc = 0;
        return;
    }
    line(6);
    const Value adx = abs_b(dx), ady = abs_b(dy);
    const bool jump = adx > Value(kCut) || ady > Value(kCut);
    line(7);
    vx = dx * factor;
    line(8);
    const Value speed = point_distance(0, 0, dx, dy);
    line(9);
    if (!jump && speed > min_spd) {
        acc += rate * (speed - min_spd);
    } else {
        acc = 0;
    }
    line(10);
    while (acc >= Value(1)) {
        acc -= 1;
        if (array_length(st) >= max_n) array_delete(st, 0, 1);
        Value nx, ny;
        if (rnd() * (ady + adx) < adx) {
            nx = dx > Value(0) ? kViewW + 3 : -3.0;
            ny = rnd() * Value(kViewH);
        } else {
            nx = rnd() * Value(kViewW);
            ny = dy > Value(0) ? kViewH + 3 : -3.0;
        }
        const Value phase = floor_b(rnd() * Value(16));
        array_push(st, StreakStar(nx, ny, life, phase, factor));
    }
    line(11);
    const Value list = st;
    for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
        const Value s = list[i];
        const bool is_big = Value(s[big]).Truth();
        if (jump && !is_big) {
            array_delete(list, i, 1);
            continue;
        }
        s[t] += 1;
        s[hs] *= 0.9;
        s[vs] *= 0.9;
        s[sx] += Value(s[hs]) - Value(s[f]) * dx;
        s[sy] += Value(s[vs]) - Value(s[f]) * dy;
        const Value px_ = s[sx], py_ = s[sy];
        const bool off = !is_big && (px_ < Value(-12) || px_ > Value(kViewW + 12) || py_ < Value(-12) ||
                                     py_ > Value(kViewH + 12));
        if (Value(s[t]) >= Value(s[l]) || off) array_delete(list, i, 1);
    }
}

// Draw: one sprite per record, oldest first.
void Object_obj_speed_stars_Draw_0()
{
    using namespace fx::speed_stars;
    line(1);
    const Value list = st;
    if (hid.get().Truth() || spr == Value(noone) || list.ArrayLength() == 0) return;
    line(2);
    const Value cx = camera_get_view_x(view_camera[0]);
    const Value cy = camera_get_view_y(view_camera[0]);
    line(3);
    const Value stretch = max_b(1, round_b(Value(1) + streak * abs_b(vx)));
    line(4);
    const Value out_ = out;
    for (int32_t i = 0; i < list.ArrayLength(); ++i) {
        const Value s = list[i];
        Value sprite = spr, scale = 1;
        const bool is_big = Value(s[big]).Truth();
        if (is_big) {
            if (big_spr != Value(noone)) {
                sprite = big_spr;
            } else {
                scale = big_scale;
            }
        }
        const Value age = s[t];
        const Value fade_start = Value(s[l]) - out_;
        Value frame;
        if (age < fade_start) {
            frame = std::fmod(std::floor((age + Value(s[ph])).Real() / 8), 2.0);
        } else {
            frame = Value(2) + min_b(2, floor_b((age - fade_start) * Value(3) / max_b(1, out_)));
        }
        draw_sprite_ext(sprite, frame, round_b(cx + Value(s[sx])), round_b(cy + Value(s[sy])),
                        is_big ? scale : stretch, scale, 0, integer(0xFFFFFF), 1);
    }
}

} // namespace game
