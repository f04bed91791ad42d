#pragma once
// Surfaces: off-screen images scripts draw into, each a colour texture (and,
// while depth buffers are on, a depth texture) of the texture table, addressed
// by ids from a counter. Setting a surface as target pushes the targets, the
// viewport, the view and the camera on a stack of 17 entries; below it sits
// the device's stack of native targets (RenderTargets.h). The application
// surface the room is drawn into is one of them. Main thread only.

#include <cstdint>

class TBitmap;

struct Surface {
    int32_t id;
    int32_t colourTexture;
    int32_t depthTexture; // -1 none
    int32_t width, height;
    // Changes whenever the surface's pixels may have changed (see
    // GR_Surface_GetWriteStamp).
    uint64_t writeStamp = 0;
};

constexpr int32_t Surface_NoApplicationSurface = static_cast<int32_t>(0xFEEEDEAD);
constexpr int32_t Surface_StackLimit = 17;

// ---- the table ---------------------------------------------------------------------

// A negative id asks for a new one; a non-negative id must name a record
// (its textures are made again). The id, or -1.
int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t id, uint32_t format);
// Without force the application surface is left alone.
void GR_Surface_Free(int32_t id, bool force);
// Every surface freed and the application surface forgotten (device loss,
// shutdown).
void GR_Surface_FreeAll();
// Forgets every record without touching its textures (the texture table is
// being freed whole).
void GR_Surface_ForgetAll();
// Pops the stack once when the surface is a current target, then frees both
// textures; the record, or null for an unknown id.
Surface* GR_Surface_ReleaseTextures(int32_t id);
// Refused (script error) while the surface is on the target stack.
bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height);
bool GR_Surface_Exists(int32_t id);
Surface* GR_Surface_Get(int32_t id);
// Visits every surface record in id order (the debugger's paused view).
void GR_Surface_ForEach(void (*visit)(const Surface& surface, void* context), void* context);
// The application surface answers its logical size; -1 for an unknown id.
int32_t GR_Surface_GetWidth(int32_t id);
int32_t GR_Surface_GetHeight(int32_t id);
int32_t GR_Surface_GetTexture(int32_t id);
int32_t GR_Surface_GetDepthTexture(int32_t id);
// Format of the colour texture's own native texture, 0 when none.
uint32_t GR_Surface_GetFormat(int32_t id);
bool GR_Surface_HasDepthBuffer(int32_t id);
// A number that names the surface's present contents: every way of writing
// a surface (its textures made, a push as a colour or depth target, a
// buffer copied into it) gives it a new one, never handed out before, so
// code that knows what a surface held at one stamp knows it still holds
// that while the stamp is the same. 0 (no knowledge) for an unknown id and
// for a surface on the target stack, which draws may be changing.
uint64_t GR_Surface_GetWriteStamp(int32_t id);
bool GR_Surface_IsValidFormat(uint32_t format);
const char* GR_Surface_FormatName(uint32_t format);

// ---- the application surface and options ---------------------------------------------

int32_t GR_Surface_GetApplicationSurface();
void GR_Surface_SetApplicationSurface(int32_t id);
// The size queries answer for the application surface; -1 at start.
void GR_Surface_SetApplicationSize(int32_t width, int32_t height);
// New surfaces get a depth texture while this is on (on at start).
void GR_Surface_SetDepthEnabled(bool enabled);
bool GR_Surface_GetDepthEnabled();

// ---- targets ------------------------------------------------------------------------

bool GR_Surface_IsTarget(int32_t id);
int32_t GR_Surface_GetTarget();
// The surface being drawn to (stage 0), -1 while the frame is.
int32_t GR_Surface_CurrentTarget();
int32_t GR_Surface_GetDepthTarget();
// -1 for a stage outside 0 to 3.
int32_t GR_Surface_GetTargetStage(int32_t stage);
// Stage 0 pushes an entry (also when the target does not change); stages 1
// to 3 only set their colour target. Depth id -1 on stage 0: the surface's
// own depth. Errors are script errors or debug lines with false.
bool GR_Surface_PushTarget(int32_t stage, int32_t id, int32_t depthId);
bool GR_Surface_PopTarget();
// Entries on the surface stack.
int32_t GR_Surface_StackDepth();
// A destroyed camera: saved entries that name it restore their view rectangle.
void GR_Surface_ForgetInStack(int32_t cameraId);
// Test hook: while on, draws into the scene (the application surface, or no
// surface: the frame buffer and the window) are not rasterized, draws into
// every other surface are (a game reads what it draws there, as its font
// baking does); see HostGfxDevice::SkipRasterizing. Turned off, it forgets
// which targets missed draws: the frames drawn next redraw them.
void GR_Surface_SkipSceneRasterizing(bool skip);
// Test hook on top of the scene's: while both are on, draws into every
// surface are left out too (a run whose checks read no pixels: the game's
// own code, its Draw events among it, still runs whole). A read of what they
// would have drawn counts as the scene's do. Off with the scene's skip, or
// by itself, after which the frames drawn next redraw what was missed.
void GR_Surface_SkipSurfaceRasterizing(bool skip);
// Start of a game: targets, stack and counter as at start-up.
void GR_Surface_ResetState();

// ---- drawing (angles in degrees; unknown ids draw nothing) ---------------------------------

void GR_Surface_Draw(int32_t id, float x, float y);
void GR_Surface_DrawExt(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                        float alpha);
void GR_Surface_DrawStretchedExt(int32_t id, float x, float y, float width, float height, uint32_t colour,
                                 float alpha);
// An unknown id raises a script error and answers false.
bool GR_Surface_DrawPartExt(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, uint32_t colour, float alpha);
void GR_Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, const uint32_t colours[4], float alpha);
void GR_Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                          float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                          float alpha);
// The pixels of a rectangle as a new 32-bit bitmap (outside the surface:
// zero); null without a device, for an unknown id or a format other than
// rgba8unorm.
TBitmap* GR_Surface_Screenshot_Part(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
// The same pixels written into out (width x height 32-bit words, zero
// beforehand: what lies outside the surface stays so; with a null out,
// nothing is read); false where the above gives null.
bool GR_Surface_ReadPart(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* out);

// The view and orthographic projection of a 2D area (angle in degrees),
// set without touching the view-area record; sprite drawing stops culling
// against the room view.
void GR_SetOrthoViewArea(float x, float y, float width, float height, float angle);
