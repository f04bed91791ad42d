#pragma once
// The drawing benchmarks' device: the engine's graphics device on a window of
// the given size (offscreen when there is no display), with a frame begun
// whose viewport and view cover the whole window, as the draw pass leaves
// them before drawing a room.

#include <cstdint>
#include <memory>

#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/gfx/GfxSystem.h"

// Opens the window and the device; the caller keeps the system alive for as
// long as it draws.
inline std::unique_ptr<HostGfxSystem> OpenBenchDevice(int32_t width, int32_t height)
{
    std::unique_ptr<HostGfxSystem> system = HostGfx_CreateSystem();
    GR_SetHostSystem(system.get());
    Window_CreateMain("bench", width, height, false);
    GR_D3D_Init(nullptr, width, height, 0);
    return system;
}

inline std::unique_ptr<HostGfxSystem> OpenBenchDeviceInFrame(int32_t width, int32_t height)
{
    std::unique_ptr<HostGfxSystem> system = OpenBenchDevice(width, height);
    GR_StartFrame();
    GR_SetViewport(0, 0, width, height);
    GR_SetViewArea(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    return system;
}
