#pragma once
// Layers, cameras and UI layers as the frame and room switches use them.
// Rooms carry no layers, cameras or UI layers yet, so there is nothing to
// animate, move, insert or destroy. Main thread only.

// The layer animation step (after the instances' animation).
void Layer_AnimateAll();
// In every flush: instances whose depth changed move to their new layer.
void Layer_UpdateInstanceDepths();
// In every flush: the elements marked for removal leave the current room (a
// dynamic layer left empty is deleted).
void Layer_RemovePendingElements();
// Room start: the layers created before the room existed, then the layers'
// own room-start work.
void Layer_InsertPendingLayers();
void Layers_RoomStart();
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
