/*
 * Calls the data-structure built-ins by name and compares results, error texts and captured log
 * lines with fixed expectations. The first test pins the registered table itself; the others run
 * on DsBuiltinTest, whose Call looks up an id, empties the shared result_ and dispatches into it.
 * Handle tables start empty, so the first container of a kind gets index 0, and messages and
 * direct DsTable_At lookups rely on that order of creation. A reference returned by Call is
 * overwritten by the next call, so a result needed later is copied with Keep.
 */
#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Object/Motion_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/Mutex.h"
#include "tests/engine/Files/Function/Function_Data_Structures/ds_builtin_test_support.h"

namespace {

// One expected registry entry. A count of -1 marks a built-in that takes a varying number of
// arguments: ds_map_keys_to_array is called below with one and with two.
struct Registered {
    const char* name;
    int32_t count;
};

// The group's names, counts and order: compiled code holds the indices.
constexpr Registered kGroup[] = {
    {"ds_set_precision", 1}, {"ds_exists", 2},
    {"ds_stack_create", 0}, {"ds_stack_destroy", 1}, {"ds_stack_clear", 1}, {"ds_stack_copy", 2},
    {"ds_stack_size", 1}, {"ds_stack_empty", 1}, {"ds_stack_push", -1}, {"ds_stack_pop", 1}, {"ds_stack_top", 1},
    {"ds_stack_write", 1}, {"ds_stack_read", 2},
    {"ds_queue_create", 0}, {"ds_queue_destroy", 1}, {"ds_queue_clear", 1}, {"ds_queue_copy", 2},
    {"ds_queue_size", 1}, {"ds_queue_empty", 1}, {"ds_queue_enqueue", -1}, {"ds_queue_dequeue", 1},
    {"ds_queue_head", 1}, {"ds_queue_tail", 1}, {"ds_queue_write", 1}, {"ds_queue_read", 2},
    {"ds_list_create", 0}, {"ds_list_destroy", 1}, {"ds_list_clear", 1}, {"ds_list_copy", 2}, {"ds_list_size", 1},
    {"ds_list_empty", 1}, {"ds_list_add", -1}, {"ds_list_insert", 3}, {"ds_list_replace", 3}, {"ds_list_delete", 2},
    {"ds_list_find_index", 2}, {"ds_list_find_value", 2}, {"ds_list_is_map", 2}, {"ds_list_is_list", 2},
    {"ds_list_mark_as_list", 2}, {"ds_list_mark_as_map", 2}, {"ds_list_sort", 2}, {"ds_list_shuffle", 1},
    {"ds_list_write", 1}, {"ds_list_read", 2}, {"ds_list_set", 3}, {"ds_list_set_post", 3}, {"ds_list_set_pre", 3},
    {"ds_map_create", 0}, {"ds_map_destroy", 1}, {"ds_map_clear", 1}, {"ds_map_copy", 2}, {"ds_map_size", 1},
    {"ds_map_empty", 1}, {"ds_map_add", 3}, {"ds_map_set", 3}, {"ds_map_set_pre", 3}, {"ds_map_set_post", 3},
    {"ds_map_add_list", 3}, {"ds_map_add_map", 3}, {"ds_map_replace", 3}, {"ds_map_replace_list", 3},
    {"ds_map_replace_map", 3}, {"ds_map_delete", 2}, {"ds_map_exists", 2}, {"ds_map_keys_to_array", -1},
    {"ds_map_values_to_array", -1}, {"ds_map_find_value", 2}, {"ds_map_is_map", 2}, {"ds_map_is_list", 2},
    {"ds_map_find_previous", 2}, {"ds_map_find_next", 2}, {"ds_map_find_first", 1}, {"ds_map_find_last", 1},
    {"ds_map_write", 1}, {"ds_map_read", 2}, {"ds_map_secure_save", 2}, {"ds_map_secure_load", 1},
    {"ds_map_secure_load_buffer", 1}, {"ds_map_secure_save_buffer", 2},
    {"ds_priority_create", 0}, {"ds_priority_destroy", 1}, {"ds_priority_clear", 1}, {"ds_priority_copy", 2},
    {"ds_priority_size", 1}, {"ds_priority_empty", 1}, {"ds_priority_add", 3}, {"ds_priority_change_priority", 3},
    {"ds_priority_find_priority", 2}, {"ds_priority_delete_value", 2}, {"ds_priority_delete_min", 1},
    {"ds_priority_find_min", 1}, {"ds_priority_delete_max", 1}, {"ds_priority_find_max", 1},
    {"ds_priority_write", 1}, {"ds_priority_read", 2},
    {"ds_grid_create", 2}, {"ds_grid_destroy", 1}, {"ds_grid_copy", 2}, {"ds_grid_resize", 3}, {"ds_grid_width", 1},
    {"ds_grid_height", 1}, {"ds_grid_clear", 2}, {"ds_grid_set", 4}, {"ds_grid_set_pre", 4}, {"ds_grid_set_post", 4},
    {"ds_grid_add", 4}, {"ds_grid_multiply", 4}, {"ds_grid_set_region", 6}, {"ds_grid_add_region", 6},
    {"ds_grid_multiply_region", 6}, {"ds_grid_set_disk", 5}, {"ds_grid_add_disk", 5}, {"ds_grid_multiply_disk", 5},
    {"ds_grid_set_grid_region", 8}, {"ds_grid_add_grid_region", 8}, {"ds_grid_multiply_grid_region", 8},
    {"ds_grid_get", 3}, {"ds_grid_get_sum", 5}, {"ds_grid_get_max", 5}, {"ds_grid_get_min", 5},
    {"ds_grid_get_mean", 5}, {"ds_grid_get_disk_sum", 4}, {"ds_grid_get_disk_max", 4}, {"ds_grid_get_disk_min", 4},
    {"ds_grid_get_disk_mean", 4}, {"ds_grid_value_exists", 6}, {"ds_grid_value_x", 6}, {"ds_grid_value_y", 6},
    {"ds_grid_value_disk_exists", 5}, {"ds_grid_value_disk_x", 5}, {"ds_grid_value_disk_y", 5},
    {"ds_grid_shuffle", 1}, {"ds_grid_write", 1}, {"ds_grid_read", 2}, {"ds_grid_sort", 3},
    {"ds_grid_to_mp_grid", -1},
};

// Runs without the fixture, so it has to empty the registry itself before registering; entries
// left by another test would shift the indices.
TEST(DsRegistration, NamesCountsAndOrderAreFixed)
{
    Function_FreeAll();
    Function_Data_Structures_Register();
    // A fatal check, because the loop indexes kGroup by the registry's count and would read past
    // its end if the registry were longer.
    ASSERT_EQ(Function_Count(), static_cast<int32_t>(std::size(kGroup)));
    for (int32_t i = 0; i < Function_Count(); ++i) {
        // Declared inside the loop so that a lookup which fills in nothing fails on null instead
        // of passing on the previous entry's values.
        const char* name = nullptr;
        TRoutine routine = nullptr;
        int32_t count = 0;
        Function_GetInfo(i, &name, &routine, &count);
        // Position counts as much as spelling: a built-in inserted in the middle makes this fail
        // for the entries after it, so kGroup must gain the name at the same place.
        EXPECT_STREQ(name, kGroup[i].name) << "index " << i;
        EXPECT_EQ(count, kGroup[i].count) << name;
        EXPECT_NE(routine, nullptr) << name;
    }
    Function_FreeAll();
}

using DsHandles = DsBuiltinTest;

// Three failures are told apart: a handle of another kind, a handle whose slot is empty, and a
// missing argument list.
TEST_F(DsHandles, ErrorsNameTheBuiltinTheArgumentAndTheTypes)
{
    const RValue map = Make("ds_map_create");
    // No list exists yet either, but the text speaks of the type, so the kind tag is judged before
    // the index. Argument numbers in messages count from 1.
    EXPECT_EQ(Error("ds_list_size", {map}), "ds_list_size argument 1 incorrect type (ds_map) expecting a ds_list");
    const RValue grid = Make("ds_grid_create", {Num(2), Num(2)});
    Call("ds_grid_destroy", {grid});
    // Destroying empties slot 0 but leaves the table one slot long. The max in the message is that
    // length, not the highest usable index, hence requested 0 with max 1.
    EXPECT_EQ(Error("ds_grid_destroy", {grid}),
              "ds_grid_destroy argument 1 invalid reference to (ds_grid) - requested 0 max is 1");
    EXPECT_EQ(Error("ds_list_add", {}), "ds_list_add() - wrong number of arguments");
}

// A second destroy is not an error for these two kinds, unlike for a grid in the test above, which
// throws.
TEST_F(DsHandles, DestroyingTwiceIsSilentForListsAndWarnsForMaps)
{
    const RValue list = Make("ds_list_create");
    Call("ds_list_destroy", {list});
    EXPECT_EQ(Error("ds_list_destroy", {list}), "<not thrown>");
    const RValue map = Make("ds_map_create");
    Call("ds_map_destroy", {map});
    // Capture starts after the first destroy, so the text searched comes from the second one
    // alone.
    BeginCapture();
    Call("ds_map_destroy", {map});
    EXPECT_NE(EndCapture().find("ds_map_destroy::Attempting to destroy a dsmap that is already null at index 0"),
              std::string::npos);
    // The emptied slots are reused.
    EXPECT_EQ(static_cast<int32_t>(Make("ds_list_create").v64), 0);
}

TEST_F(DsHandles, ExistsMatchesKindAndTag)
{
    // The map and the list both get index 0, each in its own table, so the kind tag in the
    // reference is what separates them.
    const RValue map = Make("ds_map_create");
    const RValue list = Make("ds_list_create");
    // kind is passed as the second argument of ds_exists: 1 asks for a map, 2 for a list.
    struct Case {
        RValue handle;
        double kind;
        bool exists;
    } cases[] = {
        {map, 1, true},       {list, 1, false}, // a list handle never names a map
        {Num(0), 1, true},    {Num(0), 2, true},   {Num(1), 1, false}, {Num(0), 3, false},
        {Num(0), 7, false},   {Undef(), 1, false}, {Num(-1), 1, false}, {Str("0"), 1, false},
        {Num(NAN), 1, false}, {list, 2, true},
    };
    // A plain number carries no tag, so 0 finds both the map and the list, while 1 lies past the
    // single map. Undefined, negative, text and NaN handles must give false rather than throw.
    for (const Case& c : cases) {
        const RValue& r = Call("ds_exists", {c.handle, Num(c.kind)});
        EXPECT_EQ(r.Kind(), KIND_BOOL);
        EXPECT_EQ(r.val != 0.0, c.exists) << "kind " << c.kind;
    }
    // The magnitude is what gets stored: -0.5 becomes 0.5.
    Call("ds_set_precision", {Num(-0.5)});
    EXPECT_EQ(g_DsPrecision, 0.5);
}

// A script error inside a map built-in must not leave the lock held: another
// thread waiting on it would hang.
TEST_F(DsHandles, AnErrorInsideAMapBuiltinLeavesTheLockFree)
{
    const RValue map = Make("ds_map_create");
    // A vector cannot be a map key, which makes ds_map_set throw from within its own work rather
    // than at the handle check.
    RValue vec{};
    vec.kind = KIND_VEC3;
    EXPECT_EQ(Error("ds_map_set", {map, vec, Num(1)}), "Illegal key type for ds_map");
    std::atomic<bool> locked{false};
    // The lock is tried from a second thread because, whatever it allows its own holder, another
    // thread gets in only when it is free.
    std::thread other([&] {
        DsMutexGuard lock;
        locked = true;
    });
    // The minute is an upper limit for slow machines; the wait ends as soon as the other thread
    // reports the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!locked && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(locked);
    // The thread writes to locked by reference and a std::thread must be joined before it is
    // destroyed, so this has to happen before the test returns.
    other.join();
}

// ---- lists and maps ---------------------------------------------------------------------

using DsListMap = DsBuiltinTest;

// The calls build on each other: the list is empty, then holds two elements, then grows to five,
// and the expected sizes and old values follow from that.
TEST_F(DsListMap, ListPositionsMarksAndSets)
{
    const RValue list = Make("ds_list_create");
    EXPECT_EQ(Call("ds_list_find_value", {list, Num(0)}).Kind(), KIND_UNDEFINED);
    // With no element at the position there is nothing to mark, and the answer is -1 instead of
    // the element's value.
    EXPECT_EQ(Number("ds_list_mark_as_map", {list, Num(0)}), -1);
    // The arguments after the handle are appended in order, so the list is now 3 at position 0 and
    // "b" at position 1.
    Call("ds_list_add", {list, Num(3), Str("b")});
    // Position 2 equals the size and is already outside; reading there gives undefined, not an
    // error.
    EXPECT_EQ(Call("ds_list_find_value", {list, Num(2)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("ds_list_find_value", {list, Num(-1)}).Kind(), KIND_UNDEFINED);
    // The mark stays on the stored element and never leaves with a value.
    EXPECT_EQ(Number("ds_list_mark_as_list", {list, Num(0)}), 3);
    const RValue& marked = Call("ds_list_mark_as_map", {list, Num(0)});
    // The raw kind field is compared instead of Kind(), so that a mark bit left on the returned
    // value would fail the check.
    EXPECT_EQ(marked.kind, static_cast<uint32_t>(KIND_NUMBER));
    // Both questions are answered with yes because marking as a map does not take away the list
    // mark set just before.
    EXPECT_EQ(Call("ds_list_is_map", {list, Num(0)}).val, 1.0);
    EXPECT_EQ(Call("ds_list_is_list", {list, Num(0)}).val, 1.0);
    // Outside the list the answer is undefined, which a caller can tell apart from a plain no.
    EXPECT_EQ(Call("ds_list_is_map", {list, Num(5)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("ds_list_find_value", {list, Num(0)}).kind, static_cast<uint32_t>(KIND_NUMBER));

    BeginCapture();
    // The plain form only logs a negative position and stores nothing, so the size stays 2; the
    // set_pre form throws for the same position.
    Call("ds_list_set", {list, Num(-1), Num(0)});
    EXPECT_NE(EndCapture().find("LIST 0 index is negative (-1)"), std::string::npos);
    EXPECT_EQ(Number("ds_list_size", {list}), 2);
    EXPECT_EQ(Error("ds_list_set_pre", {list, Num(-1), Num(0)}), "DS_LIST index is negative (-1)\n");
    // Position 4 is past the end of a two-element list, so the list grows to five. The post form
    // returns what was there before, which for a freshly grown slot is 0; the next call gets the 9
    // stored here.
    EXPECT_EQ(Number("ds_list_set_post", {list, Num(4), Num(9)}), 0);
    EXPECT_EQ(Number("ds_list_set_post", {list, Num(4), Num(10)}), 9);
    // The pre form returns the value just stored.
    EXPECT_EQ(Number("ds_list_set_pre", {list, Num(1), Num(11)}), 11);
    EXPECT_EQ(Number("ds_list_size", {list}), 5);
}

TEST_F(DsListMap, MapAddReplaceAndSetResults)
{
    const RValue m = Make("ds_map_create");
    const RValue a = Str("a");
    const RValue b = Str("b");
    const RValue k = Str("k");
    // value is the third argument and result is the number the call must return.
    struct Step {
        const char* builtin;
        RValue key;
        double value;
        double result;
    } steps[] = {
        {"ds_map_add", a, 1, 1},      {"ds_map_add", a, 2, 0},      {"ds_map_replace", a, 2, 1},
        {"ds_map_replace", b, 3, 0},  {"ds_map_set_post", k, 5, 5}, {"ds_map_set_post", k, 6, 5},
        {"ds_map_set_pre", k, 7, 7},
    };
    // The steps share one map, so their order matters. Adding "a" again returns 0 and keeps the
    // old value, and replacing the missing "b" returns 0. The first set_post on "k" finds no old
    // value and returns the new 5; the second returns the old 5 while storing 6.
    for (const Step& s : steps) EXPECT_EQ(Number(s.builtin, {m, s.key, Num(s.value)}), s.result) << s.builtin;
    // "a" went from 1, past the refused 2 of the second add, to the 2 of the replace.
    EXPECT_EQ(Number("ds_map_find_value", {m, a}), 2);
    EXPECT_EQ(Number("ds_map_find_value", {m, k}), 7);
    EXPECT_EQ(Call("ds_map_is_list", {m, Str("missing")}).Kind(), KIND_UNDEFINED);
    RValue vec{};
    vec.kind = KIND_VEC3;
    EXPECT_EQ(Error("ds_map_set", {m, vec, Num(1)}), "Illegal key type for ds_map");
    // The same illegal key that makes ds_map_set throw is let pass without an error by ds_map_add.
    EXPECT_EQ(Error("ds_map_add", {m, vec, Num(1)}), "<not thrown>");
}

TEST_F(DsListMap, NestedContainersCarryOneMarkAndAreCheckedFirst)
{
    // m is map 0 and inner is map 1, while list is list 0. The same index in two tables means
    // different containers.
    const RValue m = Make("ds_map_create");
    const RValue inner = Make("ds_map_create");
    const RValue list = Make("ds_list_create");
    EXPECT_EQ(Number("ds_map_add_list", {m, Str("l"), list}), 1);
    EXPECT_EQ(Number("ds_map_add_map", {m, Str("m"), inner}), 1);
    EXPECT_EQ(Call("ds_map_is_list", {m, Str("l")}).val, 1.0);
    // Looks at the opposite mark too, since an entry carrying both would satisfy the check before
    // it.
    EXPECT_EQ(Call("ds_map_is_map", {m, Str("l")}).val, 0.0);
    EXPECT_EQ(Call("ds_map_is_map", {m, Str("m")}).val, 1.0);
    const RValue& found = Call("ds_map_find_value", {m, Str("m")});
    EXPECT_EQ(found.kind, static_cast<uint32_t>(KIND_REF)) << "handed out without its mark";

    // A map may not be nested in itself through replace, and this is refused even though the
    // handle is valid.
    EXPECT_EQ(Error("ds_map_replace_map", {m, Str("k"), m}), "Unable to use same map for replace");
    EXPECT_EQ(Error("ds_map_replace_map", {m, Str("k"), Num(9)}), "Invalid map index for value");
    // The replace forms word a bad nested handle in their own way, while ds_map_add_list below
    // reports it by the general handle rule, with argument 3 and a table length of 1.
    EXPECT_EQ(Error("ds_map_replace_list", {m, Str("k"), Num(9)}), "Invalid list index for value");
    EXPECT_EQ(Error("ds_map_add_list", {m, Str("k"), Num(9)}),
              "ds_map_add_list argument 3 invalid reference to (ds_list) - requested 9 max is 1");
    // A replaced nested map is marked again, with exactly one mark.
    EXPECT_EQ(Number("ds_map_replace_map", {m, Str("l"), inner}), 1);
    // The entry held a list until now, so 0 here shows that the old list mark was dropped and not
    // merely joined by a map mark.
    EXPECT_EQ(Call("ds_map_is_list", {m, Str("l")}).val, 0.0);
    EXPECT_EQ(Call("ds_map_is_map", {m, Str("l")}).val, 1.0);
}

TEST_F(DsListMap, KeysAndValuesToArrays)
{
    const RValue m = Make("ds_map_create");
    const RValue empty = Make("ds_map_create");
    Call("ds_map_add", {m, Str("a"), Num(1)});
    Call("ds_map_add", {m, Str("b"), Num(2)});
    // A nested entry is stored with a mark, which gives the kind check on the values below
    // something to catch.
    Call("ds_map_add_map", {m, Str("c"), empty});

    const RValue& none = Call("ds_map_keys_to_array", {empty});
    ASSERT_EQ(none.Kind(), KIND_ARRAY);
    // An empty map yields an array without elements, not undefined.
    EXPECT_EQ(none.pArray->length, 0);

    // The order is the map's iteration order; the marks stay inside.
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, 0));
    std::vector<std::string> order;
    // FindNext takes the current key and returns null after the last one. The expected order is
    // taken from the map itself, so the test does not assume insertion order.
    for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) order.push_back(TextOf(*key));
    // keys refers to the shared result, so it has to be checked before the call for the values
    // replaces it.
    const RValue& keys = Call("ds_map_keys_to_array", {m});
    ASSERT_EQ(keys.Kind(), KIND_ARRAY);
    ASSERT_EQ(keys.pArray->length, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(keys.pArray->elements[i]), order[i]);
    const RValue& values = Call("ds_map_values_to_array", {m});
    ASSERT_EQ(values.pArray->length, 3);
    // The bits outside RVALUE_KIND_MASK must be zero, also for the nested map under "c".
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values.pArray->elements[i].kind & ~RVALUE_KIND_MASK, 0u);

    RValue given{};
    RValue ten = Num(10);
    RValue twenty = Num(20);
    // Storing at an index turns the undefined-by-zero value into an array; Hold then keeps it
    // until the test ends.
    RValue_SetIndexed(&given, &ten, nullptr, 0);
    RValue_SetIndexed(&given, &twenty, nullptr, 1);
    Hold(given);
    const RValue& appended = Call("ds_map_keys_to_array", {m, given});
    // Two elements given plus three keys make five. The given ones stay in front and the keys
    // follow from index 2.
    ASSERT_EQ(appended.pArray->length, 5);
    EXPECT_EQ(appended.pArray->elements[0].val, 10);
    EXPECT_EQ(appended.pArray->elements[1].val, 20);
    EXPECT_EQ(TextOf(appended.pArray->elements[2]), order[0]);
    EXPECT_EQ(Error("ds_map_keys_to_array", {m, Num(5)}), "expected array got number\n");
}

TEST_F(DsListMap, ReadLegacyFlagTakesTheIntegerOfTheThirdArgument)
{
    // 0.7 is 0 as an integer, so the list reader gets legacy false and
    // reads a current text; as a truth value it would be true.
    const RValue list = Make("ds_list_create");
    Call("ds_list_add", {list, Num(1), Str("x")});
    // Kept as a copy because making the next list overwrites the shared result.
    const RValue text = Keep(Call("ds_list_write", {list}));
    const RValue copy = Make("ds_list_create");
    Call("ds_list_read", {copy, text, Num(0.7)});
    // Both elements came back, so the text was read in its current layout.
    EXPECT_EQ(Number("ds_list_size", {copy}), 2);
}

// ---- stacks, queues, priority queues ---------------------------------------------------------

using DsSequences = DsBuiltinTest;

TEST_F(DsSequences, StacksQueuesAndPrioritiesHandValuesOver)
{
    const RValue s = Make("ds_stack_create");
    // A push with nothing but the handle is legal and adds nothing.
    Call("ds_stack_push", {s});
    EXPECT_EQ(Number("ds_stack_size", {s}), 0);
    // Values go on from left to right, so 3 ends on top. Pop removes it, and top then shows 2
    // without removing it.
    Call("ds_stack_push", {s, Num(1), Num(2), Num(3)});
    EXPECT_EQ(Number("ds_stack_pop", {s}), 3);
    EXPECT_EQ(Number("ds_stack_top", {s}), 2);

    const RValue q = Make("ds_queue_create");
    EXPECT_EQ(Call("ds_queue_dequeue", {q}).Kind(), KIND_UNDEFINED);
    Call("ds_queue_enqueue", {q, Str("a"), Str("b")});
    // The head is the oldest entry and the tail the newest; looking at either leaves the queue as
    // it is, so the dequeue still yields "a".
    EXPECT_EQ(TextOf(Call("ds_queue_head", {q})), "a");
    EXPECT_EQ(TextOf(Call("ds_queue_tail", {q})), "b");
    EXPECT_EQ(TextOf(Call("ds_queue_dequeue", {q})), "a");
    EXPECT_EQ(Number("ds_queue_size", {q}), 1);

    const RValue p = Make("ds_priority_create");
    // On an empty queue deleting gives the number 0, whereas finding gives undefined.
    EXPECT_EQ(Number("ds_priority_delete_min", {p}), 0);
    EXPECT_EQ(Call("ds_priority_find_min", {p}).Kind(), KIND_UNDEFINED);
    Call("ds_priority_add", {p, Str("low"), Num(1)});
    Call("ds_priority_add", {p, Str("high"), Num(9)});
    // Raising "low" from 1 to 10 puts it above the 9 of "high". That swaps the ends: the maximum
    // is now "low" and the minimum removed below is "high".
    Call("ds_priority_change_priority", {p, Str("low"), Num(10)});
    EXPECT_EQ(TextOf(Call("ds_priority_find_max", {p})), "low");
    EXPECT_EQ(Number("ds_priority_find_priority", {p, Str("high")}), 9);
    EXPECT_EQ(TextOf(Call("ds_priority_delete_min", {p})), "high");
    EXPECT_EQ(Number("ds_priority_size", {p}), 1);
}

TEST_F(DsSequences, PriorityReadTakesATruthValueWhereQueueReadTakesAnInteger)
{
    const RValue q = Make("ds_queue_create");
    Call("ds_queue_enqueue", {q, Num(5)});
    const RValue text = Keep(Call("ds_queue_write", {q}));
    const RValue q2 = Make("ds_queue_create");
    // Cut to an integer, 0.7 is 0, so the queue reader takes the current layout.
    Call("ds_queue_read", {q2, text, Num(0.7)});
    EXPECT_EQ(Number("ds_queue_head", {q2}), 5) << "read with legacy off";

    const RValue p = Make("ds_priority_create");
    Call("ds_priority_add", {p, Num(5), Num(1)});
    const RValue ptext = Keep(Call("ds_priority_write", {p}));
    const RValue p2 = Make("ds_priority_create");
    // The same 0.7 counts as true here, which selects the legacy layout; 0.2 further down is false
    // by either rule.
    Call("ds_priority_read", {p2, ptext, Num(0.7)});
    // The legacy layout reads the current text differently, so the pair
    // does not come back as it was written.
    const RValue& legacy = Call("ds_priority_find_max", {p2});
    // Passes on any other kind or number, as the exact outcome of reading the wrong layout is not
    // pinned down.
    EXPECT_FALSE(legacy.Kind() == KIND_NUMBER && legacy.val == 5);
    // Reads into the same queue again, so whatever the legacy read left must not hide the pair
    // that is now read properly.
    Call("ds_priority_read", {p2, ptext, Num(0.2)});
    EXPECT_EQ(Number("ds_priority_find_max", {p2}), 5);
}

// ---- grids -----------------------------------------------------------------------------------

using DsGrids = DsBuiltinTest;

TEST_F(DsGrids, CreateSizesAndGuardedCells)
{
    // A side of zero is allowed and takes slot 0; a negative side throws.
    const RValue empty = Make("ds_grid_create", {Num(0), Num(5)});
    EXPECT_EQ(Number("ds_grid_width", {empty}), 0);
    EXPECT_EQ(Error("ds_grid_create", {Num(-1), Num(5)}), "ds_grid_create :: invalid ds_grid size (-1, 5)");

    const RValue g = Make("ds_grid_create", {Num(3), Num(2)});
    BeginCapture();
    EXPECT_EQ(Call("ds_grid_get", {g, Num(3), Num(0)}).Kind(), KIND_UNDEFINED);
    // The number is 1 because the empty grid holds slot 0 and the failed create used none. With a
    // width of 3 the valid columns are 0 to 2, so 3 is the first one outside.
    EXPECT_NE(EndCapture().find("Grid 1, index out of bounds reading [3,0] - size is [3,2]"), std::string::npos);
    // New cells hold 0, which the post form returns as the old value; the pre form then returns
    // the new 8.
    EXPECT_EQ(Number("ds_grid_set_post", {g, Num(0), Num(0), Num(7)}), 0);
    EXPECT_EQ(Number("ds_grid_set_pre", {g, Num(0), Num(0), Num(8)}), 8);
    Call("ds_grid_set", {g, Num(2), Num(1), Num(4)});
    EXPECT_EQ(Number("ds_grid_get", {g, Num(2), Num(1)}), 4);
    BeginCapture();
    EXPECT_EQ(Call("ds_grid_set", {g, Num(0), Num(2), Num(1)}).Kind(), KIND_UNDEFINED);
    EXPECT_NE(EndCapture().find("index out of bounds writing [0,2]"), std::string::npos);
    // Both corners belong to the region, so 0,0 to 2,1 covers all six cells: 8 at the origin plus
    // 4 at [2,1] gives 12. The refused write of 1 adds nothing.
    EXPECT_EQ(Number("ds_grid_get_sum", {g, Num(0), Num(0), Num(2), Num(1)}), 12);
}

TEST_F(DsGrids, CollectableValuesMakeTheProxy)
{
    const RValue g = Make("ds_grid_create", {Num(2), Num(2)});
    // Slot 0 is right because this grid is the first one made in the test.
    auto* grid = static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, 0));
    Call("ds_grid_set", {g, Num(0), Num(0), Str("s")});
    // A string does not call for the proxy; storing the array at [1,1] does.
    EXPECT_EQ(grid->m_proxy, nullptr);
    RValue array{};
    RValue one = Num(1);
    RValue_SetIndexed(&array, &one, nullptr, 0);
    Hold(array);
    Call("ds_grid_set", {g, Num(1), Num(1), array});
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(grid->m_proxy, nullptr);
    EXPECT_EQ(grid->m_proxy->m_DsKind, DS_KIND_GRID);
}

TEST_F(DsGrids, ReleaseModeSilencesOnlyTheUnguardedForms)
{
    const RValue g = Make("ds_grid_create", {Num(2), Num(2)});
    // Turning release mode on switches the grid checks off. The setting is global, and the
    // fixture's SetUp and TearDown turn the checks back on.
    Call("qvl_release_mode", {Bool(true)});
    EXPECT_FALSE(DsGrid_Checks());
    BeginCapture();
    // The cell is still refused and the result still undefined; just the warning is gone.
    EXPECT_EQ(Call("ds_grid_get", {g, Num(5), Num(0)}).Kind(), KIND_UNDEFINED);
    Call("ds_grid_set", {g, Num(-1), Num(0), Num(3)});
    EXPECT_EQ(EndCapture().find("out of bounds"), std::string::npos);
    BeginCapture();
    // The pre form warns even with the checks off.
    Call("ds_grid_set_pre", {g, Num(5), Num(0), Num(3)});
    EXPECT_NE(EndCapture().find("index out of bounds writing [5,0]"), std::string::npos);
    // 0.2 counts as false, so this leaves release mode and the plain forms warn again.
    Call("qvl_release_mode", {Num(0.2)});
    EXPECT_TRUE(DsGrid_Checks());
    BeginCapture();
    Call("ds_grid_get", {g, Num(5), Num(0)});
    EXPECT_NE(EndCapture().find("index out of bounds reading [5,0]"), std::string::npos);
}

// Compiled game code reaches cells directly; with checks off, coordinates
// and grids outside the table are still refused, only silently.
TEST_F(DsGrids, CompiledAccessWithChecksOnAndOff)
{
    RValue handle = Undef();
    DsGrid_Create(&handle, 2, 2);
    // Fatal, because everything below addresses the grid as 0.
    ASSERT_EQ(static_cast<int32_t>(handle.v64), 0);
    RValue seven = Num(7);
    DsGrid_SetValue(0, 1, 1, &seven);
    RValue out = Undef();
    EXPECT_EQ(DsGrid_GetValue(&out, 0, 1, 1)->val, 7);

    // One access tried as a read and as a write; a null text means that this message must not
    // appear.
    struct Case {
        bool checks;
        int32_t grid, x, y;
        const char* error;   // for a missing grid
        const char* warning; // for a cell outside
    } cases[] = {
        {true, 0, -1, 0, nullptr, "index out of bounds reading [-1,0]"},
        {true, 0, 0, 2, nullptr, "index out of bounds reading [0,2]"},
        {true, 3, 0, 0, "Data structure with index does not exist.", nullptr},
        {false, 0, -1, 0, nullptr, nullptr},
        {false, 0, 2, 0, nullptr, nullptr},
        {false, 3, 0, 0, nullptr, nullptr},
        {false, -7, 0, 0, nullptr, nullptr},
    };
    // out still holds 7 when the first case starts, so finding it undefined there shows that a
    // refused read overwrites the caller's value.
    for (const Case& c : cases) {
        DsGrid_SetChecks(c.checks);
        BeginCapture();
        const std::string error = RuntimeTest::ErrorOf([&] { DsGrid_GetValue(&out, c.grid, c.x, c.y); });
        // The write must fail exactly as the read did. Its 7 also serves as a tracer for the count
        // after the loop.
        const std::string writeError = RuntimeTest::ErrorOf([&] { DsGrid_SetValue(c.grid, c.x, c.y, &seven); });
        const std::string log = EndCapture();
        EXPECT_EQ(out.Kind(), KIND_UNDEFINED);
        EXPECT_EQ(error, c.error != nullptr ? c.error : "<not thrown>");
        EXPECT_EQ(writeError, error);
        if (c.warning != nullptr) {
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("out of bounds"), std::string::npos) << log;
        }
    }
    auto* grid = static_cast<CDS_Grid*>(DsTable_At(DS_KIND_GRID, 0));
    int sevens = 0;
    // If [2,0] were turned into x + y * 2 without a range test, it would land on index 2, inside
    // the four cells, and the count would be 2.
    for (int i = 0; i < 4; ++i) sevens += grid->m_cells[i].val == 7 ? 1 : 0;
    EXPECT_EQ(sevens, 1) << "nothing was stored outside the cell written first";
}

TEST_F(DsGrids, ToMotionGridNeedsAMotionGrid)
{
    const RValue g = Make("ds_grid_create", {Num(2), Num(2)});
    // No motion grid exists yet, so index 0 is refused although the source grid is valid.
    EXPECT_EQ(Error("ds_grid_to_mp_grid", {g, Num(0)}), "ds_grid_to_mp_grid :: Invalid source or destination grid");
    ASSERT_EQ(MPGrid_Create(0, 0, 2, 2, 8, 8), 0);
    Call("ds_grid_set", {g, Num(1), Num(0), Num(3)});
    Call("ds_grid_to_mp_grid", {g, Num(0)});
    // The 3 stored at [1,0] becomes -1 in the motion grid, and the untouched cell with 0 stays 0.
    EXPECT_EQ(MPGrid_Get(0)->Get(1, 0), -1);
    EXPECT_EQ(MPGrid_Get(0)->Get(0, 0), 0);
    // 2^32 would wrap round to grid 0 as an int32; it names no grid.
    EXPECT_EQ(Error("ds_grid_to_mp_grid", {g, Num(4294967296.0)}),
              "ds_grid_to_mp_grid :: Invalid source or destination grid");
    // Far beyond any integer type. Such a double has no defined conversion in C++, so the range
    // has to be tested before the cast.
    EXPECT_EQ(Error("ds_grid_to_mp_grid", {g, Num(1e300)}), "ds_grid_to_mp_grid :: Invalid source or destination grid");
    // Motion grids are freed here by hand, since the index 0 expected from MPGrid_Create depends
    // on none being left over.
    MPGrid_FreeAll();
}

} // namespace
