// A flex tree laid out, changed the way scripts change a panel (a style set,
// a child inserted, removed or moved to another parent, a measured leaf's
// content changed, the root laid out against another owner size) and laid
// out again must come out box for box as the same tree laid out once from
// scratch: the layout's caches may save work, never change an answer.
// LH_FLEX_EDIT_SEEDS=FIRST,LAST runs other seeds, LH_FLEX_EDIT_LIST=1 prints
// the seed of every differing case, and LH_FLEX_EDIT_SHRINK=FIRST,COUNT cuts
// COUNT differing cases down to the smallest that still differ and prints
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"
#include "tests/flex_yoga/RandomFlexTrees.h"

namespace {

using namespace flex_random;

constexpr uint64_t kEditedTrees = 3000;
constexpr int kMostEdits = 4;

// One change a script makes to a tree. Nodes are named by their index in the
// tree's pre-order at the time of the change.
struct Edit {
    enum Kind { kStyle, kInsert, kRemove, kMove, kRemeasure, kOwner };
    Kind kind = kStyle;
    size_t node = 0;   // restyled, removed, moved or remeasured; for an insert, the parent
    size_t parent = 0; // the parent a node moves to
    size_t index = 0;  // the place among the parent's children (past the end: last)
    Op op{};
    Desc subtree;
    float natural = 0.0f;
    float width = flex::kUndefined, height = flex::kUndefined;
    bool layoutAfter = false; // the tree is laid out once the change is made
};

struct EditCase {
    uint64_t seed = 0;
    Case start;
    std::vector<Edit> edits;
};

// ---- drawing the changes ---------------------------------------------------------

// A setter call of the given kind with a random value, drawn as the random
// styles draw theirs.
Op RandomSetting(Rng& r, Key key)
{
    auto enumeration = [&](int count) { return Number(static_cast<float>(r.Below(count))); };
    Op op{key, 0, Value::None()};
    switch (key) {
    case Key::AlignContent:
    case Key::AlignItems:
    case Key::AlignSelf: op.v = enumeration(flex::kAlignCount); break;
    case Key::AspectRatio: op.v = Number(r.Chance(50) ? 1.5f : 0.75f); break;
    case Key::Display: op.v = enumeration(flex::kDisplayCount); break;
    case Key::Flex: op.v = Number(r.Chance(80) ? RandomFactor(r) : -1.0f); break;
    case Key::FlexGrow:
    case Key::FlexShrink: op.v = Number(RandomFactor(r)); break;
    case Key::FlexBasis:
    case Key::Width:
    case Key::Height: op.v = RandomLength(r, true); break;
    case Key::FlexDirection: op.v = enumeration(flex::kFlexDirectionCount); break;
    case Key::FlexWrap: op.v = enumeration(flex::kWrapCount); break;
    case Key::JustifyContent: op.v = enumeration(flex::kJustifyCount); break;
    case Key::Direction: op.v = enumeration(flex::kDirectionCount); break;
    case Key::PositionType: op.v = enumeration(flex::kPositionTypeCount); break;
    case Key::MinWidth:
    case Key::MaxWidth:
    case Key::MinHeight:
    case Key::MaxHeight: op.v = RandomLength(r, false); break;
    case Key::Gap:
        op.index = r.Below(flex::kGutterCount);
        op.v = Number(static_cast<float>(r.Below(7)));
        break;
    case Key::Margin:
        op.index = r.Below(flex::kEdgeCount);
        op.v = RandomEdge(r, true, true);
        break;
    case Key::Padding:
        op.index = r.Below(flex::kEdgeCount);
        op.v = RandomEdge(r, false, false);
        break;
    case Key::Position:
        op.index = r.Below(flex::kEdgeCount);
        op.v = RandomEdge(r, false, true);
        break;
    case Key::Border:
        op.index = r.Below(flex::kEdgeCount);
        op.v = Number(static_cast<float>(r.Below(5)));
        break;
    }
    return op;
}

// Each node's depth, the root's 0, in pre-order.
void Depths(const Desc& d, int depth, std::vector<int>& out)
{
    out.push_back(depth);
    for (const Desc& c : d.children) Depths(c, depth + 1, out);
}

size_t SubtreeSize(Desc& root, size_t node)
{
    return CountNodes(*NodeAt(root, node));
}

// A node may take children where it measures no content.
bool TakesChildren(Desc& root, size_t node)
{
    return NodeAt(root, node)->natural < 0.0f;
}

// Whether a node can move under a parent: one outside its own subtree
// that takes children.
bool CanMoveUnder(Desc& root, size_t node, size_t parent)
{
    const bool inside = parent >= node && parent < node + SubtreeSize(root, node);
    return !inside && TakesChildren(root, parent);
}

// The owner sizes a root is laid out against: nothing, a width, or a
// rectangle, as RandomCase draws them.
void RandomOwner(Rng& r, Edit& e)
{
    static const float kSides[] = {320.0f, 200.5f, 57.25f, 1000.0f, 123.4f, 0.0f};
    const int shape = r.Below(3);
    e.width = shape > 0 ? r.Pick(kSides) : flex::kUndefined;
    e.height = shape > 1 ? r.Pick(kSides) : flex::kUndefined;
}

// A change to the tree now, one that applies to it.
Edit RandomEdit(Rng& r, Case& now)
{
    Edit e;
    Desc& root = now.tree;
    const size_t count = CountNodes(root);
    std::vector<int> depth;
    Depths(root, 0, depth);
    std::vector<size_t> measured, parents;
    for (size_t n = 0; n < count; ++n) (TakesChildren(root, n) ? parents : measured).push_back(n);
    const int kind = r.Below(100);
    if (kind < 12 && count > 1) {
        e.kind = Edit::kRemove;
        e.node = 1 + static_cast<size_t>(r.Below(static_cast<int>(count - 1)));
    } else if (kind < 24 && count > 1) {
        e.kind = Edit::kMove;
        e.node = 1 + static_cast<size_t>(r.Below(static_cast<int>(count - 1)));
        std::vector<size_t> targets;
        for (const size_t p : parents)
            if (CanMoveUnder(root, e.node, p)) targets.push_back(p);
        e.parent = targets[static_cast<size_t>(r.Below(static_cast<int>(targets.size())))];
        e.index = static_cast<size_t>(r.Below(static_cast<int>(NodeAt(root, e.parent)->children.size()) + 1));
    } else if (kind < 36) {
        e.kind = Edit::kInsert;
        e.node = parents[static_cast<size_t>(r.Below(static_cast<int>(parents.size())))];
        e.index = static_cast<size_t>(r.Below(static_cast<int>(NodeAt(root, e.node)->children.size()) + 1));
        e.subtree = RandomNode(r, depth[e.node] + 2);
    } else if (kind < 48 && !measured.empty()) {
        e.kind = Edit::kRemeasure;
        e.node = measured[static_cast<size_t>(r.Below(static_cast<int>(measured.size())))];
        e.natural = static_cast<float>(10 + r.Below(90));
    } else if (kind < 60) {
        e.kind = Edit::kOwner;
        RandomOwner(r, e);
    } else {
        e.kind = Edit::kStyle;
        e.node = static_cast<size_t>(r.Below(static_cast<int>(count)));
        Key key = static_cast<Key>(r.Below(static_cast<int>(Key::Height) + 1));
        // A hidden root is no panel a script shows.
        if (e.node == 0 && key == Key::Display) key = Key::Width;
        e.op = RandomSetting(r, key);
    }
    e.layoutAfter = r.Chance(50);
    return e;
}

// ---- making the changes ----------------------------------------------------------

// Whether an edit names nodes the tree has, as it must to apply (a cut-down
// case may leave an edit naming a node cut away).
bool Applies(Case& now, const Edit& e)
{
    const size_t count = CountNodes(now.tree);
    switch (e.kind) {
    case Edit::kStyle: return e.node < count;
    case Edit::kInsert: return e.node < count && TakesChildren(now.tree, e.node);
    case Edit::kRemove: return e.node > 0 && e.node < count;
    case Edit::kMove: return e.node > 0 && e.node < count && e.parent < count && CanMoveUnder(now.tree, e.node, e.parent);
    case Edit::kRemeasure: return e.node < count && !TakesChildren(now.tree, e.node);
    case Edit::kOwner: return true;
    }
    return false;
}

// Takes a node's subtree out of the description, and returns it.
Desc TakeOut(Desc& root, size_t node)
{
    std::vector<Desc*> order;
    PreOrder(root, order);
    for (Desc* d : order) {
        for (size_t k = 0; k < d->children.size(); ++k) {
            if (&d->children[k] != order[node]) continue;
            Desc taken = std::move(d->children[k]);
            d->children.erase(d->children.begin() + static_cast<std::ptrdiff_t>(k));
            return taken;
        }
    }
    return {};
}

void PutIn(Desc& parent, size_t index, Desc child)
{
    const size_t at = std::min(index, parent.children.size());
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

void PutIn(flex::Node* parent, size_t index, flex::Node* child)
{
    ASSERT_TRUE(parent->InsertChild(child, std::min(index, parent->ChildCount())));
}

void EngineNodes(flex::Node* node, std::vector<flex::Node*>& out)
{
    out.push_back(node);
    for (size_t i = 0; i < node->ChildCount(); ++i) EngineNodes(node->Child(i), out);
}

// A tree of engine nodes being changed, with its description kept in step:
// the tree's nodes in pre-order are the description's.
class EditedTree {
public:
    explicit EditedTree(const Case& start) : m_now(start), m_root(m_engine.Build(start.tree)) {}

    const Case& Now() const { return m_now; }
    void Layout() { m_root->CalculateLayout(m_now.width, m_now.height, m_now.direction); }

    std::vector<float> Boxes() const
    {
        std::vector<flex::Node*> nodes;
        EngineNodes(m_root, nodes);
        std::vector<float> out;
        for (const flex::Node* n : nodes) {
            const flex::Layout& l = n->GetLayout();
            out.insert(out.end(), {l.left, l.top, l.width, l.height});
        }
        return out;
    }

    // Makes the change to the nodes and to the description; false, with
    // nothing changed, where it does not apply.
    bool Apply(const Edit& e)
    {
        if (!Applies(m_now, e)) return false;
        std::vector<flex::Node*> nodes;
        EngineNodes(m_root, nodes);
        Desc& root = m_now.tree;
        switch (e.kind) {
        case Edit::kStyle:
            nodes[e.node]->EditStyle([&](Style& s) { ApplyOp(s, e.op); });
            NodeAt(root, e.node)->ops.push_back(e.op);
            break;
        case Edit::kInsert:
            PutIn(nodes[e.node], e.index, m_engine.Build(e.subtree));
            PutIn(*NodeAt(root, e.node), e.index, e.subtree);
            break;
        case Edit::kRemove:
            nodes[e.node]->Parent()->RemoveChild(nodes[e.node]);
            TakeOut(root, e.node);
            break;
        case Edit::kMove: {
            nodes[e.node]->Parent()->RemoveChild(nodes[e.node]);
            PutIn(nodes[e.parent], e.index, nodes[e.node]);
            // The parent's index once the moved subtree is out of the order.
            const size_t size = SubtreeSize(root, e.node);
            const size_t parent = e.parent > e.node ? e.parent - size : e.parent;
            Desc moved = TakeOut(root, e.node);
            PutIn(*NodeAt(root, parent), e.index, std::move(moved));
            break;
        }
        case Edit::kRemeasure:
            *static_cast<float*>(nodes[e.node]->GetContext()) = e.natural;
            nodes[e.node]->MarkDirty();
            NodeAt(root, e.node)->natural = e.natural;
            break;
        case Edit::kOwner:
            m_now.width = e.width;
            m_now.height = e.height;
            break;
        }
        return true;
    }

private:
    EngineTree m_engine;
    Case m_now;
    flex::Node* m_root;
};

EditCase RandomEditCase(uint64_t seed)
{
    EditCase c;
    c.seed = seed;
    c.start = RandomCase(seed);
    // The changes are drawn apart from the tree, so the trees are those the
    // comparison with the library lays out.
    Rng r{seed ^ 0x5DEECE66Dull};
    EditedTree shape(c.start);
    for (int k = 1 + r.Below(kMostEdits); k > 0; --k) {
        Case current = shape.Now();
        c.edits.push_back(RandomEdit(r, current));
        shape.Apply(c.edits.back());
    }
    return c;
}

// The case's changes made and laid out as it says, with the last layout
// after them all; the edits that applied, the boxes laid out again and the
// same tree's boxes from scratch.
struct Outcome {
    std::vector<Edit> applied;
    Case final;
    std::vector<float> relaid, scratch;

    bool Differs() const
    {
        if (relaid.size() != scratch.size()) return true;
        for (size_t i = 0; i < relaid.size(); ++i)
            if (!(relaid[i] == scratch[i] || (std::isnan(relaid[i]) && std::isnan(scratch[i])))) return true;
        return false;
    }
};

Outcome LayOutChanged(const EditCase& c)
{
    Outcome out;
    EditedTree tree(c.start);
    tree.Layout();
    for (const Edit& e : c.edits) {
        if (!tree.Apply(e)) continue;
        out.applied.push_back(e);
        if (e.layoutAfter) tree.Layout();
    }
    tree.Layout();
    out.final = tree.Now();
    out.relaid = tree.Boxes();
    out.scratch = EngineLayout(out.final);
    return out;
}

// ---- cutting a differing case down -------------------------------------------------

// Nodes, style calls and measured contents.
size_t Parts(const Desc& d)
{
    size_t n = 1 + d.ops.size() + (d.natural >= 0.0f ? 1 : 0);
    for (const Desc& c : d.children) n += Parts(c);
    return n;
}

// What a case holds, which cutting it down makes smaller at every step.
size_t Weight(const EditCase& c)
{
    size_t w = Parts(c.start.tree) + (flex::IsDefined(c.start.width) ? 1 : 0) + (flex::IsDefined(c.start.height) ? 1 : 0);
    for (const Edit& e : c.edits) {
        w += 1 + (e.layoutAfter ? 1 : 0) + (flex::IsDefined(e.width) ? 1 : 0) + (flex::IsDefined(e.height) ? 1 : 0);
        if (e.kind == Edit::kInsert) w += Parts(e.subtree);
    }
    return w;
}

// A node's index once the nodes [first, first + count) are gone from the
// order; past the end where it was one of them.
size_t IndexWithout(size_t index, size_t first, size_t count)
{
    if (index < first) return index;
    return index >= first + count ? index - count : SIZE_MAX;
}

// The case with one subtree of the starting tree left out, the nodes its
// edits name renumbered as that leaves them (as the starting tree numbers
// them: an edit after an insertion or a move may come to name another node,
// and a case that no longer differs is not taken).
std::vector<EditCase> WithoutStartSubtrees(const EditCase& c)
{
    std::vector<EditCase> out;
    EditCase copy = c;
    const size_t count = CountNodes(copy.start.tree);
    for (size_t n = 1; n < count; ++n) {
        EditCase cut = c;
        const size_t size = SubtreeSize(cut.start.tree, n);
        TakeOut(cut.start.tree, n);
        for (Edit& e : cut.edits) {
            e.node = IndexWithout(e.node, n, size);
            e.parent = IndexWithout(e.parent, n, size);
        }
        out.push_back(std::move(cut));
    }
    return out;
}

// Every case one step smaller: an edit left out or not laid out after, an
// inserted subtree or the starting tree cut down one step, an owner edit
// giving no size.
std::vector<EditCase> SmallerEditCases(const EditCase& c)
{
    std::vector<EditCase> out;
    for (size_t k = 0; k < c.edits.size(); ++k) {
        EditCase fewer = c;
        fewer.edits.erase(fewer.edits.begin() + static_cast<std::ptrdiff_t>(k));
        out.push_back(std::move(fewer));
        if (c.edits[k].layoutAfter) {
            EditCase once = c;
            once.edits[k].layoutAfter = false;
            out.push_back(std::move(once));
        }
        if (c.edits[k].kind == Edit::kInsert) {
            for (Case& smaller : SmallerCases(Case{c.edits[k].subtree})) {
                EditCase cut = c;
                cut.edits[k].subtree = std::move(smaller.tree);
                out.push_back(std::move(cut));
            }
        }
        if (c.edits[k].kind == Edit::kOwner && flex::IsDefined(c.edits[k].width)) {
            EditCase cut = c;
            (flex::IsDefined(c.edits[k].height) ? cut.edits[k].height : cut.edits[k].width) = flex::kUndefined;
            out.push_back(std::move(cut));
        }
    }
    for (EditCase& cut : WithoutStartSubtrees(c)) out.push_back(std::move(cut));
    for (Case& smaller : SmallerCases(c.start)) {
        EditCase cut = c;
        cut.start = std::move(smaller);
        out.push_back(std::move(cut));
    }
    return out;
}

EditCase Shrink(EditCase c)
{
    for (bool found = true; found;) {
        found = false;
        for (EditCase& smaller : SmallerEditCases(c)) {
            if (Weight(smaller) >= Weight(c) || !LayOutChanged(smaller).Differs()) continue;
            c = std::move(smaller);
            c.edits = LayOutChanged(c).applied;
            found = true;
            break;
        }
    }
    return c;
}

std::string Describe(const Edit& e)
{
    std::string s;
    const std::string node = std::to_string(e.node);
    switch (e.kind) {
    case Edit::kStyle:
        s = "set node " + node + " " + SetterName(e.op.key) +
            (TakesEdge(e.op.key) ? "[" + std::to_string(e.op.index) + "]" : "") + " = " + JsonValue(e.op);
        break;
    case Edit::kInsert: {
        std::ostringstream tree;
        WriteNode(tree, e.subtree);
        s = "insert under node " + node + " at " + std::to_string(e.index) + ": " + tree.str();
        break;
    }
    case Edit::kRemove: s = "remove node " + node; break;
    case Edit::kMove:
        s = "move node " + node + " under node " + std::to_string(e.parent) + " at " + std::to_string(e.index);
        break;
    case Edit::kRemeasure: s = "remeasure node " + node + " at natural width " + Num(e.natural); break;
    case Edit::kOwner: s = "lay the root out in " + Num(e.width) + " x " + Num(e.height) + " (nan: free)"; break;
    }
    return s + (e.layoutAfter ? "; lay out" : "");
}

std::string Report(const EditCase& c)
{
    const Outcome o = LayOutChanged(c);
    std::string s = "seed " + std::to_string(c.seed) + ", laid out first as: " + CaseJson(c.start) + "\n";
    for (const Edit& e : o.applied) s += "  then " + Describe(e) + "\n";
    s += "  laid out last as: " + CaseJson(o.final) + "\n";
    s += "  laid out again: " + Numbers(o.relaid) + "\n";
    s += "  from scratch:   " + Numbers(o.scratch) + "\n";
    return s;
}

// Every changed tree lays out again as the same tree does from scratch.
TEST(FlexRelayout, ChangedTreesLayOutAsTheSameTreesFromScratch)
{
    uint64_t firstSeed = 1, lastSeed = kEditedTrees;
    if (const char* seeds = std::getenv("LH_FLEX_EDIT_SEEDS"))
        if (std::sscanf(seeds, "%" SCNu64 ",%" SCNu64, &firstSeed, &lastSeed) != 2 || firstSeed > lastSeed)
            FAIL() << "LH_FLEX_EDIT_SEEDS is FIRST,LAST, not " << seeds;
    std::vector<EditCase> differing;
    for (uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
        EditCase c = RandomEditCase(seed);
        if (LayOutChanged(c).Differs()) differing.push_back(std::move(c));
    }
    std::printf("%" PRIu64 " changed trees, %zu lay out otherwise than from scratch\n", lastSeed - firstSeed + 1,
                differing.size());
    if (std::getenv("LH_FLEX_EDIT_LIST") != nullptr)
        for (const EditCase& c : differing) std::printf("differs: %" PRIu64 "\n", c.seed);

    if (const char* range = std::getenv("LH_FLEX_EDIT_SHRINK")) {
        size_t first = 0, count = 20;
        std::sscanf(range, "%zu,%zu", &first, &count);
        for (size_t k = first; k < differing.size() && k < first + count; ++k)
            std::printf("smallest: %s", Report(Shrink(differing[k])).c_str());
        return;
    }
    for (size_t k = 0; k < differing.size() && k < 3; ++k)
        ADD_FAILURE() << "a changed tree lays out otherwise than from scratch:\n" << Report(differing[k]);
    EXPECT_EQ(differing.size(), 0u) << "changed trees lay out otherwise than from scratch (LH_FLEX_EDIT_SHRINK "
                                       "cuts them down)";
}

} // namespace
