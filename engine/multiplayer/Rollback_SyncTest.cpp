// The sync-test backend: gathering inputs, and the check of each frame by
// running it again from the state stored before it.

#include "engine/multiplayer/Rollback_SyncTest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/multiplayer/Rollback_Log.h"
#include "engine/multiplayer/Rollback_SessionListener.h"

namespace {

constexpr int32_t kPredictionLimit = 8;
// The fixed seed gives the random inputs the same sequence on every run.
constexpr uint32_t kInputRandomSeed = 0x5EED;

} // namespace

// The input size is clamped to what a GameInput can hold, so 40 becomes 30. The unnamed string is
// ignored.
SyncTestBackend::SyncTestBackend(SessionListener* listener, const char*, int32_t players, int32_t inputSize,
                                 bool manualStart, bool usePreferences)
    : listener_(listener), sync_(0), players_(std::max(players, 0)),
      inputSize_(std::clamp(inputSize, 0, GAMEINPUT_MAX_BYTES)), inputRandom_(kInputRandomSeed)
{
    SyncConfig config;
    config.listener = listener;
    // The player count stays 0 in this config, so the ring builds no input queues; inputs are kept
    // in the vectors sized below.
    config.predictionLimit = kPredictionLimit;
    sync_.Configure(config);
    start_.manualStart = manualStart;
    start_.usePreferences = usePreferences;
    currentInputs_.resize(static_cast<size_t>(players_));
    lastInputs_.resize(static_cast<size_t>(players_));
}

SyncTestBackend::~SyncTestBackend() = default;

RollbackResult SyncTestBackend::Service()
{
    start_.Service(listener_);
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::JoinPlayer(const PlayerHandle& player, int32_t* handle)
{
    // Players are numbered from 1 and handles from 0: player 2 gets handle 1. On failure the
    // handle is left unwritten.
    if (player.number < 1 || player.number > players_) return RollbackResult_PlayerOutOfRange;
    if (handle != nullptr) *handle = player.number - 1;
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes)
{
    if (!start_.running) return RollbackResult_NotRunning;
    if (handle < 0 || handle >= players_) return RollbackResult_PlayerOutOfRange;
    GameInput& current = currentInputs_[static_cast<size_t>(handle)];
    const int32_t n = std::clamp(bytes, 0, GAMEINPUT_MAX_BYTES);
    // Pushes within one frame are merged by OR: 0x01 and then 0x04 leave 0x05. EndFrame clears the
    // result for the next frame.
    for (int32_t i = 0; i < n && input != nullptr; ++i) current.bytes[i] |= input[i];
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags)
{
    if (!rollingBack_) {
        // The state before the first simulated frame.
        if (sync_.FrameCount() == 0) sync_.StoreFrame();
        if (randomInput_ && players_ > 1) {
            // Player 0 is the local player; what a script pushed for the
            // others is replaced.
            for (int32_t p = 1; p < players_; ++p) {
                GameInput& input = currentInputs_[static_cast<size_t>(p)];
                for (int32_t i = 0; i < inputSize_; ++i) input.bytes[i] = static_cast<uint8_t>(inputRandom_());
            }
        }
        lastInputs_ = currentInputs_;
    } else {
        // The replay gets the inputs of the first run, whatever was pushed or drawn since, so a
        // differing state cannot come from differing inputs.
        lastInputs_ = savedInputs_;
    }
    lastInputs_.resize(static_cast<size_t>(players_));
    for (int32_t p = 0; p < players_ && out != nullptr; ++p) {
        // Inputs are packed by player. With 4 bytes each and a 10-byte buffer, player 2 starts at
        // byte 8 and only 2 bytes are copied.
        const int64_t at = static_cast<int64_t>(p) * inputSize_;
        const int64_t room = static_cast<int64_t>(bytes) - at;
        if (room <= 0) break;
        const auto n = static_cast<size_t>(std::min<int64_t>(room, inputSize_));
        std::memcpy(out + at, lastInputs_[static_cast<size_t>(p)].bytes, n);
    }
    if (disconnectFlags != nullptr) *disconnectFlags = 0;
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::EndFrame()
{
    const int32_t before = sync_.FrameCount();
    sync_.StepFrame();
    for (GameInput& input : currentInputs_) std::memset(input.bytes, 0, sizeof input.bytes);
    // The re-simulated frame is stored; the frame that ran it compares.
    if (rollingBack_) return RollbackResult_Ok;

    savedFrameNumber_ = sync_.FrameCount();
    // Kept before Verify, because the replay reads these inputs through GatherInputs.
    savedInputs_ = lastInputs_;
    const SavedFrame& latest = sync_.LatestStoredFrame();
    // Copied by value, since latest refers to the ring entry that the replay writes its own
    // checksum into.
    savedChecksum_ = latest.checksum;

    // The marked frame and the one after it are not checked; neither is the
    // first frame, as the mark starts at -1.
    if (before == syncFrame_ || before == syncFrame_ + 1) {
        // An unchecked frame still becomes the starting point of the next check. With the mark at
        // -1, the step from frame 0 sets this to 1, and the next step is checked by restoring
        // frame 1 and running to frame 2.
        lastVerifiedFrame_ = savedFrameNumber_;
        return RollbackResult_Ok;
    }
    if (lastVerifiedFrame_ >= savedFrameNumber_) return RollbackResult_Ok;
    // Lent, not copied: the re-simulation stores the frame again over this
    // entry.
    savedBytes_ = latest.bytes;
    savedState_ = sync_.LendLatestState();
    // Without usable bytes the checksums are still compared; only the state dump gets null and 0.
    // The ring tracks the loan itself, so clearing this pointer does not lose it.
    if (savedState_ == nullptr || savedBytes_ <= 0) {
        savedState_ = nullptr;
        savedBytes_ = 0;
    }
    Verify();
    // This has to follow Verify, which still reads the lent bytes when it reports a difference.
    sync_.ReturnLentState();
    savedState_ = nullptr;
    savedBytes_ = 0;
    return RollbackResult_Ok;
}

void SyncTestBackend::Verify()
{
    sync_.RestoreFrame(lastVerifiedFrame_);
    // Set before the replay starts: it makes GatherInputs hand out the saved inputs and makes the
    // nested EndFrame return after storing, instead of starting another check inside this one.
    rollingBack_ = true;
    if (listener_ != nullptr) listener_->ResimulateFrame();

    // The replay must advance the count from the restored frame exactly back to the saved one, or
    // the two checksums would belong to different frames.
    if (sync_.FrameCount() != savedFrameNumber_) {
        std::printf("Frame number %d does not match saved frame number %d\n", sync_.FrameCount(), savedFrameNumber_);
        std::fflush(stdout);
        Rollback_BreakIfDebugged();
    }
    const SavedFrame& latest = sync_.LatestStoredFrame();
    if (latest.checksum != savedChecksum_) {
        if (listener_ != nullptr) {
            listener_->LogState("state-original.log", savedState_, savedBytes_);
            listener_->LogState("state-rollback.log", latest.state, latest.bytes);
            listener_->CompareStates(savedState_, savedBytes_, latest.state, latest.bytes);
        }
        // The replayed checksum is printed first and the saved one second, both as signed
        // decimals, so 0xFFFFFFFF shows as -1.
        std::printf("Checksum for frame %d does not match saved (%d != %d)\n", savedFrameNumber_,
                    static_cast<int32_t>(latest.checksum), static_cast<int32_t>(savedChecksum_));
        std::fflush(stdout);
        Rollback_BreakIfDebugged();
    }
    // This moves on after a mismatch too, so a difference is reported once and the next check
    // starts from the entry as the replay left it.
    lastVerifiedFrame_ = savedFrameNumber_;
    rollingBack_ = false;
}

RollbackResult SyncTestBackend::SetRandomInput(bool on)
{
    randomInput_ = on;
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::MarkSyncFrame(bool)
{
    // Marking at frame 10 exempts the steps from 10 and 11; checking resumes with the step from
    // 12. The argument has no effect.
    syncFrame_ = sync_.FrameCount();
    return RollbackResult_Ok;
}

RollbackResult SyncTestBackend::RequestStart()
{
    return start_.RequestStart();
}

RollbackResult SyncTestBackend::SendChat(const char* text, int32_t recipient)
{
    return Backend_SendChat(listener_, text, recipient);
}

RollbackResult SyncTestBackend::SetPlayerPreferences(const uint8_t* bytes, uint32_t count, int32_t player)
{
    return start_.SetPreferences(listener_, bytes, count, player);
}

RollbackResult SyncTestBackend::SetLocalPreferences(const uint8_t* bytes, uint32_t count)
{
    return start_.SetPreferences(listener_, bytes, count, 0);
}

int32_t SyncTestBackend::GetConfirmedFrame()
{
    // At frame count 5 this gives 4 in a normal run and 5 during a replay. The clamp turns the -1
    // of a normal run at count 0 into 0.
    const int32_t frame = rollingBack_ ? sync_.FrameCount() : sync_.FrameCount() - 1;
    return std::max(frame, 0);
}
