/*
 * Reads the time through a replaceable function pointer, or from Timing_GetMicroseconds when it is
 * null.
 */
#include "engine/Files/Networking/Network_Clock.h"

#include "engine/Files/Support/Support_Various.h"

namespace {
int64_t (*g_clock)() = nullptr;
}

int64_t Network_NowMicroseconds() { return g_clock != nullptr ? g_clock() : Timing_GetMicroseconds(); }

void Network_SetClock(int64_t (*clock)()) { g_clock = clock; }
