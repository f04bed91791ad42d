// Containers and the collector: a struct held only by a container stays
// alive through full and young collections and goes once the container lets
// go of it; the proxy exists only once something collectable was stored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "tests/engine/Files/Code/gc_test_support.h"

namespace {

class DsCollectorTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        DsTables_Reset();
    }
    void TearDown() override
    {
        DsTables_Reset();
        GCTest::TearDown();
    }

    static RValue StructValue(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }
    static RValue Number(double d)
    {
        RValue v{};
        v.InitReal(d);
        return v;
    }
};

// One container kind: how to store a value into it and how to let go of
// everything, and where its proxy lives. A grid's clear fills every cell
// and keeps its proxy; the others detach it.
struct Holder {
    const char* name;
    std::function<void(const RValue&)> store;
    std::function<void()> release;
    std::function<DS_GCProxy*()> proxy;
    bool releaseDetaches = true;
};

std::vector<Holder> Holders(CDS_List& list, CDS_Map& mapValue, CDS_Map& mapKey, CDS_Grid& grid, CDS_Stack& stack,
                            CDS_Queue& queue, CDS_Priority& priorityValue, CDS_Priority& priorityKey)
{
    RValue zero{};
    zero.InitReal(0);
    return {
        {"list", [&](const RValue& v) { list.Add(v); }, [&] { list.Clear(); }, [&] { return list.m_Proxy; }},
        {"map value", [&, zero](const RValue& v) { mapValue.Set(zero, v, nullptr); }, [&] { mapValue.Clear(); },
         [&] { return mapValue.m_Proxy; }},
        {"map key", [&, zero](const RValue& v) { mapKey.Add(v, zero); }, [&] { mapKey.Clear(); },
         [&] { return mapKey.m_Proxy; }},
        {"grid", [&](const RValue& v) { grid.CellOp(DS_GRID_SET, 0, 1, 1, v); }, [&, zero] { grid.Clear(zero); },
         [&] { return grid.m_proxy; }, false},
        {"stack", [&](const RValue& v) { stack.Push(v); }, [&] { stack.Clear(); }, [&] { return stack.m_Proxy; }},
        {"queue", [&](const RValue& v) { queue.Enqueue(v); }, [&] { queue.Clear(); }, [&] { return queue.m_Proxy; }},
        {"priority value", [&, zero](const RValue& v) { priorityValue.Add(v, zero); }, [&] { priorityValue.Clear(); },
         [&] { return priorityValue.m_Proxy; }},
        {"priority", [&, zero](const RValue& v) { priorityKey.Add(zero, v); }, [&] { priorityKey.Clear(); },
         [&] { return priorityKey.m_Proxy; }},
    };
}

TEST_F(DsCollectorTest, ContainersKeepTheirStructsAlive)
{
    CDS_List list;
    CDS_Map mapValue, mapKey;
    CDS_Grid grid(2, 2);
    CDS_Stack stack;
    CDS_Queue queue;
    CDS_Priority priorityValue, priorityKey;
    int32_t slot = 10;
    for (const Holder& holder : Holders(list, mapValue, mapKey, grid, stack, queue, priorityValue, priorityKey)) {
        SCOPED_TRACE(holder.name);
        holder.store(Number(1)); // numbers need no proxy
        EXPECT_EQ(holder.proxy(), nullptr);

        ZQObjectBase* held = NewStruct();
        CWeakRef* watch = Watch(held, slot++);
        holder.store(StructValue(held));
        ASSERT_NE(holder.proxy(), nullptr);
        for (int32_t generation : {0, 1, 4, 0}) GC_Collect(generation);
        EXPECT_EQ(watch->m_Target, held);

        holder.release();
        if (holder.releaseDetaches) {
            EXPECT_EQ(holder.proxy(), nullptr);
            holder.store(Number(2)); // a store after the clear makes no new proxy
            EXPECT_EQ(holder.proxy(), nullptr);
        }
        GC_Collect(4);
        EXPECT_EQ(watch->m_Target, nullptr);
    }
}

// An array held by a list, and a struct inside that array.
TEST_F(DsCollectorTest, ArraysInContainersKeepTheirElements)
{
    CDS_List list;
    ZQObjectBase* inner = NewStruct();
    CWeakRef* watch = Watch(inner, 10);
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    RValue element = StructValue(inner);
    Array_SetElement(&array, &element, nullptr, 0);
    list.Add(array);
    array.Free();
    GC_Collect(4);
    EXPECT_EQ(watch->m_Target, inner);
    list.Delete(0);
    GC_Collect(4);
    EXPECT_EQ(watch->m_Target, nullptr);
}

// A proxy that has grown old is the holder the write barrier sees: a young
// struct stored into its container survives young collections.
TEST_F(DsCollectorTest, OldProxyRemembersYoungStores)
{
    CDS_List list;
    GC_SetNewObjectGeneration(2);
    ZQObjectBase* first = NewStruct();
    list.Add(StructValue(first));
    GC_SetNewObjectGeneration(0);
    ASSERT_EQ(list.m_Proxy->m_Generation, 2);

    ZQObjectBase* young = NewStruct();
    CWeakRef* watch = Watch(young, 10);
    list.Add(StructValue(young));
    GC_Collect(0);
    GC_Collect(1);
    GC_Collect(0);
    EXPECT_EQ(watch->m_Target, young);
    list.Clear();
    GC_Collect(4);
    EXPECT_EQ(watch->m_Target, nullptr);
}

// Destroying a container through its table detaches the proxy too, and the
// proxy itself is collected afterwards.
TEST_F(DsCollectorTest, DestroyedContainersLetGo)
{
    const int32_t index = DsTable_Add(DS_KIND_MAP, new CDS_Map());
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
    ZQObjectBase* held = NewStruct();
    CWeakRef* watchHeld = Watch(held, 10);
    map->Add(Number(1), StructValue(held));
    CWeakRef* watchProxy = Watch(map->m_Proxy, 11);
    GC_Collect(4);
    EXPECT_NE(watchProxy->m_Target, nullptr);
    DsTable_Destroy(DS_KIND_MAP, index);
    GC_Collect(4);
    EXPECT_EQ(watchHeld->m_Target, nullptr);
    EXPECT_EQ(watchProxy->m_Target, nullptr);
}

} // namespace
