#pragma once
// The camera being drawn, as the renderer's tiled drawing asks about it.

// True when a camera is active and its projection has perspective.
bool Camera_ActiveIsPerspective();
