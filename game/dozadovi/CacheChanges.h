#pragma once
// Counts of the changes made to the element and model caches' tables of
// names. While a count stands still, every name of that table resolves to
// what it resolved to when last looked up, so a lookup whose answer was
// kept need not be made again. Every change to a table counts one.

#include <cstdint>

namespace game::dz {

inline uint64_t element_cache_changes = 0;
inline uint64_t model_cache_changes = 0;

inline void NoteElementCacheChange()
{
    ++element_cache_changes;
}

inline void NoteModelCacheChange()
{
    ++model_cache_changes;
}

} // namespace game::dz
