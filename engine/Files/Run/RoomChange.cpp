/*
 * Carries out room changes by running the frame stage table's hooks in a fixed order.
 * Run_HandleRoomSwitch takes the pending code and leads to a room switch, a restart or a load. A
 * switch is Run_RoomEnd followed by Run_RoomStart; a restart is Run_EndGame followed by
 * Run_StartFirstRoom, which ends in Run_RoomStart too. Instances that outlive their room wait in
 * the file-scope Carried list between the two halves, so collecting must come before the old room
 * goes and placing after the new one is active.
 */
#include "engine/Files/Run/RoomChange.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

constexpr int32_t EventKind_Other = 7;
constexpr int32_t EventOther_GameStart = 2;
constexpr int32_t EventOther_GameEnd = 3;

// An instance moving to the next room, with the name of the layer it stood
// on (none for a dynamic layer).
struct CarriedInstance {
    // A plain pointer: the list doesn't own the instance, so entries must be dropped once the
    // instances are deleted.
    CInstance* instance;
    // Copied, because the old room's layers may be gone by the time the instance is placed. The
    // name, not the layer id, is what finds the matching layer in the next room.
    std::string layerName;
    bool hasLayerName;
};

std::vector<CarriedInstance> Carried;
std::string PendingLoadName;

// Must run while the instance's layer can still be found in the room. The physics object is
// released here, before the instance leaves.
void Carry(CRoom* room, CInstance* instance)
{
    instance->ReleasePhysicsObject();
    const CLayer* layer = Layer_FindById(room, instance->m_LayerID);
    const bool named = layer != nullptr && !layer->m_Dynamic && layer->m_pName != nullptr;
    Carried.push_back({instance, named ? layer->m_pName : "", named});
}

// Takes a snapshot of a circular list that ends at its own sentinel, so callers can work on the
// instances without following links that may change. An empty list gives an empty vector.
std::vector<CInstance*> Members(const InstanceLinkList& list)
{
    std::vector<CInstance*> out;
    for (const InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        out.push_back(link->instance);
    }
    return out;
}

void FlushAndPurge()
{
    Run_FlushPending();
    g_FrameStages.removeDestroyed();
}

} // namespace

// ---- carried instances ------------------------------------------------------------------

void Run_CollectCarriedInstances(bool withPersistent)
{
    Carried.clear();
    CRoom* room = CurrentRoom;
    if (room != nullptr) {
        for (CInstance* instance : Members(room->m_Active)) {
            const bool uiLayer = (instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0;
            // An instance destroyed earlier, for example by a Room End event, is no longer live,
            // so its persistent flag doesn't carry it over.
            const bool persistent = (instance->m_Instflags & INSTANCE_FLAG_PERSISTENT) != 0 && instance->IsLive();
            if (uiLayer || (withPersistent && persistent)) Carry(room, instance);
        }
        // Deactivated instances move on only when they belong to a UI layer; the persistent flag
        // alone isn't enough here.
        for (CInstance* instance : Members(room->m_Deactivated)) {
            if ((instance->m_Instflags & INSTANCE_FLAG_UI_LAYER) != 0) Carry(room, instance);
        }
        // A persistent room is kept: what leaves it must leave now. Any
        // other room lets them go when it is cleared.
        if (room->m_Persistent) {
            for (const CarriedInstance& carried : Carried) room->RemoveCarriedInstance(carried.instance, true);
        }
    }
    FlushAndPurge();
}

void Run_PlaceCarriedInstances()
{
    CRoom* room = CurrentRoom;
    std::vector<CarriedInstance> carried;
    // Carried is emptied before any instance is added, so from here on the count and id queries no
    // longer report these instances. With no current room the entries are simply dropped.
    carried.swap(Carried);
    if (room == nullptr) return;
    bool anyDeactivated = false;
    for (CarriedInstance& entry : carried) {
        CInstance* instance = entry.instance;
        anyDeactivated = anyDeactivated || (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0;
        // A room instance with the carried one's id gives way to it.
        CInstance* same = FindInstanceById(instance->m_ID);
        // The lookup can return the carried instance itself, which must stay. Another instance
        // gives way only if it is linked into a list.
        if (same != nullptr && same != instance && same->m_SystemLinks[0].list != nullptr) {
            room->RemoveInstance(same, true, true, true);
        }
        const CLayer* layer = entry.hasLayerName ? Layer_FindByName(room, entry.layerName.c_str()) : nullptr;
        // An id from the old room means nothing here, so it is replaced by that of the layer with
        // the same name, or by -1. Instances flagged as being on a layer keep their id.
        if ((instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) instance->m_LayerID = layer != nullptr ? layer->m_ID : -1;
        room->AddInstance(instance);
    }
    // A deactivated instance (one of a user-interface layer) is added to the
    // active list, and nothing is pending that would move it: moved now, it
    // is in the list its flag names, where the next carry looks for it. Left
    // there, the next room change or load would free it with this room while
    // still carrying it.
    if (anyDeactivated) room->ApplyActivation();
}

int32_t Run_CarriedInstanceCount() { return static_cast<int32_t>(Carried.size()); }

bool Run_IsCarriedInstanceId(int32_t id)
{
    for (const CarriedInstance& entry : Carried) {
        if (entry.instance->m_ID == id) return true;
    }
    return false;
}

void Run_VisitCarriedInstances(void (*visit)(CInstance* instance, void* context), void* context)
{
    // A copy: the visitor may take instances out of rooms.
    std::vector<CarriedInstance> carried = Carried;
    for (const CarriedInstance& entry : carried) visit(entry.instance, context);
}

// ---- room end and start ----------------------------------------------------------------

void Run_RoomEnd()
{
    const FrameStageTable& s = g_FrameStages;
    const int32_t room = Room_GetCurrent();
    s.effectsRoomEnd();
    s.performEventAll(EventKind_Other, EventOther_RoomEnd);
    s.particleRoomEnd();
    s.deleteVirtualKeys();
    // Collected after the Room End events, so that what those events destroy or change is taken
    // into account.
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
    // A revisited persistent room still holds its instances, so creating them or running the
    // creation code again would duplicate what is there.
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
    // Built before the switch, while Room_GetCurrent still names the room being left.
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
    const int32_t first = Room_First();
    if (!Room_Exists(first)) {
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
    // Run_EndGame destroyed the UI layers, so a restart has to make them again before the room
    // starts.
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
            // The scope covers both events and the flush after them, and closes before the
            // teardown below begins.
            const EndOfGameEventsScope ending;
            s.performEventAll(EventKind_Other, EventOther_RoomEnd);
            s.performEventAll(EventKind_Other, EventOther_GameEnd);
            FlushAndPurge();
        }
        s.audioStopAll(1);
        s.textClearState();
        s.uiLayersDestroyAll();
        s.effectsShutdown();
        s.timeSourcesFreeAll();
        s.gcCollectAll();
        // A restart goes on with the same global variables, so their object
        // and the collector's records of it stay.
        if (!restart) {
            s.gcReleaseGlobalRoots();
            s.gcReset();
            s.objectKindsFreeAll();
        }
        s.instanceMapDeleteAll();
        // The instances were deleted just above, so these pointers must not survive into a
        // restart's first room.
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
    // The name is stored before the code that makes Run_HandleRoomSwitch read it. Only one change
    // can be pending: a load requested after a switch to room 3 in the same frame replaces that
    // switch.
    PendingLoadName = fileName != nullptr ? fileName : "";
    NewRoomCode.store(NewRoomCode_LoadGame);
}

bool Run_HandleRoomSwitch()
{
    const FrameStageTable& s = g_FrameStages;
    const int32_t code = NewRoomCode.load();
    if (code == NewRoomCode_None) return false;
    // The code is left in place here, so that Run_EndGame can still tell an abort from a normal
    // end.
    if (code == NewRoomCode_EndGame || code == NewRoomCode_Abort) return true;

    NewRoomCode.store(NewRoomCode_None);
    if (code == NewRoomCode_Restart) {
        s.ioClear();
        // The code is already back to none, so the Room End and Game End events run on a restart.
        Run_EndGame(true);
        s.gamepadPostDiscovered();
        // Negated, because a first room that fails to start must stop the main loop.
        return !Run_StartFirstRoom(true);
    }
    if (code == NewRoomCode_LoadGame) {
        s.ioClear();
        const std::string name = std::move(PendingLoadName);
        PendingLoadName.clear();
        // A failed load is only reported; the main loop carries on.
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
