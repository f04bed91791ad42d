// A sprite's frames in their three forms (texture-page entries, textures of
// its own, bitmaps in memory) and what the engine asks of them: textures,
// masks, bounds and the bounding box under scaling.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Serves the error text of GenerateBitmapDataForFrame; a value that is not listed falls into the
// compressed wording.
const char* FormatName(uint32_t format)
{
    switch (format) {
    case SurfaceFormat_RGBA8: return "surface_rgba8unorm";
    case SurfaceFormat_R16F: return "surface_r16float";
    case SurfaceFormat_R32F: return "surface_r32float";
    case SurfaceFormat_RGBA4: return "surface_rgba4unorm";
    case SurfaceFormat_R8: return "surface_r8unorm";
    case SurfaceFormat_RG8: return "surface_rg8unorm";
    case SurfaceFormat_RGBA16F: return "surface_rgba16float";
    case SurfaceFormat_RGBA32F: return "surface_rgba32float";
    default: return "a compressed format";
    }
}

} // namespace

// Null means there is no entry to use, either because the kind has none or because the slot is
// empty. The entry stays with the sprite or the game data and is not the caller's to free.
TexturePageEntry* CSprite::GetPageEntry(int32_t frame) const
{
    if (frames == nullptr || frameCount < 1 || kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR) return nullptr;
    // Skeleton frames are checked against the entries the sprite owns and are not wrapped, so an
    // index outside them gives null. Bitmap frames wrap round instead.
    if (kind == SPRITE_KIND_SKELETON) return frame >= 0 && frame < ownEntryCount ? frames[frame] : nullptr;
    return frames[WrapFrame(frame)];
}

// Page entries decide when they exist: an empty slot gives -1 even if textureIds has a value for
// that frame. -1 stands for no texture throughout.
int32_t CSprite::GetTextureId(int32_t frame) const
{
    if (frameCount < 1 || kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR) return -1;
    if (frames != nullptr) {
        const TexturePageEntry* entry = GetPageEntry(frame);
        return entry != nullptr ? entry->textureId : -1;
    }
    const int32_t f = WrapFrame(frame);
    return textureIds != nullptr && f < textureCount ? textureIds[f] : -1;
}

// Lays the mask box out for this one call. The overload below takes a finished layout, so a caller
// asking for several frames can work it out once.
const uint8_t* CSprite::GetCollisionMask(int32_t frame) const
{
    SpriteMaskLayout layout{};
    const bool laidOut = SpriteMask_Layout(maskBox, &layout);
    return GetCollisionMask(frame, layout, laidOut);
}

// Masks built at run time win over those from the file. The returned bits belong to the sprite,
// and built ones are gone after FreeMasks.
const uint8_t* CSprite::GetCollisionMask(int32_t frame, const SpriteMaskLayout& boxLayout, bool laidOut) const
{
    if (masksBuilt && masks != nullptr && maskCount > 0) {
        if (!maskPerFrame) return masks[0].bits;
        // The remainder of a negative number is negative in C++, so the count is added back: frame
        // -1 of 4 masks is mask 3.
        int32_t m = frame % maskCount;
        if (m < 0) m += maskCount;
        return masks[m].bits;
    }
    if (fileMasks == nullptr) return nullptr;
    // A shared mask starts at the beginning of the block, so it is returned even when the box
    // could not be laid out.
    if (!maskPerFrame || fileMaskCount <= 0) return fileMasks;
    int32_t m = frame % fileMaskCount;
    if (m < 0) m += fileMaskCount;
    // Strided by the box the masks were stored over, whatever the box is now.
    if (!laidOut) return nullptr;
    // The file's masks lie back to back. With 4 masks of 512 bytes each, frame 6 wraps to mask 2
    // and starts at byte 1024.
    return fileMasks + m * boxLayout.bytes;
}

// Reads the frame's pixels back from its texture into a new bitmap of the untrimmed size, which
// the caller must delete. The frame is not wrapped, and null is returned for other kinds, an index
// out of range, or a texture that cannot be read.
CBitmap32* CSprite::GenerateBitmapDataForFrame(int32_t frame) const
{
    if (kind != SPRITE_KIND_BITMAP || frame < 0 || frame >= frameCount) return nullptr;
    TexturePageEntry whole{};
    const TexturePageEntry* entry = frames != nullptr ? frames[frame] : nullptr;
    const int32_t id = entry != nullptr ? entry->textureId : (textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1);
    TextureSlot* slot = GR_Texture_Acquire(id, false, true, true, false);
    // A stand-in lent while the real texture loads has other pixels.
    if (slot == nullptr || slot->native == nullptr || slot->borrowed) return nullptr;
    NativeTexture* texture = slot->native;
    // The pixels are copied below as 32-bit values, four bytes each, so a texture in another
    // format can't go through the same loops.
    if (texture->format != SurfaceFormat_RGBA8) {
        ReportRuntimeError("GenerateBitmapDataForFrame() - can't use texture with format %s, must be %s",
                           FormatName(texture->format), "surface_rgba8unorm");
        return nullptr;
    }
    // Without a page entry the whole texture is the frame, described by a local entry so that one
    // path serves both cases. That local is declared outside this block because the pointer to it
    // is used until the end. Sizes are capped at 32767, the most a 16-bit field holds.
    if (entry == nullptr) {
        const auto w = static_cast<int16_t>(std::min(slot->width, 32767));
        const auto h = static_cast<int16_t>(std::min(slot->height, 32767));
        whole = TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(id)};
        entry = &whole;
    }
    if (entry->width <= 0 || entry->height <= 0) return nullptr;
    // The block read here belongs to this function, so every return from now on has to free it.
    uint8_t* read = NativeTexture::ReadRect(texture, entry->x, entry->y, entry->width, entry->height);
    if (read == nullptr) return nullptr;

    const int32_t w = entry->width;
    const int32_t h = entry->height;
    // The ratio between the frame's cropped size and the size of its copy on the page. A copy 50
    // wide with a crop width of 100 gives 2; an untrimmed width of 64 then becomes 128 and an
    // offset of 5 becomes 10.
    const float sx = static_cast<float>(entry->cropWidth) / static_cast<float>(w);
    const float sy = static_cast<float>(entry->cropHeight) / static_cast<float>(h);
    // The output is never smaller than the crop, even after rounding down. The limits for placeX
    // and placeY below are therefore never negative, and the copied block stays inside the bitmap.
    const int32_t outW = std::max(static_cast<int32_t>(std::floor(entry->untrimmedWidth * sx)), int32_t{entry->cropWidth});
    const int32_t outH = std::max(static_cast<int32_t>(std::floor(entry->untrimmedHeight * sy)), int32_t{entry->cropHeight});
    int32_t placeX = static_cast<int32_t>(std::floor(entry->xOffset * sx));
    int32_t placeY = static_cast<int32_t>(std::floor(entry->yOffset * sy));
    placeX = std::max(0, std::min(placeX, outW - entry->cropWidth));
    placeY = std::max(0, std::min(placeY, outH - entry->cropHeight));
    auto* bitmap = new CBitmap32(outW, outH, 0u);
    uint32_t* out = bitmap->GetPixels();
    if (out == nullptr) {
        MemoryManager_Free(read);
        delete bitmap;
        return nullptr;
    }
    // Whatever was trimmed away stays at zero, which is fully transparent.
    std::memset(out, 0, size_t(outW) * outH * 4);
    const auto* in = reinterpret_cast<const uint32_t*>(read);
    if (entry->cropWidth == w && entry->cropHeight == h) {
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(out + size_t(placeY + y) * outW + placeX, in + size_t(y) * w, size_t(w) * 4);
    } else {
        // Nearest neighbour from the page's scaled copy back to frame pixels.
        const float fy0 = entry->yOffset * sy - std::floor(entry->yOffset * sy);
        // placeX was rounded down, so the fraction lost is carried into the source position. The
        // clamps in the loops are needed for it: a copy 50 wide scaled by 2.5 with an offset of 1
        // reaches 0.5 + 124 / 2.5 = 50.1 at its last column, one past the final source pixel.
        const float fx0 = entry->xOffset * sx - std::floor(entry->xOffset * sx);
        for (int32_t y = 0; y < entry->cropHeight; ++y) {
            const int32_t srcY = std::min(static_cast<int32_t>(fy0 + y / sy), h - 1);
            for (int32_t x = 0; x < entry->cropWidth; ++x) {
                const int32_t srcX = std::min(static_cast<int32_t>(fx0 + x / sx), w - 1);
                out[size_t(placeY + y) * outW + placeX + x] = in[size_t(srcY) * w + srcX];
            }
        }
    }
    MemoryManager_Free(read);
    return bitmap;
}

// Changes the bitmaps in memory first and then remakes the textures and entries from them. Both
// sprites must own their page entries if they have any; entries borrowed from the game data are
// refused with an error.
void CSprite::SetAlphaFromSprite(const CSprite* source)
{
    if (source == nullptr || source->frameCount < 1) return;
    if (frames != nullptr && !ownsEntries) {
        ReportRuntimeError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
        return;
    }
    if (source->frames != nullptr && !source->ownsEntries) {
        ReportRuntimeError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    // Without bitmaps of its own the destination has no pixels to change,
    // and remaking its textures from none would drop its frames.
    if (bitmaps == nullptr || bitmapCount < 1) return;
    for (int32_t i = 0; i < bitmapCount; ++i) {
        // A source with fewer frames is repeated: with 3 source frames, destination frame 4 takes
        // its alpha from frame 1.
        const int32_t j = i % source->frameCount;
        std::unique_ptr<CBitmap32> readBack;
        const CBitmap32* alpha = source->bitmaps != nullptr && j < source->bitmapCount ? source->bitmaps[j] : nullptr;
        if (alpha == nullptr) {
            // Read back from the texture only when the source keeps no bitmap for this frame. The
            // unique_ptr frees that copy at the end of the pass, while a bitmap of the source's
            // own is left alone.
            readBack.reset(source->GenerateBitmapDataForFrame(j));
            alpha = readBack.get();
        }
        if (bitmaps[i] != nullptr) bitmaps[i]->SetAlphaFromBitmap(alpha);
    }
    // Textures must come before entries, because each entry copies its texture id from textureIds.
    CreateFrameTextures(false, false);
    InitTexturePageEntries();
}

// On failure it returns false with the frames before the failed one filled in and the others null;
// bitmapCount already equals frameCount, so readers of the array must test each slot.
bool CSprite::GenerateFrameBitmaps()
{
    if (kind != SPRITE_KIND_BITMAP || frameCount < 1) return false;
    for (int32_t i = 0; i < bitmapCount; ++i) delete bitmaps[i];
    bitmaps = static_cast<CBitmap32**>(
        MemoryManager_Realloc(bitmaps, sizeof(CBitmap32*) * uint64_t(frameCount), __FILE__, __LINE__, true));
    bitmapCount = frameCount;
    // All slots are cleared before any is filled, because the loop below can stop early and would
    // otherwise leave pointers to the deleted bitmaps behind.
    for (int32_t i = 0; i < frameCount; ++i) bitmaps[i] = nullptr;
    for (int32_t i = 0; i < frameCount; ++i) {
        bitmaps[i] = GenerateBitmapDataForFrame(i);
        if (bitmaps[i] == nullptr) return false;
    }
    return true;
}

// Converts only what is already in memory and reads nothing back from a texture, so
// GenerateFrameBitmaps has to fill the array first for a sprite that has no bitmaps.
TBitmap* CSprite::GetFrameBitmapForSave(int32_t frame) const
{
    if (kind != SPRITE_KIND_BITMAP || bitmaps == nullptr || frame < 0 || frame >= bitmapCount) return nullptr;
    return bitmaps[frame] != nullptr ? bitmaps[frame]->ToTBitmap() : nullptr;
}

void CSprite::GetFrameBounds(int32_t frame, BitmapBounds* out) const
{
    *out = BitmapBounds{0, 0, 0, 0};
    if (frame < 0 || frame >= frameCount || kind != SPRITE_KIND_BITMAP) return;
    // With page entries the trimmed rectangle stands in for the opaque area and no pixels are
    // looked at: offset 4 and width 20 give 4 to 24.
    if (frames != nullptr) {
        const TexturePageEntry* e = frames[frame];
        if (e == nullptr) return;
        *out = BitmapBounds{float(e->xOffset), float(e->yOffset), float(e->xOffset + e->width),
                            float(e->yOffset + e->height)};
        return;
    }
    if (bitmaps != nullptr && frame < bitmapCount && bitmaps[frame] != nullptr) bitmaps[frame]->GetOpaqueBounds(out);
}

// The result is relative to the origin and ignores rotation. Stored edges are whole pixels, so 1
// is added to the right and bottom to scale the full extent; wholePixel takes 1 off again at the
// end. A box from 0 to 15 with origin 4 at scale 2 gives -8 to 24, or 23 with wholePixel.
void CSprite::GetScaledBoundingBox(float xscale, float yscale, bool wholePixel, BitmapBounds* out) const
{
    const float e = wholePixel ? 1.0f : 0.0f;
    const float L = bboxLeft;
    const float T = bboxTop;
    const float R = bboxRight + 1;
    const float B = bboxBottom + 1;
    const float ax = std::fabs(xscale);
    const float ay = std::fabs(yscale);
    float left, top, right, bottom;
    if (!NineSliceEnabled()) {
        left = (L - originX) * ax;
        top = (T - originY) * ay;
        right = (R - originX) * ax;
        bottom = (B - originY) * ay;
    } else {
        const int32_t ei = static_cast<int32_t>(e);
        const bool whole = L == 0 && T == 0 && static_cast<int32_t>(R) == width - 1 + ei &&
                           static_cast<int32_t>(B) == height - 1 + ei;
        if (whole) {
            left = 0;
            top = 0;
            right = ax * R;
            bottom = ay * B;
        } else {
            // Through the slices: borders keep their pixel size, the centre stretches.
            auto map = [](float v, float size, float scale, float lead, float trail) {
                // With size 64, borders of 16 and scale 2 the target is 128 and the centre grows
                // from 32 to 96, so 40 maps to 16 + 24 * 96 / 32 = 88 and 64 maps to 128.
                const float target = size * scale;
                const float leadBorder = std::min(lead, target);
                const float centre = std::max(target - lead - trail, 0.0f);
                float mapped;
                if (v < lead) mapped = v;
                else if (v >= size - trail) mapped = v - (size - trail) + leadBorder + centre;
                else mapped = size - lead - trail > 0 ? leadBorder + (v - lead) * centre / (size - lead - trail) : leadBorder;
                // Needed when the target is too small for both borders: at scale 0.25 the target
                // is 16, yet an edge at 64 would come out at 32.
                return std::min(std::max(mapped, 0.0f), target);
            };
            left = map(L, float(width), ax, float(nineSlice->left), float(nineSlice->right));
            right = map(R, float(width), ax, float(nineSlice->left), float(nineSlice->right));
            top = map(T, float(height), ay, float(nineSlice->top), float(nineSlice->bottom));
            bottom = map(B, float(height), ay, float(nineSlice->top), float(nineSlice->bottom));
        }
        // The nine-slice edges were measured from the sprite's top left corner, so the scaled
        // origin comes off here. The branch without slices has already subtracted it.
        left -= originX * ax;
        right -= originX * ax;
        top -= originY * ay;
        bottom -= originY * ay;
    }
    // Sizes were worked out with absolute scales, and the sign is applied here as a mirror about
    // the origin. That turns -8 to 24 into 8 to -24, which the swaps below put back in order
    // before the whole-pixel step is taken off the larger edge.
    if (xscale < 0) {
        left = -left;
        right = -right;
    }
    if (yscale < 0) {
        top = -top;
        bottom = -bottom;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    *out = BitmapBounds{left, top, right - e, bottom - e};
}

// Rebuilds one owned entry per bitmap, each covering its whole texture. With no bitmaps it leaves
// frames null, and lookups then go to textureIds.
void CSprite::InitTexturePageEntries()
{
    if (frames != nullptr && !ownsEntries) return; // borrowed from the game data
    if (ownsEntries && frames != nullptr) {
        for (int32_t i = 0; i < ownEntryCount; ++i) {
            // An owned entry was announced with TexturePageEntry_AddOwned, so it is withdrawn
            // before its memory goes.
            TexturePageEntry_RemoveOwned(frames[i]);
            MemoryManager_Free(frames[i]);
        }
    }
    MemoryManager_Free(frames);
    frames = nullptr;
    ownEntryCount = 0;
    if (bitmapCount <= 0) return;
    frames = static_cast<TexturePageEntry**>(
        MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t(bitmapCount), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < bitmapCount; ++i) {
        auto* e = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
        const CBitmap32* b = bitmaps[i];
        const auto w = static_cast<int16_t>(b != nullptr ? std::min(b->GetWidth(), 32767) : 1);
        const auto h = static_cast<int16_t>(b != nullptr ? std::min(b->GetHeight(), 32767) : 1);
        // The id is copied, not looked up later, so this has to run again whenever
        // CreateFrameTextures has made new textures. An empty bitmap slot still gets an entry, one
        // pixel square, to keep entry and frame numbers in step.
        const auto id = static_cast<int16_t>(textureIds != nullptr && i < textureCount ? textureIds[i] : -1);
        *e = TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, id};
        frames[i] = e;
        TexturePageEntry_AddOwned(e);
    }
    ownEntryCount = bitmapCount;
    ownsEntries = true;
}

// Frees the old textures before anything else, then stops if the entries are borrowed or there are
// no bitmaps. Otherwise there is one texture id per bitmap.
void CSprite::CreateFrameTextures(bool raw, bool dds)
{
    FreeFrameTextures();
    if (frames != nullptr && !ownsEntries) return;
    if (bitmapCount <= 0) return;
    textureIds = static_cast<int32_t*>(
        MemoryManager_Realloc(textureIds, sizeof(int32_t) * uint64_t(bitmapCount), __FILE__, __LINE__, false));
    textureCount = bitmapCount;
    for (int32_t i = 0; i < bitmapCount; ++i) {
        CBitmap32* b = bitmaps[i];
        // A missing bitmap, or a texture that could not be made, keeps its place in the array, so
        // the index is still the frame number.
        int32_t id = -1;
        if (b != nullptr && raw) {
            uint32_t bytes = 0;
            const uint32_t* data = b->GetData(&bytes);
            id = GR_Texture_CreateFromPixels(b->GetWidth(), b->GetHeight(), data, bytes, frameFormat,
                                             128u + (dds ? 256u : 0u));
        } else if (b != nullptr) {
            // The frame's texture draws the bitmap the sprite keeps: a copy
            // of its own would double every frame (a 2048-square font page
            // baked at start-up is 16 MB).
            id = GR_Texture_CreateOverBitmap(b);
        }
        textureIds[i] = id;
        if (id >= 0 && preload) GR_Texture_Prefetch(id);
    }
}

// The array and its count are kept with each id set to -1, so a second call frees nothing twice
// and lookups report no texture.
void CSprite::FreeFrameTextures()
{
    for (int32_t i = 0; textureIds != nullptr && i < textureCount; ++i) {
        if (textureIds[i] != -1) GR_Texture_FreeNative(textureIds[i]);
        textureIds[i] = -1;
    }
}

void CSprite::FreeMasks()
{
    // Only masks built at run time are freed. The file's masks are left, and GetCollisionMask
    // falls back to them once masks is null.
    if (!masksBuilt) return;
    for (int32_t i = 0; i < maskCount; ++i) MemoryManager_Free(masks[i].bits);
    MemoryManager_Free(masks);
    masks = nullptr;
    maskCount = 0;
    masksBuilt = false;
}

void CSprite::ComputeBoundingBox()
{
    // Runs ahead of the early returns so that the cull radius follows the size and origin in every
    // mode, manual boxes included.
    ComputeCullRadius();
    if (bboxMode == SPRITE_BBOX_MANUAL) return;
    // Opaque sprites and full mode need no pixels read. The edges are inclusive, so a sprite 32
    // wide ends at 31.
    if (!transparent || bboxMode == SPRITE_BBOX_FULL) {
        bboxLeft = bboxTop = 0;
        bboxRight = float(width - 1);
        bboxBottom = float(height - 1);
        return;
    }
    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    if (frameCount < 1 || bitmaps == nullptr) return;
    // Starts inside out so that the first bitmap sets every edge. Frames covering 4 to 20 and 10
    // to 27 on a sprite 32 wide give 4 to 27, one box for all frames.
    float left = float(width - 1), top = float(height - 1), right = 0, bottom = 0;
    for (int32_t i = 0; i < bitmapCount; ++i) {
        if (bitmaps[i] == nullptr) continue;
        BitmapBounds b;
        bitmaps[i]->GetOpaqueBounds(&b);
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
    bboxLeft = left;
    bboxTop = top;
    bboxRight = right;
    bboxBottom = bottom;
}

// The distance from the origin to the farthest corner, rounded up. A 64 by 32 sprite with its
// origin at 16, 16 has its far corners 48 and 16 away, which is 50.6 and becomes 51. It must be
// redone when size or origin change, or Culled tests a stale radius.
void CSprite::ComputeCullRadius()
{
    // Squares as doubles: a side and an origin from the file may lie 2^32
    // apart, whose square overflows even 64 bits.
    const double ox = originX;
    const double oy = originY;
    const double dx[2] = {ox, width - ox};
    const double dy[2] = {oy, height - oy};
    double radius = 0.0;
    for (double a : dx)
        for (double b : dy) radius = std::max(radius, std::ceil(std::sqrt(a * a + b * b)));
    // Capped because converting a double beyond the int32_t range is undefined.
    cullRadius = radius >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(radius);
}

// The sprite keeps the array and its bitmaps from here on. Pointers it held before are
// overwritten, not freed, and width and height must already be set, as the bounding box is
// computed from them.
void CSprite::AdoptFrames(CBitmap32** frameBitmaps, int32_t count, int32_t collision, int32_t xOrigin, int32_t yOrigin)
{
    bitmaps = frameBitmaps;
    bitmapCount = count;
    frameCount = count;
    bboxMode = SPRITE_BBOX_AUTOMATIC;
    // Set before the textures are made, because CreateFrameTextures reads it to decide on
    // prefetching.
    preload = true;
    collisionKind = collision;
    originX = xOrigin;
    originY = yOrigin;
    // The order matters: entries copy the texture ids made here, and the bounding box reads the
    // bitmaps and origin stored above.
    CreateFrameTextures(false, false);
    InitTexturePageEntries();
    ComputeBoundingBox();
    BuildPreciseMasks();
}
