// Pushing and popping values: constants, variables by reference and
// instance code, the local, global and built-in shortcuts, the local store,
// discarding, duplication and the stack-reordering pop.

#include <cstring>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/JS_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_FastAccess.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/VM/GameTexts.h"
#include "engine/Files/Code/Registry/BuiltinVariables.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Files/Code/Object/InstanceCalls.h"

namespace {

// Moves values between variables and the interpreter's stack, which grows towards lower addresses;
// each handler returns the new top. The general push and pop decode a Reference from the operand
// and the stack, then go through ReadVariable or WriteVariable, which choose the access by
// instance code. Shortcuts for plain cells and local elements run before that and return null or
// false when they do not fit. Failed accesses leave their details in ArrayIndexError, so it is
// cleared before an access and tested after it. After an error is reported, handlers mostly return
// the stack pointer they were given.
constexpr int32_t kWholeValue = ARRAY_INDEX_WHOLE_VALUE;

RValue Unset()
{
    // Marks a result that no access has filled in yet; ReadVariable treats it as a failed read at
    // the end.
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNSET;
    v.v64 = 0;
    return v;
}

RValue Undefined()
{
    // Unlike the unset value, this is a real result that a script may receive and store.
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

bool IsInstanceObject(const ZQObjectBase* object)
{
    // A null object is answered with false.
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// A ptr value names an object only when it points at a registered one.
ZQObjectBase* RegisteredObject(void* pointer)
{
    if (pointer == nullptr) return nullptr;
    // Addresses are only compared, so a pointer to something already gone is never followed. Null
    // was turned away first, because an empty table entry would match it.
    for (int32_t i = 0; i < g_ObjectTable.capacity; ++i) {
        if (g_ObjectTable.entries[i] == pointer) return g_ObjectTable.entries[i];
    }
    return nullptr;
}

// ---- references -----------------------------------------------------------------------

// A variable reference decoded from its operand and the stack.
struct Reference {
    int32_t slot = 0;
    // Stays at the whole-value mark when the reference takes no index.
    int32_t index = kWholeValue;
    int32_t instance = VMInstance_Self;
    bool makeArray = false;
    uint8_t* end = nullptr; // the stack just above what the reference consumed
    RValue target{};        // -9: the value naming the object; -10: the container
    RValue key{};           // -10
    // True only while target, and for -10 also key, hold values taken off the stack that must be
    // released.
    bool holdsValues = false;
};

// Reads the index, the instance code and (-9, -10) the values below them
// from p. False after a report when the stack holds too little.
bool Decode(uint32_t word, uint32_t ref, uint8_t* p, VMContext* context, Reference* out)
{
    out->slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    out->makeArray = (ref & VMRef_MakeArray) != 0;
    // The index was pushed last, so it is read before the instance code.
    if (VMRef_TakesIndex(ref)) {
        out->index = VMStack_Load<int32_t>(p);
        p += 4;
    }
    if ((ref & VMRef_InstanceInWord) != 0) {
        out->instance = VMWord_Low16(word);
    } else {
        out->instance = VMStack_Load<int32_t>(p);
        p += 4;
    }
    // The base is added before the code is compared: a code of 5 becomes 100005 and is handled as
    // a numeric target.
    if ((ref & VMRef_AddObjectBase) != 0) out->instance += 100000;
    if (out->instance == VMInstance_StackValue || out->instance == VMInstance_Container) {
        const int32_t values = out->instance == VMInstance_StackValue ? 16 : 32;
        // When the code came from the stack, the need worked out in preparation could not include
        // these 16 or 32 bytes, so the depth is tested now.
        if (!VM_CheckStack(context, p, values)) return false;
        if (out->instance == VMInstance_StackValue) {
            out->target = VMStack_LoadValue(p);
        } else {
            // The key lies on top and the container 16 bytes further up, below it in stack order.
            out->key = VMStack_LoadValue(p);
            out->target = VMStack_LoadValue(p + 16);
        }
        p += values;
        out->holdsValues = true;
    }
    out->end = p;
    return true;
}

void ReleaseReference(Reference* reference)
{
    // Clearing the flag makes a second call harmless.
    if (!reference->holdsValues) return;
    reference->target.Free();
    reference->key.Free();
    reference->holdsValues = false;
}

const char* TargetName(VMContext* context, const Reference& reference)
{
    return g_VariableCalls.targetName(context->self, context->other, reference.instance, reference.slot);
}

// The object a value on the stack names (-9), or null after a report (or,
// with bad references ignored, quietly). undefinedResult is set when the
// read must give undefined without a report.
ZQObjectBase* ObjectOfValue(VMContext* context, const Reference& reference, bool* quietUndefined)
{
    const RValue& v = reference.target;
    *quietUndefined = false;
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF: {
        // A reference carries its number in v32 directly, while the other kinds are converted.
        const int32_t n = v.Kind() == KIND_REF ? v.v32 : RValue_AsInt32(v);
        CInstance* instance = Instance_FindFirstForTarget(context->self, context->other, n);
        if (instance == nullptr) {
            VM_Error(context, "Unable to find instance for object index %d", n);
            return nullptr;
        }
        return Instance_AsObject(instance);
    }
    case KIND_STRUCT:
        // A struct value with a null object leaves the switch and gets the same treatment as an
        // unusable kind.
        if (v.pObj != nullptr) return v.pObj;
        break;
    case KIND_PTR:
        if (ZQObjectBase* object = RegisteredObject(v.ptr)) return object;
        break;
    case KIND_STRING:
        VM_Error(context, "Unable to use string \"%s\" as struct", RValueString::Text(v.pStr) != nullptr ? v.pStr->text : "");
        return nullptr;
    default:
        break;
    }
    // With bad references ignored, the caller learns through the flag that null here comes without
    // a report.
    if (VM_BadRefsIgnored) {
        *quietUndefined = true;
        return nullptr;
    }
    char message[RuntimeErrorMessageBytes];
    std::snprintf(message, sizeof message, "Variable %s.%s(%d, %d) cannot be resolved.", TargetName(context, reference),
                  Code_Variable_GetName(reference.slot), reference.slot, reference.index);
    // An unset value raises a script reference error; other kinds are reported as an interpreter
    // error.
    if (v.Kind() == KIND_UNSET) {
        JS_ThrowReferenceError(message);
    } else {
        VM_Error(context, "%s", message);
    }
    return nullptr;
}

// The text of a container key, or false after a report.
bool KeyText(VMContext* context, const RValue& key, std::string* out)
{
    // A string key is used as it stands, and null text counts as an empty name.
    if (key.Kind() == KIND_STRING) {
        const char* text = RValueString::Text(key.pStr);
        *out = text != nullptr ? text : "";
        return true;
    }
    RValue text = Undefined();
    const int32_t status = JS_ToString(&text, &key);
    if (status != 0 || text.Kind() != KIND_STRING) {
        text.Free();
        // Status 2 returns false without adding a report here.
        if (status != 2) VM_Error(context, "could not convert array-style access key to a string");
        return false;
    }
    const char* chars = RValueString::Text(text.pStr);
    *out = chars != nullptr ? chars : "";
    text.Free();
    return true;
}

// ---- reads --------------------------------------------------------------------------------

void ReportPushFailure(VMContext* context, const Reference& reference)
{
    const char* name = Code_Variable_GetName(reference.slot);
    // A pending index error is tested first because it gives the more exact message, with the
    // index and the length.
    if (ArrayIndexError.pending) {
        VM_Error(context, "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                 ArrayIndexError.index, ArrayIndexError.length, reference.instance, name, reference.slot,
                 reference.index);
    } else if (InstanceNotFound || reference.instance == VMInstance_Noone) {
        VM_Error(context, "Unable to find any instance for object index '%d' name '%s'", reference.instance,
                 g_InstanceCalls.objectName(reference.instance));
    } else {
        VM_Error(context, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", reference.instance, name,
                 reference.slot, reference.index);
    }
}

// An argument of the current call or of an enclosing one (-13).
void ReadArgument(VMContext* context, int32_t slot, RValue* out)
{
    // The slot packs two numbers: 0x0102 is argument 2 of the call one scope out, and 0x0002 is
    // argument 2 of the current call.
    const int32_t number = slot & 0xFF;
    const int32_t depth = (slot >> 8) & 0xFF;
    if (depth == 0) {
        // The copy gets its own reference, so the argument stays valid when the pushed value is
        // released. A number past those passed gives undefined, not an error.
        if (number < context->argCount) out->CopyConstruct(context->args[number]);
        else *out = Undefined();
        return;
    }
    ZQObjectBase* scope = context->locals;
    // Each step outwards follows m_Prev. The walk ends in null if there are fewer scopes than the
    // depth asks for, and that is reported below.
    for (int32_t i = 0; i < depth && scope != nullptr; ++i) scope = scope->m_Prev;
    const RValue* arguments = scope != nullptr ? scope->FindSlot(0) : nullptr;
    if (arguments == nullptr || arguments->Kind() != KIND_STRUCT || arguments->pObj == nullptr) {
        VM_Error(context, "Unable to find any instance for argument scope '%d / %d'", depth, number);
        return;
    }
    // The enclosing call's arguments sit two objects deep: slot 0 of the scope holds a struct,
    // whose slot 1 holds the object with the elements.
    const RValue* elements = arguments->pObj->FindSlot(1);
    const RValue* element = elements != nullptr && elements->Kind() == KIND_STRUCT && elements->pObj != nullptr
                                ? elements->pObj->FindSlot(number)
                                : nullptr;
    // Absent and unset elements read as undefined, like a missing argument of the current call.
    if (element != nullptr && element->Kind() != KIND_UNSET) {
        out->CopyConstruct(*element);
    } else {
        *out = Undefined();
    }
}

// Reads the variable a reference names into out (which holds nothing).
// False after a report.
bool ReadVariable(VMContext* context, Reference& reference, RValue* out)
{
    *out = Unset();
    // Both are left over from earlier accesses and would otherwise make this read fail or choose
    // the wrong message.
    ArrayIndexError_Clear();
    InstanceNotFound = false;
    const int32_t slot = reference.slot;
    const int32_t index = reference.index;
    const bool make = reference.makeArray;
    switch (reference.instance) {
    case VMInstance_Self:
    case VMInstance_Other: {
        ZQObjectBase* object =
            Instance_AsObject(reference.instance == VMInstance_Self ? context->self : context->other);
        g_VariableCalls.getObject(object, slot, index, out, make, make);
        break;
    }
    case VMInstance_Global:
        g_VariableCalls.getGlobal(slot, index, out, make, make);
        break;
    case VMInstance_Noone:
        ReportPushFailure(context, reference);
        return false;
    case VMInstance_Builtin:
        // The order matters: script slots flagged global go to the global object first, then slots
        // outside the range of global built-ins go to self, and the rest use the built-in's
        // getter.
        if (slot >= VariableSlot_FirstScript && Variable_GetGlobalFlag(slot) != 0) {
            g_VariableCalls.getGlobal(slot, index, out, make, make);
        } else if (slot < 0 || slot >= VariableSlot_BuiltInLimit || slot < Variable_BuiltIn_FirstGlobalSlot()) {
            g_VariableCalls.getObject(Instance_AsObject(context->self), slot, index, out, make, make);
        } else {
            GetBuiltinVariable(context->self, slot, index, out);
        }
        break;
    case VMInstance_Local:
        // Without a locals object the result stays unset and is dealt with at the end.
        if (context->locals != nullptr) g_VariableCalls.getObject(context->locals, slot, index, out, make, make);
        break;
    case VMInstance_LocalOrSelf:
        // Locals are tried first, but only for slots in the script range.
        if (slot >= VariableSlot_FirstScript && context->locals != nullptr &&
            g_VariableCalls.getObject(context->locals, slot, index, out, make, make)) {
            break;
        }
        // The failed try may have left something in out, so it is released and reset before self
        // is read.
        out->Free();
        *out = Unset();
        g_VariableCalls.getObject(Instance_AsObject(context->self), slot, index, out, make, make);
        break;
    case VMInstance_StackValue: {
        bool quietUndefined = false;
        ZQObjectBase* object = ObjectOfValue(context, reference, &quietUndefined);
        // This is a successful read of undefined, so it returns true without the final tests.
        if (quietUndefined) {
            *out = Undefined();
            return true;
        }
        if (object == nullptr) return false;
        g_VariableCalls.getObject(object, slot, index, out, make, make);
        break;
    }
    case VMInstance_Container: {
        const RValue& container = reference.target;
        switch (container.Kind()) {
        case KIND_ARRAY: {
            // An array takes the key as a number, while the other containers below take it as a
            // member.
            const int32_t element = RValue_ToInt32(&reference.key);
            RValue copy = container;
            if (!Array_AccessElement(out, &copy, Instance_AsObject(context->self), element, false, false)) {
                ReportPushFailure(context, reference);
                return false;
            }
            break;
        }
        case KIND_STRUCT:
        case KIND_PTR: {
            ZQObjectBase* object =
                container.Kind() == KIND_STRUCT ? container.pObj : RegisteredObject(container.ptr);
            // A pointer to no registered object leaves out unset, which ends in the not-set report
            // below.
            if (object == nullptr) break;
            // Objects of the class Array take the key as it is through the indexed lookup; a
            // missing element gives undefined.
            if (Object_HasClassName(object, "Array")) {
                RValue objectValue;
                objectValue.flags = 0;
                objectValue.InitObject(object);
                if (!JS_GetIndexedMember(&objectValue, &reference.key, out)) *out = Undefined();
                break;
            }
            std::string name;
            if (!KeyText(context, reference.key, &name)) return false;
            // The name is turned into a slot number, so the ordinary object read can be used.
            const int32_t member = Code_Variable_FindOrAdd(name.c_str());
            g_VariableCalls.getObject(object, member, kWholeValue, out, false, false);
            break;
        }
        case KIND_UNDEFINED:
        case KIND_UNSET: {
            bool quietUndefined = false;
            // Called for its report alone, as an undefined or unset container names no object.
            ObjectOfValue(context, reference, &quietUndefined);
            if (quietUndefined) {
                *out = Undefined();
                return true;
            }
            return false;
        }
        default:
            break;
        }
        break;
    }
    case VMInstance_Argument:
        ReadArgument(context, slot, out);
        break;
    case VMInstance_Nothing:
        break;
    case VMInstance_ArgumentVariable: {
        const int32_t first = Variable_BuiltIn_FirstGlobalSlot();
        // The slot after the first global built-in goes through its getter. The ones after that
        // are arguments: first + 2 is argument 0 and first + 5 is argument 3.
        if (slot == first + 1) {
            GetBuiltinVariable(context->self, slot, index, out);
        } else {
            const int32_t number = slot - first - 2;
            if (number >= 0 && number < context->argCount) {
                RValue copy = context->args[number];
                Array_AccessElement(out, &copy, Instance_AsObject(context->self), index, false, false);
            } else {
                *out = Undefined();
            }
        }
        break;
    }
    case VMInstance_Static:
        g_VariableCalls.getObject(Code_StaticStruct(context->code), slot, index, out, make, make);
        break;
    default:
        // An object index, an instance id, all instances and the other numeric targets.
        if (!g_VariableCalls.getOnTarget(reference.instance, slot, index, out, make, make)) {
            ReportPushFailure(context, reference);
            return false;
        }
        break;
    }
    // Most cases above ignore their call's result, so a bad index is caught here for all of them.
    if (ArrayIndexError.pending) {
        ReportPushFailure(context, reference);
        return false;
    }
    // Whatever no case has filled in ends here: an error, or undefined when bad references are
    // ignored.
    if (out->Kind() == KIND_UNSET) {
        if (VM_BadRefsIgnored) {
            *out = Undefined();
            return true;
        }
        VM_Error(context, "Variable %s.%s(%d, %d) not set before reading it.", TargetName(context, reference),
                 Code_Variable_GetName(slot), slot, index);
        return false;
    }
    return true;
}

// ---- writes -------------------------------------------------------------------------------

void ReportPopFailure(VMContext* context, const Reference& reference)
{
    const char* name = Code_Variable_GetName(reference.slot);
    // The index details are only meaningful while the error is pending, so this comes before the
    // general messages.
    if (ArrayIndexError.pending) {
        VM_Error(context, "Pop :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                 ArrayIndexError.index, ArrayIndexError.length, reference.instance, name, reference.slot,
                 reference.index);
    } else if (Variable_BuiltIn_Count() > 0) {
        VM_Error(context, "Pop :: Execution Error - Variable set failed %s. %s", name, "No error");
    } else {
        VM_Error(context, "Pop :: Execution Error - Variable set failed %s - read only variable?", name);
    }
}

bool WriteArgument(VMContext* context, int32_t slot, const RValue* value)
{
    const int32_t number = slot & 0xFF;
    const int32_t depth = (slot >> 8) & 0xFF;
    if (depth == 0) {
        // Writing past the passed arguments fails, although reading there gives undefined; the
        // caller makes the report.
        if (number >= context->argCount) return false;
        context->args[number].AssignValue(*value);
        return true;
    }
    ZQObjectBase* scope = context->locals;
    for (int32_t i = 0; i < depth && scope != nullptr; ++i) scope = scope->m_Prev;
    const RValue* arguments = scope != nullptr ? scope->FindSlot(0) : nullptr;
    const RValue* elements = arguments != nullptr && arguments->Kind() == KIND_STRUCT && arguments->pObj != nullptr
                                 ? arguments->pObj->FindSlot(1)
                                 : nullptr;
    if (elements == nullptr || elements->Kind() != KIND_STRUCT || elements->pObj == nullptr) {
        VM_Error(context, "Unable to find any instance for argument scope '%d / %d'", depth, number);
        // The report has been made, and true keeps the caller from adding another.
        return true;
    }
    // The element object is held as a collector root for the length of the store.
    GCRootsGuard root(elements->pObj);
    return elements->pObj->SetSlotValue(number, value, 7) != nullptr;
}

// Stores value where the reference says. False when the store failed (the
// caller reports it); true also after a report of its own.
bool WriteVariable(VMContext* context, Reference& reference, const RValue* value)
{
    // The tests of pending below must see this store's error, not an older one.
    ArrayIndexError_Clear();
    const int32_t slot = reference.slot;
    const int32_t index = reference.index;
    switch (reference.instance) {
    case VMInstance_Self:
    case VMInstance_Other:
        return g_VariableCalls.setObject(
            Instance_AsObject(reference.instance == VMInstance_Self ? context->self : context->other), slot, index,
            value);
    case VMInstance_Global:
        g_VariableCalls.setGlobal(slot, index, value);
        // The global store gives no result here, so the pending index error is the only sign of
        // failure.
        return !ArrayIndexError.pending;
    case VMInstance_Builtin: {
        if (slot >= VariableSlot_FirstScript && Variable_GetGlobalFlag(slot) != 0) {
            g_VariableCalls.setGlobal(slot, index, value);
            return !ArrayIndexError.pending;
        }
        if (slot >= Variable_BuiltIn_FirstGlobalSlot() && slot < VariableSlot_BuiltInLimit) {
            const BuiltinVariable* entry = Variable_BuiltIn_Get(slot);
            // A built-in that cannot be set is reported by name, and true then keeps DoPop from
            // reporting it again.
            if (entry == nullptr || !entry->canSet) {
                ReportRuntimeError("unable to set built in variable %s\n", Variable_BuiltIn_GetName(slot));
                return true;
            }
            return entry->setter(context->self, index, value);
        }
        return g_VariableCalls.setObject(Instance_AsObject(context->self), slot, index, value);
    }
    case VMInstance_Local:
        // Without a locals object the value is dropped silently, as in DoPopLocal.
        if (context->locals == nullptr) return true;
        return g_VariableCalls.setObject(context->locals, slot, index, value);
    case VMInstance_LocalOrSelf:
        if (slot >= VariableSlot_FirstScript && Variable_GetGlobalFlag(slot) != 0) {
            g_VariableCalls.setGlobal(slot, index, value);
            return !ArrayIndexError.pending;
        }
        return g_VariableCalls.setObject(Instance_AsObject(context->self), slot, index, value);
    case VMInstance_StackValue: {
        bool quietUndefined = false;
        ZQObjectBase* object = ObjectOfValue(context, reference, &quietUndefined);
        // ObjectOfValue has either reported or was told to stay quiet, so the store counts as
        // done.
        if (object == nullptr) return true;
        return g_VariableCalls.setObject(object, slot, index, value);
    }
    case VMInstance_Container: {
        RValue& container = reference.target;
        switch (container.Kind()) {
        case KIND_ARRAY: {
            const int32_t element = RValue_ToInt32(&reference.key);
            // A negative element never reaches the array. The error is filled in by hand, so index
            // -1 on a length of 3 is reported as [-1] out of range [3].
            if (element < 0) {
                ArrayIndexError_Set(element, container.pArray != nullptr ? container.pArray->length : 0);
                return false;
            }
            Array_SetElement(&container, value, Instance_AsObject(context->self), element);
            return !ArrayIndexError.pending;
        }
        case KIND_STRUCT:
        case KIND_PTR: {
            ZQObjectBase* object =
                container.Kind() == KIND_STRUCT ? container.pObj : RegisteredObject(container.ptr);
            if (object == nullptr) return true;
            std::string name;
            if (!KeyText(context, reference.key, &name)) return true;
            // Class Array objects take the key's text directly; other objects need a slot number
            // for it first.
            if (Object_HasClassName(object, "Array")) {
                Array_SetMember(object, value, name.c_str());
                return true;
            }
            const int32_t member = Code_Variable_FindOrAdd(name.c_str());
            return g_VariableCalls.setObject(object, member, kWholeValue, value);
        }
        default: {
            bool quietUndefined = false;
            ObjectOfValue(context, reference, &quietUndefined);
            return true;
        }
        }
    }
    case VMInstance_Argument:
        return WriteArgument(context, slot, value);
    case VMInstance_ArgumentVariable: {
        // The same numbering as in ReadVariable: the second slot after the first global built-in
        // is argument 0.
        const int32_t number = slot - Variable_BuiltIn_FirstGlobalSlot() - 2;
        if (number < 0 || number >= context->argCount) return false;
        RValue_SetIndexed(&context->args[number], value, Instance_AsObject(context->self), index);
        return !ArrayIndexError.pending;
    }
    case VMInstance_Static: {
        ZQObjectBase* statics = Code_StaticStruct(context->code);
        if (statics == nullptr) return true;
        // An existing static is written in its cell, with its index. A new one goes through the
        // object store.
        if (RValue* own = statics->FindSlot(slot)) {
            GCRootsGuard root(statics);
            RValue_SetIndexed(own, value, statics, index);
            return !ArrayIndexError.pending;
        }
        return g_VariableCalls.setObject(statics, slot, index, value);
    }
    case VMInstance_All:
    case VMInstance_Noone:
    case VMInstance_Nothing:
    case -11:
    case -12:
        VM_Error(context, "Pop :: Execution Error - Variable references invalid object (%d).%s", reference.instance,
                 Code_Variable_GetName(slot));
        return true;
    default:
        // Negative codes that no case above handles are refused; from 0 upwards the number is a
        // target for setOnTarget.
        if (reference.instance < 0) {
            VM_Error(context, "Pop :: Execution Error - Variable references invalid object (%d).%s",
                     reference.instance, Code_Variable_GetName(slot));
            return true;
        }
        return g_VariableCalls.setOnTarget(reference.instance, slot, index, value);
    }
}

// Deleting a local (pop.v of the delete type): whether it held undefined.
bool LocalHoldsUndefined(VMContext* context, int32_t slot)
{
    if (context->locals == nullptr) return false;
    const RValue* cell = context->locals->FindSlot(slot);
    // A local that does not exist gives false, which differs from one that holds undefined.
    return cell != nullptr && cell->Kind() == KIND_UNDEFINED;
}

// The common reads without an index (VM_PlainCell): a copy of the cell.
// Null when the read needs the general path.
uint8_t* PushPlainVariable(uint32_t word, uint32_t ref, uint8_t* sp, VMContext* context)
{
    // The cell belongs to the variable, so it must be copied and never released here.
    const RValue* cell = VM_PlainCell(word, ref, context);
    if (cell == nullptr) return nullptr;
    const uint32_t kind = cell->kind;
    uint8_t* top = sp - 16;
    // Kinds without a counted payload can be copied bit by bit. The others go through
    // CopyConstruct, so that the stack owns a reference of its own.
    if (!RValueKind_HasRefPayload(kind)) {
        VMStack_StorePlain(top, cell);
        return top;
    }
    RValue value;
    value.CopyConstruct(*cell);
    VMStack_StoreValue(top, value);
    return top;
}

// push.v local.name[] of a plain element (a number, bool, int or
// undefined): a copy of it. Null when the general read must run.
uint8_t* PushLocalElement(uint32_t word, uint32_t ref, uint8_t* sp, VMContext* context)
{
    const RValue* element = VM_PlainLocalElement(word, ref, VMStack_Load<int32_t>(sp), context);
    if (element == nullptr) return nullptr;
    // The 4-byte index is consumed and 16 bytes are pushed, so the top ends 12 bytes lower than
    // sp.
    uint8_t* top = sp + 4 - 16;
    VMStack_StorePlain(top, element);
    return top;
}

// pop.v.v local.name[] through the general pop handler.
bool PopLocalElement(uint32_t word, uint32_t ref, const RValue& value, uint8_t* at, VMContext* context)
{
    constexpr uint32_t kShape = VMRef_InstanceInWord | VMRef_NoIndex | VMRef_MakeArray | VMRef_AddObjectBase;
    // Exactly one flag of the mask may be set: the instance is in the word, an index is present,
    // and neither array making nor the object base applies. Only then is the index the next thing
    // at p.
    if ((ref & kShape) != VMRef_InstanceInWord || VMWord_Low16(word) != VMInstance_Local) return false;
    return VM_StoreLocalElement(context, static_cast<int32_t>(ref & VMRef_SlotMask), VMStack_Load<int32_t>(at), value);
}

// A string entry as a new body (push.s, push.ds, dup of strings).
RValueString* NewStringBody(const char* text)
{
    // The new body's reference passes to the caller, who stores it on the stack; nothing is
    // released here.
    RValue made;
    made.flags = 0;
    RValue_MakeString(&made, text);
    return made.pStr;
}

} // namespace

// ---- push --------------------------------------------------------------------------------

LH_VM_HANDLER(DoPush)
{
    // Constants are copied at their stack width, 4 or 8 bytes; a variable takes 16.
    switch (VMWord_Type1(word)) {
    case VMType_Double:
    case VMType_Int64:
        sp -= 8;
        std::memcpy(sp, operand, 8);
        return sp;
    case VMType_Float:
    case VMType_Int32:
    case VMType_Bool:
        sp -= 4;
        std::memcpy(sp, operand, 4);
        return sp;
    case VMType_Immediate:
        sp -= 4;
        VMStack_Store<int32_t>(sp, VMWord_Low16(word));
        return sp;
    case VMType_String: {
        // The text lives in the game data for the whole run.
        RValue made;
        made.flags = 0;
        RValue_InitConstString(&made, g_GameTexts.get(static_cast<int32_t>(operand[0]), nullptr));
        sp -= 8;
        VMStack_Store(sp, made.pStr);
        return sp;
    }
    case VMType_DebugString: {
        const auto index = static_cast<int32_t>(operand[0]);
        // The preparation checks only VMType_String indices, so this one is tested as it runs.
        if (index < 0 || index >= VM_DebugStringCount) {
            VM_Error(context, "string %d lies outside the debugger request's %d texts", index, VM_DebugStringCount);
            return sp;
        }
        sp -= 8;
        VMStack_Store(sp, NewStringBody(VM_DebugStrings[index]));
        return sp;
    }
    case VMType_Variable: {
        // The shortcuts come first because they need no Reference and nothing to release.
        if (uint8_t* top = PushPlainVariable(word, operand[0], sp, context)) return top;
        if (uint8_t* top = PushLocalElement(word, operand[0], sp, context)) return top;
        Reference reference;
        if (!Decode(word, operand[0], sp, context, &reference)) return sp;
        // Releases the target and key on every way out, including failed reads. They are released
        // after the result is stored, since the result may have been read from them.
        struct ReleaseRef {
            Reference& reference;
            ~ReleaseRef() { ReleaseReference(&reference); }
        } releaseRef{reference};
        RValue value;
        if (!ReadVariable(context, reference, &value)) return sp;
        // The result replaces what the reference consumed: with an index and an instance code on
        // the stack, end is sp + 8 and the new top is sp - 8. Decode has already loaded those
        // bytes, so overwriting them loses nothing.
        uint8_t* top = reference.end - 16;
        VMStack_StoreValue(top, value);
        return top;
    }
    default:
        return sp;
    }
}

LH_VM_HANDLER(DoPushVariableFast)
{
    if (uint8_t* top = PushPlainVariable(word, operand[0], sp, context)) return top;
    if (uint8_t* top = PushLocalElement(word, operand[0], sp, context)) return top;
    // Running DoPush from the start is possible because neither shortcut changes anything when it
    // gives null.
    return DoPush(word, sp, operand, context);
}

LH_VM_HANDLER(DoPushLocal)
{
    const uint32_t ref = operand[0];
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    int32_t index = kWholeValue;
    uint8_t* end = sp;
    // Only an index can precede the value here; this instruction's instance is fixed, so no code
    // is read from the stack.
    if (VMRef_TakesIndex(ref)) {
        index = VMStack_Load<int32_t>(end);
        end += 4;
    }
    const RValue* cell = VM_LocalCell(context, slot);
    // A missing cell and an unset one are the same error to the script.
    if (cell == nullptr || cell->Kind() == KIND_UNSET) {
        VM_Error(context, "local variable %s(%d) not set before reading it.", Code_Variable_GetName(slot), slot);
        return sp;
    }
    RValue value;
    value.flags = 0;
    // Without an index the value is copied directly, which avoids the array access and its error
    // state.
    if (index == kWholeValue) {
        value.CopyConstruct(*cell);
    } else {
        value = Unset();
        RValue copy = *cell;
        ArrayIndexError_Clear();
        // The details in ArrayIndexError are those of this access, as it was cleared just before.
        if (!Array_AccessElement(&value, &copy, context->locals, index, false, false)) {
            VM_Error(context, "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                     ArrayIndexError.index, ArrayIndexError.length, VMInstance_Local, Code_Variable_GetName(slot),
                     slot, index);
            return sp;
        }
    }
    // Without an index the top moves down 16 bytes; with one, sp + 4 - 16 is 12 bytes down.
    end -= 16;
    VMStack_StoreValue(end, value);
    return end;
}

LH_VM_HANDLER(DoPushGlobal)
{
    const uint32_t ref = operand[0];
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    int32_t index = kWholeValue;
    uint8_t* end = sp;
    if (VMRef_TakesIndex(ref)) {
        index = VMStack_Load<int32_t>(end);
        end += 4;
    }
    // The global object may not exist yet, which is reported like a variable never set.
    const RValue* cell = GlobalObject != nullptr ? GlobalObject->FindSlot(slot) : nullptr;
    if (cell == nullptr || cell->Kind() == KIND_UNSET) {
        VM_Error(context, "global variable name '%s' index (%d) not set before reading it.",
                 Code_Variable_GetName(slot), slot);
        return sp;
    }
    RValue value = Unset();
    RValue copy = *cell;
    ArrayIndexError_Clear();
    // Whole values take this path too, with index still at the whole-value mark, unlike in
    // DoPushLocal.
    if (!Array_AccessElement(&value, &copy, GlobalObject, index, false, false)) {
        VM_Error(context, "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                 ArrayIndexError.index, ArrayIndexError.length, VMInstance_Global, Code_Variable_GetName(slot), slot,
                 index);
        return sp;
    }
    end -= 16;
    VMStack_StoreValue(end, value);
    return end;
}

LH_VM_HANDLER(DoPushBuiltin)
{
    const uint32_t ref = operand[0];
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    int32_t index = kWholeValue;
    uint8_t* end = sp;
    if (VMRef_TakesIndex(ref)) {
        index = VMStack_Load<int32_t>(end);
        end += 4;
    }
    // The slot is tested against the number of built-ins before the lookup, since the preparation
    // only checks that it has a name.
    if (slot < 0 || slot >= Variable_BuiltIn_Count()) {
        VM_Error(context, "DoPushBuiltin :: variable index is out of range %d max is %d", slot,
                 Variable_BuiltIn_Count());
        return sp;
    }
    ZQObjectBase* self = Instance_AsObject(context->self);
    RValue value = Unset();
    // The getter receives an instance or null: a struct as self must not be handed over as an
    // instance.
    GetBuiltinVariable(IsInstanceObject(self) ? context->self : nullptr, slot, index, &value);
    end -= 16;
    VMStack_StoreValue(end, value);
    return end;
}

LH_VM_HANDLER(DoPushImmediate)
{
    sp -= 4;
    // The value sits in the word itself, so no operand is read.
    VMStack_Store<int32_t>(sp, VMWord_Low16(word));
    return sp;
}

// ---- pop ------------------------------------------------------------------------------------

namespace {

// The stack-reordering pop: the top value moves below the o bytes under it,
// then the stack pointer moves m bytes.
uint8_t* ReorderStack(uint32_t word, uint8_t* sp)
{
    int32_t width = 0;
    switch (VMWord_Type2(word)) {
    case VMType_Double:
    case VMType_Int64:
    case VMType_String:
        width = 8;
        break;
    case VMType_Float:
    case VMType_Int32:
    case VMType_Bool:
        width = 4;
        break;
    case VMType_Variable:
        width = 16;
        break;
    default:
        break;
    }
    // Both distances are signed counts of 4-byte units. Low byte 1 and next byte 1 with Int32 turn
    // A over B into B over A, then skip 4 bytes: A remains on top and B is gone.
    const int32_t distance = static_cast<int8_t>(word & 0xFF) * 4;
    const int32_t move = static_cast<int8_t>((word >> 8) & 0xFF) * 4;
    // Sixteen bytes hold the widest value the switch allows.
    uint8_t saved[16];
    std::memcpy(saved, sp, static_cast<size_t>(width));
    // The source and destination overlap whenever the distance exceeds the width, so this must be
    // memmove. The top value has to be saved first because this overwrites it.
    std::memmove(sp, sp + width, static_cast<size_t>(distance));
    std::memcpy(sp + distance, saved, static_cast<size_t>(width));
    // A negative move makes the stack grow, and the new bytes are whatever lies there.
    return sp + move;
}

} // namespace

LH_VM_HANDLER(DoPop)
{
    const uint32_t type1 = VMWord_Type1(word);
    const uint32_t type2 = VMWord_Type2(word);
    // This form has no operand and must leave before the operand is read below.
    if (type1 == VMType_Immediate) return ReorderStack(word, sp);
    if (type1 != VMType_Int32 && type1 != VMType_Variable) {
        VM_Error(context, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }

    RValue value = Undefined();
    bool hasValue = true;
    uint8_t* p = sp;
    switch (type2) {
    case VMType_Double:
        value.InitReal(VMStack_Load<double>(p));
        p += 8;
        break;
    case VMType_Int32:
        // An Int32 is stored as a real number, the kind scripts get for ordinary numbers.
        value.InitReal(VMStack_Load<int32_t>(p));
        p += 4;
        break;
    case VMType_Int64: {
        const auto i = VMStack_Load<int64_t>(p);
        // The first type decides here: with Int32 the value becomes a real, otherwise it stays a
        // 64-bit integer.
        if (type1 == VMType_Int32) {
            value.InitReal(static_cast<double>(i));
        } else {
            value.InitInt64(i);
        }
        p += 8;
        break;
    }
    case VMType_Bool:
        value.InitBool(VMStack_Load<int32_t>(p) != 0);
        p += 4;
        break;
    case VMType_Variable:
        value = VMStack_LoadValue(p);
        p += 16;
        break;
    case VMType_String:
        // The body's reference moves from the stack into value, and releaseValue gives it up after
        // the store.
        value.kind = KIND_STRING;
        value.pStr = VMStack_Load<RValueString*>(p);
        p += 8;
        break;
    case VMType_Delete:
        if (type1 != VMType_Variable) {
            VM_Error(context, "Pop :: Execution Engine");
            return sp;
        }
        // A delete has no value on the stack, so p stays at the reference.
        hasValue = false;
        break;
    case VMType_Unset:
        value = Unset();
        break;
    default:
        VM_Error(context, "Pop :: Execution Engine");
        return sp;
    }
    const uint32_t ref = operand[0];
    // On success value is not released here, since the guard below does not exist yet: the store
    // has taken over its reference. Only the 4-byte index is left to skip.
    if (hasValue && PopLocalElement(word, ref, value, p, context)) return p + 4;
    struct ReleaseValue {
        RValue& value;
        ~ReleaseValue() { value.Free(); }
    } releaseValue{value};

    Reference reference;
    // The reference lies below the value, so decoding starts at p and not at sp.
    if (!Decode(word, ref, p, context, &reference)) return sp;
    struct ReleaseRef {
        Reference& reference;
        ~ReleaseRef() { ReleaseReference(&reference); }
    } releaseRef{reference};
    if ((ref & VMRef_MakeArray) != 0) value.flags &= ~2u;

    if (!hasValue) {
        // Deleting: only a local answers, with whether it held undefined.
        const bool container = reference.instance == VMInstance_StackValue ||
                               reference.instance == VMInstance_Container;
        if (container && reference.target.Kind() == KIND_UNSET) {
            JS_ThrowReferenceError("Cannot find variable to delete");
            return sp;
        }
        if (reference.instance == VMInstance_Local) {
            // The answer is a 4-byte 0 or 1, placed over the consumed reference.
            uint8_t* top = reference.end - 4;
            VMStack_Store<int32_t>(top, LocalHoldsUndefined(context, reference.slot) ? 1 : 0);
            return top;
        }
        // For other targets the delete only takes the reference off the stack.
        return reference.end;
    }

    // False asks for a report, but an error that already stopped the context must not be reported
    // twice.
    if (!WriteVariable(context, reference, &value) && !context->stopped) ReportPopFailure(context, reference);
    // The stop has already reset the context, so the pointer is handed back unchanged.
    if (context->stopped) return sp;
    return reference.end;
}

LH_VM_HANDLER(DoPopLocal)
{
    const uint32_t ref = operand[0];
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    RValue value = VMStack_LoadValue(sp);
    uint8_t* p = sp + 16;
    int32_t index = kWholeValue;
    if (VMRef_TakesIndex(ref)) {
        index = VMStack_Load<int32_t>(p);
        p += 4;
    }
    // The preparation picked this handler for a word that names the local scope, so a code on the
    // stack is skipped unread.
    if ((ref & VMRef_InstanceInWord) == 0) p += 4;
    // A successful element store takes over value's reference, which is why it returns before the
    // releasing guard is set up.
    if (index != kWholeValue && (ref & VMRef_MakeArray) == 0 && VM_StoreLocalElement(context, slot, index, value)) {
        return p;
    }
    struct ReleaseValue {
        RValue& value;
        ~ReleaseValue() { value.Free(); }
    } release{value};
    // A unit that runs without a locals object stores nothing.
    ZQObjectBase* locals = context->locals;
    // The value is still released by the guard, and the stack moves on as after a store.
    if (locals == nullptr) return p;
    RValue* cell = VM_LocalCell(context, slot);
    // A first assignment creates the cell; a failure to do so drops the value.
    if (cell == nullptr) cell = ZQObjectBase_GetOrCreateSlot(locals, slot);
    if (cell == nullptr) return p;
    // The fields may be overwritten directly only if neither side has a counted payload, since
    // nothing is released or counted here. An accessor object must run its own store instead.
    if (index == kWholeValue && !RValueKind_HasRefPayload(value.kind) && !RValueKind_HasRefPayload(cell->kind) &&
        !RValue_IsAccessorObject(*cell)) {
        cell->flags = value.flags;
        cell->kind = value.kind;
        cell->v64 = value.v64;
        return p;
    }
    // The locals are held as a root while the general store runs.
    GCRootsGuard root(locals);
    ArrayIndexError_Clear();
    RValue_SetIndexed(cell, &value, locals, index);
    // RValue_SetIndexed gives no result here, so a bad index shows only through the pending error.
    if (ArrayIndexError.pending) {
        VM_Error(context, "Pop :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                 ArrayIndexError.index, ArrayIndexError.length, VMInstance_Local, Code_Variable_GetName(slot), slot,
                 index);
        return sp;
    }
    return p;
}

LH_VM_HANDLER(DoPopNull)
{
    // Break words share this slot in the handler table and are passed on before their type is read
    // as that of a popz.
    if (word >= VMWord_FirstBreak) return DoBreak(word, sp, operand, context, true);
    switch (VMWord_Type1(word)) {
    case VMType_Variable: {
        // Discarding an unset value is an error, because it means a lookup that found nothing.
        if (VMStack_LoadKind(sp) == KIND_UNSET) {
            VM_Error(context, "DoPopNull : Could not find variable");
            return sp;
        }
        // The stack owned a reference, which must be given up before the 16 bytes are left behind.
        VMStack_ReleaseValue(sp);
        return sp + 16;
    }
    case VMType_String: {
        RValueString* body = VMStack_Load<RValueString*>(sp);
        // String entries are bare body pointers without a kind, so the count is lowered directly.
        if (body != nullptr) RValueString::Dec(body);
        return sp + 8;
    }
    case VMType_Double:
    case VMType_Int64:
        return sp + 8;
    case VMType_Float:
    case VMType_Int32:
    case VMType_Bool:
        return sp + 4;
    default:
        return sp;
    }
}

// ---- dup ------------------------------------------------------------------------------------

namespace {

void SwapGroups(uint8_t* sp, int32_t topBytes, int32_t belowBytes)
{
    uint8_t inlineBuffer[256];
    // Groups of up to 256 bytes, 16 variables, use the buffer on the native stack; 17 variables
    // are 272 bytes and need the heap.
    uint8_t* saved = topBytes <= 256 ? inlineBuffer : new uint8_t[static_cast<size_t>(topBytes)];
    std::memcpy(saved, sp, static_cast<size_t>(topBytes));
    // The saved group makes room for the lower one to slide up to the top. Each entry keeps its
    // place within its group, and no reference count changes because values only move.
    std::memmove(sp, sp + topBytes, static_cast<size_t>(belowBytes));
    std::memcpy(sp + belowBytes, saved, static_cast<size_t>(topBytes));
    if (saved != inlineBuffer) delete[] saved;
}

} // namespace

LH_VM_HANDLER(DoDup)
{
    const uint32_t typeByte = VMWord_TypeByte(word);
    if ((word & 0x8000) != 0) {
        // Low bits 0x8802 give a = 2 and b = 1: with variables the top 32 bytes change places with
        // the 16 below them, so the third entry becomes the top.
        const auto a = static_cast<int32_t>(word & 0x7FF);
        const auto b = static_cast<int32_t>((word >> 11) & 0xF);
        switch (typeByte) {
        case VMType_Variable:
            SwapGroups(sp, a * 16, b * 16);
            return sp;
        case VMType_Int32:
            SwapGroups(sp, a * 4, b * 4);
            return sp;
        case VMType_Immediate:
            // Here the counts trade roles: b is the size of the top group and a that of the group
            // below.
            SwapGroups(sp, b * 4, a * 4);
            return sp;
        default:
            VM_Error(context, "Argument type %d currently unhandled by DoDup swap mode", static_cast<int32_t>(typeByte));
            return sp;
        }
    }
    if (typeByte > VMType_String) return sp;
    const int32_t width = VMType_StackBytes(typeByte);
    const int32_t count = static_cast<int32_t>(word & 0x7FFF) + 1;
    const int32_t bytes = count * width;
    // The stack pointer can come back changed, so copy must be worked out from the returned value.
    sp = VMStack_Ensure(sp, context, bytes);
    uint8_t* copy = sp - bytes;
    // This is enough for plain numbers. Strings and variables are rewritten below, as two entries
    // must not share one counted reference.
    std::memcpy(copy, sp, static_cast<size_t>(bytes));
    if (typeByte == VMType_Variable) {
        for (int32_t i = 0; i < count; ++i) {
            RValue value = VMStack_LoadValue(sp + 16 * i);
            RValue counted;
            counted.flags = 0;
            // Each copy takes a reference of its own, so the original and the duplicate can be
            // released separately.
            counted.CopyConstruct(value);
            VMStack_StoreValue(copy + 16 * i, counted);
        }
    } else if (typeByte == VMType_String) {
        for (int32_t i = 0; i < count; ++i) {
            const RValueString* body = VMStack_Load<RValueString*>(sp + 8 * i);
            // The text is duplicated into a fresh body instead of raising a count, and each entry
            // owns its body.
            VMStack_Store(copy + 8 * i, NewStringBody(RValueString::Text(body)));
        }
    }
    return copy;
}
