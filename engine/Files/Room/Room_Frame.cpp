#include "engine/Files/Room/Room_Frame.h"

void Layer_AnimateAll() {}
void UILayer_CreateRoomLayers() {}
void UILayer_DestroyAll() {}
void UILayer_Rebuild() {}
void Camera_RoomStart() {}
void Camera_DestroyRoomCameras() {}
void Camera_RememberDefault() {}
void FlexPanel_FreeConfig() {}
