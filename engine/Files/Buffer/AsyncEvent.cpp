/*
 * Events wait in a single queue as pairs of data map and subkind until a dispatch performs them on
 * the instances. Dispatch first swaps the queue into a local list, so a handler that posts only
 * fills the next round and cannot disturb the loop. Each event sees its map through
 * EventContext.async_load.
 */
#include "engine/Files/Buffer/AsyncEvent.h"

#include <utility>
#include <vector>

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Object/EventContext.h"
#include "engine/Files/Object/Instance_System.h"

namespace {

struct QueuedEvent {
    int map;
    int subkind;
};

std::vector<QueuedEvent> Queue;

// Puts async_load back however the handler ends.
class AsyncLoadScope {
public:
    explicit AsyncLoadScope(int map) : saved_(EventContext.async_load) { EventContext.async_load = map; }
    ~AsyncLoadScope() { EventContext.async_load = saved_; }
    AsyncLoadScope(const AsyncLoadScope&) = delete;
    AsyncLoadScope& operator=(const AsyncLoadScope&) = delete;

private:
    int saved_;
};

} // namespace

void AsyncEvent_Post(int map, int subkind) { Queue.push_back(QueuedEvent{map, subkind}); }

void AsyncEvent_DispatchQueued()
{
    std::vector<QueuedEvent> now;
    now.swap(Queue);
    for (const QueuedEvent& event : now) {
        struct MapRelease {
            int map;
            ~MapRelease()
            {
                if (map >= 0) DestroyDsMap(map, true);
            }
        } release{event.map};
        // Declared after release, so destroyed before it: async_load has its old value again by
        // the time the map is destroyed.
        AsyncLoadScope scope(event.map);
        Instance_PerformEventAll(EventKind_Other, event.subkind);
    }
}

int AsyncEvent_QueuedCount() { return static_cast<int>(Queue.size()); }

void AsyncEvent_Clear()
{
    std::vector<QueuedEvent> dropped;
    dropped.swap(Queue);
    for (const QueuedEvent& event : dropped) {
        if (event.map >= 0) DestroyDsMap(event.map, true);
    }
}
