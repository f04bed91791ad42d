#pragma once
// The calls the core makes into the extension subsystem: calling an extension
// function by id, the name of an id (method names, stack traces, checks that
// an id is callable) and the id of a name (the registry's lookup). The table
// is the core's, so the core names nothing of the extension subsystem; that
// subsystem puts its own functions in while the program starts
// (Extension/Extension_Main.cpp). Until then, and in a program without it,
// every entry answers that no such function exists. Main thread only.

#include <cstdint>

class CInstance;
struct RValue;

struct ExtensionCallTable {
    // Extension_CallById: false (nothing called, result untouched) for an id
    // that names no callable function.
    bool (*callById)(CInstance* self, CInstance* other, int32_t id, int argc, RValue* args, RValue* result);
    // Extension_GetFunctionName: null when no function has the id.
    const char* (*functionName)(int32_t id);
    // Extension_FindFunctionId: -1 when no function has the name.
    int32_t (*findFunctionId)(const char* name);
};

extern ExtensionCallTable g_ExtensionCalls;
