// Vector shapes: vertex counts, the triangle emitter shared by the cache's
// mesh builder and the direct draw path, and the mesh builder itself.

#include "engine/Files/Sprite/VectorSprite_Shape.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Sprite/VectorSprite_Emit.h"

namespace {

// Turns parsed shape meshes into triangle-list vertices, optionally bordered by a fringe that
// fades to zero alpha. VectorShape_CountVertices stores the totals that size a buffer,
// VectorShape_WriteVertices fills a buffer of a given size, and VectorShape_BuildVertices folds
// the result into an indexed GPU mesh. Triangles pass through VectorEmit_List, which asks a
// caller's sink for memory, so the same code can fill one large buffer or many small ones. Its
// working tables are one static set, so calls must not overlap between threads or be nested inside
// a sink.
const char* const TooManyFringeVertices = "SWF/Vector subshape has too many aa verts!!\n";

// Written straight into vertex memory, so member order is the format: here the colour follows the
// position, while in Vertex24 it sits between texture coordinates and position.
struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
struct Vertex24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
// The format constants double as the byte stride between vertices. This checks sizes only;
// swapping two members would still compile.
static_assert(sizeof(Vertex16) == VertexFormat_Colour && sizeof(Vertex24) == VertexFormat_Textured);

// The scratch tables: transformed positions, outer fringe points, the
// untransformed outer points (for texture coordinates) and the colours.
struct Scratch {
    std::vector<VectorPoint> inner, outer, outerShape;
    std::vector<uint32_t> colour, clear;
    // Sized once to the largest vertex list, so emitting never reallocates. Entries beyond the
    // current list keep values from earlier calls.
    Scratch()
    {
        inner.resize(VectorShape_MaxVertices);
        outer.resize(VectorShape_MaxVertices);
        outerShape.resize(VectorShape_MaxVertices);
        colour.resize(VectorShape_MaxVertices);
        clear.resize(VectorShape_MaxVertices);
    }
};

Scratch& Tables()
{
    static Scratch tables;
    return tables;
}

uint8_t ClampByte(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

} // namespace

// Multipliers are fixed point with 256 as one, and entry 0 applies to the lowest byte. A byte of
// 200 with multiply 128 and add 10 gives 200 * 128 / 256 + 10 = 110; with multiply 512 it reaches
// 410 and is clamped to 255. The 64-bit product cannot overflow.
uint32_t VectorShape_TransformColour(uint32_t colour, const int32_t multiply[4], const int32_t add[4])
{
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const int64_t byte = (colour >> (8 * k)) & 0xFF;
        out |= uint32_t(ClampByte(byte * multiply[k] / 256 + add[k])) << (8 * k);
    }
    return out;
}

// Null means the mesh has no fill: an index outside the list or a style of type none. The result
// points into sub.fillStyles and lasts only while that vector is unchanged.
const VectorFillStyle* VectorEmit_FillStyle(const VectorSubshape& sub, const VectorMesh& mesh)
{
    if (mesh.fillStyle < 0 || size_t(mesh.fillStyle) >= sub.fillStyles.size()) return nullptr;
    const VectorFillStyle& style = sub.fillStyles[size_t(mesh.fillStyle)];
    return style.type == VectorFill_None ? nullptr : &style;
}

// On false, colour is left untouched, so callers must test the result before using it.
bool VectorEmit_LineColour(const VectorSubshape& sub, const VectorMesh& mesh, uint32_t* colour)
{
    if (mesh.lineStyle < 0 || size_t(mesh.lineStyle) >= sub.lineColours.size()) return false;
    *colour = sub.lineColours[size_t(mesh.lineStyle)];
    return true;
}

// Computes both totals in one pass. Each fringe edge adds a quad of two triangles: a square of 2
// triangles with 4 fringe edges needs 6 plain vertices, or 3 * (2 + 8) = 30 with fringe. Fills
// that the mesh writer skips are counted too, so the totals can exceed what it writes.
bool VectorShape_CountVertices(VectorShapeSet* shape)
{
    if (shape == nullptr) return false;
    uint64_t triangles = 0;
    uint64_t edgeTriangles = 0;
    shape->needsTextureCoordinates = false;
    for (const VectorSubshape& sub : shape->subshapes)
        for (const VectorMesh& mesh : sub.meshes) {
            const VectorFillStyle* style = VectorEmit_FillStyle(sub, mesh);
            if (style != nullptr && mesh.FillTriangleCount() > 0) {
                triangles += uint64_t(mesh.FillTriangleCount());
                edgeTriangles += 2 * uint64_t(mesh.FillFringeEdgeCount());
                // A gradient already baked into vertex colours needs no texture lookup, so it does
                // not raise the flag.
                if ((style->type == VectorFill_Gradient && mesh.vertexColours.empty()) || style->type == VectorFill_Bitmap)
                    shape->needsTextureCoordinates = true;
            }
            uint32_t line = 0;
            if (VectorEmit_LineColour(sub, mesh, &line) && mesh.LineTriangleCount() > 0) {
                triangles += uint64_t(mesh.LineTriangleCount());
                edgeTriangles += 2 * uint64_t(mesh.LineFringeEdgeCount());
            }
        }
    // The reader bounds every list by the payload's size, so these fit.
    shape->plainVertexCount = uint32_t(std::min<uint64_t>(3 * triangles, UINT32_MAX));
    shape->fringeVertexCount = uint32_t(std::min<uint64_t>(3 * (triangles + edgeTriangles), UINT32_MAX));
    return true;
}

// Writes the fringe first, then the body, and returns the number of vertices written, which falls
// short if the sink returns null. The sink is asked for a vertex count and must return room for
// that many consecutive vertices in the chosen format.
uint32_t VectorEmit_List(const VectorEmitList& list, const VectorEmitOptions& o, int32_t maxChunk,
                         const VectorVertexSink& sink)
{
    Scratch& t = Tables();
    const size_t n = std::min(list.vertices->size(), size_t(VectorShape_MaxVertices));
    const VectorPoint* src = list.vertices->data();
    for (size_t i = 0; i < n; ++i) {
        t.inner[i] = o.transform.Apply(src[i].x, src[i].y);
        t.colour[i] = list.colours != nullptr ? list.colours[i] : list.colour;
        // Keeps the colour and clears only the alpha, so blending across the fringe changes
        // opacity without darkening: 0xFF3366CC becomes 0x003366CC.
        t.clear[i] = t.colour[i] & 0x00FFFFFFu;
    }
    if (o.withFringe) {
        const size_t outline = std::min(n, list.fringeVectors->size());
        const VectorPoint* vec = list.fringeVectors->data();
        for (size_t i = 0; i < outline; ++i) {
            // The width is applied in shape units, before the transform. The result is added to a
            // point already transformed, so a translation must not enter it again.
            const VectorPoint offset{vec[i].x * o.fringeWidth, vec[i].y * o.fringeWidth};
            const VectorPoint moved = o.transform.Linear(offset.x, offset.y);
            t.outer[i] = {t.inner[i].x + moved.x, t.inner[i].y + moved.y};
            t.outerShape[i] = {src[i].x + offset.x, src[i].y + offset.y};
        }
    }

    uint32_t written = 0;
    // Writes vertex i of the list (outer: its fringe point).
    auto put = [&](void* dst, size_t i, bool outer) {
        const VectorPoint p = outer ? t.outer[i] : t.inner[i];
        const uint32_t c = outer ? t.clear[i] : t.colour[i];
        if (!o.textured) {
            *static_cast<Vertex16*>(dst) = Vertex16{p.x, p.y, o.z, c};
            return;
        }
        float u = o.u, v = o.v;
        // Texture coordinates come from the untransformed shape point, so the picture stays
        // attached to the shape however o.transform moves it. Otherwise every vertex shares one
        // fixed u, v.
        if (o.uvFromPosition) {
            const VectorPoint s = outer ? t.outerShape[i] : src[i];
            const VectorPoint uv = o.uvTransform.Apply(s.x, s.y);
            u = uv.x;
            v = uv.y;
        }
        *static_cast<Vertex24*>(dst) = Vertex24{u, v, c, p.x, p.y, o.z};
    };
    const size_t stride = o.textured ? VertexFormat_Textured : VertexFormat_Colour;
    // Items of per vertices each, handed out in chunks the sink can take.
    auto emit = [&](size_t items, int32_t per, auto&& write) -> bool {
        // Rounds down to whole items so no triangle or quad is split between chunks: a maxChunk of
        // 100 with 6 per item gives 16 items, or 96 vertices. The minimum of one keeps the loop
        // advancing when maxChunk is below per, though the sink is then asked for more than
        // maxChunk.
        const size_t perChunk = std::max<size_t>(1, size_t(maxChunk / per));
        for (size_t first = 0; first < items; first += perChunk) {
            const size_t count = std::min(perChunk, items - first);
            auto* dst = static_cast<uint8_t*>(sink(int32_t(count) * per));
            if (dst == nullptr) return false;
            // The source index runs over the whole list, while the destination restarts with each
            // chunk's memory.
            for (size_t k = 0; k < count; ++k) write(first + k, dst + k * per * stride);
            written += uint32_t(count) * uint32_t(per);
        }
        return true;
    };
    if (o.withFringe) {
        const uint16_t* e = list.fringeEdges->data();
        // Each edge a-b becomes a quad between the outline and its outer points, split into the
        // triangles (a, b, outer a) and (outer a, b, outer b).
        const bool ok = emit(list.fringeEdges->size() / 2, 6, [&](size_t k, uint8_t* d) {
            const size_t a = e[2 * k];
            const size_t b = e[2 * k + 1];
            put(d, a, false);
            put(d + stride, b, false);
            put(d + 2 * stride, a, true);
            put(d + 3 * stride, a, true);
            put(d + 4 * stride, b, false);
            put(d + 5 * stride, b, true);
        });
        // Once the sink has refused memory the body is not attempted either.
        if (!ok) return written;
    }
    const uint16_t* tri = list.triangles->data();
    emit(list.triangles->size() / 3, 3, [&](size_t k, uint8_t* d) {
        put(d, tri[3 * k], false);
        put(d + stride, tri[3 * k + 1], false);
        put(d + 2 * stride, tri[3 * k + 2], false);
    });
    return written;
}

// Fills out, which must hold vertexCount vertices of the chosen format, and returns how many were
// handed out.
uint32_t VectorShape_WriteVertices(const VectorShapeSet& shape, void* out, uint32_t vertexCount, float fringeScale,
                                   bool withFringe, bool textured, const int32_t colourMultiply[4],
                                   const int32_t colourAdd[4], float u, float v, float z)
{
    const size_t stride = textured ? VertexFormat_Textured : VertexFormat_Colour;
    // Vertices left unwritten are still part of the triangle list. Being all zero, they form
    // triangles without area, which draw nothing.
    std::memset(out, 0, size_t(vertexCount) * stride);
    uint32_t at = 0;
    // Meshes left out (textured fills, too many fringe points) leave the end
    // of the buffer zero. Room runs out only when the counts were made for
    // other data: the writing stops there.
    const VectorVertexSink sink = [&](int32_t n) -> void* {
        // The sum is made in 64 bits so it cannot wrap past the limit. A refused request leaves
        // the position unchanged.
        if (uint64_t(at) + uint32_t(n) > vertexCount) return nullptr;
        void* p = static_cast<uint8_t*>(out) + size_t(at) * stride;
        at += uint32_t(n);
        return p;
    };
    VectorEmitOptions options;
    options.fringeWidth = fringeScale;
    options.withFringe = withFringe;
    options.textured = textured;
    options.u = u;
    options.v = v;
    options.z = z;
    // Declared outside the loops to reuse its memory. list.colours points into it, so each list
    // must be emitted before the next resize.
    std::vector<uint32_t> colours;
    for (const VectorSubshape& sub : shape.subshapes)
        for (const VectorMesh& mesh : sub.meshes) {
            const VectorFillStyle* style = VectorEmit_FillStyle(sub, mesh);
            // Skips the whole mesh, its lines included, and applies only when a fringe is wanted.
            if (withFringe && mesh.fillFringeVectors.size() > size_t(VectorShape_MaxVertices)) {
                DebugConsole.Output("%s", TooManyFringeVertices);
                continue;
            }
            const bool colourFill = style != nullptr && (style->type == VectorFill_Solid ||
                                                         (style->type == VectorFill_Gradient && !mesh.vertexColours.empty()));
            if (colourFill && mesh.FillTriangleCount() > 0) {
                VectorEmitList list{&mesh.fillVertices, &mesh.fillFringeVectors, &mesh.fillTriangles,
                                    &mesh.fillFringeEdges, nullptr, 0};
                if (style->type == VectorFill_Solid) {
                    list.colour = VectorShape_TransformColour(style->colour, colourMultiply, colourAdd);
                } else {
                    colours.resize(mesh.vertexColours.size());
                    for (size_t i = 0; i < colours.size(); ++i)
                        colours[i] = VectorShape_TransformColour(mesh.vertexColours[i], colourMultiply, colourAdd);
                    list.colours = colours.data();
                }
                // With no practical chunk limit, the fringe is one request and the body another,
                // so each is written entirely or not at all.
                VectorEmit_List(list, options, INT32_MAX, sink);
            }
            uint32_t line = 0;
            if (VectorEmit_LineColour(sub, mesh, &line) && mesh.LineTriangleCount() > 0) {
                const VectorEmitList list{&mesh.lineVertices, &mesh.lineFringeVectors, &mesh.lineTriangles,
                                          &mesh.lineFringeEdges, nullptr,
                                          VectorShape_TransformColour(line, colourMultiply, colourAdd)};
                VectorEmit_List(list, options, INT32_MAX, sink);
            }
        }
    return at;
}

// Returns null for a zero or oversized count or when a GPU buffer cannot be made. Otherwise the
// caller owns the mesh and releases it with VectorShape_FreeVertices.
VectorMeshGPU* VectorShape_BuildVertices(const VectorShapeSet& shape, uint32_t vertexCount, float fringeScale,
                                         bool withFringe, bool textured, const int32_t colourMultiply[4],
                                         const int32_t colourAdd[4], float u, float v)
{
    // Bounded by the larger format, so byte sizes fit a signed 32-bit integer in either one.
    if (vertexCount == 0 || vertexCount > uint32_t(INT32_MAX / VertexFormat_Textured)) return nullptr;
    const uint32_t format = textured ? VertexFormat_Textured : VertexFormat_Colour;
    std::vector<uint8_t> scratch(size_t(vertexCount) * format);
    VectorShape_WriteVertices(shape, scratch.data(), vertexCount, fringeScale, withFringe, textured, colourMultiply,
                              colourAdd, u, v, GR_GetDrawDepth());
    // Corners that are the same bytes (position, colour, texture coordinate)
    // become one vertex: the triangles and their rasterising are unchanged.
    std::vector<uint32_t> indices(vertexCount);
    std::vector<uint8_t> distinctBytes;
    distinctBytes.reserve(scratch.size());
    // Keys are views into scratch, which must not be resized while the map is in use. Comparing
    // raw bytes works because neither vertex struct has padding.
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(vertexCount);
    uint32_t distinct = 0;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const uint8_t* at = &scratch[size_t(i) * format];
        // An existing key keeps its first index. Corners A B C A C D give indices 0 1 2 0 2 3, so
        // six indices share four distinct vertices.
        const auto [found, added] = seen.emplace(std::string_view(reinterpret_cast<const char*>(at), format), distinct);
        if (added) {
            distinctBytes.insert(distinctBytes.end(), at, at + format);
            ++distinct;
        }
        indices[i] = found->second;
    }
    auto* mesh = new VectorMeshGPU{};
    mesh->vertices = new VertexBufferGPU{};
    mesh->indexCount = vertexCount;
    mesh->distinctVertices = distinct;
    VertexBufferGPU::Create(mesh->vertices, format, int32_t(distinct), 0);
    if (mesh->vertices->buffer != nullptr) {
        VertexBufferGPU::Upload(mesh->vertices, distinctBytes.data(), distinct * format);
        mesh->indices = GR_Batch_CreateIndexBuffer(indices.data(), vertexCount);
    }
    // The indices are created only after the vertex buffer exists, so this one test catches either
    // failure, and the partly built mesh is freed.
    if (mesh->indices == nullptr) {
        VectorShape_FreeVertices(mesh);
        return nullptr;
    }
    return mesh;
}

// Accepts null, and also a mesh whose building stopped halfway. The GPU buffer is released before
// the object that holds it is deleted.
void VectorShape_FreeVertices(VectorMeshGPU* mesh)
{
    if (mesh == nullptr) return;
    if (mesh->vertices != nullptr) VertexBuffer_ReleaseGPUBuffer(mesh->vertices);
    delete mesh->vertices;
    GR_Batch_ReleaseIndexBuffer(mesh->indices);
    delete mesh;
}

void VectorShape_FreeTextures(VectorShapeSet* shape)
{
    if (shape == nullptr) return;
    for (VectorSubshape& sub : shape->subshapes)
        for (VectorFillStyle& style : sub.fillStyles)
            if (style.textureId >= 0) {
                GR_Texture_FreeNative(style.textureId);
                // Marks the texture as gone, so a second call does not free it again. Zero counts
                // as a valid id.
                style.textureId = -1;
            }
}
