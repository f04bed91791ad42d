// The texture table: slots, their creation and life, the resolvers every
// drawing path asks for a drawable texture, script texture values, the draw
// depth and the texture traces.

#include "engine/Files/Graphics/Graphics_Texture.h"

#include <algorithm>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// A growable array of slot records with a used count and a capacity; the
// array grows by one entry at a time, so the capacity is the used count.
TextureSlot** Slots = nullptr;
// Ids run from 0 to Count - 1. A released slot stays in the table with inUse 0, so other ids never
// shift; the count drops only in GR_Texture_ResetTable.
int32_t Count = 0;
int32_t Capacity = 0;

float Depth = 0.0f;
int32_t DebugMessages = 0;

// Page entries that sprites made at run time own.
std::vector<TexturePageEntry*> OwnedEntries;

void ResetSlot(TextureSlot* slot)
{
    *slot = TextureSlot{};
    // Zero is a valid page index and group number, so "none" needs -1 in both. A page index of -1
    // also marks a run-time slot, which GR_Texture_FreeNative gives back for reuse.
    slot->pageIndex = -1;
    slot->group = -1;
    slot->internalGroup = 0;
}

// The slot's sizes from the native texture it now holds.
void TakeNativeSize(TextureSlot* slot, const NativeTexture* native)
{
    slot->nativeWidth = native->width;
    slot->nativeHeight = native->height;
    // The reciprocals turn image pixels into texture fractions with one multiplication: an image
    // 300 wide on a native texture 512 wide covers 300 x 1/512, about 0.586. A size of zero gives
    // 1 instead of a division by zero.
    slot->invWidth = native->width > 0 ? 1.0f / static_cast<float>(native->width) : 1.0f;
    slot->invHeight = native->height > 0 ? 1.0f / static_cast<float>(native->height) : 1.0f;
}

// Puts a native texture, which must not be null, into a free slot that owns it from then on, and
// links the two both ways. Width and height are the logical size and may differ from the native
// one, so the slot keeps both.
int32_t Occupy(NativeTexture* native, int32_t width, int32_t height)
{
    const int32_t id = GR_Texture_AllocSlot();
    TextureSlot* slot = Slots[id];
    slot->native = native;
    native->textureId = id;
    slot->width = width;
    slot->height = height;
    TakeNativeSize(slot, native);
    // GR_Texture_AllocSlot does not reserve what it returns: until this mark is set, another
    // allocation would hand out the same id.
    slot->inUse = 1;
    return id;
}

// A borrowed pointer belongs to another slot. Testing this before destroying, preparing or lending
// a texture keeps each one with a single owner and prevents a second destruction.
bool OwnNative(const TextureSlot* slot) { return slot->native != nullptr && slot->borrowed == 0; }

void Trace(const char* what, int32_t id)
{
    // The inUse mark is not checked, so a run-time texture that was just released can still be
    // reported with its last size.
    if (DebugMessages <= 0 || id < 0 || id >= Count) return;
    const TextureSlot* slot = Slots[id];
    const int32_t group = TextureGroup_FindByTexture(id);
    const char* name = group >= 0 ? TextureGroup_GetName(group) : nullptr;
    if (name != nullptr) {
        DebugConsole.Output("Texture %s - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n", what, name, id,
                            slot->width, slot->height);
    } else if (DebugMessages >= 2) {
        DebugConsole.Output("Texture %s - Group: None, Texture ID: %d, Width: %d, Height %d\n", what, id,
                            slot->width, slot->height);
    }
}

} // namespace

// ---- the table ------------------------------------------------------------------------------

int32_t GR_Texture_AllocSlot()
{
    // The lowest free id wins, so an id kept after its texture was freed may later name a
    // different texture.
    for (int32_t i = 0; i < Count; ++i) {
        if (Slots[i]->inUse == 0) {
            ResetSlot(Slots[i]);
            return i;
        }
    }
    // Only the array of pointers moves when the table grows. The records are separate allocations,
    // so a TextureSlot pointer held across an allocation stays valid.
    MemoryManager_ReallocPtr(&Slots, sizeof(TextureSlot*) * static_cast<uint64_t>(Count + 1), __FILE__, __LINE__);
    auto* slot = static_cast<TextureSlot*>(MemoryManager_Alloc(sizeof(TextureSlot), __FILE__, __LINE__, true));
    ResetSlot(slot);
    Slots[Count] = slot;
    Capacity = Count + 1;
    return Count++;
}

// Always answers a usable id, even when decoding fails, whereas GR_Texture_CreateFromPixels
// answers -1 for image bytes it can't decode.
int32_t GR_Texture_CreateFromImageEx(void* bytes, uint32_t byteCount, bool scalable)
{
    NativeTexture* native = bytes != nullptr ? GR_Texture_DecodeImage(bytes, byteCount, nullptr, scalable) : nullptr;
    if (native != nullptr) return Occupy(native, native->width, native->height);
    // No image: a 1 x 1 slot that draws nothing until a texture arrives.
    const int32_t id = GR_Texture_AllocSlot();
    TextureSlot* slot = Slots[id];
    slot->width = slot->height = 1;
    slot->nativeWidth = slot->nativeHeight = 1;
    slot->invWidth = slot->invHeight = 1.0f;
    slot->inUse = 1;
    return id;
}

int32_t GR_Texture_CreateFromImage(void* bytes, uint32_t byteCount)
{
    return GR_Texture_CreateFromImageEx(bytes, byteCount, false);
}

int32_t GR_Texture_CreateFromPixels(int32_t width, int32_t height, const void* pixels, uint32_t byteCount,
                                    uint32_t format, uint32_t creationFlags)
{
    // The product is 64-bit so that large sizes don't wrap, and negative sides count as 0. For
    // example, 64 x 32 at 4 bytes per pixel needs exactly 8192 bytes; with any other count the
    // data is taken as a stored image unless the raw-copy flag is set.
    const uint64_t raw = uint64_t{SurfaceFormat_BytesPerPixel(format)} * static_cast<uint64_t>(std::max(width, 0)) *
                         static_cast<uint64_t>(std::max(height, 0));
    if (byteCount != raw && (creationFlags & NativeCreate_RawCopy) == 0) {
        // Not raw pixels: stored image bytes, which the texture takes over.
        auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(byteCount, __FILE__, __LINE__, false));
        // The decoded texture keeps the bytes it is given, so it gets a private copy and the
        // caller's buffer stays the caller's.
        std::copy_n(static_cast<const uint8_t*>(pixels), byteCount, copy);
        NativeTexture* native = GR_Texture_DecodeImage(copy, byteCount, nullptr, false);
        if (native == nullptr) {
            // Without a texture nobody has taken over the copy, so it is freed here.
            MemoryManager_Free(copy);
            return -1;
        }
        // The logical size comes from the caller, not from the decoded image; the native size is
        // recorded beside it.
        return Occupy(native, width, height);
    }
    NativeTexture* native = NativeTexture_CreateFromPixels(pixels, byteCount, width, height, nullptr, format,
                                                           creationFlags);
    return Occupy(native, width, height);
}

int32_t GR_Texture_CreateFromBitmap(const CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return -1;
    uint32_t bytes = 0;
    const uint32_t* pixels = bitmap->GetData(&bytes);
    return GR_Texture_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), pixels, bytes, SurfaceFormat_RGBA8, 0);
}

int32_t GR_Texture_CreateOverBitmap(CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return -1;
    NativeTexture* native = NativeTexture_CreateOverPixels(bitmap->GetPixels(), bitmap->GetWidth(), bitmap->GetHeight());
    if (native == nullptr) return GR_Texture_CreateFromBitmap(bitmap);
    return Occupy(native, bitmap->GetWidth(), bitmap->GetHeight());
}

int32_t GR_Texture_CreateEmpty(int32_t width, int32_t height, bool renderTarget, bool second, uint32_t format)
{
    uint32_t flags = 0;
    // The second flag counts only for render targets, and its value replaces the plain
    // render-target flag instead of being added to it.
    if (renderTarget) flags = second ? 10 : NativeCreate_RenderTarget;
    if (format == SurfaceFormat_DepthUnknown || format == SurfaceFormat_Depth) flags |= NativeCreate_Depth;
    NativeTexture* native = NativeTexture_Create(width, height, 0, flags, format);
    return Occupy(native, width, height);
}

int32_t GR_Texture_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* alpha)
{
    if (width <= 0 || height <= 0 || alpha == nullptr) return -1;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> pixels(count);
    // Alpha goes in the top byte and the three colour bytes are full: an alpha of 0x80 becomes
    // 0x80FFFFFF.
    for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint32_t>(alpha[i]) << 24 | 0xFFFFFF;
    NativeTexture* native = NativeTexture_Create(width, height, 0, 0, SurfaceFormat_RGBA8);
    const int32_t id = Occupy(native, width, height);
    GR_Texture_Acquire(id, false, false, false, true);
    if (!Graphics::CopySurface(native, width, height, pixels.data(), static_cast<uint32_t>(count * 4),
                               SurfaceFormat_RGBA8)) {
        // The slot has page index -1, so this destroys the texture and also releases the id.
        GR_Texture_FreeNative(id);
        return -1;
    }
    return id;
}

TextureSlot* GR_Texture_Get(int32_t id)
{
    if (id < 0 || id >= Count || Slots[id]->inUse == 0) return nullptr;
    return Slots[id];
}

NativeTexture* GR_Texture_GetNative(int32_t id)
{
    TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    return slot != nullptr && OwnNative(slot) ? slot->native : nullptr;
}

bool GR_Texture_EnsureLoaded(int32_t id, bool acceptUnloaded, bool force, bool noQueue, bool throughGroup)
{
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot == nullptr) return false;
    const bool loaded = OwnNative(slot);
    // With automatic loading off, and neither force nor an internal group to override it, no load
    // is requested and the answer only reports the present state.
    if (!force && slot->internalGroup == 0 && !TextureLoadManager_Options().autoLoad) {
        return acceptUnloaded || loaded;
    }
    // With throughGroup even a loaded texture goes to the load manager, whose answer then decides.
    // The result can therefore be false for a slot that has its own texture, a case
    // GR_Texture_Acquire handles.
    if (!loaded || throughGroup) {
        const bool now = TextureLoadManager_RequestTexture(id, throughGroup, noQueue);
        return acceptUnloaded || now;
    }
    return true;
}

namespace {

// The texture a stand-in comes from: the default sprite's first frame.
int32_t DefaultSpriteTexture()
{
    // A sprite with page entries gives the page of its first frame; one without falls back to its
    // own first texture id. -1 makes Borrow give up.
    const CSprite* sprite = Sprite_Get(TextureLoadManager_Options().defaultSprite);
    if (sprite == nullptr) return -1;
    if (sprite->frames != nullptr && sprite->frames[0] != nullptr) return sprite->frames[0]->textureId;
    if (sprite->textureCount > 0 && sprite->textureIds != nullptr) return sprite->textureIds[0];
    return -1;
}

// Lends another slot's own texture to a slot still loading.
TextureSlot* Borrow(TextureSlot* slot, int32_t lender, bool acceptUnloaded)
{
    if (lender < 0 || !GR_Texture_EnsureLoaded(lender, acceptUnloaded, true, false, false)) return nullptr;
    const TextureSlot* from = GR_Texture_Get(lender);
    // Only a texture the lender owns is passed on. Borrowed textures thus never form chains, and
    // GR_Texture_ForgetBorrowed can find each borrower by comparing pointers.
    if (from == nullptr || !OwnNative(from)) return nullptr;
    // Nothing is lost by overwriting the pointer, as GR_Texture_Acquire gets here only for slots
    // without a texture of their own. The slot's sizes stay those of its real image.
    slot->native = from->native;
    slot->borrowed = 1;
    return slot;
}

} // namespace

TextureSlot* GR_Texture_Acquire(int32_t id, bool acceptUnloaded, bool force, bool noQueue, bool throughGroup)
{
    TextureSlot* slot = GR_Texture_Get(id);
    if (slot == nullptr) return nullptr;
    // With acceptUnloaded this succeeds even when nothing is loaded, so the returned slot's native
    // pointer may still be null.
    if (GR_Texture_EnsureLoaded(id, acceptUnloaded, force, noQueue, throughGroup)) return slot;
    if (OwnNative(slot)) {
        DebugConsole.Output("State error for texture %d\n", id);
        return slot;
    }
    if (TextureSlot* lent = Borrow(slot, DefaultSpriteTexture(), true)) return lent;
    const TexturePageEntry* fallback = EmbeddedImages_Fallback();
    if (fallback != nullptr) {
        if (TextureSlot* lent = Borrow(slot, fallback->textureId, false)) return lent;
    }
    return nullptr;
}

void GR_Texture_Prefetch(int32_t id)
{
    // The first call respects the automatic loading setting. While that is off, a texture not yet
    // loaded is left alone, unlike in GR_Texture_Fetch.
    if (GR_Texture_EnsureLoaded(id, false, false, false, true)) GR_Texture_Acquire(id, false, true, false, true);
}

void GR_Texture_Fetch(int32_t id)
{
    if (GR_Texture_Get(id) == nullptr) return;
    GR_Texture_EnsureLoaded(id, false, true, false, true);
    // Queued loads make the device objects when they install the image; a
    // texture loaded already gets them here (making them updates its group).
    // Objects made already are left alone: a surface's hold its pixels.
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot != nullptr && OwnNative(slot) && (slot->native->flags & NativeFlag_DeviceMade) == 0)
        GR_Texture_PrepareNative(slot->native);
}

bool GR_Texture_IsResident(int32_t id)
{
    const TextureSlot* slot = GR_Texture_Get(id);
    return slot != nullptr && OwnNative(slot);
}

void GR_Texture_Touch(int32_t id)
{
    TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot != nullptr) (void)slot->native;
}

namespace {

float UVFraction(int64_t value, bool horizontal)
{
    if (value == -1) return 1.0f;
    int32_t id = -1;
    if (value >= 0 && value < Count && Slots[value]->inUse != 0) {
        id = static_cast<int32_t>(value);
        GR_Texture_EnsureLoaded(id, true, false, false, true);
    } else if (value >= 0 && value < Capacity) {
        return 1.0f;
    } else {
        const TexturePageEntry* entry = TexturePageEntry_FromValue(value);
        if (entry == nullptr) return 1.0f;
        // For a page entry the answer describes the whole page it lies on, not the entry's
        // rectangle.
        id = entry->textureId;
    }
    const TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot == nullptr) return 1.0f;
    return horizontal ? static_cast<float>(slot->width) * slot->invWidth
                      : static_cast<float>(slot->height) * slot->invHeight;
}

} // namespace

float GR_Texture_GetUVWidth(int64_t value) { return UVFraction(value, true); }
float GR_Texture_GetUVHeight(int64_t value) { return UVFraction(value, false); }

void GR_Texture_FreeNative(int32_t id)
{
    if (id < 0 || id >= Count) return;
    TextureSlot* slot = Slots[id];
    if (OwnNative(slot)) {
        NativeTexture* native = slot->native;
        // The pointer is cleared before the destruction, so anything that looks at the slot
        // meanwhile finds no half-destroyed texture.
        slot->native = nullptr;
        GR_Texture_DestroyNative(native);
    } else if (slot->borrowed == 0) {
        slot->native = nullptr;
    }
    if (slot->group >= 0) TextureGroup_ClearLoaded(slot->group);
    // A slot of the game file stays in use after its texture is gone: its id remains valid and the
    // texture can be loaded again.
    if (slot->pageIndex == -1) slot->inUse = 0;
}

void GR_Texture_NativeChanged(int32_t id)
{
    const TextureSlot* slot = GR_Texture_Get(id);
    if (slot != nullptr && slot->group >= 0) TextureGroup_UpdateStatus(slot->group);
}

void GR_Texture_ForgetBorrowed(NativeTexture* texture)
{
    if (texture == nullptr) return;
    for (int32_t i = 0; i < Count; ++i) {
        TextureSlot* slot = Slots[i];
        if (slot->borrowed != 0 && slot->native == texture) {
            slot->native = nullptr;
            slot->borrowed = 0;
        }
    }
}

void GR_Texture_FreeAll()
{
    for (int32_t i = 0; i < Count; ++i) {
        TextureSlot* slot = Slots[i];
        if (OwnNative(slot)) {
            NativeTexture* native = slot->native;
            slot->native = nullptr;
            GR_Texture_DestroyNative(native);
        }
        if (slot->group >= 0) TextureGroup_ClearLoaded(slot->group);
        if (slot->pageIndex == -1) slot->inUse = 0;
    }
    // The records go only after the loop, since destroying a texture may need the table to find
    // its borrowers. Every id and slot pointer is invalid from here on.
    GR_Texture_ResetTable();
    GR_Surface_ForgetAll();
}

void GR_Texture_ResetTable()
{
    for (int32_t i = 0; i < Count; ++i) MemoryManager_Free(Slots[i]);
    MemoryManager_Free(Slots);
    Slots = nullptr;
    // A count of zero makes every lookup answer null, and new ids start from 0 again.
    Count = 0;
    Capacity = 0;
}

bool GR_Texture_FormatSupported(uint32_t format) { return GR_D3D_IsSurfaceFormatSupported(format); }

int32_t GR_Texture_Count() { return Count; }
int32_t GR_Texture_Capacity() { return Capacity; }

// ---- page entries -----------------------------------------------------------------------------

void TexturePageEntry_AddOwned(TexturePageEntry* entry)
{
    // Null is refused and an entry is listed once, however often it is announced.
    if (entry != nullptr && std::find(OwnedEntries.begin(), OwnedEntries.end(), entry) == OwnedEntries.end()) {
        OwnedEntries.push_back(entry);
    }
}

void TexturePageEntry_RemoveOwned(TexturePageEntry* entry)
{
    // Must run before the entry is freed; otherwise TexturePageEntry_FromValue could still hand
    // out its address. An entry that was not announced is ignored.
    OwnedEntries.erase(std::remove(OwnedEntries.begin(), OwnedEntries.end(), entry), OwnedEntries.end());
}

TexturePageEntry* TexturePageEntry_FromValue(int64_t value)
{
    // Script values are only ever compared with what was handed out, never
    // followed first: any other number could point anywhere.
    const auto address = static_cast<uintptr_t>(value);
    if (TexturePageEntry* entry = TPAG_EntryAt(address)) return entry;
    for (TexturePageEntry* entry : OwnedEntries) {
        // Only the exact start address matches; a value pointing inside an entry is rejected.
        if (reinterpret_cast<uintptr_t>(entry) == address) return entry;
    }
    return nullptr;
}

// ---- draw depth --------------------------------------------------------------------------------

float GR_ClampCoord(float v) { return std::clamp(v, -GR_DepthLimit, GR_DepthLimit); }

// Out-of-range depths are pulled to the limit, not refused: 20000 is stored as 16000, so
// GR_GetDrawDepth may answer something other than what was set.
void GR_SetDrawDepth(float z) { Depth = GR_ClampCoord(z); }

float GR_GetDrawDepth() { return Depth; }

// ---- traces ---------------------------------------------------------------------------------------

void Texture_SetDebugMessages(int32_t level) { DebugMessages = level; }
int32_t Texture_GetDebugMessages() { return DebugMessages; }
void Texture_TraceUnpacked(int32_t id) { Trace("unpacked", id); }
void Texture_TraceFlushed(int32_t id) { Trace("flushed", id); }
