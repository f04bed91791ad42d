// obj_credits_roll's Step, Draw GUI and Clean Up: a clock of frame times
// moves the laid-out strip up in step with the music until the end card
// rests mid-view; the roll is drawn into a surface of the virtual view's
// size stretched over the GUI. Once the music has ended and the card been
// held, the completion is recorded once and the roll leaves for the title.

#include "game/ui/credits/CreditsNames.h"

namespace game {

namespace credits::roll_playback {

using namespace kit;

inline constexpr double c_white = 16777215, c_black = 0;
inline constexpr double ev_create = 0;

// How opaque a text (by its top) or a splat (by its centre) at view y is:
// clear 8 px above the view, opaque from 8 px inside down to a fade width
// above the bottom edge, clear again at the bottom edge.
Value EdgeAlpha(const Value& sy)
{
    return clamp(min_of(sy + 8, Value(view_height) - sy) / kEdgeFade, 0, 1);
}

void DrawSplats(const Value& list)
{
    const int32_t count = list.ArrayLength();
    const Value sprite_drawn = splat_sprite, tint = splat_colour, shift = scroll, bottom = view_height;
    for (int32_t i = 0; i < count; ++i) {
        const Value splat = list[i];
        const Value sy = Value(splat[y]) - shift;
        if (sy > bottom + kSplatMargin || sy < Value(-kSplatMargin)) continue;
        const Value a = Value(splat[alpha]) * EdgeAlpha(sy);
        const Value sc = splat[scale];
        draw_sprite_ext(sprite_drawn, 0, round_of(splat[x]), round_of(sy), sc, sc, splat[angle], tint, a);
    }
}

void DrawLines(const Value& list)
{
    const int32_t count = list.ArrayLength();
    const Value shift = scroll, bottom = view_height;
    for (int32_t i = 0; i < count; ++i) {
        const Value record = list[i];
        const Value ly = Value(record[y]) - shift;
        const Value given = struct_get(record, "height"_s);
        const Value lh = given.IsUndefined() ? Value(kTextLineSpan) : given;
        if (ly > bottom || ly < -lh) continue;
        const Value picture = struct_get(record, "sprite"_s);
        if (!picture.IsUndefined()) {
            const Value top = ly + record[bbox_top_offset];
            const Value a = clamp(min_of(bottom - top, top + kEdgeFade) / kEdgeFade, 0, 1);
            const Value sc = record[scale];
            draw_sprite_ext(picture, record[frame], round_of(Value(record[x]) + record[origin_offset_x]),
                            round_of(ly + record[origin_offset_y]), sc, sc, 0, c_white, a);
            continue;
        }
        const Value element = dozadovi(record[dozadovi_text]);
        element[align](1, 0);
        element[blend](c_white, EdgeAlpha(ly));
        const Value wrap_at = struct_get(record, "wrap_width"_s);
        if (!wrap_at.IsUndefined()) element[wrap](wrap_at);
        element[draw](round_of(record[x]), round_of(ly));
    }
}

} // namespace credits::roll_playback

void Object_obj_credits_roll_Step_0()
{
    using namespace kit;
    using namespace credits;
    line(1);
    backdrop_alpha = approach(backdrop_alpha, backdrop_alpha_max, backdrop_fade_rate);
    line(2);
    elapsed += Value(delta_time) / 1000000;
    line(3);
    scroll = Value(scroll_max) * clamp(Value(elapsed) / max_of(1, Value(track_length) - end_hold), 0, 1);
    line(4);
    if (Value(elapsed) < Value(track_length) + title_wait) return;
    line(5);
    if (!saved) {
        saved = true;
        Value(static_get(SaveFile)[GetMutableLevelDataViewV2]())[completed] = true;
    }
    line(6);
    const Value leave = method(anon_40_1_40_qvl_Object_obj_credits_roll_Step_0);
    if (Value(elapsed) > Value(track_length) + title_wait + 3) {
        leave();
    } else {
        fade_out(undefined, undefined, leave);
    }
}

// leave(): the fader back to its initial state, then the title room.
kit::Value Script_anon_40_1_40_qvl_Object_obj_credits_roll_Step_0(kit::Args)
{
    using namespace kit;
    using namespace credits;
    line(1);
    with(FADER, [&] { event_perform(credits::roll_playback::ev_create, 0); });
    line(2);
    room_goto(rm_title);
    return kit::Value();
}

void Object_obj_credits_roll_Draw_64()
{
    using namespace kit;
    using namespace credits;
    using namespace credits::roll_playback;
    line(1);
    const Value gw = display_get_gui_width(), gh = display_get_gui_height();
    line(2);
    gpu_set_ztestenable(false);
    line(3);
    draw_set_colour(c_black);
    draw_set_alpha(backdrop_alpha);
    draw_rectangle(0, 0, gw, gh, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    line(4);
    if (!surface_exists(roll_surface).Truth()) roll_surface = surface_create(view_width, view_height);
    line(5);
    surface_set_target(roll_surface);
    draw_clear_alpha(c_black, 0);
    line(7);
    DrawSplats(splats);
    line(8);
    DrawLines(lines);
    line(9);
    surface_reset_target();
    draw_surface_stretched(roll_surface, 0, 0, gw, gh);
    line(10);
    gpu_set_ztestenable(true);
}

void Object_obj_credits_roll_CleanUp_0()
{
    using namespace kit;
    using namespace credits;
    line(1);
    if (surface_exists(roll_surface).Truth()) surface_free(roll_surface);
    line(2);
    PlatterStop(music_voice);
    line(3);
    dozadovi_anim_cycle(0.5, 180, 255);
}

} // namespace game
