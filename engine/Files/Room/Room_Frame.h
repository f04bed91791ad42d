#pragma once
// What the frame and room switches ask of the layer animation, cameras, UI
// layers and flexible panels (the last two built in UILayer/). Main thread
// only.

// The layer animation step of the current room (after the instances'
// animation; Room/Layer_Animation.cpp).
void Layer_AnimateAll();
// UI layers: made for the room that starts, all destroyed at the end of the
// game, rebuilt after a restart.
void UILayer_CreateRoomLayers();
void UILayer_DestroyAll();
void UILayer_Rebuild();
// Cameras: the room's cameras at room start and end (view cameras of a room
// that is not persistent are destroyed); the default camera is remembered
// when the first room starts (not yet: the draw pass does that).
void Camera_RoomStart();
void Camera_DestroyRoomCameras();
void Camera_RememberDefault();
// Shutdown: the flexible-panel layout configuration.
void FlexPanel_FreeConfig();
