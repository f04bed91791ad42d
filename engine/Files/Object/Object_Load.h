#pragma once
// The objects of the game data, chunk "OBJT". Layout (little-endian; string
// fields are u32 image offsets of NUL-terminated texts; record offsets are
// image offsets inside this chunk, 0 = none):
//
//   0    u32      n, the object count (object indices 0 .. n - 1)
//   4    n x u32  record offset of object i (0 = no object at i)
//
// Object record:
//   0    u32   name (string)
//   4    i32   sprite index (-1 none)
//   8    i32   mask index (-1: the sprite's own)
//   12   i32   parent object index (-1 none; else an object of this chunk)
//   16   i32   depth
//   20   u32   flags: bit 0 solid, bit 1 visible, bit 2 persistent,
//              bit 7 managed by the rollback session
//   24   u32   uses physics (non-zero = true)
//   28   i32   physics shape: 0 circle, 1 box, 2 polygon
//   32   f32   density
//   36   f32   restitution
//   40   i32   collision group
//   44   f32   linear damping
//   48   f32   angular damping
//   52   f32   friction
//   56   u32   physics flags: bit 0 sensor, bit 1 awake, bit 2 kinematic
//   60   u32   p, the physics point count
//   64   u32   e, the event count
//   68   p x {f32 x, f32 y}            physics points
//   then e x {u32 kind (0 .. 14), u32 subkind (0 .. 2^31 - 1),
//             u32 action list offset (0 = an event without code)}
//
// Action list (inside this chunk): {u32 count; count x u32 action record
// offsets}; only the first action counts, a record of at least 36 bytes
// whose i32 at byte 32 is the code index (-1 none) (Event.h).
//
// The reader checks everything before it changes anything: every offset,
// count, text and kind, that each parent exists and that no parent chain
// loops. Then it makes the objects, the internal object (index n) and the
// inherited events. The data-file builder writes exactly this layout
// (tools/datafile/ObjectChunkWriter.h).

#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Objt_RecordBytes = 68;
constexpr uint32_t Objt_EventBytes = 12;
constexpr uint32_t Objt_FlagSolid = 0x1;
constexpr uint32_t Objt_FlagVisible = 0x2;
constexpr uint32_t Objt_FlagPersistent = 0x4;
constexpr uint32_t Objt_FlagManaged = 0x80;
constexpr uint32_t Objt_PhysicsSensor = 0x1;
constexpr uint32_t Objt_PhysicsAwake = 0x2;
constexpr uint32_t Objt_PhysicsKinematic = 0x4;
constexpr uint32_t Objt_KindCount = 15;

bool OBJT_Load(const FormChunk& chunk, std::string* error);

// Deletes the objects (game data unloaded, shutdown); instances must no
// longer be listed with them.
void Object_Free();
