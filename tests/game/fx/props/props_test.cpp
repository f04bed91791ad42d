// The effect and decoration props on the sample game's title room, one boot
// for the suite: the speed stars against a python3 model of their generator
// and End Step, their draw frames, bursts and hiding; the lifetimes of the
// fluttering debris, plant parts, dirt, explosion and slime; the plant's
// sway and burst; the explosion's attack window and combo rules; the
// lights', cord's and search light's pulse and drawing, and the draw state
// each Draw leaves behind.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/fx/obj_plant.h"
#include "game/kit/Kit.h"
#include "game/kit/Primitives.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace props_test {

namespace {

using namespace kit;
using game_test::ShaderRecorder;

Builtin instance_create_depth{"instance_create_depth"}, instance_exists_b{"instance_exists"},
    instance_number_b{"instance_number"}, layer_create{"layer_create"}, layer_destroy{"layer_destroy"},
    layer_set_visible{"layer_set_visible"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, draw_get_colour{"draw_get_colour"}, draw_get_alpha{"draw_get_alpha"},
    gpu_get_blendmode{"gpu_get_blendmode"}, gpu_get_fog{"gpu_get_fog"}, gpu_get_zfunc{"gpu_get_zfunc"},
    shader_current{"shader_current"}, draw_set_alpha{"draw_set_alpha"}, gpu_set_blendmode{"gpu_set_blendmode"},
    array_push_b{"array_push"}, instance_destroy_b{"instance_destroy"}, draw_sprite_ext_b{"draw_sprite_ext"},
    draw_sprite_pos_b{"draw_sprite_pos"}, surface_create_b{"surface_create"}, surface_free_b{"surface_free"},
    surface_set_target_b{"surface_set_target"}, surface_reset_target_b{"surface_reset_target"},
    draw_clear_alpha_b{"draw_clear_alpha"}, buffer_create_b{"buffer_create"}, buffer_delete_b{"buffer_delete"},
    buffer_get_surface_b{"buffer_get_surface"}, buffer_md5_b{"buffer_md5"};

Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, pause_frames{"pause_frames"},
    is_system_paused{"is_system_paused"}, combo{"combo"}, view_camera{"view_camera"};

Var x{"x"}, y{"y"}, sd{"sd"}, rnd{"rnd"}, burst{"burst"}, st{"st"}, acc{"acc"}, hid{"hid"}, spr{"spr"},
    big_spr{"big_spr"}, streak{"streak"}, vx{"vx"}, hs{"hs"}, vs{"vs"}, t{"t"}, l{"l"}, ph{"ph"}, big{"big"},
    f{"f"}, hspd{"hspd"}, vspd{"vspd"}, xscale{"xscale"}, yscale{"yscale"}, iindex{"iindex"}, shrink{"shrink"},
    angle{"angle"}, ang_spd{"ang_spd"}, middle_x{"middle_x"}, x1{"x1"}, y1{"y1"}, x2{"x2"}, y2{"y2"}, x3{"x3"},
    x4{"x4"}, y4{"y4"}, Update{"Update"}, main_update{"main_update"}, on_hit{"on_hit"}, on_hit_other{"on_hit_other"},
    my_hurtbox{"my_hurtbox"}, my_hitbox{"my_hitbox"}, bounce{"bounce"}, grav{"grav"}, hb_team{"hb_team"},
    triggers_combo{"triggers_combo"}, team{"team"}, owner{"owner"}, hit_success{"hit_success"},
    combo_handled{"combo_handled"}, hits_multiple{"hits_multiple"}, combo_added{"combo_added"},
    death_state{"death_state"}, timr2{"timr2"}, frequency{"frequency"}, amplitude{"amplitude"}, ialpha{"ialpha"},
    ini{"ini"}, sweep{"sweep"}, spd{"spd"}, ang{"ang"}, len{"len"}, wid{"wid"}, sprite_index{"sprite_index"},
    sprite_height{"sprite_height"}, image_number{"image_number"}, iangle{"iangle"}, bbox_bottom{"bbox_bottom"},
    dir{"dir"}, image_xscale{"image_xscale"}, bbox_top{"bbox_top"};

std::vector<std::vector<std::string>> Lines(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<std::string> words;
        for (std::string w; cells >> w;) words.push_back(w);
        if (!words.empty()) rows.push_back(words);
    }
    return rows;
}

std::string RunModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_PROPS_TESTS) + "/speed_stars_model.py"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

std::string ShownNumber(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// The draw state every Draw must leave: white, alpha 1, normal blending,
// no fog, less-or-equal depth test, no shader.
struct DrawState {
    double colour, alpha, blend, fog, zfunc, shader;
};

class PropsTest : public manager_test::ManagerGame {
protected:
    bool Boot()
    {
        if (!StartShared([&] { return BootSample(); },
                         {&cam_x, &cam_y, &pause_frames, &is_system_paused, &combo})) {
            return false;
        }
        OnManager([&] {
            const Value qv = game::QV;
            view_x_ = Value(qv[cam_x]).Real();
            view_y_ = Value(qv[cam_y]).Real();
            view_w_ = Value(qv[cam_w]).Real();
            view_h_ = Value(qv[cam_h]).Real();
        });
        return view_w_ > 0 && view_h_ > 0;
    }

    double cx() const { return view_x_ + view_w_ / 2; }
    double cy() const { return view_y_ + view_h_ / 2; }

    int32_t Make(const kit::ObjectAsset& object, double px, double py, const Value& vars = Value())
    {
        int32_t made = -1;
        OnManager([&] {
            const Value i = vars.IsUndefined() ? instance_create_depth(px, py, -10, object)
                                               : instance_create_depth(px, py, -10, object, vars);
            made = static_cast<int32_t>(i.Int());
        });
        return made;
    }

    bool Exists(int32_t id)
    {
        bool alive = false;
        OnManager([&] { alive = instance_exists_b(instance_ref(id)).Truth(); });
        return alive;
    }

    double Read(int32_t id, const Var& v)
    {
        double out = NAN;
        OnManager([&] { out = Value(instance_ref(id)[v]).Real(); });
        return out;
    }

    void Write(int32_t id, const Var& v, const Value& value)
    {
        OnManager([&] { instance_ref(id)[v] = value; });
    }

    // Runs body as the instance (self), on the manager's stack.
    template <class Body>
    void As(int32_t id, const Body& body)
    {
        OnManager([&] { with(instance_ref(id), body); });
    }

    // Frames run until the instance is gone (at most limit); the count.
    int FramesUntilGone(int32_t id, int limit = 400)
    {
        for (int n = 1; n <= limit; ++n) {
            if (!RunFrames(1)) return -1;
            if (!Exists(id)) return n;
        }
        return -1;
    }

    DrawState State()
    {
        DrawState s{};
        OnManager([&] {
            s.colour = draw_get_colour().Real();
            s.alpha = draw_get_alpha().Real();
            s.blend = gpu_get_blendmode().Real();
            s.fog = Value(gpu_get_fog()[0]).Real();
            s.zfunc = gpu_get_zfunc().Real();
            s.shader = shader_current().Real();
        });
        return s;
    }

    void ExpectRestored(const char* what)
    {
        const DrawState s = State();
        EXPECT_EQ(s.colour, 0xFFFFFF) << what;
        EXPECT_EQ(s.alpha, 1) << what;
        EXPECT_EQ(s.blend, 0) << what;
        EXPECT_EQ(s.fog, 0) << what;
        EXPECT_EQ(s.zfunc, 4) << what;
        EXPECT_EQ(s.shader, -1) << what;
    }

    // The speed stars' End Step with the manager's camera at (ax, ay).
    void StarsStep(int32_t stars, double ax, double ay)
    {
        OnManager([&] {
            cam_x = ax;
            cam_y = ay;
        });
        As(stars, [] { game::Object_obj_speed_stars_Step_2(); });
    }

    struct Record {
        double x, y, hs, vs, t, l, ph, big, f;
    };
    std::vector<Record> Records(int32_t stars)
    {
        std::vector<Record> out;
        OnManager([&] {
            const Value list = instance_ref(stars)[st];
            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                const Value r = list[i];
                out.push_back({Value(r[x]).Real(), Value(r[y]).Real(), Value(r[hs]).Real(), Value(r[vs]).Real(),
                               Value(r[t]).Real(), Value(r[l]).Real(), Value(r[ph]).Real(),
                               Value(r[big]).Truth() ? 1.0 : 0.0, Value(r[f]).Real()});
            }
        });
        return out;
    }

    std::pair<double, double> ViewOrigin()
    {
        std::pair<double, double> o;
        OnManager([&] {
            const Value cam = view_camera[0];
            o = {camera_get_view_x(cam).Real(), camera_get_view_y(cam).Real()};
        });
        return o;
    }

    // What a draw leaves on a cleared surface: the MD5 of its pixels.
    std::string DrawnPixels(const std::function<void()>& draw)
    {
        constexpr int kSide = 48, kBytes = kSide * kSide * 4;
        std::string digest;
        OnManager([&] {
            const Value surf = surface_create_b(kSide, kSide);
            surface_set_target_b(surf);
            draw_clear_alpha_b(0, 0);
            draw();
            surface_reset_target_b();
            const Value buffer = buffer_create_b(kBytes, 0, 1);
            buffer_get_surface_b(buffer, surf, 0);
            digest = buffer_md5_b(buffer, 0, kBytes).Text();
            buffer_delete_b(buffer);
            surface_free_b(surf);
        });
        return digest;
    }

    double view_x_ = 0, view_y_ = 0, view_w_ = 0, view_h_ = 0;
};

// ---- speed stars ---------------------------------------------------------------------------

TEST_F(PropsTest, SpeedStarsFollowTheXorshiftModel)
{
    ASSERT_TRUE(Boot());
    OnManager([] {
        pause_frames = 0;
        is_system_paused = false;
    });

    // The seed and three draws, from two placements.
    for (const auto& at : {std::pair<double, double>{123, 45}, {-3000, 17}}) {
        const int32_t stars = Make(game::obj_speed_stars, at.first, at.second);
        const auto model = Lines(RunModel({"rnd", ShownNumber(at.first), ShownNumber(at.second), "3"}));
        ASSERT_EQ(model.size(), 4u);
        OnManager([&] {
            const Value s = instance_ref(stars);
            EXPECT_EQ(Value(s[sd]).Int64(), std::stoll(model[0][0])) << at.first;
            for (size_t i = 1; i < 4; ++i) {
                const double v = Value(Value(s[rnd])()).Real();
                EXPECT_EQ(Value(s[sd]).Int64(), std::stoll(model[i][0])) << at.first << " draw " << i;
                EXPECT_EQ(v, std::stod(model[i][1])) << at.first << " draw " << i;
            }
        });
    }

    // A camera path: the first step (nothing to compare with), 5 px steps
    // (0.175 owed a frame), 21.5 and 41.5 px steps (one and two a frame), a
    // climb, a step of exactly 64 px, a burst, a cut of 64.0001 px and a
    // rest; the stars' records after each End Step against the model.
    const int32_t stars = Make(game::obj_speed_stars, 200, 80);
    const auto origin = ViewOrigin();
    const double vox = origin.first, voy = origin.second;
    struct Step {
        double dx, dy;
        int burst; // stars thrown before the step
    };
    std::vector<Step> path = {{0, 0, 0}};
    for (int i = 0; i < 12; ++i) path.push_back({5, 0, 0});
    for (int i = 0; i < 3; ++i) path.push_back({21.5, 0, 0});
    for (int i = 0; i < 2; ++i) path.push_back({-41.5, 0, 0});
    for (int i = 0; i < 4; ++i) path.push_back({0, -30, 0});
    path.push_back({64, 0, 0});
    path.push_back({3, 2, 6});
    path.push_back({64.0001, 0, 0});
    for (int i = 0; i < 3; ++i) path.push_back({0, 0, 0});

    std::vector<std::string> args = {"run", "200", "80", ShownNumber(vox), ShownNumber(voy)};
    double ax = 1000, ay = 500;
    std::vector<std::pair<double, double>> cams;
    for (const Step& s : path) {
        if (s.burst > 0) args.push_back("b:" + ShownNumber(vox + 100) + ":" + ShownNumber(voy + 60) + ":" + std::to_string(s.burst));
        ax += s.dx;
        ay += s.dy;
        cams.push_back({ax, ay});
        args.push_back("c:" + ShownNumber(ax) + ":" + ShownNumber(ay));
    }
    const auto model = Lines(RunModel(args));
    size_t row = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i].burst > 0) {
            As(stars, [&] { burst(vox + 100, voy + 60, path[i].burst); });
        }
        StarsStep(stars, cams[i].first, cams[i].second);
        ASSERT_LT(row, model.size());
        ASSERT_EQ(model[row][0], "F");
        const size_t count = std::stoul(model[row][2]);
        EXPECT_NEAR(Read(stars, acc), std::stod(model[row][1]), 1e-6) << "step " << i;
        const auto got = Records(stars);
        ASSERT_EQ(got.size(), count) << "step " << i;
        ++row;
        for (size_t k = 0; k < count; ++k, ++row) {
            const auto& m = model[row];
            const Record& r = got[k];
            const double want[] = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                                   std::stod(m[5]), std::stod(m[6]), std::stod(m[7]), std::stod(m[8]),
                                   std::stod(m[9])};
            const double have[] = {r.x, r.y, r.hs, r.vs, r.t, r.l, r.ph, r.big, r.f};
            for (int c = 0; c < 9; ++c) EXPECT_NEAR(have[c], want[c], 1e-5) << "step " << i << " record " << k << " field " << c;
        }
    }

    // Anchors the model does not need to be trusted for: one 5 px step owes
    // 0.175; a new streak star under a 21.5 px step to the right is first
    // seen at 259 − 0.5 × 21.5; the cut kept only the burst stars, which
    // keep their place in the room.
    const int32_t fresh = Make(game::obj_speed_stars, 10, 10);
    StarsStep(fresh, 0, 0);
    StarsStep(fresh, 5, 0);
    EXPECT_NEAR(Read(fresh, acc), 0.175, 1e-12);
    StarsStep(fresh, 5, 0);
    EXPECT_EQ(Read(fresh, acc), 0); // at rest nothing is owed
    for (int i = 1; i <= 3; ++i) StarsStep(fresh, 5 + 21.5 * i, 0);
    const auto streaks = Records(fresh);
    ASSERT_EQ(streaks.size(), 3u);
    EXPECT_NEAR(streaks.back().x, 259 - 0.5 * 21.5, 1e-9);
    StarsStep(fresh, 5 + 21.5 * 3 + 64, 0); // exactly 64: motion
    EXPECT_FALSE(Records(fresh).empty());
    StarsStep(fresh, 5 + 21.5 * 3 + 128.0001, 0); // 64.0001: a cut
    EXPECT_TRUE(Records(fresh).empty());
}

TEST_F(PropsTest, SpeedStarsBurstDrawFadeAndHide)
{
    ASSERT_TRUE(Boot());
    OnManager([] {
        pause_frames = 0;
        is_system_paused = false;
    });
    const int32_t stars = Make(game::obj_speed_stars, 40, 40);
    const auto origin = ViewOrigin();
    const double vox = origin.first, voy = origin.second;

    // Counts are truncated, zero or less throws nothing, the flag defaults
    // to big; each burst star lives 45 to 64 frames.
    struct BurstCase {
        double count;
        Value flag;
        size_t made;
        bool is_big;
    };
    const BurstCase bursts[] = {{2.9, Value(), 2, true}, {0, Value(), 0, true}, {-3, Value(), 0, true},
                                {3, Value(false), 3, false}};
    for (const BurstCase& b : bursts) {
        As(stars, [&] {
            st = Array();
            if (b.flag.IsUndefined()) {
                burst(vox + 50, voy + 50, b.count);
            } else {
                burst(vox + 50, voy + 50, b.count, b.flag);
            }
        });
        const auto got = Records(stars);
        ASSERT_EQ(got.size(), b.made) << b.count;
        for (const Record& r : got) {
            EXPECT_EQ(r.big, b.is_big ? 1 : 0);
            EXPECT_EQ(r.f, 1);
            EXPECT_GE(r.l, 45);
            EXPECT_LE(r.l, 64);
            EXPECT_EQ(r.x, 50);
            EXPECT_EQ(r.y, 50);
        }
    }

    // The frames of a record: the twinkle by (t + ph) div 8, the fade frames
    // 2, 3, 4 over the last `out` (8) frames; sprites and scales of streak
    // and burst stars.
    ShaderRecorder recorder({"draw_sprite_ext"});
    struct FrameCase {
        double t, ph, l;
        bool is_big;
        double frame;
    };
    const FrameCase frames[] = {
        {1, 0, 45, false, 0}, {1, 7, 45, false, 1},  {9, 7, 45, false, 0},  {36, 0, 45, false, 0},
        {37, 0, 45, false, 2}, {40, 0, 45, false, 3}, {42, 0, 45, false, 3}, {43, 0, 45, false, 4},
        {44, 0, 45, false, 4}, {60, 3, 64, true, 3},
    };
    As(stars, [&] {
        st = Array();
        vx = 4;
        streak = 0.5;
        for (const FrameCase& c : frames) {
            array_push_b(st, Struct({{x, 10.4}, {y, 20.6}, {hs, 0}, {vs, 0}, {t, c.t}, {l, c.l}, {ph, c.ph},
                                         {big, c.is_big}, {f, c.is_big ? 1 : 0.5}}));
        }
        game::Object_obj_speed_stars_Draw_0();
    });
    auto& calls = recorder.Calls();
    ASSERT_EQ(calls.size(), std::size(frames));
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto& v = calls[i].values;
        const FrameCase& c = frames[i];
        EXPECT_EQ(v[0], c.is_big ? game::spr_speed_star_big.index : game::spr_speed_star.index) << i;
        EXPECT_EQ(v[1], c.frame) << "t " << c.t << " ph " << c.ph;
        EXPECT_EQ(v[2], std::round(vox + 10.4)) << i;
        EXPECT_EQ(v[3], std::round(voy + 20.6)) << i;
        EXPECT_EQ(v[4], c.is_big ? 1 : 3) << i; // round(1 + 0.5 × 4) for streaks
        EXPECT_EQ(v[5], 1) << i;
        EXPECT_EQ(v[8], 1);
    }
    // Without a burst sprite the burst star takes spr at twice its size.
    calls.clear();
    As(stars, [] {
        big_spr = noone;
        game::Object_obj_speed_stars_Draw_0();
    });
    ASSERT_EQ(calls.size(), std::size(frames));
    EXPECT_EQ(calls.back().values[0], game::spr_speed_star.index);
    EXPECT_EQ(calls.back().values[4], 2);
    EXPECT_EQ(calls.back().values[5], 2);
    // spr noone draws nothing at all.
    calls.clear();
    As(stars, [] {
        spr = noone;
        game::Object_obj_speed_stars_Draw_0();
    });
    EXPECT_TRUE(calls.empty());
    ExpectRestored("speed stars");

    // A paused game: nothing ages or moves.
    StarsStep(stars, 0, 0);
    const auto before = Records(stars);
    OnManager([] { pause_frames = 1; });
    StarsStep(stars, 30, 0);
    const auto during = Records(stars);
    ASSERT_EQ(during.size(), before.size());
    for (size_t i = 0; i < during.size(); ++i) EXPECT_EQ(during[i].t, before[i].t);
    OnManager([] { pause_frames = 0; });

    // Underground shown: everything goes; hidden layer or no layer: kept.
    OnManager([] { layer_create(100, "TilesUnderground"_s); });
    OnManager([] { layer_set_visible("TilesUnderground"_s, false); });
    StarsStep(stars, 30, 0);
    EXPECT_FALSE(Records(stars).empty());
    EXPECT_FALSE(Read(stars, hid) > 0.5);
    OnManager([] { layer_set_visible("TilesUnderground"_s, true); });
    StarsStep(stars, 30, 0);
    EXPECT_TRUE(Records(stars).empty());
    EXPECT_TRUE(Read(stars, hid) > 0.5);
    EXPECT_EQ(Read(stars, acc), 0);
    OnManager([] { layer_destroy("TilesUnderground"_s); });
}

// ---- lifetimes -----------------------------------------------------------------------------

TEST_F(PropsTest, LifetimesOfThePiecesAndPuffs)
{
    ASSERT_TRUE(Boot());
    // Updates (frames) each piece lives, from a fresh start with its
    // defaults, in the middle of the view.
    struct LifeCase {
        const char* what;
        const kit::ObjectAsset& object;
        double set_xscale; // NAN: as created
        bool spent;        // bounce used up before the first update
        int updates;
    };
    const LifeCase lives[] = {
        {"leaf at rest", game::obj_leaf, NAN, false, 50},
        {"paper at rest", game::obj_paper, NAN, false, 50},
        {"newspaper at rest", game::obj_newspaper, NAN, false, 11},
        {"dirt", game::obj_dirt, NAN, false, 27},
        {"plant part, vanishing", game::obj_plant_part, NAN, true, 110},
        {"glob 1", game::obj_slime_glob, 1, true, 110},
        {"glob 0.3", game::obj_slime_glob, 0.3, true, 98},
        {"glob 0.5", game::obj_slime_glob, 0.5, true, 103},
        {"glob 0.7", game::obj_slime_glob, 0.7, true, 106},
    };
    for (const LifeCase& c : lives) {
        const int32_t piece = Make(c.object, cx(), cy() - 40);
        ASSERT_TRUE(Exists(piece)) << c.what;
        if (c.spent) Write(piece, bounce, 0);
        if (!std::isnan(c.set_xscale)) Write(piece, xscale, c.set_xscale);
        // Nothing falls away below the camera in the count: no gravity.
        if (c.spent) Write(piece, grav, 0);
        EXPECT_EQ(FramesUntilGone(piece), c.updates) << c.what;
    }

    const int32_t dirt = Make(game::obj_dirt, cx(), cy());
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Read(dirt, xscale), 0.93, 1e-12);
    EXPECT_NEAR(Read(dirt, yscale), 0.8649, 1e-12);
    EXPECT_NEAR(Read(dirt, iindex), 0.2, 1e-12);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Read(dirt, xscale), 0.8649, 1e-12);
    EXPECT_NEAR(Read(dirt, yscale), 0.804357, 1e-12);

    // Created outside the view: plant parts and dirt go in their Create
    // and never register an update.
    for (const kit::ObjectAsset* o : {&game::obj_plant_part, &game::obj_dirt}) {
        const int32_t gone = Make(*o, view_x_ - 300, view_y_ - 300);
        EXPECT_FALSE(Exists(gone)) << o->index;
    }
    // ... and the frame that follows draws and updates without an error.
    ASSERT_TRUE(RunFrames(2));

    // A leaf's speed falls 0.1 a step to exactly 0; a newspaper keeps its
    // speed; inside a force area a leaf neither wears nor slows.
    const int32_t leaf = Make(game::obj_leaf, cx(), cy());
    const int32_t paper = Make(game::obj_newspaper, cx(), cy());
    Write(leaf, hspd, 3);
    Write(paper, hspd, 5);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_NEAR(Read(leaf, hspd), 2.5, 1e-9);
    EXPECT_NEAR(Read(leaf, xscale), 0.9, 1e-9);
    EXPECT_EQ(Read(paper, hspd), 5);
    EXPECT_NEAR(Read(paper, xscale), std::pow(0.8, 5), 1e-9);
    ASSERT_TRUE(RunFrames(25));
    EXPECT_EQ(Read(leaf, hspd), 0);
}

TEST_F(PropsTest, FlutteringTrailsAndSpin)
{
    ASSERT_TRUE(Boot());
    ShaderRecorder recorder({"draw_sprite_ext"});
    auto& calls = recorder.Calls();

    // A leaf moving right: copies 30, 20 and 10 px to its left at 0.6, 0.2
    // and 1 × shrink, alphas 0.1, 0.3, 0.5; then the shadow and the leaf.
    const int32_t leaf = Make(game::obj_leaf, 500, 300);
    Write(leaf, hspd, 3);
    const double a0 = Read(leaf, iangle);
    As(leaf, [] { game::Object_obj_leaf_Draw_0(); });
    ASSERT_EQ(calls.size(), 5u);
    const double want_dx[] = {-30, -20, -10}, want_scale[] = {0.6, 0.2, 1}, want_alpha[] = {0.1, 0.3, 0.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(calls[i].values[2], 500 + want_dx[i], 1e-9) << i;
        EXPECT_NEAR(calls[i].values[3], 300, 1e-9) << i;
        EXPECT_NEAR(calls[i].values[4], 0.99 * want_scale[i], 1e-9) << i;
        EXPECT_NEAR(calls[i].values[8], want_alpha[i], 1e-9) << i;
    }
    EXPECT_EQ(calls[3].values[2], 502);
    EXPECT_EQ(calls[3].values[7], 0);
    EXPECT_EQ(calls[3].values[8], 0.5);
    EXPECT_NEAR(calls[4].values[6], a0 + 12, 1e-9); // 4 × speed 3
    EXPECT_NEAR(calls[3].values[6], calls[4].values[6], 1e-9); // the shadow turns with it

    // The trail is drawn on the first 100 drawn frames only.
    for (int n = 2; n <= 101; ++n) {
        calls.clear();
        As(leaf, [] { game::Object_obj_leaf_Draw_0(); });
        EXPECT_EQ(calls.size(), n <= 100 ? 5u : 2u) << "frame " << n;
    }

    // At a speed of 0.005 the trail hangs straight down.
    const int32_t slow = Make(game::obj_paper, 500, 300);
    Write(slow, vspd, 0.005);
    calls.clear();
    As(slow, [] { game::Object_obj_paper_Draw_0(); });
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_NEAR(calls[0].values[2], 500, 1e-9);
    EXPECT_NEAR(calls[0].values[3], 300 + 30, 1e-9);

    // The newspaper's copies: its page image straight below it at 18, 12
    // and 6 px whatever its motion; its spin follows vspd alone.
    const int32_t page = Make(game::obj_newspaper, 500, 300);
    Write(page, hspd, 5);
    Write(page, vspd, -2);
    const double p0 = Read(page, iangle);
    calls.clear();
    As(page, [] { game::Object_obj_newspaper_Draw_0(); });
    ASSERT_EQ(calls.size(), 5u);
    const double drops[] = {18, 12, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].values[0], game::spr_newspaper_trail.index);
        EXPECT_EQ(calls[i].values[2], 500);
        EXPECT_EQ(calls[i].values[3], 300 + drops[i]);
    }
    EXPECT_NEAR(calls[4].values[6], p0 - 8, 1e-9);
    ExpectRestored("fluttering debris");
}

// ---- plants --------------------------------------------------------------------------------

TEST_F(PropsTest, PlantSwaysBendsAndBursts)
{
    ASSERT_TRUE(Boot());
    // The biome look: the last biome tag wins, letter case counts.
    struct TagCase {
        std::vector<const char*> tags;
        const kit::SpriteAsset* sprite; // null: the plant's own
    };
    const TagCase tags[] = {
        {{"sewer", "forest"}, &game::spr_plant_forest}, {{"Forest"}, nullptr}, {{}, nullptr},
        {{"beach", "lava"}, &game::spr_plant_beach},    {{"grasslands"}, &game::spr_plant_grasslands},
    };
    OnManager([&] {
        for (const TagCase& c : tags) {
            const Value list = Array();
            for (const char* tag : c.tags) array_push_b(list, Value::String(tag));
            const Value got = game::fx::plant::BiomeSprite(list, game::spr_plant);
            EXPECT_EQ(got.Real(), (c.sprite != nullptr ? *c.sprite : game::spr_plant).index) << c.tags.size();
        }
    });

    const double px = cx() - 12, py = cy() - 16;
    const int32_t plant = Make(game::obj_plant, px, py);
    ASSERT_TRUE(Exists(plant));
    EXPECT_NEAR(Read(plant, middle_x), px + 12, 1e-9);
    const double h = Read(plant, sprite_height);

    // Let go at 20 degrees: 19.9 and −0.096 after one update; at rest it
    // stays at rest.
    Write(plant, angle, 20);
    Write(plant, ang_spd, 0);
    As(plant, [] { Update(); });
    EXPECT_NEAR(Read(plant, angle), 19.9, 1e-12);
    EXPECT_NEAR(Read(plant, ang_spd), -0.096, 1e-12);
    const double d = (19.9 + 90) * M_PI / 180;
    EXPECT_NEAR(Read(plant, x1), Read(plant, x4) + h * std::cos(d), 1e-4);
    EXPECT_NEAR(Read(plant, y1), Read(plant, y4) - h * std::sin(d), 1e-4);
    Write(plant, angle, 0);
    Write(plant, ang_spd, 0);
    As(plant, [] { Update(); });
    EXPECT_EQ(Read(plant, angle), 0);
    EXPECT_NEAR(Read(plant, x1), px, 1e-9);
    EXPECT_NEAR(Read(plant, y1), py, 1e-9);

    // A player 10 px right of the middle bends it outright to 20 degrees,
    // less that update's spring; the top corners slide left.
    const int32_t player = Make(game::obj_tumbo, px + 12 + 10, py + 16);
    As(plant, [] { Update(); });
    EXPECT_NEAR(Read(plant, angle), 19.9, 1e-9);
    EXPECT_LT(Read(plant, x1), px - 0.3 * h);
    OnManager([&] { instance_destroy_b(instance_ref(player)); });

    // A hit: the hurtbox goes, five plant parts start at the plant's
    // corner, the plant goes.
    const double hurtbox = Read(plant, my_hurtbox);
    EXPECT_TRUE(Exists(static_cast<int32_t>(hurtbox)));
    double before = 0, after = 0;
    OnManager([&] { before = instance_number_b(game::obj_plant_part).Real(); });
    As(plant, [] { on_hit(Struct({})); });
    OnManager([&] { after = instance_number_b(game::obj_plant_part).Real(); });
    EXPECT_EQ(after - before, 5);
    EXPECT_FALSE(Exists(static_cast<int32_t>(hurtbox)));
    EXPECT_FALSE(Exists(plant));
    ExpectRestored("plant");
}

TEST_F(PropsTest, PlantPartsLandSpinAndLeave)
{
    ASSERT_TRUE(Boot());
    // Falling at 4 px onto a floor: thrown back up, its bounce spent and the
    // shrink begun in that update.
    const double px = cx(), py = cy() - 30;
    const int32_t piece = Make(game::obj_plant_part, px, py);
    ASSERT_TRUE(Exists(piece));
    const double g = Read(piece, grav);
    EXPECT_GE(g, 0.02);
    EXPECT_LT(g, 0.05);
    const double bottom = Read(piece, bbox_bottom);
    Make(game::obj_solid, px, bottom + 10 + 8); // its top 10 px below the piece
    Write(piece, vspd, 4);
    int frames = 0;
    while (Read(piece, bounce) > 0 && frames < 10) {
        ASSERT_TRUE(RunFrames(1));
        ++frames;
    }
    ASSERT_EQ(Read(piece, bounce), 0);
    EXPECT_LT(Read(piece, vspd), 0); // thrown back up at half speed
    EXPECT_NEAR(Read(piece, xscale), 0.9, 1e-12);
    EXPECT_NEAR(Read(piece, yscale), 0.81, 1e-12);

    // A piece with no floor under it leaves once well below the camera
    // instead of falling for ever.
    const int32_t lost = Make(game::obj_plant_part, cx(), cy());
    ASSERT_TRUE(Exists(lost));
    Write(lost, y, view_y_ + view_h_ + 100);
    Write(lost, vspd, 1);
    EXPECT_EQ(FramesUntilGone(lost, 3), 1);

    // The shadow stays upright while the piece turns.
    ShaderRecorder recorder({"draw_sprite_ext"});
    Write(piece, iangle, 77);
    As(piece, [] { game::Object_obj_plant_part_Draw_0(); });
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].values[6], 0);
    EXPECT_EQ(recorder.Calls()[1].values[6], 77);
    ExpectRestored("plant part");
}

// ---- explosion -----------------------------------------------------------------------------

TEST_F(PropsTest, ExplosionWindowEndAndCombo)
{
    ASSERT_TRUE(Boot());
    // The hitbox from the fifth update; the end on the update that finds
    // the last frame: 25 for eight frames, 21 for seven (twenty steps of 0.3
    // count as 6), 11 for four, which takes its last hitbox with it.
    struct EndCase {
        const char* what;
        const kit::SpriteAsset& sprite;
        int updates;
    };
    const EndCase ends[] = {{"eight frames", game::spr_explosion, 25},
                            {"seven frames", game::spr_splash, 21},
                            {"four frames", game::spr_nonty_mole_dig, 11}};
    for (const EndCase& c : ends) {
        double boxes_before = 0;
        OnManager([&] { boxes_before = instance_number_b(game::HITBOX).Real(); });
        const int32_t blast = Make(game::obj_explosion, cx(), cy(), Struct({{sprite_index, c.sprite}}));
        for (int u = 1; u <= 5; ++u) {
            ASSERT_TRUE(RunFrames(1));
            EXPECT_EQ(Read(blast, my_hitbox) != noone, u == 5) << c.what << " update " << u;
        }
        const int rest = FramesUntilGone(blast, 60);
        EXPECT_EQ(rest + 5, c.updates) << c.what;
        ASSERT_TRUE(RunFrames(1));
        double boxes_after = 0;
        OnManager([&] { boxes_after = instance_number_b(game::HITBOX).Real(); });
        EXPECT_EQ(boxes_after, boxes_before) << c.what;
    }

    // A drifting blast moves spd along dir.
    const int32_t drift = Make(game::obj_explosion, cx(), cy());
    Write(drift, spd, 2);
    Write(drift, dir, 90);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_NEAR(Read(drift, y), cy() - 6, 1e-9);
    EXPECT_NEAR(Read(drift, x), cx(), 1e-9);

    // The hit rules, called as the hitbox calls them: the combo grows by the
    // struck actor's worth only for descendants of ENEMY or BLOCK, with a
    // live player and triggers_combo; team 3 fails every hit.
    const int32_t blast = Make(game::obj_explosion, cx(), cy());
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(Exists(static_cast<int32_t>(Read(blast, my_hitbox))));
    const int32_t player = Make(game::obj_tumbo, view_x_ + 8, view_y_ + 8);
    const int32_t enemy = Make(game::obj_crab, cx() + 200, cy());
    const int32_t block = Make(game::obj_destructible_facade_block, cx() - 200, cy());
    const int32_t bare_enemy = Make(game::ENEMY, cx() + 220, cy());
    const int32_t leaf = Make(game::obj_leaf, cx(), cy());
    ASSERT_TRUE(Exists(player));
    Write(enemy, combo_added, 3);
    struct HitCase {
        const char* what;
        int32_t target;
        double team_of_blast;
        bool combo_on;
        double player_state;
        bool success;
        double added;
    };
    const HitCase hits[] = {
        {"enemy", enemy, 4, true, 0, true, 3},
        {"block", block, 4, true, 0, true, 1},
        {"ENEMY itself", bare_enemy, 4, true, 0, true, 0},
        {"not an actor", leaf, 4, true, 0, true, 0},
        {"the player", player, 4, true, 0, true, 0},
        {"combo off", enemy, 4, false, 0, true, 0},
        {"player dead", enemy, 4, true, 1, true, 0},
        {"harmless team", enemy, 3, true, 0, false, 0},
    };
    for (const HitCase& c : hits) {
        Write(player, death_state, c.player_state);
        Write(blast, hb_team, c.team_of_blast);
        Write(blast, triggers_combo, c.combo_on);
        double combo_before = 0, combo_after = 0;
        Value results;
        OnManager([&] { combo_before = Value(Value(game::QV)[combo]).Real(); });
        As(blast, [&] {
            results = on_hit_other(Struct({{team, 2}, {owner, instance_ref(c.target)}}), 2, 90);
        });
        OnManager([&] { combo_after = Value(Value(game::QV)[combo]).Real(); });
        EXPECT_EQ(Value(results[hit_success]).Truth(), c.success) << c.what;
        EXPECT_EQ(combo_after - combo_before, c.added) << c.what;
        if (c.success) {
            EXPECT_TRUE(Value(results[combo_handled]).Truth()) << c.what;
            EXPECT_TRUE(Value(results[hits_multiple]).Truth()) << c.what;
        }
    }
    Write(player, death_state, 0);
    ExpectRestored("explosion");
}

// ---- slime ---------------------------------------------------------------------------------

TEST_F(PropsTest, SlimeGlobsShrinkAndTheOozeSinks)
{
    ASSERT_TRUE(Boot());
    // A glob made inside a plain solid starts shrinking on its first
    // update, yscale then 90 % of xscale.
    Make(game::obj_solid, cx() + 300, cy());
    const int32_t inside = Make(game::obj_slime_glob, cx() + 300, cy());
    Write(inside, xscale, 1);
    Write(inside, yscale, 0.3);
    Write(inside, grav, 0);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Read(inside, xscale), 0.9, 1e-12);
    EXPECT_NEAR(Read(inside, yscale), 0.81, 1e-12);

    // A glob that lands on a plain solid floor shrinks away: the move
    // leaves it beside the floor, and the contact counts.
    const double gx = cx() - 300, gy = cy() - 40;
    const int32_t lander = Make(game::obj_slime_glob, gx, gy);
    Make(game::obj_solid, gx, Read(lander, bbox_bottom) + 20 + 8);
    EXPECT_GT(FramesUntilGone(lander, 300), 0);

    // Well below the camera it goes at once, without shrinking or turning.
    const int32_t falling = Make(game::obj_slime_glob, cx(), view_y_ + view_h_ + 60);
    Write(falling, vspd, 5);
    const double scale0 = Read(falling, xscale);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Exists(falling));
    (void)scale0;

    // The ooze: one pixel an update, none of the enemy's hurt or death.
    const int32_t ooze = Make(game::obj_falling_ooze, cx(), cy());
    As(ooze, [] { ini(); });
    const double y0 = Read(ooze, y);
    ASSERT_TRUE(RunFrames(4));
    EXPECT_NEAR(Read(ooze, y), y0 + 4, 1e-9);
    ExpectRestored("slime");
}

// ---- lights, cord, search light ---------------------------------------------------------

TEST_F(PropsTest, LightsCordAndSearchLightDrawAndRestore)
{
    ASSERT_TRUE(Boot());
    ShaderRecorder recorder({"draw_sprite_ext", "draw_triangle_colour"});
    auto& calls = recorder.Calls();

    // The pulse: the first targets 1 + cos(f) × a wide and 1 + sin(f) × a
    // tall, eased 30 % of the way; obj_light draws at its flicker alpha,
    // obj_light_1 at 0.2; the hurtbox keeps 1 by 1.
    struct LightCase {
        const kit::ObjectAsset& object;
        void (*draw)();
        bool flickers;
    };
    const LightCase lights[] = {{game::obj_light, game::Object_obj_light_Draw_0, true},
                                {game::obj_light_1, game::Object_obj_light_1_Draw_0, false}};
    for (const LightCase& c : lights) {
        const int32_t light = Make(c.object, cx(), cy());
        const double fr = Read(light, frequency), am = Read(light, amplitude);
        EXPECT_GE(fr, 0.09);
        EXPECT_LT(fr, 0.1);
        EXPECT_GE(am, 0.08);
        EXPECT_LT(am, 0.1);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Read(light, timr2), 1);
        EXPECT_NEAR(Read(light, xscale), 1 + 0.3 * std::cos(fr) * am, 1e-12);
        EXPECT_NEAR(Read(light, yscale), 1 + 0.3 * std::sin(fr) * am, 1e-12);
        const int32_t box = static_cast<int32_t>(Read(light, my_hurtbox));
        ASSERT_TRUE(Exists(box));
        EXPECT_EQ(Read(box, image_xscale), 1);
        calls.clear();
        As(light, [&] { c.draw(); });
        ASSERT_EQ(calls.size(), 1u);
        const double alpha = c.flickers ? Read(light, ialpha) : 0.2;
        EXPECT_NEAR(calls[0].values[8], alpha, 1e-12) << c.object.index;
        ExpectRestored("light");
    }

    // The cord: one pulse a frame from its Step; shadow 4 px off, body 4 ×
    // yscale below.
    const int32_t cord = Make(game::obj_cord, cx(), cy());
    EXPECT_FALSE(Exists(static_cast<int32_t>(Read(cord, my_hurtbox))));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Read(cord, timr2), 2);
    calls.clear();
    As(cord, [] { game::Object_obj_cord_Draw_0(); });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].values[2], cx() + 4);
    EXPECT_EQ(calls[0].values[3], cy() + 4);
    EXPECT_NEAR(calls[1].values[3], cy() + 4 * Read(cord, yscale), 1e-9);
    EXPECT_LE(std::fabs(calls[1].values[6]), 1);
    ExpectRestored("cord");

    // The search light: with no sweep the beam points along ang; it
    // restores alpha and blending whatever they were.
    const int32_t beam = Make(game::obj_search_light, 400, 100);
    Write(beam, sweep, 0);
    OnManager([] {
        draw_set_alpha(0.5);
        gpu_set_blendmode(1);
    });
    calls.clear();
    As(beam, [] { game::Object_obj_search_light_Draw_0(); });
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0].values;
    const double a1 = (270 - 36) * M_PI / 180, a2 = (270 + 36) * M_PI / 180;
    EXPECT_EQ(v[0], 400);
    EXPECT_EQ(v[1], 100);
    EXPECT_NEAR(v[2], 400 + 600 * std::cos(a1), 1e-3);
    EXPECT_NEAR(v[3], 100 - 600 * std::sin(a1), 1e-3);
    EXPECT_NEAR(v[4], 400 + 600 * std::cos(a2), 1e-3);
    EXPECT_NEAR(v[5], 100 - 600 * std::sin(a2), 1e-3);
    EXPECT_EQ(v[9], 0); // filled
    ExpectRestored("search light");
    // spd 0 freezes the clock.
    Write(beam, spd, 0);
    const double t0 = Read(beam, t);
    As(beam, [] { game::Object_obj_search_light_Draw_0(); });
    EXPECT_EQ(Read(beam, t), t0);
}

// ---- the kit's sprite draws ------------------------------------------------------------------

TEST_F(PropsTest, KitSpriteDrawsGiveTheBuiltInsPixels)
{
    ASSERT_TRUE(Boot());
    KeepRasterizing(); // the surfaces are read back
    // The forms the leaves, lights, props and plants draw with: a tint
    // written as an integer constant (a prop's 0xFFFFFFFF), whose bits above
    // the colour go; a real colour, a mirrored and turned sprite; a plant's
    // sheared quad.
    struct Case {
        const char* what;
        std::function<void()> ours, theirs;
    };
    const Value wide = integer(0xFF8040C0), turned = 30.5, alpha = 0.75;
    const Case cases[] = {
        {"integer tint",
         [&] { kit::draw_sprite_ext(game::spr_deco_default, 0, 20, 24, 1.5, 0.75, turned, wide, alpha); },
         [&] { draw_sprite_ext_b(game::spr_deco_default, 0, 20, 24, 1.5, 0.75, turned, wide, alpha); }},
        {"real colour, mirrored",
         [&] { kit::draw_sprite_ext(game::spr_leaf, 0, 24, 20, -2, 2, -45, 0x3366CC, 0.5); },
         [&] { draw_sprite_ext_b(game::spr_leaf, 0, 24, 20, -2, 2, -45, 0x3366CC, 0.5); }},
        {"sheared quad",
         [&] { kit::draw_sprite_pos(game::spr_plant_forest, 1, 12.5, 2, 40, 6.25, 36, 44, 4, 40, alpha); },
         [&] { draw_sprite_pos_b(game::spr_plant_forest, 1, 12.5, 2, 40, 6.25, 36, 44, 4, 40, alpha); }},
    };
    const std::string blank = DrawnPixels([] {});
    for (const Case& c : cases) {
        const std::string theirs = DrawnPixels(c.theirs);
        EXPECT_NE(theirs, blank) << c.what << ": the built-in drew nothing";
        EXPECT_EQ(DrawnPixels(c.ours), theirs) << c.what;
    }
}

} // namespace

} // namespace props_test
