// The colour built-ins through the registry: the bytes of a packed colour,
// and its hue, saturation and value against the worked values and against
// Python's colorsys on random colours.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

// Calls the colour built-ins by name through the function registry, as a script would, and
// compares their numbers with expected ones. The fixture rebuilds the registry before each test
// and empties it afterwards, and both tests go through Get, which turns a thrown error or a
// non-number result into NaN. NaN equals nothing and is near nothing, so a failed call cannot pass
// a comparison. The first test uses a fixed table, the second has a Python process compute the
// reference values.
class ColourFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        Function_FreeAll();
        Function_Graphics_Register();
    }
    void TearDown() override { Function_FreeAll(); }

    // The built-in's number for one colour; NaN after an error.
    double Get(const char* name, double colour, int argc = 1)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        RFunction* record = Function_Get(id);
        RValue arg;
        arg.InitReal(colour);
        RValue result{};
        // Set before the call, so a built-in that leaves its result untouched gives NaN rather
        // than a stale number.
        result.kind = KIND_UNDEFINED;
        try {
            const CurrentBuiltinScope scope(record);
            // The argument pointer is valid even when argc is 0, so a built-in that ignored the
            // count would return a plausible number instead of NaN.
            record->function(result, nullptr, nullptr, argc, &arg);
        } catch (const ZQQVLException&) {
            return std::nan("");
        }
        return result.Kind() == KIND_NUMBER ? result.val : std::nan("");
    }
};

TEST_F(ColourFunctionsTest, BytesAndHsvOfTheWorkedColours)
{
    struct Case {
        // Packed with red in the low byte, then green, then blue. Hue runs over 0 to 255 for a
        // full turn: yellow at 60 degrees is 60 / 360 * 255 = 42.5. The last row is 0xFF000056,
        // whose low byte 0x56 is 86.
        double colour;
        double red, green, blue, hue, saturation, value;
    } cases[] = {
        {0x0000FF, 255, 0, 0, 0, 255, 255},
        {0x00FF00, 0, 255, 0, 85, 255, 255},
        {0xFF0000, 0, 0, 255, 170, 255, 255},
        {0x00FFFF, 255, 255, 0, 42.5, 255, 255}, // red and green tie: the red formula
        {0xFF00FF, 255, 0, 255, 212.5, 255, 255}, // -60 degrees plus 360
        {0x0080FF, 255, 128, 0, 21.333334, 255, 255}, // single precision
        {0xFFFFFF, 255, 255, 255, 0, 0, 255},
        {0x000000, 0, 0, 0, 0, 0, 0},
        {0x808080, 128, 128, 128, 0, 0, 128},
        {4278190166.0, 86, 0, 0, 0, 255, 86}, // the top byte never matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        for (const char* spelling : {"colour", "color"}) {
            const std::string p = std::string(spelling) + "_get_";
            EXPECT_EQ(Get((p + "red").c_str(), c.colour), c.red);
            EXPECT_EQ(Get((p + "green").c_str(), c.colour), c.green);
            EXPECT_EQ(Get((p + "blue").c_str(), c.colour), c.blue);
            EXPECT_NEAR(Get((p + "hue").c_str(), c.colour), c.hue, 1e-5);
            EXPECT_NEAR(Get((p + "saturation").c_str(), c.colour), c.saturation, 1e-4);
            EXPECT_NEAR(Get((p + "value").c_str(), c.colour), c.value, 1e-4);
        }
    }
    // A call without its colour is refused, not read past its arguments.
    EXPECT_TRUE(std::isnan(Get("colour_get_red", 0xFF, 0)));
}

TEST_F(ColourFunctionsTest, HsvAgreesWithColorsysOnRandomColours)
{
    // A fixed seed gives the same colours on every run, so a failure can be repeated.
    std::mt19937 random(38);
    std::vector<uint32_t> colours(10000);
    for (uint32_t& c : colours) c = random() & 0xFFFFFFu;
    // White and black are forced in because they have no hue, and black would also divide by a
    // zero maximum in the saturation.
    colours[0] = 0xFFFFFF;
    colours[1] = 0;
    std::string list;
    for (uint32_t c : colours) list += std::to_string(c) + ",";
    const std::string script = "import colorsys\n"
                               "for c in [" + list + "]:\n"
                               "    h, s, v = colorsys.rgb_to_hsv((c & 255) / 255, (c >> 8 & 255) / 255, (c >> 16 & 255) / 255)\n"
                               "    print(h * 255, s * 255, v * 255)\n";
    // A writable array, since mkstemp replaces the X characters in place.
    char path[] = "/tmp/lh_colorsys_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE* file = fdopen(fd, "w");
    std::fputs(script.c_str(), file);
    // Flushes the script to disk and closes fd with it; this must come before Python opens the
    // file.
    std::fclose(file);
    const std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + path;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    // The read loop has reached the end of the output, so Python no longer needs its script.
    std::remove(path);
    std::istringstream in(out);
    size_t checked = 0;
    for (uint32_t c : colours) {
        double h = 0, s = 0, v = 0;
        // Results are matched to colours by order alone, so the first missing line ends the test;
        // if Python fails to start, the message reports 0 lines.
        ASSERT_TRUE(static_cast<bool>(in >> h >> s >> v)) << "colorsys gave " << checked << " lines";
        EXPECT_NEAR(Get("colour_get_hue", c), h, 0.001) << c;
        EXPECT_NEAR(Get("colour_get_saturation", c), s, 0.001) << c;
        EXPECT_NEAR(Get("colour_get_value", c), v, 0.001) << c;
        ++checked;
    }
    EXPECT_EQ(checked, colours.size());
}

} // namespace
