// colour_get_red ... colour_get_value and their color_ twins.

#include "engine/Files/Graphics/Colour_Functions.h"

#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"

namespace {

// A call without its argument is refused rather than read past the
// arguments it has.
template <double (*Part)(uint32_t)>
void F_ColourPart(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    // The cast keeps the bit pattern of a negative argument, so the parts below work on plain
    // unsigned bits.
    result.InitReal(Part(static_cast<uint32_t>(Arg_GetInt32(args, 0))));
}

// Red is the lowest byte and blue the third: 0xFF8040 gives red 64, green 128 and blue 255. Bits
// above the third byte are ignored.
double Red(uint32_t c) { return c & 0xFF; }
double Green(uint32_t c) { return (c >> 8) & 0xFF; }
double Blue(uint32_t c) { return (c >> 16) & 0xFF; }

// Does the whole conversion for each call, although hue, saturation and value each take only one
// field of it.
ColourHSV Hsv(uint32_t c)
{
    ColourHSV hsv{};
    Colour_RGBToHSV(&hsv, c);
    return hsv;
}

double Hue(uint32_t c) { return Hsv(c).hue; }
double Saturation(uint32_t c) { return Hsv(c).saturation; }
double Value(uint32_t c) { return Hsv(c).value; }

struct ColourEntry {
    const char* name;
    TRoutine function;
};

// Both spellings of a name point to the same function, so they cannot give different answers; a
// new part needs two lines here.
constexpr ColourEntry kColourTable[] = {
    {"colour_get_red", F_ColourPart<Red>},
    {"color_get_red", F_ColourPart<Red>},
    {"colour_get_green", F_ColourPart<Green>},
    {"color_get_green", F_ColourPart<Green>},
    {"colour_get_blue", F_ColourPart<Blue>},
    {"color_get_blue", F_ColourPart<Blue>},
    {"colour_get_hue", F_ColourPart<Hue>},
    {"color_get_hue", F_ColourPart<Hue>},
    {"colour_get_saturation", F_ColourPart<Saturation>},
    {"color_get_saturation", F_ColourPart<Saturation>},
    {"colour_get_value", F_ColourPart<Value>},
    {"color_get_value", F_ColourPart<Value>},
};

} // namespace

// Compares the names one by one, with case, and gives null for a name outside the table. The name
// itself must not be null, as strcmp reads it.
TRoutine Colour_FindBuiltin(const char* name)
{
    for (const ColourEntry& e : kColourTable)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}
