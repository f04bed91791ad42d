// The collision queries and the existence test served without the built-in's
// call, in the cases where the built-in would do exactly this.

#include "game/kit/Collision.h"

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "game/kit/Scope.h"

namespace kit::detail {

namespace {

// The built-in's result: the instance as a ref, or noone.
void SetFound(const CInstance* hit, Value* found)
{
    if (hit == nullptr) {
        BuiltinSupport::SetNumber(&found->v, Target_Noone);
    } else {
        BuiltinSupport::SetRef(&found->v, BuiltinSupport::RefType_Instance, hit->m_ID);
    }
}

// The built-in position variables: a name binds to the same slot wherever
// it is declared, so a variable is the built-in x when its slot is this one's.
const Var BuiltinX{"x"}, BuiltinY{"y"};

bool IsBuiltin(const Var& variable, const Var& builtin)
{
    return variable.slot() == builtin.slot() && builtin.slot() >= 0 && builtin.slot() < VariableSlot_BuiltInLimit;
}

// Self, when it is a running instance and the target an object: the
// queries' direct form serves only these.
CInstance* DirectSelf(int32_t object)
{
    CInstance* self = Current.self;
    return object >= 0 && self != nullptr && self->m_Kind == ZQOBJECT_KIND_INSTANCE ? self : nullptr;
}

// Numbers for the position, and self as DirectSelf takes it.
CInstance* DirectSelf(const Value& x, const Value& y, int32_t object)
{
    return x.IsReal() && y.IsReal() ? DirectSelf(object) : nullptr;
}

// A position the direct forms have seen to be a real, narrowed as the
// built-in's argument read narrows a real, without the read's call.
float Narrowed(const Value& position)
{
    return Real_ToFloat(position.v.val);
}

// x and y the built-in variables themselves, and self as DirectSelf takes it.
CInstance* HereSelf(const Var& x, const Var& y, int32_t object)
{
    return IsBuiltin(x, BuiltinX) && IsBuiltin(y, BuiltinY) ? DirectSelf(object) : nullptr;
}

} // namespace

bool PlaceDirect(const Value& x, const Value& y, int32_t object, Value* found)
{
    CInstance* self = DirectSelf(x, y, object);
    if (self == nullptr) return false;
    SetFound(Instance_Place(self, Narrowed(x), Narrowed(y), object, nullptr), found);
    return true;
}

bool PlaceHere(const Var& x, const Var& y, int32_t object, Value* found)
{
    CInstance* self = HereSelf(x, y, object);
    if (self == nullptr) return false;
    // x and y read as reals widened from the position's floats, which the
    // built-in narrows back: the query's position is self's own, exactly.
    SetFound(Instance_PlaceHere(self, object), found);
    return true;
}

// place_meeting's answer is the built-in's, a bool.
bool MeetingDirect(const Value& x, const Value& y, int32_t object, Value* met)
{
    CInstance* self = DirectSelf(x, y, object);
    if (self == nullptr) return false;
    *met = Value(Instance_PlaceMeeting(self, object, Narrowed(x), Narrowed(y)));
    return true;
}

bool MeetingValueDirect(const Value& x, const Value& y, const Value& target, Value* met)
{
    // The built-in reads a reference's index and cuts a number toward zero;
    // only self (-1) and other (-2) would then name anything but the index
    // itself, and those, like every other kind, take the built-in.
    int32_t index = -1;
    if (target.Kind() == KIND_REF) {
        index = target.v.v32;
    } else if (target.Kind() == KIND_NUMBER && target.v.val >= 0 && target.v.val < 2147483647.0) {
        index = static_cast<int32_t>(target.v.val);
    }
    if (index < 0) return false;
    CInstance* self = DirectSelf(x, y, index);
    if (self == nullptr) return false;
    *met = Value(Instance_PlaceMeeting(self, index, Narrowed(x), Narrowed(y)));
    return true;
}

bool MeetingHere(const Var& x, const Var& y, int32_t object, Value* met)
{
    CInstance* self = HereSelf(x, y, object);
    if (self == nullptr) return false;
    *met = Value(Instance_PlaceMeeting(self, object, self->i_x, self->i_y));
    return true;
}

bool RectangleDirect(double x1, double y1, double x2, double y2, int32_t object, bool precise, bool notme,
                     Value* found)
{
    CInstance* self = DirectSelf(object);
    if (self == nullptr) return false;
    // The corners narrowed as the built-in's argument reads narrow a real,
    // in self's space.
    SetFound(Collision_Rectangle(self, Real_ToFloat(x1), Real_ToFloat(y1), Real_ToFloat(x2), Real_ToFloat(y2),
                                 Collision_SpaceOf(self), object, precise, notme, nullptr),
             found);
    return true;
}

bool ExistsDirect(int32_t object)
{
    // Most asks find the object's first listed instance counted (the player,
    // asked for by every zone each frame): that one answers; the count, with
    // the instances waiting for an object change, serves every other case.
    if (CurrentRoom != nullptr) {
        if (const CObject* o = Object_Find(object)) {
            const ObjectInstanceNode* head = o->m_InstancesRecursive.head;
            const CInstance* first = head != nullptr ? head->instance : nullptr;
            if (first != nullptr && (first->m_Instflags & Instance_NotCountedFlags) == 0) return true;
        }
    }
    return Instance_Exists(object);
}

} // namespace kit::detail

namespace kit {

namespace {

constexpr int64_t kFirstInstanceId = 100000;

// The built-in edges of an instance's box.
const Var BBoxLeft{"bbox_left"}, BBoxTop{"bbox_top"}, BBoxRight{"bbox_right"}, BBoxBottom{"bbox_bottom"};

} // namespace

SelfBox self_bbox()
{
    CInstance* self = Current.self;
    if (self != nullptr && self->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        // As the edges' getters read them: the box brought up to date, each
        // edge widened from its float.
        self->ComputeBoundingBox();
        const InstanceBBox& box = self->i_bbox;
        return SelfBox{box.left, box.top, box.right, box.bottom};
    }
    return SelfBox{Value(BBoxLeft).Real(), Value(BBoxTop).Real(), Value(BBoxRight).Real(), Value(BBoxBottom).Real()};
}

bool NoneListed(const Value& objects)
{
    const int32_t n = objects.ArrayLength();
    if (n == 0) return false;
    for (int32_t i = 0; i < n; ++i) {
        // Each element read as the query reads a target: an integer, a
        // number cut toward zero.
        const RValue& element = objects.v.pArray->elements[i];
        int64_t index = -1;
        if (element.Kind() == KIND_REF || element.Kind() == KIND_INT32) {
            index = element.v32;
        } else if (element.Kind() == KIND_NUMBER && element.val >= 0 && element.val < kFirstInstanceId) {
            index = static_cast<int64_t>(element.val);
        }
        if (index < 0 || index >= kFirstInstanceId) return false;
        const CObject* object = Object_Find(static_cast<int32_t>(index));
        if (object != nullptr && object->m_InstancesRecursive.count != 0) return false;
    }
    return true;
}

} // namespace kit
