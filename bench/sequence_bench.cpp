// One step of 1,000 real tracks (two channels, 64 linear keys each) read
// through CSequenceParameterTrack::EvaluateChannel at a moving head, against
// a plain binary search and lerp over std::vector<float> samples of the same
// keys, measured in the same run. The counter "vs_vector" is the ratio of
// the two times per step (target: within 1.5x per track).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kTracks = 1000;
constexpr int kKeys = 64;
constexpr float kLength = 640.0f;
constexpr int kSteps = 64; // heads per timed pass

struct PeerChannel {
    std::vector<float> x, y;
};

std::vector<CSequenceRealTrack*>& Tracks()
{
    static std::vector<CSequenceRealTrack*> tracks;
    return tracks;
}

std::vector<PeerChannel>& Peers()
{
    static std::vector<PeerChannel> peers;
    return peers;
}

void Build()
{
    if (!Tracks().empty()) return;
    MemoryManager_Init();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int t = 0; t < kTracks; ++t) {
        auto* track = new CSequenceRealTrack();
        track->interpolation = 1;
        PeerChannel peer[2];
        for (int k = 0; k < kKeys; ++k) {
            auto* map = new ChannelMap();
            const float frame = static_cast<float>(k) * (kLength / kKeys);
            for (int c = 0; c < 2; ++c) {
                auto* key = new CRealTrackKey();
                key->channel = c;
                key->value = next() * 100.0f;
                map->Insert(c, key);
                peer[c].x.push_back(frame);
                peer[c].y.push_back(key->value);
            }
            track->GetKeyframeStore()->AddKeyframe(frame, 0.0f, false, false, map);
        }
        float v = 0;
        track->EvaluateChannel(1, 0.0f, kLength, &v); // builds both channels
        Tracks().push_back(track);
        Peers().push_back(peer[0]);
        Peers().push_back(peer[1]);
    }
}

float PeerValue(const PeerChannel& c, float t)
{
    if (t <= c.x.front()) return c.y.front();
    if (t >= c.x.back()) return c.y.back();
    const size_t m = static_cast<size_t>(std::upper_bound(c.x.begin(), c.x.end(), t) - c.x.begin()) - 1;
    const float g = (t - c.x[m]) / (c.x[m + 1] - c.x[m]);
    return (1.0f - g) * c.y[m] + g * c.y[m + 1];
}

float OursPass()
{
    float sum = 0;
    for (int s = 0; s < kSteps; ++s) {
        const float head = static_cast<float>(s) * 9.75f;
        for (CSequenceRealTrack* track : Tracks()) {
            float a = 0, b = 0;
            track->EvaluateChannel(0, head, kLength, &a);
            track->EvaluateChannel(1, head, kLength, &b);
            sum += a + b;
        }
    }
    return sum;
}

float PeerPass()
{
    float sum = 0;
    const std::vector<PeerChannel>& peers = Peers();
    for (int s = 0; s < kSteps; ++s) {
        const float head = static_cast<float>(s) * 9.75f;
        for (size_t i = 0; i < peers.size(); i += 2) sum += PeerValue(peers[i], head) + PeerValue(peers[i + 1], head);
    }
    return sum;
}

void BM_SequenceRealTracksStep(benchmark::State& state)
{
    Build();
    for (auto _ : state) benchmark::DoNotOptimize(OursPass());
    // Rounds alternate the two sides, so a busy stretch of the machine
    // falls on both rather than on one.
    double ours = 1e30;
    double peer = 1e30;
    for (int round = 0; round < 10; ++round) {
        ours = std::min(ours, BestSeconds(5, [] { benchmark::DoNotOptimize(OursPass()); }));
        peer = std::min(peer, BestSeconds(5, [] { benchmark::DoNotOptimize(PeerPass()); }));
    }
    state.counters["vs_vector"] = ours / peer;
    state.counters["tracks"] = kTracks;
}
BENCHMARK(BM_SequenceRealTracksStep)->Unit(benchmark::kMicrosecond);

void BM_VectorBinarySearchLerp(benchmark::State& state)
{
    Build();
    for (auto _ : state) benchmark::DoNotOptimize(PeerPass());
}
BENCHMARK(BM_VectorBinarySearchLerp)->Unit(benchmark::kMicrosecond);

} // namespace
