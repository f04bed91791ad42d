#pragma once
// Native extension functions: binding exported symbols of extension
// libraries to records, and calling them with script values.
//
// Every bound entry point gets one DLL_RFunction record in the native list;
// its position is the function's native index. Records live until the
// process ends; freeing a library only clears their module.
//
// Symbols are looked up as exported `extern "C"` names:
//   - the plain name: a function of up to 16 arguments, each a double or a
//     `const char*` (a text only among the first 4, and only when there are
//     at most 4), returning a double or a `const char*`;
//   - "ZQBuiltin_" + the name: a function that takes script values as the
//     engine's built-ins do,
//       extern "C" void ZQBuiltin_<name>(RValue& result, CInstance* self,
//                                        CInstance* other, int argc, RValue* args);
//     with no limit on its arguments.
// Stdcall-decorated names ("_name@bytes") do not exist in ELF libraries and
// are not searched.
//
// Main thread only; the list is not locked.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Extension/Extension_Names.h"

class CInstance;

// How a record's symbol was found.
constexpr int32_t ExtensionCallKind_Plain = 0;
constexpr int32_t ExtensionCallKind_Stdcall = 1;
constexpr int32_t ExtensionCallKind_Builtin = 2;

struct DLL_RFunction {
    char* libraryPath;   // the path the function was bound with (own copy)
    void* module;        // the loaded library; null once it was freed
    char* externalName;  // the symbol name without decoration (own copy)
    void* function;      // the entry point
    int32_t callKind;    // ExtensionCallKind_*
    int32_t argCount;    // declared number of arguments
    int32_t argKinds[16]; // per argument: 1 = text, 0 = real
    int32_t resultKind;  // 1 = text, 0 = real
};

// Binds the symbol name of the loaded library module (bound with library
// path path) and returns its native index, or -1. A record with the same
// path and name is reused (its argument description is updated, its symbol
// is not looked up again). convention: 0 cdecl, 1 stdcall (only reported
// back when nothing is found). kinds: argCount entries of 1 (text) or 0
// (real), or null; with null kinds a missing symbol fails without a message.
// A symbol whose name contains "RegisterCallbacks" is called at once with
// the four data-structure callbacks of the runner.
int32_t Extension_BindFunction(void* module, const char* path, const char* name, int32_t convention, int32_t argCount,
                               const int32_t* kinds, bool stringResult);

// The symbol search: the plain name (call kind 0), then the built-in form
// (call kind 2). Null, with callKind unchanged, when neither is exported.
void* Extension_ResolveSymbol(void* module, const char* name, int32_t* callKind, int32_t argCount,
                              const int32_t* kinds);

// external_define: loads the library (Extension_LoadLibrary) and binds the
// name with the library name itself as its path.
int32_t Extension_DefineFunction(const char* libraryName, const char* name, int32_t convention, int32_t argCount,
                                 const int32_t* kinds, bool stringResult);

// external_free: frees the library bound under the name (its resolved path
// or the name itself); every record of that library loses its module.
void Extension_FreeLibrary(const char* libraryName);

// The record of a native index; null outside the list.
DLL_RFunction* Extension_GetNativeFunction(int32_t index);
// The module of a record bound with exactly this path, or null.
void* Extension_FindLoadedModule(const char* path);

// Calls native function index with argc contiguous values. result (holding
// nothing) becomes the real 0 first and stays so when the index names no
// callable function, argc differs from the declared count, or native calls
// are switched off.
void Extension_CallNative(CInstance* self, CInstance* other, int32_t index, int argc, RValue* args, RValue* result);

// The "-ext" switch: while set, functions found under their plain name are
// never entered and return the real 0.
void Extension_SetNativeCallsDisabled(bool disabled);
bool Extension_NativeCallsDisabled();

// The options.ini pre-graphics call: the first library of the '|'-separated
// list that exists in the bundle is loaded and its exported function name is
// called with the text argument.
void Extension_PreGraphicsInit(const char* libraryList, const char* functionName, const char* argument);
