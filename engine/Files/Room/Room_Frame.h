#pragma once
// What the frame and room switches ask of the layer animation, cameras, UI
// layers and flexible panels. None of these is built yet: there is nothing
// to animate, no camera and no UI layer, so each call does nothing. Main
// thread only.

// The layer animation step (after the instances' animation).
void Layer_AnimateAll();
// UI layers: made for the room that starts, all destroyed at the end of the
// game, rebuilt after a restart.
void UILayer_CreateRoomLayers();
void UILayer_DestroyAll();
void UILayer_Rebuild();
// Cameras: the room's cameras at room start and end; the default camera is
// remembered when the first room starts.
void Camera_RoomStart();
void Camera_DestroyRoomCameras();
void Camera_RememberDefault();
// Shutdown: the flexible-panel layout configuration.
void FlexPanel_FreeConfig();
