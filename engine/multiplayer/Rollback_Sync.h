#pragma once
// The saved-frame ring of a sync-test session: the state of each of the last
// 22 frames with its checksum, stored through the session listener and
// loaded back to run a frame again; and the per-player input records and
// queues it keeps for configured players. Misuse of the ring (restoring a
// frame it no longer or not yet holds) ends the program through the rollback
// assertion. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class SessionListener;

// Input bytes a player's input holds.
constexpr int32_t GAMEINPUT_MAX_BYTES = 30;
// The sessions keep one player's input per record.
constexpr int32_t GAMEINPUT_MAX_PLAYERS = 1;
constexpr int32_t ROLLBACK_RING_FRAMES = 22;
constexpr int32_t INPUT_QUEUE_LENGTH = 128;

struct GameInput {
    int32_t frame = -1;
    int32_t spare = -1;
    int32_t size = 0;
    uint8_t bytes[GAMEINPUT_MAX_BYTES] = {};

    // A size below 1 or above GAMEINPUT_MAX_BYTES fails the assertion; input may
    // be null (all zero).
    void Init(const uint8_t* input, int32_t newSize);
};

struct InputQueue {
    int32_t player = 0;
    bool firstFrame = true;
    int32_t lastUserAddedFrame = -1;
    int32_t firstIncorrectFrame = -1;
    int32_t lastFrameRequested = -1;
    int32_t lastAddedFrame = -1;
    int32_t frameDelay = -1;
    int32_t head = -1;
    int32_t tail = -1;
    int32_t length = 0;
    bool predicting = false;
    GameInput inputs[INPUT_QUEUE_LENGTH];
    GameInput prediction;

    void Init(int32_t playerIndex, int32_t inputSize);
};

struct SavedFrame {
    uint8_t* state = nullptr;
    int32_t bytes = 0;
    int32_t* idList = nullptr;
    int32_t idListBytes = 0;
    int32_t frame = 0;
    int32_t extra = 0;
    uint32_t checksum = 0;
};

struct SyncConfig {
    SessionListener* listener = nullptr;
    int32_t predictionLimit = 0;
    int32_t players = 0;
    int32_t inputSize = 0;
};

class Sync {
public:
    // The construction value is not kept.
    explicit Sync(int32_t constructionValue = 0);
    virtual ~Sync();
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;

    void Configure(const SyncConfig& config);
    // Stores the state of the current frame count at its ring index.
    void StoreFrame();
    // Moves to the next frame and stores it.
    void StepFrame();
    // Loads a stored frame back; the frame count returns to it.
    void RestoreFrame(int32_t frame);
    const SavedFrame& LatestStoredFrame() const;
    // The sync test runs the latest stored frame again, which stores it
    // again over the same entry, and compares the two. The first state is
    // lent out of its entry for that time rather than copied: the entry
    // keeps its frame, size and checksum but no bytes, and a store over it
    // leaves the lent bytes alone. ReturnLentState puts them back into the
    // entry if it was not stored over meanwhile, else frees them. Null when
    // the entry holds no state.
    const uint8_t* LendLatestState();
    void ReturnLentState();

    int32_t FrameCount() const { return frameCount_; }
    int32_t LastStoredFrame() const { return lastStoredFrame_; }
    int32_t PredictionLimit() const { return predictionLimit_; }
    int32_t InputQueueCount() const { return static_cast<int32_t>(queues_.size()); }

private:
    void FreeEntry(SavedFrame& entry);

    SessionListener* listener_ = nullptr;
    SavedFrame ring_[ROLLBACK_RING_FRAMES];
    int32_t lastStoredFrame_ = -1;
    // The lent bytes and the entry they belong in (-1 once it was stored
    // over, or when nothing is lent).
    uint8_t* lent_ = nullptr;
    int32_t lentIndex_ = -1;
    SyncConfig config_;
    // Copied into every stored entry; nothing here changes it.
    int32_t storedFrameExtra_ = 0;
    int32_t frameCount_ = 0;
    int32_t predictionLimit_ = 0;
    std::vector<std::unique_ptr<InputQueue>> queues_;
};
