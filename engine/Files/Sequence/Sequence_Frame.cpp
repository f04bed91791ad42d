#include "engine/Files/Sequence/Sequence_Frame.h"

#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"

// Playback comes with its own work: until then no sequence advances.
void Sequence_CallRoomEventMethods(int32_t, int32_t) {}
void Sequence_UpdateRoom() {}

void Sequence_Shutdown()
{
    CSequenceManager::Clear();
    CAnimCurveManager::Clear();
}
