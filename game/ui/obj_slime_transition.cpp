// obj_slime_transition: a screen wipe of slime, played once and held on
// its last frame. Dormant until a caller starts it. The light kind covers a
// menu's fade and, carried into another room, goes once it has played; the
// dark kind darkens as it plays and then takes the game to the level-clear
// room, where it has that room's shape spawners spawn and goes.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_slime_transition_Create_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_slime_transition_Create_0);
    ini = method(anon_40_2_40_qvl_Object_obj_slime_transition_Create_0);
    line(3);
    starting_room = room;
    iblend = 16777215;
    dark = false;
    ispeed = sprite_get_speed(sprite_index);
    iindex = 0;
    my_hurtbox = -4;
    xscale = 1;
    yscale = 1;
    line(4);
    create_hurtbox(x, y, sprite_index, 3);
    line(5);
    i_xscale = 1;
    i_yscale = 1;
    anim_finished = false;
    line(6);
    ini();
}

// Update(): play, ease the size, darken, then go or hold the last frame.
kit::Value Script_anon_40_1_40_qvl_Object_obj_slime_transition_Create_0(kit::Args)
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    const bool wrapped = animate_actor().Truth();
    line(2);
    anim_finished = Value(anim_finished).Truth() || wrapped;
    line(3);
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    line(4);
    const bool is_dark = Value(dark).Truth(), finished = Value(anim_finished).Truth();
    if (is_dark) iblend = merge_color(iblend, 0, 0.03);
    line(5);
    if (!is_dark && finished && Value(room) != Value(starting_room)) {
        instance_destroy();
        return Value();
    }
    line(6);
    if (is_dark && finished) {
        if (Value(room) != Value(rm_lvl_clear)) {
            room_goto(rm_lvl_clear);
        } else {
            with(obj_shape_spawner, [] {
                Spawn();
                instance_destroy();
            });
            instance_destroy();
            return Value();
        }
    }
    line(7);
    if (finished) {
        // One step short of the wrap keeps the last frame on screen. A speed
        // stored per second is larger than the frame count and would give a
        // frame before the first: the last frame is held instead.
        Value hold = Value(image_number) - ispeed;
        if (hold < Value(0)) hold = Value(image_number) - 1;
        iindex = hold;
    }
    return Value();
}

// ini(): back to dormant on frame 0, only in the room it was made in.
kit::Value Script_anon_40_2_40_qvl_Object_obj_slime_transition_Create_0(kit::Args)
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    if (Value(room) == Value(starting_room)) {
        iindex = 0;
        death_state = 4;
    }
    return Value();
}

// Begin Step: a running wipe queues its update with the game manager, which
// holds it back during a screen pause.
void Object_obj_slime_transition_Step_1()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    if (Value(death_state) == Value(0)) {
        array_push(Value(QV)[main_update_cbs], Update);
    }
}

void Object_obj_slime_transition_Draw_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, image_angle, iblend, 0.9);
}

} // namespace game
