// Texture groups on a real device: the group and embedded-image chunks as
// the builder writes them, group files loaded at once and through the job
// workers, the status a script sees, cancelling a load while its image
// decodes, missing files with the fallback image drawn instead, and
// run-time group indices.

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/JobManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/BackgroundLoads.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;

// Takes texture groups from their chunks in a built data file through loading, cancelling, failing
// and deleting, on a real device. LoadOk builds the file and runs its readers; a test then
// requests the group "level" and either gets the result at once or pumps TextureLoadManager_Update
// until the status changes. What was loaded is judged by the slot's native texture and by the
// colour a page entry draws. Three distinct colours tell the fallback image and the two level
// pages apart, so one pixel shows which image was used.
constexpr uint32_t FallbackColour = Rgba(250, 0, 0);
constexpr uint32_t LevelColour0 = Rgba(0, 200, 10);
constexpr uint32_t LevelColour1 = Rgba(10, 20, 230);

std::vector<uint8_t> Pixels(int32_t w, int32_t h, uint32_t colour)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &colour, 4);
    return rgba;
}

// A solid-colour PNG in memory, written by libpng in two calls: one for the size, one for the
// data. The result is cut to the bytes really written.
std::string Png(int32_t w, int32_t h, uint32_t colour)
{
    std::vector<uint8_t> rgba = Pixels(w, h, colour);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Texture 0 lies in the game data (the default group, and the fallback
// image); textures 1 and 2 are the files "level_0.png" and "level_1.png" of
// the dynamic group "level".
GameDataProject GroupProject()
{
    GameDataProject project;
    TextureChunkPage inside;
    inside.width = inside.height = 4;
    // Carries its pixels in the data file, so it needs no load and can stand in for textures that
    // are not there yet.
    inside.data = TextureChunk_RawImage(4, 4, Pixels(4, 4, FallbackColour));
    TextureChunkPage level0;
    level0.width = level0.height = 4;
    level0.groupPosition = 0;
    TextureChunkPage level1 = level0;
    level1.groupPosition = 1;
    project.textures = std::vector<TextureChunkPage>{inside, level0, level1};
    // The last number is the texture index: e0 draws from texture 0, e1 from texture 1, the first
    // page of "level".
    TexturePageRecord e0{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 0};
    TexturePageRecord e1{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1};
    project.texturePageEntries = std::vector<TexturePageRecord>{e0, e1};
    TextureGroupRecord base;
    base.name = "__ZQ__Default";
    base.extension = ".png";
    base.textures = {0};
    TextureGroupRecord level;
    level.name = "level";
    level.extension = ".png";
    level.loadType = 2;
    level.textures = {1, 2};
    // Only read back by the chunk test; no sprites with these numbers exist in the project.
    level.sprites = {7, 9};
    project.textureGroups = std::vector<TextureGroupRecord>{base, level};
    // The number is a page entry, with -1 for none. The second image therefore makes entry 0, the
    // page inside the game data, the fallback.
    project.embeddedImages = std::vector<EmbeddedImageRecord>{{"particle", -1}, {"the_fallbacktexture", 0}};
    return project;
}

class TextureGroupTest : public GraphicsTest {
protected:
    // Blending is off so that a drawn pixel has exactly the image's colour and can be compared
    // without tolerance.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        loads_.Start(3);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        areas_.bundle.Write("level_0.png", Png(4, 4, LevelColour0));
        areas_.bundle.Write("level_1.png", Png(4, 4, LevelColour1));
    }
    // Workers first, so that no decode is running while groups and textures go away; the game data
    // pointer is cleared after the device teardown, before image_ is destroyed.
    void TearDown() override
    {
        loads_.Stop();
        TextureGroup_FreeAll();
        EmbeddedImages_Free();
        ChunkTable_Clear();
        GraphicsTest::TearDown();
        GameData_SetImage(nullptr, 0);
    }

    bool Load(const GameDataProject& project, std::string* error)
    {
        image_ = GameDataProject_Build(project);
        return LoadImage(error);
    }
    // Kept apart from Load so that a test can damage image_ between building and reading it.
    // Returns false with the reason in error as soon as the form or a chunk is refused.
    bool LoadImage(std::string* error)
    {
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        TextureGroup_RegisterReaders();
        if (!Form_Open(error) || !ChunkTable_ReadRemaining(error)) return false;
        // Needs both the embedded images and the page entries, so it runs after all chunks have
        // been read.
        EmbeddedImages_FindFallback();
        return true;
    }
    void LoadOk() { std::string error; ASSERT_TRUE(Load(GroupProject(), &error)) << error; }

    int32_t Level() const { return TextureGroup_FindByName("LEVEL"); }
    // The native texture the slot has itself, or null when it is empty or only borrows the
    // fallback. Without the borrowed check a missing texture would look loaded once it had been
    // drawn.
    NativeTexture* Own(int32_t id)
    {
        const TextureSlot* slot = GR_Texture_Get(id);
        return slot != nullptr && slot->borrowed == 0 ? slot->native : nullptr;
    }

    // The colour an entry draws with at pixel (1, 1).
    uint32_t EntryColour(int32_t entry)
    {
        // Clears to black, which none of the images use, so an entry that draws nothing is seen
        // too. Drawing can itself start a load or borrow the fallback, so calling this changes the
        // state of the texture.
        BeginFrame(Rgba(0, 0, 0));
        GR_TPE_Draw(TPAG_Get(entry), 0, 0);
        const uint32_t colour = At(ReadFrame(), 1, 1);
        GR_D3D_EndFrame();
        return colour;
    }

    // Frames until the group's status reaches a value, with a deadline.
    bool PumpUntilStatus(int32_t group, int32_t status)
    {
        // The update and the status check belong together: installing a decoded image happens in
        // the update, not on the worker.
        return WaitFor([&] {
            TextureLoadManager_Update();
            return TextureGroup_GetStatus(group) == status;
        });
    }

    BackgroundLoads loads_;
    AreaFolders areas_;
    // The data file's bytes, which GameData_SetImage refers to without owning; they must stay in
    // place until TearDown clears the pointer.
    std::vector<uint8_t> image_;
};

TEST_F(TextureGroupTest, ChunksRoundTripAndSlotsLearnTheirGroups)
{
    LoadOk();
    ASSERT_EQ(TextureGroup_Count(), 2);
    const TextureGroup* base = TextureGroup_Get(0);
    const TextureGroup* level = TextureGroup_Get(Level());
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(base->name, "__ZQ__Default");
    EXPECT_EQ(base->loaded, 1) << "pages inside the game data are loaded";
    EXPECT_EQ(level->loadType, 2u);
    EXPECT_EQ(level->loaded, 0);
    ASSERT_EQ(level->textureCount, 2);
    // The file lists textures as 1 and 2; the group holds the ids of their slots, so comparisons
    // go through TXTR_TextureId.
    EXPECT_EQ(level->textures[0], TXTR_TextureId(1));
    EXPECT_EQ(level->textures[1], TXTR_TextureId(2));
    ASSERT_EQ(level->spriteCount, 2);
    EXPECT_EQ(level->sprites[1], 9u);
    // The link works both ways: the group lists its textures, and each slot knows its group, which
    // lets a draw find what to load.
    EXPECT_EQ(GR_Texture_Get(TXTR_TextureId(2))->group, Level());
    EXPECT_EQ(GR_Texture_Get(TXTR_TextureId(0))->internalGroup, 1);
    EXPECT_EQ(TextureGroup_FindByTexture(TXTR_TextureId(2)), Level());
    EXPECT_EQ(EmbeddedImages_Fallback(), TPAG_Get(0));
    EXPECT_EQ(EmbeddedImages_Find("particle", false), nullptr) << "an image without an entry";
    EXPECT_EQ(EmbeddedImages_Find("fallback", false), nullptr) << "whole names match exactly";

    std::string name;
    IBuffer* buffer = nullptr;
    // The second texture has position 1 in its group, hence "level_1.png".
    ASSERT_TRUE(TextureGroup_FileName(TXTR_TextureId(2), &name, &buffer));
    EXPECT_EQ(name, "level_1.png");
}

// Overwrites one 32-bit field of a good file at a time and expects the reader to refuse it with a
// message naming the problem.
TEST_F(TextureGroupTest, DamagedOrNewerChunksAreRefused)
{
    image_ = GameDataProject_Build(GroupProject());
    const std::string_view chunk = "TGIN";
    const auto tag = std::search(image_.begin(), image_.end(), chunk.begin(), chunk.end());
    ASSERT_NE(tag, image_.end());
    // The tag takes 4 bytes and the chunk length another 4, so the payload starts 8 bytes after
    // the tag. It opens with the version, then the group count at 4 and the first record's offset
    // at 8.
    const size_t payload = size_t(tag - image_.begin()) + 8;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* message;
    } cases[] = {
        {"version 2", payload, 2, "version 2 is not supported"},
        {"count past the chunk", payload + 4, 0x40000000, "does not fit"},
        {"record outside", payload + 8, 3, "group record offset 3"},
    };
    for (const Case& c : cases) {
        // The undamaged bytes are put back after each case, so every case has a single fault and
        // is not refused for an earlier one.
        std::vector<uint8_t> saved = image_;
        std::memcpy(&image_[c.at], &c.value, 4);
        std::string error;
        EXPECT_FALSE(LoadImage(&error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        image_ = saved;
    }
}

TEST_F(TextureGroupTest, AnImmediateLoadInstallsEveryTextureAtOnce)
{
    LoadOk();
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 0);
    // With the last argument false the request is carried out inside the call, so the status is 3
    // without a single update.
    ASSERT_TRUE(TextureLoadManager_LoadGroup(Level(), true, false));
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 3);
    EXPECT_EQ(TextureLoadManager_PendingCount(0), 0) << "immediate requests never wait on a list";
    EXPECT_EQ(EntryColour(1), LevelColour0);
    // Unloading frees the textures but keeps the group, whose status returns to 0, so it can be
    // loaded again.
    ASSERT_TRUE(TextureLoadManager_UnloadGroup(Level()));
    EXPECT_EQ(Own(TXTR_TextureId(1)), nullptr);
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 0);

    CollectLog();
    // Loading the default group changes nothing and logs why, yet returns true, while unloading it
    // returns false.
    EXPECT_TRUE(TextureLoadManager_LoadGroup(0, true, false));
    EXPECT_NE(Logged().find("Only dynamic groups can be loaded with texturegroup_load() - \"__ZQ__Default\" is of "
                            "type Default"),
              std::string::npos);
    EXPECT_FALSE(TextureLoadManager_UnloadGroup(0));
    // Index 9 is past the two groups: requests are refused and the status is -1, different from
    // the 0 of a known group that is not loaded.
    EXPECT_FALSE(TextureLoadManager_LoadGroup(9, true, false));
    EXPECT_EQ(TextureGroup_GetStatus(9), -1);
}

TEST_F(TextureGroupTest, AQueuedLoadRunsOnTheWorkersAndReportsItsProgress)
{
    LoadOk();
    EXPECT_TRUE(TextureLoadManager_LoadGroup(Level(), true, true));
    // No update has run since the request, so the status is still 1.
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 1);
    EXPECT_FALSE(TextureLoadManager_LoadGroup(Level(), true, true)) << "a second request while one is pending";
    ASSERT_TRUE(PumpUntilStatus(Level(), 3));
    // Texture 2 is checked because status 3 must mean the whole group, not just its first page.
    EXPECT_NE(Own(TXTR_TextureId(2)), nullptr);
    // The finished request leaves its list at the next update.
    TextureLoadManager_Update();
    EXPECT_EQ(TextureLoadManager_PendingCount(1), 0);
    EXPECT_EQ(EntryColour(1), LevelColour0);
}

TEST_F(TextureGroupTest, CancellingWhileDecodingEndsCancelledWithItsDataFreed)
{
    LoadOk();
    ASSERT_TRUE(TextureLoadManager_LoadGroup(Level(), true, true));
    // Request 0 is the first texture's: wait for its bytes, start its decode.
    ASSERT_TRUE(WaitFor([] {
        // Updates run only while the request still looks for its data. Once it reaches the state
        // before decoding the loop must stop without another update, or the decode would start
        // inside the wait.
        TextureRequest* r = TextureLoadManager_FindTextureRequest(0);
        if (r != nullptr && r->state.load() == TexReq_FindData) TextureLoadManager_Update();
        return r != nullptr && r->state.load() == TexReq_StartDecode;
    }));
    TextureLoadManager_Update();
    const uint32_t decoding = TextureLoadManager_FindTextureRequest(0)->state.load();
    // Either state is right: the worker may still be decoding or may already have finished by the
    // time the state is read. No update has run since, so nothing is installed yet.
    EXPECT_TRUE(decoding == TexReq_WaitDecode || decoding == TexReq_Install) << decoding;
    TextureLoadManager_CancelGroup(Level(), true);
    ASSERT_TRUE(WaitFor([] {
        // The state is read right after each update and the wait ends at the first sight of
        // Cancelled; one more update could remove the request, and the next check needs it.
        TextureLoadManager_Update();
        TextureRequest* r = TextureLoadManager_FindTextureRequest(0);
        return r == nullptr || r->state.load() == TexReq_Cancelled;
    }));
    TextureRequest* r = TextureLoadManager_FindTextureRequest(0);
    ASSERT_NE(r, nullptr) << "seen in its cancelled state before removal";
    // Both the file's bytes and the decoded pixels must be gone, whichever side of the decode the
    // cancel arrived on.
    EXPECT_EQ(r->data.load(), nullptr);
    EXPECT_EQ(r->pixels.load(), nullptr);
    ASSERT_TRUE(WaitFor([] {
        // The group's second texture was cancelled too, so both lists are drained before looking
        // at the result.
        TextureLoadManager_Update();
        return TextureLoadManager_PendingCount(0) == 0 && TextureLoadManager_PendingCount(1) == 0;
    }));
    EXPECT_EQ(Own(TXTR_TextureId(1)), nullptr) << "nothing installed";
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 0);
}

TEST_F(TextureGroupTest, MissingFilesFailTheGroupAndTheFallbackDrawsMeanwhile)
{
    LoadOk();
    // Removed after the data file is read: the group's files are opened only when a texture is
    // wanted.
    std::filesystem::remove(areas_.bundle.File("level_0.png"));
    // Drawing starts the load and borrows the fallback image at once.
    EXPECT_EQ(EntryColour(1), FallbackColour);
    // The slot points at the fallback's texture without owning it, which is why Own does not count
    // it as loaded.
    EXPECT_EQ(GR_Texture_Get(TXTR_TextureId(1))->borrowed, 1);
    // Accepted although drawing has already asked for one of the textures; only a second request
    // for the whole group is refused.
    EXPECT_TRUE(TextureLoadManager_LoadGroup(Level(), true, true));
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 1);
    // A failed load ends at 0, not 3, and the failed flag distinguishes it from a group that was
    // never requested.
    ASSERT_TRUE(PumpUntilStatus(Level(), 0));
    EXPECT_EQ(TextureGroup_Get(Level())->failed, 1);
    EXPECT_EQ(EntryColour(1), FallbackColour);

    // Immediately: the group request ends although one texture never comes.
    EXPECT_FALSE(TextureLoadManager_LoadGroup(Level(), true, false));
    EXPECT_EQ(TextureGroup_GetStatus(Level()), 0);
}

TEST_F(TextureGroupTest, AutomaticLoadingOffLeavesUnloadedTexturesAlone)
{
    LoadOk();
    TextureLoadManager_Options().autoLoad = false;
    // Loads run inside the call, so the native texture can be checked directly after it.
    TextureLoadManager_Options().asyncLoad = false;
    // The third argument is force. Without it and with automatic loading off, the call reports the
    // texture as not loaded and starts nothing.
    EXPECT_FALSE(GR_Texture_EnsureLoaded(TXTR_TextureId(1), false, false, false, true));
    EXPECT_EQ(Own(TXTR_TextureId(1)), nullptr);
    EXPECT_TRUE(GR_Texture_EnsureLoaded(TXTR_TextureId(1), false, true, false, true)) << "force loads";
    EXPECT_NE(Own(TXTR_TextureId(1)), nullptr);
}

TEST_F(TextureGroupTest, DeletedRunTimeGroupsGiveTheirIndexBack)
{
    LoadOk();
    int32_t first = -1;
    TextureGroup* group = TextureGroup_Add(&first);
    EXPECT_EQ(first, 2) << "after the game file's groups";
    // Marks the group as made at run time, which TextureGroup_DeleteDynamic requires; "level" has
    // load type 2 and is refused below.
    group->loadType = TextureGroup_RunTime;
    int32_t second = -1;
    // A second group stays in place behind the first, so the freed index 2 is a gap in the middle
    // and not merely the end of the list.
    TextureGroup_Add(&second);
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(TextureGroup_DeleteDynamic(Level())) << "only run-time groups";
    ASSERT_TRUE(TextureGroup_DeleteDynamic(first));
    EXPECT_EQ(TextureGroup_Get(first), nullptr);
    int32_t again = -1;
    TextureGroup_Add(&again);
    // The gap at 2 is filled before the list grows to index 4, and the remaining group keeps its
    // index 3 throughout.
    EXPECT_EQ(again, first);
}

} // namespace
