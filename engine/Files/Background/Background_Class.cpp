// The background record: what it reads from its chunk record, its texture
// set-up and the one draw call every background and tile draw goes through.

#include "engine/Files/Background/Background_Main.h"

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Fills a background from its chunk record, manages its texture and draws parts of it. The image
// comes either from a texture page entry inside the game data or from a bitmap, for which a
// texture and an entry are made here. An ownership flag separates the two kinds of entry, and
// Reset and InitTexture consult it before freeing one. Loading starts with Reset, so fields the
// record does not supply hold their cleared values.
constexpr const char* kTag = "Files/Background/Background_Class";
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

int32_t I32At(const uint8_t* record, uint32_t at)
{
    return static_cast<int32_t>(Chunk_LoadU32(record + at));
}

} // namespace

CBackground::~CBackground()
{
    Reset();
}

void CBackground::Reset()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
    // An entry inside the game data must not reach the allocator. The flag is therefore read
    // before it and the pointer are cleared.
    if (m_OwnsEntry) MemoryManager_Free(m_pEntry);
    m_pEntry = nullptr;
    m_OwnsEntry = false;
    if (m_TextureId >= 0) GR_Texture_FreeNative(m_TextureId);
    m_TextureId = -1;
    m_Width = m_Height = 0;
    m_Kept1 = m_Kept2 = m_Preload = false;
    tile_width = tile_height = tile_horizontal_separator = tile_vertical_separator = 0;
    tile_border_x = tile_border_y = tile_columns = frame_count = tile_count = 0;
    sprite_index = -1;
    m_FrameLength = 0;
    // The frame table lies in the record, so the pointer is dropped and nothing is freed.
    m_pFrames = nullptr;
}

// Keeps pointers into the record and the game data instead of copies, so both must outlive the
// background or its next Reset.
bool CBackground::LoadFromData(const uint8_t* record)
{
    Reset();
    // The offset counts from the start of the game data, not from the record; 0 means there is no
    // entry, and the size stays 0.
    const uint32_t entryOffset = Chunk_LoadU32(record + 16);
    if (entryOffset != 0) {
        const uint8_t* entry = GameData_Base() + entryOffset;
        m_pEntry = reinterpret_cast<TexturePageEntry*>(const_cast<uint8_t*>(entry));
        // Full (untrimmed) size: the entry's ninth and tenth fields.
        m_Width = static_cast<int16_t>(Chunk_LoadU16(entry + 16));
        m_Height = static_cast<int16_t>(Chunk_LoadU16(entry + 18));
    }
    m_Kept1 = Chunk_LoadU32(record + 4) != 0;
    m_Kept2 = Chunk_LoadU32(record + 8) != 0;
    m_Preload = Chunk_LoadU32(record + 12) != 0;
    // The tile fields are read only from layout 2 on. For older records they keep the values from
    // Reset: zeros, a sprite_index of -1 and no frame table.
    if (I32At(record, 20) >= 2) {
        tile_width = I32At(record, 24);
        tile_height = I32At(record, 28);
        tile_horizontal_separator = I32At(record, 32);
        tile_vertical_separator = I32At(record, 36);
        tile_border_x = I32At(record, 40);
        tile_border_y = I32At(record, 44);
        tile_columns = I32At(record, 48);
        frame_count = I32At(record, 52);
        tile_count = I32At(record, 56);
        sprite_index = I32At(record, 60);
        m_FrameLength = static_cast<int64_t>(Chunk_LoadU64(record + 64));
        m_pFrames = record + Bgnd_RecordBytesV2;
    }
    return true;
}

// The result is either the entry's address as a number or a plain texture id, -1 when there is
// neither, so callers must handle both forms.
int64_t CBackground::GetTexture() const
{
    return m_pEntry != nullptr ? static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_pEntry)) : m_TextureId;
}

uint32_t CBackground::FrameEntry(int64_t tile, int64_t frame) const
{
    if (m_pFrames == nullptr || tile < 0 || tile >= tile_count || frame < 0 || frame >= frame_count) return 0;
    // The table stores all frames of one tile together, four bytes each. With a frame_count of 4,
    // tile 2 and frame 3 are read at byte (2 * 4 + 3) * 4 = 44.
    return Chunk_LoadU32(m_pFrames + (tile * frame_count + frame) * 4);
}

bool CBackground::DrawGeneral(float left, float top, float width, float height, float x, float y, float xscale,
                              float yscale, float rotation, const uint32_t colours[4], float alpha) const
{
    // Callers pass degrees while both draw calls receive radians: 90 becomes about 1.5708.
    const float radians = rotation * kDegreesToRadians;
    if (m_pEntry != nullptr) {
        return GR_TPE_DrawGeneral(m_pEntry, left, top, width, height, x, y, xscale, yscale, radians, colours, alpha);
    }
    return GR_Texture_DrawGeneral(m_TextureId, left, top, width, height, x, y, xscale, yscale, radians, colours,
                                  alpha);
}

void CBackground::InitTexture()
{
    // The old texture goes first, as its id is overwritten on the next line. Without a bitmap the
    // id becomes -1.
    if (m_TextureId >= 0) GR_Texture_FreeNative(m_TextureId);
    m_TextureId = m_pBitmap != nullptr ? GR_Texture_CreateFromBitmap(m_pBitmap) : -1;
    if (m_Preload && m_TextureId >= 0) GR_Texture_Prefetch(m_TextureId);

    // An entry from the game data is kept as it is; only one made here is replaced.
    if (m_pEntry != nullptr && !m_OwnsEntry) return;
    if (m_OwnsEntry) MemoryManager_Free(m_pEntry);
    m_pEntry = nullptr;
    m_OwnsEntry = false;
    if (m_pBitmap == nullptr) return;
    auto* entry = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), kTag, __LINE__, true));
    const auto w = static_cast<int16_t>(m_pBitmap->GetWidth());
    const auto h = static_cast<int16_t>(m_pBitmap->GetHeight());
    entry->width = w;
    entry->height = h;
    // The bitmap is used whole, so the cropped and untrimmed sizes equal its own.
    entry->cropWidth = w;
    entry->cropHeight = h;
    entry->untrimmedWidth = w;
    entry->untrimmedHeight = h;
    entry->textureId = static_cast<int16_t>(m_TextureId);
    m_pEntry = entry;
    m_OwnsEntry = true;
}
