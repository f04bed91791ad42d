// The pause page's prompts follow the device in use: on the keyboard they
// show the key caps of cancel's and accept's keys; once hot swap hands
// player 0 a PS4-type pad (an SDL virtual joystick with Sony's ids, given a
// mapping with gamepad_test_mapping), the PlayStation glyphs of the verbs'
// pad bindings, not the Xbox ones.

#include <gtest/gtest.h>

#include <string>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "tests/game/input/VirtualPad.h"
#include "tests/game/ui/menus/pause/PauseGame.h"

namespace pause_test {

namespace pause_prompt_pad_test {

namespace {

using namespace kit;

Var pause_menu_seq_inst{"pause_menu_seq_inst"}, flattened_status{"flattened_status"},
    seqid_keybinds_cancel{"seqid_keybinds_cancel"}, seqid_keybinds_accept{"seqid_keybinds_accept"},
    cancel_ui{"cancel_ui"}, accept_ui{"accept_ui"}, instanceID{"instanceID"}, sprite_index{"sprite_index"};
Builtin layer_sequence_get_instance{"layer_sequence_get_instance"}, gamepad_test_mapping{"gamepad_test_mapping"};

constexpr int32_t kEscape = 27;
constexpr double kCancel = 5, kAccept = 4;
constexpr double kXbox = 2, kPs4 = 3;
using input_test::kPs4Mapping;
constexpr double kPadSlot = input_test::kPs4PadSlot;

class PausePromptPadTest : public PauseGame {
protected:
    // The glyphs the shown page's cancel and accept prompts show.
    std::pair<double, double> Prompts()
    {
        double cancel = -2, accept = -2;
        OnManager([&] {
            const Value page = layer_sequence_get_instance(Value(pause_menu_seq_inst));
            cancel = Value(Value(Value(Value(page[seqid_keybinds_cancel])[cancel_ui])[instanceID])[sprite_index]).Real();
            accept = Value(Value(Value(Value(page[seqid_keybinds_accept])[accept_ui])[instanceID])[sprite_index]).Real();
        });
        return {cancel, accept};
    }

    // Detached before the game fixture shuts the game down.
    input_test::VirtualPs4Pad pad_;
};

TEST_F(PausePromptPadTest, OnAPs4PadThePromptsShowPlayStationGlyphs)
{
    // With its audio on, as the page's tests before it in this program boot.
    ASSERT_TRUE(BootWithAudio());
    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    pad_.Attach();
    // Pads are looked at once the first second has passed.
    RunFrames(70);
    OnManager([&] { gamepad_test_mapping(kPadSlot, Value::String(kPs4Mapping)); });

    PressKey(kEscape);
    RunFrames(1);
    ReleaseKey(kEscape);
    RunFrames(12);
    const auto keys = Prompts();
    EXPECT_EQ(keys.first, BindingIcon(kCancel, false, 0));
    EXPECT_EQ(keys.second, BindingIcon(kAccept, false, 0));

    // Hot swap waits for half a second without input on the device in use;
    // then a shoulder button, activity that no pause page verb reads.
    RunFrames(35);
    pad_.SetButton(input_test::kPs4Shoulder, true);
    RunFrames(3);
    pad_.SetButton(input_test::kPs4Shoulder, false);
    RunFrames(2);
    double device = -2, type = -2;
    OnManager([&] {
        device = game::InputPlayerGetDevice(0).Real();
        type = game::InputPlayerGetGamepadType(0).Real();
    });
    ASSERT_EQ(device, kPadSlot) << "hot swap gave player 0 the pad";
    ASSERT_EQ(type, kPs4);

    const auto pad = Prompts();
    const double cross = BindingIcon(kAccept, true, kPs4), circle = BindingIcon(kCancel, true, kPs4);
    EXPECT_EQ(pad.first, circle);
    EXPECT_EQ(pad.second, cross);
    EXPECT_GE(cross, 0);
    EXPECT_NE(cross, BindingIcon(kAccept, true, kXbox)) << "the PlayStation glyph, not the Xbox one";
    EXPECT_NE(circle, keys.first);
}

} // namespace

} // namespace pause_prompt_pad_test

} // namespace pause_test
