#pragma once
// The pause menu's tests on the sample game as it ships: game code run on
// the game manager, callbacks the tests note, and the menu state read back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace pause_test {

// What a noting callback saw when it ran: the frame, and what the test asked
// it to read then.
struct Noted {
    int64_t frame;
    std::string seen;
};

class PauseGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;

    // Runs n frames one at a time, so noting callbacks see the frame number.
    void Step(int n = 1);

    // A method value of no self that, when called, notes the frame and the
    // text Seen() gives at that moment.
    static kit::Value NotingCallback();
    static std::vector<Noted>& Calls();
    static void SetSeen(std::string (*seen)());

    // Boots the sample with its audio on SDL's dummy output; whether it booted.
    bool BootWithAudio();

    // Goes to a room and runs frames until the manager has started it.
    bool GoTo(const kit::RoomAsset& room, const std::string& name);
};

// A value's text as string() gives it.
std::string Text(const kit::Value& v);

} // namespace pause_test
