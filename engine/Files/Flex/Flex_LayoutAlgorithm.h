#pragma once
// The general container path of the flexible-box layout, and the entry to a
// layout: the declaration its sources share. Each group of members below
// names the source that defines it; templates and members that must inline
// into another source's code are defined here. A member declared inline is
// called only from the source that defines it: declared so, as it was when
// its definition stood in the class, the compiler weighs it for inlining
// there as it did then.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Files/Flex/Flex_Internal.h"
#include "engine/Files/Flex/Flex_Node.h"

namespace flex::layout {

inline float AspectRatio(const Style& s)
{
    return IsDefined(s.aspectRatio) && s.aspectRatio > 0.0f && std::isfinite(s.aspectRatio) ? s.aspectRatio
                                                                                            : kUndefined;
}

inline bool InFlow(const Node* n)
{
    const Style& s = n->GetStyle();
    return s.display != Display::None && s.positionType != PositionType::Absolute;
}

// Nested layouts share one stack of scratch records; a call keeps indices, never
// pointers, because a nested call may grow the stack.
extern constinit thread_local ScratchStack<Item> t_items;
extern constinit thread_local ScratchStack<Line> t_lines;
extern constinit thread_local ScratchStack<Node*> t_absolute;

extern thread_local uint32_t t_layoutGeneration;
// The results worked out so far on this thread (Node::m_measureMade), and
// those worked out before the layout running began.
extern thread_local ResultCount t_resultsMade;
extern thread_local ResultCount t_resultsBeforeLayout;
// The last layout that took a result again (Shared::BasisTakenInThisLayout).
extern thread_local uint32_t t_layoutKeepingResults;

// The pixel grid of the tree being laid out (0 = none), for as long as its
// layout runs; a measure function may lay out another tree meanwhile.
extern thread_local float t_gridScale;

// The general container path, and the entry to a layout.
struct LayoutAlgorithm : Shared {
    using CacheEntry = Node::CacheEntry;

    // A request's sizes as they came, before a size below zero is taken as
    // zero.
    struct RawRequest {
        float width, height;
    };

    static RawRequest RawOf(float w, MeasureMode wm, float h, MeasureMode hm)
    {
        return {wm == MeasureMode::Undefined ? kUndefined : w, hm == MeasureMode::Undefined ? kUndefined : h};
    }

    // A request's margins on one axis, and those of the earlier request it
    // is matched with.
    struct OuterMargins {
        float now, then;
    };

    // A measured leaf whose min is above its max, offered at most a room
    // its padding and border made it larger than, came to a size past its
    // max but short of its min; laid out at exactly that size, its min
    // holds it, so the earlier result answers no such request, as the
    // layout library has it. (Limits in percentages of an owner that has
    // changed since are left to the rules for those.)
    // One axis of an earlier request `c` offered at most a room and of a
    // later one `k` for an exact size, with the node's limits on it.
    struct AtMostThenExactly {
        float avail, result, req;
        const Value& mnStyle;
        const Value& mxStyle;
    };

    // How a line shares out the room its items leave along the main axis:
    // auto margins take it before justify-content sees it.
    struct LineSpread {
        Spacing spacing;
        float autoSize = 0;
    };

    // A containing block for the absolute boxes under static nodes: its
    // edges, size and direction, and how far the static node in hand stands
    // from it.
    struct BlockOrigin {
        const Edges& e;
        const float* size;
        Direction dir;
        bool widthOffered;
        float left, top;
        const Node& node;
    };

    // An item's relative shift goes along the axes its container lays it
    // out on, from their start: the other way along a reversed one (a row
    // reversed by its style or by a right-to-left direction, a reversed
    // column, or the cross row of a right-to-left column).
    struct ShiftSigns {
        float horizontal = 1, vertical = 1;
    };

    // Wrap-reverse (`mirrored`) moves a box without insets to the other
    // side across.
    // A box laid out against a containing block above its static parent:
    // where that parent stands in the block.
    struct InBlock {
        float parentOffset[2];
        const Node& block; // the containing block's node
    };

    // The box, axes and room an absolute child's place without insets is
    // worked out in: its container's.
    struct StaticFrame {
        Edges e;
        float size[2];
        bool mainRow;
        int mainLead, crossStart;
        float innerMain, innerCross;
    };

    // Whether an earlier request's layout or measurement answers a new one, and
    // storing what a request came to. (Flex_LayoutCache.cpp)
    static bool SameOuter(float req, float avail, const OuterMargins& m, bool atMost);
    static inline bool SameOnGrid(float a, float b);
    [[gnu::noinline]] static bool SameMarginBoxOnGrid(float req, float avail, const OuterMargins& m);
    static inline bool AxisMatches(MeasureMode reqMode, float req, MeasureMode mode, float avail, float result,
                                   bool leaf, const OuterMargins& margins = {0.0f, 0.0f}, bool onGrid = true);
    static inline bool HeldAtEdgesPastMovedLimit(const Node& n, bool row, const CacheEntry& c, const CacheEntry& k);
    static inline bool ExactlyTheResult(float req, float result);

    // The owner's size is no part of the match, as the layout library has
    // it: a node measured under one owner keeps that box under another
    // within the same request, percentages of its edges and all. Only the
    // same request answers a container's (a leaf's: LeafMatches): most
    // lookups are a container's, and are told here without a call.
    [[gnu::always_inline]] static bool Matches(const CacheEntry& c, const CacheEntry& k)
    {
        // Sizes a float's error apart ask for the same, as the layout
        // library compares them.
        const auto near = [](float a, float b) { return SameFloat(a, b) || std::fabs(a - b) < kEpsilon; };
        return c.direction == k.direction && k.widthMode == c.widthMode && near(k.width, c.width) &&
               k.heightMode == c.heightMode && near(k.height, c.height);
    }

    // A node's margins along the axis from `lead`, resolved against an owner.
    static float MarginsAlong(const Node& n, int lead, float owner)
    {
        return OrZero(n.m_edgeMargin[lead].Resolve(owner)) + OrZero(n.m_edgeMargin[Opposite(lead)].Resolve(owner));
    }

    [[gnu::noinline]] static bool LeafMatches(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static inline bool MeasuredLeafMatches(Node& n, const CacheEntry& c, const CacheEntry& k, const RawRequest& raw);
    static inline bool MarginBoxMatches(Node& n, const CacheEntry& c, const CacheEntry& k, bool leaf,
                                        const RawRequest& raw);
    static inline bool OtherRoomBelowNothing(MeasureMode reqMode, float req, MeasureMode mode, float avail, float owner,
                                             float then, const OuterMargins& m);
    static inline bool OtherAskedRoomBelowNothing(MeasureMode reqMode, float req, float raw, MeasureMode mode,
                                                  float avail, float rawThen, const OuterMargins& m);
    static inline bool OtherNothingOfMarginBox(MeasureMode reqMode, float req, float raw, MeasureMode mode,
                                               float avail, float rawThen, const OuterMargins& m);
    static inline bool OtherExactRoomBelowNothing(MeasureMode reqMode, float raw, MeasureMode mode, float rawThen,
                                                  float result, const OuterMargins& m);
    static inline bool AskedBelowNothingOtherwise(const CacheEntry& k, const CacheEntry& c,
                                                  const OuterMargins& w, const OuterMargins& h);
    [[gnu::noinline]] static bool OtherHeightBelowNothing(const CacheEntry& k, const CacheEntry& c,
                                                          const OuterMargins& m);
    // A request for less than nothing inside margins that have changed is
    // the room it offers the margin box, as the layout library compares it,
    // before it comes to nothing, and so is an earlier one: a leaf
    // stretched across a row that its percentage margins have come to pass
    // offers the room it offered with the margins it had; a leaf offered a
    // room its margins of 12 % of 1000 passed by 60, then offered 50.88
    // inside margins of 12 % of 76, is offered the same 60 both times.
    // (Also asked by a leaf's measurement of its own: MeasurePercentLeaf.)
    static bool RawMarginBoxMatches(MeasureMode reqMode, float raw, MeasureMode mode, float rawThen,
                                    const OuterMargins& margins)
    {
        return IsDefined(raw) && IsDefined(rawThen) && (raw < 0 || rawThen < 0) && reqMode == mode &&
               reqMode != MeasureMode::Undefined && margins.now != margins.then &&
               std::fabs((raw + margins.now) - (rawThen + margins.then)) < kEpsilon;
    }
    static bool OpenPaddingChanged(const Node& n, MeasureMode mode, float req, int lead, float owner, float then,
                                   bool roomMoved);
    static inline bool AtMostThenExactlyOf(const CacheEntry& c, const CacheEntry& k, bool row);
    static inline AtMostThenExactly AxisOf(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row);
    static inline bool HeldPastOffer(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row);
    static inline bool MinAboveMaxInPoints(const Value& mn, const Value& mx, float owner);
    static inline bool HeldAtEarlierMax(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row);
    [[gnu::noinline]] static bool PercentHeldAtEarlierMax(const Value& mnStyle, const Value& mxStyle,
                                                          const CacheEntry& c, const CacheEntry& k, bool row,
                                                          float result);
    static inline bool WithinEarlierMarginBoxAlong(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row);
    [[gnu::noinline]] static bool WithinEarlierMarginBox(const Node& n, const CacheEntry& c, const CacheEntry& k);

    // Most nodes have neither percentage margins or paddings nor a measure
    // function held in limits: none of the rules below can hold for them, an
    // earlier request answers one for the same sizes and modes under any
    // owner, and that is told from the entry alone, in place.
    [[gnu::always_inline]] static bool CacheMatches(Node& n, const CacheEntry& c, const CacheEntry& k,
                                                    const RawRequest& raw)
    {
        if (!n.m_ownerFree && KeptFromEarlierLayout(n, c, k)) [[unlikely]]
            return false;
        RefreshEdgeStyle(n, k.direction);
        if (!n.m_edgePercent && (n.m_measure == nullptr || n.m_noMinMax))
            return n.m_children.empty() ? LeafMatches(n, c, k) : Matches(c, k);
        return HeldOrMarginBoxMatches(n, c, k, raw);
    }

    [[gnu::noinline]] static bool KeptFromEarlierLayout(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static bool LaidOutUnderAKeptLayout(const Node& n);
    static bool UsedUnderAKeptResult(const Node& n, ptrdiff_t slot);
    static bool TakenUnderAKeptResult(const Node& n, int slot);

    // A result taken again notes which it was (-1: the layout cache's), with
    // the others taken again in this layout: each of them, from scratch,
    // would have been worked out in it. A result worked out since in this
    // layout in its place spans only this layout's, which count as its own
    // anyway. It notes when it was first taken again in this layout: from
    // scratch it would have been worked out then, and taken again after.
    // A measurement first taken again, in an earlier layout, for a result
    // of an ancestor's taken again in this one keeps that stamp: from
    // scratch it would be worked out under that result, not where this
    // layout asks for it (words measured under their row's measurement,
    // taken again by a later request of the next layout, lost that stamp,
    // and a layout after, that row's measurement taken again once more,
    // measured them anew under the row's width, not as under the room it
    // was offered). (The layout cache's, taken again on the path of an
    // unchanged tree, is left as it was.)
    [[gnu::always_inline]] static void NoteKept(Node& n, int slot)
    {
        ResultCount& taken = slot < 0 ? n.m_layoutCacheTaken : n.m_measureTaken[slot];
        const bool takenUnderKept = slot >= 0 && t_layoutKeepingResults == t_layoutGeneration && taken != 0 &&
                                    TakenUnderAKeptResult(n, slot);
        if (n.m_keptGeneration != t_layoutGeneration) {
            n.m_keptGeneration = t_layoutGeneration;
            n.m_keptResults = KeptBit(slot);
            t_layoutKeepingResults = t_layoutGeneration;
        } else if ((n.m_keptResults & KeptBit(slot)) == 0 || taken == 0) {
            n.m_keptResults |= KeptBit(slot);
        } else {
            return;
        }
        if (!takenUnderKept) taken = ++t_resultsMade;
    }

    static bool KeptInThisLayout(const Node& n, int slot);
    [[gnu::noinline]] static bool ItemBasesTakenSince(Node& n, int slot);
    // A measurement of a node whose result follows its owner taken again
    // for a request: stamped as of this layout, and, where it was worked
    // out under an owner of another width (which its percentage edges
    // are of), when it first answered so in this layout
    // (m_measureTakenElsewhere).
    static void NoteTakenUnderOwner(Node& n, int slot, const CacheEntry& k)
    {
        n.m_measureGenerations[slot] = t_layoutGeneration;
        if (SameFloat(n.m_measureCache[slot].ownerWidth, k.ownerWidth)) [[likely]]
            return;
        if (n.m_measureTakenElsewhere[slot] <= t_resultsBeforeLayout) n.m_measureTakenElsewhere[slot] = ++t_resultsMade;
    }
    [[gnu::noinline, gnu::cold]] static bool LaidOutFromMeasurementBefore(const Node& c, ResultCount begun);
    [[gnu::noinline, gnu::cold]] static bool MeasuredFromMeasurementBefore(const Node& c, ResultCount begun,
                                                                           ResultCount made);
    static bool MovedPastEarlierResult(const Node& n, const Node& c, int slot, ResultCount made);
    static bool LengthBasisTakenBefore(const Node& n, const Node& c, ResultCount begun);
    static bool FirstRequestInThisLayout(const Node& n);
    static bool HeldOrMarginBoxMatches(Node& n, const CacheEntry& c, const CacheEntry& k, const RawRequest& raw);
    [[gnu::noinline]] static bool LeafCacheMatches(Node& n, const CacheEntry& c, const CacheEntry& k,
                                                   const RawRequest& raw);
    static inline CacheEntry SnappedTo(const CacheEntry& c, const CacheEntry& k);

    // Whether the layout cache's result that answers a request is taken: a
    // container's is (most lookups are a container's) unless its items
    // have taken their bases since (ItemBasesTakenSince), which none can
    // have done in this layout while it has worked nothing out; a leaf's
    // unless it is an earlier layout's that answers only loosely or that a
    // measurement of this layout stands before (LeafLayoutCacheTaken). A
    // container's layout answers a measurement only where it is this
    // layout's (EarlierLayoutOutOfMeasurement).
    [[gnu::always_inline]] static bool LayoutCacheTaken(Node& n, const CacheEntry& k, const RawRequest& raw,
                                                        bool perform)
    {
        if (n.m_hasChildren) [[likely]] {
            if (!perform && EarlierLayoutOutOfMeasurement(n)) [[unlikely]]
                return false;
            return t_resultsMade == t_resultsBeforeLayout || !ItemBasesTakenSince(n, -1);
        }
        return LeafLayoutCacheTaken(n, k, raw);
    }
    [[gnu::noinline]] static bool EarlierLayoutOutOfMeasurement(const Node& n);

    [[gnu::noinline]] static bool LeafLayoutCacheTaken(Node& n, const CacheEntry& k, const RawRequest& raw);

    [[gnu::noinline]] static bool LooselyFromEarlierLayout(const Node& n, const CacheEntry& c, int slot,
                                                           const CacheEntry& k);
    static bool AnswersAsMeasuredAgain(const CacheEntry& c, const CacheEntry& k);
    static bool AnswersAsMeasuredAgain(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static bool MeasuredUnderAnotherOwner(const Node& n, const CacheEntry& c, const CacheEntry& k);
    [[gnu::cold]] static bool CopiedLoosely(const Node& n);
    static inline bool HeldAtMaxPastRequest(const Node& n, const CacheEntry& c, const CacheEntry& k, bool row);
    static bool OpenHeldBelowOwnMin(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static inline bool SameAsMeasuredAgain(MeasureMode reqMode, float req, MeasureMode mode, float avail, float result);
    static inline bool ResultOfThisLayout(const Node& n, int slot);

    // A node's measurements: finding the one a request matches, tagging and
    // keeping them. (Flex_LayoutCache.cpp)
    [[gnu::noinline, gnu::cold]] static void KeepOnlyMeasurementsAncestorsMayKeep(Node& n);
    static bool MadeUnderAnAncestorsMeasurement(const Node& n, ResultCount made);
    // A leaf with percentages that follow its owner drops the earlier
    // layouts' measurements it keeps no longer before its first one in
    // this layout is made or looked up (MeasurePercentLeaf).
    static void BeginPercentLeafMeasurements(Node& n)
    {
        if (n.m_percentLeafGeneration == t_layoutGeneration) return;
        n.m_percentLeafGeneration = t_layoutGeneration;
        KeepOnlyMeasurementsAncestorsMayKeep(n);
    }
    // Whether such a leaf's measurement in `slot` is one of this layout:
    // made in it, or for a result of an ancestor's taken again in it by now
    // (KeepOnlyMeasurementsAncestorsMayKeep).
    static bool MeasuredInThisLayout(const Node& n, int slot)
    {
        const ResultCount made = n.m_measureMade[slot];
        return made > t_resultsBeforeLayout || MadeUnderAKeptResult(n, made);
    }
    // (A leaf that keeps no measurement is told apart inline: from
    // scratch most leaves' lookups find none.)
    [[gnu::always_inline]] static int MatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw)
    {
        if (!n.m_children.empty()) return ContainerMatchingMeasurement(n, key, raw);
        return n.m_measureCount == 0 ? -1 : LeafMatchingMeasurement(n, key, raw);
    }
    [[gnu::noinline]] static int ContainerMatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw);
    [[gnu::noinline]] static int LeafMatchingMeasurement(Node& n, const CacheEntry& key, const RawRequest& raw);
    static inline int LeafMeasurementAnswering(Node& n, const CacheEntry& key, const RawRequest& raw);
    [[gnu::noinline]] static int ThisLayoutMeasurementAnswering(Node& n, const CacheEntry& key,
                                                                const RawRequest& raw);
    [[gnu::noinline, gnu::cold]] static bool MeasurementsOutOfOrder(const Node& n);
    [[gnu::noinline]] static void KeepMeasurementOverEarlier(Node& n, const CacheEntry& entry, ResultCount begun);
    [[gnu::noinline]] static void KeepMeasurementOverOldest(Node& n, const CacheEntry& entry, ResultCount begun);
    [[gnu::noinline]] static void DropSameRequestOfEarlierLayout(Node& n, const CacheEntry& key);
    static int OldestOfEarlierLayout(const Node& n);
    static void DropOldestOfEarlierLayout(Node& n);
    [[gnu::noinline, gnu::cold]] static int LaterMeasurementOfThisLayout(Node& n, const CacheEntry& key,
                                                                          const RawRequest& raw, int stale);
    static int SameRequestOfEarlierLayout(const Node& n, const CacheEntry& key);
    template <typename Keeps>
    static void KeepMeasurementsWhere(Node& n, Keeps keeps);
    static int MeasurementMadeAt(const Node& n, int place);
    static int FirstOfThisLayoutMatching(Node& n, const CacheEntry& key, const RawRequest& raw);
    static inline ResultCount JoinedThisLayout(const Node& n, int slot);
    [[gnu::always_inline]] static inline int FirstMatchingMeasurement(Node& n, const CacheEntry& key,
                                                                      const RawRequest& raw);
    [[gnu::noinline]] static int FirstMatchingOf(Node& n, uint64_t candidates, const CacheEntry& key,
                                                 const RawRequest& raw);
    [[gnu::noinline]] static int MatchingMeasurementOffGridFirst(Node& n, const CacheEntry& key, const RawRequest& raw);
    static inline bool OffGridFirst(const Node& n, const CacheEntry& key);

    [[gnu::always_inline]] static CacheEntry WithResult(const CacheEntry& key, Size s)
    {
        CacheEntry entry = key;
        entry.resultWidth = s.width;
        entry.resultHeight = s.height;
        return entry;
    }

    // The `begun` of a result worked out on the spot, with nothing of its
    // descendants' in between.
    static constexpr ResultCount kOnTheSpot = ~ResultCount{0};
    static void StoreResult(Node& n, const CacheEntry& key, Size s, bool perform, ResultCount begun = kOnTheSpot);
    // The layout cache's part of that, inlined where a node's layout is
    // worked out afresh (LayoutNode), as most from scratch are.
    [[gnu::always_inline]] static void StoreLayoutResult(Node& n, const CacheEntry& entry, ResultCount begun)
    {
        n.m_layoutCache = entry;
        n.m_layoutCacheLoose = false;
        n.m_layoutCacheCopied = false;
        if (!n.m_ownerFree) n.m_layoutCacheGeneration = t_layoutGeneration;
        n.m_layoutCacheMade = ++t_resultsMade;
        n.m_layoutCacheWorkBegun = begun == kOnTheSpot ? n.m_layoutCacheMade : begun;
        n.m_layoutCacheBegun = n.m_hasChildren ? t_resultsBeforeLayout : n.m_layoutCacheWorkBegun;
        n.m_layoutCacheTaken = 0;
        n.m_placedGeneration = t_layoutGeneration;
        n.m_hasLayoutCache = true;
        n.m_dirty = false;
        n.m_width = entry.resultWidth;
        n.m_height = entry.resultHeight;
    }

    // A measurement kept with the byte of its request (MeasureTag).
    [[gnu::always_inline]] static void KeepMeasurement(Node& n, const CacheEntry& entry, uint8_t tag,
                                                       ResultCount begun = kOnTheSpot)
    {
        StampMeasurement(n, n.m_measureNext, entry, begun);
        n.m_measureTags[n.m_measureNext] = tag;
        n.m_measureNext = (n.m_measureNext + 1) % Node::kMeasureCacheSize;
        n.m_measureCount = std::min(n.m_measureCount + 1, Node::kMeasureCacheSize);
    }

    // A measurement written into `slot` as worked out now, in this layout.
    [[gnu::always_inline]] static void StampMeasurement(Node& n, int slot, const CacheEntry& entry, ResultCount begun)
    {
        n.m_measureCache[slot] = entry;
        if (!n.m_ownerFree) n.m_measureGenerations[slot] = t_layoutGeneration;
        const ResultCount made = ++t_resultsMade;
        n.m_measureMade[slot] = made;
        n.m_measureBegun[slot] = begun == kOnTheSpot ? made : begun;
        n.m_measureTaken[slot] = 0;
        n.m_measureTakenElsewhere[slot] = 0;
    }

    // The cell of a size on a grid of 1/64, as the byte of a request sees
    // it: the bits of the size rounded to the grid by adding a length
    // whose float steps by 1/64 (any NaN as one). Sizes the lookups take
    // as the same (any NaN, either zero, sizes within float error of each
    // other) lie in one cell, or in two side by side where the grid steps
    // by more than twice that error: for any size above -65536 (the
    // rounding sums keep their order, and the whole and halved sizes most
    // requests are for sit in the middle of their cells).
    static constexpr float kCellGrid = 0x1.8p17f;
    static constexpr float kLeastGridded = -0x1p16f;
    static constexpr uint32_t kNaNCell = 0x7fc00000u;
    [[gnu::always_inline]] static uint32_t CellOfNumber(float v) { return std::bit_cast<uint32_t>(v + kCellGrid); }
    [[gnu::always_inline]] static uint32_t SizeCell(float v) { return std::isnan(v) ? kNaNCell : CellOfNumber(v); }

    // The cells of the sizes a float's error below and above a request's.
    struct CellsAround {
        uint32_t below, above;
    };
    [[gnu::always_inline]] static CellsAround CellsNear(float v)
    {
        if (std::isnan(v)) return {kNaNCell, kNaNCell};
        return {CellOfNumber(v - kEpsilon), CellOfNumber(v + kEpsilon)};
    }

    // A byte of a request's sizes, by their cells, and modes: requests that
    // differ in it differ in one of them.
    [[gnu::always_inline]] static uint8_t TagOfCells(uint32_t widthCell, uint32_t heightCell, const CacheEntry& k)
    {
        const uint32_t mixed = (widthCell * 0x9e3779b1u) ^ (heightCell * 0x85ebca77u) ^
                               (static_cast<uint32_t>(k.widthMode) << 26) ^
                               (static_cast<uint32_t>(k.heightMode) << 29);
        return static_cast<uint8_t>(mixed >> 24);
    }
    [[gnu::always_inline]] static uint8_t MeasureTag(const CacheEntry& k)
    {
        return TagOfCells(SizeCell(k.width), SizeCell(k.height), k);
    }

    // One bit in the byte of each kept measurement whose byte may be `tag`
    // (the bit test may also pick a byte past one that is, never miss one).
    [[gnu::always_inline]] static uint64_t TaggedAs(const Node& n, uint8_t tag)
    {
        static_assert(Node::kMeasureCacheSize == 8, "the bytes are read as one word");
        static_assert(std::endian::native == std::endian::little, "slot k is the word's byte k");
        constexpr uint64_t kOnes = 0x0101010101010101u;
        uint64_t tags;
        std::memcpy(&tags, n.m_measureTags, sizeof tags);
        const uint64_t x = tags ^ (kOnes * tag);
        const uint64_t kept = n.m_measureCount >= Node::kMeasureCacheSize
                                  ? ~uint64_t{0}
                                  : (uint64_t{1} << (8 * n.m_measureCount)) - 1;
        return (x - kOnes) & ~x & (kOnes << 7) & kept;
    }

    // One bit in the byte of each kept measurement whose request may lie
    // within float error of `k` (Matches), for sizes the grid keeps
    // (Gridded): a size that does lies between the two a float's error off
    // the request's on either side, and so in the cell of one of them.
    [[gnu::always_inline]] static uint64_t TaggedNear(const Node& n, const CacheEntry& k)
    {
        const CellsAround w = CellsNear(k.width), h = CellsNear(k.height);
        uint64_t tagged = TaggedAs(n, TagOfCells(w.below, h.below, k));
        if (w.above != w.below) tagged |= TaggedAs(n, TagOfCells(w.above, h.below, k));
        if (h.above == h.below) return tagged;
        tagged |= TaggedAs(n, TagOfCells(w.below, h.above, k));
        return w.above != w.below ? tagged | TaggedAs(n, TagOfCells(w.above, h.above, k)) : tagged;
    }
    [[gnu::always_inline]] static bool Gridded(const CacheEntry& k)
    {
        return !(k.width < kLeastGridded) && !(k.height < kLeastGridded);
    }

    // Laying out one node: its edges, a plain leaf, a measured leaf, the cache
    // in front of them. (Flex_Layout.cpp)
    static void ConstrainToMax(const Node& n, bool row, float reference, float& size, MeasureMode& mode)
    {
        if (n.m_noMinMax) return;
        const float mx = (row ? n.m_style.maxWidth : n.m_style.maxHeight).Resolve(reference);
        if (!IsDefined(mx)) return;
        if (mode == MeasureMode::Undefined) {
            size = mx;
            mode = MeasureMode::AtMost;
        } else {
            size = std::min(size, mx);
        }
    }

    static inline void HandOnWithMargins(float& size, MeasureMode mode, float offered, MeasureMode offeredMode,
                                         float margins, bool given);
    static inline float MaxAcross(const Node& c, bool mainRow, float reference);
    static inline void ZeroLayout(Node& n);

    // Percentages of margins and paddings on every edge refer to the width of
    // the containing box. A node without any is read from its own record in
    // place; the others are resolved into `scratch`.
    static const Edges& ResolveEdges(Node& n, Direction dir, float ownerWidth, Edges& scratch)
    {
        RefreshEdgeStyle(n, dir);
        if (!n.m_edgePercent) return n.m_fixedEdges;
        ResolvePercentEdges(scratch, n, ownerWidth);
        return scratch;
    }

    static void ResolvePercentEdges(Edges& e, const Node& n, float ownerWidth)
    {
        for (int edge = 0; edge < 4; ++edge) {
            const Value& m = n.m_edgeMargin[edge];
            e.marginAuto[edge] = m.unit == Unit::Auto;
            e.margin[edge] = OrZero(m.Resolve(ownerWidth));
            e.padding[edge] = std::max(0.0f, OrZero(n.m_edgePadding[edge].Resolve(ownerWidth)));
            e.border[edge] = n.m_fixedEdges.border[edge];
        }
    }

    static inline void StoreEdges(Node& n, const Edges& e, Direction dir);
    [[gnu::always_inline]] static inline Size LayoutPlainLeaf(Node& n, const Edges& e, Direction dir, float w,
                                                              MeasureMode wm, float h, MeasureMode hm, float ownerW,
                                                              float ownerH, bool perform);
    static inline Size MeasurePercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm, float h,
                                          MeasureMode hm, float ownerW, float ownerH, const RawRequest& raw);
    [[gnu::noinline]] static bool OpenLimitsMoved(const Node& n, const Edges& e, MeasureMode wm, MeasureMode hm,
                                                  const CacheEntry& c, float ownerW, float ownerH);
    static inline bool PercentLeafAxisKept(const Node& n, MeasureMode reqMode, float req, MeasureMode mode, float avail,
                                           float result, const OuterMargins& margins);
    static inline bool EdgesAloneFollowOwner(Node& n, Direction dir);
    static bool NoRoomMeasuredEarlier(Node& n, const CacheEntry& key, const RawRequest& raw, Size& out);
    static void KeepNoRoomResult(Node& n, const CacheEntry& key, Size s);
    static bool NoRoomAnswersAHair(const Node& n, const CacheEntry& key, Size& out);
    static inline bool OfferedBelowNothing(const Node& n, const RawRequest& raw);
    static inline bool PercentWithoutRoom(const Node& n, MeasureMode wm, float w, MeasureMode hm, float h,
                                          float ownerW, float ownerH);
    static inline bool MeasuredInOtherRoom(const Node& c, bool performed);
    static Size LayoutNode(Node& n, float w, MeasureMode wm, float h, MeasureMode hm, float ownerW, float ownerH,
                           Direction parentDir, bool perform, Size open = {kUndefined, kUndefined});
    static int StretchedInWrappingLine(const Node& n);
    [[gnu::noinline]] static bool PaddingMovedSince(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static inline bool PercentLimits(const Style& s);

    // Laying out a node's children: what the pass learns of them, an item's
    // layout, the measurement of a container's content. (Flex_Layout.cpp)
    [[gnu::always_inline]] static inline bool LeavesOnly(Node& n);
    static inline void LearnChildren(Node& n);
    static inline Size MeasureLeavesOnly(Node& n, const CacheEntry& key, Direction dir);
    static inline float* AskedExactlyAtTarget(const Node& c, const Item& it, float& w, MeasureMode wm, float& h,
                                              MeasureMode hm);
    static inline void AskHeldBelowPadding(const Node& c, const Item& it, float& w, MeasureMode wm, float& h,
                                           MeasureMode hm, float ownerW, float ownerH);
    [[gnu::always_inline]] static inline Size LayoutItem(Node& c, size_t index, float w, MeasureMode wm, float h,
                                                         MeasureMode hm, float ownerW, float ownerH, Direction dir,
                                                         bool perform, Size open = {kUndefined, kUndefined},
                                                         bool asIs = false);

    // Keeps the height an item came to the last time it was sized, measured
    // or laid out (MeasuredBaseline).
    [[gnu::always_inline]] static Size SizedAs(Node& c, Size s)
    {
        c.m_lastHeight = s.height;
        c.m_lastHeightGeneration = t_layoutGeneration;
        return s;
    }

    // A request's work done afresh. Inlined where a container's work is
    // looked up (LayoutNode, MeasureLeavesOnly), which nearly all of it
    // goes through: a call there would save the registers and pass the
    // request a second time for each container. The rare other caller
    // goes through ComputeOutOfLine.
    [[gnu::always_inline]] static inline Size Compute(Node& n, Direction dir, float w, MeasureMode wm, float h,
                                                      MeasureMode hm, float ownerW, float ownerH, bool perform);
    [[gnu::noinline]] static Size ComputeOutOfLine(Node& n, Direction dir, float w, MeasureMode wm, float h,
                                                   MeasureMode hm, float ownerW, float ownerH, bool perform);
    [[gnu::always_inline]] static inline bool LinesCountStretchedAcross(const Frame& f, bool perform);
    [[gnu::always_inline]] static inline bool MinBelowEdgesAcross(const Frame& f);

    // What a measured leaf's content comes to in the room a request offers
    // its box, `pbW`/`pbH` its padding and border: a measure function's
    // answer of less than nothing, or not a number, is nothing.
    static Size MeasuredContent(Node& n, float w, MeasureMode wm, float h, MeasureMode hm, float pbW, float pbH)
    {
        const float iw = wm == MeasureMode::Undefined ? kUndefined : std::max(0.0f, w - pbW);
        const float ih = hm == MeasureMode::Undefined ? kUndefined : std::max(0.0f, h - pbH);
        const Size m = n.m_measure(&n, iw, wm, ih, hm);
        return {std::isfinite(m.width) ? std::max(0.0f, m.width) : 0.0f,
                std::isfinite(m.height) ? std::max(0.0f, m.height) : 0.0f};
    }

    static inline Size MeasuredAtSize(const Node& n, float w, float h, float ownerW, float ownerH, const Edges& e);
    [[gnu::noinline]] static Size KeptMeasuredAtSize(Node& n, const CacheEntry& key, const RawRequest& raw, Size s);
    static inline uint8_t MaxAcrossOfNothing(const Node& c, bool mainRow, float edgeRef);
    static inline uint8_t OpenMaxAcross(const Item& it, MeasureMode wm, MeasureMode hm);
    // Leaves open the owner size on the axis OpenMaxAcross names, if any.
    // (No index into a pair: that would keep both sizes in memory.)
    [[gnu::always_inline]] static void OpenOwnerAcross(uint8_t openMaxAxis, float& ownerW, float& ownerH)
    {
        if (openMaxAxis == 1) [[unlikely]]
            ownerW = kUndefined;
        else if (openMaxAxis != 0) [[unlikely]]
            ownerH = kUndefined;
    }
    static inline float EdgeReference(const Node& n, bool row, float offered, MeasureMode mode, float owner, float pb,
                                      float inner);

    // A percentage size across of an item in a box whose min holds it below
    // its padding and border refers to the room that leaves, below nothing
    // (EdgeReference), and so is no size: the item stretches as one without
    // a size across would, as the layout library lays it out.
    static bool PercentAcrossBelowNothing(const Node& c, bool row, float edgeRef)
    {
        const Value& across = Dimension(c, row);
        return across.unit == Unit::Percent && edgeRef < 0 && across.Resolve(edgeRef) < 0;
    }

    [[gnu::noinline]] static bool PercentHeightOpen(const Node& c, const Frame& f);
    [[gnu::noinline]] static bool LimitsLeaveMeasuredHeightsOpen(const Frame& f);
    static inline bool MeasuredHeightOpen(const Node& c, const Frame& f);
    static inline bool LeafHeightOpen(const Node& c, const Frame& f);
    static inline bool RatioPercentBelowNothing(const Node& c, const Frame& f, float mainRef);
    static inline bool MinAboveMaxOn(const Node& c, bool row, float reference);
    static inline bool LimitsHoldNothing(const Item& it, bool mainRow);
    static inline void SetHeldSize(Node& c, const Item& it, bool row, float size);
    static inline void HoldMainLaidOutAgain(Node& c, Item& it, bool mainRow, float innerMain, bool stretched,
                                            bool measuredToo = false);
    static inline void HoldCrossLaidOutAgain(Node& c, Item& it, bool mainRow, float stretched, float innerCross,
                                             bool measuredToo);
    [[gnu::noinline]] static void KeepCrossAsLaid(Node& c, Item& it, bool mainRow, float laid, float innerCross);
    static inline bool StretchedAgainBesideBaseline(const Item& it, bool baselineRow, float lineAcross, bool mainRow,
                                                    float innerCross, float reference);
    static inline float StretchedFirst(const Item& it, bool mainRow, float innerCross, float reference);
    static inline float HeldAtInnerMax(const Item& it, bool mainRow, float innerMain);
    static inline bool KeptOffHypothetical(const Item& it);
    [[gnu::noinline]] static void LearnItemFacts(Node& n, Direction dir, const Frame& f);

    // The container pass, and the rules it asks of its items, lines and columns
    // on the way. (Flex_Layout.cpp)
    [[gnu::noinline]] static bool HeldAtNothingPaddingChanged(const Node& n, const CacheEntry& k,
                                                              const CacheEntry& c);
    static inline float MeasuredBaselineOf(float cross, Align align, bool sizedByStyle, Node& c);
    static inline bool SizedInThisLayout(const Node& n);
    [[gnu::always_inline]] static inline void NoteAnswered(Node& n, int slot);
    static inline void NoteTakenAgain(Node& n, int slot);
    static void KeepCopiedMeasurement(Node& n);
    [[gnu::noinline]] static bool AnswersOtherRequestOfEarlierLayout(const Node& n, const CacheEntry& key, int slot);
    [[gnu::noinline]] static bool LayoutOfEarlierLayout(const Node& n);
    [[gnu::noinline, gnu::cold]] static Size StoreAsMeasured(Node& n, const CacheEntry& key, Size result);
    static inline int LastKeptSlot(const Node& n);
    static ResultCount LastAnsweredMade(const Node& n);
    static inline Size PercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm, float h,
                                   MeasureMode hm, float ownerW, float ownerH, bool perform, const RawRequest& raw);
    [[gnu::noinline]] static Size LayoutPercentLeaf(Node& n, const Edges& e, Direction dir, float w, MeasureMode wm,
                                                    float h, MeasureMode hm, float ownerW, float ownerH);
    static inline Size OpenAcross(const Node& c, bool mainRow, float lengthAcross);
    static constexpr unsigned ModeBit(MeasureMode m) { return 1u << static_cast<int>(m); }
    static inline int AskedForItsLineSince(const Node& n, const CacheEntry& c, const CacheEntry& k,
                                           unsigned mainModesThen);
    [[gnu::noinline]] static bool LimitsMovedSince(const Node& n, const CacheEntry& c, const CacheEntry& k);
    [[gnu::noinline]] static bool HeldByPercentLimitSince(const Node& n, const CacheEntry& c, const CacheEntry& k);
    static inline void AskAtMaxAlong(const Node& c, const Item& it, float& w, MeasureMode wm, float& h, MeasureMode hm);
    static inline bool MeasuredMinPastLine(Node& c, const Item& it, bool mainRow, const float (&inner)[2],
                                           float laid);
    [[gnu::noinline]] static bool ContentPastMax(Node& c, const Item& it, bool mainRow, float innerCross);
    static inline uint8_t AutoMarginsWithoutDirection(const Style& cs);
    static inline Size Container(Node& n, const Edges& e, Direction dir, const Frame& f, const float (&edgeRef)[2],
                                 bool perform);
    template <bool PlainItems>
    static Size ContainerOf(Node& n, const Edges& e, Direction dir, const Frame& f, const float (&edgeRef)[2],
                            bool perform);
    static inline bool RatioLeafMeasuredFirst(const Node& c, const Item& it, float crossStyle, bool wrap);
    static inline bool RatioPastTargetByOwnMin(const Node& c, bool mainRow, float target, const Frame& f);
    static inline bool OwnerMinsHold(const MeasureMode (&mode)[2], int crossDim, bool perform);
    static inline bool FillsRoomPastBases(const Frame& f, int mainDim, size_t lineCount);
    static inline bool PastOfferedRoom(const Frame& f, size_t firstLine);
    static inline bool RowHeldAtOwnMaxPastItems(const Frame& f, size_t firstLine);
    [[gnu::noinline]] static bool LiftedOnSharedLine(const Item& it, const Frame& f, size_t firstLine);
    static inline float OfferedMainRoom(const Frame& f);
    static inline void CountAtMaxOfOwnRoom(Item& it, bool mainRow, float reference, bool stretched);
    static void BoxToCount(Node& c, Direction dir, bool mainRow, float size);
    static bool ItemsStillAsPlaced(const Node& n, ResultCount& movedUnder);
    static inline bool CountedAtMaxOfOfferedRoom(const Item& it, const Frame& f);
    static inline void BoxAtMaxPastOfferedRoom(Item& it, bool mainRow, const Frame& f);
    static inline bool HeldOffBasis(size_t first, size_t last, const Frame& f);
    static inline bool BasesPastRoom(size_t first, size_t last, const Frame& f);
    static inline bool GapsBesideOutOfFlowPassRoom(const Node& n, size_t first, size_t last, const Frame& f);
    static inline size_t OutOfFlowGaps(const Node& n, size_t first, size_t last);
    [[gnu::always_inline]] static inline float LongestColumnAcross(const Node& c, const Item& it, bool wrap,
                                                                   bool mainRow, MeasureMode crossMode, float offered,
                                                                   MeasureMode asked, bool performed, float ownerWidth,
                                                                   float ownerHeight);
    [[gnu::noinline, gnu::cold]] static float UnderLinesColumnRoom(const Node& c, const Item& it, bool mainRow,
                                                                   MeasureMode crossMode, float offered,
                                                                   MeasureMode asked, float width, float ownerWidth,
                                                                   float ownerHeight);
    [[gnu::noinline]] static float LongestRowAcross(const Node& c, float ownerWidth, float offered);
    static inline float LongestColumnOf(const Node& c, float offered, float owner, float edgeRef, bool row = false,
                                        float laidMarginRef = kUndefined);
    [[gnu::cold]] static float BasisMarginsAlong(const Node& g, bool row);
    [[gnu::cold]] static float MarginsAlong(const Node& g, bool row, float marginRef);
    [[gnu::cold]] static float PaddingBorderAlong(const Node& c, bool row, float edgeRef);
    [[gnu::always_inline]] static inline Size LayoutOpenColumn(Node& c, float w, float offered, float ownerW,
                                                               float ownerH, Direction parentDir);
    [[gnu::noinline]] static Size LayoutOpenLines(Node& c, bool row, float across, float offered, float ownerW,
                                                  float ownerH, Direction parentDir);
    static inline bool LaidOutUnderLines(const Item& it, const Style& s, bool wrap, bool baseline);
    static void ForgetItemBases(Node& n, ResultCount since);
    [[gnu::cold]] static bool TakenAgainSince(const Node& n, ResultCount made, ResultCount since);
    [[gnu::noinline, gnu::cold]] static bool SizedByLongestColumn(const Item& it, bool mainRow, MeasureMode crossMode,
                                                                  MeasureMode asked);
    static void NoteLeafMeasurementsDropped(const Node& c);
    [[gnu::noinline, gnu::cold]] static bool LayOutHeldLeavesAtContent(const Frame& f, const Style& s, size_t first,
                                                                       size_t last, Direction dir);
    [[gnu::noinline, gnu::cold]] static bool KeepsOpenColumn(const Item& it, const Line& line, size_t index,
                                                             float crossExtent);
    [[gnu::noinline, gnu::cold]] static void ReachLongestColumn(Node& c, Item& it, float offered, float ownerWidth,
                                                                 float ownerHeight);
    static inline bool MeasuredLargestOfLine(const Line& line, size_t index);
    [[gnu::noinline, gnu::cold]] static bool BasesPassColumnRoom(const Node& c, float offered, float edgeRef);
    static inline bool SetByStretchedItem(const Line& line);
    [[gnu::noinline]] static void StretchFromMeasuredLines(size_t firstLine, size_t lastLine);
    [[gnu::noinline]] static bool SoleWithoutRoomAcross(const Frame& f, size_t first, size_t last);
    static inline bool BasesPassMainSize(const Node& n, const Frame& f, size_t first, size_t last);
    static inline bool HoldsPercentAcross(const Node& n, bool row);
    [[gnu::noinline]] static bool PercentEdgesOfOfferedWidth(const Item& it, bool mainRow, float crossExtent);
    static inline bool HoldsPercentEdges(const Node& n);
    static inline bool RatioKeptOnBaseline(const Item& it, bool baselineRow);
    static inline bool KeepsBasisBelowPadding(const Item& it, bool openAcross);
    [[gnu::noinline]] static bool OverflowKeepsOfferedWidth(const Item& it, float lineExtent);
    static inline bool OverflowLaysOutAgain(const Item& it, const Line& line, const Frame& f, size_t outOfFlowGaps);
    static inline bool KeepsLayoutUnderLines(const Item& it, bool mainRow, float crossExtent);
    static bool ItemsTookBelowNothing(const Node& n);
    static inline bool RatioKeptByAutoMarginAcross(const Item& it, bool wrap);
    static inline bool RatioStretchedByLines(const Style& s);
    static inline bool HeldRatioRecounted(const Item& it, bool mainRow);
    [[gnu::noinline, gnu::cold]] static void RecountHeldRatioLines(size_t firstLine, size_t lastLine, bool mainRow,
                                                                   bool placed, bool onBaseline);
    static inline bool WrapsColumn(const Node& c);
    static inline bool WrapsAcross(const Node& c, bool mainRow);
    static inline void LayoutAtContent(size_t i, bool mainRow, const float inner[2], Direction dir);
    [[gnu::noinline, gnu::cold]] static void ForgetOpenColumn(Node& c, bool mainRow);
    [[gnu::noinline]] static bool KeptBesideAutoMargin(const Item& it, bool stretch, bool linesStretch, float crossExtent);
    static inline bool ContentLayoutFits(const Item& it, bool mainRow, float crossExtent);
    static inline bool PlacesOnBaseline(const Node& n, bool mainRow);
    static inline bool IsStaticChild(const Node& c);
    static inline bool ChildOnBaseline(const Node& n);
    static inline bool StretchedToItems(const Item& it, bool baselineRow);
    static void LayOutAtFirstStretch(Node& c, size_t index, float main, float first, bool mainRow, float ownerWidth,
                                     float ownerAcross, Direction dir);
    [[gnu::noinline, gnu::cold]] static void SoleInOtherDirection(const Node* sole, Direction dir, size_t firstLine,
                                                                  size_t lastLine, const Frame& f);
    static inline bool MeasureFixedCross(Node& n, Direction dir, const Frame& f, Size& result);
    [[gnu::noinline]] static void TakeSoleShareOfFixedCross(Node& n, const Node* sole);
    static inline bool PercentBoundPlainLeaf(const Node& c);

    // Lines: their spacing and size across, and items stretched across them.
    // (Flex_Layout.cpp)
    [[gnu::noinline]] static bool KeptUnderLineMin(const Item& it);
    [[gnu::noinline]] static float CountedTarget(const Node* sole, size_t first, size_t last);
    [[gnu::noinline, gnu::cold]] static float FreeLeftAboveMax(const Line& line, const Frame& f, int mainDim,
                                                              size_t lineCount);
    static inline LineSpread LineSpacing(const Line& line, const Frame& f, const Style& s, const Node* sole,
                                         float counted, size_t lineCount);
    static inline float LineCross(Line& line, bool placed, bool anyOnBaseline);
    static inline float MeasuredLineCross(const Line& line, bool anyOnBaseline);
    static inline float UnbrokenLinesCross(const Frame& f, const Node& n, size_t first, size_t last, size_t lineCount,
                                           float linesCross);
    static inline float StretchedAcrossBaselineLine(const Frame& f, size_t first, size_t last);
    static inline float LinesAsMeasured(const Style& s, size_t first, size_t last, float gap);
    static inline float MeasuredLinesCross(size_t first, size_t last, float gap);
    static inline float OuterBases(const Frame& f, size_t first, size_t last);
    static inline float StretchedAcrossLine(const Frame& f, size_t first, size_t last);
    static inline float StretchedWithoutRoom(const Frame& f, const Line& line, float otherwise);
    // How far a container's longest line reaches from its edge, and from
    // its leading padding and border where that is asked for (LinesBox).
    struct LineReaches {
        float fromEdge;
        float fromLead;
    };
    template <typename MainOf>
    static LineReaches LongestLine(size_t first, size_t last, const Frame& f, const Style& s, MainOf mainOf,
                                   bool bases, float leadPB);
    static float LinesBox(size_t lineCount, const Frame& f, const Edges& e, const LineReaches& reaches,
                          float content);
    [[gnu::noinline]] static LineSpread UnflexedSpacing(const Line& line, float gaps, const Frame& f, const Style& s,
                                                        size_t lineCount);
    static inline float TrailingMarginAcross(const Item& it, const Node& c, int crossStart, Direction dir,
                                             float marginRef);
    static inline float LineByLineOffset(const Item& it, float lineCross, const Node& c, int crossStart, Direction dir,
                                         float edgeRef);
    static inline float StretchedWithin(const Node& c, bool mainRow, float extent, float innerCross, float margins,
                                         bool handed = false);
    static inline float StretchedToContainer(const Item& it, bool mainRow, float innerCross, float reference);
    [[gnu::noinline]] static float StretchedBelowNothing(const Node& c, bool mainRow, float extent, float edgeRef,
                                                           bool givenAcross);
    static inline bool KeepsMeasuredAcross(Node& c, Direction dir);
    static inline float HeldAtMaxAcross(const Node& c, bool mainRow, float extent, float innerCross);

    // The bases the container pass takes, and the sizes across its items'
    // aspect ratios give. (Flex_Layout.cpp)
    [[gnu::always_inline]] static inline void TakeItemBasis(Node& c, float basis, const float edgeRef[2],
                                                            bool sole = false);
    [[gnu::noinline, gnu::cold]] static void NoteBasisMarginsRef(Node& c, float marginRef);
    static inline bool BasisTakenBefore(const Node& c, const Frame& f);
    static inline bool RefloorsRatioBasis(const Node& c, const Item& it, bool mainRow);
    [[gnu::noinline]] static bool RefloorsTakenBasis(const Node& c, const Item& it, float marginRef);
    static inline bool StretchedWithoutWidth(const Node& c, const Item& it);
    static inline float KeptContentBasis(const Node& c, float measured);
    static inline bool SoleHeldAtPaddingBorder(size_t index, bool mainRow, const Frame& f, size_t firstLine,
                                               size_t lastLine);
    static inline float SoleHeldMain(const Item& it);
    [[gnu::noinline]] static Size LaidOutAtBoxItCameTo(Node& c, size_t i, bool mainRow, Size sz, float cross,
                                                       MeasureMode crossMode, const Frame& f, Direction dir,
                                                       Size openAcross, bool asIs);
    static inline float RatioMain(const Item& it, bool mainRow, bool soleHeld);
    static inline bool RatioStretchedOnBaseline(const Item& it, bool mainRow, const Frame& f);
    static inline bool PercentAcrossOnBaseline(const Node& c, bool mainRow, const Frame& f);

    // An item's flex basis, and the bases its aspect ratio gives.
    // (Flex_LayoutBasis.cpp)
    // The room across offered at most to an item of a box whose min holds
    // it below its padding and border: that room below nothing, less the
    // item's margins, as the layout library offers it (negative margins
    // then win the item less room than they would in no room at all).
    static float RoomBelowNothing(float inner, float edgeRef)
    {
        return edgeRef < 0 ? edgeRef : inner;
    }

    [[gnu::noinline]] static bool LeafAskedBelowNothing(const Node& c);
    static inline bool KeepsFirstRatioSize(const Node& c);
    [[gnu::noinline, gnu::cold]] static bool RatioBasisOfThisLayout(const Node& c);
    static inline bool RatioBasisOfThisLayoutsResults(const Node& c);
    static inline float RatioBasis(Node& c, bool row, float size, float reference, float pbMain, bool ownSize = false,
                                   float marginRef = kUndefined);
    static bool RatioMarginsMoved(const Node& c, float marginRef);
    static inline float StretchedRatioBasis(Node& c, bool row, float length, float margins, float reference,
                                            float pbMain);
    [[gnu::noinline]] static void KeepRatioMeasurement(Node& c, Size request, Size basis, const float owner[2],
                                                       const Edges& e, Direction dir);
    static inline float StretchedRatioLeafBasis(Node& c, bool mainRow, float across, float ratio, float mainMargins,
                                                const float inner[2], const Item& it, Direction dir);
    static float FlexBasis(Node& c, size_t index, bool mainRow, const float sizeRef[2], Direction dir,
                           const float (&edgeRef)[2], const Frame& f);
    [[gnu::noinline]] static void NoteRowContent(Node& c, size_t index, float w, MeasureMode wm, float h,
                                                       MeasureMode hm, float innerHeight, const Frame& f);
    [[gnu::noinline, gnu::cold]] static void KeepMeasuredRatioBasis(Node& c, float basis, float marginRef);

    // Baselines, and the shift of relatively positioned items by their insets.
    // (Flex_LayoutInsets.cpp)
    static float Baseline(const Node& n);
    static inline const Node* BaselineChild(const Node& n, bool placed = true);
    static float MeasuredBaseline(Node& n, float height);
    [[gnu::noinline, gnu::cold]] static bool BaselineReadUnderSameRequest(const Node& n);
    [[gnu::noinline, gnu::cold]] static ResultCount WorkAnsweredResultOutAgain(Node& n);
    static void WorkMeasurementsTakenBeforeOutAgain(Node& n, ResultCount taken, int answered);
    static Size MeasureAgain(Node& n, const CacheEntry& key, int slot);
    [[gnu::noinline, gnu::cold]] static bool MeasurementTakenBefore(const Node& n, ResultCount made);
    // Whether a node laid its children out in this layout, or took its
    // layout again in it (the layout cache's result, noted as kept).
    static bool PlacedInThisLayout(const Node& n)
    {
        return n.m_placedGeneration == t_layoutGeneration || KeptInThisLayout(n, -1);
    }
    static inline bool LastHeight(const Node& n, const Node& c, bool answeredNow, float& height);

    static ShiftSigns ShiftSignsOf(const Style& container, Direction dir)
    {
        ShiftSigns signs;
        const FlexDirection main = ResolveMain(container.flexDirection, dir);
        if (main == FlexDirection::RowReverse) signs.horizontal = -1;
        if (main == FlexDirection::ColumnReverse) signs.vertical = -1;
        if (!IsRow(main) && dir == Direction::RTL) signs.horizontal = -1;
        return signs;
    }

    // The node's edges were resolved for `dir` by the layout that placed it,
    // so the insets come from the same per-direction record.
    // Most items have no insets, which their edges kept for the direction
    // tell at once; the others are moved out of line.
    [[gnu::always_inline]] static void ApplyRelativeOffset(Node& c, Direction dir, float innerW, float innerH,
                                                           ShiftSigns signs)
    {
        if (c.m_edgeStyleValid && c.m_edgeStyleDirection == dir && !c.m_edgeHasInset) return;
        ApplyInsets(c, dir, innerW, innerH, signs);
    }

    static void ApplyInsets(Node& c, Direction dir, float innerW, float innerH, ShiftSigns signs);
    static float InsetAlongLine(Node& c, Direction dir, float innerW, float innerH, bool mainRow, bool fromStart,
                                ShiftSigns mainOnly);
    static void ApplyBaselineInsets(Node& c, Direction dir, float innerW, float innerH, ShiftSigns mainOnly);
    template <typename InsetOf>
    static void ApplyRelativeOffsetFrom(Node& c, Direction dir, InsetOf inset, float innerW, float innerH,
                                        ShiftSigns signs);

    // Absolutely positioned children: their containing block, their boxes, the
    // layouts they keep. (Flex_LayoutAbsolute.cpp)
    static void LayoutAbsoluteInBlock(Node& staticNode, const BlockOrigin& outer);
    static inline StaticFrame StaticFrameOf(Node& n);
    static inline float HeldAbsoluteSide(const Node& c, bool row, bool given, bool wasMeasured, float styled,
                                         float measured, float reference, float pb, float margins);
    static inline float LeftToRightBorders(const Node& n);
    static inline bool PercentLimitOn(const Style& s, bool row);
    static inline bool KeptAbsoluteLayout(Node& c, bool givenW, bool givenH, float cw, MeasureMode cwm, float ch,
                                          MeasureMode chm, Size& sz);
    static inline void KeepAbsoluteLayout(Node& c, const Size& sz);
    static inline float AbsoluteMarginsAcross(const Node& c, Direction d, Direction dir, float refW, float mH);
    static inline Direction AbsoluteOwnDirection(const Node& c, Direction dir);
    static inline float MarginsOffBetweenInsets(const Node& c, Direction dir, float room, float refW, float mH);
    static inline float AbsolutePaddingBorderAcross(Node& c, Direction dir, const Edges& ce, float refW);
    static void LayoutAbsolute(Node& n, const Edges& e, Node& c, Direction dir, const float size[2], bool mainRow,
                               int mainLead, int axisCrossStart, bool mirrored, float innerMain, float innerCross,
                               bool widthOffered, const InBlock* inBlock);
    // (Most boxes are held at the size they were laid out in: told inline,
    // so that they do not pay the call's register saves.)
    [[gnu::always_inline]] static void PlaceInHeldBox(Node& n, const Edges& e, float laidW, float laidH,
                                                      bool widthOffered, bool forgetAbsolutes = false)
    {
        if (n.m_width - laidW == 0 && n.m_height - laidH == 0) return;
        MoveIntoHeldBox(n, e, laidW, laidH, widthOffered, forgetAbsolutes);
    }
    [[gnu::noinline]] static void MoveIntoHeldBox(Node& n, const Edges& e, float laidW, float laidH,
                                                  bool widthOffered, bool forgetAbsolutes);
    static inline void ShiftFarPlaced(Node& n, int dim, float delta);
    static inline void PlaceAbsoluteInHeldBox(Node& n, const Edges& e, Direction dir, bool widthOffered);
    [[gnu::noinline, gnu::cold]] static void ForgetHeldAbsolutes(Node& n);
    static inline void ForgetLayouts(Node& n);

    // The entry to a layout. (Flex_Layout.cpp)
    static inline void Calculate(Node& root, float ownerW, float ownerH, Direction direction);
};

} // namespace flex::layout
