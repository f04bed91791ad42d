// The colour table: colour names to numbers in the engine's blue-green-red
// order, the resolution of a colour given by name, the public getter and
// setter, and the conversion of red-green-blue numbers.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

inline const Var c_aqua{"c_aqua"}, c_black{"c_black"}, c_blue{"c_blue"}, c_dkgray{"c_dkgray"}, c_dkgrey{"c_dkgrey"},
    c_fuchsia{"c_fuchsia"}, c_gray{"c_gray"}, c_green{"c_green"}, c_grey{"c_grey"}, c_lime{"c_lime"},
    c_ltgray{"c_ltgray"}, c_ltgrey{"c_ltgrey"}, c_maroon{"c_maroon"}, c_navy{"c_navy"}, c_olive{"c_olive"},
    c_orange{"c_orange"}, c_purple{"c_purple"}, c_red{"c_red"}, c_silver{"c_silver"}, c_teal{"c_teal"},
    c_white{"c_white"}, c_yellow{"c_yellow"}, c_coquelicot{"c_coquelicot"}, c_smaragdine{"c_smaragdine"},
    c_xanadu{"c_xanadu"}, c_amaranth{"c_amaranth"};

} // namespace

// __dozadovi_config_colours(): the one colour table, built on the first call.
Value Script___dozadovi_config_colours(Args)
{
    Value s = statics([](const Value& s) {
        // The engine's colour constants (reals), then four colours of the
        // library's own, converted from red-green-blue (64-bit integers).
        s[_colours] = Struct({
            {c_aqua, 16776960},
            {c_black, 0},
            {c_blue, 16711680},
            {c_dkgray, 4210752},
            {c_dkgrey, 4210752},
            {c_fuchsia, 16711935},
            {c_gray, 8421504},
            {c_green, 32768},
            {c_grey, 8421504},
            {c_lime, 65280},
            {c_ltgray, 12632256},
            {c_ltgrey, 12632256},
            {c_maroon, 128},
            {c_navy, 8388608},
            {c_olive, 32896},
            {c_orange, 4235519},
            {c_purple, 8388736},
            {c_red, 255},
            {c_silver, 12632256},
            {c_teal, 8421376},
            {c_white, 16777215},
            {c_yellow, 65535},
            {c_coquelicot, dozadovi_rgb_to_bgr(0xFF3800)},
            {c_smaragdine, dozadovi_rgb_to_bgr(0x50C875)},
            {c_xanadu, dozadovi_rgb_to_bgr(0x738678)},
            {c_amaranth, dozadovi_rgb_to_bgr(0xE52B50)},
        });
    });
    line(1);
    return s[_colours];
}

// __dozadovi_process_colour(value): a name becomes its colour's low 24 bits
// (a 64-bit integer); any other value comes back as it is.
Value Script___dozadovi_process_colour(Args args)
{
    Value s = statics([](const Value& s) { s[_colors_struct] = __dozadovi_config_colours(); });
    line(1);
    Value value = args[0];
    if (is_string(value)) {
        Value colours = s[_colors_struct];
        line(2);
        if (!variable_struct_exists(colours, value)) {
            __dozadovi_error("Colour \""_s, value, "\" not recognised. Please add it to __dozadovi_config_colours()"_s);
        }
        line(3);
        return integer(variable_struct_get(colours, value).Int64() & 0xFFFFFF);
    }
    return value;
}

// dozadovi_color_get(name): the member exactly as stored, undefined when absent.
Value Script_dozadovi_color_get(Args args)
{
    Value s = statics([](const Value& s) { s[_colourDict] = __dozadovi_config_colours(); });
    line(1);
    return variable_struct_get(s[_colourDict], args[0]);
}

// dozadovi_color_set(name, colour): stores, or with no colour removes, a
// colour; a change rebuilds every live text element.
Value Script_dozadovi_color_set(Args args)
{
    Value s = statics([](const Value& s) { s[_colourDict] = __dozadovi_config_colours(); });
    line(1);
    Value colours = s[_colourDict];
    Value name = args[0];
    Value colour = args[1];
    if (colour == undefined) {
        line(2);
        if (variable_struct_exists(colours, name)) {
            variable_struct_remove(colours, name);
            dozadovi_refresh_everything();
        }
        return undefined;
    }
    line(3);
    if (!is_numeric(colour)) {
        __dozadovi_error("Colour values should be 24-bit BGR values"_s);
        return undefined;
    }
    line(4);
    if (variable_struct_get(colours, name) != colour) {
        variable_struct_set(colours, name, colour);
        dozadovi_refresh_everything();
    }
    return undefined;
}

// dozadovi_rgb_to_bgr(rgb): red and blue change places; green and bits 24
// to 31 stay, higher bits are dropped.
Value Script_dozadovi_rgb_to_bgr(Args args)
{
    line(1);
    const int64_t x = args[0].Int64();
    return integer(((x & 0xFF00FF00) | ((x & 0xFF) << 16) | ((x >> 16) & 0xFF)) & 0xFFFFFFFF);
}

} // namespace game
