#pragma once
// The maths built-ins ("Math.." group) and their engine-side forms, which
// compiled game code and other subsystems call directly.

// Registers abs ... math_get_epsilon with Function_Add.
void MathFunctions_Register();

// -1 below zero, 0 at zero, 1 above zero and for NaN.
double Math_Sign(double x);
double Math_Abs(double x);
// The larger of the two; of equal values the first.
double Math_Max(double a, double b);
// The smaller of the two; of equal values the first.
double Math_Min(double a, double b);
// Math_Min(hi, Math_Max(lo, x)): hi wins when lo is above hi.
double Math_Clamp(double x, double lo, double hi);

// The single-precision direction forms (degrees, counter-clockwise with y
// growing downwards). Their results are float values widened to double.

// length x cos(direction), or -length x sin(direction); a result whose
// fractional part is below 0.0001 in size is cut to its whole part.
double Math_LengthDirX(double length, double direction);
double Math_LengthDirY(double length, double direction);
// The direction from (x1, y1) to (x2, y2) in [0, 360).
double Math_PointDirection(double x1, double y1, double x2, double y2);
double Math_PointDistance(double x1, double y1, double x2, double y2);
// a - b folded into [-180, 180); exact opposites give -180.
double Math_AngleDifference(double a, double b);
