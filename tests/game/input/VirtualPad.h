#pragma once
// A PS4-type pad for the menus' tests: an SDL virtual joystick with Sony's
// ids, which the engine has no mapping for until a test gives it one with
// gamepad_test_mapping. Detached again when the test ends, so the next
// test's game starts with no pads.

#include <SDL.h>
#include <gtest/gtest.h>

namespace input_test {

// The pad takes the first slot after the four XInput ones; the engine's GUID
// of a joystick SDL has no mapping for holds its ids, low byte first.
inline constexpr double kPs4PadSlot = 4;
inline constexpr const char* kPs4Mapping =
    "030000004c050000cc09000000000000,PS4 Controller,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,platform:Linux";
// The shoulder button the mapping names: activity no menu verb reads.
inline constexpr int kPs4Shoulder = 4;

class VirtualPs4Pad {
public:
    VirtualPs4Pad() = default;
    VirtualPs4Pad(const VirtualPs4Pad&) = delete;
    VirtualPs4Pad& operator=(const VirtualPs4Pad&) = delete;
    ~VirtualPs4Pad() { Detach(); }

    // Attaches and opens the pad (a failed step fails the test).
    void Attach()
    {
        // A headless game's hidden window never has the focus, without which
        // SDL drops a device's input as meant for another program.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 12;
        desc.nhats = 1;
        desc.vendor_id = 0x054C;
        desc.product_id = 0x09CC;
        desc.name = "Wireless Controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
    }
    void Detach()
    {
        if (pad_ == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
        SDL_JoystickClose(pad_);
        pad_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0); }

private:
    SDL_Joystick* pad_ = nullptr;
};

} // namespace input_test
