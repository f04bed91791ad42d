// The sensor region obj_sensor_region: an area, its mask sized in the room,
// whose "pressed" turns on once a living occupant of the chosen object
// types has been inside it for `time_frames` updates. An empty region's
// timer falls by `time_falloff_percent` of that each update, and the
// player's dying or death empties it whoever the occupants are. All its
// work is in its test, which the signal system runs once a frame.

#include "game/level/signals/SignalNames.h"

namespace game {

namespace level::sensor_region {

using namespace level::signals;

const kit::Script& PressedTestFn = anon_40_1_40_qvl_Object_obj_sensor_region_Create_0;

// Whether the list holds an instance that is alive; the walk stops at the
// first one.
bool AnyAlive(const Value& list)
{
    const int32_t n = ds_list_size(list).Int();
    for (int32_t i = 0; i < n; ++i) {
        if (Value(ds_list_find_value(list, i)[death_state]) == integer(ALIVE)) return true;
    }
    return false;
}

} // namespace level::sensor_region

void Object_obj_sensor_region_PreCreate_0()
{
    using namespace level::sensor_region;
    line(1);
    col_objs = Array(obj_tumbo);
    time_frames = 1;
    time_falloff_percent = 1;
    follow_inst = noone;
}

void Object_obj_sensor_region_Create_0()
{
    using namespace level::sensor_region;
    line(1);
    timer = 0;
    line(2);
    const Value bus = static_get(Signals)[AddBus](string_of("sensor:{0}"_s, id));
    SignalBus = bus;
    line(3);
    bus[AddSignalType]("pressed"_s, method(PressedTestFn));
}

// Alarm 0, a debug aid nothing arms: the timer, again in 5 frames.
void Object_obj_sensor_region_Alarm_0()
{
    using namespace level::sensor_region;
    line(1);
    show_debug_message(timer);
    line(2);
    alarm[Value(0)] = 5;
}

// "pressed": the region follows its instance, looks for a living occupant,
// moves its timer and answers whether the timer is full.
kit::Value Script_anon_40_1_40_qvl_Object_obj_sensor_region_Create_0(kit::Args)
{
    using namespace level::sensor_region;
    // One list every region shares, made by the first test of any.
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(1);
    const Value followed = follow_inst;
    if (instance_exists(followed).Truth()) {
        x += Value(followed[x]) - followed[xprevious];
        y += Value(followed[y]) - followed[yprevious];
    }
    line(2);
    instance_place_list(x, y, col_objs, list, false);
    line(3);
    const bool occupied = AnyAlive(list);
    line(4);
    ds_list_clear(list);
    line(5);
    if (occupied) {
        timer = clamp(Value(timer) + 1, 0, time_frames);
    } else {
        timer -= min(Value(time_frames) * time_falloff_percent, timer);
    }
    line(6);
    // Without a player in the room there is no death to reset for.
    if (instance_exists(obj_tumbo).Truth() && Value(instance_find(obj_tumbo, 0)[death_state]) != integer(ALIVE)) {
        timer = 0;
    }
    line(7);
    return Value(timer) >= Value(time_frames);
}

} // namespace game
