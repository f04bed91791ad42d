#pragma once
// Reading and writing any variable by slot on a target: an instance, a struct,
// the global object, or a numeric target. Compiled code, the interpreter and
// built-in functions read and write variables through these.
//
// A slot below the first global built-in slot (Variable_BuiltIn.h) is a
// per-instance built-in variable when the object is an instance: its getter
// or setter runs. Every other slot is a member of the object's slot map.
//
// Numeric targets: -1 self, -2 other, -3 all instances, -4 noone, -5 the
// global object, 0 .. 99999 an object index, 100000 and above an instance id.
// An instance is live when it is neither removed, deactivated nor destroyed;
// lookups by id only skip removed and destroyed ones. The instances of an
// object index are those of its instance list, then of the pending object
// changes (Instance_System.h).
//
// Array index ARRAY_INDEX_WHOLE_VALUE (INT32_MIN) means the whole value. In
// nested-write mode a read yields a reference to the element to write (see
// Array_AccessElement); grow is forwarded to the element access.
//
// The readers return false when nothing was read; the reporting ones have
// then raised a runtime error (which throws unless errors are suppressed).
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class ZQObjectBase;

// The interpreter's answers while it runs code (VM_State.h): the static
// struct of the running code (where a member lookup that a prototype chain
// cannot satisfy continues), and the instance whose code runs (named in
// messages). Null, or a hook that gives null: none. Tests may replace them.
using VariableRunningObjectFn = ZQObjectBase* (*)();
extern VariableRunningObjectFn Variable_RunningStaticStructHook;
extern VariableRunningObjectFn Variable_RunningSelfHook;

// ---- one object ------------------------------------------------------------------

// Reads a variable of an instance or any other object. A member missing from
// the object and its prototype chain reads unset (false), or in nested-write
// mode becomes a new empty array on the object itself.
bool GetObjectVariable(ZQObjectBase* object, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// Writes a variable of an instance or any other object. Read-only per-instance
// built-ins report "unable to set built in variable %s\n" and give false.
bool SetObjectVariable(ZQObjectBase* object, int32_t slot, int32_t index, const RValue* value);

// ---- the global object ---------------------------------------------------------------

// Reads a global (a read of an unknown global creates it unset). A global
// that is unset and named like a built-in function reads as a method value
// of that function. False when there is no global object.
bool GetGlobalVariable(int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// Writes a global, keeping the member's property flags (7 for a new one).
void SetGlobalVariable(int32_t slot, int32_t index, const RValue* value);

// ---- numeric targets ---------------------------------------------------------------------

// -3, an object index or an instance id, with no messages; InstanceNotFound
// tells a missing instance.
bool GetVariableOnTarget(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// The first live instance of an object index, with no messages.
bool GetVariableOnObject(int32_t objectIndex, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// Any numeric target, reporting a failure. An instance id that names no
// present instance reads nothing and gives true.
bool GetVariableOnId(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// Writes through the built-ins and setters to every instance the target
// selects, reporting when there is none; the result is that of the last write.
bool SetVariableOnTarget(int32_t target, int32_t slot, int32_t index, const RValue* value);
// Writes the member slot directly (no built-in dispatch, no messages).
bool SetVariableOnTargetQuiet(int32_t target, int32_t slot, int32_t index, const RValue* value);

// ---- a target held in a value --------------------------------------------------------------

// A struct or instance value reads that object, reporting a failure; any other
// value is a numeric target (GetVariableOnId).
bool GetVariable(const RValue* target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
// A struct or instance value writes that object; any other value is a numeric
// target written quietly (member slots, never built-ins).
bool SetVariable(const RValue* target, int32_t slot, int32_t index, const RValue* value);
// Numeric kinds are targets with -1 and -2 standing for self and other, read
// with the reporting reader; a struct or instance value reads that object.
// Other kinds read nothing (false).
bool GetVariableById(const RValue* target, int32_t slot, int32_t index, RValue* out, CInstance* self,
                     CInstance* other);
// Numeric kinds write through SetVariableOnTarget (no self or other), a
// struct or instance value through SetObjectVariable; other kinds give false.
bool SetVariableById(const RValue* target, int32_t slot, int32_t index, const RValue* value);

// ---- messages ----------------------------------------------------------------------------

// What the interpreter names a target in its error messages: the object name
// of the instance, "accessor", "function", a struct's class name (without
// "qvl_Script_"; "struct" for an anonymous one), or "<unknown_object>" (which
// also sets InstanceNotFound). Target kinds -6 and -8 are the interpreter's
// unresolved references: global for a global-declared slot or a global
// built-in, else self.
const char* Variable_GetTargetName(CInstance* self, CInstance* other, int32_t targetKind, int32_t slot);
