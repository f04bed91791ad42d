/*
 * Tests the lookups between SDL scancodes and Windows virtual-key codes in both directions, and
 * two smaller ones: the sided code of Control and Alt, and the control character an editing key
 * types. In all of them 0 stands for no answer, whether the key has no counterpart or the value is
 * out of range. The reverse lookup isn't an exact inverse, because several scancodes share one
 * code, so a round trip is judged by the code and not by the scancode.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include "host/window/HostKeys.h"

namespace {

// Many cases sit where the two numberings part. SDL puts 0 after 9, in the top row and on the
// keypad, while the virtual keys put it first. F12 and F13 are neighbours as codes (123 and 124)
// but not as scancodes, so one offset can't serve all function keys.
TEST(HostKeys, ScancodesGiveTheVirtualKeyOfTheirUsPosition)
{
    const struct {
        SDL_Scancode scancode;
        int32_t key;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},           {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_0, '0'},           {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_MINUS, 189},       {SDL_SCANCODE_EQUALS, 187},
        {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_SEMICOLON, 186},  {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F12, 123},         {SDL_SCANCODE_F13, 124},
        {SDL_SCANCODE_F24, 135},        {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},       {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEUP, 33},      {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_1, 97},        {SDL_SCANCODE_KP_9, 105},        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_KP_PLUS, 107},    {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_NUMLOCKCLEAR, 144},
        {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},       {SDL_SCANCODE_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, 17},       {SDL_SCANCODE_LALT, 18},         {SDL_SCANCODE_RALT, 18},
        {SDL_SCANCODE_LGUI, 91},        {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_CAPSLOCK, 20},
        {SDL_SCANCODE_UNKNOWN, 0},      {SDL_SCANCODE_POWER, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostKeys_ScancodeToVirtualKey(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
    // Outside the scancode range.
    EXPECT_EQ(HostKeys_ScancodeToVirtualKey(-1), 0);
    // SDL_NUM_SCANCODES is one past the last valid index, so a table of that size must not be read
    // here.
    EXPECT_EQ(HostKeys_ScancodeToVirtualKey(SDL_NUM_SCANCODES), 0);
}

TEST(HostKeys, OnlyControlAndAltHaveASidedSecondCode)
{
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_LCTRL), 162);
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_RCTRL), 163);
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_LALT), 164);
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_RALT), 165);
    // Shift answers 0 because it is sent as the single code 16, with no sided message after it.
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_LSHIFT), 0);
    EXPECT_EQ(HostKeys_SideVirtualKey(SDL_SCANCODE_A), 0);
}

TEST(HostKeys, VirtualKeysFindAScancodeThatProducesThem)
{
    EXPECT_EQ(HostKeys_VirtualKeyToScancode('A'), SDL_SCANCODE_A);
    // Both Shift keys produce 16, and the left one is the answer. The sided codes 160 and 161 are
    // understood in this direction, though the forward lookup never gives them for Shift.
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(16), SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(160), SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(161), SDL_SCANCODE_RSHIFT);
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(163), SDL_SCANCODE_RCTRL);
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(0), 0);
    EXPECT_EQ(HostKeys_VirtualKeyToScancode(255), 0);
    // Every code of the table maps back to a scancode with that code.
    for (int32_t s = 1; s < SDL_NUM_SCANCODES; ++s) {
        const int32_t key = HostKeys_ScancodeToVirtualKey(s);
        if (key == 0) continue;
        // Comparing scancodes would fail for shared codes: right Shift gives 16, 16 gives left
        // Shift, and that gives 16 again, which is what counts.
        EXPECT_EQ(HostKeys_ScancodeToVirtualKey(HostKeys_VirtualKeyToScancode(key)), key) << s;
    }
}

TEST(HostKeys, EditingKeysTypeTheirControlCharacter)
{
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_BACKSPACE), u'\b');
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_TAB), u'\t');
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_RETURN), u'\r');
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_KP_ENTER), u'\r');
    // Escape's character has the same number, 27, as its virtual key.
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_ESCAPE), 27);
    // A letter answers 0 because its character comes from SDL's text event; an answer here would
    // type it twice.
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_A), 0);
    EXPECT_EQ(HostKeys_ControlCharacter(SDL_SCANCODE_DELETE), 0);
}

} // namespace
