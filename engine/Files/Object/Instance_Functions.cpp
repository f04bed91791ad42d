/*
 * Connects script functions and built-in variables to the instance, object and path records. The
 * two functions at the end publish everything: one adds the functions by name, the other ties each
 * variable to a getter and, where it may be written, a setter. Accessors first turn self into an
 * instance and return false when there is none. Plain getters read the record directly,
 * bounding-box getters refresh the box first, and path getters tolerate an instance without path
 * state; most setters go through an operation of the instance. Both activation functions share
 * Instance_SetActiveTarget.
 */
#include "engine/Files/Object/Instance_Functions.h"

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Iterator.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_Targets.h"

using namespace BuiltinSupport;

namespace {

// ---- built-ins ---------------------------------------------------------------------------

// instance_find(object, n): the n-th (from 0) active instance the target
// names, in walk order, or noone.
void F_InstanceFind(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const int32_t target = Arg_GetInt32(args, 0);
    const int64_t n = Arg_GetCount(args, 1);
    // Set before the walk so that a negative n, an empty target and a walk that ends too soon
    // share one answer.
    SetNumber(&result, Target_Noone);
    if (n < 0) return;
    InstanceIterator walk;
    // The final false leaves deactivated instances out of the count.
    walk.Init(target, self, other, false);
    // The index advances only over instances the iterator accepts. With three of them, n = 2 gives
    // the last and n = 3 runs off the end, leaving noone in the result.
    for (int64_t i = 0; walk.Current() != nullptr; ++i, walk.Next()) {
        if (i == n) {
            // A hit is returned as an instance reference built from the id, while a miss stays the
            // plain number set above.
            SetRef(&result, RefType_Instance, walk.Current()->m_ID);
            return;
        }
    }
}

void F_InstanceActivateObject(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(&result, 0);
    // The target is resolved with the caller's self and other, so those two keywords mean what
    // they mean in the calling script.
    Instance_SetActiveTarget(Arg_GetInt32(args, 0), self, other, true);
}

void F_InstanceDeactivateObject(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(&result, 0);
    Instance_SetActiveTarget(Arg_GetInt32(args, 0), self, other, false);
}

// object_is_ancestor(object, ancestor): whether ancestor is the object's
// parent, grandparent and so on.
void F_ObjectIsAncestor(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CObject* object = Object_Find(Arg_GetInt32(args, 0));
    // A missing object answers 0, the same as an unrelated one. The second argument is read only
    // when the object exists.
    SetNumber(&result, object != nullptr && object->IsDescendantOf(Arg_GetInt32(args, 1)) ? 1.0 : 0.0);
}

// object_get_sprite(object): the sprite its instances start with, -1 when
// none (or no such object).
void F_ObjectGetSprite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CObject* object = Object_Find(Arg_GetInt32(args, 0));
    // The value is read from the object, not from an instance, so changing an instance's sprite
    // does not alter it.
    SetNumber(&result, object != nullptr ? object->m_spriteIndex : -1);
}

// path_get_x/y(path, position), path_get_length(path): -1 for a path that
// does not exist.
void F_PathGetX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CPath* path = Path_Data(Arg_GetInt32(args, 0));
    // The position is read and evaluated only for an existing path. Since -1 can also be a real
    // coordinate, the result alone does not prove that the path is missing.
    SetNumber(&result, path != nullptr ? path->GetPosition(Arg_GetReal(args, 1)).x : -1.0);
}

void F_PathGetY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CPath* path = Path_Data(Arg_GetInt32(args, 0));
    SetNumber(&result, path != nullptr ? path->GetPosition(Arg_GetReal(args, 1)).y : -1.0);
}

void F_PathGetLength(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CPath* path = Path_Data(Arg_GetInt32(args, 0));
    SetNumber(&result, path != nullptr ? path->GetLength() : -1.0);
}

// ---- variables -----------------------------------------------------------------------------

#define INSTANCE_GETTER(Name) bool Get##Name(CInstance* self, int32_t, RValue* out)
// Both macros fix the signature that Variable_BuiltIn_Bind receives below. The int32_t has no name
// because these accessors do not use it.
#define INSTANCE_SETTER(Name) bool Set##Name(CInstance* self, int32_t, const RValue* value)

// A float the setter stores through one of the record's operations.
template <void (CInstance::*Setter)(float)>
bool SetThrough(CInstance* self, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    // False reports that self gave no instance and nothing was stored; the accessors below follow
    // the same rule.
    if (instance == nullptr) return false;
    (instance->*Setter)(static_cast<float>(Real(value)));
    return true;
}

// The field is a template argument, so one body serves the float members. Values widen from float
// to double: a stored 0.1 reads back as about 0.100000001.
template <float CInstance::*Field>
bool GetField(CInstance* self, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, static_cast<double>(instance->*Field));
    return true;
}

INSTANCE_GETTER(X) { return GetField<&CInstance::i_x>(self, out); }
INSTANCE_SETTER(X)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // SetPosition takes both coordinates, so the current y is passed along unchanged. Assigning x
    // and then y from a script therefore makes two separate moves.
    instance->SetPosition(static_cast<float>(Real(value)), instance->i_y);
    return true;
}
INSTANCE_GETTER(Y) { return GetField<&CInstance::i_y>(self, out); }
INSTANCE_SETTER(Y)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The mirror of the x setter: x is handed back as it stands.
    instance->SetPosition(instance->i_x, static_cast<float>(Real(value)));
    return true;
}
INSTANCE_GETTER(HSpeed) { return GetField<&CInstance::i_hspeed>(self, out); }
// Written through the instance's operation, not into the field, so whatever that operation does
// besides storing the value is kept. The setters for speed, direction, scale and angle below do
// the same.
INSTANCE_SETTER(HSpeed) { return SetThrough<&CInstance::SetHSpeed>(self, value); }
INSTANCE_GETTER(VSpeed) { return GetField<&CInstance::i_vspeed>(self, out); }
INSTANCE_SETTER(VSpeed) { return SetThrough<&CInstance::SetVSpeed>(self, value); }
INSTANCE_GETTER(Direction) { return GetField<&CInstance::i_direction>(self, out); }
INSTANCE_SETTER(Direction) { return SetThrough<&CInstance::SetDirection>(self, value); }
INSTANCE_GETTER(Speed) { return GetField<&CInstance::i_speed>(self, out); }
INSTANCE_SETTER(Speed) { return SetThrough<&CInstance::SetSpeed>(self, value); }
INSTANCE_GETTER(ImageXScale) { return GetField<&CInstance::i_imagescalex>(self, out); }
INSTANCE_SETTER(ImageXScale) { return SetThrough<&CInstance::SetImageXScale>(self, value); }
INSTANCE_GETTER(ImageYScale) { return GetField<&CInstance::i_imagescaley>(self, out); }
INSTANCE_SETTER(ImageYScale) { return SetThrough<&CInstance::SetImageYScale>(self, value); }
INSTANCE_GETTER(ImageAngle) { return GetField<&CInstance::i_imageangle>(self, out); }
INSTANCE_SETTER(ImageAngle) { return SetThrough<&CInstance::SetImageAngle>(self, value); }

INSTANCE_GETTER(Solid)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, (instance->m_Instflags & INSTANCE_FLAG_SOLID) != 0 ? 1.0 : 0.0);
    return true;
}
INSTANCE_SETTER(Solid)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The value is rounded before the test, so a small fraction such as 0.2 means not solid.
    const bool solid = RoundFloat(Real(value)) != 0.0;
    // Only the solid bit changes; the other flags share this word and must survive.
    instance->m_Instflags = solid ? instance->m_Instflags | INSTANCE_FLAG_SOLID
                                  : instance->m_Instflags & ~INSTANCE_FLAG_SOLID;
    // The flag is written directly, so the collision side has to be told by hand. This happens
    // even when the value did not change.
    instance->CollisionMarkDirty();
    return true;
}

// The bounding box is brought up to date when it is read.
template <float InstanceBBox::*Edge>
bool GetBBox(CInstance* self, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // Without this the script could read the box from before its last move, turn or scaling. It
    // also means that reading an edge can cost a recomputation.
    instance->ComputeBoundingBox();
    SetNumber(out, static_cast<double>(instance->i_bbox.*Edge));
    return true;
}
INSTANCE_GETTER(BBoxLeft) { return GetBBox<&InstanceBBox::left>(self, out); }
INSTANCE_GETTER(BBoxRight) { return GetBBox<&InstanceBBox::right>(self, out); }
INSTANCE_GETTER(BBoxTop) { return GetBBox<&InstanceBBox::top>(self, out); }
INSTANCE_GETTER(BBoxBottom) { return GetBBox<&InstanceBBox::bottom>(self, out); }

// Path variables read the state an instance without one would have.
template <typename T, T InstancePathState::*Field>
bool GetPath(CInstance* self, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // Reading does not go through EnsurePathState as the setters do. The type parameter T exists
    // because some path fields are integers and others floats; both leave as a double.
    SetNumber(out, static_cast<double>(instance->GetPathStateOrAbsent().*Field));
    return true;
}
template <float InstancePathState::*Field>
bool SetPathFloat(CInstance* self, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // Writing asks for path state first. If none can be had, the value is dropped and the variable
    // still counts as handled, since true is returned.
    if (InstancePathState* state = instance->EnsurePathState()) state->*Field = static_cast<float>(Real(value));
    return true;
}
INSTANCE_GETTER(PathIndex) { return GetPath<int32_t, &InstancePathState::i_pathindex>(self, out); }
INSTANCE_GETTER(PathPosition) { return GetPath<float, &InstancePathState::i_pathposition>(self, out); }
// The position and previous position go through operations of the instance, unlike speed, scale
// and orientation, which are stored straight into the path state.
INSTANCE_SETTER(PathPosition) { return SetThrough<&CInstance::SetPathPosition>(self, value); }
INSTANCE_GETTER(PathPositionPrevious) { return GetPath<float, &InstancePathState::i_pathpositionprevious>(self, out); }
INSTANCE_SETTER(PathPositionPrevious) { return SetThrough<&CInstance::SetPathPositionPrevious>(self, value); }
INSTANCE_GETTER(PathSpeed) { return GetPath<float, &InstancePathState::i_pathspeed>(self, out); }
INSTANCE_SETTER(PathSpeed) { return SetPathFloat<&InstancePathState::i_pathspeed>(self, value); }
INSTANCE_GETTER(PathScale) { return GetPath<float, &InstancePathState::i_pathscale>(self, out); }
INSTANCE_SETTER(PathScale) { return SetPathFloat<&InstancePathState::i_pathscale>(self, value); }
INSTANCE_GETTER(PathOrientation) { return GetPath<float, &InstancePathState::i_pathorientation>(self, out); }
INSTANCE_SETTER(PathOrientation) { return SetPathFloat<&InstancePathState::i_pathorientation>(self, value); }
INSTANCE_GETTER(PathEndAction) { return GetPath<int32_t, &InstancePathState::i_pathend>(self, out); }
INSTANCE_SETTER(PathEndAction)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The fraction is cut off rather than rounded: 1.9 is stored as 1.
    if (InstancePathState* state = instance->EnsurePathState()) state->i_pathend = TruncToInt32(Real(value));
    return true;
}

} // namespace

// instance_activate_object(target) / instance_deactivate_object(target):
// every instance the target names. Deactivation waits for the next flush,
// as the room keeps its lists.
void Instance_SetActiveTarget(int32_t target, CInstance* self, CInstance* other, bool active)
{
    // One instance id is the common target (a culled piece, a remembered
    // one): it needs no walk list, and is taken as the walk takes it.
    if (target >= Target_FirstInstanceId) {
        CInstance* instance = FindInstanceById(target);
        // An unknown id is ignored quietly, as is a forgotten instance.
        if (instance == nullptr || instance->IsForgotten()) return;
        if (active) {
            // Activation asks only for presence, so a deactivated instance qualifies; deactivation
            // asks for a live one. These are the conditions InstanceIterator::Accepts applies, and
            // the two places must stay in step.
            if (instance->IsPresent()) instance->Activate();
        } else if (instance->IsLive()) {
            instance->Deactivate();
        }
        return;
    }
    InstanceIterator walk;
    // Active doubles as the iterator's alsoDeactivated flag: activation has to see deactivated
    // instances or it would find nothing to wake, while deactivation needs only live ones.
    walk.Init(target, self, other, active);
    // The iterator walks a list copied by Init, so changing an instance's state inside the loop
    // does not disturb the walk.
    for (CInstance* instance = walk.Current(); instance != nullptr; walk.Next(), instance = walk.Current()) {
        if (active) {
            instance->Activate();
        } else {
            instance->Deactivate();
        }
    }
}

void Instance_RegisterFunctions()
{
    // The argument count appears twice in each entry, in the Arg_Exactly wrapper and in the call
    // itself. Change both together, along with the arguments the function reads.
    Function_Add("instance_find", Arg_Exactly<F_InstanceFind, 2>, 2, true);
    Function_Add("instance_activate_object", Arg_Exactly<F_InstanceActivateObject, 1>, 1, true);
    Function_Add("instance_deactivate_object", Arg_Exactly<F_InstanceDeactivateObject, 1>, 1, true);
    Function_Add("object_is_ancestor", Arg_Exactly<F_ObjectIsAncestor, 2>, 2, true);
    Function_Add("object_get_sprite", Arg_Exactly<F_ObjectGetSprite, 1>, 1, true);
    Function_Add("path_get_x", Arg_Exactly<F_PathGetX, 2>, 2, true);
    Function_Add("path_get_y", Arg_Exactly<F_PathGetY, 2>, 2, true);
    Function_Add("path_get_length", Arg_Exactly<F_PathGetLength, 1>, 1, true);
}

void Instance_BindBuiltinVariables()
{
    // Each name is paired with its own getter and setter. A swapped pair would still compile,
    // since the signatures are the same.
    Variable_BuiltIn_Bind("x", GetX, SetX);
    Variable_BuiltIn_Bind("y", GetY, SetY);
    Variable_BuiltIn_Bind("hspeed", GetHSpeed, SetHSpeed);
    Variable_BuiltIn_Bind("vspeed", GetVSpeed, SetVSpeed);
    Variable_BuiltIn_Bind("direction", GetDirection, SetDirection);
    Variable_BuiltIn_Bind("speed", GetSpeed, SetSpeed);
    Variable_BuiltIn_Bind("solid", GetSolid, SetSolid);
    // A null setter marks a variable that scripts can read but not assign. The box edges are
    // computed from the instance, so there is nothing to store.
    Variable_BuiltIn_Bind("bbox_left", GetBBoxLeft, nullptr);
    Variable_BuiltIn_Bind("bbox_right", GetBBoxRight, nullptr);
    Variable_BuiltIn_Bind("bbox_top", GetBBoxTop, nullptr);
    Variable_BuiltIn_Bind("bbox_bottom", GetBBoxBottom, nullptr);
    Variable_BuiltIn_Bind("image_xscale", GetImageXScale, SetImageXScale);
    Variable_BuiltIn_Bind("image_yscale", GetImageYScale, SetImageYScale);
    Variable_BuiltIn_Bind("image_angle", GetImageAngle, SetImageAngle);
    // Bound without a setter as well, unlike the other path variables.
    Variable_BuiltIn_Bind("path_index", GetPathIndex, nullptr);
    Variable_BuiltIn_Bind("path_position", GetPathPosition, SetPathPosition);
    Variable_BuiltIn_Bind("path_positionprevious", GetPathPositionPrevious, SetPathPositionPrevious);
    Variable_BuiltIn_Bind("path_speed", GetPathSpeed, SetPathSpeed);
    Variable_BuiltIn_Bind("path_scale", GetPathScale, SetPathScale);
    Variable_BuiltIn_Bind("path_orientation", GetPathOrientation, SetPathOrientation);
    Variable_BuiltIn_Bind("path_endaction", GetPathEndAction, SetPathEndAction);
}
