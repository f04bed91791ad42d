/*
 * Boots the sample game to its title room and drives it for the consent tests: game code run with
 * the manager as self, keys and buttons held for a frame, and the pointer put on GUI points.
 * MoveMouseToGui inverts the mapping that MeasureGui stores, so MeasureGui has to run first, and
 * again after the GUI size changes.
 */
#include "tests/game/services/stats/ConsentGame.h"

#include <cmath>

#include "tests/game/config/ConfigGame.h"

namespace consent_test {

namespace consent_game {

using namespace kit;

GlobalVar stats_shown{"stats_shown"};
Builtin display_set_gui_size{"display_set_gui_size"}, device_mouse_x_to_gui{"device_mouse_x_to_gui"},
    device_mouse_y_to_gui{"device_mouse_y_to_gui"};
Var rect{"rect"};

} // namespace consent_game

using namespace consent_game;

bool ConsentGame::Boot(bool statsTest)
{
    if (!statsTest) return BootSample();
    // The page holds the title back: the game waits in its first room.
    if (!StartSample(false, {"-statstest"})) return false;
    // The page counts as up once the manager exists and stats_shown is true; after 60 frames
    // without both, the boot has failed.
    for (int i = 0; i < 60; ++i) {
        if (!RunFrames(1)) return false;
        if (Manager() != nullptr && Global(stats_shown).Truth()) return true;
    }
    return false;
}

Value ConsentGame::Global(const GlobalVar& g)
{
    // RunOn's error text is dropped here, unlike in Run, so a failed read does not itself fail the
    // test.
    Value v;
    (void)RunOn(Manager(), [&] { v = g; });
    return v;
}

void ConsentGame::SetGui(int32_t width, int32_t height)
{
    Run([&] { display_set_gui_size(width, height); });
}

void ConsentGame::Tap(const std::vector<int32_t>& keys)
{
    for (int32_t k : keys) PressKey(k);
    RunFrames(1);
    for (int32_t k : keys) ReleaseKey(k);
}

void ConsentGame::Click(int32_t button)
{
    PressMouse(button);
    RunFrames(1);
    ReleaseMouse(button);
    RunFrames(1);
}

void ConsentGame::MeasureGui()
{
    // Two window points, (0, 0) and (200, 200), fix a straight line for each axis. GUI readings of
    // 10 and 110 give offset 10 and scale 0.5.
    double x[2] = {0, 0}, y[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        MoveMouse(i * 200, i * 200);
        RunFrames(2);
        (void)RunOn(Manager(), [&] {
            x[i] = device_mouse_x_to_gui(0).Real();
            y[i] = device_mouse_y_to_gui(0).Real();
        });
    }
    gui_x0_ = x[0];
    gui_y0_ = y[0];
    gui_sx_ = (x[1] - x[0]) / 200;
    gui_sy_ = (y[1] - y[0]) / 200;
}

void ConsentGame::MoveMouseToGui(double gx, double gy)
{
    // Solves gui = offset + scale * window and rounds to a whole pixel: with offset 10 and scale
    // 0.5, GUI 60 is window 100.
    MoveMouse(static_cast<int32_t>(std::lround((gx - gui_x0_) / gui_sx_)),
              static_cast<int32_t>(std::lround((gy - gui_y0_) / gui_sy_)));
}

std::pair<double, double> ConsentGame::Centre(const Value& layout, int i)
{
    const Value r = layout[rect][i];
    return {(r[0].get().Real() + r[2].get().Real()) / 2, (r[1].get().Real() + r[3].get().Real()) / 2};
}

std::vector<double> ConsentGame::Played(game_test::ShaderRecorder& sounds)
{
    std::vector<double> played;
    for (const auto& call : sounds.Calls()) {
        // audio_play_sound_on takes its emitter first.
        const size_t sound = call.builtin == "audio_play_sound_on" ? 1 : 0;
        // A call too short to hold its sound argument is skipped.
        if (call.values.size() > sound) played.push_back(call.values[sound]);
    }
    return played;
}

std::string ConsentGame::RunConsentModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_STATS_TESTS) + "/consent_model.py"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

} // namespace consent_test
