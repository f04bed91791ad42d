#pragma once
// Raising an asynchronous event (event Other, subkind = kind, 60 and above)
// while async_load names the event's map.

#include <cstdint>

// Performs the event on every active instance that defines it. Sequences'
// room-event methods join it when sequences exist.
void PerformAsyncEvent(int32_t kind);
