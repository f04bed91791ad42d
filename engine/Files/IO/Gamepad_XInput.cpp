// The controller back-end (pad slots 0-3, user slot = pad slot) and the
// gamepads' start-up, frame poll and shutdown.

#include <cmath>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/input/PadSystem.h"

namespace {

// Connects the host's controllers to the first pad slots and drives start-up, the frame poll and
// shutdown for all gamepads. Gamepad_Init starts the host side, Gamepad_CreateXInputPads builds
// the slot table, XInput_DetectPads updates which slots are connected, and Gamepad_Poll copies
// state into the connected pads and sends their motor levels back. Joystick pads follow the
// controller slots in the same table. Controller reads and detection pass through XInput_GateOpen,
// which needs both a started host system and the game's usage bit.
constexpr int32_t ControllerButtons = 16;
constexpr int32_t ControllerAxes = 4;
// Usage-mask bit of the game data that lets controllers be read.
constexpr uint64_t UsageMask_Controllers = 4;
constexpr int32_t LeftTriggerButton = 10;
constexpr int32_t RightTriggerButton = 11;
constexpr double MotorMax = 65535.0;

HostPadSystem* Pads = nullptr;
bool ControllersStarted = false;
bool MissingReported = false;

struct Subtype {
    HostPadType type;
    const char* text;
};

constexpr Subtype Descriptions[] = {
    {HostPadType::Gamepad, "XInput STANDARD GAMEPAD"}, {HostPadType::Wheel, "XInput WHEEL"},
    {HostPadType::ArcadeStick, "XInput ARCADE STICK"},  {HostPadType::FlightStick, "XInput FLIGHT STICK"},
    {HostPadType::DancePad, "XInput DANCE PAD"},        {HostPadType::Guitar, "XInput GUITAR"},
    {HostPadType::DrumKit, "XInput DRUM KIT"},          {HostPadType::ArcadePad, "XInput ARCADE PAD"},
};

// A type without a row, HostPadType::Unknown included, gets the general text.
const char* DescriptionOf(HostPadType type)
{
    for (const Subtype& s : Descriptions) {
        if (s.type == type) return s.text;
    }
    return "XInput device";
}

// -32768 reads -1, 32767 reads 1 and 0 a hair above 0.
float StickValue(int16_t s) { return static_cast<float>(((static_cast<double>(s) + 32768.0) / 65535.0 - 0.5) * 2.0); }

// Expects a level from 0 to 1 and drops the fraction: 0.5 gives 32767.
uint16_t MotorSpeed(float level) { return static_cast<uint16_t>(static_cast<double>(level) * MotorMax); }

// The pads are read while the game's window is the active one; headless
// there is no other window to be behind.
bool GameIsActive() { return Runner_IsHeadless() || Window_HasFocus(); }

// DetectSlots calls this for each empty slot on every pass, so the description is cleared only for
// a pad that was connected until now.
void Disconnect(CGamepadDevice* pad)
{
    if (pad->IsConnected()) pad->SetDescription("");
    pad->SetConnected(false);
}

// Refreshes one connected pad and sends its motor levels. The levels go out on each read, so a
// changed vibration reaches the controller at the next poll that gets this far.
void ReadController(int32_t slot, CGamepadDevice* pad)
{
    HostControllerState state;
    // A controller can vanish between detections; the failed read marks the pad as disconnected,
    // and later polls skip it until a detection finds it again.
    if (!Pads->ControllerState(slot, &state)) {
        pad->SetDescription("");
        pad->SetConnected(false);
        return;
    }
    float buttons[ControllerButtons];
    for (int32_t bit = 0; bit < ControllerButtons; ++bit) buttons[bit] = ((state.buttons >> bit) & 1u) != 0 ? 1.0f : 0.0f;
    // The triggers are analog, so their scaled values replace whatever bits 10 and 11 gave in the
    // loop above.
    buttons[LeftTriggerButton] = static_cast<float>(state.leftTrigger) / HostPad_TriggerMax;
    buttons[RightTriggerButton] = static_cast<float>(state.rightTrigger) / HostPad_TriggerMax;
    const float axes[ControllerAxes] = {StickValue(state.leftX), StickValue(state.leftY), StickValue(state.rightX),
                                        StickValue(state.rightY)};
    pad->UpdateValues(buttons, axes);
    Pads->ControllerRumble(slot, MotorSpeed(pad->VibrationLeft()), MotorSpeed(pad->VibrationRight()));
}

void DetectSlots()
{
    for (int32_t slot = 0; slot < Gamepad_XInputSlots; ++slot) {
        CGamepadDevice* pad = Gamepad_Get(slot);
        if (pad == nullptr) continue;
        // A null state asks only whether a controller is present.
        if (!Pads->ControllerState(slot, nullptr)) {
            Disconnect(pad);
            continue;
        }
        // A pad that is already connected keeps its description; the type is asked for only when a
        // controller first appears.
        if (pad->IsConnected()) continue;
        pad->SetConnected(true);
        HostPadType type = HostPadType::Unknown;
        if (Pads->ControllerType(slot, &type)) pad->SetDescription(DescriptionOf(type));
    }
}

} // namespace

// The host system is borrowed and not deleted here. It must be set before Gamepad_Init and stay
// set while controllers count as started, because the detection and read code uses Pads without a
// null check.
void IO_SetHostPads(HostPadSystem* pads) { Pads = pads; }
HostPadSystem* IO_GetHostPads() { return Pads; }

bool XInput_IsAvailable() { return ControllersStarted; }

bool XInput_GateOpen() { return ControllersStarted && (GEN8_Get().usageMask & UsageMask_Controllers) != 0; }

// Logs once per process, and only when the controllers did not start. The general name stands in
// when there is no host system or it names no failed part.
void XInput_ReportMissing()
{
    if (ControllersStarted || MissingReported) return;
    MissingReported = true;
    const std::string name = Pads != nullptr && !Pads->FailedName().empty() ? Pads->FailedName()
                                                                             : "SDL game controller subsystem";
    OutputConsole.Output("!!!!! %s not found. Gamepad support disabled\n", name.c_str());
}

void Gamepad_Init()
{
    // A table left from an earlier start is taken down first, so its pads are not leaked.
    if (Gamepad_GetCount() != 0) Gamepad_Shutdown();
    ControllersStarted = Pads != nullptr && Pads->StartControllers();
    DirectInput_Init();
}

void Gamepad_CreateXInputPads(int32_t directInputPads)
{
    // The table is sized before it is filled. Controller pads take slots 0-3 and joysticks follow,
    // so two joysticks make six slots. The controller pads are created even when the gate is
    // closed, and then stay unconnected.
    Gamepad_SetCount(Gamepad_XInputSlots + directInputPads);
    for (int32_t slot = 0; slot < Gamepad_XInputSlots; ++slot) {
        Gamepad_SetSlot(slot, new CGamepadDevice(ControllerButtons, ControllerAxes));
    }
    if (!Runner_NoDirectInput()) DirectInput_AssignPads(Gamepad_XInputSlots, directInputPads);
    if (XInput_GateOpen()) XInput_DetectPads();
}

void XInput_DetectPads()
{
    if (!XInput_GateOpen()) return;
    // Controllers that went away are reported before their slots go to
    // controllers that were waiting for one.
    DetectSlots();
    Pads->RefreshControllers();
    DetectSlots();
}

// The host update and the joystick poll run whether or not the game is active. Controller pads are
// not read while it is inactive, so they keep their last values and no new motor levels are sent.
void Gamepad_Poll()
{
    if (Pads != nullptr) Pads->Update();
    if (!Runner_NoDirectInput()) DirectInput_Poll();
    if (!XInput_GateOpen() || !GameIsActive()) return;
    for (int32_t slot = 0; slot < Gamepad_XInputSlots; ++slot) {
        CGamepadDevice* pad = Gamepad_Get(slot);
        if (pad != nullptr && pad->IsConnected()) ReadController(slot, pad);
    }
}

void Gamepad_Shutdown()
{
    CGamepadDevice* joystickPads[Gamepad_DirectInputSlots] = {};
    if (!Runner_NoDirectInput()) DirectInput_Shutdown();
    DirectInput_TakePadObjects(joystickPads);
    // Joystick pads left out of the table (-nodirectinput) are deleted with the rest.
    for (CGamepadDevice* pad : joystickPads) {
        // Pads found in the table are left for the loop below; deleting them here as well would
        // free them twice.
        if (pad != nullptr && Gamepad_SlotOf(pad) < 0) delete pad;
    }
    for (int32_t slot = 0; slot < Gamepad_GetCount(); ++slot) delete Gamepad_Get(slot);
    // The slots still point at deleted pads until the table is cleared.
    Gamepad_ClearTable();
}

// Raises a connection event for each pad that is connected at the time of the call, in slot order.
void Gamepad_PostDiscoveredEvents()
{
    for (int32_t slot = 0; slot < Gamepad_GetCount(); ++slot) {
        const CGamepadDevice* pad = Gamepad_Get(slot);
        if (pad != nullptr && pad->IsConnected()) Gamepad_PostConnectionEvent(slot, true);
    }
}
