/*
 * Reads and writes script variables by slot, whatever the target is: an object, the global object,
 * a number naming an instance, an object type or a special target, or a value holding one of
 * these. Numeric targets are first resolved to instances, and most paths then end in
 * GetObjectVariable or SetObjectVariable, which choose between built-in variables, own members and
 * the prototype. Failed reads leave their cause in the shared InstanceNotFound and
 * ArrayIndexError, so callers clear these before a read and report afterwards. A static
 * initializer at the end enters the functions in g_VariableCalls, so the core can use them only
 * after it has run.
 */
#include "engine/Files/Variable/Variable_Access.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Value/Property_Load.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/multiplayer/Rollback_State.h"

// Both hooks start out on the VM's own functions and can be pointed elsewhere. Null is allowed:
// the users below test for it and then go on without a static struct or a running self.
VariableRunningObjectFn Variable_RunningStaticStructHook = &VM_RunningStaticStruct;
VariableRunningObjectFn Variable_RunningSelfHook = &VM_RunningSelf;

namespace {

constexpr int32_t kRefTypeInstance = 0x4000001;

// Property flags word of a global that a write creates.
constexpr uint32_t kNewGlobalFlags = 7;

// A prototype chain longer than this is taken to loop back on itself.
constexpr int32_t kMaxChainLength = 10000;

constexpr const char* kUnknownObject = "<unknown_object>";

bool IsInstance(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

CInstance* AsInstance(ZQObjectBase* object)
{
    return IsInstance(object) ? static_cast<CInstance*>(object) : nullptr;
}

void MakeUnset(RValue* out)
{
    out->Free();
    out->SetUnset();
}

// Built-in slots from Variable_BuiltIn_FirstGlobalSlot upwards belong to the global scope, so on
// an instance they are treated like ordinary members and not sent to the built-in getters and
// setters.
bool IsBuiltinInstanceSlot(int32_t slot)
{
    return slot >= 0 && slot <= BuiltinVariable_MaxSlot && slot < Variable_BuiltIn_FirstGlobalSlot();
}

// The value becomes a new empty array (write barrier with holder).
bool MakeEmptyArray(RValue* cell, ZQObjectBase* holder)
{
    cell->Free();
    RValueArray* array = Array_Create();
    // On failure the cell is left unset, not holding a freed value, so it can still be read or
    // freed afterwards.
    if (array == nullptr) {
        cell->SetUnset();
        return false;
    }
    cell->kind = KIND_ARRAY;
    cell->pArray = array;
    GC_WriteBarrier(holder, array->holder);
    return true;
}

// An array kind with a null pointer counts as no array, which makes a nested write put a fresh one
// in its place.
bool HoldsArray(const RValue* v)
{
    return v->Kind() == KIND_ARRAY && v->pArray != nullptr;
}

// Own member cell of a global; a new one is unset.
RValue* GlobalCell(int32_t slot)
{
    // An existing cell is returned untouched. One just created is set to unset, which
    // SetGlobalVariable relies on to recognise a global's first write. The result can still be
    // null when no cell could be created.
    if (RValue* cell = GlobalObject->FindSlot(slot)) return cell;
    RValue* cell = ZQObjectBase_GetOrCreateSlot(GlobalObject, slot);
    if (cell != nullptr) {
        cell->Free();
        cell->SetUnset();
    }
    return cell;
}

} // namespace

// Gives a method value for a built-in function that has the same name as the variable slot. Ids
// from FunctionId_FirstScript upwards are scripts and are refused, as is a record without a
// function. When it returns false out has not been touched.
bool Variable_MakeBuiltinMethod(int32_t slot, RValue* out)
{
    int32_t id = -1;
    if (!Function_Find(Code_Variable_GetName(slot), &id)) return false;
    if (id < 0 || id >= FunctionId_FirstScript) return false;
    const RFunction* record = Function_Get(id);
    if (record == nullptr || record->function == nullptr) return false;
    return Method_NewForFunctionId(out, id);
}

namespace {

// Writes a member slot of an object directly: no built-in dispatch, no
// accessor lookup on the prototype.
void WriteMemberQuiet(ZQObjectBase* object, int32_t slot, int32_t index, const RValue* value)
{
    // Keeps the object reachable for the collector while the slot is created and the value stored,
    // since either may allocate.
    GCRootsGuard root(object);
    RValue* cell = ZQObjectBase_GetOrCreateSlot(object, slot);
    if (cell != nullptr) RValue_SetIndexed(cell, value, object, index);
}

// ---- walks over instances ---------------------------------------------------------------

bool TakeFirstLive(CInstance* instance, void* context)
{
    // Passing over an instance returns true so the walk goes on; storing one returns false to end
    // it, so the caller gets the first live instance in list order.
    if (instance == nullptr || !instance->IsLive()) return true;
    *static_cast<CInstance**>(context) = instance;
    return false;
}

bool CollectLive(CInstance* instance, void* context)
{
    if (instance != nullptr && instance->IsLive()) static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
    return true;
}

// Unlike CollectLive this keeps instances that are not live, so the caller can tell an empty
// pending list from one whose instances can't be written.
bool CollectAny(CInstance* instance, void* context)
{
    if (instance != nullptr) static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
    return true;
}

// A list of instances a write to many gathers, taken from lists kept for
// reuse: writes to an object's instances come every frame (the manager's
// camera), and a list of their own would cost an allocation each. A setter
// that runs script code writing to many again takes the next list down.
class GatheredInstances {
public:
    GatheredInstances() : list_(Take()) {}
    // Empties the list before giving it back, so whoever takes it next starts with no entries,
    // while its storage stays allocated. Lists are handed back by lowering Depth, so these objects
    // must be destroyed in the reverse order of their creation, as local variables are.
    ~GatheredInstances()
    {
        list_.clear();
        --Depth;
    }
    // A copy would lower Depth a second time on destruction and hand out a list that is still in
    // use.
    GatheredInstances(const GatheredInstances&) = delete;
    GatheredInstances& operator=(const GatheredInstances&) = delete;

    std::vector<CInstance*>& get() { return list_; }

private:
    static std::vector<CInstance*>& Take()
    {
        // Grows the pool only when nesting goes deeper than before. With Depth at 2 and two lists
        // in the pool a third is added; the next time that depth is reached it is reused.
        if (Pool.size() <= Depth) Pool.push_back(std::make_unique<std::vector<CInstance*>>());
        return *Pool[Depth++];
    }

    // The lists are held through pointers so that growing the pool doesn't move them: an outer
    // write keeps its reference while a nested one adds a list. Being thread_local, the pool and
    // depth need no locking.
    static thread_local inline std::vector<std::unique_ptr<std::vector<CInstance*>>> Pool;
    static thread_local inline size_t Depth = 0;
    std::vector<CInstance*>& list_;
};

int32_t RunningSelfId()
{
    ZQObjectBase* self = Variable_RunningSelfHook != nullptr ? Variable_RunningSelfHook() : nullptr;
    // A running struct has no instance id, so the message shows Target_Self for it, as it does
    // when nothing is running.
    return IsInstance(self) ? static_cast<CInstance*>(self)->m_ID : Target_Self;
}

const char* ObjectNameOrNull(int32_t objectIndex)
{
    return Object_Find(objectIndex) != nullptr ? Object_GetName(objectIndex) : "(null)";
}

// The message of a failed numeric-target read, from the error state the read
// left behind.
void ReportReadFailure(int32_t target, int32_t slot, int32_t index)
{
    // The error is copied and cleared before anything is reported, so a later read doesn't find
    // this one still pending. An index error is tested first, then a missing instance, and what
    // remains gets the general message.
    const ArrayIndexErrorState error = ArrayIndexError;
    ArrayIndexError_Clear();
    if (error.pending) {
        // The slot appears twice by design of the format: reading index 9 of a 4-element array in
        // slot 120 of target 5 ends in "[9] out of range [4] - 5.120(120,9)".
        ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", error.index, error.length, target,
                           slot, slot, index);
    } else if (InstanceNotFound) {
        ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                           Object_GetName(target));
    } else {
        ReportRuntimeError("Variable Get %d (%d, %d)", target == Target_Self ? RunningSelfId() : target, slot, index);
    }
}

// While a rollback session runs, managed instances may only be written when
// the session allows it, and never with a reference to an unmanaged
// instance. True when the write must not happen (after the report).
bool RollbackRefusesWrite(ZQObjectBase* object, int32_t slot, const RValue* value)
{
    CInstance* instance = AsInstance(object);
    // Structs, unmanaged instances and writes outside a session pass at once, so the checks below
    // cost nothing in an ordinary game.
    if (instance == nullptr || !Rollback_IsRunning() || (instance->m_Instflags & INSTANCE_FLAG_MANAGED) == 0) {
        return false;
    }
    if (Rollback_GetReadOnlyDepth() > 0) {
        ReportRuntimeError("Writing to variable '%s' in managed object '%s' which is read-only. %s",
                           Code_Variable_GetName(slot), Object_GetName(instance->i_objectindex),
                           Rollback_GetStatusText());
        return true;
    }
    // An instance can arrive in two forms: as a direct object pointer, or as a reference whose
    // upper 32 bits hold the type and whose lower 32 bits hold the id. The 64-bit value
    // 0x04000001000186A5 has the type 0x4000001 and gives id 100005. A reference whose id finds no
    // instance leaves this null and is not refused.
    CInstance* referenced = nullptr;
    if (value->Kind() == KIND_STRUCT) {
        referenced = AsInstance(value->pObj);
    } else if (value->Kind() == KIND_REF && static_cast<int32_t>(value->v64 >> 32) == kRefTypeInstance) {
        referenced = FindInstanceById(static_cast<int32_t>(static_cast<uint32_t>(value->v64)));
    }
    if (referenced != nullptr && (referenced->m_Instflags & INSTANCE_FLAG_MANAGED) == 0) {
        ReportRuntimeError("Writing reference to unmanaged object '%s' to variable '%s' in managed object '%s'.",
                           Object_GetName(referenced->i_objectindex), Code_Variable_GetName(slot),
                           Object_GetName(instance->i_objectindex));
        return true;
    }
    return false;
}

} // namespace

// ---- walks shared with FindInstanceOrObject ------------------------------------------------

CInstance* Variable_FirstLiveInRoom()
{
    if (CurrentRoom == nullptr) return nullptr;
    CInstance* found = nullptr;
    Room_VisitActiveInstances(TakeFirstLive, &found);
    return found;
}

// Looks in the object's own instance list first, and in the pending object changes only when that
// has no live instance. An instance whose change to this object is still waiting can therefore be
// found already, but it doesn't win over one that is in the list.
CInstance* Variable_FirstLiveOfObject(int32_t objectIndex)
{
    CInstance* found = nullptr;
    Object_VisitInstances(objectIndex, TakeFirstLive, &found);
    if (found == nullptr) PendingObjectChanges_VisitArray(objectIndex, TakeFirstLive, &found);
    if (found == nullptr) PendingObjectChanges_VisitSet(objectIndex, TakeFirstLive, &found);
    return found;
}

// ---- one object ------------------------------------------------------------------

namespace {

// RValue_IsAccessorObject in line: native views answer every member of their
// prototype through an accessor.
inline bool CellHoldsAccessor(const RValue& v)
{
    return v.kind == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
}

} // namespace

// Looks up the slot in order: built-in variable, own member, then the prototype chain. nestedWrite
// means the caller is fetching the value in order to write inside it, so a missing member is
// created as an empty array and not reported as missing. The final element access is left to
// Array_AccessElement, with the object that holds the member.
bool GetObjectVariable(ZQObjectBase* object, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    if (object == nullptr) {
        MakeUnset(out);
        return false;
    }
    // Built-in slots are answered before any member lookup, so a member cell with the same slot
    // could not hide one.
    if (IsInstance(object) && IsBuiltinInstanceSlot(slot)) {
        return GetBuiltinVariable(static_cast<CInstance*>(object), slot, index, out);
    }

    ZQObjectBase* accessing = object;
    RValue* cell = object->FindSlot(slot);
    if (cell == nullptr) {
        ZQObjectBase* link = object->m_Prototype;
        // An object without a prototype falls back on the static struct of the running code. The
        // own member has already been tried, so this only adds names and doesn't hide any.
        if (link == nullptr && Variable_RunningStaticStructHook != nullptr) link = Variable_RunningStaticStructHook();
        for (int32_t hops = 0; link != nullptr && hops < kMaxChainLength; ++hops, link = link->m_Prototype) {
            cell = link->FindSlot(slot);
            if (cell != nullptr) {
                // A native class keeps its accessors on a shared prototype, which
                // has no instance to work on: they run on the object the member
                // was read from. A read goes straight to the getter (as the
                // element access would take it).
                if (!CellHoldsAccessor(*cell)) {
                    // An ordinary inherited member is read with the prototype as its holder. For
                    // an accessor, accessing stays on the original object, also when a nested
                    // element write falls through to the common access below.
                    accessing = link;
                } else if (index == ARRAY_INDEX_WHOLE_VALUE || !nestedWrite) {
                    Property_Load(out, cell->pObj, object, index);
                    return true;
                }
                break;
            }
        }
    }
    if (cell == nullptr) {
        // A plain read of a missing member gives unset and false. For a nested write the new array
        // goes on the object itself and not on a prototype, so other objects sharing that
        // prototype don't see it.
        if (!nestedWrite) {
            MakeUnset(out);
            return false;
        }
        cell = ZQObjectBase_GetOrCreateSlot(object, slot);
        if (cell == nullptr || !MakeEmptyArray(cell, object)) {
            MakeUnset(out);
            return false;
        }
        accessing = object;
    }
    // The object holding the member is the self of an accessor's getter.
    return Array_AccessElement(out, cell, accessing, index, nestedWrite, grow);
}

// Writes to the object's own cell, creating it when needed. An ordinary member on the prototype is
// not changed: the object gets its own cell, which hides the inherited one in later reads. False
// means the write could not be made, and only the built-in case reports that here.
bool SetObjectVariable(ZQObjectBase* object, int32_t slot, int32_t index, const RValue* value)
{
    if (object == nullptr) return false;
    // A refused write returns true because it has already been reported, so the caller doesn't
    // treat it as a failure of its own.
    if (RollbackRefusesWrite(object, slot, value)) return true;

    if (IsInstance(object) && IsBuiltinInstanceSlot(slot)) {
        const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
        // A built-in without a setter, or a slot without an entry, is reported and does not fall
        // back on a member of the same slot.
        if (entry != nullptr && entry->canSet) return entry->setter(static_cast<CInstance*>(object), index, value);
        ReportRuntimeError("unable to set built in variable %s\n", Variable_BuiltIn_GetName(slot));
        return false;
    }

    // Storing may run an accessor's setter, which is script code and may trigger a collection, so
    // the object is kept rooted to the end of the write.
    GCRootsGuard root(object);
    RValue* cell = object->FindSlot(slot);
    if (cell == nullptr && object->m_Prototype != nullptr) {
        // An accessor on the immediate prototype takes the write (its setter runs).
        RValue* inherited = object->m_Prototype->FindSlot(slot);
        // Only the immediate prototype is asked, while reads follow the whole chain. The cell then
        // belongs to the prototype, but the object is still passed along below, so the setter
        // works on the object being written.
        if (inherited != nullptr && RValue_IsAccessorObject(*inherited)) cell = inherited;
    }
    if (cell == nullptr) cell = ZQObjectBase_GetOrCreateSlot(object, slot);
    if (cell == nullptr) return false;
    RValue_SetIndexed(cell, value, object, index);
    return true;
}

// ---- the global object ---------------------------------------------------------------

bool GetGlobalVariable(int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    if (GlobalObject == nullptr) {
        MakeUnset(out);
        return false;
    }
    // Even a plain read creates the cell, left unset, so after the first read the slot exists on
    // the global object.
    RValue* cell = GlobalCell(slot);
    if (cell == nullptr) {
        MakeUnset(out);
        return false;
    }
    // A global holding something other than an array loses that value here: with 5 in it, a nested
    // write to an element first replaces the 5 by an empty array.
    if (nestedWrite && !HoldsArray(cell) && !MakeEmptyArray(cell, GlobalObject)) {
        MakeUnset(out);
        return false;
    }
    const bool read = Array_AccessElement(out, cell, GlobalObject, index, nestedWrite, grow);
    // An unset result is given a second chance as a function name, so reading a global called like
    // a built-in function yields a method for it. The method goes to out only; the global stays
    // unset and can be assigned later.
    if (out->Kind() == KIND_UNSET && Variable_MakeBuiltinMethod(slot, out)) return true;
    return read;
}

void SetGlobalVariable(int32_t slot, int32_t index, const RValue* value)
{
    if (GlobalObject == nullptr) return;
    GCRootsGuard root(GlobalObject);
    RValue* cell = GlobalCell(slot);
    if (cell == nullptr) return;
    // Both are taken before the store, which may change the cell's kind and flags. A global
    // written for the first time gets the flags of a new one, and one that had a value keeps its
    // own.
    const bool wasUnset = cell->Kind() == KIND_UNSET;
    const uint32_t savedFlags = cell->flags;
    RValue_SetIndexed(cell, value, GlobalObject, index);
    cell->flags = wasUnset ? kNewGlobalFlags : savedFlags;
}

// ---- numeric targets ---------------------------------------------------------------------

bool GetVariableOnTarget(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    // Cleared first so that afterwards it tells about this read only. This function reports
    // nothing; a caller that gets false looks at InstanceNotFound to choose its message.
    InstanceNotFound = false;
    CInstance* instance = nullptr;
    if (target == Target_All) {
        instance = Variable_FirstLiveInRoom();
    } else if (target >= 0 && target < Target_FirstInstanceId) {
        return GetVariableOnObject(target, slot, index, out, nestedWrite, grow);
    } else if (target >= Target_FirstInstanceId) {
        instance = FindInstanceById(target);
        // An id must name an instance that is present, whereas the walks over objects and rooms
        // ask for a live one.
        if (instance != nullptr && !instance->IsPresent()) instance = nullptr;
    }
    if (instance == nullptr) {
        InstanceNotFound = true;
        return false;
    }
    return GetObjectVariable(instance, slot, index, out, nestedWrite, grow);
}

// Reads from the first live instance only, though a write to an object index goes to all of them.
// InstanceNotFound is set on failure but not cleared on success, so the caller must clear it
// beforehand.
bool GetVariableOnObject(int32_t objectIndex, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    CInstance* instance = Variable_FirstLiveOfObject(objectIndex);
    if (instance == nullptr) {
        InstanceNotFound = true;
        return false;
    }
    return GetObjectVariable(instance, slot, index, out, nestedWrite, grow);
}

// The reporting counterpart of GetVariableOnTarget: it clears both error states, sorts the target
// by range and special value, and turns a failed read into a message. Negative targets that have
// no branch here fall through to that message with nothing read.
bool GetVariableOnId(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    ArrayIndexError_Clear();
    InstanceNotFound = false;
    bool read = false;
    if (target >= Target_FirstInstanceId) {
        CInstance* instance = FindInstanceById(target);
        if (instance == nullptr || !instance->IsPresent()) return true;
        read = GetObjectVariable(instance, slot, index, out, nestedWrite, grow);
    } else if (target >= 0) {
        read = GetVariableOnObject(target, slot, index, out, nestedWrite, grow);
    } else if (target == Target_Global) {
        // Reads the global object as an ordinary object, so the fallback to a method for a
        // built-in function in GetGlobalVariable does not apply here.
        read = GetObjectVariable(GlobalObject, slot, index, out, nestedWrite, grow);
    } else if (target == Target_Noone) {
        // Reading from noone succeeds with undefined, which is a different kind from the unset
        // value a missing member gives.
        out->Free();
        out->kind = KIND_UNDEFINED;
        out->v64 = 0;
        return true;
    } else if (target == Target_All) {
        if (CurrentRoom == nullptr) return false;
        CInstance* instance = Variable_FirstLiveInRoom();
        // The result for a found instance is returned as it is, without a message from here. Only
        // when the room has no live instance does control reach the report below.
        if (instance != nullptr) return GetObjectVariable(instance, slot, index, out, nestedWrite, grow);
    }
    if (read) return true;
    ReportReadFailure(target, slot, index);
    return false;
}

bool SetVariableOnTarget(int32_t target, int32_t slot, int32_t index, const RValue* value)
{
    // The instances are gathered first: a setter may run script code that
    // changes the lists being walked.
    if (target == Target_All) {
        if (CurrentRoom == nullptr) return false;
        GatheredInstances gathered;
        std::vector<CInstance*>& live = gathered.get();
        Room_VisitActiveInstances(CollectLive, &live);
        bool result = false;
        bool written = false;
        for (CInstance* instance : live) {
            // Checked again at the moment of writing, because the setter of an earlier instance in
            // the list may have ended the life of this one.
            if (!instance->IsLive()) continue;
            // With several instances the result is that of the last write, so one failure in the
            // middle doesn't show in the return value.
            result = SetObjectVariable(instance, slot, index, value);
            written = true;
        }
        if (!written) ReportRuntimeError("Unable to find any instance for object index '%d'", target);
        return result;
    }
    if (target < 0) return false;

    if (target < Target_FirstInstanceId) {
        // Most objects written to by name have one instance (a manager, the
        // camera a boss steps each frame): with no object change waiting,
        // that live instance is all the gathering below would find.
        if (PendingObjectChanges_Count() == 0) {
            const CObject* object = Object_Find(target);
            if (object != nullptr && object->m_InstancesRecursive.count == 1) {
                CInstance* only = object->m_InstancesRecursive.head->instance;
                // When the single instance is not live this falls through to the full gathering,
                // which then decides whether to report.
                if (only != nullptr && only->IsLive()) return SetObjectVariable(only, slot, index, value);
            }
        }
        // Two lists are taken from the pool at once, which raises its depth by 2 until this block
        // ends. A setter that writes to many instances again starts with a third list and leaves
        // these two alone.
        GatheredInstances gathered, gatheredPending;
        std::vector<CInstance*>& live = gathered.get();
        std::vector<CInstance*>& pending = gatheredPending.get();
        Object_VisitInstances(target, CollectLive, &live);
        PendingObjectChanges_VisitArray(target, CollectAny, &pending);
        PendingObjectChanges_VisitSet(target, CollectAny, &pending);
        // Waiting instances are written after those already in the object's list, and only if they
        // are live.
        for (CInstance* instance : pending) {
            if (instance->IsLive()) live.push_back(instance);
        }
        bool result = false;
        bool written = false;
        for (CInstance* instance : live) {
            if (!instance->IsLive()) continue;
            result = SetObjectVariable(instance, slot, index, value);
            written = true;
        }
        // A waiting instance that can't be written still proves the object has one, so no message
        // appears. With nothing live and one such instance pending, the call returns false
        // silently; with no instance at all it reports.
        if (!written && pending.empty()) {
            ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                               ObjectNameOrNull(target));
        }
        return result;
    }

    CInstance* instance = FindInstanceById(target);
    if (instance == nullptr || !instance->IsPresent()) {
        ReportRuntimeError("Unable to find any instance for object index '%d'", target);
        return false;
    }
    return SetObjectVariable(instance, slot, index, value);
}

// Stores the value straight into member cells, without built-in setters and without messages. It
// returns true even when the target has no instance; false is kept for negative targets other than
// all, and for all without a current room.
bool SetVariableOnTargetQuiet(int32_t target, int32_t slot, int32_t index, const RValue* value)
{
    std::vector<CInstance*> live;
    if (target == Target_All) {
        if (CurrentRoom == nullptr) return false;
        Room_VisitActiveInstances(CollectLive, &live);
    } else if (target < 0) {
        return false;
    } else if (target >= Target_FirstInstanceId) {
        CInstance* instance = FindInstanceById(target);
        if (instance != nullptr && instance->IsPresent()) live.push_back(instance);
    } else {
        Object_VisitInstances(target, CollectLive, &live);
        PendingObjectChanges_VisitArray(target, CollectLive, &live);
    }
    for (CInstance* instance : live) {
        // The presence check is repeated because storing into an earlier instance can run code
        // that changes this one.
        if (instance->IsPresent()) WriteMemberQuiet(instance, slot, index, value);
    }
    return true;
}

// ---- a target held in a value --------------------------------------------------------------

bool GetVariable(const RValue* target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow)
{
    const uint32_t kind = target->Kind();
    if (kind == KIND_STRUCT) {
        ZQObjectBase* object = target->pObj;
        // Cleared here because a getter that runs during the read may set either of them, and the
        // report below must not pick up something older.
        ArrayIndexError_Clear();
        InstanceNotFound = false;
        if (GetObjectVariable(object, slot, index, out, nestedWrite, grow)) return true;

        // A struct that is not an instance has no object index, so messages about it show -1.
        const int32_t objectIndex = IsInstance(object) ? static_cast<CInstance*>(object)->i_objectindex : -1;
        const ArrayIndexErrorState error = ArrayIndexError;
        ArrayIndexError_Clear();
        if (error.pending) {
            ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", error.index, error.length,
                               objectIndex, slot, slot, index);
        } else if (InstanceNotFound) {
            ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", objectIndex,
                               Object_GetName(objectIndex));
        } else {
            // Object addresses print as 16 upper-case hex digits.
            ReportRuntimeError("Unable to get variable %s from object %016llX\n", Code_Variable_GetName(slot),
                               static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
        }
        return false;
    }

    int32_t number;
    // Takes the low 32 bits, which is the whole of an int32 and the id part of a reference. A
    // reference with type 0x4000001 and id 100005 thus reads as plain id 100005; the type itself
    // is not looked at.
    if (kind == KIND_INT32 || kind == KIND_REF) {
        number = static_cast<int32_t>(static_cast<uint32_t>(target->v64));
    } else if (kind == KIND_NUMBER) {
        number = Real_ToInt32(target->val);
    } else {
        number = RValue_ToInt32(target);
    }
    return GetVariableOnId(number, slot, index, out, nestedWrite, grow);
}

// The two kinds of target are written differently: a struct goes through the full object write
// with built-in setters and the rollback check, while a number goes through the quiet path
// straight to the member cells.
bool SetVariable(const RValue* target, int32_t slot, int32_t index, const RValue* value)
{
    if (target->Kind() == KIND_STRUCT) return SetObjectVariable(target->pObj, slot, index, value);
    return SetVariableOnTargetQuiet(RValue_ToInt32(target), slot, index, value);
}

// Resolves self and other against the two instances passed in and not against what the VM is
// running. Reads here are always plain ones, without nested writes or growing. A target kind that
// can't name an object returns false and leaves out alone.
bool GetVariableById(const RValue* target, int32_t slot, int32_t index, RValue* out, CInstance* self,
                     CInstance* other)
{
    switch (target->Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF: {
        int32_t number = RValue_ToInt32(target);
        if (number == Target_Self || number == Target_Other) {
            ZQObjectBase* object = Instance_AsObject(number == Target_Self ? self : other);
            // A struct running code has no instance id: read it directly.
            if (object != nullptr && !IsInstance(object)) {
                return GetObjectVariable(object, slot, index, out, false, false);
            }
            // Once self or other is known to be an instance, its own id replaces the special
            // number and the read goes on like any other id. With a null object the special number
            // is passed on unchanged.
            if (object != nullptr) number = static_cast<CInstance*>(object)->m_ID;
        }
        return GetVariableOnIdChecked(number, slot, index, out);
    }
    case KIND_STRUCT:
        return GetObjectVariable(target->pObj, slot, index, out, false, false);
    default:
        return false;
    }
}

// Numbers go to SetVariableOnTarget, which runs built-in setters, writes to every live instance of
// an object and reports when it finds none. That sets it apart from SetVariable, whose numeric
// path is quiet.
bool SetVariableById(const RValue* target, int32_t slot, int32_t index, const RValue* value)
{
    switch (target->Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF:
        return SetVariableOnTarget(RValue_ToInt32(target), slot, index, value);
    case KIND_STRUCT:
        return SetObjectVariable(target->pObj, slot, index, value);
    default:
        return false;
    }
}

// ---- messages ----------------------------------------------------------------------------

const char* Variable_GetTargetName(CInstance* self, CInstance* other, int32_t targetKind, int32_t slot)
{
    int32_t target = targetKind;
    // For these two target kinds the slot decides: a variable flagged as global, or a built-in
    // from the global range, names the global object, and everything else names self.
    if (target == -6 || target == -8) {
        const bool globalBuiltin = slot >= Variable_BuiltIn_FirstGlobalSlot() && slot <= BuiltinVariable_MaxSlot;
        target = Variable_GetGlobalFlag(slot) == 1 || globalBuiltin ? Target_Global : Target_Self;
    }

    ZQObjectBase* object = nullptr;
    if (target == Target_Self) {
        object = Instance_AsObject(self);
    } else if (target == Target_Other) {
        object = Instance_AsObject(other);
    } else if (target == Target_All) {
        object = Variable_FirstLiveInRoom();
    } else if (target == Target_Global) {
        object = GlobalObject;
    } else if (target >= 0 && target < Target_FirstInstanceId) {
        object = Variable_FirstLiveOfObject(target);
    } else if (target >= Target_FirstInstanceId) {
        CInstance* instance = FindInstanceById(target);
        if (instance != nullptr && instance->IsPresent()) object = instance;
    }

    const char* name = nullptr;
    if (IsInstance(object)) {
        const int32_t objectIndex = static_cast<CInstance*>(object)->i_objectindex;
        // An index without an object leaves the name null, so the fallback at the end is used and
        // not a name for something that doesn't exist.
        if (Object_Find(objectIndex) != nullptr) name = Object_GetName(objectIndex);
    } else if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_PROPERTY_PAIR) {
        name = "accessor";
    } else if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_METHOD) {
        name = "function";
    } else if (object != nullptr && object->m_ClassName != nullptr) {
        static constexpr char kScriptPrefix[] = "qvl_Script_";
        static constexpr char kAnonymousPrefix[] = "___struct___";
        name = object->m_ClassName;
        // sizeof counts the closing zero, hence the minus 1: the script prefix has 11 characters
        // and only those are compared. "qvl_Script_Enemy" becomes "Enemy" by moving the pointer
        // past them, "___struct___12" becomes "struct", and other class names are shown whole.
        if (std::strncmp(name, kAnonymousPrefix, sizeof kAnonymousPrefix - 1) == 0) {
            name = "struct";
        } else if (std::strncmp(name, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) {
            name += sizeof kScriptPrefix - 1;
        }
    }
    // A class name that consists of the script prefix alone ends up empty and is treated like a
    // missing one. Setting InstanceNotFound tells the caller that the returned text is a
    // placeholder.
    if (name == nullptr || name[0] == '\0') {
        InstanceNotFound = true;
        return kUnknownObject;
    }
    return name;
}

namespace {

// The core reads and writes variables only through its own table; the
// program's start puts the variable access in.
const bool VariableCoreCallsFilled =
    (g_VariableCalls.getObject = GetObjectVariable, g_VariableCalls.setObject = SetObjectVariable,
     g_VariableCalls.getGlobal = GetGlobalVariable, g_VariableCalls.setGlobal = SetGlobalVariable,
     g_VariableCalls.getOnTarget = GetVariableOnTarget, g_VariableCalls.setOnTarget = SetVariableOnTarget,
     g_VariableCalls.targetName = Variable_GetTargetName, g_VariableCalls.firstLiveInRoom = Variable_FirstLiveInRoom,
     g_VariableCalls.firstLiveOfObject = Variable_FirstLiveOfObject, true);

} // namespace
