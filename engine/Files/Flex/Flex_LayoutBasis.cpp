// Flex base sizes of a container's items, with the bases their aspect ratios
// give.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files/Flex/Flex_LayoutAlgorithm.h"

namespace flex::layout {

// A leaf with percentage margins offered at most a room its margins take
// it below nothing is asked for that room as it is: the layout library
// compares it with an earlier request by the room it offers the margin
// box (RawMarginBoxMatches), so where the margins have grown since, the
// earlier measurement answers it. A leaf without a measure function too:
// an empty box whose 12 % paddings and margins were first resolved
// against a row's open 1000, measured at most 120 high (less than nothing
// inside margins of 240), keeps the 120 its padding gave it for the same
// 120 its margin box is offered once its row is 333 wide.
bool LayoutAlgorithm::LeafAskedBelowNothing(const Node& c)
{
    return c.m_children.empty() && c.m_edgePercent;
}

// Whether a ratio box keeps the size it came to first in this layout
// under an owner of another width: one with a percentage padding does, a
// container only without percentage margins too.
inline bool LayoutAlgorithm::KeepsFirstRatioSize(const Node& c)
{
    if (!c.m_edgePercent) return false;
    const auto percent = [](const Value& v) { return v.unit == Unit::Percent; };
    if (!c.m_children.empty() && std::any_of(c.m_edgeMargin, c.m_edgeMargin + 4, percent)) return false;
    return std::any_of(c.m_edgePadding, c.m_edgePadding + 4, percent);
}

// Whether the basis an item's aspect ratio last gave was given in this
// layout, or with a basis the item took for a result of an ancestor's
// that this layout takes again: from scratch that result is worked out
// now, and the ratio gives the basis with it (a leaf held at its 12 %
// paddings of the root's width while its column was measured keeps
// that base size once the column's measurement is taken again).
bool LayoutAlgorithm::RatioBasisOfThisLayout(const Node& c)
{
    if (c.m_ratioBasisGeneration == t_layoutGeneration) return true;
    return c.m_ratioBasisGeneration == c.m_basisGeneration && BasisTakenInThisLayout(c);
}

// Whether the basis an item's ratio last gave was worked out in this
// layout, or for a result of an ancestor's taken again in it: from scratch
// that result is worked out now, and the basis with it (a ratio leaf
// stretched in a row of open width, its percentage margin nothing then,
// keeps the basis that gave once the row's open measurement is taken again
// and its margin comes to more than its length).
inline bool LayoutAlgorithm::RatioBasisOfThisLayoutsResults(const Node& c)
{
    return c.m_ratioBasisGeneration == t_layoutGeneration || MadeUnderAKeptResult(c, c.m_ratioBasisMade);
}

// A basis from the item's aspect ratio is the size the item measures at,
// within its own limits, as any measured basis is.
// From the same size it comes to the same basis throughout a layout
// where a percentage min holds it, as the layout library keeps it: that
// min keeps the room the item's container was first measured in (a
// percentage max that held it then refers to the room of each
// measurement; one that did not leaves it as it was, unless it holds it
// in the room of this one: a ratio leaf of min 50 % and max 75 %,
// stretched to 15 wide while its box's width was open, comes to 11.25 once
// that box is measured in 15, as a max alone takes it). So does a leaf
// with percentage paddings whose basis its ratio gives from a size across,
// its own (`ownSize`) or the one it is stretched to (a leaf stretched to
// its row's 10, held 14 wide by 1 % of the root's 200.5 while the row's
// width was open, stays 14 wide in the row's 14): measured again under an
// owner of another width, it keeps
// the size it came to first, held no lower than its padding and border
// as they are now, as the layout library keeps its measurement and floors
// it (a leaf 5 wide of ratio 1.5 with a top padding of 7 %, first
// measured with its box's width open at 3.33, comes to 7 % of 66 in a box
// 66 wide, then to 7 % of 58 once the box is 58 wide, not the 4.62 of
// 66). With limits of its own it keeps, from its own size across, only a
// size its paddings held it at first, as the library's answers have it.
// A container keeps it too, without percentage margins of its own (a box
// of one empty item stretched to its row's 10, held 14 wide by 1 % of
// the root's 200.5, stays 14 wide in the row, its padding there leaving
// its item 1.87); one with them (a bottom margin of 4 % in a reversed row
// of open width) takes its paddings afresh, as the library's answers
// have it. Where its percentage margins
// have come to other lengths since, under the width they refer to now
// (`marginRef`) and the one they referred to then, the layout library
// asks for another margin box and measures it afresh: a ratio leaf 120
// high with a min width of 100 % and margins of 12 %, first measured under
// a row of open width at 90, comes to the row's 93 once laid out in it,
// and so 124 high.
inline float LayoutAlgorithm::RatioBasis(Node& c, bool row, float size, float reference, float pbMain, bool ownSize,
                                         float marginRef)
{
    const bool marginsMoved = ownSize && RatioMarginsMoved(c, marginRef);
    const Style& s = c.m_style;
    const Value& max = row ? s.maxWidth : s.maxHeight;
    const bool percentMin = (row ? s.minWidth : s.minHeight).unit == Unit::Percent &&
                            (max.unit != Unit::Percent || c.m_ratioBasis > c.m_ratioBasisFrom ||
                             (!(c.m_ratioBasis < c.m_ratioBasisFrom) && !(max.Resolve(reference) < size)));
    // (The same size to within the float error its margins leave, as the
    // layout library's cache of measurements takes it.)
    const bool sameSize = std::fabs(c.m_ratioBasisFrom - size) < kEpsilon;
    if (RatioBasisOfThisLayout(c) && sameSize && !marginsMoved) {
        if (percentMin) {
            c.m_ratioBasisGeneration = t_layoutGeneration;
            return c.m_ratioBasis;
        }
        const bool limitsLetIt = c.m_noMinMax || (ownSize && c.m_ratioBasis > c.m_ratioBasisFrom);
        if (limitsLetIt && KeepsFirstRatioSize(c)) {
            c.m_ratioBasisGeneration = t_layoutGeneration;
            return std::max(c.m_ratioBasis, pbMain);
        }
    }
    c.m_ratioBasisGeneration = t_layoutGeneration;
    c.m_ratioBasisFrom = size;
    c.m_ratioBasisLength = kUndefined;
    c.m_ratioBasisMarginRef = marginRef;
    c.m_ratioBasisMade = ++t_resultsMade;
    c.m_ratioBasis = BoundAxis(c, row, size, reference, pbMain);
    return c.m_ratioBasis;
}

// Whether an item's percentage margins come to other lengths under the
// width they refer to now (`marginRef`) than under the one they referred
// to when its ratio last gave its basis. (A measured leaf's requests are
// looked up by their margin boxes: KeepRatioMeasurement.)
bool LayoutAlgorithm::RatioMarginsMoved(const Node& c, float marginRef)
{
    if (!c.m_edgePercent || c.m_measure != nullptr) return false;
    const float then = c.m_ratioBasisMarginRef;
    return !SameFloat(MarginsAlong(c, kLeft, then), MarginsAlong(c, kLeft, marginRef)) ||
           !SameFloat(MarginsAlong(c, kTop, then), MarginsAlong(c, kTop, marginRef));
}

// The basis an item's aspect ratio gives from its stretched cross size,
// its main margins taken out of the ratio's length. Percentage margins
// that came to another length since the basis was first taken in this
// layout from the same cross size (nothing, while their container's size
// was still open, or a percentage of a container measured at another
// size) leave it as it was, as the layout library keeps it: it asks for
// the same length with the margins, and its measurement answers that (a
// ratio item 1 % of an absolute box's right margin, measured at most 123.4
// wide and then laid out at the 102.34 it came to, keeps 88.766 of its 90).
// With a percentage max of its own, which the room of the new request
// can move, only margins that came to nothing leave it so, as the
// library's answers have it; other limits keep it for the same length too
// (a ratio leaf with a min width of 10 and a right margin of 12 %,
// stretched to 80 while its row was measured in a reversed row 50 wide
// and then in the row's 120, keeps the 114 its margin of 6 left it, not
// the 105.6 of 14.4).
// (The same to within the float error of working that size out again
// from a container's padding box.)
inline float LayoutAlgorithm::StretchedRatioBasis(Node& c, bool row, float length, float margins, float reference,
                                                  float pbMain)
{
    const auto near = [length](float from) { return std::fabs(from - length) <= 1e-5f * std::max(1.0f, length); };
    const auto noPercentMax = [&c] {
        const Style& s = c.m_style;
        return c.m_noMinMax || (s.maxWidth.unit != Unit::Percent && s.maxHeight.unit != Unit::Percent);
    };
    if (c.m_edgePercent && margins != 0 && RatioBasisOfThisLayoutsResults(c) &&
        (near(c.m_ratioBasisFrom) || (near(c.m_ratioBasisLength) && noPercentMax()))) [[unlikely]]
        return c.m_ratioBasis;
    const float basis = RatioBasis(c, row, std::max(0.0f, length - margins), reference, pbMain);
    c.m_ratioBasisLength = length;
    return basis;
}

// A measured leaf whose basis its aspect ratio gives from its own size
// across is measured at that size and the ratio's length, as the layout
// library measures it, and keeps the measurement, its sizes held in its
// limits (MeasuredAtSize): laid out later at sizes on the same pixels,
// as where its min holds its main size a fraction past the ratio's
// length, it keeps the size across it came to here
// (KeptMeasuredAtSize), not the one the held length gives.
void LayoutAlgorithm::KeepRatioMeasurement(Node& c, Size request, Size basis, const float owner[2],
                                           const Edges& e, Direction dir)
{
    if (!c.m_children.empty()) return;
    const Size result = {BoundAxis(c, true, basis.width, owner[0], e.PaddingBorderAxis(true)),
                         BoundAxis(c, false, basis.height, owner[1], e.PaddingBorderAxis(false))};
    // The sizes are asked for held at the leaf's maxes, as any measured
    // basis is (FlexBasis), so the request kept is that held one: words 85
    // wide of ratio 1.5 and max height 33.3 % of the 60 their column was
    // offered are asked for 19.98 high, not the ratio's 56.67, and a later
    // request for 56.67 under a higher owner is not answered by them.
    MeasureMode wm = MeasureMode::Exactly, hm = MeasureMode::Exactly;
    ConstrainToMax(c, true, owner[0], request.width, wm);
    ConstrainToMax(c, false, owner[1], request.height, hm);
    StoreResult(c, {request.width, request.height, wm, hm, owner[0], owner[1], dir, 0, 0, request.width,
                    request.height},
                result, false);
}

// Stretched to `across` with no size across of its own, an item takes
// its basis from its ratio (StretchedRatioBasis); a measured leaf is
// measured at those sizes then, as one sized across by its own size is
// (KeepRatioMeasurement), and keeps that measurement. An earlier
// measurement that answers those sizes is its basis instead, as the
// layout library looks the request up: on the pixel grid one whose
// margin box falls on the same pixels answers it (words measured 15 by
// 10 before their percentage margins were known keep that once asked
// for 14.25 by 9.5 inside margins of 0.75 and 1.2). A leaf with
// percentages that follow its owner is measured so too, where its line
// later looks that request up (MeasurePercentLeaf): a column measured
// with its height open, its ratio item's min of 10 % nothing then,
// finds the item's 3.33 once laid out at its height, though the item
// laid out comes to its min. (Its basis still follows its own rules of
// the room of each measurement: RatioBasis.)
inline float LayoutAlgorithm::StretchedRatioLeafBasis(Node& c, bool mainRow, float across, float ratio,
                                                      float mainMargins, const float inner[2], const Item& it,
                                                      Direction dir)
{
    const float length = mainRow ? across * ratio : across / ratio;
    const bool percentLeaf = c.m_measure == nullptr && !c.m_ownerFree && c.m_children.empty();
    if (c.m_measure == nullptr && !percentLeaf) [[likely]]
        return StretchedRatioBasis(c, mainRow, length, mainMargins, inner[mainRow ? 0 : 1], it.pbMain);
    const float main = std::max(0.0f, length - mainMargins);
    Size request = mainRow ? Size{main, across} : Size{across, main};
    if (percentLeaf) {
        BeginPercentLeafMeasurements(c);
    } else {
        // Asked within its max of the room it is measured in, as any
        // measured item is asked for its basis: a max of 10 % of a column's
        // height, open while the column was first measured, makes the same
        // stretch another request once that height is known.
        MeasureMode exactly = MeasureMode::Exactly;
        ConstrainToMax(c, true, inner[0], request.width, exactly);
        ConstrainToMax(c, false, inner[1], request.height, exactly);
        const CacheEntry key{request.width, request.height, MeasureMode::Exactly, MeasureMode::Exactly, inner[0],
                             inner[1], dir, 0, 0, request.width, request.height};
        const int i = MatchingMeasurement(c, key, {request.width, request.height});
        if (i >= 0) {
            // Taken again (NoteKept), and this layout's under any owner
            // (KeptFromEarlierLayout): from scratch this layout would
            // have kept the measurement, and its later requests, on the
            // same pixels or under the owner the item is laid out in,
            // find it so.
            if (!c.m_ownerFree) c.m_measureGenerations[i] = t_layoutGeneration;
            NoteKept(c, i);
            return mainRow ? c.m_measureCache[i].resultWidth : c.m_measureCache[i].resultHeight;
        }
    }
    const float basis = StretchedRatioBasis(c, mainRow, length, mainMargins, inner[mainRow ? 0 : 1], it.pbMain);
    KeepRatioMeasurement(c, request, mainRow ? Size{basis, across} : Size{across, basis}, inner, it.edges, dir);
    // Measured so, it comes to no less than its padding and border as it
    // reads them itself, and that is its basis: an item of another
    // direction than its row's reads a start or end padding beside a left
    // or right one otherwise than the row does (RowItemPaddingBorder).
    return std::max(basis, it.edges.PaddingBorderAxis(mainRow));
}

// A size an item is measured at that its style gives exactly, or that
// its max holds it at, is handed on with the item's margins and taken
// back inside (TakenBackFromMargins), as the layout library hands it on:
// words 30 wide in a box 10 wide between margins of 4.095 are measured
// 9.999999 wide, and wrap onto a fourth line.
inline void LayoutAlgorithm::HandOnWithMargins(float& size, MeasureMode mode, float offered, MeasureMode offeredMode,
                                               float margins, bool given)
{
    if (mode == MeasureMode::Undefined || margins == 0) return;
    const bool heldAtMax = mode != offeredMode || size != offered;
    if (heldAtMax || (given && mode == MeasureMode::Exactly)) size = TakenBackFromMargins(size, margins);
}

float LayoutAlgorithm::FlexBasis(Node& c, size_t index, bool mainRow, const float sizeRef[2], Direction dir,
                                 const float (&edgeRef)[2], const Frame& f)
{
    // (Read from the frame, not handed on beside it: fewer arguments to pass.)
    const float (&inner)[2] = f.inner;
    const MeasureMode (&mode)[2] = f.mode;
    const Item& it = t_items[index];
    const float pbMain = it.pbMain;
    // Content-sized (the container has taken definite bases and main
    // sizes): measure the item within what the container offers. A
    // column measures its item's height with a percentage width of the
    // room it was offered, known exactly or not, as the layout library
    // measures it; across, that width still waits for an exact one.
    float cw = NodeDimension(c, true, mainRow ? sizeRef[0] : inner[0]);
    float ch = NodeDimension(c, false, sizeRef[1]);
    const bool givenW = IsDefined(cw), givenH = IsDefined(ch);
    // A percentage width of room a min holds below nothing is no width
    // here either (as across: PercentAcrossBelowNothing), and the item
    // is offered that room as it is (OfferedBelowNothing).
    bool widthBelowNothing = false;
    if (edgeRef[0] < 0 && PercentAcrossBelowNothing(c, true, edgeRef[0])) [[unlikely]] {
        cw = kUndefined;
        widthBelowNothing = true;
    }
    // So is a percentage height of such room across a row (a min lets a
    // float's error in the room its padding leaves come below nothing).
    bool heightBelowNothing = false;
    if (mainRow && edgeRef[1] < 0 && PercentAcrossBelowNothing(c, false, edgeRef[1])) [[unlikely]] {
        ch = kUndefined;
        heightBelowNothing = true;
    }
    MeasureMode cwm = IsDefined(cw) ? MeasureMode::Exactly : MeasureMode::Undefined;
    MeasureMode chm = IsDefined(ch) ? MeasureMode::Exactly : MeasureMode::Undefined;
    const float mH = it.edges.MarginAxis(true);
    const float mV = it.edges.MarginAxis(false);
    const float ratio = c.m_aspectRatio;
    if (IsDefined(ratio)) {
        // A basis its ratio gives is no less than the padding and border
        // the item has now, as any measured basis: one kept from a
        // measurement under an owner its percentage padding referred to
        // less of is held at what that padding has come to.
        // Sized so, the item's height counts as the one it last came to
        // (MeasuredBaseline), as the layout library counts it.
        // The layout library hands the item its size across with its
        // margins across, and the ratio's length with its main margins,
        // and takes each back off (TakenBackFromMargins): the float error
        // of that is the basis's, and a line that shrinks it to the last
        // bit of its factors hangs on it.
        if (!mainRow && cwm == MeasureMode::Exactly) {
            const float length = TakenBackFromMargins(TakenBackFromMargins(cw, mH) / ratio, mV);
            const float basis =
                RatioBasis(c, false, length, inner[1], it.pbMain, true, edgeRef[0]);
            if (c.m_measure != nullptr) [[unlikely]]
                KeepRatioMeasurement(c, {cw, length}, {cw, basis}, inner, it.edges, dir);
            return std::max(SizedAs(c, {cw, basis}).height, pbMain);
        }
        if (mainRow && chm == MeasureMode::Exactly) {
            const float length = TakenBackFromMargins(TakenBackFromMargins(ch, mV) * ratio, mH);
            const float basis =
                RatioBasis(c, true, length, inner[0], it.pbMain, true, edgeRef[0]);
            if (c.m_measure != nullptr) [[unlikely]]
                KeepRatioMeasurement(c, {length, ch}, {basis, ch}, inner, it.edges, dir);
            return std::max(SizedAs(c, {basis, ch}).width, pbMain);
        }
        // A row takes the basis from a percentage height of the room it
        // was offered, known exactly or not, as a column takes it from a
        // percentage width.
        const float offered = NodeDimension(c, false, inner[1]);
        if (mainRow && IsDefined(offered)) return RatioBasis(c, true, offered * ratio, inner[0], it.pbMain);
    }
    // Stretched across while its base size is measured, as the layout
    // library measures it, whatever its auto margins and in a wrapping
    // container too; across a room below nothing where its container's
    // min held it there (RoomBelowNothing), as it is offered at most.
    const bool canStretch = it.align == Align::Stretch;
    if (!mainRow && cwm != MeasureMode::Exactly && mode[0] == MeasureMode::Exactly && canStretch &&
        IsDefined(inner[0])) {
        cw = RoomBelowNothing(inner[0], edgeRef[0]) - mH;
        cwm = MeasureMode::Exactly;
        // From a stretched cross size, the layout library takes the
        // ratio's length as the item's outer one: its main margins come
        // out of it. It stretches the item across the room as it is,
        // below nothing where the container's min holds it there: a
        // ratio leaf whose margin of 12 % of such a room is below nothing
        // takes no basis from the room it seems to win. Measured at that
        // size, its height counts as the basis it came to there
        // (MeasuredBaseline), as in a container measured with its height
        // open, whose baseline it gives.
        if (IsDefined(ratio)) {
            const float across = RoomBelowNothing(inner[0], edgeRef[0]) - mH;
            const float basis = StretchedRatioLeafBasis(c, false, across, ratio, mV, inner, it, dir);
            return SizedAs(c, {across, std::max(basis, pbMain)}).height;
        }
    }
    if (mainRow && chm != MeasureMode::Exactly && mode[1] == MeasureMode::Exactly && canStretch &&
        IsDefined(inner[1])) {
        ch = inner[1] - mV;
        chm = MeasureMode::Exactly;
        if (IsDefined(ratio)) {
            const float across = RoomBelowNothing(inner[1], edgeRef[1]) - mV;
            return std::max(StretchedRatioLeafBasis(c, true, across, ratio, mH, inner, it, dir), pbMain);
        }
    }
    // A measured leaf with percentage edges is offered a room below
    // nothing as it is, as down the height below: held at nothing later
    // (NormalizeRequest), its request keeps the room its margin box had
    // (WithinEarlierMarginBoxAlong).
    if (cwm == MeasureMode::Undefined && IsDefined(inner[0])) {
        const float room = RoomBelowNothing(inner[0], edgeRef[0]) - mH;
        cw = room < 0 && (widthBelowNothing || LeafAskedBelowNothing(c)) ? room : std::max(0.0f, room);
        cwm = MeasureMode::AtMost;
    }
    // A percentage height a row cannot resolve yet is measured as that
    // share of the room offered given exactly, as the layout library
    // measures it, for a container item as for a measured leaf. A
    // container's items' percentage widths then stay open while it is
    // measured, and a later request at most the width it came to is
    // answered by that measurement: an item 75 % high in a row offered at
    // most 40 counts its own item's min width of 10 % as nothing, as it
    // did when its row was measured. A measured leaf's share is its
    // margin box's: its measurement at that height then answers a later
    // request on the same pixel (words 75 % high in a row offered at most
    // 40.49 are measured 30.37 high, and laid out at exactly 30 keep that).
    const Value& height = Dimension(c, false);
    if (mainRow && chm == MeasureMode::Undefined && height.unit == Unit::Percent && IsDefined(inner[1]) &&
        (!c.m_children.empty() || c.m_measure != nullptr) && !heightBelowNothing) {
        const float share = height.Resolve(inner[1]);
        ch = c.m_children.empty() ? TakenBackFromMargins(share, mV) : std::max(0.0f, share);
        chm = MeasureMode::Exactly;
    }
    if (chm == MeasureMode::Undefined && IsDefined(inner[1])) {
        ch = RoomBelowNothing(inner[1], edgeRef[1]) - mV;
        // Held at nothing later (NormalizeRequest), but an earlier
        // measurement of a node with percentage edges is told apart by the
        // room before that (NoRoomMeasuredEarlier, LeafAskedBelowNothing).
        if (ch < 0 && !c.m_edgePercent && !heightBelowNothing) ch = 0;
        chm = MeasureMode::AtMost;
    }
    // An item whose percentage max across is none (MaxAcrossOfNothing)
    // is measured with the room across it would refer to open.
    float ownerW = f.itemOwner[0], ownerH = f.itemOwner[1];
    const uint8_t openMaxAxis = OpenMaxAcross(it, cwm, chm);
    OpenOwnerAcross(openMaxAxis, ownerW, ownerH);
    // (Read before the request is held at the max for the nested layout.)
    const bool noteRowContent = it.minAboveMax && mainRow && c.m_measure != nullptr;
    const float offeredW = cw, offeredH = ch;
    const MeasureMode offeredWM = cwm, offeredHM = chm;
    ConstrainToMax(c, true, ownerW, cw, cwm);
    ConstrainToMax(c, false, ownerH, ch, chm);
    if (c.m_measured && !c.m_hasChildren) [[unlikely]] {
        HandOnWithMargins(cw, cwm, offeredW, offeredWM, mH, givenW);
        HandOnWithMargins(ch, chm, offeredH, offeredHM, mV, givenH);
    }
    const OpenMaxScope openMax(c, openMaxAxis, it.maxAcrossRef);
    // The nested layout may grow the scratch stack: `it` is not used past it.
    const Size sz = SizedAs(c, LayoutNode(c, cw, cwm, ch, chm, ownerW, ownerH, dir, false));
    if (IsDefined(ratio) && c.m_edgePercent && (c.m_measure != nullptr || !c.m_children.empty()) &&
        (mainRow ? mH : mV) == 0) [[unlikely]]
        KeepMeasuredRatioBasis(c, mainRow ? sz.width : sz.height, edgeRef[0]);
    const float basis = std::max(mainRow ? sz.width : sz.height, pbMain);
    if (noteRowContent) [[unlikely]]
        NoteRowContent(c, index, offeredW, offeredWM, offeredH, offeredHM, inner[1], f);
    return basis;
}

// Keeps what the content of a measured leaf whose min width is above its
// max measures to within that max, its basis measured along a row: its
// box, and so its basis, comes to the min either way, but where the
// content comes within the max its line resolves, its line shrinking it
// holds it at the min rather than the max, as the layout library holds
// it (MinHeldShortOfMax). The content is measured as the basis was,
// except that a percentage max refers to the room the container was
// itself offered: under a container offered no width, the content is
// measured as it is.
void LayoutAlgorithm::NoteRowContent(Node& c, size_t index, float w, MeasureMode wm, float h,
                                     MeasureMode hm, float innerHeight, const Frame& f)
{
    Item& it = t_items[index];
    if (wm == MeasureMode::Exactly) return;
    ConstrainToMax(c, true, f.owner[0], w, wm);
    ConstrainToMax(c, false, innerHeight, h, hm);
    NormalizeRequest(w, wm);
    NormalizeRequest(h, hm);
    const float pbW = it.edges.PaddingBorderAxis(true);
    const float pbH = it.edges.PaddingBorderAxis(false);
    it.rowContent = std::max(MeasuredContent(c, w, wm, h, hm, pbW, pbH).width + pbW, it.pbMain);
}

// A measured leaf or a box with items of its own, with an aspect ratio,
// measured while the width its percentage margins refer to is still open
// (so they come to nothing), keeps the basis it was measured at for the
// rest of the layout: once stretched across the size that basis gave it,
// its margins resolved, StretchedRatioBasis finds it taken from the same
// length and leaves it, as the layout library keeps it, rather than taking
// the margins out (a box of ratio 1.5 with a top margin of 7 % around an
// item 85 high stays 127.5 by 85 in the column it sets 127.5 wide, not
// 114 by 76). A leaf of neither kind takes its basis as laid out.
void LayoutAlgorithm::KeepMeasuredRatioBasis(Node& c, float basis, float marginRef)
{
    if (IsDefined(marginRef)) return;
    c.m_ratioBasisGeneration = t_layoutGeneration;
    c.m_ratioBasisFrom = basis;
    c.m_ratioBasisLength = kUndefined;
    c.m_ratioBasisMarginRef = marginRef;
    c.m_ratioBasis = basis;
}

} // namespace flex::layout
