// Array walks whose callbacks change the array, followed by a full
// collection: what the array still holds survives, what the callbacks took
// out is freed, and the root stack is as it was. Built-ins that move
// elements while a long array is being marked a slice at a time, and the
// write barrier of array_insert.

#include <functional>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Array_Functions.h"
#include "tests/engine/Files/Code/gc_test_support.h"
#include "tests/support/CallByName.h"

namespace {

std::function<void(RValue& result, int argc, RValue* args)> WalkBody;

void WalkCallback(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (WalkBody) WalkBody(result, argc, args);
}

constexpr int32_t kWatchSlots = 6000;

class ArrayWalkCollectionTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        Function_FreeAll();
        ArrayFunctions_Register();
        Function_Add("walk_callback", WalkCallback, -1, true);
        ASSERT_TRUE(Function_Find("walk_callback", &callbackId_));
    }
    void TearDown() override
    {
        WalkBody = nullptr;
        Function_FreeAll();
        GCTest::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> args) { return CallByName(name, std::move(args)); }

    static RValue StructValue(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }

    int32_t callbackId_ = -1;
};

TEST_F(ArrayWalkCollectionTest, CollectionAfterEditingWalksFreesOnlyWhatLeftTheArray)
{
    // The array lives in a member of the root; each element is watched.
    RValue array{};
    ArrayValue_New(&array, 0);
    std::vector<CWeakRef*> watched;
    for (int i = 0; i < 6; ++i) {
        ZQObjectBase* element = NewStruct();
        watched.push_back(Watch(element, kWatchSlots + i));
        RValue value = StructValue(element);
        Array_SetElement(&array, &value, nullptr, i);
    }
    root_->SetSlotValue(kTestSlot, &array, 0);
    array.Free();
    RValue held = *root_->FindSlot(kTestSlot);

    // The first call pops the last element (dropping it) and pushes a new one;
    // the second throws.
    int calls = 0;
    CWeakRef* pushedWatch = nullptr;
    WalkBody = [&](RValue&, int, RValue*) {
        if (++calls == 1) {
            RValue popped = Call("array_pop", {held});
            popped.Free();
            ZQObjectBase* pushed = NewStruct();
            pushedWatch = Watch(pushed, kWatchSlots + 100);
            Call("array_push", {held, StructValue(pushed)});
            return;
        }
        ReportRuntimeError("stop the walk");
    };
    const int depth = GCRoots_Depth();
    RValue callback{};
    callback.InitReal(callbackId_);
    try {
        Call("array_foreach", {held, callback});
        ADD_FAILURE() << "the second call throws";
    } catch (const ZQQVLException&) {
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(GCRoots_Depth(), depth);

    GC_Collect(4);
    for (int i = 0; i < 5; ++i) EXPECT_NE(watched[i]->m_Target, nullptr) << "element " << i << " is still held";
    EXPECT_EQ(watched[5]->m_Target, nullptr) << "the popped element is freed";
    ASSERT_NE(pushedWatch, nullptr);
    EXPECT_NE(pushedWatch->m_Target, nullptr) << "the pushed element is held";
    EXPECT_EQ(held.pArray->length, 6);
}

// A long array whose elements each hold their position in slot 1; the
// array sits in the root and every element is watched.
struct WatchedArray {
    RValue held{};
    std::vector<CWeakRef*> watched;
};

constexpr int32_t kLongArray = 1000;
constexpr int32_t kPositionSlot = 1;

class ArrayMarkSliceTest : public ArrayWalkCollectionTest {
protected:
    WatchedArray MakeLongArray()
    {
        WatchedArray a;
        RValue array{};
        ArrayValue_New(&array, 0);
        for (int32_t i = 0; i < kLongArray; ++i) {
            ZQObjectBase* element = NewStruct();
            element->SetSlotReal(kPositionSlot, i, 0);
            a.watched.push_back(Watch(element, kWatchSlots + i));
            RValue value = StructValue(element);
            Array_SetElement(&array, &value, nullptr, i);
        }
        root_->SetSlotValue(kTestSlot, &array, 0);
        array.Free();
        a.held = *root_->FindSlot(kTestSlot);
        return a;
    }

    static RValue Real(double value)
    {
        RValue v{};
        v.InitReal(value);
        return v;
    }

    static bool MarkedNow(const RValue& element)
    {
        return element.pObj->m_LastMark == GC_CollectionCounter;
    }
};

// Moves that bring elements the walk has not reached into the part it has
// passed. Each built-in must let the walk finish first; otherwise those
// elements are never marked and are freed while the array holds them.
TEST_F(ArrayMarkSliceTest, MovingElementsWhileALongArrayIsMarkedKeepsThemAll)
{
    struct Move {
        const char* name;
        std::function<void(RValue&)> run;
        int32_t kept;
    };
    const Move moves[] = {
        {"array_delete", [](RValue& a) { Call("array_delete", {a, Real(0), Real(600)}); }, 400},
        // A cut of one, as lists lose their entries one by one.
        {"array_delete of one", [](RValue& a) { Call("array_delete", {a, Real(0), Real(1)}); }, kLongArray - 1},
        {"array_shift",
         [](RValue& a) {
             for (int i = 0; i < 300; ++i) {
                 RValue shifted = Call("array_shift", {a});
                 shifted.Free();
             }
         },
         700},
        {"array_sort",
         [this](RValue& a) {
             // Descending by position: the tail comes to the front.
             WalkBody = [](RValue& result, int, RValue* args) {
                 result.InitReal(args[1].pObj->FindSlot(kPositionSlot)->val -
                                 args[0].pObj->FindSlot(kPositionSlot)->val);
             };
             Call("array_sort", {a, Real(callbackId_)});
         },
         kLongArray},
        {"array_shuffle_ext", [](RValue& a) { Call("array_shuffle_ext", {a}); }, kLongArray},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        WatchedArray a = MakeLongArray();
        RValueArray* array = a.held.pArray;

        GC_SetTargetFrameTime(0);
        // At least one step: before the process's first collection every
        // object carries the stamp the counter still has.
        int steps = 0;
        do {
            GC_Collect(-1);
        } while (!MarkedNow(array->elements[0]) && ++steps < 1000);
        ASSERT_EQ(GC_GetState(), GCState_Marking);
        ASSERT_FALSE(MarkedNow(array->elements[kLongArray - 1])) << "the walk has not reached the end yet";

        move.run(a.held);
        ASSERT_EQ(array->length, move.kept);
        CollectUntilIdle();

        std::vector<bool> held(kLongArray, false);
        for (int32_t i = 0; i < array->length; ++i) {
            const int32_t position = static_cast<int32_t>(array->elements[i].pObj->FindSlot(kPositionSlot)->val);
            held[static_cast<size_t>(position)] = true;
        }
        for (int32_t i = 0; i < kLongArray; ++i) {
            if (held[static_cast<size_t>(i)]) {
                ASSERT_NE(a.watched[static_cast<size_t>(i)]->m_Target, nullptr) << "element " << i;
            }
        }
        WalkBody = nullptr;
        Unlink(root_, kTestSlot);
        for (int32_t i = 0; i < kLongArray; ++i) Unlink(root_, kWatchSlots + i);
        GC_SetTargetFrameTime(100000);
        GC_Collect(3);
    }
}

// An array the young collections do not mark (an older generation's) keeps
// a new struct that array_insert puts in it: the insert tells the write
// barrier who holds the struct.
TEST_F(ArrayMarkSliceTest, AnOldArrayKeepsWhatArrayInsertPutsIntoIt)
{
    GC_SetNewObjectGeneration(2);
    RValue array{};
    ArrayValue_New(&array, 0);
    GC_SetNewObjectGeneration(0);
    root_->SetSlotValue(kTestSlot, &array, 0);
    array.Free();
    RValue held = *root_->FindSlot(kTestSlot);
    ASSERT_EQ(held.pArray->holder->m_Generation, 2);

    ZQObjectBase* young = NewStruct();
    CWeakRef* watch = Watch(young, kWatchSlots);
    Call("array_insert", {held, Real(0), StructValue(young)});
    GC_Collect(0);
    GC_Collect(1);
    EXPECT_EQ(watch->m_Target, young);
    EXPECT_EQ(held.pArray->elements[0].pObj, young);
}

} // namespace
