// Posing and drawing 100 instances of a 50-bone, 50-region skeleton through
// the skeleton glue (track time from the frame, the animation applied, world
// transforms, region corners, the batch's triangle lists) against a plain
// loop in this file that computes the same world transforms from the same
// keys and writes the same quads into a buffer. The row carries "vs_plain",
// the glue's best pass over the loop's best (target: 2 or less).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Animation/SkeletonScramble.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr int kBones = 50;
constexpr int kInstances = 100;
constexpr int kPasses = 9;
constexpr float kRegionW = 16, kRegionH = 8, kBoneLength = 6;
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;

struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Both sides write here through Alloc. The benchmark sizes it once before either side runs, so the
// pointers Alloc hands out stay good while a pass writes through them.
std::vector<Vertex> g_buffer;
size_t g_used = 0;
int g_texture = 0;

// Hands out the next n vertices by moving g_used along, and starts again at the front when they
// would not fit. A request must not be larger than the whole buffer. The other arguments exist
// only to match the hook's signature.
void* Alloc(int32_t, NativeTexture*, uint32_t, int32_t n)
{
    if (g_used + static_cast<size_t>(n) > g_buffer.size()) g_used = 0;
    Vertex* out = &g_buffer[g_used];
    g_used += static_cast<size_t>(n);
    return out;
}
void NoFlush() {}
int32_t NoUniform(const ShaderRecord*) { return -1; }
void NoTint(int32_t, const float*) {}
// The whole page is the texture, so region coordinates pass through unscaled. The returned pointer
// is just a distinct non-null address, that of an int, and must not be read as a texture.
NativeTexture* OnePage(const spAtlasPage*, float rect[4])
{
    rect[0] = rect[1] = 0;
    rect[2] = rect[3] = 1;
    return reinterpret_cast<NativeTexture*>(&g_texture);
}

// A chain of bones, bone i turning from 0 to 20 + i degrees over one second,
// each showing one region.
std::string Json()
{
    // Bone 0 is written apart because it has no parent and no offset; the loop adds the other 49,
    // each 6 along its parent.
    std::string bones = "{\"name\": \"b0\"}", slots, skin, timelines;
    for (int i = 1; i < kBones; ++i)
        bones += ", {\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(i - 1) +
                 "\", \"x\": " + std::to_string(kBoneLength) + "}";
    for (int i = 0; i < kBones; ++i) {
        const std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + "{\"name\": \"s" + n + "\", \"bone\": \"b" + n + "\", \"attachment\": \"r\"}";
        skin += std::string(i ? ", " : "") + "\"s" + n + "\": {\"r\": {\"width\": 16, \"height\": 8}}";
        // Two keys per bone, at 0 and 1 second: bone 10 ends at 30 degrees and bone 49 at 69.
        // PlainFrame relies on the same 20 + i.
        timelines += std::string(i ? ", " : "") + "\"b" + n +
                     "\": {\"rotate\": [{\"time\": 0, \"value\": 0}, {\"time\": 1, \"value\": " +
                     std::to_string(20 + i) + "}]}";
    }
    return "{\"bones\": [" + bones + "], \"slots\": [" + slots + "], \"skins\": [{\"name\": \"default\", " +
           "\"attachments\": {" + skin + "}}], \"animations\": {\"bend\": {\"bones\": {" + timelines + "}}}}";
}

void Put(std::vector<uint8_t>& out, uint32_t v)
{
    // Lowest byte first, so 3 becomes 03 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::unique_ptr<CSkeletonSprite> Load()
{
    std::string json = Json(), atlas = "page p.png\nsize 64 64\nregion r\nbounds 0 0 16 8\n";
    // Both texts are encoded in place at their full length, so the sizes written to the header
    // below still hold.
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(json.data()), json.size());
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(atlas.data()), atlas.size());
    std::vector<uint8_t> bytes;
    // Five 32-bit words come first, then the two texts in the order of their sizes.
    for (uint32_t v : {3u, 0u, static_cast<uint32_t>(json.size()), static_cast<uint32_t>(atlas.size()), 0u}) Put(bytes, v);
    bytes.insert(bytes.end(), json.begin(), json.end());
    bytes.insert(bytes.end(), atlas.begin(), atlas.end());
    auto sprite = std::make_unique<CSkeletonSprite>();
    if (!sprite->LoadFromData(bytes.data(), bytes.size(), nullptr, 0)) std::abort();
    return sprite;
}

// The same work written out by hand: linear keys, the chain's world
// transforms (y down), each region's four corners turned and moved, six
// vertices per quad.
void PlainFrame(float seconds, float x, float y, float angle)
{
    // Time wraps each second, so 1.25 poses as 0.25.
    const float t = std::fmod(seconds, 1.0f);
    const float theta = -angle * kDegRad, c = std::cos(theta), s = std::sin(theta);
    float a = 1, b = 0, cc = 0, d = -1, wx = 0, wy = 0; // the root's parent: y flipped
    bool root = true;
    static const float corners[4][2] = {{-kRegionW / 2, -kRegionH / 2}, {-kRegionW / 2, kRegionH / 2},
                                        {kRegionW / 2, kRegionH / 2}, {kRegionW / 2, -kRegionH / 2}};
    static const int quad[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < kBones; ++i) {
        // The straight line between the two keys: bone 10 at t = 0.5 is turned 30 * 0.5 = 15
        // degrees.
        const float rotation = static_cast<float>(20 + i) * t;
        const float r = rotation * kDegRad, r90 = (rotation + 90) * kDegRad;
        const float la = std::cos(r), lb = std::cos(r90), lc = std::sin(r), ld = std::sin(r90);
        const float bx = root ? 0 : kBoneLength;
        // The position uses the parent's matrix, so it is worked out before a, b, cc and d are
        // replaced. The new values go through temporaries because each one still reads the old
        // ones.
        const float nwx = a * bx + wx, nwy = cc * bx + wy;
        const float na = a * la + b * lc, nb = a * lb + b * ld, nc = cc * la + d * lc, nd = cc * lb + d * ld;
        a = na, b = nb, cc = nc, d = nd, wx = nwx, wy = nwy;
        root = false;
        float px[4], py[4];
        for (int k = 0; k < 4; ++k) {
            px[k] = a * corners[k][0] + b * corners[k][1] + wx;
            py[k] = cc * corners[k][0] + d * corners[k][1] + wy;
        }
        auto* out = static_cast<Vertex*>(Alloc(4, nullptr, 24, 6));
        for (int k = 0; k < 6; ++k) {
            const int q = quad[k];
            // Corners 2 and 3 are the right edge (u = 1), 0 and 3 the edge at -kRegionH / 2 (v =
            // 1). The instance's own turn and place are applied here, after the bone's.
            out[k] = Vertex{q == 2 || q == 3 ? 1.0f : 0.0f, q == 0 || q == 3 ? 1.0f : 0.0f, 0xFFFFFFFFu,
                            c * px[q] - s * py[q] + x, s * px[q] + c * py[q] + y, 0};
        }
    }
}

void BM_SkeletonPoseAndDraw(benchmark::State& state)
{
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    // One pass needs 100 * 50 * 6 = 30000 vertices, so with the 64 spare the plain loop never
    // wraps midway.
    g_buffer.assign(static_cast<size_t>(kInstances) * kBones * 6 + 64, Vertex{});
    // The hooks are global, so the old set is kept and put back at the end.
    const SkeletonDrawHooks saved = Skeleton_DrawHooks;
    Skeleton_DrawHooks = {&Alloc, &NoFlush, &NoUniform, &NoTint, &OnePage};
    std::unique_ptr<CSkeletonSprite> sprite = Load();
    std::vector<std::unique_ptr<CSkeletonInstance>> instances;
    for (int i = 0; i < kInstances; ++i) instances.push_back(std::make_unique<CSkeletonInstance>(sprite.get()));
    spBone_setYDown(1);
    float frame = 0;
    auto glue = [&] {
        // The count carries on from call to call and each instance is i frames ahead, so no pass
        // repeats the last one's poses.
        frame += 1;
        for (int i = 0; i < kInstances; ++i) {
            CSkeletonInstance& s = *instances[static_cast<size_t>(i)];
            s.Update(frame + static_cast<float>(i), 1, 1, 15, nullptr, nullptr);
            Skeleton_Draw(sprite.get(), s.GetSkeleton(), 10.0f * static_cast<float>(i), 20, 0xFFFFFF, 1, 15);
        }
        // Each pass starts at the front and writes over the same memory as the one before.
        g_used = 0;
    };
    float seconds = 0;
    auto plain = [&] {
        // Steps by a thirtieth of a second, the same gap as between neighbouring instances: on the
        // first pass instance 15 is at 16/30.
        seconds += 1.0f / 30;
        for (int i = 0; i < kInstances; ++i) PlainFrame(seconds + static_cast<float>(i) / 30, 10.0f * static_cast<float>(i), 20, 15);
        g_used = 0;
    };
    // Only the glue is timed for the row itself; the ratio comes from the separate passes below.
    for (auto _ : state) glue();
    const double glueBest = BestSeconds(kPasses, glue);
    const double plainBest = BestSeconds(kPasses, plain);
    // Makes the buffer's address visible outside, so the compiler cannot drop the vertex writes as
    // unused.
    benchmark::DoNotOptimize(g_buffer.data());
    state.counters["vs_plain"] = glueBest / plainBest;
    Skeleton_DrawHooks = saved;
}
BENCHMARK(BM_SkeletonPoseAndDraw)->Unit(benchmark::kMillisecond);

} // namespace
