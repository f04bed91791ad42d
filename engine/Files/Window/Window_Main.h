#pragma once
// The main window: its place, size, style, caption, colour and cursor.
//
// The module keeps every value itself and passes changes on to the host
// window system when one is installed (Window_SetHostSystem). Without one,
// and in headless runs, nothing is shown and the values are only kept, so
// the game runs and reads back what it set.
//
// Main thread only.

#include <cstdint>

class HostWindowSystem;

// ---- the host window system ------------------------------------------------------

// The program hands its window system over at start-up (not owned; null
// takes it away). Tests install an SDL system with a dummy driver, or none.
void Window_SetHostSystem(HostWindowSystem* system);
HostWindowSystem* Window_GetHostSystem();
// The graphics layer asks, before the window is created, for a window that
// can carry an OpenGL context (off at start, so nothing loads OpenGL
// libraries before the renderer wants them).
void Window_SetOpenGLRequested(bool requested);

// ---- creation ----------------------------------------------------------------------

// Opens the main window ("Create Window" phase): DirectInput_CreatePadObjects
// first, then the window, centred on the display, with the caption and
// client size given (sizes below 1 become 1). With no host system the
// window exists in memory only. False when the host could not open it (the
// reason is logged); the module then keeps working in memory.
bool Window_CreateMain(const char* caption, int32_t width, int32_t height, bool fullscreen);
// Closes the main window and forgets its state (shutdown and tests).
void Window_DestroyMain();
bool Window_Exists();

// ---- place and size (client area, desktop pixels) -----------------------------------

int32_t Window_GetX();
int32_t Window_GetY();
int32_t Window_GetWidth();
int32_t Window_GetHeight();
// In windowed mode, moves or resizes the window; the size is kept within the
// minimum and maximum set below. Both also become the pending values that
// the graphics reset reads, with the size-change switch set.
void Window_SetPosition(int32_t x, int32_t y);
void Window_SetSize(int32_t width, int32_t height);
// Position, then size.
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
// Limits of the client size (0 or less: no limit).
void Window_SetMinWidth(int32_t width);
void Window_SetMaxWidth(int32_t width);
void Window_SetMinHeight(int32_t height);
void Window_SetMaxHeight(int32_t height);
// In windowed mode (and not as a live wallpaper) centres the window on its
// display; while a display reset is pending it only marks a recentre.
void Window_Center();
// Moves the window back onto a display when it lies outside all of them.
void Window_EnsureVisible();
// Shows the window, raises it and gives it the focus.
void Window_BringToFront();
void Window_Minimise();
void Window_Restore();
// Live-wallpaper mode's desktop mouse hook. This system has no desktop-wide
// mouse hook: switching it on only logs "#######!!!!!####### Hooking Mouse
// Input"; the window's own mouse messages keep arriving.
void Window_SetDesktopMouseHook(bool on);

// ---- style -------------------------------------------------------------------------

bool Window_GetFullscreen();
// Entering full screen remembers the windowed rectangle (and stores the
// display size as the window's size), leaving it restores the rectangle;
// either sets the display reset counter to 1. Borderless full screen is used
// when that switch is on, else the exclusive kind.
void Window_SetFullscreen(bool fullscreen);
bool Window_GetBorderlessFullscreen();
void Window_SetBorderlessFullscreen(bool borderless);
bool Window_GetShowBorder();
void Window_SetShowBorder(bool show);

// The caption as last set; null before any.
const char* Window_GetCaption();
// Stores a copy (an empty text for null) and sets the window title.
void Window_SetCaption(const char* utf8);

// Background colour: stored with 255 in bits 24-31, read back as the low 24 bits.
uint32_t Window_GetColour();
void Window_SetColour(uint32_t colour);

// Cursor kind: 0 (default) or one of the negative cursor constants (-1 none,
// -2 arrow, -3 cross, -4 beam, -6 NE-SW size, -7 N-S size, -8 NW-SE size,
// -9 W-E size, -10 up arrow, -11 hourglass, -12 drag, -19 app start,
// -21 hand, -22 size all); another value keeps the arrow. Shown unless the
// mouse is locked.
int32_t Window_GetCursor();
void Window_SetCursor(int32_t kind);
// Shows the cursor of the current kind, or none while the mouse is locked.
void Window_ApplyCursor();

// ---- state -----------------------------------------------------------------------

// True while the window has the input focus (headless: from creation on).
bool Window_HasFocus();
// The window-visible flag: 1 from the start; nothing changes it.
bool Window_GetVisible();
bool Window_IsMinimised();
// The native window (an SDL_Window*), or null.
void* Window_GetHandle();

// The values the graphics reset reads and writes.
struct WindowState {
    bool exists;
    int32_t x, y, width, height;             // client rectangle
    int32_t minWidth, maxWidth, minHeight, maxHeight; // 0 = no limit
    bool fullscreen;
    bool borderlessFullscreen;
    bool showBorder;
    bool minimised;
    bool hasFocus;
    bool visible;                            // always 1
    bool notYetShown;                        // until the first present shows it
    int32_t windowedX, windowedY, windowedWidth, windowedHeight; // remembered on entering full screen
    int32_t pendingWidth, pendingHeight;     // window_set_size, -1 none
    int32_t requestedX, requestedY;          // window_set_position, INT32_MIN none
    bool sizeChangePending;                  // cleared by the graphics reset
    bool recentrePending;
    uint32_t colour;                         // alpha in bits 24-31
    int32_t cursor;
};
WindowState& Window_State();
