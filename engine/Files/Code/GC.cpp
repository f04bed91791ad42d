#include "engine/Files/Code/GC.h"

#include "engine/Files/Run/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Generation of new objects: the game-data load raises it while it creates
// the objects that live for the whole game; that load does not exist yet.
int32_t g_NewObjectGeneration = 0;

struct RootStack {
    ZQObjectBase** entries = nullptr;
    int depth = 0;
    int capacity = 0;
};
RootStack g_Roots;

} // namespace

int32_t GC_HighestDroppedGeneration = -1;

int32_t GC_GetNewObjectGeneration()
{
    return g_NewObjectGeneration;
}

void GC_WriteBarrier(ZQObjectBase* holder, ZQObjectBase* stored)
{
    if (!IsMainThread()) {
        ThreadSafety_Check("You are copying a struct/array to another struct/array or a data structure on a thread");
    }
    if (holder == nullptr || stored == nullptr) return;
    // Incremental shading and generational tracking join here with the collector.
}

void GC_NoteDroppedReference(ZQObjectBase* object)
{
    if (object == nullptr) return;
    if (object->m_Generation > GC_HighestDroppedGeneration) GC_HighestDroppedGeneration = object->m_Generation;
}

void GCRoots_Push(ZQObjectBase* object)
{
    if (g_Roots.depth == g_Roots.capacity) {
        int capacity = g_Roots.capacity == 0 ? 1 : g_Roots.capacity * 2;
        auto* grown = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            g_Roots.entries, static_cast<uint64_t>(capacity) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (grown == nullptr) return; // the allocator has reported the failure
        g_Roots.entries = grown;
        g_Roots.capacity = capacity;
    }
    g_Roots.entries[g_Roots.depth++] = object;
}

void GCRoots_Pop(int n)
{
    if (n <= 0) return;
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
