#pragma once
// Backgrounds: pictures on texture pages that also serve as tile sets (tile
// size, separators, borders, columns, animation frames per tile and the
// sprite that gives the tiles their collision shapes). The table is filled
// from the game data's "BGND" chunk; dynamic texture groups delete and
// restore entries. Main thread only.
//
// BGND layout (little-endian; strings and entries are u32 image offsets):
//   0   u32  count, then count u32 record offsets (0 = no background)
// record:
//   0   u32  name              12  u32 preload (non-zero = true)
//   4   u32  kept flag          16  u32 texture-page entry (0 = none)
//   8   u32  kept flag          20  i32 record version
// from version 2 on:
//   24  u32  tile width         28  u32 tile height
//   32  u32  horizontal separator, 36 u32 vertical separator
//   40  u32  border x           44  u32 border y
//   48  u32  columns            52  u32 frames per tile
//   56  u32  tile count         60  i32 collision sprite
//   64  u64  frame length in microseconds
//   72  u32  x tile count x frames per tile: the frame table (tile t, frame
//        f at t x frames + f; each entry names the tile image drawn, 0 none)
// Every offset, count and size is checked against the chunk (entries against
// the image) before anything is kept; the builder writes exactly this layout
// (tools/datafile/BackgroundChunkWriter.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

class CBitmap32;
struct TexturePageEntry;

constexpr uint32_t Bgnd_RecordBytesV1 = 24;
constexpr uint32_t Bgnd_RecordBytesV2 = 72;

class CBackground {
public:
    CBackground() = default;
    ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    // Resets the record, then fills it from a BGND record the chunk reader
    // has checked (record points at its first byte inside the image).
    bool LoadFromData(const uint8_t* record);
    // Everything back to the defaults; an owned bitmap, entry and texture freed.
    void Reset();

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // The texture-page entry when there is one (as an integer), else the texture id.
    int64_t GetTexture() const;
    // The image drawn for frame f of tile t: the frame-table entry, 0 when
    // either lies outside the table (so a bad index draws nothing).
    uint32_t FrameEntry(int64_t tile, int64_t frame) const;
    // Draws part of the picture; rotation in degrees.
    bool DrawGeneral(float left, float top, float width, float height, float x, float y, float xscale, float yscale,
                     float rotation, const uint32_t colours[4], float alpha) const;
    // Texture set-up at graphics start.
    void InitTexture();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    bool m_Kept1 = false;
    bool m_Kept2 = false;
    bool m_Preload = false;
    int32_t m_TextureId = -1;
    CBitmap32* m_pBitmap = nullptr;         // owned
    TexturePageEntry* m_pEntry = nullptr;   // in the image, or owned
    bool m_OwnsEntry = false;
    int32_t tile_width = 0;
    int32_t tile_height = 0;
    int32_t tile_horizontal_separator = 0;
    int32_t tile_vertical_separator = 0;
    int32_t tile_border_x = 0;
    int32_t tile_border_y = 0;
    int32_t tile_columns = 0;
    int32_t frame_count = 0;
    int32_t tile_count = 0;
    int32_t sprite_index = -1;
    int64_t m_FrameLength = 0;
    const uint8_t* m_pFrames = nullptr; // tile_count x frame_count u32 in the image
};

// ---- the table ----------------------------------------------------------------------

bool BGND_Load(const FormChunk& chunk, std::string* error);
// Fills the table from a checked chunk payload (count, offsets) at image base.
void Background_LoadChunk(const uint8_t* payload, const uint8_t* imageBase);
// Names the table in the asset registry as the tile-set kind (the load does).
void Background_RegisterAssetTable();

CBackground* Background_Get(int32_t index);
bool Background_Exists(int32_t index);
int32_t Background_Count();
// "<undefined>" for a bad index or an empty entry.
const char* Background_GetName(int32_t index);
// First existing index whose name equals the text byte for byte; -1 when none.
int32_t Background_FindByName(const char* name);
void Background_ListIds(std::vector<int32_t>* out);
int32_t Background_GetLoadedCount();
// Destroys the record, empties its entry and name; false for a bad index or
// an empty entry.
bool Background_Delete(int32_t index);
// Puts the loaded record back (indices below the loaded count only).
void Background_Restore(int32_t index);
// Adds a record at the end of the table (the table owns it); its index.
int32_t Background_Add(CBackground* background, const char* name);
void Tileset_InitTextures();
// Destroys every record and frees the table (data reload).
void Background_FreeAll();
// Releases every texture, destroys every record, frees names and the table.
void Background_Shutdown();
