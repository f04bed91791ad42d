#pragma once
// A small running world for the tests of events, objects, rooms and layers:
// a compiled game whose units call test handlers, objects made by hand, and a
// current room. The collector is switched off, so instances the room lets go
// are deleted at once and ASan sees any that stay behind.
//
// Units 0 .. 11 have the event calling style ("qvl_Object_test_<i>"), units
// 12 .. 15 the script style ("qvl_Script_test_<i>"); each calls Handlers[i].

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"

namespace world_test {

using Handler = std::function<void(CInstance* self, CInstance* other)>;

constexpr int kEventUnits = 12;
constexpr int kUnits = 16;

inline Handler Handlers[kUnits];

template <int I>
void EventUnit(CInstance* self, CInstance* other)
{
    StackTraceFrameGuard frame("qvl_Object_test", I);
    if (Handlers[I]) Handlers[I](self, other);
}

template <int I>
RValue* ScriptUnit(CInstance* self, CInstance* other, RValue* result, int, RValue**)
{
    StackTraceFrameGuard frame("qvl_Script_test", I);
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    if (Handlers[I]) Handlers[I](self, other);
    return result;
}

template <int I>
CompiledScriptFunction EventEntry()
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(&EventUnit<I>));
}

inline CompiledFunction Units[kUnits] = {
    {"qvl_Object_test_0", EventEntry<0>(), nullptr},   {"qvl_Object_test_1", EventEntry<1>(), nullptr},
    {"qvl_Object_test_2", EventEntry<2>(), nullptr},   {"qvl_Object_test_3", EventEntry<3>(), nullptr},
    {"qvl_Object_test_4", EventEntry<4>(), nullptr},   {"qvl_Object_test_5", EventEntry<5>(), nullptr},
    {"qvl_Object_test_6", EventEntry<6>(), nullptr},   {"qvl_Object_test_7", EventEntry<7>(), nullptr},
    {"qvl_Object_test_8", EventEntry<8>(), nullptr},   {"qvl_Object_test_9", EventEntry<9>(), nullptr},
    {"qvl_Object_test_10", EventEntry<10>(), nullptr}, {"qvl_Object_test_11", EventEntry<11>(), nullptr},
    {"qvl_Script_test_12", &ScriptUnit<12>, nullptr},   {"qvl_Script_test_13", &ScriptUnit<13>, nullptr},
    {"qvl_Script_test_14", &ScriptUnit<14>, nullptr},   {"qvl_Script_test_15", &ScriptUnit<15>, nullptr},
};

inline CompiledGameInfo Game = {nullptr, 0, 0, 0, kUnits, nullptr, nullptr, Units, &StackTraceHead};

// Calls a registered built-in by name; args are numbers.
inline RValue CallBuiltinByName(const char* name, CInstance* self, std::vector<double> numbers)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    std::vector<RValue> args(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        args[i] = RValue{};
        args[i].kind = KIND_NUMBER;
        args[i].val = numbers[i];
    }
    RValue result{};
    result.kind = KIND_UNDEFINED;
    RFunction* record = Function_Get(id);
    if (record == nullptr) return result;
    RFunction* saved = CurrentBuiltin;
    CurrentBuiltin = record;
    struct Restore {
        RFunction* saved;
        ~Restore() { CurrentBuiltin = saved; }
    } restore{saved};
    record->function(result, self, self, static_cast<int>(args.size()), args.data());
    return result;
}

// The world's tables made empty with a current room of its own (its
// instances numbered from 100000), for fixtures that bring the rest of their
// set-up; World_End empties them again and deletes the room.
inline CRoom* World_Begin()
{
    NewRoomCode.store(NewRoomCode_None);
    EventContext_Reset();
    Instance_SetPendingRemovalCount(0);
    Instance_SetDeferredDestroyCount(0);
    Room_SetLastInstanceId(100000);
    Layer_InitPools();
    Object_CreateInternal(1000);
    auto* room = new CRoom();
    CurrentRoom = room;
    return room;
}

inline void World_End(CRoom* room)
{
    if (room != nullptr) {
        if (CurrentRoom == room) CurrentRoom = nullptr;
        room->Clear();
        delete room;
    }
    CurrentRoom = nullptr;
    Room_ResetTable();
    Room_ResetFirstRoomEntered();
    InstanceMap_DeleteAll();
    PendingObjectChanges_Flush();
    Activation_TakePending();
    Layer_FreePendingLayers();
    Layers_DropScriptInstance();
    LayerPools_FreeAll();
    TimeLine_Free();
    Object_DeleteAll();
    NewRoomCode.store(NewRoomCode_None);
    EventContext_Reset();
    Instance_SetPendingRemovalCount(0);
    Instance_SetDeferredDestroyCount(0);
}

// An object with a name "obj<index>" and an optional parent.
inline CObject* World_MakeObject(int32_t index, int32_t parent = -1)
{
    CObject* object = Object_Add(index, ("obj" + std::to_string(index)).c_str());
    object->m_ParentIndex = parent;
    return object;
}

// Links parents and inherits events, as loading does.
inline void World_FinishObjects()
{
    Object_ForEach([](CObject* object, void*) { object->ResolveParent(); }, nullptr);
    Object_ForEach([](CObject* object, void*) { object->InheritParentEvents(); }, nullptr);
}

// The world's set-up and helpers, for fixtures that need other set-up too
// (a graphics device).
class WorldHarness {
protected:
    void Begin()
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ErrorAbortPending = false;
        savedGC_ = GC_IsEnabled();
        GC_SetEnabled(false);
        CompiledGame_Set(&Game);
        for (Handler& h : Handlers) h = nullptr;
        room_ = World_Begin();
    }

    void End()
    {
        // The handlers may hold references to the test body's locals, which
        // are gone now: the events the room's end runs must not call them.
        for (Handler& h : Handlers) h = nullptr;
        World_End(room_);
        room_ = nullptr;
        Code_FreeTable();
        Function_FreeAll();
        CompiledGame_Set(nullptr);
        GameData_SetImage(nullptr, 0);
        GC_SetEnabled(savedGC_);
    }

    static CObject* MakeObject(int32_t index, int32_t parent = -1) { return World_MakeObject(index, parent); }

    // Gives an object an event running unit (or no code for -1).
    CEvent* AddEvent(int32_t objectIndex, int32_t kind, int32_t subkind, int32_t unit)
    {
        auto* event = new CEvent(objectIndex);
        if (unit >= 0) event->m_pCode = new CCode(unit, 0);
        Object_Find(objectIndex)->AddEvent(kind, subkind, event);
        return event;
    }

    static void FinishObjects() { World_FinishObjects(); }

    CInstance* Spawn(int32_t objectIndex, float x = 0.0f, float y = 0.0f)
    {
        return room_->CreateInstance(x, y, objectIndex);
    }

    CRoom* room_ = nullptr;

private:
    bool savedGC_ = true;
};

class WorldTest : public ::testing::Test, public WorldHarness {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { End(); }
};

} // namespace world_test
