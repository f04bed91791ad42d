#pragma once
// The pad table and its pads. Script pad indices are table positions:
// slots 0-3 are the controller back-end's user slots, 4-11 the joystick
// back-end's devices (only 0-3 with -nodirectinput). Every slot always
// holds a pad; a pad stays in its slot, connected or not.
//
// Every read takes a raw reference: the low 12 bits are an index; 0x1000
// reads the other kind (an axis read takes a button value, a button read
// takes an axis half); 0x2000 picks the negative half of such an axis and
// 0x4000 the positive one (the default); 0x8000 inverts an axis read. A
// negative reference reads 0 or false.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"

struct GamepadMapping;

constexpr int32_t GamepadRef_IndexMask = 0x0FFF;
constexpr int32_t GamepadRef_Other = 0x1000;
constexpr int32_t GamepadRef_NegativeHalf = 0x2000;
constexpr int32_t GamepadRef_PositiveHalf = 0x4000;
constexpr int32_t GamepadRef_Inverted = 0x8000;

constexpr int32_t Gamepad_XInputSlots = 4;
constexpr int32_t Gamepad_DirectInputSlots = 8;
constexpr int32_t Gamepad_DescriptionChars = 512;

// The connect and disconnect events: Other, asynchronous system event.
constexpr int32_t Gamepad_AsyncSystemEvent = 75;

// Hat bits.
constexpr int32_t GamepadHat_Up = 1;
constexpr int32_t GamepadHat_Right = 2;
constexpr int32_t GamepadHat_Down = 4;
constexpr int32_t GamepadHat_Left = 8;

struct GamepadOption {
    std::string name;
    RValue value;
    bool changed = false;
};

class CGamepadDevice {
public:
    CGamepadDevice(int32_t buttonCount, int32_t axisCount);
    ~CGamepadDevice();
    CGamepadDevice(const CGamepadDevice&) = delete;
    CGamepadDevice& operator=(const CGamepadDevice&) = delete;

    // 0 while disconnected.
    int32_t GetButtonCount() const;
    int32_t GetAxisCount() const;
    int32_t GetHatCount() const;

    float GetAxisValue(int32_t ref) const;
    bool IsButtonDown(int32_t ref) const;
    bool IsButtonPressed(int32_t ref) const;
    bool IsButtonReleased(int32_t ref) const;
    float GetButtonValue(int32_t ref) const;
    // The current hat bits; 0 outside the hats.
    int32_t GetHatValue(int32_t hat) const;

    // Current values become the previous ones; each array given (null
    // leaves that kind alone) holds a value per button, axis or hat.
    void UpdateValues(const float* buttons, const float* axes);
    void UpdateValuesWithHats(const float* buttons, const float* axes, const int32_t* hats);
    // Kept elements keep their values; new ones read 0.
    void Resize(int32_t buttonCount, int32_t axisCount);
    void ResizeWithHats(int32_t buttonCount, int32_t axisCount, int32_t hatCount);

    // A change posts "gamepad discovered" or "gamepad lost" for the pad's
    // slot; being disconnected (changed or not) zeroes every value.
    void SetConnected(bool connected);
    bool IsConnected() const { return connected_; }

    // At most 511 bytes are kept, cut at a character boundary; null changes nothing.
    void SetDescription(const char* text);
    const char* GetDescription() const { return description_.c_str(); }

    // Each clamped to 0..1; NaN counts as 0.
    void SetVibration(float left, float right);
    float VibrationLeft() const { return vibrationLeft_; }
    float VibrationRight() const { return vibrationRight_; }

    float buttonThreshold = 0.5f;
    float axisDeadZone = 0.0f;

    // Null until the joystick back-end names the device.
    const char* GetGUID() const { return guid_.empty() ? nullptr : guid_.c_str(); }

    GamepadOption* FindOption(const char* name);
    bool SetOption(const char* name, const RValue& value);

    // Mappings (Gamepad_Mapping.cpp). The pad owns a mapping that is not in
    // the database and only borrows one that is.
    void FindMapping(const uint8_t guid[16]);
    void TestMapping(const char* text);
    void RemoveMapping();
    // Empty when the pad has no mapping.
    std::string GetMappingString() const;
    const GamepadMapping* Mapping() const { return mapping_; }

private:
    float AxisHalf(const std::vector<float>& axes, int32_t ref) const;
    float ButtonOrHalf(const std::vector<float>& buttons, const std::vector<float>& axes, int32_t ref,
                       bool* valid) const;
    void ZeroValues();
    void ReleaseMapping();

    bool connected_ = false;
    int32_t buttonCount_;
    int32_t axisCount_;
    int32_t hatCount_ = 0;
    std::vector<float> prevButtons_;
    std::vector<float> buttons_;
    std::vector<float> axes_;
    std::vector<float> prevAxes_;
    std::vector<int32_t> hats_;
    std::vector<int32_t> prevHats_;
    GamepadMapping* mapping_ = nullptr;
    std::string guid_;
    float vibrationLeft_ = 0.0f;
    float vibrationRight_ = 0.0f;
    std::string description_;
    std::vector<GamepadOption> options_;
};

// ---- the pad table --------------------------------------------------------------

int32_t Gamepad_GetCount();
// The pad of a slot; null outside the table (or before a slot is filled).
CGamepadDevice* Gamepad_Get(int32_t slot);
// Logs "Attempting to set gamepadcount to %d"; a new size keeps the
// entries that stay and gives new ones null. Pads are not deleted here.
void Gamepad_SetCount(int32_t count);
void Gamepad_SetSlot(int32_t slot, CGamepadDevice* pad);
// Empties the table without a message; the caller deletes the pads.
void Gamepad_ClearTable();
// The slot of a pad, -1 when it is not in the table.
int32_t Gamepad_SlotOf(const CGamepadDevice* pad);

// Posts "gamepad discovered" (or "gamepad lost") with the slot as
// "pad_index", as an asynchronous system event.
void Gamepad_PostConnectionEvent(int32_t slot, bool connected);

// Script constants to raw references (values below 0x8000 pass through).
int32_t Gamepad_MapButton(int32_t pad, int32_t value);
int32_t Gamepad_MapAxis(int32_t pad, int32_t value);
