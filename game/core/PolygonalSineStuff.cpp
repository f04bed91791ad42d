// The script asset PolygonalSineStuff: the polar outline of a regular n-gon
// of inradius 1, and its sine and cosine pair turned by an angle.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::polygonal_sine {

namespace {

using namespace kit;

Builtin sin{"sin"}, cos{"cos"}, arcsin{"arcsin"};

} // namespace

} // namespace core::polygonal_sine

// qvl_Script_PolarPolygon(n, theta)
kit::Value Script_PolarPolygon(kit::Args args)
{
    using namespace core::polygonal_sine;
    const Value n = args[0], theta = args[1];
    line(1);
    const Value s = sin(n * theta / Value(2));
    line(2);
    const Value a = (Value(2) / n) * arcsin(s);
    line(3);
    return Value(1) / cos(a);
}

// qvl_Script_PolygonSine(n, theta, phi)
kit::Value Script_PolygonSine(kit::Args args)
{
    using namespace core::polygonal_sine;
    line(1);
    const Value turn = sin(args[2] - args[1]);
    return PolarPolygon(args[0], args[1]) * turn;
}

// qvl_Script_PolygonCosine(n, theta, phi)
kit::Value Script_PolygonCosine(kit::Args args)
{
    using namespace core::polygonal_sine;
    line(1);
    const Value turn = cos(args[2] - args[1]);
    return PolarPolygon(args[0], args[1]) * turn;
}

} // namespace game
