/*
 * Builds the structs that scripts get from the room and tile set info queries. F_RoomGetInfo picks
 * the template or the live record of a room, writes the plain settings itself and hands the struct
 * to AddViews, AddInstances and AddLayers as the flags ask; AddLayers goes on to the elements of
 * each layer. A helper that builds an array attaches it as its last step, so one that has to stop
 * early leaves that member out and the rest of the struct stands.
 */
#include "engine/Files/Room/Room_Info.h"

#include <cstdint>
#include <unordered_map>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

// Makes value (holding nothing) a new empty struct.
ZQObjectBase* InitStruct(RValue* value)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // The value is still untouched here, so a caller that gets null has nothing to undo.
    if (object == nullptr) return nullptr;
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
    return object;
}

// ---- tile sets ------------------------------------------------------------------------------

// Per tile, the images its animation frames show (entry 0 is the tile's own).
void AddTileFrames(ZQObjectBase* info, const CBackground& set)
{
    ScopedRValue frames;
    // One row per tile and one column per frame: 3 tiles with 2 frames give an array of 3 arrays
    // of 2 numbers.
    RValueArray* tiles = ArrayValue_New(&frames.v, set.tile_count);
    if (tiles == nullptr) return;
    for (int32_t t = 0; t < set.tile_count; ++t) {
        RValueArray* row = ArrayValue_New(&tiles->elements[t], set.frame_count);
        if (row == nullptr) return;
        for (int32_t f = 0; f < set.frame_count; ++f) {
            row->elements[f].InitReal(static_cast<double>(set.FrameEntry(t, f)));
        }
    }
    info->AddValue("frames", &frames.v, 0);
}

// ---- rooms ----------------------------------------------------------------------------------

struct InfoFlags {
    // All flags start on, so a call that names only the room gets everything. The fields stand in
    // the order of script arguments 1 to 5.
    bool views = true;
    bool instances = true;
    bool layers = true;
    bool elements = true;
    // Has an effect only with both layers and elements on. When off, a tilemap still reports its
    // position and size but no cells.
    bool tileData = true;
};

// Writes all 8 slots, so a script can index the array by view number. The angle and surface id of
// a view are not reported.
void AddViews(ZQObjectBase* info, const CRoom& room)
{
    ScopedRValue views;
    RValueArray* array = ArrayValue_New(&views.v, Room_ViewCount);
    if (array == nullptr) return;
    for (int32_t i = 0; i < Room_ViewCount; ++i) {
        ZQObjectBase* view = InitStruct(&array->elements[i]);
        if (view == nullptr) return;
        RoomView defaults;
        // A null slot reads as a fresh RoomView: not visible, 640 by 480, borders of 32, and -1
        // for the camera and object.
        const RoomView& v = room.m_Views[i] != nullptr ? *room.m_Views[i] : defaults;
        view->AddBool("visible", v.visible, 0);
        view->AddReal("cameraID", v.cameraID, 0);
        view->AddReal("xview", v.xview, 0);
        view->AddReal("yview", v.yview, 0);
        view->AddReal("wview", v.wview, 0);
        view->AddReal("hview", v.hview, 0);
        view->AddReal("xport", v.xport, 0);
        view->AddReal("yport", v.yport, 0);
        view->AddReal("wport", v.wport, 0);
        view->AddReal("hport", v.hport, 0);
        view->AddReal("hborder", v.hborder, 0);
        view->AddReal("vborder", v.vborder, 0);
        view->AddReal("hspeed", v.hspeed, 0);
        view->AddReal("vspeed", v.vspeed, 0);
        view->AddReal("object", v.object, 0);
    }
    info->AddValue("views", &views.v, 0);
}

// The records the room places, in its creation order; records the order does
// not name (added at run time after the first room began) follow in record order.
std::vector<const InstanceRecord*> RecordsInCreationOrder(const CRoom& room)
{
    std::vector<const InstanceRecord*> out;
    const InstanceRecordBlock* block = room.m_pInstanceRecords;
    if (block == nullptr || block->count <= 0) return out;
    // Maps an id to its record while that record still waits to be listed; a null value means it
    // has been listed.
    std::unordered_map<int32_t, const InstanceRecord*> byId;
    for (int64_t i = 0; i < block->count; ++i) {
        // emplace keeps the first entry for an id, so of two records with the same id only the
        // earlier can be returned.
        if (const InstanceRecord* record = block->records[i]) byId.emplace(record->id, record);
    }
    for (int32_t i = 0; i < room.m_CreationOrder.count; ++i) {
        auto it = byId.find(room.m_CreationOrder.ids[i]);
        // The order may name an id that has no record, or the same id twice; both are passed over.
        if (it == byId.end() || it->second == nullptr) continue;
        out.push_back(it->second);
        // Marks the record as listed. With records 10, 11, 12 and the order 12, 10, this loop
        // gives 12, 10 and the next one adds only 11.
        it->second = nullptr;
    }
    for (int64_t i = 0; i < block->count; ++i) {
        const InstanceRecord* record = block->records[i];
        if (record == nullptr) continue;
        auto it = byId.find(record->id);
        // Comparing the pointer and not just the id leaves out listed records, whose entry is
        // null, and later duplicates of an id.
        if (it != byId.end() && it->second == record) out.push_back(record);
    }
    return out;
}

// Writes one struct per instance record, so an instance created without a record is not listed.
// Where a live instance is found, its position, scale, image, colour and angle replace the placed
// ones; the id, object and code fields still come from the record.
void AddInstances(ZQObjectBase* info, const CRoom& room, bool running)
{
    const std::vector<const InstanceRecord*> records = RecordsInCreationOrder(room);
    ScopedRValue instances;
    RValueArray* array = ArrayValue_New(&instances.v, static_cast<int64_t>(records.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < records.size(); ++i) {
        const InstanceRecord& r = *records[i];
        ZQObjectBase* entry = InitStruct(&array->elements[i]);
        if (entry == nullptr) return;
        // A running room's instances may have moved since they were placed.
        const CInstance* live = running ? FindInstanceById(r.id) : nullptr;
        // An instance that is found but not present counts as missing, so its placed values are
        // reported.
        if (live != nullptr && !live->IsPresent()) live = nullptr;
        // Packs the live blend and alpha as a record stores them, with alpha scaled to 255 and
        // rounded into the high 8 bits. Blend 0x0000FF with alpha 0.5 gives 127.5 + 0.5 = 128, so
        // 0x800000FF.
        const uint32_t colour =
            live != nullptr ? (live->i_imageblend & 0xFFFFFFu) |
                                  (static_cast<uint32_t>(live->i_imagealpha * 255.0f + 0.5f) & 0xFFu) << 24
                            : r.colour;
        entry->AddReal("x", live != nullptr ? live->i_x : r.x, 0);
        entry->AddReal("y", live != nullptr ? live->i_y : r.y, 0);
        // This member holds the object's name as a string, not its number.
        entry->AddString("object_index", Object_GetName(r.objectIndex), 0);
        entry->AddReal("creation_code", r.creationCode, 0);
        entry->AddReal("pre_creation_code", r.preCreationCode, 0);
        entry->AddReal("xscale", live != nullptr ? live->i_imagescalex : r.xscale, 0);
        entry->AddReal("yscale", live != nullptr ? live->i_imagescaley : r.yscale, 0);
        entry->AddReal("image_speed", live != nullptr ? live->i_imagespeed : r.imageSpeed, 0);
        entry->AddReal("image_index", live != nullptr ? live->i_imageindex : r.imageIndex, 0);
        entry->AddReal("colour", colour, 0);
        entry->AddReal("angle", live != nullptr ? live->i_imageangle : r.angle, 0);
        entry->AddReal("id", r.id, 0);
    }
    info->AddValue("instances", &instances.v, 0);
}

void AddTilemapMembers(ZQObjectBase* entry, const CLayerTilemapElement& map, bool tileData)
{
    entry->AddReal("tileset_index", map.m_TileSet, 0);
    entry->AddReal("x", map.m_X, 0);
    entry->AddReal("y", map.m_Y, 0);
    entry->AddReal("width", map.m_Width, 0);
    entry->AddReal("height", map.m_Height, 0);
    if (!tileData) return;
    // Widened before multiplying: 50000 by 50000 cells make 2500000000, more than a signed 32-bit
    // integer holds.
    const int64_t cells = static_cast<int64_t>(map.m_Width) * map.m_Height;
    ScopedRValue tiles;
    // A map without cell storage gets an empty array although its width and height are still
    // given.
    RValueArray* array = ArrayValue_New(&tiles.v, map.m_pCells != nullptr ? cells : 0);
    if (array == nullptr) return;
    for (int64_t i = 0; i < array->Length(); ++i) array->elements[i].InitReal(map.m_pCells[i]);
    entry->AddValue("tiles", &tiles.v, 0);
}

void AddElementMembers(ZQObjectBase* entry, const CLayerElement& element, bool tileData)
{
    entry->AddReal("id", element.m_ID, 0);
    entry->AddReal("type", element.Kind(), 0);
    // The kind decides the cast, so each case must name the class that elements of that kind
    // really have; a wrong pairing would read unrelated memory. Members differ by case, so a
    // script has to look at type first.
    switch (element.Kind()) {
    case LayerElement_Background: {
        const auto& bg = static_cast<const CLayerBackgroundElement&>(element);
        LayerBackgroundSettings defaults;
        const LayerBackgroundSettings& s = bg.m_pSettings != nullptr ? *bg.m_pSettings : defaults;
        entry->AddBool("visible", s.visible, 0);
        entry->AddBool("foreground", s.foreground, 0);
        entry->AddReal("sprite_index", s.spriteIndex, 0);
        entry->AddBool("htiled", s.htiled, 0);
        entry->AddBool("vtiled", s.vtiled, 0);
        entry->AddBool("stretch", s.stretch, 0);
        entry->AddReal("blendColour", s.blend, 0);
        entry->AddReal("blendAlpha", s.alpha, 0);
        entry->AddReal("image_index", s.imageIndex, 0);
        entry->AddReal("image_speed", s.imageSpeed, 0);
        break;
    }
    case LayerElement_Instance:
        entry->AddReal("inst_id", static_cast<const CLayerInstanceElement&>(element).m_InstanceID, 0);
        break;
    case LayerElement_Sprite: {
        const auto& sprite = static_cast<const CLayerSpriteElement&>(element);
        entry->AddReal("sprite_index", sprite.m_SpriteIndex, 0);
        entry->AddReal("image_index", sprite.m_ImageIndex, 0);
        entry->AddReal("image_speed", sprite.m_ImageSpeed, 0);
        entry->AddReal("x", sprite.m_X, 0);
        entry->AddReal("y", sprite.m_Y, 0);
        entry->AddReal("image_xscale", sprite.m_XScale, 0);
        entry->AddReal("image_yscale", sprite.m_YScale, 0);
        entry->AddReal("image_angle", sprite.m_Angle, 0);
        entry->AddReal("image_blend", sprite.m_Blend, 0);
        entry->AddReal("image_alpha", sprite.m_Alpha, 0);
        break;
    }
    case LayerElement_Tilemap:
        AddTilemapMembers(entry, static_cast<const CLayerTilemapElement&>(element), tileData);
        break;
    case LayerElement_Tile: {
        const auto& tile = static_cast<const CLayerTileElement&>(element);
        entry->AddBool("visible", tile.m_Visible, 0);
        entry->AddReal("sprite_index", tile.m_Index, 0);
        entry->AddReal("x", tile.m_X, 0);
        entry->AddReal("y", tile.m_Y, 0);
        entry->AddReal("width", tile.m_Width, 0);
        entry->AddReal("height", tile.m_Height, 0);
        entry->AddReal("xo", tile.m_Left, 0);
        entry->AddReal("yo", tile.m_Top, 0);
        break;
    }
    case LayerElement_Sequence:
        entry->AddReal("seq_id", static_cast<const CLayerSequenceElement&>(element).m_SequenceIndex, 0);
        break;
    case LayerElement_ParticleSystem:
        entry->AddReal("ps", static_cast<const CLayerParticleElement&>(element).m_AssetIndex, 0);
        break;
    default:
        break;
    }
}

void AddLayers(ZQObjectBase* info, const CRoom& room, const InfoFlags& flags)
{
    ScopedRValue layers;
    RValueArray* array = ArrayValue_New(&layers.v, room.m_LayerCount);
    if (array == nullptr) return;
    int32_t i = 0;
    // The array is sized from m_LayerCount but filled from the linked list, so the index test
    // keeps the walk from writing past the end should the two differ.
    for (const CLayer* layer = room.m_pFirstLayer; layer != nullptr && i < array->Length(); layer = layer->m_pNext) {
        ZQObjectBase* entry = InitStruct(&array->elements[i++]);
        if (entry == nullptr) return;
        entry->AddReal("id", layer->m_ID, 0);
        entry->AddString("name", layer->m_pName != nullptr ? layer->m_pName : "", 0);
        entry->AddReal("depth", layer->m_Depth, 0);
        entry->AddBool("visible", layer->m_Visible, 0);
        entry->AddReal("xoffset", layer->m_XOffset, 0);
        entry->AddReal("yoffset", layer->m_YOffset, 0);
        entry->AddReal("hspeed", layer->m_HSpeed, 0);
        entry->AddReal("vspeed", layer->m_VSpeed, 0);
        // With the flag off a layer has no elements member at all, unlike an empty layer, which
        // gets an empty array.
        if (!flags.elements) continue;
        ScopedRValue elements;
        int32_t count = 0;
        for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            // Must use the same test as the filling loop below, because the array is made to this
            // exact size: 5 elements with 2 pending destruction give 3 places.
            if ((e->m_Kind & LayerElement_PendingDestroy) == 0) ++count;
        }
        RValueArray* list = ArrayValue_New(&elements.v, count);
        if (list == nullptr) return;
        int32_t j = 0;
        for (const CLayerElement* e = layer->m_pFirst; e != nullptr && j < count; e = e->m_pNext) {
            if ((e->m_Kind & LayerElement_PendingDestroy) != 0) continue;
            ZQObjectBase* element = InitStruct(&list->elements[j++]);
            if (element == nullptr) return;
            AddElementMembers(element, *e, flags.tileData);
        }
        entry->AddValue("elements", &elements.v, 0);
    }
    info->AddValue("layers", &layers.v, 0);
}

} // namespace

void F_TilesetGetInfo(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    int32_t index = -1;
    // When the value names no existing tile set, result stays as it came in.
    if (!Asset_IndexOfValue(args, 0, AssetKind_TileSet, &index) || !Background_Exists(index)) return;
    const CBackground& set = *Background_Get(index);
    ZQObjectBase* info = InitStruct(&result);
    if (info == nullptr) return;
    info->AddReal("width", set.GetWidth(), 0);
    info->AddReal("height", set.GetHeight(), 0);
    info->AddReal("texture", static_cast<double>(set.GetTexture()), 0);
    info->AddReal("tile_width", set.tile_width, 0);
    info->AddReal("tile_height", set.tile_height, 0);
    info->AddReal("tile_horizontal_separator", set.tile_horizontal_separator, 0);
    info->AddReal("tile_vertical_separator", set.tile_vertical_separator, 0);
    info->AddReal("tile_border_x", set.tile_border_x, 0);
    info->AddReal("tile_border_y", set.tile_border_y, 0);
    info->AddReal("tile_columns", set.tile_columns, 0);
    info->AddReal("tile_count", set.tile_count, 0);
    info->AddReal("frame_count", set.frame_count, 0);
    // The stored length is in thousandths of a millisecond: 33333 becomes 33.333, the double
    // divisor keeping the fraction.
    info->AddReal("frame_length_ms", static_cast<double>(set.m_FrameLength) / 1000.0, 0);
    AddTileFrames(info, set);
    info->AddReal("sprite_index", set.sprite_index, 0);
}

void F_RoomGetInfo(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 7)) return;
    int32_t index = -1;
    if (!Asset_IndexOfValue(args, 0, AssetKind_Room, &index) || !Room_Exists(index)) return;
    InfoFlags flags;
    // Argument i sets entry i - 1, so passing the room, false, true turns views off, instances on,
    // and leaves the other three on.
    bool* const order[] = {&flags.views, &flags.instances, &flags.layers, &flags.elements, &flags.tileData};
    for (int i = 1; i < argc && i <= 5; ++i) *order[i - 1] = Arg_GetBool(args, i);
    const bool running = argc > 6 && Arg_GetBool(args, 6);
    const CRoom* live = running ? Room_GetLive(index) : nullptr;
    // Falls back to the template when the live record was not asked for or does not exist.
    const CRoom& room = live != nullptr ? *live : *Room_Get(index);

    ZQObjectBase* info = InitStruct(&result);
    if (info == nullptr) return;
    info->AddReal("width", room.m_Width, 0);
    info->AddReal("height", room.m_Height, 0);
    info->AddReal("speed", room.m_Speed, 0);
    info->AddString("caption", room.m_Caption != nullptr ? room.m_Caption : "", 0);
    info->AddBool("persistent", room.m_Persistent, 0);
    info->AddBool("enableViews", room.m_EnableViews, 0);
    info->AddBool("clearDisplayBuffer", room.m_ClearDisplayBuffer, 0);
    info->AddBool("clearViewportBackground", room.m_ClearViewportBackground, 0);
    info->AddBool("physicsWorld", room.m_PhysicsWorld, 0);
    info->AddReal("physicsGravityX", room.m_PhysicsGravityX, 0);
    info->AddReal("physicsGravityY", room.m_PhysicsGravityY, 0);
    info->AddReal("physicsPixToMeters", room.m_PhysicsPixToMeters, 0);
    if (flags.views) AddViews(info, room);
    // Passes whether a live record was found, not whether one was asked for, so a template's
    // records are not mixed with live instance values.
    if (flags.instances) AddInstances(info, room, live != nullptr);
    if (flags.layers) AddLayers(info, room, flags);
}

void Function_RoomInfo_Register()
{
    // Registered with a count of -1 because the arguments after the room are optional;
    // F_RoomGetInfo checks the range of 1 to 7 itself.
    Function_Add("room_get_info", F_RoomGetInfo, -1, true);
}
