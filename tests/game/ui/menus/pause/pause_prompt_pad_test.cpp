// The pause page's prompts follow the device in use: on the keyboard they
// show the key caps of cancel's and accept's keys; once hot swap hands
// player 0 a PS4-type pad (an SDL virtual joystick with Sony's ids, given a
// mapping with gamepad_test_mapping), the PlayStation glyphs of the verbs'
// pad bindings, not the Xbox ones.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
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
// The pad takes the first slot after the four XInput ones; the engine's GUID
// of a joystick SDL has no mapping for holds its ids, low byte first.
constexpr double kPadSlot = 4;
constexpr const char* kPs4Mapping =
    "030000004c050000cc09000000000000,PS4 Controller,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,platform:Linux";

class PausePromptPadTest : public PauseGame {
protected:
    void TearDown() override
    {
        if (pad_ != nullptr) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
            SDL_JoystickClose(pad_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            }
        }
        PauseGame::TearDown();
    }

    void AttachPs4Pad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 12;
        desc.nhats = 1;
        desc.vendor_id = 0x054C;
        desc.product_id = 0x09CC;
        desc.name = "Wireless Controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
    }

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
    // The icon of the verb's first binding for the device kind and pad type.
    double IconOf(double verb, bool gamepad, double type)
    {
        double icon = -2;
        OnManager([&] {
            icon = game::InputIconGetDirect(game::InputBindingGet(gamepad, verb), gamepad, type).Real();
        });
        return icon;
    }

    SDL_Joystick* pad_ = nullptr;
};

TEST_F(PausePromptPadTest, OnAPs4PadThePromptsShowPlayStationGlyphs)
{
    // A headless game's hidden window never has the focus, without which
    // SDL drops a device's input as meant for another program.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // With its audio on, as the page's tests before it in this program boot:
    // a boot without audio after one with it does not come up.
    ASSERT_TRUE(BootWithAudio());
    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    AttachPs4Pad();
    // Pads are looked at once the first second has passed.
    RunFrames(70);
    OnManager([&] { gamepad_test_mapping(kPadSlot, Value::String(kPs4Mapping)); });

    PressKey(kEscape);
    RunFrames(1);
    ReleaseKey(kEscape);
    RunFrames(12);
    const auto keys = Prompts();
    EXPECT_EQ(keys.first, IconOf(kCancel, false, 0));
    EXPECT_EQ(keys.second, IconOf(kAccept, false, 0));

    // Hot swap waits for half a second without input on the device in use;
    // then a shoulder button, activity that no pause page verb reads.
    RunFrames(35);
    SDL_JoystickSetVirtualButton(pad_, 4, 1);
    RunFrames(3);
    SDL_JoystickSetVirtualButton(pad_, 4, 0);
    RunFrames(2);
    double device = -2, type = -2;
    OnManager([&] {
        device = game::InputPlayerGetDevice(0).Real();
        type = game::InputPlayerGetGamepadType(0).Real();
    });
    ASSERT_EQ(device, kPadSlot) << "hot swap gave player 0 the pad";
    ASSERT_EQ(type, kPs4);

    const auto pad = Prompts();
    const double cross = IconOf(kAccept, true, kPs4), circle = IconOf(kCancel, true, kPs4);
    EXPECT_EQ(pad.first, circle);
    EXPECT_EQ(pad.second, cross);
    EXPECT_GE(cross, 0);
    EXPECT_NE(cross, IconOf(kAccept, true, kXbox)) << "the PlayStation glyph, not the Xbox one";
    EXPECT_NE(circle, keys.first);
}

} // namespace

} // namespace pause_prompt_pad_test

} // namespace pause_test
