#pragma once
// The shapes of vector sprites: pre-tessellated triangles grouped by fill
// and line style, with outward vectors along their outlines from which
// anti-aliasing fringes are grown, as the two vector payloads of the sprite
// chunk and ".zqs" files carry them (VectorSprite_Load.cpp), and the mesh
// builder that turns a shape into one vertex buffer in shape space.
// Main thread only.
//
// Every count and index is checked when the payload is read: a mesh's
// triangles name only vertices it has, and its fringe edges only vertices
// that have an outward vector, so the builders never look outside a list.

#include <cstdint>
#include <vector>

struct VertexBufferGPU;
struct HostGfxBuffer;

// An affine transform: x' = a x + b y + tx, y' = c x + d y + ty (the first
// two rows of the nine stored values; the third is dropped).
struct VectorAffine {
    float a = 1, b = 0, tx = 0;
    float c = 0, d = 1, ty = 0;
};

struct VectorPoint {
    float x, y;
};

struct VectorGradientEntry {
    int32_t ratio;   // 0..255
    uint32_t colour; // 0xAABBGGRR
};

constexpr int32_t VectorFill_None = 0;
constexpr int32_t VectorFill_Solid = 1;
constexpr int32_t VectorFill_Gradient = 2;
constexpr int32_t VectorFill_Bitmap = 3;

// Bits of a bitmap fill's subtype.
constexpr int32_t VectorBitmap_Clipped = 1;
constexpr int32_t VectorBitmap_NotSmoothed = 2;

struct VectorFillStyle {
    int32_t type = VectorFill_None; // other types read as none
    uint32_t colour = 0;            // solid
    // Gradient: 0 linear, 1 radial; the sprite frame that holds its texture
    // (-1: the style's own texture, made for kind 1 only).
    int32_t gradientKind = 0;
    int32_t gradientFrame = -1;
    std::vector<VectorGradientEntry> entries;
    int32_t textureId = -1; // own gradient texture; -1 none
    // Bitmap: its subtype bits, the item id and the index of that item
    // among the items read before it (-1 none).
    int32_t bitmapSubtype = 0;
    int32_t bitmapId = -1;
    int32_t bitmapItem = -1;
    VectorAffine matrix; // gradient or bitmap space
};

// One fill/line pair of a subshape. Triangles and edges are vertex indices.
struct VectorMesh {
    int32_t word0 = 0;
    int32_t fillStyle = -1; // into the subshape's fill styles; -1 none
    int32_t lineStyle = -1; // into the subshape's line colours; -1 none
    std::vector<VectorPoint> fillVertices;
    std::vector<uint32_t> vertexColours; // empty, or one per fill vertex
    std::vector<uint16_t> pairs;         // kept as read
    std::vector<uint16_t> fillTriangles; // 3 per triangle
    std::vector<VectorPoint> lineVertices;
    std::vector<uint16_t> lineTriangles;
    std::vector<uint16_t> fillFringeEdges; // 2 per edge
    std::vector<VectorPoint> fillFringeVectors;
    std::vector<uint16_t> lineFringeEdges;
    std::vector<VectorPoint> lineFringeVectors;

    int32_t FillTriangleCount() const { return int32_t(fillTriangles.size() / 3); }
    int32_t LineTriangleCount() const { return int32_t(lineTriangles.size() / 3); }
    int32_t FillFringeEdgeCount() const { return int32_t(fillFringeEdges.size() / 2); }
    int32_t LineFringeEdgeCount() const { return int32_t(lineFringeEdges.size() / 2); }
};

struct VectorSubshape {
    std::vector<VectorMesh> meshes;
    std::vector<VectorFillStyle> fillStyles;
    std::vector<uint32_t> lineColours;
};

struct VectorShapeCache; // VectorSpriteCache.h

struct VectorShapeSet {
    std::vector<VectorSubshape> subshapes;
    float left = 0, right = 0, top = 0, bottom = 0;
    uint32_t plainVertexCount = 0;  // 3 x triangles
    uint32_t fringeVertexCount = 0; // 3 x triangles + 6 x fringe edges
    // A fill needs a texture (a gradient without vertex colours, or a
    // bitmap): such a shape is never cached.
    bool needsTextureCoordinates = false;
    VectorShapeCache* cache = nullptr; // the shape's cached meshes, made on first cached draw
};

// Vertices above this in one list are more than the draw tables hold.
constexpr int32_t VectorShape_MaxVertices = 65536;

// Fills the set's vertex counts and its texture flag.
bool VectorShape_CountVertices(VectorShapeSet* shape);

// Writes the shape's coloured triangles in shape space into out (vertexCount
// vertices of 16 bytes {x, y, z, colour}, or of 24 {u, v, colour, x, y, z}
// when textured). Solid fills and gradients with vertex colours only; the
// colour of each vertex goes through the transform (per byte k: byte x
// multiply[k] / 256 + add[k], clamped to 0..255). With the fringe each
// outline edge gains two triangles out to the vertex plus its outward
// vector x fringeScale, fading to alpha 0. What skipped meshes leave
// unwritten is zero (degenerate triangles). Returns the vertices written.
uint32_t VectorShape_WriteVertices(const VectorShapeSet& shape, void* out, uint32_t vertexCount, float fringeScale,
                                   bool withFringe, bool textured, const int32_t colourMultiply[4],
                                   const int32_t colourAdd[4], float u, float v, float z);

// A shape's triangles on the device: their distinct vertices once each and
// a 32-bit index per triangle corner (indexCount, 3 per triangle). Shared
// corners are stored and shaded once, where a device pays per vertex.
struct VectorMeshGPU {
    VertexBufferGPU* vertices = nullptr;
    HostGfxBuffer* indices = nullptr;
    uint32_t indexCount = 0;
    uint32_t distinctVertices = 0;
};

// The same triangles as VectorShape_WriteVertices writes, made into a new
// mesh on the device; null when the device refuses it or vertexCount is 0.
// The caller owns the mesh (VectorShape_FreeVertices).
VectorMeshGPU* VectorShape_BuildVertices(const VectorShapeSet& shape, uint32_t vertexCount, float fringeScale,
                                         bool withFringe, bool textured, const int32_t colourMultiply[4],
                                         const int32_t colourAdd[4], float u, float v);
void VectorShape_FreeVertices(VectorMeshGPU* mesh);

// One colour through a colour transform (byte k = 0 is the lowest).
uint32_t VectorShape_TransformColour(uint32_t colour, const int32_t multiply[4], const int32_t add[4]);

// Frees the shape's own gradient textures (the shape itself is the caller's).
void VectorShape_FreeTextures(VectorShapeSet* shape);
