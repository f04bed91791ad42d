// The sprite and texture query built-ins through the registry: convex
// hulls and their reduction, UV arrays and their errors, the global texture
// scale and the vector sprite cache settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_ConvexHull.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/CallByName.h"

namespace {

RValue Num(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

// The payload is zeroed along with the kind, so no stale bits travel with the value.
RValue Undefined()
{
    RValue v;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// The function registry, sprite table, texture scale and vector cache are process-wide, so each
// test rebuilds or resets them. Sprites a test adds need no cleanup of their own unless they point
// at data the test or the collector owns.
class SpriteFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // Emptied first, so registration starts from nothing whatever an earlier suite left
        // behind.
        Function_FreeAll();
        Function_Graphics_Register();
        VectorSpriteCache_Reset();
    }
    void TearDown() override
    {
        Sprite_FreeAll();
        // The scale test ends at 4, while others expect to start from 1.
        Texture_SetGlobalScale(1);
        VectorSpriteCache_Reset();
        Function_FreeAll();
    }

    // Returns the error text the call raised, or "" when it raised none; the result goes to out if
    // one is given.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        return CallCatchingError(name, std::move(args), out);
    }
    // Flattens an array result into doubles. A result that is no array gives an empty list too, so
    // expecting {} does not tell an empty array from a missing one. Elements are read through val,
    // which suits arrays of reals only.
    std::vector<double> Reals(const char* name, std::vector<RValue> args)
    {
        RValue r;
        EXPECT_EQ(Call(name, std::move(args), &r), "") << name;
        std::vector<double> out;
        if (r.Kind() == KIND_ARRAY && r.pArray != nullptr)
            for (int32_t i = 0; i < r.pArray->Length(); ++i) out.push_back(r.pArray->At(i)->val);
        // The numbers are already copied into out, so the array can go.
        r.Free();
        return out;
    }
    // A sprite of one frame of w x h pixels in memory.
    int32_t MemorySprite(const std::vector<uint32_t>& pixels, int32_t w, int32_t h, int32_t frames = 1)
    {
        // The sprite stays in the table until TearDown frees it, and the index is what the
        // built-ins take. Every frame is built from the same pixels.
        const int32_t index = Sprite_AddEmpty("spr_memory");
        CSprite* s = Sprite_Get(index);
        s->width = w;
        s->height = h;
        s->frameCount = frames;
        s->bitmapCount = frames;
        s->bitmaps = static_cast<CBitmap32**>(
            MemoryManager_Alloc(sizeof(CBitmap32*) * size_t(frames), __FILE__, __LINE__, true));
        for (int32_t f = 0; f < frames; ++f) s->bitmaps[f] = new CBitmap32(pixels.data(), w, h);
        return index;
    }
};

TEST_F(SpriteFunctionsTest, ConvexHullsOfASquareAndTheirReduction)
{
    const int32_t square = MemorySprite(std::vector<uint32_t>(9, 0xFF000000u), 3, 3);
    // Points come as x, y pairs of pixel indices, so a 3-pixel side runs from 0 to 2, not to 3.
    // The walk is (2,2), (2,0), (0,0), (0,2).
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(square)}), (std::vector<double>{2, 2, 2, 0, 0, 0, 0, 2}));
    // Undefined in an optional place counts as if the argument were left out.
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(square), Undefined(), Undefined()}),
              (std::vector<double>{2, 2, 2, 0, 0, 0, 0, 2}));
    // Four equal edges: the first is merged into its midpoint.
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(square), Num(3)}), (std::vector<double>{2, 1, 0, 0, 0, 2}));
    // The sprite has one frame, so frame 1 is already past the end; the answer is an empty hull
    // and no error.
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(square), Num(-1), Num(1)}), std::vector<double>{})
        << "a frame the sprite does not have";
    EXPECT_EQ(Call("sprite_get_convex_hull", {Num(square), Num(1), Num(0), Num(0)}),
              "sprite_get_convex_hull takes 1,2 or 3 parameters, called with 4\n");
    // Relative to the origin; a transparent frame has no hull.
    Sprite_Get(square)->originX = 1;
    // The origin is subtracted from each point: with (1,1), corner (2,2) becomes (1,1) and (0,0)
    // becomes (-1,-1).
    Sprite_Get(square)->originY = 1;
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(square)}), (std::vector<double>{1, 1, 1, -1, -1, -1, -1, 1}));
    // White in the colour bytes but zero in the top one, so it is alpha and not colour that makes
    // a pixel count.
    const int32_t clear = MemorySprite(std::vector<uint32_t>(9, 0x00FFFFFFu), 3, 3);
    EXPECT_EQ(Reals("sprite_get_convex_hull", {Num(clear)}), std::vector<double>{});
}

TEST_F(SpriteFunctionsTest, HullsOfIrregularShapesAreConvexAndReduceToTheAskedCount)
{
    // A plus sign: the hull is its eight outer corners' octagon.
    std::vector<uint32_t> plus(25, 0);
    // Fills row 2 (indices 10 to 14) and column 2 (2, 7, 12, 17, 22); they cross at index 12.
    for (int32_t i = 0; i < 5; ++i) plus[size_t(2 * 5 + i)] = plus[size_t(i * 5 + 2)] = 0xFF000000u;
    const int32_t sprite = MemorySprite(plus, 5, 5);
    const std::vector<HullPoint> hull = Sprite_ComputeConvexHull(sprite, -1, 0);
    ASSERT_GE(hull.size(), 4u);
    // The indices wrap, so the corners at the last two points are checked as well and the outline
    // is proved closed.
    for (size_t i = 0; i < hull.size(); ++i) {
        const HullPoint& a = hull[i];
        const HullPoint& b = hull[(i + 1) % hull.size()];
        const HullPoint& c = hull[(i + 2) % hull.size()];
        // The sign gives the turn direction. For the square's (2,2), (2,0), (0,0) it is 0 * 0 -
        // (-2) * (-2) = -4, so the hull order gives negative values; 0 is let through for points
        // on one straight line.
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        EXPECT_LE(cross, 0.0f) << "turns one way at point " << i + 1;
    }
    // The count is an upper bound, even at 1 and 2, which are too few for a polygon.
    for (int32_t max = 1; max <= 6; ++max)
        EXPECT_LE(Sprite_ComputeConvexHull(sprite, max, 0).size(), size_t(max)) << max;
}

TEST_F(SpriteFunctionsTest, UVArraysAndTheirErrors)
{
    // Three frames, so the frame 5 asked for next is out of range and still gets an array, not an
    // error.
    const int32_t sprite = MemorySprite(std::vector<uint32_t>(4, 0xFF000000u), 2, 2, 3);
    // No page entries and no textures: the default array.
    EXPECT_EQ(Reals("sprite_get_uvs", {Num(sprite), Num(5)}), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(Call("sprite_get_uvs", {Num(sprite), Num(-4)}),
              "sprite_get_uvs() can only be called with a negative index from an instance\n");
    EXPECT_EQ(Call("sprite_get_uvs", {Num(sprite + 40), Num(0)}), "Trying to get texture from non-existing sprite.");
    // Only the kind changes while the bitmaps stay in place, so the refusals below depend on the
    // kind alone.
    Sprite_Get(sprite)->SetKind(SPRITE_KIND_SKELETON);
    EXPECT_EQ(Call("sprite_get_uvs", {Num(sprite), Num(0)}), "sprite_get_uvs: not supported for non-bitmap sprites");
    EXPECT_EQ(Call("sprite_get_texture", {Num(sprite), Num(0)}),
              "sprite_get_texture: not supported for skeleton based sprites");
    Sprite_Get(sprite)->SetKind(SPRITE_KIND_VECTOR);
    EXPECT_EQ(Call("sprite_get_texture", {Num(sprite), Num(0)}), "sprite_get_texture: not supported for vector sprites");
    // Put back so that TearDown frees the sprite as the kind its frames were built for.
    Sprite_Get(sprite)->SetKind(SPRITE_KIND_BITMAP);
    // A value that names no entry the engine handed out is never followed.
    EXPECT_EQ(Reals("texture_get_uvs", {Num(123456789.0)}), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    // An unknown texture reports a width of 1, in line with the 0 to 1 default UVs.
    RValue w;
    EXPECT_EQ(Call("texture_get_width", {Num(987654321.0)}, &w), "");
    EXPECT_EQ(w.val, 1.0);
    // Preloading and setting a priority ignore such values silently, -1 included.
    EXPECT_EQ(Call("texture_preload", {Num(123456789.0)}), "");
    EXPECT_EQ(Call("texture_set_priority", {Num(-1), Num(3)}), "");
}

// A member of a struct value, or null.
const RValue* Member(const RValue& value, const char* name)
{
    // The pointer leads into the struct, so it may be used only until the value is freed.
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return nullptr;
    return value.pObj->FindSlot(Code_Variable_FindOrAdd(name));
}

TEST_F(SpriteFunctionsTest, InfoDescribesTheSpriteAndItsFrames)
{
    const int32_t empty = Sprite_AddEmpty("spr_empty");
    RValue info;
    ASSERT_EQ(Call("sprite_get_info", {Num(empty)}, &info), "");
    ASSERT_EQ(info.Kind(), KIND_STRUCT);
    EXPECT_EQ(Member(info, "num_subimages")->val, 0);
    EXPECT_EQ(Member(info, "frames")->Kind(), KIND_NUMBER) << "no frames: the real 0";
    EXPECT_EQ(Member(info, "frames")->val, 0);
    EXPECT_EQ(Member(info, "messages")->Kind(), KIND_UNDEFINED) << "no sequence";
    EXPECT_EQ(Member(info, "frame_info")->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Member(info, "nineslice")->Kind(), KIND_UNDEFINED);
    info.Free();

    const int32_t paged = Sprite_AddEmpty("spr_paged");
    CSprite* s = Sprite_Get(paged);
    // The fields count up from 1 to 22 across both entries, so a swapped field or the wrong frame
    // shows up as a wrong number.
    static TexturePageEntry entries[2] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}};
    s->frames = static_cast<TexturePageEntry**>(MemoryManager_Alloc(sizeof(TexturePageEntry*) * 2, __FILE__, __LINE__, true));
    s->frames[0] = &entries[0];
    s->frames[1] = &entries[1];
    s->frameCount = 2;
    s->width = 30;
    // A negative origin must come back with its sign.
    s->originX = -4;
    s->collisionKind = SPRITE_COLLISION_PRECISE;
    ASSERT_EQ(Call("sprite_get_info", {Num(paged)}, &info), "");
    EXPECT_STREQ(Member(info, "name")->Kind() == KIND_STRING ? "string" : "other", "string");
    EXPECT_EQ(Member(info, "width")->val, 30);
    EXPECT_EQ(Member(info, "xoffset")->val, -4);
    EXPECT_EQ(Member(info, "use_mask")->Kind(), KIND_BOOL);
    EXPECT_EQ(Member(info, "num_subimages")->val, 2);
    const RValue* frames = Member(info, "frames");
    ASSERT_EQ(frames->Kind(), KIND_ARRAY);
    ASSERT_EQ(frames->pArray->Length(), 2);
    const RValue& second = *frames->pArray->At(1);
    const char* names[11] = {"x", "y", "w", "h", "x_offset", "y_offset", "crop_width", "crop_height",
                             "original_width", "original_height", "texture"};
    // The names stand in the order of the entry's fields: the second entry starts at 12, so
    // "texture", at i = 10, must be 22.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Member(second, names[i])->val, 12 + i) << names[i];
    info.Free();
    // The entries are the test's: the sprite lets go of them unfreed.
    s->frames[0] = s->frames[1] = nullptr;

    // A sequence whose message store has no keyframes: the real 0; no
    // sprite-frames track: undefined; its speed replaces the sprite's.
    auto* sequence = new CSequence(); // the collector's to free
    sequence->playbackSpeed = 12;
    s->sequence = sequence;
    // frameCount is still 2 while both entries are null, so this call also covers frames without a
    // page entry.
    ASSERT_EQ(Call("sprite_get_info", {Num(paged)}, &info), "");
    EXPECT_EQ(Member(info, "frame_speed")->val, 12);
    EXPECT_EQ(Member(info, "messages")->Kind(), KIND_NUMBER);
    EXPECT_EQ(Member(info, "messages")->val, 0);
    EXPECT_EQ(Member(info, "frame_info")->Kind(), KIND_UNDEFINED);
    info.Free();
    // Detached before TearDown, because the collector and not the sprite frees the sequence.
    s->sequence = nullptr;

    // Starts as the real 5, so finding undefined afterwards proves that the call replaced it.
    RValue untouched;
    untouched.InitReal(5);
    EXPECT_EQ(Call("sprite_get_info", {Num(999)}, &untouched), "");
    EXPECT_EQ(untouched.Kind(), KIND_UNDEFINED) << "the registry's preset: nothing is written";
}

TEST_F(SpriteFunctionsTest, TheGlobalScaleTakesOnlyPowersOfTwo)
{
    // Each value fails for its own reason: 3 is no power of two, 0 and -8 are not positive, and
    // 2.5 would pass as 2 if it were truncated before the check.
    for (double bad : {3.0, 0.0, -8.0, 2.5}) {
        EXPECT_EQ(Call("texture_global_scale", {Num(bad)}),
                  "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)")
            << bad;
        EXPECT_EQ(Texture_GetGlobalScale(), 1) << "the old scale stays";
    }
    EXPECT_EQ(Call("texture_global_scale", {Num(4)}), "");
    EXPECT_EQ(Texture_GetGlobalScale(), 4);
}

TEST_F(SpriteFunctionsTest, VectorCacheSettingsClampAndAnswer)
{
    // Reused without Free, as these getters answer plain numbers.
    RValue r;
    EXPECT_EQ(Call("vector_sprite_cache_get_limit", {}, &r), "");
    EXPECT_EQ(r.Kind(), KIND_INT32);
    // The limit that VectorSpriteCache_Reset in SetUp leaves in place.
    EXPECT_EQ(r.v32, 33554432);
    // The fraction is held to 0 .. 1: 1.5 is stored as 1 and -2 as 0, neither with an error.
    EXPECT_EQ(Call("vector_sprite_cache_prune_fraction", {Num(1.5)}), "");
    EXPECT_EQ(Call("vector_sprite_cache_get_prune_fraction", {}, &r), "");
    EXPECT_EQ(r.val, 1.0);
    EXPECT_EQ(Call("vector_sprite_cache_prune_fraction", {Num(-2)}), "");
    EXPECT_EQ(Call("vector_sprite_cache_get_prune_fraction", {}, &r), "");
    EXPECT_EQ(r.val, 0.0);
    EXPECT_EQ(Call("vector_sprite_cache_prune_age", {Num(60)}), "");
    EXPECT_EQ(Call("vector_sprite_cache_get_prune_age", {}, &r), "");
    EXPECT_EQ(r.v32, 60);
    EXPECT_EQ(Call("vector_sprite_cache_limit", {Num(-5)}), "");
    EXPECT_EQ(Call("vector_sprite_cache_get_limit", {}, &r), "");
    EXPECT_EQ(r.v32, 0) << "a negative limit is 0";
    EXPECT_EQ(Call("vector_sprite_cache_get_used", {}, &r), "");
    EXPECT_EQ(r.v32, 0);
    EXPECT_EQ(Call("vector_sprite_cache_get_oldest_entry_age", {}, &r), "");
    // An empty cache answers -1, which cannot be taken for an entry of age 0. The kind is 64-bit
    // here, so the value is read from v64 and not v32.
    EXPECT_EQ(r.Kind(), KIND_INT64);
    EXPECT_EQ(r.v64, -1);
}

} // namespace
