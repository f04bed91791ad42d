// The host system, the device, its record and the failure report.

#include "engine/Files/Graphics_API/Graphics_Device.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "host/gfx/GfxDevice.h"

HostGfxDevice* GR_D3D_Device = nullptr;

namespace {

HostGfxSystem* System = nullptr;
uint32_t Generation = 0;
GR_DeviceRecord Record;

const char* FileOf(const char* path)
{
    if (path == nullptr) return "";
    const char* file = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') file = p + 1;
    }
    return file;
}

} // namespace

void GR_SetHostSystem(HostGfxSystem* system) { System = system; }
HostGfxSystem* GR_GetHostSystem() { return System; }
uint32_t GR_D3D_DeviceGeneration() { return Generation; }
GR_DeviceRecord& GR_Device() { return Record; }

void GR_D3D_DetailLog(const char* format, ...)
{
    if (!Record.detailedLog) return;
    va_list args;
    va_start(args, format);
    DebugConsole.OutputV(format, args);
    va_end(args);
}

void GR_D3D_CheckResult(uint32_t result, const char* call, const char* path, int line, const char* text)
{
    if (!HostGfx_Failed(result) || Record.deviceLost) return;
    if (text == nullptr || text[0] == '\0') text = HostGfx_ResultText(result);
    char message[1024];
    if (text[0] != '\0') {
        std::snprintf(message, sizeof message, "Win32 function failed: HRESULT: 0x%x - %s\n\nCall: %s at line %d in file %s",
                      result, text, call != nullptr ? call : "", line, FileOf(path));
    } else {
        std::snprintf(message, sizeof message, "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s",
                      result, call != nullptr ? call : "", line, FileOf(path));
    }
    if (result == HostGfx_DeviceRemoved) {
        Record.deviceLost = true;
        // The GL context has no removal reason of its own; a lost context is
        // what removed it.
        const size_t used = std::strlen(message);
        std::snprintf(message + used, sizeof message - used, "\nDevice lost - reason: 0x%x\n", HostGfx_DeviceRemoved);
        DebugConsole.Output("%s", message);
        return;
    }
    DebugConsole.Output("%s\n", message);
    ShowMessage(message);
}

void GR_D3D_CheckDeviceError(const char* call, const char* path, int line)
{
    if (GR_D3D_Device == nullptr) return;
    std::string text;
    const uint32_t result = GR_D3D_Device->TakeError(&text);
    GR_D3D_CheckResult(result, call, path, line, text.c_str());
}

std::string GR_D3D_RendererName()
{
    return GR_D3D_Device != nullptr ? GR_D3D_Device->RendererName() : std::string();
}

// Mesa's software rasterisers are what a software device is.
bool GR_D3D_IsSoftwareRenderer(const std::string& renderer)
{
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("swrast") != std::string::npos;
}

void GR_D3D_CreateDevice()
{
    Record.deviceLost = false;
    if (System == nullptr || GR_D3D_Device != nullptr) return;
    std::string error;
    GR_D3D_Device = System->CreateDevice(Record.swapChainWindow, Record.displayWidth, Record.displayHeight, &error);
    if (GR_D3D_Device == nullptr) {
        DebugConsole.Output("OpenGL: no device: %s\n", error.c_str());
        GR_D3D_CheckResult(HostGfx_Fail, "", __FILE__, __LINE__);
        return;
    }
    ++Generation;
    // A new device paces from its own first frame: the last one's frame times
    // may come from a clock that has since restarted (a game started again in
    // this process), and a target from them would hold the first frame back
    // for as long as the last game ran.
    GR_FrameTiming() = GR_FrameTimingRecord{};
    Record.featureLevel = GR_D3D_Device->FeatureLevel();
    const std::string renderer = GR_D3D_Device->RendererName();
    DebugConsole.Output(GR_D3D_IsSoftwareRenderer(renderer) ? "DirectX11: Using warp device\n"
                                                            : "DirectX11: Using hardware device\n");
    DebugConsole.Output("OpenGL renderer: %s\n", renderer.c_str());
}

void GR_D3D_ReleaseDevice()
{
    if (GR_D3D_Device == nullptr) return;
    if (System != nullptr) System->DestroyDevice(GR_D3D_Device);
    GR_D3D_Device = nullptr;
}
