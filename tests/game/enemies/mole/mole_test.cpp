// The moles on the sample game (their numbers are in the large enemies'
// table): the surface mole's hearing and touch while buried and its sight above ground,
// its dig cycle along leashes of every placement, the burst, attack and
// dive, its hit; the hole pairs (max_holes, the world shown, the drop onto
// the ground and its end at the room bottom, the clean-up at ini); the
// underground mole's walk and turns through the game's frames; and the
// linked pair dying together.
//
// A surface mole's alive frame is run as its update runs it: the
// perception, then the state. The underground mole and the deaths run
// through the game's own frames, which play its squash and stretch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/mole/MoleNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace mole_test {

namespace {

using namespace kit;
using namespace game::enemies::mole;
using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

Var NoOpFunction_v{"NoOpFunction"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, instance_activate_layer{"instance_activate_layer"},
    array_length_b{"array_length"};

const kit::Script& Perception = game::anon_40_4_40_qvl_Object_obj_nonty_mole_surface_Create_0;

// Inside the room's height (144 pixels), right of its own floor: where a
// hole can drop onto a solid placed below it, or reach the room's bottom.
constexpr double Hx = 5000, Hy = 40;

// The wall case's first end: measured, where the next pixel meets the wall.
constexpr double kAgainstWall = 1e9;

class MoleTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        DestructiblesGame::SetUp();
        // A script error that escapes a frame would end the process through
        // the game's crash handler, which answers "success".
        On(Manager(), [] { exception_unhandled_handler(undefined); });
        // The title room has neither world's layers of a two-world level.
        On(Manager(), [] {
            if (!layer_exists("UndergroundInstances"_s).Truth()) layer_create(0, "UndergroundInstances"_s);
            if (!layer_exists("TilesUnderground"_s).Truth()) layer_create(100, "TilesUnderground"_s);
            layer_set_visible("TilesUnderground"_s, false);
        });
        On(Manager(), [&] {
            tile_ = game::TileToDist(1).Real();
            roomBottom_ = Value(room_height).Real();
        });
    }

    void TearDown() override
    {
        On(Manager(), [&] {
            instance_activate_layer(layer_get_id("UndergroundInstances"_s));
            instance_activate_layer(layer_get_id("Instances"_s));
            for (const Value& kind : {Value(game::obj_nonty_mole_surface), Value(game::obj_nonty_mole_underground),
                                      Value(game::obj_hole), Value(game::obj_light), Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
            const Value queue = Value(game::QV)[first_update_cbs];
            array_resize(queue, 0);
            layer_set_visible("TilesUnderground"_s, false);
        });
        DestructiblesGame::TearDown();
    }

    // A surface mole as a room start leaves it: placed, then its ini run.
    CInstance* Mole(double px, double py, const Before& before = {})
    {
        CInstance* m = Place(game::obj_nonty_mole_surface, px, py, before);
        if (m != nullptr) On(m, [] { ini(); });
        return m;
    }

    // An underground mole on its world's layer, its ini run.
    CInstance* Digger(double px, double py, const Before& before = {})
    {
        CInstance* made = nullptr;
        On(Manager(), [&] {
            const Value vars = Struct({});
            for (const auto& [name, value] : before) vars[*name] = value;
            const Value i =
                instance_create_layer(px, py, "UndergroundInstances"_s, game::obj_nonty_mole_underground, vars);
            made = InstanceById(i.Int());
        });
        if (made != nullptr) On(made, [] { ini(); });
        return made;
    }

    // A player standing at (px, py): grounded, moving at hspd, doing
    // nothing of its own.
    CInstance* Player(double px, double py, double speed = 0, bool on_ground = true)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p == nullptr) return nullptr;
        On(p, [&] {
            state = NoOpFunction_v;
            grounded = on_ground;
            hspd = speed;
        });
        return p;
    }

    // The gap from the mole's box to the player's.
    double Gap(CInstance* m)
    {
        double d = 0;
        On(m, [&] { d = distance_to_object(game::obj_tumbo).Real(); });
        return d;
    }

    // The player moved along x until the gap from the mole is exactly gap
    // (the mole's and the player's boxes both 16 pixels wide).
    void SetGap(CInstance* m, CInstance* p, double gap)
    {
        const double now = Gap(m), mx = Num(m, x);
        On(p, [&] { x = x + (Value(x).Real() > mx ? 1.0 : -1.0) * (gap - now); });
    }

    // One alive frame of a surface mole.
    void Frame(CInstance* m, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(m, [] {
                Perception();
                state();
            });
    }

    std::string MoleState(CInstance* m)
    {
        std::string name = "other";
        On(m, [&] {
            const Value s = state;
            if (s == mole_state_dig_surface) name = "dig";
            if (s == mole_state_idle_below_ground) name = "rest";
            if (s == mole_state_popout) name = "popout";
            if (s == mole_state_idle_above_ground) name = "above";
            if (s == mole_state_popin) name = "popin";
        });
        return name;
    }

    bool HasHitbox(CInstance* m)
    {
        bool v = false;
        On(m, [&] { v = game::hitbox_exists().Truth(); });
        return v;
    }

    int Length(CInstance* m, const Var& list)
    {
        int n = 0;
        On(m, [&] { n = array_length_b(list).Int(); });
        return n;
    }
    Value Element(CInstance* m, const Var& list, int i)
    {
        Value v;
        On(m, [&] { v = Value(list)[i]; });
        return v;
    }
    double Field(const Value& inst, const Var& var)
    {
        double v = 0;
        On(Manager(), [&] { v = inst[var].get().Real(); });
        return v;
    }
    // The hit direction of the attack area.
    double HitDir(CInstance* m)
    {
        double v = 0;
        On(m, [&] { v = Value(my_hitbox)[hit_dir].get().Real(); });
        return v;
    }
    void Destroy(CInstance* inst)
    {
        if (inst != nullptr) On(Manager(), [&] { instance_destroy(Id(inst)); });
    }

    double tile_ = 0, roomBottom_ = 0;
};

// ---- perception --------------------------------------------------------------------------------

TEST_F(MoleTest, ABuriedMoleHearsAMovingGroundedPlayerAndFeelsAStillOneOnlyOnContact)
{
    const double hearing = 6 * tile_;
    struct Case {
        const char* what;
        bool player;
        double speed;
        bool on_ground;
        double gap;
        double side;   // +1 the player right of the mole, -1 left, 0 straight above
        double facing; // the mole's facing before
        bool pops;
        double facing_after;
    };
    const Case cases[] = {
        {"no player in the room", false, 0, true, 0, 1, 1, false, 1},
        {"moving on the ground at the hearing range", true, 1, true, hearing, 1, 1, true, 1},
        {"moving on the ground a pixel beyond it", true, 1, true, hearing + 1, 1, 1, false, 1},
        {"moving on the ground, to the left", true, -1, true, 20, -1, 1, true, -1},
        {"moving in the air, close", true, 1, false, 10, 1, 1, false, 1},
        {"still, touching", true, 0, true, 0, 1, -1, true, 1},
        {"still, one pixel away", true, 0, true, 1, 1, 1, false, 1},
        {"still, touching from straight above, facing left", true, 0, true, 0, 0, -1, true, -1},
        {"still, touching from straight above, facing right", true, 0, true, 0, 0, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* m = Mole(Sx, Sy, {{&max_holes, 0}});
        ASSERT_NE(m, nullptr);
        On(m, [&] { xscale = c.facing; });
        CInstance* p = nullptr;
        if (c.player) {
            p = c.side == 0 ? Player(Sx, Sy - 10, c.speed, c.on_ground) : Player(Sx + c.side * 40, Sy, c.speed, c.on_ground);
            ASSERT_NE(p, nullptr);
            if (c.side != 0) SetGap(m, p, c.gap);
            ASSERT_EQ(Gap(m), c.gap);
        }
        On(m, [] { Perception(); });
        EXPECT_EQ(MoleState(m), c.pops ? "popout" : "dig");
        EXPECT_EQ(Truth(m, is_digging), !c.pops);
        if (c.pops) {
            EXPECT_EQ(Num(m, xscale), c.facing_after);
            EXPECT_EQ(Num(m, timr), 0);
        }
        Destroy(p);
        Destroy(m);
    }
}

TEST_F(MoleTest, AboveGroundTheMoleStaysUpWhileItSeesThePlayerAheadAndAboveOrHearsIt)
{
    struct Case {
        const char* what;
        double dx, dy, speed;
        bool resets;
    };
    const Case cases[] = {
        {"still, ahead and above, in sight", 20, -20, 0, true},
        {"still, behind and above", -20, -20, 0, false},
        {"still, ahead and below", 20, 20, 0, false},
        {"still, ahead and level", 20, 0, 0, false},
        {"still, ahead and above, beyond sight", 20 + 2 * tile_ + 16, -20, 0, false},
        {"moving on the ground behind, in hearing", -60, 0, 1, true},
        {"moving on the ground beyond hearing", -(6 * tile_ + 40), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* m = Mole(Sx, Sy, {{&max_holes, 0}});
        ASSERT_NE(m, nullptr);
        On(m, [] {
            is_digging = false;
            state = mole_state_idle_above_ground;
            xscale = 1;
            timr = 50;
        });
        CInstance* p = Player(Sx + c.dx, Sy + c.dy, c.speed);
        ASSERT_NE(p, nullptr);
        On(m, [] { Perception(); });
        EXPECT_EQ(Num(m, timr), c.resets ? 0 : 50);
        EXPECT_EQ(MoleState(m), "above");
        Destroy(p);
        Destroy(m);
    }
    // With no time above ground the mole dives in its first frame up, the
    // wait reset by that frame's perception notwithstanding.
    CInstance* m = Mole(Sx, Sy, {{&max_holes, 0}, {&idle_time, 0}});
    ASSERT_NE(m, nullptr);
    On(m, [] {
        is_digging = false;
        state = mole_state_idle_above_ground;
        xscale = 1;
    });
    CInstance* p = Player(Sx + 20, Sy - 20);
    Frame(m);
    EXPECT_EQ(MoleState(m), "popin");
    EXPECT_FALSE(HasHitbox(m));
    Destroy(p);
}

// ---- the dig cycle ----------------------------------------------------------------------------

TEST_F(MoleTest, TheBuriedMoleDigsItsLeashBackAndForthForEveryPlacement)
{
    struct Case {
        const char* what;
        double scale, leash_tiles;
        double far_end; // from the start, in pixels
    };
    const Case cases[] = {
        {"placed facing right", 1, 1, tile_},
        {"placed facing left", -1, 1, -tile_},
        {"placed at scale 2: twice the leash, and back out to its far end again", 2, 1, 2 * tile_},
        {"no leash: turning in place after every rest", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* m = Mole(Sx, Sy, {{&image_xscale, c.scale}, {&leash_dist, c.leash_tiles}});
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Num(m, leash_x_max), Sx + c.far_end);
        // The arrivals (x where each rest begins) and the facings each dig
        // leaves with, over four legs.
        std::vector<double> arrivals, facings;
        std::string before = MoleState(m);
        double lo = Sx, hi = Sx;
        for (int i = 0; i < 4 * (62 + 2 * 16 + 2) && arrivals.size() < 5; ++i) {
            const double x0 = Num(m, x);
            Frame(m);
            const double x1 = Num(m, x);
            lo = std::min(lo, x1);
            hi = std::max(hi, x1);
            EXPECT_LE(std::abs(x1 - x0), 1) << "one pixel a frame";
            const std::string now = MoleState(m);
            if (now == "rest" && before == "dig") arrivals.push_back(x1);
            if (now == "dig" && before == "rest") facings.push_back(Num(m, xscale));
            before = now;
        }
        ASSERT_GE(arrivals.size(), 4u);
        for (size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_EQ(arrivals[i], i % 2 == 0 ? Sx + c.far_end : Sx) << "arrival " << i;
        }
        EXPECT_EQ(lo, std::min(Sx, Sx + c.far_end));
        EXPECT_EQ(hi, std::max(Sx, Sx + c.far_end));
        for (size_t i = 1; i < facings.size(); ++i) EXPECT_EQ(facings[i], -facings[i - 1]) << "turn " << i;
        // ini puts it back at its start, buried and digging out again.
        On(m, [] { ini(); });
        EXPECT_EQ(Num(m, x), Sx);
        EXPECT_EQ(Num(m, target_x), Sx + c.far_end);
        EXPECT_EQ(MoleState(m), "dig");
        EXPECT_TRUE(Truth(m, is_digging));
        Destroy(m);
    }
}

// Through the game's own frames: the perception before the state and the
// sprite of each state, as Create registered them.
TEST_F(MoleTest, ThroughTheGameFramesTheMoleDigsAndBurstsOutAtATouch)
{
    CInstance* m = Mole(Sx, Sy, {{&max_holes, 0}});
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Frames(4));
    EXPECT_GT(Num(m, x), Sx);
    EXPECT_EQ(MoleState(m), "dig");
    EXPECT_EQ(Num(m, sprite_index), game::spr_nonty_mole_dig.index);
    CInstance* p = Player(Num(m, x), Sy - 4);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Truth(m, is_digging));
    EXPECT_EQ(MoleState(m), "popout");
    EXPECT_EQ(Num(m, sprite_index), game::spr_nonty_mole_popout.index);
}

// ---- burst, attack, dive ------------------------------------------------------------------------

TEST_F(MoleTest, TheMoleBurstsOutAttacksWhileUpAndDivesBackIn)
{
    CInstance* m = Mole(Sx, Sy, {{&max_holes, 0}});
    ASSERT_NE(m, nullptr);
    CInstance* p = Player(Sx + 16, Sy);
    SetGap(m, p, 0);
    Frame(m);
    ASSERT_EQ(MoleState(m), "popout");
    Destroy(p);
    // The burst: the attack area only once the pop-out is past frame 3.5,
    // on the enemies' team.
    int frames = 0;
    bool had_box_early = false;
    while (MoleState(m) == "popout" && frames < 200) {
        const double frame = Num(m, iindex);
        Frame(m);
        ++frames;
        if (frame <= 3.5 && HasHitbox(m)) had_box_early = true;
        if (frame > 3.5) {
            ASSERT_TRUE(HasHitbox(m)) << "frame " << frame;
        }
    }
    EXPECT_FALSE(had_box_early);
    ASSERT_EQ(MoleState(m), "above");
    On(m, [] { EXPECT_EQ(Value(my_hitbox)[team].get().Real(), 1); });
    EXPECT_FALSE(Truth(m, is_digging));
    // Up: the attack area is there every frame until the dive.
    while (MoleState(m) == "above" && frames < 400) {
        Frame(m);
        ++frames;
        if (MoleState(m) == "above") {
            ASSERT_TRUE(HasHitbox(m));
        }
    }
    ASSERT_EQ(MoleState(m), "popin");
    EXPECT_FALSE(HasHitbox(m));
    EXPECT_FALSE(Truth(m, is_digging));
    while (MoleState(m) == "popin" && frames < 600) {
        Frame(m);
        ++frames;
    }
    ASSERT_EQ(MoleState(m), "rest");
    EXPECT_TRUE(Truth(m, is_digging));
    EXPECT_EQ(Num(m, sprite_index), game::spr_nonty_mole_buried.index);
    EXPECT_EQ(Num(m, iindex), 1);

    // A mole re-initialised while up goes back buried without an attack area.
    On(m, [] {
        is_digging = false;
        state = mole_state_idle_above_ground;
    });
    Frame(m);
    ASSERT_TRUE(HasHitbox(m));
    On(m, [] { ini(); });
    EXPECT_FALSE(HasHitbox(m));
    On(m, [] { EXPECT_TRUE(instance_exists(my_hurtbox).Truth()); });
}

TEST_F(MoleTest, AHitLiftsTheMoleTakesItsHurtboxAndLeavesAHolePairWhereItIs)
{
    CInstance* m = Mole(Sx, Sy);
    ASSERT_NE(m, nullptr);
    Frame(m, 5);
    const double hx = Num(m, x);
    ASSERT_NE(hx, Sx);
    On(m, [] { hit_cooldown = 0; });
    Hit(m, Value(noone), 0, 0, 0);
    EXPECT_EQ(Num(m, y), Sy - 8);
    EXPECT_EQ(Num(m, death_state), 1) << "the enemy's reaction: dying";
    EXPECT_EQ(Get(m, my_hurtbox), Value(noone));
    ASSERT_EQ(Length(m, holes), 2);
    EXPECT_EQ(Field(Element(m, holes, 0), x), hx);
    // ini gives it a vulnerable area again.
    On(m, [] { ini(); });
    On(m, [] { EXPECT_TRUE(instance_exists(my_hurtbox).Truth()); });
}

// ---- holes -------------------------------------------------------------------------------------

TEST_F(MoleTest, HolePairsFollowMaxHolesAndTheWorldShownAndIniClearsThem)
{
    struct Case {
        double max;
        bool underground_shown;
        int pairs;
    };
    const Case cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {2, true, 2}};
    double rest_y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("max_holes " + std::to_string(int(c.max)) + (c.underground_shown ? ", below shown" : ""));
        On(Manager(), [&] { layer_set_visible("TilesUnderground"_s, c.underground_shown); });
        Place(game::obj_solid, Hx + 30, Hy + 60);
        CInstance* m = Mole(Hx, Hy, {{&max_holes, c.max}});
        ASSERT_NE(m, nullptr);
        // Holes go where the mole is, not where it started.
        On(m, [] { x = x + 30; });
        for (int i = 0; i < 3; ++i) On(m, [] { try_and_create_hole(); });
        ASSERT_EQ(Length(m, holes), 2 * c.pairs);
        ASSERT_EQ(Length(m, lights), c.pairs);
        ASSERT_EQ(Count(game::obj_hole) + Count(game::obj_light), c.underground_shown ? 2 * c.pairs : c.pairs);
        for (int k = 0; k < c.pairs; ++k) {
            const Value top = Element(m, holes, 2 * k), below = Element(m, holes, 2 * k + 1),
                        light = Element(m, lights, k);
            EXPECT_EQ(Active(top), !c.underground_shown);
            EXPECT_EQ(Active(below), c.underground_shown);
            EXPECT_EQ(Active(light), c.underground_shown);
            EXPECT_EQ(Field(top, x), Hx + 30);
            EXPECT_EQ(Field(below, x), Hx + 30);
            EXPECT_EQ(Field(light, x), Hx + 30);
            EXPECT_EQ(Field(below, y), Hy + 4) << "the underground hole is not dropped";
            EXPECT_EQ(Field(light, y), Hy);
            EXPECT_EQ(Field(top, image_xscale), 2);
            EXPECT_EQ(Field(top, image_yscale), 2.5);
            // The surface hole rests on the solid below.
            bool resting = false, inside = true;
            On(Manager(), [&] {
                instance_activate_object(top);
                with(top, [&] {
                    resting = place_meeting(x, y + 1, game::obj_solid).Truth();
                    inside = place_meeting(x, y, game::obj_solid).Truth();
                });
            });
            EXPECT_TRUE(resting);
            EXPECT_FALSE(inside);
            EXPECT_GT(Field(top, y), Hy + 4);
            rest_y = Field(top, y);
            if (c.underground_shown) On(Manager(), [&] { instance_deactivate_object(top); });
        }
        // ini: the old ones active again at once, gone at the manager's
        // next step; the lists empty, so new holes can come at once.
        std::vector<Value> old;
        for (int k = 0; k < 2 * c.pairs; ++k) old.push_back(Element(m, holes, k));
        for (int k = 0; k < c.pairs; ++k) old.push_back(Element(m, lights, k));
        On(m, [] { ini(); });
        EXPECT_EQ(Length(m, holes), 0);
        EXPECT_EQ(Length(m, lights), 0);
        for (const Value& h : old) EXPECT_TRUE(Active(h));
        ASSERT_TRUE(Frames(1));
        for (const Value& h : old) EXPECT_FALSE(Active(h));
        EXPECT_EQ(Count(game::obj_hole) + Count(game::obj_light), 0);
        Destroy(m);
        Clear();
    }
    // A hole made resting on a solid already is not moved.
    ASSERT_GT(rest_y, 0);
    On(Manager(), [] { layer_set_visible("TilesUnderground"_s, false); });
    Place(game::obj_solid, Hx + 30, Hy + 60);
    CInstance* m = Mole(Hx + 30, rest_y - 4);
    ASSERT_NE(m, nullptr);
    On(m, [] { try_and_create_hole(); });
    EXPECT_EQ(Field(Element(m, holes, 0), y), rest_y);
}

TEST_F(MoleTest, AHoleWithNoSolidBelowStopsAtTheRoomBottomWithADebugLine)
{
    CInstance* m = Mole(Hx + 400, Hy);
    ASSERT_NE(m, nullptr);
    ConsoleCapture console;
    On(m, [] { try_and_create_hole(); });
    ASSERT_EQ(Length(m, holes), 2);
    EXPECT_EQ(Field(Element(m, holes, 0), y), roomBottom_);
    EXPECT_TRUE(ConsoleCapture::Contains("no solid below its hole")) << ConsoleCapture::Text();
    EXPECT_TRUE(Frames(2)) << "the room runs on";
}

// ---- the underground mole ---------------------------------------------------------------------

TEST_F(MoleTest, TheUndergroundMoleWalksItsStretchAndTurnsOnceAtEachEndOrWall)
{
    struct Case {
        const char* what;
        double scale, leash_tiles;
        double wall_at; // 0: none; else the wall's offset from the start
        double first_end, second_end;
    };
    const Case cases[] = {
        {"placed facing right", 1, 1, 0, tile_, 0},
        {"placed facing left", -1, 1, 0, -tile_, 0},
        {"no leash", 1, 0, 0, 0, 0},
        // The wall's box starts 8 pixels left of its x; the mole's reaches
        // 8 right of its own: it stops a pixel short of touching.
        {"a wall before the far end", 1, 5, 40, kAgainstWall, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wall_at != 0) Place(game::obj_solid, Sx + c.wall_at, Sy);
        CInstance* u = Digger(Sx, Sy, {{&image_xscale, c.scale}, {&leash_dist, c.leash_tiles}});
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(HitDir(u), c.scale > 0 ? 0 : 180);
        // Its vulnerable area is its own mask's, on the enemies' team.
        On(u, [] {
            const Value box = my_hurtbox;
            EXPECT_EQ(box[sprite_index].get().Real(), game::spr_nonty_mole_underground_mask.index);
            EXPECT_EQ(box[team].get().Real(), 1);
        });
        // The turns: where the facing reversed and what it became.
        std::vector<double> turn_x, turn_facing, turn_target;
        double facing = Num(u, xscale), lo = Sx, hi = Sx;
        for (int i = 0; i < 120 && turn_x.size() < 2; ++i) {
            ASSERT_TRUE(Frames(1));
            const double ux = Num(u, x), f = Num(u, xscale);
            lo = std::min(lo, ux);
            hi = std::max(hi, ux);
            if (f != facing) {
                turn_x.push_back(ux);
                turn_facing.push_back(f);
                turn_target.push_back(Num(u, target_x));
                EXPECT_EQ(Num(u, image_xscale), f);
                EXPECT_EQ(HitDir(u), f > 0 ? 0 : 180);
                facing = f;
            }
        }
        ASSERT_GE(turn_x.size(), 2u);
        double first_end = c.first_end;
        if (first_end == kAgainstWall) {
            // Stopped where one more pixel would meet the wall.
            first_end = turn_x[0] - Sx;
            On(u, [&] {
                const Value at = turn_x[0];
                EXPECT_FALSE(place_meeting(at, y, game::obj_solid).Truth());
                EXPECT_TRUE(place_meeting(at + 1, y, game::obj_solid).Truth());
            });
            EXPECT_LT(first_end, c.wall_at);
            EXPECT_EQ(turn_target[0], Sx) << "its target the end it came from";
        }
        EXPECT_EQ(turn_x[0], Sx + first_end);
        EXPECT_EQ(turn_facing[0], -c.scale);
        EXPECT_EQ(turn_x[1], Sx + c.second_end);
        EXPECT_EQ(turn_facing[1], c.scale);
        EXPECT_EQ(lo, Sx + std::min(0.0, first_end));
        EXPECT_EQ(hi, Sx + std::max(0.0, first_end));
        Destroy(u);
        Clear();
    }
}

// ---- the linked pair -----------------------------------------------------------------------------

TEST_F(MoleTest, LinkedMolesDieTogether)
{
    for (const bool surface_dies : {true, false}) {
        SCOPED_TRACE(surface_dies ? "the surface mole dies" : "the underground mole dies");
        // The link is written into the first body once the second exists,
        // as a room's creation code names both.
        CInstance* s = Mole(Sx, Sy, {{&underground_body, -1}, {&max_holes, 0}});
        ASSERT_NE(s, nullptr);
        CInstance* u = Digger(Sx, Sy, {{&surface_body, Id(s)}});
        ASSERT_NE(u, nullptr);
        On(s, [&] { underground_body = Id(u); });
        CInstance* dying = surface_dies ? s : u;
        CInstance* partner = surface_dies ? u : s;
        const Value partner_id = Id(partner);
        const Value hitbox = Get(partner, my_hitbox), hurtbox = Get(partner, my_hurtbox);
        On(dying, [] { KillActor(true); });
        ASSERT_TRUE(Frames(2));
        EXPECT_FALSE(Active(partner_id)) << "frozen";
        On(Manager(), [&] { instance_activate_object(partner_id); });
        EXPECT_EQ(Num(partner, death_state), 2);
        if (surface_dies) {
            EXPECT_FALSE(Active(hitbox)) << "its attack area destroyed";
            EXPECT_FALSE(Active(hurtbox)) << "its vulnerable area destroyed";
        }
        On(Manager(), [] {
            instance_activate_layer(layer_get_id("UndergroundInstances"_s));
            instance_activate_layer(layer_get_id("Instances"_s));
            instance_destroy(game::obj_nonty_mole_surface);
            instance_destroy(game::obj_nonty_mole_underground);
        });
        Clear();
    }
    // A link to a body that is gone is reported and dropped; the room runs on.
    CInstance* s = Mole(Sx, Sy, {{&underground_body, -1}, {&max_holes, 0}});
    CInstance* u = Digger(Sx + 100, Sy);
    ASSERT_NE(u, nullptr);
    On(s, [&] { underground_body = Id(u); });
    Destroy(u);
    ConsoleCapture console;
    On(s, [] { KillActor(true); });
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Get(s, underground_body), Value(noone));
    EXPECT_TRUE(ConsoleCapture::Contains("its linked body no longer exists")) << ConsoleCapture::Text();
}

} // namespace

} // namespace mole_test
