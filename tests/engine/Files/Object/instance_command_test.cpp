// The instance commands: creation forms during a pending room change, a
// struct's method following its values to the instance, destruction once,
// nearest and furthest ties, room requests, the end of the game, and the
// movement commands against walls.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Fixture for instances that collide as plain 10 by 10 boxes with the origin in the top left
// corner, so a box placed at x spans x to x + 10 and expected positions can be worked out by hand.
class InstanceCommandTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The index is static and outlives the fixture object, so one sprite serves the tests of
        // this class; its fields are written anew before each test.
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_command_box");
        CSprite* s = Sprite_Get(sprite_);
        s->width = s->height = 10;
        s->bboxLeft = s->bboxTop = 0;
        // The box edges are inclusive pixels: 0 to 9 is ten columns, matching the width of 10.
        s->bboxRight = s->bboxBottom = 9;
        s->originX = s->originY = 0;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
    }
    // The message of the runtime error the call raises, or "".
    template <typename F>
    static std::string ErrorOf(F call)
    {
        // Only the engine's own exception type is turned into text; anything else thrown passes
        // through and fails the test.
        try {
            call();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "";
    }
    CInstance* Boxed(int32_t object, float x, float y, bool solid)
    {
        CInstance* i = Spawn(object, x, y);
        i->SetSpriteIndex(sprite_);
        if (solid) {
            // The solid flag is written straight into the flag word, past any setter, so the
            // collision state has to be marked out of date by hand.
            i->m_Instflags |= INSTANCE_FLAG_SOLID;
            i->CollisionMarkDirty();
        }
        return i;
    }
    static inline int32_t sprite_ = -1;
};

TEST_F(InstanceCommandTest, CreationFormsDuringAPendingRoomChange)
{
    MakeObject(0);
    AddEvent(0, EventKind_Create, 0, 0);
    AddEvent(0, EventKind_PreCreate, 0, 1);
    AddEvent(0, EventKind_CleanUp, 0, 2);
    FinishObjects();
    CLayer* layer = Layer_Create(room_, 100, "Instances", 1);
    ASSERT_NE(layer, nullptr);
    int creates = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++creates; };
    RValue vars{};
    MakeStructValue(&vars);
    RValue five{};
    five.kind = KIND_NUMBER;
    five.val = 5;
    const int32_t slot = Code_Variable_FindOrAdd("given");
    SetObjectVariable(vars.pObj, slot, ARRAY_INDEX_WHOLE_VALUE, &five);

    // Storing a room number makes a change pending without running one. Both creations below must
    // fall between this store and the reset to NewRoomCode_None.
    NewRoomCode.store(2);
    CInstance* byLayer = Instance_CreateLayerName(0, 1, 2, "Instances", nullptr, vars.pObj);
    CInstance* byDepth = Instance_CreateDepth(0, 1, 2, 50, nullptr, vars.pObj);
    NewRoomCode.store(NewRoomCode_None);
    ASSERT_NE(byLayer, nullptr);
    ASSERT_NE(byDepth, nullptr);
    EXPECT_EQ(creates, 0);
    // The two forms differ while a change is pending: the layer form returns an instance with
    // neither the given variables nor the created flag, the depth form one with both. The Create
    // handler runs for neither, so the count stays 0.
    EXPECT_EQ(byLayer->FindSlot(slot), nullptr);
    EXPECT_EQ(byLayer->m_Instflags & INSTANCE_FLAG_CREATED, 0u);
    ASSERT_NE(byDepth->FindSlot(slot), nullptr);
    EXPECT_EQ(byDepth->FindSlot(slot)->val, 5.0);
    EXPECT_NE(byDepth->m_Instflags & INSTANCE_FLAG_CREATED, 0u);

    // With nothing pending the Create event runs within the call, taking the count from 0 to 1.
    CInstance* normal = Instance_CreateLayerId(0, 0, 0, layer->m_ID, nullptr, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(creates, 1);

    EXPECT_EQ(ErrorOf([] { Instance_CreateDepth(7, 0, 0, 0, nullptr, nullptr); }),
              "Creating instance for non-existing object: 7");
    EXPECT_EQ(ErrorOf([] { Instance_CreateLayerName(0, 0, 0, "Nowhere", nullptr, nullptr); }),
              "instance_create_layer :: specified layer \"Nowhere\" does not exist");
    EXPECT_EQ(ErrorOf([] { Instance_CreateLayerId(0, 0, 0, 99999, nullptr, nullptr); }),
              "instance_create_layer :: specified layer (99999) does not exist");
    vars.Free();
}

TEST_F(InstanceCommandTest, AStructsMethodIsReboundToTheInstance)
{
    MakeObject(0);
    FinishObjects();
    RValue vars{};
    MakeStructValue(&vars);
    RValue method{};
    NewScriptRefValue(&method);
    auto* ref = static_cast<CScriptRef*>(method.pObj);
    ref->m_Compiled = Units[12].function;
    // The method starts out bound to the struct that also holds it as a variable; that binding is
    // what has to move to the new instance.
    ref->m_BoundSelf.InitObject(vars.pObj);
    const int32_t slot = Code_Variable_FindOrAdd("getX");
    SetObjectVariable(vars.pObj, slot, ARRAY_INDEX_WHOLE_VALUE, &method);
    CInstance* made = Instance_CreateDepth(0, 0, 0, 0, nullptr, vars.pObj);
    ASSERT_NE(made, nullptr);
    const RValue* mine = made->FindSlot(slot);
    ASSERT_NE(mine, nullptr);
    // A script reference is carried in a value of kind KIND_STRUCT, so the kind is settled before
    // the pointer is cast.
    ASSERT_EQ(mine->Kind(), KIND_STRUCT);
    auto* copy = static_cast<CScriptRef*>(mine->pObj);
    EXPECT_NE(copy, ref) << "the instance has its own method";
    EXPECT_EQ(copy->m_BoundSelf.pObj, made);
    EXPECT_EQ(ref->m_BoundSelf.pObj, made) << "the struct's method follows too";
    method.Free();
    vars.Free();
}

TEST_F(InstanceCommandTest, DestroyTwiceRunsEventsOnceAndChangeAfterDestroy)
{
    MakeObject(0);
    MakeObject(1);
    AddEvent(0, EventKind_Destroy, 0, 0);
    AddEvent(0, EventKind_CleanUp, 0, 1);
    AddEvent(1, EventKind_PreCreate, 0, 2);
    AddEvent(1, EventKind_Create, 0, 3);
    FinishObjects();
    std::vector<int> order;
    // Each handler records its own number, so the vector shows both which events ran and in what
    // order: 0 Destroy, 1 Clean Up, 2 Pre-Create, 3 Create.
    for (int u = 0; u < 4; ++u) Handlers[u] = [&order, u](CInstance*, CInstance*) { order.push_back(u); };
    // Clean Up runs only for instances that got as far as their Create event.
    CInstance* a = Spawn(0);
    a->m_Instflags |= INSTANCE_FLAG_CREATED;
    a->DestroyWithEvents();
    // The second call must add nothing: the record stays {0, 1} rather than becoming {0, 1, 0, 1}.
    a->DestroyWithEvents();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    order.clear();
    Instance_Change(a, 1, true);
    EXPECT_EQ(order, (std::vector<int>{2, 3})) << "destruction started: only the new object's creation events";
    order.clear();
    // An instance not yet destroyed takes the full path: the old object's Destroy and Clean Up
    // first, then the new object's Pre-Create and Create.
    CInstance* b = Spawn(0);
    b->m_Instflags |= INSTANCE_FLAG_CREATED;
    Instance_Change(b, 1, true);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ErrorOf([&] { Instance_Change(b, 9, true); }), "Asking to change into non-existing object: 9");
}

TEST_F(InstanceCommandTest, NearestFurthestAndCounts)
{
    MakeObject(0);
    // Object 1 is a child of object 0, so target 0 takes in all three instances and target 1 the
    // last two.
    MakeObject(1, 0);
    FinishObjects();
    CInstance* first = Spawn(0, 10, 0);
    CInstance* tie = Spawn(1, -10, 0);
    CInstance* far = Spawn(1, 0, 50);
    (void)tie;
    // Both candidates lie 10 from the origin, at x 10 and x -10; the one spawned first wins. The
    // third is 50 away.
    EXPECT_EQ(Instance_Nearest(0, 0, -3), first) << "a tie goes to the one met first";
    EXPECT_EQ(Instance_Nearest(0, 0, 1), tie);
    EXPECT_EQ(Instance_Furthest(0, 0, 0), far);
    // An instance id finds nothing here even though that instance is live, while Instance_Number
    // accepts an id and counts 1.
    EXPECT_EQ(Instance_Nearest(0, 0, first->m_ID), nullptr);
    EXPECT_EQ(Instance_Number(-3), 3);
    EXPECT_EQ(Instance_Number(0), 3);
    EXPECT_EQ(Instance_Number(1), 2);
    EXPECT_EQ(Instance_Number(far->m_ID), 1);
    far->DestroyWithEvents();
    // The counts drop as soon as the instance is destroyed, with no flush in between.
    EXPECT_EQ(Instance_Number(1), 1);
    EXPECT_EQ(Instance_Number(far->m_ID), 0);
    EXPECT_EQ(Instance_Number(55), 0);
}

// The existence test stops at the first live instance; it answers as the
// count does for every kind of target, as instances go and come.
TEST_F(InstanceCommandTest, ExistsAgreesWithTheCount)
{
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2);
    FinishObjects();
    CInstance* parent = Spawn(0, 0, 0);
    CInstance* child = Spawn(1, 0, 0);
    CInstance* second = Spawn(1, 5, 0);
    const auto agree = [&](const char* when) {
        // The list mixes objects with and without instances, an object never made, negative
        // targets, real ids and an unused one. The ids are read again on each call, also from
        // instances already destroyed.
        const int32_t targets[] = {-3, 0, 1, 2, 7, -1, -4, parent->m_ID, child->m_ID, second->m_ID, 100999};
        for (const int32_t target : targets) {
            EXPECT_EQ(Instance_Exists(target), Instance_Number(target) >= 1) << when << ", target " << target;
        }
    };
    agree("all live");
    child->Deactivate();
    agree("a child deactivated");
    second->DestroyWithEvents();
    agree("the other child destroyed");
    // One child is deactivated and the other destroyed, so object 1 has no live instance left,
    // while the parent still answers for object 0.
    EXPECT_FALSE(Instance_Exists(1));
    EXPECT_TRUE(Instance_Exists(0));
    parent->DestroyWithEvents();
    agree("every active one gone");
    EXPECT_FALSE(Instance_Exists(-3));
}

TEST_F(InstanceCommandTest, RoomRequestsAndTheEndOfTheGame)
{
    // The table gets its length before the entries are set, and the order is loaded once the rooms
    // it names are there.
    Room_SetTableLength(3);
    for (int r = 0; r < 3; ++r) Room_SetEntry(r, new CRoom(), ("room" + std::to_string(r)).c_str());
    Room_LoadOrder({0, 1, 2});
    // In the order 0, 1, 2 the room after 1 is 2, which becomes the pending room code.
    Room_GotoNext(1);
    EXPECT_EQ(NewRoomCode.load(), 2);
    EXPECT_EQ(ErrorOf([] { Room_GotoNext(2); }), "Moving to next room after the last room.");
    // A refused request leaves the abort code behind, so the test resets the code before it makes
    // the next request.
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_Abort);
    NewRoomCode.store(NewRoomCode_None);
    EXPECT_EQ(ErrorOf([] { Room_GotoPrevious(0); }), "Moving to previous room before the first room.");
    NewRoomCode.store(NewRoomCode_None);
    EXPECT_EQ(ErrorOf([] { Room_Goto(9); }), "Unexisting room number: 9");
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_Abort);
    NewRoomCode.store(NewRoomCode_None);

    int ran = 0;
    Handlers[12] = [&](CInstance*, CInstance*) { ++ran; };
    // The same code is listed twice, so one game end raises the counter by 2.
    GameEnd_SetCodes({12, 12});
    Game_End();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_EndGame);
    // A count of -1, not 0, tells that the codes have been used up; the second Game_End below
    // finds nothing to run.
    EXPECT_EQ(GameEnd_CodeCount(), -1);
    Room_Goto(1);
    EXPECT_EQ(NewRoomCode.load(), NewRoomCode_EndGame) << "after game_end a room request only logs";
    Game_End();
    EXPECT_EQ(ran, 2) << "the game-end code runs once";
    // The room code and the list of codes are global, so both are put back for the tests that
    // follow.
    NewRoomCode.store(NewRoomCode_None);
    GameEnd_SetCodes({});
}

TEST_F(InstanceCommandTest, MoveContactStopsAtWallsAndStepLimits)
{
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    CInstance* self = Boxed(0, 0, 0, false);
    Boxed(1, 100, 0, true);
    struct Case {
        double maximum;
        float expectedX;
    };
    // Self is 10 wide and the wall starts at 100, so contact is at x 90. Limits of 0, -1 and NaN
    // count as no limit. Fractional limits round with ties to even: 2.5 gives 2 steps and 3.5
    // gives 4.
    for (const Case& c : std::vector<Case>{{0, 90}, {2.5, 2}, {3.5, 4}, {-1, 90}, {NAN, 90}}) {
        self->SetPosition(0, 0);
        Instance_MoveContact(self, 0, c.maximum, false);
        EXPECT_FLOAT_EQ(self->i_x, c.expectedX) << c.maximum;
    }
    // At 95 the box spans 95 to 105 and overlaps the wall at 100. Moving left in single steps gets
    // clear at 90; with a limit of 2 it ends at 93, still inside.
    self->SetPosition(95, 0);
    Instance_MoveOutside(self, 180, 0, false);
    EXPECT_FLOAT_EQ(self->i_x, 90);
    self->SetPosition(95, 0);
    Instance_MoveOutside(self, 180, 2, false);
    EXPECT_FLOAT_EQ(self->i_x, 93) << "gave up after two steps";
}

TEST_F(InstanceCommandTest, BounceAgainstAWallAndACorner)
{
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    CInstance* self = Boxed(0, 50, 50, false);
    // The gap is 4 pixels, from 60 to 64, so a horizontal speed of 5 reaches the wall and is
    // reversed. The vertical speed of 3 meets nothing and is kept.
    CInstance* wall = Boxed(1, 64, 50, true); // right of self
    self->SetHSpeed(5);
    self->SetVSpeed(3);
    Instance_MoveBounce(self, false, false);
    EXPECT_FLOAT_EQ(self->i_hspeed, -5);
    EXPECT_FLOAT_EQ(self->i_vspeed, 3);
    Boxed(1, 50, 64, true); // below self: a corner
    // The speeds are set again because the first bounce left -5 and 3. Now both axes are blocked,
    // so both signs turn.
    self->SetHSpeed(5);
    self->SetVSpeed(5);
    Instance_MoveBounce(self, false, false);
    EXPECT_FLOAT_EQ(self->i_hspeed, -5);
    EXPECT_FLOAT_EQ(self->i_vspeed, -5);
    (void)wall;
}

TEST_F(InstanceCommandTest, SnapAndTowardsPoint)
{
    MakeObject(0);
    FinishObjects();
    CInstance* self = Spawn(0, 23, -7);
    // 23 / 10 rounds to 2, giving 20. A grid step of 0 leaves its axis alone, so y stays -7 and
    // nothing is divided by zero.
    Instance_MoveSnap(self, 10, 0);
    EXPECT_FLOAT_EQ(self->i_x, 20);
    EXPECT_FLOAT_EQ(self->i_y, -7);
    self->SetPosition(25, 15);
    // 25 / 10 is 2.5 and goes down to 2, while 15 / 10 is 1.5 and goes up to 2, so both
    // coordinates end at 20.
    Instance_MoveSnap(self, 10, 10);
    EXPECT_FLOAT_EQ(self->i_x, 20) << "ties to even";
    EXPECT_FLOAT_EQ(self->i_y, 20);
    self->SetPosition(0, 0);
    // The point (30, 40) is 50 away, so a speed of 10 splits into 10 * 30 / 50 = 6 and 10 * 40 /
    // 50 = 8.
    Instance_MoveTowardsPoint(self, 30, 40, 10);
    EXPECT_NEAR(self->i_hspeed, 6, 1e-4);
    EXPECT_NEAR(self->i_vspeed, 8, 1e-4);
    EXPECT_EQ(ErrorOf([] { Instance_MoveSnap(nullptr, 1, 1); }), "current self is not an instance");
}

} // namespace
