#pragma once
// The engine's growable pointer array. The base class only drops its slots;
// owning variants override ClearAt to release the element first.

#include <cstdint>

#include "engine/Platform/MemoryManager.h"

template <typename T>
class cArray {
public:
    cArray() = default;
    cArray(const cArray&) = delete;
    cArray& operator=(const cArray&) = delete;

    virtual ~cArray() { Clear(); }

    // Empties slot index. False when index is beyond the array or there is no array.
    virtual bool ClearAt(uint64_t index)
    {
        if (index >= m_length || m_items == nullptr)
            return false;
        m_items[index] = nullptr;
        return true;
    }

    // Every slot through ClearAt, then the array itself is freed.
    void Clear()
    {
        for (uint64_t i = 0; i < m_length; ++i)
            ClearAt(i);
        if (m_items != nullptr)
            MemoryManager_Free(m_items);
        m_items = nullptr;
        m_length = 0;
    }

    // Slots at n and above go through ClearAt; new slots are empty.
    void SetLength(uint64_t n)
    {
        if (n == m_length)
            return;
        for (uint64_t i = n; i < m_length; ++i)
            ClearAt(i);
        if (n == 0) {
            if (m_items != nullptr)
                MemoryManager_Free(m_items);
            m_items = nullptr;
            m_length = 0;
            return;
        }
        // A byte count that would overflow asks for an impossible block instead
        // of a tiny one, so the failure is reported rather than overrun.
        uint64_t bytes = n > UINT64_MAX / sizeof(T) ? UINT64_MAX : n * sizeof(T);
        T* items = static_cast<T*>(MemoryManager_Realloc(m_items, bytes, "Files/Platform/cArray", __LINE__, false));
        if (items == nullptr)
            return; // the old array stays as it was
        for (uint64_t i = m_length; i < n; ++i)
            items[i] = nullptr;
        m_items = items;
        m_length = n;
    }

    uint64_t Length() const { return m_length; }
    T* Items() { return m_items; }
    T& operator[](uint64_t index) { return m_items[index]; }
    const T& operator[](uint64_t index) const { return m_items[index]; }

protected:
    uint64_t m_length = 0;
    T* m_items = nullptr;
};

// A pointer array that owns memory-manager blocks: dropping a slot frees its block.
template <typename T>
class cOwningArrayFree : public cArray<T> {
public:
    ~cOwningArrayFree() override { this->Clear(); }

    bool ClearAt(uint64_t index) override
    {
        if (index >= this->m_length || this->m_items == nullptr)
            return false;
        if (this->m_items[index] != nullptr)
            MemoryManager_Free(this->m_items[index]);
        this->m_items[index] = nullptr;
        return true;
    }
};
