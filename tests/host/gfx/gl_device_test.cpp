// The OpenGL device keeps the renderer's conventions on textures and on the
// window alike: first row on top, clockwise front faces, top-down viewport
// and scissor, depth 0..1; clears ignore scissor and masks; mapped appends
// keep what was drawn before.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <GL/glcorearb.h>

#include "host/gfx/GfxSystem.h"
#include "host/window/HostWindow.h"
#include "tests/support/XvfbServer.h"

// The system's D-Bus library, which SDL's X11 video start-up uses, keeps one
// allocation for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

const char* const VertexSource = "#version 330 core\n"
                                 "in vec3 position;\n"
                                 "in vec4 colour;\n"
                                 "out vec4 v_colour;\n"
                                 "void main() { v_colour = colour; gl_Position = vec4(position, 1.0); }\n";
const char* const PixelSource = "#version 330 core\n"
                                "in vec4 v_colour;\n"
                                "layout(location = 0) out vec4 result;\n"
                                "void main() { result = v_colour; }\n";

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

constexpr uint32_t Red = 0xFF0000FF;
constexpr uint32_t Black = 0xFF000000;
constexpr int32_t Side = 8;

// A device with a colour-passing program and a dynamic vertex buffer; draws
// go to a texture or to the back buffer.
class Drawing {
public:
    Drawing(HostGfxSystem* system, void* window)
    {
        std::string error;
        device = system->CreateDevice(window, Side, Side, &error);
        if (device == nullptr) {
            ADD_FAILURE() << error;
            return;
        }
        const HostGfxNameBinding attributes[] = {{"position", HostGfx_AttributeLocation("POSITION", 0)},
                                                 {"colour", HostGfx_AttributeLocation("COLOR", 0)}};
        HostGfxProgramDesc desc;
        desc.vertexSource = VertexSource;
        desc.pixelSource = PixelSource;
        desc.attributes = attributes;
        desc.attributeCount = 2;
        std::string log;
        program = device->CreateProgram(desc, &log);
        EXPECT_NE(program, nullptr) << log;
        const HostGfxElement elements[] = {{"POSITION", 0, HostGfxElementFormat::Float3, 0},
                                           {"COLOR", 0, HostGfxElementFormat::UByte4Norm, 12}};
        layout = device->CreateLayout(elements, 2);
        HostGfxBufferDesc buffer;
        buffer.size = 4096;
        buffer.dynamic = true;
        vertices = device->CreateBuffer(buffer);
        HostGfxTextureDesc texture;
        texture.width = Side;
        texture.height = Side;
        texture.renderTarget = true;
        target = device->CreateTexture(texture);
    }

    void Target(bool toTexture)
    {
        HostGfxTexture* colours[HostGfx_MaxColourTargets] = {toTexture ? target : nullptr};
        device->SetRenderTargets(colours, nullptr);
        device->SetViewport(0, 0, Side, Side, 0.0f, 1.0f);
        device->SetScissor(0, 0, Side, Side);
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device->ClearColour(0, black);
    }

    // Clip-space triangles at a byte offset of the buffer.
    void Draw(const std::vector<Vertex>& triangles, uint32_t offset = 0)
    {
        const uint32_t bytes = static_cast<uint32_t>(triangles.size() * sizeof(Vertex));
        void* to = device->MapBuffer(vertices, offset == 0 ? HostGfxMapMode::Discard : HostGfxMapMode::NoOverwrite,
                                     offset, bytes);
        ASSERT_NE(to, nullptr);
        std::memcpy(to, triangles.data(), bytes);
        device->UnmapBuffer(vertices);
        device->UseProgram(program);
        device->SetLayout(layout);
        device->SetVertexBuffer(vertices, sizeof(Vertex), offset);
        device->Draw(HostGfxTopology::TriangleList, static_cast<uint32_t>(triangles.size()), 0);
    }

    std::vector<uint32_t> Read(bool fromTexture)
    {
        std::vector<uint32_t> pixels(Side * Side, 0);
        const bool ok = fromTexture ? device->ReadTexture(target, 0, 0, Side, Side, pixels.data())
                                    : device->ReadBackBuffer(0, 0, Side, Side, pixels.data());
        EXPECT_TRUE(ok);
        return pixels;
    }

    HostGfxDevice* device = nullptr;
    HostGfxProgram* program = nullptr;
    HostGfxLayout* layout = nullptr;
    HostGfxBuffer* vertices = nullptr;
    HostGfxTexture* target = nullptr;
};

// The top-left quarter in clip space, clockwise as seen: (-1, 1), (0, 1), (0, 0) ...
std::vector<Vertex> TopLeftClockwise(uint32_t colour)
{
    return {{-1, 1, 0, colour}, {0, 1, 0, colour}, {0, 0, 0, colour},
            {-1, 1, 0, colour}, {0, 0, 0, colour}, {-1, 0, 0, colour}};
}

std::vector<Vertex> Reversed(std::vector<Vertex> v)
{
    for (size_t i = 0; i + 2 < v.size(); i += 3) std::swap(v[i + 1], v[i + 2]);
    return v;
}

std::string Picture(const std::vector<uint32_t>& pixels)
{
    std::string text;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) text += pixels[y * Side + x] == Red ? 'R' : pixels[y * Side + x] == Black ? '.' : '?';
        text += '\n';
    }
    return text;
}

const std::string TopLeftQuarter = "RRRR....\nRRRR....\nRRRR....\nRRRR....\n"
                                   "........\n........\n........\n........\n";

class GlDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        system_ = HostGfx_CreateSystem();
        drawing_ = std::make_unique<Drawing>(system_.get(), nullptr);
        ASSERT_NE(drawing_->device, nullptr);
    }
    void TearDown() override
    {
        if (drawing_->device != nullptr) system_->DestroyDevice(drawing_->device);
    }
    std::unique_ptr<HostGfxSystem> system_;
    std::unique_ptr<Drawing> drawing_;
};

TEST_F(GlDevice, FirstRowsAreOnTopAndClockwiseFacesAreFrontOnBothTargets)
{
    HostGfxDevice* d = drawing_->device;
    for (bool texture : {true, false}) {
        drawing_->Target(texture);
        HostGfxRasterizerDesc cullBack;
        cullBack.cull = 3;
        d->SetRasterizer(cullBack);
        drawing_->Draw(TopLeftClockwise(Red));
        EXPECT_EQ(Picture(drawing_->Read(texture)), TopLeftQuarter) << (texture ? "texture" : "window");
        // The same quad wound the other way is a back face.
        drawing_->Target(texture);
        drawing_->Draw(Reversed(TopLeftClockwise(Red)));
        EXPECT_EQ(drawing_->Read(texture), std::vector<uint32_t>(Side * Side, Black))
            << (texture ? "texture" : "window");
        HostGfxRasterizerDesc none;
        d->SetRasterizer(none);
    }
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
}

TEST_F(GlDevice, ViewportAndScissorCountRowsFromTheTop)
{
    HostGfxDevice* d = drawing_->device;
    const std::vector<Vertex> everything = {{-1, 1, 0, Red}, {1, 1, 0, Red}, {1, -1, 0, Red},
                                            {-1, 1, 0, Red}, {1, -1, 0, Red}, {-1, -1, 0, Red}};
    for (bool texture : {true, false}) {
        drawing_->Target(texture);
        d->SetViewport(0, 0, 4, 2, 0.0f, 1.0f);
        drawing_->Draw(everything);
        EXPECT_EQ(Picture(drawing_->Read(texture)),
                  "RRRR....\nRRRR....\n........\n........\n........\n........\n........\n........\n")
            << (texture ? "texture" : "window");
        drawing_->Target(texture);
        d->SetScissor(2, 5, 6, 7);
        drawing_->Draw(everything);
        EXPECT_EQ(Picture(drawing_->Read(texture)),
                  "........\n........\n........\n........\n........\n..RRRR..\n..RRRR..\n........\n")
            << (texture ? "texture" : "window");
    }
}

TEST_F(GlDevice, ClearsIgnoreTheScissorAndTheWriteMask)
{
    HostGfxDevice* d = drawing_->device;
    drawing_->Target(true);
    d->SetScissor(0, 0, 1, 1);
    HostGfxBlendDesc mask;
    mask.writeMask = 0;
    d->SetBlend(mask);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    d->ClearColour(0, red);
    EXPECT_EQ(drawing_->Read(true), std::vector<uint32_t>(Side * Side, Red));
    // And leave them as they were: nothing is written now.
    drawing_->Draw(TopLeftClockwise(Black));
    EXPECT_EQ(drawing_->Read(true), std::vector<uint32_t>(Side * Side, Red));
}

// Skipping rasterization leaves every pixel as it was while the draw is
// still checked and counted; a read of what a skipped draw went to is
// counted, until a whole clear makes the target's pixels known again or
// the device is told to forget.
TEST_F(GlDevice, SkippedDrawsChangeNoPixelAndReadsOfThemAreCounted)
{
    HostGfxDevice* d = drawing_->device;
    for (bool texture : {true, false}) {
        drawing_->Target(texture);
        d->SkipRasterizing(true);
        const HostGfxStats before = d->Stats();
        drawing_->Draw(TopLeftClockwise(Red));
        EXPECT_EQ(d->Stats().drawCalls, before.drawCalls + 1);
        EXPECT_EQ(drawing_->Read(texture), std::vector<uint32_t>(Side * Side, Black))
            << (texture ? "texture" : "window");
        EXPECT_EQ(d->Stats().readsOfSkippedDraws, before.readsOfSkippedDraws + 1);
        // A whole clear: the target holds what it was cleared to.
        drawing_->Target(texture);
        drawing_->Read(texture);
        EXPECT_EQ(d->Stats().readsOfSkippedDraws, before.readsOfSkippedDraws + 1);
        d->SkipRasterizing(false);
        drawing_->Draw(TopLeftClockwise(Red));
        EXPECT_EQ(Picture(drawing_->Read(texture)), TopLeftQuarter) << (texture ? "texture" : "window");
        EXPECT_EQ(d->Stats().readsOfSkippedDraws, before.readsOfSkippedDraws + 1);
    }
    // Forgotten: a target skipped draws went to reads without a count.
    drawing_->Target(true);
    d->SkipRasterizing(true);
    drawing_->Draw(TopLeftClockwise(Red));
    d->SkipRasterizing(false);
    d->ForgetSkippedDraws();
    const uint64_t forgotten = d->Stats().readsOfSkippedDraws;
    drawing_->Read(true);
    EXPECT_EQ(d->Stats().readsOfSkippedDraws, forgotten);
    // A target that no skipped draw went to reads without a count.
    HostGfxTextureDesc other;
    other.width = Side;
    other.height = Side;
    other.renderTarget = true;
    HostGfxTexture* untouched = d->CreateTexture(other);
    std::vector<uint32_t> pixels(Side * Side);
    const uint64_t reads = d->Stats().readsOfSkippedDraws;
    EXPECT_TRUE(d->ReadTexture(untouched, 0, 0, Side, Side, pixels.data()));
    EXPECT_EQ(d->Stats().readsOfSkippedDraws, reads);
    d->DestroyTexture(untouched);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
}

// A target freed and asked for again at the same size, in the same frame or
// after a present, reads as a new one does: every byte zero. One of another
// size is not disturbed by it.
TEST_F(GlDevice, ATargetMadeAfterOneOfItsSizeWasFreedStartsAllZero)
{
    HostGfxDevice* d = drawing_->device;
    HostGfxTextureDesc desc;
    desc.width = Side;
    desc.height = Side;
    desc.renderTarget = true;
    HostGfxTextureDesc depthDesc = desc;
    depthDesc.format = HostGfxFormat::Depth24Stencil8;
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "after a present" : "in the same frame");
        HostGfxTexture* first = d->CreateTexture(desc);
        HostGfxTexture* depth = d->CreateTexture(depthDesc);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(depth, nullptr);
        HostGfxTexture* colours[HostGfx_MaxColourTargets] = {first};
        d->SetRenderTargets(colours, depth);
        d->ClearColour(0, red);
        d->ClearDepthStencil(true, true, 1.0f, 7);
        d->DestroyTexture(first);
        d->DestroyTexture(depth);
        if (present) d->Present(0);

        HostGfxTexture* other = d->CreateTexture(HostGfxTextureDesc{Side / 2, Side / 2, 1, HostGfxFormat::RGBA8, true});
        HostGfxTexture* again = d->CreateTexture(desc);
        HostGfxTexture* depthAgain = d->CreateTexture(depthDesc);
        ASSERT_NE(again, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(depthAgain, nullptr);
        EXPECT_EQ(d->TakeError(), HostGfx_Ok);
        std::vector<uint32_t> pixels(Side * Side, 1);
        ASSERT_TRUE(d->ReadTexture(again, 0, 0, Side, Side, pixels.data()));
        EXPECT_EQ(pixels, std::vector<uint32_t>(Side * Side, 0));
        std::vector<uint32_t> small(Side * Side / 4, 1);
        ASSERT_TRUE(d->ReadTexture(other, 0, 0, Side / 2, Side / 2, small.data()));
        EXPECT_EQ(small, std::vector<uint32_t>(Side * Side / 4, 0));
        // A draw passes a "less" depth test where the target holds more than
        // its depth: nowhere on a target of zeros, everywhere on the 1.0 the
        // freed one was cleared to.
        HostGfxTexture* againColours[HostGfx_MaxColourTargets] = {again};
        d->SetRenderTargets(againColours, depthAgain);
        d->SetViewport(0, 0, Side, Side, 0.0f, 1.0f);
        d->SetScissor(0, 0, Side, Side);
        HostGfxDepthStencilDesc test;
        test.depthEnable = true;
        test.depthWrite = false;
        test.depthFunc = 2; // less
        d->SetDepthStencil(test, 0);
        drawing_->Draw(TopLeftClockwise(Red));
        d->SetDepthStencil(HostGfxDepthStencilDesc{}, 0);
        ASSERT_TRUE(d->ReadTexture(again, 0, 0, Side, Side, pixels.data()));
        EXPECT_EQ(pixels, std::vector<uint32_t>(Side * Side, 0));
        HostGfxTexture* none[HostGfx_MaxColourTargets] = {};
        d->SetRenderTargets(none, nullptr);
        d->DestroyTexture(again);
        d->DestroyTexture(other);
        d->DestroyTexture(depthAgain);
    }
}

TEST_F(GlDevice, AppendingWithoutOverwriteKeepsTheEarlierDrawOfTheSameBuffer)
{
    drawing_->Target(true);
    drawing_->Draw(TopLeftClockwise(Red));
    std::vector<Vertex> right = TopLeftClockwise(Red);
    for (Vertex& v : right) v.x += 1.0f;
    drawing_->Draw(right, 6 * sizeof(Vertex));
    EXPECT_EQ(Picture(drawing_->Read(true)),
              "RRRRRRRR\nRRRRRRRR\nRRRRRRRR\nRRRRRRRR\n........\n........\n........\n........\n");
    EXPECT_EQ(drawing_->device->Stats().drawCalls, 2u);
    EXPECT_EQ(drawing_->device->Stats().verticesDrawn, 12u);
}

// Draws of one vertex binding with nothing between them may be made as one,
// but each still draws what it would have drawn at its own place in the
// order: a state change, a new program or a rewrite of the buffer after a
// draw reaches only the draws after it, and an append that leaves the
// earlier vertices alone changes none of them.
TEST_F(GlDevice, DrawsOfOneBindingKeepTheirPlaceAroundEveryChange)
{
    HostGfxDevice* d = drawing_->device;
    constexpr uint32_t Green = 0xFF00FF00;
    // Quarter q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) as
    // a four-vertex strip.
    auto quarter = [](int q, uint32_t colour) {
        const float x = q % 2 == 0 ? -1.0f : 0.0f, y = q < 2 ? 1.0f : 0.0f;
        return std::vector<Vertex>{
            {x, y, 0, colour}, {x + 1, y, 0, colour}, {x, y - 1, 0, colour}, {x + 1, y - 1, 0, colour}};
    };
    auto write = [&](HostGfxMapMode mode, uint32_t firstVertex, const std::vector<Vertex>& v) {
        void* to = d->MapBuffer(drawing_->vertices, mode, firstVertex * sizeof(Vertex),
                                static_cast<uint32_t>(v.size() * sizeof(Vertex)));
        ASSERT_NE(to, nullptr);
        std::memcpy(to, v.data(), v.size() * sizeof(Vertex));
        d->UnmapBuffer(drawing_->vertices);
    };
    auto draw = [&](uint32_t firstVertex) {
        d->UseProgram(drawing_->program);
        d->SetLayout(drawing_->layout);
        d->SetVertexBuffer(drawing_->vertices, sizeof(Vertex), 0);
        d->Draw(HostGfxTopology::TriangleStrip, 4, firstVertex);
    };
    auto picture = [&] {
        std::string text;
        const std::vector<uint32_t> pixels = drawing_->Read(true);
        for (int q = 0; q < 4; ++q) {
            const uint32_t p = pixels[(q < 2 ? 1 : Side - 2) * Side + (q % 2 == 0 ? 1 : Side - 2)];
            text += p == Red ? 'R' : p == Green ? 'G' : p == Black ? '.' : '?';
        }
        return text;
    };
    // Blending that keeps what the target holds.
    HostGfxBlendDesc keep;
    keep.enable = true;
    keep.source = keep.sourceAlpha = 1;
    keep.destination = keep.destinationAlpha = 2;

    // A blend that keeps the target after two draws, then none again.
    drawing_->Target(true);
    std::vector<Vertex> all;
    for (int q = 0; q < 4; ++q) {
        const std::vector<Vertex> v = quarter(q, Red);
        all.insert(all.end(), v.begin(), v.end());
    }
    write(HostGfxMapMode::Discard, 0, all);
    d->ResetStats();
    draw(0);
    draw(4);
    d->SetBlend(keep);
    draw(8);
    d->SetBlend(HostGfxBlendDesc{});
    draw(12);
    EXPECT_EQ(picture(), "RR.R");
    EXPECT_EQ(d->Stats().drawCalls, 4u);

    // New vertices in new storage after a draw: the draw keeps the old ones.
    drawing_->Target(true);
    write(HostGfxMapMode::Discard, 0, quarter(0, Red));
    draw(0);
    write(HostGfxMapMode::Discard, 0, quarter(1, Green));
    draw(0);
    EXPECT_EQ(picture(), "RG..");

    // Appends after the vertices drawn leave them as they were.
    drawing_->Target(true);
    write(HostGfxMapMode::Discard, 0, quarter(2, Green));
    draw(0);
    write(HostGfxMapMode::NoOverwrite, 4, quarter(3, Red));
    draw(4);
    EXPECT_EQ(picture(), "..GR");

    // Writes apart in one buffer after a draw made from it, then a plain
    // update: each later draw takes what was written last at its vertices,
    // those between the writes kept from before the draw.
    drawing_->Target(true);
    write(HostGfxMapMode::Discard, 0, all);
    draw(4);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    write(HostGfxMapMode::NoOverwrite, 0, quarter(0, Green));
    write(HostGfxMapMode::NoOverwrite, 12, quarter(3, Green));
    const std::vector<Vertex> updated = quarter(2, Green);
    d->UpdateBuffer(drawing_->vertices, 8 * sizeof(Vertex), 4 * sizeof(Vertex), updated.data());
    for (uint32_t first : {0u, 4u, 8u, 12u}) draw(first);
    EXPECT_EQ(picture(), "GRGG");

    // Another program between two draws colours only the second.
    const char* const greenPixels = "#version 330 core\n"
                                    "layout(location = 0) out vec4 result;\n"
                                    "void main() { result = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    const HostGfxNameBinding attributes[] = {{"position", HostGfx_AttributeLocation("POSITION", 0)},
                                             {"colour", HostGfx_AttributeLocation("COLOR", 0)}};
    HostGfxProgramDesc desc;
    desc.vertexSource = VertexSource;
    desc.pixelSource = greenPixels;
    desc.attributes = attributes;
    desc.attributeCount = 2;
    std::string log;
    HostGfxProgram* green = d->CreateProgram(desc, &log);
    ASSERT_NE(green, nullptr) << log;
    drawing_->Target(true);
    write(HostGfxMapMode::Discard, 0, all);
    draw(0);
    d->UseProgram(green);
    d->Draw(HostGfxTopology::TriangleStrip, 4, 4);
    draw(8);
    EXPECT_EQ(picture(), "RGR.");
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);

    // Programs chosen with no draw between them, and one made meanwhile,
    // leave each draw to the program chosen last before it; the program the
    // draws were made with last may be destroyed before the next draw.
    drawing_->Target(true);
    d->UseProgram(green);
    HostGfxProgram* alsoGreen = d->CreateProgram(desc, &log);
    ASSERT_NE(alsoGreen, nullptr) << log;
    draw(0);
    d->UseProgram(green);
    d->Draw(HostGfxTopology::TriangleStrip, 4, 4);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->DestroyProgram(green);
    d->UseProgram(alsoGreen);
    d->Draw(HostGfxTopology::TriangleStrip, 4, 8);
    draw(12);
    EXPECT_EQ(picture(), "RGGR");
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->DestroyProgram(alsoGreen);
}

// Uniform buffer writes between draws of one binding leave the draws held
// and are made in their place when the draws are: each draw takes what the
// buffer held when it was asked for, as it does when every write first makes
// the draws before it (the general order, forced here by asking for the
// device's error after each draw). A mapped write of the buffer comes after
// the held writes, and a write after the last draw reaches only later draws.
TEST_F(GlDevice, UniformWritesBetweenHeldDrawsReachOnlyTheDrawsAfterThem)
{
    HostGfxDevice* d = drawing_->device;
    constexpr uint32_t Green = 0xFF00FF00;
    constexpr uint32_t Blue = 0xFFFF0000;
    const char* const placedVertices = "#version 330 core\n"
                                       "layout(std140) uniform Placing { vec4 u_offset; vec4 u_colour; };\n"
                                       "in vec3 position;\n"
                                       "out vec4 v_colour;\n"
                                       "void main() { v_colour = u_colour;\n"
                                       "  gl_Position = vec4(position.xy + u_offset.xy, 0.0, 1.0); }\n";
    const HostGfxNameBinding attributes[] = {{"position", HostGfx_AttributeLocation("POSITION", 0)},
                                             {"colour", HostGfx_AttributeLocation("COLOR", 0)}};
    const HostGfxNameBinding blocks[] = {{"Placing", int32_t(HostGfx_UniformBinding(0, 0))}};
    HostGfxProgramDesc desc;
    desc.vertexSource = placedVertices;
    desc.pixelSource = PixelSource;
    desc.attributes = attributes;
    desc.attributeCount = 2;
    desc.blocks = blocks;
    desc.blockCount = 1;
    std::string log;
    HostGfxProgram* placed = d->CreateProgram(desc, &log);
    ASSERT_NE(placed, nullptr) << log;
    HostGfxBufferDesc uniformDesc;
    uniformDesc.kind = HostGfxBufferKind::Uniform;
    uniformDesc.size = 32;
    uniformDesc.dynamic = true;
    HostGfxBuffer* uniforms = d->CreateBuffer(uniformDesc);
    ASSERT_NE(uniforms, nullptr);

    // The top-left quarter as a strip, moved to quarter q and coloured.
    const std::vector<Vertex> strip = {{-1, 1, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}};
    void* to = d->MapBuffer(drawing_->vertices, HostGfxMapMode::Discard, 0, uint32_t(strip.size() * sizeof(Vertex)));
    ASSERT_NE(to, nullptr);
    std::memcpy(to, strip.data(), strip.size() * sizeof(Vertex));
    d->UnmapBuffer(drawing_->vertices);
    auto place = [](int q, uint32_t colour) {
        std::vector<float> v = {q % 2 == 0 ? 0.0f : 1.0f, q < 2 ? 0.0f : -1.0f, 0, 0};
        for (int c = 0; c < 4; ++c) v.push_back(float((colour >> (8 * c)) & 0xFF) / 255.0f);
        return v;
    };
    auto write = [&](int q, uint32_t colour) {
        const std::vector<float> v = place(q, colour);
        d->UpdateBuffer(uniforms, 0, uint32_t(v.size() * sizeof(float)), v.data());
    };
    auto draw = [&] {
        d->BindUniformBuffer(HostGfx_UniformBinding(0, 0), uniforms);
        d->UseProgram(placed);
        d->SetLayout(drawing_->layout);
        d->SetVertexBuffer(drawing_->vertices, sizeof(Vertex), 0);
        d->Draw(HostGfxTopology::TriangleStrip, 4, 0);
    };
    auto picture = [&] {
        std::string text;
        const std::vector<uint32_t> pixels = drawing_->Read(true);
        for (int q = 0; q < 4; ++q) {
            const uint32_t p = pixels[(q < 2 ? 1 : Side - 2) * Side + (q % 2 == 0 ? 1 : Side - 2)];
            text += p == Red ? 'R' : p == Green ? 'G' : p == Blue ? 'B' : p == Black ? '.' : '?';
        }
        return text;
    };
    struct Case {
        const char* name;
        bool general; // every draw made before the next write
        bool mappedLast;
        const char* expected;
    };
    const Case cases[] = {
        {"held", false, false, "RGB."},
        {"general", true, false, "RGB."},
        {"held, then a mapped write", false, true, "RGBR"},
        {"general, then a mapped write", true, true, "RGBR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawing_->Target(true);
        d->ResetStats();
        const uint32_t colours[3] = {Red, Green, Blue};
        for (int q = 0; q < 3; ++q) {
            write(q, colours[q]);
            draw();
            if (c.general) {
                EXPECT_EQ(d->TakeError(), HostGfx_Ok);
            }
        }
        // Written after the last draw: reaches none of them.
        write(3, Green);
        if (c.mappedLast) {
            // A mapped write after the held ones wins over them.
            const std::vector<float> v = place(3, Red);
            void* at = d->MapBuffer(uniforms, HostGfxMapMode::NoOverwrite, 0, uint32_t(v.size() * sizeof(float)));
            ASSERT_NE(at, nullptr);
            std::memcpy(at, v.data(), v.size() * sizeof(float));
            d->UnmapBuffer(uniforms);
            draw();
        }
        EXPECT_EQ(picture(), c.expected);
        EXPECT_EQ(d->Stats().drawCalls, c.mappedLast ? 4u : 3u);
        EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    }

    // A binding switched away and back with no draw between leaves the
    // draw the buffer bound last; so does one whose buffer was destroyed
    // after a draw from it, for a buffer made after (which may take the
    // destroyed one's name).
    const uint32_t binding = HostGfx_UniformBinding(0, 0);
    auto filled = [&](int q, uint32_t colour) {
        HostGfxBuffer* buffer = d->CreateBuffer(uniformDesc);
        const std::vector<float> v = place(q, colour);
        if (buffer != nullptr) d->UpdateBuffer(buffer, 0, uint32_t(v.size() * sizeof(float)), v.data());
        return buffer;
    };
    HostGfxBuffer* blue = filled(1, Blue);
    ASSERT_NE(blue, nullptr);
    drawing_->Target(true);
    write(0, Red);
    d->BindUniformBuffer(binding, blue);
    draw();
    d->BindUniformBuffer(binding, blue);
    d->Draw(HostGfxTopology::TriangleStrip, 4, 0);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->BindUniformBuffer(binding, uniforms);
    d->DestroyBuffer(blue);
    HostGfxBuffer* green = filled(2, Green);
    ASSERT_NE(green, nullptr);
    d->BindUniformBuffer(binding, green);
    d->Draw(HostGfxTopology::TriangleStrip, 4, 0);
    EXPECT_EQ(picture(), "RBG.");
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->DestroyBuffer(green);
    d->DestroyBuffer(uniforms);
    d->DestroyProgram(placed);
}

// An indexed draw takes the vertices its indices name: a quarter of four
// distinct corners drawn through six indices, after a plain draw on the same
// vertex array (which the index binding must not disturb); indices past the
// index buffer, or a vertex buffer in the index slot, are refused.
TEST_F(GlDevice, IndexedDrawsTakeTheVerticesTheirIndicesName)
{
    HostGfxDevice* d = drawing_->device;
    drawing_->Target(true);
    const std::vector<Vertex> corners = {{0, 1, 0, Red}, {1, 1, 0, Red}, {1, 0, 0, Red}, {0, 0, 0, Red}};
    HostGfxBufferDesc vertexDesc;
    vertexDesc.size = uint32_t(corners.size() * sizeof(Vertex));
    HostGfxBuffer* vertices = d->CreateBuffer(vertexDesc);
    ASSERT_NE(vertices, nullptr);
    d->UpdateBuffer(vertices, 0, vertexDesc.size, corners.data());
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    HostGfxBufferDesc indexDesc;
    indexDesc.kind = HostGfxBufferKind::Index;
    indexDesc.size = sizeof indices;
    HostGfxBuffer* indexBuffer = d->CreateBuffer(indexDesc);
    ASSERT_NE(indexBuffer, nullptr);
    d->UpdateBuffer(indexBuffer, 0, sizeof indices, indices);

    drawing_->Draw(TopLeftClockwise(Red));
    d->SetVertexBuffer(vertices, sizeof(Vertex), 0);
    d->DrawIndexed(HostGfxTopology::TriangleList, indexBuffer, 6);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    EXPECT_EQ(Picture(drawing_->Read(true)),
              "RRRRRRRR\nRRRRRRRR\nRRRRRRRR\nRRRRRRRR\n........\n........\n........\n........\n");
    EXPECT_EQ(d->Stats().drawCalls, 2u);
    EXPECT_EQ(d->Stats().verticesDrawn, 12u);

    d->DrawIndexed(HostGfxTopology::TriangleList, indexBuffer, 9);
    EXPECT_EQ(d->TakeError(), HostGfx_InvalidCall);
    d->DrawIndexed(HostGfxTopology::TriangleList, vertices, 3);
    EXPECT_EQ(d->TakeError(), HostGfx_InvalidCall);
    EXPECT_EQ(d->Stats().drawCalls, 2u);
    d->DestroyBuffer(indexBuffer);
    d->DestroyBuffer(vertices);
}

// The driver's own notes on how the game uses GL, as its debug output gives
// them; what the device does every frame must give none of them.
std::vector<std::string>* DriverNotes = nullptr;

void APIENTRY KeepDriverNote(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*)
{
    if (DriverNotes != nullptr && type == GL_DEBUG_TYPE_PERFORMANCE) DriverNotes->push_back(message);
}

// A uniform buffer is written whenever its shader's values change, often
// before every draw: a driver that took it for a buffer meant to stay as
// first filled would note each update as misuse (Mesa formats such a note
// on every update once a static buffer has had a few), and the note costs
// more than the update. A vertex buffer filled once and drawn from (a
// frozen buffer) is what static buffers are for.
TEST_F(GlDevice, UniformBuffersUpdatedBeforeEveryDrawRaiseNoDriverNote)
{
    HostGfxDevice* d = drawing_->device;
    auto callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(SDL_GL_GetProcAddress("glDebugMessageCallback"));
    auto enable = reinterpret_cast<PFNGLENABLEPROC>(SDL_GL_GetProcAddress("glEnable"));
    auto disable = reinterpret_cast<PFNGLDISABLEPROC>(SDL_GL_GetProcAddress("glDisable"));
    if (callback == nullptr || enable == nullptr || disable == nullptr) GTEST_SKIP() << "no debug output";
    std::vector<std::string> notes;
    // The notes are taken until the test ends, whichever way it ends.
    struct Listening {
        PFNGLDEBUGMESSAGECALLBACKPROC callback;
        PFNGLDISABLEPROC disable;
        ~Listening()
        {
            callback(nullptr, nullptr);
            disable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
            disable(GL_DEBUG_OUTPUT);
            DriverNotes = nullptr;
        }
    } listening{callback, disable};
    DriverNotes = &notes;
    enable(GL_DEBUG_OUTPUT);
    enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    callback(KeepDriverNote, nullptr);
    float values[16] = {};

    // First the check itself: updates of a static vertex buffer are noted.
    HostGfxBufferDesc vertexDesc;
    vertexDesc.size = 64;
    HostGfxBuffer* fixed = d->CreateBuffer(vertexDesc);
    ASSERT_NE(fixed, nullptr);
    for (int update = 0; update < 16; ++update) d->UpdateBuffer(fixed, 0, sizeof values, values);
    d->DestroyBuffer(fixed);
    if (notes.empty()) GTEST_SKIP() << "this driver notes no buffer usage";
    notes.clear();

    HostGfxBufferDesc uniformDesc;
    uniformDesc.kind = HostGfxBufferKind::Uniform;
    uniformDesc.size = 64;
    HostGfxBuffer* uniforms = d->CreateBuffer(uniformDesc);
    ASSERT_NE(uniforms, nullptr);
    drawing_->Target(true);
    for (int draw = 0; draw < 16; ++draw) {
        values[0] = float(draw);
        d->UpdateBuffer(uniforms, 0, sizeof values, values);
        d->BindUniformBuffer(0, uniforms);
        drawing_->Draw(TopLeftClockwise(Red));
    }
    EXPECT_EQ(Picture(drawing_->Read(true)), TopLeftQuarter);
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->DestroyBuffer(uniforms);
}

TEST_F(GlDevice, RefusalsAreReportedAndLeaveNothingBehind)
{
    HostGfxDevice* d = drawing_->device;
    HostGfxProgramDesc broken;
    broken.vertexSource = "#version 330 core\nvoid main() { gl_Position = undefined_name; }\n";
    broken.pixelSource = PixelSource;
    std::string log;
    EXPECT_EQ(d->CreateProgram(broken, &log), nullptr);
    EXPECT_NE(log.find("vertex shader"), std::string::npos) << log;
    const HostGfxElement unknown[] = {{"TESSFACTOR", 0, HostGfxElementFormat::Float1, 0}};
    EXPECT_EQ(d->CreateLayout(unknown, 1), nullptr);
    EXPECT_EQ(d->TakeError(), HostGfx_InvalidArg);
    HostGfxTextureDesc huge;
    huge.width = d->MaxTextureSize() + 1;
    EXPECT_EQ(d->CreateTexture(huge), nullptr);
    EXPECT_EQ(d->TakeError(), HostGfx_InvalidArg);
    uint32_t pixel = 0;
    EXPECT_FALSE(d->ReadTexture(drawing_->target, Side, 0, 1, 1, &pixel));
    EXPECT_EQ(d->MapBuffer(drawing_->vertices, HostGfxMapMode::Discard, 4000, 200), nullptr);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    // A draw without a layout is refused, not made.
    d->SetLayout(nullptr);
    d->Draw(HostGfxTopology::TriangleList, 3, 0);
    EXPECT_EQ(d->TakeError(), HostGfx_InvalidCall);
    EXPECT_EQ(d->Stats().drawCalls, 0u);
    // A draw may wait over an append to its own buffer; a state change made
    // before that append is unmapped cannot make it, and says so.
    d->UseProgram(drawing_->program);
    d->SetLayout(drawing_->layout);
    d->SetVertexBuffer(drawing_->vertices, sizeof(Vertex), 0);
    d->Draw(HostGfxTopology::TriangleList, 3, 0);
    ASSERT_NE(d->MapBuffer(drawing_->vertices, HostGfxMapMode::NoOverwrite, 1024, 64), nullptr);
    d->SetBlend(HostGfxBlendDesc{});
    d->UnmapBuffer(drawing_->vertices);
    std::string text;
    EXPECT_EQ(d->TakeError(&text), HostGfx_InvalidCall);
    EXPECT_EQ(text, "draw from a mapped vertex buffer");
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
}

// ---- draws that change nothing -------------------------------------------------------

// One draw of a sequence: its depth-stencil state, colour writes and depth,
// over the top-left quarter or the whole target.
struct StencilPass {
    HostGfxDepthStencilDesc ds;
    uint32_t ref = 0;
    uint8_t colourMask = 15;
    float z = 0.5f;
    bool whole = false;
};

HostGfxDepthStencilDesc StencilState(uint8_t func, uint8_t pass, uint8_t fail = 1, uint8_t depthFail = 1)
{
    HostGfxDepthStencilDesc ds;
    ds.stencilEnable = true;
    ds.stencilFunc = func;
    ds.stencilPass = pass;
    ds.stencilFail = fail;
    ds.stencilDepthFail = depthFail;
    return ds;
}

// A sequence on a colour and depth-stencil target cleared to black, depth
// 1.0 and a stencil value: a marking draw, then a red one; the colour and
// the stencil that result, as GL's rules give them.
struct StencilCase {
    const char* name;
    uint8_t cleared;
    StencilPass mark, red;
    const char* picture; // "quarter", "whole" or "none": where red shows
    uint8_t stencilInside, stencilOutside; // in the top-left quarter, outside it
};

// The picture with red in the top-left quarter, everywhere, outside the
// quarter, or nowhere.
std::string RedWhere(const std::string& where)
{
    std::string text;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool inside = x < Side / 2 && y < Side / 2;
            const bool red = where == "whole" || (where == "quarter" && inside) || (where == "outside" && !inside);
            text += red ? 'R' : '.';
        }
        text += '\n';
    }
    return text;
}

std::vector<Vertex> Whole(uint32_t colour, float z)
{
    return {{-1, 1, z, colour}, {1, 1, z, colour}, {1, -1, z, colour},
            {-1, 1, z, colour}, {1, -1, z, colour}, {-1, -1, z, colour}};
}

std::vector<Vertex> AtDepth(std::vector<Vertex> v, float z)
{
    for (Vertex& vertex : v) vertex.z = z;
    return v;
}

// Draws a stencil or colour write nowhere shows through as a draw that
// cannot pass, or changes nothing, may be left out; every other one must
// land. Each case's marking draw writes something (or nothing) the red draw
// then reads: a draw wrongly left out shows as a wrong picture or stencil.
TEST_F(GlDevice, DrawsThatChangeNoPixelAreTheOnlyOnesLeftOut)
{
    constexpr uint8_t Never = 1, Equal = 3, Always = 8, Less = 2;
    constexpr uint8_t Keep = 1, Zero = 2, Replace = 3, Incr = 4, Invert = 6;
    auto mask = [](HostGfxDepthStencilDesc ds, uint8_t read, uint8_t write) {
        ds.stencilReadMask = read;
        ds.stencilWriteMask = write;
        return ds;
    };
    HostGfxDepthStencilDesc depthOnly;
    depthOnly.depthEnable = true;
    depthOnly.depthWrite = true;
    depthOnly.depthFunc = Less;
    HostGfxDepthStencilDesc depthFailMarks = StencilState(Always, Keep, Keep, Replace);
    depthFailMarks.depthEnable = true;
    depthFailMarks.depthFunc = Never;
    const StencilCase cases[] = {
        // Left out: marks that write the value the stencil already holds,
        // then a draw that cannot pass.
        {"marks of the cleared value", 0, {StencilState(Always, Replace), 0, 0}, {StencilState(Equal, Keep), 1},
         "none", 0, 0},
        {"marks under a zero write mask", 0, {mask(StencilState(Always, Replace), 0xFF, 0), 1, 0},
         {StencilState(Equal, Keep), 1}, "none", 0, 0},
        // Made: every one of these changes the stencil or the colour.
        {"marks of another value", 0, {StencilState(Always, Replace), 1, 0}, {StencilState(Equal, Keep), 1},
         "quarter", 1, 0},
        {"marks under a write mask that lets one bit through", 0, {mask(StencilState(Always, Replace), 0xFF, 1), 3, 0},
         {StencilState(Equal, Keep), 1}, "quarter", 1, 0},
        {"incrementing marks", 0, {StencilState(Always, Incr), 0, 0}, {StencilState(Equal, Keep), 1}, "quarter", 1,
         0},
        {"zeroing marks", 5, {StencilState(Always, Zero), 0, 0}, {StencilState(Equal, Keep), 0}, "quarter", 0, 5},
        {"inverting marks", 0, {StencilState(Always, Invert), 0, 0}, {StencilState(Equal, Keep), 0xFF}, "quarter",
         0xFF, 0},
        {"marks made by failing the stencil test", 0, {StencilState(Never, Keep, Replace), 1, 0},
         {StencilState(Equal, Keep), 1}, "quarter", 1, 0},
        {"marks made by failing the depth test", 0, {depthFailMarks, 1, 0}, {StencilState(Equal, Keep), 1},
         "quarter", 1, 0},
        {"a test that passes through its read mask", 1, {StencilState(Always, Keep), 0, 0},
         {mask(StencilState(Equal, Keep), 1, 0xFF), 3, 15, 0.5f, true}, "whole", 1, 1},
        {"a test of the cleared value", 2, {StencilState(Always, Replace), 2, 0},
         {StencilState(Equal, Keep), 2, 15, 0.5f, true}, "whole", 2, 2},
        {"colour writes off but depth written", 0, {depthOnly, 0, 0, 0.25f},
         {[&] {
              HostGfxDepthStencilDesc later = depthOnly;
              later.depthWrite = false;
              return later;
          }(),
          0, 15, 0.5f, true},
         "outside", 0, 0},
    };
    HostGfxDevice* d = drawing_->device;
    HostGfxTextureDesc depthDesc{Side, Side, 1, HostGfxFormat::Depth24Stencil8, true};
    HostGfxTexture* depth = d->CreateTexture(depthDesc);
    ASSERT_NE(depth, nullptr);
    for (const StencilCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostGfxTexture* colours[HostGfx_MaxColourTargets] = {drawing_->target};
        d->SetRenderTargets(colours, depth);
        d->SetViewport(0, 0, Side, Side, 0.0f, 1.0f);
        d->SetScissor(0, 0, Side, Side);
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        d->ClearColour(0, black);
        d->ClearDepthStencil(true, true, 1.0f, c.cleared);
        for (const StencilPass* pass : {&c.mark, &c.red}) {
            HostGfxBlendDesc blend;
            blend.writeMask = pass->colourMask;
            d->SetBlend(blend);
            d->SetDepthStencil(pass->ds, pass->ref);
            const uint32_t colour = pass == &c.mark ? Black : Red;
            // The marks are drawn in black: only the stencil and depth they
            // leave can show.
            drawing_->Draw(pass->whole ? Whole(colour, pass->z) : AtDepth(TopLeftClockwise(colour), pass->z));
        }
        d->SetDepthStencil(HostGfxDepthStencilDesc{}, 0);
        d->SetBlend(HostGfxBlendDesc{});
        EXPECT_EQ(Picture(drawing_->Read(true)), RedWhere(c.picture));
        std::vector<uint32_t> words(Side * Side, 0);
        ASSERT_TRUE(d->ReadTexture(depth, 0, 0, Side, Side, words.data()));
        EXPECT_EQ(words[0] >> 24, c.stencilInside);
        EXPECT_EQ(words[Side * Side - 1] >> 24, c.stencilOutside);
    }
    // A stencil cleared again to the value a clear gave it, after draws
    // wrote another, holds the value again; one known to hold it stays so.
    const float clearBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (bool markedBetween : {true, false}) {
        SCOPED_TRACE(markedBetween ? "marked between the clears" : "not marked between the clears");
        d->ClearColour(0, clearBlack);
        d->ClearDepthStencil(true, true, 1.0f, 0);
        HostGfxBlendDesc noColour;
        noColour.writeMask = 0;
        d->SetBlend(noColour);
        if (markedBetween) {
            d->SetDepthStencil(StencilState(Always, Replace), 1);
            drawing_->Draw(TopLeftClockwise(Black));
        }
        d->ClearDepthStencil(false, true, 1.0f, 0);
        d->SetBlend(HostGfxBlendDesc{});
        d->SetDepthStencil(StencilState(Equal, Keep), 0);
        drawing_->Draw(Whole(Red, 0.5f));
        EXPECT_EQ(Picture(drawing_->Read(true)), RedWhere("whole"));
    }
    // A stencil written by an upload is not taken for the cleared one.
    d->ClearDepthStencil(true, true, 1.0f, 0);
    std::vector<uint32_t> ones(Side * Side, 0x01FFFFFFu);
    d->UpdateTexture(depth, 0, 0, 0, Side, Side, ones.data(), Side * 4);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    d->ClearColour(0, black);
    d->SetDepthStencil(StencilState(Equal, Keep), 1);
    drawing_->Draw(TopLeftClockwise(Red));
    d->SetDepthStencil(HostGfxDepthStencilDesc{}, 0);
    EXPECT_EQ(Picture(drawing_->Read(true)), TopLeftQuarter);
    HostGfxTexture* noTargets[HostGfx_MaxColourTargets] = {};
    d->SetRenderTargets(noTargets, nullptr);
    d->DestroyTexture(depth);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
}

// ---- uploads over textures in use -----------------------------------------------------

// A whole texture uploaded again after draws read it (or drew into it):
// those draws keep what they read, later ones see the new pixels, on the
// stage it stays bound to and as the target it stays.
TEST_F(GlDevice, AWholeUploadOverATextureInUseReachesOnlyTheDrawsAfterIt)
{
    HostGfxDevice* d = drawing_->device;
    const char* const sampling = "#version 330 core\n"
                                 "uniform sampler2D image;\n"
                                 "layout(location = 0) out vec4 result;\n"
                                 "void main() { result = texture(image, vec2(0.5, 0.5)); }\n";
    const HostGfxNameBinding attributes[] = {{"position", HostGfx_AttributeLocation("POSITION", 0)},
                                             {"colour", HostGfx_AttributeLocation("COLOR", 0)}};
    const HostGfxNameBinding samplers[] = {{"image", 0}};
    HostGfxProgramDesc desc;
    desc.vertexSource = VertexSource;
    desc.pixelSource = sampling;
    desc.attributes = attributes;
    desc.attributeCount = 2;
    desc.samplers = samplers;
    desc.samplerCount = 1;
    std::string log;
    HostGfxProgram* program = d->CreateProgram(desc, &log);
    ASSERT_NE(program, nullptr) << log;
    HostGfxTexture* image = d->CreateTexture(HostGfxTextureDesc{2, 2, 1, HostGfxFormat::RGBA8, false});
    ASSERT_NE(image, nullptr);
    HostGfxSampler* sampler = d->CreateSampler(HostGfxSamplerDesc{});
    constexpr uint32_t Green = 0xFF00FF00, Blue = 0xFFFF0000;
    const std::vector<uint32_t> red(4, Red), green(4, Green);

    drawing_->Target(true);
    d->UpdateTexture(image, 0, 0, 0, 2, 2, red.data(), 8);
    d->BindTexture(0, image);
    d->BindSampler(0, sampler);
    HostGfxProgram* colourProgram = drawing_->program;
    drawing_->program = program;
    drawing_->Draw(TopLeftClockwise(Black));
    d->UpdateTexture(image, 0, 0, 0, 2, 2, green.data(), 8);
    std::vector<Vertex> right = TopLeftClockwise(Black);
    for (Vertex& v : right) v.x += 1.0f;
    drawing_->Draw(right, 6 * sizeof(Vertex));
    std::vector<uint32_t> pixels = drawing_->Read(true);
    EXPECT_EQ(pixels[0], Red);
    EXPECT_EQ(pixels[Side - 1], Green);
    EXPECT_EQ(pixels[Side * Side - 1], Black);

    // The target itself, uploaded whole, then drawn into again.
    drawing_->program = colourProgram;
    const std::vector<uint32_t> blue(Side * Side, Blue);
    d->UpdateTexture(drawing_->target, 0, 0, 0, Side, Side, blue.data(), Side * 4);
    drawing_->Draw(TopLeftClockwise(Red));
    pixels = drawing_->Read(true);
    EXPECT_EQ(pixels[0], Red);
    EXPECT_EQ(pixels[Side - 1], Blue);
    EXPECT_EQ(pixels[Side * Side - 1], Blue);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->BindTexture(0, nullptr);
    d->DestroySampler(sampler);
    d->DestroyTexture(image);
    d->DestroyProgram(program);
}

// A whole clear of a texture asked for while draws are skipped is held
// rather than rasterized, and is what every later draw into the texture,
// sampling of it and read of it finds: colour, depth and stencil alike, the
// last of several held clears winning, a held stencil clear joining a held
// depth clear.
TEST_F(GlDevice, AClearAskedForWhileDrawsAreSkippedIsWhatLaterDrawsSamplesAndReadsFind)
{
    HostGfxDevice* d = drawing_->device;
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    constexpr uint32_t Green = 0xFF00FF00;

    // Drawn over.
    drawing_->Target(true);
    d->SkipRasterizing(true);
    d->ClearColour(0, red);
    d->SkipRasterizing(false);
    drawing_->Draw(TopLeftClockwise(Black));
    EXPECT_EQ(Picture(drawing_->Read(true)), RedWhere("outside"));
    // Read, the later of two held clears.
    d->SkipRasterizing(true);
    d->ClearColour(0, black);
    d->ClearColour(0, red);
    d->SkipRasterizing(false);
    EXPECT_EQ(drawing_->Read(true), std::vector<uint32_t>(Side * Side, Red));

    // Sampled by a draw into another target.
    const char* const sampling = "#version 330 core\n"
                                 "uniform sampler2D image;\n"
                                 "layout(location = 0) out vec4 result;\n"
                                 "void main() { result = texture(image, vec2(0.5, 0.5)); }\n";
    const HostGfxNameBinding attributes[] = {{"position", HostGfx_AttributeLocation("POSITION", 0)},
                                             {"colour", HostGfx_AttributeLocation("COLOR", 0)}};
    const HostGfxNameBinding samplers[] = {{"image", 0}};
    HostGfxProgramDesc desc;
    desc.vertexSource = VertexSource;
    desc.pixelSource = sampling;
    desc.attributes = attributes;
    desc.attributeCount = 2;
    desc.samplers = samplers;
    desc.samplerCount = 1;
    std::string log;
    HostGfxProgram* program = d->CreateProgram(desc, &log);
    ASSERT_NE(program, nullptr) << log;
    HostGfxTexture* image = d->CreateTexture(HostGfxTextureDesc{2, 2, 1, HostGfxFormat::RGBA8, true});
    ASSERT_NE(image, nullptr);
    HostGfxSampler* sampler = d->CreateSampler(HostGfxSamplerDesc{});
    HostGfxTexture* imageTarget[HostGfx_MaxColourTargets] = {image};
    d->SetRenderTargets(imageTarget, nullptr);
    d->SkipRasterizing(true);
    d->ClearColour(0, green);
    d->SkipRasterizing(false);
    drawing_->Target(true);
    d->BindTexture(0, image);
    d->BindSampler(0, sampler);
    HostGfxProgram* colourProgram = drawing_->program;
    drawing_->program = program;
    drawing_->Draw(TopLeftClockwise(Black));
    drawing_->program = colourProgram;
    d->BindTexture(0, nullptr);
    std::vector<uint32_t> pixels = drawing_->Read(true);
    EXPECT_EQ(pixels[0], Green);
    EXPECT_EQ(pixels[Side * Side - 1], Black);

    // Depth and stencil: a held whole clear, then a held clear of the
    // stencil alone. A red draw nearer than the held depth and testing for
    // the held stencil lands everywhere; a black one farther lands nowhere.
    HostGfxTexture* depth = d->CreateTexture(HostGfxTextureDesc{Side, Side, 1, HostGfxFormat::Depth24Stencil8, true});
    ASSERT_NE(depth, nullptr);
    HostGfxTexture* colours[HostGfx_MaxColourTargets] = {drawing_->target};
    d->SetRenderTargets(colours, depth);
    d->ClearColour(0, black);
    d->ClearDepthStencil(true, true, 1.0f, 0);
    d->SkipRasterizing(true);
    d->ClearDepthStencil(true, true, 0.5f, 0);
    d->ClearDepthStencil(false, true, 1.0f, 7);
    d->SkipRasterizing(false);
    HostGfxDepthStencilDesc nearer = StencilState(3 /* equal */, 1 /* keep */);
    nearer.depthEnable = true;
    nearer.depthFunc = 2; // less
    d->SetDepthStencil(nearer, 7);
    drawing_->Draw(Whole(Red, 0.25f));
    drawing_->Draw(Whole(Black, 0.75f), 6 * sizeof(Vertex));
    d->SetDepthStencil(HostGfxDepthStencilDesc{}, 0);
    EXPECT_EQ(Picture(drawing_->Read(true)), RedWhere("whole"));
    std::vector<uint32_t> words(Side * Side, 0);
    ASSERT_TRUE(d->ReadTexture(depth, 0, 0, Side, Side, words.data()));
    EXPECT_EQ(words[0] >> 24, 7u);
    EXPECT_EQ(words[Side * Side - 1] >> 24, 7u);

    HostGfxTexture* noTargets[HostGfx_MaxColourTargets] = {};
    d->SetRenderTargets(noTargets, nullptr);
    EXPECT_EQ(d->TakeError(), HostGfx_Ok);
    d->DestroySampler(sampler);
    d->DestroyTexture(image);
    d->DestroyTexture(depth);
    d->DestroyProgram(program);
}

TEST(GlDeviceTable, AttributeLocationsAreDistinctAndSemanticsIgnoreCase)
{
    std::vector<int32_t> seen;
    for (const HostGfxSemanticLocation& entry : HostGfx_SemanticLocations) {
        for (int32_t location : seen) EXPECT_NE(location, entry.location);
        seen.push_back(entry.location);
        EXPECT_LT(entry.location, 16);
    }
    EXPECT_EQ(HostGfx_AttributeLocation("texcoord", 2), HostGfx_AttributeLocation("TEXCOORD", 2));
    EXPECT_EQ(HostGfx_AttributeLocation("TEXCOORD", 8), -1);
    EXPECT_EQ(HostGfx_AttributeLocation(nullptr, 0), -1);
    EXPECT_EQ(HostGfx_UniformBinding(1, 0), 16u);
}

TEST(GlDeviceWindow, DrawsAndPresentsOnARealWindow)
{
    XvfbServer server(240, 280);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    std::unique_ptr<HostWindowSystem> windows = HostWindow_CreateSystem(false, &error);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(windows, nullptr) << error;
    HostWindowDesc desc;
    desc.w = Side;
    desc.h = Side;
    desc.opengl = true;
    ASSERT_TRUE(windows->CreateWindow(desc)) << windows->LastError();
    {
        std::unique_ptr<HostGfxSystem> system = HostGfx_CreateSystem();
        Drawing drawing(system.get(), windows->NativeWindow());
        ASSERT_NE(drawing.device, nullptr);
        drawing.Target(false);
        drawing.Draw(TopLeftClockwise(Red));
        EXPECT_EQ(Picture(drawing.Read(false)), TopLeftQuarter);
        EXPECT_EQ(drawing.device->Present(1), HostGfx_Ok);
        EXPECT_EQ(drawing.device->Present(0), HostGfx_Ok);
        EXPECT_EQ(drawing.device->Stats().presents, 2u);
        drawing.device->SimulateDeviceRemoved();
        EXPECT_EQ(drawing.device->Present(0), HostGfx_DeviceRemoved);
        system->DestroyDevice(drawing.device);
    }
    windows->DestroyWindow();
}

} // namespace
