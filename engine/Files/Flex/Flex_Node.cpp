// Flexible-box nodes: tree links, style edits and the dirty marks that keep
// cached measurements honest.

#include "engine/Files/Flex/Flex_Node.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Flex/Flex_Internal.h"

namespace flex {

// The config pointer is stored as given, and the destructor does not delete it.
Node::Node(Config* config) : m_config(config) {}

// Nodes do not own each other: destroying one unlinks it on both sides and deletes no child. Going
// through RemoveChild also keeps the parent's count of bound children right and marks its
// ancestors dirty.
Node::~Node()
{
    if (m_parent != nullptr) m_parent->RemoveChild(this);
    for (Node* child : m_children) child->m_parent = nullptr;
}

// An index equal to the child count appends. A child that still has a parent is refused, not
// moved, so it must be removed from there first; a refusal changes nothing.
bool Node::InsertChild(Node* child, size_t index)
{
    if (child == nullptr || child->m_parent != nullptr || child == this || index > m_children.size()) return false;
    // A node that is its own ancestor would make the tree a cycle.
    for (Node* up = this; up != nullptr; up = up->m_parent)
        if (up == child) return false;
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->m_parent = this;
    m_hasChildren = true;
    // m_boundChildren holds how many children have m_ownerFree false. A child is counted once
    // here; later flips of its flag reach the count through RefreshOwnerFree, which needs m_parent
    // set.
    if (!child->m_ownerFree) CountBoundChild(1);
    MarkDirty();
    return true;
}

bool Node::RemoveChild(Node* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return false;
    m_children.erase(it);
    m_hasChildren = !m_children.empty();
    child->m_parent = nullptr;
    if (!child->m_ownerFree) CountBoundChild(-1);
    MarkDirty();
    return true;
}

void Node::RemoveAllChildren()
{
    if (m_children.empty()) return;
    for (Node* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    m_hasChildren = false;
    // Children are not counted off singly: with none left the count is zero, and one refresh tells
    // the ancestors if the flag flipped.
    m_boundChildren = 0;
    RefreshOwnerFree();
    MarkDirty();
}

// Setting the function already set keeps the cached measurements, so a change in what that
// function would return needs a MarkDirty of its own.
void Node::SetMeasureFunc(MeasureFunc func)
{
    if (m_measure == func) return;
    m_measure = func;
    m_measured = func != nullptr;
    MarkDirty();
}

// Only the marks and counts are reset; old entries stay in place but are out of reach, as searches
// stop at m_measureCount. The edge values taken from the style survive, since only SetStyle makes
// them stale.
void Node::InvalidateCaches()
{
    m_hasLayoutCache = false;
    m_leavesOnlyKnown = false;
    m_plainValid = false;
    m_itemFactsDirection = Direction::Inherit;
    m_measureCount = 0;
    m_measureNext = 0;
}

void Node::MarkDirty()
{
    // Every ancestor's measurements depended on this node; walk all the way up
    // even past nodes already marked, whose caches may have been refilled by
    // measurements since.
    for (Node* node = this; node != nullptr; node = node->m_parent) {
        node->m_dirty = true;
        // Only the chain of ancestors loses its caches; siblings and descendants keep theirs.
        node->InvalidateCaches();
    }
}

namespace {

// NaN is unequal even to itself, so without the second test a style with a NaN field would differ
// from its own copy, and setting it again would drop caches each time.
bool SameFloatValue(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameValues(const Value* a, const Value* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

bool SameFloats(const float* a, const float* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (!SameFloatValue(a[i], b[i])) return false;
    return true;
}

bool AnyPercent(const Value* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (values[i].unit == Unit::Percent) return true;
    return false;
}

bool AnyUnit(const Value* values, int n, Unit unit)
{
    for (int i = 0; i < n; ++i)
        if (values[i].unit == unit) return true;
    return false;
}

bool StyleHasLength(const Value& v)
{
    return v.unit == Unit::Point || v.unit == Unit::Percent;
}

// The gap between items along an axis: items side by side in a row are
// separated by the gap between columns.
float GapAlong(const Style& s, bool rowAxis)
{
    // A gap set for the axis wins over the one for all, even at zero: column 0 with all 10 gives 0
    // along a row. Negative gaps count as 0.
    const float specific = s.gap[static_cast<int>(rowAxis ? Gutter::Column : Gutter::Row)];
    if (IsDefined(specific)) return std::max(0.0f, specific);
    const float all = s.gap[static_cast<int>(Gutter::All)];
    return std::max(0.0f, IsDefined(all) ? all : 0.0f);
}

// SetStyle returns early on a match, so a style field not compared here could be edited with no
// effect.
bool SameStyle(const Style& a, const Style& b)
{
    return a.direction == b.direction && a.flexDirection == b.flexDirection && a.justifyContent == b.justifyContent &&
           a.alignContent == b.alignContent && a.alignItems == b.alignItems && a.alignSelf == b.alignSelf &&
           a.positionType == b.positionType && a.flexWrap == b.flexWrap && a.display == b.display &&
           SameFloatValue(a.flex, b.flex) && SameFloatValue(a.flexGrow, b.flexGrow) && SameFloatValue(a.flexShrink, b.flexShrink) &&
           a.flexBasis == b.flexBasis && SameValues(a.margin, b.margin, kEdgeCount) &&
           SameValues(a.position, b.position, kEdgeCount) && SameValues(a.padding, b.padding, kEdgeCount) &&
           SameFloats(a.border, b.border, kEdgeCount) && SameFloats(a.gap, b.gap, kGutterCount) &&
           a.width == b.width && a.height == b.height && a.minWidth == b.minWidth && a.minHeight == b.minHeight &&
           a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight && SameFloatValue(a.aspectRatio, b.aspectRatio);
}

} // namespace

// A flip climbs the tree until some ancestor's flag stays put. When a first child becomes bound,
// its parent's count goes from 0 to 1 and the parent flips too; a second takes it to 2 and the
// climb ends there.
void Node::RefreshOwnerFree()
{
    const bool ownerFree = m_styleOwnerFree && m_boundChildren == 0;
    if (ownerFree == m_ownerFree) return;
    m_ownerFree = ownerFree;
    if (m_parent != nullptr) m_parent->CountBoundChild(ownerFree ? -1 : 1);
}

void Node::CountBoundChild(int sign)
{
    m_boundChildren += sign;
    RefreshOwnerFree();
}

void Node::SetStyle(const Style& style)
{
    if (SameStyle(style, m_style)) return;
    // Stored before the values below are worked out, because the Resolved functions read m_style
    // and not the argument.
    m_style = style;
    m_edgeStyleValid = false;
    m_storedPlainEdges = Direction::Inherit;
    // Percentages in width, height, basis or insets do not clear this flag; only those in margins,
    // padding and the minimum and maximum sizes do.
    m_styleOwnerFree = !AnyPercent(style.margin, kEdgeCount) && !AnyPercent(style.padding, kEdgeCount) &&
                       style.minWidth.unit != Unit::Percent && style.minHeight.unit != Unit::Percent &&
                       style.maxWidth.unit != Unit::Percent && style.maxHeight.unit != Unit::Percent;
    RefreshOwnerFree();
    m_grow = std::max(0.0f, ResolvedFlexGrow());
    m_shrink = std::max(0.0f, ResolvedFlexShrink());
    m_basis = ResolvedFlexBasis();
    m_dimension[0] = layout::DimensionValue(style, true);
    m_dimension[1] = layout::DimensionValue(style, false);
    // A zero, negative or infinite ratio is stored as undefined. The plain-leaf test below reads
    // this filtered value, so such a ratio does not disqualify a leaf.
    m_aspectRatio = IsDefined(style.aspectRatio) && style.aspectRatio > 0.0f && std::isfinite(style.aspectRatio)
                        ? style.aspectRatio
                        : kUndefined;
    // Even a static item's insets count: placed line by line in a
    // wrapping container, it sits at its start inset across, which the
    // plain leaves' placement does not read.
    const bool insets =
        AnyUnit(style.position, kEdgeCount, Unit::Point) || AnyUnit(style.position, kEdgeCount, Unit::Percent);
    const bool limits = StyleHasLength(style.minWidth) || StyleHasLength(style.minHeight) ||
                        StyleHasLength(style.maxWidth) || StyleHasLength(style.maxHeight);
    m_itemGap[0] = GapAlong(style, true);
    m_itemGap[1] = GapAlong(style, false);
    m_noMinMax = !limits;
    m_plainLeafStyle = style.display == Display::Flex && style.positionType != PositionType::Absolute &&
                       !IsDefined(m_aspectRatio) && style.alignSelf != Align::Baseline && !limits &&
                       !AnyPercent(style.margin, kEdgeCount) && !AnyUnit(style.margin, kEdgeCount, Unit::Auto) &&
                       !AnyPercent(style.padding, kEdgeCount) && !insets;
    MarkDirty();
}

// An explicit grow wins over the flex shorthand, even at 0. A flex of 2 alone gives grow 2, shrink
// 0 and a basis of 0 points; a flex of -1 gives grow 0, shrink 1 and an automatic basis.
float Node::ResolvedFlexGrow() const
{
    if (IsDefined(m_style.flexGrow)) return m_style.flexGrow;
    if (IsDefined(m_style.flex) && m_style.flex > 0.0f) return m_style.flex;
    return 0.0f;
}

float Node::ResolvedFlexShrink() const
{
    if (IsDefined(m_style.flexShrink)) return m_style.flexShrink;
    if (IsDefined(m_style.flex) && m_style.flex < 0.0f) return -m_style.flex;
    return 0.0f;
}

// An automatic basis counts as not given, so a positive flex still turns it into 0 points.
Value Node::ResolvedFlexBasis() const
{
    const Value basis = m_style.flexBasis;
    if (basis.unit == Unit::Point || basis.unit == Unit::Percent) return basis;
    if (IsDefined(m_style.flex) && m_style.flex > 0.0f) return Value::Points(0.0f);
    return Value::AutoValue();
}

// Distance from the node's right edge to its parent's, or to the owner width at the root: in a
// parent 100 wide, left 10 and width 30 give 60. It is negative when the node overflows, 0 when
// only the outer width is unknown, and undefined when its own is.
float Node::LayoutRight() const
{
    const float outer = m_parent != nullptr ? m_parent->m_layout.width : m_ownerWidth;
    if (!IsDefined(outer) || !IsDefined(m_layout.width)) return IsDefined(m_layout.width) ? 0.0f : kUndefined;
    return outer - m_layout.left - m_layout.width;
}

float Node::LayoutBottom() const
{
    const float outer = m_parent != nullptr ? m_parent->m_layout.height : m_ownerHeight;
    if (!IsDefined(outer) || !IsDefined(m_layout.height)) return IsDefined(m_layout.height) ? 0.0f : kUndefined;
    return outer - m_layout.top - m_layout.height;
}

} // namespace flex
