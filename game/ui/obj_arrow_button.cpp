// obj_arrow_button: the level-select screen's two arrows (iindex 1 the left,
// 0 the right). A press of its own direction, or a click on its box grown by
// 4 pixels, moves the selection one level through the save data while the
// television is idle: a squash pulse, the "coin" sound, the level's music
// when the world changed, and the television's turn. Between presses the
// button's scales wobble slowly; it draws nothing.

#include "game/ui/LevelSelectNames.h"

namespace game {

namespace level_select_arrow {

using namespace kit;
using namespace level_select;

void Wobble()
{
    timr2 += 1;
    i_xscale = Value(1) + cos_of(Value(timr2) * frequency) * amplitude;
    i_yscale = Value(1) + sin_of(Value(timr2) * frequency) * amplitude;
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
}

// The press, with the save's step (DecrementLevel or IncrementLevel) and the
// television's turn (swap_left or swap_right); false when a television is
// busy, and the update ends there.
bool Press(const Var& step, const Var& turn)
{
    line(10);
    bool idle = true;
    with(obj_tv, [&] {
        if (Value(state) != Value(main_update) || entering.get().Truth()) idle = false;
        return idle;
    });
    if (!idle) return false;
    line(11);
    const Value save = static_get(SaveFile);
    const bool ok = Value(save[step]()).Truth();
    line(12);
    if (ok) static_get(SoundPlayer)[PlayLevelTrack]();
    line(13);
    xgum = 1.4;
    ygum = 0.7;
    line(14);
    PlatterPlay("coin"_s);
    line(15);
    with(obj_tv, [&] {
        level_data = ini_level_data(save[world_id], save[level_id]);
        button_pressed_timer = 6;
        prev_world = save[world_id];
        if (ok) {
            param_t = 0;
            state = turn.get();
        }
    });
    return true;
}

} // namespace level_select_arrow

void Object_obj_arrow_button_Create_0()
{
    using namespace level_select;
    line(1);
    event_inherited();
    line(2);
    j_jump_buffer = 0;
    j_action_buffer = 0;
    visible = false;
    line(3);
    main_update = method(anon_40_1_40_qvl_Object_obj_arrow_button_Create_0);
    AddToUpdateEvents(main_update);
    line(4);
    timr = 0;
    vspd = 0;
    ialpha = 0;
    ispeed = 0;
    iindex = 0;
    timr2 = 0;
    xgum = 1;
    ygum = 1;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    line(5);
    frequency = random_range(0.06, 0.1);
    amplitude = random_range(0.05, 0.1);
    line(6);
    pause_frames = 20;
}

// main_update(): the arrow's own direction or a click on it, then the wobble.
kit::Value Script_anon_40_1_40_qvl_Object_obj_arrow_button_Create_0(kit::Args)
{
    using namespace level_select;
    using namespace level_select_arrow;
    line(1);
    update_input();
    line(2);
    bool clicked = InputMousePressed(1).Truth();
    if (clicked) {
        clicked = point_in_rectangle(InputMouseRoomX(), InputMouseRoomY(), Value(bbox_left) - 4, Value(bbox_top) - 4,
                                     Value(bbox_right) + 4, Value(bbox_bottom) + 4)
                      .Truth();
    }
    line(3);
    if (iindex) {
        if (j_left_pressed.get().Truth() || clicked) {
            if (!Press(DecrementLevel, swap_left)) return Value();
        }
    } else if (j_right_pressed.get().Truth() || clicked) {
        if (!Press(IncrementLevel, swap_right)) return Value();
    }
    line(5);
    Wobble();
    return Value();
}

void Object_obj_arrow_button_Step_0()
{
    using namespace level_select_arrow;
    line(1);
    Wobble();
    line(2);
    event_inherited();
}

void Object_obj_arrow_button_Draw_0() {}

} // namespace game
