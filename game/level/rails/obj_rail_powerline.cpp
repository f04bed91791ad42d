// The powerline rail obj_rail_powerline: an arc rail hung like a cable
// between two poles. Its sag becomes the arc's radius and sweep before the
// arc rail sets itself up; a curved one collides with nothing; and it draws
// itself as a swaying cable of stretched pieces, which wobbles and dips
// around a rider.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/level/rails/RailNames.h"

namespace game {

namespace level::rails::powerline {

using namespace level::rails;

inline Var sag{"sag"}, wphase{"wphase"};
inline Builtin darcsin{"darcsin"}, random{"random"}, sprite_get_width{"sprite_get_width"},
    draw_sprite_ext{"draw_sprite_ext"}, point_direction{"point_direction"};

// The cable is drawn in pieces this long.
constexpr double kPiece = 8;
// The idle sway's amplitude; the rider's wobble and dip, and how far from
// the rider each reaches.
constexpr double kSway = 0.7, kWobble = 4, kDip = 2, kWobbleReach = 60, kDipReach = 90;
// The shadow pass: its offset, colour and alpha. The cable pass is white,
// so the sprite keeps its own colours.
constexpr double kShadowOffset = 2, kShadowColour = 0, kShadowAlpha = 0.5, kWhite = 16777215;

// Whether a part of the extents lies in the camera's view.
bool InView()
{
    const Value cam = view_get_camera(0);
    const Value cx = camera_get_view_x(cam), cy = camera_get_view_y(cam);
    if (Value(x) + ex1 < cx) return false;
    if (Value(x) + ex0 > cx + camera_get_view_width(cam)) return false;
    if (Value(y) + ey1 < cy) return false;
    if (Value(y) + ey0 > cy + camera_get_view_height(cam)) return false;
    return true;
}

} // namespace level::rails::powerline

void Object_obj_rail_powerline_PreCreate_0()
{
    using namespace level::rails::powerline;
    line(1);
    // The arc rail's defaults, which a powerline shares, come from its
    // parent's pre-create; only the sag is its own.
    event_inherited();
    line(3);
    sag = 40;
}

void Object_obj_rail_powerline_Create_0()
{
    using namespace level::rails::powerline;
    line(1);
    if (!variable_instance_exists(id, "sag"_s).Truth()) sag = 0;
    line(2);
    const Value w = abs(sprite_width);
    line(3);
    if (Value(sag) > 0 && w > 0) {
        const Value s = sag;
        radius = (4 * s * s + w * w) / (8 * s);
        sweep = 2 * darcsin(w / (2 * Value(radius)));
        image_angle = -Value(sweep) / 2;
    }
    line(4);
    event_inherited();
    line(5);
    ignore_cull_test = true;
    line(6);
    look = 0;
    line(7);
    if (Value(arc_k) != 0) mask_index = spr_empty_mask;
    line(8);
    wphase = random(360);
}

void Object_obj_rail_powerline_Draw_0()
{
    using namespace level::rails::powerline;
    line(1);
    line(2);
    if (!InView()) return;
    line(3);
    if (Value(arc_k) == 0) {
        event_inherited();
        return;
    }
    line(4);
    const double sw = sprite_get_width(spr_powerline_cable).Real();
    const double tm = Value(current_time).Real() / 1000;
    const double phase = Value(wphase).Real() * std::numbers::pi / 180;
    double wob = 0, dip = 0, rider = -1;
    line(5);
    if (instance_exists(obj_tumbo).Truth()) {
        const Value p = obj_tumbo;
        if (p[state] == Value(actor_state_grind_torv) && p[torv_rail] == Value(id)) {
            rider = p[rail_t].get().Real();
            wob = kWobble;
            dip = kDip;
        }
    }
    line(6);
    const double length = Value(len).Real();
    for (int pass = 0; pass < 2; ++pass) {
        const double off = pass == 0 ? kShadowOffset : 0;
        const Value colour = pass == 0 ? kShadowColour : kWhite;
        const Value alpha = pass == 0 ? Value(kShadowAlpha) : Value(ialpha);
        at(0);
        Value lx = px, ly = py;
        for (double d = kPiece; d <= length + kPiece; d += kPiece) {
            const double t = std::min(d, length);
            at(t);
            const double s = std::sin(std::numbers::pi * t / length);
            double o = kSway * s * std::sin(0.05 * t + phase) * std::sin(3 * tm);
            if (rider >= 0) {
                const double k = std::max(0.0, 1 - std::abs(t - rider) / kDipReach);
                o += wob * s * std::max(0.0, 1 - std::abs(t - rider) / kWobbleReach) * std::sin(30 * tm) *
                     std::cos(0.2 * (t - rider));
                o -= dip * s * k * k;
            }
            const Value nx = Value(px) + lengthdir_x(o, Value(pa) + 90);
            const Value ny = Value(py) + lengthdir_y(o, Value(pa) + 90);
            const Value dist = point_distance(lx, ly, nx, ny);
            if (dist > 0) {
                draw_sprite_ext(spr_powerline_cable, 0, lx + off, ly + off, dist / sw, 1,
                                point_direction(lx, ly, nx, ny), colour, alpha);
            }
            lx = nx;
            ly = ny;
        }
    }
}

} // namespace game
