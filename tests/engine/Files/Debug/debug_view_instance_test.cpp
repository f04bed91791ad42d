// Debug references into instances: ref_create with an instance id, and the
// reference failing once the instance is destroyed and gone.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugView_Model.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "tests/support/CallByName.h"
#include "tests/support/WorldFixture.h"

namespace {

class DebugViewInstanceTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Makes ref_create and dbg_watch known by name, which CallByName relies on.
        Function_Graphics_Register();
    }
    void TearDown() override
    {
        // The views go before the references, since a watch refers to a reference and must not
        // outlive it.
        DebugView_DeleteAll();
        DebugVariableRef_FreeAll();
        DebugOverlay_ResetState();
        WorldTest::TearDown();
    }
};

TEST_F(DebugViewInstanceTest, AReferenceIntoADestroyedInstanceStopsEvaluating)
{
    MakeObject(0);
    FinishObjects();
    CInstance* instance = Spawn(0);
    ASSERT_NE(instance, nullptr);
    instance->SetSlotReal(Code_Variable_FindOrAdd("hp"), 12, 0);
    // The instance is passed as its numeric id, not as an object, so the reference has to find the
    // instance through that id.
    RValue id{};
    id.InitReal(instance->m_ID);
    RValue name{};
    RValue_MakeString(&name, "hp");
    RValue handle = CallByName("ref_create", {id, name});
    name.Free();
    ASSERT_EQ(handle.Kind(), KIND_REF);
    const DebugVariableRef* hp = DebugVariableRef_Get(handle.v32);
    ASSERT_NE(hp, nullptr);
    // The string passed in was already freed above, so this also shows that the reference holds a
    // name of its own.
    EXPECT_EQ(hp->name, "hp");
    ScopedRValue v;
    ASSERT_TRUE(DebugVariableRef_Read(hp, &v.v));
    EXPECT_EQ(v.v.val, 12);
    RValue watch = CallByName("dbg_watch", {handle});
    ASSERT_NE(watch.ptr, nullptr);

    instance->DestroyWithEvents();
    // Destroying and removing are two steps, and the reference is tested after both. The instance
    // pointer must not be used from here on.
    room_->RemoveDestroyedInstances(false);
    ScopedRValue after;
    EXPECT_FALSE(DebugVariableRef_Read(hp, &after.v));
    RValue one{};
    one.InitReal(1);
    // A write must fail like the read, while the reference object itself is still there to be
    // asked.
    EXPECT_FALSE(DebugVariableRef_Write(hp, &one));
    EXPECT_TRUE(DebugView_ControlExists(watch.ptr)) << "the watch stays and shows it cannot evaluate";
}

} // namespace
