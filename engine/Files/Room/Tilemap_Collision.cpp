// Tilemaps as collision targets: the cells under a shape's box, then the
// shape against each non-empty cell, then (precise, mask sprites) the
// sprite's tile test.

#include "engine/Files/Room/Tilemap_Collision.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Object/Collision_Geometry.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Collision.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// What one query needs from the map, its layer and its tile set, gathered once by View so that the
// cell loop repeats no lookups. It borrows its pointers and lives on the stack for a single query.
struct MapView {
    const CLayerTilemapElement* map;
    const CBackground* set;
    // Room position of the top left corner of cell (0, 0), layer offset included.
    double left;
    double top;
    double tileWidth;
    double tileHeight;
    // The element's mask and the global mask combined, fixed for the whole query.
    uint32_t mask;
    const CSprite* sprite; // the collision sprite, when it collides through a mask
};

// Fills out and returns true when the map can be hit at all; on false, out is left unset and the
// query must answer false. The positive tile size demanded here is what lets CellSpan divide by
// it.
bool View(const CLayerTilemapElement* map, bool precise, MapView* out)
{
    if (map == nullptr || map->m_pCells == nullptr || map->m_Width <= 0 || map->m_Height <= 0) return false;
    const CBackground* set = Background_Get(map->m_TileSet);
    if (set == nullptr || set->tile_width <= 0 || set->tile_height <= 0) return false;
    const CLayer* layer = map->m_pLayer;
    out->map = map;
    out->set = set;
    out->left = static_cast<double>(map->m_X) + (layer != nullptr ? layer->m_XOffset : 0.0f);
    out->top = static_cast<double>(map->m_Y) + (layer != nullptr ? layer->m_YOffset : 0.0f);
    out->tileWidth = set->tile_width;
    out->tileHeight = set->tile_height;
    out->mask = map->m_TileMask & Tilemap_GetGlobalMask();
    // Sprite 0 is a valid choice of the map's own; a negative value falls back to the tile set's
    // sprite.
    const CSprite* sprite = Sprite_Get(map->m_CollisionMask >= 0 ? map->m_CollisionMask : set->sprite_index);
    // A null sprite tells the queries that the cell's rectangle decides alone, so they need no
    // separate look at precise.
    out->sprite = precise && sprite != nullptr && sprite->GetCollisionKind() == SPRITE_COLLISION_PRECISE ? sprite
                                                                                                          : nullptr;
    return true;
}

// The columns (or rows) whose cells a span may touch, clamped to the map:
// one more before it, for a cell whose far edge the span touches. False when
// none is left.
bool CellSpan(double lo, double hi, double origin, double size, int32_t count, int32_t* first, int32_t* last)
{
    // With origin 0 and size 32, a span from 32 to 40 gives a = 0 and b = 1: column 0 is kept
    // because its right edge at 32 touches the span. The range can hold one cell too many, so each
    // query tests the cell's real rectangle again.
    const double a = std::floor((lo - origin) / size) - 1.0;
    const double b = std::floor((hi - origin) / size);
    // This test and the clamps below leave the int32_t casts with values from 0 to count - 1.
    // Casting first would be undefined for a shape very far off the map.
    if (!(a <= b) || b < 0.0 || a > count - 1) return false; // NaN fails the first test
    *first = a < 0.0 ? 0 : static_cast<int32_t>(a);
    *last = b > count - 1 ? count - 1 : static_cast<int32_t>(b);
    return true;
}

// The corners run clockwise from the top left, in the same order as the source corners, so corner
// i in the room pairs with corner i in the image.
TileCorners RoomCorners(double x0, double y0, double x1, double y1)
{
    const auto l = static_cast<float>(x0), t = static_cast<float>(y0);
    const auto r = static_cast<float>(x1), b = static_cast<float>(y1);
    return TileCorners{{l, r, r, l}, {t, t, b, b}};
}

// Calls test(word, x0, y0, x1, y1) for each non-empty cell the box may
// touch, until it answers true.
template <typename Test>
bool AnyCell(const MapView& v, double l, double t, double r, double b, Test&& test)
{
    // The two spans are found first, and a miss on either axis ends the query without reading a
    // cell.
    const CLayerTilemapElement* map = v.map;
    int32_t c0, c1, r0, r1;
    if (!CellSpan(l, r, v.left, v.tileWidth, map->m_Width, &c0, &c1)) return false;
    if (!CellSpan(t, b, v.top, v.tileHeight, map->m_Height, &r0, &r1)) return false;
    for (int32_t row = r0; row <= r1; ++row) {
        // Cells are stored row by row; the row offset is computed in 64 bits so that it can't
        // overflow on a large map.
        const uint32_t* cells = map->m_pCells + static_cast<int64_t>(row) * map->m_Width;
        const double y0 = v.top + row * v.tileHeight;
        for (int32_t col = c0; col <= c1; ++col) {
            // Emptiness is judged after masking, so a mask that clears the index bits hides the
            // tile. The test receives the masked word, with the orientation bits the masks let
            // through.
            const uint32_t word = cells[col] & v.mask;
            if ((word & Tile_IndexMask) == 0) continue;
            const double x0 = v.left + col * v.tileWidth;
            if (test(word, x0, y0, x0 + v.tileWidth, y0 + v.tileHeight)) return true;
        }
    }
    return false;
}

TileCorners SourceOf(const MapView& v, uint32_t word)
{
    return Tilemap_TileSourceCorners(v.set, word, v.map->m_AnimationFrame);
}

// Dereferences the sprite, so callers check v.sprite for null first. The mask is that of frame 0,
// whatever frame the map shows.
const uint8_t* TileMask(const MapView& v)
{
    return v.sprite->GetCollisionMask(0);
}

} // namespace

TileCorners Tilemap_TileSourceCorners(const CBackground* set, uint32_t word, float animationFrame)
{
    const uint32_t index = word & Tile_IndexMask;
    // The animation frame loses its fraction, so 2.9 selects frame 2. An entry of 0 means no
    // replacement, and the tile then shows its own index.
    const uint32_t entry = set->FrameEntry(index, static_cast<int64_t>(animationFrame));
    const uint32_t shown = entry != 0 ? entry : index;
    // At least one column is assumed, as the count divides below.
    const auto columns = static_cast<uint32_t>(set->tile_columns > 0 ? set->tile_columns : 1);
    const double tw = set->tile_width;
    const double th = set->tile_height;
    // Each tile has a border on both sides, so the step between tiles is the tile size plus two
    // borders. With 8 columns, 16 x 16 tiles and a border of 2, tile 10 lies in column 2, row 1: x
    // = 2 * 20 + 2 = 42 and y = 1 * 20 + 2 = 22.
    const double x = (shown % columns) * (tw + 2.0 * set->tile_border_x) + set->tile_border_x;
    const double y = (shown / columns) * (th + 2.0 * set->tile_border_y) + set->tile_border_y;
    auto l = static_cast<float>(x), r = static_cast<float>(x + tw);
    auto t = static_cast<float>(y), b = static_cast<float>(y + th);
    // Mirror and flip swap edges before the turn is applied; turning first would give another
    // picture when only one of them is set.
    if ((word & Tile_Mirror) != 0) std::swap(l, r);
    if ((word & Tile_Flip) != 0) std::swap(t, b);
    // The turn shifts which image corner each tile corner shows: for a tile at 42 to 58 by 22 to
    // 38, the top left shows (42, 38), the image's bottom left, and the top right shows (42, 22).
    if ((word & Tile_Rotate) != 0) return TileCorners{{l, l, r, r}, {b, t, t, b}};
    return TileCorners{{l, r, r, l}, {t, t, b, b}};
}

bool Tilemap_CollisionPoint(const CLayerTilemapElement* map, float x, float y, bool precise)
{
    // A point is a rectangle of no size; this works because the rectangle test counts touching
    // edges, and a point on an edge shared by two cells can meet either.
    return Tilemap_CollisionRectangle(map, x, y, x, y, precise);
}

bool Tilemap_CollisionRectangle(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2,
                                bool precise)
{
    MapView v;
    if (!View(map, precise, &v)) return false;
    // The corners may come in any order, so they are sorted before the span and edge tests rely on
    // it.
    const float l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return AnyCell(v, l, t, r, b, [&](uint32_t word, double x0, double y0, double cx1, double cy1) {
        // Drops the extra cells CellSpan let in. The comparisons include equality, so a shared
        // edge or corner is a hit.
        if (!(l <= cx1 && x0 <= r && t <= cy1 && y0 <= b)) return false;
        if (v.sprite == nullptr) return true;
        return Collision_TileRect(v.sprite, TileMask(v), RoomCorners(x0, y0, cx1, cy1), SourceOf(v, word), l, t,
                                  r, b);
    });
}

bool Tilemap_CollisionEllipse(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2, bool precise)
{
    MapView v;
    if (!View(map, precise, &v)) return false;
    const float l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // The ellipse fills the sorted box. Its centre and radii are computed in double, so the
    // halving adds no float rounding.
    const double cx = (static_cast<double>(l) + r) / 2.0, cy = (static_cast<double>(t) + b) / 2.0;
    const double rx = (static_cast<double>(r) - l) / 2.0, ry = (static_cast<double>(b) - t) / 2.0;
    return AnyCell(v, l, t, r, b, [&](uint32_t word, double x0, double y0, double cx1, double cy1) {
        // The box chooses the cells, but a cell under a corner of the box may lie outside the
        // ellipse and is turned away here.
        if (!CollisionQuad_MeetsEllipse(CollisionQuad_FromBox(x0, y0, cx1, cy1), cx, cy, rx, ry)) return false;
        if (v.sprite == nullptr) return true;
        return Collision_TileEllipse(v.sprite, TileMask(v), RoomCorners(x0, y0, cx1, cy1), SourceOf(v, word), l,
                                     t, r, b);
    });
}

bool Tilemap_CollisionLine(const CLayerTilemapElement* map, float x1, float y1, float x2, float y2, bool precise)
{
    MapView v;
    if (!View(map, precise, &v)) return false;
    const CollisionQuad segment = CollisionQuad_FromSegment(x1, y1, x2, y2);
    // The segment's box chooses the cells; for a diagonal most of them can lie beside the line,
    // and the overlap test rejects those. The tile test gets the ends as given, not the sorted
    // box, which would lose the line's direction.
    return AnyCell(v, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                   [&](uint32_t word, double x0, double y0, double cx1, double cy1) {
                       if (!CollisionQuad_Overlap(CollisionQuad_FromBox(x0, y0, cx1, cy1), segment, true)) return false;
                       if (v.sprite == nullptr) return true;
                       return Collision_TileLine(v.sprite, TileMask(v), RoomCorners(x0, y0, cx1, cy1),
                                                 SourceOf(v, word), x1, y1, x2, y2);
                   });
}

bool Tilemap_CollisionInstance(const CLayerTilemapElement* map, CInstance* instance, float x, float y, bool precise)
{
    if (instance == nullptr) return false;
    MapView v;
    if (!View(map, precise, &v)) return false;
    // The box must be brought up to date before i_bbox is read below.
    instance->ComputeBoundingBox();
    const bool whole = WholePixelMode();
    // Whole pixels: the box was made at the rounded position, and moves to
    // the rounded target.
    const double dx = whole ? std::nearbyint(x) - std::nearbyint(instance->i_x)
                            : static_cast<double>(x) - instance->i_x;
    // The instance is not moved; its box is shifted by dx and dy instead. Going from 10.4 to 12.6
    // shifts by 13 - 10 = 3 in whole pixels and by 2.2 otherwise.
    const double dy = whole ? std::nearbyint(y) - std::nearbyint(instance->i_y)
                            : static_cast<double>(y) - instance->i_y;
    const double l = instance->i_bbox.left + dx, r = instance->i_bbox.right + dx;
    const double t = instance->i_bbox.top + dy, b = instance->i_bbox.bottom + dy;
    const CSprite* own = Instance_CollisionSprite(instance);
    const bool ownMask = own != nullptr && own->GetCollisionKind() == SPRITE_COLLISION_PRECISE;
    // Take a cell from 32 to 64. In whole pixels it holds pixels 32 to 63, so a box whose last
    // pixel is 32 meets it and one starting at 64 does not. In the default mode a box ending at
    // exactly 32 shares no area and misses.
    return AnyCell(v, l, t, r, b, [&](uint32_t word, double x0, double y0, double x1, double y1) {
        // Whole pixels: both boxes end on their last pixel.
        const bool meets = whole ? l <= x1 - 1.0 && x0 <= r && t <= y1 - 1.0 && y0 <= b
                                 : l < x1 && x0 < r && t < y1 && y0 < b;
        if (!meets) return false;
        // The boxes decide when no precise test is asked or when neither side collides through a
        // mask; one mask on either side is enough to go on.
        if (!precise || (!ownMask && v.sprite == nullptr)) return true;
        // The placement is taken from the instance where it stands, then shifted by the same dx
        // and dy as the box, so that image and box stay together.
        SpritePlacement p = Instance_SpritePlacement(instance, own, whole);
        p.x += static_cast<float>(dx);
        p.y += static_cast<float>(dy);
        // The tile test walks pixel centres: a whole-pixel box ends on its
        // last pixel, whose centre lies half a pixel further.
        const double e = whole ? 1.0 : 0.0;
        // In whole pixels a box from 10 to 25 is passed as 10 to 26, which takes in the last
        // pixel's centre at 25.5.
        p.box = SpriteCollisionBox{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r + e),
                                   static_cast<float>(b + e)};
        // When only the instance has a mask, the tile's mask and sprite are passed as null.
        return Collision_TileSprite(p, RoomCorners(x0, y0, x1, y1), SourceOf(v, word),
                                    v.sprite != nullptr ? TileMask(v) : nullptr, v.sprite);
    });
}
