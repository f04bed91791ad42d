// Debug drawing of the world and of one body, recorded where the draw batch
// would take the vertices.
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Physics/PhysicsDebugRender.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

namespace physics_test {
namespace {

// Vertices as the shapes write them: {x, y, z, colour} or, textured with the
// renderer's white texture, {u, v, colour, x, y, z}.
struct Vertex {
    // Only x and the colour are kept, as they are all the checks below use.
    float x;
    uint32_t colour;
};

struct Batch {
    int32_t type;
    // The format value doubles as the size of one vertex in bytes: it sizes the buffer in Record
    // and is the stride in Vertices().
    uint32_t format;
    int32_t n;
    std::vector<uint8_t> bytes;
    std::vector<Vertex> Vertices() const
    {
        std::vector<Vertex> out(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t* v = bytes.data() + static_cast<size_t>(i) * format;
            // The two layouts put the fields at different offsets: x at 12 and colour at 8 when
            // textured, x at 0 and colour at 12 otherwise.
            const bool textured = format == VertexFormat_Textured;
            std::memcpy(&out[static_cast<size_t>(i)].x, v + (textured ? 12 : 0), 4);
            std::memcpy(&out[static_cast<size_t>(i)].colour, v + (textured ? 8 : 12), 4);
        }
        return out;
    }
};

// Record hands out pointers into the newest batch. Adding to the end of a deque leaves earlier
// elements where they are, so those buffers stay valid while more batches arrive.
std::deque<Batch> Calls;

// Stands in for the batch allocator and returns a zeroed buffer. The caller fills it after this
// returns, so a batch can be read only once the draw call has finished.
void* Record(int32_t type, NativeTexture*, uint32_t format, int32_t n)
{
    Calls.push_back(Batch{type, format, n, std::vector<uint8_t>(size_t(n) * format, 0)});
    return Calls.back().bytes.data();
}

class PhysicsDebugDraw : public PhysicsBuiltinTest {
protected:
    void SetUp() override
    {
        PhysicsBuiltinTest::SetUp();
        Calls.clear();
        // The allocator is a global hook, so TearDown must put the real one back or later tests
        // would draw into Calls.
        Draw_BatchAlloc = &Record;
        Draw_SetAlpha(1.0f);
        // With no pixel offset the recorded coordinates are exactly those of the shapes.
        Draw_SetPixelOffsets(0.0f, 0.0f);
        Draw_Init();
        GR_SetDrawDepth(0.0f);
        // An easily recognised colour, which shows later whether drawing kept or restored the
        // current one.
        Draw_SetColour(0x123456);
    }
    void TearDown() override
    {
        Draw_BatchAlloc = &GR_Batch_AllocVertices;
        Draw_SetPixelOffsets(1.0f, 1.0f);
        PhysicsBuiltinTest::TearDown();
    }
};

TEST_F(PhysicsDebugDraw, WorldFlagsPickWhatIsDrawnAndTheColourComesBack)
{
    MakeBoxObject(0, 10.0f, 1.0f);
    Finish();
    CInstance* a = Spawn(0, 100.0f, 100.0f);
    CInstance* b = Spawn(0, 200.0f, 100.0f);
    Call("physics_joint_distance_create", {Id(a), Id(b), 100, 100, 200, 100, 0});

    // 32 contains neither of the bits 1 and 2 used below, so nothing at all is recorded.
    Call("physics_world_draw_debug", {32});
    EXPECT_TRUE(Calls.empty());

    Call("physics_world_draw_debug", {1});
    const size_t shapes = Calls.size();
    EXPECT_GT(shapes, 0u);
    Calls.clear();
    // Bit 2 adds the joint to the shapes of bit 1, so the count must rise above the shapes alone.
    Call("physics_world_draw_debug", {1 + 2});
    EXPECT_GT(Calls.size(), shapes);
    // The mask drops the top byte and compares the 24 colour bits only.
    EXPECT_EQ(Draw_GetColour() & 0xFFFFFFu, 0x123456u);
    // Every vertex is in pixels: the boxes lie between x = 90 and 210.
    for (const Batch& call : Calls) {
        for (const Vertex& v : call.Vertices()) {
            // The boxes span 90 to 110 and 190 to 210, with one pixel of tolerance. A vertex left
            // in metres would be near 9 to 21 and fail.
            EXPECT_GE(v.x, 89.0f);
            EXPECT_LE(v.x, 211.0f);
        }
    }
}

TEST_F(PhysicsDebugDraw, ABodyDrawsItsCircleButNotItsEdgeInTheCurrentColour)
{
    MakeObject(0);
    Finish();
    CInstance* a = Spawn(0, 100.0f, 100.0f);
    const double edge = Call("physics_fixture_create", {});
    // The edge is longer than the circle: if it were drawn, it would reach from x = 80 to 120 and
    // break the limits below as well as the call count.
    Call("physics_fixture_set_edge_shape", {edge, -20, 0, 20, 0});
    Call("physics_fixture_bind", {edge, Id(a)}, a);
    const double circle = Call("physics_fixture_create", {});
    Call("physics_fixture_set_circle_shape", {circle, 10});
    Call("physics_fixture_bind", {circle, Id(a)}, a);

    Call("physics_draw_debug", {}, a);
    ASSERT_EQ(Calls.size(), 1u);
    // The start values lie far outside any drawn x, so the first vertex replaces both.
    float left = 1e9f;
    float right = -1e9f;
    for (const Vertex& v : Calls[0].Vertices()) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        EXPECT_EQ(v.colour & 0xFFFFFFu, 0x123456u);
    }
    // One metre at scale 0.1: ten pixels each way.
    EXPECT_NEAR(left, 90.0f, 0.01f);
    EXPECT_NEAR(right, 110.0f, 0.01f);
}

TEST_F(PhysicsDebugDraw, LibraryColoursAndTheTransformAxes)
{
    // Each channel is scaled by 256, not 255: 0.5 gives 128 and 0.25 gives 64. A full 1.0 gives
    // 256, which no longer fits in a byte.
    EXPECT_EQ(PhysicsDebug_Colour(b2Color(0.5f, 0.25f, 0.0f)), Colour_Pack(128, 64, 0));
    // Exactly 1 wraps to 0 by the rule.
    EXPECT_EQ(PhysicsDebug_Colour(b2Color(1.0f, 0.0f, 0.0f)), 0u);
    CPhysicsDebugRender render(world_);
    b2Transform xf(b2Vec2(1.0f, 2.0f), b2Rot(0.0f));
    render.DrawTransform(xf);
    // One batch for each axis, in two fixed colours; the current colour must be back afterwards.
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Vertices()[0].colour & 0xFFFFFFu, 255u);
    EXPECT_EQ(Calls[1].Vertices()[0].colour & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(Draw_GetColour() & 0xFFFFFFu, 0x123456u);
    Calls.clear();
    const b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A solid polygon takes two batches, where a single call would mean that part of it was not
    // drawn.
    render.DrawSolidPolygon(square, 4, b2Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Calls.size(), 2u);
}

} // namespace
} // namespace physics_test
