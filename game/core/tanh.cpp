// The script asset tanh: the hyperbolic tangent through the engine's exp, the
// quotient formed as the script writes it.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::tanh_fn {

namespace {

using namespace kit;

Builtin exp{"exp"};

} // namespace

} // namespace core::tanh_fn

// qvl_Script_tanh(x)
kit::Value Script_tanh(kit::Args args)
{
    using namespace core::tanh_fn;
    const Value x = args[0];
    line(1);
    return (exp(x) - exp(-x)) / (exp(x) + exp(-x));
}

} // namespace game
