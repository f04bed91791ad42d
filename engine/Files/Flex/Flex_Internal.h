#pragma once
// What the layout's two container paths share: the axis and edge helpers,
// the free-space rules, a container's frame, line breaking and the
// resolution of flexible lengths. Flex_Layout.cpp holds the general path,
// Flex_PlainLeaves.cpp the path for containers whose children are all plain
// leaves; each rule here is written once for both.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <type_traits>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"

namespace flex::layout {

// Lines break and free space counts as zero within this much, so float noise
// from sums of fractions never moves an item to a new line.
constexpr float kEpsilon = 0.0001f;

// Counts the layouts run on this thread; an item's flex basis is taken once
// in each (Shared::ItemBasis).
extern thread_local uint32_t t_layoutGeneration;
// The results worked out so far on this thread (Node::m_measureMade), and
// the last layout that took one again.
extern thread_local ResultCount t_resultsMade;
extern thread_local uint32_t t_layoutKeepingResults;

// The item laid out with the room its percentage max across refers to
// left open (MaxAcrossOfNothing), the axis and that room below nothing:
// its own line still shares out that max of it (OpenMaxScope).
struct MaxBelowNothing {
    const Node* node = nullptr;
    int axis = 0;
    float reference = 0.0f;
};
extern constinit thread_local MaxBelowNothing t_maxBelowNothing;

// Holds a thread-local at a value for as long as a layout (or a part of one)
// runs, and gives the value it had back on the way out: a measure function
// may lay out another tree meanwhile.
template <typename T>
struct ThreadValueScope {
    ThreadValueScope(T& slot, T value) : slot(slot), outer(slot) { slot = value; }
    ~ThreadValueScope() { slot = outer; }
    ThreadValueScope(const ThreadValueScope&) = delete;
    ThreadValueScope& operator=(const ThreadValueScope&) = delete;
    T& slot;
    T outer;
};

// While an item with such a max is laid out, its frame takes the max of
// the room below nothing for its line, as the layout library shares a
// content-sized line out within a max below nothing, while its box, a
// max below nothing being none, comes to its content.
class OpenMaxScope {
public:
    OpenMaxScope(const Node& c, uint8_t maxAcrossOfNothing, float reference)
    {
        if (maxAcrossOfNothing != 0) [[unlikely]]
            m_scope.emplace(t_maxBelowNothing, MaxBelowNothing{&c, maxAcrossOfNothing - 1, reference});
    }

private:
    std::optional<ThreadValueScope<MaxBelowNothing>> m_scope;
};

// A thread's stack of scratch records. It is trivially destructible and
// constant-initialized, so a thread_local one is reached with a plain TLS
// load: a std::vector there makes every use first check that the variable
// is set up on this thread and its destructor registered. The storage is
// freed at thread exit instead by a guard that the first growth sets up, off
// the hot path. Each record type has one such stack per thread.
template <typename T>
struct ScratchStack {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "records are moved by copying their bytes and dropped without destruction");
    using value_type = T;

    T* m_data;
    size_t m_size;
    size_t m_capacity;

    size_t size() const { return m_size; }
    T* data() { return m_data; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }

    // A record as T() makes it: value-initialized, or left as a user-written
    // constructor leaves it.
    T& emplace_back()
    {
        if (m_size == m_capacity) [[unlikely]]
            Grow(m_size + 1);
        return *::new (static_cast<void*>(m_data + m_size++)) T();
    }
    void push_back(const T& v)
    {
        if (m_size == m_capacity) [[unlikely]]
            Grow(m_size + 1);
        m_data[m_size++] = v;
    }
    // New records are made as T() makes them; those kept are unchanged.
    void resize(size_t n)
    {
        if (n > m_capacity) [[unlikely]]
            Grow(n);
        for (size_t i = m_size; i < n; ++i) ::new (static_cast<void*>(m_data + i)) T();
        m_size = n;
    }
    // Back down to a mark taken earlier (never above the size).
    void cut(size_t mark) { m_size = mark; }
    void clear() { m_size = 0; }

private:
    struct Freer {
        ScratchStack* stack = nullptr;
        Freer() = default;
        Freer(const Freer&) = delete;
        Freer& operator=(const Freer&) = delete;
        ~Freer()
        {
            if (!stack) return;
            std::free(stack->m_data);
            stack->m_data = nullptr;
            stack->m_size = stack->m_capacity = 0;
        }
    };

    [[gnu::noinline, gnu::cold]] void Grow(size_t least)
    {
        size_t capacity = m_capacity ? m_capacity * 2 : 16;
        if (capacity < least) capacity = least;
        void* grown = std::malloc(capacity * sizeof(T));
        if (!grown) throw std::bad_alloc();
        if (m_size) std::memcpy(grown, m_data, m_size * sizeof(T));
        std::free(m_data);
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
        // Touched only here, so the check that sets it up stays out of the
        // layout's loops.
        static thread_local Freer freer;
        freer.stack = this;
    }
};

inline bool SameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline float OrZero(float v)
{
    return IsDefined(v) ? v : 0.0f;
}

// ---- axes -------------------------------------------------------------------

inline bool IsRow(FlexDirection d)
{
    return d == FlexDirection::Row || d == FlexDirection::RowReverse;
}

inline FlexDirection ResolveMain(FlexDirection d, Direction dir)
{
    if (dir == Direction::RTL) {
        if (d == FlexDirection::Row) return FlexDirection::RowReverse;
        if (d == FlexDirection::RowReverse) return FlexDirection::Row;
    }
    return d;
}

inline FlexDirection CrossOf(FlexDirection main, Direction dir)
{
    return IsRow(main) ? FlexDirection::Column : ResolveMain(FlexDirection::Row, dir);
}

inline int LeadEdge(FlexDirection d)
{
    switch (d) {
    case FlexDirection::Column: return kTop;
    case FlexDirection::ColumnReverse: return kBottom;
    case FlexDirection::Row: return kLeft;
    case FlexDirection::RowReverse: return kRight;
    }
    return kTop;
}

inline int Opposite(int edge)
{
    return (edge + 2) % 4;
}

// ---- edges --------------------------------------------------------------------

// The style value that applies to a physical edge: the logical edge that maps
// onto it in this direction first, then the edge itself, then its axis, then
// all edges.
inline Value EdgeValue(const Value* edges, int physical, Direction dir)
{
    if (physical == kLeft || physical == kRight) {
        const bool startSide = (physical == kLeft) == (dir != Direction::RTL);
        const Value& logical = edges[static_cast<int>(startSide ? Edge::Start : Edge::End)];
        if (logical.unit != Unit::Undefined) return logical;
        if (edges[physical].unit != Unit::Undefined) return edges[physical];
        if (edges[static_cast<int>(Edge::Horizontal)].unit != Unit::Undefined)
            return edges[static_cast<int>(Edge::Horizontal)];
    } else {
        if (edges[physical].unit != Unit::Undefined) return edges[physical];
        if (edges[static_cast<int>(Edge::Vertical)].unit != Unit::Undefined)
            return edges[static_cast<int>(Edge::Vertical)];
    }
    return edges[static_cast<int>(Edge::All)];
}

// The margin an item laid out in another direction than its container's
// keeps at the end of its line across, in a container placing its lines one
// by one: the layout library reads its start and end margins there in the
// container's direction.
inline float TrailingMarginInContainerDirection(const Value* margin, int trailingEdge, Direction containerDir,
                                                float reference)
{
    const Value v = EdgeValue(margin, trailingEdge, containerDir);
    return v.unit == Unit::Auto ? 0.0f : OrZero(v.Resolve(reference));
}

inline float BorderValue(const float* edges, int physical, Direction dir)
{
    if (physical == kLeft || physical == kRight) {
        const bool startSide = (physical == kLeft) == (dir != Direction::RTL);
        const float logical = edges[static_cast<int>(startSide ? Edge::Start : Edge::End)];
        if (IsDefined(logical)) return logical;
        if (IsDefined(edges[physical])) return edges[physical];
        if (IsDefined(edges[static_cast<int>(Edge::Horizontal)])) return edges[static_cast<int>(Edge::Horizontal)];
    } else {
        if (IsDefined(edges[physical])) return edges[physical];
        if (IsDefined(edges[static_cast<int>(Edge::Vertical)])) return edges[static_cast<int>(Edge::Vertical)];
    }
    return edges[static_cast<int>(Edge::All)];
}

inline Direction ResolveDirection(const Style& s, Direction parent)
{
    if (s.direction != Direction::Inherit) return s.direction;
    return parent == Direction::Inherit ? Direction::LTR : parent;
}

// The length a node's style sizes it at on an axis. A min and a max of the
// same length fix the size at that length, as the layout library reads them,
// in place of the width or height: a percentage of room not known then leaves
// the size to the content, however wide the node's own width would make it.
inline const Value& DimensionValue(const Style& s, bool row)
{
    const Value& mn = row ? s.minWidth : s.minHeight;
    const Value& mx = row ? s.maxWidth : s.maxHeight;
    if ((mx.unit == Unit::Point || mx.unit == Unit::Percent) && mx == mn) return mx;
    return row ? s.width : s.height;
}

inline float StyleDimension(const Style& s, bool row, float reference)
{
    return DimensionValue(s, row).Resolve(reference);
}

inline Align ItemAlign(const Style& container, const Style& item)
{
    Align a = item.alignSelf == Align::Auto ? container.alignItems : item.alignSelf;
    if (a == Align::Auto) a = Align::FlexStart;
    return a;
}

// An item's alignment across its line, as the layout library places it:
// stretch, start, centre, end and baseline (along a row) are themselves; an
// alignment left at auto and the space-* kinds, which mean nothing for a
// single item, fall to the end of the room the container has across, which
// in a wrapping container is not its line's (kToCrossEnd marks them).
inline constexpr Align kToCrossEnd = Align::SpaceBetween;

inline Align LineItemAlign(const Style& container, const Style& item, bool mainRow)
{
    const Align a = item.alignSelf == Align::Auto ? container.alignItems : item.alignSelf;
    switch (a) {
    case Align::FlexStart:
    case Align::Center:
    case Align::Stretch:
    case Align::FlexEnd: return a;
    case Align::Baseline: return mainRow ? a : Align::FlexStart;
    default: return kToCrossEnd;
    }
}

// ---- free space -----------------------------------------------------------------

// How free space is shared out along an axis: one rule for items in a line
// (justify-content) and for lines in a container (align-content).
enum class Spread { Start, Center, End, Between, Around, Evenly };

inline Spread SpreadOf(Justify j)
{
    switch (j) {
    case Justify::Center: return Spread::Center;
    case Justify::FlexEnd: return Spread::End;
    case Justify::SpaceBetween: return Spread::Between;
    case Justify::SpaceAround: return Spread::Around;
    case Justify::SpaceEvenly: return Spread::Evenly;
    default: return Spread::Start;
    }
}

// Stretch grows the lines rather than moving them, and baseline means
// nothing between lines: both start at the start.
inline Spread SpreadOf(Align a)
{
    switch (a) {
    case Align::Center: return Spread::Center;
    case Align::FlexEnd: return Spread::End;
    case Align::SpaceBetween: return Spread::Between;
    case Align::SpaceAround: return Spread::Around;
    case Align::SpaceEvenly: return Spread::Evenly;
    default: return Spread::Start;
    }
}

struct Spacing {
    float lead = 0;    // before the first box
    float between = 0; // added to the gap between each two boxes
};

// The spacing of `count` boxes with `free` room left over. Center and end
// move the boxes by negative room too, so an overflow is split or falls at
// the start; the space-* kinds share out only room that is there, and boxes
// that overflow start at the start edge.
[[gnu::always_inline]] inline Spacing SpreadSpace(Spread kind, float free, size_t count)
{
    Spacing s;
    switch (kind) {
    case Spread::Start: break;
    case Spread::Center: s.lead = free / 2; break;
    case Spread::End: s.lead = free; break;
    case Spread::Between:
        if (free > 0 && count > 1) s.between = free / static_cast<float>(count - 1);
        break;
    case Spread::Around:
        // With no box to go around, the room all lies before where the
        // boxes would start (so a container of only absolute boxes reaches
        // through it, as one under space-evenly does).
        if (free > 0 && count == 0) s.lead = free;
        else if (free > 0) {
            s.between = free / static_cast<float>(count);
            s.lead = s.between / 2;
        }
        break;
    case Spread::Evenly:
        if (free > 0) {
            s.between = free / static_cast<float>(count + 1);
            s.lead = s.between;
        }
        break;
    }
    return s;
}

// An item's offset across its line from its cross-start margin edge, for
// the alignments that depend on the free room alone (not baseline, and not
// auto margins, which the caller looks at first).
[[gnu::always_inline]] inline float AlignOffset(Align a, float freeCross)
{
    if (a == Align::Center) return freeCross / 2;
    if (a == Align::FlexEnd || a == kToCrossEnd) return freeCross;
    return 0.0f;
}

// The room across an item at a space-* alignment sees on one of a wrapping
// container's lines, where the container's size across was not known and it
// has more than one line: the line's size held within the container's
// limits across (`minInner`, `maxInner`, inside its padding and border), a
// max winning over a min above it, as the layout library holds it.
inline float HeldLineRoom(float lineCross, float minInner, float maxInner)
{
    if (IsDefined(maxInner) && lineCross > maxInner) return std::max(maxInner, 0.0f);
    if (IsDefined(minInner) && lineCross < minInner) lineCross = minInner;
    return std::max(lineCross, 0.0f);
}

// The room a wrapped line stretches its items across: its own size and the
// room align-content's space-* kinds put between it and the next line (after
// the last line too), as the layout library stretches them; the line itself
// is placed by its own size.
inline float StretchedLine(float lineCross, const Spacing& lineSpacing)
{
    return lineCross + lineSpacing.between;
}

// How far past the lines before it an item at a space-* alignment in a
// wrapping container is moved, once a line `lineCross` across is behind:
// their cross sizes and the gaps between them, but not the gap before its
// own line, as the layout library counts them. The lines count as their
// items were measured, before any were laid out again under them or
// align-content stretched them.
inline float PastLine(float linesBefore, float lineCross, float gap, bool firstLine)
{
    return linesBefore + lineCross + (firstLine ? 0.0f : gap);
}

// The lines' cross sizes and the spacing between them. A single line that
// does not wrap is as tall as the container; lines that wrap keep their own
// sizes, and align-content shares out the room they leave, growing them
// equally for stretch.
template <typename LineRecord>
[[gnu::always_inline]] inline Spacing AlignLines(const Style& s, bool wrap, float innerCross, float linesCross,
                                                 LineRecord* lines, size_t count)
{
    if (!wrap) {
        lines[0].cross = innerCross;
        return {};
    }
    const float leftover = innerCross - linesCross;
    if (s.alignContent == Align::Stretch) {
        if (leftover > 0)
            for (size_t l = 0; l < count; ++l) lines[l].cross += leftover / static_cast<float>(count);
        return {};
    }
    return SpreadSpace(SpreadOf(s.alignContent), leftover, count);
}

// ---- logical to physical ----------------------------------------------------------

inline bool IsStartEdge(int edge)
{
    return edge == kLeft || edge == kTop;
}

// A logical offset along an axis becomes a physical one from the leading
// padding edge, or back from the far side of the box on a reversed axis
// (`size` is the box's size there). Back from the far side, the extent
// is taken off the size before the offset, the leading padding and
// border counted into it, as the layout library works it out: the other
// order's float can land a hair on the other side of a pixel's edge (a
// box reaching to the top of a reversed column 1586 high came to
// -0.00006 where it is -0.00012, and its words rounded down to 0 where
// they reach up to -1).
[[gnu::always_inline]] inline float Physical(bool fromStart, float leadPB, float size, float pos, float extent)
{
    return fromStart ? leadPB + pos : (size - extent) - (leadPB + pos);
}

// Along the main axis, items are placed from an offset that starts at the
// container's edge, its leading padding and border counted in before the
// first item's margin, as the layout library adds it up: added at the end
// instead, the float can land a hair across a pixel's edge (a box after one
// 12.886 long, with a margin of 1.7232, came to 72.4999008 rather than
// 72.4998932, and rounded up where it rounds down). So too back from the
// far side, where that offset comes off the container's size less the
// extent (`size`): a box 250 long after a padding of 0.7325 and a margin
// of 7 in a reversed row 628.567505 long starts at 370.834991, where
// counted from the padding edge it came to 370.835022.
[[gnu::always_inline]] inline float MainPlaceStart(float leadPB, float lead)
{
    return leadPB + lead;
}
[[gnu::always_inline]] inline float MainPlace(bool fromStart, float size, float pos, float extent)
{
    return fromStart ? pos : (size - extent) - pos;
}

// What turns a container's logical item offsets into physical ones, worked
// out once its size is known.
struct Origins {
    bool mainFromStart, crossFromStart;
    float mainLeadPB, crossLeadPB;
    float mainSize, crossSize;

    float MainStart(float lead) const { return MainPlaceStart(mainLeadPB, lead); }
    float Main(float pos, float extent) const { return MainPlace(mainFromStart, mainSize, pos, extent); }
    float Cross(float pos, float extent) const
    {
        return Physical(crossFromStart, crossLeadPB, crossSize, pos, extent);
    }
};

inline Origins OriginsOf(const Edges& e, const float size[2], bool mainRow, int mainLead, int crossStart)
{
    Origins o;
    o.mainFromStart = IsStartEdge(mainLead);
    o.crossFromStart = IsStartEdge(crossStart);
    o.mainLeadPB = e.PaddingBorder(mainLead);
    o.crossLeadPB = e.PaddingBorder(crossStart);
    o.mainSize = size[mainRow ? 0 : 1];
    o.crossSize = size[mainRow ? 1 : 0];
    return o;
}

// ---- the general path's records ------------------------------------------------

// An item and a line as the general path keeps them on its scratch stack
// (Flex_Layout.cpp); declared here because the shared steps work on them as
// they work on the plain-leaf path's records.
struct Item {
    // Left unzeroed on purpose: the container fills every field in place.
    Item() {}

    Node* node;
    Direction dir;
    Edges edges;
    Align align;
    float grow, shrink;
    float basis, hyp, target;
    float minMain, maxMain, pbMain;
    float keepFloor; // the least it comes to where its line does not flex it (KeepMain)
    float rowContent; // a measured leaf's content along a row under a max below its min (else undefined; with limits)
    float flexMin; // the min that holds the item where its line flexes it
    float flexMax; // and the max
    float mLead, mTrail, cLead, cTrail; // main and cross margins, cross from the cross-start side
    bool autoMainLead, autoMainTrail, autoCrossLead, autoCrossTrail;
    uint8_t countedAutoMain; // its main-axis margins its line counts as auto (Node::ItemFacts)
    bool needsStretch;
    bool performed;
    bool laidOutBesideColumn; // laid out in its line, then set to be laid out again at its longest column
    bool boxPastMeasure; // laid out to another main size than it measured or is counted at, which its line moved on by
    bool boxAtCount;     // its box comes to the size its line counts it at, not the one it was laid out to
    bool boxPastMeasureAcross; // laid out to another size across than it measured, which its line counts it at
    bool boxAtMax;       // its box comes to a max its line does not count it at (BoxAtMaxPastOfferedRoom)
    bool minAboveMax; // when its hypothetical main size was held (HoldWithin)
    bool givenBasis;  // its basis is a length of its own, not its content measured
    bool flexed;      // its line's flexible lengths grew or shrank it
    MeasureMode crossAskedMode; // how its hypothetical cross size was asked for
    float crossAsked;           // and the size asked
    bool stretchedKnown;        // stretched to the container's cross size, known when it was sized
    bool laidOutUnderLines;     // measured first, laid out once its container's open size across is known
    bool keptAsAsked;           // laid out under its line again as its size across was first asked for
    float measuredCross;        // where it was measured at another size across than it was laid out at
    bool laidOutAtContent;      // laid out at its content's size across before its line stretches it
    bool countsAsContent;       // its line counts it as its content across (lineCross), not as it was sized
    // 1 where its percentage max across (a width) refers to room below
    // nothing, 2 where that max is a height, else 0 (always without limits).
    uint8_t maxAcrossOfNothing;
    float maxAcrossRef; // and that room, where it is
    float cross;
    float lineCross; // what the item counts for across its line when placed
    float baseline;
    float mainPos, crossPos;
};

struct Line {
    size_t begin, end; // indices into the scratch items
    float used;        // outer main sizes plus gaps
    float cross;
    float ascent;
    float beside;      // what its cross size holds beyond the room its items align in (LineCross)
    float sumOuter;    // outer hypothetical main sizes, summed in item order
    int autoMargins;   // auto margins on the main axis
    float held;        // how far the items' limits take `used` from what they take out of the line (Container)
    float measured;    // its size across as its items were measured, before any were laid out again (Container)
};

// A plain leaf's main axis while its container breaks its lines and resolves
// their flexible lengths (Flex_PlainLeaves.cpp): scratch, as the container
// keeps only the results.
struct PlainMainItem {
    float basis; // the flex base size, also the hypothetical main size
    float target;
    float mLead, mTrail;
    float pbMain;
    float grow, shrink;
};

// The steps both container paths take, with access to the nodes.
struct Shared {
    using PlainItem = Node::PlainItem;
    using PlainLine = Node::PlainLine;

    // The length a node's style sizes it at on an axis (DimensionValue),
    // kept in the node with the values a pass reads of every item.
    [[gnu::always_inline]] static const Value& Dimension(const Node& n, bool row)
    {
        return n.m_dimension[row ? 0 : 1];
    }
    [[gnu::always_inline]] static float NodeDimension(const Node& n, bool row, float reference)
    {
        return Dimension(n, row).Resolve(reference);
    }

    // The style's edges mapped onto the physical ones for a direction, kept
    // in the node until its style or the direction changes.
    [[gnu::always_inline]] static void RefreshEdgeStyle(Node& n, Direction dir)
    {
        if (!n.m_edgeStyleValid || n.m_edgeStyleDirection != dir) RebuildEdgeStyle(n, dir);
    }

    [[gnu::noinline]] static void RebuildEdgeStyle(Node& n, Direction dir)
    {
        {
            const Style& s = n.m_style;
            for (int edge = 0; edge < 4; ++edge) {
                n.m_edgeMargin[edge] = EdgeValue(s.margin, edge, dir);
                n.m_edgePadding[edge] = EdgeValue(s.padding, edge, dir);
                n.m_fixedEdges.border[edge] = std::max(0.0f, OrZero(BorderValue(s.border, edge, dir)));
            }
            bool anyInset = false;
            for (int edge = 0; edge < 4; ++edge) {
                n.m_edgePosition[edge] = EdgeValue(s.position, edge, dir);
                anyInset = anyInset || n.m_edgePosition[edge].unit == Unit::Point ||
                           n.m_edgePosition[edge].unit == Unit::Percent;
            }
            n.m_edgeHasInset = anyInset;
            // Margins and paddings without percentages resolve the same
            // against any owner: resolved once here, copied on every pass.
            bool percent = false;
            for (int edge = 0; edge < 4; ++edge) {
                percent = percent || n.m_edgeMargin[edge].unit == Unit::Percent ||
                          n.m_edgePadding[edge].unit == Unit::Percent;
                n.m_fixedEdges.marginAuto[edge] = n.m_edgeMargin[edge].unit == Unit::Auto;
                n.m_fixedEdges.margin[edge] = OrZero(n.m_edgeMargin[edge].Resolve(kUndefined));
                n.m_fixedEdges.padding[edge] = std::max(0.0f, OrZero(n.m_edgePadding[edge].Resolve(kUndefined)));
            }
            n.m_edgePercent = percent;
            const FlexDirection main = ResolveMain(s.flexDirection, dir);
            const int crossLead = LeadEdge(CrossOf(main, dir));
            n.m_axisMainRow = IsRow(main);
            n.m_axisWrap = s.flexWrap != Wrap::NoWrap;
            n.m_axisMainLead = static_cast<int8_t>(LeadEdge(main));
            // Wrap-reverse lays the lines out as wrap does and then mirrors
            // them across the container (Container, PlacePlainCross).
            n.m_axisCrossStart = static_cast<int8_t>(crossLead);
            n.m_edgeStyleDirection = dir;
            n.m_edgeStyleValid = true;
        }
    }

    // Clamps a border-box size into the node's min and max sizes, never below
    // its padding and border. Bound, a min wins over a smaller max; held, as
    // the layout library holds a size it worked out itself, a size above the
    // max comes to the max and any other below the min to the min, so a max
    // below the min wins only over sizes above it.
    template <bool Held>
    [[gnu::always_inline]] static float LimitAxis(const Node& n, bool row, float value, float reference,
                                                  float paddingBorder)
    {
        if (n.m_noMinMax) return std::max(value, paddingBorder);
        const Style& s = n.m_style;
        const float mx = (row ? s.maxWidth : s.maxHeight).Resolve(reference);
        const float mn = (row ? s.minWidth : s.minHeight).Resolve(reference);
        // A limit that resolves below zero limits nothing.
        const bool above = mx >= 0.0f && value > mx;
        if (above) value = mx;
        if (!(Held && above) && mn >= 0.0f && value < mn) value = mn;
        return std::max(value, paddingBorder);
    }
    [[gnu::always_inline]] static float BoundAxis(const Node& n, bool row, float value, float reference,
                                                  float paddingBorder)
    {
        return LimitAxis<false>(n, row, value, reference, paddingBorder);
    }
    [[gnu::always_inline]] static float HoldAxis(const Node& n, bool row, float value, float reference,
                                                 float paddingBorder)
    {
        return LimitAxis<true>(n, row, value, reference, paddingBorder);
    }

    // A size handed to a node with its margins (both of the axis), which the
    // node takes back, as the layout library hands sizes on: the float that
    // comes back can differ from the size in its last place.
    [[gnu::always_inline]] static float TakenBackFromMargins(float size, float margins)
    {
        return (size + margins) - margins;
    }

    // A border-box size given exactly, bound in the node's limits as the
    // layout library binds it: where the min is above the max, it hands the
    // node the size held at the max with its margins (`margins`, both of the
    // axis) and the node takes them back. The float error of that can take
    // it a hair past the max; the node then holds it at the max as it holds
    // a size it worked out itself (HoldAxis), where otherwise its min wins.
    [[gnu::always_inline]] static float BoundExact(const Node& n, bool row, float value, float reference,
                                                   float paddingBorder, float margins)
    {
        if (n.m_noMinMax) return std::max(value, paddingBorder);
        return BoundExactWithLimits(n, row, value, reference, paddingBorder, margins);
    }
    // Along the line of a container whose main size was not given exactly
    // (measured at most some room, or open), the layout library holds an
    // item handed a size there in its limits with its min winning, whatever
    // the float its margins' round trip left.
    static bool MinWinsAlongLine(const Node& n, bool row)
    {
        return n.m_minWinsAlongLine && n.m_parent != nullptr && n.m_parent->m_axisMainRow == row;
    }
    // A measured leaf handed a size there past its percentage max (its
    // line held it under that max of another room, or at its min) is held
    // at the max all the same: words of min 120 and max 90 % handed 108 in
    // a column 115 high come to 103.5. (A max of no room lets the min win.)
    static bool HandedPastPercentMax(const Node& n, bool row, float value, float mx)
    {
        return n.m_measure != nullptr && (row ? n.m_style.maxWidth : n.m_style.maxHeight).unit == Unit::Percent &&
               mx > kEpsilon && value > mx + kEpsilon;
    }
    [[gnu::noinline]] static float BoundExactWithLimits(const Node& n, bool row, float value, float reference,
                                                        float paddingBorder, float margins)
    {
        const Style& s = n.m_style;
        const float mx = (row ? s.maxWidth : s.maxHeight).Resolve(reference);
        const float mn = (row ? s.minWidth : s.minHeight).Resolve(reference);
        // (A max below nothing limits nothing, so it holds no min back.)
        if (mx >= 0.0f && mn > mx &&
            (MinWinsAlongLine(n, row) ? HandedPastPercentMax(n, row, value, mx)
                                      : TakenBackFromMargins(std::min(value, mx), margins) > mx))
            return std::max(mx, paddingBorder);
        return BoundAxis(n, row, value, reference, paddingBorder);
    }

    // A request on one axis as the layout reads it: a size its mode leaves
    // open is undefined, an undefined size leaves the axis open, and a size
    // below zero is zero.
    [[gnu::always_inline]] static void NormalizeRequest(float& size, MeasureMode& mode)
    {
        if (mode == MeasureMode::Undefined) size = kUndefined;
        if (mode != MeasureMode::Undefined && !IsDefined(size)) mode = MeasureMode::Undefined;
        if (IsDefined(size) && size < 0) size = 0;
    }

    // A plain leaf's border-box size on one axis without min or max sizes,
    // from a normalized request: its padding and border unless told its size
    // exactly, and never less.
    [[gnu::always_inline]] static float LeafAxis(float size, MeasureMode mode, float pb)
    {
        return std::max(mode == MeasureMode::Exactly ? size : pb, pb);
    }

    // A leaf's box once laid out: it has nothing inside to overflow.
    [[gnu::always_inline]] static void SetLeafBox(Node& n, float width, float height)
    {
        n.m_layout.hadOverflow = false;
        n.m_width = width;
        n.m_height = height;
        n.m_dirty = false;
    }

    // What a container works out about itself before it looks at its items.
    struct Frame {
        float avail[2];
        MeasureMode mode[2];
        float owner[2];
        float pb[2];
        float inner[2];
        // The room the items' own percentages refer to: the room inside,
        // though a min that leaves less than the padding and border keeps
        // it below nothing, as the layout library hands it on (their
        // percentage limits of it then limit nothing).
        float itemOwner[2];
        float minInner[2];
        float maxInner[2];
        // What the items' percentage widths and heights resolve against. A
        // width the container does not know exactly gives them none (they
        // take their content's); a height it is offered does.
        float sizeRef[2];
        float gapMain, gapCross;
        bool mainRow, wrap;
        int mainLead, crossStart;
        // The room inside an axis given exactly that the items' free space
        // is shared out of (FreeInner).
        float freeInner[2];
        // The room offered at most on an axis is the node's percentage size
        // there, which its container could not resolve and offered as its
        // share of the room (ShareOfRoom).
        bool shareOfRoom[2];
        // Such a share offered along an axis, whether or not the node wraps.
        bool offeredShare[2];
        // The room along the main axis a wrapping container breaks its
        // lines against (BreakRoom).
        float breakRoom;
        // Whether the items' flex base sizes on one line would take more
        // than the main room (WrapContent); set once the lines are broken.
        mutable bool basesPastRoom = true;
        // And whether, so, a limit holds one of them off its base (WrapContent).
        mutable bool heldPastRoom = false;
        // The node grows as an item of its parent (a root never does).
        bool growsAsItem;
        // Its items' percentage mins hold them at what they come to of the
        // container's owner, not of its lines' room (OwnerMinsHold).
        mutable bool ownerMins = false;
        // Each line after the first breaks within the length the one before
        // it came to, not within the room (LayoutOpenColumn, Flex_Layout.cpp).
        bool runningRoom = false;
        // Some item has a min or max size (Container learns it as it fills
        // its items; a plain leaf has none): the steps that resolve the
        // items' limits and hold them there are skipped for containers
        // whose items have none, which are most.
        mutable bool itemLimits = true;
    };

    // A node with a percentage size on an axis and no max there is offered
    // that axis at most only as the share of its container's room that the
    // percentage asks for: a wrapping one breaks its lines there but, as the
    // layout library lays it out, takes its content's size, its lines
    // neither filling nor sharing out that room.
    [[gnu::always_inline]] static bool ShareOfRoom(const Node& n, bool row, MeasureMode mode)
    {
        if (mode != MeasureMode::AtMost) return false;
        const Style& s = n.m_style;
        const Value& mx = row ? s.maxWidth : s.maxHeight;
        return DimensionValue(s, row).unit == Unit::Percent && mx.unit != Unit::Point && mx.unit != Unit::Percent;
    }

    // A percentage size of an owner held below nothing is no size at all,
    // and so no share of any room: the node is laid out as one without it.
    // So is one of an owner with no size on that axis: the room offered at
    // most is then no share of it (a ratio's size, say).
    [[gnu::always_inline]] static bool PercentOfNoRoom(const Node& n, bool row, float owner)
    {
        return !IsDefined(owner) || (owner < 0.0f && DimensionValue(n.m_style, row).Resolve(owner) < 0.0f);
    }

    // A node's limits less its padding and border (FillFrame), and the room
    // its min and max leave its items on an axis given exactly.
    [[gnu::noinline]] static void FillLimits(Frame& f, const Node& n, float offeredW, float offeredH)
    {
        const Style& s = n.m_style;
        for (int d = 0; d < 2; ++d) {
            const bool row = d == 0;
            f.minInner[d] = (row ? s.minWidth : s.minHeight).Resolve(f.owner[d]) - f.pb[d];
            f.maxInner[d] = (row ? s.maxWidth : s.maxHeight).Resolve(f.owner[d]) - f.pb[d];
            // (Laid out with the room that max refers to left open, its line
            // still holds its items within the max of that room: OpenMaxScope.)
            // Given that axis exactly, at its content, its items share out
            // and align in the room within that max, no less than nothing.
            if (t_maxBelowNothing.node == &n && t_maxBelowNothing.axis == d) [[unlikely]] {
                f.maxInner[d] = (row ? s.maxWidth : s.maxHeight).Resolve(t_maxBelowNothing.reference) - f.pb[d];
                if (f.mode[d] == MeasureMode::Exactly)
                    f.freeInner[d] = std::max(0.0f, std::min(f.freeInner[d], f.maxInner[d]));
            }
            if (f.mode[d] != MeasureMode::Exactly || !IsDefined(f.minInner[d])) continue;
            float room = (row ? offeredW : offeredH) - f.pb[d];
            if (IsDefined(f.maxInner[d])) room = std::min(room, f.maxInner[d]);
            f.freeInner[d] = std::max(room, f.minInner[d]);
        }
    }

    // From the node's edges and axes, refreshed for the direction it is
    // laid out in, and the sizes it was offered before its limits held them.
    [[gnu::always_inline]] static void FillFrame(Frame& f, const Node& n, const Edges& e, float w, MeasureMode wm,
                                                 float h, MeasureMode hm, float ownerW, float ownerH, float offeredW,
                                                 float offeredH)
    {
        // Most nodes have no limits: their frame is filled without a test of
        // them.
        if (n.m_noMinMax) [[likely]]
            FillFrameOf<false>(f, n, e, w, wm, h, hm, ownerW, ownerH, offeredW, offeredH);
        else FillFrameOf<true>(f, n, e, w, wm, h, hm, ownerW, ownerH, offeredW, offeredH);
    }
    template <bool Limits>
    [[gnu::always_inline]] static void FillFrameOf(Frame& f, const Node& n, const Edges& e, float w, MeasureMode wm,
                                                   float h, MeasureMode hm, float ownerW, float ownerH,
                                                   float offeredW, float offeredH)
    {
        f.mainRow = n.m_axisMainRow;
        f.wrap = n.m_axisWrap;
        f.mainLead = n.m_axisMainLead;
        f.crossStart = n.m_axisCrossStart;
        f.avail[0] = w;
        f.avail[1] = h;
        f.mode[0] = wm;
        f.mode[1] = hm;
        f.owner[0] = ownerW;
        f.owner[1] = ownerH;
        f.pb[0] = e.PaddingBorderAxis(true);
        f.pb[1] = e.PaddingBorderAxis(false);
        // The room inside an axis given exactly that the items' free space
        // is shared out of, as the layout library measures it: the size
        // offered held within the node's limits less its padding and border,
        // never less than nothing unless the node has a min, which may hold
        // it below that (a min below the padding and border leaves less than
        // nothing, and the items are centred and ended in that). Undefined on
        // other axes. Most nodes have no limits, and the room is then what
        // the axis was given: their limits are resolved out of line, so that
        // the lengths are not read (nor worked out and thrown away) for the
        // others. (Both axes' loops are unrolled: with the index known, the
        // values stay in registers instead of going back through the frame.)
#pragma GCC unroll 2
        for (int d = 0; d < 2; ++d) {
            f.minInner[d] = f.maxInner[d] = kUndefined;
            f.freeInner[d] = f.mode[d] == MeasureMode::Exactly ? f.avail[d] - f.pb[d] : kUndefined;
        }
        // Without limits (both undefined) nothing holds the room offered,
        // nor can it be the node's own max: the tests are left to the rest.
        const bool limits = Limits;
        if (limits) FillLimits(f, n, offeredW, offeredH);
#pragma GCC unroll 2
        for (int d = 0; d < 2; ++d) {
            const bool row = d == 0;
            // The room inside is held in the node's limits, the min
            // winning, on an axis given exactly too: a box held at its max
            // below its min is laid out at the max, but its items' sizes and
            // percentages refer to the room its min leaves, as the layout
            // library lays them out (10 % of a box laid out 5 high under a
            // min of 40 is 4).
            f.inner[d] = IsDefined(f.avail[d]) ? f.avail[d] - f.pb[d] : kUndefined;
            if (limits && IsDefined(f.inner[d])) f.inner[d] = HeldInLimits(f, d, f.inner[d]);
            if (IsDefined(f.inner[d])) f.inner[d] = std::max(0.0f, f.inner[d]);
            f.itemOwner[d] = limits && f.minInner[d] < 0.0f ? RoomBelowNothingOf(f, d) : f.inner[d];
            f.offeredShare[d] = ShareOfRoom(n, row, f.mode[d]) && !PercentOfNoRoom(n, row, f.owner[d]);
            f.shareOfRoom[d] = f.wrap && f.offeredShare[d];
        }
        // Along the share of the room it was offered, each line after the
        // first breaks within the length the one before it came to, as
        // the layout library breaks them (NextLineRoom).
        f.runningRoom = f.shareOfRoom[f.mainRow ? 0 : 1];
        f.sizeRef[0] = f.mode[0] == MeasureMode::Exactly ? f.inner[0] : kUndefined;
        // The items' percentage heights along a column refer to the height
        // offered, unless it is offered at most and that is no less than the
        // node's own max height (a negative margin takes the room past it:
        // a root of max 10 with a margin of -4 below is offered 14); across
        // a row only to a height known exactly, as the layout library has
        // them.
        const float offeredInnerH = f.avail[1] - f.pb[1];
        const bool offeredOwnMax = limits && f.mode[1] == MeasureMode::AtMost &&
                                   (offeredInnerH > f.maxInner[1] || SameFloat(offeredInnerH, f.maxInner[1]));
        if (f.mainRow) f.sizeRef[1] = f.mode[1] == MeasureMode::Exactly ? f.inner[1] : kUndefined;
        // (A min that leaves a column less room than its padding and border
        // leaves that room below nothing: PercentHeightOpen.)
        else if (offeredOwnMax || (limits && f.inner[1] == 0 && MinLeavesRoomBelowNothing(f))) [[unlikely]]
            f.sizeRef[1] = kUndefined;
        else f.sizeRef[1] = f.inner[1];
        f.gapMain = n.m_itemGap[f.mainRow ? 0 : 1];
        f.gapCross = n.m_itemGap[f.mainRow ? 1 : 0];
        // (Read only where the main size is not given exactly; the parent is
        // not looked at otherwise, nor for a node that does not grow.)
        f.growsAsItem = f.mode[f.mainRow ? 0 : 1] != MeasureMode::Exactly && n.m_grow > 0 && n.m_parent != nullptr;
        f.breakRoom = BreakRoom(f, e.MarginAxis(f.mainRow));
    }

    // The room inside on axis `d` of a node whose min leaves less than its
    // padding and border: what it was given exactly, or offered at most,
    // less those, held in its limits without the floor of nothing the room
    // inside takes (Frame::inner), where that comes below nothing; else
    // the room inside. (A root offered at most its max of 40 under
    // paddings of 56 and a min of 50 leaves its items 6 below nothing.)
    [[gnu::always_inline]] static float RoomBelowNothingOf(const Frame& f, int d)
    {
        float room = f.freeInner[d];
        if (f.mode[d] == MeasureMode::AtMost) [[unlikely]]
            room = std::max(std::min(f.avail[d] - f.pb[d], f.maxInner[d]), f.minInner[d]);
        return room < 0.0f ? room : f.inner[d];
    }

    // A container given its main size exactly breaks its lines in that size
    // as the layout library works it out: offered with its margins and
    // their sum taken off again, in floats, before its padding and border
    // are, so a fraction of a point can fall just short of its items.
    [[gnu::always_inline]] static float BreakRoom(const Frame& f, float margins)
    {
        const int d = f.mainRow ? 0 : 1;
        // A min that holds a main size given exactly, or offered at most,
        // below the padding and border leaves the lines less than no room
        // (FillLimits, RoomBelowNothingOf), as the layout library breaks
        // them: each item after a line's first starts the next (a column
        // bordered 4 at a min height of 0, offered at most nothing, puts
        // its two empty items on lines of their own). Only nodes with
        // limits have the min defined.
        if (f.wrap && IsDefined(f.minInner[d])) [[unlikely]] {
            const float below = RoomBelowNothingOf(f, d);
            if (below < 0.0f) return below;
        }
        if (!f.wrap || margins == 0.0f || f.mode[d] != MeasureMode::Exactly || !IsDefined(f.inner[d]))
            return f.inner[d];
        const float outer = f.avail[d] + margins;
        // (Held in the node's limits as the room inside is: a min above
        // the max breaks the lines in the min's room.)
        return std::max(0.0f, HeldInLimits(f, d, (outer - margins) - f.pb[d]));
    }

    // A length inside a node's box held within its limits, the min winning.
    [[gnu::always_inline]] static float HeldInLimits(const Frame& f, int d, float inner)
    {
        if (IsDefined(f.maxInner[d])) inner = std::min(inner, f.maxInner[d]);
        if (IsDefined(f.minInner[d])) inner = std::max(inner, f.minInner[d]);
        return inner;
    }

    // The room across a wrapping container's lines are aligned in: its
    // inner size across, or, offered that axis only as the share its
    // percentage size there asks (ShareOfRoom), that share, though the
    // container takes its lines' size, as the layout library aligns them.
    [[gnu::always_inline]] static float LinesRoom(const Frame& f, int crossDim, float innerCross)
    {
        return f.shareOfRoom[crossDim] ? f.inner[crossDim] : innerCross;
    }

    // The same for a node with limits: laid out at a size across given
    // exactly, with its max there below its min, its lines are aligned in
    // the room of its max (a max winning over a min above it, as the layout
    // library aligns them), though an item comes to its min. A root lays
    // its content out at its min but its box is held at the max
    // (Calculate), so its lines end in that box as well.
    // A column not given its width aligns its lines in the room its lines
    // (`linesCross`) take within its width's limits, as the layout library
    // bounds them there: a percentage among those refers to the height its
    // own container offered, not the width (a column of min 33.3 % of a
    // root 1000 wide and 500 high centres its line of nothing 83 in, though
    // it comes to 333).
    [[gnu::noinline]] static float LimitedLinesRoom(const Frame& f, const Node& n, int crossDim, float innerCross,
                                                    float linesCross)
    {
        const float mn = f.minInner[crossDim], mx = f.maxInner[crossDim];
        if (!f.shareOfRoom[crossDim] && f.mode[crossDim] == MeasureMode::Exactly && IsDefined(mn) &&
            IsDefined(mx) && mn > mx)
            return std::max(mx, 0.0f);
        const Style& s = n.m_style;
        if (crossDim == 0 && f.mode[0] != MeasureMode::Exactly && !f.shareOfRoom[0] &&
            (s.minWidth.unit == Unit::Percent || s.maxWidth.unit == Unit::Percent))
            return BoundAxis(n, true, linesCross + f.pb[0], f.owner[1], f.pb[0]) - f.pb[0];
        return LinesRoom(f, crossDim, innerCross);
    }

    // The room across a wrapping container's lines are aligned in, for any node.
    [[gnu::always_inline]] static float LinesRoomOf(const Frame& f, const Node& n, int crossDim, float innerCross,
                                                    float linesCross)
    {
        return n.m_noMinMax ? LinesRoom(f, crossDim, innerCross)
                            : LimitedLinesRoom(f, n, crossDim, innerCross, linesCross);
    }

    // Whether a wrapping container offered its main size at most fills
    // that room (WrapContent): not where the room is the share of its
    // container's room its percentage size asks (ShareOfRoom), as the
    // layout library has it; its lines break within that room, but it is
    // as long as they are.
    [[gnu::always_inline]] static bool FillsOfferedRoom(const Frame& f, int mainDim)
    {
        return f.wrap && f.mode[mainDim] == MeasureMode::AtMost && IsDefined(f.inner[mainDim]) &&
               !f.shareOfRoom[mainDim];
    }

    // A wrapping container offered its main size at most, as the layout
    // library lays it out, is as long as that room once its items break into
    // lines, and no longer than it while they fit on one: its lines share
    // out and shrink into that room. Items whose flex base sizes fit the
    // room leave it as long as its longest line, though their mins hold
    // them past the room, on one line or more.
    [[gnu::always_inline]] static float WrapContent(const Frame& f, int mainDim, size_t lineCount, float content)
    {
        if (!FillsOfferedRoom(f, mainDim) || !f.basesPastRoom) return content;
        return lineCount > 1 || f.heldPastRoom ? f.inner[mainDim] : std::min(content, f.inner[mainDim]);
    }
    // Whether such a container's lines come to the room whatever they
    // reach (WrapContent). One line whose bases pass the room while a limit
    // holds an item off its base fills that room all the same, as the
    // layout library lays it out: a max's percentages then refer to that
    // room, not to the item's held size, and a min that holds it past the
    // room leaves the line justified short of the room (centred or ended by
    // that min) without making the container shorter.
    [[gnu::always_inline]] static bool WrapFillsRoom(const Frame& f, int mainDim, size_t lineCount)
    {
        return FillsOfferedRoom(f, mainDim) && f.basesPastRoom && (lineCount > 1 || f.heldPastRoom);
    }

    // The room a line's items are resolved into: the container's inner main
    // size, or, when the container is sized by its content, what the line's
    // items want within the container's own limits. The room a content-sized
    // container is offered is no limit: its items neither shrink into it nor
    // grow to fill it, and the container takes their size; but a wrapping
    // one offered its size at most fills that room (WrapContent). Not
    // `floored`, the room of items that want less than nothing is what they
    // want (LineFree).
    [[gnu::always_inline]] static float LineSpace(const Frame& f, int mainDim, float used, size_t lineCount,
                                                  bool floored = true)
    {
        if (f.mode[mainDim] == MeasureMode::Exactly) return f.inner[mainDim];
        float space = WrapContent(f, mainDim, lineCount, used);
        // A wrapping one offered its size at most fills no more than that
        // room, held within its limits already; the others hold what their
        // items want as the layout library holds it (HoldContentRoom).
        if (!FillsOfferedRoom(f, mainDim)) return HoldContentRoom(f, mainDim, space, floored);
        // Offered less than its padding and border, one whose min lets the
        // room inside come below nothing has that room, as the layout
        // library shares it out: its items are ended and centred in it.
        if (f.avail[mainDim] < f.pb[mainDim] && f.minInner[mainDim] < 0) [[unlikely]]
            return std::max(f.avail[mainDim] - f.pb[mainDim], f.minInner[mainDim]);
        // A min below its padding and border that holds what the items
        // want (less than nothing, by negative margins) leaves them that
        // room below nothing, as it does a container not offered room
        // (HoldContentRoom): a column bordered 8 of min 0 grows an item
        // with a margin of -12 to 4, not 12. Where their bases fit the
        // room, the min is weighed against what they want before the max
        // holds it, as the layout library weighs them: with a min above
        // the max, items that want more than the min are shared out in the
        // max (one its min holds 85 high, in a column of min 33.3 and max 5
        // offered at most 5, is centred 40 above it; one 85 high of its
        // own fills the room and is centred in the min).
        const bool minFirst = !f.basesPastRoom && f.minInner[mainDim] > f.maxInner[mainDim];
        // Items whose bases fit the room, held by a max below the padding
        // and border, have that room below nothing, as in one sized by its
        // content (HoldContentRoom): a row bordered 4 of max 5 ends words
        // that come to nothing across 3 before its inner edge. (Bases that
        // pass the room leave it none: an item 1 wide is ended at the edge.)
        const bool heldByMax = !minFirst && space > f.maxInner[mainDim];
        if (heldByMax) space = f.maxInner[mainDim];
        if (IsDefined(f.minInner[mainDim]) && space < f.minInner[mainDim]) return f.minInner[mainDim];
        if (minFirst) space = f.maxInner[mainDim];
        if (heldByMax && !f.basesPastRoom) return space;
        // Negative margins can make the items want less than nothing; the
        // container still has no less room than none, and they grow into it.
        return std::max(space, floored ? 0.0f : std::min(used, 0.0f));
    }

    // The room a line's percentage maxes refer to while it shares out
    // `space` (LineSpace) of a main size not given exactly: that room,
    // unless the container grows as an item and so do some of the line's
    // items and its own limits do not hold what they want (`used`); then
    // the room it was offered, none where it was offered none, as the
    // layout library has it, whether it wraps or not.
    template <typename ItemRecord>
    [[gnu::always_inline]] static float LimitRoom(const Frame& f, int mainDim, float space, float used,
                                                  const ItemRecord* items, size_t count)
    {
        return SharesOfferedRoom(f, mainDim, used, items, count) ? f.inner[mainDim] : space;
    }
    // Whether such a line shares out the room its container was offered,
    // not what its items want (LimitRoom).
    template <typename ItemRecord>
    [[gnu::always_inline]] static bool SharesOfferedRoom(const Frame& f, int mainDim, float used,
                                                         const ItemRecord* items, size_t count)
    {
        if (f.mode[mainDim] == MeasureMode::Exactly || !f.growsAsItem) return false;
        if (IsDefined(f.minInner[mainDim]) && used < f.minInner[mainDim]) return false;
        if (IsDefined(f.maxInner[mainDim]) && used > f.maxInner[mainDim]) return false;
        float lineGrow = 0;
        for (size_t i = 0; i < count; ++i) lineGrow += items[i].grow;
        return lineGrow > 0;
    }

    // A container that grows as an item, its growing items' line resolved
    // into the room it was offered rather than what they want (LimitRoom),
    // holds them at percentage maxes of that room, as the layout library
    // does, though the room is its own inner size: their maxes were taken
    // of the room the container was itself offered, margins and all.
    [[gnu::always_inline]] static bool LimitsTakeGrowingRoom(float limitRoom, float space)
    {
        return IsDefined(limitRoom) && !SameFloat(limitRoom, space);
    }

    // What the items of a container sized by its content want, `wanted`,
    // held within its limits as the layout library holds it: below its min
    // they have its min, else above its max its max, so a max below the min
    // wins over what passes both, and limits below the padding and border
    // leave less than nothing. Within the limits negative margins can make
    // the items want less than nothing; they then have none.
    [[gnu::always_inline]] static float HoldContentRoom(const Frame& f, int dim, float wanted, bool floored = true)
    {
        if (IsDefined(f.minInner[dim]) && wanted < f.minInner[dim]) return f.minInner[dim];
        // Items that take all of the room below nothing a min leaves (grown
        // into it) have that room, not none: nothing is left over to justify
        // them in, as the layout library shares it.
        if (wanted < 0 && wanted == f.minInner[dim]) [[unlikely]]
            return wanted;
        if (IsDefined(f.maxInner[dim]) && wanted > f.maxInner[dim]) return f.maxInner[dim];
        return floored ? std::max(wanted, 0.0f) : wanted;
    }

    // The room a line's items leave along the main axis, from what they
    // take out of it: of a main size known exactly, what is left of it; of a
    // size taken from the content, what the container's min leaves them or
    // its max takes from them, as the layout library shares it. Items that
    // take less than nothing (by negative margins) in a container offered
    // its size at most have no room left over beyond a min's, though they
    // flex into the room of none; with no room offered they have that room.
    [[gnu::always_inline]] static float LineFree(const Frame& f, int mainDim, float taken, size_t lineCount)
    {
        if (f.mode[mainDim] == MeasureMode::Exactly) return f.freeInner[mainDim] - taken;
        return LineSpace(f, mainDim, taken, lineCount, f.mode[mainDim] != MeasureMode::AtMost || f.offeredShare[mainDim]) -
               taken;
    }

    // What a line's items leave of its room (LineFree), where they take
    // `taken` out of it. A content-sized container whose min main size is
    // above its max shares out the room its items' hypothetical sizes asked
    // of it (the max, where they pass it), not the room what they flexed to
    // would ask (the min, once they shrank into the max), as the layout
    // library shares it: items shrunk into the max are ended and centred
    // there, though the container comes to its min.
    // Whether the sole flexible item, held `heldBy` past its hypothetical
    // size, left its line no room over. What the line counts its items at
    // (`used`, which counts the sole item of another direction otherwise
    // than its box, SoleToOwnPadding) must fill the line, and so must what
    // the layout library's flexing left: the room less the items'
    // hypothetical sizes (`roomPastBases`, RoomPastBases) and then less what
    // the item was held past its own, in that order, so a line filled to a
    // float hair by the sum of what the items came to (a percentage margin,
    // say) keeps the hair over that the library's order leaves.
    template <typename LineRecord>
    [[gnu::always_inline]] static bool SoleLeftNoRoom(const LineRecord& line, float innerMain, float roomPastBases,
                                                      float heldBy)
    {
        if (innerMain - line.used > 0) return false;
        return roomPastBases - heldBy <= 0;
    }

    // The room a line's items leave at their hypothetical sizes, as the
    // layout library's flexing first shares it out: the room less what each
    // takes, its size and margins and the gap before it, summed item by item
    // in its order, so its float error is the same. (A line the sole
    // flexible item is on: the others' targets are their hypothetical
    // sizes, and a plain leaf's own is nothing, LineBase.)
    template <typename ItemRecord, typename LineRecord>
    static float RoomPastBases(const ItemRecord* items, const LineRecord& line, const Frame& f, float innerMain,
                               const Node* sole)
    {
        float consumed = 0;
        for (size_t i = line.begin; i < line.end; ++i)
            consumed += LineBase(items[i], sole) + (items[i].mLead + items[i].mTrail) +
                        (i > line.begin ? f.gapMain : 0.0f);
        return innerMain - consumed;
    }
    static float LineBase(const Item& it, const Node*) { return it.hyp; }
    static float LineBase(const PlainItem& it, const Node* sole) { return it.node == sole ? 0.0f : it.target; }

    // Whether the sole flexible item, at `target`, was held above its share
    // of its line: grown from `hyp` by `grow` within a floor (its min) in
    // the room the line's count of it leaves (`countedRoom`), it comes out
    // below its target past a float step. Held there by its padding and
    // border (`pb`), it is held to the last float step, as the layout
    // library's first pass asks it of its share of the room its line's
    // items leave at their hypothetical sizes (RoomPastBases): a line
    // filled by a margin of 4 and a padding of 0.2 leaves 0.1999998 to a
    // padding of 0.2. (Where the line counts the item otherwise than at its
    // target, a row reading its padding otherwise than it does, the two
    // rooms are other lengths, and only the count tells: SoleToOwnPadding.)
    [[gnu::always_inline]] static bool SoleHeldAboveShare(float target, float pb, float hyp, float grow, float floor,
                                                          float roomPastBases, float countedRoom)
    {
        const auto flexed = [&](float room) {
            return std::max(hyp + (room > 0 ? room / std::max(grow, 1.0f) * grow : 0.0f), floor);
        };
        if (flexed(countedRoom) < target - kEpsilon) return true;
        return std::fabs(countedRoom - roomPastBases) <= kEpsilon && flexed(roomPastBases) < pb;
    }

    template <typename LineRecord>
    [[gnu::always_inline]] static float LineFreeOf(const LineRecord& line, const Frame& f, int mainDim, float taken,
                                                   size_t lineCount)
    {
        if (f.minInner[mainDim] > f.maxInner[mainDim]) [[unlikely]]
            return LineFreeAboveMax(line, f, mainDim, taken, lineCount);
        return LineFree(f, mainDim, taken, lineCount);
    }
    template <typename LineRecord>
    [[gnu::noinline, gnu::cold]] static float LineFreeAboveMax(const LineRecord& line, const Frame& f, int mainDim,
                                                               float taken, size_t lineCount)
    {
        if (f.mode[mainDim] == MeasureMode::Exactly) return LineFree(f, mainDim, taken, lineCount);
        return LineRoomAboveMax(line, f, mainDim, lineCount) - taken;
    }
    // The room such a line shares out: what its hypothetical sizes ask,
    // held in the container's limits.
    template <typename LineRecord>
    static float LineRoomAboveMax(const LineRecord& line, const Frame& f, int mainDim, size_t lineCount)
    {
        const size_t count = line.end - line.begin;
        const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
        return LineSpace(f, mainDim, line.sumOuter + gaps, lineCount, f.mode[mainDim] != MeasureMode::AtMost);
    }

    // How far a line of `count` items `length` long reaches once the room
    // left is shared out: the container's content size along the main axis
    // takes that. Items moved back by a max below what they want (centred
    // or at the end) reach that much less, as the layout library has it,
    // which only tells where a min above that max takes over.
    [[gnu::always_inline]] static float Reach(float length, const Spacing& spacing, float autoSize, int autoMargins,
                                              size_t count)
    {
        const float spread = spacing.lead + spacing.between * static_cast<float>(count > 0 ? count - 1 : 0) +
                             autoSize * static_cast<float>(autoMargins);
        return length + spread;
    }

    // How far a line reaches, worked out as its items are placed: from the
    // lead, item by item, each item's space after it and then its margins
    // and size, in the order the layout library sums them, so that its
    // float error is the same. A hair either side of a limit decides what
    // holds the container: where its min is above its max, items ended in
    // a max of nothing, 60 and 20 below a margin of 3.0275, reach
    // 0.0000038 past it so, where their length less the same length is
    // nothing; a column measured 110.935013 long, as the layout library has
    // it, where the sum of its items before its leading space came a float
    // step short, shares out no shrinking left, to the last step.
    template <typename ItemRecord, typename LineRecord, typename MainOf>
    static float PlacedReach(const ItemRecord* items, const LineRecord& line, float gap, const Spacing& spacing,
                             float autoSize, MainOf mainOf, float leadPB = 0.0f)
    {
        return PlacedReaches(items, line, gap, spacing, autoSize, mainOf, leadPB, leadPB).first;
    }
    // The reaches from two leads at once, each summed as PlacedReach sums
    // it (the line is walked once for both).
    template <typename ItemRecord, typename LineRecord, typename MainOf>
    static std::pair<float, float> PlacedReaches(const ItemRecord* items, const LineRecord& line, float gap,
                                                 const Spacing& spacing, float autoSize, MainOf mainOf,
                                                 float firstLead, float secondLead)
    {
        float first = firstLead + spacing.lead, second = secondLead + spacing.lead;
        PlaceAlong(items, line, gap, spacing, autoSize, mainOf, [&first, &second](float length) {
            first += length;
            second += length;
        });
        return {first, second};
    }
    // Hands `add` each length a line's placing adds, in order.
    template <typename ItemRecord, typename LineRecord, typename MainOf, typename Add>
    [[gnu::always_inline]] static void PlaceAlong(const ItemRecord* items, const LineRecord& line, float gap,
                                                  const Spacing& spacing, float autoSize, MainOf mainOf, Add add)
    {
        // (Most lines space their items by nothing, which adds nothing.)
        const float step = gap + spacing.between;
        for (size_t i = line.begin; i < line.end; ++i) {
            const ItemRecord& it = items[i];
            if (step != 0 && i + 1 < line.end) [[unlikely]]
                add(step);
            add((it.mLead + AutoMainLead(it, autoSize) + it.mTrail + AutoMainTrail(it, autoSize)) + mainOf(it));
        }
    }
    static float AutoMainLead(const Item& it, float autoSize) { return it.autoMainLead ? autoSize : 0.0f; }
    static float AutoMainTrail(const Item& it, float autoSize) { return it.autoMainTrail ? autoSize : 0.0f; }
    static float AutoMainLead(const PlainItem&, float) { return 0.0f; }
    static float AutoMainTrail(const PlainItem&, float) { return 0.0f; }

    // A container's border-box size on an axis: the size it was given
    // exactly, else its content's with padding and border, within its limits.
    // The room a single line stretches its items across. Where the min
    // across is above the max, a container given its size across comes to
    // its min but stretches its items no further than its max, as the layout
    // library does (one sized by its content holds its line: SingleLineCross).
    [[gnu::always_inline]] static float StretchRoom(const Frame& f, int crossDim, float room)
    {
        const float lo = f.minInner[crossDim], hi = f.maxInner[crossDim];
        // (lo > hi is false when either is undefined.)
        if (f.wrap || f.mode[crossDim] != MeasureMode::Exactly || !(lo > hi)) return room;
        // (A max below nothing itself, a share of a room below nothing the
        // container was handed as its owner, limits nothing.)
        if (hi + f.pb[crossDim] < 0.0f) return room;
        return std::min(room, std::max(0.0f, hi));
    }

    [[gnu::always_inline]] static float ContainerSize(const Node& n, const Frame& f, int dim, float content)
    {
        return ContainerBoxSize(n, f, dim, content + f.pb[dim]);
    }
    // The same from the border-box length its content reaches (`box`).
    [[gnu::always_inline]] static float ContainerBoxSize(const Node& n, const Frame& f, int dim, float box)
    {
        if (f.mode[dim] == MeasureMode::Exactly) return f.avail[dim];
        const bool row = dim == 0;
        const float held = HoldAxis(n, row, box, f.owner[dim], f.pb[dim]);
        // The single line of a container that does not wrap is held so
        // across, and the container then holds that line's size again.
        if (row == f.mainRow || f.wrap) return held;
        return HoldAxis(n, row, held, f.owner[dim], f.pb[dim]);
    }

    // A container's border-box main size from its content (ContainerSize),
    // where that content is its lines' (WrapContent). A wrapping container
    // whose min main size is above its max, whose items fill the room it was
    // offered at most (their bases passed it), comes to that room, its min
    // winning there already, as the layout library sizes it: it is not held
    // again, where the max would win over content past it.
    // The leading padding and border a container's lines are summed from
    // where they reach its border box so (LinesBox): the one at the edge
    // its lines start from, the far one in a reversed container, as the
    // layout library sums them (a reversed column padded 22.4 above and
    // below whose items reach 15.35 comes to 60.150002, not 60.149998, so
    // laid out at that height its items still fit one line).
    [[gnu::always_inline]] static float LinesBoxLead(const Frame& f, const Edges& e)
    {
        return e.PaddingBorder(f.mainLead);
    }

    // `box` is the border-box length the content reaches where the lines
    // summed it with the padding and border (LinesBox), else undefined.
    [[gnu::always_inline]] static float LinesMainSize(const Node& n, const Frame& f, int mainDim, float content,
                                                      bool perform, float box = kUndefined)
    {
        if (!IsDefined(box)) box = content + f.pb[mainDim];
        if (f.minInner[mainDim] > f.maxInner[mainDim]) [[unlikely]]
            return LinesMainSizeAboveMax(n, f, mainDim, content, perform, box);
        return ContainerBoxSize(n, f, mainDim, box);
    }
    // (A root that negative margins offer more room than its max, laid
    // out without being measured first, is held at that max as any size
    // of its own, as the layout library holds it: the min wins where the
    // room is no more than the max, and in any other node, whose layout
    // answers as its measurement did.)
    [[gnu::noinline, gnu::cold]] static float LinesMainSizeAboveMax(const Node& n, const Frame& f, int mainDim,
                                                                    float content, bool perform, float box)
    {
        if (LinesFillRoomOfMin(f, mainDim, content) &&
            !(perform && n.m_parent == nullptr && f.avail[mainDim] - f.pb[mainDim] > f.maxInner[mainDim])) {
            // An absolute box measured so comes to the room it was offered,
            // held as a size of its own, and is held again once laid out
            // (HeldAbsoluteSide): its min wins where that room is past its max.
            if (!perform && n.m_style.positionType == PositionType::Absolute) [[unlikely]]
                return ContainerBoxSize(n, f, mainDim, f.avail[mainDim]);
            return BoundAxis(n, mainDim == 0, box, f.owner[mainDim], f.pb[mainDim]);
        }
        return ContainerBoxSize(n, f, mainDim, box);
    }

    // Whether the lines of a wrapping container offered its main size at
    // most, whose items' bases pass that room, fill the room its min leaves
    // (`content`, what they reach, at least that room).
    [[gnu::always_inline]] static bool LinesFillRoomOfMin(const Frame& f, int mainDim, float content)
    {
        return FillsOfferedRoom(f, mainDim) && f.basesPastRoom && content >= f.inner[mainDim];
    }

    // A container measured at a cross size known exactly whose min main size
    // is above its max comes to its max where its lines, at their bases and
    // justified in the room its min leaves, reach past that max, as the
    // layout library measures it: its min holds only lines that reach no
    // further (a column of min 80 and max 33 centring a leaf of nothing
    // reaches 40 and comes to 33; one at its start reaches nothing and
    // comes to 80), or lines that fill that room (LinesFillRoomOfMin: a
    // wrapping column of min 100 and max 20 offered its max at most,
    // around a box 110 high, comes to 100; around one 100 high, which does
    // not pass that room, to 20). `mainSize` is its size held as
    // laid out (LinesMainSize); `unclipped` what its longest line reaches
    // before WrapContent clips it to the room.
    [[gnu::always_inline]] static float MeasuredMainSize(const Frame& f, int mainDim, float reach, float mainSize,
                                                         size_t lineCount, float unclipped)
    {
        if (f.minInner[mainDim] > f.maxInner[mainDim] && reach > f.maxInner[mainDim] &&
            !(LinesFillRoomOfMin(f, mainDim, reach) && (lineCount > 1 || unclipped > f.inner[mainDim])))
            [[unlikely]]
            return std::max(f.maxInner[mainDim] + f.pb[mainDim], f.pb[mainDim]);
        return mainSize;
    }

    // The room inside a container's box along an axis (`boxInner`) that its
    // items are placed in while they are not wrapped into lines: where the
    // axis is given exactly, the room their free space is shared out of
    // (FillFrame); wrapped lines share out the box's.
    [[gnu::always_inline]] static float UnwrappedRoom(const Frame& f, int dim, float boxInner)
    {
        return f.mode[dim] == MeasureMode::Exactly ? f.freeInner[dim] : boxInner;
    }

    // The room across of the single line of a container that does not
    // wrap: the container's, or, where its size was taken from its content,
    // the line's size held once (ContainerSize holds it again).
    [[gnu::always_inline]] static float SingleLineCross(const Node& n, const Frame& f, int crossDim, float linesCross,
                                                        float innerCross)
    {
        if (f.mode[crossDim] == MeasureMode::Exactly || n.m_noMinMax) return innerCross;
        const float pb = f.pb[crossDim];
        return HoldAxis(n, crossDim == 0, linesCross + pb, f.owner[crossDim], pb) - pb;
    }

    // A wrapping container whose items' flex bases fit along its main axis
    // measures each item it stretches (no size across, no aspect ratio, no
    // auto margin across) at the whole room it has across, as the layout
    // library measures them, where that room is known exactly: its one line
    // then counts as large across as such an item came to, and align-content
    // moves it by only what that leaves, though the line is placed and its
    // items stretched at its own size. Whether that holds for a container
    // with `lineCount` lines whose outer bases and gaps sum to `basesOuter`;
    // stretch grows the line into the room instead, and the start, baseline
    // and space-between kinds do not move one line.
    [[gnu::always_inline]] static bool SpreadsUnbrokenLine(const Style& s, const Frame& f, size_t lineCount,
                                                           float basesOuter)
    {
        const int mainDim = f.mainRow ? 0 : 1;
        if (!f.wrap || lineCount != 1 || f.mode[1 - mainDim] != MeasureMode::Exactly) return false;
        const Spread spread = SpreadOf(s.alignContent);
        if (s.alignContent == Align::Stretch || spread == Spread::Start || spread == Spread::Between) return false;
        // A container offered only its percentage's share of the room is as
        // long as its one line (ShareOfRoom), so whatever its bases that
        // line fits it.
        return f.shareOfRoom[mainDim] || !IsDefined(f.inner[mainDim]) || basesOuter <= f.inner[mainDim] + kEpsilon;
    }

    // What such an item counts for across there: the room less its margins,
    // held within its limits, with its margins.
    [[gnu::always_inline]] static float StretchedAcrossRoom(const Node& c, const Frame& f, float margins, float pb)
    {
        const int crossDim = f.mainRow ? 1 : 0;
        const float room = std::max(0.0f, f.inner[crossDim] - margins);
        return BoundAxis(c, !f.mainRow, room, f.inner[crossDim], pb) + margins;
    }

    // An item's flex base size where it needs no measuring: its basis, else
    // its main size; undefined where both are content-sized. A container
    // whose main size is left open takes no basis, not even one in points:
    // its items come to their main sizes or their content's. And a basis is
    // taken once in a layout, as the layout library takes it: once an item
    // has come to a base size from its content or its main size (as it does
    // while its container is measured with its main size open), its basis
    // does not replace that when the container is laid out again at a size.
    // `readOtherTaking` is set where the item came to another base size
    // than its basis because it had taken one before in this layout.
    [[gnu::always_inline]] static float ItemBasis(const Node& c, const Frame& f, bool& readOtherTaking)
    {
        const int mainDim = f.mainRow ? 0 : 1;
        if (f.mode[mainDim] != MeasureMode::Undefined) {
            const float basis = c.m_basis.Resolve(f.inner[mainDim]);
            if (IsDefined(basis)) {
                if (!BasisTakenInThisLayout(c)) return basis;
                const float taken = TakenBasis(c);
                readOtherTaking = readOtherTaking || taken != basis;
                return taken;
            }
        }
        // A percentage main size resolves against the room offered, even
        // at most (only across does a width need to be known exactly).
        return NodeDimension(c, f.mainRow, f.inner[mainDim]);
    }
    [[gnu::always_inline]] static float ItemBasis(const Node& c, const Frame& f)
    {
        bool readOtherTaking = false;
        return ItemBasis(c, f, readOtherTaking);
    }

    // A column whose min leaves it less room than its padding and border
    // (FillFrame) keeps that room below nothing for its items' percentage
    // heights, as the layout library has it: a share of it is no height,
    // and a measured leaf or a ratio item comes to its content
    // (MeasuredHeightOpen), a leaf to its limits (LeafHeightOpen), others
    // to nothing. Without a min the room is
    // nothing, and so is the share; a row's percentage widths, and
    // percentage heights across a row, come to nothing either way.
    [[gnu::noinline]] static bool MinLeavesRoomBelowNothing(const Frame& f)
    {
        return IsDefined(f.avail[1]) && f.avail[1] - f.pb[1] < 0 && f.minInner[1] < 0;
    }

    // The room across that an item at a space-* alignment in a wrapping
    // container ends in, the container's size across known exactly: the
    // room its limits leave inside it, the min winning (FillLimits), as the
    // layout library ends such an item there: below nothing where its min
    // holds it below its padding and border, past its box where it is laid
    // out at a max below its min (an absolute box of min 120 held at its
    // max of 1 ends such an item 120 in).
    [[gnu::noinline]] static float SpaceItemRoom(const Frame& f, int crossDim, float innerCross)
    {
        const bool heldByMin = f.mode[crossDim] == MeasureMode::Exactly && IsDefined(f.minInner[crossDim]);
        return heldByMin ? f.freeInner[crossDim] : innerCross;
    }

    // Under a main size known exactly, the one item that can flex starts
    // from a basis of nothing when it can both grow and shrink, as the layout
    // library has it: its size is then its share of the whole line. Null
    // when no item, or more than one, can flex.
    static const Node* SoleFlexItem(const Node& n, const Frame& f)
    {
        if (f.mode[f.mainRow ? 0 : 1] != MeasureMode::Exactly) return nullptr;
        return n.m_leavesOnlyKnown ? n.m_soleFlexChild : SoleFlexChild(n);
    }

    // The child that alone grows or shrinks, if it does both.
    static const Node* SoleFlexChild(const Node& n)
    {
        const Node* sole = nullptr;
        for (const Node* c : n.m_children) {
            if (c->m_style.positionType == PositionType::Absolute || (c->m_grow == 0 && c->m_shrink == 0)) continue;
            if (sole != nullptr || c->m_grow == 0 || c->m_shrink == 0) return nullptr;
            sole = c;
        }
        return sole;
    }

    // An item whose direction differs from its container's is held, along
    // a row, at no less than its padding and border read in the container's
    // direction, as the layout library holds it (a start or end edge beside
    // a left or right one sums otherwise in each): handed less than its own
    // reading, its box comes to that, but a min lets the room inside come
    // to less than nothing, and its items are ended and centred in that.
    // (`own`, its own reading, is the answer where the directions agree.)
    static float RowItemPaddingBorder(const Node& c, Direction itemDir, Direction dir, bool mainRow, float own,
                                      float reference)
    {
        if (!mainRow || itemDir == dir) return own;
        const Style& s = c.m_style;
        float read = 0;
        for (const int edge : {kLeft, kRight})
            read += std::max(0.0f, OrZero(EdgeValue(s.padding, edge, dir).Resolve(reference))) +
                    std::max(0.0f, OrZero(BorderValue(s.border, edge, dir)));
        return read;
    }

    // An item of another direction than its row took its basis at no less
    // than the row's reading of its padding and border, but its line holds
    // it in its limits at no less than its own reading, as the layout
    // library holds it: a max between the two wins there.
    static void HeldAtOwnReading(Item& it, Direction dir, bool mainRow)
    {
        if (mainRow && it.dir != dir) [[unlikely]]
            it.keepFloor = std::min(it.keepFloor, it.edges.PaddingBorderAxis(true));
    }

    // The least a definite basis of an item counts for in its line: its
    // padding and border (pbMain); along a row, for an item whose direction
    // differs from its container's, only as the container's direction reads
    // them, as the layout library counts it, though the item's box still
    // comes to its own reading.
    static float DefiniteBasisFloor(const Node& c, const Item& it, Direction dir, bool mainRow, bool fixedMain,
                                    float reference)
    {
        if (fixedMain || !mainRow || it.dir == dir) return it.pbMain;
        return RowItemPaddingBorder(c, it.dir, dir, mainRow, 0.0f, reference);
    }

    // Remembers the base size an item came to in this layout, and when it
    // first came to one in it.
    [[gnu::always_inline]] static void TakeBasis(Node& c, float basis)
    {
        TakeLineShare(c, basis);
        if (c.m_ownBasis != basis) [[unlikely]]
            MoveOwnBasis(c, basis);
    }
    [[gnu::always_inline]] static void TakeLineShare(Node& c, float basis)
    {
        if (c.m_basisGeneration != t_layoutGeneration) [[unlikely]]
            TakeFirstLineShare(c);
        c.m_basisGeneration = t_layoutGeneration;
        c.m_takenBasis = basis;
    }
    [[gnu::always_inline]] static void TakeFirstLineShare(Node& c)
    {
        const ResultCount first = FirstTakenStamp(c);
        // A move before the first taking reads as none after it.
        if (first != c.m_basisMade) c.m_ownBasisMovedPast = 0;
        c.m_basisMade = first;
    }
    // The own base size moves, stamped as a result is, so the stamp falls
    // within the results worked out around it; kept as how far past the
    // first taking it came (OwnBasisMoved).
    [[gnu::always_inline]] static void MoveOwnBasis(Node& c, float basis)
    {
        if (!IsDefined(c.m_ownBasis) && c.m_ownBasisBeforeShare == basis) [[unlikely]]
            return TakeOwnAgainAfterShare(c);
        c.m_ownBasis = basis;
        const ResultCount past = ++t_resultsMade - c.m_basisMade + 1;
        c.m_ownBasisMovedPast = static_cast<uint32_t>(std::min<ResultCount>(past, UINT32_MAX));
    }
    // After its line's share (TakeSoleBasis) it comes to its own base size
    // again, the same as before: no move, but stamped, so a later layout
    // that takes again the result it came to it under reads it, not the
    // share before, as the one it came to last (TakenBasisOfEarlierLayout).
    [[gnu::noinline, gnu::cold]] static void TakeOwnAgainAfterShare(Node& c)
    {
        c.m_ownBasis = c.m_ownBasisBeforeShare;
        c.m_ownAgainAfterShare = ++t_resultsMade;
    }
    // The last base size it came to of its own, left undefined by a start
    // from nothing after it.
    static float OwnBasis(const Node& c)
    {
        return IsDefined(c.m_ownBasis) ? c.m_ownBasis : c.m_ownBasisBeforeShare;
    }
    // When the item's own base size last came to another: 0 where that was
    // before it first came to one in its layout (m_basisMade).
    static ResultCount OwnBasisMoved(const Node& c)
    {
        return c.m_ownBasisMovedPast == 0 ? 0 : c.m_basisMade + c.m_ownBasisMovedPast - 1;
    }
    // When an item first takes its basis in this layout: now, unless a result
    // of an ancestor's taken again had taken it first, in an earlier layout;
    // from scratch it would have been taken there, so the item keeps that
    // stamp and a later layout that takes the same result again still finds
    // the basis taken under it.
    [[gnu::always_inline]] static ResultCount FirstTakenStamp(const Node& c)
    {
        if (t_layoutKeepingResults == t_layoutGeneration && BasisTakenUnderKeptResult(c)) [[unlikely]]
            return c.m_basisMade;
        return ++t_resultsMade;
    }
    // The sole item that grows and shrinks starts its line from nothing
    // (SoleFlexItem): its line's share, not a base size of its own. Stamped
    // as a result is, so a later layout tells whether the share was taken
    // under a result it takes again (TakenBasis).
    // Its own base size is left undefined meanwhile, so its next taking of
    // it, the same or not, is told apart (MoveOwnBasis).
    [[gnu::always_inline]] static void TakeSoleBasis(Node& c)
    {
        TakeLineShare(c, 0.0f);
        if (IsDefined(c.m_ownBasis)) {
            c.m_ownBasisBeforeShare = c.m_ownBasis;
            c.m_ownBasis = kUndefined;
        }
        const bool firstShareOfLayout = c.m_soleShareMade <= c.m_basisMade;
        c.m_soleShareMade = ++t_resultsMade;
        if (firstShareOfLayout) c.m_firstSoleShareMade = c.m_soleShareMade;
    }

    // The base size an item's basis taken in this layout (BasisTakenInThisLayout)
    // comes to: the last it came to in this layout; for one first taken for
    // a result of an earlier layout taken again, the last base size of its
    // own it came to, not the start from nothing that layout gave it as its
    // line's sole flexing item after that result. A start from nothing it
    // took last under a result taken again now stands, as from scratch it
    // would have been taken by now (a column measured exactly as high as
    // its padded item was open, the item's share taken there, then measured
    // at most that high in nothing across).
    [[gnu::always_inline]] static float TakenBasis(const Node& c)
    {
        if (c.m_basisGeneration == t_layoutGeneration) [[likely]]
            return c.m_takenBasis;
        return TakenBasisOfEarlierLayout(c);
    }
    [[gnu::noinline, gnu::cold]] static float TakenBasisOfEarlierLayout(const Node& c)
    {
        const float own = OwnBasis(c);
        if (c.m_takenBasis == own) return own;
        // (Its own base size come to again after the share, under a result
        // taken again now too, is the later.)
        const ResultCount ownAgain = c.m_ownAgainAfterShare;
        const auto shareUnderKeptResult = [&c, ownAgain](ResultCount made) {
            return made > c.m_basisMade && made > OwnBasisMoved(c) &&
                   (made > ownAgain || !MadeUnderAKeptResult(c, ownAgain)) && MadeUnderAKeptResult(c, made);
        };
        const bool shareUnderKept =
            shareUnderKeptResult(c.m_soleShareMade) || shareUnderKeptResult(c.m_firstSoleShareMade);
        return shareUnderKept ? c.m_takenBasis : own;
    }

    // The base size an item of a container whose items are not all plain
    // first came to of its own in a layout, as that first taking is
    // stamped (m_basisMade).
    static void NoteFirstOwnBasis(Node& c, float basis)
    {
        if (c.m_firstOwnBasisMade == c.m_basisMade) return;
        c.m_firstOwnBasisMade = c.m_basisMade;
        c.m_firstOwnBasis = basis;
    }
    // The base size a wrapping column's longest column counts an item at
    // (LongestColumnOf): where its basis counts as taken in this layout only
    // for a result of an earlier layout taken again, the size it first came
    // to there, under that result, as from scratch it would come to it now
    // for that result, not the last it came to in that layout after it (a
    // padding of 7 % taken as 34.86 high of the 249 a column was measured
    // in, 4.88 high once laid out in its 34.86 wide).
    static float BasisAsFirstTaken(const Node& c)
    {
        const bool firstTakenUnderKeptResult =
            c.m_basisGeneration != t_layoutGeneration && c.m_firstOwnBasisMade == c.m_basisMade;
        return firstTakenUnderKeptResult ? c.m_firstOwnBasis : TakenBasis(c);
    }

    // Whether the node's result was worked out for a result of an ancestor
    // taken again in this layout: from scratch the ancestor would have
    // worked it out now, and the node's result with it (a box measured
    // under an owner of no width while its column was measured keeps that
    // answer when the column's measurement is taken again).
    // Only a layout that has taken some result again has one kept now
    // (NoteKept): most layouts from scratch take none, and walk no
    // ancestors for it.
    [[gnu::always_inline]] static bool MadeUnderAKeptResult(const Node& n, ResultCount made)
    {
        return t_layoutKeepingResults == t_layoutGeneration && MadeUnderAResultKeptNow(n, made);
    }
    [[gnu::noinline]] static bool MadeUnderAResultKeptNow(const Node& n, ResultCount made)
    {
        for (const Node* p = n.m_parent; p != nullptr; p = p->m_parent) {
            if (p->m_keptGeneration == t_layoutGeneration && WithinAResultKeptNow(*p, made)) return true;
            // Another of p's results may have been taken again, in an
            // earlier layout, for one this layout takes again, though p
            // takes some other result again now too: a row's open
            // measurement, under which its leaf took its basis, taken again
            // by its column measured anew, and that column's measurement
            // taken again now, leaves the leaf's basis taken in this layout
            // however the row's later requests are answered.
            if (MadeUnderATakenResult(*p, made)) return true;
        }
        return false;
    }
    static bool WithinAResultKeptNow(const Node& p, ResultCount made)
    {
        for (uint32_t kept = p.m_keptResults; kept != 0; kept &= kept - 1) {
            const int slot = std::countr_zero(kept) - 1;
            const ResultCount begun = slot < 0 ? p.m_layoutCacheBegun : p.m_measureBegun[slot];
            const ResultCount ended = slot < 0 ? p.m_layoutCacheMade : p.m_measureMade[slot];
            if (begun < made && made < ended) return true;
        }
        return false;
    }
    // Whether `made` falls within a result of p's that an earlier layout
    // took again for a result of an ancestor's this layout takes again: a
    // column's open measurement taken again while its owner was measured
    // anew, and that owner's measurement taken again now, leaves the
    // column's items' bases as from scratch they would be taken now.
    [[gnu::noinline, gnu::cold]] static bool MadeUnderATakenResult(const Node& p, ResultCount made)
    {
        if (p.m_layoutCacheTaken != 0 && p.m_layoutCacheBegun < made && made < p.m_layoutCacheMade &&
            MadeUnderAKeptResult(p, p.m_layoutCacheTaken))
            return true;
        for (int i = 0; i < p.m_measureCount; ++i)
            if (p.m_measureTaken[i] != 0 && p.m_measureBegun[i] < made && made < p.m_measureMade[i] &&
                MadeUnderAKeptResult(p, p.m_measureTaken[i]))
                return true;
        return false;
    }
    // The bit of a result taken again (-1: the layout cache's) among a node's
    // kept results.
    static uint32_t KeptBit(int slot) { return 1u << (slot + 1); }

    // Whether an item's basis was taken in this layout, or first taken for a
    // result of an ancestor's taken again in it, which from scratch would
    // have taken it in this one.
    [[gnu::always_inline]] static bool BasisTakenInThisLayout(const Node& c)
    {
        if (c.m_basisGeneration == t_layoutGeneration) [[likely]]
            return true;
        return t_layoutKeepingResults == t_layoutGeneration && BasisTakenUnderKeptResult(c);
    }
    // Its base size is the one such a result left it only where it came to
    // it last under a result kept now too: one it came to for a result of
    // its layout that is not (its column laid out in its line after the
    // measurement kept now) is none from scratch yet.
    [[gnu::noinline, gnu::cold]] static bool BasisTakenUnderKeptResult(const Node& c)
    {
        return MadeUnderAKeptResult(c, c.m_basisMade) &&
               (OwnBasisMoved(c) < c.m_basisMade || MadeUnderAKeptResult(c, OwnBasisMoved(c)));
    }

    // Within a line an item is held within its min and then its max, so a
    // max below the min wins there, as the layout library has it; the item
    // itself, laid out at that size, still comes to its min.
    static float ClampWithin(const Item& it, float v)
    {
        if (IsDefined(it.minMain) && v < it.minMain) v = it.minMain;
        // (A max below nothing, a share of a room below nothing handed on
        // as the items' owner, holds nothing.)
        if (it.maxMain >= 0 && v > it.maxMain) v = it.maxMain;
        return v;
    }
    static float Clamp(const Item& it, float v) { return std::max(ClampWithin(it, v), it.pbMain); }
    // An item's hypothetical main size is held in its limits as the layout
    // library holds a size of its own (HoldAxis): a base size above the max
    // comes to the max, any other below the min to the min. A max below
    // nothing holds no base size, as it stops no item sharing its line out
    // (ClampFirstShare): the item flexes from its base size.
    static float HoldWithin(const Item& it, float v)
    {
        if (v > it.maxMain && it.maxMain >= 0) return it.maxMain;
        if (IsDefined(it.minMain) && v < it.minMain) return it.minMain;
        return v;
    }
    // Whether a wrapping container stretches an item that came to `cross`
    // across into its line, `lineCross` across: the layout library leaves
    // an item as large as its line whose left and right margins sum to
    // nothing as it is, though negative margins across would grow it,
    // unless its lines stretch (align-content) and it has margins across:
    // then it is grown into the line past them whatever size it came to.
    // One with none is left as it is under stretched lines too (held at
    // its min of 60 above its max of 5 in a line 60 wide, it stays 60).
    // (An item as large as its line is rarer than margins that sum to
    // nothing, so its test comes first.)
    static bool StretchesIntoLine(bool wrap, bool linesStretch, float lineCross, float cross, float horizontalMargins,
                                  bool marginsAcross = true)
    {
        return !(wrap && std::fabs(cross - lineCross) < kEpsilon && std::fabs(horizontalMargins) < kEpsilon &&
                 (!linesStretch || !marginsAcross));
    }
    // The cross size an aspect ratio gives a main size.
    static float RatioCross(bool mainRow, float main, float ratio) { return mainRow ? main / ratio : main * ratio; }

    // The main-axis rules an item record answers to: its hypothetical main
    // size and the clamp into its limits. A plain item's hypothetical size is
    // its base size, and its only limit is its padding and border.
    static float HypMain(const Item& it) { return it.hyp; }
    static float HypMain(const PlainMainItem& it) { return it.basis; }
    static float ClampMain(const Item& it, float v) { return Clamp(it, v); }
    static float ClampMain(const PlainMainItem& it, float v) { return std::max(v, it.pbMain); }
    static float ClampFlexed(const Item& it, float v)
    {
        const float wanted = v;
        if (IsDefined(it.flexMin) && v < it.flexMin) v = it.flexMin;
        if (IsDefined(it.flexMax) && v > it.flexMax && !MinHeldShortOfMax(it, wanted)) v = it.flexMax;
        return std::max(v, it.pbMain);
    }
    // Where its min is above its max, an item its line leaves at or short
    // of its max (shrinking it, or growing it too little) comes to its min,
    // as the layout library holds a flexed length; grown past its max, it
    // comes to the max. Along a row, a measured leaf whose basis is its
    // content is held at the max either way, and measured at it, as the
    // layout library measures it, unless its content measured within the
    // max (NoteRowContent): shrunk from its hypothetical size, that leaf
    // comes to its min too in its line (though it is still measured at
    // the max: AskAtMaxAlong). One given a basis or a size along the line is
    // held as any item is: its content was never measured against the max;
    // and so is one down a column, its content within the max or past it
    // (the leaf measured past it still comes to the max as a box). A
    // padding and border past the max leave the content no room to pass
    // it: that leaf's box is at its padding, and it is held as one whose
    // content came within the max (shrunk in a row 0 wide, a leaf of
    // padding 7, max 5 and min 17.5 comes to 17.5 in its line, not 7).
    [[gnu::noinline]] static bool MinHeldShortOfMax(const Item& it, float wanted)
    {
        if (wanted > it.hyp && MinOfNoRoomUntilFlexed(it)) return false;
        if (it.node->m_measure == nullptr || it.givenBasis || !it.node->m_parent->m_axisMainRow)
            return wanted <= it.flexMax;
        return it.rowContent <= std::max(it.flexMax, it.pbMain) && (wanted <= it.flexMax || wanted < it.hyp);
    }
    // A min that was a percentage of no room for its hypothetical size
    // never held the item before its line, of a main size not given
    // exactly, grew it: held now in its
    // limits as percentages of its line's room, with its min above its
    // max, the max wins however little it grew, as the layout library
    // holds it (min 50 % and max 30 % grown to 62.5 in a column its min
    // holds at 250 come to 75).
    static bool MinOfNoRoomUntilFlexed(const Item& it)
    {
        const Style& s = it.node->m_style;
        const bool mainRow = it.node->m_parent->m_axisMainRow;
        return it.node->m_minWinsAlongLine && !IsDefined(it.minMain) &&
               (mainRow ? s.maxWidth : s.maxHeight).unit == Unit::Percent;
    }
    static float ClampFlexed(const PlainMainItem& it, float v) { return ClampMain(it, v); }
    // The first pass of sharing a line out stops no item at a max below
    // nothing, as the layout library shares it: such a max holds the item
    // only once the second pass has given it its share (an item with a max
    // of -3 beside another growing one in a row 40 wide leaves it 20, not
    // all 40), so the item keeps its factor in the totals.
    static float ClampFirstShare(const Item& it, float v)
    {
        if (it.flexMax < 0) [[unlikely]]
            return std::max(IsDefined(it.flexMin) ? std::max(v, it.flexMin) : v, it.pbMain);
        return ClampFlexed(it, v);
    }
    static float ClampFirstShare(const PlainMainItem& it, float v) { return ClampFlexed(it, v); }
    // Whether ClampFlexed could hold an item that grows from its
    // hypothetical main size: it has a flexed limit, or that size is below
    // its padding and border (or undefined). The three tests are or-ed as
    // bits, so that the test of every item costs no branch.
    static bool HeldWhenGrown(const Item& it)
    {
        return (int(IsDefined(it.flexMin)) | int(IsDefined(it.flexMax)) | int(!(it.hyp >= it.pbMain))) != 0;
    }
    static bool HeldWhenGrown(const PlainMainItem& it) { return !(it.basis >= it.pbMain); }
    // An item that does not flex keeps its hypothetical main size within
    // its limits as its line resolved them (HoldWithin gave it a size
    // already where its min is above its max), and no less than its padding
    // and border as they were when it took its basis (`keepFloor`).
    static float KeepMain(const Item& it, float v)
    {
        return std::max(it.minAboveMax ? v : ClampWithin(it, v), it.keepFloor);
    }
    static float KeepMain(const PlainMainItem& it, float v) { return ClampMain(it, v); }

    // An item's percentage max main size, once its line knows room other
    // than its container's, refers to that room while the line shares it
    // out, as the layout library has it, though the line was broken against
    // the room the container was offered (its min keeps that).
    static void ResolveLimitsIn(Item& it, bool mainRow, float space)
    {
        const Node& c = *it.node;
        if (c.m_noMinMax) return;
        const Value& mx = mainRow ? c.m_style.maxWidth : c.m_style.maxHeight;
        if (mx.unit == Unit::Percent) it.maxMain = mx.Resolve(space);
    }
    // Plain leaves have no limits but their padding and border.
    static void ResolveLimitsIn(PlainMainItem&, bool, float) {}
    // An item its line grows or shrinks is held at a percentage min and max
    // of its line's room (the container's inner main size, unless the line
    // knows other room: a content-sized container's held in its limits), as
    // the layout library holds it, where its hypothetical size keeps the
    // limits of the room the container was offered (and so do its mins
    // where the container is measured at a size across: OwnerMinsHold).
    static void ResolveFlexLimits(Item& it, const Frame& f, float space)
    {
        it.flexMin = it.minMain;
        it.flexMax = it.maxMain;
        const Node& c = *it.node;
        if (c.m_noMinMax) return;
        const bool mainRow = f.mainRow;
        const Value& mn = mainRow ? c.m_style.minWidth : c.m_style.minHeight;
        if (mn.unit == Unit::Percent && !f.ownerMins) it.flexMin = mn.Resolve(space);
        const Value& mx = mainRow ? c.m_style.maxWidth : c.m_style.maxHeight;
        if (mx.unit == Unit::Percent) it.flexMax = mx.Resolve(space);
    }
    static void ResolveFlexLimits(PlainMainItem&, const Frame&, float) {}

    static void NoteFlexed(Item& it, bool flexed) { it.flexed = flexed; }
    // Plain leaves take their whole size out of their line's room.
    static void NoteFlexed(PlainMainItem&, bool) {}

    static void CountAutoMargins(Line& line, const Item& it)
    {
        line.autoMargins += it.countedAutoMain;
    }
    // Plain leaves have no auto margins.
    static void CountAutoMargins(PlainLine&, const PlainMainItem&) {}

    // A length a little below `limit`, further than float error could take
    // two sums of the same lengths apart (an infinite room stays as it is).
    static float NearBelow(float limit)
    {
        return std::isfinite(limit) ? limit - std::fabs(limit) * 1e-5f : limit;
    }

    // Breaks items [begin, end) into lines appended to `lines`. In a
    // wrapping container an item that would pass the inner main size, with
    // the gap before it, starts a new line, unless it is the line's first;
    // with `kEachWithinTheLast` (a frame's `runningRoom`: BreakLinesOf),
    // each line after the first breaks within the length the one before it
    // came to.
    template <typename ItemRecord, typename Lines, bool kEachWithinTheLast = false>
    static void BreakLines(const ItemRecord* items, size_t begin, size_t end, const Frame& f, Lines& lines)
    {
        using LineRecord = typename Lines::value_type;
        float limit = f.breakRoom;
        float nearLimit = NearBelow(limit);
        LineRecord line{};
        line.begin = line.end = begin;
        for (size_t i = begin; i < end; ++i) {
            const ItemRecord& it = items[i];
            const float outer = HypMain(it) + (it.mLead + it.mTrail);
            const bool empty = line.end == line.begin;
            // No slack on the limit: the library breaks as soon as the sum
            // passes the room by any fraction, float error included, and it
            // adds that sum up from the left, the item's base size, its two
            // margins as one and then the gap to the line's length (which it keeps
            // with the item's base size and its margins' sum added as one,
            // below). The two sums differ by float error alone: the one from
            // the left is worked out only where the other comes near the
            // limit.
            if (f.wrap && !empty && IsDefined(limit) && line.used + f.gapMain + outer > nearLimit &&
                line.used + HypMain(it) + (it.mLead + it.mTrail) + f.gapMain > limit) {
                // The item that starts the next line has its auto margins
                // counted in this one's too, as the layout library counts
                // them: this line's free room is shared among them all.
                CountAutoMargins(line, it);
                if constexpr (kEachWithinTheLast) {
                    limit = NextLineRoom(f, items, line, limit);
                    nearLimit = NearBelow(limit);
                }
                lines.push_back(line);
                line = LineRecord{};
                line.begin = line.end = i;
            }
            // The line's length and the room left to share take the item's
            // two margins as one sum too, as the layout library takes them:
            // the float error then matches its own (words of 48.02 between
            // margins of 0.49 make a line of 49, not a float error past it).
            line.used += (line.end == line.begin ? 0.0f : f.gapMain) + outer;
            line.sumOuter += outer;
            CountAutoMargins(line, it);
            line.end = i + 1;
        }
        lines.push_back(line);
    }

    // The room the line after `line` breaks within, where each breaks
    // within the one before: the length `line` came to, held in the
    // container's limits, unless the container grows as an item and so
    // does some item of `line` (the room is then the one it was offered),
    // as the layout library breaks them (LimitRoom shares a line out so).
    template <typename ItemRecord, typename LineRecord>
    static float NextLineRoom(const Frame& f, const ItemRecord* items, const LineRecord& line, float room)
    {
        const int mainDim = f.mainRow ? 0 : 1;
        if (IsDefined(f.minInner[mainDim]) && line.used < f.minInner[mainDim]) return f.minInner[mainDim];
        if (IsDefined(f.maxInner[mainDim]) && line.used > f.maxInner[mainDim]) return f.maxInner[mainDim];
        if (f.growsAsItem)
            for (size_t i = line.begin; i < line.end; ++i)
                if (items[i].grow > 0) return room;
        return line.used;
    }

    // A container's lines, as its frame breaks them; the rare frame whose
    // lines break within the one before has its loop out of line.
    template <typename ItemRecord, typename Lines>
    [[gnu::always_inline]] static void BreakLinesOf(const ItemRecord* items, size_t begin, size_t end, const Frame& f,
                                                    Lines& lines)
    {
        if (f.runningRoom) [[unlikely]]
            BreakLinesEachWithinTheLast(items, begin, end, f, lines);
        else
            BreakLines(items, begin, end, f, lines);
    }
    template <typename ItemRecord, typename Lines>
    [[gnu::noinline, gnu::cold]] static void BreakLinesEachWithinTheLast(const ItemRecord* items, size_t begin,
                                                                         size_t end, const Frame& f, Lines& lines)
    {
        BreakLines<ItemRecord, Lines, true>(items, begin, end, f, lines);
    }

    // The sole flexible item of a row, in another direction than the row's,
    // grows from its basis of nothing held at no less than its padding and
    // border as the row reads them (`read`), as the layout library holds
    // it, and its box comes to no less than them as its own direction reads
    // them (`own`). Where its share of the room reaches `read`, its line
    // counts that share, though its box may reach past it to `own`; where
    // the share falls short (or the line has no room for it), the layout
    // library leaves it at its basis of nothing in its line, and its box at
    // `own` (a row reading 16 of an item's padding where the item reads 4
    // justifies its items as if it took nothing of 15.5 of room, and it
    // comes out 4 wide). A line that counts its items at their targets
    // (LineSpacing) counts it at nothing only where it fills the line.
    template <typename ItemRecord, typename LineRecord>
    [[gnu::noinline, gnu::cold]] static void SoleToOwnPadding(ItemRecord& it, LineRecord& line, const Frame& f,
                                                              float own, float read)
    {
        const size_t count = line.end - line.begin;
        const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
        const float room = f.inner[0] - gaps - (line.sumOuter - HypMain(it));
        const float share = room > 0 ? room * it.grow / std::max(it.grow, 1.0f) : 0.0f;
        const float others = line.used - it.target;
        if (share + kEpsilon >= read) {
            if (!(it.target > share + kEpsilon) || !SameFloat(it.target, it.pbMain)) return;
            line.used = others + share;
            it.target = it.pbMain = own;
            return;
        }
        // (A share below 1 held short of `read` in room that passes it
        // leaves the library growing the item by no factor at all.)
        if (room >= read || it.target > it.pbMain) return;
        line.used = others + (room > 0 ? 0.0f : own);
        it.target = it.pbMain = own;
    }

    // Resolves each line's flexible lengths into the room it has less its
    // gaps and sets its used main size from the results. Returns the longest
    // line's, which sizes a container sized by its content.
    template <typename ItemRecord, typename LineRecord>
    static float ResolveLines(ItemRecord* items, LineRecord* lines, size_t lineCount, const Frame& f)
    {
        const int mainDim = f.mainRow ? 0 : 1;
        float maxLineMain = 0;
        for (size_t l = 0; l < lineCount; ++l) {
            LineRecord& line = lines[l];
            const float space = LineSpace(f, mainDim, line.used, lineCount);
            const size_t count = line.end - line.begin;
            const float gaps = count > 1 ? f.gapMain * static_cast<float>(count - 1) : 0.0f;
            if (f.itemLimits) {
                // Percentage limits refer to what items that want less than
                // nothing (by negative margins) want, not to the room of none
                // they grow into, as the layout library resolves them.
                const float wantedSpace = line.used < 0 ? LineSpace(f, mainDim, line.used, lineCount, false) : space;
                const float limitRoom = LimitRoom(f, mainDim, wantedSpace, line.used, items + line.begin, count);
                if (!SameFloat(limitRoom, f.inner[mainDim]) || LimitsTakeGrowingRoom(limitRoom, space))
                    for (size_t i = line.begin; i < line.end; ++i) ResolveLimitsIn(items[i], f.mainRow, limitRoom);
                for (size_t i = line.begin; i < line.end; ++i)
                    ResolveFlexLimits(items[i], f, limitRoom);
            }
            // A line whose room is what its items take (a container sized
            // by its content, or laid out at the size they gave it) leaves
            // nothing to share, though its two sums of them differ by float
            // error.
            const bool ownRoom = space == line.used;
            float room = ownRoom ? line.sumOuter : space - gaps;
            // Given its main size exactly, a container whose min is below its
            // padding and border shares out the less than no room that
            // leaves (FillLimits), as the layout library does: its first
            // pass stops items at nothing, and its second has them lose their
            // shrink factor times their basis where no shrinking is left.
            if (f.freeInner[mainDim] < 0.0f && IsDefined(f.minInner[mainDim])) [[unlikely]]
                room = f.freeInner[mainDim] - gaps;
            ResolveFlexibleLengths(items + line.begin, count, line.sumOuter, room);
            float used = gaps;
            for (size_t i = line.begin; i < line.end; ++i) {
                const ItemRecord& it = items[i];
                used += it.target + it.mLead + it.mTrail;
            }
            line.used = used;
            maxLineMain = std::max(maxLineMain, used);
        }
        return WrapContent(f, mainDim, lineCount, maxLineMain);
    }

    // Resolves the main sizes of a line's `count` items into `space` (the
    // line's room less its gaps) in the layout library's two passes, not
    // the browsers' loop: the first takes the items that their limits stop
    // out of the sharing, the second gives every flexible item its share of
    // what is then left, held within its limits. An item the first pass
    // stopped is worked out again by the second; where no shrinking is left
    // to share, a shrinking item loses its own shrink factor times its basis.
    // Each item the first pass stops leaves the factor totals without its
    // own before the next item's share is taken from them, as the layout
    // library takes it.
    // `sumHyp` is the line's sum of outer hypothetical sizes, taken when the
    // line was broken. Grow factors summing below one count as one, so they
    // share out only their fraction of the free space.
    template <typename ItemRecord>
    static void ResolveFlexibleLengths(ItemRecord* items, size_t count, float sumHyp, float space)
    {
        const float free = IsDefined(space) ? space - sumHyp : 0.0f;
        float totalGrow = 0, totalShrink = 0;
        bool mayBeHeld = false; // some item's limits could stop it growing (HeldWhenGrown)
        for (size_t i = 0; i < count; ++i) {
            totalGrow += items[i].grow;
            totalShrink += items[i].shrink * items[i].basis;
            mayBeHeld |= HeldWhenGrown(items[i]);
        }
        if (totalGrow > 0 && totalGrow < 1) totalGrow = 1;
        // The share an item would take of `room` against the factor totals.
        const auto share = [](const ItemRecord& it, float room, float grows, float shrinks, bool& flexes) {
            const float base = HypMain(it);
            flexes = false;
            if (room < 0) {
                const float scaled = it.shrink * base;
                if (scaled == 0) return base;
                flexes = true;
                return shrinks == 0 ? base - scaled : base + room / shrinks * scaled;
            }
            if (room > 0 && it.grow != 0) {
                flexes = true;
                return base + room / grows * it.grow;
            }
            return base;
        };
        float delta = 0;
        float grows = totalGrow, shrinks = totalShrink;
        // The first pass stops no item where there is nothing to share, nor
        // where the line grows and no item's limits can hold its share back
        // (it grows from a hypothetical size within them): most lines, which
        // skip it.
        // (Infinite factors share out no number: those lines take it.)
        const bool noneStopped = !(free < 0) && (!(free > 0) || (!mayBeHeld && std::isfinite(totalGrow)));
        for (size_t i = 0; i < count && !noneStopped; ++i) {
            const ItemRecord& it = items[i];
            bool flexes;
            float wanted = share(it, free, grows, shrinks, flexes);
            if (!flexes) continue;
            // With no shrinking to share out (no item has a basis to shrink
            // in proportion to), the layout library's first pass divides the
            // overflow by nothing: an item that has a size to shrink wants an
            // endless one, and its max stops it there (which can leave the
            // second pass nothing to shrink). The second takes each one's
            // factor times its size off it and holds it.
            if (free < 0 && shrinks == 0) wanted = std::numeric_limits<float>::infinity();
            const float held = ClampFirstShare(it, wanted);
            if (held == wanted) continue;
            delta += held - HypMain(it);
            // An item its limits stop takes out of the shrink total what it
            // put in: its factor times its basis, not its held size.
            if (free < 0) shrinks -= it.shrink * it.basis;
            else grows -= it.grow;
        }
        const float left = free - delta;
        if (left < 0 && shrinks < 0) {
            ShrinkFreezingHeldItems(items, count, free);
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            ItemRecord& it = items[i];
            bool flexes;
            const float wanted = share(it, left, grows, shrinks, flexes);
            it.target = flexes ? ClampFlexed(it, wanted) : KeepMain(it, HypMain(it));
            NoteFlexed(it, flexes);
        }
    }

    // The first pass takes each item its limits stop out of the shrink total
    // by subtracting what it put in. Once it has taken out every item that
    // put anything in, the float remainder can come out below zero, and the
    // second pass, dividing the overflow by it, would throw the items
    // billions of pixels past their room (as the layout library does). Such
    // a line is resolved as flexible lengths are meant to be: each item
    // shrinks by its share of the overflow left, weighed by its factor times
    // its basis; an item its limits hold is frozen there and the overflow
    // then left is shared again among the others, until none is held. An
    // item with no such weight, or one its min holds above its basis, keeps
    // its hypothetical size, and no item grows.
    template <typename ItemRecord>
    static void ShrinkFreezingHeldItems(ItemRecord* items, size_t count, float free)
    {
        struct State {
            bool frozen;
            float wanted;
        };
        // Only lines that overflow so come here: the scratch costs no layout
        // that stays within its room.
        std::vector<State> state(count);
        for (size_t i = 0; i < count; ++i) {
            ItemRecord& it = items[i];
            const bool flexible = it.shrink * it.basis > 0 && it.basis >= HypMain(it);
            state[i] = {!flexible, HypMain(it)};
            it.target = flexible ? HypMain(it) : KeepMain(it, HypMain(it));
            NoteFlexed(it, flexible);
        }
        for (;;) {
            float overflow = free, weights = 0;
            for (size_t i = 0; i < count; ++i) {
                const ItemRecord& it = items[i];
                if (state[i].frozen) overflow -= it.target - HypMain(it);
                else weights += it.shrink * it.basis;
            }
            if (!(weights > 0)) return;
            float violation = 0;
            for (size_t i = 0; i < count; ++i) {
                ItemRecord& it = items[i];
                if (state[i].frozen) continue;
                state[i].wanted = HypMain(it) + std::min(overflow, 0.0f) * (it.shrink * it.basis / weights);
                it.target = ClampFlexed(it, state[i].wanted);
                violation += it.target - state[i].wanted;
            }
            // Held up at their mins the items gave back room: those freeze;
            // held down at their maxes, those do.
            bool froze = false;
            for (size_t i = 0; i < count; ++i) {
                const ItemRecord& it = items[i];
                if (state[i].frozen) continue;
                const bool held = violation > 0 ? it.target > state[i].wanted : it.target < state[i].wanted;
                if (held) state[i].frozen = froze = true;
            }
            if (!froze) return;
        }
    }
};

// Container's work for a container whose children are all plain leaves
// (Flex_PlainLeaves.cpp).
Size LayoutPlainLeaves(Node& n, const Edges& e, Direction dir, const Shared::Frame& f, bool perform);

} // namespace flex::layout
