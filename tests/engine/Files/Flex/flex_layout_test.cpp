// The flexible-box layout against boxes worked out by hand from the flexible
// box rules under the engine's defaults (column, shrink 0, align-content
// flex-start, relative, border-box, no automatic minimum size).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"

namespace {

using flex::Align;
using flex::Direction;
using flex::Edge;
using flex::FlexDirection;
using flex::Justify;
using flex::MeasureMode;
using flex::Node;
using flex::Style;
using flex::Value;

Value P(float v)
{
    return Value::Points(v);
}
Value Pct(float v)
{
    return Value::Percent(v);
}
constexpr float NaN = flex::kUndefined;

struct Box {
    std::function<void(Style&)> style;
    float left, top, width, height;
    std::vector<Box> children = {};
    flex::MeasureFunc measure = nullptr;
};

struct Case {
    const char* name;
    Box root;
    float ownerWidth = 100;
    float ownerHeight = 100;
    Direction direction = Direction::LTR;
    float scale = 0.0f;
};

struct Tree {
    flex::Config config;
    std::vector<std::unique_ptr<Node>> nodes;

    Node* Build(const Box& box)
    {
        nodes.push_back(std::make_unique<Node>(&config));
        Node* n = nodes.back().get();
        if (box.style) n->EditStyle(box.style);
        if (box.measure != nullptr) n->SetMeasureFunc(box.measure);
        for (const Box& child : box.children) n->InsertChild(Build(child), n->ChildCount());
        return n;
    }
    ~Tree()
    {
        // Children first, so no node outlives the parent it unlinks from.
        while (!nodes.empty()) nodes.pop_back();
    }
};

void Check(const Node* n, const Box& box, const std::string& path)
{
    const flex::Layout& l = n->GetLayout();
    EXPECT_NEAR(l.left, box.left, 0.01f) << path << " left";
    EXPECT_NEAR(l.top, box.top, 0.01f) << path << " top";
    EXPECT_NEAR(l.width, box.width, 0.01f) << path << " width";
    EXPECT_NEAR(l.height, box.height, 0.01f) << path << " height";
    ASSERT_EQ(n->ChildCount(), box.children.size());
    for (size_t i = 0; i < box.children.size(); ++i)
        Check(n->Child(i), box.children[i], path + "/" + std::to_string(i));
}

flex::Size Fixed30x15(Node*, float, MeasureMode, float, MeasureMode)
{
    return {30, 15};
}

// Text-like content: `Natural` points of words that wrap into lines 10 high.
template <int Natural>
flex::Size WrappedWords(Node*, float w, MeasureMode wm, float, MeasureMode)
{
    const float natural = Natural;
    const float width = wm == MeasureMode::Undefined ? natural : (wm == MeasureMode::Exactly ? w : std::min(w, natural));
    const float lines = width >= natural ? 1.0f : std::ceil(natural / std::max(width, 1.0f));
    return {width, 10 * lines};
}
const flex::MeasureFunc Words = WrappedWords<60>;
const flex::MeasureFunc LongWords = WrappedWords<82>;

// Content with fractions of a point on both axes.
flex::Size Fractional(Node*, float, MeasureMode, float, MeasureMode)
{
    return {30.4f, 10.2f};
}

auto Row = [](Style& s) { s.flexDirection = FlexDirection::Row; };
auto WrapRow = [](Style& s) {
    s.flexDirection = FlexDirection::Row;
    s.flexWrap = flex::Wrap::Wrap;
};

std::vector<Case> Cases()
{
    std::vector<Case> c;
    // Directions.
    c.push_back({"column stacks and stretches",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(10); }, 0, 0, 100, 10}, {[](Style& s) { s.height = P(20); }, 0, 10, 100, 20}}}});
    c.push_back({"row",
                 {Row, 0, 0, 100, 50,
                  {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 50}, {[](Style& s) { s.width = P(30); }, 20, 0, 30, 50}}},
                 100, 50});
    c.push_back({"row-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 100, 50,
                  {{[](Style& s) { s.width = P(20); }, 80, 0, 20, 50}, {[](Style& s) { s.width = P(30); }, 50, 0, 30, 50}}},
                 100, 50});
    c.push_back({"column-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::ColumnReverse; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(10); }, 0, 90, 100, 10}, {[](Style& s) { s.height = P(20); }, 0, 70, 100, 20}}}});
    c.push_back({"rtl row starts at the right, start padding on the right",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.padding[int(Edge::Start)] = P(10);
                  },
                  0, 0, 100, 50,
                  {{[](Style& s) { s.width = P(20); }, 70, 0, 20, 50}, {[](Style& s) { s.width = P(30); }, 40, 0, 30, 50}}},
                 100, 50, Direction::RTL});
    c.push_back({"rtl column: flex-start is the right edge, start margin on the right",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.height = P(10);
                        s.width = P(40);
                        s.margin[int(Edge::Start)] = P(5);
                    },
                    55, 0, 40, 10}}},
                 100, 100, Direction::RTL});
    // Flexing.
    c.push_back({"grow shares free space by factor",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(10); s.flexGrow = 1; }, 0, 0, 30, 100},
                   {[](Style& s) { s.width = P(10); s.flexGrow = 3; }, 30, 0, 70, 100}}}});
    c.push_back({"shrink weighs by basis",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(100); s.flexShrink = 1; }, 0, 0, 66.667f, 100},
                   {[](Style& s) { s.width = P(50); s.flexShrink = 1; }, 66.667f, 0, 33.333f, 100}}}});
    c.push_back({"no shrink by default",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(80); }, 0, 0, 80, 100}, {[](Style& s) { s.width = P(40); }, 80, 0, 40, 100}}}});
    c.push_back({"flex shorthand: basis 0 and grow",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(10); s.flex = 1; }, 0, 0, 50, 100},
                   {[](Style& s) { s.width = P(50); s.flex = 1; }, 50, 0, 50, 100}}}});
    c.push_back({"negative flex shrinks",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(100); s.flex = -1; }, 0, 0, 66.667f, 100},
                   {[](Style& s) { s.width = P(50); s.flex = -1; }, 66.667f, 0, 33.333f, 100}}}});
    c.push_back({"percent basis, grow takes the rest",
                 {Row, 0, 0, 200, 100,
                  {{[](Style& s) { s.flexBasis = Pct(25); }, 0, 0, 50, 100},
                   {[](Style& s) { s.flexBasis = P(10); s.flexGrow = 1; }, 50, 0, 150, 100}}},
                 200, 100});
    c.push_back({"grow factors below one leave space",
                 {Row, 0, 0, 100, 100, {{[](Style& s) { s.flexBasis = P(0); s.flexGrow = 0.5f; }, 0, 0, 50, 100}}}});
    c.push_back({"max clamps, the rest is shared again",
                 {Row, 0, 0, 300, 100,
                  {{[](Style& s) { s.flex = 1; s.maxWidth = P(50); }, 0, 0, 50, 100},
                   {[](Style& s) { s.flex = 1; }, 50, 0, 125, 100},
                   {[](Style& s) { s.flex = 1; }, 175, 0, 125, 100}}},
                 300, 100});
    c.push_back({"a min is taken before the rest is shared",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.flex = 1; }, 0, 0, 15, 100},
                   {[](Style& s) { s.flex = 1; s.minWidth = P(70); }, 15, 0, 85, 100}}}});
    c.push_back({"shrink stops at min",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(100); s.flexShrink = 1; s.minWidth = P(80); }, 0, 0, 80, 100},
                   {[](Style& s) { s.width = P(100); s.flexShrink = 1; }, 80, 0, 20, 100}}}});
    // A content-sized container takes its items' size, shrunk only to its
    // own max, not into the room its parent offers, on either axis.
    auto shrinkable = [](float w, float h) {
        return [=](Style& s) {
            s.width = w > 0 ? P(w) : Value{};
            s.height = P(h);
            s.flexShrink = 1;
        };
    };
    c.push_back({"content-sized containers overflow the room offered",
                 {[](Style& s) { s.width = P(335); s.height = P(88); }, 0, 0, 335, 88,
                  {{nullptr, 0, 0, 335, 90, {{shrinkable(0, 90), 0, 0, 335, 90}}},
                   {[](Style& s) { s.maxHeight = P(60); }, 0, 90, 335, 60, {{shrinkable(0, 90), 0, 0, 335, 60}}},
                   {[](Style& s) {
                        s.alignSelf = Align::FlexStart;
                        s.flexDirection = FlexDirection::Row;
                    },
                    0, 150, 380, 5,
                    {{shrinkable(300, 5), 0, 0, 300, 5}, {shrinkable(80, 5), 300, 0, 80, 5}}}}},
                 335, 88});
    // A percentage width inside a box whose width comes from its content
    // resolves once, against the box's final width; with none known it
    // resolves to nothing, and the item is not stretched either.
    c.push_back({"percent width in a content-sized box",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.width = P(90);
                      s.height = P(90);
                  },
                  0, 0, 90, 90,
                  {{nullptr, 0, 0, 30, 90,
                    {{[](Style& s) { s.width = P(30); s.height = P(5); }, 0, 0, 30, 5},
                     {[](Style& s) { s.width = Pct(70); s.height = P(5); }, 0, 5, 21, 5}}}}},
                 90, 90});
    c.push_back({"percent width beside text in a content-sized box",
                 {[](Style& s) { s.alignItems = Align::FlexStart; s.width = P(40); s.height = P(90); }, 0, 0, 40, 90,
                  {{nullptr, 0, 0, 40, 25,
                    {{nullptr, 0, 0, 40, 20, {}, Words},
                     {[](Style& s) { s.width = Pct(50); s.height = P(5); }, 0, 20, 0, 5}}}}},
                 40, 90});
    c.push_back({"percent width under a root with only a max width",
                 {[](Style& s) { s.maxWidth = P(80); s.height = P(90); }, 0, 0, 0, 90,
                  {{[](Style& s) { s.width = Pct(50); s.height = P(5); }, 0, 0, 0, 5}}},
                 100, 100});
    // Words 35 wide, 50 % wide with a min of 75 %, in a column that another
    // item's min makes 85 wide while nothing above it has a width: measured
    // first with the percentages of nothing, they come to the min of the
    // column's 85 once it is laid out in the room its parent then has.
    c.push_back({"percent width and min of words measured before their column had a width",
                 {nullptr, 0, 0, 85, 10,
                  {{[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 85, 10,
                    {{nullptr, 0, 0, 85, 10,
                      {{[](Style& s) { s.width = Pct(50); s.minWidth = Pct(75); }, 0, 0, 63.75f, 10, {},
                        WrappedWords<35>},
                       {[](Style& s) { s.minWidth = P(85); }, 0, 10, 85, 0}}}}}}},
                 NaN, NaN});
    // Words 30 wide in a box 10 wide (given, or held at its max) between
    // margins of 4.095: the width is handed on with the margins and taken
    // back, 9.999999, and the words wrap onto a fourth line.
    c.push_back({"words given a width between fractional margins are measured at it after the margins' round trip",
                 {nullptr, 0, 0, 60, 40,
                  {{[](Style& s) { s.margin[int(Edge::Horizontal)] = P(4.095f); s.width = P(10); }, 4.095f, 0, 10,
                    40, {}, WrappedWords<30>}}},
                 60, NaN});
    c.push_back({"words held at a max width between fractional margins are measured at it after the margins' round trip",
                 {nullptr, 0, 0, 60, 40,
                  {{[](Style& s) {
                        s.margin[int(Edge::Horizontal)] = P(4.095f);
                        s.width = P(11);
                        s.maxWidth = P(10);
                    },
                    4.095f, 0, 10, 40, {}, WrappedWords<30>}}},
                 60, NaN});
    // Words 14 wide with a top padding of 1 %, a bottom margin of 7 % and a
    // max height of 40, in a column inside a row-reverse 1000 wide: measured
    // while the column's width was open (padding 10, margin 70), then
    // asked at most 40 again above a margin of 7 % of the column's 14, the
    // room is a stricter one, and the words keep their 20.
    c.push_back({"words under a max height keep their measurement for a room stricter once their margins shrank",
                 {nullptr, 0, 0, 1000, 20.98f,
                  {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 1000, 20.98f,
                    {{nullptr, 986, 0, 14, 20.98f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Pct(7);
                            s.padding[int(Edge::Top)] = Pct(1);
                            s.maxHeight = P(40);
                        },
                        0, 0, 14, 20, {}, WrappedWords<14>}}}}}}},
                 1000, NaN});
    // Words given a height, stretched across a column 986 wide inside, with
    // a min width of all of it above a max of 85 and a right margin of 12 %
    // (118.32): handed 85 with that margin and taking it back, they come to
    // 85.000008, past the max, which then wins, as for any box so given.
    c.push_back({"words held at a max below their min by the float of their margins' round trip",
                 {[](Style& s) {
                      s.padding[int(Edge::Left)] = P(10);
                      s.padding[int(Edge::End)] = P(4);
                  },
                  0, 0, 1000, 20,
                  {{[](Style& s) {
                        s.margin[int(Edge::Right)] = Pct(12);
                        s.height = P(20);
                        s.minWidth = Pct(100);
                        s.maxWidth = P(85);
                    },
                    10, 0, 85, 20, {}, WrappedWords<58>}}},
                 1000, NaN});
    // Words given a height of 60, with a min of 120 above a max of 90 %,
    // in a growing column of open height inside one 115 high: measured for
    // the column's content while its line held them at 90 % of their min's
    // 120, they are handed 108, past their max of 103.5 there but short of
    // their min, and the max holds them; laid out at 103.5, they keep it.
    c.push_back({"words handed a size between their percentage max and their min on an open line come to the max",
                 {nullptr, 0, 0, 77, 115,
                  {{[](Style& s) { s.height = P(115); }, 0, 0, 77, 115,
                    {{[](Style& s) {
                          s.flexGrow = 1;
                          s.alignSelf = Align::FlexStart;
                      },
                      0, 0, 77, 115,
                      {{[](Style& s) {
                            s.height = P(60);
                            s.minHeight = P(120);
                            s.maxHeight = Pct(90);
                        },
                        0, 0, 77, 103.5f, {}, WrappedWords<77>}}}}}}},
                 NaN, NaN});
    // So at their min: words of min 120 and max 100 % in a column whose
    // top margin of 5 leaves it 115 of its owner's max of 120 are handed
    // their min of 120 and come to their max of 115.
    c.push_back({"words handed their min past their percentage max on an open line come to the max",
                 {nullptr, 0, 0, 77, 120,
                  {{[](Style& s) { s.maxHeight = P(120); }, 0, 0, 77, 120,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(5);
                          s.alignSelf = Align::FlexStart;
                      },
                      0, 5, 77, 115,
                      {{[](Style& s) {
                            s.height = P(60);
                            s.minHeight = P(120);
                            s.maxHeight = Pct(100);
                        },
                        0, 0, 77, 115, {}, WrappedWords<77>}}}}}}},
                 NaN, NaN});
    // Words 85 wide stretched across a root offered no width, which its
    // right padding of 7 makes 7 wide (its min of 33.3 % holds the room
    // it was offered, nothing, 7 below nothing inside): their height is
    // measured across that room, -7, less their margins of -0.84, so
    // in no width at all, 85 lines, though their box is 1.68 wide.
    c.push_back({"words stretched across a room below nothing are measured in that room",
                 {[](Style& s) {
                      s.padding[int(Edge::Right)] = P(7);
                      s.minWidth = Pct(33.3f);
                  },
                  0, 0, 7, 848.32f,
                  {{[](Style& s) { s.margin[int(Edge::All)] = P(-0.84f); }, -0.84f, -0.84f, 1.68f, 850, {},
                    WrappedWords<85>}}},
                 0, NaN});
    // A column 0.5 wide (its box floored at its border, 1), bordered 1 on
    // its left with a min of 0, leaves its items a room half a point below
    // nothing, of which a 50 % width
    // is no width at all: a row laid out in that room at most is sized as
    // one without a width. Wrapping, it comes to that room (nothing), its
    // item of 120 on a line past it; on one line it is as long as that line.
    for (const auto& [name, wrap, rowWidth] :
         {std::tuple{"a wrapping row whose percentage width is of a room below nothing fills that room",
                     flex::Wrap::WrapReverse, 0.0f},
          std::tuple{"a row on one line whose percentage width is of a room below nothing is as long as its item",
                     flex::Wrap::NoWrap, 120.0f}}) {
        c.push_back({name,
                     {[](Style& s) { s.width = P(5); },
                      0, 0, 5, 0,
                      {{[](Style& s) {
                            s.border[int(Edge::Left)] = 1;
                            s.alignItems = Align::FlexStart;
                            s.width = P(0.5f);
                            s.minWidth = P(0);
                        },
                        0, 0, 1, 0,
                        {{[w = wrap](Style& s) {
                              s.flexDirection = FlexDirection::Row;
                              s.flexWrap = w;
                              s.width = Pct(50);
                          },
                          1, 0, rowWidth, 0,
                          {{[](Style& s) { s.width = P(120); }, 0, 0, 120, 0}}}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // A column root offered no height, bordered 2 above and below and held
    // at a min of 0, hands its items a room 4 below nothing: a percentage
    // max of that (50 %, -2) limits nothing, so a leaf 10 % of its box's
    // min of 60 is 6 high, not held at nothing.
    c.push_back({"a percentage max of a room below nothing limits nothing",
                 {[](Style& s) {
                      s.border[int(Edge::Vertical)] = 2;
                      s.minHeight = Pct(100);
                  },
                  0, 0, 50, 4,
                  {{[](Style& s) { s.minHeight = P(60); }, 0, 2, 50, 60,
                    {{[](Style& s) {
                          s.height = Pct(10);
                          s.maxHeight = Pct(50);
                      },
                      0, 0, 50, 6}}}}},
                 50, 0});
    // A leaf stretched across a column is laid out once at its line's
    // size and again, stretched, at the size its box came to, as the
    // layout library lays it out. Its min of 85 above its max of 10 % of
    // the room (5.35) lifts it off its line's size of nothing (its max of
    // 10 % of the root's owner, 0, held it there) to 85 the first time;
    // the second time, handed 85 with its margins of 12, it comes to its
    // max. Its line still moves on by the 85 it came to first.
    c.push_back({"a stretched leaf lifted to its min above its max is laid out again at that min",
                 {[](Style& s) {
                      s.height = P(57.5f);
                      s.border[int(Edge::All)] = 2;
                  },
                  0, 0, 100, 57.5f,
                  {{[](Style& s) {
                        s.margin[int(Edge::All)] = P(12);
                        s.minHeight = P(85);
                        s.maxHeight = Pct(10);
                    },
                    14, 14, 72, 5.35f},
                   {[](Style& s) { s.flexGrow = 1; }, 2, 111, 96, 29.5f}}},
                 100, 0});
    // A leaf stretched across a row 4 high inside its border, its margins
    // of 2.5 leaving it a room below nothing, is handed that room as it
    // is and bound in its limits once: nothing is not past its max of
    // 10 % (0.4), so its min of 120 holds. (Bound first by its container
    // too, it was handed 120, past the max, and came to 0.4.)
    c.push_back({"a stretched leaf whose min is above its max is bound across once",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.height = P(10);
                        s.border[int(Edge::Top)] = 2;
                        s.border[int(Edge::Bottom)] = 4;
                    },
                    0, 0, 100, 10,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = P(2.5f);
                          s.minHeight = P(120);
                          s.maxHeight = Pct(10);
                      },
                      2.5f, 4.5f, 0, 120}}}}},
                 100, NaN});
    // A row offered its max of 5 below its min of 85, at the end: its
    // items' bases (25, 33.3 % of the 85 its min leaves, and 33.3) ask for
    // more than the min, so they share out the max, the middle one shrinking
    // to nothing. The room that leaves, worked out as the layout library
    // works it out (the room the bases left, less what the item shrank
    // by), moves them back so far that they reach a hair past the max,
    // which then holds the row; the room less what they took would have
    // them reach 5 to the bit, and the min would hold it.
    c.push_back({"items shrunk in a max below the min reach past it by the library's float",
                 {[](Style& s) { s.alignItems = Align::FlexStart; },
                  0, 0, 5, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.justifyContent = Justify::FlexEnd;
                        s.minWidth = P(85);
                        s.maxWidth = P(5);
                    },
                    0, 0, 5, 0,
                    {{[](Style& s) {
                          s.width = P(25);
                          s.minHeight = P(0);
                      },
                      -53.3f, 0, 25, 0},
                     {[](Style& s) {
                          s.flex = -1;
                          s.width = Pct(33.2999992f);
                      },
                      -28.3f, 0, 0, 0},
                     {[](Style& s) { s.width = P(33.2999992f); }, -28.3f, 0, 33.3f, 0}}}}},
                 NaN, NaN});
    // A row with an item on its baseline, offered at most its max height
    // of nothing below its min of 85, holds its line at that max and its
    // box at the min: align-content moves the line in the 85, as the
    // layout library aligns it (centred at 42.5, ended at 85); at its
    // start it stays put.
    for (const auto& [name, alignContent, top] :
         {std::tuple{"a baseline row's line held at its max is centred in the min", Align::Center, 42.5f},
          std::tuple{"a baseline row's line held at its max is ended in the min", Align::FlexEnd, 85.0f},
          std::tuple{"a baseline row's line held at its max stays at the start of the min", Align::FlexStart,
                     0.0f}}) {
        c.push_back({name,
                     {[a = alignContent](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = Align::Baseline;
                          s.alignContent = a;
                          s.minHeight = P(85);
                          s.maxHeight = P(0);
                      },
                      0, 0, 0, 85,
                      {{[](Style& s) { s.padding[int(Edge::Top)] = P(2.5f); }, 0, top, 0, 2.5f}}},
                     NaN, NaN});
    }
    // A row held at a max height of nothing, with an item on its baseline
    // 10 high, stretches a column first to that nothing and then to the
    // 10 its line's items take, as the layout library lays it out: the
    // column's leaf takes its basis of 75 % at the first stretch and keeps
    // it, so it stays at nothing, not 7.5.
    c.push_back({"a column stretched again beside a baseline keeps the percentage basis of its first stretch",
                 {Row, 0, 0, 0, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignSelf = Align::FlexStart;
                        s.maxHeight = P(0);
                    },
                    0, 0, 0, 0,
                    {{[](Style& s) {
                          s.alignSelf = Align::Baseline;
                          s.height = P(10);
                      },
                      0, 0, 0, 10},
                     {nullptr, 0, 0, 0, 10, {{[](Style& s) { s.flexBasis = Pct(75); }, 0, 0, 0, 0}}}}}}},
                 NaN, NaN});
    // Beside an item 250 high on its baseline, a leaf with auto margins
    // across, its min of 20 above its max of 10, is stretched to the 250
    // its line's items take and held as a size it was handed is, as the
    // layout library lays it out again there: past its max, at the max
    // (not kept at the 20 it came to, its limits holding the stretch).
    c.push_back({"a leaf with auto margins across stretched beside a baseline past its max comes to the max",
                 {Row, 0, 0, 0, 250,
                  {{[](Style& s) {
                        s.margin[int(Edge::Vertical)] = Value::AutoValue();
                        s.minHeight = P(20);
                        s.maxHeight = P(10);
                    },
                    0, 0, 0, 10},
                   {[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.height = P(250);
                    },
                    0, 0, 0, 250}}},
                 NaN, NaN});
    // A column root offered at most its max of 5 lays out a growing box
    // whose line shares out that room itself (the box grows as an item,
    // and so does its leaf): the leaf's min of 17.5, above its max of
    // 75 % of the 5, lifts it off its basis of nothing, and the line keeps
    // it there rather than counting it at that max, so the box comes to
    // 17.5 too, past the root held at its 5.
    c.push_back({"a leaf lifted to its min on a line sharing the room offered is not counted at its max",
                 {[](Style& s) { s.maxHeight = P(5); },
                  0, 0, 0, 5,
                  {{[](Style& s) { s.flexGrow = 2; },
                    0, 0, 0, 17.5f,
                    {{[](Style& s) {
                          s.flex = 2;
                          s.minHeight = P(17.5f);
                          s.maxHeight = Pct(75);
                      },
                      0, 0, 0, 17.5f}}}}},
                 NaN, NaN});
    // So is a leaf measured for its basis, which came to its min of 120
    // there already, in a growing row offered at most the 85 of its root's
    // max beside a growing sibling: its max of 33.3 % of that 85 does not
    // take it back, and the row comes to 183.75. And one whose own width
    // of 100 its min of 120 lifts: counted at its max of 33.3 % of the 85
    // first, it is still lifted off that basis, and keeps its 120.
    for (const auto& [ownWidth, name] :
         {std::pair{NaN, "a leaf measured at its min on a line sharing the room offered is not counted at its max"},
          std::pair{100.0f,
                    "a leaf its min lifts off a width of its own on a line sharing the room offered keeps its min"}}) {
        const float width = ownWidth;
        c.push_back({name,
                     {[](Style& s) { s.maxWidth = P(85); },
                      0, 0, 85, 0,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.alignSelf = Align::FlexStart;
                            s.flexGrow = 1;
                        },
                        0, 0, 183.75f, 0,
                        {{[width](Style& s) {
                              if (!std::isnan(width)) s.width = P(width);
                              s.minWidth = P(120);
                              s.maxWidth = Pct(33.2999992f);
                          },
                          0, 0, 120, 0},
                         {[](Style& s) { s.flexGrow = 1; }, 120, 0, 0, 0},
                         {[](Style& s) { s.width = Pct(75); }, 120, 0, 63.75f, 0}}}}},
                     NaN, NaN});
    }
    // A column root 0 wide held at a min of 5 but padded 7 at its right
    // hands its items a room 2 below nothing; a 33.3 % max of that comes
    // below nothing and limits nothing, so a min of 40 holds: stretched
    // across with a margin of -4 (the margins' round trip once let that max
    // win and hold a leaf at nothing), and inside a box it limits nothing
    // either (its items' room across is not held at nothing).
    const auto minWithinRoomBelowNothing = [](Style& s) {
        s.width = P(0);
        s.minWidth = P(5);
        s.padding[int(Edge::Right)] = P(7);
    };
    const auto minAboveMaxOfNothing = [](Style& s) {
        s.minWidth = P(40);
        s.maxWidth = Pct(33.2999992f);
    };
    c.push_back({"a max below nothing holds no min back, stretched with a negative margin",
                 {minWithinRoomBelowNothing, 0, 0, 7, 0,
                  {{[minAboveMaxOfNothing](Style& s) {
                        minAboveMaxOfNothing(s);
                        s.margin[int(Edge::Right)] = P(-4);
                    },
                    0, 0, 40, 0}}},
                 NaN, NaN});
    c.push_back({"a max below nothing leaves a box's items their room across",
                 {minWithinRoomBelowNothing, 0, 0, 7, 0,
                  {{minAboveMaxOfNothing, 0, 0, 40, 0, {{nullptr, 0, 0, 40, 0}}}}},
                 NaN, NaN});
    // So on a wrapped line: a row padded 12 % and bordered 4 a side, held
    // at its min of 25 % of 200.5 above its max of 40, leaves its item a
    // room 6 below nothing; laid out again on its line, the item's max of
    // 50 % of that holds its min of 10 back no more than on one line.
    c.push_back({"a max below nothing holds no min back on a wrapped line",
                 {nullptr, 0, 0, 200.5f, 7,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                        s.padding[int(Edge::Horizontal)] = Pct(12);
                        s.border[int(Edge::Horizontal)] = 4;
                        s.minWidth = Pct(25);
                        s.maxWidth = P(40);
                    },
                    0, 0, 56.12f, 7,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(7);
                          s.minWidth = P(10);
                          s.maxWidth = Pct(50);
                      },
                      28.06f, 7, 10, 0}}}}},
                 200.5f, NaN});
    // So in a root offered at most its max of 40, padded 28 a side past its
    // min of 50: the room inside is 6 below nothing there too.
    c.push_back({"a max below nothing holds no min back in a root offered its max",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.padding[int(Edge::Horizontal)] = P(28);
                      s.minWidth = P(50);
                      s.maxWidth = P(40);
                  },
                  0, 0, 56, 7,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(7);
                        s.minWidth = P(10);
                        s.maxWidth = Pct(50);
                    },
                    28, 7, 10, 0}}},
                 NaN, NaN});
    // Words 59 wide with a padding of 7 % on either side, in a box whose
    // border of 2 passes its max height of nothing: measured at most
    // nothing while the box's width was open, and then, once it is 59
    // wide, offered the room its min height of 33.3 % of 2 leaves inside
    // the border, 1.33 below nothing. That is another room, measured
    // again in the 50.74 their padding leaves: two lines. A min of 76 %
    // leaves 0.48 below nothing, on the pixel of nothing once rounded:
    // the first measurement answers, one line.
    for (const auto& [minHeight, scale, lines] :
         {std::tuple{33.3f, 0.0f, 2.0f}, std::tuple{76.0f, 1.0f, 1.0f}}) {
        const float words = 10 * lines, min = minHeight;
        c.push_back({"words offered another room below nothing inside a border are measured again",
                     {nullptr, 0, 0, 59, 2,
                      {{nullptr, 0, 0, 59, 2,
                        {{[min](Style& s) {
                              s.border[int(Edge::Vertical)] = 1;
                              s.minHeight = Pct(min);
                              s.maxHeight = P(0);
                          },
                          0, 0, 59, 2,
                          {{[](Style& s) { s.padding[int(Edge::Horizontal)] = Pct(7); }, 0, 1, 59, words, {},
                            WrappedWords<59>}}}}}}},
                     NaN, NaN, Direction::LTR, scale});
    }
    // Words with a top padding of 4 and a bottom margin of 2.5, a min
    // height of 17.5 above a max of nothing, in a wrapping row of no
    // height: laid out at most nothing across their line, their max holds
    // them at their padding, 4; stretched to that line, 6.5 with the
    // margin, they are asked for exactly that 4 again, and keep it.
    c.push_back({"words stretched across a wrapping line keep the size their max held them at there",
                 {nullptr, 0, 0, 320, 250,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.height = P(0);
                    },
                    0, 0, 320, 0,
                    {{[](Style& s) {
                          s.margin[int(Edge::Bottom)] = P(2.5f);
                          s.padding[int(Edge::Top)] = P(4);
                          s.minHeight = P(17.5f);
                          s.maxHeight = P(0);
                      },
                      0, 0, 60, 4, {}, Words}}}}},
                 320, 250});
    // Words 35 wide with a left padding of 12 % and a max width of
    // nothing, in a box at the end of a row-reverse 100 wide: measured at
    // most nothing across under the row, they are 12 wide, and so is the
    // box. Laid out in it, they are offered at most nothing again, with
    // no margins to move that room, and keep the 12, though their padding
    // of the box's width would be 1.44.
    c.push_back({"words held at a max of nothing keep the width their padding gave them under an earlier owner",
                 {nullptr, 0, 0, 100, 350,
                  {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 100, 350,
                    {{[](Style& s) { s.alignItems = Align::FlexStart; }, 88, 0, 12, 350,
                      {{[](Style& s) {
                            s.padding[int(Edge::Left)] = Pct(12);
                            s.maxWidth = P(0);
                        },
                        0, 0, 12, 350, {}, WrappedWords<35>}}}}}}},
                 100, NaN});
    // Words with a min height of 75 %, measured one line high while the row
    // around them had no height, in a row ended across a row-reverse that a
    // sibling's 250 stretches: the row keeps the 10 it measured, and the
    // words, stretched to that line of 10, keep the measurement that came to
    // it, their min of the row's room not counted again.
    c.push_back({"words stretched to the line their earlier measurement came to keep it past a percentage min",
                 {Row, 0, 0, 60, 250,
                  {{[](Style& s) { s.height = P(250); }, 0, 0, 0, 250},
                   {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 60, 250,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignSelf = Align::FlexEnd;
                      },
                      0, 240, 60, 10,
                      {{[](Style& s) { s.minHeight = Pct(75); }, 0, 0, 60, 10, {}, Words}}}}}}},
                 NaN, NaN});
    // Words with a min height of 100 % and a max of 50 %, in a row whose
    // height of 5 came from them while the column around it was 10 high:
    // stretched to that 5, they are asked for exactly their max of 2.5,
    // which their measurement under the row of 5 answers (held at its min,
    // 5), not for the 5 their measurement under the column's 10 was
    // asked at (held at the min of that, 10).
    c.push_back({"words stretched past a percentage max below their min are asked at that max",
                 {nullptr, 0, 0, 78, 10,
                  {{nullptr, 0, 0, 78, 10,
                    {{Row, 0, 0, 78, 5,
                      {{[](Style& s) {
                            s.minHeight = Pct(100);
                            s.maxHeight = Pct(50);
                        },
                        0, 0, 78, 5, {}, WrappedWords<78>}}}}}}},
                 NaN, NaN});
    // A box whose percentage margin comes to less once its column has its
    // width is laid out at its max of 5 below its min of 40: its item's
    // height of 10 % refers to the 40 of its min all the same.
    c.push_back({"percent height inside a box laid out at its max below its min",
                 {Row, 0, 0, 250, 47.42f,
                  {{[](Style& s) { s.flexGrow = 0.25f; }, 0, 0, 106, 47.42f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(7);
                          s.minHeight = P(40);
                          s.maxHeight = P(5);
                      },
                      0, 7.42f, 106, 5, {{[](Style& s) { s.width = P(58); s.height = Pct(10); }, 0, 0, 58, 4}}}}}}},
                 250, NaN});
    // Under a main size left open a basis counts for nothing, whether set or
    // from the flex shorthand: items take their main size or their content's.
    auto twentyHigh = Box{[](Style& s) { s.height = P(20); }, 0, 0, 100, 20};
    c.push_back({"no basis under an open main size",
                 {nullptr, 0, 0, 100, 70,
                  {{[](Style& s) { s.flexBasis = P(120); s.height = P(30); }, 0, 0, 100, 30},
                   {[](Style& s) { s.flex = 1; }, 0, 30, 100, 20, {twentyHigh}},
                   {[](Style& s) { s.flexBasis = P(10); }, 0, 50, 100, 20, {twentyHigh}}}},
                 100, NaN});
    // Wrapping.
    c.push_back({"wrap",
                 {WrapRow, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 0, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 40, 0, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 20, 40, 20}}}});
    c.push_back({"wrap-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.flexWrap = flex::Wrap::WrapReverse; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 80, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 40, 80, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 60, 40, 20}}}});
    c.push_back({"wrap with gaps",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.gap[int(flex::Gutter::All)] = 10;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 0, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 50, 0, 40, 20},
                   {[](Style& s) { s.width = P(40); s.height = P(20); }, 0, 30, 40, 20}}}});
    // A wrapping row 150 high, whose items' bases fit its width though a
    // min breaks them into two lines, lays its first item out at most
    // those 150 high: it comes to 75, as large as its line, so it keeps
    // that layout, and its item's height of 50 % refers to the 150, not
    // to the 75 of its line.
    c.push_back({"an item as large as its line keeps the layout it had at the room across",
                 {nullptr, 0, 0, 60, 300,
                  {{WrapRow, 0, 0, 60, 150,
                    {{nullptr, 0, 0, 0, 75, {{[](Style& s) { s.height = Pct(50); }, 0, 0, 0, 75}}},
                     {[](Style& s) {
                          s.width = P(10);
                          s.minWidth = P(250);
                      },
                      0, 75, 250, 0}}}}},
                 60, 300});
    // A wrapping row measured at most 273 wide, padded 1 % a side, whose
    // items break into two lines comes to those 273 exactly, though an auto
    // margin stretches its first line to the room inside the padding and
    // padding and line summed come a float step past it: so it still fits
    // beside an empty box on one line of its wrap-reverse row-reverse
    // container 273 wide, which stretches that box to the line's height.
    c.push_back({"a wrapping row filling its room at most comes to that room beside an auto margin",
                 {nullptr, 0, 0, 273, 1,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 273, 1,
                    {{nullptr, 273, 0, 0, 1},
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::WrapReverse;
                          s.padding[int(Edge::Horizontal)] = Pct(1);
                      },
                      0, 0, 273, 1,
                      {{[](Style& s) { s.margin[int(Edge::All)] = Value::AutoValue(); }, 4.5f, 0, 0, 1},
                       {[](Style& s) { s.width = P(264); s.height = P(1); }, 6.27f, 0, 264, 1},
                       {[](Style& s) { s.width = P(9); }, 2.73f, 0, 9, 0}}}}}}},
                 NaN, NaN});
    // A wrapping column whose vertical margins of 4 take more than the 3
    // of its wrapping row's height comes to its item's border of 6 all
    // the same, whether the item's height is a percentage of that room
    // below nothing or a length in points.
    for (const Value itemHeight : {Pct(33.3f), P(2)})
        c.push_back({"a wrapping column whose margins pass its row's height comes to its content",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.height = P(3);
                      },
                      0, 0, 28, 3,
                      {{[](Style& s) {
                            s.margin[int(Edge::Vertical)] = P(4);
                            s.flexWrap = flex::Wrap::Wrap;
                            s.width = P(28);
                        },
                        0, 4, 28, 6,
                        {{[itemHeight](Style& s) {
                              s.border[int(Edge::Vertical)] = 3;
                              s.height = itemHeight;
                          },
                          0, 0, 0, 6}}}}},
                     NaN, NaN});
    // A box with an auto top margin, on its own line of a wrap-reverse row
    // 8 high whose lines align-content stretches, is as large as that
    // line: it keeps the layout in which its item's height of 50 % came
    // to half the 8 it was offered. With a bottom margin of 1 as well its
    // margin box is not its box, and it is laid out again at its line's
    // size, its item's 50 % then of that.
    struct AutoTopBox {
        const char* name;
        float bottomMargin, top, height, itemHeight, nextTop;
    };
    for (const AutoTopBox& a :
         {AutoTopBox{"a box with an auto margin as large as its stretched line keeps its layout", 0, 4, 4, 4, -4},
          AutoTopBox{"a box with an auto margin and a margin beside it is laid out again in its stretched line", 1,
                     4.5f, 3.5f, 1.75f, -4.5f}})
        c.push_back({a.name,
                     {nullptr, 0, 0, 0, 8,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::WrapReverse;
                            s.alignContent = Align::Stretch;
                            s.height = P(8);
                        },
                        0, 0, 0, 8,
                        {{[bottom = a.bottomMargin](Style& s) {
                              s.margin[int(Edge::Top)] = Value::AutoValue();
                              if (bottom != 0) s.margin[int(Edge::Bottom)] = P(bottom);
                              s.border[int(Edge::Left)] = 2;
                          },
                          0, a.top, 2, a.height,
                          {{[](Style& s) { s.height = Pct(50); }, 2, 0, 0, a.itemHeight}}},
                         {[](Style& s) { s.padding[int(Edge::Vertical)] = P(4); }, 0, a.nextTop, 0, 8}}}}},
                     0, NaN});
    // A wrapping column of a wrapping row 200.5 high, sized by its
    // longest column, counts each item there at its basis held in its
    // limits: a basis of 85 that a min height holds at 120 breaks from
    // the next item of 85, and the longest column is 120, not the 170 of
    // the two bases on one.
    c.push_back({"a wrapping column's longest column holds its items' bases in their limits",
                 {WrapRow, 0, 0, 1000, 200.5f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Bottom)] = P(12);
                        s.alignItems = Align::Center;
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 0, 120,
                    {{[](Style& s) { s.flexBasis = P(85); s.minHeight = P(120); }, 0, 0, 0, 120},
                     {[](Style& s) { s.margin[int(Edge::Bottom)] = Pct(4); s.height = P(85); }, 0, 0, 0, 85}}}}},
                 1000, 200.5f});
    c.push_back({"column gap only between columns of a row",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.gap[int(flex::Gutter::Column)] = 10;
                      s.gap[int(flex::Gutter::Row)] = 99;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 100},
                   {[](Style& s) { s.width = P(20); }, 30, 0, 20, 100},
                   {[](Style& s) { s.width = P(20); }, 60, 0, 20, 100}}}});
    // Justify.
    struct J {
        const char* name;
        Justify justify;
        float a, b;
    };
    for (const J& j : {J{"justify flex-end", Justify::FlexEnd, 60, 80}, J{"justify center", Justify::Center, 30, 50},
                       J{"justify space-between", Justify::SpaceBetween, 0, 80},
                       J{"justify space-around", Justify::SpaceAround, 15, 65},
                       J{"justify space-evenly", Justify::SpaceEvenly, 20, 60}}) {
        const Justify justify = j.justify;
        c.push_back({j.name,
                     {[justify](Style& s) { s.flexDirection = FlexDirection::Row; s.justifyContent = justify; }, 0, 0, 100, 100,
                      {{[](Style& s) { s.width = P(20); }, j.a, 0, 20, 100}, {[](Style& s) { s.width = P(20); }, j.b, 0, 20, 100}}}});
    }
    c.push_back({"space-between with one item starts it",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.justifyContent = Justify::SpaceBetween; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 100}}}});
    c.push_back({"space-evenly with overflow starts at the start",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.justifyContent = Justify::SpaceEvenly; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(70); }, 0, 0, 70, 100}, {[](Style& s) { s.width = P(70); }, 70, 0, 70, 100}}}});
    // Cross alignment.
    c.push_back({"align-items center, align-self flex-end",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::Center; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(20); s.height = P(20); }, 0, 40, 20, 20},
                   {[](Style& s) { s.width = P(20); s.height = P(20); s.alignSelf = Align::FlexEnd; }, 20, 80, 20, 20},
                   {[](Style& s) { s.width = P(20); }, 40, 50, 20, 0}}}});
    c.push_back({"baseline: a leaf's baseline is its bottom, a container's its first child's",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::Baseline; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(10); s.height = P(30); }, 0, 0, 10, 30},
                   {[](Style& s) { s.width = P(10); s.height = P(10); s.margin[int(Edge::Top)] = P(5); }, 10, 20, 10, 10},
                   {[](Style& s) { s.width = P(10); s.height = P(10); }, 20, 26, 10, 10,
                    {{[](Style& s) { s.height = P(4); }, 0, 0, 10, 4}}}}}});
    // A row's baseline is its first child on the baseline, a column's its
    // first child whatever the later ones ask: the column sits 15 lower.
    const auto fiveThenTwentyOnBaseline = [](float left, float top) {
        return std::vector<Box>{{[](Style& s) { s.width = P(5); s.height = P(5); }, 0, 0, 5, 5},
                                {[](Style& s) { s.width = P(5); s.height = P(20); s.alignSelf = Align::Baseline; }, left, top, 5, 20}};
    };
    c.push_back({"baseline: a row's is its child on the baseline, a column's its first",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::Baseline; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(5); }, 0, 15, 5, 25, fiveThenTwentyOnBaseline(0, 5)},
                   {[](Style& s) { s.flexDirection = FlexDirection::Row; s.width = P(10); }, 5, 0, 10, 20, fiveThenTwentyOnBaseline(5, 0)},
                   {[](Style& s) { s.width = P(3); s.height = P(3); }, 15, 17, 3, 3}}}});
    struct AC {
        const char* name;
        Align align;
        float a, b, h;
    };
    const auto wrappedRowAligned = [](Align align) {
        return [align](Style& s) {
            s.flexDirection = FlexDirection::Row;
            s.flexWrap = flex::Wrap::Wrap;
            s.alignContent = align;
        };
    };
    for (const AC& a : {AC{"align-content center", Align::Center, 30, 50, 20},
                        AC{"align-content flex-end", Align::FlexEnd, 60, 80, 20},
                        AC{"align-content space-between", Align::SpaceBetween, 0, 80, 20},
                        AC{"align-content space-around", Align::SpaceAround, 15, 65, 20},
                        AC{"align-content space-evenly", Align::SpaceEvenly, 20, 60, 20}}) {
        c.push_back({a.name,
                     {wrappedRowAligned(a.align), 0, 0, 100, 100,
                      {{[](Style& s) { s.width = P(60); s.height = P(20); }, 0, a.a, 60, a.h},
                       {[](Style& s) { s.width = P(60); s.height = P(20); }, 0, a.b, 60, a.h}}}});
    }
    // The room align-content's space-* kinds put after a line stretches its
    // items too (not those sized across), though the line is placed by its
    // own size: among plain leaves and among items holding boxes alike.
    struct SpacedLine {
        const char* name;
        Align align;
        float top0, top1, height1;
    };
    for (const bool holding : {false, true}) {
        for (const SpacedLine& a : {SpacedLine{"flex-start", Align::FlexStart, 0, 10, 0},
                                    SpacedLine{"space-between", Align::SpaceBetween, 0, 100, 90},
                                    SpacedLine{"space-around", Align::SpaceAround, 22.5f, 77.5f, 45},
                                    SpacedLine{"space-evenly", Align::SpaceEvenly, 30, 70, 30}}) {
            c.push_back({a.name,
                         {wrappedRowAligned(a.align), 0, 0, 100, 100,
                          {{[](Style& s) { s.width = P(60); s.height = P(10); }, 0, a.top0, 60, 10},
                           {[](Style& s) { s.width = P(60); }, 0, a.top1, 60, a.height1,
                            holding ? std::vector<Box>{{nullptr, 0, 0, 60, 0}} : std::vector<Box>{}}}}});
        }
    }
    // Beside an item on the baseline, the one line of a wrapping row whose
    // items fit still counts the item it stretches at the whole room, so
    // space-around does not move it; the line is placed at its own size.
    c.push_back({"space-around keeps one wrapped line with an item on the baseline",
                 {wrappedRowAligned(Align::SpaceAround), 0, 0, 50, 20,
                  {{[](Style& s) { s.width = P(10); }, 0, 0, 10, 4},
                   {[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.width = P(10);
                        s.height = P(4);
                    },
                    10, 0, 10, 4}}},
                 50, 20});
    // A wrapped line whose ratio item, stretched with no size across, grows
    // from the basis its stretch gives is as large across as its ratio
    // makes the size it grew to, though the item's box comes to its
    // content: a leaf of ratio 1.5 grown to a row's 120 makes its line 80,
    // so centring it in a row 20 high moves it up by 30, and flex-end in a
    // row of nothing by 80.
    for (const auto& [name, align, height, top] :
         {std::tuple{"align-content center places a line by its grown ratio item's cross size", Align::Center,
                     20.0f, -30.0f},
          std::tuple{"align-content flex-end places a line by its grown ratio item's cross size", Align::FlexEnd,
                     0.0f, -80.0f}})
        c.push_back({name,
                     {wrappedRowAligned(align), 0, 0, 120, height,
                      {{[](Style& s) { s.flexGrow = 1; s.aspectRatio = 1.5f; }, 0, top, 120, 0}}},
                     120, height});
    // That line counts by the baseline too: an item sinking a margin below
    // its edge beside one rising to the baseline makes it 2 high, and
    // flex-end moves it up past a room of 1 or nothing by what it overflows.
    for (const float room : {1.0f, 0.0f}) {
        c.push_back({room > 0 ? "flex-end moves one wrapped line on the baseline past a room of 1"
                              : "flex-end moves one wrapped line on the baseline past no room",
                     {[=](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::FlexEnd;
                          s.width = P(10);
                          s.height = P(room);
                      },
                      0, 0, 10, room,
                      {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(1); }, 0, room - 2, 0, 0},
                       {[](Style& s) {
                            s.alignSelf = Align::Baseline;
                            s.height = P(1);
                        },
                        0, room - 2, 0, 1}}}});
    }
    // Words padded 12 about, stretched across a wrapping column 19 wide,
    // are measured at most that room, at their padding (24), and laid
    // out with their width open, at 35. Beside a box laid out again under
    // its line, align-content still shares out only the room the lines'
    // measured sizes leave (19 less 24): flex-end moves them 5 past the
    // start, which the wrap-reverse mirrors, not 16.
    c.push_back({"flex-end shares out the room of words measured at most the room beside a box laid out under its line",
                 {[](Style& s) { s.width = P(57); },
                  0, 0, 57, 0,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::WrapReverse;
                        s.alignContent = Align::FlexEnd;
                        s.width = P(19);
                        s.height = P(0);
                    },
                    0, 0, 19, 0,
                    {{nullptr, 24, 0, 0, 0, {{nullptr, 0, 0, 0, 0}}},
                     {[](Style& s) { s.padding[int(Edge::All)] = P(12); }, -11, 0, 35, 134, {}, WrappedWords<11>}}}}},
                 NaN, NaN});
    // An item with items of its own sits on its baseline there, not on its
    // bottom margin edge: an empty box's empty item puts that baseline at
    // its top, so measured across the whole room of 20 it sinks 20 below
    // the baseline its sibling's border of 4 rises to, and flex-end moves
    // the line of 24 up by the 4 it overflows.
    c.push_back({"flex-end moves one wrapped line past its room by a box hanging from its baseline",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::FlexEnd;
                      s.width = P(10);
                      s.height = P(20);
                  },
                  0, 0, 10, 20,
                  {{nullptr, 0, -4, 0, 4, {{nullptr, 0, 0, 0, 0}}},
                   {[](Style& s) { s.alignSelf = Align::Baseline; },
                    0, -4, 0, 4,
                    {{[](Style& s) { s.border[int(Edge::Top)] = 4; }, 0, 0, 0, 4}}}}},
                 50, 20});
    // An item beside the baseline that is not to stretch counts by its own
    // baseline there too, wherever the line's items fit: a box whose item
    // an inset lifts 7 above it sinks 7 below that baseline, so flex-end
    // moves the line 7 up past no room (the wrap-reverse mirrors it down);
    // one with margins of -12 above and 1 below sinks only by its margin
    // box, 1.
    c.push_back({"flex-end moves one wrapped line by the baseline of an item beside it",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.alignContent = Align::FlexEnd;
                      s.alignItems = Align::Baseline;
                  },
                  0, 0, 320, 0,
                  {{[](Style& s) { s.alignSelf = Align::SpaceEvenly; }, 0, 0, 320, 0,
                    {{[](Style& s) { s.position[int(Edge::Bottom)] = P(7); }, 0, -7, 320, 0}}},
                   {nullptr, 320, 7, 0, 0}}},
                 320, 0});
    c.push_back({"flex-end moves one wrapped line by the margin box of an item beside the baseline",
                 {nullptr, 0, 0, 1000, 1,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.flexWrap = flex::Wrap::WrapReverse;
                        s.alignContent = Align::FlexEnd;
                    },
                    0, 0, 1000, 1,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = P(-12);
                          s.margin[int(Edge::Bottom)] = P(1);
                          s.height = P(0);
                      },
                      1012, 13, 0, 0},
                     {[](Style& s) { s.alignSelf = Align::Baseline; }, 1024, 1, 0, 0}}}}},
                 1000, NaN});
    // A wrapping column whose items' bases fit on one line measures the item
    // it stretches at the whole width: the line counts as that wide (within
    // the item's max) when centred, though the item is stretched to the
    // line's own 20. Bases that overflow (20 held at a max of 5) leave the
    // line its own width.
    struct OneLine {
        const char* name;
        float rootHeight, basis, maxWidth, left;
    };
    for (const OneLine& o : {OneLine{"one fitting wrapped line centres by what a stretched item leaves", NaN, 5, NaN, 0},
                             OneLine{"one fitting wrapped line centres by a stretched item's max", NaN, 5, 50, 25},
                             OneLine{"one overflowing wrapped line centres by its own width", 10, 20, NaN, 40}}) {
        c.push_back({o.name,
                     {[o](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Center;
                          if (!std::isnan(o.rootHeight)) s.height = P(o.rootHeight);
                      },
                      0, 0, 100, std::isnan(o.rootHeight) ? 100 : o.rootHeight,
                      {{[o](Style& s) {
                            s.height = P(o.basis);
                            if (o.basis > 5) s.maxHeight = P(5);
                            if (!std::isnan(o.maxWidth)) s.maxWidth = P(o.maxWidth);
                        },
                        o.left, 0, 20, 5},
                       {[](Style& s) { s.width = P(20); s.height = P(5); }, o.left, 5, 20, 5}}}});
    }
    // In a column of no width, an item it stretches counts as it was
    // measured across that room, nothing, though its content is 4 wide:
    // the line counts as its other item's 2 and is centred by that.
    c.push_back({"one wrapped line counts a stretched item as the room, not as its wider content",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Center;
                      s.width = P(0);
                  },
                  0, 0, 0, 100,
                  {{nullptr, -1, 0, 4, 0, {{[](Style& s) { s.width = P(4); }, 0, 0, 4, 0}}},
                   {[](Style& s) {
                        s.width = P(2);
                        s.height = P(2);
                    },
                    -1, 0, 2, 2}}}});
    // An item with an aspect ratio of 1.5 counts on such a line as the whole
    // width where that gives its height, and as the 15 its ratio gives its
    // height of 10 where it has one, though it is placed as its content.
    for (const auto& [name, height, left, boxHeight] :
         {std::tuple{"one wrapped line counts a ratio item sized from the room as the room", NaN, 0.0f, 100 / 1.5f},
          std::tuple{"one wrapped line counts a ratio item sized along as its ratio's width", 10.0f, 42.5f, 10.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Center;
                      },
                      0, 0, 100, 100,
                      {{[h = height](Style& s) {
                            s.aspectRatio = 1.5f;
                            if (!std::isnan(h)) s.height = P(h);
                        },
                        left, 0, 0, boxHeight}}}});
    }
    // A wrapping row 85 high, squeezed to no width, holds a ratio leaf of
    // 0.75 whose end margin of 7 % was 4.35 when its box was first asked
    // for: asked now for its 63.75 with no margin, it keeps that box, 59.4
    // wide, and its line counts it at the 79.2 its ratio gives that width,
    // not at the 85 asked, so the line is centred 2.9 down (3 on the
    // grid).
    c.push_back({"a wrapped ratio leaf kept at an earlier narrower box counts as that box's ratio across",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.padding[int(Edge::End)] = P(7);
                      s.maxWidth = P(85);
                  },
                  0, 0, 85, 89,
                  {{[](Style& s) { s.width = P(40); }, 38, 0, 40, 89},
                   {[](Style& s) {
                        s.margin[int(Edge::Left)] = P(12);
                        s.padding[int(Edge::All)] = Pct(2.5f);
                        s.flexShrink = 3;
                    },
                    34, 0, 4, 89,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Center;
                          s.height = P(85);
                      },
                      2, 2, 0, 85,
                      {{[](Style& s) {
                            s.margin[int(Edge::End)] = Pct(7);
                            s.aspectRatio = 0.75f;
                        },
                        0, 3, 59, 0}}}}},
                   {[](Style& s) {
                        s.margin[int(Edge::Start)] = P(7);
                        s.padding[int(Edge::Horizontal)] = Pct(12);
                    },
                    3, 0, 19, 89}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A ratio leaf of 0.75 with a basis of nothing, held at its min height
    // of 10 under a top padding of 12, in a column of open height inside a
    // ratio box: able to grow and to shrink, it takes the 7.5 its ratio
    // gives that min, though its padding lifts its box to 12; only able
    // to grow, the 9 of its box.
    for (const auto& [name, shrink, width] :
         {std::tuple{"a flexible ratio leaf held at its min under its padding takes its min's cross size", 1.0f, 7.5f},
          std::tuple{"a growing ratio leaf held at its min under its padding takes its box's cross size", 0.0f,
                     9.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 100, 200 / 3.0f,
                      {{[](Style& s) { s.aspectRatio = 1.5f; },
                        0, 0, 100, 200 / 3.0f,
                        {{nullptr, 0, 0, 100, 12,
                          {{[k = shrink](Style& s) {
                                s.padding[int(Edge::Top)] = P(12);
                                s.flexGrow = 0.5f;
                                s.flexShrink = k;
                                s.flexBasis = P(0);
                                s.width = Pct(10);
                                s.minHeight = P(10);
                                s.aspectRatio = 0.75f;
                            },
                            0, 0, width, 12}}}}}}},
                     100, NaN});
    }
    // A row sized by its content, offered 400, holds an empty leaf of min
    // 60 and max 10 % that it stretches at that max of 40 where its line,
    // counting the leaf so, passes the room (beside an item 361 long), and
    // at its min where that line fits (beside one 359 long); the row is
    // as long as its line with the leaf at its min either way.
    for (const auto& [name, beside, leafWidth] :
         {std::tuple{"a stretched leaf on a line past its offered room comes to a percentage max below its min",
                     361.0f, 40.0f},
          std::tuple{"a stretched leaf on a line within its offered room at a max keeps its min", 359.0f, 60.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.width = P(400);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 400, 100,
                      {{Row,
                        0, 0, beside + 60, 0,
                        {{[b = beside](Style& s) { s.width = P(b); }, 0, 0, beside, 0},
                         {[](Style& s) {
                              s.minWidth = P(60);
                              s.maxWidth = Pct(10);
                          },
                          beside, 0, leafWidth, 0}}}}}});
    }
    // A free wrapping row comes to the 10 of a leaf's own height, below
    // its min of 30, and offers the column holding it at most that: the
    // column's line passes that room and, its owner's height open, counts
    // the leaf at its max of 50 % of the room, so the column is 5 high,
    // though the leaf's box comes to its min.
    c.push_back({"a leaf given a height on a line past its room counts at its max of that room under an open owner",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 0, 10,
                  {{[](Style&) {},
                    0, 0, 0, 5,
                    {{[](Style& s) {
                          s.height = P(10);
                          s.minHeight = P(30);
                          s.maxHeight = Pct(50);
                      },
                      0, 0, 0, 30}}}}},
                 NaN, NaN});
    // The one item that grows and shrinks, with an aspect ratio of 1.5,
    // grows to the 5 of its column but is held at the 7 of its padding: its
    // cross size is that of its basis of nothing, so the column is only as
    // wide as its other item, and centred it is nothing wide; stretched, it
    // comes to the 10.5 of its size once placed.
    for (const auto& [name, align, left, width] :
         {std::tuple{"the sole flexible item held at its padding counts its basis's ratio across", Align::Auto, 0.0f,
                     10.5f},
          std::tuple{"the sole flexible item held at its padding takes its basis's ratio across", Align::Center, 1.5f,
                     0.0f}}) {
        c.push_back({name,
                     {[](Style& s) { s.height = P(5); }, 0, 0, 3, 5,
                      {{[a = align](Style& s) {
                            s.flexGrow = 1;
                            s.flexShrink = 1;
                            s.aspectRatio = 1.5f;
                            s.padding[int(Edge::Top)] = P(7);
                            s.alignSelf = a;
                        },
                        left, 0, width, 7},
                       {[](Style& s) {
                            s.width = P(3);
                            s.height = P(1);
                        },
                        0, 7, 3, 1}}},
                     NaN, NaN});
    }
    // Held so in a column that came to nothing wide (measured at its
    // content under a start-aligned column of no height), it keeps the
    // nothing across it was laid out at when its width is a percentage of
    // that nothing; with no width of its own, it comes to the 12 its ratio
    // gives its padding once placed.
    for (const auto& [name, percentWidth, width] :
         {std::tuple{"the sole flexible item held at its padding keeps a percentage width of nothing", true, 0.0f},
          std::tuple{"the sole flexible item held at its padding with no width takes its ratio across", false,
                     12.0f}}) {
        c.push_back({name,
                     {[](Style& s) { s.maxHeight = P(0); }, 0, 0, 0, 0,
                      {{[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 0, 0,
                        {{nullptr, 0, 0, 0, 0,
                          {{[pct = percentWidth](Style& s) {
                                s.flexGrow = 3;
                                s.flexShrink = 1;
                                s.aspectRatio = 1.5f;
                                s.padding[int(Edge::Vertical)] = P(4);
                                if (pct) s.width = Pct(25);
                            },
                            0, 0, width, 8}}}}}}},
                     NaN, NaN});
    }
    // So is one whose column's room comes a float's error short of its
    // padding: a column padded 2.5 % of 56 and bordered 2 a side, 12.8
    // high of its content, leaves its sole flexible item 5.999999 of the
    // 6 its borders take. Held there, it takes nothing across from its
    // ratio, and is centred at its column's middle.
    c.push_back({"the sole flexible item a float's error short of its padding takes nothing across",
                 {[](Style& s) {
                      s.width = P(60);
                      s.border[int(Edge::Horizontal)] = 2;
                  },
                  0, 0, 60, 12.8f,
                  {{[](Style& s) {
                        s.padding[int(Edge::All)] = Pct(2.5f);
                        s.border[int(Edge::All)] = 2;
                        s.alignItems = Align::SpaceAround;
                    },
                    2, 0, 56, 12.8f,
                    {{[](Style& s) {
                          s.border[int(Edge::Vertical)] = 3;
                          s.flexGrow = 1;
                          s.flexShrink = 0.25f;
                          s.aspectRatio = 1.5f;
                      },
                      52.6f, 3.4f, 0, 6}}}}},
                 NaN, NaN});
    // The one item that grows and shrinks, bordered 10 on its right in a
    // row 5 wide, grows to 1.25 but is held at its border: it is laid out
    // at its basis of nothing all the same, and its min width of 0 lets the
    // room inside come to -10, of which its item's top margin of 50 % is
    // -5, so it is 15 high. A min of 0.5 holds it at its border as laid
    // out too: the room inside is nothing, and so is that margin.
    for (const auto& [name, minWidth, height] :
         {std::tuple{"the sole flexible item held at its padding is laid out at its basis of nothing", 0.0f, 15.0f},
          std::tuple{"the sole flexible item held at its padding by a min in points is laid out at it", 0.5f,
                     20.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(5);
                      },
                      0, 0, 5, height,
                      {{[minWidth = minWidth](Style& s) {
                            s.flexGrow = 0.25f;
                            s.flexShrink = 1;
                            s.minWidth = P(minWidth);
                            s.border[int(Edge::Right)] = 10;
                        },
                        0, 0, 10, height,
                        {{[](Style& s) {
                              s.margin[int(Edge::Top)] = Pct(50);
                              s.padding[int(Edge::Top)] = P(20);
                          },
                          0, 0, 0, 20}}},
                       {[](Style& s) { s.width = P(0); }, 10, 0, 0, height}}},
                     NaN, NaN});
    }
    // Words held so at their border in a column 85 high, stretched across
    // it, are first measured with its width still open, their top margin
    // of 7 % and their min width of 100 % then nothing, 59 wide. Measured
    // again at their basis of nothing once the column is 60 wide, they
    // come to their min of 60; stretched then at the 2 high their border
    // takes, the first measurement answers that (2 high, and 59 wide
    // within their start margin of 1), and they keep 59.
    c.push_back({"the sole flexible leaf held at its border keeps its first width stretched at that border",
                 {nullptr,
                  0, 0, 60, 85,
                  {{[](Style& s) { s.height = P(85); },
                    0, 0, 60, 85,
                    {{[](Style& s) {
                          s.margin[int(Edge::Start)] = P(1);
                          s.margin[int(Edge::Top)] = Pct(7);
                          s.border[int(Edge::All)] = 1;
                          s.flexGrow = 1;
                          s.flexShrink = 0.5f;
                          s.minWidth = Pct(100);
                      },
                      1, 4.2f, 59, 2, {}, WrappedWords<57>},
                     {[](Style& s) { s.height = P(120); }, 0, 6.2f, 60, 120}}}}},
                 NaN, NaN});
    // Words 17.5 wide that grow and shrink from a basis of nothing, in a
    // column in a column, come to their content's 40 for their basis while
    // the heights are open, and so does the outer column. Measured exactly
    // 40 high for that, the inner column starts them from nothing as its
    // sole flexible item; measured at most 40 high once the outer column
    // is laid out, it finds that start taken, and comes to nothing.
    c.push_back({"the sole flexible item's start from nothing outlasts a measurement that skips its line",
                 {nullptr,
                  0, 0, 17.5f, 40,
                  {{nullptr,
                    0, 0, 17.5f, 40,
                    {{nullptr,
                      0, 0, 17.5f, 0,
                      {{[](Style& s) {
                            s.flexGrow = 1;
                            s.flexShrink = 3;
                            s.flexBasis = P(0);
                            s.width = P(17.5f);
                        },
                        0, 0, 17.5f, 0, {}, WrappedWords<66>}}}}}}},
                 NaN, NaN});
    // Words 85 wide of ratio 1.5 and max height 33.3 %, below a box 250
    // high in a column in a column of a root 60 high, are measured for
    // their basis asked for their ratio's 56.67 held at that max of the
    // 60: 19.98. Measured again under the outer column's 269.98, and laid
    // out under the inner one's 306.67, they are asked for the 56.67 then,
    // which the first measurement does not answer: they come to 56.67, and
    // nothing takes its width from the 19.98.
    c.push_back({"a ratio leaf measured at a length its max held answers no request for the ratio's length",
                 {[](Style& s) { s.height = P(60); },
                  0, 0, 85, 60,
                  {{nullptr,
                    0, 0, 85, 269.98f,
                    {{nullptr,
                      0, 0, 85, 306.667f,
                      {{[](Style& s) { s.height = P(250); }, 0, 0, 85, 250},
                       {[](Style& s) {
                            s.width = P(85);
                            s.maxHeight = Pct(33.3f);
                            s.aspectRatio = 1.5f;
                        },
                        0, 250, 85, 56.667f, {}, WrappedWords<88>}}}}}}},
                 NaN, NaN});
    // Words 89 wide of ratio 0.75, bordered 2 a side, held at a max width
    // of 17.5 and a max height of 60 below a min of 250, in an open
    // column: measured for their basis at most 17.5 by 60 they wrap to 70
    // and the max holds them at 60. Stretched, they are asked for the
    // cross size their ratio gives that 60 (45) held at their max width:
    // 17.5 by 60, which that measurement answers, so the min never lifts
    // them (asked 45 wide, they would be bound afresh and held at 250).
    c.push_back({"stretched ratio words asked for their ratio's width held at their max keep their measured height",
                 {nullptr,
                  0, 0, 17.5f, 60,
                  {{[](Style& s) {
                        s.border[int(Edge::Horizontal)] = 2;
                        s.minHeight = P(250);
                        s.maxWidth = P(17.5f);
                        s.maxHeight = P(60);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 17.5f, 60, {}, WrappedWords<89>}}},
                 NaN, NaN});
    // A wrapping row 12 wide of ratio 1.5 and height 100 % of a row with
    // no height is offered at most the 8 its ratio gives: no share of any
    // room, so it comes to its line's 3 and ends that line in those 3, not
    // in the 8.
    c.push_back({"a wrapping ratio row whose percentage height refers to no height aligns its lines in its content",
                 {WrapRow,
                  0, 0, 12, 8,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.alignContent = Align::FlexEnd;
                        s.width = P(12);
                        s.height = Pct(100);
                        s.aspectRatio = 1.5f;
                    },
                    0, 0, 12, 3,
                    {{[](Style& s) { s.height = P(3); }, 0, 0, 0, 3}}}}},
                 NaN, NaN});
    // A column whose one item grows and shrinks from a basis of nothing,
    // 250 high, is measured 250 high with its height open, then at 250,
    // where that item takes its share from nothing, and then at most 250,
    // where it keeps that share: nothing. So the column comes to nothing
    // in a column 250 high, its item's inset notwithstanding.
    c.push_back({"a sole flexible item keeps its share of nothing as its column is measured again",
                 {nullptr, 0, 0, 60, 250,
                  {{nullptr, 0, 0, 60, 250,
                    {{nullptr, 0, 0, 60, 0,
                      {{[](Style& s) {
                            s.position[int(Edge::Top)] = P(5);
                            s.flexBasis = P(0);
                            s.flexGrow = 0.5f;
                            s.flexShrink = 0.5f;
                            s.width = P(60);
                            s.height = P(250);
                        },
                        0, 5, 60, 0}}}}}}},
                 NaN, NaN});
    // An item 5 high with an aspect ratio of 0.75 and a max width of 10
    // is held at the 12 of its padding: it takes the 13.3 its ratio gives
    // its max across, and keeps it, stretched or not, its height being set.
    c.push_back({"a ratio item with a height held at a max below its padding keeps its max's ratio across",
                 {Row, 0, 0, 12, 40 / 3.0f,
                  {{[](Style& s) {
                        s.height = P(5);
                        s.maxWidth = P(10);
                        s.aspectRatio = 0.75f;
                        s.padding[int(Edge::Right)] = P(12);
                    },
                    0, 0, 12, 40 / 3.0f}}},
                 NaN, NaN});
    // An item with an aspect ratio of 1, held at its max height of 20 below
    // its top padding of 30, is 30 wide stretched (the ratio of the height
    // its padding gives it) but 20 wide beside an auto margin across, as at
    // the start (the ratio of its max).
    for (const auto& [name, autoMargin, width] :
         {std::tuple{"a stretched ratio item held below its padding takes its padded size's ratio across", false, 30.0f},
          std::tuple{"a ratio item held below its padding beside an auto margin across keeps its max's ratio", true,
                     20.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 100, 100,
                      {{[a = autoMargin](Style& s) {
                            s.aspectRatio = 1;
                            s.maxHeight = P(20);
                            s.padding[int(Edge::Top)] = P(30);
                            if (a) s.margin[int(Edge::Right)] = Value::AutoValue();
                        },
                        0, 0, width, 30}}}});
    }
    // An item with an aspect ratio of 1.5 and 4 of padding on every side, its
    // max height of nothing below its min of 10, is held at nothing in its
    // line: the column counts the padding across, not the 12 its padding's
    // height would give, and the item itself comes to its min, 15 wide.
    c.push_back({"a ratio item held at a max below its min and its padding counts its padding across",
                 {nullptr, 0, 0, 8, 10,
                  {{[](Style& s) {
                        s.minHeight = P(10);
                        s.maxHeight = P(0);
                        s.aspectRatio = 1.5f;
                        s.padding[int(Edge::All)] = P(4);
                    },
                    0, 0, 15, 10}}},
                 NaN, NaN});
    // A ratio item 0 wide whose 4 of border and 10 % bottom padding hold
    // it, measured first while its column's width was open (4 high), keeps
    // that measurement once the column is 3 wide, but its base size is
    // held at the 4.3 its padding now makes: the column measured within its
    // owner's 14 comes to 14.3 with the item 10 high below it.
    c.push_back({"a ratio item measured again under a wider owner takes the basis its padding now holds it at",
                 {nullptr, 0, 0, 3, 14,
                  {{nullptr, 0, 0, 3, 14,
                    {{nullptr, 0, 0, 3, 14.3f,
                      {{[](Style& s) {
                            s.width = P(0);
                            s.aspectRatio = 0.75f;
                            s.border[int(Edge::Top)] = 4;
                            s.padding[int(Edge::Bottom)] = Pct(10);
                        },
                        0, 0, 3.225f, 4.3f},
                       {[](Style& s) { s.height = P(10); }, 0, 4.3f, 3, 10}}}}}}},
                 NaN, NaN});
    // Words with an aspect ratio of 1.5 stretched across a column 15 wide,
    // first measured at 15 by 10 while their percentage margins (1 % at the
    // left, 4 % all round) had no width to refer to: stretched inside the
    // margins they are asked for 14.25 by 9.5, whose margin box falls on the
    // pixels of that measurement, and keep it, on the grid, as their basis.
    c.push_back({"stretched ratio words keep a measurement on the same pixels as their basis",
                 {nullptr, 0, 0, 15, 10,
                  {{nullptr, 0, 0, 15, 10,
                    {{[](Style& s) {
                          s.aspectRatio = 1.5f;
                          s.margin[int(Edge::Left)] = Pct(1);
                          s.margin[int(Edge::All)] = Pct(4);
                      },
                      0, 0, 15, 10, {}, WrappedWords<21>}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Words of ratio 1.5 and shrink 0.25 with a margin of -2.5 above, in a
    // row-reverse 10 high where they shrink from 1.5 by 1 to 1.125 by 0.75:
    // their margin box across, -1.5 as measured and -1.75 now, falls on two
    // pixels, for a half rounds up on the grid (not away from nothing), so
    // they are laid out again and come to 2 pixels high, not 1.
    c.push_back({"a negative margin box a half below a pixel falls on the pixel above it",
                 {nullptr, 0, 0, 0, 10,
                  {{nullptr, 0, 0, 0, 10,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::RowReverse;
                          s.height = P(10);
                      },
                      0, 0, 0, 10,
                      {{[](Style& s) {
                            s.margin[int(Edge::Top)] = P(-2.5f);
                            s.margin[int(Edge::End)] = P(-7);
                            s.flexShrink = 0.25f;
                            s.height = P(1);
                            s.aspectRatio = 1.5f;
                        },
                        5, -3, 2, 2, {}, WrappedWords<85>},
                       {[](Style& s) { s.padding[int(Edge::All)] = P(2.5f); }, 1, 0, 5, 10},
                       {[](Style& s) { s.margin[int(Edge::Left)] = P(2.5f); }, 1, 0, 0, 10}}}}}}},
                 0, NaN, Direction::LTR, 1.0f});
    // Words 31 wide padded 2.5 above, under a max height of 25 % in a
    // column of open height: measured while the max had nothing to refer
    // to, they came to 3.125, a quarter of their 12.5, and the column with
    // them; laid out then at exactly their padding under that max of the
    // column's 3.125, on the pixel of 3.125, they are laid out again, and
    // their box rounds up to 3, not 4.
    c.push_back({"words whose percentage max came to a length are laid out again on the same pixel",
                 {nullptr, 0, 0, 31, 3,
                  {{nullptr, 0, 0, 31, 3,
                    {{[](Style& s) {
                          s.padding[int(Edge::Top)] = P(2.5f);
                          s.maxHeight = Pct(25);
                      },
                      0, 0, 31, 3, {}, WrappedWords<31>}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // Words with margins of 7 left and right and 5 % padding at either
    // side, at the start of a column whose width came to 12 and then 15.2:
    // measured first in 12, 2 less than nothing inside their margins, they
    // came to the 1.2 of their padding; in 15.2 they are offered 1.2 at
    // most, within the 12 their margin box had, and keep that measurement
    // rather than the 1.52 their padding now makes.
    c.push_back({"words offered a room below nothing keep that measurement for a wider room their margin box had",
                 {nullptr, 0, 0, 15, 10,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.aspectRatio = 1.5f;
                    },
                    0, 0, 15, 10,
                    {{[](Style& s) { s.margin[int(Edge::All)] = Pct(10); },
                      1.5f, 1.5f, 15.2f, 7,
                      {{[](Style& s) {
                            s.margin[int(Edge::Horizontal)] = P(7);
                            s.padding[int(Edge::Horizontal)] = Pct(5);
                            s.alignSelf = Align::FlexStart;
                        },
                        7, 0, 1.2f, 100, {}, WrappedWords<10>}}}}}}},
                 NaN, NaN});
    // So is an empty box with vertical margins and a top padding of 12 %
    // and a max height of 40, in a row-reverse held at a min of 333 in a
    // row 1000 wide: measured while the row-reverse's width was open, its
    // padding and margins of 120 leave its margin box 120 of room, less
    // than nothing inside; laid out at 333, its margins of 39.96 leave the
    // same 120, and it keeps the 120 its padding came to, so the
    // row-reverse is 199.92 high, though the box is then stretched and
    // held at its max.
    c.push_back({"an empty box offered a room below nothing keeps that measurement for the same room its margin box had",
                 {nullptr, 0, 0, 1000, 119.88f,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignItems = Align::FlexStart;
                    },
                    0, 0, 1000, 119.88f,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::RowReverse;
                          s.minWidth = P(333);
                      },
                      0, 0, 333, 199.92f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Vertical)] = Pct(12);
                            s.padding[int(Edge::Top)] = Pct(12);
                            s.maxHeight = P(40);
                        },
                        333, 39.96f, 0, 40}}}}}}},
                 1000, NaN});
    // A column 345.4 high (its height measured while percentages had
    // nothing to refer to) overflows once laid out: an item 17.5 high and
    // a box whose base size is its measurement at its 50 % max, both
    // shrinking by 0.5, are stopped at nothing by the first pass, which
    // leaves no shrinking to share, to the last float step, so each loses
    // its factor times its basis: 8.75 and 55.47 high. That box's basis is
    // its centred items' reach, summed from its leading space on as the
    // layout library sums it (from the other end it comes a float step
    // short, and the two shrink to nothing).
    c.push_back({"items stopped at nothing with no shrinking left to share lose their factors of their bases",
                 {nullptr, 0, 0, 60, 345.4f,
                  {{nullptr, 0, 0, 60, 345.4f,
                    {{[](Style& s) { s.height = P(250); }, 0, 0, 60, 250},
                     {[](Style& s) {
                          s.margin[int(Edge::Bottom)] = P(4);
                          s.flexShrink = 0.5f;
                          s.height = P(17.5f);
                      },
                      0, 250, 60, 8.75f},
                     {[](Style& s) {
                          s.margin[int(Edge::Top)] = P(-1);
                          s.aspectRatio = 1.5f;
                      },
                      0, 261.75f, 61.5f, 41},
                     {[](Style& s) {
                          s.padding[int(Edge::Bottom)] = P(7);
                          s.border[int(Edge::Bottom)] = 4;
                          s.border[int(Edge::Top)] = 4;
                          s.height = Pct(25);
                      },
                      0, 302.75f, 60, 86.35f, {}, WrappedWords<33>},
                     {[](Style& s) {
                          s.justifyContent = Justify::Center;
                          s.flexShrink = 0.5f;
                          s.width = P(60);
                          s.maxHeight = Pct(50);
                      },
                      0, 389.1f, 60, 55.4675f,
                      {{[](Style& s) { s.margin[int(Edge::All)] = P(7); }, 7, -113.5146f, 46, 0},
                       {[](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(2.5f);
                            s.padding[int(Edge::Vertical)] = Pct(12);
                        },
                        0, -106.5146f, 60, 14.4f},
                       {[](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(1);
                            s.border[int(Edge::Vertical)] = 2;
                            s.minHeight = Pct(75);
                        },
                        0, -89.6146f, 60, 259.05f},
                       {[](Style& s) {
                            s.border[int(Edge::Top)] = 4;
                            s.height = Pct(10);
                        },
                        0, 170.4354f, 60, 5.54675f, {}, WrappedWords<20>}}}}}}},
                 NaN, NaN});
    // A column held at its min of 250, offered no height: an item's min
    // of 50 % and max of 30 % are of nothing for its basis, so only its
    // line's growing (a quarter of 250) sizes it; held then in limits of
    // the 250 (125 and 75), the max wins, though it grew short of it.
    c.push_back({"an item grown short of a percentage max below its min of no room comes to the max",
                 {[](Style& s) { s.minHeight = P(250); },
                  0, 0, 0, 250,
                  {{[](Style& s) {
                        s.flexGrow = 0.25f;
                        s.minHeight = Pct(50);
                        s.maxHeight = Pct(30);
                    },
                    0, 0, 0, 75},
                   {[](Style& s) { s.height = P(10); }, 0, 75, 0, 10}}},
                 NaN, NaN});
    // The sole flexible item of a row (grow 2, shrink 0.25), in another
    // direction than the row's, with 12 of padding at the right and 4 at its
    // end, after an item 85 wide in a row 100 wide that ends its items: it
    // grows from nothing held at its padding as the row reads it, and its
    // box comes to its padding as it reads it. Read 16 by a right-to-left
    // row (4 by itself), its share of 15 falls short: its line counts it at
    // nothing, and it comes out 4 wide past the row's end. Read 4 by a
    // left-to-right row (16 by itself), its share is counted, and its box
    // reaches past it to 16. Beside a leaf or a box of items alike.
    for (const auto& [name, rowRtl, firstLeft, left, width] :
         {std::tuple{"the sole flexible item held at the row's reading of its padding counts for nothing", true,
                     15.0f, 100.0f, 4.0f},
          std::tuple{"the sole flexible item past the row's reading of its padding counts for its share", false,
                     0.0f, 85.0f, 16.0f}}) {
        for (const bool firstHoldsItems : {false, true}) {
            std::vector<Box> firstItems;
            if (firstHoldsItems) firstItems.push_back({nullptr, 0, 0, 85, 0});
            c.push_back({name,
                         {[rtl = rowRtl](Style& s) {
                              s.flexDirection = rtl ? FlexDirection::RowReverse : FlexDirection::Row;
                              s.direction = rtl ? Direction::RTL : Direction::LTR;
                              s.justifyContent = Justify::FlexEnd;
                          },
                          0, 0, 100, 10,
                          {{[](Style& s) { s.width = P(85); }, firstLeft, 0, 85, 10, firstItems},
                           {[rtl = rowRtl](Style& s) {
                                s.direction = rtl ? Direction::LTR : Direction::RTL;
                                s.padding[int(Edge::Right)] = P(12);
                                s.padding[int(Edge::End)] = P(4);
                                s.flexGrow = 2;
                                s.flexShrink = 0.25f;
                            },
                            left, 0, width, 10}}},
                         100, 10});
        }
    }
    // A row offered its max of 5 below its min of 30, at the end: an item
    // 40 wide is moved back by the 35 the max leaves it and reaches only
    // the 5 that the box then holds at its min; one 3 wide reaches the 30
    // of its min, which the box holds at its max. With a padding of 7 at
    // the left, one 30 wide is moved back by 32 and reaches 2 short of
    // nothing, so the box comes to the 5 its padding then makes and is
    // held at its min. On either path.
    for (const auto& [name, width, minHeight, padding, rowWidth, left] :
         {std::tuple{"items moved back past a max below the min reach short of it", 40.0f, NaN, 0.0f, 30.0f, -35.0f},
          std::tuple{"items moved back past a max below the min reach short of it, measured", 40.0f, 1.0f, 0.0f,
                     30.0f, -35.0f},
          std::tuple{"items moved on to a min above the max reach past it", 3.0f, NaN, 0.0f, 5.0f, 27.0f},
          std::tuple{"items moved back past a max below the min and the padding reach less than nothing", 30.0f,
                     NaN, 7.0f, 30.0f, -25.0f},
          std::tuple{"items moved back past a max below the min and the padding reach less than nothing, measured",
                     30.0f, 1.0f, 7.0f, 30.0f, -25.0f}}) {
        c.push_back({name,
                     {[p = padding](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.justifyContent = Justify::FlexEnd;
                          s.minWidth = P(30);
                          s.maxWidth = P(5);
                          s.padding[int(Edge::Left)] = P(p);
                      },
                      0, 0, rowWidth, 100,
                      {{[w = width, mh = minHeight](Style& s) {
                            s.width = P(w);
                            if (!std::isnan(mh)) s.minHeight = P(mh);
                        },
                        left, 0, width, 100}}}});
    }
    // A column of min 33.3 and max 0 ends boxes 60 and 20 high, the second
    // above a margin of 3.0275, in its max: placed one after the other
    // from 83.0275 back, they reach 0.0000038 past the max of nothing, and
    // the column is held at that max, not at its min. On either path.
    for (const auto& [name, minWidth] : {std::tuple{"items ended in a max below the min reach it as placed", NaN},
                                         std::tuple{"items ended in a max below the min reach it as placed, "
                                                    "measured",
                                                    1.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.justifyContent = Justify::FlexEnd;
                          s.minHeight = P(33.3f);
                          s.maxHeight = P(0);
                      },
                      0, 0, 43.25f, 0,
                      {{[](Style& s) { s.height = P(60); }, 0, -83.0275f, 43.25f, 60},
                       {[mw = minWidth](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(3.0275f);
                            s.height = P(20);
                            if (!std::isnan(mw)) s.minWidth = P(mw);
                        },
                        0, -23.0275f, 43.25f, 20}}},
                     43.25f, NaN});
    }
    // An item with an aspect ratio of 1.5 that its row grows, held at a
    // max of nothing below its 3 of border, takes the 2 its ratio gives
    // the 3 it came to, not its max's nothing, at the start or stretched,
    // the sole flexible item as the others (its share before its limits
    // was more than its border).
    for (const auto& [name, shrink, align] :
         {std::tuple{"a ratio item grown and held at a max below its border takes its border's ratio", 0.0f,
                     Align::FlexStart},
          std::tuple{"the sole flexible ratio item held at a max below its border takes its border's ratio", 1.0f,
                     Align::Auto}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 100, 2,
                      {{Row, 0, 0, 100, 2,
                        {{[sh = shrink, a = align](Style& s) {
                              s.border[int(Edge::Left)] = 3;
                              s.flexGrow = 1;
                              s.flexShrink = sh;
                              s.maxWidth = P(0);
                              s.aspectRatio = 1.5f;
                              s.alignSelf = a;
                          },
                          0, 0, 3, 2}}}}},
                     100, NaN});
    }
    // A box given no width but a min of 4 inside 16 of padding shares out
    // the 4 less the padding, -12, centring its item 6 before the padding
    // edge on either axis; without the min the room is none.
    struct BelowPadding {
        const char* name;
        bool row;
        float minWidth, left;
    };
    for (const BelowPadding& b : {BelowPadding{"a min below the padding centres across in less than nothing", false, 4, 2},
                                  BelowPadding{"a min below the padding centres along in less than nothing", true, 4, 2},
                                  BelowPadding{"without a min the room inside the padding is none", true, NaN, 8}}) {
        c.push_back({b.name,
                     {nullptr, 0, 0, 100, 100,
                      {{[b](Style& s) {
                            if (b.row) s.flexDirection = FlexDirection::Row;
                            s.justifyContent = Justify::Center;
                            s.alignItems = Align::Center;
                            s.width = P(0);
                            if (!std::isnan(b.minWidth)) s.minWidth = P(b.minWidth);
                            s.padding[int(Edge::Horizontal)] = P(8);
                        },
                        0, 0, 16, 0, {{nullptr, b.left, 0, 0, 0}}}}}});
    }
    // So does a wrapping row offered at most less than its border (a
    // column's 0 for an item it does not stretch): with a min of 0 its
    // border of 1 leaves -1 inside, which its item is ended in, 1 before
    // the border's edge, and centred in, half as far; a min of 0.5 holds
    // that room at -0.5.
    for (const auto& [name, justify, minWidth, left] :
         {std::tuple{"a wrapping row offered less than its border ends its item in less than nothing", Justify::FlexEnd,
                     0.0f, 0.0f},
          std::tuple{"a wrapping row offered less than its border centres its item in less than nothing",
                     Justify::Center, 0.0f, 0.5f},
          std::tuple{"a wrapping row offered less than its border ends its item in the room its min leaves",
                     Justify::FlexEnd, 0.5f, 0.5f}}) {
        const Justify rowJustify = justify;
        const float rowMin = minWidth;
        c.push_back({name,
                     {nullptr, 0, 0, 0, 0,
                      {{[rowJustify, rowMin](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.justifyContent = rowJustify;
                            s.alignSelf = Align::FlexStart;
                            s.minWidth = P(rowMin);
                            s.border[int(Edge::Left)] = 1;
                        },
                        0, 0, 1, 0, {{nullptr, left, 0, 0, 0}}}}},
                     0, NaN});
    }
    // Right to left, a border of 3 on the left and one of 0 at the end (the
    // left too): the column's items take the end's, but the width that caps
    // an absolute box's words is the 30 inside the left border as styled,
    // and the box is set against the right edge, 3 from the left.
    c.push_back({"an absolute box's words wrap within the left border as styled, not as the end one maps over it",
                 {nullptr, 0, 0, 320, 0,
                  {{[](Style& s) {
                        s.border[int(Edge::Left)] = 3;
                        s.border[int(Edge::End)] = 0;
                        s.width = P(33);
                    },
                    287, 0, 33, 0,
                    {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 3, 0, 30, 30, {},
                      WrappedWords<81>}}}}},
                 320, NaN, Direction::RTL});
    // A wrapping root given a main size of 0 and 12 of padding at its end
    // breaks its lines in its min less the padding, less than nothing, so
    // its second item starts a line of its own and the empty first line is
    // none across; without the min the room is none, and both items share
    // one line 12 across.
    struct BreaksBelowPadding {
        const char* name;
        bool row;
        float min, firstAcross, secondAlong;
    };
    for (const BreaksBelowPadding& b :
         {BreaksBelowPadding{"a min below the padding breaks every item onto its own line", false, 10, 0, 0},
          BreaksBelowPadding{"a min of none below the padding breaks along a row too", true, 0, 0, 0},
          BreaksBelowPadding{"without a min the lines break in no room inside the padding", false, NaN, 12, 0}}) {
        const float across = 12;
        c.push_back({b.name,
                     {[b](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          if (b.row) s.flexDirection = FlexDirection::Row;
                          (b.row ? s.width : s.height) = P(0);
                          if (!std::isnan(b.min)) (b.row ? s.minWidth : s.minHeight) = P(b.min);
                          s.padding[int(b.row ? Edge::Right : Edge::Bottom)] = P(12);
                      },
                      0, 0, b.row ? 12.0f : 100.0f, b.row ? 100.0f : 12.0f,
                      {{nullptr, 0, 0, b.row ? 0 : b.firstAcross, b.row ? b.firstAcross : 0},
                       {[b, across](Style& s) { (b.row ? s.height : s.width) = P(across); },
                        b.row ? b.secondAlong : 0, b.row ? 0 : b.secondAlong, b.row ? 0 : across,
                        b.row ? across : 0}}}});
    }
    // A row sized by its content with a min of 40 above its max of 20 (the
    // box itself comes to the max) shares out the min's room to items that
    // want less than it, and the max's to items that want more than both.
    for (const auto& [name, width, left] : {std::tuple{"content below a min above the max is centred in the min", 30.0f, 5.0f},
                                            std::tuple{"content past a min above the max is centred in the max", 50.0f, -15.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.justifyContent = Justify::Center;
                          s.minWidth = P(40);
                          s.maxWidth = P(20);
                      },
                      0, 0, 20, 100, {{[w = width](Style& s) { s.width = P(w); }, left, 0, width, 100}}}});
    }
    // A root given 120 with a min of 40 above its max of 20 lays its items
    // out in the 40 but comes to 20 itself: right to left, an item 10 wide
    // at the start stands 10 from the left of that box, and so does an
    // absolute box set against its right edge.
    struct HeldRoot {
        const char* name;
        Direction direction;
        bool absolute;
    };
    for (const HeldRoot& h : {HeldRoot{"a root held at its max places items from its far side against its box", Direction::RTL, false},
                              HeldRoot{"a root held at its max places absolute boxes against its box", Direction::LTR, true}}) {
        c.push_back({h.name,
                     {[](Style& s) {
                          s.width = P(120);
                          s.minWidth = P(40);
                          s.maxWidth = P(20);
                      },
                      0, 0, 20, 100,
                      {{[h](Style& s) {
                            s.width = P(10);
                            s.height = P(5);
                            s.alignSelf = Align::FlexStart;
                            if (h.absolute) {
                                s.positionType = flex::PositionType::Absolute;
                                s.position[int(Edge::Right)] = P(0);
                            }
                        },
                        10, 0, 10, 5}}},
                     100, 100, h.direction});
    }
    // Absolute boxes whose max (20) is below their min (60) on one axis: a
    // size above the max comes to the max, any other below the min to the
    // min, once for a size given or a measured leaf's content, twice for a
    // box measured for its content (its main axis measured at the min, its
    // cross axis, held twice already, at the max); between insets the room
    // is held with the padding before all that.
    struct HeldAbsolute {
        const char* name;
        std::function<void(Style&)> style;
        flex::MeasureFunc measure;
        bool withChild;
        float width, height;
    };
    const auto absoluteMinAboveMax = [](Style& s, bool row) {
        s.positionType = flex::PositionType::Absolute;
        (row ? s.minWidth : s.minHeight) = P(60);
        (row ? s.maxWidth : s.maxHeight) = P(20);
    };
    for (const HeldAbsolute& h :
         {HeldAbsolute{"absolute measured leaf comes to the min past content below it",
                       [=](Style& s) { absoluteMinAboveMax(s, false); }, Words, false, 60, 60},
          HeldAbsolute{"absolute box measured along its main axis comes to the max",
                       [=](Style& s) { absoluteMinAboveMax(s, false); }, nullptr, true, 0, 20},
          HeldAbsolute{"absolute box measured across comes to the min", [=](Style& s) { absoluteMinAboveMax(s, true); },
                       nullptr, true, 60, 0},
          HeldAbsolute{"absolute box given a size below the min comes to the min",
                       [=](Style& s) {
                           absoluteMinAboveMax(s, false);
                           s.width = P(60);
                           s.height = P(7);
                       },
                       nullptr, false, 60, 60},
          HeldAbsolute{"absolute box between insets is held with its padding past a max of none",
                       [=](Style& s) {
                           s.positionType = flex::PositionType::Absolute;
                           s.minWidth = P(30);
                           s.maxWidth = P(0);
                           s.padding[int(Edge::Horizontal)] = P(4);
                           s.position[int(Edge::Horizontal)] = P(0);
                           s.height = P(50);
                       },
                       nullptr, false, 8, 50}}) {
        Box box{h.style, 0, 0, h.width, h.height, {}, h.measure};
        if (h.withChild) box.children.push_back({nullptr, 0, 0, std::min(h.width, 20.0f), 0});
        c.push_back({h.name, {nullptr, 0, 0, 100, 100, {box}}});
    }
    // A height of 50 given to a box measured across, held at its max of
    // 12.7, is handed on with its top margin of 12 before it is held
    // again: the float that comes back passes 12.7 by a hair, so the max
    // holds it where otherwise its min of 85 would win.
    c.push_back({"absolute box given a size past its max stays at the max after its margins' round trip",
                 {nullptr,
                  0,
                  0,
                  100,
                  100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.height = P(50);
                        s.minHeight = P(85);
                        s.maxHeight = P(12.7f);
                        s.margin[int(Edge::Top)] = P(12);
                    },
                    0, 12, 0, 12.7f}}}});
    // Such a box that is a wrapping row, whose items break into two lines
    // in the room it was offered, comes to that room held as a size of its
    // own and then held again: past the max the min wins (100 wide), within
    // it the max (15 wide).
    for (const auto& [name, room, width] :
         {std::tuple{"absolute wrapping row filling a room past its max comes to its min", 100.0f, 60.0f},
          std::tuple{"absolute wrapping row filling a room within its max comes to its max", 15.0f, 20.0f}}) {
        const float rootWidth = room, boxWidth = width;
        c.push_back({name,
                     {[=](Style& s) { s.width = P(rootWidth); }, 0, 0, rootWidth, 100,
                      {{[=](Style& s) {
                            absoluteMinAboveMax(s, true);
                            Row(s);
                            s.flexWrap = flex::Wrap::Wrap;
                        },
                        0, 0, boxWidth, 20,
                        {{[](Style& s) { s.width = P(15); s.height = P(10); }, 0, 0, 15, 10},
                         {[](Style& s) { s.width = Pct(90); s.height = P(10); }, 0, 10, 54, 10}}}}}});
    }
    // Between a top inset of 12 and a bottom one of 12 % of 33.3 the box
    // is 33.3 less their sum, a float a hair above the one taking each off
    // in turn gives: its item's max of 10 % of it then survives the round
    // trip through the item's margins, so the item's min wins over it.
    c.push_back({"absolute box between a point and a percentage inset takes their sum off",
                 {[](Style& s) { s.height = P(33.2999992f); }, 0, 0, 100, 33.3f,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::Top)] = P(12);
                        s.position[int(Edge::Bottom)] = Pct(12);
                    },
                    0, 12, 0, 17.304f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(7);
                          s.minHeight = P(60);
                          s.maxHeight = Pct(10);
                      },
                      0, 7, 0, 60}}}}}});
    // An absolute box given a height of 40 with a max of 100 %, laid out
    // again in the same room within one layout, keeps the height its max
    // held it at the first time: its column, stretched first to its row's
    // 20, is then stretched to the 85 a baseline sibling gives the line,
    // and the box stays at 20. In a column laid out open across a wrapping
    // row's line it is laid out afresh: an earlier layout of that column
    // at nothing across held it at 50 % of nothing, and it now comes to
    // its 33.3 below 50 % of the column's 85.
    const auto absoluteGivenHeight = [](float height, float maxPercent) {
        return [=](Style& s) {
            s.positionType = flex::PositionType::Absolute;
            s.height = P(height);
            s.maxHeight = Pct(maxPercent);
        };
    };
    c.push_back({"absolute box held by a percentage max keeps that height when its container is stretched again",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { Row(s); s.height = P(20); }, 0, 0, 100, 20,
                    {{[](Style& s) { s.width = P(10); }, 0, 0, 10, 85, {{absoluteGivenHeight(40, 100), 0, 0, 0, 20}}},
                     {[](Style& s) {
                          s.alignSelf = Align::Baseline;
                          s.width = P(10);
                          s.height = P(85);
                      },
                      10, 0, 10, 85}}}}}});
    c.push_back({"absolute box with a percentage max is laid out afresh in a column laid out open across its line",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        Row(s);
                        s.flexWrap = flex::Wrap::WrapReverse;
                        s.width = P(0);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 0, 0,
                    {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, -85, 0, 85,
                      {{[](Style& s) { s.height = P(85); }, 0, 0, 0, 85},
                       {absoluteGivenHeight(33.2999992f, 50), 0, 0, 0, 33.3f}}}}}}}});
    // An absolute box measured at most as wide as a parent's padding box its
    // own border already fills leaves its items no room: an item sized by
    // its content comes to nothing there, but one with a percentage width
    // has no width until the box has one, so its content sizes the box and
    // the item then takes its share of it.
    for (const bool percent : {false, true})
        c.push_back({percent ? "percentage item in an absolute box with no room is measured by its content"
                             : "item in an absolute box with no room comes to nothing",
                     {[](Style& s) { s.padding[int(Edge::Horizontal)] = P(1); }, 0, 0, 2, 0,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.border[int(Edge::Right)] = 3;
                        },
                        1, 0, percent ? 11.0f : 3.0f, 0,
                        {{[=](Style& s) {
                              if (percent) s.width = Pct(10);
                          },
                          0, 0, percent ? 1.0f : 0.0f, 0,
                          {{[](Style& s) { s.border[int(Edge::Horizontal)] = 4; }, 0, 0, 8, 0}}}}}}},
                     0, NaN, Direction::LTR, 1.0f});
    // A percentage of a root with no width is no width: held at a max of
    // nothing, the item is offered no room and comes to nothing, its
    // content left to overflow it, as an item without a width would.
    c.push_back({"percentage item of an owner with no width held at a max of nothing comes to nothing",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) {
                        s.width = Pct(100);
                        s.maxWidth = P(0);
                    },
                    0, 0, 0, 0,
                    {{[](Style& s) { s.height = P(10); }, 0, 0, 0, 10}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Laid out along a reversed column at its min of 60 and held at its
    // max of 20, the box places its item from its own bottom edge.
    c.push_back({"absolute box held past the size it was laid out in places its items against its box",
                 {nullptr, 0, 0, 100, 100,
                  {{[=](Style& s) {
                        absoluteMinAboveMax(s, false);
                        s.flexDirection = FlexDirection::ColumnReverse;
                    },
                    0, 0, 5, 20,
                    {{[](Style& s) {
                          s.width = P(5);
                          s.height = P(5);
                      },
                      0, 15, 5, 5}}}}}});
    // Measured at its min of 60 and held at its max of 20, the box lays its
    // own absolute boxes out in the 20 only: a percentage limit of theirs
    // refers to that, not to the 60 the box was first laid out in (a min of
    // 100 % comes to 20, a max of 50 % holds content 30 high at 10).
    for (const auto& [name, min, max, content, height] :
         {std::tuple{"absolute box in a held absolute box takes its percentage min of the held box", 100.0f, NaN, NaN,
                     20.0f},
          std::tuple{"absolute box in a held absolute box takes its percentage max of the held box", NaN, 50.0f, 30.0f,
                     10.0f}}) {
        Box inner{[min = min, max = max](Style& s) {
                      s.positionType = flex::PositionType::Absolute;
                      s.width = P(5);
                      if (!std::isnan(min)) s.minHeight = Pct(min);
                      if (!std::isnan(max)) s.maxHeight = Pct(max);
                  },
                  0, 0, 5, height};
        if (!std::isnan(content))
            inner.children.push_back({[h = content](Style& s) { s.height = P(h); }, 0, 0, 5, content});
        c.push_back({name,
                     {nullptr, 0, 0, 100, 100,
                      {{[=](Style& s) { absoluteMinAboveMax(s, false); }, 0, 0, 0, 20, {inner}}}}});
    }
    // A column measured for its parent's line, whose items pass its max of
    // 120 once a min of 50 holds the middle one above its 10 % (12), ends or
    // centres them by the room their hypothetical sizes leave (120 - 130),
    // as the layout library measures it: the last item shrinking into the
    // max gives none of it back, so the column comes to its bases (92) less
    // that share, and the item shrinks to nothing in it. On either path (an
    // inset on the first item takes the general one).
    for (const auto& [name, justify, inset, height, lead] :
         {std::tuple{"a column ending items past its max by a min keeps the room their shrinking item took",
                     Justify::FlexEnd, false, 82.0f, -18.0f},
          std::tuple{"a column centring items past its max by a min keeps the room their shrinking item took",
                     Justify::Center, false, 87.0f, -6.5f},
          std::tuple{"a column ending items past its max by a min, one with an inset, keeps the room their shrinking "
                     "item took",
                     Justify::FlexEnd, true, 82.0f, -18.0f}}) {
        const Box column{[j = justify](Style& s) {
                             s.justifyContent = j;
                             s.maxHeight = P(120);
                         },
                         0,
                         0,
                         10,
                         height,
                         {{[i = inset](Style& s) {
                               s.width = P(10);
                               s.height = P(50);
                               if (i) s.position[int(Edge::Top)] = P(0);
                           },
                           0, lead, 10, 50},
                          {[](Style& s) {
                               s.height = Pct(10);
                               s.minHeight = P(50);
                           },
                           0, lead + 50, 10, 50},
                          {[](Style& s) {
                               s.height = P(30);
                               s.flexShrink = 1;
                           },
                           0, lead + 100, 10, 0}}};
        c.push_back({name, {nullptr, 0, 0, 10, 120, {{nullptr, 0, 0, 10, 120, {column}}}}, NaN, NaN});
    }
    // Measured words 10 high (11 with a border) under a max of 10 and a
    // min of 120: held once, content above the max comes to the max and
    // content at it to the min. The line holds them again, so each takes
    // the other limit out of its room: at the end of a column 120 high the
    // leaf of 120 starts 110 down, and the leaf of 10 at the top.
    for (const auto& [name, border, height, justify, top] :
         {std::tuple{"a measured leaf past a max below its min keeps the max in its line", 1.0f, 10.0f,
                     Justify::FlexStart, 0.0f},
          std::tuple{"a measured leaf past a max below its min takes the min out of its line", 1.0f, 10.0f,
                     Justify::FlexEnd, 0.0f},
          std::tuple{"a measured leaf at a max below its min keeps the min in its line", 0.0f, 120.0f,
                     Justify::FlexStart, 0.0f},
          std::tuple{"a measured leaf at a max below its min takes the max out of its line", 0.0f, 120.0f,
                     Justify::FlexEnd, 110.0f}}) {
        c.push_back({name,
                     {[j = justify](Style& s) {
                          s.justifyContent = j;
                          s.height = P(120);
                      },
                      0, 0, 100, 120,
                      {{[b = border](Style& s) {
                            s.border[int(Edge::Top)] = b;
                            s.minHeight = P(120);
                            s.maxHeight = P(10);
                        },
                        0, top, 100, height, {}, Words}}}});
    }
    // Measured words given a height and stretched across a column 40 wide,
    // under a max width of 5 below a min width of 20 (or 50 %): given both
    // sides they are not measured, and the min wins as it does over any
    // size given.
    for (const auto& [name, minWidth] :
         {std::tuple{"measured words given both sides come to a min above their max", P(20)},
          std::tuple{"measured words given both sides come to a percentage min above their max", Pct(50)}}) {
        c.push_back({name,
                     {[](Style& s) { s.width = P(40); }, 0, 0, 40, 20,
                      {{[mn = minWidth](Style& s) {
                            s.height = P(20);
                            s.minWidth = mn;
                            s.maxWidth = P(5);
                        },
                        0, 0, 20, 20, {}, Words}}},
                     NaN, NaN});
    }
    // A row 64 wide overflowed by an item of 60 and measured words (60
    // wide) under a max width below their min of 40, both shrinking: words
    // that measure within the max are held at the min, the other item
    // taking the whole overflow; words measured past it (a 10 % max refers,
    // as they are measured, to the room the row was offered: none, or 100
    // where the max the row resolves is 6.4) are held at the max in the
    // line and come to the min only as a box.
    for (const auto& [name, maxWidth, offered, first] :
         {std::tuple{"shrunk words within a max below their min come to the min in their line", P(5), 100.0f, 24.0f},
          std::tuple{"shrunk words within a percentage max of the room offered come to the min", Pct(10), 64.0f, 24.0f},
          std::tuple{"shrunk words measured past a percentage max keep it in their line", Pct(10), 100.0f, 57.6f},
          std::tuple{"shrunk words offered no room past a percentage max keep it in their line", Pct(10), NaN, 57.6f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(64);
                          s.height = P(100);
                      },
                      0, 0, 64, 100,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.flexShrink = 1;
                        },
                        0, 0, first, 100},
                       {[mx = maxWidth](Style& s) {
                            s.flexShrink = 1;
                            s.minWidth = P(40);
                            s.maxWidth = mx;
                        },
                        first, 0, 40, 100, {}, Words}}},
                     offered, offered});
    }
    // Such words with their height open, in a row 10 wide: their basis is
    // measured in those 10 (six lines), but shrunk and held at their min of
    // 40 they are measured again at their max of 20, as the layout library
    // measures them, and take three lines, alone or beside a box of 60 that
    // takes the overflow.
    for (const auto& [name, beside] :
         {std::tuple{"shrunk words whose content came within their max are measured at the max", false},
          std::tuple{"shrunk words beside a shrinking box are measured at their max", true}}) {
        std::vector<Box> items;
        if (beside)
            items.push_back({[](Style& s) {
                                 s.width = P(60);
                                 s.flexShrink = 1;
                             },
                             0, 0, 0, 30});
        items.push_back({[](Style& s) {
                             s.flexShrink = 1;
                             s.minWidth = P(40);
                             s.maxWidth = P(20);
                         },
                         0, 0, 40, 30, {}, Words});
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(10);
                      },
                      0, 0, 10, 30, items},
                     NaN, NaN});
    }
    // Words 20 wide with a min of 60 and a max of 25 %, in a row that a box
    // beside it shrinks to nothing: their max of the 250 the row was
    // offered stays above their min, but once the row shares out its room
    // of nothing the max comes to nothing below the min, and they are
    // measured at it (one word to a line, 60 lines) though their box comes
    // to the min.
    c.push_back({"words whose line resolves their percentage max below their min are measured at it",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.width = P(250);
                  },
                  0, 0, 250, 600,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexShrink = 1;
                    },
                    0, 0, 0, 600,
                    {{[](Style& s) {
                          s.flexShrink = 1;
                          s.width = P(20);
                          s.minWidth = P(60);
                          s.maxWidth = Pct(25);
                      },
                      0, 0, 60, 600, {}, Words}}},
                   {[](Style& s) { s.width = P(250); }, 0, 0, 250, 600}}},
                 NaN, NaN});
    // Down a column 64 high, words (stretched 60 wide) under a max height
    // of 15 below their min of 40 shrink beside an item of 200: the line
    // holds them at the min whether their content (10 or 20 high) measures
    // within the max or past it, as it holds any item, so the other item
    // takes the rest of the overflow (to 24); words measured past the max
    // keep it as a box.
    for (const auto& [name, measure, box] :
         {std::tuple{"shrunk words within a max height below their min are held at the min", Words, 40.0f},
          std::tuple{"shrunk words past a max height below their min are held at the min", LongWords, 15.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 60, 64,
                      {{[](Style& s) {
                            s.flexShrink = 1;
                            s.minHeight = P(40);
                            s.maxHeight = P(15);
                        },
                        0, 0, 60, box, {}, measure},
                       {[](Style& s) {
                            s.height = P(200);
                            s.flexShrink = 1;
                        },
                        0, box, 60, 24}}},
                     60, 64});
    }
    // Words given a width of their own (28.6) under a max of 5.7 below a
    // min of 40, shrinking beside an item of 60 in a row 57.25 wide, were
    // never measured against the max: their line holds them at the min as
    // it holds any item, and the other item takes the rest of the overflow.
    // They are still measured at the max, so 20 of words take four lines.
    for (const auto& [name, asBasis] : {std::pair{"shrunk words given a width are held at a min above their max", false},
                                        std::pair{"shrunk words given a basis are held at a min above their max", true}}) {
        c.push_back({name,
                     {Row, 0, 0, 57.25f, 40,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.flexShrink = 1;
                        },
                        0, 0, 17.25f, 40},
                       {[basis = asBasis](Style& s) {
                            (basis ? s.flexBasis : s.width) = P(28.625f);
                            s.flexShrink = 1;
                            s.minWidth = P(40);
                            s.maxWidth = P(5.725f);
                        },
                        17.25f, 0, 40, 40, {}, WrappedWords<20>}}},
                     57.25f, NaN});
    }
    // Words whose padding of 7 is past their max of 5 have no content that
    // could pass that max: shrunk in a row 0 wide, their line holds them
    // at their min of 17.5 as it holds words that fit within the max, so
    // they end the row 17.5 before its start, not the 7 of their padding.
    c.push_back({"shrunk words padded past a max below their min are held at the min",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.justifyContent = Justify::FlexEnd;
                  },
                  0, 0, 0, 380,
                  {{[](Style& s) {
                        s.padding[int(Edge::Right)] = P(7);
                        s.flexShrink = 1;
                        s.minWidth = P(17.5f);
                        s.maxWidth = P(5);
                    },
                    -17.5f, 0, 17.5f, 380, {}, WrappedWords<38>}}},
                 0, NaN});
    // Words 600 high, a min height of 250 above a max of 75 %, grow by half
    // the room a column 250 high leaves them. Their max refers, as their
    // base size is held, to the root's height (75 % of 100 or 200) and, as
    // their line shares its room out, to the column's (187.5): grown from
    // 75 to 162.5, short of that max, they come to their min as any item
    // does; grown from 150 to 200, past it, they are held at the max.
    for (const auto& [name, rootHeight, wordsHeight] :
         {std::tuple{"grown words short of a percentage max below their min come to the min", 100.0f, 250.0f},
          std::tuple{"grown words past a percentage max below their min keep the max", 200.0f, 187.5f}}) {
        c.push_back({name,
                     {[h = rootHeight](Style& s) { s.height = P(h); }, 0, 0, 100, rootHeight,
                      {{[](Style& s) { s.height = P(250); }, 0, 0, 100, 250,
                        {{[](Style& s) {
                              s.flexGrow = 0.5f;
                              s.width = P(0);
                              s.minHeight = P(250);
                              s.maxHeight = Pct(75);
                          },
                          0, 0, 0, wordsHeight, {}, Words}}}}}});
    }
    // The leaf of 10 in a column sized by its content: measured across at
    // the 120 its line holds it at, it keeps the 10 it was measured to
    // under its max before, and so does the column, at whose end it starts
    // 110 above.
    c.push_back({"a measured leaf held at a max below its min keeps it measured at its min",
                 {nullptr, 0, 0, 60, 10,
                  {{[](Style& s) { s.justifyContent = Justify::FlexEnd; }, 0, 0, 60, 10,
                    {{[](Style& s) {
                          s.border[int(Edge::Top)] = 1;
                          s.minHeight = P(120);
                          s.maxHeight = P(10);
                      },
                      0, -110, 60, 10, {}, Words}}}}},
                 NaN, NaN});
    // A wrapping row lays an item with a margin across out again at its
    // line's size: with a min width of 60 above its max of 30, the 60 it
    // came to is then held at the max, and an item inside it stays where
    // the 60 put it (at the end of a row, 50 along); aligned to the start,
    // the item is not laid out again and keeps its min.
    for (const auto& [name, align, width, childLeft] :
         {std::tuple{"an item laid out again in its wrapped line comes to a max below its min", Align::Stretch, 30.0f,
                     50.0f},
          std::tuple{"an item not laid out again in its wrapped line keeps a min above its max", Align::FlexStart,
                     60.0f, 50.0f}}) {
        c.push_back({name,
                     {[a = align](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignItems = a;
                      },
                      0, 0, 100, 100,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.justifyContent = Justify::FlexEnd;
                            s.margin[int(Edge::Top)] = P(1);
                            s.minWidth = P(60);
                            s.maxWidth = P(30);
                        },
                        0, align == Align::Stretch ? 1.0f : 0.0f, width, 0,
                        {{[](Style& s) { s.width = P(10); }, childLeft, 0, 10, 0}}}}}});
    }
    // Where the lines stretch, such an item is only measured before its
    // line is sized, at its min: laid out then at its line's size with its
    // margin, it is held at the max all the same, in a row of open size.
    c.push_back({"an item laid out at its stretched wrapped line comes to a max below its min",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 86, 0,
                  {{[](Style& s) {
                        s.margin[int(Edge::Left)] = P(1);
                        s.minWidth = P(85);
                        s.maxWidth = P(60);
                    },
                    1, 0, 60, 0}}},
                 NaN, NaN});
    // A wrapping row stretched to a max of 10 % of 57.25 below its min
    // of 40 breaks its lines in the room its min leaves, margins or not:
    // the box is 5.725 wide, but its items, 0 and 10, share one line.
    c.push_back({"a wrapping row with margins held at a max below its min breaks its lines in the min",
                 {nullptr, 0, 0, 57.25f, 29,
                  {{[](Style& s) {
                        s.margin[int(Edge::All)] = P(12);
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                        s.minWidth = P(40);
                        s.maxWidth = Pct(10);
                    },
                    12, 12, 5.725f, 5,
                    {{nullptr, 0, 0, 0, 5},
                     {[](Style& s) {
                          s.width = P(10);
                          s.height = P(5);
                      },
                      0, 0, 10, 5}}}}},
                 57.25f, NaN});
    // Across, the same: a min height of 60 above a max of 30 gives the
    // wrapped line 61 with the margin on top, and the item laid out again at
    // the 60 left is held at the max, its child of half its height laid out
    // at half the 60; a child of 100 holds the item at 30 first, and laid
    // out again at that, short of the max, it comes to the min.
    for (const auto& [name, childHeight, height, childLaid] :
         {std::tuple{"an item laid out again in its wrapped line comes to a max across below its min", Pct(50),
                     30.0f, 30.0f},
          std::tuple{"an item laid out again at its max across in its wrapped line comes to its min", P(100), 60.0f,
                     100.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 100, 100,
                      {{[](Style& s) {
                            s.margin[int(Edge::Top)] = P(1);
                            s.minHeight = P(60);
                            s.maxHeight = P(30);
                        },
                        0, 1, 10, height,
                        {{[ch = childHeight](Style& s) {
                              s.width = P(10);
                              s.height = ch;
                          },
                          0, 0, 10, childLaid}}}}}});
    }
    // So is an item with an aspect ratio, though it is laid out there for
    // the first time: its min of 45 takes it past the 40 its ratio gives
    // its width of 30; stretched to a line of 70 it is held at its max of
    // 35, while beside a sibling 40 high its line is its own 45 and it
    // stays at its min.
    for (const auto& [name, siblingHeight, height] :
         {std::tuple{"an item with a ratio stretched by its wrapped line comes to a max across below its min", 70.0f,
                     35.0f},
          std::tuple{"an item with a ratio as large as its wrapped line stays at its min above its max", 40.0f,
                     45.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 100, 100,
                      {{[](Style& s) {
                            s.width = P(30);
                            s.aspectRatio = 0.75f;
                            s.minHeight = P(45);
                            s.maxHeight = P(35);
                        },
                        0, 0, 30, height},
                       {[h = siblingHeight](Style& s) {
                            s.width = P(5);
                            s.height = P(h);
                        },
                        30, 0, 5, siblingHeight}}}});
    }
    // Without margins, an item the wrapped line stretches across (from
    // nothing to the 51 of the line) is laid out again too, and so held at
    // its max of 4 below its min of 10; in a right-to-left row its own item
    // then starts from the right of the 4 it came to, not of the 10.
    c.push_back({"an item stretched across its wrapped line comes to a max below its min",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 51, 10,
                  {{[](Style& s) { s.width = P(51); }, 0, 0, 51, 0},
                   {[](Style& s) {
                        s.minHeight = P(10);
                        s.maxHeight = P(4);
                    },
                    0, 0, 51, 4}}},
                 NaN, NaN});
    // Words of a min width of 50 above their max of 30, 20 high, on a
    // line a box 25 high makes taller than them, are measured again at
    // that height and held at their max; on a line as high as their own
    // margin box they are not, and keep their min.
    for (const auto& [name, boxHeight, top, width] :
         {std::tuple{"words stretched across their wrapped line come to a max below their min", 25.0f, 0.0f, 30.0f},
          std::tuple{"words as high as their wrapped line keep a min above their max", 10.0f, 5.0f, 50.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 100, 100,
                      {{[h = boxHeight](Style& s) {
                            s.width = P(15);
                            s.height = P(h);
                        },
                        0, 0, 15, boxHeight},
                       {[t = top](Style& s) {
                            s.margin[int(Edge::Top)] = P(t);
                            s.minWidth = P(50);
                            s.maxWidth = P(30);
                        },
                        15, top, width, 25 - top, {}, Words}}}});
    }
    c.push_back({"an item held at its max in a wrapped right-to-left row places its own from the right of it",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 10, 51,
                  {{[](Style& s) { s.height = P(51); }, 10, 0, 0, 51},
                   {[](Style& s) {
                        s.minWidth = P(10);
                        s.maxWidth = P(4);
                    },
                    6, 0, 4, 51,
                    {{[](Style& s) {
                          s.width = P(2);
                          s.height = P(5);
                      },
                      2, 0, 2, 5}}}}},
                 NaN, NaN, Direction::RTL});
    // A box laid out under its wrapped line, in a row of height 0, whose
    // margins of 119.64 and 24.925 make the line: taken off that line as
    // one sum they leave it no room, so it stays at nothing, its item too
    // (one by one they left a float's error of room, at most which it
    // came to its item's item's border of 2).
    c.push_back({"a box under a wrapped line its margins make is left no room by them",
                 {[](Style& s) {
                      WrapRow(s);
                      s.height = P(0);
                  },
                  0, 0, 100, 0,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(119.64f);
                        s.margin[int(Edge::Bottom)] = P(24.925f);
                    },
                    0, 119.64f, 0, 0,
                    {{nullptr, 0, 0, 0, 0, {{[](Style& s) { s.border[int(Edge::Top)] = 2; }, 0, 0, 0, 2}}}}}}}});
    // An item of nothing across with margins of -12 above and below, alone
    // in a wrapped line of nothing: it is as large as its line already and
    // is left so, on either path, unless its left and right margins sum to
    // something, when it is stretched to the 24 its margins leave, or
    // its lines stretch (align-content), when it is grown into its line
    // though the line has no room to share out.
    for (const auto& [name, left, withChild, linesStretch, height] :
         {std::tuple{"an item as large as its wrapped line is left so despite negative margins", 0.0f, false, false,
                     0.0f},
          std::tuple{"a container item as large as its wrapped line is left so too", 0.0f, true, false, 0.0f},
          std::tuple{"an item with a margin along its row is stretched past negative margins", 1.0f, false, false,
                     24.0f},
          std::tuple{"an item as large as its stretched line is stretched past negative margins", 0.0f, false, true,
                     24.0f},
          std::tuple{"a container item as large as its stretched line is stretched past them too", 0.0f, true, true,
                     24.0f}}) {
        Box item{[l = left](Style& s) {
                     s.width = P(40);
                     s.margin[int(Edge::Vertical)] = P(-12);
                     if (l != 0) s.margin[int(Edge::Left)] = P(l);
                 },
                 left, -12, 40, height};
        if (withChild) item.children.push_back({nullptr, 0, 0, 40, 0});
        const bool stretchLines = linesStretch;
        c.push_back({name,
                     {[stretchLines](Style& s) {
                          WrapRow(s);
                          if (!stretchLines) return;
                          s.alignContent = Align::Stretch;
                          s.height = P(0);
                      },
                      0, 0, 100, stretchLines ? 0.0f : 100.0f, {item}}});
    }
    // A column item of a wrapping row whose items take less than nothing
    // (margins of -12 above and below a box of nothing) comes to nothing,
    // as large as its line. Laid out at most the row's room, it left its
    // items no room over; stretched to its line it is laid out again at
    // its size of nothing, and they share out the 24 they took below it:
    // an auto margin grows by it, a centring moves them down by half.
    for (const auto& [name, autoMargin, top] :
         {std::tuple{"an auto margin in a stretched item takes the room its items took below nothing", true, 24.0f},
          std::tuple{"items centred in a stretched item share the room they took below nothing", false, 12.0f}}) {
        const bool byMargin = autoMargin;
        c.push_back({name,
                     {WrapRow, 0, 0, 100, 100,
                      {{[byMargin](Style& s) {
                            if (!byMargin) s.justifyContent = Justify::Center;
                        },
                        0, 0, 0, 0,
                        {{[byMargin](Style& s) {
                              if (byMargin) s.margin[int(Edge::Top)] = Value::AutoValue();
                          },
                          0, top, 0, 0},
                         {[](Style& s) { s.margin[int(Edge::Vertical)] = P(-12); }, 0, top - 12, 0, 0}}}}}});
    }
    // A wrapping column not given its width centres its lines in the
    // room they take within its width's limits, a percentage min there
    // referring to the height its container offered: 40 % of 500, though
    // the column comes to 40 % of the 1000 offered across.
    c.push_back({"a wrapping column centres its lines in a percentage min of the height offered",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Center;
                      s.minWidth = Pct(40);
                      s.maxWidth = P(600);
                  },
                  0, 0, 400, 500, {{nullptr, 100, 0, 0, 0}}},
                 1000, 500});
    c.push_back({"align-content stretch grows lines, items stretch into them",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(60); }, 0, 0, 60, 50}, {[](Style& s) { s.width = P(60); }, 0, 50, 60, 50}}}});
    // A wrapping column with an auto margin across, in a wrapping row 200
    // high, is laid out in at most that height and comes to its min of 60,
    // the size its longest column gives its line too: it keeps that layout,
    // its item's 10 % height a share of the 200 it was offered, not of 60.
    c.push_back({"a wrapping column beside an auto margin across keeps the layout its line came to",
                 {[](Style& s) {
                      WrapRow(s);
                      s.width = P(100);
                      s.height = P(200);
                  },
                  0, 0, 100, 200,
                  {{[](Style& s) {
                        s.margin[int(Edge::Bottom)] = Value::AutoValue();
                        s.flexWrap = flex::Wrap::Wrap;
                        s.minHeight = P(60);
                    },
                    0, 0, 0, 60, {{[](Style& s) { s.height = Pct(10); }, 0, 0, 0, 20}}}}},
                 NaN, NaN});
    // Whose items break into columns within the 40 of such a row, it
    // fills that height, as any wrapping column offered its height at most
    // does, not only its longest column's 30 (a column its line stretches
    // comes to that), and its line with it.
    c.push_back({"a wrapping column beside an auto margin across fills the height its columns broke in",
                 {[](Style& s) {
                      WrapRow(s);
                      s.height = P(40);
                  },
                  0, 0, 15, 40,
                  {{[](Style& s) {
                        s.margin[int(Edge::Bottom)] = Value::AutoValue();
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 10, 40,
                    {{[](Style& s) { s.width = P(5); s.height = P(30); }, 0, 0, 5, 30},
                     {[](Style& s) { s.width = P(5); s.height = P(30); }, 5, 0, 5, 30}}},
                   {[](Style& s) { s.width = P(5); s.height = P(20); }, 10, 0, 5, 20}}},
                 NaN, NaN});
    // Broken into one line, stretched lines hold an item to stretch at the
    // container's 40 less its margin, though its content is 50 high (a
    // margin of 40 leaves it nothing); an item larger across still makes
    // the line larger, and the item is stretched to it. An item with an
    // auto margin across keeps to its content. Over two lines each line
    // is its content's (the contents stay 30 high in a 40 high row).
    {
        const auto wrapRow = [](Style& s) {
            s.flexDirection = FlexDirection::Row;
            s.flexWrap = flex::Wrap::Wrap;
            s.alignContent = Align::Stretch;
            s.height = P(40);
        };
        const auto wide = [](float w) { return [w](Style& s) { s.width = P(w); }; };
        const auto tall = [](float h) { return [h](Style& s) { s.height = P(h); }; };
        c.push_back({"one stretched line holds an item to stretch at the container's size across",
                     {wrapRow, 0, 0, 100, 40, {{wide(60), 0, 0, 60, 40, {{tall(50), 0, 0, 60, 50}}}}}});
        c.push_back({"one stretched line leaves an item nothing inside a margin as large as the container",
                     {wrapRow, 0, 0, 100, 40,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.margin[int(Edge::Bottom)] = P(40);
                        },
                        0, 0, 60, 0, {{tall(10), 0, 0, 60, 10}}}}}});
        c.push_back({"one stretched line is as large as an item of a size across larger than the container",
                     {wrapRow, 0, 0, 100, 40,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.height = P(50);
                        },
                        0, 0, 60, 50},
                       {wide(30), 60, 0, 30, 50, {{tall(20), 0, 0, 30, 20}}}}}});
        c.push_back({"one stretched line leaves an item with an auto margin across at its content",
                     {wrapRow, 0, 0, 100, 40,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.margin[int(Edge::Top)] = Value::AutoValue();
                        },
                        0, 0, 60, 50, {{tall(50), 0, 0, 60, 50}}},
                       {wide(30), 60, 0, 30, 50, {{tall(20), 0, 0, 30, 20}}}}}});
        c.push_back({"one stretched line of bases past the main size leaves an item at its content",
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Stretch;
                          s.width = P(40);
                          s.height = P(30);
                      },
                      0, 0, 40, 30, {{tall(60), 0, 0, 50, 60, {{wide(50), 0, 0, 50, 0}}}}}});
        c.push_back({"two stretched lines are each their content's size across",
                     {wrapRow, 0, 0, 100, 40,
                      {{wide(60), 0, 0, 60, 30, {{tall(30), 0, 0, 60, 30}}},
                       {wide(60), 0, 30, 60, 30, {{tall(30), 0, 0, 60, 30}}}}}});
    }
    c.push_back({"wrapped lines default to their content's cross size",
                 {WrapRow, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(60); s.height = P(30); }, 0, 0, 60, 30},
                   {[](Style& s) { s.width = P(60); }, 0, 30, 60, 0}}}});
    // Margins, padding, border.
    c.push_back({"margins and stretch",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(20); s.margin[int(Edge::All)] = P(10); }, 10, 10, 80, 20}}}});
    c.push_back({"auto margins centre",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.width = P(20);
                        s.height = P(20);
                        s.margin[int(Edge::All)] = Value::AutoValue();
                    },
                    40, 40, 20, 20}}}});
    c.push_back({"auto margin pushes to the end and beats justify",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.justifyContent = Justify::Center; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 100},
                   {[](Style& s) { s.width = P(20); s.margin[int(Edge::Left)] = Value::AutoValue(); }, 80, 0, 20, 100}}}});
    // A root laid out with no direction given counts its items' auto
    // margins along a row as the layout library counts them there, by the
    // left and right ones and not the start and end ones, though it places
    // the items by the direction it resolves: an end margin that is auto
    // leaves the room to justify-content, a left one beside it takes all
    // that room, and a right one that an end margin of points overrides
    // takes the room though no margin places it.
    auto noDirection = [](Justify justify, std::vector<Box> items) {
        return Box{[=](Style& s) {
                       s.flexDirection = FlexDirection::Row;
                       s.justifyContent = justify;
                   },
                   0, 0, 100, 100, std::move(items)};
    };
    auto autoAt = [](Edge edge, float left, Value end = Value::None()) {
        return Box{[=](Style& s) {
                       s.width = P(10);
                       s.margin[int(edge)] = Value::AutoValue();
                       if (end.unit != flex::Unit::Undefined) s.margin[int(Edge::End)] = end;
                   },
                   left, 0, 10, 100};
    };
    for (const auto& [name, root] : {
             std::pair{"an end auto margin leaves a root given no direction to justify-content",
                       noDirection(Justify::Center, {autoAt(Edge::End, 45)})},
             std::pair{"a left auto margin beside an end one takes all the room of a root given no direction",
                       noDirection(Justify::FlexEnd, {autoAt(Edge::End, 0), autoAt(Edge::Left, 170)})},
             std::pair{"a right auto margin under an end one of points takes the room of a root given no direction",
                       noDirection(Justify::Center, {autoAt(Edge::Right, 0, P(4))})},
         })
        c.push_back({name, root, 100, 100, Direction::Inherit});
    // A wrapped line shares its free room among its own auto margins and
    // those of the item that starts the next line, as the layout library
    // shares it; justify-content then has none of it left to place by.
    auto brokenBefore = [](Justify justify, bool firstAuto, float left0) {
        return Box{[=](Style& s) {
                       s.flexDirection = FlexDirection::Row;
                       s.flexWrap = flex::Wrap::Wrap;
                       s.justifyContent = justify;
                   },
                   0, 0, 100, 100,
                   {{[=](Style& s) {
                         s.width = P(30);
                         if (firstAuto) s.margin[int(Edge::Left)] = Value::AutoValue();
                     },
                     left0, 0, 30, 0},
                    {[](Style& s) { s.width = P(30); }, left0 + 30, 0, 30, 0},
                    {[](Style& s) {
                         s.width = P(50);
                         s.margin[int(Edge::Horizontal)] = Value::AutoValue();
                     },
                     25, 0, 50, 0}}};
    };
    c.push_back({"auto margins of the item that breaks a line share that line's room",
                 brokenBefore(Justify::FlexStart, true, 40.0f / 3)});
    c.push_back({"auto margins of the item that breaks a line take justify's room",
                 brokenBefore(Justify::Center, false, 0)});
    // A wrapping column whose items fit the height it is offered at most
    // on one line (a first box of 0 or 3, words 10 high, a box with a
    // bottom margin of -4: 6 or 9, all its column holds) still breaks
    // them there where the words pass that height before the margin
    // brings the line back; each line after the first then breaks within
    // the length the one before came to, so the last box starts a third,
    // and the column is as long as its longest line, the words' 10, past
    // the height offered. Laid out at those 10 exactly, the first box and
    // the words share a line (the empty box is stretched across it) or
    // not (the box 3 high).
    for (const float first : {0.0f, 3.0f}) {
        const float across = first > 0 ? 0.0f : 60.0f;
        c.push_back({first > 0 ? "a wrapping column brought back by a negative margin is its longest line past its first"
                               : "a wrapping column brought back by a negative margin is its longest line, on one",
                     {nullptr,
                      0, 0, 60, first + 6,
                      {{nullptr,
                        0, 0, 60, first + 6,
                        {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                          0, 0, 60, 10,
                          {{[first](Style& s) { s.height = P(first); }, 0, 0, across, first},
                           {nullptr, 0, 0, 60, 10, {}, Words},
                           {[](Style& s) {
                                s.margin[int(Edge::Bottom)] = P(-4);
                                s.alignSelf = Align::FlexStart;
                            },
                            0, 10, 0, 0}}}}}}},
                     NaN, NaN});
    }
    // Items that take less than nothing by negative margins leave a row
    // sized by its content within the room offered no room to centre them
    // in or give auto margins, wrapped or not, beyond what its min leaves;
    // offered no room, it centres them in the room of none.
    auto negativeMargin = [](float width) {
        return Box{[=](Style& s) {
                       s.margin[int(Edge::Left)] = P(-12);
                       if (width > 0) s.width = P(width);
                   },
                   width > 0 ? -1.0f : -12.0f, 0, width, 0};
    };
    auto contentRow = [](Justify justify, bool wrap, float minWidth) {
        return [=](Style& s) {
            s.alignSelf = Align::FlexStart;
            s.flexDirection = FlexDirection::Row;
            s.justifyContent = justify;
            if (wrap) s.flexWrap = flex::Wrap::Wrap;
            if (minWidth > 0) s.minWidth = P(minWidth);
        };
    };
    c.push_back({"items taking less than nothing are not centred",
                 {nullptr, 0, 0, 100, 100, {{contentRow(Justify::Center, false, 0), 0, 0, 0, 0, {negativeMargin(0)}}}}});
    c.push_back({"wrapped items taking less than nothing are not centred",
                 {nullptr, 0, 0, 100, 100, {{contentRow(Justify::Center, true, 0), 0, 0, 0, 0, {negativeMargin(0)}}}}});
    c.push_back({"items taking less than nothing give an auto margin nothing",
                 {nullptr, 0, 0, 100, 100,
                  {{contentRow(Justify::FlexStart, false, 0), 0, 0, 0, 0,
                    {negativeMargin(0),
                     {[](Style& s) { s.margin[int(Edge::Left)] = Value::AutoValue(); }, -12, 0, 0, 0}}}}}});
    c.push_back({"items taking less than nothing are centred in no room offered",
                 {contentRow(Justify::Center, false, 0), 0, 0, 0, 0, {{negativeMargin(0).style, -6, 0, 0, 0}}}, NaN, NaN});
    // So are they in a column offered at most only the share of its row's
    // room that its percentage height asks for: a 10-high item with a top
    // margin of -20 is centred 5 down in the column's none.
    c.push_back({"items taking less than nothing are centred in a percentage share of the room",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.alignItems = Align::FlexStart;
                  },
                  0, 0, 100, 300,
                  {{[](Style& s) { s.flexDirection = FlexDirection::Row; }, 0, 0, 0, 0,
                    {{[](Style& s) {
                          s.justifyContent = Justify::Center;
                          s.height = Pct(50);
                      },
                      0, 0, 0, 0,
                      {{[](Style& s) {
                            s.margin[int(Edge::Top)] = P(-20);
                            s.height = P(10);
                        },
                        0, -15, 0, 10}}}}}}},
                 100, 300});
    c.push_back({"items taking less than nothing are centred in a min",
                 {nullptr, 0, 0, 100, 100, {{contentRow(Justify::Center, false, 20), 0, 0, 20, 0, {negativeMargin(10)}}}}});
    // The sole flexible item grows into what an item held above its max by
    // its padding leaves of the line, and that held item takes only its max
    // out of it: the line has nothing left over to justify by or give an
    // auto margin.
    for (const bool autoMargin : {false, true}) {
        c.push_back({autoMargin ? "sole flexible item beside one held by its padding leaves no auto margin room"
                                : "sole flexible item beside one held by its padding leaves no room to justify",
                     {[=](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          if (!autoMargin) s.justifyContent = Justify::FlexEnd;
                      },
                      0, 0, 12, 0,
                      {{[](Style& s) {
                            s.padding[int(Edge::Left)] = P(12);
                            s.maxWidth = P(1.2f);
                        },
                        0, 0, 12, 0},
                       {[](Style& s) {
                            s.flexGrow = 1;
                            s.flexShrink = 3;
                        },
                        12, 0, 10.8f, 0},
                       {[=](Style& s) {
                            if (autoMargin) s.margin[int(Edge::Left)] = Value::AutoValue();
                        },
                        22.8f, 0, 0, 0}}},
                     12, NaN});
    }
    c.push_back({"padding and border, percent padding of the owner width",
                 {[](Style& s) {
                      s.padding[int(Edge::All)] = P(10);
                      s.border[int(Edge::All)] = 5;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(10); s.padding[int(Edge::Left)] = Pct(10); }, 15, 15, 70, 10,
                    {{[](Style& s) { s.height = P(4); }, 7, 0, 63, 4}}}}}});
    c.push_back({"horizontal and vertical edges",
                 {[](Style& s) {
                      s.padding[int(Edge::Horizontal)] = P(10);
                      s.padding[int(Edge::Vertical)] = P(5);
                      s.padding[int(Edge::Left)] = P(20);
                  },
                  0, 0, 100, 100, {{[](Style& s) { s.height = P(10); }, 20, 5, 70, 10}}}});
    // Sizes.
    c.push_back({"percent sizes of the content box",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.padding[int(Edge::All)] = P(10); }, 0, 0, 220, 120,
                  {{[](Style& s) { s.width = P(50); s.width = Pct(50); s.height = Pct(50); }, 10, 10, 100, 50}}},
                 220, 120});
    c.push_back({"aspect ratio from width, and from height in a column",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{[](Style& s) { s.width = P(40); s.aspectRatio = 2; }, 0, 0, 40, 20},
                   {nullptr, 40, 0, 60, 30, {{[](Style& s) { s.height = P(30); s.aspectRatio = 2; }, 0, 0, 60, 30}}}}}});
    c.back().root.children[1].style = [](Style& s) { s.width = P(60); };
    c.push_back({"aspect ratio items stretch to a stretched wrapped line, within margins and max",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 60, 40,
                  {{[](Style& s) { s.width = P(15); s.aspectRatio = 1.5f; }, 0, 0, 15, 40},
                   {[](Style& s) {
                        s.width = P(15);
                        s.aspectRatio = 1.5f;
                        s.margin[int(Edge::Top)] = P(3);
                    },
                    15, 3, 15, 37},
                   {[](Style& s) { s.width = P(15); s.aspectRatio = 1.5f; s.maxHeight = P(20); }, 30, 0, 15, 20},
                   {[](Style& s) { s.width = P(15); s.height = P(5); }, 45, 0, 15, 5}}},
                 60, 40});
    // Offered 80 by its row, the container takes its basis of 60: the item
    // counts the 20 (25 % of 80) its hypothetical size is held at, 13.33
    // across, but its line only the 10 of its 15 (25 % of 60), and grows
    // by the 26.67 left.
    c.push_back({"aspect ratio item held by a percentage max of less than its container was offered",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.width = P(80); },
                  0, 0, 80, 40,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                        s.alignContent = Align::Stretch;
                        s.flexBasis = P(60);
                        s.height = P(40);
                    },
                    0, 0, 60, 40,
                    {{[](Style& s) { s.width = P(60); s.maxWidth = Pct(25); s.aspectRatio = 1.5f; }, 0, 0, 15,
                      10.0f + 40.0f - 20.0f / 1.5f}}}}},
                 NaN, NaN});
    // Beside an item on the baseline, a ratio item whose height is a
    // percentage is not stretched where its row is offered room across
    // (here at most the 0 its container holds, the row itself coming to its
    // items' 10): it keeps the 8 its width gives. Under a row left open
    // across the percentage has nothing to resolve against, and the item is
    // stretched to the line's 10.
    for (const bool offered : {true, false}) {
        const Box row{[](Style& s) { s.flexDirection = FlexDirection::Row; s.width = P(36); },
                      0, 0, 36, 10,
                      {{[](Style& s) { s.width = P(30); s.height = P(10); s.alignSelf = Align::Baseline; }, 0, 0, 30, 10},
                       {[](Style& s) { s.width = P(6); s.height = Pct(100); s.aspectRatio = 0.75f; }, 30, 0, 6,
                        offered ? 8.0f : 10.0f}}};
        const Box holder{[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; },
                         0, 0, 100, 0, {row}};
        c.push_back({offered ? "percentage-high ratio item beside a baseline in a row offered room across"
                             : "percentage-high ratio item beside a baseline in a row left open",
                     offered ? holder : row, offered ? 100.0f : NaN, offered ? 0.0f : NaN});
    }
    // The row is measured with the 40 its item's ratio gives offered across,
    // and the item's percentage max of that room holds it at 20 there too:
    // the row comes to 20, and laid out in it the item to 50 % of that.
    c.push_back({"aspect ratio item held at a percentage max across when its content-sized row is measured",
                 {nullptr,
                  0, 0, 60, 40,
                  {{nullptr,
                    0, 0, 60, 40,
                    {{[](Style& s) { s.flexDirection = FlexDirection::Row; },
                      0, 0, 60, 20,
                      {{[](Style& s) { s.height = P(40); s.maxHeight = Pct(50); s.aspectRatio = 1.5f; }, 0, 0, 60,
                        10}}}}}}},
                 NaN, NaN});
    // The ratio item held at 25 % of 60 counts its hypothetical 30 wide
    // (20 across: nothing offered to the root holds it) while align-content
    // shares the room out, but its line is only the 10 its held width gives:
    // 40 - 20 - 8 leaves 12, and each line grows by 6. Offered just its 60,
    // the root counts the item at its held 10 throughout: 40 - 18 leaves 22,
    // and each line grows by 11.
    for (const bool offered : {false, true}) {
        const float line = offered ? 21.0f : 16.0f;
        Box root{[offered](Style& s) {
                     s.flexDirection = FlexDirection::Row;
                     s.flexWrap = flex::Wrap::Wrap;
                     s.alignContent = Align::Stretch;
                     if (offered) return;
                     s.width = P(60);
                     s.height = P(40);
                 },
                 0, 0, 60, 40,
                 {{[](Style& s) { s.width = P(30); s.maxWidth = Pct(25); s.aspectRatio = 1.5f; }, 0, 0, 15, line},
                  {[](Style& s) { s.width = P(50); s.height = P(8); }, 0, line, 50, 8}}};
        c.push_back({offered ? "aspect ratio item held by a percentage max in a wrapped row offered its size"
                             : "aspect ratio item held by a percentage max counts less in its stretched line",
                     root, offered ? 60.0f : NaN, offered ? 40.0f : NaN});
    }
    // Both columns break their first line within the height their ratio
    // gives (nothing past the first item); the one with a margin is laid
    // out again at its line's size, where its second item fits.
    c.push_back({"aspect ratio wrapping columns in a wrapped row, laid out again for a margin",
                 {WrapRow,
                  0, 0, 100, 100,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.width = P(10);
                        s.aspectRatio = 1.5f;
                        s.margin[int(Edge::Left)] = P(2);
                    },
                    2, 0, 10, 120,
                    {{[](Style& s) { s.height = P(120); }, 0, 0, 0, 120}, {nullptr, 0, 120, 0, 0}}},
                   {[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.width = P(10);
                        s.aspectRatio = 1.5f;
                    },
                    12, 0, 10, 120,
                    {{[](Style& s) { s.height = P(120); }, 0, 0, 0, 120}, {nullptr, 0, 0, 0, 0}}}}},
                 100, 100});
    c.push_back({"content-sized node with min and max",
                 {[](Style& s) { s.minWidth = P(50); s.maxHeight = P(15); }, 0, 0, 50, 15,
                  {{[](Style& s) { s.width = P(20); s.height = P(10); }, 0, 0, 20, 10},
                   {[](Style& s) { s.width = P(20); s.height = P(10); }, 0, 10, 20, 10}}},
                 NaN, NaN});
    c.back().root.style = [](Style& s) {
        s.minWidth = P(50);
        s.maxHeight = P(15);
        s.alignItems = Align::FlexStart;
    };
    c.push_back({"nested row sized by its content",
                 {nullptr, 0, 0, 200, 40,
                  {{Row, 0, 0, 200, 40,
                    {{[](Style& s) { s.width = P(30); s.height = P(40); }, 0, 0, 30, 40},
                     {[](Style& s) { s.width = P(20); }, 30, 0, 20, 40}}}}},
                 200, NaN});
    c.push_back({"max width bounds a stretched child",
                 {nullptr, 0, 0, 100, 100, {{[](Style& s) { s.height = P(10); s.maxWidth = P(60); }, 0, 0, 60, 10}}}});
    // Positioning.
    c.push_back({"relative offsets",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.width = P(20);
                        s.position[int(Edge::Left)] = P(10);
                        s.position[int(Edge::Top)] = Pct(5);
                    },
                    10, 5, 20, 100},
                   {[](Style& s) { s.width = P(20); s.position[int(Edge::Right)] = P(10); }, 10, 0, 20, 100},
                   {[](Style& s) {
                        s.width = P(20);
                        s.positionType = flex::PositionType::Static;
                        s.position[int(Edge::Left)] = P(10);
                    },
                    40, 0, 20, 100}}}});
    c.push_back({"absolute children: insets, opposite insets, static position",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.justifyContent = Justify::Center;
                      s.padding[int(Edge::All)] = P(10);
                      s.border[int(Edge::All)] = 2;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::Left)] = P(5);
                        s.position[int(Edge::Top)] = P(5);
                        s.width = P(20);
                        s.height = P(20);
                    },
                    7, 7, 20, 20},
                   {[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::Right)] = P(5);
                        s.position[int(Edge::Bottom)] = P(5);
                        s.width = P(20);
                        s.height = P(20);
                    },
                    73, 73, 20, 20},
                   {[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::Left)] = P(10);
                        s.position[int(Edge::Right)] = P(10);
                        s.position[int(Edge::Top)] = P(0);
                        s.height = Pct(50);
                    },
                    12, 2, 76, 48},
                   {[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.width = P(20);
                        s.height = P(20);
                    },
                    40, 12, 20, 20},
                   {[](Style& s) { s.width = P(10); }, 45, 12, 10, 76}}}});
    // An absolute box without a size takes its content's: only a column
    // container's padding box, less the box's margins, caps its width (its
    // insets do not), and nothing caps its height.
    auto paddedBox = [](Style& s) {
        s.width = P(40);
        s.height = P(50);
        s.padding[int(Edge::All)] = P(5);
        s.border[int(Edge::All)] = 3;
    };
    auto absolute = [](Style& s) { s.positionType = flex::PositionType::Absolute; };
    c.push_back({"absolute boxes without a size under a column",
                 {paddedBox, 0, 0, 40, 50,
                  {{absolute, 8, 8, 34, 20, {}, Words},
                   {[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.margin[int(Edge::All)] = P(4);
                        s.position[int(Edge::Left)] = P(3);
                    },
                    10, 12, 26, 30, {}, Words},
                   {absolute, 8, 8, 150, 80,
                    {{[](Style& s) { s.width = P(150); s.height = P(80); s.flexShrink = 1; }, 0, 0, 150, 80}}}}}});
    c.push_back({"absolute box without a size under a row",
                 {[=](Style& s) { paddedBox(s); s.flexDirection = FlexDirection::Row; }, 0, 0, 40, 50,
                  {{absolute, 8, 8, 60, 10, {}, Words}}}});
    // Nor a column offered at most only the share its 50 % width asks of a
    // root that could not resolve it: the words stay one line, 60 wide,
    // past the column's 5.
    c.push_back({"absolute box under a column offered its percentage width's share",
                 {[](Style& s) { s.maxWidth = P(40); }, 0, 0, 5, 0,
                  {{[](Style& s) { s.width = Pct(50); }, 0, 0, 5, 0,
                    {{[](Style& s) { s.width = P(5); }, 0, 0, 5, 0}, {absolute, 0, 0, 60, 10, {}, Words}}}}},
                 NaN, NaN});
    // Nor an item of a wrapping column held at its max of 40, whether its
    // first layout stands or a sibling's inset of 10 % has it laid out again
    // under its line: the words stay one line, 60 wide, past the 40.
    for (const bool inset : {false, true})
        c.push_back({inset ? "absolute box in a wrapping column's item laid out again under its line"
                           : "absolute box in a wrapping column's item held at its max",
                     {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 40, 0,
                      {{[](Style& s) { s.maxWidth = P(40); }, 0, 0, 40, 0,
                        {{absolute, 0, 0, 60, 10, {}, Words},
                         {[inset](Style& s) {
                              s.width = P(50);
                              if (inset) s.position[int(Edge::Left)] = Pct(10);
                          },
                          inset ? 4.0f : 0.0f, 0, 50, 0}}}}},
                     NaN, NaN});
    // So where such an item, holding a percentage min across, keeps the
    // layout it was first asked for at most the column's 4 (its sibling's
    // border sets its line): the words stay one line past those 4.
    c.push_back({"absolute box in a wrapping column's item kept as first asked under its line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 4, 0,
                  {{nullptr, 0, 0, 4, 0,
                    {{absolute, 0, 0, 60, 10, {}, Words},
                     {[](Style& s) {
                          s.border[int(Edge::Start)] = 4;
                          s.minWidth = Pct(10);
                      },
                      0, 0, 4, 0}}}}},
                 NaN, NaN});
    // An absolute box's limits hold it above its padding read in its own
    // direction, not its container's: right to left, its end padding (12 %
    // of a width nobody gave, so none) is the left one, and the 7 given on
    // the left counts for nothing; left to right, that 7 holds it.
    for (const auto& [name, own, limit, width] :
         {std::tuple{"absolute right-to-left box held by a min above its own padding", Direction::RTL, 1, 1.0f},
          std::tuple{"absolute right-to-left box held by a max above its own padding", Direction::RTL, 2, 0.0f},
          std::tuple{"absolute left-to-right box held by a min above its left padding", Direction::LTR, 1, 7.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 0, 0,
                      {{[own = own, limit = limit](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.direction = own;
                            s.padding[int(Edge::End)] = Pct(12);
                            s.padding[int(Edge::Left)] = P(7);
                            (limit == 1 ? s.minWidth : s.maxWidth) = P(limit == 1 ? 1 : 40);
                        },
                        0, 0, width, 0}}},
                     NaN, NaN});
    }
    // An absolute row-reverse measured at most 123.4 wide comes to 102.34
    // and is laid out again at that: its ratio item stretched to 60 high
    // keeps the basis its margin of 1 % of the 123.4 left it (90 less
    // 1.234), for the same length of 90 with its margins, though that
    // margin is 1.0234 now; the item of 12.34 after it sits 0.21 off the
    // box's left side.
    c.push_back({"a ratio item keeps its basis from the same length as its percentage margin moves",
                 {nullptr, 0, 0, 123.4f, 0,
                  {{nullptr, 0, 0, 123.4f, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.flexDirection = FlexDirection::RowReverse;
                          s.height = P(60);
                      },
                      0, 0, 102.34f, 60,
                      {{[](Style& s) {
                            s.margin[int(Edge::Right)] = Pct(1);
                            s.aspectRatio = 1.5f;
                        },
                        12.5506f, 0, 88.766f, 59.1773f},
                       {[](Style& s) { s.minWidth = Pct(10); }, 0.2106f, 0, 12.34f, 60}}}}}}},
                 123.4f, NaN});
    // In a wrapping row, words a min of 75 % takes from their width of 5 to
    // 65.25 are laid out again at that only where they are stretched: an
    // auto bottom margin keeps them at the 170 their 17 lines at 5 took, and
    // the words beside them are stretched to that line.
    c.push_back({"words an auto margin keeps from stretching keep their content past a min along a wrapping row",
                 {nullptr, 0, 0, 0, 0,
                  {{nullptr, 0, 0, 0, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.height = Pct(100);
                      },
                      0, 0, 87, 0,
                      {{nullptr, 0, 0, 82, 170, {}, LongWords},
                       {[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Value::AutoValue();
                            s.width = P(5);
                            s.minWidth = Pct(75);
                        },
                        82, 0, 65.25f, 170, {}, WrappedWords<85>}}}}}}},
                 NaN, NaN});
    // A percentage min height that holds the words neither while their
    // absolute wrapping row is measured open nor once it is laid out does
    // not have them measured again: their request, margin and all, is the
    // same, and they keep their basis rather than grow into the room their
    // margin of 1 % of the row (not of the root) leaves.
    // Words stretched below a bottom margin of 4 are asked for exactly the
    // room their row has across: 3.75 (its basis of 75 % of 5) while its
    // top padding of 7 % has no width to refer to, none once it has. Both
    // rooms are below nothing with the margin; the second is another one,
    // so the words are measured again and take their padding of 7 % of 87.
    c.push_back({"words stretched into another room below nothing take the percentage padding they have now",
                 {nullptr, 0, 0, 87, 5,
                  {{[](Style& s) { s.height = P(5); }, 0, 0, 87, 5,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::RowReverse;
                          s.padding[int(Edge::Top)] = Pct(7);
                          s.flexBasis = Pct(75);
                      },
                      0, 0, 87, 6.09f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(4);
                            s.padding[int(Edge::All)] = Pct(7);
                        },
                        0, 6.09f, 87, 12.18f, {}, WrappedWords<87>}}}}}}},
                 NaN, NaN});
    // Words whose only limit, a min width of 0, holds them nowhere are laid
    // out in their reversed wrapping row as words without limits are: not
    // again at their content, but stretched to the line's 28, as its
    // margins of 7 % of 125 leave them room.
    c.push_back({"words held by no limit stretch in a reversed wrapping row as words without limits",
                 {nullptr, 0, 0, 250, 28,
                  {{nullptr, 0, 0, 250, 28,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::WrapReverse;
                          s.width = Pct(50);
                      },
                      0, 0, 125, 28,
                      {{[](Style& s) {
                            s.margin[int(Edge::All)] = Pct(7);
                            s.minWidth = P(0);
                        },
                        8.75f, -8.75f, 59, 28, {}, WrappedWords<59>},
                       {[](Style& s) {
                            s.margin[int(Edge::Vertical)] = P(12);
                            s.border[int(Edge::Top)] = 4;
                        },
                        76.5f, 12, 0, 4}}},
                     {[](Style& s) { s.width = P(250); }, 0, 28, 250, 0}}}}},
                 NaN, NaN});
    c.push_back({"words a percentage min height never holds keep their measurement in an absolute wrapping row",
                 {nullptr, 0, 0, 200.5f, 0,
                  {{nullptr, 0, 0, 200.5f, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          WrapRow(s);
                      },
                      0, 0, 68.7715f, 20,
                      {{[](Style& s) {
                            s.margin[int(Edge::Start)] = Pct(1);
                            s.flexGrow = 1;
                            s.flexBasis = Pct(33.3f);
                            s.minHeight = Pct(25);
                        },
                        0.6877f, 0, 66.7665f, 20, {}, WrappedWords<85>}}}}}}},
                 200.5f, NaN});
    // So does one with limits other than a percentage max: a ratio leaf
    // with a min width of 10 and a right margin of 12 %, stretched to 80 in
    // a row measured in a reversed row 50 wide, keeps the 114 its margin
    // of 6 left it from the 120 its ratio gives once the row is 120 wide and
    // the margin 14.4; the box after it sits at 128.4.
    c.push_back({"a ratio item with a min keeps its basis from the same length as its percentage margin moves",
                 {nullptr, 0, 0, 50, 80,
                  {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; },
                    0, 0, 50, 80,
                    {{Row, -70, 0, 120, 80,
                      {{[](Style& s) {
                            s.margin[int(Edge::Right)] = Pct(12);
                            s.minWidth = P(10);
                            s.aspectRatio = 1.5f;
                        },
                        0, 0, 114, 76},
                       {[](Style& s) { s.height = P(80); }, 128.4f, 0, 0, 80}}}}}}},
                 50, NaN});
    // A centred absolute box leaves the room less its left and right margins
    // read left to right (20 and 10), though its lead margin is read in its
    // right-to-left container's direction (the end one, 10, on the left; none
    // on the right): in a box 100 wide it sits 30 off its lead side.
    for (const auto& [name, direction, justify, align, left] :
         {std::tuple{"absolute box centred across a right-to-left column leaves its margins read left to right",
                     FlexDirection::Column, Justify::FlexStart, Align::Center, 60.0f},
          std::tuple{"absolute box centred along a right-to-left row-reverse leaves its margins read left to right",
                     FlexDirection::RowReverse, Justify::Center, Align::FlexStart, 40.0f}}) {
        c.push_back({name,
                     {[direction = direction, justify = justify, align = align](Style& s) {
                          s.flexDirection = direction;
                          s.justifyContent = justify;
                          s.alignItems = align;
                      },
                      0, 0, 100, 100,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.direction = Direction::LTR;
                            s.margin[int(Edge::Left)] = P(20);
                            s.margin[int(Edge::End)] = P(10);
                            s.width = P(10);
                            s.height = P(10);
                        },
                        left, 0, 10, 10}}},
                     100, 100, Direction::RTL});
    }
    // A row item of another direction than its row is handed its basis
    // floored at its padding as the row reads it (8, its start padding on
    // the right), not at its own reading (10): its box comes to 10, but a
    // min lets its room inside come to 8 less 10, and its column's item of
    // width 25 % is then offered room below nothing, so it comes to the
    // height offered. Without a min that room is nothing and the item
    // comes to its content.
    for (const auto& [name, minWidth, height] :
         {std::tuple{"a row item of another direction with a min is handed its basis below its own padding",
                     P(5), 100.0f},
          std::tuple{"a row item of another direction without a min has no room inside", Value::None(), 0.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.direction = Direction::RTL;
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 60, 100,
                      {{[mn = minWidth](Style& s) {
                            s.direction = Direction::LTR;
                            s.padding[int(Edge::Right)] = P(2);
                            s.padding[int(Edge::Start)] = P(8);
                            s.width = P(5);
                            s.minWidth = mn;
                        },
                        50, 0, 10, height,
                        {{[](Style& s) {
                              s.alignSelf = Align::FlexStart;
                              s.width = Pct(25);
                          },
                          8, 0, 0, height,
                          {{nullptr, 0, 0, 0, 0}}}}},
                       {[](Style& s) { s.width = P(3); }, 47, 0, 3, 0}}},
                     60, 100});
    // So is one its line shrinks, sized by its content: held by its min at
    // the 5 the right-to-left row reads of its padding and border (a start
    // padding of 4 and start border of 1 on the right), not at its own 9
    // (the start edges on the left beside a right border of 4). Its box
    // comes to 9 and its item is ended in the room of 5 less 9, at its
    // left border. Stretched across, it is laid out again at the 9 its box
    // came to, and its item ends at its padding (so it is where its row,
    // under a box, is laid out knowing its height from its measurement).
    for (const auto& [name, height, itemLeft] :
         {std::tuple{"a shrunk row item of another direction ends its item in room below nothing", P(5), 1.0f},
          std::tuple{"a shrunk row item of another direction stretched across is laid out again at its box",
                     Value::None(), 5.0f}}) {
        const float across = height.unit == flex::Unit::Point ? 5.0f : 1.0f;
        const Box item{[h = height](Style& s) {
                           s.direction = Direction::LTR;
                           s.padding[int(Edge::Start)] = P(4);
                           s.border[int(Edge::Start)] = 1;
                           s.border[int(Edge::Right)] = 4;
                           s.alignItems = Align::FlexEnd;
                           s.flexShrink = 1;
                           s.height = h;
                           s.minWidth = P(5);
                       },
                       -4, 0, 9, across, {{nullptr, itemLeft, 0, 0, 0}}};
        c.push_back({name,
                     {nullptr, 0, 0, 5, across,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.width = P(5);
                        },
                        0, 0, 5, across,
                        {item, {[](Style& s) {
                                    s.width = P(1);
                                    s.height = P(1);
                                },
                                -5, 0, 1, 1}}}}},
                     NaN, NaN, Direction::RTL});
    }
    }
    // A row whose min lets the room its percentage padding leaves inside
    // come a float's error below nothing (2.4 high, padded 4 % of 60)
    // offers its item of height 75 % that room as it is: the item has no
    // height of its own and comes to the whole width it is offered, as
    // one offered no room does. Without a min the room is nothing, and
    // the item its content's width.
    for (const auto& [name, minHeight, width] :
         {std::tuple{"a row's min leaves a percentage height room below nothing", Pct(10), 60.0f},
          std::tuple{"a row without a min leaves a percentage height no room", Value::None(), 0.0f}}) {
        c.push_back({name,
                     {[](Style& s) { s.width = P(60); },
                      0, 0, 60, 0,
                      {{[mn = minHeight](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.alignItems = Align::FlexStart;
                            s.margin[int(Edge::Vertical)] = P(4);
                            s.padding[int(Edge::Top)] = Pct(4);
                            s.minHeight = mn;
                        },
                        0, 4, 60, 2.4f,
                        {{[](Style& s) { s.height = Pct(75); }, 0, 2.4f, width, 0, {{nullptr, 0, 0, width, 0}}}}}}},
                     200.5f, 0});
    }
    // Space-around and space-evenly centre an absolute box on the main axis
    // even where it overflows; space-between starts it at the start.
    for (const auto& [justify, left] : {std::pair{Justify::SpaceAround, -17.0f},
                                        std::pair{Justify::SpaceEvenly, -17.0f},
                                        std::pair{Justify::SpaceBetween, 11.0f}})
        c.push_back({"overflowing absolute box under space-*",
                     {[j = justify](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.justifyContent = j;
                          s.padding[int(Edge::All)] = P(5);
                      },
                      0, 0, 100, 50,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.width = P(140);
                            s.height = P(70);
                            s.margin[int(Edge::Left)] = P(6);
                        },
                        left, 5, 140, 70}}},
                     100, 50});
    // Along a reversed main axis, as styled, relative insets shift the other
    // way, in either direction; the root's start inset is its left one.
    auto inset = [](Edge edge, bool row) {
        return [=](Style& s) {
            (row ? s.width : s.height) = P(10);
            s.position[int(edge)] = P(10);
        };
    };
    c.push_back({"relative insets along row-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 100, 100,
                  {{inset(Edge::Start, true), 80, 0, 10, 100},
                   {inset(Edge::End, true), 90, 0, 10, 100},
                   {inset(Edge::Left, true), 60, 0, 10, 100},
                   {inset(Edge::Right, true), 70, 0, 10, 100}}}});
    c.push_back({"relative insets along column-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::ColumnReverse; }, 0, 0, 100, 100,
                  {{inset(Edge::Top, false), 0, 80, 100, 10}, {inset(Edge::Bottom, false), 0, 90, 100, 10}}}});
    c.push_back({"relative insets along rtl row-reverse",
                 {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 100, 100,
                  {{inset(Edge::Start, true), 10, 0, 10, 100}, {inset(Edge::Left, true), 0, 0, 10, 100}}},
                 100, 100, Direction::RTL});
    c.push_back({"rtl root start inset", {[](Style& s) { s.position[int(Edge::Start)] = P(10); }, 10, 0, 100, 100},
                 100, 100, Direction::RTL});
    c.push_back({"display none takes no space",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(10); }, 0, 0, 100, 10},
                   {[](Style& s) { s.height = P(50); s.display = flex::Display::None; }, 0, 0, 0, 0,
                    {{[](Style& s) { s.height = P(5); }, 0, 0, 0, 0}}},
                   {[](Style& s) { s.height = P(10); }, 0, 10, 100, 10}}}});
    // Measured leaves.
    c.push_back({"measured leaf stretched in a column",
                 {nullptr, 0, 0, 100, 100, {{nullptr, 0, 0, 100, 15, {}, Fixed30x15}}}});
    c.push_back({"measured leaf at its size in a row",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{nullptr, 0, 0, 30, 15, {}, Fixed30x15}}}});
    c.push_back({"text wraps to the width it is given",
                 {nullptr, 0, 0, 25, 30, {{nullptr, 0, 0, 25, 30, {}, Words}}}, 25, NaN});
    // Rounding.
    auto thirds = [](float l0, float w0, float l1, float w1, float l2, float w2) {
        return Box{Row, 0, 0, 100, 10,
                   {{[](Style& s) { s.flex = 1; }, l0, 0, w0, 10},
                    {[](Style& s) { s.flex = 1; }, l1, 0, w1, 10},
                    {[](Style& s) { s.flex = 1; }, l2, 0, w2, 10}}};
    };
    // Words 85 wide by their basis, last in a row-reverse 1000 wide after
    // a border of 4, with margins and a start inset of 4 % (39.84): the
    // inset joins the leading margin before the place is worked out, so the
    // box starts a hair short of 4 and ends a hair short of 89, and so
    // rounds to 85 wide rather than 84.
    c.push_back({"an inset along a reversed row joins the item's margin before its place is rounded",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.border[int(Edge::Start)] = 4;
                  },
                  0, 0, 1000, 90,
                  {{[](Style& s) { s.flex = 1; }, 288, 0, 712, 90},
                   {[](Style& s) { s.margin[int(Edge::End)] = Pct(12); }, 169, 0, 0, 90},
                   {[](Style& s) {
                        s.margin[int(Edge::All)] = Pct(4);
                        s.position[int(Edge::Start)] = Pct(4);
                        s.flexBasis = P(85);
                    },
                    4, 39, 85, 10, {}, WrappedWords<52>}}},
                 1000, NaN, Direction::LTR, 1.0f});
    // A reversed column moves on past each box with its margins summed
    // first, as the layout library sums them: the words third from the
    // bottom start a hair short of 253 (252.99994, which the rounding of
    // measured boxes takes to 253, not down to 252).
    c.push_back({"a reversed column moves on past each box with its margins",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::ColumnReverse;
                      s.border[int(Edge::All)] = 3;
                      s.width = P(85);
                  },
                  0, 0, 85, 1030,
                  {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(5.46f); s.height = P(730.92f); }, 3, 291, 79, 731},
                   {[](Style& s) { s.margin[int(Edge::Vertical)] = P(0.78f); s.height = P(20); }, 3, 270, 79, 20},
                   {[](Style& s) { s.padding[int(Edge::All)] = P(3.12f); }, 3, 253, 79, 17, {}, WrappedWords<59>},
                   {[](Style& s) { s.height = P(250); }, 3, 3, 79, 250}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Words 85 wide with a bottom padding of 2.5 %, in an absolute wrapping
    // row: measured at most the root's 123.4 (padding 3.085), they are laid
    // out again in the row's 85 and take the padding of that (2.125), 12.125
    // high, which the rounding of measured boxes takes up to 13, not 14.
    c.push_back({"words in a wrapping row offered at most a room take the padding of the row's width",
                 {nullptr, 0, 0, 123, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 85, 13,
                    {{[](Style& s) { s.padding[int(Edge::Bottom)] = Pct(2.5f); }, 0, 0, 85, 13, {},
                      WrappedWords<85>}}}}},
                 123.4f, NaN, Direction::LTR, 1.0f});
    // Words 50 wide with a leading padding of 7 % and a ratio of 1.5, on
    // a wrapping row whose width was open when they were measured (the
    // padding came to nothing then): counted in their line as their
    // content at the row's 50, they take 3.5 of padding and wrap onto two
    // lines, where the measurement of one line would have answered.
    c.push_back({"ratio words on a wrapping line take the padding of the row's width as they count for it",
                 {nullptr, 0, 0, 50, 33,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 50, 33,
                    {{[](Style& s) {
                          s.padding[int(Edge::Start)] = Pct(7);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 50, 20, {}, WrappedWords<50>}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A box of ratio 1.5 with a top margin of 7 % around an item 85 high,
    // in a column under a root of open width: measured while the margin
    // came to nothing, it sets the column 127.5 wide, and stretched across
    // that it keeps the basis of 85 it measured (its box overflows the
    // column by the margin), not 85 less the margin with the 114 across
    // that would give.
    c.push_back({"a ratio box measured before its percentage margin resolved keeps its basis when stretched",
                 {nullptr, 0, 0, 128, 85,
                  {{nullptr, 0, 0, 128, 85,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(7);
                          s.aspectRatio = 1.5f;
                      },
                      0, 9, 128, 85, {{[](Style& s) { s.height = P(85); }, 0, 0, 128, 85}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A row on its baseline holds words 10 high and a box whose ratio leaf
    // (padded 1 a side, ratio 1.5) gives its baseline. Measured with its
    // height open, the row finds the leaf 1.33 high once stretched across
    // the box's 2 (its basis of that ratio), not the nothing it measured
    // with its width open: the box sits on the words' baseline and the row
    // stays 10 high, not 11.33.
    c.push_back({"a ratio leaf stretched for its basis gives its box's baseline at that height",
                 {nullptr, 0, 0, 33, 10,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.alignItems = Align::Baseline;
                    },
                    0, 0, 33, 10,
                    {{nullptr, 0, 0, 31, 10, {}, WrappedWords<31>},
                     {nullptr, 31, 9, 2, 1,
                      {{[](Style& s) {
                            s.padding[int(Edge::Horizontal)] = P(1);
                            s.aspectRatio = 1.5f;
                        },
                        0, 0, 2, 1}}}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // A row 260 wide holds a box of 250 and its sole flexible item, a
    // ratio leaf of 0.75 padded 12 % on the right (31.2) with a min of 10:
    // the line leaves it just its min, though taking its 31.2 back out of
    // the line's 281.2 leaves 9.99998. Held at its padding, it takes its
    // cross size from that min while its column measures it (13.33 high),
    // and comes to its padding's 41.6 once laid out.
    c.push_back({"a sole flexible ratio item left just its min by its line takes its cross size from the min",
                 {nullptr, 0, 0, 260, 13,
                  {{nullptr, 0, 0, 260, 13,
                    {{[](Style& s) { s.flexDirection = FlexDirection::Row; }, 0, 0, 260, 13,
                      {{[](Style& s) { s.width = P(250); }, 0, 0, 250, 13},
                       {[](Style& s) {
                            s.padding[int(Edge::Right)] = Pct(12);
                            s.flexGrow = 0.5f;
                            s.flexShrink = 3;
                            s.minWidth = P(10);
                            s.aspectRatio = 0.75f;
                        },
                        250, 0, 31, 42}}}}}}},
                 260, NaN, Direction::LTR, 1.0f});
    // A row of min width 85 under a root of open width holds an empty box
    // growing by 0.25 and a ratio box with a basis of nothing (flex 1), a
    // height of nothing, margins of 2.5 and paddings of 4 %: its basis was
    // taken while the paddings came to nothing, and with a height of its own
    // it is not stretched, so it keeps that basis rather than the 6.8 its
    // paddings of the row's 85 come to; the two share 80 as 16 and 64.
    c.push_back({"a ratio box given its height keeps the basis it took before its percentage padding resolved",
                 {nullptr, 0, 0, 85, 90,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.minWidth = P(85);
                    },
                    0, 0, 85, 90,
                    {{[](Style& s) { s.flexGrow = 0.25f; }, 69, 0, 16, 90},
                     {[](Style& s) {
                          s.margin[int(Edge::All)] = P(2.5f);
                          s.padding[int(Edge::All)] = Pct(4);
                          s.flex = 1;
                          s.height = P(0);
                          s.aspectRatio = 0.75f;
                      },
                      3, 3, 64, 85, {{nullptr, 3, 3, 57, 0}}}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // A reversed row 250 wide holds an empty box of flex 0.25 and a
    // right-to-left ratio leaf (0.75) with margins of 1 % and paddings of
    // 4 % at its end and 12 % on its right: stretched across the row's
    // 58.33 less its margins, its ratio gives 35, but measured it comes to
    // its own paddings' 40 (the row reads only the end's 10 on that side),
    // so the box grows by a quarter of 205, 51.25, not of 210.
    c.push_back({"a ratio leaf of another direction takes its basis no less than its own padding",
                 {nullptr, 0, 0, 250, 58,
                  {{nullptr, 0, 0, 250, 58,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::RowReverse;
                          s.width = P(250);
                      },
                      0, 0, 250, 58,
                      {{[](Style& s) { s.flex = 0.25f; }, 199, 0, 51, 58},
                       {[](Style& s) {
                            s.margin[int(Edge::All)] = Pct(1);
                            s.padding[int(Edge::End)] = Pct(4);
                            s.padding[int(Edge::Right)] = Pct(12);
                            s.direction = Direction::RTL;
                            s.aspectRatio = 0.75f;
                        },
                        156, 3, 40, 53}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A row under a root of open width holds a box bordered 3 at its end
    // and a ratio leaf (0.75) 120 high with a min width of 100 % and
    // margins of 12 %: measured while both came to nothing, it took a basis
    // of 90; laid out in the row's 93, its margins come to 11.16 and it is
    // measured afresh, its min holding it at 93, and so 124 high.
    c.push_back({"a ratio leaf whose percentage margins moved takes its basis afresh under its min",
                 {nullptr, 0, 0, 93, 120,
                  {{[](Style& s) { s.flexDirection = FlexDirection::Row; }, 0, 0, 93, 120,
                    {{[](Style& s) { s.border[int(Edge::End)] = 3; }, 90, 0, 3, 120},
                     {[](Style& s) {
                          s.margin[int(Edge::All)] = Pct(12);
                          s.height = P(120);
                          s.minWidth = Pct(100);
                          s.aspectRatio = 0.75f;
                      },
                      -14, 11, 93, 124}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // The sole flexible item of a row 17.5 wide, a ratio leaf (0.75) padded
    // 7 and bordered 3 a side with a min width of 50 %: held at its padding
    // and border of 20, its min of 8.75 holds it as one in points would, so
    // it takes its cross size from those 20 (26.67) while the row is
    // measured, and the row is that high, not its vertical padding's 14.
    c.push_back({"a percentage min holds the sole flexible ratio item held at its padding",
                 {nullptr, 0, 0, 18, 27,
                  {{nullptr, 0, 0, 18, 27,
                    {{[](Style& s) { s.flexDirection = FlexDirection::Row; }, 0, 0, 18, 27,
                      {{[](Style& s) {
                           s.padding[int(Edge::All)] = P(7);
                           s.border[int(Edge::Horizontal)] = 3;
                           s.flexGrow = 0.5f;
                           s.flexShrink = 1;
                           s.minWidth = Pct(50);
                           s.aspectRatio = 0.75f;
                       },
                        0, 0, 20, 27}}}}}}},
                 17.5f, NaN, Direction::LTR, 1.0f});
    // A column holds an empty box above a margin of 7 and a ratio leaf
    // (0.75) 10 wide with a right margin of 12 % and a min height of 100 %,
    // under a root of open width. Its margin came to nothing when its basis
    // was first taken; once the column is 15.25 wide its basis is taken
    // afresh, held at its min of the column's 20.33, and laid out again in
    // the column that comes to 27.33 it keeps that basis, for its margin
    // stayed: it is 15.25 wide (the cross size of 20.33), its box 27.33 high.
    c.push_back({"a ratio leaf keeps the basis taken since its percentage margins last moved",
                 {nullptr, 0, 0, 15, 20,
                  {{nullptr, 0, 0, 15, 20,
                    {{nullptr, 0, 0, 15, 27,
                      {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(7); }, 0, 0, 15, 0},
                       {[](Style& s) {
                            s.margin[int(Edge::Right)] = Pct(12);
                            s.width = P(10);
                            s.minHeight = Pct(100);
                            s.aspectRatio = 0.75f;
                        },
                        -2, 7, 15, 27}}}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    c.push_back({"rounding at scale 1", thirds(0, 33, 33, 34, 67, 33), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"rounding at scale 2", thirds(0, 33.5f, 33.5f, 33, 66.5f, 33.5f), 100, 10, Direction::LTR, 2.0f});
    c.push_back({"no rounding at scale 0", thirds(0, 33.333f, 33.333f, 33.333f, 66.667f, 33.333f), 100, 10,
                 Direction::LTR, 0.0f});
    c.push_back({"rounding uses absolute edges",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.width = P(10.4f); }, 0, 0, 10, 10},
                   {[](Style& s) { s.width = P(10.4f); }, 10, 0, 11, 10},
                   {[](Style& s) { s.width = P(10.4f); }, 21, 0, 10, 10}}},
                 100, 10, Direction::LTR, 1.0f});
    // An item's place adds up from the container's edge, its leading
    // padding first: after a padding of 11.84 and boxes 46.0502472 and
    // 12.8864498 long, a margin of 1.7232 puts the third at 72.4998932,
    // more than a ten-thousandth below half-way, so it rounds down; the
    // padding added after the boxes and margin comes to 72.4999008, which
    // rounds up to 73.
    // (So it does whether the row holds leaves alone or a box of its own.)
    for (const bool leaves : {true, false}) {
        std::vector<Box> inner;
        if (!leaves) inner.push_back({nullptr, 0, 0, 20, 0});
        c.push_back({leaves ? "an item's place counts the padding before its margin among leaves"
                            : "an item's place counts the padding before its margin beside a box of its own",
                     {[](Style& s) {
                          Row(s);
                          s.padding[int(Edge::Left)] = P(11.84f);
                      },
                      0, 0, 100, 10,
                      {{[](Style& s) { s.width = P(46.0502472f); }, 12, 0, 46, 10},
                       {[](Style& s) { s.width = P(12.8864498f); }, 58, 0, 13, 10},
                       {[](Style& s) {
                            s.width = P(20);
                            s.margin[int(Edge::Left)] = P(1.72320008f);
                        },
                        72, 0, 20, 10, inner}}},
                     100, 10, Direction::LTR, 1.0f});
    }
    // Half-way edges round up, on either side of zero (not to the even
    // neighbour), and so does a fraction within a ten-thousandth below one
    // half; edges beyond 2^31 round the same way.
    auto threeWide = [](float w0, float w1, float w2, float r0, float r1, float r2) {
        return Box{Row, 0, 0, 100, 10,
                   {{[=](Style& s) { s.width = P(w0); }, 0, 0, r0, 10},
                    {[=](Style& s) { s.width = P(w1); }, r0, 0, r1, 10},
                    {[=](Style& s) { s.width = P(w2); }, r0 + r1, 0, r2, 10}}};
    };
    auto shifted = [](float margin, float left) {
        return Box{Row, 0, 0, 100, 10,
                   {{[=](Style& s) { s.width = P(3); s.margin[int(Edge::Left)] = P(margin); }, left, 0, 3, 10}}};
    };
    c.push_back({"half-way edges round up", threeWide(2.5f, 2.5f, 2.5f, 3, 2, 3), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"negative half-way edges round up", shifted(-1.5f, -1), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"nearly half-way edges round up", threeWide(2.49995f, 2.49995f, 2.5002f, 3, 2, 3), 100, 10,
                 Direction::LTR, 1.0f});
    c.push_back({"nearly half-way negative edges round up", shifted(-1.50005f, -1), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"edges beyond 2^31",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.width = P(3e9f); s.margin[int(Edge::Left)] = P(0.5f); }, 1, 0, 3e9f, 10}}},
                 100, 10, Direction::LTR, 1.0f});
    // A far edge within half a step below 2^31 rounds up to it, past what a
    // 32-bit whole number holds.
    c.push_back({"edges that round up to 2^31",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.width = P(2147483520.0f); s.margin[int(Edge::Left)] = P(127.75f); }, 128, 0,
                    2147483520.0f, 10}}},
                 100, 10, Direction::LTR, 1.0f});
    // Past 2^51 a double no longer holds halves of a grid step: a half-step
    // edge there rounds as any other, whether the node or its parent lies
    // that far out, at any scale. The parent is moved out by an inset: a
    // margin that large would take its whole size away when its size is
    // handed on with its margins and taken back.
    auto pastHalves = [](float parentInset, float childMargin, float parentLeft, float childLeft, float width) {
        return Box{Row, 0, 0, 100, 10,
                   {{[=](Style& s) { Row(s); s.width = P(10); s.position[int(Edge::Left)] = P(parentInset); },
                     parentLeft, 0, 10, 10,
                     {{[=](Style& s) { s.width = P(width); s.margin[int(Edge::Left)] = P(childMargin); }, childLeft, 0,
                       width, 10}}}}};
    };
    c.push_back({"a half-step edge past 2^51 under a near parent", pastHalves(0.5f, 3e15f, 1, 3e15f, 3), 100, 10,
                 Direction::LTR, 1.0f});
    c.push_back({"a half-step edge past 2^51 under a far parent", pastHalves(3e15f, 0.5f, 3e15f, 1, 3), 100, 10,
                 Direction::LTR, 1.0f});
    c.push_back({"a half-step edge past 2^51 under a near parent at scale 2",
                 pastHalves(0.25f, 1.5e15f, 0.5f, 1.5e15f, 0.5f), 100, 10, Direction::LTR, 2.0f});
    c.push_back({"a half-step edge past 2^51 under a far parent at scale 2",
                 pastHalves(1.5e15f, 0.25f, 1.5e15f, 0.5f, 0.5f), 100, 10, Direction::LTR, 2.0f});
    c.push_back({"a half-step edge past 2^51 steps at scale 8 under a parent within 2^51 points",
                 pastHalves(4e14f, 0.0625f, 4e14f, 0.125f, 0.125f), 100, 10, Direction::LTR, 8.0f});
    // Shrink factors summing below one still take up the whole overflow (the
    // layout library's rule, not the browsers'), while grow factors below one
    // share out only their fraction of the free space.
    auto fractional = [](float basis, float grow, float shrink, float w) {
        return Box{Row, 0, 0, 100, 10,
                   {{[=](Style& s) { s.width = P(basis); s.flexGrow = grow; s.flexShrink = shrink; }, 0, 0, w, 10},
                    {[=](Style& s) { s.width = P(basis); s.flexGrow = grow; s.flexShrink = shrink; }, w, 0, w, 10}}};
    };
    c.push_back({"shrink factors summing below one", fractional(80, 0, 0.25f, 50), 100, 10});
    c.push_back({"grow factors summing below one", fractional(20, 0.25f, 0, 35), 100, 10});
    c.push_back({"lone item shrinking by half",
                 {Row, 0, 0, 100, 10, {{[](Style& s) { s.width = P(150); s.flexShrink = 0.5f; }, 0, 0, 100, 10}}},
                 100, 10});
    c.push_back({"small shrink factors with a min",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.width = P(80); s.flexShrink = 0.25f; s.minWidth = P(70); }, 0, 0, 70, 10},
                   {[](Style& s) { s.width = P(80); s.flexShrink = 0.25f; }, 70, 0, 30, 10}}},
                 100, 10});
    // Flexible lengths come out of two passes, as the layout library works
    // them: the first takes out the items their limits stop, the second
    // shares what is left among all; where no shrinking is left to share, a
    // shrinking item loses its factor times its basis (a quarter of 10 here).
    c.push_back({"shrinking with nothing left to share",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) { s.height = P(60); }, 0, 0, 100, 60},
                   {[](Style& s) { s.height = P(10); s.flexShrink = 0.25f; }, 0, 60, 100, 7.5f}}},
                 100, 10});
    // A column given no height, with borders of 4 and a min of nothing,
    // has 8 less than no room: three items of 100 shrinking by 0.4 each
    // come to nothing in the first pass and so lose 40 each in the second;
    // one shrinking by 0.5 beside one by 1 shares out all 88 and more.
    auto belowBorders = [](std::vector<Box> items) {
        return Box{[](Style& s) {
                       s.border[int(Edge::All)] = 4;
                       s.height = P(0);
                       s.minHeight = P(0);
                   },
                   0, 0, 100, 8, std::move(items)};
    };
    auto shrinking = [](float shrink, float basis) {
        return [=](Style& s) {
            s.flexShrink = shrink;
            s.height = P(basis);
        };
    };
    c.push_back({"a min below the borders leaves items less than no room",
                 belowBorders({{shrinking(0.4f, 100), 4, 4, 92, 60},
                               {shrinking(0.4f, 100), 4, 64, 92, 60},
                               {shrinking(0.4f, 100), 4, 124, 92, 60}}),
                 100, NaN});
    c.push_back({"a min below the borders shares all its overflow where shrinking is left",
                 belowBorders({{shrinking(0.5f, 40), 4, 4, 92, 0}, {shrinking(1, 40), 4, 4, 92, 0}}), 100, NaN});
    c.push_back({"shrinking past a min in two passes",
                 {Row, 0, 0, 100, 0,
                  {{[](Style& s) { s.width = P(80); s.flexShrink = 1; s.minWidth = P(70); }, 0, 0, 70, 0},
                   {[](Style& s) { s.width = P(80); s.flexShrink = 1; }, 70, 0, 20, 0},
                   {[](Style& s) { s.width = P(10); s.flexShrink = 1; s.minWidth = P(10); }, 90, 0, 10, 0}}},
                 100, NaN});
    // So does one laid out at the height its items gave it when it was
    // measured: its growing item, held at half that height, is not made
    // room for by shrinking the other.
    c.push_back({"a column laid out at its measured height shrinks nothing by float error",
                 {Row,
                  0,
                  0,
                  274,
                  126.72f,
                  {{nullptr,
                    0,
                    0,
                    0,
                    126.72f,
                    {{[](Style& s) {
                          s.height = P(20.96f);
                          s.flexShrink = 1;
                      },
                      0, 0, 0, 20.96f},
                     {[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(32.88f);
                          s.flexGrow = 1;
                          s.height = P(40);
                          s.minHeight = Pct(50);
                      },
                      0, 53.84f, 0, 63.36f}}}}},
                 274, NaN});
    // A leaf with a min of half its owner's height, in a row within a column
    // sized by its content. Given 20 points, it keeps the 20 it was measured
    // at while the column's height was open when the column, at 140,
    // measures the row again: the row is 20 high, not half of 140. Of a
    // percentage height the row cannot resolve, it is offered the column's
    // 120 at most: its min holds the row at 60, in which it comes to 30 (its
    // 10 % is 6).
    for (const auto& [name, height, column, row, leaf] :
         {std::tuple{"a leaf with a percentage min keeps its size measured under an open owner", P(20), 140.0f,
                     20.0f, 20.0f},
          std::tuple{"a leaf of an open percentage height is held at a min of the room offered", Pct(10), 120.0f,
                     60.0f, 30.0f}}) {
        c.push_back({name,
                     {nullptr,
                      0,
                      0,
                      100,
                      column,
                      {{nullptr,
                        0,
                        0,
                        100,
                        column,
                        {{[](Style& s) { s.height = P(120); }, 0, 0, 100, 120},
                         {Row, 0, 120, 100, row, {{[h = height](Style& s) {
                                                       s.height = h;
                                                       s.minHeight = Pct(50);
                                                   },
                                                   0, 0, 0, leaf}}}}}}},
                     100, NaN});
    }
    // A wrapping row open across, its lines not stretched: a text leaf its
    // min holds at 40 wide, measured first at the row's 10 (9 lines, 90
    // high), is laid out afresh at 40 (3 lines) and stretched only to what
    // its line's items then take, while the row keeps the 90 its lines were
    // measured to; the next line starts past the line as laid out. Reversed,
    // the line sits at the row's far end.
    auto heldText = [](Style& s) { s.minWidth = P(40); };
    c.push_back({"a wrapped text leaf held at its min comes to its content at that width",
                 {WrapRow,
                  0,
                  0,
                  10,
                  290,
                  {{heldText, 0, 0, 40, 50, {}, LongWords},
                   {[](Style& s) {
                        s.width = P(5);
                        s.height = P(50);
                        s.margin[int(Edge::Left)] = P(-40);
                    },
                    0, 0, 5, 50},
                   {[](Style& s) {
                        s.width = P(6);
                        s.height = P(200);
                    },
                    0, 50, 6, 200}}},
                 10, NaN});
    c.push_back({"a reversed wrapped text leaf held at its min sits at the row's far end",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::WrapReverse;
                  },
                  0, 0, 10, 90, {{heldText, 0, 60, 40, 30, {}, LongWords}}},
                 10, NaN});
    // So in a row whose column above gives it exactly the 95 its lines
    // were measured to: the leaf is still laid out afresh at 40, and the box
    // on the next line starts past its 30.
    c.push_back({"a wrapped text leaf held at its min comes to its content at that width in a height given",
                 {nullptr, 0, 0, 100, 95,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.width = P(10);
                    },
                    0, 0, 10, 95,
                    {{heldText, 0, 0, 40, 30, {}, LongWords},
                     {[](Style& s) {
                          s.width = P(6);
                          s.height = P(5);
                      },
                      0, 30, 6, 5}}}}},
                 100, NaN});
    // A column sized by its content has no room to share out, though the
    // two float sums of its items (with gaps, and without) differ in their
    // last bit: its shrinking item keeps its height, not a percentage min of
    // the column's.
    c.push_back({"a content-sized column shrinks nothing by float error",
                 {[](Style& s) { s.gap[int(flex::Gutter::All)] = 5; },
                  0,
                  0,
                  200.5f,
                  128.335f,
                  {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(23.46f); }, 0, 0, 200.5f, 0},
                   {[](Style& s) { s.height = P(11); }, 0, 28.46f, 200.5f, 11},
                   {[](Style& s) {
                        s.margin[int(Edge::Top)] = P(1.955f);
                        s.height = P(12.5f);
                    },
                    0, 46.415f, 200.5f, 12.5f},
                   {[](Style& s) {
                        s.margin[int(Edge::Vertical)] = P(23.46f);
                        s.flexShrink = 2;
                        s.height = P(17.5f);
                        s.minHeight = Pct(50);
                    },
                    0, 87.375f, 200.5f, 17.5f}}},
                 200.5f, NaN});
    // A box given its height between margins of 4 and 4.0075 is laid out at
    // that height through its margins, as the layout library lays it out,
    // and comes to 120.0000076: its full item and the 25 % one with shrink
    // 0.25 then overflow it by a hair more than the small one's basis, which
    // stops at nothing in the first pass and loses only a quarter of its 30
    // in the second. Between margins of 4 and 4 the height stays 120 and the
    // small item shrinks to nothing.
    for (const auto& [name, bottom, shrunk] :
         {std::tuple{"a height given between margins carries their float error to its items", 4.0075f, 22.5f},
          std::tuple{"a height given between whole margins stays as given", 4.0f, 0.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 100, 124 + bottom,
                      {{[b = bottom](Style& s) {
                            s.margin[int(Edge::Top)] = P(4);
                            s.margin[int(Edge::Bottom)] = P(b);
                            s.height = P(120);
                        },
                        0, 4, 100, 120,
                        {{[](Style& s) { s.height = Pct(100); }, 0, 0, 100, 120},
                         {[](Style& s) {
                              s.height = Pct(25);
                              s.flexShrink = 0.25f;
                          },
                          0, 120, 100, shrunk}}}}},
                     100, NaN});
    }
    // The same float error reaches an aspect ratio: a box of ratio 1.5 held
    // at its padding's 12.78 high below a margin of 4 takes its width from
    // that height as it gets it back from the margin, 19.1699982 rather than
    // 19.1700001, and its 12 % padded item with it. The overflow its three
    // items then leave after the first pass is no longer shared out by
    // nothing, so the item of shrink 0.25 goes down to nothing rather than
    // losing only a quarter of its 30.
    c.push_back({"a ratio takes its cross size from a main size that carries its margins' float error",
                 {nullptr, 0, 0, 53.25f, 16.78f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(4);
                        s.padding[int(Edge::All)] = P(6.39f);
                        s.width = P(33.3f);
                        s.height = P(5);
                        s.aspectRatio = 1.5f;
                    },
                    0, 4, 19.17f, 12.78f,
                    {{[](Style& s) {
                          s.padding[int(Edge::Top)] = P(2.5f);
                          s.flexShrink = 3;
                      },
                      6.39f, 6.39f, 6.39f, 2.5f},
                     {[](Style& s) {
                          s.padding[int(Edge::Top)] = Pct(12);
                          s.border[int(Edge::Vertical)] = 1;
                          s.flexShrink = 3;
                      },
                      6.39f, 8.89f, 6.39f, 2.7668f},
                     {[](Style& s) {
                          s.height = P(30);
                          s.flexShrink = 0.25f;
                      },
                      6.39f, 11.6568f, 6.39f, 0}}}}},
                 53.25f, NaN});
    // An empty item held at its min of 250 weighs in the shrinking by its
    // basis of nothing, not by its min: the 40-high item, stopped at nothing
    // in the first pass, finds no shrinking left to share in the second and
    // loses only a quarter of its 40.
    auto heldAtMin = [](std::vector<float> shrinks, std::vector<float> heights) {
        Box b{nullptr, 0, 0, 100, 85,
              {{[](Style& s) {
                    s.minHeight = P(250);
                    s.flexShrink = 1;
                },
                0, 0, 100, 250}}};
        float top = 250;
        for (size_t i = 0; i < shrinks.size(); ++i) {
            const float k = shrinks[i];
            b.children.push_back({[=](Style& s) { s.height = P(40); s.flexShrink = k; }, 0, top, 100, heights[i]});
            top += heights[i];
        }
        return b;
    };
    c.push_back({"an empty item held at its min weighs in the shrinking by its basis", heldAtMin({0.25f}, {30}),
                 100, 85});
    c.push_back({"items beside an empty one held at its min each lose their factor times their basis",
                 heldAtMin({0.25f, 0.5f}, {30, 20}), 100, 85});
    // In a row reversed into no room at all, the item held at its border
    // stops in the first pass and the 85-wide one, stopped at nothing,
    // finds no shrinking left to share: it loses half its basis.
    c.push_back({"shrinking into no room",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 0, 0,
                    {{[](Style& s) {
                          s.border[int(Edge::Start)] = 4;
                          s.flexShrink = 2;
                      },
                      -4, 0, 4, 0},
                     {[](Style& s) { s.width = P(85); s.flexShrink = 0.5f; }, -46.5f, 0, 42.5f, 0}}}}},
                 0, NaN});
    // Both items stopped at nothing in the first pass free more room than
    // the line lacked: the 10.5 left over is room to grow into, so neither
    // item shrinks at all.
    c.push_back({"items the first pass stops, freeing more than the line lacked, keep their bases",
                 {nullptr, 0, 0, 0, 17.5f,
                  {{[](Style& s) { s.flexShrink = 3; s.flexBasis = P(17.5f); }, 0, 0, 0, 17.5f},
                   {[](Style& s) {
                        s.margin[int(Edge::Top)] = P(7);
                        s.flexShrink = 0.25f;
                        s.flexBasis = Pct(100);
                    },
                    0, 24.5f, 0, 17.5f}}},
                 0, 17.5f});
    // Where the first pass stops every item that weighs in the shrinking, the
    // float remainder of the shrink total can come out below zero (33.3 and
    // 13.32 do not cancel exactly): those lines shrink by freezing, each item
    // its limits hold kept there and the overflow left shared by the others,
    // and no box runs away past its basis. Column 40 high: the item held at
    // its min of 120 above its basis of 13.32 keeps 120, the 120-basis one
    // shrinks to nothing.
    c.push_back({"shrinking beside an item held at its min above its basis stays within the bases",
                 {nullptr, 0, 0, 100, 40,
                  {{[](Style& s) { s.flexBasis = P(120); s.flexShrink = 2; }, 0, 0, 100, 0},
                   {[](Style& s) {
                        s.flexBasis = Pct(33.3f);
                        s.minHeight = P(120);
                        s.flexShrink = 3;
                    },
                    0, 0, 100, 120},
                   {[](Style& s) { s.height = Pct(50); }, 0, 120, 100, 20}}},
                 100, 40});
    // Plain boxes 228.3 past a column 10 high: the 120 shrinks to nothing
    // (its share is 200.5), then the 33.3 takes the 108.3 still over and
    // shrinks to nothing too; the 85 does not shrink.
    c.push_back({"plain boxes shrinking to nothing stay within their bases",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) { s.flexBasis = P(120); s.flexShrink = 2; }, 0, 0, 100, 0},
                   {[](Style& s) { s.flexBasis = P(33.3f); s.flexShrink = 1; }, 0, 0, 100, 0},
                   {[](Style& s) { s.flexBasis = P(85); }, 0, 0, 100, 85}}},
                 100, 10});
    // 98.3 past a column 40 high: the 20 with shrink 3 stops at its border
    // of 3 (its share is 86.3), and the 81.3 still over takes the 33.3 with
    // shrink 0.25 all the way to nothing, not just a quarter of it.
    c.push_back({"a small shrink factor still takes the whole overflow once the others are held",
                 {nullptr, 0, 0, 100, 40,
                  {{[](Style& s) {
                        s.height = Pct(50);
                        s.flexShrink = 3;
                        s.border[int(Edge::Top)] = 3;
                    },
                    0, 0, 100, 3},
                   {[](Style& s) { s.height = P(85); }, 0, 3, 100, 85},
                   {[](Style& s) { s.height = P(33.3f); s.flexShrink = 0.25f; }, 0, 88, 100, 0}}},
                 100, 40});
    // An item whose direction differs from its row's is held at its padding
    // and border as its row reads them too: a start padding of 7 beside a
    // left one of 12 sums to 19 right to left, 7 left to right; an end
    // border of 1 beside a left one of 3 sums to 4 left to right, 1 right to
    // left. Laid out at that width, the item keeps its own reading inside.
    c.push_back({"an item of another direction is held at its padding as its row reads it",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.direction = Direction::LTR;
                        s.padding[int(Edge::Start)] = P(7);
                        s.padding[int(Edge::Left)] = P(12);
                    },
                    81, 0, 19, 10}}},
                 100, 10, Direction::RTL});
    c.push_back({"an item of another direction is held at its border as its row reads it",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.direction = Direction::RTL;
                        s.border[int(Edge::End)] = 1;
                        s.border[int(Edge::Left)] = 3;
                    },
                    0, 0, 4, 10,
                    {{[](Style& s) { s.width = P(0); s.height = P(0); }, 4, 0, 0, 0}}}}},
                 100, 10});
    // Held by a max below the padding and border its row reads (an end
    // padding of 7 beside a left border of 4 under a start border of 0 sums
    // to 11 right to left), an item of another direction comes to that max
    // in its line, held only at its own reading (7): the 25 % of the 40 the
    // row was offered is 10, and the box after it follows those 10. Sized
    // by its content and with a width of its own below both readings alike.
    for (const bool ownWidth : {false, true}) {
        const Box item{[ownWidth](Style& s) {
                           s.direction = Direction::LTR;
                           s.padding[int(Edge::End)] = P(7);
                           s.border[int(Edge::Left)] = 4;
                           s.border[int(Edge::Start)] = 0;
                           s.maxWidth = Pct(25);
                           if (ownWidth) s.width = P(3);
                       },
                       110, 0, 10, 0, {{nullptr, 0, 0, 3, 0}}};
        c.push_back({ownWidth ? "an item of another direction with a width held by its max below its row's reading"
                              : "an item of another direction held by its max below its row's reading comes to the max",
                     {nullptr, 0, 0, 40, 0,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.width = P(120);
                        },
                        -80, 0, 120, 0,
                        {item, {[](Style& s) { s.width = P(5); }, 105, 0, 5, 0}}}}},
                     40, NaN, Direction::RTL});
    }
    // Held at its max once more as its wrapped line lays it out again (its
    // min above that max, its margins handing it the size), an item of
    // another direction keeps no less than its own reading of its border:
    // right to left its start border of 2 wins over a right one of 1, so
    // it comes to 2, not the 3 its row reads. The line still moves the
    // next box on by its min.
    c.push_back({"an item of another direction held again at its max keeps its own reading of its border",
                 {WrapRow, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.direction = Direction::RTL;
                        s.margin[int(Edge::Horizontal)] = P(7);
                        s.border[int(Edge::Start)] = 2;
                        s.border[int(Edge::Right)] = 1;
                        s.minWidth = P(120);
                        s.maxWidth = P(0);
                    },
                    7, 0, 2, 0},
                   {[](Style& s) { s.width = P(10); }, 134, 0, 10, 0}}},
                 100, 10});
    // The sole item that both grows and shrinks takes its share of the whole
    // line and is held at its padding as it reads it itself, not as its row
    // does: left to right, an end padding of 4 beside a right one of 12 is
    // 4, so it takes the 4 left beside the 12 wide item (19 wide as the
    // right-to-left row reads it). Beside a leaf and beside a box alike.
    for (const bool besideBox : {false, true}) {
        Box beside{[](Style& s) { s.width = P(12); }, 4, 0, 12, 10};
        if (besideBox)
            beside = {nullptr, 4, 0, 12, 10, {{[](Style& s) { s.width = P(12); }, 0, 0, 12, 0}}};
        c.push_back({besideBox ? "the sole flexible item of another direction beside a box keeps its own padding"
                               : "the sole flexible item of another direction beside a leaf keeps its own padding",
                     {Row, 0, 0, 16, 10,
                      {beside,
                       {[](Style& s) {
                            s.direction = Direction::LTR;
                            s.flexGrow = 2;
                            s.flexShrink = 0.25f;
                            s.padding[int(Edge::Right)] = P(12);
                            s.padding[int(Edge::End)] = P(4);
                        },
                        0, 0, 4, 10}}},
                     16, 10, Direction::RTL});
    }
    // The 40-high box was offered no room, but its growing item is held at
    // a tenth of the box's own 40, not of nothing.
    c.push_back({"a growing item is held at a percentage max of its container's own size",
                 {nullptr, 0, 0, 200, 0,
                  {{[](Style& s) { s.flexBasis = P(40); }, 0, 0, 200, 40,
                    {{[](Style& s) {
                          s.flexGrow = 1;
                          s.maxHeight = Pct(10);
                      },
                      0, 0, 200, 4}}}}},
                 200, 0});
    // Growing alike: once the first item is stopped at its max of 10, the
    // second's share is a half of the 100, past its max of 40, so it is
    // stopped too and the third takes the 50 left.
    c.push_back({"an item the first pass stops leaves the grow total without its factor for the next",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.flexGrow = 1; s.maxWidth = P(10); }, 0, 0, 10, 10},
                   {[](Style& s) { s.flexGrow = 1; s.maxWidth = P(40); }, 10, 0, 40, 10},
                   {[](Style& s) { s.flexGrow = 1; }, 50, 0, 50, 10}}},
                 100, 10});
    // A growing item with a min above its basis grows from its min: the
    // free space is what is left once the min is taken.
    auto growingFromMin = [](float basis1, float grow1, float w0, float w1) {
        return Box{Row, 0, 0, 100, 10,
                   {{[](Style& s) { s.width = P(20); s.flexGrow = 1; s.minWidth = P(70); }, 0, 0, w0, 10},
                    {[=](Style& s) { s.width = P(basis1); s.flexGrow = grow1; }, w0, 0, w1, 10}}};
    };
    c.push_back({"grow from a min above the basis", growingFromMin(20, 1, 75, 25), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"grow from a min, factors apart", growingFromMin(10, 0.5f, 83, 17), 100, 10, Direction::LTR, 1.0f});
    c.push_back({"grow up to a max",
                 {Row, 0, 0, 100, 10,
                  {{[](Style& s) { s.width = P(20); s.flexGrow = 1; s.maxWidth = P(25); }, 0, 0, 25, 10},
                   {[](Style& s) { s.width = P(20); s.flexGrow = 1; }, 25, 0, 75, 10}}},
                 100, 10});
    // Measured content keeps every pixel it asked for: its fractional sizes
    // round up and its place rounds down, where a box of the same size
    // without a measure function rounds to the nearest edges.
    c.push_back({"measured content rounds up its size and down its place",
                 {Row, 0, 0, 100, 20,
                  {{[](Style& s) { s.margin[int(Edge::Left)] = P(0.6f); s.alignSelf = Align::FlexStart; }, 0, 0, 31,
                    11, {}, Fractional},
                   {[](Style& s) { s.width = P(30.4f); s.height = P(10.2f); s.alignSelf = Align::FlexStart; }, 31,
                    0, 30, 10}}},
                 100, 20, Direction::LTR, 1.0f});
    // A measured leaf with an aspect ratio is measured at its whole 21 by 14
    // first; shrunk by its neighbour's start margin of 1 % (0.21) it is asked
    // for 20.79 by 13.86, the same pixels, and keeps the whole 21, so it
    // passes its row's start. A margin of 5 % shrinks it to another pixel.
    for (const auto& [margin, left, width] : {std::tuple{1.0f, -1.0f, 21.0f}, std::tuple{5.0f, 0.0f, 20.0f}}) {
        c.push_back({margin == 1 ? "a measured ratio leaf shrunk within its pixel keeps its whole measured size"
                                 : "a measured ratio leaf shrunk past its pixel comes to the shrunk size",
                     {nullptr, 0, 0, 21, 14,
                      {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 21, 14,
                        {{[m = margin](Style& s) { s.margin[int(Edge::Start)] = Pct(m); }, 21, 0, 0, 14},
                         {[](Style& s) {
                              s.flexShrink = 2;
                              s.aspectRatio = 1.5f;
                          },
                          left, 0, width, 14, {}, WrappedWords<21>}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // Measured leaves 5 high with an aspect ratio of 0.75 are measured at
    // the 3.75 by 5 their ratio gives; their min width of 4 then lays them
    // out at 4 by 5.33, the same pixels, so they keep the 5 they were
    // measured at and their wrapped lines stack 5 apart, not 5.33.
    {
        const auto heldByMin = [](float top) {
            return Box{[](Style& s) {
                           s.minWidth = P(4);
                           s.height = P(5);
                           s.aspectRatio = 0.75f;
                       },
                       0, top, 4, 5, {}, WrappedWords<20>};
        };
        c.push_back({"measured ratio leaves held by a min within their pixel keep the height they were measured at",
                     {[](Style& s) {
                          WrapRow(s);
                          s.width = P(4);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 4, 15, {heldByMin(0), heldByMin(5), heldByMin(10)}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // An absolute box sized by its content, with percentage paddings, is
    // measured with its item's top margin of 7 % of its room (7.9) and laid
    // out at that height, the margin now 7 % of its own width (1.8). Its
    // growing ratio item asks then for its width within float error of the
    // 26.25 it was measured at, the box's inner width worked out again from
    // its paddings, and its height with the margin what it was: it keeps
    // the height it was measured at rather than growing into the room.
    c.push_back({"an item measured at a width within float error keeps its measurement",
                 {nullptr, 0, 0, 123, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.padding[int(Edge::Horizontal)] = Pct(4);
                    },
                    0, 0, 36, 25,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(7);
                          s.flexGrow = 1;
                          s.height = P(17.5f);
                          s.maxWidth = Pct(100);
                          s.aspectRatio = 1.5f;
                      },
                      5, 2, 26, 17}}}}},
                 123.4f, NaN, Direction::LTR, 1.0f});
    // Words held at a max of 1 while their row's height was open, below a
    // min of 10 % (3 of the row's 30 once known) or of 3, are stretched
    // across the row: the measurement held at the max answers the request
    // for the min, and they stay 1 high.
    for (const Value min : {Pct(10), P(3)}) {
        c.push_back({min.unit == flex::Unit::Percent ? "words held at their max below a percentage min stay there"
                                                     : "words held at their max below a min stay there",
                     {nullptr, 0, 0, 81, 100,
                      {{Row, 0, 0, 81, 30,
                        {{[](Style& s) { s.width = P(1); s.height = P(30); }, 0, 0, 1, 30},
                         {[=](Style& s) {
                              s.minHeight = min;
                              s.maxHeight = P(1);
                          },
                          1, 0, 80, 1, {}, WrappedWords<80>}}}}},
                     NaN, 100, Direction::LTR, 1.0f});
    }
    // Across its line an item left at auto, or at a space-* alignment that
    // means nothing for one item, goes to the end.
    auto alignedBy = [](Align items, Align self, float left) {
        return Box{[=](Style& s) { s.alignItems = items; }, 0, 0, 100, 100,
                   {{[=](Style& s) { s.alignSelf = self; s.width = P(20); s.height = P(10); }, left, 0, 20, 10}}};
    };
    c.push_back({"align-items auto goes to the end", alignedBy(Align::Auto, Align::Auto, 80)});
    c.push_back({"align-self space-between goes to the end", alignedBy(Align::Stretch, Align::SpaceBetween, 80)});
    c.push_back({"align-self space-evenly goes to the end", alignedBy(Align::Center, Align::SpaceEvenly, 80)});
    c.push_back({"align-self flex-start stays", alignedBy(Align::Auto, Align::FlexStart, 0)});
    // In a wrapping column 30 wide, with 5 between its columns, the end of
    // the room comes after the lines before and all but the first of their
    // gaps: 28, then 2 + 27, then 2 + 3 + 5 + 26. So for plain leaves and
    // for an item with an item of its own.
    for (const bool nested : {false, true}) {
        const auto column = [](float width) {
            return [width](Style& s) {
                s.width = P(width);
                s.height = P(10);
            };
        };
        Box third{column(4), 36, 0, 4, 10};
        if (nested) third.children = {{nullptr, 0, 0, 4, 0}};
        c.push_back({"items at auto go to the end of a wrapping container past the gaps after its first line",
                     {[](Style& s) {
                          s.alignItems = Align::Auto;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.height = P(10);
                          s.gap[int(flex::Gutter::Column)] = 5;
                      },
                      0, 0, 30, 10, {{column(2), 28, 0, 2, 10}, {column(3), 29, 0, 3, 10}, third}},
                     30, NaN});
    }
    // The root's aspect ratio plays no part: its size is its own or the
    // owner's.
    c.push_back({"root aspect ratio",
                 {[](Style& s) { s.aspectRatio = 2; s.width = P(60); }, 0, 0, 60, 0}, NaN, NaN});
    // Under a container measured with its height open, an item's basis
    // counts for nothing; the base size it comes to there holds when the
    // container is laid out again at the height it measured.
    c.push_back({"basis under an open height holds when laid out again",
                 {nullptr, 0, 0, 0, 0,
                  {{nullptr, 0, 0, 0, 0, {{[](Style& s) { s.flexBasis = P(30); }, 0, 0, 0, 0}}}}},
                 NaN, NaN});
    c.push_back({"basis under a known height",
                 {nullptr, 0, 0, 0, 100,
                  {{nullptr, 0, 0, 0, 30, {{[](Style& s) { s.flexBasis = P(30); }, 0, 0, 0, 30}}}}},
                 NaN, 100});
    // The one item that can flex, when it both grows and shrinks, starts
    // from nothing: with grow 0.5 it takes half the line, not its basis and
    // half of what is left.
    auto growsAndShrinks = [](float otherGrow, float h0, float h1) {
        return Box{nullptr, 0, 0, 100, 100,
                   {{[](Style& s) { s.height = P(20); s.flexGrow = 0.5f; s.flexShrink = 1; }, 0, 0, 100, h0},
                    {[=](Style& s) { s.height = P(10); s.flexGrow = otherGrow; }, 0, h0, 100, h1}}};
    };
    c.push_back({"the only flexible item grows from nothing", growsAndShrinks(0, 45, 10)});
    c.push_back({"two flexible items grow from their bases", growsAndShrinks(0.25f, 55, 27.5f)});
    // A relative item's start inset moves it forward along its container's
    // axis: the start inset is its right one in a right-to-left item, and
    // the cross row of a right-to-left column runs from the right.
    auto insetItem = [](Direction itemDir, FlexDirection flow, float left) {
        return Box{[=](Style& s) { s.flexDirection = flow; s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                   {{[=](Style& s) {
                         s.direction = itemDir;
                         s.width = P(20);
                         s.height = P(10);
                         s.position[int(Edge::Left)] = P(3);
                         s.position[int(Edge::Right)] = P(5);
                     },
                     left, 0, 20, 10}}};
    };
    c.push_back({"left inset of a row item", insetItem(Direction::LTR, FlexDirection::Row, 3)});
    c.push_back({"right inset of a right-to-left item in a column", insetItem(Direction::RTL, FlexDirection::Column, 5)});
    c.push_back({"right inset of a right-to-left item in a row", insetItem(Direction::RTL, FlexDirection::Row, 5)});
    c.push_back({"right inset in a right-to-left column", insetItem(Direction::Inherit, FlexDirection::Column, 75),
                 100, 100, Direction::RTL});
    c.push_back({"right inset in a right-to-left row", insetItem(Direction::Inherit, FlexDirection::Row, 75), 100,
                 100, Direction::RTL});
    // An absolute box sized by its content is laid out again at that size,
    // so percentages inside it have a height to resolve against.
    c.push_back({"percentages inside an absolute box sized by its content",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 0, 30,
                    {{[](Style& s) { s.height = P(30); }, 0, 0, 0, 30},
                     {[](Style& s) { s.height = Pct(25); }, 0, 30, 0, 7.5f}}}}}});
    // Negative margins can leave the items wanting less than nothing: a
    // content-sized container still has no less room than none, and an item
    // that grows takes its share of the difference.
    c.push_back({"growing into room a negative margin leaves",
                 {nullptr, 0, 0, 0, 0, {{[](Style& s) { s.margin[int(Edge::Top)] = P(-4); s.flex = 0.5f; }, 0, -4, 0, 2}}},
                 NaN, NaN});
    // A min below the padding and border holds that room below nothing
    // though the items want less still: a column bordered 8 high with a
    // min of 0 grows an item 12 below nothing by its margin only to 4,
    // whether it wraps, offered its height at most by its max, or not.
    // Grown into all of that room, it leaves none to justify it in: ended
    // or centred, it stays at the border.
    for (const auto& [name, wrap, max, justify] :
         {std::tuple{"growing into a min below the border, not wrapping", flex::Wrap::NoWrap, NaN, Justify::FlexStart},
          std::tuple{"growing into a min below the border, wrapping within a max", flex::Wrap::WrapReverse, 17.5f,
                     Justify::FlexStart},
          std::tuple{"growing into a min below the border leaves nothing to end the item in", flex::Wrap::NoWrap, NaN,
                     Justify::FlexEnd},
          std::tuple{"growing into a min below the border leaves nothing to space the item in", flex::Wrap::NoWrap,
                     NaN, Justify::SpaceAround}}) {
        c.push_back({name,
                     {[w = wrap, m = max, j = justify](Style& s) {
                          s.border[int(Edge::All)] = 4;
                          s.justifyContent = j;
                          s.flexWrap = w;
                          s.minHeight = P(0);
                          s.maxHeight = P(m);
                      },
                      0, 0, 8, 8,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(-12);
                            s.flexGrow = 3;
                        },
                        4, 4, 0, 4}}},
                     NaN, NaN});
    }
    // A max below the padding and border holds a wrapping row offered at
    // most its room below nothing, where its items' bases fit that room:
    // words that come to nothing across, or an empty item, are ended or
    // centred in the 3 the row's max of 5 leaves below its borders of 4, as
    // in a row sized by its content, not at the border.
    for (const auto& [name, justify, left, measure, high] :
         {std::tuple{"words ended in a wrapping row whose max is below its border", Justify::FlexEnd, 1.0f, Words,
                     600.0f},
          std::tuple{"words centred in a wrapping row whose max is below its border", Justify::Center, 2.5f, Words,
                     600.0f},
          std::tuple{"an empty item ended in a wrapping row whose max is below its border", Justify::FlexEnd, 1.0f,
                     flex::MeasureFunc{nullptr}, 0.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.width = P(100);
                          s.height = P(100);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 100, 100,
                      {{[j = justify](Style& s) {
                            s.flexDirection = flex::FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.border[int(Edge::All)] = 4;
                            s.maxWidth = P(5);
                            s.justifyContent = j;
                        },
                        0, 0, 8, high + 8,
                        {{nullptr, left, 4, 0, high, {}, measure}}}}},
                     NaN, NaN});
    }
    // A max below nothing stops no item while its line is shared out, and
    // holds no base size: the item keeps its factor in the totals, so the
    // other takes only its share, and comes to no less than nothing at the
    // end.
    const auto flexing = [](float basis, float grow, float shrink) {
        return [=](Style& s) {
            if (flex::IsDefined(basis)) s.flexBasis = P(basis);
            s.flexGrow = grow;
            s.flexShrink = shrink;
        };
    };
    for (const auto& [name, rowWidth, basis, otherBasis, grow, shrink, otherWidth] :
         {std::tuple{"a max below nothing stops no growing item", 40.0f, NaN, NaN, 1.0f, 0.0f, 20.0f},
          std::tuple{"a max below nothing holds no base size", 10.0f, 2.0f, NaN, 1.0f, 0.0f, 4.0f},
          std::tuple{"a max below nothing stops no shrinking item", 10.0f, 20.0f, 20.0f, 0.0f, 1.0f, 5.0f}}) {
        const auto held = flexing(basis, grow, shrink);
        c.push_back({name,
                     {Row, 0, 0, rowWidth, 0,
                      {{[=](Style& s) {
                            held(s);
                            s.maxWidth = P(-3);
                        },
                        0, 0, 0, 0},
                       {flexing(otherBasis, grow, shrink), 0, 0, otherWidth, 0}}},
                     rowWidth, NaN});
    }
    // A row sized by its content whose items want less than nothing (by
    // negative margins) grows them into the room of none, but their
    // percentage limits refer to what they want: a max of 100% of -24 is
    // below nothing and stops none, a min of -50% holds the item at 12.
    for (const auto& [name, limit, heldWidth, otherWidth] :
         {std::tuple{"a percentage max of less than nothing wanted", Pct(100), 0.0f, 18.0f},
          std::tuple{"a percentage min of less than nothing wanted", Pct(-50), 12.0f, 12.0f}}) {
        const bool isMax = limit.value > 0;
        c.push_back({name,
                     {Row, 0, 0, 0, 0,
                      {{[isMax, l = limit](Style& s) {
                            s.flexGrow = 1;
                            (isMax ? s.maxWidth : s.minWidth) = l;
                        },
                        0, 0, heldWidth, 0},
                       {[](Style& s) { s.margin[int(Edge::Horizontal)] = P(-12); }, heldWidth - 12, 0, 0, 0},
                       {[](Style& s) { s.flexGrow = 3; }, heldWidth - 24, 0, otherWidth, 0}}},
                     NaN, NaN});
    }
    // Under a container whose width is left open, a percentage width has
    // nothing to resolve against and the item stretches like any other.
    c.push_back({"percent width stretches under an open width",
                 {nullptr, 0, 0, 4, 0,
                  {{[](Style& s) { s.border[int(Edge::Left)] = 4; }, 0, 0, 4, 0},
                   {[](Style& s) { s.width = Pct(75); }, 0, 0, 4, 0}}},
                 NaN, NaN});
    // A min above the max: the item comes to its min, and a container sized
    // by its content takes that; but in its line's share of the room the max
    // wins, so the room left for the others is measured from the max.
    c.push_back({"min above max sizes the container by the min",
                 {nullptr, 0, 0, 0, 25,
                  {{nullptr, 0, 0, 0, 25, {{[](Style& s) { s.minHeight = P(25); s.maxHeight = P(12); }, 0, 0, 0, 25}}}}},
                 NaN, NaN});
    c.push_back({"min above max shares out the room from the max",
                 {Row, 0, 0, 100, 0,
                  {{[](Style& s) { s.minWidth = P(30); s.maxWidth = P(10); }, 0, 0, 30, 0},
                   {[](Style& s) { s.flexGrow = 1; }, 30, 0, 90, 0}}},
                 100, NaN});
    // A column sized by its content, offered its height at most, counts an
    // item whose min passes a percentage max at that max of its own room
    // where the items pass that room and the max the line held it in (of
    // the room the column was itself offered) is another; within the room
    // the item counts at its min. Its box comes to its min either way. A
    // root offered its max of 20 less its top margin of 2 has a room of
    // 18; a column in a root 20 high with a border of 3 is offered 20 and
    // has 14 (its item held at 10 of 20 in its line, counted at 7 of 14).
    const auto rootHeldByItsMax = [](float minHeight, float rootHeight) {
        return Box{[](Style& s) {
                       s.margin[int(Edge::Top)] = P(2);
                       s.maxHeight = P(20);
                   },
                   0, 2, 0, rootHeight,
                   {{[=](Style& s) {
                         s.minHeight = P(minHeight);
                         s.maxHeight = Pct(50);
                     },
                     0, 0, 0, minHeight},
                    {[](Style& s) { s.height = P(3); }, 0, rootHeight - 3, 0, 3}}};
    };
    for (const auto& [name, root] : {
             std::pair{"a root held by its max counts an item past its room at its percentage max",
                       rootHeldByItsMax(19, 12)},
             std::pair{"a root held by its max counts an item within its room at its min", rootHeldByItsMax(14, 17)},
             // Padded past that max, the item counts at its padding and its
             // box comes to that too, though its content is laid out in its
             // min (ended, 19 down less the padding).
             std::pair{"a root held by its max counts an item padded past its percentage max at its padding",
                       Box{[](Style& s) {
                               s.margin[int(Edge::Top)] = P(2);
                               s.maxHeight = P(20);
                           },
                           0, 2, 0, 15,
                           {{[](Style& s) {
                                 s.padding[int(Edge::Top)] = P(12);
                                 s.justifyContent = Justify::FlexEnd;
                                 s.minHeight = P(19);
                                 s.maxHeight = Pct(50);
                             },
                             0, 0, 0, 12,
                             {{[](Style& s) { s.height = P(2); }, 0, 17, 0, 2}}},
                            {[](Style& s) { s.height = P(3); }, 0, 12, 0, 3}}}},
             std::pair{"a column measured at most counts an item past its room at the max of that room",
                       Box{[](Style& s) { s.height = P(20); }, 0, 0, 6, 20,
                           {{[](Style& s) { s.border[int(Edge::All)] = 3; }, 0, 0, 6, 19,
                             {{[](Style& s) {
                                   s.height = P(9);
                                   s.minHeight = P(8);
                                   s.maxHeight = Pct(50);
                               },
                               3, 3, 0, 8},
                              {[](Style& s) { s.height = P(6); }, 3, 11, 0, 6}}}}}},
         })
        c.push_back({name, root, NaN, NaN});
    // So does a row sized by its content, offered its width at most, for an
    // item whose min passes a percentage max of the room inside the row
    // (50 % of 20 less a padding of 4) and whose own width is within that
    // max as it refers to the room the row was offered (50 % of 20): it
    // counts at the max of the room inside, though its box comes to its
    // min; an item whose width passes the max of the room offered counts
    // at its min, unless its line, counting it at that max, would still
    // pass the room inside (the item after it 7 wide, not 3): it counts at
    // the max of the room inside then too. Reversed, the box reaches back
    // from where its line placed it.
    // Not stretched across, or measured, the item's box comes to the size
    // it is counted at (words of 3 in one line 8 wide).
    const auto rowOfferedAtMost = [](float width, float rowWidth, float nextLeft, Align align = Align::Auto,
                                     float boxWidth = 40, flex::MeasureFunc measure = nullptr,
                                     float nextWidth = 3) {
        const float height = measure != nullptr ? 10 : 0;
        return Box{nullptr, 0, 0, 20, height,
                   {{[](Style& s) {
                         s.flexDirection = FlexDirection::Row;
                         s.alignSelf = Align::FlexStart;
                         s.padding[int(Edge::Left)] = P(4);
                     },
                     0, 0, rowWidth, height,
                     {{[=](Style& s) {
                           s.alignSelf = align;
                           s.width = P(width);
                           s.minWidth = P(40);
                           s.maxWidth = Pct(50);
                       },
                       4, 0, boxWidth, height, {}, measure},
                      {[=](Style& s) { s.width = P(nextWidth); }, nextLeft, 0, nextWidth, height}}}}};
    };
    // The item not stretched, whose box comes to its max, holds an item
    // of its own laid out in its min: placed from its near edge, that item
    // stays where the min put it; placed from its far edge, it keeps its
    // distance from the box's far edge.
    const auto itemsInBoxAtCount = [](FlexDirection direction, Justify justify, float innerLeft) {
        return Box{nullptr, 0, 0, 20, 0,
                   {{[](Style& s) {
                         s.flexDirection = FlexDirection::Row;
                         s.alignSelf = Align::FlexStart;
                         s.padding[int(Edge::Left)] = P(4);
                     },
                     0, 0, 15, 0,
                     {{[=](Style& s) {
                           s.alignSelf = Align::FlexStart;
                           s.flexDirection = direction;
                           s.justifyContent = justify;
                           s.width = P(5);
                           s.minWidth = P(40);
                           s.maxWidth = Pct(50);
                       },
                       4, 0, 8, 0, {{[](Style& s) { s.width = P(3); }, innerLeft, 0, 3, 0}}},
                      {[](Style& s) { s.width = P(3); }, 12, 0, 3, 0}}}}};
    };
    // A row beside its root's edges, whose margins make the room it was
    // offered shorter than its root's (a margin of 1 at its right in a
    // root 9 wide), counts a leaf of min 120 past the line at its max of
    // 50 % of that room; negative margins that make the room longer (-7 at
    // its left in a root 2 wide) count it at its min.
    const auto rowBesideMargins = [](float rootWidth, Edge edge, float margin, float rowWidth) {
        return Box{[=](Style& s) {
                       s.flexDirection = FlexDirection::Row;
                       s.width = P(rootWidth);
                   },
                   0, 0, rootWidth, 0,
                   {{[=](Style& s) {
                         s.flexDirection = FlexDirection::Row;
                         s.margin[int(edge)] = P(margin);
                     },
                     edge == Edge::Left ? margin : 0, 0, rowWidth, 0,
                     {{[](Style& s) { s.width = P(8.5f); }, 0, 0, 8.5f, 0},
                      {[](Style& s) {
                           s.minWidth = P(120);
                           s.maxWidth = Pct(50);
                       },
                       8.5f, 0, 120, 0}}}}};
    };
    for (const auto& [name, root] : {
             std::pair{"a row its margins leave less room counts a leaf past its line at its percentage max",
                       rowBesideMargins(9, Edge::Right, 1, 12.5f)},
             std::pair{"a row its negative margins leave more room counts a leaf past its line at its min",
                       rowBesideMargins(2, Edge::Left, -7, 128.5f)},
             std::pair{"a row offered at most counts an item of a width within its percentage max at that max",
                       rowOfferedAtMost(5, 15, 12)},
             std::pair{"a row offered at most counts an item of a width within its max of that room at its own max",
                       rowOfferedAtMost(9, 15, 12)},
             std::pair{"a row offered at most counts an item of a width past its percentage max at its min",
                       rowOfferedAtMost(11, 47, 44)},
             std::pair{"a row offered at most counts an item past its percentage max at the max where the line "
                       "would pass the room at the max of the room offered",
                       rowOfferedAtMost(11, 19, 12, Align::Auto, 40, nullptr, 7)},
             std::pair{"a row offered at most counts an item it does not stretch at its max, its box too",
                       rowOfferedAtMost(5, 15, 12, Align::FlexStart, 8)},
             std::pair{"a row offered at most counts a measured item at its max, its box too",
                       rowOfferedAtMost(5, 15, 12, Align::Auto, 8, WrappedWords<3>)},
             std::pair{"a column offered at most counts words of a min within their percentage max of its own "
                       "room at that min",
                       Box{nullptr, 0, 0, 20, 120,
                           {{[](Style& s) { s.maxHeight = P(120); }, 0, 0, 20, 120,
                             {{[](Style& s) {
                                   s.margin[int(Edge::Top)] = P(1);
                                   s.alignSelf = Align::FlexStart;
                               },
                               0, 1, 20, 120,
                               {{[](Style& s) {
                                     s.minHeight = P(120);
                                     s.maxHeight = Pct(100);
                                 },
                                 0, 0, 20, 120, {}, WrappedWords<77>}}}}}}}},
             std::pair{"an item counted at its max, its box too, keeps its reversed items at its far edge",
                       itemsInBoxAtCount(FlexDirection::RowReverse, Justify::FlexStart, 5)},
             std::pair{"an item counted at its max, its box too, keeps its items laid out in its min",
                       itemsInBoxAtCount(FlexDirection::Row, Justify::FlexEnd, 37)},
             std::pair{"a reversed row offered at most places an item counted at its max by its box",
                       Box{nullptr, 0, 0, 20, 0,
                           {{[](Style& s) {
                                 s.flexDirection = FlexDirection::RowReverse;
                                 s.alignSelf = Align::FlexStart;
                             },
                             0, 0, 10, 0,
                             {{[](Style& s) {
                                 s.width = P(5);
                                 s.minWidth = P(40);
                                 s.maxWidth = Pct(50);
                             },
                               -30, 0, 40, 0}}}}}},
             // Its own max holding it, a row whose items pass that max
             // shares it out as a size given exactly: the words it does not
             // flex are held at their max of 10 % of its 39.96, not of the
             // 120 it was offered, and measured at that, eleven lines high.
             std::pair{"a row held at its own max by its items holds one that does not flex at a percentage max of it",
                       Box{[](Style& s) { s.width = P(120); }, 0, 0, 120, 110,
                           {{[](Style& s) { s.alignSelf = Align::FlexStart; }, 0, 0, 39.96f, 110,
                             {{[](Style& s) {
                                   s.flexDirection = FlexDirection::Row;
                                   s.maxWidth = Pct(33.3f);
                               },
                               0, 0, 39.96f, 110,
                               {{[](Style& s) {
                                     s.width = P(85);
                                     s.maxWidth = Pct(10);
                                 },
                                 0, 0, 3.996f, 110, {}, WrappedWords<43>},
                                {[](Style& s) { s.width = P(60); }, 3.996f, 0, 60, 110}}}}}}}},
         })
        c.push_back({name, root, 20, NaN});
    // Stretched, a container whose min is above its max comes to its min,
    // but the items it stretches in turn are held at its max, as the layout
    // library holds them; its other items still see the min.
    c.push_back({"a container's min above its max stretches its items to the max",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) { s.minWidth = P(85); s.maxWidth = P(14); s.alignItems = Align::Stretch; }, 0, 0,
                    85, 10,
                    {{nullptr, 0, 0, 14, 0},
                     {[](Style& s) { s.width = Pct(100); s.height = P(10); }, 0, 0, 85, 10},
                     {[](Style& s) { s.alignSelf = Align::Center; s.width = P(3); }, 41, 10, 3, 0}}}}},
                 100, NaN});
    // An item with an aspect ratio held at a max below its padding and
    // border: its line and a content-sized container take the cross size
    // its max gives, the item itself comes out at the one its padding and
    // border give when it is aligned to stretch, and at its line's when not.
    c.push_back({"an aspect ratio under a max below the padding gives its line the max's cross",
                 {nullptr, 0, 0, 3, 8,
                  {{[](Style& s) {
                        s.border[int(Edge::Top)] = 4;
                        s.maxHeight = P(2);
                        s.aspectRatio = 1.5f;
                    },
                    0, 0, 6, 4},
                   {[](Style& s) {
                        s.border[int(Edge::Top)] = 4;
                        s.maxHeight = P(2);
                        s.aspectRatio = 1.5f;
                        s.alignSelf = Align::FlexStart;
                    },
                    0, 4, 3, 4}}},
                 NaN, NaN});
    // An item with an aspect ratio aligned to stretch but with an auto margin
    // across is not stretched: held at a max of 17.5 below its padding, it
    // keeps the 13.1 its ratio gives that max, not the 18 it gives the 24 its
    // padding takes it to; taken by a percentage min from 40 high to 64, it
    // keeps the 30 of the height it was laid out at, not the 48 of 64.
    c.push_back({"an aspect ratio beside an auto margin across keeps the cross size it was laid out at",
                 {nullptr, 0, 0, 40, 88,
                  {{[](Style& s) {
                        s.margin[int(Edge::Right)] = Value::AutoValue();
                        s.padding[int(Edge::All)] = P(12);
                        s.padding[int(Edge::Right)] = P(1);
                        s.maxHeight = P(17.5f);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 13.125f, 24},
                   {[](Style& s) { s.width = P(40); s.height = P(64); },
                    0, 24, 40, 64,
                    {{[](Style& s) {
                          s.margin[int(Edge::Right)] = Value::AutoValue();
                          s.height = P(40);
                          s.minHeight = Pct(100);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 30, 64}}}}},
                 NaN, NaN});
    // An item 40 high of its ratio of 0.75 in a column 40 high that was
    // offered 100: its min of 50 % is 50 of the room offered, above its max
    // of 45, and 20 of the column's own height. Shrunk by its line to that
    // 20, it takes the 15 across of the 20, not the 37.5 of 50.
    c.push_back({"an aspect ratio shrunk to a percentage min above its max takes its cross from the min it comes to",
                 {[](Style& s) { s.height = P(40); },
                  0, 0, 100, 40,
                  {{[](Style& s) {
                        s.flexShrink = 1;
                        s.width = P(30);
                        s.minHeight = Pct(50);
                        s.maxHeight = P(45);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 15, 20},
                   {[](Style& s) { s.height = P(30); }, 0, 20, 100, 30}}}});
    // An item 40 high with an aspect ratio of 0.75 and a min of all its
    // column's height, taken to 64 by that min: in a column that came to 64
    // of its content, the size it was measured at with both axes open, it
    // keeps the 30 across of its 40; in a column 64 high of its own, it
    // takes the 48 of 64.
    const auto minOfColumn = [](Style& s) {
        s.height = P(40);
        s.minHeight = Pct(100);
        s.aspectRatio = 0.75f;
    };
    c.push_back({"an aspect ratio taken past its line by a percentage min keeps its cross in a column of its content",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; },
                  0, 0, 60, 64,
                  {{nullptr, 0, 0, 30, 64,
                    {{[](Style& s) { s.height = P(24); }, 0, 0, 30, 24}, {minOfColumn, 0, 24, 30, 64}}},
                   {[](Style& s) { s.height = P(64); }, 30, 0, 30, 64, {{minOfColumn, 0, 0, 48, 64}}}}},
                 NaN, NaN});
    // A row sized by its content, 40 high of an item's margin: an item with
    // an aspect ratio of 0.75 takes the basis 30 from that height while its
    // margin of 10 % of the row's width still comes to nothing, and keeps it
    // once the margin resolves to 3 (not the 27 that leaves of its ratio's
    // length): it is placed past that margin, its line overflowing the row.
    c.push_back({"a ratio basis taken while a percentage margin came to nothing stays once the margin resolves",
                 {nullptr, 0, 0, 30, 40,
                  {{[](Style& s) { s.flexDirection = FlexDirection::Row; },
                    0, 0, 30, 40,
                    {{[](Style& s) {
                          s.margin[int(Edge::Left)] = Pct(10);
                          s.aspectRatio = 0.75f;
                      },
                      3, 0, 30, 40},
                     {[](Style& s) { s.margin[int(Edge::Bottom)] = P(40); }, 33, 0, 0, 0}}}}},
                 NaN, NaN});
    // So does a measured leaf's: text 10 high with an aspect ratio of 1.5
    // is 15 wide while its margins of 7 % of that width come to nothing;
    // measured again in its column, now 15 wide, it keeps the basis of 10
    // (not the 7.9 its ratio's length leaves past margins of 1.05), and its
    // column grows to 12.1 past its own, which kept the first measurement.
    const auto percentMarginText = [](Style& s) {
        s.margin[int(Edge::Vertical)] = Pct(7);
        s.aspectRatio = 1.5f;
    };
    c.push_back({"a measured ratio basis taken while a percentage margin came to nothing stays once it resolves",
                 {nullptr, 0, 0, 15, 10,
                  {{nullptr, 0, 0, 15, 10,
                    {{nullptr, 0, 0, 15, 12.1f, {{percentMarginText, 0, 1.05f, 15, 10, {}, Words}}}}}}},
                 NaN, NaN});
    // The same in an absolute box 7.2 wider by a padding of 12 % of its
    // row's 60: laid out again at the 22.2 it was measured to, its text is
    // 15 across again only to within a float's error, and keeps the basis
    // (its margins 7 % of those 15).
    c.push_back({"a measured ratio basis in an absolute box stays once its percentage margin resolves",
                 {nullptr, 0, 0, 60, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.width = P(60);
                    },
                    0, 0, 60, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.padding[int(Edge::Right)] = Pct(12);
                      },
                      0, 0, 22.2f, 10, {{percentMarginText, 0, 1.05f, 15, 10, {}, Words}}}}}}},
                 NaN, NaN});
    // Beside an item on its baseline, a column is measured at the 150 its
    // leaf of 75 % gives it in a row 200 wide; measured again at 150, the
    // leaf's ratio of 1.5 takes its basis from the 112.5 it now is across,
    // and the column's baseline is the 75 it came to there, not the 100 of
    // the first measurement: the row is 75 high.
    c.push_back({"a ratio basis taken from a size across is the height a baseline counts",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; },
                  0, 0, 200, 75,
                  {{nullptr, 0, 0, 150, 75,
                    {{[](Style& s) {
                          s.width = Pct(75);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 112.5f, 75}}},
                   {[](Style& s) { s.alignSelf = Align::Baseline; }, 150, 0, 0, 0}}},
                 200, NaN});
    // An item 15 wide with an aspect ratio of 0.75, a min of 10 % and a max
    // of 50 % of its column's height: the basis of 20 its width gives is
    // taken once in the layout, the max not holding it, so the item keeps
    // its 15 across when the min takes it to 32 of the column's 320.
    c.push_back({"a ratio basis under percentage limits its max did not hold keeps its size across",
                 {nullptr, 0, 0, 15, 320,
                  {{nullptr, 0, 0, 15, 320,
                    {{[](Style& s) { s.height = P(300); }, 0, 0, 15, 300},
                     {[](Style& s) {
                          s.width = P(15);
                          s.minHeight = Pct(10);
                          s.maxHeight = Pct(50);
                          s.aspectRatio = 0.75f;
                      },
                      0, 300, 15, 32}}}}},
                 NaN, NaN});
    // A ratio leaf of min 50 % and max 75 % stretched to a box 10 high is 15
    // wide while the box's width is open; measured again in the 15 the
    // reversed row comes to, the max holds it at 11.25, which the box takes,
    // and laid out in that box it comes to 75 % of 11.25.
    c.push_back({"a ratio basis kept under a percentage min its max did not hold is held by the max of a new room",
                 {nullptr, 0, 0, 15, 10,
                  {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 15, 10,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.minHeight = P(10);
                      },
                      3.75f, 0, 11.25f, 10,
                      {{[](Style& s) {
                            s.minWidth = Pct(50);
                            s.maxWidth = Pct(75);
                            s.aspectRatio = 1.5f;
                        },
                        0, 0, 8.4375f, 5.625f}}}}}}},
                 NaN, NaN});
    // Words with an aspect ratio of 0.75 and a max of 10 % of their column's
    // height, stretched to 120 across: while the column is measured with its
    // height open they come to 160, which the column's box keeps; measured
    // again within that height, the max makes another request of the same
    // stretch, and the column comes to 16, not the 160 of the first.
    c.push_back({"ratio words asked for their basis within a percentage max that has come to a length",
                 {[](Style& s) { s.width = P(120); }, 0, 0, 120, 160,
                  {{nullptr, 0, 0, 120, 160,
                    {{nullptr, 0, 0, 120, 16,
                      {{[](Style& s) {
                            s.maxHeight = Pct(10);
                            s.aspectRatio = 0.75f;
                        },
                        0, 0, 1.2f, 1.6f, {}, Words}}}}}}},
                 NaN, NaN});
    // A reversed row with an aspect ratio of 0.75, 10 % high with a min of
    // 100 %, in a column 1000 high under a root of open height: its line
    // finds no min and gives it 100, its ratio 75 across, but its own min
    // takes it to 1000 and so 750 across, and its item's basis of 10 % is
    // of those 750, not of the 75.
    c.push_back({"a ratio box its own percentage min takes past its line's size takes its items' bases at its stretch",
                 {[](Style& s) { s.width = P(750); }, 0, 0, 750, 1000,
                  {{nullptr, 0, 0, 750, 1000,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::RowReverse;
                          s.height = Pct(10);
                          s.minHeight = Pct(100);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 750, 1000,
                      {{[](Style& s) { s.flexBasis = Pct(10); }, 675, 0, 75, 1000}}}}}}},
                 NaN, NaN});
    // A column in a wrapping row 300 wide holds a leaf 30 wide with a top and
    // bottom padding of 10 %: measured with its width open, the padding
    // refers to the row and gives 60, which the row keeps as its height;
    // laid out at its own 30, the padding refers to that and the column is
    // 6 high, its line as large as that layout (or as a sibling 10 high),
    // and it is not stretched to the row's 60.
    for (const bool sibling : {false, true}) {
        std::vector<Box> items = {{nullptr, 0, 0, 30, sibling ? 10.0f : 6.0f,
                                   {{[](Style& s) {
                                         s.width = P(30);
                                         s.padding[int(Edge::Vertical)] = Pct(10);
                                     },
                                     0, 0, 30, 6}}}};
        if (sibling) items.push_back({[](Style& s) { s.height = P(10); }, 30, 0, 0, 10});
        c.push_back({sibling ? "a column with a percentage padding below stretches only to its line beside a sibling"
                             : "a column with a percentage padding below keeps its own layout in a wrapping row",
                     {WrapRow, 0, 0, 300, 60, items}, 300, NaN});
    }
    // A wrapping row 1 high stretches a column that wraps (either way) and
    // holds a leaf 3 high below a padding of 6 at top and bottom: laid out
    // at most the row's height, the column comes to its longest column, 15,
    // overflowing the row, not to its padding's 12.
    for (const flex::Wrap wrap : {flex::Wrap::Wrap, flex::Wrap::WrapReverse})
        c.push_back({wrap == flex::Wrap::Wrap ? "a wrapping column stretched by a short wrapping row is its longest column"
                                              : "a wrap-reverse column stretched by a short wrapping row is its longest column",
                     {[](Style& s) {
                          WrapRow(s);
                          s.height = P(1);
                      },
                      0, 0, 60, 1,
                      {{[wrap](Style& s) {
                            s.flexWrap = wrap;
                            s.padding[int(Edge::Vertical)] = P(6);
                        },
                        0, 0, 60, 15,
                        {{[](Style& s) {
                              s.width = P(60);
                              s.height = P(3);
                          },
                          0, 6, 60, 3}}}}},
                     NaN, NaN});
    // So is one with limits that hold it at nothing but its content: a
    // column with a min width of 0 stretched by a row 85 high breaks its
    // empty box and its box 250 high onto two columns in those 85, and
    // keeps that layout at its longest column, 250: the empty box stays
    // on its own column, nothing wide, not stretched to the 63 beside it.
    c.push_back({"a wrapping column with limits stretched by a short wrapping row keeps its broken columns",
                 {[](Style& s) {
                      WrapRow(s);
                      s.height = P(85);
                  },
                  0, 0, 63, 85,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.minWidth = P(0);
                    },
                    0, 0, 63, 250,
                    {{nullptr, 0, 0, 0, 0},
                     {[](Style& s) {
                          s.width = P(63);
                          s.height = P(250);
                      },
                      0, 0, 63, 250}}}}},
                 NaN, NaN});
    // With margins along the row it is laid out again at most its longest
    // column as first measured, and that counts its item's margins of 5
    // above and below though the column was only measured so far: the item
    // 100 % high is 100 of the row and 110 with its margins, and it then
    // refers to the column's 110.
    c.push_back({"a wrapping column with margins along its row counts its item's margins in its longest column",
                 {[](Style& s) {
                      WrapRow(s);
                      s.height = P(100);
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.margin[int(Edge::Horizontal)] = P(2);
                    },
                    2, 0, 0, 110,
                    {{[](Style& s) {
                          s.height = Pct(100);
                          s.margin[int(Edge::Vertical)] = P(5);
                      },
                      0, 5, 0, 110}}}}},
                 100, NaN});
    // Its longest column counts its items' bases as they come at the width
    // it is laid out in, where its measurement at most its row's height of
    // nothing answered without them: the item's paddings of 7 % came to
    // 44.66 high of the 319 it was first measured in, but to 6.25 of its
    // 44.66 wide, and its line is that high, not 44.66.
    c.push_back({"a wrapping column with margins along its row counts its items' bases at its width in its longest column",
                 {nullptr,
                  0, 0, 320, 0,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 320, 0,
                    {{[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.margin[int(Edge::Start)] = P(1);
                      },
                      1, -6.2524f, 44.66f, 6.2524f,
                      {{[](Style& s) { s.padding[int(Edge::All)] = Pct(7); }, 0, 0, 6.2524f, 6.2524f}}}}}}},
                 320, 0});
    // So does one whose item's percentage margin first referred to no
    // width (its row measured with its width open), and then, as its basis
    // was taken again, to the column's 85 inside its border: its longest
    // column counts the 10.2 that 12 % came to last, not the nothing it
    // came to first (the column was held at its border's 8).
    c.push_back({"a wrapping column with margins along its row counts its item's margins as last resolved",
                 {nullptr,
                  0, 0, 93, 2,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.height = P(2);
                    },
                    0, 0, 93, 2,
                    {{[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.margin[int(Edge::Left)] = Pct(4);
                          s.border[int(Edge::All)] = 4;
                      },
                      3.72f, 0, 93, 18.2f,
                      {{[](Style& s) {
                            s.minWidth = P(85);
                            s.margin[int(Edge::Bottom)] = Pct(12);
                        },
                        4, 4, 85, 0}}}}}}},
                 NaN, NaN});
    // Such a column that grows, stretched by a wrapping row 30 high, whose
    // leaves 20, 15, 10 and 5 high grow too: each column after the first
    // still breaks within the 30, not within the 20 the one before came
    // to, so the last two share one and the column fills the row's height.
    c.push_back({"a growing wrapping column of growing leaves breaks each column within the height offered",
                 {[](Style& s) {
                      WrapRow(s);
                      s.height = P(30);
                  },
                  0, 0, 100, 30,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.flexGrow = 1;
                    },
                    0, 0, 100, 30,
                    {{[](Style& s) { s.width = P(5); s.height = P(20); s.flexGrow = 1; }, 0, 0, 5, 20},
                     {[](Style& s) { s.width = P(5); s.height = P(15); s.flexGrow = 1; }, 5, 0, 5, 15},
                     {[](Style& s) { s.width = P(5); s.height = P(10); s.flexGrow = 1; }, 5, 15, 5, 10},
                     {[](Style& s) { s.width = P(5); s.height = P(5); s.flexGrow = 1; }, 5, 25, 5, 5}}}}},
                 100, NaN});
    // A column 33 wide that wraps stretches a wrapping row of leaves 50, 10
    // and 30 wide: the row is as wide as its longest line (50, the next line
    // breaking within that), past the column's width, though it keeps the
    // height of the three lines it was measured to in 33, and where the
    // column wraps in reverse its line is mirrored, so the row starts at -17.
    for (const flex::Wrap wrap : {flex::Wrap::Wrap, flex::Wrap::WrapReverse}) {
        const auto leaf = [](float width) {
            return [width](Style& s) {
                s.width = P(width);
                s.height = P(10);
            };
        };
        c.push_back({wrap == flex::Wrap::Wrap ? "a wrapping row stretched by a narrow wrapping column is its longest row"
                                              : "a wrapping row stretched by a narrow wrap-reverse column is its longest row",
                     {[wrap](Style& s) {
                          s.flexWrap = wrap;
                          s.width = P(33);
                      },
                      0, 0, 33, 30,
                      {{WrapRow, wrap == flex::Wrap::Wrap ? 0.0f : -17.0f, 0, 50, 30,
                        {{leaf(50), 0, 0, 50, 10}, {leaf(10), 0, 10, 10, 10}, {leaf(30), 10, 10, 30, 10}}}}},
                     NaN, NaN});
    }
    // A wrapping column with no width holds an item measured at most that
    // nothing across: its leaf's margins of 12 % refer to that room and come
    // to nothing. The leaf's height of 25 % takes the item from 60 to 75,
    // past its line's 60, and laid out again for that overflow the item is
    // offered the nothing it was offered first, not the 120 its content came
    // to, so the margins stay nothing. Offered any room at all (50), the item
    // is laid out again at the 120 it came to, and the margins come to 14.4.
    for (const auto& [name, width, margin] :
         {std::tuple{"an item laid out again for its line's overflow keeps the no room its percentage margins refer to",
                     0.0f, 0.0f},
          std::tuple{"an item laid out again for its line's overflow has its percentage margins refer to its width",
                     50.0f, 14.4f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 200, 60,
                      {{[width = width](Style& s) {
                            s.flexWrap = flex::Wrap::Wrap;
                            s.width = P(width);
                        },
                        0, 0, width, 60,
                        {{nullptr, 0, 0, 120, 75,
                          {{[](Style& s) {
                                s.margin[int(Edge::Horizontal)] = Pct(12);
                                s.height = Pct(25);
                            },
                            margin, 0, 120 - 2 * margin, 18.75f},
                           {[](Style& s) {
                                s.width = P(120);
                                s.height = P(60);
                            },
                            0, 18.75f, 120, 60}}}}}}},
                     200, NaN});
    }
    // A wrapping row in a wrapping column 320 wide comes to its longest row,
    // 32.4: a box whose end margin of 7 % refers to the 320 offered, and a
    // box 10 wide. Already that wide, it keeps that layout, as the layout
    // library keeps it; laid out again at most 32.4, the margin would come
    // to 2.27 and the row to 12.27.
    c.push_back({"a wrapping row as wide as its longest row keeps the room its items' percentage margins refer to",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                  0, 0, 320, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 32.4f, 0,
                    {{[](Style& s) { s.margin[int(Edge::End)] = Pct(7); }, 0, 0, 0, 0},
                     {[](Style& s) { s.width = P(10); }, 22.4f, 0, 10, 0}}}}},
                 320, NaN});
    // A wrapping row 3 high whose lines stretch holds one item whose margin
    // box passes its width. Margins of 5 above and below leave the item no
    // room across: it is sized to stretch at that nothing, so its line is
    // its margins' 10 and it comes to nothing inside them, its leaf of 3
    // hanging out. Margins of 1 leave it room: its line is as large as its
    // content, and it keeps the 3 of its leaf.
    for (const auto& [name, margin, height] :
         {std::tuple{"a sole passing item of stretched lines whose margins leave no room across comes to nothing",
                     5.0f, 0.0f},
          std::tuple{"a sole passing item of stretched lines whose margins leave room across keeps its content",
                     1.0f, 3.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 85, 3,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.alignContent = Align::Stretch;
                            s.height = P(3);
                        },
                        0, 0, 85, 3,
                        {{[margin = margin](Style& s) {
                              s.margin[int(Edge::Vertical)] = P(margin);
                              s.margin[int(Edge::Right)] = P(3);
                              s.width = P(85);
                          },
                          0, margin, 85, height,
                          {{[](Style& s) { s.height = P(3); }, 0, 0, 85, 3}}}}}}},
                     85, NaN});
    }
    // Words are measured there all the same, and come to their content: alone
    // on a stretched line of a wrapping row whose borders leave no room
    // across, words 60 wide keep their line 10 high, with or without a top
    // margin of 1 past that nothing.
    for (const auto& [name, margin] :
         {std::tuple{"words alone on a stretched line with no room across come to their content", 0.0f},
          std::tuple{"words alone on a stretched line whose margin passes no room across come to their content",
                     1.0f}})
        c.push_back({name,
                     {[](Style& s) {
                          WrapRow(s);
                          s.alignContent = Align::Stretch;
                          s.border[int(Edge::All)] = 4;
                      },
                      0, 0, 8, 8,
                      {{[margin = margin](Style& s) {
                            s.margin[int(Edge::Top)] = P(margin);
                            s.width = P(60);
                        },
                        4, 4 + margin, 60, 10, {}, Words}}},
                     8, 8});
    // So is the sole item of a wrapping column of no width, though its line
    // overflows the 50 of the column: whose lines stretch, it stays at that
    // nothing, its words' start margin of 12 hanging out; whose lines do not,
    // the overflow has it laid out again at most that nothing, and it comes
    // to the 12 its words take.
    for (const auto& [name, content, width] :
         {std::tuple{"a sole item of stretched lines with no room across stays at nothing though its line overflows",
                     Align::Stretch, 0.0f},
          std::tuple{"a sole item of unstretched lines with no room across comes to its content where its line overflows",
                     Align::FlexStart, 12.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 0, 50,
                      {{[content = content](Style& s) {
                            s.flexWrap = flex::Wrap::Wrap;
                            s.alignContent = content;
                        },
                        0, 0, 0, 50,
                        {{nullptr, 0, 0, width, 600,
                          {{[](Style& s) { s.margin[int(Edge::Start)] = P(12); }, 12, 0, 0, 600, {}, Words}}}}}}},
                     0, 50});
    }
    // A wrapping row of no width, open across, whose item of borders 4 a
    // side overflows it: measured, the item's box of 100 % and a top margin
    // of 1 makes it 1 high, and so its line. Laid out at that line it comes
    // to 2 (its box 1 of those 1, with the margin), and the overflow has it
    // laid out again at those 2, its box coming to 2 of them: exactly, where
    // the lines stretch, so that the box hangs out; at most, where they do
    // not, so that the box and its margin take it to 3.
    for (const auto& [name, content, height] :
         {std::tuple{"an overflowing item of stretched lines is laid out again at exactly the size it came to",
                     Align::Stretch, 2.0f},
          std::tuple{"an overflowing item of unstretched lines is laid out again at most the size it came to",
                     Align::FlexStart, 3.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 0, 1,
                      {{[content = content](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.alignContent = content;
                        },
                        0, 0, 0, 1,
                        {{[](Style& s) { s.border[int(Edge::Horizontal)] = 4; }, 0, 0, 8, height,
                          {{[](Style& s) {
                                s.margin[int(Edge::Top)] = P(1);
                                s.height = Pct(100);
                            },
                            4, 1, 0, 2}}}}}}},
                     0, NaN});
    }
    // A wrapping row left open across whose lines stretch: its first item
    // holds words 86 wide with a height of 50 %, measured 10 high while that
    // height had nothing to refer to, and laid out under its line at 5. The
    // line is stretched from the 10 it was measured at, as the layout
    // library stretches it, so the item comes to 10, the words keeping 5.
    c.push_back({"a line laid out smaller under it than measured stretches from its measured size",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 96, 10,
                  {{nullptr, 0, 0, 86, 10, {{[](Style& s) { s.height = Pct(50); }, 0, 0, 86, 5, {}, WrappedWords<86>}}},
                   {[](Style& s) {
                        s.width = P(10);
                        s.height = P(4);
                    },
                    86, 0, 10, 4}}},
                 NaN, NaN});
    // Nor does one laid out larger under it: its item's box holds a box of
    // 100 and one of 50 %, measured with nothing for the 50 % to refer to,
    // and the line is measured 100 high. The item is stretched to those 100,
    // where its box, measured at most 100, comes to 150 (its 50 % box 75 of
    // that), not laid out under its line at 150 and stretched to that.
    c.push_back({"a line stretches an item to its measured size though under it the item would come to more",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 0, 100,
                  {{nullptr, 0, 0, 0, 100,
                    {{nullptr, 0, 0, 0, 150,
                      {{[](Style& s) { s.height = Pct(50); }, 0, 0, 0, 75},
                       {[](Style& s) { s.height = P(100); }, 0, 75, 0, 100}}}}}}},
                 NaN, NaN});
    // A wrapping row 10 high holds a box 10 high below a margin of 12 and a
    // box above a margin of 2.5 holding one 14 high and one of 50 % held at
    // its padding of 7. Measured within the row's 7.5 the second box comes
    // to 21, past the first's 22 with its margin, but the line counts it
    // stretched across the row's room: the first box sets the line at 22,
    // the second is laid out within 19.5 (its 50 % box 9.75, so it comes to
    // 23.75) and stretched to that, its 50 % box following.
    c.push_back({"a box stretched in a wrapping row set by another item is laid out within that line",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(10);
                  },
                  0, 0, 30, 10,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(12);
                        s.height = P(10);
                    },
                    0, 12, 0, 10},
                   {[](Style& s) { s.margin[int(Edge::Bottom)] = P(2.5f); }, 0, 0, 30, 23.75f,
                    {{[](Style& s) {
                          s.width = P(30);
                          s.height = P(14);
                      },
                      0, 0, 30, 14},
                     {[](Style& s) {
                          s.padding[int(Edge::Bottom)] = P(7);
                          s.height = Pct(50);
                      },
                      0, 14, 30, 11.875f}}}}},
                 NaN, NaN});
    // On a pixel grid, words 45 wide padded 1, 40 high with a flex of 0.25
    // and margins of 2.5 % of their box's 50, are measured 40 high with that
    // box's width open and laid out 40 high from that measurement while the
    // box is laid out at most its line's 52.875. Stretched to it exactly, the
    // box flexes them to 40.8: their 43.3 with margins rounds to the same
    // pixel as the 42.5 of that layout, but the layout library kept no
    // layout for it (a measurement answered it), and that measurement, of
    // 40 with no margins, does not answer: they are measured again.
    c.push_back({"words laid out from a measurement are measured again for a like height on its pixel",
                 {nullptr, 0, 0, 300, 43,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 300, 43,
                    {{[](Style& s) {
                          s.margin[int(Edge::Bottom)] = Pct(7);
                          s.height = Pct(75);
                      },
                      300, 11, 0, 32},
                     {[](Style& s) { s.minWidth = P(250); }, 50, -10, 250, 53},
                     {nullptr, 0, -10, 50, 53,
                      {{[](Style& s) {
                            s.margin[int(Edge::Vertical)] = Pct(2.5f);
                            s.margin[int(Edge::End)] = P(4);
                            s.padding[int(Edge::Right)] = P(1);
                            s.flex = 0.25f;
                            s.height = P(40);
                        },
                        0, 1, 46, 42, {}, WrappedWords<45>},
                       {[](Style& s) { s.flexGrow = 3; }, 0, 43, 50, 10}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A wrapping column left open across holds a box whose words 86 wide
    // have a width of 50 %: measured with nothing for it to refer to, the box
    // is 86 wide and laid out under its line, where the words, their width
    // still open, keep their 86 at the 20 high their basis of 43 gave them.
    // Where the lines stretch, the box is laid out again at its line's 86
    // all the same, as the layout library lays it out, and the words come to
    // their 43.
    for (const auto& [name, content, words] :
         {std::tuple{"an item laid out under its line keeps that layout where the lines do not stretch",
                     Align::FlexStart, 86.0f},
          std::tuple{"an item laid out under its line is laid out again where the lines stretch", Align::Stretch,
                     43.0f}}) {
        c.push_back({name,
                     {[content = content](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = content;
                      },
                      0, 0, 86, 10,
                      {{nullptr, 0, 0, 86, 10,
                        {{[](Style& s) { s.width = Pct(50); }, 0, 0, words, 20, {}, WrappedWords<86>}}}}},
                     NaN, NaN});
    }
    // A root 40 wide whose max of 10 holds it below its min lays its content
    // out in 40 and comes to 10. Its absolute box is laid out in the 10
    // only, as the layout library lays it out: measured at most that width,
    // its leaf's paddings of 4 % above and below refer to it, 0.4 each, not
    // to the 40 the box was first offered, and the box is 0.8 high; laid out
    // at the box's own 5, the leaf comes to 0.2 each.
    c.push_back({"an absolute box of a root held at its max refers its items' percentage paddings to the held width",
                 {[](Style& s) {
                      s.width = P(40);
                      s.minWidth = P(40);
                      s.maxWidth = P(10);
                  },
                  0, 0, 10, 0,
                  {{[](Style& s) { s.positionType = flex::PositionType::Absolute; },
                    0, 0, 5, 0.8f,
                    {{[](Style& s) {
                          s.padding[int(Edge::Vertical)] = Pct(4);
                          s.width = P(5);
                      },
                      0, 0, 5, 0.4f}}}}},
                 NaN, NaN});
    // In a wrapping container an item with an aspect ratio aligned to
    // stretch counts in its line only as wide as its content and is stretched
    // to the line, though the container, sized by its content, takes the
    // ratio's cross; aligned otherwise it keeps the ratio's.
    const auto wrapRatio = [](float ratio, Align self) {
        return [ratio, self](Style& s) {
            s.height = P(20);
            s.aspectRatio = ratio;
            s.alignSelf = self;
        };
    };
    const auto wrapLeaf = [](float width) {
        return [width](Style& s) {
            s.height = P(10);
            s.width = P(width);
            s.alignSelf = Align::Center;
        };
    };
    c.push_back({"a wrapping line stretches an aspect ratio to its other items",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 100, 100,
                  {{wrapRatio(1.5f, Align::Auto), 0, 0, 7, 20},
                   {wrapLeaf(7), 0, 20, 7, 10},
                   {wrapRatio(0.25f, Align::FlexStart), 0, 30, 5, 20},
                   {wrapLeaf(4), 1.5f, 50, 4, 10}}}});
    c.push_back({"a wrapping container sized by its content takes an aspect ratio's cross",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 30, 30,
                  {{wrapRatio(1.5f, Align::Auto), 0, 0, 3, 20},
                   {[](Style& s) { s.height = P(10); s.width = P(3); }, 0, 20, 3, 10}}},
                 NaN, NaN});
    // A single row aligning an item on its baseline centres and ends the
    // others in the room its items take, not in the container's, unless an
    // item stretched across it fills the container.
    const auto sized = [](Align self, float width, float height) {
        return [self, width, height](Style& s) {
            s.alignSelf = self;
            s.width = P(width);
            s.height = P(height);
        };
    };
    const auto baselineRow = [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Baseline;
        s.height = P(40);
    };
    c.push_back({"a baseline row centres and ends its items in the room they take",
                 {baselineRow, 0, 0, 7, 40,
                  {{sized(Align::Center, 2, 10), 0, 0, 2, 10},
                   {sized(Align::Auto, 3, 4), 2, 0, 3, 4},
                   {sized(Align::FlexEnd, 1, 6), 5, 4, 1, 6},
                   {sized(Align::Center, 1, 2), 6, 4, 1, 2}}},
                 NaN, NaN});
    c.push_back({"a baseline row with a stretched item aligns in the container",
                 {baselineRow, 0, 0, 7, 40,
                  {{sized(Align::Center, 2, 10), 0, 15, 2, 10},
                   {sized(Align::Auto, 3, 4), 2, 0, 3, 4},
                   {[](Style& s) { s.alignSelf = Align::Stretch; s.width = P(1); }, 5, 0, 1, 40},
                   {sized(Align::FlexEnd, 1, 6), 6, 34, 1, 6}}},
                 NaN, NaN});
    // A row left open across, 250 high from its first item's baseline (its
    // 250-high child), centres an item in the room the others take: an item
    // stretched to the row takes it all, but one held at its max of 30 only
    // that, and the first item's 40 is the room then. A max of 10 % of the
    // row's open height holds nothing: it is not read against the 250 the
    // row comes to.
    for (const auto& [name, maxHeight, centredTop, stretched] :
         {std::tuple{"a baseline row centres in the room a stretched item takes", Value::None(), 125.0f, 250.0f},
          std::tuple{"a baseline row centres in the room a stretched item takes within its max", P(30), 20.0f,
                     30.0f},
          std::tuple{"a baseline row centres in the room a stretched item takes past a percentage max of nothing",
                     Pct(10), 125.0f, 250.0f}}) {
        c.push_back({name,
                     {Row, 0, 0, 20, 250,
                      {{[](Style& s) { s.width = P(5); s.height = P(40); }, 0, 0, 5, 40,
                        {{[](Style& s) { s.height = P(250); }, 0, 0, 5, 250}}},
                       {[](Style& s) { s.width = P(5); s.alignSelf = Align::Center; }, 5, centredTop, 5, 0},
                       {[mh = maxHeight](Style& s) {
                            s.width = P(5);
                            s.maxHeight = mh;
                        },
                        10, 0, 5, stretched},
                       {[](Style& s) { s.width = P(5); s.alignSelf = Align::Baseline; }, 15, 0, 5, 0}}},
                     NaN, NaN});
    }
    // A row on a baseline held at its max height of 5 below its items' 10
    // (its first item's content) stretches that item to the 8 the item on
    // the baseline takes, more than its own room, not to the 10.
    c.push_back({"a baseline row held at its max stretches to what its other items take",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.maxHeight = P(5);
                  },
                  0, 0, 100, 5,
                  {{[](Style& s) { s.width = P(3); }, 0, 0, 3, 8, {{[](Style& s) { s.height = P(10); }, 0, 0, 3, 10}}},
                   {[](Style& s) {
                        s.width = P(3);
                        s.height = P(8);
                        s.alignSelf = Align::Baseline;
                    },
                    3, 0, 3, 8}}}});
    // A baseline row whose limits hold it across centres an item in what
    // its items take once those to stretch fill the room so held: held at
    // its max of 85, beside an item 250 high of its content stretched to
    // those 85, an item 5 high is centred in 85, not in 250. An item on
    // the baseline takes from the line's ascent, never above it: one held
    // at its max of 60 whose child of min height 60 sits below its top
    // border of 3 sets the ascent at 63, and the row of min width 6 comes
    // to 63, the item 1 high centred in it at 31.
    const auto heldRow = [](Value maxHeight, Value minWidth) {
        return [maxHeight, minWidth](Style& s) {
            s.flexDirection = FlexDirection::Row;
            s.maxHeight = maxHeight;
            s.minWidth = minWidth;
        };
    };
    const Box emptyOnBaseline{[](Style& s) { s.alignSelf = Align::Baseline; }, 0, 0, 0, 0};
    const Box stretchedPastRow{nullptr, 0, 0, 0, 85, {{[](Style& s) { s.height = P(250); }, 0, 0, 0, 250}}};
    const Box belowBorderOnBaseline{[](Style& s) {
                                        s.alignSelf = Align::Baseline;
                                        s.border[int(Edge::Top)] = 3;
                                        s.maxHeight = P(60);
                                    },
                                    0, 0, 0, 60, {{[](Style& s) { s.minHeight = P(60); }, 0, 3, 0, 60}}};
    c.push_back({"a baseline row held at its max centres in the room its stretched item is held to",
                 {heldRow(P(85), Value::None()), 0, 0, 0, 85,
                  {emptyOnBaseline, stretchedPastRow, {sized(Align::Center, 0, 5), 0, 40, 0, 5}}},
                 NaN, NaN});
    c.push_back({"a baseline row held by a min centres in the room from the ascent of its item on the baseline",
                 {heldRow(Value::None(), P(6)), 0, 0, 6, 63,
                  {belowBorderOnBaseline, {sized(Align::Center, 0, 1), 0, 31, 0, 1}}},
                 NaN, NaN});
    // Measured for its line with its cross size known exactly, a row is as
    // long as its items' bases, before their limits: its item's max holds
    // only once the row is laid out at that length.
    c.push_back({"a row measured at an exact height is as long as its bases",
                 {nullptr, 0, 0, 50, 0,
                  {{Row, 0, 0, 50, 0, {{[](Style& s) { s.width = P(50); s.maxWidth = P(20); }, 0, 0, 20, 0}}}}},
                 NaN, NaN});
    // A container offered no room at most on an axis is measured as taking
    // what it is offered, whatever its items want.
    c.push_back({"a container offered no room",
                 {[](Style& s) { s.height = P(0); }, 0, 0, 0, 0,
                  {{nullptr, 0, 0, 0, 0, {{[](Style& s) { s.height = P(30); }, 0, 0, 0, 30}}}}},
                 NaN, NaN});
    // A box of no width (a max of 0) with a bottom margin of 10 %, in a
    // column of a row 100 wide held at 60 high, is offered no room at most
    // 60 with its margin of 10 while the column is measured 100 wide
    // across, and comes to 50; asked then for exactly that 50, it keeps
    // both. Laid out in the column, now 0 wide, its margin comes to
    // nothing and its margin box is offered the same 60: the first
    // measurement answers, though another came between, and the column
    // and the row are 50 high.
    c.push_back({"a box offered no room keeps its first measurement though another came between",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.maxHeight = P(60);
                  },
                  0, 0, 100, 50,
                  {{nullptr, 0, 0, 0, 50,
                    {{[](Style& s) {
                          s.margin[int(Edge::Bottom)] = Pct(10);
                          s.alignSelf = Align::FlexStart;
                          s.maxWidth = P(0);
                      },
                      0, 0, 0, 50, {{nullptr, 0, 0, 0, 0}}}}}}},
                 100, NaN});
    // In a wrapping container an item left at auto or a space-* alignment
    // goes to the end of the container's room across, an item aligned to the
    // end only to the end of its line; and the line-by-line placement drops
    // an inset across the line, keeping the one along it.
    auto wrapped = [](std::function<void(Style&)> item, float left, float top) {
        return Box{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 100, 100,
                   {{[=](Style& s) {
                         s.width = P(10);
                         s.height = P(10);
                         item(s);
                     },
                     left, top, 10, 10}}};
    };
    c.push_back({"space-evenly in a wrapping column",
                 wrapped([](Style& s) { s.alignSelf = Align::SpaceEvenly; }, 90, 0)});
    c.push_back({"flex-end in a wrapping column", wrapped([](Style& s) { s.alignSelf = Align::FlexEnd; }, 0, 0)});
    // On a later line such an item moves on by the lines before it and the
    // gaps between them, though not by the gap before its own line: among
    // plain leaves and among items holding boxes alike.
    for (const bool holding : {false, true}) {
        auto item = [=](Align self, float left) {
            return Box{[=](Style& s) {
                           s.alignSelf = self;
                           s.width = P(10);
                           s.height = P(10);
                       },
                       left, 0, 10, 10, holding ? std::vector<Box>{{nullptr, 0, 0, 10, 0}} : std::vector<Box>{}};
        };
        c.push_back({holding ? "space-evenly boxes on the second and third wrapped lines"
                             : "space-evenly leaves on the second and third wrapped lines",
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.gap[int(flex::Gutter::Column)] = 4;
                      },
                      0, 0, 100, 15,
                      {item(Align::Auto, 0), item(Align::SpaceEvenly, 100), item(Align::SpaceEvenly, 114)}},
                     100, 15});
    }
    // Where the items' flex bases fit along the row (10 and 10 in 20), a
    // wrapping row given its height measures the item it stretches at that
    // whole height, though its min (15) breaks the line: such an item on
    // the next line moves past the first by the 50, as it was measured;
    // bases that do not fit (12 and 10) leave the line its own size.
    for (const auto& [name, basis, top] :
         {std::tuple{"space-between past a line whose bases fit, measured at the whole room", 10.0f, 100.0f},
          std::tuple{"space-between past a line whose bases do not fit", 12.0f, 50.0f}}) {
        c.push_back({name,
                     {WrapRow,
                      0, 0, 20, 50,
                      {{[basis = basis](Style& s) {
                            s.width = P(basis);
                            s.minWidth = P(15);
                        },
                        0, 0, 15, 0},
                       {[](Style& s) {
                            s.alignSelf = Align::SpaceBetween;
                            s.width = P(10);
                        },
                        0, top, 10, 0}}},
                     20, 50});
    }
    // Bases that pass the room by a float step do not fit either: a
    // wrapping column laid out at the 43.3 its 33.3 and 10 came to, less
    // its margins of 4 % of 320 taken back, has a hair less inside, so its
    // second item starts a line, and that line moves past the first as it
    // is (nothing across), not as measured across the column's 320.
    c.push_back({"space-evenly past a line whose bases pass the room by a float step",
                 {nullptr, 0, 0, 320, 68.9f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Vertical)] = Pct(4);
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 12.8f, 320, 43.3f,
                    {{[](Style& s) { s.height = P(33.3f); }, 320, 0, 0, 33.3f},
                     {[](Style& s) { s.alignSelf = Align::SpaceEvenly; }, 0, 0, 89, 10, {}, WrappedWords<89>}}}}},
                 320, NaN});
    // Words 51 wide with a basis of 45 and a min of 100 %, in a wrapping
    // row 60 by 30 laid out in no room: their line gives them their basis
    // (the min has no room to refer to there), and they come to 60 wide by
    // their min of the row's width, two lines high as measured at 45. To be
    // stretched, they are laid out again at the 60 they came to with their
    // height open, one line high, and their line is as high as that or as
    // the item beside them.
    for (const auto& [name, beside, height] :
         {std::tuple{"words a percentage min widened in a wrapping row are laid out again at that width", 0.0f, 10.0f},
          std::tuple{"words so laid out again stretch to the taller item beside them", 15.0f, 15.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          WrapRow(s);
                          s.width = P(60);
                          s.height = P(30);
                      },
                      0, 0, 60, 30,
                      {{[](Style& s) {
                            s.flexBasis = P(45);
                            s.minWidth = Pct(100);
                        },
                        0, 0, 60, height, {}, WrappedWords<51>},
                       {[beside = beside](Style& s) {
                            s.width = P(0);
                            s.height = P(beside);
                        },
                        60, 0, 0, beside}}},
                     NaN, NaN});
    }
    // So are they one box further in, the row measured first while the
    // column around it had no width: there they were measured at 45 and
    // came to 60, two lines high, which sized the row; laid out in the
    // column's 60, their line gives them 60 from the start, and that
    // measurement does not answer it: measured again, they come to one
    // line at the far end of the reversed row. Under a max of 33.3 below
    // that min, with a column more around (as measured first as the
    // layout library measures them), they were measured at 33.3 and held
    // at 60 between the two: that measurement answers, and they stay two
    // lines high across the row.
    struct HeldWords {
        const char* name;
        float max;
        bool columnAround;
        float top, height;
    };
    for (const HeldWords& w :
         {HeldWords{"words a percentage min held at a width are measured again when asked for that width", NaN, false,
                    10, 10},
          HeldWords{"words held at a percentage min above their max keep the measurement at their max", 33.3f, true, 0,
                    20}}) {
        Box row{[](Style& s) {
                    WrapRow(s);
                    s.flexWrap = flex::Wrap::WrapReverse;
                    s.width = P(60);
                },
                0, 0, 60, 20,
                {{[max = w.max](Style& s) {
                      s.flexBasis = Pct(75);
                      s.minWidth = Pct(100);
                      s.maxWidth = P(max);
                  },
                  0, w.top, 60, w.height, {}, WrappedWords<51>}}};
        if (w.columnAround) row = Box{nullptr, 0, 0, 60, 20, {row}};
        c.push_back({w.name, {nullptr, 0, 0, 60, 20, {row}}, NaN, NaN});
    }
    // A column on the one line of a wrapping column with no width, whose
    // lines stretch, laid out with its width open, is laid out again at its
    // line's width: its first item, with a basis of 75 % it took while the
    // column's height was open (so of its content, nothing), then comes to
    // its min of 10 % of the column's 17.5, and the item after it follows
    // it, not the nothing measured before.
    c.push_back({"a column laid out open across is laid out again on the stretched line of a wrapping column",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 0, 17.5f,
                  {{nullptr,
                    0, 0, 0, 17.5f,
                    {{[](Style& s) {
                          s.flexBasis = Pct(75);
                          s.minHeight = Pct(10);
                      },
                      0, 0, 0, 1.75f},
                     {[](Style& s) { s.height = P(17.5f); }, 0, 1.75f, 0, 17.5f}}}}},
                 NaN, NaN});
    // A wrapping row on the line of a wrapping column 320 wide, holding a
    // percentage width, is laid out open in its line's room as one without
    // is: its first item, a basis of all 320 and a margin of 8, breaks from
    // the second (320), and the row is as wide as its longest line, 328,
    // not the 320 it was first offered at most.
    c.push_back({"a wrapping row holding a percentage width is as wide as its longest line on a wrapping column's line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                  0, 0, 320, 0,
                  {{WrapRow,
                    0, 0, 328, 0,
                    {{[](Style& s) {
                          s.margin[int(Edge::Right)] = P(8);
                          s.flexBasis = Pct(100);
                      },
                      0, 0, 320, 0},
                     {[](Style& s) { s.width = Pct(100); }, 0, 0, 320, 0}}}}},
                 320, NaN});
    // A box 0 wide under a min of 5 is held at its border of 6, which
    // leaves its items 1 less than nothing: a wrapping row of 10 % of that
    // is offered the room as it is, not a share of it, and its items,
    // breaking into two lines past it, leave it as long as that room
    // (nothing), as the layout library lays it out, not as its longest line.
    c.push_back({"a wrapping row of a percentage width of room below nothing fills that room",
                 {nullptr, 0, 0, 6, 0,
                  {{[](Style& s) {
                        s.border[int(Edge::Horizontal)] = 3;
                        s.alignItems = Align::FlexStart;
                        s.width = P(0);
                        s.minWidth = P(5);
                    },
                    0, 0, 6, 0,
                    {{[](Style& s) {
                          WrapRow(s);
                          s.width = Pct(10);
                      },
                      3, 0, 0, 0,
                      {{[](Style& s) {
                            s.width = P(24);
                            s.height = P(5);
                        },
                        0, 0, 24, 5},
                       {[](Style& s) {
                            s.width = P(10);
                            s.height = P(5);
                        },
                        0, 5, 10, 5}}}}}}},
                 NaN, NaN});
    // A wrapping column that a wrapping row 120 high stretches to no more
    // than its longest column (130) keeps the layout it came to in those
    // 120 though its lines are centred and an item holds a percentage
    // padding: that padding refers to the column's width, which stays, so
    // the item's 100 % height stays 120, not the column's 130.
    c.push_back({"a centred wrapping column holding percentage paddings keeps its layout in the height offered",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(120);
                  },
                  0, 0, 0, 120,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.alignContent = Align::Center;
                    },
                    0, 0, 0, 130,
                    {{[](Style& s) {
                          s.padding[int(Edge::Horizontal)] = Pct(7);
                          s.height = Pct(100);
                      },
                      0, 0, 0, 120},
                     {[](Style& s) { s.height = P(130); }, 0, 0, 0, 130}}}}},
                 NaN, NaN});
    // So does one beside an item larger than the height it was offered (120
    // past 40) but not than the column came to (270): its line is the
    // column's own 270, and its first line, which broke in the 40, keeps
    // the empty box on a line of its own, nothing wide, not stretched
    // beside the words.
    c.push_back({"a wrapping column beside an item short of its longest column keeps its layout in the height offered",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(40);
                  },
                  0, 0, 6, 40,
                  {{[](Style& s) { s.height = P(120); }, 0, 0, 0, 120},
                   {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                    0, 0, 6, 270,
                    {{nullptr, 0, 0, 0, 0},
                     {[](Style& s) {
                          s.border[int(Edge::Left)] = 4;
                          s.width = P(6);
                      },
                      0, 0, 6, 270, {}, WrappedWords<54>}}}}},
                 NaN, NaN});
    // Measured at most the 200 of a wrapping column, a wrapping row whose
    // items' percentages come to 20 and 60 sets its line at 80 and keeps
    // that layout: its items are not resolved again against those 80 (8
    // and 24).
    c.push_back({"a wrapping row short of its wrapping column keeps the percentages it was measured with",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                  0, 0, 200, 0,
                  {{WrapRow,
                    0, 0, 80, 0,
                    {{[](Style& s) { s.width = Pct(10); }, 0, 0, 20, 0},
                     {[](Style& s) { s.width = Pct(30); }, 20, 0, 60, 0}}}}},
                 200, NaN});
    // Lines so measured, their stretched items across the whole height
    // (50 each), leave align-content only the room those sizes leave (50
    // less 100) to share out, though each line is placed past the one
    // before by its own size (0): centred they start at -25, ended at -50;
    // stretched, each is as large as it was measured.
    for (const auto& [name, align, top, second, height] :
         {std::tuple{"align-content center of lines measured at the whole room", Align::Center, -25.0f, -25.0f, 0.0f},
          std::tuple{"align-content flex-end of lines measured at the whole room", Align::FlexEnd, -50.0f, -50.0f, 0.0f},
          std::tuple{"align-content stretch of lines measured at the whole room", Align::Stretch, 0.0f, 50.0f, 50.0f}}) {
        c.push_back({name,
                     {[align = align](Style& s) {
                          WrapRow(s);
                          s.alignContent = align;
                      },
                      0, 0, 20, 50,
                      {{[](Style& s) {
                            s.width = P(10);
                            s.minWidth = P(15);
                        },
                        0, top, 15, height},
                       {[](Style& s) { s.width = P(10); }, 0, second, 10, height}}},
                     20, 50});
    }
    // A wrapping row 4 wide and 20 high whose lines align-content
    // stretches counts each item it stretches as measured, not as laid out
    // at most its line: a box 8 wide around a column item of basis 10 %
    // and min 30 measures at that basis alone, so its line comes to its
    // share of the 20 (all of it on one line, 10 apiece on two), and the
    // box is laid out at that, its item 30 high past it.
    for (const auto& [name, boxes, lineHeight] :
         {std::tuple{"a wrapping row whose lines stretch counts a sole box past its room as measured", 1, 20.0f},
          std::tuple{"a wrapping row whose lines stretch counts boxes broken into lines as measured", 2, 10.0f}}) {
        Box row{[](Style& s) {
                    WrapRow(s);
                    s.alignContent = Align::Stretch;
                    s.width = P(4);
                    s.height = P(20);
                },
                0, 0, 4, 20};
        for (int b = 0; b < boxes; ++b)
            row.children.push_back({[](Style& s) { s.width = P(8); },
                                    0,
                                    lineHeight * static_cast<float>(b),
                                    8,
                                    lineHeight,
                                    {{[](Style& s) {
                                          s.flexBasis = Pct(10);
                                          s.minHeight = P(30);
                                      },
                                      0, 0, 8, 30}}});
        c.push_back({name, row, NaN, NaN});
    }
    // A wrapping row laid out along the share of a content-sized root's
    // room its width of 100 % asks (64 of the root's max) breaks its lines
    // there and comes to its longest (85), but its lines count for a
    // space-between item past them as the leaf it stretches was measured,
    // across the whole height (8): the item moves past the first line by 8,
    // not by its 0, among plain leaves and beside an item with a min alike,
    // and mirrored under wrap-reverse. Given its width, the row counts the
    // line as its own size.
    for (const auto& [name, shareOfRoom, withMin, reverse, rowWidth, leafTop, itemTop, lastTop] :
         {std::tuple{"space-between past a line in a share of the room", true, false, false, 85.0f, 0.0f, 11.0f, 5.0f},
          std::tuple{"space-between past a line in a share of the room, beside a min, wrap-reverse", true, true, true,
                     85.0f, 8.0f, -8.0f, 0.0f},
          std::tuple{"space-between past a line in a row given its width", false, false, false, 64.0f, 0.0f, 3.0f,
                     5.0f}}) {
        c.push_back({name,
                     {[shareOfRoom = shareOfRoom](Style& s) { (shareOfRoom ? s.maxWidth : s.width) = P(64); },
                      0, 0, 64, 8,
                      {{[reverse = reverse](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = reverse ? flex::Wrap::WrapReverse : flex::Wrap::Wrap;
                            s.width = Pct(100);
                        },
                        0, 0, rowWidth, 8,
                        {{[withMin = withMin](Style& s) {
                              if (withMin) s.minWidth = P(0);
                          },
                          0, leafTop, 0, 0},
                         {[](Style& s) {
                              s.alignSelf = Align::SpaceBetween;
                              s.width = P(85);
                              s.height = P(5);
                          },
                          0, itemTop, 85, 5},
                         {[](Style& s) {
                              s.width = P(70);
                              s.height = P(3);
                          },
                          0, lastTop, 70, 3}}}}},
                     NaN, NaN});
    }
    // A wrapping row laid out along the share of a content-sized root's
    // room its width of 50 % asks (30 of the root's max of 60) breaks its
    // first line there and each line after it within the length the one
    // before came to: 25, then 10 (so 20 starts a line of its own), then
    // 20, and it comes to its longest line, 25, keeping the three lines'
    // height it was measured to. Where the row grows as an item and so
    // does its first line's item, the next line still breaks within the
    // 30 (10 and 20 share it) and the row takes that room.
    for (const auto& [name, grows, rowWidth, secondLeft, thirdTop] :
         {std::tuple{"a wrapping row along a share of the room breaks each line within the one before", false, 25.0f,
                     0.0f, 15.0f},
          std::tuple{"a growing wrapping row along a share of the room breaks after a growing line within the share",
                     true, 30.0f, 10.0f, 10.0f}}) {
        const auto leaf = [](float width, float grow) {
            return [width, grow](Style& s) {
                s.width = P(width);
                s.height = P(5);
                if (grow > 0) s.flexGrow = grow;
            };
        };
        c.push_back({name,
                     {[](Style& s) { s.maxWidth = P(60); },
                      0, 0, rowWidth, 15,
                      {{[grows = grows](Style& s) {
                            WrapRow(s);
                            s.width = Pct(50);
                            if (grows) s.flexGrow = 1;
                        },
                        0, 0, rowWidth, 15,
                        {{leaf(25, grows ? 2.0f : 0.0f), 0, 0, 25, 5},
                         {leaf(10, 0), 0, 5, 10, 5},
                         {leaf(20, 0), secondLeft, secondLeft > 0 ? 5.0f : 10.0f, 20, 5},
                         {leaf(10, 0), 0, thirdTop, 10, 5}}}}},
                     NaN, NaN});
    }
    // So does a wrapping row with an aspect ratio stretched across a
    // wrapping column's line, laid out at most the width its ratio gives:
    // a row 20 high of ratio 0.5 whose item's basis is 30 comes to that
    // longest line, 30 wide, not the 10 of its ratio (the column still
    // measured it at 10).
    c.push_back({"a wrapping ratio row on a wrapping column's line is as wide as its longest line past its ratio",
                 {nullptr,
                  0, 0, 10, 20,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                    0, 0, 10, 20,
                    {{[](Style& s) {
                          WrapRow(s);
                          s.height = P(20);
                          s.aspectRatio = 0.5f;
                      },
                      0, 0, 30, 20,
                      {{[](Style& s) { s.flexBasis = P(30); s.height = P(5); }, 0, 0, 30, 5}}}}}}},
                 NaN, NaN});
    // Words a wrapping column lays out with their width left open still
    // count, for such an item on the next line, at the width they measured
    // to in the room across.
    c.push_back({"space-between past words laid out wider than they measured",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(40);
                  },
                  0, 0, 50, 40,
                  {{nullptr, 0, 0, 60, 20, {}, Words},
                   {[](Style& s) {
                        s.alignSelf = Align::SpaceBetween;
                        s.height = P(60);
                    },
                    100, 0, 0, 60}}},
                 50, NaN});
    // Offered its width at most (by its own max, or by a box that does not
    // stretch it), a wrapping column lays out the words it stretches with
    // their width left open too, as where it is given its width: their line
    // is as wide as the words at the height they measured to in the room, so
    // the empty box stretched beside them is 60 wide, and under wrap-reverse
    // the line hangs back from the column's far side. The column comes to
    // its line as measured in the room (25, not the 60 laid out). Words whose
    // min (50) is above their max (13) are measured at most the room first,
    // to their min, which sizes the column, and laid out open after, at
    // their max, to which their line stretches the box.
    for (const auto& [name, reverse, boxWidth, minAboveMax, column, words, lineLeft] :
         {std::tuple{"words a wrapping column held by its max lays out open", false, NaN, false, 20.0f, 60.0f, 0.0f},
          std::tuple{"words a wrap-reverse column held by its max lays out open", true, NaN, false, 20.0f, 60.0f,
                     -40.0f},
          std::tuple{"words a wrapping column offered at most a width lays out open", false, 25.0f, false, 25.0f,
                     60.0f, 0.0f},
          std::tuple{"words of min above max a wrap-reverse column offered at most a width lays out open", true,
                     40.0f, true, 50.0f, 13.0f, 37.0f}}) {
        const float height = minAboveMax ? 50.0f : 30.0f;
        const auto columnStyle = [reverse = reverse, boxWidth = boxWidth](Style& s) {
            s.flexWrap = reverse ? flex::Wrap::WrapReverse : flex::Wrap::Wrap;
            if (std::isnan(boxWidth)) s.maxWidth = P(20);
        };
        const auto wordsStyle = [minAboveMax = minAboveMax](Style& s) {
            if (!minAboveMax) return;
            s.minWidth = P(50);
            s.maxWidth = P(13);
        };
        Box wrapping{columnStyle,
                     0,
                     0,
                     column,
                     height,
                     {{wordsStyle, lineLeft, 0, words, height, {}, Words}, {nullptr, lineLeft, height, words, 0}}};
        if (std::isnan(boxWidth)) {
            c.push_back({name, wrapping, NaN, NaN});
            continue;
        }
        c.push_back({name,
                     {[boxWidth = boxWidth](Style& s) {
                          s.alignItems = Align::FlexStart;
                          s.width = P(boxWidth);
                      },
                      0, 0, boxWidth, height, {wrapping}},
                     NaN, NaN});
    }
    // Words 33 wide held at their min of 17.5 above their max of 10 in a
    // wrapping row keep the content they were measured to at the max, four
    // lines high, laid out at the min: their line is 40 high, and so is the
    // empty box it stretches, whether the row is the root or the item of
    // a column 100 high (laid out there again at the min with its height
    // open).
    for (const bool nested : {false, true}) {
        const Box row{WrapRow,
                      0,
                      0,
                      200,
                      40,
                      {{[](Style& s) {
                            s.minWidth = P(17.5f);
                            s.maxWidth = P(10);
                        },
                        0, 0, 17.5f, 40, {}, WrappedWords<33>},
                       {nullptr, 17.5f, 0, 0, 40}}};
        c.push_back({nested ? "words held at a min above their max keep their content in a column's wrapping row"
                            : "words held at a min above their max keep their content in a wrapping row",
                     nested ? Box{nullptr, 0, 0, 200, 100, {row}} : row, 200, nested ? 100.0f : NaN});
    }
    // Words of a min height of 60 above their max of 30, first laid out at
    // their min, are stretched by their wrapped line to the 120 of the box
    // beside them, past their max: measured again, they come to the max,
    // and from the line's far side in a wrap-reverse row.
    for (const bool reverse : {false, true})
        c.push_back({reverse ? "words stretched past their max by a wrap-reverse line come to the max"
                             : "words stretched past their max by a wrapped line come to the max",
                     {[=](Style& s) {
                          WrapRow(s);
                          if (reverse) s.flexWrap = flex::Wrap::WrapReverse;
                      },
                      0,
                      0,
                      200,
                      120,
                      {{[](Style& s) {
                            s.minHeight = P(60);
                            s.maxHeight = P(30);
                        },
                        0, reverse ? 90.0f : 0.0f, 60, 30, {}, Words},
                       {[](Style& s) { s.minHeight = P(120); }, 60, 0, 0, 120}}},
                     200, NaN});
    // Words 60 wide with paddings of 5 %, measured at their basis of 80
    // (their width with the paddings of the root's 200) while their
    // absolute wrapping row is measured, take paddings of 4 of the row's
    // 80 once it is laid out: one line, 18 high, and so is their line.
    c.push_back({"words in an absolute wrapping row take their percentage paddings of its width",
                 {nullptr,
                  0,
                  0,
                  200,
                  0,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.positionType = flex::PositionType::Absolute;
                    },
                    0, 0, 80, 30,
                    {{[](Style& s) { s.padding[int(Edge::All)] = Pct(5); }, 0, 0, 80, 18, {}, Words},
                     {nullptr, 80, 0, 0, 18}}}}},
                 200, NaN});
    // An item already as large across as the single wrapped line it sits
    // in keeps the layout it was given, though the container had no size
    // across: a space-evenly item inside it stays at the end of the room its
    // own line had there.
    c.push_back({"item as large as its wrapped line keeps its layout under an open size",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.flexWrap = flex::Wrap::WrapReverse;
                  },
                  0, 0, 17.5f, 10,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                        s.width = P(17.5f);
                    },
                    0, 0, 17.5f, 10,
                    {{[](Style& s) { s.height = P(10); }, 0, 0, 0, 10},
                     {[](Style& s) {
                          s.alignSelf = Align::SpaceEvenly;
                          s.width = P(40);
                      },
                      0, 10, 40, 0}}}}},
                 NaN, NaN});
    // Lines that align-content stretches still count at their own size for
    // such an item on a later line: among plain leaves and among items
    // holding boxes alike.
    for (const bool holding : {false, true}) {
        c.push_back({holding ? "space-around box past a line align-content stretched"
                             : "space-around leaf past a line align-content stretched",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Stretch;
                      },
                      0, 0, 0, 60,
                      {{[](Style& s) { s.width = P(17.5f); }, 0, 0, 17.5f, 30,
                        holding ? std::vector<Box>{{nullptr, 0, 0, 17.5f, 0}} : std::vector<Box>{}},
                       {[](Style& s) { s.alignSelf = Align::SpaceAround; }, 0, 60, 0, 0}}},
                     0, 60});
    }
    // A wrapping column laid out at once at most its longest column counts
    // for such an item on the next line at the size it measured in the
    // room it was offered: its columns of 128.5 and 250 with a margin of 7
    // below make 257, though laid out in the 128.5 its first column came
    // to it breaks the margin box onto a third and comes to 250.
    c.push_back({"space-between past a wrapping column laid out at its longest column",
                 {nullptr, 0, 0, 8, 257,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 8, 257,
                    {{[](Style& s) {
                          s.margin[int(Edge::Horizontal)] = P(4);
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      4, 0, 0, 250,
                      {{[](Style& s) { s.height = Pct(50); }, 0, 0, 0, 125},
                       {[](Style& s) { s.height = P(250); }, 0, 0, 0, 250},
                       {[](Style& s) {
                            s.margin[int(Edge::Bottom)] = P(7);
                            s.alignSelf = Align::FlexStart;
                        },
                        0, 0, 0, 0}}},
                     {[](Style& s) {
                          s.alignSelf = Align::SpaceBetween;
                          s.width = Pct(75);
                      },
                      0, 514, 6, 0}}}}},
                 NaN, NaN});
    // A line whose items on the baseline leave it larger than the room they
    // align in (a negative margin under an item beside them) still counts
    // at its whole size for such an item on the next line.
    c.push_back({"space-around past a line sized by a baseline",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(5);
                  },
                  0, 0, 5, 100,
                  {{[](Style& s) { s.alignSelf = Align::Baseline; }, 0, 0, 0, 0},
                   {[](Style& s) {
                        s.margin[int(Edge::Bottom)] = P(-3);
                        s.width = P(5);
                        s.height = P(100);
                    },
                    0, 0, 5, 100},
                   {[](Style& s) {
                        s.alignSelf = Align::SpaceAround;
                        s.width = P(17.5f);
                    },
                    0, 100, 17.5f, 0}}},
                 NaN, NaN});
    // An item with an aspect ratio and an auto margin across is stretched
    // to its wrapped line all the same, and counts in it at its ratio's
    // cross size.
    const auto ratioAutoMargin = [](float width) {
        return [=](Style& s) {
            s.margin[int(Edge::Top)] = Value::AutoValue();
            s.aspectRatio = width > 0 ? 0.75f : 1.5f;
            if (width > 0) s.width = P(width);
        };
    };
    const auto wrappingRow = WrapRow;
    c.push_back({"aspect ratio with an auto margin across stretched to its wrapped line",
                 {wrappingRow, 0, 0, 0, 120,
                  {{[](Style& s) { s.height = P(120); }, 0, 0, 0, 120}, {ratioAutoMargin(0), 0, 0, 0, 120}}},
                 NaN, NaN});
    c.push_back({"aspect ratio with an auto margin across counts at its ratio in its wrapped line",
                 {wrappingRow, 0, 0, 65, 80,
                  {{ratioAutoMargin(60), 0, 0, 60, 80}, {[](Style& s) { s.width = P(5); s.height = P(10); }, 60, 0, 5, 10}}},
                 NaN, NaN});
    // A line holding an item with an aspect ratio that it stretches is as
    // tall as that item's content once laid out, but such an item on a later
    // line still moves past it by the ratio's cross size it was measured at.
    c.push_back({"space-between past a line measured by an aspect ratio",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(50);
                  },
                  0, 0, 0, 50,
                  {{[](Style& s) { s.aspectRatio = 0.75f; s.width = P(30); }, 0, 0, 30, 0},
                   {[](Style& s) { s.width = P(10); s.height = P(5); }, 0, 0, 10, 5},
                   {[](Style& s) {
                        s.alignSelf = Align::SpaceBetween;
                        s.width = P(1);
                        s.height = P(3);
                    },
                    0, 92, 1, 3}}},
                 0, NaN});
    // Where the container's size across is left to its lines, such an item
    // on one of several lines goes to the end of its line's size held within
    // the container's min or max across.
    for (const bool holding : {false, true}) {
        auto item = [=](float width, float left) {
            return Box{[=](Style& s) {
                           s.alignSelf = Align::SpaceBetween;
                           s.width = P(width);
                           s.height = P(20);
                       },
                       left, 0, width, 20, holding ? std::vector<Box>{{nullptr, 0, 0, width, 0}} : std::vector<Box>{}};
        };
        auto limited = [](bool byMin) {
            return [=](Style& s) {
                s.flexWrap = flex::Wrap::Wrap;
                s.height = P(20);
                (byMin ? s.minWidth : s.maxWidth) = P(byMin ? 30 : 12);
            };
        };
        c.push_back({holding ? "space-between boxes on lines held by a min across"
                             : "space-between leaves on lines held by a min across",
                     {limited(true), 0, 0, 30, 20, {item(10, 20), item(5, 35)}}, NaN, NaN});
        c.push_back({holding ? "space-between boxes on lines held by a max across"
                             : "space-between leaves on lines held by a max across",
                     {limited(false), 0, 0, 12, 20, {item(20, -8), item(5, 20)}}, NaN, NaN});
    }
    // Where the container's room across is not known, such an item goes to
    // the end of its line instead; wrap-reverse then mirrors the lines.
    c.push_back({"space-between in wrapped lines of a content-sized row",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.alignItems = Align::SpaceBetween;
                  },
                  0, 0, 100, 40,
                  {{[](Style& s) { s.flexBasis = Pct(100); }, 0, 40, 100, 0},
                   {[](Style& s) { s.width = P(10); s.height = P(40); }, 0, 0, 10, 40}}},
                 100, NaN});
    // Its line is held in the container's min size across, though: on the
    // 7-high first of two lines under a min height of 30, it goes 30 down,
    // among leaves only or beside a container.
    for (const bool leavesOnly : {true, false}) {
        c.push_back({leavesOnly ? "space-between on a wrapped line held in the container's min, among leaves"
                                : "space-between on a wrapped line held in the container's min, beside a container",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.width = P(3);
                          s.minHeight = P(30);
                      },
                      0, 0, 3, 30,
                      {leavesOnly ? Box{[](Style& s) { s.height = P(7); }, 0, 0, 0, 7}
                                  : Box{[](Style& s) { s.height = P(7); }, 0, 0, 0, 7, {{nullptr, 0, 0, 0, 0}}},
                       {[](Style& s) { s.alignSelf = Align::SpaceBetween; }, 0, 30, 0, 0},
                       {[](Style& s) {
                            s.margin[int(Edge::Left)] = P(1);
                            s.width = P(3);
                            s.height = P(10);
                        },
                        1, 7, 3, 10}}},
                     NaN, NaN});
    }
    // A stretched item with children that its container's room of nothing
    // across leaves no room was measured at its padding: the space-between
    // leaf on the next line ends that far past the start, though the item
    // is laid out at its content; the line after it counts as laid out.
    for (const float pad : {0.0f, 3.0f}) {
        c.push_back({pad == 0 ? "space-between past a line stretched in no room"
                              : "space-between past a padded line stretched in no room",
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignItems = Align::SpaceBetween;
                          s.width = P(0);
                          s.height = P(0);
                      },
                      0, 0, 0, 0,
                      {{[=](Style& s) {
                            s.alignSelf = Align::Stretch;
                            s.padding[int(Edge::Left)] = P(pad);
                        },
                        0, 0, 7 + pad, 0,
                        {{[](Style& s) { s.margin[int(Edge::Left)] = P(7); }, 7 + pad, 0, 0, 0}}},
                       {[](Style& s) { s.margin[int(Edge::All)] = P(4); }, pad - 4, 4, 0, 0},
                       {[](Style& s) { s.margin[int(Edge::All)] = P(4); }, pad + 4, 4, 0, 0}}},
                     NaN, NaN});
    }
    // Offered at most no room across, a wrapping column comes to nothing
    // across for such an item, though it is laid out at its 40 of content;
    // beside a leaf 20 wide the column is 20.
    for (const bool besideLeaf : {false, true}) {
        std::vector<Box> items = {{nullptr, 0, 0, 40, 0, {{[](Style& s) { s.width = P(40); }, 0, 0, 40, 0}}}};
        if (besideLeaf) items.push_back({[](Style& s) { s.width = P(20); }, 0, 0, 20, 0});
        c.push_back({besideLeaf ? "wrapping column offered no room beside a leaf comes to the leaf"
                                : "wrapping column offered no room comes to nothing across",
                     {[](Style& s) { s.width = P(0); },
                      0, 0, 0, 0,
                      {{[](Style& s) {
                            s.alignSelf = Align::FlexStart;
                            s.flexWrap = flex::Wrap::Wrap;
                        },
                        0, 0, besideLeaf ? 20.0f : 0.0f, 0, items}}},
                     NaN, NaN});
    }
    // Held as the container holds a size of its own: its max of 40 below
    // its min of 250 takes the 85 of the line back to 40, so the item ends
    // at 40 there.
    c.push_back({"space-between on a wrapped line held in a max below the container's min",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(3);
                      s.minHeight = P(250);
                      s.maxHeight = P(40);
                  },
                  0, 0, 3, 40,
                  {{[](Style& s) { s.alignSelf = Align::SpaceBetween; s.height = P(85); }, 0, -45, 0, 85},
                   {[](Style& s) {
                        s.margin[int(Edge::Left)] = P(1);
                        s.width = P(3);
                    },
                    1, 85, 3, 0}}},
                 NaN, NaN});
    c.push_back({"insets in a wrapping column", wrapped(
                                                    [](Style& s) {
                                                        s.position[int(Edge::Top)] = P(5);
                                                        s.position[int(Edge::Left)] = P(3);
                                                    },
                                                    0, 5)});
    // Inset percentages refer to the room the container was offered: none
    // under a root left to its content.
    c.push_back({"inset percentage under an open height",
                 {nullptr, 0, 0, 0, 50, {{[](Style& s) { s.position[int(Edge::Top)] = Pct(10); s.height = P(50); }, 0, 0, 0, 50}}},
                 NaN, NaN});
    // Wrap-reverse lays the lines out as wrap does and mirrors the boxes
    // across the container, margins and padding with them.
    c.push_back({"wrap-reverse mirrors the boxes",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.padding[int(Edge::Left)] = P(3);
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.margin[int(Edge::Left)] = P(5); s.width = P(10); s.height = P(10); }, 82, 0, 10, 10},
                   {[](Style& s) { s.width = P(20); s.height = P(10); }, 77, 10, 20, 10}}}});
    // Placed line by line, an item at the start of its line sits there
    // without its margin across (which still counts in the line's size).
    c.push_back({"wrapped lines at the start",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.alignItems = Align::FlexStart;
                  },
                  0, 0, 100, 100,
                  {{[](Style& s) { s.margin[int(Edge::Top)] = P(5); s.width = P(60); s.height = P(10); }, 0, 90, 60, 10},
                   {[](Style& s) { s.width = P(60); s.height = P(20); }, 0, 65, 60, 20}}}});
    // A start inset that is set decides even as a percentage of a height not
    // known, and moves the item nothing.
    c.push_back({"start inset of an unknown percentage",
                 {nullptr, 0, 0, 0, 10,
                  {{[](Style& s) {
                        s.position[int(Edge::Top)] = Pct(10);
                        s.position[int(Edge::Bottom)] = P(4);
                        s.height = P(10);
                    },
                    0, 0, 0, 10}}},
                 NaN, NaN});
    // An absolute box without insets sits at the start across unless centred
    // or aligned to the end (auto and space-* alignments included), with its
    // margins read in its container's direction.
    c.push_back({"absolute box at space-between sits at the start",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.alignSelf = Align::SpaceBetween;
                        s.width = P(10);
                        s.height = P(10);
                    },
                    90, 0, 10, 10}}},
                 100, 100, Direction::RTL});
    c.push_back({"absolute box margins in the container's direction",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.direction = Direction::RTL;
                        s.margin[int(Edge::End)] = P(12);
                        s.width = P(10);
                        s.height = P(10);
                    },
                    0, 0, 10, 10}}}});
    // An absolute box with insets on both sides takes the one on its
    // container's start side: the right one right to left, the top one in
    // any direction of flow.
    auto insetBox = [](FlexDirection flow, float left) {
        return Box{[=](Style& s) { s.flexDirection = flow; }, 0, 0, 100, 100,
                   {{[](Style& s) {
                         s.positionType = flex::PositionType::Absolute;
                         s.position[int(Edge::Left)] = P(3);
                         s.position[int(Edge::Right)] = P(5);
                         s.position[int(Edge::Top)] = P(4);
                         s.position[int(Edge::Bottom)] = P(6);
                         s.width = P(10);
                         s.height = P(10);
                     },
                     left, 4, 10, 10}}};
    };
    c.push_back({"absolute insets left to right", insetBox(FlexDirection::ColumnReverse, 3)});
    c.push_back({"absolute insets in a reversed row", insetBox(FlexDirection::RowReverse, 3)});
    c.push_back({"absolute insets right to left", insetBox(FlexDirection::Column, 85), 100, 100, Direction::RTL});
    // Which of an item's margins are auto is read in its container's
    // direction: a right-to-left item's auto start margin in a left-to-right
    // column is its left one.
    c.push_back({"auto start margin read in the container's direction",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) {
                        s.direction = Direction::RTL;
                        s.margin[int(Edge::Start)] = Value::AutoValue();
                        s.width = P(10);
                    },
                    90, 0, 10, 0}}},
                 100, NaN});
    // A percentage along the main axis resolves against the room offered at
    // most: a row measured for its reversed row container's line is as long
    // as a full-width item in it.
    c.push_back({"percentage main size against room offered at most",
                 {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 200, 5,
                  {{Row, 0, 0, 200, 5, {{[](Style& s) { s.width = Pct(100); s.height = P(5); }, 0, 0, 200, 5}}}}},
                 200, NaN});
    // Placed by an inset, an absolute box's top margin percentage refers to
    // its container's height (placed where it would flow, to the width).
    c.push_back({"absolute box placed by an inset, with a margin percentage",
                 {nullptr, 0, 0, 200, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.margin[int(Edge::Top)] = Pct(10);
                        s.position[int(Edge::Top)] = P(5);
                        s.width = P(10);
                        s.height = P(10);
                    },
                    0, 15, 10, 10}}},
                 200, 100});
    // The sole flexible item's basis of nothing is not raised to its padding:
    // with grow 0.5 it takes half the line however much padding it has.
    c.push_back({"the only flexible item with padding",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.padding[int(Edge::Vertical)] = P(10);
                        s.flexGrow = 0.5f;
                        s.flexShrink = 1;
                    },
                    0, 0, 100, 50}}}});
    // The sole flexible item held at its padding above its share of a line
    // its items just fill leaves the line its held size to justify by, as
    // the layout library does; where its flexing leaves a float hair over
    // (a percentage margin summed in the library's order), the line
    // justifies by nothing, though what the items came to sums to the
    // line exactly.
    for (const bool percentMargin : {false, true}) {
        const float margin = percentMargin ? 0.5725f : 1.0f;
        const float spacing = percentMargin ? 0.0f : 2.0f;
        const float line = margin + 64.0f;
        c.push_back({percentMargin ? "sole flexible item held at its padding of a line filled to a hair"
                                   : "sole flexible item held at its padding of a line it fills",
                     {nullptr, 0, 0, 57.25f, line,
                      {{[](Style& s) { s.justifyContent = Justify::SpaceBetween; },
                        0, 0, 57.25f, line,
                        {{[=](Style& s) { s.margin[int(Edge::Top)] = percentMargin ? Pct(1) : P(1); },
                          0, margin, 57.25f, 0},
                         {[](Style& s) {
                              s.padding[int(Edge::Bottom)] = P(4);
                              s.flexGrow = 0.5f;
                              s.flexShrink = 1;
                          },
                          0, margin + spacing, 57.25f, 4},
                         {[](Style& s) { s.maxHeight = P(60); }, 0, margin + 4 + 2 * spacing, 57.25f, 60,
                          {{[](Style& s) { s.height = P(120); }, 0, 0, 57.25f, 120}}}}}}},
                     57.25f, NaN});
    }
    // Held above its share by only a float step it is held as surely: a
    // column its top margin of 4 and bottom padding of 0.2 make 4.2 (in
    // floats 4.19999981) leaves 0.1999998 past the margin, a step short of
    // the padding, so the line centres its items by all of that room and
    // the item sits 4.1 down, as the layout library places it. A leaf, or
    // a box around an empty one.
    for (const bool holdsBox : {false, true}) {
        std::vector<Box> inner;
        if (holdsBox) inner.push_back({nullptr, 0, 0, 20, 0});
        c.push_back({holdsBox ? "sole flexible box held a float step above its share is centred by all the room"
                              : "sole flexible leaf held a float step above its share is centred by all the room",
                     {nullptr, 0, 0, 20, 4.2f,
                      {{[](Style& s) { s.justifyContent = Justify::Center; },
                        0, 0, 20, 4.2f,
                        {{[](Style& s) {
                              s.margin[int(Edge::Top)] = P(4);
                              s.padding[int(Edge::Bottom)] = P(0.2f);
                              s.flexGrow = 1;
                              s.flexShrink = 1;
                          },
                          0, 4.1f, 20, 0.2f, inner}}}}},
                     20, NaN});
    }
    // A column measured with its height open comes to its items' reach as
    // they are placed, gap and all, as the layout library sums it: 1.944 and
    // its margin of 0.9, the gap of 0.14, then 1.979 and 1.78 make
    // 6.74300003, where their sizes and margins summed before the gap make
    // 6.74299955. Laid out at that height, the sole flexible item, from its
    // basis of nothing, then grows to its padding of 1.944 to the float
    // step, and the line has nothing left to put between its items.
    c.push_back({"a column sized by its items and their gap leaves the sole item its padding to the float step",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; }, 0, 0, 10, 6.743f,
                  {{[](Style& s) {
                        s.justifyContent = Justify::SpaceBetween;
                        s.gap[int(flex::Gutter::Row)] = 0.14f;
                    },
                    0, 0, 10, 6.743f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Bottom)] = P(0.9f);
                          s.padding[int(Edge::Bottom)] = P(1.944f);
                          s.flexGrow = 1;
                          s.flexShrink = 0.5f;
                      },
                      0, 0, 10, 1.944f},
                     {[](Style& s) {
                          s.margin[int(Edge::Top)] = P(1.979f);
                          s.width = P(10);
                          s.height = P(1.78f);
                      },
                      0, 4.963f, 10, 1.78f}}}}},
                 NaN, NaN});
    // Measured at its width, a column its min holds past its items' bases
    // reaches as far as those bases placed in the room they leave: ended
    // there, a leaf that grows into the min is counted at its basis of
    // nothing after the 60 it is moved down, so the column stays at its
    // min, gap or no gap, as the layout library sizes it (not 120).
    c.push_back({"a column its min holds, measured by its bases with a gap, ends a growing leaf within the min",
                 {nullptr, 0, 0, 100, 60,
                  {{[](Style& s) {
                        s.justifyContent = Justify::FlexEnd;
                        s.gap[int(flex::Gutter::Row)] = 5;
                        s.minHeight = P(60);
                    },
                    0, 0, 100, 60,
                    {{[](Style& s) { s.flexGrow = 1; }, 0, 0, 100, 60}}}}},
                 100, NaN});
    // Content is measured in the room offered, before a min width holds the
    // box wider: text wrapped to 10 is six lines high in a box 20 wide.
    c.push_back({"text measured before its min width",
                 {nullptr, 0, 0, 10, 60, {{[](Style& s) { s.minWidth = P(20); }, 0, 0, 20, 60, {}, Words}}}, 10, NaN});
    // The containing block of an absolute box under a static parent is the
    // nearest container that is not static: its insets and percentages
    // refer to that one's box, while without insets it stays where its
    // parent puts it.
    auto underStatic = [](std::function<void(Style&)> box, float left, float top, float width) {
        return Box{[](Style& s) { s.padding[int(Edge::All)] = P(10); }, 0, 0, 200, 200,
                   {{[](Style& s) {
                         s.positionType = flex::PositionType::Static;
                         s.margin[int(Edge::Left)] = P(50);
                         s.width = P(100);
                         s.height = P(100);
                     },
                     60, 10, 100, 100,
                     {{[=](Style& s) {
                           s.positionType = flex::PositionType::Absolute;
                           s.width = P(10);
                           s.height = P(10);
                           box(s);
                       },
                       left, top, width, 10}}}}};
    };
    c.push_back({"absolute box under a static parent, by its start insets",
                 underStatic(
                     [](Style& s) {
                         s.position[int(Edge::Left)] = P(5);
                         s.position[int(Edge::Top)] = P(5);
                     },
                     -55, -5, 10),
                 200, 200});
    c.push_back({"absolute box under a static parent, by its end insets",
                 underStatic(
                     [](Style& s) {
                         s.position[int(Edge::Right)] = P(5);
                         s.position[int(Edge::Bottom)] = P(5);
                     },
                     125, 175, 10),
                 200, 200});
    c.push_back({"absolute box under a static parent, without insets",
                 underStatic([](Style& s) { s.width = Pct(50); }, 0, 0, 100), 200, 200});
    // A line with an item on a baseline is as tall as the most any item
    // rises above one (the others sitting on their bottom edge) and sinks
    // below it: 10 above, the baseline item's 3 of margin below.
    c.push_back({"a line with an item on a baseline",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; }, 0, 0, 0, 13,
                  {{[](Style& s) { s.height = P(10); }, 0, 0, 0, 10},
                   {[](Style& s) {
                        s.height = P(4);
                        s.margin[int(Edge::Bottom)] = P(3);
                        s.alignSelf = Align::Baseline;
                    },
                    0, 0, 0, 4}}},
                 NaN, NaN});
    // A basis from an aspect ratio is held within the item's own limits, so
    // its container measures it at its max height.
    c.push_back({"aspect ratio basis within a max height",
                 {nullptr, 0, 0, 60, 0,
                  {{nullptr, 0, 0, 60, 0, {{[](Style& s) { s.aspectRatio = 1.5f; s.maxHeight = P(0); }, 0, 0, 0, 0}}}}},
                 60, NaN});
    // Aligned on a baseline, an item's auto margin across moves it nothing.
    c.push_back({"baseline item with an auto margin",
                 {Row, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = Value::AutoValue();
                        s.alignSelf = Align::Baseline;
                        s.width = P(10);
                        s.height = P(10);
                    },
                    0, 0, 10, 10}}}});
    const auto onBaseline = [](float w, float h) {
        return [w, h](Style& s) {
            s.alignSelf = Align::Baseline;
            s.width = P(w);
            s.height = P(h);
        };
    };
    // On the baseline, a top inset moves an item down even when it is
    // static (10 % of the 50 across), and a bottom inset moves it nothing.
    c.push_back({"insets of items on a baseline",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.width = P(100);
                      s.height = P(50);
                  },
                  0, 0, 100, 50,
                  {{[](Style& s) { s.width = P(10); s.height = P(20); }, 0, 0, 10, 20},
                   {[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.positionType = flex::PositionType::Static;
                        s.position[int(Edge::Top)] = Pct(10);
                        s.width = P(10);
                        s.height = P(10);
                    },
                    10, 5, 10, 10},
                   {[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.position[int(Edge::Bottom)] = P(4);
                        s.width = P(10);
                        s.height = P(10);
                    },
                    20, 0, 10, 10}}}});
    // Placed line by line, a static leaf at the start of its line across
    // sits at its start inset (its right one right to left), mirrored with
    // its line under wrap-reverse; its end inset moves it nothing.
    const auto staticLeafInWrap = [](flex::Wrap wrap, Edge edge, float left) {
        return Box{[wrap](Style& s) {
                       s.alignItems = Align::FlexStart;
                       s.flexWrap = wrap;
                       s.width = P(50);
                   },
                   0,
                   0,
                   50,
                   0,
                   {{[edge](Style& s) {
                         s.positionType = flex::PositionType::Static;
                         s.position[int(edge)] = P(2.5f);
                         s.width = P(10);
                     },
                     left, 0, 10, 0}}};
    };
    c.push_back({"static leaf at its start inset on a wrapped line",
                 staticLeafInWrap(flex::Wrap::Wrap, Edge::Left, 2.5f), 100, NaN});
    c.push_back({"static leaf not moved by its end inset on a wrapped line",
                 staticLeafInWrap(flex::Wrap::Wrap, Edge::Right, 0), 100, NaN});
    c.push_back({"static leaf at its start inset on a reversed line",
                 staticLeafInWrap(flex::Wrap::WrapReverse, Edge::Left, 37.5f), 100, NaN});
    c.push_back({"static leaf at its right inset on a reversed line right to left",
                 staticLeafInWrap(flex::Wrap::WrapReverse, Edge::Right, 2.5f), 100, NaN, Direction::RTL});
    // At the start of a wrapped line, an item sits at its start inset
    // across in place of its margin, static or not, as the layout library
    // places it: 4 down; one stretched or at another alignment is not moved.
    c.push_back({"a static item at the start of a wrapped line sits at its start inset",
                 {WrapRow, 0, 0, 100, 50,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Static;
                        s.alignSelf = Align::FlexStart;
                        s.position[int(Edge::Top)] = P(4);
                        s.width = P(10);
                        s.height = P(10);
                    },
                    0, 4, 10, 10},
                   {[](Style& s) {
                        s.width = P(10);
                        s.height = P(20);
                    },
                    10, 0, 10, 20}}},
                 100, 50});
    // Beside a 40-high item on the baseline, the others' 7 of bottom margin
    // make the container 47 high, but they end and centre in the 40 the line
    // takes without it, and a second wrapped line starts at 40.
    const auto belowMargin = [](Align a) {
        return [a](Style& s) {
            s.alignSelf = a;
            s.margin[int(Edge::Bottom)] = P(7);
            s.width = P(10);
            s.height = P(10);
        };
    };
    c.push_back({"items beside a baseline align in the room without their margins",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.alignItems = Align::Baseline;
                  },
                  0, 0, 30, 47,
                  {{[](Style& s) { s.width = P(10); s.height = P(40); }, 0, 0, 10, 40},
                   {belowMargin(Align::FlexEnd), 10, 23, 10, 10},
                   {belowMargin(Align::Center), 20, 15, 10, 10}}},
                 NaN, NaN});
    c.push_back({"wrapped lines beside a baseline stack without the others' margins",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(20);
                  },
                  0, 0, 20, 52,
                  {{onBaseline(10, 40), 0, 0, 10, 40},
                   {belowMargin(Align::FlexEnd), 10, 23, 10, 10},
                   {[](Style& s) { s.width = P(15); s.height = P(5); }, 0, 40, 15, 5}}},
                 NaN, NaN});
    // On a wrapped line, the 2 of bottom margin of an empty item on the
    // baseline makes the line 12 high, but the words beside it stretch to
    // the 10 the items align in.
    c.push_back({"a wrapped line stretches its items in the room they align in",
                 {WrapRow,
                  0, 0, 60, 12,
                  {{[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.margin[int(Edge::Bottom)] = P(2);
                    },
                    0, 0, 0, 0},
                   {nullptr, 0, 0, 60, 10, {}, Words}}},
                 NaN, NaN});
    // An item on the baseline reaching below the 60-high row stretches the
    // others to the 85 it takes, whether their height was known or not.
    const auto pastTheRow = [&](const char* name, std::function<void(Style&)> row, float rowHeight) {
        c.push_back({name,
                     {row, 0, 0, 20, rowHeight,
                      {{[](Style& s) { s.width = P(10); }, 0, 0, 10, 85}, {onBaseline(10, 85), 10, 0, 10, 85}}},
                     NaN, NaN});
    };
    pastTheRow("a baseline item past its row stretches the others to it",
               [](Style& s) { s.flexDirection = FlexDirection::Row; s.height = P(60); }, 60);
    pastTheRow("a baseline item past its content-sized row stretches the others to it",
               [](Style& s) { s.flexDirection = FlexDirection::Row; s.maxHeight = P(20); }, 20);
    // An item whose baseline is its empty first child's sits 5 down beside
    // a 5-high one on the baseline, and so reaches 65 in the 60-high row:
    // the item between them stretches to those 65, not to the row's 60.
    c.push_back({"a baseline item set lower past its row stretches the others to it",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.height = P(60); },
                  0, 0, 30, 60,
                  {{onBaseline(10, 60), 0, 5, 10, 60, {{nullptr, 0, 0, 10, 0}}},
                   {[](Style& s) { s.width = P(10); }, 10, 0, 10, 65},
                   {onBaseline(10, 5), 20, 0, 10, 5}}},
                 NaN, NaN});
    // Beside an item on the baseline, an item with an auto margin across is
    // stretched to the 30 the items take, less its own 4 of margin, not to
    // the row's 50.
    c.push_back({"an item with an auto margin beside a baseline stretches to the items",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(50);
                  },
                  0, 0, 15, 50,
                  {{onBaseline(5, 30), 0, 0, 5, 30},
                   {[](Style& s) {
                        s.margin[int(Edge::Top)] = Value::AutoValue();
                        s.margin[int(Edge::Bottom)] = P(4);
                        s.width = P(10);
                    },
                    5, 0, 10, 26}}},
                 NaN, NaN});
    // Beside a 20-high item on the baseline, an item at the start whose
    // baseline is its first child's, 6 down, reaches 30 below the baseline:
    // the row is 50 high, not the 36 of its tallest box.
    c.push_back({"an item beside a baseline counts by its own baseline",
                 {Row, 0, 0, 10, 50,
                  {{onBaseline(5, 20), 0, 0, 5, 20},
                   {[](Style& s) { s.alignSelf = Align::FlexStart; s.width = P(5); },
                    5, 0, 5, 36,
                    {{[](Style& s) { s.height = P(6); }, 0, 0, 5, 6}, {[](Style& s) { s.height = P(30); }, 0, 6, 5, 30}}}}},
                 NaN, NaN});
    // So it does in a row that a column only measures: the column takes the
    // row's 50, not the 36 of its tallest box.
    c.push_back({"an item beside a baseline counts by its own baseline in a row only measured",
                 {nullptr, 0, 0, 10, 50,
                  {{Row, 0, 0, 10, 50,
                    {{nullptr, 0, 0, 5, 50,
                      {{[](Style& s) { s.width = P(5); s.height = P(6); }, 0, 0, 5, 6},
                       {[](Style& s) { s.width = P(5); s.height = P(30); }, 0, 6, 5, 30}}},
                     {onBaseline(5, 20), 5, 0, 5, 20}}}}},
                 NaN, NaN});
    // An item with an auto margin beside one on the baseline, laid out as
    // offered, is 7.5 high (its item held at 75 % of the 10 it was measured
    // at): stretched to the 7.5 the items take, it keeps that layout rather
    // than holding its item at 75 % of 7.5.
    c.push_back({"an item stretched to the items beside a baseline keeps a layout of that size",
                 {Row, 0, 0, 0, 7.5f,
                  {{[](Style& s) { s.alignSelf = Align::Baseline; }, 0, 0, 0, 0},
                   {[](Style& s) { s.margin[int(Edge::Top)] = Value::AutoValue(); }, 0, 0, 0, 7.5f,
                    {{[](Style& s) {
                          s.height = P(10);
                          s.maxHeight = Pct(75);
                      },
                      0, 0, 0, 7.5f}}}}},
                 NaN, NaN});
    // An item to be stretched beside one on the baseline is not laid out
    // before the row knows its size: its child, centred by auto margins and
    // raised 1 by an inset, would stand 1 above an item 0 high and make the
    // row 9 high; counted where it was last placed, it stays within the 8 of
    // the item on the baseline, and is then centred in those 8.
    c.push_back({"an item to stretch beside a baseline is counted before it is laid out",
                 {Row, 0, 0, 8, 8,
                  {{nullptr, 0, 0, 0, 8,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = Value::AutoValue();
                          s.position[int(Edge::Bottom)] = P(1);
                      },
                      0, 3, 0, 0}}},
                   {[](Style& s) {
                        s.border[int(Edge::All)] = 4;
                        s.alignSelf = Align::Baseline;
                    },
                    0, 0, 8, 8}}},
                 NaN, NaN});
    // Beside an item 16 high on the baseline, a row 10 (or 15.9) high
    // stretches an item past its own room: laid out again there, its min
    // width of 85 above its max of 10 gives way to the max. In a row 16
    // high, or one left open across, its first layout stands at its min.
    // A leaf of words 60 wide in the row 10 high goes the same way.
    const auto besideBaselinePast = [onBaseline](float rowHeight, float width,
                                                 flex::MeasureFunc measure = nullptr) {
        return Case{"an item stretched past its row beside a baseline, min above max",
                    {Row, 0, 0, 320, std::isnan(rowHeight) ? 16.0f : rowHeight,
                     {{onBaseline(0, 16), 0, 0, 0, 16},
                      {[](Style& s) {
                           s.minWidth = P(85);
                           s.maxWidth = P(10);
                       },
                       0, 0, width, 16, {}, measure}}},
                    320, rowHeight};
    };
    c.push_back(besideBaselinePast(10, 10));
    c.push_back(besideBaselinePast(15.9f, 10));
    c.push_back(besideBaselinePast(16, 85));
    c.push_back(besideBaselinePast(NaN, 85));
    c.push_back(besideBaselinePast(10, 10, Words));
    // Across the same way: the row stretches an item of min height 85 and
    // max height 40 once more to the room its line's items take, and laid
    // out again there it gives way to its max, beside a box 100 high or
    // with a margin on any side (2.5 at its right). Where that room is its
    // own 85 (beside a box 80 high, or in a row 100 high whose items take
    // 85) its first layout stands at its min.
    const auto besideBaselineAcross = [onBaseline](float rowHeight, float other, float margin, float row,
                                                   float height) {
        Box root{Row, 0, 0, 320, row,
                 {{onBaseline(10, 16), 0, 0, 10, 16},
                  {[margin](Style& s) {
                       s.margin[int(Edge::Right)] = P(margin);
                       s.minHeight = P(85);
                       s.maxHeight = P(40);
                   },
                   10, 0, 0, height}}};
        if (!std::isnan(other))
            root.children.push_back({[other](Style& s) {
                                         s.width = P(5);
                                         s.height = P(other);
                                     },
                                     10 + margin, 0, 5, other});
        return Case{"an item stretched again beside a baseline, min height above max", root, 320, rowHeight};
    };
    c.push_back(besideBaselineAcross(NaN, 100, 0, 100, 40));
    c.push_back(besideBaselineAcross(NaN, NaN, 2.5f, 85, 40));
    c.push_back(besideBaselineAcross(NaN, 80, 0, 85, 85));
    c.push_back(besideBaselineAcross(100, NaN, 0, 100, 85));
    // That room is what the line's items take, not the container's: a row
    // of min height 40 above its max of 30 stretches an item to 30 at first,
    // and then to the 60 or 35 a box on its baseline takes; beside one 20
    // high it stays at 30.
    const auto baselinePastHeldRow = [onBaseline](float onIt, float stretched) {
        return Case{"a row of min height above max stretches an item again to a baseline's room",
                    {nullptr, 0, 0, 100, 40,
                     {{[](Style& s) {
                           s.flexDirection = FlexDirection::Row;
                           s.minHeight = P(40);
                           s.maxHeight = P(30);
                       },
                       0, 0, 100, 40,
                       {{onBaseline(10, onIt), 0, 0, 10, onIt},
                        {[](Style& s) { s.width = P(5); }, 10, 0, 5, stretched}}}}},
                    100, NaN};
    };
    c.push_back(baselinePastHeldRow(60, 60));
    c.push_back(baselinePastHeldRow(35, 35));
    c.push_back(baselinePastHeldRow(20, 30));
    // A column measured at its width (stretched in its container) is as
    // long as its items' bases: an item whose min of 80 is above its max of
    // 50, measured at most 50 high, comes to its min though its growing leaf
    // had only the max to fill, and so does the column. Measured open
    // across (aligned to its start), the item is laid out in full and its
    // column counts it at the max its leaf grew into.
    const auto minAboveMaxAroundGrowth = [](Align align, float width, float column) {
        return Case{"a column measured across around an item whose min is above its max, its leaf growing",
                    {nullptr, 0, 0, 100, column,
                     {{[align](Style& s) { s.alignItems = align; },
                       0, 0, 100, column,
                       {{[](Style& s) {
                             s.minHeight = P(80);
                             s.maxHeight = P(50);
                         },
                         0, 0, width, 80,
                         {{[](Style& s) { s.flexGrow = 1; }, 0, 0, width, 80}}}}}}},
                    100, NaN};
    };
    c.push_back(minAboveMaxAroundGrowth(Align::Stretch, 100, 80));
    c.push_back(minAboveMaxAroundGrowth(Align::FlexStart, 0, 50));
    // So measured, an item of min 80 centring a leaf 10 high reaches 45, past
    // its max of 41, and its column counts it at that max; under a max of 45
    // it reaches no further and counts at its min.
    const auto minAboveMaxCentred = [](float max, float column) {
        return Case{"a column measured across around an item above its max, centring its leaf",
                    {nullptr, 0, 0, 100, column,
                     {{nullptr, 0, 0, 100, column,
                       {{[max](Style& s) {
                             s.justifyContent = Justify::Center;
                             s.minHeight = P(80);
                             s.maxHeight = P(max);
                         },
                         0, 0, 100, 80,
                         {{[](Style& s) {
                               s.flexGrow = 1;
                               s.height = P(10);
                           },
                           0, 0, 100, 80}}}}}}},
                    100, NaN};
    };
    c.push_back(minAboveMaxCentred(41, 41));
    c.push_back(minAboveMaxCentred(45, 80));
    // The same with a leaf that holds a child of its own (laid out apart
    // from plain leaves): its base size, not the min it grew into, is
    // centred in the room the min leaves.
    const auto minAboveMaxCentredNested = [](float max, float column) {
        return Case{"a column measured across around an item above its max, centring a container",
                    {nullptr, 0, 0, 100, column,
                     {{nullptr, 0, 0, 100, column,
                       {{[max](Style& s) {
                             s.justifyContent = Justify::Center;
                             s.minHeight = P(80);
                             s.maxHeight = P(max);
                         },
                         0, 0, 100, 80,
                         {{[](Style& s) {
                               s.flexGrow = 1;
                               s.height = P(10);
                           },
                           0, 0, 100, 80, {{nullptr, 0, 0, 100, 0}}}}}}}}},
                    100, NaN};
    };
    c.push_back(minAboveMaxCentredNested(41, 41));
    c.push_back(minAboveMaxCentredNested(45, 80));
    // A wrapping column of min 100 and max 20, its basis measured across
    // at most its max high, comes to its min where its line passes the room
    // that min leaves (a leaf 110 high) and to its max where it only fills
    // it (100): counted at 100, its column ends it 30 down; counted at 20,
    // 50 up. The same with the leaf inside a box of its own.
    const auto minAboveMaxWrapped = [](float leaf, bool boxed, float top) {
        std::vector<Box> inside;
        if (boxed) inside.push_back({[leaf](Style& s) { s.height = P(leaf); }, 0, 0, 0, leaf});
        return Case{"a wrapping column above its max comes to its min only where its line passes the room",
                    {[](Style& s) {
                         s.justifyContent = Justify::FlexEnd;
                         s.height = P(50);
                     },
                     0, 0, 100, 50,
                     {{[](Style& s) {
                           s.flexWrap = flex::Wrap::WrapReverse;
                           s.minHeight = P(100);
                           s.maxHeight = P(20);
                       },
                       0, top, 100, 100,
                       {{[leaf, boxed](Style& s) {
                             if (!boxed) s.height = P(leaf);
                         },
                         100, 0, 0, leaf, inside}}}}},
                    100, NaN};
    };
    c.push_back(minAboveMaxWrapped(110, false, 30));
    c.push_back(minAboveMaxWrapped(100, false, -50));
    c.push_back(minAboveMaxWrapped(110, true, 30));
    c.push_back(minAboveMaxWrapped(100, true, -50));
    const auto rowOnBaseline = [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Baseline;
    };
    // A row only measured does not lay out its items on the baseline: the
    // item holding the words, measured 60 wide while its padding of 4 % had
    // no width to refer to, is laid out afresh once the row is, and its 2.4
    // of padding wrap the words onto a second line.
    c.push_back({"an item on the baseline of a row only measured is laid out afresh",
                 {Row, 0, 0, 60, 20,
                  {{rowOnBaseline, 0, 0, 60, 20,
                    {{[](Style& s) { s.padding[int(Edge::Right)] = Pct(4); }, 0, 0, 60, 20,
                      {{nullptr, 0, 0, 57.6f, 20, {}, Words}}}}}}},
                 NaN, NaN});
    // A measured leaf with an aspect ratio keeps the size it was measured at
    // while its min height of 100 % had nothing to refer to: laid out on the
    // baseline of the 50-high row, it is 20 high, not 50.
    c.push_back({"a measured leaf on a baseline keeps its measured size under a percentage min",
                 {nullptr, 0, 0, 30, 50,
                  {{rowOnBaseline, 0, 0, 30, 50,
                    {{[](Style& s) {
                          s.minHeight = Pct(100);
                          s.aspectRatio = 1.5f;
                      },
                      0, 30, 30, 20, {}, Fixed30x15},
                     {[](Style& s) { s.height = P(50); }, 30, 0, 0, 50}}}}},
                 NaN, NaN});
    // A hidden item aligned on the baseline still has the row place its
    // items so: the item with an aspect ratio and an auto margin is
    // stretched to the 60 the items take, past the row's 40, as beside a
    // shown one.
    c.push_back({"a hidden item on the baseline has the row stretch its items to theirs",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(40);
                  },
                  0, 0, 65, 40,
                  {{[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.display = flex::Display::None;
                    },
                    0, 0, 0, 0},
                   {[](Style& s) {
                        s.margin[int(Edge::Bottom)] = Value::AutoValue();
                        s.aspectRatio = 1.5f;
                    },
                    0, 0, 60, 60},
                   {[](Style& s) { s.margin[int(Edge::Vertical)] = Value::AutoValue(); }, 60, 0, 5, 60,
                    {{[](Style& s) { s.width = P(5); s.height = P(60); }, 0, 0, 5, 60}}}}},
                 NaN, NaN});
    // It is stretched to the 24 the items take, the 12 of margin on either
    // side of the item on the baseline, not to the row's 40.
    c.push_back({"an item with an aspect ratio beside a baseline stretches to the items, not the row",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(40);
                  },
                  0, 0, 39, 40,
                  {{[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.margin[int(Edge::All)] = P(12);
                    },
                    12, 12, 0, 0},
                   {[](Style& s) {
                        s.margin[int(Edge::Bottom)] = Value::AutoValue();
                        s.width = P(15);
                        s.aspectRatio = 1.5f;
                    },
                    24, 0, 15, 24}}},
                 NaN, NaN});
    // A hidden first child takes no part in its item's baseline: beside an
    // item on the baseline, the other still sizes the row by its 20, as it
    // would with no child (the layout library gives it no baseline and the
    // row only the first item's 10).
    c.push_back({"an item with a hidden first child still counts across beside a baseline",
                 {Row, 0, 0, 10, 20,
                  {{onBaseline(5, 10), 0, 0, 5, 10},
                   {[](Style& s) { s.width = P(5); s.height = P(20); }, 5, 0, 5, 20,
                    {{[](Style& s) { s.display = flex::Display::None; }, 0, 0, 0, 0}}}}},
                 NaN, NaN});
    // A row of no height on the baseline, measured only (its row is sized
    // across before it is laid out), was never sized down to its first
    // child: it has no baseline to count, so the row beside it is the 260
    // its shrunk words take, not that and the 2.5 of the margin below it.
    c.push_back({"an item on the baseline whose first child was not sized yet counts for nothing across",
                 {[](Style& s) { s.width = P(40); }, 0, 0, 40, 260,
                  {{Row, 0, 0, 40, 260,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignSelf = Align::Baseline;
                          s.margin[int(Edge::Bottom)] = P(2.5f);
                          s.height = P(0);
                      },
                      -5, 0, 45, 0,
                      {{[](Style& s) { s.width = P(5); s.height = P(17.5f); }, 40, 0, 5, 17.5f},
                       {[](Style& s) { s.minWidth = Pct(100); }, -5, 0, 45, 0}}},
                     {[](Style& s) { s.flexShrink = 1; }, -5, 0, 0, 260, {}, WrappedWords<26>}}}}},
                 NaN, NaN, Direction::RTL});
    // Beside it, an item aligned otherwise whose size follows from its
    // style alone (a width and a ratio) was never sized, nor its empty
    // child: it has no baseline either, and counts for nothing across the
    // measured row, which is the 22 of the item on the baseline, not the 22
    // of the other set on its bottom edge above those 22.
    c.push_back({"an item sized by its style alone beside one on the baseline counts for nothing across",
                 {nullptr, 0, 0, 33, 22,
                  {{Row, 0, 0, 33, 22,
                    {{[](Style& s) {
                          s.width = P(33);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 33, 22, {{nullptr, 0, 0, 33, 0}}},
                     {[](Style& s) { s.alignSelf = Align::Baseline; }, 33, 0, 0, 22,
                      {{nullptr, 0, 0, 0, 0}, {[](Style& s) { s.height = P(22); }, 0, 0, 0, 22}}}}}}},
                 NaN, NaN});
    // So in a row that wraps, measured with its size across open.
    c.push_back({"an item sized by its style alone in a wrapping row on a baseline counts for nothing across",
                 {nullptr, 0, 0, 33, 22,
                  {{WrapRow, 0, 0, 33, 22,
                    {{[](Style& s) {
                          s.width = P(33);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 33, 22, {{nullptr, 0, 0, 33, 0}}},
                     {[](Style& s) { s.alignSelf = Align::Baseline; }, 33, 0, 0, 22,
                      {{nullptr, 0, 0, 0, 0}, {[](Style& s) { s.height = P(22); }, 0, 0, 0, 22}}}}}}},
                 NaN, NaN});
    // A row aligning its items on the baseline sizes its line so even when
    // its only item aligns otherwise: 60 to that item's baseline.
    c.push_back({"a baseline row sizes its line by baselines without an item on one",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.alignItems = Align::Baseline;
                  },
                  0, 0, 0, 60,
                  {{[](Style& s) { s.alignSelf = Align::FlexStart; s.height = P(10); },
                    0, 0, 0, 10,
                    {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}},
                 NaN, NaN});
    // An item to stretch beside one on the baseline counts by its own
    // baseline too, its empty first child's at its top: the words beside it
    // rise 10 above the baseline and its 10 of words sink 10 below.
    c.push_back({"an item to stretch beside a baseline counts by its own baseline",
                 {Row, 0, 0, 120, 20,
                  {{nullptr, 0, 0, 60, 20, {{nullptr, 0, 0, 60, 0}, {nullptr, 0, 0, 60, 10, {}, Words}}},
                   {[](Style& s) { s.alignSelf = Align::Baseline; }, 60, 0, 60, 10, {}, Words}}},
                 NaN, NaN});
    // Beside an item on the baseline, an item with an aspect ratio is
    // stretched to the 30 the items take, its ratio notwithstanding, and not
    // to the row's 50.
    c.push_back({"an item with an aspect ratio beside a baseline stretches to the items",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(50);
                  },
                  0, 0, 15, 50,
                  {{[](Style& s) { s.aspectRatio = 1.5f; s.width = P(10); }, 0, 0, 10, 30},
                   {onBaseline(5, 30), 10, 0, 5, 30}}},
                 NaN, NaN});
    // One whose line overflows the row keeps the size across its ratio gave
    // its main size, stretched to the items that way already: 375 wide from
    // the row's 250, or shrunk to the row's 150 and 100 high, rather than
    // losing its height when laid out again within the items' room.
    for (const bool shrinks : {false, true}) {
        c.push_back({shrinks ? "a shrunk aspect ratio item beside a baseline in an overflowing row keeps its ratio"
                             : "an aspect ratio item beside a baseline overflowing its row keeps its ratio",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(150);
                          s.height = P(250);
                      },
                      0, 0, 150, 250,
                      {{[](Style& s) {
                            s.alignSelf = Align::Baseline;
                            s.height = P(10);
                        },
                        0, 0, 0, 10},
                       {[shrinks](Style& s) {
                            s.aspectRatio = 1.5f;
                            s.flexShrink = shrinks ? 1.0f : 0.0f;
                        },
                        0, 0, shrinks ? 150.0f : 375.0f, shrinks ? 100.0f : 250.0f}}},
                     NaN, NaN});
    }
    // A wrapping row's second line holds words with an aspect ratio,
    // stretched: 120 wide from the row's 80, they are laid out 10 high, but
    // align-content shares out the room as though the line were the 80 its
    // ratio gave them, so the 20 and 80 of lines overflow the row's 80:
    // centred, the lines move up by 10; at space-between they stay at the
    // start, and the words are not stretched by any room between lines.
    for (const bool centred : {true, false}) {
        c.push_back({centred ? "lines counting a ratio item as its content are centred by its ratio's size"
                             : "lines counting a ratio item as its content leave no room between by its ratio's size",
                     {[centred](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = centred ? Align::Center : Align::SpaceBetween;
                          s.width = P(40);
                          s.height = P(80);
                      },
                      0, 0, 40, 80,
                      {{nullptr, 0, centred ? -10.0f : 0.0f, 40, 20, {}, Words},
                       {[](Style& s) { s.aspectRatio = 1.5f; }, 0, centred ? 10.0f : 20.0f, 120, 10, {}, Words}}},
                     NaN, NaN});
    }
    // A row sized by its content takes the basis of an item with an aspect
    // ratio from the 7.5 it stretches it to, 15, while its padding of 30 %
    // of a width still open is nothing. Laid out at the 66 it came to, the
    // padding is 19.8: the item's box comes to that, but its line moves on
    // by the 15 and it keeps the 7.5 across, as at the far end of a
    // reversed row.
    for (const bool reversed : {false, true}) {
        c.push_back({reversed ? "a ratio item whose basis its padding passed later keeps it, reversed"
                              : "a ratio item whose basis its padding passed later keeps it along its line",
                     {[](Style& s) { s.height = P(10); }, 0, 0, 66, 10,
                      {{[reversed](Style& s) {
                            s.flexDirection = reversed ? FlexDirection::RowReverse : FlexDirection::Row;
                        },
                        0, 0, 66, 7.5f,
                        {{[](Style& s) {
                              s.padding[int(Edge::Left)] = Pct(30);
                              s.flexBasis = Pct(50);
                              s.aspectRatio = 2;
                          },
                          reversed ? 46.2f : 0.0f, 0, 19.8f, 7.5f},
                         {[](Style& s) {
                              s.width = P(51);
                              s.height = P(7.5f);
                          },
                          reversed ? 0.0f : 15.0f, 0, 51, 7.5f}}}}},
                     NaN, NaN});
    }
    // An item with an aspect ratio and an item of its own, 12 in from a row
    // measured with its width open, takes its content's 5 less that margin,
    // nothing, as its basis there, its padding of 20 % then nothing too; laid
    // out in the 32 the row comes to, its line counts the padding's 6.4 and
    // its ratio gives it that across, unlike a leaf's (above).
    c.push_back({"a ratio item with items of its own is held at its padding of the width it came to",
                 {nullptr, 0, 0, 32, 5,
                  {{Row, 0, 0, 32, 5,
                    {{[](Style& s) {
                          s.margin[int(Edge::Left)] = P(12);
                          s.padding[int(Edge::Left)] = Pct(20);
                          s.flexBasis = P(0);
                          s.aspectRatio = 1;
                      },
                      12, 0, 6.4f, 6.4f,
                      {{[](Style& s) { s.width = P(5); }, 6.4f, 0, 5, 0}}},
                     {[](Style& s) { s.width = P(20); }, 18.4f, 0, 20, 5}}}}},
                 NaN, NaN});
    // Aligned to its line's start rather than stretched, such an item (its
    // borders 5 a side its content, 10 % margin and padding of nothing while
    // the row is measured open) keeps the basis of 10 it took: laid out in
    // the 10 the row comes to, its box comes to its padding's 11, but its
    // ratio gives it the 20 across of its basis.
    c.push_back({"a ratio item aligned to its line's start takes its cross size from the padding it had",
                 {nullptr, 0, 0, 10, 20,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignItems = Align::FlexStart;
                    },
                    0, 0, 10, 20,
                    {{[](Style& s) {
                          s.margin[int(Edge::Left)] = Pct(10);
                          s.padding[int(Edge::Left)] = Pct(10);
                          s.border[int(Edge::Horizontal)] = 5;
                          s.flexBasis = P(60);
                          s.aspectRatio = 0.5f;
                      },
                      1, 0, 11, 20,
                      {{nullptr, 6, 0, 0, 0}}}}}}},
                 NaN, NaN});
    // A leaf with a basis of 30 in a row measured with its width open takes
    // its content's nothing as its basis there, its padding of 10 % then
    // nothing too; laid out in the 20 the row comes to, its box comes to
    // the padding's 2 though its line moves on by nothing. Placed from the
    // row's far edge (reversed, or right to left) it reaches from there by
    // its box, as the layout library places it: it ends where the item
    // ahead of it starts, 2 before the row's start.
    for (const bool reversed : {true, false}) {
        c.push_back({reversed ? "a box past its basis of nothing reaches by its box along a reversed row"
                              : "a box past its basis of nothing reaches by its box along a right-to-left row",
                     {nullptr, 0, 0, 20, 1,
                      {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; },
                        0, 0, 20, 1,
                        {{[reversed](Style& s) {
                              s.flexDirection = reversed ? FlexDirection::RowReverse : FlexDirection::Row;
                              if (!reversed) s.direction = Direction::RTL;
                              s.alignSelf = Align::Center;
                          },
                          0, 0, 20, 1,
                          {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 1},
                           {[](Style& s) {
                                s.margin[int(Edge::Bottom)] = P(1);
                                s.padding[int(Edge::Right)] = Pct(10);
                                s.flexBasis = P(30);
                            },
                            -2, 0, 2, 0}}}}}}},
                     NaN, NaN});
    }
    // In a wrapping container with one line, an item aligned by a space-*
    // kind falls to the end of the container's room across as its min size
    // makes it, not of the line's own cross size.
    c.push_back({"space-evenly item in one wrapping line under a min height",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.minHeight = P(40);
                  },
                  0, 0, 0, 40, {{[](Style& s) { s.alignSelf = Align::SpaceEvenly; }, 0, 40, 0, 0}}},
                 NaN, NaN});
    c.push_back({"space-around leaves in one wrapping line under a min width",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.alignItems = Align::SpaceAround;
                      s.minWidth = P(17.5f);
                  },
                  0, 0, 17.5f, 0, {{nullptr, 17.5f, 0, 0, 0}}},
                 NaN, NaN});
    // Such an item's auto margins across share the container's room, not
    // its line's: centred in the 60 across, or, wrapped in reverse, pushed
    // to the far side and mirrored back to the start.
    c.push_back({"auto margins across on a space-around item in one wrapping line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 60, 0,
                  {{[](Style& s) {
                        s.margin[int(Edge::Horizontal)] = Value::AutoValue();
                        s.alignSelf = Align::SpaceAround;
                    },
                    30, 0, 0, 0}}},
                 60, NaN});
    c.push_back({"auto start margin across on a space-around item wrapped in reverse",
                 {[](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; }, 0, 0, 60, 0,
                  {{[](Style& s) {
                        s.margin[int(Edge::Left)] = Value::AutoValue();
                        s.alignSelf = Align::SpaceAround;
                        s.width = P(10);
                    },
                    0, 0, 10, 0}}},
                 60, NaN});
    // A box measured at most its own max height gives its items'
    // percentage heights nothing to refer to.
    c.push_back({"percentage height under a box held only by its max height",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.maxHeight = P(40);
                    },
                    0, 0, 0, 0, {{[](Style& s) { s.height = Pct(10); }, 0, 0, 0, 0}}}}},
                 NaN, NaN});
    // An empty absolute box whose max is below its min comes to its max;
    // one holding content keeps its min.
    c.push_back({"empty absolute box with a max below its min",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.minHeight = P(250);
                        s.maxHeight = P(120);
                        s.minWidth = Pct(50);
                        s.maxWidth = Pct(10);
                    },
                    0, 0, 10, 120},
                   {[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.minHeight = P(250);
                        s.maxHeight = P(120);
                    },
                    0, 0, 0, 250, {{[](Style& s) { s.height = P(300); }, 0, 0, 0, 300}}}}}});
    // A percentage max main size inside a chain sized by its content refers
    // to the room its line comes to while the line is resolved: 50 % of the
    // 60 the column's items use, then of 30 once the outer box knows it;
    // along a row, of the 80 both items use, then of 60.
    c.push_back({"percentage max height in a column sized by its content",
                 {nullptr, 0, 0, 0, 30,
                  {{nullptr, 0, 0, 0, 30,
                    {{[](Style& s) { s.maxHeight = Pct(50); }, 0, 0, 0, 15,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}}}},
                 NaN, NaN});
    c.push_back({"percentage max width in a row sized by its content",
                 {Row, 0, 0, 60, 0,
                  {{Row, 0, 0, 60, 0,
                    {{[](Style& s) { s.maxWidth = Pct(50); }, 0, 0, 30, 0,
                      {{[](Style& s) { s.width = P(60); }, 0, 0, 60, 0}}},
                     {[](Style& s) { s.width = P(20); }, 30, 0, 20, 0}}}}},
                 NaN, NaN});
    // A row sized by its content that grows as an item, with items that
    // grow, refers its items' percentage maxes to the room it was offered
    // rather than to the 60 they use: none in a free root (the 60 stays),
    // 10 % of 100 under a root 100 wide; its items still do not grow.
    {
        const auto growingRow = [](float maxPercent) {
            return [=](float rowWidth, float itemWidth) {
                return Box{[](Style& s) {
                               s.flexDirection = FlexDirection::Row;
                               s.flexGrow = 1;
                           },
                           0, 0, rowWidth, 0,
                           {{[](Style& s) { s.flexGrow = 1; }, 0, 0, 0, 0},
                            {[=](Style& s) {
                                 s.width = P(60);
                                 s.maxWidth = Pct(maxPercent);
                             },
                             0, 0, itemWidth, 0}}};
            };
        };
        const auto flexStart = [](Style& s) { s.alignItems = Align::FlexStart; };
        c.push_back({"a growing row of growing items offered no room holds no item at a percentage max",
                     {flexStart, 0, 0, 60, 0, {growingRow(50)(60, 60)}}, NaN, NaN});
        c.push_back({"a growing row of growing items holds them at a percentage max of the room offered",
                     {flexStart, 0, 0, 100, 0, {growingRow(10)(10, 10)}}, 100, NaN});
    }
    // Laid out at the 80 its words and the box beside them came to, a row
    // holds the words at 50 % of that, though their base size of 60 (their
    // content's, measured while the row's width was open) is what they take
    // out of its room: flex-end moves nothing. Laid out at 60 they would
    // keep the width of that measurement.
    c.push_back({"a row laid out at its size holds measured words at a percentage max of it",
                 {nullptr, 0, 0, 80, 20,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.justifyContent = Justify::FlexEnd;
                    },
                    0, 0, 80, 20,
                    {{[](Style& s) {
                          s.flexBasis = P(10);
                          s.maxWidth = Pct(50);
                      },
                      0, 0, 40, 20, {}, Words},
                     {[](Style& s) { s.width = P(20); }, 40, 0, 20, 20}}}}},
                 NaN, NaN});
    // A stretched item's aspect ratio gives its outer main size: its main
    // margins come out of the basis (60 less 10 across, / 1.5, less 6), and
    // its cross size follows the main size it comes to.
    c.push_back({"stretched aspect ratio basis less its main margins, in a column",
                 {nullptr, 0, 0, 60, 100.0f / 3.0f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Left)] = P(10);
                        s.margin[int(Edge::Top)] = P(6);
                        s.aspectRatio = 1.5f;
                    },
                    10, 6, 41, 82.0f / 3.0f}}},
                 60, NaN});
    c.push_back({"stretched aspect ratio basis less its main margins, in a row",
                 {Row, 0, 0, 90, 60,
                  {{[](Style& s) {
                        s.margin[int(Edge::Left)] = P(6);
                        s.aspectRatio = 1.5f;
                    },
                    6, 0, 84, 56}}},
                 NaN, 60});
    // A percentage min height refers to the room the container was offered
    // (75 % of 320, though the container is 240 high), and the item laid out
    // still comes to its min against its container (10 % of 300, though the
    // container was offered 100).
    c.push_back({"percentage min height against the room offered to the container",
                 {nullptr, 0, 0, 60, 320,
                  {{[](Style& s) { s.height = P(240); }, 0, 0, 60, 240,
                    {{[](Style& s) { s.minHeight = Pct(75); }, 0, 0, 60, 240}}}}},
                 60, 320});
    c.push_back({"percentage min height against its container's own height",
                 {[](Style& s) { s.height = P(100); }, 0, 0, 60, 100,
                  {{[](Style& s) { s.height = P(300); }, 0, 0, 60, 300,
                    {{[](Style& s) { s.minHeight = Pct(10); }, 0, 0, 60, 30}}}}},
                 60, 320});
    // A leaf with a percentage min height, measured while its column's
    // height is open (its min then nothing, its max of 40 the room it is
    // offered), keeps that measurement when the column knows its 120 and
    // measures it again in at most 120 less its max: the same request. Its
    // box stays 0 high though the leaf comes to 25 % of 120 in it. A max
    // above 120 makes the second request another one, measured afresh.
    for (const auto& [name, max, boxHeight] :
         {std::tuple{"percentage min leaf keeps its measurement of an open height for the same request", 40.0f, 0.0f},
          std::tuple{"percentage min leaf is measured again for another request", 400.0f, 30.0f}}) {
        c.push_back({name,
                     {nullptr, 0, 0, 100, 120,
                      {{nullptr, 0, 0, 100, 120,
                        {{[](Style& s) { s.height = P(120); }, 0, 0, 100, 120},
                         {nullptr, 0, 120, 100, boxHeight,
                          {{[limit = max](Style& s) {
                                s.minHeight = Pct(25);
                                s.maxHeight = P(limit);
                            },
                            0, 0, 100, 30}}}}}}},
                     100, NaN});
    }
    // So does a percentage max height while the line is resolved: the item
    // takes 50 % of 320 in its line, which overflows by 60 at the end, and
    // then comes to 50 % of its container's 100.
    c.push_back({"percentage max height against the room offered to the container",
                 {nullptr, 0, 0, 60, 320,
                  {{[](Style& s) {
                        s.height = P(100);
                        s.justifyContent = Justify::FlexEnd;
                    },
                    0, 0, 60, 100,
                    {{[](Style& s) {
                          s.height = P(300);
                          s.maxHeight = Pct(50);
                      },
                      0, -60, 60, 50}}}}},
                 60, 320});
    // An item held at its min takes its factor times its basis (319, its
    // content's within its min against the inner width) out of the shrink
    // total, leaving nothing to share: it stays at its min.
    c.push_back({"shrinking item held at a percentage min",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.padding[int(Edge::Start)] = P(1);
                  },
                  0, 0, 320, 0,
                  {{[](Style& s) {
                        s.flexShrink = 3;
                        s.minWidth = Pct(100);
                    },
                    0, 0, 320, 0}}},
                 320, NaN});
    // A wrapping container offered its height at most fills it once its
    // items wrap (the first) or overflow its one line (the second, whose
    // item then shrinks into it), as the layout library lays it out.
    c.push_back({"wrapping containers fill the room offered at most",
                 {nullptr, 0, 0, 100, 60,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.justifyContent = Justify::FlexEnd;
                    },
                    0, 0, 100, 60,
                    {{[](Style& s) {
                          s.height = P(25);
                          s.width = P(10);
                      },
                      0, 35, 10, 25},
                     {[](Style& s) {
                          s.height = P(45);
                          s.width = P(10);
                      },
                      10, 15, 10, 45}}},
                   {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 60, 100, 60,
                    {{[](Style& s) {
                          s.height = P(250);
                          s.flexShrink = 1;
                      },
                      0, 0, 0, 60}}}}},
                 100, 60});
    // So does one whose item a percentage max holds below its basis only
    // in that room (the root was offered no height for it to refer to in
    // the line): the item comes to 4, the container to the 40 offered.
    c.push_back({"a wrapping container fills the room offered at most past a percentage max of that room",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.maxHeight = P(40);
                  },
                  0, 0, 0, 40,
                  {{[](Style& s) {
                        s.height = P(120);
                        s.maxHeight = Pct(10);
                    },
                    0, 0, 0, 4}}},
                 NaN, NaN});
    // Whose min is above its max, one whose item's basis fits the room
    // but whose min of 80 passes the container's min shares the room out
    // in its max: the item is centred in 5, not in the min of 30.
    c.push_back({"a wrapping container of min above max centres an item held past its min in the max",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.justifyContent = Justify::Center;
                      s.minHeight = P(30);
                      s.maxHeight = P(5);
                  },
                  0, 0, 0, 5,
                  {{[](Style& s) {
                        s.height = Pct(10);
                        s.minHeight = P(80);
                    },
                    0, -37.5f, 0, 80}}},
                 NaN, NaN});
    // Offered at most 8 below nothing (its column's max of 40 under paddings
    // of 48), a wrapping row bordered 4 a side whose min of 0 lets the room
    // inside come below nothing breaks its lines in that room: each item
    // starts a line of its own, the second 50 down.
    c.push_back({"a wrapping row offered at most below its border breaks each item onto a line of its own",
                 {[](Style& s) {
                      s.padding[int(Edge::Horizontal)] = P(24);
                      s.maxWidth = P(40);
                  },
                  0, 0, 48, 1000,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.alignSelf = Align::FlexEnd;
                        s.border[int(Edge::Horizontal)] = 4;
                        s.minWidth = P(0);
                    },
                    16, 0, 8, 1000,
                    {{[](Style& s) { s.height = P(50); }, 4, 0, 0, 50},
                     {[](Style& s) { s.height = P(100); }, 4, 50, 0, 100}}}}},
                 200, 1000});
    // Items that wrap only as a min holds one of them, their bases of 5
    // and 5 fitting the 12 offered on one line, leave it as long as its
    // longest line: laid out at most its max, or measured at most the room
    // of its container.
    const std::vector<Box> heldIntoLines = {{[](Style& s) {
                                                 s.flexBasis = P(5);
                                                 s.minHeight = P(8);
                                                 s.width = P(5);
                                             },
                                             0, 0, 5, 8},
                                            {[](Style& s) { s.height = P(5); s.width = P(5); }, 5, 0, 5, 5}};
    c.push_back({"a container wrapped only by a min is as long as its longest line",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.maxHeight = P(12);
                  },
                  0, 0, 10, 8, heldIntoLines},
                 NaN, NaN});
    c.push_back({"a container wrapped only by a min is measured as long as its longest line",
                 {[](Style& s) {
                      s.height = P(12);
                      s.alignItems = Align::FlexStart;
                  },
                  0, 0, 10, 12, {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 10, 8, heldIntoLines}}},
                 NaN, NaN});
    // A wrapping row whose room offered at most is its own 75 % of a column
    // not given its width (24 of the 32 offered) breaks its lines in it but
    // is as long as they are, as the layout library lays it out: 15 with
    // boxes of 15 and 10 on two lines, 85 with one box of 85.
    {
        const auto wrappingRow = [](std::vector<Box> items, float width) {
            return Box{[](Style& s) {
                           s.flexDirection = FlexDirection::Row;
                           s.flexWrap = flex::Wrap::Wrap;
                           s.width = Pct(75);
                       },
                       0, 0, width, 0, std::move(items)};
        };
        const auto wide = [](float w) { return [=](Style& s) { s.width = P(w); }; };
        c.push_back({"a wrapping row in its own percentage of room offered at most is as long as its lines",
                     {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 32, 0,
                      {{nullptr, 0, 0, 15, 0,
                        {wrappingRow({{wide(15), 0, 0, 15, 0}, {wide(10), 0, 0, 10, 0}}, 15)}}}},
                     32, NaN});
        c.push_back({"a wrapping row in its own percentage of room offered at most holds its one long line",
                     {[](Style& s) { s.maxWidth = P(32); }, 0, 0, 32, 0,
                      {wrappingRow({{wide(85), 0, 0, 85, 0}}, 85)}},
                     NaN, NaN});
    }
    // Offered its height at most, a column gives its items' percentage
    // heights that room to refer to; a row gives those across it none.
    c.push_back({"percentage heights under a height offered at most",
                 {[](Style& s) { s.height = P(100); }, 0, 0, 100, 100,
                  {{Row, 0, 0, 100, 0,
                    {{[](Style& s) {
                          s.height = Pct(50);
                          s.width = P(10);
                      },
                      0, 0, 10, 0}}},
                   {nullptr, 0, 0, 100, 50, {{[](Style& s) { s.height = Pct(50); }, 0, 0, 100, 25}}}}}});
    // Words measured in a tree sized by its content, with a percentage
    // padding that refers to nothing while they are measured: laid out at
    // the width they came to, they keep the box measured then, as the layout
    // library keeps it, and do not wrap into the padding that width gives.
    c.push_back({"measured words keep their box under a width they sized",
                 {nullptr, 0, 0, 60, 10,
                  {{nullptr, 0, 0, 60, 10,
                    {{nullptr, 0, 0, 60, 10,
                      {{[](Style& s) { s.padding[int(Edge::Start)] = Pct(7); }, 0, 0, 60, 10, {}, Words}}}}}}},
                 NaN, NaN});
    // A root with a max height and no owner is offered that height less its
    // margins: the percentage refers to 117.5.
    c.push_back({"root offered its max size less its margins",
                 {[](Style& s) {
                      s.margin[int(Edge::Top)] = P(2.5f);
                      s.maxHeight = P(120);
                  },
                  0, 2.5f, 0, 88.125f, {{[](Style& s) { s.minHeight = Pct(75); }, 0, 0, 0, 88.125f}}},
                 NaN, NaN});
    // The box with an auto margin is measured for its base size stretched
    // across the root, so its item's aspect ratio makes it 100 high, though
    // it is then laid out at its content's width of nothing.
    c.push_back({"base size measured stretched despite an auto margin",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) { s.margin[int(Edge::Left)] = Value::AutoValue(); }, 100, 0, 0, 100,
                    {{[](Style& s) { s.aspectRatio = 1; }, 0, 0, 0, 0}}}}},
                 100, NaN});
    // The first item comes out 12 wide, its padding, but takes only its max
    // of 5 out of the room shared out: the free 85 puts it at 85 and the
    // next item past it, overflowing the end.
    c.push_back({"an item held below its padding shares out its max",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.justifyContent = Justify::FlexEnd;
                  },
                  0, 0, 100, 0,
                  {{[](Style& s) {
                        s.padding[int(Edge::Left)] = P(12);
                        s.maxWidth = P(5);
                    },
                    85, 0, 12, 0},
                   {[](Style& s) { s.width = P(10); }, 97, 0, 10, 0}}},
                 100, NaN});
    // Measured for its height, a column of min 60 takes the 5 of such an
    // item (padding 12, max 5) out of its room, not its 12: the item's
    // auto margin below gets the 55 left, the column comes to 67 and,
    // laid out at that, its growing item fills the 62 past the max.
    c.push_back({"a column measured by its bases takes out the max of an item held below its padding",
                 {[](Style& s) { s.width = P(18); }, 0, 0, 18, 67,
                  {{[](Style& s) { s.minHeight = P(60); }, 0, 0, 18, 67,
                    {{[](Style& s) {
                          s.margin[int(Edge::Bottom)] = Value::AutoValue();
                          s.padding[int(Edge::Top)] = P(12);
                          s.maxHeight = P(5);
                      },
                      0, 0, 18, 12},
                     {[](Style& s) { s.flexGrow = 1; }, 0, 12, 18, 62}}}}},
                 NaN, NaN});
    // A row bordered 3 above and below, its min of 5 below that, is
    // stretched to nothing across: the room inside is below nothing, so
    // its leaf's height of 50 % is no height, and the leaf stretches past
    // its margin of -7 to 7.
    c.push_back({"a leaf's percentage height of room a min holds below nothing stretches it",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.height = P(0);
                  },
                  0, 0, 0, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.border[int(Edge::Vertical)] = 3;
                        s.minHeight = P(5);
                    },
                    0, 0, 0, 6,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(-7);
                          s.height = Pct(50);
                      },
                      0, -4, 0, 7}}}}},
                 NaN, NaN});
    // A root of max height 10 with a margin of -4 below is offered more
    // than its max: its item's max of 30 % then refers to no height, and
    // the root comes to its max, not to 30 % of it.
    c.push_back({"a root offered past its max by a negative margin leaves its item's percentage max open",
                 {[](Style& s) {
                      s.maxHeight = P(10);
                      s.margin[int(Edge::Bottom)] = P(-4);
                  },
                  0, 0, 0, 10,
                  {{[](Style& s) {
                        s.minHeight = P(85);
                        s.maxHeight = Pct(30);
                    },
                    0, 0, 0, 85}}},
                 NaN, NaN, Direction::RTL});
    // A column offered no width of its own does not cap its absolute box's
    // words at the 50 its content made it.
    c.push_back({"absolute words uncapped in a column offered no width",
                 {nullptr, 0, 0, 50, 0,
                  {{[](Style& s) { s.width = P(50); }, 0, 0, 50, 0},
                   {[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 60, 10, {}, Words}}},
                 NaN, NaN});
    // A row offered no room across measures its item's percentage height
    // as nothing exactly: the item's width is its content's 5, not the 50
    // a room of nothing at most would hand it; it then comes to its
    // content's 30 across.
    c.push_back({"percentage height of no room measures the item by its content",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.width = P(50);
                  },
                  0, 0, 50, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignSelf = Align::FlexStart;
                    },
                    0, 0, 50, 30,
                    {{[](Style& s) { s.height = Pct(50); }, 0, 0, 5, 30,
                      {{[](Style& s) {
                            s.width = P(5);
                            s.height = P(30);
                        },
                        0, 0, 5, 30}}}}}}},
                 100, 0});
    // A right-to-left item at the end of a wrapping column's line keeps the
    // margin its container's left-to-right reading puts on the right: its
    // start margin (its own right one) leaves it flush at the line's end
    // (20 in a line of 30); under wrap-reverse its end margin keeps it 12
    // from the line's far side (32), a container as well as a plain leaf.
    for (const bool reversed : {false, true}) {
        const flex::Wrap wrap = reversed ? flex::Wrap::WrapReverse : flex::Wrap::Wrap;
        const Edge edge = reversed ? Edge::End : Edge::Start;
        const float left = reversed ? 32 : 20, sibling = reversed ? 20 : 0;
        std::vector<Box> inside;
        if (reversed) inside.push_back({nullptr, 0, 0, 10, 0});
        c.push_back({reversed ? "right-to-left item ending a wrap-reverse line keeps its end margin there"
                              : "right-to-left item ending a wrapping line loses its start margin there",
                     {[=](Style& s) {
                          s.flexWrap = wrap;
                          s.width = P(50);
                      },
                      0, 0, 50, 0,
                      {{[=](Style& s) {
                            s.margin[int(edge)] = P(12);
                            s.width = P(10);
                            s.direction = Direction::RTL;
                            s.alignSelf = Align::FlexEnd;
                        },
                        left, 0, 10, 0, inside},
                       {[](Style& s) { s.width = P(30); }, sibling, 0, 30, 0}}},
                     NaN, NaN});
    }
    // Right to left the start border (10) is the right one, but the words
    // of an absolute box are capped as the layout library caps them, with
    // the borders read left to right: start 10 on the left over the right's
    // 5 leaves 35, not 40. The box still stands against the right border.
    c.push_back({"absolute words capped by the borders read left to right",
                 {[](Style& s) {
                      s.border[int(Edge::Start)] = 10;
                      s.border[int(Edge::Right)] = 5;
                  },
                  0, 0, 50, 0,
                  {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 5, 0, 35, 20, {}, Words}}},
                 50, NaN, Direction::RTL});
    // An absolute box under a static parent takes its width and its margin
    // percentages from the root, its containing block, and stands where it
    // would in that parent, right to left: its right edge on the parent's.
    c.push_back({"absolute box placed in its static parent, sized by its containing block",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Static;
                        s.width = P(10);
                    },
                    90, 0, 10, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.width = Pct(50);
                          s.margin[int(Edge::Top)] = Pct(10);
                      },
                      -40, 10, 50, 0}}}}},
                 100, NaN, Direction::RTL});
    // Words measured with no width to fit in, then offered at most the
    // width they came to, keep their one line: the padding their width
    // then gives them does not wrap them again.
    c.push_back({"measured words fit a limit no narrower than their width",
                 {nullptr, 0, 0, 60, 10,
                  {{[](Style& s) { s.alignItems = Align::Center; }, 0, 0, 60, 10,
                    {{[](Style& s) { s.padding[int(Edge::Start)] = Pct(5); }, 0, 0, 60, 10, {}, Words}}}}},
                 NaN, NaN});
    // Words measured while the wrapping row around them was still open are
    // measured again for their line once the row has its width: their top
    // padding of 10 % is then 6 of the row's 60, and they come out 16 high,
    // past the row's 10 its open measurement gave it.
    c.push_back({"stretched words in a wrapping row take the padding of its width",
                 {nullptr, 0, 0, 60, 10,
                  {{nullptr, 0, 0, 60, 10,
                    {{WrapRow, 0, 0, 60, 10,
                      {{[](Style& s) { s.padding[int(Edge::Top)] = Pct(10); }, 0, 0, 60, 16, {}, Words}}}}}}},
                 NaN, NaN});
    // An auto margin along the line does not keep them from stretching, so
    // it does not keep them from being measured again either: they take the
    // 6.5 of padding the row's 65 gives, and the box beside them stretches
    // to their 16.5.
    c.push_back({"stretched words with an auto margin along a wrapping row take the padding of its width",
                 {nullptr, 0, 0, 65, 10,
                  {{nullptr, 0, 0, 65, 10,
                    {{WrapRow, 0, 0, 65, 10,
                      {{[](Style& s) {
                            s.margin[int(Edge::Start)] = Value::AutoValue();
                            s.padding[int(Edge::Top)] = Pct(10);
                        },
                        0, 0, 60, 16.5f, {}, Words},
                       {[](Style& s) { s.width = P(5); }, 60, 0, 5, 16.5f}}}}}}},
                 NaN, NaN});
    // So are they where the column above gives its items a height to keep
    // within: measured first with their width open but at most those 40
    // high, they still take the 6 of padding their row's width gives.
    c.push_back({"stretched words in a wrapping row under a column of some height take the padding of its width",
                 {[](Style& s) { s.height = P(40); }, 0, 0, 60, 40,
                  {{nullptr, 0, 0, 60, 10,
                    {{WrapRow, 0, 0, 60, 10,
                      {{[](Style& s) { s.padding[int(Edge::Top)] = Pct(10); }, 0, 0, 60, 16, {}, Words}}}}}}},
                 NaN, NaN});
    // So are words held at a max of 50 while their min of 100 % had no
    // width to refer to: the row measured them so, and with their margin and
    // the box beside them came to 58; laid out in that width, their min
    // beats their max and they are 58 wide, yet the box beside them stays
    // where their line put it.
    c.push_back({"stretched words in a wrapping row come to a percentage min of its width above their max",
                 {nullptr, 0, 0, 58, 20,
                  {{WrapRow, 0, 0, 58, 20,
                    {{[](Style& s) {
                          s.margin[int(Edge::Right)] = P(3);
                          s.minWidth = Pct(100);
                          s.maxWidth = P(50);
                      },
                      0, 0, 58, 20, {}, Words},
                     {[](Style& s) { s.width = P(5); }, 53, 0, 5, 20}}}}},
                 NaN, NaN});
    // Never measured while their min had nothing to refer to (their
    // column's height is its own, though the root was offered none),
    // words held at a max of 10 below a min of 75 % of 40 move their line
    // on by that min: the box after them starts 30 down.
    c.push_back({"words in a wrapping column of its own height move their line on by a percentage min above their max",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(40);
                  },
                  0, 0, 60, 40,
                  {{[](Style& s) {
                        s.minHeight = Pct(75);
                        s.maxHeight = P(10);
                    },
                    0, 0, 60, 30, {}, Words},
                   {nullptr, 0, 30, 60, 0}}},
                 NaN, NaN});
    // Two lines high within their line's 60, the words' content goes
    // past their max of 12: their line moves on by that max alone, though
    // their box comes to its min of 30; one line high it moves on by 30.
    c.push_back({"words past their max in a wrapping column move their line on by only that max",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(60);
                      s.height = P(40);
                  },
                  0, 0, 60, 40,
                  {{[](Style& s) {
                        s.minHeight = Pct(75);
                        s.maxHeight = P(12);
                    },
                    0, 0, 82, 30, {}, LongWords},
                   {nullptr, 0, 12, 82, 0}}},
                 NaN, NaN});
    // So do words whose padding alone comes past their max: the box is
    // held at its padding, and their line moves on by their min.
    c.push_back({"words padded past their max in a wrapping column move their line on by their min",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(40);
                  },
                  0, 0, 64, 40,
                  {{[](Style& s) {
                        s.minHeight = Pct(75);
                        s.maxHeight = P(12);
                        s.padding[int(Edge::All)] = P(7);
                    },
                    0, 0, 64, 30, {}, WrappedWords<50>},
                   {nullptr, 0, 30, 64, 0}}},
                 NaN, NaN});
    // So are words a line high whose min height of 75 % had no height to
    // refer to while the row around them was measured: laid out in the
    // row's 260 they come to 195, at the start of their reversed line of
    // 10, though their earlier measurement answers the request.
    // So do words given their width, measured at it while the row's height
    // was open: laid out in the row's 260 they come to their min of 25 %
    // of it, 65, and their line is as high, the box after them 65 down.
    c.push_back({"words of a wrapping row given their width come to a percentage min of its height once it is known",
                 {nullptr, 0, 0, 320, 260,
                  {{WrapRow, 0, 0, 320, 260,
                    {{[](Style& s) {
                          s.width = Pct(100);
                          s.minHeight = Pct(25);
                      },
                      0, 0, 320, 65, {}, Words},
                     {[](Style& s) {
                          s.width = P(76);
                          s.minHeight = P(250);
                      },
                      0, 65, 76, 250}}}}},
                 320, NaN});
    c.push_back({"stretched words in a wrapping row come to a percentage min of its height once it is known",
                 {nullptr, 0, 0, 120, 260,
                  {{[](Style& s) {
                        WrapRow(s);
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 120, 260,
                    {{[](Style& s) {
                          s.width = P(40);
                          s.height = P(250);
                      },
                      0, 10, 40, 250},
                     {[](Style& s) { s.minHeight = Pct(75); }, 0, -185, 84, 195, {}, WrappedWords<84>}}}}},
                 120, NaN});
    // Words with vertical margins of 1 are offered at most nothing twice:
    // first in the 1.5 left them while their row's width was open, then in
    // none once the box's percentage paddings took it. Rooms below nothing
    // by other lengths ask apart, so the words are measured again in the
    // 70.08 their start padding of 4 % of 73 leaves them, and wrap.
    c.push_back({"words offered rooms below nothing by other heights measured again",
                 {[](Style& s) {
                      s.height = P(10);
                      s.padding[int(Edge::All)] = P(4);
                      s.padding[int(Edge::Bottom)] = P(2.5f);
                  },
                  0, 0, 105, 10,
                  {{[](Style& s) { s.border[int(Edge::Vertical)] = 1; }, 4, 4, 97, 14,
                    {{[](Style& s) {
                          s.padding[int(Edge::Horizontal)] = P(12);
                          s.padding[int(Edge::All)] = Pct(7);
                      },
                      0, 1, 97, 35.58f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Vertical)] = P(1);
                            s.padding[int(Edge::Start)] = Pct(4);
                        },
                        12, 7.79f, 73, 20, {}, WrappedWords<73>}}}}}}},
                 NaN, NaN});
    // Under a static parent the absolute box is laid out by its containing
    // block alone: its percentage min height refers to the 40 of the box
    // above the static one, not to the static one's 20.
    c.push_back({"absolute box under a static parent laid out once, by its block",
                 {nullptr, 0, 0, 100, 40,
                  {{nullptr, 0, 0, 100, 40,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Static;
                          s.height = P(40);
                          s.maxHeight = Pct(50);
                      },
                      0, 0, 100, 20,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.minHeight = Pct(50);
                        },
                        0, 0, 60, 20, {}, Words}}}}}}},
                 100, NaN});
    // Nor does holding the static box at its max afterwards lay it out
    // again: held at 10 on its wrapped line (its min of 10 % of 1000 above
    // its max), it leaves its absolute child at 75 % of the block's 1000.
    c.push_back({"absolute box under a static item held at its max keeps its block's percentages",
                 {nullptr, 0, 0, 1000, 1,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 1000, 1,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Static;
                          s.flexDirection = FlexDirection::Row;
                          s.margin[int(Edge::Bottom)] = P(1);
                          s.minWidth = Pct(10);
                          s.maxWidth = P(10);
                      },
                      0, 0, 10, 0,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.minWidth = Pct(75);
                        },
                        0, 0, 750, 0}}}}}}},
                 1000, NaN});
    // The sole item that grows and shrinks grows from nothing to half the
    // room and is then held at its padding and border. While that leaves
    // room over it takes its held size out of the line (30 of 40: placed at
    // the end, 10 down); once it fills the line or more it takes its basis
    // of nothing, so the whole room is shared out before it (centred 1 down
    // in 2; placed at the end of 40, 40 down; and 36 high beside a 5-high
    // item, 35 down with that item at 71).
    auto soleHeld = [](Justify justify, float height, float pb, std::vector<Box> after, float top) {
        Box b{[=](Style& s) { s.justifyContent = justify; }, 0, 0, 10, height,
              {{[=](Style& s) {
                    s.border[int(Edge::Top)] = pb;
                    s.flexGrow = 0.5f;
                    s.flexShrink = 1;
                },
                0, top, 10, pb}}};
        for (Box& a : after) b.children.push_back(std::move(a));
        return b;
    };
    c.push_back({"sole flexible item held at its borders, filling the line, shares out the whole room",
                 soleHeld(Justify::Center, 2, 2, {}, 1), 10, 2});
    c.push_back({"sole flexible item held at its borders, leaving room over, takes its held size",
                 soleHeld(Justify::FlexEnd, 40, 30, {}, 10), 10, 40});
    c.push_back({"sole flexible item held at its borders, filling the line exactly, takes nothing",
                 soleHeld(Justify::FlexEnd, 40, 40, {}, 40), 10, 40});
    c.push_back({"sole flexible item held at its borders past the line beside another takes nothing",
                 soleHeld(Justify::FlexEnd, 40, 36,
                          {{[](Style& s) { s.height = P(5); }, 0, 71, 10, 5, {{nullptr, 0, 0, 10, 0}}}}, 35),
                 10, 40});
    // A min above nothing is its basis instead: the item shares in the
    // shrinking that follows its growth and, held at its borders all the
    // same, takes them out of the line, ending 10 above its start.
    {
        Box raisedByMin = soleHeld(Justify::FlexEnd, 40, 50, {}, -10);
        const auto own = raisedByMin.children[0].style;
        raisedByMin.children[0].style = [own](Style& s) {
            own(s);
            s.minHeight = P(5);
        };
        c.push_back({"sole flexible item held at its borders past the line from a min takes its borders", raisedByMin,
                     10, 40});
    }
    // Growing by 1 to the whole line it grows to its borders' 40 however far
    // below them its max of 10 holds it: it is not held above its share,
    // takes its held size out of the line, and stays at the start.
    {
        Box maxBelowBorders = soleHeld(Justify::FlexEnd, 40, 40, {}, 0);
        const auto own = maxBelowBorders.children[0].style;
        maxBelowBorders.children[0].style = [own](Style& s) {
            own(s);
            s.flexGrow = 1;
            s.maxHeight = P(10);
        };
        c.push_back({"sole item growing to its borders past its max takes its held size", maxBelowBorders, 10, 40});
    }
    // A row sized by its content has no room to share beyond what its items
    // want, however the float error of its margins' sums falls: the shrinking
    // item is not shrunk by the borders its neighbour is held at past its max.
    c.push_back({"a content-sized row shrinks nothing for the float error of its items' margins",
                 {[](Style& s) { s.alignItems = Align::SpaceEvenly; }, 0, 0, 5, 4,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.border[int(Edge::End)] = 3;
                    },
                    -35.46f, 0, 40.46f, 4,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = Pct(4);
                          s.flexShrink = 1;
                          s.width = P(33.3f);
                      },
                      0.08f, 0.08f, 33.3f, 3.84f},
                     {[](Style& s) {
                          s.border[int(Edge::All)] = 2;
                          s.flex = 1;
                          s.maxWidth = P(0);
                      },
                      33.46f, 0, 4, 4}}}}},
                 5, NaN});
    // The sole item that grows and shrinks, right to left in a row left to
    // right, counts in its line for its borders as the row reads them (3 on
    // the right, its end of 1 on the left: 4); where the line shrinks it
    // comes to them as its own direction reads them (its start of 1 on the
    // right), where it does not, to the 4. A leaf, a box with a child, and
    // one beside an item with an inset go the same way.
    struct SoleOtherDirection {
        float before;
        bool holds;
        bool inset;
        float wide;
    };
    for (const SoleOtherDirection& m :
         {SoleOtherDirection{118, false, false, 1}, SoleOtherDirection{116, false, false, 4},
          SoleOtherDirection{118, true, false, 1}, SoleOtherDirection{118, true, true, 1},
          SoleOtherDirection{110, true, true, 10}}) {
        Box sole{[](Style& s) {
                     s.direction = Direction::RTL;
                     s.border[int(Edge::Right)] = 3;
                     s.border[int(Edge::Start)] = 1;
                     s.flexGrow = 1;
                     s.flexShrink = 1;
                 },
                 m.before, 0, m.wide, 0};
        if (m.holds) sole.children.push_back({nullptr, 0, 0, m.wide - 1, 0});
        c.push_back({m.wide < 4 ? "the sole item in another direction that its line shrinks comes to its own borders"
                                : "the sole item in another direction that its line does not shrink keeps the row's",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(120);
                      },
                      0, 0, 120, 0,
                      {{[w = m.before, inset = m.inset](Style& s) {
                            s.width = P(w);
                            if (inset) s.position[int(Edge::Left)] = P(0);
                        },
                        0, 0, m.before, 0},
                       sole}},
                     NaN, NaN});
    }
    // A wrapping column sized by its content lays its item, measured at most
    // the 200 offered and come to its leaf's 20, out again at those 20: the
    // leaf's margins of 25 % are then 5, though the item and its line keep
    // the 100 that margins of 50 gave them.
    c.push_back({"a wrapping column's item is laid out again at its own width for percentage margins below it",
                 {nullptr, 0, 0, 200, 100,
                  {{[](Style& s) {
                        s.alignSelf = Align::FlexStart;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 20, 100,
                    {{nullptr, 0, 0, 20, 100,
                      {{[](Style& s) {
                            s.width = P(20);
                            s.margin[int(Edge::Vertical)] = Pct(25);
                        },
                        0, 5, 20, 0}}}}}}},
                 200, NaN});
    // A wrapping column 57 high whose items' bases fit that height keeps
    // its items as they were laid out within its 1000 across, though a min
    // of 60 on a basis of nothing breaks the next item onto a line of its
    // own: that item's leaf keeps its margin of 1 % of 1000, so the item
    // and its line are 10 wide. Where the first item's basis of 60 passes
    // the height, the item is laid out again at most the width its line
    // came to, and the margin is 1 % of that.
    for (const auto& [name, basisPasses, margin] :
         {std::tuple{"a wrapping column whose bases fit keeps an item's percentages of its width on a later line",
                     false, 10.0f},
          std::tuple{"a wrapping column whose bases pass its height lays a later line's item out at its line's width",
                     true, 0.1f}}) {
        const bool passes = basisPasses;
        c.push_back({name,
                     {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                      0, 0, 1000, 57,
                      {{[passes](Style& s) {
                            s.flexBasis = P(passes ? 60.0f : 0.0f);
                            s.minHeight = P(60);
                        },
                        0, 0, 0, 60},
                       {nullptr, 0, 0, margin, 0,
                        {{[](Style& s) { s.margin[int(Edge::Left)] = Pct(1); }, margin, 0, 0, 0}}}}},
                     1000, 57});
    }
    // Nor does a line whose items' bases fit lay an item out again only
    // because a min holds it past the room: a box 5 high held at its min
    // of 120 in a wrapping column 5 high keeps the layout it had at most
    // the 100 across, its item at its min of 75 % of those 100; laid out
    // again at most the 75 it came to, that min came to 56.25.
    c.push_back({"a wrapping line a min holds past its room lays no item out again",
                 {nullptr, 0, 0, 100, 5,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                    0, 0, 100, 5,
                    {{[](Style& s) {
                          s.height = P(5);
                          s.minHeight = P(120);
                      },
                      0, 0, 75, 120, {{[](Style& s) { s.minWidth = Pct(75); }, 0, 0, 75, 0}}}}}}},
                 100, NaN});
    // Held instead at a min of 100 % that only its stretched row resolves,
    // growing by half, it takes its basis of nothing out of the line as the
    // others are spread: beside an item whose margin fills the row, space
    // there is none to share, so nothing moves.
    c.push_back({"sole flexible item held at a line min takes nothing however little it grows",
                 {nullptr, 0, 0, 7, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.justifyContent = Justify::SpaceAround;
                    },
                    0, 0, 7, 0,
                    {{[](Style& s) { s.margin[int(Edge::Right)] = P(7); }, 0, 0, 0, 0},
                     {[](Style& s) {
                          s.flexGrow = 0.5f;
                          s.flexShrink = 1;
                          s.minWidth = Pct(100);
                      },
                      7, 0, 7, 0}}}}},
                 NaN, NaN});
    // Where the row was offered no width, that min is nothing in its line,
    // which counts the item at its basis of nothing, but its box comes to
    // 100 % of the row's own 36. Beside an item of 16 the line spreads the
    // 20 left; beside items of 16 and 22 it has 2 too little, and nothing
    // is spread, though the item's box is past its share.
    for (const bool overfull : {false, true}) {
        std::vector<Box> items{{[](Style& s) { s.width = P(16); }, overfull ? 0.0f : 5.0f, 0, 16, 0}};
        if (overfull) items.push_back({[](Style& s) { s.width = P(22); }, 16, 0, 22, 0});
        items.push_back({[](Style& s) {
                             s.flexGrow = 0.5f;
                             s.flexShrink = 1;
                             s.minWidth = Pct(100);
                         },
                         overfull ? 38.0f : 31.0f, 0, 36, 0});
        c.push_back({overfull ? "sole flexible item whose box passes its line's count leaves an overfull line unspread"
                              : "sole flexible item whose box passes its line's count leaves its line's room spread",
                     {[](Style& s) { s.width = P(0); },
                      0, 0, 0, 0,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.justifyContent = Justify::SpaceAround;
                            s.width = P(36);
                        },
                        0, 0, 36, 0, items}}},
                     NaN, NaN});
    }
    // Between its insets the absolute box has 80 across, held at its max of
    // 40 before its margin of 5 comes off.
    c.push_back({"absolute box between insets held at its max before its margins",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::All)] = P(10);
                        s.margin[int(Edge::Left)] = P(5);
                        s.maxWidth = P(40);
                    },
                    15, 10, 35, 80}}}});
    // So does one measured by a function, wider than its max.
    c.push_back({"measured absolute box held at a max below its min",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.minWidth = P(80);
                        s.maxWidth = P(40);
                    },
                    0, 0, 40, 10, {}, Words}}}});
    // A column offered its width at most measures its items' heights with
    // their percentage widths of that room (10 of the 100, so the words
    // take six lines), though their widths across come from their content.
    c.push_back({"percentage width of a column's item measured against the room offered",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{nullptr, 0, 0, 60, 60, {{[](Style& s) { s.width = Pct(10); }, 0, 0, 60, 60, {}, Words}}}}}});
    // Across, that width is still unknown: the words are as wide as their
    // one line, past the 40 offered.
    c.push_back({"measured item with a percentage width keeps its content's width across a column",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 40, 100,
                  {{nullptr, 0, 0, 60, 30, {{[](Style& s) { s.width = Pct(50); }, 0, 0, 60, 30, {}, Words}}}}},
                 40});
    // A container item's content is held to its share of the room, 50 of
    // the 100, where the words wrap.
    c.push_back({"container item with a percentage width measured in its share of a column's room",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{nullptr, 0, 0, 50, 20,
                    {{[](Style& s) { s.width = Pct(50); }, 0, 0, 50, 20, {{nullptr, 0, 0, 50, 20, {}, Words}}}}}}}});
    // Along a row the same holds for a percentage height: offered its
    // height at most, the row stretches neither its plain leaf nor its
    // measured one to the 60 its other item takes.
    for (const flex::MeasureFunc measure : {flex::MeasureFunc(nullptr), flex::MeasureFunc(Words)}) {
        const float width = measure != nullptr ? 60 : 0, height = measure != nullptr ? 10 : 0;
        c.push_back({"percentage height across a row not sized exactly stretches no item",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 100, 100,
                      {{Row, 0, 0, width, 60,
                        {{[](Style& s) { s.minHeight = P(60); }, 0, 0, 0, 60},
                         {[](Style& s) { s.height = Pct(100); }, 0, 0, width, height, {}, measure}}}}}});
    }
    // The single line of a wrapping column: the box laid out in the 200
    // offered is already as wide as its line, so it is not laid out again,
    // and the percentage paddings within it keep referring to the 200.
    c.push_back({"one wrapped line keeps an item's layout where it is as wide as the line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 200, 50,
                  {{nullptr, 0, 0, 10, 10,
                    {{[](Style& s) { s.padding[int(Edge::All)] = Pct(2.5f); }, 0, 0, 10, 10}}}}},
                 200, 50});
    // Two wrapped lines in a row with no room across: the first is as tall
    // as its box comes to when laid out, its child's margin of 1, though a
    // box measured in no room at most comes to none.
    c.push_back({"wrapped lines are as large across as their items' layouts",
                 {WrapRow,
                  0, 0, 30, 0,
                  {{nullptr, 0, 0, 120, 1,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(1);
                          s.width = P(120);
                      },
                      0, 1, 120, 0}}},
                   {nullptr, 0, 1, 0, 0}}},
                 30, 0});
    // Shrunk, an item is held at a percentage min of its container's inner
    // size: the whole 10 of a row offered 320, so its padding of 14 holds
    // it.
    c.push_back({"shrinking item held at a percentage min of the container's inner size",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.width = P(10);
                  },
                  0, 0, 10, 0,
                  {{[](Style& s) {
                        s.padding[int(Edge::Horizontal)] = P(7);
                        s.flexShrink = 2;
                        s.minWidth = Pct(100);
                    },
                    -4, 0, 14, 0}}},
                 320, NaN});
    // Measured at a height known exactly, a row offered at most 17.5 shares
    // out its line's room with its shrinking item held at a percentage min
    // of the row's owner, not of the row's room, and its line, ended, moves
    // back by what that min holds the item past: under an open owner no min
    // holds it and the row measures 17.5 (a min of 100 % of its room would
    // have moved its line back to 5.8), under a row 100 wide the min of 100
    // holds it and the row measures nothing. Laid out, the item is held at
    // its min of the row's own width.
    {
        const auto endedRow = [](Style& s) {
            s.flexDirection = FlexDirection::Row;
            s.justifyContent = flex::Justify::FlexEnd;
            s.maxWidth = P(17.5f);
            s.height = P(3);
        };
        const auto shrinking = [](Style& s) {
            s.flexShrink = 1;
            s.width = Pct(33.3f);
            s.minWidth = Pct(100);
        };
        const auto twelve = [](Style& s) { s.width = P(12); };
        c.push_back({"a row measured at its height holds a shrinking item at a percentage min of an open owner",
                     {nullptr, 0, 0, 17.5f, 3,
                      {{endedRow, 0, 0, 17.5f, 3, {{shrinking, -12, 0, 17.5f, 3}, {twelve, 5.5f, 0, 12, 3}}}}},
                     NaN, NaN});
        c.push_back({"a row measured at its height holds a shrinking item at a percentage min of its owner",
                     {Row, 0, 0, 100, 100,
                      {{endedRow, 0, 0, 0, 3, {{shrinking, -12, 0, 0, 3}, {twelve, -12, 0, 12, 3}}}}}});
    }
    // A box with a ratio of 0.75, 33.3 % wide with a min of 100 %, in a
    // row offered at most 17.5 inside a column: measured there, its min
    // makes it 17.5 wide, and the row measures 5.8 (its line shares out the
    // box's base size). Laid out at those 5.8, the row first measures the
    // box it stretches, which keeps that earlier measurement, and places it
    // at 17.5 by 23.3, overflowing back past the row's start; a box the row
    // does not stretch is laid out at once, at its min of the 5.8.
    for (const auto& [name, align, box] :
         {std::tuple{"a stretched leaf with a ratio keeps its measurement under another owner", Align::Stretch,
                     Box{nullptr, -11.6725f, 0, 17.5f, 23.3333f}},
          std::tuple{"a leaf with a ratio that is not stretched is laid out afresh", Align::FlexStart,
                     Box{nullptr, 0, 0, 5.8275f, 7.77f}}}) {
        Box leaf = box;
        leaf.style = [](Style& s) {
            s.width = Pct(33.3f);
            s.minWidth = Pct(100);
            s.aspectRatio = 0.75f;
        };
        c.push_back({name,
                     {nullptr, 0, 0, 5.8275f, 7.77f,
                      {{nullptr, 0, 0, 5.8275f, 7.77f,
                        {{[rowAlign = align](Style& s) {
                              s.flexDirection = FlexDirection::RowReverse;
                              s.maxWidth = P(17.5f);
                              s.alignItems = rowAlign;
                          },
                          0, 0, 5.8275f, 7.77f, {leaf}}}}}},
                     NaN, NaN});
    }
    // A box 40 high with a ratio of 0.75 and a min of 100 %, in a reversed
    // column under a root of no size: measured there with no height to
    // refer to, it is 30 by 40, and the column 50 high with the 10 below
    // it. Laid out in those 50, it measures its 40 again (kept) and its box
    // then comes to its min of 50: the line still moves on by the 40, so
    // the 10 reach from the column's end to 40, and the box reaches from
    // the end by its 50, as the layout library places them.
    c.push_back({"a stretched leaf with a ratio whose box passes its measurement moves its line on by the measurement",
                 {nullptr, 0, 0, 30, 50,
                  {{[](Style& s) { s.flexDirection = FlexDirection::ColumnReverse; },
                    0, 0, 30, 50,
                    {{[](Style& s) {
                          s.height = P(40);
                          s.minHeight = Pct(100);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 30, 50},
                     {[](Style& s) { s.height = P(10); }, 0, 0, 30, 10}}}}},
                 NaN, NaN});
    // A box 3 high with a ratio of 0.75 and a min of 25 %, stretched in a
    // centred column beside a box 64 wide under a root of no size: measured
    // while the column's width was open, it is 2.25 wide, and the column,
    // measured again once its owner is 64 wide, keeps that measurement.
    // Laid out, the box comes to its min of 16, but the column stays 2.25
    // wide and centred, and the box reaches from its start by its 16 (from
    // the far side, right to left), as the layout library places them. An
    // auto margin across keeps the box from being stretched: it is laid
    // out at once, and the column is 16 wide.
    for (const auto& [name, dir, autoMargin, column, leafLeft] :
         {std::tuple{"a stretched leaf with a ratio whose box passes its measurement across leaves its line as measured",
                     Direction::LTR, false, Box{nullptr, 30.875f, 10, 2.25f, 3}, 0.0f},
          std::tuple{"so right to left, the box reaching from the far side by its size",
                     Direction::RTL, false, Box{nullptr, 30.875f, 10, 2.25f, 3}, -13.75f},
          std::tuple{"a leaf with a ratio and an auto margin across counts as laid out across its line",
                     Direction::LTR, true, Box{nullptr, 24, 10, 16, 3}, 0.0f}}) {
        Box centred = column;
        centred.style = [](Style& s) { s.alignSelf = Align::Center; };
        centred.children = {{[withAutoMargin = autoMargin](Style& s) {
                                 s.height = P(3);
                                 s.minWidth = Pct(25);
                                 s.aspectRatio = 0.75f;
                                 if (withAutoMargin) s.margin[int(Edge::Left)] = Value::AutoValue();
                             },
                             leafLeft, 0, 16, 3}};
        c.push_back({name,
                     {nullptr, 0, 0, 64, 13,
                      {{nullptr, 0, 0, 64, 13,
                        {{[](Style& s) {
                              s.width = P(64);
                              s.height = P(10);
                          },
                          0, 0, 64, 10},
                         centred}}}},
                     NaN, NaN, dir});
    }
    // A box with a ratio of 0.75 and a min of 100 %, stretched in a row
    // beside one 120 wide under a root of no size: measured while the
    // row's width was open, it is nothing on both axes. With a left margin
    // of 7 % its margin box asks otherwise once the row is 120 wide: it is
    // measured afresh, its min takes it to 120, and it is laid out at the
    // 160 across its ratio gives that, though its row, measured open, is
    // nothing high. With no such margin that first measurement answers the
    // row's, and the box keeps nothing across.
    for (const auto& [name, margin, leaf, next] :
         {std::tuple{"a ratio leaf measured afresh past its line takes its ratio's cross of the size it came to",
                     Pct(7), Box{nullptr, 8.4f, 0, 120, 160}, 128.4f},
          std::tuple{"a ratio leaf whose earlier measurement answers its line keeps nothing across", Value::None(),
                     Box{nullptr, 0, 0, 120, 0}, 0.0f}}) {
        Box ratioLeaf = leaf;
        ratioLeaf.style = [leftMargin = margin](Style& s) {
            s.margin[int(Edge::Left)] = leftMargin;
            s.minWidth = Pct(100);
            s.aspectRatio = 0.75f;
        };
        c.push_back({name,
                     {nullptr, 0, 0, 120, 0,
                      {{Row, 0, 0, 120, 0, {ratioLeaf, {[](Style& s) { s.width = P(120); }, next, 0, 120, 0}}}}},
                     NaN, NaN});
    }
    // A box padded 12 at its left, of min 33.3 %, in a root 0 wide: its
    // min holds it at a room 12 below nothing, and its item's left margin
    // of 12 % of that room is -1.44. Stretched across, a leaf without a
    // ratio wins 1.44 from that margin; one with a ratio of 0.75 takes its
    // basis from the room as it is, -10.56 across, and so comes to nothing
    // on both axes, as the layout library lays it out.
    for (const auto& [name, ratio, leaf] :
         {std::tuple{"a ratio leaf stretched across a room a min holds below nothing takes no basis from it", 0.75f,
                     Box{nullptr, 10.56f, 0, 0, 0}},
          std::tuple{"a leaf without a ratio stretched so wins the room its margin below nothing leaves", NaN,
                     Box{nullptr, 10.56f, 0, 1.44f, 0}}}) {
        Box stretched = leaf;
        stretched.style = [leafRatio = ratio](Style& s) {
            s.margin[int(Edge::Left)] = Pct(12);
            s.aspectRatio = leafRatio;
        };
        c.push_back({name,
                     {nullptr, 0, 0, 0, 0,
                      {{[](Style& s) {
                            s.padding[int(Edge::Left)] = P(12);
                            s.minWidth = Pct(33.3f);
                        },
                        0, 0, 12, 0, {stretched}}}},
                     0, NaN});
    }
    // Words with a ratio of 0.75 and a min of 50 %, stretched across a
    // column 10 wide under a root of no height: their basis from the ratio
    // is measured at 10 by 13.33 while the column's height is open, and laid
    // out at those sizes in the column's 73.33 they keep that measurement
    // rather than coming to their min of 36.67, as the layout library keeps
    // it.
    c.push_back({"stretched words with a ratio keep the measurement their basis took under an open owner",
                 {nullptr, 0, 0, 10, 73.3333f,
                  {{nullptr, 0, 0, 10, 73.3333f,
                    {{[](Style& s) {
                          s.minHeight = Pct(50);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 10, 13.3333f, {}, Words},
                     {nullptr, 0, 13.3333f, 10, 60, {}, Words}}}}},
                 10, NaN});
    // A column 20 high in 100: the item, shrunk to 6, is held at 15, 75 %
    // of the 20 rather than of the 100, and, no shrinking left to share,
    // loses a quarter of its 80.
    c.push_back({"shrinking item held at a percentage min of the column's inner height",
                 {[](Style& s) { s.height = P(20); }, 0, 0, 100, 20,
                  {{[](Style& s) {
                        s.margin[int(Edge::All)] = P(7);
                        s.flexShrink = 0.25f;
                        s.height = P(80);
                        s.minHeight = Pct(75);
                    },
                    7, 7, 86, 60}}}});
    // A column sized by its content, offered at most the 80 of its row, has
    // the 100 of its max for its 130 of items to shrink into: its item,
    // shrunk, is held at 50 % of those 100, not of the 80.
    c.push_back({"shrinking item held at a percentage min of its content-sized column's room",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.alignItems = Align::FlexStart;
                      s.height = P(80);
                  },
                  0, 0, 0, 80,
                  {{[](Style& s) { s.maxHeight = P(100); }, 0, 0, 0, 100,
                    {{[](Style& s) {
                          s.flexShrink = 1;
                          s.minHeight = Pct(50);
                      },
                      0, 0, 0, 50},
                     {[](Style& s) { s.height = P(90); }, 0, 50, 0, 90}}}}},
                 NaN, NaN});
    // An item held at a max of 10 below its min of 30 comes out 30 high but
    // takes only 10 out of its line's room: at the end of a column 100
    // high it starts at 90.
    c.push_back({"an item held at a max below its min takes its max out of the room",
                 {[](Style& s) { s.justifyContent = Justify::FlexEnd; }, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.minHeight = P(30);
                        s.maxHeight = P(10);
                    },
                    0, 90, 100, 30}}}});
    // Sized by its content, the column has the 35 its min of 50 leaves past
    // the 15 its items take: they end at 70, and so does the column, which
    // laid out at 70 then shares out 55.
    c.push_back({"a content-sized column reaches as far as its items once its min's room is shared",
                 {nullptr, 0, 0, 100, 70,
                  {{[](Style& s) {
                        s.justifyContent = Justify::FlexEnd;
                        s.minHeight = P(50);
                    },
                    0, 0, 100, 70,
                    {{[](Style& s) {
                          s.minHeight = P(30);
                          s.maxHeight = P(10);
                      },
                      0, 55, 100, 30},
                     {[](Style& s) { s.height = P(5); }, 0, 85, 100, 5}}}}},
                 100, NaN});
    // The auto margin takes all 250 of the min: the box, 12 high from its
    // padding at a max of nothing, takes nothing out of it.
    c.push_back({"an auto margin beside a max of nothing takes the whole min",
                 {[](Style& s) { s.minHeight = P(250); }, 0, 0, 100, 262,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = Value::AutoValue();
                        s.padding[int(Edge::Bottom)] = P(12);
                        s.maxHeight = P(0);
                    },
                    0, 250, 100, 12}}},
                 100, NaN});
    // Limits with the min above the max. A root given its own width holds
    // it at the max; sized by their content, a box's main size comes to the
    // min while the content is within the max and to the max past it, while
    // across (its single line held, then the box) the other way round; a
    // leaf 4 wide from its borders at a max of nothing counts 4 in its
    // line, and stretched to that comes to its min, right to left from the
    // line's right edge.
    c.push_back({"a root given its own width holds it at a max below its min",
                 {[](Style& s) {
                      s.width = P(120);
                      s.minWidth = P(40);
                      s.maxWidth = P(5);
                  },
                  0, 0, 5, 100}});
    // Its content is laid out in the 40 of its min all the same: the item
    // at the end stands at 40.
    c.push_back({"a root holding its width at a max below its min lays its content out in its min",
                 {[](Style& s) {
                      s.width = P(120);
                      s.minWidth = P(40);
                      s.maxWidth = P(5);
                  },
                  0, 0, 5, 100, {{[](Style& s) { s.alignSelf = Align::FlexEnd; }, 40, 0, 0, 0}}}});
    const auto minAboveMax = [](Style& s) {
        s.minWidth = P(40);
        s.maxWidth = P(5);
        s.minHeight = P(250);
        s.maxHeight = P(40);
    };
    c.push_back({"content past a max below the min comes to the max along, the min across",
                 {minAboveMax, 0, 0, 40, 40,
                  {{[](Style& s) {
                        s.width = P(6);
                        s.height = P(41);
                    },
                    0, 0, 6, 41}}},
                 NaN, NaN});
    c.push_back({"content within a max below the min comes to the min along, the max across",
                 {minAboveMax, 0, 0, 5, 250,
                  {{[](Style& s) {
                        s.width = P(3);
                        s.height = P(39);
                    },
                    0, 0, 3, 39}}},
                 NaN, NaN});
    // Under space-around or space-evenly, a column with a max below its min
    // that holds only an absolute box reaches through all its free room to
    // that max; with an item in flow only half of it lies before the item,
    // and the min wins.
    struct SpacedAboveMax {
        Justify justify;
        bool inFlow;
        float tall;
    };
    for (const SpacedAboveMax& m : {SpacedAboveMax{Justify::SpaceAround, false, 30},
                                    SpacedAboveMax{Justify::SpaceEvenly, false, 30},
                                    SpacedAboveMax{Justify::SpaceAround, true, 40}}) {
        std::vector<Box> children = {
            {[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, m.tall / 2, 0, 0}};
        if (m.inFlow) children.push_back({nullptr, 0, m.tall / 2, 0, 0});
        c.push_back({m.inFlow ? "a spaced column above its max with an item in flow comes to its min"
                              : "a spaced column above its max with only an absolute box reaches its max",
                     {[j = m.justify](Style& s) {
                          s.justifyContent = j;
                          s.minHeight = P(40);
                          s.maxHeight = P(30);
                      },
                      0, 0, 0, m.tall, children},
                     NaN, NaN});
    }
    c.push_back({"a leaf held at a max below its borders counts its borders in its line",
                 {nullptr, 0, 0, 4, 0,
                  {{[](Style& s) {
                        s.border[int(Edge::Horizontal)] = 2;
                        s.minWidth = P(40);
                        s.maxWidth = P(0);
                    },
                    -36, 0, 40, 0}}},
                 NaN, NaN, Direction::RTL});
    // Sized by its content, the root has all of its min of 250 to share
    // out: its item ends at 250, past its max of 40, which it comes to.
    c.push_back({"a root whose min is above its max reaches past the max with the room its min leaves",
                 {[](Style& s) {
                      s.justifyContent = Justify::FlexEnd;
                      s.minHeight = P(250);
                      s.maxHeight = P(40);
                  },
                  0, 0, 100, 40, {{nullptr, 0, 250, 100, 0}}},
                 100, NaN});
    // In its line an item is held as a size of its own: a base size of
    // nothing, within a max of 5 below a min of 250, counts its min (the
    // growing item gets nothing), and one of 12 from padding above a max of
    // nothing counts nothing (the growing item gets all of the min of 85).
    c.push_back({"a base size within a max below the min counts the min in its line",
                 {nullptr, 0, 0, 100, 250,
                  {{[](Style& s) { s.flexGrow = 2; }, 0, 0, 100, 0},
                   {[](Style& s) {
                        s.height = P(0);
                        s.minHeight = P(250);
                        s.maxHeight = P(5);
                    },
                    0, 0, 100, 250}}},
                 100, 250});
    // An item its line flexes, with a min of 100 above its max, at the end
    // of a column of 50: shrunk by the margin below that takes it past the
    // room, it comes to its min in its line and starts 51 above; not
    // shrinking, it counts its max of 50 and starts 1 above; grown past a
    // max of 20, it counts the max and starts 30 down, drawn at its min.
    for (const auto& [name, shrink, grow, max, margin, top] :
         {std::tuple{"an item shrunk short of a max below its min comes to the min in its line", 1.0f, 0.0f, 50.0f,
                     1.0f, -51.0f},
          std::tuple{"an item not shrunk counts a max below its min in its line", 0.0f, 0.0f, 50.0f, 1.0f, -1.0f},
          std::tuple{"an item grown past a max below its min counts the max in its line", 0.0f, 1.0f, 20.0f, 0.0f,
                     30.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.justifyContent = Justify::FlexEnd;
                          s.width = P(50);
                          s.height = P(50);
                      },
                      0, 0, 50, 50,
                      {{[sh = shrink, gr = grow, mx = max, mg = margin](Style& s) {
                            s.flexShrink = sh;
                            s.flexGrow = gr;
                            s.margin[int(Edge::Bottom)] = P(mg);
                            s.minHeight = P(100);
                            s.maxHeight = P(mx);
                        },
                        0, top, 50, 100}}}});
    }
    // A min of 60 above a max of 5 in a wrapping column of nothing: its
    // line counts the 5, which overflows the column, and the item, laid out
    // again for that alone, keeps the 60 its limits gave it; with a margin
    // beside it, it is laid out again at its line's size all the same and
    // comes to the max.
    for (const auto& [name, margin, height] :
         {std::tuple{"an item laid out again only as its wrapped line overflows keeps a min above its max", 0.0f,
                     60.0f},
          std::tuple{"an item laid out again for a margin beside it comes to a max below its min", 1.0f, 5.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.width = P(57);
                          s.height = P(0);
                      },
                      0, 0, 57, 0,
                      {{[m = margin](Style& s) {
                            s.margin[int(Edge::Left)] = P(m);
                            s.minHeight = P(60);
                            s.maxHeight = P(5);
                        },
                        margin, 0, 0, height}}}});
    }
    c.push_back({"a base size above a max below the padding counts the max in its line",
                 {[](Style& s) { s.minHeight = P(85); }, 0, 0, 100, 97,
                  {{[](Style& s) {
                        s.padding[int(Edge::Bottom)] = P(12);
                        s.maxHeight = P(0);
                    },
                    0, 0, 100, 12},
                   {[](Style& s) { s.flexGrow = 2; }, 0, 12, 100, 85}}},
                 100, NaN});
    // Sized by its content across, the column's line is its content held
    // once, at the min of 250, and its item stretches to that; the column
    // itself, held again, comes to its max.
    c.push_back({"a content-sized line across with a max below its min stretches its item to the min",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.minWidth = P(250);
                        s.maxWidth = P(120);
                    },
                    0, 0, 120, 0, {{nullptr, 0, 0, 250, 0}}}}}});
    // In a wrapping column the box is measured 100 high (its square item
    // stretched across the 100 of the column while its base size is
    // measured) and 30 wide; stretched to the 30 it came to, it is laid out
    // at most 30 wide, so its square item keeps the base size of nothing it
    // had at most that wide, and the width of its min.
    c.push_back({"an item stretched in a wrapping column to the width it came to is laid out at most that wide",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 100, 100,
                  {{nullptr, 0, 0, 30, 100,
                    {{[](Style& s) {
                          s.minWidth = P(20);
                          s.aspectRatio = 1;
                      },
                      0, 0, 20, 0},
                     {[](Style& s) { s.width = P(30); }, 0, 0, 30, 0}}}}},
                 100, NaN});
    // The column, laid out at the 6 it measured, grows its first item from
    // the max of 5 its borders' 6 hold it above: that item takes all 6 out
    // of the room, and the auto margin below it gets nothing.
    c.push_back({"an item that grew takes its whole size out of the room beside an auto margin",
                 {nullptr, 0, 0, 100, 6,
                  {{nullptr, 0, 0, 100, 6,
                    {{[](Style& s) {
                          s.border[int(Edge::Top)] = 4;
                          s.border[int(Edge::Bottom)] = 2;
                          s.flexGrow = 2;
                          s.maxHeight = P(5);
                      },
                      0, 0, 100, 6},
                     {[](Style& s) { s.margin[int(Edge::Top)] = Value::AutoValue(); }, 0, 6, 100, 0}}}}},
                 100, NaN});
    // The item's ratio gives its line the 3.33 of its max of 5, but it comes
    // to its min of 40 along the row, and to the 26.67 of that once placed.
    c.push_back({"an item with an aspect ratio held at a max below its min comes to its min's cross",
                 {nullptr, 0, 0, 40, 10.0f / 3,
                  {{Row, 0, 0, 40, 10.0f / 3,
                    {{[](Style& s) {
                          s.minWidth = P(40);
                          s.maxWidth = P(5);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 40, 80.0f / 3}}}}},
                 NaN, NaN});
    // Its height of 5, within its max of 120, comes to its min of 250 in
    // its line, and its ratio gives the line the 187.5 of that across.
    c.push_back({"an item with an aspect ratio held at its min above its max gives its line its min's cross",
                 {nullptr, 0, 0, 187.5f, 250,
                  {{nullptr, 0, 0, 187.5f, 250,
                    {{nullptr, 0, 0, 187.5f, 5,
                      {{[](Style& s) {
                            s.height = P(5);
                            s.minHeight = P(250);
                            s.maxHeight = P(120);
                            s.aspectRatio = 0.75f;
                        },
                        0, 0, 187.5f, 250}}}}}}},
                 NaN, NaN});
    // Placed line by line in a wrapping row, the box with an auto margin
    // above is stretched to its line's 40 all the same.
    c.push_back({"a wrapping container stretches an item whatever its auto margins across",
                 {WrapRow,
                  0, 0, 100, 100,
                  {{[](Style& s) { s.height = P(40); }, 0, 0, 0, 40},
                   {[](Style& s) { s.margin[int(Edge::Top)] = Value::AutoValue(); }, 0, 0, 0, 40}}}});
    // Offered no height at all, a wrapping row whose lines stretch lays
    // out an item that an auto margin across keeps from stretching at
    // once: its content takes it to 3, and so its line (measured only, the
    // nothing it was offered at most would have held it at 0).
    c.push_back({"a wrapping row offered no height lays out an item with an auto margin across at its content",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::WrapReverse;
                      s.alignContent = Align::Stretch;
                  },
                  0, 0, 100, 0,
                  {{[](Style& s) { s.margin[int(Edge::Top)] = Value::AutoValue(); }, 0, -3, 0, 3,
                    {{[](Style& s) { s.height = P(3); }, 0, 0, 0, 3}}}}},
                 100, 0});
    // A min and a max of the same length size an item in place of its
    // width: 75 % of a width not known leaves it to be stretched, 10 wide
    // though it is; 75 % of a known 100 fixes it at 75.
    const auto sameLimits = [](Style& s) {
        s.width = P(10);
        s.height = P(10);
        s.minWidth = Pct(75);
        s.maxWidth = Pct(75);
    };
    c.push_back({"equal percentage min and max width of an open width, beside a wider item",
                 {nullptr, 0, 0, 20, 15,
                  {{sameLimits, 0, 0, 20, 10},
                   {[](Style& s) {
                        s.width = P(20);
                        s.height = P(5);
                    },
                    0, 10, 20, 5}}},
                 NaN, NaN});
    c.push_back({"equal percentage min and max width of an open width, alone",
                 {nullptr, 0, 0, 0, 10, {{sameLimits, 0, 0, 0, 10}}}, NaN, NaN});
    c.push_back({"equal percentage min and max width of a known width",
                 {nullptr, 0, 0, 100, 10, {{sameLimits, 0, 0, 75, 10}}}, 100, NaN});
    // A row sized by its content measures an item's percentage height as
    // at most that share of the height it was offered (10 % of 1000), so the
    // item's own percentage content comes to 100 and the row with it; laid
    // out in the row's 100, the item is 10 % of that, and so is its content.
    c.push_back({"percentage height across a row sized by its content limits the item's measured content",
                 {nullptr, 0, 0, 100, 1000,
                  {{Row, 0, 0, 100, 100,
                    {{[](Style& s) { s.height = Pct(10); }, 0, 0, 0, 10,
                      {{[](Style& s) { s.height = Pct(100); }, 0, 0, 0, 10}}}}}}},
                 100, 1000});
    // So does its base size along the row: measured at 50 % of the 60
    // offered, given exactly, the item's content takes a basis of 100 % of
    // 30, which it keeps for the layout, and the row comes to 30.
    c.push_back({"percentage height limits a row item's measured base size",
                 {nullptr, 0, 0, 0, 60,
                  {{Row, 0, 0, 0, 30,
                    {{[](Style& s) { s.height = Pct(50); }, 0, 0, 0, 15,
                      {{[](Style& s) { s.flexBasis = Pct(100); }, 0, 0, 0, 30}}}}}}},
                 NaN, 60});
    // Measured for the outer row with its height open, the item 75 % high
    // counts its leaf's min of 10 % of no width as nothing and comes to its
    // border's 8. Its base size in the inner row (not stretched, for its
    // auto margin) is measured at 75 % of the 40 offered given exactly and
    // at most that 8, which the first measurement answers: it stays 8
    // though its leaf then takes 10 % of it.
    c.push_back({"a row item's percentage height of room offered at most keeps its open measurement",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(40);
                  },
                  0, 0, 8, 40,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.margin[int(Edge::Top)] = Value::AutoValue();
                    },
                    0, 40, 8, 0,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.border[int(Edge::Horizontal)] = 4;
                          s.height = Pct(75);
                      },
                      0, 0, 8, 0,
                      {{[](Style& s) { s.minWidth = Pct(10); }, 4, 0, 0.8f, 0}}}}}}},
                 NaN, NaN});
    // Stretched across a row that came to its words' height, the words are
    // held at a percentage max of that height, though they were measured
    // with no height to refer to.
    c.push_back({"stretched words held at a percentage max of the height their row came to",
                 {nullptr, 0, 0, 60, 10,
                  {{Row, 0, 0, 60, 10,
                    {{[](Style& s) { s.maxHeight = Pct(50); }, 0, 0, 60, 5, {}, Words}}}}},
                 NaN, NaN});
    // An aspect ratio's basis held at a percentage min keeps the min of the
    // room its container was first measured in: 50 % of the 320 offered at
    // the top, though the chain comes to 160; a percentage max refers to
    // the room of each measurement instead (50 % of 100, then of 50).
    const auto ratioOf1 = [](Value Style::*limit) {
        return [limit](Style& s) {
            s.*limit = Pct(50);
            s.aspectRatio = 1;
        };
    };
    c.push_back({"aspect ratio basis keeps a percentage min height of the first room",
                 {nullptr, 0, 0, 100, 320,
                  {{nullptr, 0, 0, 100, 160,
                    {{nullptr, 0, 0, 100, 160, {{ratioOf1(&Style::minHeight), 0, 0, 160, 160}}}}}}},
                 100, 320});
    c.push_back({"aspect ratio basis keeps a percentage min width of the first room",
                 {Row, 0, 0, 320, 100,
                  {{Row, 0, 0, 160, 100, {{Row, 0, 0, 160, 100, {{ratioOf1(&Style::minWidth), 0, 0, 160, 160}}}}}}},
                 320, 100});
    c.push_back({"aspect ratio basis takes a percentage max height of each room",
                 {nullptr, 0, 0, 100, 320,
                  {{nullptr, 0, 0, 100, 100,
                    {{nullptr, 0, 0, 100, 50, {{ratioOf1(&Style::maxHeight), 0, 0, 25, 25}}}}}}},
                 100, 320});
    // An item held at a percentage min (25 % of the 4 its container was
    // offered) overflows a content box of nothing; with no basis to shrink
    // in proportion to, it loses its factor times its size, 3 of 1, and
    // comes to its min against the box, nothing.
    c.push_back({"shrinking item with no basis to share goes below its percentage min of the room offered",
                 {nullptr, 0, 0, 0, 4,
                  {{nullptr, 0, 0, 0, 4,
                    {{[](Style& s) { s.border[int(Edge::Bottom)] = 4; }, 0, 0, 0, 4,
                      {{[](Style& s) {
                            s.flexShrink = 3;
                            s.minHeight = Pct(25);
                        },
                        0, 0, 0, 0}}}}}}},
                 NaN, NaN});
    // Words given their size keep the box they were measured at before the
    // column knew its height (10), though a percentage min height of the 40
    // it comes to would hold them at 20: the request is the same.
    c.push_back({"measured words keep their size for the same request under a taller owner",
                 {nullptr, 0, 0, 120, 40,
                  {{nullptr, 0, 0, 120, 40,
                    {{[](Style& s) { s.minHeight = P(30); }, 0, 0, 120, 30},
                     {[](Style& s) {
                          s.width = P(120);
                          s.height = P(10);
                          s.minHeight = Pct(50);
                      },
                      0, 30, 120, 10, {}, Words}}}}},
                 NaN, NaN});
    // A row held by its max height of 40 takes an aspect ratio's basis from
    // a percentage height of that room (50 % of 40, twice as wide), and
    // then of the 20 the chain comes to, and of the 10 the row comes to.
    c.push_back({"aspect ratio basis from a percentage height of a row's room offered at most",
                 {nullptr, 0, 0, 10, 20,
                  {{nullptr, 0, 0, 10, 20,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.maxHeight = P(40);
                      },
                      0, 0, 10, 10,
                      {{[](Style& s) {
                            s.height = Pct(50);
                            s.aspectRatio = 2;
                        },
                        0, 0, 10, 5}}}}}}},
                 NaN, NaN});
    // An aspect ratio item its line shrinks to 5 (its percentage min of the
    // row's own 5 wide, not of the 1000 offered) is as tall as those 5, though
    // the row was measured with the item at 10 % of 1000.
    c.push_back({"shrunk aspect ratio item takes its cross size from the size its line gave it",
                 {nullptr, 0, 0, 1000, 100,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.maxWidth = P(5);
                    },
                    0, 0, 5, 100,
                    {{[](Style& s) {
                          s.flexShrink = 1;
                          s.minWidth = Pct(10);
                          s.aspectRatio = 1;
                      },
                      0, 0, 5, 5}}}}},
                 1000, NaN});
    // In a column sized by its content, a percentage width with a max
    // width is measured within the max (40), not within its share of the
    // room offered (25 % of 60): the words wrap at 40.
    c.push_back({"percentage width with a max width in a column sized by its content",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 60, 40,
                  {{nullptr, 0, 0, 40, 40,
                    {{[](Style& s) {
                          s.width = Pct(25);
                          s.maxWidth = P(40);
                      },
                      0, 0, 40, 40, {{nullptr, 0, 0, 40, 20, {}, Words}}}}}}},
                 60, NaN});
    // Words given their size across keep it under a wider owner (their
    // percentage min width of its 92 would make them 46), but are held at a
    // percentage max width of the 100 their column came to before they are
    // laid out in it.
    const auto wordsBesideABar = [](std::function<void(Style&)> words, float columnWidth, float wordsWidth) {
        return Box{nullptr, 0, 0, columnWidth, 22,
                   {{nullptr, 0, 0, columnWidth, 22,
                     {{words, 0, 0, wordsWidth, 12, {}, Words},
                      {[](Style& s) {
                           s.width = P(92);
                           s.height = P(10);
                       },
                       0, 12, 92, 10}}}}};
    };
    c.push_back({"measured words keep their width under a wider owner",
                 wordsBesideABar(
                     [](Style& s) {
                         s.width = P(10);
                         s.height = P(12);
                         s.minWidth = Pct(50);
                     },
                     92, 10),
                 NaN, NaN});
    c.push_back({"measured words are held at a percentage max width of their column",
                 wordsBesideABar(
                     [](Style& s) {
                         s.width = P(100);
                         s.height = P(12);
                         s.maxWidth = Pct(50);
                     },
                     100, 50),
                 NaN, NaN});
    // Given its size on both axes, measured content is held at a max below
    // its min, as a size worked out is; a plain box given its size comes to
    // its min.
    const auto maxBelowMin = [](Style& s) {
        s.width = P(17.5f);
        s.minHeight = P(25);
        s.maxHeight = P(10);
    };
    c.push_back({"measured content given its size is held at a max below its min",
                 {nullptr, 0, 0, 17.5f, 250, {{maxBelowMin, 0, 0, 17.5f, 10, {}, Words}, {maxBelowMin, 0, 10, 17.5f, 25}}},
                 NaN, 250});
    // The words, measured 120 high in the 5 of the wrapping column and
    // stretched to the 5 they came to, are laid out with their width left
    // open: 60 wide, at the 120 they were measured to.
    c.push_back({"measured words stretched in a wrapping column to the width they came to take their own width",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(5);
                  },
                  0, 0, 5, 120, {{nullptr, 0, 0, 60, 120, {}, Words}}},
                 NaN, NaN});
    // The box is measured with no width, so the words' top margin of 4 %
    // is nothing and they grow to the 110 beside the item below; laid out
    // at the 60 they came to, the margin is 2.4 and they would grow to
    // 107.6, but that with the margin is the 110 they were asked for with
    // none: they keep the 110, and the item below moves down by the margin.
    c.push_back({"measured words grown before their percentage margin was known keep the size they grew to",
                 {nullptr, 0, 0, 60, 120,
                  {{[](Style& s) { s.height = P(120); }, 0, 0, 60, 120,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(4);
                          s.flexGrow = 1;
                      },
                      0, 2.4f, 60, 110, {}, Words},
                     {[](Style& s) {
                          s.width = P(10);
                          s.height = P(10);
                      },
                      0, 112.4f, 10, 10}}}}},
                 NaN, NaN});
    // The box comes to its padding of 120, past its max of 85: its items'
    // margins and insets of 10 % refer to the 85 it is held at less that
    // padding, -35, so each moves back 3.5 from the padding edge (and the
    // stretched one is 3.5 wide, its margin taken off the inner size of
    // nothing).
    c.push_back({"a box held at a max below its padding refers its items' percentage margins and insets to less than nothing",
                 {nullptr, 0, 0, 1000, 100,
                  {{[](Style& s) {
                        s.padding[int(Edge::Left)] = P(120);
                        s.minWidth = P(10);
                        s.maxWidth = P(85);
                    },
                    0, 0, 120, 10,
                    {{[](Style& s) {
                          s.margin[int(Edge::Left)] = Pct(10);
                          s.height = P(5);
                      },
                      116.5f, 0, 3.5f, 5},
                     {[](Style& s) {
                          s.position[int(Edge::Left)] = Pct(10);
                          s.height = P(5);
                      },
                      116.5f, 5, 0, 5}}}}},
                 1000, 100});
    // Right to left the box's start border of 10 is on its right and its
    // left one of 30 on its left; read left to right, the start border is
    // the left one and there is none on the right. Its absolute items'
    // percentages refer to the 990 that leaves: an inset of 10 % is 99 from
    // the left border, a width of 10 % is 99 against the right one.
    c.push_back({"absolute items' percentages refer to the width less the borders read left to right",
                 {nullptr, 0, 0, 1000, 100,
                  {{[](Style& s) {
                        s.border[int(Edge::Start)] = 10;
                        s.border[int(Edge::Left)] = 30;
                    },
                    0, 0, 1000, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.position[int(Edge::Left)] = Pct(10);
                      },
                      129, 0, 0, 0},
                     {[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.width = Pct(10);
                      },
                      891, 0, 99, 0}}}}},
                 1000, 100, Direction::RTL});
    // Sized by its content right to left, a box with a right border of 10
    // and a start one of 30 (on its right too) is 30 wide; read left to
    // right its borders take 40, so its absolute items' percentages refer to
    // 10 below nothing. A max or a width of 50 % of that is none: the words
    // come to their 60 and end at the right border.
    for (const bool max : {true, false}) {
        c.push_back({max ? "an absolute item's percentage max of room below nothing is none"
                         : "an absolute item's percentage width of room below nothing is none",
                     {nullptr, 0, 0, 30, 0,
                      {{[](Style& s) {
                            s.border[int(Edge::Right)] = 10;
                            s.border[int(Edge::Start)] = 30;
                        },
                        0, 0, 30, 0,
                        {{[max](Style& s) {
                              s.positionType = flex::PositionType::Absolute;
                              (max ? s.maxWidth : s.width) = Pct(50);
                          },
                          -60, 0, 60, 10, {}, Words}}}}},
                     NaN, NaN, Direction::RTL});
    }
    // That max of -5 still holds the room inside the box, 40 wide as its
    // content, at nothing: its item's margins of 12 % come to nothing, the
    // item, stretched to that nothing, ends at the box's right side, and
    // one 40 wide centred in it reaches 20 past either side.
    for (const bool centred : {false, true}) {
        c.push_back({centred ? "an absolute box's percentage max of room below nothing centres its items in no room"
                             : "an absolute box's percentage max of room below nothing leaves its items no room",
                     {nullptr, 0, 0, 30, 0,
                      {{[](Style& s) {
                            s.border[int(Edge::Right)] = 10;
                            s.border[int(Edge::Start)] = 30;
                        },
                        0, 0, 30, 0,
                        {{[centred](Style& s) {
                              s.positionType = flex::PositionType::Absolute;
                              s.maxWidth = Pct(50);
                              if (centred) s.alignItems = flex::Align::Center;
                          },
                          -40, 0, 40, 1,
                          {{[](Style& s) { s.width = P(40); }, centred ? 20.0f : 0.0f, 0, 40, 0},
                           {[](Style& s) {
                                s.margin[int(Edge::Horizontal)] = Pct(12);
                                s.height = P(1);
                            },
                            40, 0, 0, 1}}}}}}},
                     NaN, NaN, Direction::RTL});
    }
    // An absolute wrapping column laid out at its max of 50 % (1.085) below
    // its min of 120 ends an item at a space-* alignment in the min's room,
    // 120 in, mirrored past its left side by wrap-reverse.
    c.push_back({"an absolute box laid out at its max below its min ends a space-* item in the min's room",
                 {nullptr, 0, 0, 2, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.flexWrap = flex::Wrap::WrapReverse;
                        s.margin[int(Edge::Right)] = P(7);
                        s.minWidth = P(120);
                        s.maxWidth = Pct(50);
                    },
                    0, 0, 1, 0,
                    {{[](Style& s) { s.alignSelf = Align::SpaceBetween; }, -119, 0, 0, 0}}}}},
                 2.17f, NaN, Direction::LTR, 1.0f});
    // Between its insets in a box of nothing the absolute item has no
    // room: held at its border of 1 across and 2 down, it then loses its
    // negative margins of 7 and 5, so it is 8 wide and 7 high.
    c.push_back({"an absolute item between insets is held at its padding and border before its margins come off",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.position[int(Edge::All)] = P(0);
                        s.margin[int(Edge::Right)] = P(-7);
                        s.margin[int(Edge::Bottom)] = P(-5);
                        s.border[int(Edge::Right)] = 1;
                        s.border[int(Edge::Bottom)] = 2;
                    },
                    0, 0, 8, 7}}},
                 NaN, NaN});
    // The absolute items' containing block is the left-to-right box above
    // their static parent, but their insets are read right to left, as
    // their parent reads them: the end inset of 4 % is on the left, and of
    // a left and a right inset the right one, on the start side, wins.
    c.push_back({"absolute items under a static parent read their insets in its direction",
                 {nullptr, 0, 0, 1000, 100,
                  {{nullptr, 0, 0, 1000, 0,
                    {{[](Style& s) {
                          s.direction = Direction::RTL;
                          s.positionType = flex::PositionType::Static;
                      },
                      0, 0, 1000, 0,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.position[int(Edge::End)] = Pct(4);
                        },
                        40, 0, 0, 0},
                       {[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.position[int(Edge::Left)] = P(40);
                            s.position[int(Edge::Right)] = P(30);
                            s.width = P(10);
                        },
                        960, 0, 10, 0}}}}}}},
                 1000, 100});
    // The words' containing block is the 40-wide column above their static
    // row parent, but as the row's item they are not capped to its width:
    // they take their 60 on one line.
    c.push_back({"absolute words under a static row are not capped to the width of the column above",
                 {nullptr, 0, 0, 40, 100,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.positionType = flex::PositionType::Static;
                    },
                    0, 0, 40, 0,
                    {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 60, 10, {}, Words}}}}},
                 40, 100});
    // Measured for the row's line in the 320 the row was offered, the
    // column's item has a bottom padding of 12 % of 320, and the column is
    // 38.4 high; measured again at the 40 it came to, the item keeps that
    // height, so the line is 38.4 high. Only laid out at last in the 40 is
    // the padding 4.8.
    c.push_back({"a leaf with a percentage padding keeps the size it was measured to under another owner",
                 {Row, 0, 0, 320, 38.4f,
                  {{nullptr, 0, 0, 40, 38.4f,
                    {{[](Style& s) {
                          s.width = P(40);
                          s.padding[int(Edge::Bottom)] = Pct(12);
                      },
                      0, 0, 40, 4.8f}}}}},
                 320, NaN});
    // A column padded 1 % a side in a box of no height is offered at most
    // nothing there, and comes to its padding without its items: measured
    // for the row in the row's 200.5 that is 4.01, and laid out in the box's
    // own 120 it keeps that, though its item is placed by its padding of 1.2.
    c.push_back({"a box with a percentage padding offered no room keeps what it came to under another owner",
                 {Row, 0, 0, 200.5f, 0,
                  {{[](Style& s) { s.height = P(0); }, 0, 0, 120, 0,
                    {{[](Style& s) {
                          s.width = P(120);
                          s.padding[int(Edge::All)] = Pct(1);
                      },
                      0, 0, 120, 4.01f, {{nullptr, 1.2f, 1.2f, 117.6f, 0}}}}}}},
                 200.5f, NaN});
    // Measured for the root's line in the 57.5 the 60 leaves inside the
    // row, the box shrinks to 14.375 and comes to 4.025 high, its top
    // padding 1 % of that 57.5; laid out in the 146.375 the row came to,
    // it shrinks to that width again less a float's error, and keeps the
    // height it was measured to, though its item is placed by its padding
    // of 1 % of 146.375.
    // A box of ratio 0.75 and basis 33.3 in a root held at nothing high is
    // asked again for a size its ratio gives a float's error off the one
    // it was measured at: it keeps that layout, as the layout library
    // does, its leaf held at its max of 25 % of the 33.3, not at nothing.
    c.push_back({"a ratio box keeps its layout for a request a float's error off",
                 {[](Style& s) {
                      s.border[int(Edge::Vertical)] = 4;
                      s.width = Pct(33.2999992f);
                      s.minHeight = P(0);
                  },
                  0, 0, 106.56f, 8,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = Pct(12);
                        s.flexBasis = P(33.2999992f);
                        s.aspectRatio = 0.75f;
                    },
                    81.585f, 16.7872f, 24.975f, 33.3f,
                    {{[](Style& s) {
                          s.height = P(120);
                          s.maxHeight = Pct(25);
                      },
                      0, 0, 24.975f, 8.325f}}}}},
                 320, 0, Direction::RTL});
    c.push_back({"a box with a percentage padding keeps its measurement for a width a float's error off",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.width = P(60);
                  },
                  0, 0, 60, 12.025f,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.gap[int(flex::Gutter::All)] = 4;
                        s.padding[int(Edge::End)] = P(2.5f);
                    },
                    -88.875f, 0, 148.875f, 12.025f,
                    {{[](Style& s) { s.width = P(120); }, 26.375f, 0, 120, 12.025f},
                     {[](Style& s) {
                          s.margin[int(Edge::All)] = P(4);
                          s.padding[int(Edge::Top)] = Pct(1);
                          s.flexShrink = 0.25f;
                          s.width = Pct(25);
                      },
                      4, 4, 14.375f, 4.025f,
                      {{[](Style& s) { s.padding[int(Edge::Vertical)] = Pct(12); }, 0, 1.46375f, 14.375f, 3.45f}}}}}}},
                 NaN, NaN});
    // The words are measured first for the root's line in its 200.5, where
    // their bottom padding of 12 % is 24.06, at the height their max holds
    // them at (nothing, of the box's max of nothing, or 5) though they come
    // to that padding; under the 82 the boxes came to, asked for that same
    // height, they keep that layout and its padding, rather than coming to
    // 12 % of 82. Words their max does not hold (50), or whose percentage
    // margin asks for another margin box under the 82, are laid out afresh.
    {
        const auto wordsHeldByTheirMax = [](std::function<void(Style&)> words, float left, float top,
                                            float height) {
            const auto wrap = [](Style& s) { s.flexWrap = flex::Wrap::Wrap; };
            const auto noHeight = [](Style& s) { s.maxHeight = P(0); };
            return Box{wrap, 0, 0, 200.5f, 0,
                       {{nullptr, left, 0, 82, 0,
                         {{noHeight, 0, 0, 82, 0, {{words, 0, top, 82, height, {}, LongWords}}}}}}};
        };
        const auto padded = [](std::function<void(Style&)> more) {
            return [more](Style& s) {
                s.padding[int(Edge::Bottom)] = Pct(12);
                more(s);
            };
        };
        const auto heldAt = [&](Value height, Value max) {
            return padded([height, max](Style& s) {
                s.height = height;
                s.maxHeight = max;
            });
        };
        c.push_back({"words held by a percentage max keep the padding of the owner they were first measured under",
                     wordsHeldByTheirMax(heldAt(Pct(100), Pct(100)), 118.5f, 0, 24.06f), 200.5f, NaN,
                     Direction::RTL});
        c.push_back({"words held by a max in points keep the padding of the owner they were first measured under",
                     wordsHeldByTheirMax(heldAt(P(0), P(5)), 0, 0, 24.06f), 200.5f, NaN});
        c.push_back({"words their max does not hold take the padding of their owner now",
                     wordsHeldByTheirMax(heldAt(P(0), P(50)), 0, 0, 9.84f), 200.5f, NaN});
        c.push_back({"words held by their max with a percentage margin take the padding of their owner now",
                     wordsHeldByTheirMax(padded([](Style& s) {
                                             s.height = P(0);
                                             s.maxHeight = P(5);
                                             s.margin[int(Edge::Top)] = Pct(5);
                                         }),
                                         0, 4.1f, 9.84f),
                     200.5f, NaN});
    }
    // Words 77 wide, 0 high with a bottom padding of 1 %, that grow and
    // shrink alone in a column under a root of no size: measured while the
    // column's width is open, their padding is nothing and they come to 77
    // by 0. Laid out in the column's 77 by 0, their padding is 0.77 and
    // their line's share of nothing leaves them at it, but they are asked
    // for that share, as the layout library asks for it, and keep their
    // measurement of no height.
    c.push_back({"words without limits held at their padding are asked for their share of the line",
                 {nullptr, 0, 0, 77, 0,
                  {{nullptr, 0, 0, 77, 0,
                    {{[](Style& s) {
                          s.padding[int(Edge::Bottom)] = Pct(1);
                          s.flexGrow = 0.5f;
                          s.flexShrink = 3;
                          s.height = P(0);
                      },
                      0, 0, 77, 0, {}, WrappedWords<77>}}}}},
                 NaN, NaN});
    // Short words with top and bottom paddings of 7 % are measured first in
    // the root's 200.5, where their max of nothing holds them at those 28.07,
    // and the boxes come to that height; grown to it in their box under its
    // width of 10 and held again at that max, they are asked for nothing,
    // as then, and keep that measurement and its paddings rather than coming
    // to the 1.4 of 7 % of 10.
    c.push_back({"grown words held by their max keep the padding of the owner they were first measured under",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 200.5f, 28.07f,
                  {{nullptr, 0, 0, 10, 28.07f,
                    {{nullptr, 0, 0, 10, 28.07f,
                      {{[](Style& s) {
                            s.padding[int(Edge::Vertical)] = Pct(7);
                            s.height = P(15);
                            s.maxHeight = P(0);
                            s.flexGrow = 1;
                        },
                        0, 0, 10, 28.07f, {}, WrappedWords<10>}}}}}}},
                 200.5f, NaN});
    // The box is laid out first with no width, where its item's margins of
    // 7 % are nothing, and comes to its min of 40; stretched to the 40 of
    // its line it is laid out again, as no width was known the first time,
    // and the item's top margin is 2.8.
    c.push_back({"on a wrapping container's single line an item first laid out with no width is laid out again",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 40, 5,
                  {{[](Style& s) { s.minWidth = P(40); }, 0, 0, 40, 5,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = Pct(7);
                          s.height = P(5);
                      },
                      0, 2.8f, 40, 5}}}}},
                 NaN, NaN});
    // Measured with no width, the first item's basis of nothing is held at
    // its top padding of 2.5 % of nothing; laid out again at the 250 the
    // box came to, that basis is taken as it was, not held at the 6.25 the
    // padding now is, so the box stays 120 high and its items overflow it.
    c.push_back({"a basis taken earlier in a layout keeps the padding it was held at then",
                 {nullptr, 0, 0, 250, 120,
                  {{nullptr, 0, 0, 250, 120,
                    {{nullptr, 0, 0, 250, 120,
                      {{[](Style& s) {
                            s.padding[int(Edge::Top)] = Pct(2.5f);
                            s.flex = 1;
                        },
                        0, 0, 250, 6.25f},
                       {[](Style& s) {
                            s.width = P(250);
                            s.height = P(120);
                        },
                        0, 6.25f, 250, 120}}}}}}},
                 NaN, NaN});
    // Unless its percentage margins referred to another width then: the
    // absolute box is first measured within the root's 20, where the item's
    // top padding of 10 % holds its basis of 50 % of nothing at 2; laid out
    // again at the 120 its other item gives it, that padding is 12, and the
    // item is held at it in its line (its ratio taking 9 across from it),
    // its sibling placed below it, though the box keeps the 2 it was measured at.
    c.push_back({"a basis taken while percentage margins referred to another width is held at its padding now",
                 {nullptr, 0, 0, 20, 0,
                  {{[](Style& s) { s.minWidth = P(20); }, 0, 0, 20, 0},
                   {nullptr, 0, 0, 20, 0,
                    {{[](Style& s) { s.positionType = flex::PositionType::Absolute; },
                      0, 0, 120, 2,
                      {{[](Style& s) {
                            s.margin[int(Edge::Horizontal)] = Pct(10);
                            s.padding[int(Edge::Top)] = Pct(10);
                            s.flexBasis = Pct(50);
                            s.aspectRatio = 0.75f;
                        },
                        12, 0, 9, 12},
                       {[](Style& s) { s.width = P(120); }, 0, 12, 120, 0}}}}}}},
                 NaN, NaN});
    // The row comes to its padding of 7, past its max of 5: its line has
    // the 2 less than nothing that max leaves inside, and its item, at the
    // end of that room, sits 2 back from the padding edge.
    c.push_back({"a row held at a max below its padding has less than no room for its line",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.justifyContent = flex::Justify::FlexEnd;
                      s.padding[int(Edge::Start)] = P(7);
                      s.maxWidth = P(5);
                  },
                  0, 0, 7, 0, {{nullptr, 5, 0, 0, 0}}},
                 NaN, NaN});
    // The absolute box's containing block is the left-to-right root, but
    // it is laid out right to left as its static parent is: its item's
    // insets of 10 % of its 20 move it 2 to the left, from its right one.
    c.push_back({"an absolute box under a static parent is laid out in that parent's direction",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.direction = Direction::RTL;
                        s.positionType = flex::PositionType::Static;
                    },
                    0, 0, 100, 0,
                    {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 80, 0, 20, 5,
                      {{[](Style& s) {
                            s.position[int(Edge::Horizontal)] = Pct(10);
                            s.width = P(20);
                            s.height = P(5);
                        },
                        -2, 0, 20, 5}}}}}}},
                 100, 100});
    // On the row's baseline a top inset moves an item down, a bottom one
    // does not move it up.
    c.push_back({"an item on its row's baseline is not moved up by its bottom inset",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.alignItems = Align::Baseline;
                  },
                  0, 0, 100, 30,
                  {{[](Style& s) {
                        s.width = P(5);
                        s.height = P(8);
                        s.position[int(Edge::Bottom)] = P(2);
                    },
                    0, 0, 5, 8},
                   {[](Style& s) {
                        s.width = P(5);
                        s.height = P(8);
                        s.position[int(Edge::Top)] = P(2);
                    },
                    5, 2, 5, 8}}},
                 100, 30});
    // Offered at most its max of nothing, the root comes to its padding of
    // 12; its min of 5 holds the room inside at -7, and its item's start
    // margin of 12 % of that is -0.84 (the item stretched across the
    // nothing inside takes that margin off it).
    c.push_back({"a box offered its max at most refers its items' percentage margins to its min less its padding",
                 {[](Style& s) {
                      s.padding[int(Edge::Left)] = P(12);
                      s.minWidth = P(5);
                      s.maxWidth = P(0);
                  },
                  0, 0, 12, 0, {{[](Style& s) { s.margin[int(Edge::Start)] = Pct(12); }, 11.16f, 0, 0.84f, 0}}},
                 NaN, NaN});
    // The words are measured at their size of 10 by 10 while the boxes
    // above have no width and their paddings of 12 % are nothing; asked for
    // that size again under the 60 the boxes came to, they keep the box they
    // came to then rather than the 14.4 of their paddings now.
    c.push_back({"measured words given both sizes keep their box under an owner their paddings now refer to",
                 {nullptr, 0, 0, 60, 10,
                  {{nullptr, 0, 0, 60, 10,
                    {{[](Style& s) {
                          s.padding[int(Edge::Horizontal)] = Pct(12);
                          s.width = P(10);
                          s.height = P(10);
                      },
                      0, 0, 10, 10, {}, Words},
                     {[](Style& s) { s.width = P(60); }, 0, 10, 60, 0}}}}},
                 NaN, NaN});
    // The wrapping root has no width: its item is laid out at most its own
    // max of 250, where its item's right margin of 7 % is 17.5, and the root
    // comes to that. Stretched to the 17.5 of its line, the item is laid
    // out again, as its container's width was not known the first time:
    // at most 17.5 wide, its item's margin is 1.225, and so is it.
    c.push_back({"on a wrapping container's single line an item first laid out in its own max is laid out again",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 17.5f, 0,
                  {{[](Style& s) { s.maxWidth = P(250); }, 0, 0, 1.225f, 0,
                    {{[](Style& s) { s.margin[int(Edge::Right)] = Pct(7); }, 0, 0, 0, 0}}}}},
                 NaN, NaN});
    // Laid out so from the start, the words make their line 60 wide, and
    // the item after them is stretched to that.
    c.push_back({"measured words in a wrapping column widen their line for the items they share it with",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(10);
                  },
                  0, 0, 10, 65,
                  {{nullptr, 0, 0, 60, 60, {}, Words}, {[](Style& s) { s.height = P(5); }, 0, 60, 60, 5}}},
                 NaN, NaN});
    // A percentage max height only the line's room resolves (the root's
    // height is open: half the 20 its item's content asks) holds an item
    // with an aspect ratio to 10 along the column but not across it: the
    // root is as wide as the 20 high item would be; stretched, the item
    // takes the width of the height it was held at, and with a width of
    // its own keeps it.
    const auto heldByPercentMax = [](float width) {
        return [width](Style& s) {
            s.maxHeight = Pct(50);
            s.aspectRatio = 1;
            s.width = flex::IsDefined(width) ? P(width) : Value::AutoValue();
        };
    };
    c.push_back({"a percentage max height of the line's room holds an aspect ratio along its line only",
                 {nullptr, 0, 0, 20, 10,
                  {{heldByPercentMax(NaN), 0, 0, 10, 10, {{[](Style& s) { s.height = P(20); }, 0, 0, 10, 20}}}}},
                 NaN, NaN});
    c.push_back({"a percentage max height of the line's room keeps an aspect ratio item's own width",
                 {nullptr, 0, 0, 30, 15,
                  {{heldByPercentMax(30), 0, 0, 30, 15, {{[](Style& s) { s.height = P(20); }, 0, 0, 30, 20}}}}},
                 NaN, NaN});
    c.push_back({"a percentage max height of the line's room leaves an aspect ratio item not stretched its width",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 10,
                  {{heldByPercentMax(NaN), 0, 0, 20, 10, {{[](Style& s) { s.height = P(20); }, 0, 0, 20, 20}}}}},
                 100, NaN});
    // The sole item that both grows and shrinks, its basis of nothing, is
    // held at its padding of 24 in a column 5 high: its aspect ratio gives
    // it no width from that, nor its container's width, unless a min height
    // in points holds it (a percentage one does not; one of just the 5 its
    // line leaves it gives it the width of that); stretched, it still comes
    // to the width of its height.
    const auto soleHeldAtPadding = [](Value minHeight) {
        return [minHeight](Style& s) {
            s.padding[int(Edge::Vertical)] = P(12);
            s.flexGrow = 1;
            s.flexShrink = 1;
            s.minHeight = minHeight;
            s.aspectRatio = 1;
        };
    };
    // A column of a given height and min height that aligns its items so.
    const auto alignedColumn = [](Value height, Value minHeight, Align align) {
        return [height, minHeight, align](Style& s) {
            s.height = height;
            s.minHeight = minHeight;
            s.alignItems = align;
        };
    };
    const auto columnFiveHigh = [alignedColumn](Align align) { return alignedColumn(P(5), Value{}, align); };
    c.push_back({"the sole flexible item held at its padding gives its aspect ratio no cross size",
                 {columnFiveHigh(Align::FlexStart), 0, 0, 100, 5, {{soleHeldAtPadding(Value{}), 0, 0, 0, 24}}},
                 100, NaN});
    c.push_back({"the sole flexible item held at its padding and a percentage min gives its aspect ratio no cross size",
                 {columnFiveHigh(Align::FlexStart), 0, 0, 100, 5, {{soleHeldAtPadding(Pct(10)), 0, 0, 0, 24}}},
                 100, NaN});
    c.push_back({"the sole flexible item held at its padding and a min in points keeps its aspect ratio's cross size",
                 {columnFiveHigh(Align::FlexStart), 0, 0, 100, 5, {{soleHeldAtPadding(P(1)), 0, 0, 24, 24}}},
                 100, NaN});
    c.push_back({"the sole flexible item held at its padding and a min of just its line's room takes the min's cross",
                 {columnFiveHigh(Align::FlexStart), 0, 0, 100, 5, {{soleHeldAtPadding(P(5)), 0, 0, 5, 24}}},
                 100, NaN});
    c.push_back({"the sole flexible item held at its padding and stretched gives its container no width",
                 {columnFiveHigh(Align::Stretch), 0, 0, 0, 5, {{soleHeldAtPadding(Value{}), 0, 0, 24, 24}}},
                 NaN, NaN});
    // Given exactly its padding's 24 by the column that took its height
    // from it, the item is not held: it keeps its aspect ratio's width.
    c.push_back({"the sole flexible item given exactly its padding keeps its aspect ratio's cross size",
                 {nullptr, 0, 0, 24, 24, {{nullptr, 0, 0, 24, 24, {{soleHeldAtPadding(Value{}), 0, 0, 24, 24}}}}},
                 NaN, NaN});
    // Held at a max width of 10 below its padding of 12, an item with an
    // aspect ratio gives its row the height of its max; with a height of its
    // own it is not stretched to the height of its padding but keeps that.
    c.push_back({"an aspect ratio item held at a max below its padding keeps its max's cross with a height of its own",
                 {Row, 0, 0, 12, 40.0f / 3,
                  {{[](Style& s) {
                        s.padding[int(Edge::Right)] = P(12);
                        s.height = P(5);
                        s.maxWidth = P(10);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 12, 40.0f / 3}}},
                 NaN, NaN});
    // An aspect ratio item whose min height of 20 is above its max of 2
    // gives its line the width of its max, not of its padding of 8 that
    // raises it (its padding across holds it at 8); stretched, it comes to
    // the width of its min.
    const auto minAboveMaxInPadding = [](Style& s) {
        s.padding[int(Edge::All)] = P(4);
        s.minHeight = P(20);
        s.maxHeight = P(2);
        s.aspectRatio = 1.5f;
    };
    c.push_back({"an aspect ratio item whose min is above its max gives its line the cross of its max",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 20,
                  {{minAboveMaxInPadding, 0, 0, 8, 20}}},
                 100, NaN});
    c.push_back({"an aspect ratio item whose min is above its max is stretched to the cross of its min",
                 {nullptr, 0, 0, 8, 20, {{minAboveMaxInPadding, 0, 0, 30, 20}}}, NaN, NaN});
    // The root's min height of 250 is above the 57.25 it was offered: the
    // item's line holds it at its max of 85, but its own min of 75 % of
    // the root's height takes it to 187.5. Stretched, it comes to the width
    // of that; aligned to its start, it keeps the width of its max.
    const auto minOfTheRootsHeight = [](Style& s) {
        s.minHeight = Pct(75);
        s.maxHeight = P(85);
        s.aspectRatio = 0.75f;
    };
    const auto rootWithMin = [alignedColumn](Align align) {
        return alignedColumn(Value::AutoValue(), P(250), align);
    };
    c.push_back({"an aspect ratio item its own percentage min takes past its line is stretched to that size's cross",
                 {rootWithMin(Align::Stretch), 0, 0, 0, 250, {{minOfTheRootsHeight, 0, 0, 140.625f, 187.5f}}},
                 0, 57.25f});
    c.push_back({"an aspect ratio item its own percentage min takes past its line keeps its max's cross at its start",
                 {rootWithMin(Align::FlexStart), 0, 0, 0, 250, {{minOfTheRootsHeight, 0, 0, 63.75f, 187.5f}}},
                 0, 57.25f});
    // A column 5 wide measured with its height open, then laid out at the
    // 93.33 it came to: its stretched ratio item took its basis of 3.33
    // from its width, its min of 10 % then nothing. Laid out, the item
    // finds that measurement again, so the line moves on by 3.33 and the
    // item keeps its 5 across, though its box comes to its min of 9.33.
    const auto ratioWithPercentMin = [](Style& s) {
        s.minHeight = Pct(10);
        s.aspectRatio = 1.5f;
    };
    c.push_back({"a stretched aspect ratio item keeps the measurement its basis took before its percentage min resolved",
                 {nullptr, 0, 0, 100, 280.0f / 3,
                  {{[](Style& s) { s.width = P(5); }, 0, 0, 5, 280.0f / 3,
                    {{[](Style& s) { s.height = P(85); }, 0, 0, 5, 85},
                     {ratioWithPercentMin, 0, 85, 5, 28.0f / 3},
                     {[](Style& s) { s.height = P(5); }, 0, 85 + 10.0f / 3, 5, 5}}}}},
                 100, NaN});
    // Absolute boxes with an aspect ratio and a min height of 75 above their
    // max of 10: one 5 high comes to its min, one 100 high to its max, and
    // one with no height of its own to its max as any empty box does.
    const auto absoluteRatioMinAboveMax = [](Value height) {
        return [height](Style& s) {
            s.positionType = flex::PositionType::Absolute;
            s.height = height;
            s.minHeight = P(75);
            s.maxHeight = P(10);
            s.aspectRatio = 1.5f;
        };
    };
    c.push_back({"absolute aspect ratio boxes with a min above their max are held as base sizes are",
                 {nullptr, 0, 0, 100, 100,
                  {{absoluteRatioMinAboveMax(P(5)), 0, 0, 7.5f, 75},
                   {absoluteRatioMinAboveMax(P(100)), 0, 0, 150, 10},
                   {absoluteRatioMinAboveMax(Value::AutoValue()), 0, 0, 0, 10}}}});
    // Beside an item on the baseline 12 high, an item with an aspect ratio
    // and a width of 4, aligned to stretch, is stretched to the row's 12
    // within its max height and less its margins, not 5.33 high from its
    // ratio; one with a height of its own is not stretched, and its ratio
    // still gives it 5.33.
    const auto ratioBesideBaseline = [](std::function<void(Style&)> ratioStyle, Box ratioBox) {
        return Box{Row, 0, 0, 4, 12,
                   {{[ratioStyle](Style& s) {
                         s.width = P(4);
                         s.aspectRatio = 0.75f;
                         ratioStyle(s);
                     },
                     ratioBox.left, ratioBox.top, ratioBox.width, ratioBox.height},
                    {[](Style& s) {
                         s.height = P(12);
                         s.alignSelf = Align::Baseline;
                     },
                     4, 0, 0, 12}}};
    };
    c.push_back({"an aspect ratio item beside a baseline is stretched to its line",
                 ratioBesideBaseline([](Style&) {}, {nullptr, 0, 0, 4, 12}), NaN, NaN});
    c.push_back({"an aspect ratio item beside a baseline is stretched within its max less its margins",
                 ratioBesideBaseline(
                     [](Style& s) {
                         s.maxHeight = P(8);
                         s.margin[int(Edge::Top)] = P(2);
                     },
                     {nullptr, 0, 2, 4, 8}),
                 NaN, NaN});
    c.push_back({"an aspect ratio item beside a baseline with a height of its own keeps its ratio's",
                 ratioBesideBaseline([](Style& s) { s.height = P(3); }, {nullptr, 0, 0, 4, 16.0f / 3}), NaN, NaN});
    // Held at its min width of 8 above its max of 4, the ratio item gives
    // the row the 5.33 its max's width gives it; stretched beside the
    // baseline it comes to no less than the 10.67 its ratio gives the 8
    // it was laid out at, past the row, not to the row's 5.33.
    c.push_back({"an aspect ratio item beside a baseline is stretched no less than its ratio gives its width",
                 {Row, 0, 0, 8, 16.0f / 3,
                  {{[](Style& s) {
                        s.minWidth = P(8);
                        s.maxWidth = P(4);
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 8, 32.0f / 3},
                   {[](Style& s) {
                        s.height = P(3);
                        s.alignSelf = Align::Baseline;
                    },
                    8, 0, 0, 3}}},
                 NaN, NaN});
    // The words are laid out first at their height of 7 while the boxes
    // above have no width and the bottom padding of 12 % is nothing; under
    // the 60 the boxes came to, that padding holds the words at 7.2, which
    // on a grid of whole pixels is the 7 they were laid out at, so they keep
    // that layout (and, 7 high, round from 0.7 down to 7). Without a grid
    // they are laid out again.
    auto wordsUnderAPadding = [](float outer, float spacer, float top, float height) {
        const auto words = [](Style& s) {
            s.padding[int(Edge::Bottom)] = Pct(12);
            s.height = P(7);
        };
        return Box{nullptr, 0, 0, 60, outer,
                   {{nullptr, 0, 0, 60, outer,
                     {{[](Style& s) { s.height = P(0.7f); }, 0, 0, 60, spacer}, {words, 0, top, 60, height, {}, Words}}}}};
    };
    c.push_back({"words given a height keep it where their percentage padding comes to the same pixel",
                 wordsUnderAPadding(8, 1, 0, 7), NaN, NaN, Direction::LTR, 1.0f});
    c.push_back({"words given a height take their percentage padding again where nothing is rounded",
                 wordsUnderAPadding(7.7f, 0.7f, 0.7f, 7.2f), NaN, NaN});
    // A box 120 high beside words on the baseline of a row measured with
    // its height open: the box is measured at exactly its height, and its
    // words, 120 wide and 5 high, are sized by that measurement though
    // every size follows from a style, so the box's baseline is 5 down and
    // the row comes to 125, not 120.
    c.push_back({"a box measured beside a baseline sizes its items for its baseline",
                 {nullptr, 0, 0, 176, 125,
                  {{Row, 0, 0, 176, 125,
                    {{[](Style& s) { s.height = P(120); },
                      0, 0, 120, 120,
                      {{[](Style& s) {
                            s.width = P(120);
                            s.height = P(5);
                        },
                        0, 0, 120, 5, {}, WrappedWords<64>}}},
                     {[](Style& s) { s.alignSelf = Align::Baseline; }, 120, 0, 56, 10, {}, WrappedWords<56>}}}}},
                 NaN, NaN});
    // Words with a left margin of 12 in a box 10 % wide, in a column sized
    // by its content in a reversed row 123.4 wide: measured first at
    // exactly 0.34 while the box took its 10 % of the row, they are laid
    // out at last for exactly the room of -10.77 the box's 1.23 leaves
    // them. That margin box of 1.23 is not on the pixel of the earlier
    // 12.34, so the earlier measurement does not answer, and the words'
    // box comes to nothing, not 0.34 (which ends on the next pixel).
    c.push_back({"words asked exactly a room below nothing are not answered by an exact room above it",
                 {[](Style& s) { s.flexDirection = FlexDirection::RowReverse; },
                  0, 0, 123, 980,
                  {{nullptr, 111, 0, 12, 980,
                    {{[](Style& s) { s.width = Pct(10); },
                      0, 0, 1, 980,
                      {{[](Style& s) { s.margin[int(Edge::Left)] = P(12); }, 12, 0, 0, 980, {},
                        WrappedWords<98>}}}}}}},
                 123.4f, NaN, Direction::LTR, 1.0f});
    // Words stretched in a box padded 2.5 a side, with a margin of 1 % of
    // the room of -1.5 that padding leaves in the 3.5 of a column 17.5 wide
    // padded 7: measured first at exactly -1.485, nothing, they are
    // asked at last for exactly 0.015; on the grid that is the pixel of
    // nothing, but the earlier request was for a room below nothing, so it
    // answers no request above nothing, and the words' box comes to 0.015,
    // which ends on the next pixel.
    // Words centred in a box of min width 250, their max width of nothing
    // below their min of 33.3 % and margins of 2.5 % left and right: first
    // measured at most nothing while the box's width was open and their
    // margins nothing, and then at most nothing inside margins of 6.25,
    // which asks their margin box for other room, so they are measured
    // again and come to their min of the box's 250.
    // Words 75 % high in a row of min height 40 offered at most the 40.49
    // that its top margin of 7 % of a room of -7 leaves it: measured at
    // exactly 30.37, their share of that room, they keep that measurement
    // when laid out at exactly 30, on the same pixel, and their box ends on
    // the pixel past 30.
    c.push_back({"words of a percentage height across a row measured at most are measured at their share",
                 {[](Style& s) { s.width = P(0); },
                  0, 0, 0, 40,
                  {{[](Style& s) {
                        s.padding[int(Edge::Right)] = P(7);
                        s.height = P(40);
                        s.minWidth = Pct(75);
                    },
                    0, 0, 7, 40,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(7);
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(40);
                          s.minHeight = P(40);
                      },
                      0, 0, 40, 40,
                      {{[](Style& s) { s.height = Pct(75); }, 0, 0, 12, 31, {}, WrappedWords<12>}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    c.push_back({"words offered nothing at most inside margins that moved are measured again",
                 {nullptr,
                  0, 0, 250, 830,
                  {{[](Style& s) { s.minWidth = P(250); },
                    0, 0, 250, 830,
                    {{[](Style& s) {
                          s.margin[int(Edge::Horizontal)] = Pct(2.5f);
                          s.alignSelf = Align::Center;
                          s.minWidth = Pct(33.3f);
                          s.maxWidth = P(0);
                      },
                      83.375f, 0, 83.25f, 830, {}, WrappedWords<83>}}}}},
                 NaN, NaN, Direction::RTL});
    c.push_back({"words asked for a size above nothing are not answered by a request below nothing",
                 {nullptr,
                  0, 0, 18, 1009,
                  {{[](Style& s) {
                        s.padding[int(Edge::All)] = P(7);
                        s.width = P(17.5f);
                    },
                    0, 0, 18, 1009,
                    {{[](Style& s) {
                          s.padding[int(Edge::All)] = P(2.5f);
                          s.minWidth = Pct(10);
                      },
                      7, 7, 5, 995,
                      {{[](Style& s) { s.margin[int(Edge::Left)] = Pct(1); }, 2, 2, 1, 990, {},
                        WrappedWords<99>}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Words below a margin of 2.5, 33.3 % high, are measured at the 16.98
    // that share of their column's 51 gives, and then, once the column
    // comes to its content, at the 16 of their padding: offered 18.5 with
    // the margin, on the pixel of the 19.48 they were offered first, they
    // keep the 16.98 (rounded up to 18 below their top at 6.5).
    c.push_back({"words keep a fractional height asked for on the same pixel with their margin",
                 {[](Style& s) { s.maxHeight = P(59); }, 0, 0, 48, 27,
                  {{[](Style& s) { s.border[int(Edge::Vertical)] = 4; }, 0, 0, 48, 27,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(2.5f);
                          s.padding[int(Edge::Bottom)] = P(16);
                          s.height = Pct(33.3f);
                      },
                      0, 6, 48, 18, {}, WrappedWords<48>}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Words 68 wide, ended across a column of a reversed row, are measured
    // at most the 14.8 the row offers the column while it is measured, and
    // then at most the 15 inside the column once it comes to 16 wide: the
    // two rooms fall on the same pixel, so the words keep their 14.8, and
    // that fraction rounds their box up to 16 from its place at 16.5.
    c.push_back({"words keep a width measured at most a room on the same pixel as the room now",
                 {[](Style& s) { s.margin[int(Edge::All)] = P(4); },
                  4, 4, 49, 82,
                  {{[](Style& s) {
                        s.margin[int(Edge::Start)] = Pct(7);
                        s.position[int(Edge::Right)] = P(2.5f);
                        s.border[int(Edge::All)] = 4;
                        s.border[int(Edge::Left)] = 2;
                        s.flexDirection = FlexDirection::RowReverse;
                    },
                    -2, 0, 45, 82,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = P(12);
                          s.border[int(Edge::End)] = 1;
                      },
                      14, 16, 16, 50,
                      {{[](Style& s) { s.alignSelf = Align::FlexEnd; }, 1, 0, 16, 50, {}, WrappedWords<68>},
                       {[](Style& s) {
                            s.margin[int(Edge::Right)] = P(4);
                            s.padding[int(Edge::Start)] = P(7);
                            s.border[int(Edge::End)] = 4;
                        },
                        1, 50, 11, 0}}}}}}},
                 57.25f, NaN, Direction::RTL, 1.0f});
    // Words reaching to the top of a reversed column 1586.135 high, below
    // boxes 250, 776 and 0.045 high: back from the column's end, their
    // 560.09 taken off first and then the 1026.045 before them, they start
    // at -0.00012, which rounds down to -1 (from -0.00006 they would round
    // to 0), and their box reaches to 561 below it.
    c.push_back({"a box back from a reversed column's end takes off its size before its offset",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::ColumnReverse;
                      s.height = P(1586.135f);
                  },
                  0, 0, 10, 1586,
                  {{[](Style& s) { s.height = P(250); }, 0, 1336, 10, 250},
                   {[](Style& s) { s.height = P(776); }, 0, 560, 10, 776},
                   {[](Style& s) { s.height = P(0.045f); }, 0, 560, 10, 0},
                   {[](Style& s) { s.height = P(560.09f); }, 0, -1, 10, 562, {}, WrappedWords<4>}}},
                 10, NaN, Direction::LTR, 1.0f});
    // Back from the far side of a reversed axis, along it or across, a box's
    // offset counts the container's leading padding in, and comes off the
    // container's size less the box: words 60 wide after a padding of
    // 0.5676 and a margin of 7, in a box 628.5675 wide, start at 560.99988
    // and round down to 560 (counted from the padding edge they start at
    // 560.99994, within the rounding's reach of 561).
    for (const auto& [name, direction, dir, margin] :
         {std::tuple{"a box back from a reversed row's end counts the leading padding in its offset",
                     FlexDirection::RowReverse, Direction::LTR, Edge::End},
          std::tuple{"a box back from a right-to-left column's far side counts the leading padding in its offset",
                     FlexDirection::Column, Direction::RTL, Edge::Start}}) {
        c.push_back({name,
                     {[direction = direction](Style& s) {
                          s.flexDirection = direction;
                          s.alignItems = Align::FlexStart;
                          s.width = P(628.567505f);
                          s.padding[int(Edge::All)] = P(0.567596197f);
                      },
                      0, 0, 629, 11,
                      {{[margin = margin](Style& s) { s.margin[int(margin)] = P(7); }, 560, 0, 60, 10, {}, Words}}},
                     NaN, NaN, dir, 1.0f});
    }
    // The words on the second line of this wrapping row are measured at the
    // 20.25 their aspect ratio gives their width of 30.37 while the lines are
    // sized, and then at the 20 their two lines of content take; the line is
    // 20 high, and laid out at exactly 20 they take the measurement of 20,
    // which answers it as it stands, before the earlier one that rounds to
    // the same pixel (and would have rounded up to 21, having a fraction).
    {
        const auto grown = [](Style& s) {
            s.padding[int(Edge::Left)] = Pct(1);
            s.flex = 3;
            s.aspectRatio = 1.5f;
        };
        const auto wrapReverseRow = [](Style& s) {
            s.padding[int(Edge::Horizontal)] = P(4);
            s.flexDirection = FlexDirection::RowReverse;
            s.flexWrap = flex::Wrap::Wrap;
        };
        c.push_back(
            {"words measured at a fractional height and at their whole one are laid out at the whole one",
             {[](Style& s) { s.width = P(40); },
              0, 0, 40, 0,
              {{[](Style& s) { s.positionType = flex::PositionType::Absolute; },
                0, 0, 88, 11,
                {{[](Style& s) {
                      s.margin[int(Edge::Start)] = P(2.5f);
                      s.width = P(85);
                  },
                  3, 0, 85, 0},
                 {wrapReverseRow, 0, 0, 88, 28,
                  {{[](Style& s) { s.flexBasis = P(40); }, 44, 0, 40, 8},
                   {[](Style& s) { s.border[int(Edge::All)] = 4; }, 36, 0, 8, 8},
                   {[](Style& s) {
                        s.margin[int(Edge::Horizontal)] = Pct(7);
                        s.minWidth = P(10);
                    },
                    20, 0, 10, 8},
                   {[](Style& s) { s.flexBasis = Pct(33.3f); }, 73, 8, 11, 20},
                   {grown, 42, 8, 31, 20, {}, WrappedWords<32>},
                   {[](Style& s) {
                        s.margin[int(Edge::End)] = P(12);
                        s.flexGrow = 3;
                        s.maxWidth = Pct(33.3f);
                    },
                    4, 8, 26, 20}}}}}}},
             NaN, NaN, Direction::LTR, 1.0f});
    }
    // Without a ratio the first measurement that answers is taken, as the
    // layout library takes it: the words are measured 33.3 wide while the
    // box's padding of 1 % has no width to refer to, and then 32.63 wide
    // inside the third it comes to; laid out at 32.63, on the pixel of
    // 33.3, they keep the first width, and reach past the box's padding.
    c.push_back({"words without a ratio take the first measurement on the pixel of their exact width",
                 {nullptr,
                  0, 0, 33, 20,
                  {{nullptr,
                    0, 0, 33, 20,
                    {{[](Style& s) {
                          s.padding[int(Edge::All)] = Pct(1);
                          s.width = P(33.3f);
                      },
                      0, 0, 33, 20, {{nullptr, 0, 0, 34, 20, {}, Words}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // The column is measured first in the 8 its row leaves it, where the
    // words have 4 beside their start margin of 4 and come to 4 wide, 11
    // lines high; the words above then take the column to 87, and the words
    // below, asked for their max of 5, keep what they measured in 4: the
    // layout library compares that max with the 8 their margin box was
    // offered. A max of 8 passes that room, and they are measured again.
    for (const float max : {5.0f, 8.0f}) {
        const bool kept = max < 8;
        c.push_back({kept ? "words held at a max within the room their margin box had keep what they measured there"
                          : "words held at a max past the room their margin box had are measured again",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.width = P(20);
                      },
                      0, 0, 20, kept ? 160.0f : 110.0f,
                      {{[](Style& s) { s.padding[int(Edge::Left)] = P(12); },
                        0, 0, 87, kept ? 160.0f : 110.0f,
                        {{[](Style& s) { s.aspectRatio = 1.5f; }, 12, 0, 75, 50, {}, WrappedWords<39>},
                         {[max](Style& s) {
                              s.margin[int(Edge::Start)] = P(4);
                              s.alignSelf = Align::FlexStart;
                              s.maxWidth = P(max);
                          },
                          16, 50, kept ? 4.0f : 8.0f, kept ? 110.0f : 60.0f, {}, WrappedWords<43>}}}}},
                     NaN, NaN});
    }
    // The box holding the words is measured at most 6 wide, where nothing
    // is left inside its padding and border and the words' room is 7 below
    // nothing; shrunk to 9.5 it has 1.5 inside, and the room 5.5 below
    // nothing is another request: the words are measured again, and their
    // right padding of 7 % comes to 0.105.
    c.push_back({"words offered at most nothing again, less far below it, take their percentage padding afresh",
                 {nullptr,
                  0, 0, 10, 270,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.width = P(10);
                    },
                    0, 0, 10, 270,
                    {{[](Style& s) {
                          s.margin[int(Edge::Left)] = P(4);
                          s.padding[int(Edge::Start)] = P(4);
                          s.border[int(Edge::Start)] = 4;
                          s.flexShrink = 0.5f;
                      },
                      4, 0, 9.5f, 270,
                      {{[](Style& s) {
                            s.margin[int(Edge::Right)] = P(7);
                            s.padding[int(Edge::End)] = P(4);
                            s.padding[int(Edge::Right)] = Pct(7);
                            s.alignSelf = Align::SpaceAround;
                        },
                        0, 0, 4.105f, 270, {}, WrappedWords<27>}}}}}}},
                 NaN, NaN, Direction::RTL});
    // The box holding the words is measured first with no width, where the
    // words' bottom padding of 10 % is nothing: they are measured then, 17.5
    // wide and at most 15 high, though their width is their own, and keep
    // that measurement once the box comes to its width of 17.5 (a padding of
    // 1.75 would make them 41.75).
    c.push_back({"words of a width of their own are measured where their percentage padding is nothing yet",
                 {nullptr, 0, 0, 17.5f, 15,
                  {{[](Style& s) { s.height = P(15); }, 0, 0, 17.5f, 15,
                    {{[](Style& s) {
                          s.padding[int(Edge::Bottom)] = Pct(10);
                          s.width = P(17.5f);
                      },
                      0, 0, 17.5f, 40, {}, Words}}}}},
                 NaN, NaN});
    // The row is measured in the 60 its column came to: its item's height
    // of 60 is held at 75 % of that, 45, and so is the row; laid out in the
    // row's 45, the item comes to 75 % of that. (The item's margins of 4 %
    // of no width are nothing, but make it more than a plain leaf.)
    c.push_back({"a row sized by its content holds its item at a percentage max across of the room offered",
                 {nullptr, 0, 0, 0, 60,
                  {{nullptr, 0, 0, 0, 60,
                    {{Row, 0, 0, 0, 45,
                      {{[](Style& s) {
                            s.margin[int(Edge::All)] = Pct(4);
                            s.height = P(60);
                            s.maxHeight = Pct(75);
                        },
                        0, 0, 0, 33.75f}}}}}}},
                 NaN, NaN});
    // Measured at most the 10 of their max, the words come to their top
    // padding of 12, past that max; laid out at exactly 12, their min of 25
    // holds them, above the max.
    c.push_back({"words whose padding took them past their max are held at their min above it",
                 {nullptr, 0, 0, 60, 250,
                  {{[](Style& s) { s.height = P(250); }, 0, 0, 60, 250,
                    {{[](Style& s) {
                          s.padding[int(Edge::Top)] = P(12);
                          s.minHeight = P(25);
                          s.maxHeight = P(10);
                      },
                      0, 0, 60, 25, {}, Words}}}}},
                 NaN, NaN});
    // Measured with nothing for its 75 % to refer to, the item makes its
    // line and the open wrapping row 60 high; laid out under that row, its
    // item's height is 45 and so is it, and so its line: the empty item
    // beside it is stretched to 45 too, though the row stays 60.
    c.push_back({"an item in an open wrapping row is laid out under the height its measurement gave the row",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 0, 60,
                  {{nullptr, 0, 0, 0, 45,
                    {{[](Style& s) { s.height = Pct(75); }, 0, 0, 0, 45,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}},
                   {nullptr, 0, 0, 0, 45}}},
                 NaN, NaN});
    // The same with a margin along the row: the item is laid out again at
    // its line's 45, and its item's 75 % is of that.
    c.push_back({"an item with margins in an open wrapping row is laid out again at its line's height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 3, 60,
                  {{[](Style& s) { s.margin[int(Edge::Left)] = P(3); }, 3, 0, 0, 45,
                    {{[](Style& s) { s.height = Pct(75); }, 0, 0, 0, 33.75f,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}},
                   {nullptr, 3, 0, 0, 45}}},
                 NaN, NaN});
    // A wrapping column in a wrapping row 120 high is laid out in those
    // 120 at most, where its growing row takes half, 60, and then again
    // with its lines open, where that row takes nothing. A leaf of that
    // row with a 75 % min height is laid out there for the same request as
    // before under an owner of nothing: its min is 75 % of that, not of
    // the 60 of the layout before, and it keeps its own height of 5.
    c.push_back({"a leaf laid out again in a column with its lines open takes its percentage min of its owner there",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(320);
                      s.height = P(120);
                  },
                  0, 0, 320, 120,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                    0, 0, 0, 125,
                    {{[](Style& s) {
                          s.flexDirection = flex::FlexDirection::Row;
                          s.flex = 0.5f;
                      },
                      0, 0, 0, 0,
                      {{[](Style& s) {
                            s.height = P(5);
                            s.minHeight = Pct(75);
                        },
                        0, 0, 0, 5}}},
                     {[](Style& s) { s.height = P(125); }, 0, 0, 0, 125}}}}},
                 NaN, NaN});
    // Margins that cancel out, along the row or across it, leave the item
    // its first layout, as none would: its item's 75 % stays of the 60.
    for (const bool across : {false, true})
        c.push_back({across ? "an item whose margins across cancel keeps its layout in an open wrapping row"
                            : "an item whose margins along the row cancel keeps its layout in an open wrapping row",
                     {[](Style& s) {
                          s.flexDirection = flex::FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 0, 60,
                      {{[across](Style& s) {
                            s.margin[int(across ? Edge::Top : Edge::Left)] = P(3);
                            s.margin[int(across ? Edge::Bottom : Edge::Right)] = P(-3);
                        },
                        across ? 0.0f : 3.0f, across ? 3.0f : 0.0f, 0, 45,
                        {{[](Style& s) { s.height = Pct(75); }, 0, 0, 0, 45,
                          {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}},
                       {nullptr, 0, 0, 0, 45}}},
                     NaN, NaN});
    // So is an item with a percentage padding: its 10 % of the row's 100
    // does not keep it from being laid out under the 60 its line measured.
    c.push_back({"an item with a percentage padding in an open wrapping row is laid out under its line's height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(100);
                  },
                  0, 0, 100, 60,
                  {{[](Style& s) { s.padding[int(Edge::Left)] = Pct(10); }, 0, 0, 10, 45,
                    {{[](Style& s) { s.height = Pct(75); }, 10, 0, 0, 45,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}},
                   {nullptr, 10, 0, 0, 45}}},
                 NaN, NaN});
    // And one with a percentage limit: its min of 10 % of the row's 100.
    c.push_back({"an item with a percentage min in an open wrapping row is laid out under its line's height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(100);
                  },
                  0, 0, 100, 60,
                  {{[](Style& s) { s.minWidth = Pct(10); }, 0, 0, 10, 45,
                    {{[](Style& s) { s.height = Pct(75); }, 0, 0, 10, 45,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 10, 60}}}}},
                   {nullptr, 10, 0, 0, 45}}},
                 NaN, NaN});
    // A percentage min within the item counts too: under the 60 its
    // measurement gave the row, its first item's min is 30, and the item
    // comes to 90, past the row, which stays 60; its line, and so the
    // empty item beside it, is 90.
    c.push_back({"a percentage min within an item of an open wrapping row refers to the row's measured height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 0, 60,
                  {{nullptr, 0, 0, 0, 90,
                    {{[](Style& s) { s.minHeight = Pct(50); }, 0, 0, 0, 30},
                     {[](Style& s) { s.height = P(60); }, 0, 30, 0, 60}}},
                   {nullptr, 0, 0, 0, 90}}},
                 NaN, NaN});
    // Across an open wrapping column the same holds for percentage margins
    // within an item: measured with no width, the leaf's margin of 10 % was
    // nothing and the column came to the leaf's min of 60; under its line
    // the margin is 6, and the item comes to 66, past the column.
    c.push_back({"percentage margins within an item of an open wrapping column refer to its line's width",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                  0, 0, 60, 0,
                  {{nullptr, 0, 0, 66, 0,
                    {{[](Style& s) {
                          s.margin[int(Edge::Right)] = Pct(10);
                          s.minWidth = P(60);
                      },
                      0, 0, 60, 0}}}}},
                 NaN, NaN});
    // A leaf laid out again for the request it had keeps its box: at its
    // basis of nothing (taken while the column's height was open) it is held
    // at its min of 10 % of the 20 the column was laid out under its line
    // in, and stays 2 high when the column, its bottom margin laying it out
    // again, comes to its 22.
    c.push_back({"a leaf laid out again for its earlier request keeps the box its percentage min gave it",
                 {WrapRow,
                  0, 0, 0, 24,
                  {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(4); },
                    0, 0, 0, 22,
                    {{[](Style& s) {
                          s.flexBasis = Pct(75);
                          s.minHeight = Pct(10);
                      },
                      0, 0, 0, 2},
                     {[](Style& s) { s.height = P(20); }, 0, 2, 0, 20}}}}},
                 NaN, NaN});
    // Where the lines do not stretch, every item to stretch is laid out
    // under its line, however little it holds in percentages. An absolute
    // box's horizontal margins of 1 % (right to left, moved 2.5 from its
    // start) then refer to the line's width of 4 that a padding and border
    // gave its sibling, and it stands at 2, not 1.
    c.push_back({"an absolute box's percentage margins in an item of an open wrapping column refer to its line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; },
                  0, 0, 4, 4,
                  {{nullptr, 0, 0, 4, 4,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.margin[int(Edge::Horizontal)] = Pct(1);
                          s.position[int(Edge::Horizontal)] = P(2.5f);
                      },
                      2, 0, 0, 0},
                     {[](Style& s) {
                          s.padding[int(Edge::Left)] = Pct(4);
                          s.border[int(Edge::All)] = 2;
                      },
                      0, 0, 4, 4}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // Laid out so, an item of a column lays its absolute boxes out with
    // their width open, as it does when stretched as offered: words 11 wide
    // keep one line beside a padding of 4 that leaves the item no room.
    c.push_back({"an item of a wrapping column laid out under its line lays absolute words out with their width open",
                 {nullptr, 0, 0, 4, 0,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; },
                    0, 0, 4, 0,
                    {{[](Style& s) { s.padding[int(Edge::Left)] = P(4); },
                      0, 0, 4, 0,
                      {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 4, 0, 11, 10, {},
                        WrappedWords<11>}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A wrapping column under the line of a row given no height breaks
    // within that nothing, each item a line of its own, and comes to its
    // longest line, as it does when laid out as an open column elsewhere:
    // reversed, its items end in that 3, not in the nothing offered.
    c.push_back({"a wrapping column laid out under a row's line of nothing comes to its longest line",
                 {WrapRow,
                  0, 0, 100, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::ColumnReverse;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 15, 3,
                    {{[](Style& s) {
                          s.width = P(10);
                          s.height = P(2);
                      },
                      0, 1, 10, 2},
                     {[](Style& s) {
                          s.width = P(5);
                          s.height = P(3);
                      },
                      10, 0, 5, 3}}}}},
                 100, 0});
    // Laid out again at its line's size for its top margin, such a column
    // is laid out afresh there, not answered by its open layout: its item's
    // leaf of 100 % then refers to the 120 the column came to, and passes it.
    c.push_back({"a wrapping column laid out again for its margin under a row's line is laid out afresh",
                 {WrapRow,
                  0, 0, 0, 62.5f,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.margin[int(Edge::Top)] = P(2.5f);
                    },
                    0, 2.5f, 0, 120,
                    {{nullptr, 0, 0, 0, 180,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60},
                       {[](Style& s) { s.height = Pct(100); }, 0, 60, 0, 180}}}}}}},
                 NaN, NaN});
    // So is a wrapping row under the line of a column given no width: its
    // leaves 3 and 1 wide each take a line, and it is 3 wide, the longest.
    c.push_back({"a wrapping row laid out under a column's line of nothing comes to its longest line",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; },
                  0, 0, 0, 6,
                  {{WrapRow, 0, 0, 3, 6,
                    {{[](Style& s) {
                          s.width = P(3);
                          s.height = P(2);
                      },
                      0, 0, 3, 2},
                     {[](Style& s) {
                          s.width = P(1);
                          s.height = P(4);
                      },
                      0, 2, 1, 4}}}}},
                 0, NaN});
    // The percentage may lie deeper, under items sized by their content:
    // laid out under the row's 60, the box between comes to 45, and laid
    // out at that its item's 75 % is 33.75.
    c.push_back({"a percentage deeper within an item of an open wrapping row refers to the row's measured height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 0, 60,
                  {{nullptr, 0, 0, 0, 45,
                    {{nullptr, 0, 0, 0, 45,
                      {{[](Style& s) { s.height = Pct(75); }, 0, 0, 0, 33.75f,
                        {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}}}},
                   {nullptr, 0, 0, 0, 45}}},
                 NaN, NaN});
    // A wrapping column laid out so is not held at its line: under the 24
    // its measurement gave the row, its first item's 50 % is 12, which with
    // margins of 7 makes a column of 26 alone, its second item breaking to
    // a column of its own, and the column reaches those 26 (as its line,
    // and the empty item beside it, do), though the row stays 24.
    c.push_back({"a wrapping column of an open wrapping row is its longest column past its line's height",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 0, 24,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 0, 26,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(7);
                          s.height = Pct(50);
                      },
                      0, 7, 0, 12},
                     {[](Style& s) { s.height = P(10); }, 0, 0, 0, 10}}},
                   {nullptr, 0, 0, 0, 26}}},
                 NaN, NaN});
    // Measured open, the column is 20 wide from its item's margins of 1 %
    // of the row's 1000 (and so 20 long); laid out under its line at those
    // 20, the margins are 1 % of 20, and the column reaches only the 0.4
    // they then take, not the 20 of the margins its item's basis was taken
    // with.
    c.push_back({"a wrapping column of an open wrapping row reaches its item's percentage margins as laid out",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(1000);
                  },
                  0, 0, 1000, 0.4f,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 20, 0.4f,
                    {{[](Style& s) { s.margin[int(Edge::All)] = Pct(1); }, 0.2f, 0.2f, 0, 0}}}}},
                 NaN, NaN});
    // A margin beside the column leaves it 995 to be measured in: its
    // item's margins of 1 % are 9.95 there, and it comes to 19.9 wide.
    // Its item's basis and those margins pass the row's 57.25, so it is
    // laid out at most its longest column, and that column counts the
    // margins as they are at those 19.9 (0.199 each), not the 9.95 its
    // item's basis was first taken with: 60.398 long, not 79.9.
    c.push_back({"a wrapping column laid out at most its longest column counts margins of the width it came to",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 1000, 57.25f,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.margin[int(Edge::Horizontal)] = P(2.5f);
                    },
                    2.5f, 0, 19.9f, 60.398f,
                    {{[](Style& s) { s.margin[int(Edge::All)] = Pct(1); }, 0.199f, 0.199f, 0, 60,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 0, 60}}}}}}},
                 1000, 57.25f});
    // On the first of two lines the item is laid out under the 60 its
    // measurement gave that line, not the 160 of the container: its item's
    // 50 % is 30, the line comes to that, and the second line follows it,
    // while the container keeps its 160.
    c.push_back({"an item on one of an open wrapping row's lines is laid out under the height its line measured",
                 {[](Style& s) {
                      s.flexDirection = flex::FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.width = P(10);
                  },
                  0, 0, 10, 160,
                  {{[](Style& s) { s.width = P(10); }, 0, 0, 10, 30,
                    {{[](Style& s) { s.height = Pct(50); }, 0, 0, 10, 30,
                      {{[](Style& s) { s.height = P(60); }, 0, 0, 10, 60}}}}},
                   {[](Style& s) {
                        s.width = P(10);
                        s.height = P(100);
                    },
                    0, 30, 10, 100}}},
                 NaN, NaN});
    // So is one in a wrapping row 260 high where its items break into lines
    // or pass its width: measured, its item's 50 % is 130, and so is its
    // line; laid out under that, the item is 65 high and so is the line.
    // Where its one item fits, the item keeps the 130 it was measured to.
    const auto underLines = [&](const char* name, float width, float itemWidth, float itemHeight, bool second) {
        std::vector<Box> items = {{[itemWidth](Style& s) { s.width = P(itemWidth); }, 0, 0, itemWidth, itemHeight,
                                   {{[](Style& s) { s.height = Pct(50); }, 0, 0, itemWidth, itemHeight}}}};
        if (second)
            items.push_back({[](Style& s) {
                                 s.width = P(30);
                                 s.height = P(100);
                             },
                             0, itemHeight, 30, 100});
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = flex::FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, width, 260, items},
                     width, 260});
    };
    underLines("an item on the first of a high wrapping row's lines is laid out under its measured line", 50, 30, 65,
               true);
    underLines("an item passing a high wrapping row's width is laid out under its measured line", 20, 50, 65, false);
    underLines("an item that fits a high wrapping row's one line keeps its measured layout", 60, 50, 130, false);
    // A line of a wrapping row whose bases fit, set past the row's height
    // by another item's 120, has the item it stretches take its own item's
    // 25 % basis of those 120 (30), not of the 60 it was measured in; where
    // the line stays within the row's 140 the basis of those 140 is kept.
    for (const float rowHeight : {60.0f, 140.0f}) {
        const float basis = rowHeight < 120 ? 30.0f : 35.0f;
        c.push_back({"an item stretched past a wrapping row's height takes its items' bases of its line",
                     {[](Style& s) {
                          s.flexDirection = flex::FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 50, rowHeight,
                      {{[](Style& s) { s.height = P(120); }, 0, 0, 0, 120},
                       {[](Style& s) { s.width = P(40); }, 0, 0, 40, 120,
                        {{[](Style& s) { s.flexBasis = Pct(25); }, 0, 0, 40, basis}}}}},
                     50, rowHeight});
    }
    // In a wrapping row given no room across, such an item is measured at
    // 5 and laid out under the 100 its line came to by its other item: its
    // 100 % is 100, and it comes to 105. Where an item stretched by its
    // content set the line (words 6 wide, 100 high), it is stretched to the
    // line instead, its 100 % of it passing it.
    for (const bool words : {false, true}) {
        Box first{[](Style& s) { s.height = P(100); }, 0, 0, 0, 100};
        if (words) first = {[](Style& s) { s.width = P(6); }, 0, 0, 6, 100, {}, Words};
        const float second = words ? 100.0f : 105.0f;
        c.push_back({"an item of a wrapping row given its height is laid out under a line another set",
                     {[](Style& s) {
                          s.flexDirection = flex::FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.height = P(0);
                      },
                      0, 0, first.width, 0,
                      {first,
                       {nullptr, first.width, 0, 0, second,
                        {{[](Style& s) { s.height = P(5); }, 0, 0, 0, 5},
                         {[](Style& s) { s.height = Pct(100); }, 0, 5, 0, 100}}}}},
                     NaN, NaN});
    }
    // Align-content shares out only the room the lines' measured sizes
    // leave: the second of three lines of an open-width column, measured 110
    // wide (its 50 % of the 200 offered and 10), is laid out under that at
    // 65 and the third follows at 65, but the centred lines do not move.
    c.push_back({"lines laid out again under their measured sizes are not moved by what that leaves",
                 {[](Style& s) {
                      s.alignItems = Align::FlexStart;
                      s.height = P(0);
                  },
                  0, 0, 200, 0,
                  {{[](Style& s) {
                        s.alignContent = Align::Center;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 130, 0,
                    {{[](Style& s) { s.height = P(250); }, 0, 0, 0, 250},
                     {Row, 0, 0, 65, 0,
                      {{[](Style& s) { s.width = Pct(50); }, 0, 0, 55, 0},
                       {[](Style& s) { s.width = P(10); }, 55, 0, 10, 0}}},
                     {[](Style& s) {
                          s.height = P(250);
                          s.width = P(20);
                      },
                      65, 0, 20, 250}}}}},
                 200, NaN});
    // A percentage max across counts too: measured, the words make the
    // open wrapping column 60 wide; laid out under that, their max of 30
    // wraps them into two lines, and the empty item beside is stretched to
    // the 30 their item came to.
    c.push_back({"a percentage max in an item of an open wrapping column refers to the width its measurement gave",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 60, 10,
                  {{nullptr, 0, 0, 30, 10, {{[](Style& s) { s.maxWidth = Pct(50); }, 0, 0, 30, 20, {}, Words}}},
                   {nullptr, 0, 10, 30, 0}}},
                 NaN, NaN});
    // A percentage min counts too: measured, the item is 250 high; under
    // that its second item's min is 62.5, and it comes to 312.5, more than
    // the row it is laid out under; laid out again at that (its margin),
    // the min is 78.125. The wrap-reverse row stays 250, so the item reaches
    // above it.
    c.push_back({"a percentage min in an item of an open wrapping row refers to the row's height, then its line's",
                 {nullptr, 0, 0, 1, 250,
                  {{[](Style& s) {
                        s.flexDirection = flex::FlexDirection::Row;
                        s.flexWrap = flex::Wrap::WrapReverse;
                    },
                    0, 0, 1, 250,
                    {{[](Style& s) { s.margin[int(Edge::Start)] = P(1); }, 1, -62.5f, 0, 312.5f,
                      {{[](Style& s) { s.minHeight = P(250); }, 0, 0, 0, 250},
                       {[](Style& s) { s.minHeight = Pct(25); }, 0, 250, 0, 78.125f}}}}}}},
                 NaN, NaN});
    // A wrapping row whose 50 % width its column, offered at most 100, cannot
    // resolve breaks its lines at the 50 it is offered as that share, but
    // comes to its content: 30 wide where its lines are 30 and 25 (the 25
    // not moved to the end), and 80 where one item is 80.
    const auto shareOfRoom = [&](const char* name, float width, std::vector<Box> items) {
        std::vector<Box> laid;
        float top = 0;
        for (Box& item : items) {
            laid.push_back({item.style, 0, top, item.width, 10});
            top += 10;
        }
        c.push_back({name,
                     {[](Style& s) { s.maxWidth = P(100); }, 0, 0, width, top,
                      {{[](Style& s) {
                            s.width = Pct(50);
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.justifyContent = Justify::FlexEnd;
                        },
                        0, 0, width, top, laid}}},
                     NaN, NaN});
    };
    const auto fixedItem = [](float w) {
        return Box{[w](Style& s) {
                       s.width = P(w);
                       s.height = P(10);
                   },
                   0, 0, w, 10};
    };
    // Across, such a wrapping column centres its lines in the 50 it was
    // offered, though it comes to their 20 or 30: its one line of plain
    // leaves at 15, or its two lines, one with an item of its own, at 10.
    for (const bool nested : {false, true}) {
        std::vector<Box> items = {{[](Style& s) {
                                       s.width = P(20);
                                       s.height = P(10);
                                   },
                                   nested ? 10.0f : 15.0f, 0, 20, 10}};
        if (nested)
            items.push_back({[](Style& s) {
                                 s.width = P(10);
                                 s.height = P(10);
                             },
                             30, 0, 10, 10, {{nullptr, 0, 0, 10, 0}}});
        const float width = nested ? 30.0f : 20.0f;
        c.push_back({"a wrapping column offered its percentage share aligns its lines in it",
                     {[](Style& s) { s.maxWidth = P(100); }, 0, 0, width, 10,
                      {{[nested](Style& s) {
                            s.width = Pct(50);
                            s.flexWrap = flex::Wrap::Wrap;
                            s.alignContent = Align::Center;
                            if (nested) s.height = P(10);
                        },
                        0, 0, width, 10, items}}},
                     NaN, NaN});
    }
    shareOfRoom("a wrapping row offered its percentage share takes its lines' size", 30, {fixedItem(30), fixedItem(25)});
    shareOfRoom("a wrapping row offered its percentage share takes an item wider than it", 80, {fixedItem(80)});
    // Its one line of a stretched leaf wider than that share (12 past 10)
    // still fits the row, which is as long as the line: the leaf was
    // measured across the whole 120, so align-content leaves the line where
    // it starts (at the far end under wrap-reverse). A max of 9 holds the
    // row below the leaf, and the line is centred as its own 12.
    for (const auto& [name, reverse, max, rowWidth, leafTop] :
         {std::tuple{"one line wider than a percentage share is not centred", false, 0.0f, 12.0f, 0.0f},
          std::tuple{"one line wider than a percentage share is not centred, wrap-reverse", true, 0.0f, 12.0f, 108.0f},
          std::tuple{"one line wider than a row's max is centred", false, 9.0f, 9.0f, 54.0f}}) {
        c.push_back({name,
                     {[](Style& s) { s.maxWidth = P(40); }, 0, 0, rowWidth, 120,
                      {{[reverse = reverse, max = max](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = reverse ? flex::Wrap::WrapReverse : flex::Wrap::Wrap;
                            s.alignContent = Align::Center;
                            s.width = Pct(25);
                            s.height = P(120);
                            if (max > 0) s.maxWidth = P(max);
                        },
                        0, 0, rowWidth, 120,
                        {{[](Style& s) { s.padding[int(Edge::All)] = P(6); }, 0, leafTop, 12, 12}}}}},
                     NaN, NaN});
    }
    // An item with an aspect ratio and children that a wrapping container
    // stretches is laid out at most the container's room across once that
    // is known, and keeps that layout at the size its line comes to: its
    // item's 7 % margins refer to that room, not to the item's own width.
    // Against 320, the item's 44.8 of margins make it that wide, mirrored
    // to the far side by wrap-reverse; in a column 30 wide (the cross size
    // of a ratio item 40 high) they are 2.1 each.
    c.push_back({"a ratio item in a wrapping column holding percentage margins refers them to the column's width",
                 {[](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; }, 0, 0, 320, 426.667f,
                  {{[](Style& s) { s.aspectRatio = 0.75f; }, 275.2f, 0, 44.8f, 426.667f,
                    {{[](Style& s) { s.margin[int(Edge::Horizontal)] = Pct(7); }, 22.4f, 0, 0, 0}}}}},
                 320, NaN});
    c.push_back({"a ratio item in a column sized by its content refers percentages within to that size",
                 {nullptr, 0, 0, 300, 40,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.alignSelf = Align::FlexStart;
                    },
                    0, 0, 30, 40,
                    {{[](Style& s) {
                          s.aspectRatio = 0.75f;
                          s.height = P(40);
                      },
                      0, 0, 4.2f, 40, {{[](Style& s) { s.margin[int(Edge::Horizontal)] = Pct(7); }, 2.1f, 0, 0, 0}}}}}}},
                 300, NaN});
    // Held at its max of 40, the ratio item's cross size is 30, though the
    // column is 200 wide: its item's 2.5 % paddings are 0.75 each.
    c.push_back({"a ratio item held at its max in a wrapping column refers percentages within to its ratio's size",
                 {nullptr, 0, 0, 200, 40,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 200, 40,
                    {{[](Style& s) {
                          s.maxHeight = P(40);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 0, 40, {{[](Style& s) { s.padding[int(Edge::Vertical)] = Pct(2.5f); }, 0, 0, 0, 1.5f}}}}}}},
                 200, NaN});
    // Measured in the row's 57.25, the leaf's 7 % paddings (4.0075 each)
    // hold the 6.67 its width of 10 gives it up at 8.015, 12.0225 wide by
    // its ratio; measured again at that width, it keeps that base size,
    // though its paddings would now be less than a point.
    c.push_back({"a ratio leaf held up by percentage paddings keeps that base size under a narrower owner",
                 {Row, 0, 0, 57.25f, 8.015f,
                  {{nullptr, 0, 0, 12.0225f, 8.015f,
                    {{[](Style& s) {
                          s.padding[int(Edge::Vertical)] = Pct(7);
                          s.width = P(10);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 12.0225f, 8.015f}}}}},
                 57.25f, NaN});
    // The ratio item stretched across the wrapping column comes to 100
    // high (150 / 1.5) and so 0 wide as its content, but its line was sized
    // 150 across by its ratio: the item at the far end of the room past it
    // counts that line so, and sits at 150 + 150.
    c.push_back({"an item at the far end of a wrapping column counts a ratio item's line as it was sized",
                 {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 150, 60,
                  {{[](Style& s) { s.aspectRatio = 1.5f; }, 0, 0, 0, 100},
                   {[](Style& s) { s.alignSelf = Align::SpaceBetween; }, 300, 0, 0, 0}}},
                 150, 60});
    // Measured under the row's 1000, the words' 2.5 % padding holds them
    // at 25 wide past their max of 10 (their ratio gives 45 from their
    // height); laid out in the columns that came to 25, they are asked for
    // that 45 again and keep the 25 measured there.
    c.push_back({"a measured ratio leaf with percentage paddings keeps the width they held it at past its max",
                 {Row, 0, 0, 1000, 30,
                  {{nullptr, 0, 0, 25, 30,
                    {{nullptr, 0, 0, 25, 30,
                      {{[](Style& s) {
                            s.padding[int(Edge::Right)] = Pct(2.5f);
                            s.height = P(30);
                            s.maxWidth = P(10);
                            s.aspectRatio = 1.5f;
                        },
                        0, 0, 25, 30, {}, Words}}}}}}},
                 1000, NaN});
    // An auto margin across does not keep a wrapping row from stretching
    // a ratio item to its line: beside the item 120 high, the one 20 wide
    // comes to 120, not to its ratio's 13.33; alone on its line, the line
    // counts it at its ratio's 80 (grown to 60 wide), not at its content's
    // nothing, and it stretches to that.
    c.push_back({"a wrapping row stretches a ratio item with an auto margin across to its line",
                 {WrapRow,
                  0, 0, 100, 120,
                  {{[](Style& s) {
                        s.width = P(10);
                        s.height = P(120);
                    },
                    0, 0, 10, 120},
                   {[](Style& s) {
                        s.margin[int(Edge::Bottom)] = Value::AutoValue();
                        s.width = P(20);
                        s.aspectRatio = 1.5f;
                    },
                    10, 0, 20, 120}}},
                 100, NaN});
    c.push_back({"a wrapping row counts a ratio item with an auto margin across at its ratio's cross size",
                 {WrapRow,
                  0, 0, 60, 80,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = Value::AutoValue();
                        s.flexGrow = 3;
                        s.aspectRatio = 0.75f;
                    },
                    0, 0, 60, 80}}},
                 60, NaN});
    // The wrapping row is sized by the item's ratio (40 high for its 30,
    // less its margins: 16); its line counts it as its content, nothing
    // less the margins, so it is not stretched and stays as its content.
    c.push_back({"a ratio item its wrapping row counts as its content stays so where its margins leave its line none",
                 {WrapRow,
                  0, 0, 100, 16,
                  {{[](Style& s) {
                        s.margin[int(Edge::Vertical)] = P(-12);
                        s.width = P(30);
                        s.aspectRatio = 0.75f;
                    },
                    0, -12, 30, 0}}},
                 100, NaN});
    // The row's item is stretched to its height of nothing, and its min
    // leaves its items less than nothing (its border takes 1): its ratio
    // item's 100 % height is then none, and its width of 85 gives it its
    // height by its ratio. (Without the min, the room is nothing and so is
    // the item's height, and its width follows that.)
    c.push_back({"a ratio item's percentage main size of room held below nothing is none",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(0);
                  },
                  0, 0, 1000, 0,
                  {{[](Style& s) {
                        s.border[int(Edge::Bottom)] = 1;
                        s.minHeight = P(0);
                    },
                    0, 0, 85, 1,
                    {{[](Style& s) {
                          s.width = P(85);
                          s.height = Pct(100);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 85, 113.333f}}}}},
                 1000, NaN});
    // So is one of room offered at most: the box sized by its content
    // offers its row at most the nothing it has, and the row's min of 0
    // leaves less than nothing inside its borders of 2. Its ratio leaf's
    // 10 % width is then none, and its height of 85 gives it 127.5 across
    // by its ratio (it came to nothing); the row and the box follow it.
    c.push_back({"a ratio item's percentage main size of room offered at most below nothing is none",
                 {[](Style& s) { s.alignItems = Align::FlexStart; },
                  0, 0, 0, 0,
                  {{nullptr,
                    0, 0, 131.5f, 0,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.border[int(Edge::Horizontal)] = 2;
                          s.width = Pct(10);
                          s.minWidth = P(0);
                      },
                      0, 0, 131.5f, 0,
                      {{[](Style& s) {
                            s.width = Pct(10);
                            s.height = P(85);
                            s.aspectRatio = 1.5f;
                        },
                        2, 0, 127.5f, 85}}}}}}},
                 0, NaN});
    // Each item is a line of its own, nothing wide; the last goes to the
    // far end of the room past the three lines before it, and of their
    // gaps counts only those after the second line: 3 + 3 past 150. The
    // same where the first item holds one, so not every item is a plain
    // leaf.
    {
        auto gapped = [](Style& s) {
            s.flexWrap = flex::Wrap::Wrap;
            s.gap[int(flex::Gutter::Column)] = 3;
        };
        auto tall = [](Style& s) { s.height = P(120); };
        auto high = [](Style& s) { s.height = P(85); };
        auto far = [](Style& s) {
            s.alignSelf = Align::SpaceBetween;
            s.height = P(50);
        };
        c.push_back({"an item at the far end of a wrapping column counts the gaps of the lines before but the first",
                     {gapped, 0, 0, 150, 100,
                      {{tall, 0, 0, 0, 120}, {high, 3, 0, 0, 85}, {high, 6, 0, 0, 85}, {far, 156, 0, 0, 50}}},
                     150, 100});
        c.push_back({"an item at the far end of a wrapping column with a container item counts the gaps the same",
                     {gapped, 0, 0, 150, 100,
                      {{nullptr, 0, 0, 0, 120, {{tall, 0, 0, 0, 120}}},
                       {high, 3, 0, 0, 85},
                       {high, 6, 0, 0, 85},
                       {far, 156, 0, 0, 50}}},
                     150, 100});
    }
    // Two wrapping columns of no width of their own but a min of 50, each
    // of two lines (the second 20 wide): the item at the far end of its
    // first line, 5 wide, goes to the end of the min, not of its line. The
    // second column's last item holds one, so it is not laid out as plain
    // leaves.
    {
        auto column = [](Style& s) {
            s.alignSelf = Align::FlexStart;
            s.flexWrap = flex::Wrap::Wrap;
            s.height = P(10);
            s.minWidth = P(50);
        };
        auto far = [](Style& s) {
            s.alignSelf = Align::SpaceBetween;
            s.width = P(5);
            s.height = P(5);
        };
        auto box = [](Style& s) {
            s.width = P(20);
            s.height = P(40);
        };
        c.push_back({"an item at the far end of a line of a wrapping column not given its width goes to its min",
                     {nullptr, 0, 0, 100, 20,
                      {{column, 0, 0, 50, 10, {{far, 45, 0, 5, 5}, {box, 5, 0, 20, 40}}},
                       {column, 0, 10, 50, 10, {{far, 45, 0, 5, 5}, {nullptr, 5, 0, 20, 40, {{box, 0, 0, 20, 40}}}}}}},
                     100, NaN});
    }
    // Measured with its width open, the absolute box's words take their
    // basis of nothing with a padding of 10 % of no width; laid out at the
    // 60 it came to, their line does not flex them (0 high, the other item
    // 5 lower), so they keep that basis rather than the padding of 6 that
    // 10 % of 60 now gives, and their measurement with it.
    c.push_back({"an item its line does not flex keeps the basis it took before its percentage padding had a width",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.height = P(0);
                    },
                    0, 0, 60, 0,
                    {{[](Style& s) {
                          s.padding[int(Edge::Top)] = Pct(10);
                          s.flex = 0.5f;
                      },
                      0, 0, 60, 0, {}, Words},
                     {[](Style& s) {
                          s.width = P(50);
                          s.margin[int(Edge::Top)] = P(5);
                      },
                      0, 5, 50, 0}}}}},
                 NaN, NaN});
    // Measured with its width open, the column's item with an aspect ratio
    // takes a basis of nothing with a top padding of 20 % of no width; laid
    // out at the 84 the words give the column, that padding is 16.8. With a
    // right margin in points the item keeps its basis (its ratio gives it
    // no width) and the words stay at the top; with a percentage margin,
    // which referred to no width either when the basis was taken, the line
    // holds the item at its padding now, 12.6 wide by its ratio, and the
    // words come below it (nothing flexes: the column stays 10 high).
    for (const bool percentMargin : {true, false}) {
        c.push_back({percentMargin ? "a basis taken under percentage margins of no width is held at its padding now"
                                   : "a basis taken under margins in points keeps the padding it had",
                     {nullptr, 0, 0, 84, 10,
                      {{nullptr, 0, 0, 84, 10,
                        {{[percentMargin](Style& s) {
                              s.margin[int(Edge::Right)] = percentMargin ? Pct(7) : P(5);
                              s.padding[int(Edge::Top)] = Pct(20);
                              s.flexBasis = P(0);
                              s.aspectRatio = 0.75f;
                          },
                          0, 0, percentMargin ? 13.0f : 0.0f, 17},
                         {nullptr, 0, percentMargin ? 16.0f : 0.0f, 84, 10, {}, WrappedWords<84>}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // The row measures its column offered at most 1000 high; the column
    // measures its item in that less margins of 10 % of the row's 100 (980),
    // where its padding of 5 % of 100 makes it 10 high. Laid out at its 20,
    // the column measures the item again in 1000 less margins of 10 % of 20
    // (996): the same room for its margin box, so it keeps its 10.
    c.push_back({"a leaf with percentage edges keeps its measurement for the same room with its margins",
                 {Row, 0, 0, 100, 1000,
                  {{nullptr, 0, 0, 20, 1000,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = Pct(10);
                          s.padding[int(Edge::All)] = Pct(5);
                          s.width = P(20);
                      },
                      0, 2, 20, 10}}}}},
                 100, 1000});
    // The same with a box in place of the leaf: measured in the row's room
    // it is 10 high inside margins of 10, and measured again inside margins
    // of 2 it is offered the same room for its margin box, so it keeps its
    // 10, though its padding, once it is laid out, is 1 of its 20.
    c.push_back({"a box with percentage edges keeps its measurement for the same room with its margins",
                 {Row, 0, 0, 100, 1000,
                  {{nullptr, 0, 0, 20, 1000,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = Pct(10);
                          s.padding[int(Edge::All)] = Pct(5);
                          s.width = P(20);
                      },
                      0, 2, 20, 10, {{nullptr, 1, 1, 18, 0}}},
                     {nullptr, 0, 14, 20, 0}}}}},
                 100, 1000});
    // Alone in its column, with a width of its own, the box is measured in
    // the row's room all the same, though the column's size across follows
    // from that width without it.
    c.push_back({"a box with percentage edges is measured where its container's size across needs no measuring",
                 {Row, 0, 0, 100, 1000,
                  {{nullptr, 0, 0, 20, 1000,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = Pct(10);
                          s.padding[int(Edge::All)] = Pct(5);
                          s.width = P(20);
                      },
                      0, 2, 20, 10, {{nullptr, 1, 1, 18, 0}}}}}}},
                 100, 1000});
    // The item's basis of 50 passes the wrapping column's 40 (its min of
    // 50 % holds it at no less than 20). Laid out in the 100 across, its
    // items' margins are 10 and it is 20 wide, as its line is; though that
    // large already, it is laid out again at most its line's 20, and the
    // margins are 2.
    c.push_back({"an item whose line overflows is laid out again at most its line's size across",
                 {[](Style& s) {
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(40);
                  },
                  0, 0, 100, 40,
                  {{[](Style& s) {
                        s.flexBasis = P(50);
                        s.minHeight = Pct(50);
                    },
                    0, 0, 20, 50,
                    {{[](Style& s) { s.margin[int(Edge::Vertical)] = Pct(10); }, 0, 2, 20, 0},
                     {[](Style& s) {
                          s.width = P(20);
                          s.margin[int(Edge::Vertical)] = Pct(10);
                      },
                      0, 6, 20, 0}}}}},
                 100, NaN});
    // Along a row: the item 120 long passes the row's 100; measured in the
    // 80 across, its first item's 25 % is 20 and its line 20 high; laid out
    // again at most those 20, the 25 % is 5 and the item comes to 5.
    c.push_back({"an item whose row overflows is laid out again at most its line's height and may come out lower",
                 {WrapRow,
                  0, 0, 100, 80,
                  {{nullptr, 0, 0, 120, 5,
                    {{[](Style& s) { s.height = Pct(25); }, 0, 0, 120, 5},
                     {[](Style& s) { s.width = P(120); }, 0, 5, 120, 0}}}}},
                 100, 80});
    // Measured under the row's 100, the leaf's padding of 10 % makes it 10
    // high, and its margins of 10 % take its column to 30, then, measured
    // at its 20, to 14 with margins of 2. Laid out 14 high, the row measures
    // the column again: the leaf, offered at most nothing inside its
    // margins of 10, comes to its padding's 10; laid out at its 20 the
    // column offers it at most 10 inside margins of 2, just what it came to,
    // and it keeps its 10.
    c.push_back({"a leaf with percentage edges keeps the size it came to past a smaller room for a room of that size",
                 {nullptr, 0, 0, 100, 14,
                  {{Row, 0, 0, 100, 14,
                    {{nullptr, 0, 0, 20, 14,
                      {{[](Style& s) {
                            s.margin[int(Edge::Vertical)] = Pct(10);
                            s.padding[int(Edge::Top)] = Pct(10);
                            s.width = P(20);
                        },
                        0, 2, 20, 10}}}}}}},
                 100, NaN});
    // An absolute box measures its words in the 282 its containing block
    // leaves it: their padding of 12 % is 33.84 a side, and they come to
    // 127.68 by 77.68. Stretched across the box sized around them, they are
    // asked for exactly the 127.68 they came to, worked out again with a
    // float error, and keep that measurement, padding and all.
    c.push_back({"a measured leaf asked for exactly the width it came to, within float error, keeps its measurement",
                 {nullptr, 0, 0, 300, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.padding[int(Edge::Horizontal)] = P(7);
                        s.border[int(Edge::All)] = 2;
                    },
                    0, 0, 145.68f, 81.68f,
                    {{[](Style& s) { s.padding[int(Edge::All)] = Pct(12); }, 9, 2, 127.68f, 77.68f, {}, Words}}}}},
                 300, NaN});
    // A box with a min width of 0 held inside its left border of 4 leaves
    // its items -4: their margins of 10 % are -0.4 a side, and a width of
    // 50 % of that is no width. Stretched, the words take the box's room of
    // nothing less their margins, 0.8; at the start, with that width or
    // none, they are offered at most -4 less their margins, -3.2, which is
    // nothing.
    {
        struct Across {
            const char* name;
            Align align;
            Value margin, styleWidth;
            float left, top, width;
        };
        const Across kAcross[] = {
            {"a percentage width below nothing is no width: the item stretches", Align::Stretch, Pct(10), Pct(50),
             3.6f, -0.4f, 0.8f},
            {"a percentage width below nothing is no width: at the start the item has no room", Align::FlexStart,
             Pct(10), Pct(50), 3.6f, -0.4f, 0},
            {"an item at the start without a width in room below nothing has none, its margins less than nothing",
             Align::FlexStart, Pct(10), Value::AutoValue(), 3.6f, -0.4f, 0},
        };
        for (const Across& a : kAcross) {
            const Align align = a.align;
            const Value margin = a.margin, width = a.styleWidth;
            c.push_back({a.name,
                         {[](Style& s) { s.width = P(0); }, 0, 0, 0, 100,
                          {{[align](Style& s) {
                                s.border[int(Edge::Left)] = 4;
                                s.minWidth = P(0);
                                s.alignItems = align;
                            },
                            0, 0, 4, 600 + 2 * a.top,
                            {{[margin, width](Style& s) {
                                  s.margin[int(Edge::All)] = margin;
                                  s.width = width;
                              },
                              a.left, a.top, a.width, 600, {}, Words}}}}}});
        }
    }
    // A column 5 wide with a min of 5 inside its start padding of 7 leaves
    // its items -2 across. A width of 25 % of that is no width: the item, a
    // container at the start, is offered that room as it is and comes to
    // it and to the 123.4 it is offered along, as one without a width does;
    // the column then takes that height from it.
    for (const bool percent : {true, false}) {
        const Value width = percent ? Pct(25) : Value::AutoValue();
        c.push_back({percent ? "a container's percentage width of room below nothing is no width"
                             : "a container without a width in room below nothing comes to the room offered",
                     {nullptr, 0, 0, 57.25f, 123.4f,
                      {{[](Style& s) {
                            s.padding[int(Edge::Start)] = P(7);
                            s.width = P(5);
                            s.minWidth = P(5);
                        },
                        0, 0, 7, 123.4f,
                        {{[width](Style& s) {
                              s.alignSelf = Align::FlexStart;
                              s.width = width;
                          },
                          7, 0, 0, 123.4f, {{nullptr, 0, 0, 0, 0}}}}}}},
                     57.25f, 123.4f});
    }
    // A column 5 wide holds an item whose min of 1 keeps it at 5 inside its
    // padding of 12 on either side: it leaves its own items -19 across. A
    // left inset of 100 % of that moves an item back by 19, whether the item
    // lays its one line out whole or line by line (wrapping, at the start or
    // on the baseline); a stretched one on a wrapped line stays where it is
    // placed.
    {
        struct InsetBelowNothing {
            const char* name;
            flex::Wrap wrap;
            Align align;
            float left;
        };
        const InsetBelowNothing kInsets[] = {
            {"a percentage inset of room below nothing moves the item back", flex::Wrap::NoWrap, Align::FlexStart, -7},
            {"a percentage inset across a wrapped line of room below nothing moves the item back", flex::Wrap::Wrap,
             Align::FlexStart, -7},
            {"a percentage inset across a wrapped line of room below nothing moves an item on the baseline back",
             flex::Wrap::Wrap, Align::Baseline, -7},
            {"a percentage inset across a wrapped line of room below nothing leaves a stretched item in place",
             flex::Wrap::Wrap, Align::Stretch, 12},
        };
        for (const InsetBelowNothing& k : kInsets) {
            const flex::Wrap wrap = k.wrap;
            const Align align = k.align;
            c.push_back({k.name,
                         {[](Style& s) { s.width = P(5); }, 0, 0, 5, 0,
                          {{[wrap, align](Style& s) {
                                s.padding[int(Edge::Horizontal)] = P(12);
                                s.minWidth = P(1);
                                s.flexWrap = wrap;
                                s.alignItems = align;
                            },
                            0, 0, 24, 0,
                            {{[](Style& s) { s.position[int(Edge::Left)] = Pct(100); }, k.left, 0, 0, 0}}}}},
                         NaN, NaN});
        }
    }
    // An absolute row 0 high, held at its bottom border of 1 by a min of
    // nothing, leaves its items -1 across. An item's max of 10 % of that is
    // none where the item is sized across by its content: words 72 wide
    // wrapped at 10 come to their 80, at the start or at the end, in either
    // build (an inset takes the item out of the plain one), and so does a
    // container item 80 high. An item with a height of its own is still
    // held at that max, but not one whose height is 75 % of that room: that
    // is no height either, and the words come to their 80 past the end.
    {
        struct MaxOfNothing {
            const char* name;
            Align align;
            bool inset;
            bool container;
            Value height; // of the item's own style
            float top, boxHeight;
        };
        const MaxOfNothing kMaxes[] = {
            {"a percentage max across of room below nothing is none: words at the start", Align::FlexStart, false,
             false, Value::None(), 0, 80},
            {"a percentage max across of room below nothing is none: words at the end", Align::FlexEnd, false, false,
             Value::None(), -81, 80},
            {"a percentage max across of room below nothing is none: an item with an inset", Align::FlexStart, true,
             false, Value::None(), 0, 80},
            {"a percentage max across of room below nothing is none: a container item", Align::FlexStart, false, true,
             Value::None(), 0, 80},
            {"a percentage max across of room below nothing still holds an item's own height", Align::FlexStart,
             false, false, P(30), 0, 0},
            {"a percentage max across of room below nothing is none beside a percentage height of it",
             Align::FlexEnd, false, false, Pct(75), -81, 80},
        };
        for (const MaxOfNothing& k : kMaxes) {
            const Align align = k.align;
            const bool inset = k.inset;
            const Value height = k.height;
            std::vector<Box> inside;
            if (k.container) inside.push_back({[](Style& s) { s.height = P(80); }, 0, 0, 10, 80});
            const bool words = !k.container && height.unit != flex::Unit::Point;
            c.push_back({k.name,
                         {nullptr, 0, 0, 0, 0,
                          {{[](Style& s) {
                                Row(s);
                                s.positionType = flex::PositionType::Absolute;
                                s.border[int(Edge::Bottom)] = 1;
                                s.width = P(10);
                                s.height = P(0);
                                s.minHeight = P(0);
                            },
                            0, 0, 10, 1,
                            {{[align, inset, height](Style& s) {
                                  s.alignSelf = align;
                                  s.maxHeight = Pct(10);
                                  if (inset) s.position[int(Edge::Left)] = P(0);
                                  if (height.unit != flex::Unit::Undefined) s.height = height;
                              },
                              0, k.top, words || k.container ? 10.0f : 0.0f, k.boxHeight, inside,
                              words ? WrappedWords<72> : nullptr}}}}},
                         NaN, NaN});
        }
    }
    // A column offered at most 5, padded 4 a side and held by a min of 1,
    // leaves its items -3 across. An item padded 12 a side whose max is 50 %
    // of that is measured with no max, at the start or to stretch: its min
    // of 120 holds it there, and the column comes to 128.
    for (const auto& [name, align] :
         {std::pair{"a min across passes a percentage max of room below nothing: at the start", Align::FlexStart},
          std::pair{"a min across passes a percentage max of room below nothing: to stretch", Align::Auto}}) {
        const Align itemAlign = align;
        c.push_back({name,
                     {[](Style& s) {
                          s.width = P(5);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 5, 0,
                      {{[](Style& s) {
                            s.padding[int(Edge::Horizontal)] = P(4);
                            s.minWidth = P(1);
                        },
                        0, 0, 128, 0,
                        {{[itemAlign](Style& s) {
                              s.alignSelf = itemAlign;
                              s.padding[int(Edge::Horizontal)] = P(12);
                              s.minWidth = P(120);
                              s.maxWidth = Pct(50);
                          },
                          4, 0, 120, 0}}}}},
                     NaN, NaN});
    }
    // So for a column item of that row: its box comes to its items, but its
    // line still shares out its max of 10 % of the room below nothing, less
    // than none, so the item that shrinks, 40 high at a flex-shrink of 0.5,
    // gives up half its basis and comes to 20; the column is 40 high, not
    // the 60 its items would take unshrunk.
    c.push_back({"a column's percentage max of room below nothing still shrinks its line",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) {
                        Row(s);
                        s.positionType = flex::PositionType::Absolute;
                        s.border[int(Edge::Bottom)] = 1;
                        s.width = P(10);
                        s.height = P(0);
                        s.minHeight = P(0);
                    },
                    0, 0, 10, 1,
                    {{[](Style& s) {
                          s.alignSelf = Align::FlexStart;
                          s.maxHeight = Pct(10);
                      },
                      0, 0, 10, 40,
                      {{[](Style& s) {
                            s.flexShrink = 0.5f;
                            s.height = P(40);
                        },
                        0, 0, 10, 20},
                       {[](Style& s) { s.height = P(20); }, 0, 20, 10, 20}}}}}}},
                 NaN, NaN});
    // A row sized by its content, at most 17.5 high (it comes to 0). Its
    // item's height of 100 % of that room is measured as that height given
    // exactly, as the layout library measures it, so the item's width is
    // left open and its own item's max of 25 % of it holds nothing: the
    // item comes to 120, and only once laid out at that width does the max
    // hold its item at 30.
    c.push_back({"an item's percentage height of room its row's own max leaves is measured as given",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::RowReverse;
                      s.maxHeight = P(17.5f);
                  },
                  0, 0, 120, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::RowReverse;
                        s.height = Pct(100);
                    },
                    0, 0, 120, 0,
                    {{[](Style& s) {
                          s.width = P(120);
                          s.maxWidth = Pct(25);
                      },
                      90, 0, 30, 0}}}}},
                 NaN, NaN});
    // A wrapping column 50 % wide in a box sized by its content is laid out
    // at most 50 across: its lines (0, 10 and 5 across) are stretched over
    // that by a third of 35 each, but an item at space-around ends in its
    // line's own size past the lines' own sizes before it, a leaf or not.
    for (const bool leaf : {true, false}) {
        c.push_back({leaf ? "space-around on stretched lines ends in the line's own size"
                          : "space-around on stretched lines ends in the line's own size, a container too",
                     {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                      {{nullptr, 0, 0, 15, 33,
                        {{[](Style& s) {
                              s.flexWrap = flex::Wrap::Wrap;
                              s.alignContent = Align::Stretch;
                              s.width = Pct(50);
                              s.height = P(33);
                          },
                          0, 0, 15, 33,
                          {{[](Style& s) { s.alignSelf = Align::SpaceAround; }, 0, 0, 0, 0,
                            leaf ? std::vector<Box>{} : std::vector<Box>{{nullptr, 0, 0, 0, 0}}},
                           {[](Style& s) { s.width = P(10); s.height = P(250); }, 35 / 3.0f, 0, 10, 250},
                           {[](Style& s) {
                                s.width = P(5);
                                s.height = P(250);
                                s.alignSelf = Align::SpaceAround;
                            },
                            10, 0, 5, 250}}}}}}}});
    }
    // A wrapping row with a max height of 80 below its min of 120 comes to
    // 120; stretched by its container, its lines end in the 80 of its max,
    // as the layout library aligns them, but left to its content, in its 120.
    for (const auto& [name, align, firstTop] :
         {std::tuple{"lines of a box stretched across end in its max below its min", Align::Stretch, 30.0f},
          std::tuple{"lines of a box sized by its content end in its min above its max", Align::FlexStart, 70.0f}}) {
        c.push_back({name,
                     {[a = align](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = a;
                          s.height = P(200);
                      },
                      0, 0, 100, 200,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.alignContent = Align::FlexEnd;
                            s.width = P(50);
                            s.minHeight = P(120);
                            s.maxHeight = P(80);
                        },
                        0, 0, 50, 120,
                        {{[](Style& s) { s.width = P(30); s.height = P(30); }, 0, firstTop, 30, 30},
                         {[](Style& s) { s.width = P(30); s.height = P(20); }, 0, firstTop + 30, 30, 20}}}}}});
    }
    // A root 200 high with the same limits is held at its max of 80, and
    // its lines end in those 80 too, not in the 120 of its min it laid its
    // content out in; mirrored by wrap-reverse, they end at its top.
    for (const auto& [name, wrap, firstTop, secondTop] :
         {std::tuple{"lines of a root end in its max below its min", flex::Wrap::Wrap, 30.0f, 60.0f},
          std::tuple{"mirrored lines of a root end in its max below its min", flex::Wrap::WrapReverse, 20.0f, 0.0f}}) {
        c.push_back({name,
                     {[w = wrap](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = w;
                          s.alignContent = Align::FlexEnd;
                          s.width = P(50);
                          s.height = P(200);
                          s.minHeight = P(120);
                          s.maxHeight = P(80);
                      },
                      0, 0, 50, 80,
                      {{[](Style& s) { s.width = P(30); s.height = P(30); }, 0, firstTop, 30, 30},
                       {[](Style& s) { s.width = P(30); s.height = P(20); }, 0, secondTop, 30, 20}}}});
    }
    // A wrapping column 5 wide held at its min of 6 inside 8.5 of padding
    // and border leaves -2.5 across: an item at space-evenly ends there, a
    // leaf or not, 2.5 left of the padding's edge.
    c.push_back({"space-evenly in a wrapping column its min holds below its padding ends below nothing",
                 {nullptr, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.width = P(5);
                        s.minWidth = P(6);
                        s.padding[int(Edge::Left)] = P(2.5f);
                        s.border[int(Edge::All)] = 3;
                    },
                    0, 0, 8.5f, 26,
                    {{[](Style& s) { s.alignSelf = Align::SpaceEvenly; }, 3, 3, 0, 0},
                     {[](Style& s) {
                          s.alignSelf = Align::SpaceEvenly;
                          s.height = P(20);
                      },
                      3, 3, 0, 20, {{nullptr, 0, 0, 0, 0}}}}}}}});
    // A row stretched to 5 and held at its min of 10 inside a top padding of
    // 12 leaves its items -2 across: beside a 40-high item on the baseline
    // the others stretch to 40, a max of 50 % of that room (-1) holding
    // nothing and a max of 0 % of it (0) holding the item at nothing.
    for (const float maxPct : {50.0f, 0.0f}) {
        const float stretched = maxPct > 0 ? 40 : 0;
        c.push_back({maxPct > 0 ? "stretched below nothing, a max of a share of that room holds nothing"
                                : "stretched below nothing, a max of none of that room holds the item at nothing",
                     {[](Style& s) { s.flexDirection = FlexDirection::Row; s.height = P(5); }, 0, 0, 100, 5,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.padding[int(Edge::Top)] = P(12);
                            s.minHeight = P(10);
                        },
                        0, 0, 5, 12,
                        {{[maxPct](Style& s) { s.maxHeight = Pct(maxPct); }, 0, 12, 0, stretched},
                         {[](Style& s) { s.width = P(5); s.height = P(40); s.alignSelf = Align::Baseline; }, 0, 12, 5, 40}}}}}});
    }
    // So does a wrapped line, 40 high from its other item.
    c.push_back({"stretched below nothing on a wrapped line, a max of a share of that room holds nothing",
                 {[](Style& s) { s.flexDirection = FlexDirection::Row; s.height = P(5); }, 0, 0, 100, 5,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.flexWrap = flex::Wrap::Wrap;
                        s.padding[int(Edge::Top)] = P(12);
                        s.minHeight = P(10);
                    },
                    0, 0, 8, 12,
                    {{[](Style& s) { s.width = P(3); s.maxHeight = Pct(50); }, 0, 12, 3, 40},
                     {[](Style& s) { s.width = P(5); s.height = P(40); }, 3, 12, 5, 40}}}}}});
    // A column sized by its content, offered at most 5 and held by a min of
    // 1 inside paddings of 4 a side, leaves its items -3 across; a 20-wide
    // item takes it to 28. Stretched there, a max of 50 % of that room
    // (-1.5) holds the other at its padding and border, or at its min.
    for (const auto& [name, padding, minWidth, width] :
         {std::tuple{"stretched below nothing in a box sized by its content, a max of that room holds the item",
                     0.0f, Value::None(), 0.0f},
          std::tuple{"stretched below nothing in a box sized by its content, a max of that room gives way to padding",
                     1.0f, Value::None(), 2.0f},
          std::tuple{"stretched below nothing in a box sized by its content, a max of that room gives way to a min",
                     0.0f, P(3), 3.0f}}) {
        const float itemPadding = padding;
        const Value itemMin = minWidth;
        c.push_back({name,
                     {[](Style& s) {
                          s.width = P(5);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 5, 0,
                      {{[](Style& s) {
                            s.padding[int(Edge::Horizontal)] = P(4);
                            s.minWidth = P(1);
                        },
                        0, 0, 28, 0,
                        {{[itemPadding, itemMin](Style& s) {
                              s.padding[int(Edge::Horizontal)] = P(itemPadding);
                              s.minWidth = itemMin;
                              s.maxWidth = Pct(50);
                          },
                          4, 0, width, 0},
                         {[](Style& s) { s.width = P(20); }, 4, 0, 20, 0}}}}},
                     NaN, NaN});
    }
    // A row offered no width, held at its min of 5 inside paddings of 7 a
    // side, leaves its items -9: a box with margins of -1 a side has its
    // base size measured in at most -9 less those, which is nothing, and so
    // comes to nothing however wide its own item.
    c.push_back({"an item's base size is measured in room below nothing less its margins, held at nothing",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.padding[int(Edge::Horizontal)] = P(7);
                      s.minWidth = P(5);
                  },
                  0, 0, 14, 0,
                  {{[](Style& s) { s.margin[int(Edge::Horizontal)] = P(-1); }, 6, 0, 0, 0,
                    {{[](Style& s) { s.padding[int(Edge::Right)] = P(12); }, 0, 0, 12, 0}}}}},
                 0, NaN});
    // Measured with no width, the words' padding of 10 % is nothing and the
    // wrapping column comes to their 60. Laid out there with their width
    // left open again, they are measured again, as their padding is now 6
    // a side, and come to 72, past the column.
    c.push_back({"a measured leaf left its width open is measured again where its percentage padding across changed",
                 {nullptr, 0, 0, 60, 10,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 60, 10,
                    {{[](Style& s) { s.padding[int(Edge::Horizontal)] = Pct(10); }, 0, 0, 72, 10, {}, Words}}}}},
                 NaN, NaN});
    // Words a wrapping column 31 wide stretches are measured at most that
    // width (31, two lines high) and laid out with their width open (45):
    // the next line follows past the 45, but align-content shares out only
    // the room the measured 31 left, -10, as the layout library aligns
    // them; at the end of the column's 5 or centred and mirrored.
    struct MeasuredLines {
        const char* name;
        Align alignContent;
        flex::Wrap wrap;
        float firstLeft, secondLeft;
    };
    for (const MeasuredLines& m :
         {MeasuredLines{"lines laid out past words measured narrower end by the room their measurement left",
                        Align::FlexEnd, flex::Wrap::Wrap, -10, 35},
          MeasuredLines{"lines laid out past words measured narrower centre and mirror by that room", Align::Center,
                        flex::Wrap::WrapReverse, -9, -19}}) {
        c.push_back({m.name,
                     {[m](Style& s) {
                          s.flexWrap = m.wrap;
                          s.alignContent = m.alignContent;
                          s.width = P(31);
                          s.height = P(5);
                      },
                      0, 0, 31, 5,
                      {{nullptr, m.firstLeft, 0, 45, 20, {}, WrappedWords<45>},
                       {nullptr, m.secondLeft, 0, 10, 10, {}, WrappedWords<10>}}},
                     NaN, NaN});
    }
    // So across the height are words their max holds at nothing there: in
    // an absolute box measured in the root's 100, their paddings of 4 % are
    // 4 and they are 8 high; laid out in the 68 the box came to, they are
    // measured again at paddings of 2.72, and their box, with their bottom
    // margin of 4 %, is 8.16 high, not 10.72.
    c.push_back({"words held at a max height of nothing are measured again where their percentage padding changed",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 68, 12,
                    {{nullptr, 0, 0, 68, 8.16f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Pct(4);
                            s.padding[int(Edge::All)] = Pct(4);
                            s.maxHeight = P(0);
                        },
                        0, 0, 68, 5.44f, {}, Words}}}}}}},
                 100, NaN});
    // Measured with no width, the words' margins of 10 % are nothing and
    // they are stretched to the row's 20. Laid out at the 160 the row came
    // to, their margins are 16 a side, and they are stretched into 20 less
    // 32: that room for their margin box is the 20 they were measured in,
    // so they keep their 20.
    c.push_back({"a leaf stretched into less than nothing inside grown margins keeps the size it had in that room",
                 {nullptr, 0, 0, 160, 20,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.height = P(20);
                    },
                    0, 0, 160, 20,
                    {{[](Style& s) { s.width = P(100); }, 0, 0, 100, 20},
                     {[](Style& s) { s.margin[int(Edge::All)] = Pct(10); }, 116, 16, 60, 20, {}, Words}}}}},
                 NaN, NaN});
    // Three lines 5, 2 and 7 high in a wrapping row 3 wide whose min height
    // of 10 is below the 14 they take: the item at space-between on the
    // middle line goes to the end of the 10 its min gives it, not of its
    // line's 2 (to 5 + 10 - 2), as a plain leaf and as a box alike.
    for (const bool box : {false, true}) {
        Box middle{[](Style& s) {
                       s.alignSelf = Align::SpaceBetween;
                       s.height = P(2);
                   },
                   0, 13, 0, 2};
        if (box) middle.children.push_back({nullptr, 0, 0, 0, 0});
        c.push_back({box ? "a box at space-between on a middle line goes to the end of its container's min across"
                         : "a leaf at space-between on a middle line goes to the end of its container's min across",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 3, 14,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.width = P(3);
                            s.minHeight = P(10);
                        },
                        0, 0, 3, 14,
                        {{[](Style& s) {
                              s.width = P(4);
                              s.height = P(5);
                          },
                          0, 0, 4, 5},
                         middle,
                         {[](Style& s) {
                              s.width = P(4);
                              s.height = P(7);
                          },
                          0, 7, 4, 7}}}}},
                     NaN, NaN});
    }
    // A row with an item on its baseline, at most 10 wide, holds an item
    // whose min of 250 is above its max of 100 %. Its margins across have
    // the row lay it out again at its line's size, which holds it at its
    // max of 10; without margins its first layout stands and its min wins.
    for (const bool margins : {true, false}) {
        c.push_back({margins ? "an item laid out again beside a baseline comes to its max below its min"
                             : "an item kept as laid out beside a baseline keeps its min above its max",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.maxWidth = P(10);
                      },
                      0, 0, 10, margins ? 8.0f : 0.0f,
                      {{[](Style& s) { s.alignSelf = Align::Baseline; }, 0, 0, 0, 0},
                       {[margins](Style& s) {
                            if (margins) s.margin[int(Edge::Vertical)] = P(4);
                            s.minWidth = P(250);
                            s.maxWidth = Pct(100);
                        },
                        0, margins ? 4.0f : 0.0f, margins ? 10.0f : 250.0f, 0}}},
                     NaN, NaN, Direction::LTR, 1});
    }
    // Words with a margin of 1 all round, their min of 33.3 above their max
    // of 17.5, beside an empty box on the baseline: the line is as high as
    // their margin box, so laid out again at it they are not measured anew
    // and keep their min, as the layout library keeps it.
    c.push_back({"words beside a baseline on a line as high as their margin box keep their min above their max",
                 {nullptr,
                  0, 0, 35.3f, 42,
                  {{nullptr,
                    0, 0, 35.3f, 42,
                    {{Row,
                      0, 0, 35.3f, 42,
                      {{[](Style& s) {
                            s.margin[int(Edge::All)] = P(1);
                            s.minWidth = P(33.3f);
                            s.maxWidth = P(17.5f);
                        },
                        1, 1, 33.3f, 40, {}, WrappedWords<61>},
                       {[](Style& s) { s.alignSelf = Align::Baseline; }, 35.3f, 0, 0, 0}}}}}}},
                 NaN, NaN});
    // A row 60 high whose width is left open comes to 172, and a box on
    // its baseline pushed down 20 makes its line 62 high, so the row lays
    // out its last item again at that line's size. That item's min of 75 %
    // is above its max of 120 only of the 172 the row came to: of the room
    // the row was offered it is nothing, and the item stays at nothing.
    c.push_back({"an item laid out again beside a baseline takes its percentage min of the room offered",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.height = P(60);
                  },
                  0, 0, 172, 60,
                  {{[](Style& s) { s.width = P(90); }, 0, 0, 90, 62},
                   {[](Style& s) { s.alignSelf = Align::Baseline; }, 90, 20, 52, 42,
                    {{[](Style& s) {
                          s.width = P(52);
                          s.height = P(10);
                      },
                      0, 0, 52, 10},
                     {[](Style& s) { s.height = P(32); }, 0, 10, 52, 32}}},
                   {[](Style& s) {
                        s.alignSelf = Align::Baseline;
                        s.width = P(30);
                        s.height = P(30);
                    },
                    142, 0, 30, 30},
                   {[](Style& s) {
                        s.minWidth = Pct(75);
                        s.maxWidth = P(120);
                    },
                    172, 0, 0, 62}}},
                 NaN, NaN});
    // A wrapping column laid out at the height its items gave it breaks its
    // lines against that height exactly, as the library does: an item whose
    // percent padding leaves a fraction of a point starts a line of its own
    // when the height less the container's edges rounds below it, so the
    // empty item before it is not stretched to its width.
    c.push_back({"a wrapping column breaks on its own content height without slack",
                 {nullptr, 0, 0, 60, 17,
                  {{[](Style& s) {
                        s.border[int(Edge::All)] = 2;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 60, 17,
                    {{nullptr, 2, 2, 0, 0},
                     {[](Style& s) {
                          s.padding[int(Edge::Vertical)] = Pct(12);
                          s.width = P(5);
                      },
                      2, 2, 5, 13}}}}},
                 60, NaN, Direction::LTR, 1});
    // A wrapping column given its height exactly breaks its lines in that
    // height offered with its margins and their sum taken off again: with a
    // top margin of 4.856 that comes a fraction short of the 12 its items
    // take, so the last starts a line of its own and the empty item is not
    // stretched to its width.
    c.push_back({"a wrapping column breaks in its height less its margins' round trip",
                 {nullptr, 0, 0, 121, 17,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(4.856f);
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 5, 121, 12,
                    {{nullptr, 0, 0, 0, 0},
                     {[](Style& s) {
                          s.width = P(48);
                          s.height = P(12);
                      },
                      0, 0, 48, 12}}}}},
                 121.4f, NaN, Direction::LTR, 1});
    // Its line's length with the gap and the next item is summed as the
    // library sums it, the item's base size and its margins before the
    // gap: after 5.842 and a gap of 3, an item 8 high between margins of -4
    // comes to 8.842, a float step past the 8.841999 the height it measured
    // leaves, so it starts a line of its own.
    c.push_back({"a wrapping column adds the gap after the item and its margins as it breaks a line",
                 {nullptr, 0, 0, 30, 33,
                  {{[](Style& s) {
                        s.gap[int(flex::Gutter::Row)] = 3;
                        s.padding[int(Edge::Vertical)] = P(12);
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 30, 33,
                    {{[](Style& s) {
                          s.width = P(5);
                          s.height = P(5.842f);
                      },
                      0, 12, 5, 6},
                     {[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(-4);
                          s.padding[int(Edge::Vertical)] = P(4);
                      },
                      5, 8, 0, 8}}}}},
                 30, NaN, Direction::LTR, 1});
    // A wrapping column offered at most the row's 10 whose items' bases
    // fit it, but whose first item's min of 33 holds it past that room, is
    // as long as its lines, 33, on one line or two, and sits at the row's
    // end past its top; bases that pass the room leave it at the 10.
    for (const int shape : {0, 1, 2}) {
        std::vector<Box> items{{[shape](Style& s) {
                                     s.height = P(shape == 2 ? 33.0f : 5.0f);
                                     if (shape != 2) s.minHeight = P(33);
                                     s.width = P(4);
                                 },
                                 0, 0, 4, 33}};
        if (shape != 0)
            items.push_back({[](Style& s) {
                                 s.height = P(2);
                                 s.width = P(3);
                             },
                             4, 0, 3, 2});
        const float width = shape == 0 ? 4.0f : 7.0f;
        const bool held = shape != 2;
        c.push_back({shape == 0   ? "a wrapping column its item's min holds past the room offered is as long as its line"
                     : shape == 1 ? "a wrapping column its item's min breaks into lines past the room is as long as they"
                                  : "a wrapping column whose bases pass the room offered is as long as that room",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.height = P(10);
                          s.alignItems = Align::FlexEnd;
                      },
                      0, 0, width, 10,
                      {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, held ? -23.0f : 0.0f, width,
                        held ? 33.0f : 10.0f, items}}},
                     NaN, NaN});
    }
    // A wrapping column offered its height at most fills that room when its
    // one item's base, past the room with its margins, is held back by a
    // max: the max then refers to the room, not to the item's held size
    // plus margins. Under a point max, as under a
    // percentage one, whether the column is stretched across or not.
    for (const bool pointMax : {false, true})
        for (const Align across : {Align::FlexStart, Align::SpaceAround, Align::Stretch}) {
            c.push_back({pointMax ? "a wrapping column its one item's point max holds back fills the room offered"
                                  : "a wrapping column its one item's percentage max holds back fills the room offered",
                         {nullptr, 0, 0, 24, 250,
                          {{[across](Style& s) {
                                s.height = P(250);
                                s.alignItems = across;
                            },
                            0, 0, 24, 250,
                            {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 24, 250,
                              {{[pointMax](Style& s) {
                                    s.margin[int(Edge::All)] = P(12);
                                    s.height = pointMax ? P(240) : Pct(100);
                                    s.maxHeight = pointMax ? P(100) : Pct(50);
                                },
                                12, 12, 0, pointMax ? 100.0f : 125.0f}}}}}}},
                         NaN, NaN});
        }
    // So it does when its one item's min holds it past its base, the item
    // centred or ended in the room: justified by that min, the line would
    // reach back less than the room (40 - 55 below nothing where centred),
    // but the column is as long as the room all the same.
    for (const Justify along : {Justify::Center, Justify::FlexEnd}) {
        const float top = along == Justify::Center ? -55.0f : -110.0f;
        c.push_back({along == Justify::Center ? "a wrapping column its one item's min holds past the room fills it, centred"
                                              : "a wrapping column its one item's min holds past the room fills it, ended",
                     {[](Style& s) { s.maxHeight = P(10); }, 0, 0, 57, 10,
                      {{[along](Style& s) {
                            s.flexWrap = flex::Wrap::Wrap;
                            s.justifyContent = along;
                        },
                        0, 0, 57, 10,
                        {{[](Style& s) {
                              s.height = P(40);
                              s.minHeight = P(120);
                          },
                          0, top, 0, 120}}}}},
                     57, NaN});
    }
    // A wrapping column stretched in a wrapping row 10 high is as tall as
    // its longest column of base sizes once they break within those 10:
    // past the row (33) where one item passes it, less than it (8) where
    // two break into columns, and not shrunk into it (80 from a width of
    // 60 at 0.75, shrinking by 2) though it could shrink; its line, and so
    // the column, is stretched to that.
    struct Column {
        const char* name;
        float tall, wide;
        std::vector<Box> boxes;
    };
    // An item 1 wide and `tall` high, at the top of the line `left` across.
    const auto bar = [](float tall, float left) {
        return Box{[tall](Style& s) {
                       s.height = P(tall);
                       s.width = P(1);
                   },
                   left, 0, 1, tall};
    };
    const Column columns[] = {
        {"a wrapping column stretched in a wrapping row is as tall as its one item past the row",
         33, 0, {{[](Style& s) { s.height = P(33); }, 0, 0, 0, 33}}},
        {"a wrapping column stretched in a wrapping row is as tall as its longest column below the row",
         8, 7,
         {{[](Style& s) {
               s.height = P(5);
               s.width = P(3);
           },
           0, 0, 3, 5},
          {[](Style& s) {
               s.height = P(8);
               s.width = P(4);
           },
           3, 0, 4, 8}}},
        {"a wrapping column stretched in a wrapping row holds its items' base sizes unshrunk",
         80, 7.5f,
         {{[](Style& s) {
               s.width = P(60);
               s.aspectRatio = 0.75f;
               s.flexShrink = 2;
           },
           0, 0, 60, 80}}},
        // Stretched to no more than that, it keeps the lines it broke in
        // the row's 10, each after the first within the length of the one
        // before: an empty item after the 12 starts a second line though
        // the 12 would hold it, and 6, 6, 2, 5, 7 take a line each (the
        // column keeps the width of the four lines its base came to).
        {"a wrapping column stretched in a wrapping row keeps the lines it broke in the row's height",
         12, 2, {bar(12, 0), bar(0, 1)}},
        {"a wrapping column stretched in a wrapping row breaks each later line within the one before it",
         7, 4, {bar(6, 0), bar(6, 1), bar(2, 2), bar(5, 3), bar(7, 4)}},
        // Its percentages of its height refer to the row's 10 it was laid
        // out in, not to its 33.
        {"a wrapping column stretched in a wrapping row resolves its items' percentage heights in the row's height",
         33, 0,
         {{[](Style& s) { s.height = P(33); }, 0, 0, 0, 33}, {[](Style& s) { s.height = Pct(25); }, 0, 0, 0, 2.5f}}},
    };
    for (const Column& col : columns)
        c.push_back({col.name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.height = P(10);
                      },
                      0, 0, col.wide, 10,
                      {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, col.wide, col.tall, col.boxes}}},
                     NaN, NaN});
    // The line after such a column is placed past the 10 the column was
    // measured to, not the 33 it came to: an item at space-between there
    // goes to 10 past that, less its own 4.
    c.push_back({"the line after a wrapping column stretched in a wrapping row is placed past its measured size",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.flexWrap = flex::Wrap::Wrap;
                      s.height = P(10);
                      s.width = P(0);
                  },
                  0, 0, 0, 10,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 0, 33,
                    {{[](Style& s) { s.height = P(33); }, 0, 0, 0, 33}}},
                   {[](Style& s) {
                        s.padding[int(Edge::Left)] = P(1);
                        s.alignSelf = Align::SpaceBetween;
                        s.height = P(4);
                    },
                    0, 16, 1, 4}}},
                 NaN, NaN});
    // A content-sized row holds text wider than the room offered, at most
    // 75 % of it wide. The row takes the text's width held in the room it
    // was offered; the text is then held at 75 % of that row and its lines
    // are counted at the width it comes to. A margin on the row takes its
    // share of the room first. A row that grows, holding text that grows,
    // holds the text at 75 % of the room it was offered less its margin,
    // not of its owner's width, and counts its lines there.
    struct Held {
        bool flexes, margin;
        float rowLeft, rowWidth, height;
    };
    for (const Held h : {Held{false, false, 8.75f, 22.5f, 40}, Held{false, true, 3.5f, 21, 40},
                         Held{true, true, 3.5f, 21, 40}, Held{true, false, 5, 30, 30}}) {
        c.push_back({"text held by a percent max of its content-sized row wraps at the width it is given",
                     {[](Style& s) {
                          s.width = P(40);
                          s.alignItems = Align::Center;
                      },
                      0, 0, 40, h.height,
                      {{[h](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            if (h.flexes) s.flex = 2;
                            if (h.margin) s.margin[int(Edge::End)] = P(12);
                        },
                        h.rowLeft, 0, h.rowWidth, h.height,
                        {{[h](Style& s) {
                              if (h.flexes) s.flexGrow = 1;
                              s.width = P(60);
                              s.maxWidth = Pct(75);
                          },
                          0, 0, h.rowWidth, h.height, {}, LongWords}}}}},
                     NaN, NaN});
    }
    // A free row whose min of 33.3 is above its max of 5 centres and ends
    // its items in the 5: the item 20 wide held at 50 % of those 5 comes to
    // 2.5 but takes its 20 out of the line, as the 35 beside it does.
    struct HeldInMax {
        Justify justify;
        float rowWidth, first, second;
    };
    for (const HeldInMax h : {HeldInMax{Justify::Center, 5, -25, 10}, HeldInMax{Justify::FlexEnd, 33.3f, -50, -15}})
        c.push_back({"an item held at a percent max of a row's max takes its own size out of the line",
                     {[h](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.justifyContent = h.justify;
                          s.minWidth = P(33.3f);
                          s.maxWidth = P(5);
                      },
                      0, 0, h.rowWidth, 0,
                      {{[](Style& s) { s.width = P(35); }, h.first, 0, 35, 0},
                       {[](Style& s) {
                            s.width = P(20);
                            s.maxWidth = Pct(50);
                        },
                        h.second, 0, 2.5f, 0}}},
                     NaN, NaN});
    // A wrapping column whose min of 50 is above its max of 17.5, offered
    // the 17.5 at most, breaks its items in the 50 that leaves: where their
    // bases pass it (on two lines or one) it fills the 50 and comes to that;
    // where they fit, its content of 29 passes its max and it comes to the
    // 17.5. Plain leaves and items with limits of their own go the same way.
    struct MinAboveMaxColumn {
        std::vector<float> heights;
        bool plain;
        float tall;
        std::vector<float> tops;
    };
    const MinAboveMaxColumn minAboveMaxColumns[] = {
        {{60, 7}, true, 50, {0, 0}},
        {{30, 25}, false, 50, {0, 0}},
        {{10, 7, 12}, true, 17.5f, {0, 10, 17}},
    };
    for (const MinAboveMaxColumn& m : minAboveMaxColumns) {
        std::vector<Box> items;
        for (size_t i = 0; i < m.heights.size(); ++i) {
            const float h = m.heights[i];
            const bool limited = !m.plain && i == 0;
            items.push_back({[h, limited](Style& s) {
                                 s.height = P(h);
                                 if (limited) s.minHeight = P(2);
                             },
                             0, m.tops[i], 0, h});
        }
        c.push_back({m.tall > 20 ? "a wrapping column whose min is above its max fills the min its items pass"
                                 : "a wrapping column whose min is above its max holds items that fit at its max",
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 100, m.tall,
                      {{[](Style& s) {
                            s.flexWrap = flex::Wrap::Wrap;
                            s.minHeight = P(50);
                            s.maxHeight = P(17.5f);
                        },
                        0, 0, 0, m.tall, items}}},
                     100, NaN});
    }
    // A wrapping root whose min of 17.5 is above its max of 0, given no
    // width, is offered its max less its margins: with none, its item of 20
    // passes that room and the min wins; a left margin of -1 offers it 1,
    // more than its max, and laid out so, never measured, it is held at
    // the max as any size of its own.
    for (const auto& [name, leftMargin, width] :
         {std::tuple{"a wrapping root whose min is above its max fills the min its item passes", 0.0f, 17.5f},
          std::tuple{"a wrapping root offered past its max by a negative margin is held at the max", -1.0f, 0.0f}}) {
        const float rootMargin = leftMargin;
        c.push_back({name,
                     {[rootMargin](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.margin[int(Edge::Left)] = P(rootMargin);
                          s.minWidth = P(17.5f);
                          s.maxWidth = P(0);
                      },
                      leftMargin, 0, width, 0, {{[](Style& s) { s.width = P(20); }, 0, 0, 20, 0}}},
                     NaN, NaN});
    }
    // A leaf whose min is above its max in a wrapping column comes to its
    // min along the column, even laid out in no room at all: no item of its
    // line flexes, so nothing holds it at the max.
    for (const flex::Wrap w : {flex::Wrap::Wrap, flex::Wrap::WrapReverse})
        c.push_back({"a wrapping column's leaf with its min above its max comes to the min",
                     {[w](Style& s) { s.flexWrap = w; }, 0, 0, 57.25f, 0,
                      {{nullptr, w == flex::Wrap::WrapReverse ? 57.25f : 0, 0, 0, 0},
                       {[](Style& s) {
                            s.minHeight = P(60);
                            s.maxHeight = P(5);
                        },
                        w == flex::Wrap::WrapReverse ? 57.25f : 0, 0, 0, 60}}},
                     57.25f, 0});
    // In an open wrapping row, an item whose own item is 100 % high with a
    // bottom margin of 7 is measured with nothing for that 100 % to refer
    // to and laid out again under the 7 its line came to: it takes the
    // margin below that, 14, and its item the line's 7. A percentage limit
    // on the inner item's width (a max or a min) changes none of that.
    for (const bool maxLimit : {true, false})
        c.push_back({"a percent height under an open wrapping row refers to its line though the item has percent limits",
                     {WrapRow, 0, 0, 0, 7,
                      {{nullptr, 0, 0, 0, 14,
                        {{[maxLimit](Style& s) {
                              s.margin[int(Edge::Bottom)] = P(7);
                              s.height = Pct(100);
                              (maxLimit ? s.maxWidth : s.minWidth) = Pct(50);
                          },
                          0, 0, 0, 7}}}}},
                     NaN, NaN});
    // A content-sized row whose min of 50 is above its max of 17.5 shrinks
    // its items into the 17.5 their bases passed and centres or ends them
    // there, not in the 50 it comes to: they stay at its start. Plain leaves
    // and an item with a min of its own go the same way.
    for (const Justify justify : {Justify::Center, Justify::FlexEnd})
        for (const bool plain : {true, false})
            c.push_back({"a row whose min is above its max ends the items it shrank in the max",
                         {[](Style& s) {
                              s.width = P(60);
                              s.alignItems = Align::FlexStart;
                          },
                          0, 0, 60, 0,
                          {{[justify](Style& s) {
                                s.flexDirection = FlexDirection::Row;
                                s.justifyContent = justify;
                                s.minWidth = P(50);
                                s.maxWidth = P(17.5f);
                            },
                            0, 0, 50, 0,
                            {{[plain](Style& s) {
                                  s.width = P(60);
                                  s.flexShrink = 1;
                                  if (!plain) s.minWidth = P(5);
                              },
                              0, 0, 10.5f, 0},
                             {[](Style& s) { s.width = P(7); }, 10.5f, 0, 7, 0}}}}},
                         NaN, NaN});
    // A box whose top margin of 50 % its owner's width passes the 30 of
    // room it is offered keeps the 10 its content measured while that width
    // was still open (and the margin nothing), as its margin box was offered
    // the same 30 then; with a bottom margin of 10 in points too. Laid out
    // against a width from the start it is measured only once, at no room,
    // and comes to nothing.
    struct PastRoom {
        bool bottom, widthKnown;
    };
    for (const PastRoom pr : {PastRoom{false, false}, PastRoom{true, false}, PastRoom{true, true}}) {
        c.push_back({pr.widthKnown ? "a box its percent margins take past its room comes to no room"
                                   : "a box its percent margins take past its room keeps its earlier measurement",
                     {[](Style& s) { s.height = P(2); }, 0, 0, 70, 2,
                      {{[](Style& s) {
                            s.height = P(30);
                            s.alignItems = Align::FlexStart;
                        },
                        0, 0, 70, 30,
                        {{[pr](Style& s) {
                              s.margin[int(Edge::Top)] = Pct(50);
                              if (pr.bottom) s.margin[int(Edge::Bottom)] = P(10);
                              s.width = P(70);
                          },
                          0, 35, 70, pr.widthKnown ? 0.0f : 10.0f,
                          {{nullptr, 0, 0, 70, 10, {}, Words}}}}}}},
                     pr.widthKnown ? 70.0f : NaN, NaN});
    }
    // A wrapping row offered at most 28 (40 less its margin) whose items'
    // bases pass that room fills it, and holds them at 50 % of the 28, not
    // of the 40 its owner has: their lines are counted at 14 on one line or
    // on two.
    for (const bool twoLines : {false, true}) {
        std::vector<Box> items = {{[](Style& s) {
                                       s.width = P(60);
                                       s.maxWidth = Pct(50);
                                   },
                                   0, 0, 14, 60, {}, LongWords}};
        if (twoLines)
            items.push_back({[](Style& s) { s.width = P(10); }, 0, 60, 10, 30, {}, WrappedWords<30>});
        const float tall = twoLines ? 90.0f : 60.0f;
        c.push_back({twoLines ? "a wrapping row filling its room on two lines holds its items at a percent max of it"
                              : "a wrapping row filling its room holds its item at a percent max of it",
                     {[](Style& s) {
                          s.width = P(40);
                          s.alignItems = Align::Center;
                      },
                      0, 0, 40, tall,
                      {{[](Style& s) {
                            s.flexDirection = FlexDirection::Row;
                            s.flexWrap = flex::Wrap::Wrap;
                            s.margin[int(Edge::End)] = P(12);
                        },
                        0, 0, 28, tall, items}}},
                     NaN, NaN});
    }
    // A wrapping row offered at most 40 whose item's basis of 60 passes
    // that room, though its max of 75 % holds it within, fills the room on
    // its one line, and the item is held at 75 % of it; an item whose basis
    // fits leaves the row at its content, held again at 75 % of that.
    for (const float width : {60.0f, 20.0f}) {
        const float row = width > 40 ? 40.0f : 15.0f;
        c.push_back({width > 40 ? "a wrapping row whose item's basis passes the room fills it though its max holds it"
                                : "a wrapping row whose item's basis fits the room keeps to its content",
                     {[](Style& s) {
                          s.width = P(40);
                          s.alignItems = Align::FlexStart;
                      },
                      0, 0, 40, 0,
                      {{WrapRow, 0, 0, row, 0,
                        {{[width](Style& s) {
                              s.width = P(width);
                              s.maxWidth = Pct(75);
                          },
                          0, 0, width > 40 ? 30.0f : 15.0f, 0}}}}},
                     NaN, NaN});
    }
    // In a wrapping row sized by its content, an item an auto margin keeps
    // from stretching is laid out once in its line, within the 6 the row
    // came to: its children's percentage heights refer to that, though the
    // item holds them all and comes to 15. (Its width of 10 % of the row
    // has it laid out again once the row's width is known.)
    c.push_back({"an item held off its line by an auto margin keeps the percentages it was laid out with",
                 {nullptr, 0, 0, 40, 6,
                  {{WrapRow, 0, 0, 40, 6,
                    {{[](Style& s) { s.minWidth = P(40); }, 0, 0, 40, 0},
                     {[](Style& s) {
                          s.margin[int(Edge::Top)] = Value::AutoValue();
                          s.width = Pct(10);
                      },
                      0, 0, 4, 15,
                      {{[](Style& s) { s.border[int(Edge::Bottom)] = 6; }, 0, 0, 4, 6},
                       {[](Style& s) { s.height = Pct(100); }, 0, 6, 4, 6},
                       {[](Style& s) { s.height = Pct(50); }, 0, 12, 4, 3}}}}}}},
                 NaN, NaN});
    // An absolute box with a border, offered at most the root's 40, holds
    // text 17.5 wide with margins and a percentage padding: measured there,
    // the padding is 2.5 % of the 39 inside that room and the text takes
    // four lines. The box comes to 42.5 and lays the text out again at most
    // its own height less the margins, a hair short of what the text
    // measured in float arithmetic; that measurement answers it, padding
    // and all, not one at 2.5 % of the 41.5 the box came to.
    c.push_back({"an absolute box's text keeps its measurement for a limit a float error short of it",
                 {nullptr, 0, 0, 40, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.border[int(Edge::Right)] = 1;
                    },
                    0, 0, 42.5f, 65.95f,
                    {{[](Style& s) {
                          s.margin[int(Edge::All)] = P(12);
                          s.padding[int(Edge::All)] = Pct(2.5f);
                          s.width = P(17.5f);
                      },
                      12, 12, 17.5f, 41.95f, {}, Words}}}}},
                 40, NaN});
    // A row given 33.3 % of 243 across its column, with margins of 7 %, is
    // laid out at that width taken with its margins and back again, as the
    // layout library offers it: 80.918991, not 80.919. In that width the
    // last item's shrinking cancels the line's shrink total to nothing, so
    // it loses its factor times its basis (to 10.11) rather than coming to
    // its padding and border (5.62).
    c.push_back({"an item sized across is laid out at that size taken with its margins and back",
                 {[](Style& s) { s.width = P(243); }, 0, 0, 243, 35.638f,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.margin[int(Edge::All)] = Pct(7);
                        s.width = Pct(33.2999992f);
                    },
                    17.01f, 17.01f, 80.919f, 1.618f,
                    {{[](Style& s) {
                          s.padding[int(Edge::Start)] = P(7);
                          s.border[int(Edge::Horizontal)] = 4;
                          s.flexShrink = 0.5f;
                      },
                      0, 0, 15, 1.618f},
                     {[](Style& s) { s.flexBasis = Pct(75); }, 15, 0, 60.689f, 1.618f},
                     {[](Style& s) {
                          s.padding[int(Edge::All)] = Pct(1);
                          s.border[int(Edge::Left)] = 4;
                          s.flexShrink = 0.5f;
                          s.width = Pct(25);
                      },
                      75.689f, 0, 10.115f, 1.618f}}}}},
                 NaN, NaN});
    // A line's free room is its size less each item's base with the sum of
    // its two margins, as the layout library takes it, not its base with
    // one margin and then the other: here that leaves 5.4000001, not
    // 5.3999996, so the growing text is 5.3000002 wide and its 2.7000002
    // of content holds its 81 points in 30 lines, not 31.
    c.push_back({"a line's free room takes each item's margins as one sum",
                 {Row, 0, 0, 2.5f, 300.6f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Right)] = P(2.5f);
                        s.margin[int(Edge::Left)] = P(-12);
                        s.padding[int(Edge::All)] = P(0.3f);
                        s.border[int(Edge::Left)] = 2;
                        s.flexGrow = 0.5f;
                        s.width = P(2.5f);
                    },
                    -12, 0, 5.3f, 300.6f, {}, WrappedWords<81>},
                   {[](Style& s) { s.width = P(4); }, -4.2f, 0, 4, 300.6f}}},
                 2.5f, NaN});
    // An item stretched in a wrapping row given its height, whose child is
    // moved by a percentage top, places that child against its line as
    // measured with the items it stretches across the row's whole room (its
    // height of 2, or nothing), not against that room nor its own content's
    // 10: 50 % of the 4 its sibling takes. Where the lines break, the row
    // with room across places it against its own 10; one with none still
    // against its line measured so.
    struct InsetInLine {
        float height;
        bool broken;
        float top;
    };
    for (const InsetInLine il : {InsetInLine{2, false, 2}, InsetInLine{0, false, 2}, InsetInLine{2, true, 5},
                                 InsetInLine{0, true, 2}}) {
        std::vector<Box> items = {
            {[il](Style& s) {
                 s.height = P(4);
                 if (il.broken) s.width = P(40);
             },
             0, 0, il.broken ? 40.0f : 0.0f, 4},
            {nullptr, il.broken ? 40.0f : 0.0f, 0, 30, 10,
             {{[](Style& s) {
                   s.position[int(Edge::Top)] = Pct(50);
                   s.width = P(30);
                   s.height = P(10);
               },
               0, il.top, 30, 10}}}};
        if (il.broken) items.push_back({[](Style& s) {
                                            s.width = P(80);
                                            s.height = P(7);
                                        },
                                        0, 10, 80, 7});
        c.push_back({il.broken ? "a percent top in an item stretched on broken lines refers to its line"
                               : "a percent top in an item stretched on a line refers to the line as measured",
                     {[il](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.width = P(100);
                          s.height = P(il.height);
                      },
                      0, 0, 100, il.height, items}});
    }
    // A wrapping column offered its height at most counts a gap beside its
    // absolute and hidden children too when it asks whether its items pass
    // that room, as the layout library sizes it: 30 and 60 with a gap of 5
    // fit 100 on one line, but with the three gaps among four children they
    // pass it, so the column fills the 100 rather than taking its 95.
    c.push_back({"a wrapping column counts gaps beside absolute and hidden children against its room",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.gap[int(flex::Gutter::Row)] = 5;
                    },
                    0, 0, 10, 100,
                    {{[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 0, 0},
                     {[](Style& s) { s.display = flex::Display::None; }, 0, 0, 0, 0},
                     {[](Style& s) {
                          s.width = P(10);
                          s.height = P(30);
                      },
                      0, 0, 10, 30},
                     {[](Style& s) {
                          s.width = P(10);
                          s.height = P(60);
                      },
                      0, 35, 10, 60}}}}},
                 100, 100});
    // So does one whose lines are spread across when it asks whether its
    // one line fits: the box 3 high fits the 4 alone, and align-content
    // would move it by nothing, counting its stretched width as the whole
    // 100; with the gap of 6 beside the hidden child it passes them, so its
    // line counts as the nothing it came to across, is moved by half the
    // room and stretches its item by the other half.
    c.push_back({"a wrapping column spreads its one line as it came where gaps beside hidden children pass its room",
                 {[](Style& s) { s.alignItems = Align::FlexStart; }, 0, 0, 100, 100,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.alignContent = Align::SpaceEvenly;
                        s.gap[int(flex::Gutter::Row)] = 6;
                        s.width = P(100);
                        s.height = P(4);
                    },
                    0, 0, 100, 4,
                    {{[](Style& s) { s.display = flex::Display::None; }, 0, 0, 0, 0},
                     {[](Style& s) { s.height = P(3); }, 50, 0, 50, 3}}}}},
                 100, 100});
    // So does a wrapping column given its height when it asks whether its
    // one line overflows: the box of 20 fills the 20 alone, but with the gap
    // of 4 beside the absolute child it passes it, and is laid out again at
    // the 20 it came to across, so that its end-aligned item's padding of
    // 10 % is 2 of that, not 1 of the 10 it was offered. Without the
    // absolute child the line fits and the first layout stands.
    for (const bool absolute : {true, false}) {
        std::vector<Box> items = {
            {nullptr, 0, 0, 20, 20,
             {{[](Style& s) { s.margin[int(Edge::Left)] = P(20); }, 20, 0, 0, 0},
              {[](Style& s) {
                   s.padding[int(Edge::Left)] = Pct(10);
                   s.alignSelf = Align::FlexEnd;
                   s.height = Pct(100);
               },
               absolute ? 18.0f : 19.0f, 0, absolute ? 2.0f : 1.0f, 20}}}};
        if (absolute) items.push_back({[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 0, 0});
        c.push_back({absolute ? "a wrapping column's line overflows by a gap beside an absolute child"
                              : "a wrapping column's line that fits keeps its items' first layout",
                     {[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.gap[int(flex::Gutter::Row)] = 4;
                          s.width = P(10);
                          s.height = P(20);
                      },
                      0, 0, 10, 20, items}});
    }
    // A wrapping row whose lines stretch counts that gap too when it asks
    // whether its items' bases pass its width: the box of 45 fills the 45
    // alone, but with the gap of 2 beside the absolute child it passes it,
    // so its line is as tall as its content's 10, not the row's 5, and the
    // box is stretched to that. Without the absolute child it is the 5.
    for (const bool absolute : {true, false}) {
        std::vector<Box> items = {{[](Style& s) { s.width = P(45); }, 0, 0, 45, absolute ? 10.0f : 5.0f,
                                   {{[](Style& s) { s.height = P(10); }, 0, 0, 45, 10}}}};
        if (absolute) items.push_back({[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 0, 0});
        c.push_back({absolute ? "a wrapping row's stretched line takes its content past a gap beside an absolute child"
                              : "a wrapping row's stretched line that fits comes to the row's height",
                     {[](Style& s) {
                          Row(s);
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Stretch;
                          s.gap[int(flex::Gutter::Column)] = 2;
                          s.width = P(45);
                          s.height = P(5);
                      },
                      0, 0, 45, 5, items}});
    }
    // A line that passes the room without those gaps (an item of no height
    // held at its min of 120 in a column that came to nothing) keeps its
    // items' layout under it beside an absolute child as it does beside
    // none: the inset of 12 % of its child still refers to the nothing its
    // item was first offered across, not to the 2.5 it came to.
    c.push_back({"a wrapping column's line that overflows by its items alone keeps their layout beside an absolute child",
                 {nullptr, 0, 0, 0, 0,
                  {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 0, 0,
                    {{[](Style& s) {
                          s.height = P(0);
                          s.minHeight = P(120);
                      },
                      0, 0, 2.5f, 120,
                      {{[](Style& s) {
                            s.margin[int(Edge::Left)] = P(2.5f);
                            s.position[int(Edge::Right)] = Pct(12);
                        },
                        2.5f, 0, 0, 0}}},
                     {[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0, 0, 0}}}}},
                 0, NaN});
    // An item laid out under such a line, which passes the room only by
    // that gap, is laid out again at most the 85 its line was measured to
    // across, not the 113.8 it was laid out in: its flexible item's
    // padding of 12 % is of the 85 then, and that item, its basis of the
    // padding it had under the 113.8, shrinks to its padding of 20.4, asked
    // anew for it (the row comes to 105.4 where it stayed at 112.312).
    c.push_back({"a wrapping column's item laid out under its line is laid out again at most the line it measured",
                 {[](Style& s) { s.width = P(113.8f); }, 0, 0, 113.8f, 27.312f,
                  {{[](Style& s) {
                        s.flexWrap = flex::Wrap::Wrap;
                        s.gap[int(flex::Gutter::Row)] = 5;
                    },
                    0, 0, 113.8f, 27.312f,
                    {{[](Style& s) { s.flexDirection = FlexDirection::Row; }, 8.4f, 0, 105.4f, 27.312f,
                      {{[](Style& s) {
                            s.padding[int(Edge::All)] = Pct(12);
                            s.flex = 0.5f;
                            s.flexShrink = 3;
                        },
                        85, 0, 20.4f, 27.312f},
                       {[](Style& s) { s.width = P(85); }, 0, 0, 85, 27.312f}}},
                     {[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 113.8f, 0, 0, 0}}}}},
                 NaN, NaN, Direction::RTL});
    // An item stretched across, whose min is above its max, is handed the
    // max with its margins and takes them back, as the layout library sizes
    // it: 13.74 with margins of 1.374 and 3.8472 comes back a hair past the
    // max and is held there; with margins of 1 and 3 it comes back exact
    // and the min wins.
    c.push_back({"a stretched item's min above its max gives way where its margins take it past the max",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) {
                        s.margin[int(Edge::Left)] = P(1.374f);
                        s.margin[int(Edge::Right)] = P(3.8472f);
                        s.minWidth = P(40);
                        s.maxWidth = P(13.74f);
                    },
                    1.374f, 0, 13.74f, 0},
                   {[](Style& s) {
                        s.margin[int(Edge::Left)] = P(1);
                        s.margin[int(Edge::Right)] = P(3);
                        s.minWidth = P(40);
                        s.maxWidth = P(13.74f);
                    },
                    1, 0, 40, 0}}},
                 100, NaN});
    // So is an item along its column laid out at its min of 238.44 against
    // a max of 10: handed the max with its margins of 119.22 (12 % of
    // 993.5), it takes back 10.0000076 and is held at the max.
    c.push_back({"an item's min above its max gives way along its column where its margins take it past the max",
                 {nullptr, 0, 0, 1000, 119.22f,
                  {{[](Style& s) {
                        s.margin[int(Edge::End)] = P(2.5f);
                        s.padding[int(Edge::End)] = P(4);
                    },
                    0, 0, 997.5f, 119.22f,
                    {{nullptr, 0, 0, 993.5f, 238.44f,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Pct(12);
                            s.minHeight = Pct(100);
                            s.maxHeight = P(10);
                        },
                        0, 0, 993.5f, 10}}}}}}},
                 1000, NaN});
    // Not so along a row measured at most the 7 its column offers: there
    // the min of 12 wins over the max of 3.5 (50 %) though the margin of
    // 0.84 (12 %) takes 3.5 back as 3.5000002, and the row comes to 12.84,
    // as the layout library has it; stretched to the column's 7 it holds
    // the item at the max.
    const auto minAboveHalf = [](Style& s) {
        s.margin[int(Edge::Left)] = Pct(12);
        s.minWidth = P(12);
        s.maxWidth = Pct(50);
    };
    c.push_back({"an item's min above its max wins along a row not given its width exactly",
                 {[](Style& s) { s.alignItems = Align::FlexStart; },
                  0, 0, 7, 0,
                  {{Row, 0, 0, 12.84f, 0,
                    {{minAboveHalf, 0.84f, 0, 12, 0}}},
                   {[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignSelf = Align::Stretch;
                    },
                    0, 0, 7, 0,
                    {{minAboveHalf, 0.84f, 0, 3.5f, 0}}}}},
                 7, NaN});
    // The column's first item is laid out first at 4.6 high (a tenth of the
    // 46 its sibling asks) and then, once that sibling's height counts in
    // the outer column's 50.6, at 5.06. Its absolute box held by a min of
    // 50 % is laid out again in the same open room and keeps the 2.3 of the
    // first pass, as the layout library keeps it, and so does the box whose
    // max of 50 % holds its 10-high content; the box whose height is 50 %
    // is offered another exact height and takes its 2.53.
    const auto absoluteHalf = [](Value minHeight, Value height) {
        return [=](Style& s) {
            s.positionType = flex::PositionType::Absolute;
            s.minHeight = minHeight;
            s.height = height;
        };
    };
    c.push_back({"an absolute box's percentage min keeps the first height its container was laid out at",
                 {WrapRow, 0, 0, 7, 46,
                  {{[](Style& s) { s.margin[int(Edge::Right)] = P(7); },
                    0, 0, 0, 50.6f,
                    {{nullptr, 0, 0, 0, 5.06f,
                      {{[](Style& s) { s.height = Pct(10); }, 0, 0, 0, 0.506f},
                       {absoluteHalf(Pct(50), Value::AutoValue()), 0, 0, 0, 2.3f},
                       {absoluteHalf(Value::None(), Pct(50)), 0, 0, 0, 2.53f},
                       {[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.maxHeight = Pct(50);
                        },
                        0, 0, 0, 2.3f,
                        {{[](Style& s) { s.height = P(10); }, 0, 0, 0, 10}}}}},
                     {nullptr, 0, 5.06f, 0, 46,
                      {{[](Style& s) { s.height = P(5); }, 0, 0, 0, 5},
                       {[](Style& s) {
                            s.margin[int(Edge::Top)] = P(1);
                            s.height = P(40);
                        },
                        0, 6, 0, 40}}}}}}},
                 NaN, NaN});
    // A row full with a 57.25 wide item beside a box holding an item with
    // a ratio of 0.75, a basis of 25 % and a left margin of 1 %: the box's content
    // basis, measured again as the row lays it out, overflows the row, and
    // the box, its only shrinking item, gives up the whole overflow rather
    // than its factor's share of its basis.
    c.push_back({"a content basis measured again past a full row shrinks away with the whole overflow",
                 {nullptr, 0, 0, 57, 0,
                  {{Row, 0, 0, 57, 0,
                    {{[](Style& s) { s.width = Pct(100); }, 0, 0, 57, 0},
                     {[](Style& s) { s.flexShrink = 0.25f; },
                      57, 0, 0, 0,
                      {{[](Style& s) {
                            s.margin[int(Edge::Left)] = Pct(1);
                            s.flexBasis = Pct(25);
                            s.aspectRatio = 0.75f;
                        },
                        0, 0, 0, 0}}}}}}},
                 57.25f, NaN, Direction::Inherit, 1.0f});
    // In a wrapping row whose lines are not stretched, an item with an aspect
    // ratio and children takes the height its content comes to, though that
    // be more than its ratio gives its width; its line counts the ratio's
    // height, and percentages within the item refer to that. An item that
    // wraps its own column breaks its first line within the ratio's height,
    // each later one within the length the one before came to, and is as
    // long as its longest line.
    {
        auto ratioItem = [](Style& s) { s.aspectRatio = 1.5f; };
        auto wrapping = [](flex::Wrap wrap, FlexDirection direction) {
            return [wrap, direction](Style& s) {
                s.aspectRatio = 1.5f;
                s.flexWrap = wrap;
                s.flexDirection = direction;
            };
        };
        const auto wrapColumn = wrapping(flex::Wrap::Wrap, FlexDirection::Column);
        auto wh = [](float w, float v) {
            return [w, v](Style& s) {
                s.width = P(w);
                s.height = P(v);
            };
        };
        c.push_back({"wrapping row: ratio item taller than its ratio by its content",
                     {WrapRow, 0, 0, 60, 40, {{ratioItem, 0, 0, 60, 50, {{wh(60, 50), 0, 0, 60, 50}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: percentages within a ratio item refer to the ratio's height",
                     {WrapRow, 0, 0, 60, 40,
                      {{ratioItem, 0, 0, 60, 40,
                        {{wh(60, 20), 0, 0, 60, 20}, {[](Style& s) { s.height = Pct(50); }, 0, 20, 60, 20}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrapping ratio item of no width keeps its content's border",
                     {WrapRow, 0, 0, 0, 0,
                      {{wrapColumn, 0, 0, 0, 2, {{[](Style& s) { s.border[int(Edge::Bottom)] = 2; }, 0, 0, 0, 2}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrapping ratio item as long as its longest column",
                     {WrapRow, 0, 0, 6, 4,
                      {{wrapColumn, 0, 0, 6, 5,
                        {{wh(6, 1), 0, 0, 6, 1}, {wh(6, 4), 6, 0, 6, 4}, {wh(6, 5), 12, 0, 6, 5}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrapping ratio item breaks each column within the one before",
                     {WrapRow, 0, 0, 6, 4,
                      {{wrapColumn, 0, 0, 6, 3,
                        {{wh(6, 3), 0, 0, 6, 3}, {wh(6, 2), 6, 0, 6, 2}, {wh(6, 2), 12, 0, 6, 2}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrap-reverse ratio item as long as its longest column",
                     {WrapRow, 0, 0, 6, 4,
                      {{wrapping(flex::Wrap::WrapReverse, FlexDirection::Column), 0, 0, 6, 3,
                        {{wh(6, 2), 0, 0, 6, 2}, {wh(6, 3), -6, 0, 6, 3}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrapping reversed-column ratio item as long as its longest column",
                     {WrapRow, 0, 0, 6, 4,
                      {{wrapping(flex::Wrap::Wrap, FlexDirection::ColumnReverse), 0, 0, 6, 3,
                        {{wh(6, 2), 0, 1, 6, 2}, {wh(6, 3), 6, 0, 6, 3}}}}},
                     NaN, NaN});
        c.push_back({"wrapping row: wrapping ratio item stretched to a taller sibling's line",
                     {WrapRow, 0, 0, 30, 30,
                      {{wrapColumn, 0, 0, 0, 30, {{[](Style& s) { s.height = P(2); }, 0, 0, 0, 2}}},
                       {wh(30, 30), 0, 0, 30, 30}}},
                     NaN, NaN});
    }
    // The sole flexible item of a row, grown from its basis of nothing by
    // less than its padding and held there, keeps the cross size its ratio
    // gives that padding while its line has room left past it; a line it
    // fills or overflows gives its ratio nothing, and counts it as nothing.
    {
        auto ratioGrowing = [](float grow) {
            return [grow](Style& s) {
                s.padding[int(Edge::Horizontal)] = P(12);
                s.flexGrow = grow;
                s.flexShrink = 1;
                s.aspectRatio = 1.5f;
            };
        };
        auto w = [](float v) { return [v](Style& s) { s.width = P(v); }; };
        auto row120 = [](FlexDirection direction) {
            return [direction](Style& s) {
                s.flexDirection = direction;
                s.width = P(120);
            };
        };
        c.push_back({"held sole grower keeps its ratio's height in a reversed row with room left",
                     {nullptr, 0, 0, 120, 16,
                      {{row120(FlexDirection::RowReverse), 0, 0, 120, 16,
                        {{ratioGrowing(0.5f), 96, 0, 24, 16}, {w(33), 63, 0, 33, 16}, {w(60), 3, 0, 60, 16}}}}},
                     NaN, NaN});
        c.push_back({"held sole grower keeps its ratio's height with a point of room left",
                     {row120(FlexDirection::Row), 0, 0, 120, 16, {{ratioGrowing(0.5f), 0, 0, 24, 16}, {w(95), 24, 0, 95, 16}}},
                     NaN, NaN});
        c.push_back({"held sole grower in a row it fills counts as nothing across",
                     {row120(FlexDirection::Row), 0, 0, 120, 0, {{ratioGrowing(0.5f), 0, 0, 24, 16}, {w(96), 24, 0, 96, 0}}},
                     NaN, NaN});
        c.push_back({"held sole grower in a row it overflows counts as nothing across",
                     {row120(FlexDirection::Row), 0, 0, 120, 0, {{ratioGrowing(1), 0, 0, 24, 16}, {w(100), 24, 0, 100, 0}}},
                     NaN, NaN});
    }
    // An item whose min height is above its max, free to shrink, takes the
    // width its ratio gives from the height its min holds it at where its
    // column's hypothetical sizes pass the room; where they fit, or grow it,
    // or it may not shrink, from the height its line held it at (its max).
    {
        auto held = [](float shrink) {
            return [shrink](Style& s) {
                s.flexShrink = shrink;
                s.width = P(30);
                s.minHeight = P(15);
                s.maxHeight = P(5);
                s.aspectRatio = 1.5f;
            };
        };
        auto h = [](float v) { return [v](Style& s) { s.height = P(v); }; };
        auto hm = [](float v) {
            return [v](Style& s) {
                s.height = P(v);
                s.margin[int(Edge::Top)] = P(2);
            };
        };
        c.push_back({"min above max: a shrinking column gives the ratio the min",
                     {h(60), 0, 0, 100, 60, {{held(1), 0, 0, 22.5f, 15}, {h(55.5f), 0, 15, 100, 55.5f}}},
                     100, NaN});
        c.push_back({"min above max: a sibling's margin makes the column shrink",
                     {h(60), 0, 0, 100, 60, {{held(1), 0, 0, 22.5f, 15}, {hm(54), 0, 17, 100, 54}}},
                     100, NaN});
        c.push_back({"min above max: a column that fits gives the ratio the max",
                     {h(60), 0, 0, 100, 60, {{held(1), 0, 0, 7.5f, 15}, {h(50), 0, 15, 100, 50}}},
                     100, NaN});
        c.push_back({"min above max: a column that grows it gives the ratio the max",
                     {h(60), 0, 0, 100, 60,
                      {{[held](Style& s) {
                            held(0)(s);
                            s.flexGrow = 1;
                        },
                        0, 0, 7.5f, 15},
                       {h(10), 0, 15, 100, 10}}},
                     100, NaN});
        c.push_back({"min above max: an item that may not shrink gives the ratio the max",
                     {h(60), 0, 0, 100, 60, {{held(0), 0, 0, 7.5f, 15}, {h(56), 0, 15, 100, 56}}},
                     100, NaN});
    }
    // An item of no basis held at its min above its max has nothing to
    // shrink in proportion to, so the first pass of its line stops it at its
    // max, which can leave the line nothing to shrink: it stays at its min,
    // and a sibling grows into what stopping it gave back. Where the line is
    // still left short, the item shrinks by its factor times its size, down
    // past its max, and its ratio takes the max.
    {
        auto column = [](float height) {
            return [height](Style& s) {
                s.height = P(height);
                s.alignItems = Align::FlexStart;
            };
        };
        auto noBasis = [](float ratio) {
            return [ratio](Style& s) {
                s.flexShrink = 0.25f;
                s.height = P(0);
                s.minHeight = P(14);
                s.maxHeight = P(10);
                s.aspectRatio = ratio;
            };
        };
        auto growing = [](Style& s) {
            s.height = P(20);
            s.flexGrow = 1;
        };
        c.push_back({"min above max, no basis: a column still short gives the ratio the max",
                     {column(0), 0, 0, 100, 0, {{noBasis(1.5f), 0, 0, 15, 14}}}, 100, NaN});
        c.push_back({"min above max, no basis: stopped at the max, nothing is left to shrink",
                     {column(10), 0, 0, 100, 10, {{noBasis(1.5f), 0, 0, 21, 14}}}, 100, NaN});
        c.push_back({"min above max, no basis: a sibling grows into what stopping it gave back",
                     {column(32), 0, 0, 100, 32, {{noBasis(NaN), 0, 0, 0, 14}, {growing, 0, 14, 0, 22}}}, 100, NaN});
        // The sole item that both grows and shrinks takes a basis of
        // nothing, held in its limits as any basis is: its min above its max
        // fills the row, nothing flexes it, and its ratio takes that min (the
        // row is as high as the min gives, not the max).
        auto row = [](Style& s) {
            s.flexDirection = FlexDirection::Row;
            s.width = P(250);
        };
        auto soleFlexible = [](Style& s) {
            s.flexGrow = 0.25f;
            s.flexShrink = 0.25f;
            s.minWidth = P(250);
            s.maxWidth = P(120);
            s.aspectRatio = 0.75f;
        };
        c.push_back({"min above max, no basis: the sole flexible item is held at its min",
                     {row, 0, 0, 250, 333.33f, {{soleFlexible, 0, 0, 250, 333.33f}}}, NaN, NaN});
    }
    // A basis an item's ratio gives from its width carries the float error
    // of its margins handed on and taken back. In a column 17.5 high, an
    // item bordered 4 below that may not shrink under it leaves a ratio item
    // 14 wide, 12 below its top margin, the whole overflow: both are stopped
    // by the first pass, which leaves the shrink total at nothing only where
    // the basis carries that error, and the second then halves the ratio
    // item (its factor times its size) rather than taking it to nothing.
    // Measured first with its percentage margins of no width, then again
    // with them, a leaf held by its percentage min keeps the basis its ratio
    // gave it from what is the same width to within that error.
    {
        auto bordered = [](Style& s) {
            s.margin[int(Edge::Bottom)] = P(4);
            s.border[int(Edge::Bottom)] = 4;
            s.flexShrink = 1;
        };
        auto ratioItem = [](Style& s) {
            s.margin[int(Edge::Top)] = P(12);
            s.flexShrink = 0.5f;
            s.width = P(14);
            s.aspectRatio = 1.5f;
        };
        auto h = [](float v) { return [v](Style& s) { s.height = P(v); }; };
        c.push_back({"ratio basis: its margins' float error leaves no shrink total",
                     {h(17.5f), 0, 0, 57.25f, 17.5f, {{bordered, 0, 0, 57.25f, 4}, {ratioItem, 0, 20, 7, 4.6667f}}},
                     57.25f, NaN});
        auto w = [](float v) { return [v](Style& s) { s.width = P(v); }; };
        auto minH = [](Style& s) { s.minHeight = P(250); };
        auto heldLeaf = [](Style& s) {
            s.margin[int(Edge::Vertical)] = Pct(2.5f);
            s.width = P(17.5f);
            s.minHeight = Pct(33.3f);
            s.aspectRatio = 0.75f;
        };
        c.push_back({"ratio basis: a leaf held by a percentage min keeps it through its margins' error",
                     {nullptr, 0, 0, 250, 273.33f,
                      {{nullptr, 0, 0, 250, 273.33f,
                        {{nullptr, 0, 0, 250, 0, {{w(250), 0, 0, 250, 0}}},
                         {minH, 0, 0, 250, 250},
                         {heldLeaf, 0, 256.25f, 17.5f, 23.33f, {}, Words}}}}},
                     NaN, NaN});
        // A ratio item whose basis was taken while its percentage padding
        // came to nothing keeps that basis along its line where the line
        // stretches it; held off by its auto margins across, it is laid out
        // at once and its line moves on by the box its padding gives it.
        auto centred = [](Style& s) {
            s.margin[int(Edge::All)] = Value::AutoValue();
            s.padding[int(Edge::All)] = Pct(4);
            s.flexBasis = Pct(75);
            s.aspectRatio = 1.5f;
        };
        c.push_back({"ratio basis below its padding: auto margins across move the line on by its box",
                     {nullptr, 0, 0, 85, 0,
                      {{nullptr, 0, 0, 85, 0, {{centred, 39.1f, 0, 6.8f, 6.8f}, {w(85), 0, 6.8f, 85, 0}}}}},
                     NaN, NaN});
    }
    // The same along a reversed row, right to left: an item held at a max
    // of its container's width below its min, beside text that overflows,
    // gives its line the height its min width gives.
    c.push_back({"min above max: a shrinking reversed row gives the ratio the min",
                 {[](Style& s) { s.width = P(60); }, 0, 0, 60, 333,
                  {{nullptr, 0, 0, 60, 333,
                    {{[](Style& s) { s.flexDirection = FlexDirection::RowReverse; }, 0, 0, 60, 333,
                      {{[](Style& s) {
                            s.flexShrink = 0.5f;
                            s.minWidth = P(250);
                            s.maxWidth = Pct(100);
                            s.aspectRatio = 0.75f;
                        },
                        0, 0, 250, 333},
                       {nullptr, 250, 0, 46, 334, {}, WrappedWords<46>}}}}}}},
                 NaN, NaN, Direction::RTL, 1.0f});
    // Under a root held at a max of 5, a column whose border takes 6 is
    // offered less than nothing for its items. With a min it keeps that
    // room below nothing, and the text's 75 % height is no size there: the
    // text comes to its 10, the column to 16, and its owner to that; laid
    // out again at 16, the percentage refers to the 7.5 left (so 5.625),
    // and the column comes to 13.5. Without a min the room is nothing, and
    // so is the text's share of it.
    for (const bool min : {true, false}) {
        c.push_back({min ? "a column whose min leaves it less room than its border sizes percent heights by content"
                         : "a column without a min offered less room than its border gives percent heights none",
                     {[](Style& s) { s.maxHeight = P(5); }, 0, 0, 14, 5,
                      {{nullptr, 0, 0, 14, min ? 16.0f : 6.0f,
                        {{[min](Style& s) {
                              s.border[int(Edge::Vertical)] = 3;
                              if (min) s.minHeight = P(5);
                          },
                          0, 0, 14, min ? 14.0f : 6.0f,
                          {{[](Style& s) { s.height = Pct(75); }, 0, 3, 14, min ? 6.0f : 0.0f, {},
                            WrappedWords<14>}}}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // A column whose min of 1 leaves it less room than its bottom padding
    // of 14 in a root 10 high: a container item of 50 % of that room has no
    // height of its own either, but comes to nothing rather than to its 5
    // high child, and the column to its padding.
    c.push_back({"a container item of a percent height in room below nothing comes to nothing",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.padding[int(Edge::Bottom)] = P(14);
                        s.minHeight = P(1);
                    },
                    0, 0, 100, 14,
                    {{[](Style& s) { s.height = Pct(50); },
                      0,
                      0,
                      100,
                      0,
                      {{[](Style& s) { s.height = P(5); }, 0, 0, 100, 5}}}}}}},
                 100, 10});
    // In the same column a leaf of 50 % of that room with a min of 6 has no
    // height of its own either, and comes to its min: the column's line
    // takes its 6, and the column comes to 20 (not its padding).
    c.push_back({"a leaf of a percent height in room below nothing comes to its min",
                 {nullptr, 0, 0, 100, 10,
                  {{[](Style& s) {
                        s.padding[int(Edge::Bottom)] = P(14);
                        s.minHeight = P(1);
                    },
                    0, 0, 100, 20,
                    {{[](Style& s) {
                          s.height = Pct(50);
                          s.minHeight = P(6);
                      },
                      0, 0, 100, 6}}}}},
                 100, 10});
    // A column given exactly its padding of 24, with a min of 10 and a max
    // of 0 both below it, leaves its items room below nothing: text of 75 %
    // of that has no height and comes to its 10, while a container item of
    // 50 % comes to nothing, its own 3 high child overflowing it.
    c.push_back({"text of a percent height in room its limits leave below nothing comes to its content",
                 {nullptr, 0, 0, 84, 24,
                  {{[](Style& s) {
                        s.padding[int(Edge::All)] = P(12);
                        s.minHeight = P(10);
                        s.maxHeight = P(0);
                    },
                    0, 0, 84, 24,
                    {{[](Style& s) { s.height = Pct(75); }, 12, 12, 60, 10, {}, Words},
                     {[](Style& s) { s.height = Pct(50); },
                      12,
                      22,
                      60,
                      0,
                      {{[](Style& s) { s.height = P(3); }, 0, 0, 60, 3}}}}}}},
                 NaN, NaN});
    // An item of a wrapping column that is to stretch and is already as
    // wide as its line is laid out at most that width, and its absolute
    // text keeps its natural width; one stretched past its content (beside
    // a wider item) is laid out exactly, and that width caps the text.
    for (const float beside : {20.0f, 60.0f}) {
        const bool capped = beside > 30;
        c.push_back({capped ? "a stretched item of a wrapping column caps its absolute text"
                            : "an item as wide as its wrapping column's line leaves its absolute text open",
                     {[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 100, 0,
                      {{[beside](Style& s) { s.width = P(beside); }, 0, 0, beside, 0},
                       {nullptr, 0, 0, capped ? beside : 30.0f, 0,
                        {{[](Style& s) { s.width = P(30); }, 0, 0, 30, 0},
                         {[](Style& s) { s.positionType = flex::PositionType::Absolute; }, 0, 0,
                          capped ? beside : 200.0f, capped ? 40.0f : 10.0f, {}, WrappedWords<200>}}}}},
                     100, NaN});
    }
    // An absolute box's end margin of 1 % (3.2) beside a right margin of 1
    // maps onto the left in right-to-left, onto the right (over the 1) in
    // left-to-right. Its own direction's reading sets the width the
    // container's width caps its text at, and between insets the width is
    // the room less that reading twice, plus the left-to-right one; its
    // container's reading places it.
    struct MixedMargins {
        const char* name;
        Direction container, own;
        bool insets;
        float left, width;
    };
    for (const MixedMargins& m :
         {MixedMargins{"an absolute right-to-left box between insets takes off its margins in both readings",
                       Direction::LTR, Direction::RTL, true, 12, 290.8f},
          MixedMargins{"an absolute left-to-right box between insets takes off its margins in both readings",
                       Direction::RTL, Direction::LTR, true, 14.2f, 292.8f},
          MixedMargins{"an absolute box between insets in its container's direction takes off its margins",
                       Direction::RTL, Direction::RTL, true, 16.2f, 290.8f},
          MixedMargins{"an absolute right-to-left box's text is capped less its margins in its own direction",
                       Direction::LTR, Direction::RTL, false, 0, 315.8f},
          MixedMargins{"an absolute left-to-right box's text is capped less its margins in its own direction",
                       Direction::RTL, Direction::LTR, false, 2.2f, 316.8f}}) {
        const Box box{[m](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.direction = m.own;
                          s.margin[int(Edge::End)] = Pct(1);
                          s.margin[int(Edge::Right)] = P(1);
                          if (m.insets) s.position[int(Edge::Horizontal)] = P(12);
                      },
                      m.left, 0, m.width, m.insets ? 0.0f : 40.0f, {},
                      m.insets ? nullptr : flex::MeasureFunc(WrappedWords<1000>)};
        c.push_back({m.name, {nullptr, 0, 0, 320, 0, {box}}, 320, NaN, m.container});
    }
    // Under a static parent, an absolute box's percentage width refers to
    // its containing block's width less the borders read left to right
    // (the left 3 that the right-to-left end border of nothing does not
    // take the place of), and it is placed against the right border, none.
    c.push_back({"an absolute box under a static parent takes percentages of the block less its borders read left to right",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) {
                        s.direction = Direction::RTL;
                        s.border[int(Edge::End)] = 0;
                        s.border[int(Edge::Left)] = 3;
                    },
                    0, 0, 100, 0,
                    {{[](Style& s) { s.positionType = flex::PositionType::Static; }, 0, 0, 100, 0,
                      {{[](Style& s) {
                            s.positionType = flex::PositionType::Absolute;
                            s.width = Pct(75);
                        },
                        27.25f, 0, 72.75f, 0}}}}}}},
                 100, NaN});
    // Under a static parent of the other direction, an absolute box placed
    // by an inset counts the block's border and its own margin on that side
    // as the parent's direction reads them: the block's end border of 2 is
    // on the left for a right-to-left parent in a left-to-right block, and
    // on the right (with the end margin of 3 over the left 1) for a
    // left-to-right parent in a right-to-left block.
    const auto endBorder = [](Direction dir) {
        return [dir](Style& s) {
            s.direction = dir;
            s.border[int(Edge::End)] = 2;
        };
    };
    const auto staticIn = [](Direction dir) {
        return [dir](Style& s) {
            s.positionType = flex::PositionType::Static;
            s.direction = dir;
        };
    };
    c.push_back({"an absolute box under a static parent reads the block's border on its inset's side as the parent does",
                 {endBorder(Direction::LTR), 0, 0, 50, 0,
                  {{staticIn(Direction::RTL), 0, 0, 48, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.position[int(Edge::Left)] = P(2.5f);
                      },
                      4.5f, 0, 0, 0}}}}},
                 50, NaN});
    c.push_back({"an absolute box under a static parent reads its margin on its inset's side as the parent does",
                 {endBorder(Direction::RTL), 0, 0, 2, 0,
                  {{staticIn(Direction::LTR), 2, 0, 0, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.position[int(Edge::End)] = P(2.5f);
                          s.margin[int(Edge::End)] = P(3);
                          s.margin[int(Edge::Left)] = P(1);
                      },
                      -7.5f, 0, 0, 0}}}}},
                 NaN, NaN, Direction::RTL});
    // So is the room between its left and right insets: a block 50 wide
    // with a left border of 3 and an end one of 2 has, read right to left,
    // only the end one, on the left, so the box between insets of 3 and 4
    // comes to 41, not 38.
    c.push_back({"an absolute box under a static parent sizes between its insets by the block's borders as the parent reads them",
                 {[](Style& s) {
                      s.border[int(Edge::Left)] = 3;
                      s.border[int(Edge::End)] = 2;
                  },
                  0, 0, 50, 0,
                  {{staticIn(Direction::RTL), 3, 0, 45, 0,
                    {{[](Style& s) {
                          s.positionType = flex::PositionType::Absolute;
                          s.position[int(Edge::Left)] = P(3);
                          s.position[int(Edge::Right)] = P(4);
                      },
                      2, 0, 41, 0}}}}},
                 50, NaN});
    // An absolute box under a right-to-left static parent in a
    // left-to-right block reads its own edges as the parent does: its
    // start padding of 2.5 is on the right beside the left 2.5, so its
    // width of nothing is held at 5 by its limits; its start margin of 5 is on the right
    // beside the left 3, so its text is capped at the block's 100 less 8.
    const auto underRtlStatic = [staticIn](const Box& box) {
        return Box{nullptr, 0, 0, 100, 0, {{staticIn(Direction::RTL), 0, 0, 100, 0, {box}}}};
    };
    c.push_back({"an absolute box under a static parent is held above its padding as the parent reads it",
                 underRtlStatic({[](Style& s) {
                                     s.positionType = flex::PositionType::Absolute;
                                     s.width = P(0);
                                     s.padding[int(Edge::Start)] = P(2.5f);
                                     s.padding[int(Edge::Left)] = P(2.5f);
                                     s.minHeight = P(5);
                                 },
                                 95, 0, 5, 5}),
                 100, NaN});
    c.push_back({"an absolute box under a static parent caps its text less its margins as the parent reads them",
                 underRtlStatic({[](Style& s) {
                                     s.positionType = flex::PositionType::Absolute;
                                     s.margin[int(Edge::Start)] = P(5);
                                     s.margin[int(Edge::Left)] = P(3);
                                 },
                                 3, 0, 92, 30, {}, WrappedWords<200>}),
                 100, NaN});
    // A right-to-left item of a left-to-right row with a width of nothing,
    // an end padding of 7 and a right one of 4: its box comes to the 11 its
    // own direction reads (7 left, 4 right), but its basis counts in the
    // line only for the 7 its container's reads (the end's 7 over the
    // right's 4), so the growing item beside it takes 30 - 7 - 5 more. The
    // same whether the item is a leaf or holds a box.
    const auto mixedLeaf = [](Style& s) {
        s.direction = Direction::RTL;
        s.width = P(0);
        s.padding[int(Edge::End)] = P(7);
        s.padding[int(Edge::Right)] = P(4);
    };
    for (const bool holds : {false, true}) {
        Box item{mixedLeaf, 0, 0, 11, 0};
        if (holds) item.children = {{nullptr, 7, 0, 0, 0}};
        c.push_back({holds ? "a definite basis counts in a row for its container's reading of its padding (box inside)"
                           : "a definite basis counts in a row for its container's reading of its padding",
                     {Row, 0, 0, 30, 0,
                      {item,
                       {[](Style& s) {
                            s.width = P(5);
                            s.flexGrow = 1;
                        },
                        11, 0, 23, 0}}},
                     30, NaN});
    }
    // The same leaf where its line does not flex: the line counts it for 7
    // (a row sized by its items comes to 7 + 5; justified to the end, the
    // leaf starts at 30 - 12), while its box is 11 and the item after it
    // is placed past that box.
    const auto five = [](Style& s) { s.width = P(5); };
    c.push_back({"a row sized by its items counts a definite basis for its reading of the padding, not the item's",
                 {nullptr, 0, 0, 12, 0, {{Row, 0, 0, 12, 0, {{mixedLeaf, 0, 0, 11, 0}, {five, 11, 0, 5, 0}}}}},
                 NaN, NaN});
    c.push_back({"a row justified to its end places past the box of an item its line counted for less",
                 {[](Style& s) {
                      s.flexDirection = FlexDirection::Row;
                      s.justifyContent = flex::Justify::FlexEnd;
                  },
                  0, 0, 30, 0, {{mixedLeaf, 18, 0, 11, 0}, {five, 29, 0, 5, 0}}},
                 30, NaN});
    // Words 10 wide with a right padding of 1 % of their box's width come to
    // 8 lines while that width is open. Laid out once the box is 250 wide,
    // the words are offered at most the box's 33.2 worked out again from its
    // owner's 40.2 less its top margin, a hair below the 33.2 they were
    // measured in: the same request, so they keep their 8 lines rather than
    // the 11 their padding of 2.5 would give.
    c.push_back({"a request a float error away from an earlier one keeps its measurement",
                 {nullptr, 0, 0, 250, 40,
                  {{[](Style& s) { s.minWidth = P(250); }, 0, 0, 250, 40,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = P(7);
                          s.margin[int(Edge::Bottom)] = Pct(12);
                          s.height = P(33.2f);
                      },
                      0, 7, 250, 33,
                      {{[](Style& s) {
                            s.padding[int(Edge::Right)] = Pct(1);
                            s.width = P(10);
                        },
                        0, 0, 10, 80, {}, WrappedWords<78>}}}}}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A column held at 25 % of its row is measured first in 48.1 (the row's
    // room under its owner) and then laid out 50.1 wide. Its words, with a
    // start margin of 7, were measured in the 41.1 left to them; the 43.1
    // they are offered then is within the 48.1 their margin box had, and
    // what they came to fits it, so they keep their 41.1.
    c.push_back({"words offered a room within their earlier margin box keep their measurement",
                 {Row, 0, 0, 201, 20,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.padding[int(Edge::Start)] = Pct(4);
                    },
                    -106, 0, 307, 20,
                    {{[](Style& s) { s.minWidth = P(250); }, 48, 0, 250, 20},
                     {[](Style& s) {
                          s.alignItems = Align::FlexEnd;
                          s.maxWidth = Pct(25);
                      },
                      -2, 0, 50, 20,
                      {{[](Style& s) {
                            s.margin[int(Edge::Start)] = P(7);
                            s.padding[int(Edge::Start)] = P(7);
                        },
                        0, 0, 42, 20, {}, WrappedWords<37>}}}}}}},
                 200.5f, NaN, Direction::RTL, 1.0f});
    // An absolute box holds a wrapping column's items at their percentage
    // top margins: 16.632 and 28.512 over a min of 85, 130.144 in all. The
    // column is then laid out within that height, and its second item, with
    // the sum added from the left (16.632 + 85, then 28.512), passes it by
    // float error alone and starts a new line, as the layout library breaks
    // it: the column comes to its taller line.
    c.push_back({"a line breaks where the sum added from the left passes the room by float error",
                 {nullptr, 0, 0, 250, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.padding[int(Edge::Start)] = Pct(4);
                        s.width = P(250);
                    },
                    0, 0, 250, 130,
                    {{[](Style& s) {
                          s.padding[int(Edge::Right)] = Pct(1);
                          s.alignItems = Align::Center;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      10, 0, 240, 114,
                      {{[](Style& s) { s.margin[int(Edge::Top)] = Pct(7); }, 0, 17, 0, 0},
                       {[](Style& s) {
                            s.margin[int(Edge::Top)] = Pct(12);
                            s.minHeight = P(85);
                        },
                        0, 29, 0, 85}}}}},
                   {[](Style& s) { s.width = P(250); }, 0, 0, 250, 0}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // Words measured first with their margins of 1 % as nothing come to
    // 49; at 49 they are then measured at most 49 less their margins of
    // 0.49, 48.02, and the empty item after them stays on their line: the
    // line's length takes each item's two margins as one sum (48.02 +
    // 0.98 is 49), not one by one (48.02 + 0.49 + 0.49 passes 49 by float
    // error), as the layout library keeps it.
    c.push_back({"a line's length takes each item's margins as one sum",
                 {nullptr, 0, 0, 49, 10,
                  {{nullptr, 0, 0, 49, 10,
                    {{[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 49, 20,
                      {{[](Style& s) {
                            s.margin[int(Edge::Horizontal)] = Pct(1);
                            s.padding[int(Edge::Start)] = P(4);
                        },
                        0.49f, 0, 48.02f, 20, {}, WrappedWords<45>},
                       {nullptr, 49, 0, 0, 20}}}}}}},
                 NaN, NaN});
    // Breaking, the sum from the left takes an item's two margins as one:
    // 500 and then margins of 1.2 and 1.2 one by one reach 502.400024,
    // past the column's 502.399994, but 500 and 2.4 reach no further, and
    // the layout library keeps the box on the first line.
    c.push_back({"a line breaks by an item's two margins taken as one sum",
                 {[](Style& s) {
                      s.width = P(10);
                      s.height = P(502.4f);
                      s.flexWrap = flex::Wrap::Wrap;
                  },
                  0, 0, 10, 502,
                  {{[](Style& s) { s.height = P(500); }, 0, 0, 0, 500},
                   {[](Style& s) {
                        s.margin[int(Edge::Top)] = P(1.2f);
                        s.margin[int(Edge::Bottom)] = P(1.2f);
                    },
                    0, 501, 0, 0}}},
                 NaN, NaN, Direction::LTR, 1.0f});
    // A column sized by its lines reaches from its edge, its top padding
    // counted in before its items and its bottom padding after them: 3.4,
    // then 33.3, 0.84 and 270.16 and 3.4 again come to 311.100006, where
    // the items' 304.299988 and the paddings' 6.8 make 311.099976. Laid
    // out at that height, the last box fits its line (304.300018 of the
    // 304.300018 inside), as the layout library lays it out; a float step
    // shorter, it started a second line at the top. A reversed column adds
    // its padding up so too, from its bottom padding on.
    for (const auto& [name, direction, firstTop, lastTop] :
         {std::tuple{"a column's height adds its padding up around its lines' reach", FlexDirection::Column, 3.0f,
                     48.0f},
          std::tuple{"a reversed column's height adds its padding up around its lines' reach",
                     FlexDirection::ColumnReverse, 274.0f, 13.0f}}) {
        const float secondTop = direction == FlexDirection::Column ? 38.0f : firstTop;
        c.push_back({name,
                     {nullptr, 0, 0, 85, 311,
                      {{[direction = direction](Style& s) {
                            s.width = P(85);
                            s.flexDirection = direction;
                            s.padding[int(Edge::Top)] = P(3.4f);
                            s.padding[int(Edge::Bottom)] = P(3.4f);
                            s.flexWrap = flex::Wrap::Wrap;
                        },
                        0, 0, 85, 311,
                        {{[](Style& s) { s.height = P(33.3f); }, 0, firstTop, 0, 34},
                         {[](Style& s) { s.margin[int(Edge::Top)] = P(0.84f); }, 0, secondTop, 0, 0},
                         {[](Style& s) {
                              s.margin[int(Edge::Top)] = P(10.08f);
                              s.margin[int(Edge::Bottom)] = P(10.08f);
                              s.alignSelf = Align::Baseline;
                              s.height = P(250);
                          },
                          0, lastTop, 0, 250}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // A column of plain leaves adds its height up so too: bordered 4 and
    // padded 2.1 above and below, its leaves' 2.5 and 25.5 come to
    // 40.1999969 from its top edge (40.2000008 with the padding and border
    // added after), so laid out at that height it leaves 27.9999962 for
    // 28 and the second leaf starts a second line at the top.
    c.push_back({"a column of plain leaves adds its padding and border up around its lines' reach",
                 {nullptr, 0, 0, 18, 40,
                  {{[](Style& s) {
                        s.padding[int(Edge::Vertical)] = P(2.1f);
                        s.border[int(Edge::All)] = 4;
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 18, 40,
                    {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(2.5f); }, 4, 6, 0, 0},
                     {[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(4);
                          s.height = P(17.5f);
                      },
                      4, 10, 0, 18}}}}},
                 17.5f, NaN, Direction::LTR, 1.0f});
    // So does one of plain leaves, measured across its stretched width:
    // padded 4 % of 53.25 (2.13) above and below, its leaves' 12 and 17
    // come to 33.260002 from its edge, not the 33.259998 of 29 and the
    // paddings' 4.26, and laid out at that height the second leaf stays
    // on the first line, 14.13 down, where a float step shorter it
    // started a second line at the top.
    c.push_back({"a wrapping column of leaves adds its padding up around its lines' reach",
                 {nullptr, 0, 0, 53.25f, 33.26f,
                  {{[](Style& s) {
                        s.padding[int(Edge::Vertical)] = Pct(4);
                        s.flexWrap = flex::Wrap::Wrap;
                    },
                    0, 0, 53.25f, 33.26f,
                    {{[](Style& s) { s.margin[int(Edge::Bottom)] = P(12); }, 0, 2.13f, 0, 0},
                     {[](Style& s) { s.height = P(17); }, 0, 14.13f, 0, 17}}}}},
                 53.25f, NaN});
    // Words 5 wide are measured while their column is still open (no
    // margin, no padding: 7 lines of 10) and then once it comes to its
    // min of 33.3, with a start margin of 0.333 and a padding of 0.333 on
    // each side. Their margin boxes, 5.333 and 5, round to the same pixel,
    // so the layout library keeps the first measurement: 70 high, not the
    // 80.666 that 4.333 across would take. At 5.4 wide the margin box comes
    // to 5.733, another pixel, and the words are measured again: 6 lines
    // then, 7 lines and the padding now.
    for (const auto& [name, width, height] :
         {std::tuple{"words whose margin box rounds alike keep their measurement under percentage margins", 5.0f,
                     70.0f},
          std::tuple{"words whose margin box rounds otherwise are measured again under percentage margins", 5.4f,
                     71.0f}}) {
        const float words = width == 5.0f ? 70.0f : 60.0f;
        c.push_back({name,
                     {nullptr, 0, 0, 33, words,
                      {{nullptr, 0, 0, 33, words,
                        {{[width = width](Style& s) {
                              s.margin[int(Edge::Start)] = Pct(1);
                              s.padding[int(Edge::All)] = Pct(1);
                              s.width = P(width);
                              s.minWidth = P(33.3f);
                          },
                          0, 0, 34, height, {}, WrappedWords<32>}}}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // The one item that grows and shrinks starts from nothing; its min of
    // 90 % (54) stops its growth, and with nothing left to share it is kept
    // at its padding of 5 and comes to its min. Centred, the line counts it
    // as nothing, as the layout library does: the box of 14 above it sits at
    // (60 - 14) / 2 = 23, not at (60 - 14 - 5) / 2. A wrapping column lays
    // it out the same way.
    for (const auto& [name, wrap] :
         {std::pair{"a sole flexible item its percentage min stops counts as nothing when centred", false},
          std::pair{"a sole flexible item its percentage min stops counts as nothing in a wrapping line", true}}) {
        c.push_back({name,
                     {[wrap = wrap](Style& s) {
                          s.justifyContent = Justify::Center;
                          s.height = P(60);
                          if (wrap) s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 0, 60,
                      {{[](Style& s) { s.padding[int(Edge::Vertical)] = P(7); }, 0, 23, 0, 14},
                       {[](Style& s) {
                            s.flexGrow = 2;
                            s.flexShrink = 0.25f;
                            s.minHeight = Pct(90);
                            s.padding[int(Edge::Top)] = P(5);
                        },
                        0, 37, 0, 54}}},
                     NaN, NaN, Direction::RTL, 1.0f});
    }
    // A box with a padding of 1 above and below and a min height of 10 wraps
    // to a line of its own. Its max of 0 holds it at its padding, 2, and its
    // line is that tall: the line leaves it as it is, as the layout library
    // does, rather than taking it to its min. With a max of 4 it came to
    // its min of 10 in the first place, and its line is as tall.
    for (const auto& [name, max, height] :
         {std::tuple{"a wrapped line leaves a box held at its max below its min as it came", 0.0f, 2.0f},
          std::tuple{"a wrapped line leaves a box that came to its min above its max there", 4.0f, 10.0f}}) {
        c.push_back({name,
                     {[](Style& s) {
                          s.flexDirection = FlexDirection::Row;
                          s.flexWrap = flex::Wrap::Wrap;
                      },
                      0, 0, 100, 5 + height,
                      {{[](Style& s) {
                            s.width = P(60);
                            s.height = P(5);
                        },
                        0, 0, 60, 5},
                       {[max = max](Style& s) {
                            s.width = P(60);
                            s.padding[int(Edge::Vertical)] = P(1);
                            s.minHeight = P(10);
                            s.maxHeight = P(max);
                        },
                        0, 5, 60, height}}},
                     100, NaN, Direction::LTR, 1.0f});
    }
    // Under lines that stretch (align-content) a box with no margins across
    // whose min width of 60 is above its max of 5 came to 60: a line as wide
    // leaves it so, as the layout library does; a wider line lays it out
    // again, and past its max it comes to the max.
    for (const auto& [name, width, boxWidth] :
         {std::tuple{"stretched lines leave a box as wide as its line held at its min above its max", 60.0f, 60.0f},
          std::tuple{"stretched lines take a box held at its min above its max to its max past it", 100.0f, 5.0f}}) {
        c.push_back({name,
                     {[width = width](Style& s) {
                          s.width = P(width);
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::Stretch;
                      },
                      0, 0, width, 0,
                      {{[](Style& s) {
                            s.minWidth = P(60);
                            s.maxWidth = P(5);
                        },
                        0, 0, boxWidth, 0}}},
                     NaN, NaN, Direction::LTR, 1.0f});
    }
    // A wrapping row 50 high holds a wrapping column with a top margin of 1
    // whose first box has a bottom padding in percentages (so the column is
    // laid out again under its line). Its boxes' bases pass the 49 it is
    // offered, so they break into two columns, and the row's line is as tall
    // as the longer of those with the margin: the column comes to that,
    // past the 49 or short of it, not to the room it was offered.
    for (const auto& [name, first, second, column] :
         {std::tuple{"a wrapping column under its line with a margin is its longest column past the room", 60.0f, 10.0f,
                     60.0f},
          std::tuple{"a wrapping column under its line with a margin is its longest column short of the room", 30.0f,
                     30.0f, 30.0f}}) {
        c.push_back({name,
                     {WrapRow,
                      0, 0, 100, 50,
                      {{[](Style& s) {
                            s.flexWrap = flex::Wrap::Wrap;
                            s.margin[int(Edge::Top)] = P(1);
                        },
                        0, 1, 30, column,
                        {{[first = first](Style& s) {
                              s.width = P(20);
                              s.height = P(first);
                              s.padding[int(Edge::Bottom)] = Pct(10);
                          },
                          0, 0, 20, first},
                         {[second = second](Style& s) {
                              s.width = P(10);
                              s.height = P(second);
                          },
                          20, 0, 10, second}}}}},
                     100, 50, Direction::LTR, 1.0f});
    }
    // A column sized by its content measures its row first with no height
    // (the box's percentage min refers to nothing then), and comes to 20
    // from the box below it. Laid out at that height, it measures the row
    // again: the box's min of half the column's height now holds it at 10,
    // though it was measured before at the same request, and the box below
    // is pushed past the column's end. Its own percentage height then
    // refers to the row it comes to.
    c.push_back({"a box's percentage min across a row follows its column's height once that is known",
                 {nullptr,
                  0, 0, 100, 20,
                  {{nullptr,
                    0, 0, 100, 20,
                    {{Row,
                      0, 0, 100, 10,
                      {{[](Style& s) {
                            s.width = P(10);
                            s.height = Pct(25);
                            s.minHeight = Pct(50);
                        },
                        0, 0, 10, 5}}},
                     {[](Style& s) { s.height = P(20); }, 0, 10, 100, 20}}}}},
                 100, NaN, Direction::LTR, 1.0f});
    // A wrapping column that grows as an item, left at the start across,
    // holds a box of 75 % high at most 75 % and a growing box. Its column
    // comes to 80 from the box below it and measures it again in those 80:
    // the first box's max refers to that room (60), not to the 60 the line
    // uses (which would hold it at 45), so the column's basis is 60. Laid
    // out at 60, the box comes to 75 % of that and the growing box takes
    // the rest; the box below is pushed past the column's end.
    c.push_back({"a growing wrapping column holds its items at percentage maxes of the room it was offered",
                 {nullptr,
                  0, 0, 100, 80,
                  {{nullptr,
                    0, 0, 100, 80,
                    {{[](Style& s) {
                          s.alignSelf = Align::FlexStart;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.flexGrow = 1;
                      },
                      0, 0, 0, 60,
                      {{[](Style& s) {
                            s.height = Pct(75);
                            s.maxHeight = Pct(75);
                        },
                        0, 0, 0, 45},
                       {[](Style& s) { s.flexGrow = 1; }, 0, 45, 0, 15}}},
                     {[](Style& s) { s.height = P(80); }, 0, 60, 100, 80}}}}},
                 100, NaN, Direction::LTR, 1.0f});
    // Words 60 wide with a bottom margin and padding of 12 % sit in a column
    // held at 40 high, in an absolute box whose width (75 % of the row) is
    // known only once it is measured. Measured first with no width to refer
    // to, they came to their 20 in the 26 the column leaves; at the box's
    // width their margin of 27.12 takes that room below nothing, and the
    // request, compared by the room it offers their margin box, is the
    // earlier one: they keep that measurement, held at their new padding,
    // rather than being measured again in no room.
    c.push_back({"words whose percentage margins grew past their room keep the measurement of that room",
                 {Row,
                  0, 0, 320, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.minWidth = Pct(75);
                    },
                    0, 0, 240, 34,
                    {{[](Style& s) {
                          s.padding[int(Edge::All)] = P(7);
                          s.maxHeight = P(40);
                      },
                      0, 0, 240, 40,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Pct(12);
                            s.padding[int(Edge::Bottom)] = Pct(12);
                            s.width = P(60);
                        },
                        7, 7, 60, 28, {}, WrappedWords<68>}}}}}}},
                 320, NaN, Direction::LTR, 1.0f});
    // The other way about: words 76 wide with a bottom margin of 12 % and
    // padding of 7 % are measured, while their box's width is still the
    // 1000 its auto margins leave it, in the 60 of the box above them less
    // a margin of 120: a room below nothing, 60 for their margin box. Laid
    // out in the box's 76, they are offered 50.88 inside a margin of 9.12:
    // that same 60 for their margin box, so they keep the measurement, its
    // padding of 70 and all, rather than being measured again in 50.88.
    c.push_back({"words whose percentage margins passed their room keep that measurement once the margins shrink",
                 {nullptr,
                  0, 0, 1000, 60,
                  {{[](Style& s) { s.margin[int(Edge::All)] = Value::AutoValue(); },
                    462, 0, 76, 60,
                    {{[](Style& s) { s.height = P(60); },
                      0, 0, 76, 60,
                      {{[](Style& s) {
                            s.margin[int(Edge::Bottom)] = Pct(12);
                            s.padding[int(Edge::Bottom)] = Pct(7);
                        },
                        0, 0, 76, 80, {}, WrappedWords<76>}}}}}}},
                 1000, NaN, Direction::LTR, 1.0f});
    // Words 10 high with a min of 250 above a max of 50 % sit in a free box
    // held at its max of 10, so measured at most 5: held at that max, they
    // keep it when the box is laid out at the 5 it came to and asks them
    // for exactly their min, as with limits in points, rather than being
    // taken to the min (the box would then come to its max of 10). Nested
    // one box further, the inner box comes to 5 and the words to half of it.
    const auto heldWords = [](float height) {
        return Box{[](Style& s) {
                       s.minHeight = P(250);
                       s.maxHeight = Pct(50);
                   },
                   0, 0, 93, height, {}, WrappedWords<93>};
    };
    const auto heldAtTen = [](Style& s) { s.maxHeight = P(10); };
    c.push_back({"words held at a percentage max below their min keep it when asked for their min",
                 {heldAtTen, 0, 0, 93, 5, {heldWords(5)}},
                 NaN, NaN});
    c.push_back({"words held at a percentage max below their min keep it one box further in",
                 {nullptr, 0, 0, 93, 5, {{heldAtTen, 0, 0, 93, 5, {heldWords(2.5f)}}}},
                 NaN, NaN});
    // A box 40 high with a min of 33.3 and a max of 25 %, padded to 24, is
    // measured in a centred column of no height yet: asked for its padding
    // exactly, its min holds it at 33.3, and the column comes to 48.3. Laid
    // out there, the max is 12.075, and the same request handed on with its
    // margins of 2.5 comes back a hair past it: measured afresh, the box
    // comes to its padding of 24, and the box after it follows at 29, not
    // after the 33.3 it was measured to.
    // Words 80 wide, 50 % high with a min of 75 % above a max of 25 %, in
    // a box with auto margins top and bottom and paddings of 10: measured
    // in the row's open height they come to 10, so the row is 30 high. Laid
    // out in at most 10 inside the box, their line counts them at the 22.5
    // their min of the box's 30 holds them at, but they are asked for their
    // max of the 10 they are laid out in, 2.5, which they were measured at
    // already: they keep that 2.5, not the min of 7.5.
    c.push_back({"words held below their min are asked for their percentage max of the room they are laid out in",
                 {nullptr,
                  0, 0, 100, 30,
                  {{Row,
                    0, 0, 100, 30,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = Value::AutoValue();
                          s.padding[int(Edge::Vertical)] = P(10);
                      },
                      0, 3.75f, 80, 22.5f,
                      {{[](Style& s) {
                            s.height = Pct(50);
                            s.minHeight = Pct(75);
                            s.maxHeight = Pct(25);
                        },
                        0, 10, 80, 2.5f, {}, WrappedWords<80>}}}}}}},
                 100, NaN});
    // Words 93 wide, 10 % wide with a min of 40 above a max of 100 %, with
    // an auto margin on top, in a row laid out at most 0 wide: their line
    // holds them at 40, and they are asked for the max it resolved, 40,
    // not the max of the 0 they are laid out in; wrapped at 40 they are 30
    // high, though their box comes to 0 wide.
    c.push_back({"words held at their min are asked for their max as their line resolved it, not of their room",
                 {nullptr,
                  0, 0, 0, 0,
                  {{[](Style& s) {
                        Row(s);
                        s.alignSelf = Align::FlexStart;
                    },
                    0, 0, 0, 0,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Value::AutoValue();
                          s.width = Pct(10);
                          s.minWidth = P(40);
                          s.maxWidth = Pct(100);
                      },
                      0, 0, 0, 30, {}, WrappedWords<93>}}}}},
                 0, NaN});
    c.push_back({"a box measured before its percentage max resolved below its min is measured again",
                 {nullptr,
                  0, 0, 100, 48,
                  {{[](Style& s) { s.alignSelf = Align::Center; },
                    11, 0, 78, 48,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(2.5f);
                          s.padding[int(Edge::Vertical)] = P(12);
                          s.height = P(40);
                          s.minHeight = P(33.3f);
                          s.maxHeight = Pct(25);
                      },
                      0, 3, 78, 24},
                     {[](Style& s) {
                          s.width = P(78);
                          s.height = P(10);
                      },
                      0, 29, 78, 10}}}}},
                 100, NaN, Direction::LTR, 1.0f});
    // The same box without a size of its own, or with one below its min,
    // was held at 33.3 by its min alone: the same request handed on with
    // its margins, 12.075 exactly, comes back a hair past the max where it
    // is laid out, so the box ends at 12, but its measurement is kept and
    // the box after it follows the 33.3 at 38, not at 17.
    const struct {
        const char* name;
        Value height;
    } keptAtMin[] = {
        {"a box of no size measured at its min keeps that measurement once its percentage max is below it",
         Value::AutoValue()},
        {"a box sized below its min measured at that min keeps the measurement once its percentage max is below it",
         P(20)},
    };
    for (const auto& k : keptAtMin)
        c.push_back({k.name,
                     {nullptr,
                      0, 0, 100, 48,
                      {{[](Style& s) { s.alignSelf = Align::Center; },
                        11, 0, 78, 48,
                        {{[height = k.height](Style& s) {
                              s.margin[int(Edge::Vertical)] = P(2.5f);
                              s.height = height;
                              s.minHeight = P(33.3f);
                              s.maxHeight = Pct(25);
                          },
                          0, 3, 78, 12},
                         {[](Style& s) {
                              s.width = P(78);
                              s.height = P(10);
                          },
                          0, 38, 78, 10}}}}},
                     100, NaN, Direction::LTR, 1.0f});
    // So where the root is 1000 high: measured there, the max is 250, above
    // the min, and the min still holds the box at 33.3 against the 24 it
    // is asked for; once the max resolves below the min, the same request
    // is measured afresh.
    c.push_back({"a box measured while its percentage max was above its min is measured again once it is below",
                 {nullptr,
                  0, 0, 100, 1000,
                  {{[](Style& s) { s.alignSelf = Align::Center; },
                    11, 0, 78, 48.3f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(2.5f);
                          s.padding[int(Edge::Vertical)] = P(12);
                          s.height = P(40);
                          s.minHeight = P(33.3f);
                          s.maxHeight = Pct(25);
                      },
                      0, 2.5f, 78, 24},
                     {[](Style& s) {
                          s.width = P(78);
                          s.height = P(10);
                      },
                      0, 29, 78, 10}}}}},
                 100, 1000});
    // With a basis below that min, its line held it at the min then too, as
    // it does now: the library keeps that measurement for the same request,
    // and the box after it follows the min, though its height of 40 was
    // above the min. (Its box comes to the max once laid out.)
    c.push_back({"a box whose basis its min held keeps that measurement once its percentage max is below the min",
                 {nullptr,
                  0, 0, 100, 1000,
                  {{[](Style& s) { s.alignSelf = Align::Center; },
                    11, 0, 78, 48.3f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(2.5f);
                          s.flexBasis = P(17.5f);
                          s.height = P(40);
                          s.minHeight = P(33.3f);
                          s.maxHeight = Pct(25);
                      },
                      0, 2.5f, 78, 12.075f},
                     {[](Style& s) {
                          s.width = P(78);
                          s.height = P(10);
                      },
                      0, 38.3f, 78, 10}}}}},
                 100, 1000});
    // Padded past its max both times, a box is asked for its padding and
    // border both times, but the library asked for the max, which was 25
    // of the root's 100 when the column was measured and is 12.075 of its
    // 48.3 now: measured afresh, it comes to its padding and border, not
    // the min it came to then, and the box after it follows.
    c.push_back({"a box padded past a percentage max that moved is measured again for its padding",
                 {nullptr,
                  0, 0, 100, 100,
                  {{[](Style& s) { s.alignSelf = Align::Center; },
                    11, 0, 78, 48.3f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Vertical)] = P(2.5f);
                          s.padding[int(Edge::Vertical)] = P(12);
                          s.border[int(Edge::All)] = 4;
                          s.minHeight = P(33.3f);
                          s.maxHeight = Pct(25);
                      },
                      0, 2.5f, 78, 32},
                     {[](Style& s) {
                          s.width = P(78);
                          s.height = P(10);
                      },
                      0, 37, 78, 10}}}}},
                 100, 100});
    // A wrapping column stretched on a wrapped row that came to nothing
    // wide counts its item's top margin of 12 % of that nothing in its
    // longest column, not of the 57.25 its basis was taken against: the
    // line, and the empty item stretched beside it, stay nothing high.
    c.push_back({"wrapped row's line counts a column's percentage margins of the width it came to",
                 {nullptr, 0, 0, 57.25f, 0,
                  {{WrapRow, 0, 0, 57.25f, 0,
                    {{[](Style& s) { s.flexWrap = flex::Wrap::Wrap; }, 0, 0, 0, 0,
                      {{[](Style& s) { s.margin[int(Edge::Top)] = Pct(12); }, 0, 0, 0, 0}}},
                     {nullptr, 0, 0, 0, 0}}}}},
                 57.25f, NaN});
    // Offered at most nothing high, a wrapping column bordered 4 at a min
    // height of 0 breaks its lines in the 8 below nothing that leaves: its
    // empty item and the one 75 % wide take a line each, and the empty one
    // stretches to its own line's nothing.
    c.push_back({"wrapping column at a min below its border breaks every item onto a line",
                 {nullptr, 0, 0, 100, 0,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.alignItems = Align::FlexStart;
                        s.height = P(0);
                    },
                    0, 0, 100, 0,
                    {{[](Style& s) {
                          s.border[int(Edge::All)] = 4;
                          s.flexWrap = flex::Wrap::Wrap;
                          s.minHeight = P(0);
                      },
                      0, 0, 100, 8,
                      {{nullptr, 4, 4, 0, 0}, {[](Style& s) { s.width = Pct(75); }, 4, 4, 69, 0}}}}}}},
                 100, NaN});
    // Wrapping to a second line once stretched across its 64, the ratio
    // item counts there as its ratio's cross of 64, and the words, measured
    // at most 64 with their 1 % padding inside it, count at 64 too, though
    // they are laid out open at 65.28: align-content packs the lines to the
    // end by the 64 less those 128, and they are placed by their own sizes.
    c.push_back({"wrapped lines beside a ratio item count words measured within the room, not laid out open",
                 {nullptr, 0, 0, 64, 10,
                  {{nullptr, 0, 0, 64, 10,
                    {{[](Style& s) {
                          s.flexWrap = flex::Wrap::Wrap;
                          s.alignContent = Align::FlexEnd;
                      },
                      0, 0, 64, 10,
                      {{[](Style& s) { s.padding[int(Edge::All)] = Pct(1); }, -64, 0, 65.28f, 10, {},
                        WrappedWords<64>},
                       {[](Style& s) { s.aspectRatio = 0.75f; }, 1.28f, 0, 0, 85.333336f}}}}}}},
                 NaN, NaN});
    // Measured first while the column's width was open, the leaf came to
    // 95 % of 95 % of 114 (its line's room is what it holds, 108.3); the
    // column offered at most 114 with its 10 % padding of 81.225 asks it
    // the same again and keeps that 102.885, and its line counts that box,
    // not 95 % of the 105.9 left inside: the column comes to 111.
    c.push_back({"a leaf measured under an earlier owner counts its kept box on a line past its room",
                 {nullptr, 0, 0, 81.225f, 114,
                  {{[](Style& s) { s.alignItems = Align::SpaceBetween; }, 0, 0, 81.225f, 114,
                    {{[](Style& s) { s.padding[int(Edge::Bottom)] = Pct(10); }, 0, 0, 81.225f, 111.0075f,
                      {{[](Style& s) {
                            s.height = P(120);
                            s.maxHeight = Pct(95);
                            s.aspectRatio = 0.75f;
                        },
                        0, 0, 73.30556f, 97.74075f}}}}}}},
                 NaN, NaN});
    // The leaf's basis of 50 % of its column (3.17 of the 6.33 its width's
    // ratio and the box after it gave the column) was taken while the
    // column's width was open; laid out under the column's 100 its 4 %
    // paddings and 12 % margin come to 8 and 12, and its line holds it at
    // those 8 again (the box after it is placed below them), but with a
    // width of its own its ratio keeps the width it had: 2, not 12.
    c.push_back({"a ratio leaf of its own width held at paddings that came to a width keeps that width",
                 {nullptr, 0, 0, 100, 6.3333335f,
                  {{[](Style& s) { s.minWidth = P(100); }, 0, 0, 100, 6.3333335f,
                    {{[](Style& s) {
                          s.margin[int(Edge::Top)] = Pct(12);
                          s.padding[int(Edge::Vertical)] = Pct(4);
                          s.flexBasis = Pct(50);
                          s.width = P(2);
                          s.aspectRatio = 1.5f;
                      },
                      0, 12, 2, 8},
                     {[](Style& s) { s.height = P(5); }, 0, 20, 100, 5}}}}},
                 NaN, NaN});
    // The leaf's width of 5 gives it 3.33 high by its ratio, first
    // measured so while its box's width was open; its 7 % top padding
    // holds it at 4.62 once the box is measured 66 wide, and at 4.07 once
    // the box's margin of 12 % of the row leaves it 58.08: it keeps the
    // 3.33 it was measured at, floored at its padding as it is now, and
    // its ratio gives it 6.1 across.
    c.push_back({"a ratio leaf floored at a percentage padding takes it afresh under each width",
                 {nullptr, 0, 0, 66, 14.62f,
                  {{Row, 0, 0, 66, 14.62f,
                    {{[](Style& s) { s.margin[int(Edge::Right)] = Pct(12); }, 0, 0, 58.08f, 14.62f,
                      {{[](Style& s) {
                            s.padding[int(Edge::Top)] = Pct(7);
                            s.width = P(5);
                            s.aspectRatio = 1.5f;
                        },
                        0, 0, 6.0984f, 4.0656f},
                       {nullptr, 0, 4.0656f, 58.08f, 20, {}, WrappedWords<66>}}}}}}},
                 NaN, NaN});
    // So is one whose basis its ratio gives from the row's height of 10
    // it is stretched to: measured while the row's width was open, its 1 %
    // padding of the root's 200.5 held it 14.005 wide, and laid out in the
    // row's 14.005 it keeps that, though its padding there is 12.14; its
    // ratio takes it 18.67 high.
    c.push_back({"a stretched ratio leaf keeps the width a percentage padding held it at under an open row",
                 {Row, 0, 0, 200.5f, 57.25f,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.maxHeight = P(10);
                    },
                    0, 0, 14.005f, 10,
                    {{[](Style& s) {
                          s.padding[int(Edge::Left)] = Pct(1);
                          s.padding[int(Edge::Right)] = P(12);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 14.005f, 18.67333f}}}}},
                 200.5f, 57.25f});
    // A box of one item keeps it so too: its padding of 1 % of the row's
    // 14.005 leaves that item 1.865 across, not a box 12.14 wide.
    c.push_back({"a stretched ratio box keeps the width a percentage padding held it at under an open row",
                 {Row, 0, 0, 200.5f, 57.25f,
                  {{[](Style& s) {
                        s.flexDirection = FlexDirection::Row;
                        s.maxHeight = P(10);
                    },
                    0, 0, 14.005f, 10,
                    {{[](Style& s) {
                          s.padding[int(Edge::Left)] = Pct(1);
                          s.padding[int(Edge::Right)] = P(12);
                          s.aspectRatio = 0.75f;
                      },
                      0, 0, 14.005f, 18.67333f,
                      {{nullptr, 0.14005f, 0, 1.86495f, 0}}}}}}},
                 200.5f, 57.25f});
    // The sole flexible item of the column, grown by a quarter of its
    // share, is held at its padding and border of 7.138, which its line
    // fills but for the float error of the column's height taken back
    // from its top margin of 1: that room left keeps its ratio's width of
    // 1.5 times the 7.138, rather than its border's 6.
    c.push_back({"a sole ratio item held at its padding takes its width from them beside a float's room",
                 {[](Style& s) { s.width = P(40); }, 0, 0, 40, 8.138f,
                  {{[](Style& s) {
                        s.margin[int(Edge::Top)] = P(1);
                        s.width = P(33.3f);
                    },
                    0, 1, 33.3f, 7.138f,
                    {{[](Style& s) {
                          s.border[int(Edge::All)] = 3;
                          s.padding[int(Edge::Top)] = P(1.138f);
                          s.flexGrow = 0.25f;
                          s.flexShrink = 1;
                          s.width = P(9.474f);
                          s.aspectRatio = 1.5f;
                      },
                      0, 0, 10.707f, 7.138f}}}}},
                 NaN, NaN});
    // The absolute row, given a height below its padding, is measured with
    // no room inside across, so its item comes to the 58 it is offered.
    // Laid out at the padding's 1.45 that the float brings back from its
    // margins as 1.45000029, it leaves that item a hair of room, which is
    // still none: the item keeps its 58, not its content's 10.
    c.push_back({"an absolute row given less height than its padding leaves its items a hair of room that is none",
                 {[](Style& s) { s.width = P(58); },
                  0, 0, 58, 0,
                  {{[](Style& s) {
                        s.positionType = flex::PositionType::Absolute;
                        s.flexDirection = flex::FlexDirection::Row;
                        s.margin[int(Edge::Vertical)] = P(2.32f);
                        s.padding[int(Edge::Top)] = P(1.45f);
                        s.height = P(1);
                    },
                    0, 2.32f, 58, 1.45f,
                    {{[](Style& s) { s.alignSelf = Align::FlexStart; }, 0, 1.45f, 58, 0,
                      {{[](Style& s) { s.width = P(10); }, 0, 0, 10, 0}}}}}}},
                 NaN, NaN});
    return c;
}

class FlexLayoutTable : public ::testing::TestWithParam<Case> {};

TEST_P(FlexLayoutTable, BoxesMatchTheHandWorkedLayout)
{
    const Case& c = GetParam();
    Tree tree;
    tree.config.pointScaleFactor = c.scale;
    Node* root = tree.Build(c.root);
    root->CalculateLayout(c.ownerWidth, c.ownerHeight, c.direction);
    Check(root, c.root, c.name);
    // The same tree laid out again, unchanged, keeps every box.
    root->CalculateLayout(c.ownerWidth, c.ownerHeight, c.direction);
    Check(root, c.root, std::string(c.name) + " (again)");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FlexLayoutTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// ---- measuring, caching, dirty marks --------------------------------------------------

struct MeasureLog {
    int calls = 0;
    float width = 0, height = 0;
    MeasureMode widthMode = MeasureMode::Undefined, heightMode = MeasureMode::Undefined;
};

flex::Size Logged(Node* n, float w, MeasureMode wm, float h, MeasureMode hm)
{
    auto* log = static_cast<MeasureLog*>(n->GetContext());
    ++log->calls;
    log->width = w;
    log->widthMode = wm;
    log->height = h;
    log->heightMode = hm;
    return {30, 15};
}

TEST(FlexMeasure, ModesTellHowTheAvailableSizeBinds)
{
    struct M {
        std::function<void(Style&)> container;
        float ownerW, ownerH;
        MeasureMode wm, hm;
        float w, h;
    };
    const M cases[] = {
        // Stretched across a column of known width; height open.
        {nullptr, 100, NaN, MeasureMode::Exactly, MeasureMode::Undefined, 100, NaN},
        // Not stretched: at most what the row offers.
        {[](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; }, 100, 50,
         MeasureMode::AtMost, MeasureMode::AtMost, 100, 50},
        // Nothing known.
        {[](Style& s) { s.alignItems = Align::FlexStart; }, NaN, NaN, MeasureMode::Undefined, MeasureMode::Undefined,
         NaN, NaN},
    };
    for (const M& m : cases) {
        flex::Config config;
        Node root(&config);
        Node leaf(&config);
        MeasureLog log;
        if (m.container) root.EditStyle(m.container);
        leaf.SetContext(&log);
        leaf.SetMeasureFunc(Logged);
        root.InsertChild(&leaf, 0);
        root.CalculateLayout(m.ownerW, m.ownerH, Direction::LTR);
        ASSERT_GE(log.calls, 1);
        EXPECT_EQ(log.widthMode, m.wm);
        EXPECT_EQ(log.heightMode, m.hm);
        if (flex::IsDefined(m.w)) {
            EXPECT_FLOAT_EQ(log.width, m.w);
        } else {
            EXPECT_TRUE(std::isnan(log.width));
        }
        if (flex::IsDefined(m.h)) {
            EXPECT_FLOAT_EQ(log.height, m.h);
        }
        root.RemoveChild(&leaf);
    }
}

TEST(FlexMeasure, PaddingIsOutsideTheMeasuredContent)
{
    flex::Config config;
    Node root(&config);
    Node leaf(&config);
    MeasureLog log;
    root.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
    leaf.EditStyle([](Style& s) { s.padding[int(Edge::All)] = P(5); });
    leaf.SetContext(&log);
    leaf.SetMeasureFunc(Logged);
    root.InsertChild(&leaf, 0);
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_FLOAT_EQ(log.width, 90);
    EXPECT_FLOAT_EQ(leaf.GetLayout().width, 40);
    EXPECT_FLOAT_EQ(leaf.GetLayout().height, 25);
    root.RemoveChild(&leaf);
}

TEST(FlexCache, UnchangedTreeIsNotMeasuredAgainAndChangesReachOnlyTheirPath)
{
    flex::Config config;
    Node root(&config), left(&config), right(&config), a(&config), b(&config);
    MeasureLog logA, logB;
    root.EditStyle(Row);
    left.EditStyle([](Style& s) { s.width = P(50); s.alignItems = Align::FlexStart; });
    right.EditStyle([](Style& s) { s.width = P(50); s.alignItems = Align::FlexStart; });
    a.SetContext(&logA);
    b.SetContext(&logB);
    a.SetMeasureFunc(Logged);
    b.SetMeasureFunc(Logged);
    left.InsertChild(&a, 0);
    right.InsertChild(&b, 0);
    root.InsertChild(&left, 0);
    root.InsertChild(&right, 1);

    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_FALSE(root.IsDirty());
    EXPECT_FALSE(a.IsDirty());
    const int firstA = logA.calls, firstB = logB.calls;
    EXPECT_GE(firstA, 1);

    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_EQ(logA.calls, firstA);
    EXPECT_EQ(logB.calls, firstB);

    b.MarkDirty();
    EXPECT_TRUE(right.IsDirty());
    EXPECT_TRUE(root.IsDirty());
    EXPECT_FALSE(left.IsDirty());
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_EQ(logA.calls, firstA);
    EXPECT_GT(logB.calls, firstB);

    // A new owner size lays the tree out again.
    const int beforeResize = logA.calls;
    left.EditStyle([](Style& s) { s.width = Pct(40); });
    root.CalculateLayout(200, 100, Direction::LTR);
    EXPECT_GT(logA.calls, beforeResize);
    EXPECT_FLOAT_EQ(left.GetLayout().width, 80);
    EXPECT_FLOAT_EQ(right.GetLayout().left, 80);

    // A style edit that changes nothing keeps the caches.
    const int beforeNoop = logA.calls;
    left.EditStyle([](Style& s) { s.width = Pct(40); });
    EXPECT_FALSE(left.IsDirty());
    root.CalculateLayout(200, 100, Direction::LTR);
    EXPECT_EQ(logA.calls, beforeNoop);

    left.RemoveChild(&a);
    right.RemoveChild(&b);
    root.RemoveAllChildren();
}

// A box measured within an available width resolves its children's
// percentages against that width; laid out later at exactly the width it
// came to, they resolve against that. The earlier result must not stand in
// for the later layout: a 150-wide box holds a 50% child 75 wide.
// Words that fill the width they are offered.
flex::Size FillsItsWidth(Node*, float w, MeasureMode, float, MeasureMode) { return {w, 10}; }

// A container's measurement answers a request a float's error off the one
// it was made for, wherever the two sizes fall about a fraction (just
// past 100 and 1/128, 100.0078125, the request 5e-5 less falls short of
// it): the box keeps the width it was measured to, as the layout library
// keeps it, whether its root offers it less through a padding of that
// error or through its own width.
TEST(FlexCache, AContainersMeasurementAnswersARequestAFloatsErrorOffAcrossAFraction)
{
    constexpr float kError = 5e-5f;
    for (const float offered : {100.0078125f + 2e-5f, 100.0078125f - 2e-5f, 37.25f}) {
        for (const bool byPadding : {true, false}) {
            flex::Config config;
            config.pointScaleFactor = 0;
            Node root(&config), box(&config), words(&config);
            root.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
            box.EditStyle(Row);
            words.SetMeasureFunc(FillsItsWidth);
            box.InsertChild(&words, 0);
            root.InsertChild(&box, 0);
            root.CalculateLayout(offered, flex::kUndefined, Direction::LTR);
            EXPECT_EQ(box.GetLayout().width, offered);
            if (byPadding) root.EditStyle([](Style& s) { s.padding[int(Edge::Right)] = P(kError); });
            root.CalculateLayout(byPadding ? offered : offered - kError, flex::kUndefined, Direction::LTR);
            EXPECT_EQ(box.GetLayout().width, offered) << offered << (byPadding ? " by padding" : " by width");
        }
    }
}

TEST(FlexCache, ExactSizeFromAnEarlierRequestDoesNotKeepPercentagesOfAnotherWidth)
{
    flex::Config config;
    config.pointScaleFactor = 0;
    Node root(&config), box(&config), half(&config), wide(&config);
    root.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
    box.EditStyle([](Style& s) { s.height = P(40); });
    half.EditStyle([](Style& s) { s.width = Pct(50); s.height = P(10); });
    wide.EditStyle([](Style& s) { s.width = P(150); s.height = P(10); });
    box.InsertChild(&half, 0);
    box.InsertChild(&wide, 1);
    root.InsertChild(&box, 0);

    // In a column the box is offered the owner's 200 across and comes to 150.
    root.CalculateLayout(200, flex::kUndefined, Direction::LTR);
    EXPECT_FLOAT_EQ(box.GetLayout().width, 150);

    // In a row the box's base size is that 150, so it is laid out exactly 150
    // wide: its own layout, not the column's, places its children.
    root.EditStyle(Row);
    root.CalculateLayout(200, flex::kUndefined, Direction::LTR);
    EXPECT_FLOAT_EQ(box.GetLayout().width, 150);
    EXPECT_FLOAT_EQ(half.GetLayout().width, 75);
    EXPECT_FLOAT_EQ(wide.GetLayout().top, 10);

    // The same tree laid out fresh in a row agrees.
    Node root2(&config), box2(&config), half2(&config), wide2(&config);
    root2.SetStyle(root.GetStyle());
    box2.SetStyle(box.GetStyle());
    half2.SetStyle(half.GetStyle());
    wide2.SetStyle(wide.GetStyle());
    box2.InsertChild(&half2, 0);
    box2.InsertChild(&wide2, 1);
    root2.InsertChild(&box2, 0);
    root2.CalculateLayout(200, flex::kUndefined, Direction::LTR);
    EXPECT_FLOAT_EQ(half2.GetLayout().width, 75);

    box2.RemoveAllChildren();
    root2.RemoveAllChildren();
    box.RemoveAllChildren();
    root.RemoveAllChildren();
}

// A box of leaves keeps what it worked out between passes while its height
// stays; sized by its content across, a stretched leaf comes to its line,
// and that line to its widest leaf, here a percentage of what the box is
// offered. Passes against a narrower owner, and ones that stretch the box
// to a width given exactly, must each size the leaves afresh, not from the
// box's last pass.
TEST(FlexCache, LeavesAcrossABoxFollowEveryPassesOfferAndStretch)
{
    flex::Config config;
    config.pointScaleFactor = 0;
    Node root(&config), box(&config), half(&config), stretched(&config);
    root.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
    box.EditStyle([](Style& s) { s.height = P(20); });
    half.EditStyle([](Style& s) { s.width = Pct(50); s.height = P(10); });
    stretched.EditStyle([](Style& s) { s.height = P(10); });
    box.InsertChild(&half, 0);
    box.InsertChild(&stretched, 1);
    root.InsertChild(&box, 0);

    struct Pass {
        float owner;
        Align rootAlign;
        float box, half, stretched;
    };
    const Pass passes[] = {
        // A box not stretched is content-sized: the half has no width to
        // take half of, and the box none to stretch the other to.
        {200, Align::FlexStart, 0, 0, 0},
        {120, Align::FlexStart, 0, 0, 0},
        {120, Align::Stretch, 120, 60, 120},
        {100, Align::FlexStart, 0, 0, 0},
        {100, Align::Stretch, 100, 50, 100},
        {160, Align::Stretch, 160, 80, 160},
        {160, Align::FlexStart, 0, 0, 0},
    };
    for (const Pass& p : passes) {
        root.EditStyle([&](Style& s) { s.alignItems = p.rootAlign; });
        root.CalculateLayout(p.owner, flex::kUndefined, Direction::LTR);
        SCOPED_TRACE(p.owner);
        EXPECT_FLOAT_EQ(box.GetLayout().width, p.box);
        EXPECT_FLOAT_EQ(half.GetLayout().width, p.half);
        EXPECT_FLOAT_EQ(stretched.GetLayout().width, p.stretched);
        EXPECT_FLOAT_EQ(stretched.GetLayout().top, 10);
        EXPECT_FLOAT_EQ(box.GetLayout().height, 20);
    }

    box.RemoveAllChildren();
    root.RemoveAllChildren();
}

TEST(FlexCache, RoundingScaleChangeReroundsAnUnchangedTree)
{
    flex::Config config;
    Node root(&config), child(&config);
    root.EditStyle(Row);
    child.EditStyle([](Style& s) { s.width = P(10.4f); s.margin[int(Edge::Left)] = P(0.3f); });
    root.InsertChild(&child, 0);
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_FLOAT_EQ(child.GetLayout().left, 0);
    EXPECT_FLOAT_EQ(child.GetLayout().width, 11); // from the rounded edges 0 and 11
    config.pointScaleFactor = 0;
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_FLOAT_EQ(child.GetLayout().width, 10.4f);
    EXPECT_FLOAT_EQ(child.GetLayout().left, 0.3f);
    root.RemoveChild(&child);
}

// A box measured at its main size whose items are sized across in points
// keeps their largest outer size across from one layout to the next: an
// item's new size, a new item and another direction must each reach it.
// (The items hold a leaf each: a box of leaves alone is laid out otherwise.)
TEST(FlexCache, ItemsSizedAcrossInPointsReachTheirBoxAfterChanges)
{
    flex::Config config;
    Node root(&config), row(&config), a(&config), b(&config), c(&config);
    Node inA(&config), inB(&config), inC(&config), inItem(&config);
    a.InsertChild(&inA, 0);
    b.InsertChild(&inB, 0);
    c.InsertChild(&inC, 0);
    row.EditStyle(Row);
    a.EditStyle([](Style& s) { s.width = P(20); s.height = P(10); s.margin[int(Edge::Top)] = P(2); });
    b.EditStyle([](Style& s) { s.width = P(20); s.height = P(30); });
    row.InsertChild(&a, 0);
    row.InsertChild(&b, 1);
    root.InsertChild(&row, 0);
    root.CalculateLayout(100, NaN, Direction::LTR);
    EXPECT_FLOAT_EQ(row.GetLayout().height, 30);
    b.EditStyle([](Style& s) { s.height = P(5); });
    root.CalculateLayout(100, NaN, Direction::LTR);
    EXPECT_FLOAT_EQ(row.GetLayout().height, 12); // a with its top margin
    c.EditStyle([](Style& s) { s.width = P(20); s.height = P(40); });
    row.InsertChild(&c, 2);
    root.CalculateLayout(100, NaN, Direction::LTR);
    EXPECT_FLOAT_EQ(row.GetLayout().height, 40);
    root.CalculateLayout(120, NaN, Direction::LTR);
    EXPECT_FLOAT_EQ(row.GetLayout().height, 40);
    c.EditStyle([](Style& s) { s.height = Pct(50); });
    root.CalculateLayout(120, 60, Direction::LTR);
    EXPECT_FLOAT_EQ(row.GetLayout().height, 12); // a percentage of no height is none
    row.RemoveAllChildren();
    root.RemoveAllChildren();

    // Across a column the start margin lands on the left or the right,
    // where another margin may already be.
    Node across(&config), column(&config), item(&config);
    across.EditStyle([](Style& s) { s.flexDirection = FlexDirection::Row; s.alignItems = Align::FlexStart; });
    column.EditStyle([](Style& s) { s.height = P(50); });
    item.EditStyle([](Style& s) {
        s.width = P(30);
        s.height = P(10);
        s.margin[int(Edge::Left)] = P(5);
        s.margin[int(Edge::Start)] = P(20);
    });
    item.InsertChild(&inItem, 0);
    column.InsertChild(&item, 0);
    across.InsertChild(&column, 0);
    for (const auto& [dir, width] : {std::pair{Direction::LTR, 50.0f}, {Direction::RTL, 55.0f}, {Direction::LTR, 50.0f}}) {
        across.CalculateLayout(200, 100, dir);
        EXPECT_FLOAT_EQ(column.GetLayout().width, width) << (dir == Direction::RTL ? "RTL" : "LTR");
    }
    for (Node* box : {&a, &b, &c, &item, &column, &across}) box->RemoveAllChildren();
}

// A container keeps what its items take from its children from pass to
// pass: after each change (a child re-aligned, given an auto margin or a
// direction of its own, hidden, taken out of flow, made to grow; the whole
// tree turned to the other direction) every box comes out as in a tree built
// afresh in that state.
// A root laid out with no direction given and then with one counts its
// items' auto margins anew (and back again): what it kept from the one
// layout answers nothing for the other.
TEST(FlexCache, ARootGivenADirectionAfterNoneCountsItsAutoMarginsAnew)
{
    flex::Config config;
    Node root(&config), item(&config);
    root.EditStyle([](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.justifyContent = Justify::Center;
    });
    item.EditStyle([](Style& s) {
        s.width = P(10);
        s.margin[int(Edge::End)] = Value::AutoValue();
    });
    root.InsertChild(&item, 0);
    for (const auto& [direction, left] : {std::pair{Direction::Inherit, 45.0f}, std::pair{Direction::LTR, 0.0f},
                                          std::pair{Direction::Inherit, 45.0f}}) {
        root.CalculateLayout(100, 100, direction);
        EXPECT_FLOAT_EQ(item.GetLayout().left, left) << "direction " << static_cast<int>(direction);
    }
}

TEST(FlexCache, ItemsFollowTheirRestyledChildrenAndATurnedDirection)
{
    struct Tree {
        flex::Config config;
        Node root{&config}, row{&config};
        Node kids[3] = {Node(&config), Node(&config), Node(&config)};
        Node inner[3] = {Node(&config), Node(&config), Node(&config)};
        Tree()
        {
            row.EditStyle([](Style& s) {
                s.flexDirection = FlexDirection::Row;
                s.height = P(40);
                s.padding[int(Edge::Start)] = P(3);
            });
            for (int i = 0; i < 3; ++i) {
                // Each child holds a box of its own, so the row lays them
                // out as containers, not as plain leaves.
                kids[i].EditStyle([i](Style& s) {
                    s.width = P(30.0f + 10.0f * static_cast<float>(i));
                    s.margin[int(Edge::End)] = P(2);
                });
                inner[i].EditStyle([](Style& s) { s.height = P(8); });
                kids[i].InsertChild(&inner[i], 0);
                row.InsertChild(&kids[i], static_cast<size_t>(i));
            }
            root.InsertChild(&row, 0);
        }
        ~Tree()
        {
            for (Node& k : kids) k.RemoveAllChildren();
            row.RemoveAllChildren();
            root.RemoveAllChildren();
        }
        std::vector<const Node*> Boxes() const
        {
            return {&root, &row, &kids[0], &kids[1], &kids[2], &inner[0], &inner[1], &inner[2]};
        }
    };
    using Edit = void (*)(Tree&);
    struct Step {
        const char* what;
        Edit edit;
        Direction dir;
    };
    const Step steps[] = {
        {"as built", [](Tree&) {}, Direction::LTR},
        {"a child aligned to its end",
         [](Tree& t) { t.kids[1].EditStyle([](Style& s) { s.alignSelf = Align::FlexEnd; }); }, Direction::LTR},
        {"an auto margin at a child's start",
         [](Tree& t) { t.kids[2].EditStyle([](Style& s) { s.margin[int(Edge::Start)] = Value::AutoValue(); }); },
         Direction::LTR},
        {"the tree turned right to left", [](Tree&) {}, Direction::RTL},
        {"a child of its own direction", [](Tree& t) {
             t.kids[2].EditStyle([](Style& s) {
                 s.direction = Direction::LTR;
                 s.padding[int(Edge::Start)] = P(6);
             });
         }, Direction::RTL},
        {"a child hidden", [](Tree& t) { t.kids[0].EditStyle([](Style& s) { s.display = flex::Display::None; }); },
         Direction::RTL},
        {"the hidden child shown out of flow", [](Tree& t) {
             t.kids[0].EditStyle([](Style& s) {
                 s.display = flex::Display::Flex;
                 s.positionType = flex::PositionType::Absolute;
             });
         }, Direction::LTR},
        {"a child made to grow", [](Tree& t) { t.kids[1].EditStyle([](Style& s) { s.flexGrow = 1; }); },
         Direction::LTR},
    };
    Tree kept;
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].edit(kept);
        kept.root.CalculateLayout(200, 100, steps[i].dir);
        Tree fresh;
        for (size_t j = 0; j <= i; ++j) steps[j].edit(fresh);
        fresh.root.CalculateLayout(200, 100, steps[i].dir);
        const std::vector<const Node*> got = kept.Boxes(), want = fresh.Boxes();
        for (size_t b = 0; b < got.size(); ++b) {
            const flex::Layout &g = got[b]->GetLayout(), &w = want[b]->GetLayout();
            EXPECT_EQ(g.left, w.left) << steps[i].what << ", box " << b;
            EXPECT_EQ(g.top, w.top) << steps[i].what << ", box " << b;
            EXPECT_EQ(g.width, w.width) << steps[i].what << ", box " << b;
            EXPECT_EQ(g.height, w.height) << steps[i].what << ", box " << b;
        }
    }
}

// A tree laid out under one owner, or with one input changed, and laid out
// again must come out as the same tree laid out from scratch. Each case
// builds a small panel, lays it out, applies an edit and lays it out under
// the second inputs; a panel built afresh, edited and laid out once under
// those inputs gives the boxes it must come to. Percentages of the owner's
// width in a node's edges or limits are what an earlier layout's results do
// not hold.
TEST(FlexCache, TreesLaidOutAgainComeOutAsFromScratch)
{
    struct Panel {
        flex::Config config;
        Node n[20] = {Node(&config), Node(&config), Node(&config), Node(&config), Node(&config),
                      Node(&config), Node(&config), Node(&config), Node(&config), Node(&config),
                      Node(&config), Node(&config), Node(&config), Node(&config), Node(&config),
                      Node(&config), Node(&config), Node(&config), Node(&config), Node(&config)};
        ~Panel()
        {
            for (Node& node : n) node.RemoveAllChildren();
        }
        void Link(int parent, int child) { n[parent].InsertChild(&n[child], n[parent].ChildCount()); }
    };
    struct Inputs {
        float w, h;
        Direction dir;
    };
    using Edit = void (*)(Panel&);
    struct Case {
        const char* what;
        Edit build, edit;
        Inputs before, after;
        // An edit laid out at `before` between the first layout and `edit`.
        Edit between = nullptr;
        // A further change after the tree is laid out once more under `after`.
        Edit then = nullptr;
        // Where the tree is laid out before it is laid out at `before`.
        std::optional<Inputs> first = std::nullopt;
    };
    const Case cases[] = {
        {"a root's percentage margin once the owner has a width",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = Pct(2.5f);
                 s.maxWidth = P(17.5f);
             });
             p.Link(0, 1);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {200.5f, NaN, Direction::LTR}},
        {"a root's percentage padding at a width of its own",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(4);
                 s.width = P(33.3f);
             });
             p.Link(0, 1);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {200.5f, NaN, Direction::LTR}},
        {"measured words' percentage padding once the root loses its width",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.padding[int(Edge::Left)] = Pct(7);
                 s.width = P(5);
             });
             p.n[1].SetMeasureFunc(WrappedWords<91>);
             p.Link(0, 1);
         },
         [](Panel&) {}, {200.5f, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        {"measured words' percentage min once the root has a width",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.width = P(40);
                 s.minWidth = Pct(75);
             });
             p.n[1].SetMeasureFunc(WrappedWords<53>);
             p.Link(0, 1);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {1000, NaN, Direction::LTR}},
        {"measured words' percentage padding in a turned tree",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Top)] = Pct(7);
                 s.direction = Direction::LTR;
                 s.maxWidth = P(60);
             });
             p.n[2].SetMeasureFunc(WrappedWords<33>);
             p.Link(0, 1);
             p.Link(1, 2);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.padding[int(Edge::Left)] = P(12); }); },
         {200.5f, NaN, Direction::RTL}, {200.5f, NaN, Direction::LTR}},
        // The column is measured first under a root of no width, and its
        // box's padding with it; the column's measurement is taken again
        // once the words widen, and the box's with it.
        {"a box's percentage padding measured with its column's kept measurement",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::All)] = Pct(7);
                 s.width = P(0);
             });
             p.n[3].EditStyle([](Style& s) { s.margin[int(Edge::Vertical)] = P(12); });
             p.n[4].SetMeasureFunc(WrappedWords<66>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
         },
         [](Panel& p) { p.n[4].SetMeasureFunc(WrappedWords<71>); }, {NaN, NaN, Direction::LTR},
         {NaN, NaN, Direction::LTR}},
        // Beside the box on its baseline, the other is measured again with
        // its child still where the first layout centred it; from scratch
        // that child sits at the top, and the row stays 60 high.
        {"a row's baseline with a place from the earlier layout",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::Row; });
             p.n[1].EditStyle([](Style& s) {
                 s.alignSelf = Align::Baseline;
                 s.height = P(60);
             });
             p.n[4].EditStyle([](Style& s) { s.justifyContent = Justify::Center; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(0, 4);
             p.Link(4, 5);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.positionType = flex::PositionType::Absolute; }); },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The words' box, measured first with its column's height open,
        // takes the words' height as its base size, which its basis of
        // nothing (flex: 3) does not replace later in that layout. Once the
        // sibling goes, the box's column takes that measurement again, and
        // the words keep the base size they took under it.
        {"a base size taken under a measurement taken again",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.flex = 3; });
             p.n[3].SetMeasureFunc(WrappedWords<28>);
             p.n[4].EditStyle([](Style& s) { s.height = P(85); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The column of one leaf is measured first with its height open, and
        // the leaf takes its content's base size rather than its basis of
        // 85; once a sibling joins, that measurement is taken again, and the
        // leaf keeps the base size it took under it when the column is
        // measured in the room the sibling leaves.
        {"a leaf's base size under a column of leaves measured again",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.flexBasis = P(85); });
             p.n[4].EditStyle([](Style& s) { s.border[int(Edge::Vertical)] = 2; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.Link(1, 4); }, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // Measured in the root's height, the box's item takes its
        // percentage min of that room, and keeps it when the box is laid
        // out at its own height: the box's style refers to no owner, but
        // what it holds does, so the box's layout under the earlier owner
        // answers no request under the new one.
        {"a box holding a percentage min once the root loses its size",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.width = P(17.5f); });
             p.n[2].EditStyle([](Style& s) {
                 s.height = P(40);
                 s.minHeight = Pct(25);
             });
             p.Link(0, 1);
             p.Link(1, 2);
         },
         [](Panel&) {}, {1000, 200.5f, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // Measured first under a root of no height, the words' min refers
        // to nothing; once the root is held at a max, it refers to that
        // max, and the words, two lines high past their own max, move the
        // line on by that max either way.
        {"words past their max in a wrapping root given a max",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[1].EditStyle([](Style& s) {
                 s.minHeight = Pct(33.3f);
                 s.maxHeight = P(10);
             });
             p.n[1].SetMeasureFunc(WrappedWords<66>);
             p.Link(0, 1);
         },
         [](Panel& p) { p.n[0].EditStyle([](Style& s) { s.maxHeight = P(40); }); }, {57.25f, NaN, Direction::RTL},
         {57.25f, NaN, Direction::RTL}},
        // Laid out at its min and held at its max, the root moves its item
        // placed from the right into the held box; its layout taken again
        // must not move it once more.
        {"a root held at its max laid out again unchanged",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.width = P(85);
                 s.minWidth = P(250);
                 s.maxWidth = P(40);
             });
             p.n[2].EditStyle([](Style& s) { s.positionType = flex::PositionType::Absolute; });
             p.Link(0, 1);
             p.Link(0, 2);
         },
         [](Panel&) {}, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The absolute box's item takes its min of its box's owner, the
        // column that lost its other item and came to nothing: the box's
        // measurement of the first layout, under the taller column, is no
        // answer now.
        {"an item's percentage min of its container's owner once that owner shrinks",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) { s.positionType = flex::PositionType::Absolute; });
             p.n[3].EditStyle([](Style& s) { s.minHeight = Pct(100); });
             p.n[4].EditStyle([](Style& s) { s.minHeight = Pct(75); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {200.5f, 320, Direction::LTR},
         {200.5f, 320, Direction::LTR}},
        // Measured under the root's new width, the absolute box's item takes
        // a padding of it that passes the box's height, and is laid out so
        // from that measurement; the box's own layout of the first layout,
        // made while the item had no padding, is no answer, though the box
        // has no percentage of its own.
        {"an item's percentage padding under an owner-free box once the root has a width",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.positionType = flex::PositionType::Absolute;
                 s.height = P(17.5f);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Vertical)] = Pct(1);
                 s.flex = 1;
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {1000, NaN, Direction::LTR}},
        // The words are laid out 88.7 wide inside the ratio box's padding
        // of a root's width that came from its owner; without the owner the
        // root's padding comes to less and the words are asked for 88.5,
        // which rounds to the same pixel but is not what they measured.
        {"measured words at a size of the same pixel as the earlier layout's",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.padding[int(Edge::Start)] = Pct(7);
                 s.width = P(60);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Start)] = Pct(2.5f);
                 s.height = P(60);
                 s.aspectRatio = 1.5f;
             });
             p.n[3].SetMeasureFunc(WrappedWords<90>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {123.4f, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // Once its sibling is gone the growing box takes the whole row, and
        // its words are offered more room than in the first layout: the
        // words measured then, in less room with their margin, wrap into
        // more lines than they do from scratch.
        {"measured words offered more room than in the earlier layout",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.width = P(85);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexGrow = 0.25f;
                 s.width = P(10);
             });
             p.n[3].EditStyle([](Style& s) { s.margin[int(Edge::End)] = P(12); });
             p.n[3].SetMeasureFunc(WrappedWords<94>);
             p.n[4].EditStyle([](Style& s) { s.width = Pct(33.3f); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // Moved under the root, the box keeps both its measurements, and
        // the words' first measurement, made under the first of them, still
        // answers when the box lays them out at its width: from scratch
        // both are made in this layout. (Taking the box's second measurement
        // again once made it count no more.)
        {"measured words under a moved box's first of two kept measurements",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.padding[int(Edge::All)] = Pct(1); });
             p.n[3].SetMeasureFunc(WrappedWords<22>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) {
             p.n[1].RemoveChild(&p.n[2]);
             p.n[0].InsertChild(&p.n[2], 1);
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box's padding of 4 % is measured under the root's width while
        // its column is measured, and keeps that height when the column lays
        // it out at its own width; the column's measurements are taken again
        // once its sibling is gone, and the box's with them.
        {"a box's percentage padding measured under its column's kept measurements",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::All)] = Pct(4);
                 s.width = P(85);
             });
             p.n[4].EditStyle([](Style& s) { s.minWidth = Pct(100); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
         },
         [](Panel& p) { p.n[0].RemoveChild(&p.n[4]); }, {200.5f, NaN, Direction::LTR},
         {200.5f, NaN, Direction::LTR}},
        // The words' basis of nothing is first taken while their column is
        // measured with its height open, where they come to their content;
        // laid out in the column's height, they keep it. Once the column's
        // sibling is gone, its measurement is taken again, and the words'
        // basis taken under it still counts as taken in this layout.
        {"an item's basis taken under its container's kept measurement",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.flex = 3; });
             p.n[3].SetMeasureFunc(WrappedWords<28>);
             p.n[4].EditStyle([](Style& s) { s.height = P(85); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The column's one item grows and shrinks, so laid out at its height
        // it starts its line from nothing; its content basis of 60, taken
        // while the column was measured with its height open, is still its
        // own when that measurement is taken again once the absolute box's
        // sibling has moved into it (the column came to no height).
        {"a sole flexing item's basis under its column's kept measurement",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.positionType = flex::PositionType::Absolute; });
             p.n[2].EditStyle([](Style& s) { s.width = P(120); });
             p.n[3].EditStyle([](Style& s) {
                 s.flexGrow = 1;
                 s.flexShrink = 1;
                 s.flexBasis = Pct(50);
                 s.height = P(60);
             });
             p.n[4].EditStyle([](Style& s) {
                 s.height = P(10);
                 s.maxHeight = Pct(10);
             });
             p.n[5].EditStyle([](Style& s) { s.border[int(Edge::Top)] = 4; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
             p.Link(0, 5);
         },
         [](Panel& p) {
             p.n[0].RemoveChild(&p.n[5]);
             p.n[4].InsertChild(&p.n[5], 0);
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box on the baseline is measured by its row, and its words with
        // it; once its sibling's margin changes, the box's measurement is
        // taken again, and its baseline still reads its words' height.
        {"a baseline read through a measurement taken again",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = flex::FlexDirection::Row; });
             p.n[2].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.n[3].SetMeasureFunc(WrappedWords<30>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.margin[int(Edge::Left)] = P(2.5f); }); },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box of an aspect ratio in the wrapping row takes its
        // measurement again, then is asked for a size it comes to from the
        // request alone, without a lookup; its baseline is still read
        // through its content 120 high, not lost with the earlier layout's
        // stamps.
        {"a baseline read after a request its aspect ratio answers",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = flex::FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[1].EditStyle([](Style& s) { s.aspectRatio = 1.5f; });
             p.n[3].EditStyle([](Style& s) { s.height = P(120); });
             p.n[4].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.width = P(5); }); },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        {"a ratio item's basis taken again under a measurement kept from before",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
             });
             p.n[1].SetMeasureFunc(WrappedWords<26>);
             p.n[4].EditStyle([](Style& s) {
                 s.flex = 0.25f;
                 s.width = P(33.3f);
                 s.aspectRatio = 1.5f;
             });
             p.Link(0, 1);
             p.Link(0, 2);
             p.Link(2, 3);
             p.Link(3, 4);
         },
         [](Panel& p) { p.n[1].SetMeasureFunc(WrappedWords<97>); }, {0, NaN, Direction::RTL},
         {0, NaN, Direction::RTL}, [](Panel& p) { p.n[0].EditStyle([](Style& s) { s.aspectRatio = 1.5f; }); }},
        // The column takes its open measurement of the first layout again
        // once the root is free once more, though its item has taken its
        // basis since, under the root's width: from scratch the item's
        // basis is its content, nothing, not its 85.
        {"a measurement kept from a layout before the last",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.flexBasis = P(85);
                 s.maxWidth = Pct(25);
             });
             p.Link(0, 1);
             p.Link(1, 2);
         },
         [](Panel&) {}, {320, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}, nullptr, nullptr,
         Inputs{NaN, NaN, Direction::LTR}},
        // Free, the row is measured with its width open and its words take
        // their content as their base size, which their basis of nothing
        // (flex: 2) does not replace when the row is laid out at most the
        // column's 250. Under the root's width the row is first measured
        // at most that width, and the words take their basis of nothing;
        // the row's layout at most 250 is then no longer the earlier one.
        {"a layout kept from before once its items took their bases otherwise",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) { s.width = P(250); });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::End)] = Value::AutoValue();
                 s.flexDirection = FlexDirection::Row;
             });
             p.n[4].EditStyle([](Style& s) { s.flex = 2; });
             p.n[4].SetMeasureFunc(WrappedWords<21>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {57.25f, NaN, Direction::LTR}},
        // Under the root's width the absolute box lays its words out at most
        // its 375, inside their padding of 1 % of that; free again, the words
        // are measured with their width open first, and from scratch that
        // measurement answers the request at most 375 too, which the earlier
        // layout's measurement of that request stood before.
        {"a measurement of this layout before an earlier one of the same request",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.positionType = flex::PositionType::Absolute; });
             p.n[2].EditStyle([](Style& s) {
                 s.height = P(250);
                 s.aspectRatio = 1.5f;
             });
             p.n[4].EditStyle([](Style& s) {
                 s.padding[int(Edge::End)] = Pct(1);
                 s.alignSelf = Align::SpaceBetween;
             });
             p.n[4].SetMeasureFunc(WrappedWords<54>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
         },
         [](Panel&) {}, {320, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The second words take their measurement of the first layout again
        // for their layout 20 high, and then are laid out 20.375 high, on
        // the same pixel: that layout, copied from a measurement taken again,
        // is this layout's and answers, as from scratch, rather than the
        // words being laid out at the fraction and rounded up.
        {"a layout copied from a measurement taken again",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
                 s.width = P(10);
             });
             p.n[2].EditStyle([](Style& s) { s.margin[int(Edge::Left)] = P(-2.5f); });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = Pct(12);
                 s.width = P(40);
                 s.maxHeight = Pct(50);
             });
             p.n[3].SetMeasureFunc(WrappedWords<57>);
             p.n[4].EditStyle([](Style& s) { s.flexGrow = 0.25f; });
             p.n[4].SetMeasureFunc(WrappedWords<58>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
             p.Link(1, 5);
         },
         [](Panel& p) { p.n[5].EditStyle([](Style& s) { s.minWidth = Pct(10); }); }, {123.4f, 0, Direction::LTR},
         {123.4f, 0, Direction::LTR}},
        // Free again, the words are given both their sizes and answered by
        // their measurement of the first layout; laid out next at a height a
        // fraction off, on the same pixel, they keep that measurement, as
        // from scratch, where it would be this layout's.
        {"a measurement that answers a leaf given both sizes",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = P(12);
                 s.padding[int(Edge::All)] = P(1);
                 s.flexDirection = FlexDirection::Row;
                 s.height = P(60);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Top)] = P(12);
                 s.height = Pct(75);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.gap[int(flex::Gutter::All)] = 6;
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.flexShrink = 0.25f;
             });
             p.n[4].EditStyle([](Style& s) {
                 s.width = P(40);
                 s.aspectRatio = 0.75f;
             });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Top)] = P(12);
                 s.flexGrow = 3;
                 s.width = P(40);
             });
             p.n[5].SetMeasureFunc(WrappedWords<51>);
             p.n[6].EditStyle([](Style& s) { s.border[int(Edge::All)] = 3; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
             p.Link(3, 5);
             p.Link(3, 6);
         },
         [](Panel&) {}, {57.25f, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // Under the root's width the words' ratio measurement 4.5 wide, on
        // the pixel of the 5.25 they are laid out at, answers their layout,
        // as from scratch. Free again, that layout, kept for 5.25, answers
        // no longer: from scratch they are laid out at 5.25 and come to 6.
        {"a layout copied from a measurement on the same pixel",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(7);
                 s.width = P(10);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.border[int(Edge::Top)] = 3;
                 s.aspectRatio = 1.5f;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = P(7);
                 s.flexShrink = 1;
                 s.aspectRatio = 0.75f;
             });
             p.n[3].SetMeasureFunc(WrappedWords<89>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {57.25f, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}, nullptr, nullptr,
         Inputs{NaN, NaN, Direction::LTR}},
        {"an item's percentage padding once its column's owner widens",
         [](Panel& p) {
             p.n[4].SetMeasureFunc(WrappedWords<83>);
             p.n[7].EditStyle([](Style& s) {
                 s.padding[int(Edge::End)] = Pct(1);
                 s.flexBasis = P(10);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 4);
             p.Link(0, 5);
             p.Link(5, 6);
             p.Link(6, 7);
         },
         [](Panel& p) {
             p.Link(2, 3);
             p.n[5].EditStyle([](Style& s) { s.flexBasis = P(60); });
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}, nullptr,
         [](Panel& p) {
             p.n[4].SetMeasureFunc(WrappedWords<95>);
             p.n[4].MarkDirty();
         }},
        // The column's height set to auto, the row lays it out under its
        // line only once its items' bases, taken while it was measured,
        // pass the row's height with their margins: those the bases were
        // taken with, not those an earlier layout of the column stored
        // (from scratch, none were stored yet).
        {"a wrapping column's bases counted with their own margins once its height is auto",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = flex::FlexDirection::Row;
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(60);
             });
             p.n[1].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::Wrap;
                 s.height = Pct(25);
                 s.maxWidth = P(120);
             });
             p.n[2].EditStyle([](Style& s) { s.height = Pct(75); });
             p.n[3].EditStyle([](Style& s) { s.margin[int(Edge::All)] = P(12); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.height = Value::AutoValue(); }); },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The same column with a padding of its own: the room it breaks
        // its bases in, and the longest column they come to, count the
        // padding this layout gives it, not the one its last layout
        // stored (from scratch, none: it came a point short).
        {"a wrapping column's own padding counted once its height is auto",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = flex::FlexDirection::Row;
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(60);
             });
             p.n[1].EditStyle([](Style& s) {
                 s.padding[int(Edge::Top)] = P(1);
                 s.flexWrap = flex::Wrap::Wrap;
                 s.height = Pct(25);
                 s.maxWidth = P(120);
             });
             p.n[2].EditStyle([](Style& s) { s.margin[int(Edge::All)] = P(1); });
             p.n[3].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.width = P(10);
             });
             p.n[4].SetMeasureFunc(WrappedWords<55>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.height = Value::AutoValue(); }); },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box on the row's baseline is measured for its row, then laid
        // out at the size it measured; once its sibling's min changes,
        // the row is measured again and its layout answers that same
        // measurement: its baseline is the one its words gave when it was
        // measured so, not lost with its words' stamps (the row came to
        // no height where it is held at its max).
        {"a baseline read under a layout taken again for the request it was measured at",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = flex::FlexDirection::RowReverse;
                 s.alignItems = Align::Baseline;
                 s.maxHeight = P(33.3f);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Vertical)] = P(7);
                 s.border[int(Edge::Vertical)] = 3;
                 s.flexDirection = flex::FlexDirection::RowReverse;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = Pct(2.5f);
                 s.flexBasis = Pct(50);
                 s.height = P(10);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.minWidth = Pct(50); }); },
         {320, NaN, Direction::RTL}, {320, NaN, Direction::RTL}},
        // The remeasured words below widen the root's items: the first box
        // is laid out first as before, its layout taken again, then at the
        // new width. Its words were laid out under that layout in the
        // earlier layout; from scratch they would have been laid out under
        // it now, and that layout answers their next request, whose margin
        // box falls on the same pixels, under the wider owner (the words
        // came a pixel wider).
        {"words keep the layout they came to under their column's layout taken again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[2].EditStyle([](Style& s) { s.border[int(Edge::Start)] = 1; });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(2.5f);
                 s.padding[int(Edge::End)] = Pct(7);
                 s.width = Pct(25);
             });
             p.n[3].SetMeasureFunc(WrappedWords<82>);
             p.n[4].EditStyle([](Style& s) { s.padding[int(Edge::All)] = P(12); });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = P(4);
                 s.padding[int(Edge::End)] = P(4);
             });
             p.n[6].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = P(1);
                 s.margin[int(Edge::Horizontal)] = P(2.5f);
                 s.padding[int(Edge::Left)] = Pct(7);
                 s.border[int(Edge::End)] = 2;
             });
             p.n[6].SetMeasureFunc(WrappedWords<42>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(5, 6);
         },
         [](Panel& p) {
             p.n[6].SetMeasureFunc(WrappedWords<51>);
             p.n[6].MarkDirty();
         },
         {200.5f, NaN, Direction::LTR}, {200.5f, NaN, Direction::LTR}},
        // So do they where their box's layout that answers is one taken
        // from a measurement, in a layout between, while their column's
        // layout taken again now was worked out: the box's stamp is then
        // the one it was taken with, not the one it was made with.
        {"words keep a layout taken under their column's layout taken again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[3].EditStyle([](Style& s) { s.border[int(Edge::Start)] = 1; });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(2.5f);
                 s.padding[int(Edge::End)] = Pct(7);
                 s.width = Pct(25);
             });
             p.n[4].SetMeasureFunc(WrappedWords<82>);
             p.n[5].EditStyle([](Style& s) { s.padding[int(Edge::All)] = P(12); });
             p.n[6].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = P(4);
                 s.padding[int(Edge::End)] = P(4);
             });
             p.n[7].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = P(1);
                 s.margin[int(Edge::Horizontal)] = P(2.5f);
                 s.padding[int(Edge::Left)] = Pct(7);
                 s.border[int(Edge::End)] = 2;
             });
             p.n[7].SetMeasureFunc(WrappedWords<42>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
             p.Link(0, 5);
             p.Link(5, 6);
             p.Link(6, 7);
         },
         [](Panel& p) {
             p.n[7].SetMeasureFunc(WrappedWords<51>);
             p.n[7].MarkDirty();
         },
         {200.5f, NaN, Direction::LTR}, {200.5f, NaN, Direction::LTR},
         [](Panel& p) { p.n[2].EditStyle([](Style& s) { s.height = P(60); }); }},
        // Once the empty box goes, the column's baseline is its words'
        // box's, whose measurement at the row's width is taken again: no
        // baseline was read under it before, and the words were sized in
        // the earlier layout, so it is read as from scratch, from the
        // words' height (the row came to the baseline box's 60 alone).
        {"a baseline read through a kept measurement no baseline was read under",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[4].EditStyle([](Style& s) { s.margin[int(Edge::Vertical)] = P(12); });
             p.n[4].SetMeasureFunc(WrappedWords<59>);
             p.n[5].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.n[7].EditStyle([](Style& s) { s.height = P(60); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
             p.Link(0, 5);
             p.Link(5, 6);
             p.Link(6, 7);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[2]); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box on the baseline moves into the row beside the tall one,
        // whose measurement with no width is taken again: its baseline is
        // its empty child's bottom, at its top, not its own bottom edge
        // (which left the row 120 high, not 130).
        {"an item's baseline beside a box moved onto the baseline",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.n[3].SetMeasureFunc(WrappedWords<46>);
             p.n[4].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[5].EditStyle([](Style& s) { s.minHeight = P(120); });
             p.n[6].EditStyle([](Style& s) { s.minHeight = Pct(33.3f); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(5, 6);
         },
         [](Panel& p) {
             p.n[1].RemoveChild(&p.n[2]);
             p.n[4].InsertChild(&p.n[2], 0);
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The wrap-reverse column on the row's baseline placed its tall
        // leaf on a second line once; with the empty leaf moved away, that
        // leaf is its only one, on its first line, and the column's
        // baseline is its bottom, 120 down, as from scratch.
        {"a baseline child wrapped onto a later line before its sibling moved away",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) {
                 s.alignSelf = Align::Baseline;
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(33.3f);
             });
             p.n[4].EditStyle([](Style& s) { s.flexBasis = P(120); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
             p.Link(0, 5);
             p.Link(5, 6);
             p.Link(6, 7);
         },
         [](Panel& p) {
             p.n[2].RemoveChild(&p.n[3]);
             p.n[7].InsertChild(&p.n[3], 0);
         },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The row's leaf took its content's base size of nothing while the
        // row was measured with its width open; its column, measured anew
        // once a sibling moved out, took that measurement again, and now
        // the column's measurement is taken again while the row takes
        // another of its own: the leaf's basis still counts as taken in
        // this layout, so its basis of 250 does not replace it.
        {"a leaf's basis under a measurement taken again by a column's kept measurement",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[2].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[3].EditStyle([](Style& s) { s.flexBasis = P(250); });
             p.n[5].EditStyle([](Style& s) { s.minWidth = P(40); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 7);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(0, 6);
         },
         [](Panel& p) { p.n[0].RemoveChild(&p.n[6]); }, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL},
         [](Panel& p) {
             p.n[1].RemoveChild(&p.n[7]);
             p.n[6].InsertChild(&p.n[7], 0);
         }},
        // The ratio leaf takes its basis of 10 % of the 60 its column is
        // measured in, and keeps it when the column is laid out in the same
        // room; once the row grows to 66 around its other item's new child,
        // the column's layout is taken again for that measurement, and the
        // leaf still keeps the basis it took then, not 10 % of 66.
        {"a basis taken while measuring, under a layout taken again for the measurement",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.height = P(60); });
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.flexGrow = 1;
                 s.width = P(120);
             });
             p.n[2].EditStyle([](Style& s) { s.margin[int(Edge::Vertical)] = Pct(2.5f); });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = Value::AutoValue();
                 s.width = Pct(33.3f);
             });
             p.n[4].EditStyle([](Style& s) {
                 s.flexBasis = Pct(10);
                 s.aspectRatio = 0.75f;
             });
             p.n[5].EditStyle([](Style& s) { s.height = P(60); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
         },
         [](Panel& p) { p.n[2].InsertChild(&p.n[5], 0); }, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The words were measured with their row's width open in the first
        // layout; the row, measured anew once its empty leaf went, took
        // that measurement again with its own open one, and now that one
        // is taken again. From scratch the words are measured open in this
        // layout, and that measurement answers the row's later request at
        // most a wider room, though their 1 % padding of it is more: they
        // stay 45 wide, not 45.675.
        {"measured words first taken again under a measurement kept since",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::End)] = P(4);
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[4].EditStyle([](Style& s) { s.padding[int(Edge::Right)] = Pct(1); });
             p.n[4].SetMeasureFunc(WrappedWords<45>);
             p.n[5].EditStyle([](Style& s) { s.width = Pct(50); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
             p.Link(3, 7);
             p.Link(3, 5);
             p.Link(3, 6);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.minWidth = P(1); }); }, {NaN, NaN, Direction::RTL},
         {NaN, NaN, Direction::RTL},
         [](Panel& p) {
             p.n[3].RemoveChild(&p.n[7]);
             p.n[2].EditStyle([](Style& s) { s.height = P(33.3f); });
         }},
        // Once the wide words go, the words in the box below are asked at
        // most 67.7 inside their margin of 7, where this layout measured
        // them at most 66 into two lines: that measurement answers, as
        // from scratch, not the first layout's with their width open,
        // which gives the one line measuring again would.
        {"measured words answered by this layout's measurement before an earlier layout's",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.padding[int(Edge::Right)] = P(4);
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.maxWidth = P(85);
             });
             p.n[1].EditStyle([](Style& s) { s.padding[int(Edge::Left)] = P(2.5f); });
             p.n[2].EditStyle([](Style& s) {
                 s.border[int(Edge::All)] = 3;
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = P(7);
                 s.padding[int(Edge::All)] = P(7);
                 s.width = P(28);
             });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(7);
                 s.margin[int(Edge::All)] = P(1);
                 s.width = P(33.3f);
             });
             p.n[5].EditStyle([](Style& s) { s.padding[int(Edge::End)] = Pct(7); });
             p.n[6].EditStyle([](Style& s) {
                 s.margin[int(Edge::End)] = P(7);
                 s.padding[int(Edge::Start)] = P(12);
                 s.border[int(Edge::All)] = 1;
             });
             p.n[6].SetMeasureFunc(WrappedWords<53>);
             p.n[7].SetMeasureFunc(WrappedWords<95>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 7);
             p.Link(2, 4);
             p.Link(1, 5);
             p.Link(5, 6);
         },
         [](Panel& p) { p.n[2].RemoveChild(&p.n[7]); }, {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The ratio leaf of no width is held at its 12 % paddings of the
        // root's width while its column is measured in that room, and keeps
        // that base size (29.6) once its paddings refer to the column's own
        // width, as the layout library keeps it. With a child inserted
        // elsewhere, the column's measurements are taken again: the base
        // size its ratio gave under them is still this layout's.
        {"a ratio leaf's base size held at its paddings under a measurement taken again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Vertical)] = Pct(12);
                 s.width = P(0);
                 s.aspectRatio = 1.5f;
             });
             p.n[5].EditStyle([](Style& s) { s.height = P(85); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(0, 3);
             p.Link(3, 4);
             p.Link(4, 5);
         },
         [](Panel& p) { p.n[5].InsertChild(&p.n[6], 0); }, {123.4f, NaN, Direction::LTR},
         {123.4f, NaN, Direction::LTR}},
        // The words' min of all of their row's height held them 15 high
        // when the row laid them out; once a child is inserted beside them,
        // the row is measured anew in that room and asks them for it at
        // most: their measurement of this layout with their height open
        // answers, as from scratch, not that earlier layout, so the row
        // stays 15 high rather than 20.
        {"measured words answered by this layout's measurement before an earlier layout",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::Row; });
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.alignSelf = Align::FlexStart;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(2.5f);
                 s.minHeight = Pct(100);
             });
             p.n[3].SetMeasureFunc(WrappedWords<49>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
         },
         [](Panel& p) { p.n[4].InsertChild(&p.n[5], 0); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The growing words are laid out at their line's 20, and then
        // asked for exactly 20.375: that layout answers on the same pixel,
        // as from scratch, though this layout also measured them at most
        // 21.5, which answers the request otherwise.
        {"measured words' layout at exact sizes kept for a size on the same pixel",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
                 s.width = P(10);
             });
             p.n[2].EditStyle([](Style& s) { s.margin[int(Edge::Left)] = P(-2.5f); });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = Pct(12);
                 s.width = P(40);
                 s.maxHeight = Pct(50);
             });
             p.n[3].SetMeasureFunc(WrappedWords<57>);
             p.n[4].EditStyle([](Style& s) { s.flexGrow = 0.25f; });
             p.n[4].SetMeasureFunc(WrappedWords<58>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
             p.Link(1, 5);
         },
         [](Panel& p) { p.n[5].EditStyle([](Style& s) { s.minWidth = Pct(10); }); },
         {123.4f, 0, Direction::Inherit}, {123.4f, 0, Direction::Inherit}},
        // A row measured with its width open took its item's basis of 25 %
        // as the item's content, nothing; once the root has a width, the
        // row's layout at the width its ratio box gives it, worked out
        // after that measurement, is not taken again: from scratch the
        // basis is first taken now, of that width.
        {"a percentage basis under a ratio box once the root has a width",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.alignItems = Align::FlexStart;
                 s.width = Pct(10);
             });
             p.n[1].EditStyle([](Style& s) {
                 s.margin[int(Edge::End)] = P(12);
                 s.border[int(Edge::Start)] = 1;
                 s.maxHeight = P(120);
                 s.aspectRatio = 1.5f;
             });
             p.n[2].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[3].EditStyle([](Style& s) {
                 s.flexBasis = Pct(25);
                 s.height = P(120);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {NaN, NaN, Direction::RTL}, {123.4f, NaN, Direction::RTL}},
        // A row's item took its basis of 33.3 % of the 310.6 the row was
        // measured in, and the row's layout at nothing, after that
        // measurement, kept the 103 it came to; once the root is free that
        // layout is the row's first request, and from scratch it takes
        // the basis of nothing.
        {"a percentage basis in a row once the root is free",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.margin[int(Edge::Bottom)] = P(7);
                 s.flexDirection = FlexDirection::RowReverse;
                 s.height = Pct(100);
                 s.maxHeight = P(5);
             });
             p.n[1].EditStyle([](Style& s) { s.flexBasis = P(85); });
             p.n[2].EditStyle([](Style& s) { s.margin[int(Edge::Right)] = P(7); });
             p.n[3].EditStyle([](Style& s) { s.margin[int(Edge::Start)] = Pct(12); });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(7);
                 s.width = P(85);
             });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = Pct(1);
                 s.padding[int(Edge::Left)] = P(1);
                 s.border[int(Edge::Right)] = 2;
                 s.flexShrink = 3;
             });
             p.n[6].EditStyle(Row);
             p.n[7].EditStyle([](Style& s) { s.flexBasis = Pct(33.3f); });
             p.n[8].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = Pct(2.5f);
                 s.width = P(60);
             });
             p.Link(0, 1);
             p.Link(0, 2);
             p.Link(0, 3);
             p.Link(3, 4);
             p.Link(0, 5);
             p.Link(5, 6);
             p.Link(6, 7);
             p.Link(0, 8);
         },
         [](Panel&) {}, {320, 320, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        {"a basis given to a box of a box under a min height once the root is held",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.minHeight = P(250); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {NaN, NaN, Direction::Inherit}, {0, 57.25f, Direction::Inherit},
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.flexBasis = P(250); }); }},
        {"a ratio leaf's percentage margin once the box before it is removed",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexGrow = 2;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(1);
                 s.aspectRatio = 1.5f;
             });
             p.n[2].SetMeasureFunc(WrappedWords<31>);
             p.Link(0, 1);
             p.Link(1, 3);
             p.Link(1, 2);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[3]); }, {57.25f, 57.25f, Direction::LTR},
         {57.25f, 57.25f, Direction::LTR}},
        {"a ratio leaf beside a shrinking box once that box holds a child",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) {
                 s.flexShrink = 1;
                 s.width = P(10);
                 s.height = P(33.3f);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(1);
                 s.aspectRatio = 1.5f;
             });
             p.n[3].SetMeasureFunc(WrappedWords<31>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
         },
         [](Panel& p) { p.Link(2, 4); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // While the row is measured at its width, the box on its baseline
        // reads its baseline from the child its measurement at most that
        // width left 6.25 high, though its earlier measurement at a width
        // of nothing answers the box: from scratch the rows are 6.25 high.
        {"a baseline read under a measurement taken again once a box beside it is held",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[1].EditStyle(Row);
             p.n[2].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.n[3].EditStyle([](Style& s) { s.padding[int(Edge::Top)] = Pct(2.5f); });
             p.n[4].EditStyle([](Style& s) { s.width = P(250); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.maxHeight = P(33.3f); }); },
         {NaN, NaN, Direction::Inherit}, {NaN, NaN, Direction::Inherit}},
        // Measured 0 high exactly, the row is as long as its item's basis
        // of 120; laid out at the same request it comes to the item's max
        // of 40, and that layout answered the measurement a layout later,
        // where from scratch the row is measured 120 long and the root
        // comes to its max of 92.55.
        {"a row measured at its height after its layout at that request once a box beside it is removed",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.maxWidth = Pct(75); });
             p.n[1].EditStyle([](Style& s) { s.alignItems = Align::SpaceBetween; });
             p.n[2].EditStyle(Row);
             p.n[3].EditStyle([](Style& s) {
                 s.flexBasis = P(120);
                 s.maxWidth = P(40);
             });
             p.Link(0, 1);
             p.Link(1, 4);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {123.4f, NaN, Direction::Inherit},
         {123.4f, NaN, Direction::Inherit}, nullptr, nullptr, Inputs{NaN, NaN, Direction::Inherit}},
        // The column-reverse is laid out in its min of 120 and held at its
        // max of 11.5, its item moved up from 120 with its end; its layout
        // taken again once the other column's items change must not move
        // the item up again.
        {"a reversed column held at its max once a node moves under its sibling",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(2.5f);
                 s.alignItems = Align::SpaceEvenly;
                 s.maxHeight = P(120);
             });
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::ColumnReverse;
                 s.minHeight = P(120);
                 s.maxHeight = Pct(10);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(0, 3);
             p.Link(3, 4);
             p.Link(3, 5);
         },
         [](Panel& p) {
             p.n[3].RemoveChild(&p.n[5]);
             p.Link(4, 5);
         },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // Measured exactly at their width of 85 the words take two lines,
        // held at their min of 120; asked exactly those 120 once moved into
        // the row, they take one line from scratch, not the two that
        // measurement came to.
        {"words held at their min once moved out of their box",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[3].EditStyle([](Style& s) {
                 s.width = P(85);
                 s.minWidth = P(120);
             });
             p.n[3].SetMeasureFunc(WrappedWords<92>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) {
             p.n[2].RemoveChild(&p.n[3]);
             p.Link(1, 3);
         },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The row measured open reads the baseline of the second box, whose
        // measurements it takes again, from the child its measurement with
        // its height open left 1 high (its max of 10 %): its measurement at
        // a width of nothing after that sizes no child.
        {"a baseline read under measurements taken again once words beside it change",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[3].SetMeasureFunc(WrappedWords<99>);
             p.n[5].EditStyle([](Style& s) {
                 s.height = P(10);
                 s.maxHeight = Pct(10);
             });
             p.n[6].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
             p.Link(4, 5);
             p.Link(1, 6);
         },
         [](Panel& p) { p.n[3].SetMeasureFunc(WrappedWords<94>); }, {NaN, NaN, Direction::Inherit},
         {NaN, NaN, Direction::Inherit}},
        // The wrapping column's measurement at most 249 wide, taken again
        // once the root is free, is where its item took its basis of its
        // paddings of 7 % of 249 (34.86 high); its longest column counts
        // that, not the 4.88 the item came to once laid out 34.86 wide.
        {"a wrapping column's longest column under a measurement taken again once the root is free",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.height = P(0); });
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.width = P(250);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Start)] = P(1);
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[3].EditStyle([](Style& s) { s.padding[int(Edge::All)] = Pct(7); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {320, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The box is measured from its sizes alone, given on both axes,
        // and works nothing out: from scratch its leaf has no height yet,
        // the box no baseline, and the row no height; the records of the
        // layout before that placed the leaf are no sizes now.
        {"a box on its row's baseline measured at its own sizes once the row grows",
         [](Panel& p) {
             p.n[1].EditStyle(Row);
             p.n[2].EditStyle([](Style& s) {
                 s.alignSelf = Align::Baseline;
                 s.width = Pct(50);
                 s.height = P(5);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.flexGrow = 3; }); }, {200.5f, NaN, Direction::LTR},
         {200.5f, NaN, Direction::LTR}},
        // The column's item took its basis of all the column's height at
        // 123.4 while the column was measured, and 137.4 once the column
        // was laid out in its line; the column's measurements taken again
        // would leave the line to read 137.4 where from scratch it reads
        // 123.4, and the column would come to 151.4 high.
        {"a wrapping column's item of all its height once its sibling changes",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Start)] = P(2.5f);
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = P(7);
                 s.height = Pct(100);
             });
             p.Link(0, 1);
             p.Link(0, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.minWidth = P(0); }); }, {1000, 123.4f, Direction::Inherit},
         {1000, 123.4f, Direction::Inherit}},
        // The leaf's basis came to 4 while its row was measured under the
        // box's measurement, and to nothing once the box was laid out at
        // the width it came to. The box's measurement taken again after
        // the first box's leaf changed, the row measured again under it
        // finds the leaf's basis not yet taken: from scratch it is 4, not
        // the nothing the box's later layout had left.
        {"a shrinking leaf's basis under a row measured again once another box's leaf changes",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[4].EditStyle([](Style& s) { s.margin[int(Edge::End)] = Pct(7); });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Start)] = Pct(7);
                 s.margin[int(Edge::Horizontal)] = Pct(4);
                 s.flexDirection = FlexDirection::RowReverse;
                 s.height = P(10);
             });
             p.n[6].EditStyle([](Style& s) {
                 s.padding[int(Edge::Left)] = P(4);
                 s.flex = 0.5f;
                 s.flexShrink = 3;
                 s.maxHeight = P(17.5f);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(5, 6);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.maxWidth = P(33.3f); }); },
         {1000, NaN, Direction::Inherit}, {1000, NaN, Direction::Inherit}},
        // Measured under the free root first, the words fill six slots;
        // once the root is 1000 wide, this layout's measurements come
        // round into the last two and then the first two. Asked at most
        // the 16.71 their measurement at most 135.64 came to, from scratch
        // the one at most 82, made first, answers: 15.64.
        {"words with a percentage padding whose measurements come round past an earlier layout's",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.width = Pct(10);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Right)] = P(4);
                 s.padding[int(Edge::All)] = Pct(7);
                 s.alignContent = Align::Stretch;
                 s.flexWrap = flex::Wrap::Wrap;
                 s.height = Pct(50);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Top)] = P(12);
                 s.padding[int(Edge::Horizontal)] = Pct(1);
                 s.flexShrink = 1;
             });
             p.n[3].SetMeasureFunc(WrappedWords<14>);
             p.n[4].EditStyle([](Style& s) { s.width = P(120); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
         },
         [](Panel&) {}, {NaN, NaN, Direction::RTL}, {1000, NaN, Direction::RTL}},
        // The ratio words are measured at nothing under each owner they
        // are asked under, in each layout anew; kept beside the earlier
        // layouts' measurements of the same requests, those crowd out the
        // one at 3 by 2 that from scratch answers their layout at those
        // sizes under the box's width, and they came to their padding of
        // that width, 6 wide where they are 3.
        {"ratio words with a percentage padding asked the same in every layout",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.width = P(33.3f); });
             p.n[3].SetMeasureFunc(WrappedWords<46>);
             p.n[4].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::WrapReverse;
             });
             p.n[5].EditStyle([](Style& s) { s.margin[int(Edge::All)] = P(4); });
             p.n[6].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(2.5f);
                 s.width = P(33.3f);
                 s.minWidth = P(120);
             });
             p.n[7].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(2.5f);
                 s.border[int(Edge::All)] = 1;
                 s.width = P(0);
                 s.aspectRatio = 1.5f;
             });
             p.n[7].SetMeasureFunc(WrappedWords<14>);
             p.Link(0, 1);
             p.Link(0, 2);
             p.Link(2, 3);
             p.Link(2, 4);
             p.Link(4, 5);
             p.Link(4, 6);
             p.Link(2, 7);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.alignItems = Align::SpaceBetween; }); },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}, nullptr,
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.width = flex::Value::AutoValue(); }); }},
        // The box's measurement at most 30 high, worked out under its
        // owner's measurement, answers its request under the width the
        // owner comes to, as from scratch, though the words' basis came to
        // another since: the owner's measurement is taken again, and with
        // it the box's. Worked out afresh the box came to 40 high.
        {"a box's measurement under its owner's taken again once another box loses its child",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[1].EditStyle([](Style& s) { s.margin[int(Edge::End)] = P(-7); });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(2.5f);
                 s.width = P(40);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Right)] = P(12);
                 s.width = Pct(75);
             });
             p.n[3].SetMeasureFunc(WrappedWords<51>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(5, 6);
         },
         [](Panel& p) { p.n[5].RemoveChild(&p.n[6]); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The box's measurement with its width open sized its words, and
        // its measurement at its width after that sized none; both taken
        // again, the baseline read under the second is worked out again,
        // and from scratch reads the words' height the first left them:
        // the row is 250 high, not nothing.
        {"a box on its row's baseline measured again under its row measured again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) {
                 s.alignSelf = Align::Baseline;
                 s.minWidth = Pct(25);
             });
             p.n[3].EditStyle([](Style& s) { s.height = P(250); });
             p.n[3].SetMeasureFunc(WrappedWords<33>);
             p.n[4].EditStyle([](Style& s) { s.width = P(250); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
             p.Link(0, 5);
         },
         [](Panel& p) { p.n[5].EditStyle([](Style& s) { s.justifyContent = Justify::FlexEnd; }); },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // The column's measurement at most the row's width, taken again,
        // sized its leaf 60 high from scratch; its measurement at its
        // width, worked out now, sizes none. Read under that one alone,
        // the column had no baseline beside the words on the baseline,
        // and the row came to 72 high where from scratch it is 69.
        {"a column's baseline beside words on the baseline once the last words are remeasured",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.padding[int(Edge::End)] = P(12);
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::End)] = Pct(12);
                 s.flexShrink = 1;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = Pct(12);
                 s.height = P(60);
             });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(2.5f);
                 s.alignSelf = Align::Baseline;
             });
             p.n[4].SetMeasureFunc(WrappedWords<38>);
             p.n[5].SetMeasureFunc(WrappedWords<36>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
             p.Link(1, 5);
         },
         [](Panel& p) { p.n[5].SetMeasureFunc(WrappedWords<85>); }, {200.5f, NaN, Direction::Inherit},
         {200.5f, NaN, Direction::Inherit}},
        {"absolute words under an absolute box a third of a root that loses its width",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.positionType = flex::PositionType::Absolute;
                 s.width = Pct(33.3f);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.positionType = flex::PositionType::Absolute;
                 s.margin[int(Edge::All)] = P(7);
                 s.maxWidth = P(5);
             });
             p.n[2].SetMeasureFunc(WrappedWords<83>);
             p.n[3].EditStyle([](Style& s) { s.width = P(250); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(0, 3);
         },
         [](Panel&) {}, {0, NaN, Direction::Inherit}, {NaN, NaN, Direction::Inherit}},
        // Measured at most 32 in the later layout and then asked at most
        // 6, which an earlier layout's measurement answers, the words are
        // laid out at their min width from the first of the two, 30 high.
        {"words held at their min under a tenth of an absolute box once the root is wider",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.positionType = flex::PositionType::Absolute;
                 s.height = Pct(50);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.width = Pct(10);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.alignSelf = Align::FlexStart;
                 s.minWidth = P(60);
             });
             p.n[3].SetMeasureFunc(WrappedWords<74>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {123.4f, NaN, Direction::RTL}, {320, NaN, Direction::RTL}},
        // Measured while their box's width was open, the words had no
        // padding; their layout under the box's 250 copied that and kept
        // 10 wide a layout later, where their padding holds them at 30.
        {"words padded a percentage on the right laid out from a measurement of an open owner",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.height = P(85);
                 s.minWidth = P(250);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Right)] = Pct(12);
                 s.flexShrink = 2;
                 s.width = P(10);
             });
             p.n[3].SetMeasureFunc(WrappedWords<36>);
             p.n[4].EditStyle([](Style& s) { s.flexBasis = Pct(75); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
         },
         [](Panel&) {}, {NaN, NaN, Direction::Inherit}, {0, NaN, Direction::Inherit}},
        // The wrapping column's measurement with its width open, taken
        // again, took the words' basis with no margin below them; counted
        // with the margin of 4 % of the 31 it is measured in after, its
        // longest column stretched the box beside it 65 high, not 64.
        {"a box stretched beside a wrapping column whose measurement is taken again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.height = P(85); });
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[4].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Bottom)] = Pct(4);
                 s.height = Pct(75);
             });
             p.n[5].SetMeasureFunc(WrappedWords<23>);
             p.n[6].EditStyle([](Style& s) { s.height = Pct(33.3f); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(1, 4);
             p.Link(4, 5);
             p.Link(4, 6);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.border[int(Edge::All)] = 4; }); },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // Laid out again at their min once their column's line was known,
        // the words lost the measurement with their width open that the
        // column's measurement had made; taken again, that measurement
        // left them to a layout at their min, and the column came to 125
        // wide, where from scratch it is their 67.
        {"a centred wrapping column of words held at their min once a box before it grows",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.alignItems = Align::Center; });
             p.n[2].EditStyle([](Style& s) { s.width = P(250); });
             p.n[4].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(17.5f);
             });
             p.n[5].EditStyle([](Style& s) {
                 s.height = P(250);
                 s.minWidth = Pct(50);
             });
             p.n[5].SetMeasureFunc(WrappedWords<67>);
             p.n[3].SetMeasureFunc(WrappedWords<87>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 4);
             p.Link(4, 5);
         },
         [](Panel& p) { p.n[2].InsertChild(&p.n[3], 0); }, {NaN, NaN, Direction::Inherit},
         {NaN, NaN, Direction::Inherit}},
        // The words' measurements at their min under the owners the
        // first layout gave them filled the slots, and pushed out this
        // layout's measurement at their ratio's 7.5 by 10 that answers
        // their layout from scratch: they came to their min of 125.
        {"words with a ratio and a percentage min once a box moves into the one before them",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) { s.minWidth = P(250); });
             p.n[3].EditStyle([](Style& s) { s.maxHeight = P(10); });
             p.n[5].EditStyle([](Style& s) {
                 s.flexShrink = 0.5f;
                 s.width = P(10);
                 s.minWidth = Pct(50);
                 s.aspectRatio = 0.75f;
             });
             p.n[5].SetMeasureFunc(WrappedWords<41>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
             p.Link(3, 5);
         },
         [](Panel& p) {
             p.n[1].RemoveChild(&p.n[2]);
             p.n[4].InsertChild(&p.n[2], 0);
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The absolute box's measurement with its size open, of the first
        // layout, could not be taken again; measured so anew, it was asked
        // the same again in this layout, and the earlier one, found first,
        // had it measured a third time, now from the words' layout of
        // 60.42: the box came to 60 wide, not their 53.
        {"an absolute wrapping box under a wrap-reversed row once the box beside it gets a height",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[1].EditStyle([](Style& s) { s.margin[int(Edge::End)] = Pct(12); });
             p.n[2].EditStyle([](Style& s) {
                 s.positionType = flex::PositionType::Absolute;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(7);
                 s.maxWidth = P(120);
             });
             p.n[3].SetMeasureFunc(WrappedWords<53>);
             p.n[4].EditStyle([](Style& s) { s.padding[int(Edge::All)] = Pct(12); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
             p.Link(0, 5);
         },
         [](Panel& p) { p.n[5].EditStyle([](Style& s) { s.height = P(5); }); }, {320, NaN, Direction::RTL},
         {320, NaN, Direction::RTL}},
        // Laid out open in their wrapping column, words of a min above
        // their max come to the max; measured at most the column's width
        // after, afresh, to the min, which the next line moves past.
        {"words of a min above their max laid out open in a wrapping column, its other item restyled",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.alignItems = Align::Baseline; });
             p.n[2].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::Wrap;
                 s.width = P(120);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.minWidth = Pct(25);
                 s.maxWidth = P(17.5f);
             });
             p.n[3].SetMeasureFunc(WrappedWords<89>);
             p.n[4].EditStyle([](Style& s) { s.alignSelf = Align::SpaceBetween; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.gap[int(flex::Gutter::Column)] = 4; }); },
         {0, NaN, Direction::LTR}, {0, NaN, Direction::LTR}},
        // Measured at its ratio's 41.87 across before it is laid out, the
        // ratio leaf has no box of this layout yet; its box 123.4 high
        // left by the first layout gave it a baseline, so the row
        // stretched it again to the 41.87 it takes, where from scratch it
        // has none and is stretched to the nothing the box on the
        // baseline takes.
        {"a ratio leaf's box of an earlier layout beside a baseline",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = Pct(7);
                 s.margin[int(Edge::Left)] = Pct(4);
                 s.border[int(Edge::Right)] = 4;
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[1].EditStyle([](Style& s) {
                 s.alignSelf = Align::Baseline;
                 s.width = Pct(75);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(7);
                 s.flexShrink = 1;
                 s.aspectRatio = 0.75f;
             });
             p.Link(0, 1);
             p.Link(0, 3);
             p.Link(0, 2);
         },
         [](Panel& p) { p.n[0].RemoveChild(&p.n[3]); }, {200.5f, 123.4f, Direction::Inherit},
         {200.5f, 123.4f, Direction::Inherit}},
        // The leaf's basis was first taken, 120, under its box's
        // measurement of the first layout; the second, reading the box's
        // baseline in its row, measured the box again in place and
        // counted the basis as taken under the old measurement still; the
        // third took the row's measurement of the second again, found the
        // basis taken under nothing kept, and took it anew as its line's
        // share of nothing.
        {"a basis taken while a kept measurement is measured again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.flexWrap = flex::Wrap::WrapReverse;
             });
             p.n[3].EditStyle([](Style& s) { s.height = P(10); });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::End)] = P(7);
                 s.flexDirection = FlexDirection::Row;
             });
             p.n[7].EditStyle([](Style& s) {
                 s.margin[int(Edge::Left)] = Pct(12);
                 s.alignSelf = Align::Baseline;
                 s.width = P(60);
             });
             p.n[8].EditStyle([](Style& s) {
                 s.padding[int(Edge::Start)] = Pct(4);
                 s.flex = 1;
                 s.height = P(120);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(0, 4);
             p.Link(4, 5);
             p.Link(5, 6);
             p.Link(4, 7);
             p.Link(7, 8);
         },
         [](Panel& p) { p.n[3].InsertChild(&p.n[10], 0); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR},
         [](Panel& p) { p.n[6].InsertChild(&p.n[9], 0); }},
        // The words' measurement at most the root's 1000, 163 wide with
        // their padding of 7 % of that, was first taken again under their
        // row's measurement of the second layout; the third asked them
        // for the row's 163, which that measurement answers, and noted it
        // taken there; in the fourth, the row's measurement taken again
        // once more, it counted as none of this layout, and the words were
        // measured anew in 163 with a padding of 7 % of that, 104.41 wide.
        {"a measurement taken under an ancestor's kept result, asked again",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[3].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
             });
             p.n[5].EditStyle([](Style& s) { s.padding[int(Edge::Left)] = Pct(7); });
             p.n[5].SetMeasureFunc(WrappedWords<93>);
             p.n[6].EditStyle([](Style& s) { s.margin[int(Edge::Top)] = P(2.5f); });
             p.n[7].SetMeasureFunc(WrappedWords<47>);
             p.n[9].SetMeasureFunc(WrappedWords<66>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(0, 3);
             p.Link(3, 4);
             p.Link(3, 5);
             p.Link(0, 6);
             p.Link(6, 7);
             p.Link(6, 8);
             p.Link(8, 9);
         },
         [](Panel& p) { p.n[7].MarkDirty(); }, {1000, 0, Direction::Inherit}, {1000, 0, Direction::Inherit},
         [](Panel& p) {
             p.n[3].RemoveChild(&p.n[4]);
             p.n[2].InsertChild(&p.n[4], 0);
             p.n[9].SetMeasureFunc(WrappedWords<82>);
         },
         [](Panel& p) { p.n[9].SetMeasureFunc(WrappedWords<12>); }},
        // The 25 % column's measurement with its size open, of the first
        // layout, under which its words took their basis of 10, was
        // taken again under its row's in the third; measured at a width
        // after that, the column kept that measurement in place of the
        // oldest, which was that one, and in the fourth the words' basis,
        // found taken under nothing kept, came to a third of the 17.5
        // offered, where from scratch it is the 10 it was first taken as.
        {"a kept measurement an item's basis was taken under, crowded out",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[4].EditStyle([](Style& s) { s.width = Pct(25); });
             p.n[5].EditStyle([](Style& s) { s.flexBasis = Pct(33.3f); });
             p.n[5].SetMeasureFunc(WrappedWords<86>);
             p.n[10].EditStyle([](Style& s) { s.aspectRatio = 1.5f; });
             p.n[14].EditStyle([](Style& s) { s.height = P(40); });
             p.n[15].SetMeasureFunc(WrappedWords<92>);
             p.n[17].EditStyle([](Style& s) { s.width = P(17.5f); });
             p.n[19].SetMeasureFunc(WrappedWords<93>);
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {0, 3}, {3, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8},
                                          {0, 9}, {9, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15},
                                          {0, 16}, {16, 17}, {17, 18}, {17, 19}})
                 p.Link(parent, child);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.minHeight = P(17.5f); }); }, {NaN, NaN, Direction::Inherit},
         {NaN, NaN, Direction::Inherit},
         [](Panel& p) {
             p.n[9].RemoveChild(&p.n[10]);
             p.n[2].InsertChild(&p.n[10], 0);
             p.n[10].RemoveChild(&p.n[14]);
         },
         [](Panel& p) { p.n[19].SetMeasureFunc(WrappedWords<18>); }},
        // Beside the box on the baseline the reversed column was stretched
        // again and held at its max of 0, its item moved up with its
        // bottom; with no baseline beside it, its layout at the row's 320,
        // taken again, came back to its min of 85 with its item left at
        // its top, where from scratch the item sits at its bottom.
        {"a held box's layout taken again once nothing holds it",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[1].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::ColumnReverse;
                 s.minHeight = P(85);
                 s.maxHeight = P(0);
             });
             p.n[4].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(0, 3);
             p.Link(0, 4);
         },
         [](Panel& p) { p.n[4].EditStyle([](Style& s) { s.alignSelf = Align::SpaceEvenly; }); },
         {0, 320, Direction::Inherit}, {0, 320, Direction::Inherit}},
        // Laid out in the column, the box flexes the row inside to its
        // item's max of 10 and comes to 10 wide; measured as an item of
        // the root made a row, it measures the row exactly 0 high, as long
        // as its item's basis of 120, and comes to 120. The box's layout
        // of the column answered that measurement, where from scratch it
        // is measured and the root is 120 wide.
        {"a box's earlier layout in place of a measurement that measures an item exactly across",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.alignSelf = Align::Center;
                 s.height = P(40);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.alignSelf = Align::Center;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.width = P(120);
                 s.maxWidth = P(10);
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.n[0].EditStyle(Row); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The row, measured at most the column's 120 across in both
        // layouts, took its item's basis of 10 % as 12 under the first
        // one's measurement; once the box's min lets the row onto its
        // line, 250 across, that measurement was taken again and the basis
        // kept as taken in this layout, where from scratch it is taken
        // again under the line and comes to 25.
        {"an item's basis taken under a kept measurement, its line past the room across",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.width = P(120);
                 s.height = P(120);
             });
             p.n[2].EditStyle([](Style& s) {
                 s.width = P(250);
                 s.minHeight = P(120);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.border[int(Edge::Bottom)] = 1;
                 s.flexDirection = FlexDirection::Row;
                 s.flexBasis = P(0);
             });
             p.n[4].EditStyle([](Style& s) { s.flexBasis = Pct(10); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(3, 4);
         },
         [](Panel& p) { p.n[2].EditStyle([](Style& s) { s.minHeight = P(10); }); }, {NaN, NaN, Direction::LTR},
         {NaN, NaN, Direction::LTR}},
        // The short words, measured at most the box's 49.95 and 13.32
        // high, come to 33.5 with their padding of 7 % of that, and the
        // first layout laid them out from that measurement. Measured so
        // again once the long words take a ratio, they took that layout
        // again; the box comes to their 33.5, and laid out at most that
        // wide and 13.32 high within a float's error, the words were
        // measured anew under the box's width, where from scratch the
        // measurement answers them.
        {"a leaf's layout copied from a measurement, taken again, and a like request after",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.height = P(33.3f);
                 s.aspectRatio = 1.5f;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.alignItems = Align::SpaceBetween;
                 s.positionType = flex::PositionType::Absolute;
                 s.height = P(40);
             });
             p.n[3].SetMeasureFunc(WrappedWords<86>);
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = Pct(7);
                 s.padding[int(Edge::End)] = Pct(7);
                 s.height = Pct(33.3f);
             });
             p.n[4].SetMeasureFunc(WrappedWords<30>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
             p.Link(2, 4);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.aspectRatio = 1.5f; }); },
         {NaN, NaN, Direction::Inherit}, {NaN, NaN, Direction::Inherit}},
        // The words beside the box that shrinks were measured at most 30
        // high in the first layout and came to 30. Once the box is gone
        // they are asked for exactly those 30, which that measurement
        // answered, and then laid out exactly 30.27 high, on the same
        // pixel: from scratch the request for 30 is measured and answers
        // that one, where the measurement at most 30 answers no request for
        // more, and the words were laid out 30.27 high.
        {"a measurement of an earlier layout answering another request, and a like request after",
         [](Panel& p) {
             p.n[0].EditStyle(Row);
             p.n[2].EditStyle([](Style& s) {
                 s.flexShrink = 0.25f;
                 s.height = P(10);
             });
             p.n[3].SetMeasureFunc(WrappedWords<97>);
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(4);
                 s.flexShrink = 1;
                 s.width = Pct(25);
                 s.height = Pct(50);
             });
             p.n[5].EditStyle([](Style& s) {
                 s.flexGrow = 1;
                 s.flexShrink = 2;
             });
             p.n[5].SetMeasureFunc(WrappedWords<52>);
             p.n[6].EditStyle([](Style& s) { s.flexShrink = 3; });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(1, 3);
             p.Link(1, 4);
             p.Link(4, 6);
             p.Link(4, 5);
         },
         [](Panel& p) { p.n[4].RemoveChild(&p.n[6]); }, {85, NaN, Direction::RTL}, {85, NaN, Direction::RTL}},
        // Measured at most the root's 49.25 wide, the bordered box offers
        // its column no room across and no height: the column comes to its
        // top padding of 4 % of the box's 45.25 inside, and keeps that
        // once laid out in the box's 29.3. The box's measurement was taken
        // again once a leaf beside it changed, and what the column came to
        // under it counted as of the earlier layout: the column came to
        // 4 % of 29.3, where from scratch it stays 1.81 high.
        {"what a column offered no room came to under a kept measurement",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.padding[int(Edge::All)] = P(4);
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(40);
                 s.width = P(57.25f);
             });
             p.n[2].EditStyle([](Style& s) { s.minWidth = P(33.3f); });
             p.n[4].EditStyle([](Style& s) {
                 s.padding[int(Edge::Top)] = P(4);
                 s.border[int(Edge::All)] = 2;
                 s.height = Pct(25);
             });
             p.n[5].EditStyle([](Style& s) {
                 s.padding[int(Edge::Top)] = Pct(4);
                 s.width = P(17.5f);
             });
             p.n[7].EditStyle([](Style& s) { s.maxWidth = Pct(10); });
             p.n[7].SetMeasureFunc(WrappedWords<68>);
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 5}, {5, 6}, {0, 7}})
                 p.Link(parent, child);
         },
         [](Panel& p) { p.n[3].EditStyle([](Style& s) { s.direction = Direction::RTL; }); },
         {NaN, NaN, Direction::RTL}, {NaN, NaN, Direction::RTL}},
        // Each layout kept the box's measurement at most 8 high under
        // another owner as one more of the same request, and its slots
        // filled with those of earlier layouts. Its sole item, flexing from
        // a basis of nothing once laid out, made the first of them stale,
        // and that sent every later request of the layout to be worked out
        // afresh, past the one of this layout that answers it: the second
        // found the item's basis of nothing taken and the box came to
        // nothing high, where from scratch it keeps its 8.
        {"a stale measurement of a box of leaves before one of this layout",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[1].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; });
             p.n[2].EditStyle([](Style& s) { s.width = P(40); });
             p.n[3].EditStyle([](Style& s) {
                 s.position[int(Edge::Horizontal)] = Pct(2.5f);
                 s.border[int(Edge::Vertical)] = 4;
                 s.flexGrow = 1;
                 s.flexShrink = 0.25f;
                 s.flexBasis = Pct(75);
             });
             p.n[7].EditStyle([](Style& s) { s.width = P(60); });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 5}, {4, 6}, {6, 7}, {6, 8}})
                 p.Link(parent, child);
         },
         [](Panel& p) { p.n[5].EditStyle([](Style& s) { s.maxWidth = P(120); }); }, {200.5f, NaN, Direction::LTR},
         {200.5f, NaN, Direction::LTR},
         [](Panel& p) { p.n[8].EditStyle([](Style& s) { s.alignContent = Align::SpaceEvenly; }); }, nullptr,
         Inputs{NaN, NaN, Direction::LTR}},
        // Measured while their box's width was open, the words came to
        // 84 with no padding, and the box's layout in the 120 its min
        // gives it took that measurement; under a root of some width the
        // box's layout was taken again, where from scratch its width is
        // never open and the words are measured in it, 7 % of 120 padded.
        {"a box's layout that took a leaf's measurement of before its own work",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.maxHeight = P(0); });
             p.n[1].EditStyle([](Style& s) { s.minWidth = P(120); });
             p.n[2].EditStyle([](Style& s) { s.alignItems = Align::SpaceEvenly; });
             p.n[3].EditStyle([](Style& s) { s.padding[int(Edge::Left)] = Pct(7); });
             p.n[3].SetMeasureFunc(WrappedWords<84>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {NaN, NaN, Direction::Inherit}, {57.25f, NaN, Direction::Inherit}},
        // So with a basis of 40: the box's measurement at most its 120
        // wide took the words' measurement of its open width again, and
        // that measurement of the box answered it a layout later.
        {"a box's measurement that took a leaf's measurement of before its own work",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.maxHeight = P(0);
                 s.flexWrap = flex::Wrap::WrapReverse;
             });
             p.n[1].EditStyle([](Style& s) { s.minWidth = P(120); });
             p.n[2].EditStyle([](Style& s) { s.alignItems = Align::SpaceEvenly; });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Left)] = Pct(7);
                 s.flexBasis = P(40);
             });
             p.n[3].SetMeasureFunc(WrappedWords<84>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {NaN, NaN, Direction::Inherit}, {57.25f, NaN, Direction::Inherit}},
        // Measured at most 17.5 high while their basis of 85 had no
        // height to sit in, the words came to their max of 17.5 below
        // their min of 40. Laid out exactly 17.5 high under a root of some
        // height, they took that measurement, where from scratch they are
        // laid out there and their min holds them at 40.
        {"an earlier measurement held at a max below the min, asked for exactly that size",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) { s.maxWidth = P(0); });
             p.n[3].EditStyle([](Style& s) {
                 s.flexBasis = P(85);
                 s.minHeight = P(40);
                 s.maxHeight = P(17.5f);
             });
             p.n[3].SetMeasureFunc(WrappedWords<91>);
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {57.25f, NaN, Direction::RTL}, {1000, 57.25f, Direction::RTL}},
        // The ratio leaf's basis of 33.3 % of 5 was taken while its box
        // was measured with its width open, its padding of 7 % coming to
        // nothing; the box's measurement taken again once a box beside it
        // changed, its layout in 120 found the basis taken, and held it at
        // 1.67 below the padding of 8.4 it has there, where from scratch
        // it is held at that padding and its ratio gives it 12.6 across.
        {"a ratio leaf's basis taken under a kept measurement, below its padding now",
         [](Panel& p) {
             p.n[3].EditStyle([](Style& s) { s.height = P(5); });
             p.n[4].EditStyle([](Style& s) { s.width = P(120); });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Top)] = Pct(2.5f);
                 s.padding[int(Edge::Bottom)] = Pct(7);
                 s.flexBasis = Pct(33.3f);
                 s.aspectRatio = 1.5f;
             });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {1, 3}, {3, 4}, {3, 5}}) p.Link(parent, child);
         },
         [](Panel& p) { p.n[2].EditStyle([](Style& s) { s.height = P(10); }); }, {NaN, NaN, Direction::LTR},
         {NaN, NaN, Direction::LTR}},
        {"a row kept from stretching by an auto margin, once its column wraps",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.margin[int(Edge::Start)] = P(12);
                 s.margin[int(Edge::End)] = flex::Value::AutoValue();
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[2].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = Pct(7);
                 s.alignSelf = Align::FlexEnd;
             });
             p.Link(0, 1);
             p.Link(1, 2);
         },
         [](Panel& p) { p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; }); },
         {57.25f, NaN, Direction::LTR}, {57.25f, NaN, Direction::LTR}},
        // The leaf's padding of 12 % of the room offered makes its column
        // 24.06 high; measured exactly that high, the column starts its
        // sole flexing leaf from nothing, and measured again at most that
        // high in nothing across it keeps that start, as from scratch,
        // though that measurement is one of the earlier layout taken again.
        {"the sole flexing leaf's start from nothing under a measurement taken again",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Top)] = Pct(12);
                 s.flex = 0.25f;
                 s.flexShrink = 0.5f;
             });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::WrapReverse; }); },
         {200.5f, 320, Direction::RTL}, {200.5f, 320, Direction::RTL}},
        // The growing row is measured in the 57.25 offered while a sibling
        // shares the outer row with it, and its leaf takes its basis of
        // nothing held at its padding of 12 % of that; the sibling gone,
        // the row is laid out at nothing as before, where from scratch the
        // leaf's padding is of nothing.
        {"a basis held at a percentage padding of a room no longer offered",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.flexDirection = FlexDirection::Row; });
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.flexGrow = 1;
                 s.flexShrink = 3;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Left)] = Pct(12);
                 s.flex = 1;
             });
             p.n[4].EditStyle([](Style& s) { s.flexShrink = 0.5f; });
             p.n[5].EditStyle([](Style& s) { s.width = P(120); });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {1, 4}, {1, 5}}) p.Link(parent, child);
         },
         [](Panel& p) { p.n[1].RemoveChild(&p.n[4]); }, {57.25f, NaN, Direction::Inherit},
         {57.25f, NaN, Direction::Inherit}},
        // Offered no room across, the centred column is measured at no
        // height without a look at its leaf, and laid out at that height
        // its leaf still takes its basis of 10, as from scratch.
        {"a leaf's basis in a column measured at nothing once the root loses its width",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) { s.alignItems = Align::Center; });
             p.n[3].EditStyle([](Style& s) { s.flexBasis = P(10); });
             p.Link(0, 1);
             p.Link(1, 2);
             p.Link(2, 3);
         },
         [](Panel&) {}, {1000, NaN, Direction::LTR}, {0, NaN, Direction::LTR}},
        {"words held at their min in a reversed row 5 wide once the leaf beside them goes",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.width = P(5);
             });
             p.n[1].EditStyle([](Style& s) { s.flexShrink = 0.5f; });
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = Pct(2.5f);
                 s.border[int(Edge::Start)] = 2;
                 s.flexGrow = 0.25f;
                 s.flexShrink = 1;
                 s.minWidth = P(5);
             });
             p.n[2].SetMeasureFunc(WrappedWords<52>);
             p.Link(0, 1);
             p.Link(0, 2);
         },
         [](Panel& p) { p.n[0].RemoveChild(&p.n[1]); }, {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        // The padded leaf, measured nothing wide under its row's
        // measurement at most 262.5 wide, is 13.125 wide; that measurement
        // taken again only after the row's first layout, the leaf keeps
        // those 13.125 for the same request under the row's own width.
        {"a padded leaf's measurement under a row's measurement taken again later in the layout",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexWrap = flex::Wrap::Wrap; });
             p.n[1].EditStyle([](Style& s) {
                 s.margin[int(Edge::Right)] = P(-1);
                 s.flexDirection = FlexDirection::RowReverse;
                 s.alignItems = Align::Baseline;
             });
             p.n[2].EditStyle([](Style& s) { s.height = P(120); });
             p.n[3].EditStyle([](Style& s) { s.width = P(250); });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Bottom)] = Pct(7);
                 s.flexDirection = FlexDirection::RowReverse;
             });
             p.n[5].EditStyle([](Style& s) {
                 s.padding[int(Edge::Horizontal)] = Pct(2.5f);
                 s.flexBasis = P(60);
             });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 5}}) p.Link(parent, child);
         },
         [](Panel& p) { p.n[1].EditStyle([](Style& s) { s.minWidth = P(60); }); }, {NaN, NaN, Direction::LTR},
         {NaN, NaN, Direction::LTR}},
        // Under the root of no width the words' 12 % padding comes to
        // nothing and their box is 10 high; once the root is 1000 wide the
        // padding is 12 % of the box's own 25 and the box 13 high.
        {"a box of words padded by a percentage in a ratio column once the root has a width",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.maxHeight = P(33.3f);
                 s.aspectRatio = 0.75f;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = Pct(12);
                 s.width = P(33.3f);
             });
             p.n[3].SetMeasureFunc(WrappedWords<11>);
             p.n[4].EditStyle([](Style& s) { s.height = P(85); });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {1, 4}}) p.Link(parent, child);
         },
         [](Panel&) {}, {NaN, NaN, Direction::LTR}, {1000, NaN, Direction::LTR}},
        // While the root's width is open the leaf's 7 % margin is nothing
        // and its ratio gives it 7.5 of its row's 5; the row's open
        // measurement, taken again after the move, keeps that basis though
        // the margin now comes to more than the ratio's length.
        {"a ratio leaf's percentage margin past its length once a sibling's item moves down",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::Row;
                 s.height = P(5);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.margin[int(Edge::Right)] = Pct(7);
                 s.aspectRatio = 1.5f;
             });
             p.n[5].EditStyle([](Style& s) { s.padding[int(Edge::Left)] = P(2.5f); });
             p.n[6].EditStyle([](Style& s) { s.width = P(250); });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}, {4, 6}})
                 p.Link(parent, child);
         },
         [](Panel& p) {
             p.n[4].RemoveChild(&p.n[6]);
             p.Link(5, 6);
         },
         {NaN, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
        {"a ratio leaf's percentage padding in a wrapping reversed row once a sibling is bordered",
         [](Panel& p) {
             p.n[1].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.height = P(60);
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Bottom)] = Pct(12);
                 s.flexDirection = FlexDirection::RowReverse;
                 s.flexWrap = flex::Wrap::Wrap;
                 s.height = P(5);
             });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Horizontal)] = P(4);
                 s.margin[int(Edge::Bottom)] = P(2.5f);
                 s.margin[int(Edge::Vertical)] = P(-2.5f);
                 s.padding[int(Edge::All)] = Pct(1);
                 s.maxHeight = P(120);
                 s.aspectRatio = 0.75f;
             });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {1, 3}, {3, 4}}) p.Link(parent, child);
         },
         [](Panel& p) { p.n[2].EditStyle([](Style& s) { s.border[int(Edge::Top)] = 2; }); },
         {1000, NaN, Direction::RTL}, {1000, NaN, Direction::RTL}},
        // The words of 65 were laid out at most 236 wide and exactly 10.25
        // high in the first layout; taken again for a request at most
        // 186.5 wide, that layout is a measurement of that request, and no
        // layout of this one answers the request at exactly 10 high later
        // (from scratch their open measurement does: 10 high).
        {"words laid out in an earlier layout answering a like request once their box gains an item",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexDirection = FlexDirection::RowReverse;
                 s.alignItems = Align::Center;
             });
             p.n[2].EditStyle([](Style& s) { s.width = P(250); });
             p.n[3].EditStyle([](Style& s) { s.alignSelf = Align::Baseline; });
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = P(2.5f);
                 s.padding[int(Edge::Top)] = P(1);
                 s.height = Pct(25);
             });
             p.n[5].SetMeasureFunc(WrappedWords<53>);
             p.n[6].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = P(7);
                 s.alignSelf = Align::FlexStart;
                 s.flexGrow = 0.25f;
             });
             p.n[6].SetMeasureFunc(WrappedWords<65>);
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {1, 3}, {3, 5}, {3, 6}}) p.Link(parent, child);
         },
         [](Panel& p) { p.n[3].InsertChild(&p.n[4], 0); },
         {200.5f, NaN, Direction::RTL}, {200.5f, NaN, Direction::RTL}},
        // The words' measurements at most 920 and 1002.4 wide, made while
        // their row was measured, are taken again with the row's; the one
        // at 920, taken again on its own too, still answers a request at
        // most 94.3 wide first, as from scratch: 82.4 wide, not 88.2.
        {"words padded by a percentage in a wrapping root once a word box beside them is remeasured",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) {
                 s.flexWrap = flex::Wrap::Wrap;
                 s.height = P(40);
             });
             p.n[1].EditStyle([](Style& s) {
                 s.margin[int(Edge::All)] = Pct(4);
                 s.flexDirection = FlexDirection::Row;
             });
             p.n[3].EditStyle([](Style& s) {
                 s.padding[int(Edge::Right)] = Pct(7);
                 s.alignSelf = Align::SpaceAround;
                 s.flexShrink = 0.5f;
             });
             p.n[3].SetMeasureFunc(WrappedWords<18>);
             p.n[4].EditStyle([](Style& s) { s.alignSelf = Align::SpaceEvenly; });
             p.n[8].SetMeasureFunc(WrappedWords<24>);
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}, {0, 6}, {6, 7}, {7, 8}})
                 p.Link(parent, child);
         },
         [](Panel& p) { p.n[8].SetMeasureFunc(WrappedWords<81>); },
         {1000, NaN, Direction::LTR}, {1000, NaN, Direction::LTR}},
        // The padded leaf, its column's sole flexing item, took its share of
        // nothing while the column was measured exactly 14 high, then its
        // own 14 again with the column's width known, both taken again once
        // a box moves in beside the column: measured at most 18 high, the
        // column comes to that 14, as from scratch, not to the share.
        {"a sole flexing leaf's own base size after its share once a box moves beside its column",
         [](Panel& p) {
             p.n[0].EditStyle([](Style& s) { s.flexDirection = FlexDirection::RowReverse; });
             p.n[2].EditStyle([](Style& s) { s.display = flex::Display::None; });
             p.n[3].EditStyle([](Style& s) { s.padding[int(Edge::Bottom)] = P(4); });
             p.n[5].EditStyle([](Style& s) {
                 s.padding[int(Edge::Vertical)] = P(7);
                 s.flexGrow = 2;
                 s.flexShrink = 1;
                 s.flexBasis = P(0);
                 s.maxWidth = P(85);
             });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {1, 4}, {4, 5}}) p.Link(parent, child);
         },
         [](Panel& p) {
             p.n[2].RemoveChild(&p.n[3]);
             p.n[1].InsertChild(&p.n[3], 1);
         },
         {NaN, NaN, Direction::Inherit}, {NaN, NaN, Direction::Inherit}},
        // Laid out exactly 18.28 high in the first layout, the words are
        // measured so again once the root's width is left open; asked for
        // exactly 18 later, on the same pixel, they keep the 18 their
        // measurement at exactly 18 gave earlier in the layout.
        {"words in a reversed wrapping box held by a percentage max once the root's width is left open",
         [](Panel& p) {
             p.n[2].EditStyle([](Style& s) {
                 s.margin[int(Edge::Vertical)] = P(4);
                 s.padding[int(Edge::Vertical)] = P(7);
                 s.flexWrap = flex::Wrap::WrapReverse;
                 s.maxHeight = Pct(25);
             });
             p.n[3].EditStyle([](Style& s) { s.height = P(17.5f); });
             p.n[4].EditStyle([](Style& s) {
                 s.margin[int(Edge::Top)] = P(12);
                 s.padding[int(Edge::Vertical)] = P(4);
                 s.flexGrow = 0.25f;
             });
             p.n[4].SetMeasureFunc(WrappedWords<24>);
             p.n[5].EditStyle([](Style& s) {
                 s.margin[int(Edge::Bottom)] = P(12);
                 s.padding[int(Edge::Vertical)] = P(7);
             });
             p.n[6].EditStyle([](Style& s) { s.minHeight = P(85); });
             for (auto [parent, child] : {std::pair{0, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}) p.Link(parent, child);
         },
         [](Panel&) {}, {320, NaN, Direction::LTR}, {NaN, NaN, Direction::LTR}},
    };
    // Each case again with the count of results a layout stamps them with
    // crossing 2^32 while it runs: a stamp from before must still read as
    // older than the layout after.
    for (const auto& [acrossTheWrap, when] : {std::pair{false, ""}, std::pair{true, ", across the wrap"}}) {
        for (const Case& c : cases) {
            if (acrossTheWrap) flex::SetResultCountForTests(0xFFFFFFF8u);
            Panel kept, fresh;
            c.build(kept);
            if (c.first) kept.n[0].CalculateLayout(c.first->w, c.first->h, c.first->dir);
            kept.n[0].CalculateLayout(c.before.w, c.before.h, c.before.dir);
            if (c.between != nullptr) {
                c.between(kept);
                kept.n[0].CalculateLayout(c.before.w, c.before.h, c.before.dir);
            }
            c.edit(kept);
            kept.n[0].CalculateLayout(c.after.w, c.after.h, c.after.dir);
            if (c.then != nullptr) {
                c.then(kept);
                kept.n[0].CalculateLayout(c.after.w, c.after.h, c.after.dir);
            }
            c.build(fresh);
            if (c.between != nullptr) c.between(fresh);
            c.edit(fresh);
            if (c.then != nullptr) c.then(fresh);
            fresh.n[0].CalculateLayout(c.after.w, c.after.h, c.after.dir);
            // Nodes a case leaves out of its panel are never laid out.
            for (int i = 0; i < int(std::size(kept.n)) && (i == 0 || kept.n[i].Parent() != nullptr); ++i) {
                const flex::Layout &g = kept.n[i].GetLayout(), &w = fresh.n[i].GetLayout();
                EXPECT_EQ(g.left, w.left) << c.what << ", box " << i << when;
                EXPECT_EQ(g.top, w.top) << c.what << ", box " << i << when;
                EXPECT_EQ(g.width, w.width) << c.what << ", box " << i << when;
                EXPECT_EQ(g.height, w.height) << c.what << ", box " << i << when;
            }
        }
    }
}

TEST(FlexLayout, OverflowIsReportedUpTheTree)
{
    flex::Config config;
    Node root(&config), row(&config), a(&config), b(&config);
    row.EditStyle([](Style& s) { s.flexDirection = FlexDirection::Row; s.height = P(10); });
    a.EditStyle([](Style& s) { s.width = P(80); });
    b.EditStyle([](Style& s) { s.width = P(40); });
    row.InsertChild(&a, 0);
    row.InsertChild(&b, 1);
    root.InsertChild(&row, 0);
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_TRUE(row.GetLayout().hadOverflow);
    EXPECT_TRUE(root.GetLayout().hadOverflow);
    b.EditStyle([](Style& s) { s.width = P(20); });
    root.CalculateLayout(100, 100, Direction::LTR);
    EXPECT_FALSE(row.GetLayout().hadOverflow);
    EXPECT_FALSE(root.GetLayout().hadOverflow);
    row.RemoveAllChildren();
    root.RemoveAllChildren();
}

TEST(FlexLayout, ComputedEdgesDirectionAndFarEdges)
{
    flex::Config config;
    Node root(&config), child(&config);
    child.EditStyle([](Style& s) {
        s.height = P(10);
        s.margin[int(Edge::Start)] = P(4);
        s.padding[int(Edge::All)] = Pct(10);
    });
    root.InsertChild(&child, 0);
    root.CalculateLayout(100, 50, Direction::RTL);
    const flex::Layout& l = child.GetLayout();
    EXPECT_EQ(l.direction, Direction::RTL);
    EXPECT_FLOAT_EQ(l.margin.e[2], 4); // start is the right edge in rtl
    EXPECT_FLOAT_EQ(l.margin.e[0], 0);
    EXPECT_FLOAT_EQ(l.padding.e[1], 10);
    EXPECT_FLOAT_EQ(l.width, 96);
    EXPECT_FLOAT_EQ(child.LayoutRight(), 4);
    EXPECT_FLOAT_EQ(l.height, 20); // a border box never smaller than its padding
    EXPECT_FLOAT_EQ(child.LayoutBottom(), 30);
    root.RemoveChild(&child);
}

TEST(FlexTree, InsertRefusesParentedNodesCyclesAndBadIndexes)
{
    flex::Config config;
    Node a(&config), b(&config), c(&config);
    EXPECT_TRUE(a.InsertChild(&b, 0));
    EXPECT_FALSE(c.InsertChild(&b, 0)); // b already has a parent
    EXPECT_FALSE(b.InsertChild(&a, 0)); // a is b's ancestor
    EXPECT_FALSE(a.InsertChild(&a, 0));
    EXPECT_FALSE(a.InsertChild(&c, 5));
    EXPECT_TRUE(a.InsertChild(&c, 0));
    EXPECT_EQ(a.Child(0), &c);
    EXPECT_EQ(a.Child(1), &b);
    EXPECT_EQ(a.Child(2), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_FALSE(b.RemoveChild(&c));
    {
        Node d(&config);
        EXPECT_TRUE(b.InsertChild(&d, 0));
    } // a destroyed node leaves its parent
    EXPECT_EQ(b.ChildCount(), 0u);
    a.RemoveAllChildren();
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
}

// The rounding keeps, in each node, whether it has children and a measure
// function; every edit of the tree and of the function must keep those
// true, or boxes are left unrounded or rounded by the wrong rule.
TEST(FlexTree, RoundingFollowsEditsOfChildrenAndMeasureFunctions)
{
    flex::Config config; // scale 1
    Node root(&config), mid(&config), a(&config), b(&config);
    root.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
    mid.EditStyle([](Style& s) { s.alignItems = Align::FlexStart; });
    const auto sized = [](Node& n, float w, float h) {
        n.EditStyle([&](Style& s) {
            s.width = Value::Points(w);
            s.height = Value::Points(h);
        });
    };
    sized(a, 10.4f, 5.6f);
    sized(b, 20.4f, 3.2f);
    ASSERT_TRUE(root.InsertChild(&mid, 0));
    const auto layOut = [&] { root.CalculateLayout(100, 100, Direction::LTR); };
    const auto expectBox = [](const Node& n, float top, float width, float height) {
        EXPECT_FLOAT_EQ(n.GetLayout().top, top);
        EXPECT_FLOAT_EQ(n.GetLayout().width, width);
        EXPECT_FLOAT_EQ(n.GetLayout().height, height);
    };
    layOut();

    // A leaf that becomes a container has its new children rounded.
    ASSERT_TRUE(mid.InsertChild(&a, 0));
    layOut();
    expectBox(a, 0, 10, 6);

    // Removing one of two children leaves the other rounded.
    ASSERT_TRUE(mid.InsertChild(&b, 0)); // b at 0, a below it at 3.2
    layOut();
    expectBox(a, 3, 10, 6);
    ASSERT_TRUE(mid.RemoveChild(&b));
    sized(a, 30.6f, 5.6f);
    layOut();
    expectBox(a, 0, 31, 6);

    // So does a child destroyed while in the tree, and children inserted
    // after all were removed.
    {
        Node gone(&config);
        sized(gone, 1.3f, 1.3f);
        ASSERT_TRUE(mid.InsertChild(&gone, 0));
        layOut();
    }
    layOut();
    expectBox(a, 0, 31, 6);
    mid.RemoveAllChildren();
    ASSERT_TRUE(mid.InsertChild(&b, 0));
    layOut();
    expectBox(b, 0, 20, 3);

    // A measured leaf's size rounds up from a fraction; once its function
    // is taken away it rounds to the nearest again.
    b.SetMeasureFunc([](Node*, float, MeasureMode, float, MeasureMode) { return flex::Size{1, 1}; });
    layOut();
    expectBox(b, 0, 21, 4);
    b.SetMeasureFunc(nullptr);
    layOut();
    expectBox(b, 0, 20, 3);
    mid.RemoveAllChildren();
}

} // namespace
