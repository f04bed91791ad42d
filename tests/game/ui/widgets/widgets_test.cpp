// The UI widgets on the sample game booted to its title room: the keys of
// the control tree, the default parameter pack and the time text; the base
// widget's size, overlap test and refresh; the container's packing and
// docks against a python3 model of the layout; the easing of containers
// and text holders against a model of the ease, their phases and buses;
// the Step's placing; Clear; and a text holder made before the game
// manager is there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"

namespace widgets_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var full_path{"full_path"}, name{"name"}, immediate_ancestor_name{"immediate_ancestor_name"},
    toString{"toString"}, ease_in{"ease_in"}, ease_in_time{"ease_in_time"}, ease_in_x{"ease_in_x"},
    ease_in_y{"ease_in_y"}, ease_out{"ease_out"}, ease_out_time{"ease_out_time"}, ease_out_x{"ease_out_x"},
    ease_out_y{"ease_out_y"}, trigger_in_signal{"trigger_in_signal"}, trigger_out_signal{"trigger_out_signal"},
    effect{"effect"}, ui_key{"ui_key"};
Var width_px{"width_px"}, height_px{"height_px"}, halign{"halign"}, valign{"valign"}, has_focus{"has_focus"},
    ui_overlaps_other{"ui_overlaps_other"}, refresh{"refresh"}, Tick{"Tick"}, x{"x"}, y{"y"},
    xstart{"xstart"}, ystart{"ystart"}, ref_to_target{"ref_to_target"}, sprite_index{"sprite_index"};
Var add_dock{"add_dock"}, add_element{"add_element"}, pack_elements{"pack_elements"}, Clear{"Clear"},
    docks{"docks"}, slots{"slots"}, __array_view{"__array_view"}, used_space{"used_space"},
    orientation{"orientation"}, parent{"parent"}, xoff{"xoff"}, yoff{"yoff"}, phase{"phase"},
    entering{"entering"}, ending{"ending"}, bus_key{"bus_key"}, text{"text"}, renderer{"renderer"},
    awaiting_QV{"awaiting_QV"}, get_width{"get_width"}, align_elements{"align_elements"};
Var __cache_state{"__cache_state"}, __ecache_array{"__ecache_array"}, __ecache_name_array{"__ecache_name_array"};
Var bus_insts{"bus_insts"}, bus_id{"bus_id"}, tests{"tests"}, predicate{"predicate"}, cam_x{"cam_x"},
    cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"};
GlobalVar show_ui_frame{"show_ui_frame"};
Builtin instance_create_layer{"instance_create_layer"}, instance_exists{"instance_exists"},
    layer_create{"layer_create"}, static_get{"static_get"}, string_of{"string"}, variable_struct_get{"variable_struct_get"},
    instance_deactivate_object{"instance_deactivate_object"}, instance_activate_object{"instance_activate_object"},
    event_perform{"event_perform"}, instance_number{"instance_number"},
    variable_global_exists{"variable_global_exists"};

const char* const kLayer = "widgets_test";

// A method that always answers true, and one whose answer a test switches:
// a key's toString answers its name.
Value Always()
{
    return method(game::anon_40_306_40_qvl_Object_obj_ui_text_holder_PreCreate_0);
}
Value Switch(const Value& key)
{
    return key[toString];
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string ShownNumber(double v)
{
    char out[64];
    std::snprintf(out, sizeof out, "%.9g", v);
    return out;
}

std::string RunWidgetModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_WIDGET_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

// The tests share one booted game (the boot is most of a test's time): each
// test's widgets go at its end, and the camera and the debug outline are put
// back as they were.
class WidgetsTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        if (!TakeKeptGame()) {
            ASSERT_TRUE(BootSample());
            Run([] { layer_create(-100, Value::String(kLayer)); });
        }
        ids_ = InstanceIds();
        KeepManagerVars({&cam_x});
        // The outline's global is made by the first widget.
        Run([&] { outline_ = variable_global_exists("show_ui_frame"_s).Truth() && Value(show_ui_frame).Truth(); });
    }
    void TearDown() override
    {
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            // The game manager a test deactivated is back before the rest go.
            Run([] { instance_activate_object(game::QV); });
            DestroyInstancesOtherThan(ids_);
            RestoreManagerVars();
            Run([&] {
                if (variable_global_exists("show_ui_frame"_s).Truth()) show_ui_frame = outline_;
            });
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }

    // A new widget of the object, with a variable struct when given; its id.
    static Value Make(const Value& object, const Value& params = Value())
    {
        return params.IsUndefined() ? instance_create_layer(0, 0, Value::String(kLayer), object)
                                    : instance_create_layer(0, 0, Value::String(kLayer), object, params);
    }
    // A base widget of a size.
    static Value Box(double w, double h, double ha = 1, double va = 1)
    {
        const Value box = Make(game::obj_ui_base);
        box[width_px] = w;
        box[height_px] = h;
        box[halign] = ha;
        box[valign] = va;
        return box;
    }

    // The buses the signal library lists under a name.
    static std::vector<Value> Buses(const std::string& id)
    {
        std::vector<Value> found;
        const Value list = static_get(game::Signals)[bus_insts];
        for (int32_t i = 0; i < list.ArrayLength(); ++i) {
            const Value bus = list[i];
            if (std::string(bus[bus_id].get().Text()) == id) found.push_back(bus);
        }
        return found;
    }
    // What a bus's test answers now.
    static bool Signal(const Value& bus, const char* signal)
    {
        return variable_struct_get(bus[tests], Value::String(signal))[predicate]().Truth();
    }

private:
    std::vector<int32_t> ids_;
    bool outline_ = false;
};

TEST_F(WidgetsTest, KeysParamPacksAndTimeText)
{
    Run([&] {
        const Value root = New(game::UIKey);
        EXPECT_STREQ(root[full_path].get().Text(), "");
        EXPECT_STREQ(root[name].get().Text(), "");
        EXPECT_STREQ(root[immediate_ancestor_name].get().Text(), "");
        const Value a = New(game::UIKey, undefined, "a"_s);
        EXPECT_STREQ(a[full_path].get().Text(), "");
        EXPECT_STREQ(a[name].get().Text(), "a");
        // The text of a key is its name, by string() as by its method.
        const Value k = New(game::UIKey, "::x"_s, "x"_s, ""_s);
        EXPECT_STREQ(string_of(k).Text(), "x");
        // Stored unchanged: a number stays a number.
        EXPECT_TRUE(New(game::UIKey, 5)[full_path].get().IsReal());

        const Value pack = New(game::default_ui_param_pack);
        EXPECT_STREQ(pack[ease_in].get().Text(), "LinearIn");
        EXPECT_STREQ(pack[ease_out].get().Text(), "LinearOut");
        EXPECT_EQ(pack[ease_in_time].get().Real(), 1);
        EXPECT_EQ(pack[ease_out_time].get().Real(), 1);
        for (const Var* v : {&ease_in_x, &ease_in_y, &ease_out_x, &ease_out_y}) EXPECT_EQ(pack[*v].get().Real(), 0);
        EXPECT_EQ(pack[effect].get().Kind(), static_cast<uint32_t>(KIND_INT64));
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(pack[trigger_in_signal]().Truth());
            EXPECT_FALSE(pack[trigger_out_signal]().Truth());
        }
    });

    // The time text is TimeData's, and both agree with the model of it.
    const std::vector<std::string> times = {"0", "83456789", "inf", "nan", "5999999999", "600000000", "123"};
    const std::vector<std::string> expected = Lines(manager_test::RunModel("time_text.py", times));
    ASSERT_EQ(expected.size(), times.size());
    Run([&] {
        for (size_t i = 0; i < times.size(); ++i) {
            const double t = times[i] == "inf" ? INFINITY : times[i] == "nan" ? NAN : std::stod(times[i]);
            const std::string got = game::time_format(t).Text();
            EXPECT_EQ("[" + got + "]", expected[i]) << times[i];
            EXPECT_EQ(got, static_get(game::TimeData)[toString](t).Text()) << times[i];
        }
        EXPECT_STREQ(game::time_format(0).Text(), " 0:00:00");
        EXPECT_STREQ(game::time_format(83456789).Text(), " 1:23:45");
        EXPECT_STREQ(game::time_format(INFINITY).Text(), " inf");
        EXPECT_STREQ(game::time_format(NAN).Text(), " NaN");
    });
}

TEST_F(WidgetsTest, BaseWidgetSizeOverlapAndRefresh)
{
    Run([&] {
        show_ui_frame = true;
        const Value bare = Make(game::obj_ui_base);
        // Creating any widget switches the debug outline off.
        EXPECT_FALSE(Value(show_ui_frame).Truth());
        EXPECT_EQ(bare[width_px].get().Real(), 0);
        EXPECT_EQ(bare[height_px].get().Real(), 0);
        EXPECT_FALSE(bare[has_focus].get().Truth());
        EXPECT_EQ(bare[ref_to_target].get().Real(), -4);
        EXPECT_EQ(bare[halign].get().Real(), 1);

        // The solid block's sprite is never drawn but still sizes the widget;
        // refresh puts a size set by code back to the sprite's.
        const Value solid = Make(game::obj_ui_base, Struct({{sprite_index, game::spr_solid}}));
        EXPECT_EQ(solid[width_px].get().Real(), 16);
        solid[width_px] = 99;
        solid[halign] = 0;
        solid[refresh]();
        EXPECT_EQ(solid[width_px].get().Real(), 16);
        EXPECT_EQ(solid[halign].get().Real(), 1);

        const Value big = Box(100, 100), small = Box(10, 10), apart = Box(10, 10);
        big[x] = 0;
        big[y] = 0;
        small[x] = 20;
        small[y] = 20;
        apart[x] = 500;
        apart[y] = 500;
        EXPECT_EQ(small[ui_overlaps_other](big).Real(), 1);
        EXPECT_EQ(big[ui_overlaps_other](small).Real(), 2);
        EXPECT_EQ(big[ui_overlaps_other](apart).Real(), 0);
    });
    // Drawn frames with the outline on, and a widget whose sprite is drawn
    // with its shadow, raise nothing.
    Run([] {
        Make(game::obj_ui_base, Struct({{sprite_index, game::spr_idle}}));
        show_ui_frame = true;
    });
    EXPECT_TRUE(RunFrames(2));
}

// A packing case: the container (its place, size, orientation, docks'
// share and alignment) and its elements as "w,h,halign,valign".
struct PackCase {
    const char* what;
    double camW, camH, cx, cy, orientation, used, ha, va;
    std::vector<std::string> elements;
};

TEST_F(WidgetsTest, PackingFollowsTheModel)
{
    const std::vector<PackCase> table = {
        {"row centred", 256, 144, 0, 0, 0, 0, 1, 1, {"40,10,1,1", "60,20,1,1"}},
        {"bottom of its row", 256, 144, 0, 0, 0, 0, 1, 1, {"40,10,1,2", "60,20,1,1"}},
        {"right and bottom", 256, 144, 30, 12, 0, 0, 2, 2, {"40,10,0,0", "60,20,1,1"}},
        {"left and top", 256, 144, 0, 0, 0, 0, 0, 0, {"40,10,1,1", "60,20,1,1"}},
        {"after docks", 256, 144, 0, 0, 0, 0.3, 1, 1, {"40,10,1,1"}},
        {"column", 256, 144, 5, 7, 1, 0.25, 1, 1, {"40,10,2,1", "60,20,1,1", "10,10,0,1"}},
        {"neither", 256, 144, 0, 0, 2, 0.5, 1, 1, {"40,10,1,1", "60,20,1,1"}},
        {"doubled view", 512, 288, 0, 0, 0, 0, 1, 1, {"40,10,1,1", "60,20,1,1"}},
    };
    for (const PackCase& c : table) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"pack", ShownNumber(c.camW), ShownNumber(c.camH), ShownNumber(c.cx), ShownNumber(c.cy), "256", "144",
                                              ShownNumber(c.orientation), ShownNumber(c.used), ShownNumber(c.ha), ShownNumber(c.va)};
        arguments.insert(arguments.end(), c.elements.begin(), c.elements.end());
        const std::vector<std::string> expected = Lines(RunWidgetModel(arguments));
        ASSERT_EQ(expected.size(), c.elements.size());
        Run([&] {
            // Made in the 256 × 144 view; the view then changes as a big
            // room's start changes it.
            const Value control = Make(game::obj_ui_control);
            control[x] = c.cx;
            control[y] = c.cy;
            control[orientation] = c.orientation;
            control[used_space] = c.used;
            for (size_t i = 0; i < c.elements.size(); ++i) {
                double w, h, ha, va;
                std::sscanf(c.elements[i].c_str(), "%lf,%lf,%lf,%lf", &w, &h, &ha, &va);
                control[add_element](Value::String("e" + std::to_string(i)), Box(w, h, ha, va));
            }
            const Value manager = Value(game::QV);
            manager[cam_w] = c.camW;
            manager[cam_h] = c.camH;
            control[pack_elements](c.ha, c.va);
            manager[cam_w] = 256;
            manager[cam_h] = 144;
            const Value list = control[slots].get()[__array_view];
            for (size_t i = 0; i < c.elements.size(); ++i) {
                const Value e = list[static_cast<int32_t>(i)];
                double ex, ey;
                std::sscanf(expected[i].c_str(), "%lf %lf", &ex, &ey);
                EXPECT_NEAR(e[x].get().Real(), ex, 1e-4) << i;
                EXPECT_NEAR(e[y].get().Real(), ey, 1e-4) << i;
                EXPECT_EQ(e[xstart].get().Real(), e[x].get().Real());
                EXPECT_EQ(e[ystart].get().Real(), e[y].get().Real());
            }
        });
    }
    // The model's first cases as the layout's rules give them by hand.
    const std::vector<std::string> centred =
        Lines(RunWidgetModel({"pack", "256", "144", "0", "0", "256", "144", "0", "0", "1", "1", "40,10,1,1", "60,20,1,1"}));
    EXPECT_EQ(centred, (std::vector<std::string>{"78.000000 67.000000", "118.000000 62.000000"}));
    const std::vector<std::string> doubled =
        Lines(RunWidgetModel({"pack", "512", "288", "0", "0", "256", "144", "0", "0", "1", "1", "40,10,1,1", "60,20,1,1"}));
    EXPECT_EQ(doubled, (std::vector<std::string>{"156.000000 134.000000", "236.000000 124.000000"}));
}

TEST_F(WidgetsTest, DocksTakeSharesOfTheLength)
{
    int32_t rootId = 0, topId = 0;
    Run([&] {
        const Value root = Make(game::obj_ui_control);
        rootId = root.Int();
        root[add_dock]("top_ui_control"_s, 0.2);
        root[add_dock]("secondary_info_dock"_s, 0.1);
        const Value top = variable_struct_get(root[docks], "top_ui_control"_s);
        const Value second = variable_struct_get(root[docks], "secondary_info_dock"_s);
        topId = top.Int();
        EXPECT_EQ(top[ystart].get().Real(), 0);
        EXPECT_NEAR(second[ystart].get().Real(), 28.8, 1e-4);
        EXPECT_NEAR(top[height_px].get().Real(), 28.8, 1e-4);
        EXPECT_NEAR(second[height_px].get().Real(), 14.4, 1e-4);
        EXPECT_EQ(top[width_px].get().Real(), 256);
        EXPECT_EQ(top[parent].get().Int(), rootId);
        EXPECT_EQ(root[docks].get()[__array_view].get().ArrayLength(), 2);

        // The keys name the tree, and each dock's bus is named by its key.
        const Value key = top[ui_key];
        EXPECT_STREQ(key[full_path].get().Text(), "::top_ui_control");
        EXPECT_STREQ(key[name].get().Text(), "top_ui_control");
        EXPECT_STREQ(key[immediate_ancestor_name].get().Text(), "");
        EXPECT_STREQ(top[bus_key].get().Text(), "::top_ui_control::EasingBus");
        EXPECT_EQ(Buses("::top_ui_control::EasingBus").size(), 1u);
        top[add_dock](3, 0.5);
        const Value inner = variable_struct_get(top[docks], "3"_s);
        EXPECT_STREQ(inner[ui_key].get()[full_path].get().Text(), "::top_ui_control::3");
        EXPECT_STREQ(inner[ui_key].get()[immediate_ancestor_name].get().Text(), "top_ui_control");
        // A default pack's triggers never fire: the dock stays Completed.
        EXPECT_EQ(inner[phase].get().Real(), 3);

        // An element of the root lies in the part after the docks.
        const Value box = Box(40, 10);
        root[add_element]("e"_s, box);
        root[pack_elements]();
        EXPECT_NEAR(box[y].get().Real(), 144 * 0.3 + (144 * 0.7 - 10) / 2, 1e-4);

        // The even spread ignores the container's place and the block.
        const Value spread = Make(game::obj_ui_control);
        spread[x] = 30;
        spread[used_space] = 0.5;
        const Value p = Box(10, 10), q = Box(20, 20);
        spread[add_element]("p"_s, p);
        spread[add_element]("q"_s, q);
        spread[align_elements]();
        EXPECT_EQ(p[x].get().Real(), 0);
        EXPECT_EQ(q[x].get().Real(), 128);
        EXPECT_EQ(q[y].get().Real(), 72);

        // refresh rebuilds the elements from their definitions (a box's size
        // set by code goes back to its sprite's, none) and packs again.
        spread[refresh]();
        EXPECT_EQ(q[width_px].get().Real(), 0);
        EXPECT_NEAR(q[x].get().Real(), 30 + 128, 1e-4);

        // A dock that would take the container past its length is refused.
        const Value other = Make(game::obj_ui_control);
        other[add_dock]("a"_s, 0.6);
        other[add_dock]("b"_s, 0.5);
        EXPECT_NEAR(other[used_space].get().Real(), 0.6, 1e-4);
        EXPECT_TRUE(variable_struct_get(other[docks], "b"_s).IsUndefined());
        // Side by side for orientation 1.
        const Value wide = Make(game::obj_ui_control);
        wide[orientation] = integer(1);
        wide[add_dock]("l"_s, 0.25);
        wide[add_dock]("r"_s, 0.5);
        const Value r = variable_struct_get(wide[docks], "r"_s);
        EXPECT_EQ(r[xstart].get().Real(), 64);
        EXPECT_EQ(r[width_px].get().Real(), 128);
        EXPECT_EQ(r[height_px].get().Real(), 144);
        EXPECT_EQ(r[ystart].get().Real(), 0);
    });
    // Each Step places the root at the camera plus its offset and every dock
    // after its parent.
    ASSERT_TRUE(RunFrames(2));
    Run([&] {
        const Value root = Value(static_cast<double>(rootId)), top = Value(static_cast<double>(topId));
        const Value manager = Value(game::QV);
        EXPECT_NEAR(root[x].get().Real(), (manager[cam_x] + root[xoff]).Real(), 1e-4);
        EXPECT_NEAR(root[y].get().Real(), (manager[cam_y] + root[yoff]).Real(), 1e-4);
        EXPECT_NEAR(top[y].get().Real(), (root[y] + top[ystart] + top[yoff]).Real(), 1e-4);
    });
}

// An easing case: the variable struct of the widget and the Ticks to run,
// with what the widget holds after them.
TEST_F(WidgetsTest, EasingFollowsTheModel)
{
    struct EaseCase {
        const char* channel;
        double time, offset;
    };
    const std::vector<EaseCase> table = {{"Linear", 1, 60}, {"LinearIn", 0.5, -80}, {"LinearOut", 0.25, 33}};
    for (const bool holder : {false, true}) {
        for (const EaseCase& c : table) {
            SCOPED_TRACE(std::string(c.channel) + (holder ? " holder" : " container"));
            const int ticks = static_cast<int>(c.time * 60) + 4;
            const std::vector<std::string> expected =
                Lines(RunWidgetModel({"ease", ShownNumber(c.time), "60", ShownNumber(c.offset), c.channel, std::to_string(ticks)}));
            ASSERT_EQ(expected.size(), static_cast<size_t>(ticks));
            Run([&] {
                const Value w = Make(holder ? game::obj_ui_text_holder : game::obj_ui_control,
                                     Struct({{ease_in, Value::String(c.channel)},
                                             {ease_in_time, c.time},
                                             {ease_in_x, c.offset},
                                             {trigger_in_signal, Always()}}));
                EXPECT_EQ(w[phase].get().Real(), holder ? 1 : 3);
                for (int t = 0; t < ticks; ++t) {
                    w[Tick]();
                    int ph;
                    double xo;
                    std::sscanf(expected[t].c_str(), "%d %lf", &ph, &xo);
                    EXPECT_EQ(w[phase].get().Real(), ph) << "Tick " << t + 1;
                    EXPECT_NEAR(w[xoff].get().Real(), xo, 1e-4) << "Tick " << t + 1;
                    EXPECT_EQ(w[yoff].get().Real(), 0);
                    if (!holder) {
                        EXPECT_EQ(w[entering].get().Truth(), t == 0) << "Tick " << t + 1;
                    }
                }
            });
        }
    }
    // The text holder's own ease: from its offset back to its place, as the
    // HUD's texts slide in.
    Run([&] {
        const Value w = Make(game::obj_ui_text_holder, Struct({{ease_in_x, 128}, {ease_in_time, 0.5}}));
        w[Tick]();
        EXPECT_NEAR(w[xoff].get().Real(), 128, 1e-4);
        for (int t = 0; t < 40; ++t) w[Tick]();
        EXPECT_EQ(w[phase].get().Real(), 1);
        EXPECT_NEAR(w[xoff].get().Real(), 0, 1e-4);
    });
    // The 1 s ease of 60 frames ends on the 62nd Tick.
    const std::vector<std::string> second = Lines(RunWidgetModel({"ease", "1", "60", "10", "Linear", "62"}));
    EXPECT_EQ(second[60].substr(0, 1), "0");
    EXPECT_EQ(second[61].substr(0, 1), "1");
}

TEST_F(WidgetsTest, TriggersPhasesAndSignals)
{
    Run([&] {
        for (const bool holder : {false, true}) {
            SCOPED_TRACE(holder ? "holder" : "container");
            const Value object = holder ? Value(game::obj_ui_text_holder) : Value(game::obj_ui_control);
            // Both triggers on one Tick: easing out at once, its first frame
            // applied.
            const Value both = Make(object, Struct({{ease_in_x, 7},
                                                    {ease_out, "LinearIn"_s},
                                                    {ease_out_x, 50},
                                                    {trigger_in_signal, Always()},
                                                    {trigger_out_signal, Always()}}));
            EXPECT_EQ(both[xoff].get().Real(), 7);
            both[Tick]();
            EXPECT_EQ(both[phase].get().Real(), 2);
            EXPECT_EQ(both[xoff].get().Real(), 50);
            if (!holder) {
                EXPECT_TRUE(both[entering].get().Truth());
                EXPECT_TRUE(both[ending].get().Truth());
            }

            // No time to ease: over on the Tick that starts it, the offsets
            // as Create left them.
            const Value instant =
                Make(object, Struct({{ease_in_time, 0}, {ease_in_x, 9}, {ease_in_y, -3}, {trigger_in_signal, Always()}}));
            instant[Tick]();
            EXPECT_EQ(instant[phase].get().Real(), 1);
            EXPECT_EQ(instant[xoff].get().Real(), 9);
            EXPECT_EQ(instant[yoff].get().Real(), -3);

            // In, out when told, and back to Await: Completed stays false.
            const Value out_key = New(game::UIKey, ""_s, false);
            const Value w = Make(object, Struct({{ui_key, New(game::UIKey, "::w"_s, "w"_s)},
                                                 {ease_in_time, 0},
                                                 {ease_out_time, 0.05},
                                                 {trigger_in_signal, Always()},
                                                 {trigger_out_signal, Switch(out_key)}}));
            const std::string id = w[bus_key].get().Text();
            if (holder) {
                EXPECT_EQ(id, std::string(string_of(w).Text()) + "EaseBus");
            }
            const std::vector<Value> buses = Buses(id);
            ASSERT_EQ(buses.size(), 1u);
            const Value bus = buses[0];
            EXPECT_EQ(Signal(bus, "Completed"), !holder);
            w[Tick]();
            w[Tick]();
            EXPECT_TRUE(Signal(bus, "Await"));
            out_key[name] = true;
            w[Tick]();
            EXPECT_TRUE(Signal(bus, "EaseOut"));
            if (!holder) {
                EXPECT_TRUE(Signal(bus, "Ending"));
            }
            out_key[name] = false;
            for (int i = 0; i < 6; ++i) w[Tick]();
            EXPECT_TRUE(Signal(bus, "Await"));
            EXPECT_FALSE(Signal(bus, "Completed"));
            EXPECT_FALSE(Signal(bus, "EaseIn"));
            // The holder's Entering and Ending read its state, which stays 0.
            if (holder) {
                EXPECT_TRUE(Signal(bus, "Entering"));
                EXPECT_FALSE(Signal(bus, "Ending"));
            }
        }
    });
    // A channel the curve lacks fails on the first Tick that evaluates it.
    int32_t bad = 0;
    Run([&] { bad = Make(game::obj_ui_control, Struct({{ease_in, "Nope"_s}, {trigger_in_signal, Always()}})).Int(); });
    EXPECT_NE(RunOn(Manager(), [&] { Value(static_cast<double>(bad))[Tick](); }).find(
                  "animcurve_channel_evaluate() - first parameter is not valid animation curve channel"),
              std::string::npos);
}

TEST_F(WidgetsTest, StepCarriesElementsWithTheContainer)
{
    int32_t rootId = 0, boxId = 0;
    Run([&] {
        const Value root = Make(game::obj_ui_control, Struct({{ease_in_time, 0}, {ease_in_x, 12}}));
        rootId = root.Int();
        const Value box = Box(40, 10);
        boxId = box.Int();
        root[add_element]("b"_s, box);
        root[pack_elements]();
    });
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        Run([&] {
            // The element ends where packing at the container's new place
            // puts it.
            const Value root = Value(static_cast<double>(rootId)), box = Value(static_cast<double>(boxId));
            const Value manager = Value(game::QV);
            EXPECT_NEAR(root[x].get().Real(), (manager[cam_x] + 12).Real(), 1e-4);
            EXPECT_NEAR(box[x].get().Real(), (root[x] + 108).Real(), 1e-4);
            EXPECT_NEAR(box[y].get().Real(), (root[y] + 67).Real(), 1e-4);
            // Move the camera for the next frame.
            manager[cam_x] = manager[cam_x] + 5;
        });
    }
}

TEST_F(WidgetsTest, ClearEmptiesTheTreeAndKeepsOneBus)
{
    Run([&] {
        const Value root = Make(game::obj_ui_control);
        root[ui_key] = New(game::UIKey, "::hud"_s, "hud"_s, ""_s);
        root[add_dock]("d"_s, 0.5);
        const Value dock = variable_struct_get(root[docks], "d"_s);
        dock[add_dock]("dd"_s, 0.5);
        const Value deeper = variable_struct_get(dock[docks], "dd"_s);
        const Value a = Box(4, 4), b = Box(5, 5), c = Box(6, 6);
        root[add_element]("a"_s, a);
        dock[add_element]("b"_s, b);
        deeper[add_element]("c"_s, c);
        const int32_t before = instance_number(game::obj_ui_base).Int();
        root[Clear]();
        for (const Value& gone : {dock, deeper, a, b, c}) EXPECT_FALSE(instance_exists(gone).Truth());
        EXPECT_TRUE(instance_exists(root).Truth());
        EXPECT_EQ(instance_number(game::obj_ui_base).Int(), before - 5);
        EXPECT_EQ(root[used_space].get().Real(), 0);
        EXPECT_EQ(root[docks].get()[__array_view].get().ArrayLength(), 0);
        EXPECT_EQ(root[slots].get()[__array_view].get().ArrayLength(), 0);
        EXPECT_STREQ(root[ui_key].get()[full_path].get().Text(), "::hud");
        // Create ran again: one bus of the container's name stays listed,
        // however often it is cleared.
        root[Clear]();
        EXPECT_EQ(Buses("::hud::EasingBus").size(), 1u);
        root[add_dock]("d"_s, 1);
        EXPECT_EQ(root[used_space].get().Real(), 1);
    });
}

TEST_F(WidgetsTest, TextHolderMeasuresItsText)
{
    Run([&] {
        const Value words = New(game::UIKey, ""_s, "Onions"_s);
        const Value holder = Make(game::obj_ui_text_holder, Struct({{text, Switch(words)}}));
        const double w = holder[width_px].get().Real();
        EXPECT_GT(w, 0);
        EXPECT_EQ(w, holder[renderer].get()[get_width]().Real());
        // The Step takes the new text's element; only refresh measures it.
        words[name] = "Onions and more onions"_s;
        with(holder, [] { event_perform(3, 0); });
        EXPECT_EQ(holder[width_px].get().Real(), w);
        holder[refresh]();
        EXPECT_GT(holder[width_px].get().Real(), w);
    });
    // Drawn frames (Draw End) raise nothing.
    EXPECT_TRUE(RunFrames(2));
}

// A text that changes every frame, as the HUD timer's does, makes a new
// text element every Step; the text library's cache must let the old ones
// go.
TEST_F(WidgetsTest, TextHolderElementsDoNotPileUp)
{
    int32_t holderId = 0;
    Run([&] { holderId = Make(game::obj_ui_text_holder, Struct({{text, Switch(New(game::UIKey))}})).Int(); });
    auto cached = [&] {
        int32_t elements = 0, names = 0;
        Run([&] {
            const Value cache = game::__dozadovi_system()[__cache_state];
            elements = cache[__ecache_array].get().ArrayLength();
            names = cache[__ecache_name_array].get().ArrayLength();
        });
        return std::max(elements, names);
    };
    int32_t peak = 0;
    // Without a sweep every frame's element would stay: 60 by the end.
    for (int frame = 0; frame < 60; ++frame) {
        Run([&] {
            const Value key = method_get_self(Value(static_cast<double>(holderId))[text]);
            key[name] = game::time_format(frame * 16666.0);
        });
        ASSERT_TRUE(RunFrames(1));
        if (frame >= 40) peak = std::max(peak, cached());
    }
    EXPECT_LT(peak, 30);
}

TEST_F(WidgetsTest, TextHolderWaitsForTheGameManager)
{
    Run([&] {
        instance_deactivate_object(game::QV);
        const Value holder = Make(game::obj_ui_text_holder);
        EXPECT_TRUE(holder[awaiting_QV].get().Truth());
        // Waiting, it has nothing to draw with and draws nothing. The events
        // run as units here, so that an error reaches the test rather than
        // the game's crash handler.
        with(holder, [] {
            game::Object_obj_ui_text_holder_Step_0();
            game::Object_obj_ui_text_holder_Draw_73();
        });
        EXPECT_TRUE(holder[awaiting_QV].get().Truth());
        instance_activate_object(game::QV);
        with(holder, [] { event_perform(3, 0); });
        EXPECT_FALSE(holder[awaiting_QV].get().Truth());
        EXPECT_EQ(holder[phase].get().Real(), 1);
    });
}

} // namespace

} // namespace widgets_test
