// A whole rollback state: header, instances, inputs and the random state.

#include "engine/multiplayer/Rollback_GameState.h"

#include <cstring>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_State.h"

// Saves and restores the running game as one run of bytes: frame and room, then the instance
// section, the current-input block and the random state. Nothing in the bytes names these parts,
// so RollbackState_Read must take them in exactly the order RollbackState_Write put them. The
// input block has no stored length; its size comes from the live input buffers, so both calls need
// the same definition and player count.
bool RollbackState_Write(IBuffer* buffer, int32_t** idList, int32_t* idListBytes)
{
    {
        RollbackByteWriter out(buffer);
        out.U64(static_cast<uint64_t>(Rollback_GetFrame()));
        out.S32(Room_GetCurrent());
        if (!out.Ok()) return false;
    }
    int32_t count = 0;
    if (!Rollback_SaveInstances(buffer, idList, idListBytes, &count)) return false;
    RollbackByteWriter out(buffer);
    if (const uint8_t* block = RollbackInput_CurrentBlock()) {
        out.Bytes(block, static_cast<size_t>(RollbackInput_BlockBytes()));
    }
    RandomState random{};
    Random_SaveState(random);
    out.Bytes(&random, sizeof random);
    if (!out.Ok()) {
        // The instance section succeeded, so the id list is already owned here and must be freed
        // before reporting failure.
        MemoryManager_Free(*idList);
        *idList = nullptr;
        *idListBytes = 0;
        return false;
    }
    return true;
}

bool RollbackState_Read(IBuffer* buffer, const int32_t* idList)
{
    uint64_t frame = 0;
    int32_t room = 0;
    {
        RollbackByteReader in(buffer);
        if (!in.U64(&frame) || !in.S32(&room)) {
            ReportRuntimeError("Rollback state ends early at byte %u (malformed input?).", in.Position());
            return false;
        }
    }
    // Set before the instances load, because Rollback_LoadInstances compares destroy frames with
    // the current rollback frame.
    Rollback_SetFrame(static_cast<int64_t>(frame));
    if (!Rollback_LoadInstances(buffer, idList)) return false;
    RollbackByteReader in(buffer);
    const auto blockBytes = static_cast<uint32_t>(RollbackInput_BlockBytes());
    // Both remaining parts are checked together, so a short tail changes neither the input block
    // nor the random state.
    if (in.Left() < blockBytes + sizeof(RandomState)) {
        ReportRuntimeError("Rollback state ends early at byte %u (malformed input?).", in.Position());
        return false;
    }
    if (uint8_t* block = RollbackInput_CurrentBlock()) in.Bytes(block, blockBytes);
    RandomState random{};
    in.Bytes(&random, sizeof random);
    Random_RestoreState(random);
    return true;
}
