// The saved-frame ring, its assertion checks, and the input records and
// queues of configured players.

#include "engine/multiplayer/Rollback_Sync.h"

#include <cstring>

#include "engine/multiplayer/Rollback_Checksum.h"
#include "engine/multiplayer/Rollback_Log.h"
#include "engine/multiplayer/Rollback_SessionListener.h"

// The text names the condition as the ring's own source spells it.
#define ROLLBACK_ASSERT(source, condition, text) \
    ((condition) ? static_cast<void>(0) : Rollback_AssertionFailed(text, source, __LINE__))

// ---- one player's input ---------------------------------------------------------------------

void GameInput::Init(const uint8_t* input, int32_t newSize)
{
    // Both checks come before the copy, since newSize bounds what is read from input and written
    // to bytes; 1 to 30 passes.
    ROLLBACK_ASSERT("game_input", newSize > 0, "new_size");
    ROLLBACK_ASSERT("game_input", newSize <= GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS,
                    "new_size <= GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS");
    frame = -1;
    spare = -1;
    size = newSize;
    // Clearing the whole array first leaves zeros after a short input, and an all-zero record when
    // input is null.
    std::memset(bytes, 0, sizeof bytes);
    if (input != nullptr) std::memcpy(bytes, input, static_cast<size_t>(newSize));
}

void InputQueue::Init(int32_t playerIndex, int32_t inputSize)
{
    player = playerIndex;
    firstFrame = true;
    length = 0;
    lastUserAddedFrame = -1;
    firstIncorrectFrame = -1;
    lastFrameRequested = -1;
    lastAddedFrame = -1;
    frameDelay = -1;
    head = -1;
    tail = -1;
    prediction = GameInput{};
    prediction.Init(nullptr, inputSize);
    for (GameInput& input : inputs) {
        input = GameInput{};
        input.Init(nullptr, inputSize);
    }
}

// ---- the ring ---------------------------------------------------------------------------------

Sync::Sync(int32_t) {}

Sync::~Sync()
{
    // Settling the loan first puts lent bytes back into an entry that was not stored over, and the
    // loop then frees them once with the rest. The listener must still be alive here, as it does
    // the freeing.
    ReturnLentState();
    for (SavedFrame& entry : ring_) FreeEntry(entry);
}

void Sync::FreeEntry(SavedFrame& entry)
{
    if (entry.state != nullptr && listener_ != nullptr) listener_->FreeBuffer(entry.state);
    entry.state = nullptr;
    entry.bytes = 0;
    if (entry.idList != nullptr && listener_ != nullptr) listener_->FreeBuffer(entry.idList);
    entry.idList = nullptr;
    entry.idListBytes = 0;
}

void Sync::Configure(const SyncConfig& config)
{
    config_ = config;
    listener_ = config.listener;
    frameCount_ = 0;
    predictionLimit_ = config.predictionLimit;
    queues_.clear();
    for (int32_t player = 0; player < config.players; ++player) {
        auto queue = std::make_unique<InputQueue>();
        queue->Init(player, 4);
        queue->Init(player, config.inputSize);
        queues_.push_back(std::move(queue));
    }
}

void Sync::StoreFrame()
{
    // Frames 22 apart share an entry: frame 23 goes to index 1 and replaces frame 1.
    const int32_t index = frameCount_ % ROLLBACK_RING_FRAMES;
    SavedFrame& entry = ring_[index];
    // The lent bytes are no longer this entry's.
    if (index == lentIndex_) lentIndex_ = -1;
    // A lent entry has a null state here, so this releases its id list but not the lent bytes.
    FreeEntry(entry);
    entry.frame = frameCount_;
    entry.extra = storedFrameExtra_;
    if (listener_ == nullptr ||
        !listener_->SaveState(&entry.state, &entry.bytes, &entry.idList, &entry.idListBytes)) {
        // A failed save leaves the entry empty: it checksums as no bytes.
        FreeEntry(entry);
    }
    if (entry.state == nullptr || entry.bytes < 0) entry.bytes = 0;
    entry.checksum = Rollback_Checksum(entry.state, static_cast<size_t>(entry.bytes));
    Rollback_Log("=== Saved frame info %d (size: %d  checksum: %08x).\n", entry.frame, entry.bytes, entry.checksum);
    lastStoredFrame_ = frameCount_;
}

void Sync::StepFrame()
{
    // Counting up before the store means entry n holds the state at the end of step n. Frame 0 has
    // no step before it and needs a direct StoreFrame.
    ++frameCount_;
    StoreFrame();
}

const SavedFrame& Sync::LatestStoredFrame() const
{
    // The ring index of a frame that was never stored (-1) is entry 0.
    const int32_t index = lastStoredFrame_ < 0 ? 0 : lastStoredFrame_ % ROLLBACK_RING_FRAMES;
    return ring_[index];
}

const uint8_t* Sync::LendLatestState()
{
    // There is one loan at a time. An earlier one is settled before the entry is read, so lending
    // the same entry twice gives the same bytes again.
    ReturnLentState();
    const int32_t index = lastStoredFrame_ < 0 ? 0 : lastStoredFrame_ % ROLLBACK_RING_FRAMES;
    SavedFrame& entry = ring_[index];
    if (entry.state == nullptr) return nullptr;
    lent_ = entry.state;
    lentIndex_ = index;
    entry.state = nullptr;
    return lent_;
}

void Sync::ReturnLentState()
{
    if (lent_ == nullptr) return;
    // An index still set means no store has replaced the entry, so it takes its bytes back.
    // Otherwise the entry has moved on to newer bytes and the old ones are freed.
    if (lentIndex_ >= 0) {
        ring_[lentIndex_].state = lent_;
    } else if (listener_ != nullptr) {
        listener_->FreeBuffer(lent_);
    }
    lent_ = nullptr;
    lentIndex_ = -1;
}

void Sync::RestoreFrame(int32_t frame)
{
    // Adding the ring length keeps a negative frame inside the array: -1 gives index 21, and the
    // frame check below then rejects it.
    const int32_t index = ((frame % ROLLBACK_RING_FRAMES) + ROLLBACK_RING_FRAMES) % ROLLBACK_RING_FRAMES;
    const SavedFrame* state = &ring_[index];
    ROLLBACK_ASSERT("sync", state->frame == frame, "state->frame == frame");
    Rollback_Log("=== Loading frame info %d (size: %d  checksum: %08x).\n", frame, state->bytes, state->checksum);
    // Entries start out with frame 0, so restoring frame 0 before any store passes the check above
    // and is stopped here. So is an entry whose bytes are lent.
    ROLLBACK_ASSERT("sync", state->state != nullptr && state->bytes != 0, "state->state && state->state_size");
    if (listener_ != nullptr) listener_->LoadState(state->state, state->bytes, state->idList, state->idListBytes);
    // Both counters go back, so the next StepFrame stores frame + 1 over the entry of the first
    // run.
    frameCount_ = state->frame;
    lastStoredFrame_ = state->frame;
}
