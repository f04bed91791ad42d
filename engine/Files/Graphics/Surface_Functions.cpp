// The surface built-ins: each checks its arguments, reports misuse as a
// script error and calls the surface table and the render targets.

#include "engine/Files/Graphics/Surface_Functions.h"

#include <cstdio>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Function/SurfacePixel.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Sits in the high 32 bits of a surface reference: SurfaceRef writes it there, and the argument
// readers ask for it.
constexpr int32_t RefType_Surface = 0x8000004;
// The limit surface_resize sets for each side, itself included: 8192 passes, 8193 is refused.
constexpr int32_t kLargestSide = 8192;
constexpr int32_t kDebuggerSurfaceMessage = 4;

using Args = RValue*;

// Gives a built-in the parameter list of a TRoutine so that it fits into kTable. The bodies use
// the names result, argc and a directly, so those names are part of the macro's contract.
#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)
// Raises a script error and leaves the caller (reports return while errors
// are suppressed).
#define RAISE(...)                                                                                                  \
    do {                                                                                                            \
        ReportRuntimeError(__VA_ARGS__);                                                                       \
        return;                                                                                                     \
    } while (false)

// On false the caller has to return at once, before it reads from a, because the arguments it
// expects may not be there.
bool Need(int argc, int least, int most = -1)
{
    return Arg_CheckCount(argc, least, most);
}

// Passes no existence test along with the argument, so an id from here may name a surface that is
// gone. Callers that need a live one ask GR_Surface_Exists themselves.
int32_t SurfaceId(Args a, int i)
{
    return Arg_GetRefChecked(a, i, RefType_Surface, nullptr, true, false);
}

// Sends nothing when the game header carries the built-without-debugging flag. The format must
// take exactly three ints; text beyond 127 characters is cut off by snprintf.
void DebuggerMessage(const char* format, int32_t x, int32_t y, int32_t z)
{
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) != 0) return;
    char text[128];
    std::snprintf(text, sizeof text, format, x, y, z);
    Debug_QueueMessage(kDebuggerSurfaceMessage, text);
}

void DebuggerMessage(const char* format, int32_t id)
{
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) != 0) return;
    char text[128];
    std::snprintf(text, sizeof text, format, id);
    Debug_QueueMessage(kDebuggerSurfaceMessage, text);
}

// Packs the type into the high half and the id into the low half: id 5 becomes 0x0800000400000005.
// The id goes through uint32_t first because a negative one would otherwise be sign-extended over
// the type; -1 gives 0x08000004FFFFFFFF.
void SurfaceRef(RValue& result, int32_t id)
{
    result.flags = 0;
    result.kind = KIND_REF;
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(RefType_Surface)) << 32 |
                                      static_cast<uint32_t>(id));
}

// False (after the script error) when argument i names no surface.
bool ExistingSurface(Args a, int i, int32_t* id)
{
    *id = SurfaceId(a, i);
    // The id is stored whatever the outcome, but callers may use it only after true. Since the
    // report can return, they must also leave on false by themselves.
    if (GR_Surface_Exists(*id)) return true;
    ReportRuntimeError("Trying to use non-existing surface.");
    return false;
}

// Goes from surface id to texture id to native texture, afresh on each call. PixelValue and Save
// stop quietly when it gives null.
NativeTexture* ColourTexture(int32_t id)
{
    return GR_Texture_GetNative(GR_Surface_GetTexture(id));
}

BUILTIN(F_SurfaceCreate)
{
    if (!Need(argc, 2, 3)) return;
    const int32_t width = Arg_GetInt32(a, 0), height = Arg_GetInt32(a, 1);
    if (width <= 0 || height <= 0)
        RAISE("Can't create a surface with either a width or height with a value less than or equal to zero");
    // Used when the script passes no third argument; the format checks below then do not run.
    uint32_t format = SurfaceFormat_RGBA8;
    if (argc > 2) {
        const int32_t asked = Arg_GetInt32(a, 2);
        // Two separate questions with separate errors: whether the number is a surface format at
        // all, and whether this platform can create a texture of it.
        if (!GR_Surface_IsValidFormat(uint32_t(asked))) RAISE("Surface can't be created with format %d\n", asked);
        if (!GR_Texture_FormatSupported(uint32_t(asked)))
            RAISE("Platform doesn't support surface created with format %d\n", asked);
        format = uint32_t(asked);
    }
    const int32_t id = GR_Surface_Create(width, height, -1, format);
    // The script gets a reference even when the id came back negative; just the debugger message
    // depends on a valid id.
    SurfaceRef(result, id);
    if (id >= 0) DebuggerMessage("Create %ix%i surface (id %i)", width, height, id);
}

// Keeps the name in the table, so a script that calls it gets this error instead of a lookup that
// finds nothing.
BUILTIN(F_SurfaceCreateExt)
{
    RAISE("surface_create_ext() not supported");
}

// Applies the same two tests as surface_create, so an answer of 1 means the format will get past
// that function's checks.
BUILTIN(F_SurfaceFormatIsSupported)
{
    if (!Need(argc, 1, 1)) return;
    const auto format = uint32_t(Arg_GetInt32(a, 0));
    result.InitReal(GR_Surface_IsValidFormat(format) && GR_Texture_FormatSupported(format) ? 1.0 : 0.0);
}

BUILTIN(F_SurfaceGetFormat)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Surface_GetFormat(SurfaceId(a, 0)));
}

BUILTIN(F_SurfaceResize)
{
    if (!Need(argc, 3, 3)) return;
    const int32_t id = SurfaceId(a, 0);
    const int32_t width = Arg_GetInt32(a, 1), height = Arg_GetInt32(a, 2);
    // Stands before both ways of resizing, so the delayed request for the application surface
    // obeys the same range of 1 to 8192.
    if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide)
        RAISE("Invalid surface dimensions");
    // The application surface changes size where the draw pass can do it safely.
    if (id == GR_Surface_GetApplicationSurface()) {
        // This only hands the request over. The 1 that follows means it was accepted, not that the
        // surface already has its new size.
        DrawPass_RequestApplicationSurfaceResize(width, height);
        result.InitReal(1);
        return;
    }
    if (!GR_Surface_Exists(id)) RAISE("Surface does not exist");
    // When the resize fails, no error is raised here and result stays as the caller passed it in.
    if (GR_Surface_Resize(id, width, height)) {
        result.InitReal(1);
        DebuggerMessage("Resize surface to %ix%i (id %i)", width, height, id);
    }
}

BUILTIN(F_SurfaceFree)
{
    // An undefined argument counts as nothing to free and, like a negative id below, ends the call
    // without an error.
    if (!Need(argc, 1, 1) || a[0].Kind() == KIND_UNDEFINED) return;
    const int32_t id = SurfaceId(a, 0);
    if (id < 0) return;
    // Has to come before the free: the target stack still refers to this surface and would be left
    // with one that no longer exists.
    if (GR_Surface_IsTarget(id))
        RAISE("Surface in use via surface_set_target(). It can not be freed until it has been removed "
                           "from the surface stack.");
    // Asked before the free, since afterwards the answer would be lost. Freeing a surface that is
    // already gone therefore sends no debugger message.
    const bool existed = GR_Surface_Exists(id);
    GR_Surface_Free(id, false);
    if (existed) DebuggerMessage("Free surface (id %i)", id);
}

BUILTIN(F_SurfaceExists)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Surface_Exists(Arg_GetRefChecked(a, 0, RefType_Surface, nullptr, true, true)) ? 1 : 0);
}

BUILTIN(F_SurfaceGetWidth)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Surface_GetWidth(SurfaceId(a, 0)));
}

BUILTIN(F_SurfaceGetHeight)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Surface_GetHeight(SurfaceId(a, 0)));
}

BUILTIN(F_SurfaceGetTexture)
{
    if (Need(argc, 1, 1)) result.InitInt64(GR_Surface_GetTexture(SurfaceId(a, 0)));
}

BUILTIN(F_SurfaceGetTextureDepth)
{
    if (Need(argc, 1, 1)) result.InitInt64(GR_Surface_GetDepthTexture(SurfaceId(a, 0)));
}

BUILTIN(F_SurfaceGetTarget)
{
    result.InitReal(GR_Surface_GetTarget());
}

BUILTIN(F_SurfaceGetTargetDepth)
{
    result.InitReal(GR_Surface_GetDepthTarget());
}

BUILTIN(F_SurfaceGetTargetExt)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Surface_GetTargetStage(Arg_GetInt32(a, 0)));
}

BUILTIN(F_SurfaceSetTarget)
{
    if (!Need(argc, 1, 2)) return;
    const int32_t id = SurfaceId(a, 0);
    // With one argument the surface also supplies the depth; a second argument takes the depth
    // from another surface.
    const int32_t depth = argc > 1 ? SurfaceId(a, 1) : id;
    result.InitReal(GR_Surface_PushTarget(0, id, depth) ? 1 : 0);
}

// Binds to a stage the script chooses, and passes -1 where surface_set_target passes a depth
// surface.
BUILTIN(F_SurfaceSetTargetExt)
{
    if (!Need(argc, 2, 2)) return;
    const int32_t stage = Arg_GetInt32(a, 0);
    result.InitReal(GR_Surface_PushTarget(stage, SurfaceId(a, 1), -1) ? 1 : 0);
}

// Undoes the latest push made by either of the set-target built-ins; 0 tells the script that
// nothing was popped.
BUILTIN(F_SurfaceResetTarget)
{
    result.InitReal(GR_Surface_PopTarget() ? 1 : 0);
}

// Scripts speak of disabling while the surface code stores enabled, so the value is flipped here
// and flipped back in surface_get_depth_disable: true sets enabled to false, and is read back as
// 1.
BUILTIN(F_SurfaceDepthDisable)
{
    if (Need(argc, 1, 1)) GR_Surface_SetDepthEnabled(!Arg_GetBool(a, 0));
}

BUILTIN(F_SurfaceGetDepthDisable)
{
    result.InitReal(GR_Surface_GetDepthEnabled() ? 0 : 1);
}

BUILTIN(F_SurfaceHasDepth)
{
    if (!Need(argc, 1, 1)) return;
    // Set before anything can fail, so that the script still sees false if the error below is
    // suppressed.
    result.InitBool(false);
    const int32_t id = SurfaceId(a, 0);
    if (!GR_Surface_Exists(id)) RAISE("surface_has_depth() - surface does not exist!");
    result.InitBool(GR_Surface_HasDepthBuffer(id));
}

// The pixel at (x, y) as surface_getpixel_ext answers it.
void PixelValue(RValue& result, Args a)
{
    // The answer for every early return below: a missing surface, no texture, or pixels that could
    // not be read.
    result.InitReal(0);
    int32_t id = -1;
    if (!ExistingSurface(a, 0, &id)) return;
    const int32_t x = Arg_GetInt32(a, 1), y = Arg_GetInt32(a, 2);
    NativeTexture* texture = ColourTexture(id);
    if (texture == nullptr) return;
    uint8_t* pixel = NativeTexture::ReadPixels(texture, x, y, 1, 1);
    if (pixel == nullptr) return;
    const uint32_t format = texture->format;
    const int32_t converted = SurfacePixel_ToValue(&result, pixel, format);
    // Freed before the error is raised, because raising may throw and the block would then leak.
    MemoryManager_Free(pixel);
    if (converted < 0)
        RAISE("F_SurfaceGetPixelExt trying to get pixel from surface with unsupported format %s",
                           GR_Surface_FormatName(format));
}

BUILTIN(F_SurfaceGetPixelExt)
{
    if (Need(argc, 3, 3)) PixelValue(result, a);
}

// Takes the answer of surface_getpixel_ext and strips what lies beyond the three colour channels,
// according to whether it is a number or an array.
BUILTIN(F_SurfaceGetPixel)
{
    if (!Need(argc, 3, 3)) return;
    PixelValue(result, a);
    if (result.Kind() == KIND_NUMBER) {
        // Keeps the low 24 bits and drops the top byte: 0xFF102030 becomes 0x102030, which is
        // 1056816.
        result.InitReal(double(int64_t(result.val) & 0xFFFFFF));
        return;
    }
    // Arrays of four or more channels are cut to the first three; shorter ones go back to the
    // script unchanged.
    if (result.Kind() == KIND_ARRAY && result.pArray != nullptr && result.pArray->Length() > 3) {
        double channels[3];
        // The values are copied out first because Free gives up the array they are read from, and
        // result is then reused for the new one.
        for (int32_t i = 0; i < 3; ++i) channels[i] = result.pArray->At(i)->val;
        result.Free();
        CreateArrayOfReals(&result, 3, channels);
    }
}

// surface_save and surface_save_part: the rectangle as a PNG image in the
// save area or appended to a buffer.
void Save(Args a, int32_t x, int32_t y, int32_t width, int32_t height, bool whole, const char* who)
{
    const char* fileName = nullptr;
    int32_t buffer = -1;
    // A string names a file and anything else is read as a buffer reference. The one not chosen
    // keeps its null or -1, and both go to write_png_file.
    if (a[1].Kind() == KIND_STRING) fileName = Arg_GetString(a, 1);
    else buffer = Arg_GetRefIndex(a, 1, REFTYPE_BUFFER, 0, nullptr, true, false);
    int32_t id = -1;
    if (!ExistingSurface(a, 0, &id)) return;
    NativeTexture* texture = ColourTexture(id);
    if (texture == nullptr) return;
    // No conversion happens here: pixels of any other format are refused with an error that names
    // both formats.
    if (texture->format != SurfaceFormat_RGBA8)
        RAISE("%s: surface format is %s but must be %s", who, GR_Surface_FormatName(texture->format),
                           GR_Surface_FormatName(SurfaceFormat_RGBA8));
    // The size can be asked for only now that the surface is known to exist, which is why
    // surface_save passes zeros.
    if (whole) {
        width = GR_Surface_GetWidth(id);
        height = GR_Surface_GetHeight(id);
    }
    // An empty or negative rectangle writes nothing and raises no error.
    if (width <= 0 || height <= 0) return;
    uint8_t* pixels = NativeTexture::ReadPixels(texture, x, y, width, height);
    if (pixels == nullptr) return;
    write_png_file(fileName, pixels, width, height, buffer);
    // ReadPixels hands over a block that this function owns, so it is released once the image is
    // written.
    MemoryManager_Free(pixels);
}

BUILTIN(F_SurfaceSave)
{
    if (Need(argc, 2, 2)) Save(a, 0, 0, 0, 0, true, "F_SurfaceSave");
}

BUILTIN(F_SurfaceSavePart)
{
    if (Need(argc, 6, 6))
        Save(a, Arg_GetInt32(a, 2), Arg_GetInt32(a, 3), Arg_GetInt32(a, 4), Arg_GetInt32(a, 5), false,
             "F_SurfaceSavePart");
}

// Draws a rectangle of one surface into another, unblended and untested.
void Copy(Args a, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width, int32_t height, bool whole)
{
    int32_t destination = -1, source = -1;
    // Argument 0 is the destination and argument 3 the source. The second is not looked at when
    // the first is missing, so there is at most one error.
    if (!ExistingSurface(a, 0, &destination) || !ExistingSurface(a, 3, &source)) return;
    if (whole) {
        width = GR_Surface_GetWidth(source);
        height = GR_Surface_GetHeight(source);
    }
    // Nothing has been changed yet if this fails, so returning without a pop is right. From here
    // on the code runs straight to the end; a return added in between would leave the target and
    // the render states pushed.
    if (!GR_Surface_PushTarget(0, destination, -1)) return;
    RenderStateManager::PushState();
    // With blending off, source pixels replace those of the destination, alpha included, instead
    // of mixing with them. With the depth test off as well, stored depth cannot reject any.
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    RenderStateManager::SetState(RS_ZEnable, 0);
    GR_D3D_CopyTextureRegion(ColourTexture(destination), x, y, ColourTexture(source), sx, sy, width, height);
    // Undone in the reverse order of the pushes: first the render states, then the target.
    RenderStateManager::PopState(true);
    GR_Surface_PopTarget();
}

BUILTIN(F_SurfaceCopy)
{
    // The source corner is (0, 0); the two zeros after it are placeholders that Copy replaces with
    // the size of the source.
    if (Need(argc, 4, 4)) Copy(a, Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), 0, 0, 0, 0, true);
}

BUILTIN(F_SurfaceCopyPart)
{
    // Index 3 is left out because it is the source surface, which Copy reads itself.
    if (Need(argc, 8, 8))
        Copy(a, Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), Arg_GetInt32(a, 4), Arg_GetInt32(a, 5), Arg_GetInt32(a, 6),
             Arg_GetInt32(a, 7), false);
}

struct Entry {
    const char* name;
    TRoutine function;
};

// Being listed here is what makes a built-in reachable by name. The order has no meaning as long
// as the names are unique, since the search takes the first match.
constexpr Entry kTable[] = {
    {"surface_create", F_SurfaceCreate},
    {"surface_create_ext", F_SurfaceCreateExt},
    {"surface_format_is_supported", F_SurfaceFormatIsSupported},
    {"surface_get_format", F_SurfaceGetFormat},
    {"surface_resize", F_SurfaceResize},
    {"surface_free", F_SurfaceFree},
    {"surface_exists", F_SurfaceExists},
    {"surface_get_width", F_SurfaceGetWidth},
    {"surface_get_height", F_SurfaceGetHeight},
    {"surface_get_texture", F_SurfaceGetTexture},
    {"surface_get_texture_depth", F_SurfaceGetTextureDepth},
    {"surface_get_target", F_SurfaceGetTarget},
    {"surface_get_target_depth", F_SurfaceGetTargetDepth},
    {"surface_get_target_ext", F_SurfaceGetTargetExt},
    {"surface_set_target", F_SurfaceSetTarget},
    {"surface_set_target_ext", F_SurfaceSetTargetExt},
    {"surface_reset_target", F_SurfaceResetTarget},
    {"surface_depth_disable", F_SurfaceDepthDisable},
    {"surface_get_depth_disable", F_SurfaceGetDepthDisable},
    {"surface_has_depth", F_SurfaceHasDepth},
    {"surface_getpixel", F_SurfaceGetPixel},
    {"surface_getpixel_ext", F_SurfaceGetPixelExt},
    {"surface_save", F_SurfaceSave},
    {"surface_save_part", F_SurfaceSavePart},
    {"surface_copy", F_SurfaceCopy},
    {"surface_copy_part", F_SurfaceCopyPart},
};

} // namespace

// Compares the whole name, case included, entry by entry. The name must not be null, as strcmp
// reads it straight away.
TRoutine Surface_FindBuiltin(const char* name)
{
    for (const Entry& e : kTable)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}
