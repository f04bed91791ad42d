/*
 * Opens the key-binding menu in a booted sample game and reads its state back for the tests. The
 * reading helpers run game code inside OnManager and carry results out through captured locals,
 * whose starting values are the answer when nothing is found. Open() polls MenuNumber(), which
 * looks the menu up afresh through Menu() on each call.
 */
#include "tests/game/ui/menus/keybinds/KeybindGame.h"

#include <cmath>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace keybind_test {

namespace {

using namespace kit;

Var pause_menu_seq_inst{"pause_menu_seq_inst"}, __settings_menu_stack{"__settings_menu_stack"},
    CreateSettingsMenu{"CreateSettingsMenu"}, flattened_status{"flattened_status"}, event_id{"event_id"};
GlobalVar stats_q{"stats_q"};
Builtin layer_sequence_get_instance{"layer_sequence_get_instance"}, array_length{"array_length"},
    is_struct{"is_struct"}, string_of{"string"}, is_array{"is_array"};

} // namespace

void KeybindGame::Open(bool keep_main_menu)
{
    ASSERT_TRUE(BootSample());
    if (!keep_main_menu) { ASSERT_TRUE(EmptyTitleRoom()); }
    OnManager([&] {
        const Value manager = game::QV;
        manager[CreateSettingsMenu](0, 0, game::seq_game_keybinds_menu);
    });
    // NaN differs from 1, so a menu that is not there yet also keeps this waiting, for ten frames
    // at most.
    for (int i = 0; i < 10 && MenuNumber(flattened_status) != 1; ++i) RunFrames(1);
    ASSERT_EQ(MenuNumber(flattened_status), 1) << "the menu flattened its sequence";
}

Value KeybindGame::Menu()
{
    Value menu;
    OnManager([&] {
        const Value inst = pause_menu_seq_inst;
        if (!inst.IsUndefined() && inst != Value(noone)) menu = layer_sequence_get_instance(inst);
    });
    return menu;
}

double KeybindGame::MenuNumber(const Var& member)
{
    double out = NAN;
    const Value menu = Menu();
    OnManager([&] {
        if (!is_struct(menu).Truth()) return;
        const Value v = menu[member];
        // Undefined, text and other kinds leave NaN, which fails an equality check where 0 could
        // pass for a real value.
        const uint32_t k = v.Kind();
        if (k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_BOOL) out = v.Real();
    });
    return out;
}

double KeybindGame::Pages()
{
    double n = 0;
    OnManager([&] { n = array_length(__settings_menu_stack).Real(); });
    return n;
}

void KeybindGame::Tap(int32_t key)
{
    PressKey(key);
    RunFrames(1);
    ReleaseKey(key);
    // This frame runs with the key up, so another Tap of the same key is a new press.
    RunFrames(1);
}

std::string KeybindGame::Bindings(bool gamepad, double verb)
{
    std::string out;
    OnManager([&] {
        for (int slot = 0; slot < 3; ++slot) {
            const Value b = game::InputBindingGet(gamepad, verb, slot);
            // The first unbound slot ends the text: 90, 32, then nothing gives "90|32".
            if (b.IsUndefined()) break;
            out += (slot ? "|" : "") + Text(b);
        }
    });
    return out;
}

std::vector<std::string> KeybindGame::StatsEvents()
{
    std::vector<std::string> out;
    OnManager([&] {
        const Value q = stats_q;
        if (!is_array(q).Truth()) return;
        const int n = array_length(q).Int();
        for (int i = 0; i < n; ++i) out.push_back(Text(Value(q[Value(i)])[event_id]));
        // Emptying the queue keeps the next call from returning these events again.
        stats_q = Array();
    });
    return out;
}

std::string Text(const kit::Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

} // namespace keybind_test
