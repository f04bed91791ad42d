#pragma once
// Sounds and audio groups from the game data: the readers of the "SOND",
// "AUDO" and "AGRP" chunks, which register every sound asset, the sound data
// of the default group 0 and every audio group with the audio library while
// the game data loads (before audio starts), and the loading of the other
// groups' files when a script asks for one. Main thread only.
//
// Layouts (little-endian; string fields are u32 offsets from the start of
// the game data to NUL-terminated texts, 0 for none; record offsets are from
// the start of the game data and lead inside the chunk, 0 for an empty slot):
//
// "SOND": u32 n, then n u32 record offsets in asset order. Record (40 bytes):
//   0x00 string name          0x04 u32 kind: 100 streamed from its file,
//   0x08 u32 (unused)              101 in memory, 102 compressed in memory,
//   0x0C string file name          103 compressed and decoded when its
//   0x10 u32 (unused)              group loads, 104 no data (below 100:
//   0x14 f32 gain                  100 when non-zero, 101 when 0)
//   0x18 u32 (unused)         0x1C i32 audio group id
//   0x20 i32 index of the sound's entry in its group's data table
//   0x24 f32 duration in seconds
// An empty slot registers the placeholder "unused" so later sounds keep
// their indices. The file name is read for streamed sounds only.
//
// "AUDO": u32 n, then n u32 entry offsets: the data of group 0, entry i for
// the group's sound whose data index is i. Entry: u32 byte length, then the
// encoded sound (a WAV image or Ogg Vorbis data).
//
// "AGRP": u32 n, then n u32 record offsets in group-id order. Record: string
// name, string file name; an empty slot makes the group "unused" with the
// file "unused.dat".
//
// An audio-group file (groups other than 0), read whole from the bundle
// area: bytes 0-7 unread (an outer container), 8-11 the tag "AUDO", 12-15 a
// non-zero chunk size, 16-19 the entry count, then that many u32 entry
// offsets from the start of the file (0 for none) to entries laid out as in
// "AUDO" above, each inside the file.
//
// The data-file builder writes exactly these (tools/datafile/SoundChunkWriter.h).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Sond_RecordBytes = 0x28;
constexpr uint32_t AudioGroupFile_HeaderBytes = 20;

// Registers the three readers with the chunk table.
void Audio_RegisterChunkReaders();

// Each refuses a malformed chunk with an error naming the chunk and the
// offset; with -noaudio each reads nothing and succeeds.
bool SOND_Load(const FormChunk& chunk, std::string* error);
bool AUDO_Load(const FormChunk& chunk, std::string* error);
bool AGRP_Load(const FormChunk& chunk, std::string* error);

// The sound asset's name, or null (also with -noaudio).
const char* Sound_AssetName(int32_t index);
// The asset index of a sound's name, or -1.
int32_t Sound_FindAsset(const char* name);
// Names the sound assets in the asset registry (the sound reader does).
void Sound_RegisterAssetTable();

// Checks a whole audio-group file: true when its header, its count, every
// offset and every entry lie inside it. Otherwise false with *tag and *size
// as read (0 where the file is too short) and a text in *why.
bool AudioGroupFile_Check(const uint8_t* data, uint64_t size, uint32_t* tag, uint32_t* chunkSize, std::string* why);

// Starts loading an audio group's file (the body of audio_group_load).
bool Audio_GroupLoad(int32_t group);
// Hands every group file read to the library (from Audio_GroupLoad and
// every frame).
void Audio_LoadPendingGroups();
// Frees the group-file blocks the library gave back.
void Audio_FreeReleasedGroupData();
// Frees group files still waiting to be handed over (audio quit).
void Audio_DropPendingGroups();
