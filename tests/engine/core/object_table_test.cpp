// The object table, allocation, recycling and the per-kind free lists.

#include <set>
#include <thread>

#include "engine/Files/Code/Object/ObjectTable.h"
#include "tests/engine/Files/Code/object_test_support.h"

namespace {

// Works on a table of its own: the process-wide table is set aside for the
// test and put back afterwards, so index numbers start from 0.
class ObjectTableTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        saved_ = g_ObjectTable;
        g_ObjectTable = ObjectTable{};
    }
    void TearDown() override
    {
        ObjectTest::TearDown();
        for (ZQObjectBase* object : made_) delete object;
        made_.clear();
        EXPECT_EQ(g_ObjectTable.count, 0) << "every test object left the table";
        ObjectTable_Free();
        g_ObjectTable = saved_;
    }

    ZQObjectBase* Make(int32_t kind = ZQOBJECT_KIND_STRUCT)
    {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, kind);
        made_.insert(object);
        return object;
    }
    void Destroy(ZQObjectBase* object)
    {
        made_.erase(object);
        delete object;
    }

    std::set<ZQObjectBase*> made_;

private:
    ObjectTable saved_;
};

TEST_F(ObjectTableTest, StartsAt128AndThe129thObjectGrowsTo193)
{
    std::vector<ZQObjectBase*> objects;
    for (int i = 0; i < 128; ++i) objects.push_back(Make());
    EXPECT_EQ(objects.front()->m_TableIndex, 0);
    EXPECT_EQ(objects.back()->m_TableIndex, 127);
    EXPECT_EQ(g_ObjectTable.capacity, 128);

    ZQObjectBase* extra = Make();
    EXPECT_EQ(g_ObjectTable.capacity, 193);
    EXPECT_EQ(g_ObjectTable.bitmapWords, (193 + 31) / 32);
    EXPECT_EQ(extra->m_TableIndex, 128);
    EXPECT_EQ(g_ObjectTable.count, 129);
    for (ZQObjectBase* object : objects) {
        ASSERT_EQ(ObjectTable_Get(object->m_TableIndex), object);
        ASSERT_NE(g_ObjectTable.bitmap[object->m_TableIndex >> 5] & (1u << (object->m_TableIndex & 31)), 0u);
    }
}

TEST_F(ObjectTableTest, LastFreedIndexIsReusedFirstThenTheScanWraps)
{
    std::vector<ZQObjectBase*> objects;
    for (int i = 0; i < 10; ++i) objects.push_back(Make());
    Destroy(objects[3]);
    Destroy(objects[7]);
    EXPECT_EQ(g_ObjectTable.bitmap[0] & (1u << 7), 0u);
    EXPECT_EQ(Make()->m_TableIndex, 7) << "the most recently freed index comes first";
    EXPECT_EQ(Make()->m_TableIndex, 3);
    EXPECT_EQ(Make()->m_TableIndex, 10) << "then the rest of the first run";

    // Use up every index, then free two below the last one handed out: with
    // the runs gone stale, the search starts at the hint and wraps.
    while (g_ObjectTable.count < g_ObjectTable.capacity) Make();
    ZQObjectBase* at5 = ObjectTable_Get(5);
    ZQObjectBase* at100 = ObjectTable_Get(100);
    g_ObjectTable.runInts = 0; // as after the collector rebuilt the runs
    Destroy(at100);
    Destroy(at5);
    g_ObjectTable.runInts = 0;
    EXPECT_EQ(g_ObjectTable.hint, 5);
    EXPECT_EQ(Make()->m_TableIndex, 5);
    EXPECT_EQ(Make()->m_TableIndex, 100) << "scanned onward from the last index handed out";
}

TEST_F(ObjectTableTest, RegistrationOffTheMainThreadStillRegisters)
{
    ZQObjectBase* made = nullptr;
    std::thread worker([&] { made = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT); });
    worker.join();
    made_.insert(made);
    EXPECT_GE(made->m_TableIndex, 0);
    EXPECT_EQ(ObjectTable_Get(made->m_TableIndex), made);
}

TEST_F(ObjectTableTest, RecycledPlainObjectsComeBackFromTheirKindsList)
{
    ZQObjectBase* object = Make();
    object->AddReal("recycled_member", 1.0, 7);
    object->m_ClassName = "Arguments";
    object->m_GetHook = [](ZQObjectBase*, RValue*, const char*) {};
    object->m_Generation = 3;
    ZQObjectBase* prototype = Make();
    object->m_Prototype = prototype;
    ZQObjectBase* other = Make();
    made_.erase(object);

    ZQObjectBase::Recycle(object, true);
    EXPECT_EQ(object->m_TableIndex, -1);
    EXPECT_EQ(ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT), object);
    ASSERT_NE(object->varMap, nullptr) << "a small map is kept for reuse";
    EXPECT_EQ(object->varMap->Count(), 0);

    ZQObjectBase* again = ZQObjectBase_Alloc(12, KIND_UNDEFINED, ZQOBJECT_KIND_STRUCT);
    made_.insert(again);
    ASSERT_EQ(again, object);
    EXPECT_NE(ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT), object);
    EXPECT_EQ(ObjectTable_Get(again->m_TableIndex), again);
    EXPECT_EQ(again->m_Prototype, nullptr);
    EXPECT_EQ(again->m_ClassName, nullptr);
    EXPECT_EQ(again->m_GetHook, nullptr) << "the last user's hooks do not carry over";
    EXPECT_EQ(again->m_Generation, 0);
    EXPECT_EQ(again->m_Flags, ZQOBJECT_FLAG_EXTENSIBLE);
    EXPECT_EQ(again->m_DeclaredCount, 12u);
    EXPECT_EQ(again->m_DefaultCellKind, static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_EQ(again->FindSlot(Slot("recycled_member")), nullptr);
    (void)other;

    // Without the keep flag, or with a grown map, the map goes.
    for (int i = 0; i < 6; ++i) again->AddReal(("big_" + std::to_string(i)).c_str(), i, 0);
    made_.erase(again);
    ZQObjectBase::Recycle(again, true);
    EXPECT_EQ(again->varMap, nullptr);
    ZQObjectBase* reused = Make();
    EXPECT_EQ(reused, again);
}

TEST_F(ObjectTableTest, OtherKindsAreDestroyedNotListed)
{
    // A prototype, and kinds beyond the 30 listed ones (other subsystems'
    // classes), are made new and destroyed when recycled: no list is indexed
    // past its end and nothing is left behind.
    for (int32_t kind : {int32_t{ZQOBJECT_KIND_PROTOTYPE}, 30, 57, -1}) {
        SCOPED_TRACE(kind);
        ZQObjectBase* object = Make(kind);
        EXPECT_EQ(object->m_Kind, kind);
        object->AddString("kind_member", "freed with the object", 0);
        made_.erase(object);
        ZQObjectBase::Recycle(object, false);
        EXPECT_EQ(ObjectKinds_FreeListHead(kind), nullptr);
    }
    ObjectKinds_SpliceFront(40, nullptr, nullptr);
}

TEST_F(ObjectTableTest, SplicedListsAreDoublyLinked)
{
    ZQObjectBase* freed[3];
    for (ZQObjectBase*& object : freed) {
        object = Make(ZQOBJECT_KIND_ACCESSOR);
        made_.erase(object);
    }
    ZQObjectBase::Recycle(freed[0], false); // already on the list
    // The collector thread hands back freed[1] <-> freed[2], linked both ways.
    for (ZQObjectBase* object : {freed[1], freed[2]}) {
        ObjectTable_Remove(object);
        object->FreeDeferred(false, nullptr);
    }
    freed[1]->m_Prev = nullptr;
    freed[1]->m_Next = freed[2];
    freed[2]->m_Prev = freed[1];
    freed[2]->m_Next = nullptr;
    ObjectKinds_SpliceFront(ZQOBJECT_KIND_ACCESSOR, freed[1], freed[2]);

    EXPECT_EQ(ObjectKinds_FreeListHead(ZQOBJECT_KIND_ACCESSOR), freed[1]);
    EXPECT_EQ(freed[1]->m_Prev, nullptr);
    EXPECT_EQ(freed[2]->m_Prev, freed[1]);
    EXPECT_EQ(freed[2]->m_Next, freed[0]);
    EXPECT_EQ(freed[0]->m_Prev, freed[2]);

    // Taking from the list keeps the links consistent; the end of the
    // program deletes what is left.
    ZQObjectBase* taken = Make(ZQOBJECT_KIND_ACCESSOR);
    EXPECT_EQ(taken, freed[1]);
    EXPECT_EQ(freed[2]->m_Prev, nullptr);
    ObjectKinds_FreeAll();
    EXPECT_EQ(ObjectKinds_FreeListHead(ZQOBJECT_KIND_ACCESSOR), nullptr);
}

} // namespace
