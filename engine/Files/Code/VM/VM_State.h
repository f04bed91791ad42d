#pragma once
// What the rest of the runtime asks of the running interpreter: where it
// stands (for error texts and statics), how to stop a level, the try records
// of bytecode and the search for the handler of a thrown value. Main thread
// only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CCode;
class CInstance;
class ZQObjectBase;
struct RuntimeErrorCodePosition;
struct VMContext;

// Stops the context after an error reported while errors are suppressed:
// pops its frames (with their locals, arguments and try records), frees its
// with-lists and moves its program counter to the end of the entry unit.
void VM_StopContext(VMContext* context);

// The position of the current context for error texts; false while no
// bytecode runs.
bool VM_CodePosition(RuntimeErrorCodePosition* out);

// The code object, self and static struct of the running unit; null while no
// bytecode runs (the static struct also while the unit has none yet).
CCode* VM_RunningCode();
ZQObjectBase* VM_RunningSelf();
ZQObjectBase* VM_RunningStaticStruct();

// The static struct of a code object, made on first use: a struct like a
// method value's object, named after the unit, shared with the script whose
// code the unit is.
ZQObjectBase* Code_StaticStruct(CCode* code);

// "@@try_hook@@" (catch target, finally target) and "@@try_unhook@@" as the
// interpreter runs them: a try record on the current frame, taken off again.
// A target must be -1 or an instruction of the running unit.
void VM_TryHook(int argc, RValue* args);
void VM_TryUnhook();

// The interpreter's part of the handler search for CurrentException: when
// a frame of a running context holds a try record with a catch or finally
// target, pops the frames above it (in every context on the way), points the
// context at the target, sets ExceptionUnwinding and ExceptionHandlerContext
// and returns true. Otherwise changes nothing and returns false.
bool VM_DispatchException();

// Set by a call of a built-in from bytecode while the built-in runs: where
// its arguments lie on the value stack and how many there are.
extern uint8_t* VM_BuiltinArgsAt;
extern int32_t VM_BuiltinArgCount;
