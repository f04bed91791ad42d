#pragma once
// Shared pieces of the collector tests: a root object standing in for the
// global object, small graph builders, and liveness checks that never touch
// freed memory (a freed object is recognised by its weak reference or by the
// table slot it held).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Collection.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Room/Room_ScriptInstances.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"

// Member slots the tests use for references (any slot id is a valid key).
constexpr int32_t kTestSlot = 5000;
constexpr int32_t kContainerSlot = 4999;

class GCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Timing_Init();
        Code_Variable_Init(0);
        // First name after the reset, so it keeps one slot across tests.
        disposeSlot_ = Code_Variable_FindOrAdd("@@Dispose@@");
        GC_Stop();
        GC_Reset();
        GC_SetEnabled(true);
        GC_SetTargetFrameTime(100000);
        GC_SetThreadSwitch(true);
        GC_SetNewObjectGeneration(0);
        // A test that made many objects leaves a high marks-per-slice
        // estimate behind, which would let the next one mark in one step.
        g_Collector.estimate = 0.0f;
        g_Collector.previousLive = -1;
        MainLoop_SetRunning(false);
        Runner_SetHeadless(false);
        Room_SetCurrent(-1);

        // The stand-in for the global object: made in generation 4 and a
        // root of it, holding the root container as the real one does.
        GC_SetNewObjectGeneration(4);
        root_ = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        GCRootsGuard keep(root_);
        ZQObjectBase* container = ObjectContainer_GetRoot();
        GC_SetNewObjectGeneration(0);
        GC_AddRoot(GC_GetGeneration(4), root_);
        root_->SetSlotObject(kContainerSlot, container, 0);
        GC_HighestDroppedGeneration = -1;
    }

    void TearDown() override
    {
        MainLoop_SetRunning(false);
        // Everything the test made goes; the container and what it holds stay.
        ZQObjectBase* container = ObjectContainer_GetRoot();
        GC_RemoveFromGenerationMaps(root_);
        ClearMembers(root_);
        GC_AddRoot(GC_GetGeneration(0), container);
        GC_AddRoot(GC_GetGeneration(4), container);
        GC_Collect(4);
        GC_Stop();
        GC_SetNewObjectGeneration(0);
    }

    // Sets every member of an object to undefined.
    static void ClearMembers(ZQObjectBase* object)
    {
        if (object->varMap == nullptr) return;
        std::vector<int32_t> slots;
        for (int32_t i = 0; i < object->varMap->Capacity(); ++i) {
            const SlotMap::Cell* cell = object->varMap->CellAt(i);
            if (SlotMap::IsUsed(*cell)) slots.push_back(cell->key);
        }
        RValue undefined{};
        undefined.kind = KIND_UNDEFINED;
        for (int32_t slot : slots) object->SetSlotValue(slot, &undefined, 0);
    }

    static ZQObjectBase* NewStruct() { return ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT); }

    static void Link(ZQObjectBase* holder, int32_t slot, ZQObjectBase* target)
    {
        holder->SetSlotObject(slot, target, 0);
    }
    static void Unlink(ZQObjectBase* holder, int32_t slot)
    {
        RValue undefined{};
        undefined.kind = KIND_UNDEFINED;
        holder->SetSlotValue(slot, &undefined, 0);
    }

    // A weak reference to target, kept alive by the root in the given slot.
    CWeakRef* Watch(ZQObjectBase* target, int32_t slot)
    {
        auto* weak = new CWeakRef();
        weak->m_Target = target;
        target->AddWeakRef(weak);
        Link(root_, slot, weak);
        return weak;
    }

    // Registered in the object table at the index it had (a freed object has
    // left it; the slot may hold a newer object by now).
    static bool Registered(const ZQObjectBase* object, int32_t index)
    {
        return ObjectTable_Get(index) == object;
    }

    static int32_t LiveObjects() { return g_ObjectTable.count; }

    // Runs automatic steps until the collector is idle again.
    static int CollectUntilIdle(int maxSteps = 100000)
    {
        int steps = 0;
        do {
            GC_Collect(-1);
            ++steps;
        } while (GC_GetState() != GCState_Idle && steps < maxSteps);
        return steps;
    }

    static bool InMap(int32_t generation, ZQObjectBase* object)
    {
        return GC_GetGeneration(generation)->map->Find(object) != nullptr;
    }

    ZQObjectBase* root_ = nullptr;
    int32_t disposeSlot_ = -1;
};
