/*
 * Answers key queries from two SDL records: the modifier state for shift, control, alt and the
 * lock states, and the scancode table for whether any other key is down. KeyState and KeyHeldNow
 * both ask ModifierBits first and turn to ScancodeHeld when it gives 0. No key state is kept here,
 * so an answer is as fresh as the events SDL has last processed.
 */
#include "host/input/KeyboardSystem.h"

#include <SDL.h>

#include "host/window/HostKeys.h"

namespace {

constexpr int32_t VirtualKey_CapsLock = 20;
constexpr int32_t VirtualKey_NumLock = 144;
constexpr int32_t VirtualKey_ScrollLock = 145;

// The modifier bits SDL keeps for the keys it tracks itself; 0 for others.
uint16_t ModifierBits(int32_t virtualKey)
{
    switch (virtualKey) {
    case VirtualKey_Shift: return KMOD_SHIFT;
    case VirtualKey_Control: return KMOD_CTRL;
    case VirtualKey_Alt: return KMOD_ALT;
    case VirtualKey_LeftShift: return KMOD_LSHIFT;
    case VirtualKey_RightShift: return KMOD_RSHIFT;
    case VirtualKey_LeftControl: return KMOD_LCTRL;
    case VirtualKey_RightControl: return KMOD_RCTRL;
    case VirtualKey_LeftAlt: return KMOD_LALT;
    case VirtualKey_RightAlt: return KMOD_RALT;
    default: return 0;
    }
}

bool ScancodeHeld(int32_t virtualKey)
{
    const int32_t scancode = HostKeys_VirtualKeyToScancode(virtualKey);
    // Scancode 0 is SDL's unknown key; it and values outside the table read as not held.
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys != nullptr && scancode < count && keys[scancode] != 0;
}

class SdlKeyboard final : public HostKeyboard {
public:
    explicit SdlKeyboard(bool headless) : headless_(headless) {}

    uint16_t KeyState(int32_t virtualKey) const override
    {
        const SDL_Keymod mods = SDL_GetModState();
        uint16_t state = 0;
        const uint16_t bits = ModifierBits(virtualKey);
        if (bits != 0) {
            // The unsided masks contain both sides' bits: with only the right shift down, Shift
            // and RightShift report held and LeftShift does not.
            if ((mods & bits) != 0) state |= HostKeyState_Held;
            return state;
        }
        if (KeyHeldNow(virtualKey)) state |= HostKeyState_Held;
        // The lock state is independent of the key being down: num lock on gives 0x0001 with the
        // key released and 0x8001 with it pressed.
        if ((virtualKey == VirtualKey_NumLock && (mods & KMOD_NUM) != 0) ||
            (virtualKey == VirtualKey_CapsLock && (mods & KMOD_CAPS) != 0) ||
            (virtualKey == VirtualKey_ScrollLock && (mods & KMOD_SCROLL) != 0)) {
            state |= HostKeyState_Toggled;
        }
        return state;
    }

    bool KeyHeldNow(int32_t virtualKey) const override
    {
        const uint16_t bits = ModifierBits(virtualKey);
        if (bits != 0) return (SDL_GetModState() & bits) != 0;
        return ScancodeHeld(virtualKey);
    }

    void SetNumLock(bool on) override
    {
        const int mods = SDL_GetModState();
        // SDL_SetModState replaces the whole state, so the other modifier bits are written back as
        // read.
        SDL_SetModState(static_cast<SDL_Keymod>(on ? (mods | KMOD_NUM) : (mods & ~KMOD_NUM)));
    }

    void StartTextInput() override
    {
        if (!headless_) SDL_StartTextInput();
    }

    void StopTextInput() override
    {
        if (!headless_) SDL_StopTextInput();
    }

    void SetTextInputPosition(int32_t x, int32_t y) override
    {
        if (headless_) return;
        SDL_Rect rect{x, y, 1, 1};
        SDL_SetTextInputRect(&rect);
    }

private:
    bool headless_;
};

} // namespace

std::unique_ptr<HostKeyboard> HostKeyboard_Create(bool headless)
{
    return std::make_unique<SdlKeyboard>(headless);
}
