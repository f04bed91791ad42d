#include "engine/Files/Sequence/Sequence_Frame.h"

#include "engine/Files/Sequence/SequenceManager.h"

void Sequence_CallRoomEventMethods(int32_t, int32_t) {}
void Sequence_UpdateRoom() {}

void Sequence_Shutdown()
{
    CSequenceManager::FreeAll();
}
