/*
 * Writes the font table in two levels of forward offsets: one word per font slot pointing at its
 * record, and inside each record one word per glyph. Offset words are reserved first and patched
 * as each record's place becomes known. The page entry of a font can't be resolved here, so its
 * position goes into the returned layout, and FontChunk_PatchEntries must run once the
 * texture-page chunk has its base.
 */
#include "tools/datafile/FontChunkWriter.h"

#include <cmath>

#include "tools/datafile/TextureChunkWriter.h"

FontChunkLayout FontChunk_Write(ChunkWriter& out, const std::vector<std::optional<FontChunkFont>>& fonts,
                                StringTable& strings, int32_t version)
{
    FontChunkLayout layout;
    layout.writer = &out;
    const bool newLayout = version >= 17;
    out.U32(static_cast<uint32_t>(fonts.size()));
    std::vector<uint32_t> slots;
    // The words must stand together directly after the count, so they are all reserved before the
    // first record. An empty slot keeps its word as reserved, which leaves the indices of later
    // fonts unchanged.
    for (size_t i = 0; i < fonts.size(); ++i) slots.push_back(out.Reserve32());
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (!fonts[i]) continue;
        const FontChunkFont& f = *fonts[i];
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, f.name);
        strings.Ref(out, f.fontName);
        // Below version 17 the field is a whole number: 12.5 is stored as 13 there and as a real
        // otherwise.
        if (newLayout) out.F32(f.size);
        else out.I32(static_cast<int32_t>(std::lround(f.size)));
        out.U32(f.bold ? 1 : 0);
        out.U32(f.italic ? 1 : 0);
        out.U32(f.rangeWord);
        out.U32(f.lastChar);
        const uint32_t entryField = out.Reserve32();
        // A font with entry -1 isn't listed, so its reserved word is never patched.
        if (f.entry >= 0) layout.entryFields.emplace_back(entryField, f.entry);
        out.F32(f.scaleX);
        out.F32(f.scaleY);
        if (newLayout) {
            out.I32(f.ascenderOffset);
            out.I32(f.ascender);
            out.I32(f.sdfSpread);
            out.I32(f.lineHeight);
        }
        out.U32(static_cast<uint32_t>(f.glyphs.size()));
        std::vector<uint32_t> glyphFields;
        for (size_t g = 0; g < f.glyphs.size(); ++g) glyphFields.push_back(out.Reserve32());
        for (size_t g = 0; g < f.glyphs.size(); ++g) {
            const FontChunkGlyph& glyph = f.glyphs[g];
            out.Align(4);
            out.PatchOffset(glyphFields[g], out.Size());
            out.U16(glyph.ch);
            for (int16_t v : {glyph.x, glyph.y, glyph.w, glyph.h, glyph.shift, glyph.offset, glyph.yoffset})
                out.U16(static_cast<uint16_t>(v));
            out.U16(static_cast<uint16_t>(glyph.kerning.size()));
            for (const auto& [first, amount] : glyph.kerning) {
                out.U16(static_cast<uint16_t>(first));
                out.U16(static_cast<uint16_t>(amount));
            }
        }
    }
    return layout;
}

void FontChunk_PatchEntries(const FontChunkLayout& layout, uint32_t texturePageBase)
{
    for (const auto& [position, entry] : layout.entryFields)
        layout.writer->Patch32(position, TexturePageChunk_RecordOffset(texturePageBase, static_cast<uint32_t>(entry)));
}
