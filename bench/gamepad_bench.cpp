// The frame's gamepad poll of 4 controllers and 8 mapped joysticks (SDL's
// virtual devices) against reading the same buttons and axes straight from
// SDL after the same device update. Target: within 2x.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/Gamepad_Mapping.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"
#include "host/input/PadSystem.h"

namespace {

// Times two ways of reading one set of virtual SDL devices and reports their cost as a ratio. The
// benchmark sets up the input system, attaches the devices, has them detected and then opens them
// a second time into two file-level lists that the direct reading loops over. Both ways share one
// function signature, so the same timing helper runs either of them. The lists are filled after
// the devices are attached and emptied before the run ends.
constexpr int kFramesPerPass = 2000;
constexpr int kControllers = 4;
constexpr int kJoysticks = 8;
constexpr int kJoystickButtons = 12;
constexpr int kJoystickAxes = 4;

std::vector<SDL_GameController*> Controllers;
std::vector<SDL_Joystick*> Joysticks;
float Sink = 0.0f;

void AttachDevices()
{
    // Indices 0 to 3 become controllers and 4 to 11 plain joysticks. The joystick counts must
    // cover what ReadStraight asks for: 12 buttons, 4 axes and hat 0.
    for (int i = 0; i < kControllers + kJoysticks; ++i) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        const bool controller = i < kControllers;
        desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : kJoystickAxes;
        desc.nbuttons = controller ? 15 : kJoystickButtons;
        desc.nhats = controller ? 0 : 1;
        // The first built-in mapping's device.
        desc.vendor_id = controller ? 0 : 0x0F30;
        desc.product_id = controller ? 0 : 0x010A;
        desc.name = controller ? "Bench Controller" : "Bench Stick";
        SDL_JoystickAttachVirtualEx(&desc);
    }
}

// The peer opens the same devices and reads the values the poll reads.
void OpenPeers()
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // SDL's own classification picks the list, so the split does not depend on the order in
        // which devices were attached.
        if (SDL_IsGameController(i)) {
            Controllers.push_back(SDL_GameControllerOpen(i));
        } else {
            Joysticks.push_back(SDL_JoystickOpen(i));
        }
    }
}

void ReadStraight(int)
{
    // Refreshes the device state once per frame, so this side pays for the update as well as the
    // reads.
    SDL_JoystickUpdate();
    float sum = 0.0f;
    for (SDL_GameController* c : Controllers) {
        for (int b = 0; b < 15; ++b) sum += SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b));
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            sum += static_cast<float>(SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a))) / 32767.0f;
        }
    }
    for (SDL_Joystick* j : Joysticks) {
        for (int b = 0; b < kJoystickButtons; ++b) sum += SDL_JoystickGetButton(j, b);
        for (int a = 0; a < kJoystickAxes; ++a) sum += static_cast<float>(SDL_JoystickGetAxis(j, a)) / 32767.0f;
        sum += SDL_JoystickGetHat(j, 0);
    }
    // Carrying the sum into a global that is then marked as used keeps the compiler from dropping
    // the reads.
    Sink += sum;
    benchmark::DoNotOptimize(Sink);
}

void PollFrame(int)
{
    Gamepad_Poll();
    benchmark::DoNotOptimize(Gamepad_Get(4));
}

double SecondsPerFrame(void (*frame)(int))
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerPass; ++i) frame(i);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    // Mean over the pass: 0.05 s for 2000 frames gives 25 us a frame.
    return d.count() / kFramesPerPass;
}

void BM_GamepadPoll(benchmark::State& state)
{
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    Runner_SetHeadless(true);
    std::unique_ptr<HostPadSystem> pads = HostPads_Create();
    IO_SetHostPads(pads.get());
    GamepadMapping_LoadDatabase();
    Gamepad_Init();
    AttachDevices();
    XInput_DetectPads();
    DirectInput_Rescan();
    OpenPeers();
    int i = 0;
    for (auto _ : state) PollFrame(i++);
    double ours = 1e30;
    double straight = 1e30;
    // The two sides alternate, so a slow spell of the machine tends to touch both, and each keeps
    // its fastest pass; 1e30 is only a start that any real time undercuts.
    for (int pass = 0; pass < 5; ++pass) {
        ours = std::min(ours, SecondsPerFrame(PollFrame));
        straight = std::min(straight, SecondsPerFrame(ReadStraight));
    }
    state.counters["ratio_vs_sdl_reads"] = ours / straight;
    // Shows whether the poll had connected pads to read, without which the ratio would mean
    // little.
    int connected = 0;
    for (int slot = 0; slot < Gamepad_GetCount(); ++slot) connected += Gamepad_Get(slot)->IsConnected() ? 1 : 0;
    state.counters["connected_pads"] = connected;

    for (SDL_GameController* c : Controllers) SDL_GameControllerClose(c);
    for (SDL_Joystick* j : Joysticks) SDL_JoystickClose(j);
    // The library may call this function more than once, and closed handles left here would be
    // read by the next run.
    Controllers.clear();
    Joysticks.clear();
    Gamepad_Shutdown();
    // The input code holds a plain pointer to the object owned by pads, so it is cleared before
    // that object is destroyed.
    IO_SetHostPads(nullptr);
    pads.reset();
}
BENCHMARK(BM_GamepadPoll)->Unit(benchmark::kMicrosecond);

} // namespace
