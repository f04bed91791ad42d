/*
 * Forwards allocation, resizing and freeing to the memory manager and keeps no state.
 */
#include "engine/Files/Code/Value/Code_Memory.h"

#include "engine/Platform/MemoryManager.h"

namespace {
constexpr const char* kMemoryTag = "Files/Code/Code_Main";
}

void* Code_Alloc(size_t n)
{
    // __LINE__ is this line, so the tag cannot tell callers apart.
    return MemoryManager_Alloc(n, kMemoryTag, __LINE__, false);
}

void* Code_Realloc(void* block, size_t n)
{
    return MemoryManager_Realloc(block, n, kMemoryTag, __LINE__, false);
}

void Mem_Free(void* block)
{
    MemoryManager_Free(block);
}

// Makes the same call as Mem_Free, so the two are interchangeable.
void Mem_Release(void* block)
{
    MemoryManager_Free(block);
}
