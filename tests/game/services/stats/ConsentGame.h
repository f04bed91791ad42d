#pragma once
// The consent question's tests: the sample game as it ships, booted to its
// title room (as a test run with -statstest when a test asks, so the
// first-run page comes up), with the game manager's code run on request, the
// GUI set to a size, keys tapped and the pointer put on GUI points.

#include <string>
#include <utility>
#include <vector>

#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace consent_test {

class ConsentGame : public manager_test::ManagerGame {
protected:
    static constexpr int32_t kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kZ = 90, kX = 88, kBack = 8,
                             kEscape = 27;

    // Boots the sample (a test run with -statstest when statsTest) and runs
    // frames until the manager has taken its first step; whether it did.
    bool Boot(bool statsTest);

    // Runs body as game code with self the game manager; fails the test on
    // a script error.
    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "") << "script error";
    }
    // A global variable's value.
    kit::Value Global(const kit::GlobalVar& g);
    // The GUI layer's size.
    void SetGui(int32_t width, int32_t height);
    // One frame with the keys held, released over the next.
    void Tap(const std::vector<int32_t>& keys);
    // A click of a mouse button where the pointer is, and a frame after.
    void Click(int32_t button);

    // The window's mapping onto the GUI, from two window points; then moves
    // the pointer to a GUI point (a moved pointer shows two frames later).
    void MeasureGui();
    void MoveMouseToGui(double gx, double gy);
    // The centre of a layout's rectangle i.
    static std::pair<double, double> Centre(const kit::Value& layout, int i);

    // The built-ins that start a sound, for a ShaderRecorder; and the sound
    // assets such a recorder saw started, in order.
    static std::vector<std::string> SoundBuiltins() { return {"audio_play_sound", "audio_play_sound_on"}; }
    static std::vector<double> Played(game_test::ShaderRecorder& sounds);

    // Runs Debian's python3 on the consent model with the arguments; its output.
    static std::string RunConsentModel(const std::vector<std::string>& arguments);

private:
    double gui_x0_ = 0, gui_y0_ = 0, gui_sx_ = 1, gui_sy_ = 1;
};

} // namespace consent_test
