// Collections: what is freed, what survives, the write barrier during
// incremental marking, generations, promotion and compaction.

#include "tests/engine/Files/Code/gc_test_support.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Debug/DebuggerInstance.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

TEST_F(GCTest, UnreachableCycleIsFreedWhileAReachableChainStays)
{
    ZQObjectBase* a = NewStruct();
    ZQObjectBase* b = NewStruct();
    Link(a, 1, b);
    Link(b, 1, a);
    CWeakRef* watchA = Watch(a, 10);
    CWeakRef* watchB = Watch(b, 11);
    ZQObjectBase* c = NewStruct();
    ZQObjectBase* d = NewStruct();
    Link(root_, 20, c);
    Link(c, 1, d);
    CWeakRef* watchD = Watch(d, 12);

    GC_Collect(0);

    EXPECT_EQ(watchA->m_Target, nullptr);
    EXPECT_EQ(watchB->m_Target, nullptr);
    EXPECT_EQ(watchD->m_Target, d);
    EXPECT_EQ(ObjectTable_Get(c->m_TableIndex), c);
    EXPECT_EQ(ObjectTable_Get(d->m_TableIndex), d);
    ASSERT_EQ(c->FindSlot(1)->pObj, d);
}

// A generation's record is made on its first use, which may come after
// objects of that generation were made (at start-up, before any collection).
TEST_F(GCTest, ObjectsMadeBeforeTheFirstUseOfTheirGenerationAreCollected)
{
    GC_GetGeneration(0)->Destroy();
    ZQObjectBase* early = NewStruct();
    CWeakRef* watch = Watch(early, 10);

    GC_Collect(0);

    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST_F(GCTest, BarrierRemembersTheGlobalObjectForAStructStoredIntoIt)
{
    ZQObjectBase* young = NewStruct();
    Link(root_, 20, young);
    // The holder is remembered, from the young object's generation up to its
    // own; the young object itself nowhere.
    for (int32_t g = 0; g <= 3; ++g) EXPECT_TRUE(InMap(g, root_)) << g;
    for (int32_t g = 0; g <= 4; ++g) EXPECT_FALSE(InMap(g, young)) << g;
    EXPECT_EQ(young->m_Flags & (ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS), 0);
    // Same generation: nothing to remember.
    ZQObjectBase* other = NewStruct();
    Link(young, 1, other);
    EXPECT_FALSE(InMap(0, other));
}

TEST_F(GCTest, YoungStructInAnOldObjectSurvivesYoungCollectionsAndGoesOnceDropped)
{
    GC_SetNewObjectGeneration(2);
    ZQObjectBase* old = NewStruct();
    GC_SetNewObjectGeneration(0);
    Link(root_, 20, old);
    ZQObjectBase* young = NewStruct();
    CWeakRef* watch = Watch(young, 10);
    Link(old, 1, young);
    EXPECT_TRUE(InMap(0, old));
    EXPECT_TRUE(InMap(1, old));

    // Generation 0 and 1 collections never visit the old object itself.
    GC_Collect(0);
    GC_Collect(1);
    GC_Collect(0);
    EXPECT_EQ(watch->m_Target, young);

    Unlink(old, 1);
    EXPECT_EQ(GC_HighestDroppedGeneration, 0);
    CollectUntilIdle();
    GCStats stats;
    GC_GetStats(&stats);
    EXPECT_GE(stats.generationCollected, 1);
    EXPECT_EQ(watch->m_Target, nullptr);
}

// Accessor values (kind 11) hold a collected object that nothing counts; a
// copy into an old container must still run the barrier.
TEST_F(GCTest, YoungAccessorStoredIntoOldContainersSurvivesYoungCollections)
{
    GC_SetNewObjectGeneration(2);
    ZQObjectBase* oldStruct = NewStruct();
    RValue oldArray{};
    oldArray.kind = KIND_ARRAY;
    oldArray.pArray = Array_Create();
    GC_SetNewObjectGeneration(0);
    Link(root_, 20, oldStruct);
    root_->SetSlotValue(21, &oldArray, 0);
    ASSERT_EQ(oldArray.pArray->holder->m_Generation, 2);

    ZQObjectBase* inStruct = NewStruct();
    ZQObjectBase* inArray = NewStruct();
    CWeakRef* watchStruct = Watch(inStruct, 10);
    CWeakRef* watchArray = Watch(inArray, 11);
    RValue accessor{};
    accessor.kind = KIND_ACCESSOR;
    accessor.pObj = inStruct;
    oldStruct->SetSlotValue(1, &accessor, 0);
    accessor.pObj = inArray;
    Array_SetElement(&oldArray, &accessor, nullptr, 0);
    EXPECT_TRUE(InMap(0, oldStruct));
    EXPECT_TRUE(InMap(0, oldArray.pArray->holder));

    GC_Collect(0);
    GC_Collect(1);
    EXPECT_EQ(watchStruct->m_Target, inStruct);
    EXPECT_EQ(watchArray->m_Target, inArray);

    // Dropped, they go like any young object.
    Unlink(oldStruct, 1);
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;
    Array_SetElement(&oldArray, &undefined, nullptr, 0);
    GC_Collect(2);
    EXPECT_EQ(watchStruct->m_Target, nullptr);
    EXPECT_EQ(watchArray->m_Target, nullptr);
}

// An object that an older holder lets go of (the root container an
// instance leaves when it is destroyed, a list it is taken out of, the
// global object's member overwritten) is freed by the next collection of its
// own generation, with what it holds, also after promotion has moved it up.
TEST_F(GCTest, WhatAnOlderHolderLetsGoIsFreedByTheNextCollectionOfItsGeneration)
{
    GC_SetNewObjectGeneration(2);
    ZQObjectBase* oldList = NewStruct();
    GC_SetNewObjectGeneration(0);
    Link(root_, 20, oldList);

    struct Case {
        const char* holder;
        int32_t promoteBy; // collection that moves the object up first; -1: none
        std::function<void(ZQObjectBase*)> hold;
        std::function<void(ZQObjectBase*)> letGo;
    };
    const Case cases[] = {
        {"the root container", -1, [](ZQObjectBase* o) { ObjectContainer_Add(o); },
         [](ZQObjectBase* o) { ObjectContainer_Remove(o); }},
        {"an older struct", -1, [&](ZQObjectBase* o) { Link(oldList, 1, o); }, [&](ZQObjectBase*) { Unlink(oldList, 1); }},
        {"the global object", -1, [&](ZQObjectBase* o) { Link(root_, 21, o); },
         [&](ZQObjectBase*) { Unlink(root_, 21); }},
        {"the root container, after a promotion", 2, [](ZQObjectBase* o) { ObjectContainer_Add(o); },
         [](ZQObjectBase* o) { ObjectContainer_Remove(o); }},
        {"the global object, after a promotion", 3, [&](ZQObjectBase* o) { Link(root_, 21, o); },
         [&](ZQObjectBase*) { Unlink(root_, 21); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        ZQObjectBase* object = NewStruct();
        ZQObjectBase* part = NewStruct();
        Link(object, 1, part);
        CWeakRef* watchObject = Watch(object, 10);
        CWeakRef* watchPart = Watch(part, 11);
        c.hold(object);
        if (c.promoteBy >= 0) GC_Collect(c.promoteBy);
        const int32_t generation = object->m_Generation;
        ASSERT_EQ(generation, c.promoteBy >= 0 ? 1 : 0);

        GC_Collect(generation);
        ASSERT_EQ(watchObject->m_Target, object) << "held, it stays";
        ASSERT_EQ(watchPart->m_Target, part);

        c.letGo(object);
        GC_Collect(generation);
        EXPECT_EQ(watchObject->m_Target, nullptr);
        EXPECT_EQ(watchPart->m_Target, nullptr);
    }
}

// The root container goes at game end and the collection that follows frees
// what it held: the root prototype must not be handed out afterwards.
TEST_F(GCTest, ReleasingTheGlobalRootsForgetsTheRootPrototype)
{
    ZQObjectBase* oldRoot = Prototypes_InitRoot();
    // What the old container holds stays alive for the other tests of this
    // process (so does its global object): the container is kept by the new
    // one.
    GCObjectContainer* oldContainer = ObjectContainer_GetRoot();
    ZQObjectBase* global = GlobalObject;
    GlobalObject = nullptr;
    GC_ReleaseGlobalRoots();
    GlobalObject = global;
    // The next game's global object holds the new container.
    Link(root_, kContainerSlot, ObjectContainer_GetRoot());
    ObjectContainer_Add(oldContainer);

    ZQObjectBase* root = Prototypes_InitRoot();
    EXPECT_NE(root, oldRoot);
    EXPECT_STREQ(root->m_ClassName, "struct");
    EXPECT_NE(ObjectContainer_GetRoot()->m_Set->Find(root), nullptr);
    EXPECT_NE(root->FindSlot(Prototypes_ToStringSlot()), nullptr);
    RValue made{};
    JS_NewObject(&made);
    EXPECT_EQ(made.pObj->m_Prototype, root);

    GC_Collect(4);
    EXPECT_EQ(ObjectTable_Get(root->m_TableIndex), root);
    EXPECT_EQ(Prototypes_InitRoot(), root);
}

// A chain long enough that marking takes several steps at a budget of 0.
std::vector<ZQObjectBase*> MakeChain(ZQObjectBase* root, int32_t slot, int length)
{
    std::vector<ZQObjectBase*> chain;
    ZQObjectBase* previous = root;
    int32_t previousSlot = slot;
    for (int i = 0; i < length; ++i) {
        ZQObjectBase* link = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        previous->SetSlotObject(previousSlot, link, 0);
        chain.push_back(link);
        previous = link;
        previousSlot = 1;
    }
    return chain;
}

TEST_F(GCTest, WritesDuringIncrementalMarkingKeepWhatTheyStore)
{
    std::vector<ZQObjectBase*> chain = MakeChain(root_, 20, 300);
    ZQObjectBase* end = chain.back();
    ZQObjectBase* movedToNew = NewStruct();
    ZQObjectBase* movedToMarked = NewStruct();
    Link(end, 2, movedToNew);
    Link(end, 3, movedToMarked);
    CWeakRef* watchMovedToNew = Watch(movedToNew, 10);
    CWeakRef* watchMovedToMarked = Watch(movedToMarked, 11);

    GC_SetTargetFrameTime(0);
    // Marking starts from the remembered holders, the global object among
    // them; steps go on until the chain's head is marked.
    int steps = 0;
    do {
        GC_Collect(-1);
        ++steps;
    } while (GC_GetState() == GCState_Marking && chain.front()->m_LastMark != GC_CollectionCounter && steps < 1000);
    ASSERT_EQ(GC_GetState(), GCState_Marking);
    ASSERT_EQ(chain.front()->m_LastMark, GC_CollectionCounter);
    ASSERT_NE(end->m_LastMark, GC_CollectionCounter) << "the chain's end must not be marked yet";

    // Made while marking: survives this collection although nothing holds it.
    ZQObjectBase* fresh = NewStruct();
    CWeakRef* watchFresh = Watch(fresh, 12);
    // Moved from the unvisited end into a new object and into a visited one.
    ZQObjectBase* newHolder = NewStruct();
    Link(newHolder, 1, movedToNew);
    Link(chain.front(), 2, movedToMarked);
    Unlink(end, 2);
    Unlink(end, 3);

    CollectUntilIdle();
    EXPECT_EQ(watchFresh->m_Target, fresh);
    EXPECT_EQ(watchMovedToNew->m_Target, movedToNew);
    EXPECT_EQ(watchMovedToMarked->m_Target, movedToMarked);

    // The next collection treats them like any other object.
    GC_SetTargetFrameTime(100000);
    GC_Collect(0);
    EXPECT_EQ(watchFresh->m_Target, nullptr);
    EXPECT_EQ(watchMovedToNew->m_Target, nullptr);
    EXPECT_EQ(watchMovedToMarked->m_Target, movedToMarked);
}

TEST_F(GCTest, BudgetSlicesMarkingAcrossSteps)
{
    MakeChain(root_, 20, 400);
    GC_SetTargetFrameTime(0);
    const int steps = CollectUntilIdle();
    EXPECT_GT(steps, 4);
    GCStats stats;
    GC_GetStats(&stats);
    EXPECT_GE(stats.objectsTouched, 400);

    // A full request completes in one step whatever the budget.
    GC_RequestFullCollection();
    GC_Collect(-1);
    EXPECT_EQ(GC_GetState(), GCState_Idle);
    GC_GetStats(&stats);
    EXPECT_EQ(stats.generationCollected, 3);
}

// A game that makes more objects in a frame than the step budget could free
// (an instance made and dropped every frame, with its methods and holders)
// must not outgrow the collector while a run is recorded or played back:
// the collector then frees on this thread by its own work clock, and its
// steps take more work as the game makes more.
TEST_F(GCTest, SteppedCollectionsKeepUpWithAGameThatMakesMoreThanTheBudgetFreesPerStep)
{
    GameClock_SetStepped(true);
    GC_SetTargetFrameTime(100);
    constexpr int kPerStep = 300;
    constexpr int kSteps = 1500;
    int32_t most = 0;
    for (int step = 0; step < kSteps; ++step) {
        // One frame's garbage: a holder of members, kept by the root only
        // until the next frame's replaces it.
        ZQObjectBase* frame = NewStruct();
        for (int i = 0; i < kPerStep; ++i) {
            ZQObjectBase* member = NewStruct();
            for (int32_t m = 0; m < 8; ++m) member->SetSlotString(1 + m, "frame", 0);
            Link(frame, 1 + i, member);
        }
        Link(root_, 20, frame);
        GC_Collect(-1);
        if (step >= kSteps / 2) most = std::max(most, LiveObjects());
    }
    GameClock_SetStepped(false);
    // Some frames' worth waiting for a collection is fine; a growth with the
    // number of frames played is not (at the plain budget the table held
    // well over 200,000 by the end).
    EXPECT_LT(most, 30 * kPerStep);
}

// The objects made while a collection is under way widen a step's budget
// only on the stepped clock; on wall time a step keeps its plain budget
// however much the game makes, so a burst of objects never stalls a frame.
TEST_F(GCTest, ObjectsMadeDuringACollectionWidenTheStepOnlyOnTheSteppedClock)
{
    GC_SetTargetFrameTime(100);
    for (const bool stepped : {true, false}) {
        // Young, so that the collection must mark all of it.
        MakeChain(root_, 20, 200000);
        GameClock_SetStepped(stepped);
        // The first step starts the collection from idle, at the plain budget.
        GC_Collect(-1);
        ASSERT_NE(GC_GetState(), GCState_Idle) << "stepped " << stepped;
        int steps = 1;
        while (GC_GetState() != GCState_Idle && steps < 10) {
            for (int i = 0; i < 10000; ++i) NewStruct();
            GC_Collect(-1);
            ++steps;
        }
        GameClock_SetStepped(false);
        if (stepped) {
            EXPECT_LE(steps, 5) << "the steps did not grow with the objects made";
        } else {
            EXPECT_NE(GC_GetState(), GCState_Idle) << "a wall-time step grew past its budget in " << steps << " steps";
        }
        Unlink(root_, 20);
        GC_RequestFullCollection();
        GC_Collect(-1);
    }
}

// The remembered holders and the root container's members sit in sets
// ordered by their addresses. While a run is recorded or played back they
// are queued for marking in the order of their table places, so that a
// collection sliced over steps gets as far in each step in every run that
// made the same objects, wherever the allocator put them.
TEST_F(GCTest, SteppedRootsAreMarkedInTheOrderOfTheirTablePlaces)
{
    constexpr int kEach = 64;
    std::vector<ZQObjectBase*> holders, members;
    GC_SetNewObjectGeneration(2);
    for (int i = 0; i < kEach; ++i) holders.push_back(NewStruct());
    GC_SetNewObjectGeneration(0);
    for (int i = 0; i < kEach; ++i) {
        Link(root_, 100 + i, holders[i]);
        Link(holders[i], 1, NewStruct());
        members.push_back(NewStruct());
        ObjectContainer_Add(members.back());
    }
    GameClock_SetStepped(true);
    GC_SetTargetFrameTime(0);
    GC_Collect(-1);
    GameClock_SetStepped(false);
    for (const std::vector<ZQObjectBase*>* group : {&holders, &members}) {
        std::vector<int32_t> queued;
        for (int32_t i = 0; i < GC_MarkList_Count(); ++i) {
            const GCMarkEntry* entry = GC_MarkList_At(i);
            if (entry->kind != GCMARK_ENTRY_OBJECT) continue;
            const auto* object = static_cast<const ZQObjectBase*>(entry->target);
            if (std::find(group->begin(), group->end(), object) != group->end()) queued.push_back(object->m_TableIndex);
        }
        EXPECT_EQ(queued.size(), group->size()) << (group == &holders ? "holders" : "container members");
        EXPECT_TRUE(std::is_sorted(queued.begin(), queued.end())) << (group == &holders ? "holders" : "container members");
    }
    GC_Collect(0);
    for (ZQObjectBase* member : members) ObjectContainer_Remove(member);
}

TEST_F(GCTest, AHugeStructIsWalkedASliceAtATimeAndKeepsWhatItHolds)
{
    // Member slots hash to themselves + 1, so these fill cells 45537 up to
    // the last cell of a 65536-cell map and wrap into cell 0.
    constexpr int32_t kMembers = 20000;
    constexpr int32_t kFirstSlot = 45536;
    ZQObjectBase* huge = NewStruct();
    Link(root_, 1, huge);
    std::vector<ZQObjectBase*> children;
    std::vector<int32_t> indexes;
    for (int32_t i = 0; i < kMembers; ++i) {
        ZQObjectBase* child = NewStruct();
        Link(huge, kFirstSlot + i, child);
        children.push_back(child);
        indexes.push_back(child->m_TableIndex);
    }
    ASSERT_EQ(huge->varMap->Capacity(), 65536);

    GC_SetTargetFrameTime(0);
    int steps = 0;
    do {
        GC_Collect(-1);
        ++steps;
    } while (huge->m_LastMark != GC_CollectionCounter && steps < 1000);
    ASSERT_EQ(GC_GetState(), GCState_Marking);
    EXPECT_LT(GC_MarkList_Count(), kMembers / 4) << "the members are queued a slice at a time, not in one step";

    // Between steps the script adds members whose home is near the end of
    // the cells: the members there move on and wrap round into the first
    // cells, which the walk has passed. It must not lose them.
    for (int32_t m = 1; m <= 40; ++m) Link(huge, 65529 + 65536 * m, huge);
    for (int32_t i = 0; i < 10; ++i) Unlink(huge, kFirstSlot + i);
    CollectUntilIdle();
    for (int32_t i = 10; i < kMembers; ++i) {
        ASSERT_TRUE(Registered(children[static_cast<size_t>(i)], indexes[static_cast<size_t>(i)])) << "member " << i;
    }

    GC_SetTargetFrameTime(100000);
    GC_Collect(0);
    for (int32_t i = 0; i < 10; ++i) EXPECT_FALSE(Registered(children[static_cast<size_t>(i)], indexes[static_cast<size_t>(i)]));
    for (int32_t i = 10; i < kMembers; ++i) {
        ASSERT_TRUE(Registered(children[static_cast<size_t>(i)], indexes[static_cast<size_t>(i)])) << "member " << i;
    }
}

TEST_F(GCTest, FullRequestFreesGenerationsZeroToThreeButNotFour)
{
    std::vector<CWeakRef*> watches;
    for (int32_t g = 0; g <= 4; ++g) {
        GC_SetNewObjectGeneration(g);
        ZQObjectBase* garbage = NewStruct();
        GC_SetNewObjectGeneration(0);
        watches.push_back(Watch(garbage, 10 + g));
    }
    GC_SetTargetFrameTime(0);
    GC_RequestFullCollection();
    GC_Collect(-1);
    for (int32_t g = 0; g <= 3; ++g) EXPECT_EQ(watches[g]->m_Target, nullptr) << g;
    EXPECT_NE(watches[4]->m_Target, nullptr);

    // Automatic collections never reach generation 4 either.
    for (int i = 0; i < 20; ++i) CollectUntilIdle();
    EXPECT_NE(watches[4]->m_Target, nullptr);
    GC_CollectAll();
    EXPECT_EQ(watches[4]->m_Target, nullptr);
}

TEST_F(GCTest, DroppingAnOldReferenceRaisesTheNextTarget)
{
    GC_SetNewObjectGeneration(2);
    ZQObjectBase* old = NewStruct();
    GC_SetNewObjectGeneration(0);
    Link(root_, 20, old);
    CWeakRef* watch = Watch(old, 10);
    Unlink(root_, 20);
    EXPECT_EQ(GC_HighestDroppedGeneration, 2);

    CollectUntilIdle();
    GCStats stats;
    GC_GetStats(&stats);
    EXPECT_EQ(stats.generationCollected, 3);
    EXPECT_EQ(GC_HighestDroppedGeneration, -1);
    EXPECT_EQ(watch->m_Target, nullptr);
}

TEST_F(GCTest, CollectAllDoesNothingHeadless)
{
    ZQObjectBase* garbage = NewStruct();
    CWeakRef* watch = Watch(garbage, 10);
    Runner_SetHeadless(true);
    GC_CollectAll();
    EXPECT_EQ(watch->m_Target, garbage);
    Runner_SetHeadless(false);
    GC_SetEnabled(false);
    GC_CollectAll();
    EXPECT_EQ(watch->m_Target, nullptr);
    EXPECT_FALSE(GC_IsEnabled()) << "the automatic switch is restored";
    // Switched off, automatic steps do nothing.
    ZQObjectBase* more = NewStruct();
    CWeakRef* watchMore = Watch(more, 11);
    GC_Collect(-1);
    EXPECT_EQ(watchMore->m_Target, more);
}

TEST_F(GCTest, OnlyLargerCollectionsPromoteAndMapsFollow)
{
    ZQObjectBase* kept = NewStruct();
    Link(root_, 20, kept);
    ASSERT_EQ(kept->m_Generation, 0);

    struct Step {
        int32_t collect;
        int32_t generationAfter;
    };
    const Step steps[] = {{0, 0}, {1, 0}, {2, 1}, {2, 1}, {3, 2}, {3, 2}, {4, 3}, {4, 3}};
    for (const Step& step : steps) {
        GC_Collect(step.collect);
        EXPECT_EQ(kept->m_Generation, step.generationAfter) << "after collecting " << step.collect;
        // Its holder stays remembered in the generation it moved to.
        EXPECT_TRUE(InMap(kept->m_Generation, root_)) << "after collecting " << step.collect;
        const IndexRange& range = *GC_GenerationRange(kept->m_Generation);
        EXPECT_TRUE(kept->m_TableIndex >= range.lowest && kept->m_TableIndex <= range.highest);
    }
}

TEST_F(GCTest, SparseYoungRangeIsCompacted)
{
    std::vector<ZQObjectBase*> kept;
    int32_t lowest = INT32_MAX;
    for (int i = 0; i < 200; ++i) {
        ZQObjectBase* object = NewStruct();
        lowest = std::min(lowest, object->m_TableIndex);
        if (i % 10 == 0) {
            Link(root_, 100 + i, object);
            kept.push_back(object);
        }
    }
    GC_Collect(0);
    const IndexRange& range = *GC_GenerationRange(0);
    for (ZQObjectBase* object : kept) {
        EXPECT_EQ(ObjectTable_Get(object->m_TableIndex), object);
        EXPECT_GE(object->m_TableIndex, range.lowest);
        EXPECT_LE(object->m_TableIndex, range.highest);
    }
    // The survivors (and the few objects the fixture made) now sit together.
    EXPECT_LT(range.highest - range.lowest, 60);
    // The table hands out the slots after them next.
    ZQObjectBase* next = NewStruct();
    EXPECT_LE(next->m_TableIndex, range.highest + 1);
}

TEST_F(GCTest, StatisticsDescribeTheLastCollection)
{
    for (int i = 0; i < 5; ++i) NewStruct();
    Link(root_, 20, NewStruct());
    GC_Collect(0);
    GCStats stats;
    GC_GetStats(&stats);
    EXPECT_EQ(stats.numGenerations, 5);
    EXPECT_EQ(stats.generationCollected, 0);
    EXPECT_GE(stats.objectsCollected, 5);
    EXPECT_GE(stats.objectsTouched, 1);
    EXPECT_GE(stats.traversalTime, 0);
    EXPECT_GE(stats.objectsInGeneration[4], 1);
    const int32_t gcFrame = stats.gcFrame;

    // A step that finishes nothing reports no collection figures.
    GC_SetEnabled(false);
    GC_Collect(-1);
    GC_GetStats(&stats);
    EXPECT_EQ(stats.objectsCollected, 0);
    EXPECT_EQ(stats.gcFrame, gcFrame);
}

TEST_F(GCTest, HelperInstancesAreRootsWhileARoomIsLoaded)
{
    // Each holder on its own, so a helper the collector does not ask for (or
    // asks another holder for) is freed while the room is loaded.
    const struct {
        const char* holder;
        void (*set)(ZQObjectBase*);
    } holders[] = {
        {"layer scripts", Room_SetLayerScriptInstance},
        {"camera scripts", Room_SetCameraScriptInstance},
        {"debugger", Debugger_SetInstance},
    };
    for (const auto& h : holders) {
        ZQObjectBase* helper = NewStruct();
        CWeakRef* watch = Watch(helper, 10);
        h.set(helper);
        Room_SetCurrent(0);
        GC_Collect(0);
        EXPECT_EQ(watch->m_Target, helper) << h.holder;
        Room_SetCurrent(-1);
        GC_Collect(0);
        EXPECT_EQ(watch->m_Target, nullptr) << h.holder;
        h.set(nullptr);
    }
}

// ---- compaction spread over steps ----------------------------------------------------------

// Drives an automatic collection of generation 2 at a budget of 0 until its
// compaction walk is under way, over young survivors spread through the table
// with garbage between them (a chain from the root, so every survivor is
// promoted from 0 to 1 by the walk).
std::vector<ZQObjectBase*> StartSlicedCompaction(ZQObjectBase* root)
{
    std::vector<ZQObjectBase*> kept;
    ZQObjectBase* holder = root;
    int32_t slot = 30;
    for (int i = 0; i < 6000; ++i) {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (i % 3 != 0) continue;
        holder->SetSlotObject(slot, object, 0);
        holder = object;
        slot = 1;
        kept.push_back(object);
    }
    GC_HighestDroppedGeneration = 1; // the next automatic collection takes generation 2
    GC_SetTargetFrameTime(0);
    for (int steps = 0; steps < 100000 && GC_GetState() != GCState_Compacting; ++steps) GC_Collect(-1);
    return kept;
}

// The survivor the walk reaches last, still waiting for its promotion.
ZQObjectBase* LastToBeWalked(const std::vector<ZQObjectBase*>& kept)
{
    return *std::max_element(kept.begin(), kept.end(), [](const ZQObjectBase* a, const ZQObjectBase* b) {
        return a->m_TableIndex < b->m_TableIndex;
    });
}

TEST_F(GCTest, ACompactionOverSeveralStepsKeepsWhatIsStoredBetweenThem)
{
    for (const bool finishByCompleteCollection : {false, true}) {
        SCOPED_TRACE(finishByCompleteCollection ? "ended by a complete collection" : "ended by its own steps");
        const std::vector<ZQObjectBase*> kept = StartSlicedCompaction(root_);
        ASSERT_EQ(GC_GetState(), GCState_Compacting);
        ZQObjectBase* waiting = LastToBeWalked(kept);
        ASSERT_EQ(waiting->m_Generation, 0) << "the walk must not have reached it yet";

        // A new struct stored into a survivor the walk has not reached: the
        // store is judged by the generation the survivor is about to get.
        ZQObjectBase* fresh = NewStruct();
        Link(waiting, 2, fresh);
        CWeakRef* watchFresh = Watch(fresh, 40);
        EXPECT_EQ(waiting->m_Generation, 1);
        EXPECT_TRUE(InMap(0, waiting));

        if (finishByCompleteCollection) {
            GC_SetTargetFrameTime(100000);
            GC_Collect(0);
        } else {
            const int steps = CollectUntilIdle();
            EXPECT_GT(steps, 1) << "the walk ran over several steps";
            GC_SetTargetFrameTime(100000);
            GC_Collect(0);
        }
        ASSERT_EQ(watchFresh->m_Target, fresh) << "only a promoted survivor holds it";
        EXPECT_EQ(fresh->m_Generation, 0);
        const IndexRange& range = *GC_GenerationRange(1);
        for (ZQObjectBase* object : kept) {
            ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
            EXPECT_EQ(object->m_Generation, 1);
            EXPECT_TRUE(object->m_TableIndex >= range.lowest && object->m_TableIndex <= range.highest);
            EXPECT_EQ(object->m_Flags & ZQOBJECT_FLAG_PROMOTED_AHEAD, 0);
        }
        // The survivors were moved down over the garbage between them.
        EXPECT_LT(range.highest - range.lowest, static_cast<int32_t>(kept.size()) + 100);

        Unlink(root_, 30);
        Unlink(root_, 40);
        GC_Collect(3);
    }
}

TEST_F(GCTest, ObjectsMadeDuringACompactionStayOutOfItsWay)
{
    const std::vector<ZQObjectBase*> kept = StartSlicedCompaction(root_);
    ASSERT_EQ(GC_GetState(), GCState_Compacting);
    std::vector<ZQObjectBase*> made;
    for (int i = 0; i < 3000; ++i) {
        ZQObjectBase* object = NewStruct();
        Link(root_, 1000 + i, object);
        made.push_back(object);
    }
    CollectUntilIdle();
    for (ZQObjectBase* object : made) {
        ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
        // Kept out of the slots the walk had still to pass, so not promoted by it.
        EXPECT_EQ(object->m_Generation, 0);
    }
}

// Unreachable structs (each with a string member) and a few the root keeps;
// marking ends with a budget of 0, so the sweep takes many steps.
struct SweepFixture {
    std::vector<ZQObjectBase*> doomed;
    std::vector<int32_t> doomedIndex;
    std::vector<ZQObjectBase*> kept;
};

SweepFixture StartSlicedSweep(ZQObjectBase* root)
{
    SweepFixture f;
    for (int i = 0; i < 2000; ++i) {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        object->SetSlotString(1, "doomed", 0);
        if (i % 100 == 0) {
            root->SetSlotObject(2000 + i, object, 0);
            f.kept.push_back(object);
        } else {
            f.doomed.push_back(object);
            f.doomedIndex.push_back(object->m_TableIndex);
        }
    }
    GC_SetTargetFrameTime(0);
    for (int steps = 0; steps < 100000 && GC_GetState() != GCState_Sweeping; ++steps) GC_Collect(-1);
    return f;
}

TEST_F(GCTest, ASweepOverSeveralStepsFreesWhatMarkingLeftAndNothingElse)
{
    for (const bool threadOn : {false, true}) {
        SCOPED_TRACE(threadOn ? "collector thread on" : "collector thread off");
        if (threadOn) GC_StartThread();
        GC_SetThreadSwitch(threadOn);
        SweepFixture f = StartSlicedSweep(root_);
        ASSERT_EQ(GC_GetState(), GCState_Sweeping);

        // Between two slices: a weak reference to an object still waiting
        // reads it as gone, one to a kept object still reads it, and an
        // object made now outlives this collection.
        CWeakRef* toDoomed = Watch(f.doomed.front(), 10);
        CWeakRef* toKept = Watch(f.kept.front(), 11);
        EXPECT_TRUE(GC_AwaitsSweep(f.doomed.front()));
        EXPECT_FALSE(GC_AwaitsSweep(f.kept.front()));
        EXPECT_EQ(toDoomed->LiveTarget(), nullptr);
        RValue result{};
        result.kind = KIND_UNSET;
        CWeakRef::GetRef(result, Object_AsInstance(toDoomed), Object_AsInstance(toDoomed), 0, nullptr);
        EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
        EXPECT_EQ(toKept->LiveTarget(), f.kept.front());
        ZQObjectBase* madeMeanwhile = NewStruct();
        EXPECT_FALSE(GC_AwaitsSweep(madeMeanwhile));
        // Followed through a weak reference: the compaction may move it.
        CWeakRef* toMade = Watch(madeMeanwhile, 12);

        int sweepSteps = 0;
        while (GC_GetState() == GCState_Sweeping && sweepSteps < 100000) {
            GC_Collect(-1);
            ++sweepSteps;
        }
        EXPECT_GT(sweepSteps, 1) << "the sweep ran over several steps";
        // To the end of this collection only (the compaction), no further.
        while (GC_GetState() != GCState_Idle) GC_Collect(-1);
        GC_WaitForThread();
        for (size_t i = 0; i < f.doomed.size(); ++i) ASSERT_FALSE(Registered(f.doomed[i], f.doomedIndex[i]));
        for (ZQObjectBase* object : f.kept) ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
        EXPECT_EQ(toMade->m_Target, madeMeanwhile);

        // (Promoted by the compaction when the collection was a larger one.)
        GC_SetTargetFrameTime(100000);
        GC_Collect(3);
        GC_WaitForThread();
        EXPECT_EQ(toMade->m_Target, nullptr) << "the next collection frees it";
        ClearMembers(root_);
        root_->SetSlotObject(kContainerSlot, ObjectContainer_GetRoot(), 0);
        GC_Collect(0);
        GC_Stop();
    }
}

TEST_F(GCTest, ACompleteCollectionDuringASweepFinishesIt)
{
    GC_StartThread();
    SweepFixture f = StartSlicedSweep(root_);
    ASSERT_EQ(GC_GetState(), GCState_Sweeping);
    GC_Collect(-1); // one slice handed over to the thread
    ASSERT_EQ(GC_GetState(), GCState_Sweeping);
    GC_SetTargetFrameTime(100000);
    GC_Collect(0);
    EXPECT_EQ(GC_GetState(), GCState_Idle);
    GC_WaitForThread();
    for (size_t i = 0; i < f.doomed.size(); ++i) ASSERT_FALSE(Registered(f.doomed[i], f.doomedIndex[i]));
    for (ZQObjectBase* object : f.kept) ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
}

TEST_F(GCTest, AnObjectRecycledBetweenSweepSlicesIsFreedOnce)
{
    GC_SetThreadSwitch(false);
    SweepFixture f = StartSlicedSweep(root_);
    ASSERT_EQ(GC_GetState(), GCState_Sweeping);
    // Freed by its owner meanwhile, as the interpreter frees a call's locals.
    ZQObjectBase* recycled = f.doomed.front();
    ZQObjectBase::Recycle(recycled, false);
    CollectUntilIdle();
    int onFreeList = 0;
    for (ZQObjectBase* o = ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT); o != nullptr; o = o->m_Next) {
        onFreeList += o == recycled ? 1 : 0;
    }
    EXPECT_EQ(onFreeList, 1);
}

// ---- what one step does at a budget of 0 ------------------------------------------------

// At a budget of 0 a step stops at its first look at the clock, so what it
// does is what the phase does between two looks: that must be a small batch
// whatever the objects hold or how they lie in the table, or a step could not
// keep a budget of any size. Each case measures the progress of one phase
// step by step, then checks that the sliced collection kept and freed what it
// must.
TEST_F(GCTest, AtABudgetOfZeroEveryPhaseDoesASmallBatchPerStep)
{
    constexpr int32_t kMembersPerDoomed = 40;
    std::vector<ZQObjectBase*> kept;
    std::vector<ZQObjectBase*> doomed;
    std::vector<int32_t> doomedIndex;

    struct Case {
        const char* phase;
        int64_t mostPerStep;
        std::function<void()> build;       // the graph, and the steps up to the phase
        std::function<int64_t()> progress; // rises as the phase works
    };
    const Case cases[] = {
        {"marking the members of one wide struct: entries queued", 64,
         [&] {
             ZQObjectBase* wide = NewStruct();
             Link(root_, 20, wide);
             for (int32_t i = 0; i < 3000; ++i) {
                 ZQObjectBase* member = NewStruct();
                 Link(wide, 100 + i, member);
                 kept.push_back(member);
             }
         },
         [] { return static_cast<int64_t>(GC_MarkList_Count()); }},
        {"sweeping on this thread structs of many members: values released", 256,
         [&] {
             GC_SetThreadSwitch(false);
             // Generation 0 is the one collected, whose count of freed objects
             // the case reads.
             g_Collector.target = 0;
             GC_HighestDroppedGeneration = -1;
             for (int32_t i = 0; i < 300; ++i) {
                 ZQObjectBase* object = NewStruct();
                 for (int32_t m = 0; m < kMembersPerDoomed; ++m) object->SetSlotString(1 + m, "doomed", 0);
                 if (i % 30 == 0) {
                     Link(root_, 2000 + i, object);
                     kept.push_back(object);
                 } else {
                     doomed.push_back(object);
                     doomedIndex.push_back(object->m_TableIndex);
                 }
             }
         },
         [] { return static_cast<int64_t>(GC_GetGeneration(0)->freed) * kMembersPerDoomed; }},
        {"compacting young survivors spread through the table: objects promoted", 64,
         [&] { kept = StartSlicedCompaction(root_); },
         [&] {
             return static_cast<int64_t>(std::count_if(kept.begin(), kept.end(),
                                                       [](const ZQObjectBase* o) { return o->m_Generation == 1; }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        kept.clear();
        doomed.clear();
        doomedIndex.clear();
        c.build();
        GC_SetTargetFrameTime(0);
        int64_t most = 0;
        int steps = 0;
        do {
            const int64_t before = c.progress();
            GC_Collect(-1);
            // (A new collection starts its counts afresh.)
            most = std::max(most, c.progress() - before);
            ++steps;
        } while (GC_GetState() != GCState_Idle && steps < 100000);
        ASSERT_EQ(GC_GetState(), GCState_Idle);
        EXPECT_GT(most, 0);
        EXPECT_LE(most, c.mostPerStep);

        for (ZQObjectBase* object : kept) ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
        for (size_t i = 0; i < doomed.size(); ++i) ASSERT_FALSE(Registered(doomed[i], doomedIndex[i]));

        GC_SetTargetFrameTime(100000);
        GC_SetThreadSwitch(true);
        ClearMembers(root_);
        root_->SetSlotObject(kContainerSlot, ObjectContainer_GetRoot(), 0);
        GC_Collect(3);
    }
}

} // namespace
