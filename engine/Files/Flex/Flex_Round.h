#pragma once
// Rounding of a laid-out tree's boxes to the point grid.

#include "engine/Files/Flex/Flex_Node.h"

namespace flex {

// Writes every node's public box from its unrounded one at `scale` grid steps
// a point; a scale of 0 (or one not finite) copies the boxes unrounded.
void RoundLayout(Node& root, float scale);

// A value rounded to the nearest of `scale` grid steps a point (not 0), as
// the boxes are: a half step, or a hair less, rounds up, negative values too.
double RoundToPointGrid(double value, double scale);

} // namespace flex
