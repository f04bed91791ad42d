// The surface built-ins on the offscreen device: argument errors, surface
// references, the application surface's deferred resize, pixels of every
// format, PNG output read back by python3-pil, and copies between surfaces;
// and the UV arrays of page entries on a page the device made.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/TempFolders.h"
#include "tests/support/CallByName.h"
#include "tests/support/PilImage.h"

namespace {

using namespace gfx_test;

// Sizes, coordinates, formats and plain ids all reach the built-ins as reals, so the tests build
// such arguments here.
RValue Num(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

RValue Text(const char* s)
{
    RValue v;
    // The value gets a definite kind before RValue_MakeString is handed its address.
    v.kind = KIND_UNDEFINED;
    RValue_MakeString(&v, s);
    return v;
}

// Stands for a surface argument that was never set. surface_exists and surface_free accept it
// quietly, while surface_get_width raises a type error; the tests below pin both behaviours.
RValue Undefined()
{
    RValue v;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// Runs the built-ins by name through the function table, as a script call would, and checks their
// results against the GR_Surface functions underneath. Call hands back the error text, Value
// insists that there is none, and Create and Write prepare surfaces with known contents.
class SurfaceFunctionsTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // The function table is emptied before registering, so entries left by an earlier test do
        // not mix with the ones added here.
        Function_FreeAll();
        Function_Graphics_Register();
        GR_Surface_ResetState();
        // The depth switch is global and one test turns it off. Setting it here and again in
        // TearDown keeps the tests independent of their order.
        GR_Surface_SetDepthEnabled(true);
        BeginFrame(Rgba(0, 0, 0));
    }
    // Targets are popped first, because a surface on the stack counts as in use. The application
    // surface is cleared before the surfaces go, so its id does not outlive them, and the base
    // class, set up first, is torn down last.
    void TearDown() override
    {
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_SetApplicationSurface(Surface_NoApplicationSurface);
        GR_Surface_SetDepthEnabled(true);
        GR_Surface_FreeAll();
        DrawPass_Reset();
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // Calls a built-in; the error text it raised, or "" when none.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        return CallCatchingError(name, std::move(args), out);
    }
    // An unexpected error is recorded as a failure under the built-in's name, but the test carries
    // on with whatever the result holds. Callers therefore check the kind with ASSERT before they
    // follow an array pointer.
    RValue Value(const char* name, std::vector<RValue> args)
    {
        RValue r;
        const std::string error = Call(name, std::move(args), &r);
        EXPECT_EQ(error, "") << name;
        return r;
    }
    // A new surface, as its reference value.
    RValue Create(int32_t w, int32_t h, int32_t format = -1)
    {
        // A negative format leaves the third argument out altogether, so the built-in picks its
        // own default, which the first test finds to be RGBA8.
        std::vector<RValue> args{Num(w), Num(h)};
        if (format >= 0) args.push_back(Num(format));
        return Value("surface_create", std::move(args));
    }
    // A surface reference carries the id in its low 32 bits and the reference type in the high 32.
    // The value 0x0800000400000003, for example, is surface 3.
    static int32_t IdOf(const RValue& ref) { return static_cast<int32_t>(ref.v64 & 0xFFFFFFFF); }
    // Puts one pixel straight into the surface's texture, with no draw, so neither blending nor
    // the target stack can alter it. The bytes are passed on raw and must already be in the
    // surface's own format.
    static void Write(const RValue& surface, int32_t x, int32_t y, const void* pixel)
    {
        NativeTexture::WritePixels(pixel, GR_Texture_GetNative(GR_Surface_GetTexture(IdOf(surface))), x, y, 1, 1);
    }

    // The PNG test saves under bare file names and then looks for the files in the save folder
    // held here.
    AreaFolders areas_;
};

TEST_F(SurfaceFunctionsTest, CreateChecksSizeAndFormatAndReturnsAReference)
{
    // This message is matched in part, while the two below are compared whole, including the
    // trailing line break of the format error.
    EXPECT_NE(Call("surface_create", {Num(0), Num(10)}).find("width or height with a value less than or equal to zero"),
              std::string::npos);
    EXPECT_EQ(Call("surface_create", {Num(10), Num(10), Num(7)}), "Surface can't be created with format 7\n");
    EXPECT_EQ(Call("surface_create_ext", {Num(1), Num(1), Num(1)}), "surface_create_ext() not supported");
    const RValue s = Create(10, 10);
    EXPECT_EQ(s.Kind(), KIND_REF);
    // The upper half is the type tag that marks the reference as a surface, and IdOf cuts it away.
    EXPECT_EQ(static_cast<uint32_t>(s.v64 >> 32), 0x8000004u);
    EXPECT_EQ(Value("surface_get_format", {s}).val, SurfaceFormat_RGBA8);
    EXPECT_EQ(Value("surface_get_width", {s}).val, 10);
    EXPECT_EQ(Value("surface_exists", {s}).val, 1);
    EXPECT_EQ(Value("surface_exists", {Undefined()}).val, 0) << "lenient: no error";
    EXPECT_NE(Call("surface_get_width", {Undefined()}).find("incorrect type"), std::string::npos);
    EXPECT_EQ(Value("surface_format_is_supported", {Num(7)}).val, 0);
    EXPECT_EQ(Value("surface_format_is_supported", {Num(6)}).val, 1);
    // A surface's texture comes back as a 64-bit integer, whereas sprite_get_texture in the last
    // test returns a pointer.
    EXPECT_EQ(Value("surface_get_texture", {s}).Kind(), KIND_INT64);
}

TEST_F(SurfaceFunctionsTest, ResizeFreeAndTargetsFollowTheRules)
{
    const RValue s = Create(8, 8);
    // The two refusals cover both ends of the range: a width of 8193 is too large and a height of
    // 0 too small.
    EXPECT_EQ(Call("surface_resize", {s, Num(8193), Num(8)}), "Invalid surface dimensions");
    EXPECT_EQ(Call("surface_resize", {s, Num(8), Num(0)}), "Invalid surface dimensions");
    EXPECT_EQ(Value("surface_resize", {s, Num(16), Num(4)}).val, 1);
    EXPECT_EQ(GR_Surface_GetWidth(IdOf(s)), 16);
    // A plain number is accepted as a surface argument and looked up as an id, so the complaint is
    // about existence and not about type.
    EXPECT_EQ(Call("surface_resize", {Num(77), Num(4), Num(4)}), "Surface does not exist");

    // The application surface only records the size; the draw pass applies it.
    const RValue app = Create(32, 24);
    GR_Surface_SetApplicationSurface(IdOf(app));
    EXPECT_EQ(Value("surface_resize", {app, Num(64), Num(48)}).val, 1);
    // The entry's width is read directly, since GR_Surface_GetWidth answers the application
    // surface's logical size instead.
    EXPECT_EQ(GR_Surface_Get(IdOf(app))->width, 32) << "the surface table is not touched";

    EXPECT_EQ(Value("surface_set_target", {s}).val, 1);
    EXPECT_EQ(Value("surface_get_target", {}).val, IdOf(s));
    // A surface on the target stack cannot be freed. It has to be reset first, after which the
    // same call succeeds two lines further down.
    EXPECT_NE(Call("surface_free", {s}).find("Surface in use via surface_set_target()"), std::string::npos);
    EXPECT_EQ(Value("surface_reset_target", {}).val, 1);
    EXPECT_EQ(Call("surface_free", {Undefined()}), "");
    EXPECT_EQ(Call("surface_free", {s}), "");
    EXPECT_EQ(Value("surface_exists", {s}).val, 0);
    // Once the surface is gone its queries answer -1 without an error, unlike surface_resize,
    // which raises one for an unknown id.
    EXPECT_EQ(Value("surface_get_width", {s}).val, -1);
    EXPECT_EQ(Value("surface_get_texture", {s}).v64, -1);
}

TEST_F(SurfaceFunctionsTest, TheDepthSwitchDecidesWhetherNewSurfacesGetDepth)
{
    const RValue with = Create(4, 4);
    EXPECT_TRUE(Value("surface_has_depth", {with}).val != 0);
    // The argument is a disable flag, so 1 turns depth off. It is consulted when a surface is
    // created, which is why one surface is made on each side of this call.
    EXPECT_EQ(Call("surface_depth_disable", {Num(1)}), "");
    EXPECT_EQ(Value("surface_get_depth_disable", {}).val, 1);
    const RValue without = Create(4, 4);
    EXPECT_EQ(Value("surface_has_depth", {without}).val, 0);
    EXPECT_EQ(Value("surface_get_texture_depth", {without}).v64, -1);
    EXPECT_EQ(Call("surface_has_depth", {Num(99)}), "surface_has_depth() - surface does not exist!");
}

TEST_F(SurfaceFunctionsTest, PixelsOfEveryFormatReadAsTheirValues)
{
    const RValue rgba = Create(4, 4);
    const uint8_t red128[4] = {255, 0, 0, 128};
    Write(rgba, 1, 2, red128);
    // Red sits in the lowest byte and alpha is left out, so a red of 255 with alpha 128 reads as
    // plain 255.
    EXPECT_EQ(Value("surface_getpixel", {rgba, Num(1), Num(2)}).val, 255);
    // The ext form adds alpha as the top byte: 128 * 16777216 + 255 = 2147483903. That is beyond a
    // signed 32-bit integer, so the sum is done in doubles.
    EXPECT_EQ(Value("surface_getpixel_ext", {rgba, Num(1), Num(2)}).val, 255 + 128.0 * 16777216.0);
    EXPECT_EQ(Call("surface_getpixel", {Num(55), Num(0), Num(0)}), "Trying to use non-existing surface.");

    // A device need not support every format; the blocks for unsupported ones are skipped and do
    // not fail.
    if (GR_Texture_FormatSupported(SurfaceFormat_RGBA32F)) {
        const RValue wide = Create(2, 2, SurfaceFormat_RGBA32F);
        // Multiples of a quarter are exact in binary, so the float channels can be compared with
        // plain equality.
        const float channels[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        Write(wide, 0, 0, channels);
        // Float formats do not fit into one packed number, so each channel becomes an array
        // element: four from the ext call, three without alpha from the other. The test has to
        // free both arrays.
        RValue ext = Value("surface_getpixel_ext", {wide, Num(0), Num(0)});
        ASSERT_EQ(ext.Kind(), KIND_ARRAY);
        ASSERT_EQ(ext.pArray->Length(), 4);
        EXPECT_EQ(ext.pArray->At(2)->val, 0.75);
        ext.Free();
        RValue three = Value("surface_getpixel", {wide, Num(0), Num(0)});
        ASSERT_EQ(three.Kind(), KIND_ARRAY);
        EXPECT_EQ(three.pArray->Length(), 3);
        EXPECT_EQ(three.pArray->At(0)->val, 0.25);
        three.Free();
    }
    if (GR_Texture_FormatSupported(SurfaceFormat_RGBA4)) {
        // Blue and alpha full, red and green 0: 0xFFFF0000.
        const RValue small = Create(2, 2, SurfaceFormat_RGBA4);
        const uint16_t pixel = 0xF00F; // alpha, red, green, blue nibbles from the top
        Write(small, 0, 0, &pixel);
        // Each nibble widens to a full byte, F to FF, so the result is 0xFFFF0000, which is
        // 4294901760 in decimal.
        EXPECT_EQ(Value("surface_getpixel_ext", {small, Num(0), Num(0)}).val, 4294901760.0);
    }
    if (GR_Texture_FormatSupported(SurfaceFormat_R8)) {
        const RValue grey = Create(2, 2, SurfaceFormat_R8);
        const uint8_t v = 77;
        Write(grey, 1, 1, &v);
        // A single-channel pixel comes back as its bare value, with no alpha byte added.
        EXPECT_EQ(Value("surface_getpixel_ext", {grey, Num(1), Num(1)}).val, 77);
        EXPECT_EQ(Call("surface_save", {grey, Text("grey.png")}),
                  "F_SurfaceSave: surface format is surface_r8unorm but must be surface_rgba8unorm");
    }
}

TEST_F(SurfaceFunctionsTest, SavedPngsHoldThePixelsGetPixelReads)
{
    const RValue s = Create(6, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // Every product stays within a byte (at most 200, 200, 140 and 205) and each pixel is
            // unique, so swapped channels, rows or columns would show. Pixel (4, 2) is 160, 100,
            // 56, 175.
            const uint8_t p[4] = {uint8_t(x * 40), uint8_t(y * 50), uint8_t(x * y * 7), uint8_t(55 + x * 30)};
            Write(s, x, y, p);
        }
    ASSERT_EQ(Call("surface_save", {s, Text("whole.png")}), "");
    ASSERT_EQ(Call("surface_save_part", {s, Text("part.png"), Num(2), Num(1), Num(3), Num(2)}), "");
    const std::vector<std::string> whole = pil_image::ReadWithPil(areas_.save.Path() + "/whole.png");
    // One header line is followed by 30 pixel lines. The check is an ASSERT because the loop below
    // indexes the vector.
    ASSERT_EQ(whole.size(), 1u + 30u) << "PIL could not read the file";
    EXPECT_EQ(whole[0], "RGBA 6 5");
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // With alpha in the top byte the number can pass the signed 32-bit range, hence the
            // 64-bit type. Nothing lies above alpha, so v >> 24 needs no mask.
            const auto v = static_cast<uint64_t>(Value("surface_getpixel_ext", {s, Num(x), Num(y)}).val);
            const std::string want = std::to_string(v & 0xFF) + " " + std::to_string((v >> 8) & 0xFF) + " " +
                                     std::to_string((v >> 16) & 0xFF) + " " + std::to_string(v >> 24);
            EXPECT_EQ(whole[size_t(1 + y * 6 + x)], want) << x << ", " << y;
        }
    const std::vector<std::string> part = pil_image::ReadWithPil(areas_.save.Path() + "/part.png");
    ASSERT_EQ(part.size(), 1u + 6u);
    EXPECT_EQ(part[0], "RGBA 3 2");
    EXPECT_EQ(part[1], whole[size_t(1 + 1 * 6 + 2)]);
    EXPECT_EQ(part[6], whole[size_t(1 + 2 * 6 + 4)]);
}

TEST_F(SurfaceFunctionsTest, CopiesReplaceTheDestinationPixelsUnblended)
{
    const RValue from = Create(4, 4);
    const RValue to = Create(8, 8);
    // An alpha of 100 makes blending visible: a blended copy would change these bytes, a plain one
    // keeps them.
    const uint8_t half[4] = {10, 200, 30, 100};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) Write(from, x, y, half);
    const uint8_t other[4] = {1, 2, 3, 255};
    // One corner differs from the rest, so a shifted or flipped copy cannot pass.
    Write(from, 3, 3, other);
    // The source square from (2, 2) to (3, 3) lands on (5, 6) to (6, 7), which puts the odd corner
    // at (6, 7). Pixel (4, 6) lies one column to its left.
    ASSERT_EQ(Call("surface_copy_part", {to, Num(5), Num(6), from, Num(2), Num(2), Num(2), Num(2)}), "");
    const auto at = [&](int32_t x, int32_t y) {
        return static_cast<uint64_t>(Value("surface_getpixel_ext", {to, Num(x), Num(y)}).val);
    };
    EXPECT_EQ(at(5, 6), 10u | 200u << 8 | 30u << 16 | uint64_t{100} << 24) << "alpha kept, not blended";
    EXPECT_EQ(at(6, 7), 1u | 2u << 8 | 3u << 16 | uint64_t{255} << 24);
    EXPECT_EQ(at(4, 6), 0u) << "outside the copied rectangle";
    ASSERT_EQ(Call("surface_copy", {to, Num(0), Num(0), from}), "");
    EXPECT_EQ(at(3, 3), 1u | 2u << 8 | 3u << 16 | uint64_t{255} << 24);
    EXPECT_EQ(Call("surface_copy", {to, Num(0), Num(0), Num(42)}), "Trying to use non-existing surface.");
    EXPECT_EQ(GR_Surface_StackDepth(), 0) << "the target was popped again";
}

// Takes over the value and frees its array, so the caller must not use it afterwards. Anything
// that is not an array yields an empty vector, which then fails the comparison without a bad read.
std::vector<double> Elements(RValue r)
{
    std::vector<double> out;
    if (r.Kind() == KIND_ARRAY && r.pArray != nullptr)
        for (int32_t i = 0; i < r.pArray->Length(); ++i) out.push_back(r.pArray->At(i)->val);
    r.Free();
    return out;
}

TEST_F(SurfaceFunctionsTest, UVArraysComeFromTheEntryAndItsPage)
{
    const int32_t page = GR_Texture_CreateEmpty(64, 32, false, false, SurfaceFormat_RGBA8);
    ASSERT_GE(page, 0);
    // The entry comes from the engine's allocator because it is handed over to the engine below;
    // the test does not free it itself.
    auto* entry = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
    *entry = TexturePageEntry{8, 4, 16, 8, 2, 3, 16, 8, 20, 16, static_cast<int16_t>(page)};
    TexturePageEntry_AddOwned(entry);
    const int32_t index = Sprite_AddEmpty("spr_paged");
    CSprite* sprite = Sprite_Get(index);
    sprite->frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
    sprite->frames[0] = entry;
    sprite->frameCount = 1;
    sprite->ownsEntries = true;
    sprite->ownEntryCount = 1;

    // The entry is 16 by 8 at (8, 4) on a 64 by 32 page, giving edges 0.125, 0.125, 0.375 and
    // 0.375. Then come the offsets 2 and 3 in pixels, and the stored part of the full 20 by 16
    // image, 0.8 and 0.5.
    const std::vector<double> want{8.0 / 64, 4.0 / 32, 24.0 / 64, 12.0 / 32, 2, 3, 16.0 / 20, 8.0 / 16};
    EXPECT_EQ(Elements(Value("sprite_get_uvs", {Num(index), Num(4)})), want) << "frame 4 of 1 is frame 0";
    const RValue texture = Value("sprite_get_texture", {Num(index), Num(0)});
    ASSERT_EQ(texture.Kind(), KIND_PTR);
    // The texture value is the address of the entry itself, which is how texture_get_uvs can find
    // the same numbers again.
    EXPECT_EQ(texture.ptr, static_cast<void*>(entry));
    EXPECT_EQ(Elements(Value("texture_get_uvs", {texture})), want);
    EXPECT_EQ(Elements(Value("texture_get_uvs", {Num(page)})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}))
        << "a texture id is no entry";
    // The sprite goes before the page that its entry refers to.
    Sprite_FreeAll();
    GR_Texture_FreeNative(page);
}

} // namespace
