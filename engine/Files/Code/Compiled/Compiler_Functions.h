#pragma once
// The built-ins that the script compiler calls for language constructs:
// `new`, `instanceof`, `typeof`, `delete`, struct and array literals, self,
// other, global, accessor properties, static inheritance and
// try/throw/catch/finally ("@@new@@", "@@typeof@@", "@@NewObject@@", ...),
// plus the two routines compiled code calls directly for array literals and
// instance targets. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CCode;
class CInstance;
class ZQObjectBase;

// Registers the compiler-support built-ins with Function_Add, in their fixed
// order (run from the platform group of Function_RegisterAll).
void Function_Compiler_Register();

// An array literal of compiled code: result (holding nothing) becomes a new
// array holding counted copies of the n values that follow n (each passed as
// an RValue by value), stored from index 0 up. The owner object is the
// holder the stores run their write barrier with; the array owner id is 0
// while the array is filled, so the literal belongs to no scope yet.
void Array_CreateFromArgs(RValue* result, ZQObjectBase* owner, int n, ...);
// The same literal from values[0 .. n - 1], for callers that hold the values
// in an array already (no copy of them is taken for the call).
void Array_CreateFromValues(RValue* result, ZQObjectBase* owner, int n, const RValue* values);

// The first instance an instance target names: -1 self, -2 other, -3 the
// first live instance of the current room, -5 the global object, 0 .. 99999
// the first live instance of that object (or of a child object), 100000 and
// above the live instance with that id. Null when there is none.
CInstance* Instance_FindFirstForTarget(CInstance* self, CInstance* other, int32_t target);

// The code object of the running bytecode function, which "@@CopyStatic@@"
// and "@@SetStatic@@" work on. The bytecode interpreter installs it; while it
// is null those built-ins report that bytecode statics are not available.
using CompilerRunningCodeFn = CCode* (*)();
extern CompilerRunningCodeFn Compiler_RunningCodeHook;
