/*
 * Turns host window messages into calls of the input handlers and into direct changes of the
 * window state, the touch table and the end-of-game request. ProcessMessages pumps the host first,
 * then handles the messages queued here, then runs queued dialogs; both message sources go through
 * Window_DispatchMessage. Only the main thread pumps, so the button mask and the pumping flag need
 * no lock, while the queue and the quit flag can be used from other threads.
 */
#include "engine/Files/Window/Window_Messages.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/VM/VM_MessagePump.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/OS_Info.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Files/Window/Window_Main.h"

namespace {

std::atomic<bool> QuitReceived{false};
std::mutex PostedMutex;
// Used only while no host is installed, as a host has its own queue; guarded by PostedMutex.
std::vector<HostWindowMessage> Posted;
uint32_t ButtonsDown = 0; // bit b-1 per mouse button held
bool Pumping = false;

void SetCapture(bool capture)
{
    if (LiveWallpaperMode) return;
    HostWindowSystem* host = Window_GetHostSystem();
    if (host != nullptr) host->CaptureMouse(capture);
}

void RequestEndOfGame()
{
    // A pending restart or load yields to the end of the game.
    NewRoomCode.store(NewRoomCode_EndGame);
}

// Takes the lowest free slot. When all are taken the touch is dropped, and its later updates and
// release find no slot and are ignored.
void PointerDown(const HostWindowMessage& m)
{
    for (int32_t i = 0; i < TouchSlot_Count; ++i) {
        TouchSlot& slot = g_TouchSlots[i];
        if ((slot.state & TouchSlot_Active) != 0) continue;
        // The id is cut to 32 bits here and in FindPointer alike, so the two still compare equal.
        slot.pointerId = static_cast<int32_t>(m.pointerId);
        slot.x = m.x;
        slot.y = m.y;
        // A new touch stores 3 beside the active flag and an update stores 2, so a reader can tell
        // the first contact from later movement.
        slot.state = TouchSlot_Active | 3;
        if (i < 10) IO_SetDevicePointer(i, m.x, m.y, 1);
        return;
    }
}

// The slot of an active pointer, -1 when none.
int32_t FindPointer(int64_t id)
{
    for (int32_t i = 0; i < TouchSlot_Count; ++i) {
        const TouchSlot& slot = g_TouchSlots[i];
        if ((slot.state & TouchSlot_Active) != 0 && slot.pointerId == static_cast<int32_t>(id)) return i;
    }
    return -1;
}

void PointerUpdate(const HostWindowMessage& m)
{
    const int32_t i = FindPointer(m.pointerId);
    if (i < 0) return;
    TouchSlot& slot = g_TouchSlots[i];
    slot.x = m.x;
    slot.y = m.y;
    slot.state = TouchSlot_Active | 2;
    if (i < 10) IO_SetDevicePointer(i, m.x, m.y, 1);
}

void PointerUp(const HostWindowMessage& m)
{
    const int32_t i = FindPointer(m.pointerId);
    if (i < 0) return;
    TouchSlot& slot = g_TouchSlots[i];
    slot.x = m.x;
    slot.y = m.y;
    slot.pointerId = -1;
    // Clearing the state frees the slot for the next touch, which may then get the same device
    // number.
    slot.state = 0;
    if (i < 10) IO_SetDevicePointer(i, m.x, m.y, 0);
}

void Resized(int32_t width, int32_t height)
{
    // Empty sizes are ignored, so the last usable size stays in the state.
    if (width <= 0 || height <= 0) return;
    WindowState& state = Window_State();
    // A size the state already holds, for instance one Window_SetSize has just stored, needs no
    // further reset.
    if (width == state.width && height == state.height) return;
    state.width = width;
    state.height = height;
    state.pendingWidth = width;
    state.pendingHeight = height;
    state.sizeChangePending = true;
    // The graphics apply the new back-buffer size before the next frames.
    if (Display_ResetCounter == 0) Display_ResetCounter = 2;
}

} // namespace

void Window_DispatchMessage(const HostWindowMessage& m)
{
    switch (m.type) {
    case HostMessageType::KeyDown: IO_OnKeyDown(m.key, m.mods, m.repeat); break;
    case HostMessageType::KeyUp: IO_OnKeyUp(m.key, m.mods); break;
    case HostMessageType::Char: IO_OnChar(m.unit); break;
    case HostMessageType::MouseDown:
        // Also keeps the shift below in range: buttons 1 to 5 use bits 0 to 4.
        if (m.button < 1 || m.button > 5) break;
        // Capture starts with the first button and ends with the last. Holding buttons 1 and 3
        // gives a mask of 5; releasing 1 leaves 4, so the mouse stays captured until 3 is
        // released.
        if (ButtonsDown == 0) SetCapture(true);
        ButtonsDown |= 1u << (m.button - 1);
        IO_OnMouseDown(m.button, m.x, m.y);
        break;
    case HostMessageType::MouseUp:
        if (m.button < 1 || m.button > 5) break;
        IO_OnMouseUp(m.button, m.x, m.y);
        // The mask may be empty already, as after a focus change; the release has then been
        // reported above, but there is no capture to end.
        if (ButtonsDown != 0) {
            ButtonsDown &= ~(1u << (m.button - 1));
            if (ButtonsDown == 0) SetCapture(false);
        }
        break;
    case HostMessageType::MouseMove: IO_SetMessageMousePosition(m.x, m.y); break;
    case HostMessageType::Wheel: {
        if (m.wheel == 0) break;
        // 120 units make one step: a wheel value of 120 gives 1.0 and -60 gives -0.5. The handlers
        // below run once per message, whatever its size.
        IO_SetMessageWheelDelta(0.0f, static_cast<float>(m.wheel) / 120.0f);
        bool handled = false;
        if (m.wheel > 0) {
            IO_OnWheelUp(&handled);
        } else {
            IO_OnWheelDown(&handled);
        }
        break;
    }
    case HostMessageType::FocusGained:
    case HostMessageType::FocusLost:
        Window_State().hasFocus = m.type == HostMessageType::FocusGained;
        // Keys released while another window has the focus send no key-up here, so held keys would
        // stick without this.
        IO_ResetKeyboard();
        IO_ClearDevice(0);
        if (ButtonsDown != 0) {
            ButtonsDown = 0;
            SetCapture(false);
        }
        break;
    // For this message x and y carry the new width and height.
    case HostMessageType::Resized: Resized(m.x, m.y); break;
    case HostMessageType::Moved:
        Window_State().x = m.x;
        Window_State().y = m.y;
        break;
    // Only the state is written; calling Window_Minimise here would send the command back to the
    // host.
    case HostMessageType::Minimised: Window_State().minimised = true; break;
    case HostMessageType::Restored: Window_State().minimised = false; break;
    case HostMessageType::Close:
        DebugConsole.Output("Window closed: ending the game\n");
        RequestEndOfGame();
        break;
    case HostMessageType::Quit:
        QuitReceived.store(true);
        RequestEndOfGame();
        break;
    case HostMessageType::PointerDown: PointerDown(m); break;
    case HostMessageType::PointerUpdate: PointerUpdate(m); break;
    case HostMessageType::PointerUp: PointerUp(m); break;
    case HostMessageType::DeviceChange:
        Joystick_Detect();
        XInput_DetectPads();
        if (!DirectInput_IsDisabled()) DirectInput_Rescan();
        break;
    case HostMessageType::DisplayChange: break;
    case HostMessageType::Pause: OS_RegisterPauseEvent(); break;
    case HostMessageType::Resume: break;
    }
}

void ProcessMessages()
{
    // The thread test comes first, so Pumping is read only on the main thread. A handler or dialog
    // that pumps again returns here at once.
    if (!IsMainThread() || Pumping) return;
    Pumping = true;
    // A destructor clears the flag however the function is left, an exception included; otherwise
    // one failure would stop pumping for good.
    struct Reset {
        ~Reset() { Pumping = false; }
    } const reset;

    HostWindowSystem* host = Window_GetHostSystem();
    if (host != nullptr) host->PumpEvents(Window_DispatchMessage);
    std::vector<HostWindowMessage> posted;
    {
        const std::lock_guard<std::mutex> lock(PostedMutex);
        // The swap keeps the lock short. Handlers run without it and may post messages themselves,
        // which wait for the next pump; the mutex is not recursive, so posting under the lock
        // would hang.
        posted.swap(Posted);
    }
    for (const HostWindowMessage& m : posted) Window_DispatchMessage(m);
    Dialog_RunQueued();
}

void Window_PostMessage(const HostWindowMessage& message)
{
    HostWindowSystem* host = Window_GetHostSystem();
    if (host != nullptr) {
        host->Post(message);
        return;
    }
    const std::lock_guard<std::mutex> lock(PostedMutex);
    Posted.push_back(message);
}

bool ProcessMessages_QuitReceived() { return QuitReceived.load(); }
void ProcessMessages_ClearQuit() { QuitReceived.store(false); }

namespace {

// The interpreter's long loops reach the pump through the core's own hook;
// the program's start fills it.
const bool InterpreterMessagePumpFilled = (VM_ProcessMessages = ProcessMessages, true);

} // namespace
