#pragma once
// Writers of the texture-group chunks, in exactly the layout their readers
// expect (engine/Files/Graphics/Graphics_TextureGroup.h):
//   "TGIN": u32 version 1, u32 count, count record offsets; a record is
//           {u32 name, u32 directory, u32 extension, i32 load type, u32
//           offsets of the texture, sprite, font and tile set lists}, each
//           list {u32 count; u32 items}.
//   "EMBI": u32 version 1, u32 count, count pairs {u32 name, u32 image offset
//           of a texture-page entry}.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct TextureGroupRecord {
    std::string name;
    std::string directory; // empty: none
    std::string extension;
    int32_t loadType = 0;
    std::vector<uint32_t> textures; // texture chunk indices
    std::vector<uint32_t> sprites;
    std::vector<uint32_t> fonts;
    std::vector<uint32_t> tilesets;
};

struct EmbeddedImageRecord {
    std::string name;
    int32_t pageEntry = -1; // index of a texture-page entry, -1 none
};

void TextureGroupChunk_Write(ChunkWriter& out, const std::vector<TextureGroupRecord>& groups, StringTable& strings,
                             uint32_t version = 1);
// pageEntriesBase: the image offset of the TPAG payload, known only once it
// is laid out; the entry fields are patched then (EmbeddedImageChunk_Patch).
struct EmbeddedImageLayout {
    ChunkWriter* writer = nullptr;
    std::vector<std::pair<uint32_t, int32_t>> entryFields; // position, entry index
};
EmbeddedImageLayout EmbeddedImageChunk_Write(ChunkWriter& out, const std::vector<EmbeddedImageRecord>& images,
                                             StringTable& strings);
void EmbeddedImageChunk_Patch(const EmbeddedImageLayout& layout, uint32_t pageEntriesBase);
