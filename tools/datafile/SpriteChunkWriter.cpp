/*
 * Writes sprite records behind a table of offsets, and builds the collision masks such records
 * carry. While writing, each reference to a texture-page entry is left as 0 and its position noted
 * in the layout; SpriteChunk_PatchEntries fills these in later, once the texture-page chunk's base
 * is known. Optional blocks work in a similar way within a record: a field is reserved early and
 * patched when the block is written behind the sprite's main data.
 */
#include "tools/datafile/SpriteChunkWriter.h"

#include "tools/datafile/TextureChunkWriter.h"

#include "engine/Files/Animation/SkeletonScramble.h"

#include <cmath>

namespace {

// Writes the page entries, the lengths, both texts and, from format version 2, the page list. The
// layout is needed to note the entries to patch.
void WriteSkeleton(ChunkWriter& out, const SpriteChunkSkeleton& k, SpriteChunkLayout* layout)
{
    out.I32(static_cast<int32_t>(k.pageEntries.size()));
    for (int32_t entry : k.pageEntries) {
        // The position is taken before the word is written, so it names that very word. A negative
        // entry is not noted and stays 0.
        if (entry >= 0) layout->entryFields.emplace_back(out.Size(), entry);
        out.U32(0);
    }
    // Encoding works in place, so it is done on copies and the caller's texts stay readable.
    std::string json = k.json, atlas = k.atlas;
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(json.data()), json.size());
    SkeletonScramble_Encode(reinterpret_cast<uint8_t*>(atlas.data()), atlas.size());
    out.I32(k.formatVersion);
    out.U32(0); // not read
    // An override changes only the stated number: with 100 bytes of text and an override of 50,
    // the record says 50 and all 100 bytes still follow. The page count behaves the same way.
    out.U32(static_cast<uint32_t>(k.jsonLengthOverride >= 0 ? k.jsonLengthOverride : int64_t(json.size())));
    out.U32(static_cast<uint32_t>(k.atlasLengthOverride >= 0 ? k.atlasLengthOverride : int64_t(atlas.size())));
    if (k.formatVersion <= 1) {
        out.I32(k.width);
        out.I32(k.height);
        out.I32(k.textureId);
    } else {
        out.U32(static_cast<uint32_t>(k.pageCountOverride >= 0 ? k.pageCountOverride : int64_t(k.pages.size())));
    }
    out.Append(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    out.Append(reinterpret_cast<const uint8_t*>(atlas.data()), atlas.size());
    if (k.formatVersion >= 2) {
        for (const SpriteChunkSkeleton::Page& page : k.pages) {
            out.I32(page.width);
            out.I32(page.height);
            out.I32(page.entry);
        }
    }
    out.Align(4);
}

void WriteSprite(ChunkWriter& out, const SpriteChunkSprite& s, StringTable& strings, SpriteChunkLayout* layout)
{
    strings.Ref(out, s.name);
    // The box goes out as left, right, bottom, top, which is not the order the struct declares.
    for (int32_t v : {s.width, s.height, s.bboxLeft, s.bboxRight, s.bboxBottom, s.bboxTop}) out.I32(v);
    out.U32(s.transparent ? 1 : 0);
    out.U32(s.smooth ? 1 : 0);
    out.U32(s.preload ? 1 : 0);
    for (int32_t v : {s.bboxMode, s.collisionKind, s.originX, s.originY}) out.I32(v);
    // 0 stands for "not reserved". No real field can have that position, since the sprite's name
    // is written before them.
    uint32_t nineSliceField = 0;
    uint32_t sequenceField = 0;
    bool countWritten = false;
    if (s.version == 0) {
        if (s.countAfterZero) out.I32(0);
        out.I32(static_cast<int32_t>(s.frames.size()));
        countWritten = true;
    } else {
        // This -1 stands where the short form has its frame count, and the version follows it.
        out.I32(-1);
        out.I32(s.version);
        out.I32(s.kind);
        out.F32(s.playbackSpeed);
        out.I32(s.playbackSpeedType);
        if (s.version >= 2) sequenceField = out.Reserve32();
        if (s.version >= 3) nineSliceField = out.Reserve32();
    }
    if (s.kind == 0) {
        // The short form has already written its count above; a second one would shift everything
        // after it.
        if (!countWritten) out.I32(static_cast<int32_t>(s.frames.size()));
        for (int32_t entry : s.frames) {
            if (entry < 0) {
                out.U32(0);
            } else {
                layout->entryFields.emplace_back(out.Size(), entry);
                out.U32(0);
            }
        }
        out.I32(static_cast<int32_t>(s.masks.size()));
        for (const std::vector<uint8_t>& mask : s.masks) out.Append(mask.data(), mask.size());
        out.Align(4);
    } else if (s.kind == 2 && s.skeleton) {
        WriteSkeleton(out, *s.skeleton, layout);
    } else {
        if (s.kind == 1 || s.kind == 3) {
            out.I32(s.vectorVersion);
            // The fills' entries depend on both kind and version: kind 1 at version 7 writes none
            // and at 8 does, while kind 3 starts at 1.
            if (s.vectorVersion >= (s.kind == 1 ? 8 : 1)) {
                out.I32(static_cast<int32_t>(s.frames.size()));
                for (int32_t entry : s.frames) {
                    if (entry >= 0) layout->entryFields.emplace_back(out.Size(), entry);
                    out.U32(0);
                }
            }
        }
        out.Append(s.kindData.data(), s.kindData.size());
        out.Align(4);
    }
    // Both optional blocks need their reserved field, so a nine-slice set on a version 2 sprite is
    // not written. Each branch above ends with Align(4), so this block starts on a boundary
    // without aligning itself.
    if (nineSliceField != 0 && s.nineSlice) {
        out.PatchOffset(nineSliceField, out.Size());
        const SpriteChunkNineSlice& n = *s.nineSlice;
        for (int32_t v : {n.left, n.top, n.right, n.bottom}) out.I32(v);
        out.U32(n.enabled ? 1 : 0);
        for (int32_t mode : n.tileModes) out.I32(mode);
    }
    if (sequenceField != 0 && s.sequence) {
        out.Align(4);
        out.PatchOffset(sequenceField, out.Size());
        SequenceChunk_WriteRecord(out, *s.sequence, strings);
    }
}

} // namespace

// The returned layout keeps a pointer to the writer, which must therefore outlive it and stay in
// place until the entries are patched.
SpriteChunkLayout SpriteChunk_Write(ChunkWriter& out, const std::vector<std::optional<SpriteChunkSprite>>& sprites,
                                    StringTable& strings)
{
    SpriteChunkLayout layout;
    layout.writer = &out;
    out.U32(static_cast<uint32_t>(sprites.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < sprites.size(); ++i) slots.push_back(out.Reserve32());
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        out.PatchOffset(slots[i], out.Size());
        WriteSprite(out, *sprites[i], strings, &layout);
    }
    return layout;
}

void SpriteChunk_PatchEntries(const SpriteChunkLayout& layout, uint32_t texturePageBase)
{
    for (const auto& [position, entry] : layout.entryFields)
        layout.writer->Patch32(position, TexturePageChunk_RecordOffset(texturePageBase, static_cast<uint32_t>(entry)));
}

std::vector<uint8_t> SpriteChunk_PreciseMask(const std::vector<uint8_t>& rgba, int32_t width, int32_t height,
                                             int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             uint8_t tolerance)
{
    // Rounds the box width up to whole bytes. For left 3 and right 12 the box is 10 pixels wide
    // and a row takes 17 / 8 = 2 bytes; the pixel at x = 11 has c = 8 and sets the top bit of the
    // second byte.
    const int32_t rowBytes = (right - left + 1 + 7) / 8;
    std::vector<uint8_t> mask(static_cast<size_t>(rowBytes) * static_cast<size_t>(bottom - top + 1), 0);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            // The box may reach beyond the image. Such pixels stay clear, and the test must come
            // before the pixel read.
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            // Alpha equal to the tolerance counts as clear, so tolerance 0 takes every pixel that
            // is not fully transparent.
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] <= tolerance) continue;
            const int32_t c = x - left;
            mask[static_cast<size_t>(y - top) * rowBytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c & 7));
        }
    }
    return mask;
}

std::vector<std::vector<uint8_t>> SpriteChunk_ShapeMasks(const std::vector<const std::vector<uint8_t>*>& frames,
                                                         int32_t width, int32_t height, int32_t left, int32_t top,
                                                         int32_t right, int32_t bottom, int32_t shape,
                                                         uint8_t tolerance, bool separate)
{
    std::vector<std::vector<uint8_t>> masks;
    for (const std::vector<uint8_t>* rgba : frames) {
        // Only shape 0 looks at the pixels. For the others each frame just adds one more mask, the
        // same for all of them.
        if (shape == 0) {
            masks.push_back(SpriteChunk_PreciseMask(*rgba, width, height, left, top, right, bottom, tolerance));
            continue;
        }
        // The shapes in single precision, as the engine builds them.
        const int32_t rowBytes = (right - left + 1 + 7) / 8;
        std::vector<uint8_t> mask(static_cast<size_t>(rowBytes) * static_cast<size_t>(bottom - top + 1), 0);
        const float l = float(left), t = float(top), r = float(right), b = float(bottom);
        // The half pixel extends the radius to the outer edge of the border pixels. For 0 to 9, cx
        // is 4.5 and rx is 5, so x = 0 gives dx = -0.9 and lies inside on the middle rows. It also
        // keeps the radius above 0 for a box one pixel wide.
        const float cx = (l + r) / 2, rx = cx - l + 0.5f;
        const float cy = (t + b) / 2, ry = cy - t + 0.5f;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) {
                const float dx = (float(x) - cx) / rx, dy = (float(y) - cy) / ry;
                // A shape other than 2 or 3 sets no bit and yields an empty mask.
                const bool in = shape == 2 ? dx * dx + dy * dy < 1 : (shape == 3 && std::fabs(dx) + std::fabs(dy) < 1);
                if (!in) continue;
                const int32_t c = x - left;
                mask[static_cast<size_t>(y - top) * rowBytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c & 7));
            }
        masks.push_back(std::move(mask));
    }
    // All masks cover the same box and so have equal size, which lets them be merged byte by byte
    // into the first. Without frames the list stays empty in either mode.
    if (!separate && !masks.empty()) {
        for (size_t i = 1; i < masks.size(); ++i)
            for (size_t k = 0; k < masks[0].size(); ++k) masks[0][k] |= masks[i][k];
        masks.resize(1);
    }
    return masks;
}
