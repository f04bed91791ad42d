// Keyframe stores: ordered insertion, the crossed-range and crossed-key
// queries (a table of cases, then a brute-force walker over random stores),
// and the change stamps that rise through keys, keyframes and stores.

#include "tests/engine/Files/Sequence/sequence_test_support.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>

#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Keyframes.h"

namespace {

using KeyframeStoreTest = SequenceTest;
using Store = CKeyFrameStore<CGraphicTrackKey*>;

ChannelMap* OneKey()
{
    auto* map = new ChannelMap();
    auto* key = new CGraphicTrackKey();
    key->channel = 0;
    map->Insert(0, key);
    return map;
}

Store* MakeStore(std::initializer_list<std::pair<float, float>> frames)
{
    auto* store = new Store();
    for (auto [frame, length] : frames) EXPECT_TRUE(store->AddKeyframe(frame, length, false, false, OneKey()));
    return store;
}

std::vector<float> Frames(const IKeyframeStore* store)
{
    std::vector<float> frames;
    for (int32_t i = 0; i < store->GetKeyframeCount(); ++i) frames.push_back(store->At(i)->frame);
    return frames;
}

TEST_F(KeyframeStoreTest, InsertsInFrameOrderAndRefusesAUsedFrame)
{
    Store* store = MakeStore({{10, 0}, {5, 0}, {7, 0}});
    EXPECT_EQ(Frames(store), (std::vector<float>{5, 7, 10}));
    ChannelMap* refused = OneKey();
    const int64_t stamp = store->changeStamp;
    EXPECT_FALSE(store->AddKeyframe(7, 3, true, false, refused));
    EXPECT_EQ(store->GetKeyframeCount(), 3);
    EXPECT_EQ(store->changeStamp, stamp);
    delete refused; // the caller keeps a refused map
    EXPECT_TRUE(store->AddKeyframe(8, 2, true, true, OneKey()));
    EXPECT_TRUE(store->At(2)->disabled);
    EXPECT_TRUE(store->At(2)->stretch);
    EXPECT_EQ(store->At(2)->length, 2.0f);
    EXPECT_GT(store->changeStamp, stamp);
}

struct RangeCase {
    std::vector<std::pair<float, float>> keyframes;
    float from, to, direction;
    bool boundary;
    float end;
    bool found;
    int32_t first, last;
};

TEST_F(KeyframeStoreTest, CrossedRanges)
{
    const RangeCase cases[] = {
        // The first keyframe still runs at 3; the one at 10 is the excluded high end.
        {{{0, 5}, {10, 0}}, 3, 10, 1, false, 10, true, 0, 0},
        {{{0, 5}, {10, 0}}, 3, 10, 1, true, 10, true, 0, 1},
        // Backward: reported in travel order.
        {{{0, 5}, {10, 0}}, 10, 3, -1, false, 10, true, 1, 0},
        {{{15, 0}, {18, 0}}, 12, 20, 1, false, 30, true, 0, 1},
        {{{15, 0}, {18, 0}}, 2, 5, 1, false, 30, false, -1, -1},
        // A keyframe ending exactly at an excluded low end is not met.
        {{{0, 3}, {10, 0}}, 3, 8, -1, false, 10, false, -1, -1},
        {{{0, 3}, {10, 0}}, 3, 8, 1, false, 10, true, 0, 0},
        // The boundary flag brings in a keyframe at 0 going backward.
        {{{0, 0}, {4, 0}}, 2, 0, -1, true, 10, true, 0, 0},
        {{{0, 0}, {4, 0}}, 2, 0, -1, false, 10, false, -1, -1},
        // NaN direction counts as backward.
        {{{1, 0}, {2, 0}}, 0.5f, 2, std::nanf(""), false, 10, true, 0, 1},
        // A pass of no length going forward at the end: the keyframe standing
        // there (and running on past it) is met only with the boundary flag.
        {{{3, 0}, {4, 0.5f}}, 4, 4, 1, false, 4, false, -1, -1},
        {{{3, 0}, {4, 0.5f}}, 4, 4, 1, true, 4, true, 1, 1},
    };
    for (const RangeCase& c : cases) {
        auto* store = new Store();
        for (auto [frame, length] : c.keyframes) store->AddKeyframe(frame, length, false, false, OneKey());
        int32_t first = -1, last = -1;
        EXPECT_EQ(store->FindCrossedRange(c.from, c.to, &first, &last, c.direction, c.boundary, c.end), c.found)
            << c.from << " -> " << c.to;
        EXPECT_EQ(first, c.first) << c.from << " -> " << c.to;
        EXPECT_EQ(last, c.last) << c.from << " -> " << c.to;
    }
    int32_t first = 7, last = 7;
    EXPECT_FALSE((new Store())->FindCrossedRange(0, 10, &first, &last, 1, true, 10));
    EXPECT_EQ(first, 7); // an empty store leaves the outputs
}

TEST_F(KeyframeStoreTest, CrossedKeysOfLoopAndPingPongUpdates)
{
    Store* store = MakeStore({{0.2f, 0}, {3, 0}, {57, 0}});
    int32_t first[2], last[2];
    // Loop, forward, wrapped at 60: 55 -> 60, then 0 -> 5.
    EXPECT_TRUE(store->FindCrossedKeys(SequenceLoop_Loop, 1, 60, 55, 5, 1, first, last, false, true));
    EXPECT_EQ(first[0], 2);
    EXPECT_EQ(last[0], 2);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(last[1], 1);
    // Ping-pong with a step shorter than 0.99 / speed bounces at 0: 0.5 -> 0
    // backward without boundary keys, then 0 -> 1.
    EXPECT_TRUE(store->FindCrossedKeys(SequenceLoop_PingPong, 1, 60, 0.5f, 1.0f, 1, first, last, false, false));
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(last[1], 0);
    // Loop, forward, from the very end (4) to 3.140625 without the boundary
    // flag: the head wrapped, and the keyframe at the end is not met by the
    // empty pass 4 -> 4 although it runs on past 4; 0 -> 3.140625 meets the
    // keyframe at 1 but not the one at the excluded 3.140625.
    Store* atEnd = MakeStore({{1, 0.03125f}, {3.140625f, 0.078125f}, {4, 0.453125f}});
    EXPECT_TRUE(atEnd->FindCrossedKeys(SequenceLoop_Loop, 1, 4, 4, 3.140625f, 1, first, last, false, false));
    EXPECT_EQ(first[0], -1);
    EXPECT_EQ(last[0], -1);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(last[1], 0);
    // Unknown mode: false with every output -1.
    EXPECT_FALSE(store->FindCrossedKeys(7, 1, 60, 0, 10, 1, first, last, false, false));
    EXPECT_EQ(std::max({first[0], first[1], last[0], last[1]}), -1);
}

// ---- brute force ---------------------------------------------------------------------------

constexpr float kStep = 1.0f / 64.0f;

// The keyframes one pass of the head meets, found by walking it in steps of
// 1/64 over [lo, hi] (ends included as the direction and the boundary flag
// say): every keyframe standing at a walked position, and the last keyframe
// starting at or before lo while it still runs past an excluded lo (or up to
// an included one). That running keyframe is not met when it stands on an
// excluded high end: a pass of no length that starts on a keyframe at the
// sequence's end reaches it only with the boundary flag.
std::set<int32_t> Walk(const IKeyframeStore* store, float from, float to, float direction, bool boundary, float end)
{
    std::set<int32_t> met;
    const float lo = std::min(from, to), hi = std::max(from, to);
    const bool forward = direction > 0;
    const bool lowIn = forward || (boundary && lo == 0);
    const bool highIn = forward ? (boundary && hi == end) : true;
    for (float t = lo; t <= hi; t += kStep) {
        if ((t == lo && !lowIn) || (t == hi && !highIn)) continue;
        for (int32_t i = 0; i < store->GetKeyframeCount(); ++i) {
            if (store->At(i)->frame == t) met.insert(i);
        }
    }
    int32_t running = -1;
    for (int32_t i = 0; i < store->GetKeyframeCount(); ++i) {
        if (store->At(i)->frame <= lo) running = i;
    }
    if (running >= 0) {
        const float frame = store->At(running)->frame;
        const float spanEnd = frame + store->At(running)->length;
        const bool reached = frame < hi || highIn;
        if (reached && (spanEnd > lo || (spanEnd == lo && lowIn))) met.insert(running);
    }
    return met;
}

struct Pass {
    float from, to, direction;
    bool boundary;
    float end;
};

// The passes one update makes, from what each loop mode means: play once
// goes straight; a loop that wrapped (or ran past the end) goes to the end
// and on from the other end; ping-pong that turned goes back to the turning
// end against the direction, then on with it. A first pass that starts on
// the turning end with the boundary flag set is skipped (nullopt).
std::vector<std::optional<Pass>> Passes(int32_t mode, float speed, float length, float p, float h, float dir,
                                        bool boundary, bool wrapped)
{
    if (mode == SequenceLoop_Once) return {Pass{p, h, dir, boundary, length}};
    if (mode == SequenceLoop_Loop) {
        const bool straight = dir > 0 ? (!wrapped && p <= h) : (!wrapped && h <= p);
        if (straight) return {Pass{p, h, dir, boundary, length}};
        const float turn = dir > 0 ? length : 0.0f, restart = dir > 0 ? 0.0f : length;
        std::optional<Pass> first;
        if (!(boundary && p == turn)) first = Pass{p, turn, dir, boundary, length};
        return {first, Pass{restart, h, dir, boundary, length}};
    }
    const float threshold = speed > 0 ? 0.99f * (1.0f / speed) : 0.0f;
    const bool bounced = dir > 0 ? (wrapped || p > h || h - p < threshold) : (wrapped || h > p || p - h < threshold);
    if (!bounced) return {Pass{p, h, dir, false, -1}};
    const float turn = dir > 0 ? 0.0f : length;
    std::optional<Pass> first;
    if (!(boundary && (dir > 0 ? p <= 0 : length <= p))) first = Pass{p, turn, -dir, false, -1};
    return {first, Pass{turn, h, dir, boundary, length}};
}

// Every draw is a statement of its own: the order in which a compiler
// evaluates function arguments is unspecified, and two draws in one call
// gave GCC and clang different stores. `frameFirst` picks the order of a
// keyframe's two draws, so one seed yields two sets of stores (length first
// is what GCC built from the start, frame first what clang built).
void CompareWithWalkedHead(bool frameFirst)
{
    std::mt19937 random(44);
    auto grid = [&](int32_t most) { return static_cast<float>(random() % uint32_t(most + 1)) * kStep; };
    const float length = 4.0f;
    const int32_t cells = static_cast<int32_t>(length / kStep);
    for (int trial = 0; trial < 300; ++trial) {
        auto* store = new Store();
        const int n = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) {
            float frame = 0, span = 0;
            if (frameFirst) {
                frame = grid(cells);
                span = grid(cells / 4);
            } else {
                span = grid(cells / 4);
                frame = grid(cells);
            }
            ChannelMap* map = OneKey();
            if (!store->AddKeyframe(frame, span, false, false, map)) delete map; // a used frame
        }
        for (int update = 0; update < 40; ++update) {
            const int32_t mode = static_cast<int32_t>(random() % 3);
            const float p = grid(cells);
            const float h = grid(cells);
            const float dir = random() % 2 == 0 ? 1.0f : -1.0f;
            const bool boundary = random() % 2 == 0;
            const bool wrapped = random() % 4 == 0;
            const float speed = random() % 2 == 0 ? 1.0f : 0.0f;
            int32_t first[2], last[2];
            const bool found = store->FindCrossedKeys(mode, speed, length, p, h, dir, first, last, boundary, wrapped);
            const std::vector<std::optional<Pass>> passes = Passes(mode, speed, length, p, h, dir, boundary, wrapped);
            bool met[2] = {false, false};
            for (size_t k = 0; k < 2; ++k) {
                const std::string label = std::string(frameFirst ? "frame first" : "length first") + " trial " +
                                          std::to_string(trial) + " update " + std::to_string(update) + " mode " +
                                          std::to_string(mode) + " pair " + std::to_string(k);
                if (k >= passes.size() || !passes[k]) {
                    EXPECT_EQ(first[k], -1) << label;
                    EXPECT_EQ(last[k], -1) << label;
                    continue;
                }
                const Pass& pass = *passes[k];
                const std::set<int32_t> keys = Walk(store, pass.from, pass.to, pass.direction, pass.boundary, pass.end);
                met[k] = !keys.empty();
                const int32_t lo = keys.empty() ? -1 : *keys.begin(), hi = keys.empty() ? -1 : *keys.rbegin();
                const bool ascending = pass.from <= pass.to;
                EXPECT_EQ(first[k], ascending ? lo : hi) << label;
                EXPECT_EQ(last[k], ascending ? hi : lo) << label;
            }
            // The last pass made decides when it met keyframes, else the first.
            const bool expected = passes.size() == 1 ? met[0] : (met[1] || (passes[0].has_value() && met[0]));
            EXPECT_EQ(found, expected) << (frameFirst ? "frame first" : "length first") << " trial " << trial
                                       << " update " << update;
        }
    }
}

TEST_F(KeyframeStoreTest, CrossedKeysAgreeWithAHeadWalkedOverRandomStores)
{
    CompareWithWalkedHead(false);
    CompareWithWalkedHead(true);
}

// ---- change stamps -------------------------------------------------------------------------

TEST_F(KeyframeStoreTest, APointChangeRisesToTheStoreOnceEachTime)
{
    CAnimCurve* curve = CAnimCurveManager::Create();
    auto* channel = new CAnimCurveChannel();
    auto* point = new CCurvePoint();
    channel->SetPoints(&point, 1);
    curve->SetChannels(&channel, 1);
    auto* store = new CKeyFrameStore<CRealTrackKey*>();
    auto* map = new ChannelMap();
    auto* key = new CRealTrackKey();
    key->curve.curveIndex = curve->index;
    map->Insert(0, key);
    ASSERT_TRUE(store->AddKeyframe(0, 10, false, false, map));
    const int64_t seen = store->changeStamp;
    EXPECT_FALSE(store->HasChangedSince(seen));

    point->value = 3;
    point->MarkChanged();
    EXPECT_TRUE(store->HasChangedSince(seen));
    EXPECT_EQ(store->changeStamp, point->changeStamp);
    EXPECT_EQ(store->At(0)->changeStamp, point->changeStamp);
    EXPECT_EQ(curve->changeStamp, point->changeStamp);

    // Asked again with no new stamp the store does not walk again: a stamp
    // raised behind its back stays unseen until the counter moves.
    const int64_t now = store->changeStamp;
    point->changeStamp += 1000;
    EXPECT_FALSE(store->HasChangedSince(now));
    (new CCurvePoint())->MarkChanged();
    EXPECT_TRUE(store->HasChangedSince(now));

    // Other key types rise through their keys.
    Store* graphic = MakeStore({{1, 0}});
    const int64_t graphicSeen = graphic->changeStamp;
    static_cast<CGraphicTrackKey*>(graphic->At(0)->KeyOf(0))->MarkChanged();
    EXPECT_TRUE(graphic->HasChangedSince(graphicSeen));
}

} // namespace
