// MAIN_MENU: the title screen's menu. One page of three entries on a short
// arc beside the title figure, a pointer that swings on a damped spring to
// the selected entry, and a fresh splat behind the selected label at every
// change. Up and down or the mouse select; accept, action or a left click
// confirm: play, settings or exit.

#include "game/input/InputConstants.h"
#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::main_menu {

using namespace kit;
using namespace ui::menu;

// The radius of the entry arc.
Value ArcRadius()
{
    return sprite_get_width(spr_menu_720) + 6;
}

// The fader's state: 1 while fading out, 0 when idle.
Value FaderState()
{
    return Value(FADER)[state];
}

// The title figure the menu sits beside (its first instance).
Value TitleFigure()
{
    return instance_find(obj_tumbo_title, 0);
}

// Every live splat starts to dissolve.
void RetireSplats()
{
    with(obj_screen_splat, [&] { death = true; });
}

} // namespace ui::main_menu

void Object_MAIN_MENU_Create_0()
{
    using namespace ui::main_menu;
    line(1);
    j_action_buffer = 0;
    j_jump_buffer = 0;
    line(2);
    main_update = method(anon_40_54_40_qvl_Object_MAIN_MENU_Create_0);
    menu_splat = method(anon_40_3184_40_qvl_Object_MAIN_MENU_Create_0);
    Update = main_update;
    line(3);
    timr2 = 0;
    destroy = false;
    page_draw_x = 156;
    page_draw_y = -40;
    interact = false;
    timr = 0;
    draw = false;
    cursor_ang_vel = 0;
    page_idx = 0;
    cursor_idx = 0;
    splat_ang = 0;
    splat_started = false;
    cursor_angle = 90;
    cursor_angle_tar = 0;
    active_sequence = undefined;
    line(4);
    const Value main_page = New(MenuPage);
    main_page[entries] = Array(New(MenuEntry, "play_game_token"_s, method(anon_40_4517_40_qvl_Object_MAIN_MENU_Create_0)),
                               New(MenuEntry, "choose_settings_token"_s,
                                   method(anon_40_4969_40_qvl_Object_MAIN_MENU_Create_0)),
                               New(MenuEntry, "exit_game_token"_s, method(anon_40_5510_40_qvl_Object_MAIN_MENU_Create_0)));
    line(5);
    page = Array(main_page, New(MenuPage));
}

void Object_MAIN_MENU_Step_0()
{
    using namespace ui::main_menu;
    line(1);
    if (crash_page_up().Truth()) return;
    line(2);
    update_input();
    line(3);
    Update();
}

// main_update(): input, hover, confirm and the pointer while interactive;
// then the menu's appearance, shown by its sequence or once the title
// figure has risen.
kit::Value Script_anon_40_54_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    const Value font = big_font;
    const Value title = TitleFigure();
    line(1);
    if (Value(interact).Truth()) {
        const Value current = Value(page)[Value(page_idx)];
        current[Update]();
        line(2);
        if (Value(page_idx) != Value(0)) return Value();
        line(3);
        const Value prev = cursor_idx;
        line(4);
        if (FaderState() != Value(1)) {
            if (Value(j_down_pressed).Truth()) {
                cursor_idx += 1;
            } else if (Value(j_up_pressed).Truth()) {
                cursor_idx -= 1;
            }
        }
        line(5);
        Value hover = -1;
        if (Value(draw).Truth()) {
            const Value list = Value(Value(page)[0])[entries];
            const Value mx = InputMouseRoomX(), my = InputMouseRoomY();
            for (Value i = 0; i < array_length(list); i += 1) {
                const Value entry = list[i];
                const Value w = ArcRadius();
                const Value ex = Value(page_draw_x) + entry[ox] + lengthdir_x(w, Value(-15) * i);
                const Value ey = Value(page_draw_y) + lengthdir_y(w, Value(-15) * i);
                const Value el = dozadovi(string_of("[{0}][fa_right]"_s, font) + MenuLabelText(entry[label]));
                const Value gw = el[get_width](), gh = el[get_height]();
                if (point_in_rectangle(mx, my, ex - gw - 4, ey - 2, ex + 4, ey + gh + 2).Truth()) hover = i;
            }
        }
        line(6);
        if (hover != Value(-1) && FaderState() != Value(1) &&
            (InputMouseMoved().Truth() || InputMousePressed(1).Truth())) {
            cursor_idx = hover;
        }
        line(7);
        cursor_idx = clamp(cursor_idx, 0, 2);
        line(8);
        current[highlighted] = cursor_idx;
        line(9);
        if (FaderState() == Value(0) &&
            (InputPressedMany(Array(input::INPUT_VERB::ACCEPT, input::INPUT_VERB::ACTION)).Truth() ||
             (hover != Value(-1) && InputMousePressed(1).Truth()))) {
            const Value ents = current[entries];
            if (Value(cursor_idx) < array_length(ents)) {
                RetireSplats();
                const Value chosen = ents[Value(cursor_idx)];
                chosen[on_pressed]();
            }
        }
        line(10);
        if (Value(cursor_idx) != prev) {
            PlatterPlay(snd_punch, false, 0.6);
            menu_splat();
        } else if (!Value(splat_started).Truth() && Value(draw).Truth()) {
            menu_splat();
        }
        line(11);
        if (Value(page_idx) == Value(0)) {
            const Value target = Value(-15) * cursor_idx;
            cursor_ang_vel += Value(0.42) * angle_difference(cursor_angle, target);
            cursor_ang_vel *= 0.75;
            cursor_angle -= cursor_ang_vel;
        }
    }
    line(12);
    if (Value(in_sequence).Truth()) {
        if (Value(visible).Truth()) {
            draw = true;
            with(obj_tumbo_title, [&] { iindex = 1; });
            interact += 1;
        } else {
            draw = false;
            interact = -10;
        }
    } else if (Value(title[y]) <= 110) {
        timr += 1;
        if (Value(timr) > 20) {
            with(obj_tumbo_title, [&] { iindex = 1; });
            draw = true;
        }
        if (Value(timr) > 30) interact = true;
    }
    line(13);
    if (Value(draw).Truth()) page_draw_y = approach(page_draw_y, Value(title[y]) - 12, 6);
    return Value();
}

// menu_splat(): a new splat behind the selected label; the old ones
// dissolve.
kit::Value Script_anon_40_3184_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    splat_started = true;
    line(2);
    if (!layer_exists("front_layer"_s).Truth()) return Value();
    line(3);
    const Value ang = Value(-15) * cursor_idx;
    const Value w = ArcRadius();
    const Value entry = Value(Value(Value(page)[0])[entries])[Value(cursor_idx)];
    const Value el = dozadovi("[fnt_shadow]"_s + MenuLabelText(entry[label]));
    line(4);
    const Value sx = Value(page_draw_x) + entry[ox] + lengthdir_x(w, ang) - Value(el[get_width]()) / 2;
    const Value sy = Value(TitleFigure()[y]) - 12 + lengthdir_y(w, ang) + Value(el[get_height]()) / 2;
    line(5);
    splat_ang = (Value(splat_ang) + choose(90, 180, 270)) % Value(360);
    const Value a = splat_ang;
    line(6);
    PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
    line(7);
    RetireSplats();
    line(8);
    const Value made = instance_create_layer(sx, sy, "front_layer"_s, obj_screen_splat);
    with(made, [&] {
        splat_in = true;
        visible = false;
        start_scale = 1;
        xscale = 0;
        yscale = 0;
        amplitude = 0;
        ialpha = 1;
        iangle = a;
        iindex = irandom(2);
    });
    return Value();
}

// Play: the sounds, the slime wipe and the fade out; the game starts when
// the fade has closed.
kit::Value Script_anon_40_4517_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    PlatterPlay(snd_impact);
    PlatterPlay(snd_sfx_141);
    PlatterPlay("splash"_s);
    line(2);
    with(obj_slime_transition, [&] { death_state = 0; });
    line(3);
    fade_out(128, 72, method(anon_40_4708_40_qvl_Script_anon_40_4517_40_qvl_Object_MAIN_MENU_Create_0));
    return Value();
}

// The end of play's fade: the first room with fresh level data, the menu
// gone, the fade in.
kit::Value Script_anon_40_4708_40_qvl_Script_anon_40_4517_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    room_goto(rm_lvl_select);
    line(2);
    with(QV, [&] { data = ini_level_data(1, 1); });
    line(3);
    instance_destroy();
    line(4);
    fade_in(undefined, undefined, undefined);
    return Value();
}

// Settings: the sounds, the slime wipe and the fade out; the settings menu
// opens when the fade has closed.
kit::Value Script_anon_40_4969_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    PlatterPlay(snd_sfx_141);
    PlatterPlay("splash"_s);
    line(2);
    with(obj_slime_transition, [&] { death_state = 0; });
    line(3);
    fade_out(128, 72, method(anon_40_5140_40_qvl_Script_anon_40_4969_40_qvl_Object_MAIN_MENU_Create_0));
    return Value();
}

// The end of settings' fade: the wipe dormant again, page 1 current, the
// settings menu open beside the title.
kit::Value Script_anon_40_5140_40_qvl_Script_anon_40_4969_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    with(obj_slime_transition, [&] {
        iindex = 0;
        anim_finished = false;
        death_state = 4;
    });
    line(2);
    page_idx += 1;
    line(3);
    const Value manager = QV;
    manager[CreateSettingsMenu](256, 0, seq_game_menu);
    line(4);
    fade_in(undefined, undefined, undefined);
    return Value();
}

// Exit.
kit::Value Script_anon_40_5510_40_qvl_Object_MAIN_MENU_Create_0(kit::Args)
{
    using namespace ui::main_menu;
    line(1);
    game_end();
    return Value();
}

void Object_MAIN_MENU_Draw_0()
{
    using namespace ui::main_menu;
    if (!Value(draw).Truth()) return;
    const Value title = TitleFigure();
    const Value tx = title[x], ty = title[y];
    line(1);
    with(obj_screen_splat, [&] {
        slime_bits_draw(parts);
        draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, iangle, 0x151515,
                        Value(ialpha) * 0.5);
        draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, ialpha);
    });
    line(2);
    draw_sprite_ext(spr_menu_720, 0, tx + 4, ty + 4, 1, 1, cursor_angle, 0, 0.5);
    line(3);
    draw_sprite_ext(spr_menu_720, 0, tx, ty + 4, 1, 1, cursor_angle, 16777215, 1);
    line(4);
    const Value current = Value(page)[Value(page_idx)];
    current[Draw](page_draw_x, page_draw_y);
}

} // namespace game
