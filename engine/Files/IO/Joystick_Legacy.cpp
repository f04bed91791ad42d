// The legacy joystick events: mouse-event subtypes that report the first
// two joysticks to objects that handle them, every frame the condition
// holds (no pressed or released edge).

#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/IO_Events.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "host/input/PadSystem.h"

namespace {

constexpr uint32_t Flag_Joystick1 = 0x1;
constexpr uint32_t Flag_Joystick2 = 0x2;
// A pending request rather than a result: while it is set, the two presence bits have not been
// read yet and the next Joystick_PerformEvents that gets past its checks reads them.
constexpr uint32_t Flag_Detect = 0x10000;
// Axis positions 0..65535: below the low mark or above the high mark is a direction.
constexpr uint32_t LowMark = 20000;
// Both marks are compared strictly, so 20000 up to and including 44000 counts as centred.
constexpr uint32_t HighMark = 44000;
constexpr int32_t Buttons = 8;

struct JoystickSubtypes {
    int32_t left, right, up, down;
    int32_t buttonBase; // button k (1..8) is buttonBase + k
};
// Button 3 of the first joystick is 20 + 3 = 23, that of the second 35 + 3 = 38. The bases 20 and
// 35 themselves lie outside HandledRanges.
constexpr JoystickSubtypes Subtypes[2] = {{16, 17, 18, 19, 20}, {31, 32, 33, 34, 35}};

// Subtype ranges of every joystick event.
constexpr int32_t HandledRanges[][2] = {{16, 19}, {21, 28}, {31, 34}, {36, 43}};

uint32_t JoystickState = Flag_Detect;
enum class Use { Unknown, Used, Unused };
Use JoystickInUse = Use::Unknown;
int32_t DeviceChanges = 0;

// Counts the objects over all handled subtypes once and keeps the answer, so a handler that
// appears later goes unnoticed until Joystick_Reset puts the state back to Unknown.
bool EventsInUse()
{
    if (JoystickInUse == Use::Unknown) {
        int32_t objects = 0;
        for (const auto& range : HandledRanges) {
            for (int32_t subtype = range[0]; subtype <= range[1]; ++subtype) {
                int32_t count = 0;
                ObjectLists_Get(EventKind_Mouse, subtype, &count);
                objects += count;
            }
        }
        JoystickInUse = objects > 0 ? Use::Used : Use::Unused;
    }
    return JoystickInUse == Use::Used;
}

void Detect()
{
    HostPadSystem* pads = IO_GetHostPads();
    const bool first = pads != nullptr && pads->LegacyPresent(0);
    const bool second = pads != nullptr && pads->LegacyPresent(1);
    // Both presence bits are cleared before they are set again, so an unplugged joystick
    // disappears; Flag_Detect passes through unchanged.
    JoystickState = (JoystickState & ~(Flag_Joystick1 | Flag_Joystick2)) | (first ? Flag_Joystick1 : 0) | (second ? Flag_Joystick2 : 0);
}

// Relies on the caller having checked that the host pads exist. A failed read performs no events
// for this frame.
void Perform(int32_t index, const JoystickSubtypes& subtypes)
{
    HostLegacyJoystick reading;
    if (!IO_GetHostPads()->LegacyRead(index, &reading)) return;
    if (reading.x < LowMark) IO_PerformJoystickEvent(subtypes.left);
    if (reading.x > HighMark) IO_PerformJoystickEvent(subtypes.right);
    if (reading.y < LowMark) IO_PerformJoystickEvent(subtypes.up);
    if (reading.y > HighMark) IO_PerformJoystickEvent(subtypes.down);
    for (int32_t k = 1; k <= Buttons; ++k) {
        if ((reading.buttons & (1u << (k - 1))) != 0) IO_PerformJoystickEvent(subtypes.buttonBase + k);
    }
}

} // namespace

void Joystick_PerformEvents()
{
    // These checks come before Flag_Detect is cleared, so a request stays pending until the pads
    // exist and some object listens.
    if (Runner_NoDirectInput() || !EventsInUse() || IO_GetHostPads() == nullptr) return;
    if ((JoystickState & Flag_Detect) != 0) {
        JoystickState &= ~Flag_Detect;
        Detect();
    }
    if ((JoystickState & Flag_Joystick1) != 0) Perform(0, Subtypes[0]);
    if ((JoystickState & Flag_Joystick2) != 0) Perform(1, Subtypes[1]);
}

void Joystick_Detect()
{
    ++DeviceChanges;
    // With Unknown in force Flag_Detect is still set, so the first performing frame detects
    // anyway; the change is counted in every case.
    if (JoystickInUse == Use::Used) Detect();
}

int32_t IO_DeviceRescanCount() { return DeviceChanges; }

void Joystick_Reset()
{
    JoystickState = Flag_Detect;
    JoystickInUse = Use::Unknown;
    DeviceChanges = 0;
}
