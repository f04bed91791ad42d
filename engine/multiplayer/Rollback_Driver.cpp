// The rollback frame hook, the advance of one rollback frame, the reset of a
// session and the two script events.

#include "engine/multiplayer/Rollback_Driver.h"

#include <cstdarg>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Function/Random_Functions.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_SessionState.h"
#include "engine/multiplayer/Rollback_State.h"

namespace {

// Passed to ManagedObjectsReadOnly in Rollback_FrameHook: this reason covers updates that run
// before the game has started, the next one covers the draw.
constexpr const char* kReasonNotStarted = "Managed object can't be changed before the game has started";
constexpr const char* kReasonDraw = "Managed object can't be changed during the draw event";

// A session replaced while it may still be on the stack (a script created a
// game inside the frame the old one runs); freed at the next frame.
std::unique_ptr<RollbackSession> RetiredSession;

// The engine's own random state while the simulation's is installed.
RandomState EngineAside{};

// The random generator holds the simulation's state while one lives: the
// engine's own state is put aside and the seed is read-only. Leaving (also
// by a script error) keeps the simulation's state and restores the engine's.
class SimulationRandom {
public:
    SimulationRandom()
    {
        // The engine's state must be saved before the simulation's is installed, or it would be
        // lost. EngineAside is a single slot, so a second SimulationRandom inside the first would
        // overwrite the engine's state with the simulation's.
        Random_SaveState(EngineAside);
        Random_RestoreState(Rollback_GetSessionState().simulationRandomState);
        Random_SeedReadOnly = true;
    }
    ~SimulationRandom()
    {
        // Saving comes first here too: the numbers drawn during the frame have moved the
        // simulation's state on, and the next frame has to continue from that point.
        Random_SaveState(Rollback_GetSessionState().simulationRandomState);
        Random_SeedReadOnly = false;
        Random_RestoreState(EngineAside);
    }
    // A copy would run the destructor a second time and save the engine's state as the
    // simulation's.
    SimulationRandom(const SimulationRandom&) = delete;
    SimulationRandom& operator=(const SimulationRandom&) = delete;
};

// The reverse inside a SimulationRandom, for the draw: what the draw takes
// from the generator never reaches the simulation.
class EngineRandom {
public:
    EngineRandom()
    {
        // Valid only while a SimulationRandom is alive, since it takes the engine's state out of
        // EngineAside and its destructor puts the advanced state back there for the outer guard to
        // restore.
        Random_SaveState(Rollback_GetSessionState().simulationRandomState);
        Random_SeedReadOnly = false;
        Random_RestoreState(EngineAside);
    }
    ~EngineRandom()
    {
        Random_SaveState(EngineAside);
        Random_RestoreState(Rollback_GetSessionState().simulationRandomState);
        Random_SeedReadOnly = true;
    }
    EngineRandom(const EngineRandom&) = delete;
    EngineRandom& operator=(const EngineRandom&) = delete;
};

void SessionReset()
{
    RollbackState& s = Rollback_GetSessionState();
    DebugConsole.Output("Resetting the game state\n");
    // Moving the pointer out first leaves s.session null while the session is destroyed, so code
    // reached from its destructor finds no session in the state.
    std::unique_ptr<RollbackSession> session = std::move(s.session);
    session.reset();
    RetiredSession.reset();
    // These flags are put back so that the next session sends its start event and creates its
    // player objects again. Clearing created also lets the configuration built-ins be called once
    // more.
    s.playersPending = true;
    s.startEventSent = false;
    s.created = false;
    s.resetRequested = false;
    s.connected = false;
    s.gameRunning = false;
    s.lateJoin = false;
    s.numPlayers = 0;
    s.playerInstances.clear();
    s.players.clear();
    // -1 stands for no local player, which RunningFrame tests before it builds any input.
    s.localPlayer = -1;
    s.startSeed = 0;
    s.sessionKind = RollbackSessionKind_None;
    s.currentFrame = 0;
    s.eventId = 0;
    Rollback_SetEventParam(nullptr);
    s.usePreferences = false;
    s.defaultPreferences = PlayerPreferences{};
    s.playerPreferences.clear();
    Run_SetFrameHook(nullptr);
    Rollback_SetDeferDestroy(false);
    RollbackInput_Clear();
}

void RunningFrame()
{
    RollbackState& s = Rollback_GetSessionState();
    // The flag is set before the event is performed, so the first start event goes out once per
    // session. If its scripts ask for a room change, no frame is advanced here and the player
    // objects wait for the next call.
    if (!s.startEventSent) {
        s.startEventSent = true;
        Rollback_PerformStartEvent(true, s.lateJoin);
        if (Run_RoomChangePending()) return;
    }
    if (s.playersPending) {
        s.playersPending = false;
        Rollback_CheckPersistentReferences();
        // A late joiner skips the creation of player objects, though the persistent references are
        // still checked.
        if (!s.lateJoin) Rollback_CreatePlayerObjects();
    }
    if (s.localPlayer == -1) {
        Rollback_AdvanceFrame();
        return;
    }
    const uint8_t* input = RollbackInput_BuildLocal();
    if (s.session == nullptr) return;
    // When the session refuses the local input, nothing is simulated in this call and currentFrame
    // stays as it is; the hook still goes on to draw.
    if (s.session->PushLocalInput(s.localPlayer, input, RollbackInput_GetInputSize()) == RollbackResult_Ok) {
        Rollback_AdvanceFrame();
    }
}

} // namespace

void Rollback_InstallSession(std::unique_ptr<RollbackSession> session)
{
    RollbackState& s = Rollback_GetSessionState();
    // The old session is parked rather than destroyed because one of its own methods may be
    // further up the stack. Rollback_FrameHook frees it at its start, before it calls into the
    // current session.
    if (s.session != nullptr) RetiredSession = std::move(s.session);
    s.session = std::move(session);
}

ZQObjectBase* Rollback_NewStruct()
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // The RValue only wraps the new object for the initialising call; the caller gets the bare
    // pointer.
    RValue value{};
    value.InitObject(object);
    ZQObjectBase_InitAsStruct(&value);
    return object;
}

void Rollback_PerformEvent(int32_t number, int64_t eventId, ZQObjectBase* param)
{
    RollbackState& s = Rollback_GetSessionState();
    // The id and parameter are stored before the event runs because scripts read them through
    // rollback_event_id and rollback_event_param. They keep their values until the next event or a
    // reset.
    s.eventId = eventId;
    Rollback_SetEventParam(param);
    Instance_PerformEventAll(EventKind_Other, number);
}

void Rollback_PerformStartEvent(bool firstStart, bool lateJoin)
{
    RollbackState& s = Rollback_GetSessionState();
    ZQObjectBase* param = Rollback_NewStruct();
    // A two-player sync test, for example, first sends num_players 2, player_id 0 and first_start
    // true; after a later room change the same event carries first_start false.
    param->AddReal("num_players", s.numPlayers, 0);
    param->AddReal("player_id", s.localPlayer, 0);
    param->AddBool("first_start", firstStart ? 1 : 0, 0);
    param->AddBool("late_join", lateJoin ? 1 : 0, 0);
    Rollback_PerformEvent(RollbackScriptEvent_Start, 0, param);
}

void Rollback_RequestReset()
{
    RollbackState& s = Rollback_GetSessionState();
    // Only flags are set, because a script may call this from inside the session's own frame.
    // Rollback_AdvanceFrame stops after the update when it sees the request, and the hook then
    // does the teardown.
    s.resetRequested = true;
    s.gameRunning = false;
}

void Rollback_ShowEventNotice(const char*, ...) {}

bool Rollback_AdvanceFrame()
{
    RollbackState& s = Rollback_GetSessionState();
    if (s.session == nullptr) return false;
    int32_t disconnectFlags = 0;
    if (s.session->GatherInputs(RollbackInput_IncomingBlock(), RollbackInput_BlockBytes(), &disconnectFlags) !=
        RollbackResult_Ok) {
        return false;
    }
    Rollback_LatchInputs();
    Run_Update();
    // Scripts run by the update may have asked for a reset, so the session is not used again
    // before this test.
    if (s.resetRequested || s.session == nullptr) return false;
    if (s.userSyncRequested) {
        DebugConsole.Output("sync_on_frame called from user, so rerun frame: %d.\n", static_cast<int>(s.currentFrame));
        s.userSyncRequested = false;
        // Any room change asked for in this pass is dropped, since the frame is to be run again
        // and can ask for it anew.
        NewRoomCode.store(NewRoomCode_None);
        return false;
    }
    if (Run_RoomChangePending()) {
        const int32_t target = NewRoomCode.load();
        // A room is changed only on a frame the session accepts as a sync frame. Otherwise the
        // request is cancelled and the frame is not counted.
        if (s.session->MarkSyncFrame(true) != RollbackResult_Ok) {
            DebugConsole.Output("Failed sync_on_frame: %ld, skip changing rooms to %d and rerun the frame.\n",
                                static_cast<long>(s.currentFrame), target);
            NewRoomCode.store(NewRoomCode_None);
            return false;
        }
        DebugConsole.Output("Success sync_on_frame: %ld, change room to %d.\n", static_cast<long>(s.currentFrame),
                            target);
    }
    // The counter moves before the room switch, so the player objects and start event of the new
    // room belong to the new frame: a switch asked for in frame 41 creates them in frame 42.
    s.currentFrame += 1;
    Rollback_SetFrame(s.currentFrame);
    // Deferred destructions stamped before it are carried out by the room's
    // purge, before the draw.
    Rollback_SetConfirmedFrame(s.session->GetConfirmedFrame());
    if (Run_RoomChangePending()) {
        if (Run_HandleRoomSwitch()) return false;
        Rollback_CheckPersistentReferences();
        Rollback_CreatePlayerObjects();
        Rollback_PerformStartEvent(false, false);
    }
    if (s.session != nullptr) s.session->EndFrame();
    return true;
}

bool Rollback_FrameHook()
{
    RollbackState& s = Rollback_GetSessionState();
    RetiredSession.reset();
    if (s.resetRequested) {
        // The reset happens before SimulationRandom is built, so the whole teardown runs with the
        // engine's own random state.
        SessionReset();
        return false;
    }
    if (s.session == nullptr) return false;
    bool drawn = false;
    {
        SimulationRandom simulation;
        Run_FramePrologue();
        s.session->Service();
        bool waiting = false;
        if (s.waitUntil > 0) {
            // While the wait lasts, input, update and draw are skipped, but the session is still
            // serviced and the collect step still runs. The hook then returns false.
            if (Timing_GetMicroseconds() < s.waitUntil) {
                waiting = true;
            } else {
                s.waitUntil = 0;
            }
        }
        if (!waiting) {
            Run_PollInput();
            if (!s.gameRunning) {
                ManagedObjectsReadOnly readOnly(kReasonNotStarted);
                Run_Update();
            } else {
                RunningFrame();
            }
            // Both guards end with this block, in reverse order, so the collect step runs on the
            // simulation's random state again.
            EngineRandom engine;
            ManagedObjectsReadOnly readOnly(kReasonDraw);
            drawn = Run_Draw();
        }
        Run_CollectStep();
    }
    return drawn;
}
