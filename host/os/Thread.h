// Native threads for the engine's thread objects: creation with a name and a
// priority, joining, sleeping and the machine's hardware thread count.
#pragma once

#include <cstdint>

namespace host {

// A thread's routine: one pointer in, a pointer-sized exit value out.
using NativeThreadRoutine = uintptr_t (*)(void* parameter);

enum class NativeThreadPriority {
    Default,       // whatever the thread inherits from its creator
    BelowNormal,   // one step below the process
    Normal,        // the process's own priority
    TimeCritical,  // as high as the system lets an unprivileged process go
};

struct NativeThread;  // opaque handle

// Starts `routine(parameter)` on a new thread with the default stack size.  The
// name (cut to the 15 bytes the system keeps; empty or null leaves the inherited
// name) and the priority are applied on the new thread before the routine runs;
// a refused priority change is ignored.  Returns null on failure with the system
// error code in `*error`.
NativeThread* NativeThread_Create(NativeThreadRoutine routine, void* parameter, const char* name,
                                  NativeThreadPriority priority, uint32_t* error);

// Waits until the thread has ended; the routine's result goes to `*exitValue`
// when given.  Joining again returns the same result at once.  Returns false
// without waiting when called from the thread itself (it would never return).
bool NativeThread_Join(NativeThread* thread, uintptr_t* exitValue = nullptr);

// Releases the handle.  A thread not yet joined is left to finish on its own.
void NativeThread_Close(NativeThread* thread);

// True when the calling thread is the one behind the handle.
bool NativeThread_IsCurrent(const NativeThread* thread);

// Hardware threads of the machine, 0 when the system does not say.
int NativeThread_HardwareConcurrency();

// Sleeps the calling thread; zero or negative returns at once.
void NativeThread_Sleep(int64_t milliseconds);

}  // namespace host
