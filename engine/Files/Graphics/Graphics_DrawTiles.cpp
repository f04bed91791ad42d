// Tilemaps and single tiles: straight into reserved batch vertices when the
// tile set's texture is resident and untrimmed, else tile by tile through the
// tile set's general draw.

#include "engine/Files/Graphics/Graphics_DrawTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Where the tiles of a tile set lie in its texture, in texture coordinates.
// insetU and insetV pull each tile's edges in by a small share of a texel: a
// pixel whose centre lies exactly on the edge between two tiles (the camera
// between whole pixels puts centres there) is drawn by one of them with the
// coordinate of that edge, which a point sample takes from the neighbouring
// tile's first texel, a seam across the ground at every tile boundary.
struct TileUV {
    NativeTexture* texture = nullptr;
    float strideU = 0, strideV = 0, offsetU = 0, offsetV = 0, sizeU = 0, sizeV = 0, insetU = 0, insetV = 0;
};

// The inset, in texels: far above the rounding of the coordinates across a
// tile, far below anything a sample could show.
constexpr float kEdgeInset = 1.0f / 64.0f;

// The fast path's texture coordinates; false when the slow path must draw
// (a trimmed page entry, or a texture not resident yet).
bool FastUV(const CBackground* set, TileUV* out)
{
    const int64_t value = set->GetTexture();
    float baseU = 0.0f, baseV = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    int32_t id = -1;
    if (value >= 0 && value < GR_Texture_Capacity()) {
        id = static_cast<int32_t>(value);
        if (!GR_Texture_EnsureLoaded(id, false, false, false, true)) return false;
    } else {
        const TexturePageEntry* e = TexturePageEntry_FromValue(value);
        if (e == nullptr) return false;
        const bool untrimmed = e->xOffset == 0 && e->yOffset == 0 && e->cropWidth == e->untrimmedWidth &&
                               e->cropHeight == e->untrimmedHeight;
        if (!untrimmed || e->untrimmedWidth <= 0 || e->untrimmedHeight <= 0) return false;
        id = e->textureId;
        if (!GR_Texture_EnsureLoaded(id, false, false, false, true)) return false;
        baseU = e->x;
        baseV = e->y;
        scaleX = static_cast<float>(e->width) / static_cast<float>(e->untrimmedWidth);
        scaleY = static_cast<float>(e->height) / static_cast<float>(e->untrimmedHeight);
    }
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot == nullptr || slot->native == nullptr || slot->borrowed != 0) return false;
    out->texture = slot->native;
    const float iw = slot->invWidth, ih = slot->invHeight;
    out->strideU = (set->tile_width + 2.0f * set->tile_border_x) * scaleX * iw;
    out->strideV = (set->tile_height + 2.0f * set->tile_border_y) * scaleY * ih;
    out->offsetU = (baseU + set->tile_border_x * scaleX) * iw;
    out->offsetV = (baseV + set->tile_border_y * scaleY) * ih;
    out->sizeU = set->tile_width * scaleX * iw;
    out->sizeV = set->tile_height * scaleY * ih;
    out->insetU = kEdgeInset * iw;
    out->insetV = kEdgeInset * ih;
    return true;
}

// Writes one tile's two triangles; corners top-left, top-right, bottom-right,
// bottom-left get colours[0..3].
void WriteTile(Vertex* v, const TileUV& uv, const CBackground* set, uint32_t shown, uint32_t word, float x, float y,
               float z, const uint32_t colours[4])
{
    const int32_t column = static_cast<int32_t>(shown % static_cast<uint32_t>(set->tile_columns));
    const int32_t row = static_cast<int32_t>(shown / static_cast<uint32_t>(set->tile_columns));
    const float left = uv.offsetU + column * uv.strideU, top = uv.offsetV + row * uv.strideV;
    float l = left + uv.insetU, r = left + uv.sizeU - uv.insetU;
    float t = top + uv.insetV, b = top + uv.sizeV - uv.insetV;
    if ((word & Tile_Mirror) != 0) std::swap(l, r);
    if ((word & Tile_Flip) != 0) std::swap(t, b);
    float tl[2] = {l, t}, tr[2] = {r, t}, bl[2] = {l, b}, br[2] = {r, b};
    if ((word & Tile_Rotate) != 0) {
        // A quarter turn clockwise on screen.
        const float a[2] = {l, b}, c[2] = {l, t}, d[2] = {r, b}, e[2] = {r, t};
        std::copy(a, a + 2, tl);
        std::copy(c, c + 2, tr);
        std::copy(d, d + 2, bl);
        std::copy(e, e + 2, br);
    }
    const float x1 = x + static_cast<float>(set->tile_width), y1 = y + static_cast<float>(set->tile_height);
    v[0] = {tl[0], tl[1], colours[0], x, y, z};
    v[1] = {tr[0], tr[1], colours[1], x1, y, z};
    v[2] = {bl[0], bl[1], colours[3], x, y1, z};
    v[3] = {bl[0], bl[1], colours[3], x, y1, z};
    v[4] = {tr[0], tr[1], colours[1], x1, y, z};
    v[5] = {br[0], br[1], colours[2], x1, y1, z};
}

// One tile through the tile set's general draw, flips and the quarter turn
// by scales, angle and offsets.
void SlowTile(const CBackground* set, uint32_t shown, uint32_t word, float x, float y, const uint32_t colours[4],
              float alpha)
{
    const float tw = static_cast<float>(set->tile_width), th = static_cast<float>(set->tile_height);
    const int32_t column = static_cast<int32_t>(shown % static_cast<uint32_t>(set->tile_columns));
    const int32_t row = static_cast<int32_t>(shown / static_cast<uint32_t>(set->tile_columns));
    const float left = column * (tw + 2.0f * set->tile_border_x) + set->tile_border_x;
    const float top = row * (th + 2.0f * set->tile_border_y) + set->tile_border_y;
    const float sx = (word & Tile_Mirror) != 0 ? -1.0f : 1.0f;
    const float sy = (word & Tile_Flip) != 0 ? -1.0f : 1.0f;
    const bool rotate = (word & Tile_Rotate) != 0;
    const float ox = rotate ? th / 2 + sy * th / 2 : tw / 2 - sx * tw / 2;
    const float oy = rotate ? tw / 2 - sx * tw / 2 : th / 2 - sy * th / 2;
    set->DrawGeneral(left, top, tw, th, x + ox, y + oy, sx, sy, rotate ? -90.0f : 0.0f, colours, alpha);
}

// A row or column of a map `count` cells long, from a position in cells
// (truncated), kept inside 0..count before it becomes an integer: a view
// far off the map gives positions no integer holds.
int32_t CellIndex(float cells, int32_t count)
{
    const float whole = std::trunc(cells);
    if (!(whole > 0)) return 0;
    return whole >= static_cast<float>(count) ? count : static_cast<int32_t>(whole);
}

bool UsableSet(const CBackground* set)
{
    // Sizes of 0 would divide by zero: such a set draws nothing.
    return set != nullptr && set->tile_width > 0 && set->tile_height > 0 && set->tile_columns > 0 &&
           set->frame_count > 0 && set->GetTexture() != -1;
}

} // namespace

void DrawPass_DrawTilemapElement(const CLayer* layer, const CLayerTilemapElement* element, float x, float y,
                                 float depth)
{
    const CBackground* set = Background_Get(element->m_TileSet);
    if (!UsableSet(set) || element->m_pCells == nullptr) return;
    if (layer != nullptr) {
        x = layer->m_XOffset + element->m_X;
        y = layer->m_YOffset + element->m_Y;
        depth = GR_GetDrawDepth();
    }
    const uint32_t mask = element->m_TileMask & Tilemap_GetGlobalMask();
    const int64_t frame = static_cast<int64_t>(std::trunc(element->m_AnimationFrame));
    const float tw = static_cast<float>(set->tile_width), th = static_cast<float>(set->tile_height);
    const uint32_t* white = Draw_CornerColours(0xFFFFFF, 1.0f);
    uint32_t corners[4];
    std::copy(white, white + 4, corners);
    auto shownOf = [&](uint32_t word) -> uint32_t {
        const uint32_t index = word & Tile_IndexMask;
        if (index == 0) return 0;
        return set->FrameEntry(index, frame);
    };
    TileUV uv;
    if (!FastUV(set, &uv)) {
        for (int32_t row = 0; row < element->m_Height; ++row) {
            for (int32_t col = 0; col < element->m_Width; ++col) {
                const uint32_t word = element->m_pCells[size_t(row) * size_t(element->m_Width) + size_t(col)] & mask;
                const uint32_t shown = shownOf(word);
                if (shown != 0) SlowTile(set, shown, word, x + col * tw, y + row * th, corners, 1.0f);
            }
        }
        return;
    }
    int32_t rowBegin = 0, rowEnd = element->m_Height, colBegin = 0, colEnd = element->m_Width;
    if (!Sprite_NoCull) {
        const DrawRect& r = DrawPass_GetViewRect();
        const float ty = std::trunc(y), tx = std::trunc(x);
        rowBegin = CellIndex((r.top - ty) / th, element->m_Height);
        rowEnd = CellIndex((r.bottom - ty + th) / th, element->m_Height);
        colBegin = CellIndex((r.left - tx) / tw, element->m_Width);
        colEnd = CellIndex((r.right - tx + tw) / tw, element->m_Width);
    }
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;
    const int32_t maxTiles = GR_Batch_MaxVertices() / 6;
    int64_t cellsLeft = int64_t(rowEnd - rowBegin) * (colEnd - colBegin);
    Vertex* out = nullptr;
    int32_t room = 0;
    for (int32_t row = rowBegin; row < rowEnd; ++row) {
        const uint32_t* cells = element->m_pCells + size_t(row) * size_t(element->m_Width);
        for (int32_t col = colBegin; col < colEnd; ++col, --cellsLeft) {
            const uint32_t word = cells[col] & mask;
            const uint32_t shown = shownOf(word);
            if (shown == 0) continue;
            if (room == 0) {
                room = static_cast<int32_t>(std::min<int64_t>(maxTiles, cellsLeft));
                out = static_cast<Vertex*>(
                    GR_Batch_AllocVertices(Primitive_TriangleList, uv.texture, VertexFormat_Textured, room * 6));
            }
            WriteTile(out, uv, set, shown, word, x + col * tw, y + row * th, depth, corners);
            out += 6;
            --room;
        }
    }
    if (room > 0) GR_Batch_Unreserve(room * 6);
}

void DrawPass_DrawTileElement(const CBackground* set, uint32_t word, int32_t frame, float x, float y, float depth)
{
    if (!UsableSet(set)) return;
    word &= Tilemap_GetGlobalMask();
    const uint32_t index = word & Tile_IndexMask;
    if (index == 0) return;
    const int64_t f = ((int64_t(frame) % set->frame_count) + set->frame_count) % set->frame_count;
    const uint32_t shown = set->FrameEntry(index, f);
    if (shown == 0) return;
    const uint32_t* corners = Draw_CornerColours(Draw_GetColour(), Draw_GetAlpha());
    uint32_t colours[4];
    std::copy(corners, corners + 4, colours);
    TileUV uv;
    if (!FastUV(set, &uv)) {
        SlowTile(set, shown, word, x, y, colours, Draw_GetAlpha());
        return;
    }
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, uv.texture, VertexFormat_Textured, 6));
    WriteTile(v, uv, set, shown, word, x, y, depth, colours);
}
