// The drop-shadow image markup and the UI surfaces on a small game: a sprite
// to name, a game manager object (index 9) whose camera size the test sets,
// and the scripts' start-up bodies binding their global names. Expected
// markup is written from the tags' rules, not read back from the code.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/GameFixture.h"

namespace ui_surfaces_test {

namespace {

using namespace kit;
using game_test::GameFixture;

GlobalVar GenDropShadowTextImage_g{"GenDropShadowTextImage"}, GenDropShadowTextImageNoPop_g{"GenDropShadowTextImageNoPop"};
Var message{"message"};
Builtin string_of{"string"};
Builtin surface_exists{"surface_exists"}, surface_free{"surface_free"}, surface_get_width{"surface_get_width"},
    surface_get_height{"surface_get_height"};

class UiSurfacesTest : public GameFixture {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 9; ++i) AddObject("obj_filler_" + std::to_string(i));
        AddObject("QV");
        Project().sprites = std::vector<std::optional<SpriteChunkSprite>>{game_test::BoxSprite("spr_icon", 24, 16)};
        // The game's scripts as its data lists them (a function's statics are
        // its script's); of the start-up bodies only these assets' own.
        Project().scripts = game_test::CodeFragmentScripts(LH_CODE_FRAGMENT);
        Project().globalInit = std::vector<int32_t>{};
        for (const char* script :
             {"GenDropShadowTextImage", "GetUIDropShadowSurf", "GetUIGrayscaleSurf", "GetUIRenderSurf"}) {
            Project().globalInit->push_back(game_test::UnitIndex(std::string("qvl_GlobalScript_") + script));
        }
        manager_ = Place("QV", 0, 0);
        ASSERT_TRUE(Start());
        SetCamera(256, 144);
    }

    void SetCamera(double w, double h)
    {
        SetNumber(InstanceById(manager_), "cam_w", w);
        SetNumber(InstanceById(manager_), "cam_h", h);
    }

    // Runs body as game code with self the game manager; fails the test on a
    // script error.
    template <class Body>
    void Run(const Body& body)
    {
        CInstance* self = InstanceById(manager_);
        StackTraceFrameGuard frame("qvl_Object_ui_surfaces_test_0", 1);
        ScopeGuard scope(self, self, &frame.frame, nullptr);
        try_catch(body, [&](const Value& e) {
            const Value text = struct_get_from_hash(e, message);
            ADD_FAILURE() << "script error: " << (text.IsUndefined() ? string_of(e) : text).Text();
        });
    }

    int32_t manager_ = -1;
};

TEST_F(UiSurfacesTest, DropShadowMarkupFollowsTheScaleDefaultsAndOffsets)
{
    const Value icon = SpriteAsset{0};
    const struct {
        const char* what;
        Value x, y, xscale, yscale;
        const char* shadow;
        const char* image;
    } cases[] = {
        {"no scales: 1 and 1, the plain width", 1, -6, Value(), Value(),
         "[offset, 3, -4][c_black][alpha, 0.5][scale, 1, 1][spr_icon][/c][/a][/s]",
         "[offset, -26, -2][scale, 1, 1][spr_icon][/s]"},
        {"xscale alone sets both", 0, 0, 0.5, Value(),
         "[offset, 2, 2][c_black][alpha, 0.5][scale, 0.50, 0.50][spr_icon][/c][/a][/s]",
         "[offset, -14, -2][scale, 0.50, 0.50][spr_icon][/s]"},
        {"yscale alone: xscale 1", -2, 0.5, Value(), 2,
         "[offset, 0, 2.50][c_black][alpha, 0.5][scale, 1, 2][spr_icon][/c][/a][/s]",
         "[offset, -26, -2][scale, 1, 2][spr_icon][/s]"},
        {"both scales", 10, 4, 2, 3,
         "[offset, 12, 6][c_black][alpha, 0.5][scale, 2, 3][spr_icon][/c][/a][/s]",
         "[offset, -50, -2][scale, 2, 3][spr_icon][/s]"},
    };
    for (const auto& c : cases) {
        const std::string expected = std::string(c.shadow) + c.image;
        Run([&] {
            // Called through the global names the start-up bodies bound.
            const Value plain = Value(GenDropShadowTextImageNoPop_g)(icon, c.x, c.y, c.xscale, c.yscale);
            const Value popped = Value(GenDropShadowTextImage_g)(icon, c.x, c.y, c.xscale, c.yscale);
            ASSERT_TRUE(plain.IsString()) << c.what;
            ASSERT_TRUE(popped.IsString()) << c.what;
            EXPECT_EQ(plain.Text(), expected) << c.what;
            EXPECT_EQ(popped.Text(), expected + "[offsetPop][offsetPop]") << c.what;
        });
    }
}

TEST_F(UiSurfacesTest, EachFunctionKeepsOneSurfaceAndRemakesItOnlyWhenLost)
{
    const Script* functions[] = {&game::GetUIDropShadowSurf, &game::GetUIGrayscaleSurf, &game::GetUIRenderSurf};
    Run([&] {
        double ids[3];
        for (int i = 0; i < 3; ++i) {
            const Value first = (*functions[i])();
            const Value again = (*functions[i])();
            EXPECT_EQ(again.Real(), first.Real()) << i;
            EXPECT_TRUE(surface_exists(first).Truth()) << i;
            EXPECT_EQ(surface_get_width(first).Real(), 256) << i;
            EXPECT_EQ(surface_get_height(first).Real(), 144) << i;
            ids[i] = first.Real();
        }
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_NE(ids[1], ids[2]);
        EXPECT_NE(ids[0], ids[2]);
    });

    // A new camera size leaves the surfaces as they were made.
    SetCamera(384, 216);
    ASSERT_TRUE(RunFrames(1));
    Run([&] {
        for (const Script* f : functions) {
            const Value kept = (*f)();
            EXPECT_EQ(surface_get_width(kept).Real(), 256);
            EXPECT_EQ(surface_get_height(kept).Real(), 144);
        }
        // Lost: the next call makes one at the camera size of now and keeps it.
        const Value lost = game::GetUIRenderSurf();
        surface_free(lost);
        const Value remade = game::GetUIRenderSurf();
        EXPECT_TRUE(surface_exists(remade).Truth());
        EXPECT_EQ(surface_get_width(remade).Real(), 384);
        EXPECT_EQ(surface_get_height(remade).Real(), 216);
        EXPECT_EQ(game::GetUIRenderSurf().Real(), remade.Real());
        // The others were not touched.
        EXPECT_EQ(surface_get_width(game::GetUIDropShadowSurf()).Real(), 256);
    });
}

} // namespace

} // namespace ui_surfaces_test
