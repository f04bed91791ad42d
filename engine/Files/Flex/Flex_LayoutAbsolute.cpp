// Absolutely positioned children: the block that contains them, their boxes and
// placement, and the layouts they keep from one pass to the next.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files/Flex/Flex_LayoutAlgorithm.h"

namespace flex::layout {

void LayoutAlgorithm::LayoutAbsoluteInBlock(Node& staticNode, const BlockOrigin& outer)
{
    const BlockOrigin block{outer.e,
                            outer.size,
                            outer.dir,
                            outer.widthOffered,
                            outer.left + staticNode.m_left,
                            outer.top + staticNode.m_top,
                            outer.node};
    for (Node* c : staticNode.m_children) {
        if (c->m_style.display == Display::None) continue;
        if (c->m_style.positionType == PositionType::Absolute) {
            // Its width is capped as its static parent's axes have it.
            const InBlock inBlock{{block.left, block.top}, block.node};
            LayoutAbsolute(staticNode, block.e, *c, block.dir, block.size, staticNode.m_axisMainRow, 0, 0, false,
                           0, 0, block.widthOffered, &inBlock);
        } else if (c->m_style.positionType == PositionType::Static) {
            LayoutAbsoluteInBlock(*c, block);
        }
    }
}

// A static parent's, from its own layout.
inline LayoutAlgorithm::StaticFrame LayoutAlgorithm::StaticFrameOf(Node& n)
{
    RefreshEdgeStyle(n, n.m_layout.direction);
    StaticFrame f{};
    std::memcpy(f.e.padding, n.m_layout.padding.e, sizeof f.e.padding);
    std::memcpy(f.e.border, n.m_layout.border.e, sizeof f.e.border);
    f.size[0] = n.m_width;
    f.size[1] = n.m_height;
    f.mainRow = n.m_axisMainRow;
    f.mainLead = n.m_axisMainLead;
    f.crossStart = n.m_style.flexWrap == Wrap::WrapReverse ? Opposite(n.m_axisCrossStart) : n.m_axisCrossStart;
    const int mainDim = f.mainRow ? 0 : 1;
    f.innerMain = f.size[mainDim] - f.e.PaddingBorderAxis(f.mainRow);
    f.innerCross = f.size[1 - mainDim] - f.e.PaddingBorderAxis(!f.mainRow);
    return f;
}

// An absolute box's side within its limits where its max is below its
// min, as the layout library holds it (HoldAxis: a size above the max
// comes to the max, any other below the min to the min). A size it was
// given is held once; a box measured on either axis, unless it is a
// measured leaf (which keeps its content held once), is held again on
// both, a side it was given and a side it measured at (`measured`). A
// given side held once is handed on with its margins (`margins`, both of
// the axis) before it is held again, as a measured side was: the float
// that comes back can pass the max by a hair, which the max then holds.
inline float LayoutAlgorithm::HeldAbsoluteSide(const Node& c, bool row, bool given, bool wasMeasured, float styled,
                                               float measured, float reference, float pb, float margins)
{
    const float once = given ? HoldAxis(c, row, std::max(0.0f, styled), reference, pb) : measured;
    if (!wasMeasured || (c.m_children.empty() && c.m_measure != nullptr)) return once;
    return HoldAxis(c, row, given ? TakenBackFromMargins(once, margins) : once, reference, pb);
}

// The width an absolute box's percentages refer to is its container's
// less the left and right borders read left to right, as the layout
// library reads them whatever the container's direction (a start or
// end border beside a left or right one sums otherwise right to left),
// though the room it has is its container's padding box.
inline float LayoutAlgorithm::LeftToRightBorders(const Node& n)
{
    const float* border = n.m_style.border;
    return std::max(0.0f, OrZero(BorderValue(border, kLeft, Direction::LTR))) +
           std::max(0.0f, OrZero(BorderValue(border, kRight, Direction::LTR)));
}

// Whether a percentage limit holds a side of an absolute box: the room it
// refers to is not among what the box is laid out in.
inline bool LayoutAlgorithm::PercentLimitOn(const Style& s, bool row)
{
    return (row ? s.minWidth : s.minHeight).unit == Unit::Percent ||
           (row ? s.maxWidth : s.maxHeight).unit == Unit::Percent;
}

// An absolute box with a percentage limit, laid out again within one
// layout in the same room as before, keeps the size and the layout inside
// it that it came to then, as the layout library keeps them: its limit
// goes on referring to the container's size of that earlier pass (a
// container laid out first at one height and then, once its items grew,
// at another). A side given exactly is kept so only where its limit held
// it off the size given (`cw`, `ch`); one that came out at that size is
// laid out again. `cw`..`chm` are the room before the box is measured.
// The size is in `sz` where it is kept.
inline bool LayoutAlgorithm::KeptAbsoluteLayout(Node& c, bool givenW, bool givenH, float cw, MeasureMode cwm, float ch,
                                                MeasureMode chm, Size& sz)
{
    if (c.m_noMinMax) return false;
    const Style& s = c.m_style;
    const bool limitW = PercentLimitOn(s, true), limitH = PercentLimitOn(s, false);
    if (!limitW && !limitH) return false;
    if (c.m_keptAbsolute == nullptr) c.m_keptAbsolute = std::make_unique<Node::KeptAbsolute>();
    Node::KeptAbsolute& kept = *c.m_keptAbsolute;
    const bool same = kept.generation == t_layoutGeneration && kept.mode[0] == cwm && kept.mode[1] == chm &&
                      (cwm == MeasureMode::Undefined || SameFloat(kept.room[0], cw)) &&
                      (chm == MeasureMode::Undefined || SameFloat(kept.room[1], ch));
    kept.generation = t_layoutGeneration;
    kept.room[0] = cw;
    kept.room[1] = ch;
    kept.mode[0] = cwm;
    kept.mode[1] = chm;
    if (!same) {
        // Marks the size still to be recorded (KeepAbsoluteLayout).
        kept.size[0] = kUndefined;
        return false;
    }
    if (!IsDefined(kept.size[0])) return false;
    const bool onContent = (limitW && !givenW) || (limitH && !givenH);
    const bool heldOffGiven =
        (limitW && givenW && kept.size[0] != cw) || (limitH && givenH && kept.size[1] != ch);
    if (!onContent && !heldOffGiven) return false;
    sz = {kept.size[0], kept.size[1]};
    c.m_width = sz.width;
    c.m_height = sz.height;
    return true;
}

inline void LayoutAlgorithm::KeepAbsoluteLayout(Node& c, const Size& sz)
{
    if (c.m_keptAbsolute == nullptr || c.m_keptAbsolute->generation != t_layoutGeneration) return;
    c.m_keptAbsolute->size[0] = sz.width;
    c.m_keptAbsolute->size[1] = sz.height;
}

// An absolute box's left and right margins read in a direction; in its
// container's (`dir`) they are `mH` already.
inline float LayoutAlgorithm::AbsoluteMarginsAcross(const Node& c, Direction d, Direction dir, float refW, float mH)
{
    if (d == dir) return mH;
    const Value* margin = c.m_style.margin;
    return OrZero(EdgeValue(margin, kLeft, d).Resolve(refW)) + OrZero(EdgeValue(margin, kRight, d).Resolve(refW));
}

inline Direction LayoutAlgorithm::AbsoluteOwnDirection(const Node& c, Direction dir)
{
    return c.m_style.direction == Direction::Inherit ? dir : c.m_style.direction;
}

// The width an absolute box comes to between its left and right insets:
// the room less its margins read in its own direction, handed on with
// those read left to right, from which it takes those of its own
// direction once more, as the layout library sizes it. Read left to
// right both ways they cancel.
inline float LayoutAlgorithm::MarginsOffBetweenInsets(const Node& c, Direction dir, float room, float refW, float mH)
{
    const Direction own = AbsoluteOwnDirection(c, dir);
    if (own == Direction::LTR && dir == Direction::LTR) return room - mH;
    const float ownMargins = AbsoluteMarginsAcross(c, own, dir, refW, mH);
    return ((room - ownMargins) + AbsoluteMarginsAcross(c, Direction::LTR, dir, refW, mH)) - ownMargins;
}

// An absolute box's left and right padding and border, which its limits
// hold it above, read in its own direction as the layout library reads
// them; `ce` has them read in its container's (`dir`).
inline float LayoutAlgorithm::AbsolutePaddingBorderAcross(Node& c, Direction dir, const Edges& ce, float refW)
{
    const Direction own = AbsoluteOwnDirection(c, dir);
    if (own == dir) return ce.PaddingBorderAxis(true);
    Edges scratch;
    return ResolveEdges(c, own, refW, scratch).PaddingBorderAxis(true);
}

void LayoutAlgorithm::LayoutAbsolute(Node& n, const Edges& e, Node& c, Direction dir, const float size[2], bool mainRow,
                                     int mainLead, int axisCrossStart, bool mirrored, float innerMain, float innerCross,
                                     bool widthOffered, const InBlock* inBlock)
{
    const int crossStart = mirrored ? Opposite(axisCrossStart) : axisCrossStart;
    const Style& cs = c.m_style;
    // Out of its container's lines, it is held in its limits as any box.
    c.m_minWinsAlongLine = false;
    // Its margins, padding, border and insets size it and place it in its
    // container, and are read in the container's direction, under a
    // static parent in that parent's, as the layout library reads them
    // (a copy: the child's own layout maps its edges for its direction).
    // Its start side is that direction's, and it is laid out in it.
    const Direction insetDir = inBlock != nullptr ? n.m_layout.direction : dir;
    // Under a static parent of another direction, the block's left and
    // right borders are read in the parent's direction too, for the room
    // between its insets as for where it sits.
    const auto blockBorder = [&](int edge) {
        const bool acrossInParent = inBlock != nullptr && insetDir != dir && (edge == kLeft || edge == kRight);
        return acrossInParent ? std::max(0.0f, OrZero(BorderValue(inBlock->block.m_style.border, edge, insetDir)))
                              : e.border[edge];
    };
    const float padW = size[0] - blockBorder(kLeft) - blockBorder(kRight);
    // (Under a static parent, the containing block's borders.)
    const float refW = size[0] - LeftToRightBorders(inBlock != nullptr ? inBlock->block : n);
    // Borders read left to right can take more than the container's
    // width: a percentage width or limit of the room below nothing that
    // leaves is none, as the layout library reads it, and the box comes
    // to its content.
    const float sizeRefW = refW < 0 ? kUndefined : refW;
    const float padH = size[1] - e.border[kTop] - e.border[kBottom];
    Edges scratch;
    const Edges ce = ResolveEdges(c, insetDir, refW, scratch);
    float inset[4];
    for (int edge = 0; edge < 4; ++edge)
        inset[edge] = EdgeValue(cs.position, edge, insetDir).Resolve(edge == kLeft || edge == kRight ? refW : padH);
    const float mH = ce.MarginAxis(true), mV = ce.MarginAxis(false);
    float cw = StyleDimension(cs, true, sizeRefW);
    float ch = StyleDimension(cs, false, padH);
    // Between two insets the room left, no less than nothing, is held in
    // the box's limits (HoldAxis, never below its padding and border)
    // before its margins come off it, as the layout library sizes it. The
    // two insets come off summed, as the library takes them: the float
    // can differ in its last place from taking each off in turn, and the
    // limits of the box's items can tell (BoundExact).
    if (!IsDefined(cw) && IsDefined(inset[kLeft]) && IsDefined(inset[kRight]))
        cw = MarginsOffBetweenInsets(c, insetDir,
                                     HoldAxis(c, true, std::max(0.0f, padW - (inset[kLeft] + inset[kRight])),
                                              sizeRefW, ce.PaddingBorderAxis(true)),
                                     refW, mH);
    if (!IsDefined(ch) && IsDefined(inset[kTop]) && IsDefined(inset[kBottom]))
        ch = HoldAxis(c, false, std::max(0.0f, padH - (inset[kTop] + inset[kBottom])), padH,
                      ce.PaddingBorderAxis(false)) -
             mV;
    const float ratio = AspectRatio(cs);
    if (IsDefined(ratio)) {
        if (IsDefined(cw) && !IsDefined(ch)) ch = cw / ratio;
        else if (IsDefined(ch) && !IsDefined(cw)) cw = ch * ratio;
    }
    // A size still open is the content's. Only a column container's
    // padding box caps the width, so text in the box wraps to it, and
    // only when the container was offered a width itself; a row
    // container's box, and the height, are not capped. The cap is the
    // room its percentages refer to, borders read left to right whatever
    // the direction, as the layout library caps it; no room leaves the
    // width open.
    MeasureMode cwm = MeasureMode::Exactly, chm = MeasureMode::Exactly;
    if (!IsDefined(cw)) {
        cwm = MeasureMode::Undefined;
        if (!mainRow && refW > 0 && widthOffered) {
            // Less its margins read in its own direction.
            cw = std::max(0.0f,
                          refW - AbsoluteMarginsAcross(c, AbsoluteOwnDirection(c, insetDir), insetDir, refW, mH));
            cwm = MeasureMode::AtMost;
        }
    }
    if (!IsDefined(ch)) chm = MeasureMode::Undefined;
    // A box sized by its content is measured first and then laid out at
    // exactly that size, so percentages inside it resolve against it.
    const bool givenW = cwm == MeasureMode::Exactly, givenH = chm == MeasureMode::Exactly;
    const float styledW = cw, styledH = ch;
    Size sz;
    const bool kept = KeptAbsoluteLayout(c, givenW, givenH, cw, cwm, ch, chm, sz);
    // Its exact sizes are handed on with its margins too, as an item's
    // are (LayoutItem).
    if (givenW) cw = TakenBackFromMargins(cw, mH);
    if (givenH) ch = TakenBackFromMargins(ch, mV);
    // A percentage max width of room below nothing, none for the box,
    // still holds the room inside it that its items' percentages refer to,
    // as the layout library lays them out (a box of 33.3 whose max is 25 %
    // of -3 leaves its items' 12 % margins nothing), as it does for an item
    // (OpenMaxScope).
    const Value& maxW = cs.maxWidth;
    const bool maxOfNothing = refW < 0 && maxW.unit == Unit::Percent && maxW.Resolve(refW) < 0;
    const OpenMaxScope openMax(c, maxOfNothing ? 1 : 0, refW);
    if (!kept && (!givenW || !givenH)) {
        const Size measured = LayoutNode(c, cw, cwm, ch, chm, sizeRefW, padH, insetDir, false);
        cw = TakenBackFromMargins(measured.width, mH);
        ch = TakenBackFromMargins(measured.height, mV);
        cwm = chm = MeasureMode::Exactly;
    }
    if (!kept) sz = LayoutNode(c, cw, cwm, ch, chm, sizeRefW, padH, insetDir, true);
    if (!kept && !c.m_noMinMax) {
        const bool wasMeasured = !givenW || !givenH;
        const Size laid = sz;
        sz = {HeldAbsoluteSide(c, true, givenW, wasMeasured, styledW, cw, sizeRefW,
                               AbsolutePaddingBorderAcross(c, insetDir, ce, refW), mH),
              HeldAbsoluteSide(c, false, givenH, wasMeasured, styledH, ch, padH, ce.PaddingBorderAxis(false),
                               mV)};
        c.m_width = sz.width;
        c.m_height = sz.height;
        if (!c.m_children.empty() && (sz.width != laid.width || sz.height != laid.height)) {
            // Its own absolute boxes are laid out in the held box only,
            // as a held root's are.
            Edges own;
            PlaceInHeldBox(c, ResolveEdges(c, c.m_layout.direction, refW, own), laid.width, laid.height, true,
                           true);
        }
    }
    if (!kept) KeepAbsoluteLayout(c, sz);

    // Without insets on an axis the child sits where it would as the
    // container's only item, except that space-around and space-evenly
    // centre it even where it overflows.
    // Under a static parent that is so by the parent's own box and axes,
    // with the size and margins the containing block gave the box.
    Spread spread = SpreadOf(n.m_style.justifyContent);
    if (spread == Spread::Around || spread == Spread::Evenly) spread = Spread::Center;
    const StaticFrame frame = inBlock != nullptr ? StaticFrameOf(n)
                                                 : StaticFrame{e, {size[0], size[1]}, mainRow, mainLead, crossStart,
                                                               innerMain, innerCross};
    auto staticPos = [&](bool horizontal) {
        const bool isMain = horizontal == frame.mainRow;
        const int dim = horizontal ? 0 : 1;
        const int lead = isMain ? frame.mainLead : frame.crossStart;
        const float extent = horizontal ? sz.width : sz.height;
        const float mLead = ce.margin[lead], mTrail = ce.margin[Opposite(lead)];
        const Align align = ItemAlign(n.m_style, cs);
        const bool centred = isMain ? spread == Spread::Center : align == Align::Center;
        // Centred, it leaves the room less its left and right margins read
        // left to right, as the layout library centres it, though its lead
        // margin is read in the container's direction.
        const float margins = centred && horizontal
                                  ? AbsoluteMarginsAcross(c, Direction::LTR, insetDir, refW, mH)
                                  : mLead + mTrail;
        const float free = (isMain ? frame.innerMain : frame.innerCross) - extent - margins;
        const float offset = isMain ? SpreadSpace(spread, free, 1).lead
                             : align == Align::Center || align == Align::FlexEnd ? AlignOffset(align, free)
                                                                                 : 0.0f;
        const float leadPB = frame.e.PaddingBorder(lead);
        return Physical(IsStartEdge(lead), leadPB, frame.size[dim], offset + mLead, extent);
    };

    // The inset on the container's start side wins over the other: the
    // right one right to left, the top one always.
    const auto place = [&](bool horizontal) {
        const int dim = horizontal ? 0 : 1;
        const int lead = horizontal ? (insetDir == Direction::RTL ? kRight : kLeft) : kTop;
        const float extent = horizontal ? sz.width : sz.height;
        for (const int edge : {lead, Opposite(lead)}) {
            if (!IsDefined(inset[edge])) continue;
            // Placed by an inset, a box's margin percentage on that axis
            // refers to the container's size along it.
            const Value& m = c.m_edgeMargin[edge];
            const float margin = horizontal || m.unit != Unit::Percent ? ce.margin[edge] : OrZero(m.Resolve(padH));
            const float fromEdge = blockBorder(edge) + inset[edge] + margin;
            return (IsStartEdge(edge) ? fromEdge : size[dim] - fromEdge - extent) -
                   (inBlock != nullptr ? inBlock->parentOffset[dim] : 0.0f);
        }
        return staticPos(horizontal);
    };
    c.m_left = place(true);
    c.m_top = place(false);
    c.m_lineIndex = 0;
}

// A node whose box is held at another size than its content was laid
// out in (a root, or an absolute box, whose min is above its max) places
// its items against the box, as the layout library places them: those
// placed back from its far side along a dimension (a reversed axis, or
// the cross axis mirrored by wrap-reverse) move by what the box gained
// there, and its absolute boxes are laid out in the box it came to.
// `e` is its edges as its layout resolved them. A root or an absolute
// box forgets the layouts of its absolute boxes first
// (ForgetHeldAbsolutes). A result taken again holds its items where
// they were moved into the held box when it was worked out, so they
// move once for each result worked out.
void LayoutAlgorithm::MoveIntoHeldBox(Node& n, const Edges& e, float laidW, float laidH, bool widthOffered,
                                      bool forgetAbsolutes)
{
    const float delta[2] = {n.m_width - laidW, n.m_height - laidH};
    if (!ItemsStillAsPlaced(n, n.m_heldPlacement)) return;
    if (forgetAbsolutes) ForgetHeldAbsolutes(n);
    const Direction dir = n.m_layout.direction;
    RefreshEdgeStyle(n, dir);
    for (int d = 0; d < 2; ++d)
        if (delta[d] != 0) ShiftFarPlaced(n, d, delta[d]);
    PlaceAbsoluteInHeldBox(n, e, dir, widthOffered);
}

// Whether a node's items are still where the work for its layout result
// placed them, not yet moved into the box it came to under `movedUnder`,
// which then notes them moved: a result taken again holds them where they
// were moved when it was worked out.
bool LayoutAlgorithm::ItemsStillAsPlaced(const Node& n, ResultCount& movedUnder)
{
    if (movedUnder == n.m_layoutCacheMade) return false;
    movedUnder = n.m_layoutCacheMade;
    return true;
}

inline void LayoutAlgorithm::ShiftFarPlaced(Node& n, int dim, float delta)
{
    const bool mainRow = n.m_axisMainRow;
    const bool isMain = (dim == 0) == mainRow;
    const bool mirrored = n.m_style.flexWrap == Wrap::WrapReverse;
    const bool far = isMain ? !IsStartEdge(n.m_axisMainLead) : !IsStartEdge(n.m_axisCrossStart) != mirrored;
    if (!far) return;
    for (Node* c : n.m_children)
        if (InFlow(c)) (dim == 0 ? c->m_left : c->m_top) += delta;
}

// A static box is no containing block: its absolute children, and those
// of its static children, were laid out against the nearest box that is
// one, and the size it is held at afterwards does not move them, as the
// layout library has it (a static item whose min width is above its max,
// held at the max on its wrapped line, leaves an absolute child's
// percentage min of the block's width as it was).
inline void LayoutAlgorithm::PlaceAbsoluteInHeldBox(Node& n, const Edges& e, Direction dir, bool widthOffered)
{
    if (n.m_style.positionType == PositionType::Static && n.m_parent != nullptr) return;
    const float size[2] = {n.m_width, n.m_height};
    const bool mainRow = n.m_axisMainRow;
    const int mainDim = mainRow ? 0 : 1;
    const float innerMain = size[mainDim] - e.PaddingBorderAxis(mainRow);
    const float innerCross = size[1 - mainDim] - e.PaddingBorderAxis(!mainRow);
    const bool mirrored = n.m_style.flexWrap == Wrap::WrapReverse;
    for (Node* c : n.m_children) {
        if (c->m_style.display == Display::None) continue;
        if (c->m_style.positionType == PositionType::Absolute)
            LayoutAbsolute(n, e, *c, dir, size, mainRow, n.m_axisMainLead, n.m_axisCrossStart, mirrored, innerMain,
                           innerCross, widthOffered, nullptr);
        else if (c->m_style.positionType == PositionType::Static)
            LayoutAbsoluteInBlock(*c, BlockOrigin{e, size, dir, widthOffered, 0.0f, 0.0f, n});
    }
}

// The absolute boxes of a root its limits hold at another size than it
// laid its content out in are laid out in the held box only, as the
// layout library lays them out: what they measured in the first box
// (their items' percentage edges of its width, the bases they took)
// answers nothing there. So their subtrees, and those of the absolute
// boxes under static children, forget those layouts.
void LayoutAlgorithm::ForgetHeldAbsolutes(Node& n)
{
    for (Node* c : n.m_children) {
        if (c->m_style.positionType == PositionType::Absolute) ForgetLayouts(*c);
        else if (c->m_style.positionType == PositionType::Static) ForgetHeldAbsolutes(*c);
    }
}

inline void LayoutAlgorithm::ForgetLayouts(Node& n)
{
    n.InvalidateCaches();
    n.m_basisGeneration = 0;
    if (n.m_keptAbsolute != nullptr) n.m_keptAbsolute->generation = 0;
    for (Node* c : n.m_children) ForgetLayouts(*c);
}

} // namespace flex::layout
