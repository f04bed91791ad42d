#pragma once
// Variables by slot id. A declaration names a variable once, beside the code
// that uses it; the start-up lookup pass gives it its slot, and every access
// reads only that id:
//
//   Var hspd{"hspd"};            hspd of the running self: hspd = 4; hspd += grav;
//   GlobalVar tune{"tune"};      a global: tune[spawn_copter] > 0
//   my_hitbox[is_dead]           a variable of another instance or struct
//   Value(obj_qv)[cam_h]         of the first live instance of an object (or a child)
//   list[2] = x                  an element of an array variable
//
// A Var whose name is a built-in instance variable (x, sprite_index) goes
// through the built-in's getter and setter on an instance. Reading a
// variable that holds nothing raises "not set before reading it"; a store of
// an object (an array, a struct, self) keeps the holder on the collector's
// root stack while the write barrier runs. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <concepts>
#include <initializer_list>
#include <type_traits>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "game/kit/Number.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"

namespace kit {

class Member;
class Element;

namespace detail {

// Where a name was last found in the member tables of one kind of object:
// the structs a constructor makes add the same members in the same order,
// so their tables put a name in the same place. A guess is checked before
// it is used (a key is held by one cell only), so two kinds that share an
// entry, or a table that has changed, only cost the full lookup, whose
// answer becomes the next guess. Main thread only, as every access is.
inline int32_t MemberPlaceGuesses[4096];

// The guess for a slot in a table of the given capacity, of an object whose
// prototype is kind (own members) or of the prototype kind itself. Every
// instance has the one instance prototype, whatever its object: the
// capacity, which differs between objects of few and of many variables,
// keeps the places of one from taking the guesses of another (the shift and
// look-at camera zones, which read the same names in turn each frame).
LH_KIT_INLINE inline int32_t& PlaceGuess(int32_t slot, const ZQObjectBase* kind, int32_t capacity, bool prototype)
{
    // Slots are numbered one after another, objects lie at least 32 bytes
    // apart and capacities are powers of two from 8: their bits mixed this
    // way spread a game's names and kinds over the table well enough for a
    // guess.
    const uint32_t key = static_cast<uint32_t>(slot) ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(kind) >> 5) ^
                         static_cast<uint32_t>(capacity);
    return MemberPlaceGuesses[(key & 2047) | (prototype ? 2048 : 0)];
}

// An object's cell for a slot in its own table, or null, looked for first
// at the guess for objects whose prototype is kind (or for kind itself); the
// full lookup, out of line, when the guess is wrong (which knows the tables
// it has lately found without the slot).
RValue* FindSlotMissed(const SlotMap* map, int32_t slot, int32_t& guess);
LH_KIT_INLINE inline RValue* FindSlotAt(const ZQObjectBase* object, int32_t slot, const ZQObjectBase* kind,
                                        bool prototype)
{
    const SlotMap* map = object->varMap;
    if (map == nullptr) return nullptr;
    int32_t& guess = PlaceGuess(slot, kind, map->Capacity(), prototype);
    if (static_cast<uint32_t>(guess) < static_cast<uint32_t>(map->Capacity())) [[likely]] {
        const SlotMap::Cell* at = map->CellAt(guess);
        if (at->key == slot && at->hash != 0) [[likely]] return at->value;
    }
    return FindSlotMissed(map, slot, guess);
}

// An object's own cell for a slot, or null (FindSlot's answer).
LH_KIT_INLINE inline RValue* FindOwnSlot(const ZQObjectBase* object, int32_t slot)
{
    return FindSlotAt(object, slot, object->m_Prototype, false);
}

// The cell of a set script variable of an object or its prototypes, found
// without adding one (null: none, or one only the general read serves, such
// as an accessor's), once the object's own cell (or null) is known.
LH_KIT_INLINE inline const RValue* SetMemberFrom(const ZQObjectBase* object, int32_t slot, const RValue* cell)
{
    for (object = object->m_Prototype; cell == nullptr && object != nullptr; object = object->m_Prototype) {
        cell = FindSlotAt(object, slot, object, true);
    }
    if (cell == nullptr || cell->Kind() == KIND_UNSET) return nullptr;
    if (cell->Kind() == KIND_STRUCT && cell->pObj != nullptr && cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR) {
        return nullptr;
    }
    return cell;
}
LH_KIT_INLINE inline const RValue* SetMember(const ZQObjectBase* object, int32_t slot)
{
    return SetMemberFrom(object, slot, FindOwnSlot(object, slot));
}

// The access paths other than a set script variable of self: built-in
// variables, unbound declarations, unset reads. In Variables.cpp.
Value ReadSelfSlow(const VariableSlotRef& ref);
void WriteSelfSlow(const VariableSlotRef& ref, const Value& value);
void ModifySelfSlow(const VariableSlotRef& ref, const RValue& right, RValue& (*op)(RValue&, const RValue&));

// Where an instance keeps its position, x and y as floats: read in place by
// every game function (about half of an actor's built-in reads), without the
// instance's whole declaration in every game source. Variables.cpp holds
// them to that declaration.
inline constexpr std::size_t InstanceFieldOffsetX = 236;
inline constexpr std::size_t InstanceFieldOffsetY = 240;
// The same for the image's scales and angle (floats) and the object index
// (an integer), which every actor reads as it turns its boxes each frame,
// and the type code of the object ref its getter gives.
inline constexpr std::size_t InstanceFieldOffsetXScale = 216;
inline constexpr std::size_t InstanceFieldOffsetYScale = 220;
inline constexpr std::size_t InstanceFieldOffsetAngle = 224;
inline constexpr std::size_t InstanceFieldOffsetObjectIndex = 184;
inline constexpr uint32_t ObjectRefTypeCode = 0x1000000;

// A read of self's built-in slots and unbound declarations (below Var).
LH_KIT_INLINE inline Value ReadSelfBuiltin(const VariableSlotRef& ref);

inline RValue& Add(RValue& l, const RValue& r) { return RValue_AddAssign(l, r); }
inline RValue& Sub(RValue& l, const RValue& r) { return RValue_SubAssign(l, r); }
inline RValue& Mul(RValue& l, const RValue& r) { return RValue_MulAssign(l, r); }
inline RValue& Div(RValue& l, const RValue& r) { return RValue_DivAssign(l, r); }
inline RValue& Mod(RValue& l, const RValue& r) { return RValue_ModAssign(l, r); }

// Stores value into a member cell of holder, holder kept on the root stack
// while an object is stored so the write barrier sees it as the holder.
LH_KIT_INLINE inline void StoreInCell(ZQObjectBase* holder, RValue* cell, const RValue& value)
{
    if (!RValueKind_IsCollected(value.kind)) {
        cell->AssignValue(value);
        return;
    }
    GCRootsGuard root(holder);
    cell->AssignValue(value);
}

} // namespace detail

// A variable of the running self.
class Var {
public:
    explicit Var(const char* name) : ref_{name, VariableSlot_None} { References_AddVariable(&ref_); }
    Var(const Var&) = delete;

    const char* name() const { return ref_.name; }
    int32_t slot() const { return ref_.id; }
    const VariableSlotRef& ref() const { return ref_; }

    LH_KIT_INLINE Value get() const
    {
        if (ref_.id >= VariableSlot_FirstScript) [[likely]] {
            // A set variable of self (or of its prototypes) is found inline;
            // the engine's lookup serves the rest (an accessor's getter, a
            // variable self lacks, which it makes).
            if (const RValue* cell = detail::SetMember(SelfObject(), ref_.id)) [[likely]] {
                return Value::Copy(*cell);
            }
            const RValue* cell = SelfObject()->FindSlotInChain(ref_.id);
            if (cell->Kind() != KIND_UNSET) return Value::Copy(*cell);
            return detail::ReadSelfSlow(ref_);
        }
        return detail::ReadSelfBuiltin(ref_);
    }
    LH_KIT_INLINE operator Value() const { return get(); }
    // A set script variable is tested where it lives, without a copy.
    LH_KIT_INLINE explicit operator bool() const
    {
        if (const RValue* cell = Peek()) [[likely]] return RValue_AsBool(*cell);
        return get().Truth();
    }
    LH_KIT_INLINE bool operator!() const { return !static_cast<bool>(*this); }
    LH_KIT_INLINE bool Truth() const { return static_cast<bool>(*this); }

    LH_KIT_INLINE void set(const Value& value) const
    {
        if (ref_.id >= VariableSlot_FirstScript) [[likely]] {
            ZQObjectBase* holder = SelfObject();
            // Self's own cell, found inline when it is there already.
            RValue* cell = detail::FindOwnSlot(holder, ref_.id);
            if (cell == nullptr) cell = holder->GetOrCreateSlot(ref_.id);
            detail::StoreInCell(holder, cell, value.v);
            return;
        }
        detail::WriteSelfSlow(ref_, value);
    }
    LH_KIT_INLINE const Var& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }

    const Var& operator=(const Var& variable) const
    {
        set(variable.get());
        return *this;
    }

    LH_KIT_INLINE const Var& operator+=(const Value& r) const { return Modify<&detail::Add>(r.v); }
    LH_KIT_INLINE const Var& operator-=(const Value& r) const { return Modify<&detail::Sub>(r.v); }
    LH_KIT_INLINE const Var& operator*=(const Value& r) const { return Modify<&detail::Mul>(r.v); }
    LH_KIT_INLINE const Var& operator/=(const Value& r) const { return Modify<&detail::Div>(r.v); }
    const Var& operator%=(const Value& r) const { return Modify<&detail::Mod>(r.v); }
    // Another variable of self on the right is read where it lives.
    LH_KIT_INLINE const Var& operator+=(const Var& r) const { return ModifyBy<&detail::Add>(r); }
    LH_KIT_INLINE const Var& operator-=(const Var& r) const { return ModifyBy<&detail::Sub>(r); }
    LH_KIT_INLINE const Var& operator*=(const Var& r) const { return ModifyBy<&detail::Mul>(r); }
    LH_KIT_INLINE const Var& operator/=(const Var& r) const { return ModifyBy<&detail::Div>(r); }
    const Var& operator++() const { return Modify<&detail::Add>(Value(1.0).v); }
    const Var& operator--() const { return Modify<&detail::Sub>(Value(1.0).v); }
    Value operator++(int) const
    {
        Value old = get();
        Modify<&detail::Add>(Value(1.0).v);
        return old;
    }
    Value operator--(int) const
    {
        Value old = get();
        Modify<&detail::Sub>(Value(1.0).v);
        return old;
    }

    // The cell of self that holds the variable's value, when it is a set
    // script variable (null otherwise: a built-in, unset, unbound). Valid
    // until self's members change.
    LH_KIT_INLINE const RValue* Peek() const
    {
        if (ref_.id < VariableSlot_FirstScript) return nullptr;
        return detail::SetMember(SelfObject(), ref_.id);
    }

    // A member of the struct or instance this variable holds.
    Member operator[](const Var& member) const;
    // An element of the array this variable holds.
    Element operator[](const Value& index) const;

    // Calls the method (or function) this variable holds.
    template <class... A>
    Value operator()(const A&... arguments) const;

private:
    template <RValue& (*Op)(RValue&, const RValue&)>
    LH_KIT_INLINE const Var& Modify(const RValue& right) const
    {
        // In place when self holds the variable itself; otherwise the value
        // is read along the prototype chain and written to self.
        if (ref_.id >= VariableSlot_FirstScript) [[likely]] {
            RValue* cell = detail::FindOwnSlot(SelfObject(), ref_.id);
            if (cell != nullptr && cell->Kind() != KIND_UNSET) [[likely]] {
                Op(*cell, right);
                return *this;
            }
        }
        detail::ModifySelfSlow(ref_, right, Op);
        return *this;
    }
    template <RValue& (*Op)(RValue&, const RValue&)>
    LH_KIT_INLINE const Var& ModifyBy(const Var& right) const
    {
        // A variable modified by itself works on a copy of its old value.
        const RValue* cell = &right != this ? right.Peek() : nullptr;
        if (cell != nullptr) [[likely]] return Modify<Op>(*cell);
        return Modify<Op>(right.get().v);
    }

    VariableSlotRef ref_;
};

namespace detail {

// The position variables and the others self reads in place, bound by name
// to the built-ins' slots (made in Variables.cpp: a definition here would
// bind them in every source that includes the kit, the kit's library linked
// or not).
extern const Var PositionX, PositionY, ImageXScale, ImageYScale, ImageAngle, ObjectIndex;

// A float field of self an instance, widened as its getter widens it.
LH_KIT_INLINE inline Value ReadInstanceFloat(const ZQObjectBase* self, std::size_t offset)
{
    float field;
    std::memcpy(&field, reinterpret_cast<const char*>(self) + offset, sizeof field);
    Value out;
    out.v.SetUnset();
    out.v.kind = KIND_NUMBER;
    out.v.val = static_cast<double>(field);
    return out;
}

// image_xscale, image_yscale, image_angle or object_index of self an
// instance read where it lies (their entry having its getter), any other
// built-in through the slow read: out of line, so that each of the many
// reads a script makes in line holds only the position's test and cells.
Value ReadSelfImageOrSlow(const VariableSlotRef& ref, const ZQObjectBase* self);

// x or y of self an instance, read where it lies as the slow read makes it
// when the slot's entry is the position's (a getter and a setter bound): the
// float widened. The image's scales and angle and the object index are read
// in place out of line; every other built-in, a struct's member of one of
// these names, an unbound declaration and an unbound entry take the slow
// read.
LH_KIT_INLINE inline Value ReadSelfBuiltin(const VariableSlotRef& ref)
{
    const int32_t slot = ref.id;
    const ZQObjectBase* self = SelfObject();
    if (slot >= 0 && self != nullptr && self->m_Kind == ZQOBJECT_KIND_INSTANCE) [[likely]] {
        const bool isX = slot == PositionX.slot();
        if (isX || slot == PositionY.slot()) {
            const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
            if (entry != nullptr && entry->getter != nullptr && entry->canSet) [[likely]] {
                return ReadInstanceFloat(self, isX ? InstanceFieldOffsetX : InstanceFieldOffsetY);
            }
            return ReadSelfSlow(ref);
        }
        return ReadSelfImageOrSlow(ref, self);
    }
    return ReadSelfSlow(ref);
}

} // namespace detail

// A variable of self that one loop tests again and again while the code it
// calls may change anything, self's members included:
//
//   LoopVar frozen(pause_frames);
//   for (...) { if (frozen) continue; list[i](); }
//
// Each test reads the value as the Var does, but finds self's own cell again
// only when self or self's member table has changed since the last test
// (every insertion, removal or rebuild of the table changes its count, and a
// table freed and made again never repeats one). A value the Var reads
// another way (a built-in, unset, on a prototype, an accessor) takes the
// Var's read each time.
class LoopVar {
public:
    explicit LoopVar(const Var& var) : var_(var) {}
    LoopVar(const LoopVar&) = delete;
    LoopVar& operator=(const LoopVar&) = delete;

    LH_KIT_INLINE explicit operator bool() const
    {
        const ZQObjectBase* object = SelfObject();
        if (object != object_ || map_ == nullptr || object->varMap != map_ || map_->Changes() != changes_) {
            Find(object);
        }
        const RValue* cell = cell_;
        if (cell != nullptr && cell->Kind() != KIND_UNSET &&
            !(cell->Kind() == KIND_STRUCT && cell->pObj != nullptr && cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR))
            [[likely]] {
            return RValue_AsBool(*cell);
        }
        return static_cast<bool>(var_);
    }

private:
    void Find(const ZQObjectBase* object) const
    {
        object_ = object;
        map_ = object != nullptr ? object->varMap : nullptr;
        changes_ = map_ != nullptr ? map_->Changes() : 0;
        cell_ = map_ != nullptr && var_.slot() >= VariableSlot_FirstScript ? object->FindSlot(var_.slot()) : nullptr;
    }

    // What the last look found: a cache, so a test stays a read.
    const Var& var_;
    mutable const ZQObjectBase* object_ = nullptr;
    mutable const SlotMap* map_ = nullptr;
    mutable uint32_t changes_ = 0;
    mutable const RValue* cell_ = nullptr;
};

// A global variable.
class GlobalVar {
public:
    explicit GlobalVar(const char* name) : ref_{name, VariableSlot_None} { References_AddVariable(&ref_); }
    GlobalVar(const GlobalVar&) = delete;

    const char* name() const { return ref_.name; }
    int32_t slot() const { return ref_.id; }

    Value get() const;
    LH_KIT_INLINE operator Value() const { return get(); }
    explicit operator bool() const { return get().Truth(); }
    bool operator!() const { return !get().Truth(); }
    bool Truth() const { return get().Truth(); }
    void set(const Value& value) const;
    const GlobalVar& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }
    const GlobalVar& operator=(const GlobalVar& variable) const
    {
        set(variable.get());
        return *this;
    }
    const GlobalVar& operator+=(const Value& r) const
    {
        set(get() + r);
        return *this;
    }
    const GlobalVar& operator-=(const Value& r) const
    {
        set(get() - r);
        return *this;
    }

    Member operator[](const Var& member) const;
    Element operator[](const Value& index) const;
    template <class... A>
    Value operator()(const A&... arguments) const;

private:
    VariableSlotRef ref_;
};

// A variable of another target: a struct or instance value, an instance or
// object reference, an instance id or an object index (its first live
// instance, or a child's), self, other or global.
class Member {
public:
    Member(Value target, const Var& member) : target_(static_cast<Value&&>(target)), ref_(&member.ref()) {}
    // The target a value of the caller's holds, which outlives the member's
    // use in its expression: a struct is held by a plain copy, as
    // Value::Object holds one (no write barrier: the collector never runs
    // inside script code, and the target is never stored from here).
    struct BorrowTag {};
    LH_KIT_INLINE Member(const RValue& target, const Var& member, BorrowTag) : ref_(&member.ref())
    {
        if (RValueKind_IsCollected(target.kind) && target.Kind() != KIND_ARRAY) {
            target_.v = target;
        } else {
            target_.v.InitFrom(target);
        }
    }

    // A set script variable a struct holds is read where it lives, inline;
    // every other read takes GetSlow.
    LH_KIT_INLINE Value get() const
    {
        if (const RValue* cell = Peek()) [[likely]] return Value::Copy(*cell);
        return GetSlow();
    }
    LH_KIT_INLINE operator Value() const { return get(); }
    // A set member is tested where it lives, without a copy.
    LH_KIT_INLINE bool Truth() const
    {
        if (const RValue* cell = Peek()) [[likely]] return RValue_AsBool(*cell);
        return GetSlow().Truth();
    }
    LH_KIT_INLINE explicit operator bool() const { return Truth(); }
    LH_KIT_INLINE bool operator!() const { return !Truth(); }
    // The conversions of the value, as a copy of it would give them.
    double Real() const { return get().Real(); }
    int32_t Int() const { return get().Int(); }
    // A plain struct's own cell takes the value inline, as self's does in
    // Var::set; every other store (an instance's, an accessor's, a member
    // the struct lacks) takes the engine's write.
    LH_KIT_INLINE void set(const Value& value) const
    {
        if (RValue* cell = OwnCell()) [[likely]] {
            detail::StoreInCell(target_.v.pObj, cell, value.v);
            return;
        }
        SetSlow(value);
    }
    LH_KIT_INLINE const Member& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }
    const Member& operator=(const Member& member) const
    {
        set(member.get());
        return *this;
    }
    LH_KIT_INLINE const Member& operator+=(const Value& r) const
    {
        if (!ModifyInPlace<&detail::Add>(r)) set(get() + r);
        return *this;
    }
    LH_KIT_INLINE const Member& operator-=(const Value& r) const
    {
        if (!ModifyInPlace<&detail::Sub>(r)) set(get() - r);
        return *this;
    }
    LH_KIT_INLINE const Member& operator*=(const Value& r) const
    {
        if (!ModifyInPlace<&detail::Mul>(r)) set(get() * r);
        return *this;
    }

    Member operator[](const Var& member) const { return Member(get(), member); }
    Element operator[](const Value& index) const;
    template <class... A>
    Value operator()(const A&... arguments) const;

    // The target the member belongs to.
    const Value& target() const { return target_; }

    // The cell of a set script variable the target struct holds (along its
    // prototypes), when the plain read serves it (null otherwise: no struct,
    // a built-in, unset, an accessor). Valid until the struct changes.
    LH_KIT_INLINE const RValue* Peek() const
    {
        if (ref_->id < VariableSlot_FirstScript || !target_.IsStruct()) return nullptr;
        return detail::SetMember(target_.v.pObj, ref_->id);
    }

private:
    Value GetSlow() const;
    Value GetGeneral() const;
    void SetSlow(const Value& value) const;

    // The cell a plain struct (not an instance, not a native class's
    // object) holds the member in itself, when it is no accessor.
    LH_KIT_INLINE RValue* OwnCell() const
    {
        if (ref_->id < VariableSlot_FirstScript || target_.v.Kind() != KIND_STRUCT || target_.v.pObj == nullptr ||
            target_.v.pObj->m_Kind != ZQOBJECT_KIND_STRUCT) {
            return nullptr;
        }
        RValue* cell = detail::FindOwnSlot(target_.v.pObj, ref_->id);
        if (cell == nullptr || (cell->Kind() == KIND_STRUCT && cell->pObj != nullptr &&
                                cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR)) {
            return nullptr;
        }
        return cell;
    }

    // A real the struct holds itself, with a real, is worked on in place
    // (true); anything else is left to the plain read and store.
    template <RValue& (*Op)(RValue&, const RValue&)>
    LH_KIT_INLINE bool ModifyInPlace(const Value& right) const
    {
        RValue* cell = OwnCell();
        if (cell == nullptr || cell->Kind() != KIND_NUMBER || right.Kind() != KIND_NUMBER) return false;
        Op(*cell, right.v);
        return true;
    }

    Value target_;
    const VariableSlotRef* ref_;
};

// An element of an array: of a variable of an object (self's, a member's,
// a global's) or of a value of the function's own. Built-in array variables
// (alarm[0]) go through their getter and setter with the index.
class Element {
public:
    Element(ZQObjectBase* holder, int32_t slot, int32_t index) : holder_(holder), slot_(slot), index_(index) {}
    Element(RValue* local, int32_t index) : local_(local), index_(index) {}

    // An element of an array value held here, or of an array a set script
    // variable of the holder holds, in range, is read where it lies; every
    // other read takes GetSlow, with its errors.
    LH_KIT_INLINE Value get() const
    {
        if (const RValue* cell = PeekLocal()) [[likely]] return Value::Copy(*cell);
        if (const RValue* cell = PeekHeld()) [[likely]] return Value::Copy(*cell);
        return GetSlow();
    }
    LH_KIT_INLINE operator Value() const { return get(); }
    // An element in range is tested where it lies, without a copy.
    LH_KIT_INLINE bool Truth() const
    {
        if (const RValue* cell = PeekLocal()) [[likely]] return RValue_AsBool(*cell);
        if (const RValue* cell = PeekHeld()) [[likely]] return RValue_AsBool(*cell);
        return GetSlow().Truth();
    }
    LH_KIT_INLINE explicit operator bool() const { return Truth(); }
    LH_KIT_INLINE bool operator!() const { return !Truth(); }
    // The conversions of the value, as a copy of it would give them.
    double Real() const { return get().Real(); }
    int32_t Int() const { return get().Int(); }
    void set(const Value& value) const;
    const Element& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }
    const Element& operator=(const Element& element) const
    {
        set(element.get());
        return *this;
    }
    const Element& operator+=(const Value& r) const
    {
        set(get() + r);
        return *this;
    }
    const Element& operator-=(const Value& r) const
    {
        set(get() - r);
        return *this;
    }

    // The member of a struct the array holds, the struct held by a plain
    // copy as a value's own member access holds it.
    Member operator[](const Var& member) const
    {
        if (const RValue* cell = PeekLocal()) [[likely]] return Member(*cell, member, Member::BorrowTag{});
        return Member(get(), member);
    }
    template <class... A>
    Value operator()(const A&... arguments) const;
    // An element of the array this element holds (list[i][1]), read where
    // it lies: what reading it from a copy of this element gives, errors
    // included, without the copy of the array value. Read only (const: no
    // store can be made into the result).
    LH_KIT_INLINE const Value operator[](int32_t index) const
    {
        const RValue* cell = PeekLocal();
        if (cell == nullptr) cell = PeekHeld();
        if (cell != nullptr && cell->Kind() == KIND_ARRAY && cell->pArray != nullptr) [[likely]] {
            const RValueArray* array = cell->pArray;
            if (index >= 0 && index < array->length) [[likely]] return Value::Copy(array->elements[index]);
        }
        const Value held = get();
        return held[index].get();
    }

    // The element's cell where the plain read would read it in place (an
    // array value held here, or one a set script variable of the holder
    // holds, the index in range); null where GetSlow serves it.
    LH_KIT_INLINE const RValue* Peek() const
    {
        if (const RValue* cell = PeekLocal()) [[likely]] return cell;
        return PeekHeld();
    }

    // The element's cell in an array value held here, when the index is in
    // range (null otherwise: another kind of container, or the general read
    // with its errors is needed). Valid until the array changes.
    LH_KIT_INLINE const RValue* PeekLocal() const
    {
        if (local_ == nullptr || local_->Kind() != KIND_ARRAY || local_->pArray == nullptr) return nullptr;
        const RValueArray* array = local_->pArray;
        return index_ >= 0 && index_ < array->length ? &array->elements[index_] : nullptr;
    }

private:
    Value GetSlow() const;

    // The element's cell in the array a set script variable of the holder
    // (or of its prototypes) holds, when the index is in range: the cell
    // GetSlow would read. Null for a built-in variable, an accessor, an
    // unset variable, a value that is no array or an index out of range,
    // which GetSlow serves with its errors.
    LH_KIT_INLINE const RValue* PeekHeld() const
    {
        if (holder_ == nullptr || slot_ < VariableSlot_FirstScript) return nullptr;
        const RValue* container = detail::SetMember(holder_, slot_);
        if (container == nullptr || container->Kind() != KIND_ARRAY || container->pArray == nullptr) return nullptr;
        const RValueArray* array = container->pArray;
        return index_ >= 0 && index_ < array->length ? &array->elements[index_] : nullptr;
    }

    RValue* local_ = nullptr;
    ZQObjectBase* holder_ = nullptr;
    int32_t slot_ = VariableSlot_None;
    int32_t index_;
};

// One step of a read path: a member (a variable of the struct or instance
// reached so far) or an element (of the array reached so far).
struct PathStep {
    PathStep(const Var& member) : member(&member) {}
    explicit PathStep(int32_t index) : index(index) {}
    const Var* member = nullptr;
    int32_t index = 0;
};
// The element step of a read path.
inline PathStep at(const Value& index)
{
    return PathStep(index.Int());
}

namespace detail {
// The rest of a path from a step on, as the plain reads make it, with their errors.
Value ReadPathSlow(const RValue& at, const PathStep* step, const PathStep* end);
} // namespace detail

// Reads a value along a path of members and elements, as the steps one after
// another would (target[a][i][b]), but copies only the value at its end: the
// structs and arrays passed on the way are not copied, so a hot read such as
// players[p][states][v][held] costs one copy. A step the plain reads would
// refuse (a missing member, an index out of range, no struct or array to
// step into) raises their error.
LH_KIT_INLINE inline Value ReadPath(const Value& start, std::initializer_list<PathStep> steps)
{
    const RValue* at = &start.v;
    for (const PathStep* step = steps.begin(); step != steps.end(); ++step) {
        const RValue* next = nullptr;
        if (step->member != nullptr) {
            const int32_t slot = step->member->slot();
            if (slot >= VariableSlot_FirstScript && at->Kind() == KIND_STRUCT) next = detail::SetMember(at->pObj, slot);
        } else if (at->Kind() == KIND_ARRAY && at->pArray != nullptr && step->index >= 0 &&
                   step->index < at->pArray->length) {
            next = &at->pArray->elements[step->index];
        }
        if (next == nullptr) [[unlikely]] return detail::ReadPathSlow(*at, step, steps.end());
        at = next;
    }
    return Value::Copy(*at);
}

// The cell of a set member of a struct (along its prototypes), read where it
// lies: null when the struct has none set, or only the general read serves
// it (an accessor), or target is no struct. Valid until the struct changes.
LH_KIT_INLINE inline const RValue* PeekMember(const Value& target, const Var& member)
{
    const int32_t slot = member.slot();
    if (slot < VariableSlot_FirstScript || target.Kind() != KIND_STRUCT) return nullptr;
    return detail::SetMember(target.v.pObj, slot);
}
// The same, given the struct's own cell for the member (or null where its
// table lacks it), as MemberCells keeps it.
LH_KIT_INLINE inline const RValue* PeekMember(const Value& target, const Var& member, const RValue* ownCell)
{
    const int32_t slot = member.slot();
    if (slot < VariableSlot_FirstScript || target.Kind() != KIND_STRUCT) return nullptr;
    return detail::SetMemberFrom(target.v.pObj, slot, ownCell);
}

// The object a target value names: a struct or instance, or the first live
// instance an instance reference, instance id or object index names (null
// when there is none).
ZQObjectBase* TargetObject(const Value& target);

// A struct's member read by its fixed name as compiled code reads it
// ("struct_get_from_hash"): undefined when the struct has no such member or
// the target names nothing, where a variable read would raise "not set".
Value struct_get_from_hash(const Value& target, const Var& member);

// A store into an element of the array an expression gives, as compiled
// code makes it (variable_struct_get(s, k)[j] = v): into that array itself,
// never a copy, so every holder sees it; the array grows to hold index.
// Not an array: "array_set :: argument 0 is not an array"; a negative index:
// "array_set :: variable Index [%d] out of range [%d]".
void array_set(const Value& array, const Value& index, const Value& value);

// The script function a script file bound under a name built at run time
// (such as a state's twin in the other form), as the function value a Script
// gives: it runs with its caller's self and equals the Script. Undefined when
// no global of that name holds a script function. Names known when the code
// is written are Script constants.
Value function_named(const Value& name);

inline Member Var::operator[](const Var& member) const
{
    // A set script variable of self is borrowed where it lives, as a
    // value's member is: the cell outlives the member's use in its
    // expression.
    if (const RValue* cell = Peek()) [[likely]] return Member(*cell, member, Member::BorrowTag{});
    return Member(get(), member);
}
inline Element Var::operator[](const Value& index) const
{
    return Element(SelfObject(), ref_.id, index.Int());
}
inline Member GlobalVar::operator[](const Var& member) const
{
    return Member(get(), member);
}
inline Member Value::operator[](const Var& member) const
{
    return Member(v, member, Member::BorrowTag{});
}
inline Element Value::operator[](const Value& index) const
{
    return Element(const_cast<RValue*>(&v), index.Int());
}
template <std::same_as<int32_t> I>
inline Element Value::operator[](I index) const
{
    return Element(const_cast<RValue*>(&v), index);
}
// ---- operators on variables, members and elements where they lie -------------

namespace detail {

// A variable, member or element, read where it lies.
template <class T>
concept InPlace = std::same_as<T, Var> || std::same_as<T, Member> || std::same_as<T, Element>;
// What the operators below take on the other side: a value, a C++ number, a
// number local; other operands (assets, constant strings, tags) take the
// operators of values.
template <class T>
concept PlainOperand = std::same_as<T, Value> || std::same_as<T, Number> ||
                       (std::is_arithmetic_v<T> && !std::same_as<T, bool>);

// A value, C++ number or number local as the value an operator reads: a
// value where it is, any other made one.
template <class T>
class AsValue {
public:
    LH_KIT_INLINE explicit AsValue(const T& operand)
    {
        if constexpr (std::same_as<T, Value>) {
            cell_ = &operand.v;
        } else {
            held_ = Value(operand);
            cell_ = &held_.v;
        }
    }
    AsValue(const AsValue&) = delete;
    AsValue& operator=(const AsValue&) = delete;
    LH_KIT_INLINE const RValue& raw() const { return *cell_; }

private:
    const RValue* cell_ = nullptr;
    Value held_;
};

template <class T>
LH_KIT_INLINE inline Value ToValue(const T& operand)
{
    if constexpr (InPlace<T>) {
        return operand.get();
    } else {
        return Value(operand);
    }
}

// f on the two operands' cells: a variable, member or element its plain
// read would read in place is read from its cell, without the counted copy
// (and its release) a value of it would make. When either is not (a
// built-in, an unset variable, an accessor), both are read as values, the
// left one first, as the plain reads make them: such a read may add to a
// table the other's cell lies in.
template <class L, class R, class F>
LH_KIT_INLINE inline auto OnCells(const L& a, const R& b, const F& f)
{
    if constexpr (InPlace<L> && InPlace<R>) {
        const RValue* x = a.Peek();
        const RValue* y = b.Peek();
        if (x != nullptr && y != nullptr) [[likely]] return f(*x, *y);
    } else if constexpr (InPlace<L>) {
        if (const RValue* x = a.Peek()) [[likely]] {
            const AsValue<R> y(b);
            return f(*x, y.raw());
        }
    } else {
        if (const RValue* y = b.Peek()) [[likely]] {
            const AsValue<L> x(a);
            return f(x.raw(), *y);
        }
    }
    const Value x = ToValue(a);
    const Value y = ToValue(b);
    return f(x.v, y.v);
}

template <class L, class R>
concept InPlacePair = (InPlace<L> && (InPlace<R> || PlainOperand<R>)) || (PlainOperand<L> && InPlace<R>);

} // namespace detail

// Arithmetic and comparisons with a variable, member or element on either
// side: the engine's operators on the cells where they lie, each operand
// read once, the left one first. A result is a value of the caller's.
#define LH_KIT_IN_PLACE_ARITHMETIC(op, engine)                                   \
    template <class L, class R>                                                  \
        requires detail::InPlacePair<L, R>                                       \
    LH_KIT_INLINE inline Value operator op(const L& a, const R& b)               \
    {                                                                            \
        return detail::OnCells(a, b, [](const RValue& x, const RValue& y) {      \
            Value r;                                                             \
            engine(r.v, x, y);                                                   \
            return r;                                                            \
        });                                                                      \
    }
LH_KIT_IN_PLACE_ARITHMETIC(+, RValue_Add)
LH_KIT_IN_PLACE_ARITHMETIC(-, RValue_Sub)
LH_KIT_IN_PLACE_ARITHMETIC(*, RValue_Mul)
LH_KIT_IN_PLACE_ARITHMETIC(/, RValue_Div)
#undef LH_KIT_IN_PLACE_ARITHMETIC

#define LH_KIT_IN_PLACE_COMPARISON(op, engine)                                   \
    template <class L, class R>                                                  \
        requires detail::InPlacePair<L, R>                                       \
    LH_KIT_INLINE inline bool operator op(const L& a, const R& b)                \
    {                                                                            \
        return detail::OnCells(a, b, [](const RValue& x, const RValue& y) { return engine(x, y); }); \
    }
LH_KIT_IN_PLACE_COMPARISON(==, detail::Equal)
LH_KIT_IN_PLACE_COMPARISON(!=, detail::NotEqual)
LH_KIT_IN_PLACE_COMPARISON(<, RValue_Less)
LH_KIT_IN_PLACE_COMPARISON(<=, RValue_LessEqual)
LH_KIT_IN_PLACE_COMPARISON(>, RValue_Greater)
LH_KIT_IN_PLACE_COMPARISON(>=, RValue_GreaterEqual)
#undef LH_KIT_IN_PLACE_COMPARISON

template <AssetKind K>
inline Member Asset<K>::operator[](const Var& member) const
    requires(K == AssetKind::Object)
{
    return Member(Value(*this), member);
}
inline Member SelfTag::operator[](const Var& member) const
{
    return Member(Value::Object(SelfObject()), member);
}
inline Member OtherTag::operator[](const Var& member) const
{
    return Member(Value::Object(OtherObject()), member);
}

} // namespace kit
