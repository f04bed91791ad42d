#pragma once
// Writers of the two vector sprite payloads in exactly the layout their
// readers expect (engine/Files/Sprite/VectorSprite_Load.cpp): kind 1 (SWF
// vector: items, a frame list of placed items, masks), as the sprite chunk
// and ".zqs" files hold it, and kind 3 (one shape per frame). All words are
// little-endian 32-bit; indices are written one to a word.

#include <cstdint>
#include <vector>

struct VectorPayloadMesh {
    int32_t word0 = 0;
    int32_t fillStyle = -1, lineStyle = -1;
    std::vector<float> fillVertices; // x, y pairs
    std::vector<uint32_t> vertexColours;
    std::vector<int32_t> pairs; // 2 per pair
    std::vector<int32_t> fillTriangles; // 3 per triangle
    std::vector<float> lineVertices;
    std::vector<int32_t> lineTriangles;
    std::vector<int32_t> fillFringeEdges; // 2 per edge
    std::vector<float> fillFringeVectors; // x, y per fill vertex
    std::vector<int32_t> lineFringeEdges;
    std::vector<float> lineFringeVectors;
};

struct VectorPayloadFill {
    int32_t type = 1; // 1 solid, 2 gradient, 3 bitmap, others carry nothing
    uint32_t colour = 0xFFFFFFFF;
    int32_t gradientKind = 0;
    int32_t gradientFrame = -1; // written from version 8 (kind 3 always)
    std::vector<std::pair<int32_t, uint32_t>> entries; // ratio, colour
    int32_t bitmapSubtype = 0;
    int32_t bitmapId = 0;
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

struct VectorPayloadSubshape {
    std::vector<VectorPayloadFill> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorPayloadMesh> meshes;
};

struct VectorPayloadShape {
    float left = 0, right = 0, top = 0, bottom = 0;
    std::vector<VectorPayloadSubshape> subshapes;
};

struct VectorPayloadItem {
    int32_t type = 1; // 1 shape, 2 bitmap, others only their type and id
    int32_t id = 0;
    VectorPayloadShape shape;
    int32_t bitmapKind = 0, width = 0, height = 0;
    int32_t entryIndex = 0;                        // bitmaps from version 8
    std::vector<uint8_t> image, alpha, palette;    // bitmaps before version 8
};

struct VectorPayloadPlacement {
    int32_t drawn = 1;
    int32_t item = 0;
    int32_t depth = 0, clipDepth = 0;
    int32_t multiply[4] = {256, 256, 256, 256}; // red, green, blue, alpha
    int32_t add[4] = {0, 0, 0, 0};
    float bounds[4] = {0, 0, 0, 0}; // left, right, top, bottom in twips
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

struct VectorPayloadFrame {
    float bounds[4] = {0, 0, 0, 0}; // twips
    std::vector<VectorPayloadPlacement> placements;
};

struct SwfPayload {
    // Version 4 may be written without the flag (a plain tables size).
    int32_t version = 8;
    bool versionFlag = true;
    std::vector<uint8_t> tables;
    std::vector<VectorPayloadItem> items;
    int32_t word0 = 0;
    float bounds[4] = {0, 0, 0, 0}; // left, right, top, bottom in twips
    std::vector<VectorPayloadFrame> frames;
    int32_t width = 0, height = 0;
    std::vector<std::vector<uint8_t>> masks; // run-length bytes
};

struct VectorPayload {
    std::vector<float> durations; // one per frame (version 4 on)
    std::vector<VectorPayloadShape> shapes;
    int32_t width = 0, height = 0;
    std::vector<std::vector<uint8_t>> masks;
};

std::vector<uint8_t> VectorPayload_WriteSwf(const SwfPayload& payload);
std::vector<uint8_t> VectorPayload_WriteVector(const VectorPayload& payload, int32_t vectorVersion);

// The run-length form of mask bits (each byte a run of (low 7 bits + 1)
// equal bits, the value in bit 7).
std::vector<uint8_t> VectorPayload_EncodeMask(const std::vector<bool>& bits);

// A shape of one solid-filled mesh: the triangles' corners (x, y, three per
// triangle), each triangle's three edges fringed, its corners' fringe
// vectors pointing away from its centre (unit length). For tests and seeds.
VectorPayloadShape VectorPayload_SolidShape(const std::vector<float>& corners, uint32_t colour);

// ---- bitmap items of the old form (before version 8) ------------------------------------------
// Each fills the item's kind and blocks in the layout that kind is read in;
// the item's type (2) and id are the caller's.

// Kinds 5 and 8: one palette index a pixel, each row padded to a multiple
// of 4 bytes; the palette's entries given red, green, blue, alpha and
// stored blue, green, red, alpha. width x height indices, row by row.
void VectorPayload_PaletteBitmap(VectorPayloadItem* item, int32_t kind, int32_t width, int32_t height,
                                 const std::vector<uint8_t>& indices, const std::vector<uint8_t>& paletteRgba);
// Kinds 6, 7 and 9: red, green, blue, alpha pixels stored blue, green, red, alpha.
void VectorPayload_RawBitmap(VectorPayloadItem* item, int32_t kind, int32_t width, int32_t height,
                             const std::vector<uint8_t>& rgba);
// Kind 2: a JPEG file and an alpha plane of one byte a pixel, deflated.
void VectorPayload_JpegAlphaBitmap(VectorPayloadItem* item, const std::vector<uint8_t>& jpeg,
                                   const std::vector<uint8_t>& alpha);
// Kind 0: a JPEG file split into a stream of its quantisation and Huffman
// tables alone (the payload's shared tables) and the image without them
// (the item's image block). False when the file's segments cannot be read.
bool VectorPayload_SplitJpegTables(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>* tables,
                                   std::vector<uint8_t>* image);
