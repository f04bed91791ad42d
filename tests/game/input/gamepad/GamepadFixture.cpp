/*
 * Runs SDL virtual devices through the engine's gamepad path for the tests. StartPastDelay comes
 * first, then the attach methods record what they opened in open_, Pad and Traces read what the
 * library made of it, and TearDown detaches whatever is left before the base fixture's own
 * teardown.
 */
#include "tests/game/input/gamepad/GamepadFixture.h"

#include <sstream>

namespace input_test {

void GamepadFixture::TearDown()
{
    while (!open_.empty()) Detach(open_.back());
    InputFixture::TearDown();
}

bool GamepadFixture::StartPastDelay(const std::vector<std::string>& options)
{
    // A headless game's hidden window never has the focus, without which SDL
    // drops the devices' input as meant for another program.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // At 1000/60 ms a frame, 60 frames only reach 1000 ms; the 61st, at about 1016.7 ms, passes
    // it.
    if (!StartGame(false, options)) return false;
    return RunFrames(kFramesPastStartDelay);
}

SDL_Joystick* GamepadFixture::AttachController(const char* name)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = 15;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // EXPECT marks the test failed but carries on, so a failed attach or open still ends in a null
    // return that the caller has to expect.
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    if (joystick == nullptr) return nullptr;
    open_.push_back(joystick);
    // Triggers rest at the bottom of their range.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return joystick;
}

SDL_Joystick* GamepadFixture::AttachJoystick(const VirtualJoystick& joystick)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(joystick.axes);
    desc.nbuttons = static_cast<Uint16>(joystick.buttons);
    desc.nhats = static_cast<Uint16>(joystick.hats);
    desc.vendor_id = joystick.vendor;
    desc.product_id = joystick.product;
    desc.name = joystick.name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* opened = SDL_JoystickOpen(index);
    EXPECT_NE(opened, nullptr) << SDL_GetError();
    if (opened != nullptr) open_.push_back(opened);
    return opened;
}

void GamepadFixture::Detach(SDL_Joystick* joystick)
{
    if (joystick == nullptr) return;
    // The instance ID is read while the joystick is still open, since closing it may free the
    // pointer. Device indices shift as devices come and go, so the device is then found again by
    // that ID.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    std::erase(open_, joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

kit::Value GamepadFixture::Pad(int slot)
{
    const kit::Value gamepads = Field(System(), "__gamepadArray");
    if (slot >= Length(gamepads)) return kit::Value();
    return Element(gamepads, slot);
}

std::vector<std::string> GamepadFixture::Traces() const
{
    std::vector<std::string> lines;
    std::istringstream in(Output());
    std::string line;
    while (std::getline(in, line)) {
        // Lines without the prefix are dropped; "Input: Gamepad 0 blocked" gives "Gamepad 0
        // blocked", the prefix being 7 characters.
        if (line.rfind("Input: ", 0) == 0) lines.push_back(line.substr(7));
    }
    return lines;
}

} // namespace input_test
