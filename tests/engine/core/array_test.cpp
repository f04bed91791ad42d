/*
 * Checks how script arrays are read, written, shared, copied and grown, and how accessor objects
 * pass element access on to getter and setter routines. Tests build values through a fixture that
 * keeps them until teardown, run one routine under a chosen owner scope, then inspect the array
 * body directly: length, capacity, reference count and owner. Failures show up in two ways, as
 * thrown messages caught by a helper or as a pending index error in global state, which has to be
 * cleared between checks. An array that loses its last value during a test must be handed back to
 * the fixture so that teardown can reach it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_ArrayWriteState.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Code/rvalue_test_support.h"

namespace {

RValue Num(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

// The caller holds a reference to the new string. Storing the value in an array adds another, so
// tests free their own copy afterwards and expect a count of 1.
RValue Str(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

RValue Undefined()
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    return v;
}

// Runs the callable and turns a script error into its text. The marker "<no error>" lets a test
// tell a missing error from an unexpected message. Exceptions of other types pass through to
// googletest.
template <class F>
std::string ErrorOf(F&& f)
{
    try {
        f();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "<no error>";
}

// Element access runs on the main thread with errors thrown. Arrays are
// freed by the collector; here every array reachable from the values a test
// keeps is destroyed once at the end.
class ArrayTest : public RValueTest {
protected:
    void SetUp() override
    {
        RValueTest::SetUp();
        // The suppression flags, the pending index error and the write container are globals, so
        // each is set back here; a value left by an earlier test would change how errors are
        // reported.
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ArrayIndexError_Clear();
        VM_ArrayWriteContainer = nullptr;
        // Remembered so that teardown can tell whether the test popped each root that was pushed
        // on its behalf.
        rootDepth_ = GCRoots_Depth();
    }
    void TearDown() override
    {
        // Checked before anything is destroyed. A routine that leaves a root behind, as
        // IndexForWrite does, must be paired with a pop in the test.
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is balanced";
        std::vector<GCArrayThing*> holders;
        // Several values may refer to one array, and arrays can contain each other. The set lets
        // each array through once, which prevents double deletion and ends the walk on cycles.
        std::set<RValueArray*> seen;
        std::vector<RValueArray*> pending;
        for (RValue& v : values_) {
            if (v.Kind() == KIND_ARRAY && v.pArray != nullptr) pending.push_back(v.pArray);
        }
        while (!pending.empty()) {
            RValueArray* array = pending.back();
            pending.pop_back();
            if (!seen.insert(array).second) continue;
            // Holders are gathered first and deleted after the walk, because the walk still reads
            // elements of arrays it has already found.
            holders.push_back(array->holder);
            for (int32_t i = 0; i < array->length; ++i) {
                const RValue& e = array->elements[i];
                if (e.Kind() == KIND_ARRAY && e.pArray != nullptr) pending.push_back(e.pArray);
            }
        }
        // Strings and other plain values give up their references here. Array values are skipped,
        // as their bodies are destroyed through the holders below.
        for (RValue& v : values_) {
            if (v.Kind() != KIND_ARRAY) v.Free();
        }
        for (GCArrayThing* holder : holders) delete holder;
        values_.clear();
        ArrayIndexError_Clear();
        VM_ArrayWriteContainer = nullptr;
        ErrorSuppressed = false;
        RValueTest::TearDown();
    }

    // A value owned by the fixture: the test end destroys the arrays reachable
    // from it and releases its string. The address stays valid.
    RValue& Hold(const RValue& v)
    {
        values_.push_back(v);
        return values_.back();
    }
    // Puts an existing body into a value without adding a reference here. It serves for newly
    // created arrays and for bodies that the values of a test no longer refer to.
    RValue& HoldArray(RValueArray* body)
    {
        RValue v{};
        v.kind = KIND_ARRAY;
        v.pArray = body;
        return Hold(v);
    }

    // A new array value [0, 1, ..., n - 1] made in the given owner scope.
    RValue& Numbers(int n, uint64_t owner)
    {
        // Starts from undefined, so the first store turns the value into an array. With n = 0
        // nothing is stored and the value stays undefined, with no array body to inspect.
        RValue& v = Hold(Undefined());
        ArrayOwnerScope scope(owner);
        // Counting down makes the first store set the final length. For n = 3, index 2 grows the
        // array to length 3, and indices 1 and 0 are then written in place.
        for (int i = n - 1; i >= 0; --i) {
            RValue item = Num(i);
            RValue_SetIndexed(&v, &item, nullptr, i);
        }
        return v;
    }

private:
    // A deque keeps references to its elements valid when more are added at the end. A vector
    // could move them and break the references that Hold has returned.
    std::deque<RValue> values_;
    int rootDepth_ = 0;
};

// Reads the storage directly, without the engine's access checks, so it neither copies nor grows
// the array. The index must lie within the storage.
double NumAt(const RValue& array, int i)
{
    const RValue& e = array.pArray->elements[i];
    EXPECT_EQ(e.kind, KIND_NUMBER) << "element " << i;
    return e.val;
}

// ---- copy-on-write ------------------------------------------------------------

enum class WriteRoutine { SetIndexed, GetWritableElement, IndexForWrite };

// Sends one write through the chosen routine, so that the same cases can check all three. Two of
// the routines return the element itself, already made private or grown where needed, and the
// value is then assigned to it.
void WriteNumber(WriteRoutine routine, RValue* target, int32_t index, double d)
{
    RValue item = Num(d);
    switch (routine) {
    case WriteRoutine::SetIndexed:
        RValue_SetIndexed(target, &item, nullptr, index);
        break;
    case WriteRoutine::GetWritableElement:
        Array_GetWritableElement(target, index)->AssignValue(item);
        break;
    case WriteRoutine::IndexForWrite:
        target->IndexForWrite(index)->AssignValue(item);
        // IndexForWrite leaves one entry on the root stack for its caller to remove. Without this
        // pop the depth check in teardown fails.
        GCRoots_Pop(1);
        break;
    }
}

TEST_F(ArrayTest, CopyOnWriteFollowsOwnerScopeReferenceCountAndSwitch)
{
    struct Case {
        const char* name;
        bool copyOnWrite;
        bool secondHolder; // a second value refers to the array (count 2)
        uint64_t writer;   // scope of the write; the array belongs to scope 1
        bool expectCopy;
    };
    const Case cases[] = {
        {"other scope, two holders", true, true, 2, true},
        {"owning scope, two holders", true, true, 1, false},
        {"other scope, one holder", true, false, 2, false},
        {"switch off, other scope, two holders", false, true, 2, false},
    };
    for (WriteRoutine routine : {WriteRoutine::SetIndexed, WriteRoutine::GetWritableElement, WriteRoutine::IndexForWrite}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " / routine " + std::to_string(static_cast<int>(routine)));
            // Set before the array is built, so that it is created and written under the same
            // setting.
            g_ArrayCopyOnWrite = c.copyOnWrite ? 1 : 0;
            RValue& a = Numbers(3, 1);
            RValueArray* original = a.pArray;
            if (c.copyOnWrite) {
                ASSERT_EQ(original->ownerId, 1u);
                ASSERT_EQ(original->refCount, 1);
            }

            RValue& b = Hold(Undefined());
            RValue* written = &a;
            if (c.secondHolder) {
                // Adds the second holder and raises the count to 2. The write then goes through b,
                // which leaves a as the witness for the old contents.
                b.CopyConstruct(a);
                written = &b;
            }
            {
                // The inner block ends the writer's scope before the results are checked.
                ArrayOwnerScope scope(c.writer);
                WriteNumber(routine, written, 0, 99);
            }

            EXPECT_EQ(NumAt(*written, 0), 99);
            // A copy needs all three conditions: the switch on, a writer other than the owner, and
            // more than one holder. In the first row the count of 2 drops to 1 for the original,
            // while the copy starts with a count of 1 and owner 2.
            if (c.expectCopy) {
                EXPECT_NE(written->pArray, original);
                EXPECT_EQ(NumAt(a, 0), 0) << "the other holder keeps its contents";
                EXPECT_EQ(original->length, 3);
                EXPECT_EQ(original->refCount, 1) << "the writer gave up its claim on the shared array";
                EXPECT_EQ(written->pArray->refCount, 1);
                EXPECT_EQ(written->pArray->ownerId, c.writer);
                EXPECT_EQ(written->pArray->length, 3);
                EXPECT_EQ(NumAt(*written, 2), 2);
            } else {
                // If any one condition is missing, the body stays the same, and the new number is
                // also seen through a.
                EXPECT_EQ(written->pArray, original) << "written in place";
                EXPECT_EQ(NumAt(a, 0), 99);
            }
        }
    }
}

TEST_F(ArrayTest, PrivateCopyTakesReferencesToCountedElements)
{
    RValue& a = Numbers(1, 1);
    RValue text = Str("shared text");
    // Storing at index 1 grows the one-element array to two and takes a reference to the string.
    // After the local value is freed, the array holds the single remaining one.
    RValue_SetIndexed(&a, &text, nullptr, 1);
    text.Free();
    RValueString* body = a.pArray->elements[1].pStr;
    ASSERT_EQ(body->refCount, 1);

    RValue& b = Hold(Undefined());
    b.CopyConstruct(a);
    {
        ArrayOwnerScope scope(2);
        WriteNumber(WriteRoutine::SetIndexed, &b, 0, 5);
    }
    ASSERT_NE(b.pArray, a.pArray);
    EXPECT_EQ(b.pArray->elements[1].pStr, body);
    // The copy shares the string body instead of duplicating its text, so both arrays must be
    // counted. Without the second reference, releasing one array would free a string that the
    // other still uses.
    EXPECT_EQ(body->refCount, 2);
}

TEST_F(ArrayTest, NestedWriteFromAnotherScopeLeavesTheSharedArrayAlone)
{
    RValue& shared = Numbers(2, 1);
    RValue& mine = Hold(Undefined());
    mine.CopyConstruct(shared);
    RValueArray* original = shared.pArray;

    // A fixed starting value makes the next stamp predictable: 0x1230 + 1 = 0x1231.
    VM_ReferenceCounter = 0x1230;
    ArrayOwnerScope scope(2);
    // mine[5][0] = "x": reach element 5 for writing, then store into it.
    RValue ref{};
    ref.kind = KIND_UNDEFINED;
    // The two true arguments ask for write access and for growth. Index 5 lies beyond the shared
    // array's length of 2, so the call has to make a private copy and lengthen that copy, not the
    // original.
    ASSERT_TRUE(Array_AccessElement(&ref, &mine, nullptr, 5, true, true));
    ASSERT_EQ(ref.kind, KIND_PTR);
    // Each reference takes the next stamp, which finds its element again.
    EXPECT_EQ(ref.flags, 0x1231u);
    EXPECT_EQ(VM_FollowArrayReference(ref), static_cast<RValue*>(ref.ptr));
    // The recorded container is the holder of the new private array, since that is the one
    // receiving the nested write.
    EXPECT_EQ(VM_ArrayWriteContainer, mine.pArray->holder);
    RValue x = Str("x");
    // The reached element holds no array yet; storing at index 0 through the reference turns it
    // into one with a single element.
    RValue_SetIndexed(static_cast<RValue*>(ref.ptr), &x, nullptr, 0);
    x.Free();

    EXPECT_EQ(original->length, 2);
    EXPECT_EQ(shared.pArray, original);
    EXPECT_NE(mine.pArray, original);
    ASSERT_EQ(mine.pArray->length, 6);
    // The gap between the old length 2 and the new element 5 is filled with zeros.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(NumAt(mine, i), 0);
    const RValue& inner = mine.pArray->elements[5];
    ASSERT_EQ(inner.kind, KIND_ARRAY);
    ASSERT_EQ(inner.pArray->length, 1);
    EXPECT_STREQ(inner.pArray->elements[0].pStr->text, "x");
}

TEST_F(ArrayTest, InterpreterGrowthCopiesAnArrayOwnedElsewhereWhateverItsCount)
{
    RValue& a = Numbers(2, 1);
    RValueArray* original = a.pArray;
    ASSERT_EQ(original->refCount, 1);

    ArrayOwnerScope scope(2);
    RValue dest = Undefined();
    // The access with grow set copies because the owner differs, even though the count is 1.
    // RValue_SetIndexed behaves otherwise: with another scope and one holder it writes in place.
    ASSERT_TRUE(Array_AccessElement(&dest, &a, nullptr, 0, true, true));
    EXPECT_NE(a.pArray, original);
    EXPECT_EQ(a.pArray->ownerId, 2u);
    EXPECT_EQ(original->length, 2);
    HoldArray(original); // no value of the test refers to it any more

    // Without grow the same access writes in place.
    RValue& b = Numbers(2, 1);
    RValueArray* bBody = b.pArray;
    ASSERT_TRUE(Array_AccessElement(&dest, &b, nullptr, 1, true, false));
    EXPECT_EQ(b.pArray, bBody);
    // For a write, the result is a pointer to the element, so the caller stores through it.
    EXPECT_EQ(dest.ptr, &bBody->elements[1]);
}

// ---- growth ---------------------------------------------------------------------

TEST_F(ArrayTest, WritingIndexTenOfAnEmptyArrayGivesLengthElevenZeros)
{
    RValue& a = Hold(Undefined());
    RValue seven = Num(7);
    // The return value is the length after the store, which is index + 1 here because the array
    // had to grow.
    EXPECT_EQ(RValue_SetIndexed(&a, &seven, nullptr, 10), 11);
    ASSERT_EQ(a.kind, KIND_ARRAY);
    ASSERT_EQ(a.pArray->length, 11);
    EXPECT_EQ(a.pArray->capacity, 11);
    for (int i = 0; i < 10; ++i) {
        const RValue& e = a.pArray->elements[i];
        EXPECT_EQ(e.kind, KIND_NUMBER);
        EXPECT_EQ(e.flags, 0u);
        EXPECT_EQ(e.val, 0.0);
    }
    EXPECT_EQ(NumAt(a, 10), 7);
}

TEST_F(ArrayTest, GrowthByHalfOrExactly)
{
    // With 10 elements, growth by half offers 10 + 5 = 15 slots. Index 10 needs 11, so 15 is used;
    // index 20 needs 21, more than half growth gives, so the capacity becomes exactly 21. Without
    // the flag, index 10 gives 11.
    struct Case {
        const char* name;
        bool byHalf;
        int32_t index;
        int32_t capacity;
    };
    const Case cases[] = {
        {"grow by half 10 -> 15", true, 10, 15},
        {"grow by half, index beyond half", true, 20, 21},
        {"exact", false, 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RValue& a = Numbers(10, 0);
        ASSERT_EQ(a.pArray->capacity, 10);
        if (c.byHalf) a.pArray->flags |= ARRAY_FLAG_GROW_BY_HALF;
        RValue one = Num(1);
        RValue_SetIndexed(&a, &one, nullptr, c.index);
        EXPECT_EQ(a.pArray->length, c.index + 1);
        EXPECT_EQ(a.pArray->capacity, c.capacity);
        // The loop runs to the capacity, not the length, so the spare slots must hold initialised
        // numbers too: slots 11 to 14 in the first case.
        for (int i = 10; i < c.capacity; ++i) EXPECT_EQ(a.pArray->elements[i].kind, KIND_NUMBER);
    }
}

// A sized new array is what growing a new array to its last index gives:
// the same length, capacity, zeroed elements, flags, owner and count, with
// copy-on-write off and on.
TEST_F(ArrayTest, SizedCreationIsTheGrowthOfANewArray)
{
    const int32_t sizes[] = {0, 1, 3, 16, 1000};
    for (const bool copyOnWrite : {false, true}) {
        g_ArrayCopyOnWrite = copyOnWrite ? 1 : 0;
        for (int32_t n : sizes) {
            SCOPED_TRACE(std::to_string(n) + (copyOnWrite ? ", copy-on-write" : ""));
            RValue& grown = HoldArray(Array_Create());
            // Skipped for 0, as the last index would be -1, which is refused with a pending error
            // instead of leaving an empty array.
            if (n > 0) Array_GetWritableElement(&grown, n - 1);
            RValue& sized = HoldArray(Array_CreateSized(n));
            const RValueArray* a = grown.pArray;
            const RValueArray* b = sized.pArray;
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->holder->m_pArray, b);
            EXPECT_EQ(b->length, a->length);
            EXPECT_EQ(b->capacity, a->capacity);
            EXPECT_EQ(b->flags, a->flags);
            EXPECT_EQ(b->ownerId, a->ownerId);
            EXPECT_EQ(b->refCount, a->refCount);
            // An empty array has no storage at all; any other size must have some.
            EXPECT_EQ(b->elements == nullptr, n == 0);
            for (int32_t i = 0; i < n; ++i) {
                EXPECT_EQ(b->elements[i].kind, KIND_NUMBER) << i;
                EXPECT_EQ(b->elements[i].flags, 0u) << i;
                EXPECT_EQ(b->elements[i].val, 0.0) << i;
            }
        }
    }
    // Switched off again, as the loop ends with copy-on-write on and the setting is global.
    g_ArrayCopyOnWrite = 0;
}

TEST_F(ArrayTest, ElementsThatReappearAfterShorteningReadAsZero)
{
    // Index 4 stays inside the storage; index 8 reallocates it.
    for (int32_t index : {4, 8}) {
        SCOPED_TRACE(index);
        RValue& a = Numbers(6, 0);
        // Shortens the array behind the engine's back. Six slots stay allocated, and slots 2 to 5
        // still hold the old numbers 2 to 5.
        a.pArray->length = 2; // the storage keeps stale numbers beyond the length
        RValue one = Num(1);
        RValue_SetIndexed(&a, &one, nullptr, index);
        ASSERT_EQ(a.pArray->length, index + 1);
        // The slots between the old length and the new element come back as zero, whether the
        // storage was kept (index 4) or replaced (index 8).
        for (int i = 2; i < index; ++i) EXPECT_EQ(NumAt(a, i), 0) << i;
        EXPECT_EQ(NumAt(a, index), 1);
    }
}

TEST_F(ArrayTest, IndicesBeyondTheLargestLengthAreRefused)
{
    const std::string expected = "Array index " + std::to_string(INT_MAX) +
                                 " is too large: an array holds at most " + std::to_string(ARRAY_MAX_LENGTH) +
                                 " elements";
    // ARRAY_MAX_LENGTH is itself too large, because storing at index n needs a length of n + 1.
    // For INT_MAX that sum does not even fit in 32 bits.
    const int32_t tooLarge[] = {INT_MAX, INT_MAX - 1, ARRAY_MAX_LENGTH};
    for (int32_t index : tooLarge) {
        SCOPED_TRACE(index);
        RValue& a = Numbers(2, 0);
        // The flag brings the growth-by-half calculation into play, so the limit has to hold for
        // that path as well.
        a.pArray->flags |= ARRAY_FLAG_GROW_BY_HALF;
        RValue one = Num(1);
        const std::string message = ErrorOf([&] { RValue_SetIndexed(&a, &one, nullptr, index); });
        EXPECT_NE(message.find("is too large"), std::string::npos) << message;
        if (index == INT_MAX) {
            EXPECT_EQ(message, expected);
        }
        // The refusal comes before any change: length and capacity are those the array had when it
        // was built.
        EXPECT_EQ(a.pArray->length, 2);
        EXPECT_EQ(a.pArray->capacity, 2);

        EXPECT_NE(ErrorOf([&] { Array_GetWritableElement(&a, index); }), "<no error>");
        RValue dest = Undefined();
        EXPECT_NE(ErrorOf([&] { Array_AccessElement(&dest, &a, nullptr, index, true, true); }), "<no error>");
        EXPECT_EQ(a.pArray->length, 2);
    }
}

TEST_F(ArrayTest, StoringAnElementOfTheSameArrayBeyondItsCapacity)
{
    // The stored value lives in the storage that the growth moves.
    for (bool setElement : {false, true}) {
        SCOPED_TRACE(setElement ? "Array_SetElement" : "RValue_SetIndexed");
        RValue& a = Numbers(1, 0);
        RValue text = Str("moved");
        RValue_SetIndexed(&a, &text, nullptr, 1);
        text.Free();
        // A full storage of two slots means that index 300 must allocate again, which is the case
        // this test needs.
        ASSERT_EQ(a.pArray->capacity, 2);
        // This points into the array's own storage. The routine has to secure the value before
        // that storage is replaced, or it would read memory that is already released.
        const RValue* source = &a.pArray->elements[1];
        if (setElement) {
            Array_SetElement(&a, source, nullptr, 300);
        } else {
            RValue_SetIndexed(&a, source, nullptr, 300);
        }
        ASSERT_EQ(a.pArray->length, 301);
        const RValue& stored = a.pArray->elements[300];
        ASSERT_EQ(stored.kind, KIND_STRING);
        EXPECT_EQ(stored.pStr, a.pArray->elements[1].pStr);
        EXPECT_STREQ(stored.pStr->text, "moved");
        // Elements 1 and 300 refer to the same string, each with its own reference.
        EXPECT_EQ(stored.pStr->refCount, 2);
    }
}

TEST_F(ArrayTest, StoringAValueIntoItselfStoresItsOldContents)
{
    RValue& t = Hold(Str("before"));
    // The same value is target and source. The target must become an array to take index 1, so its
    // old string has to be secured before the conversion overwrites it.
    RValue_SetIndexed(&t, &t, nullptr, 1);
    ASSERT_EQ(t.kind, KIND_ARRAY);
    ASSERT_EQ(t.pArray->length, 2);
    ASSERT_EQ(t.pArray->elements[1].kind, KIND_STRING);
    EXPECT_STREQ(t.pArray->elements[1].pStr->text, "before");
    // The string moved from the value into the element, with no reference left behind.
    EXPECT_EQ(t.pArray->elements[1].pStr->refCount, 1);
}

// ---- whole value, errors ------------------------------------------------------------

TEST_F(ArrayTest, WholeValueIndexReplacesTheValue)
{
    RValue& a = Numbers(3, 0);
    RValueArray* body = a.pArray;
    // The next store makes a stop referring to this body, so it is held separately to stay
    // reachable for teardown.
    HoldArray(body);

    RValue text = Str("whole");
    RValue_SetIndexed(&a, &text, nullptr, ARRAY_INDEX_WHOLE_VALUE);
    EXPECT_EQ(a.kind, KIND_STRING);
    EXPECT_EQ(body->length, 3) << "the array itself is untouched";
    RValue number = Num(4);
    RValue_SetIndexed(&a, &number, nullptr, ARRAY_INDEX_WHOLE_VALUE);
    EXPECT_EQ(a.kind, KIND_NUMBER);
    // Replacing the string in a with a number released that reference, so the local value is the
    // last holder.
    EXPECT_EQ(text.pStr->refCount, 1);
    text.Free();

    // Reading the whole value copies it and gives an unowned array its owner.
    RValue& b = Numbers(1, 0);
    // Owner 0 stands for an array that has no owner yet, which is why the read below may claim it
    // for scope 9.
    b.pArray->ownerId = 0;
    ArrayOwnerScope scope(9);
    RValue& dest = Hold(Num(1));
    EXPECT_TRUE(Array_AccessElement(&dest, &b, nullptr, ARRAY_INDEX_WHOLE_VALUE, false, false));
    EXPECT_EQ(dest.pArray, b.pArray);
    EXPECT_EQ(b.pArray->ownerId, 9u);
    // The copy shares the array body, so b and dest count as two holders.
    EXPECT_EQ(b.pArray->refCount, 2);
}

TEST_F(ArrayTest, NegativeIndexStoresNothingAndLeavesTheErrorPending)
{
    RValue& a = Numbers(3, 0);
    RValue one = Num(1);
    // A negative index does not throw. The call returns the unchanged length, 3, and describes the
    // failed access in ArrayIndexError for a later step to report.
    EXPECT_EQ(RValue_SetIndexed(&a, &one, nullptr, -2), 3);
    EXPECT_EQ(ArrayIndexError.pending, 1);
    EXPECT_EQ(ArrayIndexError.index, -2);
    EXPECT_EQ(ArrayIndexError.secondIndex, 0);
    EXPECT_EQ(ArrayIndexError.length, 3);
    EXPECT_EQ(ArrayIndexError.secondBound, -1);
    EXPECT_EQ(a.pArray->length, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NumAt(a, i), i);

    // Cleared so that the next check sees an error set by its own call and not the one above.
    ArrayIndexError_Clear();
    Array_SetElement(&a, &one, nullptr, -1);
    EXPECT_EQ(ArrayIndexError.pending, 1);
    EXPECT_EQ(a.pArray->length, 3);

    // A value that holds no array keeps what it holds.
    ArrayIndexError_Clear();
    RValue& text = Hold(Str("kept"));
    // No array is created for a bad index: the value stays a string, and both the returned length
    // and the recorded one are 0.
    EXPECT_EQ(RValue_SetIndexed(&text, &one, nullptr, -1), 0);
    EXPECT_EQ(ArrayIndexError.pending, 1);
    EXPECT_EQ(ArrayIndexError.length, 0);
    ASSERT_EQ(text.kind, KIND_STRING);
    EXPECT_STREQ(text.pStr->text, "kept");

    // There is no element to point to, so the caller gets null and must test for it before
    // assigning.
    EXPECT_EQ(Array_GetWritableElement(&a, -1), nullptr);
    EXPECT_EQ(a.pArray->length, 3);
}

TEST_F(ArrayTest, InterpreterAccessOutsideTheArrayFailsWithTheErrorState)
{
    RValue& a = Numbers(2, 0);
    struct Case {
        const char* name;
        int32_t index;
        bool write;
        bool grow;
    };
    const Case cases[] = {
        {"read past the end", 2, false, false},
        {"read negative", -1, false, false},
        {"write past the end without grow", 5, true, false},
        {"write negative with grow", -3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrayIndexError_Clear();
        // Starts as a string so that the checks below show it really was replaced by the number 0
        // on failure.
        RValue dest = Str("old");
        EXPECT_FALSE(Array_AccessElement(&dest, &a, nullptr, c.index, c.write, c.grow));
        EXPECT_EQ(dest.kind, KIND_NUMBER);
        EXPECT_EQ(dest.val, 0.0);
        // The access returns false with the error pending instead of throwing, so the caller must
        // look at the result. Without grow, a write past the end is refused just like a read.
        EXPECT_EQ(ArrayIndexError.pending, 1);
        EXPECT_EQ(ArrayIndexError.index, c.index);
        EXPECT_EQ(ArrayIndexError.length, 2);
        EXPECT_EQ(a.pArray->length, 2);
    }

    RValue dest = Undefined();
    ASSERT_TRUE(Array_AccessElement(&dest, &a, nullptr, 1, false, false));
    EXPECT_EQ(dest.kind, KIND_NUMBER);
    EXPECT_EQ(dest.val, 1.0);
}

TEST_F(ArrayTest, ReadErrors)
{
    RValue& a = Numbers(2, 0);
    RValue number = Num(3);
    RValue unset{};
    unset.SetUnset();

    // Index throws for both ends of the range, with the array's length as the stated maximum: 2 is
    // the first invalid index here.
    EXPECT_EQ(ErrorOf([&] { a.Index(2); }), "index out of bounds request 2 maximum size is 2");
    EXPECT_EQ(ErrorOf([&] { a.Index(-1); }), "index out of bounds request -1 maximum size is 2");
    EXPECT_EQ(ErrorOf([&] { number.Index(0); }), "trying to index variable that is not an array");
    EXPECT_EQ(a.Index(1), &a.pArray->elements[1]);

    RValue dest = Undefined();
    EXPECT_EQ(ErrorOf([&] { Array_AccessElement(&dest, &number, nullptr, 0, false, false); }),
              "trying to index a variable which is not an array");

    // The argument reader throws for an unset value, but answers null for a value that is no array
    // or an index past the end.
    EXPECT_EQ(ErrorOf([&] { Array_ReadArgElement(&unset, 0); }), "ARRAY argument is unset");
    EXPECT_EQ(Array_ReadArgElement(&number, 0), nullptr);
    EXPECT_EQ(Array_ReadArgElement(&a, 2), nullptr);
    EXPECT_EQ(Array_ReadArgElement(&a, 0), &a.pArray->elements[0]);

    // Suppressed: the read gives what the compiled code expects and goes on.
    ErrorSuppressionGuard quiet;
    // The guard lasts until the end of the test, so these checks come last. A bad index then gives
    // null, while indexing a plain number gives the number itself.
    EXPECT_EQ(a.Index(5), nullptr);
    EXPECT_EQ(number.Index(0), &number);
    EXPECT_TRUE(quiet.ErrorSeen());
}

TEST_F(ArrayTest, ImmutableArraysRefuseEveryWrite)
{
    RValue& a = Numbers(2, 0);
    // Set after the array has been filled, since the flag also blocks the stores that build it.
    // The cases cover a write in place and writes that would need growth.
    a.pArray->flags |= ARRAY_FLAG_IMMUTABLE;
    RValue one = Num(1);
    const std::string expected = "Unable to write to immutable array";
    EXPECT_EQ(ErrorOf([&] { RValue_SetIndexed(&a, &one, nullptr, 0); }), expected);
    EXPECT_EQ(ErrorOf([&] { Array_SetElement(&a, &one, nullptr, 5); }), expected);
    EXPECT_EQ(ErrorOf([&] { Array_GetWritableElement(&a, 0); }), expected);
    RValue dest = Undefined();
    EXPECT_EQ(ErrorOf([&] { Array_AccessElement(&dest, &a, nullptr, 4, true, true); }), expected);
    EXPECT_EQ(a.pArray->length, 2);
    EXPECT_EQ(NumAt(a, 0), 0);
}

TEST_F(ArrayTest, CreateCopyClipsItsRange)
{
    RValue& a = Numbers(5, 0);
    // The range is cut to what the source holds. From 5 elements, {3, 100} gives elements 3 and 4;
    // {-2, 2} starts at 0 and keeps its count of 2; {7, 1} and {2, -1} give an empty copy. The
    // expected first value of -1 marks those empty rows and is not compared.
    struct Case {
        int32_t first;
        int32_t count;
        int32_t expectedFirstValue;
        int32_t expectedLength;
    };
    const Case cases[] = {
        {0, ARRAY_COPY_ALL, 0, 5}, {1, 2, 1, 2}, {3, 100, 3, 2}, {7, 1, -1, 0}, {-2, 2, 0, 2}, {2, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.count));
        const int32_t countBefore = a.pArray->refCount;
        RValue& copy = HoldArray(Array_CreateCopy(a.pArray, 42, c.first, c.count));
        // Array_CreateCopy gives up one reference to its source, as a writer leaving a shared
        // array does. No holder is really leaving here, so the count is put back before the next
        // case.
        ++a.pArray->refCount; // the copy's "move" is only bookkeeping here
        EXPECT_EQ(a.pArray->refCount, countBefore);
        EXPECT_EQ(copy.pArray->ownerId, 42u);
        EXPECT_EQ(copy.pArray->refCount, 1);
        ASSERT_EQ(copy.pArray->length, c.expectedLength);
        EXPECT_EQ(copy.pArray->capacity, c.expectedLength);
        if (c.expectedLength > 0) {
            EXPECT_EQ(NumAt(copy, 0), c.expectedFirstValue);
        }
    }
}

TEST_F(ArrayTest, OwnerScopeIsRestoredWhenAScriptErrorUnwinds)
{
    g_CurrentArrayOwner = 3;
    // The error leaves the lambda as an exception, so the scope's destructor has to put back owner
    // 3. Otherwise later writes would run under owner 8.
    EXPECT_EQ(ErrorOf([] {
                  ArrayOwnerScope scope(8);
                  EXPECT_EQ(g_CurrentArrayOwner, 8u);
                  ReportRuntimeError("unwinding");
              }),
              "unwinding");
    EXPECT_EQ(g_CurrentArrayOwner, 3u);
}

TEST_F(ArrayTest, CopyOnWriteSwitchFollowsTheGameOptions)
{
    const uint64_t saved = GameOptions_Get();
    GameOptions_Set(0);
    Array_ReadCopyOnWriteOption();
    EXPECT_EQ(g_ArrayCopyOnWrite, 0);
    // Bit 29 of the options turns the switch on. The switch is a separate global that changes when
    // the option is read again, not when the options are set.
    GameOptions_Set(uint64_t{1} << 29);
    Array_ReadCopyOnWriteOption();
    EXPECT_EQ(g_ArrayCopyOnWrite, 1);
    GameOptions_Set(saved);
}

// ---- accessor objects -----------------------------------------------------------------

struct RoutineCall {
    int calls = 0;
    ZQObjectBase* self = nullptr;
    ZQObjectBase* other = nullptr;
    int argc = 0;
    RValue args[2] = {};
};
// The routines are plain function pointers with no place for test data, so they report through
// these two globals.
RoutineCall LastGet;
RoutineCall LastSet;

void Record(RoutineCall& call, CInstance* self, CInstance* other, int argc, RValue* args)
{
    ++call.calls;
    call.self = reinterpret_cast<ZQObjectBase*>(self);
    call.other = reinterpret_cast<ZQObjectBase*>(other);
    call.argc = argc;
    // Copies at most the two arguments there is room for, while argc keeps the real number passed.
    for (int i = 0; i < argc && i < 2; ++i) call.args[i] = args[i];
}

void TestGetter(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Record(LastGet, self, other, argc, args);
    result.InitReal(42);
}

void TestSetter(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Record(LastSet, self, other, argc, args);
    // Returns a counted string on purpose, so the setter's result is something that has to be
    // released and not a plain number.
    RValue_MakeString(&result, "a result the caller must release");
}

class AccessorTest : public ArrayTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it prepares the engine state. The call records are
        // then emptied so that counts start at 0 in each test.
        ArrayTest::SetUp();
        LastGet = {};
        LastSet = {};
    }
    void TearDown() override
    {
        for (ZQObjectBase* object : objects_) delete object;
        ArrayTest::TearDown();
    }
    ZQObjectBase* Object(int32_t kind = ZQOBJECT_KIND_STRUCT)
    {
        objects_.push_back(ZQObjectBase_Alloc(0, KIND_UNSET, kind));
        return objects_.back();
    }
    // The property object is kept for deletion with the other objects, and the value wrapping it
    // is kept by the base fixture, so the returned reference lasts for the whole test.
    RValue& Accessor(ZQObjectBase* store, TRoutine getter, TRoutine setter)
    {
        ZQObjectBase* property = Property_Create(store, getter, setter);
        objects_.push_back(property);
        RValue v{};
        v.InitObject(property);
        return Hold(v);
    }

private:
    std::vector<ZQObjectBase*> objects_;
};

TEST_F(AccessorTest, PropertyObjectHoldsStoreGetterAndSetter)
{
    ZQObjectBase* store = Object();
    RValue& value = Accessor(store, TestGetter, TestSetter);
    ZQObjectBase* property = value.pObj;
    EXPECT_EQ(property->m_Kind, ZQOBJECT_KIND_ACCESSOR);
    EXPECT_STREQ(property->m_ClassName, "Property");
    EXPECT_TRUE(property->IsExtensible());
    EXPECT_EQ(property->m_Prototype, nullptr);
    // The slots have a fixed order: 0 is the store, 1 the getter and 2 the setter. The test with
    // hand-made cells below relies on the same numbers.
    const void* expected[3] = {store, reinterpret_cast<void*>(&TestGetter), reinterpret_cast<void*>(&TestSetter)};
    for (int32_t slot = 0; slot < 3; ++slot) {
        const RValue* cell = property->FindSlot(slot);
        ASSERT_NE(cell, nullptr) << slot;
        EXPECT_EQ(cell->kind, KIND_PTR);
        EXPECT_EQ(cell->flags, 0u);
        EXPECT_EQ(cell->ptr, expected[slot]);
    }
}

TEST_F(AccessorTest, ElementAccessRunsTheGetterAndSetterOnTheStore)
{
    ZQObjectBase* store = Object();
    ZQObjectBase* self = Object();
    RValue& property = Accessor(store, TestGetter, TestSetter);

    RValue& dest = Hold(Str("replaced"));
    ASSERT_TRUE(Array_AccessElement(&dest, &property, self, 3, false, false));
    EXPECT_EQ(LastGet.calls, 1);
    // The store takes precedence over the self given to the access, and it is passed as other as
    // well.
    EXPECT_EQ(LastGet.self, store);
    EXPECT_EQ(LastGet.other, store);
    EXPECT_EQ(LastGet.argc, 1);
    EXPECT_EQ(LastGet.args[0].kind, KIND_INT64);
    EXPECT_EQ(LastGet.args[0].v64, 3);
    EXPECT_EQ(dest.kind, KIND_NUMBER);
    EXPECT_EQ(dest.val, 42.0);

    ASSERT_TRUE(Array_AccessElement(&dest, &property, self, ARRAY_INDEX_WHOLE_VALUE, false, false));
    EXPECT_EQ(LastGet.calls, 2);
    // The marker for the whole value reaches the getter unchanged as its index argument, so a
    // getter can tell it from an element number.
    EXPECT_EQ(LastGet.args[0].v64, INT32_MIN);

    // The setter sees the value and the index, and the count covers both.
    RValue x = Num(5);
    // Storing into an accessor calls its setter instead of turning the value into an array. The
    // arguments arrive as the value first, then the index.
    RValue_SetIndexed(&property, &x, self, 3);
    EXPECT_EQ(LastSet.calls, 1);
    EXPECT_EQ(LastSet.self, store);
    EXPECT_EQ(LastSet.argc, 2);
    EXPECT_EQ(LastSet.args[0].kind, KIND_NUMBER);
    EXPECT_EQ(LastSet.args[0].val, 5.0);
    EXPECT_EQ(LastSet.args[1].kind, KIND_INT64);
    EXPECT_EQ(LastSet.args[1].v64, 3);
    EXPECT_EQ(property.kind, KIND_STRUCT) << "the accessor stays";

    // An accessor held in an array element is read and written through.
    RValue& array = Hold(Undefined());
    // The element holds no accessor yet, so this store places the property there without calling
    // the setter. The next store to the same index finds the accessor and does call it.
    RValue_SetIndexed(&array, &property, nullptr, 1);
    RValue_SetIndexed(&array, &x, self, 1);
    EXPECT_EQ(LastSet.calls, 2);
    EXPECT_EQ(LastSet.args[1].v64, 1);
    // The element still holds the same property object, so the write went through it and did not
    // replace it.
    EXPECT_EQ(array.pArray->elements[1].pObj, property.pObj);
    ASSERT_TRUE(Array_AccessElement(&dest, &array, self, 1, false, false));
    EXPECT_EQ(LastGet.calls, 3);
    EXPECT_EQ(LastGet.args[0].v64, 1);
}

TEST_F(AccessorTest, AccessorFailures)
{
    ZQObjectBase* self = Object();
    ZQObjectBase* prototype = Object(ZQOBJECT_KIND_PROTOTYPE);
    RValue x = Num(1);

    // Without a store the access's self is used; without either, an error.
    RValue& unbound = Accessor(nullptr, TestGetter, TestSetter);
    RValue& dest = Hold(Undefined());
    Array_LoadElement(&dest, &unbound, self, 0);
    EXPECT_EQ(LastGet.self, self);
    const std::string noSelf = "Dynamically bound property called with NULL self";
    EXPECT_EQ(ErrorOf([&] { Array_LoadElement(&dest, &unbound, nullptr, 0); }), noSelf);
    EXPECT_EQ(ErrorOf([&] { Array_StoreElement(&unbound, &x, nullptr, 0); }), noSelf);

    // On a native class's prototype there is no instance to read.
    const int callsBefore = LastGet.calls;
    // A known value that the getter does not produce: if it is still 7 after the call, the load
    // left the destination alone.
    dest.AssignReal(7);
    Array_LoadElement(&dest, &unbound, prototype, 0);
    EXPECT_EQ(LastGet.calls, callsBefore);
    EXPECT_EQ(dest.val, 7.0);

    RValue& readOnly = Accessor(self, TestGetter, nullptr);
    // A missing routine is an error even though a store is present, with a separate text for each
    // direction.
    EXPECT_EQ(ErrorOf([&] { RValue_SetIndexed(&readOnly, &x, nullptr, 0); }), "Unable to set property");
    RValue& writeOnly = Accessor(self, nullptr, TestSetter);
    EXPECT_EQ(ErrorOf([&] { Array_LoadElement(&dest, &writeOnly, nullptr, 0); }), "Unable to get property");
    // Covers the whole test: none of the refused writes reached the setter.
    EXPECT_EQ(LastSet.calls, 0);
}

// Accessor objects not made by Property_Create keep their store and routines
// in member cells only, and are read and written through those.
TEST_F(AccessorTest, AccessorBuiltFromMemberCells)
{
    ZQObjectBase* store = Object();
    ZQObjectBase* self = Object();
    ZQObjectBase* accessor = Object(ZQOBJECT_KIND_ACCESSOR);
    // Writes a raw pointer straight into a numbered cell, so the test can leave cells out and add
    // them one at a time.
    const auto setCell = [&](int32_t slot, void* pointer) {
        RValue* cell = ZQObjectBase_GetOrCreateSlot(accessor, slot);
        cell->kind = KIND_PTR;
        cell->ptr = pointer;
    };
    setCell(1, reinterpret_cast<void*>(&TestGetter));
    RValue& property = Hold(Undefined());
    property.InitObject(accessor);
    RValue& dest = Hold(Undefined());
    RValue x = Num(2);

    // Without a store cell: the read runs on self, the write is ignored.
    Array_LoadElement(&dest, &property, self, 4);
    EXPECT_EQ(LastGet.calls, 1);
    EXPECT_EQ(LastGet.self, self);
    EXPECT_EQ(LastGet.args[0].v64, 4);
    EXPECT_EQ(dest.val, 42.0);
    setCell(2, reinterpret_cast<void*>(&TestSetter));
    // The setter is in place but the store cell is missing. Unlike the read above, the write does
    // not fall back on self; it is dropped without an error.
    Array_StoreElement(&property, &x, self, 0);
    EXPECT_EQ(LastSet.calls, 0);

    // With the store cell filled, reads and writes both run on the store, and self no longer
    // matters.
    setCell(0, store);
    Array_LoadElement(&dest, &property, self, 0);
    EXPECT_EQ(LastGet.self, store);
    Array_StoreElement(&property, &x, self, 5);
    EXPECT_EQ(LastSet.calls, 1);
    EXPECT_EQ(LastSet.self, store);
    EXPECT_EQ(LastSet.args[1].v64, 5);
}

} // namespace
