// Drawing one line of text with a font: a textured quad per glyph written
// straight into the draw batch, or a sprite frame per glyph for sprite fonts.

#include <cmath>
#include <cstring>

#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Draws one line of text by walking a pen over zero-terminated code points. Sprite fonts draw a
// sprite frame per character and return early; other fonts get their texture from
// FontDrawSource::Get, then write one quad per drawable glyph through Quad, directly or by way of
// Box. In that second path the pen moves by the kerning before a glyph is drawn and by its shift
// after, and a glyph without pixels still moves it. The line functions differ in how they colour,
// space, scale and rotate the glyphs.
constexpr float DegToRad = 0.017453292f;
// In degrees, the unit of the angle parameters, and compared before the conversion to radians.
constexpr float SmallAngle = 0.001f;

// Written as raw memory into the draw batch, so the member order is the vertex layout: 8 bytes of
// texture position, 4 of colour, 12 of position, 24 in all. The assert below checks the size only;
// swapping two members would still compile and draw garbage.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(Vertex) == VertexFormat_Textured, "textured vertices are 24 bytes");

// What the glyph loop needs to know about the texture. pageX and pageY stay 0 when the font draws
// from its own texture and has no page entry.
struct Source {
    TextureSlot* slot = nullptr;
    NativeTexture* native = nullptr;
    float pageX = 0, pageY = 0;
};

// Six vertices: corners top-left, top-right, bottom-right, bottom-left.
bool Quad(const Source& src, const float corners[8], float tx, float ty, float tw, float th, const uint32_t colours[4])
{
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, src.native, VertexFormat_Textured, 6));
    // Callers take false as the end of the line: they return at once and leave the remaining
    // glyphs undrawn.
    if (v == nullptr) return false;
    // Turns texels into the 0 to 1 range by multiplying with the stored inverse size: texel 64 of
    // a texture 256 wide becomes 0.25.
    const float u0 = tx * src.slot->invWidth;
    const float v0 = ty * src.slot->invHeight;
    const float u1 = (tx + tw) * src.slot->invWidth;
    const float v1 = (ty + th) * src.slot->invHeight;
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // Two triangles sharing the diagonal from top-left to bottom-right: corners 0, 1, 2 and then
    // 2, 3, 0. The corners, colours, us and vs arrays must all keep the same corner order for this
    // to hold.
    const int order[6] = {0, 1, 2, 2, 3, 0};
    const float z = GR_GetDrawDepth();
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        v[i] = Vertex{us[c], vs[c], colours[c], corners[2 * c], corners[2 * c + 1], z};
    }
    return true;
}

// An axis-aligned quad.
bool Box(const Source& src, float x, float y, float w, float h, float tx, float ty, float tw, float th,
         const uint32_t colours[4])
{
    // Listed clockwise on screen from the top-left, the order in which Quad pairs corners with
    // colours and texture positions.
    const float corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    return Quad(src, corners, tx, ty, tw, th, colours);
}

// Scales 0..1 to 0..255 and drops the fraction, so 0.5 gives 127. The limits are tested before the
// cast because converting a float outside the target's range is undefined. The second test is
// written as a negation so that NaN, which fails every comparison, also ends up as 0.
uint32_t AlphaByte(float alpha)
{
    const float a = alpha * 255.0f;
    if (a > 255.0f) return 255;
    if (!(a >= 0.0f)) return 0;
    return static_cast<uint32_t>(a);
}

// Gives all four corners the same colour. The top byte of the incoming colour is discarded and
// replaced by the alpha: 0x12FFFFFF with alpha 0.5 becomes 0x7FFFFFFF.
void Corners(uint32_t colour, float alpha, uint32_t out[4])
{
    const uint32_t c = (colour & 0xFFFFFF) | AlphaByte(alpha) << 24;
    for (int i = 0; i < 4; ++i) out[i] = c;
    Draw_MarkCorners(out);
}

} // namespace

// The texture a font draws from, and whether a glyph can be drawn from it.
struct FontDrawSource {
    static bool Get(const CFontQV& font, Source* out)
    {
        // A page entry takes precedence over the font's own texture id, and a negative id means
        // there is nothing to draw from.
        const int32_t id = font.GetPageEntry() != nullptr ? font.GetPageEntry()->textureId : font.GetTextureId();
        if (id < 0) return false;
        out->slot = GR_Texture_Acquire(id, false, false, false, true);
        if (out->slot == nullptr || out->slot->native == nullptr) return false;
        out->native = out->slot->native;
        // Glyph positions are relative to the page entry, so its place on the texture has to be
        // added to each of them.
        if (font.GetPageEntry() != nullptr) {
            out->pageX = font.GetPageEntry()->x;
            out->pageY = font.GetPageEntry()->y;
        }
        return true;
    }
    // A FreeType glyph left out of the cache has no pixels to show.
    static bool Drawable(const CFontQV& font, const FontGlyph* g)
    {
        // Glyphs without area, as a space may be, get no quad. Callers use this test only to skip
        // the drawing; the pen still moves by the glyph's shift.
        if (g->w * g->h <= 0) return false;
        return !(font.IsFreeType() && g->x == -1 && g->y == -1);
    }
};

// Draws in a single colour at the font's own scale, with kerning for texture fonts and none for
// sprite fonts.
void CFontQV::DrawLine(float x, float y, const uint32_t* text, uint32_t colour, float alpha)
{
    if (text == nullptr) return;
    if (IsSprite()) {
        CSprite* sprite = Sprite_Get(spriteIndex_);
        if (sprite == nullptr) return;
        y -= static_cast<float>(ascenderOffset_) * scaleY_;
        for (const uint32_t* p = text; *p != 0; ++p) {
            // For sprite fonts the glyph's w is not a width: it is passed to the sprite as the
            // frame to draw.
            const FontGlyph* g = GetGlyph(*p, false);
            if (g == nullptr) continue;
            // A space is never drawn, even if the sprite has a frame for it, but its shift still
            // moves the pen.
            if (*p != ' ')
                sprite->Draw(static_cast<float>(g->w), x + static_cast<float>(g->offset) * scaleX_,
                             y + static_cast<float>(g->yoffset) * scaleY_, scaleX_, scaleY_, 0.0f, colour, alpha);
            x += static_cast<float>(g->shift) * scaleX_;
        }
        return;
    }
    Source src;
    if (!FontDrawSource::Get(*this, &src)) return;
    uint32_t colours[4];
    // One colour serves the whole line, so the corners are worked out once, before the loop.
    Corners(colour, alpha, colours);
    // With SDF on, each quad starts this much further left and up, which makes room for the spread
    // around the glyph's shape.
    const float s = sdfEnabled_ ? static_cast<float>(sdfSpread_) : 0.0f;
    y -= static_cast<float>(ascenderOffset_) * scaleY_;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        // Passing true lets a FreeType glyph that is not cached yet be rendered now, so the
        // position read below is usable.
        FontGlyph* g = GetGlyph(*p, true);
        // A character without a glyph takes no room, and clearing previous keeps kerning from
        // being applied across the gap.
        if (g == nullptr) {
            previous = nullptr;
            continue;
        }
        // Kerning belongs to the pair and is looked up on the right-hand glyph. With a shift of 10
        // and a kerning of -2 at scale 1, the second glyph starts at 8 instead of 10.
        if (previous != nullptr) x += static_cast<float>(g->KerningAfter(previous->ch)) * scaleX_;
        if (FontDrawSource::Drawable(*this, g)) {
            // The quad takes in one extra texel on every side, hence the -1 here and the + 2 on
            // the sizes. With pen 100, offset 2, width 10, scale 1 and no SDF, it runs from 101 to
            // 113 and the glyph itself from 102 to 112.
            const float x0 = x + (static_cast<float>(g->offset) - s) * scaleX_ - 1.0f;
            const float y0 = (y - s + static_cast<float>(g->yoffset)) * scaleY_ - 1.0f;
            if (!Box(src, x0, y0, (g->w + 2) * scaleX_, (g->h + 2) * scaleY_, src.pageX + g->x - 1,
                     src.pageY + g->y - 1, static_cast<float>(g->w + 2), static_cast<float>(g->h + 2), colours))
                return;
        }
        x += static_cast<float>(g->shift) * scaleX_;
        previous = g;
    }
}

// Spreads a four-corner gradient over the whole line: c1 to c2 along the top edge and c4 to c3
// along the bottom. Each glyph gets the slice of it that its own advance covers.
void CFontQV::DrawLineColour(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha)
{
    if (text == nullptr) return;
    // Measured up front because each glyph's share of the gradient is a fraction of the full
    // width.
    const float lineWidth = static_cast<float>(TextWidth(text, 0));
    const uint32_t a = AlphaByte(alpha) << 24;
    // Masks off the top byte of the merged colour so that the alpha can be combined with it by a
    // plain OR.
    auto blend = [](uint32_t from, uint32_t to, float t) { return Colour_Merge(from, to, t) & 0xFFFFFF; };
    float advance = 0.0f;
    if (IsSprite()) {
        CSprite* sprite = Sprite_Get(spriteIndex_);
        if (sprite == nullptr) return;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p, false);
            if (g == nullptr) continue;
            const float step = static_cast<float>(g->shift) * scaleX_;
            const float t0 = lineWidth > 0 ? advance / lineWidth : 0.0f;
            const float t1 = lineWidth > 0 ? (advance + step) / lineWidth : 0.0f;
            // These colours carry no alpha, unlike those of the texture path below; alpha goes to
            // DrawGeneral as a separate argument.
            const uint32_t colours[4] = {blend(c1, c2, t0), blend(c1, c2, t1), blend(c4, c3, t1), blend(c4, c3, t0)};
            // DrawGeneral is given the full frame as a rectangle, so the sprite's origin is
            // subtracted from the position by hand.
            if (*p != ' ' && sprite->frameCount > 0)
                sprite->DrawGeneral(static_cast<float>(g->w), 0, 0, static_cast<float>(sprite->width),
                                    static_cast<float>(sprite->height),
                                    x + (static_cast<float>(g->offset) - static_cast<float>(sprite->originX)) * scaleX_,
                                    y + (static_cast<float>(g->yoffset) - static_cast<float>(sprite->originY)) * scaleY_,
                                    scaleX_, scaleY_, 0.0f, colours, alpha);
            x += step;
            advance += step;
        }
        return;
    }
    Source src;
    if (!FontDrawSource::Get(*this, &src)) return;
    const bool page = pageEntry_ != nullptr;
    // Quads are scaled only for fonts with a page entry. A font drawing from its own texture keeps
    // its glyph sizes, while the pen step still uses scaleX_.
    const float sx = page ? scaleX_ : 1.0f;
    const float sy = page ? scaleY_ : 1.0f;
    const float s = sdfEnabled_ ? static_cast<float>(sdfSpread_) : 0.0f;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        FontGlyph* g = GetGlyph(*p, true);
        if (g == nullptr) {
            previous = nullptr;
            continue;
        }
        if (previous != nullptr) x += static_cast<float>(g->KerningAfter(previous->ch)) * scaleX_;
        const float step = static_cast<float>(g->shift) * scaleX_;
        if (FontDrawSource::Drawable(*this, g)) {
            const float t0 = lineWidth > 0 ? advance / lineWidth : 0.0f;
            const float t1 = lineWidth > 0 ? (advance + step) / lineWidth : 0.0f;
            // Top-left, top-right, bottom-right, bottom-left, as Quad expects; the bottom pair
            // therefore takes t1 before t0.
            uint32_t colours[4] = {blend(c1, c2, t0) | a, blend(c1, c2, t1) | a, blend(c4, c3, t1) | a,
                                   blend(c4, c3, t0) | a};
            Draw_MarkCorners(colours);
            const float x0 = x + static_cast<float>(g->offset) - s - 1.0f;
            const float y0 = y - 1.0f - s + static_cast<float>(g->yoffset);
            if (!Box(src, x0, y0, (g->w + 2) * sx, (g->h + 2) * sy, src.pageX + g->x - 1, src.pageY + g->y - 1,
                     static_cast<float>(g->w + 2), static_cast<float>(g->h + 2), colours))
                return;
        }
        x += step;
        advance += step;
        previous = g;
    }
}

// Draws in a single colour with extra room after characters. Both spacings are added as given,
// without the font's scale. With shifts of 10, charSpacing 2 and spaceSpacing 5, the text "a b"
// moves the pen to 12, 29 and 41.
void CFontQV::DrawLineSpaced(float x, float y, const uint32_t* text, uint32_t colour, float alpha, float charSpacing,
                             float spaceSpacing, bool fromTop)
{
    if (text == nullptr) return;
    // With fromTop set, y is moved before either path uses it. A line height of 20, ascender of 15
    // and ascender offset of 1 lower the text by 4 at scale 1.
    if (fromTop) y += static_cast<float>(lineHeight_ - ascender_ - ascenderOffset_) * scaleY_;
    if (IsSprite()) {
        CSprite* sprite = Sprite_Get(spriteIndex_);
        if (sprite == nullptr) return;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p, false);
            if (g != nullptr) {
                // The sprite's origin is added to the position here, which DrawLine does not do.
                if (*p != ' ')
                    sprite->Draw(static_cast<float>(g->w),
                                 x + (static_cast<float>(g->offset) + static_cast<float>(sprite->originX)) * scaleX_,
                                 y + (static_cast<float>(g->yoffset) + static_cast<float>(sprite->originY)) * scaleY_,
                                 scaleX_, scaleY_, 0.0f, colour, alpha);
                x += static_cast<float>(g->shift) * scaleX_;
            }
            x += charSpacing;
            if (*p == ' ') x += spaceSpacing;
        }
        return;
    }
    Source src;
    if (!FontDrawSource::Get(*this, &src)) return;
    uint32_t colours[4];
    Corners(colour, alpha, colours);
    const float s = sdfEnabled_ ? static_cast<float>(sdfSpread_) : 0.0f;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        FontGlyph* g = GetGlyph(*p, true);
        // No early continue here: a character without a glyph still gets the spacing added at the
        // end of the loop.
        if (g == nullptr) {
            previous = nullptr;
        } else {
            if (previous != nullptr) x += static_cast<float>(g->KerningAfter(previous->ch)) * scaleX_;
            if (FontDrawSource::Drawable(*this, g)) {
                const float x0 = x + (static_cast<float>(g->offset) - s) * scaleX_ - 1.0f;
                const float y0 = y - 1.0f - s + static_cast<float>(g->yoffset);
                if (!Box(src, x0, y0, (g->w + 2) * scaleX_, (g->h + 2) * scaleY_, src.pageX + g->x - 1,
                         src.pageY + g->y - 1, static_cast<float>(g->w + 2), static_cast<float>(g->h + 2), colours))
                    return;
            }
            x += static_cast<float>(g->shift) * scaleX_;
            previous = g;
        }
        x += charSpacing;
        // Comes on top of charSpacing, and only for U+0020; other blank characters get charSpacing
        // alone.
        if (*p == ' ') x += spaceSpacing;
    }
}

namespace {

// The pen walks along X = (cos, -sin) and the lines along Y = (sin, cos).
struct Frame {
    // Components of the two axes: a point (a, b) in line space lands at (a * xx + b * yx, a * xy +
    // b * yy).
    float xx, xy, yx, yy;
    explicit Frame(float angle)
    {
        // Near zero the axes are set to exact values, so unrotated text picks up no rounding from
        // sine and cosine.
        if (std::fabs(angle) < SmallAngle) {
            xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f;
            return;
        }
        const float t = angle * DegToRad;
        // Screen y grows downwards, so the minus sign makes positive angles turn
        // counter-clockwise: at 90 degrees X is (0, -1) and the text runs up the screen.
        xx = std::cos(t), xy = -std::sin(t), yx = std::sin(t), yy = std::cos(t);
    }
};

} // namespace

// With gradient false only c1 is read, and the width of the line is never measured.
void CFontQV::DrawLineTransformed(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                                  uint32_t colour, float alpha)
{
    DrawTransformed(x, y, text, xscale, yscale, angle, colour, colour, colour, colour, alpha, false);
}

void CFontQV::DrawLineTransformedColour(float x, float y, const uint32_t* text, float xscale, float yscale,
                                        float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha)
{
    DrawTransformed(x, y, text, xscale, yscale, angle, c1, c2, c3, c4, alpha, true);
}

// Shared body of the two transformed variants. The pen moves along the rotated X axis, and glyph
// offsets are scaled first and rotated after. Glyph sizes and pen steps use the caller's xscale
// and yscale in place of the font's scale.
void CFontQV::DrawTransformed(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                              uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha, bool gradient)
{
    if (text == nullptr) return;
    const Frame f(angle);
    const float lineWidth = gradient ? static_cast<float>(TextWidth(text, 0)) : 0.0f;
    const uint32_t a = AlphaByte(alpha) << 24;
    auto blend = [](uint32_t from, uint32_t to, float t) { return Colour_Merge(from, to, t) & 0xFFFFFF; };
    // The ascender offset is taken off along the rotated Y axis, so it stays at right angles to
    // the text. An offset of 2 at yscale 1 moves y by -2 at angle 0, but x by -2 at 90 degrees.
    x -= static_cast<float>(ascenderOffset_) * yscale * f.yx;
    y -= static_cast<float>(ascenderOffset_) * yscale * f.yy;
    float advance = 0.0f;
    if (IsSprite()) {
        CSprite* sprite = Sprite_Get(spriteIndex_);
        if (sprite == nullptr) return;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p, false);
            if (g == nullptr) continue;
            if (*p != ' ') {
                const float ox = static_cast<float>(g->offset) * xscale;
                const float oy = static_cast<float>(g->yoffset) * yscale;
                // Sprite fonts are drawn in c1 alone, also when a gradient was asked for.
                sprite->Draw(static_cast<float>(g->w), x + ox * f.xx + oy * f.yx, y + ox * f.xy + oy * f.yy, xscale,
                             yscale, angle, c1, alpha);
            }
            x += static_cast<float>(g->shift) * xscale * f.xx;
            y += static_cast<float>(g->shift) * xscale * f.xy;
        }
        return;
    }
    Source src;
    if (!FontDrawSource::Get(*this, &src)) return;
    const float s = sdfEnabled_ ? static_cast<float>(sdfSpread_) : 0.0f;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        FontGlyph* g = GetGlyph(*p, true);
        if (g == nullptr) {
            previous = nullptr;
            continue;
        }
        if (previous != nullptr) {
            // Kerning is a distance along the line, so it is split over x and y like the shift.
            const float k = static_cast<float>(g->KerningAfter(previous->ch)) * xscale;
            x += k * f.xx;
            y += k * f.xy;
        }
        const float step = static_cast<float>(g->shift) * xscale;
        if (FontDrawSource::Drawable(*this, g)) {
            uint32_t colours[4];
            if (gradient) {
                const float t0 = lineWidth > 0 ? advance / lineWidth : 0.0f;
                const float t1 =
                    lineWidth > 0 ? (advance + static_cast<float>(g->shift) * scaleX_) / lineWidth : 0.0f;
                colours[0] = blend(c1, c2, t0) | a;
                colours[1] = blend(c1, c2, t1) | a;
                colours[2] = blend(c4, c3, t1) | a;
                colours[3] = blend(c4, c3, t0) | a;
                Draw_MarkCorners(colours);
            } else {
                Corners(c1, alpha, colours);
            }
            // Here the one-texel border and the SDF spread are scaled with the glyph, since the
            // whole offset is multiplied before it is rotated.
            const float ox = (static_cast<float>(g->offset) - s - 1.0f) * xscale;
            const float oy = gradient ? static_cast<float>(g->yoffset) * xscale - (s + 1.0f) * yscale
                                      : (static_cast<float>(g->yoffset) - s - 1.0f) * yscale;
            // Rotates the offset from the pen to the quad's top-left corner; the other corners are
            // built from this point.
            const float px = x + ox * f.xx + oy * f.yx;
            const float py = y + ox * f.xy + oy * f.yy;
            const float ex = static_cast<float>(g->w + 2) * xscale;
            const float ey = static_cast<float>(g->h + 2) * yscale;
            // Walks the quad's edges along the axes. At 90 degrees with ex 10 and ey 4, the
            // top-right corner is (px, py - 10) and the bottom-left one (px + 4, py).
            const float corners[8] = {px,
                                      py,
                                      px + ex * f.xx,
                                      py + ex * f.xy,
                                      px + ex * f.xx + ey * f.yx,
                                      py + ex * f.xy + ey * f.yy,
                                      px + ey * f.yx,
                                      py + ey * f.yy};
            if (!Quad(src, corners, src.pageX + g->x - 1, src.pageY + g->y - 1, static_cast<float>(g->w + 2),
                      static_cast<float>(g->h + 2), colours))
                return;
        }
        x += step * f.xx;
        y += step * f.xy;
        // Kept in the font's scale rather than xscale, because TextWidth knows nothing of xscale.
        // With a shift of 10, xscale 3 and scaleX_ 1, the pen moves 30 but the gradient only 10.
        advance += static_cast<float>(g->shift) * scaleX_;
        previous = g;
    }
}
