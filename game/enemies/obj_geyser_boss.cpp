// obj_geyser_boss: the slime geyser of the master gator's arena. It is the
// slime geyser with its own defaults, a launching state that holds the top
// for exactly top_max_time seconds whatever its trigger says, and a reset
// to the start of its build-up in every frame of the player's revival.

#include "game/level/geysers/GeyserNames.h"

namespace game {

namespace level::geyser_boss {

using namespace level::geysers;

const kit::Script& LaunchingFn = anon_40_1_40_qvl_Object_obj_geyser_boss_Create_0;
const kit::Script& PlayerRezFn = anon_40_2_40_qvl_Object_obj_geyser_boss_Create_0;

} // namespace level::geyser_boss

void Object_obj_geyser_boss_PreCreate_0()
{
    using namespace level::geyser_boss;
    line(1);
    event_inherited();
    line(2);
    top_max_time = 1;
    time_to_max_pressure = 3;
    trigger_button = noone;
    signal_type = "pressed"_s;
    max_time_before_auto_erupt = 0;
    grow_speed = 20;
    shrink_speed = 10;
}

void Object_obj_geyser_boss_Create_0()
{
    using namespace level::geyser_boss;
    line(1);
    event_inherited();
    line(2);
    launching_state = method(LaunchingFn);
    player_rez = method(PlayerRezFn);
}

// Begin Step: the parent's, then the reset asked for in every frame of the
// player's revival.
void Object_obj_geyser_boss_Step_1()
{
    using namespace level::geyser_boss;
    line(1);
    event_inherited();
    line(2);
    // A frame without a player has no revival to follow.
    if (!instance_exists(obj_tumbo).Truth()) return;
    if (Value(Value(obj_tumbo)[death_state]) == integer(REZ)) {
        array_push(Value(QV)[player_respawn_cbs], player_rez);
    }
}

// Draw: the debug outline only.
void Object_obj_geyser_boss_Draw_0()
{
    using namespace level::geyser_boss;
    line(1);
    DrawOutline();
}

// launching_state(): the column rises; at the top it stays top_max_time
// seconds and then sinks, trigger or not.
kit::Value Script_anon_40_1_40_qvl_Object_obj_geyser_boss_Create_0(kit::Args)
{
    using namespace level::geyser_boss;
    line(1);
    move_in_geyser();
    line(2);
    MoveCap(top, approach_top_spd);
    line(3);
    if (Value(cap_top) == Value(top)) current_t += FrameSeconds();
    line(4);
    if (Value(cap_top) == Value(top) && Value(current_t) >= Value(top_max_time)) {
        current_t = 0;
        state = retreating_state;
    }
    line(5);
    if (Value(drop_trigger)[Tick]().Truth()) release_drops();
    return kit::Value();
}

// player_rez(): the column collapses and the build-up starts over.
kit::Value Script_anon_40_2_40_qvl_Object_obj_geyser_boss_Create_0(kit::Args)
{
    using namespace level::geyser_boss;
    line(1);
    state = pressure_build_up_state;
    line(2);
    current_t = 0;
    line(3);
    cap_top = bottom;
    return kit::Value();
}

} // namespace game
