// The struct and variable built-ins: members by name and by slot id ("hash"),
// member lists and walks, deep copies, existence tests of globals and
// instance variables, static structs and weak references.
//
// A name that is not a string is used in its text form (an integral number as
// its digits). A number as target names an instance: an object index its
// first live instance, a larger number the instance with that id; readers
// find nothing quietly, writers report through FindInstanceOrObject.

#include "engine/Files/Function/Struct_Functions.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Function_Callback.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Support/Hash_Murmur3.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_FindInstance.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Files/Variable/Variable_Targets.h"

namespace {

// variable_clone's depth when none is given.
constexpr int64_t kCloneDefaultDepth = 128;
// The one member name variable_get_hash refuses: the collector's dispose hook.
constexpr const char* kDisposeName = "@@Dispose@@";

// ---- names and targets --------------------------------------------------------------

bool IsInternalName(const char* name)
{
    return name[0] == '@' && name[1] == '@';
}

bool IsInstanceObject(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

bool IsNumericKind(uint32_t kind)
{
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL || kind == KIND_REF;
}

// The object a target value names, found quietly: null when there is none.
ZQObjectBase* ReadTarget(const RValue& target)
{
    if (target.Kind() == KIND_STRUCT) return target.pObj;
    if (!IsNumericKind(target.Kind())) return nullptr;
    const int64_t number = target.Kind() == KIND_REF ? target.v32 : RValue_AsInt64(target);
    if (number < 0 || number > INT32_MAX) return nullptr;
    if (number < 100000) return Variable_FirstLiveOfObject(static_cast<int32_t>(number));
    CInstance* instance = FindInstanceById(static_cast<int32_t>(number));
    return instance != nullptr && instance->IsPresent() ? instance : nullptr;
}

// The object a target value names for a write; null after a report.
ZQObjectBase* WriteTarget(const RValue& target, const char* builtin)
{
    if (target.Kind() == KIND_STRUCT && target.pObj != nullptr) return target.pObj;
    if (IsNumericKind(target.Kind())) {
        const int32_t number = target.Kind() == KIND_REF ? target.v32 : RValue_AsInt32(target);
        return FindInstanceOrObject(number);
    }
    ReportRuntimeError("%s :: argument 0 is not a struct or an instance", builtin);
    return nullptr;
}

// Game code reads members by the same few name strings again and again, and
// tests a computed name before it writes it, so the script slots found last
// are remembered by the text's address. A text freed and another put at its
// address is told apart by comparing it with the slot's own name; a slot is
// trusted only while no name has been bound anew.
struct RememberedSlot {
    const char* text;
    const char* name;
    int32_t slot;
    uint32_t rebinds;
};
constexpr uintptr_t kRememberedSlots = 64;
thread_local RememberedSlot t_Remembered[kRememberedSlots] = {};

RememberedSlot& RememberedEntry(const char* name)
{
    return t_Remembered[(reinterpret_cast<uintptr_t>(name) >> 4) % kRememberedSlots];
}

// The script slot remembered for the text, else -1.
int32_t Remembered(const char* name)
{
    const RememberedSlot& entry = RememberedEntry(name);
    if (entry.text == name && entry.rebinds == Code_Variable_Rebinds() && std::strcmp(name, entry.name) == 0) {
        return entry.slot;
    }
    return VariableSlot_None;
}

// Computed names (a key made of an id, each call a new text) miss the
// table above; they are remembered by their text too, two to a line of a
// table small enough to stay near at hand, where the table of every
// variable name of the game is not. A name bound anew empties it.
struct NamedSlot {
    const char* name; // the slot's own name; null in an empty way
    uint32_t hash;
    int32_t slot;
};
struct NamedLine {
    NamedSlot way[2]; // the latest first
};
constexpr uint32_t kNamedLines = 4096;
// A text that is made once and then handed out again (string() of an
// instance gives the same text for the same id) is found by its address
// before its text is hashed, two ways to a line, its text compared with the
// slot's own name as in the small table above.
struct PlacedSlot {
    const char* text;
    const char* name;
    int32_t slot;
};
struct PlacedLine {
    PlacedSlot way[2]; // the latest first
};
constexpr uint32_t kPlacedLines = 4096;
struct NamedSlots {
    uint32_t rebinds = 0;
    NamedLine lines[kNamedLines] = {};
    PlacedLine placed[kPlacedLines] = {};
};
// On the heap, made by a thread's first read by name: a thread's own static
// storage is taken from its stack.
thread_local std::unique_ptr<NamedSlots> t_Named;

NamedSlots& Named()
{
    if (t_Named == nullptr) t_Named = std::make_unique<NamedSlots>();
    return *t_Named;
}

PlacedLine& PlacedLineOf(NamedSlots& named, const char* name)
{
    // Texts lie in blocks a few lines apart: the address is mixed so that a
    // run of them spreads over the table.
    const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name) >> 4) * 0x9E3779B97F4A7C15ull;
    return named.placed[(mixed >> 32) % kPlacedLines];
}

void Place(NamedSlots& named, const char* name, const char* own, int32_t slot)
{
    PlacedLine& line = PlacedLineOf(named, name);
    if (line.way[0].text != name) line.way[1] = line.way[0];
    line.way[0] = {name, own, slot};
}

// The script slot of a name that is held in the tables above, else -1.
// Where it is found, *line is left null; where it is not, the line its text
// hashes to (and *hash its hash), for the caller to fill.
int32_t HeldSlot(const char* name, NamedLine** line, uint32_t* hash)
{
    *line = nullptr;
    const int32_t remembered = Remembered(name);
    if (remembered != VariableSlot_None) return remembered;
    const uint32_t rebinds = Code_Variable_Rebinds();
    NamedSlots& named = Named();
    if (named.rebinds != rebinds) {
        std::fill(std::begin(named.lines), std::end(named.lines), NamedLine{});
        std::fill(std::begin(named.placed), std::end(named.placed), PlacedLine{});
        named.rebinds = rebinds;
    }
    for (const PlacedSlot& placed : PlacedLineOf(named, name).way) {
        if (placed.text == name && std::strcmp(placed.name, name) == 0) {
            RememberedEntry(name) = {name, placed.name, placed.slot, rebinds};
            return placed.slot;
        }
    }
    *hash = String_HashMurmur3(name);
    NamedLine& found = named.lines[*hash % kNamedLines];
    for (const NamedSlot& way : found.way) {
        if (way.name != nullptr && way.hash == *hash && std::strcmp(way.name, name) == 0) {
            RememberedEntry(name) = {name, way.name, way.slot, rebinds};
            Place(named, name, way.name, way.slot);
            return way.slot;
        }
    }
    *line = &found;
    return VariableSlot_None;
}

// A script slot the variable table has just given for the name, put in the
// tables (when the slot's own name is the text).
void HoldSlot(const char* name, int32_t slot, NamedLine& line, uint32_t hash)
{
    if (slot < VariableSlot_FirstScript) return;
    const char* own = Code_Variable_GetName(slot);
    if (std::strcmp(own, name) != 0) return;
    RememberedEntry(name) = {name, own, slot, Code_Variable_Rebinds()};
    Place(Named(), name, own, slot);
    line.way[1] = line.way[0];
    line.way[0] = {own, hash, slot};
}

// The slot of a name being read: -1 for a name no variable has (nothing is
// added on reads) and for internal names.
int32_t ReadSlot(const char* name)
{
    if (name[0] == '\0' || IsInternalName(name)) return VariableSlot_None;
    NamedLine* line = nullptr;
    uint32_t hash = 0;
    const int32_t held = HeldSlot(name, &line, &hash);
    if (line == nullptr) return held;
    const int32_t slot = Code_Variable_FindAny(name);
    HoldSlot(name, slot, *line, hash);
    return slot;
}

// A copy of the variable (through the prototype chain; built-ins of an
// instance through their getters) into out, which holds nothing; undefined
// when there is none.
void ReadMember(ZQObjectBase* object, int32_t slot, RValue& out)
{
    out.flags = 0;
    out.kind = KIND_UNDEFINED;
    out.v64 = 0;
    if (object == nullptr || slot < 0) return;
    // A plain member of a script variable is copied from where it lives;
    // built-ins of an instance and accessors take the full read.
    if (slot >= VariableSlot_FirstScript) {
        const RValue* cell = object->FindSlot(slot);
        for (const ZQObjectBase* p = object->m_Prototype; cell == nullptr && p != nullptr; p = p->m_Prototype) {
            cell = p->FindSlot(slot);
        }
        const bool accessor = cell != nullptr && cell->Kind() == KIND_STRUCT && cell->pObj != nullptr &&
                              cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
        // (With copy-on-write arrays, an array read marks its owner there.)
        const bool owned_array = cell != nullptr && cell->Kind() == KIND_ARRAY && g_ArrayCopyOnWrite != 0;
        if (cell != nullptr && !accessor && !owned_array) {
            if (cell->Kind() != KIND_UNSET) out.CopyConstruct(*cell);
            return;
        }
    }
    if (!GetObjectVariable(object, slot, ARRAY_INDEX_WHOLE_VALUE, &out, false, false) || out.Kind() == KIND_UNSET) {
        out.Free();
        out.kind = KIND_UNDEFINED;
        out.v64 = 0;
    }
}

bool HasMember(ZQObjectBase* object, int32_t slot)
{
    if (object == nullptr || slot < 0) return false;
    if (IsInstanceObject(object) && slot < VariableSlot_BuiltInLimit) return true;
    const RValue* cell = object->FindSlotInChain(slot);
    return cell != nullptr && cell->Kind() != KIND_UNSET;
}

// The name rules of every member write; false after the report.
bool CheckWriteName(const char* name)
{
    if (name[0] == '\0') {
        ReportRuntimeError("variable_struct_set: illegal to use empty names");
        return false;
    }
    if (IsInternalName(name)) {
        ReportRuntimeError("illegal to use internal names (names that start with @@)");
        return false;
    }
    return true;
}

void WriteMember(const RValue& target, const char* name, const RValue& value, const char* builtin)
{
    if (!CheckWriteName(name)) return;
    ZQObjectBase* object = WriteTarget(target, builtin);
    if (object == nullptr) return;
    // A held slot is the one the name's entry in the table gives.
    NamedLine* line = nullptr;
    uint32_t hash = 0;
    int32_t slot = HeldSlot(name, &line, &hash);
    if (line != nullptr) {
        slot = Code_Variable_FindOrAdd(name);
        HoldSlot(name, slot, *line, hash);
    }
    SetObjectVariable(object, slot, ARRAY_INDEX_WHOLE_VALUE, &value);
}

// Drops an own member (members of the static struct stay).
void RemoveMember(ZQObjectBase* object, int32_t slot)
{
    if (object == nullptr || slot < 0) return;
    RValue* cell = object->FindSlot(slot);
    if (cell != nullptr && cell->Kind() != KIND_UNSET) ObjectCell_Delete(cell);
}

// ---- members by name -------------------------------------------------------------------

void F_VariableStructGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.Free();
    Variable_StructGet(&args[0], &args[1], &result);
}

void F_VariableStructSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    WriteMember(args[0], Arg_GetString(args, 1), args[2], Function_NameOrUnknown(CurrentBuiltin));
}

void F_VariableStructExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitBool(Variable_StructExists(&args[0], &args[1]));
}

void F_VariableStructRemove(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    Variable_StructRemove(&args[0], &args[1]);
}

// Own members that hold a value, in member-table order, named by their
// slots; slots without a name are left out.
void F_StructGetNames(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    ZQObjectBase* object = ReadTarget(args[0]);
    std::vector<int32_t> slots;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& cell) {
        if (cell.Kind() != KIND_UNSET && Code_Variable_IsNamed(slot)) slots.push_back(slot);
    });
    ScopedRValue made;
    RValueArray* array = ArrayValue_New(&made.v, static_cast<int64_t>(slots.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < slots.size(); ++i) {
        array->elements[i].flags = 0;
        RValue_MakeString(&array->elements[i], Code_Variable_GetName(slots[i]));
    }
    std::swap(result, made.v);
}

// struct_foreach(struct, callback): callback(name, value) per member, over
// the names the struct had when the walk started; a member removed by an
// earlier call is skipped.
void F_StructForeach(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    if (args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr) {
        ReportRuntimeError("struct_foreach :: argument 0 should be of type struct");
        return;
    }
    BuiltinCallback callback(args, 1, self, other);
    if (!callback.Valid()) return;
    ZQObjectBase* object = args[0].pObj;
    GCRootsGuard root(object);
    std::vector<int32_t> slots;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& cell) {
        if (cell.Kind() != KIND_UNSET) slots.push_back(slot);
    });
    for (int32_t slot : slots) {
        const RValue* cell = object->FindSlot(slot);
        if (cell == nullptr || cell->Kind() == KIND_UNSET) continue;
        ScopedRValue name;
        ScopedRValue value;
        ScopedRValue returned;
        RValue_MakeString(&name.v, Code_Variable_GetName(slot));
        value.v.CopyConstruct(*cell);
        RValue callArgs[2] = {name.v, value.v};
        if (!callback.Call(&returned.v, 2, callArgs)) return;
    }
}

// ---- members by slot id ----------------------------------------------------------------

int32_t SlotArg(const RValue* args, int i)
{
    const int64_t slot = Arg_GetCount(args, i);
    return slot >= 0 && slot <= INT32_MAX ? static_cast<int32_t>(slot) : VariableSlot_None;
}

void F_StructGetFromHash(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    ReadMember(ReadTarget(args[0]), SlotArg(args, 1), result);
}

void F_StructSetFromHash(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const int32_t slot = SlotArg(args, 1);
    if (slot < 0) return;
    ZQObjectBase* object = WriteTarget(args[0], "struct_set_from_hash");
    if (object != nullptr) SetObjectVariable(object, slot, ARRAY_INDEX_WHOLE_VALUE, &args[2]);
}

// variable_get_hash(name): the slot id of the name, given a new one (100000
// upward, never taken back) when it is new.
void F_VariableGetHash(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const char* name = Arg_GetString(args, 0);
    result.InitReal(std::strcmp(name, kDisposeName) == 0 ? -1 : Code_Variable_FindOrAdd(name));
}

// ---- existence -----------------------------------------------------------------------------

void F_VariableGlobalExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int32_t slot = ReadSlot(Arg_GetString(args, 0));
    const RValue* cell = GlobalObject != nullptr && slot >= 0 ? GlobalObject->FindSlot(slot) : nullptr;
    result.InitBool(cell != nullptr && cell->Kind() != KIND_UNSET);
}

void F_VariableInstanceExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    ZQObjectBase* object = ReadTarget(args[0]);
    result.InitBool(object != nullptr && IsInstanceObject(object) && HasMember(object, ReadSlot(Arg_GetString(args, 1))));
}

// ---- deep copies ---------------------------------------------------------------------------

// variable_clone's walk: arrays and plain structs are copied down to a depth,
// and a part reached twice is copied once, so shared parts stay shared and
// cycles stay cycles.
class Cloner {
public:
    // dest holds nothing.
    void Clone(const RValue& source, int64_t depth, RValue& dest)
    {
        dest.flags = 0;
        const void* key = Key(source);
        if (key == nullptr) {
            dest.CopyConstruct(source);
            return;
        }
        if (auto it = copied_.find(key); it != copied_.end()) {
            dest.CopyConstruct(it->second);
            return;
        }
        if (source.Kind() == KIND_ARRAY) {
            CloneArray(source.pArray, depth, dest);
        } else {
            CloneStruct(source.pObj, depth, dest);
        }
    }

private:
    // What identifies a part to copy: an array body or a plain struct.
    static const void* Key(const RValue& v)
    {
        if (v.Kind() == KIND_ARRAY) return v.pArray;
        if (v.Kind() == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind == ZQOBJECT_KIND_STRUCT &&
            v.pObj != GlobalObject) {
            return v.pObj;
        }
        return nullptr;
    }

    void CloneArray(RValueArray* source, int64_t depth, RValue& dest)
    {
        RValueArray* array = ArrayValue_New(&dest, source->length);
        if (array == nullptr) {
            dest.kind = KIND_UNDEFINED;
            return;
        }
        copied_.emplace(source, dest);
        GCRootsGuard root(array->holder);
        for (int32_t i = 0; i < array->length && i < source->length; ++i) {
            ScopedRValue element;
            CloneOrShare(source->elements[i], depth, element.v);
            array->elements[i].AssignValue(element.v);
        }
    }

    void CloneStruct(ZQObjectBase* source, int64_t depth, RValue& dest)
    {
        ZQObjectBase* copy = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        dest.InitObject(copy);
        ZQObjectBase_InitAsStruct(&dest);
        copy->m_ClassName = source->m_ClassName;
        copy->m_Prototype = source->m_Prototype;
        GC_WriteBarrier(copy, source->m_Prototype);
        copied_.emplace(source, dest);
        GCRootsGuard root(copy);
        Struct_ForEachMember(source, [&](int32_t slot, const RValue& cell) {
            if (cell.Kind() == KIND_UNSET) return;
            ScopedRValue member;
            CloneOrShare(cell, depth, member.v);
            copy->SetSlotValue(slot, &member.v, cell.flags);
        });
    }

    void CloneOrShare(const RValue& v, int64_t depth, RValue& out)
    {
        if (depth > 0) {
            Clone(v, depth - 1, out);
        } else {
            out.flags = 0;
            out.CopyConstruct(v);
        }
    }

    // Plain copies: every copy lives in the result, which the caller holds.
    std::unordered_map<const void*, RValue> copied_;
};

void F_VariableClone(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 2)) return;
    int64_t depth = argc > 1 ? Arg_GetCount(args, 1) : kCloneDefaultDepth;
    if (depth < 0) depth = 0;
    Cloner cloner;
    ScopedRValue made;
    cloner.Clone(args[0], depth, made.v);
    std::swap(result, made.v);
}

// ---- static structs ------------------------------------------------------------------------

// The static struct of a function value or id, or null.
ZQObjectBase* StaticOfFunction(const RValue& v, CInstance* self, CInstance* other)
{
    ScopedRValue made;
    const RValue* method = &v;
    if (v.Kind() != KIND_STRUCT) {
        if (!RValue_IsMethodOrFunction(&v)) return nullptr;
        const int32_t id = v.Kind() == KIND_REF ? v.v32 : RValue_AsInt32(v);
        if (!Method_MakeForFunctionId(&made.v, id, self, other)) return nullptr;
        method = &made.v;
    }
    CScriptRef* ref = Method_FromValue(method);
    if (ref == nullptr) return nullptr;
    if (ref->m_StaticStruct.Kind() == KIND_STRUCT && ref->m_StaticStruct.pObj != nullptr) {
        return ref->m_StaticStruct.pObj;
    }
    CScript* script = ref->m_Script;
    if (script == nullptr && ref->m_Compiled != nullptr) script = Script_FindByFunction(ref->m_Compiled);
    if (script == nullptr) return nullptr;
    if (script->code != nullptr && script->code->staticStruct != nullptr) return script->code->staticStruct;
    return script->staticStruct;
}

// static_get(value): the static struct of a constructor or function, or the
// static struct (the prototype) of a struct; undefined when there is none.
void F_StaticGet(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& v = args[0];
    ZQObjectBase* statics = nullptr;
    if (v.Kind() == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind != ZQOBJECT_KIND_METHOD) {
        statics = v.pObj->m_Prototype;
    } else {
        statics = StaticOfFunction(v, self, other);
    }
    if (statics != nullptr) result.InitObject(statics);
}

// static_set(struct, static): makes static the struct's static struct, so
// member reads the struct cannot satisfy fall through to it.
void F_StaticSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    ZQObjectBase* object = Arg_GetStruct(args, 0);
    if (object == nullptr) return;
    ZQObjectBase* statics = Arg_GetStruct(args, 1);
    if (statics == nullptr) return;
    for (ZQObjectBase* link = statics; link != nullptr; link = link->m_Prototype) {
        if (link == object) {
            ReportRuntimeError("static_set :: the static struct would lead back to the struct");
            return;
        }
    }
    object->m_Prototype = statics;
    GC_WriteBarrier(object, statics);
}

// ---- weak references -----------------------------------------------------------------------

void F_WeakRefCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        ReportRuntimeError("incorrect number of arguments to weak_ref_create");
        return;
    }
    const RValue& v = args[0];
    if (v.Kind() != KIND_STRUCT || v.pObj == nullptr || v.pObj->m_Kind == ZQOBJECT_KIND_METHOD) {
        ReportRuntimeError("invalid argument passed to weak_ref_create");
        return;
    }
    auto* weak = new CWeakRef();
    weak->m_Target = v.pObj;
    v.pObj->AddWeakRef(weak);
    result.InitObject(weak);
}

// True while the target lives; undefined for a value that is no weak
// reference.
void F_WeakRefAlive(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        ReportRuntimeError("incorrect number of arguments to weak_ref_alive");
        return;
    }
    const RValue& v = args[0];
    if (v.Kind() != KIND_STRUCT || v.pObj == nullptr || v.pObj->m_Kind != ZQOBJECT_KIND_WEAK_REF) return;
    result.InitBool(static_cast<CWeakRef*>(v.pObj)->LiveTarget() != nullptr);
}

// A member name's text as the argument read gives it; a string (the usual
// name: a computed key, each a call of game code's hot paths) is read in
// place, anything else goes through the read.
const char* NameText(const RValue* name)
{
    if (name->Kind() != KIND_STRING) return Arg_GetString(name, 0);
    const char* text = name->pStr != nullptr ? name->pStr->text : nullptr;
    return text != nullptr ? text : g_EmptyText;
}

} // namespace

void Variable_StructSet(const RValue* target, const RValue* name, const RValue* value)
{
    WriteMember(*target, NameText(name), *value, "variable_struct_set");
}

void Variable_StructGet(const RValue* target, const RValue* name, RValue* result)
{
    ReadMember(ReadTarget(*target), ReadSlot(NameText(name)), *result);
}

bool Variable_StructExists(const RValue* target, const RValue* name)
{
    return Variable_StructExistsSlot(target, ReadSlot(NameText(name)));
}

void Variable_StructRemove(const RValue* target, const RValue* name)
{
    ZQObjectBase* object = ReadTarget(*target);
    if (object == nullptr || IsInstanceObject(object)) return;
    RemoveMember(object, ReadSlot(NameText(name)));
}

bool Variable_StructExistsSlot(const RValue* target, int32_t slot)
{
    return HasMember(ReadTarget(*target), slot);
}

void Variable_StructSetSlot(const RValue* target, int32_t slot, const RValue* value)
{
    ZQObjectBase* object = WriteTarget(*target, "variable_struct_set");
    if (object == nullptr) return;
    SetObjectVariable(object, slot, ARRAY_INDEX_WHOLE_VALUE, value);
}

void Variable_StructRemoveSlot(const RValue* target, int32_t slot)
{
    ZQObjectBase* object = ReadTarget(*target);
    if (object == nullptr || IsInstanceObject(object)) return;
    RemoveMember(object, slot);
}

void StructFunctions_Register()
{
    Function_Add("variable_struct_get", F_VariableStructGet, 2, true);
    Function_Add("variable_struct_set", F_VariableStructSet, 3, true);
    Function_Add("variable_struct_exists", F_VariableStructExists, 2, true);
    Function_Add("variable_struct_remove", F_VariableStructRemove, 2, true);
    Function_Add("variable_struct_get_names", F_StructGetNames, 1, true);
    Function_Add("struct_exists", F_VariableStructExists, 2, true);
    Function_Add("struct_remove", F_VariableStructRemove, 2, true);
    Function_Add("struct_set", F_VariableStructSet, 3, true);
    Function_Add("struct_get_names", F_StructGetNames, 1, true);
    Function_Add("struct_foreach", F_StructForeach, 2, true);
    Function_Add("struct_get_from_hash", F_StructGetFromHash, 2, true);
    Function_Add("struct_set_from_hash", F_StructSetFromHash, 3, true);
    Function_Add("variable_get_hash", F_VariableGetHash, 1, true);
    Function_Add("variable_clone", F_VariableClone, -1, true);
    Function_Add("variable_global_exists", F_VariableGlobalExists, 1, true);
    Function_Add("variable_instance_exists", F_VariableInstanceExists, 2, true);
    Function_Add("static_get", F_StaticGet, 1, true);
    Function_Add("static_set", F_StaticSet, 2, true);
    Function_Add("weak_ref_create", F_WeakRefCreate, 1, true);
    Function_Add("weak_ref_alive", F_WeakRefAlive, 1, true);
}
