// Drawing vector sprites: the frame's transform, clip masks on the stencil
// buffer, fringe widths of a constant size on screen, and each shape either
// from the mesh cache or directly into the draw batch.

#include "engine/Files/Sprite/VectorSprite_Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Files/Sprite/VectorSprite_Data.h"
#include "engine/Files/Sprite/VectorSprite_Emit.h"

// Turns one frame of a vector sprite into triangles on the current target. DrawSWF walks the
// placements of a timeline frame and sends each through DrawSWFObject, DrawVector picks one shape
// for DrawVectorShape, and both routes meet in DrawShape. The tiled calls work out pivots and run
// the matching frame draw once per pivot. States changed on the way stay changed until the frame
// draw's SavedVectorStates goes out of scope, which is why DrawShape sets sampler addressing
// without putting it back.
const char* const VectorSprite_TooManyVertices = "SWF/Vector subshape has too many verts!!\n";
const char* const VectorSprite_TooManyFringeVertices = "SWF/Vector subshape has too many aa verts!!\n";

namespace {

// Stencil functions and operations as the render states take them.
constexpr uint32_t StencilEqual = 3;
constexpr uint32_t StencilAlways = 8;
constexpr uint32_t StencilKeep = 1;
// Counts a mask in: after two masks are drawn, a pixel inside both holds 2 and a pixel inside one
// holds 1.
constexpr uint32_t StencilIncrement = 7;
// Takes a mask out again when the same shape is drawn a second time under the same matrix.
constexpr uint32_t StencilDecrement = 8;
// Sampler addressing of stage 0: 0 repeats, anything else clamps.
constexpr uint32_t AddressRepeat = 0;
constexpr uint32_t AddressClamp = 1;
// Gradient space -16384 .. 16384 onto 0 .. 1.
constexpr float GradientScale = 1.0f / 32768.0f;

// Read while drawing, so a change made through VectorSprite_AA applies from the next object on.
VectorSpriteAASettings g_AA;

// The render and sampler states a frame changes, saved and put back.
class SavedVectorStates {
public:
    // Must run before the frame's first state change, or the frame's own values would be taken for
    // the caller's.
    SavedVectorStates()
    {
        addressU_ = RenderStateManager::GetSamplerState(0, SS_AddressU);
        addressV_ = RenderStateManager::GetSamplerState(0, SS_AddressV);
        for (size_t i = 0; i < std::size(Render); ++i) render_[i] = RenderStateManager::GetState(Render[i]);
    }
    // Runs on leaving the frame draw, after the last mask has been taken out of the stencil, and
    // also undoes the addressing that DrawShape set for texture fills.
    ~SavedVectorStates()
    {
        RenderStateManager::SetSamplerState(0, SS_AddressU, addressU_);
        RenderStateManager::SetSamplerState(0, SS_AddressV, addressV_);
        for (size_t i = 0; i < std::size(Render); ++i) RenderStateManager::SetState(Render[i], render_[i]);
    }
    // A copy would write the saved values back a second time, at a moment nobody chose.
    SavedVectorStates(const SavedVectorStates&) = delete;
    SavedVectorStates& operator=(const SavedVectorStates&) = delete;

    // The caller's colour mask, needed in the middle of a frame: drawing a mask sets it to 0 and
    // the objects after it need the old value.
    uint32_t ColourWrite() const { return render_[4]; }
    uint32_t DepthWrite() const { return render_[5]; }

private:
    // ColourWrite and DepthWrite read slots 4 and 5 by number, so the last two entries must keep
    // their places; new states also need a larger render_.
    static constexpr int32_t Render[6] = {RS_StencilRef, RS_StencilEnable, RS_StencilFunc, RS_StencilPass,
                                          RS_ColourWriteEnable, RS_ZWriteEnable};
    uint32_t addressU_, addressV_;
    uint32_t render_[6];
};

// Points are row vectors here, which puts the translation in elements 12 and 13.
void VectorTranslate(float* m, float x, float y)
{
    Matrix_Identity(m);
    m[12] = x;
    m[13] = y;
}

void VectorScale(float* m, float x, float y)
{
    Matrix_Identity(m);
    m[0] = x;
    m[5] = y;
}

// translate(-ox, -oy) x scale(sx, sy) x rotate(angle) x translate(x, y)
void SpriteMatrix(float* out, float ox, float oy, float sx, float sy, float angle, float x, float y)
{
    // With row vectors the left factor acts first. Origin 10, scale 2, angle 0 and position 100
    // take x = 15 to 5, then 10, then 110, and the origin itself lands exactly on the position.
    float a[16], b[16], t[16], u[16];
    VectorTranslate(a, -ox, -oy);
    VectorScale(b, sx, sy);
    Matrix_Multiply(t, a, b);
    // The first translation is already multiplied into t, so a can be reused; each product goes to
    // an array that is not one of its inputs.
    Matrix_BuildRotationZ(a, angle);
    Matrix_Multiply(u, t, a);
    VectorTranslate(a, x, y);
    Matrix_Multiply(out, u, a);
}

// Gives x' = a x + b y + tx and y' = c x + d y + ty, so b and c swap places against reading order.
// VectorTransform2D::FromAffine uses the same layout, and the two must agree.
void AffineMatrix(float* out, const VectorAffine& a)
{
    Matrix_Identity(out);
    out[0] = a.a;
    out[1] = a.c;
    out[4] = a.b;
    out[5] = a.d;
    out[12] = a.tx;
    out[13] = a.ty;
}

// Alpha 0..1 replaces the top byte of colour, whatever that byte held; 0.5 gives 127.5, cut to
// 127.
uint32_t PackVectorColour(uint32_t colour, float alpha)
{
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
    // becomes 0 first.
    const float a = std::isnan(alpha) ? 0.0f : std::clamp(alpha * 255.0f, 0.0f, 255.0f);
    return uint32_t(a) << 24 | (colour & 0xFFFFFFu);
}

void TargetSize(float* w, float* h)
{
    // A bound render target has its own size, and the fringe must be measured in its pixels.
    const NativeTexture* target = GR_RenderTargetTop().colour[0];
    if (target != nullptr) {
        *w = float(target->width);
        *h = float(target->height);
        return;
    }
    int32_t rw = 0, rh = 0;
    GR_GetRenderSize(&rw, &rh);
    *w = float(rw);
    *h = float(rh);
}

// The shape-space length of level pixels on the current target under matrix.
float FringeWidth(const float* matrix, float level)
{
    // Sends the origin and the two unit points through the whole transform and measures how far
    // apart they land. A matrix that draws one shape unit as 4 pixels gives r = 4, so level 1
    // returns a width of 0.25 shape units.
    float wv[16], wvp[16], full[16];
    Matrix_Multiply(wv, matrix, GR_Matrix_Ptr(MATRIX_WORLD));
    Matrix_Multiply(wvp, wv, GR_Matrix_Ptr(MATRIX_VIEW));
    Matrix_Multiply(full, wvp, GR_Matrix_Ptr(MATRIX_PROJECTION));
    float tw = 0, th = 0;
    TargetSize(&tw, &th);
    // The draw depth takes part because under a perspective projection it changes cw, and with it
    // the size on screen.
    const float z = GR_GetDrawDepth();
    float px[3], py[3];
    const float pts[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        const float x = pts[i][0], y = pts[i][1];
        const float cx = x * full[0] + y * full[4] + z * full[8] + full[12];
        const float cy = x * full[1] + y * full[5] + z * full[9] + full[13];
        float cw = x * full[3] + y * full[7] + z * full[11] + full[15];
        // Avoids a division by zero for a point on the eye plane.
        if (cw == 0) cw = 1;
        px[i] = cx / cw * tw;
        py[i] = cy / cw * th;
    }
    const float d1 = std::hypot(px[1] - px[0], py[1] - py[0]);
    const float d2 = std::hypot(px[2] - px[0], py[2] - py[0]);
    // Clip space is 2 wide across the target, hence the half. The longer axis decides: at scale 4
    // by 1 the width is 0.25, which is one pixel across x and a quarter pixel across y.
    const float r = std::max(d1, d2) / 2;
    // A matrix that collapses the shape gives r = 0; the width then falls back to level in shape
    // units instead of infinity.
    return (r > 0 ? 1.0f / r : 1.0f) * level;
}

// A texture-coordinate mapping of 0..1 onto an entry's rectangle of its page.
bool EntryMapping(const TexturePageEntry* e, float scaleX, float scaleY, NativeTexture** texture,
                  VectorTransform2D* mapping)
{
    // scaleX and scaleY are the page pixels that one unit of the incoming coordinate covers. An
    // entry at x = 64 on a page 256 wide with scaleX 32 maps 0..1 to 0.25..0.375.
    if (e == nullptr) return false;
    TextureSlot* slot = GR_Texture_Acquire(e->textureId, false, false, false, true);
    if (slot == nullptr || slot->native == nullptr) return false;
    *texture = slot->native;
    const float ox = float(e->x) * slot->invWidth;
    const float oy = float(e->y) * slot->invHeight;
    *mapping = VectorTransform2D{{scaleX * slot->invWidth, 0, 0, scaleY * slot->invHeight, ox, oy}};
    return true;
}

// For a fill whose texture is not on a page. With pixels set, coordinates count texels and are
// divided by the texture's size; without it they already run 0..1 and pass unchanged.
bool OwnTextureMapping(int32_t id, NativeTexture** texture, VectorTransform2D* mapping, bool pixels)
{
    if (id < 0) return false;
    TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot == nullptr || slot->native == nullptr) return false;
    *texture = slot->native;
    *mapping = pixels ? VectorTransform2D{{slot->invWidth, 0, 0, slot->invHeight, 0, 0}} : VectorTransform2D{};
    return true;
}

} // namespace

VectorSpriteAASettings& VectorSprite_AA()
{
    return g_AA;
}

namespace {

// The tile positions (pivots) of a tiled vector frame, handed to draw.
template <typename DrawAt>
void TileVectorFrame(const CSprite& s, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                     float regionLeft, float regionTop, float regionWidth, float regionHeight, DrawAt&& draw)
{
    // A zero scale gives tiles of no size, which would cover nothing however many were placed.
    if (xscale == 0 || yscale == 0) return;
    // Regions and positions come from scripts: nothing past what a float
    // places to the pixel, and no more tiles than pixels.
    for (float value : {x, y, regionLeft, regionTop, regionWidth, regionHeight})
        if (!std::isfinite(value) || std::fabs(value) > 1e15f) return;
    // A mirrored frame covers as much as an unmirrored one, so tile sizes ignore the sign of the
    // scale.
    const float tw = std::fabs(xscale) * float(s.width);
    const float th = std::fabs(yscale) * float(s.height);
    // One axis: the pivots of its tiles. An axis that is not tiled keeps the
    // frame where it was asked for.
    auto axis = [](float p, float origin, float scale, float size, bool tile, float left, float extent,
                   std::vector<float>* out) {
        // The negated test also catches a NaN size; a sprite without width or height gets one
        // pivot instead of a division by zero.
        if (!tile || !(size > 0)) {
            out->push_back(p);
            return;
        }
        // The pivot's distance from the tile's left edge on screen. Mirroring puts it on the other
        // side: origin 10, scale -1 and size 32 give -10, and adding 32 gives 22.
        float o = origin * scale;
        if (o < 0) o += size;
        // Distance from the region's edge to the edge of the tile that was asked for.
        float d = p - left - o;
        // fmod keeps the sign of its input, so one pass could stay negative: with size 32, -5
        // stays -5, and adding 32 before the second pass gives 27.
        if (d < 0 || d > size) d = std::fmod(std::fmod(d, size) + size, size);
        // Starts with the tile that reaches over the region's edge, in step with the asked
        // position. For p = 100, left = 0, o = 0 and size 32, d folds to 4 and start is -28; the
        // pivots -28, 4, 36, 68, 100 include p.
        const float start = o + left + (d > 0 ? d - size : d);
        // The extra tile makes up for a start up to one tile before the edge: extent 100 and size
        // 32 give 4 + 1. A zero or negative extent still gives one pivot.
        const double count = std::ceil(double(std::max(extent, 0.0f)) / double(size)) + 1;
        // The cap holds for one axis at a time. Each pivot is computed from start rather than
        // added up, so rounding errors do not build.
        for (double i = 0; i < std::min(count, 65536.0); ++i) out->push_back(start + float(i) * size);
    };
    std::vector<float> xs, ys;
    axis(x, float(s.originX), xscale, tw, tileX, regionLeft, regionWidth, &xs);
    axis(y, float(s.originY), yscale, th, tileY, regionTop, regionHeight, &ys);
    // Row by row. Nothing here cuts tiles at the region, so those on its border are drawn whole.
    for (float py : ys)
        for (float px : xs) draw(px, py);
}

} // namespace

void CSprite::DrawTiledSWF(int32_t frame, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                           float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                           float alpha)
{
    TileVectorFrame(*this, x, y, xscale, yscale, tileX, tileY, regionLeft, regionTop, regionWidth, regionHeight,
                    [&](float px, float py) {
                        // The sprite's own origin is passed because the pivots were computed from
                        // it, and the angle is 0 because the tile sizes hold only for unrotated
                        // frames.
                        DrawSWF(frame, float(originX), float(originY), px, py, xscale, yscale, 0, colour, alpha);
                    });
}

void CSprite::DrawTiledVector(int32_t frame, float x, float y, float xscale, float yscale, bool tileX, bool tileY,
                              float regionLeft, float regionTop, float regionWidth, float regionHeight,
                              uint32_t colour, float alpha)
{
    TileVectorFrame(*this, x, y, xscale, yscale, tileX, tileY, regionLeft, regionTop, regionWidth, regionHeight,
                    [&](float px, float py) {
                        // Origin and angle follow the same rule as in DrawTiledSWF.
                        DrawVector(frame, float(originX), float(originY), px, py, xscale, yscale, 0, colour, alpha);
                    });
}

void CSprite::SolidFillTexel(int32_t* texture, float* u, float* v) const
{
    *texture = -1;
    *u = *v = 0;
    // Solid fills drawn with texture coordinates all use one texel, the top left one of the first
    // entry. Without such an entry texture stays -1, and DrawShape takes the white texture.
    if (fillEntryCount > 0 && frames != nullptr && frames[0] != nullptr) {
        const TexturePageEntry* e = frames[0];
        if (const TextureSlot* slot = GR_Texture_Get(e->textureId); slot != nullptr) {
            *texture = e->textureId;
            *u = float(e->x) * slot->invWidth;
            *v = float(e->y) * slot->invHeight;
        }
    }
}

void CSprite::DrawSWF(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
                      float angle, uint32_t colour, float alpha)
{
    if (swfData == nullptr || swfData->timeline.frames.empty()) return;
    const auto count = int32_t(swfData->timeline.frames.size());
    // The remainder keeps the sign of frame, so the next line lifts it: -1 of 5 frames becomes 4.
    frame %= count;
    if (frame < 0) frame += count;
    // Declared before the first state change and alive to the end of the function, so it also
    // covers the closing mask draws.
    const SavedVectorStates saved;
    const uint32_t packed = PackVectorColour(colour, alpha);
    float spriteMatrix[16];
    // Shapes are stored in twips and the origin comes in pixels: dividing it by the twip scale
    // puts it in shape units, and the scale factors turn the result back into pixels.
    SpriteMatrix(spriteMatrix, xOrigin / VectorSwf_TwipScale, yOrigin / VectorSwf_TwipScale,
                 xscale * VectorSwf_TwipScale, yscale * VectorSwf_TwipScale, angle, x, y);

    const VectorSwfFrame& f = swfData->timeline.frames[size_t(frame)];
    // The open masks in the order they were drawn, as pointers into the frame's placements, which
    // stay put during the walk.
    std::vector<const VectorPlacement*> masks;
    masks.reserve(f.placements.size());
    // Removes one mask from the count by drawing it with the same matrix and again without a
    // fringe, so it touches the same pixels as the first time. The stencil test must still be
    // enabled, which holds while masks is not empty.
    auto drawMaskAgain = [&](const VectorPlacement* mask) {
        RenderStateManager::SetState(RS_StencilFunc, StencilAlways);
        RenderStateManager::SetState(RS_StencilPass, StencilDecrement);
        RenderStateManager::SetState(RS_ColourWriteEnable, 0);
        RenderStateManager::SetState(RS_ZWriteEnable, 0);
        DrawSWFObject(*mask, spriteMatrix, packed, false);
    };
    for (const VectorPlacement& object : f.placements) {
        // Walks backwards so that erasing an entry does not move those still to be checked.
        for (size_t i = masks.size(); i-- > 0;) {
            // A mask with clipDepth 5 still clips an object at depth 5; the first object at depth
            // 6 closes it.
            if (masks[i]->clipDepth >= object.depth) continue;
            drawMaskAgain(masks[i]);
            masks.erase(masks.begin() + std::ptrdiff_t(i));
            // Set after the erase, since the reference must equal the number of masks still open;
            // colour and depth writes return with it because drawMaskAgain turned them off.
            RenderStateManager::SetState(RS_StencilRef, uint32_t(masks.size()));
            RenderStateManager::SetState(RS_StencilFunc, StencilEqual);
            RenderStateManager::SetState(RS_StencilPass, StencilKeep);
            RenderStateManager::SetState(RS_ColourWriteEnable, saved.ColourWrite());
            RenderStateManager::SetState(RS_ZWriteEnable, saved.DepthWrite());
        }
        const bool isMask = object.clipDepth > 0;
        // While a mask is drawn only the stencil changes. Pushing it onto masks before the draw
        // also keeps the test below from disabling the stencil for it.
        if (isMask) {
            RenderStateManager::SetState(RS_StencilEnable, 1);
            RenderStateManager::SetState(RS_StencilFunc, StencilAlways);
            RenderStateManager::SetState(RS_StencilPass, StencilIncrement);
            RenderStateManager::SetState(RS_ColourWriteEnable, 0);
            RenderStateManager::SetState(RS_ZWriteEnable, 0);
            masks.push_back(&object);
        }
        // Without open masks there is nothing to compare with, and objects draw everywhere.
        if (masks.empty()) RenderStateManager::SetState(RS_StencilEnable, 0);
        // Masks get no fringe: the stencil counts whole pixels, so a faded edge would widen the
        // mask instead of softening it.
        DrawSWFObject(object, spriteMatrix, packed, g_AA.swf && !isMask);
        if (isMask) {
            // Later objects pass only where the count equals the number of open masks: with two
            // open, a pixel covered by one holds 1 and is rejected. This relies on a stencil of 0
            // where the frame begins.
            RenderStateManager::SetState(RS_StencilRef, uint32_t(masks.size()));
            RenderStateManager::SetState(RS_StencilFunc, StencilEqual);
            RenderStateManager::SetState(RS_StencilPass, StencilKeep);
            RenderStateManager::SetState(RS_ColourWriteEnable, saved.ColourWrite());
            RenderStateManager::SetState(RS_ZWriteEnable, saved.DepthWrite());
        }
    }
    // Masks that reach past the last object are counted out here, so the stencil ends as it began.
    for (size_t i = masks.size(); i-- > 0;) drawMaskAgain(masks[i]);
}

void CSprite::DrawSWFObject(const VectorPlacement& object, const float* spriteMatrix, uint32_t colour, bool antiAlias)
{
    // A mask skipped here adds nothing to the stencil but is still counted by DrawSWF, so whatever
    // it clips stays hidden. swfData is not tested, as the caller has done that.
    if (object.drawn == 0 || object.shapeItem < 0 || size_t(object.shapeItem) >= swfData->items.size()) return;
    VectorSwfItem& item = swfData->items[size_t(object.shapeItem)];
    if (item.type != VectorItem_Shape || !item.shape) return;
    float objectMatrix[16], matrix[16];
    AffineMatrix(objectMatrix, object.matrix);
    // The placement acts first, inside the sprite's shape space, and the sprite's own transform
    // follows.
    Matrix_Multiply(matrix, objectMatrix, spriteMatrix);
    const float width = antiAlias ? FringeWidth(matrix, g_AA.swfLevel) : 1.0f;
    int32_t texture = -1;
    float u = 0, v = 0;
    SolidFillTexel(&texture, &u, &v);
    // With a shader current, solid fills carry texture coordinates as well; otherwise they are
    // colour alone.
    DrawShape(item.shape.get(), matrix, width, antiAlias, Shader_Current() >= 0, nullptr, colour, object.colourMultiply,
              object.colourAdd, texture, u, v);
}

void CSprite::DrawVector(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
                         float angle, uint32_t colour, float alpha)
{
    // The frameCount test also keeps the remainder below from dividing by zero.
    if (vectorFrames == nullptr || vectorFrames->shapes.empty() || frameCount < 1) return;
    frame %= frameCount;
    if (frame < 0) frame += frameCount;
    // A payload with fewer shapes than frames repeats its shapes.
    VectorShapeSet* shape = vectorFrames->shapes[size_t(frame) % vectorFrames->shapes.size()].get();
    const SavedVectorStates saved;
    float matrix[16];
    // These shapes are already in pixels, so unlike DrawSWF no twip scale is involved.
    SpriteMatrix(matrix, xOrigin, yOrigin, xscale, yscale, angle, x, y);
    DrawVectorShape(shape, matrix, PackVectorColour(colour, alpha), g_AA.svg);
}

void CSprite::DrawVectorShape(VectorShapeSet* shape, const float* matrix, uint32_t colour, bool antiAlias)
{
    // 256 stands for one, because DrawShape divides by 256.
    static const int32_t identityMultiply[4] = {256, 256, 256, 256};
    static const int32_t noAdd[4] = {0, 0, 0, 0};
    const float width = antiAlias ? FringeWidth(matrix, g_AA.svgLevel) : 1.0f;
    int32_t texture = -1;
    float u = 0, v = 0;
    SolidFillTexel(&texture, &u, &v);
    DrawShape(shape, matrix, width, antiAlias, Shader_Current() >= 0, nullptr, colour, identityMultiply, noAdd, texture,
              u, v);
}

// Returns the number of triangles drawn. The caller picks fringeWidth in shape units, and it
// counts only with antiAlias set.
int32_t CSprite::DrawShape(VectorShapeSet* shape, const float* matrix, float fringeWidth, bool antiAlias, bool textured,
                           const float* textureMatrix, uint32_t colour, const int32_t colourMultiply[4],
                           const int32_t colourAdd[4], int32_t texture, float u, float v)
{
    (void)textureMatrix; // gradients map through their own matrix and the fixed gradient square
    if (shape == nullptr) return 0;
    VectorCacheKey key{};
    // Textured and plain meshes differ in vertex layout, so the cache must keep them apart.
    key.textured = textured;
    // Byte k of the colour scales channel k, low byte first. The added 1 turns 255 into 256, so
    // white leaves the multiplier as it is; 127 with a multiplier of 128 gives 128 * 128 / 256 =
    // 64.
    for (int k = 0; k < 4; ++k) {
        // Multipliers come from the data: the product is kept in range.
        const int64_t multiply = (int64_t((colour >> (8 * k)) & 0xFF) + 1) * colourMultiply[k] / 256;
        key.multiply[k] = int32_t(std::clamp<int64_t>(multiply, INT32_MIN, INT32_MAX));
        key.add[k] = colourAdd[k];
    }
    NativeTexture* solidTexture = nullptr;
    if (textured) {
        const TextureSlot* slot = texture >= 0 ? GR_Texture_Acquire(texture, false, false, false, true) : nullptr;
        solidTexture = slot != nullptr && slot->native != nullptr ? slot->native : GR_WhiteTexture();
        // The coordinates belonged to the sprite's page and mean nothing on the white texture.
        if (slot == nullptr || slot->native == nullptr) u = v = 0;
    }
    // Shapes whose fills sample textures need coordinates for each vertex and take the direct
    // path.
    if (VectorSpriteCache_Settings().limit > 0 && !shape->needsTextureCoordinates) {
        // A negative result means the cache did not draw the shape, and the direct path below
        // takes over.
        const int32_t drawn = VectorSpriteCache_Draw(shape, matrix, antiAlias ? fringeWidth : 0.0f, key, solidTexture, u, v);
        if (drawn >= 0) return drawn;
    }

    // The direct path: every vertex through the matrix into the batch.
    VectorEmitOptions options;
    options.transform = VectorTransform2D::FromMatrix(matrix);
    options.fringeWidth = fringeWidth;
    options.withFringe = antiAlias;
    options.z = GR_GetDrawDepth();
    // A fringe edge becomes two triangles, so a chunk must hold at least 6 vertices.
    const int32_t maxChunk = std::max(6, GR_Batch_MaxVertices());
    NativeTexture* batchTexture = nullptr;
    uint32_t format = VertexFormat_Colour;
    // Holds batchTexture and format by reference: both must be set before each VectorEmit_List
    // call, and the sink then uses the current values.
    const VectorVertexSink sink = [&](int32_t n) {
        return GR_Batch_AllocVertices(Primitive_TriangleList, batchTexture, format, n);
    };
    uint32_t emitted = 0;
    std::vector<uint32_t> colours;
    VectorTransform2D gradientSquare{{GradientScale, 0, 0, GradientScale, 0.5f, 0.5f}};
    for (const VectorSubshape& sub : shape->subshapes) {
        for (const VectorMesh& mesh : sub.meshes) {
            // VectorEmit_List would cut a longer list short, so the mesh is dropped whole, its
            // stroke included.
            if (mesh.fillVertices.size() > size_t(VectorShape_MaxVertices)) {
                DebugConsole.Output("%s", VectorSprite_TooManyVertices);
                continue;
            }
            if (antiAlias && mesh.fillFringeVectors.size() > size_t(VectorShape_MaxVertices)) {
                DebugConsole.Output("%s", VectorSprite_TooManyFringeVertices);
                continue;
            }
            const VectorFillStyle* style = VectorEmit_FillStyle(sub, mesh);
            if (style != nullptr && mesh.FillTriangleCount() > 0) {
                VectorEmitList list{&mesh.fillVertices, &mesh.fillFringeVectors, &mesh.fillTriangles,
                                    &mesh.fillFringeEdges, nullptr, 0};
                // Set anew for each mesh, because a texture fill before it may have changed these
                // options.
                options.textured = textured;
                options.uvFromPosition = false;
                options.u = u;
                options.v = v;
                batchTexture = textured ? solidTexture : nullptr;
                bool draw = true;
                if (style->type == VectorFill_Solid) {
                    list.colour = VectorShape_TransformColour(style->colour, key.multiply, key.add);
                } else if (style->type == VectorFill_Gradient && !mesh.vertexColours.empty()) {
                    // The loader refuses fewer vertex colours than fill vertices, so each vertex
                    // finds its colour. The buffer is reused from mesh to mesh and is read before
                    // the next resize.
                    colours.resize(mesh.vertexColours.size());
                    for (size_t i = 0; i < colours.size(); ++i)
                        colours[i] = VectorShape_TransformColour(mesh.vertexColours[i], key.multiply, key.add);
                    list.colours = colours.data();
                } else {
                    // Fills sampled from a texture: a gradient's, or a bitmap's.
                    VectorTransform2D mapping;
                    NativeTexture* fillTexture = nullptr;
                    bool found = false;
                    bool repeat = false;
                    // The style's matrix takes a shape position into the fill's own space:
                    // gradient units or bitmap pixels.
                    VectorTransform2D space = VectorTransform2D::FromAffine(style->matrix);
                    if (style->type == VectorFill_Gradient) {
                        if (style->gradientFrame >= 0) {
                            const TexturePageEntry* e = style->gradientFrame < fillEntryCount ? frames[style->gradientFrame] : nullptr;
                            // One less than the size lets 0..1 run from the first texel to the
                            // last, not to the one after it.
                            found = e != nullptr && EntryMapping(e, float(e->width - 1), float(e->height - 1), &fillTexture, &mapping);
                        } else {
                            found = OwnTextureMapping(style->textureId, &fillTexture, &mapping, false);
                        }
                        space = space.Then(gradientSquare);
                    } else if (style->bitmapItem < 0) {
                        draw = false; // a bitmap fill without its bitmap draws nothing
                        found = true;
                    } else {
                        const VectorSwfItem* bitmap = swfData != nullptr && size_t(style->bitmapItem) < swfData->items.size()
                                                          ? &swfData->items[size_t(style->bitmapItem)]
                                                          : nullptr;
                        // Bitmap space counts untrimmed pixels: an entry stored 50 wide for a
                        // bitmap 100 wide moves half a page pixel per bitmap pixel.
                        if (bitmap != nullptr && bitmap->entryIndex >= 0 && bitmap->entryIndex < fillEntryCount) {
                            const TexturePageEntry* e = frames[bitmap->entryIndex];
                            if (e != nullptr && e->untrimmedWidth > 0 && e->untrimmedHeight > 0)
                                found = EntryMapping(e, float(e->width) / float(e->untrimmedWidth),
                                                     float(e->height) / float(e->untrimmedHeight), &fillTexture, &mapping);
                        } else if (bitmap != nullptr) {
                            found = OwnTextureMapping(bitmap->textureId, &fillTexture, &mapping, true);
                        }
                        repeat = (style->bitmapSubtype & VectorBitmap_Clipped) == 0;
                    }
                    // The break leaves the mesh loop: this mesh's stroke and the later meshes of
                    // the sub-shape are skipped, what was already emitted stays, and the next
                    // sub-shape goes on.
                    if (!found) break; // the rest of this style group is left out
                    if (draw) {
                        const uint32_t address = repeat ? AddressRepeat : AddressClamp;
                        RenderStateManager::SetSamplerState(0, SS_AddressU, address);
                        RenderStateManager::SetSamplerState(0, SS_AddressV, address);
                        // Needed even without a shader, because the fill itself samples a texture.
                        options.textured = true;
                        options.uvFromPosition = true;
                        options.uvTransform = space.Then(mapping);
                        batchTexture = fillTexture;
                        // The texture supplies the colour, so the vertices carry only the tint:
                        // multiplier plus addition for each byte, held to 0..255. A multiplier of
                        // 256 with nothing added gives 255.
                        uint32_t white = 0;
                        for (int k = 0; k < 4; ++k)
                            white |= uint32_t(std::clamp<int64_t>(int64_t(key.multiply[k]) + key.add[k], 0, 255)) << (8 * k);
                        list.colour = white;
                    }
                }
                if (draw) {
                    // Follows options.textured and not the parameter, since a texture fill can be
                    // textured when solid fills are not.
                    format = options.textured ? VertexFormat_Textured : VertexFormat_Colour;
                    emitted += VectorEmit_List(list, options, maxChunk, sink);
                }
            }
            uint32_t line = 0;
            // Strokes come after their mesh's fill and so lie on top of it.
            if (VectorEmit_LineColour(sub, mesh, &line) && mesh.LineTriangleCount() > 0) {
                const VectorEmitList list{&mesh.lineVertices, &mesh.lineFringeVectors, &mesh.lineTriangles,
                                          &mesh.lineFringeEdges, nullptr,
                                          VectorShape_TransformColour(line, key.multiply, key.add)};
                options.textured = textured;
                options.uvFromPosition = false;
                options.u = u;
                options.v = v;
                batchTexture = textured ? solidTexture : nullptr;
                format = textured ? VertexFormat_Textured : VertexFormat_Colour;
                emitted += VectorEmit_List(list, options, maxChunk, sink);
            }
        }
    }
    return int32_t(emitted / 3);
}
