#pragma once
// Growth of the sequence objects' native arrays: the capacity doubles from 1
// until it holds what is wanted, sizes computed in 64 bits.

#include <cstdint>

#include "engine/Platform/MemoryManager.h"

// Makes items hold at least wanted entries; false (nothing changed) when
// wanted is out of the i32 range or memory ran out.
template <class T>
bool SequenceArray_Reserve(T*& items, int32_t& capacity, int64_t wanted)
{
    if (wanted <= capacity) return true;
    if (wanted > INT32_MAX / 2) return false;
    int64_t grown = capacity == 0 ? 1 : capacity;
    while (grown < wanted) grown *= 2;
    if (MemoryManager_ReallocPtr(&items, sizeof(T) * static_cast<uint64_t>(grown), __FILE__, __LINE__) == nullptr)
        return false;
    capacity = static_cast<int32_t>(grown);
    return true;
}

template <class T>
void SequenceArray_Free(T*& items, int32_t& count, int32_t& capacity)
{
    MemoryManager_Free(items);
    items = nullptr;
    count = 0;
    capacity = 0;
}
