#pragma once
// What the draw pass asks of UI layers: their layout (UILayer/UILayer.cpp)
// and the screen space a view-space layer is drawn in. Main thread only.

#include <cstdint>

struct CLayer;

// Lays out the panels of the UI layers of a kind inside a rectangle (left,
// top, right, bottom).
void UILayer_LayoutAll(const float rect[4], uint32_t kind);

// Around a layer of kind 2 while a view is drawn: into the pixels of the
// view and back. A view-space layer is laid out in the view's own pixels
// ({0, 0, view width, view height}), so it is drawn through an orthographic
// view of that size at the origin into the view's port, whatever the camera
// shows of the room; the end puts the viewport and the camera back. The
// camera's begin and end scripts run around it as they do around the view.
// Nothing for other kinds, nor outside the views (Post Draw, the GUI pass).
void Layer_BeginScreenSpaceDraw(CLayer* layer);
void Layer_EndScreenSpaceDraw(CLayer* layer);
