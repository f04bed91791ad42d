#pragma once
// Writer of the sprite chunk "SPRT" in exactly the layout its reader expects
// (engine/Files/Sprite/Sprite_Main.h). Sprites name their frames by index
// into the texture-page chunk, which the file holds after this one: the
// entry offsets are patched in once that chunk's place is known.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/SequenceChunkWriter.h"

struct SpriteChunkNineSlice {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = true;
    int32_t tileModes[5] = {0, 0, 0, 0, 0}; // left, top, right, bottom, centre
};

// Kind 2: a skeleton's texts and atlas pages. The page images are texture-page
// entries of the file (indices, patched like frames); the texts are written
// scrambled as the sprite loader expects.
struct SpriteChunkSkeleton {
    int32_t formatVersion = 3; // 0 .. 3; others are written as they are (refused by the loader)
    std::string json;
    std::string atlas;
    std::vector<int32_t> pageEntries; // texture-page entry indices, -1 for none
    struct Page {
        int32_t width = 0, height = 0;
        int32_t entry = -1; // index into pageEntries, -1 none
    };
    std::vector<Page> pages;               // versions 2 and 3
    int32_t width = 0, height = 0;         // versions 0 and 1: the one page
    int32_t textureId = -1;
    // Overrides of the stated lengths (corrupt records for tests); -1 keeps the real one.
    int64_t jsonLengthOverride = -1;
    int64_t atlasLengthOverride = -1;
    int64_t pageCountOverride = -1;
};

struct SpriteChunkSprite {
    std::string name;
    int32_t width = 1, height = 1;
    int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
    bool transparent = true, smooth = false, preload = true;
    int32_t bboxMode = 0;
    int32_t collisionKind = 1;
    int32_t originX = 0, originY = 0;
    // 0: the short form; 1 .. 3: the extended form of that version.
    int32_t version = 0;
    // Short form only: write a frame count of 0 with the real count after it.
    bool countAfterZero = false;
    int32_t kind = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    std::vector<int32_t> frames; // texture-page entry indices, -1 for none
    // Masks written one after another (each over the box, as the reader sizes them).
    std::vector<std::vector<uint8_t>> masks;
    std::optional<SpriteChunkNineSlice> nineSlice; // version 3
    std::optional<SequenceChunkSequence> sequence; // version 2 and later
    // Kinds 1 and 3: the vector version written before the payload; from
    // version 8 (kind 1) or 1 (kind 3) it is followed by the page entries of
    // the fills, taken from frames.
    int32_t vectorVersion = 0;
    // Kinds 1 to 3: the kind's data as it stands (kinds 1 and 3: the payload,
    // tools/datafile/VectorPayloadWriter.h).
    std::vector<uint8_t> kindData;
    // Kind 2 written from its parts (in place of kindData).
    std::optional<SpriteChunkSkeleton> skeleton;
};

struct SpriteChunkLayout {
    ChunkWriter* writer = nullptr;
    std::vector<std::pair<uint32_t, int32_t>> entryFields; // position, entry index
};

// Empty slots are nullopt.
SpriteChunkLayout SpriteChunk_Write(ChunkWriter& out, const std::vector<std::optional<SpriteChunkSprite>>& sprites,
                                    StringTable& strings);
// After the texture-page chunk was begun at base.
void SpriteChunk_PatchEntries(const SpriteChunkLayout& layout, uint32_t texturePageBase);

// Precise masks of RGBA frames over a box: one bit per pixel whose alpha is
// above the tolerance, rows of (right - left + 1 + 7) / 8 bytes, bit 7 leftmost.
std::vector<uint8_t> SpriteChunk_PreciseMask(const std::vector<uint8_t>& rgba, int32_t width, int32_t height,
                                             int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             uint8_t tolerance = 0);

// Masks of a shape over the box for frames of RGBA pixels: 0 precise (alpha
// above the tolerance), 2 the inscribed ellipse, 3 the inscribed diamond.
// One mask per frame, or (shared) one mask, the union of all frames.
std::vector<std::vector<uint8_t>> SpriteChunk_ShapeMasks(const std::vector<const std::vector<uint8_t>*>& frames,
                                                         int32_t width, int32_t height, int32_t left, int32_t top,
                                                         int32_t right, int32_t bottom, int32_t shape,
                                                         uint8_t tolerance, bool separate);
