#pragma once
// The per-frame work of the library on its voices, one step each, for the
// library tick to run in its order.

// Voices whose sources have stopped (sound ended, fade finished) become free.
void Audio_ReleaseStoppedVoices();
// Each failed decode task's error is logged and its voice stopped; every
// finished task is destroyed.
void Audio_HandleFailedDecodingTasks();
// Every active voice that is not fading out sends its combined gain.
void Audio_SendVoiceGains();
// Every emitter in use sends its position and velocity to its voices' sources.
void Audio_UpdateEmitterSources();
// Every queue's finished buffers become queue events.
void Audio_CollectQueueEvents();
