// Sprites from their game-data records and from images loaded at run time.

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>
#include <strings.h>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Reader.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_GCProxy.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The same word as a signed frame count of -1. No real sprite has that count, so it can mark a
// record that carries a version and a kind.
constexpr uint32_t ExtendedForm = 0xFFFFFFFF;
// Four edges take 16 bytes and the enabled flag 4, which leaves 20 bytes for five tile modes. This
// must stay in step with the reads at the end of LoadFromChunk, which are not checked one by one.
constexpr uint64_t NineSliceBytes = 40;

// Reads fields of one record, every read checked against the chunk.
struct RecordReader {
    // Held by reference, so a reader must not outlive the chunk it was made with.
    const FormChunk& chunk;
    std::string* error;
    // Offsets count from the start of the game data, not of the chunk, so one offset serves both
    // the bounds check and the address.
    const uint8_t* base = GameData_Base();

    // Leaves *out untouched on failure. The other readers go through this one, so they share its
    // check.
    bool U32(uint64_t at, uint32_t* out) const
    {
        if (!Chunk_Contains(chunk, at, 4)) return Chunk_Fail(error, chunk, at, "sprite record field past the chunk's end");
        *out = Chunk_LoadU32(base + at);
        return true;
    }
    bool I32(uint64_t at, int32_t* out) const
    {
        uint32_t v = 0;
        if (!U32(at, &v)) return false;
        *out = static_cast<int32_t>(v);
        return true;
    }
    // A count of 4-byte entries that must fit what remains of the chunk.
    bool Count(uint64_t at, uint32_t* out) const
    {
        if (!U32(at, out)) return false;
        // Widened to 64 bits before the multiplication: a count of 0x40000000 would otherwise wrap
        // to 0 bytes and pass. On failure *out already holds the rejected count.
        if (!Chunk_Contains(chunk, at + 4, uint64_t{*out} * 4))
            return Chunk_Fail(error, chunk, at, "count %" PRIu32 " runs past the chunk's end", *out);
        return true;
    }
    // A page-entry offset: 0 for none, else the start of a "TPAG" record.
    bool Entry(uint64_t at, TexturePageEntry** out) const
    {
        uint32_t offset = 0;
        if (!U32(at, &offset)) return false;
        *out = nullptr;
        // Zero is a success with a null entry, so frame arrays filled from a record can hold null
        // pointers.
        if (offset == 0) return true;
        *out = offset < GameData_Size() ? TPAG_EntryAt(reinterpret_cast<uintptr_t>(base + offset)) : nullptr;
        // An offset beyond the game data and one that matches no entry both end up here as null,
        // and both fail the load.
        if (*out == nullptr) return Chunk_Fail(error, chunk, at, "offset %" PRIu32 " names no texture-page entry", offset);
        return true;
    }
};

void ReportInvalidSkeleton(const char* name, const char* why)
{
    // One static buffer, overwritten by the next report; snprintf cuts a long message to fit it.
    static char lastError[512];
    std::snprintf(lastError, sizeof lastError, "Spine Error Detected: %s - %s\n", name, why);
    const char* bang = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
    DebugConsole.Output("%s%s%s%s%s", bang, bang, lastError, bang, bang);
}

// Frames cut from one image: frame i is the rectangle (i x width, 0, width, height).
CBitmap32** CutStrip(const CBitmap32& image, int32_t count, int32_t frameWidth)
{
    auto** frames = static_cast<CBitmap32**>(
        MemoryManager_Alloc(sizeof(CBitmap32*) * uint64_t(count), __FILE__, __LINE__, true));
    // Columns left over by the division belong to no frame: a 100-pixel image cut in 3 gives
    // frames of 33, and column 99 is dropped. The array and its bitmaps pass to the caller.
    for (int32_t i = 0; i < count; ++i)
        frames[i] = new CBitmap32(&image, i * frameWidth, 0, frameWidth, image.GetHeight());
    return frames;
}

} // namespace

// Reads the fixed fields, then one of three layouts chosen by the frame count, then the body for
// the sprite's kind, and last the optional sequence and nine-slice blocks. The old contents are
// freed first, so a false return leaves a partly filled sprite, not the previous one.
bool CSprite::LoadFromChunk(const FormChunk& chunk, uint64_t at, std::string* error)
{
    Free();
    const RecordReader r{chunk, error};
    int32_t f[15];
    // Fifteen words from at + 4 to at + 63. The last, at + 60, is a different thing in each layout
    // and is read again below under its proper meaning.
    for (int i = 0; i < 15; ++i)
        if (!r.I32(at + 4 + 4 * uint64_t(i), &f[i])) return false;
    width = f[0];
    height = f[1];
    // The record's order is left, right, bottom, top, so f[4] is the bottom edge and f[5] the top.
    bboxLeft = float(f[2]);
    bboxRight = float(f[3]);
    bboxBottom = float(f[4]);
    bboxTop = float(f[5]);
    transparent = f[6] != 0;
    smooth = f[7] != 0;
    preload = f[8] != 0;
    bboxMode = f[9];
    collisionKind = f[10];
    originX = f[11];
    originY = f[12];
    fromGameFile = true;

    // The cursor to the body, by default just past the count at at + 56. A count of 5 means that
    // five page-entry offsets start right here.
    uint64_t data = at + 60;
    int32_t count = f[13];
    uint32_t version = 0;
    uint32_t sequenceAt = 0;
    uint32_t nineSliceAt = 0;
    // Extended layout: version at + 60, kind at + 64, speed at + 68, speed type at + 72, then the
    // body. A count of 0 instead puts the real count at at + 60 and the entries at at + 64.
    if (static_cast<uint32_t>(count) == ExtendedForm) {
        int32_t k = 0;
        uint32_t speedBits = 0;
        if (!r.U32(at + 60, &version) || !r.I32(at + 64, &k) || !r.U32(at + 68, &speedBits) ||
            !r.I32(at + 72, &playbackSpeedType))
            return false;
        kind = k;
        // The word holds the bits of a float, so they are copied, not converted as a number.
        std::memcpy(&playbackSpeed, &speedBits, 4);
        data = at + 76;
        // Each version adds one offset before the body, which moves it from at + 76 to at + 80 for
        // version 2 and to at + 84 from version 3 on.
        if (version >= 2) {
            if (!r.U32(at + 76, &sequenceAt)) return false;
            data = at + 80;
        }
        if (version >= 3) {
            if (!r.U32(at + 80, &nineSliceAt)) return false;
            data = at + 84;
        }
        // Negative tells the bitmap branch that the body begins with its own count.
        count = -1;
    } else if (count == 0) {
        if (!r.I32(at + 60, &count)) return false;
        data = at + 64;
    }

    // A kind that is none of the other three is read as a bitmap and stored as one, so later code
    // doesn't meet an unknown value.
    if (kind == SPRITE_KIND_BITMAP || (kind != SPRITE_KIND_SWF && kind != SPRITE_KIND_SKELETON && kind != SPRITE_KIND_VECTOR)) {
        kind = SPRITE_KIND_BITMAP;
        uint32_t n = static_cast<uint32_t>(count);
        if (count < 0) {
            if (!r.Count(data, &n)) return false;
            data += 4;
        } else if (!Chunk_Contains(chunk, data, uint64_t{n} * 4)) {
            return Chunk_Fail(error, chunk, at + 56, "frame count %" PRIu32 " runs past the chunk's end", n);
        }
        if (n > INT32_MAX / 2) return Chunk_Fail(error, chunk, data, "frame count %" PRIu32 " is too large", n);
        if (n > 0) {
            frames = static_cast<TexturePageEntry**>(
                MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t{n}, __FILE__, __LINE__, true));
        }
        frameCount = static_cast<int32_t>(n);
        for (uint32_t i = 0; i < n; ++i)
            if (!r.Entry(data + 4 * uint64_t{i}, &frames[i])) return false;
        data += 4 * uint64_t{n};
        // The mask count follows directly after the frame entries; with 0 the mask fields are not
        // set here.
        uint32_t m = 0;
        if (!r.U32(data, &m)) return false;
        data += 4;
        if (m >= 1) {
            // The mask size comes from the record's box: an inverted box has no masks.
            const int64_t w = int64_t{f[3]} - f[2] + 1;
            // Both edges belong to the box, so 0..9 is 10 pixels. The 64-bit subtraction keeps
            // extreme edges from overflowing an int.
            const int64_t h = int64_t{f[4]} - f[5] + 1;
            if (w <= 0 || h <= 0)
                return Chunk_Fail(error, chunk, at + 12, "masks over an empty box (%d..%d x %d..%d)", f[2], f[3], f[5], f[4]);
            // One bit per pixel, with each row padded to whole bytes: a 10 x 4 mask takes 2 x 4 =
            // 8 bytes, and three of them 24.
            const uint64_t bytes = uint64_t((w + 7) / 8) * uint64_t(h) * m;
            if (m > INT32_MAX || !Chunk_Contains(chunk, data, bytes))
                return Chunk_Fail(error, chunk, data - 4, "%" PRIu32 " masks of %" PRId64 " x %" PRId64
                                  " run past the chunk's end", m, w, h);
            // Points into the game data without a copy, so that data must stay in place for as
            // long as the masks are used.
            fileMasks = GameData_Base() + data;
            // A separate copy of the box the masks were made for; a later change to the bbox
            // fields doesn't alter how they are laid out.
            maskBox = SpriteMaskBox{bboxLeft, bboxTop, bboxRight, bboxBottom};
            fileMaskCount = static_cast<int32_t>(m);
            // A single mask on a single-frame sprite counts as per frame too.
            maskPerFrame = m == n;
        }
        ComputeCullRadius();
    } else if (kind == SPRITE_KIND_SKELETON) {
        uint32_t pages = 0;
        if (!r.Count(data, &pages)) return false;
        if (pages > INT32_MAX / 2) return Chunk_Fail(error, chunk, data, "page count %" PRIu32 " is too large", pages);
        if (pages > 0) {
            frames = static_cast<TexturePageEntry**>(
                MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t{pages}, __FILE__, __LINE__, true));
        }
        // The atlas pages are named like frames; the skeleton texts follow.
        ownEntryCount = 0;
        for (uint32_t i = 0; i < pages; ++i) {
            if (!r.Entry(data + 4 + 4 * uint64_t{i}, &frames[i])) return false;
            // Raised one at a time, so after a bad offset it tells how many entries were really
            // resolved.
            ++ownEntryCount;
        }
        // A fixed number, not the number of atlas pages; that one is kept in ownEntryCount.
        frameCount = SPRITE_SKELETON_FRAMES;
        const uint64_t payload = data + 4 + 4 * uint64_t{pages};
        const uint64_t end = chunk.offset + chunk.size;
        auto* skeletonData = new CSkeletonSprite();
        // The first test must come first: with the payload past the end, the unsigned end -
        // payload would wrap to a huge size.
        const bool read = payload <= end &&
                          skeletonData->LoadFromData(GameData_Base() + payload, end - payload, frames,
                                                     static_cast<int32_t>(pages));
        // A skeleton that can't be read doesn't fail the load. It is reported, skeleton is not
        // set, and the rest of the record is still processed.
        if (read && skeletonData->IsValid()) {
            skeleton = skeletonData;
        } else {
            delete skeletonData;
            ReportInvalidSkeleton(name != nullptr ? name : "", CSkeletonSprite::LastError());
        }
    } else {
        // Vector kinds: their version, the page entries of their fills from
        // version 8 (kind 1) or 1 (kind 3), then the payload, which runs at
        // most to the chunk's end.
        int32_t vectorVersion = 0;
        if (!r.I32(data, &vectorVersion)) return false;
        data += 4;
        if (vectorVersion >= (kind == SPRITE_KIND_SWF ? 8 : 1)) {
            uint32_t n = 0;
            if (!r.Count(data, &n)) return false;
            if (n > INT32_MAX / 2) return Chunk_Fail(error, chunk, data, "entry count %" PRIu32 " is too large", n);
            if (n > 0) {
                frames = static_cast<TexturePageEntry**>(
                    MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t{n}, __FILE__, __LINE__, true));
            }
            for (uint32_t i = 0; i < n; ++i) {
                if (!r.Entry(data + 4 + 4 * uint64_t{i}, &frames[i])) return false;
                // Counts only resolved entries, as ownEntryCount does for atlas pages.
                fillEntryCount = static_cast<int32_t>(i + 1);
            }
            data += 4 + 4 * uint64_t{n};
        }
        const uint64_t end = chunk.offset + chunk.size;
        const uint8_t* payload = GameData_Base() + data;
        // Zero when the cursor has reached the chunk's end, since the subtraction would wrap.
        const auto size = static_cast<uint32_t>(data < end ? end - data : 0);
        std::string why;
        const bool loaded = kind == SPRITE_KIND_SWF ? LoadSWFData(payload, size, originX, originY, &why)
                                                    : LoadVectorData(payload, size, originX, originY, vectorVersion, &why);
        // The reason is passed through "%s" so that a percent sign in it is not taken as a format.
        if (!loaded) return Chunk_Fail(error, chunk, data, "%s", why.c_str());
    }

    if (sequenceAt != 0) {
        // Starts at the field that holds the sequence's offset, reads it once more through this
        // reader, and then jumps to the sequence itself.
        SequenceReader reader(chunk, error, at + 76);
        uint32_t offset = 0;
        if (!reader.U32(&offset, "sprite sequence") || !reader.Jump(offset, "sprite sequence")) return false;
        auto* own = new CSequence();
        if (!own->LoadFromChunk(reader)) return false; // the collector frees what was read
        sequence = own;
        Sprite_GCProxy_Attach(this);
    }
    if (nineSliceAt != 0) {
        // One check covers the whole block, which is why the loads below use no RecordReader.
        if (!Chunk_Contains(chunk, nineSliceAt, NineSliceBytes))
            return Chunk_Fail(error, chunk, at + 80, "nine-slice block at %" PRIu32 " runs past the chunk's end", nineSliceAt);
        const uint8_t* b = GameData_Base() + nineSliceAt;
        auto* data9 = new CNineSliceData();
        data9->left = static_cast<int32_t>(Chunk_LoadU32(b));
        data9->top = static_cast<int32_t>(Chunk_LoadU32(b + 4));
        data9->right = static_cast<int32_t>(Chunk_LoadU32(b + 8));
        data9->bottom = static_cast<int32_t>(Chunk_LoadU32(b + 12));
        data9->enabled = Chunk_LoadU32(b + 16) != 0;
        for (int i = 0; i < NineSlice_Parts; ++i) data9->tileModes[i] = static_cast<int32_t>(Chunk_LoadU32(b + 20 + 4 * i));
        data9->MarkDirty();
        SetNineSlice(data9);
    }
    return true;
}

// Takes over data, which must not be null and which the caller must not delete afterwards. A
// skeleton has no image size, so width and height come from the bounds of its setup pose.
void CSprite::TakeSkeleton(CSkeletonSprite* data, int32_t xOrigin, int32_t yOrigin)
{
    Free();
    float left = 0, top = 0, right = 0, bottom = 0;
    data->GetSetupBounds(&left, &top, &right, &bottom);
    skeleton = data;
    kind = SPRITE_KIND_SKELETON;
    frameCount = SPRITE_SKELETON_FRAMES;
    // Rounds to the nearest pixel: bounds from 10.2 to 74.9 are 64.7 wide and give 65.
    width = static_cast<int32_t>(std::floor(right - left + 0.5f));
    height = static_cast<int32_t>(std::floor(bottom - top + 0.5f));
    bboxMode = SPRITE_BBOX_FULL;
    collisionKind = SPRITE_COLLISION_BOX;
    originX = xOrigin;
    originY = yOrigin;
    ComputeBoundingBox();
}

// Tries a skeleton for a .json name, then a data URI, then a save file, then a bundled file. The
// last three end as bytes in memory for LoadFromImageData.
bool CSprite::LoadFromFile(const char* fileName, int32_t count, int32_t collision, bool removeBackground,
                           bool smoothEdges, int32_t xOrigin, int32_t yOrigin, bool raw)
{
    if (fileName == nullptr) return false;
    const size_t nameLength = std::strlen(fileName);
    // Longer than 5, so a bare ".json" without a stem doesn't count; the case of the extension
    // doesn't matter.
    if (nameLength > 5 && strcasecmp(fileName + nameLength - 5, ".json") == 0) {
        // A skeleton: its atlas and JSON files beside each other.
        auto* data = new CSkeletonSprite();
        if (data->LoadFromFiles(fileName, -1) && data->IsValid()) {
            TakeSkeleton(data, xOrigin, yOrigin);
            return true;
        }
        // No return here: a .json file that gives no valid skeleton goes on to be tried as an
        // image.
        delete data;
    }
    uint8_t* bytes = nullptr;
    int32_t size = 0;
    if (std::strncmp(fileName, "data:", 5) == 0) {
        const char* comma = std::strchr(fileName, ',');
        // Only the comma matters. The media type before it is not looked at, because the image
        // kind is found from the decoded bytes.
        if (comma == nullptr) return false;
        const int decoded = Base64_DecodedLength(comma + 1);
        if (decoded <= 0) return false;
        bytes = static_cast<uint8_t*>(MemoryManager_Alloc(uint64_t(decoded) + 1, __FILE__, __LINE__, true));
        Base64_Decode(comma + 1, std::strlen(comma + 1), bytes, false);
        size = decoded;
    } else if (LoadSave_SaveFileExists(fileName)) {
        // Save files are asked first, so one with the same name hides the bundled file.
        bytes = reinterpret_cast<uint8_t*>(LoadSave_ReadSaveFile(fileName, &size));
    } else if (LoadSave_BundleFileExists(fileName)) {
        bytes = reinterpret_cast<uint8_t*>(LoadSave_ReadBundleFile(fileName, &size));
    }
    if (bytes == nullptr || size <= 0) {
        MemoryManager_Free(bytes);
        return false;
    }
    const bool loaded = LoadFromImageData(bytes, static_cast<uint32_t>(size), count, collision, removeBackground,
                                          smoothEdges, xOrigin, yOrigin, raw);
    // Released whether or not the load worked; LoadFromImageData only borrows the bytes.
    MemoryManager_Free(bytes);
    return loaded;
}

// Chooses the decoder by the leading bytes, not by a file name. Each decoder's pixels go back
// through its own release function, so these calls must not be mixed.
bool CSprite::LoadFromImageData(const void* data, uint32_t size, int32_t count, int32_t collision,
                                bool removeBackground, bool smoothEdges, int32_t xOrigin, int32_t yOrigin, bool raw)
{
    if (data == nullptr || size < 4) return false;
    const auto* b = static_cast<const uint8_t*>(data);
    int32_t w = 0;
    int32_t h = 0;
    const uint32_t tag = Chunk_LoadU32(b);
    if (tag == ImageTag_Gif) {
        uint8_t* pixels = ReadGIF(data, size, &w, &h, false);
        if (pixels == nullptr) return false;
        const bool loaded = LoadFromPixels(pixels, w, h, count, collision, removeBackground, smoothEdges, xOrigin, yOrigin, raw);
        FreeGIFPixels(pixels);
        return loaded;
    }
    if (tag == ImageTag_Png) {
        uint8_t* pixels = Texture_DecodePNG(data, size, &w, &h, false);
        const bool loaded = pixels != nullptr &&
                            LoadFromPixels(pixels, w, h, count, collision, removeBackground, smoothEdges, xOrigin, yOrigin, raw);
        // Runs after a failed decode too, and only once LoadFromPixels is done with the pixels.
        ReadPNG_Cleanup();
        return loaded;
    }
    // Compared by bytes, as the fourth byte of a JPEG varies and a 4-byte tag would miss some
    // files. The size check above covers these reads.
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        uint8_t* pixels = ReadJPEG(data, size, &w, &h);
        if (pixels == nullptr) return false;
        const bool loaded = LoadFromPixels(pixels, w, h, count, collision, removeBackground, smoothEdges, xOrigin, yOrigin, raw);
        FreeJPEGPixels(pixels);
        return loaded;
    }
    // The frame count, background, smoothing and raw options don't apply to this path, which makes
    // a single frame.
    if (tag == ImageTag_Dds) return LoadFromDDS(data, size, collision, xOrigin, yOrigin);
    // Pre-encoded textures (0x5CA1AB13) have no format the device samples
    // here, and anything else is no image.
    return false;
}

// Every step that can fail comes before Free, so a false return leaves the sprite as it was.
bool CSprite::LoadFromPixels(const void* pixels, int32_t w, int32_t h, int32_t count, int32_t collision,
                             bool removeBackground, bool smoothEdges, int32_t xOrigin, int32_t yOrigin, bool raw)
{
    std::unique_ptr<BitmapLoader> loader(BitmapLoader::Create(pixels, w, h));
    if (!loader) return false;
    // One image: cut into a strip of frames.
    std::unique_ptr<TBitmap> first(loader->CreateBitmap(0));
    if (!first) {
        DebugConsole.Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return false;
    }
    if (count <= 0) count = 1;
    const bool keep = raw;
    // With raw set, neither background removal nor smoothing touches the image, though the sprite
    // still records both flags as they were passed.
    const CBitmap32 image(first.get(), keep ? false : removeBackground, keep ? false : smoothEdges, true);
    if (!image.IsValid()) return false;
    const int32_t frameWidth = image.GetWidth() / count;
    // More frames than columns gives a width of 0, as with 3 pixels cut in 4, and is refused.
    if (frameWidth <= 0) return false;
    CBitmap32** cut = CutStrip(image, count, frameWidth);
    Free();
    transparent = removeBackground;
    smooth = smoothEdges;
    width = frameWidth;
    height = image.GetHeight();
    // The cut array goes to the sprite and is not freed here.
    AdoptFrames(cut, count, collision, xOrigin, yOrigin);
    return true;
}

// Hands the file's pixel data to the texture in its own format, with no bitmap in between. As in
// LoadFromPixels, the old contents go only after the last step that can fail.
bool CSprite::LoadFromDDS(const void* data, uint32_t size, int32_t collision, int32_t xOrigin, int32_t yOrigin)
{
    int32_t w = 0;
    int32_t h = 0;
    int32_t mips = 0;
    uint32_t format = 0;
    if (!DDS_GetInfo(data, size, &w, &h, &mips, &format)) return false;
    uint32_t bytes = 0;
    uint8_t* blocks = DDS_ReadPixels(data, size, &bytes);
    if (blocks == nullptr) return false;
    const int32_t id = GR_Texture_CreateFromPixels(w, h, blocks, bytes, format, 128u + 256u);
    FreeDDSPixels(blocks);
    if (id < 0) return false;
    Free();
    width = w;
    height = h;
    frameCount = 1;
    collisionKind = collision;
    originX = xOrigin;
    originY = yOrigin;
    bboxMode = SPRITE_BBOX_FULL;
    preload = true;
    frameFormat = format;
    textureIds = static_cast<int32_t*>(MemoryManager_Alloc(sizeof(int32_t), __FILE__, __LINE__, false));
    textureIds[0] = id;
    textureCount = 1;
    // The entry of a texture of its own, so every draw path takes it.
    auto* entry = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
    // The entry's fields are 16-bit, so larger sizes are clamped to 32767 instead of turning
    // negative; width and height keep the full values.
    const auto sw = static_cast<int16_t>(std::min(w, 32767));
    const auto sh = static_cast<int16_t>(std::min(h, 32767));
    *entry = TexturePageEntry{0, 0, sw, sh, 0, 0, sw, sh, sw, sh, static_cast<int16_t>(id)};
    TexturePageEntry_AddOwned(entry);
    frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, false));
    frames[0] = entry;
    ownEntryCount = 1;
    // The entry was allocated here, unlike those of LoadFromChunk, which are looked up in the game
    // data and not marked as owned.
    ownsEntries = true;
    ComputeBoundingBox();
    return true;
}
