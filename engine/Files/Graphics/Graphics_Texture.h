#pragma once
// The texture table: every sampleable image (game-file texture pages,
// embedded images, run-time textures, font pages, surfaces) is a slot whose
// index is its texture id; texture-page entries address rectangles of those
// pages. Also the drawing of whole textures, parts of them and page entries
// as textured quads in the draw batch, at the current draw depth.
// Main thread only.

#include <cstdint>

struct NativeTexture;
class CBitmap32;

struct TextureSlot {
    NativeTexture* native; // may be another slot's texture lent as a stand-in (borrowed)
    int32_t width, height; // logical size of the image
    float invWidth, invHeight;
    int32_t nativeWidth, nativeHeight;
    uint32_t mipLevels;     // asked for by the game file (0 none)
    int32_t pageIndex;      // index in the game file's texture chunk, -1 for run-time textures
    uint32_t groupPosition; // position inside its texture group
    int32_t group;          // texture group, -1 none
    uint32_t loadError;     // all bits set when loading failed
    uint8_t inUse;
    uint8_t borrowed;
    uint8_t internalGroup; // belongs to an engine-internal group: always loaded on demand
};

// A rectangle of a texture page, 22 bytes of signed 16-bit fields as the
// game file stores them (read in place).
struct TexturePageEntry {
    int16_t x, y;                  // top-left on the page
    int16_t width, height;         // size on the page
    int16_t xOffset, yOffset;      // where the trimmed image sits in the untrimmed one
    int16_t cropWidth, cropHeight; // size of the trimmed image at scale 1
    int16_t untrimmedWidth, untrimmedHeight;
    int16_t textureId;
};
static_assert(sizeof(TexturePageEntry) == 22, "texture-page entries are 22-byte records");

// ---- the table ------------------------------------------------------------------------------

// A free slot (the first not in use, else a new one), zeroed with page index
// and group -1; not yet in use.
int32_t GR_Texture_AllocSlot();
// A slot over stored image bytes (null: a 1 x 1 slot without texture); the
// texture keeps the bytes. Image bytes that are no image also give a slot
// without texture.
int32_t GR_Texture_CreateFromImageEx(void* bytes, uint32_t byteCount, bool scalable);
int32_t GR_Texture_CreateFromImage(void* bytes, uint32_t byteCount);
// Raw pixels when the byte count is exactly width x height x bytes per
// pixel or flag 0x80 is given; else the bytes are stored image data.
int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const void* pixels, uint32_t byteCount,
                                    uint32_t format, uint32_t creationFlags);
int32_t GR_Texture_CreateFromBitmap(const CBitmap32* bitmap);
// A texture drawing the bitmap's own pixels, with no copy of its own: for a
// bitmap its owner keeps, unresized, until the texture is freed (a sprite's
// frame). A bitmap too big for a texture side gets a clipped copy instead.
int32_t GR_Texture_CreateOverBitmap(CBitmap32* bitmap);
int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, bool second, uint32_t format);
// White pixels carrying the given alpha bytes; -1 on failure.
int32_t GR_Texture_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* alpha);

// The in-use slot, else null.
TextureSlot* GR_Texture_Get(int32_t id);
// The slot's own native texture (loading it when needed); null when none or borrowed.
NativeTexture* GR_Texture_GetNative(int32_t id);
// Whether the texture can be drawn; may start its load.
bool GR_Texture_EnsureLoaded(int32_t id, bool acceptUnloaded, bool force, bool noQueue, bool throughGroup);
// The slot to draw with, possibly with a borrowed stand-in; null when
// nothing can be drawn.
TextureSlot* GR_Texture_Acquire(int32_t id, bool acceptUnloaded, bool force, bool noQueue, bool throughGroup);
void GR_Texture_Prefetch(int32_t id);
void GR_Texture_Touch(int32_t id);
// A script's explicit request (texture_prefetch): starts the texture's load
// (through its group when that loads as a whole) even while automatic
// loading is off, and gives a texture that is loaded its device objects at
// once. Nothing for an id that names no slot.
void GR_Texture_Fetch(int32_t id);
// Whether the slot has its own native texture (texture_is_ready): a slot
// drawing with a borrowed stand-in is not resident.
bool GR_Texture_IsResident(int32_t id);
// The fraction of the native texture the image covers, for a texture id or
// a page entry handed out to scripts; 1.0 for -1 and anything else.
float GR_Texture_GetUVWidth(int64_t value);
float GR_Texture_GetUVHeight(int64_t value);
// Destroys the slot's own native texture and releases a run-time slot.
void GR_Texture_FreeNative(int32_t id);
// A native texture's device objects were made or released.
void GR_Texture_NativeChanged(int32_t id);
// Shutdown: every texture the table owns destroyed and the table freed.
void GR_Texture_FreeAll();
// Graphics start-up: the slot records freed without touching native textures.
void GR_Texture_ResetTable();
bool GR_Texture_FormatSupported(uint32_t format);
// Used slots and the table's capacity (script texture values below the
// capacity are texture ids).
int32_t GR_Texture_Count();
int32_t GR_Texture_Capacity();
// A native texture is being destroyed: slots that borrowed it drop it.
void GR_Texture_ForgetBorrowed(NativeTexture* texture);

// ---- texture-page entries handed to scripts ------------------------------------------------

// Entries made at run time (sprites that write their own) are announced so
// that a script value naming them is accepted; entries of the game file's
// page-entry chunk are known already.
void TexturePageEntry_AddOwned(TexturePageEntry* entry);
void TexturePageEntry_RemoveOwned(TexturePageEntry* entry);
// The entry a script value names, or null when the engine never handed it out.
TexturePageEntry* TexturePageEntry_FromValue(int64_t value);

// ---- draw depth -------------------------------------------------------------------------------

constexpr float GR_DepthLimit = 16000.0f;
// Stored clamped to -16000..16000.
void GR_SetDrawDepth(float z);
float GR_GetDrawDepth();
float GR_ClampCoord(float v);

// ---- drawing (Graphics_TextureDraw.cpp) --------------------------------------------------------

// Angles are radians; corner colours and positions run top-left, top-right,
// bottom-right, bottom-left. Each answers whether something was queued.
bool GR_Texture_Draw(int32_t id, float x, float y);
bool GR_Texture_DrawExt(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                        float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPartExt(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, const uint32_t colours[4], float alpha);
bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool tileX, bool tileY, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha);
bool GR_TPE_Draw(TexturePageEntry* entry, float x, float y);
bool GR_TPE_DrawExt(TexturePageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, float alpha);
bool GR_TPE_DrawPartExt(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t colour, float alpha);
bool GR_TPE_DrawGeneral(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, const uint32_t colours[4], float alpha);
bool GR_TPE_DrawPos(TexturePageEntry* entry, const float corners[8], uint32_t colour, float alpha);
bool GR_TPE_DrawTiled(TexturePageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale,
                      float yscale, bool tileX, bool tileY, uint32_t colour, float alpha);
void GR_DrawTexturedQuad(NativeTexture* texture, const float corners[8], float uMin, float vMin, float uMax,
                         float vMax, const uint32_t colours[4]);

// ---- traces -------------------------------------------------------------------------------------

// Texture debug messages: 0 none, 1 textures of groups, 2 and above all.
void Texture_SetDebugMessages(int32_t level);
int32_t Texture_GetDebugMessages();
// "Texture unpacked ..." / "Texture flushed ..." lines for a slot (nothing for -1).
void Texture_TraceUnpacked(int32_t id);
void Texture_TraceFlushed(int32_t id);
