// The layout engine against digests of its results recorded before its speed
// work: every box, edge, direction, overflow flag and dirty mark must come out
// bit for bit the same, on the benchmark's tree and on a few hundred random
// trees laid out again unchanged, against other owners and scales, after
// restyles and after children move. A change meant to alter results records
// the tables again: LH_FLEX_RECORD=1 prints them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Flex/Flex_Node.h"
#include "tests/engine/Files/Flex/FlexTestTrees.h"
#include "tests/engine/Files/Flex/flex_equivalence_digests.h"

namespace {

using flex::Style;
using flex::Value;

using flex_test::Rng;
using flex_test::WrappedWords;

Value Length(Rng& r, bool allowAuto)
{
    static const float kPoints[] = {0.0f, 3.0f, 10.0f, 17.5f, 33.3f, 60.0f, 120.0f, 250.0f};
    static const float kPercents[] = {10.0f, 25.0f, 33.3f, 50.0f, 100.0f};
    const int k = r.Below(10);
    if (k < 5) return allowAuto ? Value::AutoValue() : Value::None();
    if (k < 8) return Value::Points(r.Pick(kPoints));
    return Value::Percent(r.Pick(kPercents));
}

Value EdgeLength(Rng& r, bool allowAuto)
{
    static const float kPoints[] = {1.0f, 2.5f, 4.0f, 7.0f};
    const int k = r.Below(10);
    if (k < 6) return Value::Points(r.Pick(kPoints));
    if (k < 8) return Value::Percent(r.Pick(kPoints));
    return allowAuto ? Value::AutoValue() : Value::Points(0.0f);
}

float Factor(Rng& r)
{
    static const float kFactors[] = {0.0f, 0.5f, 1.0f, 2.0f, 3.0f};
    return r.Pick(kFactors);
}

Style RandomStyle(Rng& r, bool isRoot)
{
    Style s;
    if (r.Chance(15)) s.direction = static_cast<flex::Direction>(r.Below(flex::kDirectionCount));
    if (r.Chance(60)) s.flexDirection = static_cast<flex::FlexDirection>(r.Below(flex::kFlexDirectionCount));
    if (r.Chance(40)) s.justifyContent = static_cast<flex::Justify>(r.Below(flex::kJustifyCount));
    if (r.Chance(30)) s.alignContent = static_cast<flex::Align>(r.Below(flex::kAlignCount));
    if (r.Chance(40)) s.alignItems = static_cast<flex::Align>(r.Below(flex::kAlignCount));
    if (r.Chance(25)) s.alignSelf = static_cast<flex::Align>(r.Below(flex::kAlignCount));
    if (!isRoot && r.Chance(12)) s.positionType = flex::PositionType::Absolute;
    else if (r.Chance(8)) s.positionType = flex::PositionType::Static;
    if (r.Chance(35)) s.flexWrap = static_cast<flex::Wrap>(r.Below(flex::kWrapCount));
    if (!isRoot && r.Chance(4)) s.display = flex::Display::None;
    if (r.Chance(15)) s.flex = r.Chance(80) ? Factor(r) : -1.0f;
    if (r.Chance(35)) s.flexGrow = Factor(r);
    if (r.Chance(25)) s.flexShrink = Factor(r);
    if (r.Chance(25)) s.flexBasis = Length(r, true);
    static const flex::Edge kEdges[] = {flex::Edge::Left,  flex::Edge::Top,        flex::Edge::Right,
                                        flex::Edge::Bottom, flex::Edge::Start,     flex::Edge::End,
                                        flex::Edge::Horizontal, flex::Edge::Vertical, flex::Edge::All};
    for (int k = r.Below(4); k > 0; --k) s.margin[int(r.Pick(kEdges))] = EdgeLength(r, true);
    for (int k = r.Below(3); k > 0; --k) s.padding[int(r.Pick(kEdges))] = EdgeLength(r, false);
    for (int k = r.Below(2); k > 0; --k) s.border[int(r.Pick(kEdges))] = static_cast<float>(r.Below(4));
    for (int k = r.Chance(30) ? r.Below(3) + 1 : 0; k > 0; --k) s.position[int(r.Pick(kEdges))] = Length(r, false);
    if (r.Chance(25)) s.gap[r.Below(flex::kGutterCount)] = static_cast<float>(r.Below(6));
    s.width = Length(r, true);
    s.height = Length(r, true);
    if (r.Chance(12)) s.minWidth = Length(r, false);
    if (r.Chance(12)) s.minHeight = Length(r, false);
    if (r.Chance(12)) s.maxWidth = Length(r, false);
    if (r.Chance(12)) s.maxHeight = Length(r, false);
    if (r.Chance(8)) s.aspectRatio = r.Chance(50) ? 1.5f : 0.75f;
    return s;
}

// A tree of engine nodes built from a description.
struct EngineTree {
    flex::Config config;
    std::vector<std::unique_ptr<flex::Node>> nodes;
    std::vector<std::unique_ptr<float>> naturals;

    size_t Add(int parent, const Style& style, float natural = -1.0f)
    {
        nodes.push_back(std::make_unique<flex::Node>(&config));
        flex::Node* n = nodes.back().get();
        n->SetStyle(style);
        if (natural >= 0.0f) {
            naturals.push_back(std::make_unique<float>(natural));
            n->SetContext(naturals.back().get());
            n->SetMeasureFunc(&WrappedWords);
        }
        if (parent >= 0) {
            flex::Node* p = nodes[static_cast<size_t>(parent)].get();
            EXPECT_TRUE(p->InsertChild(n, p->ChildCount()));
        }
        return nodes.size() - 1;
    }
    ~EngineTree()
    {
        // Children before parents, so no node outlives the parent it unlinks from.
        while (!nodes.empty()) nodes.pop_back();
    }

    void Layout(float w, float h, flex::Direction dir) { nodes[0]->CalculateLayout(w, h, dir); }
};

// FNV-1a over every node's computed results, NaNs counted as one value.
struct Digest {
    uint64_t h = 0xCBF29CE484222325ull;
    void Add(uint32_t v)
    {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    }
    void Add(float f)
    {
        uint32_t bits = 0x7FC00000u;
        if (!std::isnan(f)) std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    // One checkpoint of a tree.
    void Add(const EngineTree& t)
    {
        for (const auto& node : t.nodes) {
            const flex::Layout& a = node->GetLayout();
            for (const float f : {a.left, a.top, a.width, a.height, node->LayoutRight(), node->LayoutBottom()}) Add(f);
            for (int e = 0; e < 4; ++e) {
                Add(a.margin.e[e]);
                Add(a.border.e[e]);
                Add(a.padding.e[e]);
            }
            Add(static_cast<uint32_t>(a.direction));
            Add(static_cast<uint32_t>(a.hadOverflow));
            Add(static_cast<uint32_t>(node->IsDirty()));
        }
    }
};

// Compares one case's digest with its recorded value, or prints it for a new
// table when recording.
void CheckDigest(const char* table, size_t index, const uint64_t* recorded, size_t count, uint64_t digest)
{
    if (std::getenv("LH_FLEX_RECORD") != nullptr) {
        std::printf("%s[%zu] = 0x%016llXull\n", table, index, static_cast<unsigned long long>(digest));
        return;
    }
    ASSERT_LT(index, count) << table;
    EXPECT_EQ(digest, recorded[index]) << table << " case " << index << " lays out otherwise than recorded";
}

void BuildRandom(EngineTree& p, Rng& r)
{
    p.Add(-1, RandomStyle(r, true));
    const int target = 2 + r.Below(40);
    // Parents are picked among the nodes so far, favouring recent ones so
    // trees grow deep as well as wide.
    while (static_cast<int>(p.nodes.size()) < target) {
        const int count = static_cast<int>(p.nodes.size());
        const int parent = r.Chance(60) ? std::max(0, count - 1 - r.Below(3)) : r.Below(count);
        if (p.nodes[static_cast<size_t>(parent)]->HasMeasureFunc()) continue;
        const float natural = r.Chance(20) ? static_cast<float>(10 + r.Below(90)) : -1.0f;
        p.Add(parent, RandomStyle(r, false), natural);
    }
}

TEST(FlexEquivalence, RandomTreesMatchTheRecordedLayouts)
{
    static const float kOwners[] = {100.0f, 333.3f, 57.25f, flex::kUndefined};
    static const float kScales[] = {1.0f, 2.0f, 0.0f, 1.5f};
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Rng r{seed};
        EngineTree p;
        Digest d;
        BuildRandom(p, r);
        p.config.pointScaleFactor = r.Pick(kScales);
        const flex::Direction dir = r.Chance(25) ? flex::Direction::RTL : flex::Direction::LTR;
        float w = r.Pick(kOwners), h = r.Pick(kOwners);
        p.Layout(w, h, dir);
        d.Add(p);
        p.Layout(w, h, dir);
        d.Add(p);
        w = r.Pick(kOwners);
        h = r.Pick(kOwners);
        p.Layout(w, h, dir);
        d.Add(p);
        for (int edit = 0; edit < 3; ++edit) {
            const size_t k = static_cast<size_t>(r.Below(static_cast<int>(p.nodes.size())));
            const Style s = RandomStyle(r, k == 0);
            p.nodes[k]->SetStyle(s);
            p.Layout(w, h, dir);
            d.Add(p);
        }
        // A child moves to the front of its parent.
        const size_t k = 1 + static_cast<size_t>(r.Below(static_cast<int>(p.nodes.size())));
        if (k < p.nodes.size()) {
            flex::Node* parent = p.nodes[k]->Parent();
            ASSERT_TRUE(parent->RemoveChild(p.nodes[k].get()) && parent->InsertChild(p.nodes[k].get(), 0));
            p.Layout(w, h, dir);
            d.Add(p);
        }
        p.config.pointScaleFactor = r.Pick(kScales);
        p.Layout(w, h, dir);
        d.Add(p);
        CheckDigest("kRandomTrees", seed - 1, kRandomTrees, std::size(kRandomTrees), d.h);
    }
}

// Rows and columns of plain leaves, like the benchmark's tree but of random
// shapes and units: containers measured for their parent's line breaking
// and laid out again once the parent knows its size, against owners that
// change from pass to pass.
TEST(FlexEquivalence, RandomGridsOfLeavesMatchTheRecordedLayouts)
{
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        Rng r{seed * 7919};
        EngineTree p;
        Digest d;
        Style root;
        root.padding[int(flex::Edge::All)] = Value::Points(static_cast<float>(r.Below(5)));
        if (r.Chance(30)) root.flexDirection = flex::FlexDirection::Row;
        p.Add(-1, root);
        const int outer = 2 + r.Below(4);
        for (int o = 0; o < outer; ++o) {
            Style os;
            os.flexDirection = r.Chance(70) ? flex::FlexDirection::Row : flex::FlexDirection::Column;
            if (r.Chance(40)) os.flexWrap = flex::Wrap::Wrap;
            if (r.Chance(40)) os.gap[r.Below(flex::kGutterCount)] = static_cast<float>(r.Below(4));
            if (r.Chance(30)) os.alignItems = static_cast<flex::Align>(r.Below(5));
            const int row = static_cast<int>(p.Add(0, os));
            const int inner = 1 + r.Below(6);
            for (int c = 0; c < inner; ++c) {
                Style cs;
                cs.flexWrap = r.Chance(60) ? flex::Wrap::Wrap : flex::Wrap::NoWrap;
                if (r.Chance(20)) cs.flexDirection = flex::FlexDirection::Row;
                cs.height = r.Chance(60) ? Value::Points(static_cast<float>(40 + r.Below(100))) : Length(r, true);
                if (r.Chance(35)) cs.width = Length(r, true);
                else cs.flexGrow = Factor(r);
                if (r.Chance(30)) cs.flexShrink = Factor(r);
                if (r.Chance(50)) cs.margin[int(flex::Edge::Horizontal)] = Value::Points(static_cast<float>(r.Below(3)));
                if (r.Chance(20)) cs.justifyContent = static_cast<flex::Justify>(r.Below(flex::kJustifyCount));
                if (r.Chance(20)) cs.alignContent = static_cast<flex::Align>(r.Below(flex::kAlignCount));
                const int column = static_cast<int>(p.Add(row, cs));
                const int leaves = 1 + r.Below(9);
                for (int l = 0; l < leaves; ++l) {
                    Style ls;
                    switch (r.Below(4)) {
                    case 0: ls.height = Length(r, true); break;
                    case 1: ls.height = Length(r, true); ls.width = Length(r, true); break;
                    case 2: ls.flexBasis = Length(r, true); ls.flexGrow = Factor(r); break;
                    default: ls.flex = Factor(r); break;
                    }
                    if (r.Chance(50)) ls.padding[int(flex::Edge::All)] = EdgeLength(r, false);
                    if (r.Chance(20)) ls.margin[int(flex::Edge::All)] = EdgeLength(r, true);
                    if (r.Chance(10)) ls.maxWidth = Length(r, false);
                    p.Add(column, ls);
                }
            }
        }
        for (int pass = 0; pass < 4; ++pass) {
            const float w = 300.0f + static_cast<float>(r.Below(400)) * 0.5f;
            p.Layout(w, flex::kUndefined, flex::Direction::LTR);
            d.Add(p);
            p.Layout(w, flex::kUndefined, flex::Direction::LTR);
            d.Add(p);
        }
        CheckDigest("kLeafGrids", seed - 1, kLeafGrids, std::size(kLeafGrids), d.h);
    }
}

// The benchmark's tree: rows of wrapped columns of mixed leaves.
TEST(FlexEquivalence, BenchmarkTreeMatchesTheRecordedLayouts)
{
    EngineTree p;
    Digest d;
    Style root;
    root.padding[int(flex::Edge::All)] = Value::Points(4);
    p.Add(-1, root);
    for (int r = 0; r < 20; ++r) {
        Style rowStyle;
        rowStyle.flexDirection = flex::FlexDirection::Row;
        rowStyle.gap[int(flex::Gutter::Column)] = 2;
        const int row = static_cast<int>(p.Add(0, rowStyle));
        for (int c = 0; c < 10; ++c) {
            Style cs;
            cs.flexWrap = flex::Wrap::Wrap;
            cs.height = Value::Points(120);
            if (c % 3 == 0) cs.width = Value::Percent(12);
            else cs.flexGrow = 1;
            cs.margin[int(flex::Edge::Horizontal)] = Value::Points(1);
            const int column = static_cast<int>(p.Add(row, cs));
            for (int l = 0; l < 9; ++l) {
                Style ls;
                switch (l % 3) {
                case 0: ls.height = Value::Points(18); break;
                case 1: ls.height = Value::Percent(15); ls.width = Value::Percent(50); break;
                default: ls.flexBasis = Value::Points(10); ls.flexGrow = 1; break;
                }
                ls.padding[int(flex::Edge::All)] = Value::Points(1);
                p.Add(column, ls);
            }
        }
    }
    for (const float scale : {1.0f, 2.0f, 0.0f}) {
        p.config.pointScaleFactor = scale;
        for (int pass = 0; pass < 6; ++pass) {
            p.Layout(800.0f + static_cast<float>(pass) * 0.5f, flex::kUndefined, flex::Direction::LTR);
            d.Add(p);
            p.Layout(800.0f + static_cast<float>(pass) * 0.5f, flex::kUndefined, flex::Direction::LTR);
            d.Add(p);
        }
    }
    CheckDigest("kBenchmarkTree", 0, kBenchmarkTree, std::size(kBenchmarkTree), d.h);
}

} // namespace
