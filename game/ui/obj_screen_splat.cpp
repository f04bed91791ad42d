// obj_screen_splat: one blob of slime stuck to the screen. It pops in with
// an elastic overshoot, breathes with a slow wobble of its scales, throws a
// spray of slime bits when made, and once told to die slides down, narrows,
// stretches, spins and fades until it removes itself.

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::screen_splat {

using namespace kit;
using namespace ui::menu;

// The wobble targets: a small circle about start_scale, a quarter turn
// apart.
void WobbleTargets()
{
    i_xscale = Value(start_scale) + cos_of(Value(timr2) * frequency) * amplitude;
    i_yscale = Value(start_scale) + sin_of(Value(timr2) * frequency) * amplitude;
}

} // namespace ui::screen_splat

void Object_obj_screen_splat_Create_0()
{
    using namespace ui::screen_splat;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_screen_splat_Create_0);
    line(3);
    death = false;
    splat_in = false;
    shadow = false;
    line(4);
    if (!variable_global_exists("splat_debris_t"_s).Truth()) splat_debris_t = 0;
    line(5);
    parts = Array();
    line(6);
    // One spray for all splats made within 50 ms of each other; the clock
    // is read only outside the settings menus.
    if (!Value(QV)[IsInMenu]().Truth() && Value(current_time) - Value(splat_debris_t) > 50) {
        splat_debris_t = current_time;
        slime_bits_spawn(parts, x, y);
    }
    line(7);
    splat_t = 0;
    ialpha = choose(0.9, 0.8, 0.7, 0.6, 0.5);
    ispeed = 0;
    iindex = 0;
    line(8);
    start_scale = random_range(0.3, 1);
    i_xscale = 1;
    i_yscale = 1;
    xscale = start_scale;
    yscale = start_scale;
    line(9);
    timr2 = 0;
    frequency = random_range(0.01, 0.05);
    amplitude = random_range(0.01, 0.05);
    iangle = random_range(0, 360);
}

// Update(): bits, frame, wobble, then the pop-in or the dissolve.
kit::Value Script_anon_40_1_40_qvl_Object_obj_screen_splat_Create_0(kit::Args)
{
    using namespace ui::screen_splat;
    line(1);
    slime_bits_update(parts);
    line(2);
    animate_actor();
    line(3);
    timr2 += 1;
    WobbleTargets();
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    line(4);
    if (Value(splat_in).Truth() && !Value(death).Truth()) {
        splat_t += 1;
        Value t = Value(splat_t) / 5;
        if (Value(splat_t) >= 5) {
            // The elastic ring starts from an overshoot of 1.5.
            const Value s = Value(splat_t) - 5;
            t = Value(1) + Value(0.5) * exp_of(Value(-0.3) * s) * cos_of(Value(1.1) * s);
        }
        xscale = Value(start_scale) * t;
        yscale = Value(start_scale) * t;
        if (Value(splat_t) > 30) splat_in = false;
    }
    line(5);
    if (Value(death).Truth()) {
        start_scale = approach(start_scale, 0, 0.01);
        y += 10;
        ialpha = approach(ialpha, 0, 0.01);
        if (Value(ialpha) <= 0) instance_destroy();
        xscale = start_scale;
        yscale = Value(1) + (Value(1) - start_scale) * 3;
        iangle += 13;
    } else {
        line(6);
        timr2 += 1;
        WobbleTargets();
    }
    return Value();
}

void Object_obj_screen_splat_Draw_0()
{
    using namespace ui::screen_splat;
    line(1);
    // A splat of a menu sequence draws the menu effect's bits beneath it.
    if (Value(in_sequence).Truth() && variable_global_exists("seq_menu_draw"_s).Truth()) {
        const Value record = seq_menu_draw;
        if (is_struct(record).Truth()) slime_bits_draw(record[parts]);
    }
    line(2);
    slime_bits_draw(parts);
    line(3);
    if (Value(shadow).Truth()) {
        draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, iangle, 0x151515,
                        Value(ialpha) * 0.5);
    }
    line(4);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, ialpha);
}

} // namespace game
