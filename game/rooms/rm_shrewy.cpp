// The shrewy arena rm_shrewy: its parallax control, the boss's exemption
// from culling, two pairs of autodiggers each switched by one button, four
// dust emitters, and the room code that hands the cage sequence on
// "Assets_1" to the arena's cage and holds it on its first frame until the
// boss's death plays it.

#include "game/kit/Kit.h"
#include "game/rooms/ArenaEmitter.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace rooms::shrewy {

using namespace kit;

inline const Var ignore_cull_test{"ignore_cull_test"}, off_direction{"off_direction"}, on_direction{"on_direction"},
    pressed_toggles{"pressed_toggles"}, instance{"instance"},
    seq{"seq"};
inline const Builtin layer_sequence_get_instance{"layer_sequence_get_instance"},
    sequence_instance_override_object{"sequence_instance_override_object"},
    layer_sequence_pause{"layer_sequence_pause"};

// The cage, and the buttons of the two digger pairs.
constexpr int32_t kCage = 101054, kLeftButton = 101057, kRightButton = 101055;

// An autodigger pointing up while its button is pressed, its own way
// otherwise.
inline void Digger(int64_t off, int32_t button)
{
    line(1); off_direction = integer(off);
    line(2); on_direction = integer(1);
    line(3); pressed_toggles = false;
    line(4); instance = instance_ref(button);
}

} // namespace rooms::shrewy

void Room_rm_shrewy_Create()
{
    using namespace kit;
    using namespace rooms;
    using namespace rooms::shrewy;
    line(1);
    const Value element = array_get(layer_get_all_elements("Assets_1"_s), 0);
    line(2);
    const Value sequence = layer_sequence_get_instance(element);
    line(3);
    sequence_instance_override_object(sequence, obj_cage, instance_ref(kCage));
    line(4);
    // A cage that is gone (or not active) takes nothing and says nothing.
    with(instance_ref(kCage), [&] { seq = sequence; });
    line(5);
    layer_sequence_pause(element);
}

void RoomCC_rm_shrewy_0_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_shrewy_1_PreCreate()
{
    using namespace rooms::shrewy;
    line(1); ignore_cull_test = true;
}

void RoomCC_rm_shrewy_2_PreCreate()
{
    rooms::shrewy::Digger(3, rooms::shrewy::kLeftButton);
}

void RoomCC_rm_shrewy_3_PreCreate()
{
    rooms::shrewy::Digger(0, rooms::shrewy::kLeftButton);
}

void RoomCC_rm_shrewy_4_PreCreate()
{
    rooms::shrewy::Digger(3, rooms::shrewy::kRightButton);
}

void RoomCC_rm_shrewy_5_PreCreate()
{
    rooms::shrewy::Digger(2, rooms::shrewy::kRightButton);
}

void RoomCC_rm_shrewy_6_PreCreate()
{
    rooms::ImpactEmitter();
}

void RoomCC_rm_shrewy_7_PreCreate()
{
    rooms::ImpactEmitter();
}

void RoomCC_rm_shrewy_8_PreCreate()
{
    rooms::ImpactEmitter();
}

void RoomCC_rm_shrewy_9_PreCreate()
{
    rooms::ImpactEmitter();
}

} // namespace game
