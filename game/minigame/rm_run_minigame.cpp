// The room code of rm_run_minigame, the recorded runs' way into the bonus
// minigame: the cage room's own set-up (its cage on the cage sequence,
// resting at (256, 120), sending the player on to the punching-bag room),
// with the sequence let go two frames in, as a boss's defeat lets it go, so
// that a run on the keys alone can punch the cage once it has come down.

#include "game/level/cage/CageNames.h"

namespace game {

namespace minigame::run_room {

using namespace level::cage;

// The room's cage, and where its sequence brings it to rest.
constexpr int32_t kCage = 128001;
constexpr double kRestX = 256, kRestY = 120;
// call_later's unit of frames, and the delay: the sequence has taken the
// cage over by then.
constexpr int64_t kFrames = 1;
constexpr double kLetGoAfter = 2;

Builtin layer_sequence_create{"layer_sequence_create"},
    layer_sequence_get_instance{"layer_sequence_get_instance"},
    sequence_instance_override_object{"sequence_instance_override_object"}, call_later{"call_later"};

const kit::Script& LetGoFn = anon_40_1_40_qvl_Room_rm_run_minigame_Create;

} // namespace minigame::run_room

using namespace minigame::run_room;

void Room_rm_run_minigame_Create()
{
    line(1);
    const Value element = layer_sequence_create(layer_get_id("Instances"_s), kRestX, kRestY, seq_cage);
    line(2);
    const Value instance = layer_sequence_get_instance(element);
    line(3);
    sequence_instance_override_object(instance, obj_cage, instance_ref(kCage));
    line(4);
    layer_sequence_pause(element);
    line(5);
    call_later(kLetGoAfter, integer(kFrames), method(undefined, LetGoFn), false);
}

// The boss's part: the cage's sequence plays and brings it down.
kit::Value Script_anon_40_1_40_qvl_Room_rm_run_minigame_Create(kit::Args)
{
    line(1);
    with(instance_ref(kCage), [] { play_seq(); });
    return Value();
}

// The cage: its bonus room.
void RoomCC_rm_run_minigame_0_PreCreate()
{
    line(1);
    bonus_minigame = rm_minigame_punching;
}

} // namespace game
