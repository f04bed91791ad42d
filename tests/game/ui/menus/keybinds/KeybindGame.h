#pragma once
// The key-binding menu's tests on the sample game as it ships: the menu
// opened on the title room (with the title's main menu, or with the room
// emptied as a stage, as the pause menu opens it in play), its state struct
// read back, and game code run with the menu as self.

#include <cstdint>
#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace keybind_test {

// Virtual keys the tests press.
inline constexpr int32_t kUp = 38, kDown = 40, kEscape = 27, kBack = 8, kEnter = 13, kZ = 90, kX = 88, kQ = 81;

class KeybindGame : public manager_test::ManagerGame {
protected:
    // Boots the sample and opens the menu; with the title's main menu kept
    // (closing then goes through the wipe) or removed first. Runs frames
    // until the menu has flattened its sequence.
    void Open(bool keep_main_menu = false);
    // The shown menu's state struct (undefined when none is shown).
    kit::Value Menu();
    // Runs body with self the menu's struct (other the manager); a script
    // error fails the test.
    template <class Body>
    void OnMenu(const Body& body)
    {
        const kit::Value menu = Menu();
        EXPECT_EQ(RunOn(Manager(), [&] { kit::with(menu, body); }), "");
    }
    // A member of the menu state as a number (NaN when none).
    double MenuNumber(const kit::Var& member);
    // Menus on the manager's stack.
    double Pages();
    // A key pressed for one frame; the press has acted when this returns.
    void Tap(int32_t key);
    // The bindings of a verb in one set, slot by slot, as text ("X|88").
    std::string Bindings(bool gamepad, double verb);
    // The design events the analytics client queued since CaptureStats or
    // since this was called last.
    std::vector<std::string> StatsEvents();
};

// A value's text as string() gives it.
std::string Text(const kit::Value& v);

} // namespace keybind_test
