// Members worked on as reals where their cells hold numbers: the handles are
// offered only when every cell is there and holds a number, and each read,
// change, store and comparison leaves the cell and gives the answer that the
// same operation on the member's value does, to the flags and kind word.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "game/kit/HeldMember.h"
#include "game/kit/Kit.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Var pace{"pace"};
Var title{"title"};
Var absent{"absent"};

class KitNumberCellsTest : public KitSelfWorld {
protected:
    RValue* Cell(const Var& member) { return detail::FindOwnSlot(self_, member.slot()); }
};

std::string Bytes(const RValue& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "flags %u kind %08x bits %016llx", v.flags, v.kind,
                  static_cast<unsigned long long>(v.v64));
    return text;
}

// Each change and store of a number through its cell against the same one
// through the member's handle, from numbers whose flags or kind word carry
// marks: a change keeps them, a store makes a fresh real.
TEST_F(KitNumberCellsTest, ChangesAndStoresLeaveTheCellAsTheValueOperatorsDo)
{
    struct Start {
        const char* what;
        uint32_t flags;
        uint32_t kindMarks;
    };
    const Start starts[] = {
        {"a plain real", 0, 0},
        {"a deletable member", RVALUE_FLAG_DELETABLE, 0},
        {"a number marked as a nested list", 0, RVALUE_MARK_NESTED_LIST},
    };
    struct Change {
        const char* what;
        std::function<void(const HeldMember&)> held;
        std::function<void(const NumberCell&)> cell;
    };
    const Change changes[] = {
        {"+=", [](const HeldMember& m) { m += 1.25; }, [](const NumberCell& c) { c += 1.25; }},
        {"*=", [](const HeldMember& m) { m *= -3; }, [](const NumberCell& c) { c *= -3; }},
        {"=", [](const HeldMember& m) { m = 4.5; }, [](const NumberCell& c) { c = 4.5; }},
    };
    for (const Start& start : starts) {
        for (const Change& change : changes) {
            std::string viaHandle, viaCell;
            for (int way = 0; way < 2; ++way) {
                RunUnit(self_, [&] {
                    pace = 2.5;
                    title = 7;
                    RValue* cell = Cell(pace);
                    cell->flags = start.flags;
                    cell->kind |= start.kindMarks;
                    if (way == 0) {
                        change.held(HeldMember(pace));
                    } else {
                        static MemberCells<2> cells;
                        const NumberCells<2> numbers{cells.Of(SelfObject(), {&pace, &title})};
                        ASSERT_TRUE(numbers);
                        change.cell(numbers[0]);
                    }
                    (way == 0 ? viaHandle : viaCell) = Bytes(*Cell(pace));
                });
            }
            EXPECT_EQ(viaCell, viaHandle) << start.what << ", " << change.what;
        }
    }
}

// The cells are taken only when all of the first N are there and hold
// numbers: any other kind (even one whose payload is a double) or a member
// self lacks leaves the update to the general form.
TEST_F(KitNumberCellsTest, AreOfferedOnlyWhenEveryCellHoldsANumber)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        uint32_t kindMarks;
        bool numbers;
    };
    const Case cases[] = {
        {"two reals", [] { title = 1.5; }, 0, true},
        {"a real marked as a nested map", [] { title = 1.5; }, RVALUE_MARK_NESTED_MAP, true},
        {"an int64", [] { title = integer(3); }, 0, false},
        {"a bool", [] { title = true; }, 0, false},
        {"a string", [] { title = "3"_s; }, 0, false},
        {"undefined", [] { title = undefined; }, 0, false},
    };
    for (const Case& c : cases) {
        RunUnit(self_, [&] {
            pace = 2;
            c.set();
            Cell(title)->kind |= c.kindMarks;
            static MemberCells<3> cells;
            const auto& own = cells.Of(SelfObject(), {&pace, &title, &absent});
            EXPECT_EQ(static_cast<bool>(NumberCells<2>{own}), c.numbers) << c.what;
            EXPECT_TRUE(NumberCells<1>{own}) << c.what << ": only the first cell is asked";
            EXPECT_FALSE(NumberCells<3>{own}) << c.what << ": a member self lacks";
            if (c.numbers) {
                const NumberCells<2> numbers{own};
                EXPECT_EQ(static_cast<double>(numbers[1]), Value(title).Real()) << c.what;
                EXPECT_EQ(numbers[0].Int(), Value(pace).Int()) << c.what;
            }
        });
    }
}

// The comparisons of reals are the script's comparisons of two numbers:
// within the comparison epsilon (also one a game has set), NaN and the
// infinities as the values compare.
TEST_F(KitNumberCellsTest, ComparisonsAreThoseOfTwoNumberValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pairs[][2] = {{1, 2},     {2, 1},      {3, 3},   {3, 3 + 1e-6}, {3 + 1e-6, 3}, {3, 3.001},
                               {inf, inf}, {-inf, inf}, {inf, 3}, {nan, 1},      {1, nan},      {-0.0, 0.0}};
    const double saved = g_CompareEpsilon;
    for (const double epsilon : {saved, 0.01}) {
        g_CompareEpsilon = epsilon;
        for (const auto& p : pairs) {
            const Value a(p[0]), b(p[1]);
            const std::string what = std::to_string(p[0]) + " and " + std::to_string(p[1]) + " within " +
                                     std::to_string(epsilon);
            EXPECT_EQ(less(p[0], p[1]), a < b) << what;
            EXPECT_EQ(greater(p[0], p[1]), a > b) << what;
            EXPECT_EQ(less_equal(p[0], p[1]), a <= b) << what;
        }
    }
    g_CompareEpsilon = saved;
}

// The comparisons with the epsilon read once answer as the operators on the
// same values answer, at and around the epsilon and for what is no number.
TEST_F(KitNumberCellsTest, NumbersCompareAsTheirValuesCompare)
{
    RunUnit(self_, [&] {
        const double cases[][2] = {{1, 1},           {1, 1.000001}, {1, 1.0001},   {-0.0, 0},      {0.5, -0.5},
                                   {1e300, INFINITY}, {NAN, 0},      {0, NAN},      {-INFINITY, 0}, {2, 1.999995}};
        const NumberOrder order;
        for (const auto& c : cases) {
            const Value a(c[0]), b(c[1]);
            EXPECT_EQ(order.less(c[0], c[1]), (a < b)) << c[0] << " < " << c[1];
            EXPECT_EQ(order.greater(c[0], c[1]), (a > b)) << c[0] << " > " << c[1];
            EXPECT_EQ(order.less_equal(c[0], c[1]), (a <= b)) << c[0] << " <= " << c[1];
        }
    });
}

} // namespace
