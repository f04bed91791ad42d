#pragma once
// The collector-visible handle of a sprite: sprites are engine objects, yet
// the nine-slice struct and the sequence a sprite holds are collected ones.
// The handle sits in the collector's root container, and marking it queues
// the sprite's current nine-slice struct and sequence, so they live as long
// as the sprite holds them. Detaching it (sprite pointer null, out of the root container) lets the
// collector free it.

#include "engine/Files/Code/Object/ObjectBase.h"

class CSprite;

class Sprite_GCProxy final : public ZQObjectBase {
public:
    explicit Sprite_GCProxy(CSprite* sprite);
    ~Sprite_GCProxy() override = default;
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    CSprite* m_Sprite; // null once detached
};

// The sprite's handle, made and entered in the root container when it has none.
Sprite_GCProxy* Sprite_GCProxy_Attach(CSprite* sprite);
// Detaches and forgets the sprite's handle, if any.
void Sprite_GCProxy_Detach(CSprite* sprite);
