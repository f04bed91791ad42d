// Collision masks and boxes of sprites: building them from frame pixels or
// shapes, decoding stored run-length masks, the box setters, and the
// point-in-mask test every precise collision ends in.

#include "engine/Files/Sprite/Sprite_Mask.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The alpha is left in the top byte and not shifted down, so 0x80123456 gives 0x80000000. A
// tolerance compared with it must be on the same scale: 0x7F000000 lets alpha 0x80 and up pass,
// while any value from 0 to 0x00FFFFFF lets every nonzero alpha pass.
uint32_t Alpha(uint32_t pixel)
{
    return pixel & 0xFF000000u;
}

// True when the frames are page entries the sprite does not own. The builders below make no masks
// from such a sprite's pixels.
bool Borrowed(const CSprite& s)
{
    return s.frames != nullptr && !s.ownsEntries;
}

// A float truncated towards zero, or false when it has no int value.
bool Truncate(double v, int32_t* out)
{
    // The open limits admit values whose fraction is cut off into range, such as -2147483648.5.
    // The test is written negated so that NaN, which fails every comparison, is refused too.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// Gives each mask a buffer of its own. The size comes from SpriteMask_Layout, which has already
// refused anything above SpriteMask_MaxBytes. LoadCompressedMasks and the import only add bits or
// fill part of a buffer, so they rely on it starting out zeroed.
SpriteMask* AllocateMasks(int32_t count, int64_t bytes)
{
    auto* masks = static_cast<SpriteMask*>(
        MemoryManager_Alloc(sizeof(SpriteMask) * uint64_t(count), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < count; ++i) {
        masks[i].byteSize = static_cast<int32_t>(bytes);
        masks[i].bits = static_cast<uint8_t*>(MemoryManager_Alloc(uint64_t(bytes), __FILE__, __LINE__, true));
    }
    return masks;
}

// The tight box of pixels whose alpha passes the test; false when none does.
template <typename Passes>
bool PixelBounds(const CBitmap32& b, Passes&& passes, int32_t* l, int32_t* t, int32_t* r, int32_t* bottom)
{
    uint32_t size = 0;
    const uint32_t* p = b.GetData(&size);
    if (p == nullptr || !b.IsValid()) return false;
    const int32_t w = b.GetWidth(), h = b.GetHeight();
    bool any = false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (!passes(p[int64_t{y} * w + x])) continue;
            // The first passing pixel seeds all four edges, so the caller's variables need no
            // starting value; they stay untouched when the result is false. The edges are
            // inclusive.
            if (!any) {
                *l = *r = x;
                *t = *bottom = y;
                any = true;
                continue;
            }
            *l = std::min(*l, x);
            *r = std::max(*r, x);
            *t = std::min(*t, y);
            *bottom = std::max(*bottom, y);
        }
    return any;
}

// One nine-slice axis: the drawn, scaled coordinate back into the image.
// part 0 is the leading border, 1 the centre, 2 the trailing border; mode is
// the tile mode of the slice the point falls in. False when it falls in a
// tile that is not drawn.
bool NineSliceAxis(float* v, float scale, float lead, float trail, float size, int32_t part, int32_t mode)
{
    // Borders keep their pixel size when the sprite is scaled, so in the incoming coordinate,
    // which is already divided by the scale, each is only lead / scale or trail / scale wide. With
    // size 32, borders of 8 and scale 2, the centre covers 24 units here but just 16 image pixels.
    const float centre = size - trail / scale - lead / scale;
    const float span = size - trail - lead; // the centre in image pixels
    if (part == 0) {
        *v = *v * scale;
    } else if (part == 2) {
        // The trailing border is measured back from the far edge: with size 32 and scale 2, 30
        // lies 2 units from the end, which is 4 image pixels, giving 28.
        const float back = centre < 0 ? size - *v - centre : size - *v;
        *v = size - back * scale;
    } else if (mode != NineSlice_Stretch) {
        *v = (*v - lead / scale) * scale;
        // A border that covers the image leaves no centre to repeat.
        if (scale > 1 && span > 0) {
            // Continuing with size 32, borders 8 and scale 2: 14 is (14 - 4) * 2 = 20 pixels into
            // the centre, so tile 1 of a 16-pixel span. Repeat gives 4 + 8 = 12, mirror flips the
            // odd tile to 12 + 8 = 20, and once has nothing drawn there. Stretch would give 10 /
            // 24 * 16 + 8, about 14.7. At a scale of 1 or less the centre never outgrows its span,
            // so no tile is counted.
            const double tiles = double(*v) / span;
            // Also keeps the cast to int64_t below within range; NaN is refused as well.
            if (!(tiles < 1e15 && tiles > -1e15)) return false; // far past any drawn tile
            const int64_t n = static_cast<int64_t>(tiles);
            if (n > 0) {
                if (mode == NineSlice_Once) return false;
                if (mode == NineSlice_Repeat) *v -= static_cast<float>(n) * span;
                if (mode == NineSlice_Mirror) {
                    *v -= static_cast<float>(n) * span;
                    if ((n & 1) != 0) *v = span - *v;
                }
            }
        }
        *v += lead;
    } else {
        *v = (centre > 0 ? (*v - lead / scale) / centre : 0.0f) * span + lead;
    }
    return true;
}

} // namespace

// Turns a box with inclusive float edges into the whole-pixel grid a mask is stored on. Each row
// starts on a new byte: edges 2 to 17 make 16 columns and 2 bytes a row, 2 to 18 make 17 columns
// and 3 bytes. On failure the output is all zeros, and callers then build or read no mask.
bool SpriteMask_Layout(const SpriteMaskBox& box, SpriteMaskLayout* out)
{
    *out = SpriteMaskLayout{0, 0, 0, 0, 0, 0};
    int32_t left = 0, top = 0, width = 0, height = 0;
    if (!Truncate(box.left, &left) || !Truncate(box.top, &top)) return false;
    // Subtracted as doubles, so large float edges do not lose the + 1.
    if (!Truncate(static_cast<double>(box.right) - box.left + 1.0, &width) ||
        !Truncate(static_cast<double>(box.bottom) - box.top + 1.0, &height))
        return false;
    if (width <= 0 || height <= 0) return false;
    const int64_t rowBytes = (int64_t{width} + 7) >> 3;
    const int64_t bytes = rowBytes * height;
    if (bytes > SpriteMask_MaxBytes) return false;
    *out = SpriteMaskLayout{left, top, width, height, static_cast<int32_t>(rowBytes), bytes};
    return true;
}

// The half pixel added to each radius carries the ellipse to the outer edge of the border pixels.
// A box 0 to 15 has centre 7.5 and radius 8: point (0, 7) gives about 0.88 and is inside, corner
// (0, 0) gives about 1.76 and is not. A one-pixel box still has radius 0.5 and contains its pixel.
bool SpriteMask_InEllipse(const SpriteMaskBox& box, float x, float y)
{
    const float cx = (box.left + box.right) / 2, rx = cx - box.left + 0.5f;
    const float cy = (box.top + box.bottom) / 2, ry = cy - box.top + 0.5f;
    // Refuses an inverted box or NaN edges before the divisions.
    if (!(rx > 0 && ry > 0)) return false;
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy < 1;
}

// Same centre and radii as the ellipse, but the two distances are added without squaring. In a box
// 0 to 15, (1, 7) gives 0.8125 + 0.0625 = 0.875 and is inside; (0, 7) gives exactly 1 and is
// outside, because the comparison is strict.
bool SpriteMask_InDiamond(const SpriteMaskBox& box, float x, float y)
{
    const float cx = (box.left + box.right) / 2, rx = cx - box.left + 0.5f;
    const float cy = (box.top + box.bottom) / 2, ry = cy - box.top + 0.5f;
    if (!(rx > 0 && ry > 0)) return false;
    return std::fabs((x - cx) / rx) + std::fabs((y - cy) / ry) < 1;
}

// Fills one mask over the sprite's current box, so the box must be final before this is called.
// The mask is cleared, the shape's bits are set, then the bits of merge are added. merge must be a
// different buffer of at least the same size, since clearing the mask would wipe it otherwise.
void CSprite::BuildFrameMask(const uint8_t* merge, SpriteMask* mask, const CBitmap32* bitmap, int32_t shape,
                             uint32_t tolerance) const
{
    const SpriteMaskBox box{bboxLeft, bboxTop, bboxRight, bboxBottom};
    SpriteMaskLayout layout;
    if (mask == nullptr || mask->bits == nullptr || !SpriteMask_Layout(box, &layout)) return;
    // A mask allocated for a smaller box is filled only as far as it reaches; the set lambda
    // checks the same limit.
    const int64_t bytes = std::min<int64_t>(layout.bytes, mask->byteSize);
    std::memset(mask->bits, 0, size_t(bytes));
    auto set = [&](int32_t column, int32_t row) {
        // Bit 7 is the leftmost pixel: with 2 bytes a row, column 10 of row 1 is byte 2 + 1 = 3,
        // bit 0x80 >> 2 = 0x20.
        const int64_t at = int64_t{row} * layout.rowBytes + (column >> 3);
        if (at < bytes) mask->bits[at] |= static_cast<uint8_t>(0x80u >> (column & 7));
    };
    if (shape == SPRITE_MASK_PRECISE) {
        uint32_t size = 0;
        const uint32_t* pixels = bitmap != nullptr && bitmap->IsValid() ? bitmap->GetData(&size) : nullptr;
        // Pixels are found in the bitmap by its own width, and columns or
        // rows the bitmap lacks (a manual box past its edge) stay clear.
        const int32_t bw = pixels != nullptr ? bitmap->GetWidth() : 0;
        const int32_t bh = pixels != nullptr ? bitmap->GetHeight() : 0;
        for (int32_t row = 0; row < layout.height; ++row) {
            const int64_t y = int64_t{layout.top} + row;
            if (y < 0 || y >= bh) continue;
            for (int32_t column = 0; column < layout.width; ++column) {
                const int64_t x = int64_t{layout.left} + column;
                if (x < 0 || x >= bw) continue;
                if (Alpha(pixels[y * bw + x]) > tolerance) set(column, row);
            }
        }
    } else if (shape == SPRITE_MASK_ELLIPSE || shape == SPRITE_MASK_DIAMOND) {
        for (int32_t row = 0; row < layout.height; ++row)
            for (int32_t column = 0; column < layout.width; ++column) {
                // The shape tests measure against the box in sprite coordinates, so the box corner
                // is added back to the column and row.
                const auto x = static_cast<float>(int64_t{layout.left} + column);
                const auto y = static_cast<float>(int64_t{layout.top} + row);
                const bool in = shape == SPRITE_MASK_ELLIPSE ? SpriteMask_InEllipse(box, x, y)
                                                             : SpriteMask_InDiamond(box, x, y);
                if (in) set(column, row);
            }
    }
    if (merge != nullptr)
        for (int64_t i = 0; i < bytes; ++i) mask->bits[i] |= merge[i];
}

// Sets the box first, from the mode, and then lays the masks out over it. Without separate masks
// all frames end up with the same union. The shape, tolerance and sharing are kept in the sprite
// so that RebuildMasks can repeat the build when the box changes.
void CSprite::CreateCollisionMask(bool separate, int32_t mode, const SpriteMaskBox& rect, int32_t shape,
                                  uint32_t tolerance)
{
    if (kind != SPRITE_KIND_BITMAP) return;
    FreeMasks();
    if (Borrowed(*this)) return;

    // The pixels: the sprite's own bitmaps, else ones read back from its
    // textures for this build only.
    std::vector<std::unique_ptr<CBitmap32>> temporary;
    const bool own = bitmaps != nullptr && bitmapCount > 0;
    // Only a full or manual box with a rectangle shape needs no pixels, and skips reading textures
    // back. Null results are stored too, so that position i stays frame i.
    if (!own && !(mode != SPRITE_BBOX_AUTOMATIC && shape == SPRITE_MASK_RECTANGLE)) {
        for (int32_t i = 0; i < frameCount; ++i) temporary.emplace_back(GenerateBitmapDataForFrame(i));
    }
    auto frameBitmap = [&](int32_t i) -> const CBitmap32* {
        if (own) return i < bitmapCount ? bitmaps[i] : nullptr;
        return size_t(i) < temporary.size() ? temporary[size_t(i)].get() : nullptr;
    };

    bboxMode = mode;
    if (mode == SPRITE_BBOX_FULL) {
        bboxLeft = bboxTop = 0;
        bboxRight = float(width - 1);
        bboxBottom = float(height - 1);
    } else if (mode == SPRITE_BBOX_MANUAL) {
        // An ellipse or diamond is computed from the box alone, so its box may reach outside the
        // image. Other shapes are held to the image: at width 32, a left of -3 becomes 0 and a
        // right of 40 becomes 31.
        if (shape == SPRITE_MASK_ELLIPSE || shape == SPRITE_MASK_DIAMOND) {
            bboxLeft = rect.left;
            bboxTop = rect.top;
            bboxRight = rect.right;
            bboxBottom = rect.bottom;
        } else {
            auto clamp = [](float v, int32_t size) { return v < 0 ? 0.0f : std::min(v, float(size - 1)); };
            bboxLeft = clamp(rect.left, width);
            bboxTop = clamp(rect.top, height);
            bboxRight = clamp(rect.right, width);
            bboxBottom = clamp(rect.bottom, height);
        }
    } else {
        // The extreme starting values let any visible frame replace them. If none does, l stays
        // above r and the box becomes the single pixel at 0, 0.
        float l = FLT_MAX, t = FLT_MAX, r = -FLT_MAX, b = -FLT_MAX;
        for (int32_t i = 0; i < frameCount; ++i) {
            const CBitmap32* bitmap = frameBitmap(i);
            int32_t fl, ft, fr, fb;
            if (bitmap == nullptr ||
                !PixelBounds(*bitmap, [&](uint32_t p) { return Alpha(p) > tolerance; }, &fl, &ft, &fr, &fb))
                continue;
            l = std::min(l, float(fl));
            t = std::min(t, float(ft));
            r = std::max(r, float(fr));
            b = std::max(b, float(fb));
        }
        if (l > r) l = t = r = b = 0;
        bboxLeft = l;
        bboxTop = t;
        bboxRight = r;
        bboxBottom = b;
        // Each frame's entry shrinks to its visible pixels.
        if (ownsEntries && own && frames != nullptr) {
            for (int32_t i = 0; i < frameCount && i < ownEntryCount; ++i) {
                TexturePageEntry* e = frames[i];
                const CBitmap32* bitmap = frameBitmap(i);
                if (e == nullptr || bitmap == nullptr) continue;
                int32_t fl = 0, ft = 0, fr = 0, fb = 0;
                // Any nonzero alpha counts here, whatever the tolerance, which belongs to
                // collision only; cropping by it would drop faint pixels from the entry.
                if (PixelBounds(*bitmap, [](uint32_t p) { return Alpha(p) != 0; }, &fl, &ft, &fr, &fb)) {
                    e->x = static_cast<int16_t>(e->x + fl);
                    e->y = static_cast<int16_t>(e->y + ft);
                    e->xOffset = static_cast<int16_t>(fl);
                    e->yOffset = static_cast<int16_t>(ft);
                    // Both edges are inclusive, hence the + 1: pixels 4 to 11 are 8 wide.
                    e->width = e->cropWidth = static_cast<int16_t>(fr - fl + 1);
                    e->height = e->cropHeight = static_cast<int16_t>(fb - ft + 1);
                } else {
                    e->xOffset = e->yOffset = 0;
                    e->width = e->cropWidth = 1;
                    e->height = e->cropHeight = 1;
                }
            }
        }
    }
    // A rectangle is fully described by its box, and PointInMask accepts every point when it is
    // given no bits.
    if (shape == SPRITE_MASK_RECTANGLE) return;

    SpriteMaskLayout layout;
    if (frameCount < 1 || !SpriteMask_Layout(SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom}, &layout))
        return;
    maskCount = frameCount;
    masks = AllocateMasks(maskCount, layout.bytes);
    // Shared masks: every frame sees the union of all frames.
    for (int32_t i = 0; i < maskCount; ++i) {
        // When shared, each mask takes in the one before it: frames A, B, C give A, A|B, A|B|C.
        // Only the last holds the full union, so it is copied back over the earlier ones
        // afterwards. The frames must be built in ascending order for this.
        BuildFrameMask(separate || i == 0 ? nullptr : masks[i - 1].bits, &masks[i], frameBitmap(i), shape, tolerance);
    }
    if (!separate) {
        for (int32_t i = 0; i + 1 < maskCount; ++i)
            std::memcpy(masks[i].bits, masks[maskCount - 1].bits, size_t(layout.bytes));
    }
    maskPerFrame = separate;
    masksBuilt = true;
    // The box the bits are laid out over is kept apart from the sprite's box, which can change
    // while the masks stay.
    maskBox = SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom};
    maskShape = shape;
    maskTolerance = tolerance;
}

// Builds one mask per frame from the sprite's own bitmaps; unlike CreateCollisionMask it does not
// read textures back. Old masks go first, so a sprite that fails one of the tests is left without
// any.
void CSprite::BuildPreciseMasks()
{
    FreeMasks();
    if (collisionKind != SPRITE_COLLISION_PRECISE || !transparent || kind != SPRITE_KIND_BITMAP) return;
    if (frameCount < 1 || bitmaps == nullptr || bitmapCount < 1 || Borrowed(*this)) return;
    SpriteMaskLayout layout;
    if (!SpriteMask_Layout(SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom}, &layout)) return;
    maskCount = frameCount;
    masks = AllocateMasks(maskCount, layout.bytes);
    for (int32_t i = 0; i < maskCount; ++i)
        BuildFrameMask(nullptr, &masks[i], i < bitmapCount ? bitmaps[i] : nullptr, SPRITE_MASK_PRECISE, 0x00FFFFFFu);
    maskPerFrame = true;
    masksBuilt = true;
    maskBox = SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom};
    maskShape = SPRITE_MASK_PRECISE;
    // Recorded as 0 although the build used 0x00FFFFFF: the low 24 bits of Alpha's result are
    // clear, so both accept the same pixels and a rebuild gives the same masks.
    maskTolerance = 0;
}

// Makes the masks again after a change of box, with the settings of the last build, or by the
// precise default when there was none. An empty or oversized box leaves the sprite without masks.
void CSprite::RebuildMasks()
{
    // Stored masks of the game data stay as they are, laid out over the box
    // they were stored with.
    if (Borrowed(*this) || kind != SPRITE_KIND_BITMAP) return;
    if (!masksBuilt) {
        BuildPreciseMasks();
        return;
    }
    // Read before FreeMasks, so the rebuild does not depend on what that leaves in these fields.
    const bool separate = maskPerFrame;
    const int32_t shape = maskShape;
    const uint32_t tolerance = maskTolerance;
    const bool own = bitmaps != nullptr && bitmapCount > 0;
    FreeMasks();
    SpriteMaskLayout layout;
    if (frameCount < 1 || !SpriteMask_Layout(SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom}, &layout))
        return;
    std::vector<std::unique_ptr<CBitmap32>> temporary;
    // Ellipses and diamonds need no pixels, so only a precise build pays for reading textures
    // back.
    if (!own && shape == SPRITE_MASK_PRECISE)
        for (int32_t i = 0; i < frameCount; ++i) temporary.emplace_back(GenerateBitmapDataForFrame(i));
    maskCount = frameCount;
    masks = AllocateMasks(maskCount, layout.bytes);
    for (int32_t i = 0; i < maskCount; ++i) {
        const CBitmap32* bitmap = own ? (i < bitmapCount ? bitmaps[i] : nullptr)
                                      : (size_t(i) < temporary.size() ? temporary[size_t(i)].get() : nullptr);
        BuildFrameMask(separate || i == 0 ? nullptr : masks[i - 1].bits, &masks[i], bitmap, shape, tolerance);
    }
    if (!separate) {
        for (int32_t i = 0; i + 1 < maskCount; ++i)
            std::memcpy(masks[i].bits, masks[maskCount - 1].bits, size_t(layout.bytes));
    }
    maskPerFrame = separate;
    masksBuilt = true;
    maskBox = SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom};
    maskShape = shape;
    maskTolerance = tolerance;
}

// Takes effect only in manual mode. The edges are not clamped to the image; precise mask bits
// beyond it simply stay clear. An unchanged box returns early and saves the rebuild.
void CSprite::SetBBox(const SpriteMaskBox& rect)
{
    if (bboxMode != SPRITE_BBOX_MANUAL) return;
    if (rect.left == bboxLeft && rect.top == bboxTop && rect.right == bboxRight && rect.bottom == bboxBottom) return;
    bboxLeft = rect.left;
    bboxTop = rect.top;
    bboxRight = rect.right;
    bboxBottom = rect.bottom;
    // The bits are addressed relative to the box, so moving an edge makes the old masks unusable
    // for the new box. Borrowed sprites keep theirs, which stay readable through maskBox.
    RebuildMasks();
}

void CSprite::SetBBoxMode(int32_t mode)
{
    // The range test relies on automatic being the lowest mode and manual the highest.
    if (mode < SPRITE_BBOX_AUTOMATIC || mode > SPRITE_BBOX_MANUAL || mode == bboxMode) return;
    bboxMode = mode;
    ComputeBoundingBox();
}

// Each encoded byte is one run: bit 7 is the value and the low seven bits are the length less one,
// so 1 to 128 pixels. Bytes 0x02, 0x84 mean three clear bits and five set ones, making the first
// mask byte 0x1F. A null or short stream leaves the rest of its mask clear.
void CSprite::LoadCompressedMasks(const uint8_t* const* encoded, const uint32_t* sizes, int32_t count)
{
    FreeMasks();
    if (collisionKind != SPRITE_COLLISION_PRECISE || count <= 0 || encoded == nullptr || sizes == nullptr) return;
    SpriteMaskLayout layout;
    const SpriteMaskBox box{bboxLeft, bboxTop, bboxRight, bboxBottom};
    if (!SpriteMask_Layout(box, &layout)) return;
    maskCount = count;
    masks = AllocateMasks(count, layout.bytes);
    // Runs flow on from row to row and cover the padding bits at each row's end as well, so the
    // total counts whole bytes, not pixels.
    const int64_t totalBits = layout.bytes * 8;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* bits = masks[i].bits;
        int64_t at = 0;
        // Runs that would pass the mask's end are cut there.
        for (uint32_t k = 0; encoded[i] != nullptr && k < sizes[i] && at < totalBits; ++k) {
            const uint8_t run = encoded[i][k];
            const int64_t length = std::min<int64_t>((run & 0x7F) + 1, totalBits - at);
            if ((run & 0x80) != 0)
                for (int64_t b = at; b < at + length; ++b) bits[b >> 3] |= static_cast<uint8_t>(0x80u >> (b & 7));
            at += length;
        }
    }
    masksBuilt = true;
    maskBox = box;
}

namespace {

// The text replaces any earlier one in lastError, so after several problems the caller sees the
// last, while the console has them all. lastError may be null.
void ReportImport(std::string* lastError, const std::string& text)
{
    DebugConsole.Output("%s\n", text.c_str());
    if (lastError != nullptr) *lastError = text;
}

} // namespace

// Replaces the sprite's masks with ones given as byte arrays (kind -1 or 0) or computed from the
// box (ellipse, diamond). Wrong counts or sizes are reported but do not stop the import: whatever
// fits is used. The sprite's box must be set beforehand, as it fixes the expected size.
void Sprite_ImportCollisionMasks(CSprite* sprite, const char* name, const std::vector<const RValueArray*>& arrays,
                                 int32_t maskKind, std::string* lastError)
{
    if (sprite == nullptr || (maskKind < 0 && arrays.empty())) return;
    const SpriteMaskBox box{sprite->bboxLeft, sprite->bboxTop, sprite->bboxRight, sprite->bboxBottom};
    SpriteMaskLayout layout;
    if (!SpriteMask_Layout(box, &layout)) return;
    const std::string quoted = std::string("\"") + (name != nullptr ? name : "") + "\"";
    const bool fromData = maskKind == -1 || maskKind == 0;
    // A sprite without frames still gets one mask: a count of 0 would leave
    // the frame lookup dividing by it.
    int32_t count = 1;
    // For four frames, one array makes a single shared mask. Three arrays make four masks, with an
    // error reported and the last one left unfilled.
    if (fromData && arrays.size() >= 2 && sprite->frameCount > 1) count = sprite->frameCount;
    sprite->FreeMasks();
    sprite->masks = AllocateMasks(count, layout.bytes);
    sprite->maskCount = count;
    sprite->maskPerFrame = count > 1;

    if (fromData) {
        if (arrays.size() != size_t(count)) {
            ReportImport(lastError, "error unexpected number of masks for sprite " + quoted + " expected " +
                                        std::to_string(count) + " got " + std::to_string(arrays.size()));
        }
        const size_t used = std::min(arrays.size(), size_t(count));
        for (size_t i = 0; i < used; ++i) {
            const RValueArray* array = arrays[i];
            const int64_t length = array != nullptr ? array->Length() : 0;
            if (length > layout.bytes) {
                ReportImport(lastError, "error unexpected size of mask " + std::to_string(i) + " for sprite " + quoted +
                                            " expected " + std::to_string(layout.bytes) + " got " +
                                            std::to_string(length));
            }
            // Surplus elements are dropped, and a short array leaves the rest of the mask as
            // allocated. Each element keeps its low byte, so -1 stores 255 and 256 stores 0.
            const int64_t n = std::min(length, layout.bytes);
            for (int64_t k = 0; k < n; ++k)
                sprite->masks[i].bits[k] = static_cast<uint8_t>(RValue_ToInt32(&array->elements[k]) & 0xFF);
        }
    } else if (maskKind == SPRITE_MASK_ELLIPSE || maskKind == SPRITE_MASK_DIAMOND) {
        const double left = box.left, top = box.top;
        // The count is 1 for every kind not read from arrays, so this one mask serves all frames.
        uint8_t* bits = sprite->masks[0].bits;
        for (int64_t y = layout.top; y <= int64_t(box.bottom); ++y) {
            for (int64_t x = layout.left; x <= int64_t(box.right); ++x) {
                const bool inside = maskKind == SPRITE_MASK_ELLIPSE ? SpriteMask_InEllipse(box, float(x), float(y))
                                                                    : SpriteMask_InDiamond(box, float(x), float(y));
                if (!inside) continue;
                const int64_t column = int64_t(double(x) - left);
                const int64_t at = int64_t(double(y) - top) * layout.rowBytes + (column >> 3);
                if (column >= 0 && at >= 0 && at < layout.bytes)
                    bits[at] |= static_cast<uint8_t>(0x80u >> (column & 7));
            }
        }
    } else if (maskKind == SPRITE_MASK_SKELETON) {
        ReportImport(lastError, "error unable to set a spine collision for sprite " + quoted);
    }
    sprite->masksBuilt = true;
    sprite->maskBox = box;
    // Array masks of kind -1 are recorded as precise, so a later RebuildMasks makes them from the
    // frames' pixels and the imported bits are gone.
    sprite->maskShape = maskKind < 0 ? SPRITE_MASK_PRECISE : maskKind;
    sprite->maskTolerance = 0;
}

// Takes a point in sprite coordinates with the scale already divided out; the scales are needed
// only to undo nine-slice stretching. Without bits every point counts as a hit, so testing the box
// is left to the caller.
bool CSprite::PointInMask(float x, float y, const uint8_t* bits, float xscale, float yscale, bool floorFirst) const
{
    if (bits == nullptr) return true;
    if (NineSliceEnabled()) {
        const float sx = std::fabs(xscale), sy = std::fabs(yscale);
        const auto W = float(width), H = float(height);
        const auto L = float(nineSlice->left), T = float(nineSlice->top);
        const auto R = float(nineSlice->right), B = float(nineSlice->bottom);
        // Borders shrink by the scale as in NineSliceAxis: width 32 with borders of 8 at scale 2
        // gives the left part below 4 and the right part from 28.
        const int32_t column = x < L / sx ? 0 : (x >= W - R / sx ? 2 : 1);
        const int32_t row = y < T / sy ? 0 : (y >= H - B / sy ? 2 : 1);
        int32_t mode = -1; // corners have none
        // The modes are stored as left, top, right, bottom, centre. An edge slice passes its mode
        // to both axes, but only the axis lying in part 1 uses it.
        if (row == 1 && column != 1) mode = nineSlice->tileModes[column == 0 ? 0 : 2];
        else if (column == 1) mode = nineSlice->tileModes[row == 0 ? 1 : (row == 2 ? 3 : 4)];
        if (mode == NineSlice_Hollow) return false;
        if (!NineSliceAxis(&x, sx, L, R, W, column, mode)) return false;
        if (!NineSliceAxis(&y, sy, T, B, H, row, mode)) return false;
    }
    // Truncation alone pulls -0.5 to 0, which would hit the first column of a box starting at 0;
    // flooring gives -1, which misses.
    if (floorFirst) {
        x = std::floor(x);
        y = std::floor(y);
    }
    SpriteMaskLayout layout;
    // Uses the box the masks were built with, not the sprite's current one, which SetBBox may have
    // moved since.
    if (!SpriteMask_Layout(maskBox, &layout)) return false;
    int32_t px = 0, py = 0;
    if (!Truncate(x, &px) || !Truncate(y, &py)) return false;
    // Widened to 64 bits so that the subtraction cannot overflow for far-off points.
    const int64_t column = int64_t{px} - layout.left;
    const int64_t row = int64_t{py} - layout.top;
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return false;
    return SpriteMask_Bit(bits, layout, static_cast<int32_t>(column), static_cast<int32_t>(row));
}

// Tests whole-number points in the overlap of the two bounding boxes, so the cost grows with that
// area until a hit. The box holds x, y pairs, its first corner being the top left. The ellipse's
// ends must be in ascending order. One with no width or height hits nothing: dividing by the zero
// radius gives infinity or NaN, and neither passes.
bool Shape_EllipseOverlapsBox(const float box[8], float x1, float y1, float x2, float y2)
{
    const double left = box[0], top = box[1], right = std::max(box[2], box[4]), bottom = box[5];
    const double cx = (double(x1) + x2) / 2, cy = (double(y1) + y2) / 2;
    const double rx = (double(x2) - x1) / 2, ry = (double(y2) - y1) / 2;
    // Floors and ceilings taken directly: rooms may be wider than any offset.
    const double xa = std::floor(std::max<double>(x1, left)), xb = std::ceil(std::min<double>(x2, right));
    const double ya = std::floor(std::max<double>(y1, top)), yb = std::ceil(std::min<double>(y2, bottom));
    for (double x = xa; x <= xb; x += 1.0)
        for (double y = ya; y <= yb; y += 1.0) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) return true;
        }
    return false;
}

// Walks the line one unit at a time along its longer axis, so the other coordinate moves by at
// most one unit per step. A line of no length is tested as a point, with the right and bottom
// edges excluded; the walk includes them.
bool Shape_LineOverlapsBox(const float box[8], float x1, float y1, float x2, float y2)
{
    const double left = box[0], top = box[1], right = std::max(box[2], box[4]), bottom = box[5];
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    if (dx == 0 && dy == 0) return left <= x1 && x1 < right && top <= y2 && y2 < bottom;
    auto inside = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
    if (std::fabs(dx) >= std::fabs(dy)) {
        const double end = std::min<double>(right, x2);
        // This walk goes rightwards only, so x1 must not exceed x2, or it is empty. Truncating may
        // start it left of the box, where the inside test rejects the point. For a box 10 to 20
        // both ways and a line from (0, 5) to (20, 15), x starts at 10, y is 10, and it hits.
        for (double x = std::trunc(std::max<double>(left, x1)); x <= end; x += 1.0)
            if (inside(x, y1 + (x - x1) * dy / dx)) return true;
        return false;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    // Steep lines are put in ascending y here, so their ends may come in either order. by - ay
    // cannot be zero in this branch, as dy is larger than dx in size.
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double end = std::min(bottom, by);
    for (double y = std::trunc(std::max(top, ay)); y <= end; y += 1.0)
        if (inside(ax + (y - ay) * (bx - ax) / (by - ay), y)) return true;
    return false;
}
