#pragma once
// The built-in function registry.
//
// Every engine subsystem registers its built-ins by name at start-up; a
// built-in's position in the table is its built-in index, which compiled code
// and the interpreter call it by. Function ids share one integer space:
//   0 .. count - 1      built-in index
//   100000 + i          script i of the script table
//   500000 + i          extension function with id i
// Registration and lookup run on the main thread; after start-up the table
// is only read (Function_Replace aside).

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

// Signature of every built-in: writes its result into result, which the
// caller has set to undefined. args points to argc contiguous values that the
// caller owns; the built-in must not keep them.
using TRoutine = void (*)(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

constexpr int32_t FunctionId_FirstScript = 100000;
constexpr int32_t FunctionId_FirstExtension = 500000;

// One registration. The name is not copied: registering code passes literals.
struct RFunction {
    const char* name;
    TRoutine function;
    int32_t argCount; // -1 = any number
};

// Record of the built-in that is running (null when none): the argument
// accessors name it in their messages. Builtin_Call sets and restores it.
extern RFunction* CurrentBuiltin;

// Makes a record the current built-in for a scope, restoring the previous
// one on every exit, also when the built-in throws.
class CurrentBuiltinScope {
public:
    explicit CurrentBuiltinScope(RFunction* record) : saved_(CurrentBuiltin) { CurrentBuiltin = record; }
    ~CurrentBuiltinScope() { CurrentBuiltin = saved_; }
    CurrentBuiltinScope(const CurrentBuiltinScope&) = delete;
    CurrentBuiltinScope& operator=(const CurrentBuiltinScope&) = delete;

private:
    RFunction* saved_;
};

// Appends a record and maps the name to its index. A name registered before
// is reported as a script error ("Function_Add being called twice for the
// same function name %s"); both records stay and the name resolves to the
// newer one (already so when the report throws). The fourth argument is a
// flag of the registering code that is not kept.
void Function_Add(const char* name, TRoutine function, int32_t argCount, bool flag);

// The id of a name: a script first, then an extension function, then a
// built-in. False with id -1 when the name is null, empty or unknown.
bool Function_Find(const char* name, int32_t* id);

// Copies the fields of record index; leaves the outputs alone when the index
// is not a registered one. Any output may be null.
void Function_GetInfo(int32_t index, const char** name, TRoutine* function, int32_t* argCount);

// Points the record the name maps to at another function; an unknown name
// changes nothing.
void Function_Replace(const char* name, TRoutine function);

// The record's name, or "Unknown Function" for null.
const char* Function_NameOrUnknown(const RFunction* record);

// Number of registered built-ins.
int32_t Function_Count();
// Record of a built-in index, null outside 0 .. count - 1. The pointer stays
// valid until the next Function_Add or Function_FreeAll.
RFunction* Function_Get(int32_t index);

// Frees the table and the name map (so the groups can be registered again on
// a restart without meeting their own earlier names); count and capacity
// become 0.
void Function_FreeAll();

// Runs every registration group in its fixed order, writing each group's
// label to the DebugConsole before it runs, then "Fini\n".
void Function_RegisterAll();

// A count that moves whenever a name Function_Find answers may resolve
// differently: a built-in added, replaced or freed, the script table's names
// or an extension function's name or id changed. A caller that keeps an
// answer of Function_Find asks again when the count has moved.
uint64_t Function_NamesGeneration();
void Function_NamesChanged();

// 64-bit FNV-1a over the bytes of a text (the name maps of functions and
// scripts hash their keys with it); null hashes as the empty text.
uint64_t Function_HashName(const char* text);
