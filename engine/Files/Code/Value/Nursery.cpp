#include "engine/Files/Code/Value/Nursery.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

namespace {

constexpr const char* kTag = "Platform/MemoryManager";
constexpr size_t kAlign = 16;
// An overflow block starts with the link to the previous overflow block,
// padded so that the area after it stays aligned.
constexpr size_t kLinkBytes = 16;
// Requests beyond this are refused: the growth by half must stay far from
// wrapping, and no text of a script value is this long.
constexpr size_t kLargestRequest = size_t{1} << 31;

struct NurseryState {
    char* mainBlock = nullptr;
    size_t mainSize = 0;
    char* bump = nullptr;
    size_t left = 0;
    size_t totalSize = 0;
    char* lastHandedOut = nullptr;
    char* extraBlocks = nullptr; // newest overflow block; each links to the previous one
    int extraCount = 0;
};

NurseryState g_Nursery;

Mutex* NurseryMutex()
{
    static Mutex holder;
    static std::once_flag made;
    std::call_once(made, [] { Mutex_Init(&holder, "NurseryMutex"); });
    return &holder;
}

char* AllocBlock(size_t bytes)
{
    auto* block = static_cast<char*>(MemoryManager_AllocAligned(bytes, static_cast<int>(kAlign), kTag, __LINE__));
    if (block != nullptr) std::memset(block, 0, bytes);
    return block;
}

} // namespace

void* Nursery_Alloc(size_t n)
{
    if (n > kLargestRequest) {
        ReportRuntimeError("Nursery_Alloc: request of %zu bytes is too large", n);
        return nullptr;
    }
    n = (n + kAlign - 1) & ~(kAlign - 1);
    if (n == 0) n = kAlign;

    MutexGuard lock(NurseryMutex());
    NurseryState& s = g_Nursery;
    if (s.left < n) {
        size_t total = s.totalSize * 3 / 2;
        if (total < n) total = n * 3 / 2;
        total = (total + kAlign - 1) & ~(kAlign - 1);
        char* block = AllocBlock(total + kLinkBytes);
        if (block == nullptr) return nullptr; // the manager has reported it
        std::memcpy(block, &s.extraBlocks, sizeof(char*));
        s.extraBlocks = block;
        ++s.extraCount;
        s.totalSize = total;
        s.bump = block + kLinkBytes;
        s.left = total;
    }
    char* handed = s.bump;
    s.bump += n;
    s.left -= n;
    s.lastHandedOut = handed;
    return handed;
}

void Nursery_Release(void* block)
{
    if (block == nullptr) return;
    MutexGuard lock(NurseryMutex());
    NurseryState& s = g_Nursery;
    if (block != s.lastHandedOut) return;
    auto* p = static_cast<char*>(block);
    s.left += static_cast<size_t>(s.bump - p);
    s.bump = p;
    // Only one step back: a second release of the same block must not give
    // back bytes handed out after it.
    s.lastHandedOut = nullptr;
}

void Nursery_Reset()
{
    MutexGuard lock(NurseryMutex());
    NurseryState& s = g_Nursery;
    char* block = s.extraBlocks;
    while (block != nullptr) {
        char* previous = nullptr;
        std::memcpy(&previous, block, sizeof(char*));
        MemoryManager_Free(block);
        block = previous;
    }
    s.extraBlocks = nullptr;
    s.extraCount = 0;
    if (s.mainSize != s.totalSize) {
        char* resized = s.totalSize != 0 ? AllocBlock(s.totalSize) : nullptr;
        MemoryManager_Free(s.mainBlock);
        s.mainBlock = resized;
        s.mainSize = resized != nullptr ? s.totalSize : 0;
        if (resized == nullptr) s.totalSize = 0;
    }
    s.bump = s.mainBlock;
    s.left = s.mainSize;
    s.lastHandedOut = nullptr;
}

size_t Nursery_TotalSize()
{
    MutexGuard lock(NurseryMutex());
    return g_Nursery.totalSize;
}

int Nursery_ExtraBlockCount()
{
    MutexGuard lock(NurseryMutex());
    return g_Nursery.extraCount;
}
