// The layout of a container whose children are all plain leaves (no
// children, no measure function, no min or max sizes, no auto margins).

#include "engine/Files/Flex/Flex_Internal.h"

#include <limits>

namespace flex::layout {

namespace {

// The main-axis records of the container whose lines are being resolved;
// nothing nests inside that, so one set serves every container.
constinit thread_local ScratchStack<PlainMainItem> t_plainMain{};

} // namespace

struct PlainLeafPath : Shared {
    using PlainMainPlace = Node::PlainMainPlace;

    // A plain leaf's padding and border along an axis, as its edges fixed
    // in points hold them.
    static float FixedPaddingBorder(const Node& c, bool row)
    {
        const float* padding = c.m_fixedEdges.padding;
        const float* border = c.m_fixedEdges.border;
        return row ? (padding[kLeft] + border[kLeft]) + (padding[kRight] + border[kRight])
                   : (padding[kTop] + border[kTop]) + (padding[kBottom] + border[kBottom]);
    }

    // A container without limits has none in either key (its frame leaves
    // them undefined, and a style change drops the records): one bit tells
    // them the same.
    static bool SamePlainKey(const Node& n, const Node::PlainKey& a, const Node::PlainKey& b)
    {
        return a.dir == b.dir && a.mode == b.mode && SameFloat(a.inner, b.inner) &&
               (n.m_noMinMax || (SameFloat(a.minInner, b.minInner) && SameFloat(a.maxInner, b.maxInner)));
    }

    static bool SamePlace(const PlainMainPlace& a, const PlainMainPlace& b)
    {
        return SameFloat(a.mainSize, b.mainSize) && SameFloat(a.pbMain, b.pbMain) && SameFloat(a.leadPB, b.leadPB);
    }

    // A leaf's border-box size on one axis as LayoutNode works it out for a
    // plain leaf without min or max sizes.
    [[gnu::always_inline]] static float PlainLeafAxis(float v, MeasureMode m, float pb)
    {
        NormalizeRequest(v, m);
        return LeafAxis(v, m, pb);
    }

    // The same for a size given exactly that is defined: never below the
    // padding and border. (Normalizing would take a negative size to zero
    // first, which comes to the same, the padding and border being at least
    // zero.)
    [[gnu::always_inline]] static float ExactLeafAxis(float size, float pb)
    {
        return std::max(size, pb);
    }

    // A leaf's hypothetical cross size: its style's against the cross size
    // offered, else stretched across that when it is known exactly, else
    // its padding and border until its line's size is known. A percentage
    // size across with nothing to resolve against keeps the leaf at its
    // padding and border rather than stretching it, unless the container's
    // own size across is left open.
    [[gnu::always_inline]] static float HypotheticalCross(PlainItem& it, float offered, bool crossKnown, bool openCross,
                                                          float stretchOffered)
    {
        const float crossStyle = it.crossStyle.Resolve(offered);
        const bool canStretch = it.align == Align::Stretch && !(it.crossStyle.unit == Unit::Percent && !openCross);
        float cross = it.pbCross;
        it.needsStretch = false;
        if (IsDefined(crossStyle)) {
            cross = ExactLeafAxis(crossStyle, it.pbCross);
        } else if (canStretch && crossKnown) {
            const float crossMargins = it.cLead + it.cTrail;
            cross = ExactLeafAxis(std::max(0.0f, stretchOffered - crossMargins), it.pbCross);
        } else {
            it.needsStretch = canStretch;
        }
        it.cross = cross;
        return cross;
    }

    // Writes a leaf's size, and tells whether its computed edges are to be
    // written again (StorePlainEdges): its container does that once all its
    // leaves are placed, as a call in the placing loop would have the loop
    // keep on the stack what it holds in registers.
    [[gnu::always_inline]] static bool PerformPlainLeaf(const PlainItem& it, float width, float height)
    {
        Node& c = *it.node;
        const bool stale = c.m_storedPlainEdges != it.dir;
        c.m_width = width;
        c.m_height = height;
        c.m_dirty = false;
        return stale;
    }

    // A plain leaf's computed edges are its fixed ones, and it has nothing
    // inside to overflow: written once and kept until a style change,
    // another layout path or a hiding overwrites them. Every other path that
    // writes the flag or the edges forgets the record, so a pass touches
    // only the node's first cache line.
    [[gnu::noinline]] static void StorePlainEdges(const std::vector<PlainItem>& items)
    {
        for (const PlainItem& it : items) {
            Node& c = *it.node;
            if (c.m_storedPlainEdges == it.dir) continue;
            RefreshEdgeStyle(c, it.dir);
            for (int i = 0; i < 4; ++i) {
                c.m_layout.margin.e[i] = c.m_fixedEdges.margin[i];
                c.m_layout.border.e[i] = c.m_fixedEdges.border[i];
                c.m_layout.padding.e[i] = c.m_fixedEdges.padding[i];
            }
            c.m_layout.direction = it.dir;
            c.m_layout.hadOverflow = false;
            c.m_storedPlainEdges = it.dir;
        }
    }

    // Leaves of a row whose line counted them for less than their own
    // padding and border (a definite basis read in the row's direction)
    // come to that padding and border, and the items after them are placed
    // past their boxes, as the layout library places them.
    [[gnu::noinline, gnu::cold]] static void BoxesPastLine(Node& n, Direction dir)
    {
        for (PlainItem& it : n.m_plainItems) {
            if (it.dir == dir) continue;
            const float own = FixedPaddingBorder(*it.node, true);
            if (it.target < own) it.target = it.mainExtent = own;
        }
    }

    // The sole flexible leaf of a row, in another direction than the row's
    // (SoleToOwnPadding).
    [[gnu::noinline, gnu::cold]] static void SoleInOtherDirection(const std::vector<PlainItem>& items,
                                                                  ScratchStack<PlainMainItem>& main,
                                                                  std::vector<PlainLine>& lines, const Frame& f,
                                                                  const Node* sole, Direction dir)
    {
        for (PlainLine& line : lines)
            for (size_t i = line.begin; i < line.end; ++i) {
                if (items[i].node != sole || items[i].dir == dir) continue;
                const float own = FixedPaddingBorder(*sole, true);
                const float read = RowItemPaddingBorder(*sole, items[i].dir, dir, true, 0.0f, f.inner[0]);
                SoleToOwnPadding(main[i], line, f, own, read);
            }
    }

    // The main axis of a container of plain leaves: base sizes, lines and
    // flexible lengths, kept in the container's records for the request's
    // key (set before). They hold for a later request of that key, but not
    // where an item came to the base size it took earlier in this layout
    // in place of its basis (as it does once its container was measured
    // with its main size open): a later layout may not take that one
    // first, and from scratch the item then comes to its basis (a basis of
    // 10 taken as nothing while a column was measured open kept its leaf
    // nothing high in the column's layout at nothing high a layout later,
    // where the column, measured with no room across, looked at no item).
    static void ResolvePlainMain(Node& n, Direction dir, const Frame& f)
    {
        const Style& s = n.m_style;
        const bool mainRow = f.mainRow;
        const int mainLead = f.mainLead, mainTrail = Opposite(mainLead);
        const int crossStart = f.crossStart, crossEnd = Opposite(crossStart);

        std::vector<PlainItem>& items = n.m_plainItems;
        std::vector<PlainLine>& lines = n.m_plainLines;
        ScratchStack<PlainMainItem>& main = t_plainMain;
        const size_t count = n.m_children.size();
        items.resize(count);
        main.resize(count);
        lines.clear();

        // Flex base sizes: a definite basis or main size, else the padding
        // and border a content-sized plain leaf comes to.
        const Node* sole = SoleFlexItem(n, f);
        bool boxesPastLine = false;
        bool readOtherTaking = false;
        for (size_t i = 0; i < count; ++i) {
            Node& c = *n.m_children[i];
            PlainItem& it = items[i];
            PlainMainItem& m = main[i];
            const Style& cs = c.m_style;
            it.node = &c;
            it.dir = ResolveDirection(cs, dir);
            RefreshEdgeStyle(c, it.dir);
            const float* margin = c.m_fixedEdges.margin;
            m.mLead = it.mLead = margin[mainLead];
            m.mTrail = it.mTrail = margin[mainTrail];
            it.cLead = margin[crossStart];
            it.cTrail = margin[crossEnd];
            const float pbW = FixedPaddingBorder(c, true);
            const float pbH = FixedPaddingBorder(c, false);
            it.pbCross = mainRow ? pbH : pbW;
            it.align = LineItemAlign(s, cs, mainRow);
            m.grow = c.m_grow;
            m.shrink = c.m_shrink;
            it.crossStyle = mainRow ? cs.height : cs.width;
            const float definite = ItemBasis(c, f, readOtherTaking);
            // A definite basis of a leaf whose direction differs from its
            // row's counts in the line for no less than its padding and
            // border as the row reads them, though its box comes to its own
            // reading (BoxesPastLine); a content-sized one for both
            // (RowItemPaddingBorder).
            if (mainRow && it.dir != dir) [[unlikely]] {
                const float read = RowItemPaddingBorder(c, it.dir, dir, true, 0.0f, f.inner[0]);
                const bool pastLine = IsDefined(definite) && &c != sole && read < pbW;
                m.pbMain = pastLine ? read : std::max(pbW, read);
                boxesPastLine = boxesPastLine || pastLine;
            } else {
                m.pbMain = mainRow ? pbW : pbH;
            }
            m.basis = &c == sole ? 0.0f : IsDefined(definite) ? std::max(definite, m.pbMain) : m.pbMain;
            if (&c == sole) [[unlikely]]
                TakeSoleBasis(c);
            else
                TakeBasis(c, m.basis);
        }

        // Lines, then their flexible lengths.
        BreakLinesOf(main.data(), 0, count, f, lines);
        n.m_plainMaxLineMain = ResolveLines(main.data(), lines.data(), lines.size(), f);
        if (sole != nullptr && mainRow) [[unlikely]]
            SoleInOtherDirection(items, main, lines, f, sole, dir);
        for (size_t i = 0; i < count; ++i) {
            items[i].target = main[i].target;
            items[i].mainExtent = PlainLeafAxis(main[i].target, MeasureMode::Exactly, main[i].pbMain);
        }
        if (boxesPastLine) [[unlikely]]
            BoxesPastLine(n, dir);
        n.m_plainPlaced = false;

        // While the cross size is not known exactly, only the leaves sized
        // by a percentage depend on what is offered: the others' cross sizes,
        // and each line's largest of them, are worked out once here, and a
        // pass looks at the former alone. (The largest of outer sizes is the
        // same in any order: it is the largest above zero, or zero. A leaf to
        // be stretched has its record overwritten when placed, but is
        // stretched again before it is read.)
        for (PlainLine& line : lines) {
            float maxOuter = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                PlainItem& it = items[i];
                if (it.crossStyle.unit == Unit::Percent) continue;
                const float cross = HypotheticalCross(it, kUndefined, false, false, kUndefined);
                maxOuter = std::max(maxOuter, cross + it.cLead + it.cTrail);
            }
            line.fixedCross = maxOuter;
        }
        n.m_plainOpenCross = true;
        // Records for this request alone are kept under a key no request
        // has (every request's direction is resolved): they still tell
        // this layout's sizes (LastHeight).
        if (readOtherTaking) [[unlikely]]
            n.m_plainKey.dir = Direction::Inherit;
    }

    // The items' offsets along the main axis for a main size: they follow
    // from the main axis alone, so a container laid out again at the same
    // main size (against another cross size, say) keeps them.
    static void PlacePlainMain(Node& n, const Frame& f, const PlainMainPlace& place)
    {
        const Spread justify = SpreadOf(n.m_style.justifyContent);
        const bool fromStart = IsStartEdge(f.mainLead);
        const float innerMain = place.mainSize - place.pbMain;
        PlainItem* items = n.m_plainItems.data();
        bool overflow = false;
        const Node* sole = SoleFlexItem(n, f);
        const int mainDim = f.mainRow ? 0 : 1;
        const size_t lineCount = n.m_plainLines.size();
        for (const PlainLine& line : n.m_plainLines) {
            if (innerMain - line.used < -kEpsilon) overflow = true;
            float free = LineFreeOf(line, f, mainDim, line.used, lineCount);
            // The sole flexible item, held at its padding and border above
            // what it grew to from its basis of nothing, takes nothing out
            // of a line it fills (as Container).
            for (size_t i = line.begin; i < line.end && sole != nullptr; ++i) {
                if (items[i].node != sole) continue;
                const float countedRoom = innerMain - (line.used - items[i].target);
                const float room = RoomPastBases(items, line, f, innerMain, sole);
                const float pb = FixedPaddingBorder(*sole, f.mainRow);
                if (SoleHeldAboveShare(items[i].target, pb, 0.0f, sole->m_grow, 0.0f, room, countedRoom) &&
                    SoleLeftNoRoom(line, innerMain, room, items[i].target))
                    free += items[i].target;
            }
            const Spacing spacing = SpreadSpace(justify, free, line.end - line.begin);
            float pos = MainPlaceStart(place.leadPB, spacing.lead);
            for (size_t i = line.begin; i < line.end; ++i) {
                PlainItem& it = items[i];
                pos += it.mLead + 0.0f;
                const float mainPos = pos;
                pos += it.target + it.mTrail + 0.0f + f.gapMain + spacing.between;
                it.mainOffset = MainPlace(fromStart, place.mainSize, mainPos, it.target);
            }
        }
        n.m_plainMainOverflow = overflow;
        n.m_plainPlace = place;
        n.m_plainPlaced = true;
    }

    // Whether a wrapping container's leaves, at their bases with their
    // margins and gaps, pass its main room: they broke into lines, or their
    // one line passes it (as Container's BasesPastRoom).
    [[gnu::noinline, gnu::cold]] static bool PlainBasesPastRoom(const std::vector<PlainLine>& lines, const Frame& f)
    {
        const float room = f.inner[f.mainRow ? 0 : 1];
        if (lines.size() > 1 || !f.wrap || !IsDefined(room)) return true;
        if (lines.empty()) return false;
        const PlainLine& line = lines.front();
        const size_t count = line.end - line.begin;
        const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
        return line.sumOuter + gaps > room + kEpsilon;
    }

    // Container's work for a container of plain leaves only: each leaf's
    // size follows from its style and fixed edges, so none is measured
    // through a call, and the items are compact records, kept in the
    // container, of the few values the algorithm reads. The steps are
    // Container's, through the same shared helpers, so the boxes come out
    // the same to the bit.
    static Size PlainLeaves(Node& n, const Edges& e, Direction dir, const Frame& f, bool perform)
    {
        const Style& s = n.m_style;
        const bool mainRow = f.mainRow;
        const int mainDim = mainRow ? 0 : 1;
        const int crossDim = 1 - mainDim;
        const int crossStart = f.crossStart;
        const float* inner = f.inner;
        const float gapCross = f.gapCross;

        // The main axis depends on nothing more than this key (and the
        // styles, whose changes drop the records): a container measured and
        // then laid out along the same main size, or laid out again against
        // another cross size, resolves it once.
        const Node::PlainKey key{dir, f.mode[mainDim], inner[mainDim], f.minInner[mainDim], f.maxInner[mainDim]};
        if (!n.m_plainValid || !SamePlainKey(n, n.m_plainKey, key)) {
            n.m_plainKey = key;
            n.m_plainValid = true;
            ResolvePlainMain(n, dir, f);
        }
        std::vector<PlainItem>& items = n.m_plainItems;
        std::vector<PlainLine>& lines = n.m_plainLines;
        const float maxLineMain = n.m_plainMaxLineMain;

        // Sized by its content, the container reaches as far as its lines
        // do once the room its min leaves them is shared out (as Container).
        float reach = maxLineMain;
        // What the longest line reaches before WrapContent clips it to the
        // room (MeasuredMainSize tells by it whether the lines pass that room).
        float unclipped = maxLineMain;
        float box = kUndefined;
        if (f.mode[mainDim] != MeasureMode::Exactly) {
            // (The reach of items moved back can be less than their length,
            // and past a max below the container's min less than nothing.)
            // Measured at a cross size known exactly, its lines are as long
            // as their leaves' bases, unflexed, as Container measures them:
            // a min above its max makes them grow into another room than
            // the one it comes to.
            const bool byBases = !perform && f.mode[crossDim] == MeasureMode::Exactly;
            reach = lines.empty() ? 0.0f : -std::numeric_limits<float>::infinity();
            // The border box the lines reach, summed from the container's
            // edge with its leading padding and border as Container sums
            // it (LinesBox): only where there is such padding or border.
            const float leadPB = LinesBoxLead(f, e);
            float longest = reach, boxReach = reach;
            const Spread justify = SpreadOf(s.justifyContent);
            // Reaching by bases, the leaves are summed at their bases
            // where they are summed as placed too: their flexed sizes
            // would add the room they grew into to the room the
            // justification hands out of that same free space.
            const auto mainOf = [byBases](const PlainItem& it) {
                return byBases ? it.node->m_takenBasis : it.target;
            };
            for (const PlainLine& line : lines) {
                const size_t count = line.end - line.begin;
                const float length =
                    byBases ? line.sumOuter + (count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f)
                            : line.used;
                const Spacing spacing =
                    SpreadSpace(justify, LineFreeOf(line, f, mainDim, length, lines.size()), count);
                // With the main size open the leaves keep their bases,
                // and where gaps part them their reach is summed as they
                // are placed, as the layout library (and Container) sums
                // it: their sizes and margins summed before the gaps can
                // come a float step off (1.944 and a margin of 0.9, a gap
                // of 0.14, then 1.979 and 1.78 reach 6.74300003, not
                // 6.74299955).
                const bool placedOrder = (!byBases && f.minInner[mainDim] > f.maxInner[mainDim]) ||
                                         (f.gapMain != 0 && f.mode[mainDim] == MeasureMode::Undefined);
                const float lineReach =
                    placedOrder ? PlacedReach(items.data(), line, f.gapMain, spacing, 0.0f, mainOf)
                                : Reach(length, spacing, 0.0f, 0, count);
                reach = std::max(reach, WrapContent(f, mainDim, lines.size(), lineReach));
                longest = std::max(longest, lineReach);
                if (leadPB == 0) [[likely]]
                    continue;
                boxReach =
                    std::max(boxReach, PlacedReach(items.data(), line, f.gapMain, spacing, 0.0f, mainOf, leadPB));
            }
            if (leadPB != 0 && !lines.empty() && SameFloat(reach, longest)) [[unlikely]]
                box = boxReach + e.PaddingBorder(Opposite(f.mainLead));
            unclipped = longest;
        }
        // (Whether the leaves' bases pass the room matters there only, and
        // where a max below the padding and border leaves room below nothing.)
        if (f.minInner[mainDim] > f.maxInner[mainDim] || f.maxInner[mainDim] < 0) [[unlikely]]
            f.basesPastRoom = PlainBasesPastRoom(lines, f);
        const float mainSize = LinesMainSize(n, f, mainDim, reach, perform, box);
        if (!perform && f.mode[crossDim] == MeasureMode::Exactly) {
            const float measured = MeasuredMainSize(f, mainDim, reach, mainSize, lines.size(), unclipped);
            return mainRow ? Size{measured, f.avail[crossDim]} : Size{f.avail[crossDim], measured};
        }

        // Hypothetical cross sizes and the lines' cross sizes. An item to be
        // stretched is at its padding and border until its line's size is
        // known; the others are at their size already.
        const bool crossKnown = !f.wrap && f.mode[crossDim] == MeasureMode::Exactly;
        const float offered = f.sizeRef[crossDim];
        // Kept from the main axis, unless a cross size known exactly has
        // been through the records since.
        const bool openCross = !crossKnown && n.m_plainOpenCross;
        const bool undefinedCross = f.mode[crossDim] == MeasureMode::Undefined;
        const float stretchOffered = StretchRoom(f, crossDim, offered);
        const auto outerCross = [&](PlainItem& it) {
            const float cross = HypotheticalCross(it, offered, crossKnown, undefinedCross, stretchOffered);
            return cross + it.cLead + it.cTrail;
        };
        float linesCross = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            PlainLine& line = lines[l];
            float maxOuter = 0.0f;
            // (Only the leaves sized by a percentage are worked out again
            // while the others' sizes are kept. The line's records are read
            // in order, each test on the one just loaded: a list of those
            // leaves' indices would have each record wait on a load of its
            // index.)
            if (openCross) {
                maxOuter = line.fixedCross;
                for (size_t i = line.begin; i < line.end; ++i)
                    if (items[i].crossStyle.unit == Unit::Percent) maxOuter = std::max(maxOuter, outerCross(items[i]));
            } else {
                for (size_t i = line.begin; i < line.end; ++i) maxOuter = std::max(maxOuter, outerCross(items[i]));
            }
            line.cross = std::max(maxOuter, 0.0f);
            linesCross += line.cross + (l > 0 ? gapCross : 0.0f);
        }
        n.m_plainOpenCross = !crossKnown;
        const float crossSize = ContainerSize(n, f, crossDim, linesCross);
        if (!perform) return mainRow ? Size{mainSize, crossSize} : Size{crossSize, mainSize};

        const PlainMainPlace place{mainSize, f.pb[mainDim], e.PaddingBorder(f.mainLead)};
        if (!n.m_plainPlaced || !SamePlace(n.m_plainPlace, place)) PlacePlainMain(n, f, place);

        const float innerCross = crossSize - f.pb[crossDim];
        const float lineRoom =
            f.wrap ? LinesRoomOf(f, n, crossDim, innerCross, linesCross)
                   : SingleLineCross(n, f, crossDim, linesCross, UnwrappedRoom(f, crossDim, innerCross));
        const float unstretched = lines.empty() ? 0.0f : lines[0].cross;
        const Spacing lineSpacing =
            AlignLines(s, f.wrap, lineRoom, UnbrokenLinesCross(n, f, linesCross), lines.data(), lines.size());
        // What align-content's stretch added to each line (PastLine).
        const float linesGrown = lines.empty() ? 0.0f : lines[0].cross - unstretched;
        const float crossLeadPB = e.PaddingBorder(crossStart);
        // One line's room across is the container's as its limits make it,
        // though its size was left open.
        const bool roomKnown = f.mode[crossDim] == MeasureMode::Exactly || lines.size() == 1;
        const PlainCrossPlace cross{crossLeadPB, crossSize, gapCross, lineSpacing,
                                    !roomKnown         ? kUndefined
                                    : n.m_noMinMax     ? innerCross
                                                       : SpaceItemRoom(f, crossDim, innerCross),
                                    f.minInner[crossDim],
                                    f.maxInner[crossDim], linesGrown, f.wrap,
                                    s.flexWrap == Wrap::WrapReverse ? crossSize : kUndefined,
                                    StretchRoom(f, crossDim, std::numeric_limits<float>::infinity())};
        PlacePlainCrossFor(mainRow, IsStartEdge(crossStart), n, cross);
        n.m_layout.hadOverflow = n.m_plainMainOverflow;
        return mainRow ? Size{mainSize, crossSize} : Size{crossSize, mainSize};
    }

    // The size across the lines count for while align-content shares out
    // the room (as Container's). Only a wrapping container's one line can
    // count for another; asked here, that keeps every other pass from a
    // call that spills what PlainLeaves holds in registers.
    [[gnu::always_inline]] static float UnbrokenLinesCross(const Node& n, const Frame& f, float linesCross)
    {
        if (!f.wrap || n.m_plainLines.size() != 1) return linesCross;
        return UnbrokenLineCross(n, f, linesCross);
    }

    [[gnu::noinline]] static float UnbrokenLineCross(const Node& n, const Frame& f, float linesCross)
    {
        const std::vector<PlainLine>& lines = n.m_plainLines;
        const size_t count = n.m_plainItems.size();
        float bases = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
        for (const Node* c : n.m_children) bases += c->m_takenBasis;
        for (const PlainItem& it : n.m_plainItems) bases += it.mLead + it.mTrail;
        if (!SpreadsUnbrokenLine(n.m_style, f, lines.size(), bases)) return linesCross;
        float cross = 0;
        for (const PlainItem& it : n.m_plainItems) {
            const float margins = it.cLead + it.cTrail;
            const float counted =
                it.needsStretch ? ExactLeafAxis(std::max(0.0f, f.inner[f.mainRow ? 1 : 0] - margins), it.pbCross)
                                : it.cross;
            cross = std::max(cross, counted + margins);
        }
        return cross;
    }

    // Where the lines of plain leaves go across the container.
    struct PlainCrossPlace {
        float leadPB, size; // the leading padding edge, and the container's size across
        float gap;
        Spacing spacing;
        float innerCross; // the room across, where it was known (exactly, or for one line)
        float minCross, maxCross; // else the limits a line's room is held in (HeldLineRoom)
        float linesGrown;         // what align-content's stretch added to each line
        bool wrap;
        float mirrorSize; // wrap-reverse: the container's cross size, which the boxes are mirrored across
        float stretchRoom; // the most a line stretches its leaves across
    };

    // Gives each leaf its box and its place, its main offset already known,
    // the axes' directions and whether the lines wrap fixed at compile time.
    // What the items read of the place is held in locals: the stores into
    // the leaves could alias it, and each item would read it again.
    template <bool MainRow, bool CrossFromStart, bool Wrap>
    static void PlacePlainCross(Node& n, const PlainCrossPlace& p)
    {
        PlainItem* items = n.m_plainItems.data();
        const std::vector<PlainLine>& lines = n.m_plainLines;
        const float leadPB = p.leadPB, size = p.size;
        // (Read once: the stores into the leaves could alias the style.)
        const bool linesStretch = n.m_style.alignContent == Align::Stretch;
        float lineStart = p.spacing.lead;
        float linesBefore = 0.0f;
        bool staleEdges = false;
        for (size_t l = 0; l < lines.size(); ++l) {
            const PlainLine& line = lines[l];
            const int32_t lineIndex = static_cast<int32_t>(l);
            const float lineCross = line.cross;
            const float stretchLine = StretchedLine(lineCross, p.spacing);
            const float stretchTo = std::min(stretchLine, p.stretchRoom);
            // Where the room across ends for a leaf at a space-* alignment
            // in a wrapping container: the line's own size held, not what
            // align-content's stretch added to it.
            const float endRoom = !Wrap ? 0.0f
                                  : IsDefined(p.innerCross)
                                      ? p.innerCross
                                      : HeldLineRoom(lineCross - p.linesGrown, p.minCross, p.maxCross);
            for (size_t i = line.begin; i < line.end; ++i) {
                PlainItem& it = items[i];
                const float horizontalMargins = MainRow ? it.mLead + it.mTrail : it.cLead + it.cTrail;
                if (it.needsStretch &&
                    StretchesIntoLine(Wrap, linesStretch, stretchLine, it.pbCross, horizontalMargins))
                    it.cross = ExactLeafAxis(std::max(0.0f, stretchTo - it.cLead - it.cTrail), it.pbCross);
                staleEdges |= MainRow ? PerformPlainLeaf(it, it.mainExtent, it.cross)
                                      : PerformPlainLeaf(it, it.cross, it.mainExtent);
                // Plain leaves have no auto margins and no baseline to align;
                // only the centred and the end-aligned look at the free room.
                // Most are stretched, which fill their line from its start:
                // asked first, they skip the other alignments' tests.
                float offset = 0.0f;
                if (it.align == Align::Stretch) {
                } else if (Wrap && it.align == kToCrossEnd)
                    offset = linesBefore - lineStart + endRoom - it.cross - it.cLead - it.cTrail;
                // Placed line by line, as a wrapping container's are, a leaf
                // at the start takes no margin across, and a centred one
                // none at either side.
                else if (Wrap && it.align == Align::FlexStart)
                    offset = -it.cLead;
                else if (Wrap && it.align == Align::Center)
                    offset = (lineCross - it.cross) / 2 - it.cLead;
                // At the end it keeps its trailing margin, read in the
                // container's direction where its own differs.
                else if (Wrap && !MainRow && it.align == Align::FlexEnd && it.dir != n.m_layout.direction)
                    offset = lineCross - it.cross - it.cLead -
                             TrailingMarginInContainerDirection(it.node->m_style.margin, CrossFromStart ? kRight : kLeft,
                                                                n.m_layout.direction, kUndefined);
                else if (it.align == Align::Center || it.align == Align::FlexEnd || it.align == kToCrossEnd)
                    offset = AlignOffset(it.align, lineCross - it.cross - it.cLead - it.cTrail);
                const float crossPos = lineStart + offset + it.cLead;
                const float crossPhys = Physical(CrossFromStart, leadPB, size, crossPos, it.cross);
                Node& c = *it.node;
                c.m_left = MainRow ? it.mainOffset : crossPhys;
                c.m_top = MainRow ? crossPhys : it.mainOffset;
                c.m_lineIndex = lineIndex;
            }
            lineStart += lineCross + p.gap + p.spacing.between;
            linesBefore = PastLine(linesBefore, lineCross - p.linesGrown, p.gap, l == 0);
        }
        if (Wrap && IsDefined(p.mirrorSize)) [[unlikely]]
            MirrorAcross<MainRow>(n, p.mirrorSize);
        if (staleEdges) [[unlikely]]
            StorePlainEdges(n.m_plainItems);
    }

    // Under wrap-reverse the boxes placed are mirrored across the
    // container's cross size: a pass of its own, so that the placing loop
    // of every other container does not test for it at each leaf.
    template <bool MainRow>
    [[gnu::noinline, gnu::cold]] static void MirrorAcross(Node& n, float mirrorSize)
    {
        const std::vector<PlainItem>& items = n.m_plainItems;
        for (const PlainLine& line : n.m_plainLines)
            for (size_t i = line.begin; i < line.end; ++i) {
                float& crossPhys = MainRow ? items[i].node->m_top : items[i].node->m_left;
                crossPhys = mirrorSize - crossPhys - items[i].cross;
            }
    }

    static void PlacePlainCrossFor(bool mainRow, bool crossFromStart, Node& n, const PlainCrossPlace& p)
    {
        switch ((mainRow ? 4 : 0) | (crossFromStart ? 2 : 0) | (p.wrap ? 1 : 0)) {
        case 0: PlacePlainCross<false, false, false>(n, p); break;
        case 1: PlacePlainCross<false, false, true>(n, p); break;
        case 2: PlacePlainCross<false, true, false>(n, p); break;
        case 3: PlacePlainCross<false, true, true>(n, p); break;
        case 4: PlacePlainCross<true, false, false>(n, p); break;
        case 5: PlacePlainCross<true, false, true>(n, p); break;
        case 6: PlacePlainCross<true, true, false>(n, p); break;
        default: PlacePlainCross<true, true, true>(n, p); break;
        }
    }
};

Size LayoutPlainLeaves(Node& n, const Edges& e, Direction dir, const Shared::Frame& f, bool perform)
{
    return PlainLeafPath::PlainLeaves(n, e, dir, f, perform);
}

} // namespace flex::layout
