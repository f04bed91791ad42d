// Sprites made from other sprites and from images at run time: copies,
// merges, frames added from a surface's pixels and one-frame sprites made
// from them. Such sprites own their frames (bitmaps, textures and entries),
// so scripts can copy, merge, save and mask them again.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Creates and extends sprites at run time from other sprites or from images. A sprite's frames
// come either from an entry list it borrows, from entries it owns, or from bitmaps out of which
// textures and entries are made; Borrows tells the first kind apart, which CopyFrom shares and
// Merge refuses to extend. Entries that are owned get copied together with the textures they use.
// Where bitmaps are added, the bitmap list and frame count must be right before textures and
// entries are made from them, and the precise masks are built after that.
bool Borrows(const CSprite& s)
{
    return s.frames != nullptr && !s.ownsEntries;
}

// The copy has memory of its own, so callers can rescale it or point it at another texture without
// changing the entry it came from.
TexturePageEntry* NewEntry(const TexturePageEntry& from)
{
    auto* e = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, false));
    *e = from;
    TexturePageEntry_AddOwned(e);
    return e;
}

// A new texture holding a copy of a texture's pixels (read back from the
// device); -1 when it cannot be read.
int32_t CopyTexture(int32_t id)
{
    TextureSlot* slot = GR_Texture_Acquire(id, false, true, true, false);
    if (slot == nullptr || slot->native == nullptr || slot->borrowed != 0) return -1;
    NativeTexture* native = slot->native;
    const int32_t w = native->width, h = native->height;
    uint8_t* pixels = NativeTexture::ReadRect(native, 0, 0, w, h);
    if (pixels == nullptr) return -1;
    // Counted in 64 bits because four bytes per pixel can pass the 32-bit size the texture call
    // takes: 32768 x 32768 gives 4294967296, one more than fits, and yields -1 instead of wrapping
    // to 0.
    const uint64_t bytes = uint64_t(uint32_t(w)) * uint32_t(h) * 4;
    const int32_t copy = bytes <= UINT32_MAX
                             ? GR_Texture_CreateFromPixels(w, h, pixels, uint32_t(bytes), SurfaceFormat_RGBA8, 0)
                             : -1;
    // The buffer read back belongs to this function, so it is released whether or not a texture
    // was made.
    MemoryManager_Free(pixels);
    return copy;
}

// Copies of the source's own entries, each pointing at the copy of the
// texture it used; the copies' textures are listed in textures.
std::vector<TexturePageEntry*> CopyOwnEntries(const CSprite& source, std::vector<int32_t>* textures)
{
    // from and textures run in parallel: the position of an old id in one is the position of its
    // copy in the other, so textures must be empty on entry. Entries on textures 5, 5 and 7 cause
    // two copies, and the first two entries share one. A failed copy is listed as -1 too and is
    // not tried again for later entries.
    std::vector<int32_t> from;
    std::vector<TexturePageEntry*> out;
    for (int32_t i = 0; i < source.ownEntryCount; ++i) {
        const TexturePageEntry* e = source.frames[i];
        // Null entries are skipped, so the result can be shorter than ownEntryCount; callers must
        // count what they got.
        if (e == nullptr) continue;
        const auto at = std::find(from.begin(), from.end(), int32_t{e->textureId});
        int32_t texture = -1;
        if (at == from.end()) {
            texture = CopyTexture(e->textureId);
            from.push_back(e->textureId);
            textures->push_back(texture);
        } else {
            texture = (*textures)[size_t(at - from.begin())];
        }
        TexturePageEntry* copy = NewEntry(*e);
        copy->textureId = static_cast<int16_t>(texture);
        out.push_back(copy);
    }
    return out;
}

// New ids go behind the present ones, whose positions stay the same: two ids plus three added fill
// slots 2 to 4 and make the count 5.
void AppendTextures(CSprite* s, const std::vector<int32_t>& added)
{
    if (added.empty()) return;
    const int32_t old = s->textureCount;
    s->textureIds = static_cast<int32_t*>(MemoryManager_Realloc(
        s->textureIds, sizeof(int32_t) * (uint64_t(old) + added.size()), __FILE__, __LINE__, false));
    for (size_t i = 0; i < added.size(); ++i) s->textureIds[size_t(old) + i] = added[i];
    s->textureCount = old + static_cast<int32_t>(added.size());
}

// A bitmap of an image as is, or with its background removed and its edges smoothed.
CBitmap32* BitmapOf(const TBitmap* image, bool removeBackground, bool smooth, bool keepAsIs)
{
    // keepAsIs overrules both other flags. The caller owns the bitmap returned and has to delete
    // it or pass it on.
    return new CBitmap32(image, keepAsIs ? false : removeBackground, keepAsIs ? false : smooth, true);
}

} // namespace

void CSprite::CopyFrom(const CSprite* source)
{
    // Checked before Free, because a sprite copied onto itself would lose the data it is about to
    // read. A source that is not a bitmap sprite leaves this one as it was.
    if (source == nullptr || source == this || source->kind != SPRITE_KIND_BITMAP) return;
    Free();
    width = source->width;
    height = source->height;
    bboxLeft = source->bboxLeft;
    bboxTop = source->bboxTop;
    bboxRight = source->bboxRight;
    bboxBottom = source->bboxBottom;
    transparent = source->transparent;
    smooth = source->smooth;
    preload = source->preload;
    bboxMode = source->bboxMode;
    collisionKind = source->collisionKind;
    originX = source->originX;
    originY = source->originY;
    frameCount = source->frameCount;
    cullRadius = source->cullRadius;

    // Which case applies depends on the source: borrowed entries are shared, owned entries without
    // bitmaps are copied with their textures, and a source with bitmaps of its own takes neither
    // branch, as its entries are made again from the copied bitmaps below.
    if (Borrows(*source)) {
        // The game data's entries stay where they are: the copy lists them too.
        frames = static_cast<TexturePageEntry**>(
            MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t(std::max(frameCount, 1)), __FILE__, __LINE__, true));
        // Only the pointers are copied. Both sprites then list the same entries, so ownsEntries
        // has to stay false here and the entries must outlive both.
        std::memcpy(frames, source->frames, sizeof(TexturePageEntry*) * uint64_t(frameCount));
        ownsEntries = false;
    } else if (source->ownsEntries && source->bitmapCount == 0) {
        std::vector<int32_t> textures;
        const std::vector<TexturePageEntry*> copies = CopyOwnEntries(*source, &textures);
        // One slot more than needed keeps the size above zero when no entry was copied.
        frames = static_cast<TexturePageEntry**>(
            MemoryManager_Alloc(sizeof(TexturePageEntry*) * (copies.size() + 1), __FILE__, __LINE__, true));
        std::copy(copies.begin(), copies.end(), frames);
        ownsEntries = true;
        ownEntryCount = static_cast<int32_t>(copies.size());
        AppendTextures(this, textures);
    }
    // Entries that are borrowed already show the frames, so in the other branch the bitmaps come
    // along without new textures or entries.
    if (frames == nullptr || ownsEntries) {
        if (source->bitmapCount > 0) {
            bitmaps = static_cast<CBitmap32**>(
                MemoryManager_Alloc(sizeof(CBitmap32*) * uint64_t(source->bitmapCount), __FILE__, __LINE__, true));
            bitmapCount = source->bitmapCount;
            // An empty slot stays empty, so that a bitmap's index remains its frame number.
            for (int32_t i = 0; i < bitmapCount; ++i)
                bitmaps[i] = source->bitmaps[i] != nullptr ? new CBitmap32(*source->bitmaps[i]) : nullptr;
            CreateFrameTextures(false, false);
            InitTexturePageEntries();
        }
    } else if (source->bitmapCount > 0) {
        bitmaps = static_cast<CBitmap32**>(
            MemoryManager_Alloc(sizeof(CBitmap32*) * uint64_t(source->bitmapCount), __FILE__, __LINE__, true));
        bitmapCount = source->bitmapCount;
        for (int32_t i = 0; i < bitmapCount; ++i)
            bitmaps[i] = source->bitmaps[i] != nullptr ? new CBitmap32(*source->bitmaps[i]) : nullptr;
    }
    BuildPreciseMasks();
    if (const CNineSliceData* from = source->nineSlice) {
        // A separate object, so later changes to the settings of one sprite do not show in the
        // other.
        auto* copy = new CNineSliceData();
        copy->left = from->left;
        copy->top = from->top;
        copy->right = from->right;
        copy->bottom = from->bottom;
        copy->enabled = from->enabled;
        std::copy(std::begin(from->tileModes), std::end(from->tileModes), std::begin(copy->tileModes));
        copy->MarkDirty();
        SetNineSlice(copy);
    }
}

void CSprite::Merge(const CSprite* source)
{
    if (source == nullptr) return;
    // A destination without frames takes the source's size, so what is added below keeps its
    // scale; otherwise the new frames are fitted to the destination.
    if (frameCount < 1) {
        width = source->width;
        height = source->height;
    }
    if (fromGameFile || Borrows(*this)) {
        ReportRuntimeError("sprite_merge() requires the destination sprite to have been either duplicated or loaded dynamically");
        return;
    }
    // What the source adds is taken before anything grows, so a sprite
    // merged into itself reads only its frames as they were.
    const int32_t added = source->frameCount;
    if (added < 1) return;
    // The destination decides the way: if it has bitmaps, the source's frames are added as
    // bitmaps, whatever form they have there.
    if (bitmaps != nullptr && bitmapCount > 0) {
        std::vector<CBitmap32*> copies;
        for (int32_t j = 0; j < added; ++j) {
            const CBitmap32* b = j < source->bitmapCount ? source->bitmaps[j] : nullptr;
            // A frame without a bitmap has one generated, and failing that a blank one stands in.
            // Each source frame thus adds exactly one bitmap: three frames merged with two always
            // give five.
            CBitmap32* copy = b != nullptr ? new CBitmap32(*b) : source->GenerateBitmapDataForFrame(j);
            if (copy == nullptr) copy = new CBitmap32(width, height, 0);
            copy->Resize(width, height);
            copies.push_back(copy);
        }
        bitmaps = static_cast<CBitmap32**>(MemoryManager_Realloc(
            bitmaps, sizeof(CBitmap32*) * (uint64_t(bitmapCount) + copies.size()), __FILE__, __LINE__, false));
        for (size_t j = 0; j < copies.size(); ++j) bitmaps[size_t(bitmapCount) + j] = copies[j];
        bitmapCount += static_cast<int32_t>(copies.size());
        frameCount = bitmapCount;
        // Both calls need the longer bitmap list and the new frameCount, so they come after those
        // are set.
        CreateFrameTextures(false, false);
        InitTexturePageEntries();
        ComputeBoundingBox();
    } else if (source->ownsEntries && source->ownEntryCount > 0) {
        // A source without width or height scales by 1 rather than divide by 0.
        const float sx = source->width > 0 ? float(width) / float(source->width) : 1.0f;
        const float sy = source->height > 0 ? float(height) / float(source->height) : 1.0f;
        std::vector<int32_t> textures;
        std::vector<TexturePageEntry*> copies = CopyOwnEntries(*source, &textures);
        for (TexturePageEntry* e : copies) {
            // These fields are in sprite units and follow the destination's size: from a 32 wide
            // source to a 64 wide sprite sx is 2, so a crop width of 20 becomes 40 and an offset
            // of 3 becomes 6. Fractions are cut off. The x, y, width and height fields stay, since
            // they address pixels in a texture copy of unchanged size.
            e->cropWidth = static_cast<int16_t>(float(e->cropWidth) * sx);
            e->cropHeight = static_cast<int16_t>(float(e->cropHeight) * sy);
            e->xOffset = static_cast<int16_t>(float(e->xOffset) * sx);
            e->yOffset = static_cast<int16_t>(float(e->yOffset) * sy);
        }
        // Borrowed lists were refused above, so without ownsEntries frames is null and counting
        // starts at 0.
        const int32_t old = ownsEntries ? ownEntryCount : 0;
        frames = static_cast<TexturePageEntry**>(MemoryManager_Realloc(
            frames, sizeof(TexturePageEntry*) * (uint64_t(old) + copies.size()), __FILE__, __LINE__, false));
        for (size_t j = 0; j < copies.size(); ++j) frames[size_t(old) + j] = copies[j];
        ownsEntries = true;
        ownEntryCount = old + static_cast<int32_t>(copies.size());
        // Grows by the entries actually copied, which can be fewer than the source's frameCount
        // when some were null.
        frameCount = ownEntryCount;
        AppendTextures(this, textures);
        // The box grows to cover both sprites, the source's sides being scaled first: a right side
        // of 31 at sx 2 counts as 62.
        bboxLeft = std::min(bboxLeft, source->bboxLeft * sx);
        bboxRight = std::max(bboxRight, source->bboxRight * sx);
        bboxTop = std::min(bboxTop, source->bboxTop * sy);
        bboxBottom = std::max(bboxBottom, source->bboxBottom * sy);
    } else {
        return;
    }
    BuildPreciseMasks();
}

void CSprite::AddFrameFromBitmap(const TBitmap* image, bool removeBackground, bool smoothEdges, bool keepAsIs)
{
    // Held by a unique_ptr so that the early return for an invalid image deletes it; release hands
    // it to the sprite's list.
    std::unique_ptr<CBitmap32> bitmap(BitmapOf(image, removeBackground, smoothEdges, keepAsIs));
    if (!bitmap->IsValid()) return;
    // The first frame sets the sprite's size, and later images are resized to it.
    if (frameCount < 1) {
        width = bitmap->GetWidth();
        height = bitmap->GetHeight();
    }
    bitmap->Resize(width, height);
    BitmapBounds opaque{};
    // Measured after Resize, so the bounds are in the sprite's own pixels, and before release,
    // which leaves the pointer null.
    bitmap->GetOpaqueBounds(&opaque);
    bitmaps = static_cast<CBitmap32**>(
        MemoryManager_Realloc(bitmaps, sizeof(CBitmap32*) * (uint64_t(bitmapCount) + 1), __FILE__, __LINE__, false));
    bitmaps[bitmapCount] = bitmap.release();
    ++bitmapCount;
    frameCount = bitmapCount;
    // Only the new frame gets a texture; the others keep theirs.
    textureIds = static_cast<int32_t*>(
        MemoryManager_Realloc(textureIds, sizeof(int32_t) * uint64_t(frameCount), __FILE__, __LINE__, false));
    // Frames that never had a texture get -1, so each id stays at its frame's index. With no
    // textures yet and a third frame added, slots 0 and 1 become -1 and slot 2 takes the new id.
    for (int32_t i = textureCount; i < frameCount - 1; ++i) textureIds[i] = -1;
    const int32_t id = GR_Texture_CreateOverBitmap(bitmaps[frameCount - 1]);
    if (id >= 0 && preload) GR_Texture_Prefetch(id);
    textureIds[frameCount - 1] = id;
    textureCount = frameCount;
    InitTexturePageEntries();
    // An automatic box already covers the earlier frames, so only the new one has to be joined in:
    // 4 to 20 with a frame spanning 2 to 18 becomes 2 to 20. The first frame has no earlier box to
    // join, and the other modes leave the result to ComputeBoundingBox.
    if (bboxMode != SPRITE_BBOX_AUTOMATIC || frameCount == 1) {
        ComputeBoundingBox();
    } else {
        bboxLeft = std::min(bboxLeft, opaque.left);
        bboxTop = std::min(bboxTop, opaque.top);
        bboxRight = std::max(bboxRight, opaque.right);
        bboxBottom = std::max(bboxBottom, opaque.bottom);
    }
    BuildPreciseMasks();
}

void CSprite::CreateFromBitmap(const TBitmap* image, int32_t collision, bool isTransparent, bool smoothEdges,
                               bool preloaded, int32_t xOrigin, int32_t yOrigin, bool keepAsIs)
{
    // isTransparent and smoothEdges serve twice: they steer how the bitmap is made and are stored
    // on the sprite. With keepAsIs the pixels are left alone, yet the sprite still records both
    // flags. The new bitmap's ownership passes to the call.
    CreateFromBitmap32(BitmapOf(image, isTransparent, smoothEdges, keepAsIs), collision, isTransparent, smoothEdges,
                       preloaded, xOrigin, yOrigin);
}

void CSprite::CreateFromBitmap32(CBitmap32* made, int32_t collision, bool isTransparent, bool smoothEdges,
                                 bool preloaded, int32_t xOrigin, int32_t yOrigin)
{
    // Takes ownership of made at once, so an invalid bitmap is deleted on return. Free comes only
    // after this check, and a failed call therefore leaves the old sprite intact.
    std::unique_ptr<CBitmap32> bitmap(made);
    if (bitmap == nullptr || !bitmap->IsValid()) return;
    Free();
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    frameCount = 1;
    bboxMode = SPRITE_BBOX_AUTOMATIC;
    collisionKind = collision;
    transparent = isTransparent;
    smooth = smoothEdges;
    preload = preloaded;
    originX = xOrigin;
    originY = yOrigin;
    bitmaps = static_cast<CBitmap32**>(MemoryManager_Alloc(sizeof(CBitmap32*), __FILE__, __LINE__, false));
    bitmaps[0] = bitmap.release();
    bitmapCount = 1;
    // Textures and entries are made from the bitmap list, so bitmaps, bitmapCount and frameCount
    // must be set by now, as must bboxMode and collisionKind for the box and masks that follow.
    CreateFrameTextures(false, false);
    InitTexturePageEntries();
    ComputeBoundingBox();
    BuildPreciseMasks();
}
