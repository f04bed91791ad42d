/*
 * Converts points between the window, the application surface, the views' ports, the room and the
 * GUI layer, and measures mouse movement with or without the lock. All of it rests on one Mouse
 * record, which other code fills with the surface size, the view records and the GUI settings. A
 * mouse point goes from the window through the surface's rectangle to the surface, and from there
 * through a view's port into the room; Window_ViewToFrameBuffer takes the way back. The window's
 * size is read on every call, so results follow a resize at once, but the records must be up to
 * date before a conversion is asked for.
 */
#include "engine/Files/Window/Window_Mouse.h"

#include <cmath>

#include "engine/Files/IO/InputState.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/window/WindowSystem.h"

namespace {

// Updates reported as no movement after locking, so that the cursor's jump to the window's centre
// does not count as motion.
constexpr int32_t kLockSkipFrames = 10;
constexpr double kPi = 3.14159265358979323846;

// The defaults are also the reset state, as Window_ResetMouseState assigns a fresh object.
struct MouseState {
    bool locked = false;
    int32_t skip = 0;
    int32_t deltaX = 0;
    int32_t deltaY = 0;
    int32_t previousX = 0;
    int32_t previousY = 0;
    int32_t surfaceW = -1; // -1: the window's size
    int32_t surfaceH = -1;
    bool keepAspect = false;
    int32_t guiW = -1;
    int32_t guiH = -1;
    bool guiMaximise = false;
    float guiScaleX = 1.0f;
    float guiScaleY = 1.0f;
    float guiOffsetX = WindowGUI_OffsetUnset;
    float guiOffsetY = WindowGUI_OffsetUnset;
    WindowViewPort views[WindowViewPort_Count] = {};
};

MouseState Mouse;

bool ValidView(int32_t view) { return view >= 0 && view < WindowViewPort_Count; }

void SurfaceSize(double* w, double* h)
{
    *w = Mouse.surfaceW > 0 ? Mouse.surfaceW : Window_GetWidth();
    *h = Mouse.surfaceH > 0 ? Mouse.surfaceH : Window_GetHeight();
    // Callers divide by these sizes, so they never go below 1.
    if (*w < 1.0) *w = 1.0;
    if (*h < 1.0) *h = 1.0;
}

// Where the application surface sits in the window, and its own size.
struct SurfacePlacement {
    int32_t l = 0;
    int32_t t = 0;
    int32_t r = 0;
    int32_t b = 0;
    double sw = 0.0;
    double sh = 0.0;
};

// Takes the rectangle and the surface size together, so that both directions of the conversion
// work from the same numbers.
SurfacePlacement CurrentPlacement()
{
    SurfacePlacement p;
    Window_GetAppSurfaceRect(&p.l, &p.t, &p.r, &p.b);
    SurfaceSize(&p.sw, &p.sh);
    return p;
}

// A window point on the application surface.
void WindowToSurface(double x, double y, double* sx, double* sy)
{
    const SurfacePlacement p = CurrentPlacement();
    // An empty rectangle counts as 1 wide, which avoids a division by zero. Example: a 320x240
    // surface shown from 160 to 1120 in a 1280x720 window maps the window's x = 640 to (640 - 160)
    // * 320 / 960 = 160.
    const double rw = p.r - p.l > 0 ? p.r - p.l : 1;
    const double rh = p.b - p.t > 0 ? p.b - p.t : 1;
    *sx = (x - p.l) * p.sw / rw;
    *sy = (y - p.t) * p.sh / rh;
}

// Undoes WindowToSurface: with the same placement, a surface x of 160 gives 160 + 160 * 960 / 320
// = 640.
void SurfaceToWindow(double sx, double sy, double* x, double* y)
{
    const SurfacePlacement p = CurrentPlacement();
    *x = p.l + sx * (p.r - p.l) / p.sw;
    *y = p.t + sy * (p.b - p.t) / p.sh;
}

bool PortHolds(const WindowViewPort& v, double sx, double sy)
{
    // The left and top edges belong to the port, the right and bottom ones do not, so a point on
    // the border of two adjoining ports falls in just one. The sums are made in double and cannot
    // overflow an integer.
    return sx >= v.portX && sx < static_cast<double>(v.portX) + v.portW && sy >= v.portY &&
           sy < static_cast<double>(v.portY) + v.portH;
}

// A surface point through a view's port into the room.
void SurfaceToRoom(const WindowViewPort& v, double sx, double sy, float* rx, float* ry)
{
    const double pw = v.portW != 0 ? v.portW : 1;
    const double ph = v.portH != 0 ? v.portH : 1;
    // The offset from the port's centre, scaled to room units, since the view turns about its
    // centre. For a 640x480 port at 0,0 and a 320x240 view at 100,50, surface point 480,240 gives
    // dx = (0.75 - 0.5) * 320 = 80 and dy = 0. Unrotated, that is room point 340,170; at 90
    // degrees it is 260,90.
    const double dx = ((sx - v.portX) / pw - 0.5) * v.viewW;
    const double dy = ((sy - v.portY) / ph - 0.5) * v.viewH;
    const double a = v.angle * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    *rx = static_cast<float>(v.viewX + v.viewW * 0.5 + dx * c + dy * s);
    *ry = static_cast<float>(v.viewY + v.viewH * 0.5 - dx * s + dy * c);
}

void RoomToSurface(const WindowViewPort& v, double rx, double ry, double* sx, double* sy)
{
    const double a = v.angle * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The offset from the view's centre, the point SurfaceToRoom rotates about; both functions
    // must keep the same centre and sign of angle to stay inverses.
    const double ox = rx - (v.viewX + v.viewW * 0.5);
    const double oy = ry - (v.viewY + v.viewH * 0.5);
    // The inverse of the rotation in SurfaceToRoom.
    const double dx = ox * c - oy * s;
    const double dy = ox * s + oy * c;
    const double vw = v.viewW != 0.0f ? v.viewW : 1.0f;
    const double vh = v.viewH != 0.0f ? v.viewH : 1.0f;
    *sx = v.portX + (dx / vw + 0.5) * v.portW;
    *sy = v.portY + (dy / vh + 0.5) * v.portH;
}

// Used as a divisor, so zero, infinite and NaN scales become 1. Negative scales pass.
float GuiScale(float s) { return s != 0.0f && std::isfinite(s) ? s : 1.0f; }

int32_t Truncate(double v)
{
    // Written as a negated range test so that NaN fails it too; converting such values to an
    // integer would be undefined. Values in range are cut towards zero, so -2.7 gives -2.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);
}

} // namespace

// ---- the mouse -------------------------------------------------------------------

int32_t Window_GetMouseX() { return IO_GetDeviceX(0); }
int32_t Window_GetMouseY() { return IO_GetDeviceY(0); }
int32_t Window_GetDeviceMouseX(int32_t device) { return IO_GetDeviceX(device); }
int32_t Window_GetDeviceMouseY(int32_t device) { return IO_GetDeviceY(device); }

void Window_SetMousePosition(int32_t x, int32_t y)
{
    // Without this the game would move the pointer while the user works in another window.
    if (!Window_HasFocus()) return;
    HostWindowSystem* host = Window_GetHostSystem();
    if (host != nullptr) host->WarpMouse(x, y);
}

float Window_GetDeviceMouseRoomX(int32_t device)
{
    float x = 0.0f;
    float y = 0.0f;
    // Both coordinates are needed even for one result: they decide which view is hit, and a
    // rotated view mixes them.
    Window_DeviceToRoom(Window_GetDeviceMouseX(device), Window_GetDeviceMouseY(device), &x, &y);
    return x;
}

float Window_GetDeviceMouseRoomY(int32_t device)
{
    float x = 0.0f;
    float y = 0.0f;
    Window_DeviceToRoom(Window_GetDeviceMouseX(device), Window_GetDeviceMouseY(device), &x, &y);
    return y;
}

float Window_GetViewMouseX(int32_t view)
{
    // Window_DeviceToView leaves its outputs alone for an invalid or unused view, so the plain
    // window position set here is then the result.
    float x = static_cast<float>(Window_GetMouseX());
    float y = 0.0f;
    Window_DeviceToView(view, Window_GetMouseX(), Window_GetMouseY(), &x, &y);
    return x;
}

float Window_GetViewMouseY(int32_t view)
{
    float x = 0.0f;
    float y = static_cast<float>(Window_GetMouseY());
    Window_DeviceToView(view, Window_GetMouseX(), Window_GetMouseY(), &x, &y);
    return y;
}

// ---- mouse lock --------------------------------------------------------------------

bool Window_GetMouseLocked() { return Mouse.locked; }

void Window_SetMouseLocked(bool locked)
{
    if (locked == Mouse.locked) return;
    Mouse.locked = locked;
    Mouse.skip = kLockSkipFrames;
    // Comes after the flag is stored, as the cursor code reads Window_GetMouseLocked to choose
    // between no cursor and the current one.
    Window_ApplyCursor();
}

int32_t Window_GetMouseDeltaX() { return Mouse.deltaX; }
int32_t Window_GetMouseDeltaY() { return Mouse.deltaY; }

void Window_UpdateMouseMovement(int32_t cursorX, int32_t cursorY)
{
    if (Mouse.locked) {
        const int32_t w2 = Window_GetWidth() / 2;
        const int32_t h2 = Window_GetHeight() / 2;
        if (Mouse.skip > 0) {
            --Mouse.skip;
            Mouse.deltaX = 0;
            Mouse.deltaY = 0;
        } else {
            // Measured from the centre the cursor was put back to last time. In a 640x480 window
            // the centre is 320,240, so a cursor at 330,235 gives 10,-5.
            Mouse.deltaX = static_cast<int32_t>(static_cast<int64_t>(cursorX) - w2);
            Mouse.deltaY = static_cast<int32_t>(static_cast<int64_t>(cursorY) - h2);
        }
        Window_SetMousePosition(w2, h2);
    } else {
        // Subtracted in 64 bits, since the difference of two 32-bit values may not fit in 32.
        Mouse.deltaX = static_cast<int32_t>(static_cast<int64_t>(cursorX) - Mouse.previousX);
        Mouse.deltaY = static_cast<int32_t>(static_cast<int64_t>(cursorY) - Mouse.previousY);
    }
    // Kept up to date while locked as well, so the first movement after unlocking is measured from
    // the latest cursor position.
    Mouse.previousX = cursorX;
    Mouse.previousY = cursorY;
}

// ---- the application surface and the views ---------------------------------------------

void Window_SetAppSurfaceInfo(int32_t width, int32_t height, bool keepAspect)
{
    Mouse.surfaceW = width;
    Mouse.surfaceH = height;
    Mouse.keepAspect = keepAspect;
}

void Window_GetAppSurfaceRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom)
{
    const int32_t w = Window_GetWidth();
    const int32_t h = Window_GetHeight();
    int32_t l = 0;
    int32_t t = 0;
    if (Mouse.keepAspect) {
        double sw = 0.0;
        double sh = 0.0;
        SurfaceSize(&sw, &sh);
        // The smaller ratio makes the whole surface fit. A 320x240 surface in a 1280x720 window
        // gets min(4, 3) = 3 and covers 960x720, which leaves l = 160 and t = 0. Without
        // keepAspect the rectangle is the whole window.
        const double scale = std::fmin(w / sw, h / sh);
        l = static_cast<int32_t>(std::lround((w - sw * scale) * 0.5));
        t = static_cast<int32_t>(std::lround((h - sh * scale) * 0.5));
        if (l < 0) l = 0;
        if (t < 0) t = 0;
    }
    if (left != nullptr) *left = l;
    if (top != nullptr) *top = t;
    if (right != nullptr) *right = w - l;
    if (bottom != nullptr) *bottom = h - t;
}

void Window_SetViewPortRecord(int32_t view, const WindowViewPort& record)
{
    if (!ValidView(view)) return;
    Mouse.views[view] = record;
    // Set after the copy, so the record counts as used whatever the caller left in that field.
    Mouse.views[view].used = true;
}

void Window_ClearViewPortRecord(int32_t view)
{
    if (!ValidView(view)) return;
    // Only the flag is cleared; the other fields keep their old values, so readers must test it
    // first.
    Mouse.views[view].used = false;
}

void Window_ClearAllViewPortRecords()
{
    for (WindowViewPort& v : Mouse.views) v.used = false;
}

int32_t Window_ViewAtDevicePoint(int32_t x, int32_t y)
{
    double sx = 0.0;
    double sy = 0.0;
    WindowToSurface(x, y, &sx, &sy);
    // Goes from the highest view down, so where ports overlap the higher number wins. Hidden views
    // and those with a surface of 0 or more are passed over.
    for (int32_t i = WindowViewPort_Count - 1; i >= 0; --i) {
        const WindowViewPort& v = Mouse.views[i];
        if (v.used && v.visible && v.surface < 0 && PortHolds(v, sx, sy)) return i;
    }
    return -1;
}

const WindowViewPort* Window_FindViewAtDevicePoint(int32_t x, int32_t y)
{
    const int32_t view = Window_ViewAtDevicePoint(x, y);
    // Points into the live table: a later change of that view's record shows through the pointer.
    return view >= 0 ? &Mouse.views[view] : nullptr;
}

bool Window_DeviceToRoom(int32_t x, int32_t y, float* roomX, float* roomY)
{
    double sx = 0.0;
    double sy = 0.0;
    WindowToSurface(x, y, &sx, &sy);
    // When no view is hit, the surface point itself is the answer and the function returns false.
    float rx = static_cast<float>(sx);
    float ry = static_cast<float>(sy);
    const int32_t view = Window_ViewAtDevicePoint(x, y);
    if (view >= 0) SurfaceToRoom(Mouse.views[view], sx, sy, &rx, &ry);
    if (roomX != nullptr) *roomX = rx;
    if (roomY != nullptr) *roomY = ry;
    return view >= 0;
}

bool Window_DeviceToView(int32_t view, int32_t x, int32_t y, float* roomX, float* roomY)
{
    // Neither visibility nor the port's bounds are checked, so a point outside the port gives a
    // room position beyond the view's edge.
    if (!ValidView(view) || !Mouse.views[view].used) return false;
    double sx = 0.0;
    double sy = 0.0;
    WindowToSurface(x, y, &sx, &sy);
    float rx = 0.0f;
    float ry = 0.0f;
    SurfaceToRoom(Mouse.views[view], sx, sy, &rx, &ry);
    if (roomX != nullptr) *roomX = rx;
    if (roomY != nullptr) *roomY = ry;
    return true;
}

void Window_ViewToFrameBuffer(int32_t view, float x, float y, int32_t* outX, int32_t* outY)
{
    // For an invalid or unused view the input passes through, only rounded.
    double wx = x;
    double wy = y;
    if (ValidView(view) && Mouse.views[view].used) {
        double sx = 0.0;
        double sy = 0.0;
        RoomToSurface(Mouse.views[view], x, y, &sx, &sy);
        SurfaceToWindow(sx, sy, &wx, &wy);
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (outX != nullptr) *outX = Truncate(std::nearbyint(wx));
    if (outY != nullptr) *outY = Truncate(std::nearbyint(wy));
}

// ---- the GUI layer ---------------------------------------------------------------

void Window_SetGUISize(int32_t width, int32_t height)
{
    Mouse.guiW = width > 0 ? width : -1;
    Mouse.guiH = height > 0 ? height : -1;
    // A fixed size and the maximised mode exclude each other, so each setter clears what the other
    // one stored.
    Mouse.guiMaximise = false;
    Mouse.guiScaleX = 1.0f;
    Mouse.guiScaleY = 1.0f;
    Mouse.guiOffsetX = WindowGUI_OffsetUnset;
    Mouse.guiOffsetY = WindowGUI_OffsetUnset;
}

void Window_SetGUIMaximise(float scaleX, float scaleY, float offsetX, float offsetY)
{
    Mouse.guiW = -1;
    Mouse.guiH = -1;
    Mouse.guiMaximise = true;
    Mouse.guiScaleX = GuiScale(scaleX);
    Mouse.guiScaleY = GuiScale(scaleY);
    Mouse.guiOffsetX = std::isfinite(offsetX) ? offsetX : WindowGUI_OffsetUnset;
    Mouse.guiOffsetY = std::isfinite(offsetY) ? offsetY : WindowGUI_OffsetUnset;
}

int32_t Window_GetGUISizeWidth() { return Mouse.guiW; }
int32_t Window_GetGUISizeHeight() { return Mouse.guiH; }
bool Window_GetGUIMaximised() { return Mouse.guiMaximise; }
float Window_GetGUIOffsetX() { return Mouse.guiOffsetX; }
float Window_GetGUIOffsetY() { return Mouse.guiOffsetY; }

namespace {

// With no size set, the GUI pass spans the application surface's own size
// (the window's where the game draws without one), stretched over the
// surface's place in the window; maximised, it is the window scaled. The
// size game code reads is that space, or its Draw GUI would not fill it.
double UnsetGuiSize(int32_t surfaceSize, int32_t windowSize)
{
    return !Mouse.guiMaximise && surfaceSize > 0 ? surfaceSize : windowSize;
}

} // namespace

int32_t Window_GetGUIWidth()
{
    // The scale differs from 1 only when maximised: a 1280 wide window at scale 2 gives a GUI 640
    // wide.
    const double size = Mouse.guiW > 0 ? Mouse.guiW : UnsetGuiSize(Mouse.surfaceW, Window_GetWidth());
    return Truncate(size / GuiScale(Mouse.guiScaleX));
}

int32_t Window_GetGUIHeight()
{
    const double size = Mouse.guiH > 0 ? Mouse.guiH : UnsetGuiSize(Mouse.surfaceH, Window_GetHeight());
    return Truncate(size / GuiScale(Mouse.guiScaleY));
}

void Window_DeviceToGUI(int32_t x, int32_t y, float* guiX, float* guiY)
{
    double gx = 0.0;
    double gy = 0.0;
    if (Mouse.guiMaximise) {
        // The unset marker is not a distance, so it has to become 0 before the arithmetic. With
        // offset 100 and scale 2, x = 300 gives (300 - 100) / 2 = 100.
        const double ox = Mouse.guiOffsetX != WindowGUI_OffsetUnset ? Mouse.guiOffsetX : 0.0;
        const double oy = Mouse.guiOffsetY != WindowGUI_OffsetUnset ? Mouse.guiOffsetY : 0.0;
        gx = (x - ox) / GuiScale(Mouse.guiScaleX);
        gy = (y - oy) / GuiScale(Mouse.guiScaleY);
    } else {
        int32_t l = 0;
        int32_t t = 0;
        int32_t r = 0;
        int32_t b = 0;
        Window_GetAppSurfaceRect(&l, &t, &r, &b);
        const double rw = r - l > 0 ? r - l : 1;
        const double rh = b - t > 0 ? b - t : 1;
        // Stretches the GUI over the surface's rectangle: with a GUI 320 wide on a rectangle from
        // 160 to 1120, x = 640 gives 480 * 320 / 960 = 160. Points in the bars beside it come out
        // below 0 or above the GUI's size.
        gx = (x - l) * Window_GetGUIWidth() / rw;
        gy = (y - t) * Window_GetGUIHeight() / rh;
    }
    if (guiX != nullptr) *guiX = static_cast<float>(gx);
    if (guiY != nullptr) *guiY = static_cast<float>(gy);
}

float Window_DeviceToGUIX(int32_t x, int32_t y)
{
    float gx = 0.0f;
    Window_DeviceToGUI(x, y, &gx, nullptr);
    return gx;
}

float Window_DeviceToGUIY(int32_t x, int32_t y)
{
    float gy = 0.0f;
    Window_DeviceToGUI(x, y, nullptr, &gy);
    return gy;
}

void Window_ResetMouseState() { Mouse = MouseState{}; }

float Window_GetGUIScaleX() { return GuiScale(Mouse.guiScaleX); }
float Window_GetGUIScaleY() { return GuiScale(Mouse.guiScaleY); }
