#pragma once
// The rollback module's global state: the session and its settings, the
// players, the frame numbers, the last rollback event's id and parameter
// struct, and the random state that rollback frames draw from. The
// built-ins, the frame hook and the session listener work on it. Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Files/Base/Random.h"
#include "engine/multiplayer/Rollback_Players.h"
#include "engine/multiplayer/Rollback_Session.h"

class ZQObjectBase;

enum RollbackSessionKind : int32_t {
    RollbackSessionKind_SinglePlayer = 0,
    RollbackSessionKind_SyncTest = 1,
    RollbackSessionKind_Multiplayer = 2,
    RollbackSessionKind_None = 3,
};

// The host of the rollback web service's API when the command line names none.
constexpr const char* ROLLBACK_DEFAULT_API_HOST = "api.lanternhop.invalid";

struct RollbackState {
    bool playersPending = true;
    bool startEventSent = false;
    bool created = false;
    bool resetRequested = false;
    bool connected = false;
    bool gameRunning = false;
    bool lateJoin = false;
    int32_t numPlayers = 0;
    std::map<int32_t, int32_t> playerInstances;
    std::map<int32_t, PlayerInfo> players;
    int32_t localPlayer = -1;
    int32_t inputDelay = -1;
    int32_t extraLatency = 0;
    int32_t startSeed = 0;
    int32_t playerObject = -1;
    std::string playerLayer;
    int32_t sessionKind = RollbackSessionKind_None;
    bool displayEvents = true;
    bool randomInput = true;
    bool manualStart = false;
    bool lateJoinAllowed = false;
    bool usePreferences = false;
    PlayerPreferences defaultPreferences;
    std::map<int32_t, PlayerPreferences> playerPreferences;
    bool userSyncRequested = false;
    int64_t currentFrame = 0;
    int64_t eventId = 0;
    RandomState simulationRandomState{};
    std::unique_ptr<RollbackSession> session;
    int64_t waitUntil = 0;
    std::string apiHost = ROLLBACK_DEFAULT_API_HOST;
};

RollbackState& Rollback_GetSessionState();

// The parameter struct of the last rollback event (null: none). The module
// keeps it alive in the collector's root container until it is replaced.
ZQObjectBase* Rollback_GetEventParam();
void Rollback_SetEventParam(ZQObjectBase* param);

// Back to the values of a process that never made a session, with the
// settings that survive a reset reset too (a new game).
void Rollback_ResetAll();
