#pragma once
// The game pads as the input subsystem sees them, in two families:
//
//   controllers   devices SDL knows as game controllers. They sit in four
//                 user slots: a new one takes the lowest free slot and keeps
//                 it while attached; a fifth waits until a slot frees.
//                 They read as a standard pad (button bits, triggers, sticks
//                 with y positive upwards) and take rumble.
//   joysticks     every other device, read raw (buttons, axes, hats) and
//                 named by its instance id, which stays the same while the
//                 device is attached.
//
// Besides, the first two devices of either family serve as the two plain
// joysticks of the legacy joystick events.
//
// This header names no SDL type, so the engine holds a HostPadSystem*
// without linking SDL; HostPads_Create (lh_host_input) gives the SDL form.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Button bits of HostControllerState::buttons.
constexpr uint16_t HostPadButton_DpadUp = 0x0001;
constexpr uint16_t HostPadButton_DpadDown = 0x0002;
constexpr uint16_t HostPadButton_DpadLeft = 0x0004;
constexpr uint16_t HostPadButton_DpadRight = 0x0008;
constexpr uint16_t HostPadButton_Start = 0x0010;
constexpr uint16_t HostPadButton_Back = 0x0020;
constexpr uint16_t HostPadButton_LeftStick = 0x0040;
constexpr uint16_t HostPadButton_RightStick = 0x0080;
constexpr uint16_t HostPadButton_LeftShoulder = 0x0100;
constexpr uint16_t HostPadButton_RightShoulder = 0x0200;
constexpr uint16_t HostPadButton_A = 0x1000;
constexpr uint16_t HostPadButton_B = 0x2000;
constexpr uint16_t HostPadButton_X = 0x4000;
constexpr uint16_t HostPadButton_Y = 0x8000;

constexpr int32_t HostPad_UserSlots = 4;
constexpr int32_t HostPad_TriggerMax = 32767;

// What kind of device a controller is.
enum class HostPadType : uint8_t {
    Unknown,
    Gamepad,
    Wheel,
    ArcadeStick,
    FlightStick,
    DancePad,
    Guitar,
    DrumKit,
    ArcadePad,
    Throttle,
};

struct HostControllerState {
    uint16_t buttons = 0;     // HostPadButton_* bits
    uint16_t leftTrigger = 0; // 0 .. HostPad_TriggerMax
    uint16_t rightTrigger = 0;
    int16_t leftX = 0; // sticks: y positive upwards
    int16_t leftY = 0;
    int16_t rightX = 0;
    int16_t rightY = 0;
};

struct HostJoystickInfo {
    int32_t instanceId = -1;
    uint16_t vendor = 0; // 0 when the system does not say
    uint16_t product = 0;
    std::string name;
    std::string productName;
};

struct HostJoystickLayout {
    int32_t buttons = 0;
    int32_t axes = 0;
    int32_t hats = 0;
};

// One reading of a joystick: the arrays have the layout's sizes.
struct HostJoystickState {
    std::vector<uint8_t> buttons; // 0 released, 1 held
    std::vector<int16_t> axes;
    std::vector<uint8_t> hats; // bits 1 up, 2 right, 4 down, 8 left
};

// A legacy joystick reading: axes 0 .. 65535 (32768 centred), button k in
// bit k - 1.
struct HostLegacyJoystick {
    uint32_t x = 32768;
    uint32_t y = 32768;
    uint32_t buttons = 0;
};

class HostPadSystem {
public:
    virtual ~HostPadSystem() = default;

    // Start the two families; false, with the text naming what did not
    // start in FailedName, when the system refuses. A family that did not
    // start lists, opens and reads nothing.
    virtual bool StartControllers() = 0;
    virtual bool StartJoysticks() = 0;
    virtual std::string FailedName() const = 0;

    // Takes in what the devices did since the last call: attached and
    // removed devices and their new values. Once a frame, before reading.
    virtual void Update() = 0;

    // ---- controllers --------------------------------------------------------
    // Lets go of controllers that were removed and gives the attached ones
    // without a slot the lowest free slots.
    virtual void RefreshControllers() = 0;
    // The controller in user slot user; false when the slot is empty or its
    // controller was removed (the slot is then free for the next refresh).
    virtual bool ControllerState(int32_t user, HostControllerState* out) = 0;
    virtual bool ControllerType(int32_t user, HostPadType* out) = 0;
    // Motor speeds 0 .. 65535; they hold until changed.
    virtual bool ControllerRumble(int32_t user, uint16_t low, uint16_t high) = 0;

    // ---- joysticks that are no controllers ----------------------------------
    // The attached ones, in the system's order.
    virtual bool ListJoysticks(std::vector<HostJoystickInfo>* out) = 0;
    virtual bool OpenJoystick(int32_t instanceId, HostJoystickLayout* layout) = 0;
    // False when the joystick is not open or was removed.
    virtual bool ReadJoystick(int32_t instanceId, HostJoystickState* out) = 0;
    virtual void CloseJoystick(int32_t instanceId) = 0;

    // ---- the legacy joysticks, 0 and 1 ------------------------------------------
    virtual bool LegacyPresent(int32_t index) = 0;
    virtual bool LegacyRead(int32_t index, HostLegacyJoystick* out) = 0;
};

// The SDL pads (game controllers and joysticks). Nothing starts until the
// Start calls.
std::unique_ptr<HostPadSystem> HostPads_Create();
