// Keyboard, mouse and touch state: the window-message handlers, the frame's
// step, and the queries and clearing operations over the step copy.

#include "engine/Files/IO/InputState.h"

#include <cstring>
#include <string_view>

#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/IO/IO_InputRecorder.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/IO/IO_MouseInjection.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/input/KeyboardSystem.h"
#include "host/os/TextConvert.h"
#include "host/window/WindowSystem.h"

// Slots 0..9 double as device numbers: the slot the mouse takes is also the device whose position,
// contact and button flags it drives.
TouchSlot g_TouchSlots[TouchSlot_Count];

namespace {

constexpr int32_t VirtualKey_Shift = 16;
constexpr int32_t VirtualKey_LeftShift = 160;
constexpr int32_t VirtualKey_RightShift = 161;
constexpr int32_t TouchState_Moved = 2;
constexpr int32_t TouchState_WentDown = 3;
// The mouse's own pointer id in the touch table.
constexpr int32_t TouchPointer_Mouse = 0;

// Holds two copies of the input. The handlers write the message side as messages arrive, and
// IO_StartStep carries it into the step side once a frame, so key and button queries do not change
// when a message arrives midway.
IO_InputState State;
// Set from outside and not freed here; while it is null, HeldPhysically reports no key as held.
HostKeyboard* Keyboard = nullptr;
// Room for 1,024 code points of up to 4 bytes each, and the terminator.
char InputStringBuffer[IO_TextMaxChars * 4 + 1];

// Pointer id 0 means the mouse, so an idle slot gets -1 rather than 0.
void ClearTouchTable()
{
    for (TouchSlot& slot : g_TouchSlots) slot = TouchSlot{0, 0, 0, 0, -1};
}

struct TouchTableInit {
    TouchTableInit() { ClearTouchTable(); }
} const TouchTableInitialiser;

bool Active(const TouchSlot& slot) { return (slot.state & TouchSlot_Active) != 0; }

bool KeyRange(int32_t key) { return IO_ValidKey(key); }

// A code through the key map; -1 when the result is not a key.
int32_t MapKey(int32_t key)
{
    // IO_SetKeyMap stores codes unchecked, so the result is tested here. The unsigned cast covers
    // both bounds: -1 becomes 4294967295 and fails, so a key mapped to -1 is ignored by the key
    // handlers.
    const int32_t mapped = IO_GetKeyMap(key);
    return static_cast<uint32_t>(mapped) <= 255u ? mapped : -1;
}

void ClearKeyboard(IO_KeyboardCopy& keys, bool keepText)
{
    std::memset(keys.down, 0, sizeof(keys.down));
    std::memset(keys.released, 0, sizeof(keys.released));
    std::memset(keys.pressed, 0, sizeof(keys.pressed));
    keys.key = 0;
    keys.lastKey = 0;
    keys.lastChar = 0;
    // Ending the text at index 0 is enough, since its readers stop at the first 0.
    if (!keepText) {
        keys.text[0] = 0;
    }
}

void ClearMessageMouse()
{
    IO_MessageCopy& m = State.message;
    m.mouseLastButton = 0;
    m.mouseButton = 0;
    std::memset(m.buttonDown, 0, sizeof(m.buttonDown));
    std::memset(m.buttonPressed, 0, sizeof(m.buttonPressed));
    std::memset(m.buttonReleased, 0, sizeof(m.buttonReleased));
    m.wheelUp = 0;
    m.wheelDown = 0;
}

// The device's position and wheel deltas stay as they are.
void ClearStepDevice(int32_t device)
{
    IO_StepCopy& s = State.step;
    s.mouseLastButton[device] = 0;
    s.mouseButton[device] = 0;
    for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
        const int32_t i = IO_ButtonSlot(device, b);
        s.buttonDown[i] = 0;
        s.buttonPressed[i] = 0;
        s.buttonReleased[i] = 0;
    }
    s.wheelUp[device] = 0;
    s.wheelDown[device] = 0;
}

// The first of the touch slots 0..9 the predicate holds for, -1 when none.
template <typename Predicate>
int32_t FindMouseSlot(Predicate predicate)
{
    // Searches only the slots that are also devices, so the result can index the contact words and
    // the step's device arrays.
    for (int32_t i = 0; i < IO_DeviceCount; ++i) {
        if (predicate(g_TouchSlots[i])) return i;
    }
    return -1;
}

bool HeldPhysically(int32_t key)
{
    return Keyboard != nullptr && (Keyboard->KeyState(key) & HostKeyState_Held) != 0;
}

// The sided shift keys come from the system's key state: the key messages
// only carry the generic shift code.
void UpdateSidedShift(int32_t key)
{
    IO_KeyboardCopy& m = State.message.keys;
    const bool physical = HeldPhysically(key);
    // The step still holds the previous frame here, because IO_StartStep calls this before copying
    // the down bytes.
    const bool was = State.step.keys.down[key] != 0;
    // The system and the generic shift message must agree. A key newly held gets a press; while it
    // stays held only down remains, so the press lasts one frame.
    if (physical && m.down[VirtualKey_Shift] == 1) {
        m.down[key] = 1;
        m.released[key] = 0;
        m.pressed[key] = physical != was ? 1 : 0;
    } else {
        m.down[key] = 0;
        m.pressed[key] = 0;
        m.released[key] = physical != was ? 1 : 0;
    }
}

// The cursor as the operating system has it, when the game's window is the
// one in front and the position can be read.
bool CursorFromSystem(int32_t* x, int32_t* y)
{
    // On failure x and y are left untouched, so the caller's message position stands.
    if (!Window_Exists() || !Window_HasFocus()) return false;
    HostWindowSystem* host = Window_GetHostSystem();
    if (host == nullptr) return false;
    int32_t gx = 0;
    int32_t gy = 0;
    if (!host->GlobalMouse(&gx, &gy)) return false;
    // The result is relative to the window's corner: a cursor at 500 with the window at 300 gives
    // 200. The subtraction is done in 64 bits so that it cannot overflow.
    const HostRect rect = host->GetRect();
    *x = static_cast<int32_t>(static_cast<int64_t>(gx) - rect.x);
    *y = static_cast<int32_t>(static_cast<int64_t>(gy) - rect.y);
    return true;
}

// The reverse of IO_StartStep: the message side takes over the step's keys and device 0's buttons
// and wheel, replacing what messages had stored. The mouse position is not copied.
void CopyStepToMessage()
{
    IO_MessageCopy& m = State.message;
    const IO_StepCopy& s = State.step;
    m.keys = s.keys;
    m.mouseLastButton = s.mouseLastButton[0];
    m.mouseButton = s.mouseButton[0];
    for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
        m.buttonDown[b - 1] = s.buttonDown[IO_ButtonSlot(0, b)];
        m.buttonReleased[b - 1] = s.buttonReleased[IO_ButtonSlot(0, b)];
        m.buttonPressed[b - 1] = s.buttonPressed[IO_ButtonSlot(0, b)];
    }
    m.wheelUp = s.wheelUp[0];
    m.wheelDown = s.wheelDown[0];
    m.wheelDeltaX = s.wheelDeltaX[0];
    m.wheelDeltaY = s.wheelDeltaY[0];
}

// Puts the mouse on the touch slot it holds (the first of 0..9 with pointer
// id 0) and hands that slot's device the button presses and releases of the
// messages; a touch in slot 0 keeps the mouse off every device.
void StepMouseSlot()
{
    IO_StepCopy& s = State.step;
    const IO_MessageCopy& m = State.message;
    // Active is tested as well because a slot the mouse has let go of keeps pointer id 0.
    int32_t h = FindMouseSlot([](const TouchSlot& slot) { return Active(slot) && slot.pointerId == TouchPointer_Mouse; });
    if (h >= 0) {
        g_TouchSlots[h].x = s.cursorX;
        g_TouchSlots[h].y = s.cursorY;
        g_TouchSlots[h].state = TouchSlot_Active | TouchState_Moved;
    } else {
        if (Active(g_TouchSlots[0]) && g_TouchSlots[0].pointerId != TouchPointer_Mouse) return;
        h = 0;
    }
    // When the mouse holds no slot, h is 0, so device 0 follows the cursor even with no button
    // down.
    s.x[h] = s.cursorX;
    s.y[h] = s.cursorY;
    for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
        if (m.buttonPressed[b - 1] != 0) s.buttonPressed[IO_ButtonSlot(h, b)] = 1;
        if (m.buttonReleased[b - 1] != 0) s.buttonReleased[IO_ButtonSlot(h, b)] = 1;
    }
}

// Button 1 of every device follows its primary contact.
void StepContacts()
{
    IO_StepCopy& s = State.step;
    for (int32_t d = 0; d < IO_DeviceCount; ++d) {
        uint32_t c = State.contact[d];
        // The XOR leaves the bits that differ from the last step: up then down gives a press, down
        // twice only down, and down then up a release.
        const uint32_t changed = c ^ State.previousContact[d];
        const int32_t i = IO_ButtonSlot(d, 1);
        if ((c & IO_Contact_Down) != 0) {
            s.buttonDown[i] = 1;
            if ((changed & IO_Contact_Down) != 0) s.buttonPressed[i] = 1;
        } else {
            s.buttonDown[i] = 0;
            // IO_ClearMouseButton sets the skip bit, so a button cleared by a call ends without a
            // release.
            if ((changed & IO_Contact_Down) != 0 && (changed & IO_Contact_SkipRelease) == 0) s.buttonReleased[i] = 1;
        }
        // The skip bit lasts one step and is never stored in previousContact, so whenever it is
        // set it also shows in changed.
        c &= ~IO_Contact_SkipRelease;
        State.contact[d] = c;
        State.previousContact[d] = c;
    }
}

// Start of IO_Update: the flags that last one frame go.
void ClearFrameFlags()
{
    // Must come before the step is filled: IO_StartStep only adds to the pressed and released
    // flags of keys, so any left here would last longer than one frame.
    IO_StepCopy& s = State.step;
    std::memset(s.keys.pressed, 0, sizeof(s.keys.pressed));
    std::memset(s.keys.released, 0, sizeof(s.keys.released));
    std::memset(s.buttonPressed, 0, sizeof(s.buttonPressed));
    std::memset(s.buttonReleased, 0, sizeof(s.buttonReleased));
    std::memset(s.wheelUp, 0, sizeof(s.wheelUp));
    std::memset(s.wheelDown, 0, sizeof(s.wheelDown));
}

template <typename Check>
bool CheckAnyButton(int32_t button, int32_t device, Check check)
{
    // -1 asks whether any button passes the check, 0 whether none does. With only button 2 held,
    // IO_CheckButton gives true for -1 and false for 0. An invalid device fails each check, so 0
    // gives true there.
    if (button == 0 || button == -1) {
        bool any = false;
        for (int32_t b = 1; b <= IO_ButtonCount && !any; ++b) any = check(b, device);
        return button == 0 ? !any : any;
    }
    return IO_ValidButton(button) && check(button, device);
}

bool HighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool LowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

IO_InputState& IO_State() { return State; }

void IO_SetHostKeyboard(HostKeyboard* keyboard) { Keyboard = keyboard; }
HostKeyboard* IO_GetHostKeyboard() { return Keyboard; }

// ---- start and end ------------------------------------------------------------------

void IO_Init()
{
    // A game started again in the same process (the test suites do) must
    // not find the last game's pointers: a mouse left in another slot would
    // keep device 0 from following the cursor.
    ClearTouchTable();
    IO_VirtualKeys_ClearSnapshot();
    IO_Clear();
    IO_ResetKeyMap();
    // Makes the first step start from the step side's keys, so key messages that came in before it
    // are dropped.
    State.writeBack = true;
    IO_RawRecord_Open();
    IO_VirtualKeys_Create();
}

void IO_ReadOptions(const char*) {}

void IO_Shutdown()
{
    Gamepad_Shutdown();
    IO_RawRecord_Close();
    IO_VirtualKeys_Free();
    IO_ReleaseInjectedKeys();
    IO_ReleaseInjectedButtons();
}

// ---- the frame --------------------------------------------------------------------------

void IO_Update()
{
    ClearFrameFlags();
    // In playback the recorded frame takes the place of live input: IO_StartStep, the gamepad poll
    // and the virtual keys are all passed over.
    if (IO_RawRecord_IsPlayback()) {
        IO_RawRecord_ReadFrame(State.step);
        // A record holds the cursor, not the devices' places: the mouse's
        // device and its movement follow the recorded cursor, as they
        // followed the window's while the run was recorded.
        State.step.x[0] = State.step.cursorX;
        State.step.y[0] = State.step.cursorY;
        Window_UpdateMouseMovement(State.step.cursorX, State.step.cursorY);
        return;
    }
    // The order matters: IO_StartStep overwrites the down bytes, so virtual keys, which press keys
    // in the step copy, must come after it. The frame is recorded last so that it includes them.
    IO_StartStep();
    Window_UpdateMouseMovement(State.step.cursorX, State.step.cursorY);
    Gamepad_Poll();
    IO_UpdateVirtualKeys();
    IO_RecorderFrame();
    IO_RawRecord_WriteFrame(State.step);
}

void IO_StartStep()
{
    IO_MessageCopy& m = State.message;
    IO_StepCopy& s = State.step;

    // One-time write-back, done before anything is read from the message side.
    if (State.writeBack) {
        State.writeBack = false;
        CopyStepToMessage();
    }

    // These calls compare against the last frame's step and write to the message side, so they
    // must precede the copies below.
    UpdateSidedShift(VirtualKey_LeftShift);
    UpdateSidedShift(VirtualKey_RightShift);

    s.keys.lastChar = m.keys.lastChar;
    if (State.textChanged) {
        // Every write of the message text lies before or at its terminator.
        const int32_t used = State.textLength < IO_TextCapacity ? State.textLength + 1 : IO_TextCapacity;
        std::memcpy(s.keys.text, m.keys.text, sizeof(uint32_t) * static_cast<size_t>(used));
        State.textChanged = false;
    }
    s.keys.lastKey = m.keys.lastKey;
    s.keys.key = m.keys.key;
    // Down is replaced outright, so a key held only in the step copy has to be set again every
    // frame.
    std::memcpy(s.keys.down, m.keys.down, sizeof(s.keys.down));
    // A set message byte sets the step byte; step bytes are never cleared
    // here. The bytes are 0 or 1, so this is an OR, which the compiler
    // does a vector at a time.
    for (int32_t k = 0; k < IO_KeyCount; ++k) {
        s.keys.pressed[k] |= m.keys.pressed[k];
        s.keys.released[k] |= m.keys.released[k];
    }
    s.mouseLastButton[0] = m.mouseLastButton;
    s.mouseButton[0] = m.mouseButton;
    // For button 1 this value is provisional: StepContacts sets it again from device 0's contact
    // word.
    for (int32_t b = 1; b <= IO_ButtonCount; ++b) s.buttonDown[IO_ButtonSlot(0, b)] = m.buttonDown[b - 1];
    s.wheelUp[0] = m.wheelUp;
    s.wheelDown[0] = m.wheelDown;
    s.wheelDeltaX[0] = m.wheelDeltaX;
    s.wheelDeltaY[0] = m.wheelDeltaY;

    int32_t cursorX = m.mouseX;
    int32_t cursorY = m.mouseY;
    // If the system cannot give a position, the one from the last mouse message is used.
    if ((GameOptions_Get() >> Optn_BitCursorFromOS & 1u) != 0) CursorFromSystem(&cursorX, &cursorY);
    s.cursorX = cursorX;
    s.cursorY = cursorY;

    StepMouseSlot();
    StepContacts();

    // These flags have now been handed over; left set, they would raise the same press again in
    // the next step. The down bytes stay, since they hold until a key or button goes up.
    std::memset(m.keys.pressed, 0, sizeof(m.keys.pressed));
    std::memset(m.keys.released, 0, sizeof(m.keys.released));
    std::memset(m.buttonPressed, 0, sizeof(m.buttonPressed));
    std::memset(m.buttonReleased, 0, sizeof(m.buttonReleased));
    m.wheelUp = 0;
    m.wheelDown = 0;
    m.wheelDeltaX = 0.0f;
    m.wheelDeltaY = 0.0f;
}

// ---- window-message handlers --------------------------------------------------------------

void IO_OnKeyDown(int32_t key, uint32_t, bool repeat)
{
    const int32_t code = MapKey(key);
    if (code < 0) return;
    IO_MessageCopy& m = State.message;
    // Kept so that IO_OnKeyUp can fall back to the key held before this one.
    m.previousKey = m.keys.key;
    m.keys.key = code;
    m.keys.lastKey = code;
    // Auto-repeat messages keep the key down without counting as new presses.
    if (m.keys.down[code] != 1 && !repeat) m.keys.pressed[code] = 1;
    m.keys.down[code] = 1;
}

void IO_OnKeyUp(int32_t key, uint32_t)
{
    const int32_t code = MapKey(key);
    if (code < 0) return;
    IO_MessageCopy& m = State.message;
    if (code == m.keys.key) {
        const int32_t previous = m.previousKey;
        // With A held and then B, releasing B makes A current again. Releasing A after that finds
        // A as its own previous key and gives 0.
        if (KeyRange(previous) && m.keys.down[previous] != 0) {
            m.keys.key = previous == code ? 0 : previous;
        } else {
            m.keys.key = 0;
        }
    }
    // The pressed flag is left alone, so a key tapped between two steps reports both a press and a
    // release with down at 0. An up without a down reports nothing.
    if (m.keys.down[code] != 0) {
        m.keys.down[code] = 0;
        m.keys.released[code] = 1;
    }
}

void IO_OnChar(uint32_t unit)
{
    DebugOverlay_OnChar(unit);
    IO_KeyboardCopy& m = State.message.keys;
    m.lastChar = static_cast<int32_t>(unit);
    int32_t& length = State.textLength;
    // A full text restarts with its last unit at index 0. The test comes before the append, so the
    // length never passes IO_TextMaxChars - 1 here.
    if (length >= IO_TextMaxChars - 1) {
        const uint32_t last = m.text[length - 1];
        std::memset(m.text, 0, sizeof(m.text));
        m.text[0] = last;
        length = 1;
    }
    // Backspace shortens the text; other codes below 32, such as 13 for Enter, change lastChar but
    // not the text.
    if (unit == 8 && m.text[0] != 0) {
        if (length > 0) --length;
    } else if (unit >= 32) {
        m.text[length++] = unit;
    }
    m.text[length] = 0;
    State.textChanged = true;
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    if (!IO_ValidButton(button)) return;
    IO_MessageCopy& m = State.message;
    m.mouseLastButton = button;
    m.mouseButton = button;
    if (m.buttonDown[button - 1] == 0) m.buttonPressed[button - 1] = 1;
    m.buttonDown[button - 1] = 1;
    // Only button 1 also acts as a touch.
    if (button != 1) return;
    // Takes the first free slot: with a finger in slot 0 the mouse gets slot 1 and sets contact 1.
    // When all ten are taken, the click remains a plain button press.
    const int32_t slot = FindMouseSlot([](const TouchSlot& s) { return !Active(s); });
    if (slot < 0) return;
    g_TouchSlots[slot] = TouchSlot{TouchSlot_Active | TouchState_WentDown, x, y, g_TouchSlots[slot].reserved,
                                   TouchPointer_Mouse};
    State.contact[slot] = IO_Contact_Down;
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    if (!IO_ValidButton(button)) return;
    IO_MessageCopy& m = State.message;
    m.mouseButton = 0;
    m.buttonDown[button - 1] = 0;
    // Withdraws a press that no step has read yet, so a click that starts and ends between two
    // steps reports only its release.
    m.buttonPressed[button - 1] = 0;
    m.buttonReleased[button - 1] = 1;
    if (button != 1) return;
    // The slot was picked at press time, so it is found again by the mouse's pointer id.
    const int32_t slot =
        FindMouseSlot([](const TouchSlot& s) { return Active(s) && s.pointerId == TouchPointer_Mouse; });
    if (slot < 0) return;
    g_TouchSlots[slot].x = x;
    g_TouchSlots[slot].y = y;
    g_TouchSlots[slot].state = 0;
    // StepContacts turns this into a button 1 release if the last step saw the contact down.
    State.contact[slot] = 0;
}

void IO_OnWheelUp(bool* handled)
{
    State.message.wheelUp = 1;
    if (handled != nullptr) *handled = true;
}

void IO_OnWheelDown(bool* handled)
{
    State.message.wheelDown = 1;
    if (handled != nullptr) *handled = true;
}

void IO_SetMessageMousePosition(int32_t x, int32_t y)
{
    State.message.mouseX = x;
    State.message.mouseY = y;
}

void IO_SetMessageWheelDelta(float horizontal, float vertical)
{
    State.message.wheelDeltaX = horizontal;
    State.message.wheelDeltaY = vertical;
}

void IO_SetDevicePointer(int32_t device, int32_t x, int32_t y, uint32_t contact)
{
    if (!IO_ValidDevice(device)) return;
    // The position goes straight into the step copy, while the contact waits for StepContacts to
    // compare it with the previous one.
    State.step.x[device] = x;
    State.step.y[device] = y;
    State.contact[device] = contact;
}

// ---- queries and setters ---------------------------------------------------------------------

bool IO_KeyDown(int32_t key) { return KeyRange(key) && State.step.keys.down[key] != 0; }
bool IO_KeyPressed(int32_t key) { return KeyRange(key) && State.step.keys.pressed[key] != 0; }
bool IO_KeyReleased(int32_t key) { return KeyRange(key) && State.step.keys.released[key] != 0; }

bool IO_ButtonDown(int32_t button, int32_t device)
{
    return IO_ValidButton(button) && IO_ValidDevice(device) &&
           State.step.buttonDown[IO_ButtonSlot(device, button)] != 0;
}

bool IO_ButtonPressed(int32_t button, int32_t device)
{
    return IO_ValidButton(button) && IO_ValidDevice(device) &&
           State.step.buttonPressed[IO_ButtonSlot(device, button)] != 0;
}

bool IO_ButtonReleased(int32_t button, int32_t device)
{
    return IO_ValidButton(button) && IO_ValidDevice(device) &&
           State.step.buttonReleased[IO_ButtonSlot(device, button)] != 0;
}

bool IO_WheelUp(int32_t device) { return IO_ValidDevice(device) && State.step.wheelUp[device] != 0; }
bool IO_WheelDown(int32_t device) { return IO_ValidDevice(device) && State.step.wheelDown[device] != 0; }
float IO_GetWheelDeltaX(int32_t device) { return IO_ValidDevice(device) ? State.step.wheelDeltaX[device] : 0.0f; }
float IO_GetWheelDeltaY(int32_t device) { return IO_ValidDevice(device) ? State.step.wheelDeltaY[device] : 0.0f; }

int32_t IO_GetKey() { return State.step.keys.key; }

void IO_SetKey(int32_t value)
{
    // Only the step side is set, so the next IO_StartStep replaces the value with the message
    // side's key.
    if (static_cast<uint32_t>(value) <= 255u) State.step.keys.key = value;
}

int32_t IO_GetLastKey() { return State.step.keys.lastKey; }

void IO_SetLastKey(int32_t value)
{
    // Both sides are set, so the value survives the next step. Zeroing the message key makes the
    // current key 0 from that step on, unless a key message comes first.
    State.step.keys.lastKey = value;
    State.message.keys.lastKey = value;
    State.message.keys.key = 0;
}

int32_t IO_GetLastChar() { return State.step.keys.lastChar; }

void IO_SetLastChar(int32_t value)
{
    // Keeps the low byte as a signed number: 321 gives 65 and 200 gives -56.
    const int32_t low = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
    State.step.keys.lastChar = low;
    State.message.keys.lastChar = low;
}

int32_t IO_GetMouseButton(int32_t device) { return IO_ValidDevice(device) ? State.step.mouseButton[device] : 0; }

void IO_SetMouseButton(int32_t device, int32_t value)
{
    // Sets the step side only; for device 0 the next IO_StartStep copies the message value over
    // it.
    if (IO_ValidDevice(device) && IO_ValidButton(value)) State.step.mouseButton[device] = value;
}

int32_t IO_GetLastMouseButton(int32_t device)
{
    return IO_ValidDevice(device) ? State.step.mouseLastButton[device] : 0;
}

void IO_SetLastMouseButton(int32_t device, int32_t value)
{
    if (IO_ValidDevice(device) && IO_ValidButton(value)) State.step.mouseLastButton[device] = value;
}

int32_t IO_GetKeyMap(int32_t key) { return KeyRange(key) ? State.keyMap[key] : key; }

void IO_SetKeyMap(int32_t key, int32_t code)
{
    if (KeyRange(key)) State.keyMap[key] = code;
}

// Every key stands for itself until IO_SetKeyMap changes it.
void IO_ResetKeyMap()
{
    for (int32_t k = 0; k < IO_KeyCount; ++k) State.keyMap[k] = k;
}

const char* IO_GetInputString()
{
    // The result lies in one shared buffer that the next call overwrites, so a caller that keeps
    // it must copy it.
    const uint32_t* text = State.step.keys.text;
    char* out = InputStringBuffer;
    // Typed text arrives in UTF-16 units: a surrogate pair is one character.
    for (int32_t i = 0; i < IO_TextCapacity && text[i] != 0; ++i) {
        uint32_t cp = text[i];
        if (HighSurrogate(cp) && i + 1 < IO_TextCapacity && LowSurrogate(text[i + 1])) {
            // The pair D83D DE00 gives 10000 + F400 + 200 = 1F600 in hexadecimal; the extra ++i
            // steps over the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += HostText_EncodeUtf8(static_cast<char32_t>(cp), out);
    }
    *out = '\0';
    return InputStringBuffer;
}

void IO_SetInputString(const char* utf8)
{
    const std::string_view view(utf8 != nullptr ? utf8 : "");
    uint32_t* text = State.step.keys.text;
    int32_t length = 0;
    size_t pos = 0;
    // A character above U+FFFF is stored as one entry here, not as a pair; IO_GetInputString reads
    // both forms. Text beyond IO_TextMaxChars characters is cut off.
    while (pos < view.size() && length < IO_TextMaxChars) {
        const char32_t cp = HostText_DecodeUtf8(view, pos);
        if (cp == 0) break;
        text[length++] = cp;
    }
    text[length] = 0;
    // The length moves along with the text so that IO_OnChar appends to the new text.
    State.textLength = length;
    std::memcpy(State.message.keys.text, text, sizeof(State.step.keys.text));
}

int32_t IO_GetDeviceX(int32_t device) { return IO_ValidDevice(device) ? State.step.x[device] : 0; }
int32_t IO_GetDeviceY(int32_t device) { return IO_ValidDevice(device) ? State.step.y[device] : 0; }

bool IO_CheckButton(int32_t button, int32_t device) { return CheckAnyButton(button, device, IO_ButtonDown); }
bool IO_CheckButtonPressed(int32_t button, int32_t device)
{
    return CheckAnyButton(button, device, IO_ButtonPressed);
}
bool IO_CheckButtonReleased(int32_t button, int32_t device)
{
    return CheckAnyButton(button, device, IO_ButtonReleased);
}

// ---- clearing ----------------------------------------------------------------------------

void IO_Clear()
{
    // Clears the keyboard and text on both sides, but of the devices only device 0; IO_ClearDevice
    // handles the others.
    State.textLength = 0;
    State.textChanged = true;
    ClearKeyboard(State.message.keys, false);
    ClearKeyboard(State.step.keys, false);
    State.step.forcedAnyPressed = 0;
    State.step.forcedAnyReleased = 0;
    State.step.forcedAnyDown = 0;
    ClearMessageMouse();
    ClearStepDevice(0);
    State.contact[0] = 0;
}

void IO_ResetKeyboard()
{
    // Unlike IO_Clear, this keeps the typed text and its length and does not touch the mouse.
    ClearKeyboard(State.message.keys, true);
    ClearKeyboard(State.step.keys, true);
    State.step.forcedAnyPressed = 0;
    State.step.forcedAnyReleased = 0;
    State.step.forcedAnyDown = 0;
}

void IO_ClearDevice(int32_t device)
{
    if (!IO_ValidDevice(device)) return;
    ClearStepDevice(device);
    State.contact[device] = 0;
    // Each step copies device 0's mouse state from the message side, so clearing the step alone
    // would let it come back.
    if (device == 0) ClearMessageMouse();
}

void IO_ClearKey(int32_t key)
{
    if (!KeyRange(key)) return;
    // Both copies must go, as the next step would otherwise bring the key back from the message
    // side.
    for (IO_KeyboardCopy* keys : {&State.message.keys, &State.step.keys}) {
        keys->down[key] = 0;
        keys->pressed[key] = 0;
        keys->released[key] = 0;
    }
}

void IO_ClearMouseButton(int32_t button, int32_t device)
{
    if (!IO_ValidButton(button) || !IO_ValidDevice(device)) return;
    const int32_t i = IO_ButtonSlot(device, button);
    State.step.buttonDown[i] = 0;
    State.step.buttonPressed[i] = 0;
    State.step.buttonReleased[i] = 0;
    if (device == 0) {
        State.message.buttonDown[button - 1] = 0;
        State.message.buttonPressed[button - 1] = 0;
        State.message.buttonReleased[button - 1] = 0;
    }
    // Drops the button's contact bit (button 1 masks 1, button 3 masks 4) and tells the next
    // StepContacts to raise no release for the change.
    State.contact[device] = (State.contact[device] & ~(1u << (button - 1))) | IO_Contact_SkipRelease;
}
