// The decoration background layer (its layer and background, the parallax
// place, the underground hiding, the background depth, its Clean Up), the
// decoration prop's Draw through a recording fake (place, culling, shadow,
// glint, underground, the state it leaves), and the instance layer order
// keeper's record and restore.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/fx/layers/LayersGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace layers_test {

namespace deco_test {

using namespace kit;
using game_test::ShaderRecorder;

constexpr double S_ = -3000; // the stage's height, far above the title room

// These resolve against the current self, so the tests read and write them inside On or OnManager.
// Outside, they are only passed on, as keys for Place or as the variable for Num and ManagerNum to
// read.
Var art{"art"}, dim{"dim"}, bg_depth{"bg_depth"}, h_factor{"h_factor"}, v_factor{"v_factor"}, ox{"ox"}, oy{"oy"},
    htile{"htile"}, vtile{"vtile"}, ug_hide{"ug_hide"}, tint{"tint"}, scale{"scale"}, lyr{"lyr"}, bg{"bg"},
    cam_factor{"cam_factor"}, cam_v_factor{"cam_v_factor"}, shadow{"shadow"}, glint{"glint"},
    background_depth{"background_depth"}, lst{"lst"}, ug{"ug"};
Var x{"x"}, y{"y"}, depth{"depth"}, visible{"visible"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    layer{"layer"};
Builtin layer_get_x{"layer_get_x"}, layer_get_y{"layer_get_y"}, layer_get_name{"layer_get_name"},
    layer_get_depth{"layer_get_depth"}, layer_exists{"layer_exists"}, layer_destroy{"layer_destroy"},
    layer_get_visible{"layer_get_visible"}, layer_set_visible{"layer_set_visible"},
    layer_background_get_sprite{"layer_background_get_sprite"},
    layer_background_get_index{"layer_background_get_index"},
    layer_background_get_blend{"layer_background_get_blend"},
    layer_background_get_htiled{"layer_background_get_htiled"},
    layer_background_get_vtiled{"layer_background_get_vtiled"},
    layer_background_get_xscale{"layer_background_get_xscale"},
    layer_background_get_yscale{"layer_background_get_yscale"},
    layer_background_get_speed{"layer_background_get_speed"}, string_of{"string"},
    instance_destroy{"instance_destroy"}, layer_add_instance{"layer_add_instance"},
    layer_get_all_elements{"layer_get_all_elements"}, layer_instance_get_instance{"layer_instance_get_instance"},
    layer_get_all{"layer_get_all"}, variable_struct_get{"variable_struct_get"}, array_length{"array_length"},
    camera_set_view_pos{"camera_set_view_pos"}, view_get_camera{"view_get_camera"},
    draw_get_colour{"draw_get_colour"}, draw_get_alpha{"draw_get_alpha"}, gpu_get_blendmode{"gpu_get_blendmode"},
    gpu_get_fog{"gpu_get_fog"}, gpu_get_zfunc{"gpu_get_zfunc"}, shader_current{"shader_current"},
    frac{"frac"};

} // namespace deco_test

void LayersTest::DecoEndStep(CInstance* d)
{
    On(d, [] { game::Object_obj_deco_layer_Step_2(); });
}

// The id is the instance's own lyr, read with the instance as self. It is -1 for an instance
// without art. Tests also call this from inside OnManager, so the two runs nest.
kit::Value LayersTest::LayerOf(CInstance* d)
{
    using namespace deco_test;
    Value v;
    On(d, [&] { v = lyr; });
    return v;
}

void LayersTest::Underground(int shown)
{
    using namespace deco_test;
    // Presence is looked up first because the three requests differ on it: -1 destroys only an
    // existing layer, while 0 and 1 create a missing one before setting its visibility. A layer
    // made again after a removal puts its name in layers_ a second time, which TearDown tolerates.
    bool has = false;
    OnManager([&] { has = layer_exists("TilesUnderground"_s).Truth(); });
    if (shown < 0) {
        if (has) OnManager([&] { layer_destroy("TilesUnderground"_s); });
        return;
    }
    if (!has) MakeLayer("TilesUnderground", 100);
    OnManager([&] { layer_set_visible("TilesUnderground"_s, shown == 1); });
}

namespace deco_test {

// Covers what Create builds from the defaults and from variables set before it, then where one End
// Step puts the layer. The layer is looked at from the manager, the background element through the
// instance's bg.
TEST_F(LayersTest, MakesItsLayerAndBackgroundAndPlacesItByParallax)
{
    Camera(1000, 500);
    CInstance* d = Place(game::obj_deco_layer, 40, S_, {{&image_xscale, 2}, {&image_yscale, 0.5}});
    ASSERT_NE(d, nullptr);
    const Value l = LayerOf(d);
    OnManager([&] {
        ASSERT_TRUE(layer_exists(l).Truth());
        // The name ends in the text form of an instance reference, so it carries the instance's id
        // and two decoration instances never ask for the same layer name.
        EXPECT_EQ(std::string(layer_get_name(l).Text()), "DecoBg_ref instance " + std::to_string(d->m_ID));
        EXPECT_EQ(layer_get_depth(l).Real(), 850);
    });
    bool visible_flag = true;
    On(d, [&] {
        visible_flag = Value(visible).Truth();
        const Value b = bg;
        EXPECT_EQ(layer_background_get_sprite(b).Int(), game::spr_deco_default.index);
        EXPECT_EQ(layer_background_get_index(b).Real(), 0);
        EXPECT_EQ(layer_background_get_speed(b).Real(), 0);
        // Only the low 24 bits hold the colour, so anything above them is masked off before
        // comparing with white.
        EXPECT_EQ(static_cast<int64_t>(layer_background_get_blend(b).Real()) & 0xFFFFFF, 0xFFFFFF);
        EXPECT_TRUE(layer_background_get_htiled(b).Truth());
        EXPECT_TRUE(layer_background_get_vtiled(b).Truth());
        EXPECT_EQ(layer_background_get_xscale(b).Real(), 2) << "scale 1 stands for the image scales";
        EXPECT_EQ(layer_background_get_yscale(b).Real(), 0.5);
    });
    EXPECT_FALSE(visible_flag);
    DecoEndStep(d);
    OnManager([&] {
        // The camera is at (1000, 500), so 700 and 425 are 0.7 and 0.85 of it. The instance's own
        // place, x 40 and y -3000, has no part in the result.
        EXPECT_EQ(layer_get_x(l).Real(), 700);
        EXPECT_EQ(layer_get_y(l).Real(), 425);
    });

    // Sets a scale other than 1, which must win over image_xscale on both axes, and offsets that
    // must be added to the parallax.
    CInstance* own = Place(game::obj_deco_layer, 0, S_,
                           {{&scale, 3}, {&image_xscale, 2}, {&ox, 5.4}, {&oy, -2}, {&h_factor, 0.5},
                            {&htile, false}, {&dim, 0}});
    ASSERT_NE(own, nullptr);
    On(own, [&] {
        EXPECT_EQ(layer_background_get_xscale(bg).Real(), 3);
        EXPECT_EQ(layer_background_get_yscale(bg).Real(), 3);
        EXPECT_FALSE(layer_background_get_htiled(bg).Truth());
    });
    DecoEndStep(own);
    OnManager([&] {
        // 5.4 + 0.5 * 1000 is 505.4, rounded to 505; below, -2 + 0.85 * 500 gives 423. Neither sum
        // is near a half, so the rule for rounding halves does not matter here.
        EXPECT_EQ(layer_get_x(LayerOf(own)).Real(), std::round(5.4 + 0.5 * 1000));
        EXPECT_EQ(layer_get_y(LayerOf(own)).Real(), std::round(-2 + 0.85 * 500));
    });
}

// Runs two effects of the End Step on three layers: hiding while the underground tiles show, and
// pulling the manager's background_depth down to the depth of a layer behind the player. The
// second one needs a player, so the first checks run without one.
TEST_F(LayersTest, HidesUndergroundAndLowersTheBackgroundDepthBehindThePlayer)
{
    Camera(0, 0);
    CInstance* d = Place(game::obj_deco_layer, 0, S_);
    CInstance* always = Place(game::obj_deco_layer, 0, S_, {{&ug_hide, false}, {&bg_depth, 900}});
    CInstance* front = Place(game::obj_deco_layer, 0, S_, {{&bg_depth, -100}});
    ASSERT_TRUE(d && always && front);
    // Asks the engine for the layer's visibility, not the instance, whose own visible flag is off
    // from Create on.
    auto shown = [&](CInstance* i) {
        bool v = false;
        OnManager([&] { v = layer_get_visible(LayerOf(i)).Truth(); });
        return v;
    };
    // The order matters: the layer has to come back once because the tiles are hidden and once
    // because their layer is gone. The second shown case hides it again, so that the last case has
    // something to undo.
    const struct {
        int underground; // 1 shown, 0 hidden, -1 no layer
        bool hidden;
    } cases[] = {{1, true}, {0, false}, {1, true}, {-1, false}};
    for (const auto& c : cases) {
        Underground(c.underground);
        DecoEndStep(d);
        DecoEndStep(always);
        EXPECT_EQ(shown(d), !c.hidden) << c.underground;
        EXPECT_TRUE(shown(always)) << c.underground;
    }

    // No player: the depth stays.
    OnManager([&] { background_depth = 10000; });
    DecoEndStep(d);
    EXPECT_EQ(ManagerNum(background_depth), 10000);
    CInstance* player = Place(game::obj_tumbo, 0, S_);
    ASSERT_NE(player, nullptr);
    // Smaller depths are nearer the viewer, so with the player at 0 the layer at -100 is in front
    // and those at 850 and 900 are behind.
    On(player, [&] { depth = 0; });
    DecoEndStep(front);
    EXPECT_EQ(ManagerNum(background_depth), 10000) << "in front of the player";
    // From 10000 the steps give 900, then 850 from the default layer; the last step with 900 must
    // not raise it again.
    DecoEndStep(always);
    EXPECT_EQ(ManagerNum(background_depth), 900);
    DecoEndStep(d);
    EXPECT_EQ(ManagerNum(background_depth), 850);
    DecoEndStep(always);
    EXPECT_EQ(ManagerNum(background_depth), 850) << "only ever lowered";
}

// Follows the life of the layer id in lyr: never made, destroyed with its instance, destroyed
// early by someone else, pointing at a foreign layer, and not set at all. The calls go through On
// or OnManager, so a script error in an event fails the test too.
TEST_F(LayersTest, NoArtNoLayerAndCleanUpTakesOnlyItsOwnLayer)
{
    // Counted before the first Place, because that call creates the layer for the test's
    // instances. TearDown removes that layer after each test, so it is not in this count.
    size_t layers_before = 0;
    OnManager([&] { layers_before = static_cast<size_t>(layer_get_all().ArrayLength()); });
    CInstance* none = Place(game::obj_deco_layer, 0, S_, {{&art, noone}});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(LayerOf(none).Real(), -1);
    DecoEndStep(none);
    OnManager([&] {
        // The test's own layer for its instances is the one more.
        EXPECT_EQ(static_cast<size_t>(layer_get_all().ArrayLength()), layers_before + 1);
        instance_destroy(Ref(none));
    });

    // Clean Up destroys the layer it made.
    CInstance* d = Place(game::obj_deco_layer, 0, S_);
    ASSERT_NE(d, nullptr);
    const Value l = LayerOf(d);
    OnManager([&] {
        // The layer is looked up right after this call in the same body, so Clean Up has to run
        // within instance_destroy and not at the end of a frame.
        instance_destroy(Ref(d));
        EXPECT_FALSE(layer_exists(l).Truth());
    });

    // Its layer destroyed by others: the End Step and Clean Up go on.
    CInstance* orphan = Place(game::obj_deco_layer, 0, S_);
    ASSERT_NE(orphan, nullptr);
    OnManager([&] { layer_destroy(LayerOf(orphan)); });
    DecoEndStep(orphan);
    OnManager([&] { instance_destroy(Ref(orphan)); });

    // A layer id that has come to name another layer (a next room's, made
    // under a reused id) is left alone.
    const Value other = MakeLayer("someone_elses", 300);
    CInstance* stale = Place(game::obj_deco_layer, 0, S_);
    ASSERT_NE(stale, nullptr);
    // Kept because lyr is about to be overwritten. After that neither Clean Up nor layers_ knows
    // this layer, so the test destroys it by hand below.
    const Value mine = LayerOf(stale);
    On(stale, [&] { lyr = other; });
    OnManager([&] {
        instance_destroy(Ref(stale));
        EXPECT_TRUE(layer_exists(other).Truth());
        layer_destroy(mine);
    });

    // An instance that never ran this Create (no lyr): Clean Up does nothing.
    CInstance* stranger = Place(game::obj_deco_prop, 0, S_);
    ASSERT_NE(stranger, nullptr);
    // Runs the event with an instance of another object as self. Reading an unset variable is a
    // script error in game code, which On would report.
    On(stranger, [] { game::Object_obj_deco_layer_CleanUp_0(); });
}

// ---- the prop -------------------------------------------------------------------------------

const std::vector<std::string> kPropBuiltins = {"draw_sprite_ext", "gpu_set_fog", "shader_set", "shader_reset",
                                                "shader_set_uniform_f"};

} // namespace deco_test

// Moves the manager's camera variables and the engine's view camera 0 together, so both agree on
// the corner of the view. The size stays at Camera's default of 320 x 180.
void LayersTest::View(double vx, double vy)
{
    using namespace deco_test;
    Camera(vx, vy);
    OnManager([&] { camera_set_view_pos(view_get_camera(0), vx, vy); });
}

std::vector<game_test::ShaderRecorder::Call> LayersTest::DrawProp(CInstance* p)
{
    using namespace deco_test;
    // The recorder is given the builtins the prop's Draw is checked for and lives just for this
    // call. ExpectRestored follows each draw, so every test that uses DrawProp also checks the
    // state left behind, even when nothing was drawn.
    ShaderRecorder rec(kPropBuiltins);
    On(p, [] { game::Object_obj_deco_prop_Draw_0(); });
    ExpectRestored();
    return rec.Calls();
}

namespace deco_test {

// Keeps the argument lists in call order, so with a shadow the first entry is the shadow and the
// last is the prop.
std::vector<std::vector<double>> Sprites(const std::vector<ShaderRecorder::Call>& calls)
{
    std::vector<std::vector<double>> out;
    for (const auto& c : calls) {
        if (c.builtin == "draw_sprite_ext") out.push_back(c.values);
    }
    return out;
}

// The prop moves away from its start by (1 - factor) times the distance from the start to the
// camera's centre, on each axis. A factor above 1 on either axis puts it in front, and that is
// when a shadow is expected.
TEST_F(LayersTest, DrawsAtItsParallaxWithAShadowOnlyInFront)
{
    // The camera's centre 100 px right of the prop's start.
    View(1100 - 160, S_ - 90);
    const struct {
        double f, vf;
        double drawn_x;
        bool shadow;
    } cases[] = {{1.3, 1, 970, true}, {1, 1, 1000, false}, {0.5, 1, 1050, false}, {1, 1.2, 1000, true}};
    // With the centre at x 1100 and the start at 1000, factor 1.3 gives 1000 - 0.3 * 100 = 970 and
    // factor 0.5 gives 1050.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " " << c.vf);
        CInstance* p = Place(game::obj_deco_prop, 1000, S_ + 10, {{&cam_factor, c.f}, {&cam_v_factor, c.vf}});
        ASSERT_NE(p, nullptr);
        const auto calls = DrawProp(p);
        const auto sprites = Sprites(calls);
        ASSERT_EQ(sprites.size(), c.shadow ? 2u : 1u);
        // The centre is at height S_, 10 above the start, so a vertical factor of 1.2 gives S_ +
        // 10 + (-0.2) * (-10) = S_ + 12. With factor 1 the prop stays at S_ + 10.
        const double drawn_y = std::round(S_ + 10 + (1 - c.vf) * (S_ - (S_ + 10)));
        std::vector<double> prop = sprites.back();
        // The tint goes as the 64-bit integer it is, which the recorder
        // notes as no number.
        ASSERT_EQ(prop.size(), 9u);
        EXPECT_TRUE(std::isnan(prop[7])) << "the tint as its 64-bit integer";
        // NaN is unequal even to itself, so the comparison of the whole list below would fail if
        // it stayed in.
        prop[7] = 0;
        EXPECT_EQ(prop, (std::vector<double>{static_cast<double>(game::spr_deco_default.index), 0, c.drawn_x,
                                             drawn_y, 1, 1, 0, 0, 1}));
        if (c.shadow) {
            // The shadow is the same sprite 3 px right and down at alpha 0.4. Its blend is plain
            // white because the black comes from the fog set just before it.
            EXPECT_EQ(sprites[0], (std::vector<double>{static_cast<double>(game::spr_deco_default.index), 0,
                                                       c.drawn_x + 3, drawn_y + 3, 1, 1, 0, 0xFFFFFF, 0.4}));
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(calls[0].builtin, "gpu_set_fog");
            EXPECT_EQ(calls[0].values, (std::vector<double>{1, 0, 0, 1}));
            // Call 1 is the shadow sprite, so the fog must be switched off here, before the prop
            // is drawn, or the prop would come out as a flat shape too.
            EXPECT_EQ(calls[2].builtin, "gpu_set_fog");
            EXPECT_EQ(calls[2].values[0], 0);
        }
        OnManager([&] { instance_destroy(Ref(p)); });
    }
    // A shadow switched off draws only the prop.
    CInstance* flat = Place(game::obj_deco_prop, 1000, S_, {{&shadow, false}});
    // The default factors do give a shadow, as the call order in the glint test shows, so the
    // single sprite below is due to the switch alone.
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(Sprites(DrawProp(flat)).size(), 1u);
}

// Tries the edges of the 320 x 180 view from both sides. On the left and top a prop that ended 3
// px outside is still drawn and one 5 px outside is not; on the right, touching the edge is the
// limit, and 1 px beyond it or below the bottom is culled.
TEST_F(LayersTest, CullsOutsideTheViewWithAMarginOnTheLeftAndTop)
{
    const double vx = 2000, vy = S_;
    View(vx, vy);
    // The default art is 32 x 16 with its origin at (16, 8); factor 1 keeps
    // the prop at its start.
    const struct {
        const char* name;
        // The start, worked back from the edge under test: the art reaches 16 px to each side and
        // 8 px up and down, so vx - 3 - 16 puts its right edge at vx - 3. Because the origin is
        // central, a mirrored prop covers the same span and must give the same answers.
        double px, py, xscale;
        bool drawn;
    } cases[] = {
        {"ends 3 px left", vx - 3 - 16, vy + 50, 1, true},
        {"ends 5 px left", vx - 5 - 16, vy + 50, 1, false},
        {"starts at the right edge", vx + 320 + 16, vy + 50, 1, true},
        {"starts 1 px right", vx + 321 + 16, vy + 50, 1, false},
        {"ends 3 px above", vx + 50, vy - 3 - 8, 1, true},
        {"ends 5 px above", vx + 50, vy - 5 - 8, 1, false},
        {"starts 1 px below", vx + 50, vy + 181 + 8, 1, false},
        {"mirrored, ends 3 px left", vx - 3 - 16, vy + 50, -1, true},
        {"mirrored, ends 5 px left", vx - 5 - 16, vy + 50, -1, false},
    };
    for (const auto& c : cases) {
        CInstance* p = Place(game::obj_deco_prop, c.px, c.py,
                             {{&cam_factor, 1}, {&cam_v_factor, 1}, {&image_xscale, c.xscale}});
        ASSERT_NE(p, nullptr);
        const auto calls = DrawProp(p);
        // Looks at all recorded calls and not just sprites, so a culled prop must not touch fog or
        // shader either.
        EXPECT_EQ(calls.empty(), !c.drawn) << c.name;
        OnManager([&] { instance_destroy(Ref(p)); });
    }
}

// Goes through the reasons to draw nothing, then through the full call order of a glinting prop
// with its shadow.
TEST_F(LayersTest, NoArtOrUndergroundDrawsNothingAndGlintGoesThroughTheShader)
{
    View(0, S_);
    CInstance* none = Place(game::obj_deco_prop, 100, S_ + 50, {{&art, noone}});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(DrawProp(none).empty());

    CInstance* hid = Place(game::obj_deco_prop, 100, S_ + 50);
    CInstance* kept = Place(game::obj_deco_prop, 100, S_ + 50, {{&ug_hide, false}});
    ASSERT_TRUE(hid && kept);
    // Both props stand at the same place inside the view and differ only in ug_hide, so the
    // difference in what they draw comes from that flag.
    Underground(1);
    EXPECT_TRUE(DrawProp(hid).empty());
    EXPECT_FALSE(DrawProp(kept).empty());
    Underground(0);
    EXPECT_FALSE(DrawProp(hid).empty());
    Underground(-1);

    // Two glinting props: the glint shader around the prop (not the
    // shadow), each with the offset of its own start.
    for (const double px : {100.0, 163.0}) {
        CInstance* g = Place(game::obj_deco_prop, px, S_ + 50, {{&glint, true}});
        ASSERT_NE(g, nullptr);
        const auto calls = DrawProp(g);
        std::vector<std::string> order;
        for (const auto& c : calls) {
            // Uniform calls are left out, so the order check does not depend on how many uniforms
            // are set or in which sequence. The offset is looked for separately below.
            if (c.builtin != "shader_set_uniform_f") order.push_back(c.builtin);
        }
        EXPECT_EQ(order, (std::vector<std::string>{"gpu_set_fog", "draw_sprite_ext", "gpu_set_fog", "shader_set",
                                                   "draw_sprite_ext", "shader_reset"}));
        double want = 0;
        // For the prop at x 100 the argument is 1.37 - 20.945 = -19.575. The game's own frac is
        // used so that a negative argument is treated as the Draw treats it.
        OnManager([&] { want = frac(px * 0.0137 + (S_ + 50) * 0.0071).Real(); });
        bool found = false;
        for (const auto& c : calls) {
            // Any uniform call with a single value may carry the offset, so the check searches for
            // it by value. The small tolerance allows for rounding on the way.
            if (c.IsUniform() && c.values.size() == 1 && std::fabs(c.values[0] - want) < 1e-6) found = true;
        }
        EXPECT_TRUE(found) << "offset " << want;
        for (const auto& c : calls) {
            if (c.builtin == "shader_set") {
                EXPECT_EQ(c.shader, game::shd_glint.index);
            }
        }
    }
}

// ---- the order keeper -----------------------------------------------------------------------

} // namespace deco_test

// A layer the room already has is left alone and not noted, so TearDown destroys it only if a test
// made it.
void LayersTest::Ensure(const char* name)
{
    bool has = false;
    OnManager([&] { has = deco_test::layer_exists(kit::Value::String(name)).Truth(); });
    if (!has) MakeLayer(name, 0);
}

// The result follows the layer's element list, not the order of among, which merely filters out
// other instances on the layer. A null entry in among is skipped, and an instance that is not on
// the layer is simply absent from the result.
std::vector<int32_t> LayersTest::Order(const char* name, const std::vector<CInstance*>& among)
{
    using namespace deco_test;
    std::vector<int32_t> out;
    OnManager([&] {
        const Value els = layer_get_all_elements(Value::String(name));
        for (int32_t i = 0; i < els.ArrayLength(); ++i) {
            const Value inst = layer_instance_get_instance(els[i]);
            for (CInstance* a : among) {
                if (a != nullptr && inst.Int() == a->m_ID) out.push_back(a->m_ID);
            }
        }
    });
    return out;
}

void LayersTest::Arrange(const char* name, const std::vector<CInstance*>& front_first)
{
    using namespace deco_test;
    OnManager([&] {
        // Each added instance goes to the front of the layer's list, so the last one comes first:
        // for {a, b, c} the calls are c, b, a and the list reads a, b, c. Instances not named end
        // up behind these. An instance that is on another layer is moved over.
        for (auto it = front_first.rbegin(); it != front_first.rend(); ++it) {
            layer_add_instance(Value::String(name), Ref(*it));
        }
    });
}

void LayersTest::KeeperEndStep(CInstance* k)
{
    On(k, [] { game::Object_obj_keep_order_Step_2(); });
}

namespace deco_test {

// The keeper records the order of instances when it is created and puts it back when the
// underground tiles change between shown and hidden. The test disturbs the list between such
// changes and checks what each return to the surface restores.
TEST_F(LayersTest, PutsTheRecordedBackInOrderWithLaterArrivalsInFront)
{
    Ensure("Instances");
    Ensure("UndergroundInstances");
    // The tiles must start hidden, so that showing them later is a change the keeper can notice.
    Underground(0);
    CInstance* a = Place(game::obj_deco_prop, 0, S_, {}, "Instances");
    CInstance* b = Place(game::obj_deco_prop, 0, S_, {}, "Instances");
    CInstance* c = Place(game::obj_deco_prop, 0, S_, {}, "Instances");
    CInstance* u = Place(game::obj_deco_prop, 0, S_, {}, "UndergroundInstances");
    ASSERT_TRUE(a && b && c && u);
    // Has to come before the keeper is placed, because its Create takes the record used in the
    // rest of the test.
    Arrange("Instances", {a, b, c});
    CInstance* keeper = Place(game::obj_keep_order, 0, S_);
    ASSERT_NE(keeper, nullptr);
    // The keeper moves itself from the layer Place gave it to this one, which is not in layers_
    // until it is added here.
    DestroyLayerAtEnd("keep_order");
    // Both start at the failing value, so a body that stops early cannot pass the checks.
    bool on_own = false, vis = true;
    On(keeper, [&] {
        on_own = std::string(layer_get_name(layer).Text()) == "keep_order";
        vis = Value(visible).Truth();
    });
    EXPECT_TRUE(on_own);
    EXPECT_FALSE(vis);
    EXPECT_EQ(Order("Instances", {a, b, c}), (std::vector<int32_t>{a->m_ID, b->m_ID, c->m_ID}));

    // Shown underground: the underground layer's record is put back.
    Underground(1);
    KeeperEndStep(keeper);
    EXPECT_TRUE(Num(keeper, ug) > 0.5);
    // Back to the surface with the list reading C, X, A, B.
    CInstance* later = Place(game::obj_deco_prop, 0, S_, {}, "Instances");
    ASSERT_NE(later, nullptr);
    Arrange("Instances", {c, later, a, b});
    Underground(0);
    KeeperEndStep(keeper);
    // The recorded three return to A, B, C. X is not in the record and goes in front of them all,
    // although C stood before it a moment ago.
    EXPECT_EQ(Order("Instances", {a, b, c, later}),
              (std::vector<int32_t>{later->m_ID, a->m_ID, b->m_ID, c->m_ID}));
    // No change of the underground: nothing is rearranged.
    Arrange("Instances", {c, a});
    KeeperEndStep(keeper);
    EXPECT_EQ(Order("Instances", {a, c}), (std::vector<int32_t>{c->m_ID, a->m_ID}));

    // B gone, the list reading C, X, A: X, A, C; one moved to another
    // layer stays there.
    OnManager([&] { instance_destroy(Ref(b)); });
    Arrange("Instances", {c, later, a});
    // Going down and up again is needed, since the surface order is restored only on the change
    // from shown to hidden.
    Underground(1);
    KeeperEndStep(keeper);
    Underground(0);
    KeeperEndStep(keeper);
    // The list read C, X, A on the way down, yet A comes before C again, so going down did not
    // replace the first record. X still counts as a later arrival although it was there at the
    // last restore, and the destroyed B is passed over.
    EXPECT_EQ(Order("Instances", {a, c, later}), (std::vector<int32_t>{later->m_ID, a->m_ID, c->m_ID}));
    Arrange("UndergroundInstances", {c});
    Underground(1);
    KeeperEndStep(keeper);
    Underground(0);
    KeeperEndStep(keeper);
    EXPECT_EQ(Order("UndergroundInstances", {c}), (std::vector<int32_t>{c->m_ID}));
    // C is still in the record for this layer, but the restore must not pull it back from where it
    // was moved.
    EXPECT_TRUE(Order("Instances", {c}).empty());
}

// Checks that the keeper copes with a room that lacks the tile layer, the underground instance
// layer or both, and that two keepers share one layer.
TEST_F(LayersTest, RoomsWithoutItsLayersAndASecondKeeper)
{
    Ensure("Instances");
    Underground(-1);
    bool had_underground_instances = false;
    OnManager([&] { had_underground_instances = layer_exists("UndergroundInstances"_s).Truth(); });
    // A layer made by another test's Ensure is gone by now through TearDown, so finding one here
    // means the room brings its own and the missing case cannot be tested.
    if (had_underground_instances) GTEST_SKIP() << "the title room has an underground instance layer";
    CInstance* first = Place(game::obj_keep_order, 0, S_);
    ASSERT_NE(first, nullptr);
    DestroyLayerAtEnd("keep_order");
    double recorded = -1;
    // The record is a struct keyed by layer name, holding one array for each. It is read straight
    // after placing, before any End Step, so Create must have filled it.
    On(first, [&] { recorded = array_length(variable_struct_get(lst, "UndergroundInstances"_s)).Real(); });
    EXPECT_EQ(recorded, 0) << "an empty record for a missing layer";
    KeeperEndStep(first); // no underground tile layer: nothing
    EXPECT_FALSE(Num(first, ug) > 0.5);
    // Shown with no underground instance layer: the fix returns at once.
    Underground(1);
    KeeperEndStep(first);
    // The new state is noted even though there was no layer to rearrange.
    EXPECT_TRUE(Num(first, ug) > 0.5);
    CInstance* second = Place(game::obj_keep_order, 0, S_);
    ASSERT_NE(second, nullptr);
    int keep_layers = 0;
    OnManager([&] {
        const Value all = layer_get_all();
        for (int32_t i = 0; i < all.ArrayLength(); ++i) {
            // Counts by name over all layers, because a lookup by name could not tell one such
            // layer from two.
            if (std::string(layer_get_name(all[i]).Text()) == "keep_order") ++keep_layers;
        }
    });
    EXPECT_EQ(keep_layers, 1);
    Underground(-1);
}

} // namespace deco_test

} // namespace layers_test
