// CAnimCurveChannel::Evaluate on a cached Bezier channel (four points, 16
// iterations: 97 cached pairs) against std::upper_bound plus a lerp over the
// same pairs in a std::vector, measured in the same run. The counter
// "vs_vector" is the ratio of the two times per evaluation (target: within
// 1.3x). Both sides evaluate the same 4,096 positions spread over [0, 1].

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kPositions = 4096;

CAnimCurveChannel* Channel()
{
    static CAnimCurveChannel* channel = nullptr;
    if (channel != nullptr) return channel;
    MemoryManager_Init();
    channel = new CAnimCurveChannel();
    channel->type = CurveType_Bezier;
    channel->iterations = 16;
    const float xs[4] = {0.0f, 0.3f, 0.55f, 1.0f};
    const float ys[4] = {0.0f, 4.0f, -2.0f, 1.0f};
    CCurvePoint* points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = new CCurvePoint();
        points[i]->posx = xs[i];
        points[i]->value = ys[i];
        points[i]->inX = -0.05f;
        points[i]->outX = 0.05f;
        points[i]->outY = 1.0f;
    }
    channel->SetPoints(points, 4);
    channel->Refresh();
    return channel;
}

const std::vector<float>& Positions()
{
    static std::vector<float> positions;
    if (!positions.empty()) return positions;
    for (int i = 0; i < kPositions; ++i) positions.push_back(static_cast<float>((i * 2654435761u) % 10007) / 10006.0f);
    return positions;
}

struct Pair {
    float x, y;
};

const std::vector<Pair>& PeerPairs()
{
    static std::vector<Pair> pairs;
    if (!pairs.empty()) return pairs;
    const CAnimCurveChannel* channel = Channel();
    for (int32_t i = 0; i < channel->sampleCount; ++i) pairs.push_back(Pair{channel->samples[i].x, channel->samples[i].y});
    return pairs;
}

float PeerEvaluate(const std::vector<Pair>& pairs, float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    auto it = std::upper_bound(pairs.begin(), pairs.end(), x, [](float v, const Pair& p) { return v < p.x; });
    if (it == pairs.begin()) ++it;
    if (it == pairs.end()) --it;
    const Pair& a = *(it - 1);
    const Pair& b = *it;
    if (a.x == b.x) return a.y;
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}

float OursPass()
{
    CAnimCurveChannel* channel = Channel();
    float sum = 0;
    for (float x : Positions()) sum += channel->Evaluate(x);
    return sum;
}

float PeerPass()
{
    const std::vector<Pair>& pairs = PeerPairs();
    float sum = 0;
    for (float x : Positions()) sum += PeerEvaluate(pairs, x);
    return sum;
}

void BM_CurveChannelEvaluate(benchmark::State& state)
{
    PeerPairs();
    for (auto _ : state) benchmark::DoNotOptimize(OursPass());
    // Rounds alternate the two sides, so a busy stretch of the machine
    // falls on both rather than on one.
    double ours = 1e30;
    double peer = 1e30;
    for (int round = 0; round < 10; ++round) {
        ours = std::min(ours, BestSeconds(20, [] { benchmark::DoNotOptimize(OursPass()); }));
        peer = std::min(peer, BestSeconds(20, [] { benchmark::DoNotOptimize(PeerPass()); }));
    }
    state.counters["vs_vector"] = ours / peer;
    state.counters["pairs"] = Channel()->sampleCount;
}
BENCHMARK(BM_CurveChannelEvaluate)->Unit(benchmark::kMicrosecond);

void BM_VectorUpperBoundLerp(benchmark::State& state)
{
    PeerPairs();
    for (auto _ : state) benchmark::DoNotOptimize(PeerPass());
}
BENCHMARK(BM_VectorUpperBoundLerp)->Unit(benchmark::kMicrosecond);

} // namespace
