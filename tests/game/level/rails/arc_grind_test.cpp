// The arc grind frame by frame against the rails model: a ground-pound
// catch onto a bowl and a swing in it (crawl, slope cap, reversals), a loop
// crossed onto a straight rail, a hand-over from a straight rail and on
// past a piece's end, run-outs both ways and flings with and without a
// lock. Then the state's own edges the model leaves out: walls, jumps,
// hanging, a piece destroyed, dust; the clean-up off a piece; and the gates
// of the ground-pound catch.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "tests/game/level/rails/RailGame.h"

namespace rails_test {
namespace arc_grind {

using namespace kit;
namespace R = game::level::rails;

Var image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, ispeed{"ispeed"}, my_hitbox{"my_hitbox"};
Builtin instance_number{"instance_number"}, array_length_b{"array_length"}, array_pop{"array_pop"};
Var combo_v{"combo"}, update_v{"Update"}, pause_frames_v{"pause_frames"};

// Turns each word into a number, with NaN for a word that is not one, so the count and the
// positions stay those of the line. The state name at the end of a frame line becomes such a NaN,
// and ExpectLine leaves it out of the numeric comparison.
std::vector<double> Numbers(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string w; in >> w;) {
        try {
            v.push_back(std::stod(w));
        } catch (...) {
            v.push_back(NAN);
        }
    }
    return v;
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> v;
    for (std::string w; in >> w;) v.push_back(w);
    return v;
}

// Holds the helpers that the suites of both namespaces share. PlaceScene builds a scene from the
// model's text, RailUpdate lets a rail catch the player, Line and ExpectLine compare one frame
// with the model, and Ride skips the catch and starts the player on a rail.
class ArcGrindTestBase : public RailGame {
protected:
    // Places the model's scene; the rails in its order and the player.
    std::vector<CInstance*> PlaceScene(const std::vector<std::string>& model, CInstance*& player, std::string& catch_kind)
    {
        std::vector<CInstance*> rails;
        for (const std::string& l : model) {
            const std::vector<std::string> w = Words(l);
            if (w.empty()) continue;
            // A rail line reads: rail, x, y, angle, sweep, radius, x scale, and from word 7 on any
            // number of key=value parameters. Those go through the Before list so that the rail's
            // Create already sees them.
            if (w[0] == "rail") {
                Before extra;
                for (size_t i = 7; i < w.size(); ++i) {
                    const size_t eq = w[i].find('=');
                    const std::string key = w[i].substr(0, eq);
                    const double value = std::stod(w[i].substr(eq + 1));
                    const Var* var = key == "rail_accel"   ? &R::rail_accel
                                     : key == "slope_grav" ? &R::slope_grav
                                     : key == "top_speed"  ? &R::top_speed
                                     : key == "lock"       ? &R::lock
                                                           : nullptr;
                    // An unknown key fails the test instead of being passed over, since the game
                    // would otherwise ride with other parameters than the model.
                    EXPECT_NE(var, nullptr) << key;
                    if (var) extra.push_back({var, value});
                }
                rails.push_back(Arc(std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), std::stod(w[4]),
                                    std::stod(w[5]), std::stod(w[6]), extra));
            } else if (w[0] == "player") {
                // A player line reads: player, x, y, hspd, vspd, facing, kind of catch. The kind
                // picks the state the player is caught from: gp means the ground pound, anything
                // else the straight grind.
                player = MakePlayer(std::stod(w[1]), std::stod(w[2]));
                const double h = std::stod(w[3]), v = std::stod(w[4]), s = std::stod(w[5]);
                catch_kind = w[6];
                On(player, [&] {
                    R::hspd = h;
                    R::vspd = v;
                    R::xscale = s;
                    R::iindex = 0;
                    ispeed = 0.25;
                    R::timr = 0;
                    R::state = catch_kind == "gp" ? Value(game::actor_state_ground_pound)
                                                  : Value(game::actor_state_grind);
                });
            }
        }
        return rails;
    }

    // The rail's main update once, with the player as it stands; then the
    // ground-pound callback it queued, as the game manager runs it.
    void RailUpdate(CInstance* rail)
    {
        On(rail, [] { game::anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(); });
        // The list is popped from its end until it is empty, so a callback that queues another has
        // that one run here too. One left behind would act in a later update, on a player it was
        // not meant for.
        OnManager([] {
            const Value list = R::hitbox_update_cbs;
            while (array_length_b(list).Real() > 0) {
                const Value cb = array_pop(list);
                cb();
            }
        });
    }

    // Writes one frame in the model's layout: rail_t, rail_spd, rail_dir, x, y, iangle, hspd,
    // vspd, the index of the ridden rail and the state name. ExpectLine matches the fields by
    // position, so a change of order here needs the same change in the model.
    std::string Line(CInstance* p, const std::vector<CInstance*>& rails)
    {
        std::ostringstream out;
        On(p, [&] {
            // Instance ids belong to the running game, so the ridden rail is given by its place in
            // the scene's order instead. It stays -1 when the player rides none of them, as after
            // a fling.
            int index = -1;
            const Value r = R::torv_rail;
            for (size_t i = 0; i < rails.size(); ++i) {
                if (r == Value(integer(rails[i]->m_ID))) index = static_cast<int>(i);
            }
            char buf[256];
            std::snprintf(buf, sizeof buf, "%.6f %.6f %d %.6f %.6f %.6f %.6f %.6f %d", Value(R::rail_t).Real(),
                          Value(R::rail_spd).Real(), Value(R::rail_dir).Int(), Value(R::x).Real(),
                          Value(R::y).Real(), Value(R::iangle).Real(), Value(R::hspd).Real(), Value(R::vspd).Real(),
                          index);
            out << buf;
        });
        return out.str() + " " + StateName(p);
    }

    // A player riding the rail from t at the speed, past its mount frames.
    CInstance* Ride(CInstance* rail, double t, double speed, int dir, bool swole = false)
    {
        CInstance* p = MakePlayer(0, 0);
        On(p, [&] {
            R::torv_rail = integer(rail->m_ID);
            R::rail_t = t;
            R::rail_dir = dir;
            R::rail_spd = speed;
            R::loop_me = true;
            R::iindex = 5;
            R::timr = 0;
            R::rail_od = 0;
            R::rail_prev = noone;
            R::is_swole = swole;
            R::state = Value(game::actor_state_grind_torv);
            // The rail's at(t) works out the point for t and keeps it on the rail. RideX and RideY
            // are handed the rail alone, without t, so they have to be asked after it; the other
            // way round the player would be put at whatever point was worked out last.
            Value(integer(rail->m_ID))[R::at](t);
            R::x = R::RideX(integer(rail->m_ID));
            R::y = R::RideY(integer(rail->m_ID));
        });
        return p;
    }

    void ExpectLine(const std::string& game, const std::string& model, const std::string& where)
    {
        // The size check comes first so that m[i] stays in range. The last field is the state
        // name, NaN on both sides, so the loop stops one short of it and the names are compared as
        // text. The tolerance of 1e-4 leaves room for the six decimals both sides are printed
        // with.
        const std::vector<double> g = Numbers(game), m = Numbers(model);
        ASSERT_EQ(g.size(), m.size()) << where << "\n game  " << game << "\n model " << model;
        for (size_t i = 0; i + 1 < g.size(); ++i) {
            EXPECT_NEAR(g[i], m[i], 1e-4) << where << " field " << i << "\n game  " << game << "\n model " << model;
        }
        EXPECT_EQ(Words(game).back(), Words(model).back()) << where;
    }
};

class ArcGrindTest : public ArcGrindTestBase {};

// The model's text holds the layout of a scene, a caught line with the expected catch, and then
// one line for each frame. The game gets the same layout, catches the player in one rail update
// and is stepped once for each remaining line.
TEST_F(ArcGrindTest, RidesFrameByFrameAsTheModelDoes)
{
    const struct {
        const char* scene;
        int frames;
        const char* shows;
    } scenes[] = {
        {"bowl", 200, "the crawl, the climb, the run-out and a fling with lock 0"},
        {"swing", 300, "the slope cap at 2 x top and reversals"},
        {"loop", 200, "a crossing from the loop onto the straight rail"},
        {"line", 200, "a hand-over from a straight rail and one 2 px past a piece's end"},
        {"line_lock", 200, "a fling with lock 20 into the bumped state"},
        {"back", 200, "the run-out to -5.5 backwards"},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.scene);
        const std::vector<std::string> model = ModelLines(s.scene, s.frames);
        // Without output from the model there would be no rails, and rails[0] below would read
        // from an empty list.
        ASSERT_GT(model.size(), 3u);
        CInstance* p = nullptr;
        std::string kind;
        const std::vector<CInstance*> rails = PlaceScene(model, p, kind);
        ASSERT_NE(p, nullptr);
        RailUpdate(rails[0]);
        size_t at = 0;
        while (at < model.size() && model[at].rfind("caught", 0) != 0) ++at;
        ASSERT_LT(at, model.size());
        // The word caught and its space take seven characters. The numbers after them are rail_t,
        // rail_dir, rail_spd, x and y, in that order.
        const std::vector<double> caught = Numbers(model[at].substr(7));
        EXPECT_EQ(StateName(p), "grind_torv") << s.shows;
        EXPECT_NEAR(Get(p, R::rail_t), caught[0], 1e-4);
        EXPECT_EQ(Get(p, R::rail_dir), caught[1]);
        EXPECT_NEAR(Get(p, R::rail_spd), caught[2], 1e-4);
        EXPECT_NEAR(Get(p, R::x), caught[3], 1e-4);
        EXPECT_NEAR(Get(p, R::y), caught[4], 1e-4);
        int frame = 0;
        for (size_t i = at + 1; i < model.size(); ++i) {
            ++frame;
            Step(p);
            ExpectLine(Line(p, rails), model[i], std::string(s.scene) + " frame " + std::to_string(frame));
            // Each frame starts from the result of the one before, so once a frame differs the
            // later ones would only repeat the difference.
            if (HasFailure()) break;
        }
        Clear();
    }
}

// A scale of 4 makes a straight rail 64 px long, so 64 + 6.4 puts the rider 6.4 px out past its
// end, where the next step flings it. It rides at 4, the default top speed, and so gets the full
// fling: hspd 6 along the eastward rail and vspd -4.
TEST_F(ArcGrindTest, TheDefaultFlingAtTopSpeedIsSixAlongAndFourUp)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* p = Ride(rail, 64 + 6.4, 4, 1);
    Step(p);
    EXPECT_EQ(StateName(p), "normal");
    EXPECT_NEAR(Get(p, R::hspd), 6, 1e-3);
    EXPECT_NEAR(Get(p, R::vspd), -4, 1e-3);
    EXPECT_EQ(Get(p, R::iangle), 0);
}

// The fling is scaled by the speed against the top speed, and a top speed of 0 leaves no ratio to
// take. This rider barely moves, at 0.05, yet has to leave with the same 6 and -4 as one at full
// speed.
TEST_F(ArcGrindTest, AZeroTopSpeedFlingsAtFullStrengthInsteadOfNoNumber)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4, {{&R::top_speed, 0}});
    CInstance* p = Ride(rail, 64 + 6.6, 0.05, 1);
    Step(p);
    EXPECT_EQ(StateName(p), "normal");
    EXPECT_FALSE(std::isnan(Get(p, R::hspd)));
    EXPECT_NEAR(Get(p, R::hspd), 6, 1e-3);
    EXPECT_NEAR(Get(p, R::vspd), -4, 1e-3);
}

class RidingTest : public ArcGrindTest {};

TEST_F(RidingTest, AWallAheadTurnsTheNormalFormBackAtHalfSpeedWithoutMovingIt)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 12);
    // A wall across the rider's path 40 px along.
    Place(game::obj_solid, 100 + 40 + 12 + 8, kSky - 22, {{&image_yscale, 2}});
    CInstance* p = Ride(rail, 30, 4, 1);
    // x0 is taken again before each step, so after the loop it holds the place the turning frame
    // started from. The limit of ten frames ends the loop if the rider never turns, and the
    // assertion after it then reports that.
    double x0 = Get(p, R::x);
    int frames = 0;
    while (Get(p, R::rail_dir) > 0 && frames < 10) {
        x0 = Get(p, R::x);
        Step(p);
        ++frames;
    }
    ASSERT_EQ(Get(p, R::rail_dir), -1) << "turned at the wall";
    EXPECT_EQ(Get(p, R::x), x0) << "the turning frame does not move";
    EXPECT_NEAR(Get(p, R::rail_spd), 2, 1e-9) << "top speed 4, halved";
    EXPECT_EQ(StateName(p), "grind_torv");
    // The swole form moves into the wall.
    CInstance* s = Ride(rail, 30, 4, 1, true);
    // The swole rider starts from the same t at the same speed and takes as many steps as the
    // normal one needed to turn. Its direction is still 1 after them, so the wall did not turn it
    // back.
    for (int i = 0; i < frames; ++i) Step(s);
    EXPECT_EQ(Get(s, R::rail_dir), 1);
}

TEST_F(RidingTest, JumpingOffPushesFromTheRailAndAttacksOnlyFromSpeedFour)
{
    // With top_speed 3 the riders are all above it and lose 0.05 before the jump is judged. So
    // 4.05 becomes 4 and attacks, while 3.99 + 0.05 = 4.04 becomes 3.99 and does not; the swole
    // rider at 4 jumps without an attack.
    const struct {
        double speed;
        bool swole, attack;
    } cases[] = {{4.05, false, true}, {3.99 + 0.05, false, false}, {4.05, true, false}};
    for (const auto& c : cases) {
        // Top speed is 4: a rider above it slows by 0.05 first.
        CInstance* rail = Arc(100, kSky, 0, 0, 48, 12, {{&R::top_speed, 3}});
        CInstance* p = Ride(rail, 30, c.speed, 1, c.swole);
        On(p, [] { R::j_jump_pressed = true; });
        Step(p);
        EXPECT_EQ(StateName(p), c.swole ? "swole_normal" : "normal");
        EXPECT_NEAR(Get(p, R::vspd), -4, 1e-6) << "the push up off a level rail";
        bool attack = false;
        // The attack is told by whether the player's hitbox instance exists after the step.
        On(p, [&] {
            const Value box = my_hitbox;
            attack = R::instance_exists(box).Truth();
        });
        EXPECT_EQ(attack, c.attack) << "speed " << c.speed - 0.05 << (c.swole ? " swole" : "");
    }
}

TEST_F(RidingTest, UnderTheRailARiderFallsOffBelowTheStickSpeed)
{
    // Heading west, the riding side faces down.
    CInstance* under = Arc(300, kSky, 180, 0, 48, 12, {{&R::rail_accel, 0}});
    // With rail_accel at 0 the rail does not speed the rider up, so the outcome hangs on the speed
    // given here: 1.9 is too slow to hold on upside down, 2.5 is enough.
    const struct {
        double speed;
        bool falls;
    } cases[] = {{1.9, true}, {2.5, false}};
    for (const auto& c : cases) {
        CInstance* p = Ride(under, 30, c.speed, 1);
        Step(p);
        EXPECT_EQ(StateName(p), c.falls ? "normal" : "grind_torv") << "speed " << c.speed;
    }
    // On the top side the stick speed never matters.
    CInstance* over = Arc(300, kSky + 200, 0, 0, 48, 12, {{&R::rail_accel, 0}});
    // At 0.5 this rider is far slower than the one that fell at 1.9, so its staying on shows that
    // the check looks at the side and not at the speed alone.
    CInstance* p = Ride(over, 30, 0.5, 1);
    Step(p);
    EXPECT_EQ(StateName(p), "grind_torv");
}

TEST_F(RidingTest, APieceDestroyedUnderTheRiderSendsItToItsNormalStateAtOnce)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 12);
    CInstance* p = Ride(rail, 30, 2, 1);
    // Starting from a frame other than 0 makes the reset visible. Had the state gone on to animate
    // after the clean-up, the value would have moved on and no longer be exactly 0.
    On(p, [] { R::iindex = 5.5; });
    // The id is read while the rail still exists, since its pointer must not be used once the
    // instance is destroyed.
    const int32_t id = rail->m_ID;
    OnManager([&] { R::instance_destroy(integer(id)); });
    Step(p);
    EXPECT_EQ(StateName(p), "normal");
    EXPECT_EQ(Get(p, R::iindex), 0) << "the clean-up resets the frame and no animation step follows";
    bool none = false;
    On(p, [&] { none = Value(R::torv_rail) == Value(noone) && Value(R::rail_in_water) == Value(noone); });
    EXPECT_TRUE(none);
    EXPECT_FALSE(Get(p, R::loop_me));
}

TEST_F(RidingTest, DustPuffsEverySixthFrameOnARail)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 30);
    CInstance* p = Ride(rail, 10, 1, 1);
    // Dust off the camera is dropped at once: the camera looks at the rail.
    OnManager([] {
        R::cam_x = 50;
        R::cam_y = -3000 - 72;
    });
    std::vector<int> puffs;
    for (int i = 1; i <= 13; ++i) {
        // Counting right before and right after the step ties a new puff to its frame. Thirteen
        // frames go one past the second puff, so a counter that failed to start again after frame
        // 12 would show up in frame 13.
        const double before = [&] {
            double n = 0;
            OnManager([&] { n = instance_number(game::obj_dust).Real(); });
            return n;
        }();
        Step(p);
        double after = 0;
        OnManager([&] { after = instance_number(game::obj_dust).Real(); });
        if (after > before) puffs.push_back(i);
    }
    EXPECT_EQ(puffs, (std::vector<int>{6, 12}));
}

TEST_F(RidingTest, LeavingPushesOutOfAWallBackAlongTheRailAndClearsTheRide)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 12);
    const struct {
        int dir;
        double dx;
    } cases[] = {{1, -1}, {-1, 1}};
    for (const auto& c : cases) {
        CInstance* p = Ride(rail, 60, 2, c.dir);
        const double x0 = Get(p, R::x);
        // A wall block over the player's origin, reaching 6 px beyond it on
        // the side it came from.
        Place(game::obj_solid, x0, Get(p, R::y));
        // rail_in_water and skim_snd are filled in so that their clearing can be seen. With hspd 0
        // there is no direction to take the facing from, so xscale has to stay 1 whichever way the
        // rider was travelling.
        On(p, [] {
            R::hspd = 0;
            R::xscale = 1;
            R::rail_in_water = 1;
            R::skim_snd = true;
            game::grind_torv_off();
        });
        // The product is positive when the push goes the way of dx. For dir 1, dx is -1, so a move
        // of -6 px gives 6, while a push onward along the travel gives a negative number.
        EXPECT_GT((Get(p, R::x) - x0) * c.dx, 0) << "pushed against the travel, dir " << c.dir;
        EXPECT_EQ(Get(p, R::xscale), 1) << "hspd 0 keeps the facing";
        bool cleared = false;
        On(p, [&] {
            cleared = Value(R::torv_rail) == Value(noone) && Value(R::rail_in_water) == Value(noone) &&
                      !Value(R::skim_snd).Truth() && !Value(R::loop_me).Truth();
        });
        EXPECT_TRUE(cleared);
        Clear();
        // Clear destroyed the rail together with the wall and the player, so the next case needs a
        // new one.
        rail = Arc(100, kSky, 0, 0, 48, 12);
    }
}

TEST_F(ArcGrindTest, TheGroundPoundCatchKeepsItsGates)
{
    // A flat straight arc rail at kSky: the query point's 22 px below must
    // come within 12 px; a rail steeper than about 72.5 degrees or facing
    // down is never caught.
    const struct {
        // The pairs sit close on both sides of each limit: 11.9 against 12 for the distance, where
        // the limit itself is already out, and 72 against 73 degrees for the slope. The sloped
        // cases use a gap of 0 so that only the angle can refuse them.
        double angle, gap;
        bool caught;
        const char* what;
    } cases[] = {
        {0, 11.9, true, "within 12"},
        {0, 12, false, "exactly 12 is out"},
        {72, 0, true, "cos 0.309: still up"},
        {73, 0, false, "cos 0.292: too steep"},
        {180, 0, false, "riding side down"},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(100, kSky, c.angle, 0, 48, 8);
        // The rail point 20 px along, and a player above it by 22 + gap.
        double qx = 0, qy = 0;
        // The rail is asked for its own point at t 20, so the player can be placed by the gap at
        // any angle without working out the curve here.
        On(rail, [&] {
            R::at(20);
            qx = Value(R::px).Real();
            qy = Value(R::py).Real();
        });
        // For the first case the rail point is (120, -3000), so the player stands at y -3000 - 22
        // - 11.9 = -3033.9. Its query point 22 px lower is at -3011.9, which leaves 11.9 px to the
        // rail.
        CInstance* p = MakePlayer(qx, qy - 22 - c.gap);
        On(p, [] {
            R::state = Value(game::actor_state_ground_pound);
            R::vspd = 0;
            R::hspd = 1;
            R::xscale = 1;
        });
        RailUpdate(rail);
        EXPECT_EQ(StateName(p) == "grind_torv", c.caught) << c.what;
        EXPECT_FALSE(Get(p, R::rail_gp)) << c.what << ": the pending catch is used once";
        Clear();
    }
}

TEST_F(ArcGrindTest, ACatchAtALoopsSeamStartsAtItsEndsAndANearVerticalOneGoesDownhill)
{
    // The loop's start is its bottom (heading east, centre above).
    CInstance* loop = Arc(300, kSky, 0, 360, 48);
    // The loop is 2 x pi x 48 = 96 pi long, about 301.6, and its start and end are the same point.
    // A player facing right must begin at t 0 going forwards and one facing left at t 96 pi going
    // backwards, so that both have the whole loop ahead. The wrong end would have them run off the
    // piece at once.
    const struct {
        double facing, t, dir;
    } cases[] = {{1, 0, 1}, {-1, 96 * std::numbers::pi, -1}};
    for (const auto& c : cases) {
        CInstance* p = MakePlayer(300 + 1, kSky - 22);
        On(p, [&] {
            R::state = Value(game::actor_state_ground_pound);
            R::vspd = 0;
            R::hspd = 2;
            R::xscale = c.facing;
        });
        RailUpdate(loop);
        EXPECT_EQ(StateName(p), "grind_torv");
        EXPECT_NEAR(Get(p, R::rail_t), c.t, 1e-9) << "facing " << c.facing;
        EXPECT_EQ(Get(p, R::rail_dir), c.dir);
        // The player is removed so that the next case's catch finds only its own.
        OnManager([&] { R::instance_destroy(integer(p->m_ID)); });
    }
    // A straight-grinding player with a pending catch is taken 48 px off,
    // without the facing test; on a nearly vertical rail it starts downhill.
    CInstance* wall_rail = Arc(500, kSky, 85, 0, 48, 8);
    double qx = 0, qy = 0;
    // The riding side of a rail heading 85 degrees faces 85 + 90 = 175 degrees, so the player goes
    // 22 px out from the rail point in that direction, the distance a rider keeps from its rail.
    On(wall_rail, [&] {
        R::at(40);
        qx = Value(R::px).Real() + R::lengthdir_x(22, 175).Real();
        qy = Value(R::py).Real() + R::lengthdir_y(22, 175).Real();
    });
    CInstance* p = MakePlayer(qx, qy);
    // The pending catch and its query point are written by hand and grind_torv_gp is called
    // directly, without a rail update. This reaches the case of a player who is already in the
    // straight grind when the queued catch comes to run.
    On(p, [&] {
        R::state = Value(game::actor_state_grind);
        R::rail_gp = true;
        R::rail_qx = qx;
        R::rail_qy = qy;
        R::xscale = 1;
        R::hspd = 3;
        game::grind_torv_gp();
    });
    EXPECT_EQ(StateName(p), "grind_torv");
    EXPECT_EQ(Get(p, R::rail_dir), -1) << "heading up: downhill is backwards";
    EXPECT_EQ(Get(p, R::rail_spd), 3);
}

TEST_F(ArcGrindTest, APlayerStandingOnAStraightRailIsLeftToIt)
{
    // Half a pixel level with a straight rail's top, within 20 px of its box:
    // the straight rail keeps the player, and the pending catch is used up.
    Place(game::obj_rail, 200, kSky, {{&image_xscale, 2}});
    CInstance* arc = Arc(150, kSky + 0.4, 0, 0, 48, 4);
    // The straight rail begins at x 200. At 190 the player is 10 px from it and is left alone; at
    // 179.5 it is 20.5 px away, just outside the 20, and the arc takes it. Both places lie over
    // the arc, which runs from 150 to 214, so only the straight rail makes the difference.
    const struct {
        double x;
        bool caught;
    } cases[] = {{190, false}, {179.5, true}};
    for (const auto& c : cases) {
        CInstance* p = MakePlayer(c.x, kSky - 22);
        On(p, [&] {
            R::state = Value(game::actor_state_ground_pound);
            R::rail_gp = true;
            R::rail_qx = c.x;
            R::rail_qy = kSky - 22;
            R::hspd = 1;
            game::grind_torv_gp();
        });
        EXPECT_EQ(StateName(p) == "grind_torv", c.caught) << "x " << c.x;
        EXPECT_FALSE(Get(p, R::rail_gp));
        OnManager([&] { R::instance_destroy(integer(p->m_ID)); });
    }
    (void)arc;
}

TEST_F(ArcGrindTest, TheGrindContactMarksTheRailRiddenOnlyForAGrindingPlayer)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* p = MakePlayer(130, kSky - 22);
    const struct {
        const Script& state;
        bool ridden;
    } cases[] = {{game::actor_state_grind_torv, true},
                 {game::actor_state_grind, true},
                 {game::swumbo_state_grind, true},
                 {game::actor_state_normal, false}};
    for (const auto& c : cases) {
        On(p, [&] { R::state = Value(c.state); });
        On(rail, [&] {
            // The mark starts as the opposite of what is expected, so a contact that writes
            // nothing fails the case. touch_point_x starts at 0 for the same reason: it becomes
            // the player's x, 130, for a grinding player and stays 0 for the others.
            R::ridden = !c.ridden;
            R::touch_point_x = 0;
            R::hit_owner = integer(p->m_ID);
            R::on_hit();
        });
        EXPECT_EQ(Get(rail, R::ridden) != 0, c.ridden);
        EXPECT_EQ(Get(rail, R::touch_point_x), c.ridden ? 130 : 0);
    }
    // Another object's hitbox only clears the mark.
    CInstance* other = Place(game::obj_solid, 130, kSky + 200);
    // The mark is set beforehand here, since the contact is expected to take it away.
    On(rail, [&] {
        R::ridden = true;
        R::hit_owner = integer(other->m_ID);
        R::on_hit();
    });
    EXPECT_EQ(Get(rail, R::ridden), 0);
}

TEST_F(ArcGrindTest, DuringAComboTheFirstContactStartsTheOnionsWithOneHitStopARide)
{
    CInstance* first = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* second = Arc(300, kSky, 0, 0, 48, 4);
    CInstance* p = MakePlayer(130, kSky - 22);
    On(p, [] { R::state = Value(game::actor_state_grind_torv); });
    // Onions that may spawn (the defaults have none to reveal).
    On(first, [] { R::spawned_onions = false; });
    On(second, [] { R::spawned_onions = false; });
    // Setting the combo alone is not enough: the update of Signals is run after it so that the
    // rest of the game learns of the new value.
    const auto combo = [&](double n) {
        OnManager([&] {
            combo_v = n;
            R::static_get(game::Signals)[update_v]();
        });
    };
    // Returns the hit-stop that this one contact set. pause_frames is put to 0 first, or the 14
    // frames of the first contact would still be there when the second is measured.
    const auto contact = [&](CInstance* rail) {
        OnManager([] { pause_frames_v = 0; });
        On(rail, [&] {
            R::hit_owner = integer(p->m_ID);
            R::on_hit();
        });
        double pause = 0;
        OnManager([&] { pause = Value(pause_frames_v).Real(); });
        return pause;
    };
    combo(1);
    EXPECT_EQ(contact(first), 14);
    EXPECT_TRUE(Get(first, R::spawned_onions));
    EXPECT_TRUE(Get(p, R::rail_paused));
    EXPECT_EQ(contact(second), 0) << "no second hit-stop before the player leaves the rails";
    EXPECT_TRUE(Get(second, R::spawned_onions));
    // The game is shared with the tests that follow, so the combo is put back to 0.
    combo(0);
}

TEST_F(ArcGrindTest, TheCallbackOfAPlayerGoneBeforeItRunsDoesNothing)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 8);
    CInstance* p = MakePlayer(120, kSky - 22);
    On(p, [] {
        R::state = Value(game::actor_state_ground_pound);
        R::vspd = 0;
    });
    // The update and the draining of the queue are written out here, where other tests use
    // RailUpdate, because the player has to be destroyed between the two. The queued callback then
    // finds its player gone, and the test asks only that the list drains to its end.
    On(rail, [] { game::anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(); });
    const int32_t id = p->m_ID;
    OnManager([&] { R::instance_destroy(integer(id)); });
    OnManager([] {
        const Value list = R::hitbox_update_cbs;
        while (array_length_b(list).Real() > 0) {
            const Value cb = array_pop(list);
            cb();
        }
    });
}

TEST_F(ArcGrindTest, ThePreparationClearsWhatAnEarlierRideLeft)
{
    CInstance* first = Arc(100, kSky, 0, 0, 48, 8);
    // Far from the player: only the first arc rail's update goes on.
    CInstance* far = Arc(5000, kSky, 0, 0, 48, 8);
    (void)first;
    CInstance* p = MakePlayer(-4000, kSky);
    // Each member is given a value the preparation has to clear, as if a ride had been cut off.
    // The player stands far to the left of both rails, so no catch can fill the members again in
    // the same update.
    On(p, [&] {
        R::state = Value(game::actor_state_normal);
        R::torv_rail = integer(far->m_ID);
        R::rail_left = integer(far->m_ID);
        R::rail_paused = true;
        R::iangle = 30;
        R::loop_me = true;
        R::grounded = false;
        R::skim_ok = true;
    });
    On(far, [] { game::anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(); });
    EXPECT_EQ(Get(p, R::iangle), 30) << "a far rail that is not the first does nothing";
    RailUpdate(first);
    bool cleared = false;
    On(p, [&] {
        cleared = Value(R::torv_rail) == Value(noone) && Value(R::rail_left) == Value(noone) &&
                  !Value(R::rail_paused).Truth() && !Value(R::loop_me).Truth() && Value(R::iangle) == 0;
    });
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(Get(p, R::skim_ok)) << "in the air the skim exit is kept";
    // The only change from the update before is that the player now stands on the ground, so it is
    // the landing that ends the skim exit.
    On(p, [] { R::grounded = true; });
    RailUpdate(first);
    EXPECT_FALSE(Get(p, R::skim_ok));
}

TEST_F(ArcGrindTest, TheTrailFadesByFourWhileNoArcRailIsRidden)
{
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 8);
    CInstance* p = MakePlayer(100, kSky - 200);
    On(p, [] { R::state = Value(game::actor_state_normal); });
    // The offset falls by 4 in each update: 500 gives 496, 492 and 488. The player is 200 px above
    // the rail in its normal state, so nothing catches it meanwhile.
    On(rail, [] { R::tr_od = 500; });
    std::vector<double> seen;
    for (int i = 0; i < 3; ++i) {
        RailUpdate(rail);
        seen.push_back(Get(rail, R::tr_od));
    }
    EXPECT_EQ(seen, (std::vector<double>{496, 492, 488}));
    // Two above the floor a full step of 4 would pass below it; the result has to stop at kNoTrail
    // exactly and not at kNoTrail - 2.
    On(rail, [] { R::tr_od = R::kNoTrail + 2; });
    RailUpdate(rail);
    EXPECT_EQ(Get(rail, R::tr_od), R::kNoTrail);
    // Only the state is changed, without naming a rail to ride, so the state alone is enough to
    // hold the trail at 500.
    On(p, [] { R::state = Value(game::actor_state_grind_torv); });
    On(rail, [] { R::tr_od = 500; });
    RailUpdate(rail);
    EXPECT_EQ(Get(rail, R::tr_od), 500);
}

} // namespace arc_grind
} // namespace rails_test

namespace rails_test {
namespace arc_grind_edges {

using namespace kit;
namespace R = game::level::rails;

Var image_xscale{"image_xscale"};

class PieceEdgesTest : public arc_grind::ArcGrindTestBase {};

TEST_F(PieceEdgesTest, APieceEndHandsOnlyToAPieceNearEnoughAndFollowingTheTravel)
{
    // The rider passes the end of a straight rail (164, kSky) heading east;
    // a second piece starts beside the end point, `gap` below it.
    const struct {
        // A straight next piece is taken at less than 4 px from the end, a curved one at less than
        // 5.5, and a sweep of 10 is enough to count as curved. The angle limit includes 60 itself,
        // while a piece at 180 fits because it can be ridden from its far end.
        double gap, sweep, angle;
        bool taken;
        const char* what;
    } cases[] = {
        {3.9, 0, 0, true, "straight, under 4"},
        {4, 0, 0, false, "straight, exactly 4"},
        {5.4, 10, 0, true, "curved, under 5.5"},
        {5.6, 10, 0, false, "curved, past 5.5"},
        {0, 0, 60, true, "at 60 degrees to the travel"},
        {0, 0, 61, false, "past 60 degrees"},
        {0, 0, 180, true, "running against the travel, taken backwards"},
    };
    for (const auto& c : cases) {
        CInstance* a = Arc(100, kSky, 0, 0, 48, 4);
        // The piece at 180 degrees starts 64 px further east and heads west, so its end and not
        // its start lies at x 164. The rider enters there with t near the length, 64 - 0.4 = 63.6,
        // and t falls as it rides on.
        CInstance* b = c.angle == 180 ? Arc(164 + 64, kSky + c.gap, 180, 0, 48, 4)
                                      : Arc(164, kSky + c.gap, c.angle, c.sweep, 48, 4);
        CInstance* p = Ride(a, 63.9, 0.2, 1);
        Step(p);
        const bool on_b = [&] {
            bool v = false;
            On(p, [&] { v = Value(R::torv_rail) == Value(integer(b->m_ID)); });
            return v;
        }();
        EXPECT_EQ(on_b, c.taken) << c.what;
        if (c.taken) {
            // 0.4 px over the end (63.9 + 0.5): 0.4 px into the next piece.
            const double into = c.angle == 180 ? Get(b, R::len) - Get(p, R::rail_t) : Get(p, R::rail_t);
            EXPECT_NEAR(into, 0.4, 1e-6) << c.what;
            EXPECT_EQ(Get(p, R::rail_dir), c.angle == 180 ? -1 : 1) << c.what;
        }
        Clear();
    }
}

TEST_F(PieceEdgesTest, TheLoopCrossingKeepsToItsGrabAngleAndRidingSide)
{
    // The model's loop: its bottom at (300, kSky + 96) heading east, where
    // a rail crosses it.
    const struct {
        double angle, grab;
        bool crossed;
        const char* what;
    } cases[] = {
        {0, 30, true, "level with the loop's bottom"},
        {0, 0, false, "a grab angle of 0 switches the crossing off"},
        {25, 30, true, "within the grab angle"},
        {60, 30, false, "sharper than the grab angle while near"},
        {60, 120, true, "a grab angle above 89 counts as 89"},
        {180, 30, false, "its riding side faces away"},
    };
    for (const auto& c : cases) {
        // Starting at the top and heading west, this loop reaches its bottom after half its
        // length, 48 pi or about 150.8, and heads east there.
        CInstance* loop = Arc(300, kSky, 180, 360, 48, 1, {{&R::grab_angle, c.grab}});
        // The crossing rail passes through the loop's bottom point.
        const double back = 96;
        // The crossing rail is 192 px long and starts 96 px back from the loop's bottom, so the
        // two meet at its middle and not at an end. The sine is added because y grows downwards:
        // at 25 degrees the start is about 87 px to the left and 40.6 px below the meeting point.
        const double sx = 300 - back * std::cos(c.angle * std::numbers::pi / 180);
        const double sy = kSky + 96 + back * std::sin(c.angle * std::numbers::pi / 180);
        CInstance* cross = Arc(sx, sy, c.angle, 0, 48, 12);
        // The rider begins 3 px before the bottom at about 2 px a step, so four steps carry it
        // past the meeting point in each case.
        CInstance* p = Ride(loop, 48 * std::numbers::pi - 3, 2, 1);
        for (int i = 0; i < 4; ++i) Step(p);
        bool on_cross = false;
        On(p, [&] { on_cross = Value(R::torv_rail) == Value(integer(cross->m_ID)); });
        EXPECT_EQ(on_cross, c.crossed) << c.what;
        if (on_cross) {
            bool prev = false;
            // The rail just left is kept in rail_prev, so a crossing leaves the loop there.
            On(p, [&] { prev = Value(R::rail_prev) == Value(integer(loop->m_ID)); });
            EXPECT_TRUE(prev) << c.what;
        }
        Clear();
    }
}

TEST_F(PieceEdgesTest, AStraightRailGrinderIsHandedOverOnlyWhenOnOrNearTheArc)
{
    // A flat straight arc rail at kSky from x 100 to 164; the grinder's feet
    // `feet` below its line, or on it.
    const struct {
        // The feet value moves the player down from the level place, kSky - 22. The fourth and
        // third cases, 6.5 and 5.9, lie on both sides of the distance limit for a grinder that is
        // not level, while the second is taken although it stands before the rail's start at x
        // 100.
        double x, feet, facing;
        bool taken;
        double dir;
        const char* what;
    } cases[] = {
        {120, 0, 1, true, 1, "level with the top"},
        {96, 0, 1, true, 1, "4 px short of the box, level: no distance test"},
        {120, 5.9, 1, true, 1, "not level, 5.9 px off"},
        {120, 6.5, 1, false, 0, "not level, 6.5 px off"},
        {120, 0, -1, true, -1, "facing left on a rail heading east"},
    };
    for (const auto& c : cases) {
        CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
        CInstance* p = MakePlayer(c.x, kSky - 22 + c.feet);
        On(p, [&] {
            R::state = Value(game::actor_state_grind);
            R::xscale = c.facing;
            R::hspd = 2 * c.facing;
        });
        // The queue is not drained here: a straight grinder is handed over within the rail's own
        // update, unlike the ground-pound catch, which waits for its callback.
        On(rail, [] { game::anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(); });
        EXPECT_EQ(StateName(p) == "grind_torv", c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ(Get(p, R::rail_dir), c.dir) << c.what;
            // The speed along the rail has no sign. With hspd -2 the rider gets rail_spd 2 and
            // rail_dir -1, and the player 5.9 px too low is also set to the riding height.
            EXPECT_EQ(Get(p, R::rail_spd), 2) << c.what;
            EXPECT_NEAR(Get(p, R::y), kSky - 22, 1e-4) << c.what;
        }
        Clear();
    }
    // A grinder that just dropped from this rail is not taken back.
    CInstance* rail = Arc(100, kSky, 0, 0, 48, 4);
    CInstance* p = MakePlayer(120, kSky - 22);
    // The place and the state are those of the first case, which is taken, so rail_left is what
    // keeps this player in its straight grind.
    On(p, [&] {
        R::state = Value(game::actor_state_grind);
        R::rail_left = integer(rail->m_ID);
    });
    On(rail, [] { game::anon_40_7_40_qvl_Object_obj_rail_torv_Create_0(); });
    EXPECT_EQ(StateName(p), "grind");
}

} // namespace arc_grind_edges
} // namespace rails_test
