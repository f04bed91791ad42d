#pragma once
// Motion planning without a grid: an instance steps towards a goal in a
// straight line, or (potential field) turns left and right around the goal
// direction until it finds a free way. The step forms move the instance by
// one step; the path forms simulate the stepping from the instance's
// position, record the positions in a path and put the instance back.
//
// A place is free, for target -3, when no instance would overlap the
// instance there (checkAll) or no solid one would (otherwise); for any other
// target when no instance of that target would. Directions are degrees
// counter-clockwise with y pointing down. A step or goal that is not a
// number, or a goal at infinity, moves nothing and answers false (stepping
// towards them would never end). Main thread only.

#include <cstdint>

class CInstance;
class CPath;

// The potential-field settings; every value below 1 is taken as 1.
void Potential_Settings(double maximumRotation, double rotationStep, double lookAhead, bool rotateOnSpot);
// Back to the defaults (30, 10, 3, true): tests.
void Potential_ResetSettings();

// True when the goal lies within one step (also when that last step was
// blocked).
bool Instance_LinearStep(CInstance* self, double xg, double yg, double step, int32_t target, bool checkAll);
// True when the goal was reached; the instance ends where it started.
bool Instance_LinearPath(CInstance* self, CPath* path, double xg, double yg, double step, int32_t target,
                         bool checkAll);
// Moves one step in direction when that turns the instance's direction by at
// most the maximum rotation and the step and the look-ahead are free.
bool Potential_TryDirection(double direction, CInstance* self, double step, int32_t target, bool checkAll);
bool Instance_PotentialStep(CInstance* self, double xg, double yg, double step, int32_t target, bool checkAll);
// Fails when the path grows longer than factor times the straight distance,
// or makes no progress for more than 100 steps in a row.
bool Instance_PotentialPath(CInstance* self, CPath* path, double xg, double yg, double step, double factor,
                            int32_t target, bool checkAll);
