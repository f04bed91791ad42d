#pragma once
// The settings menu's tests on the sample game as it ships: the menu opened
// from the pause page in the first level or from the title's main menu, its
// state read back, keys tapped and sounds noted as they are asked for.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "tests/game/core/ManagerGame.h"

namespace settings_test {

using namespace kit;

constexpr int32_t kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kEscape = 27, kBack = 8, kZ = 90;

class SettingsGame : public manager_test::ManagerGame {
protected:
    // Boots with the audio on SDL's dummy output; whether it booted.
    bool BootWithAudio();
    // The first level, paused, its settings row confirmed: runs frames until
    // the settings menu has set itself up. before runs as game code on the
    // manager once the game has booted.
    void OpenFromPause(bool audio = false, const std::function<void()>& before = {});
    // The title's main menu on its settings page with the settings menu
    // opened on it as the main menu opens it.
    void OpenFromTitle(bool audio = false);
    // Runs frames until the menu has flattened its sequence (at most n).
    bool UntilSetUp(int n = 10);

    // The shown menu page's state struct (undefined when none is shown).
    Value Menu();
    // A member of the shown menu as a number (-99 when no menu is shown).
    double Num(const Var& v);
    // The number of menu pages open.
    double Pages();
    // A key held for one frame; the game sees a change a frame after it is
    // made, so the press has acted when this returns.
    void Tap(int32_t key);
};

// What the game asked for while body ran: the sounds the audio system was
// asked to play, in order, and the number of save-file writes.
struct Asked {
    std::vector<double> sounds;
    int saves = 0;
    int Count(double sound) const;
};
template <class Body>
Asked AskedWhile(const Body& body);

// The lines of the python3 model run with the arguments, as numbers.
std::vector<std::vector<double>> ModelRows(const std::vector<std::string>& arguments);

} // namespace settings_test

#include "tests/game/support/ShaderRecorder.h"

namespace settings_test {

template <class Body>
Asked AskedWhile(const Body& body)
{
    Asked asked;
    game_test::ShaderRecorder calls({"audio_play_sound", "audio_play_sound_on", "buffer_save_async", "buffer_save_ext"});
    body();
    for (const auto& call : calls.Calls()) {
        if (call.builtin.rfind("buffer_save", 0) == 0) {
            ++asked.saves;
            continue;
        }
        // audio_play_sound_on takes its emitter first.
        const size_t sound = call.builtin == "audio_play_sound_on" ? 1 : 0;
        if (call.values.size() > sound) asked.sounds.push_back(call.values[sound]);
    }
    return asked;
}

} // namespace settings_test
