// The room code of rm_run_collectibles, the recorded runs' collectibles
// room: the helper turns the six onions over it into onions that come out
// while the room's button is down, in a wave rising from the floor, each
// out for three seconds; the sensor region on the floor turns on once the
// player has stood in it for ten updates, and its bridge then marks the
// button held (its `held`), which keeps the room's button signal on for the
// rest of the room, also once the button has popped up; the riding button
// sits on the platform that ferries across the pit.
//
// A revealed onion asks the signal system's global bus for its signal, and
// a button's "pressed" lives on the button's own bus: the room's creation
// code names the button's signal on the global bus, as "collectibles_button",
// on while the button is down or held by the bridge.

#include "game/level/movers/PlatformNames.h"
#include "game/level/onions/CollectibleOnionNames.h"
#include "game/level/signals/SignalNames.h"

namespace game {

namespace level::collectibles_room {

using namespace kit;

// The room's button, its sensor region and the ferry platform.
constexpr int32_t kButton = 120101;
constexpr int32_t kSensor = 120121;
constexpr int32_t kFerry = 120151;
// The floor's top, from which the onions' wave rises.
constexpr double kFloor = 192;

Var GetBus{"GetBus"}, held{"held"};
Builtin variable_instance_exists_b{"variable_instance_exists"};

const kit::Script& ButtonSignalFn = anon_40_1_40_qvl_Room_rm_run_collectibles_Create;

} // namespace level::collectibles_room

using namespace level::collectibles_room;

void Room_rm_run_collectibles_Create()
{
    using namespace level::signals;
    line(1);
    static_get(Signals)[AddSignalType]("collectibles_button"_s, method(undefined, ButtonSignalFn));
}

// "collectibles_button": the room's button is down, or held by the bridge.
// Once the room is left the button is gone and the signal reads off.
kit::Value Script_anon_40_1_40_qvl_Room_rm_run_collectibles_Create(kit::Args)
{
    using namespace level::signals;
    line(1);
    const Value button = instance_ref(kButton);
    if (Value(static_get(Signals)[GetBus](button)[GetSignalStatus]("pressed"_s)).Truth()) return true;
    line(2);
    // The bridge writes the mark only once it turns on.
    return instance_exists(button).Truth() && variable_instance_exists_b(button, "held"_s).Truth() &&
           Value(button[held]).Truth();
}

// The helper: the button's signal, three seconds out, the wave from the floor.
void RoomCC_rm_run_collectibles_0_PreCreate()
{
    using namespace level::collect_onions;
    line(1);
    reveal_signal = "collectibles_button"_s;
    duration = 3;
    source_y = kFloor;
}

// The sensor region: ten updates of the player inside it.
void RoomCC_rm_run_collectibles_1_PreCreate()
{
    using namespace level::signals;
    line(1);
    time_frames = 10;
}

// The bridge: while the sensor region is on, the button is held.
void RoomCC_rm_run_collectibles_2_PreCreate()
{
    using namespace level::signals;
    line(1);
    signal_obj = instance_ref(kSensor);
    obj_to_target = instance_ref(kButton);
    variable_to_set = "held"_s;
    value_on_true = true;
}

// The ferry: three tiles across the pit and back, each way in a second.
void RoomCC_rm_run_collectibles_3_PreCreate()
{
    using namespace level::movers;
    line(1);
    movement_axis = integer(1);
    distance = 3;
}

// The riding button: on the ferry.
void RoomCC_rm_run_collectibles_4_PreCreate()
{
    using namespace level::signals;
    line(1);
    variable_following = instance_ref(kFerry);
}

} // namespace game
