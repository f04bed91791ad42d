#pragma once
// The path table (path index -> path), filled from the game data's "PATH"
// chunk. Main thread only.
//
// PATH layout (little-endian; offsets are image offsets):
//   0   u32  count, then count u32 record offsets (0 = no path)
// record:
//   0   u32  name (text offset)
//   4   i32  kind (0 straight, 1 smooth)
//   8   u32  closed (non-zero = true)
//   12  u32  precision (0 .. 8: 2^precision samples per smooth piece)
//   16  u32  point count n
//   20  n x {f32 x, f32 y, f32 speed}
// Every offset and count is checked against the chunk, and every value, before
// anything is kept; the builder writes exactly this layout
// (tools/datafile/PathChunkWriter.h). The sampled curves of all paths of the
// chunk together hold at most Path_ChunkMaxSamples points (CPath::SampleCount):
// a damaged count of a smooth path would otherwise ask for gigabytes.

#include <cstdint>
#include <string>

struct FormChunk;
class CPath;

constexpr uint32_t Path_RecordBytes = 20;
constexpr uint32_t Path_PointBytes = 12;
// 2^21 samples of 32 bytes: 64 MiB, far past any drawn path (it is a closed
// smooth path of about 8,000 points at the finest precision).
constexpr uint64_t Path_ChunkMaxSamples = uint64_t{1} << 21;

// Reads the chunk; false with the chunk-and-offset error for a corrupt record
// (the table is then left as it was).
bool PATH_Load(const FormChunk& chunk, std::string* error);
// Names the table in the asset registry (the chunk reader does).
void Path_RegisterAssetTable();

// The path at index, or null (out of range or an empty slot).
CPath* Path_Data(int32_t index);
int32_t Path_Count();
// The path's name, "<undefined>" for an index without a path.
const char* Path_GetName(int32_t index);
// The index of the first path of that name, -1 when none.
int32_t Path_Find(const char* name);
// Appends an empty path named so (tests and run-time paths); its index.
int32_t Path_Add(const char* name);
// Deletes every path (game data unloaded).
void Path_DeleteAll();
