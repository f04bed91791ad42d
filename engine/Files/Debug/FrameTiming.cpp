#include "engine/Files/Debug/FrameTiming.h"

void FrameTiming_BeginMarker(const char*, uint32_t) {}
void FrameTiming_EndMarker() {}
