#pragma once
// The list container behind ds_list_*: a growable array of values.
//
// Slots from count to capacity - 1 hold the number 0. Storing copies the
// value (strings and arrays gain a reference); removing or overwriting
// releases the list's reference. A list is destroyed through its handle
// table (DsTable_Destroy), which clears it first so that the lists and maps
// it marks as nested are destroyed with it. Main thread; Clear takes
// "DsMutex".

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DS_GCProxy;

class CDS_List {
public:
    CDS_List() = default;
    // Releases every value (without destroying nested containers: that is
    // the clear's work), frees the slots and detaches the proxy.
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    // Appends. The storage grows by 16 slots while below 128, then by an
    // eighth of the capacity.
    void Add(const RValue& value);
    // Inserts before index; index = count appends; outside 0..count does nothing.
    void Insert(int32_t index, const RValue& value);
    // Removes the value at index; outside 0..count - 1 does nothing.
    void Delete(int32_t index);
    // Stores at index, extending the list with the number 0 up to it. A
    // negative index raises "DS_LIST index is negative (%d)\n", one at or
    // beyond DS_MAX_VALUES a runtime error of its own; nothing is stored
    // then. previousOut (a value the caller holds, or null) receives a copy
    // of what the slot held before (0 for a new position). Returns
    // previousOut.
    RValue* Set(int32_t index, const RValue& value, RValue* previousOut);
    // Overwrites an existing position; outside 0..count - 1 raises
    // "ds_list_replace :: Trying to access an out-of-bounds index [| %d]".
    void Replace(int32_t index, const RValue& value);
    // The slot at index, or null outside 0..count - 1.
    RValue* Get(int32_t index);
    // The first index whose value equals value (within the precision), or -1.
    int32_t FindIndex(const RValue& value);

    int32_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }

    // Under "DsMutex": destroys the lists and maps that marked values name,
    // releases every value, count 0 (the storage stays), detaches the proxy.
    void Clear();
    // A copy of source's values, marks included (both lists then name the
    // same nested containers); the old values are released. Null clears.
    void Copy(const CDS_List* source);
    // Stable merge sort by the value comparison, ascending or descending.
    // Values move without reference changes.
    void Sort(bool ascending);
    // count x 8 swaps of two positions drawn from the engine's generator.
    void Shuffle();

    // The hexadecimal text form (a new memory-manager text) and its reader;
    // see DS_Text.h.
    char* Write() const;
    bool Read(const char* text, bool legacy);

    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    RValue* m_Items = nullptr;
    uint32_t m_DestroyStamp = 0; // the cascade that is clearing or destroying it
    DS_GCProxy* m_Proxy = nullptr;

    // Resizes the storage to capacity slots (new ones hold 0); the count is
    // cut to fit.
    void Resize(int32_t capacity);
};
