#pragma once
// What a vector sprite holds besides its shapes: for kind 1 the item table
// (shapes and bitmaps) and the timeline of frames, each a depth-ordered list
// of placed items with colour transforms and clip depths; for kind 3 one
// shape per frame with its duration. Both are read from their payloads
// (VectorSprite_Load.cpp) and owned by the sprite. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Sprite/VectorSprite_Shape.h"

constexpr int32_t VectorItem_Shape = 1;
constexpr int32_t VectorItem_Bitmap = 2;

struct VectorSwfItem {
    int32_t type = 0;
    int32_t id = 0;
    std::unique_ptr<VectorShapeSet> shape; // shapes
    // Bitmaps: the sprite's page entry that holds it (version 8 on), or a
    // texture of its own decoded from the payload (-1 none).
    int32_t entryIndex = -1;
    int32_t textureId = -1;
    int32_t bitmapKind = 0;
    int32_t width = 0, height = 0;
};

struct VectorPlacement {
    int32_t drawn = 0;     // drawn only when nonzero
    int32_t shapeItem = 0; // index into the item table
    int32_t depth = 0;
    int32_t clipDepth = 0; // above 0: a clip mask for the objects up to that depth
    // Red, green, blue, alpha; 256 in a multiplier is 1.
    int32_t colourMultiply[4] = {256, 256, 256, 256};
    int32_t colourAdd[4] = {0, 0, 0, 0};
    float left = 0, right = 0, top = 0, bottom = 0; // scaled to pixels
    VectorAffine matrix;
};

struct VectorSwfFrame {
    std::vector<VectorPlacement> placements;
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct VectorSwfTimeline {
    int32_t word0 = 0;
    float left = 0, right = 0, top = 0, bottom = 0; // scaled to pixels
    std::vector<VectorSwfFrame> frames;
};

// Kind 1 as read.
struct VectorSwfData {
    int32_t version = 4;
    std::vector<VectorSwfItem> items;
    VectorSwfTimeline timeline;
};

// Kind 3 as read.
struct VectorFrameData {
    int32_t frameCount = 0;
    std::vector<float> durations; // one per frame
    std::vector<std::unique_ptr<VectorShapeSet>> shapes;
};

// Twips (1/20 pixel) of the SWF frame list to pixels.
constexpr float VectorSwf_TwipScale = 0.05f;
