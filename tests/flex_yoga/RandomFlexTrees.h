#pragma once
// The seeded random flex trees the engine's layout is tested on: the styles
// a script or a UI layer gives a flex panel as lists of setter calls, trees
// of them, the case a root is laid out in, the engine's nodes built from a
// description and the JSON a case prints itself as.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"
#include "tests/engine/Files/Flex/FlexTestTrees.h"

namespace flex_random {

using flex::Style;
using flex::Value;

constexpr int kLevels = 4; // the root and three levels below it
constexpr int kMostChildren = 6;

using flex_test::Rng;
// The words the peer's measure function wraps (layout_peer.mjs), worked out
// as node works them out, in doubles: a width of 3.6 in a float divides 36
// into a little more than ten lines there, which a float division rounds
// back to ten.
inline flex::Size WrappedWords(flex::Node* node, float w, flex::MeasureMode wm, float, flex::MeasureMode)
{
    const double natural = *static_cast<const float*>(node->GetContext());
    const double width = wm == flex::MeasureMode::Undefined ? natural
                         : wm == flex::MeasureMode::Exactly ? static_cast<double>(w)
                                                            : std::min(static_cast<double>(w), natural);
    const double lines = width >= natural ? 1.0 : std::ceil(natural / std::max(width, 1.0));
    return {static_cast<float>(width), static_cast<float>(10.0 * lines)};
}

// The style properties the flex panel built-ins set, each with the package
// setter of the same name.
enum class Key {
    AlignContent, AlignItems, AlignSelf, AspectRatio, Display, Flex, FlexGrow, FlexShrink, FlexBasis,
    FlexDirection, FlexWrap, Gap, JustifyContent, Direction, Margin, Padding, Position, Border,
    PositionType, MinWidth, MaxWidth, MinHeight, MaxHeight, Width, Height,
};

inline const char* SetterName(Key key)
{
    static const char* const kNames[] = {
        "alignContent", "alignItems", "alignSelf", "aspectRatio", "display", "flex", "flexGrow", "flexShrink",
        "flexBasis", "flexDirection", "flexWrap", "gap", "justifyContent", "direction", "margin", "padding",
        "position", "border", "positionType", "minWidth", "maxWidth", "minHeight", "maxHeight", "width", "height",
    };
    return kNames[static_cast<int>(key)];
}

inline bool TakesEdge(Key key)
{
    return key == Key::Gap || key == Key::Margin || key == Key::Padding || key == Key::Position || key == Key::Border;
}

// One setter call: the edge or gutter where it takes one, and the value
// (enumerations and plain numbers as points).
struct Op {
    Key key;
    int index;
    Value v;
};

struct Desc {
    std::vector<Op> ops;
    float natural = -1.0f; // a measured leaf's natural width
    std::vector<Desc> children;
};

struct Case {
    Desc tree;
    float width = flex::kUndefined, height = flex::kUndefined;
    flex::Direction direction = flex::Direction::Inherit;
};

inline void ApplyOp(Style& s, const Op& op)
{
    const int e = op.index;
    const float f = op.v.value;
    switch (op.key) {
    case Key::AlignContent: s.alignContent = static_cast<flex::Align>(f); break;
    case Key::AlignItems: s.alignItems = static_cast<flex::Align>(f); break;
    case Key::AlignSelf: s.alignSelf = static_cast<flex::Align>(f); break;
    case Key::AspectRatio: s.aspectRatio = f; break;
    case Key::Display: s.display = static_cast<flex::Display>(f); break;
    case Key::Flex: s.flex = f; break;
    case Key::FlexGrow: s.flexGrow = f; break;
    case Key::FlexShrink: s.flexShrink = f; break;
    case Key::FlexBasis: s.flexBasis = op.v; break;
    case Key::FlexDirection: s.flexDirection = static_cast<flex::FlexDirection>(f); break;
    case Key::FlexWrap: s.flexWrap = static_cast<flex::Wrap>(f); break;
    case Key::Gap: s.gap[e] = f; break;
    case Key::JustifyContent: s.justifyContent = static_cast<flex::Justify>(f); break;
    case Key::Direction: s.direction = static_cast<flex::Direction>(f); break;
    case Key::Margin: s.margin[e] = op.v; break;
    case Key::Padding: s.padding[e] = op.v; break;
    case Key::Position: s.position[e] = op.v; break;
    case Key::Border: s.border[e] = f; break;
    case Key::PositionType: s.positionType = static_cast<flex::PositionType>(f); break;
    case Key::MinWidth: s.minWidth = op.v; break;
    case Key::MaxWidth: s.maxWidth = op.v; break;
    case Key::MinHeight: s.minHeight = op.v; break;
    case Key::MaxHeight: s.maxHeight = op.v; break;
    case Key::Width: s.width = op.v; break;
    case Key::Height: s.height = op.v; break;
    }
}

// ---- random trees -------------------------------------------------------------

inline Value RandomLength(Rng& r, bool allowAuto, bool allowPercent = true)
{
    static const float kPoints[] = {0.0f, 5.0f, 10.0f, 17.5f, 33.3f, 40.0f, 60.0f, 85.0f, 120.0f, 250.0f};
    static const float kPercents[] = {10.0f, 25.0f, 33.3f, 50.0f, 75.0f, 100.0f};
    const int k = r.Below(10);
    if (allowAuto && k < 2) return Value::AutoValue();
    if (k < 7 || !allowPercent) return Value::Points(r.Pick(kPoints));
    return Value::Percent(r.Pick(kPercents));
}

inline Value RandomEdge(Rng& r, bool allowAuto, bool allowNegative)
{
    static const float kPoints[] = {1.0f, 2.5f, 4.0f, 7.0f, 12.0f};
    const int k = r.Below(10);
    if (allowAuto && k == 0) return Value::AutoValue();
    if (k < 7) {
        const float magnitude = r.Pick(kPoints);
        return Value::Points(allowNegative && r.Chance(15) ? -magnitude : magnitude);
    }
    return Value::Percent(r.Pick(kPoints));
}

inline Value Number(float f)
{
    return Value::Points(f);
}

inline float RandomFactor(Rng& r)
{
    static const float kFactors[] = {0.0f, 0.25f, 0.5f, 1.0f, 1.0f, 2.0f, 3.0f};
    return r.Pick(kFactors);
}

inline std::vector<Op> RandomStyle(Rng& r, bool isRoot)
{
    std::vector<Op> ops;
    auto add = [&](Key key, Value v, int index = 0) { ops.push_back({key, index, v}); };
    // An edge or gutter is drawn before its value, in statements of their
    // own: the order in which a call's arguments are worked out differs
    // between compilers, and the trees must not.
    auto addAt = [&](Key key, int index, Value v) { add(key, v, index); };
    if (r.Chance(15)) add(Key::Direction, Number(static_cast<float>(r.Below(flex::kDirectionCount))));
    if (r.Chance(60)) add(Key::FlexDirection, Number(static_cast<float>(r.Below(flex::kFlexDirectionCount))));
    if (r.Chance(40)) add(Key::JustifyContent, Number(static_cast<float>(r.Below(flex::kJustifyCount))));
    if (r.Chance(30)) add(Key::AlignContent, Number(static_cast<float>(r.Below(flex::kAlignCount))));
    if (r.Chance(40)) add(Key::AlignItems, Number(static_cast<float>(r.Below(flex::kAlignCount))));
    if (r.Chance(25)) add(Key::AlignSelf, Number(static_cast<float>(r.Below(flex::kAlignCount))));
    if (r.Chance(isRoot ? 5 : 15)) add(Key::PositionType, Number(2.0f));
    else if (r.Chance(10)) add(Key::PositionType, Number(0.0f));
    if (r.Chance(35)) add(Key::FlexWrap, Number(static_cast<float>(r.Below(flex::kWrapCount))));
    if (!isRoot && r.Chance(5)) add(Key::Display, Number(1.0f));
    if (r.Chance(12)) add(Key::Flex, Number(r.Chance(80) ? RandomFactor(r) : -1.0f));
    if (r.Chance(35)) add(Key::FlexGrow, Number(RandomFactor(r)));
    if (r.Chance(35)) add(Key::FlexShrink, Number(RandomFactor(r)));
    if (r.Chance(25)) add(Key::FlexBasis, RandomLength(r, true));
    // Margins keep to the physical or to the logical edges on most nodes
    // (mixing the two right to left is a class left out, below).
    static const int kPhysical[] = {0, 1, 2, 3, 6, 7, 8};
    static const int kLogical[] = {4, 5, 1, 3, 7};
    const int family = r.Below(10);
    for (int k = r.Below(4); k > 0; --k) {
        const int edge = family == 0 ? r.Below(flex::kEdgeCount) : family < 6 ? r.Pick(kPhysical) : r.Pick(kLogical);
        addAt(Key::Margin, edge, RandomEdge(r, true, true));
    }
    for (int k = r.Below(3); k > 0; --k) {
        const int edge = r.Below(flex::kEdgeCount);
        addAt(Key::Padding, edge, RandomEdge(r, false, false));
    }
    for (int k = r.Below(3); k > 0; --k) {
        const int edge = r.Below(flex::kEdgeCount);
        addAt(Key::Border, edge, Number(static_cast<float>(r.Below(5))));
    }
    for (int k = r.Chance(30) ? r.Below(3) + 1 : 0; k > 0; --k) {
        const int edge = r.Below(flex::kEdgeCount);
        addAt(Key::Position, edge, RandomEdge(r, false, true));
    }
    if (r.Chance(25)) {
        const int gutter = r.Below(flex::kGutterCount);
        addAt(Key::Gap, gutter, Number(static_cast<float>(r.Below(7))));
    }
    if (r.Chance(55)) add(Key::Width, RandomLength(r, true));
    if (r.Chance(55)) add(Key::Height, RandomLength(r, true));
    if (r.Chance(10)) add(Key::MinWidth, RandomLength(r, false));
    if (r.Chance(10)) add(Key::MinHeight, RandomLength(r, false));
    if (r.Chance(10)) add(Key::MaxWidth, RandomLength(r, false));
    if (r.Chance(10)) add(Key::MaxHeight, RandomLength(r, false));
    if (r.Chance(8)) add(Key::AspectRatio, Number(r.Chance(50) ? 1.5f : 0.75f));
    return ops;
}

inline Desc RandomNode(Rng& r, int level)
{
    Desc d;
    d.ops = RandomStyle(r, level == 1);
    int children = 0;
    if (level == 1) children = 1 + r.Below(kMostChildren);
    else if (level < kLevels && r.Chance(45)) children = 1 + r.Below(kMostChildren);
    if (children == 0 && level > 1 && r.Chance(25)) d.natural = static_cast<float>(10 + r.Below(90));
    for (int i = 0; i < children; ++i) d.children.push_back(RandomNode(r, level + 1));
    return d;
}

// Roots are laid out with nothing given (as a script may), with a width
// only, or against a rectangle with a direction, as UI layers are.
inline Case RandomCase(uint64_t seed)
{
    static const float kSides[] = {320.0f, 200.5f, 57.25f, 1000.0f, 123.4f, 0.0f};
    Rng r{seed};
    Case c;
    c.tree = RandomNode(r, 1);
    switch (seed % 3) {
    case 0: break;
    case 1: c.width = r.Pick(kSides); break;
    default:
        c.width = r.Pick(kSides);
        c.height = r.Pick(kSides);
        break;
    }
    c.direction = static_cast<flex::Direction>(r.Below(flex::kDirectionCount));
    return c;
}

// ---- the engine's side ----------------------------------------------------------

struct EngineTree {
    flex::Config config;
    std::vector<std::unique_ptr<flex::Node>> nodes; // pre-order
    std::vector<std::unique_ptr<float>> naturals;

    flex::Node* Build(const Desc& d)
    {
        nodes.push_back(std::make_unique<flex::Node>(&config));
        flex::Node* n = nodes.back().get();
        Style s;
        for (const Op& op : d.ops) ApplyOp(s, op);
        n->SetStyle(s);
        if (d.natural >= 0.0f) {
            naturals.push_back(std::make_unique<float>(d.natural));
            n->SetContext(naturals.back().get());
            n->SetMeasureFunc(&WrappedWords);
        }
        for (const Desc& child : d.children) n->InsertChild(Build(child), n->ChildCount());
        return n;
    }
    ~EngineTree()
    {
        while (!nodes.empty()) nodes.pop_back();
    }
};

inline std::vector<float> EngineLayout(const Case& c)
{
    EngineTree t;
    t.Build(c.tree);
    t.nodes[0]->CalculateLayout(c.width, c.height, c.direction);
    std::vector<float> out;
    for (const auto& n : t.nodes) {
        const flex::Layout& l = n->GetLayout();
        out.insert(out.end(), {l.left, l.top, l.width, l.height});
    }
    return out;
}

// ---- printing a case ------------------------------------------------------------

inline std::string Num(float f)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

inline std::string JsonValue(const Op& op)
{
    switch (op.v.unit) {
    case flex::Unit::Auto: return "\"auto\"";
    case flex::Unit::Percent: return "\"" + Num(op.v.value) + "%\"";
    default: return Num(op.v.value);
    }
}

inline void WriteNode(std::ostream& out, const Desc& d)
{
    out << '{';
    bool first = true;
    auto key = [&](const char* name) {
        if (!first) out << ',';
        first = false;
        out << '"' << name << "\":";
    };
    // Edge and gutter setters gather their calls in order under one key.
    for (int k = 0; k <= static_cast<int>(Key::Height); ++k) {
        const Key kind = static_cast<Key>(k);
        if (!TakesEdge(kind)) continue;
        bool any = false;
        for (const Op& op : d.ops) {
            if (op.key != kind) continue;
            if (!any) {
                key(SetterName(kind));
                out << '[';
            } else {
                out << ',';
            }
            any = true;
            out << '[' << op.index << ',' << JsonValue(op) << ']';
        }
        if (any) out << ']';
    }
    for (const Op& op : d.ops) {
        if (TakesEdge(op.key)) continue;
        key(SetterName(op.key));
        out << JsonValue(op);
    }
    if (d.natural >= 0.0f) {
        key("measure");
        out << Num(d.natural);
    }
    if (!d.children.empty()) {
        key("children");
        out << '[';
        for (size_t i = 0; i < d.children.size(); ++i) {
            if (i > 0) out << ',';
            WriteNode(out, d.children[i]);
        }
        out << ']';
    }
    out << '}';
}

inline std::string CaseJson(const Case& c)
{
    std::ostringstream out;
    out << "{\"tree\":";
    WriteNode(out, c.tree);
    if (flex::IsDefined(c.width)) out << ",\"width\":" << Num(c.width);
    if (flex::IsDefined(c.height)) out << ",\"height\":" << Num(c.height);
    out << ",\"direction\":" << static_cast<int>(c.direction) << '}';
    return out.str();
}

inline Style StyleOf(const Desc& d)
{
    Style s;
    for (const Op& op : d.ops) ApplyOp(s, op);
    return s;
}

// Boxes as left top width height, node by node.
inline std::string Numbers(const std::vector<float>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i % 4 == 0 ? (i > 0 ? " | " : "") : " ") + Num(v[i]);
    return s;
}

// ---- walking a description -------------------------------------------------------

inline size_t CountNodes(const Desc& d)
{
    size_t n = 1;
    for (const Desc& c : d.children) n += CountNodes(c);
    return n;
}

inline void PreOrder(Desc& d, std::vector<Desc*>& out)
{
    out.push_back(&d);
    for (Desc& c : d.children) PreOrder(c, out);
}

inline Desc* NodeAt(Desc& root, size_t index)
{
    std::vector<Desc*> order;
    PreOrder(root, order);
    return order[index];
}

// Every tree one step smaller than the case: one subtree, one style call or
// the measure function left out, or the root laid out without a size.
inline std::vector<Case> SmallerCases(const Case& c)
{
    std::vector<Case> out;
    Case copy = c;
    const size_t count = CountNodes(c.tree);
    for (size_t n = 0; n < count; ++n) {
        const Desc& node = *NodeAt(copy.tree, n);
        for (size_t k = 0; k < node.children.size(); ++k) {
            Case smaller = c;
            Desc* target = NodeAt(smaller.tree, n);
            target->children.erase(target->children.begin() + static_cast<std::ptrdiff_t>(k));
            out.push_back(std::move(smaller));
        }
        for (size_t k = 0; k < node.ops.size(); ++k) {
            Case smaller = c;
            Desc* target = NodeAt(smaller.tree, n);
            target->ops.erase(target->ops.begin() + static_cast<std::ptrdiff_t>(k));
            out.push_back(std::move(smaller));
        }
        if (node.natural >= 0.0f) {
            Case smaller = c;
            NodeAt(smaller.tree, n)->natural = -1.0f;
            out.push_back(std::move(smaller));
        }
    }
    if (flex::IsDefined(c.height)) {
        Case smaller = c;
        smaller.height = flex::kUndefined;
        out.push_back(std::move(smaller));
    } else if (flex::IsDefined(c.width)) {
        Case smaller = c;
        smaller.width = flex::kUndefined;
        out.push_back(std::move(smaller));
    }
    return out;
}

} // namespace flex_random
