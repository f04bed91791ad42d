// The debris generators, the solid debris pieces and the one-shot puffs on
// the sample game booted to its title room: the fans and kinds, a burst's
// flight against a python3 model, the sound only for a point in the camera
// view, the pieces' floor and wall hits, their vanishing and culling, the
// puffs' end rules, drift, pose and tint, and their shadowed drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/fx/DebrisNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace debris_test {

namespace {

using namespace kit;
using namespace game::fx::debris;
using manager_test::ManagerGame;

Builtin static_get_b{"static_get"}, instance_exists_b{"instance_exists"}, instance_number_b{"instance_number"},
    audio_stop_all_b{"audio_stop_all"};
Var bbox_bottom{"bbox_bottom"}, bbox_right{"bbox_right"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"};

// The model's output as rows of numbers.
std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        for (double v; cells >> v;) values.push_back(v);
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

std::string RunDebrisModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all;
    all.reserve(arguments.size() + 1);
    all.push_back(LH_DEBRIS_TESTS "/debris_model.py");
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

struct View {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The tests share one booted game (the boot is most of a test's time): the
// effects and solids a test made go at its end and the sounds stop.
class DebrisTest : public ManagerGame {
protected:
    // The sample with its audio on SDL's dummy output, so that the sounds
    // the effects start can be heard as playing.
    bool Boot()
    {
        if (!TakeKeptGame()) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Audio_ResetForTest();
            DeviceChange_ResetForTest();
            EnableAudio();
            if (!BootSample()) return false;
        }
        ids_ = InstanceIds();
        booted_ = true;
        OnManager([&] {
            const Value qv = game::QV;
            view_.x = Value(qv[cam_x]).Real();
            view_.y = Value(qv[cam_y]).Real();
            view_.w = Value(qv[cam_w]).Real();
            view_.h = Value(qv[cam_h]).Real();
        });
        return view_.w > 0 && view_.h > 0;
    }
    void TearDown() override
    {
        if (booted_ && Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            OnManager([&] { audio_stop_all_b(); });
            KeepGame();
        }
        ManagerGame::TearDown();
    }


    // A debris kind of DebrisTypes.
    static Value Kind(const Var& kind) { return static_get_b(game::DebrisTypes)[kind]; }

    // An instance made by the manager at a depth, with variables.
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

    std::vector<int32_t> Ids(const Value& list)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list.ArrayLength(); ++i) out.push_back(static_cast<int32_t>(Value(list[i]).Int()));
        return out;
    }

    bool Playing(const kit::SoundAsset& s)
    {
        bool on = false;
        OnManager([&] { on = audio_is_playing(s).Truth(); });
        return on;
    }

    // The room's instance with the id, destroyed or not (until the flush
    // takes it out of the room).
    static CInstance* EvenDoomed(int32_t id)
    {
        for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
             link = link->next) {
            if (link->instance->m_ID == id) return link->instance;
        }
        return nullptr;
    }

    // Free pixels between the instance and obj_solid below it (or to its
    // right), as place_meeting sees them; 40 when there is none that near.
    double FreePixels(int32_t id, bool below)
    {
        double free = 40;
        OnManager([&] {
            with(instance_ref(id), [&] {
                for (int d = 1; d <= 40; ++d) {
                    const Value hit = below ? place_meeting(x, Value(y) + d, game::obj_solid)
                                            : place_meeting(Value(x) + d, y, game::obj_solid);
                    if (hit.Truth()) {
                        free = d - 1;
                        return;
                    }
                }
            });
        });
        return free;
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

    View view_;

private:
    std::vector<int32_t> ids_;
    bool booted_ = false;
};

// ---- the generator ---------------------------------------------------------------------------

TEST_F(DebrisTest, FansKindsDefaultsAndBadArguments)
{
    ASSERT_TRUE(Boot());

    // The fans of createCone against the model: one step short of the far
    // edge, centred on 90 unless told.
    struct ConeCase {
        double width, count;
        double center; // NAN: left out
    };
    const ConeCase cones[] = {{120, 8, NAN}, {80, 11, NAN}, {90, 3, 0}, {40, 0, NAN}};
    for (const ConeCase& c : cones) {
        std::vector<std::string> args = {"cone", ShownNumber(c.width), ShownNumber(c.count)};
        if (!std::isnan(c.center)) args.push_back(ShownNumber(c.center));
        const auto expected = Rows(RunDebrisModel(args));
        std::vector<double> got;
        OnManager([&] {
            const Value fan = std::isnan(c.center) ? game::createCone(c.width, c.count)
                                                   : game::createCone(c.width, c.count, c.center);
            for (int32_t i = 0; i < fan.ArrayLength(); ++i) got.push_back(Value(fan[i]).Real());
        });
        ASSERT_EQ(got.size(), expected.size()) << c.width << "/" << c.count;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i][0], 1e-9) << c.width << "/" << c.count;
    }

    // Each kind's pieces: how many, of which object, in the order of its
    // angles, from a point in the middle of the view.
    struct KindCase {
        const Var& kind;
        const kit::ObjectAsset& object;
        int count;
    };
    const KindCase kinds[] = {
        {ImpactDebris, game::obj_impact, 4},      {RockDebris, game::obj_rocks, 5},
        {DigDebris, game::obj_rocks, 5},          {MetalDebris, game::obj_metal, 5},
        {SlimeDebris, game::obj_slime_glob, 5},   {WaterDebris1, game::obj_water_node, 8},
        {WaterDebris2, game::obj_water_node, 11}, {SlimeLiquidDebris, game::obj_slime_node, 8},
        {WoodDebris, game::obj_wood, 5},
    };
    for (const KindCase& k : kinds) {
        std::vector<int32_t> objects;
        OnManager([&] {
            const Value made = Kind(k.kind)[CreateSilentAt](view_.cx(), view_.cy(), -10);
            for (int32_t i = 0; i < made.ArrayLength(); ++i) objects.push_back(Value(made[i])[object_index].get().Int());
        });
        EXPECT_EQ(objects, std::vector<int32_t>(static_cast<size_t>(k.count), k.object.index)) << k.kind.name();
    }

    // The liquid nodes take their speeds as their own fields, the damping as
    // a multiplier: WaterDebris1 and 2 against the model's fans and speeds.
    struct NodeCase {
        const Var& kind;
        double width, count, speed, keep;
    };
    for (const NodeCase& n : {NodeCase{WaterDebris1, 120, 8, 4, 0.95}, NodeCase{WaterDebris2, 80, 11, 7, 0.86}}) {
        const auto fan = Rows(RunDebrisModel({"cone", ShownNumber(n.width), ShownNumber(n.count)}));
        OnManager([&] {
            const Value made = Kind(n.kind)[CreateSilentAt](view_.cx(), view_.cy(), -10);
            ASSERT_EQ(made.ArrayLength(), static_cast<int32_t>(fan.size()));
            for (int32_t i = 0; i < made.ArrayLength(); ++i) {
                const Value node = made[i];
                const double a = fan[static_cast<size_t>(i)][0] * M_PI / 180;
                EXPECT_NEAR(Value(node[fhspd]).Real(), n.speed * std::cos(a), 1e-5) << n.kind.name() << " " << i;
                EXPECT_NEAR(Value(node[fvspd]).Real(), -n.speed * std::sin(a), 1e-5) << n.kind.name() << " " << i;
                EXPECT_NEAR(Value(node[fdamping]).Real(), n.keep, 1e-9) << n.kind.name();
            }
        });
    }

    // The damping defaults to 0.05 when left out or undefined; a speed
    // override throws with its own speed and gives nothing back.
    OnManager([&] {
        const Value up = ConstArray(90);
        const Value omitted = New(game::DebrisGenerator, game::obj_water_node, "splash"_s, up, 3);
        const Value undefined_damping = New(game::DebrisGenerator, game::obj_water_node, "splash"_s, up, 3, undefined);
        const Value given = New(game::DebrisGenerator, game::obj_water_node, "splash"_s, up, 3, 0.2);
        EXPECT_NEAR(Value(Value(omitted[CreateSilentAt](0, 0, 0))[0])[fdamping].get().Real(), 0.95, 1e-9);
        EXPECT_NEAR(Value(Value(undefined_damping[CreateSilentAt](0, 0, 0))[0])[fdamping].get().Real(), 0.95, 1e-9);
        EXPECT_NEAR(Value(Value(given[CreateSilentAt](0, 0, 0))[0])[fdamping].get().Real(), 0.8, 1e-9);
        const double before = instance_number_b(game::obj_water_node).Real();
        EXPECT_TRUE(Value(given[CreateSilentWithSpeedOverride](0, 0, 0, 9)).IsUndefined());
        EXPECT_EQ(instance_number_b(game::obj_water_node).Real(), before + 1);
    });

    // Every call returns its own array: a later call leaves the earlier
    // result as it was.
    OnManager([&] {
        const Value first = Kind(WoodDebris)[CreateSilentAt](view_.cx(), view_.cy(), -10);
        const Value second = Kind(ImpactDebris)[CreateSilentAt](view_.cx(), view_.cy(), -10);
        EXPECT_EQ(first.ArrayLength(), 5);
        EXPECT_EQ(second.ArrayLength(), 4);
        EXPECT_EQ(Value(first[0])[object_index].get().Int(), game::obj_wood.index);
    });

    // Angles that are not an array make nothing and give an empty array.
    OnManager([&] {
        const Value none = New(game::DebrisGenerator, game::obj_wood, "destruction"_s, 5, 6);
        const double before = instance_number_b(game::obj_wood).Real();
        const Value made = none[CreateAt](view_.cx(), view_.cy(), -10);
        EXPECT_EQ(made.ArrayLength(), 0);
        EXPECT_EQ(instance_number_b(game::obj_wood).Real(), before);
    });

    // An object that does not exist and variables that are not a struct are
    // the engine's errors, reported, not crashes.
    const std::string bad_object = RunOn(Manager(), [&] {
        New(game::DebrisGenerator, 9999, "destruction"_s, ConstArray(90), 6)[CreateAt](0, 0, 0);
    });
    EXPECT_NE(bad_object, "");
    const std::string bad_vars = RunOn(Manager(), [&] { Kind(WoodDebris)[CreateAt](view_.cx(), view_.cy(), -10, 5); });
    EXPECT_NE(bad_vars.find("struct"), std::string::npos) << bad_vars;

    // A burst wholly outside the view whose pieces drop themselves in their
    // Create gives an empty list, without an error.
    OnManager([&] {
        const Value made = Kind(WoodDebris)[CreateAt](view_.x - 500, view_.y - 500, -10);
        EXPECT_EQ(made.ArrayLength(), 0);
    });
}

TEST_F(DebrisTest, WoodBurstFollowsTheModelAndSoundsOnlyInTheView)
{
    ASSERT_TRUE(Boot());
    std::vector<int32_t> pieces;
    const double ox = view_.cx(), oy = view_.cy();
    OnManager([&] { pieces = Ids(Kind(WoodDebris)[CreateAt](ox, oy, -10)); });
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_TRUE(Playing(game::snd_destruction));

    // Thrown along 135, 112.5, 90, 67.5 and 45 degrees at 6 px per frame,
    // damped by 0.05, while each piece's own gravity of 0.3 pulls it down.
    const int frames = 12;
    const double fan[] = {135, 112.5, 90, 67.5, 45};
    std::vector<std::string> args = {"burst", "6", "0.05", "0.3", std::to_string(frames)};
    for (double a : fan) args.push_back(ShownNumber(a));
    const auto model = Rows(RunDebrisModel(args));
    ASSERT_EQ(model.size(), 5u * frames);
    for (int f = 1; f <= frames; ++f) {
        ASSERT_TRUE(RunFrames(1));
        for (size_t p = 0; p < pieces.size(); ++p) {
            const auto& row = model[p * frames + static_cast<size_t>(f - 1)];
            EXPECT_NEAR(Read(pieces[p], x) - ox, row[2], 1e-4) << "piece " << p << " frame " << f;
            EXPECT_NEAR(Read(pieces[p], y) - oy, row[3], 1e-4) << "piece " << p << " frame " << f;
        }
        if (f == 1) {
            EXPECT_NEAR(Read(pieces[0], x) - ox, -4.2426, 1e-4);
        }
    }

    // ImpactDebris throws its four impacts into all four quadrants: down as
    // well as up.
    std::vector<int32_t> impacts;
    OnManager([&] { impacts = Ids(Kind(ImpactDebris)[CreateSilentAt](ox, oy, -10)); });
    ASSERT_EQ(impacts.size(), 4u);
    const auto impact_model = Rows(RunDebrisModel({"burst", "1.2", "0.05", "0", "1", "45", "135", "225", "315"}));
    ASSERT_TRUE(RunFrames(1));
    for (size_t p = 0; p < impacts.size(); ++p) {
        EXPECT_NEAR(Read(impacts[p], x) - ox, impact_model[p][2], 1e-4) << "impact " << p;
        EXPECT_NEAR(Read(impacts[p], y) - oy, impact_model[p][3], 1e-4) << "impact " << p;
    }

    // The sound plays for a point in the view, its edges included, and not
    // for one a pixel outside, where the pieces are made all the same.
    struct SoundCase {
        const char* what;
        const Var& kind;
        const Var& method;
        double px, py;
        const kit::SoundAsset& sound;
        bool plays;
    };
    const SoundCase cases[] = {
        {"a pixel left of the view", DigDebris, CreateAt, view_.x - 1, view_.cy(), game::snd_digdive, false},
        {"the view's bottom right corner", ImpactDebris, CreateAt, view_.x + view_.w, view_.y + view_.h,
         game::snd_impact, true},
        {"silent, in the view", WaterDebris1, CreateSilentAt, view_.cx(), view_.cy(), game::snd_splash, false},
    };
    for (const SoundCase& c : cases) {
        int32_t count = 0;
        OnManager([&] { count = Value(Kind(c.kind)[c.method](c.px, c.py, -10)).ArrayLength(); });
        EXPECT_GT(count, 0) << c.what;
        EXPECT_EQ(Playing(c.sound), c.plays) << c.what;
    }

    // A kaboom starts its three sounds even off camera.
    OnManager([&] { audio_stop_all_b(); });
    const int32_t kaboom = Make(game::obj_kaboom, view_.x - 400, view_.y - 400);
    EXPECT_TRUE(Exists(kaboom));
    for (const kit::SoundAsset* s : {&game::snd_destruction, &game::snd_impact, &game::snd_cannon})
        EXPECT_TRUE(Playing(*s)) << s->index;
}

// ---- the solid pieces ------------------------------------------------------------------------

TEST_F(DebrisTest, PiecesHitFloorsAndWallsVanishAndCull)
{
    ASSERT_TRUE(Boot());
    // Floor and wall hits of one update, on an obj_metal that ignores the
    // camera, far from anything else: the nudge stops a pixel short of the
    // solid or after ten pixels, a floor hit uses a bounce, a wall hit does
    // not.
    struct HitCase {
        const char* what;
        double hspd, vspd;
        bool floor;   // the solid lies below, else to the right
        double gap;   // free pixels between the piece's box and the solid
        double nudge; // pixels the nudge moves
        double bounces;
    };
    const HitCase hits[] = {
        {"floor 5 px below at 12 px per update", 0, 12, true, 5, 5, 2},
        {"floor 15 px below at 20 px per update", 0, 20, true, 15, 10, 2},
        {"wall 3 px right at 6 px per update", 6, 0, false, 3, 3, 3},
    };
    double across = 3000;
    for (const HitCase& c : hits) {
        across += 200;
        const int32_t piece = Make(game::obj_metal, across, 3000, Struct({{ignore_cull_test, true}}));
        ASSERT_TRUE(Exists(piece)) << c.what;
        const double x0 = Read(piece, x), y0 = Read(piece, y);
        // obj_solid is 16 x 16 about its centre; the engine's own collision
        // tells the free pixels, and the solid is moved to leave c.gap.
        const double edge = c.floor ? Read(piece, bbox_bottom) : Read(piece, bbox_right);
        const int32_t solid = c.floor ? Make(game::obj_solid, x0, edge + 1 + c.gap + 8)
                                      : Make(game::obj_solid, edge + 1 + c.gap + 8, y0);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const double free = FreePixels(piece, c.floor);
            if (free == c.gap) break;
            OnManager([&] {
                const Value s = instance_ref(solid);
                const Var& axis = c.floor ? y : x;
                s[axis] = s[axis] + (c.gap - free);
            });
        }
        ASSERT_EQ(FreePixels(piece, c.floor), c.gap) << c.what;
        OnManager([&] {
            with(instance_ref(piece), [&] {
                hspd = c.hspd;
                vspd = c.vspd;
                Update();
            });
        });
        if (c.floor) {
            const double turned = -c.vspd / 1.7;
            EXPECT_NEAR(Read(piece, y), y0 + c.nudge + turned, 1e-3) << c.what;
            EXPECT_NEAR(Read(piece, vspd), turned + 0.4, 1e-9) << c.what;
            EXPECT_NEAR(Read(piece, x), x0, 1e-3) << c.what;
        } else {
            const double turned = -c.hspd / 2;
            EXPECT_NEAR(Read(piece, x), x0 + c.nudge + turned, 1e-3) << c.what;
            EXPECT_NEAR(Read(piece, hspd), turned * 0.995, 1e-9) << c.what;
        }
        EXPECT_EQ(Read(piece, bounce), c.bounces) << c.what;
    }

    // The bounce sound: a floor hit sounds, but not once the piece vanishes.
    struct SoundCase {
        const char* what;
        bool vanishing, plays;
    };
    const SoundCase sounds[] = {
        {"a first hit", false, true},
        {"a hit of a vanishing piece", true, false},
    };
    for (const SoundCase& c : sounds) {
        across += 200;
        OnManager([&] { audio_stop_all_b(); });
        const int32_t piece = Make(game::obj_metal, across, 3000, Struct({{ignore_cull_test, true}}));
        Make(game::obj_solid, across, Read(piece, bbox_bottom) + 9);
        OnManager([&] {
            with(instance_ref(piece), [&] {
                if (c.vanishing) stpsnd = true;
                vspd = 3;
                Update();
            });
        });
        EXPECT_EQ(Playing(game::snd_d_bounce), c.plays) << c.what;
        EXPECT_EQ(Read(piece, bounce), 2) << c.what;
    }

    // Spawn cull and overlap: wood and rocks made wholly outside the view
    // are dropped at once, obj_metal only unless it ignores the camera; a
    // piece made inside a solid is destroyed but finishes its Create.
    struct CullCase {
        const kit::ObjectAsset& object;
        bool ignore_camera;
        bool survives;
    };
    const CullCase culls[] = {
        {game::obj_wood, false, false},  {game::obj_rocks, false, false}, {game::obj_metal, false, false},
        {game::obj_metal, true, true},   {game::obj_wood, true, false},
    };
    for (const CullCase& c : culls) {
        across += 200;
        const int32_t piece = c.ignore_camera ? Make(c.object, across, 3000, Struct({{ignore_cull_test, true}}))
                                              : Make(c.object, across, 3000);
        EXPECT_EQ(Exists(piece), c.survives) << c.object.index << " ignoring the camera: " << c.ignore_camera;
    }
    Make(game::obj_solid, view_.cx() - 40, view_.cy());
    bool finished = false;
    int32_t inside = -1;
    OnManager([&] {
        const Value i = instance_create_depth(view_.cx() - 40, view_.cy(), -10, game::obj_wood);
        inside = static_cast<int32_t>(i.Int());
        CInstance* doomed = EvenDoomed(inside);
        finished = doomed != nullptr && Number(doomed, "bounce") == 4 && Number(doomed, "grav") == 0.3 &&
                   Number(doomed, "yscale") == 1;
    });
    EXPECT_TRUE(finished);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Exists(inside));
    const int32_t ignoring = Make(game::obj_metal, view_.cx() - 40, view_.cy(), Struct({{ignore_cull_test, true}}));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Exists(ignoring)) << "an obj_metal that ignores the camera skips the overlap test too";
    OnManager([&] { instance_destroy(instance_ref(ignoring)); });

    // obj_rocks on a floor in the view: two floor hits start its vanishing,
    // at 90 % and 81 % of its scale in that update; it is gone after its
    // 110th vanishing update.
    const int vanishing_updates = static_cast<int>(Rows(RunDebrisModel({"vanish"}))[0][0]);
    const double rx = view_.cx() + 60, ry = view_.cy() - 20;
    const int32_t rock = Make(game::obj_rocks, rx, ry);
    ASSERT_TRUE(Exists(rock));
    for (double fx = rx - 32; fx <= rx + 32; fx += 16) Make(game::obj_solid, fx, Read(rock, bbox_bottom) + 30);
    int first_vanishing = -1;
    for (int f = 1; f <= 200 && first_vanishing < 0; ++f) {
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(Exists(rock)) << "frame " << f;
        if (Read(rock, bounce) <= 0) {
            first_vanishing = f;
            EXPECT_NEAR(Read(rock, xscale), 0.9, 1e-9);
            EXPECT_NEAR(Read(rock, yscale), 0.81, 1e-9);
            EXPECT_EQ(Read(rock, stpsnd), 1);
        }
    }
    ASSERT_GT(first_vanishing, 0);
    ASSERT_TRUE(RunFrames(vanishing_updates - 2));
    EXPECT_TRUE(Exists(rock)) << "after " << vanishing_updates - 1 << " vanishing updates";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Exists(rock)) << "after " << vanishing_updates << " vanishing updates";
}

// ---- the puffs -------------------------------------------------------------------------------

TEST_F(DebrisTest, PuffsEndByTheirRulesDriftPoseAndTint)
{
    ASSERT_TRUE(Boot());
    struct EndCase {
        const kit::ObjectAsset& object;
        const char* rule;
        double ispeed;
        double pause;
    };
    const EndCase ends[] = {
        {game::obj_dust, "wrap", 0.2, 0},   {game::obj_dust, "wrap", 0.2, 3},  {game::obj_dust_small, "wrap", 0.4, 0},
        {game::obj_smoke, "wrap", 0.2, 0},  {game::obj_impact, "wrap", 0.2, 0}, {game::obj_kaboom, "last", 0.9, 0},
        {game::obj_slime, "last", 0.05, 0}, {game::obj_splash, "five", 0.2, 0},
    };
    for (const EndCase& c : ends) {
        const int32_t puff = Make(c.object, view_.cx(), view_.cy());
        ASSERT_TRUE(Exists(puff)) << c.object.index;
        int32_t frames = 0;
        OnManager([&] {
            const Value p = instance_ref(puff);
            frames = static_cast<int32_t>(sprite_get_number(p[sprite_index]).Real());
            if (c.pause > 0) p[pause_frames] = c.pause;
        });
        const std::string expected =
            RunDebrisModel({"puff", c.rule, std::to_string(frames), ShownNumber(c.ispeed), ShownNumber(c.pause)});
        EXPECT_EQ(FramesUntilGone(puff), std::stoi(expected)) << c.object.index << " held " << c.pause;
    }

    // Dust, small dust, smoke and impact wholly off camera are dropped in
    // their Create; kaboom, slime and splash stay.
    struct CameraCase {
        const kit::ObjectAsset& object;
        bool dropped;
    };
    const CameraCase cameras[] = {{game::obj_dust, true},   {game::obj_dust_small, true}, {game::obj_smoke, true},
                                  {game::obj_impact, true}, {game::obj_kaboom, false},    {game::obj_slime, false},
                                  {game::obj_splash, false}};
    for (const CameraCase& c : cameras) {
        const int32_t puff = Make(c.object, view_.x - 300, view_.y - 300);
        EXPECT_EQ(Exists(puff), !c.dropped) << c.object.index;
    }

    // A smoke drifts 1 px left and 0.8 px up per update.
    const int32_t smoke = Make(game::obj_smoke, view_.cx(), view_.cy());
    ASSERT_TRUE(RunFrames(5));
    EXPECT_NEAR(Read(smoke, x), view_.cx() - 5, 1e-3);
    EXPECT_NEAR(Read(smoke, y), view_.cy() - 4, 1e-3);

    // A slime's random pose: an angle below 360, one scale for both axes
    // between 0.6 and 1.4.
    for (int i = 0; i < 5; ++i) {
        const int32_t slime = Make(game::obj_slime, view_.cx(), view_.cy());
        const double angle = Read(slime, image_angle), sx = Read(slime, image_xscale);
        EXPECT_TRUE(angle >= 0 && angle < 360) << angle;
        EXPECT_TRUE(sx >= 0.6 && sx <= 1.4) << sx;
        EXPECT_EQ(Read(slime, image_yscale), sx);
    }

    // A splash over slime is slime-green: its test box reaches 4 px to
    // either side, 8 px above and 12 px below.
    struct TintCase {
        const char* what;
        double pool_dx, pool_dy; // the pool's centre from the splash; its box is 16 x 16
        bool green;
    };
    const TintCase tints[] = {
        {"on the pool", 0, 0, true},
        {"pool box 10 px below", 0, 10 + 8, true},
        {"pool box 13 px below", 0, 13 + 8, false},
        {"pool box 6 px above", 0, -(6 + 8), true},
        {"pool box 10 px above", 0, -(10 + 8), false},
        {"pool box 6 px right", 6 + 8, 0, false},
    };
    double across = view_.x + 20;
    for (const TintCase& c : tints) {
        across += 30;
        const double sx = across, sy = view_.cy();
        OnManager([&] {
            const Value pool = instance_create_depth(sx + c.pool_dx, sy + c.pool_dy, 0, game::obj_slime_pool);
            pool[sprite_index] = game::spr_solid;
        });
        const int32_t splash = Make(game::obj_splash, sx, sy);
        EXPECT_EQ(Read(splash, image_blend) == 1234572, c.green) << c.what;
        OnManager([&] { instance_destroy(game::obj_slime_pool); });
    }
}

TEST_F(DebrisTest, DrawsPutABlackHalfTransparentShadowUnderThePiece)
{
    ASSERT_TRUE(Boot());
    using DrawEvent = void (*)(CInstance*, CInstance*);
    struct DrawCase {
        const kit::ObjectAsset& object;
        DrawEvent draw;
        const char* scale_from; // "gum": xscale x xgum, "scale": xscale, "image": image_xscale
        bool shadow_turns;
        bool shadow;
    };
    const DrawCase draws[] = {
        {game::obj_metal, qvl_Object_obj_metal_Draw_0, "gum", false, true},  {game::obj_wood, qvl_Object_obj_wood_Draw_0, "scale", false, true},
        {game::obj_rocks, qvl_Object_obj_rocks_Draw_0, "scale", false, true}, {game::obj_dust, qvl_Object_obj_dust_Draw_0, "image", false, true},
        {game::obj_impact, qvl_Object_obj_impact_Draw_0, "image", true, true}, {game::obj_slime, qvl_Object_obj_slime_Draw_0, "image", false, true},
        {game::obj_splash, qvl_Object_obj_splash_Draw_0, "image", false, false},
    };
    for (const DrawCase& c : draws) {
        const double px = view_.cx(), py = view_.cy();
        const int32_t inst = Make(c.object, px, py);
        ASSERT_TRUE(Exists(inst)) << c.object.index;
        double expected_scale = 0;
        const std::string scale_from = c.scale_from;
        OnManager([&] {
            with(instance_ref(inst), [&] {
                xscale = 0.5;
                yscale = 0.5;
                xgum = 2;
                ygum = 2;
                image_xscale = 1.5;
                image_yscale = 1.5;
                image_angle = 30;
                iangle = 40;
                image_blend = 255;
                image_alpha = 0.25;
            });
        });
        expected_scale = scale_from == "gum" ? 1.0 : scale_from == "scale" ? 0.5 : 1.5;
        const double turned = scale_from == "image" ? 30 : 40;
        std::vector<game_test::ShaderRecorder::Call> calls;
        {
            game_test::ShaderRecorder recorder({"draw_sprite_ext"});
            CInstance* self = InstanceById(inst);
            ASSERT_NE(self, nullptr);
            c.draw(self, self);
            calls = recorder.Calls();
        }
        ASSERT_EQ(calls.size(), c.shadow ? 2u : 1u) << c.object.index;
        const auto& piece = calls.back().values;
        ASSERT_EQ(piece.size(), 9u);
        EXPECT_EQ(piece[2], px);
        EXPECT_EQ(piece[4], expected_scale) << c.object.index;
        EXPECT_EQ(piece[6], turned) << c.object.index;
        EXPECT_EQ(piece[7], 255);
        EXPECT_EQ(piece[8], 0.25);
        if (!c.shadow) continue;
        const auto& shadow = calls.front().values;
        ASSERT_EQ(shadow.size(), 9u);
        EXPECT_EQ(shadow[2], px + 2);
        EXPECT_EQ(shadow[3], py + 2);
        EXPECT_EQ(shadow[4], expected_scale) << c.object.index;
        EXPECT_EQ(shadow[6], c.shadow_turns ? 30 : 0) << c.object.index;
        EXPECT_EQ(shadow[7], 0);
        EXPECT_EQ(shadow[8], 0.5);
    }
    // The draws above ran outside a frame; a frame sends their batch on
    // while the game's textures are still loaded.
    ASSERT_TRUE(RunFrames(1));
}

} // namespace

} // namespace debris_test
