// Fuzz target of the kind-2 sprite payload (skeleton format version, text
// lengths, page table, the scrambled skeleton JSON and atlas texts): any
// bytes go to CSkeletonSprite::LoadFromData, and a skeleton that loads is
// posed through the glue at wrapped, rewound and far frames, every animation
// and skin is set, and its bounds and shape tests run.
//
// With LANTERNHOP_SKELETON_RECORD_SEED set to a folder the target writes
// payloads of versions 1, 2 and 3 there and exits: scripts/fuzz.sh makes its
// seeds so (the scramble lives in one header, so seeds need the engine's).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Animation/SkeletonScramble.h"

namespace {

constexpr char kSeedAtlas[] = "page p.png\nsize 64 64\nregion r\nbounds 0 0 32 32\n";
constexpr char kSeedJson[] = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 5}],
 "slots": [{"name": "s", "bone": "b", "attachment": "r"}, {"name": "h", "bone": "root", "attachment": "h"}],
 "events": {"e": {"int": 1}},
 "skins": [{"name": "default", "attachments": {"s": {"r": {"width": 32, "height": 32}},
   "h": {"h": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 10, 0, 0, 10]}}}}],
 "animations": {"a": {"bones": {"b": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
                      "events": [{"time": 0.5, "name": "e"}]}, "z": {}}})";

void Put(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> SeedPayload(uint32_t version)
{
    std::string json = kSeedJson, atlas = kSeedAtlas;
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(json.data()), json.size());
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(atlas.data()), atlas.size());
    std::vector<uint8_t> out;
    Put(out, version);
    Put(out, 0);
    Put(out, static_cast<uint32_t>(json.size()));
    Put(out, static_cast<uint32_t>(atlas.size()));
    if (version <= 1) {
        Put(out, 64);
        Put(out, 64);
        Put(out, 0xFFFFFFFFu);
    } else {
        Put(out, 1);
    }
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), atlas.begin(), atlas.end());
    if (version >= 2) {
        Put(out, 64);
        Put(out, 64);
        Put(out, 0xFFFFFFFFu);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("LANTERNHOP_SKELETON_RECORD_SEED");
    if (folder == nullptr) return 0;
    for (uint32_t version : {1u, 2u, 3u}) {
        const std::vector<uint8_t> bytes = SeedPayload(version);
        const std::string name = std::string(folder) + "/seed_v" + std::to_string(version);
        FILE* out = std::fopen(name.c_str(), "wb");
        if (out == nullptr) std::exit(1);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSkeletonSprite sprite;
    if (!sprite.LoadFromData(data, size, nullptr, 0) || !sprite.IsValid()) return 0;
    float l, t, r, b;
    sprite.GetSetupBounds(&l, &t, &r, &b);
    CSkeletonInstance skeleton(&sprite);
    const spSkeletonData* skeletonData = sprite.GetData();
    for (const spAnimation* animation : skeletonData->animations) {
        skeleton.SetAnimation(animation->name.c_str(), true, nullptr);
        skeleton.SetAnimationExt(animation->name.c_str(), 1, false, nullptr);
        for (float frame : {0.0f, 7.5f, 3.0f, 59.0f, 0.0f, -20.0f, 1e6f}) skeleton.Update(frame, 1.5f, -1, 30, nullptr, nullptr);
    }
    for (const spSkin* skin : skeletonData->skins) skeleton.SetSkinByName(skin->name.c_str());
    float box[4];
    skeleton.GetBoundingBox(3, 10, 10, 1, 1, 45, box, nullptr);
    skeleton.PointCollision(3, 10, 10, 1, 1, 45, 12, 12, nullptr);
    skeleton.LineCollision(3, 10, 10, 1, 1, 45, -50, -50, 50, 50, nullptr);
    skeleton.RectangleCollision(3, 10, 10, 1, 1, 45, 0, 0, 20, 20, nullptr);
    skeleton.EllipseCollision(3, 10, 10, 1, 1, 45, -1e5f, -1e5f, 1e5f, 1e5f, nullptr);
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(&skeleton);
    return 0;
}
