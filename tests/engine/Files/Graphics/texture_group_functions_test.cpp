// texturegroup_add and texturegroup_delete on a real device: groups of files
// and buffers whose textures load on demand, the sprites a style defines
// (frames, boxes, masks, nine-slice settings, messages and frame timing),
// and calls that fail leaving no group and no buffer reference behind.

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Keyframes.h"
#include "engine/Files/Sequence/Sequence_Keys.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/BackgroundLoads.h"
#include "tests/support/CallByName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace gfx_test;

// Drives texturegroup_add and texturegroup_delete by their script names and then inspects the
// engine state they leave: groups, texture slots, buffer reference counts, sprites and console
// messages. SetUp writes one page image to the bundle and one to the save area, so a file name in
// a call can resolve in either. Tests build script values with the helpers, send them through Call
// or Add, which return the error text, and look the group up by name afterwards. The worker
// threads in the fixture must be running before a texture load and stopped before the groups are
// freed.
std::string GroupFunctionsPng(int32_t w, int32_t h, uint32_t colour)
{
    // Widening w first makes the whole product a size_t calculation; a 64 by 32 image needs 64 *
    // 32 * 4 = 8192 bytes.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // The colour is copied as four bytes in memory order, which PNG_FORMAT_RGBA reads as red,
    // green, blue, alpha.
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &colour, 4);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // libpng is called twice: with no output memory it only reports the size needed, and the
    // second call writes into a string of that size. The zero row stride means tightly packed
    // rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    // The second call sets size to the bytes really written, so the string is cut to that length
    // and carries no trailing zeros into the file or buffer.
    out.resize(size);
    return out;
}

RValue GroupFunctionsText(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

class TextureGroupFunctionsTest : public GraphicsTest {
protected:
    // Function_FreeAll comes before the registration so that the table starts empty and the calls
    // by name reach the functions registered here. The two pages differ in size as well as in
    // folder, 64 by 32 against 16 by 16, so a test can tell from the loaded size which one
    // arrived.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        loads_.Start(2);
        Function_FreeAll();
        Function_Graphics_Register();
        areas_.bundle.Write("pages_0.png", GroupFunctionsPng(64, 32, Rgba(0, 200, 10)));
        areas_.save.Write("pages_1.png", GroupFunctionsPng(16, 16, Rgba(10, 20, 230)));
    }
    // The workers stop first so that no load is running while its group is freed. Groups go before
    // buffers because a group holds a reference on each buffer it reads from, and the base class
    // goes last because the groups' textures live on its device.
    void TearDown() override
    {
        loads_.Stop();
        TextureGroup_FreeAll();
        Sprite_FreeAll();
        Buffer_FreeAll();
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // The error the call raised, "" when none.
    std::string Call(const char* name, std::vector<RValue> args, RValue* out = nullptr)
    {
        return CallCatchingError(name, std::move(args), out);
    }
    // Passes the file as a plain string, the one-texture form of the second argument; tests that
    // need several textures or a buffer build the array themselves and use Call.
    std::string Add(const char* name, const char* file, const char* style)
    {
        return Call("texturegroup_add", {GroupFunctionsText(name), GroupFunctionsText(file), GroupFunctionsText(style)});
    }
    // The sprite a group defined under that name.
    CSprite* Defined(const char* name) { return Sprite_Get(Sprite_Find(name)); }
    // Copies the bytes into a block from MemoryManager_Alloc and hands that block to the buffer;
    // nothing here frees it afterwards. The result is the buffer's index, which Buffer_MakeHandle
    // turns into the reference a script would pass.
    int32_t BufferOf(const std::string& bytes)
    {
        void* block = MemoryManager_Alloc(bytes.size(), __FILE__, __LINE__, false);
        std::memcpy(block, bytes.data(), bytes.size());
        return Buffer_CreateFromMemory(block, int32_t(bytes.size()), true, 0, 1);
    }

    // Started in SetUp and stopped at the top of TearDown, so background loads exist only while
    // the fixture's other state does.
    BackgroundLoads loads_;
    AreaFolders areas_;
};

// Follows one group through its whole life: added, each texture loaded, deleted, then deleted
// again. The buffer's reference count is the check on ownership: 1 while the group exists, 0 once
// it is gone.
TEST_F(TextureGroupFunctionsTest, GroupsOfFilesAndBuffersLoadTheirTexturesOnDemand)
{
    const int32_t buffer = BufferOf(GroupFunctionsPng(8, 4, Rgba(255, 255, 0)));
    RValue files{};
    // The array is created with its three elements in place, so they are assigned by position; the
    // order here becomes the order of group->textures and of the sizes table below.
    RValueArray* list = ArrayValue_New(&files, 3);
    RValue_MakeString(&list->elements[0], "pages_0.png");
    RValue_MakeString(&list->elements[1], "pages_1.png");
    list->elements[2] = Buffer_MakeHandle(buffer);
    ASSERT_EQ(Call("texturegroup_add", {GroupFunctionsText("level"), files, GroupFunctionsText("{}")}), "");
    // Added as "level" and found as "LEVEL": group names are compared without regard to case.
    const int32_t index = TextureGroup_FindByName("LEVEL");
    const TextureGroup* group = TextureGroup_Get(index);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->loadType, TextureGroup_RunTime);
    ASSERT_EQ(group->textureCount, 3);
    // The one reference is the group's own, since creating the buffer leaves the count at 0, as
    // the check after the deletion shows.
    EXPECT_EQ(Buffer_GetByIndex(buffer)->m_RefCount.load(), 1);

    // Each placeholder loads from its file (bundle or save area) or buffer.
    const int32_t sizes[3][2] = {{64, 32}, {16, 16}, {8, 4}};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t id = group->textures[i];
        // Before the load the slot carries the run-time page marker instead of a page of the game
        // data; adding the group has not read the image yet.
        EXPECT_EQ(GR_Texture_Get(id)->pageIndex, TextureGroup_RunTimePage);
        ASSERT_TRUE(GR_Texture_EnsureLoaded(id, false, true, true, true)) << i;
        EXPECT_EQ(GR_Texture_Get(id)->width, sizes[i][0]) << i;
        EXPECT_EQ(GR_Texture_Get(id)->height, sizes[i][1]) << i;
    }

    RValue deleted{};
    ASSERT_EQ(Call("texturegroup_delete", {GroupFunctionsText("level")}, &deleted), "");
    // The result is true only when a group was deleted. The buffer itself survives the deletion,
    // which is why its count can still be read below.
    EXPECT_TRUE(deleted.val != 0);
    EXPECT_EQ(TextureGroup_FindByName("level"), -1);
    EXPECT_EQ(Buffer_GetByIndex(buffer)->m_RefCount.load(), 0);
    // Deleting a name that no longer exists is no error; the call succeeds and answers false.
    ASSERT_EQ(Call("texturegroup_delete", {GroupFunctionsText("level")}, &deleted), "");
    EXPECT_FALSE(deleted.val != 0);

    // One value in place of an array is one texture.
    ASSERT_EQ(Add("single", "pages_1.png", "{}"), "");
    EXPECT_EQ(TextureGroup_Get(TextureGroup_FindByName("single"))->textureCount, 1);
}

// Every failing call must undo what it did before the failure. Three things are compared after
// each: no group under the name, no reference on the buffer and the same number of texture slots
// as before.
TEST_F(TextureGroupFunctionsTest, FailedCallsLeaveNoGroupAndNoBufferReference)
{
    ASSERT_EQ(Add("taken", "pages_0.png", "{}"), "");
    // The clash is found despite the different case, and the message quotes the name as this call
    // gave it, not as the first group stored it.
    EXPECT_EQ(Add("TAKEN", "pages_0.png", "{}"),
              "texturegroup_add(): error - texture group with name \"TAKEN\" already exists\n");

    const int32_t buffer = BufferOf(GroupFunctionsPng(4, 4, Rgba(1, 2, 3)));
    // Counts occupied slots instead of comparing GR_Texture_Count, because the range may contain
    // empty slots; a placeholder left behind by a failed call would raise the number.
    auto slotsInUse = [] {
        int32_t n = 0;
        for (int32_t i = 0; i < GR_Texture_Count(); ++i) n += GR_Texture_Get(i) != nullptr ? 1 : 0;
        return n;
    };
    // Taken after the group "taken" was added, so its texture is part of the baseline.
    const int32_t slotsBefore = slotsInUse();
    // An empty error stands for a JSON parse failure, where only the start of the message is
    // compared.
    struct Case {
        const char* what;
        RValue second;
        const char* style;
        const char* error;
    };
    auto files = [&](std::vector<RValue> entries) {
        RValue v{};
        RValueArray* list = ArrayValue_New(&v, int64_t(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) list->elements[i] = entries[i];
        return v;
    };
    // A buffer reference put together by hand: the type in the upper 32 bits and the index in the
    // lower 32. Index 999 belongs to no buffer, as this test creates just one.
    RValue otherRef{};
    otherRef.kind = KIND_REF;
    otherRef.v64 = int64_t(uint64_t(REFTYPE_BUFFER) << 32 | 999);
    // Where a valid buffer comes before the bad entry or the bad style, the call has already met
    // it when it fails, so a reference taken early has to be given back.
    Case cases[] = {
        {"missing file after a buffer", files({Buffer_MakeHandle(buffer), GroupFunctionsText("nope.png")}), "{}",
         "unable to find texture nope.png\n"},
        {"a name leading outside the areas", GroupFunctionsText("../outside.png"), "{}", "unable to find texture ../outside.png\n"},
        {"a buffer that is gone", files({Buffer_MakeHandle(buffer), otherRef}), "{}", "invalid buffer reference"},
        {"bad JSON after a buffer", Buffer_MakeHandle(buffer), "{\"sprites\": [", ""},
        {"an unknown style key", Buffer_MakeHandle(buffer), "{\"colours\": 1}", "unknown texture group style key colours"},
    };
    // All cases use the name "broken", so a group left by one of them would also make the next
    // fail with the "already exists" error.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = Call("texturegroup_add", {GroupFunctionsText("broken"), c.second, GroupFunctionsText(c.style)});
        // rfind with position 0 tests only the start of the string, so the parser's own wording
        // after the prefix may change freely.
        if (std::strlen(c.error) > 0) { EXPECT_EQ(error, c.error); }
        else EXPECT_EQ(error.rfind("json parsing error - ", 0), 0u) << error;
        EXPECT_EQ(TextureGroup_FindByName("broken"), -1);
        EXPECT_EQ(Buffer_GetByIndex(buffer)->m_RefCount.load(), 0);
        EXPECT_EQ(slotsInUse(), slotsBefore);
    }
}

// One style defines every sprite and each sprite covers one area: defaults, explicit values, frame
// timing, masks, wrong types, and an entry that is no struct. Mistakes inside a sprite are
// reported on the console and the call still succeeds, unlike an unknown key at the top of the
// style, which is an error.
TEST_F(TextureGroupFunctionsTest, DefinedSpritesTakeTheirFramesBoxesAndSettings)
{
    // Must exist before the call, because the messages checked further down are printed while the
    // style is read.
    ConsoleCapture console;
    const char* style = R"({"sprites": {
        "spr_plain": {"width": 32, "height": 16, "frames": [{}, {}]},
        "spr_placed": {"width": 10, "height": 8, "xoffset": 5, "yoffset": 4, "frame_speed": 12, "frame_type": 1,
                       "bbox_left": 20, "bbox_right": 5, "bbox_top": 1, "bbox_bottom": 6, "rotated_bounds": true,
                       "colour": 3,
                       "frames": [{"x": 3, "y": 4, "w": 6, "h": 5, "x_offset": 2, "y_offset": 1, "crop_width": 6,
                                   "crop_height": 5, "original_width": 10, "original_height": 8, "tp": 1},
                                  {"tp": 7, "shine": 1}, 4],
                       "nineslice": {"left": 2, "right": 3, "top": 1, "tilemode_centre": 1},
                       "messages": [{"frame": 2, "message": "a"}, {"frame": 2, "message": "b"},
                                    {"frame": 5, "message": "c"}]},
        "spr_timed": {"width": 4, "height": 4, "frames": [{}, {}, {}],
                      "frame_info": [{"frame": 0, "duration": 2, "image_index": 2},
                                     {"frame": 2, "duration": 3, "image_index": 0}]},
        "spr_masked": {"width": 9, "height": 2, "bbox_kind": 0, "frames": [{}, {}],
                       "collision_masks": [[255, 128, 1, 2], [3, 4, 5, 6]]},
        "spr_wrong": {"width": 4, "height": 4, "frames": 3, "messages": {}, "nineslice": 2,
                      "collision_mask": 1, "collision_masks": "x", "frame_info": 0},
        "spr_not_a_struct": 7}})";
    RValue files{};
    RValueArray* list = ArrayValue_New(&files, 2);
    RValue_MakeString(&list->elements[0], "pages_0.png");
    RValue_MakeString(&list->elements[1], "pages_1.png");
    ASSERT_EQ(Call("texturegroup_add", {GroupFunctionsText("defs"), files, GroupFunctionsText(style)}), "");
    const TextureGroup* group = TextureGroup_Get(TextureGroup_FindByName("defs"));
    ASSERT_NE(group, nullptr);
    // Six names are listed but the number 7 defines nothing. "spr_wrong" does count, since only
    // its entries have wrong types and it is itself a struct.
    EXPECT_EQ(group->spriteCount, 5);

    const CSprite* plain = Defined("spr_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->frameCount, 2);
    // With no bbox keys the box covers the whole sprite, with inclusive sides: 32 by 16 gives
    // right 31 and bottom 15.
    EXPECT_EQ(plain->bboxLeft, 0);
    EXPECT_EQ(plain->bboxTop, 0);
    EXPECT_EQ(plain->bboxRight, 31);
    EXPECT_EQ(plain->bboxBottom, 15);
    EXPECT_EQ(plain->playbackSpeed, 30.0f);
    // Neither messages nor frame timing were given, so no sequence is made.
    EXPECT_EQ(plain->sequence, nullptr);
    EXPECT_EQ(plain->collisionKind, SPRITE_COLLISION_BOX);
    ASSERT_TRUE(plain->ownsEntries);
    // An empty frame struct falls back to the sprite's own size at position 0, 0 on the group's
    // first texture.
    for (int32_t f = 0; f < 2; ++f) {
        const TexturePageEntry& e = *plain->frames[f];
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.y, 0);
        EXPECT_EQ(e.width, 32);
        EXPECT_EQ(e.height, 16);
        EXPECT_EQ(e.untrimmedWidth, 32);
        EXPECT_EQ(e.textureId, group->textures[0]);
        // The entry's address, passed as a number, resolves back to the entry, so these run-time
        // entries are known to the lookup just like those of a data file.
        EXPECT_EQ(TexturePageEntry_FromValue(reinterpret_cast<intptr_t>(&e)), &e) << "scripts may name it";
    }

    const CSprite* placed = Defined("spr_placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->frameCount, 2) << "elements that are no struct are skipped";
    // The style gives left 20 and right 5; the sides are swapped so that left is never greater
    // than right.
    EXPECT_EQ(placed->bboxLeft, 5);
    EXPECT_EQ(placed->bboxRight, 20);
    EXPECT_EQ(placed->originX, 5);
    EXPECT_EQ(placed->playbackSpeedType, 1);
    EXPECT_EQ(placed->collisionKind, SPRITE_COLLISION_ROTATED_BOX);
    const TexturePageEntry& first = *placed->frames[0];
    // Fields in order: position, size, offset, cropped size, original size, texture. The tp of 1
    // is an index into the group's list, so the entry holds the id found in textures[1]. The
    // memcmp then compares all fields at once.
    const TexturePageEntry expected{3, 4, 6, 5, 2, 1, 6, 5, 10, 8, int16_t(group->textures[1])};
    EXPECT_EQ(std::memcmp(&first, &expected, sizeof expected), 0);
    EXPECT_EQ(placed->frames[1]->textureId, group->textures[0]) << "a tp outside the list keeps the first texture";
    ASSERT_NE(placed->nineSlice, nullptr);
    // Giving a nineslice struct is enough to enable it, as the style has no such key. The side
    // left out, bottom, stays at -1, and tilemode_centre lands in element 4 of the tile modes.
    EXPECT_TRUE(placed->nineSlice->enabled);
    EXPECT_EQ(placed->nineSlice->left, 2);
    EXPECT_EQ(placed->nineSlice->right, 3);
    EXPECT_EQ(placed->nineSlice->bottom, -1);
    EXPECT_EQ(placed->nineSlice->tileModes[4], 1);
    ASSERT_NE(placed->sequence, nullptr);
    const IKeyframeStore* messages = placed->sequence->messageEventKeyframes;
    // Three messages make two keyframes: "a" and "b" share frame 2 and are kept in the order
    // given, while "c" has frame 5 to itself even though the sprite has only two frames.
    ASSERT_EQ(messages->GetKeyframeCount(), 2);
    const auto* atTwo = static_cast<const CMessageEventKey*>(messages->At(0)->KeyOf(0));
    EXPECT_EQ(messages->At(0)->frame, 2.0f);
    ASSERT_EQ(atTwo->messageCount, 2);
    EXPECT_STREQ(atTwo->messages[0], "a");
    EXPECT_STREQ(atTwo->messages[1], "b");
    EXPECT_EQ(messages->At(1)->frame, 5.0f);
    EXPECT_EQ(static_cast<const CMessageEventKey*>(messages->At(1)->KeyOf(0))->messageCount, 1);
    // A sprite with a sequence plays at the sequence's speed, so frame_speed 12 must arrive there
    // too; the length of 2 is the number of frames.
    EXPECT_EQ(placed->sequence->playbackSpeed, 12.0f);
    EXPECT_EQ(placed->sequence->length, 2.0f);
    EXPECT_EQ(placed->sequence->loopmode, SequenceLoop_Loop);
    EXPECT_TRUE(ConsoleCapture::Contains("unknown sprite definition key \"colour\" for sprite \"spr_placed\"\n"));
    EXPECT_TRUE(ConsoleCapture::Contains("unknown frame definition key \"shine\" for sprite \"spr_placed\"\n"));

    // Frame timing: given, or one frame per image.
    auto framesTrack = [](const CSprite* s) {
        // Walks the linked tracks up to the first one of the sprite-frames type. Null comes back
        // both for a sprite without a sequence and for a sequence without such a track, so callers
        // assert on it.
        const CSequenceBaseTrack* track = s->sequence != nullptr ? s->sequence->firstTrack : nullptr;
        while (track != nullptr && track->type != TrackType_SpriteFrames) track = track->next;
        return track != nullptr ? static_cast<const CSequenceSpriteFramesTrack*>(track)->store : nullptr;
    };
    const IKeyframeStore* timed = framesTrack(Defined("spr_timed"));
    ASSERT_NE(timed, nullptr);
    // Each frame_info element becomes one keyframe: image 2 from frame 0 for 2 frames, then image
    // 0 from frame 2 for 3 frames.
    ASSERT_EQ(timed->GetKeyframeCount(), 2);
    EXPECT_EQ(timed->At(1)->frame, 2.0f);
    EXPECT_EQ(timed->At(1)->length, 3.0f);
    EXPECT_EQ(static_cast<const CSpriteFramesTrackKey*>(timed->At(0)->KeyOf(0))->imageIndex, 2);
    // "spr_placed" has no frame_info, so its two images get one keyframe each, image 1 starting at
    // frame 1.
    const IKeyframeStore* perImage = framesTrack(placed);
    ASSERT_NE(perImage, nullptr);
    ASSERT_EQ(perImage->GetKeyframeCount(), 2);
    EXPECT_EQ(perImage->At(1)->frame, 1.0f);
    EXPECT_EQ(static_cast<const CSpriteFramesTrackKey*>(perImage->At(1)->KeyOf(0))->imageIndex, 1);

    const CSprite* masked = Defined("spr_masked");
    ASSERT_NE(masked, nullptr);
    // Each mask has four bytes, which suits a 9 by 2 sprite at one bit per pixel: a row of 9
    // rounds up to 2 bytes, times two rows.
    ASSERT_EQ(masked->maskCount, 2);
    EXPECT_EQ(masked->GetCollisionMask(0)[0], 255);
    EXPECT_EQ(masked->GetCollisionMask(1)[3], 6);

    const CSprite* wrong = Defined("spr_wrong");
    ASSERT_NE(wrong, nullptr);
    // A frames entry of the wrong type leaves the sprite defined but without frames; each wrong
    // entry is reported and skipped on its own.
    EXPECT_EQ(wrong->frameCount, 0);
    for (const char* what : {" frames entry should be an array", " messages entry should be an array",
                             " nineslice entry should be a struct", " collision_mask entry should be an array",
                             " collision_masks entry should be an array"})
        EXPECT_TRUE(ConsoleCapture::Contains(std::string("sprite \"spr_wrong\"") + what + "\n")) << what;
    EXPECT_TRUE(ConsoleCapture::Contains("sprite definition for \"spr_not_a_struct\" must be a struct\n"));
    EXPECT_EQ(Sprite_Find("spr_not_a_struct"), -1);

    // Deleting the group deletes the sprites it made.
    ASSERT_EQ(Call("texturegroup_delete", {GroupFunctionsText("defs")}), "");
    // Looked up by name because the CSprite pointers taken above must not be used once the group
    // is deleted.
    EXPECT_EQ(Sprite_Find("spr_plain"), -1);
    EXPECT_EQ(Sprite_Find("spr_timed"), -1);
}

// The unset right and bottom sides are width - 1 and height - 1 of any 32-bit
// size a style may give, the smallest one too.
TEST_F(TextureGroupFunctionsTest, UnsetSidesOfTheSmallestSizesAreComputedWithoutOverflow)
{
    // Subtracting 1 from INT32_MIN does not fit an int32_t, and signed overflow is undefined
    // behaviour in C++, so the sides need a wider calculation than the stored width.
    ASSERT_EQ(Add("extreme", "pages_0.png",
                  R"({"sprites": {"spr_extreme": {"width": -2147483648, "height": -2147483648, "frames": [{}]}}})"),
              "");
    const CSprite* extreme = Defined("spr_extreme");
    ASSERT_NE(extreme, nullptr);
    EXPECT_EQ(extreme->width, INT32_MIN);
    // -2^31 - 1 as a float is -2^31, and the swapped sides keep 0 on the right.
    EXPECT_EQ(extreme->bboxLeft, -2147483648.0f);
    EXPECT_EQ(extreme->bboxRight, 0.0f);
    EXPECT_EQ(extreme->bboxTop, -2147483648.0f);
    EXPECT_EQ(extreme->bboxBottom, 0.0f);
}

// The style argument may be JSON text or a struct the script already holds; both must define the
// same kind of sprite.
TEST_F(TextureGroupFunctionsTest, StylesGivenAsStructsAndStylesWithoutSprites)
{
    ScopedRValue style;
    ASSERT_TRUE(Json_ParseToRValue(&style.v, R"({"sprites": {"spr_struct": {"width": 2, "height": 2, "frames": [{}]}}})"));
    RValue copy{};
    // The call gets a value of its own, while style keeps the parsed struct until the end of the
    // test.
    copy.CopyConstruct(style.v);
    ASSERT_EQ(Call("texturegroup_add", {GroupFunctionsText("from_struct"), GroupFunctionsText("pages_0.png"), copy}), "");
    ASSERT_NE(Defined("spr_struct"), nullptr);
    EXPECT_EQ(Defined("spr_struct")->frameCount, 1);
    // A JSON null or a number defines nothing and is no error.
    ASSERT_EQ(Add("from_null", "pages_0.png", "null"), "");
    ASSERT_EQ(Add("from_number", "pages_0.png", "5"), "");
    // The group exists with its texture even though the style defined no sprites.
    EXPECT_EQ(TextureGroup_Get(TextureGroup_FindByName("from_number"))->spriteCount, 0);
}

} // namespace
