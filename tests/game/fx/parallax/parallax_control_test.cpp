// The background parallax control on the sample game, in its title room with
// layers made for each case: which layers it collects and in what order,
// what it records of them and tells the game manager, the shifts of its Step
// against a python3 model of the rule, the pause, reset, and rooms whose
// layers give it nothing to collect or no depth to divide by.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"

namespace parallax_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var layers{"layers"}, original_values{"original_values"}, vanishing_point_dist{"vanishing_point_dist"},
    reset{"reset"}, h_percent{"h_percent"}, v_percent{"v_percent"}, xpos{"xpos"}, ypos{"ypos"}, hspd{"hspd"},
    vspd{"vspd"};
Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_x_prev{"cam_x_prev"}, cam_y_prev{"cam_y_prev"},
    is_system_paused{"is_system_paused"}, background_depth{"background_depth"};
Builtin layer_create{"layer_create"}, layer_x{"layer_x"}, layer_y{"layer_y"}, layer_hspeed{"layer_hspeed"},
    layer_vspeed{"layer_vspeed"}, layer_get_x{"layer_get_x"}, layer_get_y{"layer_get_y"},
    layer_get_hspeed{"layer_get_hspeed"}, layer_get_vspeed{"layer_get_vspeed"},
    instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    layer_destroy{"layer_destroy"};

struct LayerCase {
    const char* name;
    double depth, x, y;
};

std::string ShownNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

class ParallaxTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
    }

    void MakeLayers(const std::vector<LayerCase>& table)
    {
        ASSERT_EQ(RunOn(Manager(), [&] {
                      for (const LayerCase& c : table) {
                          const Value name = Value::String(c.name);
                          layer_create(c.depth, name);
                          layer_x(name, c.x);
                          layer_y(name, c.y);
                      }
                  }),
                  "");
    }

    CInstance* MakeControl()
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] { made = InstanceById(instance_create_depth(0, 0, 0, game::obj_parallax_control).Int()); }),
                  "");
        return made;
    }

    // The camera moved by (dx, dy) in the manager's latest Step.
    void MoveCamera(double dx, double dy)
    {
        ASSERT_EQ(RunOn(Manager(), [&] {
                      cam_x_prev = 100;
                      cam_x = 100 + dx;
                      cam_y_prev = 50;
                      cam_y = 50 + dy;
                  }),
                  "");
    }

    std::string Step(CInstance* control) { return RunOn(control, [&] { qvl_Object_obj_parallax_control_Step_0(control, control); }); }

    // "<step> <name> <x> <y>" for each collected layer, in order.
    std::string Offsets(CInstance* control, int step)
    {
        std::string out;
        EXPECT_EQ(RunOn(control, [&] {
                      const Value names = layers;
                      for (int32_t i = 0; i < names.ArrayLength(); ++i) {
                          const Value name = names[i];
                          out += std::to_string(step) + " " + name.Text() + " " + ShownNumber(layer_get_x(name).Real()) + " " +
                                 ShownNumber(layer_get_y(name).Real()) + "\n";
                      }
                  }),
                  "");
        return out;
    }

    static std::string Model(const std::vector<LayerCase>& table, const std::vector<std::vector<double>>& steps)
    {
        std::string spec = "{\"layers\": [";
        for (size_t i = 0; i < table.size(); ++i) {
            spec += (i ? ", " : "") + std::string("[\"") + table[i].name + "\", " + ShownNumber(table[i].depth) + ", " +
                    ShownNumber(table[i].x) + ", " + ShownNumber(table[i].y) + "]";
        }
        spec += "], \"steps\": [";
        for (size_t i = 0; i < steps.size(); ++i) {
            spec += (i ? ", " : "") + std::string("[") + ShownNumber(steps[i][0]) + ", " + ShownNumber(steps[i][1]) + ", " +
                    ShownNumber(steps[i][2]) + ", " + ShownNumber(steps[i][3]) + "]";
        }
        spec += "]}";
        return config_test::RunPython({LH_PARALLAX_MODEL, spec});
    }
};

// The room's layers: background-named ones in and out of the rule's exact
// prefixes, at distinct depths, offsets that do not sit on whole pixels.
const std::vector<LayerCase> kRoomLayers = {
    {"BackgroundClouds", 500, 3.25, -2},   {"Background_1", 1000, 0, 0}, {"Sky", 2000, 1, 1},
    {"background", 750, -12.5, 4},         {"Bkg_hills", 250, 7.1, 0.3}, {"BKG_trees", 800, 0, 0},
    {"BACKGROUND_2", 1200, 0, 0},          {"bkg_sky", 900, 0.1, 0},     {"Foreground_bkg", 300, 0, 0},
};

TEST_F(ParallaxTest, CollectsBackgroundLayersDeepestFirstAndShiftsEachByItsDepthsShare)
{
    MakeLayers(kRoomLayers);
    ASSERT_EQ(RunOn(Manager(), [&] {
                  layer_hspeed("Bkg_hills"_s, 0.5);
                  layer_vspeed("Bkg_hills"_s, -0.25);
              }),
              "");
    CInstance* control = MakeControl();
    ASSERT_NE(control, nullptr);
    // h_percent 0.6: a 10-pixel move shifts the depth-1000 layer 6 pixels and
    // the depth-500 layer 3; then moves that exercise the vertical share and
    // the single-precision offsets.
    const std::vector<std::vector<double>> steps = {{0.6, 0, 10, 8}, {0.6, 0.4, -3.3, 7.7}, {0.6, 0.4, 0.1, -0.1}};
    const std::string model = Model(kRoomLayers, steps);

    std::string collected, recorded, depths;
    ASSERT_EQ(RunOn(control, [&] {
                  const Value names = layers, values = original_values;
                  collected = "collected";
                  for (int32_t i = 0; i < names.ArrayLength(); ++i) collected += std::string(" ") + names[i].get().Text();
                  for (int32_t i = 0; i < values.ArrayLength(); ++i) {
                      const Value v = values[i];
                      recorded += std::string(names[i].get().Text()) + " " + ShownNumber(v[xpos].get().Real()) + " " +
                                  ShownNumber(v[ypos].get().Real()) + " " + ShownNumber(v[hspd].get().Real()) + " " +
                                  ShownNumber(v[vspd].get().Real()) + "\n";
                  }
                  depths = "depths " + ShownNumber(Value(vanishing_point_dist).Real()) + " " +
                           ShownNumber(Value(game::QV)[background_depth].get().Real());
              }),
              "");
    EXPECT_EQ(collected + "\n" + depths + "\n", model.substr(0, model.find('\n', model.find('\n') + 1) + 1));
    EXPECT_EQ(collected, "collected Background_1 bkg_sky background BackgroundClouds Bkg_hills");
    EXPECT_EQ(recorded, "Background_1 0 0 0 0\nbkg_sky 0.100000001 0 0 0\nbackground -12.5 4 0 0\n"
                        "BackgroundClouds 3.25 -2 0 0\nBkg_hills 7.0999999 0.300000012 0.5 -0.25\n");

    std::string engine;
    for (size_t k = 0; k < steps.size(); ++k) {
        ASSERT_EQ(RunOn(control, [&] {
                      h_percent = steps[k][0];
                      v_percent = steps[k][1];
                  }),
                  "");
        MoveCamera(steps[k][2], steps[k][3]);
        ASSERT_EQ(Step(control), "");
        engine += Offsets(control, static_cast<int>(k));
        if (k == 0) {
            EXPECT_DOUBLE_EQ(Number(control, "par_x"), 6);
            EXPECT_DOUBLE_EQ(Number(control, "par_y"), 0);
        }
    }
    EXPECT_EQ(engine, model.substr(model.find('\n', model.find('\n') + 1) + 1));
    EXPECT_NE(engine.find("0 Background_1 6 0\n"), std::string::npos) << engine;
    EXPECT_NE(engine.find("0 BackgroundClouds 6.25 -2\n"), std::string::npos) << engine;

    // Paused, nothing moves however the camera went.
    const std::string before = Offsets(control, 9);
    ASSERT_EQ(RunOn(Manager(), [&] { is_system_paused = true; }), "");
    MoveCamera(40, -40);
    ASSERT_EQ(Step(control), "");
    EXPECT_EQ(Offsets(control, 9), before);
    ASSERT_EQ(RunOn(Manager(), [&] { is_system_paused = false; }), "");

    // reset puts every offset back and leaves the scroll speeds.
    std::string speeds;
    ASSERT_EQ(RunOn(control, [&] {
                  reset();
                  speeds = ShownNumber(layer_get_hspeed("Bkg_hills"_s).Real()) + " " + ShownNumber(layer_get_vspeed("Bkg_hills"_s).Real());
              }),
              "");
    EXPECT_EQ(Offsets(control, 0), "0 Background_1 0 0\n0 bkg_sky 0.100000001 0\n0 background -12.5 4\n"
                                   "0 BackgroundClouds 3.25 -2\n0 Bkg_hills 7.0999999 0.300000012\n");
    EXPECT_EQ(speeds, "0.5 -0.25");
}

TEST_F(ParallaxTest, ARoomWithoutBackgroundLayersOrWithNoDepthToDivideByStillRuns)
{
    // No background-named layer: nothing collected, the manager keeps its
    // depth, and the Step and reset the player's initialisation calls run.
    // The Create is first run again by hand on a control whose only layer
    // has gone, where an error reaches this test rather than the game's
    // crash handler.
    MakeLayers({{"Background_gone", 100, 0, 0}});
    CInstance* again = MakeControl();
    ASSERT_NE(again, nullptr);
    double depth_before = 0, depth_after = 0;
    ASSERT_EQ(RunOn(Manager(), [&] { depth_before = Value(background_depth).Real(); }), "");
    EXPECT_EQ(depth_before, 100);
    ASSERT_EQ(RunOn(again, [&] {
                  layer_destroy("Background_gone"_s);
                  qvl_Object_obj_parallax_control_Create_0(again, again);
              }),
              "");
    ASSERT_EQ(RunOn(Manager(), [&] { instance_destroy(game::obj_parallax_control); }), "");
    CInstance* bare = MakeControl();
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(RunOn(Manager(), [&] { depth_after = Value(background_depth).Real(); }), "");
    EXPECT_EQ(depth_after, depth_before);
    EXPECT_EQ(Number(bare, "vanishing_point_dist"), 0);
    MoveCamera(10, 10);
    EXPECT_EQ(Step(bare), "");
    EXPECT_EQ(RunOn(bare, [&] {
                  EXPECT_EQ(Value(layers).ArrayLength(), 0);
                  EXPECT_EQ(Value(original_values).ArrayLength(), 0);
                  reset();
              }),
              "");
    ASSERT_EQ(RunOn(Manager(), [&] { instance_destroy(game::obj_parallax_control); }), "");

    // The deepest collected layer at depth 0: every layer takes the deepest
    // one's share instead of a division by zero.
    const std::vector<LayerCase> flat = {{"Background_near", -100, 0, 0}, {"Background_far", 0, 2, 0}};
    MakeLayers(flat);
    CInstance* control = MakeControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Number(control, "vanishing_point_dist"), 0);
    ASSERT_EQ(RunOn(control, [&] { h_percent = 0.6; }), "");
    MoveCamera(10, 0);
    EXPECT_EQ(Step(control), "");
    const std::string model = Model(flat, {{0.6, 0, 10, 0}});
    EXPECT_EQ(Offsets(control, 0), model.substr(model.find('\n', model.find('\n') + 1) + 1));
    EXPECT_EQ(Offsets(control, 0), "0 Background_far 8 0\n0 Background_near 6 0\n");
}

} // namespace

} // namespace parallax_test
