#pragma once
// Where the mixer hands the names of the sources it found stopped, so that
// the voices on them can report the end of their playback. The registry
// that tracks voices comes with the voices; until then the names are
// dropped (the list is emptied either way).

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

void EndOfPlayback_MarkFinished(AudioVector<uint32_t>& sourceNames);
