#pragma once
// The game manager's fixture as the presentation's tests use it: the sample
// game booted to its title room, with its audio off or on (SDL's dummy
// output, so buses, effects and voices exist), and kit code run on the game
// manager.

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace fx_test {

class FxGame : public manager_test::ManagerGame {
protected:
    // Boots the sample with its audio on; whether it booted.
    bool BootWithAudio();

    // A manager's variable as a number, read after the frames run so far.
    double ManagerNumber(const kit::Var& v);
};

// A value's text as string() gives it (a string as it is).
std::string Text(const kit::Value& v);

// Runs a python3 model of this folder with its arguments; its output.
std::string RunFxModel(const std::string& model, const std::vector<std::string>& arguments);

} // namespace fx_test
