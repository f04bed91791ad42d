#pragma once
// The game's side of a rollback session: whole states saved and loaded in
// the rollback state format, states printed and compared after a sync-test
// mismatch, frames run again, and session events turned into changes of the
// module's state and into the rollback script event 7/78. Main thread only.

#include <cstdint>

#include "engine/multiplayer/Rollback_SessionListener.h"

namespace Rollback {

class QVSessionListener final : public SessionListener {
public:
    bool SaveState(uint8_t** state, int32_t* bytes, int32_t** idList, int32_t* idListBytes) override;
    bool CompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount) override;
    bool LoadState(const uint8_t* state, int32_t bytes, const int32_t* idList, int32_t idListBytes) override;
    bool DecompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount) override;
    // Prints the state's summary and hex dump to the debug console; no file
    // is written.
    bool LogState(const char* name, const uint8_t* state, int32_t bytes) override;
    bool CompareStates(const uint8_t* base, int32_t baseBytes, const uint8_t* other, int32_t otherBytes) override;
    void* AllocateBuffer(int32_t bytes) override;
    void FreeBuffer(void* block) override;
    bool ResimulateFrame() override;
    bool OnEvent(const RollbackEvent& event) override;
    bool AvatarsReady() override;

private:
    // The size of the last saved state: the next is written into a block
    // of about that size, which is handed out without a copy.
    uint32_t lastStateBytes_ = 0;
};

} // namespace Rollback

// The one listener every session is given.
SessionListener* Rollback_GetListener();

// The summary of a state: frame, room, size, each instance's object and
// position, the input block and the random state.
void Rollback_PrintStateSummary(const uint8_t* state, int32_t bytes);
