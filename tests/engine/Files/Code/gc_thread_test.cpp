// The collector thread: hand-over, the main thread's half of the freeing,
// freeing the same objects with the thread on and off, and stop-and-join.

#include "tests/engine/Files/Code/gc_test_support.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Platform/MemoryManager.h"

namespace {

std::string g_Console;

class ConsoleCapture {
public:
    ConsoleCapture() : saved_(ConsoleOutputHook)
    {
        g_Console.clear();
        ConsoleOutputHook = [](const char* text) { g_Console += text; };
    }
    ~ConsoleCapture() { ConsoleOutputHook = saved_; }

private:
    ConsoleOutputHookFn saved_;
};

class GCThreadTest : public GCTest {
protected:
    void TearDown() override
    {
        GCTest::TearDown();
        EXPECT_FALSE(GC_ThreadRunning());
    }

    // A graph with cycles, arrays holding strings and structs, and weak
    // references to every object; the root keeps some of it.
    std::vector<CWeakRef*> BuildGraph()
    {
        std::vector<ZQObjectBase*> nodes;
        for (int i = 0; i < 60; ++i) nodes.push_back(NewStruct());
        for (int i = 0; i < 60; ++i) {
            Link(nodes[i], 1, nodes[(i * 7 + 3) % 60]);
            if (i % 4 == 0) Link(nodes[i], 2, nodes[(i + 1) % 60]);
            nodes[i]->SetSlotString(3, "member text", 0);
        }
        for (int i = 0; i < 60; i += 6) {
            RValue array{};
            array.kind = KIND_ARRAY;
            array.pArray = Array_Create();
            RValue text{};
            RValue_MakeString(&text, "element text");
            Array_SetElement(&array, &text, nullptr, 0);
            text.Free();
            RValue element{};
            element.InitObject(nodes[(i + 2) % 60]);
            Array_SetElement(&array, &element, nullptr, 1);
            nodes[i]->SetSlotValue(4, &array, 0);
            array.Free();
        }
        Link(root_, 20, nodes[0]);
        Link(root_, 21, nodes[13]);
        std::vector<CWeakRef*> watches;
        for (int i = 0; i < 60; ++i) watches.push_back(Watch(nodes[i], 100 + i));
        return watches;
    }

    void MakeLongChainAndStartMarking()
    {
        ZQObjectBase* previous = root_;
        int32_t slot = 20;
        for (int i = 0; i < 300; ++i) {
            ZQObjectBase* link = NewStruct();
            previous->SetSlotObject(slot, link, 0);
            previous = link;
            slot = 1;
        }
        GC_SetTargetFrameTime(0);
        GC_Collect(-1);
        ASSERT_EQ(GC_GetState(), GCState_Marking);
    }

    // The objects registered in the table (compared by address only).
    static std::set<const ZQObjectBase*> LiveSet()
    {
        std::set<const ZQObjectBase*> live;
        for (int32_t i = 0; i < g_ObjectTable.capacity; ++i) {
            if (const ZQObjectBase* object = ObjectTable_Get(i)) live.insert(object);
        }
        return live;
    }

    static std::vector<bool> Cleared(const std::vector<CWeakRef*>& watches)
    {
        std::vector<bool> cleared;
        for (const CWeakRef* watch : watches) cleared.push_back(watch->m_Target == nullptr);
        return cleared;
    }
};

TEST_F(GCThreadTest, TheSameObjectsAreFreedWithTheThreadOnAndOff)
{
    std::vector<bool> cleared[2];
    int32_t freed[2] = {};
    for (int threadOn = 0; threadOn < 2; ++threadOn) {
        if (threadOn != 0) GC_StartThread();
        GC_SetThreadSwitch(threadOn != 0);
        // Only this round's objects are counted: garbage that earlier tests
        // left inside the index range the graph takes is swept as well.
        const std::set<const ZQObjectBase*> earlier = LiveSet();
        std::vector<CWeakRef*> watches = BuildGraph();
        std::set<const ZQObjectBase*> made = LiveSet();
        for (const ZQObjectBase* object : earlier) made.erase(object);
        CollectUntilIdle();
        cleared[threadOn] = Cleared(watches);
        GC_WaitForThread();
        const std::set<const ZQObjectBase*> live = LiveSet();
        for (const ZQObjectBase* object : made) freed[threadOn] += live.count(object) == 0 ? 1 : 0;
        // Drop this round's graph before the next one.
        ClearMembers(root_);
        root_->SetSlotObject(kContainerSlot, ObjectContainer_GetRoot(), 0);
        GC_Collect(1);
        GC_WaitForThread();
    }
    EXPECT_EQ(cleared[0], cleared[1]);
    EXPECT_EQ(freed[0], freed[1]);
    EXPECT_GT(freed[0], 0);
    int kept = 0;
    for (bool c : cleared[0]) kept += c ? 0 : 1;
    EXPECT_GT(kept, 0);
}

// Accessors made by Property_Create are a class of their own: the collector
// destroys them, with the thread on and off, rather than recycling them.
TEST_F(GCThreadTest, AccessorsMadeByPropertyCreateAreDestroyedWithTheThreadOnAndOff)
{
    for (int threadOn = 0; threadOn < 2; ++threadOn) {
        if (threadOn != 0) GC_StartThread();
        GC_SetThreadSwitch(threadOn != 0);
        ZQObjectBase* holder = NewStruct();
        Link(root_, 20, holder);
        ZQObjectBase* kept = Property_Create(nullptr, nullptr, nullptr);
        Link(holder, 1, kept);
        ZQObjectBase* dropped = Property_Create(holder, nullptr, nullptr);
        CWeakRef* keptWatch = Watch(kept, 10);
        CWeakRef* droppedWatch = Watch(dropped, 11);
        CollectUntilIdle();
        GC_WaitForThread();
        EXPECT_EQ(keptWatch->m_Target, kept) << threadOn;
        EXPECT_EQ(droppedWatch->m_Target, nullptr) << threadOn;
        ClearMembers(root_);
        root_->SetSlotObject(kContainerSlot, ObjectContainer_GetRoot(), 0);
        GC_Collect(1);
        GC_WaitForThread();
    }
}

TEST_F(GCThreadTest, SweptObjectsAreHandedOverAndReachTheFreeListsAfterProcessing)
{
    GC_StartThread();
    ZQObjectBase* garbage = NewStruct();
    garbage->SetSlotString(1, "text", 0);
    CWeakRef* watch = Watch(garbage, 10);

    CollectUntilIdle();
    // Weak references read undefined as soon as the sweep is done.
    EXPECT_EQ(watch->m_Target, nullptr);
    RValue result{};
    result.kind = KIND_UNSET;
    CWeakRef::GetRef(result, Object_AsInstance(watch), Object_AsInstance(watch), 0, nullptr);
    EXPECT_EQ(result.Kind(), KIND_UNDEFINED);

    GC_WaitForThread();
    EXPECT_FALSE(GC_ReleaseListsPending());
    bool onFreeList = false;
    for (ZQObjectBase* o = ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT); o != nullptr; o = o->m_Next) {
        onFreeList = onFreeList || o == garbage;
    }
    EXPECT_TRUE(onFreeList);
}

TEST_F(GCThreadTest, WithTheSwitchOffObjectsGoToTheFreeListsDuringTheStep)
{
    GC_StartThread();
    GC_SetThreadSwitch(false);
    ZQObjectBase* garbage = NewStruct();
    GC_Collect(-1);
    ASSERT_EQ(GC_GetState(), GCState_Idle);
    EXPECT_EQ(ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT), garbage);
    EXPECT_FALSE(GC_BatchPending());
}

TEST_F(GCThreadTest, StopAndJoinFinishesPendingWorkAndCanStartAgain)
{
    for (int round = 0; round < 3; ++round) {
        GC_StartThread();
        ASSERT_TRUE(GC_ThreadRunning());
        BuildGraph();
        ClearMembers(root_);
        root_->SetSlotObject(kContainerSlot, ObjectContainer_GetRoot(), 0);
        const int32_t before = LiveObjects();
        CollectUntilIdle();
        GC_Collect(-1); // a second sweep: the first batch's holders wait for it
        GC_Stop();
        EXPECT_FALSE(GC_ThreadRunning());
        EXPECT_FALSE(GC_BatchPending());
        EXPECT_FALSE(GC_ReleaseListsPending());
        EXPECT_LT(LiveObjects(), before);
    }
    // Marking in progress is dropped by the stop too.
    MakeLongChainAndStartMarking();
    GC_Stop();
    EXPECT_EQ(GC_GetState(), GCState_Idle);
}

std::thread::id g_DestroyedOn;
int g_Destroyed = 0;

class Owned final : public RValueOwnedObject {
public:
    ~Owned() override
    {
        g_DestroyedOn = std::this_thread::get_id();
        ++g_Destroyed;
    }
};

TEST_F(GCThreadTest, AnObjectOwnedByAFreedStructIsDestroyedOnTheMainThread)
{
    GC_StartThread();
    g_Destroyed = 0;
    ZQObjectBase* garbage = NewStruct();
    RValue* cell = garbage->GetOrCreateSlot(1);
    cell->kind = KIND_PTR;
    cell->flags = RVALUE_FLAG_OWNS_OBJECT;
    cell->ptr = new Owned();
    CollectUntilIdle();
    GC_WaitForThread();
    EXPECT_EQ(g_Destroyed, 1);
    EXPECT_EQ(g_DestroyedOn, std::this_thread::get_id());
}

TEST_F(GCThreadTest, MainThreadReleasesWhatTheThreadLeftForIt)
{
    ConsoleCapture console;
    GCReleaseLists lists;
    RValue* text = static_cast<RValue*>(RValuePool_Alloc());
    RValue_MakeString(text, "released on the main thread");
    RValue* owned = static_cast<RValue*>(RValuePool_Alloc());
    owned->kind = KIND_PTR;
    owned->flags = RVALUE_FLAG_OWNS_OBJECT;
    owned->ptr = new Owned();
    RValue* number = static_cast<RValue*>(RValuePool_Alloc());
    number->InitReal(1.0);
    number->flags = 0;
    lists.AddValue(text, true);
    lists.AddValue(owned, true);
    lists.AddValue(number, true);

    GC_ReleaseLists_ReleaseValues(&lists);
    EXPECT_EQ(g_DestroyedOn, std::this_thread::get_id());
    EXPECT_EQ(lists.valueCount, 0);
    EXPECT_NE(g_Console.find("Invalid rval found in decref list\n"), std::string::npos);
}

TEST_F(GCThreadTest, TheMainThreadsHalfIsSlicedAndTheFreeListsWaitForItsEnd)
{
    GC_StartThread();
    std::vector<ZQObjectBase*> garbage;
    for (int i = 0; i < 3000; ++i) {
        ZQObjectBase* object = NewStruct();
        object->SetSlotString(1, ("member text " + std::to_string(i)).c_str(), 0);
        garbage.push_back(object);
    }
    CollectUntilIdle();
    while (GC_BatchPending()) std::this_thread::yield();
    ASSERT_TRUE(GC_ReleaseListsPending());

    // The next collection releases the strings a few at a time with a
    // budget of 0; until the last one the structs stay off the free lists,
    // since a value still to release may lie in their storage.
    GC_SetTargetFrameTime(0);
    const std::unordered_set<const ZQObjectBase*> isGarbage(garbage.begin(), garbage.end());
    const auto onFreeList = [&] {
        int found = 0;
        for (ZQObjectBase* o = ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT); o != nullptr; o = o->m_Next) {
            found += isGarbage.count(o) != 0 ? 1 : 0;
        }
        return found;
    };
    int steps = 0;
    while (GC_ReleaseListsPending() && steps < 100000) {
        EXPECT_EQ(onFreeList(), 0);
        GC_Collect(-1);
        ++steps;
    }
    EXPECT_GT(steps, 10);
    EXPECT_FALSE(GC_ReleaseListsPending());
    EXPECT_EQ(onFreeList(), static_cast<int>(garbage.size()));
}

// The thread leaves the main thread only the member tables it would keep as
// spares, at most so many of each size; the rest it deletes itself, and a
// table of a size no spare has goes at once. Those it leaves are spared a
// slice at a time, and the count starts again for the next batch.
TEST_F(GCThreadTest, TheThreadLeavesOnlyTheMemberTablesTheMainThreadKeeps)
{
    GCReleaseLists lists;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3 * ZQObjectBase_SpareTablesPerClass; ++i) lists.AddMemberTable(new SlotMap(16));
        for (int i = 0; i < 10; ++i) lists.AddMemberTable(new SlotMap(4096));
        EXPECT_EQ(lists.memberTableCount, ZQObjectBase_SpareTablesPerClass);
        int slices = 1;
        while (!GC_ReleaseLists_ReleaseSome(&lists, 16)) ++slices;
        EXPECT_EQ(slices, ZQObjectBase_SpareTablesPerClass / 16);
        EXPECT_EQ(lists.memberTableCount, 0);
    }
}

// Structs whose members are all numbers leave no values to release, only
// their member tables: when many die at once, the main thread's half of their
// freeing still takes several steps at a budget of 0, and every struct
// reaches the free list in the end.
TEST_F(GCThreadTest, ManyDyingStructsAreFreedOverSeveralStepsAndAllInTheEnd)
{
    GC_StartThread();
    constexpr int kGarbage = 3000;
    std::vector<ZQObjectBase*> garbage;
    std::vector<CWeakRef*> watches;
    for (int i = 0; i < kGarbage; ++i) {
        ZQObjectBase* object = NewStruct();
        for (int32_t slot = 1; slot <= 20; ++slot) object->SetSlotReal(slot, i + slot, 0);
        garbage.push_back(object);
        if (i % 100 == 0) watches.push_back(Watch(object, 100 + i / 100));
    }
    CollectUntilIdle();
    for (const CWeakRef* watch : watches) EXPECT_EQ(watch->m_Target, nullptr);
    while (GC_BatchPending()) std::this_thread::yield();
    ASSERT_TRUE(GC_ReleaseListsPending());

    int steps = 1;
    while (!GC_ProcessReleaseListsWithin(0, Timing_GetMicroseconds()) && steps < 100000) ++steps;
    EXPECT_GT(steps, 1);
    EXPECT_FALSE(GC_ReleaseListsPending());
    const std::unordered_set<const ZQObjectBase*> isGarbage(garbage.begin(), garbage.end());
    int onFreeList = 0;
    for (ZQObjectBase* o = ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT); o != nullptr; o = o->m_Next) {
        onFreeList += isGarbage.count(o) != 0 ? 1 : 0;
    }
    EXPECT_EQ(onFreeList, kGarbage);
}

// A collection forced in the middle of a sweep, a reset and a stop finish
// that sweep on the main thread, freeing there what the walk has not reached
// yet. Structs handed over earlier hold arrays whose holders lie lower in the
// table and are among those freed at once: the values the thread lists for
// release from those structs must be released before the bodies they point
// at are gone. The suite's bodies are heap blocks, so the address sanitizer
// sees a release that comes too late within the call; one left for after it
// would write into the blocks of a body's size made then, which take the
// freed bodies' places.
TEST_F(GCThreadTest, EndingASweepEarlyReleasesHandedOverValuesBeforeFreeingTheirArrays)
{
    struct Case {
        const char* name;
        void (*end)();
    };
    // The reset last: it forgets the root, which later rounds would need.
    const Case cases[] = {
        {"a complete collection", [] {
             GC_SetTargetFrameTime(100000);
             GC_Collect(0);
         }},
        {"a stop", [] { GC_Stop(); }},
        {"a reset", [] { GC_Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_StartThread();
        GC_SetTargetFrameTime(100000);
        constexpr int kPairs = 40;
        // The arrays first, so that they take lower slots than their structs.
        std::vector<RValueArray*> arrays;
        for (int i = 0; i < kPairs; ++i) arrays.push_back(Array_Create());
        std::vector<ZQObjectBase*> structs;
        std::vector<int32_t> structIndex;
        for (int i = 0; i < kPairs; ++i) {
            ZQObjectBase* holder = NewStruct();
            RValue array{};
            array.kind = KIND_ARRAY;
            array.pArray = arrays[i];
            holder->SetSlotValue(1, &array, 0);
            array.Free();
            structs.push_back(holder);
            structIndex.push_back(holder->m_TableIndex);
        }
        // Kept apart: the bodies are gone once the holders are freed.
        std::vector<const ZQObjectBase*> holders;
        std::vector<int32_t> arrayIndex;
        int32_t highestArray = -1;
        for (RValueArray* array : arrays) {
            holders.push_back(array->holder);
            arrayIndex.push_back(array->holder->m_TableIndex);
            highestArray = std::max(highestArray, array->holder->m_TableIndex);
        }
        for (int32_t index : structIndex) ASSERT_GT(index, highestArray);

        // Slices at a budget of 0 until one of the structs has been handed over.
        GC_SetTargetFrameTime(0);
        const auto anyHandedOver = [&] {
            for (int i = 0; i < kPairs; ++i) {
                if (!Registered(structs[i], structIndex[i])) return true;
            }
            return false;
        };
        for (int steps = 0; steps < 100000 && !(GC_GetState() == GCState_Sweeping && anyHandedOver()); ++steps) {
            GC_Collect(-1);
        }
        ASSERT_EQ(GC_GetState(), GCState_Sweeping);
        ASSERT_GT(GC_HandOver_Count(), 0);
        for (int i = 0; i < kPairs; ++i) ASSERT_TRUE(Registered(holders[i], arrayIndex[i]));

        c.end();
        EXPECT_EQ(GC_GetState(), GCState_Idle);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 2 * kPairs; ++i) {
            auto* block = static_cast<unsigned char*>(
                MemoryManager_Alloc(sizeof(RValueArray), __FILE__, __LINE__, false));
            std::memset(block, 0xA5, sizeof(RValueArray));
            blocks.push_back(block);
        }
        GC_WaitForThread();
        int changed = 0;
        for (unsigned char* block : blocks) {
            for (size_t b = 0; b < sizeof(RValueArray); ++b) {
                if (block[b] != 0xA5) {
                    ++changed;
                    break;
                }
            }
            MemoryManager_Free(block);
        }
        EXPECT_EQ(changed, 0);
        for (int i = 0; i < kPairs; ++i) {
            EXPECT_FALSE(Registered(structs[i], structIndex[i]));
            EXPECT_FALSE(Registered(holders[i], arrayIndex[i]));
        }
    }
}

} // namespace
