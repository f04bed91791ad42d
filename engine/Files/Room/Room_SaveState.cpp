// The room block and the layer record of a saved game: their writers, and
// quiet walks that check a block the way its reader will before a load
// changes anything.

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Fixed sizes of the parts of a layer record and a view record.
constexpr uint32_t kBackgroundBytes = 13 * 4;
// Ten values of four bytes, one for each write in the sprite case of Layer_WriteState. This size
// and the two below must change together with their writers, or Layer_SkipSaved and Room_SkipSaved
// lose their place in the block.
constexpr uint32_t kSpriteBytes = 10 * 4;
constexpr uint32_t kTileBytes = 13 * 4;
constexpr uint32_t kViewBytes = 17 * 4;
// The smallest tilemap: tile set, an empty name, position, size, frame, mask.
constexpr uint32_t kSmallestTilemapBytes = 4 + 1 + 4 * 4 + 4 + 4;
// The smallest layer and instance records bound the counts that a block
// may claim.
constexpr uint32_t kSmallestLayerBytes = 4 + 1 + 4 + 4 * 4 + 6 * 4 + 4 * 4;
// 112 bytes in all, so a block that claims 1000 instances is refused unless at least 112000 bytes
// remain.
constexpr uint32_t kSmallestInstanceBytes = 3 * 4 + 100;

// A position past the end counts as nothing left. Without the test, size 100 and position 104
// would wrap round to 4294967292.
uint32_t BytesLeft(const IBuffer* buffer)
{
    return buffer->m_Size > buffer->m_Position ? buffer->m_Size - buffer->m_Position : 0;
}

// A script value as the saved game keeps it: the script number, -1 for a
// method (which a file cannot hold) or for no script.
int32_t ScriptNumber(const RValue& value)
{
    if (value.Kind() == KIND_STRUCT) return -1;
    return RValue_AsInt32(value);
}

// Unlike ScriptNumber it also gives -1 for an undefined value, which is a layer without an effect.
int32_t EffectNumber(const RValue& value)
{
    if (value.Kind() == KIND_UNDEFINED || value.Kind() == KIND_STRUCT) return -1;
    return RValue_AsInt32(value);
}

// Skips n bytes when they are there.
bool SkipBytes(IBuffer* buffer, uint64_t n)
{
    // Moves the position in the buffer itself, which a BufferReader on the same buffer then
    // continues from. On failure the position does not move.
    if (n > BytesLeft(buffer)) return false;
    buffer->m_Position += static_cast<uint32_t>(n);
    return true;
}

bool SkipString(BufferReader& in)
{
    // The text is allocated for the caller, so it is freed before the result of the read is looked
    // at.
    char* text = in.String();
    MemoryManager_Free(text);
    return in.Ok();
}

// A count followed by that many items of at least itemBytes each.
bool CountFits(int32_t count, const IBuffer* buffer, uint32_t itemBytes)
{
    // The sign is tested before the cast, and the product is taken in 64 bits: 0x40000000 items of
    // 52 bytes would come to 0 in 32 bits and seem to fit.
    return count >= 0 && static_cast<uint64_t>(count) * itemBytes <= BytesLeft(buffer);
}

// Writes 17 values of four bytes, which is kViewBytes. Fractions of the view rectangle are lost in
// the saved game.
void WriteView(BufferWriter& out, const RoomView& v)
{
    out.Bool(v.visible);
    // The rectangle is stored as floats and saved as whole numbers.
    out.S32(Real_ToInt32(v.xview));
    out.S32(Real_ToInt32(v.yview));
    out.S32(Real_ToInt32(v.wview));
    out.S32(Real_ToInt32(v.hview));
    out.S32(v.xport);
    out.S32(v.yport);
    out.S32(v.wport);
    out.S32(v.hport);
    out.F32(v.angle);
    out.S32(v.hborder);
    out.S32(v.vborder);
    out.S32(v.hspeed);
    out.S32(v.vspeed);
    out.S32(v.object);
    out.S32(v.surfaceId);
    out.S32(v.cameraID);
}

} // namespace

// ---- layers -------------------------------------------------------------------------------

bool Layer_WriteState(const CLayer* layer, IBuffer* buffer)
{
    BufferWriter out(buffer);
    out.S32(layer->m_ID);
    out.String(layer->m_pName);
    out.S32(layer->m_Depth);
    out.F32(layer->m_XOffset);
    out.F32(layer->m_YOffset);
    out.F32(layer->m_HSpeed);
    out.F32(layer->m_VSpeed);
    out.Bool(layer->m_Visible);
    out.Bool(layer->m_Dynamic);
    out.S32(ScriptNumber(layer->m_BeginScript));
    out.S32(ScriptNumber(layer->m_EndScript));
    out.S32(EffectNumber(layer->m_Effect));
    out.S32(layer->m_Shader);

    // Each group is preceded by its count, so the elements are counted in a first walk and written
    // in later ones. Elements of other kinds are left out. Within a kind the list order is kept,
    // but the order between kinds is not recorded.
    int32_t counts[4] = {0, 0, 0, 0};
    constexpr uint32_t kinds[4] = {LayerElement_Background, LayerElement_Tilemap, LayerElement_Sprite,
                                   LayerElement_Tile};
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        for (int k = 0; k < 4; ++k) counts[k] += e->m_Kind == kinds[k] ? 1 : 0;
    }
    for (int k = 0; k < 4; ++k) {
        out.S32(counts[k]);
        for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            if (e->m_Kind != kinds[k]) continue;
            switch (kinds[k]) {
            case LayerElement_Background: {
                static const LayerBackgroundSettings none{};
                const auto* settings = static_cast<const CLayerBackgroundElement*>(e)->m_pSettings;
                // An element without settings is still in the count, so default settings are
                // written to keep its record at full length.
                const LayerBackgroundSettings& s = settings != nullptr ? *settings : none;
                out.Bool(s.visible);
                out.Bool(s.foreground);
                out.S32(s.spriteIndex);
                out.Bool(s.htiled);
                out.Bool(s.vtiled);
                out.F32(s.xscale);
                out.F32(s.yscale);
                out.Bool(s.stretch);
                out.S32(static_cast<int32_t>(s.blend));
                out.F32(s.alpha);
                out.F32(s.imageIndex);
                out.F32(s.imageSpeed);
                out.S32(s.speedType);
                break;
            }
            case LayerElement_Tilemap: {
                const auto* t = static_cast<const CLayerTilemapElement*>(e);
                out.S32(t->m_TileSet);
                out.String(t->m_pName);
                out.F32(t->m_X);
                out.F32(t->m_Y);
                // A tilemap without cells is saved as an empty one.
                const bool cells = t->m_pCells != nullptr;
                out.S32(cells ? t->m_Width : 0);
                out.S32(cells ? t->m_Height : 0);
                out.F32(t->m_AnimationFrame);
                // Must agree with the width and height written above, since the reader works out
                // the number of cells from them. A map of 2 by 3 writes 6 cells, then the mask; a
                // map without cells writes only the mask.
                const int64_t n = cells ? int64_t{t->m_Width} * t->m_Height : 0;
                for (int64_t c = 0; c < n; ++c) out.U32(t->m_pCells[c]);
                out.U32(t->m_TileMask);
                break;
            }
            case LayerElement_Sprite: {
                const auto* s = static_cast<const CLayerSpriteElement*>(e);
                out.S32(s->m_SpriteIndex);
                out.F32(s->m_ImageSpeed);
                out.S32(s->m_SpeedType);
                out.F32(s->m_XScale);
                out.F32(s->m_YScale);
                out.F32(s->m_Angle);
                out.U32(static_cast<uint32_t>(s->m_Blend));
                out.F32(s->m_Alpha);
                out.F32(s->m_X);
                out.F32(s->m_Y);
                break;
            }
            // Only LayerElement_Tile gets here, as the other three entries of kinds have their own
            // cases.
            default: {
                const auto* t = static_cast<const CLayerTileElement*>(e);
                out.Bool(t->m_Visible);
                out.S32(t->m_Index);
                out.F32(t->m_X);
                out.F32(t->m_Y);
                out.S32(t->m_Width);
                out.S32(t->m_Height);
                out.F32(t->m_XScale);
                out.F32(t->m_YScale);
                out.F32(t->m_Spare);
                out.U32(static_cast<uint32_t>(t->m_Blend));
                out.F32(t->m_Alpha);
                out.S32(t->m_Left);
                out.S32(t->m_Top);
                break;
            }
            }
        }
    }
    return out.Ok();
}

// Follows Layer_WriteState field by field and stores nothing. The position ends behind the layer
// on success, or wherever the walk stopped on failure.
bool Layer_SkipSaved(IBuffer* buffer)
{
    BufferReader in(buffer);
    in.S32();
    if (!SkipString(in)) return false;
    // 44 bytes: the depth, four floats for offsets and speeds, then six values from the visible
    // flag to the shader.
    if (!SkipBytes(buffer, 4 + 4 * 4 + 6 * 4)) return false;
    const int32_t backgrounds = in.S32();
    if (!in.Ok() || !CountFits(backgrounds, buffer, kBackgroundBytes)) return false;
    // The result can be ignored, because CountFits has just shown that the bytes are there.
    SkipBytes(buffer, uint64_t(backgrounds) * kBackgroundBytes);
    const int32_t tilemaps = in.S32();
    // Tilemaps vary in length, so this only bounds the count with the smallest size, 29 bytes; the
    // loop checks each one in full.
    if (!in.Ok() || !CountFits(tilemaps, buffer, kSmallestTilemapBytes)) return false;
    for (int32_t i = 0; i < tilemaps; ++i) {
        in.S32();
        if (!SkipString(in)) return false;
        in.F32();
        in.F32();
        const int32_t width = in.S32();
        const int32_t height = in.S32();
        in.F32();
        // Negative sizes are refused before the casts below, which would turn them into huge
        // unsigned numbers.
        if (!in.Ok() || width < 0 || height < 0) return false;
        // Cells and the mask, in 64 bits: a lying size never wraps round.
        if (!SkipBytes(buffer, uint64_t(width) * uint64_t(height) * 4 + 4)) return false;
    }
    const int32_t sprites = in.S32();
    if (!in.Ok() || !CountFits(sprites, buffer, kSpriteBytes)) return false;
    SkipBytes(buffer, uint64_t(sprites) * kSpriteBytes);
    const int32_t tiles = in.S32();
    if (!in.Ok() || !CountFits(tiles, buffer, kTileBytes)) return false;
    SkipBytes(buffer, uint64_t(tiles) * kTileBytes);
    return true;
}

// ---- rooms ----------------------------------------------------------------------------------

bool CRoom::WriteState(IBuffer* buffer) const
{
    // Refused before the first write, so the buffer is unchanged in this case. A failure further
    // down leaves what was already written in it.
    if (m_PhysicsWorld) {
        ReportRuntimeError("ERROR: game_save unavailable for rooms using physics");
        return false;
    }
    BufferWriter out(buffer);
    out.String(m_Caption);
    out.S32(m_Width);
    out.S32(m_Height);
    out.S32(m_Speed);
    out.Bool(m_Persistent);
    out.String(m_CreationCodeMarker);
    out.Bool(m_EnableViews);
    static const RoomView defaultView{};
    // A missing view is written with default values, because the reader expects a fixed number of
    // views.
    for (const RoomView* view : m_Views) WriteView(out, view != nullptr ? *view : defaultView);
    // Must equal the length of the list walked below: Room_SkipSaved reads exactly this many
    // layers and takes what follows as instances.
    out.S32(m_LayerCount);
    if (!out.Ok()) return false;
    for (const CLayer* layer = m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (!Layer_WriteState(layer, buffer)) return false;
    }
    // Active instances come first, then deactivated ones, each group behind its own count, also
    // when it is 0. Nothing else in the block tells the two groups apart.
    for (const InstanceLinkList* list : {&m_Active, &m_Deactivated}) {
        BufferWriter count(buffer);
        count.S32(list->count);
        if (!count.Ok()) return false;
        // The list is a ring closed by the sentinel, which holds no instance, so the walk ends on
        // returning to it.
        for (const InstanceLink* link = list->sentinel.next; link != &list->sentinel; link = link->next) {
            if (!CInstance_WriteState(link->instance, buffer)) return false;
        }
    }
    return true;
}

// Mirrors CRoom::WriteState, so a field added there needs a matching step here. It changes only
// the buffer's position, which the caller has to put back before reading the block for real.
bool Room_SkipSaved(IBuffer* buffer)
{
    BufferReader in(buffer);
    if (!SkipString(in)) return false;
    // Width, height, speed and the persistent flag.
    if (!SkipBytes(buffer, 4 * 4)) return false;
    if (!SkipString(in)) return false;
    // The views flag and all the views in one step, as their size is fixed.
    if (!SkipBytes(buffer, 4 + uint64_t{Room_ViewCount} * kViewBytes)) return false;
    const int32_t layers = in.S32();
    if (!in.Ok() || !CountFits(layers, buffer, kSmallestLayerBytes)) return false;
    for (int32_t i = 0; i < layers; ++i) {
        if (!Layer_SkipSaved(buffer)) return false;
    }
    // One pass for the active instances and one for the deactivated.
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t count = in.S32();
        if (!in.Ok() || !CountFits(count, buffer, kSmallestInstanceBytes)) return false;
        for (int32_t i = 0; i < count; ++i) {
            if (!CInstance_SkipSaved(buffer)) return false;
        }
    }
    return true;
}
