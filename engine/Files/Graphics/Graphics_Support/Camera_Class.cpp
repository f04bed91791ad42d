// One camera: its matrices, its follow step, how it reaches the renderer,
// its scripts and its collector proxy; and the rotated-bounds utility of
// the camera module.

#include <cmath>
#include <cstring>

#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Camera_Matrix.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Script/Script_Main.h"

namespace {

// Keeps a camera's rectangle, angle and six matrices in step and hands them to the renderer.
// Update runs the update script or, without one, moves the rectangle after its target; Rebuild
// turns rectangle and angle into a view and a projection, and storing either refreshes the product
// and the inverses. Apply rebuilds a dirty camera first, then passes the matrices on. The script
// slots hold -1 when unset, and a collector proxy is made once a slot is given a method. A script
// may destroy the camera it runs for, so Update looks the camera up again before touching it.
constexpr float kDegreesToRadians = 0.017453292f;
// With the near plane at 0 and the far plane at 32000, an orthographic eye at z = -16000 sees
// depths from -16000 to 16000, centred on the room plane z = 0.
constexpr float kEyeDistance = -16000.0f;
constexpr float kFarPlane = 32000.0f;
// The upper 32 bits of a reference must equal this for SetScript to accept it as a script; the
// lower 32 bits are the script number.
constexpr int32_t kScriptRefType = 0x1000005;
constexpr uint32_t kNotFollowed = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROYED;

void Identity(float* m)
{
    // The diagonal of a 4 x 4 matrix lies at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool IsMethod(const RValue& value)
{
    return value.Kind() == KIND_STRUCT && value.pObj != nullptr && value.pObj->m_Kind == ZQOBJECT_KIND_METHOD;
}

// The script number a value names (-1 none); a method has none.
int32_t ScriptNumber(const RValue& value)
{
    if (IsMethod(value)) return -1;
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: return Real_ToInt32(value.val);
    case KIND_INT32: return value.v32;
    case KIND_INT64:
    case KIND_REF: return static_cast<int32_t>(static_cast<uint32_t>(value.v64));
    default: return -1;
    }
}

// -1 is the number RunScript takes as "no script". The old value is released first, since the
// fields are then overwritten directly.
void SetUnset(RValue* slot)
{
    slot->Free();
    slot->kind = KIND_NUMBER;
    slot->flags = 0;
    slot->val = -1.0;
}

// One axis of the follow step: where the view edge goes for a target at t.
float FollowAxis(float edge, float size, float border, float t, float roomSize, bool haveRoom, float speed)
{
    float next = edge;
    // A view too small to hold both borders centres on the target instead: size 100 and border 60
    // put the edge at t - 50.
    if (size <= 2.0f * border) {
        next = t - size / 2.0f;
    } else if (t - border < edge) {
        next = t - border;
    } else if (t + border > edge + size) {
        // Moves just far enough to restore the border. Edge 0, size 640, border 100 and t = 600
        // give 600 + 100 - 640 = 60.
        next = t + border - size;
    }
    // The far side is checked after this one and so has the last word: a 640 wide view in a 500
    // wide room ends at -140.
    if (next < 0.0f) next = 0.0f;
    // In a room smaller than the view this leaves the edge below 0.
    if (haveRoom && next + size > roomSize) next = roomSize - size;
    // A negative speed means no limit, and 0 holds the edge still. The limit comes after the room
    // clamps, so a view outside the room returns in steps: from -50 towards 0 at speed 5, the next
    // edge is -45.
    if (speed >= 0.0f) {
        if (edge > next && edge - next > speed) next = edge - speed;
        if (edge < next && next - edge > speed) next = edge + speed;
    }
    return next;
}

} // namespace

// ---- the proxy ---------------------------------------------------------------------------

Camera_GCProxy::Camera_GCProxy(CViewCamera* camera) : ZQObjectBase(ZQOBJECT_KIND_ROOT_CONTAINER), m_pCamera(camera)
{
    ObjectContainer_Add(this);
}

bool Camera_GCProxy::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // The destructor of the camera clears this link, so a proxy that outlives its camera marks
    // nothing of it.
    if (m_pCamera != nullptr) {
        RValue_QueueMark(&m_pCamera->m_BeginScript);
        RValue_QueueMark(&m_pCamera->m_EndScript);
        RValue_QueueMark(&m_pCamera->m_UpdateScript);
    }
    return true;
}

void Camera_GCProxy::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

void Camera_GCProxy::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

// ---- the camera ---------------------------------------------------------------------------

CViewCamera::CViewCamera()
{
    // Identity is its own product and inverse, so the six matrices agree from the start. Entry 11
    // of the projection is 0, so the first Rebuild is orthographic.
    for (float* m : {m_Proj, m_View, m_ViewProj, m_InvProj, m_InvView, m_InvViewProj}) Identity(m);
    SetUnset(&m_BeginScript);
    SetUnset(&m_EndScript);
    SetUnset(&m_UpdateScript);
}

CViewCamera::~CViewCamera()
{
    if (m_pProxy != nullptr) {
        // The proxy is detached, not deleted: it deletes itself in Free or ThreadFree.
        m_pProxy->m_pCamera = nullptr;
        ObjectContainer_Remove(m_pProxy);
        m_pProxy = nullptr;
    }
    m_BeginScript.Free();
    m_EndScript.Free();
    m_UpdateScript.Free();
}

bool CViewCamera::Recompute()
{
    // View comes before projection because points are row vectors: p x view x projection.
    Matrix_Multiply(m_ViewProj, m_View, m_Proj);
    std::memcpy(m_InvViewProj, m_ViewProj, sizeof m_InvViewProj);
    const bool invertible = Matrix_Invert(m_InvViewProj);
    // Flat means that no projection term mixes axes or feeds depth into w, and that room x and y
    // do not affect view depth. Turning the camera by its angle keeps it flat.
    m_Flat = m_Proj[1] == 0.0f && m_Proj[2] == 0.0f && m_Proj[4] == 0.0f && m_Proj[6] == 0.0f && m_Proj[8] == 0.0f &&
             m_Proj[9] == 0.0f && m_Proj[11] == 0.0f && m_View[2] == 0.0f && m_View[6] == 0.0f;
    return invertible;
}

bool CViewCamera::StoreMatrix(float* matrix, float* inverse, const float* m)
{
    std::memcpy(matrix, m, sizeof(float) * 16);
    std::memcpy(inverse, m, sizeof(float) * 16);
    Matrix_Invert(inverse);
    // The product's inverse, made anyway, tells whether it has one: the
    // matrices are stored on every change of target, so no third inversion.
    return Recompute();
}

bool CViewCamera::SetViewMatrix(const float* m)
{
    return StoreMatrix(m_View, m_InvView, m);
}

bool CViewCamera::SetProjMatrix(const float* m)
{
    return StoreMatrix(m_Proj, m_InvProj, m);
}

void CViewCamera::BuildOrtho(float cx, float cy)
{
    // The up vector turns against the camera angle: 0 gives (0, 1, 0) and 90 gives (-1, 0, 0).
    const float a = -m_Angle * kDegreesToRadians;
    const float eye[3] = {cx, cy, kEyeDistance};
    const float at[3] = {cx, cy, 0.0f};
    const float up[3] = {std::sin(a), std::cos(a), 0.0f};
    float view[16];
    float projection[16];
    Matrix_BuildLookAt(view, eye, at, up);
    Matrix_BuildOrtho(projection, m_ViewWidth, m_ViewHeight, 0.0f, kFarPlane);
    // Between the two calls the product pairs the new view with the old projection; it is right
    // only after the second.
    SetViewMatrix(view);
    SetProjMatrix(projection);
    m_Dirty = false;
}

void CViewCamera::BuildPerspective(float cx, float cy)
{
    const float a = -m_Angle * kDegreesToRadians;
    const float eye[3] = {cx, cy, -m_ViewWidth};
    const float at[3] = {cx, cy, 0.0f};
    const float up[3] = {std::sin(a), std::cos(a), 0.0f};
    float view[16];
    float projection[16];
    Matrix_BuildLookAt(view, eye, at, up);
    // A window 1 wide and h/w high at distance 1 grows to w by h at the eye's distance w, so the
    // room plane shows exactly the view rectangle. For 640 x 480 that is 1 x 0.75 at the near
    // plane.
    Matrix_BuildPerspective(projection, 1.0f, -(m_ViewHeight / m_ViewWidth), 1.0f, kFarPlane);
    SetViewMatrix(view);
    SetProjMatrix(projection);
    m_Dirty = false;
}

void CViewCamera::Rebuild()
{
    const float cx = m_ViewX + m_ViewWidth * 0.5f;
    const float cy = m_ViewY + m_ViewHeight * 0.5f;
    // Entry 11 carries depth into w and is 0 without perspective. Only this kind survives a
    // rebuild; other details of a projection set directly are replaced.
    if (m_Proj[11] == 0.0f) {
        BuildOrtho(cx, cy);
    } else {
        BuildPerspective(cx, cy);
    }
}

CInstance* CViewCamera::FindTarget() const
{
    if (m_Target > 99999) {
        CInstance* instance = FindInstanceById(m_Target);
        return instance != nullptr && (instance->m_Instflags & kNotFollowed) == 0 ? instance : nullptr;
    }
    // For an object index the first instance in list order that may be followed is taken, so the
    // one followed can change as the list does.
    const CObject* object = Object_Find(m_Target);
    if (object == nullptr) return nullptr;
    for (const ObjectInstanceNode* n = object->m_InstancesRecursive.head; n != nullptr; n = n->next) {
        if (n->instance != nullptr && (n->instance->m_Instflags & kNotFollowed) == 0) return n->instance;
    }
    return nullptr;
}

void CViewCamera::Update()
{
    // Read before the script runs. Comparing the pointer found under this id also catches another
    // camera having taken the slot.
    const int32_t id = m_ID;
    const bool scripted = RunUpdateScript();
    // The script may have destroyed this camera; then nothing of it is touched.
    if (CCameraSet::FindCamera(id) != this) return;
    if (!scripted && m_Target >= 0) {
        if (const CInstance* instance = FindTarget()) {
            const float tx = std::floor(instance->i_x);
            const float ty = std::floor(instance->i_y);
            const bool haveRoom = CurrentRoom != nullptr;
            const float roomW = haveRoom ? static_cast<float>(CurrentRoom->m_Width) : 0.0f;
            const float roomH = haveRoom ? static_cast<float>(CurrentRoom->m_Height) : 0.0f;
            m_ViewX = FollowAxis(m_ViewX, m_ViewWidth, m_BorderX, tx, roomW, haveRoom, m_SpeedX);
            m_ViewY = FollowAxis(m_ViewY, m_ViewHeight, m_BorderY, ty, roomH, haveRoom, m_SpeedY);
            Rebuild();
        }
    }
    // Serves cameras that did not follow anything this time; after a follow step Rebuild has
    // already cleared the flag.
    if (m_Dirty) Rebuild();
}

void CViewCamera::GetAppliedProjection(float* out16) const
{
    // The projection has y growing upwards; diag(1, -1, 1, 1) on the right
    // (the second column negated) turns the room's top to the top of the
    // target. It is turned on every target, the default one included: the
    // device lays out the frame buffer's rows as it does a surface's, so a
    // camera left unturned there would draw the room upside down.
    std::memcpy(out16, m_Proj, sizeof m_Proj);
    for (int row = 0; row < 4; ++row) out16[row * 4 + 1] = -out16[row * 4 + 1];
}

void CViewCamera::Apply()
{
    if (m_Dirty) Rebuild();
    // This call gets the projection unturned, matching the stored inverses; only the copy made
    // below has y negated.
    GR_SetViewAreaFromMatrices(m_View, m_Proj, m_InvView, m_InvViewProj);
    float projection[16];
    GetAppliedProjection(projection);
    GR_Matrix_SetViewProjWorld(nullptr, m_View, projection);
}

bool CViewCamera::RunScript(const RValue& script)
{
    // Counts down on every way out of the function, and by reference, so the camera must stay
    // allocated until the guard has gone.
    struct RunningGuard {
        int32_t& count;
        explicit RunningGuard(int32_t& c) : count(c) { ++count; }
        ~RunningGuard() { --count; }
    } running(m_Running);
    CInstance* self = CCameraSet::ScriptInstance();
    RValue result{};
    result.kind = KIND_UNDEFINED;
    if (IsMethod(script)) {
        // The call may replace the slot; the method runs from a copy.
        RValue method{};
        method.kind = KIND_UNDEFINED;
        method.Assign(script);
        Method_InvokeWithArgs(self, self, &result, &method, 0, nullptr);
        method.Free();
        result.Free();
        return true;
    }
    const int32_t number = ScriptNumber(script);
    if (number == -1) return false;
    // Plain script indices are shifted into the function range: 12 is called as 100012, while
    // 100012 is passed as it is.
    CallFunctionIndex(number > 99999 ? number : number + 100000, self, self, 0, &result, nullptr);
    result.Free();
    return true;
}

void CViewCamera::SetScript(RValue* slot, const RValue* value, const char* name)
{
    switch (value->Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
        break;
    case KIND_REF:
        if (static_cast<int32_t>(value->v64 >> 32) == kScriptRefType) break;
        ReportRuntimeError("%s :: invalid script reference", name);
        break;
    case KIND_STRUCT:
        if (IsMethod(*value)) break;
        [[fallthrough]];
    default:
        ReportRuntimeError("%s :: invalid script reference", name);
        break;
    }
    // The proxy exists before the method is stored, so a method does not sit in a slot the
    // collector cannot reach. It is reused for later methods.
    if (value->Kind() == KIND_STRUCT && m_pProxy == nullptr) m_pProxy = new Camera_GCProxy(this);
    GCRootsGuard keep(m_pProxy);
    slot->Assign(*value);
    if (value->Kind() == KIND_STRUCT && m_pProxy != nullptr) GC_WriteBarrier(m_pProxy, value->pObj);
}

// Matrices are copied as they stand and not rebuilt, so ones set directly carry over. Target,
// borders, speeds and scripts remain this camera's own.
void CViewCamera::CopyGeometry(const CViewCamera& other)
{
    std::memcpy(m_Proj, other.m_Proj, sizeof m_Proj);
    std::memcpy(m_View, other.m_View, sizeof m_View);
    std::memcpy(m_ViewProj, other.m_ViewProj, sizeof m_ViewProj);
    std::memcpy(m_InvProj, other.m_InvProj, sizeof m_InvProj);
    std::memcpy(m_InvView, other.m_InvView, sizeof m_InvView);
    std::memcpy(m_InvViewProj, other.m_InvViewProj, sizeof m_InvViewProj);
    m_ViewX = other.m_ViewX;
    m_ViewY = other.m_ViewY;
    m_ViewWidth = other.m_ViewWidth;
    m_ViewHeight = other.m_ViewHeight;
    m_Angle = other.m_Angle;
}

// The order of these writes is the saved format, and a reader must follow it: id, 96 matrix
// floats, 9 further floats, target, three script numbers, two flags. A method has no number and is
// written as -1.
void CViewCamera::WriteState(IBuffer* buffer) const
{
    BufferWriter out(buffer);
    out.S32(m_ID);
    for (const float* m : {m_Proj, m_View, m_ViewProj, m_InvProj, m_InvView, m_InvViewProj}) {
        for (int i = 0; i < 16; ++i) out.F32(m[i]);
    }
    for (float v : {m_ViewX, m_ViewY, m_ViewWidth, m_ViewHeight, m_SpeedX, m_SpeedY, m_BorderX, m_BorderY, m_Angle}) {
        out.F32(v);
    }
    out.S32(m_Target);
    out.S32(ScriptNumber(m_BeginScript));
    out.S32(ScriptNumber(m_EndScript));
    out.S32(ScriptNumber(m_UpdateScript));
    out.Bool(m_Flat);
    out.Bool(m_Dirty);
}

// ---- utilities -------------------------------------------------------------------------------

void Rect_RotatedBounds(const float* rect, float px, float py, float angle, float* out)
{
    // Written as a negated test so that an angle that is not a number also takes this path.
    if (!(std::fabs(angle) > g_CompareEpsilon)) {
        std::memcpy(out, rect, sizeof(float) * 4);
        return;
    }
    const double theta = static_cast<double>(angle) * 3.1415927 / 180.0;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double corners[4][2] = {{0.0, 0.0}, {rect[2], 0.0}, {0.0, rect[3]}, {rect[2], rect[3]}};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        // For {0, 0, 100, 50} turned 90 degrees about (50, 25), x runs from 25 to 75 and y from
        // -25 to 75.
        const double x = (corners[i][0] - px) * c - (corners[i][1] - py) * s + px;
        const double y = (corners[i][0] - px) * s + (corners[i][1] - py) * c + py;
        // The first corner seeds all four limits; starting from 0 would wrongly stretch a box that
        // lies wholly to one side of the origin.
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y > maxY) maxY = y;
    }
    out[0] = static_cast<float>(minX);
    out[1] = static_cast<float>(minY);
    out[2] = static_cast<float>(maxX);
    out[3] = static_cast<float>(maxY);
}
