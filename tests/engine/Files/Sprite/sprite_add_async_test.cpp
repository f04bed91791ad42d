// Sprites added in the background: downloads from a loopback HTTP server
// (a PNG, a 404 with a body, a refused connection, a truncated body, bytes
// of no known format, a redirect to another scheme, a delete while the
// download runs) and files read on the job workers, each reported through
// the "Image Loaded" event with its status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_AssetFunctions.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/JobManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/AsyncEventLog.h"
#include "tests/support/BackgroundLoads.h"
#include "tests/support/CallByName.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

using namespace gfx_test;

RValue AsyncNum(double d)
{
    RValue v;
    v.InitReal(d);
    return v;
}

RValue AsyncText(const std::string& text)
{
    RValue v{};
    RValue_MakeString(&v, text.c_str());
    return v;
}

std::string Strip()
{
    std::vector<uint8_t> rgba(size_t(24) * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const size_t x = i / 4 % 24;
        rgba[i] = uint8_t(60 + 60 * (x / 8));
        rgba[i + 3] = x % 8 == 0 ? 0 : 255; // each frame's first column clear
    }
    const std::vector<uint8_t> png = ImageEncoder_Png(rgba, 24, 4);
    return std::string(png.begin(), png.end());
}

class SpriteAddAsyncTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        loads_.Start(2);
        Function_FreeAll();
        Sprite_RegisterBuiltins();
        areas_.bundle.Write("strip.png", Strip());
        areas_.save.Write("saved.png", Strip());
        areas_.bundle.Write("bitmap.png", "BM" + std::string(64, '\0'));
    }
    void TearDown() override
    {
        Http_Shutdown();
        loads_.Stop();
        Sprite_FreeAll();
        Function_FreeAll();
        AsyncEventLog::Events().clear();
        GraphicsTest::TearDown();
    }

    int32_t Index(const char* name, std::vector<RValue> args) { return CallForIndex(name, std::move(args)); }
    int32_t AddExt(const std::string& source, int32_t frames, bool prefetch = false)
    {
        return Index("sprite_add_ext", {AsyncText(source), AsyncNum(frames), AsyncNum(1), AsyncNum(0), AsyncNum(prefetch ? 1 : 0)});
    }
    int32_t Add(const std::string& source, int32_t frames)
    {
        return Index("sprite_add", {AsyncText(source), AsyncNum(frames), AsyncNum(0), AsyncNum(0), AsyncNum(0), AsyncNum(0)});
    }
    // Frames until the next "Image Loaded" event; it is taken off the log.
    AsyncEventSeen NextEvent()
    {
        AsyncEventSeen seen;
        const bool came = WaitFor([&] {
            Http_Poll();
            ProcessHTTPResults();
            TextureLoadManager_Update();
            ProcessHTTPResults();
            for (auto it = AsyncEventLog::Events().begin(); it != AsyncEventLog::Events().end(); ++it) {
                if (it->kind != 60) continue;
                seen = *it;
                AsyncEventLog::Events().erase(it);
                return true;
            }
            return false;
        });
        EXPECT_TRUE(came) << "no Image Loaded event came";
        return seen;
    }

    BackgroundLoads loads_;
    AreaFolders areas_;
    AsyncEventLog log_;
};

TEST_F(SpriteAddAsyncTest, DownloadsFillTheSlotTheyWereGiven)
{
    areas_.save.Write("peer.png", Strip());
    PeerServer server(LH_SPRITE_PEER, {areas_.save.File("peer.png")});
    const int32_t slot = Add(server.Url("http", "/strip.png"), 3);
    ASSERT_GE(slot, 0) << "the slot exists at once";
    AsyncEventSeen done = NextEvent();
    EXPECT_EQ(done.Number("id"), slot);
    EXPECT_EQ(done.Number("status"), 0);
    EXPECT_EQ(done.Number("http_status"), 200);
    EXPECT_EQ(done.Text("filename"), server.Url("http", "/strip.png"));
    EXPECT_EQ(Sprite_Get(slot)->frameCount, 3);
    EXPECT_EQ(Sprite_Get(slot)->width, 8);

    // A 404 with a body: the body arrived, the sprite stays empty.
    const int32_t missing = Add(server.Url("http", "/nothing.png"), 1);
    AsyncEventSeen notFound = NextEvent();
    EXPECT_EQ(notFound.Number("status"), 0);
    EXPECT_EQ(notFound.Number("http_status"), 404);
    EXPECT_EQ(Sprite_Get(missing)->frameCount, 0);
}

TEST_F(SpriteAddAsyncTest, BackgroundDownloadsReportEveryOutcome)
{
    areas_.save.Write("peer.png", Strip());
    PeerServer server(LH_SPRITE_PEER, {areas_.save.File("peer.png")});
    for (const bool prefetch : {false, true}) {
        const int32_t slot = AddExt(server.Url("http", "/strip.png"), 3, prefetch);
        ASSERT_GE(slot, 0);
        AsyncEventSeen done = NextEvent();
        EXPECT_EQ(done.Number("status"), 0) << prefetch;
        EXPECT_EQ(done.Number("id"), slot);
        const CSprite* s = Sprite_Get(slot);
        ASSERT_EQ(s->frameCount, 3);
        EXPECT_EQ(s->width, 8);
        EXPECT_EQ(s->originX, 1);
        // Each frame's entry starts at its first column with alpha.
        EXPECT_EQ(s->frames[2]->x, 17);
        EXPECT_EQ(s->frames[2]->xOffset, 1);
        EXPECT_EQ(s->bboxLeft, 1);
        EXPECT_EQ(s->bboxRight, 7);
    }
    struct Case {
        const char* path;
        double status;
    } cases[] = {
        {"/bitmap.bmp", -5},    // no known image format
        {"/nothing.png", -4},   // 404
        {"/truncated.png", -5}, // the bytes that came are no whole image
        {"/elsewhere", -4},     // a redirect to another scheme is not followed
    };
    for (const Case& c : cases) {
        const int32_t slot = AddExt(server.Url("http", c.path), 1);
        AsyncEventSeen seen = NextEvent();
        EXPECT_EQ(seen.Number("status"), c.status) << c.path;
        EXPECT_EQ(seen.Number("id"), slot) << c.path;
        EXPECT_EQ(Sprite_Get(slot)->frameCount, 0) << c.path;
    }
    {
        PeerServer other(LH_SPRITE_PEER, {areas_.save.File("peer.png")});
        const int32_t slot = AddExt(other.Url("http", "/slow.png?1"), 1);
        // Deleted while the download runs: the completion finds no slot.
        ASSERT_EQ(Index("sprite_delete", {AsyncNum(slot)}), 1);
        AsyncEventSeen seen = NextEvent();
        EXPECT_LT(seen.Number("status"), 0);
        EXPECT_EQ(Sprite_Get(slot), nullptr);
    }
    // Nothing listens on a port once its server is gone.
    std::string refused;
    {
        PeerServer gone(LH_SPRITE_PEER, {areas_.save.File("peer.png")});
        refused = gone.Url("http", "/strip.png");
    }
    const int32_t slot = AddExt(refused, 1);
    AsyncEventSeen seen = NextEvent();
    EXPECT_EQ(seen.Number("status"), -4);
    EXPECT_EQ(seen.Number("id"), slot);
}

TEST_F(SpriteAddAsyncTest, FilesAreReadAndDecodedInTheBackground)
{
    const int32_t bundled = AddExt("strip.png", 3);
    ASSERT_GE(bundled, 0);
    AsyncEventSeen done = NextEvent();
    EXPECT_EQ(done.Number("status"), 0);
    EXPECT_EQ(done.Text("filename"), "strip.png");
    EXPECT_EQ(Sprite_Get(bundled)->frameCount, 3);

    const int32_t saved = AddExt("saved.png", 0);
    ASSERT_GE(saved, 0);
    EXPECT_EQ(NextEvent().Number("status"), 0);
    EXPECT_EQ(Sprite_Get(saved)->frameCount, 1) << "frame count 0 is one frame";
    EXPECT_EQ(Sprite_Get(saved)->width, 24);

    // More frames than columns: the image cannot be split.
    const int32_t narrow = AddExt("strip.png", 40);
    EXPECT_EQ(NextEvent().Number("status"), -5);
    EXPECT_EQ(Sprite_Get(narrow)->frameCount, 0);
    const int32_t bitmap = AddExt("bitmap.png", 1);
    EXPECT_EQ(NextEvent().Number("status"), -5);
    EXPECT_EQ(Sprite_Get(bitmap)->frameCount, 0);

    // A file neither area holds fails at once and takes its slot back.
    const int32_t count = Sprite_Count();
    EXPECT_EQ(AddExt("missing.png", 1), -1);
    AsyncEventSeen missing = NextEvent();
    EXPECT_EQ(missing.Number("status"), -3);
    EXPECT_EQ(missing.Number("id"), -1);
    EXPECT_EQ(missing.Text("filename"), "missing.png");
    EXPECT_EQ(Sprite_Count(), count);
}

} // namespace
