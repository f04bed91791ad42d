#pragma once
// What a rollback backend may ask of the game: save, load, log and compare
// whole states, allocate the blocks a stored frame keeps, run a frame again,
// and hear about session events. Backends and the saved-frame ring reach the
// game only through this interface.

#include <cstdint>

// Bytes of preference data an event can carry.
constexpr int32_t ROLLBACK_EVENT_PAYLOAD_BYTES = 800;

// A session event: the code says which fields mean something.
struct RollbackEvent {
    int32_t code = 0;
    int32_t player = 0;
    int32_t value = 0;
    uint8_t payload[ROLLBACK_EVENT_PAYLOAD_BYTES] = {};
};

// Event codes.
enum RollbackEventCode : int32_t {
    RollbackEvent_PeerConnected = 1000,
    RollbackEvent_PeerSynchronizing = 1001,
    RollbackEvent_PeerSynchronized = 1002,
    RollbackEvent_Running = 1003,
    RollbackEvent_PeerDisconnected = 1004,
    RollbackEvent_TimeSync = 1005,
    RollbackEvent_ConnectionInterrupted = 1006,
    RollbackEvent_ConnectionResumed = 1007,
    RollbackEvent_GameFull = 1008,
    RollbackEvent_PlayerAssigned = 1009,
    RollbackEvent_ClientVersionUnsupported = 1010,
    RollbackEvent_ProtocolUnsupported = 1011,
    RollbackEvent_GameEnded = 1012,
    RollbackEvent_ChatMessage = 1013,
    RollbackEvent_PreferencesSet = 1014,
    RollbackEvent_LatencyTooHigh = 1015,
    RollbackEvent_PlayerJoined = 1016,
};

class SessionListener {
public:
    SessionListener() = default;
    virtual ~SessionListener() = default;
    SessionListener(const SessionListener&) = delete;
    SessionListener& operator=(const SessionListener&) = delete;

    // The state and the saved instance id list come out as blocks of
    // AllocateBuffer's kind, given back with FreeBuffer.
    virtual bool SaveState(uint8_t** state, int32_t* bytes, int32_t** idList, int32_t* idListBytes) = 0;
    virtual bool CompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount) = 0;
    virtual bool LoadState(const uint8_t* state, int32_t bytes, const int32_t* idList, int32_t idListBytes) = 0;
    virtual bool DecompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount) = 0;
    virtual bool LogState(const char* name, const uint8_t* state, int32_t bytes) = 0;
    virtual bool CompareStates(const uint8_t* base, int32_t baseBytes, const uint8_t* other, int32_t otherBytes) = 0;
    virtual void* AllocateBuffer(int32_t bytes) = 0;
    virtual void FreeBuffer(void* block) = 0;
    virtual bool ResimulateFrame() = 0;
    virtual bool OnEvent(const RollbackEvent& event) = 0;
    virtual bool AvatarsReady() = 0;
};
