// The SDL keyboard: sided modifiers and the lock keys come from SDL's
// modifier state, which num lock changes in place.

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/input/KeyboardSystem.h"

namespace {

TEST(HostKeyboard, ModifierStateGivesSidesAndLocks)
{
    const SDL_Keymod saved = SDL_GetModState();
    std::unique_ptr<HostKeyboard> keyboard = HostKeyboard_Create(true);
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM));
    EXPECT_EQ(keyboard->KeyState(160), HostKeyState_Held);
    EXPECT_EQ(keyboard->KeyState(161), 0);
    EXPECT_EQ(keyboard->KeyState(16), HostKeyState_Held) << "either shift";
    EXPECT_EQ(keyboard->KeyState(163), HostKeyState_Held);
    EXPECT_EQ(keyboard->KeyState(164), 0);
    EXPECT_TRUE(keyboard->KeyHeldNow(17));
    EXPECT_EQ(keyboard->KeyState(144), HostKeyState_Toggled) << "on, not held";
    EXPECT_EQ(keyboard->KeyState(20), 0);

    keyboard->SetNumLock(false);
    EXPECT_EQ(SDL_GetModState() & KMOD_NUM, 0);
    EXPECT_EQ(SDL_GetModState() & KMOD_LSHIFT, KMOD_LSHIFT) << "the other modifiers stay";
    keyboard->SetNumLock(true);
    EXPECT_EQ(keyboard->KeyState(144), HostKeyState_Toggled);

    // Headless there is no window to type into: text input changes nothing.
    keyboard->StopTextInput();
    keyboard->SetTextInputPosition(3, 4);
    EXPECT_FALSE(keyboard->KeyHeldNow('A'));
    SDL_SetModState(saved);
}

} // namespace
