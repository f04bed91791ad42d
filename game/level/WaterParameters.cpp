// The water renderer's stencil marks and parameter buffer: the shapes of the
// pools, drops and geysers in view drawn with colour writes off (only the
// stencil changes), and per row of the parameter buffer a count, with four
// numbers per geyser; pools and drops carry only their count of 0.

#include <cmath>

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_parameters {

using namespace level;

Builtin sphere_is_visible{"sphere_is_visible"};

constexpr int kWhite = 16777215;

// The camera rectangle of the game manager, read once per method.
struct Camera {
    Value x0, y0, x1, y1;
};

Camera ReadCamera()
{
    const Value qv = QV;
    const Value cx = qv[cam_x], cy = qv[cam_y];
    return {cx, cy, cx + qv[cam_w], cy + qv[cam_h]};
}

bool Touches(const Camera& c, const Value& left, const Value& top, const Value& right, const Value& low)
{
    return rectangle_in_rectangle(c.x0, c.y0, c.x1, c.y1, left, top, right, low) != Value(0);
}

// Writes one row's count at the row's first texel.
void WriteCount(const Value& at, const Value& count)
{
    const Value b = buffer;
    buffer_seek(b, kSeekStart, at);
    buffer_write(b, kBufferF32, count);
}

// The geyser step of one instance (self): its four numbers after the n
// before it, and its shape widened by three and the glow across, a tenth
// taller, with the circle of its width. Whether it was written.
bool GeyserStep(const Camera& c, const Value& buf, const Value& glow, int n, int most)
{
    if (n >= most) return false;
    if (!Touches(c, bbox_left, bbox_top, bbox_right, bbox_bottom)) return false;
    const Value o = origin;
    buffer_write(buf, kBufferF32, std::floor(Value(Value(o[member_x]) + x - c.x0).Real()));
    buffer_write(buf, kBufferF32, std::floor(Value(Value(o[member_y]) + y - c.y0).Real()));
    buffer_write(buf, kBufferF32, std::floor(Value(image_angle).Real()));
    buffer_write(buf, kBufferF32, std::fabs(Value(Value(bottom) - cap_top).Real()));
    // The widened scales are put back as they were, not undone by inverse
    // arithmetic: the undo would leave rounding in them, and a geyser
    // without a sprite (width 0) would divide by zero and keep the result.
    const Value keep_x = image_xscale, keep_y = image_yscale;
    const Value sw = abs_of(sprite_width);
    image_xscale *= 3;
    if (sw != Value(0)) image_xscale += glow / sw;
    image_yscale *= 1.1;
    draw_self();
    draw_circle(x, y, Value(abs_of(sprite_width)) * 0.5, false);
    image_xscale = keep_x;
    image_yscale = keep_y;
    return true;
}

} // namespace level::water_parameters

// WriteWaterPools(): each pool whose box, raised by the glow distance,
// touches the view is marked by its top strip and body (by the torv stencil
// shape while torv water is present); its row's count is 0.
kit::Value Script_anon_40_9_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_parameters;
    line(1);
    const Camera c = ReadCamera();
    line(2);
    const bool torv = water_torv_on(pool_type).Truth();
    const Value glow = glow_dist;
    line(3);
    with(pool_type, [&] {
        if (!Touches(c, bbox_left, Value(bbox_top) - glow, bbox_right, bbox_bottom)) return;
        if (torv) {
            water_torv_stencil();
            return;
        }
        draw_sprite_ext(sprite_index, image_index, x, bbox_top, image_xscale, 2, image_angle, kWhite, 1);
        draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, kWhite, 1);
    });
    line(4);
    WriteCount(0, 0.0);
    return Value();
}

// WriteWaterDrops(): each visible drop marked by a circle of its reach and
// the glow distance; its row's count is 0.
kit::Value Script_anon_40_10_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_parameters;
    line(1);
    const Value glow = glow_dist;
    const Value row = Value(slots) * bytes_per_param * channel_params;
    line(2);
    with(drop_type, [&] {
        const Value s = max_of(1, Value(scaling_f) * 0.3);
        if (sphere_is_visible(x, y, depth, s * sprite_width * 0.5).Truth()) {
            draw_circle(floor_of(x), floor_of(y), s * sprite_width + glow, false);
        }
    });
    line(3);
    WriteCount(row, 0.0);
    return Value();
}

// WriteWaterGeysers(): the geysers in view (the boss geysers too for water),
// at most slots - 1 of them, their numbers after the count they end with.
kit::Value Script_anon_40_11_40_qvl_Script_WaterControls(kit::Args)
{
    using namespace level::water_parameters;
    line(1);
    const Camera c = ReadCamera();
    const Value row = Value(slots) * bytes_per_param * channel_params * 2;
    const Value buf = buffer, glow = glow_dist;
    const int most = Value(slots).Int() - 1;
    line(2);
    // Each write first moves to the next multiple of four: the first number
    // lands at texel 1.
    buffer_seek(buf, kSeekStart, row + 1);
    line(3);
    int n = 0;
    with(geyser_type, [&] { n += GeyserStep(c, buf, glow, n, most) ? 1 : 0; });
    line(4);
    if (Value(geyser_type) == Value(obj_geyser)) {
        with(obj_geyser_boss, [&] { n += GeyserStep(c, buf, glow, n, most) ? 1 : 0; });
    }
    line(5);
    WriteCount(row, n);
    return Value();
}

} // namespace game
