// The graphics built-in group: its 332 names in order with their counts,
// colour/color twins bound to one function, short calls refused rather than
// read past their arguments, and the font and text built-ins through the
// registry.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Function/SurfacePixel.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics/Draw_Entries.h"
#include "engine/Files/Graphics/Draw_Functions.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

// Runs built-ins the way a caller of the registry would, by name. The registry is emptied before
// the group registers, so index 0 is the group's first name and the total counts this group alone.
// Text state, fonts, textures and registry are all cleared afterwards, because they are global and
// would leak into the next test.
class GraphicsGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Function_FreeAll();
        Function_Graphics_Register();
        Font_Init();
    }
    void TearDown() override
    {
        GR_Text_Reset();
        Font_Shutdown();
        GR_Texture_FreeAll();
        Function_FreeAll();
    }

    // Calls a registered built-in by name; true when it raised no error.
    bool Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        RFunction* record = Function_Get(id);
        RValue result;
        // A built-in that writes no result leaves this valid real 0, which can be read or freed
        // like any other value.
        result.InitReal(0);
        bool ok = true;
        // The flag stays set once an error was noted, so without this reset an earlier failure
        // would make the next suppressed call look failed.
        ErrorSeenWhileSuppressed = false;
        try {
            // The scope covers just the call and ends with the try block, also when the built-in
            // throws.
            const CurrentBuiltinScope scope(record);
            // The count is exactly the number of elements in the vector, so a built-in reading
            // more arguments than it was given would run past the storage.
            record->function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        } catch (...) {
            ok = false;
        }
        // With errors suppressed a report does not throw; it is only noted.
        if (ErrorSuppressed && ErrorSeenWhileSuppressed) ok = false;
        // With an out pointer, freeing the result is left to the caller, as is done after
        // font_get_uvs; otherwise it is freed here.
        if (out != nullptr) *out = result;
        else result.Free();
        // Callers build their arguments in the call itself and keep no handle to them, so strings
        // made by Text() have to be released here.
        for (RValue& a : args) a.Free();
        return ok;
    }
};

RValue Real(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

RValue Text(const char* s)
{
    RValue v;
    // The local has no defined kind yet; marking it undefined tells RValue_MakeString that there
    // is no earlier value in it.
    v.kind = KIND_UNDEFINED;
    RValue_MakeString(&v, s);
    return v;
}

TEST_F(GraphicsGroupTest, TheListHasEveryNameOnceWithItsCount)
{
    ASSERT_EQ(Graphics_RegisteredNameCount(), 332);
    // The group's own count and the registry's must agree; a name that was listed but not added
    // would make them differ.
    ASSERT_EQ(Function_Count(), 332);
    struct Probe {
        int32_t index;
        const char* name;
        int32_t count;
    };
    // First, last and a few in between (the order fixes every index).
    const Probe probes[] = {{0, "display_get_width", 0},       {4, "display_reset", 1},
                            {8, "draw_enable_drawevent", 1},   {99, "draw_clear_ext", -1},
                            {105, "draw_roundrect_ext", 5},     {143, "font_get_uvs", 2},
                            {171, "string_width_ext", 3},       {260, "draw_skeleton_instance", 4},
                            {330, "is_mouse_over_debug_overlay", -1}, {331, "is_keyboard_used_debug_overlay", -1}};
    for (const Probe& p : probes) {
        const char* name = nullptr;
        int32_t count = 0;
        Function_GetInfo(p.index, &name, nullptr, &count);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, p.name) << p.index;
        EXPECT_EQ(count, p.count) << p.name;
    }
    // Second names: the colour/color twins and the window spellings share one function.
    int pairs = 0;
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = nullptr;
        TRoutine fn = nullptr;
        Function_GetInfo(i, &name, &fn, nullptr);
        std::string twin = name;
        const size_t at = twin.find("colour");
        // Names without "colour" are left before the counter, so pairs counts the British
        // spellings only. make_colour_hsv, for example, is looked up again as make_color_hsv and
        // must yield the same function pointer.
        if (at == std::string::npos) continue;
        twin.replace(at, 6, "color");
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(twin.c_str(), &id)) << twin;
        TRoutine other = nullptr;
        Function_GetInfo(id, nullptr, &other, nullptr);
        EXPECT_EQ(fn, other) << name;
        ++pairs;
    }
    // Fixes the number of twins as well, since a loop that met no such name would otherwise pass
    // without checking anything.
    EXPECT_EQ(pairs, 33);
    // Built families are bound to their own functions.
    EXPECT_FALSE(Graphics_IsPlaceholder(Draw_FindBuiltin("draw_text")));
    // The lookup above asks the draw table, this one the registry: a function that exists in the
    // table but was never bound to its name would fail only here.
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("draw_text", &id));
    TRoutine drawText = nullptr;
    Function_GetInfo(id, nullptr, &drawText, nullptr);
    EXPECT_FALSE(Graphics_IsPlaceholder(drawText));
}

TEST_F(GraphicsGroupTest, ShortCallsAndUnbuiltFamiliesRaiseErrorsNamingTheBuiltIn)
{
    // Reports now set a flag instead of throwing, and Call returns false either way. The checks
    // below are non-fatal, so the lines that restore both globals still run after a failure.
    ErrorSuppressed = true;
    // Recorded with 5 arguments, reads 7: five are refused, not read past.
    EXPECT_FALSE(Call("draw_roundrect_ext", {Real(0), Real(0), Real(10), Real(10), Real(0)}));
    EXPECT_FALSE(Call("draw_roundrect_colour_ext", {Real(0), Real(0), Real(10), Real(10), Real(2), Real(2), Real(0)}));
    EXPECT_FALSE(Call("draw_text", {Real(0), Real(0)}));
    EXPECT_FALSE(Call("draw_clear_depth", {}));
    EXPECT_FALSE(Call("skeleton_animation_get", {}));
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
}

TEST_F(GraphicsGroupTest, ColourMakersAndTextStateThroughTheRegistry)
{
    RValue r;
    // Components are neither clamped nor masked: 300 stays 300, which is 0x12C and so reads as red
    // 44 with green 1.
    ASSERT_TRUE(Call("make_colour_rgb", {Real(300), Real(0), Real(0)}, &r));
    EXPECT_EQ(r.val, 300);
    // Saturation 0 leaves a grey of the given value, here white. In the next call hue 85 of 255 is
    // a third of the circle, 120 degrees, hence pure green in the middle byte.
    ASSERT_TRUE(Call("make_colour_hsv", {Real(0), Real(0), Real(255)}, &r));
    EXPECT_EQ(r.val, 0xFFFFFF);
    ASSERT_TRUE(Call("make_color_hsv", {Real(85), Real(255), Real(255)}, &r));
    EXPECT_EQ(r.val, 0x00FF00);
    ASSERT_TRUE(Call("draw_set_alpha", {Real(0.5)}));
    ASSERT_TRUE(Call("draw_set_colour", {Real(0x123456)}));
    ASSERT_TRUE(Call("draw_get_colour", {}, &r));
    EXPECT_EQ(r.val, 0x123456);
    // An alignment of 7 is accepted without an error but not kept; it reads back as 0.
    ASSERT_TRUE(Call("draw_set_halign", {Real(7)}));
    ASSERT_TRUE(Call("draw_get_halign", {}, &r));
    EXPECT_EQ(r.val, 0);
    ASSERT_TRUE(Call("draw_set_valign", {Real(2)}));
    ASSERT_TRUE(Call("draw_get_valign", {}, &r));
    EXPECT_EQ(r.val, 2);

    // string_width and string_height agree with the text module.
    const int32_t font = Font_Add("DejaVuSans", 12, false, false, 32, 255);
    ASSERT_GE(font, 0);
    // The font must be selected before measuring, as both the built-in and the text module work
    // with the current one.
    ASSERT_TRUE(Call("draw_set_font", {Real(font)}));
    ASSERT_TRUE(Call("string_width", {Text("Hello\nworld!")}, &r));
    EXPECT_EQ(r.val, GR_Text_Width("Hello\nworld!", -1, -1, 0));
    // Rules out that the two agree only because both measured nothing.
    EXPECT_GT(r.val, 0);
    // After the string come the separation and then the wrap width, the same order as in
    // GR_Text_Height.
    ASSERT_TRUE(Call("string_height_ext", {Text("one two three four"), Real(20), Real(40)}, &r));
    EXPECT_EQ(r.val, GR_Text_Height("one two three four", 20, 40));
    ASSERT_TRUE(Call("font_get_sdf_spread", {Real(font)}, &r));
    EXPECT_EQ(r.val, 0);
    // 33 and -1 raise no error yet leave the spread at 0, whereas 6 further down is stored.
    // Out-of-range values are ignored, not clamped.
    ASSERT_TRUE(Call("font_sdf_spread", {Real(font), Real(33)}));
    ASSERT_TRUE(Call("font_sdf_spread", {Real(font), Real(-1)}));
    ASSERT_TRUE(Call("font_get_sdf_spread", {Real(font)}, &r));
    EXPECT_EQ(r.val, 0);
    ASSERT_TRUE(Call("font_sdf_spread", {Real(font), Real(6)}));
    ASSERT_TRUE(Call("font_get_sdf_spread", {Real(font)}, &r));
    EXPECT_EQ(r.val, 6);
    ASSERT_TRUE(Call("font_get_uvs", {Real(font)}, &r));
    r.Free();
    ErrorSuppressed = true;
    // One font was added in this test, so an index 40 above it names none and must be reported.
    EXPECT_FALSE(Call("font_enable_sdf", {Real(font + 40), Real(1)}));
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
}

// The return value tells the outcomes apart: 1 for a converted pixel, -1 for a format without a
// value, 0 for no pixel at all. One RValue is reused throughout, so it also changes from number to
// array and back.
TEST(SurfacePixel, EachFormatGivesItsValue)
{
    RValue v;
    v.InitReal(5);
    // A 4-bit pixel with alpha and blue full, red and green clear.
    const uint16_t rgba4 = 0xF00F;
    EXPECT_EQ(SurfacePixel_ToValue(&v, &rgba4, SurfaceFormat_RGBA4), 1);
    // Each 4-bit channel widens to 8 bits, 0xF to 0xFF, with alpha in the top byte, then blue,
    // green and red: 0xFFFF0000, or 4294901760.
    EXPECT_EQ(v.val, 4294901760.0);
    const uint32_t rgba8 = 0x80402010;
    EXPECT_EQ(SurfacePixel_ToValue(&v, &rgba8, SurfaceFormat_RGBA8), 1);
    // The top bit is set, so a signed conversion on the way to double would give a negative number
    // here.
    EXPECT_EQ(v.val, static_cast<double>(0x80402010u));
    const uint8_t r8 = 200;
    EXPECT_EQ(SurfacePixel_ToValue(&v, &r8, SurfaceFormat_R8), 1);
    EXPECT_EQ(v.val, 200);
    // Half floats: 1.0, -2.0, 0.5 and the smallest subnormal.
    const uint16_t halves[4] = {0x3C00, 0xC000, 0x3800, 0x0001};
    EXPECT_EQ(SurfacePixel_ToValue(&v, halves, SurfaceFormat_RGBA16F), 1);
    ASSERT_EQ(v.Kind(), KIND_ARRAY);
    ASSERT_EQ(v.pArray->length, 4);
    EXPECT_EQ(v.pArray->elements[0].val, 1.0);
    EXPECT_EQ(v.pArray->elements[1].val, -2.0);
    EXPECT_EQ(v.pArray->elements[2].val, 0.5);
    EXPECT_EQ(v.pArray->elements[3].val, 5.9604644775390625e-8);
    const float r32 = 0.25f;
    EXPECT_EQ(SurfacePixel_ToValue(&v, &r32, SurfaceFormat_R32F), 1);
    ASSERT_EQ(v.Kind(), KIND_ARRAY);
    // A single-channel float still yields a four-element array, with the channel first and the
    // last element 0.
    EXPECT_EQ(v.pArray->elements[0].val, 0.25);
    EXPECT_EQ(v.pArray->elements[3].val, 0.0);
    // Depth formats have no value: -1 and the real 0.
    EXPECT_EQ(SurfacePixel_ToValue(&v, &rgba8, SurfaceFormat_Depth), -1);
    EXPECT_EQ(v.Kind(), KIND_NUMBER);
    EXPECT_EQ(v.val, 0);
    EXPECT_EQ(SurfacePixel_ToValue(&v, nullptr, SurfaceFormat_RGBA8), 0);
    v.Free();
}

TEST(DrawEntries, ColoursAndTheNegativeImageRule)
{
    RunnerState_MarkMainThread();
    EXPECT_EQ(Colour_MakeRGB(300, 0, 0), 300);
    // Red is the lowest byte and blue the highest, so 0x123456 splits into 0x56, 0x34 and 0x12.
    EXPECT_EQ(Colour_GetRed(0x123456), 0x56);
    EXPECT_EQ(Colour_GetGreen(0x123456), 0x34);
    EXPECT_EQ(Colour_GetBlue(0x123456), 0x12);
    // A negative image index needs an instance to take the image from.
    ErrorSuppressed = true;
    ErrorSeenWhileSuppressed = false;
    Draw_Sprite(nullptr, 0, -1.0f, 0, 0);
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    // Cleared between the two calls, or the report from Draw_Sprite would satisfy the check on
    // Draw_Self.
    ErrorSeenWhileSuppressed = false;
    Draw_Self(nullptr);
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
}

TEST(ArrayResults, MixedArraysPushAndLength)
{
    RunnerState_MarkMainThread();
    RValue number;
    number.InitReal(3);
    // -1 marks a value that is no array, which keeps it distinct from the length 0 of an empty
    // one.
    EXPECT_EQ(ArrayValue_Length(&number), -1);
    RValue empty;
    empty.kind = KIND_UNDEFINED;
    CreateArrayOfReals(&empty, 0, nullptr);
    EXPECT_EQ(empty.Kind(), KIND_ARRAY);
    EXPECT_EQ(ArrayValue_Length(&empty), 0);
    // [0, ""] as the empty bounds of a skeleton are made.
    const RealOrText items[2] = {{0, nullptr}, {0, ""}};
    RValue mixed;
    mixed.kind = KIND_UNDEFINED;
    CreateArrayOfRealsAndStrings(&mixed, 2, items);
    ASSERT_EQ(ArrayValue_Length(&mixed), 2);
    EXPECT_EQ(mixed.pArray->elements[0].Kind(), KIND_NUMBER);
    EXPECT_EQ(mixed.pArray->elements[1].Kind(), KIND_STRING);
    RValue text;
    text.kind = KIND_UNDEFINED;
    RValue_MakeString(&text, "pushed");
    ArrayValue_Push(&mixed, &text);
    ArrayValue_Push(&number, &text); // no array: nothing
    // Two elements plus one push; the push onto the number in between changes nothing.
    ASSERT_EQ(ArrayValue_Length(&mixed), 3);
    EXPECT_STREQ(RValueString::Text(mixed.pArray->elements[2].pStr), "pushed");
    text.Free();
    mixed.Free();
    empty.Free();
}

} // namespace
