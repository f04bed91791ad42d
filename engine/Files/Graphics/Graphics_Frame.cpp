// The renderer's frame stages: the device layer's where it is built, the
// least form of the rest.

#include "engine/Files/Graphics/Graphics_Frame.h"

#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/StateManager.h"

void RenderStateManager_ResendAll() { RenderStateManager::ResendAll(); }

void RenderStateManager_PopPushState()
{
    RenderStateManager::PopState(false);
    RenderStateManager::PushState();
}

int64_t GR_GetMeasuredFrameTime() { return GR_D3D_GetMeasuredFrameTime(); }


