// The script asset scr_wiggly: hand-drawn-looking outlines. Three public
// shapes (circle, line, rectangle) sample their outline about every 6 pixels,
// push each point sideways by a wobble that moves with the engine clock, and
// hand the path to a band builder that draws it as one thick triangle strip
// with mitred joins and an optional drop shadow. Nothing is kept between
// calls; every call draws at once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::wiggly {

namespace {

using namespace kit;

Builtin is_array{"is_array"}, is_struct{"is_struct"}, instance_exists{"instance_exists"}, dsin{"dsin"},
    draw_primitive_begin{"draw_primitive_begin"}, draw_vertex_colour{"draw_vertex_colour"},
    draw_primitive_end{"draw_primitive_end"}, point_distance{"point_distance"},
    point_direction{"point_direction"}, array_push{"array_push"}, array_length{"array_length"},
    array_create{"array_create"}, ceil_of{"ceil"}, round_of{"round"}, max_of{"max"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, lerp{"lerp"}, sqrt_of{"sqrt"}, abs_of{"abs"};
Var x{"x"}, y{"y"};
GlobalVar current_time{"current_time"};

constexpr double kTwoPi = 6.283185307179586;
constexpr double kWhite = 16777215;

// The length of a value that may not be an array: 0 for anything else.
int32_t LengthOf(const Value& list)
{
    return list.IsArray() ? array_length(list).Int() : 0;
}

} // namespace

} // namespace fx::wiggly

// __wiggly_pt(point): an array as it is; a struct's or an instance's x and y
// as a new pair; anything else the origin.
kit::Value Script___wiggly_pt(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value point = args[0];
    if (is_array(point).Truth()) return point;
    line(2);
    if (is_struct(point).Truth()) return Array(point[x], point[y]);
    line(3);
    if (instance_exists(point).Truth()) {
        Value px, py;
        with(point, [&] {
            px = Value(x);
            py = Value(y);
        });
        return Array(px, py);
    }
    line(4);
    return Array(Value(0), Value(0));
}

// __wiggly_wave(pos, waves, shift): the mean of two sines, the second one
// period faster, a quarter turn on and running against the phase.
kit::Value Script___wiggly_wave(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value pos = args[0], waves = args[1], shift = args[2];
    const Value a = pos * 360 * waves + shift;
    const Value b = pos * 360 * (waves + 1) - shift * 1.3 + 90;
    line(2);
    return (dsin(a) + dsin(b)) / 2;
}

// __wiggly_emit(xs, ys, offset, colour, alpha): one coloured strip, every
// vertex moved by offset on both axes.
kit::Value Script___wiggly_emit(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value xs = args[0], ys = args[1], offset = args[2], colour = args[3], alpha = args[4];
    draw_primitive_begin(5);
    line(2);
    for (int32_t i = 0; i < LengthOf(xs); ++i)
        draw_vertex_colour(Value(xs[i]) + offset, Value(ys[i]) + offset, colour, alpha);
    line(3);
    draw_primitive_end();
    return Value();
}

// __wiggly_strip(xs, ys, closed, thickness, colour, alpha, shadow): two
// vertices per point along the joint's mitre direction; a closed band ends
// on the vertices it began with.
kit::Value Script___wiggly_strip(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value xs = args[0], ys = args[1], colour = args[4], alpha = args[5];
    const bool closed = args[2].Truth();
    const int32_t n = LengthOf(xs);
    if (n < 2) return Value();
    line(2);
    const double h = (args[3] / 2).Real();
    Value vx = ConstArray(), vy = ConstArray();
    line(3);
    for (int32_t i = 0; i < n; ++i) {
        int32_t p = i - 1, q = i + 1;
        if (closed) {
            p = (i - 1 + n) % n;
            q = (i + 1) % n;
        } else {
            if (p < 0) p = i;
            if (q >= n) q = i;
        }
        const double xi = Value(xs[i]).Real(), yi = Value(ys[i]).Real();
        double inx = 0, iny = 0, outx = 0, outy = 0;
        if (p != i) {
            const double dx = xi - Value(xs[p]).Real(), dy = yi - Value(ys[p]).Real();
            const double len = max_of(point_distance(0, 0, dx, dy), 0.0001).Real();
            inx = -dy / len;
            iny = dx / len;
        }
        if (q != i) {
            const double dx = Value(xs[q]).Real() - xi, dy = Value(ys[q]).Real() - yi;
            const double len = max_of(point_distance(0, 0, dx, dy), 0.0001).Real();
            outx = -dy / len;
            outy = dx / len;
        }
        if (p == i) {
            inx = outx;
            iny = outy;
        }
        if (q == i) {
            outx = inx;
            outy = iny;
        }
        double mx = inx + outx, my = iny + outy;
        double m = point_distance(0, 0, mx, my).Real();
        if (m < 0.0001) {
            // The path turns back on itself: the normals cancel.
            mx = inx;
            my = iny;
            m = 1;
        }
        mx /= m;
        my /= m;
        const double miter = h / max_of(mx * inx + my * iny, 0.5).Real();
        array_push(vx, xi + mx * miter, xi - mx * miter);
        array_push(vy, yi + my * miter, yi - my * miter);
    }
    line(4);
    if (closed) {
        array_push(vx, Value(vx[0]), Value(vx[1]));
        array_push(vy, Value(vy[0]), Value(vy[1]));
    }
    line(5);
    if (args[6].Truth()) __wiggly_emit(vx, vy, 2, 0, alpha / 2);
    line(6);
    __wiggly_emit(vx, vy, 0, colour, alpha);
    return Value();
}

// draw_wiggly_circle(cx, cy, radius, [thickness, amplitude, phase, colour,
// alpha, shadow, wave_speed, waves, spin]): a closed ring; a whole number of
// waves meets itself where the ring closes.
kit::Value Script_draw_wiggly_circle(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value cx = args[0], cy = args[1], radius = args[2];
    const Value thickness = args.opt(3, 4), amplitude = args.opt(4, 2), phase = args.opt(5, 0);
    const Value colour = args.opt(6, kWhite), alpha = args.opt(7, 1), shadow = args.opt(8, true);
    const Value wave_speed = args.opt(9, 1);
    Value waves = args.opt(10, -1);
    const Value spin = args.opt(11, 0);
    line(2);
    const Value c = radius * kTwoPi;
    line(3);
    const int32_t n = max_of(12, ceil_of(c / 6)).Int();
    line(4);
    if (waves < Value(1)) waves = max_of(3, round_of(c / 40));
    line(5);
    Value px = array_create(n), py = array_create(n);
    line(6);
    const Value w = Value(current_time) * 0.3 * wave_speed + phase;
    const Value a0 = Value(current_time) * 0.06 * spin;
    line(7);
    for (int32_t i = 0; i < n; ++i) {
        const Value u = Value(i) / n;
        const Value r = radius + __wiggly_wave(u, waves, w) * amplitude;
        const Value angle = u * 360 + a0;
        px[i] = cx + lengthdir_x(r, angle);
        py[i] = cy + lengthdir_y(r, angle);
    }
    line(8);
    __wiggly_strip(px, py, true, thickness, colour, alpha, shadow);
    return Value();
}

// draw_wiggly_line(p1, p2, [thickness, amplitude, phase, colour, alpha,
// shadow, wave_speed, waves]): an open band whose wobble fades to nothing at
// both ends, so they stay on the points.
kit::Value Script_draw_wiggly_line(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value thickness = args.opt(2, 4), amplitude = args.opt(3, 2), phase = args.opt(4, 0);
    const Value colour = args.opt(5, kWhite), alpha = args.opt(6, 1), shadow = args.opt(7, true);
    const Value wave_speed = args.opt(8, 1);
    Value waves = args.opt(9, -1);
    line(2);
    const Value a = __wiggly_pt(args[0]), b = __wiggly_pt(args[1]);
    const Value ax = a[0], ay = a[1], bx = b[0], by = b[1];
    line(3);
    const Value len = point_distance(ax, ay, bx, by);
    if (len < Value(1)) return Value();
    line(4);
    const int32_t n = max_of(2, ceil_of(len / 6) + 1).Int();
    line(5);
    if (waves < Value(1)) waves = max_of(1, round_of(len / 40));
    line(6);
    const Value d = point_direction(ax, ay, bx, by);
    const Value nx = lengthdir_x(1, d + 90), ny = lengthdir_y(1, d + 90);
    line(7);
    Value px = array_create(n), py = array_create(n);
    line(8);
    const Value w = Value(current_time) * 0.3 * wave_speed + phase;
    line(9);
    for (int32_t i = 0; i < n; ++i) {
        const Value u = Value(i) / (n - 1);
        const Value o = __wiggly_wave(u, waves, w) * amplitude * dsin(u * 180);
        px[i] = lerp(ax, bx, u) + nx * o;
        py[i] = lerp(ay, by, u) + ny * o;
    }
    line(10);
    __wiggly_strip(px, py, false, thickness, colour, alpha, shadow);
    return Value();
}

// draw_wiggly_rect(x1, y1, x2, y2, [thickness, amplitude, phase, colour,
// alpha, shadow, wave_speed]): each side gives its start corner (pushed along
// the diagonal) and its inner points; the waves run over the perimeter.
kit::Value Script_draw_wiggly_rect(kit::Args args)
{
    using namespace fx::wiggly;
    line(1);
    const Value x1 = args[0], y1 = args[1], x2 = args[2], y2 = args[3];
    const Value thickness = args.opt(4, 8), amplitude = args.opt(5, 3), phase = args.opt(6, 0);
    const Value colour = args.opt(7, kWhite), alpha = args.opt(8, 1), shadow = args.opt(9, true);
    const Value wave_speed = args.opt(10, 1);
    line(2);
    const Value cxs[4] = {x1, x2, x2, x1}, cys[4] = {y1, y1, y2, y2};
    line(3);
    const double nxs[4] = {0, 1, 0, -1}, nys[4] = {-1, 0, 1, 0};
    line(4);
    const Value per = abs_of(x2 - x1) * 2 + abs_of(y2 - y1) * 2;
    if (per < Value(1)) return Value();
    line(5);
    const Value waves = max_of(1, round_of(per / 60));
    line(6);
    const Value w = Value(current_time) * 0.3 * wave_speed + phase;
    line(7);
    Value px = ConstArray(), py = ConstArray();
    Value dist = 0;
    line(8);
    for (int s = 0; s < 4; ++s) {
        const int e = (s + 1) % 4;
        const Value side = point_distance(cxs[s], cys[s], cxs[e], cys[e]);
        const int32_t k = max_of(1, ceil_of(side / 6)).Int();
        for (int32_t j = 0; j < k; ++j) {
            const Value t = Value(j) / k;
            const Value bx = lerp(cxs[s], cxs[e], t), by = lerp(cys[s], cys[e], t);
            Value nx = nxs[s], ny = nys[s];
            if (j == 0) {
                const int p = (s + 3) % 4;
                nx = Value(nxs[p] + nxs[s]) / sqrt_of(2);
                ny = Value(nys[p] + nys[s]) / sqrt_of(2);
            }
            const Value o = __wiggly_wave((dist + side * t) / per, waves, w) * amplitude;
            array_push(px, bx + nx * o);
            array_push(py, by + ny * o);
        }
        dist = dist + side;
    }
    line(9);
    __wiggly_strip(px, py, true, thickness, colour, alpha, shadow);
    return Value();
}

} // namespace game
