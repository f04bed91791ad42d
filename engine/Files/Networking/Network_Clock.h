#pragma once
// The network layer's microsecond clock. Tests set their own so that
// time-outs and re-send intervals pass without waiting.

#include <cstdint>

int64_t Network_NowMicroseconds();
// A null clock restores the engine's clock.
void Network_SetClock(int64_t (*clock)());
