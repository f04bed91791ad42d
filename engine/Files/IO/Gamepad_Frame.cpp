#include "engine/Files/IO/Gamepad_Frame.h"

#include "engine/Files/IO/IO_Frame.h"

// LEAST FORM until the gamepad subsystem lands (see the header).

namespace {

bool NoDirectInput = false;
int32_t Rescans = 0;

} // namespace

void Gamepad_Poll() {}
void Gamepad_Shutdown() {}
void Joystick_PerformEvents() {}
void Gamepad_PostDiscoveredEvents() {}

// Each device change starts with this call; counting it counts the rescans.
void Joystick_Detect() { ++Rescans; }
void XInput_DetectPads() {}
void DirectInput_Rescan() {}
void DirectInput_CreatePadObjects() {}

bool DirectInput_IsDisabled() { return NoDirectInput; }
void DirectInput_SetDisabled(bool disabled) { NoDirectInput = disabled; }

int32_t IO_DeviceRescanCount() { return Rescans; }

void Gamepad_ResetDetection()
{
    NoDirectInput = false;
    Rescans = 0;
}
