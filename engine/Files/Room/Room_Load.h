#pragma once
// The rooms of the game data, chunk "ROOM" (little-endian; string fields are
// u32 image offsets of NUL-terminated texts, 0 = none; record and list
// offsets are image offsets inside this chunk, 0 = none; records are 4-byte
// aligned).
//
//   0   u32      n, the room count (room indices 0 .. n - 1)
//   4   n x u32  record offset of room i (0 = no room at i)
//
// Room record (100 bytes):
//   0   u32  name                  4   u32  caption
//   8   u32  width                 12  u32  height
//   16  u32  speed                 20  u32  persistent (non-zero = true)
//   24  u32  (not read)            28  u32  (not read)
//   32  i32  creation code id (-1 = none)
//   36  u16  flags: bit 0 views enabled, bit 1 clear the viewport background,
//            bit 2 do not clear the display buffer
//   38  i16  record version: 2+ layers, 3+ sequences, 4+ creation order
//   40  u32  background list (must be empty)
//   44  u32  view list: at most 8 view records
//   48  u32  instance list: instance records (InstanceRecord, Room_Class.h)
//   52  u32  old tile list (must be empty)
//   56  u32  creation order (version 4+): u32 count, count i32 instance ids
//   60  u32  physics world (non-zero = true)   } read from format
//   64  4 x u32 (not read)                       } version 6 of the
//   80  f32  gravity x   84 f32 gravity y        } general header on
//   88  f32  pixels to metres                    }
//   92  u32  layer list (version 2+)
//   96  u32  sequence list (version 3+): u32 count, count i32 sequence indices
// Other lists are a u32 count followed by that many u32 record offsets.
//
// View record (56 bytes): u32 enabled; i32 xview, yview, wview, hview,
// xport, yport, wport, hport, hborder, vborder, hspeed, vspeed, object.
//
// Layer record:
//   0x00 u32 name        0x04 i32 layer id     0x08 i32 type (1 background,
//   2 instances, 3 assets, 4 tilemap, 6 effect; others make no elements)
//   0x0C i32 depth       0x10 f32 x offset     0x14 f32 y offset
//   0x18 f32 h speed     0x1C f32 v speed      0x20 i32 visible
//   0x24 i32 effect enabled                    0x28 u32 effect type (string)
//   0x2C i32 effect property count p
//   0x30 p x {i32 type (0 number, 1 colour, 2 text); u32 name; u32 value}
//   then the type data:
//     1: 40 bytes: i32 visible, foreground, sprite, htiled, vtiled, stretch;
//        u32 colour (low 24 bits blend, high 8 alpha); f32 image index,
//        image speed; i32 speed type
//     2: i32 count m, m x i32 instance ids
//     3: 5 x u32 list offsets: legacy tiles (48-byte items), sprites (44),
//        sequences (44), particle systems (36), texts (80)
//     4: i32 tile set (negative: no tilemap), i32 width, i32 height, then the
//        cell stream: packets c >= 0x80 give the next u32 (c & 0x7F) + 1
//        times, c < 0x80 the next c u32 cells, until width x height cells
// Item layouts: Layer_Build.cpp.
//
// The reader checks every room before it builds any: offsets, counts (9
// views, lying counts), texts, instance objects (an instance's object must
// exist; a negative one is no instance), the sequence list, and every cell
// stream against the end of the chunk. A room with backgrounds or old tiles
// is reported as the runtime error "Background found" or "Room tiles found"
// and loaded without them. The data-file builder writes exactly this layout
// (tools/datafile/RoomChunkWriter.h).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Room_RecordBytes = 100;
constexpr uint32_t Room_ViewRecordBytes = 56;
constexpr uint32_t Room_InstanceRecordBytes = 48;
constexpr uint32_t Room_LayerRecordBytes = 0x30;
constexpr uint32_t Room_LayerPropertyBytes = 12;
constexpr uint16_t Room_FlagViews = 0x1;
constexpr uint16_t Room_FlagClearViewport = 0x2;
constexpr uint16_t Room_FlagKeepDisplayBuffer = 0x4;
constexpr int32_t Room_PhysicsFormatVersion = 6;

// Room layer types.
constexpr int32_t RoomLayer_Background = 1;
constexpr int32_t RoomLayer_Instances = 2;
constexpr int32_t RoomLayer_Assets = 3;
constexpr int32_t RoomLayer_Tilemap = 4;
constexpr int32_t RoomLayer_Effect = 6;

// Item sizes of the asset lists, in list order.
constexpr uint32_t RoomAsset_LegacyTileBytes = 48;
constexpr uint32_t RoomAsset_SpriteBytes = 44;
constexpr uint32_t RoomAsset_SequenceBytes = 44;
constexpr uint32_t RoomAsset_ParticleBytes = 36;
constexpr uint32_t RoomAsset_TextBytes = 80;

bool ROOM_Load(const FormChunk& chunk, std::string* error);

// Places the sequence list of every room the last ROOM chunk read (record
// version 3 and above, a list that is not empty) on a new layer "Sequence"
// (CSequenceManager::AddRoomSequences), once. The sequence table is read
// after the rooms, so its reader calls this when it is installed; indices
// that name no loaded sequence are skipped.
void Room_PlaceSequenceLists();
