// The mixer's hand-over of stopped sources.

#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"

void EndOfPlayback_MarkFinished(AudioVector<uint32_t>& sourceNames) { sourceNames.clear(); }
