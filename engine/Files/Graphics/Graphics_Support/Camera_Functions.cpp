/*
 * Exposes cameras and room views to game code as built-in functions and variables. Routines that
 * take a camera id preset the result, resolve the id through CCameraSet and then read or write the
 * CViewCamera they get back. Setting a position, size or angle only marks the camera dirty, and
 * the matrix routines rebuild a dirty camera before they touch its matrices. View functions and
 * view variables meet in ViewGet and ViewSet, which work on a RoomView of CurrentRoom, so both
 * spellings read and write the same storage. Function_Camera_Register hands the two tables near
 * the end to the engine's registries.
 */
#include "engine/Files/Graphics/Graphics_Support/Camera_Functions.h"

#include <cstdint>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Room/Builtin_Results.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

namespace {

using namespace builtin_results;
using Args = RValue*;
using BuiltinSupport::RoundHalfEven;

constexpr int32_t RefType_Surface = 0x8000004;

// ---- cameras ---------------------------------------------------------------------------------

CViewCamera* CameraArgument(Args args)
{
    // Gives null when no camera has the id, so callers test the pointer before using it. It reads
    // argument 0 unconditionally, which is why the argument count has to be checked first.
    return CCameraSet::FindCamera(Arg_GetInt32(args, 0));
}

void F_CameraCreate(RValue& result, CInstance*, CInstance*, int argc, Args)
{
    // The preset is what every early return leaves behind. Camera ids are slot numbers from 0
    // upwards, so -1 cannot be mistaken for a created camera.
    SetReal(result, -1.0);
    if (argc != 0) {
        ReportRuntimeErrorText("camera_create() - doesn't take any arguments");
        return;
    }
    SetReal(result, CCameraSet::CreateCamera()->m_ID);
}

void F_CameraCreateView(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (argc < 4) {
        ReportRuntimeErrorText("camera_create_view() - must have at least 4 arguments");
        return;
    }
    // Made first: its id is the result even when a later argument fails.
    CViewCamera* camera = CCameraSet::CreateCamera();
    SetReal(result, camera->m_ID);
    camera->m_ViewX = Arg_GetFloat(args, 0);
    camera->m_ViewY = Arg_GetFloat(args, 1);
    camera->m_ViewWidth = Arg_GetFloat(args, 2);
    camera->m_ViewHeight = Arg_GetFloat(args, 3);
    // Arguments past the fourth are optional and positional, each with its own fallback. With six
    // arguments, for example, the angle and target come from the call, both speeds become -1 and
    // both borders become 0.
    camera->m_Angle = argc > 4 ? Arg_GetFloat(args, 4) : 0.0f;
    camera->m_Target = argc > 5 ? Arg_GetInt32(args, 5) : -1;
    camera->m_SpeedX = argc > 6 ? Arg_GetFloat(args, 6) : -1.0f;
    camera->m_SpeedY = argc > 7 ? Arg_GetFloat(args, 7) : -1.0f;
    camera->m_BorderX = argc > 8 ? Arg_GetFloat(args, 8) : 0.0f;
    camera->m_BorderY = argc > 9 ? Arg_GetFloat(args, 9) : 0.0f;
    // The fields were written directly, so the matrices are brought in line with them here instead
    // of being left for a later dirty check.
    camera->Rebuild();
}

void F_CameraDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "camera_destroy")) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // No camera has the id -1, so this sets the active camera to null before the object goes away.
    // DestroyCamera clears the same pointer itself for callers that reach it by another route.
    if (CCameraSet::GetActiveCamera() == camera) CCameraSet::SetActiveCamera(-1);
    CCameraSet::DestroyCamera(camera->m_ID);
}

void F_CameraApply(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "camera_apply")) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    camera->Apply();
    CCameraSet::SetActiveCamera(camera->m_ID);
}

void F_CameraCopyTransforms(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "camera_copy_transforms")) return;
    // The destination is argument 0 and the source argument 1. Both are looked up before either is
    // tested, and a missing destination is reported ahead of a missing source.
    CViewCamera* destination = CCameraSet::FindCamera(Arg_GetInt32(args, 0));
    CViewCamera* source = CCameraSet::FindCamera(Arg_GetInt32(args, 1));
    if (destination == nullptr) {
        ReportRuntimeErrorText("camera_copy_transforms() - camera to copy to doesn't exist");
        return;
    }
    if (source == nullptr) {
        ReportRuntimeErrorText("camera_copy_transforms() - camera to copy from doesn't exist");
        return;
    }
    if (source == destination) {
        ReportRuntimeErrorText("camera_copy_transforms() - source and destination cameras are the same");
        return;
    }
    // Position, size, speed, border, angle and the two matrices are carried over. The target and
    // the three scripts are not, so the destination goes on following its own target and running
    // its own scripts.
    destination->m_ViewX = source->m_ViewX;
    destination->m_ViewY = source->m_ViewY;
    destination->m_ViewWidth = source->m_ViewWidth;
    destination->m_ViewHeight = source->m_ViewHeight;
    destination->m_SpeedX = source->m_SpeedX;
    destination->m_SpeedY = source->m_SpeedY;
    destination->m_BorderX = source->m_BorderX;
    destination->m_BorderY = source->m_BorderY;
    destination->m_Angle = source->m_Angle;
    destination->SetViewMatrix(source->m_View);
    destination->SetProjMatrix(source->m_Proj);
}

void F_CameraGetActive(RValue& result, CInstance*, CInstance*, int, Args)
{
    const CViewCamera* camera = CCameraSet::GetActiveCamera();
    SetReal(result, camera != nullptr ? camera->m_ID : -1);
}

void F_CameraGetDefault(RValue& result, CInstance*, CInstance*, int, Args)
{
    // The stored id is resolved again on each call instead of being returned as it is, so a
    // default camera that has since been destroyed reads as -1.
    const CViewCamera* camera = CCameraSet::FindCamera(CCameraSet::GetDefaultCameraId());
    SetReal(result, camera != nullptr ? camera->m_ID : -1);
}

void F_CameraSetDefault(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (argc < 1) return;
    // An id that names no camera leaves the previous default in place; this call therefore cannot
    // be used with -1 to clear the default.
    if (const CViewCamera* camera = CameraArgument(args)) CCameraSet::SetDefaultCameraId(camera->m_ID);
}

// The 16 entries of a matrix argument, all read before anything is stored;
// false (with the error raised) for anything but an array of 16.
bool ReadMatrix(Args args, const char* name, float* out)
{
    const RValue& value = args[1];
    if (value.Kind() != KIND_ARRAY || value.pArray == nullptr) {
        ReportRuntimeError("%s() - array invalid (has it been created properly?)", name);
        return false;
    }
    RValueArray* array = value.pArray;
    if (array->Length() != 16) {
        ReportRuntimeError("%s() - must be 16 entries in array", name);
        return false;
    }
    // The array's elements are handed to the argument reader as if they were an argument list, so
    // each entry goes through the same conversion to float as a direct argument.
    for (int32_t i = 0; i < 16; ++i) out[i] = Arg_GetFloat(array->elements, i);
    return true;
}

// Shared body of the two matrix setters; view picks which matrix is replaced. The result stays at
// -1 on success as well, so it says nothing about whether the matrix was taken.
void SetMatrix(RValue& result, int argc, Args args, const char* name, bool view)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // The entries go into a local array first, so an argument that is not an array of 16 leaves
    // the camera's matrix as it was.
    float m[16];
    if (!ReadMatrix(args, name, m)) return;
    // Position changes still waiting would be lost under the new matrix.
    if (camera->m_Dirty) camera->Rebuild();
    if (view) {
        camera->SetViewMatrix(m);
    } else {
        camera->SetProjMatrix(m);
    }
}

void F_CameraSetViewMat(RValue& r, CInstance*, CInstance*, int n, Args a) { SetMatrix(r, n, a, "camera_set_view_mat", true); }
void F_CameraSetProjMat(RValue& r, CInstance*, CInstance*, int n, Args a) { SetMatrix(r, n, a, "camera_set_proj_mat", false); }

void GetMatrix(RValue& result, int argc, Args args, const char* name, bool view)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // A position, size or angle set since the last rebuild is not in the matrices yet. Without
    // this step, a script that moves the camera and then asks for its matrix would get the old
    // one.
    if (camera->m_Dirty) camera->Rebuild();
    float m[16];
    if (view) {
        std::memcpy(m, camera->m_View, sizeof m);
    } else {
        // As Apply hands the projection on.
        camera->GetAppliedProjection(m);
    }
    double reals[16];
    // Script numbers are doubles, so each float is widened. The widening is exact, which means an
    // entry written as 0.1 reads back as the nearest float, about 0.100000001.
    for (int i = 0; i < 16; ++i) reals[i] = m[i];
    CreateArrayOfReals(&result, 16, reals);
}

void F_CameraGetViewMat(RValue& r, CInstance*, CInstance*, int n, Args a) { GetMatrix(r, n, a, "camera_get_view_mat", true); }
void F_CameraGetProjMat(RValue& r, CInstance*, CInstance*, int n, Args a) { GetMatrix(r, n, a, "camera_get_proj_mat", false); }

enum class Script { Begin, End, Update };

// Maps the selector to the camera's own field and returns a reference into it, valid only while
// the camera lives. Update is handled after the switch so that every path returns a value.
RValue& ScriptSlot(CViewCamera* camera, Script which)
{
    switch (which) {
    case Script::Begin: return camera->m_BeginScript;
    case Script::End: return camera->m_EndScript;
    case Script::Update: break;
    }
    return camera->m_UpdateScript;
}

void SetScript(RValue& result, int argc, Args args, const char* name, Script which)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // Stored through the camera's setters and not through ScriptSlot, with the built-in's name
    // passed along. CloneCamera uses the same setters when it copies scripts.
    switch (which) {
    case Script::Begin: camera->SetBeginScript(&args[1], name); break;
    case Script::End: camera->SetEndScript(&args[1], name); break;
    case Script::Update: camera->SetUpdateScript(&args[1], name); break;
    }
}

void GetScript(RValue& result, int argc, Args args, const char* name, Script which)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // Replaces the -1 preset with a copy of the stored script value. An unknown camera returned
    // earlier and keeps the -1.
    result.CopyConstruct(ScriptSlot(camera, which));
}

void F_SetUpdateScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetScript(r, n, a, "camera_set_update_script", Script::Update);
}
void F_SetBeginScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetScript(r, n, a, "camera_set_begin_script", Script::Begin);
}
void F_SetEndScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetScript(r, n, a, "camera_set_end_script", Script::End);
}
void F_GetUpdateScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetScript(r, n, a, "camera_get_update_script", Script::Update);
}
void F_GetBeginScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetScript(r, n, a, "camera_get_begin_script", Script::Begin);
}
void F_GetEndScript(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    GetScript(r, n, a, "camera_get_end_script", Script::End);
}

// Two floats of the camera from arguments 1 and 2; dirty when they move or
// size the view.
template <float CViewCamera::*A, float CViewCamera::*B, bool Dirty>
void SetPair(RValue& result, int argc, Args args, const char* name)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 3, name)) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // The two fields are chosen at compile time through member pointers. For camera_set_view_pos
    // with 100 and 50, A is m_ViewX and takes 100, B is m_ViewY and takes 50.
    camera->*A = Arg_GetFloat(args, 1);
    camera->*B = Arg_GetFloat(args, 2);
    // Only a flag is set, so several changes in a row cost one rebuild, made when the matrices are
    // next needed.
    if (Dirty) camera->m_Dirty = true;
}

void F_SetViewPos(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetPair<&CViewCamera::m_ViewX, &CViewCamera::m_ViewY, true>(r, n, a, "camera_set_view_pos");
}
void F_SetViewSize(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetPair<&CViewCamera::m_ViewWidth, &CViewCamera::m_ViewHeight, true>(r, n, a, "camera_set_view_size");
}
void F_SetViewSpeed(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    // Speed and border are passed with Dirty false: changing them leaves the view rectangle where
    // it is, so there is nothing to rebuild.
    SetPair<&CViewCamera::m_SpeedX, &CViewCamera::m_SpeedY, false>(r, n, a, "camera_set_view_speed");
}
void F_SetViewBorder(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    SetPair<&CViewCamera::m_BorderX, &CViewCamera::m_BorderY, false>(r, n, a, "camera_set_view_border");
}

void F_SetViewAngle(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "camera_set_view_angle")) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    camera->m_Angle = Arg_GetFloat(args, 1);
    // The angle turns the view, so the matrices are out of date from here on, just as after a
    // change of position or size.
    camera->m_Dirty = true;
}

void F_SetViewTarget(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "camera_set_view_target")) return;
    CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    camera->m_Target = Arg_GetInt32(args, 1);
}

// Reads the field as last set, without a rebuild, because setters store into the fields at once
// and only the matrices lag behind. A result of -1 is ambiguous for speeds: it is the value for an
// unknown camera and also the speed camera_create_view fills in when none is given.
template <float CViewCamera::*Field>
void GetFloat(RValue& result, int argc, Args args, const char* name)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    if (const CViewCamera* camera = CameraArgument(args)) SetReal(result, camera->*Field);
}

// Each use defines one complete routine, so the field and the script-visible name stand side by
// side. The macro is undefined after the last use to keep it out of the rest of the file.
#define CAMERA_GETTER(function, field, name)                          \
    void function(RValue& r, CInstance*, CInstance*, int n, Args a) \
    {                                                                 \
        GetFloat<&CViewCamera::field>(r, n, a, name);                 \
    }

CAMERA_GETTER(F_GetViewX, m_ViewX, "camera_get_view_x")
CAMERA_GETTER(F_GetViewY, m_ViewY, "camera_get_view_y")
CAMERA_GETTER(F_GetViewWidth, m_ViewWidth, "camera_get_view_width")
CAMERA_GETTER(F_GetViewHeight, m_ViewHeight, "camera_get_view_height")
CAMERA_GETTER(F_GetViewSpeedX, m_SpeedX, "camera_get_view_speed_x")
CAMERA_GETTER(F_GetViewSpeedY, m_SpeedY, "camera_get_view_speed_y")
CAMERA_GETTER(F_GetViewBorderX, m_BorderX, "camera_get_view_border_x")
CAMERA_GETTER(F_GetViewBorderY, m_BorderY, "camera_get_view_border_y")
CAMERA_GETTER(F_GetViewAngle, m_Angle, "camera_get_view_angle")

#undef CAMERA_GETTER

void F_GetViewTarget(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "camera_get_view_target")) return;
    const CViewCamera* camera = CameraArgument(args);
    if (camera == nullptr) return;
    // An object index comes back as an instance reference too.
    if (camera->m_Target < 0) {
        // A negative target names no instance and is returned as a plain number. A script can thus
        // compare it with -1, the value a camera created without a target has.
        SetReal(result, camera->m_Target);
    } else {
        Result_SetRef(result, BuiltinSupport::RefType_Instance, camera->m_Target);
    }
}

// ---- views -------------------------------------------------------------------------------------

enum class ViewField { Camera, Visible, XPort, YPort, WPort, HPort, SurfaceId, XView, YView, WView, HView, Angle,
                       HBorder, VBorder, HSpeed, VSpeed, Object };

// View i of the current room; a number outside 0-7 addresses view 0.
RoomView* ViewOf(int32_t index)
{
    // Null when there is no current room, and possibly also when the room's entry for the view is
    // null, so ViewGet and ViewSet both test the result.
    if (CurrentRoom == nullptr) return nullptr;
    if (index < 0 || index >= Room_ViewCount) index = 0;
    return CurrentRoom->m_Views[index];
}

// Address of the field when it is stored as an int32, otherwise null. Null is the signal to
// ViewGet and ViewSet to try FloatField, which is why they deal with SurfaceId and Visible before
// calling this.
int32_t* IntField(RoomView* view, ViewField field)
{
    switch (field) {
    case ViewField::Camera: return &view->cameraID;
    case ViewField::XPort: return &view->xport;
    case ViewField::YPort: return &view->yport;
    case ViewField::WPort: return &view->wport;
    case ViewField::HPort: return &view->hport;
    case ViewField::HBorder: return &view->hborder;
    case ViewField::VBorder: return &view->vborder;
    case ViewField::HSpeed: return &view->hspeed;
    case ViewField::VSpeed: return &view->vspeed;
    case ViewField::Object: return &view->object;
    default: return nullptr;
    }
}

// Covers exactly the fields left over once SurfaceId, Visible and the IntField cases are taken
// out, so callers dereference the result without a test. A new ViewField value has to be added to
// one of these two switches or be handled before them.
float* FloatField(RoomView* view, ViewField field)
{
    switch (field) {
    case ViewField::XView: return &view->xview;
    case ViewField::YView: return &view->yview;
    case ViewField::WView: return &view->wview;
    case ViewField::HView: return &view->hview;
    case ViewField::Angle: return &view->angle;
    default: return nullptr;
    }
}

void ViewGet(ViewField field, int32_t index, RValue& out)
{
    RoomView* view = ViewOf(index);
    // Handled ahead of the null test because the answer is a surface reference in every case;
    // without a view it is a reference holding -1, not a number.
    if (field == ViewField::SurfaceId) {
        Result_SetRef(out, RefType_Surface, view != nullptr ? view->surfaceId : -1);
        return;
    }
    if (view == nullptr) {
        // With no view to read, the camera field answers 0 and every other field that gets here
        // answers -1.
        SetReal(out, field == ViewField::Camera ? 0.0 : -1.0);
    } else if (field == ViewField::Visible) {
        SetReal(out, view->visible ? 1.0 : 0.0);
    } else if (const int32_t* i = IntField(view, field)) {
        SetReal(out, *i);
    } else {
        SetReal(out, *FloatField(view, field));
    }
}

// A surface reference, validated as one; -1 (a number or a reference
// naming nothing) takes the surface away.
int32_t SurfaceValue(const RValue* value)
{
    // Both spellings of "no surface" are caught before the checked lookup. For a reference only
    // the low 32 bits are compared, since the upper part of the 64-bit value does not matter for
    // this test.
    const bool none = (value->Kind() == KIND_NUMBER && value->val == -1.0) ||
                      (value->Kind() == KIND_REF && static_cast<uint32_t>(value->v64) == 0xFFFFFFFFu);
    if (none) return -1;
    return Arg_GetRefChecked(value, 0, RefType_Surface, GR_Surface_Exists, false, false);
}

// The nearest integer, ties to even; NaN gives 0 and a value beyond the
// int32 range its nearest end, so a port never wraps to the other side.
int32_t ViewInteger(double real)
{
    // NaN is the only value unequal to itself. It has to go first because it would fail both range
    // tests below and reach the cast.
    if (real != real) return 0;
    const double rounded = RoundHalfEven(real);
    // Converting a double outside the int32 range is undefined in C++, so both ends are tested
    // before the cast. For example, 3000000000 gives 2147483647, while 2.5 passes both tests and
    // gives 2.
    if (rounded >= 2147483647.0) return INT32_MAX;
    if (rounded <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

void ViewSet(ViewField field, int32_t index, const RValue* value)
{
    RoomView* view = ViewOf(index);
    if (view == nullptr) return;
    const double real = BuiltinSupport::Real(value);
    if (field == ViewField::SurfaceId) {
        view->surfaceId = SurfaceValue(value);
    } else if (field == ViewField::Visible) {
        // Rounded first and compared afterwards, so 0.5 rounds to the even 0 and means hidden,
        // while 0.6 rounds to 1 and means visible. Negative values also mean hidden.
        view->visible = RoundHalfEven(real) > 0.5;
    } else if (int32_t* i = IntField(view, field)) {
        *i = ViewInteger(real);
    } else {
        *FloatField(view, field) = static_cast<float>(real);
    }
}

template <ViewField Field>
void F_ViewGet(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (argc < 1) return;
    ViewGet(Field, Arg_GetInt32(args, 0), result);
}

template <ViewField Field>
void F_ViewSet(RValue&, CInstance*, CInstance*, int argc, Args args)
{
    // The result parameter is unnamed and never written, unlike in the camera setters, so whatever
    // the caller placed there stays.
    if (argc < 2) return;
    const int32_t index = Arg_GetInt32(args, 0);
    ViewSet(Field, index, &args[1]);
}

template <ViewField Field>
bool GV_View(CInstance*, int32_t index, RValue* out)
{
    // The array index of the variable is the view number. True is returned even when there is no
    // room, in which case the script sees the fallback value from ViewGet.
    ViewGet(Field, index, *out);
    return true;
}

template <ViewField Field>
bool SV_View(CInstance*, int32_t index, const RValue* value)
{
    ViewSet(Field, index, value);
    return true;
}

bool GV_ViewEnabled(CInstance*, int32_t, RValue* out)
{
    // Belongs to the room as a whole, so the index is ignored. A missing room gives -1, which
    // differs from the 0 of a room whose views are switched off.
    SetReal(*out, CurrentRoom != nullptr ? (CurrentRoom->m_EnableViews ? 1.0 : 0.0) : -1.0);
    return true;
}

bool SV_ViewEnabled(CInstance*, int32_t, const RValue* value)
{
    if (CurrentRoom != nullptr) CurrentRoom->m_EnableViews = RoundHalfEven(BuiltinSupport::Real(value)) > 0.5;
    return true;
}

// One row for Function_Add. The count for camera_create_view is 4, the number its routine insists
// on, although that routine reads up to ten arguments.
struct CameraBuiltin {
    const char* name;
    TRoutine routine;
    int32_t argCount;
};

// In registration order.
constexpr CameraBuiltin kBuiltins[] = {
    {"camera_create", F_CameraCreate, 0},
    {"camera_create_view", F_CameraCreateView, 4},
    {"camera_destroy", F_CameraDestroy, 1},
    {"camera_apply", F_CameraApply, 1},
    {"camera_copy_transforms", F_CameraCopyTransforms, 2},
    {"camera_get_active", F_CameraGetActive, 0},
    {"camera_get_default", F_CameraGetDefault, 0},
    {"camera_set_default", F_CameraSetDefault, 1},
    {"camera_set_view_mat", F_CameraSetViewMat, 2},
    {"camera_set_proj_mat", F_CameraSetProjMat, 2},
    {"camera_set_update_script", F_SetUpdateScript, 2},
    {"camera_set_begin_script", F_SetBeginScript, 2},
    {"camera_set_end_script", F_SetEndScript, 2},
    {"camera_set_view_pos", F_SetViewPos, 3},
    {"camera_set_view_size", F_SetViewSize, 3},
    {"camera_set_view_speed", F_SetViewSpeed, 3},
    {"camera_set_view_border", F_SetViewBorder, 3},
    {"camera_set_view_angle", F_SetViewAngle, 2},
    {"camera_set_view_target", F_SetViewTarget, 2},
    {"camera_get_view_mat", F_CameraGetViewMat, 1},
    {"camera_get_proj_mat", F_CameraGetProjMat, 1},
    {"camera_get_update_script", F_GetUpdateScript, 1},
    {"camera_get_begin_script", F_GetBeginScript, 1},
    {"camera_get_end_script", F_GetEndScript, 1},
    {"camera_get_view_x", F_GetViewX, 1},
    {"camera_get_view_y", F_GetViewY, 1},
    {"camera_get_view_width", F_GetViewWidth, 1},
    {"camera_get_view_height", F_GetViewHeight, 1},
    {"camera_get_view_speed_x", F_GetViewSpeedX, 1},
    {"camera_get_view_speed_y", F_GetViewSpeedY, 1},
    {"camera_get_view_border_x", F_GetViewBorderX, 1},
    {"camera_get_view_border_y", F_GetViewBorderY, 1},
    {"camera_get_view_angle", F_GetViewAngle, 1},
    {"camera_get_view_target", F_GetViewTarget, 1},
    {"view_get_camera", F_ViewGet<ViewField::Camera>, 1},
    {"view_get_visible", F_ViewGet<ViewField::Visible>, 1},
    {"view_get_xport", F_ViewGet<ViewField::XPort>, 1},
    {"view_get_yport", F_ViewGet<ViewField::YPort>, 1},
    {"view_get_wport", F_ViewGet<ViewField::WPort>, 1},
    {"view_get_hport", F_ViewGet<ViewField::HPort>, 1},
    {"view_get_surface_id", F_ViewGet<ViewField::SurfaceId>, 1},
    {"view_set_camera", F_ViewSet<ViewField::Camera>, 2},
    {"view_set_visible", F_ViewSet<ViewField::Visible>, 2},
    {"view_set_xport", F_ViewSet<ViewField::XPort>, 2},
    {"view_set_yport", F_ViewSet<ViewField::YPort>, 2},
    {"view_set_wport", F_ViewSet<ViewField::WPort>, 2},
    {"view_set_hport", F_ViewSet<ViewField::HPort>, 2},
    {"view_set_surface_id", F_ViewSet<ViewField::SurfaceId>, 2},
};

struct ViewVariable {
    const char* name;
    BuiltinGetter getter;
    BuiltinSetter setter;
};

// Instantiates getter and setter from the same field, so a variable cannot read one field and
// write another.
#define VIEW_VARIABLE(name, field) {name, GV_View<ViewField::field>, SV_View<ViewField::field>}

constexpr ViewVariable kViewVariables[] = {
    {"view_enabled", GV_ViewEnabled, SV_ViewEnabled},
    VIEW_VARIABLE("view_visible", Visible),
    VIEW_VARIABLE("view_xview", XView),
    VIEW_VARIABLE("view_yview", YView),
    VIEW_VARIABLE("view_wview", WView),
    VIEW_VARIABLE("view_hview", HView),
    VIEW_VARIABLE("view_xport", XPort),
    VIEW_VARIABLE("view_yport", YPort),
    VIEW_VARIABLE("view_wport", WPort),
    VIEW_VARIABLE("view_hport", HPort),
    VIEW_VARIABLE("view_angle", Angle),
    VIEW_VARIABLE("view_hborder", HBorder),
    VIEW_VARIABLE("view_vborder", VBorder),
    VIEW_VARIABLE("view_hspeed", HSpeed),
    VIEW_VARIABLE("view_vspeed", VSpeed),
    VIEW_VARIABLE("view_object", Object),
    VIEW_VARIABLE("view_surface_id", SurfaceId),
    VIEW_VARIABLE("view_camera", Camera),
};

#undef VIEW_VARIABLE

} // namespace

void Function_Camera_Register()
{
    // Rows are added from top to bottom, so moving a row in kBuiltins changes the order in which
    // the functions are registered.
    for (const CameraBuiltin& builtin : kBuiltins) Function_Add(builtin.name, builtin.routine, builtin.argCount, true);
    for (const ViewVariable& variable : kViewVariables) {
        Variable_BuiltIn_Bind(variable.name, variable.getter, variable.setter);
    }
}
