// The steps of a with statement that need no instances: the next visit, the
// end and the freeing of the visit list. Its start, which walks the
// instances its target names, comes through g_WithWalk.

#include "engine/Files/Code/Compiled/CompiledCode.h"

#include "engine/Platform/MemoryManager.h"

namespace {

// No instances: the list stays empty, self and other are kept for the end.
int NoInstancesToWalk(WithIterator* it, CInstance** self, CInstance** other, const RValue*)
{
    it->FreeList();
    it->savedSelf = *self;
    it->savedOther = *other;
    return -1;
}

} // namespace

constinit WithWalkTable g_WithWalk{NoInstancesToWalk};

void WithIterator::FreeList()
{
    if (list != nullptr) MemoryManager_Free(list);
    list = nullptr;
    cursor = nullptr;
}

bool WithNext(WithIterator* it, CInstance** self)
{
    if (it->list == nullptr || it->cursor == nullptr || it->cursor <= it->list) return false;
    --it->cursor;
    if (*it->cursor == nullptr) return false;
    *self = *it->cursor;
    return true;
}

void WithEnd(WithIterator* it, CInstance** self, CInstance** other)
{
    it->FreeList();
    *self = it->savedSelf;
    *other = it->savedOther;
}
