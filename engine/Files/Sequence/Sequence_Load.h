#pragma once
// Sequence records of the game data: the "SEQN" chunk and the sequence
// blocks of sprite records. Little-endian 4-byte fields; texts and records
// are image offsets (0 = none); every record lies inside its chunk and every
// text is copied.
//
// "SEQN": u32 not read, u32 count N, N x u32 record offsets (0 = empty slot).
// sequence record: u32 name, i32 loop mode, f32 playback speed, i32 speed
//   type, f32 length, i32 x origin, i32 y origin, f32 volume, u32 word A,
//   u32 word B, i32 message keyframe count + keyframes (message form), i32
//   track count + tracks, i32 binding count + bindings {i32 event id, u32
//   function name}, i32 moment keyframe count + keyframes (moment form).
// keyframe: f32 frame, f32 length, i32 stretch, i32 disabled, i32 channel
//   count + channel entries of the store's key type.
// track: u32 type name (its first two characters are skipped), u32 name,
//   i32 subType, i32 traits, i32 creation-only, i32 tag count, i32 resource
//   count, i32 child count; tags {i32 kind, for kind 0 one i32 track id};
//   resources {u32 type name, then for "QVAnimCurve" an embedded curve};
//   child tracks; up to a multiple of 4; then for keyed tracks [u32
//   interpolation for parameter tracks] i32 keyframe count + keyframes.
// The builder writes exactly this (tools/datafile/SequenceChunkWriter.h).
//
// A record that cannot be read whole (a count, offset or text that leads
// outside the chunk, a track type no class has, a type name shorter than
// its two skipped characters, a moment channel with more than one event,
// tracks nested deeper than Sequence_MaxTrackDepth) refuses the chunk with
// the chunk-and-offset error: the format carries no lengths by which the
// rest could be found. Main thread only.

#include <cstdint>
#include <string>

struct FormChunk;
class CSequenceBaseTrack;
class SequenceReader;

constexpr int32_t Sequence_MaxTrackDepth = 256;

// The "SEQN" reader: the sequence table becomes the chunk's sequences.
// False with the error (and the table as it was) for a corrupt record.
bool Sequence_LoadChunk(const FormChunk& chunk, std::string* error);
// Puts the sequence and curve tables into the asset registry (the chunk
// readers do).
void Sequence_RegisterAssetTables();
// Reads one track record at the reader's cursor with its children and
// keyframes; null with the reader's error set when it is corrupt.
CSequenceBaseTrack* Track_LoadFromChunk(SequenceReader& reader, int32_t depth);
