// Variable access off the fast path: built-in variables, globals, variables
// of other targets, array elements, and the errors of each.

#include "game/kit/Variables.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Function/Array_Functions.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/multiplayer/Rollback_State.h"
#include "game/kit/Calls.h"
#include "game/kit/FirstInstance.h"

namespace kit {

namespace detail {
const Var PositionX{"x"}, PositionY{"y"};
const Var ImageXScale{"image_xscale"}, ImageYScale{"image_yscale"}, ImageAngle{"image_angle"};
const Var ObjectIndex{"object_index"};
} // namespace detail

namespace {

// The compiled form of reading a struct member by a fixed name.
const Builtin StructGetFromHash{"struct_get_from_hash"};

bool IsInstanceObject(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

bool CellHoldsAccessor(const RValue& cell)
{
    return cell.Kind() == KIND_STRUCT && cell.pObj != nullptr && cell.pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
}

bool IsBuiltinSlot(int32_t slot)
{
    return slot >= 0 && slot < VariableSlot_BuiltInLimit;
}

// A built-in slot that belongs to the built-in variable itself here: a
// global built-in anywhere, a per-instance one on an instance (on a struct
// it is an ordinary member that happens to share the name).
bool UsesBuiltin(const ZQObjectBase* object, int32_t slot)
{
    return IsBuiltinSlot(slot) && (slot >= Variable_BuiltIn_FirstGlobalSlot() || IsInstanceObject(object));
}

void ReportUnbound(const VariableSlotRef& ref)
{
    ReportRuntimeError("variable %s has no slot: the game's references are not bound", ref.name);
}

void ReportNotSet(ZQObjectBase* object, int32_t slot)
{
    CInstance* self = Current.self;
    CInstance* other = Current.other;
    const char* target = Object_AsInstance(object) == self ? Variable_GetTargetName(self, other, Target_Self, slot)
                                                           : (IsInstanceObject(object) ? "instance" : "struct");
    ReportRuntimeError("Variable %s.%s(%d, %d) not set before reading it.", target, Code_Variable_GetName(slot), slot,
                       ARRAY_INDEX_WHOLE_VALUE);
}

// The registry's entry of a built-in slot, or null, as GetBuiltinVariable
// finds it.
const BuiltinVariable* BuiltinEntry(int32_t slot)
{
    return slot <= BuiltinVariable_MaxSlot ? Variable_BuiltIn_Get(slot) : nullptr;
}

// The getter's read of the slot's entry, as GetBuiltinVariable makes it:
// unset when there is no entry or it has no getter.
LH_KIT_INLINE inline Value ReadEntry(ZQObjectBase* object, int32_t slot, const BuiltinVariable* entry, int32_t index)
{
    Value out;
    out.v.SetUnset();
    if (entry != nullptr && entry->getter != nullptr) entry->getter(Object_AsInstance(object), index, &out.v);
    // A getter stores the kind word alone, and arithmetic on a number read
    // (delta_time / 1000) takes the flags and kind words as one, which waits
    // for a word stored in parts: a number's two words are stored again as
    // one, the same bits.
    static_assert(offsetof(RValue, kind) == offsetof(RValue, flags) + 4 && std::endian::native == std::endian::little,
                  "the flags word lies just below the kind word");
    if (out.v.kind == KIND_NUMBER) {
        const uint64_t words = static_cast<uint64_t>(out.v.flags) | static_cast<uint64_t>(KIND_NUMBER) << 32;
        std::memcpy(reinterpret_cast<char*>(&out.v) + offsetof(RValue, flags), &words, sizeof words);
    }
    if (out.Kind() == KIND_UNSET) ReportNotSet(object, slot);
    return out;
}

Value ReadBuiltin(ZQObjectBase* object, int32_t slot, int32_t index)
{
    return ReadEntry(object, slot, BuiltinEntry(slot), index);
}

void WriteBuiltin(ZQObjectBase* object, int32_t slot, int32_t index, const Value& value)
{
    const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
    if (entry == nullptr || !entry->canSet) {
        ReportRuntimeError("unable to set built in variable %s\n", Variable_BuiltIn_GetName(slot));
        return;
    }
    entry->setter(Object_AsInstance(object), index, &value.v);
}

using detail::PositionX;
using detail::PositionY;

// The place before the move and the sprite, which their entries keep in the
// instance's fields.
const Var PreviousX{"xprevious"}, PreviousY{"yprevious"}, SpriteIndex{"sprite_index"};

// The header's places of x and y, which the self read takes, are the
// instance's. (An instance is not of standard layout, its base holding
// members too, but both compilers give a member's offset all the same.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CInstance, i_x) == detail::InstanceFieldOffsetX &&
                  offsetof(CInstance, i_y) == detail::InstanceFieldOffsetY,
              "the kit's self read of x and y takes the position where the instance keeps it");
static_assert(offsetof(CInstance, i_imagescalex) == detail::InstanceFieldOffsetXScale &&
                  offsetof(CInstance, i_imagescaley) == detail::InstanceFieldOffsetYScale &&
                  offsetof(CInstance, i_imageangle) == detail::InstanceFieldOffsetAngle,
              "the kit's self read of the image's scales and angle takes them where the instance keeps them");
static_assert(offsetof(CInstance, i_objectindex) == detail::InstanceFieldOffsetObjectIndex &&
                  std::is_same_v<decltype(CInstance::i_objectindex), int32_t> &&
                  static_cast<int32_t>(detail::ObjectRefTypeCode) == BuiltinSupport::RefType_Object,
              "the kit's self read of object_index makes the ref its getter makes");
static_assert(std::is_same_v<decltype(CInstance::i_imagescalex), float> &&
                  std::is_same_v<decltype(CInstance::i_imagescaley), float> &&
                  std::is_same_v<decltype(CInstance::i_imageangle), float>,
              "the image's scales and angle are floats, widened as their getters widen them");
#pragma GCC diagnostic pop

// The position field x or y of an instance names, or null, given the
// slot's entry: the slot x's or y's and the variable bound (its getter and
// setter are then the position's own: a widening read of the float and
// SetPosition with the other axis kept, which the callers below make in
// place, without the registry's calls).
bool IsPositionSlot(int32_t slot)
{
    return slot >= 0 && (slot == PositionX.slot() || slot == PositionY.slot());
}

float* PositionFieldOf(ZQObjectBase* instance, int32_t slot, const BuiltinVariable* entry)
{
    if (!IsPositionSlot(slot) || entry == nullptr || entry->getter == nullptr || !entry->canSet) return nullptr;
    CInstance* self = Object_AsInstance(instance);
    return slot == PositionX.slot() ? &self->i_x : &self->i_y;
}

// The same for any object: self an instance, the entry looked up only for
// the position's slots.
float* PositionField(ZQObjectBase* object, int32_t slot)
{
    if (!IsPositionSlot(slot) || !IsInstanceObject(object)) return nullptr;
    return PositionFieldOf(object, slot, Variable_BuiltIn_Get(slot));
}

// The getter's read of a position field.
Value ReadPosition(const float* field)
{
    Value out;
    out.v.SetUnset();
    BuiltinSupport::SetNumber(&out.v, static_cast<double>(*field));
    return out;
}

// The setter's write of a position field, the other axis kept.
void WritePosition(ZQObjectBase* object, float* field, const RValue& value)
{
    CInstance* instance = Object_AsInstance(object);
    const float to = static_cast<float>(BuiltinSupport::Real(&value));
    if (field == &instance->i_x) {
        instance->SetPosition(to, instance->i_y);
    } else {
        instance->SetPosition(instance->i_x, to);
    }
}

// The fields every actor writes as itself each frame (its boxes turned as
// it turns, its place before the move, its sprite), for a value stored into
// an instance whose slot's entry is bound and settable: the setter's work
// without the registry's calls. A number is narrowed as the setter's read
// narrows one, the scales and the angle stored through the instance's own
// operations (the angle's refusal of NaN with them), the previous place
// stored; a sprite's reference naming a sprite, or none, is set through the
// instance's operation. False, with nothing written, for every other write:
// any other kind, a reference that names no sprite (the setter's error).
bool WriteOwnField(ZQObjectBase* object, int32_t slot, const Value& value)
{
    if (!IsBuiltinSlot(slot) || !IsInstanceObject(object)) return false;
    const uint32_t kind = value.Kind();
    void (CInstance::*operation)(float) = nullptr;
    float CInstance::*field = nullptr;
    bool sprite = false;
    if (kind == KIND_NUMBER) {
        if (slot == detail::ImageAngle.slot()) {
            operation = &CInstance::SetImageAngle;
        } else if (slot == PreviousX.slot()) {
            field = &CInstance::i_xprevious;
        } else if (slot == PreviousY.slot()) {
            field = &CInstance::i_yprevious;
        } else if (slot == detail::ImageXScale.slot()) {
            operation = &CInstance::SetImageXScale;
        } else if (slot == detail::ImageYScale.slot()) {
            operation = &CInstance::SetImageYScale;
        } else {
            return false;
        }
    } else if (kind == KIND_REF && slot == SpriteIndex.slot() &&
               static_cast<int32_t>(static_cast<uint64_t>(value.v.v64) >> 32) == SpriteAsset::typeTag) {
        if (value.v.v32 != -1 && !Sprite_Exists(value.v.v32)) return false;
        sprite = true;
    } else {
        return false;
    }
    const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
    if (entry == nullptr || !entry->canSet || entry->setter == nullptr) return false;
    CInstance* instance = Object_AsInstance(object);
    if (sprite) {
        instance->SetSpriteIndex(value.v.v32);
    } else if (operation != nullptr) {
        (instance->*operation)(static_cast<float>(value.v.val));
    } else {
        instance->*field = static_cast<float>(value.v.val);
    }
    return true;
}

// x or y of the present instance an id names (a ref or an integer holding
// it), written as the engine's write by id writes it, through the position's
// setter: every actor places its boxes so each frame. False, with nothing
// written, for every other target and for an instance a running rollback
// manages, whose writes the engine may refuse.
bool WritePositionById(const Value& target, int32_t slot, const Value& value)
{
    if (!IsPositionSlot(slot) || (target.Kind() != KIND_REF && target.Kind() != KIND_INT32)) return false;
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(target.v.v64));
    if (id < Target_FirstInstanceId) return false;
    CInstance* instance = FindInstanceById(id);
    if (instance == nullptr || !instance->IsPresent()) return false;
    if ((instance->m_Instflags & INSTANCE_FLAG_MANAGED) != 0 && Rollback_IsRunning()) return false;
    float* field = PositionField(instance, slot);
    if (field == nullptr) return false;
    WritePosition(instance, field, value.v);
    return true;
}

Value ReadMember(ZQObjectBase* object, int32_t slot)
{
    const RValue* cell = object->FindSlotInChain(slot);
    if (cell->Kind() == KIND_UNSET) ReportNotSet(object, slot);
    return Value::Copy(*cell);
}

// Pops the root stack back to where it stood, however the store ended.
class RootDepthGuard {
public:
    RootDepthGuard() : depth_(GCRoots_Depth()) {}
    ~RootDepthGuard()
    {
        const int extra = GCRoots_Depth() - depth_;
        if (extra > 0) GCRoots_Pop(extra);
    }
    RootDepthGuard(const RootDepthGuard&) = delete;
    RootDepthGuard& operator=(const RootDepthGuard&) = delete;

private:
    int depth_;
};

// Stores value into element index of the array in container (made an array
// when it is none), the array's holder on the root stack during the store.
void StoreElement(ZQObjectBase* holder, RValue* container, int32_t index, const Value& value)
{
    RootDepthGuard roots;
    // A new array made in the container runs its write barrier with the
    // top of the root stack as holder: the object the container belongs to.
    if (holder != nullptr) GCRoots_Push(holder);
    RValue* element = container->IndexForWrite(index);
    if (element == nullptr) {
        ReportRuntimeError("index out of bounds request %d maximum size is %d", index,
                           container->Kind() == KIND_ARRAY && container->pArray != nullptr ? container->pArray->length
                                                                                            : 0);
        return;
    }
    element->AssignValue(value.v);
}

// Whether the member at the slot is a native class's computed one: an
// accessor on the object or along its prototypes. (FindSlotInChain would
// hand back the accessor's whole value in its place.)
bool IsAccessorMember(const ZQObjectBase* object, int32_t slot)
{
    for (; object != nullptr; object = object->m_Prototype) {
        if (const RValue* cell = object->FindSlot(slot)) return RValue_IsAccessorObject(*cell);
    }
    return false;
}

Value LoadElement(RValue* container, int32_t index)
{
    const RValue* element = container->Index(index);
    return element != nullptr ? Value::Copy(*element) : Value();
}

} // namespace

namespace detail {

namespace {

// Own tables lately found without a slot. A method a class keeps on its
// prototype is looked for in each struct's own table first, every call, and
// proving it absent walks the slot's whole probe run. A table is known by its
// address and its change count, which moves on every insertion, removal or
// rebuild and never repeats for a table made again at the same address, so a
// remembered absence holds while both match; a wrong entry only costs the
// full lookup.
struct KnownAbsence {
    const SlotMap* map = nullptr;
    uint32_t changes = 0;
    int32_t slot = VariableSlot_None;
};
KnownAbsence KnownAbsences[1024];

KnownAbsence& AbsenceEntry(const SlotMap* map, int32_t slot)
{
    // Tables lie at least 32 bytes apart; the product spreads near slots.
    const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(map) >> 5) ^
                         static_cast<uint32_t>(slot) * 0x9E3779B1u;
    return KnownAbsences[key & 1023];
}

} // namespace

RValue* FindSlotMissed(const SlotMap* map, int32_t slot, int32_t& guess)
{
    KnownAbsence& absence = AbsenceEntry(map, slot);
    if (absence.map == map && absence.slot == slot && absence.changes == map->Changes()) return nullptr;
    const SlotMap::Cell* found = map->Find(slot);
    if (found == nullptr) {
        absence = {map, map->Changes(), slot};
        return nullptr;
    }
    guess = static_cast<int32_t>(found - map->CellAt(0));
    return found->value;
}

Value ReadSelfSlow(const VariableSlotRef& ref)
{
    ZQObjectBase* object = SelfObject();
    const int32_t slot = ref.id;
    if (slot < 0) {
        ReportUnbound(ref);
        return Value();
    }
    // Every built-in slot of an instance is the built-in's (image_angle,
    // sprite_index, each shape's draw reads several): the registry's entry
    // is looked up once, for the position's test and for the getter.
    if (IsBuiltinSlot(slot) && IsInstanceObject(object)) {
        const BuiltinVariable* entry = BuiltinEntry(slot);
        if (const float* field = PositionFieldOf(object, slot, entry)) return ReadPosition(field);
        return ReadEntry(object, slot, entry, ARRAY_INDEX_WHOLE_VALUE);
    }
    if (UsesBuiltin(object, slot)) return ReadBuiltin(object, slot, ARRAY_INDEX_WHOLE_VALUE);
    return ReadMember(object, slot);
}

void WriteSelfSlow(const VariableSlotRef& ref, const Value& value)
{
    ZQObjectBase* object = SelfObject();
    if (ref.id < 0) {
        ReportUnbound(ref);
        return;
    }
    if (WriteOwnField(object, ref.id, value)) return;
    if (float* field = PositionField(object, ref.id)) {
        WritePosition(object, field, value.v);
        return;
    }
    if (UsesBuiltin(object, ref.id)) {
        WriteBuiltin(object, ref.id, ARRAY_INDEX_WHOLE_VALUE, value);
        return;
    }
    StoreInCell(object, object->GetOrCreateSlot(ref.id), value.v);
}

void ModifySelfSlow(const VariableSlotRef& ref, const RValue& right, RValue& (*op)(RValue&, const RValue&))
{
    // A built-in of self (x += hspd): its read and its write, with self and
    // the slot's kind found once for both.
    ZQObjectBase* object = SelfObject();
    // The position (x += hspd each step) read and written in place.
    if (float* field = PositionField(object, ref.id)) {
        Value value = ReadPosition(field);
        op(value.v, right);
        WritePosition(object, field, value.v);
        return;
    }
    if (ref.id >= 0 && UsesBuiltin(object, ref.id)) {
        Value value = ReadBuiltin(object, ref.id, ARRAY_INDEX_WHOLE_VALUE);
        op(value.v, right);
        WriteBuiltin(object, ref.id, ARRAY_INDEX_WHOLE_VALUE, value);
        return;
    }
    Value value = ReadSelfSlow(ref);
    op(value.v, right);
    WriteSelfSlow(ref, value);
}

Value ReadSelfImageOrSlow(const VariableSlotRef& ref, const ZQObjectBase* self)
{
    const int32_t slot = ref.id;
    std::size_t offset;
    if (slot == ImageXScale.slot()) {
        offset = InstanceFieldOffsetXScale;
    } else if (slot == ImageYScale.slot()) {
        offset = InstanceFieldOffsetYScale;
    } else if (slot == ImageAngle.slot()) {
        offset = InstanceFieldOffsetAngle;
    } else if (slot == ObjectIndex.slot()) {
        const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
        if (entry == nullptr || entry->getter == nullptr) return ReadSelfSlow(ref);
        int32_t index;
        std::memcpy(&index, reinterpret_cast<const char*>(self) + InstanceFieldOffsetObjectIndex, sizeof index);
        Value out;
        out.v.SetUnset();
        out.v.kind = KIND_REF;
        out.v.v64 = static_cast<int64_t>(static_cast<uint64_t>(ObjectRefTypeCode) << 32 | static_cast<uint32_t>(index));
        return out;
    } else {
        return ReadSelfSlow(ref);
    }
    const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
    if (entry == nullptr || entry->getter == nullptr) return ReadSelfSlow(ref);
    return ReadInstanceFloat(self, offset);
}

} // namespace detail

// ---- globals ------------------------------------------------------------------------

Value function_named(const Value& name)
{
    if (!name.IsString()) return Value();
    const int32_t slot = Code_Variable_Find(name.Text());
    if (slot < 0 || IsBuiltinSlot(slot)) return Value();
    Value bound;
    GetGlobalVariable(slot, ARRAY_INDEX_WHOLE_VALUE, &bound.v, false, false);
    // A script file binds each function as a method on the global object;
    // the function itself is the script the method runs.
    if (!is_method(bound)) return Value();
    const int32_t id = Method_GetFunctionIndex(&bound.v);
    if (id < FunctionId_FirstScript) return Value();
    RValue raw;
    raw.flags = 0;
    raw.InitAssetRef(id | 0x5000000);
    return Value::Adopt(raw);
}

Value GlobalVar::get() const
{
    if (ref_.id < 0) {
        ReportUnbound(ref_);
        return Value();
    }
    if (IsBuiltinSlot(ref_.id)) return ReadBuiltin(GlobalObject, ref_.id, ARRAY_INDEX_WHOLE_VALUE);
    Value out;
    GetGlobalVariable(ref_.id, ARRAY_INDEX_WHOLE_VALUE, &out.v, false, false);
    if (out.Kind() == KIND_UNSET) {
        ReportRuntimeError("global variable name '%s' index (%d) not set before reading it.",
                           Code_Variable_GetName(ref_.id), ARRAY_INDEX_WHOLE_VALUE);
    }
    return out;
}

void GlobalVar::set(const Value& value) const
{
    if (ref_.id < 0) {
        ReportUnbound(ref_);
        return;
    }
    if (IsBuiltinSlot(ref_.id)) {
        WriteBuiltin(GlobalObject, ref_.id, ARRAY_INDEX_WHOLE_VALUE, value);
        return;
    }
    SetGlobalVariable(ref_.id, ARRAY_INDEX_WHOLE_VALUE, &value.v);
}

Element GlobalVar::operator[](const Value& index) const
{
    return Element(GlobalObject, ref_.id, index.Int());
}

GlobalTag::operator Value() const
{
    return Value::Object(GlobalObject);
}

Member GlobalTag::operator[](const Var& member) const
{
    return Member(Value::Object(GlobalObject), member);
}

// ---- other targets ------------------------------------------------------------------------

ZQObjectBase* TargetObject(const Value& target)
{
    if (target.Kind() == KIND_STRUCT) return target.v.pObj;
    CInstance* self = Current.self;
    CInstance* other = Current.other;
    return Instance_AsObject(Instance_FindFirstForTarget(self, other, target.Int()));
}

Value struct_get_from_hash(const Value& target, const Var& member)
{
    if (member.slot() < 0) {
        ReportUnbound(member.ref());
        return Value();
    }
    return StructGetFromHash(target, integer(member.slot()));
}

void array_set(const Value& array, const Value& index, const Value& value)
{
    const int32_t at = index.Int();
    // A value with no counted or collected payload (a real, an instance
    // reference, a boolean, undefined) stored within a writable array's
    // length into an element that holds no accessor goes where the full store
    // puts it: the element takes the value, with no growth and no write
    // barrier to run. Over an element that holds such a payload only a real
    // is taken here, whose release the full store makes the same way; the
    // rest go the full way.
    RValueArray* body = array.Kind() == KIND_ARRAY ? array.v.pArray : nullptr;
    if (body != nullptr && !RValueKind_HasRefPayload(value.v.kind) && at >= 0 && at < body->length &&
        (body->flags & ARRAY_FLAG_IMMUTABLE) == 0) [[likely]] {
        RValue& element = body->elements[at];
        if (!RValue_IsAccessorObject(element) &&
            (value.Kind() == KIND_NUMBER || !RValueKind_HasRefPayload(element.kind))) [[likely]] {
            element.AssignValue(value.v);
            return;
        }
    }
    // The array body is shared by every copy of the value, so the store
    // through this one reaches them all.
    Value holder = array;
    Array_SetValue(&holder.v, at, &value.v);
}

namespace {

// Variable_FirstLiveOfObject's instance: the object's list is walked first,
// so a live instance at its head (the player, read by every zone each frame)
// is the one it finds; the engine's walk serves every other case.
CInstance* FirstLiveOfObject(int32_t objectIndex)
{
    if (const CObject* object = Object_Find(objectIndex)) {
        const ObjectInstanceNode* head = object->m_InstancesRecursive.head;
        if (head != nullptr && head->instance != nullptr && head->instance->IsLive()) return head->instance;
    }
    return Variable_FirstLiveOfObject(objectIndex);
}

// The first live instance of the object a value names by its asset, found
// as above; null when the value names no object or it has none.
CInstance* FirstLiveOfAsset(const Value& target)
{
    if (target.Kind() != KIND_REF || static_cast<int32_t>(target.v.v64 >> 32) != ObjectAsset::typeTag) return nullptr;
    const auto objectIndex = static_cast<int32_t>(static_cast<uint32_t>(target.v.v64));
    if (objectIndex < 0 || objectIndex >= Target_FirstInstanceId) return nullptr;
    return FirstLiveOfObject(objectIndex);
}

// What a read that found its value leaves of the error state, as the
// engine's does.
void ClearReadErrors()
{
    ArrayIndexError_Clear();
    InstanceNotFound = false;
}

// The read of a script variable of an object named by its asset (the game
// manager's camera, read by every shape each step; the player, read by
// every zone): the cell its first live instance (or a child's) holds
// itself, when the engine's read would return that cell's value; null for
// everything else, which the general read serves and names what failed.
const RValue* ObjectAssetCell(const Value& target, int32_t slot)
{
    if (slot < VariableSlot_FirstScript) return nullptr;
    CInstance* instance = FirstLiveOfAsset(target);
    if (instance == nullptr) return nullptr;
    const RValue* cell = detail::FindOwnSlot(Instance_AsObject(instance), slot);
    if (cell == nullptr || cell->Kind() == KIND_UNSET || CellHoldsAccessor(*cell) ||
        (cell->Kind() == KIND_ARRAY && g_ArrayCopyOnWrite != 0)) {
        return nullptr;
    }
    return cell;
}

// x or y of an object named by its asset (the player's place, read by every
// boss and zone each frame): the position field of its first live instance
// (or a child's), which the engine's read gives through the position's
// getter; null for every other read.
const float* ObjectAssetPosition(const Value& target, int32_t slot)
{
    if (!IsPositionSlot(slot)) return nullptr;
    CInstance* instance = FirstLiveOfAsset(target);
    if (instance == nullptr) return nullptr;
    return PositionFieldOf(Instance_AsObject(instance), slot, BuiltinEntry(slot));
}

// The cell of a script variable that a write to an object named by its
// asset (the camera a boss steps each frame: QV.cam_h = h) stores into, when
// the engine's write would store there alone: the object has one instance,
// live, with no change of object waiting, the cell is its own and no
// accessor, and no running rollback manages the instance (whose writes the
// engine may refuse). Null for every other write, which the general write
// serves: several instances, a cell to be made, an accessor's setter.
RValue* ObjectAssetOnlyCell(const Value& target, int32_t slot, ZQObjectBase** holder)
{
    if (slot < VariableSlot_FirstScript || target.Kind() != KIND_REF ||
        static_cast<int32_t>(target.v.v64 >> 32) != ObjectAsset::typeTag) {
        return nullptr;
    }
    const auto objectIndex = static_cast<int32_t>(static_cast<uint32_t>(target.v.v64));
    if (objectIndex < 0 || objectIndex >= Target_FirstInstanceId || PendingObjectChanges_Count() != 0) return nullptr;
    const CObject* object = Object_Find(objectIndex);
    if (object == nullptr || object->m_InstancesRecursive.count != 1) return nullptr;
    CInstance* only = object->m_InstancesRecursive.head->instance;
    if (only == nullptr || !only->IsLive()) return nullptr;
    if ((only->m_Instflags & INSTANCE_FLAG_MANAGED) != 0 && Rollback_IsRunning()) return nullptr;
    RValue* cell = detail::FindOwnSlot(Instance_AsObject(only), slot);
    if (cell == nullptr || CellHoldsAccessor(*cell)) return nullptr;
    *holder = Instance_AsObject(only);
    return cell;
}

} // namespace

Value first_instance_of(const Value& object)
{
    CInstance* instance = FirstLiveOfAsset(object);
    if (instance == nullptr) return object;
    ClearReadErrors();
    return Value::Object(Instance_AsObject(instance));
}

Value Member::GetSlow() const
{
    if (const RValue* cell = ObjectAssetCell(target_, ref_->id)) {
        ClearReadErrors();
        return Value::Copy(*cell);
    }
    if (const float* field = ObjectAssetPosition(target_, ref_->id)) {
        ClearReadErrors();
        return ReadPosition(field);
    }
    return GetGeneral();
}

Value Member::GetGeneral() const
{
    if (ref_->id < 0) {
        ReportUnbound(*ref_);
        return Value();
    }
    // A script variable a struct or instance holds is read where it lives, as
    // self's are; anything else (built-ins, accessors, members it lacks,
    // targets named by number) takes the engine's read.
    // A struct that is no instance keeps a member named like a built-in
    // instance variable (a padding struct's x and y, read by every actor's
    // culling test each step) as an ordinary member, and is read the same way,
    // leaving the error state as the engine's read does.
    const bool plainBuiltinName = target_.Kind() == KIND_STRUCT && target_.v.pObj != nullptr && ref_->id >= 0 &&
                                  ref_->id < VariableSlot_FirstScript && !IsInstanceObject(target_.v.pObj);
    if (target_.Kind() == KIND_STRUCT && target_.v.pObj != nullptr &&
        (ref_->id >= VariableSlot_FirstScript || plainBuiltinName)) {
        const ZQObjectBase* object = target_.v.pObj;
        const RValue* cell = object->FindSlot(ref_->id);
        for (const ZQObjectBase* p = object->m_Prototype; cell == nullptr && p != nullptr; p = p->m_Prototype) {
            cell = p->FindSlot(ref_->id);
        }
        const bool accessor = cell != nullptr && cell->Kind() == KIND_STRUCT && cell->pObj != nullptr &&
                              cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
        const bool owned_array = cell != nullptr && cell->Kind() == KIND_ARRAY && g_ArrayCopyOnWrite != 0;
        if (cell != nullptr && cell->Kind() != KIND_UNSET && !accessor && !owned_array) {
            if (plainBuiltinName) ClearReadErrors();
            return Value::Copy(*cell);
        }
    }
    Value out;
    // The engine's read names what failed: no instance of the object, an
    // index out of range, a struct without the member.
    if (!GetVariable(&target_.v, ref_->id, ARRAY_INDEX_WHOLE_VALUE, &out.v, false, false)) return out;
    if (out.Kind() == KIND_UNSET) ReportNotSet(TargetObject(target_), ref_->id);
    return out;
}

void Member::SetSlow(const Value& value) const
{
    if (ref_->id < 0) {
        ReportUnbound(*ref_);
        return;
    }
    ZQObjectBase* holder = nullptr;
    if (RValue* cell = ObjectAssetOnlyCell(target_, ref_->id, &holder)) {
        detail::StoreInCell(holder, cell, value.v);
        return;
    }
    if (WritePositionById(target_, ref_->id, value)) return;
    if (!SetVariableById(&target_.v, ref_->id, ARRAY_INDEX_WHOLE_VALUE, &value.v) &&
        target_.Kind() != KIND_STRUCT) {
        // A target kind that names nothing to write to.
        ReportRuntimeError("unable to set variable %s: the target is a %s", Code_Variable_GetName(ref_->id),
                           RValue_KindName(&target_.v));
    }
}

Element Member::operator[](const Value& index) const
{
    ZQObjectBase* object = TargetObject(target_);
    if (object == nullptr) {
        ReportRuntimeError("Unable to find any instance for variable %s", Code_Variable_GetName(ref_->id));
    }
    return Element(object, ref_->id, index.Int());
}

// ---- read paths ------------------------------------------------------------------------------

namespace detail {

Value ReadPathSlow(const RValue& at, const PathStep* step, const PathStep* end)
{
    Value current = Value::Copy(at);
    for (; step != end; ++step) {
        if (step->member != nullptr) {
            current = Member(current, *step->member).get();
        } else {
            current = Element(&current.v, step->index).get();
        }
    }
    return current;
}

} // namespace detail

// ---- elements ------------------------------------------------------------------------------

Value Element::GetSlow() const
{
    if (local_ != nullptr) return LoadElement(local_, index_);
    if (holder_ == nullptr) return Value();
    if (slot_ < 0) {
        ReportRuntimeError("array variable has no slot: the game's references are not bound");
        return Value();
    }
    if (UsesBuiltin(holder_, slot_)) return ReadBuiltin(holder_, slot_, index_);
    if (IsAccessorMember(holder_, slot_)) {
        // A native struct's member (an audio bus's effects) reads its
        // element through its getter.
        const Value target = Value::Object(holder_);
        Value out;
        GetVariable(&target.v, slot_, index_, &out.v, false, false);
        return out;
    }
    return LoadElement(holder_->FindSlotInChain(slot_), index_);
}

void Element::set(const Value& value) const
{
    if (local_ != nullptr) {
        StoreElement(nullptr, local_, index_, value);
        return;
    }
    if (holder_ == nullptr) return;
    if (slot_ < 0) {
        ReportRuntimeError("array variable has no slot: the game's references are not bound");
        return;
    }
    if (UsesBuiltin(holder_, slot_)) {
        WriteBuiltin(holder_, slot_, index_, value);
        return;
    }
    if (IsAccessorMember(holder_, slot_)) {
        // An element of a native struct's member is written by its setter,
        // which is told the index: writing into the accessor's own cell
        // would replace the accessor.
        const Value target = Value::Object(holder_);
        SetVariableById(&target.v, slot_, index_, &value.v);
        return;
    }
    StoreElement(holder_, holder_->GetOrCreateSlot(slot_), index_, value);
}

} // namespace kit
