// The results screen in the level-complete room, on frames of its own game
// (it changes rooms): the room's own sequence gone, the menu deaf until 90
// steps, a held direction moving once every 8 steps and wrapping both ways,
// one confirm, the fade and the chosen room, where the screen ends.

#include <gtest/gtest.h>

#include "tests/game/race/RaceGame.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

constexpr int32_t kDown = 0x28, kUp = 0x26, kEnter = 13;
Builtin layer_get_all_elements_b{"layer_get_all_elements"}, layer_get_element_type_b{"layer_get_element_type"},
    layer_get_depth_b{"layer_get_depth"};

class RaceResultsMenu : public manager_test::ManagerGame {
protected:
    CInstance* Results() { return InstanceOf("obj_race_clear"); }
    double Field(const Var& var)
    {
        double v = 0;
        EXPECT_EQ(RunOn(Results(), [&] { v = var.get().Real(); }), "") << var.name();
        return v;
    }
    // Frames until the screen's clock reads t.
    void RunTo(double t)
    {
        for (int guard = 0; guard < 400 && Field(timr) < t; ++guard) ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(Field(timr), t);
    }
};

TEST_F(RaceResultsMenu, ShowsInTheLevelCompleteRoomThenMovesChoosesOnceAndEnds)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    OnManager([] {
        instance_create_depth(0, 0, 0, game::obj_shadow);
        instance_create_depth(0, 0, 0, game::obj_race_clear,
                              Struct({{won, false}, {cart, true}, {you, 83450000}, {him, 90000000},
                                      {rm, game::rm_title}}));
        instance_destroy(game::obj_shadow);
        room_goto(game::rm_lvl_clear);
    });
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(CurrentRoomName(), "rm_lvl_clear");
    ASSERT_NE(Results(), nullptr) << "carried into the room";
    OnManager([&] {
        const Value elements = layer_get_all_elements_b("Assets_1"_s);
        for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
            EXPECT_NE(layer_get_element_type_b(elements[i]).Real(), 8) << "the room's own sequence is gone";
        }
        EXPECT_EQ(Value(Value(instance_find(game::obj_race_clear, 0))[depth]).Real(),
                  layer_get_depth_b("Assets_1"_s).Real() - 1);
    });

    // Every portrait and notice draws without a script error: the loss art,
    // the rival figure in its place, the level-complete portrait, a win
    // picture of its own, the new cartridge on its way in, the menu.
    const struct {
        bool won;
        Value art, win_art;
        double timr;
    } looks[] = {{false, game::spr_race_loss, noone, 10},
                 {false, noone, noone, 52},
                 {true, game::spr_race_loss, noone, 41},
                 {true, game::spr_race_loss, game::spr_race_cart, 95}};
    for (const auto& look : looks) {
        EXPECT_EQ(RunOn(Results(),
                        [&] {
                            won = look.won;
                            art = look.art;
                            win_art = look.win_art;
                            timr = look.timr;
                            game::Object_obj_race_clear_Draw_0();
                        }),
                  "")
            << "won " << look.won << " at " << look.timr;
    }
    EXPECT_EQ(RunOn(Results(),
                    [&] {
                        won = false;
                        art = game::spr_race_loss;
                        win_art = noone;
                        timr = 0;
                    }),
              "");

    // Down held from before the menu opens: nothing until step 90, then a
    // move on that step and every 8 steps, wrapping past the last entry.
    PressKey(kDown);
    RunTo(89);
    EXPECT_EQ(Field(sel), 0);
    const struct {
        double t, sel;
    } held[] = {{90, 1}, {97, 1}, {98, 2}, {105, 2}, {106, 0}};
    for (const auto& h : held) {
        RunTo(h.t);
        EXPECT_EQ(Field(sel), h.sel) << "step " << h.t;
    }
    ReleaseKey(kDown);
    RunTo(120);
    PressKey(kUp);
    RunTo(123);
    ReleaseKey(kUp);
    RunTo(125);
    EXPECT_EQ(Field(sel), 2) << "up on the first entry selects the last";
    PressKey(kUp);
    RunTo(135);
    ReleaseKey(kUp);
    RunTo(140);
    EXPECT_EQ(Field(sel), 1);

    // Confirm: chosen once; the clock stops; the fade runs, then the level
    // select room starts and the screen ends there.
    PressKey(kEnter);
    ASSERT_TRUE(RunFrames(3));
    ReleaseKey(kEnter);
    EXPECT_EQ(Field(picked), 1);
    const double frozen = Field(timr);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Field(timr), frozen);
    PressKey(kDown);
    ASSERT_TRUE(RunFrames(10));
    ReleaseKey(kDown);
    EXPECT_EQ(Field(sel), 1) << "nothing is read after the choice";
    for (int guard = 0; guard < 300 && Results() != nullptr; ++guard) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Results(), nullptr);
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_select");
}

} // namespace
} // namespace race_test
