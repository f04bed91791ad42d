#pragma once
// Surfaces and the render-target stacks (the parts built so far). Main
// thread only.

// The view and orthographic projection of a 2D area (angle in degrees),
// set without touching the view-area record; sprite drawing stops culling
// against the room view.
void GR_SetOrthoViewArea(float x, float y, float width, float height, float angle);
