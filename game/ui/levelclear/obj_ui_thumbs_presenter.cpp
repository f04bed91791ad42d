// obj_ui_thumbs_presenter: the level's rating as a centred row of up to five
// bobbing thumbs, the next one still to earn a black silhouette that pops in
// with a squash-and-stretch (the gummy) along a queue of waypoints. The
// level-complete screen sets the count and queues the pops; this object
// only animates and draws.

#include <numbers>

#include "game/ui/levelclear/LevelClearNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level_clear::thumbs_counter {

// One full wobble every 60 frames.
constexpr double kWobbleStep = std::numbers::pi / 30;
// The floor of a gummy's per-frame speed, so a waypoint at the previous
// target completes at once instead of never.
constexpr double kMinSpeed = 0.00001;
constexpr double kBlack = 0, kWhite = 0xFFFFFF;

} // namespace level_clear::thumbs_counter

void Object_obj_ui_thumbs_presenter_Create_0()
{
    using namespace level_clear;
    using namespace level_clear::thumbs_counter;
    line(1);
    GummyGus = anon_40_96_40_qvl_Object_obj_ui_thumbs_presenter_Create_0;
    push_gummy_stack = method(anon_40_333_40_qvl_Object_obj_ui_thumbs_presenter_Create_0);
    AddGummy = method(anon_40_492_40_qvl_Object_obj_ui_thumbs_presenter_Create_0);
    line(2);
    thumbs_up_count = 0;
    xgum = 0;
    ygum = 0;
    gummies = ConstArray();
    spr_width = sprite_get_width(kThumbSprite);
    gummy_freeze_timer = 0;
    s_offset = 0;
    s_incr = kWobbleStep;
    true_thumbs_count = 0;
    line(3);
    AddGummy(1, 1, 30);
}

// GummyGus(xgum_target, ygum_target, xspd = 1, yspd = 1, freeze_time = 0)
kit::Value Script_anon_40_96_40_qvl_Object_obj_ui_thumbs_presenter_Create_0(kit::Args args)
{
    using namespace level_clear;
    line(1);
    xgum_target = args[0];
    ygum_target = args[1];
    xspd = args.opt(2, 1);
    yspd = args.opt(3, 1);
    freeze_time = args.opt(4, 0);
    return Value();
}

// push_gummy_stack(x, y, xspd, yspd, freeze_time)
kit::Value Script_anon_40_333_40_qvl_Object_obj_ui_thumbs_presenter_Create_0(kit::Args args)
{
    using namespace level_clear;
    line(1);
    array_push(gummies, New(Value(GummyGus), args[0], args[1], args[2], args[3], args[4]));
    return Value();
}

// AddGummy(x, y, frames, freeze = 0): a waypoint reached in frames steps
// from the previous target, then held for freeze steps.
kit::Value Script_anon_40_492_40_qvl_Object_obj_ui_thumbs_presenter_Create_0(kit::Args args)
{
    using namespace level_clear;
    using namespace level_clear::thumbs_counter;
    const Value gx = args[0], gy = args[1], freeze = args.opt(3, 0);
    line(1);
    Value last = array_last(gummies);
    if (last.IsUndefined()) last = Struct({{xgum_target, xgum}, {ygum_target, ygum}});
    line(2);
    // A count of no frames (or none given) reaches the waypoint at once
    // rather than dividing by zero.
    const Value frames = args[2];
    const bool timed = is_numeric(frames).Truth() && frames > 0;
    const Value xs = timed ? abs_of(last[xgum_target] - gx) / frames : Value(infinity);
    const Value ys = timed ? abs_of(last[ygum_target] - gy) / frames : Value(infinity);
    line(3);
    push_gummy_stack(gx, gy, max_of(xs, kMinSpeed), max_of(ys, kMinSpeed), freeze);
    return Value();
}

void Object_obj_ui_thumbs_presenter_Step_0()
{
    using namespace level_clear;
    line(1);
    if (!Value(visible).Truth()) return;
    line(2);
    const Value g = array_first(gummies);
    line(3);
    if (Value(gummy_freeze_timer).Truth() || g.IsUndefined()) {
        const Value before = gummy_freeze_timer;
        gummy_freeze_timer -= 1;
        if (before <= 0) {
            xgum = approach(xgum, 1, 0.1);
            ygum = approach(ygum, 1, 0.1);
        }
    } else {
        line(4);
        xgum = approach(xgum, g[xgum_target], g[xspd]);
        ygum = approach(ygum, g[ygum_target], g[yspd]);
        if (Value(xgum) == g[xgum_target] && Value(ygum) == g[ygum_target]) {
            gummy_freeze_timer = g[freeze_time];
            array_shift(gummies);
        }
    }
    line(5);
    true_thumbs_count = thumbs_up_count == 10 ? Value(6) : clamp(thumbs_up_count, 0, 5);
    line(6);
    s_offset += s_incr;
}

void Object_obj_ui_thumbs_presenter_Draw_0()
{
    using namespace level_clear;
    using namespace level_clear::thumbs_counter;
    line(1);
    const Value count = thumbs_up_count;
    const Value n = clamp(count, 0, 4);
    line(2);
    Value left = x - spr_width * n / 2;
    if (count.Truth()) left += spr_width * (Value(1) - xgum) / 2;
    line(3);
    for (int32_t i = 0; Value(i) <= n; ++i) {
        Value colour = kWhite, frame = 0;
        const Value phase = Value(i) * 2 * std::numbers::pi / (n + 1);
        const Value s = sin_of(s_offset + phase);
        Value sx = Value(1) + Value(0.2) * s;
        Value sy = Value(1) - Value(0.2) * s;
        if (count < 5 && count == Value(i)) colour = kBlack;
        if (count == Value(i)) {
            sx *= xgum;
            sy *= ygum;
        }
        if (count == 10) frame = image_index;
        const Value bob = Value(6) * s;
        line(4);
        draw_sprite_ext(kThumbSprite, frame, left + spr_width * i + 2, y + 2 + bob, sx, sy, 0, kBlack, 0.5);
        line(5);
        draw_sprite_ext(kThumbSprite, frame, left + spr_width * i, y + bob, sx, sy, 0, colour, 1);
    }
}

} // namespace game
