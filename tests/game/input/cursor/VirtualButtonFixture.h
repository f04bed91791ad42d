#pragma once
// The virtual-button tests: buttons made through the public functions,
// touches as the window's pointer messages (touch points 0 to 3 in the
// order they go down), and player 0 on the touch device, which the library
// collects only through the seam this fixture sets: the player's status
// update answers "connected", as it never does for touch in play.

#include <set>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "host/window/WindowSystem.h"
#include "tests/game/input/cursor/CursorFixture.h"

namespace cursor_test {

// The game's verbs the buttons drive.
constexpr double kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kClick = 4;

class VirtualButtonFixture : public CursorFixture {
protected:
    void SetUp() override;
    // Lifts the pointers still down: the window's touch table outlives the
    // game, and a pointer left down would take slot 0 from the next test's.
    void TearDown() override;

    // Player 0 on the touch device, collected every frame.
    void CollectTouchPlayer();

    // A pointer goes down, moves or goes up at a window point; the library
    // sees it in the next frame (RunFrames(1) after it).
    void Down(int64_t pointer, int32_t x, int32_t y);
    void Move(int64_t pointer, int32_t x, int32_t y);
    void Up(int64_t pointer, int32_t x, int32_t y);

    // A new button.
    kit::Value Create() { return Call("InputVirtualCreate"); }
    kit::Value Method(const kit::Value& button, const char* name, const std::vector<kit::Value>& args = {})
    {
        return CallMethodOf(button, name, args);
    }

    // The message of the script error a method raises, or "<not thrown>".
    std::string MethodError(const kit::Value& button, const char* name, const std::vector<kit::Value>& args = {});

    // Player 0's raw and clamped value of a verb as collected this frame.
    double Raw(double verb);
    double Clamped(double verb);
    // The list of buttons.
    kit::Value Buttons() { return Field(System(), "__virtualButtonArray"); }

private:
    std::set<int64_t> down_;
};

} // namespace cursor_test
