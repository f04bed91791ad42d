#pragma once
// Writer of the room chunk "ROOM", in exactly the layout its reader expects
// (engine/Files/Room/Room_Load.h), with the cell-stream encoder of tilemap
// layers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct RoomChunkView {
    bool enabled = false;
    int32_t xview = 0, yview = 0, wview = 640, hview = 480;
    int32_t xport = 0, yport = 0, wport = 640, hport = 480;
    int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
    int32_t object = -1;
};

struct RoomChunkInstance {
    int32_t x = 0, y = 0;
    int32_t objectIndex = 0;
    int32_t id = 0;
    int32_t creationCode = -1;
    float xscale = 1.0f, yscale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFFu;
    float angle = 0.0f;
    int32_t preCreationCode = -1;
};

struct RoomChunkFxProperty {
    int32_t type = 0; // 0 number, 1 colour, 2 text
    std::string name;
    std::optional<std::string> value;
};

struct RoomChunkBackground {
    bool visible = true, foreground = false;
    int32_t sprite = -1;
    bool htiled = false, vtiled = false, stretch = false;
    uint32_t colour = 0xFFFFFFFFu;
    float imageIndex = 0.0f, imageSpeed = 0.0f;
    int32_t speedType = 0;
};

struct RoomChunkTile {
    int32_t x = 0, y = 0, index = -1, left = 0, top = 0, width = 0, height = 0, depth = 0, id = 0;
    float xscale = 1.0f, yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

// A sprite item or a sequence item (the same 44 bytes).
struct RoomChunkSprite {
    std::string name;
    int32_t index = -1, x = 0, y = 0;
    float xscale = 1.0f, yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float speed = 1.0f;
    int32_t speedType = 0;
    float frame = 0.0f; // image index, or head position
    float angle = 0.0f;
};

struct RoomChunkParticle {
    std::string name;
    int32_t system = -1, asset = -1, x = 0, y = 0;
    float xscale = 1.0f, yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float angle = 0.0f;
};

struct RoomChunkText {
    std::string name;
    int32_t x = 0, y = 0, font = -1;
    float xscale = 1.0f, yscale = 1.0f, angle = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float xorigin = 0.0f, yorigin = 0.0f;
    std::string text;
    int32_t alignment = 0;
    float charSpacing = 0.0f, lineSpacing = 0.0f, paragraphSpacing = 0.0f;
    float frameWidth = -1.0f, frameHeight = -1.0f;
    bool wrap = false;
    int32_t wrapMode = 0;
    int32_t origin = 0;
};

struct RoomChunkLayer {
    std::string name;
    int32_t id = 0;
    int32_t type = 2; // 1 background, 2 instances, 3 assets, 4 tilemap, 6 effect
    int32_t depth = 0;
    float x = 0.0f, y = 0.0f, hspeed = 0.0f, vspeed = 0.0f;
    bool visible = true;
    bool effectEnabled = true;
    std::optional<std::string> effectType;
    std::vector<RoomChunkFxProperty> properties;
    RoomChunkBackground background;             // type 1
    std::vector<int32_t> instances;             // type 2
    std::vector<RoomChunkTile> tiles;           // type 3
    std::vector<RoomChunkSprite> sprites;       // type 3
    std::vector<RoomChunkSprite> sequences;     // type 3
    std::vector<RoomChunkParticle> particles;   // type 3
    std::vector<RoomChunkText> texts;           // type 3
    int32_t tileSet = -1;                       // type 4
    int32_t width = 0, height = 0;
    std::vector<uint32_t> cells;                // width x height, row-major
};

struct RoomChunkRoom {
    bool present = true;
    std::string name;
    std::string caption;
    uint32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    int32_t creationCode = -1;
    uint16_t flags = 0;
    int16_t version = 4;
    std::vector<RoomChunkView> views; // at most 8
    std::vector<RoomChunkInstance> instances;
    std::vector<int32_t> creationOrder; // version 4+
    std::vector<int32_t> sequences;     // version 3+: sequence indices, written when not empty
    bool physics = false;
    float gravityX = 0.0f, gravityY = 10.0f, pixToMeters = 0.1f;
    std::vector<RoomChunkLayer> layers;  // version 2+
    // Old-format lists that loading refuses to have entries: counts only.
    uint32_t oldBackgrounds = 0;
    uint32_t oldTiles = 0;
};

void RoomChunk_Write(ChunkWriter& out, const std::vector<RoomChunkRoom>& rooms, StringTable& strings);

// Encodes cells as packets: runs of equal cells (up to 128 a packet) as
// 0x80 | (n - 1) and the value, other cells as literals (up to 127).
std::vector<uint8_t> CellStream_Encode(const std::vector<uint32_t>& cells);
