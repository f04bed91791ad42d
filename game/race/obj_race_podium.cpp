// The winner's podium obj_race_podium: placed at its full height, it starts
// sunk so that only its top rows stand above the ground line, with a solid
// of its own under a two-row lip. Its first update puts a trophy on top;
// the trophy's claim makes it rise on an ease-out cubic in whole pixels,
// shaking the screen, raising the crowd and carrying a player who stands on
// it. Once risen it stays risen: it has no reset.

#include "game/race/RacePropsNames.h"

namespace game {

namespace race::podium_detail {

using namespace race::props;

const kit::Script& FitFn = anon_40_1_40_qvl_Object_obj_race_podium_Create_0;
const kit::Script& RiseFn = anon_40_2_40_qvl_Object_obj_race_podium_Create_0;
const kit::Script& TickFn = anon_40_3_40_qvl_Object_obj_race_podium_Create_0;

constexpr double kShow = 12, kLip = 2, kRiseTime = 2.5;
// A trophy this far beyond either side still counts as standing on it.
constexpr double kTrophyReach = 8;
// The crowd rises one tick later for every 16 pixels from the podium.
constexpr double kCrowdSpacing = 16;
// A player's feet this far above to this far below the standing line ride.
constexpr double kRideAbove = 2, kRideBelow = 1;
// The push-out lifts an overlapped player at most this far per update.
constexpr int kMaxPushOut = 64;
// The placeholder's colours: dark grey, a light grey band, the caption's
// yellow; the caption shows once the visible part is over this tall.
constexpr double kBoxGrey = 4210752, kBandGrey = 12632256, kCaptionRows = 10;

// The layer the solid goes on: "solids", made at depth -1000 when missing.
Value SolidsLayer()
{
    if (layer_exists("solids"_s).Truth()) return layer_get_id("solids"_s);
    return layer_create(-1000, "solids"_s);
}

// The rise's remaining depth after rt ticks of it: the cubic ease-out,
// rounded to whole pixels (halves to the even neighbour).
Value DepthAt(const Value& ticks)
{
    const Value p = min(1, ticks / max(1, Value(rise_time) * kTicksPerSecond));
    const Value q = 1 - p;
    return round(Value(sink0) * q * q * q);
}

} // namespace race::podium_detail

void Object_obj_race_podium_PreCreate_0()
{
    using namespace race::podium_detail;
    line(1);
    event_inherited();
    line(2);
    art = spr_race_podium;
    show = kShow;
    rise_time = kRiseTime;
    trophy = true;
}

void Object_obj_race_podium_Create_0()
{
    using namespace race::podium_detail;
    line(1);
    if (Value(art) != noone) {
        const Value placed_bottom = bbox_bottom;
        image_xscale = sprite_get_width(art) / sprite_get_width(sprite_index);
        image_yscale = sprite_get_height(art) / sprite_get_height(sprite_index);
        y += placed_bottom - bbox_bottom;
    }
    line(2);
    gy = Value(bbox_bottom) + 1;
    line(3);
    lip = kLip;
    line(4);
    sink0 = max(0, Value(gy) - bbox_top - show);
    sink = sink0;
    rt = 0;
    made = false;
    line(5);
    y += sink;
    line(6);
    const Value solids = SolidsLayer();
    line(7);
    my_solid = instance_create_layer(x, y, solids, obj_solid,
                                     Struct({{image_xscale, image_xscale}, {image_yscale, image_yscale}}));
    line(8);
    fit = method(FitFn);
    fit();
    rise = method(RiseFn);
    tick = method(TickFn);
}

// Begin Step: the tick, queued for the game manager's main update.
void Object_obj_race_podium_Step_1()
{
    using namespace race::podium_detail;
    line(1);
    array_push(Value(QV)[main_update_cbs], tick);
}

void Object_obj_race_podium_Draw_0()
{
    using namespace race::podium_detail;
    line(1);
    const Value b = min(bbox_bottom, Value(gy) - 1);
    if (b < bbox_top) {
        DrawDebugMask();
        return;
    }
    line(2);
    if (Value(art) != noone) {
        const Value ox = sprite_get_xoffset(art);
        const Value top = Value(bbox_bottom) + 1 - sprite_get_yoffset(art);
        const Value h = min(sprite_get_height(art), Value(gy) - top);
        if (h > 0) draw_sprite_part(art, 0, 0, 0, sprite_get_width(art), h, Value(x) - ox, top);
    } else {
        line(3);
        draw_set_colour(kBoxGrey);
        draw_rectangle(bbox_left, bbox_top, bbox_right, b, false);
        draw_set_colour(kBandGrey);
        draw_rectangle(bbox_left, bbox_top, bbox_right, Value(bbox_top) + 1, false);
        draw_set_colour(kYellow);
        draw_set_font(kPlaceholderFont);
        draw_set_halign(1);
        if (b - bbox_top > kCaptionRows) draw_text(x, Value(bbox_top) + 4, "1"_s);
        line(4);
        draw_set_halign(0);
        draw_set_colour(kWhite);
    }
    DrawDebugMask();
}

// fit(): the solid from the standing line down to the ground line, at
// least one row, for the podium's current position.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_podium_Create_0(kit::Args)
{
    using namespace race::podium_detail;
    line(1);
    const Value h = max(1, Value(gy) - bbox_top - lip);
    const Value top = Value(bbox_top) + lip;
    line(2);
    with(my_solid, [&] {
        image_yscale = h / sprite_get_height(sprite_index);
        y += top - bbox_top;
    });
    return Value();
}

// rise(): once, and only when there is something to raise.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_podium_Create_0(kit::Args)
{
    using namespace race::podium_detail;
    line(1);
    if (Value(rt) > 0 || Value(sink) <= 0) return Value();
    line(2);
    rt = 1;
    line(3);
    screenshake(10, 2);
    line(4);
    const Value px = x;
    with(obj_race_crowd, [&] { up(abs(Value(x) - px) / kCrowdSpacing); });
    return Value();
}

// tick(): the first-update trophy, the rise with the rider, the push-out.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_podium_Create_0(kit::Args)
{
    using namespace race::podium_detail;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (!Value(made).Truth()) {
        made = true;
        const Value left = Value(bbox_left) - kTrophyReach, right = Value(bbox_right) + kTrophyReach;
        bool stands = false;
        with(obj_race_trophy, [&] { stands = stands || (Value(x) >= left && Value(x) <= right); });
        if (Value(trophy).Truth() && !stands)
            instance_create_depth(x, Value(bbox_top) + lip, Value(depth) - 1, obj_race_trophy);
    }
    line(3);
    if (Value(rt) > 0 && Value(sink) > 0) {
        rt += 1;
        const Value s = DepthAt(rt);
        const Value d = Value(sink) - s;
        if (d > 0) {
            const Value l = bbox_left, r = bbox_right, top = Value(bbox_top) + lip;
            with(obj_tumbo, [&] {
                if (Value(bbox_right) >= l && Value(bbox_left) <= r && Value(bbox_bottom) >= top - kRideAbove &&
                    Value(bbox_bottom) <= top + kRideBelow)
                    y -= d;
            });
            y -= d;
            sink = s;
            fit();
        }
    }
    line(4);
    const Value block = my_solid;
    with(obj_tumbo, [&] {
        for (int i = 0; i < kMaxPushOut && place_meeting(x, y, block).Truth(); ++i) y -= 1;
    });
    return Value();
}

} // namespace game
