/*
 * Checks the hex texts that the data structure containers write and read back. Fixed vectors pin
 * the layout first: a version word, then counts or sizes, then the values, each led by its kind.
 * Later tests hand Read texts of an older version, with false sizes or with missing ends, and look
 * at its result and at what is left in the container. The last test writes random contents, reads
 * them into a new container and compares the second text with the first, so values need no
 * comparison of their own.
 */
#include <functional>
#include <random>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Text.h"
#include "engine/Files/Support/Support_Stream.h"
#include "ds_test_support.h"

namespace {

// Adds two helpers to the shared fixture: one spells expected texts as 32-bit words, the other
// builds array values.
class DsTextTest : public DsTest {
protected:
    // Writes each word low byte first, but the high digit first within a byte. So 303, which is
    // 0x0000012F, becomes "2F010000". A double takes two words, low half first: 1.0 is 0,
    // 0x3FF00000.
    static std::string Hex(const std::vector<uint32_t>& words)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string out;
        for (uint32_t w : words) {
            for (int b = 0; b < 4; ++b) {
                const uint32_t byte = (w >> (8 * b)) & 0xFF;
                out += kDigits[byte >> 4];
                out += kDigits[byte & 15];
            }
        }
        return out;
    }

    // A new array value holding the given values.
    static RValue ArrayOf(std::vector<RValue> values)
    {
        RValue array{};
        array.kind = KIND_ARRAY;
        array.pArray = Array_Create();
        for (size_t i = 0; i < values.size(); ++i) {
            Array_SetElement(&array, &values[i], nullptr, static_cast<int32_t>(i));
        }
        return array;
    }
};

// The texts the format fixes byte for byte.
TEST_F(DsTextTest, ListAndGridVectors)
{
    CDS_List list;
    EXPECT_EQ(Take(list.Write()), "2F01000000000000");
    list.Add(Num(1));
    // In words: version 303, count 1, kind 0 for a number, then the eight bytes of 1.0.
    EXPECT_EQ(Take(list.Write()), "2F0100000100000000000000000000000000F03F");
    list.Clear();
    list.Add(Str("ab"));
    list.Add(Undef());
    // A string is kind 1, its byte length and its bytes without padding or terminator: 1, 2, then
    // 6162 for "ab". Undefined is the kind word 5 alone.
    EXPECT_EQ(Take(list.Write()), "2F010000020000000100000002000000616205000000");

    CDS_Grid grid(2, 1);
    grid.Cell(0, 0)->AssignReal(1);
    grid.Cell(1, 0)->AssignReal(2);
    // The grid text starts with 603 (5B02), then width 2 and height 1, and carries no separate
    // cell count.
    EXPECT_EQ(Take(grid.Write()), "5B020000020000000100000000000000000000000000F03F000000000000000000000040");

    // Lower-case digits read; the count past the end reads as 0.
    list.Add(Num(5));
    EXPECT_TRUE(list.Read("2f010000", false));
    EXPECT_EQ(list.Size(), 0);

    // A value marked as a nested map is written as the plain number.
    RValue marked = Num(4);
    // The mark is a bit on top of the kind. The text must hold kind 0 and 4.0 (0, 0x40100000), so
    // the bit is gone after reading back.
    marked.kind |= RVALUE_MARK_NESTED_MAP;
    list.Add(marked);
    EXPECT_EQ(Take(list.Write()), Hex({303, 1, 0, 0, 0x40100000}));
    EXPECT_TRUE(list.Read(Hex({303, 1, 0, 0, 0x40100000}).c_str(), false));
    EXPECT_EQ(list.Get(0)->kind, KIND_NUMBER);

    CDS_Queue queue;
    queue.Enqueue(Num(1));
    queue.Clear();
    // After the version come tail, head and capacity, in the order the queue cases further down
    // use. A cleared queue writes all three as 0.
    EXPECT_EQ(Take(queue.Write()), Hex({203, 0, 0, 0}));
}

TEST_F(DsTextTest, UnsupportedKinds)
{
    CDS_List list;
    RValue structure{};
    structure.InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
    list.Add(structure);
    BeginCapture();
    const std::string text = Take(list.Write());
    EXPECT_EQ(EndCapture(), "Attempting to WriteValue for unsupported type 6\n");
    // An unsupported value still writes its kind word, here 6, but no payload. Read turns that
    // word into undefined, so the count and the values after it stay in step.
    EXPECT_EQ(text, Hex({303, 1, 6}));
    BeginCapture();
    EXPECT_TRUE(list.Read(text.c_str(), false));
    EXPECT_EQ(EndCapture(), "Attempting to ReadValue for unsupported type 6\n");
    EXPECT_EQ(list.Get(0)->Kind(), KIND_UNDEFINED);

    // An array that holds itself cannot be written out: where it meets
    // itself again it becomes undefined.
    RValue array = ArrayOf({Num(1), Num(0)});
    // The slot is filled by plain assignment, so the extra reference is counted by hand on the
    // next line.
    array.pArray->elements[1] = array;
    ++array.pArray->refCount;
    list.Clear();
    list.Add(array);
    BeginCapture();
    const std::string cyclic = Take(list.Write());
    EXPECT_NE(EndCapture(), "");
    // One list value: kind 2, length 2, then 1.0 as 0, 0, 0x3FF00000, and 5 where the array meets
    // itself.
    EXPECT_EQ(cyclic, Hex({303, 1, 2, 2, 0, 0, 0x3FF00000, 5}));
    list.Clear();
    // The cycle is taken apart in the reverse way before Free: the slot becomes a plain 0 and the
    // hand-made reference is given back.
    array.pArray->elements[1].InitReal(0);
    --array.pArray->refCount;
    array.Free();
}

TEST_F(DsTextTest, OlderArrayLayouts)
{
    CDS_List list;
    // Version 302, one array value: count 1, then its length 2 and the two values.
    ASSERT_TRUE(list.Read(Hex({302, 1, 2, 1, 2, 0, 0, 0x3FF00000, 0, 0, 0x40000000}).c_str(), false));
    const RValueArray* flat = list.Get(0)->pArray;
    ASSERT_EQ(list.Get(0)->Kind(), KIND_ARRAY);
    ASSERT_EQ(flat->length, 2);
    EXPECT_EQ(flat->elements[1].val, 2.0);

    // Count 3: three rows, each with its own length.
    ASSERT_TRUE(list.Read(
        Hex({302, 1, 2, 3, 1, 0, 0, 0x3FF00000, 0, 2, 0, 0, 0x40000000, 0, 0, 0x40080000}).c_str(), false));
    // After count 3 the rows read as length 1 with 1.0, length 0 with nothing, and length 2 with
    // 2.0 and 3.0. Unlike count 1 above, the result is an array of arrays.
    const RValueArray* rows = list.Get(0)->pArray;
    ASSERT_EQ(rows->length, 3);
    EXPECT_EQ(rows->elements[0].pArray->length, 1);
    EXPECT_EQ(rows->elements[1].pArray->length, 0);
    EXPECT_EQ(rows->elements[2].pArray->elements[1].val, 3.0);
}

TEST_F(DsTextTest, MapTexts)
{
    CDS_Map map;
    // This form is digits split by colons. 6162 is the key "ab", and the number has its most
    // significant digits first, so 1.0 is 3FF0000000000000 and not the byte order of the word
    // texts.
    ASSERT_TRUE(map.Read("1:6162:3FF0000000000000"));
    EXPECT_EQ(map.Size(), 1);
    EXPECT_EQ(map.Find(Str("ab"))->value.val, 1.0);

    map.Add(Num(1), Num(1));
    // A refused map text still empties the map: the entry added just above is gone.
    EXPECT_FALSE(map.Read("garbage"));
    EXPECT_EQ(map.Size(), 0);
    EXPECT_FALSE(map.Read("x"));
    EXPECT_FALSE(map.Read(nullptr));

    // A repeated key keeps its first value, so a walk with find-next ends.
    ASSERT_TRUE(map.Read("1:6B:4000000000000000,1:6B:4008000000000000,0:4010000000000000:00"));
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(map.Find(Str("k"))->value.val, 2.0);
    int steps = 0;
    // The limit of 10 steps lets a walk that never ends fail the count below instead of hanging
    // the test.
    for (RValue* key = map.FindFirst(); key != nullptr && steps < 10; key = map.FindNext(*key)) ++steps;
    EXPECT_EQ(steps, 2);

    // The array value holds a string and a number, so the round trip covers a nested value as well
    // as the two plain entries.
    map.Add(Str("x"), ArrayOf({Str("y"), Num(2)}));
    const std::string text = Take(map.Write());
    CDS_Map copy;
    ASSERT_TRUE(copy.Read(text.c_str()));
    EXPECT_EQ(Take(copy.Write()), text);
}

// What a hostile text could turn into a fault is refused before anything is
// made: the read gives false and the container is empty. An unknown version
// changes nothing.
TEST_F(DsTextTest, HostileTextsAreRefused)
{
    std::string deep = Hex({303, 1});
    // Each round opens one more array of length 1 inside the last, 200 levels in all, with a
    // single undefined value at the bottom. The counts are all true; only the depth is the reason
    // to refuse.
    for (int i = 0; i < 200; ++i) deep += Hex({2, 1});
    deep += Hex({5});
    struct Case {
        const char* what;
        std::string text;
    };
    const Case lists[] = {
        {"huge count", Hex({303, 0xFFFFFFFF})},
        {"count beyond the bytes", Hex({303, 3, 5, 5})},
        {"2^31 string length", Hex({303, 1, 1, 0x80000000}) + "4142"},
        {"huge array", Hex({303, 1, 2, 0x40000000, 5})},
        {"deep arrays", deep},
        {"huge older row", Hex({302, 1, 2, 1, 0xFFFFFFFF})},
        {"legacy string length", Hex({303, 1, 0, 0, 0, 0xFFFFFFF0})},
    };
    for (const Case& c : lists) {
        CDS_List list;
        list.Add(Str("before"));
        // The label picks the layout: just the case with this exact name is read with true as
        // second argument, where a string length follows the number. Renaming the label here or in
        // the table changes what is tested.
        EXPECT_FALSE(list.Read(c.text.c_str(), std::string(c.what) == "legacy string length")) << c.what;
        EXPECT_EQ(list.Size(), 0) << c.what;
    }

    CDS_List kept;
    kept.Add(Num(1));
    // 304 is one above the list's version, 203 is the one queue texts start with, and the empty
    // text has none. The value in the list must outlive all three.
    EXPECT_FALSE(kept.Read(Hex({304, 0}).c_str(), false));
    EXPECT_FALSE(kept.Read(Hex({203, 0}).c_str(), false));
    EXPECT_FALSE(kept.Read("", false));
    EXPECT_EQ(kept.Size(), 1);

    // Words after 203 are tail, head and capacity. The first case has tail 1 and head 2, the
    // second tail 5 with room for 4.
    const Case queues[] = {
        {"head past tail", Hex({203, 1, 2, 4, 5, 5, 5, 5})},
        {"tail past capacity", Hex({203, 5, 0, 4, 5, 5, 5, 5})},
        {"huge capacity", Hex({203, 0, 0, 0x7FFFFFFF})},
    };
    for (const Case& c : queues) {
        CDS_Queue queue;
        queue.Enqueue(Num(1));
        EXPECT_FALSE(queue.Read(c.text.c_str(), false)) << c.what;
        EXPECT_TRUE(queue.Empty()) << c.what;
    }

    CDS_Priority priority;
    priority.Add(Num(1), Num(1));
    // Claims 2^29 entries but brings only two values.
    EXPECT_FALSE(priority.Read(Hex({503, 0x20000000, 5, 5}).c_str(), false));
    EXPECT_TRUE(priority.Empty());
    CDS_Stack stack;
    stack.Push(Num(1));
    EXPECT_FALSE(stack.Read(Hex({103, 0xFFFFFF}).c_str(), false));
    EXPECT_TRUE(stack.Empty());
    // Sizes are u32 in the text and signed in the grid: 2^31 and more would
    // read as negative sizes, which make a grid without cells.
    const Case grids[] = {
        {"huge size", Hex({603, 0xFFFF, 0xFFFF, 5})},
        {"width 2^31", Hex({603, 0x80000000, 1})},
        {"height 2^31", Hex({603, 1, 0x80000000})},
        {"width 2^32 - 1 without height", Hex({603, 0xFFFFFFFF, 0})},
    };
    for (const Case& c : grids) {
        CDS_Grid grid(3, 3);
        EXPECT_FALSE(grid.Read(c.text.c_str(), false)) << c.what;
        EXPECT_EQ(grid.CellCount(), 0) << c.what;
        // The sizes are checked beside the cell count because a width of 2^32 - 1 with height 0
        // also has no cells; a count of 0 alone would not show that the sizes were reset.
        EXPECT_EQ(grid.m_width, 0) << c.what;
        EXPECT_EQ(grid.m_height, 0) << c.what;
    }

    // The last three cases break one field each: three digits where bytes need pairs, 18 digits
    // for a number that has 16, and a Z among the digits.
    const Case maps[] = {
        {"huge count", Hex({403, 0x7FFFFFFF, 5, 5})},
        {"odd field", "1:616:3FF0000000000000"},
        {"long number", "0:3FF000000000000000:3FF0000000000000"},
        {"no hex digit", "1:6Z:00"},
    };
    for (const Case& c : maps) {
        CDS_Map map;
        map.Add(Num(1), Num(1));
        EXPECT_FALSE(map.Read(c.text.c_str())) << c.what;
        EXPECT_EQ(map.Size(), 0) << c.what;
    }
}

// A text cut short reads zeros for what is missing.
TEST_F(DsTextTest, CutTextsReadZeros)
{
    CDS_List list;
    // Only four of the number's eight bytes are there. The result must be exactly 0.0, so the half
    // that is present is dropped too; kept as the low half, it would give a tiny nonzero number.
    ASSERT_TRUE(list.Read((Hex({303, 1, 0}) + "0000F03F").c_str(), false));
    EXPECT_EQ(list.Get(0)->val, 0.0);
    // The string claims 5 bytes and has 2. A short string is cut, not refused.
    ASSERT_TRUE(list.Read((Hex({303, 1, 1, 5}) + "4142").c_str(), false));
    EXPECT_EQ(TextOf(*list.Get(0)), "AB");
    CDS_Grid grid(1, 1);
    // The height word is 0, so a grid of width 2 without cells is valid.
    ASSERT_TRUE(grid.Read(Hex({603, 2, 0}).c_str(), false));
    EXPECT_EQ(grid.m_width, 2);
    EXPECT_EQ(grid.CellCount(), 0);
}

// Random contents of every kind, written, read back and written again,
// give the same text.
TEST_F(DsTextTest, RandomContainersRoundTrip)
{
    // The fixed seed gives the same number sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::function<RValue(int)> randomValue = [&](int depth) -> RValue {
        // Arrays are the ninth choice and drop out at depth 3, which ends the recursion: at most
        // three arrays sit inside each other.
        switch (random() % (depth < 3 ? 9 : 8)) {
        case 0:
            // Dividing by 7 mostly gives fractions that fill the whole mantissa, so lost low bits
            // would show.
            return Num(static_cast<double>(static_cast<int32_t>(random())) / 7.0);
        case 1: {
            std::string text(random() % 12, 'a');
            for (char& c : text) c = static_cast<char>('a' + random() % 26);
            return Str(text.c_str());
        }
        case 2:
            return I32(static_cast<int32_t>(random()));
        case 3:
            return I64((static_cast<int64_t>(random()) << 32) | random());
        case 4:
            return Bool(random() % 2 != 0);
        case 5:
            return Undef();
        case 6:
            return Ref(0x2000001, static_cast<int32_t>(random() % 100));
        case 7:
            // The pointer is a random number and not the address of an object; it has to come back
            // as the same bits.
            return Ptr(reinterpret_cast<void*>(static_cast<uintptr_t>(random())));
        default: {
            std::vector<RValue> items;
            for (uint32_t i = random() % 4; i > 0; --i) items.push_back(randomValue(depth + 1));
            return Hold(ArrayOf(items));
        }
        }
    };
    for (int round = 0; round < 20; ++round) {
        CDS_List list;
        CDS_Stack stack;
        CDS_Queue queue;
        CDS_Map map;
        CDS_Priority priority;
        // Sides run from 0 to 3, so grids without cells occur. Likewise n below can be 0 and leave
        // the containers empty.
        CDS_Grid grid(static_cast<int32_t>(random() % 4), static_cast<int32_t>(random() % 4));
        const int n = static_cast<int>(random() % 30);
        for (int i = 0; i < n; ++i) {
            list.Add(randomValue(0));
            stack.Push(randomValue(0));
            queue.Enqueue(randomValue(0));
            map.Set(Num(i), randomValue(0), nullptr);
            // Number keys and string keys share the map and never collide, so it ends up with 2n
            // entries.
            map.Set(Str(("k" + std::to_string(i)).c_str()), randomValue(0), nullptr);
            priority.Add(randomValue(0), randomValue(0));
        }
        RValue out{};
        // Takes a third of the values off again, for n = 10 three of them, so that queues are also
        // written after their front has moved.
        for (int i = n / 3; i > 0 && queue.Dequeue(&out); --i) out.Free();
        for (int64_t i = 0; i < grid.CellCount(); ++i) grid.m_cells[i].AssignValue(randomValue(0));

        // Makes an empty container of the same type, fills it from the text and compares the
        // texts. A failed ASSERT leaves only this lambda, so the other containers are still
        // checked.
        auto check = [&](auto& container, auto&& read) {
            const std::string text = Take(container.Write());
            std::remove_reference_t<decltype(container)> copy;
            ASSERT_TRUE(read(copy, text)) << text;
            EXPECT_EQ(Take(copy.Write()), text);
        };
        check(list, [](CDS_List& c, const std::string& t) { return c.Read(t.c_str(), false); });
        check(stack, [](CDS_Stack& c, const std::string& t) { return c.Read(t.c_str(), false); });
        check(queue, [](CDS_Queue& c, const std::string& t) { return c.Read(t.c_str(), false); });
        check(map, [](CDS_Map& c, const std::string& t) { return c.Read(t.c_str()); });
        check(priority, [](CDS_Priority& c, const std::string& t) { return c.Read(t.c_str(), false); });
        const std::string text = Take(grid.Write());
        // The grid is checked apart from the others because it is built here with sizes, while
        // check creates its copy without arguments. Read has to replace the 0 by 0 size.
        CDS_Grid copy(0, 0);
        ASSERT_TRUE(copy.Read(text.c_str(), false));
        EXPECT_EQ(Take(copy.Write()), text);
    }
}

} // namespace
