#pragma once
// The one routine that turns a vertex list of a mesh (a fill or a stroke)
// into triangle vertices: positions through a transform into a scratch
// table, outer fringe points at the vertex plus its outward vector x width
// (through the transform's linear part), then two triangles per fringe edge
// fading to alpha 0 and the list's triangles. The cache's mesh builder
// writes into memory in shape space; the direct draw path writes into the
// draw batch under the draw matrix. Main thread only (the tables are shared).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Files/Sprite/VectorSprite_Shape.h"

// A 2D transform as rows: x' = m[0] x + m[2] y + m[4], y' = m[1] x + m[3] y + m[5]
// (the 4 x 4 row-vector matrix's elements 0, 1, 4, 5, 12, 13).
struct VectorTransform2D {
    float m[6] = {1, 0, 0, 1, 0, 0};
    static VectorTransform2D FromMatrix(const float* m16)
    {
        return VectorTransform2D{{m16[0], m16[1], m16[4], m16[5], m16[12], m16[13]}};
    }
    static VectorTransform2D FromAffine(const VectorAffine& a) { return VectorTransform2D{{a.a, a.c, a.b, a.d, a.tx, a.ty}}; }
    VectorPoint Apply(float x, float y) const { return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]}; }
    VectorPoint Linear(float x, float y) const { return {m[0] * x + m[2] * y, m[1] * x + m[3] * y}; }
    // This transform followed by next.
    VectorTransform2D Then(const VectorTransform2D& next) const
    {
        const VectorPoint c0 = next.Linear(m[0], m[1]);
        const VectorPoint c1 = next.Linear(m[2], m[3]);
        const VectorPoint t = next.Apply(m[4], m[5]);
        return VectorTransform2D{{c0.x, c0.y, c1.x, c1.y, t.x, t.y}};
    }
};

struct VectorEmitList {
    const std::vector<VectorPoint>* vertices;
    const std::vector<VectorPoint>* fringeVectors;
    const std::vector<uint16_t>* triangles;
    const std::vector<uint16_t>* fringeEdges;
    const uint32_t* colours; // one per vertex, already transformed; null: colour for all
    uint32_t colour;
};

struct VectorEmitOptions {
    VectorTransform2D transform;
    float fringeWidth = 0;
    bool withFringe = false;
    bool textured = false; // 24-byte vertices
    // Textured: a constant (u, v), or, when uvFromPosition is set, the
    // untransformed position through uvTransform.
    bool uvFromPosition = false;
    VectorTransform2D uvTransform;
    float u = 0, v = 0;
    float z = 0;
};

// Hands out room for n vertices (n a multiple of 3, at most the largest
// chunk it was asked for); null stops the emission.
using VectorVertexSink = std::function<void*(int32_t n)>;

// Emits one list; the number of vertices written. Vertex lists longer than
// VectorShape_MaxVertices use their first VectorShape_MaxVertices entries
// (the callers decide what a longer list means first).
uint32_t VectorEmit_List(const VectorEmitList& list, const VectorEmitOptions& options, int32_t maxChunk,
                         const VectorVertexSink& sink);

// Is this style drawn with colours alone (solid, or a gradient with vertex
// colours)? Null for an index that names no style.
const VectorFillStyle* VectorEmit_FillStyle(const VectorSubshape& sub, const VectorMesh& mesh);
// The line colour of the mesh's line style; false when it names none.
bool VectorEmit_LineColour(const VectorSubshape& sub, const VectorMesh& mesh, uint32_t* colour);
