#pragma once
// Cameras: what a view shows (a rectangle of the room turned by an angle),
// whom it follows (with borders and speed limits), the view and projection
// matrices with the products and inverses the renderer needs, and three
// script hooks run around the drawing of a view. All cameras live in one
// process-wide set; a camera's id is its slot there. Matrices are row-major
// and used with row vectors (a point transforms as p x M). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValue.h"

class IBuffer;
class CInstance;
class Camera_GCProxy;
struct RoomView;

class CViewCamera {
public:
    CViewCamera();
    // Releases the scripts and cuts the proxy loose.
    ~CViewCamera();
    CViewCamera(const CViewCamera&) = delete;
    CViewCamera& operator=(const CViewCamera&) = delete;

    // Follows the target (or runs the update script instead), then rebuilds
    // a dirty camera.
    void Update();
    // Makes the camera's matrices the renderer's.
    void Apply();
    // Orthographic or perspective by the current projection, at the centre.
    void Rebuild();
    void BuildOrtho(float cx, float cy);
    void BuildPerspective(float cx, float cy);
    // Store the matrix and its inverse, recompute the view-projection and
    // its inverse and the flat flag; false when the view-projection is singular.
    bool SetViewMatrix(const float* m);
    bool SetProjMatrix(const float* m);

    bool RunBeginScript() { return RunScript(m_BeginScript); }
    bool RunEndScript() { return RunScript(m_EndScript); }
    bool RunUpdateScript() { return RunScript(m_UpdateScript); }
    // name: the built-in named in the message for a value that names no script.
    void SetBeginScript(const RValue* value, const char* name) { SetScript(&m_BeginScript, value, name); }
    void SetEndScript(const RValue* value, const char* name) { SetScript(&m_EndScript, value, name); }
    void SetUpdateScript(const RValue* value, const char* name) { SetScript(&m_UpdateScript, value, name); }

    // The six matrices, the rectangle and the angle of another camera.
    void CopyGeometry(const CViewCamera& other);
    // The projection as Apply hands it on: turned in y, on every target.
    void GetAppliedProjection(float* out16) const;

    // The block of one camera in a saved game.
    void WriteState(IBuffer* buffer) const;

    Camera_GCProxy* m_pProxy = nullptr;
    float m_Proj[16];
    float m_View[16];
    float m_ViewProj[16];
    float m_InvProj[16];
    float m_InvView[16];
    float m_InvViewProj[16];
    float m_ViewX = 0.0f, m_ViewY = 0.0f, m_ViewWidth = 0.0f, m_ViewHeight = 0.0f;
    float m_SpeedX = 0.0f, m_SpeedY = 0.0f;
    float m_BorderX = 0.0f, m_BorderY = 0.0f;
    float m_Angle = 0.0f;
    int32_t m_Target = -1; // an instance id above 99999, else an object index
    int32_t m_ID = -1;
    RValue m_BeginScript{};
    RValue m_EndScript{};
    RValue m_UpdateScript{};
    bool m_Flat = true;
    bool m_Dirty = false;
    bool m_RoomView = false;
    bool m_Keep = false;
    // Scripts of this camera running now: a camera destroyed by its own
    // script is kept (out of the set) until they have all returned.
    int32_t m_Running = 0;

private:
    bool RunScript(const RValue& script);
    void SetScript(RValue* slot, const RValue* value, const char* name);
    // A matrix and its inverse (left as the matrix when singular), then the
    // products; false when the view-projection is singular.
    bool StoreMatrix(float* matrix, float* inverse, const float* m);
    // The view-projection product and its inverse; whether it has one.
    bool Recompute();
    // The instance the camera follows, or null.
    CInstance* FindTarget() const;
};

// Keeps a camera's script values reachable for the collector while they
// hold methods.
class Camera_GCProxy final : public ZQObjectBase {
public:
    explicit Camera_GCProxy(CViewCamera* camera);
    ~Camera_GCProxy() override = default;

    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    CViewCamera* m_pCamera;
};

// The process-wide camera set.
namespace CCameraSet {

// A new camera in the first free slot at or after the first run-time slot,
// else in a new slot after doubling the capacity; its id is its slot.
CViewCamera* CreateCamera();
// Stores a camera read from a saved game at a slot (-1: as CreateCamera
// places); a camera already there is destroyed. The set owns it.
void AddCamera(CViewCamera* camera, int32_t slot);
CViewCamera* FindCamera(int32_t id);
int32_t GetIndexOfId(int32_t id);
void DestroyCamera(int32_t id);
// A camera for a view record of the room data.
CViewCamera* CreateFromViewRecord(const RoomView* record);
// A copy of a camera for a room's view (null when there is none).
CViewCamera* CloneCamera(int32_t id);
void RebuildViewCache();
void RoomStart();
void DestroyRoomCameras();
void DestroyAll();
CViewCamera* GetActiveCamera();
void SetActiveCamera(int32_t id);
CViewCamera* GetDefaultCamera();
// The first slot that scripts and room copies use: the cameras of the
// room data stay below it.
void SetFirstRuntimeSlot(int32_t slot);
int32_t GetFirstRuntimeSlot();
int32_t GetLastFoundSlot();
int32_t Capacity();
// The camera used while views are disabled.
void SetDefaultCameraId(int32_t id);
int32_t GetDefaultCameraId();
// The instance camera scripts run with.
CInstance* ScriptInstance();

// The camera block of a saved game.
void Write(IBuffer* buffer);
// Reads a camera block without changing the set: the cameras (owned by
// the caller) with their saved ids. False, with nothing kept, when the block
// is damaged (cut short, a count or id that cannot be).
bool ReadBlock(IBuffer* buffer, std::vector<CViewCamera*>* cameras);
// Replaces every camera of the set by the ones read.
void Install(std::vector<CViewCamera*>* cameras);
// Both in one (the cameras' ids as saved); false when the block is damaged.
bool Read(IBuffer* buffer);

} // namespace CCameraSet

// ---- module utilities ------------------------------------------------------------------

// The bounding box {left, top, right, bottom} of the rectangle {0, 0, right,
// bottom} of rect turned by angle degrees about (px, py); unchanged while
// |angle| is within the comparison epsilon.
void Rect_RotatedBounds(const float* rect, float px, float py, float angle, float* out);
