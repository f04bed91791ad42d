// obj_autohole: the entrance of the automatic dig. It points where its
// rotation says, remembers whether the player dived into it, and publishes
// that on a bus of its own for the level pieces that react to it.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_autohole_PreCreate_0()
{
    using namespace player_dig;
    line(1);
    toggle_layer = false;
}

void Object_obj_autohole_Create_0()
{
    using namespace player_dig;
    line(1);
    show_debug_message(string_of("autohole {0} toggle_layer = {1}"_s, id, toggle_layer));
    line(2);
    direction = image_angle - 90;
    line(3);
    entered = false;
    line(4);
    const Value bus = static_get(Signals)[AddBus](string_of("autohole:{0}"_s, id));
    bus[AddSignalType]("pressed"_s, method(anon_40_1_40_qvl_Object_obj_autohole_Create_0));
    SignalBus = bus;
    line(5);
    on_enter = method(anon_40_2_40_qvl_Object_obj_autohole_Create_0);
}

// "pressed": whether the player has dived in.
kit::Value Script_anon_40_1_40_qvl_Object_obj_autohole_Create_0(kit::Args)
{
    using namespace player_dig;
    line(1);
    return entered;
}

kit::Value Script_anon_40_2_40_qvl_Object_obj_autohole_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
