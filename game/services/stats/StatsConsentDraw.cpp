// The consent question's drawing (functions of scr_stats): either form from
// its layout on the GUI layer, in the crash page's framed box; the splat
// that springs behind the selected entry; and, once per GUI draw, the
// settings menu's box while its hook runs, with the slime transition drawn
// again over it while the box hands over to the key-binding menu.

#include "game/services/stats/ConsentNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace stats_consent::draw_form {

kit::Var _fx{"_fx"}, _xh{"_xh"}, sel{"sel"}, fr{"fr"}, ang{"ang"};
kit::Var fnt_small_shadow{"fnt_small_shadow"}, fnt_small_shadow_jp{"fnt_small_shadow_jp"},
    fnt_small_shadow_ru{"fnt_small_shadow_ru"}, fnt_small_shadow_ch{"fnt_small_shadow_ch"};
kit::Var view_camera{"view_camera"}, sprite_index{"sprite_index"}, image_index{"image_index"}, x{"x"}, y{"y"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, image_angle{"image_angle"},
    image_blend{"image_blend"};

kit::Builtin draw_sprite_ext{"draw_sprite_ext"}, gpu_set_ztestenable{"gpu_set_ztestenable"}, choose{"choose"},
    irandom{"irandom"}, random_range{"random_range"}, exp_of{"exp"}, cos_of{"cos"},
    camera_get_view_x{"camera_get_view_x"}, camera_get_view_y{"camera_get_view_y"},
    camera_get_view_width{"camera_get_view_width"}, camera_get_view_height{"camera_get_view_height"};

constexpr double c_white = 16777215;
constexpr double c_pink = 13533951;
constexpr double c_lavender = 14198457;
constexpr double c_black = 0;
constexpr double c_shadow = 1381653;

// The sprites of the question: the splat the menus' selection uses too, the
// check box (frame 1 ticked) and the selector's arrows (0 left, 5 right).
const auto& splat_sprite = spr_menu_364;
const auto& check_sprite = spr_stats_check;
const auto& arrow_sprite = spr_menu_009;

// A text element drawn at (px, py) in a colour at full alpha.
void DrawText(const Value& element, const Value& colour, const Value& px, const Value& py)
{
    element[blend](colour, 1);
    element[draw](px, py);
}

// The box form's content, in drawing order.
void DrawBox(const Value& form, const Value& selected, const Value& r, const Value& xo)
{
    const Value s = form[sc], row_h = form[rh], parts = form[p];
    const Value centre = form[cx];
    line(10);
    if (selected == Value("binds"_s)) {
        stats_splat(centre, Value(form[bind_y]) + row_h / Value(2), selected, s);
    } else {
        stats_splat(form[t_x], (r[1] + r[3]) / Value(2), selected, s);
    }
    line(11);
    const bool on_binds = selected == Value("binds"_s);
    DrawText(stats_txt(parts, parts[bind], on_binds), on_binds ? c_pink : c_white, centre, form[bind_y]);
    line(12);
    // A 16 x scale box centred on the share text's middle.
    const Value cy = Value(form[t_y]) + Value(form[te_h]) / Value(2) - xo - Value(8) * s;
    const Value frame = Value(stats_consent::stats_consent) == Value(1) ? 1 : 0;
    draw_sprite_ext(check_sprite, frame, Value(form[cb_x]) + Value(2) * s, cy + Value(2) * s, s, s, 0, c_black, 0.5);
    draw_sprite_ext(check_sprite, frame, form[cb_x], cy, s, s, 0, c_white, 1);
    line(13);
    const bool on_share = selected == Value("share"_s);
    DrawText(stats_txt(parts, parts[t], on_share, parts[tw]), on_share ? c_pink : c_white, form[t_x], form[t_y]);
    line(14);
    const Value mx = InputMouseGuiX(), my = InputMouseGuiY();
    const Value prompts = stats_prompts(form);
    const Value y0 = form[pr_y];
    for (int32_t i = 0; i < 2; ++i) {
        const Value q = prompts[i];
        const Value area = q[box];
        const bool hovered = point_in_rectangle(mx, my, area[0], area[1], area[2], area[3]).Truth();
        const Value text = q[t];
        text[blend](c_black, 0.5);
        text[draw](Value(q[tx]) + Value(2) * s, y0 + xo + Value(2) * s);
        DrawText(text, hovered ? c_pink : c_white, q[tx], y0 + xo);
        const Value icon = q[ic];
        if (icon != Value(-1)) {
            // The icon's bounding box: its left edge on ix, its middle on
            // the prompts' line.
            const Value icon_x = Value(q[ix]) - (sprite_get_bbox_left(icon) - sprite_get_xoffset(icon)) * s;
            const Value icon_y =
                y0 - ((sprite_get_bbox_top(icon) + sprite_get_bbox_bottom(icon) + Value(1)) / Value(2) -
                      sprite_get_yoffset(icon)) *
                         s;
            draw_sprite_ext(icon, 0, icon_x + Value(2) * s, icon_y + Value(2) * s, s, s, 0, c_shadow, 0.5);
            draw_sprite_ext(icon, 0, icon_x, icon_y, s, s, 0, c_white, 1);
        }
    }
}

// The page form's content, in drawing order.
void DrawPage(const Value& form, const Value& selected, const Value& r)
{
    const Value b = form[bs], parts = form[p];
    const Value centre = form[cx];
    const bool on_lang = selected == Value("lang"_s);
    line(20);
    if (!on_lang) {
        stats_splat((r[0] + r[2]) / Value(2), (r[1] + r[3]) / Value(2), selected, b);
    } else {
        // The language is part of the selection: a new one restarts the splat.
        stats_splat(centre, form[ar_y], selected + Value(save_data)[selected_lang], b);
    }
    line(21);
    DrawText(stats_txt(parts, parts[lab]), c_white, centre, form[lab_y]);
    line(22);
    DrawText(stats_txt(parts, parts[ln], on_lang), on_lang ? c_pink : c_white, centre, form[ln_y]);
    line(23);
    // Each arrow's bounding-box middle at aw either side of the centre.
    const Value ax = ((sprite_get_bbox_left(arrow_sprite) + sprite_get_bbox_right(arrow_sprite) + Value(1)) / Value(2) -
                      sprite_get_xoffset(arrow_sprite)) *
                     b;
    const Value ay = ((sprite_get_bbox_top(arrow_sprite) + sprite_get_bbox_bottom(arrow_sprite) + Value(1)) / Value(2) -
                      sprite_get_yoffset(arrow_sprite)) *
                     b;
    const Value half = form[aw], middle = form[ar_y];
    draw_sprite_ext(arrow_sprite, 0, centre - half - ax, middle - ay, b, b, 0, c_white, 1);
    draw_sprite_ext(arrow_sprite, 5, centre + half - ax, middle - ay, b, b, 0, c_white, 1);
    line(24);
    DrawText(stats_txt(parts, parts[t], false, parts[ww]), c_white, centre, form[t_y]);
    line(25);
    const Value names = form[ids];
    for (int32_t i = 1; i <= 2; ++i) {
        const Value k = names[i];
        const bool is_yes = k == Value("yes"_s);
        const bool on_k = selected == k;
        DrawText(stats_txt(parts, is_yes ? Value(parts[yes]) : Value(parts[no]), on_k), on_k ? c_pink : c_white,
                 is_yes ? Value(form[yes_x]) : Value(form[no_x]), form[yn_y]);
    }
}

} // namespace stats_consent::draw_form

// stats_box_draw(layout): one form, framed, from its layout.
kit::Value Script_stats_box_draw(kit::Args args)
{
    using namespace stats_consent;
    using namespace stats_consent::draw_form;
    const Value form = args[0];
    line(1);
    const Value corrections = statics([](const Value& s) {
        s[_xh] = Struct({{fnt_small_shadow, 5}, {fnt_small_shadow_jp, 5}, {fnt_small_shadow_ru, 2},
                         {fnt_small_shadow_ch, 1}});
    })[_xh];
    const Value s = form[sc];
    const Value selected = Value(form[ids])[stats_sel];
    const Value r = Value(form[rect])[stats_sel];
    line(2);
    const Value left = form[bx], top = form[by];
    crash_box_frame(left, top, left + Value(form[bw]), top + Value(form[bh]), form[bs]);
    line(3);
    gpu_set_ztestenable(false);
    line(4);
    // Fonts sit differently on their line; one the table lacks needs nothing.
    const Value correction = struct_get(corrections, Value(form[p])[fn]);
    const Value xo = (correction.IsUndefined() ? Value(0) : correction) * s;
    line(5);
    if (Value(form[menu]).Truth()) {
        DrawBox(form, selected, r, xo);
    } else {
        DrawPage(form, selected, r);
    }
    line(6);
    DrawText(Value(form[p])[u], c_lavender, form[cx], form[u_y]);
    line(7);
    gpu_set_ztestenable(true);
    return Value();
}

// stats_splat(x, y, sel, scale): the splat behind the selected entry,
// restarted with a turn, a frame and a sound whenever the selection changes.
kit::Value Script_stats_splat(kit::Args args)
{
    using namespace stats_consent;
    using namespace stats_consent::draw_form;
    const Value px = args[0], py = args[1], selection = args[2], size = args[3];
    line(1);
    const Value fx = statics([](const Value& s) {
        s[_fx] = Struct({{sel, ""_s}, {t, 0}, {ang, 0}, {fr, 0}});
    })[_fx];
    line(2);
    if (Value(fx[sel]) != selection || Value(stats_splat_kick).Truth()) {
        stats_splat_kick = false;
        fx[sel] = selection;
        fx[t] = 0;
        fx[ang] = (Value(fx[ang]) + choose(90, 180, 270)) % Value(360);
        fx[fr] = irandom(2);
        PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
    }
    line(3);
    fx[t] = Value(fx[t]) + Value(1);
    line(4);
    // Grows over four frames, then a damped spring from 1.5 settles on 1.
    const Value frames = fx[t];
    Value k;
    if (frames < Value(5)) {
        k = frames / Value(5);
    } else {
        const Value e = frames - Value(5);
        k = Value(1) + Value(0.5) * exp_of(Value(-0.3) * e) * cos_of(Value(1.1) * e);
    }
    line(5);
    const Value scale_k = k * size;
    draw_sprite_ext(splat_sprite, fx[fr], px + Value(2) * size, py + Value(2) * size, scale_k, scale_k, fx[ang],
                    c_shadow, 0.5);
    line(6);
    draw_sprite_ext(splat_sprite, fx[fr], px, py, scale_k, scale_k, fx[ang], c_white, 1);
    return Value();
}

// stats_draw(): the settings menu's box in a frame whose step ran its hook.
kit::Value Script_stats_draw(kit::Args)
{
    using namespace stats_consent;
    using namespace stats_consent::draw_form;
    line(1);
    if (!Value(stats_prompt_on).Truth()) return Value();
    stats_prompt_on = false;
    line(2);
    if (Value(stats_menu).Truth()) stats_box_draw(stats_layout(true));
    line(3);
    if (Value(stats_menu).Truth() && Value(stats_hold).Truth()) {
        // The transition is drawn in the room, under the GUI: again over the
        // box, mapped from the room through view 0's camera.
        const Value cam = view_camera[0];
        const Value sx = display_get_gui_width() / camera_get_view_width(cam);
        const Value sy = display_get_gui_height() / camera_get_view_height(cam);
        const Value vx = camera_get_view_x(cam), vy = camera_get_view_y(cam);
        with(obj_slime_transition, [&] {
            // One without a sprite shows nothing in the room: nothing here
            // either, where drawing it would stop the game with an error.
            if (!sprite_exists(sprite_index).Truth()) return;
            draw_sprite_ext(sprite_index, image_index, (Value(x) - vx) * sx, (Value(y) - vy) * sy,
                            Value(image_xscale) * sx, Value(image_yscale) * sy, image_angle, image_blend, 0.9);
        });
    }
    return Value();
}

} // namespace game
