/*
 * Serialises texture groups and embedded images, both of which refer to data whose position is
 * found later. Group records reserve their offsets and fill them in within the same call. Embedded
 * images take two steps: the write returns the positions of its open fields, and the patch fills
 * them once the texture-page payload has its place.
 */
#include "tools/datafile/TextureGroupChunkWriter.h"

#include "tools/datafile/TextureChunkWriter.h"

namespace {

void List(ChunkWriter& out, const std::vector<uint32_t>& items)
{
    out.U32(static_cast<uint32_t>(items.size()));
    for (uint32_t item : items) out.U32(item);
}

} // namespace

void TextureGroupChunk_Write(ChunkWriter& out, const std::vector<TextureGroupRecord>& groups, StringTable& strings,
                             uint32_t version)
{
    out.U32(version);
    out.U32(static_cast<uint32_t>(groups.size()));
    std::vector<uint32_t> recordFields;
    // Records vary in length with their lists, so the whole offset table is reserved before the
    // first record.
    for (size_t i = 0; i < groups.size(); ++i) recordFields.push_back(out.Reserve32());
    for (size_t i = 0; i < groups.size(); ++i) {
        const TextureGroupRecord& g = groups[i];
        out.PatchOffset(recordFields[i], out.Size());
        strings.Ref(out, g.name);
        if (g.directory.empty()) out.U32(0);
        else strings.Ref(out, g.directory);
        strings.Ref(out, g.extension);
        out.I32(g.loadType);
        uint32_t listFields[4];
        // The four offsets must lie side by side in the record, ahead of the first list.
        for (uint32_t& field : listFields) field = out.Reserve32();
        const std::vector<uint32_t>* lists[4] = {&g.textures, &g.sprites, &g.fonts, &g.tilesets};
        for (int k = 0; k < 4; ++k) {
            out.PatchOffset(listFields[k], out.Size());
            List(out, *lists[k]);
        }
    }
}

EmbeddedImageLayout EmbeddedImageChunk_Write(ChunkWriter& out, const std::vector<EmbeddedImageRecord>& images,
                                             StringTable& strings)
{
    EmbeddedImageLayout layout;
    // The layout keeps a bare pointer, so out must outlive the later patch and must not be moved.
    layout.writer = &out;
    out.U32(1);
    out.U32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImageRecord& image : images) {
        strings.Ref(out, image.name);
        const uint32_t field = out.Reserve32();
        if (image.pageEntry >= 0) layout.entryFields.emplace_back(field, image.pageEntry);
    }
    return layout;
}

void EmbeddedImageChunk_Patch(const EmbeddedImageLayout& layout, uint32_t pageEntriesBase)
{
    for (const auto& [field, entry] : layout.entryFields) {
        // With base 1000, entry 3 gives 1000 + 4 + 3 * 22 = 1070.
        layout.writer->Patch32(field, TexturePageChunk_RecordOffset(pageEntriesBase, static_cast<uint32_t>(entry)));
    }
}
