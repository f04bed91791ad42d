#pragma once
// A node of the flexible-box layout: its style, its place in a tree, its
// cached measurements and its computed box. Defaults are those of the engine's
// panels, not of CSS: column direction, shrink 0, align-content flex-start,
// relative positioning, border-box sizing and no automatic minimum size.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Flex/Flex_Types.h"

namespace flex {

class Node;

// A count of the results worked out on a thread so far, which stamps when
// each of a node's results was worked out or taken again. Sixty-four bits:
// a game laying its panels out every frame works out a hundred thousand
// results a second or more, which would wrap thirty-two bits within hours,
// and a stamp from before the wrap would then read as newer than the
// layout running.
using ResultCount = uint64_t;

// The layout steps that read and write a node's internals.
namespace layout {
struct Shared;
struct LayoutAlgorithm;
struct PlainLeafPath;

enum PhysicalEdge { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

// A node's margins, paddings and borders on the physical edges, as the
// layout resolves them; declared here because a node whose edges hold no
// percentage keeps its own, for the layout to read in place.
struct Edges {
    float margin[4];
    bool marginAuto[4];
    float padding[4];
    float border[4];

    float PaddingBorder(int edge) const { return padding[edge] + border[edge]; }
    float PaddingBorderAxis(bool row) const
    {
        return row ? PaddingBorder(kLeft) + PaddingBorder(kRight) : PaddingBorder(kTop) + PaddingBorder(kBottom);
    }
    float MarginAxis(bool row) const { return row ? margin[kLeft] + margin[kRight] : margin[kTop] + margin[kBottom]; }
};
} // namespace layout

// One configuration is shared by every node of a tree; the point scale factor
// rounds computed boxes to the pixel grid (0 = no rounding).
struct Config {
    float pointScaleFactor = 1.0f;
};

// Measures a leaf's content inside an available content size (undefined under
// mode Undefined). Returns the content size, padding and border excluded.
using MeasureFunc = Size (*)(Node* node, float width, MeasureMode widthMode, float height, MeasureMode heightMode);

// The sizes come right after the enumerations: with them they fill the cache
// line a layout reads of every item's style.
struct Style {
    Direction direction = Direction::Inherit;
    FlexDirection flexDirection = FlexDirection::Column;
    Justify justifyContent = Justify::FlexStart;
    Align alignContent = Align::FlexStart;
    Align alignItems = Align::Stretch;
    Align alignSelf = Align::Auto;
    PositionType positionType = PositionType::Relative;
    Wrap flexWrap = Wrap::NoWrap;
    Display display = Display::Flex;
    Value width = Value::AutoValue();
    Value height = Value::AutoValue();
    float flex = kUndefined;
    float flexGrow = kUndefined;
    float flexShrink = kUndefined;
    Value flexBasis = Value::AutoValue();
    Value margin[kEdgeCount];
    Value position[kEdgeCount];
    Value padding[kEdgeCount];
    float border[kEdgeCount] = {kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
                                kUndefined, kUndefined, kUndefined, kUndefined};
    float gap[kGutterCount] = {kUndefined, kUndefined, kUndefined};
    Value minWidth, minHeight, maxWidth, maxHeight;
    float aspectRatio = kUndefined;
};

// Physical edges of a computed box: left, top, right, bottom.
struct BoxEdges {
    float e[4] = {0, 0, 0, 0};
};

struct Layout {
    float left = 0, top = 0, width = kUndefined, height = kUndefined;
    BoxEdges margin, border, padding;
    Direction direction = Direction::Inherit;
    bool hadOverflow = false;
};

// Aligned to a cache line, so the fields a pass touches in a leaf share one.
class alignas(64) Node {
public:
    explicit Node(Config* config);
    ~Node(); // unlinks from the parent; the children are left parentless
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Config* GetConfig() const { return m_config; }
    void* GetContext() const { return m_context; }
    void SetContext(void* context) { m_context = context; }

    // Tree. A node has at most one parent; inserting a node that has one is
    // the caller's error to refuse (InsertChild returns false).
    bool InsertChild(Node* child, size_t index);
    bool RemoveChild(Node* child);
    void RemoveAllChildren();
    size_t ChildCount() const { return m_children.size(); }
    Node* Child(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    Node* Parent() const { return m_parent; }

    void SetMeasureFunc(MeasureFunc func);
    MeasureFunc GetMeasureFunc() const { return m_measure; }
    bool HasMeasureFunc() const { return m_measure != nullptr; }

    // Marks this node and its ancestors for layout and drops their cached
    // measurements.
    void MarkDirty();
    bool IsDirty() const { return m_dirty; }

    const Style& GetStyle() const { return m_style; }
    // Replaces the style; marks the node dirty when anything changed.
    void SetStyle(const Style& style);
    // Applies an edit to the style and marks the node dirty when it changed
    // anything (for example: node.EditStyle([&](Style& s){ s.flexGrow = 1; })).
    template <typename F>
    void EditStyle(F&& edit)
    {
        Style copy = m_style;
        edit(copy);
        SetStyle(copy);
    }

    // Resolved style values with the defaults the `flex` shorthand implies.
    float ResolvedFlexGrow() const;
    float ResolvedFlexShrink() const;
    Value ResolvedFlexBasis() const;

    // Lays out the tree under this node inside an owner size (undefined for
    // either lets the node size itself), then rounds it to the pixel grid.
    void CalculateLayout(float ownerWidth, float ownerHeight, Direction direction);

    // The computed box, relative to the parent (rounded when the
    // configuration's scale is not 0).
    const Layout& GetLayout() const { return m_layout; }
    // Distance from the parent's right and bottom edges (from the owner size
    // for a root that was given one).
    float LayoutRight() const;
    float LayoutBottom() const;

private:
    friend struct layout::Shared;
    friend struct layout::LayoutAlgorithm;
    friend struct layout::PlainLeafPath;
    friend struct GridRounding;

    struct CacheEntry {
        float width, height;
        MeasureMode widthMode, heightMode;
        float ownerWidth, ownerHeight;
        Direction direction;
        float resultWidth, resultHeight;
        // The sizes as asked, before a room below nothing came to nothing:
        // a later request is told from this one by the room it offered.
        float rawWidth, rawHeight;
    };
    static constexpr int kMeasureCacheSize = 8;
    static constexpr int8_t kNoneAnswered = -2;

    void InvalidateCaches();
    // Works m_ownerFree out again from the style and the children's, and
    // tells the parent where it changed; counts a child that is not
    // owner-free in (sign 1) or out (-1).
    void RefreshOwnerFree();
    void CountBoundChild(int sign);

    // A plain leaf in a container of plain leaves: its main axis as
    // resolved, and the values a pass reads and writes, nothing more (the
    // flexible lengths work on records of their own).
    struct PlainItem {
        Node* node;
        float mainOffset; // from the container's edge, for the main size placed at
        float mainExtent; // the border-box main size
        float target;     // the resolved main size
        float mLead, mTrail, cLead, cTrail;
        float pbCross;
        float cross;
        Value crossStyle; // the style's cross size
        Direction dir : 8;
        Align align : 8;
        bool needsStretch;
    };
    struct PlainLine {
        size_t begin, end;
        float used;
        float sumOuter;
        float cross;
        // The largest outer cross size among the line's leaves that are not
        // sized by a percentage, while the container's cross size is not
        // known exactly.
        float fixedCross;
    };
    // A child as the general path fills its container's item record from
    // it on every pass: what stays the same until a child or a style
    // changes, for the direction the container was laid out in. Its
    // padding and border along the main axis hold only where none of its
    // edges is a percentage (fixedMain).
    struct ItemFacts {
        enum Kind : uint8_t { kInFlow, kAbsolute, kHidden };
        Node* node;
        float grow, shrink;
        float pbMain;
        Direction dir : 8;
        Align align : 8;
        Kind kind;
        bool fixedMain;
        // Which margins are auto, read in the container's direction.
        bool autoMainLead, autoMainTrail, autoCrossLead, autoCrossTrail;
        // How many of its main-axis margins its line counts as auto when it
        // shares out its free room (AutoMarginsCounted).
        uint8_t countedAutoMain;
    };
    // What a container of plain leaves resolved its main axis against.
    struct PlainKey {
        Direction dir;
        MeasureMode mode;
        float inner, minInner, maxInner;
    };
    // What it placed its items along the main axis for: its main size, and
    // its padding and border on that axis and at its leading edge.
    struct PlainMainPlace {
        float mainSize, pbMain, leadPB;
    };

    // What every pass reads and writes of a leaf, in the node's first cache
    // line: the children the rounding walks, the line index, the marks, the
    // unrounded results of the last layout and the rounded box callers see.
    std::vector<Node*> m_children;
    int32_t m_lineIndex = 0;
    bool m_dirty = true;
    // The direction whose fixed edges a plain leaf's computed layout holds,
    // its overflow flag false (Inherit: none known). A byte, so the line
    // holds it too.
    Direction m_storedPlainEdges : 8 = Direction::Inherit;
    // Whether a measure function is set, and whether the node has children:
    // the rounding asks both of every node, in one byte each rather than
    // through the function's line and the children's two pointers.
    bool m_measured = false;
    bool m_hasChildren = false;
    float m_left = 0, m_top = 0, m_width = kUndefined, m_height = kUndefined;
    Layout m_layout;
    MeasureFunc m_measure = nullptr;

    // What a layout reads of a node on every pass, worked out when its style
    // or its direction changes, next to each other so a pass touches few
    // lines of each node. Then the style itself, then what a pass needs
    // rarely.

    // The style's factors, basis and usable aspect ratio with the shorthand
    // and the limits applied.
    float m_grow = 0.0f, m_shrink = 0.0f;
    Value m_basis = Value::AutoValue();
    float m_aspectRatio = kUndefined;
    // The length the style sizes the node at along a row (0) and a column
    // (1), its size or the min and max that fix it (DimensionValue): the
    // limits lie lines further down the style, and a container asks this
    // of each item several times a pass.
    Value m_dimension[2] = {Value::AutoValue(), Value::AutoValue()};
    // The gap between items along a row (0) and along a column (1).
    float m_itemGap[2] = {0.0f, 0.0f};
    // The style sets no min or max size (most do not, and skip their clamps).
    bool m_noMinMax = true;
    // No margin, padding, min or max size of the style is a percentage, nor
    // one of a node's below it: the node's size does not depend on its
    // owner's. (An item's percentage limits refer to its container's own
    // owner, as the layout library resolves them; and a container's result
    // follows those of its items, which within a layout answer requests
    // under any owner.)
    bool m_ownerFree = true;
    // As an item with limits, its container's main size was not given
    // exactly when it last set the item up: handed a size along its line,
    // the item's min then wins over a max below it (BoundExact).
    bool m_minWinsAlongLine = false;
    // The style places the node, as a leaf, with nothing but fixed edges and
    // its sizes: in flow, displayed, no aspect ratio, no baseline alignment,
    // no min or max size, margins neither auto nor percentages, paddings no
    // percentages, and no insets that would move it.
    bool m_plainLeafStyle = true;

    // The style's edges mapped onto the physical ones for one direction, and
    // its axes in that direction, kept until the style or the direction
    // changes. The edges are resolved here once (borders always, margins and
    // paddings when none is a percentage: then they do not depend on the
    // owner); the style values they come from are kept with the rarely read
    // fields below.
    bool m_edgeStyleValid = false;
    Direction m_edgeStyleDirection = Direction::Inherit;
    bool m_edgePercent = true;
    bool m_edgeHasInset = false;
    bool m_axisMainRow = false, m_axisWrap = false;
    int8_t m_axisMainLead = 0, m_axisCrossStart = 0;
    layout::Edges m_fixedEdges{};

    // Whether every child is a plain leaf, worked out when first needed
    // after the caches were last dropped.
    bool m_leavesOnlyKnown = false;
    bool m_leavesOnly = false;
    // Whether every child is a plain leaf of a plain style (see
    // m_plainLeafStyle) in a container that aligns none on a baseline: such
    // a container is laid out through compact item records. Known and
    // dropped together with m_leavesOnly.
    bool m_plainLeaves = false;
    // A container of plain leaves keeps its item records and lines with the
    // main axis resolved for m_plainKey, until its caches are dropped.
    bool m_plainValid = false;
    // Its items' main offsets and whether a line overflows hold for
    // m_plainPlace, until the main axis is resolved again.
    bool m_plainPlaced = false;
    bool m_plainMainOverflow = false;
    // Its leaves not sized by a percentage hold their cross sizes for a
    // cross size not known exactly (the last cross sizing was for one).
    bool m_plainOpenCross = false;
    PlainKey m_plainKey{};
    float m_plainMaxLineMain = 0.0f;
    PlainMainPlace m_plainPlace{};
    std::vector<PlainItem> m_plainItems;
    std::vector<PlainLine> m_plainLines;

    // The inputs and size of the last full layout, and of recent measurements.
    bool m_hasLayoutCache = false;
    // The result whose work last sized the node's descendants, as from
    // scratch it would have (LayoutAlgorithm::NoteTakenAgain): -1 the
    // layout cache's, else a measurement's slot (kNoneAnswered: none yet).
    int8_t m_lastAnswered = kNoneAnswered;
    // Whether a leaf's layout cache copies a measurement that answered its
    // request only as the layout library lets a like request answer it
    // (LayoutAlgorithm::LooselyFromEarlierLayout).
    bool m_layoutCacheLoose = false;
    // Whether a leaf's layout cache copies a measurement that answered its
    // request, rather than a layout worked out for it
    // (LayoutAlgorithm::LeafLayoutCacheTaken).
    bool m_layoutCacheCopied = false;
    // Whether a plain leaf with percentages was last measured by a
    // measurement taken under an owner of other sizes
    // (LayoutAlgorithm::MeasurePercentLeaf): its box then holds limits of
    // that owner's room, not of its container's.
    bool m_measuredUnderOtherOwner = false;
    CacheEntry m_layoutCache{};
    int m_measureCount = 0;
    int m_measureNext = 0;
    // How far past m_basisMade its own base size last came to another, as
    // counts of results, plus one; 0: it came to it before then
    // (LayoutAlgorithm::OwnBasisMoved). (In the room the counts leave: the
    // fields down to the children's facts below share one line.)
    uint32_t m_ownBasisMovedPast = 0;

    // What a layout reads of the children on every pass, worked out with
    // m_leavesOnly and dropped with it: the sole child that both grows and
    // shrinks (Shared::SoleFlexChild), whether a child aligns itself on the
    // baseline, and whether a displayed child is static (its absolute
    // children are placed by an ancestor's block). (The flags after the
    // tags below, in the room they leave.)
    const Node* m_soleFlexChild = nullptr;
    // What a pass writes of every item its container sizes: the flex base
    // size it came to and the layout it came to it in, and the height it
    // came to the last time its container sized it, measured or laid out.
    // Here beside the lookups' line rather than among the rarely read
    // fields below, so sizing an item writes one line near those a pass
    // reads instead of two far from them.
    uint32_t m_basisGeneration = 0;
    float m_takenBasis = 0.0f;
    // When it first came to it in that layout, as the count of results
    // worked out so far (m_measureMade).
    ResultCount m_basisMade = 0;
    // The last base size it came to of its own (LayoutAlgorithm::TakenBasis).
    float m_ownBasis = 0.0f;
    float m_lastHeight = kUndefined;
    uint32_t m_lastHeightGeneration = 0;
    // A byte of each measurement's request (LayoutAlgorithm::MeasureTag),
    // on this line with the count: a lookup that wants exactly its request
    // rules out the measurements that cannot be it without reading them,
    // and from scratch, where none can, reads none.
    uint8_t m_measureTags[kMeasureCacheSize] = {};
    bool m_childOnBaseline = false;
    bool m_staticChild = false;
    // The largest outer size across of the items, measured at an exact main
    // size in one line, where every item's size across is a length in points
    // (LayoutAlgorithm::MeasureFixedCross) and so the same under any owner:
    // kept for the direction it was worked out in, dropped with the facts
    // above.
    bool m_fixedCrossKnown = false;
    Direction m_fixedCrossDirection : 8 = Direction::Inherit;
    float m_fixedCrossOuter = 0.0f;

    // On a line of its own, so the fields every pass reads come in one.
    alignas(64) Style m_style;
    CacheEntry m_measureCache[kMeasureCacheSize]{};

    // What m_ownerFree says of the style alone, and how many children are
    // not owner-free.
    bool m_styleOwnerFree = true;
    int32_t m_boundChildren = 0;

    // Read when the edges are mapped again or resolved against an owner.
    Value m_edgeMargin[4];
    Value m_edgePadding[4];
    Value m_edgePosition[4];

    // The layout whose measurements a leaf with percentage edges keeps
    // (MeasurePercentLeaf).
    uint32_t m_percentLeafGeneration = 0;
    // The base size its aspect ratio gave it from a size across, and the
    // layout it did so in.
    uint32_t m_ratioBasisGeneration = 0;
    float m_ratioBasisFrom = 0.0f;
    float m_ratioBasis = 0.0f;
    // The length with its margins that size came from where its ratio
    // gave it from a stretched size across (undefined otherwise).
    float m_ratioBasisLength = kUndefined;
    // The width its percentage margins referred to when its own size across
    // gave that basis (undefined where none did).
    float m_ratioBasisMarginRef = kUndefined;
    // When that basis was worked out, stamped as a result is: one worked out
    // under a result of an ancestor's taken again in a later layout counts
    // as that layout's (StretchedRatioBasis).
    ResultCount m_ratioBasisMade = 0;
    // The width the node's percentage margins referred to (undefined for
    // none) when its basis was first taken in the layout of
    // m_basisMarginsGeneration (written only for a node with percentage
    // edges).
    uint32_t m_basisMarginsGeneration = 0;
    float m_basisMarginsRef = 0.0f;
    // The room an absolute box with a percentage limit on a side its content
    // sizes was last laid out in, and the size it came to, in the layout it
    // was so laid out (LayoutAlgorithm::KeptAbsoluteLayout). Few nodes are
    // such boxes: it is allocated for those alone, as m_noRoom below.
    struct KeptAbsolute {
        uint32_t generation = 0;
        float room[2] = {0.0f, 0.0f};
        MeasureMode mode[2] = {MeasureMode::Undefined, MeasureMode::Undefined};
        float size[2] = {0.0f, 0.0f};
    };
    std::unique_ptr<KeptAbsolute> m_keptAbsolute;

    // The last few requests that offered a container with percentage edges
    // no room and what each came to, oldest first, stamped as a result is
    // when it came to it (LayoutAlgorithm::NoRoomMeasuredEarlier): the
    // layout library keeps each as a measurement, so a later request
    // finds an earlier one though others came between. Few nodes ever
    // keep one: it is allocated for those alone, and the others' records
    // stay smaller.
    struct NoRoomResult {
        static constexpr int kKept = 4;
        int count = 0;
        ResultCount made[kKept]{};
        CacheEntry entry[kKept]{};
    };
    std::unique_ptr<NoRoomResult> m_noRoom;

    // The layout that worked out, or last took again, the layout cache's
    // result and each measurement's (LayoutAlgorithm::KeptFromEarlierLayout):
    // read only for a node that is not owner-free. It is written only for
    // such a node too, except where writing it costs less than testing
    // whether the node is one.
    uint32_t m_layoutCacheGeneration = 0;
    uint32_t m_measureGenerations[kMeasureCacheSize] = {};

    // A container on the general path keeps its children's unchanging
    // facts for m_itemFactsDirection (Inherit: none since its caches were
    // last dropped), so filling its items reads one compact array rather
    // than each child's style and edge lines; read once a pass, so kept
    // here with the rarely read fields.
    Direction m_itemFactsDirection : 8 = Direction::Inherit;
    // Whether no item among them has an aspect ratio, an auto margin or an
    // inset, nor is aligned on the baseline, learnt with them (a container
    // that does not wrap is then laid out without the tests of those).
    bool m_itemsPlain = false;
    // Whether this root was last laid out with no direction given: its
    // lines then count its items' auto margins otherwise (AutoMarginsCounted).
    // (In the room after the flag above: the record stays a line shorter.)
    bool m_laidOutWithoutDirection = false;
    std::vector<ItemFacts> m_itemFacts;

    Config* m_config;
    void* m_context = nullptr;
    Node* m_parent = nullptr;
    float m_ownerWidth = kUndefined, m_ownerHeight = kUndefined;
    float m_roundedScale = kUndefined;

    // The last layout that took one of this node's results again, and
    // which it took in it (a bit each: the layout cache's first, then the
    // measurements' slots); and the last that laid it out, placing its
    // children.
    uint32_t m_keptGeneration = 0;
    uint32_t m_keptResults = 0;
    uint32_t m_placedGeneration = 0;

    // When each result was worked out, as the count of results worked out
    // so far, and when the work for it began (what its descendants kept in
    // between, they kept for it). A descendant's result made for one of the
    // node's that is taken again is one the descendant would have worked
    // out in this layout from scratch.
    ResultCount m_layoutCacheBegun = 0, m_layoutCacheMade = 0;
    // A container's layout counts as begun with the layout it is worked
    // out in; this is when its own pass for it began, what its items took
    // before that they took for other requests.
    ResultCount m_layoutCacheWorkBegun = 0;
    // When each result was first taken again in the last layout that took
    // it again (0: never), as the count of results worked out so far: what
    // its descendants kept for it, they would from scratch have worked out
    // then, under whatever result of an ancestor's it was taken again for;
    // the first request a layout answers with it is the one from scratch
    // would have worked it out for. The layout cache's is on the line of
    // the stamps above, which a layout worked out writes with it; the
    // measurements' beside the stamps of theirs below.
    ResultCount m_layoutCacheTaken = 0;
    // The layout cache's result whose items were moved into the box its
    // limits held it at (LayoutAlgorithm::PlaceInHeldBox), and the one
    // whose items were moved into the box its line counted it at
    // (LayoutAlgorithm::BoxToCount).
    ResultCount m_heldPlacement = 0, m_countedPlacement = 0;
    // When a measured leaf under it last lost its measurements to be laid
    // out afresh at a held size (LayoutAlgorithm::LayOutHeldLeavesAtContent):
    // its results worked out before then read those measurements, which
    // from scratch would be there again for them.
    ResultCount m_leafMeasurementsDropped = 0;
    ResultCount m_measureBegun[kMeasureCacheSize] = {};
    ResultCount m_measureMade[kMeasureCacheSize] = {};
    ResultCount m_measureTaken[kMeasureCacheSize] = {};
    // When each measurement of a node whose result follows its owner first
    // answered, in the last layout that took it so, a request under an
    // owner of another width than it was worked out under (0: never), as the layout library
    // lets it within a layout: its owner's results worked out around that
    // request lean on it (LayoutAlgorithm::MeasuredFromMeasurementBefore).
    ResultCount m_measureTakenElsewhere[kMeasureCacheSize] = {};
    // When the baseline first read under the result in m_lastAnswered
    // was read (that result's count of results worked out, as
    // m_measureMade counts), and that baseline (m_baselineRead), in the
    // layout that worked the result out. A result taken again in a later
    // layout leaves its descendants sized as they were then, so what its
    // container would read from them is that baseline.
    ResultCount m_baselineReadUnder = 0;
    // The base size it first came to of its own in the layout that stamped
    // m_basisMade (m_firstOwnBasis), and that stamp
    // (LayoutAlgorithm::BasisAsFirstTaken).
    ResultCount m_firstOwnBasisMade = 0;
    // When it last started its line from nothing as its sole flexing item
    // (LayoutAlgorithm::TakeSoleBasis), and first did in that layout, as
    // m_measureMade counts.
    ResultCount m_soleShareMade = 0;
    ResultCount m_firstSoleShareMade = 0;
    // When it last came to its own base size again, unchanged, after such a
    // start (LayoutAlgorithm::TakeOwnAgainAfterShare).
    ResultCount m_ownAgainAfterShare = 0;
    // (The floats after the counts: none pads the record out but the last.)
    float m_baselineRead = 0.0f;
    float m_firstOwnBasis = 0.0f;
    // Its own base size while m_ownBasis is left undefined by a start from
    // nothing (TakeSoleBasis).
    float m_ownBasisBeforeShare = 0.0f;
};

// True while a layout runs on this thread: measure functions run inside it and
// must not change the tree being laid out.
bool LayoutInProgress();

// Sets this thread's count of results worked out (ResultCount), so that a
// test can lay trees out across the counts a narrower count would wrap at.
void SetResultCountForTests(ResultCount count);

} // namespace flex
