// Nine-slice settings: the script struct's properties and the drawing of a
// frame over a grid whose corners keep their size.

#include "engine/Files/Sprite/Sprite_NineSlice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr float NineSliceDegreesToRadians = 3.1415927f / 180.0f;

// Property routines of the struct, reached through the class prototype's
// accessors; self is the struct.
void PropertyGet(const char* name, RValue& result, CInstance* self, int argc, RValue* args)
{
    // The kind check in NineSlice_FromObject decides whether self may be used at all. For any
    // other object the getter returns without touching result.
    CNineSliceData* data = NineSlice_FromObject(reinterpret_cast<ZQObjectBase*>(self));
    if (data == nullptr) return;
    // A getter's only argument is the array index. Without one, -1 stands for the whole property,
    // which NineSlice_GetProperty tells apart from an element access.
    const int32_t index = argc >= 1 ? RValue_ToInt32(&args[0]) : -1;
    NineSlice_GetProperty(data, name, index, &result);
}
void PropertySet(const char* name, CInstance* self, int argc, RValue* args)
{
    // Setters receive the new value in args[0] and the optional index in args[1], one place later
    // than in the getter. A call without a value changes nothing.
    CNineSliceData* data = NineSlice_FromObject(reinterpret_cast<ZQObjectBase*>(self));
    if (data == nullptr || argc < 1) return;
    const int32_t index = argc >= 2 ? RValue_ToInt32(&args[1]) : -1;
    NineSlice_SetProperty(data, name, index, &args[0]);
}

// Generates the getter and setter pair that the Members table refers to. The property's name is
// turned into a string and compared by strcmp further down, so a name added here also needs a
// branch in Border or in the get and set functions.
#define NINESLICE_PROPERTY(prop)                                                                               \
    void Get_##prop(RValue& r, CInstance* s, CInstance*, int n, RValue* a) { PropertyGet(#prop, r, s, n, a); } \
    void Set_##prop(RValue&, CInstance* s, CInstance*, int n, RValue* a) { PropertySet(#prop, s, n, a); }
NINESLICE_PROPERTY(left)
NINESLICE_PROPERTY(top)
NINESLICE_PROPERTY(right)
NINESLICE_PROPERTY(bottom)
NINESLICE_PROPERTY(enabled)
NINESLICE_PROPERTY(tilemode)
#undef NINESLICE_PROPERTY

const NativeClassMember Members[] = {
    {"left", Get_left, Set_left},       {"top", Get_top, Set_top},
    {"right", Get_right, Set_right},    {"bottom", Get_bottom, Set_bottom},
    {"enabled", Get_enabled, Set_enabled}, {"tilemode", Get_tilemode, Set_tilemode},
};
// Shared by all nine-slice objects: the constructor passes its address to SetupNativeClass each
// time.
ZQObjectBase* Prototype = nullptr;

// Maps a property name to the border field it stands for, so reading and writing share one lookup.
// The pointer refers into d and must not outlive it. Null means the name is no border.
int32_t* Border(CNineSliceData* d, const char* name)
{
    if (std::strcmp(name, "left") == 0) return &d->left;
    if (std::strcmp(name, "top") == 0) return &d->top;
    if (std::strcmp(name, "right") == 0) return &d->right;
    if (std::strcmp(name, "bottom") == 0) return &d->bottom;
    return nullptr;
}

// ---- geometry ------------------------------------------------------------------------------------

// Where a frame's pixels lie: the trimmed rectangle inside the frame and
// the page's placement of it.
struct FrameSource {
    NativeTexture* texture = nullptr;
    float trimX = 0, trimY = 0, trimW = 0, trimH = 0; // inside the frame
    float pageX = 0, pageY = 0;                       // the trimmed rectangle's corner on the page
    // A frame of 64 trimmed columns stored in 32 page columns has scaleX 2. U and V divide by the
    // scale to get from sprite pixels to page pixels.
    float scaleX = 1, scaleY = 1;                     // trimmed size / size on the page
    float texW = 1, texH = 1;
};

// Finds the texture and rectangle of one frame, either from its texture page entry or from a
// texture of its own. frame must already lie within the sprite's frames, as the page lookup does
// not check it; Draw wraps it first. On false, out is left unchanged.
bool SourceOf(CSprite* sprite, int32_t frame, FrameSource* out)
{
    if (sprite->frames != nullptr) {
        const TexturePageEntry* e = sprite->frames[frame];
        // The stored size is a divisor in the scales below, so an entry with an empty one is
        // refused.
        if (e == nullptr || e->width <= 0 || e->height <= 0) return false;
        TextureSlot* slot = GR_Texture_Acquire(e->textureId, false, false, false, true);
        if (slot == nullptr || slot->native == nullptr || slot->width <= 0 || slot->height <= 0) return false;
        *out = FrameSource{slot->native, float(e->xOffset), float(e->yOffset), float(e->cropWidth), float(e->cropHeight),
                           float(e->x), float(e->y), float(e->cropWidth) / float(e->width),
                           float(e->cropHeight) / float(e->height), float(slot->width), float(slot->height)};
        return true;
    }
    // A sprite without page entries has one whole texture per frame: no trimming, scale 1, page
    // corner 0, 0. A frame past the texture list gets id -1.
    const int32_t id = sprite->textureIds != nullptr && frame < sprite->textureCount ? sprite->textureIds[frame] : -1;
    TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot == nullptr || slot->native == nullptr || slot->width <= 0 || slot->height <= 0) return false;
    *out = FrameSource{slot->native, 0, 0, float(sprite->width), float(sprite->height), 0, 0, 1, 1,
                       float(slot->width), float(slot->height)};
    return true;
}

// One drawn rectangle in unsigned target space with its texture span.
struct Quad {
    // Target span, with x0 < x1 and y0 < y1 even for a mirrored sprite. Signs are applied later,
    // by Placement or by BuildCache.
    float x0, y0, x1, y1;
    // The texture span at the same corners. u0 may be greater than u1, and v0 than v1, in a
    // mirrored tile.
    float u0, v0, u1, v1;
};

// The grid along one axis: target lines and source lines.
struct Axis {
    // Four lines bound three parts: part i runs from entry i to entry i + 1, in target and in
    // source alike.
    float target[4];
    float source[4];
};

Axis AxisOf(float size, float target, float lead, float trail)
{
    // Borders that do not fit: the leading one keeps what fits, the
    // trailing one what is left, and the centre vanishes.
    const float leadCut = std::min(lead, target);
    const bool fits = lead + trail <= target;
    // With borders of 10 and 10 and a target of 12, the leading part keeps 10, the trailing part
    // gets 2 and the centre 0. With a target of 6, the leading part takes all 6 and the trailing
    // part is empty.
    const float trailCut = fits ? trail : target - leadCut;
    const float centre = fits ? target - leadCut - trailCut : 0.0f;
    // Negative when the borders together exceed the sprite's size. It is clamped to 0 below, so
    // the centre's source span is empty, not reversed.
    const float middle = size - lead - trail;
    Axis a;
    a.target[0] = 0;
    a.target[1] = leadCut;
    a.target[2] = leadCut + centre;
    a.target[3] = leadCut + centre + trailCut;
    a.source[0] = 0;
    a.source[1] = leadCut;
    a.source[2] = leadCut + std::max(middle, 0.0f);
    // A shortened trailing border shortens its source by the same amount, so its pixels are cut
    // off and not squeezed.
    a.source[3] = a.source[2] + trailCut;
    return a;
}

// Cuts a source span to the trimmed rectangle, moving the target span in
// proportion; false when nothing is left.
bool Clip(float& s0, float& s1, float& t0, float& t1, float trim0, float trim1)
{
    // An empty span is turned away before its length is used as a divisor.
    if (s1 <= s0) return false;
    // Target units per source pixel, taken once from the uncut spans so that both cuts use the
    // same ratio. Source 0 to 10 on target 0 to 20 gives 2; a trim starting at 4 then moves the
    // target start to 8.
    const float scale = (t1 - t0) / (s1 - s0);
    if (s0 < trim0) {
        t0 += (trim0 - s0) * scale;
        s0 = trim0;
    }
    if (s1 > trim1) {
        t1 -= (s1 - trim1) * scale;
        s1 = trim1;
    }
    return s1 > s0 && t1 > t0;
}

// Converts a sprite column to a texture coordinate: the distance from the trim edge, scaled to
// page pixels, added to the page corner and divided by the texture's width. V does the same for
// rows.
float U(const FrameSource& f, float sx) { return (f.pageX + (sx - f.trimX) / f.scaleX) / f.texW; }
float V(const FrameSource& f, float sy) { return (f.pageY + (sy - f.trimY) / f.scaleY) / f.texH; }

bool StretchQuad(const FrameSource& f, float s0x, float s1x, float s0y, float s1y, float t0x, float t1x, float t0y,
                 float t1y, Quad* out)
{
    // Both axes are clipped before any texture coordinate is worked out. The parameters are
    // copies, so the caller's spans stay as they were, and a part lying wholly in the trimmed-off
    // margin yields no quad.
    if (!Clip(s0x, s1x, t0x, t1x, f.trimX, f.trimX + f.trimW)) return false;
    if (!Clip(s0y, s1y, t0y, t1y, f.trimY, f.trimY + f.trimH)) return false;
    *out = Quad{t0x, t0y, t1x, t1y, U(f, s0x), V(f, s0y), U(f, s1x), V(f, s1y)};
    return true;
}

// Walks the nine parts row by row; emit(quad) for each drawn rectangle.
template <typename Emit>
void BuildParts(const CNineSliceData& d, const CSprite& sprite, const FrameSource& f, float w, float h, bool tiled,
                Emit emit)
{
    // The grid is built from the size without its sign. A negative size is a mirror that the
    // callers apply to the finished quads.
    const Axis ax = AxisOf(float(sprite.width), std::fabs(w), float(d.left), float(d.right));
    const Axis ay = AxisOf(float(sprite.height), std::fabs(h), float(d.top), float(d.bottom));
    // Rows are top, middle and bottom. The four corners are fixed at stretch, which leaves their
    // size alone because their source and target spans are equally long.
    const int32_t modes[3][3] = {{0, d.tileModes[1], 0}, {d.tileModes[0], d.tileModes[4], d.tileModes[2]},
                                 {0, d.tileModes[3], 0}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Draw passes tiled as false only after finding all modes to be stretch, and then gets
            // at most one quad per part.
            const int32_t mode = tiled ? modes[row][col] : NineSlice_Stretch;
            const float tx0 = ax.target[col], tx1 = ax.target[col + 1];
            const float ty0 = ay.target[row], ty1 = ay.target[row + 1];
            const float sx0 = ax.source[col], sx1 = ax.source[col + 1];
            const float sy0 = ay.source[row], sy1 = ay.source[row + 1];
            // Hollow parts are left out, as are parts without any target area, such as the centre
            // when the borders use up the whole size.
            if (mode == NineSlice_Hollow || tx1 <= tx0 || ty1 <= ty0) continue;
            Quad q;
            if (mode == NineSlice_Stretch) {
                if (StretchQuad(f, sx0, sx1, sy0, sy1, tx0, tx1, ty0, ty1, &q)) emit(q);
                continue;
            }
            // Tiles at the source's pixel size; a part whose source is empty
            // (borders summing to the sprite's size) has nothing to repeat.
            const float sw = sx1 - sx0;
            // The tile size comes from the full source part, before trimming. Transparent margins
            // that were trimmed away therefore still take up their room between tiles.
            const float sh = sy1 - sy0;
            if (!(sw > 0) || !(sh > 0)) continue;
            // Any mode other than the repeats (a value stored unchecked by
            // index among them) draws one copy.
            const bool once = mode != NineSlice_Repeat && mode != NineSlice_Mirror;
            // Rounded up so the last tile covers the remainder: a part 50 wide with a 16 wide
            // source needs 4 tiles, the fourth starting at 48.
            const int64_t cols = once ? 1 : static_cast<int64_t>(std::ceil((tx1 - tx0) / sw));
            const int64_t rows = once ? 1 : static_cast<int64_t>(std::ceil((ty1 - ty0) / sh));
            for (int64_t j = 0; j < rows; ++j) {
                const float top = ty0 + float(j) * sh;
                // The count comes from a rounded division, so a last tile may start on or past the
                // edge. It is dropped here, and the column loop does the same.
                if (top >= ty1) break;
                for (int64_t k = 0; k < cols; ++k) {
                    const float left = tx0 + float(k) * sw;
                    if (left >= tx1) break;
                    float a0 = sx0, a1 = sx1, b0 = sy0, b1 = sy1;
                    float x0 = left, x1 = left + sw, y0 = top, y1 = top + sh;
                    // Cut at the part's right and bottom edges with the texture span.
                    if (x1 > tx1) {
                        // Tiles are drawn at one target unit per source pixel, so the overhang can
                        // be taken from both spans directly. In the 50 wide example the fourth
                        // tile would end at 64; 14 come off, leaving 2.
                        a1 -= x1 - tx1;
                        x1 = tx1;
                    }
                    if (y1 > ty1) {
                        b1 -= y1 - ty1;
                        y1 = ty1;
                    }
                    if (!StretchQuad(f, a0, a1, b0, b1, x0, x1, y0, y1, &q)) continue;
                    // Odd columns swap their u ends and odd rows their v ends. Tile 0 is plain,
                    // tile 1 flipped, tile 2 plain again, and a tile odd in both directions is
                    // flipped both ways.
                    if (mode == NineSlice_Mirror && (k & 1) != 0) std::swap(q.u0, q.u1);
                    if (mode == NineSlice_Mirror && (j & 1) != 0) std::swap(q.v0, q.v1);
                    emit(q);
                }
            }
        }
    }
}

// Takes a point of the target rectangle to its final position: mirror by sign, move the pivot to
// the origin, rotate, then move to x, y. The pivot is subtracted after the sign is applied, so it
// must carry that sign itself.
struct Placement {
    float x, y, pivotX, pivotY, sin, cos;
    bool rotated;
    float signX, signY;

    void Apply(float px, float py, float* outX, float* outY) const
    {
        const float dx = px * signX - pivotX;
        const float dy = py * signY - pivotY;
        // Without rotation the sum is taken directly, so an angle of 0 adds no rounding from sine
        // and cosine. Otherwise y grows downwards and a positive angle turns anticlockwise: at 90
        // degrees the point (1, 0) goes to (0, -1).
        if (!rotated) {
            *outX = x + dx;
            *outY = y + dy;
        } else {
            *outX = x + dx * cos + dy * sin;
            *outY = y - dx * sin + dy * cos;
        }
    }
};

// Written straight into the memory that GR_Batch_AllocVertices returns for VertexFormat_Textured,
// so the order and size of the fields have to match that format.
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Six vertices of a quad given in signed target space; the triangles keep
// their facing when exactly one axis is mirrored.
void WriteQuad(TexturedVertex* out, const float px[4], const float py[4], const float u[4], const float v[4],
               uint32_t colour, float z, bool reverse)
{
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    static constexpr int Forward[6] = {0, 1, 2, 2, 1, 3};
    // The same two triangles as Forward with their corners listed in the opposite order.
    // BuildCache holds its own copy of both tables, and the two must stay equal.
    static constexpr int Backward[6] = {2, 1, 0, 3, 1, 2};
    const int* order = reverse ? Backward : Forward;
    for (int i = 0; i < 6; ++i) out[i] = TexturedVertex{u[order[i]], v[order[i]], colour, px[order[i]], py[order[i]], z};
}

uint32_t PackColour(uint32_t colour, float alpha)
{
    const float scaled = alpha * 255.0f;
    // Clamped before the conversion, because converting a negative or too large float to an
    // unsigned integer is undefined. An alpha of 0.5 gives 127, 2.0 gives 255, and negative or NaN
    // alpha gives 0.
    const uint32_t byte = scaled > 255.0f ? 255u : scaled >= 1.0f ? static_cast<uint32_t>(scaled) : 0u;
    return Colour_WithAlpha(colour, byte);
}

} // namespace

CNineSliceData::CNineSliceData() : ZQObjectBase(NineSlice_ObjectKind)
{
    // The kind given to the base class above is what NineSlice_FromObject tests before it casts.
    // The member count is derived from the table, so a new row needs no change here.
    SetupNativeClass(this, &Prototype, "NineSlice", "NineSlicePrototype", Members,
                     static_cast<int32_t>(sizeof Members / sizeof Members[0]));
}

CNineSliceData::~CNineSliceData()
{
    // The cache arrays belong to this object and come from MemoryManager_Realloc, so they go back
    // to the same allocator and not to delete.
    MemoryManager_Free(cache.positions);
    MemoryManager_Free(cache.uvs);
}

void CNineSliceData::Free(bool keepSmallMap)
{
    // Members are released while the object is still whole, then it deletes itself. The caller
    // must not use the pointer afterwards, which holds for ThreadFree too.
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

void CNineSliceData::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void CNineSliceData::AppendVertex(float x, float y, float u, float v)
{
    if (cache.count >= cache.capacity) {
        // Capacity counts vertices, not floats, and runs 1, 2, 4, 8 and so on; a cache of 54
        // vertices ends at 64.
        const int32_t capacity = cache.capacity == 0 ? 1 : cache.capacity * 2;
        cache.positions = static_cast<float*>(
            MemoryManager_Realloc(cache.positions, sizeof(float) * 2 * uint64_t(capacity), __FILE__, __LINE__, false));
        cache.uvs = static_cast<float*>(
            MemoryManager_Realloc(cache.uvs, sizeof(float) * 2 * uint64_t(capacity), __FILE__, __LINE__, false));
        // Raised once both arrays have grown, since this one number describes the two of them.
        cache.capacity = capacity;
    }
    cache.positions[2 * cache.count] = x;
    cache.positions[2 * cache.count + 1] = y;
    cache.uvs[2 * cache.count] = u;
    cache.uvs[2 * cache.count + 1] = v;
    ++cache.count;
}

void CNineSliceData::Draw(float x, float y, float w, float h, float angle, uint32_t colour, float alpha,
                          int32_t frame, CSprite* sprite, bool ignoreOrigin)
{
    // Draw does not look at enabled; it draws whenever the sprite qualifies, so that setting has
    // to be honoured by the caller.
    if (sprite == nullptr || sprite->kind != SPRITE_KIND_BITMAP || sprite->frameCount < 1) return;
    // The sprite's size is a divisor for the pivot below. Infinite or NaN sizes would also spoil
    // the tile counts and the comparison with the cached size.
    if (sprite->width <= 0 || sprite->height <= 0 || !std::isfinite(w) || !std::isfinite(h)) return;
    // Wraps the frame into range. With 4 frames, 5 becomes 1; -1 stays -1 after the remainder and
    // becomes 3 by the addition.
    frame %= sprite->frameCount;
    if (frame < 0) frame += sprite->frameCount;
    bool tiled = false;
    // One part that is not stretched is enough to send the whole sprite through the cache.
    for (int32_t mode : tileModes) tiled = tiled || mode != NineSlice_Stretch;
    if (tiled) {
        // The size is compared with its sign, so flipping a sprite also rebuilds. Position, angle,
        // colour and alpha are not part of the key because DrawCached applies them on each draw.
        if (cache.dirty || cache.width != w || cache.height != h || cache.frame != frame ||
            cache.spriteIndex != sprite->index)
            BuildCache(w, h, frame, sprite);
        DrawCached(x, y, angle, colour, alpha, sprite, ignoreOrigin);
        return;
    }
    FrameSource f;
    if (!SourceOf(sprite, frame, &f)) return;
    const float sx = w < 0 ? -1.0f : 1.0f;
    const float sy = h < 0 ? -1.0f : 1.0f;
    Placement place{x, y, 0, 0, 0, 1, angle != 0.0f, sx, sy};
    if (!ignoreOrigin) {
        // The origin scales with the target and takes its sign. An origin of 16 in a 32 wide
        // sprite drawn at width -100 gives -50, so the result spans x - 50 to x + 50, mirrored
        // about x.
        place.pivotX = float(sprite->originX) * std::fabs(w) / float(sprite->width) * sx;
        place.pivotY = float(sprite->originY) * std::fabs(h) / float(sprite->height) * sy;
    }
    place.sin = std::sin(angle * NineSliceDegreesToRadians);
    place.cos = std::cos(angle * NineSliceDegreesToRadians);
    // Nine are enough because untiled drawing emits at most one quad per part.
    Quad quads[9];
    int n = 0;
    BuildParts(*this, *sprite, f, w, h, false, [&](const Quad& q) { quads[n++] = q; });
    if (n == 0) return;
    // Space is requested only once n is known, so all of the 6 * n vertices reserved are filled
    // below.
    auto* v = static_cast<TexturedVertex*>(
        GR_Batch_AllocVertices(Primitive_TriangleList, f.texture, VertexFormat_Textured, 6 * n));
    const uint32_t c = PackColour(colour, alpha);
    const float z = GR_GetDrawDepth();
    // Mirroring one axis reverses the triangles' winding, which the other corner order undoes.
    // Mirroring both equals a half turn and needs no change.
    const bool reverse = (w < 0) != (h < 0);
    for (int i = 0; i < n; ++i) {
        const Quad& q = quads[i];
        float px[4], py[4];
        place.Apply(q.x0, q.y0, &px[0], &py[0]);
        place.Apply(q.x1, q.y0, &px[1], &py[1]);
        place.Apply(q.x0, q.y1, &px[2], &py[2]);
        place.Apply(q.x1, q.y1, &px[3], &py[3]);
        const float u[4] = {q.u0, q.u1, q.u0, q.u1};
        const float vv[4] = {q.v0, q.v0, q.v1, q.v1};
        WriteQuad(v + 6 * i, px, py, u, vv, c, z, reverse);
    }
}

void CNineSliceData::BuildCache(float w, float h, int32_t frame, CSprite* sprite)
{
    // Only the count is reset; the arrays keep their capacity for the next build.
    cache.count = 0;
    cache.width = w;
    cache.height = h;
    cache.frame = frame;
    cache.spriteIndex = sprite->index;
    const float sx = w < 0 ? -1.0f : 1.0f;
    const float sy = h < 0 ? -1.0f : 1.0f;
    // Stored even if the draw that triggers the build ignores the origin, because ignoreOrigin is
    // not part of the key and a later draw may need the pivot.
    cache.pivotX = float(sprite->originX) * std::fabs(w) / float(sprite->width) * sx;
    cache.pivotY = float(sprite->originY) * std::fabs(h) / float(sprite->height) * sy;
    FrameSource f;
    if (SourceOf(sprite, frame, &f)) {
        const bool reverse = (w < 0) != (h < 0);
        BuildParts(*this, *sprite, f, w, h, true, [&](const Quad& q) {
            // Positions are cached with the sign applied but without pivot, rotation or offset, so
            // one build serves any placement.
            const float px[4] = {q.x0 * sx, q.x1 * sx, q.x0 * sx, q.x1 * sx};
            const float py[4] = {q.y0 * sy, q.y0 * sy, q.y1 * sy, q.y1 * sy};
            const float u[4] = {q.u0, q.u1, q.u0, q.u1};
            const float v[4] = {q.v0, q.v0, q.v1, q.v1};
            static constexpr int Forward[6] = {0, 1, 2, 2, 1, 3};
            static constexpr int Backward[6] = {2, 1, 0, 3, 1, 2};
            for (int corner : reverse ? Backward : Forward) AppendVertex(px[corner], py[corner], u[corner], v[corner]);
        });
    }
    cache.dirty = false;
}

void CNineSliceData::DrawCached(float x, float y, float angle, uint32_t colour, float alpha, CSprite* sprite,
                                bool ignoreOrigin)
{
    if (cache.count == 0) return;
    FrameSource f;
    // The texture coordinates are already in the cache; the source is looked up again just to get
    // the texture for the batch.
    if (!SourceOf(sprite, cache.frame, &f)) return;
    // Both signs are 1 because cached positions and pivot already carry theirs; applying them
    // again would undo the mirroring.
    Placement place{x, y, ignoreOrigin ? 0.0f : cache.pivotX, ignoreOrigin ? 0.0f : cache.pivotY,
                    std::sin(angle * NineSliceDegreesToRadians), std::cos(angle * NineSliceDegreesToRadians), angle != 0.0f, 1, 1};
    const uint32_t c = PackColour(colour, alpha);
    const float z = GR_GetDrawDepth();
    // A multiple of three, so no triangle is split between two batches: a limit of 1000 vertices
    // gives chunks of 999. The lower bound of one triangle keeps the loop advancing.
    const int32_t chunk = std::max(GR_Batch_MaxVertices() / 3, 1) * 3;
    for (int32_t first = 0; first < cache.count; first += chunk) {
        const int32_t n = std::min(chunk, cache.count - first);
        auto* v = static_cast<TexturedVertex*>(
            GR_Batch_AllocVertices(Primitive_TriangleList, f.texture, VertexFormat_Textured, n));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = first + i;
            float px = 0, py = 0;
            place.Apply(cache.positions[2 * k], cache.positions[2 * k + 1], &px, &py);
            v[i] = TexturedVertex{cache.uvs[2 * k], cache.uvs[2 * k + 1], c, px, py, z};
        }
    }
}

// ---- script properties --------------------------------------------------------------------------

CNineSliceData* NineSlice_FromObject(ZQObjectBase* object)
{
    // The kind is the only evidence of the object's real type, so it has to be tested before the
    // static cast.
    if (object == nullptr || object->m_Kind != NineSlice_ObjectKind) return nullptr;
    return static_cast<CNineSliceData*>(object);
}

void NineSlice_GetProperty(CNineSliceData* d, const char* name, int32_t index, RValue* result)
{
    if (std::strcmp(name, "tilemode") == 0) {
        // Of the negative indices only -1 is legal, meaning the whole array. The element read
        // below relies on the error report not returning, as it has no check of its own.
        if (index < 0 && index != -1) ReportRuntimeError("trying to access index %d from an array with %d elements", index, NineSlice_Parts);
        if (index >= NineSlice_Parts) ReportRuntimeError("trying to access index %d from an array with %d elements", index, NineSlice_Parts);
        if (index >= 0) {
            result->InitReal(d->tileModes[index]);
            return;
        }
        // A plain read builds a new array of the five modes. Changing that array does not change
        // the settings; it has to be assigned back.
        double modes[NineSlice_Parts];
        for (int i = 0; i < NineSlice_Parts; ++i) modes[i] = d->tileModes[i];
        CreateArrayOfReals(result, NineSlice_Parts, modes);
        return;
    }
    if (index != -1) ReportRuntimeError("trying to index a property which is not an array");
    if (std::strcmp(name, "enabled") == 0) {
        result->InitReal(d->enabled ? 1.0 : 0.0);
        return;
    }
    // An unknown name leaves result untouched.
    if (const int32_t* border = Border(d, name)) result->InitReal(*border);
}

void NineSlice_SetProperty(CNineSliceData* d, const char* name, int32_t index, const RValue* value)
{
    if (std::strcmp(name, "tilemode") == 0) {
        if (index != -1) {
            if (index < 0 || index >= NineSlice_Parts)
                ReportRuntimeError("trying to access index %d from an array with %d elements", index, NineSlice_Parts);
            d->tileModes[index] = RValue_ToInt32(value);
            // Modes and borders shape the cached triangles but are not part of the cache's key, so
            // a change to them must mark it dirty or the old picture would stay.
            d->MarkDirty();
            return;
        }
        // A plain write of anything but an array is ignored without an error.
        if (value->Kind() != KIND_ARRAY || value->pArray == nullptr) return;
        const RValueArray* array = value->pArray;
        if (array->length > 0 && array->elements == nullptr) ReportRuntimeError("Invalid array passed to tilemode property");
        // Checked before the first mode is stored, so an array that is too short leaves the old
        // modes in place. Elements after the fifth are ignored.
        if (array->length < NineSlice_Parts)
            ReportRuntimeError("Array passed to tilemode property is too small - should have %d elements", NineSlice_Parts);
        for (int i = 0; i < NineSlice_Parts; ++i) {
            int32_t mode = RValue_ToInt32(&array->elements[i]);
            if (mode < 0 || mode > NineSlice_Hollow) {
                DebugConsole.Output("Invalid mode (%d) passed to tilemode property in nineslice, defaulting to stretch mode\n", mode);
                mode = NineSlice_Stretch;
            }
            d->tileModes[i] = mode;
        }
        d->MarkDirty();
        return;
    }
    if (index != -1) ReportRuntimeError("trying to index a property which is not an array");
    if (std::strcmp(name, "enabled") == 0) {
        // No MarkDirty here, because the cached triangles do not depend on this flag.
        d->enabled = RValue_ToBool(value);
        return;
    }
    if (int32_t* border = Border(d, name)) {
        *border = RValue_ToInt32(value);
        d->MarkDirty();
    }
}
