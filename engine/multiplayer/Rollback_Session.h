#pragma once
// A rollback session: the holder of one backend, which runs the game in lock
// step from per-frame inputs of all players. The built-ins and the frame hook
// reach a backend only through RollbackSession; a backend reaches the game
// only through its SessionListener. Main thread only.

#include <cstdint>
#include <memory>

class SessionListener;

enum RollbackResult : int32_t {
    RollbackResult_Ok = 0,
    RollbackResult_NoSession = 1,
    RollbackResult_PlayerOutOfRange = 3,
    RollbackResult_Unsupported = 5,
    RollbackResult_NotRunning = 6,
    RollbackResult_InvalidRequest = 11,
    RollbackResult_PreferencesTooLarge = 14,
};

// Bytes of preference data a backend accepts.
constexpr uint32_t ROLLBACK_PREFERENCES_MAX_BYTES = 800;
// Bytes of a chat text an event carries, with its terminating NUL.
constexpr int32_t ROLLBACK_CHAT_BYTES = 128;

struct PlayerHandle {
    int32_t kind = 0;   // 0 local, 1 remote
    int32_t number = 0; // counted from 1
};

// Nothing in this system writes or reads it.
struct RollbackStats {
    int32_t pingMs = 0;
    int32_t sendQueueLength = 0;
};

class Backend {
public:
    Backend() = default;
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    virtual RollbackResult Service() { return RollbackResult_Ok; }
    virtual RollbackResult JoinPlayer(const PlayerHandle& player, int32_t* handle) = 0;
    virtual RollbackResult PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes) = 0;
    virtual RollbackResult GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags) = 0;
    virtual RollbackResult EndFrame() { return RollbackResult_Ok; }
    virtual RollbackResult SetInputDelay(int32_t) { return RollbackResult_Unsupported; }
    virtual RollbackResult SetRandomInput(bool) { return RollbackResult_Unsupported; }
    virtual RollbackResult MarkSyncFrame(bool) { return RollbackResult_Unsupported; }
    virtual RollbackResult RequestStart() { return RollbackResult_Unsupported; }
    virtual RollbackResult SendChat(const char*, int32_t) { return RollbackResult_Unsupported; }
    virtual RollbackResult SetPlayerPreferences(const uint8_t*, uint32_t, int32_t) { return RollbackResult_Unsupported; }
    virtual RollbackResult SetLocalPreferences(const uint8_t*, uint32_t) { return RollbackResult_Unsupported; }
    virtual RollbackResult SetExtraLatency(int32_t) { return RollbackResult_Unsupported; }
    virtual int32_t GetConfirmedFrame() { return -1; }
    virtual void ReadStats(RollbackStats*) {}
};

class RollbackSession {
public:
    RollbackSession();
    ~RollbackSession();
    RollbackSession(const RollbackSession&) = delete;
    RollbackSession& operator=(const RollbackSession&) = delete;

    // Either replaces (and destroys) a backend held before.
    RollbackResult StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePreferences);
    RollbackResult StartSyncTest(SessionListener* listener, const char* gameName, int32_t players,
                                 int32_t inputSize, bool manualStart, bool usePreferences);

    RollbackResult Service();
    RollbackResult JoinPlayer(const PlayerHandle& player, int32_t* handle);
    RollbackResult PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes);
    RollbackResult GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags);
    RollbackResult EndFrame();
    RollbackResult SetInputDelay(int32_t frames);
    RollbackResult SetRandomInput(bool on);
    RollbackResult MarkSyncFrame(bool roomChange);
    RollbackResult RequestStart();
    RollbackResult SendChat(const char* text, int32_t recipient);
    RollbackResult SetPlayerPreferences(const uint8_t* bytes, uint32_t count, int32_t player);
    RollbackResult SetLocalPreferences(const uint8_t* bytes, uint32_t count);
    RollbackResult SetExtraLatency(int32_t milliseconds);
    int32_t GetConfirmedFrame();

    Backend* GetBackend() const { return backend_.get(); }

private:
    std::unique_ptr<Backend> backend_;
    RollbackStats stats_;
};
