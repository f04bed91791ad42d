// The object side of collection: marking, freeing on either thread, the
// root container, and freeing unreachable objects in any order.

#include <algorithm>
#include <thread>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "tests/engine/Files/Code/object_test_support.h"

namespace {

// Starts a collection of generation 0 for the test and puts the collector's
// state back afterwards.
class ObjectMarkTest : public ObjectTest {
protected:
    // A mark is valid for one value of GC_CollectionCounter: an object counts as marked while its
    // m_LastMark equals the counter. The fixture therefore steps the counter, so that stamps left
    // from the previous value no longer match and each test starts with its objects unmarked.
    void SetUp() override
    {
        ObjectTest::SetUp();
        savedCounter_ = GC_CollectionCounter;
        savedGeneration_ = GC_CollectedGeneration;
        // Queued and the count checks read the global list, so entries from earlier work must be
        // gone before the test begins.
        GC_MarkList_Clear();
        ++GC_CollectionCounter;
        // With generation 0 collected, an object whose m_Generation is higher is refused unless
        // the entry is forced; the old object of generation 3 in the first test relies on this.
        GC_CollectedGeneration = 0;
        GC_MarkedCount = 0;
        GC_MarkEntryForced = false;
        // One bit for each object table index, 32 to a word. The 64 extra words leave 2048 bits
        // beyond the table's bitmap size at set-up, room for objects a test creates afterwards.
        bits_.assign(static_cast<size_t>(g_ObjectTable.bitmapWords) + 64, 0u);
    }
    // The list is emptied before the base fixture tears down, so no queued entry still names an
    // object of the test. The marked count and the forced indication need no saving, because SetUp
    // sets both.
    void TearDown() override
    {
        GC_MarkList_Clear();
        GC_CollectionCounter = savedCounter_;
        GC_CollectedGeneration = savedGeneration_;
        ObjectTest::TearDown();
    }

    bool Mark(ZQObjectBase* object) { return object->Mark(bits_.data(), BitCount()); }
    // The size is handed over in bits, not words: 64 words would be 2048.
    int32_t BitCount() const { return static_cast<int32_t>(bits_.size() * 32); }
    bool BitSet(const ZQObjectBase* object) const
    {
        // Table index 70 is bit 6 of word 2, since 70 >> 5 is 2 and 70 & 31 is 6. The index must
        // be below BitCount(), as nothing here checks it.
        const int32_t i = object->m_TableIndex;
        return (bits_[static_cast<size_t>(i) >> 5] >> (i & 31) & 1u) != 0;
    }
    static bool Queued(const ZQObjectBase* object)
    {
        // Only the pointers are compared and the target is not dereferenced, which lets the last
        // check of ClassesMarkWhatTheyHold ask about an object already deleted.
        for (int32_t i = 0; i < GC_MarkList_Count(); ++i) {
            if (GC_MarkList_At(i)->target == object) return true;
        }
        return false;
    }

    std::vector<uint32_t> bits_;

private:
    uint32_t savedCounter_ = 0;
    int32_t savedGeneration_ = 0;
};

// One struct is given each kind of thing it can reach: a prototype, a struct member, an array and
// a registered weak reference, plus a string that must add nothing to the list.
TEST_F(ObjectMarkTest, MarkStampsTheObjectAndQueuesWhatItReaches)
{
    ZQObjectBase* object = NewStruct();
    ZQObjectBase* prototype = NewStruct();
    ZQObjectBase* member = NewStruct();
    auto* weak = Keep(new CWeakRef());
    object->m_Prototype = prototype;
    object->AddObject("marked_member", member, 0);
    object->AddString("marked_text", "not an object", 0);
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    // An array is known to the collector through its holder object, so the holder is what gets
    // kept here and what is expected on the list below.
    Keep(array.pArray->holder);
    object->AddValue("marked_array", &array, 0);
    // A weak reference has two halves, the target pointer in the reference and the entry in the
    // target's own list. Both must be set; Mark reaches the reference through the target.
    weak->m_Target = object;
    object->AddWeakRef(weak);
    // Set by hand so that the check after marking can see it cleared.
    object->m_Flags |= ZQOBJECT_FLAG_DISPOSED;
    // Taken after the object is fully built, so the difference below counts what Mark itself
    // queues.
    const int32_t queuedBefore = GC_MarkList_Count();

    ASSERT_TRUE(Mark(object));
    EXPECT_EQ(object->m_LastMark, GC_CollectionCounter);
    EXPECT_EQ(GC_MarkedCount, 1);
    EXPECT_TRUE(BitSet(object));
    EXPECT_EQ(object->m_Flags & ZQOBJECT_FLAG_DISPOSED, 0) << "a marked object may be disposed again later";
    for (ZQObjectBase* reached : {prototype, member, static_cast<ZQObjectBase*>(array.pArray->holder),
                                  static_cast<ZQObjectBase*>(weak)}) {
        EXPECT_TRUE(Queued(reached));
        EXPECT_NE(reached->m_Flags & ZQOBJECT_FLAG_QUEUED, 0);
    }
    // Four entries are the prototype, the struct member, the array's holder and the weak
    // reference. The string member has no entry.
    EXPECT_EQ(GC_MarkList_Count() - queuedBefore, 4);

    // Queued once only, and a marked object is not marked again.
    member->QueueMark(false);
    EXPECT_EQ(GC_MarkList_Count() - queuedBefore, 4);
    EXPECT_FALSE(Mark(object));
    EXPECT_EQ(GC_MarkedCount, 1);

    // An object older than the collected generation is marked only through a
    // forced entry.
    ZQObjectBase* old = NewStruct();
    // Generation 3 lies above the collected 0, so both Mark and an unforced QueueMark turn the
    // object away.
    old->m_Generation = 3;
    EXPECT_FALSE(Mark(old));
    old->QueueMark(false);
    EXPECT_FALSE(Queued(old));
    old->QueueMark(true);
    EXPECT_TRUE(Queued(old));
    // Mark does not learn from the list that an entry was forced; it reads this global. The test
    // sets it by hand in place of the code that works through the list, and Mark clears it so that
    // it covers a single object.
    GC_MarkEntryForced = true;
    EXPECT_TRUE(Mark(old));
    EXPECT_FALSE(GC_MarkEntryForced) << "the forced indication is used up";

    // MarkSelf only stamps; MarkChildren stamps the prototype and members.
    ZQObjectBase* parent = NewStruct();
    ZQObjectBase* child = NewStruct();
    ZQObjectBase* parentProto = NewStruct();
    parent->m_Prototype = parentProto;
    parent->AddObject("child", child, 0);
    // Taken after the forced entry above was queued, so the final comparison concerns the two
    // calls on parent alone.
    const int32_t listed = GC_MarkList_Count();
    // MarkChildren stamps the direct children at once and leaves the parent unstamped, which is
    // why the first MarkSelf below still succeeds and the second fails.
    EXPECT_TRUE(parent->MarkChildren(bits_.data(), BitCount()));
    EXPECT_EQ(child->m_LastMark, GC_CollectionCounter);
    EXPECT_EQ(parentProto->m_LastMark, GC_CollectionCounter);
    EXPECT_NE(parent->m_LastMark, GC_CollectionCounter);
    EXPECT_TRUE(parent->MarkSelf(bits_.data(), BitCount()));
    EXPECT_FALSE(parent->MarkSelf(bits_.data(), BitCount()));
    EXPECT_EQ(GC_MarkList_Count(), listed) << "neither queues anything";
}

// Each class adds its own references to the ones a plain object has: a method its bound self,
// statics and prototype for new objects, an array holder its elements, a container the objects in
// its set.
TEST_F(ObjectMarkTest, ClassesMarkWhatTheyHold)
{
    ZQObjectBase* self = NewStruct();
    ZQObjectBase* statics = NewStruct();
    ZQObjectBase* newPrototype = NewStruct();
    auto* method = Keep(new CScriptRef());
    method->m_BoundSelf.InitObject(self);
    method->m_StaticStruct.InitObject(statics);
    method->m_NewObjectPrototype = newPrototype;
    ASSERT_TRUE(Mark(method));
    EXPECT_TRUE(Queued(self));
    EXPECT_TRUE(Queued(statics));
    EXPECT_TRUE(Queued(newPrototype));

    ZQObjectBase* element = NewStruct();
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    GCArrayThing* holder = Keep(array.pArray->holder);
    RValue value = StructValue(element);
    RValue_SetIndexed(&array, &value, nullptr, 0);
    ASSERT_TRUE(Mark(holder));
    EXPECT_TRUE(Queued(element));

    ZQObjectBase* kept = NewStruct();
    auto* container = Keep(new GCObjectContainer());
    // The container's set uses the object as both key and value.
    container->m_Set->Insert(kept, kept);
    ASSERT_TRUE(Mark(container));
    EXPECT_TRUE(Queued(kept));

    // An object destroyed while it waits on the list leaves it.
    ZQObjectBase* doomed = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Allocated without Keep, because the test deletes it itself.
    doomed->QueueMark(false);
    ASSERT_TRUE(Queued(doomed));
    delete doomed;
    // The pointer is dangling here and serves only as an address to compare.
    EXPECT_FALSE(Queued(doomed));
}

using ObjectFreeTest = ObjectTest;

// The sweep's part before a hand-over: weak references cleared, out of the
// object table.
void Unlink(ZQObjectBase* object)
{
    // Needed before ThreadFree, which is given an object that is already out of the table. The
    // tests that call Recycle do not go through this step.
    object->ClearWeakRefs();
    ObjectTable_Remove(object);
}

// Reference counts may change on the main thread only. ThreadFree takes the member map apart on
// the other thread, but puts counted values on a list, and GCReleaseLists_ProcessValues drops
// their references later.
TEST_F(ObjectFreeTest, ThreadFreeLeavesStringsAndArraysToTheMainThread)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    ZQObjectBase* other = NewStruct();
    RValue text{};
    RValue_MakeString(&text, "held by two");
    // The string now has two references, the local value's and the member's. The local one keeps
    // the body alive so that its count can be read to the end.
    object->AddValue("thread_text", &text, 0);
    object->AddReal("thread_number", 1.0, 0);
    object->AddObject("thread_struct", other, 0);
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    Keep(array.pArray->holder);
    object->AddValue("thread_array", &array, 0);
    ASSERT_EQ(array.pArray->refCount, 2);
    Unlink(object);

    GCReleaseLists lists;
    std::thread collector([&] { object->ThreadFree(false, &lists); });
    // Joining first means the checks read the lists and counts after the collector thread has
    // finished with them.
    collector.join();

    EXPECT_EQ(object->varMap, nullptr);
    EXPECT_EQ(lists.valueCount, 2) << "the string and the array wait for the main thread";
    // A number and a struct pointer carry no count to drop, so their cells go straight to the cell
    // list.
    EXPECT_EQ(lists.cells.count, 2) << "the number's and the struct's cells";
    EXPECT_EQ(text.pStr->refCount, 2) << "no string count changed on the collector thread";
    EXPECT_EQ(array.pArray->refCount, 2);

    // Drops one reference each, 2 to 1, and empties both lists.
    GCReleaseLists_ProcessValues(&lists);
    EXPECT_EQ(text.pStr->refCount, 1);
    EXPECT_EQ(array.pArray->refCount, 1);
    EXPECT_EQ(lists.valueCount, 0);
    EXPECT_EQ(lists.cells.count, 0);

    // A plain object survives its ThreadFree and goes to a free list later.
    delete object;
    text.Free();
}

// An object a ptr value owns; records the thread that destroyed it.
struct OwnedProbe final : RValueOwnedObject {
    // The destructor writes through this pointer, so the id must outlive the probe.
    explicit OwnedProbe(std::thread::id* where) : where_(where) {}
    ~OwnedProbe() override { *where_ = std::this_thread::get_id(); }
    std::thread::id* where_;
};

TEST_F(ObjectFreeTest, OwnedObjectsAreDestroyedOnTheMainThread)
{
    std::thread::id destroyedOn{};
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    object->AddPtr("owned", new OwnedProbe(&destroyedOn), RVALUE_FLAG_OWNS_OBJECT);
    Unlink(object);
    GCReleaseLists lists;
    std::thread collector([&] { object->ThreadFree(false, &lists); });
    collector.join();
    // A default id stands for no thread, so equality shows that the destructor has not run at all
    // yet.
    EXPECT_EQ(destroyedOn, std::thread::id{}) << "not on the collector thread";
    GCReleaseLists_ProcessValues(&lists);
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    delete object;

    // Freed on the main thread, the owner takes its object with it.
    destroyedOn = std::thread::id{};
    ZQObjectBase* owner = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    owner->AddPtr("owned", new OwnedProbe(&destroyedOn), RVALUE_FLAG_OWNS_OBJECT);
    ZQObjectBase::Recycle(owner, false);
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

// An array's elements and its holder are released in separate steps: ThreadFree empties the body,
// the counted elements wait in the value list, and the holder itself waits in the array list.
TEST_F(ObjectFreeTest, ArrayHolderWaitsForTheNextBatch)
{
    RValue text{};
    RValue_MakeString(&text, "element");
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    RValue element{};
    // The count goes from 1 to 2 here, to 3 when the array copies the element, and back to 2 when
    // the temporary is freed.
    element.CopyConstruct(text);
    RValue_SetIndexed(&array, &element, nullptr, 0);
    element.Free();
    RValue number{};
    number.InitReal(7);
    RValue_SetIndexed(&array, &number, nullptr, 1);
    GCArrayThing* holder = array.pArray->holder;
    ASSERT_EQ(text.pStr->refCount, 2);
    Unlink(holder);

    GCReleaseLists lists;
    std::thread collector([&] { holder->ThreadFree(false, &lists); });
    collector.join();
    ASSERT_EQ(lists.arrayCount, 1);
    EXPECT_EQ(lists.arrays[0], holder);
    EXPECT_EQ(holder->m_pArray->length, 0);
    // Only the string element waits; the number needs no release.
    EXPECT_EQ(lists.valueCount, 1);
    EXPECT_EQ(text.pStr->refCount, 2);

    GCReleaseLists_ProcessValues(&lists);
    EXPECT_EQ(text.pStr->refCount, 1);
    // The collector thread's next batch destroys the holder.
    delete lists.arrays[0];
    // Resetting the count keeps the list from naming a deleted holder.
    lists.arrayCount = 0;
    text.Free();
}

// Each class goes through both ways of being freed: ThreadFree with release lists, then Recycle.
// Nothing is compared; a run without a sanitizer error is the result.
TEST_F(ObjectFreeTest, ClassesDestroyThemselvesOnEitherPath)
{
    GCReleaseLists lists;
    ZQObjectBase* made[] = {new CScriptRef(), new CWeakRef(), new GCObjectContainer(), Array_Create()->holder};
    for (ZQObjectBase* object : made) {
        Unlink(object);
        object->ThreadFree(false, &lists);
    }
    GCReleaseLists_ProcessValues(&lists);
    // Holders put on the array list were not destroyed by ThreadFree, so they are deleted here.
    for (int32_t i = 0; i < lists.arrayCount; ++i) delete lists.arrays[i];
    lists.arrayCount = 0;

    ZQObjectBase* again[] = {new CScriptRef(), new CWeakRef(), new GCObjectContainer(), Array_Create()->holder};
    for (ZQObjectBase* object : again) ZQObjectBase::Recycle(object, false);
    // The sanitizer reports anything left behind or freed twice.
}

// Reference counts do not order these frees: the inner array goes first although both the outer
// array and the struct still point to it.
TEST_F(ObjectFreeTest, UnreachableObjectsMayBeFreedInAnyOrder)
{
    // A struct holding an array, and an array holding an array: the sweep
    // may free the inner array first. What holds it must not touch its body.
    ZQObjectBase* owner = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue inner{};
    inner.kind = KIND_ARRAY;
    inner.pArray = Array_Create();
    owner->AddValue("inner", &inner, 0);
    RValue outer{};
    outer.kind = KIND_ARRAY;
    outer.pArray = Array_Create();
    RValue_SetIndexed(&outer, &inner, nullptr, 0);

    ZQObjectBase::Recycle(inner.pArray->holder, false);
    ZQObjectBase::Recycle(outer.pArray->holder, false);
    ZQObjectBase::Recycle(owner, false);
    // A recycled plain struct is not given back to the heap but becomes the head of its kind's
    // free list, so its address can still be compared.
    EXPECT_EQ(ObjectKinds_FreeListHead(ZQOBJECT_KIND_STRUCT), owner);
}

// The root set is shared by the whole process and may already hold objects, so the counts are
// measured against the number found at the start.
TEST_F(ObjectFreeTest, RootContainerKeepsAndForgets)
{
    GCObjectContainer* root = ObjectContainer_GetRoot();
    EXPECT_EQ(root->m_Kind, ZQOBJECT_KIND_ROOT_CONTAINER);
    const int32_t before = root->m_Set->Count();
    std::vector<ZQObjectBase*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(NewStruct());
        ObjectContainer_Add(objects.back());
    }
    ObjectContainer_Add(objects[0]);
    EXPECT_EQ(root->m_Set->Count(), before + 40) << "an object is kept once";
    // Forty entries do not fit into 32 buckets, so the set has grown to at least 64.
    EXPECT_GE(root->m_Set->Capacity(), 64);

    for (ZQObjectBase* object : objects) ObjectContainer_Remove(object);
    EXPECT_EQ(root->m_Set->Count(), before);
    for (ZQObjectBase* object : objects) EXPECT_EQ(root->m_Set->Find(object), nullptr);
    // The limit follows the shrink rule, by which buckets do not exceed four times the count. With
    // nothing kept before, the limit is 16, so a set of 64 buckets or more must have shrunk.
    EXPECT_LT(static_cast<int64_t>(root->m_Set->Capacity()), std::max<int64_t>(16, int64_t{before} * 4 + 8))
        << "the set shrank once it was mostly empty";
    ObjectContainer_Remove(objects[0]); // not kept any more: nothing happens
}

} // namespace
