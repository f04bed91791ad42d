// The engine's flexible-box layout against the layout library's own npm
// package, run under node as an outside peer: seeded random trees using every
// style a script or a UI layer can give a flex panel, laid out free and
// against a rectangle as UI layers are, must come out with the same left, top,
// width and height at every node. LH_FLEX_SHRINK=FIRST,COUNT cuts differing trees
// down to the smallest that still differ and prints them.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"
#include "tests/flex_yoga/RandomFlexTrees.h"
#include "tests/support/CommandOutput.h"

namespace {

using namespace flex_random;

constexpr int kTrees = 4000;

// ---- the peer's side -------------------------------------------------------------

// Lays out every case with the package; one list of numbers a case, empty
// where laying the tree out again gives the library another answer.
std::vector<std::vector<float>> PeerLayouts(const std::vector<Case>& cases)
{
    const std::string dir = LH_FLEX_PEER_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/yoga-layout/package.json")) {
        ADD_FAILURE() << "the layout library's package is not installed in " << dir << ": run scripts/setup.sh";
        return {};
    }
    char input[] = "/tmp/lh_flex_peer_XXXXXX";
    const int fd = mkstemp(input);
    if (fd < 0) {
        ADD_FAILURE() << "mkstemp failed";
        return {};
    }
    close(fd);
    {
        std::ofstream out(input);
        out << '[';
        for (size_t i = 0; i < cases.size(); ++i) out << (i > 0 ? ",\n" : "") << CaseJson(cases[i]);
        out << "]\n";
    }
    const std::string command = std::string("'") + LH_NODE + "' '" + dir + "/layout_peer.mjs' < '" + input + "'";
    std::string note = "the node peer failed: ";
    note += command;
    const std::string output = CommandOutput(command, note);
    unlink(input);
    std::vector<std::vector<float>> results;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<float> values;
        const char* p = line.c_str();
        char* end = nullptr;
        for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
            values.push_back(static_cast<float>(v));
            p = end;
        }
        // A second layout after the first (" | "): the library's answer
        // for this tree is not steady, and is left out as no answer.
        if (line.find('|') != std::string::npos) values.clear();
        results.push_back(std::move(values));
    }
    EXPECT_EQ(results.size(), cases.size()) << "the node peer answered for a different number of trees";
    return results;
}

bool Same(const std::vector<float>& a, const std::vector<float>& b, const std::vector<bool>& skip = {})
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i / 4 < skip.size() && skip[i / 4]) continue;
        if (std::isnan(a[i]) != std::isnan(b[i])) return false;
        if (!std::isnan(a[i]) && std::fabs(a[i] - b[i]) > 1e-3f) return false;
    }
    return true;
}

// ---- classes left out ------------------------------------------------------------

// Where the library's answer is plainly broken the engine keeps the sound
// one, and the comparison leaves out:
// - a hidden node (and what it holds) under a wrap-reverse container, to
//   which the library gives a NaN position;
// - trees with a stretched item that has margins in a wrapping column: the
//   library adds its horizontal margins to the item's height, and takes its
//   vertical ones off a height it was given (an item 40 high with a bottom
//   margin of 2.4 beside a wider one comes out 37.6 high);
// - trees with a right-to-left node whose horizontal margins sum otherwise
//   when read left to right (a start or end margin beside a left, right or
//   shorthand one): the library measures an item with its margins read left
//   to right but places it by those of its direction, so the box it measures
//   and the one it places disagree;
// - trees to which the library gives a NaN anywhere else (an auto start
//   margin in a row laid out against a width, a baseline row holding a
//   hidden node), or a size or position beyond reach (kBeyondReach): those
//   come from its shrinking overflowing, as when an item held at a min
//   larger than its container shrinks the others to billions of pixels;
// - rows placing items on their baseline (or whose align-items is
//   baseline, whatever their items set) beside an item whose first child,
//   or the first child it aligns on its baseline if it is a row (or that
//   child's, and on down), is hidden: the library gives the
//   item no baseline, which drops it out of its line's size even where no
//   NaN shows (an item 20 high leaves its row 10 high);
// - trees where the library gives a node a height below its own top and
//   bottom padding and border: it keeps a percentage padding it worked out
//   while the width it refers to was still open (a leaf with a bottom
//   padding of 12 % of its width of 87 comes out 0 high);
// - trees the library lays out otherwise when asked again, every node
//   marked changed: its first answer reads layouts of items it has not done
//   yet (a baseline row in a root of no width gives a stretched item 0 high
//   though it holds an item 10 high, and 10 the second time);
// - trees with a wrapping column whose max width is a percentage and whose
//   lines are centred or ended, where the library places a child outside
//   that column, elsewhere than the engine: it shares out the room across
//   the lines as if that max were of the height its container offers, not
//   of the width (a column held at 75 % of a box 200 wide and 50 high, 150
//   wide, centres its one line of 150 in 37.5 and puts it at -56.25).
//   So too where its min or max width is a percentage and align-content
//   moves its lines at all: the library shares out the room that limit
//   would hold the column to were it of that height (a root 123.4 wide
//   and 200.5 high with a min width of 75 % ends its one empty line at
//   27, in 150.4, not at 0; a column 90 wide at a max of 75 % of a box 10
//   high sets its one line around in 7.5, at 4, not at 45), wherever
//   that room is not the column's width and a child comes out elsewhere
//   across than the engine puts it.
// - trees with a row that places an item on its baseline, its height a
//   percentage of a height still open, whose line align-content moves:
//   the library aligns that line in the percentage of the room offered,
//   not in the row's box, and places a child outside the row, elsewhere
//   than the engine (a row-reverse 33.3 % high in a row held at a max of
//   250 ends its item 10 high at 73, in a box 10 high)
//   (BaselineLineOutsideRow).
// - trees where the library gives an item that may shrink but not grow,
//   on a line that overflows its container, its max where the engine gives
//   it less (or, its min above that max, more: its min): the float
//   remainder of its shrink total threw the item there
//   (ThrownToMaxOnOverflowingLine).

Value FirstSet(std::initializer_list<Value> values)
{
    for (const Value& v : values)
        if (v.unit != flex::Unit::Undefined) return v;
    return Value::None();
}

bool MarginsSumByDirection(const Style& s)
{
    const Value* m = s.margin;
    auto at = [&](flex::Edge e) { return m[static_cast<int>(e)]; };
    const Value h = at(flex::Edge::Horizontal), all = at(flex::Edge::All);
    const Value ltrLeft = FirstSet({at(flex::Edge::Start), at(flex::Edge::Left), h, all});
    const Value ltrRight = FirstSet({at(flex::Edge::End), at(flex::Edge::Right), h, all});
    const Value rtlLeft = FirstSet({at(flex::Edge::End), at(flex::Edge::Left), h, all});
    const Value rtlRight = FirstSet({at(flex::Edge::Start), at(flex::Edge::Right), h, all});
    return !((ltrLeft == rtlLeft && ltrRight == rtlRight) || (ltrLeft == rtlRight && ltrRight == rtlLeft));
}

bool HasMargin(const Style& s)
{
    for (const Value& m : s.margin)
        if (m.unit != flex::Unit::Undefined) return true;
    return false;
}

// Whether a node takes part in its container's lines: not absolute, not
// hidden.
bool InFlow(const Style& s)
{
    return s.positionType != flex::PositionType::Absolute && s.display != flex::Display::None;
}

// Whether the child a node takes its baseline from, or that child's and on
// down, is hidden. The library takes it from the first child a row aligns
// on its baseline, hidden or not, else from the first child (absolute
// children pass over).
bool FirstChildHidden(const Desc& d)
{
    const Style s = StyleOf(d);
    const bool row = s.flexDirection == flex::FlexDirection::Row || s.flexDirection == flex::FlexDirection::RowReverse;
    const Desc* from = nullptr;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        if (cs.positionType == flex::PositionType::Absolute) continue;
        const flex::Align a = cs.alignSelf == flex::Align::Auto ? s.alignItems : cs.alignSelf;
        if (row && a == flex::Align::Baseline) {
            from = &c;
            break;
        }
        if (from == nullptr) from = &c;
    }
    return from != nullptr && (StyleOf(*from).display == flex::Display::None || FirstChildHidden(*from));
}

// Whether a row places some item on its baseline beside one whose first
// child is hidden. A row whose align-items is baseline counts though every
// item sets an alignment of its own: the library still reads their
// baselines for its size (a row around an item 5 high, set to flex-start,
// whose one child is hidden, comes out 0 high).
bool BaselineBesideHidden(const Desc& d, const Style& s)
{
    if (s.flexDirection != flex::FlexDirection::Row && s.flexDirection != flex::FlexDirection::RowReverse) return false;
    bool onBaseline = s.alignItems == flex::Align::Baseline, besideHidden = false;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        const flex::Align a = cs.alignSelf == flex::Align::Auto ? s.alignItems : cs.alignSelf;
        onBaseline = onBaseline || a == flex::Align::Baseline;
        besideHidden = besideHidden || FirstChildHidden(c);
    }
    return onBaseline && besideHidden;
}

bool WrappingColumn(const Style& s)
{
    return (s.flexDirection == flex::FlexDirection::Column || s.flexDirection == flex::FlexDirection::ColumnReverse) &&
           s.flexWrap != flex::Wrap::NoWrap;
}

// Whether a node is a wrapping column with a percentage max width whose
// lines are centred or ended (see above).
bool LinesAlignedInMaxOfHeight(const Style& s)
{
    return WrappingColumn(s) && s.maxWidth.unit == flex::Unit::Percent &&
           (s.alignContent == flex::Align::Center || s.alignContent == flex::Align::FlexEnd);
}

// Whether a node is a wrapping column whose lines align-content moves off
// their start, and whose min width, read as a percentage of `ownerHeight`,
// passes its width `width` (or whose max so falls short of it): the
// library shares out the room so held (see above).
bool LinesAlignedInLimitOfHeight(const Style& s, float ownerHeight, float width)
{
    if (!WrappingColumn(s) || s.alignContent == flex::Align::FlexStart) return false;
    const auto percentOfHeight = [&](const Value& v) {
        return v.unit == flex::Unit::Percent ? v.Resolve(ownerHeight) : flex::kUndefined;
    };
    return percentOfHeight(s.minWidth) > width + 1.0f || percentOfHeight(s.maxWidth) < width - 1.0f;
}

// Walks a tree: marks the pre-order indices of nodes left out one by one,
// and tells whether the whole tree is left out.
bool LeftOut(const Desc& d, const Style* parent, flex::Direction parentDir, bool hiddenAbove,
             std::vector<bool>& skip)
{
    const Style s = StyleOf(d);
    const flex::Direction dir = s.direction != flex::Direction::Inherit ? s.direction
                                : parentDir == flex::Direction::Inherit ? flex::Direction::LTR
                                                                        : parentDir;
    const bool underWrapReverse = parent != nullptr && parent->flexWrap == flex::Wrap::WrapReverse;
    const bool hidden = hiddenAbove || (underWrapReverse && s.display == flex::Display::None);
    skip.push_back(hidden);
    bool out = (dir == flex::Direction::RTL && MarginsSumByDirection(s)) || BaselineBesideHidden(d, s);
    const bool wrappingColumn = parent != nullptr && parent->flexWrap != flex::Wrap::NoWrap &&
                                (parent->flexDirection == flex::FlexDirection::Column ||
                                 parent->flexDirection == flex::FlexDirection::ColumnReverse);
    if (wrappingColumn && InFlow(s)) {
        const flex::Align a = s.alignSelf == flex::Align::Auto ? parent->alignItems : s.alignSelf;
        out = out || (a == flex::Align::Stretch && HasMargin(s));
    }
    for (const Desc& c : d.children) out = LeftOut(c, &s, dir, hidden, skip) || out;
    return out;
}

// No random tree's sizes (rectangles and lengths up to 1,000, words up to a
// few hundred wide) add up to a box this far out.
constexpr float kBeyondReach = 100000.0f;

// The engine's layout of a case, worked out once, when first asked for:
// the tests that leave a tree out by the library's answer share it.
struct LazyEngineLayout {
    const Case& c;
    std::unique_ptr<EngineTree> tree;
    const flex::Layout& Of(size_t node)
    {
        if (!tree) {
            tree = std::make_unique<EngineTree>();
            tree->Build(c.tree);
            tree->nodes[0]->CalculateLayout(c.width, c.height, c.direction);
        }
        return tree->nodes[node]->GetLayout();
    }
};

// Whether the library gives some shown node a height below the top and
// bottom padding and border it holds, as the engine resolves them against
// the width they refer to, by more than its rounding allows.
bool ShorterThanItsEdges(const std::vector<float>& peer, const std::vector<bool>& skip, LazyEngineLayout& engine)
{
    for (size_t i = 0; i < skip.size() && 4 * i + 3 < peer.size(); ++i) {
        if (skip[i]) continue;
        const flex::Layout& l = engine.Of(i);
        const float edges = l.padding.e[1] + l.padding.e[3] + l.border.e[1] + l.border.e[3];
        if (peer[4 * i + 3] + 1.0f < edges) return true;
    }
    return false;
}

// The top or bottom of a node's margins or insets as set.
Value VerticalSide(const Value (&edges)[flex::kEdgeCount], flex::Edge side)
{
    return FirstSet({edges[static_cast<int>(side)], edges[static_cast<int>(flex::Edge::Vertical)],
                     edges[static_cast<int>(flex::Edge::All)]});
}

// The least a top or bottom margin parts a node from its neighbour: its
// points, nothing for auto or none, nothing for a percentage of at least
// nothing (what it referred to may have been open as the library laid the
// node out), and no known length for a percentage below nothing.
float LeastMargin(const Value& v)
{
    if (v.unit == flex::Unit::Point) return v.value;
    if (v.unit == flex::Unit::Percent) return v.value >= 0.0f ? 0.0f : flex::kUndefined;
    return 0.0f;
}

// How far a relative inset moves a node down from its place in its column,
// where it is in points (no known length for a percentage).
float InsetDown(const Style& s)
{
    if (s.positionType != flex::PositionType::Relative) return 0.0f;
    const Value top = VerticalSide(s.position, flex::Edge::Top);
    const Value& inset = top.unit != flex::Unit::Undefined ? top : VerticalSide(s.position, flex::Edge::Bottom);
    const float sign = top.unit != flex::Unit::Undefined ? 1.0f : -1.0f;
    if (inset.unit == flex::Unit::Undefined) return 0.0f;
    return inset.unit == flex::Unit::Point ? sign * inset.value : flex::kUndefined;
}

// Whether the library places an item of a column that does not wrap over
// the item with an aspect ratio just before it, by more than the rounding
// of both allows, their margins and insets taken into account (an auto
// margin and a gap only part them further): the later item keeps the
// place it had before the earlier one's percentage min came to a length
// and took it further down. Nothing in a layout overlaps two such
// neighbours. (`at` is the column's pre-order index.)
bool OverlapsARatioItem(const Desc& d, size_t at, const std::vector<float>& peer, const std::vector<bool>& skip)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None) return false; // nothing in it is laid out
    const bool column = s.flexDirection == flex::FlexDirection::Column && s.flexWrap == flex::Wrap::NoWrap &&
                        4 * at + 3 < peer.size();
    bool afterRatio = false;
    float ratioEnd = 0.0f;
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        if (OverlapsARatioItem(c, childAt, peer, skip)) return true;
        const Style cs = StyleOf(c);
        const bool inFlow =
            column && InFlow(cs) && childAt < skip.size() && !skip[childAt] && 4 * childAt + 3 < peer.size();
        const float top = inFlow ? peer[4 * childAt + 1] - InsetDown(cs) : 0.0f;
        const float marginTop = LeastMargin(VerticalSide(cs.margin, flex::Edge::Top));
        if (inFlow && afterRatio && top - marginTop + 2.0f < ratioEnd) return true;
        afterRatio = inFlow && flex::IsDefined(cs.aspectRatio) && cs.aspectRatio > 0.0f;
        ratioEnd = top + (inFlow ? peer[4 * childAt + 3] : 0.0f) +
                   LeastMargin(VerticalSide(cs.margin, flex::Edge::Bottom));
        childAt += CountNodes(c);
    }
    return false;
}

// Whether the library places some shown child of such a column elsewhere
// across than the engine: with a percentage max whose lines are centred or
// ended (LinesAlignedInMaxOfHeight), outside the column's box, its line
// misplaced by the room it shared out as if the max were of the height;
// with a percentage limit that, read so of `ownerHeight` (the height of
// the box the column is laid out in), holds the room away from the
// column's width (LinesAlignedInLimitOfHeight), anywhere. (Where it places
// every child as the engine does, the tree is compared.) `at` is the
// node's pre-order index, `engine` the engine's boxes. An absolute box is
// laid out in its containing block, the nearest box above it that is not
// static (`blockHeight`: that block's height, for the node's children).
bool LinesPlacedByLimitOfHeight(const Desc& d, size_t at, const std::vector<float>& peer,
                                const std::vector<float>& engine, const std::vector<bool>& skip, float ownerHeight,
                                float blockHeight)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None || 4 * at + 3 >= peer.size()) return false;
    if (s.positionType != flex::PositionType::Static || at == 0) blockHeight = peer[4 * at + 3];
    const bool byMax = LinesAlignedInMaxOfHeight(s);
    const bool byLimit = LinesAlignedInLimitOfHeight(s, ownerHeight, peer[4 * at + 2]);
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        const bool inFlow = InFlow(cs);
        if ((byMax || byLimit) && inFlow && !skip[childAt] && 4 * childAt + 3 < peer.size()) {
            const auto outside = [&](const std::vector<float>& boxes) {
                const float left = boxes[4 * childAt], width = boxes[4 * childAt + 2];
                return left < -1.0f || left + width > boxes[4 * at + 2] + 1.0f;
            };
            const auto apart = [&](size_t k, float by) {
                return std::fabs(peer[4 * childAt + k] - engine[4 * childAt + k]) > by;
            };
            if (byMax && outside(peer) && apart(0, 1.0f)) return true;
            // (A room of a point or two moves a child by a rounded point.)
            if (byLimit && (apart(0, 1e-3f) || apart(2, 1e-3f))) return true;
        }
        const float childOwnerHeight = cs.positionType == flex::PositionType::Absolute ? blockHeight : peer[4 * at + 3];
        if (LinesPlacedByLimitOfHeight(c, childAt, peer, engine, skip, childOwnerHeight, blockHeight)) return true;
        childAt += CountNodes(c);
    }
    return false;
}

// Whether a tree holds such a column at all: the engine's boxes, which the
// test above reads, are worked out only for those that do.
bool HoldsLinesAlignedInLimitOfHeight(const Desc& d)
{
    const Style s = StyleOf(d);
    const bool percentLimit = s.minWidth.unit == flex::Unit::Percent || s.maxWidth.unit == flex::Unit::Percent;
    if (WrappingColumn(s) && percentLimit && s.alignContent != flex::Align::FlexStart) return true;
    for (const Desc& c : d.children)
        if (HoldsLinesAlignedInLimitOfHeight(c)) return true;
    return false;
}

bool LinesPlacedByLimitOfHeight(const Case& c, const std::vector<float>& peer, const std::vector<bool>& skip)
{
    return HoldsLinesAlignedInLimitOfHeight(c.tree) &&
           LinesPlacedByLimitOfHeight(c.tree, 0, peer, EngineLayout(c), skip, c.height, c.height);
}

// An item's grow or shrink factor, as its own factor or the flex that
// stands for it gives it.
float FlexFactor(float own, float flex, bool grow)
{
    if (flex::IsDefined(own)) return own;
    if (!flex::IsDefined(flex)) return 0.0f;
    return grow ? std::max(flex, 0.0f) : std::max(-flex, 0.0f);
}

// Whether the library gives an item that may shrink but not grow, on the
// line of a container that does not wrap and whose shown children reach
// past its main size, its max main size where the engine gives it less,
// by more than the rounding allows. Shrinking can only take such an item
// below its hypothetical size; the library's first pass takes each item
// its limits stop out of the shrink total, and where that leaves a float
// remainder below nothing its second pass divides the overflow by it,
// throwing the items to their maxes (a column 60 high whose items shrink
// from 1 and 7.9 beside a basis of 250 gives them their maxes of 25 % and
// 100 %, 15 and 60), or to billions of pixels where they have none
// (kBeyondReach). (`at` is the node's pre-order index.)
bool ThrownToMaxOnOverflowingLine(const Desc& d, size_t at, const std::vector<float>& peer,
                                  LazyEngineLayout& engine, const std::vector<bool>& skip)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None) return false;
    const bool row = s.flexDirection == flex::FlexDirection::Row || s.flexDirection == flex::FlexDirection::RowReverse;
    const size_t main = row ? 2 : 3;
    const auto shown = [&](const Style& cs, size_t i) {
        return InFlow(cs) && i < skip.size() && !skip[i] && 4 * i + 3 < peer.size();
    };
    float reach = 0.0f;
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        if (ThrownToMaxOnOverflowingLine(c, childAt, peer, engine, skip)) return true;
        if (shown(StyleOf(c), childAt)) reach += peer[4 * childAt + main];
        childAt += CountNodes(c);
    }
    const bool overflows = s.flexWrap == flex::Wrap::NoWrap && 4 * at + 3 < peer.size() &&
                           reach > peer[4 * at + main] + 1.0f;
    if (!overflows) return false;
    const flex::Layout& box = engine.Of(at);
    const int lead = row ? 0 : 1, trail = row ? 2 : 3;
    const float inner = peer[4 * at + main] - box.padding.e[lead] - box.padding.e[trail] - box.border.e[lead] -
                        box.border.e[trail];
    childAt = at + 1;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        const bool mayShrink = FlexFactor(cs.flexShrink, cs.flex, false) > 0.0f;
        const bool onlyShrinks = FlexFactor(cs.flexGrow, cs.flex, true) <= 0.0f && mayShrink;
        const float max = (row ? cs.maxWidth : cs.maxHeight).Resolve(inner);
        const float min = (row ? cs.minWidth : cs.minHeight).Resolve(inner);
        const float size = shown(cs, childAt) ? peer[4 * childAt + main] : flex::kUndefined;
        const float engineSize = shown(cs, childAt) ? (row ? engine.Of(childAt).width : engine.Of(childAt).height)
                                                    : flex::kUndefined;
        // Thrown so, an item whose min is above its max comes to that max,
        // below its own min, where the engine holds it at the min, as the
        // library itself does but for a hair of the tree: an empty item of
        // min 50 % and max 10 % beside one 750 wide, in a reversed row held
        // at 75 % of 57.25, comes to its max under the row's right margin
        // of 0.5 or 7 and to its min under none. (On a line that overflows,
        // whether it may also grow does not change that.)
        const bool atMax = flex::IsDefined(max) && std::fabs(size - max) <= 1.0f;
        if (atMax && ((onlyShrinks && size > engineSize + 1.0f) ||
                      (mayShrink && min > max && size + 1.0f < engineSize)))
            return true;
        childAt += CountNodes(c);
    }
    return false;
}

// The NaN of a container sharing out space-around among no items
// (SpaceAroundOverNothing), summed into the line of its parent, shrinks
// the parent's other items that may shrink (to nothing: a measured leaf 10
// high beside such a box of min height 17.5, in a column of min height 250)
// though, at the engine's sizes, the whole line fits in the size the
// library gives the parent; the engine keeps them at their size.
bool ShrunkBesideSpaceAroundOverNothing(const Desc& d, size_t at, bool row, const std::vector<float>& peer,
                                        const std::vector<bool>& skip, LazyEngineLayout& engine)
{
    const size_t main = row ? 2 : 3;
    const int lead = row ? 0 : 1, trail = row ? 2 : 3;
    if (StyleOf(d).flexWrap != flex::Wrap::NoWrap || 4 * at + 3 >= peer.size()) return false;
    float reach = 0.0f;
    bool shrunk = false;
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        if (InFlow(cs)) {
            const flex::Layout& box = engine.Of(childAt);
            const float size = row ? box.width : box.height;
            reach += size + box.margin.e[lead] + box.margin.e[trail];
            shrunk = shrunk || (FlexFactor(cs.flexShrink, cs.flex, false) > 0.0f && childAt < skip.size() &&
                                !skip[childAt] && 4 * childAt + 3 < peer.size() &&
                                peer[4 * childAt + main] + 1.0f < size);
        }
        childAt += CountNodes(c);
    }
    return shrunk && reach <= peer[4 * at + main] + 1.0f;
}

// Whether the library shares out the free room of a container at
// space-around among no items, every child of it being absolute or hidden:
// that comes to NaN (as the library answers with the root's size left
// open), which a box of known size above turns to nothing, so that the
// container's parent, though nothing in its own style holds it, comes out
// smaller along its main axis than the container it holds (a column 0 high
// around a box of min height 120), where the engine gives it another size
// (a parent shrunk below the container by its own line is so in both).
// A container with both a min and a max along its main axis holds that
// NaN at one of them, at its max even where it measures nothing (an
// absolute row of min 17.5 and max 30 comes to 30 around a hidden child,
// to 17.5 around none), where the engine gives it another size.
// (`at` is the node's pre-order index.)
bool SpacedAroundNothing(const Desc& d)
{
    const auto outOfFlow = [](const Desc& g) { return !InFlow(StyleOf(g)); };
    return StyleOf(d).justifyContent == flex::Justify::SpaceAround && !d.children.empty() &&
           std::all_of(d.children.begin(), d.children.end(), outOfFlow);
}

bool HeldAtALimitAroundNothing(const Desc& d, size_t at, const std::vector<float>& peer,
                               const std::vector<bool>& skip, LazyEngineLayout& engine)
{
    const Style s = StyleOf(d);
    const auto open = [](const Value& v) { return v.unit == flex::Unit::Undefined || v.unit == flex::Unit::Auto; };
    const bool row = s.flexDirection == flex::FlexDirection::Row || s.flexDirection == flex::FlexDirection::RowReverse;
    const bool heldByBothLimits = !open(row ? s.minWidth : s.minHeight) && !open(row ? s.maxWidth : s.maxHeight);
    const bool shown = at < skip.size() && !skip[at] && 4 * at + 3 < peer.size();
    return SpacedAroundNothing(d) && heldByBothLimits && shown &&
           std::fabs(peer[4 * at + (row ? 2 : 3)] - (row ? engine.Of(at).width : engine.Of(at).height)) > 1.0f;
}

bool SpaceAroundOverNothing(const Desc& d, size_t at, const std::vector<float>& peer, const std::vector<bool>& skip,
                            LazyEngineLayout& engine)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None) return false;
    // The root is held so as much as any container below it (a reversed
    // row of min 25 % and max 100 % of 1000 comes to 1000 around an
    // absolute box).
    if (at == 0 && HeldAtALimitAroundNothing(d, at, peer, skip, engine)) return true;
    const bool row = s.flexDirection == flex::FlexDirection::Row || s.flexDirection == flex::FlexDirection::RowReverse;
    const size_t main = row ? 2 : 3;
    const auto open = [](const Value& v) { return v.unit == flex::Unit::Undefined || v.unit == flex::Unit::Auto; };
    const bool heldByOwnStyle = !open(row ? s.width : s.height) || !open(row ? s.maxWidth : s.maxHeight);
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        const bool overNothing = SpacedAroundNothing(c) && InFlow(cs);
        const bool shown = childAt < skip.size() && !skip[childAt] && 4 * childAt + 3 < peer.size();
        if (overNothing && at > 0 && !heldByOwnStyle && shown && peer[4 * at + main] + 1.0f < peer[4 * childAt + main] &&
            std::fabs(peer[4 * at + main] - (row ? engine.Of(at).width : engine.Of(at).height)) > 1.0f)
            return true;
        if (overNothing && ShrunkBesideSpaceAroundOverNothing(d, at, row, peer, skip, engine)) return true;
        if (HeldAtALimitAroundNothing(c, childAt, peer, skip, engine)) return true;
        if (SpaceAroundOverNothing(c, childAt, peer, skip, engine)) return true;
        childAt += CountNodes(c);
    }
    return false;
}

// Whether a node (of style `s`) is a row that does not wrap and places an
// item on its baseline.
bool NoWrapRowOnBaseline(const Desc& d, const Style& s)
{
    const bool row = s.flexDirection == flex::FlexDirection::Row || s.flexDirection == flex::FlexDirection::RowReverse;
    if (!row || s.flexWrap != flex::Wrap::NoWrap) return false;
    if (s.alignItems == flex::Align::Baseline) return true;
    return std::any_of(d.children.begin(), d.children.end(),
                       [](const Desc& c) { return StyleOf(c).alignSelf == flex::Align::Baseline; });
}

// Whether the library places a shown child of a row that does not wrap,
// whose height is a percentage and which places an item on its baseline
// (see BaselineBesideHidden), outside the row's box across, by more than
// the rounding allows, and elsewhere across than the engine puts it.
// (`at` is the node's pre-order index, `engine` the engine's boxes.)
bool BaselineLineOutsideRow(const Desc& d, size_t at, const std::vector<float>& peer,
                            const std::vector<bool>& skip, LazyEngineLayout& engine)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None || 4 * at + 3 >= peer.size()) return false;
    const bool suspect = NoWrapRowOnBaseline(d, s) && s.height.unit == flex::Unit::Percent;
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        const bool shown = InFlow(StyleOf(c)) && childAt < skip.size() && !skip[childAt] && 4 * childAt + 3 < peer.size();
        if (suspect && shown) {
            const float top = peer[4 * childAt + 1], bottom = top + peer[4 * childAt + 3];
            const bool outside = top < -1.0f || bottom > peer[4 * at + 3] + 1.0f;
            if (outside && std::fabs(top - engine.Of(childAt).top) > 1.0f) return true;
        }
        if (BaselineLineOutsideRow(c, childAt, peer, skip, engine)) return true;
        childAt += CountNodes(c);
    }
    return false;
}

// Whether the library leaves an item stretched across a row that does not
// wrap and places an item on its baseline (see BaselineLineOutsideRow) at
// the line's height, margins across and all, where the engine stretches it
// to the line less those margins (not nothing). The library stretches such
// an item again, to the line less its margins, only where its height so
// far differs from the line's, an inner size weighed against an outer one,
// so its answer flips as one number moves by a hair: in a row-reverse
// whose item on its baseline is 60 high, an item stretched with a margin of
// -7 below and a min height of 59, 60 or 61 comes to 67, 60 and 67. (`at`
// is the node's pre-order index, `engine` the engine's boxes.)
bool StretchLeftAtBaselineLine(const Desc& d, size_t at, const std::vector<float>& peer,
                               const std::vector<bool>& skip, LazyEngineLayout& engine)
{
    const Style s = StyleOf(d);
    if (s.display == flex::Display::None) return false;
    const bool suspect = NoWrapRowOnBaseline(d, s);
    size_t childAt = at + 1;
    for (const Desc& c : d.children) {
        const Style cs = StyleOf(c);
        const bool shown = InFlow(cs) && childAt < skip.size() && !skip[childAt] && 4 * childAt + 3 < peer.size();
        const bool stretched = cs.alignSelf == flex::Align::Stretch ||
                               (cs.alignSelf == flex::Align::Auto && s.alignItems == flex::Align::Stretch);
        if (suspect && shown && stretched && cs.height.unit != flex::Unit::Point) {
            const flex::Layout& l = engine.Of(childAt);
            const float margins = l.margin.e[1] + l.margin.e[3];
            const float peerHeight = peer[4 * childAt + 3];
            if (std::fabs(margins) > 1.0f && std::fabs(peerHeight - l.height) > 1.0f &&
                std::fabs(peerHeight - margins - l.height) <= 1.0f)
                return true;
        }
        if (StretchLeftAtBaselineLine(c, childAt, peer, skip, engine)) return true;
        childAt += CountNodes(c);
    }
    return false;
}

bool BrokenAnswer(const std::vector<float>& peer, const std::vector<bool>& skip)
{
    if (peer.empty()) return true;
    for (size_t i = 0; i < peer.size(); ++i) {
        if (i / 4 < skip.size() && skip[i / 4]) continue;
        if (std::isnan(peer[i]) || std::fabs(peer[i]) > kBeyondReach) return true;
    }
    return false;
}

// Whether a tree is left out of the comparison: by its styles, or by the
// library's answer for it; marks the nodes left out one by one.
bool LeftOutOf(const Case& c, const std::vector<float>& peer, std::vector<bool>& skip)
{
    LazyEngineLayout engine{c, nullptr};
    return LeftOut(c.tree, nullptr, c.direction, false, skip) || BrokenAnswer(peer, skip) ||
           ShorterThanItsEdges(peer, skip, engine) || OverlapsARatioItem(c.tree, 0, peer, skip) ||
           LinesPlacedByLimitOfHeight(c, peer, skip) || ThrownToMaxOnOverflowingLine(c.tree, 0, peer, engine, skip) ||
           SpaceAroundOverNothing(c.tree, 0, peer, skip, engine) || BaselineLineOutsideRow(c.tree, 0, peer, skip, engine) ||
           StretchLeftAtBaselineLine(c.tree, 0, peer, skip, engine);
}

// Whether the engine lays out a case otherwise than the library did, on the
// nodes compared; false for a tree left out.
bool Differs(const Case& c, const std::vector<float>& peer)
{
    std::vector<bool> skip;
    if (LeftOutOf(c, peer, skip)) return false;
    return !Same(EngineLayout(c), peer, skip);
}

// ---- cutting a differing tree down ---------------------------------------------

void PrintBothSides(const char* label, const Case& c)
{
    const std::vector<std::vector<float>> peer = PeerLayouts({c});
    std::printf("%s%s\n  engine: %s\n  peer:   %s\n", label, CaseJson(c).c_str(), Numbers(EngineLayout(c)).c_str(),
                peer.empty() ? "" : Numbers(peer[0]).c_str());
}

void ShrinkAndPrint(Case c)
{
    for (;;) {
        const std::vector<Case> smaller = SmallerCases(c);
        if (smaller.empty()) break;
        const std::vector<std::vector<float>> peer = PeerLayouts(smaller);
        if (peer.size() != smaller.size()) return;
        bool found = false;
        for (size_t i = 0; i < smaller.size() && !found; ++i) {
            if (Differs(smaller[i], peer[i])) {
                c = smaller[i];
                found = true;
            }
        }
        if (!found) break;
    }
    PrintBothSides("smallest: ", c);
}

// ---- reading a printed case back ---------------------------------------------

// Reads the JSON a case prints itself as, so that a tree one has cut down or
// varied by hand lays out again on both sides (LH_FLEX_CASE). Numbers are read
// from their own text as floats, as the case printed them, rather than
// through a double. Anything the reader cannot take leaves a fault.
class CaseReader {
public:
    Case Read(const char* json)
    {
        Case c;
        json_tokener_error error = json_tokener_success;
        std::unique_ptr<json_object, void (*)(json_object*)> root(json_tokener_parse_verbose(json, &error),
                                                                  [](json_object* j) { json_object_put(j); });
        if (error != json_tokener_success) {
            Fail(std::string("not JSON: ") + json_tokener_error_desc(error));
            return c;
        }
        if (!json_object_is_type(root.get(), json_type_object)) {
            Fail("not a JSON object");
            return c;
        }
        json_object_object_foreach(root.get(), name, value)
        {
            if (std::strcmp(name, "tree") == 0) c.tree = Node(value);
            else if (std::strcmp(name, "width") == 0) c.width = Val(value).value;
            else if (std::strcmp(name, "height") == 0) c.height = Val(value).value;
            else if (std::strcmp(name, "direction") == 0)
                c.direction = static_cast<flex::Direction>(Index(value, flex::kDirectionCount));
            else Fail(std::string("no field named \"") + name + "\"");
        }
        return c;
    }

    const std::string& Fault() const { return m_fault; }

private:
    void Fail(const std::string& why)
    {
        if (m_fault.empty()) m_fault = why;
    }

    Value Val(json_object* j)
    {
        const char* text = json_object_get_string(j);
        if (json_object_is_type(j, json_type_string)) {
            if (std::strcmp(text, "auto") == 0) return Value::AutoValue();
            char* end = nullptr;
            const float f = std::strtof(text, &end);
            if (end != text && std::strcmp(end, "%") == 0) return Value::Percent(f);
        } else if (json_object_is_type(j, json_type_double) || json_object_is_type(j, json_type_int)) {
            return Number(std::strtof(text, nullptr));
        }
        Fail(std::string("no length at: ") + json_object_to_json_string(j));
        return Number(0);
    }

    // A whole number below count: an enumeration's value or an edge.
    int Index(json_object* j, int count)
    {
        const int64_t k = json_object_get_int64(j);
        if (json_object_is_type(j, json_type_int) && k >= 0 && k < count) return static_cast<int>(k);
        Fail(std::string("no index below ") + std::to_string(count) + " at: " + json_object_to_json_string(j));
        return 0;
    }

    // The values an enumerated style can take; 0 for a length.
    static int ValuesOf(Key key)
    {
        switch (key) {
        case Key::AlignContent:
        case Key::AlignItems:
        case Key::AlignSelf: return flex::kAlignCount;
        case Key::Display: return flex::kDisplayCount;
        case Key::FlexDirection: return flex::kFlexDirectionCount;
        case Key::FlexWrap: return flex::kWrapCount;
        case Key::JustifyContent: return flex::kJustifyCount;
        case Key::Direction: return flex::kDirectionCount;
        case Key::PositionType: return flex::kPositionTypeCount;
        default: return 0;
        }
    }

    bool IsArray(json_object* j, const char* what)
    {
        if (json_object_is_type(j, json_type_array)) return true;
        Fail(std::string("no list of ") + what + " at: " + json_object_to_json_string(j));
        return false;
    }

    Desc Node(json_object* j)
    {
        Desc d;
        if (!json_object_is_type(j, json_type_object)) {
            Fail(std::string("no node at: ") + json_object_to_json_string(j));
            return d;
        }
        json_object_object_foreach(j, name, value)
        {
            if (std::strcmp(name, "children") == 0) {
                if (!IsArray(value, "children")) continue;
                for (size_t i = 0; i < json_object_array_length(value); ++i)
                    d.children.push_back(Node(json_object_array_get_idx(value, i)));
                continue;
            }
            if (std::strcmp(name, "measure") == 0) {
                d.natural = Val(value).value;
                continue;
            }
            int k = 0;
            while (k <= static_cast<int>(Key::Height) && std::strcmp(name, SetterName(static_cast<Key>(k))) != 0) ++k;
            if (k > static_cast<int>(Key::Height)) {
                Fail(std::string("no style named \"") + name + "\"");
                continue;
            }
            const Key key = static_cast<Key>(k);
            if (!TakesEdge(key)) {
                const int values = ValuesOf(key);
                d.ops.push_back({key, 0, values > 0 ? Number(static_cast<float>(Index(value, values))) : Val(value)});
                continue;
            }
            // Edged styles are lists of [edge, length] pairs.
            if (!IsArray(value, "[edge, length] pairs")) continue;
            const int edges = key == Key::Gap ? flex::kGutterCount : flex::kEdgeCount;
            for (size_t i = 0; i < json_object_array_length(value); ++i) {
                json_object* pair = json_object_array_get_idx(value, i);
                if (!json_object_is_type(pair, json_type_array) || json_object_array_length(pair) != 2) {
                    Fail(std::string("no [edge, length] at: ") + json_object_to_json_string(pair));
                    continue;
                }
                const int edge = Index(json_object_array_get_idx(pair, 0), edges);
                d.ops.push_back({key, edge, Val(json_object_array_get_idx(pair, 1))});
            }
        }
        return d;
    }

    std::string m_fault;
};

// Every compared tree lays out as the library lays it out, at every node.
// LH_FLEX_SEEDS=FIRST,LAST lays out other seeds than the first kTrees, to look
// for classes the suite's trees do not reach.
TEST(FlexAgainstLibrary, RandomTreesLayOutAsTheLibraryDoes)
{
    if (const char* json = std::getenv("LH_FLEX_CASE")) {
        CaseReader reader;
        const Case c = reader.Read(json);
        if (!reader.Fault().empty()) FAIL() << "LH_FLEX_CASE: " << reader.Fault();
        PrintBothSides("", c);
        return;
    }
    uint64_t firstSeed = 1, lastSeed = kTrees;
    if (const char* seeds = std::getenv("LH_FLEX_SEEDS"))
        if (std::sscanf(seeds, "%" SCNu64 ",%" SCNu64, &firstSeed, &lastSeed) != 2 || firstSeed > lastSeed)
            FAIL() << "LH_FLEX_SEEDS is FIRST,LAST, not " << seeds;
    std::vector<Case> cases;
    for (uint64_t seed = firstSeed; seed <= lastSeed; ++seed) cases.push_back(RandomCase(seed));
    const std::vector<std::vector<float>> peer = PeerLayouts(cases);
    ASSERT_EQ(peer.size(), cases.size());
    size_t compared = 0, nodes = 0;
    std::vector<size_t> differing;
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<bool> skip;
        if (LeftOutOf(cases[i], peer[i], skip)) continue;
        ++compared;
        nodes += CountNodes(cases[i].tree);
        if (Differs(cases[i], peer[i])) differing.push_back(i);
    }
    std::printf("%zu trees, %zu compared (%zu nodes), %zu differ\n", cases.size(), compared, nodes, differing.size());
    // LH_FLEX_LIST prints the seed of every differing tree, to see which
    // trees a change mends and which it breaks.
    if (std::getenv("LH_FLEX_LIST") != nullptr) {
        for (const size_t i : differing) std::printf("differs: %" PRIu64 "\n", firstSeed + i);
    }
    if (firstSeed == 1 && lastSeed == kTrees) {
        EXPECT_GE(compared, 2000u) << "too few trees are compared";
    }

    // LH_FLEX_SHRINK=FIRST,COUNT cuts down COUNT differing trees from the
    // FIRST (counted from 0) and prints each.
    if (const char* range = std::getenv("LH_FLEX_SHRINK")) {
        size_t first = 0, count = 20;
        std::sscanf(range, "%zu,%zu", &first, &count);
        for (size_t k = first; k < differing.size() && k < first + count; ++k) ShrinkAndPrint(cases[differing[k]]);
        return;
    }

    int reported = 0;
    for (const size_t i : differing) {
        if (++reported > 5) break;
        ADD_FAILURE() << "tree " << firstSeed + i << " lays out otherwise than the library:\n"
                      << CaseJson(cases[i]) << "\n  engine: " << Numbers(EngineLayout(cases[i]))
                      << "\n  peer:   " << Numbers(peer[i]);
    }
    EXPECT_EQ(differing.size(), 0u) << "trees lay out otherwise than the library (LH_FLEX_SHRINK cuts them down)";
}

// The trees the comparison leaves out for the library's broken answers are
// still laid out soundly by the engine: no box of any random tree is NaN or
// lies beyond reach, where its shrinking would have thrown it.
TEST(FlexAgainstLibrary, EveryRandomTreeKeepsItsBoxesWithinReach)
{
    int reported = 0;
    for (uint64_t seed = 1; seed <= kTrees && reported < 5; ++seed) {
        const Case c = RandomCase(seed);
        const std::vector<float> boxes = EngineLayout(c);
        for (const float f : boxes) {
            if (!std::isnan(f) && std::fabs(f) <= kBeyondReach) continue;
            ++reported;
            ADD_FAILURE() << "tree " << seed << " has a box at " << f << ":\n"
                          << CaseJson(c) << "\n  engine: " << Numbers(boxes);
            break;
        }
    }
}

} // namespace
