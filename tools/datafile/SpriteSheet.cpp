/*
 * Packs sprite frames into one RGBA sheet, row by row, with a texture-page record for each. A
 * first pass checks, trims and places every frame; only then is the sheet's size known, so copying
 * the pixels and filling the records takes a second pass. Trims, places and records all follow the
 * order of the frames, so a frame's index is also its record's index.
 */
#include "tools/datafile/SpriteSheet.h"

#include <algorithm>
#include <cstring>

#include "tools/datafile/ChunkWriter.h"

namespace {

struct Trim {
    int32_t x = 0, y = 0, w = 1, h = 1;
};

Trim TrimOf(const SpriteSheetFrame& f)
{
    // The bounds start inside out, so the first visible pixel sets all four; right stays -1 if
    // there is none.
    int32_t left = f.width, top = f.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) {
            if (f.rgba[(size_t(y) * f.width + x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A frame with nothing visible still takes one pixel of the sheet, so its record never has an
    // empty size.
    if (right < 0) return Trim{};
    return Trim{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

SpriteSheet SpriteSheet_Pack(const std::vector<SpriteSheetFrame>& frames, int16_t textureIndex, uint32_t maxWidth)
{
    SpriteSheet sheet;
    std::vector<Trim> trims;
    std::vector<std::pair<int32_t, int32_t>> places;
    int32_t x = 0, y = 0, rowHeight = 0, width = 1;
    for (const SpriteSheetFrame& f : frames) {
        // Sizes are stored as int16_t, hence the limit. The length check must come before TrimOf,
        // which reads the pixels by index.
        if (f.width > 32767 || f.height > 32767 || f.rgba.size() != size_t(f.width) * f.height * 4)
            throw ChunkWriteError("a sprite frame's pixels do not match its size");
        const Trim t = TrimOf(f);
        if (uint32_t(t.w) > maxWidth) throw ChunkWriteError("a sprite frame is wider than a texture page");
        // With maxWidth 10 and trimmed widths 4, 5 and 3, the second frame starts at 5 and ends
        // exactly at 10; the third would pass it and opens a new row, one pixel below the tallest
        // frame of the row before.
        if (x > 0 && uint32_t(x + t.w) > maxWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        trims.push_back(t);
        places.emplace_back(x, y);
        x += t.w + 1;
        rowHeight = std::max(rowHeight, t.h);
        // x already includes the gap after the frame, so 1 is taken off.
        width = std::max(width, x - 1);
    }
    sheet.width = uint32_t(width);
    sheet.height = uint32_t(std::max(y + rowHeight, 1));
    sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        const SpriteSheetFrame& f = frames[i];
        const Trim& t = trims[i];
        const auto [px, py] = places[i];
        // A frame without area has no pixels to copy; its one reserved pixel stays transparent.
        if (f.width > 0 && f.height > 0) {
            for (int32_t row = 0; row < t.h && t.y + row < f.height; ++row) {
                const int32_t w = std::min(t.w, f.width - t.x);
                std::memcpy(&sheet.rgba[(size_t(py + row) * sheet.width + px) * 4],
                            &f.rgba[(size_t(t.y + row) * f.width + t.x) * 4], size_t(w) * 4);
            }
        }
        TexturePageRecord r;
        r.x = int16_t(px);
        r.y = int16_t(py);
        r.width = int16_t(t.w);
        r.height = int16_t(t.h);
        r.xOffset = int16_t(t.x);
        r.yOffset = int16_t(t.y);
        r.cropWidth = int16_t(t.w);
        r.cropHeight = int16_t(t.h);
        r.untrimmedWidth = int16_t(f.width);
        r.untrimmedHeight = int16_t(f.height);
        r.texture = textureIndex;
        sheet.records.push_back(r);
    }
    return sheet;
}
