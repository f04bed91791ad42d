#include "tools/datafile/VectorPayloadWriter.h"

#include <cmath>
#include <cstring>

#include "tools/datafile/ChunkWriter.h"

namespace {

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
        out.Zeros((4 - mask.size() % 4) % 4);
    }
}

} // namespace

std::vector<uint8_t> VectorPayload_WriteSwf(const SwfPayload& p)
{
    ChunkWriter out;
    const auto tables = uint32_t(p.tables.size());
    if (p.versionFlag) {
        out.U32(tables | 0x80000000u);
        out.I32(p.version);
    } else {
        out.U32(tables);
    }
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
            if (version >= PageEntryVersion) {
                out.I32(item.entryIndex);
            } else {
                out.I32(int32_t(item.image.size()));
                out.I32(int32_t(item.alpha.size()));
                out.I32(int32_t(item.palette.size()));
                out.Append(item.image.data(), item.image.size());
                out.Append(item.alpha.data(), item.alpha.size());
                out.Append(item.palette.data(), item.palette.size());
                out.Zeros((4 - (item.image.size() + item.alpha.size() + item.palette.size()) % 4) % 4);
            }
        }
    }
    out.I32(p.word0);
    out.I32(int32_t(p.frames.size()));
    for (float v : p.bounds) out.F32(v);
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
    if (vectorVersion >= 4) {
        out.I32(int32_t(p.durations.size()));
        Floats(out, p.durations);
        out.I32(int32_t(p.shapes.size()));
    }
    for (const VectorPayloadShape& s : p.shapes) {
        out.I32(0);
        for (float v : {s.left, s.right, s.top, s.bottom}) out.F32(v);
        Subshapes(out, s, PageEntryVersion);
        if (vectorVersion < 4) break; // one shape only
    }
    out.I32(int32_t(p.masks.size()));
    out.I32(p.width);
    out.I32(p.height);
    Masks(out, p.masks);
    return out.Bytes();
}

std::vector<uint8_t> VectorPayload_EncodeMask(const std::vector<bool>& bits)
{
    std::vector<uint8_t> runs;
    size_t i = 0;
    while (i < bits.size()) {
        const bool value = bits[i];
        size_t length = 1;
        while (length < 128 && i + length < bits.size() && bits[i + length] == value) ++length;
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
    for (size_t t = 0; t + 6 <= corners.size(); t += 6) {
        const float cx = (corners[t] + corners[t + 2] + corners[t + 4]) / 3;
        const float cy = (corners[t + 1] + corners[t + 3] + corners[t + 5]) / 3;
        const auto base = int32_t(mesh.fillVertices.size() / 2);
        for (int k = 0; k < 3; ++k) {
            const float x = corners[t + 2 * size_t(k)];
            const float y = corners[t + 2 * size_t(k) + 1];
            mesh.fillVertices.insert(mesh.fillVertices.end(), {x, y});
            const float len = std::hypot(x - cx, y - cy);
            mesh.fillFringeVectors.insert(mesh.fillFringeVectors.end(),
                                          {len > 0 ? (x - cx) / len : 0.0f, len > 0 ? (y - cy) / len : 0.0f});
            mesh.fillTriangles.push_back(base + k);
            mesh.fillFringeEdges.insert(mesh.fillFringeEdges.end(), {base + k, base + (k + 1) % 3});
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
