// The library's own random numbers: two 32-bit xorshift generators (shifts
// 13, 17 and 5), each seeded once from the date and the mouse, never from
// the engine's generator. They choose pitches and sound orders only, never
// state a replay checks.

#include <cstdint>

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_random {

namespace {

using namespace kit;
using namespace platter;

Var _state{"_state"};

Builtin display_mouse_get_x{"display_mouse_get_x"};
Builtin display_mouse_get_y{"display_mouse_get_y"};
Builtin display_get_width{"display_get_width"};
Builtin date_current_datetime{"date_current_datetime"};
Builtin floor{"floor"};

// The seed: the date in millionths of a day, the mouse and the display.
Value Seed()
{
    const Value mouseY = display_mouse_get_y();
    const Value width = display_get_width();
    const Value date = date_current_datetime();
    const Value mouseX = display_mouse_get_x();
    return floor(1000000 * date + mouseX + width * mouseY);
}

// One xorshift step of the state a static struct holds; the new state as a
// real, as real() gives it (a 32-bit state is exact in a double).
Value Advance(const Value& statics)
{
    uint64_t state = static_cast<uint64_t>(statics[_state].get().Int64());
    state = (state ^ (state << 13)) & 0xFFFFFFFFu;
    state ^= state >> 17;
    state = (state ^ (state << 5)) & 0xFFFFFFFFu;
    statics[_state] = integer(static_cast<int64_t>(state));
    return Value(static_cast<double>(state));
}

} // namespace

} // namespace platter_random

// __PlatterIRandom(max): a whole number from 0 to max.
kit::Value Script___PlatterIRandom(kit::Args args)
{
    using namespace platter_random;
    line(1);
    const Value s = statics([](const Value& s) { s[_state] = Seed(); });
    line(2);
    return Advance(s) % (args[0] + integer(1));
}

// __PlatterRandom(max): a real number in [0, max).
kit::Value Script___PlatterRandom(kit::Args args)
{
    using namespace platter_random;
    line(1);
    const Value s = statics([](const Value& s) { s[_state] = Seed(); });
    line(2);
    return args[0] * (Advance(s) / 4294967296.0);
}

// __PlatterRandomRange(min, max)
kit::Value Script___PlatterRandomRange(kit::Args args)
{
    using namespace platter_random;
    line(1);
    return args[0] + __PlatterRandom(args[1] - args[0]);
}

// __PlatterArrayShuffle(array): Fisher-Yates from the last element down.
kit::Value Script___PlatterArrayShuffle(kit::Args args)
{
    using namespace platter_random;
    line(1);
    const Value array = args[0];
    Value i = array_length(array) - 1;
    line(2);
    const int32_t passes = floor(i).Int();
    for (int32_t pass = 0; pass < passes; ++pass) {
        line(3);
        const Value j = __PlatterIRandom(i);
        line(4);
        const Value kept = array[j];
        array[j] = array[i];
        array[i] = kept;
        line(5);
        i -= 1;
    }
    return undefined;
}

} // namespace game
