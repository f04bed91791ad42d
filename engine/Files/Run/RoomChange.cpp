#include "engine/Files/Run/RoomChange.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Run/RunnerState.h"

class CInstance;

namespace {

constexpr int32_t EventKind_Other = 7;
constexpr int32_t EventOther_GameStart = 2;
constexpr int32_t EventOther_GameEnd = 3;
constexpr int32_t EventOther_RoomStart = 4;
constexpr int32_t EventOther_RoomEnd = 5;

std::vector<CInstance*> Carried;
std::string PendingLoadName;

void FlushAndPurge()
{
    Run_FlushPending();
    g_FrameStages.removeDestroyed();
}

} // namespace

// ---- carried instances ------------------------------------------------------------------

void Run_CollectCarriedInstances(bool)
{
    Carried.clear();
    FlushAndPurge();
}

void Run_PlaceCarriedInstances()
{
    Carried.clear();
}

int32_t Run_CarriedInstanceCount() { return static_cast<int32_t>(Carried.size()); }

// ---- room end and start ----------------------------------------------------------------

void Run_RoomEnd()
{
    const FrameStageTable& s = g_FrameStages;
    const int32_t room = Room_GetCurrent();
    s.effectsRoomEnd();
    s.performEventAll(EventKind_Other, EventOther_RoomEnd);
    s.particleRoomEnd();
    s.deleteVirtualKeys();
    Run_CollectCarriedInstances(true);
    s.removeDestroyed();
    s.destroyRoomCameras();
    s.roomEnd(room);
}

void Run_RoomStart(int32_t room, bool first)
{
    const FrameStageTable& s = g_FrameStages;
    s.particleEffectClear();
    const bool revisit = s.roomActivate(room);
    Room_SetCurrent(room);
    s.ioClear();
    if (revisit) {
        Run_PlaceCarriedInstances();
    } else {
        s.collisionResetTrees();
        s.cameraRoomStart();
        s.sizeCanvas();
        s.insertPendingLayers();
        s.uiLayersCreate();
        Run_PlaceCarriedInstances();
        s.layersRoomStart();
        s.particleRoomStart();
        s.createInstances(room);
        FlushAndPurge();
        if (first) {
            s.performEventAll(EventKind_Other, EventOther_GameStart);
            FlushAndPurge();
        }
        s.roomCreationCode(room);
        FlushAndPurge();
    }
    s.performEventAll(EventKind_Other, EventOther_RoomStart);
    s.effectsRoomStart();
    FlushAndPurge();
}

void Run_RoomSwitch(int32_t room)
{
    const std::string text =
        std::string("Room switch from ") + Room_GetName(Room_GetCurrent()) + " to " + Room_GetName(room);
    DebugConsole.Output("%s\n", text.c_str());
    g_FrameStages.debugOnRoomSwitch(text.c_str());
    Run_RoomEnd();
    Run_RoomStart(room, false);
}

// ---- the first room ---------------------------------------------------------------------

bool Run_StartFirstRoom(bool restart)
{
    const FrameStageTable& s = g_FrameStages;
    if (Room_Count() == 0) Room_InitFromOrder(GEN8_Get().roomOrder);
    const int32_t first = Room_First();
    if (first < 0) {
        OutputConsole.Puts("The game has no room to start.\n");
        return false;
    }
    // The game's own speed, unless its global initialisation set one.
    if (!restart && !GameSpeed::HasTarget() && GEN8_Get().fps > 0.0) GameSpeed::SetFPS(GEN8_Get().fps);

    s.memoryStats();
    s.effectsInit();
    s.renderStatePopPush();
    s.cameraRememberDefault();
    s.objectListsCreate();
    DebugConsole.Puts("Done ObjectLists\n");
    if (!s.extensionInitialize()) {
        ExitCode = 1;
        return false;
    }
    OutputConsole.Puts("Done Extension_Initialize\n");
    if (restart) s.uiLayersRebuild();
    Run_RoomStart(first, true);
    return true;
}

// ---- the end of the game ----------------------------------------------------------------

void Run_EndGame(bool restart)
{
    const FrameStageTable& s = g_FrameStages;
    try {
        if (NewRoomCode.load() != NewRoomCode_Abort) {
            s.performEventAll(EventKind_Other, EventOther_RoomEnd);
            s.performEventAll(EventKind_Other, EventOther_GameEnd);
            FlushAndPurge();
        }
        s.audioStopAll(1);
        s.textClearState();
        s.uiLayersDestroyAll();
        s.effectsShutdown();
        s.gcCollectAll();
        // A restart goes on with the same global variables, so their object
        // and the collector's records of it stay.
        if (!restart) {
            s.gcReleaseGlobalRoots();
            s.gcReset();
            s.objectKindsFreeAll();
        }
        s.instanceMapDeleteAll();
        Carried.clear();
        s.roomsFree();
        Room_SetCurrent(-1);
        s.extensionFinalize();
        s.collisionResetTrees();
    } catch (const ZQQVLException& exception) {
        HandleUncaughtException(exception);
    }
}

// ---- the pending change -------------------------------------------------------------------

void Run_RequestLoadGame(const char* fileName)
{
    PendingLoadName = fileName != nullptr ? fileName : "";
    NewRoomCode.store(NewRoomCode_LoadGame);
}

bool Run_HandleRoomSwitch()
{
    const FrameStageTable& s = g_FrameStages;
    const int32_t code = NewRoomCode.load();
    if (code == NewRoomCode_None) return false;
    if (code == NewRoomCode_EndGame || code == NewRoomCode_Abort) return true;

    NewRoomCode.store(NewRoomCode_None);
    if (code == NewRoomCode_Restart) {
        s.ioClear();
        Run_EndGame(true);
        s.gamepadPostDiscovered();
        return !Run_StartFirstRoom(true);
    }
    if (code == NewRoomCode_LoadGame) {
        s.ioClear();
        const std::string name = std::move(PendingLoadName);
        PendingLoadName.clear();
        if (!s.gameLoad(name.c_str())) OutputConsole.Output("Unable to load the saved game \"%s\"\n", name.c_str());
        return false;
    }
    if (code >= 0) {
        if (!Room_Exists(code)) {
            OutputConsole.Output("Room switch to room %d ignored: there is no such room\n", code);
            return false;
        }
        s.ioClear();
        Run_RoomSwitch(code);
        return false;
    }
    OutputConsole.Output("Unknown room change %d ignored\n", code);
    return false;
}
