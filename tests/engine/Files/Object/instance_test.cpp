// The instance record: defaults, object lists, motion, skeletons, its life as
// a collected object (on either thread) and the game-end teardown of the
// instance map.

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Function/Debug_Functions.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Physics/PhysicsObject.h"
#include "engine/Files/Room/Layer_Depth.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Console lines seen while a test runs (any thread may write them).
std::mutex g_LinesMutex;
// Shared between the test thread and the threads that tests start, so each reader and writer below
// takes g_LinesMutex first. The vector lasts for the whole process, which is why SetUp empties it
// for each test.
std::vector<std::string> g_Lines;

// Stands in as the ConsoleOutputHook while a test runs. The text is copied into a string, so the
// caller's buffer need not outlive the call. Null is stored as an empty line, because a
// std::string must not be built from a null pointer.
void CaptureLine(const char* text)
{
    std::lock_guard<std::mutex> lock(g_LinesMutex);
    g_Lines.emplace_back(text != nullptr ? text : "");
}

// Searches for a part of the line, so text around the phrase does not matter, but the phrase
// itself must match the engine's wording exactly. If that wording changes, the tests that expect
// silence would pass without proving anything.
bool SawThreadSafetyError()
{
    std::lock_guard<std::mutex> lock(g_LinesMutex);
    for (const std::string& line : g_Lines) {
        if (line.find("THREAD SAFETY ERROR") != std::string::npos) return true;
    }
    return false;
}

// Gives each test a main thread, a captured console and a clean set of instances and objects.
// Tests reach instances through NewInstance, which leaves ownership with the fixture, or through
// plain new when the engine or another thread is to destroy them.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The thread running the test counts as the main thread from here on. The tests that
        // destroy or free an instance on a second thread depend on this to tell the two apart.
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        savedHook_ = ConsoleOutputHook;
        ConsoleOutputHook = &CaptureLine;
        // Lines left by an earlier test would make SawThreadSafetyError answer for the wrong test.
        // The lock is held until SetUp returns.
        std::lock_guard<std::mutex> lock(g_LinesMutex);
        g_Lines.clear();
    }
    void TearDown() override
    {
        // Destroying an instance takes it out of the map, so the map's
        // teardown only meets instances the fixture does not hold.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) delete *it;
        kept_.clear();
        InstanceMap_DeleteAll();
        PendingObjectChanges_Flush();
        WithIterationList.Clear();
        // Objects go after the instances, because an instance being destroyed still takes itself
        // out of its object's lists and its ancestors' lists.
        Object_DeleteAll();
        // Put back last, so whatever the teardown above prints still goes to CaptureLine and not
        // to the console.
        ConsoleOutputHook = savedHook_;
    }

    // An instance the fixture destroys at the end unless the test does.
    CInstance* NewInstance(int32_t id, int32_t objectIndex, float x = 0.0f, float y = 0.0f)
    {
        auto* instance = new CInstance(x, y, id, objectIndex, false);
        kept_.push_back(instance);
        return instance;
    }
    // Gives up ownership without destroying. A test that deletes a kept instance itself must call
    // this as well, or TearDown deletes the same pointer a second time.
    void Forget(CInstance* instance) { std::erase(kept_, instance); }

    static bool Listed(const ObjectInstanceList& list, const CInstance* instance) { return list.Contains(instance); }

    // The counter is static, so an index is not handed out twice in one run, even across tests. A
    // fresh index therefore also serves as one that no object has, as the "<undefined>" name check
    // uses it.
    static int32_t NextObjectIndex()
    {
        static int32_t next = 500;
        return next++;
    }

private:
    // Instances owned by the fixture, in order of creation. TearDown destroys them from the newest
    // to the oldest.
    std::vector<CInstance*> kept_;
    ConsoleOutputHookFn savedHook_ = nullptr;
};

TEST_F(InstanceTest, NewInstanceHasTheRecordDefaults)
{
    // An unusual value, so that finding 77 in m_CreationCounter shows it was taken from this
    // counter and is not a fixed default.
    Instance_UpdateCounter = 77;
    CInstance* instance = NewInstance(100001, 4242, 12.5f, -3.0f); // no object has index 4242

    // With no object to take settings from, the flags hold the single starting bit: 0x1000000 is
    // bit 24, and no solid, persistent or managed bit is added.
    EXPECT_EQ(instance->m_Instflags, 0x1000000u);
    EXPECT_EQ(instance->m_ID, 100001);
    EXPECT_EQ(instance->i_objectindex, 4242);
    EXPECT_EQ(instance->m_CreationCounter, 77u);
    EXPECT_EQ(instance->i_spriteindex, -1);
    EXPECT_EQ(instance->i_maskindex, -1);
    EXPECT_EQ(instance->m_LayerID, -1);
    EXPECT_EQ(instance->i_depth, 0.0f);
    EXPECT_EQ(instance->i_imagescalex, 1.0f);
    EXPECT_EQ(instance->i_imagescaley, 1.0f);
    EXPECT_EQ(instance->i_imagealpha, 1.0f);
    EXPECT_EQ(instance->i_imageblend, 0xFFFFFFu);
    EXPECT_EQ(instance->i_imagespeed, 1.0f);
    EXPECT_EQ(instance->i_gravitydir, 270.0f);
    EXPECT_EQ(instance->i_sequenceDir, 1.0f);
    EXPECT_EQ(instance->i_lastImageNumber, -1.0f);
    EXPECT_EQ(instance->m_nMouseOver, 2);
    for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) EXPECT_EQ(instance->GetAlarm(i), -1) << i;
    EXPECT_EQ(instance->GetAlarm(12), -1);
    EXPECT_EQ(instance->i_x, 12.5f);
    EXPECT_EQ(instance->i_y, -3.0f);
    // Start and previous positions begin as copies of the constructor's position, so a new
    // instance shows no movement: x minus xprevious is 12.5 - 12.5 = 0.
    EXPECT_EQ(instance->i_xstart, 12.5f);
    EXPECT_EQ(instance->i_ystart, -3.0f);
    EXPECT_EQ(instance->i_xprevious, 12.5f);
    EXPECT_EQ(instance->i_yprevious, -3.0f);
    EXPECT_EQ(instance->i_hspeed, 0.0f);
    EXPECT_EQ(instance->i_speed, 0.0f);
    EXPECT_EQ(instance->m_pObject, nullptr);
    EXPECT_EQ(instance->pPath, nullptr);
    EXPECT_FALSE(instance->m_IterationLink.IsLinked());

    // A collected object of kind 1 with the shared instance prototype.
    EXPECT_EQ(instance->m_Kind, ZQOBJECT_KIND_INSTANCE);
    EXPECT_GE(instance->m_TableIndex, 0);
    // The table index must lead back to this very instance, since the collector's table and the
    // instance each refer to the other.
    EXPECT_EQ(ObjectTable_Get(instance->m_TableIndex), instance);
    ASSERT_NE(instance->m_Prototype, nullptr);
    EXPECT_STREQ(instance->m_Prototype->m_ClassName, "[[Instance]]");
    EXPECT_EQ(NewInstance(100002, 0)->m_Prototype, instance->m_Prototype);

    // Without path state, a copy reads no path with scale 1 and no timeline.
    const InstancePathState absent = instance->GetPathStateOrAbsent();
    EXPECT_EQ(absent.i_pathindex, -1);
    EXPECT_EQ(absent.i_pathscale, 1.0f);
    EXPECT_EQ(absent.i_pathposition, 0.0f);
    EXPECT_EQ(absent.i_timelineindex, -1);
    EXPECT_EQ(absent.i_timelineposition, -1.0f);
    // The absent copy reads -1 here, while a path state really made by a setter starts at timeline
    // speed 1, as PathStateAndImageSetters checks.
    EXPECT_EQ(absent.i_timelinespeed, -1.0f);
    // Reading must not create the state: pPath is still null after the copy was taken.
    EXPECT_EQ(instance->pPath, nullptr);
}

TEST_F(InstanceTest, TakesItsObjectsSettingsAndIsListedWithItsAncestors)
{
    const int32_t parentIndex = NextObjectIndex();
    const int32_t childIndex = NextObjectIndex();
    CObject* parent = Object_Add(parentIndex, "obj_parent");
    CObject* child = Object_Add(childIndex, "obj_child");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    // An index already in use is refused with null and the first object stays in place, so child
    // remains valid below.
    EXPECT_EQ(Object_Add(childIndex, "again"), nullptr);
    // The settings are written before the instance is made, because the constructor is what copies
    // them from the object and walks the parent chain.
    child->m_pParent = parent;
    child->m_spriteIndex = 3;
    child->m_maskIndex = 4;
    child->m_depth = -10.0f;
    child->m_solid = true;
    child->m_visible = false;
    child->m_persistent = true;
    child->m_managed = true;

    CInstance* instance = NewInstance(100010, childIndex);
    EXPECT_EQ(instance->m_pObject, child);
    EXPECT_EQ(instance->i_spriteindex, 3);
    EXPECT_EQ(instance->i_maskindex, 4);
    EXPECT_EQ(instance->i_depth, -10.0f);
    // The object is not visible, so no further bit joins the starting flags beyond solid,
    // persistent and managed. The comparison is for equality, so a stray extra bit fails as well.
    EXPECT_EQ(instance->m_Instflags, INSTANCE_FLAGS_INITIAL | INSTANCE_FLAG_SOLID | INSTANCE_FLAG_PERSISTENT |
                                         INSTANCE_FLAG_MANAGED);
    EXPECT_TRUE(Listed(child->m_Instances, instance));
    EXPECT_TRUE(Listed(child->m_InstancesRecursive, instance));
    EXPECT_TRUE(Listed(parent->m_InstancesRecursive, instance));
    // m_Instances holds instances made of exactly that object, while m_InstancesRecursive also
    // takes those of its descendants. The parent therefore has the instance in the second list and
    // not in the first.
    EXPECT_FALSE(Listed(parent->m_Instances, instance));

    Forget(instance);
    delete instance;
    EXPECT_EQ(child->m_Instances.count, 0);
    EXPECT_EQ(child->m_InstancesRecursive.count, 0);
    EXPECT_EQ(parent->m_InstancesRecursive.count, 0);
}

// Objects are found by index wherever their indices lie: the low ones a
// game numbers from 0 (also past the first list's growth), gaps between
// them, and indices far beyond; none is found once all are deleted, and the
// table fills again after.
TEST_F(InstanceTest, ObjectsAreFoundByIndexNearAndFarAndNotAfterDeletion)
{
    // Neighbours such as 63 and 64, or 65535 and 65536, lie on both sides of a power of two, where
    // a table split into blocks would change block. The last value is one below the largest
    // int32_t.
    const int32_t indices[] = {0, 1, 63, 64, 200, 65535, 65536, 1 << 20, 0x7FFFFFFE};
    // The second pass adds the same indices again. As Object_Add refuses an index in use, it
    // succeeds only if the deletion at the end of the first pass really freed them.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<CObject*> added;
        for (const int32_t index : indices) {
            added.push_back(Object_Add(index, "obj_placed"));
            ASSERT_NE(added.back(), nullptr) << index;
        }
        for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(Object_Find(indices[i]), added[i]) << indices[i];
        // These are gaps right beside the filled indices, a negative index and the largest
        // int32_t. Each must give null instead of a neighbour's object.
        for (const int32_t missing : {-1, 2, 62, 65, 127, 128, 65534, 65537, 0x7FFFFFFF}) {
            EXPECT_EQ(Object_Find(missing), nullptr) << missing;
        }
        Object_DeleteAll();
        // The pointers in added are dead by now, so the check goes by index alone.
        for (const int32_t index : indices) EXPECT_EQ(Object_Find(index), nullptr) << index;
    }
}

TEST_F(InstanceTest, ParentLoopInDamagedDataEndsTheAncestorWalk)
{
    CObject* a = Object_Add(NextObjectIndex(), "a");
    CObject* b = Object_Add(NextObjectIndex(), "b");
    // The chain runs a, b, a and so on without end. The constructor must notice the loop, or
    // NewInstance would not return, yet it must still reach b and list the instance there.
    a->m_pParent = b;
    b->m_pParent = a;
    CInstance* instance = NewInstance(100011, a->GetIndex());
    EXPECT_TRUE(Listed(b->m_InstancesRecursive, instance));
    Forget(instance);
    delete instance;
    // Destruction has to deal with the same loop. A count of 0 also shows that the instance was
    // not left behind as a second entry in either list.
    EXPECT_EQ(a->m_InstancesRecursive.count, 0);
    EXPECT_EQ(b->m_InstancesRecursive.count, 0);
}

TEST_F(InstanceTest, MotionAddChangesTheSpeeds)
{
    struct Step {
        float direction, speed;
    };
    // A row applies its steps in order to one new instance and gives the totals expected after the
    // last of them.
    struct Case {
        std::vector<Step> steps;
        float hspeed, vspeed, direction, speed;
    };
    const float root2 = std::sqrt(2.0f);
    // Directions are in degrees and y grows downwards, so 90 with speed 2 gives vspeed -2. Steps
    // add as vectors: 1 at 0 degrees and 1 at 90 give (1, -1), which is direction 45 and speed
    // 1.414. A negative speed turns the motion round: 45 with -2 ends as direction 225 with speed
    // 2.
    const Case cases[] = {
        {{{90.0f, 2.0f}}, 0.0f, -2.0f, 90.0f, 2.0f},
        {{{0.0f, 3.0f}}, 3.0f, 0.0f, 0.0f, 3.0f},
        {{{270.0f, 1.5f}}, 0.0f, 1.5f, 270.0f, 1.5f},
        {{{0.0f, 1.0f}, {90.0f, 1.0f}}, 1.0f, -1.0f, 45.0f, root2},
        {{{180.0f, 1.0f}}, -1.0f, 0.0f, 180.0f, 1.0f},
        {{{0.0f, 0.0f}}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{{45.0f, -2.0f}}, -root2, root2, 225.0f, 2.0f},
    };
    int32_t id = 100100;
    for (const Case& c : cases) {
        CInstance* instance = NewInstance(id++, 0);
        for (const Step& step : c.steps) instance->AddMotion(step.direction, step.speed);
        // The id was already advanced when the instance was made, so a failure prints one more
        // than the instance's own id: the first row reports 100101.
        EXPECT_NEAR(instance->i_hspeed, c.hspeed, 1e-5) << id;
        EXPECT_NEAR(instance->i_vspeed, c.vspeed, 1e-5) << id;
        EXPECT_NEAR(instance->i_direction, c.direction, 1e-4) << id;
        // Negative zero equals zero in the comparison above, so its sign has to be tested
        // separately.
        EXPECT_FALSE(std::signbit(instance->i_direction)) << id;
        EXPECT_NEAR(instance->i_speed, c.speed, 1e-5) << id;
        // The box is marked for recalculation even by the row that adds speed 0 and leaves the
        // instance at rest.
        EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    }

    // Whole results snap exactly: motion along an axis does not drift.
    CInstance* up = NewInstance(id++, 0);
    up->AddMotion(90.0f, 2.0f);
    // Compared exactly, unlike in the loop. The sine and cosine of 90 degrees worked out in
    // floating point usually leave a tiny remainder, which would otherwise show up as sideways
    // drift.
    EXPECT_EQ(up->i_direction, 90.0f);
    EXPECT_EQ(up->i_speed, 2.0f);
    EXPECT_EQ(up->i_vspeed, -2.0f);

    // The built-in works on self, which must be an instance.
    Function_FreeAll();
    DebugFunctions_Register();
    int32_t motionAdd = -1;
    ASSERT_TRUE(Function_Find("motion_add", &motionAdd));
    RValue args[2];
    args[0].InitReal(0.0);
    args[1].InitReal(3.0);
    RValue* pointers[2] = {&args[0], &args[1]};
    RValue result{};
    result.kind = KIND_UNDEFINED;
    CInstance* moved = NewInstance(id++, 0);
    CallBuiltin(moved, moved, &result, 2, motionAdd, pointers);
    EXPECT_EQ(moved->i_hspeed, 3.0f);
    bool thrown = false;
    try {
        // Without self there is nothing to move, and the built-in answers with a script exception.
        // It is caught here so that the table can still be emptied below.
        CallBuiltin(nullptr, nullptr, &result, 2, motionAdd, pointers);
    } catch (const ZQQVLException&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown) << "motion_add without an instance is an error";
    Function_FreeAll();

    // The reverse direction: components from direction and speed.
    up->i_direction = 180.0f;
    up->i_speed = 4.0f;
    // Direction 180 with speed 4 gives hspeed -4. The vertical part must be a plain 0: the flipped
    // y axis could otherwise turn it into negative zero, which the sign check would catch.
    up->UpdateHVSpeed();
    EXPECT_EQ(up->i_hspeed, -4.0f);
    EXPECT_EQ(up->i_vspeed, 0.0f);
    EXPECT_FALSE(std::signbit(up->i_vspeed));
}

TEST_F(InstanceTest, ObjectChangeWaitsForTheFlush)
{
    CObject* a = Object_Add(NextObjectIndex(), "a");
    CObject* b = Object_Add(NextObjectIndex(), "b");
    b->m_spriteIndex = 9;
    CInstance* instance = NewInstance(100020, a->GetIndex());

    // The instance's own fields change at once, sprite included, but list membership waits. Until
    // the flush m_pPrevObject remembers the object whose lists still hold it, so code that walks
    // those lists does not see them change underneath it.
    instance->SetObjectIndex(b->GetIndex(), false);
    EXPECT_EQ(instance->i_objectindex, b->GetIndex());
    EXPECT_EQ(instance->i_spriteindex, 9);
    EXPECT_EQ(instance->m_pObject, b);
    EXPECT_EQ(instance->m_pPrevObject, a);
    EXPECT_TRUE(Listed(a->m_Instances, instance)); // until the flush
    EXPECT_FALSE(Listed(b->m_Instances, instance));
    EXPECT_EQ(PendingObjectChanges_Count(), 1);

    PendingObjectChanges_Flush();
    EXPECT_EQ(PendingObjectChanges_Count(), 0);
    EXPECT_EQ(instance->m_pPrevObject, nullptr);
    EXPECT_FALSE(Listed(a->m_Instances, instance));
    EXPECT_TRUE(Listed(b->m_Instances, instance));

    // There and back before a flush: listed once, with the object it ends on.
    instance->SetObjectIndex(a->GetIndex(), false);
    instance->SetObjectIndex(b->GetIndex(), false);
    // Two changes in a row leave one pending entry. The flush moves the instance to where it
    // finally stands, so coming back to b does not list it there twice.
    EXPECT_EQ(PendingObjectChanges_Count(), 1);
    PendingObjectChanges_Flush();
    EXPECT_EQ(b->m_Instances.count, 1);
    EXPECT_EQ(a->m_Instances.count, 0);

    // Destroyed while a change waits: it leaves the lists it is still in and
    // the pending array.
    instance->SetObjectIndex(a->GetIndex(), false);
    Forget(instance);
    // At this point m_pObject is a, but the instance is still listed with b. Destruction must
    // therefore leave the previous object's lists, not those of the current one.
    delete instance;
    EXPECT_EQ(PendingObjectChanges_Count(), 0);
    EXPECT_EQ(b->m_Instances.count, 0);
    EXPECT_EQ(a->m_Instances.count, 0);
}

TEST_F(InstanceTest, SlotEightReleasesTheAttachmentsAndTheCollectorThreadFreeTouchesNothingShared)
{
    CObject* object = Object_Add(NextObjectIndex(), "obj_dying");
    CObject* other = Object_Add(NextObjectIndex(), "obj_other");
    // Declared ahead of the instance so that it outlives both skeleton states built on it.
    CSkeletonSprite data;
    // Made without NewInstance, because the second thread below frees it and the fixture must not
    // delete it again.
    auto* dying = new CInstance(1.0f, 2.0f, 100030, object->GetIndex(), false);
    InstanceMap_Add(dying);
    dying->MoveToIterationList();
    dying->SetObjectIndex(other->GetIndex(), false);
    dying->m_Instflags |= INSTANCE_FLAG_IN_COLLISION_TREE;
    dying->m_pPhysicsObject = new CPhysicsObject();
    dying->m_pSkeleton = new CSkeletonInstance(&data);
    dying->m_pMaskSkeleton = new CSkeletonInstance(&data);
    dying->AddString("name", "some text", 0);
    auto* weak = new CWeakRef();
    weak->m_Target = dying;
    dying->AddWeakRef(weak);

    // Fully attached: in the id map, listed with its object, on the
    // with-iteration list, waiting for an object change, in a collision tree,
    // with a physics record, both skeleton states, a member string and a weak
    // reference.

    // Slot 8, as the sweep runs it on the main thread before the hand-over.
    dying->ClearWeakRefs();
    // Taking the instance out of the object table is what sets off the release checked below.
    // Everything shared has to go here, on the main thread, so that the later free has nothing of
    // that kind left to touch.
    ObjectTable_Remove(dying);
    EXPECT_TRUE(dying->IsForgotten());
    EXPECT_EQ(FindInstanceById(100030), nullptr);
    EXPECT_EQ(object->m_Instances.count, 0);
    EXPECT_EQ(object->m_InstancesRecursive.count, 0);
    // The change to this object was still waiting, so the instance must not have been moved into
    // its list on the way out.
    EXPECT_EQ(other->m_Instances.count, 0);
    EXPECT_EQ(WithIterationList.count, 0);
    EXPECT_EQ(PendingObjectChanges_Count(), 0);
    EXPECT_EQ(dying->m_Instflags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
    EXPECT_EQ(dying->m_pPhysicsObject, nullptr);
    EXPECT_EQ(dying->m_pSkeleton, nullptr);
    EXPECT_EQ(dying->m_pMaskSkeleton, nullptr);
    EXPECT_EQ(weak->m_Target, nullptr);

    // The main thread goes on: a new instance takes the same id and object.
    CInstance* successor = NewInstance(100030, object->GetIndex());
    InstanceMap_Add(successor);
    successor->MoveToIterationList();

    // The collector thread frees the handed-over instance.
    GCReleaseLists lists;
    std::thread collector([dying, &lists] { dying->ThreadFree(false, &lists); });
    collector.join();
    GC_ReleaseLists_ReleaseValues(&lists); // the main thread's half

    EXPECT_FALSE(SawThreadSafetyError());
    EXPECT_EQ(FindInstanceById(100030), successor);
    EXPECT_EQ(object->m_Instances.count, 1);
    EXPECT_TRUE(Listed(object->m_Instances, successor));
    EXPECT_EQ(WithIterationList.count, 1);
    EXPECT_EQ(WithIterationList.First(), successor);
    // The test made the weak reference itself and deletes it here. Its target was cleared before
    // the instance went, so it does not point at freed memory.
    delete weak;
}

TEST_F(InstanceTest, DestroyingOffTheMainThreadWithoutSlotEightIsReported)
{
    // Nothing has taken this instance out of the table beforehand, so its destructor still has
    // shared state to release when it runs on the wrong thread. The report is a console line,
    // which the hook captures.
    auto* instance = new CInstance(0.0f, 0.0f, 100031, 0, false);
    std::thread other([instance] { delete instance; });
    other.join();
    EXPECT_TRUE(SawThreadSafetyError());
}

TEST_F(InstanceTest, FreeOnTheMainThreadReleasesAndDestroys)
{
    CObject* object = Object_Add(NextObjectIndex(), "obj_freed");
    auto* instance = new CInstance(0.0f, 0.0f, 100040, object->GetIndex(), false);
    InstanceMap_Add(instance);
    instance->m_pPhysicsObject = new CPhysicsObject();
    // Counted after the instance was made, so its destruction must lower the count by exactly one.
    const int32_t tableCount = g_ObjectTable.count;

    // The instance is destroyed by this call. From here on it is looked up by id and through the
    // lists, and the pointer is not used.
    ZQObjectBase::Recycle(instance, false);
    EXPECT_EQ(FindInstanceById(100040), nullptr);
    EXPECT_EQ(object->m_Instances.count, 0);
    EXPECT_EQ(g_ObjectTable.count, tableCount - 1);
}

TEST_F(InstanceTest, DeleteAllDestroysEveryInstanceWhileTheirReleaseEditsTheMap)
{
    CObject* object = Object_Add(NextObjectIndex(), "obj_many");
    std::vector<CInstance*> made;
    // Ids 1024 apart share a bucket, so every destruction forgets its
    // instance in the chain being emptied.
    for (int32_t i = 0; i < 40; ++i) made.push_back(new CInstance(0.0f, 0.0f, 100000 + i * 1024, object->GetIndex(), false));
    // The two id ranges do not meet: the first ends at 100000 + 39 * 1024 = 139936. All 240 ids
    // differ, so no entry replaces another and the map count comes out at 240.
    for (int32_t i = 0; i < 200; ++i) made.push_back(new CInstance(0.0f, 0.0f, 200000 + i, object->GetIndex(), false));
    for (CInstance* instance : made) {
        InstanceMap_Add(instance);
        instance->MoveToIterationList();
    }
    // Still kept alive by the root container at game end.
    ObjectContainer_Add(made[0]);
    ASSERT_EQ(InstanceMap_Count(), 240);
    const int32_t tableCount = g_ObjectTable.count;

    InstanceMap_DeleteAll();
    EXPECT_EQ(InstanceMap_Count(), 0);
    EXPECT_EQ(FindInstanceById(100000), nullptr);
    EXPECT_EQ(FindInstanceById(200199), nullptr);
    EXPECT_EQ(object->m_Instances.count, 0);
    EXPECT_EQ(object->m_InstancesRecursive.count, 0);
    EXPECT_EQ(WithIterationList.count, 0);
    EXPECT_EQ(g_ObjectTable.count, tableCount - 240);
    // The instance is gone, so its address serves here purely as a key to look up.
    EXPECT_EQ(ObjectContainer_GetRoot()->m_Set->Find(made[0]), nullptr);

    // The map is usable afterwards, and a second teardown finds nothing.
    CInstance* again = NewInstance(100000, 0);
    InstanceMap_Add(again);
    EXPECT_EQ(FindInstanceById(100000), again);
    // The fixture owns this instance. It must leave the map first, or the second teardown would
    // destroy it and TearDown would delete it again.
    InstanceMap_Remove(100000, again);
    InstanceMap_DeleteAll();
    EXPECT_EQ(InstanceMap_Count(), 0);
}

TEST_F(InstanceTest, MapLookupsByIdAndReplacement)
{
    CInstance* first = NewInstance(300001, 0);
    CInstance* second = NewInstance(300001, 0);
    InstanceMap_Add(first);
    EXPECT_EQ(FindInstanceById(300001), first);
    EXPECT_EQ(FindInstanceById(-300001), nullptr);
    // Replacing an entry does not destroy the instance that was there: first is used again below
    // and is still owned by the fixture.
    InstanceMap_Add(second); // same id: replaces
    EXPECT_EQ(FindInstanceById(300001), second);
    EXPECT_EQ(InstanceMap_Count(), 1);
    InstanceMap_Remove(300001, first); // names another instance: kept
    EXPECT_EQ(FindInstanceById(300001), second);
    // Without an instance named, the entry goes whichever instance it holds.
    InstanceMap_Remove(300001);
    EXPECT_EQ(FindInstanceById(300001), nullptr);
}

// What the core asks of instances: one found by its id whatever its flags,
// or only while it is live; its id, read as a field; its object's name; and
// its physics body let go when the root container drops it.
TEST_F(InstanceTest, TheCoreFindsReadsAndNamesInstancesThroughItsTable)
{
    CObject* object = Object_Add(NextObjectIndex(), "obj_core_view");
    ASSERT_NE(object, nullptr);
    CInstance* live = NewInstance(300010, object->GetIndex());
    CInstance* deactivated = NewInstance(300011, object->GetIndex());
    deactivated->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    InstanceMap_Add(live);
    InstanceMap_Add(deactivated);

    EXPECT_EQ(g_InstanceCalls.findById(300011), deactivated);
    // Same id as the line before, but the lookup for live instances passes over a deactivated one.
    EXPECT_EQ(g_InstanceCalls.findLiveById(300011), nullptr);
    EXPECT_EQ(g_InstanceCalls.findLiveById(300010), live);
    EXPECT_EQ(g_InstanceCalls.findById(300012), nullptr);
    EXPECT_EQ(Instance_IdOf(live), 300010);
    EXPECT_EQ(Instance_IdOf(deactivated), 300011);
    EXPECT_STREQ(g_InstanceCalls.objectName(object->GetIndex()), "obj_core_view");
    EXPECT_STREQ(g_InstanceCalls.objectName(NextObjectIndex()), "<undefined>");

    live->m_pPhysicsObject = new CPhysicsObject();
    ObjectContainer_Remove(live);
    EXPECT_EQ(live->m_pPhysicsObject, nullptr);
}

TEST_F(InstanceTest, MarkQueuesTheDrivingSequenceInstance)
{
    CInstance* instance = NewInstance(100050, 0);
    ZQObjectBase* sequence = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    instance->m_pSequenceInstance = sequence;

    const uint32_t savedCounter = GC_CollectionCounter;
    const int32_t savedGeneration = GC_CollectedGeneration;
    GC_MarkList_Clear();
    // A new counter value starts a new collection, so the instance counts as not yet marked. The
    // counter and the generation are global and are put back at the end.
    ++GC_CollectionCounter;
    GC_CollectedGeneration = 0;
    // One bit per table slot, 32 to a word, with 64 spare words, which makes room for 2048 more
    // slots than the table's own bitmap has.
    std::vector<uint32_t> bits(static_cast<size_t>(g_ObjectTable.bitmapWords) + 64, 0u);
    const int32_t bitCount = static_cast<int32_t>(bits.size() * 32);

    EXPECT_TRUE(instance->Mark(bits.data(), bitCount));
    bool queued = false;
    // The whole list is searched, because marking may queue other objects besides the sequence and
    // their order does not matter here.
    for (int32_t i = 0; i < GC_MarkList_Count(); ++i) queued |= GC_MarkList_At(i)->target == sequence;
    EXPECT_TRUE(queued);
    EXPECT_FALSE(instance->Mark(bits.data(), bitCount)); // marked once per collection

    GC_MarkList_Clear();
    GC_CollectionCounter = savedCounter;
    GC_CollectedGeneration = savedGeneration;
    // Cleared before the sequence is deleted, since the fixture destroys the instance later and it
    // must not hold a dead pointer by then.
    instance->m_pSequenceInstance = nullptr;
    delete sequence;
}

TEST_F(InstanceTest, MaskSkeletonFollowsTheMaskSprite)
{
    CSkeletonSprite first;
    CSkeletonSprite second;
    const int32_t maskIndex = Sprite_AddEmpty("spr_mask");
    CSprite* mask = Sprite_Get(maskIndex);
    mask->SetKind(SPRITE_KIND_SKELETON);
    mask->SetCollisionKind(SPRITE_COLLISION_SKELETON);
    mask->SetSkeletonData(&first);

    CInstance* instance = NewInstance(100060, 0);
    EXPECT_EQ(instance->RefreshSkeleton(), nullptr); // no mask
    instance->i_maskindex = maskIndex;
    // Cleared by hand so that the check below proves RefreshSkeleton set the flag: a newly posed
    // mask changes the collision box.
    instance->m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;

    CSkeletonInstance* posed = instance->RefreshSkeleton();
    ASSERT_NE(posed, nullptr);
    EXPECT_EQ(posed->GetData(), &first);
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    instance->m_Instflags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    EXPECT_EQ(instance->RefreshSkeleton(), posed); // unchanged data: kept
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);

    mask->SetSkeletonData(&second);
    // The posed copy is tied to the data it was built from. Once the sprite's data differs, a copy
    // for the new data takes its place, so the old pointer must not be used after this call.
    posed = instance->RefreshSkeleton();
    ASSERT_NE(posed, nullptr);
    EXPECT_EQ(posed->GetData(), &second);

    mask->SetCollisionKind(0);
    EXPECT_EQ(instance->RefreshSkeleton(), nullptr);
    EXPECT_EQ(instance->m_pMaskSkeleton, nullptr);

    mask->SetCollisionKind(SPRITE_COLLISION_SKELETON);
    // Posed once more, so that the next step has a copy to drop.
    ASSERT_NE(instance->RefreshSkeleton(), nullptr);
    instance->i_maskindex = -1; // mask taken away: the posed copy goes too
    EXPECT_EQ(instance->RefreshSkeleton(), nullptr);
    // The data lives on this test's stack, so the sprite must not keep pointing at it after the
    // test returns.
    mask->SetSkeletonData(nullptr);
}

TEST_F(InstanceTest, SkeletonMaskFromTheMaskOrTheInstancesOwnSkeletonSprite)
{
    CSkeletonSprite data;
    const int32_t skeletal = Sprite_AddEmpty("spr_skeletal");
    Sprite_Get(skeletal)->SetKind(SPRITE_KIND_SKELETON);
    Sprite_Get(skeletal)->SetCollisionKind(SPRITE_COLLISION_SKELETON);
    const int32_t flat = Sprite_AddEmpty("spr_flat");
    const int32_t flatButSkeletonCollision = Sprite_AddEmpty("spr_flat_skeleton_collision");
    Sprite_Get(flatButSkeletonCollision)->SetCollisionKind(SPRITE_COLLISION_SKELETON);

    CInstance* instance = NewInstance(100070, 0);
    struct Case {
        int32_t mask, sprite;
        bool hasSkeleton;
        bool expected;
        bool skeletonRemains;
    };
    // A mask sprite decides alone: a skeletal one gives true even without a skeleton, a flat one
    // gives false even with one. With mask -1 the instance's own sprite decides, and it needs both
    // the skeleton kind and an existing skeleton.
    const Case cases[] = {
        {skeletal, flat, false, true, false},
        {flat, skeletal, true, false, true},
        {-1, skeletal, true, true, true},
        {-1, skeletal, false, false, false},
        {-1, flatButSkeletonCollision, true, false, false}, // not a skeleton sprite: the skeleton is dropped
        {-1, flat, true, false, false},
    };
    for (const Case& c : cases) {
        instance->i_maskindex = c.mask;
        instance->i_spriteindex = c.sprite;
        delete instance->m_pSkeleton;
        instance->m_pSkeleton = c.hasSkeleton ? new CSkeletonInstance(&data) : nullptr;
        // More than a question: when the instance's own sprite is not a skeleton sprite, the call
        // also deletes the skeleton, so m_pSkeleton may be null afterwards.
        EXPECT_EQ(instance->HasSkeletonMask(), c.expected) << c.mask << " " << c.sprite;
        EXPECT_EQ(instance->m_pSkeleton != nullptr, c.skeletonRemains) << c.mask << " " << c.sprite;
    }
}

TEST_F(InstanceTest, DepthOfInstancesAndOfOtherObjects)
{
    CInstance* instance = NewInstance(100080, 0);
    instance->i_depth = -250.0f;
    const float savedDefault = Layer_DefaultDepth;
    Layer_DefaultDepth = 1234.0f;
    ZQObjectBase* plain = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Carries the kind of an instance but is not a CInstance. The kind field alone is therefore
    // not enough to read a depth from it, and the default is returned.
    ZQObjectBase* plainOfKindOne = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_INSTANCE);

    EXPECT_EQ(CInstance::GetDepthOrDefault(instance), -250.0f);
    EXPECT_EQ(CInstance::GetDepthOrDefault(plain), 1234.0f);
    EXPECT_EQ(CInstance::GetDepthOrDefault(plainOfKindOne), 1234.0f);
    EXPECT_EQ(CInstance::GetDepthOrDefault(nullptr), 1234.0f);

    Layer_DefaultDepth = savedDefault;
    delete plain;
    delete plainOfKindOne;
}

TEST_F(InstanceTest, IterationListHoldsEachInstanceOnceAtItsLastMove)
{
    CInstance* a = NewInstance(100090, 0);
    CInstance* b = NewInstance(100091, 0);
    EXPECT_FALSE(a->MoveToIterationListChecked());
    EXPECT_FALSE(b->MoveToIterationListChecked());
    // The result tells whether the instance was already on the list. The order goes from a, b to
    // b, a: a second move takes the instance to the end and the count stays 2.
    EXPECT_TRUE(a->MoveToIterationListChecked());
    EXPECT_EQ(WithIterationList.count, 2);
    EXPECT_EQ(WithIterationList.First(), b);
    // The list closes on its sentinel, so the sentinel's prev is the last entry.
    EXPECT_EQ(WithIterationList.sentinel.prev->instance, a);
}

TEST_F(InstanceTest, PathStateAndImageSetters)
{
    CInstance* instance = NewInstance(100095, 0);
    // The path state is made on first use, following no path and no timeline.
    instance->SetPathPosition(1.5f);
    ASSERT_NE(instance->pPath, nullptr);
    EXPECT_EQ(instance->pPath->i_pathposition, 1.0f);
    EXPECT_EQ(instance->pPath->i_pathindex, -1);
    EXPECT_EQ(instance->pPath->i_pathscale, 1.0f);
    EXPECT_EQ(instance->pPath->i_timelineindex, -1);
    EXPECT_EQ(instance->pPath->i_timelinespeed, 1.0f);
    instance->SetPathPosition(-0.25f);
    EXPECT_EQ(instance->pPath->i_pathposition, 0.0f);
    instance->SetPathPositionPrevious(NAN);
    EXPECT_EQ(instance->pPath->i_pathpositionprevious, 0.0f);
    instance->SetPathPositionPrevious(0.5f);
    EXPECT_EQ(instance->GetPathStateOrAbsent().i_pathpositionprevious, 0.5f);

    instance->UpdateUntransformedFlag();
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);
    // The flag follows the scale with each call: 2 clears it, and going back to 1 sets it again
    // without another call to UpdateUntransformedFlag.
    instance->SetImageXScale(2.0f);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);
    instance->SetImageXScale(1.0f);
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED, 0u);

    instance->SetImageAngle(30.0f);
    // The value is refused before it is stored, so the angle of 30 survives the exception.
    EXPECT_THROW(instance->SetImageAngle(NAN), ZQQVLException);
    EXPECT_EQ(instance->i_imageangle, 30.0f);
}

} // namespace
