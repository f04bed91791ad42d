#pragma once
// What the draw pass asks of UI layers: their layout (UILayer/UILayer.cpp)
// and, in its least form, a view-space UI layer drawing in the view's own
// coordinates. Main thread only.

#include <cstdint>

struct CLayer;

// Lays out the panels of the UI layers of a kind inside a rectangle (left,
// top, right, bottom).
void UILayer_LayoutAll(const float rect[4], uint32_t kind);
// Around a layer of kind 2: into the pixel space of the current view and back.
void Layer_EnterUISpace(CLayer* layer);
void Layer_LeaveUISpace(CLayer* layer);
