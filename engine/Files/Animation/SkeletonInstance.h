#pragma once
// Skeletal animation: a sprite's skeleton data and the per-instance animation
// state built from it. Only what the instance record needs exists so far: an
// instance state remembers the data it was built from, so that the record can
// tell when its sprite's skeleton data has been replaced. Bones, slots,
// animations and posing come with the skeletal-animation system.

class CSkeletonSprite;

// The skeleton data of one sprite; owned by the sprite loader.
class CSkeletonSprite {
public:
    CSkeletonSprite() = default;
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;
};

// An instance's skeletal-animation state; owned by the instance that made it.
class CSkeletonInstance {
public:
    explicit CSkeletonInstance(CSkeletonSprite* data) : m_data(data) {}
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    // The skeleton data this state was built from.
    CSkeletonSprite* GetData() const { return m_data; }

private:
    CSkeletonSprite* m_data;
};
