#pragma once
// Asset tags of the game data, chunk "TAGS". Layout (little-endian; tag
// texts are u32 image offsets of NUL-terminated texts, as written by the
// string table):
//
//   0    u32   n, the entry count
//   4    n entries, one after another:
//          u32        asset kind (0 .. 13, not 12: as in asset references)
//          u32        asset index (0 .. 2^31 - 1; scripts by their function
//                     id, 100000 + slot, as script references carry it)
//          u32        t, the tag count
//          t x u32    tag text
//
// Entries name assets by kind and index rather than by name: the chunk comes
// before the particle-system and sound chunks, whose names are not known
// yet. An asset may appear in several entries; its tags keep the order in
// which the chunk lists them. A tag listed twice for one asset counts once.
//
// The reader checks every count, kind, index and text before it changes the
// table; a corrupt chunk is an error naming "TAGS" and the offset. Whether an
// entry's asset exists is asked when the tags are read by scripts, so tags of
// a missing asset are never handed out. The data-file builder writes exactly
// this layout (tools/datafile/TagChunkWriter.h).

#include <string>

struct FormChunk;

bool TAGS_Load(const FormChunk& chunk, std::string* error);
