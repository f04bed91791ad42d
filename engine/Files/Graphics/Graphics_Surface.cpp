// Surfaces, their table and the surface target stack over the device's
// render-target stack.

#include "engine/Files/Graphics/Graphics_Surface.h"

#include <cstring>
#include <map>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Surface_BufferAccess.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "host/gfx/GfxDevice.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// The draw functions below take angles in degrees and hand radians to the texture functions: 90
// becomes about 1.5708.
constexpr float DegToRad = 0.017453292f;

// What a push of stage 0 saves and the matching pop puts back. Pushes of stages 1 and up make no
// entry of their own; since an entry holds the targets of all stages, popping it also undoes the
// extra targets set after it was made.
struct StackEntry {
    int32_t viewport[4];
    DrawPass_SavedView view;
    bool noCull;
    int32_t colourTargets[RenderTarget_Colours];
    int32_t depthTarget;
};

// Ordered so that freeing all walks ids in order; ids are few.
std::map<int32_t, Surface> Surfaces;
// Where the search for a free id starts. It moves past each id handed out and is not lowered when
// a surface is freed, so a freed id does not come back before GR_Surface_ResetState.
int32_t NextId = 0;
int32_t AppSurface = Surface_NoApplicationSurface;
// The size GR_Surface_GetWidth and GR_Surface_GetHeight report for the application surface, held
// apart from its record. It is -1 until set and 1 x 1 while a resize is under way or after a
// failed creation.
int32_t AppWidth = -1;
int32_t AppHeight = -1;
// Read when textures are created, so a change affects surfaces made or resized afterwards;
// existing ones keep the depth texture they have or lack.
bool DepthEnabled = true;
// One counter for all surfaces. It is incremented before use, so the first stamp is 1 and 0 stays
// free to mean "no stamp".
uint64_t LastWriteStamp = 0;

// The surface ids bound now, by stage, with -1 for an unused stage. Stack holds the earlier
// states, so the current one is found here and not in the top entry.
int32_t ColourTargets[RenderTarget_Colours] = {-1, -1, -1, -1};
bool SkipScene = false;    // see GR_Surface_SkipSceneRasterizing
bool SkipSurfaces = false; // see GR_Surface_SkipSurfaceRasterizing
int32_t DepthTarget = -1;
StackEntry Stack[Surface_StackLimit];
int32_t StackDepth = 0;

// A missing slot and a borrowed one both give null, so callers need a single check before they
// touch the native texture.
NativeTexture* SurfaceNative(int32_t textureId)
{
    const TextureSlot* slot = GR_Texture_Get(textureId);
    if (slot == nullptr || slot->borrowed != 0) return nullptr;
    return slot->native;
}

// Looks at what is bound now, as colour in any stage or as depth. GR_Surface_IsTarget extends the
// question to the targets saved in the stack.
bool IsCurrentTarget(int32_t id)
{
    if (id >= 0 && id == DepthTarget) return true;
    for (int32_t target : ColourTargets) {
        if (target == id) return true;
    }
    return false;
}

// The surface's pixels may change from here on.
void NoteWrite(int32_t id)
{
    auto found = Surfaces.find(id);
    // An unknown id is ignored. Stamps are not handed out twice, so an unchanged stamp means that
    // no write was noted in between.
    if (found != Surfaces.end()) found->second.writeStamp = ++LastWriteStamp;
}

// A failed texture leaves no record behind; the application surface then
// reads as 1 x 1 so nothing divides by a size of 0.
int32_t DropFailed(int32_t id)
{
    if (id == AppSurface) {
        AppWidth = 1;
        AppHeight = 1;
    }
    // This also applies when the id came from GR_Surface_Resize: after a failed resize the surface
    // no longer exists. The -1 lets GR_Surface_Create return this call's result directly.
    Surfaces.erase(id);
    return -1;
}

// Indexed by the format value itself, so the position of each name must match its SurfaceFormat
// constant. The null gaps are values that GR_Surface_IsValidFormat turns down, which is why
// lookups go through GR_Surface_FormatName.
const char* const FormatNames[] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "surface_rgba8unorm", nullptr, nullptr,
    "surface_r16float", "surface_r32float", "surface_rgba4unorm", "surface_r8unorm", "surface_rg8unorm",
    "surface_rgba16float", "surface_rgba32float",
};

// ---- what byte buffers read and write of surfaces ---------------------------------------

NativeTexture* BufferTexture(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr ? SurfaceNative(surface->colourTexture) : nullptr;
}

bool BufferExists(int32_t id) { return GR_Surface_Exists(id); }
int32_t BufferWidth(int32_t id) { return GR_Surface_GetWidth(id); }
int32_t BufferHeight(int32_t id) { return GR_Surface_GetHeight(id); }
int32_t BufferFormat(int32_t id)
{
    // No texture gives -1 here, while GR_Surface_GetFormat uses 0 for the same case.
    const NativeTexture* texture = BufferTexture(id);
    return texture != nullptr ? static_cast<int32_t>(texture->format) : -1;
}
uint8_t* BufferRead(int32_t id)
{
    NativeTexture* texture = BufferTexture(id);
    if (texture == nullptr) return nullptr;
    // Draws still waiting in the batch belong to the picture, so they have to reach the texture
    // before its pixels are read.
    GR_Batch_Flush();
    return NativeTexture::ReadPixels(texture, 0, 0, texture->width, texture->height);
}
float* BufferReadDepth(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    NativeTexture* depth = surface != nullptr ? SurfaceNative(surface->depthTexture) : nullptr;
    if (depth == nullptr) return nullptr;
    GR_Batch_Flush();
    return NativeTexture::ReadDepth(depth);
}
bool BufferWrite(int32_t id, const uint8_t* pixels)
{
    NativeTexture* texture = BufferTexture(id);
    if (texture == nullptr || pixels == nullptr) return false;
    // Queued draws were issued before this write. Flushed later, they would land on top of the new
    // pixels.
    GR_Batch_Flush();
    NativeTexture::WritePixels(pixels, texture, 0, 0, texture->width, texture->height);
    NoteWrite(id);
    return true;
}
bool BufferWriteDepth(int32_t id, const uint8_t* bytes)
{
    const Surface* surface = GR_Surface_Get(id);
    NativeTexture* depth = surface != nullptr ? SurfaceNative(surface->depthTexture) : nullptr;
    if (depth == nullptr || bytes == nullptr) return false;
    // The caller must supply one float per pixel, as no length is passed to check against: a 64 x
    // 32 surface takes 2048 values, or 8192 bytes.
    const size_t count = static_cast<size_t>(depth->width) * static_cast<size_t>(depth->height);
    auto* values = static_cast<float*>(MemoryManager_Alloc(count * sizeof(float), __FILE__, __LINE__, true));
    // The bytes may start at any address, so they are copied into a float block instead of being
    // read through a cast pointer.
    std::memcpy(values, bytes, count * sizeof(float));
    GR_Batch_Flush();
    const bool written = NativeTexture::WriteDepth(values, depth);
    MemoryManager_Free(values);
    // Colour and depth share one stamp, and it advances whatever WriteDepth returned.
    NoteWrite(id);
    return written;
}

// Filled by position: the functions must stay in the order of the fields of SurfaceBufferAccess.
constexpr SurfaceBufferAccess BufferAccess = {BufferExists, BufferWidth,     BufferHeight, BufferFormat,
                                              BufferRead,   BufferReadDepth, BufferWrite,  BufferWriteDepth};

// Buffers reach surfaces through this table from the first surface on.
void InstallBufferAccess()
{
    // Being static, the flag outlives the surfaces: the table is handed over by the first
    // GR_Surface_Create and not again, even after all surfaces are freed.
    static bool installed = false;
    if (!installed) Surface_SetBufferAccess(&BufferAccess);
    installed = true;
}

// Tells the device whether the draws from here on go to the scene: the
// application surface, or no surface at all (the frame buffer, the window).
void ApplySceneSkip()
{
    if (GR_D3D_Device == nullptr) return;
    const int32_t target = ColourTargets[0];
    // With SkipScene set and application surface 0, targets -1 and 0 are skipped while target 5 is
    // still drawn, unless SkipSurfaces is set too. The answer depends on the stage 0 target, so
    // push and pop call this after they change it.
    GR_D3D_Device->SkipRasterizing(SkipScene && (SkipSurfaces || target < 0 || target == AppSurface));
}

} // namespace

// ---- the table ---------------------------------------------------------------------

int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t id, uint32_t format)
{
    InstallBufferAccess();
    // A negative id asks for a new surface. Any other id must already have a record, which is how
    // GR_Surface_Resize rebuilds a surface under its old id. The result is the id, or -1 on
    // failure.
    if (id < 0) {
        while (Surfaces.count(NextId) != 0) ++NextId;
        // With ids 0 and 1 in use and NextId at 0, the loop stops at 2; the surface gets id 2 and
        // the next search starts at 3.
        id = NextId++;
        // The record goes in before its textures exist, so each failure below has to take it out
        // again through DropFailed.
        Surfaces[id] = Surface{id, -1, -1, 0, 0};
    } else if (Surfaces.count(id) == 0) {
        return -1;
    }
    const int32_t colour = GR_Texture_CreateEmpty(width, height, true, false, format);
    // A texture slot can exist without a native texture behind it. That counts as a failure, and
    // the slot is given back.
    if (colour < 0 || GR_Texture_Get(colour) == nullptr || GR_Texture_Get(colour)->native == nullptr) {
        if (colour >= 0) GR_Texture_FreeNative(colour);
        return DropFailed(id);
    }
    int32_t depth = -1;
    // With depth enabled, a surface without its depth texture is not kept: a failure here fails
    // the whole creation.
    if (DepthEnabled) {
        depth = GR_Texture_CreateEmpty(width, height, false, false, SurfaceFormat_Depth);
        if (depth < 0 || GR_Texture_Get(depth) == nullptr || GR_Texture_Get(depth)->native == nullptr) {
            // The colour texture is not leaked: it goes with the record.
            GR_Texture_FreeNative(colour);
            if (depth >= 0) GR_Texture_FreeNative(depth);
            return DropFailed(id);
        }
    }
    // The record is filled in once both textures are known to be good, so it does not end up with
    // half a set.
    Surface& surface = Surfaces[id];
    surface.colourTexture = colour;
    surface.depthTexture = depth;
    surface.width = width;
    surface.height = height;
    // New textures count as a write, so a stamp remembered from before a resize no longer matches.
    surface.writeStamp = ++LastWriteStamp;
    // The size getters read these two for the application surface, so they have to follow its
    // record.
    if (id == AppSurface) {
        AppWidth = width;
        AppHeight = height;
    }
    return id;
}

void GR_Surface_Free(int32_t id, bool force)
{
    // The application surface is freed only when forced; otherwise the call does nothing.
    if (!force && id == AppSurface) return;
    if (Surfaces.count(id) == 0) return;
    // Queued draws may still use the textures about to be released.
    GR_Batch_Flush();
    // Must come before the erase, since it finds the textures through the record. The pointer it
    // returns would dangle afterwards and is not kept.
    GR_Surface_ReleaseTextures(id);
    Surfaces.erase(id);
}

void GR_Surface_FreeAll()
{
    // Freed surfaces cannot stay targets: the stack unwinds first, and what
    // a failed pop left on the device stack is forgotten there.
    while (StackDepth > 0 && GR_Surface_PopTarget()) {
    }
    // The loop above stops early when a pop fails, so the bookkeeping is cleared by hand.
    StackDepth = 0;
    for (int32_t& target : ColourTargets) target = -1;
    DepthTarget = -1;
    while (!Surfaces.empty()) {
        // Copied, because the erase at the end of the loop destroys the record that holds it.
        const int32_t id = Surfaces.begin()->first;
        const Surface& surface = Surfaces.begin()->second;
        // The native textures are reached through their slots, so the device stack must forget
        // them before the slots are freed.
        GR_RenderTargets_Forget(SurfaceNative(surface.colourTexture));
        GR_RenderTargets_Forget(SurfaceNative(surface.depthTexture));
        GR_Surface_ReleaseTextures(id);
        Surfaces.erase(id);
    }
    AppSurface = Surface_NoApplicationSurface;
}

void GR_Surface_ForgetAll()
{
    // Drops the records alone. Unlike GR_Surface_FreeAll, it frees no texture and leaves the
    // target stack as it is.
    Surfaces.clear();
    AppSurface = Surface_NoApplicationSurface;
}

Surface* GR_Surface_ReleaseTextures(int32_t id)
{
    auto found = Surfaces.find(id);
    if (found == Surfaces.end()) return nullptr;
    // A surface that is bound now is popped before its textures go, which brings back the previous
    // targets. The pop does not touch the table, so the iterator found above stays valid.
    if (IsCurrentTarget(id) && StackDepth > 0) GR_Surface_PopTarget();
    Surface& surface = found->second;
    if (surface.colourTexture >= 0) GR_Texture_FreeNative(surface.colourTexture);
    if (surface.depthTexture >= 0) GR_Texture_FreeNative(surface.depthTexture);
    // The record still carries the ids of the freed textures. The caller must erase it or
    // overwrite them: GR_Surface_Free does the first, GR_Surface_Resize the second.
    return &surface;
}

bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height)
{
    // This covers targets saved lower in the stack as well, because a later pop would bind the old
    // textures again.
    if (GR_Surface_IsTarget(id)) {
        ReportRuntimeError("Surface in use via surface_set_target(). It can not be resized until it has been "
                           "removed from the surface stack.");
        return false;
    }
    // Read first: the format is taken from the native texture, which is gone after the release.
    const uint32_t format = GR_Surface_GetFormat(id);
    GR_Batch_Flush();
    Surface* surface = GR_Surface_ReleaseTextures(id);
    if (surface == nullptr) return false;
    // Cleared so that nothing can follow the freed ids before GR_Surface_Create fills the record
    // again.
    surface->colourTexture = -1;
    surface->depthTexture = -1;
    surface->width = 0;
    surface->height = 0;
    if (id == AppSurface) {
        AppWidth = 1;
        AppHeight = 1;
    }
    // A surface whose native texture was missing reports format 0 and is rebuilt as RGBA8. On
    // failure the create call returns -1, which differs from the id, so the result is false.
    return GR_Surface_Create(width, height, id, format != 0 ? format : SurfaceFormat_RGBA8) == id;
}

bool GR_Surface_Exists(int32_t id) { return Surfaces.count(id) != 0; }

Surface* GR_Surface_Get(int32_t id)
{
    // The pointer leads into the map. Adding or removing other surfaces leaves it valid; erasing
    // this one does not.
    auto found = Surfaces.find(id);
    return found != Surfaces.end() ? &found->second : nullptr;
}

void GR_Surface_ForEach(void (*visit)(const Surface& surface, void* context), void* context)
{
    // The visitor must not free the surface it is given, as that would invalidate the iterator
    // this loop stands on.
    for (const auto& entry : Surfaces) visit(entry.second, context);
}

int32_t GR_Surface_GetWidth(int32_t id)
{
    // The kept size counts only while the record exists; without one the answer is -1, as for any
    // unknown id.
    if (id == AppSurface && Surfaces.count(id) != 0) return AppWidth;
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr ? surface->width : -1;
}

int32_t GR_Surface_GetHeight(int32_t id)
{
    if (id == AppSurface && Surfaces.count(id) != 0) return AppHeight;
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr ? surface->height : -1;
}

int32_t GR_Surface_GetTexture(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr ? surface->colourTexture : -1;
}

int32_t GR_Surface_GetDepthTexture(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr ? surface->depthTexture : -1;
}

uint32_t GR_Surface_GetFormat(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    const NativeTexture* texture = surface != nullptr ? SurfaceNative(surface->colourTexture) : nullptr;
    return texture != nullptr ? texture->format : 0;
}

bool GR_Surface_HasDepthBuffer(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    return surface != nullptr && surface->depthTexture != -1;
}

uint64_t GR_Surface_GetWriteStamp(int32_t id)
{
    const Surface* surface = GR_Surface_Get(id);
    // A push stamps a surface once, yet draws may go on changing it until the pop, so a target
    // reports 0 instead of a stamp. A surface stamped 7 by its push reads 0 while bound or saved
    // in the stack, and 7 again after it has left.
    return surface != nullptr && !GR_Surface_IsTarget(id) ? surface->writeStamp : 0;
}

bool GR_Surface_IsValidFormat(uint32_t format)
{
    // RGBA8 lies apart from the unbroken run R16F to RGBA32F. A format added here also needs its
    // entry in FormatNames, or GR_Surface_FormatName would return null or read past the table.
    return format == SurfaceFormat_RGBA8 || (format >= SurfaceFormat_R16F && format <= SurfaceFormat_RGBA32F);
}

const char* GR_Surface_FormatName(uint32_t format)
{
    return GR_Surface_IsValidFormat(format) ? FormatNames[format] : "surface_unknown";
}

// ---- the application surface and options ---------------------------------------------

int32_t GR_Surface_GetApplicationSurface() { return AppSurface; }
// Changes the id alone. The size reported for it stays at AppWidth and AppHeight until
// GR_Surface_SetApplicationSize or a creation under this id sets them.
void GR_Surface_SetApplicationSurface(int32_t id) { AppSurface = id; }

void GR_Surface_SetApplicationSize(int32_t width, int32_t height)
{
    // Changes what the getters report, not the texture.
    AppWidth = width;
    AppHeight = height;
}

void GR_Surface_SetDepthEnabled(bool enabled) { DepthEnabled = enabled; }
bool GR_Surface_GetDepthEnabled() { return DepthEnabled; }

// ---- targets ------------------------------------------------------------------------

bool GR_Surface_IsTarget(int32_t id)
{
    if (IsCurrentTarget(id)) return true;
    // Saved entries count because each names surfaces that a pop will bind again.
    for (int32_t i = 0; i < StackDepth; ++i) {
        const StackEntry& entry = Stack[i];
        if (id >= 0 && entry.depthTarget == id) return true;
        for (int32_t target : entry.colourTargets) {
            if (target == id) return true;
        }
    }
    return false;
}

int32_t GR_Surface_GetTarget() { return ColourTargets[0]; }
int32_t GR_Surface_GetDepthTarget() { return DepthTarget; }

int32_t GR_Surface_GetTargetStage(int32_t stage)
{
    // A stage out of range reads the same as an unused one.
    return stage >= 0 && stage < RenderTarget_Colours ? ColourTargets[stage] : -1;
}

int32_t GR_Surface_StackDepth() { return StackDepth; }

bool GR_Surface_PushTarget(int32_t stage, int32_t id, int32_t depthId)
{
    if (stage < 0 || stage >= RenderTarget_Colours) {
        DebugConsole.Output("surface_set_target failing as stage not valid %d %d\n", stage, StackDepth);
        return false;
    }
    // Without a depth surface of its own, stage 0 uses the depth buffer that belongs to the colour
    // surface.
    if (stage == 0 && depthId == -1) depthId = id;
    // Binding the same targets again needs no work on the device. It still gets a stack entry
    // further down, so that pushes and pops stay paired.
    const bool changes = id != ColourTargets[stage] || (stage == 0 && depthId != DepthTarget);
    if (changes) {
        if (GR_D3D_Device == nullptr) {
            DebugConsole.Output("surface_set_target failing as graphics are not valid %d\n", StackDepth);
            return false;
        }
        // Queued draws were meant for the old target and must go out before it changes.
        GR_Batch_Flush();
    }
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr) {
        ReportRuntimeError("Trying to set a surface target that does not exist.");
        return false;
    }
    NativeTexture* depthNative = nullptr;
    if (depthId != -1) {
        const Surface* depthSurface = GR_Surface_Get(depthId);
        if (depthSurface == nullptr) {
            ReportRuntimeError("Trying to use a depth buffer of a surface target that does not exist.");
            return false;
        }
        // Null when that surface was made with depth disabled; the target is then set without a
        // depth buffer.
        depthNative = SurfaceNative(depthSurface->depthTexture);
    }
    // Whatever is drawn from here on may change both; a push that fails
    // below only costs the stamps.
    NoteWrite(id);
    if (depthId != -1) NoteWrite(depthId);
    NativeTexture* colourNative = SurfaceNative(surface->colourTexture);
    if (colourNative == nullptr) {
        DebugConsole.Output("surface_set_target failing as texture is NULL\n");
        return false;
    }
    if (StackDepth >= Surface_StackLimit) {
        ReportRuntimeError(
            "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    // The extra stages skip the stack and leave the viewport, the view and the depth target as
    // stage 0 set them.
    if (stage != 0) {
        if (!changes) return true;
        ColourTargets[stage] = id;
        return GR_SetRenderTarget(stage, colourNative, nullptr);
    }

    // The entry must be taken before the calls below change the viewport, the view and the
    // targets.
    StackEntry& entry = Stack[StackDepth];
    GR_GetViewport(entry.viewport);
    DrawPass_SaveView(&entry.view);
    entry.noCull = Sprite_NoCull;
    std::memcpy(entry.colourTargets, ColourTargets, sizeof(ColourTargets));
    entry.depthTarget = DepthTarget;
    ++StackDepth;
    // The device stack is left alone here. GR_Surface_PopTarget makes the same comparison, finds
    // no difference and skips its device pop too.
    if (!changes) return true;

    if (!GR_PushRenderTargets()) {
        ReportRuntimeError(
            "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    if (!GR_SetRenderTarget(0, colourNative, depthNative)) {
        DebugConsole.Output("surface_set_target failing as SetRenderTarget failed %d\n", StackDepth);
        return false;
    }
    // Drawing starts out covering the whole surface: a 320 x 180 one gets the viewport 0, 0, 320,
    // 180 and a view of that size.
    GR_SetViewport(0, 0, surface->width, surface->height);
    DrawPass_SetDefaultView(0.0f, 0.0f, static_cast<float>(surface->width), static_cast<float>(surface->height),
                            0.0f);
    // Recorded once the device has accepted the target, and before ApplySceneSkip, which reads the
    // stage 0 id.
    ColourTargets[0] = id;
    DepthTarget = depthId;
    ApplySceneSkip();
    return true;
}

bool GR_Surface_PopTarget()
{
    if (StackDepth <= 0) {
        ReportRuntimeError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    // The entry lies in a fixed array, so this reference can still be read after StackDepth is
    // lowered; the next push overwrites it.
    const StackEntry& entry = Stack[StackDepth - 1];
    bool changes = entry.depthTarget != DepthTarget;
    // Each stage is compared, so an extra target set since the push counts as a change even when
    // stage 0 is the same.
    for (int32_t i = 0; i < RenderTarget_Colours; ++i) changes = changes || entry.colourTargets[i] != ColourTargets[i];
    if (changes) {
        if (GR_D3D_Device == nullptr) {
            DebugConsole.Output("surface_reset_target failing as graphics not valid %d\n", StackDepth);
            return false;
        }
        GR_Batch_Flush();
        // A failure leaves the entry and StackDepth untouched. GR_Surface_FreeAll relies on the
        // false result to end its loop.
        if (!GR_PopRenderTargets()) {
            DebugConsole.Output("surface_reset_target failing as RestoreRenderTarget fails %d\n", StackDepth);
            return false;
        }
    }
    --StackDepth;
    std::memcpy(ColourTargets, entry.colourTargets, sizeof(ColourTargets));
    DepthTarget = entry.depthTarget;
    // Restored even when the targets are the same, since GR_SetOrthoViewArea may have set the flag
    // since the push.
    Sprite_NoCull = entry.noCull;
    ApplySceneSkip();
    // Once the last surface is popped during the GUI pass, drawing returns to the window, whose
    // matrices are set afresh in place of the saved viewport and view.
    if (DrawPass_InGuiPass() && StackDepth == 0) {
        DrawPass_SetWindowMatrices();
        return true;
    }
    if (changes) {
        GR_SetViewport(entry.viewport[0], entry.viewport[1], entry.viewport[2], entry.viewport[3]);
        DrawPass_RestoreView(entry.view);
    }
    return true;
}

void GR_Surface_SkipSceneRasterizing(bool skip)
{
    // Draws queued so far must go out under the old setting, so the flush comes before the flags
    // change.
    GR_Batch_Flush();
    // Back to drawing: what is read from here on is what is drawn from here on.
    if (SkipScene && !skip && GR_D3D_Device != nullptr) GR_D3D_Device->ForgetSkippedDraws();
    SkipScene = skip;
    // SkipSurfaces has meaning only under SkipScene and must not outlast it.
    if (!skip) SkipSurfaces = false;
    ApplySceneSkip();
}

void GR_Surface_SkipSurfaceRasterizing(bool skip)
{
    GR_Batch_Flush();
    if (SkipSurfaces && !skip && GR_D3D_Device != nullptr) GR_D3D_Device->ForgetSkippedDraws();
    // Takes effect only while the scene is skipped already, so
    // GR_Surface_SkipSceneRasterizing(true) has to come first.
    SkipSurfaces = skip && SkipScene;
    ApplySceneSkip();
}

void GR_Surface_ForgetInStack(int32_t cameraId)
{
    for (int32_t i = 0; i < StackDepth; ++i) {
        // Saved views that name this camera get -2 in its place, so a later pop does not hand the
        // old id to DrawPass_RestoreView.
        if (Stack[i].view.cameraId == cameraId) Stack[i].view.cameraId = -2;
    }
}

void GR_Surface_ResetState()
{
    // Resets bookkeeping without a call to the device. The surface records, the skip flags and the
    // write stamp counter keep their values; an id still in use is stepped over when
    // GR_Surface_Create searches from 0 again.
    for (int32_t& target : ColourTargets) target = -1;
    DepthTarget = -1;
    StackDepth = 0;
    NextId = 0;
    AppWidth = -1;
    AppHeight = -1;
    DepthEnabled = true;
}

// ---- drawing ------------------------------------------------------------------------

void GR_Surface_Draw(int32_t id, float x, float y)
{
    const Surface* surface = GR_Surface_Get(id);
    // An unknown surface draws nothing and reports nothing, unlike in GR_Surface_DrawPartExt.
    if (surface != nullptr) GR_Texture_Draw(surface->colourTexture, x, y);
}

void GR_Surface_DrawExt(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                        float alpha)
{
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return;
    GR_Texture_DrawExt(surface->colourTexture, 0.0f, 0.0f, x, y, xscale, yscale, angle * DegToRad, colour, alpha);
}

void GR_Surface_DrawStretchedExt(int32_t id, float x, float y, float width, float height, uint32_t colour,
                                 float alpha)
{
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr || width <= 0.0f || height <= 0.0f) return;
    // The divisions below need a size above 0. Stretching a 100 x 50 surface to 200 x 25 gives the
    // scales 2 and 0.5.
    if (surface->width <= 0 || surface->height <= 0) return;
    GR_Texture_DrawExt(surface->colourTexture, 0.0f, 0.0f, x, y, width / static_cast<float>(surface->width),
                       height / static_cast<float>(surface->height), 0.0f, colour, alpha);
}

bool GR_Surface_DrawPartExt(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, uint32_t colour, float alpha)
{
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr) {
        // The one draw function here that raises a runtime error for a missing surface and tells
        // its caller through the result.
        ReportRuntimeError("Trying to use non-existing surface.");
        return false;
    }
    return GR_Texture_DrawPartExt(surface->colourTexture, left, top, width, height, x, y, xscale, yscale, 0.0f,
                                  colour, alpha);
}

void GR_Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, const uint32_t colours[4], float alpha)
{
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return;
    GR_Texture_DrawGeneral(surface->colourTexture, left, top, width, height, x, y, xscale, yscale, angle * DegToRad,
                           colours, alpha);
}

void GR_Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                          float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                          float alpha)
{
    const Surface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return;
    GR_Texture_DrawTiled(surface->colourTexture, 0.0f, 0.0f, x, y, xscale, yscale, tileX, tileY, areaLeft, areaTop,
                         areaWidth, areaHeight, colour, alpha);
}

namespace {

// The surface's texture when a rectangle of it can be read (a device, a
// known id, rgba8unorm), with the console's notes on what is not.
NativeTexture* ReadableSurface(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (GR_D3D_Device == nullptr || width <= 0 || height <= 0) return nullptr;
    const Surface* surface = GR_Surface_Get(id);
    NativeTexture* texture = surface != nullptr ? SurfaceNative(surface->colourTexture) : nullptr;
    if (texture == nullptr) return nullptr;
    GR_Batch_Flush();
    // The readers below count on four bytes per pixel, so other formats are turned down.
    if (texture->format != SurfaceFormat_RGBA8) {
        DebugConsole.Output("GR_Surface_Screenshot_Part - can't add surface with format %s, must be %s\n",
                            GR_Surface_FormatName(texture->format), "surface_rgba8unorm");
        return nullptr;
    }
    // Added in 64 bits, because x + width could overflow an int: x = 2147483647 with a width of 1
    // is found to be outside instead of wrapping to a negative sum.
    const bool outside = x < 0 || y < 0 || static_cast<int64_t>(x) + width > texture->width ||
                         static_cast<int64_t>(y) + height > texture->height;
    // Only noted on the console; the texture is still returned and the read goes ahead.
    if (outside) {
        DebugConsole.Output("Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y,
                            width, height);
    }
    return texture;
}

} // namespace

bool GR_Surface_ReadPart(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* out)
{
    NativeTexture* texture = ReadableSurface(id, x, y, width, height);
    if (texture == nullptr) return false;
    // A null out turns the call into a test of whether the part can be read. Otherwise out must
    // hold width * height * 4 bytes, 512 for a 16 x 8 part.
    if (out != nullptr) NativeTexture::ReadPixelsInto(texture, x, y, width, height, out);
    return true;
}

TBitmap* GR_Surface_Screenshot_Part(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height)
{
    NativeTexture* texture = ReadableSurface(id, x, y, width, height);
    // Checked before the bitmap is created, so a refusal leaves nothing to free.
    if (texture == nullptr) return nullptr;
    TBitmap* bitmap = TBitmap::Create();
    bitmap->SetFormat(TBitmap_Format32);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    // The bitmap's rows are unpadded 32-bit rows, top first, as the read-back
    // hands them over, so the pixels go straight into its block (made clear,
    // which leaves what lies outside the texture zero).
    int32_t stride = 0;
    uint8_t* rows = bitmap->Lock(0, nullptr, &stride);
    // The read-back writes rows without gaps, so a block with another stride is not filled; the
    // bitmap is returned all the same.
    if (rows != nullptr && int64_t{stride} == int64_t{width} * 4) {
        NativeTexture::ReadPixelsInto(texture, x, y, width, height, rows);
    }
    bitmap->Unlock();
    return bitmap;
}

int32_t GR_Surface_CurrentTarget() { return ColourTargets[0]; }


void GR_SetOrthoViewArea(float x, float y, float width, float height, float angle)
{
    float view[16];
    float projection[16];
    GR_BuildViewAreaMatrices(view, projection, x, y, width, height, angle);
    GR_Matrix_Set(MATRIX_VIEW, view);
    GR_Matrix_Set(MATRIX_PROJECTION, projection);
    // Stays set until something changes it; the pop of a surface target brings back the value
    // saved by its push.
    Sprite_NoCull = true;
}
