#include "engine/Files/Sequence/Sequence_Frame.h"

#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"

// Sequence_CallRoomEventMethods and Sequence_UpdateRoom are in
// Sequence_Events.cpp with the rest of the step's sequence work.

void Sequence_Shutdown()
{
    CSequenceManager::Clear();
    CAnimCurveManager::Clear();
}
