// screen_save_part through the registry: the frame buffer's rectangle
// (a negative x shrinking the width) written as a PNG with opaque alpha,
// read back by python3-pil as an independent reader.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/TempFolders.h"
#include "tests/support/PilImage.h"

namespace {

using namespace gfx_test;

// Calls screen_save_part as a registered built-in, with script values as arguments, and checks the
// PNG it leaves in the save area. The expected pixels come from a copy of the frame read before
// the call. The fixture fills the function registry for the test and empties it afterwards.
class ScreenSaveTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Function_FreeAll();
        Function_Graphics_Register();
    }
    void TearDown() override
    {
        Function_FreeAll();
        GraphicsTest::TearDown();
    }
    AreaFolders areas_;
};

TEST_F(ScreenSaveTest, APartOfTheFrameIsWrittenOpaqueAndCutAtTheLeftEdge)
{
    // Neither the background alpha of 40 nor the quad's 90 is opaque, so the 255 expected in the
    // file has to come from the saving itself.
    BeginFrame(Rgba(10, 20, 30, 40));
    Quad16(0, 0, 4, 4, Rgba(200, 100, 50, 90));
    const std::vector<uint32_t> frame = ReadFrame();
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("screen_save_part", &id));
    RFunction* record = Function_Get(id);
    std::vector<RValue> args(5);
    args[0].kind = KIND_UNDEFINED;
    RValue_MakeString(&args[0], "shot.png");
    const double numbers[4] = {-3, 1, 8, 5}; // x = -3 leaves 5 columns from column 0
    for (int i = 0; i < 4; ++i) args[static_cast<size_t>(i) + 1].InitReal(numbers[i]);
    RValue result;
    result.InitReal(0);
    {
        // The function is run straight from its record, so the scope has to mark it as the current
        // built-in for the length of the call.
        const CurrentBuiltinScope scope(record);
        record->function(result, nullptr, nullptr, 5, args.data());
    }
    for (RValue& a : args) a.Free();
    GR_D3D_EndFrame();
    const std::vector<std::string> lines = pil_image::ReadWithPil(areas_.save.Path() + "/shot.png");
    ASSERT_FALSE(lines.empty()) << "PIL could not read the file";
    // The width is 8 - 3 = 5, while the height of 5 is untouched because y = 1 lies inside the
    // frame.
    EXPECT_EQ(lines[0], "RGBA 5 5");
    ASSERT_EQ(lines.size(), 1u + 25u);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // File row 0 is frame row 1, since the rectangle starts at y = 1; columns match
            // because the cut begins at column 0.
            const uint32_t p = At(frame, x, y + 1);
            const std::string want = std::to_string(Red(p)) + " " + std::to_string(Green(p)) + " " +
                                     std::to_string(Blue(p)) + " 255";
            EXPECT_EQ(lines[static_cast<size_t>(1 + y * 5 + x)], want) << x << ", " << y;
        }
    }
}

} // namespace
