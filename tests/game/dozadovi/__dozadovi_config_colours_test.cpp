// The colour table: names resolved to their low 24 bits, the getter and the
// setter with its refusals, and the red-blue swap.

#include <gtest/gtest.h>

#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Colours go into the library's table through dozadovi_color_set, or straight into the struct that
// __dozadovi_config_colours returns, and come out as stored through dozadovi_color_get or masked
// through __dozadovi_process_colour. Run holds the calls that must succeed, while ErrorOf gives
// the text of the error a refused call raises. The table keeps its changes between these blocks,
// so a check after a Run block depends on what that block left behind.
class DozadoviColours : public StartedDozadoviGame {};

TEST_F(DozadoviColours, NamesResolveToTheirLowBitsAndOtherValuesPassThrough)
{
    Run([] {
        // 4235519 is 0x40A0FF: blue 0x40, green 0xA0, red 0xFF. A name resolves to an int64, while
        // a plain number passed below stays a real.
        Value orange = game::__dozadovi_process_colour("c_orange"_s);
        EXPECT_EQ(orange.Kind(), static_cast<uint32_t>(KIND_INT64));
        EXPECT_EQ(orange.Int64(), 4235519);
        Value number = game::__dozadovi_process_colour(4235519);
        EXPECT_TRUE(number.IsReal());
        EXPECT_TRUE(game::__dozadovi_process_colour(undefined).IsUndefined());

        // The library's own four, converted from red-green-blue.
        const struct {
            const char* name;
            // Blue is the top byte: 0x0038FF is blue 0x00, green 0x38, red 0xFF, so 0xFF3800 in
            // red-green-blue order.
            int64_t bgr;
        } own[] = {{"c_coquelicot", 0x0038FF}, {"c_smaragdine", 0x75C850}, {"c_xanadu", 0x788673},
                   {"c_amaranth", 0x502BE5}};
        for (const auto& row : own) {
            Value stored = game::dozadovi_color_get(Value::String(row.name));
            EXPECT_EQ(stored.Kind(), static_cast<uint32_t>(KIND_INT64)) << row.name;
            EXPECT_EQ(stored.Int64(), row.bgr) << row.name;
        }

        // A value above 24 bits is kept as set and masked when resolved.
        variable_struct_set(game::__dozadovi_config_colours(), "c_wide"_s, 0x1FF0000);
        EXPECT_EQ(game::dozadovi_color_get("c_wide"_s).Real(), 0x1FF0000);
        EXPECT_EQ(game::__dozadovi_process_colour("c_wide"_s).Int64(), 0xFF0000);
        EXPECT_EQ(game::__dozadovi_config_colours(), game::__dozadovi_config_colours());
    });
    EXPECT_NE(ErrorOf([] { game::__dozadovi_process_colour("c_missing"_s); })
                  .find("Colour \"c_missing\" not recognised. Please add it to __dozadovi_config_colours()"),
              std::string::npos);
}

TEST_F(DozadoviColours, TheSetterStoresAChangeRemovesWithoutAColourAndRefusesText)
{
    Run([] {
        game::dozadovi_color_set("c_red"_s, 255);
        EXPECT_EQ(game::dozadovi_color_get("c_red"_s).Real(), 255);
        game::dozadovi_color_set("c_new"_s, integer(0x123456));
        EXPECT_EQ(game::__dozadovi_process_colour("c_new"_s).Int64(), 0x123456);
        game::dozadovi_color_set("c_truth"_s, true);
        EXPECT_EQ(game::dozadovi_color_get("c_truth"_s).Kind(), static_cast<uint32_t>(KIND_BOOL));
        // Leaving the colour out removes the name, and so does passing undefined; removing a name
        // that was not set, as below, raises no error.
        game::dozadovi_color_set("c_new"_s);
        EXPECT_TRUE(game::dozadovi_color_get("c_new"_s).IsUndefined());
        game::dozadovi_color_set("c_never_set"_s, undefined);
    });
    EXPECT_NE(ErrorOf([] { game::__dozadovi_process_colour("c_new"_s); }).find("Colour \"c_new\" not recognised"),
              std::string::npos);
    // Text is refused as a value even when it has the form of a colour name, so an entry cannot be
    // made an alias of another.
    EXPECT_NE(ErrorOf([] { game::dozadovi_color_set("c_red"_s, "c_blue"_s); })
                  .find("Colour values should be 24-bit BGR values"),
              std::string::npos);
}

TEST_F(DozadoviColours, RedAndBlueChangePlacesAndHighBitsAreDropped)
{
    Run([] {
        const struct {
            // Only the lowest and third bytes trade places. Bits 24 to 31 stay where they are, and
            // bits from 32 up are lost: 0x1FFAA123456 is first cut to 0xAA123456, then becomes
            // 0xAA563412, which must stay positive in the int64.
            int64_t rgb, bgr;
        } table[] = {{0x123456, 0x563412}, {0xAA123456, 0xAA563412}, {0x1FFAA123456, 0xAA563412}, {0, 0}};
        for (const auto& row : table) {
            Value bgr = game::dozadovi_rgb_to_bgr(integer(row.rgb));
            EXPECT_EQ(bgr.Kind(), static_cast<uint32_t>(KIND_INT64));
            EXPECT_EQ(bgr.Int64(), row.bgr) << std::hex << row.rgb;
        }
    });
}

} // namespace
