#pragma once
// The feedback plug-ins' tests: the Input library's game with SDL's virtual
// pads (a controller whose rumble callback records the speeds the engine
// sends), the player put on a pad, the plug-ins' structs, one plug-in frame
// run by hand at a chosen frame time, the Steam stand-in's call log read
// back, and gamepad_set_vibration's calls recorded in place of the engine's.

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/game/input/gamepad/GamepadFixture.h"

namespace feedback_test {

// What a virtual controller's rumble callback received, in order.
struct RumbleLog {
    std::vector<std::pair<uint16_t, uint16_t>> speeds;
};

// One gamepad_set_vibration call.
struct VibrationCall {
    double device, left, right;
};

class FeedbackFixture : public input_test::GamepadFixture {
protected:
    ~FeedbackFixture() override;
    void TearDown() override;

    // A controller whose rumble requests go to the log (which outlives it).
    SDL_Joystick* AttachRumblePad(RumbleLog* log);

    // Starts the game past the library's start delay (with the stand-in's
    // test settings when given, and its controllers and motion variables),
    // attaches a controller, waits for its connection and puts player 0 on
    // it. False when a step failed.
    bool StartOnPad(const std::string& steamSettings = "", const std::string& controllers = "",
                    RumbleLog* rumble = nullptr);

    // Detaches a pad this fixture or its base attached.
    void DetachPad(SDL_Joystick* pad);
    // The pad StartOnPad attached.
    SDL_Joystick* StartedPad() const { return pad_; }

    // The plug-in systems.
    kit::Value Vibration() { return Call("__InputVibrateSystem"); }
    kit::Value Triggers() { return Call("__InputTriggerEffectSystem"); }

    // One run of the vibration plug-in's frame (its players mix, its devices
    // send) with delta_time at the given milliseconds, in whole microseconds.
    void VibrationFrame(double milliseconds);
    // Sets delta_time for what runs next.
    static void SetFrameTime(double milliseconds);

    // Records gamepad_set_vibration's calls from now on (they reach no pad).
    void RecordVibration();
    static std::vector<VibrationCall>& VibrationCalls();

    // The stand-in's log lines of one function since the output was last
    // cleared: the text between the call's parentheses, in order.
    std::vector<std::string> SteamCalls(const std::string& function) const;
    // The numbers of a logged argument list "101, 2.5, 3".
    static std::vector<double> Numbers(const std::string& arguments);

    // A JSON text as the engine parses it (json_parse).
    kit::Value Json(const std::string& text) { return Builtin("json_parse", {Str(text.c_str())}); }

private:
    std::vector<SDL_Joystick*> rumblePads_;
    SDL_Joystick* pad_ = nullptr;
};

} // namespace feedback_test
