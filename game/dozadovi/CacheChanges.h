#pragma once
// The count of the changes made to the element cache's table of names.
// While it stands still, every name of that table resolves to what it
// resolved to when last looked up, so a lookup whose answer was kept need
// not be made again. Every change to the table counts one. And the place of
// such a kept answer in a table of 2^bits, by an object's address.

#include <cstddef>
#include <cstdint>

namespace game::dz {

inline uint64_t element_cache_changes = 0;

inline void NoteElementCacheChange()
{
    ++element_cache_changes;
}

// Objects lie at a fixed spacing: the address is mixed before it is cut
// down, or they would crowd into a few places.
inline size_t KeptAnswerPlace(const void* object, int bits)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(object);
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

} // namespace game::dz
