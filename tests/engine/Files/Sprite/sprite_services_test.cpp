// Services around sprites: gradient colours, asset references by name,
// alpha taken from another sprite, background loads finished into sprites,
// collision masks given by texture-group definitions, and the sprite
// built-ins of the resource group.

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_AssetFunctions.h"
#include "engine/Files/Sprite/Sprite_LoadRequest.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Files/Sprite/VectorSprite_Gradient.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/ConsoleCapture.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

using namespace gfx_test;

// Wraps a double as a real-number script value, the form in which these tests pass sprite ids,
// coordinates and modes to the built-ins.
RValue ServicesNum(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

// The weight f counts 256ths of the way from the lower stop to the upper one. Ratio 75 between
// stops 50 and 100 gives 25 * 256 / 50 = 128, so a byte going from 0 to 0xFF becomes 255 * 128 /
// 256 = 127, or 0x7F. Each product is rounded down on its own, which is why two equal alphas of
// 0xFF can meet at 0xFE.
TEST(GradientColour, MixesEachByteBetweenTheStopsAroundTheRatio)
{
    const GradientStop blackToWhite[] = {{0, 0xFF000000u}, {255, 0xFFFFFFFFu}};
    // f = 128: each colour byte 127, alpha 127 + 127.
    EXPECT_EQ(SWF_GradientColour(blackToWhite, 2, 128), 0xFE7F7F7Fu);
    // The stops leave room below 50 and above 200, so the table can show that the end colours hold
    // there instead of being extrapolated.
    const GradientStop three[] = {{50, 0x000000FFu}, {100, 0x0000FF00u}, {200, 0x00FF0000u}};
    struct Case {
        int32_t ratio;
        uint32_t colour;
    } cases[] = {
        {-7, 0x000000FFu},  // clamped to 0, before the first stop
        {49, 0x000000FFu},
        {50, 0x000000FFu},  // on the first stop
        {75, 0x00007F7Fu},  // f = 128 between the first two
        {100, 0x0000FF00u}, // on a middle stop: its own colour
        {150, 0x007F7F00u},
        {200, 0x00FF0000u},
        {999, 0x00FF0000u}, // clamped to 255, past the last stop
    };
    for (const Case& c : cases) EXPECT_EQ(SWF_GradientColour(three, 3, c.ratio), c.colour) << c.ratio;
    // An empty stop list and a null one both give 0, transparent black, without reading a stop.
    EXPECT_EQ(SWF_GradientColour(three, 0, 100), 0u);
    EXPECT_EQ(SWF_GradientColour(nullptr, 3, 100), 0u);
    const GradientStop one[] = {{128, 0x12345678u}};
    // With one stop there is no pair to mix between, so ratios on either side of it both return
    // its colour unchanged.
    EXPECT_EQ(SWF_GradientColour(one, 1, 0), 0x12345678u);
    EXPECT_EQ(SWF_GradientColour(one, 1, 255), 0x12345678u);
}

// Fixture that adds the sprite built-ins, the sprite asset table and the texture loader to the
// graphics fixture, so that tests can call functions by their script names and draw what comes
// out.
class SpriteServicesTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below set graphics state. The variable and
        // function tables follow, and the built-ins are registered only after the function table
        // has been emptied.
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        Function_FreeAll();
        Sprite_RegisterBuiltins();
        Sprite_RegisterAssetTable();
        TextureLoadManager_Init();
        // Filtering and blending are off and alpha is full, so a pixel read back is the texel that
        // was drawn and can be compared exactly.
        GR_SetTextureInterpolation(false);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        Draw_SetAlpha(1.0f);
        // This is a global switch, not part of a sprite, so TearDown has to set it back to false
        // or it would carry over into later tests.
        Sprite_NoCull = true;
    }
    void TearDown() override
    {
        // Tear down in the reverse sense of SetUp: sprites go while the graphics fixture still
        // stands, and the base TearDown comes last.
        Sprite_FreeAll();
        Function_FreeAll();
        Sprite_NoCull = false;
        GraphicsTest::TearDown();
    }

    // Returns the text of the script error the built-in raised, or an empty string when it ran
    // through. Tests compare that text directly, and the result value is optional.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        return CallCatchingError(name, std::move(args), out);
    }
    double Real(const char* name, std::vector<RValue> args)
    {
        RValue r;
        // EXPECT is needed here because ASSERT can only be used in a function returning void. A
        // failing call is reported under the built-in's name and the test goes on.
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        return r.val;
    }

    // A sprite made at run time: frames of w x h pixels, frame f all colour[f].
    int32_t OwnSprite(const char* name, const std::vector<uint32_t>& colours, int32_t w, int32_t h)
    {
        const int32_t index = Sprite_AddEmpty(name);
        CSprite* s = Sprite_Get(index);
        // One colour makes one frame, so the length of the list sets both the frame count and the
        // bitmap count.
        const auto n = static_cast<int32_t>(colours.size());
        s->width = w;
        s->height = h;
        s->frameCount = n;
        s->bitmapCount = n;
        // The pointer array comes from the engine's allocator, since it becomes part of the
        // sprite, which Sprite_FreeAll releases at the end of the test.
        s->bitmaps = static_cast<CBitmap32**>(MemoryManager_Alloc(sizeof(CBitmap32*) * size_t(n), __FILE__, __LINE__, true));
        for (int32_t f = 0; f < n; ++f) {
            const std::vector<uint32_t> pixels(size_t(w) * h, colours[size_t(f)]);
            s->bitmaps[f] = new CBitmap32(pixels.data(), w, h);
        }
        // The bitmaps must be in place before this point, as the textures are made from them. The
        // box comes last and has inclusive edges: a 6 x 5 opaque sprite gets right 5 and bottom 4.
        s->CreateFrameTextures(false, false);
        s->InitTexturePageEntries();
        s->ComputeBoundingBox();
        return index;
    }
};

TEST_F(SpriteServicesTest, AssetReferencesByName)
{
    const int32_t index = Sprite_AddEmpty("spr_named");
    ScopedRValue v;
    ASSERT_TRUE(MakeAssetRefFromName("spr_named", &v.v));
    EXPECT_EQ(v.v.Kind(), uint32_t(KIND_REF));
    // A reference packs two halves into 64 bits: the upper 32 hold 0x1000000 plus the asset kind,
    // the lower 32 the asset's index.
    EXPECT_EQ(uint64_t(v.v.v64), (uint64_t(0x1000000 + AssetKind_Sprite) << 32) | uint32_t(index));
    ScopedRValue none;
    EXPECT_FALSE(MakeAssetRefFromName("no_such_asset", &none.v));
    // On failure the output is still written, as the plain number -1, so a caller that ignores the
    // return value does not see a reference.
    EXPECT_EQ(none.v.Kind(), uint32_t(KIND_NUMBER));
    EXPECT_EQ(none.v.val, -1.0);
    EXPECT_FALSE(MakeAssetRefFromName(nullptr, &none.v));
}

// Alpha is taken from the source's colour, not from its own alpha: the source frames are all
// opaque, yet grey 0x1E yields alpha 30.
TEST_F(SpriteServicesTest, AlphaComesFromTheSourceFramesInTurn)
{
    // Greys 30, 60, 90 in the source's three frames; four opaque frames below.
    const int32_t source = OwnSprite("spr_alpha", {0xFF1E1E1Eu, 0xFF3C3C3Cu, 0xFF5A5A5Au}, 4, 4);
    const int32_t target = OwnSprite("spr_target", {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu}, 4, 4);
    ASSERT_EQ(Call("sprite_set_alpha_from_sprite", {ServicesNum(target), ServicesNum(source)}), "");
    const CSprite* t = Sprite_Get(target);
    // Target frame f uses source frame f modulo 3, so the fourth target frame starts over with the
    // first grey, 30.
    const uint32_t expected[] = {30, 60, 90, 30};
    for (int32_t f = 0; f < 4; ++f) {
        uint32_t bytes = 0;
        const uint32_t* p = t->bitmaps[f]->GetData(&bytes);
        // Index 5 is pixel (1, 1) of a frame 4 pixels wide. The top byte of a pixel is its alpha.
        EXPECT_EQ(p[5] >> 24, expected[f]) << "frame " << f;
    }
    // The frames were made again: their textures show the new alpha.
    CBitmap32* back = t->GenerateBitmapDataForFrame(2);
    ASSERT_NE(back, nullptr);
    uint32_t bytes = 0;
    // Alpha 0x5A is 90, from the third source frame. The colour below it is still the target's
    // 0xFF0000, so it has not been multiplied by the new alpha.
    EXPECT_EQ(back->GetData(&bytes)[0], 0x5AFF0000u);
    // The bitmap read back from the texture belongs to the caller.
    delete back;

    // Frames on the game data's pages cannot be changed or lent.
    CSprite* borrowed = Sprite_Get(Sprite_AddEmpty("spr_borrowed"));
    // This entry lives on the test's stack and stands for a frame that the sprite does not own.
    // The sprite has frames but no bitmaps.
    TexturePageEntry entry{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0};
    borrowed->frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*), __FILE__, __LINE__, true));
    borrowed->frames[0] = &entry;
    borrowed->frameCount = 1;
    EXPECT_EQ(Call("sprite_set_alpha_from_sprite", {ServicesNum(borrowed->GetIndex()), ServicesNum(source)}),
              "sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
    EXPECT_EQ(Call("sprite_set_alpha_from_sprite", {ServicesNum(target), ServicesNum(borrowed->GetIndex())}),
              "sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
    // The sprite outlives this function and is freed in TearDown, when the stack entry is gone, so
    // the pointer must be cleared here.
    borrowed->frames[0] = nullptr;
    // A source without frames changes nothing; a missing sprite is no error.
    const int32_t empty = Sprite_AddEmpty("spr_empty");
    EXPECT_EQ(Call("sprite_set_alpha_from_sprite", {ServicesNum(target), ServicesNum(empty)}), "");
    EXPECT_EQ(Call("sprite_set_alpha_from_sprite", {ServicesNum(target), ServicesNum(999)}), "");
    // After the two refused calls and the two without effect, frame 0 still has the alpha from the
    // first call.
    EXPECT_EQ(t->bitmaps[0]->GetData(&bytes)[0] >> 24, 30u);
}

// A request as a finished decode leaves it: frames cut from a w x h image
// of solid columns, each frame's entry covering the whole frame.
SpriteLoadRequest* DecodedRequest(int32_t index, int32_t frames, int32_t w, int32_t h, bool pixels)
{
    // The fixed origin (1, 2) is what the finished sprite is checked for later.
    SpriteLoadRequest* r = SpriteLoadRequest_Create("frames.png", index, frames, 1, 2, pixels);
    // A count below 1 still means one frame for cutting the image. With more frames than columns
    // the division gives a width of 0, for example 3 / 4, which is the case a build must refuse.
    const int32_t n = frames < 1 ? 1 : frames;
    const int32_t fw = w / n;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // Red marks the frame a column belongs to: 40, 120 and 200 for frames 0, 1 and 2. The
            // check on fw avoids dividing by zero when the frames are wider in number than the
            // image has columns.
            p[0] = uint8_t(fw > 0 ? 40 + 80 * (x / fw) : 0);
            p[1] = 10;
            p[3] = 255;
        }
    // A request carries its image in one of two forms, decoded RGBA or the encoded file bytes, and
    // only the chosen one is filled. Both buffers come from the engine's allocator because the
    // request owns them.
    if (pixels) {
        r->pixels = static_cast<uint8_t*>(MemoryManager_Alloc(rgba.size(), __FILE__, __LINE__, false));
        std::memcpy(r->pixels, rgba.data(), rgba.size());
    } else {
        const std::vector<uint8_t> png = ImageEncoder_Png(rgba, w, h);
        r->rawBytes = static_cast<uint8_t*>(MemoryManager_Alloc(png.size(), __FILE__, __LINE__, false));
        std::memcpy(r->rawBytes, png.data(), png.size());
        r->rawLength = uint32_t(png.size());
    }
    r->pixelWidth = w;
    r->pixelHeight = h;
    r->frameEntries = static_cast<TexturePageEntry**>(
        MemoryManager_Alloc(sizeof(TexturePageEntry*) * size_t(n), __FILE__, __LINE__, true));
    // The frames lie side by side in a single row, so entry i starts at i * fw and spans the full
    // height.
    for (int32_t i = 0; i < n; ++i) {
        auto* e = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
        *e = TexturePageEntry{int16_t(i * fw), 0, int16_t(fw), int16_t(h), 0, 0, int16_t(fw), int16_t(h),
                              int16_t(fw), int16_t(h), -1};
        r->frameEntries[i] = e;
    }
    // The bounds are inclusive and relative to a frame, not to the strip: a frame 4 wide has maxX
    // 3, which becomes the sprite's right box edge.
    r->minOffsetX = 0;
    r->maxX = fw - 1;
    r->minY = 0;
    r->maxY = h - 1;
    // A negative count is stored as 0 although frameEntries holds one entry, so the build has to
    // treat 0 as a single frame.
    r->frameCount = frames < 0 ? 0 : frames;
    return r;
}

// Both image forms must lead to the same sprite, so every check runs for each of them.
TEST_F(SpriteServicesTest, FinishedBackgroundLoadsBecomeTheSpritesFrames)
{
    for (const bool pixels : {true, false}) {
        SCOPED_TRACE(pixels ? "decoded pixels kept" : "stored image bytes");
        const int32_t index = Sprite_AddEmpty("spr_async");
        SpriteLoadRequest* r = DecodedRequest(index, 3, 12, 4, pixels);
        ASSERT_TRUE(SpriteLoadRequest_BuildSprite(r));
        // A successful build moves the entries and pixels out of the request and clears its
        // pointers. Destroying the request afterwards therefore leaves the sprite's data alone.
        EXPECT_EQ(r->frameEntries, nullptr);
        EXPECT_EQ(r->pixels, nullptr);
        SpriteLoadRequest_Destroy(r);
        const CSprite* s = Sprite_Get(index);
        EXPECT_EQ(s->frameCount, 3);
        EXPECT_EQ(s->width, 4);
        EXPECT_EQ(s->height, 4);
        EXPECT_EQ(s->originX, 1);
        EXPECT_EQ(s->originY, 2);
        EXPECT_EQ(s->bboxMode, SPRITE_BBOX_AUTOMATIC);
        EXPECT_EQ(s->collisionKind, SPRITE_COLLISION_BOX);
        EXPECT_EQ(s->bboxRight, 3.0f);
        EXPECT_EQ(s->bboxBottom, 3.0f);
        EXPECT_EQ(s->cullRadius, 4); // the corner (4, 4) from origin (1, 2): sqrt(13) up
        ASSERT_TRUE(s->ownsEntries);
        // All frames are regions of one texture, since the strip is uploaded whole and not cut
        // into an image per frame.
        for (int32_t f = 0; f < 3; ++f) EXPECT_EQ(s->frames[f]->textureId, s->frames[0]->textureId);

        // Frame 2 shows the third column block of the image.
        BeginFrame(Rgba(0, 0, 0, 255));
        // Drawing at (1, 2) with origin (1, 2) puts the frame's top left corner at (0, 0), so
        // pixel (1, 1) lies inside it. Its red of 200 is 40 + 80 * 2.
        Sprite_Get(index)->DrawSimple(2, 1, 2);
        const std::vector<uint32_t> got = ReadFrame();
        EXPECT_EQ(At(got, 1, 1), Rgba(200, 10, 0));
        EXPECT_TRUE(Sprite_Delete(index));
    }
}

// Each failing request but the last is aimed at the same existing sprite, whose frames, width and
// bitmaps are compared at the end. A build must therefore check everything before it changes the
// sprite.
TEST_F(SpriteServicesTest, RequestsThatCannotBeBuiltLeaveTheSpriteAsItWas)
{
    const int32_t index = OwnSprite("spr_kept", {0xFF00FF00u, 0xFF0000FFu}, 5, 3);
    // No frame count holds one frame (a negative count is stored as 0).
    SpriteLoadRequest* single = DecodedRequest(Sprite_AddEmpty("spr_single"), -4, 6, 2, true);
    ASSERT_TRUE(SpriteLoadRequest_BuildSprite(single));
    EXPECT_EQ(Sprite_Get(single->spriteIndex)->frameCount, 1);
    // The single frame takes the full image width, 6 / 1.
    EXPECT_EQ(Sprite_Get(single->spriteIndex)->width, 6);
    SpriteLoadRequest_Destroy(single);

    // More frames than columns, no entries, no image, a sprite gone.
    SpriteLoadRequest* narrow = DecodedRequest(index, 4, 3, 2, true);
    EXPECT_FALSE(SpriteLoadRequest_BuildSprite(narrow));
    // After a refused build the request still holds its buffers, so it has to be destroyed like
    // any other.
    SpriteLoadRequest_Destroy(narrow);
    SpriteLoadRequest* noEntries = DecodedRequest(index, 2, 8, 2, true);
    // The entries are freed one by one before the array that points to them, and the pointer is
    // then cleared so that Destroy does not free it again.
    for (int32_t i = 0; i < 2; ++i) MemoryManager_Free(noEntries->frameEntries[i]);
    MemoryManager_Free(noEntries->frameEntries);
    noEntries->frameEntries = nullptr;
    EXPECT_FALSE(SpriteLoadRequest_BuildSprite(noEntries));
    SpriteLoadRequest_Destroy(noEntries);
    SpriteLoadRequest* noImage = DecodedRequest(index, 2, 8, 2, true);
    MemoryManager_Free(noImage->pixels);
    noImage->pixels = nullptr;
    EXPECT_FALSE(SpriteLoadRequest_BuildSprite(noImage));
    SpriteLoadRequest_Destroy(noImage);
    // No sprite has index 999, as when a sprite is deleted while its image is still loading.
    SpriteLoadRequest* orphan = DecodedRequest(999, 2, 8, 2, true);
    EXPECT_FALSE(SpriteLoadRequest_BuildSprite(orphan));
    SpriteLoadRequest_Destroy(orphan);

    // The values are those OwnSprite gave it: two frames, 5 pixels wide, two bitmaps.
    const CSprite* s = Sprite_Get(index);
    EXPECT_EQ(s->frameCount, 2);
    EXPECT_EQ(s->width, 5);
    EXPECT_EQ(s->bitmapCount, 2);
}

// Mask arrays of byte values, kept alive for one test.
class MaskArrays {
public:
    // Each call builds one script array of numbers and notes it in the list that is handed to the
    // import, in call order. That order is the frame order of the masks.
    const RValueArray* Add(const std::vector<double>& bytes)
    {
        values_.emplace_back();
        RValueArray* array = ArrayValue_New(&values_.back().v, int64_t(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i) array->elements[i].InitReal(bytes[i]);
        list.push_back(array);
        return array;
    }
    // Borrowed pointers only; the arrays live as long as the values in values_.
    std::vector<const RValueArray*> list;

private:
    // A std::list keeps its elements where they are when it grows. The arrays are created through
    // the address of a value here, so a vector that moved its elements would not do.
    std::list<ScopedRValue> values_;
};

TEST_F(SpriteServicesTest, DefinitionMasksTakeTheGivenBytesOrDrawTheShape)
{
    ConsoleCapture console;
    // A 10 x 2 box: rows of 2 bytes, masks of 4.
    auto sprite = [](int32_t frames) {
        // Only the frame count and the box are set, with no bitmaps: the import works from the box
        // alone. Columns 0 to 9 need 10 bits, so 2 bytes a row.
        CSprite* s = Sprite_Get(Sprite_AddEmpty("spr_def"));
        s->frameCount = frames;
        s->bboxLeft = 0;
        s->bboxTop = 0;
        s->bboxRight = 9;
        s->bboxBottom = 1;
        return s;
    };
    std::string error;
    {
        CSprite* s = sprite(3);
        MaskArrays arrays;
        arrays.Add({0xFF, 0x80, 0x01, 0x1FF});
        // One array for three frames makes one shared mask. Shape -1 says that no shape is to be
        // drawn.
        Sprite_ImportCollisionMasks(s, "spr_def", arrays.list, -1, &error);
        EXPECT_EQ(error, "");
        ASSERT_EQ(s->maskCount, 1);
        EXPECT_FALSE(s->maskPerFrame);
        EXPECT_TRUE(s->masksBuilt);
        const uint8_t expected[] = {0xFF, 0x80, 0x01, 0xFF}; // cut to 8 bits
        // Asking for frame 2 finds the single mask, whichever frame it is.
        EXPECT_EQ(std::memcmp(s->GetCollisionMask(2), expected, 4), 0);
    }
    {
        // Two arrays for three frames: counted and reported, the third mask stays clear.
        CSprite* s = sprite(3);
        MaskArrays arrays;
        arrays.Add({1, 2});
        arrays.Add({3, 4, 5, 6, 7, 8});
        Sprite_ImportCollisionMasks(s, "spr_def", arrays.list, 0, &error);
        ASSERT_EQ(s->maskCount, 3);
        EXPECT_TRUE(s->maskPerFrame);
        // Mask 1 has six bytes for a mask of four: the first four are kept and 7 and 8 dropped.
        // Mask 0 is short, and its missing bytes read as 0.
        EXPECT_EQ(error, "error unexpected size of mask 1 for sprite \"spr_def\" expected 4 got 6");
        // The wrong number of arrays is reported on the console, while the wrong size of a mask
        // comes back through the error string.
        EXPECT_TRUE(ConsoleCapture::Contains("error unexpected number of masks for sprite \"spr_def\" expected 3 got 2\n"));
        const uint8_t first[] = {1, 2, 0, 0}, second[] = {3, 4, 5, 6}, third[] = {0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(s->GetCollisionMask(0), first, 4), 0);
        EXPECT_EQ(std::memcmp(s->GetCollisionMask(1), second, 4), 0);
        EXPECT_EQ(std::memcmp(s->GetCollisionMask(2), third, 4), 0);
    }
    {
        // A sprite without frames still gets one mask, so lookups stay defined.
        CSprite* s = sprite(0);
        MaskArrays arrays;
        arrays.Add({9, 9, 9, 9});
        arrays.Add({7, 7, 7, 7});
        Sprite_ImportCollisionMasks(s, "spr_def", arrays.list, -1, &error);
        ASSERT_EQ(s->maskCount, 1);
        // With no frames there is nothing to wrap by, so frame 5 reads the one mask, filled from
        // the first array.
        EXPECT_EQ(s->GetCollisionMask(5)[0], 9);
    }
    // Without arrays the shape is drawn once and shared, even for two frames. Every pixel of the
    // mask is compared with the inside test for that shape.
    for (const int32_t shape : {SPRITE_MASK_ELLIPSE, SPRITE_MASK_DIAMOND}) {
        CSprite* s = sprite(2);
        // A fractional right edge checks the rounding: 12.5 still ends at column 12, so a row has
        // 13 columns in 2 bytes, and 7 rows make 14 bytes.
        s->bboxRight = 12.5f;
        s->bboxBottom = 6;
        Sprite_ImportCollisionMasks(s, "spr_def", {}, shape, &error);
        ASSERT_EQ(s->maskCount, 1);
        const SpriteMaskBox box{s->bboxLeft, s->bboxTop, s->bboxRight, s->bboxBottom};
        SpriteMaskLayout layout;
        ASSERT_TRUE(SpriteMask_Layout(box, &layout));
        int32_t set = 0;
        for (int32_t y = 0; y <= 6; ++y)
            for (int32_t x = 0; x <= 12; ++x) {
                const bool inside = shape == SPRITE_MASK_ELLIPSE ? SpriteMask_InEllipse(box, float(x), float(y))
                                                                 : SpriteMask_InDiamond(box, float(x), float(y));
                EXPECT_EQ(SpriteMask_Bit(s->GetCollisionMask(1), layout, x, y), inside) << shape << " " << x << "," << y;
                set += inside ? 1 : 0;
            }
        // Without this count the loop would also pass if the mask and the inside test were both
        // empty.
        EXPECT_GT(set, 20);
    }
    {
        CSprite* s = sprite(1);
        // The string is shared by the blocks of this test and may still hold an earlier message.
        error.clear();
        Sprite_ImportCollisionMasks(s, "spr_bones", {}, SPRITE_MASK_SKELETON, &error);
        // The skeleton shape cannot be drawn from a box. The error is returned, but the sprite
        // still gets a mask of the right size with no bit set.
        EXPECT_EQ(error, "error unable to set a spine collision for sprite \"spr_bones\"");
        const uint8_t clear[] = {0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(s->GetCollisionMask(0), clear, 4), 0);
        CSprite* rectangle = sprite(1);
        Sprite_ImportCollisionMasks(rectangle, "spr_def", {}, SPRITE_MASK_RECTANGLE, &error);
        // The rectangle shape likewise leaves its mask clear, and no error is expected to be
        // needed for it.
        EXPECT_EQ(std::memcmp(rectangle->GetCollisionMask(0), clear, 4), 0);
        // Nothing to import, or an empty box: the sprite is left as it was.
        CSprite* none = sprite(1);
        Sprite_ImportCollisionMasks(none, "spr_def", {}, -1, &error);
        EXPECT_FALSE(none->masksBuilt);
        CSprite* flat = sprite(1);
        // A bottom edge of -3 lies above the top edge of 0, so the box has no rows and no layout,
        // and even a given array is not imported.
        flat->bboxBottom = -3;
        MaskArrays arrays;
        arrays.Add({1});
        Sprite_ImportCollisionMasks(flat, "spr_def", arrays.list, -1, &error);
        EXPECT_FALSE(flat->masksBuilt);
    }
}

// Goes through the registered names, so it covers the argument handling of the built-ins as well
// as the sprite methods behind them.
TEST_F(SpriteServicesTest, QueriesAndBoxSettersThroughTheRegistry)
{
    ConsoleCapture console;
    const int32_t index = OwnSprite("spr_query", {0xFF102030u, 0xFF102030u}, 6, 5);
    CSprite* s = Sprite_Get(index);
    // The fields are written directly, with different values for each, so a query that read the
    // wrong field would show.
    s->originX = 2;
    s->originY = 3;
    s->playbackSpeed = 12;
    s->playbackSpeedType = 1;
    EXPECT_EQ(Real("sprite_get_width", {ServicesNum(index)}), 6);
    EXPECT_EQ(Real("sprite_get_height", {ServicesNum(index)}), 5);
    EXPECT_EQ(Real("sprite_get_number", {ServicesNum(index)}), 2);
    EXPECT_EQ(Real("sprite_get_xoffset", {ServicesNum(index)}), 2);
    EXPECT_EQ(Real("sprite_get_yoffset", {ServicesNum(index)}), 3);
    EXPECT_EQ(Real("sprite_get_speed", {ServicesNum(index)}), 12);
    EXPECT_EQ(Real("sprite_get_speed_type", {ServicesNum(index)}), 1);
    // The box edges are the last pixels inside, one less than the width of 6 and the height of 5.
    EXPECT_EQ(Real("sprite_get_bbox_right", {ServicesNum(index)}), 5);
    EXPECT_EQ(Real("sprite_get_bbox_bottom", {ServicesNum(index)}), 4);
    for (const char* name : {"sprite_get_width", "sprite_get_number", "sprite_get_bbox_left", "sprite_get_yoffset"})
        EXPECT_EQ(Real(name, {ServicesNum(77)}), -1) << name;
    // An unknown id gives -1 and a console line but no script error, since Real expects the error
    // text to be empty.
    EXPECT_EQ(Real("sprite_get_speed", {ServicesNum(77)}), -1);
    EXPECT_TRUE(ConsoleCapture::Contains("Sprite id 77 not found\n"));

    // The box moves only in manual mode.
    ASSERT_EQ(Call("sprite_set_bbox", {ServicesNum(index), ServicesNum(1), ServicesNum(1), ServicesNum(3), ServicesNum(2)}), "");
    // The setter returned without an error, yet the left edge is still 0 and not 1, because the
    // sprite is in automatic mode.
    EXPECT_EQ(Real("sprite_get_bbox_left", {ServicesNum(index)}), 0);
    // Mode 2 is manual. The same box call is then repeated and takes effect, so the order of these
    // two calls matters.
    ASSERT_EQ(Call("sprite_set_bbox_mode", {ServicesNum(index), ServicesNum(2)}), "");
    ASSERT_EQ(Call("sprite_set_bbox", {ServicesNum(index), ServicesNum(1), ServicesNum(1), ServicesNum(3), ServicesNum(2)}), "");
    EXPECT_EQ(Real("sprite_get_bbox_left", {ServicesNum(index)}), 1);
    EXPECT_EQ(Real("sprite_get_bbox_bottom", {ServicesNum(index)}), 2);
    ASSERT_EQ(Call("sprite_set_bbox_mode", {ServicesNum(index), ServicesNum(7)}), "");
    EXPECT_EQ(s->bboxMode, SPRITE_BBOX_MANUAL) << "modes outside 0..2 are ignored";

    // sprite_collision_mask: a full-image diamond, one mask per frame.
    ASSERT_EQ(Call("sprite_collision_mask",
                   {ServicesNum(index), ServicesNum(1), ServicesNum(1), ServicesNum(0), ServicesNum(0), ServicesNum(0), ServicesNum(0), ServicesNum(3), ServicesNum(0)}),
              "");
    // The second argument after the id is the box mode, and 1 selects the full image. It also
    // replaces the manual box set above.
    EXPECT_EQ(s->bboxMode, SPRITE_BBOX_FULL);
    EXPECT_EQ(s->maskCount, 2);
    EXPECT_TRUE(s->maskPerFrame);
    SpriteMaskLayout layout;
    // The layout has to be built from the box the mask was made over, here the whole 6 x 5 image,
    // or the bit positions would not match.
    ASSERT_TRUE(SpriteMask_Layout(SpriteMaskBox{0, 0, 5, 4}, &layout));
    // The box's centre is (2.5, 2), so pixel (2, 2) is well inside the diamond, while the corner
    // (0, 0) is outside it. Frame 1 is read to show that the second mask was drawn too.
    EXPECT_TRUE(SpriteMask_Bit(s->GetCollisionMask(1), layout, 2, 2));
    EXPECT_FALSE(SpriteMask_Bit(s->GetCollisionMask(1), layout, 0, 0));
    EXPECT_EQ(Call("sprite_collision_mask", {ServicesNum(55), ServicesNum(1), ServicesNum(1), ServicesNum(0), ServicesNum(0), ServicesNum(0), ServicesNum(0), ServicesNum(3), ServicesNum(0)}),
              "");
}

} // namespace
