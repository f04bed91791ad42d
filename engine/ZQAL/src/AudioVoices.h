#pragma once
// The voice pool and the table of source names it plays on: voice n owns
// source n. Voices are made on demand up to the stream context's limit.
// Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

class AudioNoise;

AudioVector<AudioNoise*>& Audio_Voices();
// The source names of `count` voices, generated in the current context.
void Audio_CreateSources(int32_t count);
// Deletes the sources and frees the table.
void Audio_DeleteSources();
bool Audio_HasSourceNames();
// The source of voice slot `index`, 0 without one.
uint32_t Audio_SourceName(int32_t index);
// Takes every voice's ramp off the running list and destroys the voices.
void Audio_DestroyVoices();
// The active voice with the id that is not fading out, or null.
AudioNoise* Audio_FindVoice(int32_t voiceId);
