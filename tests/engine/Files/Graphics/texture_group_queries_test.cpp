// texture_prefetch, texture_is_ready and the texture-group queries on a real
// device, over a data file the builder makes: one page inside it, two pages
// of a dynamic group in files beside it.

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureGroup_Queries.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/BackgroundLoads.h"
#include "tests/support/CallByName.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;

// Checks what scripts learn about texture groups and pages: names, fonts, load status and
// readiness, and how prefetching changes them. SetUp builds a small data file in memory, has the
// chunk readers turn it into groups and texture slots, and registers the query functions, which
// the tests then call by name. The status reads -1 for no such group, 0 for not loaded, 1 for
// loading, 2 for the group inside the game data and 3 for loaded with device objects. Queued loads
// advance only when TextureLoadManager_Update runs, so tests either pump it or switch asynchronous
// loading off.
std::string QueriesPng(uint32_t colour)
{
    // Four by four pixels of four bytes each, 64 bytes.
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &colour, 4);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 4;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no output memory and only asks libpng for the size; the second writes the
    // image.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

RValue QueriesText(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

RValue QueriesNumber(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

// Scripts pass a texture page entry as a raw pointer value, so the kind and the pointer are set by
// hand.
RValue QueriesPointer(void* p)
{
    RValue v{};
    v.kind = KIND_PTR;
    v.ptr = p;
    return v;
}

// Texture 0 lies in the game data (group "__ZQ__Default", listing font 0);
// textures 1 and 2 are "level_0.png" and "level_1.png" of the group
// "level", loaded texture by texture, listing fonts 3 and 1. Entry 1 is on
// texture 1.
GameDataProject QueriesProject()
{
    GameDataProject project;
    TextureChunkPage inside;
    inside.width = inside.height = 4;
    // 64 bytes of 0xFF are a 4 by 4 opaque white image, stored in the data file itself.
    inside.data = TextureChunk_RawImage(4, 4, std::vector<uint8_t>(64, 0xFF));
    // A page without data lives outside the data file. Its file name comes from its group and
    // position: "level", then 0 or 1, then ".png".
    TextureChunkPage level0;
    level0.width = level0.height = 4;
    TextureChunkPage level1 = level0;
    level1.groupPosition = 1;
    project.textures = std::vector<TextureChunkPage>{inside, level0, level1};
    // The last number of each record is the texture index, so entry 0 lies on texture 0 and entry
    // 1 on texture 1; no entry uses texture 2.
    project.texturePageEntries = std::vector<TexturePageRecord>{{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0},
                                                                {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1}};
    TextureGroupRecord base;
    base.name = "__ZQ__Default";
    base.textures = {0};
    base.fonts = {0};
    TextureGroupRecord level;
    level.name = "level";
    level.extension = ".png";
    level.loadType = 2;
    level.textures = {1, 2};
    // Deliberately not in ascending order, so that the font query is seen to keep the group's
    // order.
    level.fonts = {3, 1};
    project.textureGroups = std::vector<TextureGroupRecord>{base, level};
    return project;
}

class TextureGroupQueriesTest : public GraphicsTest {
protected:
    // The order matters: the image is set before Form_Open looks into it, and both sets of readers
    // are registered before ChunkTable_ReadRemaining runs them. The load options are reset because
    // they are shared state that one of the tests changes.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        loads_.Start(2);
        TextureLoadManager_Options() = TextureLoadOptions{};
        areas_.bundle.Write("level_0.png", QueriesPng(Rgba(0, 200, 10)));
        areas_.bundle.Write("level_1.png", QueriesPng(Rgba(10, 20, 230)));
        image_ = GameDataProject_Build(QueriesProject());
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        TextureGroup_RegisterReaders();
        std::string error;
        // The second call runs only if the form opened, and a failure in either leaves its reason
        // in error.
        ASSERT_TRUE(Form_Open(&error) && ChunkTable_ReadRemaining(&error)) << error;
        Function_FreeAll();
        TextureGroup_RegisterQueryBuiltins();
    }
    // Workers stop before the groups they load for are freed. The game data pointer is cleared
    // last, but still before image_ is destroyed with the fixture.
    void TearDown() override
    {
        loads_.Stop();
        TextureLoadManager_Options() = TextureLoadOptions{};
        Function_FreeAll();
        TextureGroup_FreeAll();
        ChunkTable_Clear();
        GraphicsTest::TearDown();
        GameData_SetImage(nullptr, 0);
    }

    // The result of a call that raises no error.
    RValue Result(const char* name, std::vector<RValue> args)
    {
        RValue out{};
        EXPECT_EQ(CallCatchingError(name, std::move(args), &out), "") << name;
        return out;
    }
    double Status(const char* group)
    {
        RValue r = Result("texturegroup_get_status", {QueriesText(group)});
        EXPECT_EQ(r.Kind(), KIND_NUMBER);
        return r.val;
    }
    bool Ready(RValue texture)
    {
        RValue r = Result("texture_is_ready", {texture});
        EXPECT_EQ(r.Kind(), KIND_BOOL);
        return r.val != 0.0;
    }
    // Each poll runs an update first, since without it a finished job would never be taken over
    // and the status would not move.
    bool PumpUntilStatus(const char* group, double status)
    {
        return WaitFor([&] {
            TextureLoadManager_Update();
            return Status(group) == status;
        });
    }

    BackgroundLoads loads_;
    AreaFolders areas_;
    // Owns the bytes that GameData_SetImage only points to, so it must not be changed or resized
    // while the data file is in use.
    std::vector<uint8_t> image_;
};

TEST_F(TextureGroupQueriesTest, NamesAndFontsOfTheGroupsInOrder)
{
    RValue names = Result("texturegroup_get_names", {});
    ASSERT_EQ(names.Kind(), KIND_ARRAY);
    ASSERT_EQ(names.pArray->Length(), 2);
    EXPECT_STREQ(names.pArray->At(0)->pStr->text, "__ZQ__Default");
    EXPECT_STREQ(names.pArray->At(1)->pStr->text, "level");
    names.Free();

    RValue fonts = Result("texturegroup_get_fonts", {QueriesText("LEVEL")});
    ASSERT_EQ(fonts.Kind(), KIND_ARRAY);
    ASSERT_EQ(fonts.pArray->Length(), 2);
    const int32_t expected[] = {3, 1};
    for (int32_t i = 0; i < 2; ++i) {
        const RValue* ref = fonts.pArray->At(i);
        ASSERT_EQ(ref->Kind(), KIND_REF) << i;
        // A reference holds its type in the upper 32 bits and its index in the lower 32, which v32
        // reads.
        EXPECT_EQ(static_cast<uint64_t>(ref->v64) >> 32, 0x1000006u) << "a font reference";
        EXPECT_EQ(ref->v32, expected[i]) << i;
    }
    fonts.Free();
    // An unknown group gives an empty array and no error, so a script can loop over the result
    // without a check.
    RValue none = Result("texturegroup_get_fonts", {QueriesText("no such group")});
    ASSERT_EQ(none.Kind(), KIND_ARRAY);
    EXPECT_EQ(none.pArray->Length(), 0);
    none.Free();

    // Both too few and too many arguments are refused with the same message, and the result is set
    // to -1 as well as the error raised.
    for (std::vector<RValue> args : {std::vector<RValue>{}, {QueriesText("level"), QueriesText("level")}}) {
        RValue out{};
        EXPECT_EQ(CallCatchingError("texturegroup_get_fonts", std::move(args), &out),
                  "texturegroup_get_fonts() - needs the name of the texture group");
        EXPECT_EQ(out.Kind(), KIND_NUMBER);
        EXPECT_EQ(out.val, -1.0);
    }
}

TEST_F(TextureGroupQueriesTest, PrefetchingAGroupByNameLoadsEveryPageAndTheStatusFollows)
{
    EXPECT_EQ(Status("level"), 0.0);
    EXPECT_EQ(Status("__zq__default"), 2.0) << "pages inside the game data are loaded";
    EXPECT_FALSE(Ready(QueriesNumber(TXTR_TextureId(1))));

    // The answer is -1 here and also for the missing group at the end, so it says nothing about
    // success; only the status does.
    RValue answer = Result("texture_prefetch", {QueriesText("Level")});
    EXPECT_EQ(answer.val, -1.0);
    // Read before any update has run, so the request is still pending.
    EXPECT_EQ(Status("level"), 1.0) << "queued on the workers";
    ASSERT_TRUE(PumpUntilStatus("level", 3.0));
    EXPECT_TRUE(Ready(QueriesNumber(TXTR_TextureId(1))));
    EXPECT_TRUE(Ready(QueriesNumber(TXTR_TextureId(2))));
    // Entry 1 lies on texture 1, so it is ready exactly when that page is.
    EXPECT_TRUE(Ready(QueriesPointer(TPAG_Get(1)))) << "an entry stands for its page";

    // Logging is collected from here on so that the message of the next query is caught.
    CollectLog();
    EXPECT_EQ(Status("missing"), -1.0);
    EXPECT_NE(Logged().find("texturegroup_load(): Texture group missing not found"), std::string::npos) << Logged();
    // Number 1 would be the index of "level", yet it is not accepted as a name.
    RValue numeric = Result("texturegroup_get_status", {QueriesNumber(1)});
    EXPECT_EQ(numeric.val, -1.0) << "a group is named by text only";
    EXPECT_EQ(Result("texture_prefetch", {QueriesText("missing")}).val, -1.0);
}

// With automatic loading off only a script's request loads a page: drawing
// would not, texture_prefetch does, and only the page it names.
TEST_F(TextureGroupQueriesTest, PrefetchingAPageLoadsItEvenInExplicitMode)
{
    TextureLoadManager_Options().autoLoad = false;
    // With asynchronous loading off the page is loaded by the time the call returns, so no pumping
    // is needed below.
    TextureLoadManager_Options().asyncLoad = false;
    Result("texture_prefetch", {QueriesPointer(TPAG_Get(1))});
    EXPECT_TRUE(Ready(QueriesNumber(TXTR_TextureId(1))));
    EXPECT_FALSE(Ready(QueriesNumber(TXTR_TextureId(2))));
    // A group counts as loaded only when all its textures are; with one of two present it still
    // reads 0.
    EXPECT_EQ(Status("level"), 0.0) << "half the group is loaded";
    Result("texture_prefetch", {QueriesNumber(TXTR_TextureId(2))});
    EXPECT_EQ(Status("level"), 3.0) << "loaded with device objects";
    EXPECT_TRUE(Ready(QueriesNumber(TXTR_TextureId(0))));
    // Ids that name no texture answer false and raise no error.
    EXPECT_FALSE(Ready(QueriesNumber(999))) << "no such page";
    EXPECT_FALSE(Ready(QueriesNumber(-1)));
}

TEST_F(TextureGroupQueriesTest, AnUndefinedTextureIsAnArgumentTypeError)
{
    // Both functions check their argument alike, so the message differs only in the function name.
    // An undefined value is an error here, whereas a number without a texture is not.
    for (const char* name : {"texture_is_ready", "texture_prefetch"}) {
        RValue undefined{};
        undefined.kind = KIND_UNDEFINED;
        const std::string error = CallCatchingError(name, {undefined});
        EXPECT_EQ(error, std::string(name) + " argument 1 incorrect type (undefined) expecting a Number or Pointer");
    }
}

} // namespace
