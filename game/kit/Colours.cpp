#include "game/kit/Colours.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "game/kit/Calls.h"

namespace kit {

namespace colours {

const Builtin colour_get_red{"colour_get_red"};
const Builtin colour_get_green{"colour_get_green"};
const Builtin colour_get_blue{"colour_get_blue"};
const Builtin merge_colour{"merge_colour"};

} // namespace colours

ColourParts colour_parts(const Value& colour)
{
    switch (colour.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64: {
        // The built-ins' own conversion, which takes every number.
        const uint32_t c = static_cast<uint32_t>(Arg_GetInt32(&colour.v, 0));
        return {Value(double(c & 0xFF)), Value(double((c >> 8) & 0xFF)), Value(double((c >> 16) & 0xFF))};
    }
    default:
        return {colours::colour_get_red(colour), colours::colour_get_green(colour), colours::colour_get_blue(colour)};
    }
}

Value merge_colour(const Value& a, const Value& b, const Value& amount)
{
    if (a.Kind() != KIND_NUMBER || b.Kind() != KIND_NUMBER || amount.Kind() != KIND_NUMBER) {
        return colours::merge_colour(a, b, amount);
    }
    // The built-in's own conversions, which take every real.
    const auto from = static_cast<uint32_t>(Arg_GetInt32(&a.v, 0));
    const auto to = static_cast<uint32_t>(Arg_GetInt32(&b.v, 0));
    return Value(static_cast<double>(Colour_Merge(from, to, Arg_GetFloat(&amount.v, 0))));
}

} // namespace kit
