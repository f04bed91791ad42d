#include "engine/Files/Graphics/Graphics_Frame.h"

void GR_ResetDevice() {}
void GR_ApplyPendingWindowSize() {}
void RenderStateManager_ResendAll() {}
void RenderStateManager_PopPushState() {}
void GR_StartFrame() {}
void GR_EndFrame(bool) {}
int64_t GR_GetMeasuredFrameTime() { return -1; }
void TextureLoadManager_Update() {}
void DrawPass_Run() {}
void Video_Update() {}

void EffectsManager_Init() {}
void EffectsManager_Step() {}
void EffectsManager_RoomStart() {}
void EffectsManager_RoomEnd() {}
void EffectsManager_Shutdown() {}

void Room_SizeCanvas() {}
void GR_Text_ClearState() {}

void GR_Text_Reset() {}
void VertexFormat_FreeAll() {}
void VertexBuffer_ReleaseAllGPU() {}
void GR_Shutdown() {}
