// The script asset parametric_approach: linear interpolation of two values,
// either of which may be a value struct that stands for its toValue().

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::gameplay_maths {

namespace {

using namespace kit;


Value AsNumber(const Value& v)
{
    return is_struct(v) ? v[toValue]() : v;
}

} // namespace

} // namespace core::gameplay_maths

// qvl_Script_parametric_approach(from, to, t): from + (to - from) * t, t not
// limited to 0..1.
kit::Value Script_parametric_approach(kit::Args args)
{
    using namespace core;
    using namespace core::gameplay_maths;
    line(1);
    const Value from = AsNumber(args[0]);
    const Value to = AsNumber(args[1]);
    line(2);
    return from + (to - from) * args[2];
}

} // namespace game
