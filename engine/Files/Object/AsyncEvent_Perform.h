#pragma once
// Raising an asynchronous event (event Other, subkind = kind) while
// async_load names the event's map.

#include <cstdint>

// For subkinds 60-64, 66-75 and 80 (any other does nothing): first the
// current room's sequences, then every live instance of the objects that
// have the event. Asynchronous events are delivered even while a room
// change is pending, so a finished request is never lost to one.
void PerformAsyncEvent(int32_t kind);
