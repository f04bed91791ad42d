/*
 * Checks the kind, calls the room's sequences, then walks the instance list of each object
 * registered for the event.
 */
#include "engine/Files/Object/AsyncEvent_Perform.h"

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Sequence/Sequence_Frame.h"

namespace {

bool IsAsyncKind(int32_t kind)
{
    return (kind >= 60 && kind <= 64) || (kind >= 66 && kind <= 75) || kind == 80;
}

} // namespace

void PerformAsyncEvent(int32_t kind)
{
    if (!IsAsyncKind(kind)) return;
    Sequence_CallRoomEventMethods(EventKind_OtherEvent, kind);
    // Taken after the sequences ran, and it separates existing instances from later ones: with a
    // stamp of 10 the counter moves to 11, and an instance whose creation counter is 11 is
    // skipped.
    const uint64_t stamp = Instance_UpdateCounter++;
    int32_t count = 0;
    const int32_t* objects = ObjectLists_Get(EventKind_OtherEvent, kind, &count);
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = Object_Find(objects[i]);
        if (object == nullptr) continue;
        for (ObjectInstanceNode* node = object->m_Instances.head; node != nullptr;) {
            // Read before the event runs, because a handler may unlink this node.
            ObjectInstanceNode* next = node->next;
            CInstance* instance = node->instance;
            if (instance->IsLive() && instance->m_CreationCounter <= stamp) {
                Instance_PerformObjectEvent(instance, instance, instance->i_objectindex, EventKind_OtherEvent, kind);
            }
            node = next;
        }
    }
}
