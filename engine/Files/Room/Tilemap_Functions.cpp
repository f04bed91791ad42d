// The tilemap, tile-word and tile-drawing built-ins of the layer group.
//
// Each presets its result, checks its argument count (a few check none),
// then works on the target room of the layer built-ins. A tilemap argument
// is an element id (a tilemap reference or a plain number). Missing
// tilemaps are silent or warnings by built-in; a missing cell block or tile
// set where cells are addressed by pixel is a runtime error.

#include "engine/Files/Room/Tilemap_Functions.h"

#include <cstring>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Graphics/Graphics_DrawTiles.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Builtin_Results.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

using namespace builtin_results;
using layer_builtins::AccessorElement;
using layer_builtins::Args;
using layer_builtins::FloatArg;
using layer_builtins::IntArg;

// A tile word as scripts see it when a built-in computed it: the signed value.
void SetWord(RValue& result, uint32_t word)
{
    // The cast through int32_t is what makes the number signed: a word of 0xFFFFFFFF comes out as
    // -1, and one with just bit 31 set as -2147483648.
    SetReal(result, static_cast<double>(static_cast<int32_t>(word)));
}

// A stored word as scripts see it: unsigned.
void SetUnsigned(RValue& result, uint32_t word)
{
    // An unsigned 32-bit value converts to double exactly, so a stored 0xFFFFFFFF reads as
    // 4294967295 and stays distinct from the -1 that the cell readers preset for failure.
    SetReal(result, static_cast<double>(word));
}

// The inverse of SetWord: the cast keeps the bit pattern, so a negative number handed out by a
// tile_set built-in, such as -1, turns back into the same word, here 0xFFFFFFFF.
uint32_t WordArg(Args args, int i)
{
    return static_cast<uint32_t>(IntArg(args, i));
}

// The comparison is strict: 0.5 counts as off, 0.75 as on, and negative numbers and NaN count as
// off.
bool FlagArg(Args args, int i)
{
    return FloatArg(args, i) > 0.5f;
}

// Argument 0's tilemap in the target room, through the layer accessors'
// element cache: scripts mostly address one tilemap many times in a row.
CLayerTilemapElement* TilemapArg(Args args, bool needLayer)
{
    // The downcast relies on the kind passed here: the accessor is asked for a tilemap element,
    // and a null result stays null through the cast.
    auto* element = static_cast<CLayerTilemapElement*>(AccessorElement(args, LayerElement_Tilemap));
    // With needLayer set, an element that has no layer is treated like one that was not found. The
    // pixel built-ins need this because PixelToCell reads the layer's offsets without a check.
    return element != nullptr && (!needLayer || element->m_pLayer != nullptr) ? element : nullptr;
}

// ---- tile words ------------------------------------------------------------------------

void SetOrClear(RValue& result, int argc, Args args, const char* name, uint32_t bit)
{
    // Shared by the mirror, flip and rotate setters. The -1 preset here is what a script gets back
    // when the argument count is wrong.
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    const uint32_t word = WordArg(args, 0);
    // Bits other than the given one pass through unchanged, so setting a flag that is already set,
    // or clearing one that is already clear, returns the same word.
    SetWord(result, FlagArg(args, 1) ? word | bit : word & ~bit);
}

// The reading side of SetOrClear, shared by the three flag getters. It takes the whole message
// instead of a name, since CountIsWorded is given the full text.
void GetBit(RValue& result, int argc, Args args, const char* message, uint32_t bit)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, message)) return;
    // The masked bit is reduced to 1 or 0, so scripts do not see the bit's own value, and -1
    // remains for a wrong count.
    SetReal(result, (WordArg(args, 0) & bit) != 0 ? 1.0 : 0.0);
}

void F_TileSetEmpty(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "tile_set_empty")) return;
    // Masking with the flag bits leaves index 0, which is the index tile_get_empty tests for. Flag
    // bits of the word survive the emptying.
    SetWord(result, WordArg(args, 0) & Tile_FlagsMask);
}

// The old index is masked away before the new one is merged in. Without that the bits of both
// would mix: index 2 replaced by 5 would give 2 | 5 = 7.
void F_TileSetIndex(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tile_set_index")) return;
    // The index is not masked: its high bits land among the flags.
    SetWord(result, (WordArg(args, 0) & Tile_FlagsMask) | WordArg(args, 1));
}

void F_TileSetMirror(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetOrClear(result, argc, args, "tile_set_mirror", Tile_Mirror);
}

void F_TileSetFlip(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetOrClear(result, argc, args, "tile_set_flip", Tile_Flip);
}

void F_TileSetRotate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetOrClear(result, argc, args, "tile_set_rotate", Tile_Rotate);
}

void F_TileGetEmpty(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, "tilemap_tile_get_empty() - wrong number of arguments")) return;
    // Emptiness depends on the index alone: a word with index 0 is empty even when flag bits are
    // set in it.
    SetReal(result, (WordArg(args, 0) & Tile_IndexMask) == 0 ? 1.0 : 0.0);
}

void F_TileGetIndex(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, "tilemap_tile_get_index() - wrong number of arguments")) return;
    // The word is unsigned when it is masked and converted, so the index comes out as a number of
    // 0 or more, and -1 can stand for a wrong count.
    SetReal(result, static_cast<double>(WordArg(args, 0) & Tile_IndexMask));
}

void F_TileGetFlip(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    GetBit(result, argc, args, "tilemap_tile_get_flip() - wrong number of arguments", Tile_Flip);
}

void F_TileGetMirror(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    GetBit(result, argc, args, "tilemap_tile_get_mirror() - wrong number of arguments", Tile_Mirror);
}

void F_TileGetRotate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    GetBit(result, argc, args, "tilemap_tile_get_rotate() - wrong number of arguments", Tile_Rotate);
}

// ---- tilemap elements ------------------------------------------------------------------------

void F_LayerTilemapCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // Presetting a tilemap reference to -1 means that the failing paths below still return a value
    // of the reference type, one that names no element.
    Result_SetRef(result, RefType_Tilemap, -1);
    if (!CountIs(argc, 6, "layer_tilemap_create")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportRuntimeError("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    // Script order is layer, x, y, tile set, width, height. The values are read into locals first
    // because width and height are needed again for the error message.
    const int32_t tileSet = IntArg(args, 3);
    const float x = FloatArg(args, 1);
    const float y = FloatArg(args, 2);
    const int32_t width = IntArg(args, 4);
    const int32_t height = IntArg(args, 5);
    CLayerTilemapElement* element = Tilemap_Create(room, layer, tileSet, x, y, width, height);
    if (element == nullptr) {
        // The cell block of a negative or huge size cannot exist.
        ReportRuntimeError("layer_tilemap_create() - a tilemap of %d x %d cells cannot be made (each at least 0, "
                           "at most %lld cells)",
                           width, height, static_cast<long long>(Tilemap_MaxCells));
        return;
    }
    // The script gets the element's id wrapped as a reference, not a pointer. Later calls look the
    // element up by that id again.
    Result_SetRef(result, RefType_Tilemap, element->m_ID);
}

// The result stays -1 whether or not something was destroyed, so a script has to ask
// layer_tilemap_exists to learn the outcome.
void F_LayerTilemapDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_tilemap_destroy")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    const int32_t id = IntArg(args, 0);
    // The target room may differ from the running one. The running room's element is queued, while
    // another room's element is removed by this call itself.
    if (room == CurrentRoom) {
        // Removed at the end of the step; it stops counting as a tilemap now.
        Layer_QueueElementDelete(Layer_FindElement(room, id, nullptr));
    } else {
        Layer_RemoveElementById(room, id, true, false, true);
    }
}

void F_LayerTilemapExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 2, "layer_tilemap_exists")) return;
    CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    const int32_t id = IntArg(args, 1);
    // The search walks this layer's own element list instead of using the accessors' cache,
    // because the question is whether the tilemap is on this layer. An id that belongs to a
    // tilemap on another layer gives 0, and so does an id on this layer of another element kind.
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (e->m_ID == id && e->m_Kind == LayerElement_Tilemap) {
            SetReal(result, 1.0);
            return;
        }
    }
}

void F_LayerTilemapGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Result_SetRef(result, RefType_Tilemap, -1);
    if (!CountIs(argc, 1, "layer_tilemap_get_id")) return;
    CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    const CLayerTilemapElement* element = Tilemap_OfLayer(layer);
    // A layer without a tilemap gives the preset reference to -1 and no warning; the warning above
    // is for a layer that was not found.
    if (element != nullptr) Result_SetRef(result, RefType_Tilemap, element->m_ID);
}

// The two collision-mask built-ins check no count; reading an argument that
// was not passed would read past the arguments, so a short call does nothing.
void F_LayerTilemapGetColmask(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Result_SetRef(result, RefType_Sprite, -1);
    if (argc < 1) return;
    const auto id = static_cast<int32_t>(Arg_GetInt64(args, 0));
    const CLayerTilemapElement* element = Tilemap_Find(Layer_GetTargetRoom(), id, true);
    if (element == nullptr || element->m_pCells == nullptr) return;
    // A mask of 0 or more is the tilemap's own sprite, set by layer_tilemap_set_colmask. A
    // negative one means there is none, and the tile set's sprite is reported instead.
    if (element->m_CollisionMask >= 0) {
        Result_SetRef(result, RefType_Sprite, element->m_CollisionMask);
        return;
    }
    const CBackground* tileSet = Background_Get(element->m_TileSet);
    // Without a tile set to fall back on, the preset reference to -1 is the answer.
    if (tileSet != nullptr) Result_SetRef(result, RefType_Sprite, tileSet->sprite_index);
}

// Returns 0 on success and -1 on the failing paths. Of those failures, the size mismatch is the
// one reported here; a missing tilemap, cell block, sprite or tile set just returns.
void F_LayerTilemapSetColmask(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (argc < 2) return;
    const auto id = static_cast<int32_t>(Arg_GetInt64(args, 0));
    CLayerTilemapElement* element = Tilemap_Find(Layer_GetTargetRoom(), id, true);
    if (element == nullptr || element->m_pCells == nullptr) return;
    const int32_t spriteIndex = Arg_GetRefIndex(args, 1, RefType_Sprite, Sprite_Count(), nullptr, false, false);
    const CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr) return;
    const CBackground* tileSet = Background_Get(element->m_TileSet);
    // The size to match is that of the tile set's sprite, not of the mask in force now, so
    // replacing a mask several times compares against the same size each time. If that sprite is
    // 128 by 64, one of 128 by 128 is refused.
    const CSprite* expected = tileSet != nullptr ? Sprite_Get(tileSet->sprite_index) : nullptr;
    if (expected == nullptr) return;
    if (sprite->width != expected->width || sprite->height != expected->height) {
        ReportRuntimeError("layer_tilemap_set_colmask size mismatch, expecting %d by %d and received %d by %d\n",
                           expected->width, expected->height, sprite->width, sprite->height);
        return;
    }
    // Stored after the checks have passed, so a refused call leaves the previous mask in place.
    // The getter reports this index from now on.
    element->m_CollisionMask = spriteIndex;
    SetReal(result, 0.0);
}

// ---- properties ----------------------------------------------------------------------------------

void F_TilemapTileset(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tilemap_tileset")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    // Just the index is stored. Built-ins that need the tile set look it up from this index when
    // they are called, so there is no kept pointer to refresh here, and an index naming nothing
    // shows up at that later lookup.
    if (element != nullptr) element->m_TileSet = IntArg(args, 1);
}

void F_TilemapX(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tilemap_x")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    // Moves the map's origin without touching its cells. The layer's own offset is not part of
    // this value; PixelToCell adds it when it turns a point into a cell.
    if (element != nullptr) element->m_X = FloatArg(args, 1);
}

void F_TilemapY(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tilemap_y")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    if (element != nullptr) element->m_Y = FloatArg(args, 1);
}

void F_TilemapGetTileset(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "tilemap_get_tileset")) return;
    // The preset changes from the number -1 to a tile set reference of -1 once the count is right,
    // so a missing tilemap still yields the reference type while a wrong count yields a plain
    // number.
    Result_SetRef(result, RefType_Tileset, -1);
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element != nullptr) Result_SetRef(result, RefType_Tileset, element->m_TileSet);
}

// Both size getters come here. A missing tilemap silently gives -1, but a tilemap whose tile set
// cannot be found raises a runtime error, because the size is kept in the tile set and not in the
// map.
void TileSize(RValue& result, int argc, Args args, const char* name, bool width)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) return;
    const CBackground* tileSet = Background_Get(element->m_TileSet);
    if (tileSet == nullptr) {
        ReportRuntimeError("%s() - could not find tileset for this map", name);
        return;
    }
    SetReal(result, width ? tileSet->tile_width : tileSet->tile_height);
}

void F_TilemapGetTileWidth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    TileSize(result, argc, args, "tilemap_get_tile_width", true);
}

void F_TilemapGetTileHeight(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    TileSize(result, argc, args, "tilemap_get_tile_height", false);
}

// A getter of one field of a found tilemap.
template <typename Read>
void Getter(RValue& result, int argc, Args args, const char* name, Read read)
{
    // The callers pass a small lambda that picks the field and widens it to double. It runs on a
    // found element, so the lambdas need no null check of their own.
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element != nullptr) SetReal(result, read(*element));
}

void F_TilemapGetWidth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Getter(result, argc, args, "tilemap_get_width", [](const CLayerTilemapElement& e) { return double(e.m_Width); });
}

void F_TilemapGetHeight(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Getter(result, argc, args, "tilemap_get_height", [](const CLayerTilemapElement& e) { return double(e.m_Height); });
}

void F_TilemapGetX(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Getter(result, argc, args, "tilemap_get_x", [](const CLayerTilemapElement& e) { return double(e.m_X); });
}

void F_TilemapGetY(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Getter(result, argc, args, "tilemap_get_y", [](const CLayerTilemapElement& e) { return double(e.m_Y); });
}

// Changes one dimension and hands the other back as it is: setting the width of a 20 by 15 map to
// 30 asks for 30 by 15. The requested number is passed on to Layer_ResizeTilemap without a range
// check here.
void Resize(RValue& result, int argc, Args args, const char* name, bool width)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) return;
    const int32_t cells = IntArg(args, 1);
    Layer_ResizeTilemap(element, width ? cells : element->m_Width, width ? element->m_Height : cells);
}

void F_TilemapSetWidth(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Resize(result, argc, args, "tilemap_set_width", true);
}

void F_TilemapSetHeight(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Resize(result, argc, args, "tilemap_set_height", false);
}

// Unlike the width, height and position getters, this one warns when the tilemap is missing, which
// is why it does not go through Getter.
void F_TilemapGetFrame(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "tilemap_get_frame")) return;
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("tilemap_get_frame() - couldn't find specified tilemap\n");
        return;
    }
    SetReal(result, element->m_AnimationFrame);
}

void F_TilemapSetMask(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tilemap_set_mask")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("tilemap_set_mask() - couldn't find specified tilemap\n");
        return;
    }
    // Read as an unsigned 32-bit value, so the mask can use bit 31; tilemap_get_mask returns it
    // through SetUnsigned, which keeps such a mask positive.
    element->m_TileMask = Arg_GetUInt32(args, 1);
}

void F_TilemapGetMask(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "tilemap_get_mask")) return;
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("tilemap_get_mask() - couldn't find specified tilemap\n");
        return;
    }
    SetUnsigned(result, element->m_TileMask);
}

void F_TilemapSetGlobalMask(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "tilemap_set_global_mask")) return;
    // This mask is held outside the elements, so the call needs no tilemap and no target room.
    Tilemap_SetGlobalMask(Arg_GetUInt32(args, 0));
}

// Reads no arguments, so there is no count to check, and arguments that are passed have no effect.
void F_TilemapGetGlobalMask(RValue& result, CInstance*, CInstance*, int, Args)
{
    SetUnsigned(result, Tilemap_GetGlobalMask());
}

// ---- cells ---------------------------------------------------------------------------------------

bool CellInside(const CLayerTilemapElement* element, int32_t cx, int32_t cy)
{
    // Valid cells run from 0 to one less than the width or height. Cell does no checking of its
    // own, so script coordinates must pass this test before they reach it.
    return cx >= 0 && cx < element->m_Width && cy >= 0 && cy < element->m_Height;
}

// Cells are stored row by row: in a map 100 cells wide, cell (3, 2) is at 2 * 100 + 3 = 203. The
// product is formed in 64 bits because row times width can exceed 32 bits. The caller must have
// checked that the cell block exists and that the cell lies inside the map. The result is a
// reference, so the setters write through it.
uint32_t& Cell(CLayerTilemapElement* element, int32_t cx, int32_t cy)
{
    return element->m_pCells[static_cast<int64_t>(cy) * element->m_Width + cx];
}

void F_TilemapGet(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 3, "tilemap_get")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("tilemap_get() - couldn't find specified tilemap\n");
        return;
    }
    // Tested before any indexing, as Cell dereferences the block directly.
    if (element->m_pCells == nullptr) {
        ReportRuntimeError("tilemap_get() - tilemap element corrupted");
        return;
    }
    const int32_t cx = IntArg(args, 1);
    const int32_t cy = IntArg(args, 2);
    // A cell outside the map gives the preset -1 without a warning, so scripts can probe past the
    // edges. A stored word cannot be mistaken for it, being returned unsigned.
    if (CellInside(element, cx, cy)) SetUnsigned(result, Cell(element, cx, cy));
}

// Returns true when the word was written and false in all other cases. Script order is tilemap,
// word, column, row, unlike tilemap_get, which has no word between the tilemap and the column.
void F_TilemapSet(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetBool(result, false);
    if (!CountIsWorded(argc, 4, "tilemap_set() - wrong number of arguments\n")) return;
    CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("tilemap_set() - couldn't find specified tilemap\n");
        return;
    }
    if (element->m_pCells == nullptr) {
        ReportWarning("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    const uint32_t word = WordArg(args, 1);
    const int32_t cx = IntArg(args, 2);
    const int32_t cy = IntArg(args, 3);
    // Comes before the index check, so a write outside the map is dropped silently and the warning
    // about the index is given for cells that exist.
    if (!CellInside(element, cx, cy)) return;
    // The tile set lookup is passed straight on without a null test here, so Tilemap_IndexFits may
    // be handed a null tile set. The pixel setter differs in that it has a tile set by this point.
    if (!Tilemap_IndexFits(element, Background_Get(element->m_TileSet), word)) {
        ReportWarning("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    Cell(element, cx, cy) = word;
    SetBool(result, true);
}

// The cell under room point (x, y), in single precision: the element's
// position plus its layer's offsets is the top-left corner of cell (0, 0);
// the element has a layer (the pixel built-ins refuse one without).
// False when the point lies outside the map (its far edges included). The
// unclamped column and row go to rawX and rawY (may be null); cx and cy are
// clamped into the map. Inline, since it is most of the pixel built-ins'
// work and each caller passes only some of the outputs.
inline bool PixelToCell(const CLayerTilemapElement* element, const CBackground* tileSet, float x, float y,
                        int32_t* cx, int32_t* cy, int32_t* rawX, int32_t* rawY)
{
    // Dereferenced without a check, so callers must obtain the element through PixelTilemap, which
    // does not return one without a layer.
    const CLayer* layer = element->m_pLayer;
    // With the element at x 0, its layer offset by 16 and tiles 32 wide, the point x = 100 gives
    // dx = 100 - 16 = 84, and 84 / 32 = 2.625, which is column 2.
    const float left = element->m_X + layer->m_XOffset;
    const float top = element->m_Y + layer->m_YOffset;
    const float dx = x - left;
    const float dy = y - top;
    // The product is taken in 64 bits before it becomes a float, so a wide map cannot overflow it.
    // Tiles 32 wide and 20 columns give 640: dx 639.5 is inside and 640 is outside. A tile width
    // or a map width of 0 gives 0, which no point passes, so the reciprocals below are not taken
    // of a zero tile size and the clamp has at least one column to land on.
    const auto mapWidth = static_cast<float>(int64_t{tileSet->tile_width} * element->m_Width);
    const auto mapHeight = static_cast<float>(int64_t{tileSet->tile_height} * element->m_Height);
    // Written so that a NaN point counts as outside.
    if (!(dx >= 0.0f && dx < mapWidth && dy >= 0.0f && dy < mapHeight)) return false;
    // The reciprocal is rounded before it is multiplied, so for tile sizes that are not powers of
    // two a point just inside the far edge can come out as a full extra column. That is the case
    // the clamp below handles.
    const float fx = static_cast<float>(1.0f / static_cast<float>(tileSet->tile_width)) * dx;
    const float fy = static_cast<float>(1.0f / static_cast<float>(tileSet->tile_height)) * dy;
    // Inside the map both lie in 0 .. width (height), where truncation is the
    // floor (and much cheaper than floorf without SSE4.1); the far edge can
    // round up.
    const auto col = static_cast<int32_t>(fx);
    const auto row = static_cast<int32_t>(fy);
    if (rawX != nullptr) *rawX = col;
    if (rawY != nullptr) *rawY = row;
    // In a map of 20 columns, a column rounded up to 20 becomes 19. Unclamped, it would index the
    // first cell of the next row or, on the last row, run past the block.
    if (cx != nullptr) *cx = col < 0 ? 0 : (col >= element->m_Width ? element->m_Width - 1 : col);
    if (cy != nullptr) *cy = row < 0 ? 0 : (row >= element->m_Height ? element->m_Height - 1 : row);
    return true;
}

// The pixel built-ins' tilemap when the id is a plain number naming the
// element in the target room's element cache, with a layer, cells and a
// tile set: the usual case of a loop over cells, decided inline. Null
// leaves it to PixelTilemap, which looks further and gives the messages.
inline CLayerTilemapElement* CachedPixelTilemap(Args args, const CBackground** tileSet)
{
    // Reads the first argument directly, so the caller must have checked the argument count
    // already.
    const RValue& id = args[0];
    // A tilemap passed as a reference leaves here and is resolved by the longer lookup.
    if (id.Kind() != KIND_NUMBER) return nullptr;
    const CRoom* room = Layer_GetTargetRoom();
    CLayerElement* cached = room != nullptr ? room->m_pElementCache : nullptr;
    // The id is compared as a double, without converting the script's number to an integer, so 7.5
    // does not match element 7. Numbers that fail to match exactly are left to the longer lookup.
    if (cached == nullptr || cached->m_Kind != LayerElement_Tilemap || static_cast<double>(cached->m_ID) != id.val) {
        return nullptr;
    }
    auto* element = static_cast<CLayerTilemapElement*>(cached);
    // Returning null here is not the final answer: the longer lookup finds the same gap again and
    // reports it under the built-in's name.
    if (element->m_pLayer == nullptr || element->m_pCells == nullptr) return nullptr;
    *tileSet = Background_Get(element->m_TileSet);
    return *tileSet != nullptr ? element : nullptr;
}

// The tilemap, its cells and its tile set for the pixel built-ins, when the
// cache did not answer; null after the message the built-in gives. Kept out
// of line so the built-ins' common path stays short.
[[gnu::noinline]] CLayerTilemapElement* LookedUpPixelTilemap(Args args, const char* name, const char* lineEnd,
                                                             const CBackground** tileSet)
{
    // Asks for an element with a layer, so one without a layer ends in the same warning as one
    // that does not exist.
    CLayerTilemapElement* element = TilemapArg(args, true);
    if (element == nullptr) {
        ReportWarning("%s() - couldn't find specified tilemap\n", name);
        return nullptr;
    }
    if (element->m_pCells == nullptr) {
        // The line end is a parameter because the two kinds of caller differ: the reading
        // built-ins pass an empty one and tilemap_set_at_pixel passes a newline.
        ReportRuntimeError("%s() - tilemap element corrupted%s", name, lineEnd);
        return nullptr;
    }
    *tileSet = Background_Get(element->m_TileSet);
    if (*tileSet == nullptr) {
        ReportRuntimeError("%s() - could not find tileset for this map%s", name, lineEnd);
        return nullptr;
    }
    return element;
}

// Tries the cache first, then the full lookup. When an element is returned, it has a layer and
// cells, and the tile set output is not null; PixelToCell and Cell depend on all three. When null
// is returned, the message has already been given, so callers simply leave.
inline CLayerTilemapElement* PixelTilemap(Args args, const char* name, const char* lineEnd,
                                          const CBackground** tileSet)
{
    if (CLayerTilemapElement* element = CachedPixelTilemap(args, tileSet)) return element;
    return LookedUpPixelTilemap(args, name, lineEnd, tileSet);
}

void F_TilemapGetAtPixel(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 3, "tilemap_get_at_pixel")) return;
    const CBackground* tileSet = nullptr;
    CLayerTilemapElement* element = PixelTilemap(args, "tilemap_get_at_pixel", "", &tileSet);
    if (element == nullptr) return;
    int32_t cx = 0;
    int32_t cy = 0;
    // Uses the clamped column and row, which can index the cell block directly. A point outside
    // the map leaves the preset -1.
    if (PixelToCell(element, tileSet, FloatArg(args, 1), FloatArg(args, 2), &cx, &cy, nullptr, nullptr)) {
        SetUnsigned(result, Cell(element, cx, cy));
    }
}

// Script order is tilemap, word, x, y, so the point is in arguments 2 and 3 here but in 1 and 2
// for the reading built-ins.
void F_TilemapSetAtPixel(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetBool(result, false);
    if (!CountIs(argc, 4, "tilemap_set_at_pixel")) return;
    const CBackground* tileSet = nullptr;
    CLayerTilemapElement* element = PixelTilemap(args, "tilemap_set_at_pixel", "\n", &tileSet);
    if (element == nullptr) return;
    const uint32_t word = WordArg(args, 1);
    int32_t cx = 0;
    int32_t cy = 0;
    // A point outside the map returns false without a warning, before the word is looked at.
    if (!PixelToCell(element, tileSet, FloatArg(args, 2), FloatArg(args, 3), &cx, &cy, nullptr, nullptr)) {
        return;
    }
    // Checked before the write, so a refused word leaves the cell as it was and the result false.
    if (!Tilemap_IndexFits(element, tileSet, word)) {
        ReportWarning("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    Cell(element, cx, cy) = word;
    SetBool(result, true);
}

// Both cell coordinate getters come here; the flag chooses which half of the computed pair is
// returned. The same point must lie inside the map in both directions, so a point above the map
// gives -1 for its column as well.
void CellAtPixel(RValue& result, int argc, Args args, const char* name, bool column)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 3, name)) return;
    const CBackground* tileSet = nullptr;
    CLayerTilemapElement* element = PixelTilemap(args, name, "", &tileSet);
    if (element == nullptr) return;
    int32_t rawX = 0;
    int32_t rawY = 0;
    // Takes the unclamped outputs, so at the far edge the column reported can be one more than the
    // cell tilemap_get_at_pixel reads for the same point, when the rounding in PixelToCell goes
    // up.
    if (PixelToCell(element, tileSet, FloatArg(args, 1), FloatArg(args, 2), nullptr, nullptr, &rawX, &rawY)) {
        SetReal(result, column ? rawX : rawY);
    }
}

void F_TilemapGetCellXAtPixel(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    CellAtPixel(result, argc, args, "tilemap_get_cell_x_at_pixel", true);
}

void F_TilemapGetCellYAtPixel(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    CellAtPixel(result, argc, args, "tilemap_get_cell_y_at_pixel", false);
}

void F_TilemapClear(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "tilemap_clear")) return;
    // Requires a layer, as the pixel built-ins do, though no layer offset is used here. A missing
    // tilemap returns without a warning.
    CLayerTilemapElement* element = TilemapArg(args, true);
    if (element == nullptr) return;
    if (element->m_pCells == nullptr) {
        ReportRuntimeError("tilemap_clear() - tilemap element corrupted");
        return;
    }
    const uint32_t word = WordArg(args, 1);
    // Widened before multiplying, so the cell count cannot overflow 32 bits; the loop counter is
    // 64-bit to match.
    const int64_t cells = int64_t{element->m_Width} * element->m_Height;
    // The whole word goes into the cells, flag bits included. A map with a width or height of 0
    // runs no iterations.
    for (int64_t i = 0; i < cells; ++i) element->m_pCells[i] = word;
}

// ---- drawing -------------------------------------------------------------------------------------

float CallerDepth(CInstance* self)
{
    const ZQObjectBase* object = self;
    // The object's kind is tested through the base class before i_depth is read, because self may
    // point to an object that is not an instance and has no such field.
    if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE) return GR_ClampCoord(self->i_depth);
    return GR_ClampCoord(GR_GetDrawDepth());
}

void F_DrawTile(RValue& result, CInstance* self, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 5, "draw_tile")) return;
    // Takes a tile set index directly, so this built-in needs no tilemap, layer or target room.
    const CBackground* tileSet = Background_Get(IntArg(args, 0));
    if (tileSet == nullptr) {
        ReportWarning("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const uint32_t word = WordArg(args, 1);
    // Flag bits are masked off before the comparison, so a mirrored or rotated tile is judged by
    // its index alone. A tile set of 64 tiles accepts 0 to 63. Widening to 64 bits keeps the
    // unsigned index from forcing an unsigned comparison.
    if (static_cast<int64_t>(word & Tile_IndexMask) >= tileSet->tile_count) {
        ReportWarning("draw_tile() - tile index outside tile set count\n");
        return;
    }
    // The word is passed with its flags, not just the index that was checked.
    DrawPass_DrawTileElement(tileSet, word, IntArg(args, 2), FloatArg(args, 3), FloatArg(args, 4),
                             CallerDepth(self));
}

void F_DrawTilemap(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 3, "draw_tilemap")) return;
    // No layer is demanded: the position comes from the script's arguments, not from the element's
    // own position and layer offsets.
    const CLayerTilemapElement* element = TilemapArg(args, false);
    if (element == nullptr) {
        ReportWarning("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    if (element->m_pCells == nullptr) {
        ReportRuntimeError("draw_tilemap() - tilemap element corrupted");
        return;
    }
    // Drawn at the current draw depth even when an instance makes the call, unlike draw_tile,
    // which prefers the instance's depth.
    DrawPass_DrawTilemapElement(nullptr, element, FloatArg(args, 1), FloatArg(args, 2),
                                GR_ClampCoord(GR_GetDrawDepth()));
}

// One row of the lookup table. The names are string literals, so the pointers stay valid for the
// whole run.
struct TilemapBuiltin {
    const char* name;
    TRoutine routine;
};

// Maps the script names to the routines above, which have internal linkage and are reached from
// outside through this table. A new built-in needs a row here before Tilemap_BuiltinRoutine can
// find it.
constexpr TilemapBuiltin kBuiltins[] = {
    {"layer_tilemap_get_id", F_LayerTilemapGetId},
    {"layer_tilemap_exists", F_LayerTilemapExists},
    {"layer_tilemap_get_colmask", F_LayerTilemapGetColmask},
    {"layer_tilemap_set_colmask", F_LayerTilemapSetColmask},
    {"layer_tilemap_create", F_LayerTilemapCreate},
    {"layer_tilemap_destroy", F_LayerTilemapDestroy},
    {"tilemap_tileset", F_TilemapTileset},
    {"tilemap_x", F_TilemapX},
    {"tilemap_y", F_TilemapY},
    {"tilemap_set", F_TilemapSet},
    {"tilemap_set_at_pixel", F_TilemapSetAtPixel},
    {"tilemap_get_tileset", F_TilemapGetTileset},
    {"tilemap_get_tile_width", F_TilemapGetTileWidth},
    {"tilemap_get_tile_height", F_TilemapGetTileHeight},
    {"tilemap_get_width", F_TilemapGetWidth},
    {"tilemap_get_height", F_TilemapGetHeight},
    {"tilemap_set_width", F_TilemapSetWidth},
    {"tilemap_set_height", F_TilemapSetHeight},
    {"tilemap_get_x", F_TilemapGetX},
    {"tilemap_get_y", F_TilemapGetY},
    {"tilemap_get", F_TilemapGet},
    {"tilemap_get_at_pixel", F_TilemapGetAtPixel},
    {"tilemap_get_cell_x_at_pixel", F_TilemapGetCellXAtPixel},
    {"tilemap_get_cell_y_at_pixel", F_TilemapGetCellYAtPixel},
    {"tilemap_clear", F_TilemapClear},
    {"tilemap_set_global_mask", F_TilemapSetGlobalMask},
    {"tilemap_get_global_mask", F_TilemapGetGlobalMask},
    {"tilemap_set_mask", F_TilemapSetMask},
    {"tilemap_get_mask", F_TilemapGetMask},
    {"tilemap_get_frame", F_TilemapGetFrame},
    {"draw_tilemap", F_DrawTilemap},
    {"draw_tile", F_DrawTile},
    {"tile_set_empty", F_TileSetEmpty},
    {"tile_set_index", F_TileSetIndex},
    {"tile_set_flip", F_TileSetFlip},
    {"tile_set_mirror", F_TileSetMirror},
    {"tile_set_rotate", F_TileSetRotate},
    {"tile_get_empty", F_TileGetEmpty},
    {"tile_get_index", F_TileGetIndex},
    {"tile_get_flip", F_TileGetFlip},
    {"tile_get_mirror", F_TileGetMirror},
    {"tile_get_rotate", F_TileGetRotate},
};

// Adding or removing a row stops the build until the number here is changed too, which catches a
// row dropped by accident.
static_assert(sizeof(kBuiltins) / sizeof(kBuiltins[0]) == 42, "the tilemap family has 42 built-ins");

} // namespace

// Compares the names one by one, so the match is exact and case-sensitive. The name must not be
// null, since strcmp reads it. With at most 42 comparisons a call, this suits registration better
// than repeated lookups while scripts run.
TRoutine Tilemap_BuiltinRoutine(const char* name)
{
    for (const TilemapBuiltin& builtin : kBuiltins) {
        if (std::strcmp(builtin.name, name) == 0) return builtin.routine;
    }
    return nullptr;
}
