/*
 * Serialises vector shapes, bitmaps, frames and masks into two payload forms, and builds some of
 * the parts that go into them. Both forms share the subshape, mesh and mask writers, which take a
 * version that decides which fields exist. Counts go ahead of the data they describe, and byte
 * blocks are padded to whole words. The helpers at the end prepare input for these writers:
 * run-length masks, a simple filled shape, bitmap blocks in stored byte order and split JPEG
 * streams.
 */
#include "tools/datafile/VectorPayloadWriter.h"

#include <cmath>
#include <cstring>

#include "tools/datafile/ChunkWriter.h"

#include <zlib.h>

namespace {

// Each constant is the first version with that feature. From 8 on, gradients also carry a frame,
// and bitmap items hold an entry index in place of their bytes.
constexpr int32_t FillFringeVersion = 5;
constexpr int32_t LineFringeVersion = 6;
constexpr int32_t PageEntryVersion = 8;

void Floats(ChunkWriter& out, const std::vector<float>& values)
{
    for (float v : values) out.F32(v);
}

void Words(ChunkWriter& out, const std::vector<int32_t>& values)
{
    for (int32_t v : values) out.I32(v);
}

void Matrix(ChunkWriter& out, const float* m)
{
    for (int i = 0; i < 9; ++i) out.F32(m[i]);
}

// Writes all counts first, then the arrays in the same order. Counts are in elements, not words:
// six floats in fillVertices count as 3 vertices. The divisions round down while the arrays are
// written whole, so each vector must hold complete pairs or triples for counts and data to agree.
void Mesh(ChunkWriter& out, const VectorPayloadMesh& m, int32_t version)
{
    out.I32(m.word0);
    out.I32(m.fillStyle);
    out.I32(m.lineStyle);
    out.I32(int32_t(m.fillVertices.size() / 2));
    out.I32(int32_t(m.vertexColours.size()));
    out.I32(int32_t(m.pairs.size() / 2));
    out.I32(int32_t(m.fillTriangles.size() / 3));
    out.I32(int32_t(m.lineVertices.size() / 2));
    out.I32(int32_t(m.lineTriangles.size() / 3));
    const bool fillFringes = version >= FillFringeVersion;
    const bool lineFringes = version >= LineFringeVersion;
    // The same two flags gate the counts here and the arrays below; both places must change
    // together. Fringes the version does not know are dropped without an error.
    if (fillFringes) {
        out.I32(int32_t(m.fillFringeEdges.size() / 2));
        out.I32(int32_t(m.fillFringeVectors.size() / 2));
    }
    if (lineFringes) {
        out.I32(int32_t(m.lineFringeEdges.size() / 2));
        out.I32(int32_t(m.lineFringeVectors.size() / 2));
    }
    Floats(out, m.fillVertices);
    for (uint32_t c : m.vertexColours) out.U32(c);
    Words(out, m.pairs);
    Words(out, m.fillTriangles);
    Floats(out, m.lineVertices);
    Words(out, m.lineTriangles);
    if (fillFringes) {
        Words(out, m.fillFringeEdges);
        Floats(out, m.fillFringeVectors);
    }
    if (lineFringes) {
        Words(out, m.lineFringeEdges);
        Floats(out, m.lineFringeVectors);
    }
}

void Subshapes(ChunkWriter& out, const VectorPayloadShape& shape, int32_t version)
{
    out.I32(int32_t(shape.subshapes.size()));
    for (const VectorPayloadSubshape& sub : shape.subshapes) {
        out.I32(int32_t(sub.fills.size()));
        out.I32(int32_t(sub.lineColours.size()));
        out.I32(int32_t(sub.meshes.size()));
        for (const VectorPayloadFill& f : sub.fills) {
            out.I32(f.type);
            // A fill of a type other than 1, 2 or 3 ends after its type word.
            if (f.type == 1) {
                out.U32(f.colour);
            } else if (f.type == 2) {
                out.I32(f.gradientKind);
                if (version >= PageEntryVersion) out.I32(f.gradientFrame);
                Matrix(out, f.matrix);
                out.I32(int32_t(f.entries.size()));
                for (const auto& [ratio, colour] : f.entries) {
                    out.I32(ratio);
                    out.U32(colour);
                }
            } else if (f.type == 3) {
                out.I32(f.bitmapSubtype);
                out.I32(f.bitmapId);
                Matrix(out, f.matrix);
            }
        }
        for (uint32_t c : sub.lineColours) out.U32(c);
        for (const VectorPayloadMesh& m : sub.meshes) Mesh(out, m, version);
    }
}

void Masks(ChunkWriter& out, const std::vector<std::vector<uint8_t>>& masks)
{
    for (const std::vector<uint8_t>& mask : masks) {
        out.I32(int32_t(mask.size()));
        out.Append(mask.data(), mask.size());
        // The stored size excludes the padding. Five bytes get 3 zeros; the outer remainder makes
        // a size of 8 get none instead of 4.
        out.Zeros((4 - mask.size() % 4) % 4);
    }
}

} // namespace

std::vector<uint8_t> VectorPayload_WriteSwf(const SwfPayload& p)
{
    ChunkWriter out;
    const auto tables = uint32_t(p.tables.size());
    if (p.versionFlag) {
        // The size shares its word with the flag in bit 31, so 16 bytes of tables give 0x80000010.
        // The size must therefore stay below 2^31.
        out.U32(tables | 0x80000000u);
        out.I32(p.version);
    } else {
        out.U32(tables);
    }
    // Without the flag the payload has no version word, so the items are laid out as version 4
    // whatever p.version says.
    const int32_t version = p.versionFlag ? p.version : 4;
    out.Append(p.tables.data(), p.tables.size());
    out.Zeros((4 - p.tables.size() % 4) % 4);
    out.I32(int32_t(p.items.size()));
    for (const VectorPayloadItem& item : p.items) {
        out.I32(item.type);
        out.I32(item.id);
        if (item.type == 1) {
            const VectorPayloadShape& s = item.shape;
            for (float v : {s.left, s.right, s.top, s.bottom}) out.F32(v);
            Subshapes(out, s, version);
        } else if (item.type == 2) {
            out.I32(item.bitmapKind);
            out.I32(item.width);
            out.I32(item.height);
            // From version 8 the image, alpha and palette blocks are ignored, even when filled.
            if (version >= PageEntryVersion) {
                out.I32(item.entryIndex);
            } else {
                out.I32(int32_t(item.image.size()));
                out.I32(int32_t(item.alpha.size()));
                out.I32(int32_t(item.palette.size()));
                out.Append(item.image.data(), item.image.size());
                out.Append(item.alpha.data(), item.alpha.size());
                out.Append(item.palette.data(), item.palette.size());
                // The three blocks are packed back to back and padded once as a whole: 5 + 4 + 0
                // bytes get 3 zeros.
                out.Zeros((4 - (item.image.size() + item.alpha.size() + item.palette.size()) % 4) % 4);
            }
        }
    }
    out.I32(p.word0);
    out.I32(int32_t(p.frames.size()));
    for (float v : p.bounds) out.F32(v);
    // Only the mask count belongs in this header; the masks themselves follow the last frame.
    out.I32(int32_t(p.masks.size()));
    out.I32(p.width);
    out.I32(p.height);
    for (const VectorPayloadFrame& f : p.frames) {
        out.I32(int32_t(f.placements.size()));
        for (float v : f.bounds) out.F32(v);
        for (const VectorPayloadPlacement& pl : f.placements) {
            out.I32(pl.drawn);
            out.I32(pl.item);
            out.I32(pl.depth);
            out.I32(pl.clipDepth);
            // Each group as blue, green, red, alpha.
            for (int k : {2, 1, 0, 3}) out.I32(pl.multiply[k]);
            for (int k : {2, 1, 0, 3}) out.I32(pl.add[k]);
            for (float v : pl.bounds) out.F32(v);
            Matrix(out, pl.matrix);
        }
    }
    Masks(out, p.masks);
    return out.Bytes();
}

std::vector<uint8_t> VectorPayload_WriteVector(const VectorPayload& p, int32_t vectorVersion)
{
    ChunkWriter out;
    // Below version 4 there is neither a duration list nor a shape count, which is why the loop
    // stops after the first shape.
    if (vectorVersion >= 4) {
        out.I32(int32_t(p.durations.size()));
        Floats(out, p.durations);
        out.I32(int32_t(p.shapes.size()));
    }
    for (const VectorPayloadShape& s : p.shapes) {
        out.I32(0);
        for (float v : {s.left, s.right, s.top, s.bottom}) out.F32(v);
        // Shapes here use the version 8 layout whatever vectorVersion is, so both fringe sets and
        // the gradient frame are always present.
        Subshapes(out, s, PageEntryVersion);
        if (vectorVersion < 4) break; // one shape only
    }
    out.I32(int32_t(p.masks.size()));
    out.I32(p.width);
    out.I32(p.height);
    Masks(out, p.masks);
    return out.Bytes();
}

// Greedy encoding, in which a run ends at a change of value or at 128 bits. 130 set bits become
// 0xFF (128 bits) and 0x81 (2 bits); three clear bits become 0x02. No bits give no bytes.
std::vector<uint8_t> VectorPayload_EncodeMask(const std::vector<bool>& bits)
{
    std::vector<uint8_t> runs;
    size_t i = 0;
    while (i < bits.size()) {
        const bool value = bits[i];
        size_t length = 1;
        while (length < 128 && i + length < bits.size() && bits[i + length] == value) ++length;
        // Storing length - 1 lets a run of 128 fit in seven bits, leaving bit 7 for the value.
        runs.push_back(uint8_t((value ? 0x80 : 0) | (length - 1)));
        i += length;
    }
    return runs;
}

VectorPayloadShape VectorPayload_SolidShape(const std::vector<float>& corners, uint32_t colour)
{
    VectorPayloadShape shape;
    VectorPayloadSubshape sub;
    VectorPayloadFill fill;
    fill.type = 1;
    fill.colour = colour;
    sub.fills.push_back(fill);
    VectorPayloadMesh mesh;
    mesh.fillStyle = 0;
    bool first = true;
    // Six floats make a triangle; a shorter remainder at the end is ignored. Without a full
    // triangle the shape still gets one mesh, empty, and keeps its zero bounds.
    for (size_t t = 0; t + 6 <= corners.size(); t += 6) {
        const float cx = (corners[t] + corners[t + 2] + corners[t + 4]) / 3;
        const float cy = (corners[t + 1] + corners[t + 3] + corners[t + 5]) / 3;
        // Triangles do not share vertices, even where corners coincide, since each corner has a
        // fringe vector of its own. The second triangle has base 3, with edges 3-4, 4-5 and 5-3.
        const auto base = int32_t(mesh.fillVertices.size() / 2);
        for (int k = 0; k < 3; ++k) {
            const float x = corners[t + 2 * size_t(k)];
            const float y = corners[t + 2 * size_t(k) + 1];
            mesh.fillVertices.insert(mesh.fillVertices.end(), {x, y});
            const float len = std::hypot(x - cx, y - cy);
            // A corner that coincides with the centre, as when all three are equal, gets a zero
            // vector instead of a division by zero.
            mesh.fillFringeVectors.insert(mesh.fillFringeVectors.end(),
                                          {len > 0 ? (x - cx) / len : 0.0f, len > 0 ? (y - cy) / len : 0.0f});
            mesh.fillTriangles.push_back(base + k);
            mesh.fillFringeEdges.insert(mesh.fillFringeEdges.end(), {base + k, base + (k + 1) % 3});
            // The first corner seeds the bounds; starting from the default zeros would stretch
            // them to the origin for a shape lying away from it.
            if (first) {
                shape.left = shape.right = x;
                shape.top = shape.bottom = y;
                first = false;
            }
            shape.left = std::fmin(shape.left, x);
            shape.right = std::fmax(shape.right, x);
            shape.top = std::fmin(shape.top, y);
            shape.bottom = std::fmax(shape.bottom, y);
        }
    }
    sub.meshes.push_back(mesh);
    shape.subshapes.push_back(sub);
    return shape;
}

void VectorPayload_PaletteBitmap(VectorPayloadItem* item, int32_t kind, int32_t width, int32_t height,
                                 const std::vector<uint8_t>& indices, const std::vector<uint8_t>& paletteRgba)
{
    item->bitmapKind = kind;
    item->width = width;
    item->height = height;
    // Rounds the row up to a multiple of 4, so a width of 5 takes 8 bytes. The source indices are
    // not padded, hence the two different strides in the copy below. Padding and pixels beyond the
    // end of indices stay 0.
    const size_t row = (size_t(width) + 3) / 4 * 4;
    item->image.assign(row * size_t(height), 0);
    for (size_t y = 0; y < size_t(height); ++y)
        for (size_t x = 0; x < size_t(width) && y * size_t(width) + x < indices.size(); ++x)
            item->image[y * row + x] = indices[y * size_t(width) + x];
    // Drops an incomplete last entry, matching the loop's bound.
    item->palette.resize(paletteRgba.size() / 4 * 4);
    for (size_t i = 0; i + 4 <= paletteRgba.size(); i += 4) {
        item->palette[i] = paletteRgba[i + 2];
        item->palette[i + 1] = paletteRgba[i + 1];
        item->palette[i + 2] = paletteRgba[i];
        item->palette[i + 3] = paletteRgba[i + 3];
    }
    // The block sizes are written to the payload, so leftovers from an earlier use of the item
    // must go.
    item->alpha.clear();
}

void VectorPayload_RawBitmap(VectorPayloadItem* item, int32_t kind, int32_t width, int32_t height,
                             const std::vector<uint8_t>& rgba)
{
    item->bitmapKind = kind;
    item->width = width;
    item->height = height;
    // The size follows the pixels given, not width and height, so the caller has to keep them in
    // step. Rows need no padding, as each pixel is already 4 bytes.
    item->image.resize(rgba.size() / 4 * 4);
    for (size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        item->image[i] = rgba[i + 2];
        item->image[i + 1] = rgba[i + 1];
        item->image[i + 2] = rgba[i];
        item->image[i + 3] = rgba[i + 3];
    }
    item->alpha.clear();
    item->palette.clear();
}

// Leaves the item's width and height alone; the caller sets them.
void VectorPayload_JpegAlphaBitmap(VectorPayloadItem* item, const std::vector<uint8_t>& jpeg,
                                   const std::vector<uint8_t>& alpha)
{
    item->bitmapKind = 2;
    item->image = jpeg;
    // The buffer starts at zlib's worst-case size; compress then replaces length with the real one
    // and the second resize trims to it. If compression fails, the alpha block ends up empty and
    // the caller gets no other sign.
    uLongf length = compressBound(uLong(alpha.size()));
    item->alpha.resize(length);
    if (compress(item->alpha.data(), &length, alpha.data(), uLong(alpha.size())) != Z_OK) length = 0;
    item->alpha.resize(length);
    item->palette.clear();
}

// Walks the segments up to the first scan and sorts each into one of the two streams. Neither
// output may be the input vector, since both are cleared before reading. After a false return they
// can hold a partial result.
bool VectorPayload_SplitJpegTables(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>* tables,
                                   std::vector<uint8_t>* image)
{
    constexpr uint8_t Start = 0xD8, End = 0xD9, Scan = 0xDA, Quantisation = 0xDB, Huffman = 0xC4;
    tables->clear();
    image->clear();
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != Start) return false;
    tables->insert(tables->end(), {0xFF, Start});
    image->insert(image->end(), {0xFF, Start});
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF) return false;
        const uint8_t marker = jpeg[at + 1];
        // The length is big-endian and counts its own two bytes but not the marker's. Bytes 00 43
        // mean 67, so the whole segment spans 69 bytes.
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size()) return false;
        if (marker == Scan) {
            // The scan header and everything after it (the coded data up to
            // the end marker) belong to the image.
            image->insert(image->end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.end());
            // Only the tables need an end marker added; the image takes whatever ending the copied
            // tail has.
            tables->insert(tables->end(), {0xFF, End});
            return true;
        }
        std::vector<uint8_t>* to = marker == Quantisation || marker == Huffman ? tables : image;
        to->insert(to->end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.begin() + std::ptrdiff_t(at + 2 + length));
        at += 2 + length;
    }
    // The data ran out before a scan was found.
    return false;
}
