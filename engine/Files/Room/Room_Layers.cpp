#include "engine/Files/Room/Room_Layers.h"

void Layer_AnimateAll() {}
void Layer_UpdateInstanceDepths() {}
void Layer_RemovePendingElements() {}
void Layer_InsertPendingLayers() {}
void Layers_RoomStart() {}
void UILayer_CreateRoomLayers() {}
void UILayer_DestroyAll() {}
void UILayer_Rebuild() {}
void Camera_RoomStart() {}
void Camera_DestroyRoomCameras() {}
void Camera_RememberDefault() {}
void FlexPanel_FreeConfig() {}
