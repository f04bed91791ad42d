// Baselines of laid-out nodes, and the shift of relatively positioned items by
// their insets.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files/Flex/Flex_LayoutAlgorithm.h"

namespace flex::layout {

float LayoutAlgorithm::Baseline(const Node& n)
{
    const Node* pick = BaselineChild(n);
    // A node without children sits on its bottom edge.
    if (pick == nullptr) return n.m_height;
    return Baseline(*pick) + pick->m_top;
}

// The child a node's baseline is its own: the first on its first line
// aligned on the baseline, else the first on it. Only a row aligns its
// children on a baseline, so a column's is its first child's whatever
// the others ask, as the layout library has it. Hidden children take
// no part: the layout library counts a hidden first child there and
// gives the item no baseline (NaN), which drops even a tall item out of
// its line's size across; the engine keeps the item in its line.
// The lines are those the node's children were last placed on; where it
// has placed none in this layout (`placed` false), none is past the
// first yet, as from scratch: the lines of an earlier layout are no
// lines now (a child wrapped past its sibling there stays on the first
// line once the sibling has gone).
inline const Node* LayoutAlgorithm::BaselineChild(const Node& n, bool placed)
{
    const Node* pick = nullptr;
    const bool row = IsRow(n.m_style.flexDirection);
    for (const Node* c : n.m_children) {
        if (!InFlow(c)) continue;
        if (placed && c->m_lineIndex > 0) break;
        if (row && ItemAlign(n.m_style, c->m_style) == Align::Baseline) {
            pick = c;
            break;
        }
        if (pick == nullptr) pick = c;
    }
    return pick;
}

// A node whose last result is an earlier layout's, taken again, left
// its descendants' stamps in that layout: from scratch it would have
// worked the result out now and left the baseline read under it then
// (m_baselineRead).
float LayoutAlgorithm::MeasuredBaseline(Node& n, float height)
{
    const bool placed = PlacedInThisLayout(n);
    Node* pick = const_cast<Node*>(BaselineChild(n, placed));
    // A node without children sits on its bottom edge.
    if (pick == nullptr) return height;
    ResultCount made = LastAnsweredMade(n);
    bool madeNow = made > t_resultsBeforeLayout;
    if (!madeNow && made != 0 && KeptInThisLayout(n, n.m_lastAnswered)) {
        if (n.m_baselineReadUnder == made || (n.m_lastAnswered < 0 && BaselineReadUnderSameRequest(n)))
            return n.m_baselineRead;
        // No baseline was read under that result when it was worked out
        // (the node was no container's baseline child then), and its
        // descendants' stamps are another layout's: from scratch it would
        // be worked out now, its descendants sized with it.
        made = WorkAnsweredResultOutAgain(n);
        madeNow = true;
    }
    // A place given in an earlier layout is not one yet: from scratch
    // the node is still at its container's top.
    const float top = placed ? pick->m_top : 0.0f;
    bool sized = LastHeight(n, *pick, madeNow, height);
    // Not sized by the work of this layout's result, the child may have
    // been by a measurement of the node's taken again before it, which
    // from scratch was worked out in this layout (a column measured at
    // most its row's width sized its leaf; measured at its width after
    // that, it sized none): the result is worked out again after those.
    if (!sized && madeNow && MeasurementTakenBefore(n, made)) [[unlikely]] {
        made = WorkAnsweredResultOutAgain(n);
        sized = LastHeight(n, *pick, true, height);
    }
    const float baseline = sized ? top + MeasuredBaseline(*pick, height) : kUndefined;
    if (madeNow && n.m_baselineReadUnder != made) {
        n.m_baselineReadUnder = made;
        n.m_baselineRead = baseline;
    }
    return baseline;
}

// Whether a node has a measurement taken again in this layout before the
// result made at `made` (WorkAnsweredResultOutAgain).
bool LayoutAlgorithm::MeasurementTakenBefore(const Node& n, ResultCount made)
{
    if (n.m_keptGeneration != t_layoutGeneration) return false;
    for (int i = 0; i < n.m_measureCount; ++i)
        if (i != n.m_lastAnswered && KeptInThisLayout(n, i) && n.m_measureTaken[i] != 0 && n.m_measureTaken[i] < made)
            return true;
    return false;
}

// Whether the baseline read last was read under a measurement of the very
// request the node's layout answers: the layout, taken again, gives it
// back as that measurement would (a box's baseline read while it was
// measured, the box then laid out at that size and its layout taken again
// for the same measurement in a later layout, where its children were not
// sized again).
bool LayoutAlgorithm::BaselineReadUnderSameRequest(const Node& n)
{
    for (int i = 0; i < n.m_measureCount; ++i)
        if (n.m_measureMade[i] == n.m_baselineReadUnder && Matches(n.m_measureCache[i], n.m_layoutCache)) return true;
    return false;
}

// The height an item of `n` came to when last sized in this layout, if
// it was: a leaf of a container of plain leaves from the container's
// records, where the result that last answered the container is this
// layout's (`answeredNow`). Records left by an earlier layout are no
// sizes yet: a container sized from its request alone, its size given on
// both axes, works nothing out, and from scratch has no records (a box 5
// high on its row's baseline, measured so, gives the row no baseline and
// leaves it no height, though a layout before had placed the box's leaf).
inline bool LayoutAlgorithm::LastHeight(const Node& n, const Node& c, bool answeredNow, float& height)
{
    if (n.m_plainLeaves && n.m_plainValid && answeredNow && !n.m_plainItems.empty() &&
        n.m_plainItems.front().node == &c) {
        if (n.m_lastHeightGeneration != t_layoutGeneration) return false;
        const Node::PlainItem& it = n.m_plainItems.front();
        height = n.m_axisMainRow ? it.cross : it.mainExtent;
        return true;
    }
    if (c.m_lastHeightGeneration != t_layoutGeneration) return false;
    height = c.m_lastHeight;
    return true;
}

void LayoutAlgorithm::ApplyInsets(Node& c, Direction dir, float innerW, float innerH, ShiftSigns signs)
{
    const Style& cs = c.m_style;
    if (cs.positionType == PositionType::Static) return;
    if (!c.m_edgeStyleValid || c.m_edgeStyleDirection != dir) {
        ApplyRelativeOffsetFrom(c, dir, [&](int edge) { return EdgeValue(cs.position, edge, dir); }, innerW,
                                innerH, signs);
        return;
    }
    if (!c.m_edgeHasInset) return;
    ApplyRelativeOffsetFrom(c, dir, [&](int edge) { return c.m_edgePosition[edge]; }, innerW, innerH, signs);
}

// How far an item's insets move it along its container's line, from the
// line's start: what ApplyInsets moves its box by along the line, turned
// to the line's way (`fromStart`: the line runs from its physical start).
float LayoutAlgorithm::InsetAlongLine(Node& c, Direction dir, float innerW, float innerH, bool mainRow,
                                      bool fromStart, ShiftSigns mainOnly)
{
    if (c.m_edgeStyleValid && c.m_edgeStyleDirection == dir && !c.m_edgeHasInset) return 0.0f;
    const float left = c.m_left, top = c.m_top;
    c.m_left = 0.0f;
    c.m_top = 0.0f;
    ApplyInsets(c, dir, innerW, innerH, mainOnly);
    const float moved = mainRow ? c.m_left : c.m_top;
    c.m_left = left;
    c.m_top = top;
    return fromStart ? moved : -moved;
}

// An item on its row's baseline is moved down by its top inset whatever
// its position type, as the layout library places it, and never up by
// its bottom one; along the row its insets move it as any item's do.
void LayoutAlgorithm::ApplyBaselineInsets(Node& c, Direction dir, float innerW, float innerH, ShiftSigns mainOnly)
{
    ApplyRelativeOffset(c, dir, innerW, innerH, mainOnly);
    const Value top = EdgeValue(c.m_style.position, kTop, dir);
    if (top.unit == Unit::Point || top.unit == Unit::Percent) c.m_top += OrZero(top.Resolve(innerH));
}

// The inset on the item's own start side (its left one left to right,
// its right one right to left; its top one) moves it forward along the
// axis; only without one does the end inset move it back.
template <typename InsetOf>
void LayoutAlgorithm::ApplyRelativeOffsetFrom(Node& c, Direction dir, InsetOf inset, float innerW, float innerH,
                                              ShiftSigns signs)
{
    // A start inset that is set decides, even as a percentage of room
    // not known (which moves the item nothing).
    const auto isSet = [](const Value& v) { return v.unit == Unit::Point || v.unit == Unit::Percent; };
    const auto shift = [&](float& place, int start, int end, float reference, float sign) {
        const Value lead = inset(start);
        if (isSet(lead)) {
            place += sign * OrZero(lead.Resolve(reference));
            return;
        }
        const Value trail = inset(end);
        if (isSet(trail)) place -= sign * OrZero(trail.Resolve(reference));
    };
    const bool rtl = dir == Direction::RTL;
    shift(c.m_left, rtl ? kRight : kLeft, rtl ? kLeft : kRight, innerW, signs.horizontal);
    shift(c.m_top, kTop, kBottom, innerH, signs.vertical);
}

} // namespace flex::layout
