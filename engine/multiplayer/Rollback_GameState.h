#pragma once
// A whole rollback state as the session stores it for a frame: u64 current
// frame, s32 current room, the instance section (Rollback_Instances.h), the
// current-input block of all players (players x input size bytes,
// Rollback_Input.h) and the 72-byte random generator state (16 u32 words,
// s32 index, s32 seed). Nothing marks the end. Main thread only.

#include <cstdint>

class IBuffer;

// Appends a state at the buffer's position; *idList (MemoryManager_Free)
// and *idListBytes get the saved instance id list. False when the instance
// section failed (nothing is handed out then).
bool RollbackState_Write(IBuffer* buffer, int32_t** idList, int32_t* idListBytes);
// Reads a state at the buffer's position back into the running game: the
// frame becomes the rollback frame, the instances, the current-input block
// and the random state are restored. The room index is read and left to the
// caller. False, after a runtime error, for a malformed state.
bool RollbackState_Read(IBuffer* buffer, const int32_t* idList);
