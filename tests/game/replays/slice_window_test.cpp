// The recorded slice played by the game itself in a real window under Xvfb:
// once the run is over, the window (read from the server's screen file)
// shows the level as a headless playback of the same recording left it.
// The ground's rows of tiles equal the headless frame's, scaled to the
// window (but under the player); the player and the HUD's onion counter
// stand where they stand in it (their animations and blinking, and the
// HUD's wobbling text, may be on another frame, so only their places are
// compared). And frame by frame the window's game, with its sound on SDL's
// dummy output, logs the same checksums of its state as the game run
// headless with -noaudio: a run depends neither on the screen it is shown
// on (the server's is not the headless display's size), nor on the window's
// place or focus, nor on whether its sound is heard. The same recording
// played in the replay fixture logs those checksums too.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Run/FrameChecksum.h"
#include "tests/engine/Files/Runner/runner_test_support.h"
#include "tests/game/replays/ReplayRun.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbServer.h"

namespace replay_test {

namespace slice_window {

// The level's view and where the run leaves it: the ground's top row, the
// player's feet (the run's end state), the camera at the room's right edge.
constexpr double kViewW = 256, kViewH = 144, kGroundTop = 112;

struct Rgb {
    uint8_t c[3];
};

// An RGB image: the headless frame as it is, or the window's part of the
// server's screen.
struct Picture {
    int32_t w = 0, h = 0;
    std::vector<Rgb> px;
    const Rgb& At(int32_t x, int32_t y) const { return px[size_t(y) * w + x]; }
};

Picture FromRgba(const std::string& rgba, int32_t w, int32_t h)
{
    Picture p;
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * h * 4) return p;
    p.w = w;
    p.h = h;
    p.px.resize(size_t(w) * h);
    for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = {{uint8_t(rgba[i * 4]), uint8_t(rgba[i * 4 + 1]), uint8_t(rgba[i * 4 + 2])}};
    return p;
}

uint32_t Be(const std::string& f, size_t at)
{
    return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 | uint32_t(uint8_t(f[at + 2])) << 8 |
           uint8_t(f[at + 3]);
}

// The game's window in the screen Xvfb keeps in its -fbdir file (an XWD
// dump): the box of pixels that are not the black of the bare root window,
// as there is no window manager to frame it.
Picture ReadWindow(const std::string& path)
{
    const std::string f = ReadText(path);
    Picture none;
    if (f.size() < 100 || Be(f, 44) != 32) return none;
    const int32_t w = int32_t(Be(f, 16)), h = int32_t(Be(f, 20)), stride = int32_t(Be(f, 48));
    const uint32_t masks[3] = {Be(f, 56), Be(f, 60), Be(f, 64)};
    const size_t pixels = size_t(Be(f, 0)) + size_t(Be(f, 76)) * 12;
    if (f.size() < pixels + size_t(stride) * h) return none;
    auto rgb = [&](int32_t x, int32_t y) {
        const size_t at = pixels + size_t(y) * stride + size_t(x) * 4;
        const uint32_t v = uint32_t(uint8_t(f[at])) | uint32_t(uint8_t(f[at + 1])) << 8 |
                           uint32_t(uint8_t(f[at + 2])) << 16 | uint32_t(uint8_t(f[at + 3])) << 24;
        Rgb out{};
        for (int k = 0; k < 3; ++k) out.c[k] = uint8_t((v & masks[k]) / (masks[k] & (~masks[k] + 1)));
        return out;
    };
    // A pixel is the root window's black when none of its channels' bits is set.
    const uint32_t channels = masks[0] | masks[1] | masks[2];
    int32_t left = w, top = h, right = -1, bottom = -1;
    for (int32_t y = 0; y < h; ++y) {
        const unsigned char* row = reinterpret_cast<const unsigned char*>(f.data()) + pixels + size_t(y) * stride;
        for (int32_t x = 0; x < w; ++x) {
            const unsigned char* at = row + size_t(x) * 4;
            const uint32_t v = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
            if ((v & channels) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right - left < 100 || bottom - top < 100) return none;
    Picture p;
    p.w = right - left + 1;
    p.h = bottom - top + 1;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) p.px.push_back(rgb(x, y));
    }
    return p;
}

// Whether a window pixel shows what the frame holds under it: each channel
// within 2 of the range of the frame's 2 x 2 texels nearest the pixel's
// centre (the frame is scaled to the window with nearest or linear
// filtering).
bool Shows(const Picture& frame, const Picture& window, int32_t wx, int32_t wy)
{
    const double fx = (wx + 0.5) * frame.w / window.w - 0.5, fy = (wy + 0.5) * frame.h / window.h - 0.5;
    const int32_t x0 = std::clamp(int32_t(fx), 0, frame.w - 1), y0 = std::clamp(int32_t(fy), 0, frame.h - 1);
    const int32_t x1 = std::min(x0 + 1, frame.w - 1), y1 = std::min(y0 + 1, frame.h - 1);
    for (int k = 0; k < 3; ++k) {
        const int a = frame.At(x0, y0).c[k], b = frame.At(x1, y0).c[k], c = frame.At(x0, y1).c[k],
                  d = frame.At(x1, y1).c[k];
        const int lo = std::min({a, b, c, d}) - 2, hi = std::max({a, b, c, d}) + 2;
        const int got = window.At(wx, wy).c[k];
        if (got < lo || got > hi) return false;
    }
    return true;
}

// The first window pixel of the ground's rows that does not show the frame,
// as text; empty when all do. The columns from left to right (view pixels)
// are left out: the player stands there, and its shadow on the ground
// follows its animation and blinking, which may be on another frame.
std::string GroundDifference(const Picture& frame, const Picture& window, double left, double right)
{
    const int32_t from = int32_t(kGroundTop / kViewH * window.h) + 2;
    const int32_t skip0 = int32_t(left / kViewW * window.w), skip1 = int32_t(right / kViewW * window.w) + 1;
    for (int32_t y = from; y < window.h - 1; ++y) {
        for (int32_t x = 1; x < window.w - 1; ++x) {
            if (x >= skip0 && x <= skip1) continue;
            if (!Shows(frame, window, x, y)) {
                const Rgb& got = window.At(x, y);
                return "ground pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of the " +
                       std::to_string(window.w) + " x " + std::to_string(window.h) + " window is " +
                       std::to_string(got.c[0]) + " " + std::to_string(got.c[1]) + " " + std::to_string(got.c[2]);
            }
        }
    }
    return "";
}

// What stands in a box of the view (view pixels): the pixels unlike the
// box's commonest colour (its background), counted, and their centre, in
// window pixels. The frame is sampled at each window pixel's centre.
struct Figure {
    int64_t count = 0;
    double x = 0, y = 0;
};

Figure FigureIn(const Picture& image, const Picture& window, double left, double top, double right, double bottom)
{
    const int32_t x0 = std::max(0, int32_t(left / kViewW * window.w)),
                  x1 = std::min(window.w, int32_t(right / kViewW * window.w));
    const int32_t y0 = std::max(0, int32_t(top / kViewH * window.h)),
                  y1 = std::min(window.h, int32_t(bottom / kViewH * window.h));
    auto sample = [&](int32_t wx, int32_t wy) {
        const int32_t ix = std::min(image.w - 1, int32_t((wx + 0.5) * image.w / window.w)),
                      iy = std::min(image.h - 1, int32_t((wy + 0.5) * image.h / window.h));
        const Rgb& p = image.At(ix, iy);
        return uint32_t(p.c[0]) << 16 | uint32_t(p.c[1]) << 8 | p.c[2];
    };
    std::map<uint32_t, int64_t> colours;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) ++colours[sample(x, y)];
    }
    uint32_t background = 0;
    int64_t most = -1;
    for (const auto& [colour, n] : colours) {
        if (n > most) most = n, background = colour;
    }
    Figure f;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t c = sample(x, y);
            int far = 0;
            for (int shift : {16, 8, 0}) far = std::max(far, std::abs(int(c >> shift & 0xFF) - int(background >> shift & 0xFF)));
            if (far <= 24) continue;
            ++f.count;
            f.x += x;
            f.y += y;
        }
    }
    if (f.count > 0) f.x /= double(f.count), f.y /= double(f.count);
    return f;
}

// Empty when the window's figure in the box stands where the frame's does
// (centres within reach window pixels, at least half as many pixels).
std::string Placed(const char* what, const Picture& frame, const Picture& window, double reach, double left,
                   double top, double right, double bottom)
{
    const Figure want = FigureIn(frame, window, left, top, right, bottom);
    const Figure got = FigureIn(window, window, left, top, right, bottom);
    if (want.count == 0) return std::string("the headless frame shows no ") + what;
    if (got.count * 2 < want.count || std::abs(got.x - want.x) > reach || std::abs(got.y - want.y) > reach) {
        return std::string(what) + " at (" + std::to_string(got.x) + ", " + std::to_string(got.y) + ") with " +
               std::to_string(got.count) + " pixels, the headless frame's at (" + std::to_string(want.x) + ", " +
               std::to_string(want.y) + ") with " + std::to_string(want.count);
    }
    return "";
}

double EndNumber(const std::string& end, const std::string& name)
{
    for (const std::string& line : SplitLines(end)) {
        if (line.rfind(name + " ", 0) == 0) return std::atof(line.c_str() + name.size() + 1);
    }
    return -1;
}

// What the game itself needs beside it to play the slice: the data, the
// language table, the Steam stand-in and the recording with its seed.
void CopyGameFiles(const TempFolder& into)
{
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {LH_REPLAY_DATA, "data-replay.win"},
             {LH_GAME_LOCALISATION, "localization.csv"},
             {LH_STEAM_STANDIN, "lanternhop_steam.so"},
             {CommittedRunFile("slice_run", ".rec"), "slice_run.rec"},
             {CommittedRunFile("slice_run", ".rec.seed"), "slice_run.rec.seed"}}) {
        std::filesystem::copy_file(from, into.File(to));
    }
}

// The first frames lines of a frame checksum log (a game runs on past the
// recording's end until it is stopped).
std::vector<std::string> LoggedFrames(const std::string& log, size_t frames)
{
    std::vector<std::string> lines = SplitLines(ReadText(log));
    if (lines.size() > frames) lines.resize(frames);
    return lines;
}

std::string OutputTail(const std::string& output)
{
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

const std::string kSumsVariable = std::string(FrameChecksum_EnvironmentVariable) + "=frames.sums";

// The game played headless with its sound off, until it has logged frames
// frames; its log's lines.
std::vector<std::string> HeadlessGameFrames(const TempFolder& folder, size_t frames)
{
    const runner_test::ProcessResult run = runner_test::RunProgram(
        LH_GAME_EXECUTABLE, {"-game", "data-replay.win", "-playback", "slice_run.rec", "-headless", "-noaudio"},
        folder, {"DISPLAY", "WAYLAND_DISPLAY", "LANG=C", "LC_ALL", "LC_MESSAGES", kSumsVariable}, [&](pid_t pid) {
            WaitFor([&] { return LoggedFrames(folder.File("frames.sums"), frames).size() == frames; },
                    std::chrono::seconds(840), std::chrono::milliseconds(500));
            kill(pid, SIGTERM);
        });
    const std::vector<std::string> lines = LoggedFrames(folder.File("frames.sums"), frames);
    EXPECT_EQ(lines.size(), frames) << OutputTail(run.output);
    return lines;
}

class SliceWindow : public ReplayGame {};

TEST_F(SliceWindow, AfterTheRunTheWindowShowsTheLevelAsTheHeadlessPlaybackLeftIt)
{
    // The headless frame first: a playback that keeps its last frame.
    KeepLastFrame();
    const std::vector<RunResult> played = Play("rm_title", CommittedRunFile("slice_run", ".rec"), 1);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0].failure, "") << played[0].output;
    const Picture frame = FromRgba(played[0].screen, played[0].screenW, played[0].screenH);
    ASSERT_GT(frame.w, 0) << "no last frame was kept";
    const double camX = EndNumber(played[0].endState, "cam_x"), camY = EndNumber(played[0].endState, "cam_y");
    const double px = EndNumber(played[0].endState, "x") - camX, py = EndNumber(played[0].endState, "y") - camY;
    ASSERT_NEAR(camY, 0, 0.5) << "the run's end is meant to leave the view on the ground";
    ASSERT_GT(px, 16);
    ASSERT_LT(px, kViewW - 16);

    // The game itself, on the same data, recording and bundle files, in a
    // window and (in a folder of its own, so with no save the other left)
    // headless.
    TempFolder folder, headlessFolder;
    for (const TempFolder* into : {&folder, &headlessFolder}) CopyGameFiles(*into);
    const size_t frames = played[0].checksums.size();
    const auto logged = [&](const TempFolder& where) { return LoggedFrames(where.File("frames.sums"), frames); };
    const std::string fbdir = folder.File("screen");
    std::filesystem::create_directories(fbdir);
    XvfbServer server(320, 360, fbdir);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    std::string last = "no window was seen";
    bool shown = false;
    const runner_test::ProcessResult run = runner_test::RunProgram(
        LH_GAME_EXECUTABLE, {"-game", "data-replay.win", "-playback", "slice_run.rec"}, folder,
        {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY", "LANG=C", "LC_ALL", "LC_MESSAGES",
         "SDL_AUDIODRIVER=dummy", kSumsVariable},
        [&](pid_t pid) {
            // The run plays at the window's pace (slower under the
            // sanitizers); the level at rest after it is what is compared.
            // Each look reads and scans the whole screen, and the run takes
            // a minute: a look every second, not a core kept busy.
            shown = WaitFor(
                [&] {
                    const Picture window = ReadWindow(fbdir + "/Xvfb_screen0");
                    if (window.w == 0) return false;
                    last = GroundDifference(frame, window, px - 16, px + 16);
                    if (last.empty()) last = Placed("player", frame, window, 3, px - 16, py - 32, px + 16, py + 1);
                    if (last.empty()) last = Placed("onion counter", frame, window, 6, 0, 0, kViewW / 4, kViewH / 5);
                    return last.empty();
                },
                std::chrono::seconds(840), std::chrono::milliseconds(1000));
            // The level may come to rest before the recording's last frame:
            // the game is stopped only once it has logged them all.
            WaitFor([&] { return logged(folder).size() == frames; }, std::chrono::seconds(840),
                    std::chrono::milliseconds(500));
            kill(pid, SIGTERM);
        });
    EXPECT_TRUE(shown) << last << "\n" << OutputTail(run.output);

    const std::vector<std::string> window = logged(folder), alone = HeadlessGameFrames(headlessFolder, frames);
    ASSERT_EQ(window.size(), frames);
    ASSERT_EQ(alone.size(), frames);
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(window[i], alone[i]) << "the window's game left the headless one at frame " << i + 1;
    }
}

// The fixture reads the game between its frames, and its program links the
// game's code in another order than the game's own: neither may change the
// game. A playback of the slice in the fixture logs the game's own frame
// checksums, frame for frame, as the game played by its executable does.
class SliceChecksums : public ReplayGame {};

TEST_F(SliceChecksums, TheFixturesPlaybackLogsTheGameExecutablesFrameChecksums)
{
    TempFolder logs, folder;
    setenv(FrameChecksum_EnvironmentVariable, logs.File("fixture").c_str(), 1);
    const std::vector<RunResult> played = Play("rm_title", CommittedRunFile("slice_run", ".rec"), 1);
    unsetenv(FrameChecksum_EnvironmentVariable);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(played[0].failure, "") << OutputTail(played[0].output);
    const size_t frames = played[0].checksums.size();
    std::vector<std::string> fixture;
    for (const auto& entry : std::filesystem::directory_iterator(logs.Path())) {
        fixture = LoggedFrames(entry.path().string(), frames);
    }
    ASSERT_EQ(fixture.size(), frames) << "the fixture logged no frame checksums";

    CopyGameFiles(folder);
    const std::vector<std::string> game = HeadlessGameFrames(folder, frames);
    ASSERT_EQ(game.size(), frames);
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(fixture[i], game[i]) << "the fixture's playback left the game's at frame " << i + 1;
    }
}

} // namespace slice_window

} // namespace replay_test
