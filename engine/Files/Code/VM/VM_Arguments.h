#pragma once
// The interpreter's current arguments: the argument values of the unit that
// runs now, read by the argument built-in variables and the debugger. Calls
// that hand a unit a new argument array (the interpreter's calls, and
// CallFunctionIndex) switch them for the call and put the caller's back.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

extern RValue* VM_CurrentArgs;
extern int32_t VM_CurrentArgCount;

// Installs args/argc for its lifetime and restores the previous pair on every
// exit, also when the call is left by an exception.
class VMArgumentsGuard {
public:
    VMArgumentsGuard(RValue* args, int32_t argc) : savedArgs_(VM_CurrentArgs), savedCount_(VM_CurrentArgCount)
    {
        VM_CurrentArgs = args;
        VM_CurrentArgCount = argc;
    }
    ~VMArgumentsGuard()
    {
        VM_CurrentArgs = savedArgs_;
        VM_CurrentArgCount = savedCount_;
    }
    VMArgumentsGuard(const VMArgumentsGuard&) = delete;
    VMArgumentsGuard& operator=(const VMArgumentsGuard&) = delete;

private:
    RValue* savedArgs_;
    int32_t savedCount_;
};
