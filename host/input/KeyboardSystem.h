#pragma once
// The host keyboard as the input subsystem sees it: the operating system's
// own view of the keys (beside the key messages the window pump delivers),
// the num-lock state, and the text-input (input method) switch.
//
// This header names no SDL type: the engine holds a HostKeyboard* without
// linking SDL. Only the program and the tests that want the real keyboard
// link lh_host_input, whose HostKeyboard_Create gives the SDL form.
//
// Key codes are the Windows virtual-key codes of host/window/HostKeys.h.
// Main thread only.

#include <cstdint>
#include <memory>

// Bits of KeyState.
constexpr uint16_t HostKeyState_Held = 0x8000;
constexpr uint16_t HostKeyState_Toggled = 0x0001;

class HostKeyboard {
public:
    virtual ~HostKeyboard() = default;

    // HostKeyState_Held while the key is held, HostKeyState_Toggled while a
    // lock key (num, caps, scroll) is on. The sided shift, control and alt
    // codes (160..165) tell the sides apart.
    virtual uint16_t KeyState(int32_t virtualKey) const = 0;
    // Whether the key is held right now. The system reports keys only while
    // the game's window has the keyboard focus.
    virtual bool KeyHeldNow(int32_t virtualKey) const = 0;
    // Turns the num-lock state on or off as the host keeps it.
    virtual void SetNumLock(bool on) = 0;

    // Typed text and the input method's composition: on, off, and where the
    // composition window goes (client pixels).
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    virtual void SetTextInputPosition(int32_t x, int32_t y) = 0;
};

// The SDL keyboard (lh_host_input). Headless, the text-input calls do
// nothing: there is no window to type into.
std::unique_ptr<HostKeyboard> HostKeyboard_Create(bool headless);
