// The meadow room drawn by the game in a real window under Xvfb: the
// window's pixels, read from the server's screen file, equal a picture
// composed here on the processor from the content's own images in depth
// order (background colour, tilemap, sprites), with nearest sampling and
// source-over blending, within 2 per channel.

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files/Runner/StartUp_Phases.h"
#include "runner_test_support.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbServer.h"

using namespace runner_test;

namespace {

constexpr int32_t RoomW = 640, RoomH = 480;

struct Image {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int32_t x, int32_t y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

Image ReadPng(const std::string& path)
{
    Image out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) return Image{};
    out.w = int32_t(image.width);
    out.h = int32_t(image.height);
    return out;
}

// RGB of the room, composed as the meadow room in tests/data/meadow/manifest.json lays it out.
struct Picture {
    std::vector<uint8_t> rgb = std::vector<uint8_t>(size_t(RoomW) * RoomH * 3);

    void Fill(uint32_t bgr)
    {
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = uint8_t(bgr & 0xFF);
            rgb[i + 1] = uint8_t(bgr >> 8 & 0xFF);
            rgb[i + 2] = uint8_t(bgr >> 16 & 0xFF);
        }
    }
    // Source-over of a rectangle of an image at (x, y).
    void Blit(const Image& from, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y)
    {
        for (int32_t j = 0; j < h; ++j) {
            for (int32_t i = 0; i < w; ++i) {
                const int32_t dx = x + i, dy = y + j;
                if (dx < 0 || dy < 0 || dx >= RoomW || dy >= RoomH) continue;
                const uint8_t* s = from.At(sx + i, sy + j);
                uint8_t* d = &rgb[(size_t(dy) * RoomW + dx) * 3];
                const double a = s[3] / 255.0;
                for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround(s[k] * a + d[k] * (1.0 - a)));
            }
        }
    }
};

Picture SampleRoom()
{
    const Image page = ReadPng(LH_MEADOW_DIR "/textures/lantern_page.png");
    const Image strip = ReadPng(LH_MEADOW_DIR "/sprites/lantern_strip.png");
    Picture p;
    // Layer "Sky" (depth 200): the background colour.
    p.Fill(0x603818);
    // Layer "Ground" (depth 100) at (0, 448): tiles of 8 x 8 from the page, two to a row.
    const int32_t cells[2][4] = {{1, 2, 1, 2}, {3, 3, 3, 3}};
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t col = 0; col < 4; ++col) {
            const int32_t t = cells[row][col];
            if (t != 0) p.Blit(page, (t % 2) * 8, (t / 2) * 8, 8, 8, col * 8, 448 + row * 8);
        }
    }
    // Layer "Instances" (depth 0): frame 0 of spr_lantern, origin (8, 15).
    const int32_t at[5][2] = {{64, 384}, {160, 320}, {320, 384}, {416, 288}, {512, 256}};
    for (const auto& xy : at) p.Blit(strip, 0, 0, 16, 16, xy[0] - 8, xy[1] - 15);
    return p;
}

// The screen Xvfb keeps in its -fbdir file (an XWD dump).
struct Screen {
    int32_t w = 0, h = 0, stride = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    std::vector<uint8_t> file;
    size_t pixels = 0;

    static uint32_t Be(const std::vector<uint8_t>& f, size_t at)
    {
        return uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | uint32_t(f[at + 2]) << 8 | f[at + 3];
    }
    bool Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
        if (file.size() < 100) return false;
        const uint32_t header = Be(file, 0);
        w = int32_t(Be(file, 16));
        h = int32_t(Be(file, 20));
        if (Be(file, 44) != 32) return false; // bits per pixel
        stride = int32_t(Be(file, 48));
        redMask = Be(file, 56);
        greenMask = Be(file, 60);
        blueMask = Be(file, 64);
        const uint32_t colours = Be(file, 76);
        pixels = size_t(header) + size_t(colours) * 12;
        return file.size() >= pixels + size_t(stride) * h;
    }
    void Rgb(int32_t x, int32_t y, uint8_t out[3]) const
    {
        const uint8_t* p = &file[pixels + size_t(y) * stride + size_t(x) * 4];
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        auto channel = [v](uint32_t mask) { return uint8_t((v & mask) / (mask & (~mask + 1))); };
        out[0] = channel(redMask);
        out[1] = channel(greenMask);
        out[2] = channel(blueMask);
    }
};

// The title's text (the game's name and a line below it in the top-left
// corner) lies inside this box; its glyphs come from FreeType's rendering,
// so the golden leaves the box out and asks only for light text in it.
constexpr int32_t TextBoxW = 320, TextBoxH = 72;

bool InTextBox(int32_t x, int32_t y)
{
    return x < TextBoxW && y < TextBoxH;
}

// Whether the text box holds pixels much lighter than the sky: text was drawn.
bool TextShown(const Screen& screen, int32_t left, int32_t top)
{
    int32_t light = 0;
    for (int32_t y = 0; y < TextBoxH; ++y) {
        for (int32_t x = 0; x < TextBoxW; ++x) {
            uint8_t got[3];
            screen.Rgb(left + x, top + y, got);
            if (got[0] > 200 && got[1] > 200 && got[2] > 200) ++light;
        }
    }
    return light > 100;
}

// The first pixel of the window that differs by more than 2, as text; empty
// when the window shows the picture.
std::string Difference(const Screen& screen, const Picture& golden, int32_t left, int32_t top)
{
    for (int32_t y = 0; y < RoomH; ++y) {
        for (int32_t x = 0; x < RoomW; ++x) {
            if (InTextBox(x, y)) continue;
            uint8_t got[3];
            screen.Rgb(left + x, top + y, got);
            const uint8_t* want = &golden.rgb[(size_t(y) * RoomW + x) * 3];
            for (int k = 0; k < 3; ++k) {
                if (std::abs(int(got[k]) - int(want[k])) > 2) {
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(k) +
                           ": " + std::to_string(got[k]) + " for " + std::to_string(want[k]);
                }
            }
        }
    }
    return {};
}

TEST(SampleRoomWindow, TheWindowShowsTheRoomComposedInDepthOrder)
{
    TempFolder folder;
    const std::string fbdir = folder.File("screen");
    std::filesystem::create_directories(fbdir);
    XvfbServer server(280, 320, fbdir);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    const Picture golden = SampleRoom();
    // Centred on the 1024 x 768 screen (Xvfb has no window manager to move it).
    const int32_t left = (1024 - RoomW) / 2, top = (768 - RoomH) / 2;
    std::string last = "no frame was read";
    bool matched = false;
    const ProcessResult run = RunProgram(
        LH_MEADOW_GAME, {}, folder, {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY"},
        [&](pid_t pid) {
            matched = WaitFor(
                [&] {
                    Screen screen;
                    if (!screen.Read(fbdir + "/Xvfb_screen0")) return false;
                    last = Difference(screen, golden, left, top);
                    if (last.empty() && !TextShown(screen, left, top)) last = "no title text in the corner";
                    return last.empty();
                },
                std::chrono::seconds(60));
            kill(pid, SIGTERM);
        });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(matched) << "first difference " << last << "\n" << run.output;
}

} // namespace
