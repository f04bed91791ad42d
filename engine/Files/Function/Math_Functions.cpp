// The maths built-ins: real functions, angles and directions, the comparison
// epsilon. The direction functions compute in single precision, as the
// movement and collision code that game data was tuned against did, so their
// results differ from a double computation in the last float digits.

#include "engine/Files/Function/Math_Functions.h"

#include <cmath>
#include <numbers>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"

namespace {

// Below this size the fractional part of a lengthdir result is noise of the
// single-precision sine and cosine: 90 degrees must give exactly 0.
constexpr float kLengthDirSnap = 0.0001f;
// arcsin and darcsin accept arguments this far beyond [-1, 1] and clamp them.
constexpr double kArcSinSlack = 0.00001;
// math_set_epsilon stores this for 0, so comparisons keep a tolerance.
constexpr double kSmallestEpsilon = 0.00000000001;

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr float kDegToRadF = static_cast<float>(kDegToRad);
constexpr float kRadToDegF = static_cast<float>(kRadToDeg);

// Double to float without the undefined conversion of values beyond the
// float range.
float ToFloat(double d)
{
    if (d > 3.4028234663852886e38) return __builtin_inff();
    if (d < -3.4028234663852886e38) return -__builtin_inff();
    return static_cast<float>(d);
}

float SnapToWhole(float v)
{
    const float whole = std::trunc(v);
    // Adding 0 turns a -0 into 0, so an axis direction prints as "0".
    return (std::fabs(v - whole) < kLengthDirSnap ? whole : v) + 0.0f;
}

// ---- argument helpers --------------------------------------------------------------

double Real(RValue* args, int i)
{
    return Arg_GetReal(args, i);
}

// The common shape of a one-argument real function.
template <double (*F)(double)>
void Unary(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(F(Real(args, 0)));
}

// ---- real functions ------------------------------------------------------------------

double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
// Ties to even under the default rounding mode; NaN and infinities pass.
double Round(double x) { return std::nearbyint(x); }
double Frac(double x) { return x - std::trunc(x); }
double Sqr(double x) { return x * x; }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Log2(double x) { return std::log2(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double DSin(double x) { return std::sin(x * kDegToRad); }
double DCos(double x) { return std::cos(x * kDegToRad); }
double DegToRad(double x) { return x * kDegToRad; }
double RadToDeg(double x) { return x * kRadToDeg; }

void F_Sqrt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const double x = Real(args, 0);
    if (std::isnan(x)) {
        ReportRuntimeError("Cannot apply sqrt to NaN");
        return;
    }
    if (x < -g_CompareEpsilon) {
        ReportRuntimeError("Cannot apply sqrt to negative number.");
        return;
    }
    // Within the epsilon below zero the argument is zero that rounding moved.
    result.InitReal(x < 0.0 ? 0.0 : std::sqrt(x));
}

// The argument clamped into [-1, 1] when it lies within slack of it; false
// (reported with the function's message) when further outside or NaN.
bool ClampUnit(double x, double slack, const char* function, double* out)
{
    if (!(x >= -1.0 - slack && x <= 1.0 + slack)) {
        ReportRuntimeError("Error in function %s().", function);
        return false;
    }
    *out = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
    return true;
}

void F_ArcSin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    double x = 0.0;
    if (!Arg_CheckCount(argc, 1, 1) || !ClampUnit(Real(args, 0), kArcSinSlack, "arcsin", &x)) return;
    result.InitReal(std::asin(x));
}

void F_DArcSin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    double x = 0.0;
    if (!Arg_CheckCount(argc, 1, 1) || !ClampUnit(Real(args, 0), kArcSinSlack, "arcsin", &x)) return;
    result.InitReal(std::asin(x) * kRadToDeg);
}

void F_ArcCos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    double x = 0.0;
    if (!Arg_CheckCount(argc, 1, 1) || !ClampUnit(Real(args, 0), g_CompareEpsilon, "arccos", &x)) return;
    result.InitReal(std::acos(x));
}

void F_ArcTan2(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitReal(std::atan2(Real(args, 0), Real(args, 1)));
}

void F_DArcTan2(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // atan2(0, 0) is 0 already; kept explicit because scripts rely on it.
    const double y = Real(args, 0);
    const double x = Real(args, 1);
    result.InitReal(x == 0.0 && y == 0.0 ? 0.0 : std::atan2(y, x) * kRadToDeg);
}

void F_Power(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitReal(std::pow(Real(args, 0), Real(args, 1)));
}

void F_Abs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(Math_Abs(Real(args, 0)));
}

void F_Sign(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(Math_Sign(Real(args, 0)));
}

// min and max: the arguments compared as reals, the result a copy of the
// chosen argument itself (so min("3", 5) is the string "3"); of equal values
// the first; 0 without arguments.
template <bool Larger>
void MinMax(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc <= 0) {
        result.InitReal(0.0);
        return;
    }
    int best = 0;
    double bestValue = Real(args, 0);
    for (int i = 1; i < argc; ++i) {
        const double v = Real(args, i);
        if (Larger ? v > bestValue : v < bestValue) {
            best = i;
            bestValue = v;
        }
    }
    result.CopyConstruct(args[best]);
}

void F_Clamp(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    result.InitReal(Math_Clamp(Real(args, 0), Real(args, 1), Real(args, 2)));
}

void F_Lerp(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const double a = Real(args, 0);
    const double b = Real(args, 1);
    result.InitReal(a + (b - a) * Real(args, 2));
}

// ---- angles and directions -------------------------------------------------------------

void F_AngleDifference(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitReal(Math_AngleDifference(Real(args, 0), Real(args, 1)));
}

void F_LengthDirX(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitReal(Math_LengthDirX(Real(args, 0), Real(args, 1)));
}

void F_LengthDirY(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitReal(Math_LengthDirY(Real(args, 0), Real(args, 1)));
}

void F_PointDirection(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 4, 4)) return;
    result.InitReal(Math_PointDirection(Real(args, 0), Real(args, 1), Real(args, 2), Real(args, 3)));
}

void F_PointDistance(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 4, 4)) return;
    result.InitReal(Math_PointDistance(Real(args, 0), Real(args, 1), Real(args, 2), Real(args, 3)));
}

void F_PointInRectangle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 6, 6)) return;
    const double px = Real(args, 0);
    const double py = Real(args, 1);
    const double x1 = Real(args, 2);
    const double y1 = Real(args, 3);
    const double x2 = Real(args, 4);
    const double y2 = Real(args, 5);
    result.InitBool(x1 <= px && px <= x2 && y1 <= py && py <= y2);
}

void F_DotProduct(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 4, 4)) return;
    result.InitReal(Real(args, 0) * Real(args, 2) + Real(args, 1) * Real(args, 3));
}

// ---- tests and the epsilon --------------------------------------------------------------

// Only a real can be NaN or infinite; other kinds are not converted.
void F_IsNan(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitBool(args[0].Kind() == KIND_NUMBER && std::isnan(args[0].val));
}

void F_IsInfinity(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitBool(args[0].Kind() == KIND_NUMBER && std::isinf(args[0].val));
}

// Values outside [0, 1) (and NaN) are ignored: a tolerance of 1 or more
// would make every comparison of small numbers true.
void F_MathSetEpsilon(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const double e = Real(args, 0);
    if (e >= 0.0 && e < 1.0) g_CompareEpsilon = e == 0.0 ? kSmallestEpsilon : e;
}

void F_MathGetEpsilon(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    result.InitReal(g_CompareEpsilon);
}

} // namespace

// ---- engine-side forms ---------------------------------------------------------------------

double Math_Sign(double x)
{
    if (x < 0.0) return -1.0;
    return x == 0.0 ? 0.0 : 1.0;
}

double Math_Abs(double x)
{
    return std::fabs(x);
}

double Math_Max(double a, double b)
{
    return b > a ? b : a;
}

double Math_Min(double a, double b)
{
    return b < a ? b : a;
}

double Math_Clamp(double x, double lo, double hi)
{
    return Math_Min(hi, Math_Max(lo, x));
}

double Math_LengthDirX(double length, double direction)
{
    const float radians = ToFloat(direction) * kDegToRadF;
    return SnapToWhole(ToFloat(length) * std::cos(radians));
}

double Math_LengthDirY(double length, double direction)
{
    const float radians = ToFloat(direction) * kDegToRadF;
    return SnapToWhole(-(ToFloat(length) * std::sin(radians)));
}

double Math_PointDirection(double x1, double y1, double x2, double y2)
{
    const float dx = ToFloat(x2) - ToFloat(x1);
    const float dy = ToFloat(y2) - ToFloat(y1);
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0;
        return dy < 0.0f ? 90.0 : 0.0;
    }
    // Screen y grows downwards, so the angle of (dx, dy) turns the other way.
    const float a = std::atan2(dy, dx) * kRadToDegF;
    if (a <= 0.0f) return -a + 0.0f;
    // Just below the x axis 360 - a rounds to 360 in single precision; the
    // range ends before 360, so that direction is 0.
    const float direction = 360.0f - a;
    return direction < 360.0f ? direction : 0.0f;
}

double Math_PointDistance(double x1, double y1, double x2, double y2)
{
    const float dx = ToFloat(x2) - ToFloat(x1);
    const float dy = ToFloat(y2) - ToFloat(y1);
    return std::sqrt(dx * dx + dy * dy);
}

double Math_AngleDifference(double a, double b)
{
    // fmod keeps the dividend's sign, so the first fold lies in (-360, 360)
    // and the second, after + 540, in [0, 360).
    const float turn = std::fmod(ToFloat(a) - ToFloat(b), 360.0f);
    return std::fmod(turn + 540.0f, 360.0f) - 180.0f;
}

void MathFunctions_Register()
{
    Function_Add("abs", F_Abs, 1, true);
    Function_Add("sign", F_Sign, 1, true);
    Function_Add("min", MinMax<false>, -1, true);
    Function_Add("max", MinMax<true>, -1, true);
    Function_Add("clamp", F_Clamp, 3, true);
    Function_Add("lerp", F_Lerp, 3, true);
    Function_Add("floor", Unary<Floor>, 1, true);
    Function_Add("ceil", Unary<Ceil>, 1, true);
    Function_Add("round", Unary<Round>, 1, true);
    Function_Add("frac", Unary<Frac>, 1, true);
    Function_Add("sqr", Unary<Sqr>, 1, true);
    Function_Add("sqrt", F_Sqrt, 1, true);
    Function_Add("exp", Unary<Exp>, 1, true);
    Function_Add("ln", Unary<Ln>, 1, true);
    Function_Add("log2", Unary<Log2>, 1, true);
    Function_Add("power", F_Power, 2, true);
    Function_Add("sin", Unary<Sin>, 1, true);
    Function_Add("cos", Unary<Cos>, 1, true);
    Function_Add("dsin", Unary<DSin>, 1, true);
    Function_Add("dcos", Unary<DCos>, 1, true);
    Function_Add("arcsin", F_ArcSin, 1, true);
    Function_Add("arccos", F_ArcCos, 1, true);
    Function_Add("darcsin", F_DArcSin, 1, true);
    Function_Add("arctan2", F_ArcTan2, 2, true);
    Function_Add("darctan2", F_DArcTan2, 2, true);
    Function_Add("degtorad", Unary<DegToRad>, 1, true);
    Function_Add("radtodeg", Unary<RadToDeg>, 1, true);
    Function_Add("angle_difference", F_AngleDifference, 2, true);
    Function_Add("lengthdir_x", F_LengthDirX, 2, true);
    Function_Add("lengthdir_y", F_LengthDirY, 2, true);
    Function_Add("point_direction", F_PointDirection, 4, true);
    Function_Add("point_distance", F_PointDistance, 4, true);
    Function_Add("point_in_rectangle", F_PointInRectangle, 6, true);
    Function_Add("dot_product", F_DotProduct, 4, true);
    Function_Add("is_nan", F_IsNan, 1, true);
    Function_Add("is_infinity", F_IsInfinity, 1, true);
    Function_Add("math_set_epsilon", F_MathSetEpsilon, 1, true);
    Function_Add("math_get_epsilon", F_MathGetEpsilon, 0, true);
}
