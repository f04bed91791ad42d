#pragma once
// The single-player backend: one local player, no rollback. Its frame is the
// number of frames ended; the local input collected during a frame is what
// the next gather hands out. Main thread only.

#include "engine/multiplayer/Rollback_BackendEvents.h"
#include "engine/multiplayer/Rollback_Session.h"
#include "engine/multiplayer/Rollback_Sync.h"

class SinglePlayerBackend final : public Backend {
public:
    SinglePlayerBackend(SessionListener* listener, bool manualStart, bool usePreferences);

    RollbackResult Service() override;
    RollbackResult JoinPlayer(const PlayerHandle& player, int32_t* handle) override;
    // Input beyond 30 bytes is not kept.
    RollbackResult PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes) override;
    // Bytes asked for beyond 30 read as zero.
    RollbackResult GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags) override;
    RollbackResult EndFrame() override;
    RollbackResult MarkSyncFrame(bool roomChange) override;
    RollbackResult RequestStart() override;
    RollbackResult SendChat(const char* text, int32_t recipient) override;
    RollbackResult SetLocalPreferences(const uint8_t* bytes, uint32_t count) override;
    int32_t GetConfirmedFrame() override;

    bool Running() const { return start_.running; }

private:
    SessionListener* listener_;
    BackendStart start_;
    int32_t frame_ = -1;
    uint8_t input_[GAMEINPUT_MAX_BYTES] = {};
};
