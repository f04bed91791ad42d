// The hooks through which the audio library reaches the engine (memory,
// logging, locks, threads, sleep), and the start of audio that installs them.

#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"
#include "engine/Platform/Thread.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQAL_Hooks.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

namespace {

constexpr const char* kTag = "Files/Sound/Audio_Interface";

void* AudioHost_Alloc(size_t bytes) { return MemoryManager_Alloc(bytes, kTag, __LINE__, true); }

void* AudioHost_AllocAligned(size_t alignment, size_t bytes)
{
    return MemoryManager_AllocAligned(bytes, static_cast<int>(alignment), kTag, __LINE__);
}

void AudioHost_Free(void* block) { MemoryManager_Free(block); }

void AudioHost_Log(int32_t level, const char* message)
{
    // A warning may become a script error; thrown on one of the library's
    // own threads that would end the process, so only the main thread warns.
    if ((level == 2 || level == 3) && IsMainThread())
        ReportWarning("%s", message);
    else
        DebugConsole.Output("%s", message);
}

void* AudioHost_MutexCreate(void*)
{
    auto* mutex = new Mutex();
    return Mutex_Create(mutex, "");
}

void AudioHost_MutexDestroy(void* mutex)
{
    if (mutex == nullptr) return;
    auto* holder = static_cast<Mutex*>(mutex);
    Mutex_Destroy(holder);
    delete holder;
}

void AudioHost_MutexLock(void* mutex) { Mutex_Lock(static_cast<Mutex*>(mutex)); }
void AudioHost_MutexUnlock(void* mutex) { Mutex_Unlock(static_cast<Mutex*>(mutex)); }

// What a new library thread runs; the thread frees it first.
struct ThreadCall {
    ZQAL_ThreadProc proc;
    void* argument;
};

uintptr_t RunThreadCall(void* parameter)
{
    const ThreadCall call = *static_cast<ThreadCall*>(parameter);
    MemoryManager_Free(parameter);
    return call.proc(call.argument);
}

void AudioHost_ThreadCreate(void** out, ZQAL_ThreadProc proc, void* argument)
{
    *out = nullptr;
    auto* call = static_cast<ThreadCall*>(MemoryManager_Alloc(sizeof(ThreadCall), kTag, __LINE__, true));
    if (call == nullptr) return;
    call->proc = proc;
    call->argument = argument;
    auto* thread = new Thread();
    thread->passSelf = false;
    if (!thread->Start(&RunThreadCall, call, "", ThreadPriority_Normal)) {
        MemoryManager_Free(call);
        thread->Destroy();
        Mutex_Destroy(thread->termMutex);
        delete thread->termMutex;
        delete thread;
        return;
    }
    *out = thread;
}

void AudioHost_ThreadJoin(void* thread)
{
    if (thread != nullptr) Thread_StopAndDelete(static_cast<Thread*>(thread));
}

void AudioHost_Sleep(uint32_t milliseconds) { Thread_Sleep(milliseconds); }

bool AudioHost_ThreadStopRequested(void* thread)
{
    auto* t = static_cast<Thread*>(thread);
    Mutex_Lock(t->termMutex);
    const bool stop = t->stopRequested.load();
    Mutex_Unlock(t->termMutex);
    return stop;
}

} // namespace

void Audio_InstallHostHooks()
{
    if (Audio_IsSwitchedOff()) return;
    const ZQAL_AllocatorHooks allocator{&AudioHost_Alloc, &AudioHost_AllocAligned, &AudioHost_Free};
    Audio_CheckResult(ZQAL_SetAllocatorHooks(&allocator));
    ZQAL_FileHooks files{};
    Audio_CheckResult(ZQAL_SetFileHooks(ZQAL_GetDefaultFileHooks(&files)));
    const ZQAL_LogHook log{&AudioHost_Log};
    Audio_CheckResult(ZQAL_SetLogHook(&log));
    const ZQAL_MutexHooks mutexes{&AudioHost_MutexCreate, &AudioHost_MutexDestroy, &AudioHost_MutexLock,
                                  &AudioHost_MutexUnlock};
    Audio_CheckResult(ZQAL_SetMutexHooks(&mutexes));
    const ZQAL_ThreadHooks threads{&AudioHost_ThreadCreate, &AudioHost_ThreadJoin, &AudioHost_Sleep,
                                   &AudioHost_ThreadStopRequested};
    Audio_CheckResult(ZQAL_SetThreadHooks(&threads));
}

void Audio_Init()
{
    if (Audio_IsSwitchedOff()) return;
    Audio_InstallHostHooks();
    // A recorded run and its playbacks mix on the game's frames, so that
    // what the game reads of its sounds moves on by one frame a frame, as
    // its clock does, whatever the output takes.
    std::string recording;
    if (Runner_GetInputRecordFile(&recording) || Runner_GetInputPlaybackFile(&recording)) {
        Audio_CheckResult(ZQAL_EnableFrameStepping());
    }
    Audio_CheckResult(ZQAL_Init());
    AudioState_Set(1);
    AudioBus_CreateMain();
}

void Audio_ResetForTest()
{
    SteppedMix_ResetForTest();
    AudioState_Set(0);
    AudioState_ForgetStreams();
    AudioState_SetThrowOnError(true);
}
