/*
 * Exercises the handle tables beneath the built-ins directly: containers are added, found and
 * destroyed by kind and index, and script arguments become indices through DsHandle_Resolve. Error
 * texts take the built-in's name from CurrentBuiltin, so the fixture points it at a record of its
 * own and restores it afterwards. The last test runs without that fixture and shares the mutex and
 * one map between threads.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Platform/Mutex.h"
#include "tests/engine/Files/Support/Support_Data_Structures/ds_test_support.h"

namespace {

// Fills the routine field of the fixture's record; the tests here use the record for its name and
// do not call it.
void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}

class DsHandleTablesTest : public DsTest {
protected:
    void SetUp() override
    {
        DsTest::SetUp();
        record_ = RFunction{"ds_list_size", Nothing, 1};
        saved_ = CurrentBuiltin;
        CurrentBuiltin = &record_;
    }
    void TearDown() override
    {
        // Must be put back, since record_ dies with the fixture and the global would be left
        // pointing at it.
        CurrentBuiltin = saved_;
        DsTest::TearDown();
    }

    static int32_t NewList() { return DsTable_Add(DS_KIND_LIST, new CDS_List()); }

    RFunction record_{};
    RFunction* saved_ = nullptr;
};

TEST_F(DsHandleTablesTest, SlotsAreReusedLowestFirst)
{
    EXPECT_EQ(NewList(), 0);
    EXPECT_EQ(NewList(), 1);
    EXPECT_EQ(NewList(), 2);
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_LIST, 1));
    EXPECT_FALSE(DsTable_Destroy(DS_KIND_LIST, 1));
    // Slot 1 is the lowest empty one, so it is filled before the table grows to index 3.
    EXPECT_EQ(NewList(), 1);
    EXPECT_EQ(NewList(), 3);
    EXPECT_EQ(DsTable_Of(DS_KIND_LIST)->length, 4);

    int32_t highest = 0;
    int32_t length = 0;
    DsTable_Destroy(DS_KIND_LIST, 3);
    // Lists 0, 1 and 2 remain, so the count is 3 and the highest index 2, while the length stays 4
    // because emptied slots are not trimmed.
    EXPECT_EQ(DsList_ResourceCount(&highest, &length), 3);
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(DsMap_ResourceCount(&highest, &length), 0);
    // An empty table must overwrite the 2 left from the list query with -1.
    EXPECT_EQ(highest, -1);
}

TEST_F(DsHandleTablesTest, TablesGrowSixteenAtATime)
{
    for (int i = 0; i < 16; ++i) CreateDsMap(0);
    EXPECT_EQ(DsTable_Of(DS_KIND_MAP)->capacity, 16);
    EXPECT_EQ(CreateDsMap(0), 16);
    EXPECT_EQ(DsTable_Of(DS_KIND_MAP)->capacity, 32);
    // Callers that want just the count may pass null for both outputs.
    EXPECT_EQ(DsMap_ResourceCount(nullptr, nullptr), 17);
    // Slots up to the capacity read as empty; beyond it there is no map.
    EXPECT_NE(DsMap_Get(16), nullptr);
    // With 17 maps in 32 slots, 31 is within the capacity but unused, and 32 is the first index
    // past it; both give null.
    EXPECT_EQ(DsMap_Get(31), nullptr);
    EXPECT_EQ(DsMap_Get(32), nullptr);
    EXPECT_EQ(DsMap_Get(-1), nullptr);
}

TEST_F(DsHandleTablesTest, HandleRule)
{
    NewList();
    NewList();
    NewList();
    // Leaves a hole at 1 in a table of length 3, which the cases with and without testSlot treat
    // differently.
    DsTable_Destroy(DS_KIND_LIST, 1);
    struct Case {
        RValue argument;
        bool testSlot;
        const char* error; // null: resolves
        int32_t index;
    };
    const Case cases[] = {
        {DsHandle_Make(DS_KIND_LIST, 2), true, nullptr, 2},
        {Num(2), true, nullptr, 2},
        {I32(0), true, nullptr, 0},
        {DsHandle_Make(DS_KIND_MAP, 0), true, "ds_list_size argument 1 incorrect type (ds_map) expecting a ds_list", -1},
        {Undef(), true, "ds_list_size argument 1 incorrect type (undefined) expecting a ds_list", -1},
        {Num(5), true, "ds_list_size argument 1 invalid reference to (ds_list) - requested 5 max is 3", -1},
        {Num(-1), false, "ds_list_size argument 1 invalid reference to (ds_list) - requested -1 max is 3", -1},
        {Num(1), true, "ds_list_size argument 1 invalid reference to (ds_list) - requested 1 max is 3", -1},
        {Num(1), false, nullptr, 1}, // an emptied slot passes when only the range is tested
    };
    for (const Case& c : cases) {
        // Starts at -2, which is neither a valid index nor the -1 for failure, so a call that
        // assigns nothing shows up.
        int32_t index = -2;
        const std::string error = ErrorOf([&] { index = DsHandle_Resolve(&c.argument, 0, DS_KIND_LIST, c.testSlot); });
        if (c.error == nullptr) {
            EXPECT_EQ(error, "<no error>");
            EXPECT_EQ(index, c.index);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
    // With errors suppressed the rule never hands on a bad index.
    ErrorSuppressed = true;
    const RValue beyond = Num(9);
    EXPECT_EQ(DsHandle_Resolve(&beyond, 0, DS_KIND_LIST, true), -1);
    // The flag is global; left on, it would hide the error expected from DsList_Get below.
    ErrorSuppressed = false;

    const RValue handle = DsHandle_Make(DS_KIND_GRID, -1);
    // The index fills the low 32 bits and the kind sits above it. -1 must become FFFFFFFF there
    // without its sign spreading into the upper word.
    EXPECT_EQ(static_cast<uint64_t>(handle.v64), 0x2000004FFFFFFFFull);
    EXPECT_EQ(ErrorOf([] { DsList_Get(7); }), "Data structure with index does not exist.");
    EXPECT_EQ(DsList_Get(2), DsTable_At(DS_KIND_LIST, 2));
}

TEST_F(DsHandleTablesTest, CreateDsMapKeepsTheFirstOfARepeatedKey)
{
    // After the count come groups of three: key, number and text. A null text means the number is
    // stored, while "b" has a text and its 0.0 is ignored.
    const int index = CreateDsMap(3, "a", 1.0, nullptr, "a", 2.0, nullptr, "b", 0.0, "text");
    CDS_Map* map = DsMap_Get(index);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 2);
    EXPECT_EQ(map->Find(Str("a"))->value.val, 1.0);
    EXPECT_EQ(TextOf(map->Find(Str("b"))->value), "text");

    EXPECT_TRUE(DsMap_AddBool(index, "flag", true));
    EXPECT_EQ(map->Find(Str("flag"))->value.Kind(), KIND_BOOL);
    EXPECT_TRUE(DsMap_TryAddReal(index, "a", 5)); // there already: nothing changes, still true
    EXPECT_EQ(map->Find(Str("a"))->value.val, 1.0);
    // A null key and an index without a map are both refused with false instead of an error.
    EXPECT_FALSE(DsMap_TryAddReal(index, nullptr, 5));
    EXPECT_FALSE(DsMap_TryAddReal(index + 1, "x", 5));
    EXPECT_FALSE(DsMap_AddBool(999, "x", true));
}

TEST_F(DsHandleTablesTest, DestroyingMaps)
{
    const int index = CreateDsMap(0);
    BeginCapture();
    DestroyDsMap(index, false);
    EXPECT_EQ(DsMap_Get(index), nullptr);
    DestroyDsMap(index, true);
    DestroyDsMap(index, false);
    DsMap_Destroy(index);
    // Compared whole, so an extra line would fail: four calls give two messages, one from
    // DestroyDsMap and one from DsMap_Destroy.
    EXPECT_EQ(EndCapture(),
              "DestroyDsMap Attempting to destroy map that has already been destroyed 0\n"
              "Warning! - <unknown>(0) : ds_map_destroy::Attempting to destroy a dsmap that is already null at index "
              "0\n\n");
}

TEST_F(DsHandleTablesTest, FreeAllEmptiesEveryTable)
{
    NewList();
    CreateDsMap(1, "k", 1.0, nullptr);
    DsGrid_Create(2, 2);
    DsTable_Add(DS_KIND_STACK, new CDS_Stack());
    DsTable_Add(DS_KIND_QUEUE, new CDS_Queue());
    DsTable_Add(DS_KIND_PRIORITY, new CDS_Priority());
    // Set to something other than -1 so that the reset by DsFreeAll can be seen.
    EventContext.async_load = 4;
    DsFreeAll();
    EXPECT_EQ(EventContext.async_load, -1);
    for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) {
        EXPECT_EQ(DsTable_At(kind, 0), nullptr) << kind;
        EXPECT_EQ(DsTable_Of(kind)->length, 1) << kind; // lengths stay
    }
    // The freed slot 0 is handed out again.
    EXPECT_EQ(NewList(), 0);
    EXPECT_EQ(ErrorOf([] { DsGrid_Create(-1, 2); }), "ds_grid_create :: invalid ds_grid size (-1, 2)");
}

// "DsMutex" is made once however many threads reach it first, and maps
// filled from several threads under it lose nothing.
TEST(DsMutex, ThreadsShareOneLockAndFillAMap)
{
    // No fixture does this here, so the test marks its own thread as the main one.
    RunnerState_MarkMainThread();
    // The threads spin on this flag so that they reach DsMutex_Get as close together as possible.
    std::atomic<bool> go{false};
    std::vector<Mutex*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            // Each thread writes its own element, so the vector needs no lock; it is read after
            // the joins.
            seen[t] = DsMutex_Get();
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    for (Mutex* lock : seen) EXPECT_EQ(lock, seen[0]);

    const int index = CreateDsMap(0);
    threads.clear();
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([index, t] {
            for (int i = 0; i < 500; ++i) {
                const std::string key = std::to_string(t) + ":" + std::to_string(i);
                // Called without holding the lock, so no insert is lost only if the function takes
                // the lock itself.
                DsMap_TryAddReal(index, key.c_str(), i);
                // DsMap_Get and Exists run under an explicit lock because other threads are
                // inserting meanwhile; the token goes back to the unlock.
                void* token = DsMutex_Lock(nullptr);
                DsMap_Get(index)->Exists(RValue{});
                DsMutex_Unlock(token);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Thread number and counter make the keys distinct, "0:0" to "3:499", so 4 times 500 gives
    // 2000.
    EXPECT_EQ(DsMap_Get(index)->Size(), 2000);
    DsMap_Destroy(index);
}

} // namespace
