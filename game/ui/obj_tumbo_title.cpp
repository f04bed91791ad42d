// obj_tumbo_title: the player as a figure on screens that are not play. On
// the title it springs up towards a fixed height, and rising past a line
// sets off impacts and a fan of rocks from the bottom of the view once per
// showing; it breathes and rocks to and fro, with a drop shadow.

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::tumbo_title {

using namespace kit;
using namespace ui::menu;

void BurstSounds()
{
    PlatterPlay("impact"_s);
    PlatterPlay("destruction"_s);
}

} // namespace ui::tumbo_title

void Object_obj_tumbo_title_Create_0()
{
    using namespace ui::tumbo_title;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    has_ini_hitbox = false;
    line(3);
    main_update = method(anon_40_1_40_qvl_Object_obj_tumbo_title_Create_0);
    line(4);
    AddToAlwaysUpdateEvents(main_update);
    line(5);
    my_hurtbox = noone;
    vspd = 0;
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    i_xscale = 1;
    i_yscale = 1;
    timr2 = 0;
    frequency = 0.08;
    amplitude = 0.05;
    rocks = false;
}

// main_update(): once per frame in Begin Step.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tumbo_title_Create_0(kit::Args)
{
    using namespace ui::tumbo_title;
    const bool held = Value(in_sequence).Truth();
    line(1);
    // Hidden by its sequence: the burst is armed again for the next showing.
    if (held && !Value(visible).Truth()) {
        rocks = false;
        return Value();
    }
    line(2);
    timr2 += 1;
    i_xscale = Value(1) + cos_of(Value(timr2) * frequency) * amplitude;
    i_yscale = Value(1) + sin_of(Value(timr2) * frequency) * amplitude;
    line(3);
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    line(4);
    if (!held) {
        vspd += (Value(69) - y) * 0.4;
        vspd *= 0.85;
        vspd = clamp(vspd, -8.5, 8.5);
        y += vspd;
    }
    line(5);
    if (held && Value(Value(Value(sequence_instance)[sequence])[name]) == "seq_level_complete"_s) return Value();
    line(6);
    if (!Value(rocks).Truth()) {
        const Value py = y;
        if (py > 150 && py < 160) BurstSounds();
        if (py < 160) {
            line(7);
            BurstSounds();
            // Debris made out of the camera's view removes itself in its
            // Create: only a piece still there is given its motion.
            line(8);
            for (const double d : {45.0, 135.0, 225.0, 315.0}) {
                const Value made = instance_create_depth(x, y, Value(depth) - 1, obj_impact);
                with(made, [&] {
                    dir = d;
                    spd = 0.9;
                });
            }
            line(9);
            for (const double d : {135.0, 112.5, 90.0, 67.5, 45.0}) {
                const Value made = instance_create_depth(x, Value(QV)[cam_h], Value(depth) - 1, obj_rocks);
                const Value rx = lengthdir_x(5, d), ry = lengthdir_y(5, d);
                with(made, [&] {
                    hspd = rx;
                    vspd = ry;
                });
            }
            line(10);
            rocks = true;
        }
    }
    return Value();
}

void Object_obj_tumbo_title_Draw_0()
{
    using namespace ui::tumbo_title;
    line(1);
    const Value r = Value(5) * sin_of(Value(current_time) / 500);
    line(2);
    image_index = iindex;
    line(3);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 4, Value(y) + 4, xscale, yscale, Value(image_angle) + r, 0, 0.5);
    line(4);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, Value(image_angle) + r, image_blend, 1);
}

} // namespace game
