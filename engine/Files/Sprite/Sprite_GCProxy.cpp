/*
 * Ties collected objects to the life of a sprite, which the collector does not manage itself.
 * Attaching gives the sprite one proxy in the root container, and marking that proxy queues what
 * the sprite holds at that moment; detaching cuts both links.
 */
#include "engine/Files/Sprite/Sprite_GCProxy.h"

#include "engine/Files/Sequence/Sequence_Class.h"

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"

namespace {
constexpr int32_t ProxyObjectKind = 7;
}

Sprite_GCProxy::Sprite_GCProxy(CSprite* sprite) : ZQObjectBase(ProxyObjectKind), m_Sprite(sprite)
{
    m_DefaultCellKind = KIND_UNSET;
}

bool Sprite_GCProxy::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // Read through the sprite at each mark, so a replaced struct or sequence needs no update here.
    if (m_Sprite != nullptr && m_Sprite->nineSlice != nullptr) m_Sprite->nineSlice->QueueMark(false);
    if (m_Sprite != nullptr && m_Sprite->sequence != nullptr) m_Sprite->sequence->QueueMark(false);
    return true;
}

void Sprite_GCProxy::Free(bool keepSmallMap)
{
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

void Sprite_GCProxy::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

Sprite_GCProxy* Sprite_GCProxy_Attach(CSprite* sprite)
{
    if (sprite->gcProxy == nullptr) {
        auto* made = new Sprite_GCProxy(sprite);
        ObjectContainer_Add(made);
        sprite->gcProxy = made;
    }
    return sprite->gcProxy;
}

void Sprite_GCProxy_Detach(CSprite* sprite)
{
    Sprite_GCProxy* proxy = sprite->gcProxy;
    if (proxy == nullptr) return;
    // Cleared because the proxy can outlive the sprite until it is collected, and Mark must not
    // follow a dead pointer.
    proxy->m_Sprite = nullptr;
    ObjectContainer_Remove(proxy);
    sprite->gcProxy = nullptr;
}
