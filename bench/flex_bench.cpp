// The flexible-box layout of a 2,000-node tree (rows of wrapped columns of
// mixed leaves: points, percentages, auto sizes and grow) against a walk that
// visits as many nodes and writes their boxes from fixed sizes. From scratch
// (every cached measurement misses: the owner width changes each pass) the
// target is within 15x of the walk; an unchanged tree laid out again, within 2x.
// Each benchmark runs five times and the ratios, printed on their own lines at
// the end, compare the shortest runs: a run of the 8 us walk and one of the
// layout meet the rest of a busy machine differently.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/TimesReporter.h"
#include "engine/Files/Flex/Flex_Node.h"

namespace {

using flex::Node;
using flex::Style;
using flex::Value;

constexpr int kRows = 20;
constexpr int kColumns = 10;
constexpr int kLeaves = 9;

struct Tree {
    flex::Config config;
    std::vector<std::unique_ptr<Node>> nodes; // parents before children
    Node* root = nullptr;

    Node* Add(Node* parent)
    {
        nodes.push_back(std::make_unique<Node>(&config));
        Node* n = nodes.back().get();
        if (parent != nullptr) parent->InsertChild(n, parent->ChildCount());
        return n;
    }

    Tree()
    {
        root = Add(nullptr);
        root->EditStyle([](Style& s) { s.padding[int(flex::Edge::All)] = Value::Points(4); });
        for (int r = 0; r < kRows; ++r) {
            Node* row = Add(root);
            row->EditStyle([](Style& s) {
                s.flexDirection = flex::FlexDirection::Row;
                s.gap[int(flex::Gutter::Column)] = 2;
            });
            for (int c = 0; c < kColumns; ++c) {
                Node* column = Add(row);
                column->EditStyle([c](Style& s) {
                    s.flexWrap = flex::Wrap::Wrap;
                    s.height = Value::Points(120);
                    if (c % 3 == 0) s.width = Value::Percent(12);
                    else s.flexGrow = 1;
                    s.margin[int(flex::Edge::Horizontal)] = Value::Points(1);
                });
                for (int l = 0; l < kLeaves; ++l) {
                    Node* leaf = Add(column);
                    leaf->EditStyle([l](Style& s) {
                        switch (l % 3) {
                        case 0: s.height = Value::Points(18); break;
                        case 1: s.height = Value::Percent(15); s.width = Value::Percent(50); break;
                        default: s.flexBasis = Value::Points(10); s.flexGrow = 1; break;
                        }
                        s.padding[int(flex::Edge::All)] = Value::Points(1);
                    });
                }
            }
        }
    }
    ~Tree()
    {
        while (!nodes.empty()) nodes.pop_back();
    }
};

// The peer: the same shape of tree as plain records, boxes written from
// fixed sizes in one pass.
struct PlainNode {
    float left = 0, top = 0, width = 0, height = 0;
    float fixedWidth = 0, fixedHeight = 0;
    std::vector<PlainNode> children;
};

PlainNode PlainTree()
{
    PlainNode root;
    root.fixedWidth = 800;
    root.children.resize(kRows);
    for (PlainNode& row : root.children) {
        row.fixedWidth = 792;
        row.fixedHeight = 120;
        row.children.resize(kColumns);
        for (PlainNode& column : row.children) {
            column.fixedWidth = 77;
            column.fixedHeight = 120;
            column.children.resize(kLeaves);
            for (PlainNode& leaf : column.children) {
                leaf.fixedWidth = 77;
                leaf.fixedHeight = 13;
            }
        }
    }
    return root;
}

void Walk(PlainNode& n, float left, float top)
{
    n.left = left;
    n.top = top;
    n.width = n.fixedWidth;
    n.height = n.fixedHeight;
    float x = 0, y = 0;
    for (PlainNode& c : n.children) {
        Walk(c, x, y);
        if (n.children.size() == kLeaves) y += c.height;
        else x += c.width;
    }
}

void BM_FlexFromScratch(benchmark::State& state)
{
    Tree tree;
    int pass = 0;
    for (auto _ : state) {
        tree.root->CalculateLayout(800.0f + static_cast<float>(pass++ % 1000) * 0.5f, flex::kUndefined,
                                   flex::Direction::LTR);
        benchmark::DoNotOptimize(tree.root->GetLayout().height);
    }
}

void BM_FlexUnchanged(benchmark::State& state)
{
    Tree tree;
    tree.root->CalculateLayout(800, flex::kUndefined, flex::Direction::LTR);
    for (auto _ : state) {
        tree.root->CalculateLayout(800, flex::kUndefined, flex::Direction::LTR);
        benchmark::DoNotOptimize(tree.root->GetLayout().height);
    }
}

void BM_FixedWalk(benchmark::State& state)
{
    PlainNode root = PlainTree();
    for (auto _ : state) {
        Walk(root, 0, 0);
        benchmark::DoNotOptimize(root.children.back().children.back().children.back().top);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FlexFromScratch)->Name("flex/from_scratch")->Repetitions(5);
BENCHMARK(BM_FlexUnchanged)->Name("flex/unchanged")->Repetitions(5);
BENCHMARK(BM_FixedWalk)->Name("walk/fixed_sizes")->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(TimesReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double walk = reporter.Time("walk/fixed_sizes");
    if (walk > 0) {
        for (const char* name : {"flex/from_scratch", "flex/unchanged"}) {
            const double t = reporter.Time(name);
            // Three significant figures: an unchanged tree takes a few
            // thousandths of the walk, which two decimals showed as 0.00x.
            if (t > 0) std::printf("ratio %s: %.3gx of the fixed-size walk (CPU time)\n", name, t / walk);
        }
    }
    benchmark::Shutdown();
    return 0;
}
