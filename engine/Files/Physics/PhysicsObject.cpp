#include "engine/Files/Physics/PhysicsObject.h"

void CPhysicsObject::Release()
{
    // Without a physics world there is no body to destroy in it: the record
    // only forgets it.
    m_pBody = nullptr;
}
