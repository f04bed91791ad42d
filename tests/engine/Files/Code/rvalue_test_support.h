#pragma once
// Shared pieces of the value tests.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"

// Restores the value model's process-wide settings after each test.
class RValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCopyOnWrite_ = g_ArrayCopyOnWrite;
        savedOwner_ = g_CurrentArrayOwner;
        savedDropped_ = GC_HighestDroppedGeneration;
        g_ArrayCopyOnWrite = 1;
        g_CurrentArrayOwner = 0;
        GC_HighestDroppedGeneration = -1;
    }
    void TearDown() override
    {
        g_ArrayCopyOnWrite = savedCopyOnWrite_;
        g_CurrentArrayOwner = savedOwner_;
        GC_HighestDroppedGeneration = savedDropped_;
    }

private:
    uint8_t savedCopyOnWrite_ = 1;
    uint64_t savedOwner_ = 0;
    int32_t savedDropped_ = -1;
};

// Arrays are freed by the collector; until it runs in these tests, a test
// destroys the holders of every array reachable from a value itself (outer
// arrays first, since destroying a holder releases its elements), then
// releases the value.
inline void DestroyValue(RValue& v)
{
    std::vector<GCArrayThing*> order;
    std::set<RValueArray*> seen;
    std::vector<RValueArray*> pending;
    if (v.Kind() == KIND_ARRAY && v.pArray != nullptr) pending.push_back(v.pArray);
    while (!pending.empty()) {
        RValueArray* array = pending.back();
        pending.pop_back();
        if (!seen.insert(array).second) continue;
        order.push_back(array->holder);
        for (int32_t i = 0; i < array->length; ++i) {
            const RValue& e = array->elements[i];
            if (e.Kind() == KIND_ARRAY && e.pArray != nullptr) pending.push_back(e.pArray);
        }
    }
    if (v.Kind() != KIND_ARRAY) v.Free();
    for (GCArrayThing* holder : order) delete holder;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
}

// A counted copy of a value.
inline RValue Copy(const RValue& v)
{
    RValue c{};
    c.CopyConstruct(v);
    return c;
}

// An array value that takes over the given values (their references move
// into the elements).
inline RValue MakeArray(std::initializer_list<RValue> items)
{
    RValue v{};
    v.kind = KIND_ARRAY;
    v.pArray = Array_Create();
    RValueArray* array = v.pArray;
    const int32_t n = static_cast<int32_t>(items.size());
    array->elements = static_cast<RValue*>(MemoryManager_Alloc(static_cast<uint64_t>(n) * sizeof(RValue), __FILE__, __LINE__, true));
    array->length = n;
    array->capacity = n;
    int32_t i = 0;
    for (const RValue& item : items) std::memcpy(static_cast<void*>(&array->elements[i++]), &item, sizeof(RValue));
    return v;
}
