// Least form of the button obj_button until the collectibles are built: a
// bus "button:{id}" whose "pressed" reports the button's `pressed`, which
// the room (or a test) sets. It has no look, no touch and no sound yet.

#include "game/level/gates/GatesNames.h"

namespace game {

void Object_obj_button_PreCreate_0()
{
    using namespace level::gates;
    line(1);
    pressed = false;
}

void Object_obj_button_Create_0()
{
    using namespace level::gates;
    line(1);
    const Value bus = static_get(Signals)[AddBus](string_of("button:{0}"_s, id));
    bus[AddSignalType]("pressed"_s, method(anon_40_1_40_qvl_Object_obj_button_Create_0));
    SignalBus = bus;
}

// "pressed": the button's own flag.
kit::Value Script_anon_40_1_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::gates;
    line(1);
    return pressed;
}

} // namespace game
