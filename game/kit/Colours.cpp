/*
 * Splits a numeric colour with shifts and masks on one converted integer, keeping three named
 * built-ins for other kinds.
 */
#include "game/kit/Colours.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "game/kit/Calls.h"

namespace kit {

namespace colours {

const Builtin colour_get_red{"colour_get_red"};
const Builtin colour_get_green{"colour_get_green"};
const Builtin colour_get_blue{"colour_get_blue"};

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
        // 0x0080FF gives red 255, green 128 and blue 0; bits above the low 24 are dropped.
        return {Value(double(c & 0xFF)), Value(double((c >> 8) & 0xFF)), Value(double((c >> 16) & 0xFF))};
    }
    default:
        // Braced initialisers run left to right, so red's call comes first.
        return {colours::colour_get_red(colour), colours::colour_get_green(colour), colours::colour_get_blue(colour)};
    }
}

} // namespace kit
