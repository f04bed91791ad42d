// Drawing: the quads of built-in shapes, the draw orders, additive blending
// and its restored states, and real pixels on the offscreen device against
// a CPU reference of the same quads.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Sprite/BuiltinImages.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

#include "engine/Files/Particle/Particle_ShapeData.inc"

using gfx_test::Rgba;

// Checks particle drawing at two levels: the vertices computed for a single quad, and the pixels
// of whole systems drawn to an offscreen frame. The pixel tests add particles through Put, draw
// the system and read the frame back. Reference blends the same particles on the CPU from the
// shape alpha tables, and ExpectClose compares the two images with a small tolerance. Reference
// knows nothing of the system, so each test must list the particles itself, in drawing order and
// with final positions and colours.
TEST(ParticleQuadTest, CornersTextureCoordinatesAndColoursInBatchOrder)
{
    // Four distinct values, one per corner, so a vertex that takes the wrong corner's colour is
    // noticed.
    const uint32_t colours[4] = {1, 2, 3, 4};
    struct Case {
        float px, py, sx, sy, angle;
        // Six vertices form two triangles, corners 0, 1, 2 and then 2, 3, 0. The shape is 64 units
        // wide at scale 1, so in the first case x runs from 10 - 32 = -22 to 42, and with half the
        // scale y runs from 20 - 16 = 4 to 36.
        float expected[6][2];
    } cases[] = {
        // Whole pixels: 10.7 and 20.2 place the centre at (10, 20).
        {10.7f, 20.2f, 1, 0.5f, 0, {{-22, 4}, {42, 4}, {42, 36}, {42, 36}, {-22, 36}, {-22, 4}}},
        // Below the angle threshold the quad stays unturned.
        {0, 0, 0.25f, 0.25f, 0.00005f, {{-8, -8}, {8, -8}, {8, 8}, {8, 8}, {-8, 8}, {-8, -8}}},
        // 90 degrees counter-clockwise on screen: (ox, oy) -> (oy, -ox).
        {100, 100, 0.5f, 0.25f, 90, {{92, 116}, {92, 84}, {108, 84}, {108, 84}, {108, 116}, {92, 116}}},
        // Negative truncates toward zero.
        {-3.9f, -0.5f, 1.0f / 32, 1.0f / 32, 0, {{-4, -1}, {-2, -1}, {-2, 1}, {-2, 1}, {-4, 1}, {-4, -1}}},
    };
    constexpr float kUV[6][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    constexpr uint32_t kColour[6] = {1, 2, 3, 3, 4, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.px << ", " << c.py << ") angle " << c.angle);
        const ParticleQuad q = Particle_ShapeQuad(c.px, c.py, c.sx, c.sy, c.angle, 7, colours);
        for (int i = 0; i < 6; ++i) {
            // Positions get a tolerance because a turned quad goes through sine and cosine. For 90
            // degrees, corner (-16, -8) turns to (-8, 16) and lands at (92, 116). Texture
            // coordinates and colours are passed on unchanged and compared exactly.
            EXPECT_NEAR(q.v[i].x, c.expected[i][0], 1e-4) << "vertex " << i;
            EXPECT_NEAR(q.v[i].y, c.expected[i][1], 1e-4) << "vertex " << i;
            EXPECT_EQ(q.v[i].u, kUV[i][0]);
            EXPECT_EQ(q.v[i].v, kUV[i][1]);
            EXPECT_EQ(q.v[i].colour, kColour[i]);
            EXPECT_EQ(q.v[i].z, 7);
        }
    }
}

class ParticleDrawTest : public gfx_test::GraphicsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the textures and render states below need its
        // graphics device.
        GraphicsTest::SetUp();
        Particle_Init();
        EmbeddedTextures_Init(BuiltinImages_Table());
        Particle_CreateShapeTextures();
        // Without interpolation a pixel takes the value of a single texel, which is what the table
        // lookup in Reference does.
        GR_SetTextureInterpolation(false);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        GR_SetBlendMode(0);
        system_ = ParticleSystem_CreateOnLayer(-1, true);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the particle side goes down while the graphics fixture is still
        // up.
        Particle_Shutdown();
        GraphicsTest::TearDown();
    }

    // One particle of a new type at (x, y) with a shape, scale, colour and blend.
    void Put(float x, float y, int32_t shape, float scale, int32_t colour, bool additive)
    {
        // A fresh type per particle keeps a later call from changing the look of particles already
        // placed.
        const int32_t type = ParticleType_Create();
        ParticleType_SetShape(type, shape);
        // Equal minimum and maximum, with no growth or wiggle, leave nothing random in the size.
        ParticleType_SetSize(type, scale, scale, 0, 0);
        ParticleType_SetBlend(type, additive);
        ParticleSystem_CreateParticlesColour(system_, x, y, type, colour, 1);
    }

    // What blending the particles (in drawing order) over a background gives.
    struct Drawn {
        // Scale comes before shape here, while Put takes the shape first; mind this when copying
        // values between the two lists.
        float x, y, scale;
        int32_t shape;
        uint32_t rgb; // 0xBBGGRR
        bool additive;
    };
    static std::vector<uint32_t> Reference(uint32_t background, const std::vector<Drawn>& particles)
    {
        std::vector<float> rgb(static_cast<size_t>(W * H) * 3);
        // Channel 0 is the low byte, so 0x400000 fills red and green with 0 and blue with 64.
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<float>((background >> (8 * (i % 3))) & 0xFF);
        for (const Drawn& p : particles) {
            const float half = 32 * p.scale;
            // Truncates the centre as the quad code does: 40.6 becomes 40, so at scale 1 the left
            // edge is at 8.
            const float x0 = std::trunc(p.x) - half, y0 = std::trunc(p.y) - half;
            for (int32_t y = 0; y < H; ++y) {
                for (int32_t x = 0; x < W; ++x) {
                    // Samples at the middle of the pixel. With the left edge at 8, pixel 8 gives u
                    // = 0.5/64 and so texel 0.
                    const float u = (static_cast<float>(x) + 0.5f - x0) / (2 * half);
                    const float v = (static_cast<float>(y) + 0.5f - y0) / (2 * half);
                    // The range is half open, so a 64-pixel quad covers exactly 64 columns and not
                    // a 65th.
                    if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                    const int tx = std::min(63, static_cast<int>(u * 64)), ty = std::min(63, static_cast<int>(v * 64));
                    const float a = ParticleShapeData_Alpha[p.shape][ty * 64 + tx] / 255.0f;
                    float* d = &rgb[(static_cast<size_t>(y) * W + x) * 3];
                    for (int k = 0; k < 3; ++k) {
                        const float s = static_cast<float>((p.rgb >> (8 * k)) & 0xFF);
                        // Additive drawing saturates at 255, the other mode mixes by alpha. With s
                        // = 255, a = 0.5 and d = 64 the results are 191.5 and 159.5. Values stay
                        // in floating point until the end, so rounding happens once.
                        d[k] = p.additive ? std::min(255.0f, s * a + d[k]) : s * a + d[k] * (1 - a);
                    }
                }
            }
        }
        std::vector<uint32_t> out(static_cast<size_t>(W * H));
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = Rgba(static_cast<uint32_t>(std::lround(rgb[3 * i])), static_cast<uint32_t>(std::lround(rgb[3 * i + 1])),
                          static_cast<uint32_t>(std::lround(rgb[3 * i + 2])));
        }
        return out;
    }

    // Compares the three colour channels and leaves alpha out.
    static void ExpectClose(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected)
    {
        int32_t off = 0;
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) {
                const uint32_t a = At(shown, x, y), b = At(expected, x, y);
                for (uint32_t k = 0; k < 3; ++k) {
                    const int32_t d = static_cast<int32_t>((a >> (8 * k)) & 0xFF) - static_cast<int32_t>((b >> (8 * k)) & 0xFF);
                    // A difference of up to 2 passes, which leaves room for rounding at each blend
                    // in the frame. The counter advances only on a mismatch and limits the output
                    // to ten messages; the test has failed by then anyway.
                    if (std::abs(d) > 2 && off++ < 10) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": " << std::hex << a << " vs " << b;
                }
            }
        }
    }

    int32_t system_ = -1;
};

TEST_F(ParticleDrawTest, PixelsMatchACpuReferenceOfTheQuadsInBothOrders)
{
    // Must describe the same colour as the BeginFrame call below, with blue in the high byte.
    constexpr uint32_t kBackground = 0x400000; // dark blue
    // At scale 1 each pixel is one texel, sampled at its middle; the
    // positions put rims and corners inside the frame.
    Put(40.6f, 30.2f, 1, 1, 0x0000FF, false); // red disk, oldest
    Put(-20, -24, 2, 1, 0xFF0000, false);     // blue square
    Put(2, 2, 1, 1, 0x00FF00, true);          // green disk, added, newest
    // The same three particles as above with positions already truncated, oldest first.
    const std::vector<Drawn> oldToNew = {{40, 30, 1, 1, 0x0000FF, false},
                                         {-20, -24, 1, 2, 0xFF0000, false},
                                         {2, 2, 1, 1, 0x00FF00, true}};
    // The quads overlap and mix two blend modes, so the sequence affects the pixels.
    for (const bool oldFirst : {true, false}) {
        SCOPED_TRACE(oldFirst ? "old to new" : "new to old");
        ParticleSystem_SetDrawOrder(system_, oldFirst);
        BeginFrame(Rgba(0, 0, 0x40));
        uint32_t before[4];
        // Read after BeginFrame, so a state changed there is not blamed on the draw. The additive
        // particle makes the restore matter.
        for (int i = 0; i < 4; ++i) before[i] = RenderStateManager::GetState(std::array{6, 7, 34, 35}[static_cast<size_t>(i)]);
        ParticleSystem_Draw(system_, 0xFFFFFF, 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(RenderStateManager::GetState(std::array{6, 7, 34, 35}[static_cast<size_t>(i)]), before[i]);
        }
        std::vector<Drawn> order = oldToNew;
        // Reference blends in list order, so drawing the newest first needs the list reversed.
        if (!oldFirst) std::reverse(order.begin(), order.end());
        ExpectClose(ReadFrame(), Reference(kBackground, order));
    }
}

TEST_F(ParticleDrawTest, SystemAndDrawColoursMultiplyAndOffTypesDrawNothing)
{
    Put(-16, -24, 2, 1, 0xFFFFFF, false);
    ParticleSystem_SetColour(system_, 0x00FFFF, 1.0f); // yellow
    // Shifts the whole system, so the square placed at x = -16 is expected at -20.
    ParticleSystem_SetPosition(system_, -4, 0);
    const int32_t hidden = ParticleType_Create();
    ParticleType_SetShape(hidden, 14); // no such shape
    // Together with the system offset this lands at (0, 4), inside the frame, so anything drawn
    // for it would show up as a difference.
    ParticleSystem_CreateParticles(system_, 4, 4, hidden, 1);
    BeginFrame(Rgba(0, 0, 0));
    // Colours multiply per channel: red FF × FF stays FF, green FF × 80 gives 80, and blue 00 × 80
    // gives 00, hence the expected 0x0080FF.
    ParticleSystem_Draw(system_, 0x8080FF, 1.0f); // times a pinkish red
    ExpectClose(ReadFrame(), Reference(0, {{-20, -24, 1, 2, 0x0080FF, false}}));
}

} // namespace
