#pragma once
// The curve table: curve assets by index. Slots of destroyed curves stay
// empty until a new curve takes the lowest one; count is the number of
// slots given out. Every curve in the table is also held by the collector's
// root container, so a curve lives until its slot is let go.
//
// Chunk "ACRV" (little-endian; offsets are image offsets, 0 = none; every
// record lies inside the chunk):
//   0   u32      not read
//   4   i32      curve count N
//   8   N x u32  curve record offset (0 = an empty slot)
// curve record: u32 name (text), u32 not read, i32 channel count, channels
// embedded curve (inside sequence records): u32 not read, i32 channel
//   count, channels; no name
// channel: u32 name (text), i32 type, i32 iterations, i32 point count,
//   points of six f32: posx, value, in x, in y, out x, out y
// The builder writes exactly this layout (tools/datafile/CurveChunkWriter.h).
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

struct FormChunk;
class CAnimCurve;
class SequenceReader;

class CAnimCurveManager {
public:
    // A new empty curve in the lowest free slot, held by the root container.
    static CAnimCurve* Create();
    // Places a curve made elsewhere as Create places a new one.
    static void Place(CAnimCurve* curve);
    static CAnimCurve* Get(int32_t index);
    static bool Exists(int32_t index);
    static const char* GetName(int32_t index);
    // The lowest slot whose curve's name equals the text (case-sensitive), -1 when none.
    static int32_t FindByName(const char* name);
    // Appends the index of every slot holding a curve, in increasing order.
    static void GetIds(std::vector<int32_t>* out);
    static bool Contains(const CAnimCurve* curve);
    // Empties the curve's slot and lets the root container forget it, so the
    // collector frees it. A curve outside the table is left alone.
    static void Destroy(CAnimCurve* curve);
    // The same, for the collector's own unregistration of a curve it frees.
    static void Forget(CAnimCurve* curve);
    // The same for a curve a dying track owned, found by address only: in
    // one sweep the curve may have been freed before the track.
    static void ForgetOwned(const CAnimCurve* curve);
    // Lets every curve go and empties the table.
    static void Clear();
    static int32_t Count();
    static int32_t Capacity();
};

// The "ACRV" reader. False with the chunk-and-offset error for a corrupt
// record; the table is then left as it was.
bool AnimCurve_LoadChunk(const FormChunk& chunk, std::string* error);
// Reads an embedded curve at the reader's cursor and moves past it; with
// registerInTable the curve takes a table slot. Null (with the reader's
// error set) for a corrupt record.
CAnimCurve* AnimCurve_ReadEmbedded(SequenceReader& reader, bool registerInTable);
