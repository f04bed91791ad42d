// Skeleton sprites added at run time in the background. The request of the
// sprite (TextureLoadManager.h) waits in its "waiting for the source" state
// while its two texts are read; every read, failed or not, counts the
// request's pending reads down, and a job waits for 0 (queuing itself again
// meanwhile), reads atlas and skeleton, and hands the request on to the
// reading of the atlas pages' images. Those become textures on the main
// thread when the sprite is built (SkeletonAtlas_FinishAsyncPages).

#include "engine/Files/Animation/SkeletonAsyncLoad.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/Runtime/SkeletonJson.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// How long the parse job rests before it looks at its request again.
constexpr auto TextWaitPause = std::chrono::milliseconds(1);

enum SkeletonText : int32_t { AtlasText = 0, JsonText = 1 };

// The pages the texture hook records while an atlas of a pending load is
// read (the atlas's renderer object points at this list while it is read).
using PendingPages = std::vector<std::pair<std::string, spAtlasPage*>>;

void* TextUser(int32_t id, SkeletonText text)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>((uint64_t(uint32_t(id)) << 1) | uint32_t(text)));
}

char* CopyText(const std::string& text)
{
    auto* copy = static_cast<char*>(MemoryManager_Alloc(text.size() + 1, __FILE__, __LINE__, true));
    std::memcpy(copy, text.data(), text.size());
    return copy;
}

// A text read finished: its bytes (null when the read failed) are kept and
// the pending reads counted down in every case.
void StoreText(int32_t id, SkeletonText text, char* data, int32_t size)
{
    TextureLoadManager_WithSpriteRequest(id, [&](SpriteLoadRequest* r) {
        uint8_t** bytes = text == AtlasText ? &r->atlasText : &r->jsonText;
        uint32_t* length = text == AtlasText ? &r->atlasLength : &r->jsonLength;
        if (data != nullptr && size >= 0 && *bytes == nullptr) {
            *bytes = reinterpret_cast<uint8_t*>(data);
            *length = static_cast<uint32_t>(size);
            data = nullptr;
        }
        r->pendingReads.fetch_sub(1);
    });
    MemoryManager_Free(data);
}

void OnTextRead(char* data, int32_t size, void* user)
{
    const auto word = static_cast<uint64_t>(reinterpret_cast<intptr_t>(user));
    StoreText(static_cast<int32_t>(word >> 1), static_cast<SkeletonText>(word & 1), data, size);
}

void SetState(int32_t id, uint32_t state)
{
    TextureLoadManager_WithSpriteRequest(id, [&](SpriteLoadRequest* r) {
        if (r->state.load() == SpriteReq_WaitSource) r->state = state;
    });
}

void ParseWhenRead(void* argument);

bool SubmitParse(int32_t id)
{
    return g_pJobManager != nullptr &&
           g_pJobManager->SubmitTask(ParseWhenRead, reinterpret_cast<void*>(static_cast<intptr_t>(id))) >= 0;
}

// What the parse job takes from its request under the lock.
struct ParseInput {
    bool wait = false;
    bool done = false; // the request went on without this job
    bool texts = false;
    std::string folder, atlas, json;
};

void ParseWhenRead(void* argument)
{
    const auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(argument));
    ParseInput in;
    const bool found = TextureLoadManager_WithSpriteRequest(id, [&](SpriteLoadRequest* r) {
        if (r->state.load() != SpriteReq_WaitSource) {
            in.done = true;
        } else if (r->pendingReads.load() > 0) {
            in.wait = true;
        } else if (r->skeletonData == nullptr) {
            r->state = SpriteReq_NoFiles;
            in.done = true;
        } else {
            in.texts = r->atlasText != nullptr && r->jsonText != nullptr;
            if (r->skeletonFolder != nullptr) in.folder = r->skeletonFolder;
            if (in.texts) {
                in.atlas.assign(reinterpret_cast<const char*>(r->atlasText), r->atlasLength);
                in.json.assign(reinterpret_cast<const char*>(r->jsonText), r->jsonLength);
            }
        }
    });
    if (!found || in.done) return;
    if (in.wait) {
        std::this_thread::sleep_for(TextWaitPause);
        if (!SubmitParse(id)) SetState(id, SpriteReq_ReadFailed);
        return;
    }
    if (!in.texts) {
        DebugConsole.Output("Error: %s\n", "the skeleton's atlas or JSON file could not be read");
        SetState(id, SpriteReq_ReadFailed);
        return;
    }
    // Read without the lock: the request is found again before anything is stored in it.
    PendingPages pages;
    spAtlas* atlas = spAtlas_create(in.atlas.data(), static_cast<int>(in.atlas.size()), in.folder.c_str(), &pages);
    spSkeletonJson* json = nullptr;
    spSkeletonData* data = nullptr;
    std::string error;
    if (atlas == nullptr) {
        error = spRuntime_getError();
    } else {
        atlas->rendererObject = nullptr;
        json = spSkeletonJson_create(atlas);
        data = spSkeletonJson_readSkeletonDataLength(json, in.json.data(), static_cast<int>(in.json.size()));
        if (data == nullptr) error = json->error;
    }
    if (data == nullptr) {
        if (json != nullptr) spSkeletonJson_dispose(json);
        if (atlas != nullptr) spAtlas_dispose(atlas);
        DebugConsole.Output("Error: %s\n", error.c_str());
        SetState(id, SpriteReq_ReadFailed);
        return;
    }
    bool adopted = false;
    TextureLoadManager_WithSpriteRequest(id, [&](SpriteLoadRequest* r) {
        if (r->state.load() != SpriteReq_WaitSource || r->skeletonData == nullptr || r->fileNames != nullptr) return;
        r->skeletonData->Adopt(atlas, json, data);
        adopted = true;
        const auto n = static_cast<int32_t>(pages.size());
        if (n > 0) {
            r->fileNames = static_cast<char**>(MemoryManager_Alloc(sizeof(char*) * pages.size(), __FILE__, __LINE__, true));
            r->fileOwners = static_cast<void**>(MemoryManager_Alloc(sizeof(void*) * pages.size(), __FILE__, __LINE__, true));
            for (int32_t i = 0; i < n; ++i) {
                r->fileNames[i] = CopyText(pages[size_t(i)].first);
                r->fileOwners[i] = pages[size_t(i)].second;
            }
        }
        r->fileCount = n;
        // The texts are in the skeleton now.
        MemoryManager_Free(r->atlasText);
        MemoryManager_Free(r->jsonText);
        r->atlasText = r->jsonText = nullptr;
        r->atlasLength = r->jsonLength = 0;
        r->state = SpriteReq_Read;
    });
    if (adopted) return;
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
    spAtlas_dispose(atlas);
}

} // namespace

bool SkeletonAsync_Start(const std::string& folder, const std::string& base, int32_t asyncId)
{
    const bool found = TextureLoadManager_WithSpriteRequest(asyncId, [&](SpriteLoadRequest* r) {
        MemoryManager_Free(r->skeletonFolder);
        r->skeletonFolder = CopyText(folder);
        r->pendingReads = 2;
    });
    if (!found) return false;
    // Installed here, on the main thread, before any worker reads an atlas.
    SkeletonAtlas_InstallHooks();
    for (const SkeletonText text : {AtlasText, JsonText}) {
        const std::string name = folder + base + (text == AtlasText ? ".atlas" : ".json");
        int32_t size = 0;
        char* bytes = nullptr;
        if (LoadSave_SaveFileExists(name.c_str())) {
            bytes = LoadSave_ReadSaveFile(name.c_str(), &size);
        } else if (LoadSave_BundleFileExists(name.c_str())) {
            if (LoadSave_ReadBundleFileAsync(name.c_str(), OnTextRead, TextUser(asyncId, text))) continue;
            bytes = LoadSave_ReadBundleFile(name.c_str(), &size);
        }
        StoreText(asyncId, text, bytes, size);
    }
    if (!SubmitParse(asyncId)) SetState(asyncId, SpriteReq_ReadFailed);
    return true;
}

void SkeletonAtlas_FinishAsyncPages(SpriteLoadRequest* r)
{
    if (r == nullptr) return;
    for (int32_t i = 0; i < r->fileCount; ++i) {
        auto* page = static_cast<spAtlasPage*>(r->fileOwners != nullptr ? r->fileOwners[i] : nullptr);
        if (page == nullptr || page->rendererObject != nullptr) continue;
        int32_t texture = -1, width = 0, height = 0;
        if (r->filePixels != nullptr && r->filePixels[i] != nullptr) {
            width = r->fileWidths[i];
            height = r->fileHeights[i];
            const uint64_t bytes = uint64_t(uint32_t(width)) * uint32_t(height) * 4;
            if (width > 0 && height > 0 && bytes <= UINT32_MAX)
                texture = GR_Texture_CreateFromPixels(width, height, r->filePixels[i], uint32_t(bytes),
                                                      SurfaceFormat_RGBA8, 0);
        } else if (r->fileData != nullptr && r->fileData[i] != nullptr) {
            texture = SkeletonAtlas_TextureFromFileBytes(r->fileData[i], r->fileSizes[i], &width, &height);
        }
        if (texture < 0) continue;
        auto* holder = new SkeletonPageTexture();
        holder->textureId = texture;
        page->rendererObject = holder;
        page->width = width;
        page->height = height;
    }
}
