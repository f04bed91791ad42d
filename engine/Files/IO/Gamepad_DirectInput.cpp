// The joystick back-end (pad slots 4-11): every device that is no game
// controller, read raw and, when the mapping database knows its GUID,
// turned into the mapped pad layout.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/Gamepad_Mapping.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/input/PadSystem.h"

namespace {

constexpr int32_t PadButtons = 128;
constexpr int32_t PadAxes = 40;
// What one device can report, as the pad objects hold it.
constexpr int32_t MaxButtons = PadButtons;
constexpr int32_t MaxAxes = PadAxes;
constexpr int32_t MaxHats = 4;
constexpr float AxisScale = 32767.0f;
// The result logged for a device that went away.
constexpr uint32_t Result_Unplugged = 0x80040209;

// Devices left out: one vendor's, and two models by mapping GUID (a
// charging grip, and a pad whose many-button mode is not a pad).
constexpr uint16_t SkippedVendor = 0x0531;
constexpr uint8_t SkippedGuid[16] = {0x03, 0, 0, 0, 0x7e, 0x05, 0, 0, 0x0e, 0x20, 0, 0, 0, 0, 0, 0};
constexpr uint8_t ManyButtonGuid[16] = {0x03, 0, 0, 0, 0x7e, 0x05, 0, 0, 0x09, 0x20, 0, 0, 0, 0, 0, 0};
constexpr int32_t ManyButtonLimit = 21;

struct Device {
    int32_t instanceId = -1;
    uint8_t mappingGuid[16] = {};
    std::string instanceName;
    std::string productName;
    CGamepadDevice* pad = nullptr;
    int32_t buttonCount = 0;
    int32_t hatCount = 0;
    int32_t axisCount = 0;
    HostJoystickState state;
};

bool Started = false;
// Newest first, as the system's list is walked into it.
std::vector<std::unique_ptr<Device>> Devices;
CGamepadDevice* PadObjects[Gamepad_DirectInputSlots] = {};
// The top (back) is handed out next; it starts with slot 4 on top.
std::vector<CGamepadDevice*> FreePads;

HostPadSystem* Host() { return IO_GetHostPads(); }

// "03000000" vendor "0000" product "0000" "00000000", ids low byte first;
// byte 0 is 05 when the system gave no ids.
void BuildMappingGuid(uint16_t vendor, uint16_t product, uint8_t guid[16])
{
    std::memset(guid, 0, 16);
    guid[0] = vendor == 0 || product == 0 ? 0x05 : 0x03;
    guid[4] = static_cast<uint8_t>(vendor & 0xFF);
    guid[5] = static_cast<uint8_t>(vendor >> 8);
    guid[8] = static_cast<uint8_t>(product & 0xFF);
    guid[9] = static_cast<uint8_t>(product >> 8);
}

// The host's attached joysticks as records, newest first; false when the
// list cannot be had.
bool Enumerate(std::vector<std::unique_ptr<Device>>* out)
{
    std::vector<HostJoystickInfo> infos;
    if (Host() == nullptr || !Host()->ListJoysticks(&infos)) return false;
    out->clear();
    for (const HostJoystickInfo& info : infos) {
        if (info.vendor == SkippedVendor) continue;
        auto device = std::make_unique<Device>();
        BuildMappingGuid(info.vendor, info.product, device->mappingGuid);
        if (std::memcmp(device->mappingGuid, SkippedGuid, 16) == 0) continue;
        device->instanceId = info.instanceId;
        device->instanceName = info.name;
        device->productName = info.productName;
        out->insert(out->begin(), std::move(device));
    }
    return true;
}

bool SetupDevice(Device* device)
{
    HostJoystickLayout layout;
    if (!Host()->OpenJoystick(device->instanceId, &layout)) return false;
    device->buttonCount = std::clamp(layout.buttons, 0, MaxButtons);
    device->axisCount = std::clamp(layout.axes, 0, MaxAxes);
    device->hatCount = std::clamp(layout.hats, 0, MaxHats);
    if (std::memcmp(device->mappingGuid, ManyButtonGuid, 16) == 0 && device->buttonCount > ManyButtonLimit) {
        Host()->CloseJoystick(device->instanceId);
        return false;
    }
    return true;
}

void AssignPad(Device* device)
{
    if (FreePads.empty()) return;
    device->pad = FreePads.back();
    FreePads.pop_back();
    device->pad->FindMapping(device->mappingGuid);
    const GamepadMapping* mapping = device->pad->Mapping();
    device->pad->SetDescription(mapping != nullptr ? mapping->name.c_str() : device->productName.c_str());
}

void ReleaseDevice(Device* device)
{
    if (device->pad != nullptr) {
        device->pad->SetConnected(false);
        device->pad->SetDescription("");
        FreePads.push_back(device->pad);
        device->pad = nullptr;
    }
    if (Host() != nullptr) Host()->CloseJoystick(device->instanceId);
}

void ApplyMapping(Device* device, const std::vector<float>& buttons, const std::vector<float>& axes,
                  const std::vector<int32_t>& hats)
{
    CGamepadDevice* pad = device->pad;
    const GamepadMapping* mapping = pad->Mapping();
    const auto rawButtons = static_cast<int32_t>(buttons.size());
    const auto rawAxes = static_cast<int32_t>(axes.size());
    const auto rawHats = static_cast<int32_t>(hats.size());

    // Mapped buttons in the layout's order of inputs.
    static constexpr int32_t ButtonInputs[GamepadMapped_Buttons] = {0,  1,  2,  3,  4,  5,  6,  7,  28, 9,
                                                                    10, 11, 12, 13, 14, 15, 8,  29, 30, 31,
                                                                    32, 33, 34, 35, 36, 37, 38, 39};
    static constexpr int32_t AxisInputs[GamepadMapped_Axes] = {GamepadInput_LeftX, GamepadInput_LeftY,
                                                               GamepadInput_RightX, GamepadInput_RightY};
    std::vector<float> mappedButtons(static_cast<size_t>(GamepadMapped_Buttons + rawButtons), 0.0f);
    std::vector<float> mappedAxes(static_cast<size_t>(GamepadMapped_Axes + rawAxes), 0.0f);
    for (int32_t i = 0; i < GamepadMapped_Buttons; ++i) {
        mappedButtons[static_cast<size_t>(i)] = getMappedPadValueForMappingInput(
            mapping, ButtonInputs[i], axes.data(), rawAxes, buttons.data(), rawButtons, hats.data(), rawHats);
    }
    for (int32_t i = 0; i < GamepadMapped_Axes; ++i) {
        mappedAxes[static_cast<size_t>(i)] = getMappedPadValueForMappingInput(
            mapping, AxisInputs[i], axes.data(), rawAxes, buttons.data(), rawButtons, hats.data(), rawHats);
    }

    // Raw buttons and axes the mapping leaves out follow, in raw order.
    std::vector<uint8_t> usedButtons(static_cast<size_t>(rawButtons) + 1, 0);
    std::vector<uint8_t> usedAxes(static_cast<size_t>(rawAxes) + 1, 0);
    GamepadMapping_MarkButtons(mapping, usedButtons.data(), rawButtons);
    GamepadMapping_MarkAxes(mapping, usedAxes.data(), rawAxes);
    int32_t buttonCount = GamepadMapped_Buttons;
    for (int32_t i = 0; i < rawButtons; ++i) {
        if (usedButtons[static_cast<size_t>(i)] == 0) mappedButtons[static_cast<size_t>(buttonCount++)] = buttons[static_cast<size_t>(i)];
    }
    int32_t axisCount = GamepadMapped_Axes;
    for (int32_t i = 0; i < rawAxes; ++i) {
        if (usedAxes[static_cast<size_t>(i)] == 0) mappedAxes[static_cast<size_t>(axisCount++)] = axes[static_cast<size_t>(i)];
    }
    pad->Resize(buttonCount, axisCount);
    pad->UpdateValues(mappedButtons.data(), mappedAxes.data());
}

void ReadDevice(Device* device)
{
    if (!Host()->ReadJoystick(device->instanceId, &device->state)) {
        device->state = HostJoystickState{};
        // A device beyond the eighth has no pad to disconnect.
        if (device->pad != nullptr) device->pad->SetConnected(false);
        DebugConsole.Output("Lost device -> %s - %08x\n", device->instanceName.c_str(), Result_Unplugged);
        return;
    }
    if (device->pad == nullptr) return;
    const HostJoystickState& s = device->state;
    std::vector<float> buttons(static_cast<size_t>(device->buttonCount), 0.0f);
    std::vector<float> axes(static_cast<size_t>(device->axisCount), 0.0f);
    std::vector<int32_t> hats(static_cast<size_t>(device->hatCount), 0);
    for (size_t i = 0; i < buttons.size() && i < s.buttons.size(); ++i) buttons[i] = s.buttons[i] != 0 ? 1.0f : 0.0f;
    for (size_t i = 0; i < axes.size() && i < s.axes.size(); ++i) {
        axes[i] = std::clamp(static_cast<float>(s.axes[i]) / AxisScale, -1.0f, 1.0f);
    }
    for (size_t i = 0; i < hats.size() && i < s.hats.size(); ++i) hats[i] = s.hats[i] & 0x0F;

    CGamepadDevice* pad = device->pad;
    if (pad->Mapping() != nullptr) {
        ApplyMapping(device, buttons, axes, hats);
    } else {
        pad->ResizeWithHats(device->buttonCount, device->axisCount, device->hatCount);
        pad->UpdateValuesWithHats(buttons.data(), axes.data(), hats.data());
    }
    pad->SetConnected(true);
}

} // namespace

void DirectInput_CreatePadObjects()
{
    // Made once: a window made again (or a restart) keeps the pads scripts see.
    if (PadObjects[0] != nullptr) return;
    for (CGamepadDevice*& pad : PadObjects) pad = new CGamepadDevice(PadButtons, PadAxes);
    FreePads.assign(std::rbegin(PadObjects), std::rend(PadObjects));
}

void DirectInput_TakePadObjects(CGamepadDevice* out[Gamepad_DirectInputSlots])
{
    for (int32_t i = 0; i < Gamepad_DirectInputSlots; ++i) {
        out[i] = PadObjects[i];
        PadObjects[i] = nullptr;
    }
    FreePads.clear();
}

int32_t DirectInput_Init()
{
    if (Runner_NoDirectInput()) {
        Gamepad_CreateXInputPads(0);
        return -1;
    }
    DirectInput_CreatePadObjects();
    Devices.clear();
    Started = Host() != nullptr && Host()->StartJoysticks();
    if (!Started || !Enumerate(&Devices)) {
        Started = false;
        Devices.clear();
        Gamepad_CreateXInputPads(Gamepad_DirectInputSlots);
        return -1;
    }
    // A device that cannot be set up is left out without a message.
    std::erase_if(Devices, [](const std::unique_ptr<Device>& d) { return !SetupDevice(d.get()); });
    const auto usable = static_cast<int32_t>(Devices.size());
    Gamepad_CreateXInputPads(Gamepad_DirectInputSlots);
    return usable;
}

void DirectInput_AssignPads(int32_t first, int32_t n)
{
    DirectInput_CreatePadObjects();
    int32_t given = 0;
    for (const std::unique_ptr<Device>& device : Devices) {
        if (given >= n) break;
        AssignPad(device.get());
        ++given;
    }
    for (int32_t i = 0; i < n && i < Gamepad_DirectInputSlots; ++i) Gamepad_SetSlot(first + i, PadObjects[i]);
}

void DirectInput_Poll()
{
    if (!Started) return;
    // The devices belong to the active window: in the background their pads
    // keep their last values.
    if (!Runner_IsHeadless() && !Window_HasFocus()) return;
    for (const std::unique_ptr<Device>& device : Devices) ReadDevice(device.get());
}

void DirectInput_Rescan()
{
    if (!Started) return;
    std::vector<std::unique_ptr<Device>> found;
    if (!Enumerate(&found)) return;
    std::vector<std::unique_ptr<Device>> old = std::move(Devices);
    Devices.clear();
    std::vector<Device*> added;
    for (std::unique_ptr<Device>& device : found) {
        const auto same = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<Device>& o) {
            return o != nullptr && o->instanceId == device->instanceId;
        });
        if (same != old.end()) {
            Devices.push_back(std::move(*same));
            continue;
        }
        if (!SetupDevice(device.get())) continue;
        added.push_back(device.get());
        Devices.push_back(std::move(device));
    }
    // Devices that went away give their pads back first, so a device that
    // came at the same time takes the freed slot.
    for (std::unique_ptr<Device>& gone : old) {
        if (gone != nullptr) ReleaseDevice(gone.get());
    }
    for (Device* device : added) AssignPad(device);
    // A device that found every pad taken gets one once a pad is free.
    for (const std::unique_ptr<Device>& device : Devices) {
        if (device->pad == nullptr) AssignPad(device.get());
    }
}

void DirectInput_Shutdown()
{
    for (const std::unique_ptr<Device>& device : Devices) {
        if (Host() != nullptr) Host()->CloseJoystick(device->instanceId);
    }
    Devices.clear();
    Started = false;
}
