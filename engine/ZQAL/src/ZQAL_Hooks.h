#pragma once
// What the audio library asks of its host: five tables of functions through
// which it allocates, opens files, logs, locks and runs threads. The host
// installs them before ZQAL_Init; a null table installs the library's own
// defaults, a table with a missing member is refused and changes nothing.
//
// The setters are not synchronised: call them before the library starts.
// The installed functions themselves are called from every library thread.

#include <cstddef>
#include <cstdint>

#include "engine/ZQAL/src/ZQAL_Result.h"

struct ZQAL_AllocatorHooks {
    void* (*alloc)(size_t bytes);
    // Required by the setter; the library itself never asks for alignment.
    void* (*allocAligned)(size_t alignment, size_t bytes);
    void (*free)(void* block);
};

// The open hook opens the UTF-8 path for reading bytes and calls exactly one
// of the two callbacks, possibly later or on another thread; it returns what
// that callback returned.
using ZQAL_FileOpened = int32_t (*)(void* file, void* user);
using ZQAL_FileFailed = int32_t (*)(void* user);

struct ZQAL_FileHooks {
    int32_t (*open)(const char* path, void* user, ZQAL_FileOpened onOpened, ZQAL_FileFailed onFailed);
    int32_t (*close)(void* file);
    size_t (*read)(void* destination, size_t elementSize, size_t elementCount, void* file);
    // origin has the C meanings: 0 start, 1 current, 2 end. 0 on success.
    int32_t (*seek)(void* file, int32_t offset, int32_t origin);
    int32_t (*tell)(void* file);
};

// Levels: 2 error, 3 warning, 4 information, 5 detail.
struct ZQAL_LogHook {
    void (*log)(int32_t level, const char* message);
};

// The mutexes must be recursive: the library takes its context lock again on
// a thread that already holds it.
struct ZQAL_MutexHooks {
    void* (*create)(void* owner);
    void (*destroy)(void* mutex);
    void (*lock)(void* mutex);
    void (*unlock)(void* mutex);
};

using ZQAL_ThreadProc = uint32_t (*)(void* argument);

// A library thread polls stopRequested in its loop and ends when it is set;
// join raises that request, waits for the thread and frees the thread object.
struct ZQAL_ThreadHooks {
    void (*create)(void** thread, ZQAL_ThreadProc proc, void* argument);
    void (*join)(void* thread);
    void (*sleep)(uint32_t milliseconds);
    bool (*stopRequested)(void* thread);
};

int32_t ZQAL_SetAllocatorHooks(const ZQAL_AllocatorHooks* hooks);
int32_t ZQAL_SetFileHooks(const ZQAL_FileHooks* hooks);
int32_t ZQAL_SetLogHook(const ZQAL_LogHook* hook);
int32_t ZQAL_SetMutexHooks(const ZQAL_MutexHooks* hooks);
int32_t ZQAL_SetThreadHooks(const ZQAL_ThreadHooks* hooks);

// Fills table with the file functions the engine installs (paths are UTF-8
// and opened as they are) and returns it.
ZQAL_FileHooks* ZQAL_GetDefaultFileHooks(ZQAL_FileHooks* table);
