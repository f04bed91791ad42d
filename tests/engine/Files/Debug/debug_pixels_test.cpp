// The renderer's side of the debugger on a real device (the offscreen
// surface): command 18 reads back a surface and a texture, and the paused
// view lists the textures and surfaces.

#include "tests/engine/Files/Debug/debug_link_fixture.h"

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Debug/Debug_Lookup.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// Combines a graphics device with a debugger server, so that replies can be compared with pixels
// that were really drawn. Each test connects its own client through port_ if it needs one.
class DebugPixelsTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GR_Surface_ResetState();
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        BeginFrame(Rgba(0, 0, 0));
        Debug_ResetLink();
        // Port 0 leaves the choice of a free port to the system; the value returned is the one a
        // client has to connect to.
        port_ = Debug_OpenServer(0);
        ASSERT_GT(port_, 0);
    }
    void TearDown() override
    {
        // The link is closed first, then every pushed target is popped, so that no surface is
        // freed while it is still the current target.
        Debug_ResetLink();
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        GraphicsTest::TearDown();
    }
    // A surface of one colour, drawn through the target stack.
    int32_t FilledSurface(int32_t width, int32_t height, uint32_t colour)
    {
        // The quad covers the whole surface and the target is popped again, so the caller's target
        // is unchanged. The drawing may still wait in the batch when the id is returned.
        const int32_t id = GR_Surface_Create(width, height, -1, SurfaceFormat_RGBA8);
        EXPECT_GE(id, 0);
        EXPECT_TRUE(GR_Surface_PushTarget(0, id, -1));
        Quad16(0, 0, static_cast<float>(width), static_cast<float>(height), colour);
        EXPECT_TRUE(GR_Surface_PopTarget());
        return id;
    }
    static std::string Pixels(int32_t count, uint32_t colour)
    {
        // One word is one RGBA8 pixel of 4 bytes. As all pixels are equal, the order of the rows
        // does not show in the comparison.
        std::string one = Hex({colour});
        std::string out;
        for (int32_t i = 0; i < count; ++i) out += one;
        return out;
    }

    int port_ = 0;
};

TEST_F(DebugPixelsTest, PixelsOfASurfaceAndOfATextureComeBackWholeAndUnknownIdsGetTheMarker)
{
    const uint32_t green = Rgba(0, 255, 0);
    const int32_t surface = FilledSurface(4, 3, green);
    const int32_t texture = GR_Surface_GetTexture(surface);
    ASSERT_GE(texture, 0);
    // Another format than rgba8unorm is not read (or could not be made).
    const int32_t red8 = GR_Surface_Create(2, 2, -1, SurfaceFormat_R8);

    DebuggerClient client(port_);
    client.Say("login");
    ASSERT_EQ(client.Next(), "greeting ok");
    ASSERT_EQ(client.Next(), "login ok");

    // The drawing is still in the batch: the reply flushes it first.
    const std::string surfaceRecord = Hex({static_cast<uint32_t>(texture), static_cast<uint32_t>(surface), 4, 3, 48}) +
                                      Pixels(12, green);
    // A texture record has the same layout as a surface record, with 0xFFFFFFFF in place of the
    // surface id. The last header word is the size in bytes: 4 x 3 pixels x 4 = 48.
    const std::string textureRecord = Hex({static_cast<uint32_t>(texture), 0xFFFFFFFF, 4, 3, 48}) + Pixels(12, green);
    // Five requests follow the count, each an id and a kind, 0 for a surface and 1 for a texture.
    // If the R8 surface could not be made, its negative id is one more unknown id and the expected
    // marker stays the same.
    const std::string payload = Hex({5, static_cast<uint32_t>(surface), 0, static_cast<uint32_t>(texture), 1, 99, 0,
                                     9999, 1, static_cast<uint32_t>(red8), 0});
    // Answers keep the order of the requests, and a request that cannot be met takes one marker
    // word instead of a record.
    const std::string expected = Hex({5}) + surfaceRecord + textureRecord + Hex({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    const std::string reply = client.Request(18, payload);
    // The length counts a 12-byte header as well. The body is 4 + 68 + 68 + 12 = 152 bytes, so the
    // reply announces 164.
    EXPECT_EQ(reply, "reply " + std::to_string(12 + expected.size() / 2) + " 18 " + expected);
}

TEST_F(DebugPixelsTest, ThePausedViewListsTexturesInUseAndEverySurface)
{
    const int32_t first = FilledSurface(2, 2, Rgba(1, 2, 3));
    const int32_t second = FilledSurface(2, 2, Rgba(4, 5, 6));
    std::vector<int32_t> textures;
    // The list is gathered by rising index because the comparison below is exact, in order as well
    // as in content.
    for (int32_t i = 0; i < GR_Texture_Capacity(); ++i)
        if (GR_Texture_Get(i) != nullptr) textures.push_back(i);
    ASSERT_GE(textures.size(), 2u);

    Buffer_Standard wanted(64, eBuffer_Grow, 1);
    Debug_WriteTexturesAndSurfaces(&wanted, true);
    // Both counts come first, then the texture ids, then a pair of surface id and texture id per
    // surface. With two textures that is 2 + 2 + 4 = 8 words, or 32 bytes.
    std::vector<uint32_t> words = {static_cast<uint32_t>(textures.size()), 2};
    for (int32_t id : textures) words.push_back(static_cast<uint32_t>(id));
    for (int32_t id : {first, second}) {
        words.push_back(static_cast<uint32_t>(id));
        words.push_back(static_cast<uint32_t>(GR_Surface_GetTexture(id)));
    }
    ASSERT_EQ(wanted.m_Position, words.size() * 4);
    EXPECT_EQ(std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(wanted.m_pData),
                                    reinterpret_cast<const uint32_t*>(wanted.m_pData) + words.size()),
              words);

    Buffer_Standard unwanted(64, eBuffer_Grow, 1);
    Debug_WriteTexturesAndSurfaces(&unwanted, false);
    // When the lists are not wanted the two counts are still written, as zeros, so the reader
    // finds the same start in both cases.
    ASSERT_EQ(unwanted.m_Position, 8u);
    EXPECT_EQ(std::memcmp(unwanted.m_pData, "\0\0\0\0\0\0\0\0", 8), 0);
}

} // namespace
