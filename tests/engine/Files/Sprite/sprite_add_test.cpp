// Sprites added at run time through the built-ins: from files of the save
// and bundle areas and data URIs, replaced, duplicated, assigned (to
// themselves too), merged (into themselves too), made from and extended by
// surface pixels, and deleted; adds that fail leave the table as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Sprite/Sprite_Add.h"
#include "engine/Files/Sprite/Sprite_AssetFunctions.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/TempFolders.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datafile/VectorPayloadWriter.h"

namespace {

using namespace gfx_test;



// A strip of n frames of w x h, frame f filled with colour f: red 40 + 50 f.
std::vector<uint8_t> StripPng(int32_t n, int32_t w, int32_t h)
{
    std::vector<uint8_t> rgba(size_t(n) * w * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < n * w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * n * w + x) * 4];
            // x / w is the frame a column belongs to: with w = 8, columns 24 to 31 are frame 3 and
            // get red 40 + 150 = 190. Five frames fit in a byte (the last is 240); a sixth would
            // wrap, 290 becoming 34.
            p[0] = uint8_t(40 + 50 * (x / w));
            p[1] = 7;
            p[3] = 255;
        }
    return ImageEncoder_Png(rgba, n * w, h);
}

// Fixture that calls the built-ins by name and reads the outcome back from the sprite table, the
// bitmaps and the textures. Index and Bool go through Call and expect no error text, so a test
// that wants an error uses Call itself and compares the message. The sprites, surfaces and
// registered functions are global, which is why TearDown frees them between tests.
class SpriteAddTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        Function_FreeAll();
        Sprite_RegisterBuiltins();
        TextureLoadManager_Init();
        const std::vector<uint8_t> strip = StripPng(4, 8, 6);
        areas_.bundle.Write("strip.png", std::string(strip.begin(), strip.end()));
        areas_.save.Write("saved.png", std::string(strip.begin(), strip.end()));
        // Thirty bytes hold the 8-byte PNG signature and stop inside the checksum of the header
        // chunk, so the file starts like a PNG but has no pixel data.
        areas_.bundle.Write("broken.png", std::string(strip.begin(), strip.begin() + 30));
        // With blending off a drawn pixel replaces the one in the target, alpha included, so
        // colours read back are not mixed with what was there before.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    }
    void TearDown() override
    {
        // Sprites and surfaces hold textures, so they are freed before the base fixture's own
        // teardown.
        Sprite_FreeAll();
        GR_Surface_FreeAll();
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // Gives back the text of the error the built-in raised, or an empty string if it raised none;
    // the return value goes to out when the caller passes one.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        return CallCatchingError(name, std::move(args), out);
    }
    // The sprite index a built-in returned (-1 for the number -1).
    int32_t Index(const char* name, std::vector<RValue> args)
    {
        RValue r;
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        // A reference carries the index in v32, a plain number in val. Any other kind becomes -2,
        // so that it cannot pass for the -1 with which a built-in reports failure.
        if (r.Kind() == KIND_REF) return r.v32;
        return r.Kind() == KIND_NUMBER ? int32_t(r.val) : -2;
    }
    bool Bool(const char* name, std::vector<RValue> args)
    {
        RValue r;
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        return r.val != 0;
    }
    // The last two arguments are the origin, so sprites added through here have originX 1 and
    // originY 2.
    int32_t Add(const std::string& source, int32_t frames)
    {
        return Index("sprite_add", {Str(source), Num(frames), Num(0), Num(0), Num(1), Num(2)});
    }
    // The red byte of frame f's pixel (x, y), read from its texture.
    int32_t Red(int32_t sprite, int32_t frame, int32_t x = 1, int32_t y = 1)
    {
        // The bitmap belongs to the caller and is deleted below. A frame that yields none gives
        // -1, a value no red byte can have.
        CBitmap32* b = Sprite_Get(sprite)->GenerateBitmapDataForFrame(frame);
        if (b == nullptr) return -1;
        uint32_t bytes = 0;
        // Red is the low byte of a pixel word. Rows follow each other at the bitmap's width: (1,
        // 1) in a frame 8 wide is word 9. The position is not checked, so x and y must lie inside
        // the frame.
        const int32_t red = int32_t(b->GetData(&bytes)[size_t(y) * b->GetWidth() + x] & 0xFF);
        delete b;
        return red;
    }
    // A surface of w x h cleared to a colour.
    int32_t Surface(int32_t w, int32_t h, uint32_t colour)
    {
        const int32_t id = GR_Surface_Create(w, h, -1, SurfaceFormat_RGBA8);
        // The push must be matched by the pop below, or later drawing would still land on this
        // surface.
        EXPECT_TRUE(GR_Surface_PushTarget(0, id, -1));
        Draw_Clear(colour);
        GR_Surface_PopTarget();
        return id;
    }

    AreaFolders areas_;
};

TEST_F(SpriteAddTest, FilesAndDataUrisBecomeSpritesAndFailuresLeaveTheTable)
{
    BeginFrame(Rgba(0, 0, 0));
    // No slot has been emptied yet, so the next sprite is appended and its index equals the count
    // before the add.
    const int32_t before = Sprite_Count();
    const int32_t strip = Add("strip.png", 4);
    ASSERT_EQ(strip, before);
    const CSprite* s = Sprite_Get(strip);
    EXPECT_STREQ(Sprite_GetName(strip), ("__newsprite" + std::to_string(strip)).c_str());
    EXPECT_EQ(s->frameCount, 4);
    EXPECT_EQ(s->width, 8);
    EXPECT_EQ(s->originX, 1);
    EXPECT_EQ(Red(strip, 3), 190);
    // A frame count of 0 is taken as 1, so the frame is as wide as the whole strip, 4 * 8 = 32.
    EXPECT_EQ(Sprite_Get(Add("saved.png", 0))->width, 32) << "the save area, one frame";

    const std::vector<uint8_t> png = StripPng(2, 3, 3);
    // Base64 makes 4 characters of every 3 bytes, rounded up. The 8 spare bytes cover the rounding
    // and a terminator: 100 bytes need 136 + 1 characters, and 133 + 8 are there.
    std::string encoded(png.size() * 4 / 3 + 8, '\0');
    Base64_Encode(png.data(), int32_t(png.size()), encoded.data(), int64_t(encoded.size()));
    // Going through c_str() ends the text at the first zero, which keeps the unused tail of the
    // buffer out of the URI.
    const std::string uri = "data:image/png;base64," + std::string(encoded.c_str());
    const int32_t fromUri = Add(uri, 2);
    ASSERT_GE(fromUri, 0);
    EXPECT_EQ(Sprite_Get(fromUri)->width, 3);

    // Taken after the adds that succeed, so an unchanged count below shows that none of the four
    // failing adds left a slot behind.
    const int32_t count = Sprite_Count();
    EXPECT_EQ(Add("missing.png", 1), -1);
    EXPECT_EQ(Add("broken.png", 1), -1);
    EXPECT_EQ(Add(std::string(1100, 'a') + ".png", 1), -1) << "a name too long for a path";
    EXPECT_EQ(Add("picture.zqs", 1), -1);
    EXPECT_EQ(Sprite_Count(), count);

    // Replacing: an existing sprite or an empty slot, a precise mask.
    EXPECT_TRUE(Bool("sprite_replace", {Num(fromUri), Str("strip.png"), Num(2), Num(1), Num(0), Num(0), Num(0)}));
    EXPECT_EQ(Sprite_Get(fromUri)->frameCount, 2);
    EXPECT_EQ(Sprite_Get(fromUri)->collisionKind, SPRITE_COLLISION_PRECISE);
    EXPECT_FALSE(Bool("sprite_replace", {Num(fromUri), Str("missing.png"), Num(2), Num(0), Num(0), Num(0), Num(0)}));
    // The count is still the 2 of the earlier replacement: a source that cannot be loaded must not
    // cost the sprite the frames it has.
    EXPECT_EQ(Sprite_Get(fromUri)->frameCount, 2);
    // Deleting empties the slot but keeps its index in the table, so the replacement below can
    // fill the same index again. Index 999 lies past the table and has no slot to fill.
    ASSERT_TRUE(Bool("sprite_delete", {Num(strip)}));
    EXPECT_EQ(Sprite_Get(strip), nullptr);
    EXPECT_TRUE(Bool("sprite_replace", {Num(strip), Str("strip.png"), Num(1), Num(0), Num(0), Num(0), Num(0)}));
    EXPECT_EQ(Sprite_Get(strip)->frameCount, 1);
    EXPECT_FALSE(Bool("sprite_replace", {Num(999), Str("strip.png"), Num(1), Num(0), Num(0), Num(0), Num(0)}));
    EXPECT_FALSE(Bool("sprite_delete", {Num(999)}));
}

TEST_F(SpriteAddTest, CopiesAreTheirOwnAndSelfAssignmentsAndSelfMergesAreSafe)
{
    BeginFrame(Rgba(0, 0, 0));
    const int32_t strip = Add("strip.png", 4);
    const int32_t copy = Index("sprite_duplicate", {Num(strip)});
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, strip);
    EXPECT_EQ(Sprite_Get(copy)->frameCount, 4);
    EXPECT_EQ(Red(copy, 2), 140);
    ASSERT_TRUE(Bool("sprite_delete", {Num(strip)}));
    EXPECT_EQ(Red(copy, 2), 140) << "the copy keeps frames of its own";

    // Assigned to itself: nothing is freed before it is read.
    EXPECT_TRUE(Bool("sprite_assign", {Num(copy), Num(copy)}));
    EXPECT_EQ(Sprite_Get(copy)->frameCount, 4);
    EXPECT_EQ(Red(copy, 3), 190);
    // Assigned into an empty slot and over another sprite.
    EXPECT_TRUE(Bool("sprite_assign", {Num(strip), Num(copy)}));
    // The slot of strip was emptied by the delete above. It now has the copy's frames, and frame 1
    // is red 40 + 50 = 90.
    EXPECT_EQ(Red(strip, 1), 90);
    const int32_t small = Add("strip.png", 1);
    EXPECT_TRUE(Bool("sprite_assign", {Num(small), Num(copy)}));
    EXPECT_EQ(Sprite_Get(small)->frameCount, 4);
    EXPECT_FALSE(Bool("sprite_assign", {Num(small), Num(999)}));

    // Merged into itself: the frames it had, twice.
    ASSERT_EQ(Call("sprite_merge", {Num(copy), Num(copy)}), "");
    ASSERT_EQ(Sprite_Get(copy)->frameCount, 8);
    // Frames 4 to 7 repeat frames 0 to 3: frame 6 has the red of frame 2, 40 + 100 = 140.
    for (int32_t f = 0; f < 8; ++f) EXPECT_EQ(Red(copy, f), 40 + 50 * (f % 4)) << f;
    // A wider source is fitted to the destination's size.
    const int32_t wide = Add("strip.png", 1);
    // The added frame is the whole strip, 32 wide; it becomes frame 8 of a sprite that is 8 wide
    // and is brought to that width.
    ASSERT_EQ(Call("sprite_merge", {Num(copy), Num(wide)}), "");
    EXPECT_EQ(Sprite_Get(copy)->frameCount, 9);
    EXPECT_EQ(Sprite_Get(copy)->bitmaps[8]->GetWidth(), 8);

    // Frames on the game data's pages cannot grow.
    CSprite* borrowed = Sprite_Get(Sprite_AddEmpty("spr_borrowed"));
    // An entry set by hand, with no bitmap behind it, stands for a frame on a texture page. That
    // is the state in which merging into the sprite has to be refused.
    TexturePageEntry entry{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0};
    borrowed->frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
    borrowed->frames[0] = &entry;
    borrowed->frameCount = 1;
    EXPECT_EQ(Call("sprite_merge", {Num(borrowed->GetIndex()), Num(copy)}),
              "sprite_merge() requires the destination sprite to have been either duplicated or loaded dynamically");
    // The entry lives on this function's stack, so the sprite must not point at it any more when
    // TearDown frees the sprites.
    borrowed->frames[0] = nullptr;

    // Just the kind is switched, to reach each refusal; the contents stay those of a bitmap
    // sprite. It is set back below so that the sprite is later freed as what it really holds.
    Sprite_Get(wide)->SetKind(SPRITE_KIND_VECTOR);
    EXPECT_EQ(Call("sprite_duplicate", {Num(wide)}), "sprite_duplicate: not supported for vector sprites");
    Sprite_Get(wide)->SetKind(SPRITE_KIND_SKELETON);
    EXPECT_EQ(Call("sprite_duplicate", {Num(wide)}), "sprite_duplicate: not supported for skeleton based sprites");
    Sprite_Get(wide)->SetKind(SPRITE_KIND_BITMAP);
    EXPECT_EQ(Index("sprite_duplicate", {Num(999)}), -1);
}

TEST_F(SpriteAddTest, MergingEntriesWithoutBitmapsScalesThem)
{
    BeginFrame(Rgba(0, 0, 0));
    // Both sprites keep only their textures and entries. A frame's texture
    // draws its bitmap's own pixels, so each first gets one holding a copy.
    auto entriesOnly = [&](int32_t frames) {
        const int32_t index = Add("strip.png", frames);
        CSprite* s = Sprite_Get(index);
        for (int32_t i = 0; i < s->bitmapCount; ++i) {
            // The order matters: the old texture goes while the bitmap whose pixels it draws still
            // exists, the new one is made from that bitmap, and the bitmap is deleted last.
            GR_Texture_FreeNative(s->textureIds[i]);
            s->textureIds[i] = GR_Texture_CreateFromBitmap(s->bitmaps[i]);
            // The texture id is kept in two places, the sprite's list and the frame's entry. Both
            // have to name the new texture, or the entry would still refer to the one just freed.
            s->frames[i]->textureId = static_cast<int16_t>(s->textureIds[i]);
            delete s->bitmaps[i];
        }
        MemoryManager_Free(s->bitmaps);
        // Pointer and count are cleared together, so nothing reaches the deleted bitmaps and the
        // merge has to work from the entries.
        s->bitmaps = nullptr;
        s->bitmapCount = 0;
        return index;
    };
    const int32_t destination = entriesOnly(1); // 32 x 6
    const int32_t source = entriesOnly(2);      // 16 x 6
    // An offset that is not zero shows that offsets are scaled with the size: the destination is
    // 32 wide and the source 16, so 3 becomes 6. The heights are equal, so cropHeight stays 6.
    Sprite_Get(source)->frames[1]->xOffset = 3;
    ASSERT_EQ(Call("sprite_merge", {Num(destination), Num(source)}), "");
    const CSprite* d = Sprite_Get(destination);
    ASSERT_EQ(d->frameCount, 3);
    EXPECT_EQ(d->frames[1]->cropWidth, 32) << "16 wide at twice the width";
    EXPECT_EQ(d->frames[2]->xOffset, 6);
    EXPECT_EQ(d->frames[1]->cropHeight, 6);
    EXPECT_NE(d->frames[1]->textureId, Sprite_Get(source)->frames[0]->textureId) << "a texture of its own";
    // Split in two, the strip's second half starts at column 16, which is colour 2: 40 + 100 =
    // 140. The destination had one frame, so this one lands at index 2.
    EXPECT_EQ(Red(destination, 2, 1, 1), 140) << "the source's second frame";
}

TEST_F(SpriteAddTest, SurfacePixelsMakeAndExtendSprites)
{
    BeginFrame(Rgba(0, 0, 0));
    const int32_t surface = Surface(16, 8, 0x00000050); // red 0x50
    // After the surface come the rectangle's x, y, width and height, two flags and the origin: 6 x
    // 5 pixels taken from (2, 1), with the origin at (3, 4).
    const int32_t made = Index("sprite_create_from_surface",
                               {Num(surface), Num(2), Num(1), Num(6), Num(5), Num(0), Num(0), Num(3), Num(4)});
    ASSERT_GE(made, 0);
    // A sprite made at run time is an asset like those of the game data,
    // also when the data had none.
    EXPECT_TRUE(Asset_Exists(AssetKind_Sprite, made));
    EXPECT_STREQ(Asset_GetName(made, AssetKind_Sprite), Sprite_GetName(made));
    const CSprite* s = Sprite_Get(made);
    EXPECT_EQ(s->frameCount, 1);
    EXPECT_EQ(s->width, 6);
    EXPECT_EQ(s->height, 5);
    EXPECT_EQ(s->originX, 3);
    EXPECT_EQ(Red(made, 0), 0x50);
    // A rectangle of width 0 makes no sprite and raises no error; the built-in answers -1.
    EXPECT_EQ(Index("sprite_create_from_surface",
                    {Num(surface), Num(0), Num(0), Num(0), Num(5), Num(0), Num(0), Num(0), Num(0)}),
              -1);

    // A rectangle partly outside the surface keeps zeros there; a removed
    // background (the bottom-left pixel's colour, everywhere here) leaves
    // every pixel transparent; an unknown surface makes no sprite.
    struct Case {
        int32_t x, w;
        bool removeBackground;
        uint32_t inside, outside; // the pixel words at (1, 1) and (6, 1)
    };
    // Cleared with full alpha, so an alpha of 0 in a result comes from outside the surface or from
    // the background removal, not from the source pixels.
    const int32_t opaque = GR_Surface_Create(16, 8, -1, SurfaceFormat_RGBA8);
    ASSERT_TRUE(GR_Surface_PushTarget(0, opaque, -1));
    Draw_ClearAlpha(0x000050, 1.0f);
    GR_Surface_PopTarget();
    // In the first case columns 12 to 19 are taken from a surface 16 wide: pixel 1 is column 13,
    // inside, and pixel 6 is column 18, outside, hence zero. In the second both pixels are inside;
    // removal clears their alpha but leaves red 0x50 in the word.
    for (const Case c : {Case{12, 8, false, 0xFF000050u, 0u}, Case{0, 8, true, 0x00000050u, 0x00000050u}}) {
        SCOPED_TRACE(c.removeBackground);
        const int32_t part = Index("sprite_create_from_surface", {Num(opaque), Num(c.x), Num(0), Num(c.w), Num(4),
                                                                   Num(c.removeBackground), Num(0), Num(0), Num(0)});
        ASSERT_GE(part, 0);
        const CBitmap32* b = Sprite_Get(part)->bitmaps[0];
        ASSERT_EQ(b->GetWidth(), c.w);
        uint32_t bytes = 0;
        EXPECT_EQ(b->GetData(&bytes)[size_t(1) * c.w + 1], c.inside);
        EXPECT_EQ(b->GetData(&bytes)[size_t(1) * c.w + 6], c.outside);
    }
    EXPECT_EQ(Index("sprite_create_from_surface",
                    {Num(surface + 100), Num(0), Num(0), Num(4), Num(4), Num(0), Num(0), Num(0), Num(0)}),
              -1);

    const int32_t other = Surface(16, 8, 0x000000A0);
    // The rectangle is larger than the sprite and runs two rows past the surface, which is 8 high.
    // The new frame still gets the sprite's width of 6, and frame 0 keeps its colour.
    ASSERT_EQ(Call("sprite_add_from_surface", {Num(made), Num(other), Num(0), Num(0), Num(10), Num(10), Num(0), Num(0)}), "");
    EXPECT_EQ(Sprite_Get(made)->frameCount, 2);
    EXPECT_EQ(Sprite_Get(made)->bitmaps[1]->GetWidth(), 6) << "fitted to the sprite";
    EXPECT_EQ(Red(made, 1), 0xA0);
    EXPECT_EQ(Red(made, 0), 0x50);

    const int32_t empty = Sprite_AddEmpty("spr_empty");
    EXPECT_EQ(Call("sprite_add_from_surface", {Num(empty), Num(other), Num(0), Num(0), Num(4), Num(4), Num(0), Num(0)}),
              "sprite_add_from_surface() requires the destination sprite to have been duplicated");
    // The sprite still has no frames, so the message expected below also shows that the kind is
    // looked at before the missing bitmaps.
    Sprite_Get(empty)->SetKind(SPRITE_KIND_SWF);
    EXPECT_EQ(Call("sprite_add_from_surface", {Num(empty), Num(other), Num(0), Num(0), Num(4), Num(4), Num(0), Num(0)}),
              "sprite_add_from_surface: not supported with vector sprites");
}

// A frame's texture draws the bitmap the sprite keeps, not a copy of it
// (a baked 2048-square font page would cost 16 MB twice), and remakes its
// device texture from that bitmap; the sprite's deletion frees the textures
// before the bitmaps under them.
TEST_F(SpriteAddTest, SurfaceSpriteTexturesDrawTheFrameBitmapsThemselves)
{
    BeginFrame(Rgba(0, 0, 0));
    // The two frames come from surfaces of different red, 0x50 and 0xA0, so a texture tied to the
    // wrong frame's bitmap would show in the loop below.
    const int32_t made = Index("sprite_create_from_surface", {Num(Surface(8, 8, 0x00000050)), Num(0), Num(0), Num(8),
                                                              Num(8), Num(0), Num(0), Num(0), Num(0)});
    ASSERT_GE(made, 0);
    ASSERT_EQ(Call("sprite_add_from_surface",
                   {Num(made), Num(Surface(8, 8, 0x000000A0)), Num(0), Num(0), Num(8), Num(8), Num(0), Num(0)}),
              "");
    const CSprite* s = Sprite_Get(made);
    ASSERT_EQ(s->frameCount, 2);
    for (int32_t frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        NativeTexture* native = GR_Texture_GetNative(s->textureIds[frame]);
        ASSERT_NE(native, nullptr);
        // With no pixels of its own, the texture relies on the bitmap staying alive and in place
        // for as long as the texture exists.
        EXPECT_EQ(native->ownedPixels, nullptr);
        EXPECT_EQ(native->pixels, s->bitmaps[frame]->GetPixels());
        const int32_t red = frame == 0 ? 0x50 : 0xA0;
        EXPECT_EQ(Red(made, frame), red);
        // Drops the device texture but not the NativeTexture, so the next read has to build it
        // again from the pixels it points at.
        NativeTexture::ReleaseViews(native);
        EXPECT_EQ(Red(made, frame), red) << "the device texture made again from the bitmap";
    }
    EXPECT_TRUE(Sprite_Delete(made));
}

} // namespace

namespace {

// A ".zqs" file: a kind-1 payload of one triangle over two frames.
std::string VectorFile()
{
    SwfPayload p;
    VectorPayloadItem item;
    item.shape = VectorPayload_SolidShape({0, 0, 200, 0, 0, 100}, 0xFF0000FFu);
    p.items = {item};
    // bounds[1] is the right edge in twentieths of a pixel: 200 / 20 gives the width of 10 that
    // the test expects.
    p.bounds[1] = 200;
    p.bounds[3] = 100;
    p.frames = {VectorPayloadFrame{}, VectorPayloadFrame{}};
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(SpriteAddTest, VectorFilesBecomeVectorSprites)
{
    const std::string file = VectorFile();
    areas_.bundle.Write("art.zqs", file);
    areas_.save.Write("ART2.ZQS", file);
    areas_.bundle.Write("cut.zqs", file.substr(0, file.size() / 2));
    // One frame is asked for, but the sprite gets 2: for a vector file the count comes from the
    // payload's frame list, not from the argument.
    const int32_t art = Add("art.zqs", 1);
    ASSERT_GE(art, 0);
    const CSprite* s = Sprite_Get(art);
    EXPECT_EQ(s->GetKind(), SPRITE_KIND_SWF);
    EXPECT_EQ(s->frameCount, 2);
    EXPECT_EQ(s->width, 10) << "the frame list's right, in pixels";
    EXPECT_EQ(s->originX, 1);
    EXPECT_EQ(s->originY, 2);
    EXPECT_GE(Add("ART2.ZQS", 1), 0) << "the save area, the extension in any case";

    const int32_t count = Sprite_Count();
    EXPECT_EQ(Add("cut.zqs", 1), -1) << "a payload cut short";
    EXPECT_EQ(Sprite_Count(), count);
    const int32_t strip = Add("strip.png", 4);
    // Replacing changes the kind of an existing sprite in place: the index stays, while the kind,
    // frames and origin are those of the new file and arguments.
    EXPECT_TRUE(Bool("sprite_replace", {Num(strip), Str("art.zqs"), Num(1), Num(0), Num(0), Num(3), Num(4)}));
    EXPECT_EQ(Sprite_Get(strip)->GetKind(), SPRITE_KIND_SWF);
    EXPECT_EQ(Sprite_Get(strip)->bitmapCount, 0) << "the bitmap frames went with the replacement";
    EXPECT_EQ(Sprite_Get(strip)->originX, 3);
    EXPECT_FALSE(Bool("sprite_replace", {Num(strip), Str("cut.zqs"), Num(1), Num(0), Num(0), Num(0), Num(0)}));
    EXPECT_EQ(Sprite_Get(strip)->GetKind(), SPRITE_KIND_SWF) << "a failed replacement leaves the sprite";
}

// The placeholder: a circle of radius 32 in the draw colour on a clear
// 64 x 64 frame; an index that names no sprite changes nothing.
TEST_F(SpriteAddTest, PlaceholderIsACircleInTheDrawColour)
{
    BeginFrame(gfx_test::Rgba(0, 0, 0));
    Draw_Init(); // the circle's segments
    Draw_SetColour(0x0000C8); // red 200
    Draw_SetAlpha(1.0f);
    const int32_t index = Sprite_AddEmpty("spr_placeholder");
    // Noted before the call, since the placeholder is drawn to a pushed surface target; an equal
    // depth afterwards shows that the push was undone.
    const int32_t surfaces = GR_Surface_StackDepth();
    EXPECT_EQ(Sprite_MakePlaceholder(index), index);
    EXPECT_EQ(GR_Surface_StackDepth(), surfaces) << "the target is popped";
    const CSprite* s = Sprite_Get(index);
    EXPECT_EQ(s->frameCount, 1);
    EXPECT_EQ(s->width, 64);
    EXPECT_EQ(s->height, 64);
    EXPECT_EQ(s->collisionKind, SPRITE_COLLISION_PRECISE);
    EXPECT_EQ(Red(index, 0, 32, 32), 200);
    // The point is 30 pixels left of the centre (32, 32), just within the radius of 32.
    EXPECT_EQ(Red(index, 0, 2, 32), 200) << "near the left edge, inside the circle";
    CBitmap32* b = Sprite_Get(index)->GenerateBitmapDataForFrame(0);
    ASSERT_NE(b, nullptr);
    uint32_t bytes = 0;
    // Alpha is the top byte of the word. The corner is about 45 pixels from the centre, beyond the
    // radius, so the circle does not touch it.
    EXPECT_EQ(b->GetData(&bytes)[0] >> 24, 0u) << "the corner stays clear";
    delete b;
    const int32_t count = Sprite_Count();
    // The index given comes back even when no sprite has it, so the returned value alone does not
    // tell whether a placeholder was made.
    EXPECT_EQ(Sprite_MakePlaceholder(count + 5), count + 5);
    EXPECT_EQ(Sprite_Count(), count);
}
