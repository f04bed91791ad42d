// The draw built-ins: shapes, clears, primitives, sprites, surfaces, text,
// draw settings, the colour makers and the screenshots. Each reads its
// arguments after checking the call passed them, then forwards to the
// drawing code.

#include "engine/Files/Graphics/Draw_Functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSprite_Draw.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Type tags of script references. The argument readers get them as the type to expect, and
// F_DrawGetFont stores the font's tag in the upper half of the reference it builds.
constexpr int32_t RefType_Sprite = 0x1000001;
constexpr int32_t RefType_Font = 0x1000006;
constexpr int32_t RefType_Surface = 0x8000004;

using Args = RValue*;

// These short readers do not look at the argument count. A built-in has to pass Need before it
// calls them, or they would read beyond the arguments given.
float F(Args a, int i) { return Arg_GetFloat(a, i); }
int32_t I(Args a, int i) { return Arg_GetInt32(a, i); }
// Keeps the bits of a negative number: -1 arrives as 0xFFFFFFFF.
uint32_t C(Args a, int i) { return static_cast<uint32_t>(Arg_GetInt32(a, i)); }
bool B(Args a, int i) { return Arg_GetBool(a, i); }
// Reals count as true above 0 here (the outline of triangles and round
// rectangles), not above 0.5 as bools do.
bool Positive(Args a, int i) { return Arg_GetReal(a, i) > 0.0; }

// The call passed at least n arguments (else the wrong-count error).
bool Need(int argc, int n) { return Arg_CheckCount(argc, n, -1); }

// Null gives false. The kind test matters because self is read as an instance afterwards, for its
// image or its position.
bool IsDrawInstance(CInstance* self)
{
    const ZQObjectBase* object = self;
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// ---- shapes ---------------------------------------------------------------------------------

#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)
// Only silences warnings. A body may still use the parameters after it, as F_DrawSprite does with
// self.
#define UNUSED_ARGS (void)result, (void)self, (void)other

// The pattern of the shape built-ins: check the count, convert the arguments in order, forward
// them. A short call draws nothing, and the result is not written.
BUILTIN(F_DrawPoint) { UNUSED_ARGS; if (Need(argc, 2)) Draw_Point(F(a, 0), F(a, 1)); }
BUILTIN(F_DrawPointColour) { UNUSED_ARGS; if (Need(argc, 3)) Draw_PointColour(F(a, 0), F(a, 1), C(a, 2)); }
BUILTIN(F_DrawLine) { UNUSED_ARGS; if (Need(argc, 4)) Draw_Line(F(a, 0), F(a, 1), F(a, 2), F(a, 3)); }
BUILTIN(F_DrawLineColour)
{
    UNUSED_ARGS;
    if (Need(argc, 6)) Draw_LineColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5));
}
BUILTIN(F_DrawLineWidth) { UNUSED_ARGS; if (Need(argc, 5)) Draw_LineWidth(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
BUILTIN(F_DrawLineWidthColour)
{
    UNUSED_ARGS;
    if (Need(argc, 7)) Draw_LineWidthColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), C(a, 6));
}
BUILTIN(F_DrawArrow) { UNUSED_ARGS; if (Need(argc, 5)) Draw_Arrow(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
BUILTIN(F_DrawRectangle) { UNUSED_ARGS; if (Need(argc, 5)) Draw_Rectangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4)); }
BUILTIN(F_DrawRectangleColour)
{
    UNUSED_ARGS;
    if (Need(argc, 9))
        Draw_RectangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
BUILTIN(F_DrawRoundrect)
{
    UNUSED_ARGS;
    // The two 10s stand where draw_roundrect_ext passes its arguments 4 and 5. The outline here is
    // a bool, so 0.3 counts as false, while the ext form takes it as true.
    if (Need(argc, 5)) Draw_Roundrect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10.0f, 10.0f, B(a, 4));
}
BUILTIN(F_DrawRoundrectColour)
{
    UNUSED_ARGS;
    if (Need(argc, 7)) Draw_RoundrectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10.0f, 10.0f, C(a, 4), C(a, 5), B(a, 6));
}
// Registered with 5 and 7 arguments but reading 7 and 9: a shorter call is
// refused rather than read past its arguments.
BUILTIN(F_DrawRoundrectExt)
{
    UNUSED_ARGS;
    if (Need(argc, 7)) Draw_Roundrect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), Positive(a, 6));
}
BUILTIN(F_DrawRoundrectColourExt)
{
    // Reads the outline as a bool, unlike draw_roundrect_ext, which tests for above 0.
    UNUSED_ARGS;
    if (Need(argc, 9))
        Draw_RoundrectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
BUILTIN(F_DrawEllipse) { UNUSED_ARGS; if (Need(argc, 5)) Draw_Ellipse(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4)); }
BUILTIN(F_DrawEllipseColour)
{
    UNUSED_ARGS;
    if (Need(argc, 7)) Draw_EllipseColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), B(a, 6));
}
BUILTIN(F_DrawCircle) { UNUSED_ARGS; if (Need(argc, 4)) Draw_Circle(F(a, 0), F(a, 1), F(a, 2), B(a, 3)); }
BUILTIN(F_DrawCircleColour)
{
    UNUSED_ARGS;
    if (Need(argc, 6)) Draw_CircleColour(F(a, 0), F(a, 1), F(a, 2), C(a, 3), C(a, 4), B(a, 5));
}
BUILTIN(F_DrawTriangle)
{
    // The outline test is Positive here but a bool in draw_triangle_colour: 0.3 gives true in the
    // first and false in the second.
    UNUSED_ARGS;
    if (Need(argc, 7)) Draw_Triangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), Positive(a, 6));
}
BUILTIN(F_DrawTriangleColour)
{
    UNUSED_ARGS;
    if (Need(argc, 10))
        Draw_TriangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), C(a, 8), B(a, 9));
}
BUILTIN(F_DrawButton) { UNUSED_ARGS; if (Need(argc, 5)) Draw_Button(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4) ? 1 : 0); }
BUILTIN(F_DrawHealthbar)
{
    UNUSED_ARGS;
    if (!Need(argc, 11)) return;
    // Read once and kept, because both colours are used twice: on their own and in the blend.
    const uint32_t lo = C(a, 6), hi = C(a, 7);
    // The script gives two end colours and the drawing takes three. The one in between is their
    // even blend, made here with a factor of 0.5.
    Draw_Healthbar(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), lo, Colour_Merge(lo, hi, 0.5f), hi, I(a, 8),
                   B(a, 9), B(a, 10));
}
BUILTIN(F_DrawPath)
{
    UNUSED_ARGS;
    if (!Need(argc, 4)) return;
    // The lookup decides whether the path exists. A missing one is reported, and the return keeps
    // the null from being used.
    const CPath* path = Path_Data(I(a, 0));
    if (path == nullptr) {
        ReportRuntimeError("Trying to drawn non-existing path.");
        return;
    }
    path->Draw(F(a, 1), F(a, 2), B(a, 3));
}

// ---- clears and primitives --------------------------------------------------------------------

BUILTIN(F_DrawClear) { UNUSED_ARGS; if (Need(argc, 1)) Draw_Clear(C(a, 0) | 0xFF000000u); }
// The alpha comes from the script here, while draw_clear forces the top byte to 0xFF and so clears
// to full opacity.
BUILTIN(F_DrawClearAlpha) { UNUSED_ARGS; if (Need(argc, 2)) Draw_ClearAlpha(C(a, 0), F(a, 1)); }
BUILTIN(F_DrawClearDepth)
{
    UNUSED_ARGS;
    // An exact count with a message of its own: extra arguments are refused too, which Need would
    // let through.
    if (argc != 1) {
        ReportRuntimeError("draw_clear_depth() - should be passed a single parameter");
        return;
    }
    Draw_ClearDepth(F(a, 0));
}
BUILTIN(F_DrawClearStencil)
{
    UNUSED_ARGS;
    if (argc != 1) {
        ReportRuntimeError("draw_clear_stencil() - should be passed a single parameter");
        return;
    }
    Draw_ClearStencil(I(a, 0));
}
// Tells whether an optional argument was passed. The bounds test comes first so that a missing
// argument is never read, and an explicit undefined counts as missing. This lets a script skip the
// colour and still give a depth.
bool Given(int argc, Args a, int i)
{
    return i < argc && a[i].Kind() != KIND_UNDEFINED;
}
BUILTIN(F_DrawClearExt)
{
    UNUSED_ARGS;
    const bool colour = Given(argc, a, 0);
    const bool alpha = Given(argc, a, 1);
    // Colour and alpha are packed into one value, so one without the other is refused. Leaving out
    // both is fine and clears depth or stencil alone.
    if (colour && !alpha) {
        ReportRuntimeError("draw_clear_ext() - argument alpha must be specified if argument col is not undefined");
        return;
    }
    if (alpha && !colour) {
        ReportRuntimeError("draw_clear_ext() - argument col must be specified if argument alpha is not undefined");
        return;
    }
    // The alpha byte goes above the 24 colour bits, after the mask has removed whatever the script
    // had there. Colour 0x0000FF with an alpha byte of 255 gives 0xFF0000FF.
    const uint32_t packed = colour ? ((C(a, 0) & 0xFFFFFFu) | Colour_AlphaToByte(F(a, 1)) << 24) : 0;
    const bool depth = Given(argc, a, 2);
    const bool stencil = Given(argc, a, 3);
    // Flags say which parts to clear, and the parts left out get 0 as a filler. Their arguments
    // are not converted, since they may be missing or undefined.
    Draw_ClearExt(colour, packed, depth, depth ? F(a, 2) : 0.0f, stencil, stencil ? I(a, 3) : 0);
}
// The -1 stands in the texture slot, as this form has no texture argument.
BUILTIN(F_DrawPrimitiveBegin) { UNUSED_ARGS; if (Need(argc, 1)) Draw_PrimitiveBegin(I(a, 0), -1); }
BUILTIN(F_DrawPrimitiveBeginTexture)
{
    UNUSED_ARGS;
    if (!Need(argc, 2)) return;
    // A texture comes either as a pointer value, such as Sprite_GetTexture returns, or as a
    // number. Both are carried in one 64-bit integer, wide enough for a pointer. The number -1
    // therefore means the same as in draw_primitive_begin.
    const int64_t texture = a[1].Kind() == KIND_PTR ? static_cast<int64_t>(reinterpret_cast<intptr_t>(a[1].ptr))
                                                     : static_cast<int64_t>(Arg_GetReal(a, 1));
    Draw_PrimitiveBegin(I(a, 0), texture);
}
BUILTIN(F_DrawVertex) { UNUSED_ARGS; if (Need(argc, 2)) Draw_Vertex(F(a, 0), F(a, 1)); }
BUILTIN(F_DrawVertexColour) { UNUSED_ARGS; if (Need(argc, 4)) Draw_VertexColour(F(a, 0), F(a, 1), C(a, 2), F(a, 3)); }
BUILTIN(F_DrawVertexTexture) { UNUSED_ARGS; if (Need(argc, 4)) Draw_VertexTexture(F(a, 0), F(a, 1), F(a, 2), F(a, 3)); }
BUILTIN(F_DrawVertexTextureColour)
{
    UNUSED_ARGS;
    if (Need(argc, 6)) Draw_VertexTextureColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), F(a, 5));
}
// Takes no arguments, so there is no count to check. It closes what one of the two begin calls
// opened.
BUILTIN(F_DrawPrimitiveEnd) { UNUSED_ARGS; (void)argc, (void)a; Draw_PrimitiveEnd(); }

// ---- draw settings ---------------------------------------------------------------------------

} // namespace

// Read by the skeleton drawing (SkeletonInstance.h).
bool SkeletonBlendModes = false;
// Both switches are defined outside the unnamed namespace, which is closed above and reopened
// below for them. Inside it they would have internal linkage, and other source files could not
// refer to them.
bool SkeletonBlendOverride = true;

namespace {

BUILTIN(F_DrawSetColour) { UNUSED_ARGS; if (Need(argc, 1)) Draw_SetColour(C(a, 0)); }
// The mask removes the top byte, so the script reads a plain 24-bit colour between 0 and 16777215.
BUILTIN(F_DrawGetColour) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(Draw_GetColour() & 0xFFFFFFu); }
BUILTIN(F_DrawSetAlpha) { UNUSED_ARGS; if (Need(argc, 1)) Draw_SetAlpha(F(a, 0)); }
BUILTIN(F_DrawGetAlpha) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(Draw_GetAlpha()); }
BUILTIN(F_DrawSetCirclePrecision) { UNUSED_ARGS; if (Need(argc, 1)) Draw_SetCirclePrecision(I(a, 0)); }
BUILTIN(F_DrawGetCirclePrecision)
{
    (void)self, (void)other, (void)argc, (void)a;
    result.AssignReal(Draw_GetCirclePrecision());
}
BUILTIN(F_DrawSetFont)
{
    UNUSED_ARGS;
    if (!Need(argc, 1)) return;
    // The argument may be a font reference, hence the type tag. SpriteArg passes the number of
    // sprites in the slot that holds the largest 32-bit integer here.
    GR_Text_SetFont(Arg_GetRefIndex(a, 0, RefType_Font, 0x7FFFFFFF, nullptr, true, true));
}
BUILTIN(F_DrawGetFont)
{
    (void)self, (void)other, (void)argc, (void)a;
    // Releases what the result held before its fields are overwritten by hand. Setting the kind
    // first would lose track of the old value.
    result.Free();
    result.kind = KIND_REF;
    result.flags = 0;
    // Type in the upper 32 bits, font index in the lower: font 3 gives 0x0100000600000003. The
    // index passes through uint32_t because a negative one would otherwise be sign-extended and
    // overwrite the type.
    result.v64 = static_cast<int64_t>(uint64_t{static_cast<uint32_t>(RefType_Font)} << 32 |
                                      static_cast<uint32_t>(GR_Text_GetFont()));
}
BUILTIN(F_DrawSetHalign) { UNUSED_ARGS; if (Need(argc, 1)) GR_Text_SetHalign(I(a, 0)); }
BUILTIN(F_DrawSetValign) { UNUSED_ARGS; if (Need(argc, 1)) GR_Text_SetValign(I(a, 0)); }
BUILTIN(F_DrawGetHalign) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(GR_Text_GetHalign()); }
BUILTIN(F_DrawGetValign) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(GR_Text_GetValign()); }
BUILTIN(F_ShaderEnableCornerId) { UNUSED_ARGS; if (Need(argc, 1)) Draw_SetCornerIds(B(a, 0)); }
// Writes a flag of the frame loop directly. It keeps its value until the next call.
BUILTIN(F_DrawEnableDrawevent) { UNUSED_ARGS; if (Need(argc, 1)) Run_DrawEnabled = B(a, 0); }
BUILTIN(F_DrawEnableSvgAA) { UNUSED_ARGS; if (Need(argc, 1)) VectorSprite_AA().svg = B(a, 0); }
BUILTIN(F_DrawEnableSwfAA) { UNUSED_ARGS; if (Need(argc, 1)) VectorSprite_AA().swf = B(a, 0); }
BUILTIN(F_DrawSetSvgAALevel) { UNUSED_ARGS; if (Need(argc, 1)) VectorSprite_AA().svgLevel = std::clamp(F(a, 0), 0.0f, 1.0f); }
BUILTIN(F_DrawSetSwfAALevel) { UNUSED_ARGS; if (Need(argc, 1)) VectorSprite_AA().swfLevel = std::clamp(F(a, 0), 0.0f, 1.0f); }
BUILTIN(F_DrawGetSvgAALevel) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(VectorSprite_AA().svgLevel); }
BUILTIN(F_DrawGetSwfAALevel) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(VectorSprite_AA().swfLevel); }
// Sets the global defined above, which starts as false. The override switch next to it starts as
// true.
BUILTIN(F_DrawEnableSkeletonBlendmodes) { UNUSED_ARGS; if (Need(argc, 1)) SkeletonBlendModes = B(a, 0); }
BUILTIN(F_DrawEnableSkeletonBlendOverride) { UNUSED_ARGS; if (Need(argc, 1)) SkeletonBlendOverride = B(a, 0); }
BUILTIN(F_DrawGetEnableSkeletonBlendmodes)
{
    (void)self, (void)other, (void)argc, (void)a;
    result.AssignBool(SkeletonBlendModes);
}
BUILTIN(F_DrawGetEnableSkeletonBlendOverride)
{
    (void)self, (void)other, (void)argc, (void)a;
    result.AssignBool(SkeletonBlendOverride);
}
BUILTIN(F_DrawGetpixelExt)
{
    UNUSED_ARGS;
    if (!Need(argc, 2)) return;
    // Old contents are released first, then the result is set to 0. That 0 is the answer if
    // GR_GetPixel writes nothing.
    result.Free();
    result.InitReal(0.0);
    GR_GetPixel(I(a, 0), I(a, 1), &result);
}
BUILTIN(F_DrawGetpixel)
{
    // Runs the ext form, including its count check, and then removes the fourth channel from
    // whatever came back.
    F_DrawGetpixelExt(result, self, other, argc, a);
    if (result.Kind() == KIND_NUMBER) {
        // A packed pixel loses its top byte: 0xFF112233 becomes 0x112233, which is 1122867. The
        // value is converted to an unsigned integer first because the mask needs one.
        result.AssignReal(static_cast<double>(static_cast<uint32_t>(result.val) & 0xFFFFFFu));
    } else if (result.Kind() == KIND_ARRAY && result.pArray != nullptr && result.pArray->length > 3) {
        // A pixel returned as an array keeps its first three entries. Arrays of three or fewer are
        // left as they are.
        ArrayBody_Resize(result.pArray, 3);
    }
}
// Does nothing and returns 0, so scripts that call it keep running.
BUILTIN(F_DisplaySetWindowsAlternateSync) { (void)self, (void)other, (void)argc, (void)a; result.AssignReal(0.0); }

// ---- colour makers ----------------------------------------------------------------------------

uint32_t HsvToRgb(float hue, float saturation, float value)
{
    // All three inputs are limited to 0 to 255 first, so the arithmetic below works with fractions
    // between 0 and 1.
    hue = std::clamp(hue, 0.0f, 255.0f);
    saturation = std::clamp(saturation, 0.0f, 255.0f);
    value = std::clamp(value, 0.0f, 255.0f);
    // Scales the hue to degrees: 85 becomes 120 and 255 becomes 360.
    float h = hue * 360.0f / 255.0f;
    // A full turn is the same red as hue 0. Left at 360 it would give sector 6, and the default
    // case would turn a fully saturated colour magenta.
    if (h >= 360.0f) h = 0.0f;
    const float s = saturation / 255.0f;
    const float v = value / 255.0f;
    // The answer for saturation 0: a grey whose three channels equal the value, whatever the hue.
    float r = v, g = v, b = v;
    if (s != 0.0f) {
        // The circle is split into six sectors of 60 degrees, with f as the position inside one.
        // Hue 85 with saturation and value 255 gives sector 2 and f = 0, so p = 0 and t = 0. Case
        // 2 then yields red 0, green 1, blue 0, packed as 0x00FF00.
        const float sector = h / 60.0f;
        const auto i = static_cast<int32_t>(std::trunc(sector));
        const float f = sector - static_cast<float>(i);
        // p is the lowest channel. q falls from v to p across a sector and t rises from p to v,
        // which lets neighbouring sectors meet without a jump.
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        // Covers sector 5, the last one, since the hue stays below 360.
        default: r = v, g = p, b = q; break;
        }
    }
    auto channel = [](float c) {
        // Adding 0.5 before cutting the fraction rounds to the nearest byte: 0.5 gives 127.5 + 0.5
        // = 128. The clamp holds the result within a byte, so no channel can spill into the next.
        return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(std::trunc(c * 255.0f + 0.5f)), 0, 255));
    };
    // Red goes in the low byte and blue in the third. The top byte stays 0.
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

BUILTIN(F_MakeColourRgb)
{
    (void)self, (void)other;
    if (!Need(argc, 3)) return;
    // Added up as doubles with no clamping, so a red of 256 gives the same colour as a green of 1.
    // A blue of 65536 gives 4294967296 here, while Colour_MakeRGB wraps it to 0.
    result.AssignReal(static_cast<double>(I(a, 0)) + static_cast<double>(I(a, 1)) * 256.0 +
                      static_cast<double>(I(a, 2)) * 65536.0);
}
BUILTIN(F_MakeColourHsv)
{
    (void)self, (void)other;
    if (Need(argc, 3)) result.AssignReal(HsvToRgb(F(a, 0), F(a, 1), F(a, 2)));
}
BUILTIN(F_MergeColour)
{
    (void)self, (void)other;
    // The blend factor is passed on as given, without a clamp here.
    if (Need(argc, 3)) result.AssignReal(Colour_Merge(C(a, 0), C(a, 1), F(a, 2)));
}

// ---- screenshots ----------------------------------------------------------------------------

void SaveScreen(const char* file, int32_t x, int32_t y, int32_t w, int32_t h, const char* who)
{
    // The format is filled in by the read and decides below whether the pixels can be written out.
    uint32_t format = 0;
    uint8_t* pixels = GR_D3D_ReadFrameBuffer(x, y, w, h, &format);
    // Without pixels there is nothing to save or free, and no error is reported here.
    if (pixels == nullptr) return;
    // Frees the pixel buffer when the function ends, by the early return for an unsupported format
    // as well as after the file is written.
    struct Owner {
        uint8_t* p;
        ~Owner() { MemoryManager_Free(p); }
    } owner{pixels};
    // The loop below steps through four bytes per pixel and the writer gets the same buffer, so
    // another layout has to be turned away first.
    if (format != SurfaceFormat_RGBA8) {
        ReportRuntimeError("%s() trying to save screen from surface with unsupported format %s", who,
                           GR_Surface_FormatName(format));
        return;
    }
    // Widened before multiplying, so that a large area does not overflow int. Both callers have
    // made sure that width and height are above 0.
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Sets the fourth byte of each pixel, at offsets 3, 7, 11 and so on, to 255. The image is
    // saved opaque whatever alpha the frame buffer held.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
    write_png_file(file, pixels, w, h);
}

BUILTIN(F_ScreenSave)
{
    UNUSED_ARGS;
    if (!Need(argc, 1)) return;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    // An empty rectangle saves nothing and gives no error.
    if (right <= left || bottom <= top) return;
    // The rectangle is held as edges, while the read wants a size: left 100 and right 740 give a
    // width of 640.
    SaveScreen(Arg_GetString(a, 0), left, top, right - left, bottom - top, "screen_save");
}

BUILTIN(F_ScreenSavePart)
{
    UNUSED_ARGS;
    if (!Need(argc, 5)) return;
    const char* file = Arg_GetString(a, 0);
    int32_t x = I(a, 1), y = I(a, 2), w = I(a, 3), h = I(a, 4);
    // A start left of the window is moved to 0 and the width shrinks by the same amount, so the
    // right edge stays put: x = -10 with w = 50 becomes x = 0 with w = 40. The top edge is treated
    // the same way.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    // Cuts the far edges at the window: with x = 600, w = 100 and a window 640 wide, 40 remain.
    // This needs the corrected x, so it follows the steps above.
    w = std::min(w, Window_GetWidth() - x);
    h = std::min(h, Window_GetHeight() - y);
    // Reached with nothing left when the area lies wholly outside the window: x = 700 in a width
    // of 640 gives -60. Nothing is saved then.
    if (w <= 0 || h <= 0) return;
    SaveScreen(file, x, y, w, h, "screen_save_part");
}

// Returns whether the debug overlay wants the mouse, so a script can leave such input to it.
BUILTIN(F_IsMouseOverDebugOverlay) { (void)self, (void)other, (void)argc, (void)a; result.AssignBool(DebugOverlay_WantsMouse()); }
BUILTIN(F_IsKeyboardUsedDebugOverlay)
{
    (void)self, (void)other, (void)argc, (void)a;
    result.AssignBool(DebugOverlay_WantsKeyboard());
}

// ---- text ---------------------------------------------------------------------------------------

BUILTIN(F_DrawText) { UNUSED_ARGS; if (Need(argc, 3)) GR_Text_Draw(F(a, 0), F(a, 1), Arg_GetString(a, 2), -1, -1); }
// Takes arguments 3 and 4 where draw_text passes -1 twice. The other ext text calls differ from
// their plain forms in the same way, which moves their later arguments up by two.
BUILTIN(F_DrawTextExt)
{
    UNUSED_ARGS;
    if (Need(argc, 5)) GR_Text_Draw(F(a, 0), F(a, 1), Arg_GetString(a, 2), I(a, 3), I(a, 4));
}
BUILTIN(F_DrawTextColour)
{
    UNUSED_ARGS;
    // Four colours in arguments 3 to 6, then the alpha. The plain draw_text takes neither.
    if (Need(argc, 8))
        GR_Text_DrawColour(F(a, 0), F(a, 1), Arg_GetString(a, 2), -1, -1, C(a, 3), C(a, 4), C(a, 5), C(a, 6), F(a, 7));
}
BUILTIN(F_DrawTextExtColour)
{
    UNUSED_ARGS;
    if (Need(argc, 10))
        GR_Text_DrawColour(F(a, 0), F(a, 1), Arg_GetString(a, 2), I(a, 3), I(a, 4), C(a, 5), C(a, 6), C(a, 7), C(a, 8),
                           F(a, 9));
}
BUILTIN(F_DrawTextTransformed)
{
    UNUSED_ARGS;
    if (Need(argc, 6)) GR_Text_DrawTransformed(F(a, 0), F(a, 1), Arg_GetString(a, 2), -1, -1, F(a, 3), F(a, 4), F(a, 5));
}
BUILTIN(F_DrawTextExtTransformed)
{
    UNUSED_ARGS;
    if (Need(argc, 8))
        GR_Text_DrawTransformed(F(a, 0), F(a, 1), Arg_GetString(a, 2), I(a, 3), I(a, 4), F(a, 5), F(a, 6), F(a, 7));
}
BUILTIN(F_DrawTextTransformedColour)
{
    UNUSED_ARGS;
    // Combines both variants: the three transform values come first, in arguments 3 to 5, then
    // four colours and the alpha. The ext form starts the same run at argument 5.
    if (Need(argc, 11))
        GR_Text_DrawTransformedColour(F(a, 0), F(a, 1), Arg_GetString(a, 2), -1, -1, F(a, 3), F(a, 4), F(a, 5), C(a, 6),
                                      C(a, 7), C(a, 8), C(a, 9), F(a, 10));
}
BUILTIN(F_DrawTextExtTransformedColour)
{
    UNUSED_ARGS;
    if (Need(argc, 13))
        GR_Text_DrawTransformedColour(F(a, 0), F(a, 1), Arg_GetString(a, 2), I(a, 3), I(a, 4), F(a, 5), F(a, 6),
                                      F(a, 7), C(a, 8), C(a, 9), C(a, 10), C(a, 11), F(a, 12));
}

// ---- sprites ----------------------------------------------------------------------------------

// The sprite of argument 0, reporting a missing one with the message given
// (null: "Unable to render sprite %d\n").
CSprite* SpriteArg(Args a, const char* missing)
{
    // Takes the sprite as a typed reference or an index. The index is kept in a variable because
    // the default error message prints it.
    const int32_t index = Arg_GetRefIndex(a, 0, RefType_Sprite, Sprite_Count(), nullptr, true, false);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) {
        // The given message is printed through "%s", so a percent sign in it is not taken as a
        // format. The default text has the index to fill in.
        if (missing != nullptr) ReportRuntimeError("%s", missing);
        else ReportRuntimeError("Unable to render sprite %d\n", index);
    }
    return sprite;
}

// A negative image stands for the current image of the calling instance. When self is no instance
// the negative number is passed on without an error, unlike in Draw_Entries.cpp, where Resolve
// reports it and draws nothing.
float ImageArg(CInstance* self, Args a)
{
    const float image = F(a, 1);
    if (image < 0.0f && IsDrawInstance(self)) return self->GetImageIndex();
    return image;
}

// Refuses sprite kinds that a call cannot draw and names the call in the error. Skeleton sprites
// are refused in each case, vector and SWF sprites only when checkVector is set. The sprite must
// not be null.
bool KindAllowed(const CSprite* sprite, const char* name, bool checkVector)
{
    if (checkVector && (sprite->GetKind() == SPRITE_KIND_SWF || sprite->GetKind() == SPRITE_KIND_VECTOR)) {
        ReportRuntimeError("%s: not supported for vector sprites", name);
        return false;
    }
    if (sprite->GetKind() == SPRITE_KIND_SKELETON) {
        ReportRuntimeError("%s: not supported for skeleton based sprites", name);
        return false;
    }
    return true;
}

BUILTIN(F_DrawSprite)
{
    UNUSED_ARGS;
    if (!Need(argc, 4)) return;
    // No KindAllowed here or in draw_sprite_ext, so vector and skeleton sprites go on to the
    // sprite's own drawing.
    if (CSprite* s = SpriteArg(a, nullptr)) s->DrawSimple(ImageArg(self, a), F(a, 2), F(a, 3));
}
BUILTIN(F_DrawSpriteExt)
{
    UNUSED_ARGS;
    if (!Need(argc, 9)) return;
    if (CSprite* s = SpriteArg(a, nullptr))
        s->Draw(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), C(a, 7) & 0xFFFFFFu, F(a, 8));
}
BUILTIN(F_DrawSpriteGeneral)
{
    UNUSED_ARGS;
    if (!Need(argc, 16)) return;
    CSprite* s = SpriteArg(a, nullptr);
    // The null test has to come first, because KindAllowed reads the sprite's kind. Both failures
    // have already been reported by then.
    if (s == nullptr || !KindAllowed(s, "draw_sprite_general", true)) return;
    // Arguments 11 to 14, one colour per corner. They are collected in an array because
    // DrawGeneral takes them together, with the alpha after them in argument 15.
    const uint32_t colours[4] = {C(a, 11), C(a, 12), C(a, 13), C(a, 14)};
    s->DrawGeneral(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9), F(a, 10),
                   colours, F(a, 15));
}
BUILTIN(F_DrawSpritePart)
{
    UNUSED_ARGS;
    if (!Need(argc, 8)) return;
    CSprite* s = SpriteArg(a, nullptr);
    if (s == nullptr || !KindAllowed(s, "draw_sprite_part", true)) return;
    // The form without scale, colour or alpha: scale 1, white, and the alpha of the current draw
    // settings. The ext form takes these from arguments 8 to 11.
    s->DrawPart(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), 1.0f, 1.0f, 0xFFFFFF,
                Draw_GetAlpha());
}
BUILTIN(F_DrawSpritePartExt)
{
    UNUSED_ARGS;
    if (!Need(argc, 12)) return;
    CSprite* s = SpriteArg(a, nullptr);
    if (s == nullptr || !KindAllowed(s, "draw_sprite_part_ext", true)) return;
    s->DrawPart(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9), C(a, 10),
                F(a, 11));
}
BUILTIN(F_DrawSpritePos)
{
    UNUSED_ARGS;
    if (!Need(argc, 11)) return;
    CSprite* s = SpriteArg(a, "Trying to draw non-existing sprite.");
    if (s == nullptr || !KindAllowed(s, "draw_sprite_pos", true)) return;
    // Arguments 2 to 9 as four x and y pairs, one for each corner. There is no colour argument, so
    // white is passed, and argument 10 is the alpha.
    const float corners[8] = {F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9)};
    s->DrawPos(ImageArg(self, a), corners, 0xFFFFFF, F(a, 10));
}
BUILTIN(F_DrawSpriteStretched)
{
    UNUSED_ARGS;
    if (!Need(argc, 6)) return;
    CSprite* s = SpriteArg(a, nullptr);
    // The false lets vector and SWF sprites through, as the tiled calls below do. Only skeleton
    // sprites are refused.
    if (s == nullptr || !KindAllowed(s, "draw_sprite_stretched", false)) return;
    s->DrawStretched(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), 0xFFFFFF, Draw_GetAlpha());
}
BUILTIN(F_DrawSpriteStretchedExt)
{
    UNUSED_ARGS;
    if (!Need(argc, 8)) return;
    CSprite* s = SpriteArg(a, nullptr);
    if (s == nullptr || !KindAllowed(s, "draw_sprite_stretched_ext", false)) return;
    s->DrawStretched(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), F(a, 7));
}
BUILTIN(F_DrawSpriteTiled)
{
    UNUSED_ARGS;
    if (!Need(argc, 4)) return;
    CSprite* s = SpriteArg(a, nullptr);
    // The tiles are laid over the room's width and height, so outside a room nothing is drawn.
    // That case gives no error.
    if (s == nullptr || !KindAllowed(s, "draw_sprite_tiled", false) || CurrentRoom == nullptr) return;
    s->DrawTiled(ImageArg(self, a), F(a, 2), F(a, 3), 1.0f, 1.0f, true, true, 0.0f, 0.0f,
                 static_cast<float>(CurrentRoom->m_Width), static_cast<float>(CurrentRoom->m_Height), 0xFFFFFF,
                 Draw_GetAlpha());
}
BUILTIN(F_DrawSpriteTiledExt)
{
    UNUSED_ARGS;
    if (!Need(argc, 8)) return;
    CSprite* s = SpriteArg(a, nullptr);
    if (s == nullptr || !KindAllowed(s, "draw_sprite_tiled_ext", false) || CurrentRoom == nullptr) return;
    s->DrawTiled(ImageArg(self, a), F(a, 2), F(a, 3), F(a, 4), F(a, 5), true, true, 0.0f, 0.0f,
                 static_cast<float>(CurrentRoom->m_Width), static_cast<float>(CurrentRoom->m_Height), C(a, 6), F(a, 7));
}
BUILTIN(F_DrawSelf)
{
    (void)result, (void)other, (void)argc, (void)a;
    // Does the same as Draw_Self in Draw_Entries.cpp, which compiled scripts call directly. A
    // change to one has to be made in the other, or the two ways of calling draw_self will differ.
    if (!IsDrawInstance(self)) {
        ReportRuntimeError("draw_self() can only be called from an instance\n");
        return;
    }
    CSprite* sprite = Sprite_Get(self->i_spriteindex);
    if (sprite == nullptr) return;
    const float image = self->GetImageIndex() + self->i_frameAdvance;
    // Cleared after it went into the image, so a further draw_self does not add the advance a
    // second time. An instance without a sprite returned earlier and keeps it.
    self->i_frameAdvance = 0.0f;
    sprite->Draw(image, self->i_x, self->i_y, self->i_imagescalex, self->i_imagescaley, self->i_imageangle,
                 self->i_imageblend, self->i_imagealpha);
}

// ---- surfaces --------------------------------------------------------------------------------

bool SurfaceArg(Args a, int32_t* id)
{
    *id = Arg_GetRefChecked(a, 0, RefType_Surface, nullptr, true, false);
    // The id is written before this test, so the caller's variable changes even on failure.
    // Callers use it only when this function returns true.
    if (GR_Surface_Exists(*id)) return true;
    ReportRuntimeError("Trying to use non-existing surface.");
    return false;
}

BUILTIN(F_DrawSurface)
{
    UNUSED_ARGS;
    int32_t id = -1;
    // The order of the two tests matters: SurfaceArg reads argument 0, which Need has to confirm
    // first.
    if (Need(argc, 3) && SurfaceArg(a, &id)) GR_Surface_Draw(id, F(a, 1), F(a, 2));
}
BUILTIN(F_DrawSurfaceExt)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (Need(argc, 8) && SurfaceArg(a, &id))
        GR_Surface_DrawExt(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), F(a, 7));
}
BUILTIN(F_DrawSurfaceGeneral)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (!Need(argc, 15) || !SurfaceArg(a, &id)) return;
    // Arguments 10 to 13, one less than in draw_sprite_general, because a surface has no image
    // index.
    const uint32_t colours[4] = {C(a, 10), C(a, 11), C(a, 12), C(a, 13)};
    GR_Surface_DrawGeneral(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9), colours,
                           F(a, 14));
}
BUILTIN(F_DrawSurfacePart)
{
    UNUSED_ARGS;
    int32_t id = -1;
    // Scale 1, white and the current draw alpha fill the places that draw_surface_part_ext reads
    // from arguments 7 to 10.
    if (Need(argc, 7) && SurfaceArg(a, &id))
        GR_Surface_DrawPartExt(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), 1.0f, 1.0f, 0xFFFFFF,
                               Draw_GetAlpha());
}
BUILTIN(F_DrawSurfacePartExt)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (Need(argc, 11) && SurfaceArg(a, &id))
        GR_Surface_DrawPartExt(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), C(a, 9),
                               F(a, 10));
}
BUILTIN(F_DrawSurfaceStretched)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (Need(argc, 5) && SurfaceArg(a, &id))
        GR_Surface_DrawStretchedExt(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), 0xFFFFFF, Draw_GetAlpha());
}
BUILTIN(F_DrawSurfaceStretchedExt)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (Need(argc, 7) && SurfaceArg(a, &id))
        GR_Surface_DrawStretchedExt(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), F(a, 6));
}
BUILTIN(F_DrawSurfaceTiled)
{
    UNUSED_ARGS;
    int32_t id = -1;
    // The room is tested last, so a missing surface is still reported outside a room. With a valid
    // surface and no room, the call draws nothing and stays silent.
    if (Need(argc, 3) && SurfaceArg(a, &id) && CurrentRoom != nullptr)
        GR_Surface_DrawTiled(id, F(a, 1), F(a, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f,
                             static_cast<float>(CurrentRoom->m_Width), static_cast<float>(CurrentRoom->m_Height),
                             0xFFFFFF, Draw_GetAlpha());
}
BUILTIN(F_DrawSurfaceTiledExt)
{
    UNUSED_ARGS;
    int32_t id = -1;
    if (Need(argc, 7) && SurfaceArg(a, &id) && CurrentRoom != nullptr)
        GR_Surface_DrawTiled(id, F(a, 1), F(a, 2), F(a, 3), F(a, 4), true, true, 0.0f, 0.0f,
                             static_cast<float>(CurrentRoom->m_Width), static_cast<float>(CurrentRoom->m_Height),
                             C(a, 5), F(a, 6));
}

#undef UNUSED_ARGS
#undef BUILTIN

// A script name with its function. One function may appear under several names.
struct Entry {
    const char* name;
    TRoutine function;
};

// Searched from the top by Draw_FindBuiltin. Calls with colour in their name are listed under both
// spellings, and a new one needs both rows, since the lookup does not translate between them.
const Entry Table[] = {
    {"draw_point", F_DrawPoint}, {"draw_point_colour", F_DrawPointColour}, {"draw_point_color", F_DrawPointColour},
    {"draw_line", F_DrawLine}, {"draw_line_colour", F_DrawLineColour}, {"draw_line_color", F_DrawLineColour},
    {"draw_line_width", F_DrawLineWidth}, {"draw_line_width_colour", F_DrawLineWidthColour},
    {"draw_line_width_color", F_DrawLineWidthColour}, {"draw_arrow", F_DrawArrow}, {"draw_rectangle", F_DrawRectangle},
    {"draw_rectangle_colour", F_DrawRectangleColour}, {"draw_rectangle_color", F_DrawRectangleColour},
    {"draw_roundrect", F_DrawRoundrect}, {"draw_roundrect_colour", F_DrawRoundrectColour},
    {"draw_roundrect_color", F_DrawRoundrectColour}, {"draw_roundrect_ext", F_DrawRoundrectExt},
    {"draw_roundrect_colour_ext", F_DrawRoundrectColourExt}, {"draw_roundrect_color_ext", F_DrawRoundrectColourExt},
    {"draw_ellipse", F_DrawEllipse}, {"draw_ellipse_colour", F_DrawEllipseColour},
    {"draw_ellipse_color", F_DrawEllipseColour}, {"draw_circle", F_DrawCircle}, {"draw_circle_colour", F_DrawCircleColour},
    {"draw_circle_color", F_DrawCircleColour}, {"draw_triangle", F_DrawTriangle},
    {"draw_triangle_colour", F_DrawTriangleColour}, {"draw_triangle_color", F_DrawTriangleColour},
    {"draw_button", F_DrawButton}, {"draw_healthbar", F_DrawHealthbar}, {"draw_path", F_DrawPath},
    {"draw_clear", F_DrawClear}, {"draw_clear_alpha", F_DrawClearAlpha}, {"draw_clear_depth", F_DrawClearDepth},
    {"draw_clear_stencil", F_DrawClearStencil}, {"draw_clear_ext", F_DrawClearExt},
    {"draw_primitive_begin", F_DrawPrimitiveBegin}, {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture},
    {"draw_vertex", F_DrawVertex}, {"draw_vertex_colour", F_DrawVertexColour}, {"draw_vertex_color", F_DrawVertexColour},
    {"draw_vertex_texture", F_DrawVertexTexture}, {"draw_vertex_texture_colour", F_DrawVertexTextureColour},
    {"draw_vertex_texture_color", F_DrawVertexTextureColour}, {"draw_primitive_end", F_DrawPrimitiveEnd},
    {"draw_set_colour", F_DrawSetColour}, {"draw_set_color", F_DrawSetColour}, {"draw_get_colour", F_DrawGetColour},
    {"draw_get_color", F_DrawGetColour}, {"draw_set_alpha", F_DrawSetAlpha}, {"draw_get_alpha", F_DrawGetAlpha},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision}, {"draw_get_circle_precision", F_DrawGetCirclePrecision},
    {"draw_set_font", F_DrawSetFont}, {"draw_get_font", F_DrawGetFont}, {"draw_set_halign", F_DrawSetHalign},
    {"draw_set_valign", F_DrawSetValign}, {"draw_get_halign", F_DrawGetHalign}, {"draw_get_valign", F_DrawGetValign},
    {"shader_enable_corner_id", F_ShaderEnableCornerId}, {"draw_enable_drawevent", F_DrawEnableDrawevent},
    {"draw_enable_svg_aa", F_DrawEnableSvgAA}, {"draw_enable_swf_aa", F_DrawEnableSwfAA},
    {"draw_set_svg_aa_level", F_DrawSetSvgAALevel}, {"draw_set_swf_aa_level", F_DrawSetSwfAALevel},
    {"draw_get_svg_aa_level", F_DrawGetSvgAALevel}, {"draw_get_swf_aa_level", F_DrawGetSwfAALevel},
    {"draw_enable_skeleton_blendmodes", F_DrawEnableSkeletonBlendmodes},
    {"draw_enable_skeleton_blend_override", F_DrawEnableSkeletonBlendOverride},
    {"draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendmodes},
    {"draw_get_enable_skeleton_blend_override", F_DrawGetEnableSkeletonBlendOverride},
    {"draw_getpixel", F_DrawGetpixel}, {"draw_getpixel_ext", F_DrawGetpixelExt},
    {"display_set_windows_alternate_sync", F_DisplaySetWindowsAlternateSync},
    {"make_colour_rgb", F_MakeColourRgb}, {"make_color_rgb", F_MakeColourRgb}, {"make_colour_hsv", F_MakeColourHsv},
    {"make_color_hsv", F_MakeColourHsv}, {"merge_colour", F_MergeColour}, {"merge_color", F_MergeColour},
    {"screen_save", F_ScreenSave}, {"screen_save_part", F_ScreenSavePart},
    {"is_mouse_over_debug_overlay", F_IsMouseOverDebugOverlay},
    {"is_keyboard_used_debug_overlay", F_IsKeyboardUsedDebugOverlay},
    {"draw_text", F_DrawText}, {"draw_text_ext", F_DrawTextExt}, {"draw_text_colour", F_DrawTextColour},
    {"draw_text_color", F_DrawTextColour}, {"draw_text_ext_colour", F_DrawTextExtColour},
    {"draw_text_ext_color", F_DrawTextExtColour}, {"draw_text_transformed", F_DrawTextTransformed},
    {"draw_text_ext_transformed", F_DrawTextExtTransformed},
    {"draw_text_transformed_colour", F_DrawTextTransformedColour},
    {"draw_text_transformed_color", F_DrawTextTransformedColour},
    {"draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour},
    {"draw_text_ext_transformed_color", F_DrawTextExtTransformedColour},
    {"draw_self", F_DrawSelf}, {"draw_sprite", F_DrawSprite}, {"draw_sprite_ext", F_DrawSpriteExt},
    {"draw_sprite_pos", F_DrawSpritePos}, {"draw_sprite_stretched", F_DrawSpriteStretched},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt}, {"draw_sprite_part", F_DrawSpritePart},
    {"draw_sprite_part_ext", F_DrawSpritePartExt}, {"draw_sprite_general", F_DrawSpriteGeneral},
    {"draw_sprite_tiled", F_DrawSpriteTiled}, {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt},
    {"draw_surface", F_DrawSurface}, {"draw_surface_ext", F_DrawSurfaceExt},
    {"draw_surface_stretched", F_DrawSurfaceStretched}, {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt},
    {"draw_surface_part", F_DrawSurfacePart}, {"draw_surface_part_ext", F_DrawSurfacePartExt},
    {"draw_surface_general", F_DrawSurfaceGeneral}, {"draw_surface_tiled", F_DrawSurfaceTiled},
    {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt},
};

} // namespace

// Returns the first row whose name matches exactly, including case. A name that is not listed
// gives null, and the name itself must not be null because strcmp reads it.
TRoutine Draw_FindBuiltin(const char* name)
{
    for (const Entry& e : Table)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

// Makes the converter in the unnamed namespace callable from other source files, with the same
// clamping and rounding as make_colour_hsv.
uint32_t Colour_MakeHSV(float hue, float saturation, float value)
{
    return HsvToRgb(hue, saturation, value);
}
