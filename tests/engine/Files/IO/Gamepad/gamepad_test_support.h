/*
 * A pad back-end that lives in memory, with helpers that run the gamepad runtime against it. A
 * test edits the maps and vectors of FakePads, then starts or polls the runtime, which reads them
 * through the HostPadSystem calls; the connection maps it posts are collected by TakePadEvents.
 * GamepadTest_Begin has to install the pads before the runtime starts, and GamepadTest_End shuts
 * the runtime down before taking them away. The fixture makes both calls but leaves the start to
 * the test, so pads can be attached first.
 */
#pragma once
// Gamepad tests: a pad back-end the test feeds (controllers in user slots,
// joysticks by instance id, legacy readings), a clean pad table, mapping
// database and runtime per test, and the connection events the pads post.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/Gamepad_Backends.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/Gamepad_Mapping.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "host/input/PadSystem.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

// Answers come from the public members at the moment of the call, with nothing cached, so a change
// made between two polls is seen by the next one.
class FakePads final : public HostPadSystem {
public:
    struct Joystick {
        HostJoystickInfo info;
        HostJoystickState state; // its sizes are the layout
    };

    bool controllersStart = true;
    bool joysticksStart = true;
    // Attached controllers by user slot.
    std::map<int32_t, HostControllerState> controllers;
    // Optional per slot: a controller without an entry here reports itself as a plain Gamepad.
    std::map<int32_t, HostPadType> types;
    // The last low and high strength asked for in each slot, kept even when the slot has no
    // controller.
    std::map<int32_t, std::pair<uint16_t, uint16_t>> rumble;
    // Attached joysticks in the system's order.
    std::vector<Joystick> joysticks;
    std::map<int32_t, HostLegacyJoystick> legacy;
    // Both counters also count calls for an index that has no joystick.
    int32_t legacyReads = 0;
    int32_t legacyTests = 0;

    bool StartControllers() override { return controllersStart; }
    bool StartJoysticks() override { return joysticksStart; }
    std::string FailedName() const override { return controllersStart ? "" : "SDL game controller subsystem"; }
    void Update() override {}
    void RefreshControllers() override {}

    // A null out turns the call into a plain test for presence.
    bool ControllerState(int32_t user, HostControllerState* out) override
    {
        const auto found = controllers.find(user);
        if (found == controllers.end()) return false;
        if (out != nullptr) *out = found->second;
        return true;
    }
    bool ControllerType(int32_t user, HostPadType* out) override
    {
        if (controllers.count(user) == 0) return false;
        *out = types.count(user) != 0 ? types[user] : HostPadType::Gamepad;
        return true;
    }
    bool ControllerRumble(int32_t user, uint16_t low, uint16_t high) override
    {
        rumble[user] = {low, high};
        return controllers.count(user) != 0;
    }

    // On failure the list is left as it was; on success the old contents are replaced.
    bool ListJoysticks(std::vector<HostJoystickInfo>* out) override
    {
        if (!joysticksStart) return false;
        out->clear();
        for (const Joystick& j : joysticks) out->push_back(j.info);
        return true;
    }
    // The layout is counted from the state vectors. Opening leaves no mark, so ReadJoystick also
    // works on a joystick that was never opened.
    bool OpenJoystick(int32_t id, HostJoystickLayout* layout) override
    {
        const Joystick* j = Find(id);
        if (j == nullptr) return false;
        layout->buttons = static_cast<int32_t>(j->state.buttons.size());
        layout->axes = static_cast<int32_t>(j->state.axes.size());
        layout->hats = static_cast<int32_t>(j->state.hats.size());
        return true;
    }
    bool ReadJoystick(int32_t id, HostJoystickState* out) override
    {
        const Joystick* j = Find(id);
        if (j == nullptr) return false;
        *out = j->state;
        return true;
    }
    void CloseJoystick(int32_t) override {}

    bool LegacyPresent(int32_t index) override
    {
        ++legacyTests;
        return legacy.count(index) != 0;
    }
    bool LegacyRead(int32_t index, HostLegacyJoystick* out) override
    {
        ++legacyReads;
        if (legacy.count(index) == 0) return false;
        *out = legacy[index];
        return true;
    }

    // A joystick with the given layout, all values at rest.
    Joystick& AddJoystick(int32_t id, uint16_t vendor, uint16_t product, int32_t buttons, int32_t axes, int32_t hats,
                          const char* name = "Test Stick")
    {
        Joystick j;
        j.info.instanceId = id;
        j.info.vendor = vendor;
        j.info.product = product;
        j.info.name = name;
        j.info.productName = name;
        j.state.buttons.assign(static_cast<size_t>(buttons), 0);
        j.state.axes.assign(static_cast<size_t>(axes), 0);
        j.state.hats.assign(static_cast<size_t>(hats), 0);
        joysticks.push_back(j);
        // The reference points into the vector: another AddJoystick or a Remove can invalidate it,
        // so set values through it first or look the joystick up again with Find.
        return joysticks.back();
    }
    Joystick* Find(int32_t id)
    {
        for (Joystick& j : joysticks) {
            if (j.info.instanceId == id) return &j;
        }
        return nullptr;
    }
    void Remove(int32_t id)
    {
        std::erase_if(joysticks, [id](const Joystick& j) { return j.info.instanceId == id; });
    }
};

struct PadEvent {
    std::string type;
    int32_t pad;
    // Lets a test compare a whole vector of events with the expected one.
    bool operator==(const PadEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PadEvent& e) { return out << e.type << "@" << e.pad; }

// The connection events posted since the last call, in posting order; the
// posted maps are then handed out (and freed) by the frame's async step.
inline std::vector<PadEvent> TakePadEvents()
{
    std::vector<PadEvent> events;
    // Stays at -1 when there are no maps, so the loop below does not run.
    int32_t highest = -1;
    DsMap_ResourceCount(&highest, nullptr);
    RValue typeKey = RuntimeTest::Undefined();
    RValue padKey = RuntimeTest::Undefined();
    RValue_MakeString(&typeKey, "event_type");
    RValue_MakeString(&padKey, "pad_index");
    for (int32_t i = 0; i <= highest; ++i) {
        CDS_Map* map = DsMap_Get(i);
        if (map == nullptr) continue;
        const DsMapEntry* type = map->Find(typeKey);
        const DsMapEntry* pad = map->Find(padKey);
        // Other maps may be alive too; only one with a string type and a pad index counts as a
        // connection event.
        if (type == nullptr || pad == nullptr || type->value.Kind() != KIND_STRING) continue;
        events.push_back({type->value.pStr->text, static_cast<int32_t>(pad->value.val)});
    }
    typeKey.Free();
    padKey.Free();
    // Has to come after the loop, which copies the type text out of maps that this step frees.
    ProcessHTTPResults();
    return events;
}

// A clean pad table, mapping database and pad state around a test, with
// the given pads as the host's.
inline void GamepadTest_Begin(HostPadSystem* pads)
{
    RuntimeTest::StartOnMainThread();
    Runner_SetHeadless(true);
    Runner_SetNoDirectInput(false);
    GEN8_Reset();
    Gamepad_ResetDetection();
    IO_SetHostPads(pads);
}

inline void GamepadTest_End()
{
    // The runtime goes down while its pads are still installed; the host pointer is cleared next
    // because the pads die with the fixture.
    Gamepad_Shutdown();
    IO_SetHostPads(nullptr);
    GamepadMapping_FreeAll();
    // Drains events the test did not collect, so that they do not show up in the next test.
    TakePadEvents();
    Gamepad_ResetDetection();
    Runner_SetHeadless(false);
}

// Start-up, and a device change as the window pump hands it on.
inline void DeviceChange()
{
    Joystick_Detect();
    XInput_DetectPads();
    if (!DirectInput_IsDisabled()) DirectInput_Rescan();
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { GamepadTest_Begin(&pads_); }
    void TearDown() override { GamepadTest_End(); }

    static void Start() { Gamepad_Init(); }
    static void Poll() { Gamepad_Poll(); }

    FakePads pads_;
};
