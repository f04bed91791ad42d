// The stencil shape of one water instance while torv water is present: a
// torv surface marks its body, grown half a pixel towards each side that
// runs on into a pool, and a strip along each warbling side for the waves
// that rise above it; a plain pool marks its body and its top strip. A
// curved surface marks nothing: its straight segments mark themselves.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::torv_stencil {

using namespace level;

Var id{"id"}, wd_join{"wd_join"};
Builtin variable_instance_exists{"variable_instance_exists"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"};

constexpr int kWhite = 16777215;

// One warble strip: the sprite centred on the middle of an edge d pixels
// from the unshifted centre in direction e, at scales (sx, sy).
void Strip(const Value& a, const Value& d, const Value& e, const Value& sx, const Value& sy)
{
    draw_sprite_ext(sprite_index, image_index, Value(x) + lengthdir_x(d, e), Value(y) + lengthdir_y(d, e), sx, sy,
                    a, kWhite, 1);
}

} // namespace level::torv_stencil

// water_torv_stencil(): the marks of self, drawn into the current target.
kit::Value Script_water_torv_stencil(kit::Args)
{
    using namespace level::torv_stencil;
    line(1);
    if (variable_instance_exists(id, "wd_arc"_s).Truth()) return Value();
    line(2);
    const int64_t f = water_torv_flags().Int64();
    line(3);
    const Value L = Value(abs_of(image_xscale)) * 4, H = Value(abs_of(image_yscale)) * 4, a = image_angle;
    line(4);
    const int64_t j = variable_instance_exists(id, "wd_join"_s).Truth() ? Value(wd_join).Int64() : 0;
    const double t = static_cast<double>(j & 1), b = static_cast<double>((j >> 1) & 1),
                 l = static_cast<double>((j >> 2) & 1), r = static_cast<double>((j >> 3) & 1);
    line(5);
    const Value c = water_torv_world(id, (r - l) / 2, (b - t) / 2);
    line(6);
    draw_sprite_ext(sprite_index, image_index, c[0], c[1], (L * 2 + l + r) / 8, (H * 2 + t + b) / 8, a, kWhite, 1);
    line(7);
    if ((f & 1) != 0) Strip(a, H, a + 90, image_xscale, 2);
    if ((f & 2) != 0) Strip(a, H, a - 90, image_xscale, 2);
    if ((f & 4) != 0) Strip(a, L, a + 180, 2, image_yscale);
    if ((f & 8) != 0) Strip(a, L, a, 2, image_yscale);
    return Value();
}

} // namespace game
