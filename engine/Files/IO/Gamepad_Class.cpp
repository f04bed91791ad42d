// The pad object, the pad table, the raw-reference reads and the script
// constants' translation.

#include "engine/Files/IO/Gamepad_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"

namespace {

// Indexed by slot, with null for an empty slot. The table does not own its pads: resizing or
// clearing it deletes none of them.
std::vector<CGamepadDevice*> Table;

// Script button constants 32769..32784 on a controller slot, in order.
constexpr int32_t XInputButtonOf[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
constexpr int32_t FirstButtonConstant = 32769;
constexpr int32_t LastPadButtonConstant = 32784;
constexpr int32_t FirstAxisConstant = 32785;
constexpr int32_t LastAxisConstant = 32788;
constexpr int32_t FirstExtraButtonConstant = 32799; // guide, misc, paddles, touchpad
constexpr int32_t LastExtraButtonConstant = 32810;
// The extra constants follow the sixteen ordinary buttons on joystick slots: 32799 becomes 16 and
// 32810 becomes 27.
constexpr int32_t MappedExtraButtons = 16;
// Smaller values are not script constants but raw references, and the two mapping functions return
// them untouched.
constexpr int32_t ConstantFloor = 0x8000;

bool IsControllerSlot(int32_t pad) { return pad >= 0 && pad < Gamepad_XInputSlots; }

// Dead zone applied to one axis value, as every axis read sees it.
float WithDeadZone(float v, float dz)
{
    if (dz <= 0.0f) return v;
    const float magnitude = std::fabs(v);
    if (dz > magnitude) return 0.0f;
    const float sign = v < 0.0f ? -1.0f : 1.0f;
    // A dead zone of 1 would make the division below divide by zero, so an axis that gets this far
    // counts as fully pushed.
    if (dz >= 1.0f) return sign;
    // Rescales what is left so that the value rises from 0 at the dead zone's edge to 1 at full
    // push: with a dead zone of 0.2, -0.6 gives -(0.4 / 0.8) = -0.5.
    return sign * (magnitude - dz) / (1.0f - dz);
}

float Clamp01(float v)
{
    if (!(v > 0.0f)) return 0.0f; // NaN too
    return v > 1.0f ? 1.0f : v;
}

// Entries below the new count keep their values and added ones start at zero; a negative count
// empties the vector.
template <typename T>
void ResizeKeeping(std::vector<T>* values, int32_t count)
{
    values->resize(static_cast<size_t>(std::max(0, count)), T{});
}

} // namespace

CGamepadDevice::CGamepadDevice(int32_t buttonCount, int32_t axisCount)
    : buttonCount_(std::max(0, buttonCount)), axisCount_(std::max(0, axisCount))
{
    ResizeKeeping(&prevButtons_, buttonCount_);
    ResizeKeeping(&buttons_, buttonCount_);
    ResizeKeeping(&axes_, axisCount_);
    ResizeKeeping(&prevAxes_, axisCount_);
}

CGamepadDevice::~CGamepadDevice()
{
    ReleaseMapping();
    // The option values are released by hand, as the list only holds them.
    for (GamepadOption& option : options_) option.value.Free();
}

// The three counts read 0 while the pad is disconnected, but the arrays keep their size. Bounds
// checks therefore use the stored counts, not these getters.
int32_t CGamepadDevice::GetButtonCount() const { return connected_ ? buttonCount_ : 0; }
int32_t CGamepadDevice::GetAxisCount() const { return connected_ ? axisCount_ : 0; }
int32_t CGamepadDevice::GetHatCount() const { return connected_ ? hatCount_ : 0; }

// Here GamepadRef_Other means a button read as an axis, and its value is returned without a dead
// zone. In a button read the same bit means half of an axis, so a reference made for one kind of
// read must not be passed to the other.
float CGamepadDevice::GetAxisValue(int32_t ref) const
{
    if (ref < 0) return 0.0f;
    if ((ref & GamepadRef_Other) != 0) {
        const int32_t index = ref & ~GamepadRef_Other;
        return index < buttonCount_ ? buttons_[static_cast<size_t>(index)] : 0.0f;
    }
    const float sign = (ref & GamepadRef_Inverted) != 0 ? -1.0f : 1.0f;
    const int32_t index = ref & ~GamepadRef_Inverted;
    if (index >= axisCount_) return 0.0f;
    // The sign is applied after the dead zone: an inverted reference to an axis at 0.6 with a dead
    // zone of 0.2 gives -0.5.
    return sign * WithDeadZone(axes_[static_cast<size_t>(index)], axisDeadZone);
}

// Gives the push towards one side as a positive number, and 0 for the other side. Unlike an axis
// read it does not rescale: at -0.6 with a dead zone of 0.2 the negative half is 0.6 and the
// positive half 0. The array is a parameter so that the previous poll's axes can be read the same
// way.
float CGamepadDevice::AxisHalf(const std::vector<float>& axes, int32_t ref) const
{
    const bool negative = (ref & GamepadRef_NegativeHalf) != 0;
    const int32_t index = ref & ~(GamepadRef_Other | GamepadRef_PositiveHalf | GamepadRef_NegativeHalf);
    if (index < 0 || index >= axisCount_) return 0.0f;
    const float v = axes[static_cast<size_t>(index)];
    const float dz = axisDeadZone;
    if (negative) return v < -dz ? std::fabs(v) : 0.0f;
    return v > dz ? v : 0.0f;
}

// The button value or axis half a reference names in one set of arrays;
// valid is false for a reference that names nothing.
float CGamepadDevice::ButtonOrHalf(const std::vector<float>& buttons, const std::vector<float>& axes, int32_t ref,
                                   bool* valid) const
{
    *valid = false;
    if (ref < 0) return 0.0f;
    if ((ref & GamepadRef_Other) != 0) {
        *valid = true;
        return AxisHalf(axes, ref);
    }
    if (ref >= buttonCount_) return 0.0f;
    *valid = true;
    return buttons[static_cast<size_t>(ref)];
}

bool CGamepadDevice::IsButtonDown(int32_t ref) const
{
    bool valid = false;
    const float v = ButtonOrHalf(buttons_, axes_, ref, &valid);
    // The valid check matters when the threshold is 0: a button that does not exist reads 0 and
    // would otherwise count as held.
    return valid && v >= buttonThreshold;
}

// True only for the poll in which the value reaches the threshold. With a threshold of 0.5, going
// from 0.3 to 0.5 is a press, but going from 0.5 to 0.7 is not.
bool CGamepadDevice::IsButtonPressed(int32_t ref) const
{
    bool valid = false;
    const float now = ButtonOrHalf(buttons_, axes_, ref, &valid);
    if (!valid) return false;
    // Both reads use the same reference and counts, so valid cannot change here and is not tested
    // again.
    const float before = ButtonOrHalf(prevButtons_, prevAxes_, ref, &valid);
    return now >= buttonThreshold && before < buttonThreshold;
}

bool CGamepadDevice::IsButtonReleased(int32_t ref) const
{
    bool valid = false;
    const float now = ButtonOrHalf(buttons_, axes_, ref, &valid);
    if (!valid) return false;
    const float before = ButtonOrHalf(prevButtons_, prevAxes_, ref, &valid);
    return now < buttonThreshold && before >= buttonThreshold;
}

// The threshold is not applied, so a half-pulled trigger keeps its partial value; a reference that
// names nothing gives 0.
float CGamepadDevice::GetButtonValue(int32_t ref) const
{
    bool valid = false;
    return ButtonOrHalf(buttons_, axes_, ref, &valid);
}

int32_t CGamepadDevice::GetHatValue(int32_t hat) const
{
    if (hat < 0 || hat >= hatCount_) return 0;
    return hats_[static_cast<size_t>(hat)];
}

// Call once per poll: a second call would overwrite the previous values and lose the press and
// release edges. The arrays must hold at least the stored button and axis counts. A null array
// leaves the current values as they are, so previous and current become equal and no edge is seen.
void CGamepadDevice::UpdateValues(const float* buttons, const float* axes)
{
    prevButtons_ = buttons_;
    prevAxes_ = axes_;
    if (buttons != nullptr) std::copy(buttons, buttons + buttonCount_, buttons_.begin());
    if (axes != nullptr) std::copy(axes, axes + axisCount_, axes_.begin());
}

void CGamepadDevice::UpdateValuesWithHats(const float* buttons, const float* axes, const int32_t* hats)
{
    UpdateValues(buttons, axes);
    prevHats_ = hats_;
    if (hats != nullptr) std::copy(hats, hats + hatCount_, hats_.begin());
}

// Current and previous arrays change size together, because reads check an index against one count
// and then use it in either array.
void CGamepadDevice::Resize(int32_t buttonCount, int32_t axisCount)
{
    buttonCount = std::max(0, buttonCount);
    axisCount = std::max(0, axisCount);
    if (buttonCount != buttonCount_) {
        buttonCount_ = buttonCount;
        ResizeKeeping(&buttons_, buttonCount);
        ResizeKeeping(&prevButtons_, buttonCount);
    }
    if (axisCount != axisCount_) {
        axisCount_ = axisCount;
        ResizeKeeping(&axes_, axisCount);
        ResizeKeeping(&prevAxes_, axisCount);
    }
}

void CGamepadDevice::ResizeWithHats(int32_t buttonCount, int32_t axisCount, int32_t hatCount)
{
    Resize(buttonCount, axisCount);
    hatCount = std::max(0, hatCount);
    if (hatCount != hatCount_) {
        hatCount_ = hatCount;
        ResizeKeeping(&hats_, hatCount);
        ResizeKeeping(&prevHats_, hatCount);
    }
}

// Clears the previous values along with the current ones, so a button held at that moment does not
// show up as released.
void CGamepadDevice::ZeroValues()
{
    std::fill(prevButtons_.begin(), prevButtons_.end(), 0.0f);
    std::fill(buttons_.begin(), buttons_.end(), 0.0f);
    std::fill(axes_.begin(), axes_.end(), 0.0f);
    std::fill(prevAxes_.begin(), prevAxes_.end(), 0.0f);
    std::fill(hats_.begin(), hats_.end(), 0);
    std::fill(prevHats_.begin(), prevHats_.end(), 0);
}

void CGamepadDevice::SetConnected(bool connected)
{
    if (connected != connected_) {
        connected_ = connected;
        // The event is posted only on a change, with the slot found in the table. A pad that is
        // not in the table reports slot -1, so it should be placed first.
        Gamepad_PostConnectionEvent(Gamepad_SlotOf(this), connected);
    }
    if (!connected) ZeroValues();
}

void CGamepadDevice::SetDescription(const char* text)
{
    if (text == nullptr || description_ == text) return;
    // Device and mapping names come from outside: keep what fits and never
    // split a UTF-8 sequence at the cut.
    size_t length = std::strlen(text);
    if (length >= static_cast<size_t>(Gamepad_DescriptionChars)) {
        // If the first byte dropped is a continuation byte, the cut moves back to the start of
        // that character. With a limit of 8, six letters and a two-byte character are cut at 7,
        // then at 6, which keeps just the letters.
        length = Gamepad_DescriptionChars - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    description_.assign(text, length);
}

// Only stores the strengths, limited to 0..1: 1.5 becomes 1 and NaN becomes 0.
void CGamepadDevice::SetVibration(float left, float right)
{
    vibrationLeft_ = Clamp01(left);
    vibrationRight_ = Clamp01(right);
}

// Names match without regard to case. The result points at the stored option itself, not at a
// copy.
GamepadOption* CGamepadDevice::FindOption(const char* name)
{
    if (name == nullptr) return nullptr;
    for (GamepadOption& option : options_) {
        if (strcasecmp(option.name.c_str(), name) == 0) return &option;
    }
    return nullptr;
}

// Changes existing options only; an unknown name gives false and adds nothing. The changed flag is
// set even when the new value equals the old one.
bool CGamepadDevice::SetOption(const char* name, const RValue& value)
{
    GamepadOption* option = FindOption(name);
    if (option == nullptr) return false;
    option->value.AssignValue(value);
    option->changed = true;
    return true;
}

// ---- the pad table --------------------------------------------------------------

int32_t Gamepad_GetCount() { return static_cast<int32_t>(Table.size()); }

// Null means either a slot out of range or an empty one, so callers must test the result.
CGamepadDevice* Gamepad_Get(int32_t slot)
{
    if (slot < 0 || slot >= Gamepad_GetCount()) return nullptr;
    return Table[static_cast<size_t>(slot)];
}

// Added slots are null. Shrinking forgets the pads in the removed slots without deleting them, so
// their owner must still have another way to reach them.
void Gamepad_SetCount(int32_t count)
{
    DebugConsole.Output("Attempting to set gamepadcount to %d\n", count);
    count = std::max(0, count);
    if (count != Gamepad_GetCount()) Table.resize(static_cast<size_t>(count), nullptr);
}

// A slot outside the table is ignored, so the table must be sized first. The pad that was in the
// slot is not deleted.
void Gamepad_SetSlot(int32_t slot, CGamepadDevice* pad)
{
    if (slot >= 0 && slot < Gamepad_GetCount()) Table[static_cast<size_t>(slot)] = pad;
}

void Gamepad_ClearTable() { Table.clear(); }

void Gamepad_PostConnectionEvent(int32_t slot, bool connected)
{
    // Each entry is a name, a number and a text: event_type carries a text, so its number is a
    // filler, while pad_index has a null text and uses the number.
    const int map = CreateDsMap(2, "event_type", 0.0, connected ? "gamepad discovered" : "gamepad lost", "pad_index",
                                static_cast<double>(slot), nullptr);
    // The map is handed over here and is destroyed by the request walk after the event has run.
    AsyncEvent_Post(map, Gamepad_AsyncSystemEvent);
}

// Gives -1 for a pad that is not listed. A null pointer would match the first empty slot.
int32_t Gamepad_SlotOf(const CGamepadDevice* pad)
{
    const auto found = std::find(Table.begin(), Table.end(), pad);
    return found == Table.end() ? -1 : static_cast<int32_t>(found - Table.begin());
}

// The same constant leads to different buttons by slot: 32769 becomes 12 on a controller slot and
// 0 on a joystick slot.
int32_t Gamepad_MapButton(int32_t pad, int32_t value)
{
    if (value < ConstantFloor) return value;
    if (IsControllerSlot(pad)) {
        // Other constants have no controller button; the button reads take -1 as naming nothing
        // and report 0 or false.
        if (value < FirstButtonConstant || value > LastPadButtonConstant) return -1;
        return XInputButtonOf[value - FirstButtonConstant];
    }
    if (value >= FirstButtonConstant && value <= LastPadButtonConstant) return value - FirstButtonConstant;
    if (value >= FirstExtraButtonConstant && value <= LastExtraButtonConstant) {
        return MappedExtraButtons + value - FirstExtraButtonConstant;
    }
    return value;
}

// Joystick slots number the four axis constants 0 to 3 with no inversion, so 32786 gives plain
// axis 1 there and inverted axis 1 on a controller.
int32_t Gamepad_MapAxis(int32_t pad, int32_t value)
{
    if (value < ConstantFloor) return value;
    if (IsControllerSlot(pad)) {
        // The controller's y axes grow upwards; scripts expect them downwards.
        switch (value) {
        case FirstAxisConstant: return 0;
        // The flag makes GetAxisValue negate the result, so a stick pushed up to 0.5 reads -0.5
        // when there is no dead zone.
        case FirstAxisConstant + 1: return GamepadRef_Inverted | 1;
        case FirstAxisConstant + 2: return 2;
        case FirstAxisConstant + 3: return GamepadRef_Inverted | 3;
        // Unlike a button constant, an unknown axis constant falls back to axis 0 rather than -1.
        default: return 0;
        }
    }
    if (value >= FirstAxisConstant && value <= LastAxisConstant) return value - FirstAxisConstant;
    return value;
}
