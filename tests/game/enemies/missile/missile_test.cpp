// The homing pigeon missile, its update runner and the lock-on marker on
// the sample game (the numbers of the flight and of the runner are in the
// large enemies' table): the flight at a moving target and the capture by a block against
// a python3 model, the ends of a flight (arrival, the player, a wall, a
// stop, the room's edge, the player's death) and what each leaves, the
// launch drop, the hits and the knock, the pull's choice of block, the
// revival at the perch, and the marker's creep, lock and hand-over.
//
// A missile's update is run by calling its main update, as the game
// manager does for the phases its runner queued; the runner, the revival
// and the marker also run through the game's own frames.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/pigeon/MissileNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace missile_test {

namespace {

using namespace kit;
using namespace game::enemies::missile;
using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

Var NoOpFunction_v{"NoOpFunction"};
// The game manager's hit-stop counter.
Var hit_stop_frames{"pause_frames"};
Builtin layer_exists_b{"layer_exists"}, layer_create_b{"layer_create"}, instance_find_b{"instance_find"},
    exception_unhandled_handler{"exception_unhandled_handler"};

// The room is widened to hold the stage, so a missile there is inside it.
constexpr double kRoomW = 12000, kRoomH = 8000;

class MissileTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        DestructiblesGame::SetUp();
        On(Manager(), [&] {
            // A script error that escapes a frame would end the process
            // through the game's crash handler, which answers "success".
            exception_unhandled_handler(undefined);
            roomW_ = Value(room_width).Real();
            roomH_ = Value(room_height).Real();
            room_width = kRoomW;
            room_height = kRoomH;
            if (!layer_exists_b("front_layer"_s).Truth()) layer_create_b(-100, "front_layer"_s);
        });
    }

    void TearDown() override
    {
        On(Manager(), [&] {
            // What a test's own runner calls queued would run on the gone
            // missiles in the next frame.
            const Value q = Value(game::QV);
            for (const Var* queue : {&always_update_cbs, &on_wake_cbs, &player_respawn_cbs, &player_dying_cbs,
                                     &player_dead_cbs, &respawn_cbs, &premain_update_cbs, &main_update_cbs,
                                     &movement_update_cbs, &forced_movement_update_cbs, &post_move_update_cbs,
                                     &dying_cbs, &death_cbs}) {
                array_resize(q[*queue], 0);
            }
            for (const Value& kind : {Value(game::obj_squabber_missile), Value(game::obj_squabber_lockon),
                                      Value(game::obj_explosion), Value(game::obj_dust), Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
            room_width = roomW_;
            room_height = roomH_;
        });
        DestructiblesGame::TearDown();
    }

    // A missile as the framework leaves a new actor: placed, then its ini.
    CInstance* Missile(double px, double py, const Before& before = {})
    {
        CInstance* m = Place(game::obj_squabber_missile, px, py, before);
        if (m != nullptr) On(m, [] { ini(); });
        return m;
    }
    CInstance* Fired(double px, double py, const Value& target, double tx = -1, double ty = -1)
    {
        CInstance* m = Missile(px, py);
        if (m != nullptr) On(m, [&] { FireAtTarget(target, tx, ty); });
        return m;
    }
    // A still player, its box the 16 x 16 square.
    CInstance* Player(double px, double py)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p != nullptr) On(p, [] { state = NoOpFunction_v; });
        return p;
    }

    // Updates of a missile as its runner's main phase runs them.
    void Update(CInstance* m, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(m, [] { main_update(); });
    }
    // The runner, the missile's Begin Step, once.
    void Runner(CInstance* m)
    {
        On(m, [] { game::Object_obj_squabber_missile_Step_1(); });
    }

    bool StateIs(CInstance* m, const Var& method_var)
    {
        bool same = false;
        On(m, [&] { same = Value(state) == Value(method_var); });
        return same;
    }
    bool Exists(CInstance* m)
    {
        return m != nullptr && Active(Id(m));
    }
    // The explosions in the room, as (x, y).
    std::vector<std::pair<double, double>> Explosions()
    {
        std::vector<std::pair<double, double>> out;
        On(Manager(), [&] {
            const int64_t n = instance_number(game::obj_explosion).Int();
            for (int64_t i = 0; i < n; ++i) {
                const Value e = instance_find_b(game::obj_explosion, i);
                out.emplace_back(e[x].get().Real(), e[y].get().Real());
            }
        });
        return out;
    }
    void ClearExplosions()
    {
        On(Manager(), [] { instance_destroy(game::obj_explosion); });
    }
    // A solid of w x h pixels with its top-left corner at (px, py).
    CInstance* Wall(double px, double py, double w, double h)
    {
        CInstance* s = Place(game::obj_solid, px, py);
        if (s != nullptr) On(s, [&] {
                sprite_index = game::spr_solid;
                mask_index = game::spr_solid;
                image_xscale = w / 16;
                image_yscale = h / 16;
                x = px - (Value(bbox_left) - x);
                y = py - (Value(bbox_top) - y);
            });
        return s;
    }
    // Whether v names the placed instance.
    bool Same(const Value& v, CInstance* inst)
    {
        bool same = false;
        On(Manager(), [&] { same = inst != nullptr && instance_exists(v).Truth() && v[id] == Id(inst)[id]; });
        return same;
    }

    double roomW_ = 0, roomH_ = 0;
};

// ---- the flight against the model -----------------------------------------------------------

struct FlightCase {
    const char* name;
    // The target's position relative to the launch, from update f on
    // (update 0 is where the launch aims).
    std::vector<std::vector<double>> moves;
    // A block with its centre here relative to the launch (none when
    // has_block is false).
    bool has_block;
    double bx, by;
    int updates;
};

TEST_F(MissileTest, TheFlightAgreesWithTheModelUpdateByUpdate)
{
    const std::vector<FlightCase> cases = {
        {"at a target that moves", {{0, 300, -40}, {20, 260, 160}, {55, -120, 200}, {90, -200, -60}}, false, 0, 0, 140},
        {"captured by a block on the way",
         {{0, 320, 0}, {30, 330, 120}},
         true,
         120,
         70,
         140},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double x0 = Sx - 100, y0 = Sy - 100;
        CInstance* p = Player(x0 + c.moves[0][1], y0 + c.moves[0][2]);
        ASSERT_NE(p, nullptr);
        CInstance* b = nullptr;
        std::vector<std::string> args = {LH_MISSILE_MODEL, std::to_string(x0), std::to_string(y0),
                                         std::to_string(c.updates)};
        for (const auto& mv : c.moves) {
            std::ostringstream e;
            e.precision(17);
            e << int(mv[0]) << ":" << x0 + mv[1] << ":" << y0 + mv[2];
            args.push_back(e.str());
        }
        if (c.has_block) {
            b = MakeBlock(game::obj_destructible_block, x0 + c.bx, y0 + c.by);
            ASSERT_NE(b, nullptr);
            std::ostringstream e;
            e.precision(17);
            e << "block:" << Num(b, bbox_left) << ":" << Num(b, bbox_top) << ":" << Num(b, bbox_right) << ":"
              << Num(b, bbox_bottom);
            args.push_back(e.str());
        }
        CInstance* m = Fired(x0, y0, Id(p));
        ASSERT_NE(m, nullptr);
        std::istringstream model(config_test::RunPython(args));
        int update = 0, last = 0, pulled_at = 0;
        double mx, my, mh, mv, md, mc, gap;
        int mp;
        double gap_before = -1, gap_two_before = -1;
        while (model >> update >> mx >> my >> mh >> mv >> md >> mc >> mp >> gap) {
            for (const auto& mvs : c.moves) {
                if (int(mvs[0]) == update) On(p, [&] {
                        x = x0 + mvs[1];
                        y = y0 + mvs[2];
                    });
            }
            Update(m);
            EXPECT_NEAR(Num(m, x), mx, 1e-3) << "update " << update;
            EXPECT_NEAR(Num(m, y), my, 1e-3) << "update " << update;
            EXPECT_NEAR(Num(m, hspd), mh, 1e-4) << "update " << update;
            EXPECT_NEAR(Num(m, vspd), mv, 1e-4) << "update " << update;
            EXPECT_NEAR(Num(m, direction), md, 1e-2) << "update " << update;
            EXPECT_EQ(Num(m, death_state), 0) << "update " << update;
            bool pulled = false;
            pulled = Same(Get(m, pull), b);
            EXPECT_EQ(pulled, mp == 1) << "update " << update;
            if (mp == 1 && pulled_at == 0) {
                pulled_at = update;
                // The capture is well clear of the edge of the radius (the
                // update before it saw the box beyond 24.6 pixels, it saw
                // it within 23.4), so rounding to whole pixels cannot move
                // it by an update.
                EXPECT_GT(gap_two_before, 24.6);
                EXPECT_LT(gap_before, 23.4);
            }
            gap_two_before = gap_before;
            gap_before = gap;
            last = update;
            if (HasFailure()) break;
        }
        EXPECT_GT(last, 60) << "the model ran too short a flight";
        if (c.has_block) {
            EXPECT_GT(pulled_at, 30) << "the capture came after the target moved";
            // From there the missile goes off against the block within a
            // few updates.
            int more = 0;
            while (Num(m, death_state) == 0 && more < 30) {
                Update(m);
                ++more;
            }
            EXPECT_LT(more, 30);
            EXPECT_EQ(Num(m, death_state), 4);
            // Arrival and the jolt of the stop may both set it off.
            EXPECT_GE(Explosions().size(), 1u);
        }
        On(Manager(), [&] {
            instance_destroy(Id(m));
            instance_destroy(Id(p));
            if (b != nullptr) instance_destroy(Id(b));
        });
        ClearExplosions();
    }
}

// ---- the ends of a flight -----------------------------------------------------------------------

TEST_F(MissileTest, AFlightEndsInOneExplosionAheadOrAtTheMissileAndLeavesItPutAway)
{
    struct EndCase {
        const char* name;
        // Set up after the missile at (Sx, Sy) was made; the missile.
        std::function<CInstance*()> make;
        int updates;
        bool ahead;
    };
    // A missile already moving goes off 16 pixels ahead along its heading,
    // one at rest where it is; the explosion is placed before the update's
    // move, so the missile may have gone on by up to a move.
    const std::vector<EndCase> cases = {
        {"a target point inside its box", [this] { return Fired(Sx, Sy, noone, Sx + 1, Sy); }, 1, true},
        {"a target point within 2 pixels of its box", [this] { return Fired(Sx, Sy, noone, Sx + 8.5, Sy); }, 1,
         true},
        {"touching the player, its target elsewhere",
         [this] {
             Player(Sx + 12, Sy);
             return Fired(Sx, Sy, noone, Sx - 300, Sy);
         },
         1, true},
        {"still, with nothing to fly at",
         [this] {
             CInstance* m = Missile(Sx, Sy);
             On(m, [] { state = seek_and_destroy; });
             return m;
         },
         1, false},
        {"into a wall ahead",
         [this] {
             Wall(Sx + 14, Sy - 200, 32, 400);
             return Fired(Sx, Sy, noone, Sx + 400, Sy + 120);
         },
         12, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* m = c.make();
        ASSERT_NE(m, nullptr);
        int n = 0;
        while (n < c.updates && Num(m, death_state) == 0) {
            Update(m);
            ++n;
        }
        EXPECT_EQ(Num(m, death_state), 4);
        EXPECT_FALSE(Truth(m, visible));
        EXPECT_EQ(Num(m, pause_frames), 10);
        On(m, [] {
            EXPECT_FALSE(IsLive(my_hurtbox));
            EXPECT_FALSE(IsLive(my_hitbox));
        });
        EXPECT_TRUE(Exists(m)) << "a coop's pigeon stays to be revived";
        const auto booms = Explosions();
        ASSERT_EQ(booms.size(), 1u);
        const double mx = Num(m, x), my = Num(m, y), dir = Num(m, direction);
        if (c.ahead) {
            double lx = 0, ly = 0;
            On(m, [&] {
                lx = lengthdir_x(16, dir).Real();
                ly = lengthdir_y(16, dir).Real();
            });
            EXPECT_NEAR(booms[0].first, mx + lx, 3);
            EXPECT_NEAR(booms[0].second, my + ly, 3);
        } else {
            EXPECT_NEAR(booms[0].first, mx, 1e-3);
            EXPECT_NEAR(booms[0].second, my, 1e-3);
        }
        On(Manager(), [&] {
            instance_destroy(Id(m));
            instance_destroy(game::obj_solid);
            instance_destroy(game::obj_tumbo);
        });
        ClearExplosions();
    }

    // Hovering: moving, with nothing to fly at, it keeps its speeds and
    // does not move; touching the player then sets it off.
    {
        CInstance* m = Missile(Sx, Sy);
        On(m, [] {
            state = seek_and_destroy;
            hspd = 1;
        });
        Update(m, 15);
        EXPECT_EQ(Num(m, death_state), 0);
        EXPECT_EQ(Num(m, x), Sx);
        EXPECT_EQ(Num(m, hspd), 1);
        EXPECT_TRUE(Explosions().empty());
        CInstance* p = Player(Sx, Sy + 4);
        Update(m);
        EXPECT_EQ(Explosions().size(), 1u);
        On(Manager(), [&] {
            instance_destroy(Id(m));
            instance_destroy(Id(p));
        });
        ClearExplosions();
    }

    // A target point 4 pixels beyond its box is no arrival yet.
    {
        CInstance* m = Fired(Sx, Sy, noone, Sx + 12, Sy);
        Update(m);
        EXPECT_EQ(Num(m, death_state), 0);
        EXPECT_TRUE(Explosions().empty());
        On(Manager(), [&] { instance_destroy(Id(m)); });
    }

    // A target that does not exist and no point: it flies at (-1, -1).
    {
        CInstance* m = Fired(Sx, Sy, Value(12345678));
        ASSERT_NE(m, nullptr);
        double expected = 0;
        On(m, [&] { expected = point_direction(Sx, Sy, -1, -1).Real(); });
        EXPECT_NEAR(Num(m, direction), expected, 1e-4);
        EXPECT_EQ(Num(m, x_targ), -1);
        EXPECT_EQ(Num(m, y_targ), -1);
        On(Manager(), [&] { instance_destroy(Id(m)); });
    }
}

TEST_F(MissileTest, BeyondTheRoomsMarginAMissileIsPutAwayWithoutAnExplosion)
{
    struct EdgeCase {
        double px, py;
        bool fired;
        bool away;
    };
    const std::vector<EdgeCase> cases = {
        {-31, 300, false, false}, {-32.5, 300, false, true},          {kRoomW + 31, 300, false, false},
        {300, kRoomH + 33, false, true}, {300, -40, true, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + ", " + std::to_string(c.py));
        CInstance* m = c.fired ? Place(game::obj_squabber_missile, c.px, c.py, {{&spawn_fired, true}})
                               : Missile(c.px, c.py);
        ASSERT_NE(m, nullptr);
        if (c.fired) {
            On(m, [] { ini(); });
        } else {
            On(m, [] { FireAtTarget(noone, 300, 300); });
        }
        On(m, [&] {
            x = c.px;
            y = c.py;
        });
        Update(m);
        Frames(1);
        EXPECT_TRUE(Explosions().empty());
        if (c.fired) {
            EXPECT_FALSE(Exists(m)) << "a missile made fired is destroyed";
        } else {
            EXPECT_TRUE(Exists(m));
            EXPECT_EQ(Num(m, death_state), c.away ? 4 : 0);
            EXPECT_EQ(Truth(m, visible), !c.away);
            On(Manager(), [&] { instance_destroy(Id(m)); });
        }
    }
}

// A missile made fired that reaches a marker sitting on the player: the
// first explosion destroys it, and the rest of its update runs on. A second
// explosion in that update is allowed; the gone instance's boxes are left
// alone, and the frame ends cleanly.
TEST_F(MissileTest, AFiredMissileGoneInItsFirstExplosionFinishesItsUpdateCleanly)
{
    CInstance* p = Player(Sx + 10, Sy);
    ASSERT_NE(p, nullptr);
    CInstance* mark = Place(game::obj_squabber_lockon, Sx + 10, Sy);
    ASSERT_NE(mark, nullptr);
    auto fired = [&](double px) {
        CInstance* m = Place(game::obj_squabber_missile, px, Sy,
                             {{&spawn_fired, true}, {&missile_target, Id(mark)}, {&ignore_cull_test, true}});
        if (m != nullptr) On(m, [] {
                ini();
                state = seek_and_destroy;
            });
        return m;
    };
    auto hurtboxes = [&] {
        int n = 0;
        On(Manager(), [&] { n = instance_number(game::HURTBOX).Int(); });
        return n;
    };
    // Through its flight update.
    {
        CInstance* m = fired(Sx + 4);
        ASSERT_NE(m, nullptr);
        const int before = hurtboxes();
        Update(m);
        EXPECT_GE(Explosions().size(), 1u);
        EXPECT_EQ(hurtboxes(), before - 1) << "its own hurtbox went, no other";
        EXPECT_FALSE(Exists(m));
        EXPECT_TRUE(Frames(1));
        ClearExplosions();
    }
    // A second explode on the gone missile: a second explosion, nothing
    // else touched.
    {
        CInstance* m = fired(Sx + 4);
        ASSERT_NE(m, nullptr);
        On(m, [] { game::create_hitbox(x, y, idle_sprite, 0, 0, 1); });
        const int before = hurtboxes();
        On(m, [] {
            explode();
            explode();
        });
        EXPECT_EQ(Explosions().size(), 2u);
        EXPECT_EQ(hurtboxes(), before - 1);
        EXPECT_FALSE(Exists(m));
        EXPECT_TRUE(Frames(1));
    }
}

TEST_F(MissileTest, WhenThePlayerStartsDyingEveryAliveMissileExplodesOnce)
{
    CInstance* p = Player(Sx - 400, Sy);
    CInstance* perched = Missile(Sx, Sy);
    CInstance* flying = Fired(Sx + 100, Sy, noone, Sx + 500, Sy);
    CInstance* put_away = Missile(Sx + 200, Sy);
    ASSERT_NE(put_away, nullptr);
    On(put_away, [] { death_state = integer(4); });
    On(p, [] { death_state = integer(1); });
    // The runner queues the player-dying phase; the manager runs it.
    for (CInstance* m : {perched, flying, put_away}) Runner(m);
    On(Manager(), [] {
        const Value queue = Value(game::QV)[player_dying_cbs];
        const int64_t n = array_length(queue).Int();
        for (int64_t i = 0; i < n; ++i) queue[i]();
        array_resize(queue, 0);
    });
    On(p, [] { death_state = integer(0); });
    EXPECT_EQ(Explosions().size(), 2u);
    for (CInstance* m : {perched, flying}) {
        EXPECT_EQ(Num(m, death_state), 4);
    }
}

TEST_F(MissileTest, AKilledPigeonExplodesOnceWhenTheEnemysDeathEnds)
{
    // As the coop kills its pigeons when the player strikes it.
    CInstance* m = Missile(Sx, Sy);
    ASSERT_NE(m, nullptr);
    On(m, [] {
        hits = 3;
        death_dir = 90;
        hspd = 0;
        vspd = 0;
        KillActor();
    });
    int frames = 0;
    while (Num(m, death_state) != 4 && frames < 120) {
        Frames(1);
        ++frames;
        if (Num(m, death_state) != 4) {
            EXPECT_TRUE(Explosions().empty()) << frames;
        }
    }
    EXPECT_EQ(Num(m, death_state), 4);
    EXPECT_GT(frames, 60);
    EXPECT_EQ(Explosions().size(), 1u);
    EXPECT_FALSE(Truth(m, visible));
    EXPECT_TRUE(Exists(m));
}

// ---- the launch drop ---------------------------------------------------------------------------

TEST_F(MissileTest, AMissileMadeFiredDropsTwelveUpdatesThenFliesAndNothingSetsItOffMeanwhile)
{
    CInstance* p = Player(Sx + 2, Sy + 2);
    CInstance* m = Place(game::obj_squabber_missile, Sx, Sy,
                         {{&spawn_fired, true}, {&direction, 180}, {&ignore_cull_test, true}});
    ASSERT_NE(m, nullptr);
    On(m, [] { ini(); });
    ASSERT_TRUE(StateIs(m, droppin_loads));
    double vy = 0;
    for (int u = 1; u <= 13; ++u) {
        Update(m);
        vy += 0.1;
        if (u <= 12) {
            EXPECT_TRUE(StateIs(m, droppin_loads)) << u;
        } else {
            EXPECT_TRUE(StateIs(m, seek_and_destroy));
        }
        EXPECT_NEAR(Num(m, hspd), -0.8, 1e-6);
        EXPECT_NEAR(Num(m, vspd), vy, 1e-9);
        EXPECT_EQ(Num(m, yscale), -1);
        EXPECT_EQ(Num(m, iangle), 180);
    }
    EXPECT_TRUE(Explosions().empty()) << "touching the player during the drop";
    EXPECT_EQ(Num(m, death_state), 0);
    On(Manager(), [&] { instance_destroy(Id(p)); });
}

// ---- hits and the knock -----------------------------------------------------------------------

TEST_F(MissileTest, APlayersHitKnocksTheMissileAnExplosionsLeavesItAndTeamThreeIsNoHit)
{
    // The player with its hurtbox, as in play.
    CInstance* p = Player(Sx - 300, Sy);
    On(p, [] { game::create_hurtbox(x, y, game::spr_solid, 0); });
    CInstance* boom = Place(game::obj_explosion, Sx - 300, Sy - 300);
    ASSERT_NE(boom, nullptr);
    struct HitCase {
        const char* name;
        bool flying;
        CInstance* attacker;
        double team;
        bool knocked, skipped, combo;
    };
    const std::vector<HitCase> cases = {
        {"the player on a perched one", false, p, 0, true, true, true},
        {"the player on a flying one", true, p, 0, true, true, true},
        {"an explosion on a flying one", true, boom, 4, false, false, false},
        {"an explosion on a perched one", false, boom, 4, false, false, false},
        {"team 3", true, p, 3, false, true, true},
        // An attacker destroyed since its hitbox struck is no explosion.
        {"a gone attacker", true, nullptr, 0, true, true, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* m = c.flying ? Fired(Sx, Sy, noone, Sx + 400, Sy) : Missile(Sx, Sy);
        ASSERT_NE(m, nullptr);
        const Value res = Hit(m, c.attacker != nullptr ? Id(c.attacker) : Value(12345678), 0, 30, c.team);
        On(m, [&] {
            EXPECT_EQ(res[skip_hit].get().Truth(), c.skipped);
            EXPECT_EQ(res[should_combo].get().Truth(), c.combo);
            EXPECT_EQ(IsLive(my_hurtbox), !c.knocked);
        });
        EXPECT_EQ(StateIs(m, dying_special_state), c.knocked);
        if (c.knocked) {
            double ex = 0, ey = 0;
            On(m, [&] {
                ex = lengthdir_x(8, 30).Real();
                ey = lengthdir_y(8, 30).Real();
            });
            EXPECT_NEAR(Num(m, hspd), ex, 1e-9);
            EXPECT_NEAR(Num(m, vspd), ey, 1e-9);
            // A second hit while knocked is skipped and changes nothing.
            const Value again = Hit(m, Id(p), 0, 200, 0);
            On(m, [&] { EXPECT_TRUE(again[skip_hit].get().Truth()); });
            EXPECT_NEAR(Num(m, hspd), ex, 1e-9);
        } else {
            EXPECT_TRUE(StateIs(m, c.flying ? seek_and_destroy : idle_state));
            EXPECT_EQ(Num(m, x), Sx);
        }
        On(Manager(), [&] { instance_destroy(Id(m)); });
    }
}

// An explosion over a perched pigeon strikes it in its window, and every
// strike pauses the game for a frame, which holds the explosion's own
// update back: the frozen frame must not let the blast's standing hitbox
// strike again, or neither the blast nor the level would ever move on.
TEST_F(MissileTest, AnExplosionOverAPigeonPausesTheGameYetRunsItsCourse)
{
    ASSERT_NE(Missile(Sx, Sy), nullptr);
    CInstance* boom = Place(game::obj_explosion, Sx, Sy);
    ASSERT_NE(boom, nullptr);
    On(boom, [] { sprite_index = game::spr_squabber_missile_explosion; });
    const Value blast = Id(boom);
    int frames = 0, held = 0;
    // Its six frames at 0.3 a frame take 18 updates.
    while (Active(blast) && frames < 100) {
        ASSERT_TRUE(Frames(1));
        ++frames;
        if (Num(Manager(), hit_stop_frames) > -0.5) ++held;
    }
    EXPECT_FALSE(Active(blast)) << "the blast never ended";
    EXPECT_GT(held, 0) << "no strike paused the game";
    EXPECT_LT(frames, 60);
}

TEST_F(MissileTest, AKnockedMissileSpinsSlidesAlongAWallAndExplodesAtRestOrAfterSixtyUpdates)
{
    // In open space: straight on at its knock speed, 10 degrees a moving
    // axis each update, off at the 61st.
    {
        CInstance* m = Missile(Sx, Sy);
        On(m, [] {
            state = dying_special_state;
            hspd = 8;
            vspd = 8;
            direction = 77;
        });
        for (int u = 1; u <= 61; ++u) {
            Update(m);
            if (u <= 60) {
                ASSERT_EQ(Num(m, death_state), 0) << u;
                EXPECT_NEAR(Num(m, iangle), 20.0 * u, 1e-9);
            }
        }
        EXPECT_EQ(Num(m, death_state), 4);
        const auto booms = Explosions();
        ASSERT_EQ(booms.size(), 1u);
        // Its heading is the flight's last, 77 degrees, 16 pixels ahead.
        double lx = 0, ly = 0;
        On(m, [&] {
            lx = lengthdir_x(16, 77).Real();
            ly = lengthdir_y(16, 77).Real();
        });
        EXPECT_NEAR(booms[0].first, Num(m, x) + lx, 1e-3);
        EXPECT_NEAR(booms[0].second, Num(m, y) + ly, 1e-3);
        On(Manager(), [&] { instance_destroy(Id(m)); });
        ClearExplosions();
    }
    // Diagonally into a wall on its right: it slides up along it and goes
    // off when a ceiling stops the other axis, at the missile.
    {
        Wall(Sx + 30, Sy - 400, 32, 800);
        Wall(Sx - 200, Sy - 100, 400, 32);
        CInstance* m = Missile(Sx, Sy);
        On(m, [] {
            state = dying_special_state;
            hspd = 4;
            vspd = -4;
        });
        int u = 0;
        bool slid = false;
        while (Num(m, death_state) == 0 && u < 60) {
            Update(m);
            ++u;
            if (Num(m, hspd) == 0 && Num(m, vspd) != 0) slid = true;
        }
        EXPECT_TRUE(slid);
        EXPECT_LT(u, 60);
        const auto booms = Explosions();
        ASSERT_EQ(booms.size(), 1u);
        EXPECT_NEAR(booms[0].first, Num(m, x), 1e-3);
        EXPECT_NEAR(booms[0].second, Num(m, y), 1e-3);
    }
}

// ---- the pull -----------------------------------------------------------------------------------

TEST_F(MissileTest, ThePullTakesTheNearestIntactBlockAndHoldsItWhileItStands)
{
    CInstance* far_block = MakeBlock(game::obj_destructible_block, Sx + 30, Sy);
    CInstance* near_tnt = MakeBlock(game::obj_tnt, Sx - 22, Sy);
    CInstance* dying = MakeBlock(game::obj_destructible_block, Sx, Sy + 20);
    ASSERT_NE(dying, nullptr);
    On(dying, [] { death_state = integer(1); });
    CInstance* m = Missile(Sx, Sy);
    ASSERT_NE(m, nullptr);
    auto found = [&] {
        Value v;
        On(m, [&] { v = pull_find(); });
        return v;
    };
    auto is = [&](const Value& v, CInstance* i) { return Same(v, i); };
    EXPECT_TRUE(is(found(), near_tnt)) << "the nearest intact one; the dying one is passed over";
    // Held beyond the radius, and over a nearer one.
    On(m, [] { x = Sx + 400; });
    EXPECT_TRUE(is(found(), near_tnt));
    On(m, [] { x = Sx + 30; });
    EXPECT_TRUE(is(found(), near_tnt));
    // Given up once it is no longer intact.
    On(near_tnt, [] { death_state = integer(2); });
    EXPECT_TRUE(is(found(), far_block));
    On(Manager(), [&] { instance_destroy(Id(far_block)); });
    On(m, [] { x = Sx + 400; });
    EXPECT_EQ(found().Real(), -4);
    On(dying, [] { death_state = integer(0); });
    On(near_tnt, [] { death_state = integer(0); });
}

// ---- revival -----------------------------------------------------------------------------------

TEST_F(MissileTest, ARevivedPigeonStaysHiddenThenShowsItsRevivalAtThePerchAndPerchesAgain)
{
    CInstance* m = Fired(Sx, Sy, noone, Sx + 400, Sy);
    ASSERT_NE(m, nullptr);
    Update(m, 20);
    On(m, [] { explode(); });
    ClearExplosions();
    // The coop's revival, from a counter of 0.
    On(m, [] {
        timr = 0;
        direction = 0;
        iangle = 0;
        iindex = 0;
        death_state = integer(3);
        pause_frames = 0;
    });
    int frames = 0, shown_at = 0;
    while (Num(m, death_state) == 3 && frames < 80) {
        Frames(1);
        ++frames;
        if (shown_at == 0 && Truth(m, visible)) {
            shown_at = frames;
            EXPECT_EQ(Num(m, x), Sx);
            EXPECT_EQ(Num(m, y), Sy);
        }
    }
    // Hidden for r_offset (2) updates, then 5 frames of revival at 0.2.
    EXPECT_EQ(shown_at, 3);
    EXPECT_EQ(Num(m, death_state), 0);
    EXPECT_TRUE(StateIs(m, idle_state));
    EXPECT_GE(frames, 2 + 25);
    EXPECT_LE(frames, 2 + 26);
    On(m, [] { EXPECT_TRUE(IsLive(my_hurtbox)); });
    EXPECT_TRUE(Explosions().empty());
}

TEST_F(MissileTest, ASpriteSetWithoutSpritesGivesMinusOneForEveryRole)
{
    CInstance* m = Place(game::obj_squabber_missile, Sx, Sy, {{&type, 9}});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Num(m, idle_sprite), -1);
    EXPECT_EQ(Num(m, missile_sprite), -1);
    EXPECT_EQ(Num(m, respawn_sprite), -1);
    CInstance* one = Place(game::obj_squabber_missile, Sx, Sy, {{&type, 1}});
    EXPECT_EQ(Num(one, missile_sprite), game::spr_squabber_1_glide.index);
}

// ---- the lock-on marker -------------------------------------------------------------------------

class LockonTest : public MissileTest {
protected:
    CInstance* Marker(double px, double py, CInstance* missile)
    {
        CInstance* k = nullptr;
        On(Manager(), [&] {
            const Value i = instance_create_layer(px, py, "front_layer"_s, game::obj_squabber_lockon);
            if (missile != nullptr) i[squab] = Id(missile);
            k = InstanceById(i.Int());
        });
        return k;
    }
};

TEST_F(LockonTest, AMarkerWithoutItsMissileRemovesItself)
{
    CInstance* alone = Marker(Sx, Sy, nullptr);
    CInstance* m = Fired(Sx, Sy, noone, Sx + 400, Sy);
    CInstance* orphan = Marker(Sx, Sy + 100, m);
    On(Manager(), [&] { instance_destroy(Id(m)); });
    Frames(2);
    EXPECT_FALSE(Exists(alone));
    EXPECT_FALSE(Exists(orphan));
}

TEST_F(LockonTest, TheMarkerStandsItsFirstLoopThenCreepsAndLoopsUntilTouched)
{
    CInstance* p = Player(Sx + 200, Sy);
    CInstance* m = Fired(Sx - 300, Sy, noone, Sx - 700, Sy);
    ASSERT_NE(m, nullptr);
    On(m, [] { death_state = integer(4); });
    CInstance* k = Marker(Sx, Sy, m);
    ASSERT_NE(k, nullptr);
    On(k, [] { direction = 90; });
    // The first loop: frames 0 to 4 at 0.2 a frame, still.
    for (int f = 0; f < 24; ++f) {
        Frames(1);
        ASSERT_EQ(Num(k, x), Sx) << f;
        ASSERT_EQ(Num(k, y), Sy) << f;
    }
    Frames(2);
    EXPECT_EQ(Num(k, cycles), 1);
    // Then it creeps after the player, at most 1.8 a step, turning 8 % of
    // the way a step.
    double px = Num(k, x), py = Num(k, y), dir = Num(k, direction);
    for (int f = 0; f < 20; ++f) {
        Frames(1);
        const double nx = Num(k, x), ny = Num(k, y), nd = Num(k, direction);
        EXPECT_NEAR(std::hypot(nx - px, ny - py), 1.8, 1e-3) << f;
        double turn = 0;
        On(k, [&] { turn = angle_difference(point_direction(px, py, Sx + 200, Sy), dir).Real() * 0.08; });
        EXPECT_NEAR(nd, dir + turn, 1e-2) << f;
        px = nx;
        py = ny;
        dir = nd;
    }
    // Untouched, it keeps looping, counting its loops.
    Frames(10);
    EXPECT_EQ(Num(k, cycles), 2);
    EXPECT_TRUE(Exists(k));
    On(Manager(), [&] { instance_destroy(Id(p)); });
}

// With no player in the room each read of the player's position skips its
// step: a locked marker past its first loop stays where it is.
TEST_F(LockonTest, WithoutAPlayerTheMarkerNeitherCreepsNorSnaps)
{
    CInstance* m = Fired(Sx - 300, Sy, noone, Sx - 700, Sy);
    CInstance* k = Marker(Sx, Sy, m);
    ASSERT_NE(k, nullptr);
    for (const bool touched : {false, true}) {
        On(k, [&] {
            cycles = 1;
            hit_tumbo = touched;
            image_index = touched ? 6 : 2;
            game::Object_obj_squabber_lockon_Step_0();
        });
        EXPECT_EQ(Num(k, speed), 0);
        EXPECT_EQ(Num(k, x), Sx);
        EXPECT_EQ(Num(k, y), Sy);
    }
}

TEST_F(LockonTest, ATouchedMarkerSitsOnThePlayerPlaysItsLockAndHandsThePlayerObjectOver)
{
    CInstance* p = Player(Sx, Sy);
    CInstance* m = Fired(Sx - 300, Sy, noone, Sx - 700, Sy);
    ASSERT_NE(m, nullptr);
    On(m, [] { death_state = integer(4); });
    // Touched at once: during the first loop it stays put nonetheless.
    CInstance* k = Marker(Sx + 6, Sy, m);
    ASSERT_NE(k, nullptr);
    Frames(3);
    EXPECT_TRUE(Truth(k, hit_tumbo));
    EXPECT_EQ(Num(k, x), Sx + 6);
    // From frame 5 it sits on the player and plays on to its last frame.
    On(p, [] { x = Sx + 10; });
    int f = 0;
    bool on_player = false;
    while (Exists(k) && f < 80) {
        Frames(1);
        ++f;
        if (Exists(k) && Num(k, image_index) >= 5) {
            on_player = Num(k, x) == Num(p, x);
            EXPECT_EQ(Num(k, cycles), 0);
        }
    }
    EXPECT_TRUE(on_player);
    EXPECT_FALSE(Exists(k));
    // Eight frames at 0.2 a frame.
    EXPECT_GE(f + 3, 39);
    EXPECT_LE(f + 3, 41);
    On(m, [] { EXPECT_EQ(Value(missile_target), Value(game::obj_tumbo)); });
}

TEST_F(LockonTest, AnExplosionTakesTheMarkerAndItsMissileEvenAfterATouch)
{
    CInstance* p = Player(Sx, Sy);
    CInstance* m = Fired(Sx - 300, Sy, noone, Sx - 700, Sy);
    ASSERT_NE(m, nullptr);
    On(m, [] { death_state = integer(4); });
    CInstance* k = Marker(Sx + 4, Sy, m);
    Frames(2);
    EXPECT_TRUE(Truth(k, hit_tumbo));
    Place(game::obj_explosion, Sx + 4, Sy);
    Frames(2);
    EXPECT_FALSE(Exists(k));
    EXPECT_FALSE(Exists(m));
    On(Manager(), [&] { instance_destroy(Id(p)); });
}

} // namespace

} // namespace missile_test
