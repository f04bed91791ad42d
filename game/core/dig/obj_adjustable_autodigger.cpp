// obj_adjustable_autodigger: a direction object of the automatic dig whose
// direction switches between an "off" and an "on" quarter turn when its
// trigger reports "pressed", on each new press or while held. Without a
// trigger its own use by the dig is the trigger.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_adjustable_autodigger_PreCreate_0()
{
    using namespace player_dig;
    line(1);
    event_inherited();
    line(2);
    off_direction = integer(0);
    on_direction = integer(0);
    sprite_index = integer(-1);
    instance = noone;
    pressed_toggles = true;
}

void Object_obj_adjustable_autodigger_Create_0()
{
    using namespace player_dig;
    line(1);
    TriggerBus = noone;
    line(2);
    event_inherited();
    line(3);
    previous_mode = off_direction;
    current_direction = off_direction;
    line(4);
    const Value bus = static_get(Signals)[AddBus](string_of("autodigger:{0}"_s, id));
    SignalBus = bus;
    line(5);
    bus[AddSignalType]("pressed"_s, method(anon_40_1_40_qvl_Object_obj_adjustable_autodigger_Create_0));
    line(6);
    mask_index = spr_autodigger_mask;
    line(7);
    on_last_frame = false;
}

// "pressed" on the autodigger's own bus: it has just turned the dig.
kit::Value Script_anon_40_1_40_qvl_Object_obj_adjustable_autodigger_Create_0(kit::Args)
{
    using namespace player_dig;
    line(1);
    return disabled;
}

// Room Start: the trigger's bus, or the autodigger's own without one; a real
// trigger re-arms the autodigger through a test of its own.
void Object_obj_adjustable_autodigger_Other_4()
{
    using namespace player_dig;
    line(1);
    const Value signals = static_get(Signals);
    TriggerBus = signals[GetBus](instance);
    line(2);
    if (Value(TriggerBus) == signals[NullBus]) TriggerBus = SignalBus;
    line(3);
    if (Value(TriggerBus) != Value(SignalBus)) {
        testname = "TriggeredOn"_s;
        const Value bus = signals[AddBus](string_of("autodiggerenable:{0}"_s, id));
        bus[AddSignalType](testname, method(anon_40_1_40_qvl_Object_obj_adjustable_autodigger_Other_4));
        DisabledTestBus = bus;
    }
}

// "TriggeredOn": true on the first frame of a press; otherwise whether the
// player is still digging automatically.
kit::Value Script_anon_40_1_40_qvl_Object_obj_adjustable_autodigger_Other_4(kit::Args)
{
    using namespace player_dig;
    line(1);
    const Value pressed = Value(TriggerBus)[GetSignalStatus]("pressed"_s);
    line(2);
    if (pressed.Truth()) return pressed != Value(on_last_frame);
    line(3);
    return static_get(Signals)[GetSignalStatus]("tumbo_auto_digging"_s);
}

// Begin Step: a spawn resets the direction, the parent re-arms, and the
// heading follows the direction in force.
void Object_obj_adjustable_autodigger_Step_1()
{
    using namespace player_dig;
    line(1);
    if (static_get(Signals)[GetSignalStatus]("LevelStart"_s).Truth()) {
        current_direction = off_direction;
        on_last_frame = false;
    }
    line(2);
    event_inherited();
    line(3);
    xdir = lengthdir_x(1, current_direction * 90);
    ydir = lengthdir_y(1, current_direction * 90);
}

// End Step: a new press flips the direction in toggle mode; otherwise the
// direction is "on" exactly while pressed.
void Object_obj_adjustable_autodigger_Step_2()
{
    using namespace player_dig;
    line(1);
    Value pressed = false;
    if (Value(TriggerBus) != Value(noone)) pressed = Value(TriggerBus)[GetSignalStatus]("pressed"_s);
    line(2);
    if (pressed_toggles.get().Truth()) {
        if (pressed.Truth() && !on_last_frame.get().Truth()) {
            previous_mode = current_direction;
            current_direction = Value(current_direction) == Value(off_direction) ? Value(on_direction)
                                                                                  : Value(off_direction);
        }
    } else {
        line(3);
        previous_mode = current_direction;
        current_direction = off_direction;
        if (pressed.Truth()) current_direction = on_direction;
    }
    line(4);
    on_last_frame = pressed;
}

void Object_obj_adjustable_autodigger_Draw_0()
{
    using namespace player_dig;
    line(1);
    draw_self();
}

} // namespace game
