// Drawing whole textures, parts of them and texture-page entries: each is
// one or more textured quads written straight into the draw batch at the
// current draw depth.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Room/Camera_Active.h"

namespace {

// Angles smaller than these draw axis-aligned quads without trigonometry.
constexpr float AngleThreshold = 0.001f;
// The draws that take four colours use this finer limit: an angle of 0.0005 is turned by them but
// drawn straight by the draws that use AngleThreshold.
constexpr float GeneralAngleThreshold = 0.0001f;
// Tiled entries are skipped below this scale.
constexpr float SmallestTileScale = 0.0001f;
// Two triangles of three vertices. GR_TPE_DrawTiled also keeps its vertex blocks to multiples of
// this.
constexpr int32_t QuadVertices = 6;

// Written straight into batch memory, so the member order is the vertex layout itself: 8 bytes of
// texture coordinates, 4 of colour, 12 of position. Swapping members would still pass the size
// check below but would feed the wrong values to the draw.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(Vertex) == VertexFormat_Textured, "textured vertices are 24 bytes");

// One colour for each corner, in the same order as Corners: WriteQuad uses one index for both.
struct Colours {
    uint32_t c[4];
};

Colours CornerColours(uint32_t colour, float alpha)
{
    Colours out;
    // The four colours are copied out, so the result does not depend on the storage the call
    // points to.
    std::memcpy(out.c, Draw_CornerColours(colour, alpha), sizeof out.c);
    return out;
}

// White under the current draw alpha.
Colours DrawAlphaWhite()
{
    const uint32_t c = Colour_WithAlpha(0xFFFFFF, Colour_AlphaToByte(Draw_GetAlpha()));
    return {{c, c, c, c}};
}

// The four given colours under one alpha byte, with corner ids when asked.
Colours GeneralColours(const uint32_t colours[4], uint32_t alphaByte)
{
    Colours out;
    for (int i = 0; i < 4; ++i) out.c[i] = Colour_WithAlpha(colours[i], alphaByte);
    // Runs on the finished colours, after the alpha byte has been put in.
    Draw_MarkCorners(out.c);
    return out;
}

// trunc(alpha x 255) limited to a byte.
uint32_t TruncatedAlphaByte(float alpha)
{
    // An alpha of 0.5 gives 127.5 and so 127 here, where RoundedAlphaByte gives 128. The limits
    // are tested before the cast because converting a float that does not fit an unsigned integer
    // is undefined; a NaN fails both tests and ends as 0.
    const float scaled = alpha * 255.0f;
    if (scaled >= 255.0f) return 255;
    return scaled >= 1.0f ? static_cast<uint32_t>(scaled) : 0;
}

// alpha x 255 limited to 0..255, then rounded to the nearest integer.
uint32_t RoundedAlphaByte(float alpha)
{
    // Limiting comes before rounding, so an alpha of 1.2 gives 255 and a negative one gives 0.
    const float scaled = std::clamp(alpha * 255.0f, 0.0f, 255.0f);
    return scaled >= 0.0f ? static_cast<uint32_t>(std::lround(scaled)) : 0;
}

// Corners top-left, top-right, bottom-right, bottom-left of the box
// [left, right] x [top, bottom] around the pivot (x, y), turned by angle.
struct Corners {
    float p[8];
};

// The angle is in radians, and y grows downwards, so a positive angle turns the box
// counter-clockwise on screen. With an angle of pi/2, a corner 10 to the right of the pivot lands
// 10 above it, at (x, y - 10). The box edges must already be scaled, since no scale is applied
// here.
Corners Place(float x, float y, float left, float top, float right, float bottom, float angle, float threshold)
{
    const float dx[4] = {left, right, right, left};
    const float dy[4] = {top, top, bottom, bottom};
    Corners out;
    // The straight path keeps the corners at plain sums of pivot and edge, with no sine or cosine
    // error added to them.
    if (std::fabs(angle) < threshold) {
        for (int i = 0; i < 4; ++i) {
            out.p[2 * i] = x + dx[i];
            out.p[2 * i + 1] = y + dy[i];
        }
        return out;
    }
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    for (int i = 0; i < 4; ++i) {
        out.p[2 * i] = x + dx[i] * c + dy[i] * s;
        out.p[2 * i + 1] = y - dx[i] * s + dy[i] * c;
    }
    return out;
}

// Six vertices of a triangle-list quad.
void WriteQuad(Vertex* v, const float corners[8], float u0, float v0, float u1, float v1, const uint32_t colours[4])
{
    const float z = GR_GetDrawDepth();
    // The triangles are 0-1-2 and 2-3-0, which share the diagonal from top-left to bottom-right.
    // Corners 0 and 2 are therefore written twice, with the same colour and position both times.
    const int corner[QuadVertices] = {0, 1, 2, 2, 3, 0};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < QuadVertices; ++i) {
        const int k = corner[i];
        v[i] = {us[k], vs[k], colours[k], corners[2 * k], corners[2 * k + 1], z};
    }
}

// The entry's rectangle on its page in texture coordinates of the slot.
struct UVRect {
    float u0, v0, u1, v1;
};

// The page size of the entry is used here, not its crop size, which sets how large it is drawn. An
// entry at x 64 with width 32 on a slot whose invWidth is 1/256 runs from 0.25 to 0.375.
UVRect EntryUV(const TexturePageEntry* e, const TextureSlot* slot)
{
    return {static_cast<float>(e->x) * slot->invWidth, static_cast<float>(e->y) * slot->invHeight,
            static_cast<float>(e->x + e->width) * slot->invWidth,
            static_cast<float>(e->y + e->height) * slot->invHeight};
}

// A zero crop size would draw nothing at any scale; the entry is mended in
// place so later draws agree.
void MendCrop(TexturePageEntry* e)
{
    if (e->cropWidth == 0) e->cropWidth = 1;
    if (e->cropHeight == 0) e->cropHeight = 1;
}

// The drawable slot of a whole-texture draw, or null.
TextureSlot* WholeTexture(int32_t id)
{
    // The load has to succeed before the slot is fetched. Callers must stop on null, as they go on
    // to read the slot's size and native texture.
    if (!GR_Texture_EnsureLoaded(id, false, false, false, true)) return nullptr;
    return GR_Texture_Get(id);
}

// The slot an entry draws with (perhaps a stand-in), or null.
TextureSlot* EntryTexture(const TexturePageEntry* e)
{
    // A null entry is let through to here by GR_TPE_DrawPos, which makes no test of its own.
    if (e == nullptr) return nullptr;
    TextureSlot* slot = GR_Texture_Acquire(e->textureId, false, false, false, true);
    // A slot without a native texture is refused, because the quads are batched under that
    // texture.
    return slot != nullptr && slot->native != nullptr ? slot : nullptr;
}

// A part of an entry given in untrimmed coordinates, moved past the trimmed
// border (left and top) as both part draws do.
struct Part {
    float left, top, width, height, x, y;
};

// Turns left and top from untrimmed coordinates into crop coordinates, which are never negative
// afterwards. With an xOffset of 10, a part from 4 with width 20 loses the 6 empty columns: left
// becomes 0, width 14, and at angle 0 x moves by 6 * xscale. A part from 15 just becomes left 5. A
// part wholly inside the border ends with a width or height of zero or less, which callers must
// test for.
Part ShiftPastBorder(const TexturePageEntry* e, Part p, float xscale, float yscale, float s, float c)
{
    const auto xOffset = static_cast<float>(e->xOffset);
    const auto yOffset = static_cast<float>(e->yOffset);
    if (xOffset > p.left) {
        const float d = xOffset - p.left;
        p.width -= d;
        p.x += d * c * xscale;
        p.y -= d * s * yscale;
        p.left = 0.0f;
    } else {
        p.left -= xOffset;
    }
    if (yOffset > p.top) {
        const float d = yOffset - p.top;
        p.height -= d;
        p.x += d * s * xscale;
        p.y += d * c * yscale;
        p.top = 0.0f;
    } else {
        p.top -= yOffset;
    }
    return p;
}

} // namespace

// Corners are x, y pairs in the order top-left, top-right, bottom-right, bottom-left, and the
// colours follow the same order. The first corner gets (uMin, vMin) and the third (uMax, vMax), so
// a caller that passes them in another order turns or mirrors the image.
void GR_DrawTexturedQuad(NativeTexture* texture, const float corners[8], float uMin, float vMin, float uMax,
                         float vMax, const uint32_t colours[4])
{
    auto* v = static_cast<Vertex*>(
        GR_Batch_AllocVertices(Primitive_TriangleList, texture, VertexFormat_Textured, QuadVertices));
    WriteQuad(v, corners, uMin, vMin, uMax, vMax, colours);
}

// ---- whole textures ------------------------------------------------------------------------------

bool GR_Texture_Draw(int32_t id, float x, float y)
{
    TextureSlot* slot = WholeTexture(id);
    if (slot == nullptr) return false;
    const auto w = static_cast<float>(slot->width);
    const auto h = static_cast<float>(slot->height);
    const Corners at = Place(x, y, 0.0f, 0.0f, w, h, 0.0f, AngleThreshold);
    const Colours colours = DrawAlphaWhite();
    // The far texture coordinate is size times inverse size, not a fixed 1: a width of 100 with an
    // invWidth of 1/128 ends at 0.78125, which leaves out the rest of the native texture.
    GR_DrawTexturedQuad(slot->native, at.p, 0.0f, 0.0f, w * slot->invWidth, h * slot->invHeight, colours.c);
    return true;
}

bool GR_Texture_DrawExt(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        float angle, uint32_t colour, float alpha)
{
    TextureSlot* slot = WholeTexture(id);
    if (slot == nullptr) return false;
    if (slot->width == 0 || slot->height == 0) {
        // A texture without size is drawn, and kept, as 8 x 8.
        slot->width = slot->height = 8;
        slot->nativeWidth = slot->nativeHeight = 8;
        // 0.125 is 1/8, so the far coordinates below come out as 8 * 0.125 = 1.
        slot->invWidth = slot->invHeight = 0.125f;
    }
    const auto w = static_cast<float>(slot->width);
    const auto h = static_cast<float>(slot->height);
    const Colours colours = CornerColours(colour, alpha);
    // The origin is scaled along with the image and lands on (x, y), which is also the point the
    // quad turns about. With width 64, xorigin 16 and xscale 2 the box runs from -32 to 96. A
    // negative scale puts left beyond right, which mirrors the image.
    const Corners at = Place(x, y, -xorigin * xscale, -yorigin * yscale, (w - xorigin) * xscale,
                             (h - yorigin) * yscale, angle, AngleThreshold);
    GR_DrawTexturedQuad(slot->native, at.p, 0.0f, 0.0f, w * slot->invWidth, h * slot->invHeight, colours.c);
    return true;
}

namespace {

// The part's top-left corner sits at (x, y) and is the pivot of the turn. The part is not cut to
// the texture, so its texture coordinates can go past the image. The threshold is passed in
// because the two callers differ in it.
bool DrawTexturePart(TextureSlot* slot, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, float threshold, const uint32_t colours[4])
{
    const Corners at = Place(x, y, 0.0f, 0.0f, width * xscale, height * yscale, angle, threshold);
    GR_DrawTexturedQuad(slot->native, at.p, left * slot->invWidth, top * slot->invHeight,
                        (left + width) * slot->invWidth, (top + height) * slot->invHeight, colours);
    return true;
}

} // namespace

bool GR_Texture_DrawPartExt(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    TextureSlot* slot = WholeTexture(id);
    if (slot == nullptr) return false;
    const Colours colours = CornerColours(colour, alpha);
    return DrawTexturePart(slot, left, top, width, height, x, y, xscale, yscale, angle, AngleThreshold, colours.c);
}

bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, const uint32_t colours[4], float alpha)
{
    TextureSlot* slot = WholeTexture(id);
    if (slot == nullptr) return false;
    const Colours built = GeneralColours(colours, TruncatedAlphaByte(alpha));
    return DrawTexturePart(slot, left, top, width, height, x, y, xscale, yscale, angle, GeneralAngleThreshold,
                           built.c);
}

bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool tileX, bool tileY, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha)
{
    TextureSlot* slot = WholeTexture(id);
    if (slot == nullptr) return false;
    // These values are later converted to 64-bit integers, which is undefined for infinities, NaN
    // and numbers out of range; 1e15 stays far inside that range.
    for (float value : {x, y, areaLeft, areaTop, areaWidth, areaHeight}) {
        if (!std::isfinite(value) || std::fabs(value) > 1e15f) return false;
    }
    const auto w = static_cast<float>(slot->width);
    const auto h = static_cast<float>(slot->height);
    // Tiles step by whole pixels while each quad keeps its exact size: a width of 33 at scale 1.5
    // steps by 49 and is drawn 49.5 wide.
    const double twReal = std::trunc(static_cast<double>(w) * xscale);
    const double thReal = std::trunc(static_cast<double>(h) * yscale);
    // A step of zero would divide by zero in start and never move the loops on, so scaled sizes
    // below one pixel are refused, as are negative scales. The negated tests also catch a NaN
    // scale.
    if (!(twReal > 0.0) || !(thReal > 0.0) || twReal > INT32_MAX || thReal > INT32_MAX) return false;
    const auto tw = static_cast<int64_t>(twReal);
    const auto th = static_cast<int64_t>(thReal);
    const float areaRight = areaLeft + areaWidth;
    const float areaBottom = areaTop + areaHeight;

    // The first tile at or just before the area's edge, on the tile grid
    // through (x, y).
    auto start = [](float p, int64_t size, float areaEdge, bool tile) {
        auto s = static_cast<int64_t>(std::llround(p));
        if (!tile) return s;
        // The remainder keeps the sign of s, so after the next line s lies above -size and at most
        // at 0, still on the grid through p.
        s %= size;
        if (s >= 1) s -= size;
        // With p 70, size 32 and an edge at 100, s starts at -26. The division adds two tiles,
        // giving 38, and the loop one more, giving 70: the tile from 70 to 102 holds the edge.
        if (areaEdge > static_cast<float>(s + size)) {
            // Whole tiles up to the edge at once, the last steps one by one.
            s += (static_cast<int64_t>(areaEdge) - s - size) / size * size;
            while (areaEdge > static_cast<float>(s + size)) s += size;
        }
        return s;
    };

    const Colours colours = CornerColours(colour, alpha);
    const float u1 = w * slot->invWidth;
    const float v1 = h * slot->invHeight;
    bool drawn = false;
    // There is no end condition here because an untiled axis has to draw one column and leave by
    // the break at the bottom. The column is drawn whatever its x, while a row needs y0 above
    // areaBottom even when y is not tiled.
    for (int64_t x0 = start(x, tw, areaLeft, tileX);; x0 += tw) {
        if (tileX && static_cast<float>(x0) >= areaRight) break;
        for (int64_t y0 = start(y, th, areaTop, tileY); static_cast<float>(y0) < areaBottom; y0 += th) {
            const float left = static_cast<float>(x0) - xorigin * xscale;
            const float top = static_cast<float>(y0) - yorigin * yscale;
            const float right = left + w * xscale;
            const float bottom = top + h * yscale;
            // A fan of four vertices going round from top-left makes the same two triangles as the
            // six of WriteQuad.
            auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleFan, slot->native,
                                                                  VertexFormat_Textured, 4));
            const float z = GR_GetDrawDepth();
            v[0] = {0.0f, 0.0f, colours.c[0], left, top, z};
            v[1] = {u1, 0.0f, colours.c[1], right, top, z};
            v[2] = {u1, v1, colours.c[2], right, bottom, z};
            v[3] = {0.0f, v1, colours.c[3], left, bottom, z};
            drawn = true;
            if (!tileY) break;
        }
        if (!tileX) break;
    }
    // False when no tile fell in the area, even though the texture itself was ready.
    return drawn;
}

// ---- page entries -----------------------------------------------------------------------------------

bool GR_TPE_Draw(TexturePageEntry* entry, float x, float y)
{
    if (entry == nullptr) return false;
    // The mend comes before the texture is looked up, so the entry is changed even when nothing is
    // drawn.
    MendCrop(entry);
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    // The offsets put the trimmed image back where it sat in the untrimmed one, so (x, y) is the
    // untrimmed top-left corner.
    const float left = x + static_cast<float>(entry->xOffset);
    const float top = y + static_cast<float>(entry->yOffset);
    const Corners at = Place(left, top, 0.0f, 0.0f, static_cast<float>(entry->cropWidth),
                             static_cast<float>(entry->cropHeight), 0.0f, AngleThreshold);
    const UVRect uv = EntryUV(entry, slot);
    const Colours colours = DrawAlphaWhite();
    GR_DrawTexturedQuad(slot->native, at.p, uv.u0, uv.v0, uv.u1, uv.v1, colours.c);
    return true;
}

bool GR_TPE_DrawExt(TexturePageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, float alpha)
{
    if (entry == nullptr) return false;
    MendCrop(entry);
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    const auto xOffset = static_cast<float>(entry->xOffset);
    const auto yOffset = static_cast<float>(entry->yOffset);
    const Colours colours = CornerColours(colour, alpha);
    // The box is the trimmed image seen from the origin of the untrimmed one. With xOffset 4,
    // xorigin 16, cropWidth 20 and xscale 2 it runs from -24 to 16, which is 40 wide.
    const Corners at = Place(x, y, (xOffset - xorigin) * xscale, (yOffset - yorigin) * yscale,
                             (xOffset + static_cast<float>(entry->cropWidth) - xorigin) * xscale,
                             (yOffset + static_cast<float>(entry->cropHeight) - yorigin) * yscale, angle,
                             AngleThreshold);
    const UVRect uv = EntryUV(entry, slot);
    GR_DrawTexturedQuad(slot->native, at.p, uv.u0, uv.v0, uv.u1, uv.v1, colours.c);
    return true;
}

bool GR_TPE_DrawPartExt(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    if (entry == nullptr) return false;
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    // Needed for the border shift even at angles so small that Place skips its own turn.
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    Part p = ShiftPastBorder(entry, {left, top, width, height, x, y}, xscale, yscale, s, c);
    const auto cropWidth = static_cast<float>(entry->cropWidth);
    const auto cropHeight = static_cast<float>(entry->cropHeight);
    // Cuts the part at the far edge of the trimmed image: with cropWidth 100, a part from 80 with
    // width 60 keeps 20.
    if (p.left + p.width > cropWidth) p.width = cropWidth - p.left;
    if (p.top + p.height > cropHeight) p.height = cropHeight - p.top;
    // This also guards the divisions below: p.left and p.top are at least 0, so a crop size of
    // zero has already cut the part to nothing and ends here.
    if (p.width <= 0.0f || p.height <= 0.0f) return false;
    // The trimmed image may be stored scaled on its page.
    const float rx = static_cast<float>(entry->width) / cropWidth;
    const float ry = static_cast<float>(entry->height) / cropHeight;
    // With a page width of 50 for a cropWidth of 100, rx is 0.5: a part from 20 with width 40
    // reads 20 page pixels, starting 10 into the entry. The drawn size still comes from the
    // unscaled part.
    const float pageLeft = static_cast<float>(entry->x) + p.left * rx;
    const float pageTop = static_cast<float>(entry->y) + p.top * ry;
    const Colours colours = CornerColours(colour, alpha);
    const Corners at = Place(p.x, p.y, 0.0f, 0.0f, p.width * xscale, p.height * yscale, angle, AngleThreshold);
    GR_DrawTexturedQuad(slot->native, at.p, pageLeft * slot->invWidth, pageTop * slot->invHeight,
                        (pageLeft + p.width * rx) * slot->invWidth, (pageTop + p.height * ry) * slot->invHeight,
                        colours.c);
    return true;
}

bool GR_TPE_DrawGeneral(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, const uint32_t colours[4], float alpha)
{
    if (entry == nullptr) return false;
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    Part p = ShiftPastBorder(entry, {left, top, width, height, x, y}, xscale, yscale, s, c);
    // Not cut at the trimmed image: a part may show the page beyond it.
    p.width = std::min(static_cast<float>(entry->cropWidth), p.width);
    // A part from top 80 with height 60 keeps all 60 at a cropHeight of 100, where
    // GR_TPE_DrawPartExt would cut it to 20.
    p.height = std::min(static_cast<float>(entry->cropHeight), p.height);
    if (p.width <= 0.0f || p.height <= 0.0f) return false;
    const Colours built = GeneralColours(colours, RoundedAlphaByte(alpha));
    const Corners at = Place(p.x, p.y, 0.0f, 0.0f, p.width * xscale, p.height * yscale, angle,
                             GeneralAngleThreshold);
    // One unit of the part is one pixel of the page here.
    const float pageLeft = static_cast<float>(entry->x) + p.left;
    const float pageTop = static_cast<float>(entry->y) + p.top;
    GR_DrawTexturedQuad(slot->native, at.p, pageLeft * slot->invWidth, pageTop * slot->invHeight,
                        (pageLeft + p.width) * slot->invWidth, (pageTop + p.height) * slot->invHeight, built.c);
    return true;
}

// The caller's corners are used as they stand, so the entry's offsets and crop size play no part;
// the image is stretched to whatever shape they make.
bool GR_TPE_DrawPos(TexturePageEntry* entry, const float corners[8], uint32_t colour, float alpha)
{
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    const UVRect uv = EntryUV(entry, slot);
    const Colours colours = CornerColours(colour, alpha);
    GR_DrawTexturedQuad(slot->native, corners, uv.u0, uv.v0, uv.u1, uv.v1, colours.c);
    return true;
}

bool GR_TPE_DrawTiled(TexturePageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale,
                      float yscale, bool tileX, bool tileY, uint32_t colour, float alpha)
{
    if (entry == nullptr) return false;
    // A true result here, and further down, means there was nothing to do, not that something was
    // drawn.
    if (std::fabs(xscale) < SmallestTileScale || std::fabs(yscale) < SmallestTileScale) return true;
    TextureSlot* slot = EntryTexture(entry);
    if (slot == nullptr) return false;
    // The tiling below fills a flat cull rectangle, which does not describe a perspective view, so
    // that case draws one copy, as does a call that tiles neither axis.
    if (Camera_ActiveIsPerspective() || (!tileX && !tileY)) {
        return GR_TPE_DrawExt(entry, xorigin, yorigin, x, y, xscale, yscale, 0.0f, colour, alpha);
    }
    // Steps use the size of the scale without its sign, so the loops move right and down even when
    // the image is mirrored.
    const float ax = std::fabs(xscale);
    const float ay = std::fabs(yscale);
    // The step comes from the untrimmed size, so the trimmed borders remain as gaps between the
    // images.
    const float tw = static_cast<float>(entry->untrimmedWidth) * ax;
    const float th = static_cast<float>(entry->untrimmedHeight) * ay;
    // An entry without an untrimmed size has no tile to repeat.
    if (!(tw > 0.0f) || !(th > 0.0f)) return true;
    const GR_CullRectRecord& view = GR_GetCullRect();

    // How many tiles cover the view, and where the first one starts.
    auto run = [](float& p, float size, float low, float high, float scale, bool tile) -> int64_t {
        if (!tile) return 1;
        // For a view from 0 to 640 and tiles of 64 this is 703 / 64 + 2, cut to 12.
        const double count = std::trunc((static_cast<double>(high - low) + (size - 1.0)) / size + 2.0);
        // With a start of 100, a size of 64 and a view from 0, p becomes 36 and then -28, so the
        // first tile reaches over the view's edge. A mirrored tile extends to the left of its
        // position and so needs no step back. fmod keeps the sign, so p can lie almost two tiles
        // before the view; the two extra tiles in the count make up for that.
        p = std::fmod(p - low, size) + low - (scale >= 0.0f ? size : 0.0f);
        // The limit is applied while the count is still a double, so that the cast cannot
        // overflow; a NaN gives 0 tiles.
        return count > 0.0 ? static_cast<int64_t>(std::min(count, static_cast<double>(INT32_MAX))) : 0;
    };
    float startX = x;
    float startY = y;
    const int64_t columns = run(startX, tw, view.left, view.right, xscale, tileX);
    const int64_t rows = run(startY, th, view.top, view.bottom, yscale, tileY);
    if (columns <= 0 || rows <= 0) return true;

    const UVRect uv = EntryUV(entry, slot);
    const Colours colours = CornerColours(colour, alpha);
    // The signed scale is used for the quad, so a negative one draws it leftwards from its
    // position and mirrors it.
    const float quadW = static_cast<float>(entry->cropWidth) * xscale;
    const float quadH = static_cast<float>(entry->cropHeight) * yscale;
    // Vertices are reserved in blocks as large as the batch takes.
    int64_t remaining = columns * rows * QuadVertices;
    Vertex* block = nullptr;
    int64_t left = 0;
    float rowY = startY + static_cast<float>(entry->yOffset) * ay;
    for (int64_t r = 0; r < rows; ++r, rowY += th) {
        float tileXPos = startX + static_cast<float>(entry->xOffset) * ax;
        for (int64_t col = 0; col < columns; ++col, tileXPos += tw) {
            if (left == 0) {
                // At this point remaining counts the vertices not yet written, since it drops with
                // each quad.
                int64_t n = std::min<int64_t>(remaining, GR_Batch_MaxVertices());
                // A block must hold whole quads so that left comes down to exactly 0. With 6000
                // vertices remaining and room for 4096, the first block takes 4092, or 682 quads,
                // and the second the other 1908.
                if (n > QuadVertices) n -= n % QuadVertices;
                block = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, slot->native,
                                                                    VertexFormat_Textured, static_cast<int32_t>(n)));
                left = n;
            }
            const Corners at = Place(tileXPos, rowY, 0.0f, 0.0f, quadW, quadH, 0.0f, AngleThreshold);
            WriteQuad(block, at.p, uv.u0, uv.v0, uv.u1, uv.v1, colours.c);
            block += QuadVertices;
            left -= QuadVertices;
            remaining -= QuadVertices;
        }
    }
    return true;
}
