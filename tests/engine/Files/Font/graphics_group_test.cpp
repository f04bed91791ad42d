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
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Draw_Functions.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/RunnerState.h"

namespace {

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
        result.InitReal(0);
        bool ok = true;
        ErrorSeenWhileSuppressed = false;
        try {
            const CurrentBuiltinScope scope(record);
            record->function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        } catch (...) {
            ok = false;
        }
        // With errors suppressed a report does not throw; it is only noted.
        if (ErrorSuppressed && ErrorSeenWhileSuppressed) ok = false;
        if (out != nullptr) *out = result;
        else result.Free();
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
    v.kind = KIND_UNDEFINED;
    RValue_MakeString(&v, s);
    return v;
}

TEST_F(GraphicsGroupTest, TheListHasEveryNameOnceWithItsCount)
{
    ASSERT_EQ(Graphics_RegisteredNameCount(), 332);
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
        if (at == std::string::npos) continue;
        twin.replace(at, 6, "color");
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(twin.c_str(), &id)) << twin;
        TRoutine other = nullptr;
        Function_GetInfo(id, nullptr, &other, nullptr);
        EXPECT_EQ(fn, other) << name;
        ++pairs;
    }
    EXPECT_EQ(pairs, 33);
    // Built families are bound to their own functions.
    EXPECT_FALSE(Graphics_IsPlaceholder(Draw_FindBuiltin("draw_text")));
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("draw_text", &id));
    TRoutine drawText = nullptr;
    Function_GetInfo(id, nullptr, &drawText, nullptr);
    EXPECT_FALSE(Graphics_IsPlaceholder(drawText));
}

TEST_F(GraphicsGroupTest, ShortCallsAndUnbuiltFamiliesRaiseErrorsNamingTheBuiltIn)
{
    ErrorSuppressed = true;
    // Recorded with 5 arguments, reads 7: five are refused, not read past.
    EXPECT_FALSE(Call("draw_roundrect_ext", {Real(0), Real(0), Real(10), Real(10), Real(0)}));
    EXPECT_FALSE(Call("draw_roundrect_colour_ext", {Real(0), Real(0), Real(10), Real(10), Real(2), Real(2), Real(0)}));
    EXPECT_FALSE(Call("draw_text", {Real(0), Real(0)}));
    EXPECT_FALSE(Call("draw_clear_depth", {}));
    EXPECT_FALSE(Call("surface_create", {Real(4), Real(4)}));
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
}

TEST_F(GraphicsGroupTest, ColourMakersAndTextStateThroughTheRegistry)
{
    RValue r;
    ASSERT_TRUE(Call("make_colour_rgb", {Real(300), Real(0), Real(0)}, &r));
    EXPECT_EQ(r.val, 300);
    ASSERT_TRUE(Call("make_colour_hsv", {Real(0), Real(0), Real(255)}, &r));
    EXPECT_EQ(r.val, 0xFFFFFF);
    ASSERT_TRUE(Call("make_color_hsv", {Real(85), Real(255), Real(255)}, &r));
    EXPECT_EQ(r.val, 0x00FF00);
    ASSERT_TRUE(Call("draw_set_alpha", {Real(0.5)}));
    ASSERT_TRUE(Call("draw_set_colour", {Real(0x123456)}));
    ASSERT_TRUE(Call("draw_get_colour", {}, &r));
    EXPECT_EQ(r.val, 0x123456);
    ASSERT_TRUE(Call("draw_set_halign", {Real(7)}));
    ASSERT_TRUE(Call("draw_get_halign", {}, &r));
    EXPECT_EQ(r.val, 0);
    ASSERT_TRUE(Call("draw_set_valign", {Real(2)}));
    ASSERT_TRUE(Call("draw_get_valign", {}, &r));
    EXPECT_EQ(r.val, 2);

    // string_width and string_height agree with the text module.
    const int32_t font = Font_Add("DejaVuSans", 12, false, false, 32, 255);
    ASSERT_GE(font, 0);
    ASSERT_TRUE(Call("draw_set_font", {Real(font)}));
    ASSERT_TRUE(Call("string_width", {Text("Hello\nworld!")}, &r));
    EXPECT_EQ(r.val, GR_Text_Width("Hello\nworld!", -1, -1, 0));
    EXPECT_GT(r.val, 0);
    ASSERT_TRUE(Call("string_height_ext", {Text("one two three four"), Real(20), Real(40)}, &r));
    EXPECT_EQ(r.val, GR_Text_Height("one two three four", 20, 40));
    ASSERT_TRUE(Call("font_get_sdf_spread", {Real(font)}, &r));
    EXPECT_EQ(r.val, 0);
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
    EXPECT_FALSE(Call("font_enable_sdf", {Real(font + 40), Real(1)}));
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
}

} // namespace
