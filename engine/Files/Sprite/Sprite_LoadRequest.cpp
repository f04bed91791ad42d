// Background loads of sprite_add_ext: the file read, the decode on a
// worker, the image cut into frames, and the finished request turned into
// the sprite's frames (one texture of the whole image, shared by the
// frames' entries).

#include "engine/Files/Sprite/Sprite_LoadRequest.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Sprite/ImageDecode.h"

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The texture of the request's image: its decoded pixels when it kept them,
// else its stored bytes, which the texture then owns. -1 when neither gives one.
int32_t ImageTexture(SpriteLoadRequest* r)
{
    int32_t id = -1;
    if (r->pixels != nullptr) {
        const uint64_t bytes = uint64_t(uint32_t(r->pixelWidth)) * uint32_t(r->pixelHeight) * 4;
        if (bytes <= UINT32_MAX) {
            id = GR_Texture_CreateFromPixels(r->pixelWidth, r->pixelHeight, r->pixels, uint32_t(bytes),
                                             SurfaceFormat_RGBA8, 0);
        }
        MemoryManager_Free(r->pixels);
        r->pixels = nullptr;
        // The stored bytes are not needed once the pixels made the texture;
        // the request no longer frees them once it is handed over.
        MemoryManager_Free(r->rawBytes);
        r->rawBytes = nullptr;
        r->rawLength = 0;
        return id;
    }
    if (r->rawBytes == nullptr || r->rawLength == 0) return -1;
    id = GR_Texture_CreateFromImage(r->rawBytes, r->rawLength);
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot != nullptr && slot->native != nullptr) {
        r->rawBytes = nullptr; // the texture keeps them
        r->rawLength = 0;
        return id;
    }
    if (id >= 0) GR_Texture_FreeNative(id);
    return -1;
}

void OnRead(char* data, int32_t size, void* user)
{
    SpriteLoadRequest_OnFileRead(reinterpret_cast<uint8_t*>(data), size > 0 ? uint32_t(size) : 0,
                                 static_cast<int32_t>(reinterpret_cast<intptr_t>(user)));
}

void OnDecode(uint8_t* pixels, int32_t width, int32_t height, void* user)
{
    SpriteLoadRequest_OnDecoded(pixels, width, height, static_cast<int32_t>(reinterpret_cast<intptr_t>(user)));
}

// What cutting a decoded image into frames gives: one entry per frame and
// the extremes of the visible pixels over all frames.
struct Frames {
    std::vector<TexturePageEntry*> entries;
    int32_t minOffsetX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Frame i covers columns i x fw .. (i + 1) x fw - 1 of the image; its entry
// is the rectangle of its pixels with alpha. A frame without any keeps its
// whole rectangle, which draws nothing.
Frames CutFrames(const uint8_t* pixels, int32_t width, int32_t height, int32_t count)
{
    Frames out;
    const int32_t fw = width / count;
    bool any = false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t minX = INT32_MAX, maxX = -1, minY = INT32_MAX, maxY = -1;
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = pixels + size_t(y) * size_t(width) * 4;
            for (int32_t x = i * fw; x < (i + 1) * fw; ++x) {
                if (row[size_t(x) * 4 + 3] == 0) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        auto* e = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
        const auto w16 = static_cast<int16_t>(std::min(fw, 32767));
        const auto h16 = static_cast<int16_t>(std::min(height, 32767));
        if (maxX < 0) {
            *e = TexturePageEntry{static_cast<int16_t>(i * fw), 0, w16, h16, 0, 0, w16, h16, w16, h16, -1};
        } else {
            const auto cw = static_cast<int16_t>(maxX - minX + 1);
            const auto ch = static_cast<int16_t>(maxY - minY + 1);
            *e = TexturePageEntry{static_cast<int16_t>(minX), static_cast<int16_t>(minY), cw, ch,
                                  static_cast<int16_t>(minX - i * fw), static_cast<int16_t>(minY), cw, ch, w16, h16, -1};
            const int32_t offset = minX - i * fw;
            const int32_t right = maxX - i * fw;
            out.minOffsetX = any ? std::min(out.minOffsetX, offset) : offset;
            out.maxX = any ? std::max(out.maxX, right) : right;
            out.minY = any ? std::min(out.minY, minY) : minY;
            out.maxY = any ? std::max(out.maxY, maxY) : maxY;
            any = true;
        }
        out.entries.push_back(e);
    }
    return out;
}

void FreeEntries(std::vector<TexturePageEntry*>& entries)
{
    for (TexturePageEntry* e : entries) MemoryManager_Free(e);
    entries.clear();
}

} // namespace

void SpriteLoadRequest_Decode(SpriteLoadRequest* r)
{
    const uint8_t* b = r->rawBytes;
    const uint32_t n = r->rawLength;
    void* user = reinterpret_cast<void*>(static_cast<intptr_t>(r->id));
    bool (*submit)(const void*, uint32_t, ImageDecodeCallback, void*, int32_t, bool) = nullptr;
    const char* name = nullptr;
    if (n >= 4 && std::memcmp(b, "GIF8", 4) == 0) {
        submit = SubmitDecodeGIF;
        name = "GIF";
    } else if (n >= 4 && b[0] == 0x89 && std::memcmp(b + 1, "PNG", 3) == 0) {
        submit = SubmitDecodePNG;
        name = "PNG";
    } else if (n >= 4 && (std::memcmp(b, "fioq", 4) == 0 || std::memcmp(b, "2zoq", 4) == 0)) {
        submit = SubmitDecodeQOI;
        name = "QIOF";
    } else if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        submit = SubmitDecodeJPEG;
        name = "JPEG";
    }
    if (submit == nullptr) {
        r->state = SpriteReq_DecodeFailed;
        return;
    }
    r->state = SpriteReq_WaitDecode;
    if (!submit(b, n, OnDecode, user, -1, false)) {
        DebugConsole.Output("sprite_add_ext() - couldn't decompress %s\n", name);
        r->state = SpriteReq_DecodeFailed;
    }
}

void SpriteLoadRequest_OnFileRead(uint8_t* bytes, uint32_t length, int32_t requestId)
{
    const bool known = TextureLoadManager_WithSpriteRequest(requestId, [&](SpriteLoadRequest* r) {
        if (bytes == nullptr || length == 0) {
            MemoryManager_Free(bytes);
            r->state = SpriteReq_ReadFailed;
            return;
        }
        r->rawBytes = bytes;
        r->rawLength = length;
        SpriteLoadRequest_Decode(r);
    });
    if (!known) MemoryManager_Free(bytes);
}

void SpriteLoadRequest_OnDecoded(uint8_t* pixels, int32_t width, int32_t height, int32_t requestId)
{
    int32_t count = 0;
    const bool known = TextureLoadManager_WithSpriteRequest(requestId, [&](SpriteLoadRequest* r) {
        count = r->frameCount < 1 ? 1 : r->frameCount;
        if (pixels == nullptr) r->state = SpriteReq_DecodeFailed;
    });
    if (!known || pixels == nullptr) {
        MemoryManager_Free(pixels);
        return;
    }
    // More frames than columns would make frames without width: such an
    // image cannot be split, as an image that cannot be decoded.
    if (width / count < 1 || height < 1) {
        MemoryManager_Free(pixels);
        TextureLoadManager_WithSpriteRequest(requestId, [](SpriteLoadRequest* r) { r->state = SpriteReq_DecodeFailed; });
        return;
    }
    // The pixels are scanned without the lock: the request may go meanwhile,
    // and is found again before anything is stored in it.
    Frames frames = CutFrames(pixels, width, height, count);
    const bool stored = TextureLoadManager_WithSpriteRequest(requestId, [&](SpriteLoadRequest* r) {
        if (r->frameEntries != nullptr || (r->frameCount < 1 ? 1 : r->frameCount) != count) {
            r->state = SpriteReq_DecodeFailed;
            return;
        }
        r->frameEntries = static_cast<TexturePageEntry**>(
            MemoryManager_Alloc(sizeof(TexturePageEntry*) * frames.entries.size(), __FILE__, __LINE__, false));
        std::copy(frames.entries.begin(), frames.entries.end(), r->frameEntries);
        frames.entries.clear();
        r->frameCount = count;
        r->minOffsetX = frames.minOffsetX;
        r->maxX = frames.maxX;
        r->minY = frames.minY;
        r->maxY = frames.maxY;
        r->pixelWidth = width;
        r->pixelHeight = height;
        if (r->prefetch != 0) {
            r->pixels = pixels;
            pixels = nullptr;
        }
        r->state = SpriteReq_Build;
    });
    FreeEntries(frames.entries);
    MemoryManager_Free(pixels);
    (void)stored;
}

bool CSprite::LoadFromFileExt(const char* fileName, int32_t frameCount, int32_t xOrigin, int32_t yOrigin,
                              bool prefetch, bool inBundle)
{
    SpriteLoadRequest* r = SpriteLoadRequest_Create(fileName, index, frameCount, static_cast<uint32_t>(xOrigin),
                                                    static_cast<uint32_t>(yOrigin), prefetch);
    const int32_t id = r->id;
    const size_t nameLength = fileName != nullptr ? std::strlen(fileName) : 0;
    const bool skeletonFile = nameLength > 5 && strcasecmp(fileName + nameLength - 5, ".json") == 0;
    // A skeleton's request holds its data until the sprite is built.
    if (skeletonFile) r->skeletonData = new CSkeletonSprite();
    CSkeletonSprite* holder = r->skeletonData;
    TextureLoadManager_StepSprite(r, true);
    if (skeletonFile) {
        holder->LoadFromFiles(fileName, id);
        return true;
    }
    if (inBundle) {
        if (!LoadSave_ReadBundleFileAsync(fileName, OnRead, reinterpret_cast<void*>(static_cast<intptr_t>(id))))
            SpriteLoadRequest_OnFileRead(nullptr, 0, id);
        return true;
    }
    int32_t size = 0;
    char* bytes = LoadSave_ReadSaveFile(fileName, &size);
    SpriteLoadRequest_OnFileRead(reinterpret_cast<uint8_t*>(bytes), size > 0 ? uint32_t(size) : 0, id);
    return true;
}

bool CSprite::FinishAsyncLoad(SpriteLoadRequest* r)
{
    if (r == nullptr) return false;
    if (r->skeletonData != nullptr) {
        SkeletonAtlas_FinishAsyncPages(r);
        if (!r->skeletonData->IsValid()) return false;
        TakeSkeleton(r->skeletonData, static_cast<int32_t>(r->originX), static_cast<int32_t>(r->originY));
        r->skeletonData = nullptr;
        Sprite_RefreshInstanceBBoxes(index);
        return true;
    }
    // A request split into no frames holds one; checked before anything of
    // the sprite is freed, so a request that cannot be built loses nothing.
    const int32_t count = r->frameCount < 1 ? 1 : r->frameCount;
    const int32_t frameWidth = r->pixelWidth / count;
    if (frameWidth < 1 || r->pixelHeight < 1 || r->frameEntries == nullptr) return false;
    for (int32_t i = 0; i < count; ++i)
        if (r->frameEntries[i] == nullptr) return false;
    const int32_t texture = ImageTexture(r);
    if (texture < 0) return false;

    Free();
    frameCount = count;
    width = frameWidth;
    height = r->pixelHeight;
    originX = static_cast<int32_t>(r->originX);
    originY = static_cast<int32_t>(r->originY);
    bboxMode = SPRITE_BBOX_AUTOMATIC;
    collisionKind = SPRITE_COLLISION_BOX;
    textureIds = static_cast<int32_t*>(MemoryManager_Alloc(sizeof(int32_t), __FILE__, __LINE__, false));
    textureIds[0] = texture;
    textureCount = 1;
    // The entries move from the request to the sprite.
    frames = r->frameEntries;
    r->frameEntries = nullptr;
    r->handedOver = 1;
    for (int32_t i = 0; i < count; ++i) {
        frames[i]->textureId = static_cast<int16_t>(texture);
        TexturePageEntry_AddOwned(frames[i]);
    }
    ownsEntries = true;
    ownEntryCount = count;
    ComputeCullRadius();
    bboxLeft = float(r->minOffsetX);
    bboxRight = float(r->maxX);
    bboxTop = float(r->minY);
    bboxBottom = float(r->maxY);
    Sprite_RefreshInstanceBBoxes(index);
    return true;
}

bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest* request)
{
    CSprite* sprite = request != nullptr ? Sprite_Get(request->spriteIndex) : nullptr;
    return sprite != nullptr && sprite->FinishAsyncLoad(request);
}
