// Text elements and text blocks with their stencil clips.

#include "engine/Files/Graphics/Graphics_DrawText.h"

#include <vector>

#include "engine/Files/Font/Text_Layout.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Room/Layer_Types.h"

namespace {

// The order must match the enum below: its names index this table and StencilState::values alike.
constexpr int32_t ClipStates[9] = {RS_StencilRef,        RS_StencilEnable, RS_StencilFunc,
                                   RS_StencilPass,       RS_ColourWriteEnable, RS_ZWriteEnable,
                                   RS_AlphaTestEnable,   RS_AlphaRef,      RS_AlphaFunc};
enum { Ref, Enable, Func, Pass, ColourWrite, DepthWrite, AlphaTest, AlphaRef, AlphaFunc };

constexpr uint32_t CmpEqual = 3, CmpLessEqual = 4, CmpGreater = 5;
constexpr uint32_t OpKeep = 1, OpZero = 2, OpReplace = 3, OpIncrement = 7;

// Per active clip: the states that drew its mask, and those its text draws
// with (what is put back when a clip inside it ends).
struct ClipRecord {
    StencilState mask, draw;
};

// A stack with the innermost clip last. Its size before a push, plus 1, is the new clip's stencil
// reference.
std::vector<ClipRecord> Clips;
// The states from before the outermost clip, captured only while Clips is empty. Nested clips read
// their colour and depth writes from here, because the states current at that point may be those
// of an enclosing clip.
StencilState Saved;

// Starts a record in which every state is left alone, so only the entries assigned afterwards
// reach the device.
StencilState Unset()
{
    StencilState s;
    for (uint32_t& v : s.values) v = StencilState_Unset;
    return s;
}

StencilState Capture()
{
    StencilState s;
    for (int i = 0; i < 9; ++i) s.values[i] = RenderStateManager::GetState(ClipStates[i]);
    return s;
}

// The frame quad, in white at the draw depth, through the stencil states set.
void FrameQuad(float frameWidth, float frameHeight)
{
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const float z = GR_GetDrawDepth();
    auto* v = static_cast<V*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
    v[0] = {0.0f, 0.0f, z, 0xFFFFFFFFu};
    v[1] = {frameWidth + 1.0f, 0.0f, z, 0xFFFFFFFFu};
    v[2] = {0.0f, frameHeight + 1.0f, z, 0xFFFFFFFFu};
    v[3] = {frameWidth + 1.0f, frameHeight + 1.0f, z, 0xFFFFFFFFu};
    // Flushed at once so that the quad is drawn under the states set for it, before the caller
    // applies the next ones.
    GR_Batch_Flush();
}

// A clip opened for a text block and closed however the block is left.
class TextClip {
public:
    // Draws the frame into the stencil buffer, then leaves the states set for the text. For the
    // outermost clip the reference is 1: the mask passes where 1 > stencil, so a cleared pixel
    // becomes 1, and the text passes where 1 <= stencil. A pixel that one glyph has raised to 2
    // therefore still accepts the next glyph. A nested clip takes reference 2 or higher and tests
    // for equality.
    TextClip(float frameWidth, float frameHeight) : w_(frameWidth), h_(frameHeight)
    {
        if (Clips.empty()) {
            Saved = Capture();
            RenderStateManager::SetState(RS_StencilEnable, 1);
        }
        ClipRecord record{Unset(), Unset()};
        const uint32_t reference = static_cast<uint32_t>(Clips.size()) + 1;
        record.mask.values[Ref] = reference;
        record.mask.values[Func] = CmpGreater;
        record.mask.values[Pass] = OpReplace;
        record.mask.values[ColourWrite] = 0;
        record.mask.values[DepthWrite] = 0;
        record.draw.values[Ref] = reference;
        // Clips is tested before the push below; after it the list would never be empty and the
        // outermost case would be lost.
        record.draw.values[Func] = Clips.empty() ? CmpLessEqual : CmpEqual;
        record.draw.values[Pass] = OpIncrement;
        record.draw.values[ColourWrite] = Saved.values[ColourWrite];
        record.draw.values[DepthWrite] = Saved.values[DepthWrite];
        // With the alpha test on, these three entries stay unset and the text draws with the alpha
        // states already in force.
        if (Saved.values[AlphaTest] == 0) {
            record.draw.values[AlphaTest] = 0;
            record.draw.values[AlphaRef] = Saved.values[AlphaRef];
            record.draw.values[AlphaFunc] = Saved.values[AlphaFunc];
        }
        Clips.push_back(record);
        // The mask states must be in place before the quad and the draw states only after it.
        // Colour and depth writes are off for the mask, so the white quad leaves a trace in the
        // stencil buffer alone.
        StencilState_Apply(record.mask);
        FrameQuad(w_, h_);
        StencilState_Apply(record.draw);
    }

    ~TextClip()
    {
        // The reference is not set here, so the test uses the one that is current, which is this
        // clip's own as long as clips end in reverse order of opening.
        StencilState undo = Unset();
        undo.values[Pass] = OpZero;
        undo.values[Func] = CmpEqual;
        undo.values[ColourWrite] = 0;
        undo.values[DepthWrite] = 0;
        StencilState_Apply(undo);
        FrameQuad(w_, h_);
        // The clip that ends is the newest; the one around it, if any, draws on.
        Clips.pop_back();
        // Saved holds all nine states, so ending the outermost clip also puts back the stencil
        // enable that its constructor turned on. An enclosing clip's draw record leaves that
        // enable unset, and the stencil test stays on for it.
        StencilState_Apply(Clips.empty() ? Saved : Clips.back().draw);
    }
    TextClip(const TextClip&) = delete;
    TextClip& operator=(const TextClip&) = delete;

private:
    float w_, h_;
};

// Font, draw colour and alpha as they were before a text block.
class TextState {
public:
    // The initialisers read the old font, colour and alpha before the body replaces them.
    TextState(int32_t font, uint32_t colour, float alpha)
        : font_(Text_GetLayoutService().getFont()), colour_(Draw_GetColour()), alpha_(Draw_GetAlpha())
    {
        Draw_SetColour(colour);
        Draw_SetAlpha(alpha);
        Text_GetLayoutService().setFont(font);
    }
    ~TextState()
    {
        Text_GetLayoutService().setFont(font_);
        // Draw_SetColour ignores the alpha byte inside colour_, so the alpha has to be restored by
        // its own call.
        Draw_SetColour(colour_);
        Draw_SetAlpha(alpha_);
    }
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    int32_t font_;
    uint32_t colour_;
    float alpha_;
};

// Owns the layout that layoutLines returns and frees it on both ways out of
// DrawPass_DrawTextBlock.
struct LayoutOwner {
    TextLayout* layout;
    ~LayoutOwner() { Text_GetLayoutService().freeLayout(layout); }
};

// Compares exactly. -0.0f equals 0.0f, so a step that translates by a negated zero origin still
// counts as identity; a NaN never matches and is multiplied in.
bool IsIdentity(const float* m)
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        if (m[i] != identity[i]) return false;
    }
    return true;
}

} // namespace

void StencilState_Apply(const StencilState& state)
{
    for (int i = 0; i < 9; ++i) {
        if (state.values[i] != StencilState_Unset) RenderStateManager::SetState(ClipStates[i], state.values[i]);
    }
}

int32_t DrawPass_ActiveTextClips() { return static_cast<int32_t>(Clips.size()); }

void DrawPass_DrawTextBlock(const char* text, int32_t font, uint32_t colour, float alpha, float frameWidth,
                            float frameHeight, int32_t alignment, bool wrap, int32_t mode, float charSpacing,
                            float lineSpacing, float paragraphSpacing, const void* glyphData, int32_t flag)
{
    if (text == nullptr) return;
    // Declared first and so destroyed last: the clip ends, then the layout is freed, then font,
    // colour and alpha return.
    const TextState state(font, colour, alpha);
    const TextLayoutService& service = Text_GetLayoutService();
    float width = 0.0f, height = 0.0f;
    const LayoutOwner lines{service.layoutLines(text, frameWidth, frameHeight, alignment, wrap, mode, charSpacing,
                                                lineSpacing, paragraphSpacing, &width, &height)};
    // Text that does not wrap is never clipped. With a frame 100 wide, a layout of 102 is drawn
    // unclipped and one of 103 opens a clip.
    const bool clip = wrap && (width > frameWidth + 2.0f || height > frameHeight + 2.0f);
    if (!clip) {
        service.drawLayout(lines.layout, 0.0f, 0.0f, charSpacing, frameWidth, glyphData, flag);
        return;
    }
    const TextClip scope(frameWidth, frameHeight);
    service.drawLayout(lines.layout, 0.0f, 0.0f, charSpacing, frameWidth, glyphData, flag);
}

void DrawPass_DrawTextElement(const DrawRect&, CLayer*, CLayerTextElement* e)
{
    if (e->m_pText == nullptr) return;
    float ox = e->m_XOrigin, oy = e->m_YOrigin;
    // For 0 to 8 the origin is a cell of a 3 x 3 grid, column by % 3 and row by / 3. Origin 5 on a
    // 200 x 40 box is column 2, row 1, which adds 200 and 20: the middle of the right edge. A
    // wrapping text uses its frame as the box, any other its measured size.
    if (e->m_Origin != 0) {
        float boxW = e->m_FrameWidth, boxH = e->m_FrameHeight;
        if (!e->m_Wrap) {
            Text_GetLayoutService().measure(e->m_pText, e->m_Font, e->m_CharSpacing, e->m_LineSpacing,
                                            e->m_ParagraphSpacing, &boxW, &boxH);
        }
        ox += static_cast<float>(e->m_Origin % 3) * boxW / 2.0f;
        oy += static_cast<float>(e->m_Origin / 3) * boxH / 2.0f;
    }
    // translate(-origin) x scale x rotate x translate(position) x world, the
    // identities left out.
    float transform[16], step[16], product[16];
    Matrix_Identity(transform);
    // Appends one step to transform. The product goes to its own buffer first, so the
    // multiplication does not overwrite the matrix it is reading.
    auto chain = [&](const float* m) {
        if (IsIdentity(m)) return;
        Matrix_Multiply(product, transform, m);
        std::copy(product, product + 16, transform);
    };
    Matrix_Identity(step);
    // Taking the origin off first makes it the fixed point of scale and rotation. With origin 10,
    // scale 2, no angle and position 100, x = 10 lands on 100 and x = 15 on 110.
    step[12] = -ox;
    step[13] = -oy;
    chain(step);
    Matrix_Identity(step);
    step[0] = e->m_XScale;
    step[5] = e->m_YScale;
    chain(step);
    Matrix_BuildRotationZ(step, e->m_Angle);
    chain(step);
    Matrix_Identity(step);
    step[12] = e->m_X;
    step[13] = e->m_Y;
    chain(step);
    float world[16];
    GR_Matrix_Get(MATRIX_WORLD, world);
    Matrix_Multiply(product, transform, world);
    struct WorldBack {
        float m[16];
        ~WorldBack() { GR_Matrix_Set(MATRIX_WORLD, m); }
    } back;
    // Filled before the world matrix changes, since the destructor sends whatever m holds. It runs
    // after the text block has returned, so the clip's closing quad still uses the element's
    // matrix.
    std::copy(world, world + 16, back.m);
    GR_Matrix_Set(MATRIX_WORLD, product);
    DrawPass_DrawTextBlock(e->m_pText, e->m_Font, e->m_Blend, e->m_Alpha, e->m_FrameWidth, e->m_FrameHeight,
                           e->m_Alignment, e->m_Wrap, e->m_WrapMode, e->m_CharSpacing, e->m_LineSpacing,
                           e->m_ParagraphSpacing, nullptr, 0);
}
