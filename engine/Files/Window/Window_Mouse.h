#pragma once
// The mouse in the window, and window points in room, view and GUI
// coordinates.
//
// Window pixels reach the room through the application surface's place in
// the window (Window_GetAppSurfaceRect) and then through the topmost
// visible view whose port holds the point (the draw pass records the views
// of each frame with Window_SetViewPortRecord). Without such a view a point
// is taken on the application surface, which is then the room.
//
// Main thread only.

#include <cstdint>

// ---- the mouse ----------------------------------------------------------------------

// Device 0's mouse in window pixels, as the step of the frame took it.
int32_t Window_GetMouseX();
int32_t Window_GetMouseY();
// A pointer device's (0..9) window position; 0 outside the range.
int32_t Window_GetDeviceMouseX(int32_t device);
int32_t Window_GetDeviceMouseY(int32_t device);
// Moves the cursor to a client point, only while the window has the focus.
void Window_SetMousePosition(int32_t x, int32_t y);

// Room position of a device's pointer (the window position when there is no view).
float Window_GetDeviceMouseRoomX(int32_t device);
float Window_GetDeviceMouseRoomY(int32_t device);
// Device 0's mouse mapped into view 0..31; the window position for a view
// that was not recorded.
float Window_GetViewMouseX(int32_t view);
float Window_GetViewMouseY(int32_t view);

// ---- mouse lock -----------------------------------------------------------------------

bool Window_GetMouseLocked();
// A change restarts the 10-frame count and re-selects the cursor (hidden
// while locked).
void Window_SetMouseLocked(bool locked);
int32_t Window_GetMouseDeltaX();
int32_t Window_GetMouseDeltaY();
// The input update's mouse movement, once a frame, given the step cursor
// (window pixels): while locked, the delta is the cursor's distance from the
// client centre (0 for the first 10 frames after a change) and the cursor is
// put back at the centre; otherwise the distance from the previous frame's
// cursor.
void Window_UpdateMouseMovement(int32_t cursorX, int32_t cursorY);

// ---- the application surface and the views ---------------------------------------------

// The draw pass tells the module the application surface's size and whether
// its aspect ratio is kept when it is drawn to the window. Until then the
// surface is the window's size.
void Window_SetAppSurfaceInfo(int32_t width, int32_t height, bool keepAspect);
// The surface's rectangle in the window: with aspect keeping, the largest
// rectangle of the surface's aspect centred in the window (half offsets
// rounded to the nearest pixel); else the whole window.
void Window_GetAppSurfaceRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

struct WindowViewPort {
    bool used;
    bool visible;
    int32_t portX, portY, portW, portH; // on the application surface
    float viewX, viewY, viewW, viewH;   // the room area the view shows
    float angle;                        // degrees, anticlockwise
    int32_t surface;                    // target surface, -1 none
    int32_t camera;                     // camera id, -1 none
};
constexpr int32_t WindowViewPort_Count = 32;
// Records a view for mouse mapping; indexes outside 0..31 are ignored.
void Window_SetViewPortRecord(int32_t view, const WindowViewPort& record);
void Window_ClearViewPortRecord(int32_t view);
void Window_ClearAllViewPortRecords();

// A window point in room coordinates through the topmost visible view that
// holds it (views that draw to a surface of their own are skipped). False
// when no view holds it: the point is then given on the application surface.
bool Window_DeviceToRoom(int32_t x, int32_t y, float* roomX, float* roomY);
// A window point through a given view; false for a view not recorded.
bool Window_DeviceToView(int32_t view, int32_t x, int32_t y, float* roomX, float* roomY);
// The topmost visible view whose port holds the point, -1 when none.
int32_t Window_ViewAtDevicePoint(int32_t x, int32_t y);
// That view's record, null when none.
const WindowViewPort* Window_FindViewAtDevicePoint(int32_t x, int32_t y);
// The window pixel (rounded) that shows a room position of a view; the
// position itself for a view not recorded.
void Window_ViewToFrameBuffer(int32_t view, float x, float y, int32_t* outX, int32_t* outY);

// ---- the GUI layer -----------------------------------------------------------------

constexpr float WindowGUI_OffsetUnset = 2147483648.0f;
// display_set_gui_size: a fixed GUI size (-1 follows the window), no
// maximise, scale 1, offsets unset.
void Window_SetGUISize(int32_t width, int32_t height);
// display_set_gui_maximise: the GUI follows the window at the given scale
// (1 when 0), with optional offsets.
void Window_SetGUIMaximise(float scaleX, float scaleY, float offsetX, float offsetY);
// The GUI size set (-1 when none) and the maximise state.
int32_t Window_GetGUISizeWidth();
int32_t Window_GetGUISizeHeight();
bool Window_GetGUIMaximised();
float Window_GetGUIOffsetX();
float Window_GetGUIOffsetY();
// The maximise scale (1 when not maximised or given as 0).
float Window_GetGUIScaleX();
float Window_GetGUIScaleY();
// The GUI layer in whole GUI pixels: the size set (the window's when none)
// divided by the GUI scale (1 when 0), truncated.
int32_t Window_GetGUIWidth();
int32_t Window_GetGUIHeight();
// The affine window-to-GUI transform.
void Window_DeviceToGUI(int32_t x, int32_t y, float* guiX, float* guiY);
float Window_DeviceToGUIX(int32_t x, int32_t y);
float Window_DeviceToGUIY(int32_t x, int32_t y);

// Forgets the lock, the views, the GUI settings and the application surface
// info (start-up and tests).
void Window_ResetMouseState();
