/*
 * Copies, frees and restores the layers of a room and resizes tilemap cells. Layers_CopyFrom
 * empties the destination with Layers_FreeAll, then rebuilds it layer by layer, and CopyElement
 * decides by kind what is duplicated and what starts afresh. Layer_ReadFromBuffer gathers a saved
 * layer's elements in a vector and links them into the room only after the last read succeeded.
 * Copying, reading and resizing take tilemap cells from AllocCells, so one size limit holds for
 * all three.
 */
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Layer_Copy.h"

#include <cstring>
#include <vector>

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Build.h"
#include "engine/Files/Room/Layer_List.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kLayerCopyTag = "Files/Room/Room_Layers";


// Texts in the game data are shared; any other is copied.
const char* ShareOrCopy(const char* text)
{
    // Null comes back as null. The result is a separate allocation only when the text lies outside
    // the game data, so code that releases it has to make the same GameData_Contains test first.
    return text == nullptr || GameData_Contains(text) ? text : String_Duplicate(text);
}

// Gives null for a count of zero or less and for one above Tilemap_MaxCells, so callers must
// expect null. The limit is 67,108,864 cells: 8192 x 8192 is just accepted, 8192 x 8193 is
// refused. Testing the sign first keeps a negative count from turning into a huge unsigned size.
uint32_t* AllocCells(int64_t count)
{
    if (count <= 0 || count > Tilemap_MaxCells) return nullptr;
    return static_cast<uint32_t*>(
        MemoryManager_Alloc(sizeof(uint32_t) * static_cast<uint64_t>(count), kLayerCopyTag, __LINE__, true));
}

// A new element of the record's kind holding the record's fields, with the
// head of a fresh element (links, id, layer and run-time flag its own).
template <typename T>
T* CopyRecord(const CLayerElement* from)
{
    auto* to = static_cast<T*>(LayerPool_TakeElement(from->Kind()));
    // The whole-record assignment that follows overwrites the head as well, so the fresh one is
    // saved here. Without it the new element would carry the source's list links and layer.
    const CLayerElement head = *to;
    *to = *static_cast<const T*>(from);
    // The cast to the base type makes this assignment write the head alone and leave the copied
    // fields of T in place.
    static_cast<CLayerElement&>(*to) = head;
    return to;
}

// A copy of one element of the source (null when the kind is left out).
CLayerElement* CopyElement(const CLayerElement* from)
{
    CLayerElement* to = nullptr;
    switch (from->Kind()) {
    case LayerElement_Background: {
        const auto* f = static_cast<const CLayerBackgroundElement*>(from);
        // Tested before an element is taken from the pool, so there is nothing to give back on
        // this way out.
        if (f->m_pSettings == nullptr) return nullptr;
        auto* t = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
        // The settings get their own object, so a change to the copy's background does not show in
        // the source. They are made with new because they are released with delete.
        t->m_pSettings = new LayerBackgroundSettings(*f->m_pSettings);
        to = t;
        break;
    }
    case LayerElement_Instance: {
        // The copy is not bound to the instance.
        auto* t = CopyRecord<CLayerInstanceElement>(from);
        t->m_pInstance = nullptr;
        to = t;
        break;
    }
    case LayerElement_OldTilemap: {
        const auto* f = static_cast<const CLayerOldTilemapElement*>(from);
        if (f->m_pTiles == nullptr && f->m_pFirstBlock == nullptr) return nullptr;
        auto* t = static_cast<CLayerOldTilemapElement*>(LayerPool_TakeElement(LayerElement_OldTilemap));
        if (f->m_pTiles != nullptr) {
            // Count, pointers and records in one block.
            const int32_t n = f->m_pTiles->count;
            // For n = 3 the header is the LegacyTileArray plus room for three pointers, and the
            // three records start straight after it. The records are part of this block and must
            // not be freed one by one.
            const uint64_t header = sizeof(LegacyTileArray) + sizeof(LegacyTileRecord*) * static_cast<uint64_t>(n);
            auto* block = static_cast<uint8_t*>(
                MemoryManager_Alloc(header + sizeof(LegacyTileRecord) * static_cast<uint64_t>(n), kLayerCopyTag, __LINE__, true));
            auto* tiles = reinterpret_cast<LegacyTileArray*>(block);
            auto* records = reinterpret_cast<LegacyTileRecord*>(block + header);
            tiles->count = n;
            for (int32_t i = 0; i < n; ++i) {
                records[i] = *f->m_pTiles->tiles[i];
                // The pointer goes to the record in the new block, not to the source's, so the
                // copy does not depend on the source keeping its tiles.
                tiles->tiles[i] = &records[i];
            }
            t->m_pTiles = tiles;
        }
        // The block count is not copied along with the tile count: List_LinkBefore is handed
        // m_BlockCount with the list's ends for each block.
        t->m_TileCount = f->m_TileCount;
        for (const LegacyTileBlock* b = f->m_pFirstBlock; b != nullptr; b = b->m_pNext) {
            LegacyTileBlock* copy = LayerPool_TakeTileBlock();
            for (int32_t i = 0; i < b->count; ++i) copy->tiles[i] = b->tiles[i];
            copy->count = b->count;
            List_LinkBefore(t->m_pFirstBlock, t->m_pLastBlock, t->m_BlockCount, copy,
                            static_cast<LegacyTileBlock*>(nullptr));
        }
        t->m_RuntimeCreated = true;
        to = t;
        break;
    }
    case LayerElement_Sprite: {
        auto* t = CopyRecord<CLayerSpriteElement>(from);
        // The frames-track state and the tiled area are not copied.
        t->m_SequenceHeadPos = t->m_ImageIndex;
        t->m_SequenceHeadDir = 1.0f;
        t->m_TileH = false;
        t->m_TileV = false;
        for (float& edge : t->m_TileArea) edge = 0.0f;
        to = t;
        break;
    }
    case LayerElement_Tilemap: {
        auto* t = CopyRecord<CLayerTilemapElement>(from);
        const auto* f = static_cast<const CLayerTilemapElement*>(from);
        // Widened before multiplying: 70000 x 70000 is 4,900,000,000, which does not fit 32 bits
        // but is correctly refused by AllocCells as too large.
        const int64_t cells = int64_t{f->m_Width} * f->m_Height;
        // After CopyRecord this pointer still names the source's cells. It must be replaced even
        // when AllocCells gives null, or two elements would hold the same cells.
        t->m_pCells = AllocCells(cells);
        if (t->m_pCells != nullptr && f->m_pCells != nullptr) {
            std::memcpy(t->m_pCells, f->m_pCells, sizeof(uint32_t) * static_cast<uint64_t>(cells));
        }
        // These two are not carried over, so a tile mask set on the source does not reach the
        // copy.
        t->m_CollisionMask = -1;
        t->m_TileMask = Tilemap_DefaultMask;
        to = t;
        break;
    }
    case LayerElement_ParticleSystem:
    case LayerElement_Tile:
        // The cast gives both branches of the conditional a common pointer type; two different
        // element types would not compile.
        to = from->Kind() == LayerElement_Tile ? static_cast<CLayerElement*>(CopyRecord<CLayerTileElement>(from))
                                                : CopyRecord<CLayerParticleElement>(from);
        break;
    case LayerElement_Sequence: {
        auto* t = CopyRecord<CLayerSequenceElement>(from);
        t->m_Changed = 0;
        to = t;
        break;
    }
    case LayerElement_Text: {
        auto* t = CopyRecord<CLayerTextElement>(from);
        // Both elements hold the same text pointer after CopyRecord. A text outside the game data
        // is duplicated, so replacing one element's text leaves the other's intact.
        t->m_pText = ShareOrCopy(t->m_pText);
        to = t;
        break;
    }
    default:
        return nullptr;
    }
    // Each kind that is copied ends here. The source's id replaces the one of the fresh element,
    // so an id that finds an element in the source finds its copy in the destination.
    to->m_ID = from->m_ID;
    to->m_pName = from->m_pName;
    return to;
}

// Reads a bool stored as s32.
bool Flag(BufferReader& in)
{
    return in.S32() != 0;
}

} // namespace

void Layers_FreeAll(CRoom* room)
{
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr;) {
        // Read first, because the links are cleared next and the layer then goes to the pool or
        // the pending list.
        CLayer* next = layer->m_pNext;
        layer->m_pNext = nullptr;
        layer->m_pPrev = nullptr;
        if (layer->m_Kind == LayerKind_Room) {
            while (layer->m_pFirst != nullptr) Layer_RemoveElement(room, layer, layer->m_pFirst, false, true);
            Layer_FreeContents(layer);
            LayerPool_GiveLayer(layer);
        } else {
            Layer_PushPending(layer);
        }
        layer = next;
    }
    // The layers were not unlinked one by one, so both ends and the count are reset together.
    room->m_pFirstLayer = nullptr;
    room->m_pLastLayer = nullptr;
    room->m_LayerCount = 0;
    // The maps and the element cache hold pointers to records that have just left the room. Left
    // filled, they would let a lookup by id return a record already given back to its pool.
    room->m_LayerMap.Clear();
    room->m_ElementIndex.Clear();
    room->m_InstanceElementMap.Clear();
    room->m_pElementCache = nullptr;
}

void Layers_CopyFrom(CRoom* destination, CRoom* source)
{
    if (destination == nullptr || source == nullptr) return;
    // The destination is emptied before the source is walked, so the two must be different rooms.
    Layers_FreeAll(destination);
    destination->ClearEffectLayers();
    for (const CLayer* from = source->m_pFirstLayer; from != nullptr; from = from->m_pNext) {
        CLayer* layer = LayerPool_TakeLayer();
        layer->m_ID = from->m_ID;
        layer->m_Depth = from->m_Depth;
        layer->m_Kind = from->m_Kind;
        layer->m_XOffset = from->m_XOffset;
        layer->m_YOffset = from->m_YOffset;
        layer->m_HSpeed = from->m_HSpeed;
        layer->m_VSpeed = from->m_VSpeed;
        layer->m_Visible = from->m_Visible;
        layer->m_EffectActive = from->m_EffectActive;
        layer->m_EffectEnabled = from->m_EffectEnabled;
        layer->m_Shader = from->m_Shader;
        Layer_SetScriptBegin(layer, &from->m_BeginScript);
        Layer_SetScriptEnd(layer, &from->m_EndScript);
        // The copy holds the source's effect value, and so the layer is one
        // of the copy's effect layers whenever it is one of the source's
        // (below): a room first entered after the effects exist steps them.
        Layer_SetEffect(layer, &from->m_Effect);
        if (Layer_GetScriptBegin(layer) || Layer_GetScriptEnd(layer)) Layers_EnsureScriptInstance();
        layer->m_pFxDescription = LayerFxDescription_Copy(from->m_pFxDescription);
        layer->m_pName = ShareOrCopy(from->m_pName);
        for (const CLayerElement* e = from->m_pFirst; e != nullptr; e = e->m_pNext) {
            // An element that CopyElement leaves out gives null and is skipped; the rest of the
            // layer is still copied.
            CLayerElement* copy = CopyElement(e);
            if (copy != nullptr) Layer_InsertElement(destination, layer, copy, false);
        }
        List_LinkBefore(destination->m_pFirstLayer, destination->m_pLastLayer, destination->m_LayerCount, layer,
                        static_cast<CLayer*>(nullptr));
        // Linking into the list does not enter the layer in the map, so it is added here under the
        // id it kept.
        destination->m_LayerMap.Insert(layer->m_ID, layer);
    }
    // The effect list holds ids, not pointers. Since the copied layers keep their ids, the
    // source's list can be entered in the destination unchanged, in the same order.
    for (int32_t i = 0; i < source->m_EffectLayers.count; ++i) {
        destination->AddEffectLayer(source->m_EffectLayers.ids[i]);
    }
}

// The reads follow the saved order and each one moves the buffer on, so none can be reordered or
// left out without shifting all that follow.
bool Layer_ReadFromBuffer(CRoom* room, IBuffer* buffer)
{
    BufferReader in(buffer);
    CLayer* layer = LayerPool_TakeLayer();
    std::vector<CLayerElement*> elements;
    const auto fail = [&]() {
        // The elements are not linked into the layer yet, so they are released one by one, with
        // the settings or cells they own, before the layer goes.
        for (CLayerElement* e : elements) {
            if (e->Kind() == LayerElement_Background) delete static_cast<CLayerBackgroundElement*>(e)->m_pSettings;
            if (e->Kind() == LayerElement_Tilemap) MemoryManager_Free(static_cast<CLayerTilemapElement*>(e)->m_pCells);
            LayerPool_GiveElement(e);
        }
        Layer_FreeContents(layer);
        LayerPool_GiveLayer(layer);
        return false;
    };
    layer->m_ID = in.S32();
    layer->m_pName = in.String();
    layer->m_Depth = in.S32();
    layer->m_XOffset = in.F32();
    layer->m_YOffset = in.F32();
    layer->m_HSpeed = in.F32();
    layer->m_VSpeed = in.F32();
    layer->m_Visible = Flag(in);
    layer->m_Dynamic = Flag(in);
    RValue number{};
    number.kind = KIND_NUMBER;
    // The buffer holds plain integers while the setters take an RValue, so each value is wrapped
    // first.
    number.val = in.S32();
    Layer_SetScriptBegin(layer, &number);
    number.val = in.S32();
    Layer_SetScriptEnd(layer, &number);
    RValue effect{};
    effect.kind = KIND_INT32;
    effect.v32 = in.S32();
    Layer_SetEffect(layer, &effect);
    layer->m_Shader = in.S32();
    if (!in.Ok()) return fail();
    if (Layer_GetScriptBegin(layer) || Layer_GetScriptEnd(layer)) Layers_EnsureScriptInstance();

    // A count can never exceed the bytes left (each item takes some).
    const auto countOk = [&](int32_t n) { return in.Ok() && n >= 0 && static_cast<uint32_t>(n) <= buffer->m_Size; };

    const int32_t backgrounds = in.S32();
    if (!countOk(backgrounds)) return fail();
    for (int32_t i = 0; i < backgrounds; ++i) {
        auto* e = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
        // Entered in the vector as soon as it is taken, so that fail() also releases an element
        // that was only partly read.
        elements.push_back(e);
        auto* s = new LayerBackgroundSettings();
        e->m_pSettings = s;
        s->visible = Flag(in);
        s->foreground = Flag(in);
        s->spriteIndex = in.S32();
        s->htiled = Flag(in);
        s->vtiled = Flag(in);
        s->xscale = in.F32();
        s->yscale = in.F32();
        s->stretch = Flag(in);
        s->blend = static_cast<uint32_t>(in.S32());
        s->alpha = in.F32();
        s->imageIndex = in.F32();
        s->imageSpeed = in.F32();
        s->speedType = in.S32();
        // Tested for each element, so a buffer that ends early stops the loop there instead of
        // taking pool elements up to the stated count.
        if (!in.Ok()) return fail();
    }
    const int32_t tilemaps = in.S32();
    if (!countOk(tilemaps)) return fail();
    for (int32_t i = 0; i < tilemaps; ++i) {
        auto* e = static_cast<CLayerTilemapElement*>(LayerPool_TakeElement(LayerElement_Tilemap));
        elements.push_back(e);
        e->m_TileSet = in.S32();
        // A tilemap goes by its layer's name, as room-data tilemaps do, so
        // the element owns no text.
        MemoryManager_Free(in.String());
        e->m_pName = layer->m_pName;
        e->m_X = in.F32();
        e->m_Y = in.F32();
        e->m_Width = in.S32();
        e->m_Height = in.S32();
        e->m_AnimationFrame = in.F32();
        const int64_t cells = int64_t{e->m_Width} * e->m_Height;
        if (!in.Ok() || e->m_Width < 0 || e->m_Height < 0 || cells * 4 > buffer->m_Size) return fail();
        e->m_pCells = AllocCells(cells);
        for (int64_t c = 0; c < cells; ++c) {
            // The word is read even when there is no cell memory, to keep the position right. A 20
            // x 10 tilemap has 200 words, 800 bytes, before its tile mask.
            const uint32_t cell = in.U32();
            if (e->m_pCells != nullptr) e->m_pCells[c] = cell;
        }
        e->m_TileMask = in.U32();
        if (!in.Ok()) return fail();
    }
    const int32_t sprites = in.S32();
    if (!countOk(sprites)) return fail();
    for (int32_t i = 0; i < sprites; ++i) {
        auto* e = static_cast<CLayerSpriteElement*>(LayerPool_TakeElement(LayerElement_Sprite));
        elements.push_back(e);
        e->m_SpriteIndex = in.S32();
        e->m_ImageSpeed = in.F32();
        e->m_SpeedType = in.S32();
        e->m_XScale = in.F32();
        e->m_YScale = in.F32();
        e->m_Angle = in.F32();
        e->m_Blend = in.S32();
        e->m_Alpha = in.F32();
        e->m_X = in.F32();
        e->m_Y = in.F32();
        if (!in.Ok()) return fail();
    }
    const int32_t tiles = in.S32();
    if (!countOk(tiles)) return fail();
    for (int32_t i = 0; i < tiles; ++i) {
        auto* e = static_cast<CLayerTileElement*>(LayerPool_TakeElement(LayerElement_Tile));
        elements.push_back(e);
        e->m_Visible = Flag(in);
        e->m_Index = in.S32();
        e->m_X = in.F32();
        e->m_Y = in.F32();
        e->m_Width = in.S32();
        e->m_Height = in.S32();
        e->m_XScale = in.F32();
        e->m_YScale = in.F32();
        e->m_Spare = in.F32();
        e->m_Blend = static_cast<int32_t>(in.U32());
        e->m_Alpha = in.F32();
        e->m_Left = in.S32();
        e->m_Top = in.S32();
        if (!in.Ok()) return fail();
    }

    if (room == nullptr) {
        // Read only to move past it.
        fail();
        // Here fail() serves only to release the layer and its elements. Its false is dropped,
        // because the saved layer was read whole.
        return true;
    }
    // The layer keeps its saved id and joins the room before its elements. These get new ids, as
    // none are saved for them.
    Layer_InsertIntoRoom(room, layer);
    for (CLayerElement* e : elements) {
        e->m_ID = Layer_NextElementId();
        Layer_InsertElement(room, layer, e, false);
        // Comes after the insertion, and only for the current room, as in AddCreatedElement.
        if (room == CurrentRoom) Layer_CreateElementRuntime(room, layer, e);
    }
    return true;
}

bool Layer_ResizeTilemap(CLayerTilemapElement* element, int32_t width, int32_t height)
{
    if (element == nullptr) return false;
    if (width == element->m_Width && height == element->m_Height) return true;
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // The new cells are allocated before anything is changed, so a refused size leaves the tilemap
    // as it was.
    uint32_t* cells = AllocCells(int64_t{width} * height);
    if (cells == nullptr) return false;
    // From 10 x 8 to 6 x 12, keepW is 6 and keepH is 8: the right four columns are dropped and
    // rows 8 to 11 receive nothing from the old cells.
    const int32_t keepW = width < element->m_Width ? width : element->m_Width;
    const int32_t keepH = height < element->m_Height ? height : element->m_Height;
    for (int32_t y = 0; element->m_pCells != nullptr && y < keepH; ++y) {
        // Copied row by row because the row lengths differ: in that example row 2 starts at cell
        // 20 of the old cells and at cell 12 of the new.
        std::memcpy(cells + int64_t{y} * width, element->m_pCells + int64_t{y} * element->m_Width,
                    sizeof(uint32_t) * static_cast<uint64_t>(keepW > 0 ? keepW : 0));
    }
    // Cells that lie in the game data do not belong to the element and must not be freed. The old
    // cells go only after their rows have been copied.
    if (!GameData_Contains(element->m_pCells)) MemoryManager_Free(element->m_pCells);
    element->m_pCells = cells;
    element->m_Width = width;
    element->m_Height = height;
    return true;
}
