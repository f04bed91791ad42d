// Vertex buffers drawn on a real device: a custom format read by a data
// shader against colours worked out here, frozen and unfrozen submits of the
// same vertices giving the same pixels, large submits cut into batch-sized
// reservations, and the ranges of vertex_submit_ext.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Graphics/Graphics_Functions.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;
using RuntimeTest::Real;

// Every element of the custom format reaches the colour, so a wrong
// offset, type or semantic index shows in the pixels.
const char* const CustomVertex = R"(#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
in vec4 in_TextureCoord1;
in uvec4 in_TextureCoord2;
out vec4 v_Colour;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Colour = vec4(in_Colour.r * in_TextureCoord1.x, in_TextureCoord.x * in_TextureCoord1.w,
                    float(in_TextureCoord2.z) / 255.0, 1.0);
}
)";
// Passes the interpolated colour straight through: the six corners of a quad carry equal values,
// so each pixel shows what the vertex stage worked out from the elements.
const char* const CustomPixel = R"(#version 330 core
in vec4 v_Colour;
out vec4 out_Colour;
void main() { out_Colour = v_Colour; }
)";

// Packs a typed handle into one 64-bit value, type in the upper 32 bits and index in the lower:
// type 2 with index 5 becomes 0x0000000200000005. The shift is done on an unsigned value, and <<
// binds tighter than |, so the index lands below it untouched.
RValue Ref(int32_t type, uint32_t index)
{
    // Start from a complete undefined value so that the fields not set here hold something
    // definite.
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    v.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | index);
    return v;
}

// Fixture that drives the vertex functions by their script names. Call looks a builtin up in the
// function table filled by SetUp and leaves its answer in result_; Format, NewBuffer and VF build
// on it to make the handles the tests pass around. Drawing goes to the device GraphicsTest sets
// up, and TearDown gives back everything registered or created before that device goes.
class VertexSubmit : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        // Empty the function table first, so that it holds just the two groups registered next and
        // the lookups in Call resolve to them.
        Function_FreeAll();
        Function_VertexFormat_Register();
        Function_VertexBuffer_Register();
        // With blending off a pixel takes the colour of the last quad drawn over it, whatever
        // alpha the vertices carry.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        result_ = RuntimeTest::Undefined();
    }
    void TearDown() override
    {
        result_.Free();
        GR_Shader_Apply(nullptr);
        // Buffers, formats and shaders go while the device still exists; GraphicsTest::TearDown
        // comes after them.
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Shader_FreeAll();
        GR_Shader_FreeAll();
        ChunkTable_Clear();
        Function_FreeAll();
        GraphicsTest::TearDown();
        // image_ is a member and outlives TearDown, so the game data lets go of its bytes before
        // they are destroyed.
        GameData_SetImage(nullptr, 0);
    }

    // Runs a builtin and returns a reference to result_, which the next Call frees and overwrites:
    // read .val or .v64 at once, or copy the value as NewBuffer does. The arguments are copied
    // into a local vector, and the pointers are taken after it is filled, so no reallocation can
    // move what they point to.
    RValue& Call(const char* name, std::initializer_list<RValue> args)
    {
        std::vector<RValue> values(args);
        std::vector<RValue*> pointers;
        for (RValue& v : values) pointers.push_back(&v);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        result_.Free();
        result_ = RuntimeTest::Undefined();
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        return result_;
    }

    // Builds a format from name endings: "position" calls vertex_format_add_position. The order of
    // the list is the order of the elements in a vertex, so the writes must follow it. The cast
    // keeps the low 32 bits of the handle, the index, and VF puts the type back on.
    uint32_t Format(std::initializer_list<const char*> adds)
    {
        Call("vertex_format_begin", {});
        for (const char* add : adds) Call((std::string("vertex_format_add_") + add).c_str(), {});
        return static_cast<uint32_t>(Call("vertex_format_end", {}).v64);
    }
    RValue NewBuffer() { return Call("vertex_create_buffer", {}); }
    static RValue VF(uint32_t id) { return Ref(REFTYPE_VERTEX_FORMAT, id); }

    // Two triangles covering [x0, x1) x [y0, y1), clockwise on screen.
    static void QuadCorners(float x0, float y0, float x1, float y1, float out[6][2])
    {
        // The corners run top-left, top-right, bottom-right, then bottom-right, bottom-left,
        // top-left. The shared diagonal is written twice because a triangle list has no index to
        // reuse vertices, so a quad is always 6 vertices.
        const float c[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}};
        std::memcpy(out, c, sizeof c);
    }

    RValue result_;
    std::vector<uint8_t> image_;
};

// Sends five elements through a format, a buffer and a shader from a built game data image, then
// compares the pixels with the same sums done on the CPU.
TEST_F(VertexSubmit, ACustomFormatReachesADataShaderElementByElement)
{
    ShaderChunkShader s;
    s.name = "sh_custom";
    s.kind = 2;
    s.vertexSource = CustomVertex;
    s.pixelSource = CustomPixel;
    // These names stand in the order in which the format below adds its elements. The two custom
    // elements share the texture coordinate usage with the plain one, so they follow it as
    // in_TextureCoord1 and in_TextureCoord2.
    s.attributes = {"in_Position", "in_Colour", "in_TextureCoord", "in_TextureCoord1", "in_TextureCoord2"};
    GameDataProject project;
    project.shaders = std::vector<std::optional<ShaderChunkShader>>{s};
    image_ = GameDataProject_Build(project);
    GameData_SetImage(image_.data(), image_.size());
    ChunkTable_Clear();
    // The readers have to be registered before the chunks are read below, or the shader would not
    // be there for Shader_Get.
    ChunkTable_RegisterRunnerReaders();
    Shader_RegisterReader();
    std::string error;
    ASSERT_TRUE(Form_Open(&error) && ChunkTable_ReadRemaining(&error)) << error;
    ShaderRecord* shader = Shader_Get(0);
    // Stop here if the shader failed to compile: the pixel checks would mean nothing without it.
    ASSERT_TRUE(shader != nullptr && shader->errorText == nullptr);

    Call("vertex_format_begin", {});
    Call("vertex_format_add_position_3d", {});
    Call("vertex_format_add_colour", {});
    Call("vertex_format_add_texcoord", {});
    Call("vertex_format_add_custom", {Real(4), Real(4)});
    Call("vertex_format_add_custom", {Real(6), Real(4)});
    const uint32_t format = static_cast<uint32_t>(Call("vertex_format_end", {}).v64);
    // 12 bytes of position, 4 of colour, 8 of texcoord, 16 for the four floats and 4 for the four
    // bytes make 44.
    ASSERT_EQ(VertexFormat_Find(format)->stride, 44u);

    struct Quad {
        float x0, x1;
        uint32_t red;
        double alpha;
        float u, scaleRed, scaleGreen;
        uint32_t byte;
    };
    // The quads meet at x 16 and differ in every value that reaches the colour. The second one's
    // alpha of 0.3 must not show, as the shader writes 1.0.
    const Quad quads[] = {{0, 16, 200, 1.0, 0.5f, 0.5f, 0.8f, 77}, {16, 32, 255, 0.3, 1.0f, 0.25f, 0.6f, 200}};
    const RValue vb = NewBuffer();
    Call("vertex_begin", {vb, VF(format)});
    for (const Quad& q : quads) {
        float corners[6][2];
        QuadCorners(q.x0, 0, q.x1, H, corners);
        for (const auto& c : corners) {
            Call("vertex_position_3d", {vb, Real(c[0]), Real(c[1]), Real(0)});
            // Red sits in the low byte, so 200 becomes 0x00FFC8. The full green beside it would
            // give a different red if the channels were swapped.
            Call("vertex_colour", {vb, Real(q.red | 0x00FF00), Real(q.alpha)});
            Call("vertex_texcoord", {vb, Real(q.u), Real(0)});
            // The shader reads x and w; the 9s between them would push a channel to full if a
            // component were off by one. The bytes 1, 2 and 4 below do the same for z.
            Call("vertex_float4", {vb, Real(q.scaleRed), Real(9), Real(9), Real(q.scaleGreen)});
            Call("vertex_ubyte4", {vb, Real(1), Real(2), Real(q.byte), Real(4)});
        }
    }
    Call("vertex_end", {vb});

    BeginFrame(Rgba(0, 0, 0));
    GR_Shader_Apply(shader);
    Call("vertex_submit", {vb, Real(4), Real(-1)});
    const std::vector<uint32_t> frame = ReadFrame();
    GR_Shader_Apply(nullptr);
    GR_D3D_EndFrame();
    for (const Quad& q : quads) {
        // First quad: 200 * 0.5 = 100 red and 0.5 * 0.8 * 255 = 102 green. Second: 255 * 0.25 =
        // 63.75 and 0.6 * 255 = 153. The fraction has to round to a whole level, hence the
        // tolerance of 1; blue is a byte divided by 255 and comes back exact.
        const double red = q.red / 255.0 * q.scaleRed * 255.0;
        const double green = q.u * q.scaleGreen * 255.0;
        for (int32_t y = 0; y < H; y += 5) {
            for (int32_t x = int32_t(q.x0); x < int32_t(q.x1); x += 3) {
                const uint32_t p = At(frame, x, y);
                EXPECT_NEAR(double(Red(p)), red, 1.0) << x << "," << y;
                EXPECT_NEAR(double(Green(p)), green, 1.0) << x << "," << y;
                EXPECT_EQ(Blue(p), q.byte) << x << "," << y;
            }
        }
    }
}

// Draws one buffer before and after vertex_freeze, whole and in part, and compares entire frames.
// Afterwards it checks what a frozen buffer still answers and what it refuses.
TEST_F(VertexSubmit, FrozenAndUnfrozenSubmitsDrawTheSamePixels)
{
    const uint32_t format = Format({"position", "colour"});
    const RValue vb = NewBuffer();
    Call("vertex_begin", {vb, VF(format)});
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    for (int i = 0; i < 4; ++i) {
        float corners[6][2];
        // Each quad starts 7 pixels after the last but is 9 wide, so neighbours overlap by 2
        // columns and the frames also depend on the drawing order.
        QuadCorners(float(i * 7), float(i * 3), float(i * 7 + 9), float(i * 3 + 12), corners);
        for (const auto& c : corners) {
            Call("vertex_position", {vb, Real(c[0]), Real(c[1])});
            Call("vertex_colour", {vb, Real(colours[i]), Real(1)});
        }
    }
    Call("vertex_end", {vb});

    auto draw = [&](double first, double count) {
        BeginFrame(Rgba(10, 20, 30));
        Call("vertex_submit_ext", {vb, Real(4), Real(-1), Real(first), Real(count)});
        std::vector<uint32_t> frame = ReadFrame();
        GR_D3D_EndFrame();
        return frame;
    };
    // A count of -1 draws through to the end. First 6 with count 12 skips quad 0 and stops before
    // quad 3, leaving the middle two.
    const std::vector<uint32_t> whole = draw(0, -1), part = draw(6, 12);
    const BatchStats before = GR_Batch_Stats();
    ASSERT_EQ(Call("vertex_freeze", {vb}).val, 0.0);
    // Freezing drops the vertices held in memory, so the draws that follow must come from the
    // device's copy.
    EXPECT_EQ(VertexBuffer_Get(static_cast<int32_t>(vb.v64))->data, nullptr);
    EXPECT_EQ(draw(0, -1), whole);
    EXPECT_EQ(draw(6, 12), part);
    // Guards the comparisons above: if the range were ignored, both frames would be equal and
    // would still match.
    EXPECT_NE(whole, part);
    EXPECT_GT(GR_Batch_Stats().batches, before.batches);
    EXPECT_EQ(At(whole, 1, 1), Rgba(255, 0, 0));

    // Four quads of 6 vertices: the count outlives the data. Beginning again, primitive type 6 and
    // a second freeze are each refused with an error of their own.
    EXPECT_EQ(Call("vertex_get_number", {vb}).val, 24.0);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Call("vertex_begin", {vb, VF(format)}); }), "Illegal vertex buffer specified");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Call("vertex_submit", {vb, Real(6), Real(-1)}); }),
              "vertex_submit: Primitive type error.");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Call("vertex_freeze", {vb}); }), "vertex_freeze: Illegal vertex buffer specified.");
    Call("vertex_delete_buffer", {vb});
    EXPECT_FALSE(Call("vertex_buffer_exists", {vb}).val != 0);
}

// Frozen buffers of one format share device storage: each must still draw
// its own vertices, also from a first vertex on, and a buffer frozen into
// the place a deleted one left must not draw the old one's.
TEST_F(VertexSubmit, FrozenBuffersSharingStorageDrawTheirOwnVertices)
{
    const uint32_t format = Format({"position", "colour"});
    // One quad per 8-pixel column from the given x, frozen at once. The draw below samples the
    // middle of the columns at 0, 8, 16 and 24, so each entry of its result tells whose vertices
    // landed there.
    auto frozenQuads = [&](std::initializer_list<std::pair<float, uint32_t>> quads) {
        const RValue vb = NewBuffer();
        Call("vertex_begin", {vb, VF(format)});
        for (const auto& [x, colour] : quads) {
            float corners[6][2];
            QuadCorners(x, 0, x + 8, 8, corners);
            for (const auto& c : corners) {
                Call("vertex_position", {vb, Real(c[0]), Real(c[1])});
                Call("vertex_colour", {vb, Real(colour), Real(1)});
            }
        }
        Call("vertex_end", {vb});
        EXPECT_EQ(Call("vertex_freeze", {vb}).val, 0.0);
        return vb;
    };
    auto draw = [&](std::initializer_list<std::pair<RValue, double>> submits) {
        BeginFrame(Rgba(10, 20, 30));
        for (const auto& [vb, first] : submits) Call("vertex_submit_ext", {vb, Real(4), Real(-1), Real(first), Real(-1)});
        std::vector<uint32_t> frame = ReadFrame();
        GR_D3D_EndFrame();
        return std::vector<uint32_t>{At(frame, 4, 4), At(frame, 12, 4), At(frame, 20, 4), At(frame, 28, 4)};
    };
    const uint32_t back = Rgba(10, 20, 30);
    const RValue red = frozenQuads({{0, 0x0000FF}});
    const RValue greenBlue = frozenQuads({{8, 0x00FF00}, {16, 0xFF0000}});
    EXPECT_EQ(draw({{red, 0}, {greenBlue, 0}}),
              (std::vector<uint32_t>{Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), back}));
    // The first vertex counts from the buffer's own start: 6 skips the green quad and leaves the
    // blue one.
    EXPECT_EQ(draw({{greenBlue, 6}}), (std::vector<uint32_t>{back, back, Rgba(0, 0, 255), back}))
        << "from the second quad on";

    Call("vertex_delete_buffer", {red});
    // White has as many vertices as the deleted red, so it can take the same place. Column 0 must
    // then stay background, and greenBlue must still draw as before.
    const RValue white = frozenQuads({{24, 0xFFFFFF}});
    EXPECT_EQ(draw({{white, 0}}), (std::vector<uint32_t>{back, back, back, Rgba(255, 255, 255)}));
    EXPECT_EQ(draw({{greenBlue, 0}, {white, 0}}),
              (std::vector<uint32_t>{back, Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 255)}));
    Call("vertex_delete_buffer", {greenBlue});
    Call("vertex_delete_buffer", {white});
}

// A device that goes without its frozen buffers being released first (the
// renderer shut down and started again) leaves their shared storage behind:
// a buffer frozen on the new device must get storage of its own device.
TEST_F(VertexSubmit, ABufferFrozenOnANewDeviceNeverLandsInTheOldOnesStorage)
{
    const uint32_t format = Format({"position", "colour"});
    auto frozenQuad = [&](uint32_t colour) {
        const RValue vb = NewBuffer();
        Call("vertex_begin", {vb, VF(format)});
        float corners[6][2];
        QuadCorners(0, 0, 16, 16, corners);
        for (const auto& c : corners) {
            Call("vertex_position", {vb, Real(c[0]), Real(c[1])});
            Call("vertex_colour", {vb, Real(colour), Real(1)});
        }
        Call("vertex_end", {vb});
        EXPECT_EQ(Call("vertex_freeze", {vb}).val, 0.0);
        return vb;
    };
    const RValue old = frozenQuad(0x0000FF);
    // The old buffer is left undeleted on purpose across the restart; the new one has the same
    // format and size but another colour, so a mix-up would show as red instead of green.
    GR_D3D_Shutdown();
    GR_D3D_Init(nullptr, W, H, 0);
    ASSERT_NE(GR_D3D_Device, nullptr);
    const RValue fresh = frozenQuad(0x00FF00);
    BeginFrame(Rgba(10, 20, 30));
    Call("vertex_submit", {fresh, Real(4), Real(-1)});
    EXPECT_EQ(At(ReadFrame(), 4, 4), Rgba(0, 255, 0));
    GR_D3D_EndFrame();
    // Deleting the old buffer must also work once its device is gone.
    Call("vertex_delete_buffer", {old});
    Call("vertex_delete_buffer", {fresh});
}

// A recovered device takes a frozen buffer's vertices with it: the buffer
// stays a buffer and draws nothing rather than reaching the old device.
TEST_F(VertexSubmit, DeviceRecoveryLeavesAFrozenBufferDrawingNothing)
{
    const uint32_t format = Format({"position", "colour"});
    const RValue vb = NewBuffer();
    Call("vertex_begin", {vb, VF(format)});
    float corners[6][2];
    QuadCorners(0, 0, 16, 16, corners);
    for (const auto& c : corners) {
        Call("vertex_position", {vb, Real(c[0]), Real(c[1])});
        Call("vertex_colour", {vb, Real(0x0000FF), Real(1)});
    }
    Call("vertex_end", {vb});
    ASSERT_EQ(Call("vertex_freeze", {vb}).val, 0.0);
    auto draw = [&] {
        BeginFrame(Rgba(10, 20, 30));
        Call("vertex_submit", {vb, Real(4), Real(-1)});
        const uint32_t pixel = At(ReadFrame(), 4, 4);
        GR_D3D_EndFrame();
        return pixel;
    };
    // The buffer has to draw red first, or the background seen after the recovery would prove
    // nothing.
    EXPECT_EQ(draw(), Rgba(255, 0, 0));

    GR_D3D_RecoverDevice();
    EXPECT_EQ(draw(), Rgba(10, 20, 30));
    // The vertex count and the handle survive the recovery, until the buffer is deleted.
    EXPECT_EQ(Call("vertex_get_number", {vb}).val, 6.0);
    Call("vertex_delete_buffer", {vb});
    EXPECT_FALSE(Call("vertex_buffer_exists", {vb}).val != 0);
}

// Submits 20000 vertices and reads the batch counters rather than pixels: a list is split, a
// primitive type that is not split is logged and dropped, and a range past the end is shortened.
TEST_F(VertexSubmit, LargeListsAreCutIntoReservationsTheBatchCanHold)
{
    const uint32_t format = Format({"position_3d", "colour", "texcoord"});
    const RValue vb = NewBuffer();
    Call("vertex_begin", {vb, VF(format)});
    for (int i = 0; i < 20000; ++i) {
        // Written through the vertex functions directly: 60000 writes go without the name lookup
        // and argument vectors of Call.
        Vertex_Position3D(static_cast<int32_t>(vb.v64), float(i % 32), float(i % 24), 0);
        Vertex_Colour(static_cast<int32_t>(vb.v64), 0xFFFFFF, 1);
        Vertex_Texcoord(static_cast<int32_t>(vb.v64), 0, 0);
    }
    Call("vertex_end", {vb});
    ASSERT_EQ(Call("vertex_get_number", {vb}).val, 20000.0);

    CollectLog();
    BeginFrame();
    // Both snapshots are taken inside one frame with nothing but the submit between them, and the
    // flush comes first so that pending vertices are counted.
    const BatchStats before = GR_Batch_Stats();
    Call("vertex_submit", {vb, Real(4), Real(-1)});
    GR_Batch_Flush();
    const BatchStats list = GR_Batch_Stats();
    // 589824 / 24 = 24576 vertices fit the ring, 16384 the batch: pieces of
    // 16383 (whole triangles) and 3617.
    EXPECT_EQ(list.allocations - before.allocations, 2u);
    // 20000 is no multiple of 3: the last piece holds 1205 triangles and 2 vertices over, which
    // are still counted.
    EXPECT_EQ(list.verticesThisFrame - before.verticesThisFrame, 20000);
    EXPECT_EQ(Logged(), "");

    // With primitive type 5 the same vertices are not cut: the submit adds nothing to the count
    // and leaves one line in the log.
    Call("vertex_submit", {vb, Real(5), Real(-1)});
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Stats().verticesThisFrame, list.verticesThisFrame);
    EXPECT_EQ(Logged(), "vertex_submit()::size exceeds maximum allowable size\n");

    // 100 asked from vertex 19950: the last 50 are drawn.
    Call("vertex_submit_ext", {vb, Real(4), Real(-1), Real(19950), Real(100)});
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Stats().verticesThisFrame, list.verticesThisFrame + 50);
    GR_D3D_EndFrame();
}

} // namespace
