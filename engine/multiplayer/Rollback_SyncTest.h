#pragma once
// The sync-test backend: every player is local, and every frame is checked.
// After a frame is stored, the state stored for the frame before it is
// loaded and the frame runs again with the same inputs; the two stored
// states must have equal checksums, else the game is not deterministic and
// both states, their differences and a "Checksum for frame" line are
// reported. The other players' inputs are random bytes unless switched off.
// Main thread only.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/multiplayer/Rollback_BackendEvents.h"
#include "engine/multiplayer/Rollback_Session.h"
#include "engine/multiplayer/Rollback_Sync.h"

class SyncTestBackend final : public Backend {
public:
    // An input size above 30 bytes is cut to 30: that is what a player's
    // input record holds.
    SyncTestBackend(SessionListener* listener, const char* gameName, int32_t players, int32_t inputSize,
                    bool manualStart, bool usePreferences);
    ~SyncTestBackend() override;

    RollbackResult Service() override;
    RollbackResult JoinPlayer(const PlayerHandle& player, int32_t* handle) override;
    RollbackResult PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes) override;
    // Writes players x input size bytes, as far as bytes allows.
    RollbackResult GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags) override;
    RollbackResult EndFrame() override;
    RollbackResult SetRandomInput(bool on) override;
    RollbackResult MarkSyncFrame(bool roomChange) override;
    RollbackResult RequestStart() override;
    RollbackResult SendChat(const char* text, int32_t recipient) override;
    RollbackResult SetPlayerPreferences(const uint8_t* bytes, uint32_t count, int32_t player) override;
    RollbackResult SetLocalPreferences(const uint8_t* bytes, uint32_t count) override;
    int32_t GetConfirmedFrame() override;

    bool Running() const { return start_.running; }
    bool RollingBack() const { return rollingBack_; }
    const Sync& GetSync() const { return sync_; }

private:
    void Verify();

    SessionListener* listener_;
    Sync sync_;
    int32_t players_;
    int32_t inputSize_;
    int32_t lastVerifiedFrame_ = 0;
    int32_t syncFrame_ = -1;
    bool rollingBack_ = false;
    bool randomInput_ = true;
    BackendStart start_;
    std::vector<GameInput> currentInputs_;
    std::vector<GameInput> lastInputs_;
    int32_t savedFrameNumber_ = 0;
    uint32_t savedChecksum_ = 0;
    // The first run's state of the frame being checked, for the report of
    // a mismatch: lent by the ring while the check runs.
    const uint8_t* savedState_ = nullptr;
    int32_t savedBytes_ = 0;
    std::vector<GameInput> savedInputs_;
    // The other players' random input: never the game's own generator,
    // whose draws belong to the simulation.
    std::mt19937 inputRandom_;
};
