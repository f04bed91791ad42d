// Array walks whose callbacks change the array, followed by a full
// collection: what the array still holds survives, what the callbacks took
// out is freed, and the root stack is as it was.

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

} // namespace
