#pragma once
// The per-frame draw pass: the application surface, Pre Draw, the views
// with their cameras, Post Draw, the copy of the application surface into
// the window and the GUI pass; also the view bookkeeping the surface target
// stack saves and restores. Main thread only.

#include <cstdint>

// What a surface push remembers of the view being drawn.
struct DrawPass_SavedView {
    float x, y, width, height, angle; // the view rectangle
    float view[16], projection[16];
    int32_t cameraId; // -1 none, -2 destroyed while saved
};

void DrawPass_SaveView(DrawPass_SavedView* out);
// Restores a saved view after a surface pop changed the targets.
void DrawPass_RestoreView(const DrawPass_SavedView& saved);
// Points the default view at a rectangle and makes it the one drawn with.
void DrawPass_SetDefaultView(float x, float y, float width, float height, float angle);
// True from the GUI pass's set-up to the end of Draw GUI End.
bool DrawPass_InGuiPass();
// The whole-window viewport with the GUI projection and view.
void DrawPass_SetWindowMatrices();
