// The instance section put back into the running room: which instances a
// load destroys, keeps or makes again, the layer fix-up, deferred
// destruction, the persistent reference check and pending references.

#include <cstring>
#include <functional>

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "tests/engine/multiplayer/rollback_test_support.h"
#include "tests/support/ConsoleCapture.h"

using namespace rollback_test;

namespace {

// Returns the message of the ZQQVLException thrown by the body, or an empty string if it returns
// normally, so a search for expected text fails when nothing was thrown.
std::string InstancesErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "";
}

// Saves the room's instances, changes the room, then loads the state back and checks what became
// of each instance. The tests use objects 0 and 1 for managed instances and object 2 for ones that
// rollback does not save.
class RollbackInstancesTest : public RollbackWorld {
protected:
    void SetUp() override
    {
        RollbackWorld::SetUp();
        // Units 0 and 1 count Destroy and Clean Up events of object 0.
        world_test::Handlers[0] = [this](CInstance*, CInstance*) { ++destroyEvents_; };
        world_test::Handlers[1] = [this](CInstance*, CInstance*) { ++cleanUpEvents_; };
        AddEvent(0, EventKind_Destroy, 0, 0);
        AddEvent(0, EventKind_CleanUp, 0, 1);
        FinishObjects();
    }
    void TearDown() override
    {
        // Freed here because the id list comes from the engine's allocator; it is null when a test
        // never saved.
        MemoryManager_Free(ids_);
        RollbackWorld::TearDown();
    }

    // Replaces any earlier state and id list. The list starts with the count and the ids follow,
    // so one instance takes (1 + 1) * 4 = 8 bytes. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void Save()
    {
        MemoryManager_Free(ids_);
        ids_ = nullptr;
        state_ = std::make_unique<IBuffer>(128, eBuffer_Grow, 1);
        int32_t bytes = 0, count = 0;
        ASSERT_TRUE(Rollback_SaveInstances(state_.get(), &ids_, &bytes, &count));
        EXPECT_EQ(bytes, (count + 1) * 4);
    }
    // Rewinds first, since saving leaves the position behind the written data and a state may be
    // loaded more than once. Without the list, the load gets null in its place.
    bool Load(bool withList = true)
    {
        state_->m_Position = 0;
        return Rollback_LoadInstances(state_.get(), withList ? ids_ : nullptr);
    }
    // True only for a real removal. A deferred destruction sets the DESTROYED flag and leaves this
    // one clear.
    static bool Removed(const CInstance* instance) { return (instance->m_Instflags & INSTANCE_FLAG_REMOVED) != 0; }
    // Marks the instance as destroyed at the given frame, which is kept in m_DestroyFrame.
    // Deferring is switched off again so that it covers this one call. The current frame stays at
    // that value, so tests set the frame they load after calling this.
    static void DeferDestroy(CInstance* instance, int64_t frame)
    {
        Rollback_SetFrame(frame);
        Rollback_SetDeferDestroy(true);
        Instance_Destroy(instance, nullptr, -1, true);
        Rollback_SetDeferDestroy(false);
    }

    std::unique_ptr<IBuffer> state_;
    // Allocated by Rollback_SaveInstances and owned by the fixture.
    int32_t* ids_ = nullptr;
    int destroyEvents_ = 0;
    int cleanUpEvents_ = 0;
};

TEST_F(RollbackInstancesTest, SelectionSkipsUnmanagedDeactivatedAndDeferred)
{
    CInstance* a = Spawn(0);
    CInstance* unmanaged = Spawn(2);
    CInstance* asleep = Spawn(1);
    CInstance* deferred = Spawn(1);
    asleep->SetDeactivatedFlag(true);
    DeferDestroy(deferred, 3);
    EXPECT_FALSE(Removed(deferred)) << "a deferred destruction only marks";
    EXPECT_EQ(deferred->m_DestroyFrame, 3);
    EXPECT_EQ(destroyEvents_, 0);
    Save();
    // Of the four instances only the first is listed; the unmanaged, the deactivated and the
    // deferred one are each left out for a different reason.
    ASSERT_EQ(ids_[0], 1);
    EXPECT_EQ(ids_[1], a->m_ID);

    Rollback_SetFrame(5);
    ASSERT_TRUE(Load());
    EXPECT_FALSE(Removed(unmanaged));
    EXPECT_FALSE(Removed(asleep)) << "deactivated instances are left alone";
    EXPECT_FALSE(Removed(deferred)) << "deferred at frame 3, before the loaded frame 5";
    // The instance stays in the room but keeps its mark: at frame 5 its destruction at frame 3 has
    // already happened.
    EXPECT_NE(deferred->m_Instflags & INSTANCE_FLAG_DESTROYED, 0u);
}

TEST_F(RollbackInstancesTest, NewerInstancesGetCleanUpButNoDestroyEvent)
{
    CInstance* a = Spawn(0);
    Save();
    // Both are made after the save, so the id list names neither, and the load has to take them
    // out.
    CInstance* newer = Spawn(0);
    CInstance* laterDeferred = Spawn(0);
    // Clean Up runs for instances that got as far as their Create event.
    newer->m_Instflags |= INSTANCE_FLAG_CREATED;
    laterDeferred->m_Instflags |= INSTANCE_FLAG_CREATED;
    DeferDestroy(laterDeferred, 10);
    Rollback_SetFrame(5);
    ASSERT_TRUE(Load());
    EXPECT_FALSE(Removed(a));
    EXPECT_TRUE(Removed(newer));
    EXPECT_TRUE(Removed(laterDeferred)) << "deferred at frame 10, after the loaded frame 5";
    // Neither the deferral nor the load may run Destroy; Clean Up runs once for each of the two
    // removed instances.
    EXPECT_EQ(destroyEvents_, 0);
    EXPECT_EQ(cleanUpEvents_, 2);
}

TEST_F(RollbackInstancesTest, ADeferredInstanceInTheListIsLiveAgain)
{
    CInstance* a = Spawn(0);
    Save();
    // The state was saved while the instance was live, so going back to frame 2 undoes a
    // destruction marked at frame 7. The same instance is kept and its flag cleared.
    DeferDestroy(a, 7);
    Rollback_SetFrame(2);
    ASSERT_TRUE(Load());
    EXPECT_EQ(a->m_Instflags & INSTANCE_FLAG_DESTROYED, 0u);
    EXPECT_TRUE(a->IsLive());
}

TEST_F(RollbackInstancesTest, AGoneInstanceIsMadeAgainWithANewId)
{
    // An instance newly made from this object would start visible, so the hidden state checked at
    // the end can only come from the saved flags.
    Object_Find(1)->m_visible = true;
    CInstance* a = Spawn(1, 12.0f, 34.0f);
    // Hidden since it was made: the saved flags, not the object's, hold.
    a->m_Instflags &= ~INSTANCE_FLAG_VISIBLE;
    Set(a, "hp", Number(9));
    // A reference to itself shows what happens to saved references once the instance comes back
    // under another id.
    Set(a, "self", InstanceRef(a->m_ID));
    const int32_t oldId = a->m_ID;
    Save();
    // The flag, the pending count and the sweep together take the instance out of the room for
    // good; the lookup confirms that before the load.
    a->m_Instflags |= INSTANCE_FLAG_REMOVED;
    Instance_SetPendingRemovalCount(1);
    room_->RemoveDestroyedInstances(false);
    ASSERT_EQ(FindInstanceById(oldId), nullptr);
    ASSERT_TRUE(Load());
    CInstance* made = nullptr;
    // The active list is a ring closed by its sentinel. The old instance is gone, so the one found
    // here is the one the load made.
    for (InstanceLink* link = room_->m_Active.sentinel.next; link != &room_->m_Active.sentinel; link = link->next) {
        made = link->instance;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->m_ID, oldId);
    EXPECT_EQ(made->i_objectindex, 1);
    EXPECT_EQ(made->i_x, 12.0f);
    EXPECT_NE(made->m_Instflags & INSTANCE_FLAG_MANAGED, 0u);
    EXPECT_EQ(made->m_Instflags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_EQ(Get(made, "hp")->val, 9.0);
    // The list still holds the saved id, so a ref to it reads as that id.
    EXPECT_EQ(static_cast<uint32_t>(Get(made, "self")->v64), static_cast<uint32_t>(oldId));
}

TEST_F(RollbackInstancesTest, AnInstanceThatLostItsLayerElementIsPutBack)
{
    CLayer* layer = Layer_Create(room_, 50, "Things", LayerKind_Room);
    CInstance* a = Spawn(0);
    // Takes the instance off whatever layer it was on, so that "Things" is its only layer when the
    // state is saved.
    Layer_RemoveInstance(room_, a);
    Layer_AddInstanceToLayer(room_, layer, a, 0);
    ASSERT_EQ(Layer_GetInstanceLayerId(room_, a->m_ID), layer->m_ID);
    Save();
    Layer_RemoveInstance(room_, a);
    a->m_LayerID = layer->m_ID; // the id survives, the element does not
    // -1 means no layer element holds the instance, although its own layer id still names one. The
    // load has to go by the elements, not by that id.
    ASSERT_EQ(Layer_GetInstanceLayerId(room_, a->m_ID), -1);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Layer_GetInstanceLayerId(room_, a->m_ID), layer->m_ID);
    EXPECT_EQ(a->m_LayerID, layer->m_ID);
    EXPECT_NE(a->m_Instflags & INSTANCE_FLAG_ON_LAYER, 0u);
}

TEST_F(RollbackInstancesTest, AnEmptyStateWithoutAListKeepsOnlyEarlierDeferredInstances)
{
    // Saved while the room has no managed instances, so every instance made below is newer than
    // the state.
    Save();
    CInstance* a = Spawn(0);
    CInstance* early = Spawn(0);
    CInstance* late = Spawn(1);
    DeferDestroy(early, 1);
    DeferDestroy(late, 9);
    // Loading frame 4 keeps the destruction marked at frame 1, since it came earlier, and removes
    // both the live instance and the one marked at frame 9.
    Rollback_SetFrame(4);
    ASSERT_TRUE(Load(false));
    EXPECT_TRUE(Removed(a));
    EXPECT_FALSE(Removed(early));
    EXPECT_TRUE(Removed(late));
}

TEST_F(RollbackInstancesTest, AListThatDoesNotMatchTheStateIsRefused)
{
    Spawn(0);
    Save();
    // Claims two ids, the real one and an extra, while the state holds a single instance.
    const int32_t longer[] = {2, ids_[1], ids_[1] + 1000};
    // Rewound by hand because this test calls the load directly, with its own list in place of the
    // saved one.
    state_->m_Position = 0;
    const std::string error = InstancesErrorOf([&] { Rollback_LoadInstances(state_.get(), longer); });
    EXPECT_NE(error.find("it holds 1 instances where its id list names 2"), std::string::npos) << error;
}

TEST_F(RollbackInstancesTest, AReferenceToAnInstanceThatNoLongerExistsIsReported)
{
    CInstance* a = Spawn(0);
    // An instance of object 2 is not saved itself; the state carries only the reference to it.
    // Once it is gone, the load cannot make it again.
    CInstance* loose = Spawn(2);
    RValue holder = Struct();
    RValue looseValue{};
    looseValue.InitObject(loose);
    // The reference sits inside a struct held by the instance, so the load has to resolve
    // references below the top level too.
    holder.pObj->AddValue("who", &looseValue, 0);
    Set(a, "holder", holder);
    Save();
    const int32_t looseId = loose->m_ID;
    loose->m_Instflags |= INSTANCE_FLAG_REMOVED;
    Instance_SetPendingRemovalCount(1);
    room_->RemoveDestroyedInstances(false);
    const std::string error = InstancesErrorOf([&] { Load(); });
    EXPECT_EQ(error, "Couldn't find instance " + std::to_string(looseId) + " of object 2 (obj2) referenced in rollback data.");
}

TEST_F(RollbackInstancesTest, PersistentInstancesAreWarnedAboutReferencesTheStateCannotCarry)
{
    CInstance* keeper = Spawn(0);
    keeper->m_Instflags |= INSTANCE_FLAG_PERSISTENT;
    CInstance* plain = Spawn(0);
    CInstance* loose = Spawn(2);
    CInstance* managed = Spawn(1);
    RValue inner = Struct();
    Set(inner.pObj, "deep", InstanceRef(loose->m_ID));
    // The struct contains itself, so the check must remember where it has been or it would never
    // finish.
    inner.pObj->AddValue("again", &inner, 0);
    Set(keeper, "box", inner);
    Set(keeper, "fine", InstanceRef(managed->m_ID));
    // The same kind of reference on an instance that is not persistent, which must give no
    // warning.
    Set(plain, "notChecked", InstanceRef(loose->m_ID));
    ConsoleCapture console;
    Rollback_CheckPersistentReferences();
    // The warning names the member that holds the reference, 'deep', and not the outer variable
    // 'box'. It is given although the instance is still in the room, because an unmanaged instance
    // is not part of the state.
    const std::string warning = "Warning! Object referenced in variable 'deep' does not exist in the current room.";
    EXPECT_TRUE(ConsoleCapture::Contains(warning)) << ConsoleCapture::Text();
    EXPECT_FALSE(ConsoleCapture::Contains("'fine'"));
    EXPECT_FALSE(ConsoleCapture::Contains("'notChecked'"));
}

} // namespace
