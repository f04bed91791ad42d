#pragma once
// A small skeleton for the glue's tests: a root bone with one child, a
// region slot, a bounding-box slot, and animations of 2 s ("walk", with an
// event at 1 s), 1 s ("idle"), 0 s ("pose", looping at no length) and
// half a frame at 30 frames a second ("blink").

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Animation/SkeletonScramble.h"

namespace skeleton_glue_test {

inline const char* kAtlas =
    "page hero.png\n"
    "size 64 32\n"
    "region body\n"
    "bounds 0 0 32 32\n"
    "region hat\n"
    "bounds 32 0 16 16\n";

inline const char* kJson = R"({
  "skeleton": {"name": "hero"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 20, "x": 10, "rotation": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hat", "bone": "arm"},
    {"name": "box", "bone": "root", "attachment": "box"}
  ],
  "events": {"step": {"int": 1, "float": 0.5, "string": "tap"}},
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"width": 32, "height": 32}},
      "hat": {"hat": {"width": 16, "height": 16}},
      "box": {"box": {"type": "boundingbox", "vertexCount": 4,
                      "vertices": [-10, -10, 10, -10, 10, 10, -10, 10]}}
    }},
    {"name": "red", "attachments": {
      "hat": {"cap": {"path": "hat", "width": 8, "height": 8}}
    }}
  ],
  "animations": {
    "walk": {
      "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 360}]}},
      "events": [{"time": 1, "name": "step"}]
    },
    "idle": {
      "bones": {"arm": {"translate": [{"time": 0, "x": 10, "y": 0}, {"time": 1, "x": 20, "y": 0}]}}
    },
    "pose": {},
    "blink": {
      "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.0166667, "value": 10}]}}
    }
  }
}
)";

inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The kind-2 payload from the format version on, as the data-file writer lays it out.
inline std::vector<uint8_t> Payload(uint32_t version, std::string json = kJson, std::string atlas = kAtlas,
                                    uint32_t pages = 1)
{
    std::vector<uint8_t> out;
    PutU32(out, version);
    PutU32(out, 0);
    PutU32(out, static_cast<uint32_t>(json.size()));
    PutU32(out, static_cast<uint32_t>(atlas.size()));
    if (version <= 1) {
        PutU32(out, 64);
        PutU32(out, 32);
        PutU32(out, static_cast<uint32_t>(-1));
    } else {
        PutU32(out, pages);
    }
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(json.data()), json.size());
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(atlas.data()), atlas.size());
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), atlas.begin(), atlas.end());
    if (version >= 2) {
        for (uint32_t i = 0; i < pages; ++i) {
            PutU32(out, 64);
            PutU32(out, 32);
            PutU32(out, static_cast<uint32_t>(-1));
        }
    }
    return out;
}

inline CSkeletonSprite* MakeSkeleton()
{
    auto* sprite = new CSkeletonSprite();
    const std::vector<uint8_t> bytes = Payload(3);
    if (!sprite->LoadFromData(bytes.data(), bytes.size(), nullptr, 0)) {
        delete sprite;
        return nullptr;
    }
    return sprite;
}

} // namespace skeleton_glue_test
