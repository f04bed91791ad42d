/*
 * Keeps a growable stack of object pointers, pushed and popped in last-in, first-out order.
 * Popping lowers the depth but keeps the memory for later pushes.
 */
#include "engine/Files/Code/Collector/GC_Roots.h"

#include <cstdint>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"

namespace {

struct RootStack {
    ZQObjectBase** entries = nullptr;
    int depth = 0;
    int capacity = 0;
};
RootStack g_Roots;

} // namespace

bool GCRoots_Push(ZQObjectBase* object)
{
    if (g_Roots.depth == g_Roots.capacity) {
        // The limit is tested only when the array is full, so ordinary pushes skip it. False means
        // nothing was pushed: a matching pop would then drop an earlier entry.
        if (g_Roots.capacity >= GCRoots_MaxDepth) {
            ReportRuntimeError("GC root stack overflow: more than %d entries pushed and not popped", GCRoots_MaxDepth);
            return false;
        }
        const int capacity = g_Roots.capacity == 0 ? 1 : g_Roots.capacity * 2;
        auto* grown = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            g_Roots.entries, static_cast<uint64_t>(capacity) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (grown == nullptr) return false; // the allocator has reported the failure
        g_Roots.entries = grown;
        g_Roots.capacity = capacity;
    }
    g_Roots.entries[g_Roots.depth++] = object;
    return true;
}

void GCRoots_Pop(int n)
{
    if (n <= 0) return;
    // Popping more than is there empties the stack: depth 2 with n = 5 gives 0, never a negative
    // depth.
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
