// Lights through their built-ins: the light state scripts read back, the
// lighting constants the built-in shaders get, and a lit quad drawn on a
// real device against the lighting formula worked out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_Lights.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// Runs the lighting built-ins by name and keeps the latest result in result_. Light state outlasts
// a single test: TearDown switches lighting and the eight lights off, but definitions and the
// ambient colour stay. A test that changes the ambient colour therefore puts it back, and light 7
// must stay undefined for the index test.
class Lights : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Lights_RegisterBuiltins();
        result_ = RuntimeTest::Undefined();
    }

    // The switches go off before Function_FreeAll because Call looks the built-ins up by name.
    void TearDown() override
    {
        result_.Free();
        Call("draw_set_lighting", {0});
        for (int i = 0; i < Light_Count; ++i) Call("draw_light_enable", {double(i), 0});
        Function_FreeAll();
        GraphicsTest::TearDown();
    }

    // All values are stored before a pointer to them is taken, since a push_back that grows the
    // vector would move them. The returned reference is result_ itself, so the next Call changes
    // what it shows.
    RValue& Call(const char* name, std::initializer_list<double> args)
    {
        std::vector<RValue> values;
        for (double a : args) values.push_back(RuntimeTest::Real(a));
        std::vector<RValue*> pointers;
        for (RValue& v : values) pointers.push_back(&v);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        return result_;
    }

    std::string Error(const char* name, std::initializer_list<double> args)
    {
        return RuntimeTest::ErrorOf([&] { Call(name, args); });
    }

    // The seven elements are enabled, point or not, x, y, z, range and colour. A missing element
    // comes out as -999, so a short result fails the comparison visibly.
    std::vector<double> Get(int index)
    {
        RValue& r = Call("draw_light_get", {double(index)});
        std::vector<double> out;
        EXPECT_EQ(r.Kind(), KIND_ARRAY);
        if (r.Kind() != KIND_ARRAY) return out;
        for (int32_t i = 0; i < 7; ++i) {
            const RValue* e = Array_ReadArgElement(&r, i);
            out.push_back(e != nullptr ? e->val : -999.0);
        }
        return out;
    }

    // A snapshot of the current light state, so it has to be built again after each change.
    static std::vector<float> Block()
    {
        std::vector<float> block(DeviceStates_LightBlockFloats);
        DeviceStates_BuildLightBlock(block.data());
        return block;
    }

    // Four ambient floats come first, then eight directional entries of eight floats, then the
    // point entries: 4 + 8 x 8 = 68. Point light 3 starts at 68 + 24 = 92, directional light 3 at
    // 28. In a used entry floats 0-2 are the position or direction, 3 is the range and 4-7 the
    // colour.
    static std::vector<float> Entry(const std::vector<float>& block, bool point, int index)
    {
        const size_t at = (point ? 68 : 4) + 8 * static_cast<size_t>(index);
        return {block.begin() + static_cast<long>(at), block.begin() + static_cast<long>(at + 8)};
    }

    RValue result_;
};

// The content of an entry with no enabled light of its kind at that index. Its colour is zero, so
// it adds no light.
const std::vector<float> Unused = {0, 1, 0, 1, 0, 0, 0, 0};

TEST_F(Lights, IndexesOutsideZeroToSevenAreRefusedAndChangeNothing)
{
    const std::string message = "Light index out of range - must be between 0 and 7 (inclusive)";
    EXPECT_NE(Error("draw_light_enable", {8, 1}).find(message), std::string::npos);
    EXPECT_NE(Error("draw_light_define_point", {-1, 0, 0, 0, 10, 0xFF}).find(message), std::string::npos);
    EXPECT_NE(Error("draw_light_define_direction", {8, 0, 0, 1, 0xFF}).find(message), std::string::npos);
    EXPECT_NE(Error("draw_light_get", {8}).find("draw_light_get() - light index out of range"), std::string::npos);
    // Never defined: [0, 0, -0, -0, -0, 1, 0].
    const std::vector<double> untouched = Get(7);
    // Negative zero compares equal to zero, so plain zeros are enough here.
    EXPECT_EQ(untouched, (std::vector<double>{0, 0, 0, 0, 0, 1, 0}));
    // Element 1 reads 0 for a directional light too, so the stored kind is what shows that index 8
    // did not spill into light 7.
    EXPECT_EQ(Light_GetState().kind[7], 0);
}

TEST_F(Lights, DefinitionsReadBackAndFillTheirEntriesOnlyWhileEnabled)
{
    const double c = 0x336699;
    Call("draw_light_define_direction", {2, 0, 0, 10, c});
    const LightState& s = Light_GetState();
    // The state keeps the unit vector towards the light: (0, 0, 10) becomes (0, 0, -1). Reading
    // back flips the sign again and gives (0, 0, 1), which is also why an undefined light reads as
    // -0.
    EXPECT_EQ(std::vector<float>(s.direction[2], s.direction[2] + 4), (std::vector<float>{0, 0, -1, 1}));
    EXPECT_EQ(Get(2), (std::vector<double>{0, 0, 0, 0, 1, 1, double(0xFF336699u)}));

    Call("draw_light_define_point", {3, 10, 20, 30, 100, c});
    EXPECT_EQ(Get(3), (std::vector<double>{0, 1, 10, 20, 30, 100, double(0xFF336699u)}));
    // Defined but not enabled: both entries of the block are unused.
    std::vector<float> block = Block();
    EXPECT_EQ(Entry(block, true, 3), Unused);
    EXPECT_EQ(Entry(block, false, 3), Unused);

    Call("draw_light_enable", {3, 1});
    Call("draw_light_enable", {2, 1});
    block = Block();
    // Red is the low byte of a colour: 0x336699 has red 0x99, green 0x66 and blue 0x33.
    const float r = 0x99 / 255.0f, g = 0x66 / 255.0f, b = 0x33 / 255.0f;
    EXPECT_EQ(Entry(block, true, 3), (std::vector<float>{10, 20, 30, 100, r, g, b, 1}));
    EXPECT_EQ(Entry(block, false, 3), Unused);
    // The directional entry holds the normalised direction, not negated.
    EXPECT_EQ(Entry(block, false, 2), (std::vector<float>{0, 0, 1, 0, r, g, b, 1}));
    EXPECT_EQ(Get(3)[0], 1.0);

    // Point turned directional keeps its old range in the block.
    Call("draw_light_define_direction", {3, 3, 0, 4, c});
    block = Block();
    // (3, 0, 4) has length 5, hence 0.6 and 0.8. The light stays enabled when redefined, and its
    // entry moves from the point half to the directional half.
    EXPECT_EQ(Entry(block, false, 3), (std::vector<float>{0.6f, 0, 0.8f, 100, r, g, b, 1}));
    EXPECT_EQ(Entry(block, true, 3), Unused);

    // A zero direction stays zero rather than becoming non-numbers.
    Call("draw_light_define_direction", {4, 0, 0, 0, c});
    for (double v : Get(4)) EXPECT_FALSE(std::isnan(v));
}

TEST_F(Lights, AmbientKeepsItsAlphaForScriptsButIsOpaqueOnTheDevice)
{
    // 4278190080 is 0xFF000000, opaque black, the value the tests here restore after changing it.
    EXPECT_EQ(Call("draw_light_get_ambient", {}).val, 4278190080.0);
    Call("draw_light_define_ambient", {0xFFFFFF});
    EXPECT_EQ(Call("draw_light_get_ambient", {}).val, 16777215.0);
    const std::vector<float> block = Block();
    EXPECT_EQ(std::vector<float>(block.begin(), block.begin() + 4), (std::vector<float>{1, 1, 1, 1}));
    Call("draw_light_define_ambient", {0xFF000000});

    EXPECT_EQ(Call("draw_get_lighting", {}).val, 0.0);
    Call("draw_set_lighting", {1});
    EXPECT_EQ(Call("draw_get_lighting", {}).val, 1.0);
    // The script setting must also reach the render state that drawing uses.
    EXPECT_EQ(RenderStateManager::GetState(RS_Lighting), 1u);
}

TEST_F(Lights, ALitQuadFollowsTheLightingFormula)
{
    // Ambient 26; a directional light of 64 facing the quad; a distant point
    // light of 32 in front of it; a strong point light out of its range.
    Call("draw_light_define_ambient", {0x1A1A1A});
    Call("draw_light_define_direction", {0, 0, 0, 1, 0x404040});
    // At distance 1000 within a range of 5000 the light is expected to count in full, with no
    // falloff.
    Call("draw_light_define_point", {1, W / 2.0, H / 2.0, -1000, 5000, 0x202020});
    Call("draw_light_define_point", {2, 1000, 1000, 0, 5, 0xFFFFFF});
    for (int i = 0; i < 3; ++i) Call("draw_light_enable", {double(i), 1});
    BeginFrame();
    Call("draw_set_lighting", {1});
    // With blending off, the vertex alpha of 77 reaches the target as it is and the background
    // does not mix into the colour.
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    const uint32_t vertex = Rgba(200, 100, 50, 77);
    Quad36(0, 0, W, H, vertex);
    const uint32_t pixel = At(ReadFrame(), W / 2, H / 2);
    // rgb = min(sum of light x vertex colour + ambient, 1); the point light
    // is so far away that it faces every vertex.
    const double sum = (64.0 + 32.0) / 255.0;
    // Ambient is added after the product and is not scaled by the vertex colour. For red 200: 96 /
    // 255 x 200 + 26 = 101.3.
    auto lit = [sum](uint32_t channel) { return std::min(sum * channel + 26.0, 255.0); };
    EXPECT_NEAR(Red(pixel), lit(Red(vertex)), 1.5);
    EXPECT_NEAR(Green(pixel), lit(Green(vertex)), 1.5);
    EXPECT_NEAR(Blue(pixel), lit(Blue(vertex)), 1.5);
    // Lights and ambient leave alpha alone.
    EXPECT_EQ(Alpha(pixel), 77u);
    Call("draw_light_define_ambient", {0xFF000000});
}

} // namespace
