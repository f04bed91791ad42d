#pragma once
// The texture load manager: requests that load a texture, a whole texture
// group, or a sprite added at run time, each a small state machine. A
// request runs to its end at once ("immediate") or waits on its list and is
// stepped once a frame ("queued"), while file reads and image decodes run on
// the job workers. The workers' completions reach their request by id under
// "TextureLoadMutex", which guards the three lists and every request's
// fields; slots, native textures and groups change only on the main thread.

#include <atomic>
#include <cstdint>
#include <functional>

struct TextureSlot;
struct TexturePageEntry;
class CSkeletonSprite;

// Texture request states.
enum : uint32_t {
    TexReq_New = 0,
    TexReq_FindData = 1,
    TexReq_WaitRead = 2,
    TexReq_StartDecode = 3,
    TexReq_WaitDecode = 4,
    TexReq_DecodeHere = 5,
    TexReq_Install = 6,
    TexReq_Upload = 7,
    TexReq_Done = 8,
    TexReq_Cancelled = 9,
    TexReq_Finished = 10,
    TexReq_BadTexture = 11,
    TexReq_Unreadable = 12,
    TexReq_DecodeFailed = 13,
    TexReq_Failed = 14,
};

// Group request states.
enum : uint32_t {
    GroupReq_New = 0,
    GroupReq_Waiting = 1,
    GroupReq_Loaded = 2,
    GroupReq_Cancelled = 3,
    GroupReq_Finished = 4,
    GroupReq_BadGroup = 5,
    GroupReq_Failed = 6,
};

// Sprite request states.
enum : uint32_t {
    SpriteReq_New = 0,
    SpriteReq_WaitSource = 1,
    SpriteReq_Read = 2,
    SpriteReq_WaitRead = 3,
    SpriteReq_Decode = 4,
    SpriteReq_WaitDecode = 5,
    SpriteReq_Build = 6,
    SpriteReq_Success = 7,
    SpriteReq_Cancelled = 8,
    SpriteReq_Reported = 10,
    SpriteReq_Finished = 11,
    SpriteReq_NoFiles = 12,
    SpriteReq_ReadFailed = 13,
    SpriteReq_DecodeFailed = 14,
    SpriteReq_BuildFailed = 15,
};

struct TextureRequest {
    int32_t id;
    int32_t texture;
    uint8_t decode; // make the device objects once loaded
    char* fileName;
    std::atomic<uint8_t*> data;
    std::atomic<uint32_t> dataSize;
    std::atomic<uint8_t*> pixels;
    int32_t width, height;
    int32_t decoder; // -1 none, 1 PNG, 2 QOI-style, 3 GIF, 4 JPEG, 5 pre-encoded
    std::atomic<uint32_t> state;
    std::atomic<uint8_t> cancelled;
    TextureSlot* slot;
    TextureRequest* next;
    TextureRequest* prev;
};

struct GroupRequest {
    int32_t id;
    int32_t group;
    uint8_t decode;
    std::atomic<uint32_t> state;
    std::atomic<uint8_t> cancelled;
    GroupRequest* next;
    GroupRequest* prev;
};

struct SpriteLoadRequest {
    int32_t id;
    int32_t spriteIndex;
    int32_t frameCount;
    uint32_t originX, originY;
    uint8_t prefetch;
    char* source;
    uint8_t* rawBytes;
    uint32_t rawLength;
    uint8_t* pixels;
    int32_t pixelWidth, pixelHeight;
    int32_t httpStatus;
    TexturePageEntry** frameEntries;
    int32_t minOffsetX, maxX, minY, maxY;
    // A skeleton sprite's request (".json" files): the holder of its parsed
    // data, its folder, and the atlas and JSON texts as read (null when a
    // read failed). The files are its atlas pages' images; fileOwners holds
    // the atlas page (spAtlasPage) each one is for.
    CSkeletonSprite* skeletonData;
    char* skeletonFolder;
    uint8_t* atlasText;
    uint32_t atlasLength;
    uint8_t* jsonText;
    uint32_t jsonLength;
    char** fileNames;
    void** fileOwners;
    int32_t fileCount;
    uint8_t** fileData;
    uint32_t* fileSizes;
    uint8_t** filePixels;
    int32_t* fileWidths;
    int32_t* fileHeights;
    std::atomic<int32_t> pendingReads;
    uint8_t fileReadFailed; // a file that exists could not be read
    std::atomic<uint32_t> state;
    std::atomic<uint8_t> cancelled;
    uint8_t handedOver; // bytes and entries now belong to the sprite
    SpriteLoadRequest* next;
    SpriteLoadRequest* prev;
};

// Makes the mutex (once; start-up).
void TextureLoadManager_Init();
// Every request stepped once in queued mode; finished ones removed.
void TextureLoadManager_Update();
bool TextureLoadManager_LoadGroup(int32_t group, bool decode, bool queued);
bool TextureLoadManager_UnloadGroup(int32_t group);
bool TextureLoadManager_StepTexture(TextureRequest* request, bool queued);
bool TextureLoadManager_StepGroup(GroupRequest* request, bool queued);
bool TextureLoadManager_StepSprite(SpriteLoadRequest* request, bool queued);
void TextureLoadManager_CancelGroup(int32_t group, bool withTextures);
void TextureLoadManager_CancelTexture(int32_t texture, bool withGroups);
void TextureLoadManager_CancelSprite(int32_t spriteIndex);
// The id of a pending group request (any decode flag when decode is
// clear), -1 when none.
int32_t TextureLoadManager_FindPendingGroup(int32_t group, bool decode);
TextureRequest* TextureLoadManager_FindTextureRequest(int32_t id);
SpriteLoadRequest* TextureLoadManager_FindSpriteRequest(int32_t id);
// Runs visit on the sprite request of that id while holding
// "TextureLoadMutex" (the workers' completions write requests only so);
// false, without calling it, when there is no such request.
bool TextureLoadManager_WithSpriteRequest(int32_t id, const std::function<void(SpriteLoadRequest*)>& visit);
// Pending requests on the lists (texture, group, sprite).
int32_t TextureLoadManager_PendingCount(int32_t list);
// Ends every request and forgets the lists (end of the game, tests).
void TextureLoadManager_Reset();

// What drawing a texture that is not resident does.
struct TextureLoadOptions {
    bool autoLoad = true;  // drawing starts the load
    bool asyncLoad = true; // loads started by drawing are queued
    bool debug = false;
    int32_t defaultSprite = -1; // whose first frame stands in while loading
};
TextureLoadOptions& TextureLoadManager_Options();

// A texture slot asks for its texture (the texture table's on-demand load):
// through its group when that loads as a whole, else alone. Answers whether
// the texture now has its own native texture.
bool TextureLoadManager_RequestTexture(int32_t id, bool throughGroup, bool noQueue);

// Worker completions (any thread).
void TextureLoad_OnFileRead(uint8_t* data, uint32_t size, int32_t requestId);
void TextureLoad_OnDecoded(uint8_t* pixels, int32_t width, int32_t height, int32_t requestId);

// ---- sprite load requests ----------------------------------------------------------

// A new request (next sprite-request id) with a copy of the source.
SpriteLoadRequest* SpriteLoadRequest_Create(const char* source, int32_t spriteIndex, int32_t frameCount,
                                            uint32_t originX, uint32_t originY, bool prefetch);
// Frees what the request still owns, then the request.
void SpriteLoadRequest_Destroy(SpriteLoadRequest* request);
