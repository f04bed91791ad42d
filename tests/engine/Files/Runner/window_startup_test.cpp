// The game executable's window: the window system it starts, the window the
// start-up phases open from the game data (in memory when headless, a real
// X11 window under Xvfb), and the crash handler start-up installs.

#include "tests/support/WaitFor.h"
#include "tests/support/XvfbServer.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/Files/Runner/StartUp_Phases.h"
#include "runner_test_support.h"

using namespace runner_test;

namespace {

// Position of the line that is exactly text, or npos.
size_t LineAt(const std::string& output, const std::string& text)
{
    const size_t at = ("\n" + output).find("\n" + text + "\n");
    return at;
}

std::string WindowLine(const std::string& caption)
{
    return "Window \"" + caption + "\" " + std::to_string(StartUp_DefaultWindowWidth) + " x " +
           std::to_string(StartUp_DefaultWindowHeight);
}

TEST(WindowStartUp, HeadlessRunKeepsTheWindowOfTheDataInMemory)
{
    TempFolder folder;
    WriteFile(folder.File("game.win"), BuildGameData()); // display name "Runner Test"
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-game", folder.File("game.win"), "-headless", "-exit", "0"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // The desktop the headless system reports, read in "Get Resolution"; the
    // window made in "Create Window" with the data's display name.
    const size_t resolution = LineAt(run.output, "Get Resolution");
    const size_t display = LineAt(run.output, "Display: 1920 x 1080 at 60 Hz");
    const size_t create = LineAt(run.output, "Create Window");
    const size_t window = LineAt(run.output, WindowLine("Runner Test"));
    const size_t graphics = LineAt(run.output, "Init Graphics");
    ASSERT_NE(display, std::string::npos) << run.output;
    ASSERT_NE(window, std::string::npos) << run.output;
    EXPECT_LT(resolution, display);
    EXPECT_LT(create, window);
    EXPECT_LT(window, graphics);
}

TEST(WindowStartUp, NoDisplayToOpenIsAClearErrorBeforeTheGameLoads)
{
    TempFolder folder;
    // SDL is held to its X11 driver, which cannot start without a display.
    const ProcessResult run =
        RunProgram(LH_MEADOW_GAME, {"-exit", "0"}, folder, {"SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot open a window: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Run with -headless to play without one."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("InitQVLFunctions"), std::string::npos) << run.output;
}

TEST(WindowStartUp, CrashReportFolderFromTheCommandLineIsInstalledAtStart)
{
    TempFolder folder;
    const std::string dumps = folder.File("dumps");
    std::filesystem::create_directory(dumps);
    const ProcessResult run = RunProgram(
        LH_MEADOW_GAME, {"-headless", "-fullminidump", "-minidumpdir", dumps, "-exit", "0"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t installed = run.output.find("Crash reports go to " + dumps);
    ASSERT_NE(installed, std::string::npos) << run.output;
    EXPECT_LT(installed, run.output.find("InitQVLFunctions")) << "installed before the game data is read";

    const ProcessResult without = RunProgram(LH_MEADOW_GAME, {"-headless", "-exit", "0"}, folder);
    EXPECT_EQ(without.output.find("Crash reports"), std::string::npos) << without.output;
}

// ---- a real X server ------------------------------------------------------------------------

bool HaveCommand(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}


// What the X server says of the top-level window with that name: its size
// and place. False while there is no such window.
struct XWindowFacts {
    int width = 0, height = 0, x = 0, y = 0;
};

bool QueryXWindow(const std::string& display, const std::string& name, XWindowFacts* facts)
{
    const std::string command = "xwininfo -display " + display + " -name '" + name + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    const bool found = pclose(pipe) == 0;
    if (!found) return false;
    auto field = [&](const char* label) {
        const size_t at = text.find(label);
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::strlen(label));
    };
    facts->width = field("Width:");
    facts->height = field("Height:");
    facts->x = field("Absolute upper-left X:");
    facts->y = field("Absolute upper-left Y:");
    return true;
}

TEST(WindowStartUp, SampleGameOpensARealWindowWithTheCaptionAndSizeOfItsData)
{
    XvfbServer server(160, 220);
    if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(std::filesystem::exists(LH_MEADOW_DATA));
    // The meadow's display name (tests/data/meadow/manifest.json).
    const std::string caption = "Lanternhop";
    const bool canQuery = HaveCommand("xwininfo");

    TempFolder folder;
    XWindowFacts facts;
    bool seen = false;
    // The game runs until the test has seen its window (or a deadline long
    // enough for a busy machine has passed) and is then asked to end, as a
    // desktop session ends it: SDL turns the signal into a quit request.
    const ProcessResult run = RunProgram(
        LH_MEADOW_GAME, {}, folder, {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY"},
        [&](pid_t pid) {
            const std::string output = folder.File("process_output.txt");
            if (canQuery) {
                seen = WaitFor([&] { return QueryXWindow(server.Display(), caption, &facts); },
                               std::chrono::seconds(60));
            }
            // Ended only once the main loop runs, so that the end is the
            // loop's own and not a stop in the middle of start-up.
            WaitFor([&] { return ReadText(output).find("Entering main loop.") != std::string::npos; },
                    std::chrono::seconds(60));
            kill(pid, SIGTERM);
        });

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(LineAt(run.output, "Display: 1024 x 768 at 0 Hz"), std::string::npos) << run.output;
    EXPECT_NE(LineAt(run.output, WindowLine(caption)), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Main loop ended after "), std::string::npos) << run.output;
    // The window carries the graphics device and every frame is presented on it.
    EXPECT_NE(run.output.find("DirectX11: Using"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Win32 function failed"), std::string::npos) << run.output;
    if (!canQuery) {
        std::printf("xwininfo is missing: only the game's own report of its window was checked\n");
        return;
    }
    ASSERT_TRUE(seen) << "no X window named \"" << caption << "\" appeared\n" << run.output;
    EXPECT_EQ(facts.width, StartUp_DefaultWindowWidth);
    EXPECT_EQ(facts.height, StartUp_DefaultWindowHeight);
    // Centred on the 1024 x 768 screen (Xvfb has no window manager to move it).
    EXPECT_EQ(facts.x, (1024 - StartUp_DefaultWindowWidth) / 2);
    EXPECT_EQ(facts.y, (768 - StartUp_DefaultWindowHeight) / 2);
}

} // namespace
