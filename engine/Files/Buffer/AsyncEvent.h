#pragma once
// Asynchronous events: engine code that learns something outside the step
// (a finished playback, a device change) posts an event of kind Other with a
// subkind and a data map; the next asynchronous poll, at the start of Draw,
// performs it on every instance with the map as async_load and then
// destroys the map.
//
// LEAST FORM: the asynchronous request list and its events arrive with the
// data-structure built-ins; until then this queue serves the engine's own
// posts. Main thread only.

// Queues the event; the queue owns the map from now on.
void AsyncEvent_Post(int map, int subkind);
// Performs and empties the queue, in posting order (events posted while it
// runs wait for the next poll).
void AsyncEvent_DispatchQueued();
// Events waiting.
int AsyncEvent_QueuedCount();
// Drops every waiting event and its map (shutdown, tests).
void AsyncEvent_Clear();
