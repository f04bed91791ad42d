#pragma once
// The font table: font index -> font and name. Filled from the game data's
// "FONT" chunk; fonts added at run time append slots; deleted fonts leave
// null slots that are never reused (indices stay stable). Main thread only.
//
// "FONT" chunk (little-endian; offsets are image offsets):
//   0       u32  n, the number of fonts
//   4 + 4i  u32  offset of font record i, 0 for an empty slot
// Font record (format version 17 and later; older versions stop after the
// scales and put the glyph count at 0x28, with an i32 size at 0x08):
//   0x00 u32 asset name   0x04 u32 font name     0x08 f32 size (abs taken)
//   0x0C u32 bold         0x10 u32 italic         0x14 u32 range word: bits
//   0-15 first char, 16-23 charset (when not 0), 24-31 antialias + 1 (when
//   not 0)   0x18 u32 last char   0x1C u32 texture-page entry offset (0 none)
//   0x20 f32 scale x      0x24 f32 scale y        0x28 i32 ascender offset
//   0x2C i32 ascender     0x30 i32 SDF spread     0x34 i32 line height (0:
//   the tallest glyph)    0x38 u32 glyph count    0x3C u32 x count glyph offsets
// Glyph record (2-byte aligned, used in place): u16 char, i16 x, y, w, h,
// shift, offset, yoffset, u16 kerning count, then count pairs {i16 first
// char, i16 amount}. Glyphs ascend strictly by char; pairs by first char.
// Anything out of place fails the load naming the chunk and the offset.
// The builder writes exactly this layout (tools/datafile/FontChunkWriter.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

class CFontQV;

// The cache texture's starting side for fonts added from files
// (font_texture_page_size); 0 or below falls back to the default.
constexpr int32_t Font_DefaultTexturePageSize = 1024;
extern int32_t Font_TexturePageSize;
// FreeType fonts render with grey levels while on (font_add_enable_aa).
extern bool Font_AddEnableAA;

// Starts FreeType and empties the table (before the chunks are read).
void Font_Init();
// Releases every font's own texture, then empties the table and stops FreeType.
void Font_Shutdown();
bool FONT_Load(const FormChunk& chunk, std::string* error);
void Font_RegisterReader();
// Hands the table to the asset registry, so that fonts are found by name
// (asset_get_index, asset references in text and JSON) like other assets.
// Font_Init and the chunk reader call it.
void Font_RegisterAssetTable();
// The value of FreeType's SDF "spread" as last read or set (8 before).
int32_t Font_CurrentSpread();
void Font_SetCurrentSpread(int32_t spread);

int32_t Font_Count();
int32_t Font_CountLive();
int32_t Font_GetDataCount();
bool Font_Exists(int32_t index);
CFontQV* Font_Get(int32_t index);
// "<undefined>" when the font does not exist.
const char* Font_GetName(int32_t index);
// The first live font with exactly this name, -1 when none.
int32_t Font_Find(const char* name);
void Font_GetIds(std::vector<int32_t>* ids);

// Each returns the new index, or -1 (the table unchanged) when the font
// could not be made. Added fonts are named "__newfont<index>".
int32_t Font_Add(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last);
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddSpriteExt(int32_t sprite, const char* map, bool proportional, int32_t separation);
// An empty font of that name (tests and tools that need a live index).
int32_t Font_AddEmpty(const char* name);
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* map, bool proportional, int32_t separation);
// False for an index outside the table or an empty slot. A font of the game
// data stays alive for Font_RestoreOriginal.
bool Font_Delete(int32_t index);
// A slot below the data count gets back the font the "FONT" chunk put there.
bool Font_RestoreOriginal(int32_t index);

// The system fonts (fontconfig): whether a font file of this name (or with
// ".ttf" added) exists, and its bytes with a terminating 0 (null when it
// cannot be read; free with MemoryManager_Free).
bool FindSystemFont(const char* name);
uint8_t* Font_LoadSystemFontFile(const char* name, int32_t* size);
