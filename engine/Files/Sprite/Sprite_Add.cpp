// Sprites scripts add while the game runs: from image files of the save or
// bundle area, "data:" URIs and URLs (downloaded in the background and
// reported through the "Image Loaded" async event), and by duplicating or
// assigning existing sprites. A slot made for an add that fails is taken
// back, so the table is as it was.

#include "engine/Files/Sprite/Sprite_Add.h"

#include <strings.h>

#include <cstring>
#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_LoadRequest.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Puts images into sprite slots while the program runs. A local source goes to the sprite's own
// loader at once; a URL hands a heap record to the HTTP client, and a completion function later
// finds the sprite or load request again by the index or id in that record. Sprite_AddExt runs its
// downloads through a load request that the texture load manager steps and reports, while
// Sprite_Add and Sprite_Replace downloads build their event map on completion. A new slot is made
// before loading and dropped again when a local load fails.
constexpr int32_t ImageLoadedEvent = 60;
// Names resolve into paths of this many bytes: a longer one would be cut
// into the name of another file, so it is refused.
constexpr size_t PathLimit = 1024;

// Three booleans packed into DownloadRecord::flags by StartDownload and taken apart again in
// Sprite_OnAddDownloaded.
enum : uint32_t {
    Download_Precise = 1,
    Download_RemoveBackground = 2,
    Download_Smooth = 4,
};

// What a sprite_add or sprite_replace download needs when it completes.
struct DownloadRecord {
    // An index and not a pointer: the sprite can be deleted while the download runs, so completion
    // looks it up again.
    int32_t spriteIndex;
    int32_t frameCount;
    int32_t originX;
    int32_t originY;
    uint32_t flags;
};

bool IsUrl(const char* source)
{
    return std::strncmp(source, "http://", 7) == 0 || std::strncmp(source, "https://", 8) == 0;
}

bool IsDataUri(const char* source)
{
    return std::strncmp(source, "data:", 5) == 0;
}

// A file name the save or bundle area holds (and that fits a path).
bool FileFound(const char* name)
{
    // Room for the terminating zero is counted: 1023 characters is the longest name that passes.
    // Length is tested first, so a longer name does not reach the lookups.
    return std::strlen(name) < PathLimit && (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name));
}

// Compares the last four characters in either case, so "a.ZQS" matches; the length test keeps the
// pointer from going before the start of a shorter name.
bool IsVectorFile(const char* name)
{
    const size_t n = std::strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".zqs") == 0;
}

// The release callback for a started download. Clearing user makes a second call harmless, as
// deleting null does nothing.
void FreeDownloadRecord(HTTP_REQ_CONTEXT* request)
{
    delete static_cast<DownloadRecord*>(request->user);
    request->user = nullptr;
}

// Loads an image file, a data URI or a vector sprite file (".zqs") into a sprite.
bool LoadSource(CSprite* sprite, const char* source, int32_t frameCount, bool precise, bool removeBackground,
                bool smooth, int32_t originX, int32_t originY)
{
    // Data URIs are ruled out first, since their text could happen to end in ".zqs". A vector file
    // takes just the origin; frame count, mask, background and smoothing are not passed on.
    if (!IsDataUri(source) && IsVectorFile(source)) return sprite->LoadVectorFile(source, originX, originY);
    return sprite->LoadFromFile(source, frameCount, precise ? SPRITE_COLLISION_PRECISE : SPRITE_COLLISION_BOX,
                                removeBackground, smooth, originX, originY, !removeBackground);
}

// Packs the load settings into a record that must outlive this call. Once Http_StartGet returns
// true the record is left to the request and FreeDownloadRecord; when it returns false the record
// is deleted here.
bool StartDownload(const char* url, int32_t index, int32_t frameCount, bool precise, bool removeBackground,
                   bool smooth, int32_t originX, int32_t originY)
{
    auto* record = new DownloadRecord{index, frameCount, originX, originY,
                                      (precise ? Download_Precise : 0u) |
                                          (removeBackground ? Download_RemoveBackground : 0u) |
                                          (smooth ? Download_Smooth : 0u)};
    Http_SetLogging(true);
    if (Http_StartGet(url, Sprite_OnAddDownloaded, FreeDownloadRecord, record, Http_GetConnectTimeout())) return true;
    delete record;
    return false;
}

// The request a sprite_add_ext download completes, by id: the request may
// be gone by the time the download ends.
struct ExtDownloadRecord {
    int32_t requestId;
};

void FreeExtDownloadRecord(HTTP_REQ_CONTEXT* request)
{
    delete static_cast<ExtDownloadRecord*>(request->user);
    request->user = nullptr;
}

// An add that failed at once: the script learns it from the event.
void PostAddExtFailure(const char* source, int32_t status)
{
    // Entries come in threes, key, number and text, with a null text where the number is meant;
    // the leading 4 has to match how many follow. The id is -1 because there is no sprite to name.
    const int map = CreateDsMap(4, "filename", 0.0, source, "id", -1.0, nullptr, "http_status", 0.0, nullptr,
                                "status", double(status), nullptr);
    AsyncEvent_Post(map, ImageLoadedEvent);
}

} // namespace

int32_t Sprite_Add(const char* source, int32_t frameCount, bool precise, bool removeBackground, bool smooth,
                   int32_t originX, int32_t originY)
{
    if (source == nullptr) return -1;
    const bool url = IsUrl(source);
    // Tested before a slot is made, so a source that is not there leaves the sprite table
    // untouched.
    if (!url && !IsDataUri(source) && !FileFound(source)) return -1;
    const int32_t index = Sprite_AddEmpty(nullptr);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) return -1;
    if (url) {
        // The slot exists at once and fills when the download completes.
        StartDownload(source, index, frameCount, precise, removeBackground, smooth, originX, originY);
        return index;
    }
    if (!LoadSource(sprite, source, frameCount, precise, removeBackground, smooth, originX, originY)) {
        Sprite_DropNewest(index);
        return -1;
    }
    return index;
}

// Returns the event number and hands the event's map out through asyncMap. The map is filled
// before decoding, so its status tells whether bytes came, not whether they were an image: a 404
// page with a body gives status 0 and http_status 404.
int Sprite_OnAddDownloaded(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap)
{
    const auto* record = static_cast<const DownloadRecord*>(user);
    int32_t size = 0;
    const uint8_t* body = Http_Body(request, &size);
    const bool arrived = body != nullptr && size > 0;
    const int32_t status = request->httpStatus.load();
    const int32_t index = record != nullptr ? record->spriteIndex : -1;
    *asyncMap = CreateDsMap(4, "filename", 0.0, request->url != nullptr ? request->url : "", "id", double(index),
                            nullptr, "http_status", double(status), nullptr, "status", arrived ? 0.0 : -1.0, nullptr);
    // The sprite may have been deleted since the request began; then the map and event number
    // still go out, but nothing is decoded.
    CSprite* sprite = Sprite_Get(index);
    if (status == 200 && arrived && sprite != nullptr) {
        const bool removeBackground = (record->flags & Download_RemoveBackground) != 0;
        if (!sprite->LoadFromImageData(body, uint32_t(size), record->frameCount,
                                       (record->flags & Download_Precise) != 0 ? SPRITE_COLLISION_PRECISE
                                                                               : SPRITE_COLLISION_BOX,
                                       removeBackground, (record->flags & Download_Smooth) != 0, record->originX,
                                       record->originY, !removeBackground)) {
            DebugConsole.Output("Failed to decode data in Sprite_Add %s\n", request->url != nullptr ? request->url : "");
        }
        Sprite_RefreshInstanceBBoxes(index);
    }
    return ImageLoadedEvent;
}

// Fills the slot in place, asking for a precise mask on both paths. A local source is looked for
// before the slot is touched, so a missing file changes nothing.
bool Sprite_Replace(int32_t index, const char* source, int32_t frameCount, bool removeBackground, bool smooth,
                    int32_t originX, int32_t originY)
{
    if (source == nullptr || index < 0 || index >= Sprite_Count()) return false;
    if (IsUrl(source)) {
        // The completion loads into a sprite that exists, so an empty slot has to get one before
        // the download starts.
        if (Sprite_FillEmptySlot(index) == nullptr) return false;
        StartDownload(source, index, frameCount, true, removeBackground, smooth, originX, originY);
        return false;
    }
    if (!IsDataUri(source) && !FileFound(source)) return false;
    CSprite* sprite = Sprite_FillEmptySlot(index);
    if (sprite == nullptr) return false;
    const bool loaded = LoadSource(sprite, source, frameCount, true, removeBackground, smooth, originX, originY);
    // Also done when loading failed, so instances follow whatever state the sprite is left in.
    Sprite_RefreshInstanceBBoxes(index);
    return loaded;
}

bool Sprite_Assign(int32_t destination, int32_t source)
{
    const CSprite* from = Sprite_Get(source);
    if (from == nullptr || destination < 0 || destination >= Sprite_Count()) return false;
    // A sprite assigned to itself already is what it would become; copying
    // would free the source before reading it.
    if (destination == source) return true;
    CSprite* to = Sprite_FillEmptySlot(destination);
    if (to == nullptr) return false;
    to->CopyFrom(from);
    Sprite_RefreshInstanceBBoxes(destination);
    return true;
}

// Copies the sprite, then gives a bitmap sprite whose frames lie on texture pages bitmaps of its
// own. If a frame cannot be read back, the index is still returned, with the copy as CopyFrom left
// it.
int32_t Sprite_Duplicate(int32_t index)
{
    const CSprite* source = Sprite_Get(index);
    if (source == nullptr) return -1;
    const int32_t copyIndex = Sprite_AddEmpty(nullptr);
    CSprite* copy = Sprite_Get(copyIndex);
    if (copy == nullptr) return -1;
    copy->CopyFrom(source);
    if (copy->bitmapCount > 0 || copy->kind != SPRITE_KIND_BITMAP || copy->frameCount < 1) return copyIndex;

    // Frames only on texture pages: read back into bitmaps of the copy's own.
    std::unique_ptr<CBitmap32*[]> read(new CBitmap32*[size_t(copy->frameCount)]());
    // The trailing () above sets the pointers to null, so after an early stop the unread entries
    // can be deleted like the rest.
    bool all = true;
    for (int32_t i = 0; i < copy->frameCount && all; ++i) {
        read[size_t(i)] = copy->GenerateBitmapDataForFrame(i);
        all = read[size_t(i)] != nullptr;
    }
    if (!all || copy->frames == nullptr) {
        for (int32_t i = 0; i < copy->frameCount; ++i) delete read[size_t(i)];
        return copyIndex;
    }
    // Copied by value, as the old entries' sizes are needed after the copy gets new ones.
    std::unique_ptr<TexturePageEntry[]> kept(new TexturePageEntry[size_t(copy->frameCount)]);
    for (int32_t i = 0; i < copy->frameCount; ++i) kept[size_t(i)] = *copy->frames[i];
    // Entries the copy does not own are left alone; just the array of pointers to them is freed
    // and cleared before new entries are made.
    if (!copy->ownsEntries) {
        MemoryManager_Free(copy->frames);
        copy->frames = nullptr;
    }
    copy->bitmaps = static_cast<CBitmap32**>(
        MemoryManager_Alloc(sizeof(CBitmap32*) * uint64_t(copy->frameCount), __FILE__, __LINE__, false));
    // The bitmaps now belong to the copy: on return, read frees its array of pointers and not the
    // bitmaps.
    for (int32_t i = 0; i < copy->frameCount; ++i) copy->bitmaps[i] = read[size_t(i)];
    copy->bitmapCount = copy->frameCount;
    copy->CreateFrameTextures(false, false);
    copy->InitTexturePageEntries();
    // The page may hold a frame scaled down: the copy's crop keeps the
    // frame's size at that scale. An entry without width keeps scale 1.
    for (int32_t i = 0; i < copy->frameCount && i < copy->ownEntryCount; ++i) {
        const TexturePageEntry& old = kept[size_t(i)];
        // A whole-number factor from the widths, used for both sides: an old crop width of 128
        // over a width of 64 gives 2, so a new crop of 64 x 32 becomes 128 x 64.
        const int32_t k = old.width > 0 ? old.cropWidth / old.width : 1;
        TexturePageEntry* e = copy->frames[i];
        e->cropWidth = static_cast<int16_t>(k * e->cropWidth);
        e->cropHeight = static_cast<int16_t>(k * e->cropHeight);
        // Taken from the crop after scaling, so these two must follow the lines above.
        e->untrimmedWidth = e->cropWidth;
        e->untrimmedHeight = e->cropHeight;
    }
    return copyIndex;
}

// A URL gets a load request and returns the index even if the download cannot start; that failure
// is marked on the request. Other sources are treated as file names, and their failures are posted
// as an event before the slot is dropped.
int32_t Sprite_AddExt(const char* source, int32_t frameCount, int32_t originX, int32_t originY, bool prefetch)
{
    if (source == nullptr) return -1;
    if (frameCount == 0) frameCount = 1;
    const int32_t index = Sprite_AddEmpty(nullptr);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) return -1;
    if (IsUrl(source)) {
        SpriteLoadRequest* r = SpriteLoadRequest_Create(source, index, frameCount, static_cast<uint32_t>(originX),
                                                        static_cast<uint32_t>(originY), prefetch);
        // Kept before the first step: from there on the request is reached by its id and no longer
        // through r.
        const int32_t id = r->id;
        TextureLoadManager_StepSprite(r, true);
        Http_SetLogging(true);
        auto* record = new ExtDownloadRecord{id};
        if (!Http_StartGet(source, Sprite_OnAddExtDownloaded, FreeExtDownloadRecord, record, Http_GetConnectTimeout())) {
            delete record;
            TextureLoadManager_WithSpriteRequest(id, [](SpriteLoadRequest* q) { q->state = SpriteReq_ReadFailed; });
        }
        return index;
    }
    // 0 is success, and the first test that fails sets the code. The last argument to
    // LoadFromFileExt is true when the file was found in the bundle area alone, not in the save
    // area.
    int32_t status = 0;
    if (!FileFound(source)) status = -3;
    else if (IsVectorFile(source)) status = sprite->LoadVectorFile(source, originX, originY) ? 0 : -4;
    else if (!sprite->LoadFromFileExt(source, frameCount, originX, originY, prefetch, !LoadSave_SaveFileExists(source)))
        status = -4;
    if (status == 0) return index;
    PostAddExtFailure(source, status);
    Sprite_DropNewest(index);
    return -1;
}

int Sprite_OnAddExtDownloaded(HTTP_REQ_CONTEXT* request, void* user, int*)
{
    const auto* record = static_cast<const ExtDownloadRecord*>(user);
    if (record == nullptr) return -1;
    int32_t size = 0;
    const uint8_t* body = Http_Body(request, &size);
    const int32_t status = request->httpStatus.load();
    TextureLoadManager_WithSpriteRequest(record->requestId, [&](SpriteLoadRequest* r) {
        // A status other than 200, an empty body or a sprite deleted meanwhile ends the request as
        // a failed read, with the HTTP status kept.
        if (status != 200 || body == nullptr || size <= 0 || !Sprite_Exists(r->spriteIndex)) {
            r->httpStatus = status;
            r->state = SpriteReq_ReadFailed;
            return;
        }
        r->httpStatus = status;
        // Copied so that the load request has bytes of its own, apart from the HTTP request's
        // body. Bytes and length are set before decoding starts.
        r->rawBytes = static_cast<uint8_t*>(MemoryManager_Alloc(uint64_t(size), __FILE__, __LINE__, false));
        std::memcpy(r->rawBytes, body, size_t(size));
        r->rawLength = uint32_t(size);
        SpriteLoadRequest_Decode(r);
    });
    // The load manager reports the outcome.
    return -1;
}

// Draws with the surface as target, reads it back while it is still the target, then pops the
// target before freeing the surface. The index is returned even when there was no image or no
// sprite to fill.
int32_t Sprite_MakePlaceholder(int32_t index)
{
    constexpr int32_t Side = 64;
    const int32_t surface = GR_Surface_Create(Side, Side, -1, SurfaceFormat_RGBA8);
    if (surface < 0) return -1;
    if (!GR_Surface_PushTarget(0, surface, -1)) {
        GR_Surface_Free(surface, true);
        return -1;
    }
    // Centre (32, 32) and radius 32, so the circle reaches the edges of the surface.
    Draw_Circle(Side / 2.0f, Side / 2.0f, Side / 2.0f, false);
    const std::unique_ptr<TBitmap> image(GR_Surface_Screenshot_Part(surface, 0, 0, Side, Side));
    if (image && Sprite_Exists(index))
        Sprite_Get(index)->CreateFromBitmap(image.get(), SPRITE_COLLISION_PRECISE, true, true, false, 0, 0, false);
    GR_Surface_PopTarget();
    GR_Surface_Free(surface, true);
    return index;
}
