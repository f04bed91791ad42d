/*
 * Boots the sample game with sound for the presentation's tests, reads manager variables as
 * numbers and runs python3 models.
 */
#include "tests/game/fx/FxGame.h"

#include <cstdlib>

#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/game/config/ConfigGame.h"

namespace fx_test {

namespace fx_game {

using namespace kit;

Builtin string_of{"string"};

} // namespace fx_game

bool FxGame::BootWithAudio()
{
    // Must precede EnableAudio, so that SDL finds the dummy driver named; the 1 overwrites a value
    // already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    // The room is emptied only after a successful boot.
    return BootSample() && EmptyTitleRoom();
}

double FxGame::ManagerNumber(const kit::Var& v)
{
    // Stays 0 if the lambda never runs.
    double out = 0;
    OnManager([&] { out = kit::Value(v).Real(); });
    return out;
}

std::string Text(const kit::Value& v)
{
    return v.IsString() ? v.Text() : fx_game::string_of(v).Text();
}

std::string RunFxModel(const std::string& model, const std::vector<std::string>& arguments)
{
    // The script's path goes first, its arguments follow in order.
    std::vector<std::string> all = {std::string(LH_FX_TESTS) + "/" + model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

} // namespace fx_test
