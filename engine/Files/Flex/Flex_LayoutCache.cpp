// The node caches of the flexible-box layout: whether an earlier layout or
// measurement of a node answers a new request, and how a request's result is
// kept.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files/Flex/Flex_LayoutAlgorithm.h"
#include "engine/Files/Flex/Flex_Round.h"

namespace flex::layout {

// Two requests on one axis ask for the same where their sizes are the
// same within float error and so are the margins (a box shrunk again
// under another owner to 14.375 less a float's error keeps the layout it
// had at 14.375, as the layout library keeps it); where the margins
// changed, where their sizes with the margins are. A room of nothing at
// most is the room the margins used up either time, whatever they were.
bool LayoutAlgorithm::SameOuter(float req, float avail, const OuterMargins& m, bool atMost)
{
    if (!IsDefined(req) || !IsDefined(avail)) return SameFloat(req, avail);
    if (m.now == m.then) return std::fabs(req - avail) < kEpsilon;
    if (req == 0 && avail == 0 && atMost) return true;
    return std::fabs((req + m.now) - (avail + m.then)) < kEpsilon;
}

// Whether two sizes come to the same pixel once rounded to the tree's
// grid (never where the tree is not rounded), rounded as the boxes are:
// a half rounds up, so a margin box of -1.5 falls on another pixel than
// one of -1.75.
inline bool LayoutAlgorithm::SameOnGrid(float a, float b)
{
    if (t_gridScale == 0.0f || !IsDefined(a) || !IsDefined(b)) return false;
    const double scale = t_gridScale;
    return RoundToPointGrid(a, scale) == RoundToPointGrid(b, scale);
}

// The margin boxes are what fall on the same pixel or not, as the
// layout library compares them, whether the margins stayed or not:
// words 5 wide measured before their start margin of 1 % was known
// keep that measurement once it comes to a third, for 5.33 and 5 round
// alike, though their padding grew too.
bool LayoutAlgorithm::SameMarginBoxOnGrid(float req, float avail, const OuterMargins& m)
{
    return SameOnGrid(req + m.now, avail + m.then);
}

inline bool LayoutAlgorithm::AxisMatches(MeasureMode reqMode, float req, MeasureMode mode, float avail, float result,
                                         bool leaf, const OuterMargins& margins, bool onGrid)
{
    if (reqMode == mode && SameOuter(req, avail, margins, mode == MeasureMode::AtMost)) return true;
    // A leaf laid out at an exact size keeps that layout for an exact
    // size whose margin box falls on the same pixel, as the layout
    // library keeps it: a percentage padding of an owner that has since
    // come to its width holds it less than a pixel larger. So does one
    // measured at most a room for a room at most on the same pixel: words
    // measured in the 14.8 a row offered their column keep that width in
    // the 15 the column came to.
    if (leaf && reqMode == mode && mode != MeasureMode::Undefined && onGrid && SameMarginBoxOnGrid(req, avail, margins))
        return true;
    // A size that an earlier request produced answers a request for
    // exactly that size, but only for a leaf: a node with children
    // resolved their percentages (and everything that follows from them)
    // against the earlier request's available size, not against its
    // result.
    if (!leaf) return false;
    if (reqMode == MeasureMode::Exactly) return ExactlyTheResult(req, result);
    // A leaf's content that came to fit in no limit, or in a wider one,
    // fits as it did in any limit it does not pass, as the layout
    // library reuses it; a limit a hair short of that size, as a box
    // sized around the leaf taking back the leaf's margins offers it,
    // does not pass it. Where the margins have come to other lengths
    // since, the limit is held against the room the earlier request
    // offered the margin box, as the layout library holds it: words held
    // at a max height of 40 above a bottom margin of 7 % of a row 1000
    // wide, and then of their column's 14, keep the measurement their
    // top padding of 1 % of the row gave them.
    if (reqMode != MeasureMode::AtMost || !IsDefined(req) || req + kEpsilon < result) return false;
    const bool stricter = req < (margins.now == margins.then ? avail : avail + margins.then);
    return mode == MeasureMode::Undefined || (mode == MeasureMode::AtMost && stricter);
}

// A leaf's result answers a request for exactly its size within the
// float error of working that size out again: a box sized around it
// and then taking back its own edges asks for a hair more or less.
inline bool LayoutAlgorithm::ExactlyTheResult(float req, float result)
{
    return SameFloat(req, result) || std::fabs(req - result) < kEpsilon;
}

// Whether a measured leaf asked now for exactly no more than its padding
// and border on an axis has a percentage min or max there that came to
// another length since, one the earlier result passes: the layout library
// lays it out again, though the size asked falls on the earlier one's
// pixel (words held at their padding of 2.5 under a max of 25 % of a
// column 3.125 high are not answered by the 3.125 they came to while that
// max had nothing to refer to).
inline bool LayoutAlgorithm::HeldAtEdgesPastMovedLimit(const Node& n, bool row, const CacheEntry& c, const CacheEntry& k)
{
    if (n.m_measure == nullptr || n.m_noMinMax || n.m_edgePercent) return false;
    const float asked = row ? k.width : k.height;
    if ((row ? k.widthMode : k.heightMode) != MeasureMode::Exactly ||
        asked > n.m_fixedEdges.PaddingBorderAxis(row))
        return false;
    const Style& s = n.m_style;
    const float then = row ? c.ownerWidth : c.ownerHeight, now = row ? k.ownerWidth : k.ownerHeight;
    const float result = row ? c.resultWidth : c.resultHeight;
    const auto movedPast = [&](const Value& limit, bool isMin) {
        if (limit.unit != Unit::Percent || SameFloat(limit.Resolve(then), limit.Resolve(now))) return false;
        const float length = limit.Resolve(now);
        return isMin ? result < length : result > length;
    };
    return movedPast(row ? s.minWidth : s.minHeight, true) || movedPast(row ? s.maxWidth : s.maxHeight, false);
}

// A leaf's requests compared with the margins they came with: sizes
// that fall on the same pixel do so with the margins, as the layout
// library rounds the room it offers the margin box (words 16 high
// below a margin of 2.5 are offered 18.5, on the pixel of the 19.48
// their height of 16.98 was offered with it, and keep that height).
bool LayoutAlgorithm::LeafMatches(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    const OuterMargins w{MarginsAlong(n, kLeft, k.ownerWidth), MarginsAlong(n, kLeft, c.ownerWidth)};
    const OuterMargins h{MarginsAlong(n, kTop, k.ownerWidth), MarginsAlong(n, kTop, c.ownerWidth)};
    return c.direction == k.direction &&
           AxisMatches(k.widthMode, k.width, c.widthMode, c.width, c.resultWidth, true, w,
                       !HeldAtEdgesPastMovedLimit(n, true, c, k)) &&
           AxisMatches(k.heightMode, k.height, c.heightMode, c.height, c.resultHeight, true, h,
                       !HeldAtEdgesPastMovedLimit(n, false, c, k)) &&
           !AskedBelowNothingOtherwise(k, c, w, h);
}

// A measured leaf's requests are told apart by the room they offer its
// margin box, as the layout library tells them apart: where its margins
// are percentages of an owner that changed, a request whose size with
// its margins now is what an earlier one's was with its margins then
// gets the earlier result, though the box inside the margins changed
// (a leaf grown to fill a line keeps the size it grew to before its
// margins were known).
inline bool LayoutAlgorithm::MeasuredLeafMatches(Node& n, const CacheEntry& c, const CacheEntry& k,
                                                 const RawRequest& raw)
{
    return MarginBoxMatches(n, c, k, true, raw);
}

// A container's requests are told apart so too, though only a request
// for the same room answers another (Matches): a box with percentage
// margins measured in its row's room and then in its own width keeps
// its first measurement where its margin box is offered the same room.
inline bool LayoutAlgorithm::MarginBoxMatches(Node& n, const CacheEntry& c, const CacheEntry& k, bool leaf,
                                              const RawRequest& raw)
{
    if (c.direction != k.direction) return false;
    RefreshEdgeStyle(n, k.direction);
    if (SameFloat(c.ownerWidth, k.ownerWidth) || !n.m_edgePercent)
        return leaf ? LeafMatches(n, c, k) : Matches(c, k);
    const OuterMargins w{MarginsAlong(n, kLeft, k.ownerWidth), MarginsAlong(n, kLeft, c.ownerWidth)};
    const OuterMargins h{MarginsAlong(n, kTop, k.ownerWidth), MarginsAlong(n, kTop, c.ownerWidth)};
    if (leaf && n.m_measure != nullptr &&
        (OpenPaddingChanged(n, k.widthMode, k.width, kLeft, k.ownerWidth, c.ownerWidth, w.now != w.then) ||
         HeldAtNothingPaddingChanged(n, k, c)))
        return false;
    if (leaf && n.m_measure != nullptr &&
        (OtherRoomBelowNothing(k.widthMode, k.width, c.widthMode, c.width, k.ownerWidth, c.ownerWidth, w) ||
         OtherHeightBelowNothing(k, c, h) || AskedBelowNothingOtherwise(k, c, w, h)))
        return false;
    return (RawMarginBoxMatches(k.widthMode, raw.width, c.widthMode, c.rawWidth, w) ||
            AxisMatches(k.widthMode, k.width, c.widthMode, c.width, c.resultWidth, leaf, w)) &&
           (RawMarginBoxMatches(k.heightMode, raw.height, c.heightMode, c.rawHeight, h) ||
            AxisMatches(k.heightMode, k.height, c.heightMode, c.height, c.resultHeight, leaf, h));
}

// Whether two requests for at most nothing across offered the leaf's
// margin box rooms below nothing by other lengths: its owner's width less
// its margins, now and then. The layout library tells such requests
// apart and measures the leaf again, which takes a percentage padding
// the owner's new width gives it (words with a right margin of 7 in a
// box 0 and then 1.5 wide inside come to their padding of 7 % of 1.5).
inline bool LayoutAlgorithm::OtherRoomBelowNothing(MeasureMode reqMode, float req, MeasureMode mode, float avail,
                                                   float owner, float then, const OuterMargins& m)
{
    if (reqMode != MeasureMode::AtMost || mode != MeasureMode::AtMost || req != 0 || avail != 0) return false;
    if (!IsDefined(owner) || !IsDefined(then)) return false;
    const float roomNow = owner - m.now, roomThen = then - m.then;
    return (roomNow < 0 || roomThen < 0) && roomNow != roomThen;
}

// Whether two requests at most a room that both came to nothing asked
// for rooms below nothing that the layout library tells apart: it keeps
// the rooms as they were asked, and compares them with the margins on
// the pixel grid (exactly where the tree is not rounded). Words with a
// padding of 7 % on either side, held in a box whose border of 2 passes
// its max of nothing, are offered 1.33 less than nothing there by the
// box's min of 0.67 once the box knows its width, after nothing while
// it did not, and are measured again in the width their padding of that
// width leaves them; a room less than half a pixel below nothing falls
// on the earlier one's pixel and keeps that measurement.
inline bool LayoutAlgorithm::OtherAskedRoomBelowNothing(MeasureMode reqMode, float req, float raw,
                                                        MeasureMode mode, float avail, float rawThen,
                                                        const OuterMargins& m)
{
    if (reqMode != MeasureMode::AtMost || mode != MeasureMode::AtMost || req != 0 || avail != 0) return false;
    if (!IsDefined(raw) || !IsDefined(rawThen) || !(raw < 0 || rawThen < 0)) return false;
    const float now = raw + m.now, then = rawThen + m.then;
    return t_gridScale != 0.0f ? !SameOnGrid(now, then) : !SameFloat(now, then);
}

// So is an exact request for a size above nothing from an earlier one
// for a size below nothing, unless it asks for just what that came to:
// words with margins of 1 % of a box's room of -1.5, asked for exactly
// -1.485, come to nothing, and asked later for exactly 0.015 are not
// answered by that, so their box comes to the 0.015. So is one for
// another room below nothing: words with a bottom margin of 4 stretched
// in a row whose room across went from 3.75 to nothing once its
// percentage padding was known are measured again, and take the
// percentage padding they have now. The other way round too: words
// measured at exactly 0.34 inside a left margin of 12, and later
// stretched in a box that leaves them exactly -10.77, are measured again,
// for their margin boxes of 12.34 and 1.23 fall on other pixels, and come
// to nothing. (A later request for just nothing is left to the rules
// before: the layout library may ask it for the room below nothing
// again, as a stretched item's.)
inline bool LayoutAlgorithm::OtherExactRoomBelowNothing(MeasureMode reqMode, float raw, MeasureMode mode,
                                                        float rawThen, float result, const OuterMargins& m)
{
    if (reqMode != MeasureMode::Exactly || mode != MeasureMode::Exactly) return false;
    const bool belowThen = rawThen < 0 && raw != 0 && IsDefined(raw);
    const bool belowNow = raw < 0 && rawThen > 0;
    if (!(belowThen || belowNow) || ExactlyTheResult(raw, result)) return false;
    const float now = raw + m.now, then = rawThen + m.then;
    return t_gridScale != 0.0f ? !SameOnGrid(now, then) : !SameFloat(now, then);
}

// A room of nothing at most asked of a leaf that was not below nothing
// (a max of nothing offers it) is the room of its margin box that the
// margins take, as the layout library holds a max with the margins: under
// margins that have come to other lengths it is another request. Words
// with a max width of nothing and margins of 2.5 % left and right,
// measured while the margins had no width to refer to, are measured again
// once they come to 6.25, and their box then comes to their min of 33.3 %.
inline bool LayoutAlgorithm::OtherNothingOfMarginBox(MeasureMode reqMode, float req, float raw, MeasureMode mode,
                                                     float avail, float rawThen, const OuterMargins& m)
{
    return reqMode == MeasureMode::AtMost && mode == MeasureMode::AtMost && req == 0 && avail == 0 &&
           raw == 0 && rawThen == 0 && m.now != m.then;
}

inline bool LayoutAlgorithm::AskedBelowNothingOtherwise(const CacheEntry& k, const CacheEntry& c, const OuterMargins& w,
                                                        const OuterMargins& h)
{
    return OtherNothingOfMarginBox(k.widthMode, k.width, k.rawWidth, c.widthMode, c.width, c.rawWidth, w) ||
           OtherNothingOfMarginBox(k.heightMode, k.height, k.rawHeight, c.heightMode, c.height, c.rawHeight, h) ||
           OtherAskedRoomBelowNothing(k.widthMode, k.width, k.rawWidth, c.widthMode, c.width, c.rawWidth, w) ||
           OtherAskedRoomBelowNothing(k.heightMode, k.height, k.rawHeight, c.heightMode, c.height, c.rawHeight, h) ||
           OtherExactRoomBelowNothing(k.widthMode, k.rawWidth, c.widthMode, c.rawWidth, c.resultWidth, w) ||
           OtherExactRoomBelowNothing(k.heightMode, k.rawHeight, c.heightMode, c.rawHeight, c.resultHeight, h);
}

// So across the height, where the owner's height is another too and
// both rooms are below nothing: words with vertical margins of 1 each
// in a box 1.5 high, offered at most nothing, and then in one with no
// height left, are measured again in the width their percentage padding
// leaves them there. (A room of just nothing before answers the later
// request, as the layout library has it.)
bool LayoutAlgorithm::OtherHeightBelowNothing(const CacheEntry& k, const CacheEntry& c,
                                              const OuterMargins& m)
{
    if (SameFloat(k.ownerHeight, c.ownerHeight)) return false;
    if (!(k.ownerHeight - m.now < 0) || !(c.ownerHeight - m.then < 0)) return false;
    return OtherRoomBelowNothing(k.heightMode, k.height, c.heightMode, c.height, k.ownerHeight, c.ownerHeight, m);
}

// Whether a measured leaf's size on an axis left open depends on a
// percentage padding along it that has come to another length since:
// its content is measured again then, as the layout library measures
// it, and takes the padding it now has. So it is offered at most
// nothing where the room its margin box had moved (`roomMoved`): that
// is its max of nothing with its margins, or a room below nothing
// inside them, which the layout library tells apart by how far below,
// and which an owner of another size offers otherwise. Where the
// margins stayed, so did that room, and the earlier measurement answers
// (words with a start padding of 12 % and a max width of nothing,
// measured 12 wide under a root 100 wide, keep that width in the column
// 12 wide they come to).
bool LayoutAlgorithm::OpenPaddingChanged(const Node& n, MeasureMode mode, float req, int lead, float owner, float then,
                                         bool roomMoved)
{
    const bool noRoom = mode == MeasureMode::AtMost && req <= 0;
    if (mode != MeasureMode::Undefined && !(noRoom && roomMoved)) return false;
    const auto padding = [&](float o) {
        return OrZero(n.m_edgePadding[lead].Resolve(o)) + OrZero(n.m_edgePadding[Opposite(lead)].Resolve(o));
    };
    return padding(owner) != padding(then);
}

inline bool LayoutAlgorithm::AtMostThenExactlyOf(const CacheEntry& c, const CacheEntry& k, bool row)
{
    return (row ? c.widthMode : c.heightMode) == MeasureMode::AtMost &&
           (row ? k.widthMode : k.heightMode) == MeasureMode::Exactly;
}

inline LayoutAlgorithm::AtMostThenExactly LayoutAlgorithm::AxisOf(const Node& n, const CacheEntry& c,
                                                                  const CacheEntry& k, bool row)
{
    return {row ? c.width : c.height, row ? c.resultWidth : c.resultHeight, row ? k.width : k.height,
            row ? n.m_style.minWidth : n.m_style.minHeight, row ? n.m_style.maxWidth : n.m_style.maxHeight};
}

inline bool LayoutAlgorithm::HeldPastOffer(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row)
{
    if (n.m_measure == nullptr || n.m_noMinMax || !AtMostThenExactlyOf(c, k, row)) return false;
    // Across a wrapping line it is stretched to, the item is asked for the
    // line it came to with its margins, which the layout library takes
    // back to the result it laid out there: that result answers, though
    // its max held it past the offer (words held at their top padding of
    // 4 above a max of nothing keep it, past their min of 17.5).
    if (StretchedInWrappingLine(n) == (row ? 0 : 1)) return false;
    const auto [avail, result, req, mnStyle, mxStyle] = AxisOf(n, c, k, row);
    if (!(result > avail)) return false;
    const float owner = row ? k.ownerWidth : k.ownerHeight;
    const bool sameOwner = SameFloat(owner, row ? c.ownerWidth : c.ownerHeight);
    if ((mnStyle.unit == Unit::Percent || mxStyle.unit == Unit::Percent) && !sameOwner) return false;
    const float mn = mnStyle.Resolve(owner), mx = mxStyle.Resolve(owner);
    return IsDefined(mn) && IsDefined(mx) && result > mx && result < mn;
}

// A measured leaf whose max is below its min, offered at most a room and
// held at its max there, answers a later request for exactly a larger
// size with that result, as the layout library has it: the request held
// at the max asks for what came out (measured afresh, its min would
// hold it). Whether that holds on one axis of two requests whose other
// axis asks for the same.
// (A percentage min counts as it now resolves: held at its max while the
// room it refers to was open, the leaf keeps that too.)
inline bool LayoutAlgorithm::MinAboveMaxInPoints(const Value& mn, const Value& mx, float owner)
{
    if (mn.unit == Unit::Point) return mn.value > mx.value;
    return mn.unit == Unit::Percent && mn.Resolve(owner) > mx.value;
}

inline bool LayoutAlgorithm::HeldAtEarlierMax(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row)
{
    if (n.m_measure == nullptr || n.m_noMinMax || c.direction != k.direction || !AtMostThenExactlyOf(c, k, row))
        return false;
    const auto [avail, result, req, mnStyle, mxStyle] = AxisOf(n, c, k, row);
    if (!(req > result)) return false;
    if (mxStyle.unit == Unit::Point) {
        if (result != mxStyle.value || !MinAboveMaxInPoints(mnStyle, mxStyle, row ? k.ownerWidth : k.ownerHeight))
            return false;
    } else if (!PercentHeldAtEarlierMax(mnStyle, mxStyle, c, k, row, result)) {
        return false;
    }
    return row ? AxisMatches(k.heightMode, k.height, c.heightMode, c.height, c.resultHeight, true)
               : AxisMatches(k.widthMode, k.width, c.widthMode, c.width, c.resultWidth, true);
}

// So with a max in percentages, of an owner the same for both
// requests: held at its max of that owner, below its min.
bool LayoutAlgorithm::PercentHeldAtEarlierMax(const Value& mnStyle, const Value& mxStyle,
                                              const CacheEntry& c, const CacheEntry& k, bool row,
                                              float result)
{
    const float owner = row ? c.ownerWidth : c.ownerHeight;
    if (!SameFloat(owner, row ? k.ownerWidth : k.ownerHeight)) return false;
    const float mn = mnStyle.Resolve(owner), mx = mxStyle.Resolve(owner);
    return IsDefined(mn) && IsDefined(mx) && mn > mx && result == mx;
}

// A measured leaf offered at most a room is asked again for at most a
// wider one, which the layout library compares with the room the earlier
// request offered its margin box: an earlier measurement answers it
// where that room with the margins passes the new one and what came out
// fits within it (words measured in 4.9 with a start margin of 4, and
// then held at their max of 5, keep their 4.9; words with a margin of 7
// measured in a column's 41.1 keep that width once the column comes to
// 43.1). An earlier room of nothing may have been one below nothing
// that the margins took back: where the request kept that room as it was
// asked (a leaf with percentage edges: LeafAskedBelowNothing), it is the
// room the margin box had (words with margins of 7 offered 2.6 less than
// nothing in a column 11.4 wide keep what they came to once offered
// 0.57 there); where it did not, it answers no such request. What came
// out fits within float error of working the new room out again. Whether
// that holds on one axis of two requests whose other axis asks for the
// same.
inline bool LayoutAlgorithm::WithinEarlierMarginBoxAlong(const Node& n, const CacheEntry& c, const CacheEntry& k,
                                                         bool row)
{
    if (c.direction != k.direction) return false;
    if ((row ? c.widthMode : c.heightMode) != MeasureMode::AtMost ||
        (row ? k.widthMode : k.heightMode) != MeasureMode::AtMost)
        return false;
    const float req = row ? k.width : k.height, avail = row ? c.width : c.height;
    const float result = row ? c.resultWidth : c.resultHeight;
    if (!(avail < req) || req + kEpsilon < result) return false;
    const float rawThen = row ? c.rawWidth : c.rawHeight;
    const float roomThen = avail > 0 ? avail : rawThen < 0 ? rawThen : kUndefined;
    if (!(req < roomThen + MarginsAlong(n, row ? kLeft : kTop, c.ownerWidth))) return false;
    return row ? AxisMatches(k.heightMode, k.height, c.heightMode, c.height, c.resultHeight, true)
               : AxisMatches(k.widthMode, k.width, c.widthMode, c.width, c.resultWidth, true);
}

bool LayoutAlgorithm::WithinEarlierMarginBox(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    return WithinEarlierMarginBoxAlong(n, c, k, true) || WithinEarlierMarginBoxAlong(n, c, k, false);
}

// An earlier layout's result for a node whose edges or limits are
// percentages holds only under the owner it had: within one layout a
// result under one owner answers a request under another (Matches), as
// the layout library has it, but a tree laid out again under another
// owner must come out as the same tree laid out from scratch, where no
// such result exists yet.
bool LayoutAlgorithm::KeptFromEarlierLayout(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    if (SameFloat(c.ownerWidth, k.ownerWidth) && SameFloat(c.ownerHeight, k.ownerHeight)) return false;
    const bool layoutCache = &c == &n.m_layoutCache;
    const uint32_t generation =
        layoutCache ? n.m_layoutCacheGeneration : n.m_measureGenerations[&c - n.m_measureCache];
    if (generation == t_layoutGeneration) return false;
    return layoutCache ? !LaidOutUnderAKeptLayout(n) : !UsedUnderAKeptResult(n, &c - n.m_measureCache);
}

// Whether a node's layout was worked out, or taken from a measurement or
// an earlier layout, while the layout of an ancestor taken again in this
// layout was worked out: from scratch the ancestor would have laid the
// node out now, and left it that layout (edges and all). A measurement
// taken again does not vouch so for a layout worked out under it: the
// layout it was measured with then may have laid the node out under an
// owner it no longer gives it.
bool LayoutAlgorithm::LaidOutUnderAKeptLayout(const Node& n)
{
    const auto within = [](const Node& p, ResultCount stamp) {
        return p.m_layoutCacheBegun < stamp && stamp < p.m_layoutCacheMade;
    };
    for (const Node* p = n.m_parent; p != nullptr; p = p->m_parent)
        if (KeptInThisLayout(*p, -1) && (within(*p, n.m_layoutCacheMade) || within(*p, n.m_layoutCacheTaken)))
            return true;
    return false;
}

// Whether the result in `slot` (-1: the layout cache's) was taken again
// in this layout.
bool LayoutAlgorithm::KeptInThisLayout(const Node& n, int slot)
{
    return n.m_keptGeneration == t_layoutGeneration && (n.m_keptResults & KeptBit(slot)) != 0;
}

// Whether a container's result (in `slot`, -1: the layout cache's) of an
// earlier layout can no longer be taken again because its items have taken
// their bases since. Working out a measurement took every item's basis,
// and a later layout of the container in this one reads those bases as
// taken then (ItemBasis), as from scratch it would find them taken for
// this measurement; the items remember only their last taking, so the
// measurement is worked out again (a column measured with its height open
// took its item's content as the item's base size; laid out once under a
// root of some width and then free again, the column took that first
// measurement again and its item came to its basis of 85 where from
// scratch it is nothing high). A layout worked out under bases taken
// otherwise than now, in its layout, holds no more: from scratch it
// would read the bases this layout took (words of a basis of nothing that
// took their content for it while their row was measured open kept the
// row's layout 21 wide once a narrower measurement took their basis of
// nothing first). Nor is a layout whose items were moved into the box
// its limits held it at once it was worked out (PlaceInHeldBox): taken
// again, its box comes back to the size it was worked out at, its items
// left where the held box put them, where from scratch the container is
// laid out afresh and only held again where its line holds it (a column
// reversed, of min height 85 above its max of 0, held at 0 beside an
// item on its row's baseline, kept its item at its top once it came back
// to 85 with no baseline beside it).
bool LayoutAlgorithm::ItemBasesTakenSince(Node& n, int slot)
{
    const ResultCount made = slot < 0 ? n.m_layoutCacheMade : n.m_measureMade[slot];
    if (made > t_resultsBeforeLayout || KeptInThisLayout(n, slot)) return false;
    if (made < n.m_leafMeasurementsDropped || (slot < 0 && n.m_heldPlacement == made)) [[unlikely]]
        return true;
    const ResultCount begun = slot < 0 ? n.m_layoutCacheWorkBegun : n.m_measureBegun[slot];
    for (const Node* c : n.m_children) {
        if (!InFlow(c)) continue;
        if (c->m_basisMade > made || MovedPastEarlierResult(n, *c, slot, made)) return true;
        if (slot < 0 && c->m_layoutCacheCopied && LaidOutFromMeasurementBefore(*c, begun)) [[unlikely]]
            return true;
        if (slot >= 0 && c->m_measured && !c->m_ownerFree && MeasuredFromMeasurementBefore(*c, begun, made))
            [[unlikely]]
            return true;
        // The plain leaves' own records of their main axis read that
        // base size too: they are worked out again with the result.
        if (LengthBasisTakenBefore(n, *c, begun)) [[unlikely]] {
            n.m_plainValid = false;
            return true;
        }
    }
    return false;
}

// Whether a measured leaf whose result follows its owner was laid out,
// in its container's layout, from a measurement of that layout worked out
// before the container's work for the layout began (`begun`), which
// answered it only loosely or under another owner, and which counts as no
// result of this layout: from scratch the measurement would not be there,
// and the leaf would be measured anew under the owner the layout gives it
// (words padded 7 % on the left, measured while their box's width was
// open, were laid out in its 120 at the 84 of no padding, and the box's
// layout taken again a layout later kept them so, where from scratch they
// come to 92.4).
bool LayoutAlgorithm::LaidOutFromMeasurementBefore(const Node& c, ResultCount begun)
{
    if (c.m_ownerFree || !(c.m_layoutCacheMade < begun)) return false;
    for (int j = 0; j < c.m_measureCount; ++j) {
        if (c.m_measureMade[j] != c.m_layoutCacheMade) continue;
        const CacheEntry& m = c.m_measureCache[j];
        return !ResultOfThisLayout(c, j) &&
               (!AnswersAsMeasuredAgain(c, m, c.m_layoutCache) || MeasuredUnderAnotherOwner(c, m, c.m_layoutCache));
    }
    return false;
}

// So for a container's measurement that took such a leaf's measurement
// again, worked out before its own work for it began (words measured
// with their box's width open, and taken again for the box's measurement
// at most 120 wide, leave that measurement 84 wide a layout later, where
// from scratch the words are measured in those 120, 92.4 wide): the first
// time the leaf's measurement was taken again in that layout falls within
// the container's measurement.
// The same holds where the measurement was first taken again in that
// layout before the container's work began but first answered a request
// under another owner within it (words padded 12 % below, measured under
// their box while its column's width was open, answered the box's
// measurement under the column's 25 with their padding of nothing; once
// the root's width moves the column to be laid out afresh, the words come
// to their padding of 3).
bool LayoutAlgorithm::MeasuredFromMeasurementBefore(const Node& c, ResultCount begun, ResultCount made)
{
    const auto within = [begun, made](ResultCount taken) { return begun < taken && taken < made; };
    for (int j = 0; j < c.m_measureCount; ++j)
        if (c.m_measureMade[j] < begun && (within(c.m_measureTaken[j]) || within(c.m_measureTakenElsewhere[j])) &&
            !ResultOfThisLayout(c, j))
            return true;
    return false;
}

// Whether an item came to another base size of its own since a result of
// an earlier layout was worked out, which is no result of this one: the
// item no longer holds the one the result was worked out with (a column's
// item of all its height took 123.4 while the column was measured at most
// that high, and 137.4 once it was laid out in its line: taken again, the
// measurement left the item's 137.4 for the line to read, where from
// scratch it reads 123.4). One worked out for a result of an ancestor's
// taken again now stands: from scratch it would be worked out in this
// layout, and answer the requests it answered then (a box's measurement
// at most 30 high under its owner's measurement, so taken again, answers
// its request under the width the owner comes to, as it did).
bool LayoutAlgorithm::MovedPastEarlierResult(const Node& n, const Node& c, int slot, ResultCount made)
{
    return OwnBasisMoved(c) > made && !MadeUnderAKeptResult(n, made) && !TakenUnderAKeptResult(n, slot);
}

// Whether an item's basis of a length was first taken before the
// container's own work for a result began at `begun`, in that result's
// layout, and is not taken in this one, where from scratch the basis
// would be taken now, of the room the result is worked out in, not of the
// room it was taken in then: the result is the container's first request
// in this layout, or the basis was taken by the container's measurement
// with its main size open, when the percentage had nothing to refer to
// and the item came to its content (a basis of 25 % taken while its row
// was measured with its width open came to nothing, and the row's layout
// at 179 kept that, where from scratch the item is 45 wide; a basis of
// 33.3 % taken in a row measured 310.6 wide kept its 103 in the row's
// layout at nothing, taken again once the root was free, where from
// scratch it is nothing). A basis in points is taken as its length only
// where the main size it sits in is known: one taken by a measurement with
// that size open came to the item's content too, and from scratch it is
// taken now at its length (a basis of 250 taken so came to nothing, and the
// column measured at most 250 high kept that once its root was held, where
// from scratch the column is 250 high). Of another room, it is the same
// length: only such a measurement tells. An item with percentage edges
// is held at its padding and border as they were of that room, though:
// for the container's first request in this layout, it too is taken
// anew (a basis of nothing held at a padding of 12 % of the 57.25 its row
// was first measured in kept the item 6.87 wide in the row's layout at
// nothing, taken again once that measurement was asked no more, where
// from scratch its padding is of nothing, and so is the item).
bool LayoutAlgorithm::LengthBasisTakenBefore(const Node& n, const Node& c, ResultCount begun)
{
    const bool percent = c.m_basis.unit == Unit::Percent;
    if (c.m_basisMade >= begun || !(percent || c.m_basis.unit == Unit::Point) || BasisTakenInThisLayout(c))
        return false;
    if ((percent || c.m_edgePercent) && FirstRequestInThisLayout(n)) return true;
    for (int i = 0; i < n.m_measureCount; ++i) {
        const CacheEntry& m = n.m_measureCache[i];
        const bool mainOpen = (n.m_axisMainRow ? m.widthMode : m.heightMode) == MeasureMode::Undefined;
        if (mainOpen && n.m_measureBegun[i] < c.m_basisMade && c.m_basisMade < n.m_measureMade[i]) return true;
    }
    return false;
}

// Whether a node has been asked nothing yet in this layout: it has taken
// no result again and worked none out.
bool LayoutAlgorithm::FirstRequestInThisLayout(const Node& n)
{
    if (n.m_keptGeneration == t_layoutGeneration || n.m_layoutCacheMade > t_resultsBeforeLayout) return false;
    for (int i = 0; i < n.m_measureCount; ++i)
        if (n.m_measureMade[i] > t_resultsBeforeLayout) return false;
    return true;
}

bool LayoutAlgorithm::HeldOrMarginBoxMatches(Node& n, const CacheEntry& c, const CacheEntry& k, const RawRequest& raw)
{
    // A container's requests are looked up on every layout: the rules
    // for measured leaves stay out of its way.
    if (!n.m_children.empty()) return MarginBoxMatches(n, c, k, false, raw);
    return LeafCacheMatches(n, c, k, raw);
}

bool LayoutAlgorithm::LeafCacheMatches(Node& n, const CacheEntry& c, const CacheEntry& k,
                                       const RawRequest& raw)
{
    if (HeldPastOffer(n, c, k, true) || HeldPastOffer(n, c, k, false)) return false;
    if (HeldAtEarlierMax(n, c, k, true) || HeldAtEarlierMax(n, c, k, false)) return true;
    if (n.m_measure != nullptr && WithinEarlierMarginBox(n, c, k)) return true;
    if (MeasuredLeafMatches(n, c, k, raw)) return true;
    // Sizes within float error of the earlier ones ask the same, as the
    // layout library compares them: a box's height worked out again from
    // its owner's less a margin comes a hair off the height its words
    // were measured in. (Looked at here only, out of every container's
    // and plain lookup's way.)
    const CacheEntry near = SnappedTo(c, k);
    return (!SameFloat(near.width, k.width) || !SameFloat(near.height, k.height)) &&
           MeasuredLeafMatches(n, c, near, raw);
}

// A request with each size within float error of an earlier one's
// taken as that size.
inline LayoutAlgorithm::CacheEntry LayoutAlgorithm::SnappedTo(const CacheEntry& c, const CacheEntry& k)
{
    CacheEntry near = k;
    if (k.widthMode == c.widthMode && std::fabs(k.width - c.width) < kEpsilon) near.width = c.width;
    if (k.heightMode == c.heightMode && std::fabs(k.height - c.height) < kEpsilon) near.height = c.height;
    return near;
}

// Drops a node's measurements of earlier layouts but those made for a
// result of an ancestor's taken again in this one (MadeUnderAKeptResult),
// which from scratch it would have made in this layout, and those made
// for an ancestor's measurement that this layout may take again later:
// from the time it does, they count as made in it (MeasuredInThisLayout).
// A leaf measured under a row's width while its column was measured keeps
// that measurement once the column's measurement is taken again; a leaf
// padded 2.5 % a side, measured nothing wide under a row 262.5 wide and so
// 13.125 wide, keeps that for the same request under the row's 13.125
// once the row's measurement at most 262.5 is taken again after its
// first leaf is laid out, as from scratch, not the 0.66 of its padding.
void LayoutAlgorithm::KeepOnlyMeasurementsAncestorsMayKeep(Node& n)
{
    KeepMeasurementsWhere(n, [&](int slot) {
        const ResultCount made = n.m_measureMade[slot];
        return MadeUnderAKeptResult(n, made) || MadeUnderAnAncestorsMeasurement(n, made);
    });
}

// Whether `made` falls within a measurement an ancestor still keeps.
bool LayoutAlgorithm::MadeUnderAnAncestorsMeasurement(const Node& n, ResultCount made)
{
    for (const Node* p = n.m_parent; p != nullptr; p = p->m_parent)
        for (int j = 0; j < p->m_measureCount; ++j)
            if (p->m_measureBegun[j] < made && made < p->m_measureMade[j]) return true;
    return false;
}

// Keeps those of a node's measurements in the slots `keeps` tells, in the
// order they were kept, from the first slot on.
template <typename Keeps>
void LayoutAlgorithm::KeepMeasurementsWhere(Node& n, Keeps keeps)
{
    constexpr int kSlots = Node::kMeasureCacheSize;
    CacheEntry cache[kSlots];
    uint8_t tags[kSlots];
    uint32_t generations[kSlots];
    ResultCount begun[kSlots], made[kSlots], taken[kSlots], elsewhere[kSlots];
    uint32_t kept = n.m_keptResults & KeptBit(-1);
    int8_t answered = n.m_lastAnswered < 0 ? n.m_lastAnswered : Node::kNoneAnswered;
    int count = 0;
    for (int place = 0; place < n.m_measureCount; ++place) {
        const int i = MeasurementMadeAt(n, place);
        if (!keeps(i)) continue;
        cache[count] = n.m_measureCache[i];
        tags[count] = n.m_measureTags[i];
        generations[count] = n.m_measureGenerations[i];
        begun[count] = n.m_measureBegun[i];
        made[count] = n.m_measureMade[i];
        taken[count] = n.m_measureTaken[i];
        elsewhere[count] = n.m_measureTakenElsewhere[i];
        if ((n.m_keptResults & KeptBit(i)) != 0) kept |= KeptBit(count);
        if (n.m_lastAnswered == i) answered = static_cast<int8_t>(count);
        ++count;
    }
    std::copy(cache, cache + count, n.m_measureCache);
    std::copy(tags, tags + count, n.m_measureTags);
    std::copy(generations, generations + count, n.m_measureGenerations);
    std::copy(begun, begun + count, n.m_measureBegun);
    std::copy(made, made + count, n.m_measureMade);
    std::copy(taken, taken + count, n.m_measureTaken);
    std::copy(elsewhere, elsewhere + count, n.m_measureTakenElsewhere);
    n.m_keptResults = kept;
    n.m_lastAnswered = answered;
    n.m_measureCount = count;
    n.m_measureNext = count % kSlots;
}

// The first of a node's measurements that answers a request, or -1. For
// a leaf with an aspect ratio asked for an exact size on the pixel grid,
// one that answers the request as it stands comes before one that answers
// it only because its exact size rounds to the same pixel, as the layout
// library takes them (OffGridFirst).
// A container's lookup is one call, its scan (FirstMatchingMeasurement)
// inlined in it: from scratch most find nothing, and the call around the
// scan cost each of them its own setup.
int LayoutAlgorithm::ContainerMatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    const int i = FirstMatchingMeasurement(n, key, raw);
    if (i < 0 || !ItemBasesTakenSince(n, i)) [[likely]]
        return i;
    const int later = LaterMeasurementOfThisLayout(n, key, raw, i);
    return later >= 0 ? later : i;
}

// Whether a leaf's measurements are searched for one that answers an
// exact request as it stands before one that answers it on the same
// pixel: only a leaf with an aspect ratio's, whose ratio gives it sizes
// with fractions on both axes at once (words measured at the 20.25 high
// their ratio gives their width, and then at their content's whole 20,
// are laid out 20 high, though the fractional measurement came first).
// The others take the first that answers, as the layout library takes it:
// words measured 33.3 wide under a box whose percentage padding was none
// then, and later 32.63 wide inside that padding of a third, are laid out
// at the 33.3 of the first measurement, whose width rounds to the same
// pixel, though the later one answers exactly.
inline bool LayoutAlgorithm::OffGridFirst(const Node& n, const CacheEntry& key)
{
    return t_gridScale != 0.0f && (key.widthMode == MeasureMode::Exactly || key.heightMode == MeasureMode::Exactly) &&
           IsDefined(AspectRatio(n.m_style));
}

int LayoutAlgorithm::LeafMatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    const int i = LeafMeasurementAnswering(n, key, raw);
    if (i < 0) return i;
    if (ResultOfThisLayout(n, i)) {
        // From scratch this layout's measurements would stand in their
        // slots in the order they were made: where the slots have come
        // round past an earlier layout's, the first in that order answers.
        const int first = MeasurementsOutOfOrder(n) ? ThisLayoutMeasurementAnswering(n, key, raw) : -1;
        return first >= 0 ? first : i;
    }
    // From scratch only this layout's measurements would be there to
    // answer: one of them that does comes before an earlier layout's, even
    // one that asked the same (words measured with their width open under
    // a free root, then asked at most the width of the absolute box around
    // them, keep the open measurement, as from scratch, though an earlier
    // layout under a root of some width had measured them at that width,
    // inside the percentage padding it gave them).
    const int now = ThisLayoutMeasurementAnswering(n, key, raw);
    if (now >= 0) return now;
    if (!LooselyFromEarlierLayout(n, n.m_measureCache[i], i, key)) return i;
    // An earlier layout's measurement answering only loosely is passed
    // over for one that answers as measuring again would.
    for (int j = 0; j < n.m_measureCount; ++j) {
        const CacheEntry& c = n.m_measureCache[j];
        if (j != i && CacheMatches(n, c, key, raw) && !LooselyFromEarlierLayout(n, c, j, key)) return j;
    }
    return -1;
}

// The first other measurement of a container's, of this layout, that
// answers a request where `stale`, an earlier layout's, answers it but
// its items have taken their bases since (ItemBasesTakenSince), or -1:
// from scratch only this layout's would be there to answer it (an
// absolute box measured with its size open anew once a box beside its
// parent changed was measured so again in the same layout, where from
// scratch the first of the two answers the second).
int LayoutAlgorithm::LaterMeasurementOfThisLayout(Node& n, const CacheEntry& key, const RawRequest& raw, int stale)
{
    for (int place = 0; place < n.m_measureCount; ++place) {
        const int j = MeasurementMadeAt(n, place);
        if (j != stale && ResultOfThisLayout(n, j) && CacheMatches(n, n.m_measureCache[j], key, raw)) return j;
    }
    return -1;
}

// The first of a leaf's measurements of this layout that answers a
// request, as LeafMeasurementAnswering picks among them, or -1: from
// scratch it would answer, if only as the layout library lets an earlier
// request answer a like one (words measured at most 66 inside their
// margin of 7, and asked at most 67.7 later in the layout, keep their two
// lines, though a measurement of an earlier layout with their width open
// gives the one line measuring again would).
int LayoutAlgorithm::ThisLayoutMeasurementAnswering(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    for (int pass = OffGridFirst(n, key) ? 0 : 1; pass < 2; ++pass) {
        const ThreadValueScope<float> grid(t_gridScale, pass == 0 ? 0.0f : t_gridScale);
        const int j = FirstOfThisLayoutMatching(n, key, raw);
        if (j >= 0) return j;
    }
    // (Only where the lookup asks it on its own: LeafMeasurementAnswering.)
    if (n.m_measure == nullptr || n.m_edgePercent || !n.m_noMinMax) return -1;
    for (int place = 0; place < n.m_measureCount; ++place) {
        const int j = MeasurementMadeAt(n, place);
        if (ResultOfThisLayout(n, j) && WithinEarlierMarginBox(n, n.m_measureCache[j], key)) return j;
    }
    return -1;
}

// The first of a node's measurements of this layout that answers a
// request in the order from scratch would have made them, or -1: an
// earlier layout's taken again stands where it was first taken (words
// measured at most 32 in this layout, and then asked at most 6, which a
// measurement of an earlier layout answered, are laid out at the min
// width both came to from the one at 32, as from scratch, not 130 high).
int LayoutAlgorithm::FirstOfThisLayoutMatching(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    int first = -1;
    for (int place = 0; place < n.m_measureCount; ++place) {
        const int j = MeasurementMadeAt(n, place);
        if (!ResultOfThisLayout(n, j) || (first >= 0 && JoinedThisLayout(n, first) < JoinedThisLayout(n, j)) ||
            !CacheMatches(n, n.m_measureCache[j], key, raw))
            continue;
        // Without one taken again, the slots hold them in that order.
        if (n.m_keptGeneration != t_layoutGeneration) return j;
        first = j;
    }
    return first;
}

// When a measurement of this layout came into it: made, or first taken
// again (from scratch it would be made then). One worked out for a result
// of an ancestor's taken again came in with that result, as those it
// answered nothing for do, however often it is taken again after: from
// scratch it would be made there, before the requests it answers later
// (words measured at most 920 wide while their row was measured, that
// measurement taken again, keep answering a request at most 94.3 wide
// before one made after it at most 1002.4 wide does).
inline ResultCount LayoutAlgorithm::JoinedThisLayout(const Node& n, int slot)
{
    const ResultCount made = n.m_measureMade[slot];
    if (made > t_resultsBeforeLayout || !KeptInThisLayout(n, slot) || n.m_measureTaken[slot] == 0 ||
        MadeUnderAKeptResult(n, made))
        return made;
    return n.m_measureTaken[slot];
}

// The slot of a node's measurement `place` in the order they were kept,
// the oldest first: once all slots are full, the one to be kept over next.
int LayoutAlgorithm::MeasurementMadeAt(const Node& n, int place)
{
    if (n.m_measureCount < Node::kMeasureCacheSize) return place;
    return (n.m_measureNext + place) % Node::kMeasureCacheSize;
}

// Whether a node's slots hold this layout's measurements otherwise than in
// the order they were kept: they have come round past measurements of an
// earlier layout, which from scratch would not be there (words measured at
// most 82, then at most 135.64, under a root that had been free, stood in
// the last slot and the second: asked at most the 16.71 the second came
// to, they came to 16.71, where from scratch the first answers, 15.64).
bool LayoutAlgorithm::MeasurementsOutOfOrder(const Node& n)
{
    // (An earlier layout's taken again since one was made in this layout
    // stands where it was taken: FirstOfThisLayoutMatching.)
    if (n.m_keptGeneration == t_layoutGeneration) return true;
    if (n.m_measureCount < Node::kMeasureCacheSize || n.m_measureNext == 0) return false;
    for (int j = 0; j < n.m_measureCount; ++j)
        if (!ResultOfThisLayout(n, j)) return true;
    return false;
}

inline int LayoutAlgorithm::LeafMeasurementAnswering(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    const int i = OffGridFirst(n, key) ? MatchingMeasurementOffGridFirst(n, key, raw)
                                       : FirstMatchingMeasurement(n, key, raw);
    // A measured leaf without limits or percentage edges is looked up
    // in place (CacheMatches): the room its margin box had is asked of
    // it only here (the others ask it in LeafCacheMatches).
    if (i >= 0 || n.m_measure == nullptr || n.m_edgePercent || !n.m_noMinMax) return i;
    for (int j = 0; j < n.m_measureCount; ++j)
        if (WithinEarlierMarginBox(n, n.m_measureCache[j], key)) return j;
    return -1;
}

inline int LayoutAlgorithm::FirstMatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    // A container whose edges are no percentages is answered only by a
    // measurement of its request within float error (Matches), so only
    // those whose byte may be of such a request are looked at, in the
    // order of their slots, as the full scan looks at them.
    if (!n.m_children.empty()) {
        RefreshEdgeStyle(n, key.direction);
        if (!n.m_edgePercent && Gridded(key)) {
            const uint64_t candidates = TaggedNear(n, key);
            return candidates == 0 ? -1 : FirstMatchingOf(n, candidates, key, raw);
        }
    }
    for (int i = 0; i < n.m_measureCount; ++i)
        if (CacheMatches(n, n.m_measureCache[i], key, raw)) return i;
    return -1;
}

// The first measurement among `candidates` (a bit in the byte of each
// slot, TaggedAs) that answers a request, or -1.
int LayoutAlgorithm::FirstMatchingOf(Node& n, uint64_t candidates, const CacheEntry& key, const RawRequest& raw)
{
    for (; candidates != 0; candidates &= candidates - 1) {
        const int i = std::countr_zero(candidates) / 8;
        if (CacheMatches(n, n.m_measureCache[i], key, raw)) return i;
    }
    return -1;
}

int LayoutAlgorithm::MatchingMeasurementOffGridFirst(Node& n, const CacheEntry& key, const RawRequest& raw)
{
    int found = -1;
    {
        const ThreadValueScope<float> offGrid(t_gridScale, 0.0f);
        found = FirstMatchingMeasurement(n, key, raw);
    }
    return found >= 0 ? found : FirstMatchingMeasurement(n, key, raw);
}

// A leaf's layout of an earlier layout is taken again where it answers
// as measuring again would (LooselyFromEarlierLayout), and only where no
// measurement of this layout answers the request: from scratch that one
// would be all there is to answer it (ThisLayoutMeasurementAnswering).
// Its one caller takes the layout wherever this holds, so an earlier
// layout's copy of a measurement takes that measurement again with it
// here (KeepCopiedMeasurement).
bool LayoutAlgorithm::LeafLayoutCacheTaken(Node& n, const CacheEntry& k, const RawRequest& raw)
{
    // The layout library keeps no layout for a request a measurement
    // answered: a copy of one answers only what measuring again would, and
    // a like request is left to the measurements (words laid out exactly
    // 40 high from a measurement at 40, their 2.5 of margins making 42.5
    // on the same pixel as 43.3, are measured again when asked for 40.8).
    if (ResultOfThisLayout(n, -1)) return !n.m_layoutCacheCopied || AnswersAsMeasuredAgain(n.m_layoutCache, k);
    if (ThisLayoutMeasurementAnswering(n, k, raw) >= 0 || LooselyFromEarlierLayout(n, n.m_layoutCache, -1, k))
        return false;
    if (n.m_layoutCacheCopied) KeepCopiedMeasurement(n);
    return true;
}

// A leaf's layout copied from a measurement is that measurement: taken
// again, the measurement is taken again with it, as from scratch the
// request it answers would be measured in this layout and a like request
// later in it would find that measurement (words measured at most 49.95
// wide, their padding of 7 % taking them to 33.5, answer a layout at most
// those 33.5 wide and 13.32 high within a float's error under the box
// they came to, as from scratch, not measured again under its width).
void LayoutAlgorithm::KeepCopiedMeasurement(Node& n)
{
    for (int j = 0; j < n.m_measureCount; ++j) {
        if (n.m_measureMade[j] != n.m_layoutCacheMade) continue;
        if (!n.m_ownerFree) n.m_measureGenerations[j] = t_layoutGeneration;
        NoteKept(n, j);
        return;
    }
}

// Whether a measured leaf's measurement in `slot` is one of an earlier
// layout answering another request than its own (one for exactly what it
// came to, say). It answers it as a measurement of that request made now
// (its caller keeps it so): from scratch the request
// would be measured in this layout and kept as it was asked, and a like
// request later in it is told from that one (words measured at most 30
// high, asked for exactly the 30 they came to, and later for exactly
// 30.27, on the same pixel, keep their 30 as from scratch, where the
// earlier measurement at most 30 answers no request for more).
bool LayoutAlgorithm::AnswersOtherRequestOfEarlierLayout(const Node& n, const CacheEntry& key, int slot)
{
    const CacheEntry& c = n.m_measureCache[slot];
    const bool sameRequest = c.direction == key.direction && c.widthMode == key.widthMode &&
                             c.heightMode == key.heightMode && SameFloat(c.width, key.width) &&
                             SameFloat(c.height, key.height);
    return !sameRequest && !ResultOfThisLayout(n, slot);
}

// Whether a leaf's layout is one of an earlier layout worked out for its
// request (not copied from a measurement: KeepCopiedMeasurement). Taken
// again for a measurement, it answers as a measurement of that request
// made now (StoreAsMeasured): from scratch the request would be measured
// and kept as it was asked, and the layout would not be there to answer
// later requests before this layout's measurements (words laid out
// 18.28 high in the first layout, measured so again once the root's
// width is left open, then asked for exactly 18 on the same pixel, keep
// the 18 their measurement at exactly 18 gave earlier in the layout).
bool LayoutAlgorithm::LayoutOfEarlierLayout(const Node& n)
{
    return !n.m_layoutCacheCopied && !ResultOfThisLayout(n, -1);
}

// Keeps a result of an earlier layout that answers a measurement as a
// measurement of that request made now (AnswersOtherRequestOfEarlierLayout,
// LayoutOfEarlierLayout).
Size LayoutAlgorithm::StoreAsMeasured(Node& n, const CacheEntry& key, Size result)
{
    StoreResult(n, key, result, false);
    NoteAnswered(n, LastKeptSlot(n));
    return result;
}

// Whether a container's layout of an earlier layout stays out of the way
// of a measurement: from scratch the layout would not be there to answer
// yet, unless it was worked out or taken again in this layout before, and
// a measurement may come out otherwise than the layout at the same
// request. Measured with its size across given exactly, a container is as
// long as its lines of flex base sizes, where laid out it flexes them (a
// row whose item of basis 120 is held at a max of 40, laid out at most
// 92.55 wide and 0 high, came to 40, and measured so again in a later
// layout it kept the 40, where from scratch it is measured 120 long, and
// the box around it is 92.55 wide). So is any container it measures so
// on the way down: a column measured with its width open measures its
// row of that item exactly across, and comes to the 120 where laid out it
// comes to 40, whatever its own request.
bool LayoutAlgorithm::EarlierLayoutOutOfMeasurement(const Node& n)
{
    return !ResultOfThisLayout(n, -1);
}

// Whether a leaf's result (the measurement in `slot`, -1: the layout
// cache's) that answers a request is one of an earlier layout that
// answers it only as the layout library lets an earlier request answer
// a like one (sizes on the same pixel, margin boxes, limits held at):
// from scratch the leaf has no such result yet, and is measured at the
// size asked (words laid out 88.7 wide are measured again at 88.5 once a
// percentage padding of a root that lost its width has come to less).
// Where the sizes asked are the same, or ask for what the result came
// to, it is what measuring again gives, unless the result is a layout
// copied from a measurement that answered its request only so (a leaf
// laid out 5.25 wide from its measurement 4.5 wide, on the same pixel,
// keeps no layout 4.5 wide for 5.25 into a later layout).
bool LayoutAlgorithm::LooselyFromEarlierLayout(const Node& n, const CacheEntry& c, int slot,
                                               const CacheEntry& k)
{
    const bool same = (slot >= 0 || (!n.m_layoutCacheLoose && !CopiedLoosely(n))) && AnswersAsMeasuredAgain(n, c, k);
    return !same && !ResultOfThisLayout(n, slot);
}

// So for a leaf whose limits may have held the result: one its max held
// tells nothing of what its content comes to at most a narrower room
// than it was measured in, which measuring again asks for (words 83 long
// measured with their width open and held at their max of 5 are 10
// high; measured at most 69.25 they are 20 high, and held so). Nor is
// a result of an open request held below the leaf's own min (its max
// below that min won there) what measuring again at most a room gives:
// measured afresh so, its min holds it. Nor, for a request of exactly
// that size, is a result its max held below its min: laid out at it, the
// min holds the leaf (words of min height 40 and max 17.5 measured
// at most 17.5 high came to 17.5, and laid out exactly 17.5 high come to
// 40). Nor is one its min held at: its content came to less than that
// size, and measured afresh exactly so it is given all of it (words of
// min width 5 and a border of 2, measured at most 4.75 wide, came to 5
// from 2.75 of words 19 lines high, and measured exactly 5 wide their 3
// of words are 18 lines high).
bool LayoutAlgorithm::AnswersAsMeasuredAgain(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    return AnswersAsMeasuredAgain(c, k) &&
           (n.m_noMinMax || (!HeldAtMaxPastRequest(n, c, k, true) && !HeldAtMaxPastRequest(n, c, k, false) &&
                             !OpenHeldBelowOwnMin(n, c, k)));
}

// Whether a measurement that answers a request of a node whose result
// follows its owner was worked out under another owner: a layout copied
// from it keeps the edges that owner gave it, where from scratch the
// request is worked out under its own (words padded 12 % on the right,
// measured while their box's width was open, were laid out 10 wide
// under its 250 and kept that a layout later, where from scratch their
// padding of 30 holds them at 30).
bool LayoutAlgorithm::MeasuredUnderAnotherOwner(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    return !n.m_ownerFree && !(SameFloat(c.ownerWidth, k.ownerWidth) && SameFloat(c.ownerHeight, k.ownerHeight));
}

// Whether a leaf's layout copied from a measurement (which shares its
// stamp) answers its own request only loosely so; one whose measurement
// has left the slots, where its limits or its owner may have held it,
// is taken to.
bool LayoutAlgorithm::CopiedLoosely(const Node& n)
{
    if (!n.m_layoutCacheCopied || (n.m_ownerFree && n.m_noMinMax)) return false;
    for (int j = 0; j < n.m_measureCount; ++j) {
        if (n.m_measureMade[j] != n.m_layoutCacheMade) continue;
        const CacheEntry& c = n.m_measureCache[j];
        return !AnswersAsMeasuredAgain(n, c, n.m_layoutCache) || MeasuredUnderAnotherOwner(n, c, n.m_layoutCache);
    }
    return true;
}

inline bool LayoutAlgorithm::HeldAtMaxPastRequest(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row)
{
    const MeasureMode reqMode = row ? k.widthMode : k.heightMode, mode = row ? c.widthMode : c.heightMode;
    const float req = row ? k.width : k.height, avail = row ? c.width : c.height;
    if (reqMode != MeasureMode::AtMost || (mode == reqMode && SameFloat(req, avail))) return false;
    const float max = (row ? n.m_style.maxWidth : n.m_style.maxHeight).Resolve(row ? c.ownerWidth : c.ownerHeight);
    return IsDefined(max) && !((row ? c.resultWidth : c.resultHeight) < max);
}

bool LayoutAlgorithm::OpenHeldBelowOwnMin(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    const auto below = [](MeasureMode reqMode, MeasureMode mode, float result, const Value& min, float owner) {
        const bool open = reqMode == MeasureMode::AtMost && mode == MeasureMode::Undefined;
        const bool exactlyTheResult = reqMode == MeasureMode::Exactly && mode != MeasureMode::Exactly;
        const float held = min.Resolve(owner);
        return (open && result < held) || (exactlyTheResult && result <= held);
    };
    return below(k.widthMode, c.widthMode, c.resultWidth, n.m_style.minWidth, c.ownerWidth) ||
           below(k.heightMode, c.heightMode, c.resultHeight, n.m_style.minHeight, c.ownerHeight);
}

// Whether a leaf's result answers a request as measuring it at that
// request would: the same sizes asked, or what it came to.
bool LayoutAlgorithm::AnswersAsMeasuredAgain(const CacheEntry& c, const CacheEntry& k)
{
    return c.direction == k.direction &&
           SameAsMeasuredAgain(k.widthMode, k.width, c.widthMode, c.width, c.resultWidth) &&
           SameAsMeasuredAgain(k.heightMode, k.height, c.heightMode, c.height, c.resultHeight);
}

inline bool LayoutAlgorithm::SameAsMeasuredAgain(MeasureMode reqMode, float req, MeasureMode mode, float avail,
                                                 float result)
{
    if (reqMode == mode && SameFloat(req, avail)) return true;
    // Of an exact request for another size, what it came to is what its
    // limits held it at, its content measured at the size asked.
    if (reqMode == MeasureMode::Exactly) return mode != MeasureMode::Exactly && SameFloat(req, result);
    return reqMode == MeasureMode::AtMost && req >= result &&
           (mode == MeasureMode::Undefined || (mode == MeasureMode::AtMost && req < avail));
}

// Whether a node's result was worked out or taken again in this layout,
// or worked out, or first taken again in its layout, for a result of an
// ancestor's taken again in it: from scratch the ancestor's result would
// be worked out now, and the request this one answered with it (words
// whose measurement of a first layout answered them while their box was
// measured in a second keep it once the box's measurement is taken again
// in a third).
inline bool LayoutAlgorithm::ResultOfThisLayout(const Node& n, int slot)
{
    const ResultCount made = slot < 0 ? n.m_layoutCacheMade : n.m_measureMade[slot];
    if (made > t_resultsBeforeLayout || KeptInThisLayout(n, slot))
        return true;
    const uint32_t generation = slot < 0 ? n.m_layoutCacheGeneration : n.m_measureGenerations[slot];
    return (!n.m_ownerFree && generation == t_layoutGeneration) || MadeUnderAKeptResult(n, made) ||
           TakenUnderAKeptResult(n, slot);
}

// A container with percentage edges offered no room, measured
// earlier in this layout while its owner's width was another (open,
// say), gets that measurement where its margin box is offered the same
// room, as the layout library tells its requests apart
// (MarginBoxMatches): margins that have come to pass the room since
// leave it what it had, rather than nothing.
bool LayoutAlgorithm::NoRoomMeasuredEarlier(Node& n, const CacheEntry& key, const RawRequest& raw, Size& out)
{
    if (!n.m_edgePercent || !BasisTakenInThisLayout(n) || n.m_children.empty()) return false;
    for (int i = 0; i < n.m_measureCount; ++i) {
        const CacheEntry& c = n.m_measureCache[i];
        if (SameFloat(c.ownerWidth, key.ownerWidth) || !CacheMatches(n, c, key, raw)) continue;
        out = {c.resultWidth, c.resultHeight};
        return true;
    }
    // (Of this layout, and no slot of the measurements: looked up as a
    // container's measurement of this layout is. One worked out for a
    // result of an ancestor's that this layout takes again counts as of
    // this layout: from scratch that result would be worked out now, and
    // this with it.)
    if (n.m_noRoom == nullptr) return false;
    const Node::NoRoomResult& kept = *n.m_noRoom;
    for (int i = 0; i < kept.count; ++i) {
        const CacheEntry& c = kept.entry[i];
        if (!(kept.made[i] > t_resultsBeforeLayout || MadeUnderAKeptResult(n, kept.made[i])) ||
            SameFloat(c.ownerWidth, key.ownerWidth) || !MarginBoxMatches(n, c, key, false, raw))
            continue;
        out = {c.resultWidth, c.resultHeight};
        return true;
    }
    return false;
}

// A container measured with no room at most on an axis, asked again in
// this layout for a room a float's hair above nothing there and the same
// elsewhere, gets what it came to: the layout library tells the two
// requests apart by no more than that hair (an absolute row given less
// height than its padding, laid out at that padding brought back from its
// margins, leaves its items 0.00000024 across, and they keep the width
// they were offered with none).
bool LayoutAlgorithm::NoRoomAnswersAHair(const Node& n, const CacheEntry& key, Size& out)
{
    if (n.m_noRoom == nullptr) return false;
    const Node::NoRoomResult& kept = *n.m_noRoom;
    if (kept.made[kept.count - 1] <= t_resultsBeforeLayout) return false;
    const CacheEntry& c = kept.entry[kept.count - 1];
    const auto sameRoom = [](MeasureMode earlierMode, float earlier, MeasureMode mode, float size) {
        return earlierMode == mode && (mode == MeasureMode::Undefined || std::fabs(earlier - size) < kEpsilon);
    };
    if (c.direction != key.direction || !sameRoom(c.widthMode, c.width, key.widthMode, key.width) ||
        !sameRoom(c.heightMode, c.height, key.heightMode, key.height))
        return false;
    out = {c.resultWidth, c.resultHeight};
    return true;
}

// The layout library keeps what such a container comes to as a
// measurement too, its edges of the owner it had then: asked for the
// same room later in this layout under another owner, it comes to that
// again, not to the padding of its owner now (a column padded 1 % a
// side, measured in a row 200.5 wide and laid out in its own 120, stays
// 4.01 high in a box of no height). It is kept aside from the
// measurements: worked out without its items, it answers no other lookup.
void LayoutAlgorithm::KeepNoRoomResult(Node& n, const CacheEntry& key, Size s)
{
    if (n.m_noRoom == nullptr) n.m_noRoom = std::make_unique<Node::NoRoomResult>();
    Node::NoRoomResult& kept = *n.m_noRoom;
    // The same request asked again replaces what it came to; past the few
    // kept, the oldest goes.
    int at = 0;
    while (at < kept.count && !Matches(kept.entry[at], key)) ++at;
    if (at == Node::NoRoomResult::kKept) at = 0;
    if (at == kept.count) ++kept.count;
    for (; at + 1 < kept.count; ++at) {
        kept.entry[at] = kept.entry[at + 1];
        kept.made[at] = kept.made[at + 1];
    }
    kept.entry[at] = WithResult(key, s);
    kept.made[at] = ++t_resultsMade;
}

// Whether a node's measurement was worked out, or first taken again in
// its layout, for a result of an ancestor's taken again in this layout:
// from scratch the ancestor would work that result out now, and ask the
// node for the measurement with it (words measured with their row's
// width open, a layout before the last, answered the row's open
// measurement then, made anew; once that is taken again, they answer a
// request at most a wider room, as from scratch).
bool LayoutAlgorithm::UsedUnderAKeptResult(const Node& n, ptrdiff_t slot)
{
    return MadeUnderAKeptResult(n, n.m_measureMade[slot]) || TakenUnderAKeptResult(n, static_cast<int>(slot));
}

// Whether the result in `slot` (-1: the layout cache's) was first taken
// again, in its layout, for a result of an ancestor's taken again in this
// one.
bool LayoutAlgorithm::TakenUnderAKeptResult(const Node& n, int slot)
{
    const ResultCount taken = slot < 0 ? n.m_layoutCacheTaken : n.m_measureTaken[slot];
    return taken != 0 && MadeUnderAKeptResult(n, taken);
}

// `begun` is the count of results worked out when the work for this one
// began (none: it is worked out on the spot). A container's layout builds
// on all its work in this layout before it, whatever request that was
// for: each item takes its basis once in a layout, in the first request
// that reaches it (a column measured at a width and then laid out at it,
// its layout taken again for that measurement a layout later, leaves its
// item at the base size it took when measured, as from scratch it would
// take it now). Its descendants were reached only through that work, so
// what they worked out in this layout so far they worked out for it.
void LayoutAlgorithm::StoreResult(Node& n, const CacheEntry& key, Size s, bool perform, ResultCount begun)
{
    const CacheEntry entry = WithResult(key, s);
    if (perform) {
        StoreLayoutResult(n, entry, begun);
    } else if (n.m_measure != nullptr) [[unlikely]] {
        KeepMeasurementOverEarlier(n, entry, begun);
    } else if (n.m_measureCount == Node::kMeasureCacheSize) [[unlikely]] {
        KeepMeasurementOverOldest(n, entry, begun);
    } else {
        KeepMeasurement(n, entry, MeasureTag(entry), begun);
    }
}

// A measured leaf's measurement, that may take the place of an earlier
// layout's (below). (Out of line, as is a container's with every slot
// taken: the calls around them would cost every other result kept the
// registers they need. Apart, the container's, which every row measured
// from scratch keeps, does not pay the leaf's.)
void LayoutAlgorithm::KeepMeasurementOverEarlier(Node& n, const CacheEntry& entry, ResultCount begun)
{
    DropSameRequestOfEarlierLayout(n, entry);
    KeepMeasurement(n, entry, MeasureTag(entry), begun);
}

void LayoutAlgorithm::KeepMeasurementOverOldest(Node& n, const CacheEntry& entry, ResultCount begun)
{
    DropOldestOfEarlierLayout(n);
    KeepMeasurement(n, entry, MeasureTag(entry), begun);
}

// A measured leaf's measurement of an earlier layout, of the very request
// now measured under the same owner, that counts as no result of this
// layout, gives way to the new one. Kept beside it, the same request asked
// again in every layout would crowd the measurements this layout still
// reads out of the slots, where from scratch those are all there are
// (words at their ratio's sizes, measured at nothing in each layout under
// owners they had before, lost the measurement at 3 by 2 that answers
// their layout at those sizes). The others stay in the order they were
// kept, from the first slot on. So, where every slot is taken, does the
// oldest measurement of an earlier layout that counts as none of this
// one, rather than the oldest of all: from scratch this layout's would
// fill the slots first (words with a ratio, measured at their min under
// owners of two earlier layouts, pushed this layout's measurement at 7.5
// by 10 out of the slots, and were laid out at the min of the owner they
// have now, where from scratch that measurement answers them).
void LayoutAlgorithm::DropSameRequestOfEarlierLayout(Node& n, const CacheEntry& key)
{
    const int dropped = SameRequestOfEarlierLayout(n, key);
    if (dropped >= 0) KeepMeasurementsWhere(n, [dropped](int slot) { return slot != dropped; });
    else if (n.m_measureCount == Node::kMeasureCacheSize) DropOldestOfEarlierLayout(n);
}

// So does a container's, where every slot is taken: the oldest of its
// measurements may be one of this layout, taken again under an
// ancestor's result taken again, that its items' bases were first
// taken under (a column's measurement with its size open of the first
// layout, taken again under its row's, gave way to a measurement of that
// layout at a width, and a layout later its words' basis, found taken
// under nothing kept, was taken anew at a third of the height offered).
inline void LayoutAlgorithm::DropOldestOfEarlierLayout(Node& n)
{
    // (With every slot taken the oldest of all stands in the next: it is
    // looked at before the others are walked.)
    const int dropped = ResultOfThisLayout(n, n.m_measureNext) ? OldestOfEarlierLayout(n) : n.m_measureNext;
    if (dropped < 0) return;
    // Mostly that is the oldest of all, the slot kept over next anyway:
    // it only forgets what it answered, and the others stay where they are
    // (moving them costs a layout from scratch, whose slots all hold
    // earlier layouts' measurements, more than its leaves' work).
    if (dropped == n.m_measureNext) {
        n.m_keptResults &= ~KeptBit(dropped);
        if (n.m_lastAnswered == dropped) n.m_lastAnswered = Node::kNoneAnswered;
        return;
    }
    KeepMeasurementsWhere(n, [dropped](int slot) { return slot != dropped; });
}

// The slot of the oldest of a node's measurements that counts as no result
// of this layout, or -1.
int LayoutAlgorithm::OldestOfEarlierLayout(const Node& n)
{
    for (int place = 0; place < n.m_measureCount; ++place) {
        const int j = MeasurementMadeAt(n, place);
        if (!ResultOfThisLayout(n, j)) return j;
    }
    return -1;
}

// The slot of a measurement of an earlier layout, of the same request under
// the same owner, that counts as no result of this one, or -1.
int LayoutAlgorithm::SameRequestOfEarlierLayout(const Node& n, const CacheEntry& key)
{
    for (int i = 0; i < n.m_measureCount; ++i) {
        const CacheEntry& c = n.m_measureCache[i];
        if (c.direction == key.direction && c.widthMode == key.widthMode && c.heightMode == key.heightMode &&
            SameFloat(c.width, key.width) && SameFloat(c.height, key.height) &&
            SameFloat(c.ownerWidth, key.ownerWidth) && SameFloat(c.ownerHeight, key.ownerHeight) &&
            !ResultOfThisLayout(n, i))
            return i;
    }
    return -1;
}

} // namespace flex::layout
