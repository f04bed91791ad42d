// The tile-element built-ins: single tiles (kind 7), each a region of a
// sprite's first image placed on a layer.

#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"

using namespace layer_builtins;

namespace {

using TileElem = CLayerTileElement;

// Arguments are layer, x, y, sprite, left, top, width, height. The result is -1 until the tile has
// been added to its layer.
void F_LayerTileCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 8, "layer_tile_create")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        // An unknown layer is only warned about here, and the script gets -1 back.
        ReportWarning("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    // All arguments are read into locals before the pool is asked for a tile. A reader's error
    // after that point would leave the tile on no layer and in no free list.
    const int32_t sprite = Arg_GetInt32(args, 3);
    const float x = Arg_GetFloat(args, 1);
    const float y = Arg_GetFloat(args, 2);
    const int32_t left = Arg_GetInt32(args, 4);
    const int32_t top = Arg_GetInt32(args, 5);
    const int32_t width = Arg_GetInt32(args, 6);
    const int32_t height = Arg_GetInt32(args, 7);
    auto* tile = static_cast<TileElem*>(LayerPool_TakeElement(LayerElement_Tile));
    tile->m_Index = sprite;
    tile->m_X = x;
    tile->m_Y = y;
    // The region is a corner and a size, not two corners: left 16 with width 32 covers columns 16
    // to 47.
    tile->m_Left = left;
    tile->m_Top = top;
    tile->m_Width = width;
    tile->m_Height = height;
    // The record's default is hidden, unlike its scale and alpha, which already start at 1.
    // Without this line a new tile would not show.
    tile->m_Visible = true;
    SetReal(result, AddCreatedElement(room, layer, tile));
}

// Leaves -1 as the result whether or not a tile was destroyed.
void F_LayerTileDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_tile_destroy")) return;
    DestroyElementArgument(args);
}

// Two forms: with one argument an element id is looked up in the whole room, with two a layer and
// an element id are given. The forms can disagree about the same element.
void F_LayerTileExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    // Checked by hand because CountIs accepts a single count. The result is already 0 when the
    // error is reported.
    if (argc != 1 && argc != 2) {
        ReportRuntimeErrorText("layer_tile_exists() - takes one or two parameters");
        return;
    }
    CRoom* room = Layer_GetTargetRoom();
    if (argc == 1) {
        // Any kind, queued for destruction or not: the index still holds it.
        const int32_t id = Arg_GetInt32(args, 0);
        // The room is tested first, so without a target room the lookup is skipped and the answer
        // is 0.
        SetReal(result, room != nullptr && Layer_FindElement(room, id, nullptr) != nullptr ? 1.0 : 0.0);
        return;
    }
    const CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) return;
    // Stricter than the one-argument form: the element must be on this layer and its whole kind
    // word must be 7. A tile queued for destruction has 0x10007, so it gives 0 here and 1 above.
    SetReal(result, LayerHoldsElementOfKind(layer, Arg_GetInt32(args, 1), LayerElement_Tile) ? 1.0 : 0.0);
}

// Returns left, top, width, height, the same order in which SetRegion takes them, so a script can
// pass the four entries straight back. Each int32 fits a double exactly.
void GetRegion(TileElem* e, RValue& result)
{
    const double region[4] = {static_cast<double>(e->m_Left), static_cast<double>(e->m_Top),
                              static_cast<double>(e->m_Width), static_cast<double>(e->m_Height)};
    CreateArrayOfReals(&result, 4, region);
}

void SetRegion(TileElem* e, Args args)
{
    // Argument 0 is the element, so the region starts at 1; the table row therefore asks for five
    // arguments.
    e->m_Left = Arg_GetInt32(args, 1);
    e->m_Top = Arg_GetInt32(args, 2);
    e->m_Width = Arg_GetInt32(args, 3);
    e->m_Height = Arg_GetInt32(args, 4);
}

// Joins adjacent string literals at compile time, so name must itself be a literal.
// QUOTED("layer_tile_x") gives the text "layer_tile_x"() - wrong number of arguments, with the
// quotes around the name.
#define QUOTED(name) "\"" name "\"() - wrong number of arguments"

// Rows with a QUOTED text carry their own message for a wrong argument count; the two region rows
// have none. The x and y rows write the record directly, with no detour through a UI layer as text
// elements have. m_Blend is signed and defaults to -1, so its getter converts it with Unsigned
// before making a real.
constexpr AccessorRow<TileElem> kTileRows[] = {
    {"layer_tile_change", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_Index = IntArg(a, 1); },
     QUOTED("layer_tile_change")},
    {"layer_tile_xscale", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_XScale = FloatArg(a, 1); },
     QUOTED("layer_tile_xscale")},
    {"layer_tile_yscale", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_YScale = FloatArg(a, 1); },
     QUOTED("layer_tile_yscale")},
    {"layer_tile_blend", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_Blend = IntArg(a, 1); },
     QUOTED("layer_tile_blend")},
    {"layer_tile_alpha", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_Alpha = FloatArg(a, 1); },
     QUOTED("layer_tile_alpha")},
    {"layer_tile_x", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_X = FloatArg(a, 1); },
     QUOTED("layer_tile_x")},
    {"layer_tile_y", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_Y = FloatArg(a, 1); },
     QUOTED("layer_tile_y")},
    {"layer_tile_region", 5, true, -1, false, 0, nullptr, SetRegion},
    // Any number but 0 shows the tile; NaN is not 0.
    {"layer_tile_visible", 2, true, -1, false, 0, nullptr, [](TileElem* e, Args a) { e->m_Visible = FloatArg(a, 1) != 0.0f; },
     QUOTED("layer_tile_visible")},
    {"layer_tile_get_sprite", 1, true, -1, true, -1, [](TileElem* e, RValue& r) { SetReal(r, e->m_Index); }, nullptr,
     QUOTED("layer_tile_get_sprite")},
    {"layer_tile_get_xscale", 1, true, -1, true, 1, [](TileElem* e, RValue& r) { SetReal(r, e->m_XScale); }, nullptr,
     QUOTED("layer_tile_get_xscale")},
    {"layer_tile_get_yscale", 1, true, -1, true, 1, [](TileElem* e, RValue& r) { SetReal(r, e->m_YScale); }, nullptr,
     QUOTED("layer_tile_get_yscale")},
    {"layer_tile_get_blend", 1, true, -1, true, 0, [](TileElem* e, RValue& r) { SetReal(r, Unsigned(e->m_Blend)); }, nullptr,
     QUOTED("layer_tile_get_blend")},
    {"layer_tile_get_alpha", 1, true, -1, true, 0, [](TileElem* e, RValue& r) { SetReal(r, e->m_Alpha); }, nullptr,
     QUOTED("layer_tile_get_alpha")},
    {"layer_tile_get_x", 1, true, -1, true, 0, [](TileElem* e, RValue& r) { SetReal(r, e->m_X); }, nullptr,
     QUOTED("layer_tile_get_x")},
    {"layer_tile_get_y", 1, true, -1, true, 0, [](TileElem* e, RValue& r) { SetReal(r, e->m_Y); }, nullptr,
     QUOTED("layer_tile_get_y")},
    {"layer_tile_get_region", 1, true, -1, true, -1, GetRegion, nullptr},
    {"layer_tile_get_visible", 1, true, -1, true, 0, [](TileElem* e, RValue& r) { SetReal(r, e->m_Visible ? 1.0 : 0.0); },
     nullptr, QUOTED("layer_tile_get_visible")},
};

#undef QUOTED

// Routines outside the accessor shape; unlike sprites and text, tiles have no lookup by name here.
constexpr NamedRoutine kTileOthers[] = {
    {"layer_tile_create", F_LayerTileCreate},
    {"layer_tile_destroy", F_LayerTileDestroy},
    {"layer_tile_exists", F_LayerTileExists},
};

} // namespace

// The hand-written routines are searched first, and a name not among them goes on to the accessor
// rows.
TRoutine LayerTile_BuiltinRoutine(const char* name)
{
    if (TRoutine routine = FindRoutine(kTileOthers, name)) return routine;
    return AccessorRoutine<TileElem, LayerElement_Tile, kTileRows>(name);
}
