#pragma once
// The gamepad tests' fixture: the Input library's game with SDL's virtual
// devices standing in for pads, as the engine meets hardware (controllers
// take the XInput slots 0-3 with the GUID "none", other joysticks slots 4
// and up with an SDL GUID made of their ids), the library's gamepad structs
// by slot, and the stepped clock's times (one frame, 1000/60 ms).

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/game/input/InputFixture.h"

namespace input_test {

// A joystick that SDL knows no mapping for: the engine gives it a slot from
// 4 on and the GUID "03000000" + vendor + "0000" + product + "0000...",
// each id low byte first.
struct VirtualJoystick {
    uint16_t vendor = 0;
    uint16_t product = 0;
    const char* name = "Virtual Joystick";
    int buttons = 12;
    int axes = 4;
    int hats = 1;
};

class GamepadFixture : public InputFixture {
protected:
    // The library looks at pads only once current_time passes 1000 ms.
    static constexpr int kFramesPastStartDelay = 61;
    // A pad unseen for 300 ms (18 frames at 1000/60 ms) is gone.
    static constexpr int kFramesUntilGone = 18;

    void TearDown() override;

    // Starts the game and runs past the start delay; false on failure.
    bool StartPastDelay(const std::vector<std::string>& options = {});

    // Attaches a virtual device; its joystick, opened so it stays readable.
    SDL_Joystick* AttachController(const char* name = "Virtual Controller");
    SDL_Joystick* AttachJoystick(const VirtualJoystick& joystick);
    void Detach(SDL_Joystick* joystick);

    // The library's gamepad struct in an engine slot (undefined when none).
    kit::Value Pad(int slot);
    // The trace lines the library wrote since the output was last cleared,
    // "Input: " taken off, in order.
    std::vector<std::string> Traces() const;

private:
    std::vector<SDL_Joystick*> open_;
};

} // namespace input_test
