// The flying and carrying enemies on the sample game (the numbers their
// movement gives are in the small enemies' joined table): the crow's chase
// against a python3 model (a quarry that moves and one that is destroyed),
// the crow's waking and strike rules, the ant's pick-up, carry, walk and
// drop, the bee's one drop and its flight, and the bucket's fall, break,
// removal below the view and turn into a geyser.
//
// An enemy's alive frame is run by calling its state (and the ant's carry
// step before it), as the enemy's update does; the bucket's ends and the
// geyser run through the game's own frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/AirEnemyNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace air_test {

namespace {

using namespace kit;
using namespace game::enemies::air;
using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

Var tests_v{"tests"}, on_v{"on"}, off_v{"off"}, predicate_v{"predicate"}, AddBus_v{"AddBus"},
    AddSignalType_v{"AddSignalType"}, Update_v{"Update"}, NoOpFunction_v{"NoOpFunction"},
    ini_team_v{"ini_team"};
Builtin instance_number_b{"instance_number"}, instance_find_b{"instance_find"},
    exception_unhandled_handler{"exception_unhandled_handler"};

// A position as the engine stores it, in single precision.
double F32(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

const kit::Script& AntCarry = game::anon_40_2_40_qvl_Object_obj_ant_Create_0;
const kit::Script& BeeCarryFlight = game::anon_40_1_40_qvl_Object_obj_bumbler_bee_Create_0;

class AirTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        DestructiblesGame::SetUp();
        // A script error that escapes a frame would end the process through
        // the game's crash handler, which answers "success".
        On(Manager(), [] { exception_unhandled_handler(undefined); });
        On(Manager(), [&] { camH_ = Value(game::QV)[cam_h].get().Real(); });
        tile_ = 0;
        On(Manager(), [&] { tile_ = game::TileToDist(1).Real(); });
    }

    void TearDown() override
    {
        On(Manager(), [&] {
            for (const Value& kind :
                 {Value(game::obj_bee_bucket), Value(game::obj_geyser_boss), Value(game::obj_boss_brimble),
                  Value(game::obj_slime_pool), Value(game::obj_destructible_multiblock), Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
            const Value manager = Value(game::QV);
            manager[cam_h] = camH_;
        });
        DestructiblesGame::TearDown();
    }

    // An enemy as a room start leaves it: placed, then its ini run.
    CInstance* Enemy(const Value& object, double px, double py, const Before& before = {})
    {
        CInstance* e = Place(object, px, py, before);
        if (e != nullptr) On(e, [] { ini(); });
        return e;
    }

    // A still player: its own no-op as its state, a hurtbox of its team
    // when hurtable.
    CInstance* Player(double px, double py, bool hurtable = false)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p == nullptr) return nullptr;
        On(p, [&] {
            state = NoOpFunction_v;
            if (hurtable) game::create_hurtbox(x, y, game::spr_solid, ini_team_v);
        });
        return p;
    }

    void Call(CInstance* e, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(e, [] { state(); });
    }

    // One updated frame of an ant: its carry step, then its state.
    void AntFrame(CInstance* a, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(a, [] {
                AntCarry();
                state();
            });
    }

    bool StateIs(CInstance* e, const Value& expected)
    {
        bool same = false;
        On(e, [&] { same = Value(state) == expected; });
        return same;
    }

    std::string CrowState(CInstance* c)
    {
        if (StateIs(c, game::crowly_hide_state)) return "hide";
        if (StateIs(c, game::crowly_reveal)) return "reveal";
        if (StateIs(c, game::crowly_player_harass_state)) return "chase";
        if (StateIs(c, game::crowly_player_harass_cooldown_state)) return "rebound";
        return "other";
    }

    bool SameInstance(const Value& v, CInstance* inst)
    {
        bool same = false;
        On(Manager(), [&] { same = instance_exists(v).Truth() && v[id] == Id(inst)[id]; });
        return same;
    }

    // The view's top and height, held still there (its target on it).
    void View(double top, double height)
    {
        On(Manager(), [&] {
            const Value manager = Value(game::QV);
            manager[cam_y] = top;
            manager[cam_ytar] = top;
            manager[cam_xtar] = manager[cam_x];
            manager[cam_h] = height;
        });
    }

    int CountOf(const Value& kind)
    {
        int n = 0;
        On(Manager(), [&] { n = instance_number_b(kind).Int(); });
        return n;
    }

    // The "brimble" bus on a boss instance, its "pressed" test answering on
    // or off as the global tests of those names do.
    CInstance* Brimble(bool pressed)
    {
        CInstance* b = BossPlaceholder();
        if (b != nullptr) SetPressed(b, pressed);
        return b;
    }
    // The boss's placeholder, alive as the player's own checks read it.
    CInstance* BossPlaceholder()
    {
        CInstance* b = Place(game::obj_boss_brimble, Sx - 400, Sy - 400);
        if (b != nullptr) On(b, [] { death_state = integer(0); });
        return b;
    }
    void SetPressed(CInstance* b, bool pressed)
    {
        On(b, [&] {
            const Value library = static_get(game::Signals);
            const Value answer = library[tests_v][pressed ? on_v : off_v][predicate_v];
            if (!variable_instance_exists(id, "SignalBus"_s).Truth()) SignalBus = library[AddBus_v]("brimble"_s);
            const Value bus = SignalBus;
            bus[AddSignalType_v]("pressed"_s, answer);
        });
        RefreshSignals();
    }

    // A slime pool whose top edge is at top, w x h cells about px.
    CInstance* Slime(double px, double top, double w, double h)
    {
        return Place(game::obj_slime_pool, px, top + h * 8,
                     {{&sprite_index, Value(game::spr_solid)}, {&image_xscale, w}, {&image_yscale, h}});
    }

    void SpyBucketFrame(bool pressed);

    double camH_ = 0;
    double tile_ = 0;
};

// ---- the crow ---------------------------------------------------------------------------------

struct ChaseCase {
    const char* name;
    // Quarry moves: from frame f, the quarry at (dx, dy) from the crow's
    // start; gone_at destroys it before that frame (0: never).
    std::vector<std::vector<double>> moves;
    int gone_at;
    int frames;
};

TEST_F(AirTest, TheChaseAgreesWithTheModelFrameByFrame)
{
    const std::vector<ChaseCase> cases = {
        {"a quarry that moves between samples", {{1, 50, 30}, {40, 260, 80}, {95, -150, 40}, {150, 30, -60}}, 0, 200},
        {"a quarry destroyed mid-chase", {{1, -60, 20}, {60, 200, 90}}, 100, 190},
    };
    for (const ChaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double x0 = Sx, y0 = Sy - 300;
        CInstance* p = Player(x0 + c.moves[0][1], y0 + c.moves[0][2]);
        CInstance* crow = Enemy(game::obj_crowly, x0, y0);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(crow, nullptr);
        const double below = Num(p, bbox_bottom) - Num(p, y);
        double height = 0;
        On(crow, [&] {
            sprite_index = flying_sprite;
            height = Value(sprite_height).Real();
            sprite_index = hide_sprite;
        });
        std::vector<std::string> args = {LH_CROW_MODEL, std::to_string(x0), std::to_string(y0), std::to_string(height),
                                         std::to_string(c.frames)};
        for (const auto& m : c.moves) {
            std::ostringstream e;
            e.precision(17);
            e << int(m[0]) << ":" << x0 + m[1] << ":" << y0 + m[2] + below;
            args.push_back(e.str());
        }
        if (c.gone_at > 0) args.push_back(std::to_string(c.gone_at) + ":gone");
        std::istringstream model(config_test::RunPython(args));
        bool gone = false;
        for (int f = 1; f <= c.frames; ++f) {
            for (const auto& m : c.moves) {
                if (int(m[0]) == f && !gone) On(p, [&] {
                        x = x0 + m[1];
                        y = y0 + m[2];
                    });
            }
            if (f == c.gone_at) {
                On(Manager(), [&] { instance_destroy(Id(p)); });
                gone = true;
            }
            Call(crow);
            int frame = 0;
            std::string st;
            std::string sprite;
            double mx, my, mh, mv, mi, ms;
            ASSERT_TRUE(model >> frame >> st >> sprite >> mx >> my >> mh >> mv >> mi >> ms) << "frame " << f;
            ASSERT_EQ(frame, f);
            EXPECT_EQ(CrowState(crow), st) << "frame " << f;
            EXPECT_NEAR(Num(crow, x), mx, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(crow, y), my, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(crow, hspd), mh, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(crow, vspd), mv, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(crow, iindex), mi, 1e-6) << "frame " << f;
            EXPECT_EQ(Num(crow, xscale), ms) << "frame " << f;
            const auto shown = sprite == "fly" ? game::spr_crowly_fly
                               : sprite == "startled" ? game::spr_crowly_startled
                                                      : game::spr_crowly_hide;
            EXPECT_EQ(Num(crow, sprite_index), shown.index) << "frame " << f;
            if (HasFailure()) break;
        }
        On(Manager(), [&] {
            instance_destroy(Id(crow));
            instance_destroy(game::obj_tumbo);
        });
    }
}

TEST_F(AirTest, TheCrowWakesWithinItsCircleAndReboundsOnlyOffActorsThatCanBeHurt)
{
    // Hidden: no hurtbox, no hitbox, and a player whose box stays outside
    // the 80-pixel circle leaves it hidden. The player's box is 16 wide.
    struct Wake {
        double dx;
        bool wakes;
    };
    for (const Wake& w : {Wake{80 + 8 + 1, false}, Wake{80 + 8 - 1, true}}) {
        SCOPED_TRACE(w.dx);
        CInstance* c = Enemy(game::obj_crowly, Sx, Sy);
        CInstance* p = Player(Sx + w.dx, Sy);
        ASSERT_NE(c, nullptr);
        On(c, [] {
            EXPECT_FALSE(IsLive(my_hurtbox));
            EXPECT_FALSE(IsLive(my_hitbox));
        });
        Call(c, 3);
        EXPECT_EQ(CrowState(c), w.wakes ? "reveal" : "hide");
        On(c, [&] {
            EXPECT_EQ(IsLive(my_hurtbox), w.wakes);
            EXPECT_FALSE(IsLive(my_hitbox));
            if (w.wakes) {
                EXPECT_TRUE(SameInstance(following, p));
            }
        });
        On(Manager(), [&] {
            instance_destroy(Id(c));
            instance_destroy(Id(p));
        });
    }

    // Strikes: only an actor that is not invulnerable rebounds the crow, at 3
    // pixels a frame away from the box it struck.
    CInstance* p = Player(Sx + 30, Sy + 40);
    CInstance* block = Place(game::obj_solid, Sx - 30, Sy);
    ASSERT_NE(p, nullptr);
    struct Strike {
        const char* name;
        CInstance* owner_inst;
        double invul_v;
        bool rebounds;
    };
    for (const Strike& s : {Strike{"a hurtable player", p, 0, true}, Strike{"an invulnerable player", p, 1, false},
                            Strike{"a box owned by no actor", block, 0, false}}) {
        SCOPED_TRACE(s.name);
        CInstance* c = Enemy(game::obj_crowly, Sx, Sy);
        CInstance* box = Place(game::obj_solid, Sx + 30, Sy + 40, {{&owner, Id(s.owner_inst)}});
        On(p, [&] { invul = s.invul_v; });
        On(c, [&] {
            state = game::crowly_player_harass_state;
            on_hit_other(Id(box), 1, 0);
        });
        EXPECT_EQ(CrowState(c), s.rebounds ? "rebound" : "chase");
        if (s.rebounds) {
            const double h = Num(c, hspd), v = Num(c, vspd);
            EXPECT_NEAR(std::hypot(h, v), 3, 1e-4);
            EXPECT_LT(h, 0) << "away to the left of the box";
            EXPECT_LT(v, 0) << "and up from it";
        }
        // Not chasing: no rebound, whatever it strikes.
        On(c, [&] {
            state = game::crowly_reveal;
            on_hit_other(Id(box), 1, 0);
        });
        EXPECT_EQ(CrowState(c), "reveal");
        On(Manager(), [&] {
            instance_destroy(Id(c));
            instance_destroy(Id(box));
        });
    }

    // ini puts a chasing crow back into hiding where it started, unmirrored.
    CInstance* c = Enemy(game::obj_crowly, Sx, Sy);
    On(c, [&] {
        state = game::crowly_player_harass_state;
        x = Sx + 77;
        xscale = -1;
        facing = -1;
        following = Id(p);
        ini();
    });
    EXPECT_EQ(CrowState(c), "hide");
    EXPECT_EQ(Num(c, x), Sx);
    EXPECT_EQ(Num(c, xscale), 1);
    EXPECT_EQ(Num(c, facing), 1);
    EXPECT_EQ(Num(c, following), -4);
    EXPECT_EQ(Num(c, sprite_index), game::spr_crowly_hide.index);
}

// ---- the ant ----------------------------------------------------------------------------------

TEST_F(AirTest, AnAntPlacedOnABlockCarriesItAtOnceAndLetsGoWhenEitherDies)
{
    CInstance* b = Place(game::obj_destructible_multiblock, Sx, Sy);
    ASSERT_NE(b, nullptr);
    On(b, [] { ini(); });
    CInstance* a = Place(game::obj_ant, Sx, Sy);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(SameInstance(Get(a, carrying_obj), b));
    EXPECT_EQ(Num(b, death_state), 0) << "the ant's first contact leaves its load whole";
    On(a, [] { ini(); });
    AntFrame(a);
    EXPECT_EQ(Num(b, x), Num(a, x));
    EXPECT_EQ(Num(b, y), Num(a, bbox_top) - Num(b, sprite_yoffset) + 2) << "no easing for the placed load";
    EXPECT_TRUE(Truth(b, held));
    EXPECT_EQ(Num(a, sprite_index), game::spr_ant_idle_carry.index);

    // A load that starts dying is let go in the next carry step.
    On(b, [] { death_state = integer(1); });
    AntFrame(a);
    EXPECT_FALSE(Truth(b, held));
    EXPECT_EQ(Num(a, carrying_obj), -4);
    EXPECT_EQ(Num(a, sprite_index), game::spr_ant_idle.index);

    // ini gives the placed load back and puts it in place at once.
    On(b, [] { death_state = integer(0); });
    On(a, [] { ini(); });
    AntFrame(a);
    EXPECT_TRUE(Truth(b, held));
    EXPECT_EQ(Num(b, y), Num(a, bbox_top) - Num(b, sprite_yoffset) + 2);

    // A hit lets go of the load; in the game's own frames the dying ant no
    // longer holds it and the block falls.
    On(a, [] { hit_cooldown = 0; });
    Hit(a, Value(), 1, 0, 0);
    EXPECT_EQ(Num(a, death_state), 1);
    EXPECT_FALSE(Truth(b, held));
    EXPECT_TRUE(SameInstance(Get(a, carrying_obj), b)) << "kept, to be taken up again by an ant that lives on";
    const double by = Num(b, y);
    ASSERT_TRUE(Frames(4));
    EXPECT_FALSE(Truth(b, held));
    EXPECT_GT(Num(b, y), by);
}

TEST_F(AirTest, AnAntStandsTwiceThenWalksItsLeashInTheWayItFaced)
{
    double fps = 0;
    On(Manager(), [&] { fps = game_get_speed(0).Real(); });
    const int stand = int(2 * fps);
    for (const double facing_v : {1.0, -1.0}) {
        SCOPED_TRACE(facing_v);
        CInstance* a = Place(game::obj_ant, Sx, Sy, {{&image_xscale, facing_v}});
        ASSERT_NE(a, nullptr);
        On(a, [] { ini(); });
        EXPECT_EQ(Num(a, leash_x_max), Sx + 8 * tile_ * facing_v);
        // Stands, walks one frame where it already is, stands again.
        AntFrame(a, stand);
        EXPECT_TRUE(StateIs(a, Get(a, state_move)));
        EXPECT_EQ(Num(a, xscale), -facing_v);
        AntFrame(a);
        EXPECT_EQ(Num(a, sprite_index), game::spr_ant_walk.index);
        EXPECT_TRUE(StateIs(a, Get(a, state_idle)));
        AntFrame(a, stand - 1);
        EXPECT_EQ(Num(a, x), Sx);
        AntFrame(a);
        EXPECT_EQ(Num(a, xscale), facing_v);
        // Then out to the far turn point at 1 pixel a frame.
        const int walk = int(8 * tile_);
        AntFrame(a, walk);
        EXPECT_EQ(Num(a, x), Sx + walk * facing_v);
        EXPECT_TRUE(StateIs(a, Get(a, state_move)));
        AntFrame(a);
        EXPECT_TRUE(StateIs(a, Get(a, state_idle)));
        On(Manager(), [&] { instance_destroy(Id(a)); });
    }
}

// ---- the bee and its bucket -------------------------------------------------------------------

TEST_F(AirTest, TheBeeDropsOneBucketWhenThePlayerIsInItsColumn)
{
    struct DropCase {
        const char* name;
        double dx;
        // The player's top, from the bee's bottom edge, in tiles.
        double below_tiles;
        bool drops;
    };
    const DropCase cases[] = {
        {"in the column, 9.9 tiles down", 0, 9.9, true},
        {"in the column, just past 10 tiles", 0, 10.1, false},
        {"beside the column", 30, 5, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* bee = Enemy(game::obj_bumbler_bee, Sx, Sy - 400);
        ASSERT_NE(bee, nullptr);
        CInstance* p = Player(Sx + c.dx, Sy);
        const double top_offset = Num(p, bbox_top) - Num(p, y);
        On(p, [&] { y = Num(bee, bbox_bottom) + c.below_tiles * tile_ - top_offset; });
        for (int i = 0; i < 5; ++i) Call(bee);
        EXPECT_EQ(CountOf(game::obj_bee_bucket), c.drops ? 1 : 0);
        EXPECT_EQ(StateIs(bee, Get(bee, dropped_bucket_state)), c.drops);
        On(Manager(), [&] {
            instance_destroy(Id(bee));
            instance_destroy(Id(p));
            instance_destroy(game::obj_bee_bucket);
        });
    }

    // The drop: the bucket 2 below the bee with the bee's cull flag (a placed
    // bucket has its own default, true); the bee then climbs away.
    CInstance* bee = Enemy(game::obj_bumbler_bee, Sx, Sy - 400);
    CInstance* p = Player(Sx, Sy - 300);
    const double bx = Num(bee, x), by = Num(bee, y);
    Call(bee);
    ASSERT_EQ(CountOf(game::obj_bee_bucket), 1);
    Value bucket;
    On(Manager(), [&] { bucket = instance_find_b(game::obj_bee_bucket, 0); });
    On(Manager(), [&] {
        EXPECT_EQ(bucket[x].get().Real(), bx);
        EXPECT_EQ(bucket[y].get().Real(), by + 2);
        EXPECT_FALSE(bucket[ignore_cull_test].get().Truth());
        EXPECT_TRUE(bucket[state] == bucket[ini_state]) << "the bucket's ini ran at its creation";
    });
    EXPECT_EQ(Num(bee, x), bx + 1.5);
    EXPECT_EQ(Num(bee, vspd), -2);
    Call(bee, 3);
    EXPECT_EQ(Num(bee, x), bx + 1.5 * 4);
    EXPECT_EQ(Num(bee, y), by - 6);
    EXPECT_EQ(Num(bee, sprite_index), game::spr_bumbler_bee_empty.index);
    EXPECT_EQ(CountOf(game::obj_bee_bucket), 1);
    CInstance* placed = Place(game::obj_bee_bucket, Sx, Sy + 100);
    EXPECT_TRUE(Truth(placed, ignore_cull_test));
    On(Manager(), [&] { instance_destroy(Id(placed)); });
    On(Manager(), [&] { instance_destroy(Id(p)); });

    // The cruise: slow and rising with the player's top less than 16 below
    // the bee, 1.5 a frame otherwise and with no player at all.
    struct Cruise {
        const char* name;
        double top_below;  // the player's top below the bee's bottom; NAN: no player
        double dx, dy;
    };
    for (const Cruise& c : {Cruise{"player close below", 15, 0.5, -1}, Cruise{"player far below", 17, 1.5, 0},
                            Cruise{"no player", std::nan(""), 1.5, 0}}) {
        SCOPED_TRACE(c.name);
        CInstance* b = Enemy(game::obj_bumbler_bee, Sx, Sy - 400);
        CInstance* q = nullptr;
        if (!std::isnan(c.top_below)) {
            // Beside the drop column, so that only the cruise reads it.
            q = Player(Sx + 200, Sy);
            const double off = Num(q, bbox_top) - Num(q, y);
            On(q, [&] { y = Num(b, bbox_bottom) + c.top_below - off; });
        }
        const double x1 = Num(b, x), y1 = Num(b, y);
        Call(b);
        EXPECT_EQ(Num(b, x), x1 + c.dx);
        EXPECT_EQ(Num(b, y), y1 + c.dy);
        EXPECT_EQ(CountOf(game::obj_bee_bucket), 1) << "no drop";
        On(Manager(), [&] {
            instance_destroy(Id(b));
            if (q != nullptr) instance_destroy(Id(q));
        });
    }
}

TEST_F(AirTest, TheBucketFallsBreaksOnThePlayerAndGoesBelowTheView)
{
    // The fall: 0.1 more a frame up to 3.
    CInstance* b = Enemy(game::obj_bee_bucket, Sx, Sy - 200);
    ASSERT_NE(b, nullptr);
    double v = 0, by = Sy - 200;
    for (int i = 1; i <= 40; ++i) {
        Call(b);
        v = std::min(v + 0.1, 3.0);
        by = F32(by + v);
        EXPECT_NEAR(Num(b, vspd), v, 1e-9) << i;
        EXPECT_NEAR(Num(b, y), by, 1e-9) << i;
    }
    On(Manager(), [&] { instance_destroy(Id(b)); });

    // Below the view: gone once more than 16 pixels under its bottom edge.
    View(Sy - 200, 400);
    const double cam_bottom = Sy + 200;
    CInstance* low = Enemy(game::obj_bee_bucket, Sx, cam_bottom + 16.5);
    CInstance* high = Enemy(game::obj_bee_bucket, Sx + 100, cam_bottom + 15);
    const Value low_id = Id(low), high_id = Id(high);
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Active(low_id));
    EXPECT_TRUE(Active(high_id));
    On(Manager(), [&] { instance_destroy(high_id); });

    // On the player: killed without adding to the combo, flung straight up,
    // removed when its death ends (the view made tall enough that it never
    // falls out of it).
    View(Sy - 5000, 10000);
    CInstance* p = Player(Sx, Sy, true);
    ASSERT_NE(p, nullptr);
    CInstance* hit = Enemy(game::obj_bee_bucket, Sx, Sy - 30);
    const Value hit_id = Id(hit);
    int died_at = -1, gone_at = -1;
    Value boxes[2];
    for (int f = 1; f <= 150 && gone_at < 0; ++f) {
        ASSERT_TRUE(Frames(1));
        if (!Active(hit_id)) {
            gone_at = f;
        } else if (died_at < 0 && Num(hit, death_state) != 0) {
            died_at = f;
            EXPECT_EQ(Num(hit, combo_added), 0);
            EXPECT_EQ(Num(hit, death_dir), 90);
            boxes[0] = Get(hit, my_hitbox);
            boxes[1] = Get(hit, my_hurtbox);
        }
    }
    EXPECT_GT(died_at, 0) << "the bucket never broke on the player";
    EXPECT_GT(gone_at, died_at + 5) << "removed at the end of its death, not at once";
    for (const Value& box : boxes) EXPECT_FALSE(Active(box)) << "its boxes go with it";
}

TEST_F(AirTest, ABucketSunkInSlimeBecomesADriftingGeyserOnlyWhileTheBossIsPressed)
{
    const double top = Sy + 40;
    struct GeyserCase {
        const char* name;
        int boss;  // 0 none, 1 with its bus, 2 without a bus
        bool pressed;
        double sink;  // how far the bucket's bottom lies below the slime's top
        bool geyser;
    };
    const GeyserCase cases[] = {
        {"pressed, sunk 9 deep", 1, true, 9, true},
        {"pressed, sunk 7 deep", 1, true, 7, false},
        {"not pressed", 1, false, 12, false},
        {"no boss in the room", 0, false, 12, false},
        {"a boss with no bus", 2, false, 12, false},
    };
    for (const GeyserCase& c : cases) {
        SCOPED_TRACE(c.name);
        View(Sy - 5000, 10000);
        CInstance* boss = nullptr;
        if (c.boss == 1) boss = Brimble(c.pressed);
        if (c.boss == 2) boss = BossPlaceholder();
        CInstance* pool = Slime(Sx, top, 6, 4);
        ASSERT_NE(pool, nullptr);
        // The bucket's box is 16 high about its origin; it does not move
        // before the check, which runs in its always phase.
        CInstance* b = Enemy(game::obj_bee_bucket, Sx, top + c.sink - 8);
        const Value b_id = Id(b);
        ASSERT_TRUE(Frames(1));
        EXPECT_EQ(Active(b_id), !c.geyser);
        EXPECT_EQ(CountOf(game::obj_geyser_boss), c.geyser ? 1 : 0);
        if (c.geyser) {
            On(Manager(), [&] {
                const Value g = instance_find_b(game::obj_geyser_boss, 0);
                EXPECT_NEAR(g[hspeed].get().Real(), -2, 1e-9);
                EXPECT_EQ(g[time_to_max_pressure].get().Real(), 0);
                EXPECT_EQ(g[top_max_time].get().Real(), 1);
                EXPECT_EQ(g[grow_speed].get().Real(), 20);
                EXPECT_EQ(g[image_yscale].get().Real(), 10);
                EXPECT_EQ(g[shrink_speed].get().Real(), 5);
                EXPECT_NEAR(g[y].get().Real(), top + tile_, 1e-9);
            });
            // It erupts once (the rise, its second at the top, the fall);
            // back to building pressure, it goes in that forced movement.
            bool rose = false;
            for (int f = 0; f < 400 && CountOf(game::obj_geyser_boss) == 1; ++f) {
                ASSERT_TRUE(Frames(1));
                On(Manager(), [&] {
                    if (!instance_exists(game::obj_geyser_boss).Truth()) return;
                    const Value g = instance_find_b(game::obj_geyser_boss, 0);
                    rose = rose || g[cap_top].get().Real() < g[bottom].get().Real();
                });
            }
            EXPECT_TRUE(rose) << "the column never rose";
            EXPECT_EQ(CountOf(game::obj_geyser_boss), 0);
        } else {
            EXPECT_GT(Num(b, y), top + c.sink - 8) << "it falls on";
        }
        On(Manager(), [&] {
            instance_destroy(game::obj_bee_bucket);
            instance_destroy(Id(pool));
            if (boss != nullptr) instance_destroy(Id(boss));
        });
    }
}

// The bucket also carries the bee's carrying flight as a further update,
// with the player below it: each run of that update on the bucket drops a
// new bucket. Sunk in slime with the boss pressed, the bucket destroys
// itself in its always phase; its queued updates must then not run.
// Unpressed, the same bucket lives on and its update drops one.
void AirTest::SpyBucketFrame(bool pressed)
{
    const double top = Sy + 40;
    View(Sy - 5000, 10000);
    ASSERT_NE(Brimble(pressed), nullptr);
    ASSERT_NE(Slime(Sx, top, 6, 4), nullptr);
    // Below the pool, in the column the flight's drop test reads.
    ASSERT_NE(Player(Sx, top + 120), nullptr);
    CInstance* b = Enemy(game::obj_bee_bucket, Sx, top + 4);
    On(b, [] {
        dropped_bucket_state = state;
        AddToUpdateEvents(method(BeeCarryFlight));
    });
    ASSERT_TRUE(Frames(1));
}

TEST_F(AirTest, NoCallbackRunsOnABucketItsAlwaysCheckDestroyed)
{
    SpyBucketFrame(true);
    EXPECT_EQ(CountOf(game::obj_bee_bucket), 0) << "an update ran on the destroyed bucket";
    EXPECT_EQ(CountOf(game::obj_geyser_boss), 1);
}

TEST_F(AirTest, ALiveBucketRunsItsFurtherUpdates)
{
    SpyBucketFrame(false);
    EXPECT_EQ(CountOf(game::obj_bee_bucket), 2);
    EXPECT_EQ(CountOf(game::obj_geyser_boss), 0);
}

} // namespace

} // namespace air_test
