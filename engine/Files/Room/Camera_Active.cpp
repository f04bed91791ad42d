/*
 * Tells perspective by projection element 11, which is 0 in an orthographic matrix.
 */
#include "engine/Files/Room/Camera_Active.h"

#include "engine/Files/Graphics/Graphics_Support/Camera.h"

bool Camera_ActiveIsPerspective()
{
    const CViewCamera* camera = CCameraSet::GetActiveCamera();
    return camera != nullptr && camera->m_Proj[11] != 0.0f;
}
