#pragma once
// The interface between the game's compiled script functions and the runtime.
//
// A compiled function links a StackTraceFrame in on entry (and out on every
// exit, also by exception: StackTraceFrameGuard), sets its result to
// undefined, reads its arguments directly or through an ArgumentList, keeps
// its frame's line current before each statement, and calls built-ins,
// methods and extension functions through the routines below. Errors raised
// here unwind through compiled code as ZQQVLException; the guards below
// release what they hold on the way.
//
// Self and other are instances or structs: CInstance* is the type the calling
// conventions name, and a struct travels in it as its ZQObjectBase (see
// Instance_AsObject). Main thread only.

#include <atomic>
#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Error/StackTrace.h"

class CCode;
class CInstance;
class ZQObjectBase;

// Script calling style: script functions, script file bodies, methods,
// anonymous functions, struct literals and constructors. args points to argc
// pointers to values the caller owns (the callee never releases them);
// result holds nothing to release on entry. Returns result.
using CompiledScriptFunction = RValue* (*)(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args);
// Event calling style: object events and instance and room creation code.
using CompiledEventFunction = void (*)(CInstance* self, CInstance* other);

// Self and other are ZQObjectBase objects in practice (an instance is one
// too); these convert between the two pointer types without touching either.
inline ZQObjectBase* Instance_AsObject(CInstance* instance)
{
    return reinterpret_cast<ZQObjectBase*>(instance);
}
inline CInstance* Object_AsInstance(ZQObjectBase* object)
{
    return reinterpret_cast<CInstance*>(object);
}

// ---- process-wide state ------------------------------------------------------

// 1 at start; the "-oldexec" option clears it, and then Code_Execute runs
// nothing.
extern uint8_t Code_RunSwitch;

// Set to 1 by `new` while it calls a constructor (the old value is restored
// afterwards); CheckConstructor lowers it.
extern int32_t NewDepthCounter;

// ---- frames ----------------------------------------------------------------

// The frame of one compiled function, linked in for the guard's lifetime.
class StackTraceFrameGuard {
public:
    StackTraceFrameGuard(const char* name, int32_t line) { StackTrace_PushFrame(&frame, name, line); }
    ~StackTraceFrameGuard() { StackTrace_PopFrame(&frame); }
    StackTraceFrameGuard(const StackTraceFrameGuard&) = delete;
    StackTraceFrameGuard& operator=(const StackTraceFrameGuard&) = delete;

    // Compiled code stores the statement's line here before each statement.
    void SetLine(int32_t line) { frame.line = line; }

    StackTraceFrame frame;
};

// ---- arguments ---------------------------------------------------------------

// The arguments of a compiled function that reads them by index: count =
// max(argc, declared parameters); one block holds count value pointers and
// the count values they point to (counted copies of the given arguments,
// undefined after them). The destructor frees it when the function is left
// by an exception.
struct ArgumentList {
    int32_t count = 0;
    RValue** pointers = nullptr;

    ArgumentList() = default;
    ~ArgumentList() { Free(); }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    void Init(int argc, int declared, RValue** args);
    // Releases every value and frees the block (nothing when already free).
    void Free();
};

// ---- calls -----------------------------------------------------------------

// Calls built-in index with plain copies of the argc values (no references
// taken) through Builtin_Call (Registry/Builtin_Call.h): result is released
// and set undefined first. An index naming no built-in is reported
// ("attempting to call invalid function with script index %d").
RValue* CallBuiltin(CInstance* self, CInstance* other, RValue* result, int argc, int32_t index, RValue** args);
// The same for the string-formatting built-in "@@string@@".
RValue* CallStringBuiltin(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args);
// Calls a method value, or a number or script ref naming a function.
RValue* CallMethod(CInstance* self, CInstance* other, RValue* result, int argc, const RValue* callee, RValue** args);
// Calls extension function id - 500000 with counted copies of the arguments.
RValue* CallExtensionFunction(CInstance* self, CInstance* other, RValue* result, int argc, int32_t id, RValue** args);

// ---- with statements ----------------------------------------------------------

// One per `with` statement. Compiled code runs:
//   if (WithBegin(&it, &self, &other, target) > 0) { do body; while (WithNext(&it, &self)); }
//   WithEnd(&it, &self, &other);
// The destructor frees the list when the body is left by an exception.
struct WithIterator {
    CInstance* savedSelf = nullptr;
    CInstance* savedOther = nullptr;
    CInstance** list = nullptr;   // memory-manager block; entry 0 is null
    CInstance** cursor = nullptr; // just after the next entry to visit

    WithIterator() = default;
    ~WithIterator() { FreeList(); }
    WithIterator(const WithIterator&) = delete;
    WithIterator& operator=(const WithIterator&) = delete;

    void FreeList();
};

// The walk over the instances a with statement's target names is the
// objects subsystem's, which fills this table in as the program starts
// (Object/Instance_With.cpp); until then, and in a program without it, every
// target names no instance and the body never runs. Main thread only.
struct WithWalkTable {
    int (*begin)(WithIterator* it, CInstance** self, CInstance** other, const RValue* target);
};
extern WithWalkTable g_WithWalk;

// Starts a with statement on a target: an instance number (-1 self, -2
// other, -3 all, -4 noone, an object index, an instance id), undefined or a
// struct. Returns how many times the body runs at least (> 0), 0 or -1 when
// it never runs; sets self and other for the first run.
inline int WithBegin(WithIterator* it, CInstance** self, CInstance** other, const RValue* target)
{
    return g_WithWalk.begin(it, self, other, target);
}
// Moves self to the next instance; false when there is none.
bool WithNext(WithIterator* it, CInstance** self);
// Frees the list and restores self and other.
void WithEnd(WithIterator* it, CInstance** self, CInstance** other);

// ---- structs, statics and methods ------------------------------------------

// Object flag bits these routines set: a method that may be used with `new`,
// and a class name that may no longer change.
constexpr int32_t ObjectFlag_Constructor = 0x4;
constexpr int32_t ObjectFlag_ClassNameFixed = 0x8;

// The static struct of a function id (null below 100000), made on first use.
ZQObjectBase* GetStaticStruct(int32_t id);
// Forgets the static structs GetStaticStruct has remembered, so that the next
// call asks the scripts and code objects again. Called whenever a script or a
// code object that may have given one is dropped or reloaded: an answer kept
// across a new script table would name a struct of the old one.
void GetStaticStruct_ForgetAll();
// Counts the calls of GetStaticStruct_ForgetAll. A struct GetStaticStruct
// gave for an id stays its answer while the count is unchanged (a struct, once
// made, is its script's or code object's for their life), so a caller on a hot
// path may keep the answer with the count instead of asking on every call.
extern std::atomic<uint64_t> StaticStructsEpoch;
inline uint64_t GetStaticStruct_Epoch()
{
    return StaticStructsEpoch.load(std::memory_order_relaxed);
}
// A new struct for statics: extensible, class name "[[Method]]", kept alive
// by the global object container.
ZQObjectBase* Method_CreateObject();
// Called first by every constructor and struct-literal function: reports a
// constructor called without `new`, then gives the new struct its prototype.
void CheckConstructor(ZQObjectBase* newStruct, ZQObjectBase* staticStruct);
// Names an object's class unless its name is fixed (flag bit 3), then fixes it.
void SetClassName(ZQObjectBase* object, const char* name);
// value (holding nothing) becomes a struct value holding a new plain object.
void MakeStructValue(RValue* value);
// value (holding nothing) becomes a struct value holding a new unbound method.
void NewScriptRefValue(RValue* value);
// value (holding nothing) becomes a method of the compiled function, bound to
// self when self is given.
void MakeMethod(RValue* value, CompiledScriptFunction function, CInstance* self);

// ---- variables and code objects -------------------------------------------

// Reads variable slot of target (an instance number) with index; a failed read
// is reported with the reason (index out of range, no instance of the object,
// or the plain "Variable Get" message). Returns whether the read succeeded.
bool GetVariableOnIdChecked(int32_t target, int32_t slot, int32_t index, RValue* result);

// Runs one code object for the event system: its compiled function, its
// bytecode, or (kind 3) its constant into result. Clears the error-pending
// flag first. Always true.
bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int flags);
// Code_Execute for the script-call path.
bool Code_ExecuteToResult(CInstance* self, CInstance* other, CCode* code, RValue* result, int flags);
