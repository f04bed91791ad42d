/*
 * Keeps the root stack in one growing array that is reused and not shrunk by pops. Pushes and pops
 * must pair up, which GCRootsGuard does by scope.
 */
#include "engine/Files/Code/GC_Roots.h"

#include <cstdint>

#include "engine/Platform/MemoryManager.h"

namespace {

struct RootStack {
    ZQObjectBase** entries = nullptr;
    int depth = 0;
    int capacity = 0;
};
RootStack g_Roots;

} // namespace

void GCRoots_Push(ZQObjectBase* object)
{
    if (g_Roots.depth == g_Roots.capacity) {
        // Doubling gives capacities 1, 2, 4, 8, so repeated pushes seldom reallocate.
        const int capacity = g_Roots.capacity == 0 ? 1 : g_Roots.capacity * 2;
        auto* grown = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            g_Roots.entries, static_cast<uint64_t>(capacity) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (grown == nullptr) return; // the allocator has reported the failure
        // Stored after the null test, so a failed growth keeps the old array and its entries.
        g_Roots.entries = grown;
        g_Roots.capacity = capacity;
    }
    g_Roots.entries[g_Roots.depth++] = object;
}

void GCRoots_Pop(int n)
{
    if (n <= 0) return;
    // Popping 5 from a depth of 3 gives 0, not -2.
    g_Roots.depth = n >= g_Roots.depth ? 0 : g_Roots.depth - n;
}

ZQObjectBase* GCRoots_Top()
{
    return g_Roots.depth > 0 ? g_Roots.entries[g_Roots.depth - 1] : nullptr;
}

int GCRoots_Depth()
{
    return g_Roots.depth;
}
