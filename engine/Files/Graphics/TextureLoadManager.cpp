// The texture load manager: texture, group and sprite load requests.

#include "engine/Files/Graphics/TextureLoadManager.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_LoadRequest.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/Mutex.h"

namespace {

// The async event kind of image loads.
constexpr int ImageLoadedEvent = 60;

// Guards the three request lists and the state that worker completions write. Update holds it
// through a whole pass while ReadSpriteFiles, reached from that pass, enters StoreSpriteFile and
// locks again, so the mutex has to let its owning thread re-enter.
Mutex LoadMutex;
TextureLoadOptions Options;

// A doubly linked list threaded through the requests' own prev and next fields, so a request can
// sit in one such list at a time. It does no locking itself: callers hold LoadMutex around Append,
// Remove and walks.
template <typename T>
struct RequestList {
    T* head = nullptr;
    T* tail = nullptr;
    int32_t count = 0;

    void Append(T* r)
    {
        r->prev = tail;
        r->next = nullptr;
        if (tail != nullptr) tail->next = r;
        else head = r;
        tail = r;
        ++count;
    }
    // The request must be in this list. With no neighbour on one side, the head or tail moves
    // instead, so removing the sole entry leaves both null. Both links are cleared, which is why a
    // walk has to fetch the next pointer beforehand.
    void Remove(T* r)
    {
        if (r->prev != nullptr) r->prev->next = r->next;
        else head = r->next;
        if (r->next != nullptr) r->next->prev = r->prev;
        else tail = r->prev;
        r->next = r->prev = nullptr;
        --count;
    }
};

RequestList<TextureRequest> Textures;
RequestList<GroupRequest> GroupRequests;
RequestList<SpriteLoadRequest> Sprites;

// Ids restart at 0 rather than turn negative.
int32_t NextId(int32_t* counter)
{
    // Hands out the value before stepping it: the first id is 0, and the one after INT32_MAX is 0
    // again. Ids stay non-negative, which lets FindPendingGroup return -1 for none.
    const int32_t id = *counter;
    *counter = *counter == INT32_MAX ? 0 : *counter + 1;
    return id;
}
int32_t TextureIds = 0;
int32_t GroupIds = 0;
int32_t SpriteIds = 0;

// Creates the mutex on first use. The entry points call it themselves, so they work even if
// TextureLoadManager_Init has not run.
void EnsureMutex()
{
    if (LoadMutex.lockObject == nullptr) Mutex_Init(&LoadMutex, "TextureLoadMutex");
}

// True when the slot has a native texture that is its own. A borrowed one does not count, so such
// a slot still goes through loading.
bool OwnTexture(const TextureSlot* slot) { return slot->native != nullptr && slot->borrowed == 0; }

// The request comes back in its first state and in no list. Whoever steps it unqueued must destroy
// it; a queued first step hands it to the Textures list, and Update destroys it when it finishes.
TextureRequest* NewTextureRequest(int32_t texture, bool decode)
{
    auto* r = new TextureRequest{};
    r->id = NextId(&TextureIds);
    r->texture = texture;
    r->decode = decode ? 1 : 0;
    r->decoder = -1;
    return r;
}

void FreeData(TextureRequest* r)
{
    // The exchange takes the pointer out of the request before freeing it, so a later FreeData or
    // the destructor path finds null rather than freed memory.
    MemoryManager_Free(r->data.exchange(nullptr));
    r->dataSize = 0;
}

void FreePixels(TextureRequest* r) { MemoryManager_Free(r->pixels.exchange(nullptr)); }

void DestroyTextureRequest(TextureRequest* r)
{
    FreeData(r);
    FreePixels(r);
    MemoryManager_Free(r->fileName);
    delete r;
}

// What a texture's file or buffer holds, read now (save area first, then,
// unless queued reads go to a worker, the bundle); false with nothing read.
bool ReadNow(const char* name, uint8_t** data, uint32_t* size, bool bundle)
{
    int32_t n = 0;
    char* bytes = bundle ? LoadSave_ReadBundleFile(name, &n) : LoadSave_ReadSaveFile(name, &n);
    // An empty file counts as unreadable: a block that came back with a length of 0 is freed here,
    // and the outputs stay untouched.
    if (bytes == nullptr || n <= 0) {
        MemoryManager_Free(bytes);
        return false;
    }
    *data = reinterpret_cast<uint8_t*>(bytes);
    *size = static_cast<uint32_t>(n);
    return true;
}

// The request needs bytes of its own because the installed texture takes them over, while the
// buffer keeps what it holds. Null for an empty buffer, one without memory, or one above INT32_MAX
// bytes.
uint8_t* CopyBuffer(IBuffer* buffer, uint32_t* size)
{
    const int64_t n = buffer->m_Size;
    if (n <= 0 || n > INT32_MAX || buffer->m_pData == nullptr) return nullptr;
    auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<size_t>(n), __FILE__, __LINE__, true));
    std::memcpy(copy, buffer->m_pData, static_cast<size_t>(n));
    *size = static_cast<uint32_t>(n);
    return copy;
}

// The user word carries the request id, not a pointer, so a completion that arrives after its
// request is gone finds nothing instead of touching freed memory. A negative size becomes 0, which
// is handled as a failed read.
void OnRead(char* data, int32_t size, void* user)
{
    TextureLoad_OnFileRead(reinterpret_cast<uint8_t*>(data), size > 0 ? static_cast<uint32_t>(size) : 0,
                           static_cast<int32_t>(reinterpret_cast<intptr_t>(user)));
}

void OnDecoded(uint8_t* pixels, int32_t width, int32_t height, void* user)
{
    TextureLoad_OnDecoded(pixels, width, height, static_cast<int32_t>(reinterpret_cast<intptr_t>(user)));
}

// Installs a native texture made from the request's bytes (which it keeps).
NativeTexture* InstallNative(TextureRequest* r)
{
    // Needs a non-null slot and loaded bytes; DecodeHere and Install check both first. On failure
    // the bytes are freed and the slot is left as it was, so the caller sets the error and the
    // next state.
    uint8_t* data = r->data.load();
    const uint32_t size = r->dataSize.load();
    if (Options.debug || Texture_GetDebugMessages() > 0) {
        DebugConsole.Output("Loaded texture - %s - %u(%08x)\n", r->fileName != nullptr ? r->fileName : "", size, size);
    }
    ImageInfo info{};
    NativeTexture* native = GR_Texture_DecodeImage(data, size, &info, false);
    if (native == nullptr) {
        FreeData(r);
        return nullptr;
    }
    r->data = nullptr; // the texture owns the bytes now
    r->dataSize = 0;
    TextureSlot* slot = r->slot;
    native->textureId = r->texture;
    // The slot takes its size from the image. The inverses spare later divisions, for example
    // width 512 gives 1/512 = 0.001953125, and a width or height of 0 gives 0 instead of a
    // division by zero.
    slot->width = slot->nativeWidth = native->width;
    slot->height = slot->nativeHeight = native->height;
    slot->native = native;
    slot->borrowed = 0;
    slot->invWidth = native->width > 0 ? 1.0f / static_cast<float>(native->width) : 0.0f;
    slot->invHeight = native->height > 0 ? 1.0f / static_cast<float>(native->height) : 0.0f;
    // The slot's mip setting outlives its native texture, so it is copied onto the new one at each
    // install.
    if (slot->mipLevels != 0) {
        native->flags |= NativeFlag_MarkedForMips;
        native->mipLevels = static_cast<int32_t>(slot->mipLevels);
    }
    return native;
}

// Tells the format from the leading bytes, not from the file name: bytes FF D8 FF give 4, for
// instance. Results 1 to 4 have a worker decoder in SubmitDecode. Both 5 and -1 have none and lead
// to decoding in DecodeHere. Fewer than 4 bytes cannot be told apart and give -1.
int32_t DecoderOf(const uint8_t* data, uint32_t size)
{
    if (data == nullptr || size < 4) return -1;
    if (std::memcmp(data, "GIF8", 4) == 0) return 3;
    if (data[0] == 0x89 && std::memcmp(data + 1, "PNG", 3) == 0) return 1;
    if (std::memcmp(data, "fioq", 4) == 0 || std::memcmp(data, "2zoq", 4) == 0) return 2;
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return 4;
    uint32_t word = 0;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 32-bit read.
    std::memcpy(&word, data, 4);
    if (word == 0x5CA1AB13u) return 5;
    return -1;
}

// False means no job was started and no completion will come, so the caller must move the request
// on itself.
bool SubmitDecode(int32_t decoder, const uint8_t* data, uint32_t size, int32_t id)
{
    void* user = reinterpret_cast<void*>(static_cast<intptr_t>(id));
    switch (decoder) {
    case 1: return SubmitDecodePNG(data, size, &OnDecoded, user, -1, false);
    case 2: return SubmitDecodeQOI(data, size, &OnDecoded, user, -1, false);
    case 3: return SubmitDecodeGIF(data, size, &OnDecoded, user, -1, false);
    case 4: return SubmitDecodeJPEG(data, size, &OnDecoded, user, -1, false);
    default: return false;
    }
}

// Recomputes the status of the group the texture belongs to. Waiting group requests finish by
// looking at that status, so a texture request has to pass through here before it ends.
void UpdateGroupOf(const TextureRequest* r)
{
    if (r->slot != nullptr) TextureGroup_UpdateStatus(r->slot->group);
}

// One state's work; true when the request reached a state that needs no
// further step this call (waiting or finished).
bool StepTextureOnce(TextureRequest* r, bool queued, bool* result)
{
    // State and cancel flag are read once, so the whole step works from one view of them. The
    // Install case also depends on the saved state after the request's own state has been
    // overwritten.
    const uint32_t state = r->state.load();
    const bool cancelled = r->cancelled.load() != 0;
    switch (state) {
    case TexReq_New:
        r->slot = GR_Texture_Get(r->texture);
        r->state = r->slot != nullptr ? TexReq_FindData : TexReq_BadTexture;
        // The next state is stored before the request enters the list, so a list walk does not
        // meet one in its New state. That matters because this case takes the lock and appends;
        // running it again from Update would link the request twice.
        if (queued) {
            MutexGuard guard(LoadMutex);
            Textures.Append(r);
            return true;
        }
        return false;
    case TexReq_FindData: {
        if (cancelled) {
            r->state = TexReq_Cancelled;
            return false;
        }
        if (r->slot == nullptr) {
            r->state = TexReq_BadTexture;
            return false;
        }
        // The texture may have been loaded by another request since this one was made. Then
        // nothing is read, and the request just uploads or ends.
        if (OwnTexture(r->slot)) {
            r->state = r->decode != 0 ? TexReq_Upload : TexReq_Done;
            return false;
        }
        std::string name;
        IBuffer* buffer = nullptr;
        // The source is tried in order: a buffer attached to the group, the save area, then the
        // bundle. A file in the save area therefore replaces the bundled one of the same name.
        const bool named = TextureGroup_FileName(r->texture, &name, &buffer);
        MemoryManager_Free(r->fileName);
        r->fileName = nullptr;
        if (named) {
            r->fileName = static_cast<char*>(MemoryManager_Alloc(name.size() + 1, __FILE__, __LINE__, true));
            std::memcpy(r->fileName, name.c_str(), name.size() + 1);
        }
        uint8_t* data = nullptr;
        uint32_t size = 0;
        if (buffer != nullptr) {
            data = CopyBuffer(buffer, &size);
        } else if (named && LoadSave_SaveFileExists(r->fileName)) {
            ReadNow(r->fileName, &data, &size, false);
        } else if (named && queued) {
            // The waiting state is set before the read starts, because TextureLoad_OnFileRead
            // throws the bytes away unless it finds the request in TexReq_WaitRead. Set
            // afterwards, a quick completion could be lost and the request would wait with nothing
            // to wake it.
            r->state = TexReq_WaitRead;
            if (!LoadSave_ReadBundleFileAsync(r->fileName, &OnRead,
                                              reinterpret_cast<void*>(static_cast<intptr_t>(r->id)))) {
                r->slot->loadError = 0xFFFFFFFFu;
                r->state = TexReq_Unreadable;
                return false;
            }
            return true;
        } else if (named) {
            ReadNow(r->fileName, &data, &size, true);
        }
        if (data == nullptr) {
            r->slot->loadError = 0xFFFFFFFFu;
            r->state = TexReq_Unreadable;
            return false;
        }
        r->data = data;
        r->dataSize = size;
        // Worker decoding is used only for a queued request that wants device objects. An
        // immediate one must finish within the caller's loop, so it goes to DecodeHere.
        r->state = queued && r->decode != 0 ? TexReq_StartDecode : TexReq_DecodeHere;
        return false;
    }
    // Only a completion moves the request out of these states. The cancel flag is deliberately not
    // acted on here: a decoder may still be reading the request's bytes, so cancelling takes
    // effect at the next step after the completion.
    case TexReq_WaitRead:
    case TexReq_WaitDecode:
        return true;
    case TexReq_StartDecode: {
        if (cancelled) {
            FreeData(r);
            r->state = TexReq_Cancelled;
            return false;
        }
        if (r->slot == nullptr) {
            r->state = TexReq_BadTexture;
            return false;
        }
        // The slot can gain its texture while the read was on its way, through an immediate load
        // for example. The bytes just read are then surplus and are dropped.
        if (OwnTexture(r->slot)) {
            FreeData(r);
            r->state = r->decode != 0 ? TexReq_Upload : TexReq_Done;
            return false;
        }
        if (r->data.load() == nullptr) {
            r->slot->loadError = 0xFFFFFFFFu;
            r->state = TexReq_Unreadable;
            return false;
        }
        r->decoder = DecoderOf(r->data.load(), r->dataSize.load());
        if (r->decoder >= 1 && r->decoder <= 4) {
            // Set before submitting for the same reason as with reads: TextureLoad_OnDecoded
            // accepts pixels in this state alone. If the job is refused, the lines below replace
            // it with DecodeHere and the next step does the work on the calling thread.
            r->state = TexReq_WaitDecode;
            if (SubmitDecode(r->decoder, r->data.load(), r->dataSize.load(), r->id)) return true;
        }
        r->state = TexReq_DecodeHere;
        return false;
    }
    // Both states turn the bytes into a native texture. DecodeHere arrives with bytes only and
    // leaves the pixels to the Upload step; Install arrives with bytes and with pixels a worker
    // has decoded, and uploads them at once.
    case TexReq_DecodeHere:
    case TexReq_Install: {
        if (cancelled) {
            FreeData(r);
            FreePixels(r);
            r->state = TexReq_Cancelled;
            return false;
        }
        if (r->slot == nullptr) {
            r->state = TexReq_BadTexture;
            return false;
        }
        if (OwnTexture(r->slot)) {
            FreeData(r);
            FreePixels(r);
            r->state = state == TexReq_Install || r->decode == 0 ? TexReq_Done : TexReq_Upload;
            return false;
        }
        if (r->data.load() == nullptr) {
            FreePixels(r);
            r->slot->loadError = 0xFFFFFFFFu;
            r->state = TexReq_Unreadable;
            return false;
        }
        // After success the request no longer holds the bytes, the texture does. After failure
        // they are already freed, which is why only the pixels are released below.
        NativeTexture* native = InstallNative(r);
        if (native == nullptr) {
            // Bytes no decoder knows: the texture cannot be made.
            FreePixels(r);
            r->slot->loadError = 0xFFFFFFFFu;
            r->state = TexReq_Failed;
            return false;
        }
        if (state == TexReq_Install) {
            // The pixels are taken out of the request and freed once uploaded. If there are none,
            // the native texture stays installed without an upload.
            uint8_t* pixels = r->pixels.exchange(nullptr);
            if (pixels != nullptr) {
                GR_Texture_UploadNative(native, pixels, r->width, r->height);
                MemoryManager_Free(pixels);
            }
            r->state = TexReq_Done;
        } else {
            r->state = r->decode != 0 ? TexReq_Upload : TexReq_Done;
        }
        return false;
    }
    case TexReq_Upload:
        if (cancelled) {
            r->state = TexReq_Cancelled;
            return false;
        }
        // Checked again because the texture may have been freed between the install step and this
        // one, which for a queued request runs a frame later.
        if (r->slot != nullptr && OwnTexture(r->slot)) GR_Texture_PrepareNative(r->slot->native);
        r->state = TexReq_Done;
        return false;
    case TexReq_Done:
    case TexReq_Cancelled:
        // The group status is refreshed before the request is marked finished. Update steps
        // textures ahead of groups, so a group whose last texture ends here can be seen as loaded
        // in the same pass.
        UpdateGroupOf(r);
        r->state = TexReq_Finished;
        *result = r->slot != nullptr;
        return true;
    case TexReq_BadTexture:
    case TexReq_Unreadable:
    case TexReq_DecodeFailed:
    case TexReq_Failed:
        // Failures refresh the group as well, so that its waiting request can notice the failure
        // instead of waiting on.
        UpdateGroupOf(r);
        r->state = TexReq_Finished;
        *result = false;
        return true;
    default:
        return true;
    }
}

// What a load asked for decides what ready means: loaded is enough without decode, while with
// decode the group must be fetched too.
bool GroupReady(const TextureGroup* group, bool decode)
{
    return group->loaded != 0 && (!decode || group->fetched != 0);
}

bool StepGroupOnce(GroupRequest* r, bool queued, bool* result)
{
    TextureGroup* group = TextureGroup_Get(r->group);
    switch (r->state.load()) {
    case GroupReq_New:
        if (group != nullptr) {
            // One texture request is made per page that has a slot. Queued, each goes into the
            // Textures list and is worked off by Update; unqueued, each has run to its end when
            // StepTexture returns, so it is destroyed here.
            for (int32_t i = 0; i < group->textureCount; ++i) {
                const int32_t texture = group->textures[i];
                if (GR_Texture_Get(texture) == nullptr) continue;
                TextureRequest* t = NewTextureRequest(texture, r->decode != 0);
                TextureLoadManager_StepTexture(t, queued);
                if (!queued) DestroyTextureRequest(t);
            }
            r->state = GroupReq_Waiting;
        } else {
            r->state = GroupReq_BadGroup;
        }
        if (queued) {
            // The group joins its list after its textures have been queued. Its result is true
            // here, which is what a queued LoadGroup returns: the load was accepted, not
            // completed.
            MutexGuard guard(LoadMutex);
            GroupRequests.Append(r);
            *result = true;
            return true;
        }
        return false;
    case GroupReq_Waiting:
        // The order decides the outcome when several hold: a cancel wins over a failure, and a
        // failure over a group that otherwise looks ready.
        if (r->cancelled.load() != 0) r->state = GroupReq_Cancelled;
        else if (group == nullptr) r->state = GroupReq_BadGroup;
        else if (group->failed != 0) r->state = GroupReq_Failed;
        else if (GroupReady(group, r->decode != 0)) r->state = GroupReq_Loaded;
        else if (!queued) r->state = GroupReq_Failed; // every texture has run: nothing more will come
        else return true;
        return false;
    case GroupReq_Loaded:
    case GroupReq_Cancelled:
        r->state = GroupReq_Finished;
        *result = true;
        return true;
    case GroupReq_BadGroup:
    case GroupReq_Failed:
        r->state = GroupReq_Finished;
        *result = false;
        return true;
    default:
        return true;
    }
}

// ---- a sprite request's own files (the atlas pages of a skeleton) -----------------

// How long a waiting job rests before it looks at its request again.
constexpr auto FileWaitPause = std::chrono::milliseconds(1);

// A worker's user word: the request id and the file's position.
void* FileUser(int32_t id, int32_t file)
{
    // The id fills the upper 32 bits and the file position the lower: id 3, file 2 give
    // 0x0000000300000002. This needs a pointer of 64 bits. Going through unsigned types keeps the
    // lower half from spilling its sign into the id.
    return reinterpret_cast<void*>(static_cast<intptr_t>((uint64_t(uint32_t(id)) << 32) | uint32_t(file)));
}
void FromFileUser(void* user, int32_t* id, int32_t* file)
{
    const auto word = static_cast<uint64_t>(reinterpret_cast<intptr_t>(user));
    *id = static_cast<int32_t>(word >> 32);
    *file = static_cast<int32_t>(word & 0xFFFFFFFFu);
}

// The caller must hold LoadMutex and keep holding it while using the result, since Update may
// otherwise destroy the request.
SpriteLoadRequest* FindSprite(int32_t id)
{
    for (SpriteLoadRequest* r = Sprites.head; r != nullptr; r = r->next) {
        if (r->id == id) return r;
    }
    return nullptr;
}

// Every finished read counts down, whether it brought bytes or not: the
// waiting job goes on only at 0, so a read that failed without counting
// would keep it waiting forever.
void StoreSpriteFile(int32_t id, int32_t file, uint8_t* data, uint32_t size, bool failed)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    SpriteLoadRequest* r = FindSprite(id);
    // A completion is accepted only while the request waits for reads and that position is still
    // empty. A late, repeated or out-of-range one is freed without counting down, so the pending
    // count drops once per file.
    if (r == nullptr || r->state.load() != SpriteReq_WaitRead || file < 0 || file >= r->fileCount ||
        r->fileData == nullptr || r->fileData[file] != nullptr) {
        MemoryManager_Free(data);
        return;
    }
    if (data != nullptr && size != 0) {
        r->fileData[file] = data;
        r->fileSizes[file] = size;
    } else {
        MemoryManager_Free(data);
        // Separates a read that broke from a file that does not exist. The first fails the whole
        // request once all reads are in; the second, passed with failed = false, leaves the
        // position empty and lets the sprite go on.
        if (failed) r->fileReadFailed = 1;
    }
    r->pendingReads.fetch_sub(1);
}

void OnSpriteFileRead(char* data, int32_t size, void* user)
{
    int32_t id = 0, file = 0;
    FromFileUser(user, &id, &file);
    StoreSpriteFile(id, file, reinterpret_cast<uint8_t*>(data), size > 0 ? uint32_t(size) : 0, true);
}

void OnSpriteFileDecoded(uint8_t* pixels, int32_t width, int32_t height, void* user)
{
    int32_t id = 0, file = 0;
    FromFileUser(user, &id, &file);
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    SpriteLoadRequest* r = FindSprite(id);
    // The same test as for reads, against the decode state: pixels nobody waits for any longer are
    // freed here, because this callback owns them.
    if (r == nullptr || r->state.load() != SpriteReq_WaitDecode || file < 0 || file >= r->fileCount ||
        r->filePixels[file] != nullptr) {
        MemoryManager_Free(pixels);
        return;
    }
    // An image that does not decode here is decoded again when the sprite
    // is built, which fails it there if it cannot be read at all.
    if (pixels != nullptr) {
        r->filePixels[file] = pixels;
        r->fileWidths[file] = width;
        r->fileHeights[file] = height;
    }
    // Counts down for an image that failed too, otherwise the wait job would never see 0.
    r->pendingReads.fetch_sub(1);
}

// A job that waits for a request's pending reads or decodes, then moves it
// on; while some are pending it queues itself again. The word packs the
// request id, the state it waits in and the state that follows.
void WaitForSpriteFiles(void* argument);

bool SubmitSpriteWait(int32_t id, uint32_t waiting, uint32_t next)
{
    if (g_pJobManager == nullptr) return false;
    // The id takes the upper 32 bits, the awaited state the second byte and the following state
    // the lowest: id 5, waiting 2, next 3 pack to 0x0000000500000203. Both states must fit into 8
    // bits. False when there is no job manager or it refuses the task; the caller then fails the
    // request, as no job would ever move it on.
    const uint64_t word = (uint64_t(uint32_t(id)) << 32) | (uint64_t(waiting & 0xFFu) << 8) | (next & 0xFFu);
    return g_pJobManager->SubmitTask(WaitForSpriteFiles, reinterpret_cast<void*>(static_cast<intptr_t>(word))) >= 0;
}

void WaitForSpriteFiles(void* argument)
{
    const auto word = static_cast<uint64_t>(reinterpret_cast<intptr_t>(argument));
    const auto id = static_cast<int32_t>(word >> 32);
    const auto waiting = static_cast<uint32_t>((word >> 8) & 0xFFu);
    const auto next = static_cast<uint32_t>(word & 0xFFu);
    const uint32_t failed = waiting == SpriteReq_WaitRead ? SpriteReq_ReadFailed : SpriteReq_DecodeFailed;
    // The decision is made under the lock, but the pause and the resubmission happen outside it.
    // Sleeping with the lock held would keep out the very completions this job is waiting for.
    bool again = false;
    {
        EnsureMutex();
        MutexGuard guard(LoadMutex);
        SpriteLoadRequest* r = FindSprite(id);
        // A request that is gone or has left the awaited state ends the chain of wait jobs;
        // nothing is queued again.
        if (r == nullptr || r->state.load() != waiting) return;
        if (r->pendingReads.load() > 0) again = true;
        else r->state = r->fileReadFailed != 0 ? failed : next;
    }
    if (!again) return;
    std::this_thread::sleep_for(FileWaitPause);
    if (SubmitSpriteWait(id, waiting, next)) return;
    // The lock was released in between, so the request is looked up anew and its state compared
    // again before it is marked failed.
    MutexGuard guard(LoadMutex);
    SpriteLoadRequest* r = FindSprite(id);
    if (r != nullptr && r->state.load() == waiting) r->state = failed;
}

template <typename T>
T* FileArray(int32_t count)
{
    return static_cast<T*>(MemoryManager_Alloc(sizeof(T) * size_t(count), __FILE__, __LINE__, true));
}

// Reads every file of the request: from the save area at once, else from
// the bundle on a worker (at once when no worker takes it); a file neither
// area holds counts as read, without bytes.
void ReadSpriteFiles(SpriteLoadRequest* r)
{
    const int32_t n = r->fileCount;
    // The arrays are made once and sized by fileCount, which must not grow afterwards. Their
    // entries have to start out null: a non-null data or pixel entry is taken as already
    // delivered.
    if (r->fileData == nullptr) {
        r->fileData = FileArray<uint8_t*>(n);
        r->fileSizes = FileArray<uint32_t>(n);
        r->filePixels = FileArray<uint8_t*>(n);
        r->fileWidths = FileArray<int32_t>(n);
        r->fileHeights = FileArray<int32_t>(n);
    }
    r->fileReadFailed = 0;
    // The full count and the waiting state are set before the first read starts. With 3 files, one
    // from the save area leaves 2 pending at once, and the wait job goes on when both worker reads
    // are in. Counting up per file instead could reach 0 early.
    r->pendingReads = n;
    r->state = SpriteReq_WaitRead;
    const int32_t id = r->id;
    for (int32_t i = 0; i < n; ++i) {
        const char* name = r->fileNames[i] != nullptr ? r->fileNames[i] : "";
        int32_t size = 0;
        char* bytes = nullptr;
        if (LoadSave_SaveFileExists(name)) {
            bytes = LoadSave_ReadSaveFile(name, &size);
        } else if (LoadSave_BundleFileExists(name)) {
            // Once a worker has taken the read, its callback does the storing and counting. If
            // none takes it, the bundle is read right here and stored below like a save-area file.
            if (LoadSave_ReadBundleFileAsync(name, OnSpriteFileRead, FileUser(id, i))) continue;
            bytes = LoadSave_ReadBundleFile(name, &size);
        } else {
            StoreSpriteFile(id, i, nullptr, 0, false);
            continue;
        }
        StoreSpriteFile(id, i, reinterpret_cast<uint8_t*>(bytes), size > 0 ? uint32_t(size) : 0, true);
    }
    // The wait job starts after the loop, so it cannot see a half-started set. Without prefetch
    // the decode stage is skipped and the build works from the file bytes.
    if (!SubmitSpriteWait(id, SpriteReq_WaitRead, r->prefetch != 0 ? SpriteReq_Decode : SpriteReq_Build))
        r->state = SpriteReq_ReadFailed;
}

// Decodes every file with bytes on the workers (the image formats sprites
// decode in the background); the pixels are kept for the build.
void DecodeSpriteFiles(SpriteLoadRequest* r)
{
    // Cleared here and not set again by decode completions. A bad image therefore does not fail
    // the request at this stage; DecodeFailed comes from a wait job that could not be queued.
    r->fileReadFailed = 0;
    r->pendingReads = 0;
    r->state = SpriteReq_WaitDecode;
    const int32_t id = r->id;
    for (int32_t i = 0; i < r->fileCount; ++i) {
        const uint8_t* b = r->fileData[i];
        const uint32_t n = r->fileSizes[i];
        // A file without bytes, or too short for the 4-byte signature tests below, is passed over
        // and adds nothing to the pending count.
        if (b == nullptr || n < 4) continue;
        bool (*submit)(const void*, uint32_t, ImageDecodeCallback, void*, int32_t, bool) = nullptr;
        if (std::memcmp(b, "GIF8", 4) == 0) submit = SubmitDecodeGIF;
        else if (b[0] == 0x89 && std::memcmp(b + 1, "PNG", 3) == 0) submit = SubmitDecodePNG;
        else if (std::memcmp(b, "fioq", 4) == 0 || std::memcmp(b, "2zoq", 4) == 0) submit = SubmitDecodeQOI;
        else if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) submit = SubmitDecodeJPEG;
        if (submit == nullptr) continue;
        // Counted before submitting, since a worker may finish before submit returns and would
        // take the count below 0. A refused job is taken back. The count may touch 0 within the
        // loop, which does no harm because the wait job is queued after it.
        r->pendingReads.fetch_add(1);
        if (!submit(b, n, OnSpriteFileDecoded, FileUser(id, i), -1, false)) r->pendingReads.fetch_sub(1);
    }
    // With nothing submitted the count is 0 and the job's first look moves the request straight to
    // the build.
    if (!SubmitSpriteWait(id, SpriteReq_WaitDecode, SpriteReq_Build)) r->state = SpriteReq_DecodeFailed;
}

void PostImageEvent(const SpriteLoadRequest* r, int32_t status)
{
    const int map = CreateDsMap(4, "filename", 0.0, r->source != nullptr ? r->source : "", "id",
                                static_cast<double>(r->spriteIndex), nullptr, "http_status",
                                static_cast<double>(r->httpStatus), nullptr, "status", static_cast<double>(status),
                                nullptr);
    AsyncEvent_Post(map, ImageLoadedEvent);
}

bool StepSpriteOnce(SpriteLoadRequest* r, bool queued, bool* result)
{
    const bool cancelled = r->cancelled.load() != 0;
    switch (r->state.load()) {
    case SpriteReq_New:
        // The request is parked until its source arrives. This function has no case for
        // WaitSource, so the state must be moved on from outside it.
        r->state = SpriteReq_WaitSource;
        if (queued) {
            MutexGuard guard(LoadMutex);
            Sprites.Append(r);
        }
        return true;
    case SpriteReq_Read:
        if (cancelled) r->state = SpriteReq_Cancelled;
        else if (r->skeletonData == nullptr || r->fileCount <= 0) r->state = SpriteReq_NoFiles;
        else ReadSpriteFiles(r);
        // The state is read again because ReadSpriteFiles may have failed to queue its wait job.
        // True means waiting; in the other cases another step is due, to report the failure or the
        // cancel.
        return r->state.load() == SpriteReq_WaitRead;
    case SpriteReq_Decode:
        if (cancelled) r->state = SpriteReq_Cancelled;
        else if (r->skeletonData == nullptr || r->fileCount <= 0) r->state = SpriteReq_NoFiles;
        else DecodeSpriteFiles(r);
        return r->state.load() == SpriteReq_WaitDecode;
    case SpriteReq_Build:
        if (cancelled) r->state = SpriteReq_Cancelled;
        else if (!Sprite_Exists(r->spriteIndex)) r->state = SpriteReq_NoFiles;
        else r->state = SpriteLoadRequest_BuildSprite(r) ? SpriteReq_Success : SpriteReq_BuildFailed;
        return false;
    case SpriteReq_Success:
        PostImageEvent(r, 0);
        r->state = SpriteReq_Finished;
        *result = true;
        return true;
    case SpriteReq_Cancelled:
        // A cancelled request still posts its event, with status -2, so a script waiting for the
        // load hears of its end. The result stays false.
        PostImageEvent(r, -2);
        r->state = SpriteReq_Finished;
        return true;
    case SpriteReq_NoFiles:
    case SpriteReq_ReadFailed:
    case SpriteReq_DecodeFailed:
    case SpriteReq_BuildFailed:
        // The status is -3 minus the distance of the state from NoFiles: NoFiles itself gives -3,
        // a state one above it gives -4. The order of these enumerators is thus part of what
        // scripts see.
        PostImageEvent(r, -3 - static_cast<int32_t>(r->state.load() - SpriteReq_NoFiles));
        r->state = SpriteReq_Reported;
        return false;
    case SpriteReq_Reported:
        r->state = SpriteReq_Finished;
        return true;
    default:
        return true;
    }
}

} // namespace

// ---- the manager ----------------------------------------------------------------------

void TextureLoadManager_Init() { EnsureMutex(); }

// Returns the live settings, not a copy: a change through the reference holds for requests made
// from then on, until Reset restores the defaults.
TextureLoadOptions& TextureLoadManager_Options() { return Options; }

namespace {

// A queued request takes one step per frame; an immediate one is stepped until it finishes, with a bound so a
// request that keeps asking for another step cannot hold the caller forever.
template <typename Request, typename StepOnce>
bool StepRequest(Request* r, bool queued, int maxSteps, uint32_t finished, StepOnce stepOnce)
{
    EnsureMutex();
    bool result = false;
    if (queued) {
        stepOnce(r, true, &result);
        return result;
    }
    // A step returning true may mean waiting as well as finished, so the state is checked too. A
    // request that waits just uses up the remaining rounds and returns with its result still
    // false.
    for (int guard = 0; guard < maxSteps; ++guard) {
        if (stepOnce(r, false, &result) && r->state.load() == finished) break;
    }
    return result;
}

} // namespace

bool TextureLoadManager_StepTexture(TextureRequest* r, bool queued)
{
    // The longest immediate path takes 5 steps, New, FindData, DecodeHere, Upload and Done, so the
    // bound of 64 is far from reached in normal work.
    return StepRequest(r, queued, 64, TexReq_Finished, StepTextureOnce);
}

bool TextureLoadManager_StepGroup(GroupRequest* r, bool queued)
{
    return StepRequest(r, queued, 16, GroupReq_Finished, StepGroupOnce);
}

bool TextureLoadManager_StepSprite(SpriteLoadRequest* r, bool queued)
{
    EnsureMutex();
    bool result = false;
    if (queued) {
        StepSpriteOnce(r, true, &result);
        return result;
    }
    // Unlike StepRequest this loop leaves as soon as the sprite waits. The request is then
    // unfinished and the result false, so the caller must look at its state before destroying it.
    for (int guard = 0; guard < 16; ++guard) {
        const bool stop = StepSpriteOnce(r, false, &result);
        const uint32_t state = r->state.load();
        if (state == SpriteReq_Finished) break;
        // Waiting on a download or a read started elsewhere cannot finish here.
        if (stop && (state == SpriteReq_WaitSource || state == SpriteReq_WaitRead || state == SpriteReq_WaitDecode)) {
            break;
        }
    }
    return result;
}

// The once-per-frame pass: it gives each listed request one step and destroys those that finish.
// Groups come last because their outcome depends on what the textures before them have just
// reported.
void TextureLoadManager_Update()
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (TextureRequest* r = Textures.head; r != nullptr;) {
        // Fetched before the step, since a finished request is unlinked and destroyed below and
        // its next pointer is gone with it.
        TextureRequest* next = r->next;
        bool result = false;
        StepTextureOnce(r, true, &result);
        if (r->state.load() == TexReq_Finished) {
            Textures.Remove(r);
            DestroyTextureRequest(r);
        }
        r = next;
    }
    for (SpriteLoadRequest* r = Sprites.head; r != nullptr;) {
        SpriteLoadRequest* next = r->next;
        bool result = false;
        StepSpriteOnce(r, true, &result);
        if (r->state.load() == SpriteReq_Finished) {
            Sprites.Remove(r);
            SpriteLoadRequest_Destroy(r);
        }
        r = next;
    }
    for (GroupRequest* r = GroupRequests.head; r != nullptr;) {
        GroupRequest* next = r->next;
        bool result = false;
        StepGroupOnce(r, true, &result);
        if (r->state.load() == GroupReq_Finished) {
            GroupRequests.Remove(r);
            delete r;
        }
        r = next;
    }
}

// True when the group is ready, is of the Default type, or has been queued; false for an unknown
// group, a failed immediate load or one already pending. A queued true is therefore no proof that
// the textures are there.
bool TextureLoadManager_LoadGroup(int32_t index, bool decode, bool queued)
{
    TextureGroup* group = TextureGroup_Get(index);
    if (group == nullptr) {
        DebugConsole.Output("TextureLoadManager::LoadGroup(): Texture group with index %d not found\n", index);
        return false;
    }
    if (group->loadType == TextureGroup_Default) {
        DebugConsole.Output("TextureLoadManager::LoadGroup(): Only dynamic groups can be loaded with "
                            "texturegroup_load() - \"%s\" is of type Default\n",
                            group->name != nullptr ? group->name : "");
        return true;
    }
    if (GroupReady(group, decode)) return true;
    // A matching request is already on its way, so no second set of texture requests is made. This
    // holds for an immediate call too, which then returns false without loading.
    if (TextureLoadManager_FindPendingGroup(index, decode) >= 0) return false;
    auto* r = new GroupRequest{};
    r->id = NextId(&GroupIds);
    r->group = index;
    r->decode = decode ? 1 : 0;
    // From here on the request belongs to the GroupRequests list. The unqueued one below stays
    // with this function and is deleted by it.
    if (queued) return TextureLoadManager_StepGroup(r, true);
    TextureLoadManager_StepGroup(r, false);
    delete r;
    // The answer comes from the group's state after loading, looked up afresh, and not from the
    // step's own result.
    group = TextureGroup_Get(index);
    return group != nullptr && GroupReady(group, decode);
}

bool TextureLoadManager_UnloadGroup(int32_t index)
{
    TextureGroup* group = TextureGroup_Get(index);
    if (group == nullptr) {
        DebugConsole.Output("TextureLoadManager::UnloadGroup(): Texture group with index %d not found\n", index);
        return false;
    }
    if (group->loadType == TextureGroup_Default) {
        DebugConsole.Output("TextureLoadManager::UnloadGroup(): Texture group %s is in WAD and can't be unloaded\n",
                            group->name != nullptr ? group->name : "");
        return false;
    }
    // Pending loads are marked first, otherwise a queued texture request could install its page
    // again after it has been freed below.
    TextureLoadManager_CancelGroup(index, true);
    // Drawing still held in the batch may use these textures, so it is sent off before they go.
    GR_Batch_Flush();
    for (int32_t i = 0; i < group->textureCount; ++i) {
        TextureSlot* slot = GR_Texture_Get(group->textures[i]);
        if (slot == nullptr) continue;
        // A run-time group frees its textures by their own ids. For other groups the slot's page
        // index is turned into the texture id of that page first.
        if (group->loadType == TextureGroup_RunTime) GR_Texture_FreeNative(group->textures[i]);
        else GR_Texture_FreeNative(TXTR_TextureId(slot->pageIndex));
    }
    // Runs after the loop so that the group's status reflects the freed textures.
    TextureGroup_UpdateStatus(index);
    return true;
}

// Sets flags and frees nothing. The requests end in later Update steps, where the bytes and pixels
// they hold can be released in order. A request waiting on a worker notices the flag only after
// its completion.
void TextureLoadManager_CancelGroup(int32_t group, bool withTextures)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (GroupRequest* r = GroupRequests.head; r != nullptr; r = r->next) {
        if (r->group == group) r->cancelled = 1;
    }
    if (!withTextures) return;
    // Texture requests do not record which group asked for them, so membership is read from the
    // slot. This also catches a texture of the group that was requested by itself.
    for (TextureRequest* r = Textures.head; r != nullptr; r = r->next) {
        const TextureSlot* slot = GR_Texture_Get(r->texture);
        if (slot != nullptr && slot->group == group) r->cancelled = 1;
    }
}

void TextureLoadManager_CancelTexture(int32_t texture, bool withGroups)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (TextureRequest* r = Textures.head; r != nullptr; r = r->next) {
        if (r->texture == texture) r->cancelled = 1;
    }
    const TextureSlot* slot = GR_Texture_Get(texture);
    // A group below 0 means the texture belongs to none, so there are no group requests to mark.
    if (!withGroups || slot == nullptr || slot->group < 0) return;
    for (GroupRequest* r = GroupRequests.head; r != nullptr; r = r->next) {
        if (r->group == slot->group) r->cancelled = 1;
    }
}

void TextureLoadManager_CancelSprite(int32_t spriteIndex)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (SpriteLoadRequest* r = Sprites.head; r != nullptr; r = r->next) {
        if (r->spriteIndex == spriteIndex) r->cancelled = 1;
    }
}

// A pending load with decode satisfies both kinds of question, one without it satisfies only a
// caller that does not need decode. Gives the first matching id, or -1.
int32_t TextureLoadManager_FindPendingGroup(int32_t group, bool decode)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (const GroupRequest* r = GroupRequests.head; r != nullptr; r = r->next) {
        if (r->group == group && (!decode || r->decode != 0)) return r->id;
    }
    return -1;
}

// The lock is released on return, so the pointer holds only until an Update or Reset destroys the
// request. Use it on the thread that runs those, and do not keep it across frames.
TextureRequest* TextureLoadManager_FindTextureRequest(int32_t id)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (TextureRequest* r = Textures.head; r != nullptr; r = r->next) {
        if (r->id == id) return r;
    }
    return nullptr;
}

SpriteLoadRequest* TextureLoadManager_FindSpriteRequest(int32_t id)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (SpriteLoadRequest* r = Sprites.head; r != nullptr; r = r->next) {
        if (r->id == id) return r;
    }
    return nullptr;
}

// Runs the visitor under the lock, so neither Update nor a completion on another thread can change
// or destroy the request meanwhile. The visitor should be short, as workers delivering results
// wait for it. False, without a call, when no request has the id.
bool TextureLoadManager_WithSpriteRequest(int32_t id, const std::function<void(SpriteLoadRequest*)>& visit)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    for (SpriteLoadRequest* r = Sprites.head; r != nullptr; r = r->next) {
        if (r->id != id) continue;
        visit(r);
        return true;
    }
    return false;
}

int32_t TextureLoadManager_PendingCount(int32_t list)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    // 0 counts textures, 1 groups, and any other value sprites.
    return list == 0 ? Textures.count : list == 1 ? GroupRequests.count : Sprites.count;
}

void TextureLoadManager_Reset()
{
    EnsureMutex();
    // Requests a worker still holds end when their completion arrives; wait
    // for those (generously) so their memory is not freed under the worker.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        bool busy = false;
        {
            // The lock is taken anew for each look and dropped before the pause, as completions
            // need it to get in and clear the waiting states.
            MutexGuard guard(LoadMutex);
            for (TextureRequest* r = Textures.head; r != nullptr; r = r->next) {
                const uint32_t state = r->state.load();
                // Texture requests count as busy in both waiting states. A sprite's pending reads
                // do not, as the worker brings its own bytes, and StoreSpriteFile frees them when
                // the id is not found.
                busy = busy || state == TexReq_WaitRead || state == TexReq_WaitDecode;
            }
            // Decoders read the bytes a sprite request holds.
            for (SpriteLoadRequest* r = Sprites.head; r != nullptr; r = r->next)
                busy = busy || (r->state.load() == SpriteReq_WaitDecode && r->pendingReads.load() > 0);
        }
        if (!busy || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    MutexGuard guard(LoadMutex);
    // Each request is unlinked before it is destroyed, so the loop ends with head and tail null
    // and the count at 0.
    while (Textures.head != nullptr) {
        TextureRequest* r = Textures.head;
        Textures.Remove(r);
        DestroyTextureRequest(r);
    }
    while (GroupRequests.head != nullptr) {
        GroupRequest* r = GroupRequests.head;
        GroupRequests.Remove(r);
        delete r;
    }
    while (Sprites.head != nullptr) {
        SpriteLoadRequest* r = Sprites.head;
        Sprites.Remove(r);
        SpriteLoadRequest_Destroy(r);
    }
    Options = TextureLoadOptions{};
    TextureIds = GroupIds = SpriteIds = 0;
}

// The result tells whether the texture or its whole group is there now. With queued loading the
// first call normally gives false, and a later call gives true once Update has brought the texture
// in. It may be called repeatedly, since a pending load is not doubled.
bool TextureLoadManager_RequestTexture(int32_t id, bool throughGroup, bool noQueue)
{
    TextureSlot* slot = GR_Texture_Get(id);
    if (slot == nullptr) return false;
    // A run-time texture outside any group has no file to come from.
    if (slot->group < 0 && slot->pageIndex < 0) return OwnTexture(slot);
    const bool queued = Options.asyncLoad && !noQueue;
    const TextureGroup* group = TextureGroup_Get(slot->group);
    // A group of this type loads as a unit: asking for one page brings in all of them through one
    // group request, instead of one request per page.
    if (throughGroup && group != nullptr && group->loadType == TextureGroup_WholeGroup) {
        if (group->loaded != 0) return true;
        if (TextureLoadManager_FindPendingGroup(slot->group, true) < 0) {
            auto* r = new GroupRequest{};
            r->id = NextId(&GroupIds);
            r->group = slot->group;
            r->decode = 1;
            TextureLoadManager_StepGroup(r, queued);
            if (!queued) delete r;
        }
    } else if (!OwnTexture(slot)) {
        bool pending = false;
        {
            EnsureMutex();
            MutexGuard guard(LoadMutex);
            // Any listed request for this texture is enough to hold back another, whether or not
            // it asked for decode.
            for (const TextureRequest* r = Textures.head; r != nullptr; r = r->next) pending = pending || r->texture == id;
        }
        if (!pending) {
            TextureRequest* r = NewTextureRequest(id, true);
            TextureLoadManager_StepTexture(r, queued);
            if (!queued) DestroyTextureRequest(r);
        }
    }
    // The slot is looked up again, because an immediate load may have just filled it.
    slot = GR_Texture_Get(id);
    return slot != nullptr && OwnTexture(slot);
}

// ---- worker completions ------------------------------------------------------------------

void TextureLoad_OnFileRead(uint8_t* data, uint32_t size, int32_t requestId)
{
    // Takes over the bytes in every case: they move into the request or are freed. It just stores
    // them and sets the state; decoding and installing happen in later Update steps.
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    TextureRequest* r = nullptr;
    for (TextureRequest* t = Textures.head; t != nullptr; t = t->next) {
        if (t->id == requestId) r = t;
    }
    // The request may have been destroyed, or may not be waiting for a read, when the worker
    // reports. Accepting the bytes then would overwrite a state that has moved on.
    if (r == nullptr || r->state.load() != TexReq_WaitRead) {
        MemoryManager_Free(data);
        return;
    }
    if (data != nullptr && size != 0) {
        r->data = data;
        r->dataSize = size;
        r->state = r->decode != 0 ? TexReq_StartDecode : TexReq_DecodeHere;
    } else {
        MemoryManager_Free(data);
        if (r->slot != nullptr) r->slot->loadError = 0xFFFFFFFFu;
        r->state = TexReq_Unreadable;
    }
}

void TextureLoad_OnDecoded(uint8_t* pixels, int32_t width, int32_t height, int32_t requestId)
{
    EnsureMutex();
    MutexGuard guard(LoadMutex);
    TextureRequest* r = nullptr;
    for (TextureRequest* t = Textures.head; t != nullptr; t = t->next) {
        if (t->id == requestId) r = t;
    }
    if (r == nullptr || r->state.load() != TexReq_WaitDecode) {
        MemoryManager_Free(pixels);
        return;
    }
    // The worker supplies pixels only. The native texture is made in the Install step, which still
    // needs the file bytes, so these stay in the request until then.
    if (pixels != nullptr) {
        r->pixels = pixels;
        r->width = width;
        r->height = height;
        r->state = TexReq_Install;
    } else {
        r->state = TexReq_DecodeFailed;
    }
}

// ---- sprite load requests ----------------------------------------------------------

SpriteLoadRequest* SpriteLoadRequest_Create(const char* source, int32_t spriteIndex, int32_t frameCount,
                                            uint32_t originX, uint32_t originY, bool prefetch)
{
    // The request is filled in but not queued: it enters the Sprites list with its first queued
    // step, and until then belongs to the caller.
    auto* r = new SpriteLoadRequest{};
    r->id = NextId(&SpriteIds);
    r->spriteIndex = spriteIndex;
    // A negative count would make no sense as a loop bound in Destroy, so it becomes 0.
    r->frameCount = frameCount < 0 ? 0 : frameCount;
    r->originX = originX;
    r->originY = originY;
    r->prefetch = prefetch ? 1 : 0;
    // Starts as the HTTP success code and is sent along with the image event as http_status, so a
    // source that involves no download reports success.
    r->httpStatus = 200;
    if (source != nullptr) {
        // The text is copied with its terminator, n + 1 bytes, so the caller's string may go away
        // while the load runs.
        const size_t n = std::strlen(source);
        r->source = static_cast<char*>(MemoryManager_Alloc(n + 1, __FILE__, __LINE__, true));
        std::memcpy(r->source, source, n + 1);
    }
    return r;
}

void SpriteLoadRequest_Destroy(SpriteLoadRequest* r)
{
    if (r == nullptr) return;
    MemoryManager_Free(r->source);
    MemoryManager_Free(r->pixels);
    // handedOver marks that the raw bytes, frame entries, file bytes and skeleton data have gone
    // to another owner; freeing them here would free them twice. Pixels, names and the arrays
    // themselves stay with the request and are released either way.
    if (r->handedOver == 0) {
        if (r->rawLength != 0) MemoryManager_Free(r->rawBytes);
        if (r->frameEntries != nullptr) {
            for (int32_t i = 0; i < r->frameCount; ++i) MemoryManager_Free(r->frameEntries[i]);
            MemoryManager_Free(r->frameEntries);
        }
    }
    // The arrays are tested one by one because a request can end before ReadSpriteFiles has made
    // them, with a fileCount above 0 all the same. The entries must be freed before the arrays
    // that hold them, further down.
    for (int32_t i = 0; i < r->fileCount; ++i) {
        if (r->filePixels != nullptr) MemoryManager_Free(r->filePixels[i]);
        if (r->handedOver == 0 && r->fileData != nullptr) MemoryManager_Free(r->fileData[i]);
        if (r->fileNames != nullptr) MemoryManager_Free(r->fileNames[i]);
    }
    if (r->handedOver == 0) delete r->skeletonData;
    MemoryManager_Free(r->skeletonFolder);
    MemoryManager_Free(r->atlasText);
    MemoryManager_Free(r->jsonText);
    MemoryManager_Free(r->fileOwners);
    MemoryManager_Free(r->fileNames);
    MemoryManager_Free(r->fileData);
    MemoryManager_Free(r->fileSizes);
    MemoryManager_Free(r->filePixels);
    MemoryManager_Free(r->fileWidths);
    MemoryManager_Free(r->fileHeights);
    delete r;
}
