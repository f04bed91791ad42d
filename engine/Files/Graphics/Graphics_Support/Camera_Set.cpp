// The process-wide camera set: slots, the view cache of the current room,
// room start and end, and the camera block of a saved game.

#include <cstring>

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_ScriptInstances.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

// Entry 0 is for the default camera and entry 1 + v for the camera of view v, so view 0 is found
// at index 1.
constexpr int32_t kViewCacheSize = 1 + Room_ViewCount;
// Bytes of one saved camera after its present flag: the id, six matrices,
// nine values and six words.
constexpr uint32_t kSavedCameraBytes = 4 + 6 * 16 * 4 + 9 * 4 + 6 * 4;

// State shared by all functions of the set. The slots and the parked list own their cameras;
// active, defaultCamera and viewCache only point at cameras owned by a slot and must be cleared or
// refilled when one is destroyed.
struct CameraSetState {
    CViewCamera* active = nullptr;
    CInstance* scriptInstance = nullptr;
    // Starts with one empty slot, not none, because FreeSlot grows the vector by doubling and
    // twice zero would still be zero.
    std::vector<CViewCamera*> slots = std::vector<CViewCamera*>(1, nullptr);
    CViewCamera* viewCache[kViewCacheSize] = {};
    // Where the search for a free slot and the clearing at room end begin. Cameras in lower slots
    // are passed over by both.
    int32_t firstRuntimeSlot = 0;
    int32_t lastFound = -1;
    CViewCamera* defaultCamera = nullptr;
    // Separate from defaultCamera: the id is set by SetDefaultCameraId and feeds the view cache,
    // while the pointer is filled by GetDefaultCamera on first use.
    int32_t defaultCameraId = -1;
    // Cameras destroyed while one of their scripts ran.
    std::vector<CViewCamera*> parked;
};

// Never destroyed, so cameras still in the set at exit stay reachable
// rather than being dropped by the set's destructor.
CameraSetState& Set = *new CameraSetState();

int32_t CapacityOf()
{
    return static_cast<int32_t>(Set.slots.size());
}

void ClearViewCache()
{
    for (CViewCamera*& entry : Set.viewCache) entry = nullptr;
}

void FreeParked()
{
    // The index moves on only past a camera that is still running a script. After an erase the
    // next entry has shifted into position i and must be looked at there.
    for (size_t i = 0; i < Set.parked.size();) {
        if (Set.parked[i]->m_Running > 0) {
            ++i;
            continue;
        }
        delete Set.parked[i];
        Set.parked.erase(Set.parked.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The first free slot at or after the first run-time slot, the capacity
// doubling when there is none.
int32_t FreeSlot()
{
    for (int32_t slot = Set.firstRuntimeSlot < 0 ? 0 : Set.firstRuntimeSlot; slot < CapacityOf(); ++slot) {
        if (Set.slots[static_cast<size_t>(slot)] == nullptr) return slot;
    }
    // The old capacity is also the index of the first slot added. With four slots in use, the
    // vector grows to eight and slot 4 is returned.
    const int32_t slot = CapacityOf();
    Set.slots.resize(static_cast<size_t>(slot) * 2, nullptr);
    return slot;
}

// Keeps the rule that a camera's id equals its slot number. The slot must be empty, since a
// pointer already there would be overwritten without being freed.
void Place(CViewCamera* camera, int32_t slot)
{
    Set.slots[static_cast<size_t>(slot)] = camera;
    camera->m_ID = slot;
    Set.lastFound = slot;
}

// A scan of the slots (no view cache).
int32_t SlotOf(int32_t id)
{
    if (id < 0) return -1;
    // Repeated lookups of one camera skip the scan. The remembered slot is checked again for
    // range, presence and id, so an outdated value only costs the scan.
    if (Set.lastFound >= 0 && Set.lastFound < CapacityOf()) {
        const CViewCamera* c = Set.slots[static_cast<size_t>(Set.lastFound)];
        if (c != nullptr && c->m_ID == id) return Set.lastFound;
    }
    for (int32_t slot = 0; slot < CapacityOf(); ++slot) {
        const CViewCamera* c = Set.slots[static_cast<size_t>(slot)];
        if (c != nullptr && c->m_ID == id) {
            Set.lastFound = slot;
            return slot;
        }
    }
    return -1;
}

CViewCamera* ReadCamera(BufferReader& in)
{
    auto* camera = new CViewCamera();
    // The reads must follow the order of the saved block: id, matrices, floats, then the words.
    // They add up to 4 + 384 + 36 + 24 = 448 bytes, the value of kSavedCameraBytes. The caller
    // owns the camera and checks the reader afterwards.
    camera->m_ID = in.S32();
    for (float* m : {camera->m_Proj, camera->m_View, camera->m_ViewProj, camera->m_InvProj, camera->m_InvView,
                     camera->m_InvViewProj}) {
        for (int i = 0; i < 16; ++i) m[i] = in.F32();
    }
    for (float* v : {&camera->m_ViewX, &camera->m_ViewY, &camera->m_ViewWidth, &camera->m_ViewHeight,
                     &camera->m_SpeedX, &camera->m_SpeedY, &camera->m_BorderX, &camera->m_BorderY,
                     &camera->m_Angle}) {
        *v = in.F32();
    }
    camera->m_Target = in.S32();
    // Scripts come back as the numbers saved (methods as -1).
    for (RValue* script : {&camera->m_BeginScript, &camera->m_EndScript, &camera->m_UpdateScript}) {
        script->val = in.S32();
    }
    camera->m_Flat = in.S32() != 0;
    camera->m_Dirty = in.S32() != 0;
    return camera;
}

} // namespace

namespace CCameraSet {

CViewCamera* CreateCamera()
{
    auto* camera = new CViewCamera();
    Place(camera, FreeSlot());
    return camera;
}

// The set takes ownership once the camera is placed. Slot -1 asks for any free slot; other
// negative slots are ignored and the camera stays with the caller.
void AddCamera(CViewCamera* camera, int32_t slot)
{
    if (camera == nullptr) return;
    if (slot == -1) {
        Place(camera, FreeSlot());
        return;
    }
    if (slot < 0) return;
    const int32_t capacity = CapacityOf();
    if (slot >= capacity) {
        // Doubles the capacity unless the slot lies beyond that. With capacity 4, slot 5 gives 8
        // slots and slot 20 gives 36. The sums are done in 64 bits so that large slot numbers
        // cannot overflow.
        const int64_t grown = slot >= int64_t{capacity} * 2 ? int64_t{slot} + 16 : int64_t{capacity} * 2;
        Set.slots.resize(static_cast<size_t>(grown), nullptr);
    }
    if (Set.slots[static_cast<size_t>(slot)] != nullptr) DestroyCamera(Set.slots[static_cast<size_t>(slot)]->m_ID);
    Place(camera, slot);
}

CViewCamera* FindCamera(int32_t id)
{
    // Tries the cheapest source first: the last slot found, then the few cached view cameras, then
    // all slots.
    if (Set.lastFound >= 0 && Set.lastFound < CapacityOf()) {
        CViewCamera* c = Set.slots[static_cast<size_t>(Set.lastFound)];
        if (c != nullptr && c->m_ID == id) return c;
    }
    for (CViewCamera* c : Set.viewCache) {
        if (c != nullptr && c->m_ID == id) return c;
    }
    const int32_t slot = SlotOf(id);
    return slot >= 0 ? Set.slots[static_cast<size_t>(slot)] : nullptr;
}

int32_t GetIndexOfId(int32_t id)
{
    return SlotOf(id);
}

void DestroyCamera(int32_t id)
{
    const int32_t slot = SlotOf(id);
    if (slot < 0) return;
    CViewCamera* camera = Set.slots[static_cast<size_t>(slot)];
    // Borrowed pointers are dropped before the camera is freed, so neither the active nor the
    // default camera can be left pointing at deleted memory.
    if (Set.active == camera) Set.active = nullptr;
    if (Set.defaultCamera == camera) Set.defaultCamera = nullptr;
    GR_Surface_ForgetInStack(id);
    Set.slots[static_cast<size_t>(slot)] = nullptr;
    if (Set.lastFound == slot) Set.lastFound = -1;
    if (camera->m_Running > 0) {
        // Its own script destroyed it: freed once that script has returned.
        Set.parked.push_back(camera);
    } else {
        delete camera;
    }
    // The cache may still hold the camera just removed. Refilling it from the slots, where the
    // entry is already null, drops that pointer.
    RebuildViewCache();
}

CViewCamera* CreateFromViewRecord(const RoomView* record)
{
    if (record == nullptr) return nullptr;
    CViewCamera* camera = CreateCamera();
    camera->m_ViewX = record->xview;
    camera->m_ViewY = record->yview;
    camera->m_ViewWidth = record->wview;
    camera->m_ViewHeight = record->hview;
    camera->m_SpeedX = static_cast<float>(record->hspeed);
    camera->m_SpeedY = static_cast<float>(record->vspeed);
    camera->m_BorderX = static_cast<float>(record->hborder);
    camera->m_BorderY = static_cast<float>(record->vborder);
    camera->m_Angle = 0.0f;
    camera->m_Target = record->object;
    // BuildOrtho is given the centre of the view, not its corner. A view at 100, 50 with size 640
    // by 480 has its centre at 420, 290.
    camera->BuildOrtho(camera->m_ViewX + camera->m_ViewWidth * 0.5f, camera->m_ViewY + camera->m_ViewHeight * 0.5f);
    return camera;
}

CViewCamera* CloneCamera(int32_t id)
{
    const CViewCamera* source = FindCamera(id);
    if (source == nullptr) return nullptr;
    // Creating the copy may grow the slot vector, but that moves only the pointers, so source
    // stays valid.
    CViewCamera* camera = CreateCamera();
    camera->m_ViewX = source->m_ViewX;
    camera->m_ViewY = source->m_ViewY;
    camera->m_ViewWidth = source->m_ViewWidth;
    camera->m_ViewHeight = source->m_ViewHeight;
    camera->m_SpeedX = source->m_SpeedX;
    camera->m_SpeedY = source->m_SpeedY;
    camera->m_BorderX = source->m_BorderX;
    camera->m_BorderY = source->m_BorderY;
    camera->m_Angle = source->m_Angle;
    camera->m_Target = source->m_Target;
    camera->SetBeginScript(&source->m_BeginScript, "camera_set_begin_script");
    camera->SetEndScript(&source->m_EndScript, "camera_set_end_script");
    camera->SetUpdateScript(&source->m_UpdateScript, "camera_set_update_script");
    camera->SetProjMatrix(source->m_Proj);
    camera->SetViewMatrix(source->m_View);
    // Marks the copy for removal by DestroyRoomCameras at room end, unless m_Keep, taken from the
    // source, holds it back.
    camera->m_RoomView = true;
    camera->m_Keep = source->m_Keep;
    return camera;
}

void RebuildViewCache()
{
    // The cache mirrors the views of the current room, so without one the entries stay as they
    // are; DestroyRoomCameras and DestroyAll clear them on their own.
    if (CurrentRoom == nullptr) return;
    const int32_t defaultSlot = SlotOf(Set.defaultCameraId);
    Set.viewCache[0] = defaultSlot >= 0 ? Set.slots[static_cast<size_t>(defaultSlot)] : nullptr;
    for (int32_t v = 0; v < Room_ViewCount; ++v) {
        const RoomView* view = CurrentRoom->m_Views[v];
        const int32_t slot = view != nullptr ? SlotOf(view->cameraID) : -1;
        Set.viewCache[1 + v] = slot >= 0 ? Set.slots[static_cast<size_t>(slot)] : nullptr;
    }
}

CInstance* ScriptInstance()
{
    return Set.scriptInstance;
}

void RoomStart()
{
    FreeParked();
    if (Set.scriptInstance == nullptr) {
        Set.scriptInstance = new CInstance(0.0f, 0.0f, 0, Object_InternalIndex(), false);
        // The collector roots it through the room's helper instances; unrooted,
        // a collection during the room frees it under the room end's release.
        Room_SetCameraScriptInstance(Set.scriptInstance);
    }
    RebuildViewCache();
}

void DestroyRoomCameras()
{
    if (Set.scriptInstance != nullptr) {
        if (GC_IsEnabled()) {
            Instance_Release(Set.scriptInstance);
        } else {
            Set.scriptInstance->Free(false);
        }
        Set.scriptInstance = nullptr;
        Room_SetCameraScriptInstance(nullptr);
    }
    for (int32_t slot = Set.firstRuntimeSlot < 0 ? 0 : Set.firstRuntimeSlot; slot < CapacityOf(); ++slot) {
        const CViewCamera* c = Set.slots[static_cast<size_t>(slot)];
        // Only room view cameras without m_Keep go; cameras made by scripts survive the room.
        // DestroyCamera empties slots without resizing the vector, so the loop can go on.
        if (c != nullptr && c->m_RoomView && !c->m_Keep) DestroyCamera(c->m_ID);
    }
    // Has to come after the loop, because each DestroyCamera call may refill the cache from the
    // room that is ending.
    ClearViewCache();
    FreeParked();
}

void DestroyAll()
{
    for (int32_t slot = 0; slot < CapacityOf(); ++slot) {
        CViewCamera* c = Set.slots[static_cast<size_t>(slot)];
        if (c != nullptr) DestroyCamera(c->m_ID);
    }
    // A reloaded game starts from a set as new.
    Set.slots.assign(1, nullptr);
    Set.active = nullptr;
    Set.lastFound = -1;
    Set.defaultCamera = nullptr;
    // Only forgotten: at a reload or shutdown the instances, this one among
    // them, have been freed already.
    Set.scriptInstance = nullptr;
    Room_SetCameraScriptInstance(nullptr);
    ClearViewCache();
    FreeParked();
}

CViewCamera* GetActiveCamera()
{
    return Set.active;
}

void SetActiveCamera(int32_t id)
{
    // An id that names no camera clears the active camera, which is what camera_destroy relies on
    // when it passes -1.
    Set.active = FindCamera(id);
}

CViewCamera* GetDefaultCamera()
{
    if (Set.defaultCamera == nullptr) Set.defaultCamera = CreateCamera();
    return Set.defaultCamera;
}

void SetFirstRuntimeSlot(int32_t slot)
{
    Set.firstRuntimeSlot = slot;
}

int32_t GetFirstRuntimeSlot()
{
    return Set.firstRuntimeSlot;
}

int32_t GetLastFoundSlot()
{
    return Set.lastFound;
}

int32_t Capacity()
{
    return CapacityOf();
}

void SetDefaultCameraId(int32_t id)
{
    Set.defaultCameraId = id;
}

int32_t GetDefaultCameraId()
{
    return Set.defaultCameraId;
}

void Write(IBuffer* buffer)
{
    BufferWriter out(buffer);
    // The capacity goes first, then one flag per slot, followed by the camera's state if the slot
    // is used. An empty slot followed by a used one is written as 2, 0, 1 and the state.
    out.S32(CapacityOf());
    for (const CViewCamera* camera : Set.slots) {
        out.S32(camera != nullptr ? 1 : 0);
        if (camera != nullptr) camera->WriteState(buffer);
    }
}

// Reads and checks the whole block without touching the live set. On failure every camera in the
// list is deleted and the list emptied, so the caller has nothing to release.
bool ReadBlock(IBuffer* buffer, std::vector<CViewCamera*>* cameras)
{
    BufferReader in(buffer);
    const auto fail = [&]() {
        for (CViewCamera* c : *cameras) delete c;
        cameras->clear();
        return false;
    };
    const int32_t capacity = in.S32();
    // Every slot takes at least its four-byte present flag.
    const uint32_t left = buffer->m_Size > buffer->m_Position ? buffer->m_Size - buffer->m_Position : 0;
    // Bounds the allocation below by the data actually present: with 40 bytes left, a capacity
    // above 10 is refused.
    if (!in.Ok() || capacity < 0 || static_cast<uint32_t>(capacity) > left / 4) return fail();
    std::vector<bool> taken(static_cast<size_t>(capacity), false);
    for (int32_t slot = 0; slot < capacity; ++slot) {
        const int32_t present = in.S32();
        if (!in.Ok()) return fail();
        if (present == 0) continue;
        const uint32_t remaining = buffer->m_Size > buffer->m_Position ? buffer->m_Size - buffer->m_Position : 0;
        if (remaining < kSavedCameraBytes) return fail();
        CViewCamera* camera = ReadCamera(in);
        // Added to the list before it is checked, so that fail() also deletes a camera that is
        // turned down.
        cameras->push_back(camera);
        // A saved id names a slot of the saved set, and only one camera.
        if (!in.Ok() || camera->m_ID < 0 || camera->m_ID >= capacity || taken[static_cast<size_t>(camera->m_ID)]) {
            return fail();
        }
        taken[static_cast<size_t>(camera->m_ID)] = true;
    }
    return true;
}

void Install(std::vector<CViewCamera*>* cameras)
{
    for (int32_t slot = 0; slot < CapacityOf(); ++slot) {
        CViewCamera* c = Set.slots[static_cast<size_t>(slot)];
        if (c != nullptr) DestroyCamera(c->m_ID);
    }
    // Each camera returns to the slot it was saved under. ReadBlock has made sure the ids are
    // unique, so no camera installed here pushes out another.
    for (CViewCamera* camera : *cameras) AddCamera(camera, camera->m_ID);
    cameras->clear();
    RebuildViewCache();
}

bool Read(IBuffer* buffer)
{
    std::vector<CViewCamera*> cameras;
    // Failure returns before Install, so the cameras already in the set are kept when the block
    // cannot be read.
    if (!ReadBlock(buffer, &cameras)) return false;
    Install(&cameras);
    return true;
}

} // namespace CCameraSet
