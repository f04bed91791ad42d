// obj_tv's Draw: the selected level's picture on the central screen with its
// title, then the ring of television sets, one per world, each at the depth
// of its point on the ring and scaled by it; the selected set's screen is
// lit once the static is gone. The totals, the level's record and the lock
// text (obj_tv_records.cpp) follow within the same event.

#include "game/ui/LevelSelectNames.h"
#include "game/ui/TvScreen.h"

namespace game {

namespace level_select {

using namespace kit;

void GreySetup(const Value& grey)
{
    shader_set(shd_grey);
    const Value u_time = shader_get_uniform(shd_grey, "u_fTime"_s);
    const Value u_grey = shader_get_uniform(shd_grey, "u_fGrey"_s);
    shader_set_uniform_f(u_grey, grey);
    shader_set_uniform_f(u_time, Value(current_time) / 1667);
}

} // namespace level_select

namespace level_select_screen {

using namespace kit;
using namespace level_select;

// A filled rectangle in the current colour and alpha, as one strip. Plain
// code rather than a method made every frame: the screen draws 21 of them.
void quad(const Value& x1, const Value& y1, const Value& x2, const Value& y2)
{
    draw_primitive_begin(5);
    draw_vertex(x1, y1);
    draw_vertex(x2, y1);
    draw_vertex(x1, y2);
    draw_vertex(x2, y2);
    draw_primitive_end();
}

// The name text of the level's key: group, then entry, of the language's
// table; undefined when either is missing.
Value NameText(const Value& lang, const Value& parts)
{
    if (parts.ArrayLength() < 1) return Value();
    const Value group = variable_struct_get(lang, parts[0].get());
    if (group.IsUndefined() || parts.ArrayLength() < 2) return Value();
    return variable_struct_get(group, parts[1].get());
}

// Step 4: the picture, through the glint when the level is open and grey
// when it is closed, flickering a little, and the title above it.
void DrawPicture(const Shared& shared, const Value& lang, const Value& parts)
{
    line(40);
    const Value manager = Value(QV);
    const Value name_text = NameText(lang, parts);
    line(41);
    Value picture = struct_get_from_hash(level_struct, background);
    if (picture.IsUndefined() || picture == Value(-1)) picture = default_picture;
    line(42);
    if (shared.open) {
        glint_set(0, undefined);
        shader_set_uniform_f(shader_get_uniform(shd_glint, "u_time"_s), (Value(current_time) % 3600000) * 0.004);
        shader_set_uniform_f(shader_get_uniform(shd_glint, "u_period"_s), 96);
        shader_set_uniform_f(shader_get_uniform(shd_glint, "u_min"_s), 0.6);
        shader_set_uniform_f(shader_get_uniform(shd_glint, "u_scan"_s), Value(current_time) / 1667);
    } else {
        GreySetup(1);
    }
    line(43);
    const Value scale = Value(manager[cam_w]) / surface_get_width(application_surface);
    const Value t = real_current_time;
    const Value shade = sin_of(t / 45) * 0.025 + 0.045 + sin_of(t / 173) * 0.02;
    line(44);
    draw_sprite_ext(picture, 0, Value(manager[cam_w]) / 2, Value(manager[cam_h]) / 2, scale, scale, shared.wobble,
                    merge_colour(c_white, c_black, shade), 1);
    shader_reset();
    line(45);
    Value title = string_of("[{0}][fa_center]"_s, small_font);
    line(46);
    if (Value(static_timer) + 15 > Value(0.5)) {
        dozadovi_anim_wheel(3, 7, 0.66);
        const Value k = Value(1) + Value(0.4) * max_of(Value(static_timer) + 15, 0) / 15;
        title += string_of("[wheel][scale,{0},{1} ]"_s, k, k);
    }
    line(47);
    Value text = dozadovi(string_of("{0}{1}[/s]"_s, title, name_text), undefined);
    text = text[set_animation_time](shared.frame_time);
    text = text[shadow](c_black, 0.5);
    text = text[transform](1, 1, shared.wobble);
    text[draw](Value(manager[cam_x]) + Value(manager[cam_w]) / 2 - shared.wobble * 0.8, Value(manager[cam_y]) + 34);
}

// The lit screen of the selected set: the splat while entering, the inner
// shadow along the top and left edges and the glare in the top-right corner.
void DrawLitScreen(const Value& px, const Value& py, const Value& s)
{
    line(50);
    const Value x1 = px - Value(57) * s, y1 = py - Value(38) * s, x2 = px + Value(58) * s, y2 = py + Value(30) * s;
    line(51);
    if (entering) {
        const Value t = enter_t;
        const Value size = t < Value(5) ? t / 5
                                        : Value(1) + Value(0.5) * exp_of(-(t - 5) * 0.3) * cos_of((t - 5) * 1.1);
        const Value k = Value(1.1) * size * s;
        draw_sprite_ext(splat_sprite, splat_fr, px + Value(2) * s, py - Value(3) * s, k, k, splat_ang, splat_shadow,
                        0.5);
        draw_sprite_ext(splat_sprite, splat_fr, px, py - Value(5) * s, k, k, splat_ang, c_white, 1);
    }
    line(52);
    draw_set_colour(c_black);
    draw_set_alpha(0.3);
    quad(x1, y1, x2, y1 + Value(5) * s);
    quad(x1, y1 + Value(5) * s, x1 + Value(5) * s, y2);
    draw_set_alpha(0.15);
    quad(x1 + Value(5) * s, y1 + Value(5) * s, x2, y1 + Value(7) * s);
    quad(x1 + Value(5) * s, y1 + Value(7) * s, x1 + Value(7) * s, y2);
    line(53);
    draw_set_colour(c_white);
    draw_set_alpha(0.12);
    for (int j = 0; j <= 10; ++j) {
        quad(x2 - Value(36 - 3 * j) * s, y1 + Value(2 + 2 * j) * s, x2, y1 + Value(4 + 2 * j) * s);
    }
    for (int j = 0; j <= 5; ++j) {
        quad(x2 - Value(20 - 3 * j) * s, y1 + Value(2 + 2 * j) * s, x2, y1 + Value(4 + 2 * j) * s);
    }
    line(54);
    draw_set_alpha(1);
}

// Step 5: the ring, each set at the depth of its point, the front one at
// scale 1, the one opposite it at 0.16.
void DrawRing(const Shared& shared)
{
    line(60);
    const Value list = carousel, points = positions, depths = depth_pos;
    const int32_t n = list.ArrayLength();
    const Value nearest = depths.ArrayLength() > 0 ? min_of.CallWithArray(depths) : Value(0);
    const Value span = abs_of(nearest) * 2;
    const Value save = static_get(SaveFile);
    const Value world_count = array_length(worlds);
    const bool idle = Value(state) == Value(main_update);
    line(61);
    for (int32_t k = 0; k < n && k < points.ArrayLength(); ++k) {
        const Value sprite = list[k].get(), p = points[k].get();
        const Value px = Value(x) + p[0].get(), py = Value(y) + p[1].get() + 3;
        gpu_set_depth(shared.base_depth + p[2].get());
        // A ring whose depths are all 0 (no idle frame yet) draws every set
        // at full size rather than dividing by a span of 0.
        Value s = span == Value(0) ? Value(1) : Value(1) - Value(0.6) * ((p[2].get() + abs_of(nearest)) / span);
        s = s * s;
        line(62);
        if (Value(static_timer) <= Value(0.5) && idle && Value(k) == Value(save[world_id])) {
            DrawLitScreen(px, py, s);
        } else {
            GreySetup(0);
            draw_rectangle_colour(px - Value(64) * s, py - Value(40) * s, px + Value(64) * s, py + Value(40) * s,
                                  dark_screen, dark_screen, dark_screen, dark_screen, false);
            shader_reset();
        }
        line(63);
        Value tint = c_white;
        if (k > 0 && !save[GetWorldCompletion](k - 1).Truth()) {
            tint = locked_tint;
        } else if (Value(k) >= world_count) {
            tint = locked_tint;
        }
        line(64);
        if (sprite != Value(-1)) {
            const Value angle = Value(image_angle) + shared.wobble;
            draw_sprite_ext(sprite, iindex, px + Value(2) * s, py + Value(2) * s, s, s, angle, c_black, 0.5);
            draw_sprite_ext(sprite, iindex, px, py, s, s, angle, tint, 1);
            if (tint != Value(c_white)) {
                draw_sprite_ext(lock_chains, 0, px, py, s, s, angle, c_white, 1);
                draw_sprite_ext(lock_padlock, 0, px, py, s, s, angle, c_white, 1);
            }
        }
    }
}

} // namespace level_select_screen

void Object_obj_tv_Draw_0()
{
    using namespace level_select;
    using namespace level_select_screen;
    line(1);
    real_current_time = current_time;
    Shared shared;
    shared.frame_time = Value(real_current_time) / 16.666666667;
    line(2);
    const Value manager = Value(QV);
    if (Value(manager[is_system_paused]).Truth()) return;
    line(3);
    shared.wobble = sin_of(Value(real_current_time) / 500);
    const Value parts = string_split(string_lower(level_name), "."_s);
    const Value lang = manager[selected_lang];
    const Value numbers = is_struct(lang).Truth() ? struct_get_from_hash(lang, numeric) : Value();
    shared.prefix = is_struct(numbers).Truth() ? struct_get_from_hash(numbers, quantity_prefix) : Value(""_s);
    shared.suffix = is_struct(numbers).Truth() ? struct_get_from_hash(numbers, quantity_suffix) : Value(""_s);
    shared.entry = static_get(SaveFile)[CanEnterLevel](level_address);
    shared.open = Value(shared.entry[success]).Truth();
    line(4);
    if (Value(state) == Value(main_update)) {
        static_timer -= 1;
        if (static_timer <= 0) DrawPicture(shared, lang, parts);
    }
    line(5);
    shared.base_depth = gpu_get_depth();
    DrawRing(shared);
    line(6);
    DrawRecords(shared);
    line(7);
    gpu_set_depth(shared.base_depth);
}

} // namespace game
