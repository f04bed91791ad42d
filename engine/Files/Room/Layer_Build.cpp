// Building a room template's layers from room data.
//
// Asset items (offsets from the item's start; strings are image offsets):
//   legacy tile, 48 bytes: i32 x, y, tile set or sprite, source left, top,
//     width, height, depth, tile id; f32 x scale, y scale; u32 colour
//   sprite, 44 bytes: u32 name; i32 sprite, x, y; f32 x scale, y scale;
//     u32 colour; f32 image speed; i32 speed type; f32 image index, angle
//   sequence, 44 bytes: u32 name; i32 sequence, x, y; f32 x scale, y scale;
//     u32 colour; f32 playback speed; i32 speed type; f32 head position, angle
//   particle system, 36 bytes: u32 name; i32 system id, asset, x, y;
//     f32 x scale, y scale; u32 colour; f32 angle
//   text, 80 bytes: u32 name; i32 x, y, font; f32 x scale, y scale, angle;
//     u32 colour; f32 x origin, y origin; u32 text; i32 alignment; f32 char,
//     line, paragraph spacing, frame width, frame height; i32 wrap, wrap
//     mode, origin anchor
// A colour is the blend colour in its low 24 bits and the alpha (0-255) in
// its high 8.

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Layer_Build.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Labels the cell block in the memory manager's allocation call.
constexpr const char* kTag = "Files/Room/Room_Layers";

// Reads fields of a record in the image.
struct Fields {
    // Points into the image itself; no length is kept with it, so the offsets passed in must
    // follow the record layouts above.
    const uint8_t* p;
    int32_t I(uint32_t at) const { return static_cast<int32_t>(Chunk_LoadU32(p + at)); }
    uint32_t U(uint32_t at) const { return Chunk_LoadU32(p + at); }
    float F(uint32_t at) const { return Chunk_LoadF32(p + at); }
    // Positions are stored as whole numbers but kept as floats in the elements.
    float Xy(uint32_t at) const { return static_cast<float>(I(at)); }
    // The field holds an offset from the start of the image, not from the record.
    const char* Text(uint32_t at) const { return GameData_TextAt(U(at)); }
};

// The offset counts from the start of the image, as do the entries of a list.
Fields At(uint32_t offset)
{
    return Fields{GameData_Base() + offset};
}

// A list is a 32-bit count followed by that many 32-bit offsets. Offset 0 means there is no list
// and reads as empty, so callers can loop without a test of their own.
uint32_t ListCount(uint32_t offset)
{
    return offset != 0 ? At(offset).U(0) : 0;
}

uint32_t ListEntry(uint32_t offset, uint32_t i)
{
    // The 4 skips the count: entry 2 lies at byte 12.
    return At(offset).U(4 + i * 4);
}

// A colour of 0x80FF0000 has alpha 128 / 255, about 0.5.
float AlphaOf(uint32_t colour)
{
    return static_cast<float>(colour >> 24) / 255.0f;
}


// Sprite and sequence items share their layout but for the asset index
// (0x04), the speed (0x1C) and the frame or head position (0x24).
template <typename Element>
void ReadPlacedItem(const Fields& s, Element* e)
{
    // The caller still has to fill in the three fields whose meaning differs between the two
    // kinds.
    e->m_pName = s.Text(0x00);
    e->m_X = s.Xy(0x08);
    e->m_Y = s.Xy(0x0C);
    e->m_XScale = s.F(0x10);
    e->m_YScale = s.F(0x14);
    e->m_Blend = static_cast<int32_t>(s.U(0x18) & 0xFFFFFFu);
    e->m_Alpha = AlphaOf(s.U(0x18));
    e->m_SpeedType = s.I(0x20);
    e->m_Angle = s.F(0x28);
}

// The builders below all add their elements through here. Room data gives layers their ids but
// elements none, so each gets the next free one, set before the insertion so that no element
// enters a layer without it.
void Add(CRoom* room, CLayer* layer, CLayerElement* element)
{
    element->m_ID = Layer_NextElementId();
    Layer_InsertElement(room, layer, element, false);
}

// ---- effect descriptions ----------------------------------------------------------------------

bool IsPicture(const char* value)
{
    // The extension may stand anywhere in the value, and its case must match.
    return std::strstr(value, ".png") != nullptr || std::strstr(value, ".jpg") != nullptr;
}

// The four colour channels of "#AABBGGRR", lowest byte first, as 0..1.
void ReadColour(const char* text, float out[4])
{
    // Text that does not start with '#' leaves all four channels at 0.
    for (int i = 0; i < 4; ++i) out[i] = 0.0f;
    if (text[0] != '#') return;
    const std::string hex = std::string("0x") + (text + 1);
    const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
    // "#FF8000C0" gives C0, 00, 80 and FF in that order: about 0.75, 0, 0.5 and 1.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((value >> (8 * i)) & 0xFFu) / 255.0f;
}

// Works in two passes: the first keeps the usable properties, the second turns each run of
// neighbours with the same name into one parameter holding an array of values. Names and text
// values are duplicated, so the description does not point into the image.
LayerFxDescription* BuildEffect(const char* type, uint32_t propertiesAt, uint32_t count)
{
    struct Property {
        int32_t type;
        const char* name;
        const char* value;
    };
    std::vector<Property> kept;
    for (uint32_t i = 0; i < count; ++i) {
        const Fields f = At(propertiesAt + i * Room_LayerPropertyBytes);
        const char* value = f.Text(8);
        // Dropped before the grouping, so two properties of one name with a picture value between
        // them still form a single run.
        if (value == nullptr || value[0] == '\0' || IsPicture(value)) continue;
        const char* name = f.Text(4);
        // A missing name becomes an empty one, because strcmp below must not get a null pointer.
        kept.push_back({f.I(0), name != nullptr ? name : "", value});
    }
    auto* description = new LayerFxDescription();
    description->type = String_Duplicate(type);
    std::vector<LayerFxParameter> parameters;
    // Only neighbours are grouped: the names a, a, b, a make three parameters, of 2, 1 and 1
    // values. The type of the first property decides how the whole run is read.
    for (size_t i = 0; i < kept.size();) {
        size_t end = i + 1;
        // Runs share the name string itself, as the data writes it once.
        while (end < kept.size() && std::strcmp(kept[end].name, kept[i].name) == 0) ++end;
        const auto run = static_cast<int32_t>(end - i);
        LayerFxParameter parameter;
        parameter.name = String_Duplicate(kept[i].name);
        switch (kept[i].type) {
        case 1: {
            parameter.type = LayerFxValue_Float;
            // Counts floats, not colours: a run of 2 colours has count 8, and colour k starts at
            // index k * 4.
            parameter.count = run * 4;
            auto* values = new float[static_cast<size_t>(run) * 4];
            for (int32_t k = 0; k < run; ++k) ReadColour(kept[i + static_cast<size_t>(k)].value, values + k * 4);
            parameter.values = values;
            break;
        }
        case 2: {
            parameter.type = LayerFxValue_Text;
            parameter.count = run;
            // The array and each string in it are separate allocations, so whoever releases the
            // parameter must release both.
            auto* texts = new char*[static_cast<size_t>(run)];
            for (int32_t k = 0; k < run; ++k) texts[k] = String_Duplicate(kept[i + static_cast<size_t>(k)].value);
            parameter.values = texts;
            break;
        }
        default: {
            // Numbers, and any type valid data does not produce, read as numbers.
            parameter.type = LayerFxValue_Float;
            parameter.count = run;
            auto* values = new float[static_cast<size_t>(run)];
            for (int32_t k = 0; k < run; ++k) {
                // Text that does not begin with a number reads as 0, and anything after the number
                // is ignored.
                values[k] = static_cast<float>(std::strtod(kept[i + static_cast<size_t>(k)].value, nullptr));
            }
            parameter.values = values;
            break;
        }
        }
        parameters.push_back(parameter);
        i = end;
    }
    description->parameterCount = static_cast<int32_t>(parameters.size());
    if (!parameters.empty()) {
        // The number of runs is known only now, hence the detour through a vector. The entries are
        // copied member by member, so the array takes over the value pointers built above.
        description->parameters = new LayerFxParameter[parameters.size()];
        for (size_t i = 0; i < parameters.size(); ++i) description->parameters[i] = parameters[i];
    }
    // The setting for an effect on an ordinary layer; Layer_BuildFromRoomData clears it for effect
    // layers.
    description->affectsSingleLayerOnly = true;
    return description;
}

// ---- elements ----------------------------------------------------------------------------------

void BuildBackground(CRoom* room, CLayer* layer, const Fields& d)
{
    auto* element = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
    // Shares the layer's name pointer. layer_background_get_id relies on the equal names to find
    // this element first.
    element->m_pName = layer->m_pName;
    auto* settings = new LayerBackgroundSettings();
    settings->visible = d.I(0x00) != 0;
    settings->foreground = d.I(0x04) != 0;
    settings->spriteIndex = d.I(0x08);
    settings->htiled = d.I(0x0C) != 0;
    settings->vtiled = d.I(0x10) != 0;
    settings->stretch = d.I(0x14) != 0;
    settings->blend = d.U(0x18) & 0xFFFFFFu;
    settings->alpha = AlphaOf(d.U(0x18));
    settings->imageIndex = d.F(0x1C);
    settings->imageSpeed = d.F(0x20);
    settings->speedType = d.I(0x24);
    element->m_pSettings = settings;
    Add(room, layer, element);
}

void BuildInstances(CRoom* room, CLayer* layer, const Fields& d)
{
    const uint32_t count = d.U(0);
    for (uint32_t i = 0; i < count; ++i) {
        auto* element = static_cast<CLayerInstanceElement*>(LayerPool_TakeElement(LayerElement_Instance));
        // Only the id is recorded; no instance is looked up or created at this point.
        element->m_InstanceID = d.I(4 + i * 4);
        Add(room, layer, element);
    }
}

// The data is five list offsets: tiles, sprites, sequences, particle systems and texts. Elements
// are added in that order, and within a list in the order of its entries.
void BuildAssets(CRoom* room, CLayer* layer, const Fields& d)
{
    const uint32_t tiles = d.U(0);
    for (uint32_t i = 0; i < ListCount(tiles); ++i) {
        const Fields t = At(ListEntry(tiles, i));
        auto* e = static_cast<CLayerTileElement*>(LayerPool_TakeElement(LayerElement_Tile));
        // Legacy tiles carry no name, and their depth (0x1C) and tile id (0x20) are not read.
        e->m_Visible = true;
        e->m_X = t.Xy(0x00);
        e->m_Y = t.Xy(0x04);
        e->m_Index = t.I(0x08);
        e->m_Left = t.I(0x0C);
        e->m_Top = t.I(0x10);
        e->m_Width = t.I(0x14);
        e->m_Height = t.I(0x18);
        e->m_XScale = t.F(0x24);
        e->m_YScale = t.F(0x28);
        e->m_Blend = static_cast<int32_t>(t.U(0x2C) & 0xFFFFFFu);
        e->m_Alpha = AlphaOf(t.U(0x2C));
        Add(room, layer, e);
    }
    const uint32_t sprites = d.U(4);
    for (uint32_t i = 0; i < ListCount(sprites); ++i) {
        const Fields s = At(ListEntry(sprites, i));
        auto* e = static_cast<CLayerSpriteElement*>(LayerPool_TakeElement(LayerElement_Sprite));
        ReadPlacedItem(s, e);
        e->m_SpriteIndex = s.I(0x04);
        e->m_ImageSpeed = s.F(0x1C);
        e->m_ImageIndex = s.F(0x24);
        // For a sprite with a sequence the animation step moves the head and sets the frame from
        // it, so the head must start where the frame does.
        e->m_SequenceHeadPos = e->m_ImageIndex;
        Add(room, layer, e);
    }
    const uint32_t sequences = d.U(8);
    for (uint32_t i = 0; i < ListCount(sequences); ++i) {
        const Fields s = At(ListEntry(sequences, i));
        auto* e = static_cast<CLayerSequenceElement*>(LayerPool_TakeElement(LayerElement_Sequence));
        ReadPlacedItem(s, e);
        e->m_SequenceIndex = s.I(0x04);
        e->m_Speed = s.F(0x1C);
        e->m_HeadPosition = s.F(0x24);
        Add(room, layer, e);
    }
    const uint32_t particles = d.U(12);
    for (uint32_t i = 0; i < ListCount(particles); ++i) {
        const Fields s = At(ListEntry(particles, i));
        auto* e = static_cast<CLayerParticleElement*>(LayerPool_TakeElement(LayerElement_ParticleSystem));
        // Read field by field because the system id before the asset index shifts every later
        // field by 4 bytes against ReadPlacedItem's layout.
        e->m_pName = s.Text(0x00);
        e->m_SystemID = s.I(0x04);
        e->m_AssetIndex = s.I(0x08);
        e->m_X = s.Xy(0x0C);
        e->m_Y = s.Xy(0x10);
        e->m_XScale = s.F(0x14);
        e->m_YScale = s.F(0x18);
        e->m_Blend = s.U(0x1C) & 0xFFFFFFu;
        e->m_Alpha = AlphaOf(s.U(0x1C));
        e->m_Angle = s.F(0x20);
        Add(room, layer, e);
    }
    const uint32_t texts = d.U(16);
    for (uint32_t i = 0; i < ListCount(texts); ++i) {
        const Fields s = At(ListEntry(texts, i));
        auto* e = static_cast<CLayerTextElement*>(LayerPool_TakeElement(LayerElement_Text));
        e->m_pName = s.Text(0x00);
        e->m_X = s.Xy(0x04);
        e->m_Y = s.Xy(0x08);
        e->m_Font = s.I(0x0C);
        e->m_XScale = s.F(0x10);
        e->m_YScale = s.F(0x14);
        e->m_Angle = s.F(0x18);
        e->m_Blend = s.U(0x1C) & 0xFFFFFFu;
        e->m_Alpha = AlphaOf(s.U(0x1C));
        e->m_XOrigin = s.F(0x20);
        e->m_YOrigin = s.F(0x24);
        // Points at the string the data names; no copy is made here.
        e->m_pText = s.Text(0x28);
        e->m_Alignment = s.I(0x2C);
        e->m_CharSpacing = s.F(0x30);
        e->m_LineSpacing = s.F(0x34);
        e->m_ParagraphSpacing = s.F(0x38);
        e->m_FrameWidth = s.F(0x3C);
        e->m_FrameHeight = s.F(0x40);
        e->m_Wrap = s.I(0x44) != 0;
        e->m_WrapMode = s.I(0x48);
        e->m_Origin = s.I(0x4C);
        Add(room, layer, e);
    }
}

// Takes the offset instead of a Fields, because the decoder must also know how many bytes of the
// image remain after it.
void BuildTilemap(CRoom* room, CLayer* layer, uint32_t dataAt)
{
    const Fields d = At(dataAt);
    // A negative tile set index means no tilemap, so the layer gets no element at all.
    if (d.I(0) < 0) return;
    auto* e = static_cast<CLayerTilemapElement*>(LayerPool_TakeElement(LayerElement_Tilemap));
    e->m_pName = layer->m_pName;
    e->m_TileSet = d.I(0);
    e->m_Width = d.I(4);
    e->m_Height = d.I(8);
    // Multiplied in 64 bits: 70000 x 70000 cells would overflow 32.
    const int64_t cells = int64_t{e->m_Width} * e->m_Height;
    if (cells > 0) {
        e->m_pCells = static_cast<uint32_t*>(
            MemoryManager_Alloc(sizeof(uint32_t) * static_cast<uint64_t>(cells), kTag, __LINE__, true));
        // Without memory, or with no cells to hold, the tilemap is still added to the layer, just
        // without a cell array from here.
        if (e->m_pCells != nullptr) {
            // The cell stream follows the 12 bytes of tile set, width and height. Its own length
            // is not stored, so the limit is the end of the image.
            Layer_DecodeCells(GameData_Base() + dataAt + 12, GameData_Size() - (dataAt + 12), e->m_pCells, cells);
        }
    }
    Add(room, layer, e);
}

} // namespace

// Each record gives a layer its common fields, then an optional effect, then the elements of its
// kind. A null room or a list offset of 0 builds nothing.
void Layer_BuildFromRoomData(CRoom* room, uint32_t layerListOffset)
{
    if (room == nullptr || layerListOffset == 0) return;
    // Must come before the first layer or element is taken from the pools.
    Layer_InitPools();
    const uint32_t count = ListCount(layerListOffset);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t recordAt = ListEntry(layerListOffset, i);
        const Fields r = At(recordAt);
        CLayer* layer = LayerPool_TakeLayer();
        layer->m_pName = r.Text(0x00);
        layer->m_ID = r.I(0x04);
        layer->m_Depth = r.I(0x0C);
        layer->m_XOffset = r.F(0x10);
        layer->m_YOffset = r.F(0x14);
        layer->m_HSpeed = r.F(0x18);
        layer->m_VSpeed = r.F(0x1C);
        layer->m_Visible = r.I(0x20) != 0;
        layer->m_EffectEnabled = r.I(0x24) != 0;
        layer->m_EffectActive = layer->m_EffectEnabled;
        const uint32_t properties = r.U(0x2C);
        const char* effectType = r.Text(0x28);
        if (effectType != nullptr) layer->m_pFxDescription = BuildEffect(effectType, recordAt + 0x30, properties);
        // The data of the layer's kind lies behind the properties, so its place depends on their
        // count. They are skipped even when there is no effect type and BuildEffect did not run.
        const uint32_t dataAt = recordAt + Room_LayerRecordBytes + properties * Room_LayerPropertyBytes;
        switch (r.I(0x08)) {
        case RoomLayer_Background: BuildBackground(room, layer, At(dataAt)); break;
        case RoomLayer_Instances: BuildInstances(room, layer, At(dataAt)); break;
        case RoomLayer_Assets: BuildAssets(room, layer, At(dataAt)); break;
        case RoomLayer_Tilemap: BuildTilemap(room, layer, dataAt); break;
        case RoomLayer_Effect:
            // A layer that exists for its effect lets it reach beyond that one layer.
            if (layer->m_pFxDescription != nullptr) layer->m_pFxDescription->affectsSingleLayerOnly = false;
            break;
        default: break;
        }
        // Comes last, so the layer enters the room with its depth and elements already in place.
        Layer_InsertIntoRoom(room, layer);
        Layer_SetRoomDataMaxId(layer->m_ID);
    }
}

// Measures a cell stream by walking it as Layer_DecodeCells does, without storing cells. A control
// byte of 0x80 or more is followed by one cell to repeat (c & 0x7F) + 1 times; a lower one by c
// cells as they are. So 0x83 and 4 bytes make 4 cells, and 0x02 and 8 bytes make 2, for a length
// of 14. The result is -1 when the stream ends before cellCount cells.
int64_t Layer_CellStreamLength(const uint8_t* stream, uint64_t available, int64_t cellCount)
{
    uint64_t at = 0;
    int64_t written = 0;
    while (written < cellCount) {
        if (at >= available) return -1;
        const uint8_t c = stream[at++];
        const uint64_t bytes = c >= 0x80 ? 4 : uint64_t{c} * 4;
        // Compared with the remainder, which cannot wrap because at never exceeds available.
        if (bytes > available - at) return -1;
        at += bytes;
        written += c >= 0x80 ? (c & 0x7F) + 1 : c;
    }
    return static_cast<int64_t>(at);
}

// Fills cells and returns how many the stream described, which differs from cellCount when it ends
// early or its last run goes too far. Cells that were not reached keep what they held.
int64_t Layer_DecodeCells(const uint8_t* stream, uint64_t available, uint32_t* cells, int64_t cellCount)
{
    uint64_t at = 0;
    int64_t written = 0;
    while (written < cellCount && at < available) {
        const uint8_t c = stream[at++];
        if (c >= 0x80) {
            if (available - at < 4) break;
            const uint32_t value = Chunk_LoadU32(stream + at);
            at += 4;
            // The bound is inclusive, so 0x80 stands for one cell and 0xFF for 128.
            for (int32_t k = 0; k <= (c & 0x7F); ++k, ++written) {
                // Counting goes on past the end of the array while storing stops, so an overlong
                // run shows up in the total without writing outside cells.
                if (written < cellCount) cells[written] = value;
            }
        } else {
            // Stops in the middle of a run when fewer than 4 bytes are left, so no partial cell is
            // read.
            for (int32_t k = 0; k < c && available - at >= 4; ++k, ++written) {
                if (written < cellCount) cells[written] = Chunk_LoadU32(stream + at);
                at += 4;
            }
        }
    }
    // A mismatch is only logged. With 6 cells expected and a single run of 8, the message shows 8,
    // 6 and -2; a positive last number means cells were missing.
    if (written != cellCount) {
        DebugConsole.Output("size mismatch got %lld expected %lld - sz=%lld\n", static_cast<long long>(written),
                            static_cast<long long>(cellCount), static_cast<long long>(cellCount - written));
    }
    return written;
}
