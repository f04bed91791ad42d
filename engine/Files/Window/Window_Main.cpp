/*
 * Keeps the main window's rectangle, limits, style, caption and cursor in memory and passes
 * changes on to a host window system when there is one. Setters write the State record first and
 * call the host only while it has a window; the ones that move or resize that window then read the
 * rectangle back, so State ends with what the host granted. Window_CreateMain fills State before
 * it opens anything, and Window_DestroyMain returns it to its starting values. Window_State gives
 * out the same record by reference, so the message pump changes it without going through the
 * setters. Full-screen changes set Display_ResetCounter, and centring waits until that counter is
 * back at 0.
 */
#include "engine/Files/Window/Window_Main.h"

#include <climits>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/window/WindowSystem.h"

namespace {

HostWindowSystem* Host = nullptr;
bool OpenGLRequested = false;
std::string Caption;
// Tells a caption set to an empty text from one that was never set; Window_GetCaption gives null
// only for the second.
bool CaptionSet = false;

WindowState InitialState()
{
    WindowState s{};
    s.width = 640;
    s.height = 480;
    s.showBorder = true;
    s.visible = true;
    s.notYetShown = true;
    s.pendingWidth = -1;
    s.pendingHeight = -1;
    // INT32_MIN marks "no request" because -1 is a usable desktop coordinate, for instance on a
    // display left of the main one.
    s.requestedX = INT32_MIN;
    s.requestedY = INT32_MIN;
    s.colour = 0xFF000000u;
    return s;
}

WindowState State = InitialState();

// A host can be installed while it has no window, before creation or after destruction, so both
// conditions are tested. Setters called at such a time only store their values.
bool HostWindowOpen() { return Host != nullptr && Host->HasWindow(); }

int32_t AtLeastOne(int32_t v) { return v < 1 ? 1 : v; }

// The size within the limits that are set.
void Limit(int32_t* width, int32_t* height)
{
    // The maximum is applied after the minimum, so it wins when the two contradict: with a minimum
    // of 800 and a maximum of 600, a width of 700 becomes 800 and then 600.
    if (State.minWidth > 0 && *width < State.minWidth) *width = State.minWidth;
    if (State.maxWidth > 0 && *width > State.maxWidth) *width = State.maxWidth;
    if (State.minHeight > 0 && *height < State.minHeight) *height = State.minHeight;
    if (State.maxHeight > 0 && *height > State.maxHeight) *height = State.maxHeight;
    *width = AtLeastOne(*width);
    *height = AtLeastOne(*height);
}

// Reads the rectangle back after the host changed it (it may refuse or adjust).
void SyncRect()
{
    if (!HostWindowOpen()) return;
    const HostRect r = Host->GetRect();
    State.x = r.x;
    State.y = r.y;
    // An empty size from the host is ignored and the last real one kept, while the position is
    // taken as it comes.
    if (r.w > 0) State.width = r.w;
    if (r.h > 0) State.height = r.h;
}

// Kinds without a case of their own, such as 0, -2 and -10, end in the default arrow; -12 and -21
// share the hand.
HostCursor CursorFor(int32_t kind)
{
    switch (kind) {
    case -1: return HostCursor::None;
    case -3: return HostCursor::Crosshair;
    case -4: return HostCursor::IBeam;
    case -6: return HostCursor::SizeNESW;
    case -7: return HostCursor::SizeNS;
    case -8: return HostCursor::SizeNWSE;
    case -9: return HostCursor::SizeWE;
    case -11: return HostCursor::Wait;
    case -12: return HostCursor::Hand;
    case -19: return HostCursor::WaitArrow;
    case -21: return HostCursor::Hand;
    case -22: return HostCursor::SizeAll;
    default: return HostCursor::Arrow;
    }
}

// Gives the host all four limits at once. It does nothing before the window exists, so
// Window_CreateMain calls it again for limits that were set early.
void UpdateMinMax()
{
    if (!HostWindowOpen()) return;
    Host->SetMinSize(State.minWidth, State.minHeight);
    Host->SetMaxSize(State.maxWidth, State.maxHeight);
}

} // namespace

void Window_ApplyCursor()
{
    if (Host == nullptr) return;
    Host->SetCursor(Window_GetMouseLocked() ? HostCursor::None : CursorFor(State.cursor));
}

void Window_SetHostSystem(HostWindowSystem* system) { Host = system; }
void Window_SetOpenGLRequested(bool requested) { OpenGLRequested = requested; }
HostWindowSystem* Window_GetHostSystem() { return Host; }

bool Window_CreateMain(const char* caption, int32_t width, int32_t height, bool fullscreen)
{
    DirectInput_CreatePadObjects();
    width = AtLeastOne(width);
    height = AtLeastOne(height);
    // Must come before the centring below, which is worked out from the limited size.
    Limit(&width, &height);
    Window_SetCaption(caption);
    State.exists = true;
    State.width = width;
    State.height = height;
    State.hasFocus = true;
    State.minimised = false;
    State.fullscreen = fullscreen;
    const int32_t displayW = Display_GetWidth();
    const int32_t displayH = Display_GetHeight();
    // On a 1920x1080 display a 640x480 window gets x = (1920 - 640) / 2 = 640 and y = (1080 - 480)
    // / 2 = 300.
    State.x = (displayW - width) / 2;
    State.y = (displayH - height) / 2;
    // Stored for a full-screen start too, so that the first switch to windowed mode has a
    // rectangle to restore.
    State.windowedX = State.x;
    State.windowedY = State.y;
    State.windowedWidth = width;
    State.windowedHeight = height;
    if (fullscreen) {
        State.width = displayW;
        State.height = displayH;
    }
    if (Host == nullptr) return true;

    HostWindowDesc desc;
    // Points into Caption, so Caption must not change until CreateWindow has returned.
    desc.caption = Caption.c_str();
    desc.x = HostWindowDesc_Centred;
    desc.y = HostWindowDesc_Centred;
    desc.w = width;
    desc.h = height;
    desc.fullscreen = !fullscreen                      ? HostFullscreen::Windowed
                      : State.borderlessFullscreen ? HostFullscreen::Borderless
                                                   : HostFullscreen::Exclusive;
    desc.bordered = State.showBorder;
    desc.resizable = true;
    desc.opengl = OpenGLRequested;
    if (!Host->CreateWindow(desc)) {
        DebugConsole.Output("Unable to open the main window: %s\n", Host->LastError().c_str());
        return false;
    }
    UpdateMinMax();
    SyncRect();
    // A headless host never gets real input focus; counting it as focused keeps code that asks
    // Window_HasFocus running.
    State.hasFocus = Host->HasFocus() || Host->IsHeadless();
    Window_ApplyCursor();
    return true;
}

void Window_DestroyMain()
{
    if (Host != nullptr) Host->DestroyWindow();
    // Host is kept, so a later Window_CreateMain can open a new window on the same system.
    State = InitialState();
    Caption.clear();
    CaptionSet = false;
}

bool Window_Exists() { return State.exists; }

// ---- place and size ---------------------------------------------------------------

int32_t Window_GetX() { return State.x; }
int32_t Window_GetY() { return State.y; }
int32_t Window_GetWidth() { return State.width; }
int32_t Window_GetHeight() { return State.height; }

void Window_SetPosition(int32_t x, int32_t y)
{
    // The request is recorded in full screen as well, although the window itself then stays where
    // it is.
    State.requestedX = x;
    State.requestedY = y;
    if (State.fullscreen) return;
    State.x = x;
    State.y = y;
    if (HostWindowOpen()) {
        Host->SetPosition(x, y);
        SyncRect();
    }
}

void Window_SetSize(int32_t width, int32_t height)
{
    Limit(&width, &height);
    State.pendingWidth = width;
    State.pendingHeight = height;
    State.sizeChangePending = true;
    if (State.fullscreen) {
        // Applied on leaving full screen.
        State.windowedWidth = width;
        State.windowedHeight = height;
        return;
    }
    State.width = width;
    State.height = height;
    if (HostWindowOpen()) {
        Host->SetSize(width, height);
        SyncRect();
    }
}

void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
}

// The limit setters turn 0 and negative values into 0, which Limit reads as "no limit". They leave
// the stored size alone; it is checked against the new limit at the next Window_SetSize or
// Window_CreateMain.
void Window_SetMinWidth(int32_t width)
{
    State.minWidth = width > 0 ? width : 0;
    UpdateMinMax();
}

void Window_SetMaxWidth(int32_t width)
{
    State.maxWidth = width > 0 ? width : 0;
    UpdateMinMax();
}

void Window_SetMinHeight(int32_t height)
{
    State.minHeight = height > 0 ? height : 0;
    UpdateMinMax();
}

void Window_SetMaxHeight(int32_t height)
{
    State.maxHeight = height > 0 ? height : 0;
    UpdateMinMax();
}

void Window_Center()
{
    if (State.fullscreen || LiveWallpaperMode) return;
    if (Display_ResetCounter != 0) {
        State.recentrePending = true;
        return;
    }
    State.recentrePending = false;
    int32_t display = Host != nullptr ? Host->WindowDisplay() : 0;
    DisplayRect area{};
    // Falls back to display 0 when the window's own display gives no rectangle, and leaves the
    // window in place when that fails too.
    if (!Display_GetRect(display, &area) && !Display_GetRect(0, &area)) return;
    // The display's own origin counts: on a display spanning 1920 to 3840, a 640 wide window goes
    // to 1920 + (1920 - 640) / 2 = 2560.
    const int32_t x = area.left + (area.right - area.left - State.width) / 2;
    const int32_t y = area.top + (area.bottom - area.top - State.height) / 2;
    Window_SetPosition(x, y);
}

void Window_EnsureVisible()
{
    if (State.fullscreen) return;
    const int32_t count = Display_GetCount();
    for (int32_t i = 0; i < count; ++i) {
        DisplayRect area{};
        if (!Display_GetRect(i, &area)) continue;
        // Edges that only touch do not overlap. With a display spanning 0 to 1920, a window at x =
        // 1919 still shows one column and stays, while one at x = 1920 is off it.
        const bool overlaps = State.x < area.right && State.x + State.width > area.left && State.y < area.bottom &&
                              State.y + State.height > area.top;
        if (overlaps) return;
    }
    DisplayRect first{};
    if (!Display_GetRect(0, &first)) return;
    Window_SetPosition(first.left + (first.right - first.left - State.width) / 2,
                       first.top + (first.bottom - first.top - State.height) / 2);
}

void Window_BringToFront()
{
    if (HostWindowOpen()) Host->Raise();
}

void Window_Minimise()
{
    State.minimised = true;
    if (HostWindowOpen()) Host->Minimise();
}

void Window_Restore()
{
    State.minimised = false;
    if (HostWindowOpen()) Host->Restore();
}

void Window_SetDesktopMouseHook(bool on)
{
    static bool hooked = false;
    // Repeated calls with the same value end here, so the line is logged once per switch from off
    // to on.
    if (on == hooked) return;
    hooked = on;
    if (on) DebugConsole.Output("#######!!!!!####### Hooking Mouse Input\n");
}

// ---- style ----------------------------------------------------------------------

bool Window_GetFullscreen() { return State.fullscreen; }

void Window_SetFullscreen(bool fullscreen)
{
    if (fullscreen == State.fullscreen) return;
    if (fullscreen) {
        // Has to be saved before the code below overwrites the rectangle with the display's size.
        State.windowedX = State.x;
        State.windowedY = State.y;
        State.windowedWidth = State.width;
        State.windowedHeight = State.height;
    }
    State.fullscreen = fullscreen;
    Display_ResetCounter = 1;
    if (HostWindowOpen()) {
        const HostFullscreen mode = !fullscreen                  ? HostFullscreen::Windowed
                                    : State.borderlessFullscreen ? HostFullscreen::Borderless
                                                                 : HostFullscreen::Exclusive;
        if (!Host->SetFullscreen(mode)) {
            DebugConsole.Output("Unable to change full screen mode: %s\n", Host->LastError().c_str());
        }
    }
    if (fullscreen) {
        State.x = 0;
        State.y = 0;
        State.width = Display_GetWidth();
        State.height = Display_GetHeight();
    } else {
        State.x = State.windowedX;
        State.y = State.windowedY;
        State.width = State.windowedWidth;
        State.height = State.windowedHeight;
        if (HostWindowOpen()) {
            Host->SetSize(State.width, State.height);
            Host->SetPosition(State.x, State.y);
        }
    }
    // Replaces the rectangle assumed above with the host's real one; without a host window the
    // assumed values stand.
    SyncRect();
}

bool Window_GetBorderlessFullscreen() { return State.borderlessFullscreen; }

void Window_SetBorderlessFullscreen(bool borderless)
{
    if (borderless == State.borderlessFullscreen) return;
    State.borderlessFullscreen = borderless;
    // In windowed mode only the switch is stored; the next change to full screen reads it.
    if (State.fullscreen && HostWindowOpen()) {
        Host->SetFullscreen(borderless ? HostFullscreen::Borderless : HostFullscreen::Exclusive);
        Display_ResetCounter = 1;
        SyncRect();
    }
}

bool Window_GetShowBorder() { return State.showBorder; }

void Window_SetShowBorder(bool show)
{
    State.showBorder = show;
    if (HostWindowOpen()) Host->SetBordered(show);
}

// The pointer belongs to Caption and holds only until the next Window_SetCaption or
// Window_DestroyMain.
const char* Window_GetCaption() { return CaptionSet ? Caption.c_str() : nullptr; }

void Window_SetCaption(const char* utf8)
{
    Caption = utf8 != nullptr ? utf8 : "";
    CaptionSet = true;
    if (HostWindowOpen()) Host->SetCaption(Caption.c_str());
}

uint32_t Window_GetColour() { return State.colour & 0xFFFFFFu; }
// The top byte passed in is dropped: 0x12345678 is stored as 0xFF345678 and read back as 0x345678.
void Window_SetColour(uint32_t colour) { State.colour = (colour & 0xFFFFFFu) | 0xFF000000u; }

int32_t Window_GetCursor() { return State.cursor; }

void Window_SetCursor(int32_t kind)
{
    // Stored while the mouse is locked too, so unlocking shows the kind chosen in the meantime.
    State.cursor = kind;
    Window_ApplyCursor();
}

// ---- state ---------------------------------------------------------------------

bool Window_HasFocus() { return State.exists && State.hasFocus; }
bool Window_GetVisible() { return State.visible; }
bool Window_IsMinimised() { return State.minimised; }
void* Window_GetHandle() { return Host != nullptr ? Host->NativeWindow() : nullptr; }
// The reference stays valid across Window_DestroyMain, which assigns new values to the same
// object.
WindowState& Window_State() { return State; }
