// The flexible-box layout's passes over a tree: a node's layout and the
// cache in front of it, the general container pass with its lines and
// stretching, and the entry to a layout. The steps they share with the path
// for containers of plain leaves (Flex_PlainLeaves.cpp) are in
// Flex_Internal.h; the algorithm's declaration, with where each of its
// other groups lives, is in Flex_LayoutAlgorithm.h. The boxes are then
// rounded to the pixel grid (Flex_Round.cpp). Sizes are border-box sizes
// throughout; a node's position is relative to its parent's border box.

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

// Nested layouts share one stack of scratch records; a call keeps indices, never
// pointers, because a nested call may grow the stack.
constinit thread_local ScratchStack<Item> t_items{};
constinit thread_local ScratchStack<Line> t_lines{};
constinit thread_local ScratchStack<Node*> t_absolute{};

namespace {

thread_local int t_layoutDepth = 0;
thread_local unsigned long t_computeCount = 0;

// Whether an axis is offered room above nothing yet within float error of
// it. (Asked of every request measured: a positive float's bits order as
// its value does, so one unsigned compare of them, less one, tells both
// bounds, and a negative size, nothing or not a number fall outside.)
bool HairOfRoom(MeasureMode mode, float size)
{
    constexpr uint32_t kHair = std::bit_cast<uint32_t>(kEpsilon);
    return mode == MeasureMode::AtMost && std::bit_cast<uint32_t>(size) - 1u < kHair - 1u;
}

struct LayoutScope {
    LayoutScope() { ++t_layoutDepth; }
    ~LayoutScope() { --t_layoutDepth; }
    LayoutScope(const LayoutScope&) = delete;
    LayoutScope& operator=(const LayoutScope&) = delete;
};

struct ScratchMark {
    size_t items = t_items.size(), lines = t_lines.size(), absolute = t_absolute.size();
    ~ScratchMark()
    {
        t_items.cut(items);
        t_lines.cut(lines);
        t_absolute.cut(absolute);
    }
};

// An item of a wrapping column that is to stretch, laid out at most the
// width offered, lays its absolute children out with their width open, as
// the layout library lays them out: only an exact width (stretched past its
// content) caps them. Names the item while it is laid out so; nested
// layouts of other items restore it on the way out.
thread_local const Node* t_openAbsoluteWidth = nullptr;

// Whether the tree being laid out was given no direction (Direction::
// Inherit): its root's lines then count its items' auto margins otherwise
// (AutoMarginsWithoutDirection). Set for as long as the layout runs; a
// measure function may lay out another tree meanwhile.
thread_local bool t_rootWithoutDirection = false;

// (Most items leave it alone: only an open scope touches the thread-local.)
struct OpenAbsoluteWidthScope {
    OpenAbsoluteWidthScope(const Node& item, bool open) : open(open)
    {
        if (!open) return;
        outer = t_openAbsoluteWidth;
        t_openAbsoluteWidth = &item;
    }
    ~OpenAbsoluteWidthScope()
    {
        if (open) t_openAbsoluteWidth = outer;
    }
    OpenAbsoluteWidthScope(const OpenAbsoluteWidthScope&) = delete;
    OpenAbsoluteWidthScope& operator=(const OpenAbsoluteWidthScope&) = delete;
    bool open;
    const Node* outer = nullptr;
};

} // namespace

thread_local uint32_t t_layoutGeneration = 0;
// How deep the layout running is inside a box laid out again with its
// lines open (LayoutOpenLines).
thread_local uint32_t t_openLinesDepth = 0;
// The results worked out so far on this thread (Node::m_measureMade), and
// those worked out before the layout running began.
thread_local ResultCount t_resultsMade = 0;
thread_local ResultCount t_resultsBeforeLayout = 0;
// The last layout that took a result again (Shared::BasisTakenInThisLayout).
thread_local uint32_t t_layoutKeepingResults = 0;
// The item whose percentage max across refers to room below nothing being
// laid out (OpenMaxScope).
constinit thread_local MaxBelowNothing t_maxBelowNothing;

// The pixel grid of the tree being laid out (0 = none), for as long as its
// layout runs; a measure function may lay out another tree meanwhile.
thread_local float t_gridScale = 0.0f;

inline float LayoutAlgorithm::MaxAcross(const Node& c, bool mainRow, float reference)
{
    if (c.m_noMinMax) return kUndefined;
    return (mainRow ? c.m_style.maxHeight : c.m_style.maxWidth).Resolve(reference);
}

// So across the height for a measured leaf its max holds at nothing
// there: offered at most nothing for that max, not for margins that used
// the room up, it is as high as its padding, and one of a percentage
// that has come to another length since has it measured again, as the
// layout library measures it (words with a max height of 0 and paddings
// of 4 % measured in an absolute box's room of 100, then laid out in the
// 27 it came to, are 2.16 high there, not 8).
bool LayoutAlgorithm::HeldAtNothingPaddingChanged(const Node& n, const CacheEntry& k,
                                                  const CacheEntry& c)
{
    if (n.m_noMinMax || !(n.m_style.maxHeight.Resolve(k.ownerHeight) <= 0)) return false;
    return OpenPaddingChanged(n, k.heightMode, k.height, kTop, k.ownerWidth, c.ownerWidth, true);
}

inline void LayoutAlgorithm::ZeroLayout(Node& n)
{
    n.m_left = n.m_top = 0;
    n.m_width = n.m_height = 0;
    n.m_layout = Layout{};
    n.m_storedPlainEdges = Direction::Inherit;
    n.m_layout.width = n.m_layout.height = 0;
    n.m_hasLayoutCache = false;
    n.m_dirty = false;
    for (Node* c : n.m_children) ZeroLayout(*c);
}

// The baseline of an item measured but not laid out, as the layout
// library counts it beside items on a baseline: read as Baseline reads
// it, from the heights its nodes came to when last sized (measured or
// laid out) and the places they were last given (none yet: their
// container's top). Where a node on the way was not sized in this
// layout (its size followed from its style alone), there is no baseline
// to read: an item aligned on the baseline then counts for nothing by
// it across its line, as the layout library counts it (a box of no
// height measured in a row sized only across, its first child 17.5
// high, neither rises nor sinks beside words 260 high). An item aligned
// otherwise sits on its bottom edge there, unless both its sizes follow
// from its style (`sizedByStyle`: a size along, and a size or a ratio
// across, on a line that does not wrap or whose size across is open: a
// wrapping container given its size across lays its items out) and it
// was itself never sized in this layout, so none
// of its children was: then it counts for nothing as well (a box 33
// wide of ratio 1.5 with an empty child, beside a box on the baseline
// 22 high, leaves the row 22 high, not 44; one with a ratio alone was
// measured for its basis, and sits on its bottom edge).
inline float LayoutAlgorithm::MeasuredBaselineOf(float cross, Align align, bool sizedByStyle, Node& c)
{
    const float baseline = MeasuredBaseline(c, cross);
    if (!std::isnan(baseline) || align == Align::Baseline) return baseline;
    return sizedByStyle && !SizedInThisLayout(c) ? baseline : cross;
}

// Whether a node's last result was worked out or taken again in this
// layout: one never asked for gives none.
inline bool LayoutAlgorithm::SizedInThisLayout(const Node& n)
{
    if (n.m_lastAnswered == Node::kNoneAnswered) return false;
    return LastAnsweredMade(n) > t_resultsBeforeLayout || KeptInThisLayout(n, n.m_lastAnswered);
}

// Notes the result whose work left a node's descendants sized as they
// are (-1: the layout cache's, else a measurement's slot): one worked out
// now, or one taken again that from scratch would be worked out now
// (NoteTakenAgain). A request answered without a lookup, from the
// request alone, leaves them as the last one did.
inline void LayoutAlgorithm::NoteAnswered(Node& n, int slot)
{
    n.m_lastAnswered = static_cast<int8_t>(slot);
}

// Notes a result taken again (NoteKept). An earlier layout's, taken for
// the first time in this one, would be worked out now from scratch, and
// leave the descendants sized by its work (NoteAnswered); one of this
// layout's, or one taken already in it, is a lookup from scratch too,
// and leaves them as the last work did: a box on its row's baseline,
// measured at most the row's width and then taken again at its width
// measured before, reads its baseline from the child that measurement at
// most the width sized, as from scratch.
inline void LayoutAlgorithm::NoteTakenAgain(Node& n, int slot)
{
    const ResultCount made = slot < 0 ? n.m_layoutCacheMade : n.m_measureMade[slot];
    const bool workedOutNow = made <= t_resultsBeforeLayout && !KeptInThisLayout(n, slot);
    NoteKept(n, slot);
    if (workedOutNow) NoteAnswered(n, slot);
}

// The slot of the measurement kept last.
inline int LayoutAlgorithm::LastKeptSlot(const Node& n)
{
    return (n.m_measureNext + Node::kMeasureCacheSize - 1) % Node::kMeasureCacheSize;
}

ResultCount LayoutAlgorithm::LastAnsweredMade(const Node& n)
{
    if (n.m_lastAnswered == Node::kNoneAnswered) return 0;
    return n.m_lastAnswered < 0 ? n.m_layoutCacheMade : n.m_measureMade[n.m_lastAnswered];
}

// Measures a node again for the request of the result that last answered
// it, in place of that result where it was a measurement (the layout
// cache's stays, and the measurement is kept beside it), and notes the
// new one as answering; gives its stamp. The measurements taken again in
// this layout before it are worked out again first, in the order they
// were taken: from scratch their work came first, and sized descendants
// the answered one's work does not reach (a box measured with its width
// open sized its words; measured at its width after, it sized none, and
// the baseline read under that second measurement reads the height the
// first left the words).
ResultCount LayoutAlgorithm::WorkAnsweredResultOutAgain(Node& n)
{
    const int slot = n.m_lastAnswered;
    const ResultCount taken = slot < 0 ? n.m_layoutCacheTaken : n.m_measureTaken[slot];
    // (One worked out in this layout stands after those taken before it was made.)
    WorkMeasurementsTakenBeforeOutAgain(n, taken != 0 ? taken : LastAnsweredMade(n), slot);
    const CacheEntry key = slot < 0 ? n.m_layoutCache : n.m_measureCache[slot];
    const ResultCount begun = t_resultsMade;
    const Size s = MeasureAgain(n, key, slot);
    if (slot < 0) {
        KeepMeasurement(n, WithResult(key, s), MeasureTag(key), begun);
        NoteAnswered(n, LastKeptSlot(n));
        return LastAnsweredMade(n);
    }
    StampMeasurement(n, slot, WithResult(key, s), begun);
    return n.m_measureMade[slot];
}

// Works out again, in their slots and in the order they were taken, the
// node's measurements taken again in this layout before `taken`, but the
// one in `answered`.
void LayoutAlgorithm::WorkMeasurementsTakenBeforeOutAgain(Node& n, ResultCount taken, int answered)
{
    if (n.m_keptGeneration != t_layoutGeneration || taken == 0) return;
    for (ResultCount after = 0;;) {
        int next = -1;
        for (int i = 0; i < n.m_measureCount; ++i) {
            const ResultCount t = n.m_measureTaken[i];
            if (i != answered && KeptInThisLayout(n, i) && t > after && t < taken &&
                (next < 0 || t < n.m_measureTaken[next]))
                next = i;
        }
        if (next < 0) return;
        after = n.m_measureTaken[next];
        const CacheEntry key = n.m_measureCache[next];
        const ResultCount begun = t_resultsMade;
        StampMeasurement(n, next, WithResult(key, MeasureAgain(n, key, next)), begun);
    }
}

// A node measured again for the request of one of its results: of the
// measurement in `slot`, which that work replaces (-1: of the layout
// cache's, which stays beside the new one). While it runs, the
// measurement it replaces counts as taken again no more: what its items
// take now, they take for the new one, as from scratch they would take
// it in this layout (an item's basis first taken under the measurement of
// a layout before, counted as taken under it still while it was measured
// anew, kept that stamp; once the box around it was measured so again in
// a later layout it counted as taken under nothing kept, and was taken
// anew at its line's share of nothing, not at its 120).
Size LayoutAlgorithm::MeasureAgain(Node& n, const CacheEntry& key, int slot)
{
    const float w = key.widthMode == MeasureMode::Undefined ? kUndefined : key.width;
    const float h = key.heightMode == MeasureMode::Undefined ? kUndefined : key.height;
    ++t_computeCount;
    const uint32_t kept = n.m_keptResults;
    if (slot >= 0) n.m_keptResults &= ~KeptBit(slot);
    const Size s = ComputeOutOfLine(n, key.direction, w, key.widthMode, h, key.heightMode, key.ownerWidth,
                                    key.ownerHeight, false);
    if (slot >= 0) n.m_keptResults |= kept & KeptBit(slot);
    return s;
}

inline void LayoutAlgorithm::StoreEdges(Node& n, const Edges& e, Direction dir)
{
    // Whole arrays at a time: element by element, the copies interleave
    // and are not combined.
    std::memcpy(n.m_layout.margin.e, e.margin, sizeof e.margin);
    std::memcpy(n.m_layout.border.e, e.border, sizeof e.border);
    std::memcpy(n.m_layout.padding.e, e.padding, sizeof e.padding);
    n.m_layout.direction = dir;
    n.m_storedPlainEdges = Direction::Inherit;
}

// A plain leaf (no children, no measure function) from a normalized
// request and edges resolved for `dir`: cheaper to work out than to look
// up, so it keeps no cache.
inline Size LayoutAlgorithm::LayoutPlainLeaf(Node& n, const Edges& e, Direction dir, float w,
                                             MeasureMode wm, float h, MeasureMode hm, float ownerW,
                                             float ownerH, bool perform)
{
    ++t_computeCount;
    const float pbW = e.PaddingBorderAxis(true), pbH = e.PaddingBorderAxis(false);
    // Sized by its content, a leaf holds it as the layout library holds
    // a size of its own (HoldAxis).
    const Size s{wm == MeasureMode::Exactly ? BoundExact(n, true, w, ownerW, pbW, e.MarginAxis(true))
                                            : HoldAxis(n, true, pbW, ownerW, pbW),
                 hm == MeasureMode::Exactly ? BoundExact(n, false, h, ownerH, pbH, e.MarginAxis(false))
                                            : HoldAxis(n, false, pbH, ownerH, pbH)};
    if (perform) {
        StoreEdges(n, e, dir);
        SetLeafBox(n, s.width, s.height);
    }
    return s;
}

// A plain leaf whose percentages follow its owner (Node::m_ownerFree):
// measured (MeasurePercentLeaf) or laid out (LayoutPercentLeaf) as
// requested before in this layout.
inline Size LayoutAlgorithm::PercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm, float h,
                                         MeasureMode hm, float ownerW, float ownerH, bool perform,
                                         const RawRequest& raw)
{
    if (!perform) return MeasurePercentLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH, raw);
    return LayoutPercentLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH);
}

// Such a leaf laid out again in one layout for the request it was laid
// out for before keeps that box, though its owner has come to another
// size since, as the layout library keeps it: a leaf at a basis of
// nothing held at its min of 10 % of a column laid out at most 17.5
// high stays 1.75 high when the column is laid out again at the 19.25
// it came to. (A leaf whose percentages follow no owner comes to the
// same box anyway, and is not looked up.) A box laid out under an
// ancestor's layout taken again in this layout counts as laid out in it:
// from scratch the ancestor would have laid the leaf out there now.
// Under a box laid out again with its lines open (LayoutOpenLines) a leaf
// asked under another owner is laid out afresh: that layout stands for
// the only one the library gives the box, so the earlier one left it
// nothing to keep (a 75 % min of a row its column grew to 60, then laid
// out again at nothing, is of that nothing).
Size LayoutAlgorithm::LayoutPercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm,
                                        float h, MeasureMode hm, float ownerW, float ownerH)
{
    // An exact size below its padding and border is asked as those, as
    // its line hands it on: the same request under an owner that gives
    // them another length is another one.
    const float askedW = wm == MeasureMode::Exactly ? std::max(w, e.PaddingBorderAxis(true)) : w;
    const float askedH = hm == MeasureMode::Exactly ? std::max(h, e.PaddingBorderAxis(false)) : h;
    const CacheEntry& c = n.m_layoutCache;
    if (n.m_hasLayoutCache && c.direction == dir && c.widthMode == wm && c.heightMode == hm &&
        SameFloat(c.width, askedW) && SameFloat(c.height, askedH) &&
        (n.m_layoutCacheGeneration == t_layoutGeneration || LaidOutUnderAKeptLayout(n)) &&
        (t_openLinesDepth == 0 || (SameFloat(c.ownerWidth, ownerW) && SameFloat(c.ownerHeight, ownerH)))) {
        SetLeafBox(n, c.resultWidth, c.resultHeight);
        return {c.resultWidth, c.resultHeight};
    }
    const Size s = LayoutPlainLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH, true);
    StoreResult(n, {askedW, askedH, wm, hm, ownerW, ownerH, dir, 0, 0, askedW, askedH}, s, true);
    return s;
}

// A leaf whose margins or paddings are percentages, measured within one
// layout for a box it was measured for before under another owner,
// keeps the size it came to then, as the layout library keeps it: a
// column measured for its row's line in the room the row was offered
// keeps the height its items' percentage paddings gave it there once
// the row measures it again at the width it came to. Its requests are
// told apart by the room they offer its margin box, as a measured
// leaf's are (MeasuredLeafMatches): a column offered at most its height
// less margins of 4 % of the row's width, then less those of 4 % of its
// own, offers the same room both times. So is a leaf with a percentage
// min or max size: measured while its container's size was open (the
// percentage then nothing), it keeps that size for the same request
// once the container knows its size, as the layout library keeps it.
inline Size LayoutAlgorithm::MeasurePercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm,
                                                float h, MeasureMode hm, float ownerW, float ownerH,
                                                const RawRequest& raw)
{
    BeginPercentLeafMeasurements(n);
    for (int i = 0; i < n.m_measureCount; ++i) {
        const CacheEntry& c = n.m_measureCache[i];
        if (c.direction != dir || !MeasuredInThisLayout(n, i)) continue;
        const OuterMargins mw{MarginsAlong(n, kLeft, ownerW), MarginsAlong(n, kLeft, c.ownerWidth)};
        const OuterMargins mh{MarginsAlong(n, kTop, ownerW), MarginsAlong(n, kTop, c.ownerWidth)};
        if ((RawMarginBoxMatches(wm, raw.width, c.widthMode, c.rawWidth, mw) ||
             PercentLeafAxisKept(n, wm, w, c.widthMode, c.width, c.resultWidth, mw)) &&
            (RawMarginBoxMatches(hm, raw.height, c.heightMode, c.rawHeight, mh) ||
             PercentLeafAxisKept(n, hm, h, c.heightMode, c.height, c.resultHeight, mh)) &&
            (n.m_noMinMax || !OpenLimitsMoved(n, e, wm, hm, c, ownerW, ownerH))) {
            n.m_measuredUnderOtherOwner = !SameFloat(c.ownerWidth, ownerW) || !SameFloat(c.ownerHeight, ownerH);
            return {c.resultWidth, c.resultHeight};
        }
    }
    n.m_measuredUnderOtherOwner = false;
    const Size s = LayoutPlainLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH, false);
    StoreResult(n, {w, h, wm, hm, ownerW, ownerH, dir, 0, 0, raw.width, raw.height}, s, false);
    return s;
}

// Whether a leaf's percentage min or max on an axis it is asked for
// with no size refers to an owner of another size than when it was
// measured as `c`: held in those limits alone, its size there follows
// them, as the layout library measures it (a min of all of a column
// that has come to its height since).
bool LayoutAlgorithm::OpenLimitsMoved(const Node& n, const Edges& e, MeasureMode wm, MeasureMode hm,
                                      const CacheEntry& c, float ownerW, float ownerH)
{
    const Style& s = n.m_style;
    const auto moved = [](const Value& mn, const Value& mx, float then, float now) {
        return (mn.unit == Unit::Percent && !SameFloat(mn.Resolve(then), mn.Resolve(now))) ||
               (mx.unit == Unit::Percent && !SameFloat(mx.Resolve(then), mx.Resolve(now)));
    };
    // Asked for a size exactly, with a size of its own above its min, it
    // was held in that min alone while its percentage max had nothing to
    // refer to or did not reach below the min: a max that now resolves
    // below that min is measured afresh (where the size handed on with
    // its margins comes back a hair past the max, the max wins there:
    // BoundExact), as the layout library measures it. Without a size of
    // its own then (none, or a percentage of nothing), or with one the
    // min was above, its min held it whatever the max: the library keeps
    // that measurement, and the boxes after it follow the min. Along its
    // line a basis of its own is the size its line held so (a basis of
    // 17.5 under a min of 33.3 keeps the 33.3 though its height is 40).
    const auto maxNowBelowMin = [](const Value& own, const Value& mn, const Value& mx, float then, float now) {
        return mx.unit == Unit::Percent && own.Resolve(then) > mn.Resolve(then) &&
               !(mn.Resolve(then) > mx.Resolve(then)) && mn.Resolve(now) > mx.Resolve(now);
    };
    const auto own = [&n](bool row) {
        const bool alongLine = n.m_parent != nullptr && n.m_parent->m_axisMainRow == row;
        if (alongLine && n.m_basis.unit != Unit::Auto) return n.m_basis;
        return row ? n.m_style.width : n.m_style.height;
    };
    // Asked exactly for its padding and border, above a percentage max
    // that held its line's request below them, it was asked for that max:
    // one that resolves to another length now asks for another size, as
    // the layout library asks, and is measured afresh (a box padded 32
    // high, its max 25 % of a column measured 100 high and laid out 48.3
    // high, comes to its 32 rather than the min of 33.3 it came to then).
    const auto maxBelowEdgesMoved = [](float asked, float pb, const Value& mx, float then, float now) {
        return mx.unit == Unit::Percent && SameFloat(asked, pb) && mx.Resolve(then) < pb && mx.Resolve(now) < pb &&
               !SameFloat(mx.Resolve(then), mx.Resolve(now));
    };
    if ((wm == MeasureMode::Exactly &&
         maxBelowEdgesMoved(c.width, e.PaddingBorderAxis(true), s.maxWidth, c.ownerWidth, ownerW)) ||
        (hm == MeasureMode::Exactly &&
         maxBelowEdgesMoved(c.height, e.PaddingBorderAxis(false), s.maxHeight, c.ownerHeight, ownerH)))
        return true;
    return (wm == MeasureMode::Undefined && moved(s.minWidth, s.maxWidth, c.ownerWidth, ownerW)) ||
           (hm == MeasureMode::Undefined && moved(s.minHeight, s.maxHeight, c.ownerHeight, ownerH)) ||
           (wm == MeasureMode::Exactly && maxNowBelowMin(own(true), s.minWidth, s.maxWidth, c.ownerWidth, ownerW)) ||
           (hm == MeasureMode::Exactly &&
            maxNowBelowMin(own(false), s.minHeight, s.maxHeight, c.ownerHeight, ownerH));
}

// Whether a measurement of such a leaf answers a request on one axis:
// the same request for its margin box, or, for a leaf without limits,
// a limit just the size it came to where an earlier limit was too small
// for it (its percentage padding took it past the room), as the layout
// library keeps it.
inline bool LayoutAlgorithm::PercentLeafAxisKept(const Node& n, MeasureMode reqMode, float req, MeasureMode mode,
                                                 float avail, float result, const OuterMargins& margins)
{
    if (reqMode == mode && SameOuter(req, avail, margins, mode == MeasureMode::AtMost)) return true;
    // A size within float error of the earlier one asks the same, as the
    // layout library compares them: a box's inner width worked out again
    // from its percentage paddings comes a hair off the width its leaf
    // was measured at.
    if (reqMode == mode && mode == MeasureMode::Exactly && margins.now == margins.then &&
        std::fabs(req - avail) < kEpsilon)
        return true;
    return n.m_noMinMax && reqMode == MeasureMode::AtMost && mode == MeasureMode::AtMost && avail < result &&
           std::fabs(req - result) < kEpsilon;
}

// Whether a node's margins or paddings are percentages while its min
// and max sizes are not: its edges alone follow its owner.
inline bool LayoutAlgorithm::EdgesAloneFollowOwner(Node& n, Direction dir)
{
    RefreshEdgeStyle(n, dir);
    if (!n.m_edgePercent) return false;
    if (n.m_noMinMax) return true;
    const Style& s = n.m_style;
    for (const Value* v : {&s.minWidth, &s.maxWidth, &s.minHeight, &s.maxHeight})
        if (v->unit == Unit::Percent) return false;
    return true;
}

// A box whose percentage size refers to room a min holds below nothing
// is offered that room as it is (FlexBasis, Container) and has no size
// of its own there: it comes to what it is offered, as one without a
// size does, as the layout library measures it.
inline bool LayoutAlgorithm::OfferedBelowNothing(const Node& n, const RawRequest& raw)
{
    return (raw.width < 0 && n.m_style.width.unit == Unit::Percent) ||
           (raw.height < 0 && n.m_style.height.unit == Unit::Percent);
}

// A box whose size on the axis left without room is a percentage has no
// size there while its container is still being measured, so the layout
// library measures its items rather than giving it the nothing it was
// offered. A percentage of an owner with no size there is no size at all:
// such a box comes to the nothing it was offered, as one without a size.
inline bool LayoutAlgorithm::PercentWithoutRoom(const Node& n, MeasureMode wm, float w, MeasureMode hm, float h,
                                                float ownerW, float ownerH)
{
    const Style& s = n.m_style;
    if (wm == MeasureMode::AtMost && w <= 0 && (s.width.unit != Unit::Percent || std::isnan(ownerW))) return false;
    if (hm == MeasureMode::AtMost && h <= 0 && (s.height.unit != Unit::Percent || std::isnan(ownerH))) return false;
    return true;
}

// `open` is the size a request leaves open on an axis still carries
// there (none for most): see OpenAcross.
Size LayoutAlgorithm::LayoutNode(Node& n, float w, MeasureMode wm, float h, MeasureMode hm, float ownerW, float ownerH,
                                 Direction parentDir, bool perform, Size open)
{
    const Direction dir = ResolveDirection(n.m_style, parentDir);
    const RawRequest raw = RawOf(w, wm, h, hm);
    NormalizeRequest(w, wm);
    NormalizeRequest(h, hm);
    Edges scratch;
    if (n.m_children.empty() && n.m_measure == nullptr) {
        const Edges& e = ResolveEdges(n, dir, ownerW, scratch);
        if (!n.m_ownerFree) return PercentLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH, perform, raw);
        return LayoutPlainLeaf(n, e, dir, w, wm, h, hm, ownerW, ownerH, perform);
    }
    // Measured at a size given on both axes, a node comes to that size
    // within its limits: cheaper to work out than to look up, and it
    // changes no box, so it counts as no work for the rounding. (A
    // measured leaf's earlier measurements still answer it first, and it
    // keeps what it comes to: KeptMeasuredAtSize.)
    // So is a container offered no room at most on either axis: it comes
    // to what it is offered, nothing on an open axis, as the layout
    // library measures it, without looking at its items.
    // A measured leaf with percentage limits is looked up instead: the
    // layout library keeps the size it measured under another owner for
    // the same request (LeafMatches), with an aspect ratio or without. Its
    // container holds its size across at a percentage max first
    // (HeldAtMaxAcross). So is one with percentage edges (and limits in
    // points): a measurement under another owner answers it
    // (MeasuredLeafMatches).
    const bool noRoom = ((wm == MeasureMode::AtMost && w <= 0) || (hm == MeasureMode::AtMost && h <= 0)) &&
                        (OfferedBelowNothing(n, raw) || !PercentWithoutRoom(n, wm, w, hm, h, ownerW, ownerH));
    const bool keepsMeasured =
        n.m_measure != nullptr && (PercentLimits(n.m_style) || EdgesAloneFollowOwner(n, dir));
    const bool bothExact = wm == MeasureMode::Exactly && hm == MeasureMode::Exactly && !keepsMeasured;
    if (!perform && (bothExact || (noRoom && n.m_measure == nullptr))) {
        Size earlier;
        const CacheEntry key{w, h, wm, hm, ownerW, ownerH, dir, 0, 0, raw.width, raw.height};
        if (!bothExact && NoRoomMeasuredEarlier(n, key, raw, earlier)) return earlier;
        if (wm == MeasureMode::Undefined) w = 0;
        if (hm == MeasureMode::Undefined) h = 0;
        const Edges& e = ResolveEdges(n, dir, ownerW, scratch);
        if (n.m_measure != nullptr && n.m_children.empty()) [[unlikely]]
            return KeptMeasuredAtSize(n, {w, h, wm, hm, ownerW, ownerH, dir, 0, 0, raw.width, raw.height}, raw,
                                      MeasuredAtSize(n, w, h, ownerW, ownerH, e));
        const Size s{BoundExact(n, true, w, ownerW, e.PaddingBorderAxis(true), e.MarginAxis(true)),
                     BoundExact(n, false, h, ownerH, e.PaddingBorderAxis(false), e.MarginAxis(false))};
        if (!bothExact && !n.m_children.empty()) KeepNoRoomResult(n, key, s);
        return s;
    }
    CacheEntry key{w, h, wm, hm, ownerW, ownerH, dir, 0, 0, raw.width, raw.height};
    if (!perform && (HairOfRoom(wm, w) || HairOfRoom(hm, h))) [[unlikely]] {
        Size earlier;
        if (NoRoomAnswersAHair(n, key, earlier)) return earlier;
    }
    if (wm == MeasureMode::Undefined) key.width = open.width;
    if (hm == MeasureMode::Undefined) key.height = open.height;

    // A result taken again counts as this layout's (KeptFromEarlierLayout): laid
    // out from scratch, the node would have worked it out in this one.
    if (n.m_hasLayoutCache && CacheMatches(n, n.m_layoutCache, key, raw) &&
        LayoutCacheTaken(n, key, raw, perform)) {
        // (An earlier layout's layout of a leaf answering a measurement is
        // a measurement of that request made now: LayoutOfEarlierLayout.)
        if (!perform && !n.m_hasChildren && LayoutOfEarlierLayout(n)) [[unlikely]]
            return StoreAsMeasured(n, key, {n.m_layoutCache.resultWidth, n.m_layoutCache.resultHeight});
        n.m_layoutCacheGeneration = t_layoutGeneration;
        NoteTakenAgain(n, -1);
        const Size s{n.m_layoutCache.resultWidth, n.m_layoutCache.resultHeight};
        if (perform) {
            n.m_width = s.width;
            n.m_height = s.height;
            n.m_dirty = false;
        }
        return s;
    }
    // Such a node's measurements answer its requests under any owner:
    // one look through them serves.
    if (!perform && n.m_ownerFree && !n.m_children.empty() && LeavesOnly(n))
        return MeasureLeavesOnly(n, key, dir);
    // A leaf has nothing to place, so a measurement answers a full layout too.
    if (!perform || n.m_children.empty()) {
        const int i = MatchingMeasurement(n, key, raw);
        // Laid out, or (with an aspect ratio) measured for the line it is
        // counted in as its content: AskedForItsLineSince.
        const bool forItsLine = perform || IsDefined(n.m_style.aspectRatio);
        if (i >= 0 && !(n.m_measure != nullptr && forItsLine &&
                        ((n.m_edgePercent && PaddingMovedSince(n, n.m_measureCache[i], key)) ||
                         (!n.m_noMinMax && (LimitsMovedSince(n, n.m_measureCache[i], key) ||
                                             HeldByPercentLimitSince(n, n.m_measureCache[i], key))))) &&
            (n.m_children.empty() || !ItemBasesTakenSince(n, i))) {
            if (!perform && n.m_children.empty() && AnswersOtherRequestOfEarlierLayout(n, key, i)) [[unlikely]]
                return StoreAsMeasured(n, key, {n.m_measureCache[i].resultWidth, n.m_measureCache[i].resultHeight});
            if (!n.m_ownerFree) NoteTakenUnderOwner(n, i, key);
            NoteTakenAgain(n, i);
            const Size s{n.m_measureCache[i].resultWidth, n.m_measureCache[i].resultHeight};
            if (perform) {
                StoreEdges(n, ResolveEdges(n, dir, ownerW, scratch), dir);
                n.m_layoutCacheLoose = !AnswersAsMeasuredAgain(n.m_measureCache[i], key);
                n.m_layoutCacheCopied = true;
                n.m_layoutCache = key;
                n.m_layoutCache.resultWidth = s.width;
                n.m_layoutCache.resultHeight = s.height;
                if (!n.m_ownerFree) n.m_layoutCacheGeneration = t_layoutGeneration;
                n.m_layoutCacheBegun = n.m_measureBegun[i];
                n.m_layoutCacheWorkBegun = n.m_measureBegun[i];
                n.m_layoutCacheMade = n.m_measureMade[i];
                n.m_layoutCacheTaken = n.m_measureTaken[i];
                // Taken again with the measurement it copies: a later
                // request of this layout finds it this layout's.
                n.m_keptResults |= KeptBit(-1);
                n.m_hasLayoutCache = true;
                SetLeafBox(n, s.width, s.height);
            }
            return s;
        }
    }

    if (!perform && n.m_ownerFree && LeavesOnly(n)) return MeasureLeavesOnly(n, key, dir);
    ++t_computeCount;
    const ResultCount begun = t_resultsMade;
    const Size s = Compute(n, dir, w, wm, h, hm, ownerW, ownerH, perform);
    if (perform) StoreLayoutResult(n, WithResult(key, s), begun);
    else StoreResult(n, key, s, false, begun);
    NoteAnswered(n, perform ? -1 : LastKeptSlot(n));
    return s;
}

// A measured leaf whose size across is a percentage that the container
// resolves but does not hold it to (it is not sized exactly across) is
// measured with that axis open, and the layout library's request still
// carries the percentage's length there: a measurement taken while that
// length was another, or none, answers no such request. The leaf is
// measured afresh under the owner it has now, so its percentage min
// across counts: words 35 wide, 50 % wide with a min of 75 %, measured
// while their fit-content column was still open, come to 75 % of the
// column's 85 once it is laid out. (A container item is offered that
// length at most instead, which carries it anyway.)
inline Size LayoutAlgorithm::OpenAcross(const Node& c, bool mainRow, float lengthAcross)
{
    Size open{kUndefined, kUndefined};
    if (c.m_measured && !c.m_hasChildren) (mainRow ? open.height : open.width) = lengthAcross;
    return open;
}

// Whether an item is stretched across the line of a wrapping container
// (its own align, its size across left to its content, no auto margin
// across): 1 in a row, 0 in a column, -1 when it is not. An auto margin
// along the line takes only the line's free room, so the item is still
// stretched, and measured again for its line, as the layout library does.
int LayoutAlgorithm::StretchedInWrappingLine(const Node& n)
{
    const Node* p = n.m_parent;
    if (p == nullptr || p->m_style.flexWrap == Wrap::NoWrap) return -1;
    const bool row = IsRow(p->m_style.flexDirection);
    const Style& s = n.m_style;
    if (ItemAlign(p->m_style, s) != Align::Stretch) return -1;
    const Unit u = DimensionValue(s, !row).unit;
    if (u != Unit::Auto && u != Unit::Undefined) return -1;
    const Direction dir = p->m_edgeStyleDirection;
    const int lead = row ? kTop : kLeft;
    const int trail = row ? kBottom : kRight;
    if (EdgeValue(s.margin, lead, dir).unit == Unit::Auto || EdgeValue(s.margin, trail, dir).unit == Unit::Auto)
        return -1;
    return row ? 1 : 0;
}

// Whether a measured leaf is stretched across a wrapping line (1 in a
// row, 0 in a column, -1 not) and is asked now for exactly its main size
// and at most its line across (`k`), after a measurement (`c`) with its
// size across left open or at most a room, and its main size asked in
// one of the modes `mainModesThen` holds (ModeBit): the layout library
// measures such an item again for its line where what it holds comes to
// other lengths under the owner it has now. An item with an aspect ratio
// is counted in such a line as its content, its size across left open
// (ratioStretch in the container pass): that request is one for its line
// too.
// The modes a measurement may have asked for a main size in.
constexpr unsigned kAnyMode = LayoutAlgorithm::ModeBit(MeasureMode::Undefined) |
                              LayoutAlgorithm::ModeBit(MeasureMode::Exactly) |
                              LayoutAlgorithm::ModeBit(MeasureMode::AtMost);

inline int LayoutAlgorithm::AskedForItsLineSince(const Node& n, const CacheEntry& c, const CacheEntry& k,
                                                 unsigned mainModesThen)
{
    const int row = StretchedInWrappingLine(n);
    if (row < 0) return -1;
    const MeasureMode mainThen = row ? c.widthMode : c.heightMode;
    if ((mainModesThen & ModeBit(mainThen)) == 0 || (row ? c.heightMode : c.widthMode) == MeasureMode::Exactly)
        return -1;
    const MeasureMode acrossNow = row ? k.heightMode : k.widthMode;
    const bool lineAcross = acrossNow == MeasureMode::AtMost ||
                            (acrossNow == MeasureMode::Undefined && IsDefined(n.m_style.aspectRatio));
    if ((row ? k.widthMode : k.heightMode) != MeasureMode::Exactly || !lineAcross) return -1;
    return row;
}

// So a leaf so asked is laid out afresh where its percentage paddings
// come to other lengths under the owner it has now than under the one
// it was measured under then, whatever its main size was asked at (words
// measured while the wrapping row around them was still open, and then
// laid out in the row's width, take a top padding of 4 % of that width,
// and their line is as high as that; so where a column of some height
// above offered them at most that height; and words 60 wide with
// paddings of 5 %, measured at their basis of 80 while their absolute
// wrapping row was measured under a root 200 wide, take paddings of 4 %
// of the row's 80 once it is laid out, and come to 18 high, not 30).
bool LayoutAlgorithm::PaddingMovedSince(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    if (SameFloat(c.ownerWidth, k.ownerWidth) || AskedForItsLineSince(n, c, k, kAnyMode) < 0) return false;
    for (int edge = 0; edge < 4; ++edge) {
        const Value& p = n.m_edgePadding[edge];
        if (p.unit == Unit::Percent &&
            !SameFloat(OrZero(p.Resolve(c.ownerWidth)), OrZero(p.Resolve(k.ownerWidth))))
            return true;
    }
    return false;
}

// And so where a percentage min or max of it comes to another length
// now, measured at most a room along its line too: words held at a max
// of 33 while their min of 100 % had nothing to refer to come, laid out
// in the 36 their margin took the row to, to that min of 36; words one
// line high measured while their wrapping row's height was still open
// come, laid out in the row's 260, to their min height of 75 % of it.
// So, asked for exactly its main size then as now, do words whose
// percentage limits across come to other lengths: words 320 wide of min
// height 25 %, measured while their wrapping row's height was open, come
// to 65 once laid out in the row's 260, and so does their line. Only
// where that limit held the size across then or holds it now: words
// 85 wide of min height 25 %, two lines high at their basis in a wrapping
// absolute row measured open, keep that measurement under the row's 20
// (the library answers them by their request, margins and all, which is
// the same one: they are not grown into the room their margin left).
bool LayoutAlgorithm::LimitsMovedSince(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    const int row = AskedForItsLineSince(n, c, k, kAnyMode);
    if (row < 0) return false;
    const Style& s = n.m_style;
    const auto moved = [](const Value& limit, float then, float now) {
        return limit.unit == Unit::Percent && !SameFloat(limit.Resolve(then), limit.Resolve(now));
    };
    const bool widthMoved =
        moved(s.minWidth, c.ownerWidth, k.ownerWidth) || moved(s.maxWidth, c.ownerWidth, k.ownerWidth);
    const bool heightMoved =
        moved(s.minHeight, c.ownerHeight, k.ownerHeight) || moved(s.maxHeight, c.ownerHeight, k.ownerHeight);
    if ((row ? c.widthMode : c.heightMode) != MeasureMode::Exactly) return widthMoved || heightMoved;
    // (Percentage limits along its line hold it as HeldByPercentLimitSince has it.)
    const bool limitsAlong = row ? s.minWidth.unit == Unit::Percent || s.maxWidth.unit == Unit::Percent
                                 : s.minHeight.unit == Unit::Percent || s.maxHeight.unit == Unit::Percent;
    if (limitsAlong) return false;
    const float across = row ? c.resultHeight : c.resultWidth;
    const auto movedAndHolding = [&](const Value& limit, bool isMin, float then, float now) {
        const auto holds = [&](float owner) {
            const float length = limit.Resolve(owner);
            return isMin ? length >= across : length <= across;
        };
        return moved(limit, then, now) && (holds(then) || holds(now));
    };
    const float then = row ? c.ownerHeight : c.ownerWidth;
    const float now = row ? k.ownerHeight : k.ownerWidth;
    return movedAndHolding(row ? s.minHeight : s.minWidth, true, then, now) ||
           movedAndHolding(row ? s.maxHeight : s.maxWidth, false, then, now);
}

// Whether a measured leaf stretched across a wrapping line, asked for
// exactly a main size (`c`), came to another one held by its percentage
// min or max along the line, and is asked now (`k`) for exactly that held
// size: the layout library measures it again for its line (words measured
// at their basis of 45 and held at their min of 100 % of a row 60 wide,
// two lines high, are measured again at 60 and come to one line). Not
// where its min is above its max there: held between the two, it keeps
// the measurement it was first held at (the same words under a max of
// 33.3 stay two lines high).
bool LayoutAlgorithm::HeldByPercentLimitSince(const Node& n, const CacheEntry& c, const CacheEntry& k)
{
    const int row = StretchedInWrappingLine(n);
    if (row < 0 || MinAboveMaxOn(n, row, row ? k.ownerWidth : k.ownerHeight)) return false;
    const bool exactly = (row ? c.widthMode : c.heightMode) == MeasureMode::Exactly &&
                         (row ? k.widthMode : k.heightMode) == MeasureMode::Exactly;
    const float asked = row ? c.width : c.height;
    if (!exactly || SameFloat(asked, row ? c.resultWidth : c.resultHeight) ||
        SameFloat(row ? k.width : k.height, asked))
        return false;
    const Style& s = n.m_style;
    return (row ? s.minWidth : s.minHeight).unit == Unit::Percent ||
           (row ? s.maxWidth : s.maxHeight).unit == Unit::Percent;
}

inline bool LayoutAlgorithm::PercentLimits(const Style& s)
{
    return s.minWidth.unit == Unit::Percent || s.maxWidth.unit == Unit::Percent ||
           s.minHeight.unit == Unit::Percent || s.maxHeight.unit == Unit::Percent;
}

// Under a node whose own size cannot depend on its owner and whose
// children are all plain leaves (no cache of their own, no baseline to
// place), a measurement is a function of the request alone. An earlier
// measurement of exactly this request under another owner answers it:
// a column measured for its row's line breaking is not measured again
// when the row, knowing its height, lays it out. The caller records the
// answer as if it had been worked out, so the cache holds what it would.
inline bool LayoutAlgorithm::LeavesOnly(Node& n)
{
    // Kept until the caches are dropped, as they are by any change to the
    // node's style, its children or theirs.
    if (!n.m_leavesOnlyKnown) LearnChildren(n);
    return n.m_leavesOnly;
}

inline void LayoutAlgorithm::LearnChildren(Node& n)
{
    bool leaves = n.m_style.alignItems != Align::Baseline;
    bool plain = leaves;
    bool staticChild = false;
    for (const Node* c : n.m_children) {
        // (Whether a child is measured or has children of its own is
        // asked of the bytes on its first line.)
        if (c->m_hasChildren || c->m_measured || c->m_style.alignSelf == Align::Baseline) leaves = false;
        plain = plain && !c->m_hasChildren && !c->m_measured && c->m_plainLeafStyle;
        staticChild = staticChild || IsStaticChild(*c);
    }
    n.m_leavesOnly = leaves;
    n.m_plainLeaves = plain && !n.m_children.empty();
    // Kept with them, so a container does not walk its children for
    // these on every pass.
    n.m_soleFlexChild = SoleFlexChild(n);
    n.m_childOnBaseline = ChildOnBaseline(n);
    n.m_staticChild = staticChild;
    n.m_fixedCrossKnown = false;
    n.m_leavesOnlyKnown = true;
}

// Such a node's measurement, with one look at its measurements: one of
// exactly this request under the same owner is a plain cache hit, one
// under another owner is recorded as if it had been worked out.
inline Size LayoutAlgorithm::MeasureLeavesOnly(Node& n, const CacheEntry& key, Direction dir)
{
    ++t_computeCount;
    // Only the measurements whose byte is the request's can be it; they
    // are looked at in the order of their slots, as the full scan looks
    // at them, so the same one answers.
    const uint8_t tag = MeasureTag(key);
    for (uint64_t candidates = TaggedAs(n, tag); candidates != 0; candidates &= candidates - 1) {
        int slot = std::countr_zero(candidates) / 8;
        const CacheEntry& c = n.m_measureCache[slot];
        // The sizes first: they tell measurements apart most often.
        if (SameFloat(c.width, key.width) && SameFloat(c.height, key.height) && c.widthMode == key.widthMode &&
            c.heightMode == key.heightMode && c.direction == key.direction) {
            // An earlier layout's measurement whose leaves took their
            // bases for it with the main size open is worked out again
            // (ItemBasesTakenSince), as from scratch it would be now,
            // unless one of this layout answers, which from scratch would
            // be there (LaterMeasurementOfThisLayout).
            if (ItemBasesTakenSince(n, slot)) [[unlikely]] {
                slot = LaterMeasurementOfThisLayout(n, key, {key.rawWidth, key.rawHeight}, slot);
                if (slot < 0) break;
            }
            const CacheEntry& a = n.m_measureCache[slot];
            const Size s{a.resultWidth, a.resultHeight};
            // Taken again, as a measurement the general lookup finds is
            // (NoteTakenAgain): the bases its leaves took for it count as
            // taken in this layout.
            NoteTakenAgain(n, slot);
            if (SameFloat(a.ownerWidth, key.ownerWidth) && SameFloat(a.ownerHeight, key.ownerHeight)) {
                --t_computeCount;
                return s;
            }
            KeepMeasurement(n, WithResult(key, s), tag);
            return s;
        }
    }
    // One worked out spans the work for it, as the general lookup's do.
    const ResultCount begun = t_resultsMade;
    const Size s = Compute(n, dir, key.width, key.widthMode, key.height, key.heightMode, key.ownerWidth,
                           key.ownerHeight, false);
    KeepMeasurement(n, WithResult(key, s), tag, begun);
    NoteAnswered(n, LastKeptSlot(n));
    return s;
}

// The size along its line a measured leaf is asked for, where it is asked
// for exactly its line's target (the only request the two helpers below
// change); none otherwise, or for a root.
inline float* LayoutAlgorithm::AskedExactlyAtTarget(const Node& c, const Item& it, float& w, MeasureMode wm,
                                                     float& h, MeasureMode hm)
{
    if (c.m_parent == nullptr) return nullptr;
    const bool mainRow = c.m_parent->m_axisMainRow;
    float& main = mainRow ? w : h;
    return (mainRow ? wm : hm) == MeasureMode::Exactly && SameFloat(main, it.target) ? &main : nullptr;
}

// A measured leaf with percentage edges held by its max below its
// padding and border is asked for the size its limits hold it at, as the
// layout library asks for it, though it comes to its padding and border:
// a measurement under an owner of another width then answers it where it
// was asked for the same size (on the same pixel), and it keeps the
// padding that owner gave it. One its line flexed is asked for the max
// its line held it at, one its line did not flex for its hypothetical
// size within its limits. So is one without limits held at its padding
// above its hypothetical size (the sole flexible item's share of a line
// of no room, from its basis of nothing): asked for that share, words 0
// high measured with their column's width open, their padding of 1 % of
// it nothing then, keep that measurement once the column is 77 wide.
inline void LayoutAlgorithm::AskHeldBelowPadding(const Node& c, const Item& it, float& w, MeasureMode wm, float& h,
                                                 MeasureMode hm, float ownerW, float ownerH)
{
    float* asked = AskedExactlyAtTarget(c, it, w, wm, h, hm);
    if (asked == nullptr) return;
    const bool mainRow = c.m_parent->m_axisMainRow;
    float& main = *asked;
    if (it.flexed) {
        if (SameFloat(it.target, it.pbMain) && it.flexMax < main) main = it.flexMax;
        return;
    }
    if (!SameFloat(it.target, it.pbMain) && !SameFloat(it.target, it.keepFloor)) return;
    float held = it.minAboveMax ? it.hyp : ClampWithin(it, it.hyp);
    const Value& mx = mainRow ? c.m_style.maxWidth : c.m_style.maxHeight;
    if (mx.unit == Unit::Percent) {
        const float ofInner = mx.Resolve(mainRow ? ownerW : ownerH);
        if (IsDefined(ofInner) && held > ofInner) held = ofInner;
    }
    if (held < main) main = held;
}

// A measured leaf whose line held it at its min above its max
// (MinHeldShortOfMax) is asked for its max along the line all the same,
// as the layout library asks for a size given exactly no larger than the
// max: its content is measured in that width, though its box comes to
// the min (words 41 wide under a max of 40 take two lines in a box 85
// wide). So is one whose basis is its content measured within the max:
// words of 60 under a max of 20 and a min of 40, their basis measured in
// the 10 their row offered them, are measured again at 20, three lines,
// not the six of their basis. The min and max are those its line
// resolved: a percentage max of the room the line shares out that comes
// below the min holds it so, though of the room its container was
// offered it did not (words 20 wide, of min 60 and max 25 %, in a row
// shrunk to nothing, are measured at nothing, one word to a line). That
// is the max as its line
// resolved it, a percentage of the room the line shared out, even where
// the room it is laid out in is smaller: words of width 10 %, min 40 and
// max 100 % in a row laid out at most 0 wide are measured at the 40
// their line held them at, though their box comes to 0.
inline void LayoutAlgorithm::AskAtMaxAlong(const Node& c, const Item& it, float& w, MeasureMode wm, float& h,
                                           MeasureMode hm)
{
    float* asked = AskedExactlyAtTarget(c, it, w, wm, h, hm);
    if (asked == nullptr) return;
    float& main = *asked;
    if (main > it.flexMax) main = it.flexMax;
}

// An item's layout. A plain leaf is worked out here as LayoutNode would,
// from the edges its container resolved for it with the same direction
// and owner: no call and no second resolution for most of a tree's nodes.
// Inlined into its callers, where it runs once or twice per item.
inline Size LayoutAlgorithm::LayoutItem(Node& c, size_t index, float w, MeasureMode wm, float h,
                                        MeasureMode hm, float ownerW, float ownerH, Direction dir,
                                        bool perform, Size open, bool asIs)
{
    // An exact size is handed on with the item's margins and taken back
    // inside (TakenBackFromMargins), as the layout library lays boxes out:
    // what the item's own items are sized from follows the float error of
    // that, down to whether a shrinking item's share stops a hair short of
    // nothing or a hair past it (120 between margins of 4 and 4.0075
    // comes to 120.0000076).
    const Item& it = t_items[index];
    const auto handOn = [&] {
        if (wm == MeasureMode::Exactly) w = TakenBackFromMargins(w, it.edges.MarginAxis(true));
        if (hm == MeasureMode::Exactly) h = TakenBackFromMargins(h, it.edges.MarginAxis(false));
    };
    // Asked of the item's first cache line, which the layout writes
    // anyway, not of its measure function on the next.
    // (MaxAcrossOfNothing: such a max is none, and so is the room across
    // it would refer to: a leaf with a min across comes to that min, one
    // without to its padding and border whatever its max.)
    // (Each rare change below goes through a copy of what it changes: a
    // size whose address is taken would be kept in memory on every item's
    // path.)
    const uint8_t openMaxAxis = OpenMaxAcross(it, wm, hm);
    OpenOwnerAcross(openMaxAxis, ownerW, ownerH);
    if (c.m_hasChildren || c.m_measured) {
        // The size its limits hold it at is worked out from the sizes its
        // line gave it, before the margins' round trip, and then handed
        // on as any size is.
        const OpenMaxScope openMax(c, openMaxAxis, it.maxAcrossRef);
        // (A container's items are rarely measured leaves: one test keeps
        // it off both of theirs.)
        if (c.m_measured) [[unlikely]] {
            if (c.m_edgePercent && !asIs) {
                float askedW = w, askedH = h;
                AskHeldBelowPadding(c, it, askedW, wm, askedH, hm, ownerW, ownerH);
                w = askedW, h = askedH;
            }
            if (it.minAboveMax || (it.flexMax >= 0 && it.flexMin > it.flexMax)) {
                float askedW = w, askedH = h;
                AskAtMaxAlong(c, it, askedW, wm, askedH, hm);
                w = askedW, h = askedH;
            }
        }
        handOn();
        return SizedAs(c, LayoutNode(c, w, wm, h, hm, ownerW, ownerH, dir, perform, open));
    }
    handOn();
    // (The request as it came is kept only where a leaf's percentages
    // look it up: a plain leaf's path stays as it was.)
    const RawRequest raw = c.m_ownerFree ? RawRequest{} : RawOf(w, wm, h, hm);
    NormalizeRequest(w, wm);
    NormalizeRequest(h, hm);
    if (!c.m_ownerFree) [[unlikely]]
        return SizedAs(c, PercentLeaf(c, it.edges, it.dir, w, wm, h, hm, ownerW, ownerH, perform, raw));
    return SizedAs(c, LayoutPlainLeaf(c, it.edges, it.dir, w, wm, h, hm, ownerW, ownerH, perform));
}

inline Size LayoutAlgorithm::Compute(Node& n, Direction dir, float w, MeasureMode wm, float h, MeasureMode hm,
                                     float ownerW, float ownerH, bool perform)
{
    Edges scratch;
    const Edges& e = ResolveEdges(n, dir, ownerW, scratch);
    if (perform) {
        StoreEdges(n, e, dir);
        n.m_layout.hadOverflow = false;
    }
    const float pbW = e.PaddingBorderAxis(true);
    const float pbH = e.PaddingBorderAxis(false);
    // Content is measured in the room offered, before the node's own
    // limits hold its size.
    const float offeredW = w, offeredH = h;
    if (wm == MeasureMode::Exactly) w = BoundExact(n, true, w, ownerW, pbW, e.MarginAxis(true));
    if (hm == MeasureMode::Exactly) h = BoundExact(n, false, h, ownerH, pbH, e.MarginAxis(false));

    if (n.m_children.empty()) {
        if (n.m_measure != nullptr && wm == MeasureMode::Exactly && hm == MeasureMode::Exactly)
            return MeasuredAtSize(n, offeredW, offeredH, ownerW, ownerH, e);
        if (n.m_measure != nullptr) {
            const Size m = MeasuredContent(n, offeredW, wm, offeredH, hm, pbW, pbH);
            return {wm == MeasureMode::Exactly ? w : HoldAxis(n, true, m.width + pbW, ownerW, pbW),
                    hm == MeasureMode::Exactly ? h : HoldAxis(n, false, m.height + pbH, ownerH, pbH)};
        }
        return {wm == MeasureMode::Exactly ? w : HoldAxis(n, true, pbW, ownerW, pbW),
                hm == MeasureMode::Exactly ? h : HoldAxis(n, false, pbH, ownerH, pbH)};
    }
    if (!perform && wm == MeasureMode::Exactly && hm == MeasureMode::Exactly) return {w, h};
    // Both container paths start from the same frame.
    Frame f;
    FillFrame(f, n, e, w, wm, h, hm, ownerW, ownerH, offeredW, offeredH);
    LeavesOnly(n);
    if (n.m_plainLeaves && !LinesCountStretchedAcross(f, perform) && !MinBelowEdgesAcross(f))
        return LayoutPlainLeaves(n, e, dir, f, perform);
    const float edgeRef[2] = {EdgeReference(n, true, offeredW, wm, ownerW, pbW, f.inner[0]),
                              EdgeReference(n, false, offeredH, hm, ownerH, pbH, f.inner[1])};
    return Container(n, e, dir, f, edgeRef, perform);
}

Size LayoutAlgorithm::ComputeOutOfLine(Node& n, Direction dir, float w, MeasureMode wm, float h, MeasureMode hm,
                                       float ownerW, float ownerH, bool perform)
{
    return Compute(n, dir, w, wm, h, hm, ownerW, ownerH, perform);
}

// A wrapping container laid out along the share of its container's room
// its percentage main size asks (ShareOfRoom), given its size across,
// has its lines count for the items at a space-* alignment past them as
// their stretched items were measured, across that whole size (see
// Container): the plain-leaf path does not keep those sizes, and leaves
// such a container to Container.
inline bool LayoutAlgorithm::LinesCountStretchedAcross(const Frame& f, bool perform)
{
    const int mainDim = f.mainRow ? 0 : 1;
    return f.shareOfRoom[mainDim] && perform && f.mode[1 - mainDim] == MeasureMode::Exactly;
}

// Whether a container's min across is below its padding and border: its
// leaves' percentage sizes across may then refer to room below nothing,
// which makes them no size (PercentAcrossBelowNothing), and the general
// path lays them out. (Undefined without limits: the plain path keeps
// those.)
inline bool LayoutAlgorithm::MinBelowEdgesAcross(const Frame& f)
{
    return f.minInner[f.mainRow ? 1 : 0] < 0.0f;
}

// A measured leaf given its size on both axes is not measured: the size
// is bound in its limits as any size given is (BoundExact), a min above
// the max winning unless the margins' round trip takes the size a hair
// past the max, as the layout library has it (an earlier result held at
// the max may answer the request instead: HeldAtEarlierMax).
inline Size LayoutAlgorithm::MeasuredAtSize(const Node& n, float w, float h, float ownerW, float ownerH,
                                            const Edges& e)
{
    return {BoundExact(n, true, w, ownerW, e.PaddingBorderAxis(true), e.MarginAxis(true)),
            BoundExact(n, false, h, ownerH, e.PaddingBorderAxis(false), e.MarginAxis(false))};
}

// A measured leaf given its size on both axes is answered by an earlier
// measurement that answers the request, and keeps what it comes to as
// a measurement otherwise, as the layout library keeps it: a later
// request for exact sizes on the same pixels (AxisMatches) takes that
// size, so a leaf shrunk by a fraction of a pixel keeps the whole width
// it was measured at.
Size LayoutAlgorithm::KeptMeasuredAtSize(Node& n, const CacheEntry& key, const RawRequest& raw, Size s)
{
    const int i = MatchingMeasurement(n, key, raw);
    if (i >= 0) {
        // Taken again, as a lookup's is (NoteKept): from scratch the
        // request would have been kept as this layout's measurement, and
        // a later request on the same pixel finds it so.
        NoteKept(n, i);
        return {n.m_measureCache[i].resultWidth, n.m_measureCache[i].resultHeight};
    }
    StoreResult(n, key, s, false);
    return s;
}

// What the items' percentage margins and insets refer to along an axis:
// the inner size, except that a box offered a size (exactly or at most)
// with a min on that axis refers them to that size held in its min and
// max less its padding and border, below nothing where those are the
// larger, as the layout library resolves them.
// An item sized across by its content, whose percentage max across
// refers to room below nothing (EdgeReference), has no max there: the
// layout library lets it come to its content (an item to stretch as it
// is measured; stretched, that max holds it: OpenMaxAcross). So
// does one whose percentage size across refers to that room, and so is
// none (PercentAcrossBelowNothing). It tells which side of the room its
// own layout then sees as none: 1 its width, 2 its height (0: no such
// max).
inline uint8_t LayoutAlgorithm::MaxAcrossOfNothing(const Node& c, bool mainRow, float edgeRef)
{
    if (!(edgeRef < 0)) return 0;
    const Value& mx = mainRow ? c.m_style.maxHeight : c.m_style.maxWidth;
    if (mx.unit != Unit::Percent || !(mx.Resolve(edgeRef) < 0)) return 0;
    if (Dimension(c, !mainRow).unit != Unit::Auto && !PercentAcrossBelowNothing(c, !mainRow, edgeRef)) return 0;
    return mainRow ? 2 : 1;
}

// Whether an item's max across of room below nothing (MaxAcrossOfNothing)
// is none as it is laid out at the sizes asked: not once it is stretched,
// given its size across exactly.
inline uint8_t LayoutAlgorithm::OpenMaxAcross(const Item& it, MeasureMode wm, MeasureMode hm)
{
    if (it.maxAcrossOfNothing == 0) return 0;
    const bool stretched = (it.maxAcrossOfNothing == 1 ? wm : hm) == MeasureMode::Exactly && it.align == Align::Stretch;
    return stretched ? 0 : it.maxAcrossOfNothing;
}

inline float LayoutAlgorithm::EdgeReference(const Node& n, bool row, float offered, MeasureMode mode, float owner,
                                            float pb, float inner)
{
    if (mode == MeasureMode::Undefined || n.m_noMinMax) return inner;
    if (!IsDefined((row ? n.m_style.minWidth : n.m_style.minHeight).Resolve(owner))) return inner;
    return BoundAxis(n, row, offered, owner, 0.0f) - pb;
}

// An item of such a column with no basis of its own and a percentage height.
bool LayoutAlgorithm::PercentHeightOpen(const Node& c, const Frame& f)
{
    return !IsDefined(c.m_basis.Resolve(f.inner[1])) && Dimension(c, false).unit == Unit::Percent;
}

// A column given exactly its padding and border, or less, whose min and
// max are both below them leaves its items room below nothing
// (FillLimits), as does one whose min leaves it less room than them
// (MinLeavesRoomBelowNothing): a measured leaf's or a ratio item's
// percentage height of that is no height, and the item comes to its
// content or its ratio's size, as the layout library measures it; other
// items come to nothing as in no room at all.
bool LayoutAlgorithm::LimitsLeaveMeasuredHeightsOpen(const Frame& f)
{
    return f.freeInner[1] < 0 && f.minInner[1] < 0;
}

// Takes an item's basis (TakeBasis), noting for one with percentage
// edges the width they referred to when it was first taken in this
// layout (RefloorsTakenBasis).
inline void LayoutAlgorithm::TakeItemBasis(Node& c, float basis, const float edgeRef[2], bool sole)
{
    if (sole) [[unlikely]]
        TakeSoleBasis(c);
    else
        TakeBasis(c, basis);
    if (c.m_edgePercent) [[unlikely]]
        NoteBasisMarginsRef(c, edgeRef[0]);
}

void LayoutAlgorithm::NoteBasisMarginsRef(Node& c, float marginRef)
{
    if (c.m_basisMarginsGeneration == t_layoutGeneration) return;
    c.m_basisMarginsGeneration = t_layoutGeneration;
    // First taken for a result of an earlier layout taken again now
    // (FirstTakenStamp), it keeps the width they referred to there: from
    // scratch it would be taken for that result, under that width (words
    // with a margin of 4 % taken under a column measured with its width
    // open count no margin in its longest column once that measurement is
    // taken again, though the column is measured 31 wide after).
    if (c.m_basisMade <= t_resultsBeforeLayout) return;
    c.m_basisMarginsRef = marginRef;
}

inline bool LayoutAlgorithm::MeasuredHeightOpen(const Node& c, const Frame& f)
{
    return (IsDefined(c.m_aspectRatio) || (c.m_measure != nullptr && c.m_children.empty())) &&
           PercentHeightOpen(c, f);
}

// A leaf held by limits of its own whose percentage height of such room
// is no height is measured for its basis as the layout library measures
// it, offered at most nothing: it comes to its min (a leaf of 33.3 % and
// a min of 10, in a column whose min of 5 leaves it 3 below its padding,
// takes 10 out of the column's line, not nothing). A leaf without limits
// comes to its padding and border either way.
inline bool LayoutAlgorithm::LeafHeightOpen(const Node& c, const Frame& f)
{
    return c.m_children.empty() && c.m_measure == nullptr && !c.m_noMinMax && PercentHeightOpen(c, f);
}

// An item with an aspect ratio whose main size is a percentage of room
// its container's min holds below nothing (EdgeReference: the room
// offered, exactly or at most, held in the container's limits, less its
// padding and border) has no main size of its own, as the layout library
// reads it: a size below nothing is none, and its size across gives its
// main size by its ratio (a row bordered 2 a side, of min 0, offered at
// most nothing, lays out a ratio leaf 10 % wide and 85 high at its
// ratio's 127.5 across, where it came to nothing).
inline bool LayoutAlgorithm::RatioPercentBelowNothing(const Node& c, const Frame& f, float mainRef)
{
    const int mainDim = f.mainRow ? 0 : 1;
    if (!IsDefined(c.m_aspectRatio) || !(mainRef < 0)) return false;
    if (IsDefined(c.m_basis.Resolve(f.inner[mainDim]))) return false;
    const Value& main = Dimension(c, f.mainRow);
    return main.unit == Unit::Percent && main.Resolve(mainRef) < 0;
}

// Whether an item's definite basis was taken earlier in this layout
// (ItemBasis): it keeps the padding and border it was held at then, as
// the layout library keeps it, though a percentage padding has come to
// refer to a width since.
inline bool LayoutAlgorithm::BasisTakenBefore(const Node& c, const Frame& f)
{
    const int mainDim = f.mainRow ? 0 : 1;
    return BasisTakenInThisLayout(c) && f.mode[mainDim] != MeasureMode::Undefined &&
           IsDefined(c.m_basis.Resolve(f.inner[mainDim]));
}

// Whether a row's item whose basis was taken earlier in this layout is
// held at its padding and border as they are now rather than as they were
// then: one with an aspect ratio and items of its own, with margins along
// the row, as the layout library holds it (its line counts a percentage
// padding that has come to refer to a width, and its ratio takes its
// cross size from that) where it is stretched across. A leaf, an item with
// no such margins, or one aligned otherwise or given a height of its own
// (which no stretch passes) keeps what it had: its ratio gives it the cross
// size of that, though its box comes to its padding.
inline bool LayoutAlgorithm::RefloorsRatioBasis(const Node& c, const Item& it, bool mainRow)
{
    if (!mainRow || !IsDefined(c.m_aspectRatio) || c.m_children.empty() || it.mLead + it.mTrail == 0.0f ||
        it.align != Align::Stretch)
        return false;
    const Unit across = Dimension(c, false).unit;
    return across == Unit::Auto || across == Unit::Undefined;
}

// Whether a column's item whose basis was taken earlier in this layout,
// below the padding and border it has now, is held at these again: it
// is where the basis was first taken while its percentage margins
// referred to another width than now, or to none (its container
// measured with its width open or within other room), as the layout
// library holds it. A basis of nothing under a percentage padding that
// has come to refer to a width then counts that padding in its line (an
// aspect ratio takes its width from it), where with margins in points,
// the same width then, or along a row it keeps the padding it had. A
// measured leaf keeps its measurement either way. A basis first taken
// for a result of an earlier layout taken again now keeps the width noted
// there (NoteBasisMarginsRef), though this layout has not noted it yet (a
// ratio leaf's basis of 33.3 % taken while its box was measured with its
// width open, under its padding of 7 % of 120 once laid out, is held at
// that padding, as from scratch, so its ratio gives it 12.6 across).
bool LayoutAlgorithm::RefloorsTakenBasis(const Node& c, const Item& it, float marginRef)
{
    const bool noted = c.m_basisMarginsGeneration == t_layoutGeneration || c.m_basisMade <= t_resultsBeforeLayout;
    if (!noted || SameFloat(c.m_basisMarginsRef, marginRef) || !(it.basis < it.pbMain) || c.m_measure != nullptr)
        return false;
    if (IsDefined(c.m_aspectRatio) && !StretchedWithoutWidth(c, it)) return false;
    for (const Value& m : c.m_edgeMargin)
        if (m.unit == Unit::Percent) return true;
    return false;
}

// Whether a column's item is stretched across with no width of its own:
// only then does its aspect ratio take its width from the padding its
// line holds it at again (RefloorsTakenBasis); given a width, or aligned
// otherwise, it keeps the width of the basis it had (a ratio leaf 2 wide
// held at its 4 % paddings of 100 below its basis of nothing stays 2
// wide, as the layout library lays it out, not 1.5 times their 8).
inline bool LayoutAlgorithm::StretchedWithoutWidth(const Node& c, const Item& it)
{
    const Unit across = Dimension(c, true).unit;
    return it.align == Align::Stretch && (across == Unit::Auto || across == Unit::Undefined);
}

// Whether a node's min on an axis (the width where `row`) is above its
// max there, both of `reference`.
inline bool LayoutAlgorithm::MinAboveMaxOn(const Node& c, bool row, float reference)
{
    const float lo = (row ? c.m_style.minWidth : c.m_style.minHeight).Resolve(reference);
    const float hi = (row ? c.m_style.maxWidth : c.m_style.maxHeight).Resolve(reference);
    return lo > hi;
}

// Gives a laid-out item another size on an axis, its own items placed
// as they were from the side they start at (PlaceInHeldBox).
inline void LayoutAlgorithm::SetHeldSize(Node& c, const Item& it, bool row, float size)
{
    const float laidW = c.m_width, laidH = c.m_height;
    (row ? c.m_width : c.m_height) = size;
    PlaceInHeldBox(c, it.edges, laidW, laidH, true);
}

// Laid out again at its line's size in a wrapping container, an item
// whose min main size is above its max comes to its main size held as
// the layout library holds a size of its own (HoldAxis: a size above
// the max comes to the max), its own items placed as they were from the
// side they start at (PlaceInHeldBox); a measured leaf keeps its size,
// unless a baseline row stretched it past its room or its wrapped line
// stretched it to another size across, so that it was measured again
// (measuredToo): words of a min of 50 and a max of 30, 20 high on a line
// a sibling makes 25 high, come to 30 wide, where on a line as high as
// their own margin box they stay at 50. Its percentage limits refer to
// the room its container was offered, held in the container's own
// limits (`innerMain`), not to the size the container came to, as in a
// wrapping container so beside a baseline: a row of open width that
// comes to 172 leaves an item with a min of 75 % and a max of 120 at
// nothing there. Where the container's min leaves that room below
// nothing (Frame::itemOwner), a percentage max of it limits nothing, so
// the min holds (a leaf of min 10 and max 50 % in a wrapping row whose
// padding passes its width keeps its 10).
inline void LayoutAlgorithm::HoldMainLaidOutAgain(Node& c, Item& it, bool mainRow, float innerMain, bool stretched,
                                                  bool measuredToo)
{
    if (c.m_noMinMax || (c.m_measure != nullptr && !measuredToo) || !MinAboveMaxOn(c, mainRow, innerMain)) return;
    // With margins across and left and right that sum to nothing, the
    // library keeps the item as its line first sized it, its min winning,
    // unless the line stretched it to another size across.
    const float horizontalMargins = mainRow ? it.mLead + it.mTrail : it.cLead + it.cTrail;
    if (!stretched && std::fabs(horizontalMargins) < kEpsilon && std::fabs(it.cLead + it.cTrail) < kEpsilon)
        return;
    // Handed that size with its margins, it takes them back first; held
    // as a size of its own, it is no less than its padding and border
    // read in its own direction (not its container's: RowItemPaddingBorder).
    it.target = HoldAxis(c, mainRow, TakenBackFromMargins(it.target, it.mLead + it.mTrail), innerMain,
                         it.edges.PaddingBorderAxis(mainRow));
    SetHeldSize(c, it, mainRow, it.target);
}

// A measured leaf of a wrapping line, with no main size of its own,
// whose percentage min, above its max, took it past the size its line
// gave it, and whose content goes past that max there, still takes only
// the max in its line, as the layout library places it: the items after
// it stay where the line put them, though its box reaches past. One
// whose content comes within its max moves its line on by its min:
// words one line high, of min 75 % and max 10 in a column 40 high, push
// the box after them 30 down; two lines high they push it 10 down.
inline bool LayoutAlgorithm::MeasuredMinPastLine(Node& c, const Item& it, bool mainRow, const float (&inner)[2],
                                                 float laid)
{
    const Unit own = DimensionValue(c.m_style, mainRow).unit;
    const float innerMain = inner[mainRow ? 0 : 1];
    return c.m_measure != nullptr && !c.m_noMinMax && laid > it.target + kEpsilon && !IsDefined(it.minMain) &&
           (own == Unit::Undefined || own == Unit::Auto) && MinAboveMaxOn(c, mainRow, innerMain) &&
           ContentPastMax(c, it, mainRow, inner[mainRow ? 1 : 0]);
}

// Whether a leaf's content, measured within the room its line has
// across, reaches past its absolute max along the main axis (a
// percentage max is taken as reached; a max below the padding and
// border, which hold the box anyway, never is).
bool LayoutAlgorithm::ContentPastMax(Node& c, const Item& it, bool mainRow, float innerCross)
{
    const float hi = (mainRow ? c.m_style.maxWidth : c.m_style.maxHeight).Resolve(kUndefined);
    if (!IsDefined(hi)) return true;
    if (hi < it.pbMain) return false;
    const float pbW = it.edges.PaddingBorderAxis(true), pbH = it.edges.PaddingBorderAxis(false);
    const float room = innerCross - it.cLead - it.cTrail;
    const MeasureMode mode = IsDefined(room) ? MeasureMode::AtMost : MeasureMode::Undefined;
    const Size content = mainRow ? MeasuredContent(c, kUndefined, MeasureMode::Undefined, room, mode, pbW, pbH)
                                 : MeasuredContent(c, room, mode, kUndefined, MeasureMode::Undefined, pbW, pbH);
    return (mainRow ? content.width + pbW : content.height + pbH) > hi + kEpsilon;
}

// So, across, does one whose min cross size is above its max, laid out
// (again or for the first time) at the size its wrapped line stretches
// it to, as the layout library hands it that size: past the max it
// comes to the max, short of it to the min, its own items placed as
// they were laid out at the stretched size; a measured leaf keeps its
// size, unless its line stretched it past its max, to another size
// across than it came to, so that it was measured again (`measuredToo`):
// words of a min height of 60 and a max of 33.3 on a wrapped line 120
// high come to 33.3 (stretched short of the max, they keep their size).
inline void LayoutAlgorithm::HoldCrossLaidOutAgain(Node& c, Item& it, bool mainRow, float stretched, float innerCross,
                                                   bool measuredToo)
{
    const bool row = !mainRow;
    if (c.m_noMinMax || (c.m_measure != nullptr && !measuredToo) || !MinAboveMaxOn(c, row, innerCross)) return;
    // Handed that size with its margins, it takes them back first.
    const float handed = TakenBackFromMargins(stretched, it.cLead + it.cTrail);
    if (c.m_measure != nullptr && !(handed > (row ? c.m_style.maxWidth : c.m_style.maxHeight).Resolve(innerCross)))
        return;
    it.cross = HoldAxis(c, row, handed, innerCross, it.edges.PaddingBorderAxis(row));
    SetHeldSize(c, it, row, it.cross);
}

// An item a wrapped line leaves as it is (as large across as the line,
// StretchesIntoLine) keeps the size across it came to, as the layout
// library keeps it, where its min there is above its max: laid out
// again at exactly that size, its min would take it further (a box
// held at its max of 0, so at its padding of 2, is not taken to its
// min of 10).
void LayoutAlgorithm::KeepCrossAsLaid(Node& c, Item& it, bool mainRow, float laid, float innerCross)
{
    const bool row = !mainRow;
    if (c.m_measure != nullptr || SameFloat(it.cross, laid) || !MinAboveMaxOn(c, row, innerCross)) return;
    it.cross = laid;
    SetHeldSize(c, it, row, laid);
}

// In a row with an item on its baseline, the layout library stretches
// its items once more to the room the line's items take (`lineAcross`),
// laying out again one with a margin on any side, or one whose size
// across is not that room already (without margins, stretched to it, its
// first layout stands). Laid out so, its size on either axis is held as
// the library holds a size it was handed (HoldAxis): where its min is
// above its max, a size past the max gives way to the max (a row 10 high
// beside an item 16 high on its baseline holds an item of min width 85
// and max width 10 at 10; one of min height 85 and max height 40 beside
// a box 100 high comes to 40).
inline bool LayoutAlgorithm::StretchedAgainBesideBaseline(const Item& it, bool baselineRow, float lineAcross,
                                                          bool mainRow, float innerCross, float reference)
{
    if (!baselineRow || !(it.needsStretch || it.stretchedKnown)) return false;
    if (it.mLead != 0.0f || it.mTrail != 0.0f || it.cLead != 0.0f || it.cTrail != 0.0f) return true;
    // (One stretched to the items, not to the container, is stretched to
    // that room at once: laid out again past the container's, or where it
    // is not that room's size, as its limits held it there: laid out
    // again, it is held as a size it was handed is.)
    if (StretchedToItems(it, baselineRow))
        return lineAcross > innerCross + kEpsilon || !SameFloat(lineAcross, it.cross);
    return !SameFloat(lineAcross, StretchedFirst(it, mainRow, innerCross, reference));
}

// A container stretched again beside a baseline is first laid out at its
// first stretch, across the container's room, as the layout library lays
// it out before it aligns the line on its baselines: the percentage bases
// its items take there are the ones they keep (a column stretched first to
// the nothing a max holds its row at, then to the 10 its line's items
// take, holds a leaf of basis 75 % at nothing, not 7.5).
void LayoutAlgorithm::LayOutAtFirstStretch(Node& c, size_t index, float main, float first, bool mainRow,
                                           float ownerWidth, float ownerAcross, Direction dir)
{
    if (mainRow)
        LayoutItem(c, index, main, MeasureMode::Exactly, first, MeasureMode::Exactly, ownerWidth, ownerAcross, dir,
                   true);
    else
        LayoutItem(c, index, first, MeasureMode::Exactly, main, MeasureMode::Exactly, ownerAcross, ownerWidth, dir,
                   true);
}

// The size across the library stretches such an item to first, across
// the container's room (an item stretched at once is laid out so already).
// (Its percentages refer to the room the container was laid out in.)
inline float LayoutAlgorithm::StretchedFirst(const Item& it, bool mainRow, float innerCross, float reference)
{
    if (it.stretchedKnown || !it.needsStretch || StretchedToItems(it, true)) return it.cross;
    return StretchedToContainer(it, mainRow, innerCross, reference) - it.cLead - it.cTrail;
}

// An item's main size held at its percentage max of the container's
// inner main size, never below its padding and border.
inline float LayoutAlgorithm::HeldAtInnerMax(const Item& it, bool mainRow, float innerMain)
{
    const Node& c = *it.node;
    if (c.m_noMinMax) return it.target;
    const Value& mx = mainRow ? c.m_style.maxWidth : c.m_style.maxHeight;
    if (mx.unit != Unit::Percent) return it.target;
    const float held = mx.Resolve(innerMain);
    return IsDefined(held) && it.target > held ? std::max(held, it.pbMain) : it.target;
}

// Whether an item without limits that its line does not flex can be
// kept (KeepMain) at other than its hypothetical size: its floor is
// above that size, or the size is one that no difference takes back.
inline bool LayoutAlgorithm::KeptOffHypothetical(const Item& it)
{
    return !(it.keepFloor <= it.hyp && std::isfinite(it.hyp));
}

// The auto margins along a row that the root of a tree given no
// direction counts on its lines, as the layout library counts them: it
// reads its items' margins there in no direction, so a start or end
// margin counts for nothing, and a left or right one (or the
// horizontal or all-edge one) counts though a start or end margin
// overrides it where the item is placed. So an item whose end margin
// is auto leaves its line's room to justify-content, and one whose left
// margin is auto beneath an end margin of points takes a share of the
// room that no margin then places.
inline uint8_t LayoutAlgorithm::AutoMarginsWithoutDirection(const Style& cs)
{
    const auto isAuto = [&](int side) {
        for (const int edge : {side, static_cast<int>(Edge::Horizontal), static_cast<int>(Edge::All)})
            if (cs.margin[edge].unit != Unit::Undefined) return cs.margin[edge].unit == Unit::Auto;
        return false;
    };
    return static_cast<uint8_t>(int(isAuto(kLeft)) + int(isAuto(kRight)));
}

// What a container's items take from its children that no pass
// changes (Node::ItemFacts), learnt for the direction it is laid out in.
void LayoutAlgorithm::LearnItemFacts(Node& n, Direction dir, const Frame& f)
{
    const Style& s = n.m_style;
    const bool mainRow = f.mainRow;
    const int mainLead = f.mainLead;
    const int crossStart = f.crossStart;
    n.m_itemFacts.clear();
    n.m_itemFacts.reserve(n.m_children.size());
    n.m_itemsPlain = true;
    for (Node* c : n.m_children) {
        const Style& cs = c->m_style;
        Node::ItemFacts& x = n.m_itemFacts.emplace_back();
        x.node = c;
        x.kind = cs.display == Display::None                ? Node::ItemFacts::kHidden
                 : cs.positionType == PositionType::Absolute ? Node::ItemFacts::kAbsolute
                                                             : Node::ItemFacts::kInFlow;
        x.dir = ResolveDirection(cs, dir);
        x.align = LineItemAlign(s, cs, mainRow);
        x.grow = c->m_grow;
        x.shrink = c->m_shrink;
        RefreshEdgeStyle(*c, x.dir);
        const bool* marginAuto = c->m_fixedEdges.marginAuto;
        x.autoMainLead = marginAuto[mainLead];
        x.autoMainTrail = marginAuto[Opposite(mainLead)];
        x.autoCrossLead = marginAuto[crossStart];
        x.autoCrossTrail = marginAuto[Opposite(crossStart)];
        // Which margins are auto is read in the container's
        // direction, as the layout library reads it, though their
        // lengths are read in the item's.
        if (x.dir != dir) {
            const auto isAuto = [&](int edge) { return EdgeValue(cs.margin, edge, dir).unit == Unit::Auto; };
            x.autoMainLead = isAuto(mainLead);
            x.autoMainTrail = isAuto(Opposite(mainLead));
            x.autoCrossLead = isAuto(crossStart);
            x.autoCrossTrail = isAuto(Opposite(crossStart));
        }
        x.countedAutoMain = static_cast<uint8_t>(int(x.autoMainLead) + int(x.autoMainTrail));
        if (mainRow && n.m_parent == nullptr && t_rootWithoutDirection) [[unlikely]]
            x.countedAutoMain = AutoMarginsWithoutDirection(cs);
        // Read in the container's direction too along a row, where a
        // percentage there may refer to the room of each pass.
        x.fixedMain = !c->m_edgePercent && (!mainRow || x.dir == dir);
        x.pbMain = x.fixedMain ? c->m_fixedEdges.PaddingBorderAxis(mainRow) : 0.0f;
        if (x.kind == Node::ItemFacts::kInFlow &&
            (IsDefined(c->m_aspectRatio) || x.align == Align::Baseline || c->m_edgeHasInset || x.autoMainLead ||
             x.autoMainTrail || x.autoCrossLead || x.autoCrossTrail || x.countedAutoMain != 0))
            n.m_itemsPlain = false;
    }
    n.m_itemFactsDirection = dir;
}

// Most containers do not wrap, and their items have no aspect ratio, no
// auto margin and no inset, and none sits on the baseline (Node::
// m_itemsPlain): their layout is built without the tests of those,
// which every item would otherwise pay.
inline Size LayoutAlgorithm::Container(Node& n, const Edges& e, Direction dir, const Frame& f,
                                       const float (&edgeRef)[2], bool perform)
{
    if (n.m_itemFactsDirection != dir) LearnItemFacts(n, dir, f);
    return n.m_itemsPlain && !f.wrap ? ContainerOf<true>(n, e, dir, f, edgeRef, perform)
                                     : ContainerOf<false>(n, e, dir, f, edgeRef, perform);
}

template <bool PlainItems>
Size LayoutAlgorithm::ContainerOf(Node& n, const Edges& e, Direction dir, const Frame& f, const float (&edgeRef)[2],
                                  bool perform)
{
    const Style& s = n.m_style;
    const bool mainRow = f.mainRow;
    const int mainDim = mainRow ? 0 : 1;
    const int crossDim = 1 - mainDim;
    const bool wrap = !PlainItems && f.wrap;
    const int mainLead = f.mainLead;
    const int crossStart = f.crossStart;
    const float (&avail)[2] = f.avail;
    const MeasureMode (&mode)[2] = f.mode;
    const float (&pb)[2] = f.pb;
    const float (&inner)[2] = f.inner;
    const float gapMain = f.gapMain;
    const float gapCross = f.gapCross;
    if (!perform && !wrap && mode[mainDim] == MeasureMode::Exactly) {
        Size fixed;
        if (MeasureFixedCross(n, dir, f, fixed)) {
            if (const Node* sole = SoleFlexItem(n, f)) [[unlikely]]
                TakeSoleShareOfFixedCross(n, sole);
            return fixed;
        }
    }
    ScratchMark mark;

    // Flex base sizes and hypothetical main sizes.
    const Node* sole = SoleFlexItem(n, f);
    // (Known once for the container: its items' percentage heights then
    // have no size, MinLeavesRoomBelowNothing.)
    const bool percentHeightsOpen = !mainRow && f.inner[1] == 0 && !n.m_noMinMax && MinLeavesRoomBelowNothing(f);
    const bool measuredHeightsOpen =
        !mainRow && f.inner[1] == 0 && !n.m_noMinMax && !percentHeightsOpen && LimitsLeaveMeasuredHeightsOpen(f);
    const size_t first = t_items.size();
    f.itemLimits = false;
    bool keptOff = false; // see KeptOffHypothetical
    for (const Node::ItemFacts& facts : n.m_itemFacts) {
        Node* c = facts.node;
        // (Most items are in flow: one test passes them.)
        if (facts.kind != Node::ItemFacts::kInFlow) [[unlikely]] {
            if (facts.kind == Node::ItemFacts::kAbsolute) t_absolute.push_back(c);
            else if (perform) ZeroLayout(*c);
            continue;
        }
        // Filled in place: a record this size built on the stack and
        // copied in costs more than the rest of its setup. Every field is
        // written here before anything reads it.
        const size_t index = t_items.size();
        {
            Item& it = t_items.emplace_back();
            it.node = c;
            it.needsStretch = false;
            it.stretchedKnown = false;
            it.laidOutUnderLines = it.keptAsAsked = false;
            it.measuredCross = kUndefined;
            it.laidOutAtContent = false;
            it.countsAsContent = false;
            it.performed = false;
            it.boxPastMeasure = it.boxAtCount = it.boxAtMax = false;
            if constexpr (!PlainItems) it.laidOutBesideColumn = it.boxPastMeasureAcross = false;
            it.target = 0;
            it.cross = 0;
            it.baseline = 0;
            it.mainPos = 0;
            it.crossPos = 0;
            it.dir = facts.dir;
            it.edges = ResolveEdges(*c, it.dir, edgeRef[0], it.edges);
            it.align = facts.align;
            it.grow = facts.grow;
            it.shrink = facts.shrink;
            it.mLead = it.edges.margin[mainLead];
            it.mTrail = it.edges.margin[Opposite(mainLead)];
            it.autoMainLead = facts.autoMainLead;
            it.autoMainTrail = facts.autoMainTrail;
            it.countedAutoMain = facts.countedAutoMain;
            it.cLead = it.edges.margin[crossStart];
            it.cTrail = it.edges.margin[Opposite(crossStart)];
            it.autoCrossLead = facts.autoCrossLead;
            it.autoCrossTrail = facts.autoCrossTrail;
            it.pbMain = facts.fixedMain ? facts.pbMain
                                        : RowItemPaddingBorder(*c, it.dir, dir, mainRow,
                                                               it.edges.PaddingBorderAxis(mainRow), inner[0]);
            if (c->m_noMinMax) {
                // (Its line leaves these as they are: ResolveLines.)
                it.minMain = it.maxMain = it.flexMin = it.flexMax = kUndefined;
                it.maxAcrossOfNothing = 0;
            } else {
                f.itemLimits = true;
                it.rowContent = kUndefined;
                // A percentage min main size refers to the room the
                // container was itself offered, as the layout library
                // resolves it; the item laid out at its size still comes
                // to its min against the container's inner size.
                const Style& cs = c->m_style;
                it.minMain = (mainRow ? cs.minWidth : cs.minHeight).Resolve(f.owner[mainDim]);
                it.maxMain = (mainRow ? cs.maxWidth : cs.maxHeight).Resolve(f.owner[mainDim]);
                it.maxAcrossOfNothing = MaxAcrossOfNothing(*c, mainRow, edgeRef[crossDim]);
                it.maxAcrossRef = edgeRef[crossDim];
                c->m_minWinsAlongLine = mode[mainDim] != MeasureMode::Exactly;
            }
            it.minAboveMax = it.minMain > it.maxMain;
            it.keepFloor = it.pbMain;
            it.givenBasis = false;
            // A definite basis or main size needs no call; a content
            // size is measured. (Plain items have no aspect ratio.)
            const float definite = c == sole ? 0.0f
                                   : !PlainItems && RatioPercentBelowNothing(*c, f, edgeRef[mainDim]) ? kUndefined
                                   : (percentHeightsOpen && LeafHeightOpen(*c, f)) ||
                                             ((percentHeightsOpen || measuredHeightsOpen) && MeasuredHeightOpen(*c, f))
                                       ? kUndefined
                                       : ItemBasis(*c, f);
            if (IsDefined(definite)) {
                const bool takenBefore =
                    c != sole && BasisTakenBefore(*c, f) && (PlainItems || !RefloorsRatioBasis(*c, it, mainRow));
                const float floor = DefiniteBasisFloor(*c, it, dir, mainRow, facts.fixedMain, inner[0]);
                it.basis = c == sole ? 0.0f : takenBefore ? definite : std::max(definite, floor);
                // Nor is it handed more than that floor where its line does
                // not flex it: its own padding and border then take its box
                // past the size it is handed, and a min lets its room inside
                // come to less than nothing, as the layout library lays it out.
                if (c != sole && !takenBefore) {
                    if (floor < it.pbMain) [[unlikely]]
                        it.keepFloor = floor;
                    HeldAtOwnReading(it, dir, mainRow);
                }
                // A basis taken before holds the padding and border the
                // item had then: where its line does not flex it, it
                // keeps that basis though a percentage padding has come
                // to refer to a width since, as the layout library keeps
                // it (a measured leaf then keeps its measurement).
                if (takenBefore &&
                    !(c->m_edgePercent && !mainRow && RefloorsTakenBasis(*c, it, edgeRef[0])))
                    it.keepFloor = std::min(it.pbMain, it.basis);
                // The sole flexible item's basis of nothing is not raised
                // to its padding and border: its share is of the whole line.
                // It is held in its limits as any basis is (a min above the
                // max wins over a basis of nothing).
                it.hyp = HoldWithin(it, it.basis);
                keptOff = keptOff || (c != sole && KeptOffHypothetical(it));
                it.givenBasis = true;
                TakeItemBasis(*c, it.basis, edgeRef, c == sole);
                if (!PlainItems && c != sole) NoteFirstOwnBasis(*c, it.basis);
                continue;
            }
        }
        // Measuring may push nested records: the item is found again by index.
        // (The sizes with the height left open are written only where
        // they are handed on: most items are handed the frame's own.)
        const float* sizeRef = f.sizeRef;
        float heightOpen[2];
        if (measuredHeightsOpen && MeasuredHeightOpen(*c, f)) [[unlikely]] {
            heightOpen[0] = f.sizeRef[0];
            heightOpen[1] = kUndefined;
            sizeRef = heightOpen;
        }
        const float basis =
            KeptContentBasis(*c, FlexBasis(*c, index, mainRow, sizeRef, dir, edgeRef, f));
        TakeItemBasis(*c, basis, edgeRef);
        if (!PlainItems) NoteFirstOwnBasis(*c, basis);
        Item& it = t_items[index];
        it.basis = basis;
        // A measured leaf's content was held in its limits as it was
        // measured, and its line holds it again, as the layout library
        // does: where its max is below its min, content held at the max
        // takes the min out of the line, content held at the min the
        // max (HeldAtEarlierMax has it laid out as it was measured).
        it.hyp = HoldWithin(it, basis);
        HeldAtOwnReading(it, dir, mainRow);
        keptOff = keptOff || KeptOffHypothetical(it);
    }
    const size_t last = t_items.size();

    // Lines, then their flexible lengths. Nothing here lays out a
    // nested node, so the records stay where they are.
    const size_t firstLine = t_lines.size();
    f.basesPastRoom = BasesPastRoom(first, last, f);
    // Offered its main size at most, a wrapping container whose items fit
    // that room on one line breaks them only where negative margins bring
    // a line back within the room after it passed it; each line after the
    // first then breaks within the length the one before came to, as the
    // layout library breaks them, and the container is as long as its
    // longest line (WrapContent).
    if (!PlainItems && !f.basesPastRoom && mode[mainDim] == MeasureMode::AtMost) [[unlikely]]
        BreakLinesEachWithinTheLast(t_items.data(), first, last, f, t_lines);
    else
        BreakLinesOf(t_items.data(), first, last, f, t_lines);
    const size_t lastLine = t_lines.size();
    f.ownerMins = OwnerMinsHold(mode, crossDim, perform);
    // (Read only where the container fills the room it was offered.)
    f.heldPastRoom = f.basesPastRoom && FillsOfferedRoom(f, mainDim) && HeldOffBasis(first, last, f);
    if (!f.basesPastRoom && gapMain > 0.0f) [[unlikely]]
        f.basesPastRoom = f.heldPastRoom = GapsBesideOutOfFlowPassRoom(n, first, last, f);
    const float maxLineMain = ResolveLines(t_items.data(), t_lines.data() + firstLine, lastLine - firstLine, f);
    if (sole != nullptr && mainRow) [[unlikely]]
        SoleInOtherDirection(sole, dir, firstLine, lastLine, f);
    // An item that does not flex, held at a max below its padding and
    // border, comes out larger than it takes out of its line's room: only
    // its hypothetical size counts there, as the layout library counts
    // it. (One that flexed takes what it grew or shrank to, and the sole
    // flexible item as LineSpacing has it.) So does one held smaller by a
    // percentage max of room its line knows other than the container's
    // (ResolveLimitsIn): a content-sized box whose min is above its max
    // ends and centres its items in the max they pass, that item taking
    // out its hypothetical size though its box comes to the max.
    // (Without limits, nor an item kept off its hypothetical size, no
    // line holds any.)
    const bool someHeld = f.itemLimits || keptOff;
    for (size_t l = firstLine; l < lastLine; ++l) {
        // Summed in a local: the line's own field, which the items
        // could alias, would be stored and loaded again for every item.
        Line& line = t_lines[l];
        float held = 0;
        for (size_t i = line.begin; i < line.end && someHeld; ++i) {
            const Item& it = t_items[i];
            if (!it.flexed && it.node != sole) held += it.target - it.hyp;
        }
        line.held = held;
    }
    // Laid out at its main size, a container brings an item that does
    // not flex to a percentage max of its inner main size, though the
    // item takes its hypothetical size (held in the limits of the room
    // the container was offered) out of its line's room, as the layout
    // library has it: a measured leaf is not laid out at the larger size
    // an earlier measurement of it answers.
    // A container sized by its content whose items pass the room it was
    // offered counts some so once they are laid out (PastOfferedRoom).
    bool countedAtMax = false;
    if (f.itemLimits) {
        if (mode[mainDim] == MeasureMode::Exactly || FillsRoomPastBases(f, mainDim, lastLine - firstLine) ||
            RowHeldAtOwnMaxPastItems(f, firstLine))
            for (size_t i = first; i < last; ++i) {
                Item& it = t_items[i];
                if (!it.flexed && it.node != sole) it.target = HeldAtInnerMax(it, mainRow, inner[mainDim]);
            }
        else countedAtMax = PastOfferedRoom(f, firstLine);
    }
    // What its line counts the sole flexible item at, before its layout
    // takes its box elsewhere (LineSpacing).
    const float soleCounted = sole != nullptr ? CountedTarget(sole, first, last) : 0.0f;

    // Measured at a cross size known exactly, a container is as long as
    // its longest line of flex base sizes, unresolved and unclamped, as
    // the layout library measures it.
    if (!perform && mode[crossDim] == MeasureMode::Exactly) {
        const auto basisOf = [](const Item& it) { return it.basis; };
        const LineReaches longest = LongestLine(firstLine, lastLine, f, s, basisOf, true, LinesBoxLead(f, e));
        const float reach = WrapContent(f, mainDim, lastLine - firstLine, longest.fromEdge);
        const float box = LinesBox(lastLine - firstLine, f, e, longest, reach);
        const float mainSize = MeasuredMainSize(f, mainDim, reach, LinesMainSize(n, f, mainDim, reach, false, box),
                                               lastLine - firstLine, longest.fromEdge);
        return mainRow ? Size{mainSize, avail[crossDim]} : Size{avail[crossDim], mainSize};
    }

    // Hypothetical cross sizes.
    const bool oneWrappedLine = wrap && lastLine - firstLine == 1;
    const bool onBaseline = PlacesOnBaseline(n, mainRow);
    const bool baselineRow = !wrap && onBaseline;
    bool placedApart = false; // some item counts otherwise across its line when placed
    bool remeasured = false;  // some item was measured at another size across (Item::measuredCross)
    // Some line counts an item as its content (Item::countsAsContent).
    bool contentCounted = false;
    // Some item is laid out under its line, or at its content, once the
    // lines are sized (Item::laidOutUnderLines, laidOutAtContent): few
    // are, and the items are not looked through again for them.
    bool someUnderLines = false, someAtContent = false;
    // Some item's line counts it at less than align-content does (HeldRatioRecounted).
    bool heldRatioRecount = false;
    const bool crossKnown = !wrap && mode[crossDim] == MeasureMode::Exactly;
    // A wrapping container whose lines stretch, known exactly across,
    // whose items' bases fit in one line sizes its items to stretch
    // (those without auto margins across) at its size across less their
    // margins however large their content, as one that does not wrap
    // sizes them, and then stretches them to the line, which others
    // larger across may have made larger still, as the layout library
    // lays them out (over more lines, or bases past the main size, each
    // line is as large as its items' content, unless the one item whose
    // basis passes it has margins that leave it no room across:
    // SoleWithoutRoomAcross).
    const bool oneLineKnown = oneWrappedLine && s.alignContent == Align::Stretch &&
                              mode[crossDim] == MeasureMode::Exactly &&
                              (!BasesPassMainSize(n, f, first, last) || SoleWithoutRoomAcross(f, first, last));
    const bool basesPassMain = wrap && perform && BasesPassMainSize(n, f, first, last);
    // (Bases its items' items first take from here on: ForgetItemBases.)
    const ResultCount acrossBegun = PlainItems ? 0 : t_resultsMade;
    for (size_t i = first; i < last; ++i) {
        Item& it = t_items[i];
        Node& c = *it.node;
        const float crossMargins = it.cLead + it.cTrail;
        const float ratio = PlainItems ? kUndefined : c.m_aspectRatio;
        const bool autoCrossLead = !PlainItems && it.autoCrossLead;
        const bool autoCrossTrail = !PlainItems && it.autoCrossTrail;
        const bool noneAcross = PercentAcrossBelowNothing(c, !mainRow, edgeRef[crossDim]);
        const float crossStyle = noneAcross ? kUndefined : NodeDimension(c, !mainRow, f.sizeRef[crossDim]);
        // A percentage size across with nothing to resolve against keeps
        // the item at its content's size rather than stretching it,
        // unless the container's own size across is left open. Placed
        // line by line, a wrapping container's item is stretched
        // whatever its auto margins across, as the layout library
        // stretches it, and so is one without an aspect ratio in a row
        // with an item on its baseline, to the room the others take
        // there (StretchedToItems), not to the container's.
        const bool canStretch = it.align == Align::Stretch &&
                                (wrap || (baselineRow && !IsDefined(ratio)) ||
                                 (!autoCrossLead && !autoCrossTrail)) &&
                                (Dimension(c, !mainRow).unit != Unit::Percent ||
                                 mode[crossDim] == MeasureMode::Undefined || noneAcross);
        float cs_ = kUndefined;
        MeasureMode csm = MeasureMode::Undefined;
        Size openAcross{kUndefined, kUndefined};
        // Held at a max below its padding and border, or (with no size
        // across) below its min, an item with an aspect ratio gives its
        // line the cross size of its max; aligned to stretch with no size
        // across, it comes to the one of its size once placed, while one
        // given a size across keeps its max's. One whose min is above its max
        // gives it the cross size of the main size its line held it at,
        // before its padding and border held it any larger. One its line
        // grew or shrank takes the cross size of the size it came to,
        // held in the limits its line resolved (a percentage min of the
        // container's own size, not of the room it was offered).
        // (The sole flexible item can take that of its basis of nothing:
        // SoleHeldAtPaddingBorder.)
        bool ratioHeld = false;
        bool measuredFirst = false;
        if (IsDefined(ratio)) {
            measuredFirst = perform && RatioLeafMeasuredFirst(c, it, crossStyle, wrap);
            const bool soleHeld = &c == sole && SoleHeldAtPaddingBorder(i, mainRow, f, firstLine, lastLine);
            const float held = RatioMain(it, mainRow, soleHeld);
            ratioHeld = held < it.target || (!IsDefined(crossStyle) && held < it.minMain) ||
                        (!IsDefined(crossStyle) && held > ClampWithin(it, it.target)) ||
                        held < ClampWithin(it, it.target) || RatioPastTargetByOwnMin(c, mainRow, it.target, f);
            // The ratio reads the main size as the item gets it back,
            // handed on with its margins and taken back from them: the float
            // can differ in its last place, and a line's shrinking hangs on it.
            cs_ = RatioCross(mainRow, TakenBackFromMargins(held, it.mLead + it.mTrail), ratio);
            // Held at a percentage max across of the room offered
            // whether the container is measured or laid out, as one
            // given a size across is (below).
            if (!KeepsMeasuredAcross(c, it.dir)) cs_ = HeldAtMaxAcross(c, mainRow, cs_, inner[crossDim]);
            csm = MeasureMode::Exactly;
            // Beside a baseline it is then stretched to its line's items
            // all the same (StretchedToItems); in a wrapping container,
            // with an auto margin across, to its line, which counts it at
            // that cross size (not as its content: ratioStretch); and
            // so, whatever its margins, in a wrapping container whose
            // lines stretch (RatioStretchedByLines).
            const bool autoAcross = autoCrossLead || autoCrossTrail;
            it.needsStretch = ((baselineRow && !PercentAcrossOnBaseline(c, mainRow, f)) ||
                               (wrap && (autoAcross || RatioStretchedByLines(s)))) &&
                              canStretch && !IsDefined(crossStyle);
            if (wrap && RatioStretchedByLines(s) && HeldRatioRecounted(it, mainRow)) heldRatioRecount = true;
        } else if (IsDefined(crossStyle)) {
            // Measured too: a container sized by its content, offered
            // room across, comes to its item's size held at a percentage
            // max of that room, as the layout library measures it.
            cs_ = HeldAtMaxAcross(c, mainRow, crossStyle, inner[crossDim]);
            // The layout library offers that size with the margins and
            // takes them off again inside: the float that comes back can
            // differ in its last place, and a line's shrinking hangs on it.
            if (crossMargins != 0) cs_ = TakenBackFromMargins(cs_, crossMargins);
            csm = MeasureMode::Exactly;
        } else if (canStretch && (crossKnown || (oneLineKnown && !autoCrossLead && !autoCrossTrail)) &&
                   !(baselineRow && (autoCrossLead || autoCrossTrail))) {
            // Less than nothing inside its margins is asked for as it is
            // (RawMarginBoxMatches) by an item without limits.
            const float room = StretchRoom(f, crossDim, inner[crossDim]) - crossMargins;
            cs_ = c.m_noMinMax ? room : std::max(0.0f, room);
            if (perform) cs_ = StretchedWithin(c, mainRow, cs_, inner[crossDim], crossMargins, true);
            csm = MeasureMode::Exactly;
            it.stretchedKnown = true;
            it.needsStretch = oneLineKnown;
        } else {
            // A percentage size across that the container cannot resolve
            // yet (a width in a column, a height in a row) limits a
            // container item's content to that share of the room it was
            // offered, margins and all, and leaves a leaf's content
            // unlimited, as the layout library measures them. A max size
            // across takes the place of that share. A leaf without a
            // measure function whose limits or edges hold percentages is
            // offered the room at most all the same: its percentage min
            // then refers to that room, not to nothing.
            const Value& across = Dimension(c, !mainRow);
            const bool percentAcross = across.unit == Unit::Percent && !noneAcross;
            if (IsDefined(inner[crossDim]) && (!percentAcross || PercentBoundPlainLeaf(c))) {
                // A leaf with percentage edges is asked for less than
                // nothing as it is (LeafAskedBelowNothing).
                const float room = RoomBelowNothing(inner[crossDim], edgeRef[crossDim]) - crossMargins;
                cs_ = room < 0 && (noneAcross || LeafAskedBelowNothing(c)) ? room : std::max(0.0f, room);
                csm = MeasureMode::AtMost;
            } else if (IsDefined(inner[crossDim]) && !c.m_children.empty() &&
                       !IsDefined(MaxAcross(c, mainRow, inner[crossDim]))) {
                cs_ = std::max(0.0f, across.Resolve(inner[crossDim]));
                csm = MeasureMode::AtMost;
            }
            ConstrainToMax(c, !mainRow, !c.m_noMinMax && it.maxAcrossOfNothing ? kUndefined : inner[crossDim],
                           cs_, csm);
            if (percentAcross && csm == MeasureMode::Undefined)
                openAcross = OpenAcross(c, mainRow, across.Resolve(inner[crossDim]));
            it.needsStretch = canStretch;
        }
        it.crossAskedMode = csm;
        it.crossAsked = cs_;
        // A measured leaf a wrapping column given its width, or offered
        // one at most, is to stretch, unless its lines stretch, is laid
        // out with its width left open, as the layout library lays it
        // out: its line is as wide as its content at its main size, and
        // so are the others it stretches. (Measured at most the room, it
        // counts at that size while the items after its line are placed,
        // PastLine, and in the width of a column offered one at most.)
        float measuredAcross = kUndefined;
        if (perform && wrap && !mainRow && mode[0] != MeasureMode::Undefined && it.needsStretch &&
            csm == MeasureMode::AtMost && s.alignContent != Align::Stretch && c.m_children.empty() &&
            c.m_measure != nullptr) {
            measuredAcross = cs_;
            cs_ = kUndefined;
            csm = MeasureMode::Undefined;
        }
        // In a wrapping container whose lines are not stretched, such an
        // item with no size across, aligned to stretch, counts in its
        // line only as its content and is stretched to the line, though
        // a container sized by its content takes its ratio's cross; with
        // an auto margin across it counts at its ratio's cross there too.
        const bool ratioStretch = perform && wrap && s.alignContent != Align::Stretch && IsDefined(ratio) &&
                                  canStretch && !IsDefined(crossStyle) && !autoCrossLead && !autoCrossTrail;
        // A wrapping container lays out an item it is to stretch as
        // offered, then stretches it to its line, as the layout library
        // does: the lines are as large across as those layouts make
        // their items, not as their measurements do (see below), unless
        // align-content stretches them: they are then as large as their
        // items measured, as in a container that does not wrap (a box
        // whose column item has a percentage basis and a larger min
        // measures at that basis alone, and is stretched to its line's
        // share of the room).
        // (An item held so with a size across of its own is not
        // stretched: it keeps the cross size of its held main size.)
        // One with an auto margin across is not to stretch while it is
        // measured, so it is laid out as offered whatever its lines do:
        // a measurement at most no room comes to nothing, where laid out
        // it comes to its content (which then sizes its line).
        const bool laidOutForLine = wrap && s.alignContent != Align::Stretch;
        bool doPerform = perform &&
                         (!it.needsStretch || laidOutForLine || StretchedToItems(it, baselineRow) ||
                          (wrap && (autoCrossLead || autoCrossTrail))) &&
                         !ratioStretch &&
                         !(ratioHeld && it.align == Align::Stretch && !IsDefined(crossStyle) &&
                           !RatioKeptByAutoMarginAcross(it, wrap));
        const bool baseline = !PlainItems && it.align == Align::Baseline;
        if (baseline && perform) doPerform = true;
        // (Unless its bases pass the height it is offered: SizedByLongestColumn.
        // Only a wrapping container's items are: asked here too, that
        // takes the call out of the build for plain items.)
        bool underLinesUnlessPassing = false;
        if (doPerform && wrap && LaidOutUnderLines(it, s, wrap, baseline)) {
            underLinesUnlessPassing = SizedByLongestColumn(it, mainRow, mode[crossDim], csm);
            if (!underLinesUnlessPassing) {
                doPerform = false;
                it.laidOutUnderLines = someUnderLines = true;
            }
        }
        // The sole flexible item its line held at its padding and border,
        // from its basis of nothing, is laid out at that nothing (or at the
        // min that holds it: SoleHeldMain), as the layout library lays it out:
        // its box still comes to its padding and border, but a min lets the
        // room inside come to less than nothing, and its items' percentages
        // refer to that (a column bordered 1 with a min width of 0, in a row
        // 0 wide, takes its item's top margin of 2.5 % as -0.025).
        const bool soleHeld = &c == sole && SoleHeldAtPaddingBorder(i, mainRow, f, firstLine, lastLine);
        const float target = soleHeld ? SoleHeldMain(it) : it.target;
        measuredFirst = measuredFirst && doPerform;
        // Such a leaf, stretched to a size across known at once, is only
        // measured at that nothing, as the layout library measures it
        // before it stretches it: laid out then at the box it came to, an
        // earlier measurement of that box answers it first (words whose
        // top margin of 7 % was nothing while their column's width was
        // open measured 59 wide, and keep that width once their min of
        // 100 % has come to 60).
        const bool soleLeafMeasuredFirst = soleHeld && doPerform && !measuredFirst && !wrap &&
                                           it.stretchedKnown && c.m_measure != nullptr && !c.m_hasChildren;
        const OpenAbsoluteWidthScope openWidth(c, wrap && !mainRow && it.needsStretch &&
                                                      csm == MeasureMode::AtMost && c.m_hasChildren);
        // Whether that measurement is worked out, its items taking their
        // bases for it, or answered without them (UnderLinesColumnRoom).
        const unsigned long computedBefore = !PlainItems && it.laidOutUnderLines ? t_computeCount : 0;
        // (Measured at most the room before that layout, as the layout
        // library measures it: a leaf whose min is above its max comes
        // to its min so, and to its max laid out open after.)
        if (IsDefined(measuredAcross)) {
            t_items[i].measuredCross = LayoutItem(c, i, measuredAcross, MeasureMode::AtMost, target,
                                                  MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, false)
                                           .width;
            remeasured = true;
        }
        // The nested layout may grow the scratch stack: `it` is not used past it.
        const bool performNow = doPerform && !measuredFirst && !soleLeafMeasuredFirst;
        Size sz = mainRow ? LayoutItem(c, i, target, MeasureMode::Exactly, cs_, csm, f.itemOwner[0], f.itemOwner[1], dir,
                                       performNow, openAcross)
                          : LayoutItem(c, i, cs_, csm, target, MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir,
                                       performNow, openAcross);
        if (soleLeafMeasuredFirst) [[unlikely]]
            sz = LaidOutAtBoxItCameTo(c, i, mainRow, sz, cs_, csm, f, dir, openAcross, true);
        // (Measured at another size than its line gave it, it is laid out
        // only once the lines are sized.)
        const bool measuredOnly = !PlainItems && measuredFirst && !SameFloat(mainRow ? sz.width : sz.height, target);
        if (measuredFirst && !measuredOnly) {
            // Laid out, its min may take its box past the size it
            // measured (a percentage of the room it is laid out in,
            // where it measured under an owner left open): its line
            // still moves on by the measurement, as the layout library
            // places it. So its line is as large across as it measured
            // where it is to be stretched (not where an auto margin
            // across or a percentage size across of the room offered
            // keeps it as laid out): a ratio leaf 3 high whose min of
            // 25 % was nothing when it measured 2.25 wide leaves a box
            // centred in a column 2 wide, though it comes to 16 wide.
            const bool acrossAsMeasured = canStretch;
            const Size measured = sz;
            sz = mainRow ? LayoutItem(c, i, target, MeasureMode::Exactly, cs_, csm, f.itemOwner[0], f.itemOwner[1], dir, true,
                                      openAcross)
                         : LayoutItem(c, i, cs_, csm, target, MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, true,
                                      openAcross);
            t_items[i].boxPastMeasure = !SameFloat(mainRow ? sz.width : sz.height, target);
            const float laidCross = mainRow ? sz.height : sz.width;
            t_items[i].boxPastMeasureAcross =
                acrossAsMeasured && !SameFloat(laidCross, mainRow ? measured.height : measured.width);
            sz = measured;
            if (!acrossAsMeasured) (mainRow ? sz.height : sz.width) = laidCross;
        }
        // An item a wrapping container is to stretch whose own limits took
        // it to another main size than its line gave it (a percentage min
        // of the container's width, where its line had only the room the
        // container was offered to refer to) is laid out again at the size
        // it came to, its size across left open, as the layout library
        // lays it out before stretching it: words measured two lines high
        // at their basis of 45 and widened to 60 come to one line, and so
        // does their line. (Not one with an aspect ratio, whose size
        // across follows its main size, nor one whose min above its max
        // keeps its line's size: MeasuredMinPastLine; nor one held at a
        // min above its max that its line resolved: its content stays as
        // measured at the max, words 33 wide held at a min of 17.5 above a
        // max of 10 four lines high, and so does their line. Nor one an
        // auto margin across keeps from being stretched: it keeps the
        // content its basis was measured at, words 170 high at a width of
        // 5 held at a min of 65.25, and its line is as high.)
        if (!PlainItems && wrap && doPerform && !IsDefined(ratio) && t_items[i].needsStretch &&
            !t_items[i].minAboveMax && !t_items[i].autoCrossLead && !t_items[i].autoCrossTrail) [[unlikely]] {
            const float came = mainRow ? sz.width : sz.height;
            if (!SameFloat(came, target) && !MeasuredMinPastLine(c, t_items[i], mainRow, inner, came))
                sz = mainRow ? LayoutItem(c, i, came, MeasureMode::Exactly, kUndefined, MeasureMode::Undefined,
                                          f.itemOwner[0], f.itemOwner[1], dir, true)
                             : LayoutItem(c, i, kUndefined, MeasureMode::Undefined, came, MeasureMode::Exactly,
                                          f.itemOwner[0], f.itemOwner[1], dir, true);
        }
        // An item stretched to a size across known at once is laid out
        // there at its line's main size; the layout library lays it out
        // again, stretched, at the main size its box came to. Only where
        // its padding and border took its box past its line's size does
        // that differ: its min had let the room inside come to less than
        // nothing, and its items were ended and centred in that (a box
        // shrunk to its min of 5 under a padding and border of 9 ends its
        // item at its left border, 1, and laid out again at 9 at its
        // padding, 5). So does a leaf whose min is above its max, lifted
        // off a line's size within its max to its min: handed that min,
        // past the max, it comes to the max (BoundExact). Either way its
        // line moves on by the box it came to first. (Another leaf comes
        // to the same box again, or keeps it as an earlier request's.)
        if (!c.m_noMinMax && !wrap && doPerform && t_items[i].stretchedKnown && !soleLeafMeasuredFirst &&
            (PlainItems || !IsDefined(ratio))) [[unlikely]] {
            const float came = mainRow ? sz.width : sz.height;
            if (came > target && !SameFloat(came, target) &&
                (c.m_hasChildren || MinAboveMaxOn(c, mainRow, inner[mainDim])))
                sz = LaidOutAtBoxItCameTo(c, i, mainRow, sz, cs_, csm, f, dir, openAcross, false);
        }
        // Laid out at most its longest column, its line is as long as
        // that column as it was first measured: its items' bases,
        // taken again within it, may refer to that room now. Where that
        // measurement was answered without its items (offered no room, or
        // found in a cache), they still hold the bases of another width
        // than the one it is laid out in: its line is then as long as the
        // longest column of the bases that layout takes, as the layout
        // library sizes it (paddings of 7 % taken 44.66 high of the 319 a
        // column was first measured in are 6.25 high of its 44.66).
        float columnRoom = kUndefined;
        float columnMeasured = kUndefined; // what it measured before that layout
        if (someUnderLines && t_items[i].laidOutUnderLines && !underLinesUnlessPassing) [[unlikely]] {
            const bool answeredWithoutItems = t_computeCount == computedBefore;
            columnRoom =
                UnderLinesColumnRoom(c, t_items[i], mainRow, mode[crossDim], cs_, csm, target, f.itemOwner[0], f.itemOwner[1]);
            if (IsDefined(columnRoom)) {
                columnMeasured = mainRow ? sz.height : sz.width;
                sz = LayoutItem(c, i, target, MeasureMode::Exactly, columnRoom, MeasureMode::AtMost, inner[0],
                                inner[1], dir, true);
                if (answeredWithoutItems)
                    columnRoom = LongestColumnOf(c, cs_, inner[1], inner[0], false,
                                                 target - PaddingBorderAlong(c, true, inner[0]));
                t_items[i].laidOutUnderLines = false;
                doPerform = true;
            }
        }
        Item& done = t_items[i];
        done.cross = mainRow ? sz.height : sz.width;
        float column = IsDefined(columnRoom) ? columnRoom
                                             : LongestColumnAcross(c, done, wrap, mainRow, mode[crossDim], cs_, csm,
                                                                   doPerform, f.itemOwner[0], f.itemOwner[1]);
        if (underLinesUnlessPassing && !(IsDefined(column) && BasesPassColumnRoom(c, cs_, inner[0]))) {
            column = kUndefined;
            doPerform = false;
            done.laidOutUnderLines = someUnderLines = true;
        }
        if (IsDefined(column)) {
            // The lines after its own are placed past the size it was
            // measured to (PastLine): for one laid out at once at most its
            // longest column, the size it measured in the room it was
            // offered, before that layout.
            done.measuredCross = IsDefined(columnRoom) ? columnMeasured : done.cross;
            done.cross = column;
            remeasured = true;
        }
        done.lineCross = done.cross;
        // An item with an aspect ratio, stretched with no size across,
        // whose basis was taken earlier in this layout below the padding
        // it has now keeps its line's main size: the line moves on by
        // that and it keeps the cross size that gave, though its box
        // comes to its padding, as the layout library places it.
        // (One an auto margin across keeps from stretching is laid out at
        // once, and its line moves on by the box it came to.)
        const bool basisKept = !PlainItems && !autoCrossLead && !autoCrossTrail &&
                               KeepsBasisBelowPadding(done, !IsDefined(crossStyle) && !wrap);
        const float laidMain = mainRow ? sz.width : sz.height;
        if (!basisKept &&
            !(!PlainItems && wrap && MeasuredMinPastLine(c, t_items[i], mainRow, inner, laidMain)))
            done.target = laidMain;
        if (countedAtMax && !done.flexed && done.node != sole && !LiftedOnSharedLine(done, f, firstLine) &&
            !(MeasuredInOtherRoom(c, doPerform) && !done.minAboveMax))
            [[unlikely]] {
            const bool stretched =
                done.align == Align::Stretch && !IsDefined(crossStyle) && !autoCrossLead && !autoCrossTrail;
            if (CountedAtMaxOfOfferedRoom(done, f)) CountAtMaxOfOwnRoom(done, mainRow, OfferedMainRoom(f), stretched);
            else if (stretched && c.m_children.empty() && !c.m_measured) BoxAtMaxPastOfferedRoom(done, mainRow, f);
        }
        // One whose line counts its longest column is laid out again at
        // the size that line comes to.
        done.performed = doPerform && !IsDefined(column);
        if constexpr (!PlainItems) done.laidOutBesideColumn = doPerform && IsDefined(column);
        // An item with an aspect ratio and no size across, aligned to
        // stretch, that its own limits took to another main size than its
        // line gave it (a percentage min of its container's size) is
        // placed again at the cross size of the size it came to, as the
        // layout library lays it out. (Where an earlier measurement kept
        // the main size its line gave it, it measured first and kept that
        // size: RatioLeafMeasuredFirst.)
        if (doPerform && IsDefined(ratio) && !IsDefined(crossStyle) && done.align == Align::Stretch &&
            !wrap && !SameFloat(done.target, target))
            done.performed = false;
        // Beside items on a baseline, the others count by their own
        // baselines too where they are laid out already (LineCross).
        // (A baseline read may measure the item again, which may move the
        // records: `done` is not read past it.)
        if (onBaseline) {
            // (Whether it is sized by its style alone is asked only of an
            // item measured, not laid out: MeasuredBaselineOf.)
            const auto sizedByStyle = [&] {
                return (!wrap || mode[crossDim] != MeasureMode::Exactly) &&
                       (IsDefined(ratio) || IsDefined(crossStyle)) &&
                       IsDefined(NodeDimension(c, mainRow, f.sizeRef[mainDim]));
            };
            // A ratio leaf measured here and not laid out has no box of
            // this layout to sit on yet, unless its container laid it
            // out earlier in this layout: from scratch it has none, so no
            // baseline, whatever box an earlier layout left it (beside an
            // empty box on the baseline, a ratio leaf 123.4 high before a
            // sibling went kept the row 123.4 high across, where it is
            // stretched to the nothing the box takes).
            const bool noBoxYet = !PlainItems && measuredOnly && !PlacedInThisLayout(n);
            const float itemBaseline =
                noBoxYet  ? kUndefined
                : doPerform ? Baseline(c)
                            : MeasuredBaselineOf(done.cross, done.align, sizedByStyle(), c);
            t_items[i].baseline = itemBaseline;
        }
        // A container item is laid out once the lines are sized, at
        // most the cross size its ratio gives (LayoutAtContent).
        if (ratioStretch && !c.m_children.empty()) {
            Item& again = t_items[i];
            again.needsStretch = true;
            again.laidOutAtContent = again.countsAsContent = true;
            someAtContent = placedApart = true;
            contentCounted = true;
        } else if (ratioStretch) {
            const float main = t_items[i].target;
            const Size content = mainRow ? LayoutItem(c, i, main, MeasureMode::Exactly, kUndefined,
                                                      MeasureMode::Undefined, f.itemOwner[0], f.itemOwner[1], dir, false)
                                         : LayoutItem(c, i, kUndefined, MeasureMode::Undefined, main,
                                                      MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, false);
            Item& again = t_items[i];
            again.lineCross = mainRow ? content.height : content.width;
            // Its box may have come short of the main size its line asked
            // for (to an earlier request's, kept for the same margin box):
            // it counts in its line as measured at the cross size its ratio
            // gives that size, as the layout library counts it. (Lifted
            // past it by its padding and border, it keeps the one asked.)
            if (main < target && !SameFloat(main, target))
                again.cross = BoundAxis(c, !mainRow, RatioCross(mainRow, main, ratio), inner[crossDim],
                                        again.edges.PaddingBorderAxis(!mainRow));
            again.needsStretch = true;
            again.countsAsContent = true;
            placedApart = true;
            contentCounted = true;
        }
    }
    // A container sized by its content takes its items' sizes as they
    // came out (an item's min beats a smaller max there, though not in
    // the line's share of room), and reaches as far as its lines do once
    // the room its min leaves them is shared out.
    float mainSize = ContainerSize(n, f, mainDim, maxLineMain);
    if (mode[mainDim] != MeasureMode::Exactly) {
        const auto targetOf = [](const Item& it) { return it.target; };
        const LineReaches longest = LongestLine(firstLine, lastLine, f, s, targetOf, false, LinesBoxLead(f, e));
        const float content = WrapContent(f, mainDim, lastLine - firstLine, longest.fromEdge);
        mainSize =
            LinesMainSize(n, f, mainDim, content, perform, LinesBox(lastLine - firstLine, f, e, longest, content));
    }

    // (Bases past the room by a float step do not fit, as they do not where
    // the lines break: no tolerance, as the layout library compares them.)
    const bool basesFitRoom = perform && wrap && lastLine - firstLine > 1 && !onBaseline &&
                              mode[crossDim] == MeasureMode::Exactly && IsDefined(inner[mainDim]) &&
                              (f.shareOfRoom[mainDim] || OuterBases(f, first, last) <= inner[mainDim]);
    float linesCross = 0;
    float linesCrossAsMeasured = 0; // with items measured at most the room at that size (Item::measuredCross)
    for (size_t l = firstLine; l < lastLine; ++l) {
        t_lines[l].cross = LineCross(t_lines[l], false, onBaseline);
        t_lines[l].measured = remeasured ? MeasuredLineCross(t_lines[l], onBaseline) : t_lines[l].cross;
        if (!PlainItems && contentCounted)
            linesCrossAsMeasured += t_lines[l].measured + (l > firstLine ? gapCross : 0.0f);
        // Whose items' flex bases fit along the main axis, a wrapping
        // container given its size across measured the items it
        // stretches across that whole room, however its lines broke,
        // and its lines count so for the items placed past them
        // (PastLine), as the layout library counts them. So do the
        // lines of one offered its main axis as the share of its
        // container's room its percentage size asks (ShareOfRoom),
        // whether the bases fit that share or not.
        if (basesFitRoom) t_lines[l].measured = StretchedAcrossLine(f, t_lines[l].begin, t_lines[l].end);
        // (Only a line that reaches past the room can hold an item its
        // margins leave no room to be stretched in: StretchedWithoutRoom.)
        else if (wrap && perform && !onBaseline && mode[crossDim] == MeasureMode::Exactly &&
                 t_lines[l].cross >= inner[crossDim])
            t_lines[l].measured = StretchedWithoutRoom(f, t_lines[l], t_lines[l].measured);
        // Offered at most no room across, the container comes to its
        // lines as so measured, though they are laid out at their own;
        // offered at most some room, to its lines as measured at most
        // that room (Item::measuredCross), as the layout library sizes it.
        const bool sizedWithoutRoom = wrap && !onBaseline && mode[crossDim] == MeasureMode::AtMost &&
                                      t_lines[l].cross >= inner[crossDim] && inner[crossDim] <= 0;
        const float asSized =
            remeasured && mode[crossDim] == MeasureMode::AtMost ? t_lines[l].measured : t_lines[l].cross;
        const float sizing = sizedWithoutRoom ? StretchedWithoutRoom(f, t_lines[l], asSized) : asSized;
        linesCross += sizing + (l > firstLine ? gapCross : 0.0f);
    }
    const float crossSize = ContainerSize(n, f, crossDim, linesCross);
    if (!perform) return mainRow ? Size{mainSize, crossSize} : Size{crossSize, mainSize};
    // Lines whose items are laid out again under them are stacked at
    // the sizes those layouts give them, but align-content shares out
    // only the room their measured sizes left, as the layout library
    // shares it; so do lines that count an item with an aspect ratio as
    // its content, by the cross size its ratio gave it when measured,
    // with the others it measured at most the room at those sizes, not at
    // the open sizes they are laid out at.
    const float measuredLinesCross = contentCounted ? linesCrossAsMeasured : linesCross;
    bool underLines = false;
    for (size_t i = first, l = firstLine; i < last && someUnderLines; ++i) {
        while (i >= t_lines[l].end) ++l;
        if (!t_items[i].laidOutUnderLines) continue;
        // Percentages within the item now refer to its line's measured size.
        // (Its margins are taken off as one sum, as the layout library takes
        // them: one by one, a line as large as margins of 119.64 and 24.925
        // leaves a float's error of room, not none.)
        Item& it = t_items[i];
        float room = std::max(0.0f, t_lines[l].cross - (it.cLead + it.cTrail));
        // Only its children's insets in percentages, in a container
        // given its size across: they refer to the line as the layout
        // library measured it, with each item it stretches across the
        // whole room (StretchedAcrossLine), not as their content made it,
        // unless the items' bases passed the main size in a container
        // with room across, where the line as laid out is theirs. So too
        // where percentage sizes across within it refer to no room: its
        // margins across take more than the container's whole room (a
        // wrapping column with vertical margins of 4, in a row 3 high,
        // comes to the 6 of its item's border around a height of 33 %,
        // as it does around a height in points).
        const bool noRoomInside = inner[crossDim] < it.cLead + it.cTrail;
        const bool insetsOnly = mode[crossDim] == MeasureMode::Exactly &&
                                (!basesPassMain || !(inner[crossDim] > 0.0f)) &&
                                (noRoomInside || !HoldsPercentAcross(*it.node, !mainRow));
        if (insetsOnly)
            room = std::max(0.0f, StretchedAcrossLine(f, t_lines[l].begin, t_lines[l].end) - (it.cLead + it.cTrail));
        // (Not a wrapping row on a column's line: it is laid out open in
        // its line's room, below, whatever percentages it holds, and
        // comes to its longest line though that passes the room. Unless
        // its measurement came short of the room it was offered and sets
        // the line: the layout library keeps that layout, its items'
        // percentages of the room offered, not of the line, and their
        // lines as they broke there.)
        const bool measuredWithinOffer = SameFloat(room, it.cross) && it.cross < it.crossAsked;
        const bool openOnColumnLine = !mainRow && WrapsAcross(*it.node, mainRow) && !measuredWithinOffer;
        bool keptAsAsked = !insetsOnly && mode[crossDim] == MeasureMode::Exactly && !basesPassMain &&
                           !openOnColumnLine && SetByStretchedItem(t_lines[l]);
        // The layout library sizes such a line with the items it stretches
        // across the container's whole room, as they were first laid out:
        // where another item passes this one counted so, that item sets the
        // line, and this one is laid out at most the line's room, not as it
        // was asked (a box beside one 22 high with margins, in a row 10 high,
        // measured 21 high by an item held at its padding of 7, is laid out
        // within 22 less its margins, and its 50 % item refers to that).
        if (keptAsAsked) {
            const float margins = it.cLead + it.cTrail;
            const float counted = StretchedAcrossLine(f, t_lines[l].begin, t_lines[l].end);
            if (counted > StretchedAcrossRoom(*it.node, f, margins, it.edges.PaddingBorderAxis(!mainRow)) + kEpsilon) {
                keptAsAsked = false;
                room = std::max(0.0f, counted - margins);
            }
        }
        // Laid out at most a width (its line's, or the one it was asked
        // at first), an item of a wrapping column lays its absolute
        // children out with their width open, as where it is first laid
        // out at most the width offered.
        const bool atMostAWidth = !keptAsAsked || it.crossAskedMode == MeasureMode::AtMost;
        const OpenAbsoluteWidthScope openWidth(*it.node, !mainRow && it.node->m_hasChildren && atMostAWidth);
        if (keptAsAsked) {
            const Size kept = mainRow ? LayoutItem(*it.node, i, it.target, MeasureMode::Exactly, it.crossAsked,
                                                   it.crossAskedMode, f.itemOwner[0], f.itemOwner[1], dir, true)
                                      : LayoutItem(*it.node, i, it.crossAsked, it.crossAskedMode, it.target,
                                                   MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, true);
            Item& done = t_items[i];
            done.cross = done.lineCross = mainRow ? kept.height : kept.width;
            done.performed = done.keptAsAsked = true;
            done.laidOutUnderLines = false;
            placedApart = true;
            continue;
        }
        if (mode[crossDim] == MeasureMode::Exactly && !basesPassMain && t_lines[l].cross > inner[crossDim])
            [[unlikely]]
            ForgetItemBases(*it.node, acrossBegun);
        // One that wraps its own items across the container's main axis
        // is laid out open in its line's room (LayoutOpenLines): its
        // lines break within that room, and it comes to its longest, not
        // to the room.
        const Size sz = WrapsAcross(*it.node, mainRow)
                            ? LayoutOpenLines(*it.node, !mainRow, it.target, room, f.itemOwner[0], f.itemOwner[1], dir)
                        : mainRow ? LayoutItem(*it.node, i, it.target, MeasureMode::Exactly, room,
                                               MeasureMode::AtMost, f.itemOwner[0], f.itemOwner[1], dir, true)
                                  : LayoutItem(*it.node, i, room, MeasureMode::AtMost, it.target,
                                               MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, true);
        Item& done = t_items[i];
        done.cross = mainRow ? sz.height : sz.width;
        if (mainRow && mode[crossDim] != MeasureMode::Exactly && WrapsColumn(*done.node)) [[unlikely]]
            ReachLongestColumn(*done.node, done, room, f.itemOwner[0], f.itemOwner[1]);
        done.lineCross = done.cross;
        done.performed = true;
        placedApart = underLines = true;
    }
    for (size_t i = first; i < last && someAtContent; ++i)
        if (t_items[i].laidOutAtContent) LayoutAtContent(i, mainRow, inner, dir);
    if (f.itemLimits && perform && LayOutHeldLeavesAtContent(f, s, first, last, dir)) [[unlikely]]
        placedApart = underLines = true;
    if (placedApart) {
        linesCross = 0;
        for (size_t l = firstLine; l < lastLine; ++l) {
            t_lines[l].cross = LineCross(t_lines[l], true, onBaseline);
            linesCross += t_lines[l].cross + (l > firstLine ? gapCross : 0.0f);
        }
    }

    const float size[2] = {mainRow ? mainSize : crossSize, mainRow ? crossSize : mainSize};
    const float innerMain = mainSize - pb[mainDim];
    const float innerCross = crossSize - pb[crossDim];
    const ShiftSigns shiftSigns = ShiftSignsOf(s, dir);
    // A container that wraps, or a row that aligns an item on a baseline,
    // places its items across their lines afresh, as the layout library
    // does, and their insets no longer move them across, except those
    // aligned on the baseline.
    const bool lineByLine = wrap || baselineRow;
    ShiftSigns mainOnly = shiftSigns;
    (mainRow ? mainOnly.vertical : mainOnly.horizontal) = 0;
    // The insets along the line are taken into the items' places as they
    // are placed (InsetAlongLine): only those across are left to move them.
    ShiftSigns crossOnly = shiftSigns;
    (mainRow ? crossOnly.horizontal : crossOnly.vertical) = 0;

    // A single line placed item by item centres and ends its items in
    // the room they take, not in the container's, as the layout library
    // places them: the line's own size when an item sits on the baseline
    // (an item set lower by the others' baselines reaching past the
    // container's room widens it, and what is stretched grows with it),
    // else the most their boxes take (a stretched one the container's),
    // and never less than that.
    // (Held by its limits, the line is what its items take once those to
    // stretch fill the room so held, not what their content took: an item
    // centred beside one 250 high stretched in a row held at 85 is centred
    // in 85. Those on the baseline reach from the line's ascent, and never
    // above it.)
    const bool heldBelowLine = baselineRow && !n.m_noMinMax && mode[crossDim] != MeasureMode::Exactly;
    float takenCross = baselineRow && !heldBelowLine ? t_lines[firstLine].cross - t_lines[firstLine].beside : 0.0f;
    // What the items not stretched take (those on the baseline from the
    // line's ascent): the room the stretched ones fill where it passes
    // the container's, their own content not counted.
    float unstretchedCross = 0.0f;
    // The room the library stretches the items of a row with an item on
    // its baseline to once more: what they take once those to stretch are
    // stretched across the container's room, those on the baseline from the
    // line's ascent (StretchedAgainBesideBaseline).
    float restretchCross = 0.0f;
    for (size_t i = first; i < last && !wrap && lineByLine; ++i) {
        const Item& it = t_items[i];
        const bool toContainer = it.needsStretch && !StretchedToItems(it, baselineRow);
        const float outer = it.cross + it.cLead + it.cTrail;
        // (A percentage max of the stretched item refers to the container's
        // own size across, nothing where that is open, not to the room.)
        takenCross = std::max(takenCross, toContainer ? StretchedToContainer(it, mainRow, innerCross, inner[crossDim])
                                                      : outer);
        // (The line sinks below its baseline by no less than nothing.)
        const float fromAscent = t_lines[firstLine].ascent + outer - it.baseline - it.cLead;
        const float belowAscent = std::max(fromAscent, t_lines[firstLine].ascent);
        if (heldBelowLine && it.align == Align::Baseline) takenCross = std::max(takenCross, belowAscent);
        if (it.align == Align::Baseline)
            restretchCross = std::max(restretchCross, belowAscent);
        else if (!std::isnan(it.baseline))
            restretchCross = std::max(restretchCross, StretchedFirst(it, mainRow, innerCross, inner[crossDim]) +
                                                          it.cLead + it.cTrail);
        if (!heldBelowLine) continue;
        if (it.align == Align::Baseline) unstretchedCross = std::max(unstretchedCross, fromAscent);
        else if (!it.needsStretch)
            unstretchedCross = std::max(unstretchedCross, outer);
    }
    // Align-content shares out only the room the lines' measured sizes
    // left where items were laid out again under them (above), and where
    // an item was measured at another size across than it was laid out at
    // (Item::measuredCross: measured at most the room, laid out with its
    // width open; so measured too where others were laid out under their
    // lines), though the lines are placed past one another by the sizes
    // their items came to, as the layout library aligns them.
    const float linesAsLaid = contentCounted ? measuredLinesCross
                              : remeasured   ? MeasuredLinesCross(firstLine, lastLine, gapCross)
                              : underLines   ? measuredLinesCross
                                             : linesCross;
    const float alignedLinesCross =
        basesFitRoom ? LinesAsMeasured(s, firstLine, lastLine, gapCross)
                     : UnbrokenLinesCross(f, n, first, last, lastLine - firstLine, linesAsLaid);
    if (!PlainItems && heldRatioRecount) [[unlikely]]
        RecountHeldRatioLines(firstLine, lastLine, mainRow, placedApart, onBaseline);
    if (underLines && s.alignContent == Align::Stretch) [[unlikely]]
        StretchFromMeasuredLines(firstLine, lastLine);
    Spacing lineSpacing =
        AlignLines(s, wrap,
                   wrap ? LinesRoomOf(f, n, crossDim, innerCross, linesCross)
                        : SingleLineCross(n, f, crossDim, linesCross, UnwrappedRoom(f, crossDim, innerCross)),
                   alignedLinesCross, t_lines.data() + firstLine, lastLine - firstLine);
    // The layout library aligns the single line of a row with an item on
    // its baseline as it aligns wrapped lines, in the room inside the box
    // where that is offered at most: only where the min across is above
    // the max does that line (held once in those limits) come to another
    // size than the box (held twice), and align-content then moves it (a
    // line held at a max of nothing is centred in the 85 of its min).
    if (baselineRow && mode[crossDim] == MeasureMode::AtMost && f.minInner[crossDim] > f.maxInner[crossDim])
        [[unlikely]]
        lineSpacing = AlignLines(s, true, innerCross, t_lines[firstLine].cross, t_lines.data() + firstLine, 1);
    const Origins origins = OriginsOf(e, size, mainRow, mainLead, crossStart);

    bool overflow = false;
    float lineStart = lineSpacing.lead;
    float linesBefore = 0;
    const bool mirror = s.flexWrap == Wrap::WrapReverse;
    for (size_t l = firstLine; l < lastLine; ++l) {
        const Line line = t_lines[l];
        // A single row placed item by item stretches its items to the
        // room they take where that passes its own (an item on the
        // baseline reaching below it), as the layout library does; a
        // wrapped line to the room its items align in (LineCross) and
        // the room align-content puts after it (StretchedLine).
        float stretchLine = !wrap && lineByLine ? std::max(line.cross, takenCross)
                                                : StretchedLine(line.cross - line.beside, lineSpacing);
        // Held below that by its max, a row left open across stretches
        // its items to its own room or what the others take.
        if (heldBelowLine && innerCross < stretchLine) stretchLine = std::max(innerCross, unstretchedCross);
        if (innerMain - line.used < -kEpsilon) overflow = true;
        const LineSpread spread = LineSpacing(line, f, s, sole, soleCounted, lastLine - firstLine);
        const Spacing spacing = spread.spacing;
        const float autoSize = spread.autoSize;
        const float between = spacing.between;
        float pos = origins.MainStart(spacing.lead);
        for (size_t i = line.begin; i < line.end; ++i) {
            {
                Item& it = t_items[i];
                const float lead = it.mLead + (!PlainItems && it.autoMainLead ? autoSize : 0.0f);
                // An item's inset along the line is added to its leading
                // margin before that comes to its place, as the layout
                // library adds them: the float error then follows the
                // library's (a box 85 wide at a fraction of a pixel past
                // 4 after an inset of 39.84 ends on the 89th pixel, not
                // the 88th).
                it.mainPos = PlainItems ? pos + lead
                                        : pos + (lead + InsetAlongLine(*it.node, it.dir, edgeRef[0], edgeRef[1],
                                                                       mainRow, origins.mainFromStart, mainOnly));
                // The line moves on by the item's box with its margins, as
                // the layout library sums them: each box's float error then
                // follows the library's down a long reversed column.
                const float trail = it.mTrail + (!PlainItems && it.autoMainTrail ? autoSize : 0.0f);
                pos += (it.target + (lead + trail)) + gapMain + between;
            }
            Node& c = *t_items[i].node;
            if (t_items[i].stretchedKnown && stretchLine > line.cross) t_items[i].needsStretch = true;
            const bool againBesideBaseline =
                StretchedAgainBesideBaseline(t_items[i], baselineRow, restretchCross, mainRow, innerCross,
                                             inner[crossDim]);
            if (againBesideBaseline) t_items[i].needsStretch = true;
            const bool ratioOnBaseline = baselineRow && RatioStretchedOnBaseline(t_items[i], mainRow, f);
            if (t_items[i].needsStretch || !t_items[i].performed || ratioOnBaseline) {
                const Item& before = t_items[i];
                const float target = before.target;
                // (Stretched again beside a baseline, it is handed the room
                // its line's items take as it is.)
                const bool toItems = StretchedToItems(before, baselineRow);
                const float lineRoom = againBesideBaseline
                                           ? restretchCross
                                           : StretchRoom(f, crossDim, toItems || ratioOnBaseline ? takenCross : stretchLine);
                // One with an aspect ratio stretched to the items is handed
                // no less than the cross size its ratio gives the main size
                // it came to, as the layout library hands it: a line that
                // counted it at the cross size of a smaller held main size
                // (its min above its max) leaves it past the line.
                const float room =
                    !PlainItems && toItems && IsDefined(c.m_aspectRatio)
                        ? std::max(lineRoom, RatioCross(mainRow, target, c.m_aspectRatio) + before.cLead + before.cTrail)
                        : lineRoom;
                // An item its line counts as its content is as large as that.
                const float laidCross = before.countsAsContent ? before.lineCross : before.cross;
                const bool stretch =
                    before.needsStretch &&
                    StretchesIntoLine(wrap, s.alignContent == Align::Stretch, stretchLine, laidCross,
                                      before.edges.MarginAxis(true), before.cLead != 0.0f || before.cTrail != 0.0f);
                float crossExtent = stretch ? std::max(0.0f, room - before.cLead - before.cTrail) : laidCross;
                // (The room it is stretched to before its limits hold it:
                // one stretched to the items keeps its layout only where
                // it is already that large, StretchedAgainBesideBaseline.)
                const float unheldExtent = crossExtent;
                // Stretched below nothing, on one line or a wrapped one, the
                // item is laid out at the size that holds it with no room
                // across to refer to.
                const bool belowNothing = stretch && edgeRef[crossDim] < 0;
                if (belowNothing)
                    crossExtent = StretchedBelowNothing(c, mainRow, crossExtent, edgeRef[crossDim],
                                                        mode[crossDim] == MeasureMode::Exactly);
                else if (stretch && !wrap)
                    crossExtent =
                        StretchedWithin(c, mainRow, crossExtent, inner[crossDim], before.cLead + before.cTrail);
                // (One with an auto margin across is not stretched: it
                // keeps the cross size its ratio gave its held main size;
                // nor is one whose size across resolves, a percentage of a
                // container that came to nothing too: it keeps its layout.)
                // That cross size is asked for held in the item's limits
                // across, as the layout library asks it: a measured leaf's
                // measurement of that size answers it, where one asked past
                // its max would be bound afresh and its min could lift it.
                if (!PlainItems && !before.needsStretch && IsDefined(c.m_aspectRatio) &&
                    before.align == Align::Stretch &&
                    (ratioOnBaseline || (!RatioKeptByAutoMarginAcross(before, wrap) &&
                                         !IsDefined(NodeDimension(c, !mainRow, inner[crossDim])))))
                    crossExtent = StretchedWithin(c, mainRow,
                                                  ratioOnBaseline
                                                      ? std::max(0.0f, room - before.cLead - before.cTrail)
                                                      : RatioCross(mainRow, target, c.m_aspectRatio),
                                                  inner[crossDim], before.cLead + before.cTrail, !ratioOnBaseline);
                // In a wrapping column an item measured at most the room
                // across and stretched to the width it came to is laid
                // out at most that width, as the layout library lays it
                // out (its items are not stretched across it while their
                // base sizes are measured); a measured leaf, unless the
                // lines stretch, with its width left open, so that it
                // comes to its content's width at the height it was
                // measured to.
                MeasureMode crossMode = MeasureMode::Exactly;
                if (wrap && !mainRow && before.needsStretch && before.crossAskedMode == MeasureMode::AtMost &&
                    SameFloat(crossExtent, before.cross))
                    crossMode = c.m_children.empty() && c.m_measure != nullptr && s.alignContent != Align::Stretch
                                    ? MeasureMode::Undefined
                                    : MeasureMode::AtMost;
                // Otherwise, on the single line of a wrapping container,
                // an item already as large across as the line keeps that
                // layout, percentages within it and all, as the layout
                // library keeps it (unless its margins have it laid out
                // again: KeepsLayoutUnderLines), unless it was laid out
                // with no size across or the container had none and it
                // holds percentages of that size (sizes across, or in a
                // column margins and paddings), which had nothing (or
                // only its own max) to refer to. So does one a row with
                // an item on its baseline stretches to the room the
                // items take (StretchedToItems), laid out as offered
                // already. In a row so does one on any of several lines
                // that was laid out again as it was first asked
                // (Item::keptAsAsked): its percentages keep referring to
                // the room it was asked at, not to its line's.
                const bool percentsAcrossLeftOpen =
                    (before.crossAskedMode == MeasureMode::Undefined || !IsDefined(inner[crossDim])) &&
                    (HoldsPercentAcross(c, !mainRow) || (!mainRow && HoldsPercentEdges(c)));
                // Where the lines stretch, one laid out with no size
                // across is laid out again at its line's size whatever it
                // holds, as the layout library lays it out: its items are
                // asked for other sizes than they were measured at, so an
                // earlier measurement no longer answers them (an item held
                // at its percentage min of the column's height moves the
                // next one on by that min, not by the nothing it was
                // measured at while that height was open).
                const bool openUnderStretchedLines =
                    s.alignContent == Align::Stretch && before.crossAskedMode == MeasureMode::Undefined;
                const bool keptAsOffered = crossMode != MeasureMode::Undefined && before.performed &&
                                           (oneWrappedLine || (mainRow && before.keptAsAsked)) &&
                                           !percentsAcrossLeftOpen && !openUnderStretchedLines &&
                                           KeepsLayoutUnderLines(before, mainRow, crossExtent);
                const bool atOwnWidth = keptAsOffered && mode[crossDim] != MeasureMode::Exactly &&
                                        PercentEdgesOfOfferedWidth(before, mainRow, crossExtent);
                // (So does one laid out under its line: LaidOutUnderLines.)
                bool fits = (keptAsOffered && !atOwnWidth) ||
                                  (before.laidOutUnderLines &&
                                   KeepsLayoutUnderLines(before, mainRow, crossExtent)) ||
                                  (before.performed && StretchedToItems(before, baselineRow) &&
                                   KeepsLayoutUnderLines(before, mainRow, unheldExtent)) ||
                                  (wrap && KeptBesideAutoMargin(before, stretch, s.alignContent == Align::Stretch, crossExtent));
                if (atOwnWidth && !fits) crossMode = MeasureMode::Exactly;
                // Laid out again only because its line overflows, an item
                // keeps the sizes its limits gave it the first time; at
                // most the size it came to across, unless the lines
                // stretch: then at exactly that size, as the layout
                // library lays it out (percentages within it refer to
                // that size, and the sole item without room across,
                // sized at nothing, stays so, its content's margins past
                // it).
                bool overflowOnly = false;
                // (So is one of a column laid out under its one line
                // where that line passes the room only by the gaps beside
                // the absolute and hidden children, which its layout
                // under the line did not count; a line that passes it
                // without them keeps that layout, as it does beside none.)
                const size_t outOfFlowGaps = oneWrappedLine ? OutOfFlowGaps(n, first, last) : 0;
                const bool passesByOutOfFlowGapsOnly =
                    !mainRow && outOfFlowGaps > 0 && !OverflowLaysOutAgain(before, line, f, 0);
                if (fits && (!before.laidOutUnderLines || passesByOutOfFlowGapsOnly) &&
                    !RatioKeptOnBaseline(before, baselineRow) &&
                    OverflowLaysOutAgain(before, line, f, outOfFlowGaps)) {
                    fits = false;
                    overflowOnly = true;
                    if (crossMode == MeasureMode::Exactly && s.alignContent != Align::Stretch)
                        crossMode = MeasureMode::AtMost;
                }
                if (wrap && mainRow && IsDefined(before.measuredCross) &&
                    KeepsOpenColumn(before, line, i, crossExtent)) {
                    t_items[i].cross = LayoutOpenColumn(c, target, before.crossAsked, f.itemOwner[0], f.itemOwner[1], dir).height;
                } else if (before.laidOutAtContent && ContentLayoutFits(before, mainRow, crossExtent)) {
                    t_items[i].cross = before.lineCross;
                } else if (!fits) {
                    // Stretched again past its room beside a baseline: the
                    // room it is stretched to again is what its margin box
                    // takes, so it is held against its first stretch with
                    // its margins across.
                    const bool pastRoom =
                        againBesideBaseline &&
                        !SameFloat(restretchCross, StretchedFirst(before, mainRow, innerCross, inner[crossDim]) +
                                                       before.cLead + before.cTrail);
                    // (One whose lines stretch was only measured until
                    // now: laid out here, it is laid out again as the
                    // layout library has it, at its line's size.)
                    const bool laidOutAgain = (wrap && (before.performed || s.alignContent == Align::Stretch)) ||
                                              againBesideBaseline;
                    const OpenAbsoluteWidthScope openWidth(c, wrap && !mainRow && before.needsStretch &&
                                                                  crossMode == MeasureMode::AtMost &&
                                                                  c.m_hasChildren);
                    const float ownerAcross = belowNothing ? kUndefined : inner[crossDim];
                    // (An open column's layout answers no other request.)
                    if (before.laidOutAtContent || before.laidOutUnderLines) ForgetOpenColumn(c, mainRow);
                    if (overflowOnly && !mainRow && OverflowKeepsOfferedWidth(before, crossExtent)) {
                        crossExtent = before.crossAsked;
                        crossMode = before.crossAskedMode;
                    } else if (overflowOnly && before.laidOutUnderLines) {
                        // One laid out under its line is laid out again at
                        // most the size across its line was measured to,
                        // not the one it came to there, as the layout
                        // library lays it out: percentages within it refer
                        // to that (a row's item padded 12 % of the 85 its
                        // items took when measured, not of the 113.8 it
                        // was laid out in under the line).
                        crossExtent = line.measured;
                    }
                    if (!PlainItems && againBesideBaseline && c.m_hasChildren) [[unlikely]]
                        LayOutAtFirstStretch(c, i, target, StretchedFirst(before, mainRow, innerCross, inner[crossDim]),
                                             mainRow, inner[0], ownerAcross, dir);
                    const Size sz = mainRow ? LayoutItem(c, i, target, MeasureMode::Exactly, crossExtent,
                                                         crossMode, inner[0], ownerAcross, dir, true)
                                            : LayoutItem(c, i, crossExtent, crossMode, target,
                                                         MeasureMode::Exactly, ownerAcross, inner[1], dir, true);
                    t_items[i].cross = mainRow ? sz.height : sz.width;
                    if (!c.m_noMinMax && wrap && !stretch && before.needsStretch)
                        KeepCrossAsLaid(c, t_items[i], mainRow, laidCross, inner[crossDim]);
                    // A measured leaf measured again at another size
                    // across than it came to is held anew too.
                    const bool remeasuredAcross = wrap && stretch && !SameFloat(crossExtent, laidCross);
                    if (laidOutAgain && !overflowOnly) {
                        HoldMainLaidOutAgain(c, t_items[i], mainRow, f.itemOwner[mainRow ? 0 : 1],
                                             (wrap && stretch) || pastRoom, pastRoom || remeasuredAcross);
                    }
                    // (Held so at its line's size whether or not it was
                    // laid out before: an item with an aspect ratio is
                    // laid out first here.)
                    if (!PlainItems && wrap && stretch && !overflowOnly)
                        HoldCrossLaidOutAgain(c, t_items[i], mainRow, crossExtent, inner[crossDim],
                                              remeasuredAcross);
                    if (!PlainItems && againBesideBaseline)
                        HoldCrossLaidOutAgain(c, t_items[i], mainRow,
                                              std::max(0.0f, restretchCross - before.cLead - before.cTrail),
                                              inner[crossDim], false);
                }
            }
            Item& it = t_items[i];
            // Its line counts an item laid out past what it measured
            // across at the measurement; it is placed by its box.
            if (!PlainItems && it.boxPastMeasureAcross) [[unlikely]]
                it.cross = mainRow ? c.m_height : c.m_width;
            // Most items start at their line's start and never look at
            // the room left.
            const auto freeCross = [&] { return line.cross - it.cross - it.cLead - it.cTrail; };
            float offset = 0;
            const bool onItsBaseline = !PlainItems && it.align == Align::Baseline;
            // Placed afresh line by line, an item's auto margins across
            // no longer move it.
            const bool autoCross = !PlainItems && (it.autoCrossLead || it.autoCrossTrail) &&
                                   (!lineByLine || it.align == kToCrossEnd);
            // The room an item at a space-* alignment in a wrapping
            // container sees across: the container's when it was known
            // or there is one line only, else its line's (HeldLineRoom).
            const bool oneLine = lastLine - firstLine == 1;
            const bool containerRoom = it.align == kToCrossEnd && wrap;
            const float crossRoom = !containerRoom ? 0.0f
                                    : mode[crossDim] == MeasureMode::Exactly || oneLine
                                        ? SpaceItemRoom(f, crossDim, innerCross)
                                        : HeldLineRoom(line.measured, f.minInner[crossDim], f.maxInner[crossDim]);
            if (autoCross) {
                // Such an item's auto margins share that room, measured
                // from the container's cross start past the lines before.
                const float room = containerRoom ? std::max(0.0f, crossRoom - it.cross - it.cLead - it.cTrail)
                                                 : std::max(0.0f, freeCross());
                if (it.autoCrossLead && it.autoCrossTrail) offset = room / 2;
                else if (it.autoCrossLead) offset = room;
                if (containerRoom) offset += linesBefore - lineStart;
            } else if (onItsBaseline) {
                offset = line.ascent - it.baseline - it.cLead;
            } else if (containerRoom) {
                // From the container's cross start past the lines before
                // (PastLine), to the end of that room.
                offset = linesBefore - lineStart + crossRoom - it.cross - it.cLead - it.cTrail;
            } else if (lineByLine && it.align != kToCrossEnd) {
                offset = LineByLineOffset(it, wrap ? line.cross - line.beside : takenCross, c, crossStart, dir,
                                          edgeRef[0]);
            } else if (it.align == Align::Center || it.align == Align::FlexEnd || it.align == kToCrossEnd) {
                offset = AlignOffset(it.align, freeCross());
            }
            it.crossPos = lineStart + offset + it.cLead;

            if (f.itemLimits && it.boxAtCount) [[unlikely]]
                BoxToCount(c, it.dir, mainRow, it.target);
            if (f.itemLimits && it.boxAtMax) [[unlikely]]
                (mainRow ? c.m_width : c.m_height) = HeldAtInnerMax(it, mainRow, OfferedMainRoom(f));
            // Placed from the far edge (a reversed line, a right-to-left
            // row), an item reaches from where it is placed by the size
            // its box came to, whatever its line moved on by, as the
            // layout library places it: one that kept a basis below its
            // padding, whose box passed what it measured or what its line
            // counts it at, or whose basis was taken while a percentage
            // padding referred to a width still open (a basis of nothing
            // beside a box laid out at its padding of 10 % of 20 ends where
            // the item ahead of it starts, 2 past its place). (From the
            // near edge its box is not read.)
            const float boxMain = !origins.mainFromStart ? (mainRow ? c.m_width : c.m_height) : 0.0f;
            const float mainPhys = origins.Main(it.mainPos, boxMain);
            const float crossPhys = origins.Cross(it.crossPos, it.cross);
            c.m_left = mainRow ? mainPhys : crossPhys;
            c.m_top = mainRow ? crossPhys : mainPhys;
            c.m_lineIndex = static_cast<int32_t>(l - firstLine);
            // Percentages of insets refer to the room the container was
            // offered, not to the size it came to.
            // (Items without insets, as their edges for the direction
            // learnt with the record told, are not moved.)
            const bool placedAfresh = lineByLine && !onItsBaseline && it.align != kToCrossEnd;
            if (onItsBaseline) ApplyBaselineInsets(c, it.dir, edgeRef[0], edgeRef[1], ShiftSigns{0, 0});
            else if (!PlainItems && !placedAfresh)
                ApplyRelativeOffset(c, it.dir, edgeRef[0], edgeRef[1], crossOnly);
            // Wrap-reverse mirrors the wrapped boxes across the container,
            // margins, insets and all, as the layout library does.
            if (mirror) (mainRow ? c.m_top : c.m_left) = size[crossDim] - (mainRow ? c.m_top : c.m_left) - it.cross;
            if (c.m_layout.hadOverflow) overflow = true;
        }
        lineStart += line.cross - line.beside + gapCross + lineSpacing.between;
        linesBefore = PastLine(linesBefore, line.measured, gapCross, l == firstLine);
    }
    n.m_layout.hadOverflow = overflow;

    // Absolute children, against the padding box. A static container
    // places them where they stand, and the nearest container that is
    // not static sizes and insets them against its own box.
    // Under a static container they are laid out once, by that block.
    // A width offered only as the share a percentage width asks for of
    // room its container could not resolve is no width to cap them at,
    // as the layout library has it.
    const bool widthOffered =
        mode[0] != MeasureMode::Undefined && !ShareOfRoom(n, true, mode[0]) && &n != t_openAbsoluteWidth;
    const bool ownBlock = s.positionType != PositionType::Static || n.m_parent == nullptr;
    for (size_t a = mark.absolute; a < t_absolute.size() && ownBlock; ++a)
        LayoutAbsolute(n, e, *t_absolute[a], dir, size, mainRow, mainLead, crossStart, mirror, innerMain,
                       innerCross, widthOffered, nullptr);
    if (ownBlock && n.m_staticChild) {
        const BlockOrigin block{e, size, dir, widthOffered, 0.0f, 0.0f, n};
        for (Node* c : n.m_children)
            if (IsStaticChild(*c)) LayoutAbsoluteInBlock(*c, block);
    }
    return {size[0], size[1]};
}

// A plain leaf with percentage limits or edges, aligned to stretch with
// an aspect ratio and no size across in a container that does not wrap,
// is sized first as it is measured and only then laid out, as the layout
// library sizes an item it is to stretch: a measurement of the same
// request taken earlier in this layout under another owner answers it
// (MeasurePercentLeaf), and where that came to another main size than
// its line gave it, it is placed again at the cross size of that size.
// So a box in a row offered at most 17.5, its min of 100 % making it
// 17.5 wide there, keeps those 17.5 once the row is laid out at the 5.8
// it measured, where laid out afresh its min would make it 5.8. (Not
// stretched, it is laid out at once and comes to 5.8; one that keeps a
// basis taken below the padding it has now keeps its line's main size
// whatever it comes to: KeepsBasisBelowPadding.)
// Whether a ratio item's own percentage min, of the room it is laid out
// in, takes it past the main size its line gave it, where the line read
// that min of the room its container was offered and found none: the
// layout library only measures it in its line then (at a size given on
// both axes, which takes none of its items' bases) and lays it out once
// stretched to the cross size its ratio gives the size it came to (a box
// 10 % high with a min of 100 % of a column 1333 high is measured 100 by
// 133, comes to 1333, and its item's basis of 10 % is of the 1000 it is
// then laid out across, not of the 100). Only an item with a basis of its
// own: one whose basis is its content is laid out in its line, and keeps
// the cross size its ratio gave the size the line gave it (a ratio box of
// content nothing, in a column 14 high, comes to its min of 10 % of that
// and stays nothing across).
inline bool LayoutAlgorithm::RatioPastTargetByOwnMin(const Node& c, bool mainRow, float target, const Frame& f)
{
    const Value& min = mainRow ? c.m_style.minWidth : c.m_style.minHeight;
    return min.unit == Unit::Percent && !c.m_children.empty() && min.Resolve(f.itemOwner[mainRow ? 0 : 1]) > target &&
           IsDefined(ItemBasis(c, f));
}

inline bool LayoutAlgorithm::RatioLeafMeasuredFirst(const Node& c, const Item& it, float crossStyle, bool wrap)
{
    return !c.m_ownerFree && !c.m_hasChildren && !c.m_measured && it.align == Align::Stretch &&
           !IsDefined(crossStyle) && !wrap && !KeepsBasisBelowPadding(it, true);
}

// Measured at a size across known exactly, a container shares out its
// lines' room with their items held at percentage mins of the room it
// was itself offered (Item::minMain), not of the room its lines have as
// when it lays them out, as the layout library measures it: what a line
// leaves moves it back where it ends or centres its items, so a row
// offered at most 17.5 under an owner of open width, whose item shrinks
// with a min of 100 %, measures 17.5 where the min taken of its room
// would have moved its line back to 5.8.
inline bool LayoutAlgorithm::OwnerMinsHold(const MeasureMode (&mode)[2], int crossDim, bool perform)
{
    return !perform && mode[crossDim] == MeasureMode::Exactly;
}

// A wrapping container offered its main size at most, whose items'
// bases pass that room, fills it (WrapContent): its items that do not
// flex are held at a percentage max of that room, as they are where it
// is given exactly, and are measured across at that size.
inline bool LayoutAlgorithm::FillsRoomPastBases(const Frame& f, int mainDim, size_t lineCount)
{
    return FillsOfferedRoom(f, mainDim) && f.basesPastRoom && (lineCount > 1 || f.heldPastRoom);
}

// Whether a container sized by its content, offered its main size at
// most, has items whose hypothetical sizes (held in the limits of the
// room its own container offered) pass that room: it then counts some of
// those that do not flex (CountedAtMaxOfOfferedRoom), once laid out, at a
// percentage max of that room, the max winning over a min above it, as
// the layout library counts them, so its content and the items after
// them take that max, though the item's box comes to its min (a column
// offered 18 counts an item of min 19 and max 50 % as 9 high). One that
// does not wrap has one line.
inline bool LayoutAlgorithm::PastOfferedRoom(const Frame& f, size_t firstLine)
{
    if (f.wrap) return false;
    const float room = OfferedMainRoom(f);
    if (!IsDefined(room)) return false;
    const Line& line = t_lines[firstLine];
    const size_t count = line.end - line.begin;
    const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
    return line.sumOuter + gaps > room + kEpsilon;
}

// Whether an item's min lifted it off its basis on the single line of a
// container offered its main size at most that shares out that room
// itself, the container growing as an item and some of its items too
// (SharesOfferedRoom), not what its items want: the line keeps it at
// its min, as the layout library resolved it, whatever a percentage max
// of the room offered (a growing box offered at most 5 keeps its
// growing leaf of min 17.5 and max 75 % at 17.5, and comes to 17.5
// itself; so does a leaf measured at its min of 120 beside a growing
// sibling in a growing row offered 85, its max 33.3 % of that). One its
// max held is counted at that max all the same.
bool LayoutAlgorithm::LiftedOnSharedLine(const Item& it, const Frame& f, size_t firstLine)
{
    // (Measured for its basis, a leaf already came to its min. One whose
    // min is above its basis is lifted though a max below both counts it
    // lower: the library's line lets the min win.)
    const bool minLifts = it.hyp > it.basis || it.minMain > it.basis;
    if (!minLifts && !SameFloat(it.basis, it.minMain)) return false;
    const Line& line = t_lines[firstLine];
    const size_t count = line.end - line.begin;
    const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
    return SharesOfferedRoom(f, f.mainRow ? 0 : 1, line.sumOuter + gaps, t_items.data() + line.begin, count);
}

// Whether a row that does not wrap, offered its main size at most, is held
// at its own max by a line its items pass: it shares out that max as a
// size given exactly, and so holds its items that do not flex at a
// percentage max of it, as the layout library has it (words 85 wide of max
// 10 %, beside a box 60 wide in a row of max 33.3 % of 120, are measured at
// 3.996 wide, not at the 12 their max is of the room the row was offered).
inline bool LayoutAlgorithm::RowHeldAtOwnMaxPastItems(const Frame& f, size_t firstLine)
{
    if (f.wrap || !f.mainRow || f.mode[0] != MeasureMode::AtMost || !IsDefined(f.maxInner[0]) ||
        f.maxInner[0] > f.avail[0] - f.pb[0])
        return false;
    const Line& line = t_lines[firstLine];
    const size_t count = line.end - line.begin;
    const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
    return line.sumOuter + gaps > f.inner[0] + kEpsilon;
}

// The room along the main axis that a container offered its main size at
// most counts its items' percentage maxes in (PastOfferedRoom): the height
// a column's items' percentages refer to; the room inside a row, unless
// the row's own max holds it there, where the line counts its items at
// their mins. Undefined where it counts none so.
inline float LayoutAlgorithm::OfferedMainRoom(const Frame& f)
{
    const int mainDim = f.mainRow ? 0 : 1;
    if (f.mode[mainDim] != MeasureMode::AtMost) return kUndefined;
    if (!f.mainRow) return f.sizeRef[1];
    const bool heldAtOwnMax = IsDefined(f.maxInner[0]) && f.maxInner[0] <= f.avail[0] - f.pb[0];
    return heldAtOwnMax ? kUndefined : f.inner[0];
}

// An item whose box comes to the size its line counts it at, not the one
// it was laid out to (Item::boxAtCount): the items inside it placed from
// its far edge along that axis (a reversed row, a row or a column's cross
// from right to left) keep their distance from that edge, as the layout
// library places them (a row-reverse box laid out in its min of 85 and
// held at 84 has its item end at 84, not 85). Items placed from the near
// edge stay, and so do those of a layout taken again, moved when it was
// worked out (ItemsStillAsPlaced).
void LayoutAlgorithm::BoxToCount(Node& c, Direction dir, bool mainRow, float size)
{
    float& box = mainRow ? c.m_width : c.m_height;
    const float moved = size - box;
    box = size;
    const FlexDirection main = ResolveMain(c.m_style.flexDirection, dir);
    const FlexDirection along = mainRow ? (IsRow(main) ? main : CrossOf(main, dir))
                                        : (IsRow(main) ? FlexDirection::Column : main);
    const int farEdge = mainRow ? kRight : kBottom;
    if (moved == 0 || LeadEdge(along) != farEdge || !ItemsStillAsPlaced(c, c.m_countedPlacement)) return;
    for (Node* child : c.m_children)
        if (InFlow(child)) (mainRow ? child->m_left : child->m_top) += moved;
}

// Whether an item was just measured by a leaf's measurement taken under
// an owner of other sizes: its line counts the box that measurement gave,
// its limits held in that owner's room, as the layout library counts it
// (a column offered at most 114, padded 10 % of its width of 81 below,
// counts a leaf of max 95 % first measured while that width was open at
// the 102.9 it came to, not at 95 % of its room of 105.9). (A min above
// the max counts as CountAtMaxOfOwnRoom has it either way.)
inline bool LayoutAlgorithm::MeasuredInOtherRoom(const Node& c, bool performed)
{
    return !performed && c.m_children.empty() && c.m_measure == nullptr && !c.m_ownerFree &&
           c.m_measuredUnderOtherOwner;
}

// An item laid out past the max its line counts it at
// (PastOfferedRoom) is counted at that max, its box reaching from where
// it is placed by the size it came to; one its own layout held there too
// keeps the size that came to, float error and all.
inline void LayoutAlgorithm::CountAtMaxOfOwnRoom(Item& it, bool mainRow, float reference, bool stretched)
{
    const float held = HeldAtInnerMax(it, mainRow, reference);
    if (held >= it.target - kEpsilon) return;
    it.target = held;
    // Its box comes to that too once placed, though its content was laid
    // out in its min, as the layout library leaves it, unless its line
    // stretches it, which lays it out again in its min: a measured leaf
    // keeps the size it is counted at all the same, and one held at its
    // padding and border, past a max below them, comes to them (a box of
    // min 250 and max 33 % of 16, padded 14 high, is 14 high, its items
    // ended 250 down).
    const Node& c = *it.node;
    const float max = (mainRow ? c.m_style.maxWidth : c.m_style.maxHeight).Resolve(reference);
    if (!stretched || c.m_measured || max < it.pbMain) it.boxAtCount = true;
    else it.boxPastMeasure = true;
}

// A leaf its line stretches across, laid out at its min though that is
// above a percentage max of the room its container was offered, on a
// line that, counting it at that max, passes that room (PastOfferedRoom),
// is laid out again at the max: its box comes to it, as the layout
// library leaves it, though its line moved on by its min (a row offered
// 400 holds a leaf of min 60 and max 10 % beside one 361 long at 40;
// beside one 359, a line that fits, at 60). A measured leaf keeps its
// min on such a line unless it passes the room by more, which this does
// not count.
inline void LayoutAlgorithm::BoxAtMaxPastOfferedRoom(Item& it, bool mainRow, const Frame& f)
{
    if (HeldAtInnerMax(it, mainRow, OfferedMainRoom(f)) < it.target - kEpsilon) it.boxAtMax = true;
}

// Which items a line past the room its container was offered counts at a
// percentage max of that room (PastOfferedRoom), where that max is below
// their min: one whose own basis (a length of its own, its padding and
// border at least) is within the max as it refers to the room the
// container's own container has (a row of 20 padded 4 counts an item of
// width 9 and max 50 % at 8), or whatever its basis where that room is
// open, unless it is measured (a column offered at most the 10 its free
// row came to counts a leaf 10 high of min 30 and max 50 % at 5, words at
// their min); and one whose basis is its content, or a length of its own
// past that max, where its percentage max refers to a shorter length in
// that room than in the container's room (held in one room both times, it
// counts at its min, though its box comes to the max): a row of 200
// bordered 2 counts an item 85 wide of min 100 % and max 10 % beside one
// of 177 at 19.6, as the layout library counts it. A room that negative
// margins make longer than the container's counts it at its min (a row
// with a margin of -7 in a root 2 wide counts a leaf of min 120 and max
// 50 % beside one of 8.5 at 120, not at 4.5). A measured leaf whose min
// is within that max of the container's room is counted at its min
// whatever the room offered: its basis came to its measurement held in
// its limits already (words of min 120 and max 100 %, in a column
// offered at most the 119 its top margin of 1 leaves of a room of 120,
// take 120 in it, and the column comes to 120).
inline bool LayoutAlgorithm::CountedAtMaxOfOfferedRoom(const Item& it, const Frame& f)
{
    const Node& c = *it.node;
    const Value& mx = f.mainRow ? c.m_style.maxWidth : c.m_style.maxHeight;
    if (mx.unit != Unit::Percent) return false;
    const float ownerMax = mx.Resolve(f.owner[f.mainRow ? 0 : 1]);
    if (it.givenBasis && !IsDefined(ownerMax)) return !c.m_measured;
    if (it.givenBasis && it.basis <= ownerMax + kEpsilon) return true;
    return !IsDefined(ownerMax) ||
           (mx.Resolve(OfferedMainRoom(f)) < ownerMax - kEpsilon && !(c.m_measured && it.minMain <= ownerMax));
}

// Whether items [first, last), on one line at their flex base sizes with
// their margins and gaps, take more than the container's main room.
// Whether a limit holds any of the items off its flex base size: a max
// below it or a min above it. So does a percentage max that had nothing
// to refer to in the line (the container's own container left its size
// open) once it refers to the room the items are laid out in: the item
// comes to it there (an item 120 high of max 10 % in a wrapping column
// offered at most 33.3 is 3.3 high, and the column is 33.3 high).
inline bool LayoutAlgorithm::HeldOffBasis(size_t first, size_t last, const Frame& f)
{
    const int mainDim = f.mainRow ? 0 : 1;
    for (size_t i = first; i < last; ++i) {
        const Item& it = t_items[i];
        if (std::fabs(it.hyp - it.basis) > kEpsilon) return true;
        if (it.node->m_noMinMax || IsDefined(it.maxMain)) continue;
        const Value& max = f.mainRow ? it.node->m_style.maxWidth : it.node->m_style.maxHeight;
        if (max.unit == Unit::Percent && max.Resolve(f.inner[mainDim]) < it.basis - kEpsilon) return true;
    }
    return false;
}

inline bool LayoutAlgorithm::BasesPastRoom(size_t first, size_t last, const Frame& f)
{
    const float room = f.inner[f.mainRow ? 0 : 1];
    if (!f.wrap || !IsDefined(room)) return true;
    float bases = last - first > 1 ? f.gapMain * static_cast<float>(last - first - 1) : 0.0f;
    for (size_t i = first; i < last; ++i) bases += t_items[i].basis + t_items[i].mLead + t_items[i].mTrail;
    return bases > room + kEpsilon;
}

// Where a wrapping container's items [first, last) fit the room it was
// offered at most, whether they pass it once a gap is counted beside each
// of its children that is absolute or hidden too, as the layout library
// counts them while it sizes the container (its lines still break
// without them): then it fills that room on one line, as where a limit
// holds an item off its basis, and its items' percentages refer to that room.
inline bool LayoutAlgorithm::GapsBesideOutOfFlowPassRoom(const Node& n, size_t first, size_t last, const Frame& f)
{
    if (n.m_children.size() == last - first || !FillsOfferedRoom(f, f.mainRow ? 0 : 1)) return false;
    const float bases = OuterBases(f, first, last) + f.gapMain * static_cast<float>(OutOfFlowGaps(n, first, last));
    return bases > f.inner[f.mainRow ? 0 : 1] + kEpsilon;
}

// The gaps the layout library counts beside a container's children that
// are absolute or hidden, on the one line of its items [first, last):
// one for each, but for the first child of all.
inline size_t LayoutAlgorithm::OutOfFlowGaps(const Node& n, size_t first, size_t last)
{
    return n.m_children.size() - std::max<size_t>(last - first, 1);
}

// In a wrapping row with a height known exactly, an item to stretch
// that is itself a column wrapping either way is, for its line, as tall as its
// longest column of flex base sizes once they break within the height
// it was offered, as the layout library measures it: neither held at
// that height nor filling it where its items break into columns or pass
// it, nor shrunk into it. (One an auto margin across keeps from being
// stretched fills it as any wrapping column offered a height at most.)
// Laid out just now, its items' percentage margins in that column refer
// to the width it came to, not to the one their bases were taken against
// (a top margin of 12 % taken against 57.25 across a column that came to
// nothing wide is nothing, and leaves its line nothing high). The height,
// or undefined where the rule does not hold or the items' bases were not
// taken in this layout.
// (The test is inlined into every item's sizing; the walk is not.)
inline float LayoutAlgorithm::LongestColumnAcross(const Node& c, const Item& it, bool wrap, bool mainRow,
                                                  MeasureMode crossMode, float offered, MeasureMode asked,
                                                  bool performed, float ownerWidth, float ownerHeight)
{
    if (!wrap || crossMode != MeasureMode::Exactly || !it.needsStretch || !performed ||
        asked != MeasureMode::AtMost || c.m_children.empty() || it.autoCrossLead || it.autoCrossTrail)
        return kUndefined;
    const Style& cs = c.m_style;
    if (!mainRow) return LongestRowAcross(c, ownerWidth, offered);
    if (cs.flexWrap == Wrap::NoWrap || cs.flexDirection != FlexDirection::Column) return kUndefined;
    const float innerWidth = c.m_width - PaddingBorderAlong(c, true, ownerWidth);
    return LongestColumnOf(c, offered, ownerHeight, ownerWidth, false, innerWidth);
}

// A wrapping column of a row, to be laid out under its line where it is
// not sized by its longest column there (SizedByLongestColumn: it has
// margins, say), whose items' bases pass the height it was offered at
// most, is laid out at once at most its longest
// column of them, and its line is as large as that layout, as the
// layout library lays it out: measured only, it would come to the
// height offered, and be laid out under a line of that. Laid out
// `width` wide, its items' percentage margins in that column refer to
// that width, not to the one their bases were first taken against
// (margins of 1 % first taken against 995 across a column 19.9 wide
// are 0.199, and the column is 60.4 long around an item 60 high).
float LayoutAlgorithm::UnderLinesColumnRoom(const Node& c, const Item& it, bool mainRow,
                                            MeasureMode crossMode, float offered,
                                            MeasureMode asked, float width, float ownerWidth, float ownerHeight)
{
    if (!mainRow) return kUndefined;
    const float column =
        LongestColumnAcross(c, it, true, true, crossMode, offered, asked, true, ownerWidth, ownerHeight);
    if (!IsDefined(column) || !BasesPassColumnRoom(c, offered, ownerWidth)) return kUndefined;
    const float innerWidth = width - PaddingBorderAlong(c, true, ownerWidth);
    return LongestColumnOf(c, offered, ownerHeight, ownerWidth, false, innerWidth);
}

// So is, in a wrapping column with a width known exactly, an item to
// stretch that is itself a wrapping row: as wide as its longest row of
// flex base sizes, past the width it was offered, as the layout library
// lays it out. One already laid out as wide as that keeps its layout,
// its items' percentage margins and paddings still referring to the
// room it was offered, as the layout library keeps it: laid out again
// at most that width, they would refer to that and shrink it.
float LayoutAlgorithm::LongestRowAcross(const Node& c, float ownerWidth, float offered)
{
    const Style& cs = c.m_style;
    if (cs.flexWrap == Wrap::NoWrap || cs.flexDirection != FlexDirection::Row) return kUndefined;
    const float longest = LongestColumnOf(c, offered, ownerWidth, ownerWidth, true);
    if (std::fabs(longest - c.m_width) < kEpsilon && HoldsPercentEdges(c)) return kUndefined;
    return longest;
}

// An item's margins along a row (or a column), as its basis was taken
// with them. Its box holds them only once its container has laid it out,
// not where that container has so far only been measured in this layout
// (a wrapping column measured for its row's line counted none of its
// item's margins of 7 in its longest column).
float LayoutAlgorithm::BasisMarginsAlong(const Node& g, bool row)
{
    return MarginsAlong(g, row, g.m_basisMarginsRef);
}

// An item's margins along a row (or a column), of its container's inner
// width `marginRef`.
float LayoutAlgorithm::MarginsAlong(const Node& g, bool row, float marginRef)
{
    if (!g.m_edgePercent) return g.m_fixedEdges.MarginAxis(row);
    Edges resolved;
    ResolvePercentEdges(resolved, g, marginRef);
    return resolved.MarginAxis(row);
}

// A node's padding and border along a row (or a column), of its owner's
// width `edgeRef`: as with its margins, its box holds them only once it
// has been laid out.
float LayoutAlgorithm::PaddingBorderAlong(const Node& c, bool row, float edgeRef)
{
    if (!c.m_edgePercent) return c.m_fixedEdges.PaddingBorderAxis(row);
    Edges resolved;
    ResolvePercentEdges(resolved, c, edgeRef);
    return resolved.PaddingBorderAxis(row);
}

inline float LayoutAlgorithm::LongestColumnOf(const Node& c, float offered, float owner, float edgeRef, bool row,
                                              float laidMarginRef)
{
    const int lead = row ? 0 : 1;
    const float pb = PaddingBorderAlong(c, row, edgeRef);
    float room = offered - pb;
    const float inner = room; // what the items' percentage limits refer to
    const float gap = c.m_itemGap[lead];
    float longest = 0, used = 0;
    bool empty = true;
    for (const Node* g : c.m_children) {
        if (!InFlow(g)) continue;
        if (!BasisTakenInThisLayout(*g)) return kUndefined;
        const float margins =
            IsDefined(laidMarginRef) ? MarginsAlong(*g, row, laidMarginRef) : BasisMarginsAlong(*g, row);
        // (Each counts at its basis held in its limits, as its line holds it.)
        const float basis = BasisAsFirstTaken(*g);
        const float held =
            g->m_noMinMax ? basis : HoldAxis(*g, row, basis, inner, PaddingBorderAlong(*g, row, edgeRef));
        const float outer = held + margins;
        if (!empty && used + gap + outer > room + kEpsilon) {
            room = used;
            used = outer;
        } else {
            used += (empty ? 0.0f : gap) + outer;
        }
        empty = false;
        longest = std::max(longest, used);
    }
    return HoldAxis(c, row, longest + pb, owner, pb);
}

// Such a column (LongestColumnAcross) that its line stretches to no
// more than that longest column keeps the layout it came to in the
// height it was offered, as the layout library keeps it: each line after
// the first breaks within the length the one before it came to, its
// lines take no more room than their items (nothing is left to justify),
// and percentages of its height refer to the height offered. It is laid
// out here, not through LayoutNode: that layout answers no request a
// node is asked in any other way.
inline Size LayoutAlgorithm::LayoutOpenColumn(Node& c, float w, float offered, float ownerW, float ownerH,
                                              Direction parentDir)
{
    return LayoutOpenLines(c, false, w, offered, ownerW, ownerH, parentDir);
}

// The same along either axis: `row` for a wrapping row offered its width
// at most, given its height `across` exactly (a wrapping row across a
// column's line comes to its longest row so).
Size LayoutAlgorithm::LayoutOpenLines(Node& c, bool row, float across, float offered, float ownerW,
                                      float ownerH, Direction parentDir)
{
    const Direction dir = ResolveDirection(c.m_style, parentDir);
    Edges scratch;
    const Edges& e = ResolveEdges(c, dir, ownerW, scratch);
    StoreEdges(c, e, dir);
    c.m_layout.hadOverflow = false;
    const float pbW = e.PaddingBorderAxis(true), pbH = e.PaddingBorderAxis(false);
    const int openDim = row ? 0 : 1;
    const float given = BoundExact(c, !row, across, row ? ownerH : ownerW, row ? pbH : pbW, e.MarginAxis(!row));
    const float w = row ? offered : given, h = row ? given : offered;
    const MeasureMode wm = row ? MeasureMode::AtMost : MeasureMode::Exactly;
    const MeasureMode hm = row ? MeasureMode::Exactly : MeasureMode::AtMost;
    Frame f;
    FillFrame(f, c, e, w, wm, h, hm, ownerW, ownerH, row ? offered : across, row ? across : offered);
    f.shareOfRoom[openDim] = true;
    f.runningRoom = true;
    LeavesOnly(c);
    Size s;
    if (c.m_plainLeaves) {
        // Its lines are no others its leaves were resolved along: they
        // are broken afresh, and again for the next request.
        c.m_plainValid = false;
        s = LayoutPlainLeaves(c, e, dir, f, true);
        c.m_plainValid = false;
    } else {
        const float edgeRef[2] = {EdgeReference(c, true, row ? offered : across, wm, ownerW, pbW, f.inner[0]),
                                  EdgeReference(c, false, row ? across : offered, hm, ownerH, pbH, f.inner[1])};
        // Its absolute boxes are laid out afresh in it, keeping no size
        // they came to in an earlier layout of it (KeptAbsoluteLayout).
        for (Node* child : c.m_children)
            if (child->m_keptAbsolute != nullptr) child->m_keptAbsolute->generation = 0;
        ++t_openLinesDepth;
        s = Container(c, e, dir, f, edgeRef, true);
        --t_openLinesDepth;
    }
    // Kept as the layout of its size given exactly, which is what it
    // answers: the request it was offered at most is worked out afresh.
    ++t_computeCount;
    const float keyW = row ? s.width : across, keyH = row ? across : s.height;
    StoreResult(c, {keyW, keyH, MeasureMode::Exactly, MeasureMode::Exactly, ownerW, ownerH, dir, 0, 0, keyW, keyH}, s,
                   true);
    return SizedAs(c, s);
}

// In a wrapping container whose lines align-content does not stretch,
// an item to stretch that holds items of its own (and no auto margins
// across, no aspect ratio, no baseline) is first measured, and the lines
// and the container are sized by that measurement; it is then laid out
// by its content at most the size its line came to, its percentages
// referring to that, and its line is as large as that layout (an item
// already that large keeps it), then stretched to what the line's items
// came to, as the layout library lays it out: the container keeps the
// size the measurement gave it. In a wrapping container with a size
// across it is so unless it keeps the layout it was measured to
// (SetByStretchedItem). Lines that align-content stretches lay out none
// so: they keep the sizes their measurements gave them, and each item is
// laid out at its line's stretched size (a row measured 250 high
// stretches an item holding a percentage height to those 250, not to the
// 333 a layout under its line would have made it).
inline bool LayoutAlgorithm::LaidOutUnderLines(const Item& it, const Style& s, bool wrap, bool baseline)
{
    const Node& c = *it.node;
    return wrap && it.needsStretch && !it.autoCrossLead && !it.autoCrossTrail && !baseline &&
           !c.m_children.empty() && !IsDefined(c.m_aspectRatio) && s.alignContent != Align::Stretch;
}

// An item laid out under a line of a wrapping container whose items'
// bases fit its main axis, where that line passes the container's room
// across, takes its own items' bases afresh there, of the room the line
// leaves it, as the layout library takes them: its measurement at most
// the container's room does not keep them (a basis of 25 % in an item a
// sibling's 120 stretches, in a row 60 high, comes to 30, not to the 15
// of those 60). Within the room they are kept, and so are bases first
// taken before the item was measured in that room (`since`), as while its
// container was measured with its size across open: they came to its
// content, and stay there. A basis taken for an earlier layout's result
// of the item's that this layout took again since then counts as taken
// when that result was taken again, as from scratch it would be taken
// there: it is forgotten too (a row measured at most 120 wide in each
// layout, its item's basis of 10 % taken as 12 under the first one's
// measurement, comes to 25 under a line 250 across, not 12).
void LayoutAlgorithm::ForgetItemBases(Node& n, ResultCount since)
{
    for (Node* c : n.m_children) {
        if (c->m_basisMade > since) c->m_basisGeneration = 0;
        else if (c->m_basisGeneration != t_layoutGeneration && TakenAgainSince(n, c->m_basisMade, since))
            c->m_basisMade = 0;
    }
}

// Whether a result of n's that this layout took again after `since` spans
// `made`, the stamp of work done for it when it was worked out.
bool LayoutAlgorithm::TakenAgainSince(const Node& n, ResultCount made, ResultCount since)
{
    if (n.m_keptGeneration != t_layoutGeneration) return false;
    for (uint32_t kept = n.m_keptResults; kept != 0; kept &= kept - 1) {
        const int slot = std::countr_zero(kept) - 1;
        const ResultCount begun = slot < 0 ? n.m_layoutCacheBegun : n.m_measureBegun[slot];
        const ResultCount ended = slot < 0 ? n.m_layoutCacheMade : n.m_measureMade[slot];
        const ResultCount taken = slot < 0 ? n.m_layoutCacheTaken : n.m_measureTaken[slot];
        if (begun < made && made < ended && taken > since) return true;
    }
    return false;
}

// A column wrapping either way that a wrapping row of known height stretches, offered
// that height at most, is sized by its longest column and keeps the
// layout it came to in that height (LayoutOpenColumn), percentages of
// its height within it referring to that height, as the layout library
// lays it out, where its items' bases pass that height (their lines
// break, or their one line is longer): it is not laid out under its line.
// (Margins have it laid out again at its line's size,
// KeepsLayoutUnderLines, and so do its own limits; in lines the row
// stretches nothing is laid out under its line.)
bool LayoutAlgorithm::SizedByLongestColumn(const Item& it, bool mainRow, MeasureMode crossMode,
                                           MeasureMode asked)
{
    const Node& c = *it.node;
    const Style& cs = c.m_style;
    return mainRow && crossMode == MeasureMode::Exactly && asked == MeasureMode::AtMost &&
           cs.flexWrap != Wrap::NoWrap &&
           cs.flexDirection == FlexDirection::Column && c.m_noMinMax && it.cLead + it.cTrail == 0.0f &&
           it.mLead + it.mTrail == 0.0f;
}

// In a wrapping container whose lines are not stretched, open across or
// given its size there (by its container, the size its lines were
// measured to, say), a measured leaf with limits, to stretch, counts in
// its line as its content at its main size measured afresh, and is
// stretched only to what the line's items then take, as the layout
// library lays it out, while the container keeps the size its lines were
// measured to: where its min held it wider than it was measured, that
// measurement answered its layout at the held size with the content of
// the narrower one.
// (Not one a column laid out with its width open, Item::measuredCross:
// that layout is its content already.)
// Whether any item of [first, last) came to another size so.
// The results its ancestors worked out so far can no longer be taken
// again in a later layout (ItemBasesTakenSince): from scratch their work
// would leave the leaf the measurements it had, where it has none now (a
// wrapping column's measurement, taken again once a box beside it
// changed, left its words to be laid out from a layout at their min
// rather than from their measurement with their width open).
void LayoutAlgorithm::NoteLeafMeasurementsDropped(const Node& c)
{
    const ResultCount dropped = ++t_resultsMade;
    for (Node* p = c.m_parent; p != nullptr; p = p->m_parent) p->m_leafMeasurementsDropped = dropped;
}

// Whether a leaf's limits hold it nowhere: none across, none along its
// line but in points, and its main size is neither at its min nor at its
// max. Laid out at its content, it would come to what its measurement
// gave it; the layout library lays it out as one without limits (words
// 59 wide with a min width of 0 and margins of 7 %, stretched in a
// reversed wrapping row, come to the line's height). (A percentage limit
// refers to other rooms as the line is measured and shared out, so that
// where it held the leaf is not known here.)
inline bool LayoutAlgorithm::LimitsHoldNothing(const Item& it, bool mainRow)
{
    const Style& s = it.node->m_style;
    const auto open = [](const Value& v) { return v.unit != Unit::Point && v.unit != Unit::Percent; };
    const bool noneAcross = open(mainRow ? s.minHeight : s.minWidth) && open(mainRow ? s.maxHeight : s.maxWidth);
    if ((mainRow ? s.minWidth : s.minHeight).unit == Unit::Percent ||
        (mainRow ? s.maxWidth : s.maxHeight).unit == Unit::Percent)
        return false;
    const bool heldAlong =
        (IsDefined(it.minMain) && it.target <= it.minMain) || (it.maxMain >= 0 && it.target >= it.maxMain);
    return noneAcross && !heldAlong;
}

bool LayoutAlgorithm::LayOutHeldLeavesAtContent(const Frame& f, const Style& s, size_t first,
                                                size_t last, Direction dir)
{
    const bool mainRow = f.mainRow;
    if (!f.wrap || s.alignContent == Align::Stretch) return false;
    bool changed = false;
    for (size_t i = first; i < last; ++i) {
        const Item& it = t_items[i];
        Node& c = *it.node;
        if (!it.needsStretch || !it.performed || it.laidOutUnderLines || it.autoCrossLead || it.autoCrossTrail ||
            c.m_noMinMax || c.m_measure == nullptr || !c.m_children.empty() || IsDefined(it.measuredCross) ||
            it.minAboveMax || LimitsHoldNothing(it, mainRow))
            continue;
        // Its measurements would answer the held size as before.
        c.m_hasLayoutCache = false;
        c.m_measureCount = 0;
        c.m_measureNext = 0;
        NoteLeafMeasurementsDropped(c);
        const float target = it.target;
        const Size sz = mainRow ? LayoutItem(c, i, target, MeasureMode::Exactly, it.crossAsked,
                                             it.crossAskedMode, f.itemOwner[0], f.itemOwner[1], dir, true)
                                : LayoutItem(c, i, it.crossAsked, it.crossAskedMode, target,
                                             MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir, true);
        Item& done = t_items[i];
        const float cross = mainRow ? sz.height : sz.width;
        if (SameFloat(cross, done.cross)) continue;
        done.cross = done.lineCross = cross;
        changed = true;
    }
    return changed;
}

// Whether a column sized by its longest column (its item `index` of a
// wrapping row's line, measured at another size across) keeps the layout
// it came to in the height it was offered (LayoutOpenColumn): where its
// line stretches it to no more, with no margins (KeepsLayoutUnderLines),
// and no other item was measured larger across (MeasuredLargestOfLine),
// however its lines are aligned and whatever percentage edges its items
// hold: its width, which they refer to, stays as it was. Its own
// limits do not take it out of that layout: where they hold it, its line
// already counts what they held it at (a min width of 0 keeps an empty
// box on a column of its own, nothing wide). Out of line:
// the placing loop every container runs only tests for such an item.
bool LayoutAlgorithm::KeepsOpenColumn(const Item& it, const Line& line, size_t index,
                                      float crossExtent)
{
    return KeepsLayoutUnderLines(it, true, crossExtent) && MeasuredLargestOfLine(line, index);
}

// A wrapping column that a wrapping row open across lays out under its
// line (at most the line's height, LaidOutUnderLines) reaches as far as
// its longest column of flex bases once they break within that height,
// as the layout library sizes it, not held at the line: its items'
// percentage heights now refer to the line, and one whose base and
// margins pass it takes its column past it (a line 14 high holds a
// column 28 long around an item of 100 % and vertical margins of 7).
// Its items stay where that layout placed them. (Only where no item is
// held by limits or sized by an aspect ratio: their columns are then
// their bases.)
void LayoutAlgorithm::ReachLongestColumn(Node& c, Item& it, float offered, float ownerWidth, float ownerHeight)
{
    for (const Node* g : c.m_children)
        if (InFlow(g) && (!g->m_noMinMax || IsDefined(g->m_aspectRatio))) return;
    // Laid out under its line, its items' percentage margins now refer
    // to the width it came to there, not to the one their bases were
    // taken against (margins of 1 % taken against 1000 across a column
    // 20 wide are 0.2, and the column stays 0.4 long).
    const float innerWidth = c.m_width - PaddingBorderAlong(c, true, ownerWidth);
    const float longest = LongestColumnOf(c, offered, ownerHeight, ownerWidth, false, innerWidth);
    if (!(longest > it.cross + kEpsilon)) return;
    it.cross = longest;
    SetHeldSize(c, it, false, longest);
}

// Whether no other item of a line was measured larger across than the
// column at `index` was in the height it was offered (as the lines after
// it are placed: PastLine), or than it came to there by its longest
// column: one that was has the column stretched beside it laid out again
// at its line's size, as the layout library lays it out, rather than
// keeping the layout it came to (LayoutOpenColumn). (An item of 120 beside
// a column offered 40 that came to 270 leaves it its layout: its line is
// its own 270.)
inline bool LayoutAlgorithm::MeasuredLargestOfLine(const Line& line, size_t index)
{
    const float own = std::max(t_items[index].measuredCross, t_items[index].cross);
    for (size_t j = line.begin; j < line.end; ++j) {
        const Item& other = t_items[j];
        const float measured = IsDefined(other.measuredCross) ? other.measuredCross : other.lineCross;
        if (j != index && measured + other.cLead + other.cTrail > own + kEpsilon) return false;
    }
    return true;
}

// Whether the outer flex bases of a column's items, with the gaps
// between them, pass the height it was offered less its padding and
// border (the bases taken in this layout: LongestColumnOf).
bool LayoutAlgorithm::BasesPassColumnRoom(const Node& c, float offered, float edgeRef)
{
    const float room = offered - PaddingBorderAlong(c, false, edgeRef);
    float used = 0;
    bool empty = true;
    for (const Node* g : c.m_children) {
        if (!InFlow(g)) continue;
        used += (empty ? 0.0f : c.m_itemGap[1]) + g->m_takenBasis + BasisMarginsAlong(*g, false);
        empty = false;
    }
    return used > room + kEpsilon;
}

// In a wrapping container given its size across, such an item is laid
// out as it was measured, against that size, and then stretched to its
// line, where an item to stretch with content of its own (items or a
// measure function; itself or another) set the line's size across,
// unless the container's items' bases pass its main size
// (BasesPassMainSize), as the layout library lays it out.
inline bool LayoutAlgorithm::SetByStretchedItem(const Line& line)
{
    for (size_t i = line.begin; i < line.end; ++i) {
        const Item& it = t_items[i];
        const bool content = !it.node->m_children.empty() || it.node->m_measure != nullptr;
        if (it.needsStretch && content && it.cross + it.cLead + it.cTrail >= line.cross - kEpsilon) return true;
    }
    return false;
}

// Lines whose items were laid out again under them smaller than they
// were measured are stretched from their measured sizes, as the layout
// library stretches them, though other alignments place them at the
// sizes those layouts gave them.
void LayoutAlgorithm::StretchFromMeasuredLines(size_t firstLine, size_t lastLine)
{
    for (size_t l = firstLine; l < lastLine; ++l) t_lines[l].cross = std::max(t_lines[l].cross, t_lines[l].measured);
}

// Whether the one item of a wrapping container's line has margins across
// that leave it no room in the container's size across: passing the main
// size or not, it is then sized to stretch at that nothing, not at its
// content, as the layout library sizes it, and its line is as large as
// its margins. A measured leaf is measured all the same, offered at most
// that nothing, and comes to its content there (words 60 wide in a row
// whose borders leave nothing inside keep their line 10 high).
bool LayoutAlgorithm::SoleWithoutRoomAcross(const Frame& f, size_t first, size_t last)
{
    if (last - first != 1) return false;
    const Item& it = t_items[first];
    return it.node->m_measure == nullptr && f.inner[f.mainRow ? 1 : 0] - it.cLead - it.cTrail <= 0.0f;
}

// Whether a wrapping container's items' outer bases and gaps pass its
// main size: where not, its lines keep the layouts its items had
// (Container), as the layout library has it, though the items' limits
// broke them into more than one (a min of 85 on a basis of nothing in a
// column 57 high puts the next item on a line of its own, whose box
// keeps the percentage margin of the column's width its items took).
// The gaps count one beside each child that is absolute or hidden too
// (OutOfFlowGaps), as the library counts them there: a line they alone
// take past the room is as large across as its items' content.
inline bool LayoutAlgorithm::BasesPassMainSize(const Node& n, const Frame& f, size_t first, size_t last)
{
    const int mainDim = f.mainRow ? 0 : 1;
    if (!IsDefined(f.inner[mainDim])) return false;
    const size_t gaps = (last - first > 1 ? last - first - 1 : 0) + OutOfFlowGaps(n, first, last);
    float bases = f.gapMain * static_cast<float>(gaps);
    for (size_t i = first; i < last; ++i) bases += t_items[i].basis + t_items[i].mLead + t_items[i].mTrail;
    return bases > f.inner[mainDim] + kEpsilon;
}

// Whether some item within a node has a percentage size or limit on an
// axis, at any depth through items whose size on it is left to their
// content.
inline bool LayoutAlgorithm::HoldsPercentAcross(const Node& n, bool row)
{
    for (const Node* g : n.m_children) {
        const Style& gs = g->m_style;
        if (DimensionValue(gs, row).unit == Unit::Percent) return true;
        if ((row ? gs.maxWidth : gs.maxHeight).unit == Unit::Percent) return true;
        if ((row ? gs.minWidth : gs.minHeight).unit == Unit::Percent) return true;
        const Unit u = DimensionValue(gs, row).unit;
        if ((u == Unit::Auto || u == Unit::Undefined) && HoldsPercentAcross(*g, row)) return true;
    }
    return false;
}

// An item of a wrapping column whose own width is not given, laid out
// at most a width other than the one it came to, holding margins or
// paddings in percentages below it,
// is laid out again at its own width, as the layout library lays it
// out: those percentages then refer to that width, not to the room it
// was offered, though its line keeps the size they gave it there.
bool LayoutAlgorithm::PercentEdgesOfOfferedWidth(const Item& it, bool mainRow, float crossExtent)
{
    return !mainRow && it.crossAskedMode == MeasureMode::AtMost && !SameFloat(it.crossAsked, crossExtent) &&
           HoldsPercentEdges(*it.node);
}

// Whether a node holds, anywhere below it, a margin or padding in
// percentages (of the width).
inline bool LayoutAlgorithm::HoldsPercentEdges(const Node& n)
{
    const auto percent = [](const Value* edges) {
        for (int e = 0; e < kEdgeCount; ++e)
            if (edges[e].unit == Unit::Percent) return true;
        return false;
    };
    for (const Node* g : n.m_children)
        if (percent(g->m_style.margin) || percent(g->m_style.padding) || HoldsPercentEdges(*g)) return true;
    return false;
}

// Where the items of a wrapping container's single line, at their
// hypothetical main sizes with the gaps between them, pass its inner
// main size, the layout library lays an item it stretches (with no auto
// margin across, and no limits beside a percentage main size) out again
// at most its line's size, though it was as large across already:
// percentages within it then refer to that size, and it may come out
// smaller.
// An item with an aspect ratio that a row with an item on its baseline
// stretches to the room the items take keeps the layout its ratio gave
// it, though its line overflows, as the layout library keeps it: laid
// out again at most that room, it would lose its size across.
inline bool LayoutAlgorithm::RatioKeptOnBaseline(const Item& it, bool baselineRow)
{
    return IsDefined(it.node->m_aspectRatio) && StretchedToItems(it, baselineRow);
}

// An item with an aspect ratio, stretched with no size across, whose
// basis was taken before a percentage padding gave it more than that
// (BasisTakenBefore: `keepFloor` below its padding and border).
inline bool LayoutAlgorithm::KeepsBasisBelowPadding(const Item& it, bool openAcross)
{
    return openAcross && IsDefined(it.node->m_aspectRatio) && it.align == Align::Stretch &&
           it.keepFloor < it.pbMain;
}

// An item of a wrapping column laid out again only because its line
// overflows, whose items have margins or paddings in percentages, is
// offered at most the no room it was offered the first time where its
// line came to more: those percentages keep referring to that nothing,
// as the layout library keeps them. Offered any room, it is laid out
// again at the width it came to, and they refer to that.
bool LayoutAlgorithm::OverflowKeepsOfferedWidth(const Item& it, float lineExtent)
{
    return it.crossAskedMode == MeasureMode::AtMost && it.crossAsked <= 0 && it.crossAsked < lineExtent &&
           HoldsPercentEdges(*it.node);
}

// (The gaps counted there include one beside each child that is absolute
// or hidden, `outOfFlowGaps`, as OutOfFlowGaps counts them.)
inline bool LayoutAlgorithm::OverflowLaysOutAgain(const Item& it, const Line& line, const Frame& f,
                                                  size_t outOfFlowGaps)
{
    if (it.autoCrossLead || it.autoCrossTrail) return false;
    if (!it.node->m_noMinMax && DimensionValue(it.node->m_style, f.mainRow).unit == Unit::Percent)
        return false;
    // (The line passes the room by its items' flex bases, as the layout
    // library tells an overflow, not by the sizes their limits hold them
    // at: a box 5 high held at its min of 120 in a column 5 high keeps its
    // layout.)
    const float room = f.inner[f.mainRow ? 0 : 1];
    const float outOfFlow = f.gapMain * static_cast<float>(outOfFlowGaps);
    return IsDefined(room) && OuterBases(f, line.begin, line.end) + outOfFlow > room + kEpsilon;
}

// An item laid out by its content in a wrapping container keeps that
// layout where its line is as large as it came to and its margins across,
// and in a row along the row, come to nothing: the layout library lays
// one out again at its line's size where they come to a length, but
// keeps one whose margins on an axis cancel (12 and -12).
inline bool LayoutAlgorithm::KeepsLayoutUnderLines(const Item& it, bool mainRow, float crossExtent)
{
    return std::fabs(crossExtent - it.cross) < kEpsilon && it.cLead + it.cTrail == 0.0f &&
           (!mainRow || it.mLead + it.mTrail == 0.0f) && !ItemsTookBelowNothing(*it.node);
}

// Whether a container's items, laid out, took less than nothing along its
// main axis (negative margins past their sizes) and it has that room to
// share out (auto margins along it, or its items justified off the start).
// Laid out at most a room, it left them no room over; stretched to its
// line, the layout library lays it out again at that size, and they share
// out the room of nothing less what they took: auto margins past them grow
// by it. (Where nothing would share it, the layout it came to is kept.)
bool LayoutAlgorithm::ItemsTookBelowNothing(const Node& n)
{
    if (n.m_children.empty()) return false;
    const bool row = IsRow(n.m_style.flexDirection);
    const int lead = row ? kLeft : kTop, trail = row ? kRight : kBottom;
    bool shares = n.m_style.justifyContent != Justify::FlexStart;
    float taken = 0;
    for (const Node* c : n.m_children) {
        const Style& cs = c->m_style;
        if (cs.display == Display::None || cs.positionType == PositionType::Absolute) continue;
        const BoxEdges& margin = c->m_layout.margin;
        taken += (row ? c->m_width : c->m_height) + margin.e[lead] + margin.e[trail];
        shares = shares || c->m_edgeMargin[lead].unit == Unit::Auto || c->m_edgeMargin[trail].unit == Unit::Auto;
    }
    return shares && taken < 0;
}

// An item with an aspect ratio, aligned to stretch but with an auto
// margin across, in a container that does not wrap is not stretched:
// it keeps the cross size its ratio gave it when laid out, as one
// aligned to the start does, whatever main size its own limits or its
// padding then take it to, as the layout library lays it out.
inline bool LayoutAlgorithm::RatioKeptByAutoMarginAcross(const Item& it, bool wrap)
{
    return !wrap && (it.autoCrossLead || it.autoCrossTrail);
}

// A wrapping container whose lines stretch stretches an item with an
// aspect ratio and no size across to its line, as the layout library
// lays it out, not only one with an auto margin across. (One held by a
// percentage max along its line is stretched too; see HeldRatioRecounted
// for where its line counts it at less.)
inline bool LayoutAlgorithm::RatioStretchedByLines(const Style& s)
{
    return s.alignContent == Align::Stretch;
}

// Such an item held by a percentage max along its line gives
// align-content the cross size of its hypothetical main size (RatioMain:
// held at that max of the room its container was offered) while its
// line counts it at the cross size of the main size it is held at (that
// max of the container's own size): the line is that and its share of
// the room left, which can be less than the lines were counted at, and
// the item is stretched to it, as the layout library lays it out.
inline bool LayoutAlgorithm::HeldRatioRecounted(const Item& it, bool mainRow)
{
    const Node& c = *it.node;
    return it.needsStretch && !it.autoCrossLead && !it.autoCrossTrail && !c.m_noMinMax &&
           (mainRow ? c.m_style.maxWidth : c.m_style.maxHeight).unit == Unit::Percent;
}

// The lines of [first, last) recounted with each such item at the cross
// size of the main size it is held at.
void LayoutAlgorithm::RecountHeldRatioLines(size_t firstLine, size_t lastLine, bool mainRow,
                                            bool placed, bool onBaseline)
{
    for (size_t l = firstLine; l < lastLine; ++l) {
        for (size_t i = t_lines[l].begin; i < t_lines[l].end; ++i) {
            Item& it = t_items[i];
            if (!IsDefined(it.node->m_aspectRatio) || !HeldRatioRecounted(it, mainRow))
                continue;
            it.cross = it.lineCross = RatioCross(mainRow, it.target, it.node->m_aspectRatio);
        }
        t_lines[l].cross = LineCross(t_lines[l], placed, onBaseline);
    }
}

// A wrapping column laid out at most the height its ratio gives is
// laid out as an open column (LayoutOpenColumn), as the layout library
// lays it out: its first line breaks within that height, each later one
// within the length the one before came to, and it is as long as its
// longest line, though that be past the height its ratio gives.
inline bool LayoutAlgorithm::WrapsColumn(const Node& c)
{
    const Style& s = c.m_style;
    return s.flexWrap != Wrap::NoWrap && !IsRow(s.flexDirection);
}

// Whether an item wraps its own items across the main axis of its
// container (a row's wrapping column, a column's wrapping row).
inline bool LayoutAlgorithm::WrapsAcross(const Node& c, bool mainRow)
{
    const Style& s = c.m_style;
    return s.flexWrap != Wrap::NoWrap && IsRow(s.flexDirection) != mainRow;
}

// In a wrapping container whose lines are not stretched, an item with
// an aspect ratio and children, to be stretched with no size across, is
// laid out at its main size and at most the cross size its ratio gives
// that, as the layout library lays it out: percentages within it refer
// to that size (though the container's room across be less), and its
// line counts it as it came to. One that wraps its own items across the
// container's main axis is laid out open in that room (LayoutOpenLines),
// and comes to its longest line, though that be past its ratio's size.
inline void LayoutAlgorithm::LayoutAtContent(size_t i, bool mainRow, const float inner[2], Direction dir)
{
    Item& it = t_items[i];
    const float room = std::max(0.0f, RatioCross(mainRow, it.target, it.node->m_aspectRatio));
    if (WrapsAcross(*it.node, mainRow)) [[unlikely]] {
        const Size open = LayoutOpenLines(*it.node, !mainRow, it.target, room, inner[0], inner[1], dir);
        t_items[i].lineCross = mainRow ? open.height : open.width;
        return;
    }
    const Size sz = mainRow ? LayoutItem(*it.node, i, it.target, MeasureMode::Exactly, room, MeasureMode::AtMost,
                                         inner[0], inner[1], dir, true)
                            : LayoutItem(*it.node, i, room, MeasureMode::AtMost, it.target, MeasureMode::Exactly,
                                         inner[0], inner[1], dir, true);
    t_items[i].lineCross = mainRow ? sz.height : sz.width;
}

// A wrapping column laid out as an open column (LayoutAtContent, or under
// its line) that its margins have laid out again at its line's size is
// laid out afresh at that size, as the layout library lays it out: the
// open column's lines, kept as the layout of the size it came to, do
// not answer it.
void LayoutAlgorithm::ForgetOpenColumn(Node& c, bool mainRow)
{
    if (WrapsAcross(c, mainRow)) c.m_hasLayoutCache = false;
}

// In a wrapping container (the caller's test) an item to stretch that
// an auto margin across keeps at its own size is not laid out again
// once laid out in its line: percentages within it keep referring to
// the room it was offered then, as the layout library has them. So is
// a wrapping column that its longest column sized for its line, where
// it came to that size when laid out. Kept out of line: the placing
// loop every container runs stays as it was. Where align-content
// stretches the lines (`linesStretch`), such an item is kept too where
// it is as large as its line and its margins sum to nothing on either
// axis, the auto ones counting as nothing, as the layout library keeps
// it: it lays out again only an item whose margin box differs from its
// box there (a box with an auto top margin whose item's height is 33 %
// of the 8 it was offered keeps that item 2.66 high in its own 2.66).
bool LayoutAlgorithm::KeptBesideAutoMargin(const Item& it, bool stretch, bool linesStretch, float crossExtent)
{
    // (Plain items have no auto margins: their laidOutBesideColumn is
    // never set, nor read.)
    if (!it.autoCrossLead && !it.autoCrossTrail) return false;
    const bool keptByLine = !stretch || (linesStretch && std::fabs(it.edges.MarginAxis(true)) < kEpsilon &&
                                         std::fabs(it.edges.MarginAxis(false)) < kEpsilon);
    return (it.performed || (it.laidOutBesideColumn && SameFloat(it.measuredCross, it.cross))) && keptByLine &&
           SameFloat(crossExtent, it.cross);
}

// An item laid out so (LayoutAtContent) keeps that layout where its
// line stretches it to the size it came to, unless its margins have it
// laid out again (as KeepsLayoutUnderLines has it).
inline bool LayoutAlgorithm::ContentLayoutFits(const Item& it, bool mainRow, float crossExtent)
{
    Item content = it;
    content.cross = it.lineCross;
    return KeepsLayoutUnderLines(content, mainRow, crossExtent);
}

// A row that does not wrap and aligns an item on its baseline places its
// items across afresh, as a wrapping container does.
inline bool LayoutAlgorithm::PlacesOnBaseline(const Node& n, bool mainRow)
{
    if (!mainRow) return false;
    if (n.m_style.alignItems == Align::Baseline) return true;
    return n.m_leavesOnlyKnown ? n.m_childOnBaseline : ChildOnBaseline(n);
}

// A displayed child that is static: the absolute boxes under it are
// placed by its container's block.
inline bool LayoutAlgorithm::IsStaticChild(const Node& c)
{
    return c.m_style.positionType == PositionType::Static && c.m_style.display != Display::None;
}

inline bool LayoutAlgorithm::ChildOnBaseline(const Node& n)
{
    for (const Node* c : n.m_children) {
        const Style& cs = c->m_style;
        if (cs.alignSelf == Align::Baseline && cs.positionType != PositionType::Absolute) return true;
    }
    return false;
}

// In such a row an item to stretch with an auto margin across, or with
// an aspect ratio, is stretched to the room its line's items take, its
// own box among them, not to the container's.
inline bool LayoutAlgorithm::StretchedToItems(const Item& it, bool baselineRow)
{
    return baselineRow && it.needsStretch &&
           (it.autoCrossLead || it.autoCrossTrail || IsDefined(it.node->m_aspectRatio));
}

// The sole flexible item of a row, in another direction than the row's
// (SoleToOwnPadding). (Not one with limits.)
void LayoutAlgorithm::SoleInOtherDirection(const Node* sole, Direction dir, size_t firstLine,
                                           size_t lastLine, const Frame& f)
{
    for (size_t l = firstLine; l < lastLine; ++l)
        for (size_t i = t_lines[l].begin; i < t_lines[l].end; ++i) {
            Item& it = t_items[i];
            if (it.node == sole && it.dir != dir && !IsDefined(it.flexMin) && !IsDefined(it.flexMax))
                SoleToOwnPadding(it, t_lines[l], f, it.edges.PaddingBorderAxis(true),
                                 RowItemPaddingBorder(*it.node, it.dir, dir, true, 0.0f, f.inner[0]));
        }
}

// The sole flexible item, stopped in its growth by a percentage min
// that only its line's room resolves and then kept where its line had
// no more to share, takes its basis of nothing out of the line, not the
// min it comes to nor the padding it was kept at, as the layout
// library counts it: the others are justified as if it were not there.
bool LayoutAlgorithm::KeptUnderLineMin(const Item& it)
{
    return !it.flexed && !IsDefined(it.minMain) && IsDefined(it.flexMin);
}

// The target the sole flexible item among a container's items came to
// in its line.
float LayoutAlgorithm::CountedTarget(const Node* sole, size_t first, size_t last)
{
    for (size_t i = first; i < last; ++i)
        if (t_items[i].node == sole) return t_items[i].target;
    return 0.0f;
}

// The room a line's items leave, to be shared out along the main axis;
// the sole flexible item, from its basis of nothing, may take out less
// than it came to. The line counts it at `counted`, the size its
// flexible length came to: laid out, its box may come to another (a
// percentage min of the container's own room, where the line's referred
// to the room the container was offered), which the line's sum and the
// layout library's spacing do not see.
inline LayoutAlgorithm::LineSpread LayoutAlgorithm::LineSpacing(const Line& line, const Frame& f, const Style& s,
                                                                const Node* sole, float counted, size_t lineCount)
{
    const int mainDim = f.mainRow ? 0 : 1;
    const float innerMain = f.avail[mainDim] - f.pb[mainDim];
    float free = f.minInner[mainDim] > f.maxInner[mainDim] && f.mode[mainDim] != MeasureMode::Exactly
                     ? FreeLeftAboveMax(line, f, mainDim, lineCount)
                     : LineFreeOf(line, f, mainDim, line.used - line.held, lineCount);
    for (size_t i = line.begin; i < line.end && sole != nullptr; ++i) {
        const Item& it = t_items[i];
        if (it.node != sole) continue;
        // (What the others take out of the line: their limits hold
        // back what they come to beyond it, Line::held. A max does not
        // cut its share: held at its padding and border above a max, it
        // is held above what it grew to only where that is below them
        // too.)
        const float countedRoom = innerMain - (line.used - line.held - counted) - it.hyp;
        const float room = RoomPastBases(t_items.data(), line, f, innerMain, sole);
        const bool heldAboveShare = SoleHeldAboveShare(counted, it.pbMain, it.hyp, it.grow,
                                                       IsDefined(it.minMain) ? it.minMain : 0.0f, room, countedRoom);
        // Held above its share by its padding and border, it takes its
        // held size out of the line while that leaves room over, and
        // its basis of nothing once it fills the line or more. Kept at
        // a percentage min only the line resolves, it takes its basis
        // out whatever share its growth (below 1) gave it: the min, not
        // its padding, holds it there. (Only a basis of nothing is taken
        // out: a min above nothing gives it a share of the shrinking that
        // follows, and it then takes its held size out as the others do.)
        if (KeptUnderLineMin(it)) free += KeepMain(it, it.hyp) - it.hyp;
        else if (heldAboveShare && it.hyp == 0 && SoleLeftNoRoom(line, innerMain, room, counted - it.hyp))
            free += counted - it.hyp;
    }
    LineSpread out;
    if (line.autoMargins > 0) out.autoSize = free > 0 ? free / static_cast<float>(line.autoMargins) : 0.0f;
    else out.spacing = SpreadSpace(SpreadOf(s.justifyContent), free, line.end - line.begin);
    return out;
}

// The room a content-sized line of a container whose min is above its
// max leaves once its items flexed, worked out in the layout library's
// order: the room its hypothetical sizes left, less what the items that
// flexed grew or shrank by, one by one. Its items' reach is justified by
// it, and where that reach lands on the max to a hair decides whether the
// max or the min holds the container (LinesMainSize): a row ended in its
// max of 5, whose item shrank from a basis of 28.3, reaches past 5 and
// is held at 5, where the room less what its items took reaches 5.
float LayoutAlgorithm::FreeLeftAboveMax(const Line& line, const Frame& f, int mainDim, size_t lineCount)
{
    const size_t count = line.end - line.begin;
    const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
    const float hypothetical = line.sumOuter + gaps;
    float free = (LineRoomAboveMax(line, f, mainDim, lineCount) - gaps) - line.sumOuter;
    // (A line taken at its hypothetical sizes, as a container measured
    // by its bases takes it (UnflexedSpacing), shares out no flexing.)
    if (line.used == hypothetical) return free;
    for (size_t i = line.begin; i < line.end; ++i)
        if (t_items[i].flexed) free -= t_items[i].target - t_items[i].hyp;
    return free;
}

// A line's size across, from what its items count for there as sized
// or as placed. A line with items on a baseline is as tall as the most
// any item rises above and sinks below one, the others counted by their
// own baselines where they were laid out and as sitting on their bottom
// margin edge where not, as the layout library sizes it; only the items
// on the baseline are placed by it.
// So is every line of a row with an item on the baseline, or that aligns
// its items so (`anyOnBaseline`), whether or not that line holds one.
inline float LayoutAlgorithm::LineCross(Line& line, bool placed, bool anyOnBaseline)
{
    float maxOuter = 0, maxAscent = 0, maxDescent = 0, anyAscent = 0, anyDescent = 0;
    // Most lines have no item on a baseline: only their boxes count,
    // without the sums the baseline takes, unless one turns up.
    size_t from = line.begin;
    for (; from < line.end && !anyOnBaseline; ++from) {
        const Item& it = t_items[from];
        if (it.align == Align::Baseline) break;
        maxOuter = std::max(maxOuter, (placed ? it.lineCross : it.cross) + it.cLead + it.cTrail);
    }
    if (from == line.end && !anyOnBaseline) {
        line.ascent = maxAscent;
        const float cross = std::max(maxOuter, maxAscent + maxDescent);
        line.beside = cross - cross;
        return cross;
    }
    maxOuter = 0;
    bool onBaseline = anyOnBaseline;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Item& it = t_items[i];
        const float cross = placed ? it.lineCross : it.cross;
        const float outer = cross + it.cLead + it.cTrail;
        // Beside items on a baseline, an item without a baseline (a
        // hidden node where it would be: Baseline) counts for nothing.
        if (anyOnBaseline && std::isnan(it.baseline) && it.align != Align::Baseline) continue;
        if (it.align == Align::Baseline) {
            const float ascent = it.baseline + it.cLead;
            maxAscent = std::max(maxAscent, ascent);
            maxDescent = std::max(maxDescent, outer - ascent);
            onBaseline = true;
        } else {
            maxOuter = std::max(maxOuter, outer);
            const float rise = (placed ? cross : it.baseline) + it.cLead;
            anyAscent = std::max(anyAscent, rise);
            anyDescent = std::max(anyDescent, outer - rise);
        }
    }
    line.ascent = maxAscent;
    const float cross = std::max(maxOuter, maxAscent + maxDescent);
    const float sized =
        onBaseline ? std::max(cross, std::max(maxAscent, anyAscent) + std::max(maxDescent, anyDescent)) : cross;
    // The items are aligned and stretched, and the lines stacked, in the
    // room the items on the baseline take and the others' boxes: what
    // counting the others by the baseline too adds to that sizes the
    // container only, as the layout library has it.
    line.beside = sized - cross;
    return sized;
}

// A line's size across as its items were measured, where one was
// measured at another size across than it was laid out at (Item::
// measuredCross); else its size.
inline float LayoutAlgorithm::MeasuredLineCross(const Line& line, bool anyOnBaseline)
{
    for (size_t i = line.begin; i < line.end; ++i)
        if (IsDefined(t_items[i].measuredCross)) std::swap(t_items[i].cross, t_items[i].measuredCross);
    Line copy = line;
    const float measured = LineCross(copy, false, anyOnBaseline);
    for (size_t i = line.begin; i < line.end; ++i)
        if (IsDefined(t_items[i].measuredCross)) std::swap(t_items[i].cross, t_items[i].measuredCross);
    return measured;
}

// The size across the lines of items [first, last) count for while
// align-content shares out the room: theirs, or, on the one line of a
// wrapping container whose items fit, the largest of its items with
// each it stretches counted as it was measured across the whole room,
// not as its content (SpreadsUnbrokenLine). The items fit only where
// they do with a gap beside each child that is absolute or hidden too
// (OutOfFlowGaps), as the layout library counts them there: a line those
// gaps alone take past the room is counted as its items came to, and
// align-content shares out the room that leaves (the lines' share then
// stretches its items, StretchedLine).
inline float LayoutAlgorithm::UnbrokenLinesCross(const Frame& f, const Node& n, size_t first, size_t last,
                                                 size_t lineCount, float linesCross)
{
    if (!f.wrap || lineCount != 1) return linesCross;
    const float bases = OuterBases(f, first, last) + f.gapMain * static_cast<float>(OutOfFlowGaps(n, first, last));
    if (!SpreadsUnbrokenLine(n.m_style, f, lineCount, bases)) return linesCross;
    for (size_t i = first; i < last; ++i)
        if (t_items[i].align == Align::Baseline) return StretchedAcrossBaselineLine(f, first, last);
    return StretchedAcrossLine(f, first, last);
}

// Such a line holding an item on the baseline counts as its items rise
// above and sink below that baseline, as the layout library counts them:
// one laid out at its own size, not to stretch, by its own baseline and
// margin box; each of the others at the size StretchedAcrossLine counts it
// at, one with items of its own sitting on its own baseline, a leaf on its
// bottom margin edge.
inline float LayoutAlgorithm::StretchedAcrossBaselineLine(const Frame& f, size_t first, size_t last)
{
    float maxOuter = 0, maxAscent = 0, maxDescent = 0, anyAscent = 0, anyDescent = 0;
    for (size_t i = first; i < last; ++i) {
        const Item& it = t_items[i];
        if (it.align == Align::Baseline) {
            const float ascent = it.baseline + it.cLead;
            maxAscent = std::max(maxAscent, ascent);
            maxDescent = std::max(maxDescent, it.cross + it.cLead + it.cTrail - ascent);
            continue;
        }
        const float outer = StretchedAcrossLine(f, i, i + 1);
        maxOuter = std::max(maxOuter, outer);
        // (One laid out at its own size, not to stretch, counts by its own
        // baseline and its margin box, as LineCross counts it: a box whose
        // item an inset lifts 7 above it sinks 7 below the line's baseline.)
        if (!it.needsStretch && !std::isnan(it.baseline)) {
            const float rise = it.baseline + it.cLead;
            anyAscent = std::max(anyAscent, rise);
            anyDescent = std::max(anyDescent, it.cross + it.cLead + it.cTrail - rise);
            continue;
        }
        // (One with items of its own rises to its baseline, which they
        // set, whatever room it was stretched across: a leaf's is its
        // bottom edge.)
        const bool ownBaseline = it.node->m_hasChildren && IsDefined(it.baseline);
        const float rise = ownBaseline ? it.baseline + it.cLead : outer - it.cTrail;
        anyAscent = std::max(anyAscent, rise);
        anyDescent = std::max(anyDescent, outer - rise);
    }
    const float cross = std::max(maxOuter, maxAscent + maxDescent);
    return std::max(cross, std::max(maxAscent, anyAscent) + std::max(maxDescent, anyDescent));
}

// Lines [first, last) whose stretched items were measured across the
// container's whole room (basesFitRoom in Container): align-content
// shares out only the room those sizes leave, and stretches the lines
// to them, though each is placed past the one before by its own size
// otherwise, as the layout library aligns them. Their sizes so, with
// the gaps between them.
inline float LayoutAlgorithm::LinesAsMeasured(const Style& s, size_t first, size_t last, float gap)
{
    if (s.alignContent == Align::Stretch)
        for (size_t l = first; l < last; ++l) t_lines[l].cross = t_lines[l].measured;
    return MeasuredLinesCross(first, last, gap);
}

// The measured sizes of lines [first, last) (Line::measured), with the
// gaps between them.
inline float LayoutAlgorithm::MeasuredLinesCross(size_t first, size_t last, float gap)
{
    float cross = 0;
    for (size_t l = first; l < last; ++l) cross += t_lines[l].measured + (l > first ? gap : 0.0f);
    return cross;
}

// The outer flex bases of items [first, last) and the gaps between them.
inline float LayoutAlgorithm::OuterBases(const Frame& f, size_t first, size_t last)
{
    float bases = last - first > 1 ? f.gapMain * static_cast<float>(last - first - 1) : 0.0f;
    for (size_t i = first; i < last; ++i) bases += t_items[i].basis + t_items[i].mLead + t_items[i].mTrail;
    return bases;
}

// The largest of items [first, last) across, each a wrapping container
// stretches counted as measured across its whole room (SpreadsUnbrokenLine).
inline float LayoutAlgorithm::StretchedAcrossLine(const Frame& f, size_t first, size_t last)
{
    float cross = 0;
    for (size_t i = first; i < last; ++i) {
        const Item& it = t_items[i];
        const float margins = it.cLead + it.cTrail;
        // One not stretched counts as it came; so does one with an aspect
        // ratio, at the cross size its ratio gives the main size its line
        // gave it, though its line is placed as its content: the layout
        // library measures it there at that size, whether that main size
        // came from the stretched cross size or not (grown past it, it
        // counts as it grew).
        if (!it.needsStretch || it.autoCrossLead || it.autoCrossTrail || IsDefined(it.node->m_aspectRatio)) {
            cross = std::max(cross, it.cross + margins);
            continue;
        }
        cross = std::max(cross, StretchedAcrossRoom(*it.node, f, margins, it.edges.PaddingBorderAxis(!f.mainRow)));
    }
    return cross;
}

// A line of a wrapping container given its size across, holding an
// item with children it stretches whose margins leave it no room across:
// the layout library measured that item at its padding and border (not
// so a measured leaf or one with an aspect ratio), and the lines
// after count it so (PastLine), though it is laid out at its content.
// `otherwise` where it holds none.
inline float LayoutAlgorithm::StretchedWithoutRoom(const Frame& f, const Line& line, float otherwise)
{
    const int crossDim = f.mainRow ? 1 : 0;
    bool any = false;
    float cross = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Item& it = t_items[i];
        const float margins = it.cLead + it.cTrail;
        if (it.needsStretch && !it.autoCrossLead && !it.autoCrossTrail && f.inner[crossDim] - margins <= 0 &&
            it.node->m_hasChildren && !IsDefined(it.node->m_aspectRatio)) {
            any = true;
            cross = std::max(cross, StretchedAcrossRoom(*it.node, f, margins, it.edges.PaddingBorderAxis(!f.mainRow)));
        } else {
            cross = std::max(cross, (IsDefined(it.measuredCross) ? it.measuredCross : it.cross) + margins);
        }
    }
    return any ? cross : otherwise;
}

// The longest reach of lines [first, last) with each item's main size
// as `mainOf` gives it, its margins and the gaps: as far as the last
// item reaches once the room left is shared out (PlacedReach). Reaching by
// flex base sizes (`bases`), a line shares out the room its items left
// before they flexed (UnflexedSpacing). Where `leadPB` is not nothing,
// the longest reach summed from it is worked out beside it (LinesBox),
// each line's room shared out once for both.
template <typename MainOf>
LayoutAlgorithm::LineReaches LayoutAlgorithm::LongestLine(size_t first, size_t last, const Frame& f, const Style& s,
                                                          MainOf mainOf, bool bases, float leadPB)
{
    // A line moved back past a max below the container's min can reach
    // less than nothing; the container's limits then hold what it came to.
    const float none = first < last ? -std::numeric_limits<float>::infinity() : 0.0f;
    LineReaches longest{none, none};
    for (size_t l = first; l < last; ++l) {
        const Line& line = t_lines[l];
        const size_t count = line.end - line.begin;
        const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
        // (Without limits on its items the container's own hold what
        // either reaches to.)
        // (Nor where the container's min is above its max: its items
        // grew into its min, which its bases are justified in.)
        const int mainDim = f.mainRow ? 0 : 1;
        const bool minAboveMax = f.minInner[mainDim] > f.maxInner[mainDim];
        const bool unflexed = bases && (f.itemLimits || minAboveMax);
        const LineSpread spread = unflexed ? UnflexedSpacing(line, gaps, f, s, last - first)
                                           : LineSpacing(line, f, s, nullptr, 0.0f, last - first);
        if (leadPB == 0) {
            longest.fromEdge = std::max(longest.fromEdge, PlacedReach(t_items.data(), line, f.gapMain, spread.spacing,
                                                                      spread.autoSize, mainOf));
            continue;
        }
        const auto [fromEdge, fromLead] = PlacedReaches(t_items.data(), line, f.gapMain, spread.spacing,
                                                        spread.autoSize, mainOf, 0.0f, leadPB);
        longest.fromEdge = std::max(longest.fromEdge, fromEdge);
        longest.fromLead = std::max(longest.fromLead, fromLead);
    }
    return longest;
}

// The border-box length a container's `lineCount` lines reach where that
// is their content (`content`, WrapContent left the longest as it was),
// added up as the layout library adds it: from the container's edge, its
// leading padding and border counted in before the first item's margin
// (as its items are placed, Origins::MainStart), and its trailing ones
// after the last item (`reaches` summed from that lead: LongestLine).
// Summed apart, the float can come a step short: a
// column padded 3.4 above and below whose items reach 304.299988 comes
// to 311.100006, not 311.099976, and laid out at that height its items
// fit on one line where they broke into two. Undefined where the lines
// are placed back from the far side, start from no leading padding and
// border, or do not make the content: LinesMainSize then adds the
// padding and border to the content. (Lines that fill the room they were
// offered at most make no content, though one that auto margins stretch
// reaches that room too: the container comes to the room it was offered,
// not to its padding summed with the line's float step past it.)
float LayoutAlgorithm::LinesBox(size_t lineCount, const Frame& f, const Edges& e, const LineReaches& reaches,
                                float content)
{
    if (LinesBoxLead(f, e) == 0 || !SameFloat(content, reaches.fromEdge) || lineCount == 0 ||
        WrapFillsRoom(f, f.mainRow ? 0 : 1, lineCount))
        return kUndefined;
    return reaches.fromLead + e.PaddingBorder(Opposite(f.mainLead));
}

// How a line shares out its room as it was before its items flexed: a
// container measured by its flex base sizes justifies them by the room
// their hypothetical sizes left, as the layout library measures it, so
// an item that shrank into the room gives none of it back (a column
// ending its items held past its max by a min comes to the same size
// with a shrinking item as without it). Their hypothetical sizes are
// what the items take out of that room, so nothing is held back from
// them: an item held at a max below its padding and border takes its max
// (a column of min 60 whose item of padding 12 and max 5 has an auto
// margin after it, beside one that grows, comes to 67, not 74).
LayoutAlgorithm::LineSpread LayoutAlgorithm::UnflexedSpacing(const Line& line, float gaps, const Frame& f,
                                                             const Style& s, size_t lineCount)
{
    Line before = line;
    for (size_t i = line.begin; i < line.end; ++i)
        if (t_items[i].flexed) {
            before.used = line.sumOuter + gaps;
            before.held = 0;
            break;
        }
    return LineSpacing(before, f, s, nullptr, 0.0f, lineCount);
}

// The margin an item keeps at the end of its line across: its own
// reading, unless it is laid out in another direction than its container.
inline float LayoutAlgorithm::TrailingMarginAcross(const Item& it, const Node& c, int crossStart, Direction dir,
                                                   float marginRef)
{
    if (it.dir == dir) [[likely]]
        return it.cTrail;
    return TrailingMarginInContainerDirection(c.m_style.margin, Opposite(crossStart), dir, marginRef);
}

// Where the layout library puts an item across its line when it places
// a wrapping (or baseline-aligned) container's lines one by one, as an
// offset from the line's start before the item's leading margin: at the
// start it sits at its start inset in place of its margin, centred it
// takes no margin into account, at the end it keeps its trailing one,
// read in the container's direction (TrailingMarginAcross). Percentages
// of either refer to the width the container leaves its items
// (EdgeReference), below nothing where its min holds it there, as the
// layout library resolves them.
inline float LayoutAlgorithm::LineByLineOffset(const Item& it, float lineCross, const Node& c, int crossStart,
                                               Direction dir, float edgeRef)
{
    switch (it.align) {
    case Align::FlexStart:
        return OrZero(EdgeValue(c.m_style.position, crossStart, dir).Resolve(edgeRef)) - it.cLead;
    case Align::Center: return (lineCross - it.cross) / 2 - it.cLead;
    case Align::FlexEnd:
        return lineCross - TrailingMarginAcross(it, c, crossStart, dir, edgeRef) - it.cross - it.cLead;
    default: return 0.0f;
    }
}

// The one item that grows and shrinks starts such a line from nothing
// all the same, though the line is not resolved: a later measurement at
// most a main size finds that share taken, as the layout library keeps
// it (words 17.5 wide that grow and shrink, measured for their basis of
// 40 with their column's height open and then as its column is measured
// exactly 40 high, count for nothing once the column is measured at most
// 40 high, and so the column comes to nothing).
void LayoutAlgorithm::TakeSoleShareOfFixedCross(Node& n, const Node* sole)
{
    for (Node* c : n.m_children)
        if (c == sole) TakeSoleBasis(*c);
}

// A measurement at an exact main size of a single line whose items all
// have definite cross sizes (no aspect ratio, no baseline to align): its
// cross size is its tallest item's, and each item's cross size is its
// style's within its limits whatever its main size, so the main axis is
// not resolved. The values are the general path's to the bit. False when
// an item does not qualify, or when one item alone grows and shrinks: the
// general path has it take its share from a basis of nothing, which a
// later measurement of this layout reads as its basis (a column whose
// sole flexible leaf is 250 high, measured at 250 and then at most 250,
// comes to nothing the second time).
inline bool LayoutAlgorithm::MeasureFixedCross(Node& n, Direction dir, const Frame& f, Size& result)
{
    if (SoleFlexItem(n, f) != nullptr) return false;
    // An item of a row that places its items on a baseline may have its
    // baseline read from the height its first item came to, which the
    // layout library's measurement sizes all the same (a box 120 high whose
    // words are 120 wide and 5 high sits 5 down on the row's baseline).
    if (const Node* owner = n.m_parent; owner != nullptr && PlacesOnBaseline(*owner, IsRow(owner->m_style.flexDirection)))
        [[unlikely]]
        return false;
    const Style& s = n.m_style;
    const bool mainRow = f.mainRow;
    const int crossStart = f.crossStart;
    const float* inner = f.inner;
    const int mainDim = mainRow ? 0 : 1;
    const int crossDim = 1 - mainDim;
    float maxOuter = 0;
    // Items sized across in points, without percentage limits or edges,
    // come to the same outer size across under any owner: the walk below
    // is taken once until a style or a child changes (LearnChildren).
    if (n.m_fixedCrossKnown && n.m_fixedCrossDirection == dir) {
        maxOuter = n.m_fixedCrossOuter;
    } else {
        bool ownerFree = true;
        for (Node* c : n.m_children) {
            const Style& cs = c->m_style;
            if (cs.display == Display::None || cs.positionType == PositionType::Absolute) continue;
            const Value& across = DimensionValue(cs, !mainRow);
            ownerFree = ownerFree && across.unit == Unit::Point && c->m_ownerFree;
            const float crossStyle = across.Resolve(f.sizeRef[crossDim]);
            if (!IsDefined(crossStyle) || IsDefined(c->m_aspectRatio)) return false;
            if (mainRow && ItemAlign(s, cs) == Align::Baseline) return false;
            Edges scratch;
            const Edges& edges = ResolveEdges(*c, ResolveDirection(cs, dir), inner[0], scratch);
            // An item with percentage edges or limits, a leaf measured by a
            // function or not, or a box, is measured all the same: that
            // measurement is what a later one of its under another owner
            // gets (MeasurePercentLeaf, MarginBoxMatches).
            if (c->m_edgePercent || !c->m_ownerFree) return false;
            // As LayoutNode takes an exact size: never below zero, then
            // within the node's limits.
            const float request = crossStyle < 0 ? 0.0f : crossStyle;
            const float cross =
                BoundAxis(*c, !mainRow, request, inner[crossDim], edges.PaddingBorderAxis(!mainRow));
            maxOuter = std::max(maxOuter, cross + edges.margin[crossStart] + edges.margin[Opposite(crossStart)]);
        }
        if (ownerFree) {
            n.m_fixedCrossKnown = true;
            n.m_fixedCrossDirection = dir;
            n.m_fixedCrossOuter = maxOuter;
        }
    }
    float linesCross = 0;
    linesCross += std::max(maxOuter, 0.0f + 0.0f) + 0.0f;
    const float mainSize = f.avail[mainDim];
    const float crossSize = ContainerSize(n, f, crossDim, linesCross);
    result = mainRow ? Size{mainSize, crossSize} : Size{crossSize, mainSize};
    return true;
}

// Whether an item is a leaf without a measure function whose limits or
// edges hold percentages.
inline bool LayoutAlgorithm::PercentBoundPlainLeaf(const Node& c)
{
    return !c.m_ownerFree && c.m_children.empty() && c.m_measure == nullptr;
}

// A container item whose content basis is measured again in the same
// layout and comes out only a float's noise from the basis it took
// before keeps that basis, as the layout library keeps it: its line's
// sum was taken with the earlier one, and shrinking the later one by
// the whole overflow lands a hair below nothing, where the item would
// be held and then lose only its factor's share of its basis.
inline float LayoutAlgorithm::KeptContentBasis(const Node& c, float measured)
{
    if (c.m_children.empty() || !BasisTakenInThisLayout(c)) [[likely]]
        return measured;
    const float taken = TakenBasis(c);
    return std::fabs(measured - taken) <= 1e-5f ? taken : measured;
}

// The sole flexible item, grown or shrunk from its basis of nothing to
// less than its padding and border and held there, gives its aspect
// ratio nothing to take a cross size from, as the layout library has it,
// unless a min main size holds it (a percentage one as its line resolves
// it, as one in points: a ratio leaf padded 20 across with a min of 50 %
// in a row 17.5 wide takes its cross size from its padding; of no size the
// percentage holds nothing) or its line keeps room past it. Its share is what LineSpacing works
// out: a line that gives it its padding and border or more, before its
// limits, does not hold it.
inline bool LayoutAlgorithm::SoleHeldAtPaddingBorder(size_t index, bool mainRow, const Frame& f, size_t firstLine,
                                                     size_t lastLine)
{
    const Item& it = t_items[index];
    if (it.pbMain <= 0 || !SameFloat(it.target, it.pbMain)) return false;
    float share = kUndefined;
    for (size_t l = firstLine; l < lastLine; ++l) {
        const Line& line = t_lines[l];
        if (index < line.begin || index >= line.end) continue;
        const float innerMain = f.avail[mainRow ? 0 : 1] - f.pb[mainRow ? 0 : 1];
        share = innerMain - (line.used - it.target);
        const float room = share - it.hyp;
        const float grown = it.hyp + (room > 0 ? room * it.grow / std::max(it.grow, 1.0f) : 0.0f);
        // (Short by a float's error is short: a column 12.8 high of its
        // content, padded 2.5 % of 56 and bordered 2 a side, leaves its
        // item 5.999999 of the 6 its borders take, and it is held.)
        if (!(grown < it.target)) return false;
        // Grown by less than the whole of its share (grow below 1), it
        // keeps its cross size while its line has room left once it is
        // held: only a line it fills or overflows takes that away. Room
        // left by a float's error is room, as the layout library shares
        // it: a column laid out at its height less a top margin of 1
        // leaves its item held at 7.138 a 5e-7 more, and the item takes
        // its cross size from the 7.138.
        if (innerMain - line.used > 0.0f) return false;
    }
    // A min holds it unless it is just what the line leaves it:
    // the same to within the float error of taking the item back out of
    // its line's length (the layout library sums its line without it: a
    // row 260 wide beside a box of 250 leaves a min of 10 just that).
    const float mn = SoleHeldMain(it);
    return !(mn > 0) || std::fabs(mn - share) <= 1e-5f * std::max(1.0f, std::fabs(share));
}

// Lays an item stretched across out again at the main size its box came
// to (`sz`, its first layout's): its line still moves on by that box.
// `asIs` hands a measured leaf that size as it is, not the share its
// line held it at (AskHeldBelowPadding).
Size LayoutAlgorithm::LaidOutAtBoxItCameTo(Node& c, size_t i, bool mainRow, Size sz, float cross, MeasureMode crossMode,
                                           const Frame& f, Direction dir, Size openAcross, bool asIs)
{
    const float came = mainRow ? sz.width : sz.height;
    sz = mainRow ? LayoutItem(c, i, came, MeasureMode::Exactly, cross, crossMode, f.itemOwner[0], f.itemOwner[1], dir,
                              true, openAcross, asIs)
                 : LayoutItem(c, i, cross, crossMode, came, MeasureMode::Exactly, f.itemOwner[0], f.itemOwner[1], dir,
                              true, openAcross, asIs);
    (mainRow ? sz.width : sz.height) = came;
    return sz;
}

// What such an item's aspect ratio takes its cross size from: its min as
// its line resolved it, or nothing.
inline float LayoutAlgorithm::SoleHeldMain(const Item& it)
{
    return it.minMain > 0 ? it.minMain : 0.0f;
}

// The main size an item's aspect ratio gives its cross size from. A
// percentage max main size that only the line's room resolves holds the
// item along its line but not across it, as the layout library has it:
// the item gives its line the cross size of its hypothetical main size,
// held in the limits of the room its container was offered (aligned to
// stretch with no size across of its own, it comes to the cross size of
// its held main size once placed).
inline float LayoutAlgorithm::RatioMain(const Item& it, bool mainRow, bool soleHeld)
{
    if (soleHeld) return SoleHeldMain(it);
    // One whose min is above its max takes it from the size its line
    // holds it at before its padding and border raise it.
    if (it.minAboveMax && !it.flexed) return it.hyp;
    if (it.minAboveMax || it.flexed) return it.target;
    const Node& c = *it.node;
    const bool percentMax =
        !c.m_noMinMax && (mainRow ? c.m_style.maxWidth : c.m_style.maxHeight).unit == Unit::Percent;
    if (percentMax) return it.hyp;
    // Where its padding and border alone lift its box past the size its
    // limits hold its base size at, its ratio reads that size, as the
    // layout library reads it: a basis of nothing held at a min of 10
    // under a padding of 12 takes the cross size of 10.
    const float limited = ClampWithin(it, it.hyp);
    if (limited < it.pbMain && SameFloat(it.target, it.pbMain)) return limited;
    return ClampWithin(it, it.target);
}

// On the line of a row that aligns an item on its baseline (a hidden one
// too, as the layout library counts it), an item with an aspect ratio
// and no size across, aligned to stretch, is stretched to the room the
// line's items take, within its limits across, rather than taking the
// cross size of its ratio, as the layout library lays it out.
inline bool LayoutAlgorithm::RatioStretchedOnBaseline(const Item& it, bool mainRow, const Frame& f)
{
    const Node& c = *it.node;
    return IsDefined(c.m_aspectRatio) && it.align == Align::Stretch && !it.needsStretch &&
           !IsDefined(StyleDimension(c.m_style, !mainRow, f.sizeRef[mainRow ? 1 : 0])) &&
           !PercentAcrossOnBaseline(c, mainRow, f);
}

// A percentage size across keeps such an item from being stretched on
// that line where its container is offered room across (exactly or at
// most), though its own style leaves that size open: the item takes the
// cross size of its ratio, as the layout library lays it out. (Left
// open across, the container stretches it.)
inline bool LayoutAlgorithm::PercentAcrossOnBaseline(const Node& c, bool mainRow, const Frame& f)
{
    return Dimension(c, !mainRow).unit == Unit::Percent && IsDefined(f.inner[mainRow ? 1 : 0]);
}

// A stretched item is held in its limits across, its percentages of
// the container's inner size across as the container came to it: a
// leaf measured with that size open and stretched to what it measured
// still comes to a percentage max of it, as the layout library has it.
// (A wrapping container's lines are as large across as its items' own
// layouts, which held them already.)
// (`margins`, both across, as BoundExact takes them back.)
inline float LayoutAlgorithm::StretchedWithin(const Node& c, bool mainRow, float extent, float innerCross,
                                              float margins, bool handed)
{
    if (c.m_noMinMax) return extent;
    // A measured leaf is asked for its line's size held by its max alone:
    // its min holds it in its own layout, so an earlier measurement that
    // came to the line's size answers the request, as the layout library
    // has it (words one line high, measured while their row's height was
    // open, keep that height stretched in the row's line of it, though
    // their min of 75 % now refers to the row's room). So is one whose min
    // is above its max: asked for the max, it is held at the min in its
    // own layout (words with a min height of 100 % and a max of 50 %,
    // stretched to a row 5 high, are asked for 2.5 and come to 5; asked
    // for 5, they would take the measurement of that request made while
    // the row was measured in a column 10 high, held at 10).
    const Style& s = c.m_style;
    const bool row = !mainRow;
    const float mx = (row ? s.maxWidth : s.maxHeight).Resolve(innerCross);
    const float mn = (row ? s.minWidth : s.minHeight).Resolve(innerCross);
    if (IsDefined(mn) && c.m_children.empty() && c.m_measure != nullptr)
        return IsDefined(mx) ? std::min(extent, mx) : extent;
    // (Handed on as a request, a size a min above the max would hold is
    // left to the item itself: bound once, it comes to the max only where
    // the room passes it; bound here first, it would be handed its min and
    // come to its max wherever it stretches.)
    if (handed && mn > mx) return extent;
    return BoundExact(c, !mainRow, extent, innerCross, 0.0f, margins);
}

// The room across an item stretched to its container takes on a row
// with an item on its baseline: the container's, held in the item's
// limits there, margins and all.
// (Its percentages refer to `reference`, the container's inner size
// across where not given.)
inline float LayoutAlgorithm::StretchedToContainer(const Item& it, bool mainRow, float innerCross, float reference)
{
    const Node& c = *it.node;
    if (c.m_noMinMax) return innerCross;
    const float margins = it.cLead + it.cTrail;
    return StretchedWithin(c, mainRow, std::max(0.0f, innerCross - margins), reference, margins) + margins;
}

// Stretched in a box whose min holds it below its padding and border, an
// item's max across refers to the room that leaves below nothing
// (EdgeReference). In a box given its size across exactly a max below
// nothing holds it at nothing less than its stretched size; in one sized
// across by its content it holds it at its padding and border, as the
// layout library stretches it. Its min holds in either.
float LayoutAlgorithm::StretchedBelowNothing(const Node& c, bool mainRow, float extent, float edgeRef,
                                             bool givenAcross)
{
    if (c.m_noMinMax) return extent;
    const float mx = MaxAcross(c, mainRow, edgeRef);
    if (IsDefined(mx) && (mx >= 0 || !givenAcross) && extent > mx) extent = mx;
    const float mn = (mainRow ? c.m_style.minHeight : c.m_style.minWidth).Resolve(edgeRef);
    return IsDefined(mn) && extent < mn ? mn : extent;
}

// A measured leaf whose edges alone follow its owner is laid out at the
// cross size its aspect ratio gives, not held at its max across first:
// its measurement at that size under the owner it was measured in
// answers, as the layout library has it (a percentage padding held it
// past its max there).
inline bool LayoutAlgorithm::KeepsMeasuredAcross(Node& c, Direction dir)
{
    return c.m_measure != nullptr && c.m_children.empty() && EdgesAloneFollowOwner(c, dir);
}

// An item's own size across is held at its max across of the size its
// container came to before the item is laid out in it, as the layout
// library holds it (its min it comes to in its own layout).
inline float LayoutAlgorithm::HeldAtMaxAcross(const Node& c, bool mainRow, float extent, float innerCross)
{
    const float mx = MaxAcross(c, mainRow, innerCross);
    return IsDefined(mx) && extent > mx ? mx : extent;
}

inline void LayoutAlgorithm::Calculate(Node& root, float ownerW, float ownerH, Direction direction)
{
    LayoutScope scope;
    // (A node starts at generation 0, which a layout never takes, even
    // once the count wraps.)
    if (++t_layoutGeneration == 0) [[unlikely]]
        ++t_layoutGeneration;
    // Given a direction or not, the root's lines count auto margins
    // otherwise (AutoMarginsWithoutDirection): what it kept for the
    // other answers nothing.
    const bool withoutDirection = direction == Direction::Inherit;
    const ThreadValueScope<bool> rootDirection(t_rootWithoutDirection, withoutDirection);
    if (root.m_laidOutWithoutDirection != withoutDirection) [[unlikely]] {
        root.InvalidateCaches();
        root.m_laidOutWithoutDirection = withoutDirection;
    }
    t_resultsBeforeLayout = t_resultsMade;
    const Style& s = root.m_style;
    const Direction dir = ResolveDirection(s, direction);
    Edges scratch;
    const Edges e = ResolveEdges(root, dir, ownerW, scratch);
    float size[2];
    MeasureMode mode[2];
    const float owner[2] = {ownerW, ownerH};
    for (int d = 0; d < 2; ++d) {
        const bool row = d == 0;
        const float styled = StyleDimension(s, row, owner[d]);
        const float mx = (row ? s.maxWidth : s.maxHeight).Resolve(owner[d]);
        if (IsDefined(styled)) {
            // Handed on with its margins too, as an item's size is.
            size[d] = TakenBackFromMargins(styled, e.MarginAxis(row));
            mode[d] = MeasureMode::Exactly;
        } else if (IsDefined(mx)) {
            // The room a max size offers holds the root's margins too,
            // as the layout library offers it.
            size[d] = mx - e.MarginAxis(row);
            mode[d] = MeasureMode::AtMost;
        } else if (IsDefined(owner[d])) {
            size[d] = owner[d] - e.MarginAxis(row);
            mode[d] = MeasureMode::Exactly;
        } else {
            size[d] = kUndefined;
            mode[d] = MeasureMode::Undefined;
        }
    }
    const unsigned long before = t_computeCount;
    const float scale = root.m_config != nullptr ? root.m_config->pointScaleFactor : 1.0f;
    const ThreadValueScope<float> grid(t_gridScale, scale);
    LayoutNode(root, size[0], mode[0], size[1], mode[1], ownerW, ownerH, direction, true);
    // A root given its size lays its content out in that size held as
    // any box given one is, but its own box holds it as the layout
    // library holds a size of its own (HoldAxis): where its min is above
    // its max, a size above the max comes to the max.
    const float laidW = root.m_width, laidH = root.m_height;
    for (int d = 0; d < 2 && !root.m_noMinMax; ++d) {
        if (mode[d] != MeasureMode::Exactly) continue;
        const bool row = d == 0;
        (row ? root.m_width : root.m_height) = HoldAxis(root, row, size[d], owner[d], e.PaddingBorderAxis(row));
    }
    PlaceInHeldBox(root, e, laidW, laidH, mode[0] != MeasureMode::Undefined, true);
    root.m_left = e.margin[kLeft];
    root.m_top = e.margin[kTop];
    // The root's start and end insets are its left and right ones in
    // either direction.
    ApplyRelativeOffset(root, Direction::LTR, ownerW, ownerH, {});
    // An unchanged tree laid out against the same owner keeps its boxes;
    // a root its insets place moves under another owner though nothing
    // is laid out again (percentage margins and limits lay it out
    // again), and every box moves with it on the pixel grid.
    const bool rootMoved = root.m_edgeHasInset &&
                           (!SameFloat(root.m_ownerWidth, ownerW) || !SameFloat(root.m_ownerHeight, ownerH));
    root.m_ownerWidth = ownerW;
    root.m_ownerHeight = ownerH;
    if (t_computeCount != before || rootMoved || !SameFloat(root.m_roundedScale, scale)) {
        RoundLayout(root, scale);
        root.m_roundedScale = scale;
    }
}

} // namespace flex::layout

namespace flex {

void SetResultCountForTests(ResultCount count)
{
    layout::t_resultsMade = count;
}

bool LayoutInProgress()
{
    return layout::t_layoutDepth > 0;
}

void Node::CalculateLayout(float ownerWidth, float ownerHeight, Direction direction)
{
    layout::LayoutAlgorithm::Calculate(*this, ownerWidth, ownerHeight, direction);
}

} // namespace flex
