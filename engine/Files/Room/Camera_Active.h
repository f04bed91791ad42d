#pragma once
// The camera being drawn, as the renderer's tiled drawing asks about it.
// Least form until the camera set exists: no camera is ever active.

// True when a camera is active and its projection has perspective.
bool Camera_ActiveIsPerspective();
