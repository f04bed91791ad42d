// The vector-shape mesh cache: tables per shape, meshes in one recency list,
// eviction, the per-frame prune and the limit.

#include "engine/Files/Sprite/VectorSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/VectorSprite_Shape.h"

namespace {

// A mesh is reused for fringe widths within this factor of its own.
constexpr float ReuseLow = 0.8f;
// The two factors are reciprocals, so a mesh built at width 2 serves widths from 1.6 to 2.5.
constexpr float ReuseHigh = 1.25f;

struct CacheEntry;

// One built mesh. It stays in the global recency list until it is freed, and also in its entry's
// list while entry is set, so each of the two lists has its own pair of links.
struct CacheMesh {
    float fringeWidth = 0;
    VectorMeshGPU* buffer = nullptr;
    uint32_t vertexCount = 0; // triangle corners
    uint32_t format = 0;
    // The corner data only; the fixed overhead is added wherever the cost is charged or given
    // back.
    int64_t bytes = 0;
    int64_t lastDrawn = 0;
    CacheEntry* entry = nullptr; // null once detached from its shape
    CacheMesh* entryPrev = nullptr;
    CacheMesh* entryNext = nullptr;
    CacheMesh* older = nullptr; // the global list
    CacheMesh* newer = nullptr;
};

// Each colour term is cut to 16 bits, so 256 and 65792 pack alike. Such collisions are harmless
// because KeyEqual compares the full values.
struct KeyHash {
    size_t operator()(const VectorCacheKey& k) const
    {
        uint64_t packed = 0;
        for (int i = 0; i < 4; ++i) packed = packed << 16 | uint16_t(k.multiply[i]);
        uint64_t adds = k.textured ? 1 : 0;
        for (int i = 0; i < 4; ++i) adds = adds << 16 | uint16_t(k.add[i]);
        const uint64_t mixed = packed ^ (adds * 0x9E3779B97F4A7C15ull);
        return size_t(((mixed >> 32) + (mixed & 0xFFFFFFFFu)) & 0x7FFFFFFF);
    }
};
// Compares member by member, since a memcmp of the whole key would also read the padding after the
// bool.
struct KeyEqual {
    bool operator()(const VectorCacheKey& a, const VectorCacheKey& b) const
    {
        return a.textured == b.textured && std::memcmp(a.multiply, b.multiply, sizeof a.multiply) == 0 &&
               std::memcmp(a.add, b.add, sizeof a.add) == 0;
    }
};

} // namespace

// Declared outside the unnamed namespace because VectorShapeSet holds a pointer to it. It owns its
// entries through raw pointers, so they must be deleted before the table is.
struct VectorShapeCache {
    std::unordered_map<VectorCacheKey, CacheEntry*, KeyHash, KeyEqual> entries;
};

namespace {

// The meshes of one shape under one colour key. The table and key are kept here so that an entry
// can erase itself when its last mesh goes.
struct CacheEntry {
    VectorShapeCache* table = nullptr;
    VectorCacheKey key{};
    CacheMesh* first = nullptr; // most recently drawn first
};

VectorSpriteCacheSettings g_Settings;
CacheMesh* g_Oldest = nullptr;
CacheMesh* g_Newest = nullptr;
// Bytes the last prune freed beyond its budget, taken off the budget of a later one.
int64_t g_Overshoot = 0;

int64_t Frame() { return MainLoop_FrameCounter; }

// A mesh drawn in frame 10 is recent in frames 10, 11 and 12 and may be evicted from frame 13.
bool Recent(const CacheMesh* m) { return Frame() - m->lastDrawn < VectorSpriteCache_RecentFrames; }

// The mesh must be in the list. At either end there is no neighbour to patch, so g_Oldest or
// g_Newest is moved instead.
void UnlinkGlobal(CacheMesh* m)
{
    (m->older != nullptr ? m->older->newer : g_Oldest) = m->newer;
    (m->newer != nullptr ? m->newer->older : g_Newest) = m->older;
    m->older = m->newer = nullptr;
}

// The mesh must be out of the list already, since its old links are overwritten.
void LinkNewest(CacheMesh* m)
{
    m->older = g_Newest;
    m->newer = nullptr;
    (g_Newest != nullptr ? g_Newest->newer : g_Oldest) = m;
    g_Newest = m;
}

// Does nothing for a mesh already detached. The entry is kept even when this empties it, which
// lets Draw reorder meshes and DropShape walk the table.
void UnlinkFromEntry(CacheMesh* m)
{
    CacheEntry* e = m->entry;
    if (e == nullptr) return;
    (m->entryPrev != nullptr ? m->entryPrev->entryNext : e->first) = m->entryNext;
    if (m->entryNext != nullptr) m->entryNext->entryPrev = m->entryPrev;
    m->entryPrev = m->entryNext = nullptr;
    m->entry = nullptr;
}

void LinkEntryFront(CacheEntry* e, CacheMesh* m)
{
    m->entry = e;
    m->entryPrev = nullptr;
    m->entryNext = e->first;
    if (e->first != nullptr) e->first->entryPrev = m;
    e->first = m;
}

void DeleteEntryIfEmpty(CacheEntry* e)
{
    if (e == nullptr || e->first != nullptr) return;
    // Erasing comes before the delete because the table and the key are both read through the
    // entry.
    e->table->entries.erase(e->key);
    delete e;
}

// Takes the mesh off its entry (deleting the entry with its last mesh).
void Detach(CacheMesh* m)
{
    // Remembered first, because unlinking clears the mesh's own pointer to it.
    CacheEntry* e = m->entry;
    UnlinkFromEntry(m);
    DeleteEntryIfEmpty(e);
}

// Frees the mesh and returns its cost in the unit the limit is counted in. The entry may be
// deleted along with it, so a caller must not keep using an entry pointer across this call.
int64_t FreeMesh(CacheMesh* m)
{
    Detach(m);
    UnlinkGlobal(m);
    VectorShape_FreeVertices(m->buffer);
    // Must equal the cost Draw added for this mesh, or the bytes in use would drift.
    const int64_t cost = m->bytes + VectorSpriteCache_MeshOverhead;
    g_Settings.used -= cost;
    --g_Settings.meshCount;
    delete m;
    return cost;
}

// Frees meshes from the least recently drawn end until at least wanted
// bytes are freed; with the gate, stops at the first mesh drawn in the last
// 3 frames (all newer ones are newer still). The bytes freed.
int64_t Evict(int64_t wanted, bool gated)
{
    int64_t freed = 0;
    while (freed < wanted && g_Oldest != nullptr) {
        if (gated && Recent(g_Oldest)) break;
        freed += FreeMesh(g_Oldest);
    }
    return freed;
}

// May return an entry without meshes; the caller then has to add one or call DeleteEntryIfEmpty.
CacheEntry* FindOrCreateEntry(VectorShapeSet* shape, const VectorCacheKey& key)
{
    if (shape->cache == nullptr) shape->cache = new VectorShapeCache();
    auto found = shape->cache->entries.find(key);
    if (found != shape->cache->entries.end()) return found->second;
    auto* e = new CacheEntry();
    e->table = shape->cache;
    e->key = key;
    shape->cache->entries.emplace(key, e);
    return e;
}

} // namespace

VectorSpriteCacheSettings& VectorSpriteCache_Settings()
{
    return g_Settings;
}

void VectorSpriteCache_SetLimit(int64_t bytes)
{
    if (bytes < 0) bytes = 0;
    const int64_t old = g_Settings.limit;
    if (bytes != old) g_Settings.maxUsed = 0;
    if (bytes < old && g_Settings.used > bytes) {
        const int64_t excess = g_Settings.used - bytes;
        // The gated eviction stops at the first recent mesh, so a positive rest means that what
        // remains was drawn too lately to free.
        int64_t rest = excess - Evict(excess, true);
        // What could not be freed yet is no longer reused: the oldest meshes
        // worth it leave their shapes and wait in the list for pruning.
        for (CacheMesh* m = g_Oldest; m != nullptr && rest > 0; m = m->newer) {
            if (m->entry == nullptr) continue;
            // Detaching leaves the global links alone, so the loop can still step to the newer
            // mesh. The bytes stay counted as used until the mesh is really freed.
            Detach(m);
            rest -= m->bytes + VectorSpriteCache_MeshOverhead;
        }
    }
    g_Settings.limit = bytes;
}

int64_t VectorSpriteCache_GetOldestEntryAge()
{
    return g_Oldest == nullptr ? -1 : Frame() - g_Oldest->lastDrawn;
}

// Ignores the recency gate. Shapes keep their tables, now without entries, and fill them again on
// later draws.
void VectorSpriteCache_ReleaseAll()
{
    while (g_Oldest != nullptr) FreeMesh(g_Oldest);
}

void VectorSpriteCache_Reset()
{
    // Releasing comes first, since each freed mesh lowers the counters that the next line resets.
    VectorSpriteCache_ReleaseAll();
    g_Settings = VectorSpriteCacheSettings{};
    g_Overshoot = 0;
}

void VectorSprite_PruneCache()
{
    const int64_t frame = Frame();
    const bool aged = frame >= g_Settings.pruneAge;
    int64_t budget = 0;
    if (aged) {
        // With the default settings the share is 335544 bytes a frame; it is at least 1 however
        // small the limit.
        const int64_t share = std::max<int64_t>(1, int64_t(std::floor(double(g_Settings.limit) * g_Settings.pruneFraction)));
        budget = std::min(share, g_Settings.used) - g_Overshoot;
        g_Overshoot = 0;
    }
    if (g_Settings.used > g_Settings.limit) {
        // Bytes evicted for being over the limit count against this frame's budget, so the aged
        // prune below frees less or nothing.
        budget -= Evict(g_Settings.used - g_Settings.limit, true);
        g_Settings.maxUsed = g_Settings.used;
    }
    if (!aged || budget <= 0) return;
    int64_t freed = 0;
    // The list runs from oldest to newest, so the first mesh younger than the prune age ends the
    // search.
    while (freed < budget && g_Oldest != nullptr && frame - g_Oldest->lastDrawn >= g_Settings.pruneAge)
        freed += FreeMesh(g_Oldest);
    // Meshes are freed whole: with a budget of 335544, freeing one of 400000 leaves 64456 to take
    // off the next budget.
    if (freed > budget) g_Overshoot = freed - budget;
}

int32_t VectorSpriteCache_Draw(VectorShapeSet* shape, const float* matrix, float fringeWidth,
                               const VectorCacheKey& key, NativeTexture* texture, float u, float v)
{
    CacheEntry* entry = FindOrCreateEntry(shape, key);
    CacheMesh* mesh = nullptr;
    // Width 0 matches only a mesh built at width 0, so plain and fringed meshes are not mixed up.
    for (CacheMesh* m = entry->first; m != nullptr; m = m->entryNext)
        if (m->buffer != nullptr && ReuseLow * m->fringeWidth <= fringeWidth && fringeWidth <= ReuseHigh * m->fringeWidth) {
            mesh = m;
            break;
        }
    if (mesh != nullptr) {
        // Moved to the front so that the next search under this key meets it first.
        UnlinkFromEntry(mesh);
        LinkEntryFront(entry, mesh);
    } else {
        const bool withFringe = fringeWidth != 0;
        const uint32_t format = key.textured ? VertexFormat_Textured : VertexFormat_Colour;
        const uint32_t vertices = withFringe ? shape->fringeVertexCount : shape->plainVertexCount;
        // The format value doubles as the bytes of one corner. Widening before the multiplication
        // keeps the product from wrapping at 32 bits.
        const int64_t bytes = int64_t(vertices) * format;
        const int64_t cost = bytes + VectorSpriteCache_MeshOverhead;
        // With a limit of 33554432, 33500000 used and a cost of 100072, at least 45640 bytes must
        // go.
        if (g_Settings.used + cost > g_Settings.limit) Evict(g_Settings.used + cost - g_Settings.limit, true);
        // Eviction may have emptied and deleted this very entry.
        entry = FindOrCreateEntry(shape, key);
        VectorMeshGPU* buffer = nullptr;
        // Checked again because gated eviction may free less than was asked for. A shape without
        // corners also ends in -1.
        if (g_Settings.used + cost <= g_Settings.limit && vertices > 0)
            buffer = VectorShape_BuildVertices(*shape, vertices, fringeWidth, withFringe, key.textured, key.multiply,
                                               key.add, u, v);
        if (buffer == nullptr) {
            // An entry made just for this attempt must not stay behind without a mesh.
            DeleteEntryIfEmpty(entry);
            return -1;
        }
        mesh = new CacheMesh();
        mesh->fringeWidth = fringeWidth;
        mesh->buffer = buffer;
        mesh->vertexCount = vertices;
        mesh->format = format;
        mesh->bytes = bytes;
        LinkEntryFront(entry, mesh);
        LinkNewest(mesh);
        g_Settings.used += cost;
        g_Settings.maxUsed = std::max(g_Settings.maxUsed, g_Settings.used);
        ++g_Settings.meshCount;
    }
    mesh->lastDrawn = Frame();
    // Eviction, pruning and the oldest age rely on the list being in order of lastDrawn, so a
    // reused mesh has to move to the newest end; a new one is already there.
    UnlinkGlobal(mesh);
    LinkNewest(mesh);

    float world[16];
    float combined[16];
    // The current world matrix is saved here and put back after the draw, so the shape's transform
    // does not leak into later drawing.
    GR_Matrix_Get(MATRIX_WORLD, world);
    Matrix_Multiply(combined, matrix, world);
    GR_Matrix_Set(MATRIX_WORLD, combined);
    GR_Batch_Flush();
    GR_Batch_DrawIndexedVertexBuffer(Primitive_TriangleList, int32_t(mesh->vertexCount), mesh->format,
                                     key.textured ? texture : nullptr, mesh->buffer->vertices, mesh->buffer->indices);
    GR_Matrix_Set(MATRIX_WORLD, world);
    return int32_t(mesh->vertexCount / 3);
}

void VectorSpriteCache_DropShape(VectorShapeSet* shape)
{
    if (shape == nullptr || shape->cache == nullptr) return;
    // Meshes are only unlinked here. DeleteEntryIfEmpty would erase from the map while this loop
    // iterates over it.
    for (auto& [key, entry] : shape->cache->entries) {
        while (entry->first != nullptr) UnlinkFromEntry(entry->first);
        delete entry;
    }
    delete shape->cache;
    // A second drop then does nothing, and a later draw would start a new table.
    shape->cache = nullptr;
}

// Detached meshes are not counted, although they still use cache memory.
int32_t VectorSpriteCache_ShapeMeshCount(const VectorShapeSet* shape)
{
    if (shape == nullptr || shape->cache == nullptr) return 0;
    int32_t n = 0;
    for (const auto& [key, entry] : shape->cache->entries)
        for (const CacheMesh* m = entry->first; m != nullptr; m = m->entryNext) ++n;
    return n;
}

int32_t VectorSpriteCache_ShapeEntryCount(const VectorShapeSet* shape)
{
    return shape == nullptr || shape->cache == nullptr ? 0 : int32_t(shape->cache->entries.size());
}
