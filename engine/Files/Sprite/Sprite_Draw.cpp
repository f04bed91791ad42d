// Drawing a sprite: the frame is chosen, the sprite culled against the view,
// and the frame handed to the drawer of its kind. Bitmap frames become
// textured quads in the draw batch; nine-slice frames go to their settings;
// vector frames to their renderer (VectorSprite_Draw.cpp). Skeleton sprites
// draw through the skeleton glue (SkeletonDraw.cpp).

#include <algorithm>
#include <cmath>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"

namespace {

constexpr float DegreesToRadians = 3.1415927f / 180.0f;
const char* const NineSliceRefused = "This function can't be used to draw sprites that have nine-slice drawing enabled";

// floor(subimage) modulo count, made non-negative; 0 for values no frame can name.
int32_t FrameOf(double subimage, int32_t count, bool truncate)
{
    // Infinity and NaN have to go first, since fmod would return NaN for them and converting that
    // to an integer is undefined. An empty sprite also gives 0, so callers test frameCount before
    // they index with the result.
    if (!std::isfinite(subimage) || count < 1) return 0;
    const double whole = truncate ? std::trunc(subimage) : std::floor(subimage);
    // fmod keeps the sign of its left operand, hence the correction below. With 4 frames, -0.5
    // floors to -1 and wraps to frame 3; truncated it becomes 0 and stays on frame 0. 9.7 gives 1
    // either way.
    double m = std::fmod(whole, static_cast<double>(count));
    if (m < 0) m += count;
    return static_cast<int32_t>(m);
}

// The number tells which drawing path was refused, as each caller passes its own; a new path needs
// a number not yet used here. 0 is the plain form, which Draw uses for both of its paths.
void Failed(const char* name, int number)
{
    if (number == 0) DebugConsole.Output("Error attempting to draw sprite %s\n", name);
    else DebugConsole.Output("Error attempting to draw sprite (%d) %s\n", number, name);
}

} // namespace

// The caller's sphere is in the space sprites are drawn in, so the centre goes through the current
// world matrix before the test against the frustum planes. The matrix multiplies row vectors:
// elements 12 to 14 hold the translation. The answer holds only for the world matrix and view set
// at the time of the call.
bool Sprite_SphereVisible(float x, float y, float z, float radius)
{
    float world[16];
    GR_Matrix_Get(MATRIX_WORLD, world);
    const float cx = x * world[0] + y * world[4] + z * world[8] + world[12];
    const float cy = x * world[1] + y * world[5] + z * world[9] + world[13];
    const float cz = x * world[2] + y * world[6] + z * world[10] + world[14];
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, std::sqrt(world[c] * world[c] + world[4 + c] * world[4 + c] + world[8 + c] * world[8 + c]));
    return Matrix_SphereInsidePlanes(GR_Matrix_GetViewFrustum(), cx, cy, cz, radius * scale);
}

// The sphere sits on the draw position, at the current draw depth, because cullRadius is measured
// from the origin to the farthest corner; the frame stays inside it at any rotation. Skeleton
// sprites are never culled here, as their pose is not bound by the sprite's width and height.
bool CSprite::Culled(float x, float y, float radius) const
{
    if (Sprite_NoCull || kind == SPRITE_KIND_SKELETON) return false;
    return !Sprite_SphereVisible(x, y, GR_GetDrawDepth(), radius);
}

// Expects a frame already wrapped into 0 to frameCount - 1, as FrameOf returns it, because the
// entry array is indexed without a check. It does no culling either; that is the caller's part.
void CSprite::DrawFrame(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                        float alpha, int errorPage, int errorTexture)
{
    if (kind == SPRITE_KIND_SWF) {
        DrawSWF(frame, float(originX), float(originY), x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (kind == SPRITE_KIND_VECTOR) {
        DrawVector(frame, float(originX), float(originY), x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (kind != SPRITE_KIND_BITMAP) return; // no skeletal runtime in this build
    // Tested before either bitmap path, since a nine-slice frame is drawn to a target size and not
    // by a scale: a 64-wide sprite at xscale 1.5 asks for 96 pixels.
    if (NineSliceEnabled()) {
        nineSlice->Draw(x, y, float(width) * xscale, float(height) * yscale, angle, colour, alpha, frame, this, false);
        return;
    }
    // Only the texture and page-entry calls take radians. The SWF, vector and nine-slice drawers
    // above are handed the angle in degrees, so converting earlier would turn them wrongly.
    const float radians = angle * DegreesToRadians;
    // Page entries take precedence over the sprite's own texture ids. An entry that is null is
    // logged and ends the draw; there is no fall back to textureIds.
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) {
            DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
            return;
        }
        if (!GR_TPE_DrawExt(entry, float(originX), float(originY), x, y, xscale, yscale, radians, colour, alpha))
            Failed(GetName(), errorPage);
        return;
    }
    // A frame beyond the texture array is passed on as id -1, so the array is never read past its
    // end.
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_DrawExt(id, float(originX), float(originY), x, y, xscale, yscale, radians, colour, alpha))
        Failed(GetName(), errorTexture);
}

void CSprite::DrawUntransformed(int32_t frame, float x, float y, int errorPage, int errorTexture)
{
    // Nine-slice frames and the other kinds take the transformed path in
    // white at alpha 1; plain bitmap frames draw in white at the draw alpha.
    if (kind != SPRITE_KIND_BITMAP || NineSliceEnabled()) {
        DrawFrame(frame, x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f, errorPage, errorTexture);
        return;
    }
    // The plain calls have no origin parameter, so the origin is subtracted from the position
    // here: an origin of 8 with x at 100 puts the left edge at 92.
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
        else if (!GR_TPE_Draw(entry, x - float(originX), y - float(originY))) Failed(GetName(), errorPage);
        return;
    }
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_Draw(id, x - float(originX), y - float(originY))) Failed(GetName(), errorTexture);
}

void CSprite::Draw(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                   float alpha)
{
    // The section is a scoped object, so the time is closed on every return below, culled draws
    // included.
    const ProfilerSection section(ProfileStage::SpriteDraw);
    // A negative sub-image hides a sprite that has a sequence, but wraps backwards on one that has
    // none: with 4 frames, -1 draws frame 3.
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    // Branches off before FrameOf because the skeleton glue gets the sub-image as it came,
    // fraction and all.
    if (kind == SPRITE_KIND_SKELETON) {
        Sprite_DrawSkeleton(this, subimage, x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    const int32_t frame = FrameOf(subimage, frameCount, false);
    // The larger scale covers both axes, and its absolute value is taken because a mirrored sprite
    // has a negative one. A cull radius of 40 at scales -2 and 0.5 is tested as 80.
    if (Culled(x, y, float(cullRadius) * std::max(std::fabs(xscale), std::fabs(yscale)))) return;
    DrawFrame(frame, x, y, xscale, yscale, angle, colour, alpha, 0, 0);
}

// Works as Draw does, with position, scale, angle, blend and alpha taken from the instance, and
// with its own error numbers, 3 for page entries and 4 for textures.
void CSprite::DrawInstance(CInstance* instance)
{
    const ProfilerSection section(ProfileStage::SpriteDraw);
    const float subimage = instance->i_imageindex;
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    if (kind == SPRITE_KIND_SKELETON) {
        // The instance poses its own skeleton, raising its animation events.
        CInstance* const saved = CurrentInstance;
        // CurrentInstance is shared engine state, so the caller's value is put back right after
        // the draw; otherwise later code would go on as if this instance were current.
        CurrentInstance = instance;
        Sprite_DrawSkeleton(this, subimage, instance->i_x, instance->i_y, instance->i_imagescalex,
                            instance->i_imagescaley, instance->i_imageangle, instance->i_imageblend,
                            instance->i_imagealpha);
        CurrentInstance = saved;
        return;
    }
    const int32_t frame = FrameOf(subimage, frameCount, false);
    const float xs = instance->i_imagescalex;
    const float ys = instance->i_imagescaley;
    if (Culled(instance->i_x, instance->i_y, float(cullRadius) * std::max(std::fabs(xs), std::fabs(ys)))) return;
    DrawFrame(frame, instance->i_x, instance->i_y, xs, ys, instance->i_imageangle, instance->i_imageblend,
              instance->i_imagealpha, 3, 4);
}

// Skips scale, angle and blend, so the cull radius is used unscaled. The frame is floored as in
// Draw, unlike in DrawSimpleInstance.
void CSprite::DrawSimple(float subimage, float x, float y)
{
    const ProfilerSection section(ProfileStage::SpriteDrawSimple);
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    const int32_t frame = FrameOf(subimage, frameCount, false);
    if (Culled(x, y, float(cullRadius))) return;
    DrawUntransformed(frame, x, y, 7, 6);
}

void CSprite::DrawSimpleInstance(CInstance* instance)
{
    const ProfilerSection section(ProfileStage::SpriteDrawSimple);
    float subimage = instance->i_imageindex;
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    const float x = instance->i_x;
    const float y = instance->i_y;
    if (Culled(x, y, float(cullRadius))) return;
    if (NineSliceEnabled()) {
        // Wrapped by a floating modulus first, so -0.5 is the last frame's share.
        if (subimage < 0 || subimage >= float(frameCount)) {
            // With 4 frames, -0.5 becomes 3.5 and truncates to frame 3, where a plain bitmap
            // sprite truncates -0.5 straight to frame 0. A tiny negative value can round up to
            // exactly 4 when the count is added; FrameOf then wraps it to 0.
            subimage = std::fmod(subimage, float(frameCount));
            if (subimage < 0) subimage += float(frameCount);
        }
    }
    // Truncation and flooring differ only below zero: for a plain sprite with 4 frames, -1.5
    // truncates to -1 and draws frame 3, where flooring would give -2 and frame 2.
    const int32_t frame = FrameOf(subimage, frameCount, true);
    DrawUntransformed(frame, x, y, 9, 8);
}

void CSprite::DrawStretched(float subimage, float x, float y, float w, float h, uint32_t colour, float alpha)
{
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones. The width and height test keeps the divisions below from dividing by zero.
    if (!(w > 0) || !(h > 0) || width <= 0 || height <= 0) return;
    if (kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR) {
        // The sub-image truncated; the vector drawers wrap it. The origin is ignored.
        const auto frame = int32_t(std::isfinite(subimage) ? std::clamp(std::trunc(subimage), -2.0e9f, 2.0e9f) : 0.0f);
        // The clamp above keeps the conversion to int32_t in range, which would be undefined
        // otherwise. The target size then becomes a scale: 200 pixels over a 50-wide sprite is 4.
        const float xs = w / float(width);
        const float ys = h / float(height);
        if (kind == SPRITE_KIND_SWF) DrawSWF(frame, 0, 0, x, y, xs, ys, 0, colour, alpha);
        else DrawVector(frame, 0, 0, x, y, xs, ys, 0, colour, alpha);
        return;
    }
    if (kind != SPRITE_KIND_BITMAP) return;
    const int32_t frame = FrameOf(subimage, frameCount, false);
    if (NineSliceEnabled()) {
        // Nine-slice settings take the target size itself, so no scale is worked out for them.
        nineSlice->Draw(x, y, w, h, 0.0f, colour, alpha, frame, this, true);
        return;
    }
    // The origin is passed as zero below, so x and y name the top left corner of the stretched
    // frame whatever origin the sprite has.
    const float xs = w / float(width);
    const float ys = h / float(height);
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
        else if (!GR_TPE_DrawExt(entry, 0.0f, 0.0f, x, y, xs, ys, 0.0f, colour, alpha)) Failed(GetName(), 10);
        return;
    }
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_DrawExt(id, 0.0f, 0.0f, x, y, xs, ys, 0.0f, colour, alpha)) Failed(GetName(), 11);
}

// There is no culling here, because a sphere around one position says nothing about the area that
// the repeats cover.
void CSprite::DrawTiled(float subimage, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                        float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                        float alpha)
{
    if (NineSliceEnabled()) ReportRuntimeError("%s", NineSliceRefused);
    if (frameCount < 1 || (sequence != nullptr && subimage < 0)) return;
    if (kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR) {
        // Truncated and clamped as in DrawStretched, and left unwrapped for the SWF and vector
        // drawers.
        const auto frame = int32_t(std::isfinite(subimage) ? std::clamp(std::trunc(subimage), -2.0e9f, 2.0e9f) : 0.0f);
        if (kind == SPRITE_KIND_SWF)
            DrawTiledSWF(frame, x, y, xscale, yscale, tileX, tileY, regionLeft, regionTop, regionWidth, regionHeight,
                         colour, alpha);
        else
            DrawTiledVector(frame, x, y, xscale, yscale, tileX, tileY, regionLeft, regionTop, regionWidth,
                            regionHeight, colour, alpha);
        return;
    }
    if (kind != SPRITE_KIND_BITMAP) return;
    const int32_t frame = FrameOf(subimage, frameCount, false);
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
        else if (!GR_TPE_DrawTiled(entry, float(originX), float(originY), x, y, xscale, yscale, tileX, tileY, colour, alpha))
            Failed(GetName(), 16);
        return;
    }
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_DrawTiled(id, float(originX), float(originY), x, y, xscale, yscale, tileX, tileY, regionLeft,
                              regionTop, regionWidth, regionHeight, colour, alpha))
        Failed(GetName(), 17);
}

// The sprite's origin plays no part: the rectangle's own corner goes to x and y. Kinds other than
// bitmap draw nothing.
void CSprite::DrawPart(float subimage, float left, float top, float w, float h, float x, float y, float xscale,
                       float yscale, uint32_t colour, float alpha)
{
    if (NineSliceEnabled()) ReportRuntimeError("%s", NineSliceRefused);
    if (frameCount < 1 || (sequence != nullptr && subimage < 0) || kind != SPRITE_KIND_BITMAP) return;
    const int32_t frame = FrameOf(subimage, frameCount, false);
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
        else if (!GR_TPE_DrawPartExt(entry, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha))
            Failed(GetName(), 12);
        return;
    }
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_DrawPartExt(id, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha)) Failed(GetName(), 13);
}

void CSprite::DrawGeneral(float subimage, float left, float top, float w, float h, float x, float y, float xscale,
                          float yscale, float angle, const uint32_t colours[4], float alpha)
{
    if (NineSliceEnabled()) ReportRuntimeError("%s", NineSliceRefused);
    if (frameCount < 1 || (sequence != nullptr && subimage < 0) || kind != SPRITE_KIND_BITMAP) return;
    const int32_t frame = FrameOf(subimage, frameCount, false);
    const float a = angle * DegreesToRadians;
    // The sphere is built from the rectangle itself, since cullRadius describes the whole frame
    // around its origin and this call uses neither. The signed sizes keep the centre right for
    // mirrored scales.
    const float pw = w * xscale;
    const float ph = h * yscale;
    // Half of the drawn size, rotated about x and y with y pointing down, gives the centre. A 100
    // by 40 part at 90 degrees has its centre at x + 20, y - 50, and a radius of about 53.9, half
    // its diagonal.
    const float cx = x + (pw * std::cos(a) + ph * std::sin(a)) / 2;
    const float cy = y + (ph * std::cos(a) - pw * std::sin(a)) / 2;
    if (Culled(cx, cy, std::sqrt(pw * pw + ph * ph) / 2)) return;
    if (frames != nullptr) {
        TexturePageEntry* entry = frames[frame];
        if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
        else if (!GR_TPE_DrawGeneral(entry, left, top, w, h, x, y, xscale, yscale, a, colours, alpha))
            Failed(GetName(), 14);
        return;
    }
    const int32_t id = textureIds != nullptr && frame < textureCount ? textureIds[frame] : -1;
    if (!GR_Texture_DrawGeneral(id, left, top, w, h, x, y, xscale, yscale, a, colours, alpha)) Failed(GetName(), 15);
}

// The corners replace position, scale and angle, so nothing is culled and the origin is not
// applied. Only sprites with page entries can be drawn this way; one that has just texture ids
// returns without a message.
void CSprite::DrawPos(float subimage, const float corners[8], uint32_t colour, float alpha)
{
    if (NineSliceEnabled()) ReportRuntimeError("%s", NineSliceRefused);
    if (frameCount < 1 || (sequence != nullptr && subimage < 0) || kind != SPRITE_KIND_BITMAP || frames == nullptr)
        return;
    TexturePageEntry* entry = frames[FrameOf(subimage, frameCount, false)];
    if (entry == nullptr) DebugConsole.Output("Error: Texture page for %s is not loaded\n", GetName());
    else if (!GR_TPE_DrawPos(entry, corners, colour, alpha)) Failed(GetName(), 5);
}
