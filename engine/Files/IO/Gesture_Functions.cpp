// The gesture settings and their built-ins: setters take one argument and
// give no result, getters give a real (times in seconds, tap counting 1 or
// 0). The setters check no range.

#include <cmath>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/IO/Gesture.h"

namespace {

// Holds the one set of gesture settings and the script built-ins that read and write it. Templates
// over a member pointer give each setting its own setter and getter, and Gesture_RegisterFunctions
// binds them to script names. Times are stored as whole microseconds but cross to scripts as
// seconds. Recognition reads the same object through Gesture_Settings, so a new value counts from
// the next check that reads it.
constexpr double kMicrosecondsPerSecond = 1000000.0;

GestureSettings Settings;

// Seconds as whole microseconds; values past the 64-bit range saturate and
// NaN reads as 0.
int64_t Microseconds(double seconds)
{
    // The fraction of a microsecond is cut towards zero: 0.25 gives 250000 and 0.0000015 gives 1.
    const double us = std::trunc(seconds * kMicrosecondsPerSecond);
    // NaN is unlike itself, so this catches it before the cast, which is undefined for NaN.
    if (!(us == us)) return 0;
    // As a double this limit rounds up to 2^63, the first value that no longer fits, so ">=" is
    // needed to keep it from the cast.
    if (us >= 9223372036854775807.0) return INT64_MAX;
    if (us <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(us);
}

double Seconds(int64_t us) { return static_cast<double>(us) / kMicrosecondsPerSecond; }

// The field is a template argument, so each time setting gets its own plain function with the
// signature the registry takes, without a lookup at run time.
template <int64_t GestureSettings::*Field>
void SetTime(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Settings.*Field = Microseconds(Arg_GetReal(args, 0));
}

template <int64_t GestureSettings::*Field>
void GetTime(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Seconds(Settings.*Field));
}

// Distances, speeds and angles are stored in the unit the script gives, without conversion.
template <float GestureSettings::*Field>
void SetFloat(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Settings.*Field = Arg_GetFloat(args, 0);
}

// The float widens to a double, so a distance set to 0.1 reads back as about 0.100000001.
template <float GestureSettings::*Field>
void GetFloat(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Settings.*Field);
}

void SetTapCount(RValue&, CInstance*, CInstance*, int, RValue* args) { Settings.tapCount = Arg_GetBool(args, 0); }

void GetTapCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Settings.tapCount ? 1.0 : 0.0);
}

} // namespace

GestureSettings& Gesture_Settings() { return Settings; }

// The number after each function is its argument count: 1 for setters, which read argument 0, and
// 0 for getters. A new setting needs a line in both halves. pinchOpposingAngle has no built-in, so
// scripts cannot reach it from here.
void Gesture_RegisterFunctions()
{
    using G = GestureSettings;
    Function_Add("gesture_drag_time", SetTime<&G::dragTime>, 1, true);
    Function_Add("gesture_drag_distance", SetFloat<&G::dragDistance>, 1, true);
    Function_Add("gesture_flick_speed", SetFloat<&G::flickSpeed>, 1, true);
    Function_Add("gesture_double_tap_time", SetTime<&G::doubleTapTime>, 1, true);
    Function_Add("gesture_double_tap_distance", SetFloat<&G::doubleTapDistance>, 1, true);
    Function_Add("gesture_pinch_distance", SetFloat<&G::pinchDistance>, 1, true);
    Function_Add("gesture_pinch_angle_towards", SetFloat<&G::pinchAngleTowards>, 1, true);
    Function_Add("gesture_pinch_angle_away", SetFloat<&G::pinchAngleAway>, 1, true);
    Function_Add("gesture_rotate_time", SetTime<&G::rotateTime>, 1, true);
    Function_Add("gesture_rotate_angle", SetFloat<&G::rotateAngle>, 1, true);
    Function_Add("gesture_tap_count", SetTapCount, 1, true);
    Function_Add("gesture_get_drag_time", GetTime<&G::dragTime>, 0, true);
    Function_Add("gesture_get_drag_distance", GetFloat<&G::dragDistance>, 0, true);
    Function_Add("gesture_get_flick_speed", GetFloat<&G::flickSpeed>, 0, true);
    Function_Add("gesture_get_double_tap_time", GetTime<&G::doubleTapTime>, 0, true);
    Function_Add("gesture_get_double_tap_distance", GetFloat<&G::doubleTapDistance>, 0, true);
    Function_Add("gesture_get_pinch_distance", GetFloat<&G::pinchDistance>, 0, true);
    Function_Add("gesture_get_pinch_angle_towards", GetFloat<&G::pinchAngleTowards>, 0, true);
    Function_Add("gesture_get_pinch_angle_away", GetFloat<&G::pinchAngleAway>, 0, true);
    Function_Add("gesture_get_rotate_time", GetTime<&G::rotateTime>, 0, true);
    Function_Add("gesture_get_rotate_angle", GetFloat<&G::rotateAngle>, 0, true);
    Function_Add("gesture_get_tap_count", GetTapCount, 0, true);
}
