// Rooms: the record, the table and its run-time rooms, the instances a room
// starts with (creation order, creation code), carried instances, clearing,
// the purge of destroyed instances and activation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Room_AssetFunctions.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/multiplayer/Rollback_State.h"
#include "tests/engine/Files/Room/room_test_support.h"
#include "tests/support/RoomTable.h"

using namespace world_test;

namespace {

// Drives rooms through their life and checks what happens, mostly by comparing an event log with
// an exact expected order. SetUp fills the code slots with handlers that append a word and the
// instance id to log_, so a project's events and creation codes become log lines. Tests of loaded
// rooms call LoadProject and StartRoom, and switch rooms with Run_CollectCarriedInstances,
// Room_End and StartRoom, in that order. Tests of lists, purging and activation put a room of
// their own in room_ and CurrentRoom instead. The current room, the target room and the rollback
// frames are shared state, so tests that change them put them back.
class RoomTest : public LoadedWorldTest {
protected:
    // A lantern object (0) whose Create, Pre-Create and Clean Up log; a
    // persistent object (1) whose Create logs.
    static GameDataProject TwoRoomProject()
    {
        GameDataProject p = ProjectWithCode();
        p.general.roomOrder = {0, 1};
        ObjectChunkObject lantern;
        lantern.name = "obj_lantern";
        // The third number is a code index and picks the handler of that number: Create runs
        // Handlers[0], Pre-Create Handlers[1], Clean Up Handlers[2].
        lantern.events = {{EventKind_Create, 0, 0}, {EventKind_PreCreate, 0, 1}, {EventKind_CleanUp, 0, 2}};
        ObjectChunkObject keeper;
        keeper.name = "obj_keeper";
        keeper.persistent = true;
        // Shares code 0 with the lantern, so it logs "create" as well, but it has no Pre-Create
        // event and so one line per creation.
        keeper.events = {{EventKind_Create, 0, 0}};
        p.objects = std::vector<ObjectChunkObject>{lantern, keeper};

        RoomChunkRoom first;
        first.name = "rm_first";
        // A code of -1 means the record has none. Codes 3 and 4 are the "precode" and "code"
        // handlers, which 100001 alone uses.
        const auto instance = [](int32_t object, int32_t id, int32_t preCode = -1, int32_t code = -1) {
            RoomChunkInstance r;
            r.objectIndex = object;
            r.id = id;
            r.preCreationCode = preCode;
            r.creationCode = code;
            return r;
        };
        first.instances = {instance(0, 100001, 3, 4), instance(0, 100002), instance(1, 100003), instance(-1, 100004)};
        // The reverse of the record order, so the log tells which of the two orders a start
        // followed. 100004 is left out, as its object is -1.
        first.creationOrder = {100003, 100002, 100001};
        RoomChunkRoom second;
        second.name = "rm_second";
        // 100003 has the same id as the keeper in the first room. That lets a test see that a
        // carried instance takes the place of this record.
        second.instances = {instance(0, 100011), instance(0, 100012), instance(1, 100003)};
        second.creationOrder = {100012, 100011, 100003};
        p.rooms = std::vector<RoomChunkRoom>{first, second};
        return p;
    }

    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        // The fixture's own room stands aside: these tests run table rooms.
        CurrentRoom = nullptr;
        // CurrentRoom was cleared first, so it does not point at a freed room at any moment. Tests
        // that need a plain room assign a new one to room_ themselves.
        delete room_;
        room_ = nullptr;
        // The handler stores the pointer and not a copy of the text, so what has to be a string
        // literal or live as long as the handler.
        const auto note = [this](const char* what) {
            return [this, what](CInstance* self, CInstance*) { log_.push_back(std::string(what) + std::to_string(self->m_ID)); };
        };
        Handlers[0] = note("create ");
        Handlers[1] = note("precreate ");
        Handlers[2] = note("cleanup ");
        Handlers[3] = note("precode ");
        Handlers[4] = note("code ");
    }

    // Starts a room as a room switch does, up to its instances' creation.
    void StartRoom(int32_t room)
    {
        Room_Activate(room);
        Room_SetCurrent(room);
        Run_PlaceCarriedInstances();
        Layers_RoomStart(CurrentRoom);
        Room_CreateInstances(room);
    }

    std::vector<std::string> log_;
};

TEST_F(RoomTest, NewRecordHasTheDefaults)
{
    CRoom room;
    EXPECT_EQ(room.m_Width, 640);
    EXPECT_EQ(room.m_Height, 480);
    EXPECT_EQ(room.m_Speed, 30);
    EXPECT_TRUE(room.m_ClearDisplayBuffer);
    for (const RoomView* view : room.m_Views) {
        EXPECT_FALSE(view->visible);
        EXPECT_EQ(view->wview, 640.0f);
        EXPECT_EQ(view->hport, 480);
        EXPECT_EQ(view->hborder, 32);
        EXPECT_EQ(view->vspeed, -1);
        EXPECT_EQ(view->object, -1);
        EXPECT_EQ(view->cameraID, -1);
    }
    // Adding 7, 7 and 9 leaves {7, 9}: a duplicate is dropped, and removing the absent 42 changes
    // nothing. Taking 7 out then moves 9 down to slot 0.
    room.AddEffectLayer(7);
    room.AddEffectLayer(7);
    room.AddEffectLayer(9);
    room.RemoveEffectLayer(42);
    EXPECT_EQ(room.m_EffectLayers.count, 2);
    room.RemoveEffectLayer(7);
    ASSERT_EQ(room.m_EffectLayers.count, 1);
    EXPECT_EQ(room.m_EffectLayers.ids[0], 9);
    room.Clear();
}

TEST_F(RoomTest, RunTimeRoomsAreNamedByTheirIndex)
{
    std::vector<int32_t> order;
    // Twelve rooms take indices 0 to 11, so the first room added at run time gets 12.
    for (int32_t i = 0; i < 12; ++i) order.push_back(i);
    test_rooms::MakeEmptyRooms(order);
    EXPECT_EQ(Room_Add(), 12);
    EXPECT_STREQ(Room_GetName(12), "__newroom12");
    EXPECT_EQ(Room_Duplicate(3), 13);
    EXPECT_STREQ(Room_GetName(13), "__newroom13");
    EXPECT_TRUE(Room_Get(13)->m_OwnsRoomData);
    EXPECT_EQ(Room_Duplicate(99), -1);
    EXPECT_TRUE(Room_Assign(5, 13));
    EXPECT_FALSE(Room_Assign(5, 99));
    // Last, next and previous follow the room order, which holds 0 to 11. The run-time rooms 12
    // and 13 are not in it, so nothing follows 11, and 12 has no next room either.
    EXPECT_EQ(Room_Last(), 11);
    EXPECT_EQ(Room_Next(11), -1);
    EXPECT_EQ(Room_Next(12), -1);
    EXPECT_EQ(Room_Previous(0), -1);
    EXPECT_EQ(Room_Previous(5), 4);
    // New instance records take the next instance id.
    Room_SetLastInstanceId(100050);
    // Positions are cut toward zero: 3.7 becomes 3 and -2.2 becomes -2, where rounding down would
    // give -3.
    EXPECT_EQ(Room_Get(12)->AddInstanceRecord(3.7f, -2.2f, 0), 100051);
    EXPECT_EQ(Room_GetLastInstanceId(), 100051);
    const InstanceRecord* record = Room_Get(12)->m_pInstanceRecords->records[0];
    EXPECT_EQ(record->x, 3);
    EXPECT_EQ(record->y, -2);
    EXPECT_EQ(record->colour, 0xFFFFFFFFu);
}

TEST_F(RoomTest, FirstRoomFollowsTheDataCreationOrderOtherStartsTheRecords)
{
    LoadProject(TwoRoomProject());
    StartRoom(0);
    // Object -1 made no instance; each instance: Pre-Create, pre-creation
    // code, Create, creation code.
    EXPECT_EQ(CurrentRoom->m_Active.count, 3);
    // The keeper has no Pre-Create and logs once, 100002 has no codes of its own and logs twice,
    // and 100001 logs all four steps.
    EXPECT_EQ(log_, (std::vector<std::string>{"create 100003", "precreate 100002", "create 100002",
                                              "precreate 100001", "precode 100001", "create 100001",
                                              "code 100001"}));
    // The start leaves the room's creation order empty.
    EXPECT_EQ(CurrentRoom->m_CreationOrder.count, 0);
    EXPECT_NE(FindInstanceById(100001)->m_Instflags & INSTANCE_FLAG_CREATED, 0u);

    // The second room, and the first room again, start in record order; the
    // persistent instance is carried, so the second room does not make it.
    log_.clear();
    // Persistent instances have to be collected before Room_End, which clears what is still in the
    // room. Here 100003 gets away and the two lanterns stay behind.
    Run_CollectCarriedInstances(true);
    Room_End(0);
    StartRoom(1);
    // The clean-ups come in record order, 100001 first, although 100002 was created before it.
    EXPECT_EQ(log_, (std::vector<std::string>{"cleanup 100001", "cleanup 100002", "precreate 100011",
                                              "create 100011", "precreate 100012", "create 100012"}));
    // Two new lanterns and the carried keeper.
    EXPECT_EQ(CurrentRoom->m_Active.count, 3);
    // The first system link names the list an instance is in, so this shows that the keeper joined
    // the new room's active list.
    EXPECT_EQ(FindInstanceById(100003)->m_SystemLinks[0].list, &CurrentRoom->m_Active);
    log_.clear();
    Run_CollectCarriedInstances(true);
    Room_End(1);
    StartRoom(0);
    // 100001 runs its two codes again, as the room is not persistent and its instances are made
    // anew. 100003 was carried back and is again not created.
    EXPECT_EQ(log_, (std::vector<std::string>{"cleanup 100011", "cleanup 100012", "precreate 100001",
                                              "precode 100001", "create 100001", "code 100001", "precreate 100002",
                                              "create 100002"}));
}

TEST_F(RoomTest, ClearRunsCleanUpExceptForPersistentAndUILayerInstances)
{
    LoadProject(TwoRoomProject());
    StartRoom(0);
    CInstance* onUI = FindInstanceById(100002);
    CLayer* ui = Layer_Create(CurrentRoom, 0, "ui_layer", LayerKind_UIView);
    // The instance leaves the layer it was created on before it joins another. Joining a UI view
    // layer is what sets the flag checked below.
    Layer_RemoveInstance(CurrentRoom, onUI);
    Layer_AddInstanceToLayer(CurrentRoom, ui, onUI, 0);
    EXPECT_NE(onUI->m_Instflags & INSTANCE_FLAG_UI_LAYER, 0u);
    log_.clear();
    // Nothing was collected beforehand, so 100003 is still in the room when it ends.
    Room_End(0);
    EXPECT_EQ(log_, (std::vector<std::string>{"cleanup 100001"}));
}

TEST_F(RoomTest, CreationCodeRunsWithANewStructAsSelfAndOther)
{
    GameDataProject p = TwoRoomProject();
    (*p.rooms)[0].creationCode = 5;
    LoadProject(p);
    int32_t type = 0;
    // The starting values differ from the expected ones, so the test also fails if the handler
    // does not run.
    int32_t kind = -1;
    bool otherIsSelf = false;
    // The handler holds references to this test's locals, so it must not be called after the test
    // returns.
    Handlers[5] = [&](CInstance* self, CInstance* other) {
        // The event type has to be read while the code runs, because it is back to 0 once
        // Room_RunCreationCode returns.
        type = EventContext.event_type;
        kind = Instance_AsObject(self)->m_Kind;
        otherIsSelf = other == self;
    };
    StartRoom(0);
    Room_RunCreationCode(0);
    EXPECT_EQ(type, EventType_RoomCreationCode);
    EXPECT_EQ(kind, ZQOBJECT_KIND_STRUCT);
    EXPECT_TRUE(otherIsSelf);
    EXPECT_EQ(EventContext.event_type, 0);
}

// Room_Assign's new record shares the source's room data and instance
// records, as the rooms started from a template share its: a record that is
// replaced must not take them away from those still reading them.
TEST_F(RoomTest, AssignedRoomsKeepTheRecordsTheyShare)
{
    LoadProject(TwoRoomProject());
    StartRoom(0);
    CRoom* live = CurrentRoom;
    // The table entry is replaced while live, a separate record, is still running. The live room
    // must go on counting its own four records, the one with object -1 included.
    ASSERT_TRUE(Room_Assign(0, 1)) << "the running room's template is replaced";
    EXPECT_EQ(Room_InstanceRecordCount(live), 4);
    // Entry 0 already holds rm_second's records, so this gives them back to entry 1 by way of the
    // copy. Both entries end with three records, not four.
    ASSERT_TRUE(Room_Assign(1, 0));
    // Source and replaced record are the same here, so the source must be read or shared before
    // the old record is let go.
    ASSERT_TRUE(Room_Assign(0, 0)) << "a room assigned to itself";
    EXPECT_EQ(Room_InstanceRecordCount(Room_Get(0)), 3);
    EXPECT_EQ(Room_InstanceRecordCount(Room_Get(1)), 3);
    EXPECT_EQ(Room_Get(1)->m_pInstanceRecords->records[0]->id, 100011);

    // Room 1, now a copy of rm_second, starts with rm_second's instances.
    Run_CollectCarriedInstances(true);
    Room_End(0);
    // Cleared after Room_End, so the clean-ups of the first room are not in the log that follows.
    log_.clear();
    StartRoom(1);
    // 100003 is missing because the keeper was carried over from the first room.
    EXPECT_EQ(log_, (std::vector<std::string>{"precreate 100011", "create 100011", "precreate 100012",
                                              "create 100012"}));
}

TEST_F(RoomTest, RunTimeRoomBuiltins)
{
    test_rooms::MakeEmptyRooms({0, 1, 2});
    Function_RoomAssets_Register();
    RValue result{};
    // The returned reference is to the one shared result, so it is good until the next call.
    const auto call = [&result](const char* name, std::vector<RValue> args) -> const RValue& {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        // Drops what the last call left. With the kind set to undefined, a function that writes no
        // result cannot pass with the previous one's value.
        result.Free();
        result.kind = KIND_UNDEFINED;
        Function_Get(id)->function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    };
    const auto number = [](double d) {
        RValue v{};
        v.InitReal(d);
        return v;
    };
    const auto roomRef = [](int32_t index) {
        RValue v{};
        Asset_MakeRef(v, AssetKind_Room, index);
        return v;
    };
    // A room reference packs two 32-bit halves: the upper one is the asset base plus the asset
    // kind, the lower one the room index. Room 3 therefore has 3 in its lower half.
    const auto expectRoom = [](const RValue& v, int32_t index) {
        ASSERT_EQ(v.Kind(), KIND_REF);
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint64_t>(v.v64) >> 32), REFTYPE_ASSET_BASE + AssetKind_Room);
        EXPECT_EQ(static_cast<int32_t>(v.v64), index);
    };

    expectRoom(call("room_add", {}), 3);
    EXPECT_STREQ(Room_GetName(3), "__newroom3");
    // A width other than the default 640 marks this room, so its copies can be recognised.
    Room_Get(3)->m_Width = 800;
    expectRoom(call("room_duplicate", {roomRef(3)}), 4);
    EXPECT_EQ(Room_Get(4)->m_Width, 800);
    // A failed duplicate answers with the plain number -1, not with a room reference.
    EXPECT_EQ(RValue_AsReal(call("room_duplicate", {number(99)})), -1.0);
    EXPECT_EQ(Room_Count(), 5) << "nothing added for a room that does not exist";

    // Rooms may be given as plain numbers or as references, even mixed in one call.
    EXPECT_TRUE(RValue_AsBool(call("room_assign", {number(1), roomRef(4)})));
    EXPECT_EQ(Room_Get(1)->m_Width, 800);
    EXPECT_STREQ(Room_GetName(1), "room1") << "the entry keeps its name";
    // The pointer is compared, so the failed assign below must leave the very same record in the
    // table, not an equal copy.
    const CRoom* before = Room_Get(2);
    EXPECT_FALSE(RValue_AsBool(call("room_assign", {number(2), number(99)})));
    EXPECT_FALSE(RValue_AsBool(call("room_assign", {number(-1), number(1)})));
    EXPECT_EQ(Room_Get(2), before);
    result.Free();
}

// One run of the purge test: how many instances are destroyed before the purge, and whether that
// many make it rebuild the collision trees. The pair 250 and 251 sits on either side of the limit.
struct PurgeCase {
    int32_t destroyed;
    bool treesRebuilt;
};

TEST_F(RoomTest, ManyRemovalsRebuildTheTreesOnce)
{
    MakeObject(0);
    FinishObjects();
    for (const PurgeCase& c : {PurgeCase{250, false}, PurgeCase{251, true}}) {
        SCOPED_TRACE(c.destroyed);
        room_ = new CRoom();
        CurrentRoom = room_;
        // Three more than are destroyed, so the purge has survivors to keep: 253 instances for 250
        // destroyed.
        for (int32_t i = 0; i < c.destroyed + 3; ++i) room_->CreateInstance(0, 0, 0);
        int32_t n = 0;
        // Destroying an instance leaves it linked in the active list until the purge, so stepping
        // on through its link is valid. The loop ends by count and does not look for the sentinel.
        for (const InstanceLink* link = room_->m_Active.sentinel.next; n < c.destroyed; link = link->next, ++n) {
            link->instance->DestroyWithEvents();
        }
        // The counters keep running across cases, so each case compares the difference.
        const int64_t drops = Collision_TreeDropCount();
        const int64_t resets = Collision_TreeResetCount();
        room_->RemoveDestroyedInstances(false);
        EXPECT_EQ(room_->m_Active.count, 3);
        EXPECT_EQ(Instance_PendingRemovalCount(), 0);
        // For 251 removals the trees are dropped and reset once in total, not once per instance.
        EXPECT_EQ(Collision_TreeDropCount() - drops, c.treesRebuilt ? 1 : 0);
        EXPECT_EQ(Collision_TreeResetCount() - resets, c.treesRebuilt ? 1 : 0);
        CurrentRoom = nullptr;
        room_->Clear();
        delete room_;
    }
    // The loop deleted the last room, so the pointer it left behind is cleared.
    room_ = nullptr;
}

TEST_F(RoomTest, DestroyingTwiceRunsTheEventsOnce)
{
    room_ = new CRoom();
    CurrentRoom = room_;
    MakeObject(0);
    // The Destroy event uses code 0, whose handler writes "create". The "create" line expected
    // below is therefore the Destroy event and not a creation.
    AddEvent(0, EventKind_Destroy, 0, 0);
    AddEvent(0, EventKind_CleanUp, 0, 2);
    FinishObjects();
    CInstance* instance = room_->CreateInstance(0, 0, 0);
    // A room start sets this flag on its instances; one made directly gets it here by hand.
    instance->m_Instflags |= INSTANCE_FLAG_CREATED;
    instance->DestroyWithEvents();
    instance->DestroyWithEvents();
    // The id can still be read after both calls, because a destroyed instance is kept until the
    // purge.
    EXPECT_EQ(log_, (std::vector<std::string>{"create " + std::to_string(instance->m_ID),
                                              "cleanup " + std::to_string(instance->m_ID)}));
    EXPECT_EQ(Instance_PendingRemovalCount(), 1);
}

// A managed instance destroyed while a rollback session defers destruction
// stays in the room, its events not run, until the purge's limit passes the
// frame it was destroyed in; a deactivated one waits until it is active.
TEST_F(RoomTest, DeferredDestructionWaitsForItsFrame)
{
    room_ = new CRoom();
    CurrentRoom = room_;
    MakeObject(0)->m_managed = true;
    // Code 6 gets its own handler below, so that here the Destroy event logs as "destroy".
    AddEvent(0, EventKind_Destroy, 0, 6);
    AddEvent(0, EventKind_CleanUp, 0, 2);
    FinishObjects();
    Handlers[6] = [this](CInstance* self, CInstance*) { log_.push_back("destroy " + std::to_string(self->m_ID)); };
    const auto make = [this] {
        CInstance* instance = room_->CreateInstance(0, 0, 0);
        instance->m_Instflags |= INSTANCE_FLAG_CREATED;
        return instance;
    };
    CInstance* withEvent = make();
    CInstance* withoutEvent = make();
    CInstance* asleep = make();
    // The ids are turned into text now, because they are compared after the purge has taken the
    // instances out.
    const std::string a = std::to_string(withEvent->m_ID), b = std::to_string(withoutEvent->m_ID),
                      c = std::to_string(asleep->m_ID);
    Rollback_SetDeferDestroy(true);
    Rollback_SetFrame(5);
    // The last argument says whether the Destroy event runs. The second instance passes false and
    // later logs its Clean Up alone.
    Instance_Destroy(withEvent, withEvent, -1, true);
    Instance_Destroy(withoutEvent, withoutEvent, -1, false);
    Instance_Destroy(asleep, asleep, -1, true);
    // Deferral is switched off before any purge, so what holds the instances back from here on is
    // the frame they were destroyed in.
    Rollback_SetDeferDestroy(false);
    // Deactivate only asks for the move; Room_ApplyActivation carries it out. That leaves two
    // instances in the active list.
    asleep->Deactivate();
    Room_ApplyActivation();

    // The limit must be greater than the frame of destruction. With both at 5, nothing is removed.
    Rollback_SetConfirmedFrame(5);
    room_->RemoveDestroyedInstances(false);
    EXPECT_TRUE(log_.empty()) << "frame 5 is not confirmed yet";
    EXPECT_EQ(room_->m_Active.count, 2);

    // The next frame as the limit.
    room_->RemoveDestroyedInstances(true);
    EXPECT_EQ(log_, (std::vector<std::string>{"destroy " + a, "cleanup " + a, "cleanup " + b}));
    EXPECT_EQ(room_->m_Active.count, 0);
    EXPECT_EQ(room_->m_Deactivated.count, 1);

    log_.clear();
    asleep->Activate();
    Room_ApplyActivation();
    // With the instance active again and 6 confirmed, an ordinary purge removes it.
    Rollback_SetConfirmedFrame(6);
    room_->RemoveDestroyedInstances(false);
    EXPECT_EQ(log_, (std::vector<std::string>{"destroy " + c, "cleanup " + c}));
    EXPECT_EQ(room_->m_Active.count + room_->m_Deactivated.count, 0);
    EXPECT_EQ(Instance_DeferredDestroyCount(), 0);
    // The frames outlive the fixture's room, so they go back to 0 for the tests that follow.
    Rollback_SetFrame(0);
    Rollback_SetConfirmedFrame(0);
}

TEST_F(RoomTest, RemoveWithMembershipCheckLeavesTheListsOfAnInstanceNotInThem)
{
    room_ = new CRoom();
    CurrentRoom = room_;
    MakeObject(0);
    FinishObjects();
    CInstance* instance = room_->CreateInstance(0, 0, 0);
    // Flagged deactivated while still in the active list: the list its flag
    // names does not hold it.
    instance->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    room_->RemoveInstance(instance, false, true, true);
    // The flag names the deactivated list, which does not hold the instance, so no list is
    // unlinked and the active count stays 1. The id lookup and the layer let go of it all the
    // same.
    EXPECT_EQ(room_->m_Active.count, 1);
    EXPECT_EQ(FindInstanceById(instance->m_ID), nullptr);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_ON_LAYER, 0u);
    // Makes the flag agree again with the list the instance is really in, before the room is
    // cleared.
    instance->m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;
}

TEST_F(RoomTest, ActivationMovesInstancesBetweenTheListsAndTheirElements)
{
    room_ = new CRoom();
    CurrentRoom = room_;
    MakeObject(0);
    FinishObjects();
    // Both instances ask for depth 10, so they share the one layer that is looked up below.
    CInstance* a = room_->CreateInstanceAtDepth(0, 0, 10, 0);
    CInstance* b = room_->CreateInstanceAtDepth(0, 0, 10, 0);
    const CLayer* layer = Layer_FindAtDepth(room_, 10, true);
    ASSERT_NE(layer, nullptr);
    // Newest first on a kind-1 layer.
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->m_pFirst)->m_pInstance, b);

    b->Deactivate();
    Room_ApplyActivation();
    EXPECT_EQ(b->m_SystemLinks[0].list, &room_->m_Deactivated);
    EXPECT_NE(b->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE, 0u);
    // Deactivating moved the element from the front to the back, giving a, b. The next creation
    // then makes it c, a, b.
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->m_pLast)->m_pInstance, b);
    // A new element goes before the deactivated one.
    CInstance* c = room_->CreateInstanceAtDepth(0, 0, 10, 0);
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->m_pLast)->m_pInstance, b);
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->m_pFirst)->m_pInstance, c);

    b->Activate();
    Room_ApplyActivation();
    EXPECT_EQ(b->m_SystemLinks[0].list, &room_->m_Active);
    // Activating moves the element to the front, ahead of the newer c: b, c, a.
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->m_pFirst)->m_pInstance, b);
    EXPECT_EQ(room_->m_Active.count, 3);
    EXPECT_EQ(a->m_SystemLinks[0].list, &room_->m_Active);
}

TEST_F(RoomTest, TargetRoomIsTheLiveRecordOfAVisitedPersistentRoom)
{
    GameDataProject p = TwoRoomProject();
    (*p.rooms)[1].persistent = true;
    LoadProject(p);
    StartRoom(0);
    EXPECT_EQ(Layer_GetTargetRoom(), CurrentRoom);
    Layer_SetTargetRoom(1);
    // Room 1 has not been visited yet, so the target is its record in the table.
    EXPECT_EQ(Layer_GetTargetRoom(), Room_Get(1));
    Run_CollectCarriedInstances(true);
    Room_End(0);
    StartRoom(1);
    Run_CollectCarriedInstances(true);
    Room_End(1);
    StartRoom(0);
    // The target was not set again after the visit, so it is looked up at each call: the same
    // index 1 now gives the live record that the persistent room left behind.
    EXPECT_EQ(Layer_GetTargetRoom(), Room_GetLive(1));
    EXPECT_NE(Room_GetLive(1), Room_Get(1));
    // There is no room 7 in this project, so the current room answers instead.
    Layer_SetTargetRoom(7);
    EXPECT_EQ(Layer_GetTargetRoom(), CurrentRoom);
    // Back to no target room, since the setting would otherwise reach later tests.
    Layer_SetTargetRoom(-1);
}

TEST_F(RoomTest, ElementIdsStayWithTheirRoomAcrossSwitches)
{
    GameDataProject p = TwoRoomProject();
    (*p.rooms)[1].persistent = true;
    LoadProject(p);
    // Adds to the current room, so the layer passed in has to belong to that room. The result is
    // the new element's id.
    const auto addSprite = [](CLayer* layer) {
        return Layer_AddElement(CurrentRoom, layer, Layer_NewSpriteElement(), true);
    };
    StartRoom(1);
    const int32_t kept = addSprite(Layer_Create(CurrentRoom, 0, "kept", LayerKind_Room));
    // Kept to compare by address later: the persistent room must return this same element and not
    // a rebuilt one.
    CLayerElement* keptElement = Layer_FindElement(CurrentRoom, kept, nullptr);
    ASSERT_NE(keptElement, nullptr);
    Run_CollectCarriedInstances(true);
    Room_End(1);

    // The next room takes many ids, enough to move its window past the
    // persistent room's element.
    StartRoom(0);
    CLayer* busy = Layer_Create(CurrentRoom, 0, "busy", LayerKind_Room);
    std::vector<int32_t> busyIds;
    for (int i = 0; i < 600; ++i) busyIds.push_back(addSprite(busy));
    // An element of another room is not found here, neither by the general lookup nor through the
    // index.
    EXPECT_EQ(Layer_FindElement(CurrentRoom, kept, nullptr), nullptr);
    EXPECT_EQ(CurrentRoom->m_ElementIndex.FindOfKind(kept, LayerElement_Sprite), nullptr);
    // Each of the 600 must still be found, so growing or moving the window may not lose earlier
    // ids.
    for (int32_t id : busyIds) ASSERT_NE(CurrentRoom->m_ElementIndex.FindOfKind(id, LayerElement_Sprite), nullptr);
    // The persistent room's live record answers as the target room.
    Layer_SetTargetRoom(1);
    EXPECT_EQ(Layer_FindElement(Layer_GetTargetRoom(), kept, nullptr), keptElement);
    EXPECT_EQ(Layer_FindElement(Layer_GetTargetRoom(), busyIds[0], nullptr), nullptr);
    Layer_SetTargetRoom(-1);
    Run_CollectCarriedInstances(true);
    Room_End(0);

    // Back in the persistent room: its element is found again, beside a new
    // one whose id lies far above it.
    StartRoom(1);
    EXPECT_EQ(CurrentRoom->m_ElementIndex.FindOfKind(kept, LayerElement_Sprite), keptElement);
    // Element ids come from one run shared by the rooms, so this id lies beyond the 600 the other
    // room took. The room's window now has to span that gap, which is why kept is looked up again
    // after the add.
    const int32_t later = addSprite(Layer_FindByName(CurrentRoom, "kept"));
    EXPECT_GT(later, busyIds.back());
    EXPECT_NE(CurrentRoom->m_ElementIndex.FindOfKind(later, LayerElement_Sprite), nullptr);
    EXPECT_EQ(CurrentRoom->m_ElementIndex.FindOfKind(kept, LayerElement_Sprite), keptElement);
    EXPECT_EQ(Layer_FindElement(CurrentRoom, busyIds[0], nullptr), nullptr);
    // A queued destroy stops the element counting as a sprite at once.
    Layer_QueueElementDelete(keptElement);
    EXPECT_EQ(CurrentRoom->m_ElementIndex.FindOfKind(kept, LayerElement_Sprite), nullptr);
    // Queuing hides the element from lookups by kind; after this call the lookup by id no longer
    // finds it either.
    Layer_RemovePendingElements();
    EXPECT_EQ(Layer_FindElement(CurrentRoom, kept, nullptr), nullptr);
}

} // namespace
