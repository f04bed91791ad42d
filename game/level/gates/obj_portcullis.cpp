// The portcullis obj_portcullis: a barred gate that a button's signal,
// once it has held for `delay` seconds, sends to the opposite of its
// starting state; it comes back as soon as the signal drops. It is solid
// only while fully shut, waits just short of shut while the player stands
// in it, slams with a shake in view and resets with the player's respawn.
// It bypasses the phase runner: its Begin Step queues its tick (and, while
// the player respawns, its reset) with the game manager.

#include "game/level/gates/GateCommon.h"

namespace game {

namespace level::portcullis {

using namespace level::gates;

const kit::Script& SetSolidFn = anon_40_1_40_qvl_Object_obj_portcullis_Create_0;
const kit::Script& ResetFn = anon_40_2_40_qvl_Object_obj_portcullis_Create_0;
const kit::Script& TickFn = anon_40_3_40_qvl_Object_obj_portcullis_Create_0;

// Where the gate waits while the player is in the way of its last step.
constexpr double kBlocked = 0.99;
// The bars' drawn length at the least (fully open), the strip of bar tips
// in the art, and a column's width.
constexpr double kMinLength = 7, kTipRows = 64, kColumn = 16;

// Whether a player stands in the gate's whole placed area.
bool PlayerInside()
{
    return instance_exists(obj_tumbo).Truth() && place_meeting(x, y, obj_tumbo).Truth();
}

} // namespace level::portcullis

void Object_obj_portcullis_PreCreate_0()
{
    using namespace level::portcullis;
    line(1);
    event_inherited();
    line(2);
    button_inst = noone;
    trigger = "pressed"_s;
    drop_time = 0.4;
    start_shut = false;
    delay = 0.5;
}

void Object_obj_portcullis_Create_0()
{
    using namespace level::portcullis;
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    w = sprite_width;
    h = sprite_height;
    line(3);
    const Value solids = SolidsLayer();
    line(4);
    my_solid = instance_create_layer(x, y, solids, obj_solid,
                                     Struct({{image_xscale, image_xscale}, {image_yscale, image_yscale}}));
    line(5);
    set_solid = method(SetSolidFn);
    reset = method(ResetFn);
    line(6);
    reset();
    line(7);
    tick = method(TickFn);
}

// Begin Step: the tick, and the reset on every frame of the player's respawn.
void Object_obj_portcullis_Step_1()
{
    using namespace level::portcullis;
    line(1);
    QueueTickAndRespawnReset();
}

// Draw: the bars down to their drawn length in 16-pixel columns, the tips
// at the bottom, the caps on top, and the side guides.
void Object_obj_portcullis_Draw_0()
{
    using namespace level::portcullis;
    line(1);
    const Value len = max(round(Value(h) * t), kMinLength);
    line(2);
    const Value seg = min(len, kTipRows);
    line(3);
    const Value left = bbox_left, top = bbox_top, width = w;
    for (Value i = 0; i < width; i += kColumn) {
        const Value cw = min(kColumn, width - i);
        draw_sprite_part(spr_portcullis, 0, 2, kTipRows - seg, cw, seg + 1, left + i, top + len - seg);
        for (Value j = len - seg; j > 0; j -= kColumn) {
            const Value piece = min(j, kColumn);
            draw_sprite_part(spr_portcullis, 0, 2, kColumn - piece, cw, piece, left + i, top + j - piece);
        }
        draw_sprite_part(spr_portcullis, 1, 2, 0, cw, 4, left + i, top);
    }
    line(4);
    if (len >= 8) {
        draw_sprite_part(spr_portcullis, 0, 0, 56, 2, 5, left - 2, top + len - 8);
        draw_sprite_part(spr_portcullis, 0, 18, 56, 2, 5, left + width, top + len - 8);
    }
    line(5);
    draw_sprite_part(spr_portcullis, 1, 0, 0, 2, 4, left - 2, top);
    draw_sprite_part(spr_portcullis, 1, 18, 0, 2, 4, left + width, top);
}

// set_solid(on)
kit::Value Script_anon_40_1_40_qvl_Object_obj_portcullis_Create_0(kit::Args args)
{
    using namespace level::portcullis;
    line(1);
    SwitchSolid(my_solid, args[0].Truth());
    return Value();
}

// reset(): the starting state at once; a gate that starts shut on the
// player waits just short of shut, without its solid.
kit::Value Script_anon_40_2_40_qvl_Object_obj_portcullis_Create_0(kit::Args)
{
    using namespace level::portcullis;
    line(1);
    shut = start_shut;
    t = Value(shut).Truth() ? 1 : 0;
    line(2);
    hold = 1;
    wait = 0;
    line(3);
    const bool inside = PlayerInside();
    line(4);
    if (Value(shut).Truth() && inside) t = kBlocked;
    line(5);
    set_solid(Value(shut).Truth() && !inside);
    return Value();
}

// tick(): the signal, held long enough, picks the target; the gate travels
// towards it and switches its solid at the ends.
kit::Value Script_anon_40_3_40_qvl_Object_obj_portcullis_Create_0(kit::Args)
{
    using namespace level::portcullis;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(hold) > 0) {
        hold -= 1;
        return Value();
    }
    line(3);
    bool on = SignalOn();
    line(4);
    if (!on) {
        wait = 0;
    } else if (Value(wait) < Value(delay) * 60) {
        wait += 1;
        on = false;
    }
    line(5);
    const bool was_shut = Value(t) >= 1;
    line(6);
    shut = on ? !Value(start_shut).Truth() : Value(start_shut).Truth();
    line(7);
    const Value step = Value(Value(shut).Truth() ? 1 : -1) / max(1, Value(drop_time) * 60);
    t = clamp(Value(t) + step, 0, 1);
    line(8);
    // The gate closes only on nobody: with no player in the room at all it
    // closes too, as reset reads the same test.
    const bool arrived = Value(t) >= 1 && !was_shut;
    if (arrived && !PlayerInside()) {
        set_solid(true);
        if (OriginInView()) screenshake(4, 8);
    } else if (Value(t) < 1 && was_shut) {
        line(9);
        set_solid(false);
    } else if (arrived) {
        line(10);
        t = kBlocked;
    }
    return Value();
}

} // namespace game
