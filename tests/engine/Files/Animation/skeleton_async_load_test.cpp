// Skeleton sprites added with sprite_add_ext: the atlas and JSON files are
// read on the job workers, the skeleton is read there, the atlas pages'
// images are read (and, with prefetch, decoded) in the background and become
// textures on the main thread; every outcome reaches scripts as an "Image
// Loaded" event. A read that fails must still end the load.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_AssetFunctions.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/JobManager.h"
#include "tests/engine/Files/Animation/SkeletonGlueFixture.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/AsyncEventLog.h"
#include "tests/support/BackgroundLoads.h"
#include "tests/support/CallByName.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

using namespace gfx_test;
using skeleton_glue_test::kAtlas;
using skeleton_glue_test::kJson;



// A "RAW " page image of width x height pixels.
std::string RawPageImage(uint32_t width, uint32_t height)
{
    // For 4 x 2 pixels this makes a 16-byte header (the four-letter tag, then width, height and a
    // zero, each as 32 bits with the low byte first) and 4 * 2 * 4 = 32 bytes of pixels, 48 in
    // all.
    std::string bytes = "RAW ";
    for (uint32_t v : {width, height, 0u}) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    }
    // The cast comes first so that the product is worked out as size_t and not in 32 bits.
    bytes.append(size_t(width) * height * 4, '\x40');
    return bytes;
}

std::string PngPageImage(uint32_t width, uint32_t height)
{
    // Every channel of every pixel is 0x80: the tests look at the size of a page, not at its
    // picture.
    const std::vector<uint8_t> rgba(size_t(width) * height * 4, 0x80);
    const std::vector<uint8_t> png = ImageEncoder_Png(rgba, width, height);
    // Built from iterators and not from a C string, because PNG data holds zero bytes that would
    // cut the text short.
    return std::string(png.begin(), png.end());
}

// Fixture that calls the sprite built-ins by name while loads run in the background. A test writes
// its files through areas_, starts a load with AddExt and then calls NextEvent, which drives the
// main-thread half of the load until its event is logged.
class SkeletonAsyncLoadTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The thread is marked before the background loads start, so the main thread is already
        // known when the first of them runs.
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        loads_.Start(2);
        // The function table is emptied first, so the names the tests call come from the
        // registration on the next line.
        Function_FreeAll();
        Sprite_RegisterBuiltins();
    }
    void TearDown() override
    {
        // Background loads stop before the sprites they were started for are freed.
        loads_.Stop();
        Sprite_FreeAll();
        Function_FreeAll();
        // The events are reached through a static accessor, so an entry left here could be taken
        // by NextEvent in a later test.
        AsyncEventLog::Events().clear();
        GraphicsTest::TearDown();
    }

    int32_t Call(const char* name, std::vector<RValue> args) { return CallForIndex(name, std::move(args)); }
    // Starts a load and returns its sprite index without waiting for the result. The fixed
    // arguments ask for one image and the origin (3, 4), which the tests check on the finished
    // sprite.
    int32_t AddExt(const std::string& source, bool prefetch = false)
    {
        return Call("sprite_add_ext", {Str(source), Num(1), Num(3), Num(4),
                                       Num(prefetch ? 1 : 0)});
    }
    // Frames until the next "Image Loaded" event, which is taken off the log;
    // a load that never ends fails here after a generous deadline.
    AsyncEventSeen NextEvent()
    {
        AsyncEventSeen seen;
        // The wait itself drives the load: each attempt runs the texture loader's update and the
        // delivery of finished results on this thread, and then looks at the log.
        const bool came = WaitFor(
            [&] {
                TextureLoadManager_Update();
                ProcessHTTPResults();
                for (auto it = AsyncEventLog::Events().begin(); it != AsyncEventLog::Events().end(); ++it) {
                    // Events of other kinds stay in the log, and of several matches the one
                    // nearest the front is taken.
                    if (it->kind != 60) continue;
                    // The event is copied before the erase, which makes the iterator invalid;
                    // returning at once keeps the loop from stepping it again.
                    seen = *it;
                    AsyncEventLog::Events().erase(it);
                    return true;
                }
                return false;
            },
            std::chrono::seconds(60));
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a
        // timeout the caller gets an event that was never filled in, and its own checks run on
        // that.
        EXPECT_TRUE(came) << "no Image Loaded event came";
        return seen;
    }
    // The texture size of a skeleton sprite's first atlas page (0 x 0 none).
    static std::pair<int32_t, int32_t> PageSize(const CSprite* sprite)
    {
        // Each lookup may come back null, and each result is tested before the next one uses it,
        // so a missing sprite, missing skeleton data and a missing texture all end as 0 x 0.
        const CSkeletonSprite* data = sprite != nullptr ? sprite->GetSkeletonData() : nullptr;
        const TextureSlot* slot = data != nullptr ? GR_Texture_Get(data->GetAtlasPageTexture(0)) : nullptr;
        return slot != nullptr ? std::pair{slot->width, slot->height} : std::pair{0, 0};
    }

    BackgroundLoads loads_;
    AreaFolders areas_;
    AsyncEventLog log_;
};

TEST_F(SkeletonAsyncLoadTest, JsonFilesLoadInTheBackgroundLikeTheSynchronousForm)
{
    // The atlas text declares a 64 x 32 page, while the images are 4 x 2 in the bundle and 8 x 4
    // in the save area. A page's texture size therefore tells which file it was made from.
    areas_.bundle.Write("hero/hero.atlas", kAtlas);
    areas_.bundle.Write("hero/hero.json", kJson);
    areas_.bundle.Write("hero/hero.png", RawPageImage(4, 2));
    areas_.save.Write("saved/hero.atlas", kAtlas);
    areas_.save.Write("saved/hero.json", kJson);
    areas_.save.Write("saved/hero.png", PngPageImage(8, 4));

    ConsoleCapture capture;
    // The synchronous form makes the reference sprite: the size and left bounding edge of each
    // background load are compared with it.
    const int32_t same = Call("sprite_add", {Str("hero/hero.json"), Num(1), Num(0),
                                             Num(0), Num(3), Num(4)});
    ASSERT_GE(same, 0);
    // The page size logged is that of the image, 4 x 2, and not the 64 x 32 written in the atlas.
    EXPECT_EQ(ConsoleCapture::Text(), "First region name: body, x: 0, y: 0\n"
                                      "First page name: hero.png, size: 4, 2\n"
                                      "Default skin name: default\n");
    const CSprite* now = Sprite_Get(same);

    struct Case {
        const char* file;
        bool prefetch;
        int32_t pageWidth, pageHeight;
    } cases[] = {
        {"hero/hero.json", false, 4, 2},  // bundle files, read on the workers
        {"saved/hero.json", false, 8, 4}, // save-area files, read at once
        {"saved/hero.json", true, 8, 4},  // the page decoded on a worker
        {"hero/hero.json", true, 4, 2},   // a format only the build decodes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.prefetch ? " prefetch" : ""));
        // Emptied for each case, so the search for "Error: " at the end of the loop sees this
        // load's output alone.
        ConsoleCapture::Text().clear();
        const int32_t slot = AddExt(c.file, c.prefetch);
        ASSERT_GE(slot, 0);
        // NextEvent has not run yet for this load, so its main-thread part is still to come, even
        // for files that are read at once.
        EXPECT_NE(Sprite_Get(slot)->GetKind(), SPRITE_KIND_SKELETON) << "the sprite is made when the files are read";
        const AsyncEventSeen done = NextEvent();
        EXPECT_EQ(done.Number("status"), 0);
        EXPECT_EQ(done.Number("id"), slot);
        EXPECT_EQ(done.Text("filename"), c.file);
        // Looked up after the event, because the slot turns into a skeleton while NextEvent runs.
        const CSprite* s = Sprite_Get(slot);
        ASSERT_EQ(s->GetKind(), SPRITE_KIND_SKELETON);
        ASSERT_NE(s->GetSkeletonData(), nullptr);
        EXPECT_TRUE(s->GetSkeletonData()->IsValid());
        EXPECT_EQ(s->frameCount, SPRITE_SKELETON_FRAMES);
        EXPECT_EQ(s->width, now->width);
        EXPECT_EQ(s->height, now->height);
        // The origin must be the one AddExt passed when the load started, kept until the files
        // were read.
        EXPECT_EQ(s->originX, 3);
        EXPECT_EQ(s->originY, 4);
        EXPECT_EQ(s->bboxLeft, now->bboxLeft);
        EXPECT_EQ(PageSize(s), (std::pair{c.pageWidth, c.pageHeight}));
        EXPECT_EQ(ConsoleCapture::Text().find("Error: "), std::string::npos) << ConsoleCapture::Text();
    }
}

TEST_F(SkeletonAsyncLoadTest, BrokenFilesEndTheLoadWithAFailure)
{
    // Each row spoils one input: no atlas, JSON that breaks off, an atlas size with one number
    // where two belong, or no page image. The first three must fail with a logged error; a null
    // log marks the row that still succeeds.
    struct Case {
        const char* name;
        const char* atlas; // null: no atlas file
        const char* json;
        bool page;
        double status;
        const char* log;
    } cases[] = {
        {"noatlas", nullptr, kJson, true, -4, "Error: "},
        {"corrupt", kAtlas, "{\"bones\": [{\"name\": \"root\"", true, -4, "Error: "},
        {"badatlas", "page hero.png\nsize 64\n", kJson, true, -4, "Error: "},
        {"nopage", kAtlas, kJson, false, 0, nullptr}, // the page simply has no texture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string(c.name) + "/";
        // Every case has its own folder, so a file left out here is not found among another case's
        // files. The image is called hero.png throughout because that is the page name in kAtlas.
        if (c.atlas != nullptr) areas_.bundle.Write(folder + c.name + ".atlas", c.atlas);
        areas_.bundle.Write(folder + c.name + ".json", c.json);
        if (c.page) areas_.bundle.Write(folder + "hero.png", RawPageImage(2, 2));
        ConsoleCapture capture;
        const int32_t slot = AddExt(folder + c.name + ".json");
        ASSERT_GE(slot, 0);
        const AsyncEventSeen seen = NextEvent();
        EXPECT_EQ(seen.Number("status"), c.status);
        EXPECT_EQ(seen.Number("id"), slot);
        const CSprite* s = Sprite_Get(slot);
        // A failed load keeps its sprite slot: the index stays valid, but there is no skeleton
        // data and the frame count is 0.
        ASSERT_NE(s, nullptr);
        if (c.log != nullptr) {
            EXPECT_TRUE(ConsoleCapture::Contains(c.log)) << ConsoleCapture::Text();
            EXPECT_EQ(s->GetSkeletonData(), nullptr);
            EXPECT_EQ(s->frameCount, 0);
        } else {
            ASSERT_EQ(s->GetKind(), SPRITE_KIND_SKELETON);
            EXPECT_EQ(s->GetSkeletonData()->GetAtlasPageTexture(0), -1);
        }
    }
}

TEST_F(SkeletonAsyncLoadTest, AJsonFileThatCannotBeReadStillEndsTheLoad)
{
    // The file is there, but a worker cannot read it (too large to read
    // whole): the read fails and must still count down, or the load waits
    // for it forever.
    areas_.bundle.Write("huge/huge.atlas", kAtlas);
    areas_.bundle.Write("huge/huge.json", "");
    // Truncating upwards sets the length without writing the content. The length is 2^31 =
    // 2147483648 bytes, one more than a signed 32-bit integer holds, and off_t{1} keeps the shift
    // itself from overflowing an int.
    ASSERT_EQ(truncate(areas_.bundle.File("huge/huge.json").c_str(), off_t{1} << 31), 0);
    ConsoleCapture capture;
    const int32_t slot = AddExt("huge/huge.json");
    ASSERT_GE(slot, 0);
    // If the failed read were not counted, this call would run into its 60 second deadline.
    const AsyncEventSeen seen = NextEvent();
    EXPECT_EQ(seen.Number("status"), -4);
    EXPECT_EQ(seen.Number("id"), slot);
    EXPECT_TRUE(ConsoleCapture::Contains("Error: ")) << ConsoleCapture::Text();
    EXPECT_EQ(Sprite_Get(slot)->GetSkeletonData(), nullptr);
}

TEST_F(SkeletonAsyncLoadTest, DeletingTheSpriteWhileItLoadsCancelsTheLoad)
{
    areas_.bundle.Write("hero/hero.atlas", kAtlas);
    areas_.bundle.Write("hero/hero.json", kJson);
    areas_.bundle.Write("hero/hero.png", RawPageImage(4, 2));
    const int32_t slot = AddExt("hero/hero.json");
    ASSERT_GE(slot, 0);
    // The delete comes before the first NextEvent, so the load has not been finished on the main
    // thread.
    ASSERT_EQ(Call("sprite_delete", {Num(slot)}), 1);
    const AsyncEventSeen seen = NextEvent();
    // A cancelled load still sends its event, with a status of its own: -2, where broken files
    // give -4.
    EXPECT_EQ(seen.Number("status"), -2);
    EXPECT_EQ(Sprite_Get(slot), nullptr);
    // The event alone would not show whether the loader still holds work for the deleted sprite.
    EXPECT_EQ(TextureLoadManager_PendingCount(2), 0);

    // Another load right after runs to its end.
    const int32_t next = AddExt("hero/hero.json");
    EXPECT_EQ(NextEvent().Number("status"), 0);
    EXPECT_EQ(Sprite_Get(next)->GetKind(), SPRITE_KIND_SKELETON);
}

} // namespace
