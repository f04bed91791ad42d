// The room code of rm_run_cage, the test room of the boss levels' cage: the
// room's cage sends the player on to the punching-bag minigame, and the
// room creation code puts the cage sequence on "Instances" where the cage
// is to come to rest, hands the room's cage to it in place of the
// sequence's own cage and holds it on its first frame, as the boss rooms do
// until their boss drops the cage.

#include "game/level/cage/CageNames.h"

namespace game {

namespace level::cage_room {

using namespace level::cage;

// The room's cage, and where its sequence brings it to rest.
constexpr int32_t kCage = 115001;
constexpr double kRestX = 256, kRestY = 120;

Builtin layer_sequence_create{"layer_sequence_create"},
    layer_sequence_get_instance{"layer_sequence_get_instance"},
    sequence_instance_override_object{"sequence_instance_override_object"};

} // namespace level::cage_room

using namespace level::cage_room;

void Room_rm_run_cage_Create()
{
    line(1);
    const Value element = layer_sequence_create(layer_get_id("Instances"_s), kRestX, kRestY, seq_cage);
    line(2);
    const Value instance = layer_sequence_get_instance(element);
    line(3);
    sequence_instance_override_object(instance, obj_cage, instance_ref(kCage));
    line(4);
    layer_sequence_pause(element);
}

// The cage: its bonus room.
void RoomCC_rm_run_cage_0_PreCreate()
{
    line(1);
    bonus_minigame = rm_minigame_punching;
}

} // namespace game
