#pragma once
// The displays: size, refresh rate, DPI, the desktop cursor, and the
// display reset counter that the main loop and the graphics reset share.
//
// Values come from the host window system; without one (and headless) there
// is one display of 1920 x 1080 at 60 Hz with 96 DPI. Main thread only.

#include <cstdint>

// 0 nothing pending; 1 the next frame resets the graphics device and nothing
// is presented while it is 1; above 1 each frame decrements it and applies
// the pending window size.
extern int32_t Display_ResetCounter;

// "Get Resolution": reads the desktop mode of the first display and logs it.
void Display_Init();
// Shutdown: forgets what Display_Init read.
void Display_Shutdown();

// Size of the desktop mode of the display the window is on.
int32_t Display_GetWidth();
int32_t Display_GetHeight();
// Refresh rate of the current display mode in hertz; 0 when unknown.
double Display_GetRefreshRate();
// Dots per inch of the window's display; 96 when the system does not say.
int32_t Display_GetDpiX();
int32_t Display_GetDpiY();
// Display orientation: always 0.
int32_t Display_GetOrientation();

// The cursor on the desktop; the last known place when the system cannot say.
int32_t Display_GetMouseX();
int32_t Display_GetMouseY();
// Moves the cursor to a desktop point while the window has the focus.
void Display_SetMouse(int32_t x, int32_t y);

// Displays attached to the desktop.
int32_t Display_GetCount();
struct DisplayRect {
    int32_t left, top, right, bottom;
};
bool Display_GetRect(int32_t display, DisplayRect* out);

// For every display: the part of the rectangle (x1, y1)-(x2, y2) that lies on
// it as left, top, right, bottom (four zeros when the rectangle does not
// reach it), then the display's own left, top, right, bottom. Allocates a
// cleared buffer of 8 doubles per display into *buffer (the caller frees it
// with MemoryManager_Free; null when there are no displays) and returns the
// number of displays.
int32_t Window_GetVisibleRects(double x1, double y1, double x2, double y2, double** buffer);
