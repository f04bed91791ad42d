// The overlay's input: the key and pad tables, characters before the overlay
// exists, the capture queries that gate the game's events, and a click
// through the engine's mouse state that closes a window.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <vector>

#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Debug/DebugOverlay_Keys.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/InputState.h"

namespace {

// Checks the key table at the ends of its runs. Digits, letters and function keys are reached by
// offset, for example 0x5A - 0x41 = 25 steps after A, so those enumerators must stay consecutive.
// Only the sided modifier codes, such as 0xA0, give a key, and a code beyond one byte, such as
// 1000, must give none instead of reading past a table.
TEST(OverlayKeys, VirtualKeysMapToTheNamedKeysAndTheGenericModifiersToNone)
{
    const struct {
        uint32_t vk;
        OverlayKey key;
    } cases[] = {
        {0x08, OverlayKey_Backspace},  {0x09, OverlayKey_Tab},         {0x0D, OverlayKey_Enter},
        {0x1B, OverlayKey_Escape},     {0x20, OverlayKey_Space},       {0x25, OverlayKey_LeftArrow},
        {0x28, OverlayKey_DownArrow},  {0x2E, OverlayKey_Delete},      {0x30, OverlayKey_0},
        {0x39, static_cast<OverlayKey>(OverlayKey_0 + 9)},             {0x41, OverlayKey_A},
        {0x5A, static_cast<OverlayKey>(OverlayKey_A + 25)},            {0x5B, OverlayKey_LeftSuper},
        {0x5C, OverlayKey_RightSuper}, {0x60, OverlayKey_Keypad0},     {0x6A, OverlayKey_KeypadMultiply},
        {0x6F, OverlayKey_KeypadDivide}, {0x70, OverlayKey_F1},
        {0x7B, static_cast<OverlayKey>(OverlayKey_F1 + 11)},           {0xA0, OverlayKey_LeftShift},
        {0xA3, OverlayKey_RightCtrl},  {0xA5, OverlayKey_RightAlt},    {0xBA, OverlayKey_Semicolon},
        {0xC0, OverlayKey_GraveAccent}, {0xDE, OverlayKey_Apostrophe},
        // No key: generic Shift, Ctrl and Alt, Caps Lock, the menu key, F13,
        // Num Lock, Scroll Lock, the keypad separator, an unused code.
        {16, OverlayKey_None},         {17, OverlayKey_None},          {18, OverlayKey_None},
        {0x14, OverlayKey_None},       {0x5D, OverlayKey_None},        {0x7C, OverlayKey_None},
        {0x90, OverlayKey_None},       {0x91, OverlayKey_None},        {0x6C, OverlayKey_None},
        {0xFF, OverlayKey_None},       {1000, OverlayKey_None},
    };
    // The code is printed because all rows share this one expectation.
    for (const auto& c : cases) EXPECT_EQ(DebugOverlay_MapVirtualKey(c.vk), c.key) << "code " << c.vk;
}

// Two slots with a connected pad in the first only; the empty second slot serves the test of a
// chosen index without a pad.
class OverlayPads : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gamepad_SetCount(2);
        pad0_ = new CGamepadDevice(16, 4);
        Gamepad_SetSlot(0, pad0_);
        pad0_->SetConnected(true);
    }
    void TearDown() override
    {
        // The table is emptied before the device is deleted, so no slot is left pointing at freed
        // memory. The fixture owns the device.
        Gamepad_ClearTable();
        delete pad0_;
    }
    // Replaces the pad's whole state: every button and every other axis goes to zero. The low byte
    // of the mapped reference is the axis index, and it has to be below 4, the size of the array
    // it indexes.
    void SetAxis(int32_t constant, float value)
    {
        std::vector<float> buttons(16, 0.0f);
        std::vector<float> axes(4, 0.0f);
        const int32_t ref = Gamepad_MapAxis(0, constant) & 0xFF;
        axes[static_cast<size_t>(ref)] = value;
        pad0_->UpdateValues(buttons.data(), axes.data());
    }
    CGamepadDevice* pad0_ = nullptr;
};

TEST_F(OverlayPads, StickDirectionsNeedMoreThanTheDeadZone)
{
    OverlayInputFrame frame{};
    int32_t slot = -1;
    // An index of -1 leaves the choice to the overlay, which also fills in the slot that
    // DebugOverlay_ReadPad needs.
    ASSERT_EQ(DebugOverlay_ChoosePad(-1, &slot), pad0_);
    // 0.05 lies inside the dead zone, so neither direction is pressed; -0.5 lies outside it, and
    // its sign selects left alone.
    SetAxis(32785, 0.05f);
    DebugOverlay_ReadPad(&frame, pad0_, slot);
    EXPECT_FALSE(frame.keys[OverlayKey_GamepadLStickLeft]);
    EXPECT_FALSE(frame.keys[OverlayKey_GamepadLStickRight]);
    SetAxis(32785, -0.5f);
    DebugOverlay_ReadPad(&frame, pad0_, slot);
    EXPECT_TRUE(frame.keys[OverlayKey_GamepadLStickLeft]);
    EXPECT_FALSE(frame.keys[OverlayKey_GamepadLStickRight]);
}

TEST_F(OverlayPads, TheStickPressesAndAChosenIndexWithoutItsPad)
{
    int32_t count = 0;
    const OverlayPadInput* table = DebugOverlay_PadTable(&count);
    // These stay 0 if the table has no row for the key, which makes the checks below fail.
    int32_t l3 = 0;
    int32_t r3 = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].key == OverlayKey_GamepadL3) l3 = table[i].constant;
        if (table[i].key == OverlayKey_GamepadR3) r3 = table[i].constant;
    }
    EXPECT_EQ(l3, 32779);
    EXPECT_EQ(r3, 32780);
    int32_t slot = -1;
    // A chosen index is taken strictly: slot 1 is empty, so the answer is null although pad 0 is
    // connected.
    EXPECT_EQ(DebugOverlay_ChoosePad(1, &slot), nullptr);
    EXPECT_EQ(DebugOverlay_ChoosePad(0, &slot), pad0_);
    pad0_->SetConnected(false);
    EXPECT_EQ(DebugOverlay_ChoosePad(-1, &slot), nullptr);
}

// A fresh process: nothing has made the library's context yet.
TEST(OverlayInputDeathTest, CharactersTypedBeforeTheOverlayExistsAreDropped)
{
    // This style runs the test binary again for the child, so a context made by an earlier test is
    // not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations inside the child would not reach the parent, so the three results travel in the
    // exit code: 0 only if the overlay did not exist at first, 'x' was not kept for later, and 'y'
    // was queued once it did.
    EXPECT_EXIT(
        {
            DebugOverlay_SetSettingsFile(nullptr);
            const bool early = !DebugOverlay_IsInitialised();
            DebugOverlay_OnChar('x');
            DebugOverlay_BeginFrame();
            const int queued = ImGui::GetIO().InputQueueCharacters.Size;
            DebugOverlay_OnChar('y');
            const bool later = ImGui::GetIO().InputQueueCharacters.Size == 1;
            std::exit(early && queued == 0 && later ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class OverlayClicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
        IO_Clear();
        // The display the overlay lays out on: 640 x 480, without a device.
        GR_Device() = GR_DeviceRecord{};
    }
    void TearDown() override
    {
        IO_Clear();
        IO_StartStep();
        DebugOverlay_ResetState();
    }
    // One rendered frame with the mouse at (x, y), the left button as given.
    static void Frame(int32_t x, int32_t y, bool down)
    {
        // The order matters: the mouse messages come first, the step then takes them up as the
        // engine's state, and the overlay's frame reads that state.
        IO_SetMessageMousePosition(x, y);
        if (down) IO_OnMouseDown(1, x, y);
        else IO_OnMouseUp(1, x, y);
        IO_StartStep();
        DebugOverlay_BeginFrame();
        DebugOverlay_EndFrame();
    }
};

TEST_F(OverlayClicks, ACloseButtonClickedThroughTheEngineClearsTheWindowsBit)
{
    DebugOverlay_WindowMask = DebugOverlay_ShownBit | DebugOverlay_LogBit;
    // Two frames with the mouse away let the window come into being and its layout settle before
    // its position is read.
    Frame(0, 0, false);
    Frame(0, 0, false);
    ImGuiWindow* window = ImGui::FindWindowByName("console");
    ASSERT_NE(window, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float size = ImGui::GetFontSize();
    // Aims at the middle of the close button, a square of the font size set in from the top right
    // corner by the frame padding. With a window at x 100, 300 wide, padding 4 and font size 13,
    // this is 100 + 300 - 4 - 6.5 = 389.5, cut to 389.
    const auto x = static_cast<int32_t>(window->Pos.x + window->Size.x - style.FramePadding.x - size * 0.5f);
    const auto y = static_cast<int32_t>(window->Pos.y + style.FramePadding.y + size * 0.5f);
    // Hovering comes first and is enough for the overlay to claim the mouse; the button then acts
    // on release, so the press and the release each need a frame.
    Frame(x, y, false);
    EXPECT_TRUE(DebugOverlay_WantsMouse());
    Frame(x, y, true);
    Frame(x, y, false);
    EXPECT_EQ(DebugOverlay_WindowMask, DebugOverlay_ShownBit);
    // Hidden, the overlay takes nothing, whatever its last frame asked.
    Frame(x, y, false);
    // No frame runs between this write and the queries, so they must look at the mask itself and
    // not only at what the library last asked for.
    DebugOverlay_WindowMask = 0;
    EXPECT_FALSE(DebugOverlay_WantsMouse());
    EXPECT_FALSE(DebugOverlay_WantsKeyboard());
}

} // namespace
