// The 2D shapes, clears and the primitive builder over the draw batch.

#include "engine/Files/Graphics/Graphics_Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Grey = 0x808080;
// AddVertex drops further vertices without an error once the builder holds this many.
constexpr int32_t BuilderCapacity = 1001;

// Vertex of the untextured format, 16 bytes. The member order is the layout written into the
// batch, so it must not change on its own.
struct Plain {
    float x, y, z;
    uint32_t colour;
};
// Vertex of the textured format, 24 bytes; here the position comes last.
struct Textured {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
// Each format value doubles as the vertex size in bytes. This catches a size mismatch, but not
// members in the wrong order.
static_assert(sizeof(Plain) == VertexFormat_Colour && sizeof(Textured) == VertexFormat_Textured);

} // namespace

// The two Alloc helpers and Draw_PrimitiveEnd reserve through this pointer, so replacing it
// redirects the shapes and the builder alike.
void* (*Draw_BatchAlloc)(int32_t type, NativeTexture* texture, uint32_t format, int32_t n) = &GR_Batch_AllocVertices;

namespace {

NativeTexture* WhiteTexture() { return GR_Texture_GetNative(GR_WhiteTextureId()); }

// Reserves n vertices in the batch; the caller has to fill every one of them.
Plain* AllocPlain(int32_t kind, int32_t n)
{
    return static_cast<Plain*>(Draw_BatchAlloc(kind, WhiteTexture(), VertexFormat_Colour, n));
}
Textured* AllocTextured(int32_t kind, int32_t n)
{
    return static_cast<Textured*>(Draw_BatchAlloc(kind, WhiteTexture(), VertexFormat_Textured, n));
}

// The alpha of the current drawing colour, from bits 24-31.
uint32_t AlphaByte() { return Draw_GetColour() >> 24; }
// A 0xBBGGRR colour with the current alpha.
uint32_t WithAlpha(uint32_t colour) { return Colour_WithAlpha(colour, AlphaByte()); }
float DrawDepth() { return GR_GetDrawDepth(); }
float Ox() { return Draw_GetPixelOffsetX(); }
float Oy() { return Draw_GetPixelOffsetY(); }

// Builds a vertex at the current depth. The pixel offset is not added here, so callers pass
// positions that already include it.
Textured At(float x, float y, uint32_t colour) { return Textured{0.0f, 0.0f, colour, x, y, DrawDepth()}; }

// Ends at a whole pixel are pushed a hundredth of the offset further, so
// the rasteriser covers the last column and row.
float NudgeWhole(float v, float offset) { return v == std::floor(v) ? v + offset * 0.01f : v; }

// The list being assembled between Draw_PrimitiveBegin and Draw_PrimitiveEnd. Texture -1 selects
// the white texture. A non-null entry means that u and v run over that entry's area and must be
// mapped onto its page. Kind 0, before the first begin, matches no primitive, so ending then draws
// nothing.
struct Builder {
    int32_t kind = 0;
    int32_t texture = -1;
    // Not owned, and read again for each vertex, so the entry has to stay alive until the last
    // vertex is added.
    TexturePageEntry* entry = nullptr;
    float pageWidth = 1.0f, pageHeight = 1.0f;
    int32_t count = 0;
    Textured vertices[BuilderCapacity];
};
// One shared builder: lists cannot be nested, and a new begin discards whatever was gathered
// before.
Builder Prim;

// Takes a packed colour and stores the depth current at this moment, so a depth change halfway
// through a list affects only later vertices.
void AddVertex(float x, float y, float u, float v, uint32_t colour)
{
    if (Prim.count >= BuilderCapacity) return;
    if (Prim.entry != nullptr) {
        // Maps 0..1 across the entry to 0..1 across the page. For a crop width of 64 at x = 128 on
        // a page 1024 wide, u = 0.5 becomes (32 + 128) / 1024 = 0.15625.
        u = (static_cast<float>(Prim.entry->cropWidth) * u + static_cast<float>(Prim.entry->x)) / Prim.pageWidth;
        v = (static_cast<float>(Prim.entry->cropHeight) * v + static_cast<float>(Prim.entry->y)) / Prim.pageHeight;
    }
    Prim.vertices[Prim.count++] = Textured{u, v, colour, x, y, DrawDepth()};
}

} // namespace

// ---- points and lines ---------------------------------------------------------------------------

void Draw_Point(float x, float y)
{
    Plain* v = AllocPlain(Primitive_PointList, 1);
    // The current colour already carries its alpha, so it goes in unchanged.
    v[0] = {x + Ox(), y + Oy(), DrawDepth(), Draw_GetColour()};
}

void Draw_PointColour(float x, float y, uint32_t colour)
{
    Plain* v = AllocPlain(Primitive_PointList, 1);
    v[0] = {x + Ox(), y + Oy(), DrawDepth(), WithAlpha(colour)};
}

void Draw_Line(float x1, float y1, float x2, float y2)
{
    // Draw_LineColour puts the current alpha into both colours, which leaves the current colour as
    // it was.
    Draw_LineColour(x1, y1, x2, y2, Draw_GetColour(), Draw_GetColour());
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2)
{
    Plain* v = AllocPlain(Primitive_LineList, 2);
    v[0] = {x1 + Ox(), y1 + Oy(), DrawDepth(), WithAlpha(colour1)};
    v[1] = {x2 + Ox(), y2 + Oy(), DrawDepth(), WithAlpha(colour2)};
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width)
{
    Draw_LineWidthColour(x1, y1, x2, y2, width, Draw_GetColour(), Draw_GetColour());
}

// Draws the line as a quad of two triangles. (px, py) comes from the line's normal, scaled to half
// the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), so the long sides lie at y = 2 and
// y = -2.
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2)
{
    x1 += Ox();
    x2 += Ox();
    y1 += Oy();
    y2 += Oy();
    const float len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A line without length has no direction. Leaving here avoids the division by zero and comes
    // before anything is reserved.
    if (len == 0.0f) return;
    const float h = width / 2.0f;
    const float px = h * (y2 - y1) / len;
    const float py = h * (x2 - x1) / len;
    const uint32_t c1 = WithAlpha(colour1);
    const uint32_t c2 = WithAlpha(colour2);
    const float z = DrawDepth();
    Plain* v = AllocPlain(Primitive_TriangleList, 6);
    v[0] = {x1 - px, y1 + py, z, c1};
    v[1] = {x2 - px, y2 + py, z, c2};
    v[2] = {x2 + px, y2 - py, z, c2};
    v[3] = {x2 + px, y2 - py, z, c2};
    v[4] = {x1 + px, y1 - py, z, c1};
    v[5] = {x1 - px, y1 + py, z, c1};
}

// Draws a line with a filled head whose tip is the end point. (hx, hy) runs along the head, and
// its base corners lie a third of that length to either side. From (0, 0) to (30, 0) with size 12,
// the head is (18, 4), (30, 0), (18, -4).
void Draw_Arrow(float x1, float y1, float x2, float y2, float size)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0f) return;
    // The head is never longer than the line itself.
    const float s = std::min(len, size);
    const float hx = dx * s / len;
    const float hy = dy * s / len;
    const uint32_t c = Draw_GetColour();
    const float ox = Ox();
    const float oy = Oy();
    // The shaft is filled before the head is reserved, so its pointer is not used after another
    // allocation.
    Plain* shaft = AllocPlain(Primitive_LineList, 2);
    shaft[0] = {x1 + ox, y1 + oy, DrawDepth(), c};
    shaft[1] = {x2 + ox, y2 + oy, DrawDepth(), c};
    Textured* head = AllocTextured(Primitive_TriangleList, 3);
    head[0] = At(x2 - hx - hy / 3 + ox, y2 - hy + hx / 3 + oy, c);
    head[1] = At(x2 + ox, y2 + oy, c);
    head[2] = At(x2 - hx + hy / 3 + ox, y2 - hy - hx / 3 + oy, c);
}

// ---- rectangles ---------------------------------------------------------------------------------

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline)
{
    const uint32_t c = Draw_GetColour();
    Draw_RectangleColour(x1, y1, x2, y2, c, c, c, c, outline);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline)
{
    x2 += Ox();
    y2 += Oy();
    // The swaps move coordinates but not colours: colour1 lands on the top left whichever corner
    // the caller named first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x2 = NudgeWhole(x2, Ox());
    y2 = NudgeWhole(y2, Oy());
    const Textured tl = At(x1, y1, WithAlpha(colour1));
    const Textured tr = At(x2, y1, WithAlpha(colour2));
    const Textured br = At(x2, y2, WithAlpha(colour3));
    const Textured bl = At(x1, y2, WithAlpha(colour4));
    if (!outline) {
        // The triangles meet on the diagonal from top left to bottom right, and differing corner
        // colours blend separately on each side of it.
        Textured* v = AllocTextured(Primitive_TriangleList, 6);
        v[0] = tl;
        v[1] = tr;
        v[2] = br;
        v[3] = br;
        v[4] = bl;
        v[5] = tl;
        return;
    }
    Textured* strip = AllocTextured(Primitive_LineStrip, 5);
    strip[0] = tl;
    strip[1] = tr;
    strip[2] = br;
    strip[3] = bl;
    strip[4] = tl;
    // Line strips leave out their last pixel: the corners are lit as points.
    Textured* corners = AllocTextured(Primitive_PointList, 4);
    corners[0] = tl;
    corners[1] = tr;
    corners[2] = br;
    corners[3] = bl;
}

void Draw_Roundrect(float x1, float y1, float x2, float y2, float radiusX, float radiusY, bool outline)
{
    // Coordinates are handed on without the pixel offset, which Draw_RoundrectPrimitive adds.
    Draw_RoundrectColour(x1, y1, x2, y2, radiusX, radiusY, Draw_GetColour(), Draw_GetColour(), outline);
}

void Draw_RoundrectColour(float x1, float y1, float x2, float y2, float radiusX, float radiusY, uint32_t centre,
                          uint32_t edge, bool outline)
{
    const float left = std::min(x1, x2);
    // The nudge acts before the offset is added: with an offset of 0.5, a right edge of 100
    // becomes 100.005, while 100.25 stays.
    const float right = NudgeWhole(std::max(x1, x2), Ox());
    const float top = std::min(y1, y2);
    const float bottom = NudgeWhole(std::max(y1, y2), Oy());
    Draw_RoundrectPrimitive(left, top, right, bottom, radiusX, radiusY, WithAlpha(centre), WithAlpha(edge), outline);
}

// Builds one closed rim of points and draws it either as a line strip or as a fan of triangles
// around the centre. The colours must already be packed, since no alpha is added here.
void Draw_RoundrectPrimitive(float x1, float y1, float x2, float y2, float radiusX, float radiusY,
                             uint32_t packedCentre, uint32_t packedEdge, bool outline)
{
    x1 += Ox();
    x2 += Ox();
    y1 += Oy();
    y2 += Oy();
    const int32_t n = Draw_GetCirclePrecision();
    const float* cs = Draw_CircleCos();
    const float* sn = Draw_CircleSin();
    const float w = std::fabs(x2 - x1);
    const float h = std::fabs(y2 - y1);
    // The radii act as corner diameters.
    const float dx = std::min(w, radiusX);
    const float dy = std::min(h, radiusY);
    const float cx = (x1 + x2) / 2;
    const float cy = (y1 + y2) / 2;
    // Distance from the middle to the corner centres. A width of 100 and a radiusX of 20 give 40,
    // and the arc adds 10 to reach the edge at 50. A radiusX of at least the width gives 0,
    // leaving no straight part across.
    const float ux = w / 2 - dx / 2;
    const float uy = h / 2 - dy / 2;

    // The rim: four arcs with their end points, then the first point again.
    float rim[64 + 5][2];
    int32_t count = 0;
    // The signs follow the quarters of the circle table, starting where cosine and sine are both
    // positive.
    const float sx[4] = {ux, -ux, -ux, ux};
    const float sy[4] = {uy, uy, -uy, -uy};
    for (int32_t arc = 0; arc < 4; ++arc) {
        // Both ends are included. At a precision of 24 the arcs cover 0-6, 6-12, 12-18 and 18-24.
        // A shared index gives two points, one per corner, and the segment between them is the
        // straight side. That makes precision + 4 points, plus the closing one: 69, the whole
        // array, at 64, so a higher precision needs a larger rim.
        for (int32_t j = arc * n / 4; j <= (arc + 1) * n / 4; ++j) {
            rim[count][0] = cx + sx[arc] + dx * cs[j] / 2;
            rim[count][1] = cy + sy[arc] + dy * sn[j] / 2;
            ++count;
        }
    }
    rim[count][0] = rim[0][0];
    rim[count][1] = rim[0][1];
    ++count;

    if (outline) {
        Textured* v = AllocTextured(Primitive_LineStrip, count);
        for (int32_t i = 0; i < count; ++i) v[i] = At(rim[i][0], rim[i][1], packedEdge);
        return;
    }
    // One triangle for each pair of neighbouring rim points: 29 points give 28 triangles and 84
    // vertices. The colour runs from packedCentre in the middle to packedEdge on the rim.
    Textured* v = AllocTextured(Primitive_TriangleList, 3 * (count - 1));
    for (int32_t i = 0; i + 1 < count; ++i) {
        v[3 * i] = At(cx, cy, packedCentre);
        v[3 * i + 1] = At(rim[i][0], rim[i][1], packedEdge);
        v[3 * i + 2] = At(rim[i + 1][0], rim[i + 1][1], packedEdge);
    }
}

// ---- ellipses, circles, triangles ---------------------------------------------------------------

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline)
{
    // The current colour is already packed, so this skips Draw_EllipseColour and its alpha step.
    Draw_EllipsePrimitive(x1, y1, x2, y2, Draw_GetColour(), Draw_GetColour(), outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline)
{
    Draw_EllipsePrimitive(x1, y1, x2, y2, WithAlpha(centre), WithAlpha(edge), outline);
}

void Draw_Circle(float x, float y, float radius, bool outline)
{
    // The circle is passed on as its bounding square; a radius of 5 at (10, 10) gives the corners
    // (5, 5) and (15, 15).
    Draw_Ellipse(x - radius, y - radius, x + radius, y + radius, outline);
}

void Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline)
{
    Draw_EllipseColour(x - radius, y - radius, x + radius, y + radius, centre, edge, outline);
}

// The corners may come in any order, because the radii are absolute values and the centre is a
// mean. The colours must already be packed.
void Draw_EllipsePrimitive(float x1, float y1, float x2, float y2, uint32_t packedCentre, uint32_t packedEdge,
                           bool outline)
{
    x1 += Ox();
    x2 += Ox();
    y1 += Oy();
    y2 += Oy();
    const float rx = std::fabs(x1 - x2) / 2;
    const float ry = std::fabs(y1 - y2) / 2;
    const float cx = (x1 + x2) / 2;
    const float cy = (y1 + y2) / 2;
    const int32_t n = Draw_GetCirclePrecision();
    const float* cs = Draw_CircleCos();
    const float* sn = Draw_CircleSin();
    const float z = DrawDepth();
    if (outline) {
        Plain* v = AllocPlain(Primitive_LineStrip, n + 1);
        // Index n is read as well, so the tables need n + 1 entries, and the last must repeat the
        // first for the ring to close.
        for (int32_t i = 0; i <= n; ++i) v[i] = {cx + rx * cs[i], cy + ry * sn[i], z, packedEdge};
        return;
    }
    // One triangle per step of the table, all sharing the centre; at a precision of 24 that is 72
    // vertices.
    Plain* v = AllocPlain(Primitive_TriangleList, 3 * n);
    for (int32_t i = 0; i < n; ++i) {
        v[3 * i] = {cx, cy, z, packedCentre};
        v[3 * i + 1] = {cx + rx * cs[i], cy + ry * sn[i], z, packedEdge};
        v[3 * i + 2] = {cx + rx * cs[i + 1], cy + ry * sn[i + 1], z, packedEdge};
    }
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline)
{
    const uint32_t c = Draw_GetColour();
    Draw_TriangleColour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline)
{
    const Textured a = At(x1 + Ox(), y1 + Oy(), WithAlpha(colour1));
    const Textured b = At(x2 + Ox(), y2 + Oy(), WithAlpha(colour2));
    const Textured c = At(x3 + Ox(), y3 + Oy(), WithAlpha(colour3));
    if (!outline) {
        Textured* v = AllocTextured(Primitive_TriangleList, 3);
        v[0] = a;
        v[1] = b;
        v[2] = c;
        return;
    }
    // The fourth vertex repeats the first to draw the third side.
    Textured* v = AllocTextured(Primitive_LineStrip, 4);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = a;
}

// Two triangles, split from bottom left to top right, fill the whole area with the edge colours.
// The face in the current colour is drawn last, inset by 2, and leaves only the bevel showing.
void Draw_Button(float x1, float y1, float x2, float y2, int32_t up)
{
    const uint32_t lit = up == 1 ? White : Grey;
    const uint32_t shade = up == 1 ? Grey : White;
    Draw_TriangleColour(x1, y1, x2, y1, x1, y2, lit, lit, lit, false);
    Draw_TriangleColour(x1, y2, x2, y1, x2, y2, shade, shade, shade, false);
    Draw_Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder)
{
    if (showBack) {
        Draw_RectangleColour(x1, y1, x2, y2, back, back, back, back, false);
        // The frame around the full area needs both flags; the one around the bar needs only
        // showBorder.
        if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, Black, Black, Black, Black, true);
    }
    amount = std::min(std::max(amount, 0.0f), 100.0f);
    // Written as a negation so that a NaN amount, which passes through the clamp, also ends here.
    // The background has already been drawn by then.
    if (!(amount > 0.0f)) return;
    const float f = amount / 100.0f;
    // Only the edge that the bar grows towards moves. With direction 1, x from 0 to 200 and an
    // amount of 75, x1 becomes 200 - 150 = 50. Values other than 1, 2 and 3 behave like 0.
    switch (direction) {
    case 1: x1 = x2 - (x2 - x1) * f; break;
    case 2: y2 = y1 + (y2 - y1) * f; break;
    case 3: y1 = y2 - (y2 - y1) * f; break;
    default: x2 = x1 + (x2 - x1) * f; break;
    }
    // Each half of the range has its own blend: 25 merges minColour and midColour with weight 0.5,
    // and 75 does the same with midColour and maxColour. Exactly 50 falls in the lower half with
    // weight 1.
    const uint32_t bar = amount > 50.0f ? Colour_Merge(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                        : Colour_Merge(minColour, midColour, amount / 50.0f);
    Draw_RectangleColour(x1, y1, x2, y2, bar, bar, bar, bar, false);
    if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, Black, Black, Black, Black, true);
}

// ---- clears -----------------------------------------------------------------------------------

void Draw_Clear(uint32_t packedColour) { Draw_ClearExt(true, packedColour, true, 1.0f, true, 0); }

void Draw_ClearAlpha(uint32_t colour, float alpha)
{
    // The alpha comes from the argument, not from the current drawing state.
    Draw_ClearExt(true, Colour_WithAlpha(colour, Colour_AlphaToByte(alpha)), true, 1.0f, true, 0);
}

// Colour and stencil are flagged off, so the values passed for them are only placeholders.
void Draw_ClearDepth(float depth) { Draw_ClearExt(false, 0, true, depth, false, 0); }

void Draw_ClearStencil(int32_t stencil) { Draw_ClearExt(false, 0, false, 0.0f, true, stencil); }

void Draw_ClearExt(bool hasColour, uint32_t packedColour, bool hasDepth, float depth, bool hasStencil, int32_t stencil)
{
    // Vertices still waiting were drawn before the clear; without the flush they would appear on
    // top of it.
    GR_Batch_Flush();
    // Bit 0 selects colour, bit 1 depth and bit 2 stencil: Draw_Clear passes 7 and Draw_ClearDepth
    // 2.
    const uint32_t flags = (hasColour ? 1u : 0u) | (hasDepth ? 2u : 0u) | (hasStencil ? 4u : 0u);
    GR_ClearTarget(packedColour, depth, static_cast<uint32_t>(stencil), flags);
}

// ---- the primitive builder ------------------------------------------------------------------------

void Draw_PrimitiveBegin(int32_t kind, int64_t texture)
{
    int32_t id = -1;
    TexturePageEntry* entry = nullptr;
    // The range is checked before the cast, which would otherwise cut 4294967296 down to id 0.
    if (texture >= 0 && texture <= INT32_MAX &&
        GR_Texture_EnsureLoaded(static_cast<int32_t>(texture), false, false, false, true)) {
        id = static_cast<int32_t>(texture);
    } else if (texture != -1) {
        // Only entries the engine handed out are followed: any other value
        // would be read as an address.
        entry = TexturePageEntry_FromValue(texture);
        if (entry == nullptr) ReportRuntimeError("Illegal texture supplied.");
        id = entry->textureId;
    }
    Prim.kind = kind;
    Prim.texture = id;
    Prim.entry = entry;
    Prim.count = 0;
    // A page size of 1 leaves the division in AddVertex without effect until a real size is known.
    Prim.pageWidth = Prim.pageHeight = 1.0f;
    if (entry != nullptr) {
        // Entry coordinates are in page pixels, so the page's size is needed before the first
        // vertex arrives.
        const TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
        if (slot != nullptr && slot->width > 0 && slot->height > 0) {
            Prim.pageWidth = static_cast<float>(slot->width);
            Prim.pageHeight = static_cast<float>(slot->height);
        }
    }
}

// Passes u = v = 0, which AddVertex turns into the entry's top left corner when the builder has
// one.
void Draw_Vertex(float x, float y) { AddVertex(x, y, 0.0f, 0.0f, Draw_GetColour()); }

void Draw_VertexColour(float x, float y, uint32_t colour, float alpha)
{
    // The alpha argument replaces that of the current colour, for this vertex only.
    AddVertex(x, y, 0.0f, 0.0f, Colour_WithAlpha(colour, Colour_AlphaToByte(alpha)));
}

void Draw_VertexTexture(float x, float y, float u, float v) { AddVertex(x, y, u, v, Draw_GetColour()); }

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha)
{
    AddVertex(x, y, u, v, Colour_WithAlpha(colour, Colour_AlphaToByte(alpha)));
}

// Submits the gathered list in one reservation. Count and vertices are kept, so a second call
// submits the same list again.
void Draw_PrimitiveEnd()
{
    const int32_t n = Prim.count;
    // Used only to tell whether at least one whole primitive exists. An empty strip gives -1,
    // hence the test for less than 1.
    int32_t primitives = 0;
    switch (Prim.kind) {
    case Primitive_PointList: primitives = n; break;
    case Primitive_LineList: primitives = n / 2; break;
    case Primitive_LineStrip: primitives = n - 1; break;
    case Primitive_TriangleList: primitives = n / 3; break;
    case Primitive_TriangleStrip:
    case Primitive_TriangleFan: primitives = n - 2; break;
    default: return;
    }
    if (primitives < 1) return;
    NativeTexture* texture = WhiteTexture();
    if (Prim.texture >= 0) {
        // Looked up again here, since Draw_PrimitiveBegin stores only the id and not the native
        // texture.
        const TextureSlot* slot = GR_Texture_Acquire(Prim.texture, false, false, false, true);
        texture = slot != nullptr ? slot->native : nullptr;
    }
    void* out = Draw_BatchAlloc(Prim.kind, texture, VertexFormat_Textured, n);
    // The builder's vertices already have the batch's textured layout, so they are copied as one
    // block.
    if (out != nullptr) std::memcpy(out, Prim.vertices, sizeof(Textured) * static_cast<size_t>(n));
}
