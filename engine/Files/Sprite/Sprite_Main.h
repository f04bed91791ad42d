#pragma once
// The sprite table: one slot per sprite index with the sprite's name, the
// sprites of the game data's sprite chunk "SPRT" first, then those added at
// run time; deleted slots stay empty. Main thread only.
//
// Chunk "SPRT" (little-endian; offsets are image offsets, 0 = none):
//   0   u32      n, the sprite count (sprite indices 0 .. n - 1)
//   4   n x u32  record offset of sprite i (0 = an empty slot)
// Sprite record (all fields 32-bit):
//   0 name (text offset), 4 width, 8 height, 12 box left, 16 box right,
//   20 box bottom, 24 box top, 28 remove background, 32 smooth, 36 preload,
//   40 box mode, 44 collision kind, 48 x origin, 52 y origin,
//   56 frame count, or -1 for the extended form:
//     60 version v, 64 kind, 68 f32 playback speed, 72 speed type,
//     76 sequence block (v >= 2), 80 nine-slice block (v >= 3);
//     the kind's data follows at 76, 80 or 84.
//   Short form with frame count 0: the count is at 60 and the data at 64.
// Bitmap data: [frame count n (extended form only)], n page-entry offsets
// (entries of "TPAG"), mask count m, then m masks of (bottom - top + 1) rows
// of (right - left + 1 + 7) / 8 bytes over the record's box, bit 7 leftmost.
// Vector kinds (1 and 3) keep their payload; skeleton sprites (2) name their
// atlas pages and texts. Nine-slice block (40 bytes): left, top, right,
// bottom, enabled, five tile modes. The builder writes exactly this layout
// (tools/datafile/SpriteChunkWriter.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Sprite/Sprite_Class.h"

struct FormChunk;

// Reads the chunk (texture-page entries are read first, so records can be
// checked to name them). False with the chunk-and-offset error for a
// corrupt record.
bool SPRT_Load(const FormChunk& chunk, std::string* error);
// Puts the sprite table into the asset registry (SPRT_Load calls it).
void Sprite_RegisterAssetTable();

namespace SpriteTable {
// The slots and their count, read in line by the lookups below, which every
// bounding box and draw asks.
extern CSprite** Sprites;
extern int SpriteCount;
} // namespace SpriteTable

// The sprite at index, or null (out of range or an empty slot).
inline CSprite* Sprite_Get(int index)
{
    return index >= 0 && index < SpriteTable::SpriteCount ? SpriteTable::Sprites[index] : nullptr;
}
inline bool Sprite_Exists(int index)
{
    return Sprite_Get(index) != nullptr;
}
// The index of the sprite of that name, -1 when there is none (null too).
// A later sprite of an equal name takes the name over.
int Sprite_Find(const char* name);
// "<undefined>" for an empty slot or an index out of range.
const char* Sprite_GetName(int index);
// Number of slots, and of slots holding a sprite.
int Sprite_Count();
// Slots the game data's sprite chunk made (the indices below it).
int Sprite_GameFileCount();
int32_t Sprite_CountLive();
// Appends the index of every slot holding a sprite, in index order.
void Sprite_ListIndices(std::vector<int32_t>* out);
// Appends a new empty sprite and returns its index; a null name gives
// "__newsprite<n>". -1 when memory ran out (the table is then unchanged).
int Sprite_AddEmpty(const char* name);
// A new empty sprite named "__newsprite<index>" in an empty slot of the
// table (the sprite already there for a filled one); null outside the table.
CSprite* Sprite_FillEmptySlot(int index);
// Takes back the slot a failed add just made: deleted, and the table one
// shorter again. Nothing unless index is the last slot and not the game data's.
void Sprite_DropNewest(int index);
// Frees and removes a sprite (cancelling its background loads); its slot stays empty. False for an index out
// of range or an empty slot.
bool Sprite_Delete(int index);
// Before the chunks are read: every sprite and name destroyed.
void Sprite_Clear();
// Shutdown: every sprite's textures and the sprites freed.
void Sprite_FreeAll();
// "Init Graphics": the frame textures of sprites made at run time made again.
void Sprite_InitTextures();

// Sprite drawing culls against the view unless this is set; surfaces save
// and restore it, and 2D set-ups that draw outside the room view set it.
extern bool Sprite_NoCull;
