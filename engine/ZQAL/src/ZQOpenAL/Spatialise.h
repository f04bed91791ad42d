#pragma once
// The row of the device's panning table for a direction around the listener:
// a pseudo-angle clockwise from straight ahead, a the forward component and
// b the rightward one. Straight ahead gives 0, right 128, behind 256, left 384.
// Components that are not finite count as 0.

#include <cstdint>

int32_t PanAngle(float a, float b);
