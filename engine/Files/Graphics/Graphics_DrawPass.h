#pragma once
// The per-frame draw pass: the application surface, Pre Draw, the views
// with their cameras, Post Draw, the copy of the application surface into
// the window and the GUI pass; also the view bookkeeping the surface target
// stack saves and restores. Main thread only.

#include <cstdint>

class CViewCamera;
struct DrawRect;

// DrawPass_Run and Room_SizeCanvas, the frame's entries, are declared with
// the frame stages' (Graphics_Frame.h); Camera_RememberDefault with the
// room's (Room/Room_Frame.h).

// Draws the room into the current target for one view (rect: the view's cull
// rectangle; the size: the camera's view size).
void DrawPass_DrawView(const DrawRect& rect, float viewWidth, float viewHeight);
// Camera updates and the port bookkeeping at the start of the views.
void DrawPass_UpdateViewCameras();
// Points the default camera at a rectangle and makes it active; the camera
// that was active before.
CViewCamera* DrawPass_SetDefaultView(float x, float y, float width, float height, float angle);
// Makes a camera show a rectangle (orthographic cameras through a cache).
void Camera_SetOrthoView(float x, float y, float width, float height, float angle, CViewCamera* camera);
// Copies the application surface into the current target, keeping its
// aspect when asked; resetStates draws with plain states and no shader.
void DrawPass_DrawApplicationSurface(int32_t surface, float x, float y, float width, float height, bool keepAspect,
                                     bool resetStates);
// The default camera's id Camera_RememberDefault took, -1 before.
int32_t DrawPass_GetDefaultCameraId();

// ---- the GUI coordinate system --------------------------------------------------------

// The view and inverse matrices of GUI space, its scale and offset.
void GUI_GetTransform(float* view16, float* inverse16, float* scaleX, float* scaleY, float* offsetX, float* offsetY);
// The visible GUI rectangle (left, top, right, bottom), and the matrices
// (either may be null).
void GUI_GetVisibleRect(int32_t* rect4, float* view16, float* inverse16);
// During the GUI pass: GUI settings changes apply at once.
void GUI_ApplyTransform();
// The whole-window viewport with the GUI projection and view.
void DrawPass_SetWindowMatrices();
// True from the GUI pass's set-up to the end of Draw GUI End.
bool DrawPass_InGuiPass();

// ---- what a surface push remembers -------------------------------------------------------

struct DrawPass_SavedView {
    float x, y, width, height, angle; // the view rectangle
    float view[16], projection[16];
    int32_t cameraId; // -1 none, -2 destroyed while saved
};
void DrawPass_SaveView(DrawPass_SavedView* out);
// Restores a saved view after a surface pop changed the targets.
void DrawPass_RestoreView(const DrawPass_SavedView& saved);

// ---- settings and state ---------------------------------------------------------------------

// application_surface_enable / _draw_enable.
void DrawPass_SetApplicationSurfaceEnabled(bool enabled);
bool DrawPass_GetApplicationSurfaceEnabled();
void DrawPass_SetApplicationSurfaceAutoDraw(bool enabled);
// A resize of the application surface, applied at the start of the next pass.
void DrawPass_RequestApplicationSurfaceResize(int32_t width, int32_t height);
// view_current: the view being drawn, 0 outside views.
int32_t DrawPass_GetCurrentView();
// True while DrawPass_DrawView draws the room for a view (or for the room
// without views); false in Pre Draw, Post Draw and the GUI pass.
bool DrawPass_DrawingView();
// While a room with views draws a view: the scissor a layer filter keeps to
// (x, y, width, height: the port at the port scales, or the whole surface
// the view draws into). False without views.
bool DrawPass_GetViewScissor(int32_t* rect4);
// Microseconds spent in depth clears and the application surface's pop this frame.
int64_t DrawPass_TakeClearTime();
// Back to the state at start-up (a new game, tests).
void DrawPass_Reset();
