// The overlay's key and pad tables and the reading of one frame's input from
// the engine's input state.

#include "engine/Files/Debug/DebugOverlay_Keys.h"

#include <cmath>
#include <iterator>

#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"

namespace {

// Windows virtual-key codes used below.
constexpr uint32_t VK_Backspace = 0x08, VK_Tab = 0x09, VK_Enter = 0x0D, VK_Pause = 0x13, VK_Escape = 0x1B,
                   VK_Space = 0x20, VK_PageUp = 0x21, VK_PageDown = 0x22, VK_End = 0x23, VK_Home = 0x24,
                   VK_Left = 0x25, VK_Up = 0x26, VK_Right = 0x27, VK_Down = 0x28, VK_PrintScreen = 0x2C,
                   VK_Insert = 0x2D, VK_Delete = 0x2E, VK_0 = 0x30, VK_9 = 0x39, VK_A = 0x41, VK_Z = 0x5A,
                   VK_LeftWin = 0x5B, VK_RightWin = 0x5C, VK_Numpad0 = 0x60, VK_Numpad9 = 0x69,
                   VK_Multiply = 0x6A, VK_Add = 0x6B, VK_Subtract = 0x6D, VK_Decimal = 0x6E, VK_Divide = 0x6F,
                   VK_F1 = 0x70, VK_F12 = 0x7B, VK_LeftShift = 0xA0, VK_RightShift = 0xA1, VK_LeftCtrl = 0xA2,
                   VK_RightCtrl = 0xA3, VK_LeftAlt = 0xA4, VK_RightAlt = 0xA5, VK_Semicolon = 0xBA,
                   VK_Equal = 0xBB, VK_Comma = 0xBC, VK_Minus = 0xBD, VK_Period = 0xBE, VK_Slash = 0xBF,
                   VK_Grave = 0xC0, VK_LeftBracket = 0xDB, VK_Backslash = 0xDC, VK_RightBracket = 0xDD,
                   VK_Apostrophe = 0xDE;
// The generic codes, without left or right. They serve only to read the modifier states and have
// no row in NamedKeys, so they map to no overlay key. They are signed because IO_KeyDown is called
// with them directly.
constexpr int32_t VK_Shift = 16, VK_Control = 17, VK_Alt = 18;

// One row of the search list for keys whose codes do not run in step with the overlay's own
// numbering.
struct KeyPair {
    uint32_t virtualKey;
    OverlayKey key;
};

// Digits, letters, the numeric pad's digits and F1 to F12 are missing on purpose:
// DebugOverlay_MapVirtualKey works them out by range before it searches here. Each code appears
// once, so the order of the rows does not matter.
constexpr KeyPair NamedKeys[] = {
    {VK_Backspace, OverlayKey_Backspace},     {VK_Tab, OverlayKey_Tab},
    {VK_Enter, OverlayKey_Enter},             {VK_Pause, OverlayKey_Pause},
    {VK_Escape, OverlayKey_Escape},           {VK_Space, OverlayKey_Space},
    {VK_PageUp, OverlayKey_PageUp},           {VK_PageDown, OverlayKey_PageDown},
    {VK_End, OverlayKey_End},                 {VK_Home, OverlayKey_Home},
    {VK_Left, OverlayKey_LeftArrow},          {VK_Up, OverlayKey_UpArrow},
    {VK_Right, OverlayKey_RightArrow},        {VK_Down, OverlayKey_DownArrow},
    {VK_PrintScreen, OverlayKey_PrintScreen}, {VK_Insert, OverlayKey_Insert},
    {VK_Delete, OverlayKey_Delete},           {VK_LeftWin, OverlayKey_LeftSuper},
    {VK_RightWin, OverlayKey_RightSuper},     {VK_Multiply, OverlayKey_KeypadMultiply},
    {VK_Add, OverlayKey_KeypadAdd},           {VK_Subtract, OverlayKey_KeypadSubtract},
    {VK_Decimal, OverlayKey_KeypadDecimal},   {VK_Divide, OverlayKey_KeypadDivide},
    {VK_LeftShift, OverlayKey_LeftShift},     {VK_RightShift, OverlayKey_RightShift},
    {VK_LeftCtrl, OverlayKey_LeftCtrl},       {VK_RightCtrl, OverlayKey_RightCtrl},
    {VK_LeftAlt, OverlayKey_LeftAlt},         {VK_RightAlt, OverlayKey_RightAlt},
    {VK_Semicolon, OverlayKey_Semicolon},     {VK_Equal, OverlayKey_Equal},
    {VK_Comma, OverlayKey_Comma},             {VK_Minus, OverlayKey_Minus},
    {VK_Period, OverlayKey_Period},           {VK_Slash, OverlayKey_Slash},
    {VK_Grave, OverlayKey_GraveAccent},       {VK_LeftBracket, OverlayKey_LeftBracket},
    {VK_Backslash, OverlayKey_Backslash},     {VK_RightBracket, OverlayKey_RightBracket},
    {VK_Apostrophe, OverlayKey_Apostrophe},
};

// Script gamepad constants.
constexpr int32_t Pad_Face1 = 32769, Pad_Face2 = 32770, Pad_Face3 = 32771, Pad_Face4 = 32772,
                  Pad_ShoulderL = 32773, Pad_ShoulderR = 32774, Pad_TriggerL = 32775, Pad_TriggerR = 32776,
                  Pad_Select = 32777, Pad_Start = 32778, Pad_StickL = 32779, Pad_StickR = 32780, Pad_Up = 32781,
                  Pad_Down = 32782, Pad_Left = 32783, Pad_Right = 32784, Pad_AxisLH = 32785, Pad_AxisLV = 32786,
                  Pad_AxisRH = 32787, Pad_AxisRV = 32788;

// Each gamepad key of the overlay has exactly one row, so a pass over the table sets them all. A
// stick axis takes two rows, one for each side of 0, and the triggers are read as plain buttons.
constexpr OverlayPadInput PadTable[] = {
    {OverlayKey_GamepadStart, Pad_Start, 0},          {OverlayKey_GamepadBack, Pad_Select, 0},
    {OverlayKey_GamepadFaceLeft, Pad_Face3, 0},       {OverlayKey_GamepadFaceRight, Pad_Face2, 0},
    {OverlayKey_GamepadFaceUp, Pad_Face4, 0},         {OverlayKey_GamepadFaceDown, Pad_Face1, 0},
    {OverlayKey_GamepadDpadLeft, Pad_Left, 0},        {OverlayKey_GamepadDpadRight, Pad_Right, 0},
    {OverlayKey_GamepadDpadUp, Pad_Up, 0},            {OverlayKey_GamepadDpadDown, Pad_Down, 0},
    {OverlayKey_GamepadL1, Pad_ShoulderL, 0},         {OverlayKey_GamepadR1, Pad_ShoulderR, 0},
    {OverlayKey_GamepadL2, Pad_TriggerL, 0},          {OverlayKey_GamepadR2, Pad_TriggerR, 0},
    {OverlayKey_GamepadL3, Pad_StickL, 0},            {OverlayKey_GamepadR3, Pad_StickR, 0},
    {OverlayKey_GamepadLStickLeft, Pad_AxisLH, -1},   {OverlayKey_GamepadLStickRight, Pad_AxisLH, 1},
    {OverlayKey_GamepadLStickUp, Pad_AxisLV, -1},     {OverlayKey_GamepadLStickDown, Pad_AxisLV, 1},
    {OverlayKey_GamepadRStickLeft, Pad_AxisRH, -1},   {OverlayKey_GamepadRStickRight, Pad_AxisRH, 1},
    {OverlayKey_GamepadRStickUp, Pad_AxisRV, -1},     {OverlayKey_GamepadRStickDown, Pad_AxisRV, 1},
};

} // namespace

// The slot is written only when a pad is returned, so the caller's value stays as it was on null.
CGamepadDevice* DebugOverlay_ChoosePad(int32_t gamepadIndex, int32_t* slot)
{
    const int32_t count = Gamepad_GetCount();
    for (int32_t i = 0; i < count; ++i) {
        // A chosen index is strict: if that slot is empty or its pad is not connected, the result
        // is null and no other pad steps in. An index at or beyond the count matches nothing.
        if (gamepadIndex != -1 && i != gamepadIndex) continue;
        CGamepadDevice* pad = Gamepad_Get(i);
        if (pad == nullptr || !pad->IsConnected()) continue;
        *slot = i;
        return pad;
    }
    return nullptr;
}

// The slot must be the one the pad was found at, because the script constants are mapped to the
// pad's own buttons and axes by slot.
void DebugOverlay_ReadPad(OverlayInputFrame* frame, CGamepadDevice* pad, int32_t slot)
{
    for (const OverlayPadInput& input : PadTable) {
        bool down = false;
        if (input.direction == 0) {
            down = pad->IsButtonDown(Gamepad_MapButton(slot, input.constant));
        } else {
            float value = pad->GetAxisValue(Gamepad_MapAxis(slot, input.constant));
            // Written as a negated test so that a value that is not a number also becomes 0.
            if (!(std::fabs(value) > DebugOverlay_StickDeadZone)) value = 0.0f;
            // At most one of an axis's two rows is down: -0.4 presses the -1 row and releases the
            // +1 row, while 0.05 has become 0 and releases both.
            down = input.direction < 0 ? value < 0.0f : value > 0.0f;
        }
        // Written for released inputs too, so a key never keeps an earlier state.
        frame->keys[input.key] = down;
    }
}

OverlayKey DebugOverlay_MapVirtualKey(uint32_t vk)
{
    // The four ranges rely on the overlay's keys being consecutive in the same order as the codes:
    // 0x43 is two past 0x41 and gives OverlayKey_A + 2, and 0x74 gives OverlayKey_F1 + 4. A key
    // inserted inside one of those runs of the enum would shift every later one.
    if (vk >= VK_0 && vk <= VK_9) return static_cast<OverlayKey>(OverlayKey_0 + (vk - VK_0));
    if (vk >= VK_A && vk <= VK_Z) return static_cast<OverlayKey>(OverlayKey_A + (vk - VK_A));
    if (vk >= VK_Numpad0 && vk <= VK_Numpad9) return static_cast<OverlayKey>(OverlayKey_Keypad0 + (vk - VK_Numpad0));
    if (vk >= VK_F1 && vk <= VK_F12) return static_cast<OverlayKey>(OverlayKey_F1 + (vk - VK_F1));
    for (const KeyPair& pair : NamedKeys) {
        if (pair.virtualKey == vk) return pair.key;
    }
    return OverlayKey_None;
}

const OverlayPadInput* DebugOverlay_PadTable(int32_t* count)
{
    *count = static_cast<int32_t>(std::size(PadTable));
    // The table is constant and lives as long as the program, so the caller may keep the pointer
    // and must not free it.
    return PadTable;
}

// Fills the frame in one pass, with the keyboard before the pad. The scale divides sizes and
// positions, so it must not be 0.
void DebugOverlay_ReadInput(OverlayInputFrame* frame, float scale, bool gamepadNavigation, int32_t gamepadIndex)
{
    const GR_DeviceRecord& device = GR_Device();
    // Size and mouse position are divided by the same scale, so they stay in step: at scale 2 a
    // width of 1920 becomes 960, and a mouse at 960 lands on 480, still the middle.
    frame->displayWidth = static_cast<float>(device.displayWidth) / scale;
    frame->displayHeight = static_cast<float>(device.displayHeight) / scale;
    // The clock's value is divided by a million to give seconds, so 20000 becomes 0.02. The
    // division is done in double and only the result is narrowed.
    frame->deltaTime = static_cast<float>(static_cast<double>(MainLoop_GetDeltaTime()) / 1000000.0);
    frame->mouseX = static_cast<float>(IO_GetDeviceX(0)) / scale;
    frame->mouseY = static_cast<float>(IO_GetDeviceY(0)) / scale;
    // The engine counts buttons from 1 and the frame from 0, hence the shift by one.
    for (int32_t b = 0; b < 3; ++b) frame->mouseDown[b] = IO_ButtonDown(b + 1, 0);
    frame->wheelX = IO_GetWheelDeltaX(0);
    frame->wheelY = IO_GetWheelDeltaY(0);

    // This clears the gamepad keys as well, so they read as released when no pad is used below.
    for (bool& key : frame->keys) key = false;
    // The four modifier flags are not reset here. When no key is down they keep what the frame
    // held before, and this flag staying false tells the reader so.
    frame->modifiersSent = false;
    for (int32_t code = 0; code < 256; ++code) {
        const bool down = IO_KeyDown(code);
        if (down) {
            // Any key that is down triggers this, even one that maps to no overlay key, such as
            // the generic Shift. Further keys in the same frame read the same states again.
            frame->ctrl = IO_KeyDown(VK_Control);
            frame->shift = IO_KeyDown(VK_Shift);
            frame->alt = IO_KeyDown(VK_Alt);
            frame->super = IO_KeyDown(static_cast<int32_t>(VK_LeftWin)) || IO_KeyDown(static_cast<int32_t>(VK_RightWin));
            frame->modifiersSent = true;
        }
        const OverlayKey key = DebugOverlay_MapVirtualKey(static_cast<uint32_t>(code));
        // No two codes map to the same overlay key, so a later code that is up cannot undo an
        // earlier one that is down.
        if (key != OverlayKey_None) frame->keys[key] = down;
    }

    frame->hasGamepad = false;
    // Both conditions come before the search for a pad; if either fails, no pad is asked for
    // anything and hasGamepad stays false.
    if (XInput_IsAvailable() && gamepadNavigation) {
        int32_t slot = -1;
        // The slot found here goes on to DebugOverlay_ReadPad, which needs it for the mapping; the
        // starting -1 is never used there, since a returned pad always comes with its slot.
        if (CGamepadDevice* pad = DebugOverlay_ChoosePad(gamepadIndex, &slot)) {
            DebugOverlay_ReadPad(frame, pad, slot);
            frame->hasGamepad = true;
        }
    }
}
