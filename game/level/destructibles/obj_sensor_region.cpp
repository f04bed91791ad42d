// Least form of the sensor region obj_sensor_region until the collectibles
// are built: a bus "sensor:{id}" whose "pressed" reports the region's
// `pressed`, which the room (or a test) sets, as the button's least form
// does. It senses nobody yet.

#include "game/level/destructibles/DestructibleNames.h"

namespace game {

void Object_obj_sensor_region_PreCreate_0()
{
    using namespace level::destructibles;
    line(1);
    pressed = false;
}

void Object_obj_sensor_region_Create_0()
{
    using namespace level::destructibles;
    line(1);
    const Value bus = static_get(Signals)[AddBus](string_of("sensor:{0}"_s, id));
    bus[AddSignalType]("pressed"_s, method(anon_40_1_40_qvl_Object_obj_sensor_region_Create_0));
    SignalBus = bus;
}

// "pressed": the region's own flag.
kit::Value Script_anon_40_1_40_qvl_Object_obj_sensor_region_Create_0(kit::Args)
{
    using namespace level::destructibles;
    line(1);
    return pressed;
}

} // namespace game
