/*
 * Boots the sample game and brings its settings menu up by one of two routes, then lets a test
 * drive and read it. One route plays through the pause page with key presses; the other calls the
 * menu's creation directly on the title. Both end by running frames until the shown page reports
 * itself flattened, so state is read only from a page that is ready. Reads go through OnManager,
 * and keys act only as frames run.
 */
#include "tests/game/ui/menus/settings/SettingsGame.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/game/config/ConfigGame.h"

#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"

namespace settings_test {

namespace {

Var pause_menu_seq_inst{"pause_menu_seq_inst"}, __settings_menu_stack{"__settings_menu_stack"},
    flattened_status{"flattened_status"}, selected_id{"selected_id"}, page_idx{"page_idx"},
    CreateSettingsMenu{"CreateSettingsMenu"};
Builtin layer_sequence_get_instance{"layer_sequence_get_instance"}, array_length{"array_length"},
    is_struct{"is_struct"}, room_goto{"room_goto"}, instance_destroy{"instance_destroy"},
    layer_destroy{"layer_destroy"};

constexpr int32_t kFirstLevelFrames = 3;

} // namespace

bool SettingsGame::BootWithAudio()
{
    // SDL reads this variable when it opens its audio, so it has to be set before the boot; the 1
    // replaces any value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    return BootSample();
}

// A failed ASSERT returns from this helper only, so the calling test carries on unless it checks
// for a fatal failure.
void SettingsGame::OpenFromPause(bool audio, const std::function<void()>& before)
{
    ASSERT_TRUE(audio ? BootWithAudio() : BootSample());
    if (before) OnManager(before);
    OnManager([&] { room_goto(game::rm_w1_l1_00); });
    // room_goto changes room at the end of a step, not at the call, hence the polling.
    for (int i = 0; i < 10 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
    ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    RunFrames(kFirstLevelFrames);
    PressKey(kEscape);
    RunFrames(1);
    ReleaseKey(kEscape);
    ASSERT_TRUE(UntilSetUp()) << "the pause page";
    // The settings row is the third.
    Tap(kDown);
    // A move locks the highlight for a few frames; a second tap made sooner would be ignored and
    // selected_id would stop at 1.
    RunFrames(8);
    Tap(kDown);
    RunFrames(8);
    ASSERT_EQ(Num(selected_id), 2);
    Tap(kZ);
    // The pause page is already flattened, so without this wait UntilSetUp could succeed on it.
    for (int i = 0; i < 10 && Pages() != 2; ++i) RunFrames(1);
    ASSERT_EQ(Pages(), 2);
    ASSERT_TRUE(UntilSetUp()) << "the settings menu";
}

void SettingsGame::OpenFromTitle(bool audio)
{
    ASSERT_TRUE(audio ? BootWithAudio() : BootSample());
    OnManager([&] {
        // The title's main menu stays; its scene, figure and shapes go.
        instance_destroy(game::obj_tumbo_title);
        instance_destroy(game::obj_screen_splat);
        instance_destroy(game::obj_shape_spawner);
        layer_destroy("title_scene"_s);
        const Value menu = game::MAIN_MENU;
        menu[page_idx] = 1;
        const Value manager = game::QV;
        manager[CreateSettingsMenu](256, 0, game::seq_game_menu);
    });
    ASSERT_TRUE(UntilSetUp()) << "the settings menu";
}

// A frame runs before each look, and the -99 Num gives while no page is shown counts as not ready.
bool SettingsGame::UntilSetUp(int n)
{
    for (int i = 0; i < n; ++i) {
        RunFrames(1);
        if (Num(flattened_status) == 1) return true;
    }
    return false;
}

Value SettingsGame::Menu()
{
    Value page;
    OnManager([&] {
        const Value inst = pause_menu_seq_inst;
        if (!inst.IsUndefined() && inst != Value(noone)) page = layer_sequence_get_instance(inst);
    });
    return page;
}

double SettingsGame::Num(const Var& v)
{
    double out = -99;
    const Value page = Menu();
    OnManager([&] {
        if (is_struct(page).Truth()) out = page[v].get().Real();
    });
    return out;
}

double SettingsGame::Pages()
{
    double n = 0;
    OnManager([&] { n = array_length(__settings_menu_stack).Real(); });
    return n;
}

void SettingsGame::Tap(int32_t key)
{
    PressKey(key);
    RunFrames(1);
    ReleaseKey(key);
    RunFrames(1);
}

int Asked::Count(double sound) const
{
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

// Each line is read up to its first non-number: "1 2 x 3" gives {1, 2}. Lines that yield nothing
// are dropped, so row indices count numeric lines only.
std::vector<std::vector<double>> ModelRows(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_SETTINGS_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::vector<double>> rows;
    for (std::string text; std::getline(out, text);) {
        std::istringstream line(text);
        std::vector<double> row;
        for (double v; line >> v;) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

} // namespace settings_test
