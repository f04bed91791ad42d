/*
 * Maps SDL scancodes to Windows virtual-key codes and back through one table built at compile
 * time. The table holds a single code per scancode, so the sided codes of control, alt and shift,
 * which it cannot express, are handled by switches beside it. Nothing changes at run time, so
 * lookups need no set-up and no locking. In every direction 0 means that there is no match.
 */
#include "host/window/HostKeys.h"

#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace {

// Keys that do not fall into a regular run. Several scancodes may share a code, as Return, Return2
// and keypad Enter share 13, but a scancode should appear once, since a later pair overwrites an
// earlier one.
constexpr std::pair<SDL_Scancode, int32_t> kPairs[] = {
    {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_ESCAPE, 27},       {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},            {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},       {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_NONUSHASH, 220},   {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},   {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},       {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_SCROLLLOCK, 145},  {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},        {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_END, 35},          {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},            {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_MINUS, 109},    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},      {SDL_SCANCODE_KP_0, 96},         {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_NONUSBACKSLASH, 226}, {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_HELP, 47},          {SDL_SCANCODE_MENU, 93},         {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_MUTE, 173},         {SDL_SCANCODE_VOLUMEUP, 175},    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_KP_COMMA, 110},     {SDL_SCANCODE_LANG1, 21},        {SDL_SCANCODE_LANG2, 25},
    {SDL_SCANCODE_SYSREQ, 44},        {SDL_SCANCODE_CANCEL, 3},        {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_PRIOR, 33},         {SDL_SCANCODE_RETURN2, 13},      {SDL_SCANCODE_SEPARATOR, 108},
    {SDL_SCANCODE_LCTRL, 17},         {SDL_SCANCODE_LSHIFT, 16},       {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_LGUI, 91},          {SDL_SCANCODE_RCTRL, 17},        {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_RALT, 18},          {SDL_SCANCODE_RGUI, 92},         {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},    {SDL_SCANCODE_AUDIOSTOP, 178},   {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_AUDIOMUTE, 173},    {SDL_SCANCODE_MEDIASELECT, 181}, {SDL_SCANCODE_MAIL, 180},
    {SDL_SCANCODE_CALCULATOR, 183},   {SDL_SCANCODE_COMPUTER, 182},    {SDL_SCANCODE_AC_SEARCH, 170},
    {SDL_SCANCODE_AC_HOME, 172},      {SDL_SCANCODE_AC_BACK, 166},     {SDL_SCANCODE_AC_FORWARD, 167},
    {SDL_SCANCODE_AC_STOP, 169},      {SDL_SCANCODE_AC_REFRESH, 168},  {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_SLEEP, 95},
};

// Starts from all zeros, so a scancode that nothing below fills in reads as "no key". The loops
// rely on SDL numbering each run of keys without gaps.
constexpr std::array<int32_t, SDL_NUM_SCANCODES> BuildTable()
{
    std::array<int32_t, SDL_NUM_SCANCODES> table{};
    // Virtual-key codes of letters are the ASCII capitals: A is 65 and Z is 90, whatever the shift
    // state.
    for (int32_t i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = 'A' + i;
    // The digit row runs 1..9 then 0.
    for (int32_t i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = '1' + i;
    // Set apart because SDL puts 0 after 9, while the character '0' comes before '1'.
    table[SDL_SCANCODE_0] = '0';
    // F1 to F12 become 112 to 123. F13 to F24 carry on with 124 to 135 but need their own loop, as
    // their scancodes do not follow on from F12.
    for (int32_t i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = 112 + i;
    for (int32_t i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = 124 + i;
    // Keypad 1..9 then 0, as numbers (numeric pad codes 97..105, 96).
    for (int32_t i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = 97 + i;
    // Keypad 0 gets its 96 here. The pairs are written last, so they win over the runs above.
    for (const auto& [scancode, key] : kPairs) table[scancode] = key;
    return table;
}

constexpr std::array<int32_t, SDL_NUM_SCANCODES> kTable = BuildTable();

} // namespace

int32_t HostKeys_ScancodeToVirtualKey(int32_t scancode)
{
    // Checked before the cast, since a negative value would turn into a huge index.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kTable[static_cast<size_t>(scancode)];
}

// Shift is not listed, so either shift key yields only its generic code 16 in the key translation.
int32_t HostKeys_SideVirtualKey(int32_t scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LCTRL: return VirtualKey_LeftControl;
    case SDL_SCANCODE_RCTRL: return VirtualKey_RightControl;
    case SDL_SCANCODE_LALT: return VirtualKey_LeftAlt;
    case SDL_SCANCODE_RALT: return VirtualKey_RightAlt;
    default: return 0;
    }
}

// The reverse lookup. Sided codes go first because the table stores just the generic 16, 17 and 18
// for both sides, and a search for a sided code would not lead to its key.
int32_t HostKeys_VirtualKeyToScancode(int32_t virtualKey)
{
    switch (virtualKey) {
    case VirtualKey_LeftShift: return SDL_SCANCODE_LSHIFT;
    case VirtualKey_RightShift: return SDL_SCANCODE_RSHIFT;
    case VirtualKey_LeftControl: return SDL_SCANCODE_LCTRL;
    case VirtualKey_RightControl: return SDL_SCANCODE_RCTRL;
    case VirtualKey_LeftAlt: return SDL_SCANCODE_LALT;
    case VirtualKey_RightAlt: return SDL_SCANCODE_RALT;
    default: break;
    }
    // 0 marks empty table entries and so names no key.
    if (virtualKey <= 0) return 0;
    // Where scancodes share a code, the lowest one wins: 13 gives Return rather than keypad Enter,
    // and 16 gives left shift.
    for (int32_t s = 0; s < SDL_NUM_SCANCODES; ++s) {
        if (kTable[static_cast<size_t>(s)] == virtualKey) return s;
    }
    return 0;
}

// These keys produce no SDL text input, so their characters have to come from the key press. Only
// the scancode counts; modifiers are not considered.
char16_t HostKeys_ControlCharacter(int32_t scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: return u'\b';
    case SDL_SCANCODE_TAB: return u'\t';
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return u'\r';
    case SDL_SCANCODE_ESCAPE: return 27;
    default: return 0;
    }
}
