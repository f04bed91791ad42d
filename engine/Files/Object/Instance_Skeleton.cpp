// The record's skeleton states: the animation state of a skeleton sprite and
// the posed copy used for collisions by skeleton.

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// The sprite's skeleton data when it collides by its skeleton, else null.
CSkeletonSprite* CollisionSkeletonOf(const CSprite* sprite)
{
    if (sprite == nullptr || sprite->GetCollisionKind() != SPRITE_COLLISION_SKELETON) return nullptr;
    return sprite->GetSkeletonData();
}

} // namespace

void CInstance::DestroySkeletons()
{
    delete m_pSkeleton;
    m_pSkeleton = nullptr;
    delete m_pMaskSkeleton;
    m_pMaskSkeleton = nullptr;
}

CSkeletonInstance* CInstance::RefreshSkeleton()
{
    CSkeletonSprite* data = i_maskindex >= 0 ? CollisionSkeletonOf(Sprite_Get(i_maskindex)) : nullptr;
    if (m_pMaskSkeleton != nullptr && m_pMaskSkeleton->GetData() != data) {
        // The mask's skeleton data was replaced, or the mask no longer
        // collides by skeleton.
        delete m_pMaskSkeleton;
        m_pMaskSkeleton = nullptr;
        m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
        CollisionMarkDirty();
    }
    if (m_pMaskSkeleton == nullptr && data != nullptr) {
        m_pMaskSkeleton = new CSkeletonInstance(data);
        m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
        CollisionMarkDirty();
    }
    return m_pMaskSkeleton;
}

bool CInstance::ReleaseStaleSkeleton()
{
    if (m_pSkeleton != nullptr) {
        const CSprite* sprite = Sprite_Get(i_spriteindex);
        if (sprite == nullptr || sprite->GetKind() != SPRITE_KIND_SKELETON) {
            delete m_pSkeleton;
            m_pSkeleton = nullptr;
        }
    }
    return m_pSkeleton != nullptr;
}

CSkeletonInstance* CInstance::GetSkeleton()
{
    const CSprite* sprite = Sprite_Get(i_spriteindex);
    CSkeletonSprite* data =
        sprite != nullptr && sprite->GetKind() == SPRITE_KIND_SKELETON ? sprite->GetSkeletonData() : nullptr;
    if (m_pSkeleton != nullptr && m_pSkeleton->GetData() != data) {
        delete m_pSkeleton;
        m_pSkeleton = nullptr;
    }
    if (m_pSkeleton == nullptr && data != nullptr && data->IsValid()) m_pSkeleton = new CSkeletonInstance(data);
    return m_pSkeleton;
}

bool CInstance::HasSkeletonMask()
{
    if (i_maskindex >= 0) {
        const CSprite* mask = Sprite_Get(i_maskindex);
        return mask != nullptr && mask->GetCollisionKind() == SPRITE_COLLISION_SKELETON;
    }
    if (!ReleaseStaleSkeleton()) return false;
    const CSprite* sprite = Sprite_Get(i_spriteindex);
    return sprite != nullptr && sprite->GetCollisionKind() == SPRITE_COLLISION_SKELETON;
}

CSkeletonInstance* CInstance::CollisionSkeleton()
{
    // Without a mask the instance's own skeleton is made on first use.
    if (i_maskindex < 0) GetSkeleton();
    if (!HasSkeletonMask()) return nullptr;
    return i_maskindex >= 0 ? RefreshSkeleton() : GetSkeleton();
}

bool CInstance::MayCollideBySkeleton(const CSprite* sprite) const
{
    if (i_maskindex >= 0) return sprite->GetCollisionKind() == SPRITE_COLLISION_SKELETON;
    return m_pSkeleton != nullptr || sprite->GetKind() == SPRITE_KIND_SKELETON;
}
