// A colour's parts through the kit's own read against the built-ins, for
// every kind of value a colour may be: whole and fractional reals, negative
// and out-of-range ones, 64-bit integers, booleans, numeric text (handed on
// to the built-ins), and the error of a value that is no colour.

#include <gtest/gtest.h>

#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin colour_get_red{"colour_get_red"};
Builtin colour_get_green{"colour_get_green"};
Builtin colour_get_blue{"colour_get_blue"};
Builtin make_colour_rgb{"make_colour_rgb"};
Builtin string_of{"string"};

class KitColoursTest : public KitSelfWorld {};

TEST_F(KitColoursTest, PartsAreTheBuiltInsParts)
{
    RunUnit(self_, [&] {
        const Value colours[] = {
            make_colour_rgb(12, 200, 255), 0, 0xFFFFFF, 0x123456 + 0.75, -1, -0.5, 4294967296.0 + 0x0A0B0C,
            1e12, integer(0x7F00FF00AA), true, "1193046"_s,
        };
        for (const Value& colour : colours) {
            const ColourParts parts = colour_parts(colour);
            const std::string shown = string_of(colour).Text();
            EXPECT_EQ(parts.red, colour_get_red(colour)) << shown;
            EXPECT_EQ(parts.green, colour_get_green(colour)) << shown;
            EXPECT_EQ(parts.blue, colour_get_blue(colour)) << shown;
            EXPECT_EQ(parts.red.Kind(), KIND_NUMBER) << shown;
        }
    });
    const std::string refused = ErrorOf(self_, [] { colour_get_red("not a colour"_s); });
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(ErrorOf(self_, [] { colour_parts("not a colour"_s); }), refused);
}

} // namespace
