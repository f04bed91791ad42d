/*
 * Answers questions about displays and the desktop cursor by asking the host window system, with
 * fixed fallback values when there is no host or it gives no usable answer. Size and DPI go
 * through two helpers that start from the display the window is on. The cursor functions share the
 * last known position, and the visible-rectangle query is built on the display count and bounds.
 */
#include "engine/Files/Window/Display.h"

#include <cmath>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "host/window/WindowSystem.h"

int32_t Display_ResetCounter = 0;

namespace {

constexpr int32_t kFallbackW = 1920;
constexpr int32_t kFallbackH = 1080;
constexpr double kFallbackRefresh = 60.0;
constexpr int32_t kFallbackDpi = 96;

int32_t LastMouseX = 0;
int32_t LastMouseY = 0;

int32_t WindowDisplay()
{
    HostWindowSystem* host = Window_GetHostSystem();
    return host != nullptr ? host->WindowDisplay() : 0;
}

bool DesktopMode(HostDisplayMode* mode)
{
    HostWindowSystem* host = Window_GetHostSystem();
    if (host == nullptr) return false;
    // Display 0 is tried when the window's own display gives no mode; only if both fail do callers
    // use the fallback size.
    return host->DesktopMode(WindowDisplay(), mode) || host->DesktopMode(0, mode);
}

int32_t Dpi(bool horizontal)
{
    HostWindowSystem* host = Window_GetHostSystem();
    float h = 0.0f;
    float v = 0.0f;
    if (host == nullptr || !host->DisplayDpi(WindowDisplay(), &h, &v)) return kFallbackDpi;
    const float dpi = horizontal ? h : v;
    // Written as a negated range so that NaN is refused too. The upper limit keeps the rounded
    // result within 32 bits; 95.6 becomes 96.
    if (!(dpi >= 1.0f && dpi < 100000.0f)) return kFallbackDpi;
    return static_cast<int32_t>(std::lround(dpi));
}

} // namespace

void Display_Init()
{
    DebugConsole.Output("Display: %d x %d at %g Hz\n", Display_GetWidth(), Display_GetHeight(),
                        Display_GetRefreshRate());
}

void Display_Shutdown()
{
    Display_ResetCounter = 0;
    LastMouseX = 0;
    LastMouseY = 0;
}

int32_t Display_GetWidth()
{
    HostDisplayMode mode;
    return DesktopMode(&mode) && mode.w > 0 ? mode.w : kFallbackW;
}

int32_t Display_GetHeight()
{
    HostDisplayMode mode;
    return DesktopMode(&mode) && mode.h > 0 ? mode.h : kFallbackH;
}

double Display_GetRefreshRate()
{
    HostWindowSystem* host = Window_GetHostSystem();
    // Without a host the answer is 60, but a host that cannot tell the rate gives 0, so callers
    // must not divide by it unchecked.
    if (host == nullptr) return kFallbackRefresh;
    HostDisplayMode mode;
    if (!host->CurrentMode(WindowDisplay(), &mode) || mode.refreshRate <= 0) return 0.0;
    return static_cast<double>(mode.refreshRate);
}

int32_t Display_GetDpiX() { return Dpi(true); }
int32_t Display_GetDpiY() { return Dpi(false); }
int32_t Display_GetOrientation() { return 0; }

int32_t Display_GetMouseX()
{
    HostWindowSystem* host = Window_GetHostSystem();
    int32_t x = 0;
    int32_t y = 0;
    if (host != nullptr && host->GlobalMouse(&x, &y)) {
        LastMouseX = x;
        LastMouseY = y;
    }
    return LastMouseX;
}

int32_t Display_GetMouseY()
{
    // Called for its side effect: it refreshes both remembered coordinates.
    Display_GetMouseX();
    return LastMouseY;
}

void Display_SetMouse(int32_t x, int32_t y)
{
    // Without focus nothing changes, the remembered position included.
    if (!Window_HasFocus()) return;
    LastMouseX = x;
    LastMouseY = y;
    HostWindowSystem* host = Window_GetHostSystem();
    if (host != nullptr) host->WarpMouseGlobal(x, y);
}

int32_t Display_GetCount()
{
    HostWindowSystem* host = Window_GetHostSystem();
    return host != nullptr ? host->DisplayCount() : 1;
}

bool Display_GetRect(int32_t display, DisplayRect* out)
{
    if (out == nullptr) return false;
    HostWindowSystem* host = Window_GetHostSystem();
    if (host == nullptr) {
        if (display != 0) return false;
        *out = DisplayRect{0, 0, kFallbackW, kFallbackH};
        return true;
    }
    HostRect r;
    // The host gives a size, the result wants edges: a display at x 1920 that is 1280 wide gets
    // right = 3200.
    if (!host->DisplayBounds(display, &r)) return false;
    *out = DisplayRect{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}

int32_t Window_GetVisibleRects(double x1, double y1, double x2, double y2, double** buffer)
{
    if (buffer == nullptr) return 0;
    *buffer = nullptr;
    const int32_t count = Display_GetCount();
    if (count <= 0) return 0;
    // The memory must come cleared: a display the rectangle misses keeps four zeros, and one whose
    // bounds cannot be read keeps eight.
    auto* out = static_cast<double*>(
        MemoryManager_Alloc(static_cast<uint64_t>(count) * 8 * sizeof(double), __FILE__, __LINE__, true));
    if (out == nullptr) return 0;
    for (int32_t i = 0; i < count; ++i) {
        DisplayRect d{};
        if (!Display_GetRect(i, &d)) continue;
        double* e = out + static_cast<size_t>(i) * 8;
        const double left = d.left;
        const double top = d.top;
        const double right = d.right;
        const double bottom = d.bottom;
        // Strict comparisons, so a rectangle that only touches an edge does not count. For x from
        // 1800 to 2000 on a display from 0 to 1920, the stored part runs from 1800 to 1920.
        if (x2 > left && x1 < right && y2 > top && y1 < bottom) {
            e[0] = x1 > left ? x1 : left;
            e[1] = y1 > top ? y1 : top;
            e[2] = x2 < right ? x2 : right;
            e[3] = y2 < bottom ? y2 : bottom;
        }
        e[4] = left;
        e[5] = top;
        e[6] = right;
        e[7] = bottom;
    }
    *buffer = out;
    return count;
}
